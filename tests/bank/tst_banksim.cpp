// The shipped router-simulation tasks judged as the program judges them: for each
// task, other correct ways to type it earn full credit and wrong ones do not.

#include "bankrows.h"
#include "simcheck.h"
#include "router/routerconsole.h"

#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

namespace {

const QString kShipped = QStringLiteral("shippedsim");

// The shipped tasks by what they ask; their question ids stand only here.
enum TaskId {
    kInterfaceUp = 1018,
    kStaticRoutes = 1199,
    kOspfLoopbacks = 1251,
    kVlanAndTrunk = 1079,
    kStandardAcl = 1229,
    kStaticNat = 1169,
    kDhcpPool = 1109,
    kSshOnly = 1270,
    kRouterOnAStick = 1138,
    kDefaultIntoOspf = 1049,
};

// Types a script on a console started as the simulation window starts it for the
// task: "DEVICE:line" types and enters a line; a line ending in "^Z" is typed, then
// Ctrl+Z pressed.
void play(SimConsole::RouterConsole& c, const SimCheck::Task& task, const QStringList& script) {
    QString error;
    if (task.startingText.isEmpty() || !c.start(task.startingText, &error)) c.startBare(task.devices);
    for (const QString& step : script) {
        const qsizetype colon = step.indexOf(u':');
        int s = 0;
        while (s < c.count() && c.deviceName(s) != step.left(colon)) ++s;
        QVERIFY2(s < c.count(), qPrintable(step));
        if (!c.session(s).started) c.enter(s);
        const QString line = step.mid(colon + 1);
        if (line.endsWith(u"^Z")) {
            c.typeText(s, line.chopped(2));
            c.ctrlZ(s);
        } else {
            c.run(s, line);
        }
    }
}

QStringList on(const QString& device, const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << device + u':' + l;
    return out;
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
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po OFFICE", "net 192.168.20.0 255.255.255.0", "def 192.168.20.1",
                              "dns 192.168.20.5", "exit"})
            << true;
        QTest::newRow("1109 abbreviated, the pool's name in another case") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po office", "net 192.168.20.0 255.255.255.0", "def 192.168.20.1",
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
        QVERIFY2(full.screenText(0).contains(QStringLiteral("O*E2     0.0.0.0/0 [110/1] via 10.1.12.2")), qPrintable(full.screenText(0)));
    }
};

QTEST_GUILESS_MAIN(TestBankSim)
#include "tst_banksim.moc"
