/*
 * Replays a typed console transcript through a fresh RouterConsole, then decides which expected
 * rows the student typed and left in force. replay gives each transcript line to the session whose
 * current prompt starts it and feeds the console the rest of the line. It collects the log of
 * accepted commands (r.ran) and every change of mode or context (r.left). typedRows resolves each
 * expected row in its prompt's mode and tracks, per device, the context that earlier rows entered.
 * Exit and end rows are matched against r.left, show_ commands against any run, and other commands
 * only when run in the same mode and context and not undone later.
 */
#include "transcriptcheck.h"

#include "interfacenames.h"

#include <QHash>
#include <algorithm>

namespace SimConsole {
namespace {

using Ran = RouterConsole::Ran;

const QString kNo = QStringLiteral("no");

// Compares the first count words of a and b, each under its own token kind; false when any of the
// three lists is shorter than count, true when count is 0.
bool sameWords(const QVector<Token>& tokens, const QStringList& a, const QStringList& b, qsizetype count) {
    if (a.size() < count || b.size() < count || tokens.size() < count) return false;
    for (qsizetype i = 0; i < count; ++i)
        if (!sameWord(tokens[i], a[i], b[i])) return false;
    return true;
}

bool sameWords(const QVector<Token>& tokens, const QStringList& a, const QStringList& b) {
    // Lengths must be equal, so "ip address A M" does not match "ip address A M secondary".
    return a.size() == b.size() && sameWords(tokens, a, b, a.size());
}

bool sameContext(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The setting a command writes when it holds one value (a later command of the same
// setting replaces it); empty for commands that add to a list.
QString settingOf(const Ran& x) {
    // Several handlers share one key, so "ip_address" and "no_ip_address" both give "ip address";
    // undone then treats the "no" form and a new value as writes to the same setting.
    static const QHash<QString, QString> settings = {
        {QStringLiteral("ip_address"), QStringLiteral("ip address")},
        {QStringLiteral("no_ip_address"), QStringLiteral("ip address")},
        {QStringLiteral("shutdown"), QStringLiteral("shutdown")},
        {QStringLiteral("no_shutdown"), QStringLiteral("shutdown")},
        {QStringLiteral("hostname"), QStringLiteral("hostname")},
        {QStringLiteral("enable_secret"), QStringLiteral("enable secret")},
        {QStringLiteral("no_enable_secret"), QStringLiteral("enable secret")},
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
    // A secondary address adds to the list of addresses instead of replacing one, so it has no
    // one-value setting.
    if (x.handler == QLatin1String("ip_address") && x.args.contains(QStringLiteral("secondary"))) return {};
    // The group is keyed with its last argument, so groups that differ there are separate
    // settings.
    if (x.handler == QLatin1String("access_group") || x.handler == QLatin1String("no_access_group"))
        return QStringLiteral("access-group ") + x.args.last();
    // Each username is its own setting; value(1) gives an empty key when the name is missing.
    if (x.handler == QLatin1String("username")) return QStringLiteral("username ") + x.args.value(1);
    // Handlers not in the table give an empty string and are treated as adding to a list.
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
        // Only a later command on the same device can undo one.
        if (y.session != x.session) continue;
        // The removal test runs before the mode and context filter below, so a removing command
        // counts whatever mode it ran in.
        if (!x.context.isEmpty()) {
            const QString removed = RouterConsole::contextRemoved(y.handler, y.args);
            if (!removed.isEmpty() && sameContext(removed, x.context)) return true;
        }
        // The remaining tests apply only to commands run in the same mode and context.
        if (y.mode != x.mode || !sameContext(y.context, x.context)) continue;
        // y is a "no" form: its words after "no" are compared with the same number of x's first
        // words. For "no shutdown" against "shutdown" that is one word, and a shorter "no" form
        // undoes a longer command it begins.
        if (y.args.value(0) == kNo && y.args.size() > 1 && sameWords(y.tokens.mid(1), y.args.mid(1), x.args, y.args.size() - 1))
            return true;
        // x is itself a "no" form: y undoes it when y's words equal x's words after "no" exactly.
        if (x.args.value(0) == kNo && sameWords(x.tokens.mid(1), x.args.mid(1), y.args)) return true;
        // A different value of the same one-value setting: hostname R2 undoes hostname R1, but
        // typing hostname R1 again does not.
        if (!setting.isEmpty() && settingOf(y) == setting && !sameWords(x.tokens, x.args, y.args)) return true;
    }
    return false;
}

// The start of the contexts a sub-mode works on.
QString contextKind(const QString& mode) {
    // Used to check that a device's last entered context belongs to the sub-mode a row runs in;
    // any mode not listed falls to access lists.
    if (mode == QLatin1String("if") || mode == QLatin1String("subif")) return QStringLiteral("interface ");
    if (mode == QLatin1String("router")) return QStringLiteral("router ");
    if (mode == QLatin1String("line")) return QStringLiteral("line ");
    if (mode == QLatin1String("vlan")) return QStringLiteral("vlan ");
    if (mode == QLatin1String("dhcp")) return QStringLiteral("ip dhcp pool ");
    return QStringLiteral("ip access-list ");
}

}  // namespace

// Falls back to a case-insensitive text compare when the token kind has no rule or its parse of a
// fails.
bool sameWord(const Token& token, const QString& a, const QString& b) {
    switch (token.kind) {
    case Token::Keyword: return a.compare(b, Qt::CaseInsensitive) == 0;
    case Token::Interface: {
        const QString ca = InterfaceNames::canonical(a);
        // When a is not a recognised interface name, the plain text compare below decides.
        if (!ca.isEmpty()) return ca == InterfaceNames::canonical(b);
        break;
    }
    // Whitespace is collapsed first, so "vty  0 4" equals "vty 0 4".
    case Token::Line: return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
    // When a gives no port number (negative), the words differ; there is no text fallback.
    case Token::Port: return portNumber(a) >= 0 && portNumber(a) == portNumber(b);  // "www" is 80
    case Token::Mask:
    case Token::Length: {  // "/24" is 255.255.255.0
        const auto ma = maskValue(a);
        if (ma) return ma == maskValue(b);
        break;
    }
    case Token::Range:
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
    // Same fallback as the console widget: bare devices by name, or a single "Router".
    if (startingFile.isEmpty() || !c.start(startingFile, &error))
        c.startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    Replay r;
    // Return is pressed on every session before the log is attached, so starting the sessions adds
    // nothing to r.ran.
    for (int s = 0; s < c.count(); ++s) {
        r.devices << c.deviceName(s);
        c.enter(s);
    }
    c.setRanLog(&r.ran);
    c.setQuiet(true);

    // The prompt each session shows before its next line (a session that logged out
    // starts again at the user prompt); kept up to date after each line it takes.
    QStringList prompts;
    auto promptOf = [&](int s) {
        const Session& ss = c.session(s);
        return ss.awaitingReturn ? c.network().devices[ss.device].hostname + u'>' : c.prompt(s);
    };
    for (int s = 0; s < c.count(); ++s) prompts << promptOf(s);
    auto shown = [&](int s) -> const QString& { return prompts[s]; };
    // The current session keeps the line when its prompt starts it. Otherwise the longest matching
    // prompt wins, so a shorter prompt that begins a longer one does not take the other device's
    // line.
    auto ownerOf = [&](const QString& line, int current) {
        if (current >= 0 && line.startsWith(shown(current))) return current;
        int best = -1;
        qsizetype length = 0;
        for (int s = 0; s < c.count(); ++s) {
            const QString& p = shown(s);
            if (s != current && !p.isEmpty() && line.startsWith(p) && p.size() > length) {
                best = s;
                length = p.size();
            }
        }
        return best;
    };
    // True when the line starts with the prompt of a device other than s.
    auto anotherPrompt = [&](const QString& line, int s) {
        for (int o = 0; o < c.count(); ++o)
            if (o != s && line.startsWith(shown(o))) return true;
        return false;
    };

    int current = -1;
    for (qsizetype i = 0; i < transcript.size(); ++i) {
        const QString& line = transcript[i];
        const int s = ownerOf(line, current);
        if (s < 0) continue;  // the devices' answers
        current = s;
        const Session& ss = c.session(s);
        const QString mode = ss.mode;
        const QString context = c.contextOf(s);
        // What was typed: the line after the prompt shown.
        const QString typed = line.mid(shown(s).size());
        if (ss.pending != Session::Pending::None) {
            // A question left unanswered is the last line of its device's screen.
            if (i + 1 >= transcript.size() || anotherPrompt(transcript[i + 1], s)) continue;
            QString answer = typed;
            if (ss.pending == Session::Pending::Secret) {
                // The secret is not shown: the device's next line tells whether it was right.
                const QString& next = transcript[i + 1];
                const QString secret = c.network().devices[ss.device].enableSecret;
                const bool wrong = next.startsWith(QStringLiteral("Password:")) || next.startsWith(QStringLiteral("% Bad secrets"));
                // Appending '~' makes the answer differ from the secret, which reproduces a failed
                // attempt.
                answer = wrong ? secret + u'~' : secret;
            }
            c.run(s, answer);
        } else if (typed.endsWith(QStringLiteral("^Z"))) {
            c.ctrlZ(s);
        } else if (typed.contains(u'?')) {
            continue;  // a request for help; the line typed on goes on below it
        } else {
            c.run(s, typed);
        }
        // typedRows matches exit and end rows against these records of the mode and context a
        // session left.
        if (c.session(s).mode != mode || c.contextOf(s) != context) r.left.push_back({s, mode, context});
        // Its prompt may have changed (another mode, a new hostname).
        prompts[s] = promptOf(s);
    }
    // The console stops writing into r.ran before r is returned.
    c.setRanLog(nullptr);
    return r;
}

// Gives one flag per expected row, true when the replay shows that row typed and still in force.
QVector<bool> typedRows(const Replay& r, const QVector<ExpectedRow>& rows) {
    QVector<bool> out(rows.size(), false);
    QHash<QString, QString> established;  // device -> the context its rows so far entered
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const ExpectedRow& row = rows[k];
        const QString mode = RouterConsole::modeOfSuffix(row.prompt);
        // Rows whose prompt gives no mode, or whose command does not resolve, stay false.
        if (mode.isEmpty()) continue;
        QString ranIn;
        const Match m = RouterConsole::resolve(mode, row.command, &ranIn);
        if (m.status != Match::Ok) continue;
        const QString handler = m.command->handler;
        QString need;
        // need is the context the row expects; it stays empty, accepting any context, unless the
        // device's last entered context is of this sub-mode's kind.
        if (RouterConsole::isSubMode(ranIn)) {
            const QString e = established.value(row.device);
            if (e.startsWith(contextKind(ranIn))) need = e;
        }
        // Recorded after need is worked out, so a row entering a context is matched in its parent.
        // It is recorded even when the device is unknown below.
        if (const QString entered = RouterConsole::contextEntered(handler, m.args); !entered.isEmpty())
            established.insert(row.device, entered);
        const int device = int(r.devices.indexOf(row.device));
        if (device < 0) continue;
        auto inContext = [&](const QString& c) { return need.isEmpty() || sameContext(c, need); };

        // Exit and end rows are matched by the session leaving that mode in the expected context.
        if (handler == QLatin1String("exit") || handler == QLatin1String("end")) {
            out[k] = std::any_of(r.left.begin(), r.left.end(), [&](const Replay::Left& l) {
                return l.session == device && l.mode == ranIn && inContext(l.context);
            });
            continue;
        }
        // A show command changes nothing, so any run of it counts, whatever its mode and with no
        // undo test.
        const bool look = handler.startsWith(QLatin1String("show_"));
        for (int i = 0; i < r.ran.size() && !out[k]; ++i) {
            const Ran& x = r.ran[i];
            if (x.session != device || x.handler != handler || !sameWords(m.tokens, m.args, x.args)) continue;
            if (look) {
                out[k] = true;
                continue;
            }
            // The loop stops at the first match, so a later run can still count when an earlier
            // one was undone.
            out[k] = x.mode == ranIn && inContext(x.context) && !undone(r, i);
        }
    }
    return out;
}

}  // namespace SimConsole
