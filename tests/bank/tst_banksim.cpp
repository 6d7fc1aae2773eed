// The shipped router-simulation tasks judged as the program judges them: for each
// task, other correct ways to type it earn full credit and wrong ones do not.

#include "bankrows.h"
#include "simcheck.h"
#include "router/routerconsole.h"
#include "aclprobe.h"
#include "simscript.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

namespace {

const QString kShipped = QStringLiteral("shippedsim");

using namespace SimScript;

// Types a script on a console started as the simulation window starts it for the task.
void play(SimConsole::RouterConsole& c, const SimCheck::Task& task, const QStringList& script) {
    QString error;
    if (task.startingText.isEmpty() || !c.start(task.startingText, &error)) c.startBare(task.devices);
    QVERIFY2(SimScript::play(c, script), qPrintable(script.join(u'\n')));
}

// A change to the network a task's rows make, typed as more lines on its console
// after the rows: whether it alters what the network does is read by the console's
// own means (an interface's state, OSPF neighbours, a trace, the lists' entries
// packet by packet), apart from the check.
struct Change {
    QString what;
    int device = -1;
    QStringList lines;  // from global configuration
    std::function<bool(const SimConsole::Network& before, const SimConsole::Network& after)> alters;
};

bool always(const SimConsole::Network&, const SimConsole::Network&) { return true; }
bool never(const SimConsole::Network&, const SimConsole::Network&) { return false; }

QStringList neighbours(const SimConsole::Network& n) {
    QStringList out;
    for (const SimConsole::Device& d : n.devices)
        for (const SimConsole::Network::Neighbour& x : n.ospfNeighbours(d)) out << d.name + u'>' + n.devices[x.device].name + u'@' + x.interfaceName;
    out.sort();
    return out;
}

const SimConsole::Acl* listOf(const SimConsole::Device& d, const QString& name) {
    for (const SimConsole::Acl& a : d.acls)
        if (a.name == name) return &a;
    return nullptr;
}

// The lines that make a list anew with these entries ("ACTION REST" each).
QStringList listLines(const SimConsole::Acl& a, const QStringList& entries) {
    const QString kind = a.extended ? QStringLiteral("extended") : QStringLiteral("standard");
    if (!a.named) {
        QStringList out{QStringLiteral("no access-list ") + a.name};
        for (const QString& e : entries) out << QStringLiteral("access-list %1 %2").arg(a.name, e);
        return out;
    }
    QStringList out{QStringLiteral("no ip access-list %1 %2").arg(kind, a.name), QStringLiteral("ip access-list %1 %2").arg(kind, a.name)};
    out << entries << QStringLiteral("exit");
    return out;
}

QVector<Change> changesOf(const SimConsole::Network& n, const SimConsole::Network& start) {
    using namespace SimConsole;
    QVector<Change> out;
    const QString other = QStringLiteral("Changed9x");
    for (int dv = 0; dv < n.devices.size(); ++dv) {
        const Device& d = n.devices[dv];
        const Device* started = start.find(d.name);
        auto add = [&](const QString& what, const QStringList& lines, auto alters) { out.push_back({d.name + u' ' + what, dv, lines, alters}); };
        for (const Interface& i : d.interfaces) {
            const QString in = QStringLiteral("interface ") + i.name;
            const bool used = i.hasAddress || n.peer(d.name, i.name) || i.dot1q || i.modeSet;
            if (used && !i.shutdown) add(i.name + QStringLiteral(" shut"), {in, QStringLiteral("shutdown")}, always);
            if (i.hasAddress) {
                const int length = maskLength(i.mask.value);
                const int changed = length < 30 ? length + 1 : length - 1;
                add(i.name + QStringLiteral(" mask /%1").arg(changed), {in, QStringLiteral("ip address %1 %2").arg(i.address.text(), Ipv4{maskOf(changed)}.text())},
                    always);
            }
            if (used) add(i.name + QStringLiteral(" described"), {in, QStringLiteral("description changed by hand")}, never);
            for (const auto& [have, want] : {std::pair{i.aclOut, QStringLiteral("in")}, std::pair{i.aclIn, QStringLiteral("out")}}) {
                if (have.isEmpty() || !(want == QLatin1String("in") ? i.aclIn : i.aclOut).isEmpty()) continue;
                const QString list = have;
                add(i.name + QStringLiteral(" list ") + list + QStringLiteral(" applied ") + want, {in, QStringLiteral("ip access-group %1 %2").arg(list, want)},
                    [dv, list](const Network&, const Network& after) { return !AclProbe::permitsAll(listOf(after.devices[dv], list)); });
            }
            if (i.switchport && i.modeSet && !i.trunk && i.accessVlan != 1)
                add(i.name + QStringLiteral(" back in VLAN 1"), {in, QStringLiteral("switchport access vlan 1")}, always);
            if (i.switchport && i.modeSet && i.trunk) {
                const auto allowed = parseVlanList(i.allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i.allowedVlans);
                if (allowed && allowed->size() > 1)
                    add(i.name + QStringLiteral(" trunk narrowed"), {in, QStringLiteral("switchport trunk allowed vlan %1").arg(allowed->first())}, always);
                add(i.name + QStringLiteral(" native VLAN 99"), {in, QStringLiteral("switchport trunk native vlan 99")}, always);
            }
        }
        // Access lists: an entry dropped, one added before or after, two neighbours swapped.
        for (const Acl& a : d.acls) {
            QStringList entries;
            for (const AclEntry& e : a.entries) entries << e.action + u' ' + e.config;
            if (entries.isEmpty()) continue;
            const QString host = AclProbe::entryOf(a.extended, a.entries[0]).source.wildcard == 0xffffffffu
                                     ? QStringLiteral("10.0.0.1")
                                     : Ipv4{AclProbe::entryOf(a.extended, a.entries[0]).source.base}.text();
            const QStringList extra = a.extended ? QStringList{"permit ip any any", "deny ip any any", "permit tcp any any eq 80", "deny ip host " + host + " any",
                                                               "deny udp 172.31.0.0 0.0.255.255 any"}
                                                 : QStringList{"permit any", "deny any", "permit 172.31.0.0 0.0.255.255", "deny host " + host,
                                                               "deny 172.31.0.0 0.0.255.255"};
            const QString list = a.name;
            const Acl original = a;
            auto changed = [dv, list, original](const Network&, const Network& after) {
                return !AclProbe::sameDecisions(&original, listOf(after.devices[dv], list));
            };
            auto rewrite = [&](const QString& what, const QStringList& to) { add(QStringLiteral("list ") + list + u' ' + what, listLines(a, to), changed); };
            for (qsizetype k = 0; k < entries.size(); ++k) {
                QStringList to = entries;
                to.removeAt(k);
                rewrite(QStringLiteral("without '%1'").arg(entries[k]), to);
            }
            for (const QString& e : extra) {
                rewrite(QStringLiteral("with '%1' before").arg(e), QStringList{e} + entries);
                rewrite(QStringLiteral("with '%1' after").arg(e), entries + QStringList{e});
                QStringList swapped = entries + QStringList{e};
                swapped.swapItemsAt(swapped.size() - 2, swapped.size() - 1);
                rewrite(QStringLiteral("with '%1' swapped with the entry before").arg(e), swapped);
            }
            for (qsizetype k = 0; k + 1 < entries.size(); ++k) {
                QStringList to = entries;
                to.swapItemsAt(k, k + 1);
                rewrite(QStringLiteral("with entries %1 and %2 swapped").arg(k + 1).arg(k + 2), to);
            }
            add(QStringLiteral("list ") + list + QStringLiteral(" remark"),
                a.named ? QStringList{QStringLiteral("ip access-list %1 %2").arg(a.extended ? "extended" : "standard", a.name), "remark checked by hand", "exit"}
                        : QStringList{QStringLiteral("access-list %1 remark checked by hand").arg(a.name)},
                never);
        }
        // OSPF: an interface made passive, or all by default.
        for (const OspfProcess& p : d.ospf) {
            const QString process = QStringLiteral("router ospf %1").arg(p.id);
            for (const Interface& i : d.interfaces) {
                const OspfProcess* in = nullptr;
                if (n.ospfEnabled(d, i, nullptr, &in) && in->id == p.id && !p.isPassive(i.name))
                    add(QStringLiteral("passive ") + i.name, {process, QStringLiteral("passive-interface ") + i.name},
                        [](const Network& before, const Network& after) { return neighbours(before) != neighbours(after); });
            }
            if (!p.passiveDefault)
                add(QStringLiteral("passive by default"), {process, QStringLiteral("passive-interface default")},
                    [](const Network& before, const Network& after) { return neighbours(before) != neighbours(after); });
        }
        // Static routes the rows made: another hop, another distance.
        for (const StaticRoute& r : d.routes) {
            if (started && started->routes.contains(r)) continue;
            const QString prefix = r.network.text() + u' ' + r.mask.text();
            if (const auto hop = Ipv4::parse(r.nextHop)) {
                add(QStringLiteral("route %1 via another hop").arg(prefix),
                    {QStringLiteral("no ip route %1 %2").arg(prefix, r.nextHop), QStringLiteral("ip route %1 %2").arg(prefix, Ipv4{hop->value ^ 0x100u}.text())},
                    always);
            }
            add(QStringLiteral("route %1 at distance 7").arg(prefix), {QStringLiteral("ip route %1 %2 7").arg(prefix, r.nextHop)}, always);
        }
        // An extra route towards a neighbour.
        if (d.ipRouting)
            for (const Interface& i : d.interfaces) {
                if (!i.hasAddress || !n.lineUp(d, i)) continue;
                for (const Network::Endpoint& e : n.segment(dv, i.name)) {
                    const Interface* o = n.devices[e.device].findInterface(e.interfaceName);
                    if (!o || !o->hasAddress) continue;
                    const Ipv4 probe = *Ipv4::parse(QStringLiteral("10.99.0.1"));
                    add(QStringLiteral("extra route via ") + o->address.text(), {QStringLiteral("ip route 10.99.0.0 255.255.0.0 ") + o->address.text()},
                        [dv, probe](const Network& before, const Network& after) {
                            const auto a = before.trace(before.devices[dv], probe), b = after.trace(after.devices[dv], probe);
                            return a.outcome != b.outcome || a.hops != b.hops;
                        });
                    break;
                }
            }
        // DHCP exclusions: one address more, or the asked range again in two halves.
        for (const auto& [first, last] : d.dhcpExcluded) {
            const QString range = first.text() + u' ' + last.text();
            add(QStringLiteral("exclusion %1 widened").arg(range),
                {QStringLiteral("ip dhcp excluded-address %1 %2").arg(first.text(), Ipv4{last.value + 1}.text())}, always);
            if (last.value > first.value) {
                const quint32 middle = first.value + (last.value - first.value) / 2;
                add(QStringLiteral("exclusion %1 again in two halves").arg(range),
                    {QStringLiteral("ip dhcp excluded-address %1 %2").arg(first.text(), Ipv4{middle}.text()),
                     QStringLiteral("ip dhcp excluded-address %1 %2").arg(Ipv4{middle + 1}.text(), last.text())},
                    never);
            }
        }
        // A static translation to another global address.
        for (const NatRule& r : d.nat)
            if (r.isStatic)
                add(QStringLiteral("static NAT of %1 to another address").arg(r.local.text()),
                    {QStringLiteral("no ip nat inside source static %1 %2").arg(r.local.text(), r.global.text()),
                     QStringLiteral("ip nat inside source static %1 %2").arg(r.local.text(), Ipv4{r.global.value + 1}.text())},
                    always);
        if (d.sshVersion == 2) add(QStringLiteral("SSH version 1"), {QStringLiteral("ip ssh version 1")}, always);
        for (const LineConfig& l : d.lines)
            if (l.kind == QLatin1String("vty") && l.number == 0 && l.transport == QSet<QString>{QStringLiteral("ssh")})
                add(QStringLiteral("telnet on the first lines"), {QStringLiteral("line vty 0 4"), QStringLiteral("transport input telnet")}, always);
        // Secrets and passwords; a privilege level and the looks of the lines.
        for (auto u = d.users.cbegin(); u != d.users.cend(); ++u) {
            add(QStringLiteral("user %1 another secret").arg(u.key()), {QStringLiteral("username %1 secret %2").arg(u.key(), other)}, always);
            add(QStringLiteral("user %1 privilege 15").arg(u.key()),
                {QStringLiteral("username %1 privilege 15 %2 %3").arg(u.key(), u->isPassword ? "password" : "secret", u->secret)}, never);
        }
        if (!d.enableSecret.isEmpty()) add(QStringLiteral("another enable secret"), {QStringLiteral("enable secret ") + other}, always);
        for (const LineConfig& l : d.lines)
            if (!l.password.isEmpty())
                add(QStringLiteral("line %1 %2 another password").arg(l.kind).arg(l.number),
                    {l.kind == QLatin1String("con") ? QStringLiteral("line con 0") : QStringLiteral("line vty %1 %1").arg(l.number), QStringLiteral("password ") + other},
                    always);
        add(QStringLiteral("logging synchronous"), {QStringLiteral("line con 0"), QStringLiteral("logging synchronous"), QStringLiteral("line vty 0 4"),
                                                    QStringLiteral("logging synchronous")},
            never);
        add(QStringLiteral("exec-timeout"), {QStringLiteral("line vty 0 4"), QStringLiteral("exec-timeout 5 0")}, never);
    }
    return out;
}

// Brings a session to global configuration, as a candidate would.
bool toConfig(SimConsole::RouterConsole& c, int s) {
    if (!c.session(s).started || c.session(s).awaitingReturn) c.enter(s);
    for (int steps = 0; steps < 4 && c.session(s).mode != QLatin1String("config"); ++steps) {
        const QString mode = c.session(s).mode;
        if (mode == QLatin1String("user")) {
            c.run(s, QStringLiteral("enable"));
            if (c.session(s).pending == SimConsole::Session::Pending::Secret) c.run(s, c.network().devices[c.session(s).device].enableWord());
        } else if (mode == QLatin1String("priv")) {
            c.run(s, QStringLiteral("configure terminal"));
        } else {
            c.run(s, QStringLiteral("end"));
        }
    }
    return c.session(s).mode == QLatin1String("config");
}

}  // namespace

class TestBankSim : public QObject {
    Q_OBJECT
    QString programDir;
    QSqlDatabase shipped() const { return QSqlDatabase::database(kShipped); }

private slots:
    void initTestCase() {
        programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR");
        const QString error = BankCheck::openShipped(kShipped);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { BankCheck::closeShipped(kShipped); }

    // Per task, transcripts typed another correct way (full credit) and wrong ways (not).
    void tasks_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("right");
        const QStringList r1 = on("R1", {"en", "conf t"});
        const QStringList r2 = on("R2", {"en", "conf t"});
        const QStringList r3 = on("R3", {"en", "conf t"});
        const QStringList s1 = on("S1", {"en", "conf t"});

        QTest::newRow("1018 abbreviated, Ctrl+Z") << int(kInterfaceUp)
            << r1 + on("R1", {"int gi 0/0", "ip add 192.168.50.1 255.255.255.0", "no shut", "^Z"}) << true;
        QTest::newRow("1018 up first, exit") << int(kInterfaceUp)
            << r1 + on("R1", {"interface GigabitEthernet0/0", "no shutdown", "ip address 192.168.50.1 255.255.255.0", "exit", "exit"}) << true;
        QTest::newRow("1018 a leading zero, no shut with Ctrl+Z") << int(kInterfaceUp)
            << r1 + on("R1", {"int g0/0", "ip add 192.168.050.1 255.255.255.0", "no shut^Z"}) << true;
        // A range brings up its other ports too: the network does more than asked.
        QTest::newRow("1018 through an interface range") << int(kInterfaceUp)
            << r1 + on("R1", {"interface range g0/0 - 1", "no shutdown", "int g0/0", "ip address 192.168.50.1 255.255.255.0"}) << false;
        QTest::newRow("1018 through an interface range, the other port shut again") << int(kInterfaceUp)
            << r1 + on("R1", {"interface range g0/0 - 1", "no shutdown", "int g0/1", "shutdown", "int g0/0", "ip address 192.168.50.1 255.255.255.0"})
            << true;
        QTest::newRow("1018 wrong interface") << int(kInterfaceUp)
            << r1 + on("R1", {"int g0/1", "ip add 192.168.50.1 255.255.255.0", "no shut"}) << false;
        QTest::newRow("1018 shut again") << int(kInterfaceUp)
            << r1 + on("R1", {"int g0/0", "ip add 192.168.50.1 255.255.255.0", "no shut", "shut"}) << false;

        QTest::newRow("1199 R2 first") << int(kStaticRoutes)
            << r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"}) + r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2"})
            << true;
        QTest::newRow("1199 from an interface") << int(kStaticRoutes)
            << r1 + on("R1", {"int g0/1", "ip route 192.168.2.0 255.255.255.0 10.0.12.2", "end"}) + r2
                   + on("R2", {"int g0/0", "ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << true;
        QTest::newRow("1199 wrong next hop") << int(kStaticRoutes)
            << r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.1"}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << false;
        QTest::newRow("1199 route removed") << int(kStaticRoutes)
            << r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2"}) + r2
                   + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1", "no ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << false;

        const QStringList ospf2 = r2 + on("R2", {"router ospf 1", "network 172.16.2.0 0.0.0.255 area 0", "network 10.0.12.0 0.0.0.3 area 0"});
        QTest::newRow("1251 R2 first, other order") << int(kOspfLoopbacks)
            << ospf2 + r1 + on("R1", {"router os 1", "net 172.16.1.0 0.0.0.255 a 0", "net 10.0.12.0 0.0.0.3 a 0", "^Z"}) << true;
        QTest::newRow("1251 exit between") << int(kOspfLoopbacks)
            << r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "exit", "router ospf 1",
                              "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2
            << true;
        QTest::newRow("1251 another process") << int(kOspfLoopbacks)
            << r1 + on("R1", {"router ospf 1", "exit", "router ospf 2", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"})
                   + ospf2
            << false;
        QTest::newRow("1251 wider wildcards over the same interfaces") << int(kOspfLoopbacks)
            << r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.255 area 0", "network 172.16.1.1 0.0.0.0 area 0"}) + ospf2 << true;
        QTest::newRow("1251 OSPF set on the interfaces") << int(kOspfLoopbacks)
            << r1 + on("R1", {"int g0/1", "ip ospf 1 area 0", "int lo1", "ip ospf 1 area 0"}) + r2
                   + on("R2", {"interface GigabitEthernet0/1", "ip ospf 1 area 0.0.0.0", "interface Loopback2", "ip ospf 1 area 0"})
            << true;
        QTest::newRow("1251 on the interfaces, a loopback in another area") << int(kOspfLoopbacks)
            << r1 + on("R1", {"int g0/1", "ip ospf 1 area 0", "int lo1", "ip ospf 1 area 1"}) + ospf2 << false;
        QTest::newRow("1251 loopback in another area") << int(kOspfLoopbacks)
            << r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 1"}) + ospf2 << false;

        QTest::newRow("1079 ports before the VLAN") << int(kVlanAndTrunk)
            << s1 + on("S1", {"int fa0/5", "sw mo acc", "sw acc vlan 30", "int g0/1", "sw mo tr", "vlan 30", "name SALES", "end"}) << true;
        QTest::newRow("1079 interface in words") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "exit", "interface FastEthernet 0/5", "switchport mode access",
                              "switchport access vlan 30", "exit", "int gi 0/1", "switchport mode trunk"})
            << true;
        QTest::newRow("1079 the port in a range") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "interface range fa0/5", "switchport mode access", "switchport access vlan 30",
                              "int g0/1", "switchport trunk encapsulation dot1q", "switchport mode trunk"})
            << true;
        QTest::newRow("1079 a neighbouring port in the range too") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "interface range fa0/5 - 6", "switchport mode access", "switchport access vlan 30",
                              "int g0/1", "switchport trunk encapsulation dot1q", "switchport mode trunk"})
            << false;
        QTest::newRow("1079 trunk and access swapped") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "int g0/1", "sw mo acc", "sw acc vlan 30", "int fa0/5", "sw mo tr"}) << false;
        QTest::newRow("1079 name refused outside the VLAN") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "exit", "name SALES", "int fa0/5", "sw mo acc", "sw acc vlan 30", "int g0/1", "sw mo tr"}) << false;

        QTest::newRow("1229 list from the interface") << int(kStandardAcl)
            << r1 + on("R1", {"int g0/1", "access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-g 10 out"}) << true;
        QTest::newRow("1229 abbreviated") << int(kStandardAcl)
            << r1 + on("R1", {"access-l 10 per 192.168.10.0 0.0.0.255", "in g0/1", "ip acc 10 out", "^Z"}) << true;
        QTest::newRow("1229 host bits under the wildcard") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 permit 192.168.10.7 0.0.0.255", "int g0/1", "ip access-group 10 out"}) << true;
        QTest::newRow("1229 another host denied first") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 deny host 192.168.20.7", "access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/1",
                              "ip access-group 10 out"})
            << true;
        QTest::newRow("1229 everything denied first") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 deny any", "access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-group 10 out"})
            << false;
        QTest::newRow("1229 the list's number with a leading zero") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 010 permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-group 010 out"}) << true;
        QTest::newRow("1229 the list deleted by its entry's words") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "no access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/1",
                              "ip access-group 10 out"})
            << false;
        QTest::newRow("1229 wrong interface") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/0", "ip access-group 10 out"}) << false;
        QTest::newRow("1229 inbound") << int(kStandardAcl)
            << r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-group 10 in"}) << false;

        QTest::newRow("1169 interfaces first") << int(kStaticNat)
            << r1 + on("R1", {"int g0/1", "ip nat outside", "int g0/0", "ip nat inside", "ip nat inside source static 192.168.10.20 203.0.113.5", "^Z"})
            << true;
        QTest::newRow("1169 abbreviated") << int(kStaticNat)
            << r1 + on("R1", {"ip nat ins so stat 192.168.10.20 203.0.113.5", "int gi 0/0", "ip nat ins", "exit", "int gi 0/1", "ip nat out"})
            << true;
        QTest::newRow("1169 sides swapped") << int(kStaticNat)
            << r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "int g0/0", "ip nat outside", "int g0/1", "ip nat inside"})
            << false;
        QTest::newRow("1169 inside removed") << int(kStaticNat)
            << r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "int g0/0", "ip nat inside", "int g0/1", "ip nat outside",
                              "int g0/0", "no ip nat inside"})
            << false;

        QTest::newRow("1109 exclusion from the pool") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "ip dhcp excluded-address 192.168.20.1 192.168.20.10",
                              "ip dhcp pool OFFICE", "dns-server 192.168.20.5", "default-router 192.168.20.1"})
            << true;
        QTest::newRow("1109 abbreviated") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po OFFICE", "netw 192.168.20.0 255.255.255.0", "def 192.168.20.1",
                              "dns 192.168.20.5", "exit"})
            << true;
        QTest::newRow("1109 abbreviated, the pool's name in another case") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po office", "netw 192.168.20.0 255.255.255.0", "def 192.168.20.1",
                              "dns 192.168.20.5", "exit"})
            << false;
        QTest::newRow("1109 router in another pool") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.10", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                              "dns-server 192.168.20.5", "ip dhcp pool GUEST", "default-router 192.168.20.1"})
            << false;
        QTest::newRow("1109 wrong mask") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.10", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.0.0",
                              "dns-server 192.168.20.5", "default-router 192.168.20.1"})
            << false;

        const QStringList lines = on("R1", {"line vty 0 4", "login local", "transport input ssh"});
        QTest::newRow("1270 modulus at the question") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa", "1024", "username admin secret Tr41ner", "ip ssh version 2"})
                   + lines
            << true;
        QTest::newRow("1270 lines first") << int(kSshOnly)
            << r1 + on("R1", {"line vty 0 4", "transport input ssh", "login local", "username admin secret Tr41ner", "ip domain-name lab.example",
                              "crypto key gen rsa mod 1024", "ip ssh ver 2"})
            << true;
        QTest::newRow("1270 ip domain name, secret given in clear") << int(kSshOnly)
            << r1 + on("R1", {"ip domain name lab.example", "crypto key generate rsa modulus 1024", "username admin secret 0 Tr41ner",
                              "ip ssh version 2"}) + lines
            << true;
        QTest::newRow("1270 key before the domain") << int(kSshOnly)
            << r1 + on("R1", {"crypto key generate rsa modulus 1024", "ip domain-name lab.example", "username admin secret Tr41ner",
                              "ip ssh version 2"}) + lines
            << false;
        QTest::newRow("1270 general-keys, a privilege level") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa general-keys modulus 1024",
                              "username admin privilege 15 secret Tr41ner", "username admin secret Tr41ner", "ip ssh version 2"}) + lines
            << true;
        // Lines 5 to 15 opened to the user as well: who can reach them changes.
        QTest::newRow("1270 all sixteen lines") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa general-keys modulus 1024",
                              "username admin privilege 15 secret Tr41ner", "username admin secret Tr41ner", "ip ssh version 2",
                              "line vty 0 15", "login local", "transport input ssh"})
            << false;
        // A user is kept by case: ADMIN is one more user who can log in.
        QTest::newRow("1270 another user whose name differs in case") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner",
                              "username ADMIN secret Other1", "ip ssh version 2"}) + lines
            << false;
        QTest::newRow("1270 lines 0 to 2 only") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner",
                              "ip ssh version 2", "line vty 0 2", "login local", "transport input ssh"})
            << false;
        QTest::newRow("1270 secret in another case") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret tr41ner",
                              "ip ssh version 2"}) + lines
            << false;
        QTest::newRow("1270 key made again smaller") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner",
                              "ip ssh version 2", "crypto key generate rsa modulus 512"}) + lines
            << false;

        const QStringList trunk = s1 + on("S1", {"int g0/1", "sw mo tr"});
        QTest::newRow("1138 dot for dot1q, router first") << int(kRouterOnAStick)
            << r1 + on("R1", {"int g0/0", "no shut", "int g0/0.10", "encap dot 10", "ip add 192.168.10.1 255.255.255.0", "int g0/0.20",
                              "encap dot 20", "ip add 192.168.20.1 255.255.255.0"}) + trunk
            << true;
        QTest::newRow("1138 subinterfaces first") << int(kRouterOnAStick)
            << trunk + r1 + on("R1", {"interface GigabitEthernet0/0.20", "encapsulation dot1Q 20", "ip address 192.168.20.1 255.255.255.0", "exit",
                                      "interface GigabitEthernet0/0.10", "encapsulation dot1Q 10", "ip address 192.168.10.1 255.255.255.0",
                                      "exit", "interface GigabitEthernet 0/0", "no shutdown"})
            << true;
        QTest::newRow("1138 tags swapped") << int(kRouterOnAStick)
            << trunk + r1 + on("R1", {"int g0/0", "no shut", "int g0/0.10", "encap dot 20", "ip add 192.168.10.1 255.255.255.0", "int g0/0.20",
                                      "encap dot 10", "ip add 192.168.20.1 255.255.255.0"})
            << false;
        QTest::newRow("1138 shut again") << int(kRouterOnAStick)
            << trunk + r1 + on("R1", {"int g0/0", "no shut", "int g0/0.10", "encap dot 10", "ip add 192.168.10.1 255.255.255.0", "int g0/0.20",
                                      "encap dot 20", "ip add 192.168.20.1 255.255.255.0", "int g0/0", "shut"})
            << false;

        QTest::newRow("1049 route from the process") << int(kDefaultIntoOspf)
            << r3 + on("R3", {"router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate",
                              "ip route 0.0.0.0 0.0.0.0 198.51.100.1", "end"})
            << true;
        QTest::newRow("1049 abbreviated") << int(kDefaultIntoOspf)
            << r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router o 1", "net 10.1.23.0 0.0.0.3 ar 0", "default-information orig"}) << true;
        QTest::newRow("1049 network as the interface address") << int(kDefaultIntoOspf)
            << r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router ospf 1", "network 10.1.23.2 0.0.0.0 area 0",
                              "default-information originate"})
            << true;
        QTest::newRow("1049 another process") << int(kDefaultIntoOspf)
            << r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "router ospf 2",
                              "default-information originate"})
            << false;
        QTest::newRow("1049 wrong next hop") << int(kDefaultIntoOspf)
            << r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 10.1.23.1", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0",
                              "default-information originate"})
            << false;
    }
    void tasks() {
        QFETCH(int, qid);
        QFETCH(QStringList, script);
        QFETCH(bool, right);
        SimCheck::Task task;
        QString error;
        QVERIFY2(SimCheck::loadTask(shipped(), programDir, qid, &task, &error), qPrintable(error));
        QVERIFY(!task.rows.isEmpty());
        SimConsole::RouterConsole console;
        play(console, task, script);
        const QString transcript = console.transcript();
        const QVector<bool> flags = SimCheck::credited(task, transcript);
        const bool all = std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
        QStringList missed;
        for (qsizetype i = 0; i < flags.size(); ++i)
            if (!flags[i]) missed << task.rows[i].device + task.rows[i].prompt + task.rows[i].command;
        QVERIFY2(all == right, qPrintable(QStringLiteral("not credited: %1\n%2").arg(missed.join(QStringLiteral("; ")), transcript)));
    }

    // Over every task of the bank: its rows typed as written are right; each change
    // generated from its rows and starting file that alters what the network does is
    // wrong, and each that alters nothing is right.
    void generatedChanges() {
        QSqlQuery q(shipped());
        QVERIFY(q.exec(QStringLiteral("SELECT QId FROM Questions WHERE QType = 'SIM' ORDER BY QId")));
        int tasks = 0, tried = 0, altering = 0, refused = 0;
        QStringList wrong;
        while (q.next()) {
            SimCheck::Task task;
            QString error;
            QVERIFY2(SimCheck::loadTask(shipped(), programDir, q.value(0).toInt(), &task, &error), qPrintable(error));
            ++tasks;
            // The rows as written, then the changes one at a time.
            QStringList rows;
            for (const SimCheck::Task::Row& r : std::as_const(task.rows)) rows << r.device + u':' + r.command;
            SimConsole::RouterConsole base;
            play(base, task, rows);
            QVERIFY2(SimCheck::judged(task, base.transcript()).right(), qPrintable(QStringLiteral("question %1 as written").arg(task.qid)));
            SimConsole::RouterConsole started;
            play(started, task, {});
            for (const Change& change : changesOf(base.network(), started.network())) {
                SimConsole::RouterConsole c;
                play(c, task, rows);
                bool accepted = toConfig(c, change.device);
                for (const QString& line : change.lines) accepted = c.run(change.device, line) && accepted;
                if (!accepted) {
                    ++refused;  // not a change this console makes: nothing to judge
                    continue;
                }
                const bool alters = change.alters(base.network(), c.network());
                ++tried;
                altering += alters ? 1 : 0;
                const SimConsole::Judgement j = SimCheck::judged(task, c.transcript());
                if (j.right() == alters)
                    wrong << QStringLiteral("question %1, %2: judged %3 (%4)")
                                 .arg(task.qid)
                                 .arg(change.what, j.right() ? QStringLiteral("right") : QStringLiteral("wrong"), j.differences.join(QStringLiteral("; ")));
            }
        }
        qInfo("%d generated changes tried over %d tasks: %d alter what the network does, %d alter nothing; %d refused by the console",
              tried, tasks, altering, tried - altering, refused);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        QVERIFY(tasks == 10 && altering > 0 && tried > altering);
    }

    // Over every task of the bank, each row that sets something where the rows leave it
    // (not a mode or a context the rows after it need) left out of the rows as written,
    // alone and with something no row sets added on one of the devices (a user, a VLAN,
    // a DHCP pool, a loopback with an address): the task is wrong, and every row met
    // keeps its mark, whatever the missing row leaves different elsewhere in the
    // network (a neighbour not formed, a route not learnt, a link down), since those
    // differences go once the rows are all typed, and whatever was added, since no row
    // owns it. Added to the rows as written, the same is wrong.
    void rowLeftOut() {
        QSqlQuery q(shipped());
        QVERIFY(q.exec(QStringLiteral("SELECT QId FROM Questions WHERE QType = 'SIM' ORDER BY QId")));
        int tried = 0, spread = 0, added = 0;
        QStringList wrong;
        // What is added, by turns over the devices and the kinds a device takes.
        auto additions = [](const SimConsole::Device& d) {
            QVector<QStringList> out{{QStringLiteral("username added9 secret Other9")}};
            if (d.isSwitch) {
                out << QStringList{QStringLiteral("vlan 999"), QStringLiteral("exit")};
            } else {
                out << QStringList{QStringLiteral("ip dhcp pool ADDED9"), QStringLiteral("network 10.99.0.0 255.255.0.0"), QStringLiteral("exit")};
                out << QStringList{QStringLiteral("interface loopback99"), QStringLiteral("ip address 10.99.99.1 255.255.255.255"), QStringLiteral("exit")};
            }
            return out;
        };
        int turn = 0;
        while (q.next()) {
            SimCheck::Task task;
            QString error;
            QVERIFY2(SimCheck::loadTask(shipped(), programDir, q.value(0).toInt(), &task, &error), qPrintable(error));
            for (qsizetype k = 0; k < task.rows.size(); ++k) {
                QString mode;
                const SimConsole::Match m = SimConsole::RouterConsole::resolve(SimConsole::RouterConsole::modeOfSuffix(task.rows[k].prompt), task.rows[k].command, &mode);
                QVERIFY(m.status == SimConsole::Match::Ok);
                const QString handler = m.command->handler;
                if (handler == QLatin1String("enable") || handler == QLatin1String("configure") ||
                    !SimConsole::RouterConsole::contextEntered(handler, m.args).isEmpty())
                    continue;
                QStringList rows, all;
                for (qsizetype i = 0; i < task.rows.size(); ++i) {
                    all << task.rows[i].device + u':' + task.rows[i].command;
                    if (i != k) rows << all.last();
                }
                // The addition of this turn.
                SimConsole::RouterConsole started;
                play(started, task, {});
                const int device = turn % started.count();
                const QVector<QStringList> kinds = additions(started.network().devices[started.session(device).device]);
                const QStringList addition = kinds[(turn / started.count()) % kinds.size()];
                ++turn;
                for (const bool adding : {false, true}) {
                    SimConsole::RouterConsole c;
                    play(c, task, rows);
                    if (adding) {
                        QVERIFY(toConfig(c, device));
                        for (const QString& line : addition) QVERIFY2(c.run(device, line), qPrintable(line));
                    }
                    const SimConsole::Judgement j = SimCheck::judged(task, c.transcript());
                    ++tried;
                    spread += j.differences.isEmpty() ? 0 : 1;
                    QString met, marks;
                    for (qsizetype i = 0; i < j.met.size(); ++i) {
                        met += j.met[i] ? u'1' : u'0';
                        marks += j.marks[i] ? u'1' : u'0';
                    }
                    if (j.right() || marks != met)
                        wrong << QStringLiteral("question %1 without '%2'%3: met %4, marks %5 (%6)")
                                     .arg(task.qid)
                                     .arg(task.rows[k].command, adding ? QStringLiteral(", with '") + addition.join(QStringLiteral("; ")) + u'\'' : QString(),
                                          met, marks, j.differences.join(QStringLiteral("; ")));
                }
                SimConsole::RouterConsole c;
                play(c, task, all);
                QVERIFY(toConfig(c, device));
                for (const QString& line : addition) QVERIFY2(c.run(device, line), qPrintable(line));
                ++added;
                if (SimCheck::judged(task, c.transcript()).right())
                    wrong << QStringLiteral("question %1 with '%2' added is right").arg(task.qid).arg(addition.join(QStringLiteral("; ")));
            }
        }
        qInfo("%d transcripts with a row left out, %d of them with something added; %d rows as written with it added", tried, tried / 2, added);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        // Most rows left out change what the network does beyond their own setting.
        QVERIFY2(tried > 50 && added > 25 && spread * 2 > tried, qPrintable(QStringLiteral("%1 of %2").arg(spread).arg(tried)));
    }

    // The default-route task works on the console: R1 learns R3's default only once
    // R3 has one in its own table.
    void defaultRouteReachesR1() {
        SimCheck::Task task;
        QString error;
        QVERIFY2(SimCheck::loadTask(shipped(), programDir, kDefaultIntoOspf, &task, &error), qPrintable(error));
        SimConsole::RouterConsole console;
        const QStringList ospf = on("R3", {"en", "conf t", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"});
        play(console, task, ospf + on("R1", {"en", "show ip route"}));
        QVERIFY2(!console.screenText(0).contains(QStringLiteral("0.0.0.0/0")), qPrintable(console.screenText(0)));
        SimConsole::RouterConsole full;
        play(full, task, ospf + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1"}) + on("R1", {"en", "show ip route"}));
        QVERIFY2(full.screenText(0).contains(QStringLiteral("O*E2  0.0.0.0/0 [110/1] via 10.1.12.2")), qPrintable(full.screenText(0)));
    }
};

QTEST_GUILESS_MAIN(TestBankSim)
#include "tst_banksim.moc"
