#include "transcriptcheck.h"

#include "router/network/interfacenames.h"
#include "router/network/ports.h"
#include "netfacts.h"
#include "traffic.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace SimConsole {
namespace {

using Ran = RouterConsole::Ran;

bool sameWords(const QVector<Token>& tokens, const QStringList& a, const QStringList& b) {
    if (a.size() != b.size() || tokens.size() < a.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameWord(tokens[i], a[i], b[i])) return false;
    return true;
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

namespace {

bool isLook(const QString& handler) {
    return handler.startsWith(QLatin1String("show_")) || handler == QLatin1String("ping") || handler == QLatin1String("traceroute") ||
           handler == QLatin1String("terminal_length");
}
// Saving: "write memory" and "copy running-config startup-config" do one thing.
bool saves(const QString& handler) { return handler == QLatin1String("write") || handler == QLatin1String("copy_run_start"); }
bool changesMode(const QString& handler) {
    return handler == QLatin1String("enable") || handler == QLatin1String("disable") || handler == QLatin1String("configure");
}
bool leavesMode(const QString& handler) { return handler == QLatin1String("exit") || handler == QLatin1String("end"); }

bool sameContext(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether working in context `had` covers the context `needed`: the same, or a
// range or list that holds it (interfaces, lines, VLANs).
bool covers(const QString& had, const QString& needed) {
    if (sameContext(had, needed)) return true;
    static const QString range = QStringLiteral("interface range "), one = QStringLiteral("interface ");
    static const QString vty = QStringLiteral("line vty "), vlan = QStringLiteral("vlan ");
    if (needed.startsWith(one) && !needed.startsWith(range) && had.startsWith(range))
        return had.mid(range.size()).split(u',').contains(needed.mid(one.size()));
    if (needed.startsWith(vty) && had.startsWith(vty)) {
        const QStringList n = needed.mid(vty.size()).split(u' '), h = had.mid(vty.size()).split(u' ');
        return h.value(0).toInt() <= n.value(0).toInt() && n.value(1).toInt() <= h.value(1).toInt();
    }
    if (needed.startsWith(vlan) && had.startsWith(vlan)) {
        const auto n = parseVlanList(needed.mid(vlan.size())), h = parseVlanList(had.mid(vlan.size()));
        return n && h && std::all_of(n->begin(), n->end(), [&](int v) { return h->contains(v); });
    }
    return false;
}

// Answers what a device asks after a command, as the one typing means it: the enable
// secret, the console line's password, yes to whether the keys go or are replaced, the
// defaults of the other questions.
void answerQuestions(RouterConsole& c, int s) {
    for (int tries = 0; tries < 3 && c.session(s).pending != Session::Pending::None; ++tries) {
        const Device& d = c.network().devices[c.session(s).device];
        switch (c.session(s).pending) {
        case Session::Pending::Secret: c.run(s, d.enableWord()); break;
        case Session::Pending::Login: c.run(s, RouterConsole::loginPassword(d)); break;
        case Session::Pending::Zeroize:
        case Session::Pending::Replace:
        case Session::Pending::ClearOspf: c.run(s, QStringLiteral("yes")); break;
        default: c.run(s, QString()); break;
        }
    }
}

// Brings a session to the mode a row's prompt names when the rows before it did not:
// privileged or global configuration (a sub-mode needs its context, which only rows give).
void reachMode(RouterConsole& c, int s, const QString& mode) {
    for (int steps = 0; steps < 4 && c.session(s).mode != mode && c.session(s).pending == Session::Pending::None; ++steps) {
        const QString now = c.session(s).mode;
        if (now == QLatin1String("user") && (mode == QLatin1String("priv") || mode == QLatin1String("config"))) {
            c.run(s, QStringLiteral("enable"));
            answerQuestions(c, s);
        } else if (now == QLatin1String("priv") && mode == QLatin1String("config")) {
            c.run(s, QStringLiteral("configure terminal"));
        } else if (RouterConsole::isSubMode(now) && mode == QLatin1String("config")) {
            c.run(s, QStringLiteral("exit"));
        } else if (now != QLatin1String("user") && now != QLatin1String("priv") && mode == QLatin1String("priv")) {
            c.run(s, QStringLiteral("end"));
        } else {
            return;
        }
    }
}

// The keys whose values differ between two readings.
QStringList changedKeys(const Facts& before, const Facts& after) {
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value()) out << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) out << it.key();
    return out;
}

// A row as the examiner typed it.
struct RowRun {
    int device = -1;   // the session (one per device)
    bool resolved = false;
    Match m;
    QString handler;
    QString mode;      // the mode it ran in
    QString context;   // the context it ran in
    QString entered;   // the context it enters
    QStringList keys;  // the configuration it changed
    // Of a row that adds members to a set or takes some out: per set it changed, the
    // set's value before and after it.
    QHash<QString, QPair<QString, QString>> members;
};

// The rows typed in order on a fresh console from the starting file.
struct Examiner {
    Network network;
    QVector<RowRun> rows;
};

// The session of a row's device, started and brought to the row's mode; -1 when no
// device has its name.
int readyFor(RouterConsole& c, const ExpectedRow& row) {
    int s = -1;
    for (int i = 0; i < c.count(); ++i)
        if (c.deviceName(i) == row.device) s = i;
    if (s < 0) return s;
    if (!c.session(s).started || c.session(s).awaitingReturn) {
        c.enter(s);
        answerQuestions(c, s);
    }
    reachMode(c, s, RouterConsole::modeOfSuffix(row.prompt));
    return s;
}

// The list a row's command works on, for the commands that change one list alone (its
// entries, or the list itself); empty for every other command.
QString listOf(const RowRun& rr) {
    const QString& h = rr.handler;
    if (h == QLatin1String("acl_standard") || h == QLatin1String("acl_extended")) return aclName(rr.m.args.value(1));
    if (h == QLatin1String("no_acl")) return aclName(rr.m.args.value(2));
    if (h == QLatin1String("named_acl")) return aclName(rr.m.args.value(3));
    if (h == QLatin1String("no_named_acl")) return aclName(rr.m.args.value(4));
    if (h == QLatin1String("nacl_standard") || h == QLatin1String("nacl_extended") || h == QLatin1String("nacl_no_entry") ||
        h == QLatin1String("nacl_no_sequence"))
        return rr.context.mid(QStringLiteral("ip access-list ").size());
    return {};
}

// The commands that add members to a set, or take some out, and leave the others: a
// relay, a secondary or an IPv6 address, an IPv6 route, excluded addresses, VLANs added
// to a trunk or removed. A row of one is met when its members are there (or gone),
// whatever else the set holds: what the others do is judged by what they change (the
// traffic, what hosts are given). The commands that give a set whole (a trunk's VLANs,
// a pool's routers and servers, a line's protocols) are settings like any other.
bool changesMembers(const RowRun& rr) {
    const QString& h = rr.handler;
    const QStringList& a = rr.m.args;
    if (h == QLatin1String("dhcp_excluded") || h == QLatin1String("no_dhcp_excluded") || h == QLatin1String("helper_address") ||
        h == QLatin1String("ipv6_address") || h == QLatin1String("ipv6_route"))
        return true;
    if (h == QLatin1String("no_helper_address") || h == QLatin1String("no_ipv6_address")) return a.size() > 3;  // one of them, not all
    if (h == QLatin1String("no_ipv6_route")) return a.size() > 4;
    if (h == QLatin1String("ip_address") || h == QLatin1String("no_ip_address")) return a.contains(QLatin1String("secondary"));
    if (h == QLatin1String("switchport_allowed")) return a.value(4) == QLatin1String("add") || a.value(4) == QLatin1String("remove");
    return false;
}

const Acl* findList(const Device& d, const QString& name) {
    for (const Acl& a : d.acls)
        if (a.name == name) return &a;
    return nullptr;
}

// Runs a row's command in session s and answers the device: the keys of the facts it
// changed (and of a row that changes a set's members, the sets before and after it).
// Only the objects whose parts the command touched are read, so that a row costs what
// it changes, not what the device holds; a command on one list is known to change that
// list alone: an entry's object is its list, whatever the entry changes (one the list
// already decided the same way is still an entry of that list).
void runRow(RouterConsole& c, int s, RowRun& rr, const QString& command, FactReader& facts) {
    const int device = c.session(s).device;
    if (const QString list = rr.resolved ? listOf(rr) : QString(); !list.isEmpty()) {
        const Acl* had = findList(c.network().devices[device], list);
        const bool existed = had, wasExtended = had && had->extended;
        c.run(s, command);
        answerQuestions(c, s);
        const Acl* has = findList(c.network().devices[device], list);
        const QString object = QStringLiteral("access-list ") + FactReader::nameKey(list) + u'|';
        if (existed != bool(has) || (has && has->extended != wasExtended)) rr.keys << object + QStringLiteral("type");
        if (rr.handler != QLatin1String("named_acl")) rr.keys << object + QStringLiteral("entries");
        return;
    }
    const Network before = c.network();
    c.run(s, command);
    answerQuestions(c, s);
    const QSet<QString> objects = FactReader::touched(before.devices[device], c.network().devices[device]);
    const Facts was = facts.configured(before, device, &objects, false), is = facts.configured(c.network(), device, &objects, false);
    rr.keys = changedKeys(was, is);
    if (rr.resolved && changesMembers(rr))
        for (const QString& key : std::as_const(rr.keys))
            if (FactReader::isSet(key)) rr.members.insert(key, {was.value(key), is.value(key)});
}

// A row typed on the examiner's console: where it ran, what it is, what it changed.
RowRun typeRow(RouterConsole& c, const ExpectedRow& row, FactReader& facts) {
    RowRun rr;
    rr.device = readyFor(c, row);
    if (rr.device < 0) return rr;
    const int s = rr.device;
    rr.m = RouterConsole::resolve(c.session(s).mode, row.command, &rr.mode);
    rr.resolved = rr.m.status == Match::Ok;
    if (rr.resolved) {
        rr.handler = rr.m.command->handler;
        rr.context = RouterConsole::isSubMode(rr.mode) ? c.contextOf(s) : QString();
        rr.entered = RouterConsole::contextEntered(rr.handler, rr.m.args);
    }
    runRow(c, s, rr, row.command, facts);
    return rr;
}

Examiner examine(const QString& startingFile, const QStringList& bareNames, const QVector<ExpectedRow>& rows, FactReader& facts) {
    RouterConsole c;
    QString error;
    if (startingFile.isEmpty() || !c.start(startingFile, &error))
        c.startBare(bareNames.isEmpty() ? QStringList{QStringLiteral("Router")} : bareNames);
    c.setQuiet(true);
    Examiner e;
    for (const ExpectedRow& row : rows) e.rows << typeRow(c, row, facts);
    e.network = c.network();
    return e;
}

// A network with the rows typed over it in order, as the examiner types them.
Network withRows(const Network& network, const QVector<ExpectedRow>& rows) {
    RouterConsole c;
    c.startFrom(network, QStringLiteral("user"));
    c.setQuiet(true);
    for (const ExpectedRow& row : rows) {
        const int s = readyFor(c, row);
        if (s < 0) continue;
        c.run(s, row.command);
        answerQuestions(c, s);
    }
    return c.network();
}

// Whether commands typed in a row's mode and context on a copy of a network are
// accepted and leave its configuration as it was, word for word: the network
// already holds what they set. With `facts`, as the configured facts read it instead:
// members given again in other words (a range inside one excluded already) add none.
bool changesNothing(const Network& network, int device, const RowRun& rr, const QStringList& commands, FactReader* facts = nullptr) {
    RouterConsole probe;
    const bool sub = RouterConsole::isSubMode(rr.mode);
    probe.startFrom(network, sub ? QStringLiteral("config") : rr.mode);
    if (sub) {
        if (rr.context.isEmpty()) return false;
        QString enter = rr.context;
        if (rr.mode == QLatin1String("stdacl") || rr.mode == QLatin1String("extacl"))
            enter = QStringLiteral("ip access-list %1 %2")
                        .arg(rr.mode == QLatin1String("stdacl") ? QStringLiteral("standard") : QStringLiteral("extended"),
                             rr.context.mid(QStringLiteral("ip access-list ").size()));
        if (!probe.run(device, enter)) return false;
    }
    // Entering the context may make it (a loopback); what counts is what the command adds.
    std::optional<Network> entered;
    QStringList before;
    if (facts) entered = probe.network();
    else before = probe.network().runningConfig(probe.network().devices[device], true);
    for (const QString& command : commands) {
        if (!probe.run(device, command)) return false;
        answerQuestions(probe, device);
        if (probe.session(device).pending != Session::Pending::None) return false;
    }
    if (!facts) return probe.network().runningConfig(probe.network().devices[device], true) == before;
    const QSet<QString> objects = FactReader::touched(entered->devices[device], probe.network().devices[device]);
    return facts->configured(*entered, device, &objects, false) == facts->configured(probe.network(), device, &objects, false);
}

// A difference between the two networks and the objects (device, object in the facts'
// form) that decide it, in either network.
using Difference = TrafficDifference;

QString shown(const QString& v) {
    return v.isEmpty() ? QStringLiteral("(none)") : v.size() > 120 ? v.left(117) + QStringLiteral("...") : v;
}

// What the candidate's network does differently from the examiner's: the hosts'
// traffic, who gets into each device, what hosts are given.
QVector<Difference> differences(const Network& examiner, const Network& candidate, FactReader& facts, bool* fellBack) {
    TrafficResult traffic = compareTraffic(examiner, candidate);
    if (fellBack) *fellBack = traffic.fellBack;
    QVector<Difference> out = std::move(traffic.differences);
    // Hosts sit where the examiner's network has them, in both networks alike: a free
    // switch port lets no one in and is given nothing, however it is set.
    const QStringList ports = hostPorts(examiner);
    const QSet<QString> atPorts(ports.cbegin(), ports.cend());
    DecisionCache lists;
    const int devices = int(std::min(examiner.devices.size(), candidate.devices.size()));
    for (int d = 0; d < devices; ++d) {
        const Facts e = facts.behaviour(examiner, d), c = facts.behaviour(candidate, d);
        QStringList keys = e.keys() + c.keys();
        keys.removeDuplicates();
        keys.sort();
        // Decided by the device's word, its lines, its users and the lists its lines take,
        // or by a secured port's own settings.
        QVector<QPair<int, QString>> owners{{d, QStringLiteral("device")}};
        for (const Network* n : {&examiner, &candidate}) {
            const Device& dv = n->devices[d];
            for (const LineConfig& l : dv.lines) {
                owners.push_back({d, QStringLiteral("line %1 %2").arg(l.kind).arg(l.number)});
                if (!l.accessIn.isEmpty()) owners.push_back({d, QStringLiteral("access-list ") + FactReader::nameKey(l.accessIn)});
            }
            for (auto it = dv.users.cbegin(); it != dv.users.cend(); ++it) owners.push_back({d, QStringLiteral("user ") + it.key()});
        }
        for (const QString& key : std::as_const(keys)) {
            if (!key.startsWith(QLatin1String("access|")) || e.value(key) == c.value(key)) continue;
            static const QString port = QStringLiteral("access|hosts at ");
            const bool atPort = key.startsWith(port);
            if (atPort && !atPorts.contains(examiner.devices[d].name + u' ' + key.mid(port.size()))) continue;
            // A list a way in takes named as the console writes it, not by its decision.
            const QString ce = listsShown(c.value(key), candidate.devices[d], lists), ee = listsShown(e.value(key), examiner.devices[d], lists);
            out.push_back({QStringLiteral("%1 lets in %2: %3 instead of %4").arg(examiner.devices[d].name, key.mid(7), shown(ce), shown(ee)),
                           atPort ? QVector<QPair<int, QString>>{{d, QStringLiteral("interface ") + key.mid(port.size())}} : owners});
        }
    }
    // The networks the examiner's pools are for stand for LANs of their own; a pool the
    // candidate adds for another network gives its hosts something only where a LAN
    // reaches it.
    QHash<QString, QSet<QPair<int, QString>>> eo, co;
    const QSet<QString> served = FactReader::poolNetworks(examiner, atPorts);
    const Facts e = facts.hostsGiven(examiner, served, atPorts, &eo), c = facts.hostsGiven(candidate, served, atPorts, &co);
    QStringList keys = e.keys() + c.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& key : std::as_const(keys)) {
        if (e.value(key) == c.value(key)) continue;
        const QSet<QPair<int, QString>> objects = eo.value(key) + co.value(key);
        out.push_back({QStringLiteral("hosts of %1 given %2 instead of %3").arg(FactReader::objectOf(key), shown(c.value(key)), shown(e.value(key))),
                       QVector<QPair<int, QString>>(objects.begin(), objects.end())});
    }
    return out;
}

// What the candidate did, by device: the commands by handler, the contexts worked in,
// the modes and contexts left.
class Work {
public:
    Work(const Replay& cand, int devices) : m_ranBy(devices), m_worked(devices), m_left(devices) {
        // Whether a handler's commands enter a context, and the context each such command
        // enters: a long session enters the same few contexts again and again.
        QHash<QString, bool> enters;
        QHash<QString, QString> entered;
        for (const Ran& x : cand.ran) {
            if (x.session < 0 || x.session >= devices) continue;
            m_ranBy[x.session][x.handler] << &x;
            if (!x.context.isEmpty()) m_worked[x.session] << x.context;
            auto e = enters.find(x.handler);
            if (e == enters.end()) e = enters.insert(x.handler, !RouterConsole::contextEntered(x.handler, x.args).isEmpty());
            if (!*e) continue;
            const QString words = x.handler + u' ' + x.args.join(u' ');
            auto it = entered.find(words);
            if (it == entered.end()) it = entered.insert(words, RouterConsole::contextEntered(x.handler, x.args));
            if (!it->isEmpty()) m_worked[x.session] << *it;
        }
        for (const Replay::Left& l : cand.left) {
            if (l.session < 0 || l.session >= devices) continue;
            if (!l.context.isEmpty()) m_worked[l.session] << l.context;
            m_left[l.session][l.mode] << l.context;
        }
    }

    // Whether a command of the handler ran on the device (and passes the test).
    bool ran(int device, const QString& handler, const std::function<bool(const Ran&)>& test = {}) const {
        const QVector<const Ran*> runs = m_ranBy[device].value(handler);
        return std::any_of(runs.begin(), runs.end(), [&](const Ran* x) { return !test || test(*x); });
    }

    // Whether the candidate worked in a context. A range is worked in when each of its
    // interfaces is, alone or in a range.
    bool workedIn(int device, const QString& context) const {
        auto one = [&](const QString& c) {
            return std::any_of(m_worked[device].begin(), m_worked[device].end(), [&](const QString& had) { return covers(had, c); });
        };
        static const QString range = QStringLiteral("interface range ");
        if (!context.startsWith(range) || one(context)) return one(context);
        const QStringList names = context.mid(range.size()).split(u',', Qt::SkipEmptyParts);
        return !names.isEmpty() && std::all_of(names.begin(), names.end(), [&](const QString& n) { return one(QStringLiteral("interface ") + n); });
    }

    // Whether the candidate left a mode: in a context, one that covers it; without, any.
    bool left(int device, const QString& mode, const QString& context) const {
        const QSet<QString> contexts = m_left[device].value(mode);
        if (context.isEmpty()) return !contexts.isEmpty();
        return std::any_of(contexts.begin(), contexts.end(), [&](const QString& c) { return covers(c, context); });
    }

private:
    QVector<QHash<QString, QVector<const Ran*>>> m_ranBy;
    QVector<QSet<QString>> m_worked;
    QVector<QHash<QString, QSet<QString>>> m_left;  // mode -> contexts left
};

// The configuration the rows set, read in both networks for their objects alone, each
// device once.
class RowConfig {
public:
    RowConfig(const Examiner& exam, const Network& candidate, int devices, FactReader& facts)
        : m_exam(exam.network), m_cand(candidate), m_facts(facts), m_objects(devices) {
        for (const RowRun& rr : exam.rows)
            if (rr.device >= 0 && rr.device < devices)
                for (const QString& key : rr.keys) m_objects[rr.device].insert(FactReader::objectOf(key));
    }
    // Whether the candidate's network holds every fact the row set.
    bool holds(const RowRun& rr) {
        const Facts& e = of(m_examConfig, m_exam, rr.device);
        const Facts& c = of(m_candConfig, m_cand, rr.device);
        return std::all_of(rr.keys.begin(), rr.keys.end(), [&](const QString& key) {
            const auto members = rr.members.constFind(key);
            if (members == rr.members.cend()) return FactReader::holds(e, c, key);
            return FactReader::holdsMembers(key, members->first, members->second, e.value(key), c.value(key));
        });
    }

private:
    // A reference into the cache is held only until the next insertion.
    const Facts& of(QHash<int, Facts>& cache, const Network& n, int device) {
        auto it = cache.find(device);
        if (it == cache.end()) it = cache.insert(device, m_facts.configured(n, device, &m_objects[device]));
        return *it;
    }
    const Network &m_exam, &m_cand;
    FactReader& m_facts;
    QVector<QSet<QString>> m_objects;
    QHash<int, Facts> m_examConfig, m_candConfig;
};

// How the rows stand among each other: the rows a context row leads into, the rows an
// exit or end leaves, and the commands a row runs with in its context.
class RowBlocks {
public:
    explicit RowBlocks(const QVector<RowRun>& rows) : m_rows(rows) {}

    // The rows after a context row, in the context it enters.
    QVector<qsizetype> enteredBy(qsizetype k) const {
        QVector<qsizetype> out;
        for (qsizetype i = k + 1; i < m_rows.size(); ++i) {
            const RowRun& x = m_rows[i];
            if (x.device != m_rows[k].device) continue;
            if (!sameContext(x.context, m_rows[k].entered)) break;
            if (!leavesMode(x.handler)) out << i;
        }
        return out;
    }
    // The rows before an exit or end, in the context it leaves, back to the row that entered it.
    QVector<qsizetype> leftBy(qsizetype k) const {
        QVector<qsizetype> out;
        for (qsizetype i = k - 1; i >= 0; --i) {
            const RowRun& x = m_rows[i];
            if (x.device != m_rows[k].device) continue;
            if (!x.entered.isEmpty() && sameContext(x.entered, m_rows[k].context)) {
                out << i;
                break;
            }
            if (!sameContext(x.context, m_rows[k].context)) break;
            if (!leavesMode(x.handler)) out << i;
        }
        return out;
    }
    // A row's command with the rows after it in its mode and context: a later row may take
    // back part of it ("no passive-interface X" after "passive-interface default").
    QStringList withFollowers(qsizetype k, const QVector<ExpectedRow>& rows) const {
        const RowRun& rr = m_rows[k];
        QStringList commands{rows[k].command};
        for (qsizetype i = k + 1; i < rows.size(); ++i) {
            const RowRun& x = m_rows[i];
            if (x.device != rr.device) continue;
            if (x.mode != rr.mode || !sameContext(x.context, rr.context) || leavesMode(x.handler)) break;
            commands << rows[i].command;
        }
        return commands;
    }

private:
    const QVector<RowRun>& m_rows;
};

// Whether each row is met. First the rows that stand alone: a look or a save that ran,
// "enable" or "configure" that ran, a setting the candidate's network holds, another
// command that would change nothing there. Then, as they depend on the rows around
// them, the contexts entered (or whose rows were met by other means) and the modes
// left (or whose context was never needed, its rows met by other means).
QVector<bool> rowsMet(const Examiner& exam, const QVector<ExpectedRow>& rows, const Replay& cand, int devices, FactReader& facts) {
    const Work work(cand, devices);
    RowConfig config(exam, cand.network, devices, facts);
    const RowBlocks blocks(exam.rows);
    QVector<bool> met(rows.size(), false);
    auto allMet = [&](const QVector<qsizetype>& ids) {
        return !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](qsizetype i) { return bool(met[i]); });
    };
    QVector<qsizetype> contexts, leaving;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const RowRun& rr = exam.rows[k];
        const int device = rr.device;
        if (!rr.resolved || device < 0 || device >= devices) continue;
        const QString& handler = rr.handler;
        if (isLook(handler))
            met[k] = work.ran(device, handler, [&](const Ran& x) { return sameWords(rr.m.tokens, rr.m.args, x.args); });
        else if (saves(handler))
            met[k] = work.ran(device, QStringLiteral("write")) || work.ran(device, QStringLiteral("copy_run_start"));
        else if (changesMode(handler))
            met[k] = work.ran(device, handler);
        else if (leavesMode(handler))
            leaving << k;
        else if (!rr.keys.isEmpty())
            met[k] = config.holds(rr);
        else if (!rr.entered.isEmpty())
            contexts << k;
        else
            met[k] = changesNothing(cand.network, device, rr, blocks.withFollowers(k, rows), changesMembers(rr) ? &facts : nullptr);
    }
    for (qsizetype k : std::as_const(contexts)) met[k] = work.workedIn(exam.rows[k].device, exam.rows[k].entered) || allMet(blocks.enteredBy(k));
    for (qsizetype k : std::as_const(leaving)) {
        const RowRun& rr = exam.rows[k];
        met[k] = work.left(rr.device, rr.mode, rr.context) ||
                 (!rr.context.isEmpty() && !work.workedIn(rr.device, rr.context) && allMet(blocks.leftBy(k)));
    }
    return met;
}

// Which of the objects the differences name differ between the two networks: by their
// configured facts, and an interface also by its line and its OSPF neighbours. Each
// device is read once in each network, for all the objects named on it, so that marking
// costs what the devices hold, not that times the objects named.
class ObjectStates {
public:
    ObjectStates(const Network& examiner, const Network& candidate, const QVector<Difference>& found, FactReader& facts) {
        const int devices = int(std::min(examiner.devices.size(), candidate.devices.size()));
        QVector<QSet<QString>> named(devices);
        for (const Difference& x : found)
            for (const auto& [device, object] : x.objects)
                if (device >= 0 && device < devices) named[device].insert(FactReader::normalObject(object));
        for (int device = 0; device < devices; ++device) {
            if (named[device].isEmpty()) continue;
            const QHash<QString, Facts> e = facts.configuredPerObject(examiner, device, named[device]);
            const QHash<QString, Facts> c = facts.configuredPerObject(candidate, device, named[device]);
            const InterfaceStates states(examiner, candidate, device);
            for (const QString& object : std::as_const(named[device]))
                if (e.value(object) != c.value(object) || states.differ(object)) m_apart.insert({device, object});
        }
    }
    // Whether an object a difference names is set, or stands, otherwise in the two networks.
    bool differs(int device, const QString& named) const { return m_apart.contains({device, FactReader::normalObject(named)}); }

private:
    // The interfaces of a device as they stand in the two networks: up or not, and their
    // OSPF neighbours.
    class InterfaceStates {
    public:
        InterfaceStates(const Network& examiner, const Network& candidate, int device)
            : m_exam(examiner), m_cand(candidate), m_device(device) {}
        bool differ(const QString& object) const {
            static const QString interface = QStringLiteral("interface ");
            if (!object.startsWith(interface)) return false;
            const QString name = object.mid(interface.size());
            const Device &e = m_exam.devices[m_device], &c = m_cand.devices[m_device];
            const Interface *ei = e.findInterface(name), *ci = c.findInterface(name);
            auto up = [](const Network& n, const Device& d, const Interface* i) { return i && n.lineUp(d, *i); };
            if (up(m_exam, e, ei) != up(m_cand, c, ci)) return true;
            if (!m_neighbours) m_neighbours = {neighboursOf(m_exam, e), neighboursOf(m_cand, c)};
            return m_neighbours->first.value(name) != m_neighbours->second.value(name);
        }

    private:
        using ByInterface = QHash<QString, QStringList>;
        // Each interface's neighbours ("ADDRESS STATE"), sorted.
        static ByInterface neighboursOf(const Network& n, const Device& d) {
            ByInterface out;
            for (const Network::Neighbour& nb : n.ospfNeighbours(d)) out[nb.interfaceName] << nb.address + u' ' + nb.state;
            for (QStringList& l : out) l.sort();
            return out;
        }
        const Network &m_exam, &m_cand;
        int m_device;
        mutable std::optional<QPair<ByInterface, ByInterface>> m_neighbours;  // read on first need
    };

    QSet<QPair<int, QString>> m_apart;
};

// The rows a difference lies on: those that set the objects it names whose settings or
// state differ between the two networks, else those that set any object it names; when
// none does, the rows that set something on its devices, else all that set something.
// None, while some row is not met, for a difference no row owns: it comes of the rows
// not met, whose marks are gone already.
QVector<qsizetype> blamed(const Difference& x, const QVector<RowRun>& rows, const ObjectStates& states, bool unmet) {
    // The objects by device, compared ignoring case: the facts write names in small letters.
    QSet<QPair<int, QString>> named, differing;
    QSet<int> on;
    for (const auto& [device, object] : x.objects) {
        on.insert(device);
        named.insert({device, object.toCaseFolded()});
        if (states.differs(device, object)) differing.insert({device, object.toCaseFolded()});
    }
    if (!differing.isEmpty()) named = differing;
    QVector<qsizetype> owners, onDevices, setting;
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const RowRun& rr = rows[k];
        if (rr.keys.isEmpty()) continue;
        setting << k;
        if (!on.contains(rr.device)) continue;
        onDevices << k;
        if (std::any_of(rr.keys.begin(), rr.keys.end(),
                        [&](const QString& key) { return named.contains({rr.device, FactReader::objectOf(key).toCaseFolded()}); }))
            owners << k;
    }
    if (owners.isEmpty() && unmet) return {};
    return !owners.isEmpty() ? owners : !onDevices.isEmpty() ? onDevices : setting;
}

// Takes each difference's mark from the rows it lies on (see blamed). While some row is
// not met, a difference that typing the rows over the candidate's network takes away
// comes of the rows not met too, and takes no other mark.
void markDifferences(Judgement& j, const Examiner& exam, const QVector<ExpectedRow>& rows, const Network& candidate, FactReader& facts) {
    j.marks = j.met;
    const QVector<Difference> found = differences(exam.network, candidate, facts, &j.fellBack);
    for (const Difference& x : found) j.differences << x.text;
    const bool unmet = std::any_of(j.met.begin(), j.met.end(), [](bool m) { return !m; });
    QSet<QString> persisting;
    if (unmet && !found.isEmpty())
        for (const Difference& x : differences(exam.network, withRows(candidate, rows), facts, nullptr)) persisting.insert(x.text);
    const ObjectStates states(exam.network, candidate, found, facts);
    for (const Difference& x : found) {
        if (unmet && !persisting.contains(x.text)) continue;
        const QVector<qsizetype> on = blamed(x, exam.rows, states, unmet);
        // With every row met, one that no row can take falls on all of them.
        if (on.isEmpty() && !unmet) j.marks.fill(false);
        for (qsizetype k : on) j.marks[k] = false;
    }
}

}  // namespace

QStringList differencesBetween(const Network& examiner, const Network& candidate) {
    FactReader facts;
    QStringList out;
    for (const Difference& x : differences(examiner, candidate, facts, nullptr)) out << x.text;
    return out;
}

// The examiner's rows typed on a fresh console, the candidate's transcript replayed; then
// each row met or not, and each difference between the two networks taking the marks of
// the rows it lies on.
Judgement judge(const QString& startingFile, const QStringList& bareNames, const QVector<ExpectedRow>& rows, const QStringList& transcript) {
    FactReader facts;
    const Examiner exam = examine(startingFile, bareNames, rows, facts);
    const Replay cand = replay(startingFile, bareNames, transcript);
    const int devices = int(std::min(exam.network.devices.size(), cand.network.devices.size()));
    Judgement j;
    j.met = rowsMet(exam, rows, cand, devices, facts);
    markDifferences(j, exam, rows, cand.network, facts);
    return j;
}

}  // namespace SimConsole
