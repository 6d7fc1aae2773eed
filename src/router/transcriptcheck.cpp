#include "transcriptcheck.h"

#include "interfacenames.h"

#include <QHash>
#include <algorithm>

namespace SimConsole {
namespace {

using Ran = RouterConsole::Ran;

const QString kNo = QStringLiteral("no");

bool sameWords(const QVector<Token>& tokens, const QStringList& a, const QStringList& b, qsizetype count) {
    if (a.size() < count || b.size() < count || tokens.size() < count) return false;
    for (qsizetype i = 0; i < count; ++i)
        if (!sameWord(tokens[i], a[i], b[i])) return false;
    return true;
}

bool sameWords(const QVector<Token>& tokens, const QStringList& a, const QStringList& b) {
    return a.size() == b.size() && sameWords(tokens, a, b, a.size());
}

bool sameContext(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The setting a command writes when it holds one value (a later command of the same
// setting replaces it); empty for commands that add to a list.
QString settingOf(const Ran& x) {
    static const QHash<QString, QString> settings = {
        {QStringLiteral("ip_address"), QStringLiteral("ip address")},
        {QStringLiteral("no_ip_address"), QStringLiteral("ip address")},
        {QStringLiteral("shutdown"), QStringLiteral("shutdown")},
        {QStringLiteral("no_shutdown"), QStringLiteral("shutdown")},
        {QStringLiteral("hostname"), QStringLiteral("hostname")},
        {QStringLiteral("enable_secret"), QStringLiteral("enable secret")},
        {QStringLiteral("no_enable_secret"), QStringLiteral("enable secret")},
        {QStringLiteral("enable_password"), QStringLiteral("enable password")},
        {QStringLiteral("no_enable_password"), QStringLiteral("enable password")},
        {QStringLiteral("domain_name"), QStringLiteral("domain-name")},
        {QStringLiteral("ssh_version"), QStringLiteral("ssh version")},
        {QStringLiteral("encapsulation"), QStringLiteral("encapsulation")},
        {QStringLiteral("switchport_mode"), QStringLiteral("switchport mode")},
        {QStringLiteral("switchport_access"), QStringLiteral("access vlan")},
        {QStringLiteral("no_switchport_access"), QStringLiteral("access vlan")},
        {QStringLiteral("switchport_native"), QStringLiteral("native vlan")},
        {QStringLiteral("switchport_allowed"), QStringLiteral("allowed vlan")},
        {QStringLiteral("nat_side"), QStringLiteral("nat side")},
        {QStringLiteral("description"), QStringLiteral("description")},
        {QStringLiteral("no_description"), QStringLiteral("description")},
        {QStringLiteral("router_id"), QStringLiteral("router-id")},
        {QStringLiteral("vlan_name"), QStringLiteral("name")},
        {QStringLiteral("dhcp_network"), QStringLiteral("network")},
        {QStringLiteral("dhcp_router"), QStringLiteral("default-router")},
        {QStringLiteral("dhcp_dns"), QStringLiteral("dns-server")},
        {QStringLiteral("dhcp_domain"), QStringLiteral("domain-name")},
        {QStringLiteral("dhcp_lease"), QStringLiteral("lease")},
        {QStringLiteral("line_password"), QStringLiteral("password")},
        {QStringLiteral("login"), QStringLiteral("login")},
        {QStringLiteral("no_login"), QStringLiteral("login")},
        {QStringLiteral("transport"), QStringLiteral("transport")},
        {QStringLiteral("exec_timeout"), QStringLiteral("exec-timeout")},
    };
    if (x.handler == QLatin1String("ip_address") && x.args.contains(QStringLiteral("secondary"))) return {};
    if (x.handler == QLatin1String("access_group") || x.handler == QLatin1String("no_access_group"))
        return QStringLiteral("access-group ") + x.args.last();
    if (x.handler == QLatin1String("username")) return QStringLiteral("username ") + x.args.value(1);
    return settings.value(x.handler);
}

// True when a later accepted command on the same device undid command i: its "no"
// form, the positive form of a "no" command, another value of a one-value setting,
// or the removal of the context it ran in.
bool undone(const Replay& r, int i) {
    const Ran& x = r.ran[i];
    const QString setting = settingOf(x);
    for (int j = i + 1; j < r.ran.size(); ++j) {
        const Ran& y = r.ran[j];
        if (y.session != x.session) continue;
        if (!x.context.isEmpty()) {
            const QString removed = RouterConsole::contextRemoved(y.handler, y.args);
            if (!removed.isEmpty() && sameContext(removed, x.context)) return true;
        }
        if (y.mode != x.mode || !sameContext(y.context, x.context)) continue;
        if (y.args.value(0) == kNo && y.args.size() > 1 && sameWords(y.tokens.mid(1), y.args.mid(1), x.args, y.args.size() - 1))
            return true;
        if (x.args.value(0) == kNo && sameWords(x.tokens.mid(1), x.args.mid(1), y.args)) return true;
        if (!setting.isEmpty() && settingOf(y) == setting && !sameWords(x.tokens, x.args, y.args)) return true;
    }
    return false;
}

// The start of the contexts a sub-mode works on.
QString contextKind(const QString& mode) {
    if (mode == QLatin1String("if") || mode == QLatin1String("subif")) return QStringLiteral("interface ");
    if (mode == QLatin1String("ifrange")) return QStringLiteral("interface range ");
    if (mode == QLatin1String("router")) return QStringLiteral("router ");
    if (mode == QLatin1String("line")) return QStringLiteral("line ");
    if (mode == QLatin1String("vlan")) return QStringLiteral("vlan ");
    if (mode == QLatin1String("dhcp")) return QStringLiteral("ip dhcp pool ");
    return QStringLiteral("ip access-list ");
}

}  // namespace

bool sameWord(const Token& token, const QString& a, const QString& b) {
    switch (token.kind) {
    case Token::Keyword: return a.compare(b, Qt::CaseInsensitive) == 0;
    case Token::Interface: {
        const QString ca = InterfaceNames::canonical(a);
        if (!ca.isEmpty()) return ca == InterfaceNames::canonical(b);
        break;
    }
    case Token::Line: return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
    case Token::Secret: return a.simplified() == b.simplified();  // a router keeps it by case
    case Token::Port: return portNumber(a) >= 0 && portNumber(a) == portNumber(b);  // "www" is 80
    case Token::Ipv6Address: {  // "2001:db8::1" is "2001:DB8:0::1"
        const auto ia = Ipv6::parse(a);
        return ia && ia == Ipv6::parse(b);
    }
    case Token::Ipv6Prefix: return !ipv6PrefixText(a).isEmpty() && ipv6PrefixText(a) == ipv6PrefixText(b);
    case Token::VlanList: {  // "30,31" is "30-31"
        const auto va = parseVlanList(a);
        return va && va == parseVlanList(b);
    }
    case Token::Mask:
    case Token::Length: {  // "/24" is 255.255.255.0
        const auto ma = maskValue(a);
        if (ma) return ma == maskValue(b);
        break;
    }
    case Token::Range: {  // a number by its value: "010" is 10
        bool na = false, nb = false;
        const qint64 va = a.toLongLong(&na), vb = b.toLongLong(&nb);
        if (na && nb) return va == vb;
        [[fallthrough]];
    }
    case Token::Address: {
        // An area number in either form: "0" is "0.0.0.0".
        const auto da = Ipv4::parse(a), db = Ipv4::parse(b);
        if (da.has_value() != db.has_value()) {
            bool ok = false;
            const qint64 n = (da ? b : a).toLongLong(&ok);
            return ok && n == qint64((da ? da : db)->value);
        }
        break;
    }
    default: break;
    }
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Replay replay(const QString& startingFile, const QStringList& bareNames, const QStringList& transcript) {
    RouterConsole c;
    QString error;
    if (startingFile.isEmpty() || !c.start(startingFile, &error))
        c.startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    Replay r;
    for (int s = 0; s < c.count(); ++s) r.devices << c.deviceName(s);
    c.setRanLog(&r.ran);
    c.setQuiet(true);

    // A session that starts again gives its console line's password, as the candidate
    // did to get on (the transcript does not show it).
    auto startSession = [&](int s) {
        c.enter(s);
        if (c.session(s).pending == Session::Pending::Login) c.run(s, RouterConsole::loginPassword(c.network().devices[c.session(s).device]));
    };

    // The prompt each session shows before its next line (a session that logged out
    // starts again at the user prompt); kept up to date after each line it takes.
    QStringList prompts;
    auto promptOf = [&](int s) {
        const Session& ss = c.session(s);
        return ss.awaitingReturn ? c.network().devices[ss.device].hostname + u'>' : c.prompt(s);
    };
    for (int s = 0; s < c.count(); ++s) {
        startSession(s);
        prompts << promptOf(s);
    }
    auto shown = [&](int s) -> const QString& { return prompts[s]; };
    auto ownerOf = [&](const QString& line, int current) {
        // A banner's lines have no prompt: a line with another device's prompt is that device's.
        if (current >= 0 && line.startsWith(shown(current)) && !shown(current).isEmpty()) return current;
        int best = -1;
        qsizetype length = 0;
        for (int s = 0; s < c.count(); ++s) {
            const QString& p = shown(s);
            if (s != current && !p.isEmpty() && line.startsWith(p) && p.size() > length) {
                best = s;
                length = p.size();
            }
        }
        return best < 0 && current >= 0 && shown(current).isEmpty() ? current : best;
    };
    auto anotherPrompt = [&](const QString& line, int s) {
        for (int o = 0; o < c.count(); ++o)
            if (o != s && line.startsWith(shown(o))) return true;
        return false;
    };

    // A banner begun: the device's request for its text comes before the lines typed.
    QVector<bool> bannerAsked(c.count(), false);
    int current = -1;
    for (qsizetype i = 0; i < transcript.size(); ++i) {
        const QString& line = transcript[i];
        const int s = ownerOf(line, current);
        if (s < 0) continue;  // the devices' answers
        current = s;
        if (c.session(s).awaitingReturn) startSession(s);
        const Session& ss = c.session(s);
        if (bannerAsked[s]) {
            bannerAsked[s] = !line.startsWith(QStringLiteral("Enter TEXT message."));
            continue;
        }
        const QString mode = ss.mode;
        const bool inBanner = ss.pending == Session::Pending::Banner;
        const QString context = c.contextOf(s);
        const QString typed = line.mid(shown(s).size());
        if (typed.endsWith(QStringLiteral("^C"))) {
            c.ctrlC(s);  // the line, or the question, abandoned
        } else if (ss.pending != Session::Pending::None) {
            // A question left unanswered is the last line of its device's screen.
            if (i + 1 >= transcript.size() || anotherPrompt(transcript[i + 1], s)) continue;
            QString answer = typed;
            if (ss.pending == Session::Pending::Secret) {
                // The secret is not shown: the device's next line tells whether it was right.
                const QString& next = transcript[i + 1];
                const QString secret = c.network().devices[ss.device].enableWord();
                const bool wrong = next.startsWith(QStringLiteral("Password:")) || next.startsWith(QStringLiteral("% Bad secrets"));
                answer = wrong ? secret + u'~' : secret;
            }
            c.run(s, answer);
        } else if (typed.endsWith(QStringLiteral("^Z"))) {
            // What stood typed ran before the mode was left.
            c.typeText(s, typed.chopped(2));
            c.ctrlZ(s);
        } else if (typed.contains(u'?')) {
            continue;  // a request for help; the line typed on goes on below it
        } else {
            c.run(s, typed);
        }
        bannerAsked[s] = !inBanner && c.session(s).pending == Session::Pending::Banner;
        if (c.session(s).mode != mode || c.contextOf(s) != context) r.left.push_back({s, mode, context});
        // Its prompt may have changed (another mode, a new hostname).
        prompts[s] = promptOf(s);
    }
    c.setRanLog(nullptr);
    r.network = c.network();
    return r;
}

namespace {

// The commands whose effect the console models: judged by the configuration left.
bool modelled(const QString& handler) {
    static const QStringList handlers{
        QStringLiteral("ip_address"),      QStringLiteral("acl_standard"),   QStringLiteral("acl_extended"),
        QStringLiteral("nacl_standard"),   QStringLiteral("nacl_extended"),  QStringLiteral("line_password"),
        QStringLiteral("login"),           QStringLiteral("no_login"),       QStringLiteral("transport"),
        QStringLiteral("exec_timeout"),    QStringLiteral("logging_sync"),   QStringLiteral("crypto_key"),
        QStringLiteral("banner"),          QStringLiteral("switchport_allowed"), QStringLiteral("switchport_allowed_set"),
        QStringLiteral("ip_route"),        QStringLiteral("enable_secret"),  QStringLiteral("enable_password"),
        QStringLiteral("username"),        QStringLiteral("domain_name"),    QStringLiteral("nat_pool"),
        QStringLiteral("vlan"),            QStringLiteral("vlan_name"),      QStringLiteral("access_class"),
        QStringLiteral("port_security"),   QStringLiteral("ipv6_routing"),   QStringLiteral("ipv6_address"),
        QStringLiteral("ipv6_route"),      QStringLiteral("passive"),        QStringLiteral("no_passive"),
        QStringLiteral("router_ospf"),
    };
    return handlers.contains(handler);
}

// The configuration each device was left with, as the probes compare it; made once.
struct LeftConfig {
    const Replay& replay;
    QHash<int, QStringList> byDevice;
    const QStringList& of(int device) {
        auto it = byDevice.find(device);
        if (it == byDevice.end()) it = byDevice.insert(device, replay.network.runningConfig(replay.network.devices[device], true));
        return *it;
    }
};

// Whether the device, as the transcript left it, already holds what the command does
// in its context: typed there on a copy, it is accepted and changes nothing.
bool heldBy(LeftConfig& left, int device, const QString& mode, const QString& context, const QString& command) {
    const Replay& r = left.replay;
    RouterConsole probe;
    probe.startFrom(r.network, QStringLiteral("config"));
    if (RouterConsole::isSubMode(mode)) {
        QString enter = context;
        if (mode == QLatin1String("stdacl") || mode == QLatin1String("extacl"))
            enter = QStringLiteral("ip access-list %1 %2")
                        .arg(mode == QLatin1String("stdacl") ? QStringLiteral("standard") : QStringLiteral("extended"),
                             context.mid(QStringLiteral("ip access-list ").size()));
        if (!probe.run(device, enter)) return false;
    }
    // Entering the context may create it (a loopback); what counts is what the command adds.
    const QStringList before = RouterConsole::isSubMode(mode) ? probe.network().runningConfig(probe.network().devices[device], true)
                                                              : left.of(device);
    if (!probe.run(device, command)) return false;
    const Device& d = probe.network().devices[device];
    // A key asked for without its size: any key will do.
    if (probe.session(device).pending == Session::Pending::Modulus) return d.rsaBits > 0;
    if (probe.session(device).pending != Session::Pending::None) return false;
    return probe.network().runningConfig(d, true) == before;
}

// An OSPF network row: every interface it covers runs in the process and area it
// names; when it covers none of the device's interfaces, the process holds it.
bool ospfNetworkHeld(const Replay& r, int device, const QString& context, const QStringList& args) {
    const int id = context.mid(QStringLiteral("router ospf ").size()).toInt();
    const Device& d = r.network.devices[device];
    const auto address = Ipv4::parse(args.value(1));
    const auto wildcard = Ipv4::parse(args.value(2));
    if (!address || !wildcard || !std::any_of(d.ospf.begin(), d.ospf.end(), [&](const OspfProcess& p) { return p.id == id; })) return false;
    const qint64 area = Ipv4::parse(args.value(4)) ? qint64(Ipv4::parse(args.value(4))->value) : args.value(4).toLongLong();
    const quint32 care = ~wildcard->value;
    bool covered = false;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || (i.address.value & care) != (address->value & care)) continue;
        covered = true;
        qint64 in = -1;
        const OspfProcess* p = nullptr;
        if (!r.network.ospfEnabled(d, i, &in, &p) || p->id != id || in != area) return false;
    }
    if (covered) return true;
    const OspfNetwork statement{Ipv4{address->value & care}, *wildcard, area};
    for (const OspfProcess& p : d.ospf)
        if (p.id == id && std::any_of(p.networks.begin(), p.networks.end(), [&](const OspfNetwork& n) {
                return Ipv4{n.network.value & care} == statement.network && n.wildcard == statement.wildcard && n.area == area;
            }))
            return true;
    return false;
}

// "passive-interface default" with the interfaces named active left out of it: every
// other interface that runs in the process is passive, and some other interface is
// passive at all (where the process runs nowhere, that is all the default shows).
bool passiveDefaultHeld(const Replay& r, int device, const QString& context, const QStringList& active) {
    const int id = context.mid(QStringLiteral("router ospf ").size()).toInt();
    const Device& d = r.network.devices[device];
    const auto p = std::find_if(d.ospf.begin(), d.ospf.end(), [&](const OspfProcess& x) { return x.id == id; });
    if (p == d.ospf.end()) return false;
    bool some = false;
    for (const Interface& i : d.interfaces) {
        if (active.contains(i.name)) continue;
        const OspfProcess* in = nullptr;
        if (p->isPassive(i.name)) some = true;
        else if (r.network.ospfEnabled(d, i, nullptr, &in) && in->id == id) return false;
    }
    return some;
}

// An access-list row: the list it adds to, its entry and its sequence number (0: none).
struct AclRow {
    QString list;
    bool extended = false;
    std::optional<AclEntry> entry;
    int sequence = 0;
};

std::optional<AclRow> aclRowOf(const QString& handler, const QStringList& args, const QString& context) {
    const bool numbered = handler == QLatin1String("acl_standard") || handler == QLatin1String("acl_extended");
    const bool named = handler == QLatin1String("nacl_standard") || handler == QLatin1String("nacl_extended");
    if (!numbered && !named) return std::nullopt;
    AclRow row;
    row.extended = handler.endsWith(QLatin1String("extended"));
    QStringList words = numbered ? args.mid(2) : args;
    if (named) row.sequence = takeSequence(words);
    row.list = numbered ? aclName(args[1]) : context.mid(QStringLiteral("ip access-list ").size());
    row.entry = aclEntry(row.extended, words);
    return row;
}

// Where a row's entry stands in its list on the device as left (-1: not there), and
// whether an entry before it already matches everything it matches.
int placeInList(const Device& d, const AclRow& row, bool* shadowed) {
    *shadowed = false;
    if (!row.entry) return -1;
    for (const Acl& acl : d.acls) {
        if (acl.name != row.list) continue;
        const qsizetype at = acl.entries.indexOf(*row.entry);
        for (qsizetype i = 0; i < at; ++i) *shadowed = *shadowed || aclCovers(acl.extended, acl.entries[i], *row.entry);
        return int(at);
    }
    return -1;
}

// Saving: "write memory" and "copy running-config startup-config" do one thing.
bool saves(const QString& handler) { return handler == QLatin1String("write") || handler == QLatin1String("copy_run_start"); }

}  // namespace

QVector<bool> typedRows(const Replay& r, const QVector<ExpectedRow>& rows) {
    QVector<bool> out(rows.size(), false);
    LeftConfig left{r, {}};
    // An access list's rows: where each row's entry stands in the list as left.
    struct ListRow {
        qsizetype row = 0;
        int sequence = 0;
        int place = -1;
        bool shadowed = false;
    };
    QHash<QString, QVector<ListRow>> listRows;  // device and list -> its rows

    // Each row read first: some rows are judged with the rows around them.
    struct Planned {
        bool ok = false;
        QString ranIn;    // the mode it runs in
        Match m;
        QString handler;
        QString need;     // the context the rows before it established
        QString entered;  // the context it enters
    };
    QVector<Planned> plan(rows.size());
    QHash<QString, QString> established;  // device -> the context its rows so far entered
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QString mode = RouterConsole::modeOfSuffix(rows[k].prompt);
        if (mode.isEmpty()) continue;
        Planned& p = plan[k];
        p.m = RouterConsole::resolve(mode, rows[k].command, &p.ranIn);
        if (p.m.status != Match::Ok) continue;
        p.ok = true;
        p.handler = p.m.command->handler;
        if (RouterConsole::isSubMode(p.ranIn)) {
            const QString e = established.value(rows[k].device);
            if (e.startsWith(contextKind(p.ranIn))) p.need = e;
        }
        p.entered = RouterConsole::contextEntered(p.handler, p.m.args);
        if (!p.entered.isEmpty()) established.insert(rows[k].device, p.entered);
    }
    // The rows of the same device and context as row k, before or after it, that run a handler.
    auto sameBlock = [&](qsizetype k, bool after, const char* handler) {
        QVector<qsizetype> found;
        for (qsizetype j = after ? k + 1 : 0; j < (after ? rows.size() : k); ++j)
            if (plan[j].ok && rows[j].device == rows[k].device && sameContext(plan[j].need, plan[k].need) &&
                plan[j].handler == QLatin1String(handler))
                found << j;
        return found;
    };
    // "passive-interface default" as the rows after it leave it: what they take out of it.
    auto passiveDefaultMet = [&](qsizetype k, int device) {
        QStringList active;
        for (qsizetype j : sameBlock(k, true, "no_passive")) active << InterfaceNames::canonical(plan[j].m.args[2]);
        return passiveDefaultHeld(r, device, plan[k].need, active);
    };

    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (!plan[k].ok) continue;
        const ExpectedRow& row = rows[k];
        const QString& ranIn = plan[k].ranIn;
        const Match& m = plan[k].m;
        const QString& handler = plan[k].handler;
        const QString& need = plan[k].need;
        const int device = int(r.devices.indexOf(row.device));
        if (device < 0) continue;

        // The row in one context: by the configuration when the console models it,
        // else by the commands that ran there.
        auto met = [&](const QString& runMode, const QString& context) {
            auto inContext = [&](const QString& c) { return context.isEmpty() || sameContext(c, context); };
            const bool sub = RouterConsole::isSubMode(runMode);
            if (handler == QLatin1String("network") && runMode == QLatin1String("router") && !context.isEmpty())
                return ospfNetworkHeld(r, device, context, m.args);
            const Device& d = r.network.devices[device];
            if (handler == QLatin1String("ip_ospf_area") && !context.isEmpty()) {
                // The interface runs in the process and area, set on it or by a network statement.
                const Interface* i = d.findInterface(context.mid(QStringLiteral("interface ").size()));
                qint64 area = -1;
                const OspfProcess* p = nullptr;
                return i && r.network.ospfEnabled(d, *i, &area, &p) && p->id == m.args[2].toInt() &&
                       sameWord(m.tokens[4], m.args[4], QString::number(area));
            }
            if (handler == QLatin1String("passive_default") && !context.isEmpty()) return passiveDefaultMet(k, device);
            if (handler == QLatin1String("no_passive") && !context.isEmpty()) {
                // The interface active, and the others passive as a default before it asks.
                const QVector<qsizetype> defaults = sameBlock(k, false, "passive_default");
                return heldBy(left, device, runMode, context, row.command) &&
                       (defaults.isEmpty() || passiveDefaultMet(defaults.last(), device));
            }
            if (handler == QLatin1String("username")) {
                // The name is a value, equal ignoring case, where no user has it exactly.
                QStringList words = m.args;
                if (!d.users.contains(words[1]))
                    for (const QString& name : d.users.keys())
                        if (name.compare(words[1], Qt::CaseInsensitive) == 0) words[1] = name;
                return heldBy(left, device, runMode, context, words.join(u' '));
            }
            if (modelled(handler) && (!sub || !context.isEmpty())) return heldBy(left, device, runMode, context, row.command);
            const bool look = handler.startsWith(QLatin1String("show_"));
            for (int i = 0; i < r.ran.size(); ++i) {
                const Ran& x = r.ran[i];
                if (x.session != device) continue;
                if (saves(handler) && saves(x.handler)) return true;
                if (x.handler != handler || !sameWords(m.tokens, m.args, x.args)) continue;
                if (look || (x.mode == runMode && inContext(x.context) && !undone(r, i))) return true;
            }
            return false;
        };

        if (handler == QLatin1String("exit") || handler == QLatin1String("end")) {
            out[k] = std::any_of(r.left.begin(), r.left.end(), [&](const Replay::Left& l) {
                return l.session == device && l.mode == ranIn && (need.isEmpty() || sameContext(l.context, need));
            });
        } else if (handler == QLatin1String("line_vty")) {
            // Any range of lines that holds the row's lines.
            const int first = m.args[2].toInt(), last = m.args.value(3, m.args[2]).toInt();
            out[k] = std::any_of(r.ran.begin(), r.ran.end(), [&](const Ran& x) {
                return x.session == device && x.handler == handler && x.args[2].toInt() <= first &&
                       x.args.value(3, x.args[2]).toInt() >= last;
            });
        } else if (handler == QLatin1String("interface_range")) {
            // Each interface of the range entered, alone or in a range.
            const QStringList range = InterfaceNames::expandRange(m.args.last());
            out[k] = !range.isEmpty() && std::all_of(range.begin(), range.end(), [&](const QString& name) {
                return std::any_of(r.ran.begin(), r.ran.end(), [&](const Ran& x) {
                    return x.session == device && x.handler == QLatin1String("interface") &&
                           InterfaceNames::canonical(x.args.last()) == name;
                });
            });
        } else if (ranIn == QLatin1String("ifrange") && !need.isEmpty()) {
            const QStringList range = need.mid(QStringLiteral("interface range ").size()).split(u',', Qt::SkipEmptyParts);
            out[k] = !range.isEmpty() && std::all_of(range.begin(), range.end(), [&](const QString& name) {
                return met(QStringLiteral("if"), QStringLiteral("interface ") + name);
            });
        } else {
            out[k] = met(ranIn, need);
        }

        if (const auto acl = aclRowOf(handler, m.args, need); acl && !acl->list.isEmpty()) {
            ListRow x{k, acl->sequence};
            x.place = placeInList(r.network.devices[device], *acl, &x.shadowed);
            listRows[row.device + u'|' + acl->list].push_back(x);
        }
    }

    // An access list is read in order: its rows' entries stand in the rows' order (that
    // of their sequence numbers when each row gives one), and none is already matched
    // whole by an entry before it.
    for (QVector<ListRow>& list : listRows) {
        if (std::all_of(list.begin(), list.end(), [](const ListRow& x) { return x.sequence > 0; }))
            std::stable_sort(list.begin(), list.end(), [](const ListRow& a, const ListRow& b) { return a.sequence < b.sequence; });
        int furthest = -1;
        for (const ListRow& x : std::as_const(list)) {
            out[x.row] = out[x.row] && x.place >= 0 && !x.shadowed && x.place > furthest;
            furthest = std::max(furthest, x.place);
        }
    }

    // A context not entered is met when the rows that configure it are, by other means
    // (OSPF by a network statement for "ip ospf" on an interface, a numbered list for a
    // named one). Its rows that leave it count then too: there was nothing to leave.
    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (plan[k].entered.isEmpty()) continue;
        const int device = int(r.devices.indexOf(rows[k].device));
        const bool workedIn = std::any_of(r.ran.begin(), r.ran.end(), [&](const Ran& x) {
            return x.session == device && sameContext(x.context, plan[k].entered);
        }) || std::any_of(r.left.begin(), r.left.end(), [&](const Replay::Left& l) {
            return l.session == device && sameContext(l.context, plan[k].entered);
        });
        if (out[k] && workedIn) continue;
        bool all = true, any = false;
        QVector<qsizetype> leaving;
        for (qsizetype j = k + 1; j < rows.size(); ++j) {
            if (rows[j].device != rows[k].device) continue;
            if (!sameContext(plan[j].need, plan[k].entered)) break;
            if (plan[j].handler == QLatin1String("exit") || plan[j].handler == QLatin1String("end")) {
                leaving << j;
                continue;
            }
            any = true;
            all = all && out[j];
        }
        if (!any || !all) continue;
        out[k] = true;
        if (!workedIn)
            for (qsizetype j : leaving) out[j] = true;
    }
    return out;
}

}  // namespace SimConsole
