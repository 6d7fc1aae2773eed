// The router-simulation rules: the command check as one table of transcripts per
// rule, and Save and Reset as one sequence over a temporary data folder.

#include "db/database.h"
#include "platform/wholefile.h"
#include "questions/scenario/console/routerconsole.h"
#include "questions/scenario/console/transcriptcheck.h"
#include "questions/scenario/simrules.h"
#include "startup/randomgen.h"
#include "coresupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

QString fixture() {
    return QStringLiteral(R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (57, 'Configure R1', 'SIM', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (58, 'Nothing to type', 'SIM', 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 57);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 58);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (57, 'Configure R1', 'NA');
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (58, 'Nothing', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName) VALUES (57, 1, 'enable', '>', 'R1');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1, CmdVal2)
  VALUES (57, 2, 'ip route <net> <mask> 10.0.0.2', '(config)#', 'R1', '192.168.2.0', '255.255.255.0');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, Response) VALUES (57, 3, 'NA', '#', 'R1', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, Response)
  VALUES (57, 4, 'show running-config', '#', 'R1', 'Building configuration...');
)");
}

int scalar(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }

}  // namespace

class TestSimRules : public QObject {
    Q_OBJECT
private slots:
    // The expected words of a row: placeholders replaced by their values in place.
    void expectedText_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("placeholders") << "ip route <net> <mask>" << QStringList{"10.0.0.0", "255.0.0.0", "NA", "NA"}
                                      << "ip route 10.0.0.0 255.0.0.0";
        QTest::newRow("middle placeholder") << "network <a> <w> area <n>" << QStringList{"10.1.1.0", "0.0.0.255", "0", "NA"}
                                            << "network 10.1.1.0 0.0.0.255 area 0";
        QTest::newRow("values after the last placeholder") << "ip route <net>" << QStringList{"10.0.0.0", "255.0.0.0", "192.168.1.1", "NA"}
                                                           << "ip route 10.0.0.0 255.0.0.0 192.168.1.1";
    }
    void expectedText() {
        QFETCH(QString, command);
        QFETCH(QStringList, values);
        QFETCH(QString, text);
        QCOMPARE(SimRules::expectedText(command, values), text);
    }

    // The check, one rule per group of rows: the expected rows ("DEVICE PROMPT
    // COMMAND"), what the candidate did on the console ("DEVICE:line"; a line ending
    // in "^Z" or "^C" is typed, then Ctrl+Z or Ctrl+C pressed), and per row whether it
    // is credited.
    void check_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("credited");
        const QString two = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        const QString secret = two + QStringLiteral("config R1 configure terminal\nconfig R1 enable secret class\n");
        const QStringList enableConf{"R1 > enable", "R1 # configure terminal"};
        const QStringList address{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 10.0.0.1 255.255.255.0"};
        const QStringList toConfig{"R1:en", "R1:conf t"};

        // Refused lines count for nothing.
        QTest::newRow("ambiguous and invalid lines") << two << enableConf << QStringList{"R1:e", "R1:c t"} << "00";
        QTest::newRow("ambiguous at #") << two << enableConf << QStringList{"R1:en", "R1:c t", "R1:co t"} << "10";
        QTest::newRow("a key before the domain name")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:crypto key generate rsa modulus 1024"} << "0";
        QTest::newRow("wrong secret") << secret << QStringList{"R1 > enable"} << QStringList{"R1:enable", "R1:cla", "R1:clas", "R1:x"} << "0";
        QTest::newRow("right secret at the second try")
            << secret << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:enable", "R1:x", "R1:class", "R1:conf t"}
            << "11";
        // The device's question answered goes with its command.
        QTest::newRow("modulus answered at the question")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa", "R1:1024"} << "1";
        QTest::newRow("modulus of another size")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa", "R1:2048"} << "0";

        // The context the earlier rows establish.
        QTest::newRow("address on the asked interface") << two << address << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0"}
                                                        << "11";
        QTest::newRow("address on another interface") << two << address << toConfig + QStringList{"R1:int g0/1", "R1:ip add 10.0.0.1 255.255.255.0"}
                                                       << "00";
        QTest::newRow("inside and outside swapped")
            << two
            << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip nat inside", "R1 (config-if)# interface GigabitEthernet0/1",
                           "R1 (config-if)# ip nat outside"}
            << toConfig + QStringList{"R1:int g0/0", "R1:ip nat outside", "R1:int g0/1", "R1:ip nat inside"} << "1010";
        QTest::newRow("another device") << two << address << QStringList{"R2:en", "R2:conf t", "R2:int g0/0", "R2:ip add 10.0.0.1 255.255.255.0"}
                                        << "00";

        // Undone later.
        QTest::newRow("no shutdown, then shutdown")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut", "R1:shut"} << "10";
        QTest::newRow("shut, then no shutdown again")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut", "R1:shut", "R1:no shut"} << "11";
        QTest::newRow("a replacing address") << two << address
                                             << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0",
                                                                       "R1:ip add 10.0.0.2 255.255.255.0"}
                                             << "10";
        QTest::newRow("its no form")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.10.0 0.0.0.255"}
            << toConfig + QStringList{"R1:access-list 10 permit 192.168.10.0 0.0.0.255", "R1:no access-list 10"} << "0";
        QTest::newRow("the process removed")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.12.0 0.0.0.3 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.0.12.0 0.0.0.3 area 0", "R1:exit", "R1:no router ospf 1"} << "00";
        QTest::newRow("the same address on another port later")
            << two << address << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0", "R1:int g0/2", "R1:ip add 10.0.0.1 255.255.255.0"}
            << "11";

        // A global command typed in a sub-mode ran in global configuration.
        QTest::newRow("global from a sub-mode")
            << two << QStringList{"R1 (config)# ip route 10.0.0.0 255.0.0.0 10.0.12.2", "R1 (config)# hostname Edge"}
            << toConfig + QStringList{"R1:int g0/1", "R1:ip route 10.0.0.0 255.0.0.0 10.0.12.2", "R1:int g0/0", "R1:hostname Edge"} << "11";
        QTest::newRow("a sub-mode row typed globally") << two << QStringList{"R1 (config-if)# no shutdown"} << toConfig + QStringList{"R1:no shutdown"}
                                                       << "0";
        QTest::newRow("interface row typed in a sub-mode")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/2", "R1 (config-if)# description uplink"}
            << toConfig + QStringList{"R1:int g0/0", "R1:int g0/2", "R1:desc uplink"} << "11";

        // Navigation and looks.
        const QStringList navigation{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# end"};
        QTest::newRow("end by Ctrl+Z") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:^Z"} << "11";
        QTest::newRow("end by exit") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:exit"} << "11";
        QTest::newRow("never left") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:no shut"} << "10";
        QTest::newRow("show through do") << two << QStringList{"R1 # show ip route"} << toConfig + QStringList{"R1:do sh ip ro"} << "1";
        QTest::newRow("another show") << two << QStringList{"R1 # show ip route"} << toConfig + QStringList{"R1:do sh run"} << "0";

        // Words by the console's rule.
        const QStringList dot1q{"R1 (config)# interface GigabitEthernet0/0.10", "R1 (config-subif)# encapsulation dot1q 10"};
        QTest::newRow("abbreviation with digits") << two << dot1q << toConfig + QStringList{"R1:int g0/0.10", "R1:encap dot 10"} << "11";
        QTest::newRow("another tag") << two << dot1q << toConfig + QStringList{"R1:int g0/0.10", "R1:encap dot1q 20"} << "10";
        QTest::newRow("value case ignored") << two << QStringList{"R1 (config)# hostname Edge"} << toConfig + QStringList{"R1:hostname EDGE"} << "1";
        QTest::newRow("a shortened value") << two << QStringList{"R1 (config)# ip route 10.0.0.0 255.0.0.0 10.0.12.2"}
                                           << toConfig + QStringList{"R1:ip route 10.0.0 255.0.0.0 10.0.12.2"} << "0";
        QTest::newRow("interface in words") << two << address
                                            << toConfig + QStringList{"R1:interface GigabitEthernet 0/0", "R1:ip add 10.0.0.1 255.255.255.0"} << "11";
        QTest::newRow("interface as gi 0/0") << two << address << toConfig + QStringList{"R1:int gi 0/0", "R1:ip add 10.0.0.1 255.255.255.0"} << "11";
        QTest::newRow("area in dotted form")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.0.0 0.0.0.255 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:net 10.0.0.0 0.0.0.255 area 0.0.0.0"} << "11";
        QTest::newRow("another area in dotted form")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.0.0 0.0.0.255 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:net 10.0.0.0 0.0.0.255 area 0.0.0.1"} << "10";
        QTest::newRow("a port by number for its name")
            << two << QStringList{"R1 (config)# access-list 101 permit tcp any any eq www"}
            << toConfig + QStringList{"R1:access-list 101 permit tcp any any eq 80"} << "1";
        QTest::newRow("another port")
            << two << QStringList{"R1 (config)# access-list 101 permit tcp any any eq www"}
            << toConfig + QStringList{"R1:access-list 101 permit tcp any any eq 23"} << "0";
        QTest::newRow("a pool's mask as a length")
            << two << QStringList{"R1 (config)# ip dhcp pool LAN", "R1 (dhcp-config)# network 192.168.1.0 255.255.255.0"}
            << toConfig + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.1.0 /24"} << "11";
        QTest::newRow("a look through a filter") << two << QStringList{"R1 # show running-config"}
                                                 << QStringList{"R1:en", "R1:sh run | include hostname"} << "1";
        QTest::newRow("interface as g0/0 in the row")
            << two << QStringList{"R1 (config)# int g0/0", "R1 (config-if)# ip address 10.0.0.1 255.255.255.0"}
            << toConfig + QStringList{"R1:interface GigabitEthernet0/0", "R1:ip address 10.0.0.1 255.255.255.0"} << "11";

        // What a router keeps: values it treats by case compare exactly, and a row the
        // console models is met by the configuration it leaves.
        const QString ospf = two + QStringLiteral("config R1 configure terminal\nconfig R1 interface g0/2\n"
                                                  "config R1 ip address 10.1.23.2 255.255.255.252\nconfig R1 no shutdown\n");
        const QStringList vty{"R1 (config)# line vty 0 4", "R1 (config-line)# password Lab0pw", "R1 (config-line)# login"};
        const QStringList key{"R1 (config)# crypto key generate rsa modulus 1024"};
        const QStringList area0{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.1.23.0 0.0.0.255 area 0"};
        QTest::newRow("1: a secret in another case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username admin secret tr41ner"}
            << "0";
        QTest::newRow("1: the user's name in another case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username ADMIN secret Tr41ner"}
            << "1";
        QTest::newRow("2: a line password in another case")
            << two << vty << toConfig + QStringList{"R1:line vty 0 4", "R1:password LAB0PW", "R1:login"} << "101";
        QTest::newRow("3: the enable secret in another case")
            << two << QStringList{"R1 (config)# enable secret Cl4ss"} << toConfig + QStringList{"R1:enable secret cl4ss"} << "0";
        QTest::newRow("4: lines 0 to 15 hold lines 0 to 4")
            << two << vty << toConfig + QStringList{"R1:line vty 0 15", "R1:password Lab0pw", "R1:login"} << "111";
        QTest::newRow("4: lines 0 to 2 do not")
            << two << vty << toConfig + QStringList{"R1:line vty 0 2", "R1:password Lab0pw", "R1:login"} << "000";
        QTest::newRow("5: no shut and Ctrl+Z on one line")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut^Z"} << "11";
        QTest::newRow("5: Ctrl+C abandons the line")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut^C"} << "10";
        QTest::newRow("6: a host by its keyword")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.1.5 0.0.0.0"}
            << toConfig + QStringList{"R1:access-list 10 permit host 192.168.1.5"} << "1";
        QTest::newRow("6: another host")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.1.5 0.0.0.0"}
            << toConfig + QStringList{"R1:access-list 10 permit host 192.168.1.6"} << "0";
        QTest::newRow("7: an address with a leading zero")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 192.168.50.1 255.255.255.0"}
            << toConfig + QStringList{"R1:int g0/0", "R1:ip address 192.168.050.1 255.255.255.0"} << "11";
        QTest::newRow("8: general-keys before the size")
            << two << key << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa general-keys modulus 1024"}
            << "1";
        QTest::newRow("9: the key made again at 512")
            << two << key
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024",
                                      "R1:crypto key generate rsa modulus 512"}
            << "0";
        QTest::newRow("10: the network as the interface's address")
            << ospf << area0 << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.2 0.0.0.0 area 0"} << "11";
        QTest::newRow("10: the interface in another area")
            << ospf << area0 << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.2 0.0.0.0 area 1"} << "10";
        QTest::newRow("10: a narrower statement of another area wins")
            << ospf << area0
            << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.0 0.0.0.255 area 0", "R1:network 10.1.23.2 0.0.0.0 area 1"}
            << "10";
        QTest::newRow("10: an interface later moved out of the range")
            << ospf << area0
            << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.0 0.0.0.255 area 0", "R1:int g0/2",
                                      "R1:ip address 10.9.9.1 255.255.255.0"}
            << "11";
        QTest::newRow("a secondary address keeps the primary")
            << two << address
            << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0", "R1:ip add 10.0.1.1 255.255.255.0 secondary"}
            << "11";
        QTest::newRow("a port of an interface range")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface FastEthernet0/5", "S1 (config-if)# switchport mode access",
                           "S1 (config-if)# switchport access vlan 30"}
            << QStringList{"S1:en", "S1:conf t", "S1:interface range fa0/4 - 6", "S1:switchport mode access", "S1:switchport access vlan 30"}
            << "111";
        QTest::newRow("a range row met one port at a time")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface range FastEthernet0/5 - 6", "S1 (config-if-range)# switchport mode access"}
            << QStringList{"S1:en", "S1:conf t", "S1:int fa0/6", "S1:sw mo acc", "S1:int fa0/5", "S1:sw mo acc"} << "11";
        QTest::newRow("a range row with a port missed")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface range FastEthernet0/5 - 6", "S1 (config-if-range)# switchport mode access"}
            << QStringList{"S1:en", "S1:conf t", "S1:int fa0/5", "S1:sw mo acc", "S1:int fa0/6"} << "10";
        QTest::newRow("a banner over several lines")
            << two << QStringList{"R1 (config)# banner motd #Authorized access only#"}
            << toConfig + QStringList{"R1:banner motd $", "R1:Authorized access only", "R1:$"} << "1";
        QTest::newRow("configure answered at the question")
            << two << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:en", "R1:configure", "R1:"} << "11";

        // The order of devices and of independent contexts does not matter.
        QTest::newRow("devices in another order")
            << two << QStringList{"R1 (config)# ip route 10.2.0.0 255.255.0.0 10.0.12.2", "R2 (config)# ip route 10.1.0.0 255.255.0.0 10.0.12.1"}
            << QStringList{"R2:en", "R2:conf t", "R2:ip route 10.1.0.0 255.255.0.0 10.0.12.1", "R1:en", "R1:conf t",
                           "R1:ip route 10.2.0.0 255.255.0.0 10.0.12.2"}
            << "11";
        QTest::newRow("ports in another order")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown", "R1 (config-if)# interface GigabitEthernet0/2",
                                  "R1 (config-if)# shutdown"}
            << toConfig + QStringList{"R1:int g0/2", "R1:shut", "R1:int g0/0", "R1:no shut"} << "1111";
        QTest::newRow("logged out and back")
            << two << QStringList{"R1 > enable", "R1 # configure terminal", "R1 (config)# hostname Edge"}
            << QStringList{"R1:en", "R1:exit", "R1:en", "R1:conf t", "R1:hostname Edge"} << "111";
    }
    void check() {
        QFETCH(QString, start);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        QFETCH(QString, credited);
        SimConsole::RouterConsole console;
        QString error;
        QVERIFY2(console.start(start, &error), qPrintable(error));
        for (const QString& step : typed) {
            const qsizetype colon = step.indexOf(u':');
            int s = 0;
            while (console.deviceName(s) != step.left(colon)) ++s;
            if (!console.session(s).started) console.enter(s);
            const QString line = step.mid(colon + 1);
            if (line.endsWith(u"^Z") || line.endsWith(u"^C")) {
                console.typeText(s, line.chopped(2));
                if (line.endsWith(u"^Z")) console.ctrlZ(s);
                else console.ctrlC(s);
            } else {
                console.run(s, line);
            }
        }
        QVector<SimConsole::ExpectedRow> expected;
        QStringList devices;
        for (const QString& r : rows) {
            const QStringList w = r.split(u' ');
            expected.push_back({w[0], w[1], w.mid(2).join(u' ')});
            if (!devices.contains(w[0])) devices << w[0];
        }
        const QString transcript = console.transcript();
        const QVector<bool> flags = SimConsole::typedRows(SimConsole::replay(start, devices, transcript.split(QStringLiteral("\r\n"))), expected);
        QString got;
        for (bool f : flags) got += f ? u'1' : u'0';
        QVERIFY2(got == credited, qPrintable(got + QStringLiteral(" for\n") + transcript));
    }

    void listingText() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        QCOMPARE(SimRules::listing(57, false),
                 QStringLiteral("Commands\r\nR1>enable\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                "R1#show running-config\r\nBuilding configuration..."));
        QVERIFY(SimRules::listing(57, true).startsWith(QStringLiteral("Correct command for this question is as follows\r\n")));
        QCOMPARE(SimRules::listing(58, false), QStringLiteral("Commands"));
        QVERIFY(SimRules::verdict(58));  // nothing expected: right
    }

    void saveAndReset() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        MessageRecorder messages;
        RandomGen::seed(7);
        const QString folder = SimRules::resultFolder();
        auto attempted = [] { return scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")); };
        auto incorrect = [] { return scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 57")); };
        auto typed = [] { return scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")); };

        // An idle console saves nothing; the verdict is written all the same.
        QCOMPARE(SimRules::save(57, SimRules::kIdleText), SimRules::SaveResult::Idle);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
        QCOMPARE(attempted(), 0);
        QCOMPARE(incorrect(), 1);

        // Every name but one is taken: the free one is drawn and the others stay as they were.
        for (int d = 0; d < 100; ++d) {
            if (d == 42) continue;
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("R1>enable\r\n");
        }
        const QString transcript = QStringLiteral("R1>en\r\nR1#conf t\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                                  "R1(config)#end\r\nR1#sh run\r\nBuilding configuration...\r\nR1#");
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        QFile saved(SimRules::resultPath(QStringLiteral("5742")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), (transcript + QStringLiteral("\r\n")).toLatin1());
        QFile other(SimRules::resultPath(QStringLiteral("5700")));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("R1>enable\r\n"));
        QCOMPARE(typed(), 3);
        QCOMPARE(attempted(), 1);
        QCOMPARE(incorrect(), 0);
        QCOMPARE(SimRules::storedTranscript(57), QStringLiteral("\r\n") + transcript);

        // A second save changes nothing.
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>something else")), SimRules::SaveResult::AlreadyRecorded);
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        QCOMPARE(typed(), 3);

        // Reset: flags and name cleared, the file gone, Attempted kept.
        QVERIFY(SimRules::reset(57));
        QVERIFY(!QFile::exists(SimRules::resultPath(QStringLiteral("5742"))));
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(typed(), 0);
        QCOMPARE(attempted(), 1);
        QVERIFY(QFile::exists(SimRules::resultPath(QStringLiteral("5700"))));

        // Every name taken: reported, nothing recorded.
        QFile f(SimRules::resultPath(QStringLiteral("5742")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::NoFreeName);
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QVERIFY(!SimRules::saveMessage(SimRules::SaveResult::NoFreeName).isEmpty());

        // No result folder: reported, nothing recorded.
        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::WriteFailed);
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(typed(), 0);

        // A recorded file that is missing reads as empty; a name that is not the QId and two digits counts as none.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '5799' WHERE Qid = 57")));
        QVERIFY(SimRules::checkCommands(57));
        QCOMPARE(SimRules::storedTranscript(57), QString());
        QCOMPARE(typed(), 0);
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '../57' WHERE Qid = 57")));
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(messages.shown.size(), 0);
    }

    // The process is killed at each step of Save and Close (a throw stands for the kill:
    // the uncommitted transaction goes as it would), then the program starts again:
    // nothing is recorded, no file is left, and the question is as it was.
    void killedWhileSaving_data() {
        QTest::addColumn<WholeFile::Step>("step");
        QTest::newRow("half written") << WholeFile::Step::Writing;
        QTest::newRow("written, before the transaction") << WholeFile::Step::Written;
        QTest::newRow("recorded, before the name") << WholeFile::Step::Naming;
        QTest::newRow("named, before the commit") << WholeFile::Step::Named;
    }
    void killedWhileSaving() {
        QFETCH(WholeFile::Step, step);
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        SimRules::watchResultFolder();
        struct Killed {};
        WholeFile::setStepHook([step](WholeFile::Step s) {
            if (s == step) throw Killed{};
        });
        const QString transcript = QStringLiteral("R1>enable\r\nR1#");
        QVERIFY_THROWS_EXCEPTION(Killed, SimRules::save(57, transcript));
        WholeFile::setStepHook({});

        WholeFile::settleWatched();  // the next start
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")), 0);
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
    }

    // Transcripts nobody records, left by an earlier run, free their names at the next start.
    void leftoversFreeTheirNames() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(fixture()));
        SimRules::watchResultFolder();
        for (int d = 0; d < 100; ++d) {
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("R1>enable\r\n");
        }
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::NoFreeName);
        WholeFile::settleWatched();
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::Saved);
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files), QStringList{SimRules::recordedName(57) + QStringLiteral(".txt")});
    }
};

QTEST_MAIN(TestSimRules)
#include "tst_simrules.moc"
