// The router-simulation rules: the command check as one table of transcripts per
// rule, and Save and Reset as one sequence over a temporary data folder.

#include "db/database.h"
#include "platform/wholefile.h"
#include "router/check/netfacts.h"
#include "router/console/routerconsole.h"
#include "router/check/transcriptcheck.h"
#include "questions/scenario/simrules.h"
#include "startup/randomgen.h"
#include "consolescript.h"
#include "coresupport.h"
#include "samplestarts.h"
#include "../bank/aclprobe.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>
#include <bit>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

// Seeds the temporary database with two SIM questions in one category. QId 57 has four command
// rows: the second fills two placeholders from CmdVal1 and CmdVal2, the third has NA as its
// command, and the fourth carries a response line. QId 58 has no command rows. The listing, Save,
// Reset and kill tests all open their environment with this text and read their expected values
// off these exact rows.
QString fixture() {
    // Index is quoted wherever it names a column, because INDEX is an SQL keyword.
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

// Reads one value from the fixture tables and converts it with toInt(). The Save and Reset tests
// use it to follow Attempted, Incorrect and the CmdTyped count step by step.
int scalar(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }


// Sample tasks' rows, and the candidate's commands that type them as asked: SSH on
// the lines with a local user; a router on a stick (the switch's trunk, then the
// router's port and subinterfaces); a DHCP server (its exclusion, then its pool).
QStringList sshRows() {
    // Nine rows in the "DEVICE PROMPT COMMAND" form that expectedRows splits on spaces. The prompt
    // always stands between two single spaces, so "R1 (config-line)# login local" gives device R1,
    // prompt (config-line)# and command "login local".
    return {"R1 > enable", "R1 # configure terminal", "R1 (config)# ip domain-name lab.example", "R1 (config)# crypto key generate rsa modulus 1024",
            "R1 (config)# username admin secret Tr41ner", "R1 (config)# ip ssh version 2", "R1 (config)# line vty 0 4", "R1 (config-line)# login local",
            "R1 (config-line)# transport input ssh"};
}
// The four global settings of the SSH task, typed in full words; callers put R1's en and conf t in
// front. Several verdict cases later retype this user in another letter case or with a privilege
// level, to tell those changes apart.
QStringList sshSettings() {
    return {"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024", "R1:username admin secret Tr41ner", "R1:ip ssh version 2"};
}
// The lines' part of the SSH task. The closing exit has no row of its own, so every case built on
// this list also shows that a navigation step beyond the rows costs nothing.
QStringList sshLines() { return {"R1:line vty 0 4", "R1:login local", "R1:transport input ssh", "R1:exit"}; }
// Fourteen rows: the switch's four first, then the router's ten. The second subinterface is opened
// from the first one's sub-mode, so the check has to follow a mode change made without an exit.
QStringList stickRows() {
    return {"S1 > enable", "S1 # configure terminal", "S1 (config)# interface GigabitEthernet0/1", "S1 (config-if)# switchport mode trunk", "R1 > enable",
            "R1 # configure terminal", "R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown",
            "R1 (config-if)# interface GigabitEthernet0/0.10", "R1 (config-subif)# encapsulation dot1q 10",
            "R1 (config-subif)# ip address 192.168.10.1 255.255.255.0", "R1 (config-subif)# interface GigabitEthernet0/0.20",
            "R1 (config-subif)# encapsulation dot1q 20", "R1 (config-subif)# ip address 192.168.20.1 255.255.255.0"};
}
// Abbreviated words (sw mo tr for switchport mode trunk), so any case built on this list is
// credited only if the check expands abbreviations the way the console does.
QStringList stickTrunk() { return {"S1:en", "S1:conf t", "S1:int g0/1", "S1:sw mo tr"}; }
// The router's half, also abbreviated (int, encap dot, ip add), in the order of stickRows.
// Appended to stickTrunk, it meets each of the fourteen rows in turn.
QStringList stickRouter() {
    return {"R1:en", "R1:conf t", "R1:int g0/0", "R1:no shut", "R1:int g0/0.10", "R1:encap dot 10", "R1:ip add 192.168.10.1 255.255.255.0",
            "R1:int g0/0.20", "R1:encap dot 20", "R1:ip add 192.168.20.1 255.255.255.0"};
}
// Seven rows. setMembers_data reads its credited strings against this order, where the third
// character stands for the exclusion row.
QStringList dhcpRows() {
    return {"R1 > enable", "R1 # configure terminal", "R1 (config)# ip dhcp excluded-address 192.168.20.1 192.168.20.10", "R1 (config)# ip dhcp pool OFFICE",
            "R1 (dhcp-config)# network 192.168.20.0 255.255.255.0", "R1 (dhcp-config)# default-router 192.168.20.1",
            "R1 (dhcp-config)# dns-server 192.168.20.5"};
}
// The three pool-mode lines only. Callers wrap them with the pool's own line and, where later
// lines must run in global configuration, with an exit.
QStringList dhcpPool() { return {"R1:network 192.168.20.0 255.255.255.0", "R1:default-router 192.168.20.1", "R1:dns-server 192.168.20.5"}; }

// The columns of a table of verdicts: the starting file, the rows, what the candidate
// typed, and whether the task is right.
void verdictColumns() {
    // Data rows stream their values in this column order, and verdictAsTyped fetches the four
    // columns by these names. dhcpRequests_data appends a fifth column after them.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("right");
}

// The expected rows as "DEVICE PROMPT COMMAND", and the devices they name.
QVector<SimConsole::ExpectedRow> expectedRows(const QStringList& rows, QStringList* devices) {
    // Rows keep their given order, because the check credits access-list rows by their order and
    // other rows by the context that earlier rows establish.
    QVector<SimConsole::ExpectedRow> expected;
    for (const QString& r : rows) {
        // Splits on single spaces: "R1 (config-subif)# encapsulation dot1q 10" gives w[0] R1, w[1]
        // (config-subif)#, and from the third word on, rejoined, "encapsulation dot1q 10". Each
        // row must hold at least a device and a prompt word, since both are read without a size
        // check.
        const QStringList w = r.split(u' ');
        expected.push_back({w[0], w[1], w.mid(2).join(u' ')});
        // Each device is added once, in order of first appearance: rows naming R2, then R1, then
        // R2 give [R2, R1]. The list is appended to and never cleared, so the caller passes an
        // empty one.
        if (!devices->contains(w[0])) *devices << w[0];
    }
    return expected;
}

// Every verdict and credit table goes through this function. It turns the typed lines into the
// console text they produce from the start, then judges that text against the rows. The transcript
// is handed back through the pointer so a failure message can show what the console printed.
SimConsole::Judgement judged(const QString& start, const QStringList& rows, const QStringList& typed, QString* transcript) {
    *transcript = ConsoleScript::typed(start, typed);
    QStringList devices;
    // A device that is typed on but named by no row, such as the provider router in some extras
    // cases, stays out of this device list.
    const QVector<SimConsole::ExpectedRow> expected = expectedRows(rows, &devices);
    // The transcript is cut at its CRLF line ends into the console lines the judge reads.
    return SimConsole::judge(start, devices, expected, transcript->split(QStringLiteral("\r\n")));
}

// Whether the check reads two lists (either may be missing: a list with no entry lets
// everything through) as deciding alike; counts the pair under alike or apart by the
// packet-by-packet reading, and says whether both readings agree.
bool decisionsAgree(const SimConsole::Acl* la, const SimConsole::Acl* lb, int* alike, int* apart) {
    // A fresh cache for each pair, so no decision read for an earlier pair can stand in for this
    // one.
    SimConsole::DecisionCache decisions;
    const auto decision = [&](const SimConsole::Acl* acl) {
        // A null list is read as permitsAll(), so a pair where one list is missing is compared
        // against a decision that lets every packet through.
        return acl ? decisions.decision(acl->extended, acl->entries) : SimConsole::DecisionCache::permitsAll();
    };
    // The packet-by-packet reading decides which counter grows, so the alike and apart totals
    // describe the random pairs themselves, not the decision under test.
    const bool same = AclProbe::sameDecisions(la, lb);
    // Increments whichever counter the condition picks: same true adds one to *alike, false adds
    // one to *apart.
    ++*(same ? alike : apart);
    // True whenever the two readings agree, in either direction. Equal decisions with the probe
    // saying alike gives true == true; equal decisions with the probe saying apart gives true ==
    // false, and the caller fails.
    return (decision(la) == decision(lb)) == same;
}

}  // namespace

// Only the functions under private slots run as tests, and each _data slot feeds the slot of the
// same name one row at a time. verdictAsTyped, above the slots, and typedLists, under private, are
// plain members that QTest never calls by itself.
class TestSimRules : public QObject {
    Q_OBJECT
    // A table of (start, rows, typed, right): the verdict on what was typed.
    void verdictAsTyped() {
        // QFETCH reads the current data row of whichever slot called this helper, so it works only
        // from a slot whose table was built with verdictColumns.
        QFETCH(QString, start);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        QFETCH(bool, right);
        // Filled by judged and used only in the failure message.
        QString transcript;
        const SimConsole::Judgement j = judged(start, rows, typed, &transcript);
        QString marks;
        // The per-row marks as a 0/1 string, used only in the failure text: marks {true, false,
        // true} print as 101.
        for (bool m : j.marks) marks += m ? u'1' : u'0';
        // Only the overall verdict is compared. The marks, the differences the judge lists and the
        // transcript are printed only when it disagrees with the table.
        QVERIFY2(j.right() == right, qPrintable(QStringLiteral("marks %1\n%2\n%3").arg(marks, j.differences.join(u'\n'), transcript)));
    }

private slots:
    // The expected words of a row: placeholders replaced by their values in place.
    void expectedText_data() {
        // Values stand in order for the placeholders. An NA value adds nothing, and values left
        // over after the last placeholder are appended after the text.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("text");
        // The two placeholders take the first two values; the two NA values add nothing, so the
        // text ends after the mask.
        QTest::newRow("placeholders") << "ip route <net> <mask>" << QStringList{"10.0.0.0", "255.0.0.0", "NA", "NA"}
                                      << "ip route 10.0.0.0 255.0.0.0";
        // The third value, 0, fills a placeholder that comes after the literal word area, so
        // replacement follows the placeholders' positions, not the end of the command.
        QTest::newRow("middle placeholder") << "network <a> <w> area <n>" << QStringList{"10.1.1.0", "0.0.0.255", "0", "NA"}
                                            << "network 10.1.1.0 0.0.0.255 area 0";
        QTest::newRow("values after the last placeholder") << "ip route <net>" << QStringList{"10.0.0.0", "255.0.0.0", "192.168.1.1", "NA"}
                                                           << "ip route 10.0.0.0 255.0.0.0 192.168.1.1";
    }
    void expectedText() {
        QFETCH(QString, command);
        QFETCH(QStringList, values);
        QFETCH(QString, text);
        // Exercises the placeholder filling directly, with no database; listingText shows the same
        // filling from the fixture's CmdVal columns.
        QCOMPARE(SimRules::expectedText(command, values), text);
    }

    // The check, one rule per group of rows: the expected rows ("DEVICE PROMPT
    // COMMAND"), what the candidate did on the console ("DEVICE:line"; a line ending
    // in "^Z" or "^C" is typed, then Ctrl+Z or Ctrl+C pressed), and per row whether it
    // is credited.
    void check_data() {
        // Four columns: the start, the rows, the typed lines, and in credited one 0/1 per row, in
        // row order.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("typed");
        // Compared character by character with the judge's met flags, so its length must equal the
        // number of rows.
        QTest::addColumn<QString>("credited");
        // Two routers joined on g0/1, with nothing configured. A start is read line by line:
        // device and link lines build the network, and config lines run a command on a device
        // before the candidate types.
        const QString two = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        // Runs enable secret class on R1 before the candidate begins, so enable asks for a
        // password and the cases below can type right and wrong ones.
        const QString secret = two + QStringLiteral("config R1 configure terminal\nconfig R1 enable secret class\n");
        // The two rows that open global configuration; many cases reuse them as their whole row
        // list.
        const QStringList enableConf{"R1 > enable", "R1 # configure terminal"};
        // Two rows whose second is judged in the context of the interface the first one opens.
        const QStringList address{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 10.0.0.1 255.255.255.0"};
        // Most cases start with these two typed lines, so their first configuration command
        // already runs in global configuration mode.
        const QStringList toConfig{"R1:en", "R1:conf t"};

        // Refused lines count for nothing.
        QTest::newRow("ambiguous and invalid lines") << two << enableConf << QStringList{"R1:e", "R1:c t"} << "00";
        // en is credited; c t and co t are both refused at the privileged prompt, so the configure
        // row stays unmet, giving 10.
        QTest::newRow("ambiguous at #") << two << enableConf << QStringList{"R1:en", "R1:c t", "R1:co t"} << "10";
        // Without a domain name, the key command is refused, so the row fails even though its
        // words were typed exactly.
        QTest::newRow("a key before the domain name")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:crypto key generate rsa modulus 1024"} << "0";
        // Three wrong passwords (cla, clas, x) against the start's secret class: privileged mode
        // is never reached, so the enable row fails.
        QTest::newRow("wrong secret") << secret << QStringList{"R1 > enable"} << QStringList{"R1:enable", "R1:cla", "R1:clas", "R1:x"} << "0";
        // One wrong password, then class, opens privileged mode. Both rows are credited, so a
        // failed try before the right one costs nothing.
        QTest::newRow("right secret at the second try")
            << secret << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:enable", "R1:x", "R1:class", "R1:conf t"}
            << "11";
        // The device's question answered goes with its command.
        QTest::newRow("modulus answered at the question")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa", "R1:1024"} << "1";
        // The same dialogue answered with 2048 makes a key of another size, so the 1024 row fails.
        QTest::newRow("modulus of another size")
            << two << QStringList{"R1 (config)# crypto key generate rsa modulus 1024"}
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa", "R1:2048"} << "0";

        // The context the earlier rows establish.
        QTest::newRow("address on the asked interface") << two << address << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0"}
                                                        << "11";
        // Typing on g0/1 meets neither row. The interface row names g0/0, and the address row is
        // judged on the interface the rows open.
        QTest::newRow("address on another interface") << two << address << toConfig + QStringList{"R1:int g0/1", "R1:ip add 10.0.0.1 255.255.255.0"}
                                                       << "00";
        // The interface rows are met, but each NAT side lands on the other port, so the second and
        // fourth rows fail: 1010.
        QTest::newRow("inside and outside swapped")
            << two
            << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip nat inside", "R1 (config-if)# interface GigabitEthernet0/1",
                           "R1 (config-if)# ip nat outside"}
            << toConfig + QStringList{"R1:int g0/0", "R1:ip nat outside", "R1:int g0/1", "R1:ip nat inside"} << "1010";
        // The same commands typed on R2 meet nothing, because every row names R1.
        QTest::newRow("another device") << two << address << QStringList{"R2:en", "R2:conf t", "R2:int g0/0", "R2:ip add 10.0.0.1 255.255.255.0"}
                                        << "00";

        // Undone later.
        QTest::newRow("no shutdown, then shutdown")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut", "R1:shut"} << "10";
        // The last command typed on the port decides: no shut given again restores the row after
        // the shut.
        QTest::newRow("shut, then no shutdown again")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut", "R1:shut", "R1:no shut"} << "11";
        // A second ip address replaces the first on the port, so the address row fails while the
        // interface row holds.
        QTest::newRow("a replacing address") << two << address
                                             << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0",
                                                                       "R1:ip add 10.0.0.2 255.255.255.0"}
                                             << "10";
        // no access-list 10 removes the whole list, and the row's entry with it.
        QTest::newRow("its no form")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.10.0 0.0.0.255"}
            << toConfig + QStringList{"R1:access-list 10 permit 192.168.10.0 0.0.0.255", "R1:no access-list 10"} << "0";
        // Removing the OSPF process removes its network statement too, so both rows fail.
        QTest::newRow("the process removed")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.12.0 0.0.0.3 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.0.12.0 0.0.0.3 area 0", "R1:exit", "R1:no router ospf 1"} << "00";
        // Setting the same address on g0/2 afterwards leaves g0/0's address in place, so both rows
        // stay met.
        QTest::newRow("the same address on another port later")
            << two << address << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0", "R1:int g0/2", "R1:ip add 10.0.0.1 255.255.255.0"}
            << "11";

        // A global command typed in a sub-mode ran in global configuration.
        QTest::newRow("global from a sub-mode")
            << two << QStringList{"R1 (config)# ip route 10.0.0.0 255.0.0.0 10.0.12.2", "R1 (config)# hostname Edge"}
            << toConfig + QStringList{"R1:int g0/1", "R1:ip route 10.0.0.0 255.0.0.0 10.0.12.2", "R1:int g0/0", "R1:hostname Edge"} << "11";
        // no shutdown typed in global configuration reaches no interface, so a row written for the
        // interface sub-mode fails.
        QTest::newRow("a sub-mode row typed globally") << two << QStringList{"R1 (config-if)# no shutdown"} << toConfig + QStringList{"R1:no shutdown"}
                                                       << "0";
        // interface g0/2, typed while still in g0/0's sub-mode, switches to g0/2, so the
        // description that follows lands on the asked port.
        QTest::newRow("interface row typed in a sub-mode")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/2", "R1 (config-if)# description uplink"}
            << toConfig + QStringList{"R1:int g0/0", "R1:int g0/2", "R1:desc uplink"} << "11";

        // Navigation and looks.
        const QStringList navigation{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# end"};
        // The navigation rows end with end. Ctrl+Z, written as a trailing ^Z, leaves the sub-mode
        // the same way and meets that row.
        QTest::newRow("end by Ctrl+Z") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:^Z"} << "11";
        // exit from the interface sub-mode is credited for the end row too.
        QTest::newRow("end by exit") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:exit"} << "11";
        // Staying in the sub-mode leaves the end row unmet.
        QTest::newRow("never left") << two << navigation << toConfig + QStringList{"R1:int g0/0", "R1:no shut"} << "10";
        // do runs the abbreviated show from configuration mode, meeting a row written at the
        // privileged prompt.
        QTest::newRow("show through do") << two << QStringList{"R1 # show ip route"} << toConfig + QStringList{"R1:do sh ip ro"} << "1";
        // A different show command fails the row, although do runs it the same way.
        QTest::newRow("another show") << two << QStringList{"R1 # show ip route"} << toConfig + QStringList{"R1:do sh run"} << "0";

        // Words by the console's rule.
        const QStringList dot1q{"R1 (config)# interface GigabitEthernet0/0.10", "R1 (config-subif)# encapsulation dot1q 10"};
        // dot is expanded to dot1q even though the full keyword ends in digits; both subinterface
        // rows are met.
        QTest::newRow("abbreviation with digits") << two << dot1q << toConfig + QStringList{"R1:int g0/0.10", "R1:encap dot 10"} << "11";
        // Tag 20 where 10 was asked: only the subinterface row is met.
        QTest::newRow("another tag") << two << dot1q << toConfig + QStringList{"R1:int g0/0.10", "R1:encap dot1q 20"} << "10";
        // A hostname compares without letter case, so EDGE meets Edge.
        QTest::newRow("value case ignored") << two << QStringList{"R1 (config)# hostname Edge"} << toConfig + QStringList{"R1:hostname EDGE"} << "1";
        // Three octets are not taken as an address, so the route row fails.
        QTest::newRow("a shortened value") << two << QStringList{"R1 (config)# ip route 10.0.0.0 255.0.0.0 10.0.12.2"}
                                           << toConfig + QStringList{"R1:ip route 10.0.0 255.0.0.0 10.0.12.2"} << "0";
        // The interface name with a space before its number is read as the same port.
        QTest::newRow("interface in words") << two << address
                                            << toConfig + QStringList{"R1:interface GigabitEthernet 0/0", "R1:ip add 10.0.0.1 255.255.255.0"} << "11";
        // gi followed by a space and 0/0 also names GigabitEthernet0/0.
        QTest::newRow("interface as gi 0/0") << two << address << toConfig + QStringList{"R1:int gi 0/0", "R1:ip add 10.0.0.1 255.255.255.0"} << "11";
        QTest::newRow("area in dotted form")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.0.0 0.0.0.255 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:net 10.0.0.0 0.0.0.255 area 0.0.0.0"} << "11";
        QTest::newRow("another area in dotted form")
            << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.0.0 0.0.0.255 area 0"}
            << toConfig + QStringList{"R1:router ospf 1", "R1:net 10.0.0.0 0.0.0.255 area 0.0.0.1"} << "10";
        // eq 80 meets a row written with eq www, the same pairing the list tests below rely on.
        QTest::newRow("a port by number for its name")
            << two << QStringList{"R1 (config)# access-list 101 permit tcp any any eq www"}
            << toConfig + QStringList{"R1:access-list 101 permit tcp any any eq 80"} << "1";
        // Port 23 is not the row's port, so the row fails.
        QTest::newRow("another port")
            << two << QStringList{"R1 (config)# access-list 101 permit tcp any any eq www"}
            << toConfig + QStringList{"R1:access-list 101 permit tcp any any eq 23"} << "0";
        // /24 written after the network is read as the mask 255.255.255.0.
        QTest::newRow("a pool's mask as a length")
            << two << QStringList{"R1 (config)# ip dhcp pool LAN", "R1 (dhcp-config)# network 192.168.1.0 255.255.255.0"}
            << toConfig + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.1.0 /24"} << "11";
        // A show command with an output filter still counts as the row's show.
        QTest::newRow("a look through a filter") << two << QStringList{"R1 # show running-config"}
                                                 << QStringList{"R1:en", "R1:sh run | include hostname"} << "1";
        // A row itself written with abbreviations (int g0/0) is met by the full words.
        QTest::newRow("interface as g0/0 in the row")
            << two << QStringList{"R1 (config)# int g0/0", "R1 (config-if)# ip address 10.0.0.1 255.255.255.0"}
            << toConfig + QStringList{"R1:interface GigabitEthernet0/0", "R1:ip address 10.0.0.1 255.255.255.0"} << "11";

        // What a router keeps: values it treats by case compare exactly, and a row the
        // console models is met by the configuration it leaves.
        const QString ospf = two + QStringLiteral("config R1 configure terminal\nconfig R1 interface g0/2\n"
                                                  "config R1 ip address 10.1.23.2 255.255.255.252\nconfig R1 no shutdown\n");
        // The lines, their password, then login: three rows, each credited on its own.
        const QStringList vty{"R1 (config)# line vty 0 4", "R1 (config-line)# password Lab0pw", "R1 (config-line)# login"};
        // A single global row that several key cases below meet or undo.
        const QStringList key{"R1 (config)# crypto key generate rsa modulus 1024"};
        // The router row plus a network statement whose /24 wildcard covers g0/2's address from
        // the ospf start.
        const QStringList area0{"R1 (config)# router ospf 1", "R1 (config-router)# network 10.1.23.0 0.0.0.255 area 0"};
        // A secret in other letters is a different secret, so the row fails.
        QTest::newRow("1: a secret in another case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username admin secret tr41ner"}
            << "0";
        // User names keep their case, so ADMIN is another user and the user the row names is never
        // made.
        QTest::newRow("1: the user's name in another case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username ADMIN secret Tr41ner"}
            << "0";
        // admin and ADMIN are two users. Removing ADMIN leaves admin with the row's secret, so the
        // row is met.
        QTest::newRow("1: two users whose names differ in case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"}
            << toConfig + QStringList{"R1:username admin secret Tr41ner", "R1:username ADMIN secret Other1", "R1:no username ADMIN"} << "1";
        // The row's secret goes to ADMIN and another secret to admin, so the user the row names
        // has the wrong secret.
        QTest::newRow("1: the user's secret given to a user of another case")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"}
            << toConfig + QStringList{"R1:username admin secret Other1", "R1:username ADMIN secret Tr41ner"} << "0";
        // The line password keeps its case. LAB0PW fails the password row while the line and login
        // rows hold: 101.
        QTest::newRow("2: a line password in another case")
            << two << vty << toConfig + QStringList{"R1:line vty 0 4", "R1:password LAB0PW", "R1:login"} << "101";
        // The enable secret keeps its case as well.
        QTest::newRow("3: the enable secret in another case")
            << two << QStringList{"R1 (config)# enable secret Cl4ss"} << toConfig + QStringList{"R1:enable secret cl4ss"} << "0";
        QTest::newRow("4: lines 0 to 15 hold lines 0 to 4")
            << two << vty << toConfig + QStringList{"R1:line vty 0 15", "R1:password Lab0pw", "R1:login"} << "111";
        // Lines 3 and 4 ask for a password from the start, as every virtual terminal line
        // does: only the password is missing there.
        QTest::newRow("4: lines 0 to 2 do not")
            << two << vty << toConfig + QStringList{"R1:line vty 0 2", "R1:password Lab0pw", "R1:login"} << "001";
        // no shut followed by ^Z on the same line runs the command, then leaves configuration;
        // both rows are met.
        QTest::newRow("5: no shut and Ctrl+Z on one line")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut^Z"} << "11";
        // ^C throws the typed line away, so no shutdown never runs.
        QTest::newRow("5: Ctrl+C abandons the line")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown"}
            << toConfig + QStringList{"R1:int g0/0", "R1:no shut^C"} << "10";
        QTest::newRow("6: a host by its keyword")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.1.5 0.0.0.0"}
            << toConfig + QStringList{"R1:access-list 10 permit host 192.168.1.5"} << "1";
        QTest::newRow("6: another host")
            << two << QStringList{"R1 (config)# access-list 10 permit 192.168.1.5 0.0.0.0"}
            << toConfig + QStringList{"R1:access-list 10 permit host 192.168.1.6"} << "0";
        // A leading zero in an octet gives the same number: 050 is read as 50, so the address row
        // is met.
        QTest::newRow("7: an address with a leading zero")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 192.168.50.1 255.255.255.0"}
            << toConfig + QStringList{"R1:int g0/0", "R1:ip address 192.168.050.1 255.255.255.0"} << "11";
        // general-keys before modulus still makes a 1024-bit key.
        QTest::newRow("8: general-keys before the size")
            << two << key << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa general-keys modulus 1024"}
            << "1";
        // Generating a key again at 512 and confirming with yes replaces the 1024 key, so the row
        // fails.
        QTest::newRow("9: the key made again at 512")
            << two << key
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024",
                                      "R1:crypto key generate rsa modulus 512", "R1:yes"}
            << "0";
        // Declining with no keeps the 1024 key, so the row still holds.
        QTest::newRow("9: the key made again at 512, declined")
            << two << key
            << toConfig + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024",
                                      "R1:crypto key generate rsa modulus 512", "R1:no"}
            << "1";
        QTest::newRow("10: the network as the interface's address")
            << ospf << area0 << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.2 0.0.0.0 area 0"} << "11";
        // The same statement in area 1 puts the interface in the wrong area.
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
            << "10";
        // A secondary address is added beside the primary rather than replacing it, so both rows
        // hold.
        QTest::newRow("a secondary address keeps the primary")
            << two << address
            << toConfig + QStringList{"R1:int g0/0", "R1:ip add 10.0.0.1 255.255.255.0", "R1:ip add 10.0.1.1 255.255.255.0 secondary"}
            << "11";
        // The range fa0/4 - 6 includes fa0/5, so the row's single port and both its settings are
        // met.
        QTest::newRow("a port of an interface range")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface FastEthernet0/5", "S1 (config-if)# switchport mode access",
                           "S1 (config-if)# switchport access vlan 30"}
            << QStringList{"S1:en", "S1:conf t", "S1:interface range fa0/4 - 6", "S1:switchport mode access", "S1:switchport access vlan 30"}
            << "111";
        // Each port of the range row is given the setting in its own interface mode, in either
        // order, and the range row is met.
        QTest::newRow("a range row met one port at a time")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface range FastEthernet0/5 - 6", "S1 (config-if-range)# switchport mode access"}
            << QStringList{"S1:en", "S1:conf t", "S1:int fa0/6", "S1:sw mo acc", "S1:int fa0/5", "S1:sw mo acc"} << "11";
        // fa0/6 is opened but left without the setting, so the range row's setting is not met on
        // every port.
        QTest::newRow("a range row with a port missed")
            << QStringLiteral("device S1 switch\n")
            << QStringList{"S1 (config)# interface range FastEthernet0/5 - 6", "S1 (config-if-range)# switchport mode access"}
            << QStringList{"S1:en", "S1:conf t", "S1:int fa0/5", "S1:sw mo acc", "S1:int fa0/6"} << "10";
        // Typed over three lines with $ as delimiter, the banner still meets a one-line row that
        // uses # as delimiter: the banner's text is what counts.
        QTest::newRow("a banner over several lines")
            << two << QStringList{"R1 (config)# banner motd #Authorized access only#"}
            << toConfig + QStringList{"R1:banner motd $", "R1:Authorized access only", "R1:$"} << "1";
        // configure with no argument asks where to configure from; the empty answer is credited as
        // configure terminal.
        QTest::newRow("configure answered at the question")
            << two << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:en", "R1:configure", "R1:"} << "11";

        // Round 3. A: an access list is read in order: its rows are met in their order,
        // and only when no earlier entry already matches all that a row's entry matches.
        const QStringList std10{"R1 (config)# access-list 10 deny host 192.168.10.5", "R1 (config)# access-list 10 permit any"};
        // The deny typed first, then permit any, as the rows list them.
        QTest::newRow("A: numbered, in order") << two << std10
                                               << toConfig + QStringList{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any"}
                                               << "11";
        QTest::newRow("A: numbered, in order, other spellings")
            << two << std10 << toConfig + QStringList{"R1:access-l 10 d 192.168.10.5", "R1:access-list 10 permit 0.0.0.0 255.255.255.255"} << "11";
        // permit any typed first already matches the host, so the deny is never met. Rows are met
        // only in their order, so the second row fails with it.
        QTest::newRow("A: numbered, reversed")
            << two << std10 << toConfig + QStringList{"R1:access-list 10 permit any", "R1:access-list 10 deny host 192.168.10.5"} << "00";
        // Removing the list and retyping it in order starts it afresh, so both rows are met.
        QTest::newRow("A: deleted and typed again in order")
            << two << std10
            << toConfig + QStringList{"R1:access-list 10 permit any", "R1:access-list 10 deny host 192.168.10.5", "R1:no access-list 10",
                                      "R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any"}
            << "11";
        // For a numbered list, the no form followed by an entry's words clears the whole list, so
        // the retyped entries arrive in order and both rows are met.
        QTest::newRow("A: numbered, deleted by an entry's words and typed again in order")
            << two << std10
            << toConfig + QStringList{"R1:access-list 10 permit any", "R1:access-list 10 deny host 192.168.10.5", "R1:no access-list 10 permit any",
                                      "R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any"}
            << "11";
        // The same no form after the right entries clears them both, so neither row stays met.
        QTest::newRow("A: numbered, in order, then deleted by an entry's words")
            << two << std10
            << toConfig + QStringList{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any",
                                      "R1:no access-list 10 deny host 192.168.10.5"}
            << "00";
        // List 010 is list 10, so the second entry joins the same list.
        QTest::newRow("A: numbered, a list number with a leading zero")
            << two << std10 << toConfig + QStringList{"R1:access-list 010 deny host 192.168.10.5", "R1:access-list 10 permit any"} << "11";
        // Typed with 010, the reversed order still leaves the deny behind permit any: 00.
        QTest::newRow("A: numbered, reversed, a list number with a leading zero")
            << two << std10 << toConfig + QStringList{"R1:access-list 010 permit any", "R1:access-list 10 deny host 192.168.10.5"} << "00";
        // no access-list 010 removes list 10.
        QTest::newRow("A: numbered, deleted by its number with a leading zero")
            << two << std10
            << toConfig + QStringList{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any", "R1:no access-list 010"} << "00";
        // One entry, reused as a row list of its own and as the start of the applied case.
        const QStringList permit10{"R1 (config)# access-list 10 permit 192.168.10.0 0.0.0.255"};
        // The list, then its application outbound on g0/1: three rows.
        const QStringList applied = permit10 + QStringList{"R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip access-group 10 out"};
        // Both the list line and the access-group accept the leading zero, so all three rows are
        // met.
        QTest::newRow("A: applied, the list's number with a leading zero")
            << two << applied
            << toConfig + QStringList{"R1:access-list 010 permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group 010 out"} << "111";
        // Group 100 is a different list from the row's 10, so only the access-group row fails.
        QTest::newRow("A: another list applied")
            << two << applied
            << toConfig + QStringList{"R1:access-list 10 permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group 100 out"} << "110";
        // The row's permit alone, typed exactly.
        QTest::newRow("A: the permit alone") << two << permit10 << toConfig + QStringList{"R1:access-list 10 permit 192.168.10.0 0.0.0.255"} << "1";
        // deny any before it already matches every packet the permit would, so the permit row is
        // never reached.
        QTest::newRow("A: the permit after deny any")
            << two << permit10 << toConfig + QStringList{"R1:access-list 10 deny any", "R1:access-list 10 permit 192.168.10.0 0.0.0.255"} << "0";
        QTest::newRow("A: the permit after a wider permit")
            << two << permit10 << toConfig + QStringList{"R1:access-list 10 permit 192.168.0.0 0.0.255.255", "R1:access-list 10 permit 192.168.10.0 0.0.0.255"}
            << "0";
        QTest::newRow("A: the permit after another host's deny")
            << two << permit10 << toConfig + QStringList{"R1:access-list 10 deny host 192.168.20.5", "R1:access-list 10 permit 192.168.10.0 0.0.0.255"}
            << "1";
        // The list's own line plus two entries: the named cases below report three flags.
        const QStringList named{"R1 (config)# ip access-list standard BLOCK", "R1 (config-std-nacl)# deny host 192.168.10.5",
                                "R1 (config-std-nacl)# permit any"};
        // Typed in order, the list line and both entries are met.
        QTest::newRow("A: named, in order") << two << named
                                            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:deny host 192.168.10.5", "R1:permit any"}
                                            << "111";
        // Reversed: the list line is met, but the deny lands behind permit any and both entry rows
        // fail.
        QTest::newRow("A: named, reversed") << two << named
                                            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:permit any", "R1:deny host 192.168.10.5"}
                                            << "100";
        // permit any takes sequence number 10, and 5 deny places the deny ahead of it, so the list
        // ends up in the rows' order.
        QTest::newRow("A: named, a sequence number puts it first")
            << two << named << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:permit any", "R1:5 deny host 192.168.10.5"} << "111";
        // The router refuses a host behind an entry that already holds it, so the deny
        // is never in the list and these end as "permit any" alone.
        QTest::newRow("A: named, reversed, then no 10 and the permit again")
            << two << named
            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:permit any", "R1:deny host 192.168.10.5", "R1:no 10", "R1:30 permit any"}
            << "100";
        // permit any is removed by its words and given again. The list still holds permit any
        // alone, because the deny was never accepted.
        QTest::newRow("A: named, reversed, then the permit removed by its words and given again")
            << two << named
            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:permit any", "R1:deny host 192.168.10.5", "R1:no permit any",
                                      "R1:permit any"}
            << "100";
        QTest::newRow("A: named, in order, then the deny removed in another spelling and given again")
            << two << named
            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:deny host 192.168.10.5", "R1:permit any",
                                      "R1:no deny 192.168.10.5 0.0.0.0", "R1:deny host 192.168.10.5"}
            << "100";
        // Rows carrying sequence numbers 10 and 20 are met by entries typed without them, since
        // those are the numbers the list assigns.
        QTest::newRow("A: named, rows with sequence numbers")
            << two
            << QStringList{"R1 (config)# ip access-list standard BLOCK", "R1 (config-std-nacl)# 10 deny host 192.168.10.5",
                           "R1 (config-std-nacl)# 20 permit any"}
            << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:deny host 192.168.10.5", "R1:permit any"} << "111";
        // Named-form rows for list 10, used to check the crossing between numbered and named
        // forms.
        const QStringList named10{"R1 (config)# ip access-list standard 10", "R1 (config-std-nacl)# deny host 192.168.10.5",
                                  "R1 (config-std-nacl)# permit any"};
        // Numbered access-list lines meet rows written in the named form for list 10, including
        // the list's own row.
        QTest::newRow("A: a numbered list in named rows, typed numbered")
            << two << named10 << toConfig + QStringList{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit any"} << "111";
        // In the reversed numbered order, only the list row is met.
        QTest::newRow("A: a numbered list in named rows, typed numbered, reversed")
            << two << named10 << toConfig + QStringList{"R1:access-list 10 permit any", "R1:access-list 10 deny host 192.168.10.5"} << "100";
        // ip access-list standard 010 opens list 10, so all three rows are met.
        QTest::newRow("A: a numbered list in named rows, its number with a leading zero")
            << two << named10 << toConfig + QStringList{"R1:ip access-list standard 010", "R1:deny host 192.168.10.5", "R1:permit any"} << "111";
        // The reverse crossing: numbered rows met by the named form.
        QTest::newRow("A: numbered rows, typed named")
            << two << std10 << toConfig + QStringList{"R1:ip access-list standard 10", "R1:deny host 192.168.10.5", "R1:permit any"} << "11";
        // The rows number the permit 20 and the deny 10, so the list reads deny, then permit,
        // whatever order the rows are written in.
        const QStringList renumbered{"R1 (config)# ip access-list standard BLOCK", "R1 (config-std-nacl)# 20 permit any",
                                     "R1 (config-std-nacl)# 10 deny host 192.168.10.5"};
        // Typed deny then permit with default numbers builds the numbered order, so all three rows
        // are met.
        QTest::newRow("A: named, rows numbered against their order, typed in the numbers' order")
            << two << renumbered << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:deny host 192.168.10.5", "R1:permit any"}
            << "111";
        // Typing the rows' own numbers, in the rows' order, builds the same list.
        QTest::newRow("A: named, rows numbered against their order, typed with the numbers")
            << two << renumbered << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:20 permit any", "R1:10 deny host 192.168.10.5"}
            << "111";
        // Typed without numbers in the rows' order, permit any comes first and holds the deny's
        // host, so only the list row is met.
        QTest::newRow("A: named, rows numbered against their order, typed in the rows' order")
            << two << renumbered << toConfig + QStringList{"R1:ip access-list standard BLOCK", "R1:permit any", "R1:deny host 192.168.10.5"}
            << "100";
        // An extended deny for one host and port, then permit ip any any.
        const QStringList ext{"R1 (config)# access-list 101 deny tcp any host 10.0.0.5 eq 23", "R1 (config)# access-list 101 permit ip any any"};
        // telnet is accepted for port 23, the port the row gives.
        QTest::newRow("A: extended, in order, a port by name")
            << two << ext << toConfig + QStringList{"R1:access-list 101 deny tcp any host 10.0.0.5 eq telnet", "R1:access-list 101 permit ip any any"}
            << "11";
        // A udp entry and a tcp entry for port 80 hold none of the deny's packets, so they do not
        // break the rows' order.
        QTest::newRow("A: extended, after entries that do not hold it")
            << two << ext
            << toConfig + QStringList{"R1:access-list 101 permit udp any any", "R1:access-list 101 permit tcp any host 10.0.0.5 eq 80",
                                      "R1:access-list 101 deny tcp any host 10.0.0.5 eq 23", "R1:access-list 101 permit ip any any"}
            << "11";
        // permit ip any any first holds every packet of the deny.
        QTest::newRow("A: extended, reversed")
            << two << ext << toConfig + QStringList{"R1:access-list 101 permit ip any any", "R1:access-list 101 deny tcp any host 10.0.0.5 eq 23"}
            << "00";
        QTest::newRow("A: extended, after a port range that holds it")
            << two << ext
            << toConfig + QStringList{"R1:access-list 101 permit tcp any 10.0.0.0 0.0.0.255 range 20 25",
                                      "R1:access-list 101 deny tcp any host 10.0.0.5 eq 23", "R1:access-list 101 permit ip any any"}
            << "00";
        // A named extended list: a permit for one host and port, then a deny of all IP to that
        // host.
        const QStringList web{"R1 (config)# ip access-list extended WEB", "R1 (config-ext-nacl)# permit tcp any host 10.0.0.5 eq www",
                              "R1 (config-ext-nacl)# deny ip any host 10.0.0.5"};
        QTest::newRow("A: named extended, in order")
            << two << web << toConfig + QStringList{"R1:ip access-list extended WEB", "R1:permit tcp any host 10.0.0.5 eq 80", "R1:deny ip any host 10.0.0.5"}
            << "111";
        // The deny is removed in the host-as-wildcard spelling and given again, so it ends after
        // the permit, as the rows ask.
        QTest::newRow("A: named extended, reversed, then the deny removed in another spelling and given again")
            << two << web
            << toConfig + QStringList{"R1:ip access-list extended WEB", "R1:deny ip any host 10.0.0.5", "R1:permit tcp any host 10.0.0.5 eq 80",
                                      "R1:no deny ip any 10.0.0.5 0.0.0.0", "R1:deny ip any host 10.0.0.5"}
            << "111";
        // Reversed: the deny matches everything the permit would, so the permit row fails and so
        // does the deny row after it.
        QTest::newRow("A: named extended, reversed")
            << two << web << toConfig + QStringList{"R1:ip access-list extended WEB", "R1:deny ip any host 10.0.0.5", "R1:permit tcp any host 10.0.0.5 eq 80"}
            << "100";

        // B: "no ip route NET MASK" removes every route to the prefix.
        const QStringList route2{"R1 (config)# ip route 192.168.2.0 255.255.255.0 10.0.12.2"};
        // The route exactly as the row writes it.
        QTest::newRow("B: the route") << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"} << "1";
        // no ip route with prefix and mask alone removes the route.
        QTest::newRow("B: removed without its next hop")
            << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2", "R1:no ip route 192.168.2.0 255.255.255.0"} << "0";
        // The no form removes both routes to the prefix, and retyping the row's route brings it
        // back.
        QTest::newRow("B: removed with another route to the prefix, then given again")
            << two << route2
            << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2", "R1:ip route 192.168.2.0 255.255.255.0 10.0.12.9",
                                      "R1:no ip route 192.168.2.0 255.255.255.0", "R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"}
            << "1";

        // C: the enable secret and the enable password are two settings.
        const QStringList enableSecret{"R1 (config)# enable secret Cl4ss"};
        // The secret exactly as written.
        QTest::newRow("C: the secret") << two << enableSecret << toConfig + QStringList{"R1:enable secret Cl4ss"} << "1";
        // The 0 marks the secret as given in clear text; it is the same secret.
        QTest::newRow("C: the secret given in clear with 0") << two << enableSecret << toConfig + QStringList{"R1:enable secret 0 Cl4ss"} << "1";
        // enable password set beside the secret and then removed leaves the secret, which is all
        // the row asks.
        QTest::newRow("C: a password beside the secret")
            << two << enableSecret << toConfig + QStringList{"R1:enable secret Cl4ss", "R1:enable password Other1", "R1:no enable password"} << "1";
        // enable password sets the other setting, so the secret row fails.
        QTest::newRow("C: the password is not the secret") << two << enableSecret << toConfig + QStringList{"R1:enable password Cl4ss"} << "0";
        // no enable secret removes the row's setting.
        QTest::newRow("C: the secret removed") << two << enableSecret << toConfig + QStringList{"R1:enable secret Cl4ss", "R1:no enable secret"} << "0";
        // A later secret leaves in place the password the row asks for.
        QTest::newRow("C: the password beside a later secret")
            << two << QStringList{"R1 (config)# enable password Pl41n"} << toConfig + QStringList{"R1:enable password Pl41n", "R1:enable secret Cl4ss"}
            << "1";
        // The secret carrying the password's text is not the password.
        QTest::newRow("C: the secret is not the password")
            << two << QStringList{"R1 (config)# enable password Pl41n"} << toConfig + QStringList{"R1:enable secret Pl41n"} << "0";
        // A 0 before a user's secret also means clear text.
        QTest::newRow("C: a user's secret given in clear with 0")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username admin secret 0 Tr41ner"} << "1";
        // password 0 on the lines sets the same password, so all three rows are met.
        QTest::newRow("C: a line password given in clear with 0")
            << two << vty << toConfig + QStringList{"R1:line vty 0 4", "R1:password 0 Lab0pw", "R1:login"} << "111";
        // The row's 0 also reads as clear text, so it is met by the bare password.
        QTest::newRow("C: a line password row with 0, given without")
            << two << QStringList{"R1 (config)# line vty 0 4", "R1 (config-line)# password 0 Lab0pw", "R1 (config-line)# login"}
            << toConfig + QStringList{"R1:line vty 0 4", "R1:password Lab0pw", "R1:login"} << "111";
        // Even with the 0, the line password keeps its case, so the password row fails.
        QTest::newRow("C: a line password given with 0 in another case")
            << two << vty << toConfig + QStringList{"R1:line vty 0 4", "R1:password 0 lab0pw", "R1:login"} << "101";
        // With both set at the start, enable asks for the secret; class, set with 0, opens
        // privileged mode.
        QTest::newRow("C: enable asks the secret given with 0")
            << two + QStringLiteral("config R1 configure terminal\nconfig R1 enable secret 0 class\nconfig R1 enable password other\n")
            << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:enable", "R1:class", "R1:conf t"} << "11";
        // The password other is refused three times because the secret applies, so privileged mode
        // is never reached.
        QTest::newRow("C: enable refuses the password while a secret is set")
            << two + QStringLiteral("config R1 configure terminal\nconfig R1 enable secret 0 class\nconfig R1 enable password other\n")
            << QStringList{"R1 > enable", "R1 # configure terminal"} << QStringList{"R1:enable", "R1:other", "R1:other", "R1:other", "R1:conf t"}
            << "00";

        // D: the forms a router takes for the same configuration.
        QTest::newRow("D: OSPF on the interface for a network statement")
            << ospf << area0 << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 1 area 0"} << "11";
        // ip ospf 1 area 1 on the interface: only the router row holds.
        QTest::newRow("D: OSPF on the interface in another area")
            << ospf << area0 << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 1 area 1"} << "10";
        // The interface form of OSPF as the rows' own form.
        const QStringList ospfIf{"R1 (config)# interface GigabitEthernet0/2", "R1 (config-if)# ip ospf 1 area 0"};
        QTest::newRow("D: OSPF on the interface") << ospf << ospfIf << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 1 area 0.0.0.0"} << "11";
        QTest::newRow("D: a network statement for OSPF on the interface")
            << ospf << ospfIf << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.0 0.0.0.3 area 0"} << "11";
        // Process 2 is not the row's process 1.
        QTest::newRow("D: OSPF on the interface, another process")
            << ospf << ospfIf << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 2 area 0"} << "10";
        // Adds an exit row, so the navigation is credited as a third row.
        const QStringList ospfIfLeft = ospfIf + QStringList{"R1 (config-if)# exit"};
        // With the network statement typed from router mode, the exit row is met as well: 111.
        QTest::newRow("D: a network statement for OSPF on the interface, the rows leaving it")
            << ospf << ospfIfLeft << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.0 0.0.0.3 area 0"} << "111";
        // In area 1, all three rows fail, including the exit row.
        QTest::newRow("D: a network statement of another area, the rows leaving it")
            << ospf << ospfIfLeft << toConfig + QStringList{"R1:router ospf 1", "R1:network 10.1.23.0 0.0.0.3 area 1"} << "000";
        // Staying on the interface after ip ospf leaves the exit row unmet: 110.
        QTest::newRow("D: OSPF on the interface, not left")
            << ospf << ospfIfLeft << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 1 area 0"} << "110";
        // An end row after the network statement is met by the interface form, and so are the two
        // rows before it.
        QTest::newRow("D: OSPF on the interface for a network statement, the rows leaving it")
            << ospf << area0 + QStringList{"R1 (config-router)# end"} << toConfig + QStringList{"R1:int g0/2", "R1:ip ospf 1 area 0"} << "111";
        // The router row plus one passive port.
        const QStringList passive{"R1 (config)# router ospf 1", "R1 (config-router)# passive-interface GigabitEthernet0/0"};
        // With every port passive by default and g0/1 made active again, g0/0 is still passive, so
        // the row is met.
        QTest::newRow("D: passive by the default")
            << two << passive << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface default", "R1:no passive-interface g0/1"} << "11";
        // g0/0 made active again, so the passive row fails.
        QTest::newRow("D: the default, but not this one")
            << two << passive << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface default", "R1:no passive-interface g0/0"} << "10";
        // Passive by default, with g0/1 active: three rows.
        const QStringList passiveDefault{"R1 (config)# router ospf 1", "R1 (config-router)# passive-interface default",
                                         "R1 (config-router)# no passive-interface GigabitEthernet0/1"};
        // The abbreviations passive-int and def and the port gi0/1 meet all three rows.
        QTest::newRow("D: the default and one active")
            << two << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-int def", "R1:no passive-int gi0/1"} << "111";
        // Only the router row holds: g0/1, the port the rows keep active, is made passive.
        QTest::newRow("D: the one active made passive")
            << two << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface g0/1"} << "100";
        // Where OSPF runs nowhere a passive setting means nothing: the default's row is
        // then met only by a configuration that holds it as typed.
        QTest::newRow("D: the others passive one by one")
            << two << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface g0/0", "R1:passive-interface g0/2"}
            << "101";
        // Nothing passive and OSPF running nowhere: g0/1 is active as the third row asks, but the
        // default row fails.
        QTest::newRow("D: none passive") << two << passiveDefault << toConfig + QStringList{"R1:router ospf 1"} << "101";
        const QString ospfAll = ospf + QStringLiteral("config R1 interface g0/0\nconfig R1 ip address 10.1.1.1 255.255.255.0\n"
                                                      "config R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\n"
                                                      "config R1 router ospf 1\nconfig R1 network 10.0.0.0 0.255.255.255 area 0\n");
        // Where OSPF runs, making g0/2 and g0/0 passive and leaving g0/1 active has the same
        // effect as the rows, so all three are met.
        QTest::newRow("D: the others passive one by one, where OSPF runs")
            << ospfAll << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface g0/2", "R1:passive-interface g0/0"}
            << "111";
        // g0/2 left active makes the default row fail.
        QTest::newRow("D: one of the others left active, where OSPF runs")
            << ospfAll << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface g0/0"} << "101";
        // g0/0 active and g0/1 passive: only the router row holds.
        QTest::newRow("D: the default with another one active, where OSPF runs")
            << ospfAll << passiveDefault << toConfig + QStringList{"R1:router ospf 1", "R1:passive-interface default", "R1:no passive-interface g0/0"}
            << "100";
        const QStringList vtyClass{"R1 (config)# line vty 0 4", "R1 (config-line)# access-class 10 in"};
        QTest::newRow("D: access-class on the lines") << two << vtyClass << toConfig + QStringList{"R1:line vty 0 15", "R1:access-class 10 in"} << "11";
        // out is not the row's in.
        QTest::newRow("D: access-class the other way") << two << vtyClass << toConfig + QStringList{"R1:line vty 0 4", "R1:access-class 10 out"} << "10";
        // One row, met or not by the spelling and value below.
        const QStringList domain{"R1 (config)# ip domain-name lab.example"};
        // ip domain name, written with a space, meets ip domain-name.
        QTest::newRow("D: ip domain name") << two << domain << toConfig + QStringList{"R1:ip domain name lab.example"} << "1";
        // A different domain value fails the row.
        QTest::newRow("D: another domain") << two << domain << toConfig + QStringList{"R1:ip domain name lab.test"} << "0";
        // A single switch with nothing configured.
        const QString sw = QStringLiteral("device S1 switch\n");
        // Opens global configuration on S1 for the switch cases.
        const QStringList s1Conf{"S1:en", "S1:conf t"};
        // Three rows: VLAN 30, its name, then VLAN 40.
        const QStringList vlans{"S1 (config)# vlan 30", "S1 (config-vlan)# name SALES", "S1 (config-vlan)# vlan 40"};
        // vlan 30,40 makes both VLANs at once; naming VLAN 30 again on its own meets the name row.
        QTest::newRow("D: VLANs in a list") << sw << vlans << s1Conf + QStringList{"S1:vlan 30,40", "S1:name SALES", "S1:vlan 30", "S1:name SALES"}
                                            << "111";
        // The range 30-40 makes every VLAN from 30 to 40, 40 among them.
        QTest::newRow("D: VLANs in a range") << sw << vlans << s1Conf + QStringList{"S1:vlan 30-40", "S1:vlan 30", "S1:name SALES"} << "111";
        // 30,41 leaves VLAN 40 out, so its row fails.
        QTest::newRow("D: a list without one") << sw << vlans << s1Conf + QStringList{"S1:vlan 30,41", "S1:vlan 30", "S1:name SALES"} << "110";
        // Six rows that open the port, set access mode, then four port-security settings.
        const QStringList secure{"S1 (config)# interface FastEthernet0/5", "S1 (config-if)# switchport mode access",
                                 "S1 (config-if)# switchport port-security", "S1 (config-if)# switchport port-security maximum 2",
                                 "S1 (config-if)# switchport port-security violation restrict",
                                 "S1 (config-if)# switchport port-security mac-address sticky"};
        // Every row met with abbreviations such as sw mo acc and viol rest.
        QTest::newRow("D: port security") << sw << secure
                                          << s1Conf + QStringList{"S1:int fa0/5", "S1:sw mo acc", "S1:sw port-sec", "S1:sw port-sec max 2",
                                                                  "S1:sw port-sec viol rest", "S1:sw port-sec mac-address sticky"}
                                          << "111111";
        // The settings in another order, with violation shutdown later replaced by restrict: the
        // last setting counts, so all six rows are met.
        QTest::newRow("D: port security in another order, shutdown first")
            << sw << secure
            << s1Conf + QStringList{"S1:int fa0/5", "S1:switchport mode access", "S1:switchport port-security mac-address sticky",
                                    "S1:switchport port-security violation shutdown", "S1:switchport port-security violation restrict",
                                    "S1:switchport port-security maximum 2", "S1:switchport port-security"}
            << "111111";
        // Without access mode the port refuses port security, so only the interface row is met.
        QTest::newRow("D: port security on a dynamic port")
            << sw << secure << s1Conf + QStringList{"S1:int fa0/5", "S1:sw port-sec", "S1:sw port-sec max 2", "S1:sw port-sec viol rest"}
            << "100000";
        // protect is not restrict, and removing the maximum fails the maximum row: 111001.
        QTest::newRow("D: port security, another violation mode")
            << sw << secure
            << s1Conf + QStringList{"S1:int fa0/5", "S1:sw mo acc", "S1:sw port-sec", "S1:sw port-sec max 2", "S1:sw port-sec viol prot",
                                    "S1:sw port-sec mac sticky", "S1:no sw port-sec max"}
            << "111001";
        // The route row is written at the global prompt after the interface rows, so a console
        // reaching it must run it globally from the sub-mode.
        const QStringList ipv6{"R1 (config)# ipv6 unicast-routing", "R1 (config)# interface GigabitEthernet0/0",
                               "R1 (config-if)# ipv6 address 2001:DB8:1::1/64", "R1 (config)# ipv6 route 2001:DB8:2::/64 2001:DB8:12::2"};
        // Typed as written: four rows met.
        QTest::newRow("D: IPv6") << two << ipv6
                                 << toConfig + QStringList{"R1:ipv6 unicast-routing", "R1:int g0/0", "R1:ipv6 address 2001:DB8:1::1/64",
                                                           "R1:ipv6 route 2001:DB8:2::/64 2001:DB8:12::2"}
                                 << "1111";
        // Lower-case hex, leading zeros, zero groups written out, gi0/0 and the abbreviated
        // unicast all meet the rows.
        QTest::newRow("D: IPv6 in other spellings")
            << two << ipv6
            << toConfig + QStringList{"R1:ipv6 route 2001:db8:2:0::/64 2001:0db8:0012:0:0::2", "R1:int gi0/0", "R1:ipv6 add 2001:db8:1:0:0:0:0:1/64",
                                      "R1:ipv6 unicast"}
            << "1111";
        // The address goes on g0/1, and routing and the route are undone afterwards, so none of
        // the four rows holds.
        QTest::newRow("D: IPv6 undone or elsewhere")
            << two << ipv6
            << toConfig + QStringList{"R1:ipv6 unicast-routing", "R1:int g0/1", "R1:ipv6 address 2001:DB8:1::1/64",
                                      "R1:ipv6 route 2001:DB8:2::/64 2001:DB8:12::2", "R1:no ipv6 unicast-routing",
                                      "R1:no ipv6 route 2001:DB8:2::/64"}
            << "0000";

        // E: a value the device keeps in one form meets a row written in another.
        QTest::newRow("E: a next hop with leading zeros")
            << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 010.0.012.002"} << "1";
        // The route typed with leading zeros is removed by the plain form, so it is gone and the
        // row fails.
        QTest::newRow("E: a next hop with leading zeros, removed as the device shows it")
            << two << route2
            << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 010.0.012.002", "R1:no ip route 192.168.2.0 255.255.255.0 10.0.12.2"} << "0";
        // Distance 1 is the default, the same as giving none.
        QTest::newRow("E: the default distance given") << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2 1"}
                                                       << "1";
        // A distance the row leaves out is the candidate's to add; one the row gives is not.
        QTest::newRow("E: a distance the row leaves out") << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2 5"}
                                                          << "1";
        // A row that itself gives distance 5.
        const QStringList route5{"R1 (config)# ip route 192.168.2.0 255.255.255.0 10.0.12.2 5"};
        // Distance 7 where the row asks 5: not met.
        QTest::newRow("E: another distance than the row's") << two << route5 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2 7"}
                                                            << "0";
        // No distance where the row asks 5: not met.
        QTest::newRow("E: no distance where the row gives one") << two << route5 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"}
                                                                << "0";
        // Out of the link whose far end holds the hop: the same place, once the link is addressed.
        const QString addressed = two + QStringLiteral("config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
                                                       "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n");
        // With g0/1 addressed at both ends, a route out of g0/1 at distance 5 reaches the next hop
        // the row names, so it is met.
        QTest::newRow("E: the row's distance through another way to the same place")
            << addressed << route5 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 g0/1 5"} << "1";
        // Without addresses on the link, g0/1 leads to no hop, so the route out of it is not the
        // row's.
        QTest::newRow("E: another way where the link holds no hop")
            << two << route5 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 g0/1 5"} << "0";
        // A NAT pool given with a netmask.
        const QStringList pool{"R1 (config)# ip nat pool PUB 203.0.113.1 203.0.113.2 netmask 255.255.255.252"};
        QTest::newRow("E: a pool by its prefix length") << two << pool << toConfig + QStringList{"R1:ip nat pool PUB 203.0.113.1 203.0.113.2 prefix-length 30"}
                                                        << "1";
        // 29 bits is another mask.
        QTest::newRow("E: a pool of another length") << two << pool << toConfig + QStringList{"R1:ip nat pool PUB 203.0.113.1 203.0.113.2 prefix-length 29"}
                                                     << "0";
        // exec-timeout given in minutes alone.
        const QStringList timeout{"R1 (config)# line vty 0 4", "R1 (config-line)# exec-timeout 5"};
        // 5 0 is five minutes and zero seconds, the same as 5.
        QTest::newRow("E: exec-timeout with its seconds") << two << timeout << toConfig + QStringList{"R1:line vty 0 4", "R1:exec-timeout 5 0"} << "11";
        // The reverse: a row with 0 seconds met by exec-t 5.
        QTest::newRow("E: exec-timeout without its seconds")
            << two << QStringList{"R1 (config)# line vty 0 4", "R1 (config-line)# exec-timeout 5 0"} << toConfig + QStringList{"R1:line vty 0 4", "R1:exec-t 5"}
            << "11";
        // Thirty seconds more is another timeout.
        QTest::newRow("E: exec-timeout with other seconds") << two << timeout << toConfig + QStringList{"R1:line vty 0 4", "R1:exec-timeout 5 30"} << "10";
        // Every VLAN allowed, written as the range 1-4094.
        const QStringList allowed{"S1 (config)# interface GigabitEthernet0/1", "S1 (config-if)# switchport trunk allowed vlan 1-4094"};
        // all meets a row listing 1-4094.
        QTest::newRow("E: every VLAN as all") << sw << allowed << s1Conf + QStringList{"S1:int g0/1", "S1:sw trunk allowed vlan all"} << "11";
        // And a row written with all is met by 1-4094.
        QTest::newRow("E: all as every VLAN")
            << sw << QStringList{"S1 (config)# interface GigabitEthernet0/1", "S1 (config-if)# switchport trunk allowed vlan all"}
            << s1Conf + QStringList{"S1:int g0/1", "S1:sw trunk allowed vlan 1-4094"} << "11";
        // 1-4093 leaves one VLAN out.
        QTest::newRow("E: all but one") << sw << allowed << s1Conf + QStringList{"S1:int g0/1", "S1:sw trunk allowed vlan 1-4093"} << "10";
        // One save row, met by several commands below.
        const QStringList save{"R1 # copy running-config startup-config"};
        // The empty line answers the destination-name prompt with its default.
        QTest::newRow("E: saved by copy") << two << save << QStringList{"R1:en", "R1:copy run start", "R1:"} << "1";
        // write memory saves without a prompt.
        QTest::newRow("E: saved by write memory") << two << save << QStringList{"R1:en", "R1:write memory"} << "1";
        // wr alone also saves.
        QTest::newRow("E: saved by wr") << two << save << QStringList{"R1:en", "R1:wr"} << "1";
        // The copy command meets a write memory row.
        QTest::newRow("E: copy for write") << two << QStringList{"R1 # write memory"} << QStringList{"R1:en", "R1:copy running-config startup-config", "R1:"}
                                           << "1";
        // Answering the prompt with another file copies elsewhere, so the save row fails.
        QTest::newRow("E: copied elsewhere") << two << save << QStringList{"R1:en", "R1:copy run start", "R1:flash:backup"} << "0";

        // G: a word the row's command could carry and the row leaves out is the
        // candidate's to add; one the row gives must hold, its default standing for it
        // when the candidate leaves it out.
        const QStringList subif{"R1 (config)# interface GigabitEthernet0/0.10", "R1 (config-subif)# encapsulation dot1q 10"};
        // Leaves R1 in the subinterface's sub-mode, so each case adds its one encapsulation line
        // there.
        const QStringList subifTyped = toConfig + QStringList{"R1:int g0/0.10"};
        // native added where the row leaves it out is the candidate's choice: met.
        QTest::newRow("G: native added") << two << subif << subifTyped + QStringList{"R1:encapsulation dot1q 10 native"} << "11";
        // The row asks native, and leaving it out fails the second row.
        QTest::newRow("G: native asked, left out")
            << two << QStringList{subif[0], subif[1] + QStringLiteral(" native")} << subifTyped + QStringList{"R1:encapsulation dot1q 10"} << "10";
        // permanent added where the row leaves it out: met.
        QTest::newRow("G: permanent added") << two << route2 << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2 permanent"} << "1";
        // permanent asked and left out: not met.
        QTest::newRow("G: permanent asked, left out")
            << two << QStringList{route2[0] + QStringLiteral(" permanent")} << toConfig + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"}
            << "0";
        // The router row, then default-information originate with no options.
        const QStringList originate{"R1 (config)# router ospf 1", "R1 (config-router)# default-information originate"};
        // Leaves R1 in OSPF router mode for each case's one line.
        const QStringList inOspf = toConfig + QStringList{"R1:router ospf 1"};
        // A metric the row does not name is accepted.
        QTest::newRow("G: a metric added") << two << originate << inOspf + QStringList{"R1:default-information originate metric 10"} << "11";
        // A metric type the row does not name is accepted too.
        QTest::newRow("G: a metric type added") << two << originate << inOspf + QStringList{"R1:default-information originate metric-type 1"} << "11";
        // always, added where the row leaves it out: met.
        QTest::newRow("G: always added") << two << originate << inOspf + QStringList{"R1:default-information originate always"} << "11";
        // always, metric and metric-type together are all additions the row leaves to the
        // candidate.
        QTest::newRow("G: all three added") << two << originate << inOspf + QStringList{"R1:default-information originate always metric 5 metric-type 1"}
                                            << "11";
        // The same rows with metric 10 appended to the second one.
        const QStringList metric10{originate[0], originate[1] + QStringLiteral(" metric 10")};
        // Metric 10 asked and left out: the default does not stand for 10.
        QTest::newRow("G: a metric asked, left out") << two << metric10 << inOspf + QStringList{"R1:default-information originate"} << "10";
        // Metric 20 where 10 is asked: not met.
        QTest::newRow("G: a metric asked, another given") << two << metric10 << inOspf + QStringList{"R1:default-information originate metric 20"}
                                                          << "10";
        // Leaving out metric 1 is met: this case treats 1 as the value the command takes when none
        // is given.
        QTest::newRow("G: the default metric asked, left out")
            << two << QStringList{originate[0], originate[1] + QStringLiteral(" metric 1")} << inOspf + QStringList{"R1:default-information originate"}
            << "11";
        // always asked and left out: not met.
        QTest::newRow("G: always asked, left out")
            << two << QStringList{originate[0], originate[1] + QStringLiteral(" always")} << inOspf + QStringList{"R1:default-information originate"} << "10";
        // Dynamic NAT through an interface, without overload.
        const QStringList dynamicNat{"R1 (config)# ip nat inside source list 1 interface GigabitEthernet0/1"};
        // overload, added where the row leaves it out, is the candidate's choice.
        QTest::newRow("G: overload added") << two << dynamicNat << toConfig + QStringList{"R1:ip nat inside source list 1 interface g0/1 overload"} << "1";
        // overload asked and left out: not met.
        QTest::newRow("G: overload asked, left out")
            << two << QStringList{dynamicNat[0] + QStringLiteral(" overload")} << toConfig + QStringList{"R1:ip nat inside source list 1 interface g0/1"}
            << "0";
        // A one-day lease asked in the pool.
        const QStringList leaseDay{"R1 (config)# ip dhcp pool LAN", "R1 (dhcp-config)# lease 1"};
        // The pool with no lease line meets lease 1, one day being the default this case relies
        // on.
        QTest::newRow("G: the default lease asked, left out") << two << leaseDay << toConfig + QStringList{"R1:ip dhcp pool LAN"} << "11";
        // 0 24 is zero days and twenty-four hours, which is one day.
        QTest::newRow("G: the default lease asked, in hours") << two << leaseDay << toConfig + QStringList{"R1:ip dhcp pool LAN", "R1:lease 0 24"} << "11";
        // Seven days is another lease.
        QTest::newRow("G: the default lease asked, a week given") << two << leaseDay << toConfig + QStringList{"R1:ip dhcp pool LAN", "R1:lease 7"} << "10";
        // The lines with a timeout of ten minutes and zero seconds.
        const QStringList tenMinutes{"R1 (config)# line vty 0 4", "R1 (config-line)# exec-timeout 10 0"};
        // Lines with no timeout line meet 10 0, taken here as the default.
        QTest::newRow("G: the default time-out asked, left out") << two << tenMinutes << toConfig + QStringList{"R1:line vty 0 4"} << "11";
        // A dead interval of 40 asked on g0/1.
        const QStringList dead40{"R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip ospf dead-interval 40"};
        // With default hellos, the dead interval is 40, so the interface alone meets the row.
        QTest::newRow("G: the dead interval the hellos imply asked, left out") << two << dead40 << toConfig + QStringList{"R1:int g0/1"} << "11";
        // hello 5 brings the dead interval down with it (to 20, the value the console-forms table
        // pairs with hello 5), so 40 no longer holds.
        QTest::newRow("G: a dead interval asked, hellos that imply another")
            << two << dead40 << toConfig + QStringList{"R1:int g0/1", "R1:ip ospf hello-interval 5"} << "10";
        // A dead interval of 30 beside hellos of 5 is an addition the row leaves to the candidate.
        QTest::newRow("G: hellos asked, a dead interval added")
            << two << QStringList{dead40[0], "R1 (config-if)# ip ospf hello-interval 5"}
            << toConfig + QStringList{"R1:int g0/1", "R1:ip ospf hello-interval 5", "R1:ip ospf dead-interval 30"} << "11";

        // A user row that names privilege 15.
        const QStringList privileged{"R1 (config)# username admin privilege 15 secret Tr41ner"};
        // Privilege 15 asked and left out: not met.
        QTest::newRow("G: a privilege level asked, left out") << two << privileged << toConfig + QStringList{"R1:username admin secret Tr41ner"} << "0";
        // Retyping the user with privilege 15 afterwards meets the row.
        QTest::newRow("G: a privilege level asked, given after the user")
            << two << privileged << toConfig + QStringList{"R1:username admin secret Tr41ner", "R1:username admin privilege 15 secret Tr41ner"} << "1";
        // A privilege added where the row has none is accepted.
        QTest::newRow("G: a privilege level added")
            << two << QStringList{"R1 (config)# username admin secret Tr41ner"} << toConfig + QStringList{"R1:username admin privilege 15 secret Tr41ner"} << "1";

        // H: letter case counts for credentials alone; every other name and text
        // compares without it.
        QTest::newRow("H: a description in capitals")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# description Link to the LAN"}
            << toConfig + QStringList{"R1:int g0/0", "R1:description LINK TO THE LAN"} << "11";
        // A different word makes a different description.
        QTest::newRow("H: another description")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# description Link to the LAN"}
            << toConfig + QStringList{"R1:int g0/0", "R1:description Link to the WAN"} << "10";
        // A VLAN name in small letters meets SALES.
        QTest::newRow("H: a VLAN name in small letters") << sw << vlans << s1Conf + QStringList{"S1:vlan 30", "S1:name sales", "S1:vlan 40"} << "111";
        // Banner text compares without letter case.
        QTest::newRow("H: a banner in small letters")
            << two << QStringList{"R1 (config)# banner motd #Authorized access only#"} << toConfig + QStringList{"R1:banner motd #authorized ACCESS only#"} << "1";
        // A DHCP pool and its network.
        const QStringList office{"R1 (config)# ip dhcp pool OFFICE", "R1 (dhcp-config)# network 192.168.20.0 255.255.255.0"};
        // A pool name compares without letter case.
        QTest::newRow("H: a pool named in small letters") << two << office
                                                          << toConfig + QStringList{"R1:ip dhcp pool office", "R1:network 192.168.20.0 255.255.255.0"} << "11";
        // OFFICES is another name, so neither row is met.
        QTest::newRow("H: a pool of another name") << two << office << toConfig + QStringList{"R1:ip dhcp pool OFFICES", "R1:network 192.168.20.0 255.255.255.0"}
                                                   << "00";
        // A named list, its entry, then the list applied outbound.
        const QStringList officeList{"R1 (config)# ip access-list standard OFFICE", "R1 (config-std-nacl)# permit 192.168.10.0 0.0.0.255",
                                     "R1 (config-std-nacl)# interface GigabitEthernet0/1", "R1 (config-if)# ip access-group OFFICE out"};
        // Made and applied in small letters: all four rows met.
        QTest::newRow("H: a list named in small letters, applied so")
            << two << officeList
            << toConfig + QStringList{"R1:ip access-list standard office", "R1:permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group office out"}
            << "1111";
        // Each row holds by itself; that the name applied is not the list's own shows in
        // what the network does.
        QTest::newRow("H: a list applied by its name in small letters")
            << two << officeList
            << toConfig + QStringList{"R1:ip access-list standard OFFICE", "R1:permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group office out"}
            << "1111";
        // A NAT pool name compares without letter case.
        QTest::newRow("H: a NAT pool named in small letters")
            << two << QStringList{"R1 (config)# ip nat pool PUB 203.0.113.1 203.0.113.2 netmask 255.255.255.252"}
            << toConfig + QStringList{"R1:ip nat pool pub 203.0.113.1 203.0.113.2 netmask 255.255.255.252"} << "1";
        // An OSPF key is a credential and keeps its case: the key row fails.
        QTest::newRow("H: an OSPF key in small letters")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip ospf message-digest-key 1 md5 Key0ne"}
            << toConfig + QStringList{"R1:int g0/1", "R1:ip ospf message-digest-key 1 md5 key0ne"} << "10";

        // I: the settings of discard routes, relays, VLAN state, voice VLANs, OSPF costs,
        // link kinds, stub areas, redistribution and plain-text keys, each by its value.
        const QStringList discard{"R1 (config)# ip route 10.0.0.0 255.0.0.0 Null0"};
        // null0 in small letters meets Null0.
        QTest::newRow("I: a discard route") << two << discard << toConfig + QStringList{"R1:ip route 10.0.0.0 255.0.0.0 null0"} << "1";
        // A route out of g0/1 is not a discard route.
        QTest::newRow("I: a discard route out of a port instead") << two << discard << toConfig + QStringList{"R1:ip route 10.0.0.0 255.0.0.0 g0/1"} << "0";
        // Distance 250 asked and left out: not met.
        QTest::newRow("I: a discard route at the row's distance, left out")
            << two << QStringList{"R1 (config)# ip route 10.0.0.0 255.0.0.0 Null0 250"} << toConfig + QStringList{"R1:ip route 10.0.0.0 255.0.0.0 Null0"} << "0";
        // Two relays on one port.
        const QStringList relays{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip helper-address 10.0.0.5",
                                 "R1 (config-if)# ip helper-address 10.0.0.6"};
        // The two relays typed in the other order meet both rows.
        QTest::newRow("I: two relays in the other order")
            << two << relays << toConfig + QStringList{"R1:int g0/0", "R1:ip helper-address 10.0.0.6", "R1:ip helper-address 10.0.0.5"} << "111";
        // Each relay row is met by its own relay.
        QTest::newRow("I: one relay of two") << two << relays << toConfig + QStringList{"R1:int g0/0", "R1:ip helper-address 10.0.0.5"} << "110";
        // A VLAN shut in its own sub-mode.
        const QStringList vlanShut{"S1 (config)# vlan 30", "S1 (config-vlan)# shutdown"};
        // shutdown in the VLAN's sub-mode meets the row.
        QTest::newRow("I: a VLAN shut") << sw << vlanShut << s1Conf + QStringList{"S1:vlan 30", "S1:shutdown"} << "11";
        // state suspend is not the shutdown the row asks.
        QTest::newRow("I: a VLAN suspended for shut") << sw << vlanShut << s1Conf + QStringList{"S1:vlan 30", "S1:state suspend"} << "10";
        // Voice VLAN 151 is not 150.
        QTest::newRow("I: a voice VLAN")
            << sw << QStringList{"S1 (config)# interface FastEthernet0/5", "S1 (config-if)# switchport voice vlan 150"}
            << s1Conf + QStringList{"S1:int fa0/5", "S1:switchport voice vlan 151"} << "10";
        // Three settings on one link, each judged by its value.
        const QStringList linkKind{"R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip ospf network point-to-point",
                                   "R1 (config-if)# ip ospf cost 50", "R1 (config-if)# bandwidth 10000"};
        // The settings typed in another order still meet all four rows.
        QTest::newRow("I: a link's kind, cost and bandwidth")
            << two << linkKind << toConfig + QStringList{"R1:int g0/1", "R1:bandwidth 10000", "R1:ip ospf cost 50", "R1:ip ospf network point-to-point"}
            << "1111";
        // Cost 40 fails the cost row, and the network-type row fails because the link stays
        // broadcast: 1001.
        QTest::newRow("I: another cost, the link left broadcast")
            << two << linkKind << toConfig + QStringList{"R1:int g0/1", "R1:bandwidth 10000", "R1:ip ospf cost 40"} << "1001";
        // A stub area, a reference bandwidth and static redistribution in one process.
        const QStringList process{"R1 (config)# router ospf 1", "R1 (config-router)# area 1 stub", "R1 (config-router)# auto-cost reference-bandwidth 1000",
                                  "R1 (config-router)# redistribute static"};
        // redistribute static subnets meets redistribute static, and the settings in any order
        // meet all four rows.
        QTest::newRow("I: a stub area, a reference bandwidth, static routes handed on with their subnets")
            << two << process << inOspf + QStringList{"R1:redistribute static subnets", "R1:auto-cost reference-bandwidth 1000", "R1:area 1 stub"} << "1111";
        // The default reference bandwidth is not 1000, so that row fails.
        QTest::newRow("I: the default reference bandwidth for the row's")
            << two << process << inOspf + QStringList{"R1:redistribute static", "R1:area 1 stub"} << "1101";
        // area 0 stub is refused, so its row fails.
        QTest::newRow("I: the backbone refused as a stub") << two << QStringList{"R1 (config)# router ospf 1", "R1 (config-router)# area 0 stub"}
                                                           << inOspf + QStringList{"R1:area 0 stub"} << "10";
        // The plain-text key keeps its case: 110.
        QTest::newRow("I: a plain-text key in small letters")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip ospf authentication", "R1 (config-if)# ip ospf authentication-key Key0ne"}
            << toConfig + QStringList{"R1:int g0/1", "R1:ip ospf authentication", "R1:ip ospf authentication-key key0ne"} << "110";
        // Plain-text area authentication is a setting of its own, held however the rows
        // after it in the process are met (here the link put in OSPF on the interface).
        const QStringList areaPlain{"R1 > enable", "R1 # configure terminal", "R1 (config)# router ospf 1", "R1 (config-router)# area 0 authentication",
                                    "R1 (config-router)# network 10.0.12.0 0.0.0.3 area 0"};
        // Puts the link in area 0 from the interface, then opens the process for the
        // authentication line each case adds.
        const QStringList onLink = toConfig + QStringList{"R1:int g0/1", "R1:ip ospf 1 area 0", "R1:router ospf 1"};
        // All five rows are met, the network statement among them by the interface setting.
        QTest::newRow("I: plain-text area authentication, the link in OSPF on the interface")
            << loopbacksStart() << areaPlain << onLink + QStringList{"R1:area 0 authentication"} << "11111";
        // message-digest is not plain text, so the authentication row fails and the rest hold.
        QTest::newRow("I: message-digest area authentication for plain text")
            << loopbacksStart() << areaPlain << onLink + QStringList{"R1:area 0 authentication message-digest"} << "11101";
        // area 1 authentication leaves area 0 without it.
        QTest::newRow("I: plain-text area authentication, another area")
            << loopbacksStart() << areaPlain << onLink + QStringList{"R1:area 1 authentication"} << "11101";

        // F: what the console shows at a new session leaves the check as it was.
        const QStringList hostname{"R1 > enable", "R1 # configure terminal", "R1 (config)# hostname Edge"};
        // end and exit close the session, and the banner is shown at the next one; en and conf t
        // then reach the hostname row.
        QTest::newRow("F: the banner at a new session")
            << two << hostname
            << toConfig + QStringList{"R1:banner motd #Authorized only#", "R1:end", "R1:exit", "R1:en", "R1:conf t", "R1:hostname Edge"} << "111";
        // After the console login is set, Lab0pw answers the new session's password prompt and the
        // rows carry on.
        QTest::newRow("F: the console password at a new session")
            << two << hostname
            << toConfig + QStringList{"R1:line con 0", "R1:password Lab0pw", "R1:login", "R1:end", "R1:exit", "R1:Lab0pw", "R1:en", "R1:conf t",
                                      "R1:hostname Edge"}
            << "111";
        // The same, with the password set as password 0 Lab0pw.
        QTest::newRow("F: the console password given with 0 at a new session")
            << two << hostname
            << toConfig + QStringList{"R1:line con 0", "R1:password 0 Lab0pw", "R1:login", "R1:end", "R1:exit", "R1:Lab0pw", "R1:en", "R1:conf t",
                                      "R1:hostname Edge"}
            << "111";
        // lab0pw fails the case-kept password, so the session never opens and the hostname is
        // never set: 110.
        QTest::newRow("F: the console password missed three times")
            << two << hostname
            << toConfig + QStringList{"R1:line con 0", "R1:password Lab0pw", "R1:login", "R1:end", "R1:exit", "R1:lab0pw", "R1:en", "R1:conf t",
                                      "R1:hostname Edge"}
            << "110";

        // The order of devices and of independent contexts does not matter.
        QTest::newRow("devices in another order")
            << two << QStringList{"R1 (config)# ip route 10.2.0.0 255.255.0.0 10.0.12.2", "R2 (config)# ip route 10.1.0.0 255.255.0.0 10.0.12.1"}
            << QStringList{"R2:en", "R2:conf t", "R2:ip route 10.1.0.0 255.255.0.0 10.0.12.1", "R1:en", "R1:conf t",
                           "R1:ip route 10.2.0.0 255.255.0.0 10.0.12.2"}
            << "11";
        // g0/2 is configured first, though the rows list g0/0 first; all four rows are met.
        QTest::newRow("ports in another order")
            << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no shutdown", "R1 (config-if)# interface GigabitEthernet0/2",
                                  "R1 (config-if)# shutdown"}
            << toConfig + QStringList{"R1:int g0/2", "R1:shut", "R1:int g0/0", "R1:no shut"} << "1111";
        // Leaving privileged mode by exit and logging in again meets all three rows.
        QTest::newRow("logged out and back")
            << two << QStringList{"R1 > enable", "R1 # configure terminal", "R1 (config)# hostname Edge"}
            << QStringList{"R1:en", "R1:exit", "R1:en", "R1:conf t", "R1:hostname Edge"} << "111";
    }
    // The comparison for check_data: per-row credit, not the verdict.
    void check() {
        QFETCH(QString, start);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        QFETCH(QString, credited);
        QString transcript;
        // met holds one flag per expected row, in the rows' order.
        const QVector<bool> flags = judged(start, rows, typed, &transcript).met;
        QString got;
        // The flags as a 0/1 string to compare with the table: {true, false} gives 10.
        for (bool f : flags) got += f ? u'1' : u'0';
        // The transcript is printed after the got string, so a failing row shows what the console
        // did.
        QVERIFY2(got == credited, qPrintable(got + QStringLiteral(" for\n") + transcript));
    }

    // What two networks do, each typed on the console: each pair does the same, or not,
    // by the hosts' traffic, who gets in and what hosts are given, however it is written.
    void sameBehaviour_data() {
        // Four columns: the start, two typed sequences, and whether their networks behave alike.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        // Both sequences are replayed from this one start, so any difference comes from what was
        // typed.
        const QString edge = edgeStart();
        // Opens R1's global configuration.
        const QStringList conf{"R1:en", "R1:conf t"};
        // Each list is applied inbound on g0/0. The list number is passed separately, so standard
        // and extended numbers both work.
        auto inbound = [&](const QStringList& entries, const QString& list) {
            return conf + entries + QStringList{"R1:int g0/0", "R1:ip access-group " + list + " in"};
        };
        QTest::newRow("list: host A and A 0.0.0.0") << edge << inbound({"R1:access-list 10 permit host 192.168.10.5"}, "10")
                                                  << inbound({"R1:access-list 10 permit 192.168.10.5 0.0.0.0"}, "10") << true;
        // range 80 80 is the single port 80.
        QTest::newRow("list: eq 80 and range 80 80") << edge << inbound({"R1:access-list 101 permit tcp any any eq 80"}, "101")
                                                    << inbound({"R1:access-list 101 permit tcp any any range 80 80"}, "101") << true;
        // www and 80 are the same port.
        QTest::newRow("list: eq www and eq 80") << edge << inbound({"R1:access-list 101 permit tcp any any eq www"}, "101")
                                               << inbound({"R1:access-list 101 permit tcp any any eq 80"}, "101") << true;
        // Ports 80 and 81 decide differently.
        QTest::newRow("list: eq 80 and eq 81") << edge << inbound({"R1:access-list 101 permit tcp any any eq 80"}, "101")
                                              << inbound({"R1:access-list 101 permit tcp any any eq 81"}, "101") << false;
        const QStringList disjoint{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit 192.168.20.0 0.0.0.255"};
        // With no packet in common, swapping the entries changes no decision.
        QTest::newRow("list: entries with no packet in common swapped")
            << edge << inbound(disjoint, "10") << inbound({disjoint[1], disjoint[0]}, "10") << true;
        const QStringList overlapping{"R1:access-list 10 deny host 192.168.10.5", "R1:access-list 10 permit 192.168.10.0 0.0.0.255"};
        // Overlapping entries swapped put the permit ahead of the host's deny, so the host gets
        // through.
        QTest::newRow("list: overlapping entries swapped") << edge << inbound(overlapping, "10") << inbound({overlapping[1], overlapping[0]}, "10")
                                                          << false;
        QTest::newRow("list: an entry shadowed by one before it") << edge << inbound(overlapping, "10")
                                                                 << inbound(overlapping + QStringList{"R1:access-list 10 permit host 192.168.10.9"}, "10")
                                                                 << true;
        // permit any lets through everything the list used to drop.
        QTest::newRow("list: permit any at the end") << edge << inbound(overlapping, "10")
                                                    << inbound(overlapping + QStringList{"R1:access-list 10 permit any"}, "10") << false;
        // deny any at the end repeats what the list already does with unmatched packets.
        QTest::newRow("list: deny any at the end") << edge << inbound(overlapping, "10")
                                                  << inbound(overlapping + QStringList{"R1:access-list 10 deny any"}, "10") << true;
        // log changes no decision.
        QTest::newRow("list: the log keyword") << edge << inbound(overlapping, "10")
                                              << inbound({"R1:access-list 10 deny host 192.168.10.5 log", overlapping[1]}, "10") << true;
        // A standard entry and an extended permit ip from the same source decide alike.
        QTest::newRow("list: a standard list and an extended one deciding the same")
            << edge << inbound({"R1:access-list 10 permit 192.168.10.0 0.0.0.255"}, "10")
            << inbound({"R1:access-list 110 permit ip 192.168.10.0 0.0.0.255 any"}, "110") << true;
        // Permitting tcp only drops the other protocols the standard list lets through.
        QTest::newRow("list: the extended one for one protocol only")
            << edge << inbound({"R1:access-list 10 permit 192.168.10.0 0.0.0.255"}, "10")
            << inbound({"R1:access-list 110 permit tcp 192.168.10.0 0.0.0.255 any"}, "110") << false;
        QTest::newRow("list: a wildcard with a bit apart, and the two ranges it stands for")
            << edge << inbound({"R1:access-list 10 permit 10.0.0.0 0.0.2.255"}, "10")
            << inbound({"R1:access-list 10 permit 10.0.2.0 0.0.0.255", "R1:access-list 10 permit 10.0.0.0 0.0.0.255"}, "10") << true;
        // No list at all behaves like a list that permits any.
        QTest::newRow("list: none, and one that lets everything through") << edge << conf << inbound({"R1:access-list 10 permit any"}, "10")
                                                                          << true;
        // Applying a list that was never made behaves like no list.
        QTest::newRow("list: none, and one that is not defined") << edge << conf << inbound({}, "10") << true;
        // The same list applied outbound instead of inbound filters other traffic.
        QTest::newRow("list: the same list out instead of in")
            << edge << inbound(overlapping, "10") << conf + overlapping + QStringList{"R1:int g0/0", "R1:ip access-group 10 out"} << false;

        // R1 between R2 and R3, each link up.
        const QString two = QStringLiteral(
            "device R1 router\ndevice R2 router\ndevice R3 router\nlink R1 g0/1 R2 g0/1\nlink R1 g0/0 R3 g0/0\n"
            "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
            "config R1 interface g0/0\nconfig R1 ip address 192.168.1.1 255.255.255.0\nconfig R1 no shutdown\n"
            "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
            "config R3 configure terminal\nconfig R3 interface g0/0\nconfig R3 ip address 192.168.1.3 255.255.255.0\nconfig R3 no shutdown\n");
        const QStringList route = conf + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"};
        // A narrower route to the same hop forwards the same way.
        QTest::newRow("routes: a narrower route to the same hop beside a wider one")
            << two << route << route + QStringList{"R1:ip route 192.168.2.128 255.255.255.128 10.0.12.2"} << true;
        // Out of g0/1 reaches the same single neighbour as the route through 10.0.12.2.
        QTest::newRow("routes: out of the link, and through the hop beyond it")
            << two << route << conf + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 g0/1"} << true;
        // Sending through R3's address is another path.
        QTest::newRow("routes: another hop") << two << route << conf + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 192.168.1.3"} << false;
        // A route at distance 5 stays behind the distance-1 route and is never used while it
        // holds.
        QTest::newRow("routes: a route of greater distance behind it")
            << two << route << route + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 192.168.1.3 5"} << true;
        // A second route at the same distance shares the prefix with the first, which changes the
        // forwarding.
        QTest::newRow("routes: a route of the same distance beside it")
            << two << route << route + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 192.168.1.3"} << false;
        // A route whose hop no link reaches adds nothing to forwarding.
        QTest::newRow("routes: one whose hop is nowhere") << two << conf << conf + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.9.9.9"}
                                                         << true;
        // Shutting R2's end takes the link down, so the route no longer forwards.
        QTest::newRow("routes: the link shut at the far end")
            << two << route << route + QStringList{"R2:en", "R2:conf t", "R2:int g0/1", "R2:shutdown"} << false;

        // One router alone, so only access and credentials can differ.
        const QString bare = QStringLiteral("device R1 router\n");
        const QStringList vty = conf + QStringList{"R1:username admin secret Tr41ner", "R1:line vty 0 4", "R1:login local"};
        // transport input all changes nothing compared with no transport setting.
        QTest::newRow("lines: every protocol, and no setting") << bare << vty << vty + QStringList{"R1:transport input all"} << true;
        // SSH only shuts out protocols the lines took before.
        QTest::newRow("lines: SSH only, and no setting") << bare << vty << vty + QStringList{"R1:transport input ssh"} << false;
        // Logging, timeouts, a privilege level and a description change neither who gets in nor
        // traffic.
        QTest::newRow("lines: looks and privilege levels")
            << bare << vty
            << vty + QStringList{"R1:logging synchronous", "R1:exec-timeout 5 0", "R1:line con 0", "R1:logging synchronous",
                                 "R1:username admin privilege 15 secret Tr41ner", "R1:int g0/0", "R1:description to the LAN"}
            << true;
        // A line password with login replaces the local-user login.
        QTest::newRow("lines: a password for the local users")
            << bare << vty << conf + QStringList{"R1:username admin secret Tr41ner", "R1:line vty 0 4", "R1:password Tr41ner", "R1:login"} << false;
        // A second user can log in too.
        QTest::newRow("lines: another user beside") << bare << vty << vty + QStringList{"R1:username guest secret Tr41ner"} << false;
        // An access-class limits where sessions may come from.
        QTest::newRow("lines: access from a list") << bare << vty
                                                   << vty + QStringList{"R1:access-class 10 in", "R1:access-list 10 permit host 192.168.1.5"} << false;
        // The enable secret on its own.
        const QStringList secret = conf + QStringList{"R1:enable secret Cl4ss"};
        // The secret takes precedence over a password beside it, so access to privileged mode does
        // not change.
        QTest::newRow("privileged: a password beside the secret") << bare << secret << secret + QStringList{"R1:enable password Other1"} << true;
        // The same text as a password alone opens privileged mode the same way.
        QTest::newRow("privileged: the password alone") << bare << secret << conf + QStringList{"R1:enable password Cl4ss"} << true;
        // A secret in other letters is another secret.
        QTest::newRow("privileged: another secret") << bare << secret << conf + QStringList{"R1:enable secret cl4ss"} << false;
        // Encrypting passwords only changes how they are shown.
        QTest::newRow("privileged: passwords shown encrypted") << bare << secret << secret + QStringList{"R1:service password-encryption"} << true;
        // The DHCP service off stops the pools, and matters only where there are pools.
        const QStringList served = conf + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.1.0 255.255.255.0", "R1:exit"};
        // Turning the service off stops the pool that was serving.
        QTest::newRow("dhcp: the service off where a pool serves") << bare << served << served + QStringList{"R1:no service dhcp"} << false;
        // Turning the service on again restores it.
        QTest::newRow("dhcp: the service off, then on again")
            << bare << served << served + QStringList{"R1:no service dhcp", "R1:service dhcp"} << true;
        // served.mid(2) drops served's own en and conf t, so the service is turned off before the
        // pool is made and stays off.
        QTest::newRow("dhcp: the service off before the pool is made")
            << bare << served << conf + QStringList{"R1:no service dhcp"} + served.mid(2) << false;
        // With no pool, the service being off changes nothing.
        QTest::newRow("dhcp: the service off without a pool") << bare << conf << conf + QStringList{"R1:no service dhcp"} << true;
    }
    // The comparison for sameBehaviour_data: each typed sequence is replayed on its own and the
    // two resulting networks are compared.
    void sameBehaviour() {
        QFETCH(QString, start);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        // Each sequence is turned into console text and replayed from the same start.
        const SimConsole::Replay a = SimConsole::replay(start, {}, ConsoleScript::typed(start, first).split(QStringLiteral("\r\n")));
        const SimConsole::Replay b = SimConsole::replay(start, {}, ConsoleScript::typed(start, second).split(QStringLiteral("\r\n")));
        // An empty list of differences means the two networks behave alike; otherwise the
        // differences are joined into the failure text.
        const QStringList differences = SimConsole::differencesBetween(a.network, b.network);
        QVERIFY2(differences.isEmpty() == same, qPrintable(differences.join(QStringLiteral("; "))));
    }

    // Random pairs of access lists typed on the console: the check reads two lists as
    // deciding alike exactly when they decide alike for every packet, packet by packet.
    void listDecisions() {
        // A fixed seed makes the 300 pairs the same on every run.
        QRandomGenerator random(20240607);
        // Sources that nest inside one another (the host, its /30, its /24, its /16, its /8) plus
        // ones beside them, so entries often overlap and shadow.
        const QStringList sources{"any", "host 10.1.1.5", "10.1.1.0 0.0.0.255", "10.1.2.0 0.0.0.255", "10.1.0.0 0.0.255.255",
                                  "10.0.0.0 0.255.255.255", "10.1.1.4 0.0.0.3", "192.168.0.0 0.0.255.255"};
        // ip plus three specific protocols; only tcp and udp draw ports.
        const QStringList protocols{"ip", "tcp", "udp", "icmp"};
        // The empty string means no port; the rest include equal sets written two ways, such as eq
        // 80, eq www and range 80 80.
        const QStringList ports{"", "eq 80", "eq www", "range 80 80", "eq 23", "range 20 25", "gt 1023", "lt 1024", "neq 80"};
        // Draws one element uniformly; the list must not be empty.
        auto pick = [&](const QStringList& from) { return from[int(random.bounded(from.size()))]; };
        auto entry = [&](bool extended) {
            // permit or deny with equal odds.
            const QString action = random.bounded(2) ? QStringLiteral("permit") : QStringLiteral("deny");
            // A standard entry is an action and a source only.
            if (!extended) return action + u' ' + pick(sources);
            const QString protocol = pick(protocols);
            // Ports are drawn only for tcp and udp; ip and icmp get an empty port.
            const QString port = protocol == QLatin1String("tcp") || protocol == QLatin1String("udp") ? pick(ports) : QString();
            // trimmed() removes the trailing space left when the port is empty.
            return QStringLiteral("%1 %2 %3 %4 %5").arg(action, protocol, pick(sources), pick(sources), port).trimmed();
        };
        // Another spelling of the same entry, where there is one.
        auto respelled = [](QString e) {
            e.replace(QStringLiteral("host 10.1.1.5"), QStringLiteral("10.1.1.5 0.0.0.0"));
            // A one-port range written as eq.
            e.replace(QStringLiteral("range 80 80"), QStringLiteral("eq 80"));
            // Replaces every " any", whether it stands for the source or the destination.
            e.replace(QStringLiteral(" any"), QStringLiteral(" 0.0.0.0 255.255.255.255"));
            // log is appended as well, which decides nothing.
            return e + QStringLiteral(" log");
        };
        // Totals of pairs the probe reads as alike and as apart.
        int alike = 0, apart = 0;
        // 300 rounds, alternating standard and extended lists.
        for (int round = 0; round < 300; ++round) {
            // Odd rounds build extended lists, even rounds standard ones.
            const bool extended = round % 2;
            QStringList a;
            // One to five entries in the first list.
            for (int n = 1 + int(random.bounded(5)); n > 0; --n) a << entry(extended);
            // The second list starts as a copy and is changed by one of six mutations.
            QStringList b = a;
            switch (random.bounded(6)) {
            // Swapping the first entry with a later one changes decisions only where the two
            // overlap.
            case 0:
                // Skipped for a one-entry list, which has nothing to swap with.
                if (b.size() > 1) b.swapItemsAt(0, 1 + int(random.bounded(b.size() - 1)));
                break;
            // Removal can leave b empty, in which case the second list may be missing from the
            // device.
            case 1: b.removeAt(int(random.bounded(b.size()))); break;
            // Inserts a fresh entry at any position, the end included.
            case 2: b.insert(int(random.bounded(b.size() + 1)), entry(extended)); break;
            // Writes a respelled entry into a slot; the entry and the slot come from two separate
            // draws.
            case 3: b[int(random.bounded(b.size()))] = respelled(b[int(random.bounded(b.size()))]); break;
            // An explicit deny of everything at the end.
            case 4: b << (extended ? QStringLiteral("deny ip any any") : QStringLiteral("deny any")); break;
            // A fresh single-entry list in place of the copy.
            default: b = QStringList{entry(extended)}; break;
            }
            // Standard lists are typed as 1 and 2, extended ones as 101 and 102.
            const QString first = extended ? QStringLiteral("101") : QStringLiteral("1"), second = extended ? QStringLiteral("102") : QStringLiteral("2");
            // Both lists go onto the one router in the same session.
            QStringList typed{"R1:en", "R1:conf t"};
            // std::as_const keeps the loop from detaching the QStringList.
            for (const QString& e : std::as_const(a)) typed << QStringLiteral("R1:access-list %1 %2").arg(first, e);
            for (const QString& e : std::as_const(b)) typed << QStringLiteral("R1:access-list %1 %2").arg(second, e);
            // Replayed on a start with R1 alone.
            const SimConsole::Replay r = SimConsole::replay(QStringLiteral("device R1 router\n"), {},
                                                            ConsoleScript::typed(QStringLiteral("device R1 router\n"), typed).split(QStringLiteral("\r\n")));
            // R1 is the only device in the start, so it is device 0.
            const SimConsole::Device& d = r.network.devices[0];
            // Left null when the device holds no list of that name.
            const SimConsole::Acl *la = nullptr, *lb = nullptr;
            // Finds the two lists by name among the device's lists.
            for (const SimConsole::Acl& acl : d.acls) {
                if (acl.name == first) la = &acl;
                if (acl.name == second) lb = &acl;
            }
            // The first list always has at least one entry, so it must exist.
            QVERIFY2(la, qPrintable(a.join(QStringLiteral("; "))));  // the second may be left with no entry
            // Fails with both lists printed when the decision strings and the probe disagree.
            QVERIFY2(decisionsAgree(la, lb, &alike, &apart),
                     qPrintable(QStringLiteral("%1\n  against\n%2").arg(a.join(QStringLiteral("; ")), b.join(QStringLiteral("; ")))));
        }
        // Both outcomes are tried often.
        QVERIFY2(alike > 50 && apart > 50, qPrintable(QStringLiteral("%1 alike, %2 apart").arg(alike).arg(apart)));
    }

    // The verdict, against tasks of each kind the candidates get wrong or right in
    // more than one way: per task the asked form, other forms that make the same
    // network, and networks that do something else.
    void verdict_data() {
        // The shared four verdict columns.
        verdictColumns();
        // The edge router's start, where the provider link is g0/1.
        const QString edge = edgeStart();
        // One router with nothing configured.
        const QString bare = QStringLiteral("device R1 router\n");
        // Opens R1's global configuration.
        const QStringList r1{"R1:en", "R1:conf t"};
        // The two rows every R1 task here starts with.
        const QStringList r1Rows{"R1 > enable", "R1 # configure terminal"};

        // An access list applied out of the provider link.
        const QStringList acl = r1Rows + QStringList{"R1 (config)# access-list 10 permit 192.168.10.0 0.0.0.255",
                                                     "R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip access-group 10 out"};
        // The asked list typed exactly, applied outbound on g0/1.
        const QStringList aclTyped = r1 + QStringList{"R1:access-list 10 permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group 10 out"};
        // The list as asked.
        QTest::newRow("list: as asked") << edge << acl << aclTyped << true;
        QTest::newRow("list: named, host bits under the wildcard")
            << edge << acl
            << r1 + QStringList{"R1:ip access-list standard 10", "R1:permit 192.168.10.7 0.0.0.255", "R1:int g0/1", "R1:ip access-group 10 out"}
            << true;
        // aclTyped.mid(2) drops its own en and conf t, so the extra permit leads the list without
        // those lines typed twice.
        QTest::newRow("list: another network permitted before")
            << edge << acl << r1 + QStringList{"R1:access-list 10 permit 192.168.20.0 0.0.0.255"} + aclTyped.mid(2) << false;
        // permit any after the entry lets every other source out too.
        QTest::newRow("list: permit any after") << edge << acl << aclTyped + QStringList{"R1:access-list 10 permit any"} << false;
        // deny any repeats the list's own end.
        QTest::newRow("list: deny any after, as the list ends anyway")
            << edge << acl << aclTyped + QStringList{"R1:access-list 10 deny any"} << true;
        // The same list applied inbound as well filters traffic the task leaves alone.
        QTest::newRow("list: applied in the other direction as well")
            << edge << acl << aclTyped + QStringList{"R1:ip access-group 10 in"} << false;
        // A remark decides nothing.
        QTest::newRow("list: a remark") << edge << acl << aclTyped + QStringList{"R1:access-list 10 remark the LAN only"} << true;

        // OSPF on the link to the other routers.
        const QString three = threeStart();
        // Opens R3's global configuration.
        const QStringList r3{"R3:en", "R3:conf t"};
        // OSPF on R3's link to the other routers.
        const QStringList ospf{"R3 > enable", "R3 # configure terminal", "R3 (config)# router ospf 1",
                               "R3 (config-router)# network 10.1.23.0 0.0.0.3 area 0"};
        // The asked network statement typed exactly.
        const QStringList ospfTyped = r3 + QStringList{"R3:router ospf 1", "R3:network 10.1.23.0 0.0.0.3 area 0"};
        // The OSPF network as asked.
        QTest::newRow("ospf: as asked") << three << ospf << ospfTyped << true;
        QTest::newRow("ospf: the interface's own address") << three << ospf << r3 + QStringList{"R3:router ospf 1", "R3:network 10.1.23.2 0.0.0.0 area 0"}
                                                           << true;
        // Passive by default stops OSPF on the link, so routes are lost.
        QTest::newRow("ospf: passive-interface default") << three << ospf << ospfTyped + QStringList{"R3:passive-interface default"} << false;
        // Passive by default, with the link made active again: the same network.
        QTest::newRow("ospf: passive by default but the link")
            << three << ospf << ospfTyped + QStringList{"R3:passive-interface default", "R3:no passive-interface g0/2"} << true;
        // A /29 mask at one end only leaves the two ends of the link disagreeing.
        QTest::newRow("ospf: the link's mask changed at one end")
            << three << ospf << ospfTyped + QStringList{"R3:int g0/2", "R3:ip address 10.1.23.2 255.255.255.248"} << false;
        // Adds handing on a default route learned from a static default.
        const QStringList originate = ospf + QStringList{"R3 (config-router)# default-information originate",
                                                         "R3 (config-router)# exit", "R3 (config)# ip route 0.0.0.0 0.0.0.0 198.51.100.1"};
        // The same three lines typed after ospfTyped.
        const QStringList originateTyped = ospfTyped + QStringList{"R3:default-information originate", "R3:exit", "R3:ip route 0.0.0.0 0.0.0.0 198.51.100.1"};
        // The default handed on, as asked.
        QTest::newRow("ospf: a default handed on") << three << originate << originateTyped << true;
        // mid(0, size - 1) drops the last typed line, the static default through a hop, and puts
        // one out of g0/0 in its place.
        QTest::newRow("ospf: the default's route out of the link")
            << three << originate << originateTyped.mid(0, originateTyped.size() - 1) + QStringList{"R3:ip route 0.0.0.0 0.0.0.0 g0/0"} << true;
        // Without default-information originate, the other routers lose the default.
        QTest::newRow("ospf: the default no longer handed on")
            << three << originate << originateTyped + QStringList{"R3:router ospf 1", "R3:no default-information originate"} << false;
        // Taken back and given again, the network matches.
        QTest::newRow("ospf: the default taken back and handed on again")
            << three << originate
            << originateTyped + QStringList{"R3:router ospf 1", "R3:no default-information originate", "R3:default-information originate"} << true;

        // A router on a stick behind a switch's trunk.
        const QString roas = stickStart();
        // The fourteen router-on-a-stick rows.
        const QStringList stick = stickRows();
        // The switch's trunk lines, then the router's lines, both abbreviated.
        const QStringList stickTyped = stickTrunk() + stickRouter();
        // The router on a stick as asked.
        QTest::newRow("trunk: as asked") << roas << stick << stickTyped << true;
        // allowed vlan all is what a trunk allows anyway.
        QTest::newRow("trunk: every VLAN allowed by name") << roas << stick << stickTyped + QStringList{"S1:sw trunk allowed vlan all"} << true;
        // Allowing only VLAN 10 cuts VLAN 20 off.
        QTest::newRow("trunk: limited to one VLAN") << roas << stick << stickTyped + QStringList{"S1:sw trunk allowed vlan 10"} << false;
        // A native VLAN 10 on the switch alone sends VLAN 10 untagged where the router expects it
        // tagged.
        QTest::newRow("trunk: another native VLAN") << roas << stick << stickTyped + QStringList{"S1:sw trunk native vlan 10"} << false;
        // nonegotiate changes nothing the hosts see.
        QTest::newRow("trunk: negotiation off") << roas << stick << stickTyped + QStringList{"S1:switchport nonegotiate"} << true;

        // A DHCP server.
        const QStringList dhcp = dhcpRows();
        // Ends with exit, so any line typed after dhcpTyped starts in global configuration.
        const QStringList pool = QStringList{"R1:ip dhcp pool OFFICE"} + dhcpPool() + QStringList{"R1:exit"};
        // The exclusion, then the pool.
        const QStringList dhcpTyped = r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10"} + pool;
        // The DHCP server as asked.
        QTest::newRow("dhcp: as asked") << bare << dhcp << dhcpTyped << true;
        // Two ranges, .6 to .10 and .1 to .5, exclude the same ten addresses.
        QTest::newRow("dhcp: the exclusion as two ranges")
            << bare << dhcp
            << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.6 192.168.20.10", "R1:ip dhcp excluded-address 192.168.20.1 192.168.20.5"} + pool
            << true;
        // A wider exclusion up to .20 leaves fewer addresses to lease.
        QTest::newRow("dhcp: a wider exclusion left beside")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.20"} << false;
        // With the exclusion undone, .1 to .10 can be leased again.
        QTest::newRow("dhcp: the exclusion undone")
            << bare << dhcp << dhcpTyped + QStringList{"R1:no ip dhcp excluded-address 192.168.20.1 192.168.20.10"} << false;
        // Given again as .1 to .4 and .5 to .10, the exclusion covers the same addresses.
        QTest::newRow("dhcp: the exclusion undone, then given again in two ranges")
            << bare << dhcp
            << dhcpTyped + QStringList{"R1:no ip dhcp excluded-address 192.168.20.1 192.168.20.10", "R1:ip dhcp excluded-address 192.168.20.1 192.168.20.4",
                                       "R1:ip dhcp excluded-address 192.168.20.5 192.168.20.10"}
            << true;
        // Hosts lose the gateway the pool hands out.
        QTest::newRow("dhcp: the default router undone")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp pool OFFICE", "R1:no default-router 192.168.20.1"} << false;
        // Hosts lose the DNS server.
        QTest::newRow("dhcp: the DNS server undone")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp pool OFFICE", "R1:no dns-server 192.168.20.5"} << false;
        // Without its network, the pool leases nothing.
        QTest::newRow("dhcp: the pool's network undone")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp pool OFFICE", "R1:no network 192.168.20.0 255.255.255.0"} << false;
        // Undone and given again, the pool is as asked.
        QTest::newRow("dhcp: the default router undone and given again")
            << bare << dhcp
            << dhcpTyped + QStringList{"R1:ip dhcp pool OFFICE", "R1:no default-router 192.168.20.1", "R1:default-router 192.168.20.1"} << true;

        // Static NAT to a server.
        const QStringList nat = r1Rows + QStringList{"R1 (config)# ip nat inside source static 192.168.10.20 203.0.113.5",
                                                     "R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip nat inside",
                                                     "R1 (config-if)# interface GigabitEthernet0/1", "R1 (config-if)# ip nat outside"};
        // Ends with exit from interface mode, so extra lines start in global configuration.
        const QStringList natTyped = r1 + QStringList{"R1:ip nat inside source static 192.168.10.20 203.0.113.5", "R1:int g0/0", "R1:ip nat inside",
                                                      "R1:int g0/1", "R1:ip nat outside", "R1:exit"};
        // Static NAT as asked.
        QTest::newRow("nat: as asked") << edge << nat << natTyped << true;
        // A second inside address mapped to the same global address: this case expects the verdict
        // to stay right.
        QTest::newRow("nat: a second inside address to the same global address")
            << edge << nat << natTyped + QStringList{"R1:ip nat inside source static 192.168.10.21 203.0.113.5"} << true;
        // A port mapping for another server adds a way in from outside.
        QTest::newRow("nat: one port of another server beside")
            << edge << nat << natTyped + QStringList{"R1:ip nat inside source static tcp 192.168.10.30 22 203.0.113.6 22"} << false;
        // natTyped.mid(3) drops en, conf t and the static mapping, so only the mapping changes.
        QTest::newRow("nat: another global address")
            << edge << nat << r1 + QStringList{"R1:ip nat inside source static 192.168.10.20 203.0.113.6"} + natTyped.mid(3) << false;

        // SSH only, with a local user.
        const QStringList ssh = sshRows();
        // The four global settings of the SSH task.
        const QStringList sshGlobal = sshSettings();
        // The lines' settings, ending with exit.
        const QStringList vty = sshLines();
        // Ends in global configuration after the lines' exit.
        const QStringList sshTyped = r1 + sshGlobal + vty;
        // SSH as asked.
        QTest::newRow("ssh: as asked") << bare << ssh << sshTyped << true;
        // A privilege level changes who gets in by nothing.
        QTest::newRow("ssh: the user with a privilege level")
            << bare << ssh << sshTyped + QStringList{"R1:username admin privilege 15 secret Tr41ner"} << true;
        // Only ADMIN is made, so the user the lines expect does not exist.
        QTest::newRow("ssh: the user's name in capitals")
            << bare << ssh
            << r1 + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024", "R1:username ADMIN secret Tr41ner",
                                "R1:ip ssh version 2"} + vty
            << false;
        // ADMIN beside admin is a second user the lines let in.
        QTest::newRow("ssh: another user whose name differs in case")
            << bare << ssh << sshTyped + QStringList{"R1:username ADMIN secret Tr41ner"} << false;
        // Undoing transport input changes which protocols the lines take.
        QTest::newRow("ssh: the protocols undone") << bare << ssh << sshTyped + QStringList{"R1:line vty 0 4", "R1:no transport input"} << false;
        // Given again as ssh, the lines are as asked.
        QTest::newRow("ssh: the protocols undone and given again")
            << bare << ssh << sshTyped + QStringList{"R1:line vty 0 4", "R1:no transport input", "R1:transport input ssh"} << true;
        // Undoing the version changes the SSH service.
        QTest::newRow("ssh: the version undone") << bare << ssh << sshTyped + QStringList{"R1:no ip ssh version"} << false;
        // Without the domain, SSH is affected.
        QTest::newRow("ssh: the domain undone") << bare << ssh << sshTyped + QStringList{"R1:no ip domain-name lab.example"} << false;
        // The domain compares without letter case, so LAB.example restores it.
        QTest::newRow("ssh: the domain given again in other letters")
            << bare << ssh << sshTyped + QStringList{"R1:no ip domain-name lab.example", "R1:ip domain-name LAB.example"} << true;
        // Telnet is let in beside SSH.
        QTest::newRow("ssh: telnet let in beside") << bare << ssh << sshTyped + QStringList{"R1:line vty 0 4", "R1:transport input ssh telnet"}
                                                   << false;
        // Zeroize confirmed with yes, then a new key of the same size: same network.
        QTest::newRow("ssh: the key removed and made again")
            << bare << ssh << sshTyped + QStringList{"R1:crypto key zeroize rsa", "R1:yes", "R1:crypto key generate rsa modulus 1024"} << true;
        // Without the key, SSH stops.
        QTest::newRow("ssh: the key removed") << bare << ssh << sshTyped + QStringList{"R1:crypto key zeroize rsa", "R1:yes"} << false;
        // Both protocols allowed on the lines.
        const QStringList twoProtocols = r1Rows + QStringList{"R1 (config)# line vty 0 4", "R1 (config-line)# transport input ssh telnet"};
        // all allows the same as ssh and telnet here.
        QTest::newRow("lines: two protocols as all") << bare << twoProtocols << r1 + QStringList{"R1:line vty 0 4", "R1:transport input all"}
                                                     << true;
        // Order of the protocols does not matter.
        QTest::newRow("lines: two protocols the other way round")
            << bare << twoProtocols << r1 + QStringList{"R1:line vty 0 4", "R1:transport input telnet ssh"} << true;
        // SSH alone shuts out telnet.
        QTest::newRow("lines: one of the two") << bare << twoProtocols << r1 + QStringList{"R1:line vty 0 4", "R1:transport input ssh"} << false;

        // Static routes between two LANs.
        const QStringList route = r1Rows + QStringList{"R1 (config)# ip route 192.168.2.0 255.255.255.0 10.0.12.2"};
        // The route typed exactly.
        const QStringList routeTyped = r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"};
        // The static route as asked.
        QTest::newRow("route: as asked") << staticStart() << route << routeTyped << true;
        // Exit interface plus next hop reaches the same hop.
        QTest::newRow("route: exit interface and next hop")
            << staticStart() << route << r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 g0/1 10.0.12.2"} << true;
        // Out of the link to the one router beyond reaches the same place.
        QTest::newRow("route: out of the link to the one router beyond")
            << staticStart() << route << r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 g0/1"} << true;
        // A narrower route to the same hop forwards alike.
        QTest::newRow("route: a narrower one to the same hop beside")
            << staticStart() << route << routeTyped + QStringList{"R1:ip route 192.168.2.0 255.255.255.128 10.0.12.2"} << true;
        // Another hop sends the LAN's traffic elsewhere.
        QTest::newRow("route: another hop") << staticStart() << route << r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.1"} << false;
        // What R1 loses for want of a route, R2 loses for want of one: a lost packet is
        // lost wherever it is dropped.
        QTest::newRow("route: an extra route to a router that drops it") << staticStart() << route
                                                                         << routeTyped + QStringList{"R1:ip route 10.9.0.0 255.255.0.0 10.0.12.2"} << true;
        // Removing a route that was never there changes nothing.
        QTest::newRow("route: one that is not there removed")
            << staticStart() << route << routeTyped + QStringList{"R1:no ip route 10.9.9.0 255.255.255.0 10.0.12.2"} << true;

        // VLANs made one by one or together.
        const QString sw = QStringLiteral("device S1 switch\n");
        // Five rows, with an exit between the two VLANs.
        const QStringList vlans{"S1 > enable", "S1 # configure terminal", "S1 (config)# vlan 30", "S1 (config-vlan)# exit", "S1 (config)# vlan 40"};
        // The VLANs as asked.
        QTest::newRow("vlans: as asked") << sw << vlans << QStringList{"S1:en", "S1:conf t", "S1:vlan 30", "S1:exit", "S1:vlan 40"} << true;
        // vlan 30,40 makes both; the exit row is still typed.
        QTest::newRow("vlans: in one list") << sw << vlans << QStringList{"S1:en", "S1:conf t", "S1:vlan 30,40", "S1:exit"} << true;
        // VLAN 40 is never made.
        QTest::newRow("vlans: one missing") << sw << vlans << QStringList{"S1:en", "S1:conf t", "S1:vlan 30", "S1:exit"} << false;

        // Privileged mode and the lines by passwords.
        const QStringList enable = r1Rows + QStringList{"R1 (config)# enable secret Cl4ss"};
        // The enable secret as asked.
        QTest::newRow("enable: as asked") << bare << enable << r1 + QStringList{"R1:enable secret Cl4ss"} << true;
        // The secret takes precedence over the password beside it.
        QTest::newRow("enable: a password beside the secret")
            << bare << enable << r1 + QStringList{"R1:enable secret Cl4ss", "R1:enable password Other1"} << true;
        // A password alone in place of the secret is wrong.
        QTest::newRow("enable: the password alone") << bare << enable << r1 + QStringList{"R1:enable password Cl4ss"} << false;
        // The console line with a password and login.
        const QStringList console = r1Rows + QStringList{"R1 (config)# line console 0", "R1 (config-line)# password Lab0pw",
                                                         "R1 (config-line)# login"};
        // Typed with the abbreviation con.
        const QStringList consoleTyped = r1 + QStringList{"R1:line con 0", "R1:password Lab0pw", "R1:login"};
        // Encryption only changes how passwords are shown.
        QTest::newRow("console: passwords encrypted") << bare << console << consoleTyped + QStringList{"R1:service password-encryption"} << true;
        // logging synchronous and no timeout change nothing about who gets in.
        QTest::newRow("console: output kept apart from typing")
            << bare << console << consoleTyped + QStringList{"R1:logging synchronous", "R1:exec-timeout 0 0"} << true;
        // Without login, the console asks for no password.
        QTest::newRow("console: login taken back") << bare << console << consoleTyped + QStringList{"R1:no login"} << false;
    }
    // Runs the shared verdict check on verdict_data's current row.
    void verdict() { verdictAsTyped(); }

    // Checks the text SimRules::listing builds from the fixture's command rows.
    void listingText() {
        // A temporary environment for this test's database and files.
        TempEnvironment env;
        // The fixture must load before any listing is read.
        QVERIFY(env.openDatabase(fixture()));
        // Each row prints as device, prompt and command with no spaces. The NA command row is left
        // out, the placeholders take CmdVal1 and CmdVal2, and the response follows its command on
        // a line of its own.
        QCOMPARE(SimRules::listing(57, false),
                 QStringLiteral("Commands\r\nR1>enable\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                "R1#show running-config\r\nBuilding configuration..."));
        // With true, the listing begins with another heading; the rest is not compared here.
        QVERIFY(SimRules::listing(57, true).startsWith(QStringLiteral("Correct command for this question is as follows\r\n")));
        // A question without command rows lists only the heading.
        QCOMPARE(SimRules::listing(58, false), QStringLiteral("Commands"));
        QVERIFY(SimRules::verdict(58));  // nothing expected: right
    }

    // One sequence over one temporary data folder; each step depends on the files and flags the
    // steps before it leave.
    void saveAndReset() {
        // Scopes the temporary database and data folder to this test.
        TempEnvironment env;
        // Loads the fixture: QId 57 with four command rows.
        QVERIFY(env.openDatabase(fixture()));
        // Records every message shown during the test, checked as empty at the end.
        MessageRecorder messages;
        // Fixes the random sequence, so the name drawn for the save is the same on every run.
        RandomGen::seed(7);
        // Read once; later steps delete this folder.
        const QString folder = SimRules::resultFolder();
        // These lambdas query the database each time they are called, so the same check can be
        // repeated after every step.
        auto attempted = [] { return scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")); };
        auto incorrect = [] { return scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 57")); };
        // Counts QId 57's command rows marked as typed.
        auto typed = [] { return scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")); };

        // An idle console saves nothing; the verdict is written all the same.
        QCOMPARE(SimRules::save(57, SimRules::kIdleText), SimRules::SaveResult::Idle);
        // No file is written for an idle console.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 0);
        // Attempted stays 0 for an idle console.
        QCOMPARE(attempted(), 0);
        // Incorrect is 1: the verdict written for an idle console is wrong.
        QCOMPARE(incorrect(), 1);

        // Every name but one is taken: the free one is drawn and the others stay as they were.
        for (int d = 0; d < 100; ++d) {
            // Leaves 5742 as the only free name among 5700 to 5799.
            if (d == 42) continue;
            // arg(d, 2, 10, '0') pads to two digits: d = 7 gives 5707.
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            // Each decoy is created, or truncated if it exists.
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Every decoy holds one line, so a later read can show it was left alone.
            f.write("R1>enable\r\n");
        }
        // A full session: enable, configure, the route, end, then a show with its output.
        const QString transcript = QStringLiteral("R1>en\r\nR1#conf t\r\nR1(config)#ip route 192.168.2.0 255.255.255.0 10.0.0.2\r\n"
                                                  "R1(config)#end\r\nR1#sh run\r\nBuilding configuration...\r\nR1#");
        // The save finds the one free name.
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
        // The drawn name is the free 5742.
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        // The transcript file under the recorded name.
        QFile saved(SimRules::resultPath(QStringLiteral("5742")));
        // Opened read-only to compare its bytes.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds the transcript with one CRLF appended, as Latin-1 bytes.
        QCOMPARE(saved.readAll(), (transcript + QStringLiteral("\r\n")).toLatin1());
        // A decoy from before the save.
        QFile other(SimRules::resultPath(QStringLiteral("5700")));
        // Still present after the save.
        QVERIFY(other.open(QIODevice::ReadOnly));
        // Its content is untouched.
        QCOMPARE(other.readAll(), QByteArray("R1>enable\r\n"));
        // Three of QId 57's four command rows are marked typed for this transcript.
        QCOMPARE(typed(), 3);
        // The save counts one attempt.
        QCOMPARE(attempted(), 1);
        // And Incorrect goes from 1 to 0.
        QCOMPARE(incorrect(), 0);
        // storedTranscript reads the file back with the CRLF at the front instead of the end.
        QCOMPARE(SimRules::storedTranscript(57), QStringLiteral("\r\n") + transcript);

        // A second save changes nothing.
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>something else")), SimRules::SaveResult::AlreadyRecorded);
        // The record still names 5742.
        QCOMPARE(SimRules::recordedName(57), QStringLiteral("5742"));
        // The typed flags are unchanged too.
        QCOMPARE(typed(), 3);

        // Reset: flags and name cleared, the file gone, Attempted kept.
        QVERIFY(SimRules::reset(57));
        // Reset deletes the saved transcript.
        QVERIFY(!QFile::exists(SimRules::resultPath(QStringLiteral("5742"))));
        // The recorded name is cleared.
        QVERIFY(SimRules::recordedName(57).isEmpty());
        // Every typed flag is cleared.
        QCOMPARE(typed(), 0);
        // Attempted keeps its count.
        QCOMPARE(attempted(), 1);
        // Decoys are left alone by Reset.
        QVERIFY(QFile::exists(SimRules::resultPath(QStringLiteral("5700"))));

        // Every name taken: reported, nothing recorded.
        QFile f(SimRules::resultPath(QStringLiteral("5742")));
        // Recreating 5742 empty takes the last free name again.
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Closed before the save runs.
        f.close();
        // With all 100 names taken, nothing is saved.
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::NoFreeName);
        // Nothing is recorded for the failed save.
        QVERIFY(SimRules::recordedName(57).isEmpty());
        // Every result has a message for the user; NoFreeName's is not empty.
        QVERIFY(!SimRules::saveMessage(SimRules::SaveResult::NoFreeName).isEmpty());

        // No result folder: reported, nothing recorded.
        QVERIFY(QDir(folder).removeRecursively());
        // Writing into a folder that no longer exists fails.
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::WriteFailed);
        // Nothing is recorded.
        QVERIFY(SimRules::recordedName(57).isEmpty());
        // No typed flag is set by the failed write.
        QCOMPARE(typed(), 0);

        // A recorded file that is missing reads as empty; a name that is not the QId and two digits counts as none.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '5799' WHERE Qid = 57")));
        // checkCommands returns true for QId 57 here, with the named file absent.
        QVERIFY(SimRules::checkCommands(57));
        // A missing file reads as an empty transcript.
        QCOMPARE(SimRules::storedTranscript(57), QString());
        // Nothing is marked typed from a missing file.
        QCOMPARE(typed(), 0);
        // ../57 is not 57 followed by two digits.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '../57' WHERE Qid = 57")));
        // Such a name reads back as no name.
        QVERIFY(SimRules::recordedName(57).isEmpty());
        // No message was shown across the whole sequence, failures included.
        QCOMPARE(messages.shown.size(), 0);
    }

    // The process is killed at each step of Save and Close (a throw stands for the kill:
    // the uncommitted transaction goes as it would), then the program starts again:
    // nothing is recorded, no file is left, and the question is as it was.
    void killedWhileSaving_data() {
        // One row per step of the save at which the hook throws.
        QTest::addColumn<WholeFile::Step>("step");
        // Thrown while the file is being written.
        QTest::newRow("half written") << WholeFile::Step::Writing;
        // Thrown after the file is complete, before the database transaction starts.
        QTest::newRow("written, before the transaction") << WholeFile::Step::Written;
        // Thrown after the rows are marked, before the name is stored.
        QTest::newRow("recorded, before the name") << WholeFile::Step::Naming;
        // Thrown after the name is stored, before the commit.
        QTest::newRow("named, before the commit") << WholeFile::Step::Named;
    }
    // Each row interrupts the save at one step, then checks that the next start sees the question
    // untouched.
    void killedWhileSaving() {
        // The step at which this row throws.
        QFETCH(WholeFile::Step, step);
        // A fresh temporary environment per row.
        TempEnvironment env;
        // The fixture with QId 57.
        QVERIFY(env.openDatabase(fixture()));
        // Starts watching the result folder before the save, so settleWatched later has it to
        // clean.
        SimRules::watchResultFolder();
        // A local type, so no other exception can satisfy the expectation.
        struct Killed {};
        // Throws only at the row's step; the other steps pass through.
        WholeFile::setStepHook([step](WholeFile::Step s) {
            if (s == step) throw Killed{};
        });
        const QString transcript = QStringLiteral("R1>enable\r\nR1#");
        // The save must end by this throw and not return.
        QVERIFY_THROWS_EXCEPTION(Killed, SimRules::save(57, transcript));
        // Clears the hook; otherwise the save at the end would throw again at the same step.
        WholeFile::setStepHook({});

        // Stands for the next start of the program.
        WholeFile::settleWatched();  // the next start
        // Hidden files count too, so a half-written temporary file would fail the check.
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        // No name is recorded.
        QVERIFY(SimRules::recordedName(57).isEmpty());
        // Attempted stays 0.
        QCOMPARE(scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 0);
        // No command row is marked typed.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = 57 AND CmdTyped = 1")), 0);
        // A normal save then succeeds, so the interrupted attempt left nothing in its way.
        QCOMPARE(SimRules::save(57, transcript), SimRules::SaveResult::Saved);
    }

    // Transcripts nobody records, left by an earlier run, free their names at the next start.
    void leftoversFreeTheirNames() {
        // Its own environment; no name is recorded before the decoys are written.
        TempEnvironment env;
        // The fixture with QId 57.
        QVERIFY(env.openDatabase(fixture()));
        // Watching begins before the leftovers are written.
        SimRules::watchResultFolder();
        // Every name from 5700 to 5799 is taken by a file no row records.
        for (int d = 0; d < 100; ++d) {
            // Padded to two digits, as in saveAndReset.
            QFile f(SimRules::resultPath(QStringLiteral("57%1").arg(d, 2, 10, QLatin1Char('0'))));
            // Created or truncated.
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each leftover holds one line.
            f.write("R1>enable\r\n");
        }
        // With all 100 names taken, the save finds none.
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::NoFreeName);
        // The next start removes the transcripts nobody records.
        WholeFile::settleWatched();
        // A name is free again.
        QCOMPARE(SimRules::save(57, QStringLiteral("R1>enable")), SimRules::SaveResult::Saved);
        // Only the new transcript is left, under its recorded name plus .txt, so all 100 leftovers
        // were removed.
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files), QStringList{SimRules::recordedName(57) + QStringLiteral(".txt")});
    }

    // Two lists typed on the console (each an entry per line; "named" makes the
    // second a named list): the check reads them as deciding alike, or not, over
    // every dimension an entry can narrow (source and destination ports, open TCP
    // connections, ICMP messages), and the packet-by-packet reading agrees.
    void listMeaningsOverEveryDimension_data() {
        // Both lists are extended lists.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // Whether the two lists decide alike.
        QTest::addColumn<bool>("same");
        using L = QStringList;
        // A final permit of everything, so a leading deny has something to stand in front of.
        const QString any = QStringLiteral("permit ip any any");
        // range www 80 is the one port 80, so it matches eq 80 on the source side.
        QTest::newRow("a source port by eq and by range") << L{"permit tcp any eq 80 any"} << L{"permit tcp any range www 80 any"} << true;
        // Port 80 on the source is not port 80 on the destination.
        QTest::newRow("a source port is no destination port") << L{"permit tcp any eq 80 any"} << L{"permit tcp any any eq 80"} << false;
        // Source and destination are separate dimensions.
        QTest::newRow("a host as source is no host as destination")
            << L{"permit ip host 10.1.1.1 any"} << L{"permit ip any host 10.1.1.1"} << false;
        // gt 1023 is 1024 to 65535.
        QTest::newRow("ports above, as gt and as range") << L{"permit udp any gt 1023 any"} << L{"permit udp any range 1024 65535 any"} << true;
        // lt 1024 is 0 to 1023.
        QTest::newRow("ports below, as lt and as range") << L{"deny tcp any lt 1024 any", any}
                                                        << L{"deny tcp any range 0 1023 any", any} << true;
        // neq 80 is everything below 80 plus everything above it.
        QTest::newRow("all ports but one, as neq and as two entries")
            << L{"permit tcp any any neq 80"} << L{"permit tcp any any lt 80", "permit tcp any any gt 80"} << true;
        // This pair asserts that domain and 53 name the same port.
        QTest::newRow("a port by name and by number") << L{"permit udp any any eq domain"} << L{"permit udp any any eq 53"} << true;
        // established matches only part of the TCP traffic.
        QTest::newRow("established is not every connection") << L{"permit tcp any any established"} << L{"permit tcp any any"} << false;
        // The established entry after a permit of all TCP is never reached.
        QTest::newRow("established after every connection: shadowed")
            << L{"permit tcp any any", "permit tcp any any established"} << L{"permit tcp any any"} << true;
        // After the established port entry, deny tcp any any drops what the implicit end would
        // drop too.
        QTest::newRow("established on both sides of a port entry")
            << L{"permit tcp any eq www any established", "deny tcp any any"} << L{"permit tcp any eq 80 any established"} << true;
        // This pair asserts that echo is message 8.
        QTest::newRow("echo by name and by number") << L{"permit icmp any any echo"} << L{"permit icmp any any 8"} << true;
        // This pair asserts that port-unreachable is type 3, code 3.
        QTest::newRow("a type and code by name and by numbers") << L{"deny icmp any any port-unreachable", any}
                                                                << L{"deny icmp any any 3 3", any} << true;
        // A type without a code matches every code of that type.
        QTest::newRow("every code of a type by name and by number") << L{"permit icmp any any unreachable"} << L{"permit icmp any any 3"} << true;
        // One code is narrower than its type.
        QTest::newRow("a type is not one of its codes") << L{"permit icmp any any unreachable"} << L{"permit icmp any any port-unreachable"}
                                                        << false;
        // Echo and echo-reply are different messages.
        QTest::newRow("echo is not its reply") << L{"permit icmp any any echo"} << L{"permit icmp any any echo-reply"} << false;
        // Denying echoes first differs from permitting everything.
        QTest::newRow("echoes denied before everything else") << L{"deny icmp any any echo", any} << L{any} << false;
        // No packet is both messages, so the swap changes nothing.
        QTest::newRow("two messages with nothing in common swapped")
            << L{"deny icmp any any echo", "permit icmp any any echo-reply"} << L{"permit icmp any any echo-reply", "deny icmp any any echo"}
            << true;
        // The source-port deny sits inside the wider permit, so their order matters.
        QTest::newRow("a source port entry and a wider one swapped")
            << L{"deny tcp any eq 80 any", "permit tcp any any"} << L{"permit tcp any any", "deny tcp any eq 80 any"} << false;
        // The two entries in the other order, with ssh for 22, any in its all-zero, all-ones
        // spelling, and 8 for echo.
        QTest::newRow("ICMP messages beside TCP ports") << L{"permit icmp any any echo", "permit tcp any any eq 22"}
                                                        << L{"permit tcp any any eq ssh", "permit icmp 0.0.0.0 255.255.255.255 any 8"} << true;
    }
    // Each row is read twice: the second list numbered, then named.
    void listMeaningsOverEveryDimension() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        // false types the second list as 102, true as the named list OTHER.
        for (const bool named : {false, true}) {
            // Returns the two lists as read back from the replayed router.
            const auto [la, lb] = typedLists(first, second, named);
            // Both lists must exist, even when a row's entries are refused.
            QVERIFY(la && lb);
            // Every typed entry is taken, none merged or refused.
            QCOMPARE(la->entries.size(), first.size());
            QCOMPARE(lb->entries.size(), second.size());
            // A fresh cache per reading.
            SimConsole::DecisionCache decisions;
            // true marks the lists as extended for the decision.
            QCOMPARE(decisions.decision(true, la->entries) == decisions.decision(true, lb->entries), same);
            // The probe's packet-by-packet reading must give the same answer.
            QCOMPARE(AclProbe::sameDecisions(&*la, &*lb), same);
        }
    }

    // Random pairs of extended lists over every dimension an entry can narrow, the
    // second typed as a numbered or a named list: the check reads them as deciding
    // alike exactly when they decide alike for every packet, packet by packet.
    void listDecisionsOverEveryDimension() {
        // A fixed seed for a repeatable run.
        QRandomGenerator random(20250311);
        // Nested sources, so overlaps are common.
        const QStringList hosts{"any", "host 10.1.1.5", "10.1.1.0 0.0.0.255", "10.1.0.0 0.0.255.255", "10.1.1.4 0.0.0.3"};
        // The empty string appears twice, doubling the odds of no port.
        const QStringList ports{"", "", "eq 80", "eq www", "range 80 80", "gt 1023", "lt 1024", "range 1024 65535", "neq 80", "eq 53"};
        // The empty string means no message; names and numbers for the same messages are mixed.
        const QStringList messages{"", "echo", "8", "echo-reply", "0", "unreachable", "3", "port-unreachable", "3 3", "3 1",
                                   "time-exceeded", "11 0", "ttl-exceeded"};
        // Draws one element uniformly.
        auto pick = [&](const QStringList& from) { return from[int(random.bounded(from.size()))]; };
        // Builds one random extended entry.
        auto entry = [&]() {
            // permit or deny with equal odds.
            const QString action = random.bounded(2) ? QStringLiteral("permit") : QStringLiteral("deny");
            // The entry's words, starting with the action.
            QStringList w{action};
            // Cases 3 and 4 both go to tcp, so tcp gets two chances in five.
            switch (random.bounded(5)) {
            // ip carries no ports or messages.
            case 0: w << "ip" << pick(hosts) << pick(hosts); break;
            // icmp carries a message, possibly empty.
            case 1: w << "icmp" << pick(hosts) << pick(hosts) << pick(messages); break;
            // udp carries a source and a destination port, each possibly empty.
            case 2: w << "udp" << pick(hosts) << pick(ports) << pick(hosts) << pick(ports); break;
            default:
                // established is added to one tcp entry in three.
                w << "tcp" << pick(hosts) << pick(ports) << pick(hosts) << pick(ports) << (random.bounded(3) == 0 ? "established" : "");
                break;
            }
            // Drops the empty words, so no double spaces are joined in.
            w.removeAll(QString());
            // Joined into one entry line.
            return w.join(u' ');
        };
        // Another spelling of the same entry, where there is one.
        auto respelled = [](QString e) {
            e.replace(QStringLiteral("host 10.1.1.5"), QStringLiteral("10.1.1.5 0.0.0.0"));
            // A one-port range written as eq.
            e.replace(QStringLiteral("range 80 80"), QStringLiteral("eq 80"));
            // The range of high ports written as gt 1023.
            e.replace(QStringLiteral("range 1024 65535"), QStringLiteral("gt 1023"));
            // echo-reply written as 0.
            e.replace(QStringLiteral(" echo-reply"), QStringLiteral(" 0"));
            // port-unreachable written as type and code.
            e.replace(QStringLiteral(" port-unreachable"), QStringLiteral(" 3 3"));
            e.replace(QStringLiteral(" any"), QStringLiteral(" 0.0.0.0 255.255.255.255"));
            // log is appended, which decides nothing.
            return e + QStringLiteral(" log");
        };
        // Totals of pairs the probe reads as alike and as apart.
        int alike = 0, apart = 0;
        // 300 rounds; even rounds type the second list numbered, odd rounds named.
        for (int round = 0; round < 300; ++round) {
            // The first list's entries.
            QStringList a;
            // One to five entries.
            for (int n = 1 + int(random.bounded(5)); n > 0; --n) a << entry();
            // The second list starts as a copy of the first.
            QStringList b = a;
            // Eight cases: six mutations, and the default case, reached by two of the eight draws.
            switch (random.bounded(8)) {
            case 0:
                // Swaps the first entry with a later one; skipped for a single entry.
                if (b.size() > 1) b.swapItemsAt(0, 1 + int(random.bounded(b.size() - 1)));
                break;
            // Removal may leave the second list with no entry.
            case 1: b.removeAt(int(random.bounded(b.size()))); break;
            // Inserts a fresh entry at any position, the end included.
            case 2: b.insert(int(random.bounded(b.size() + 1)), entry()); break;
            // Writes a respelled entry into a slot; the entry and the slot come from two separate
            // draws.
            case 3: b[int(random.bounded(b.size()))] = respelled(b[int(random.bounded(b.size()))]); break;
            // An explicit deny of everything at the end.
            case 4: b << QStringLiteral("deny ip any any"); break;
            // A fresh single-entry list replaces the copy.
            case 5: b = QStringList{entry()}; break;
            // Narrows or widens one entry along one dimension only.
            default: {
                // One entry narrowed or widened along the TCP flag or the ICMP message alone.
                const int k = int(random.bounded(b.size()));
                // " established" is 12 characters, so chop(12) removes exactly the flag.
                if (b[k].endsWith(QLatin1String(" established"))) b[k].chop(12);
                else if (b[k].contains(QLatin1String(" tcp "))) b[k] += QStringLiteral(" established");
                else if (b[k].contains(QLatin1String(" icmp "))) {
                    // Longer endings come first, so "3 3" is tried before "3" and "11 0" before
                    // "0"; "permit icmp any any 3 3" loses all four characters, not just the last
                    // one.
                    for (const char* m : {"3 3", "3 1", "11 0", "echo-reply", "unreachable", "port-unreachable", "time-exceeded",
                                          "ttl-exceeded", "echo", "8", "0", "3"})
                        if (b[k].endsWith(u' ' + QLatin1String(m))) {
                            // Removes the message and the space before it.
                            b[k].chop(qsizetype(strlen(m)) + 1);
                            break;
                        }
                    // Appends a new message, which may be empty.
                    b[k] += u' ' + pick(messages);
                }
                // trimmed() drops the trailing space an empty message leaves.
                b[k] = b[k].trimmed();
                break;
            }
            }
            // round % 2 alternates between numbered and named.
            const auto [la, lb] = typedLists(a, b, round % 2);
            // Every entry typed is taken (a list given the same entry twice keeps it once).
            QVERIFY2(la && la->entries.size() == QSet<QString>(a.begin(), a.end()).size(), qPrintable(a.join(QStringLiteral("; "))));
            // A list without entries lets everything through, as none does.
            const SimConsole::Acl* second = lb && !lb->entries.isEmpty() ? &*lb : nullptr;
            // Fails with both lists printed when the readings disagree.
            QVERIFY2(decisionsAgree(&*la, second, &alike, &apart),
                     qPrintable(QStringLiteral("%1\n  against\n%2").arg(a.join(QStringLiteral("; ")), b.join(QStringLiteral("; ")))));
        }
        // Both outcomes are tried often.
        QVERIFY2(alike > 50 && apart > 50, qPrintable(QStringLiteral("%1 alike, %2 apart").arg(alike).arg(apart)));
    }

    // The console's argument forms judged: a form that sets the same as the row's is
    // right, one that sets something else is wrong (secrets by digest, OSPF timers,
    // dynamic trunk modes, extended entries by port, flag and ICMP message).
    void consoleFormsJudged_data() {
        // The shared four verdict columns.
        verdictColumns();
        // One router with nothing configured.
        const QString bare = QStringLiteral("device R1 router\n");
        // Opens R1's global configuration.
        const QStringList r1{"R1:en", "R1:conf t"};
        // The digest is computed by the console's own function, so the case holds whatever form
        // the digest takes.
        const QString cl4ss = SimConsole::secretDigest(QStringLiteral("Cl4ss"));
        // The secret rows.
        const QStringList secret{"R1 > enable", "R1 # configure terminal", "R1 (config)# enable secret Cl4ss"};
        // enable secret 5 followed by the digest sets the same secret.
        QTest::newRow("the secret by its digest") << bare << secret << r1 + QStringList{"R1:enable secret 5 " + cl4ss} << true;
        // After setting it by digest, the clear text Cl4ss opens privileged mode, so the hostname
        // row is reached.
        QTest::newRow("the secret by its digest, then privileged mode opened with it")
            << bare << secret + QStringList{"R1 (config)# hostname Edge"}
            << r1 + QStringList{"R1:enable secret 5 " + cl4ss, "R1:end", "R1:disable", "R1:enable", "R1:Cl4ss", "R1:conf t", "R1:hostname Edge"}
            << true;
        // Another secret's digest sets another secret.
        QTest::newRow("another secret's digest") << bare << secret
                                                 << r1 + QStringList{"R1:enable secret 5 " + SimConsole::secretDigest(QStringLiteral("Cl4ss1"))}
                                                 << false;
        // A value that is not a valid digest is refused.
        QTest::newRow("a digest refused") << bare << secret << r1 + QStringList{"R1:enable secret 5 $1$Cl4ss"} << false;
        // A router id typed over a running process waits for the process to be cleared; the
        // examiner answers yes to clearing it. Here the id is R2's own, so the two routers
        // stop being neighbours and the LANs lose each other's routes.
        const QString ospfPair = staticStart() +
                                 QStringLiteral("config R1 router ospf 1\nconfig R1 network 0.0.0.0 255.255.255.255 area 0\n"
                                                "config R2 router ospf 1\nconfig R2 router-id 2.2.2.2\nconfig R2 network 0.0.0.0 255.255.255.255 area 0\n");
        // Sets R1's router id to R2's, then clears the process.
        const QStringList sameId{"R1 > enable", "R1 # configure terminal", "R1 (config)# router ospf 1", "R1 (config-router)# router-id 2.2.2.2",
                                 "R1 (config-router)# end", "R1 # clear ip ospf process"};
        // The typed lines up to the clear; each case adds the answer to its question.
        const QStringList sameIdTyped = r1 + QStringList{"R1:router ospf 1", "R1:router-id 2.2.2.2", "R1:end", "R1:clear ip ospf process"};
        // yes clears the process, and the ids then clash as in the rows.
        QTest::newRow("a router id, the process cleared") << ospfPair << sameId << sameIdTyped + QStringList{"R1:yes"} << true;
        // no leaves the process on its old id, so the network differs from the rows'.
        QTest::newRow("a router id, the process left running") << ospfPair << sameId << sameIdTyped + QStringList{"R1:no"} << false;
        // A user with a secret.
        const QStringList user{"R1 > enable", "R1 # configure terminal", "R1 (config)# username admin secret Tr41ner"};
        // The user's secret as a digest.
        const QString tr41ner = SimConsole::secretDigest(QStringLiteral("Tr41ner"));
        // The digest sets the same user secret.
        QTest::newRow("a user's secret by its digest") << bare << user << r1 + QStringList{"R1:username admin secret 5 " + tr41ner} << true;
        // A privilege level beside it changes nothing.
        QTest::newRow("a user's secret by its digest, with a privilege")
            << bare << user << r1 + QStringList{"R1:username admin privilege 15 secret 5 " + tr41ner} << true;
        // password 5 is a different setting from the secret.
        QTest::newRow("a user's password by the secret's digest") << bare << user << r1 + QStringList{"R1:username admin password 5 " + tr41ner}
                                                                  << false;

        // Two routers with OSPF on every interface.
        const QString ospf = loopbacksStart() + QStringLiteral("config R1 router ospf 1\nconfig R1 network 0.0.0.0 255.255.255.255 area 0\n"
                                                             "config R2 router ospf 1\nconfig R2 network 0.0.0.0 255.255.255.255 area 0\n");
        // Hellos of 5 on both ends of the link.
        const QStringList hello{"R1 > enable", "R1 # configure terminal", "R1 (config)# interface GigabitEthernet0/1",
                                "R1 (config-if)# ip ospf hello-interval 5", "R2 > enable", "R2 # configure terminal",
                                "R2 (config)# interface GigabitEthernet0/1", "R2 (config-if)# ip ospf hello-interval 5"};
        // Opens g0/1 on both routers; each case adds the timers.
        const QStringList both{"R1:en", "R1:conf t", "R1:int g0/1", "R2:en", "R2:conf t", "R2:int g0/1"};
        // hello is an abbreviation of hello-interval.
        QTest::newRow("hellos as asked") << ospf << hello << both + QStringList{"R1:ip ospf hello 5", "R2:ip ospf hello-interval 5"} << true;
        // Dead 20 is the value hellos of 5 imply, so adding it changes nothing.
        QTest::newRow("hellos with the dead interval they imply")
            << ospf << hello
            << both + QStringList{"R1:ip ospf hello-interval 5", "R1:ip ospf dead-interval 20", "R2:ip ospf hello-interval 5"} << true;
        // Mismatched hellos part the two ends.
        QTest::newRow("a hello at one end only") << ospf << hello << both + QStringList{"R1:ip ospf hello-interval 5"} << false;
        // Dead 40 at R2 against R1's implied 20 parts them.
        QTest::newRow("hellos, and a dead interval that parts them")
            << ospf << hello << both + QStringList{"R1:ip ospf hello-interval 5", "R2:ip ospf hello-interval 5", "R2:ip ospf dead-interval 40"}
            << false;

        // Two switches.
        const QString switches = switchStart();
        // A trunk on S1's uplink.
        const QStringList trunk{"S1 > enable", "S1 # configure terminal", "S1 (config)# interface GigabitEthernet0/1",
                                "S1 (config-if)# switchport mode trunk"};
        // Opens S1's g0/1.
        const QStringList s1{"S1:en", "S1:conf t", "S1:int g0/1"};
        // The trunk as asked.
        QTest::newRow("the trunk as asked") << switches << trunk << s1 + QStringList{"S1:switchport mode trunk"} << true;
        // dynamic desirable is not the asked mode.
        QTest::newRow("a trunk by negotiation, not the mode asked") << switches << trunk << s1 + QStringList{"S1:switchport mode dynamic desirable"}
                                                                    << false;
        // With no VLAN but the native one, an access end carries what the trunk does;
        // with hosts of another VLAN at both ends, it cuts them apart.
        QTest::newRow("the trunk, and the other end made access") << switches << trunk
                                                                  << s1 + QStringList{"S1:switchport mode trunk", "S2:en", "S2:conf t", "S2:int g0/1",
                                                                                      "S2:switchport mode access"}
                                                                  << true;
        // Adds VLAN 30 with a host port on each switch.
        const QString vlan30 = switches + QStringLiteral("config S1 configure terminal\nconfig S1 vlan 30\nconfig S1 interface fa0/5\n"
                                                         "config S1 switchport access vlan 30\nconfig S2 vlan 30\nconfig S2 interface fa0/5\n"
                                                         "config S2 switchport access vlan 30\n");
        // With hosts of VLAN 30 at both ends, an access end cuts them apart.
        QTest::newRow("the trunk, and the other end made access, hosts of VLAN 30 at both ends")
            << vlan30 << trunk << s1 + QStringList{"S1:switchport mode trunk", "S2:en", "S2:conf t", "S2:int g0/1", "S2:switchport mode access"} << false;
        // The trunk carries VLAN 30 between them.
        QTest::newRow("the trunk as asked, hosts of VLAN 30 at both ends") << vlan30 << trunk << s1 + QStringList{"S1:switchport mode trunk"} << true;

        // Two extended entries: a flag on a source port, and an ICMP message.
        const QStringList entries{"R1 > enable", "R1 # configure terminal", "R1 (config)# access-list 101 permit tcp any eq 80 any established",
                                  "R1 (config)# access-list 101 permit icmp any any echo-reply"};
        // range 80 80, the all-zero, all-ones any and message 0 spell the same entries.
        QTest::newRow("entries as asked, other spellings")
            << bare << entries
            << r1 + QStringList{"R1:access-list 101 permit tcp any range 80 80 0.0.0.0 255.255.255.255 established", "R1:access-list 101 permit icmp any any 0"}
            << true;
        // Without established, the entry matches more.
        QTest::newRow("entries without the flag") << bare << entries
                                                  << r1 + QStringList{"R1:access-list 101 permit tcp any eq 80 any", "R1:access-list 101 permit icmp any any 0"}
                                                  << false;
        // Port 80 moved to the destination matches other packets.
        QTest::newRow("entries with the port on the other side")
            << bare << entries
            << r1 + QStringList{"R1:access-list 101 permit tcp any any eq 80 established", "R1:access-list 101 permit icmp any any echo-reply"} << false;
        // echo is not echo-reply.
        QTest::newRow("entries with another message") << bare << entries
                                                      << r1 + QStringList{"R1:access-list 101 permit tcp any eq 80 any established",
                                                                          "R1:access-list 101 permit icmp any any echo"}
                                                      << false;
    }
    // Runs the shared verdict check on consoleFormsJudged_data's current row.
    void consoleFormsJudged() { verdictAsTyped(); }

    // What the candidate adds beside the rows, over the families candidates add: a
    // change that alters neither the hosts' traffic, nor who gets into a device, nor
    // what hosts are given is left alone (right); one that alters any of them is wrong.
    void extrasJudged_data() {
        // The shared four verdict columns.
        verdictColumns();
        // One router with nothing configured.
        const QString bare = QStringLiteral("device R1 router\n");
        // Per-device prefixes that open global configuration.
        const QStringList r1{"R1:en", "R1:conf t"}, r2{"R2:en", "R2:conf t"}, r3{"R3:en", "R3:conf t"}, s1{"S1:en", "S1:conf t"};
        // The two rows every R1 task starts with.
        const QStringList r1Rows{"R1 > enable", "R1 # configure terminal"};

        // SSH on the lines, with a local user.
        const QStringList ssh = sshRows();
        // The SSH settings after R1's global prompt.
        const QStringList sshGlobal = r1 + sshSettings();
        // Adds the lines' settings.
        const QStringList sshTyped = sshGlobal + sshLines();
        // SSH as asked.
        QTest::newRow("ssh: as asked") << bare << ssh << sshTyped << true;
        QTest::newRow("ssh: the settings on lines 0 to 15") << bare << ssh
                                                            << sshGlobal + QStringList{"R1:line vty 0 15", "R1:login local", "R1:transport input ssh"} << true;
        // An outbound access-class limits where sessions go, not who gets in.
        QTest::newRow("ssh: a list for where sessions go from the lines")
            << bare << ssh << sshTyped + QStringList{"R1:access-list 10 permit host 10.0.0.9", "R1:line vty 0 4", "R1:access-class 10 out"} << true;
        // Banners, timeouts, privilege and logging change nothing about who gets in.
        QTest::newRow("ssh: time-outs, banner, privilege level, logging")
            << bare << ssh
            << sshTyped + QStringList{"R1:banner motd #Staff only#", "R1:username admin privilege 15 secret Tr41ner", "R1:line vty 0 4",
                                      "R1:exec-timeout 5 0", "R1:logging synchronous", "R1:line con 0", "R1:exec-timeout 0 0", "R1:exit",
                                      "R1:ip ssh time-out 60", "R1:ip ssh authentication-retries 2"}
            << true;
        // A second user the lines let in.
        QTest::newRow("ssh: a second user the lines let in") << bare << ssh << sshTyped + QStringList{"R1:username guest secret Tr41ner"} << false;
        // Telnet with a password on the other lines is a new way in.
        QTest::newRow("ssh: telnet with a password on lines 5 to 15")
            << bare << ssh << sshTyped + QStringList{"R1:line vty 5 15", "R1:password Lab0pw", "R1:login", "R1:transport input telnet"} << false;
        // A password on the other lines lets in someone without the local user.
        QTest::newRow("ssh: the other lines by SSH with a password")
            << bare << ssh << sshTyped + QStringList{"R1:line vty 5 15", "R1:password Lab0pw", "R1:login", "R1:transport input ssh"} << false;
        // A secret where none was asked changes access to privileged mode.
        QTest::newRow("ssh: an enable secret nobody asked") << bare << ssh << sshTyped + QStringList{"R1:enable secret Cl4ss"} << false;
        // A console password with login changes console access.
        QTest::newRow("ssh: a console password nobody asked")
            << bare << ssh << sshTyped + QStringList{"R1:line con 0", "R1:password C0nsole", "R1:login"} << false;
        // Without login, the console password is never asked.
        QTest::newRow("ssh: a console password without login") << bare << ssh << sshTyped + QStringList{"R1:line con 0", "R1:password C0nsole"} << true;

        // A password on the lines.
        const QStringList vty = r1Rows + QStringList{"R1 (config)# line vty 0 4", "R1 (config-line)# password Lab0pw", "R1 (config-line)# login"};
        // Ends with exit to global configuration.
        const QStringList vtyTyped = r1 + QStringList{"R1:line vty 0 4", "R1:password Lab0pw", "R1:login", "R1:exit"};
        // Lines that log in by password ignore local users.
        QTest::newRow("vty: a user no line logs in with") << bare << vty << vtyTyped + QStringList{"R1:username guest secret Tr41ner"} << true;
        // The same password on the other lines lets in no one new.
        QTest::newRow("vty: the same on lines 5 to 15") << bare << vty << vtyTyped + QStringList{"R1:line vty 5 15", "R1:password Lab0pw", "R1:login"} << true;
        // Another password on the other lines lets another in.
        QTest::newRow("vty: another password on lines 5 to 15")
            << bare << vty << vtyTyped + QStringList{"R1:line vty 5 15", "R1:password Other1", "R1:login"} << false;
        // login local on the other lines lets guest in.
        QTest::newRow("vty: the lines' own password, then local users on lines 5 to 15")
            << bare << vty << vtyTyped + QStringList{"R1:username guest secret Tr41ner", "R1:line vty 5 15", "R1:login local"} << false;
        // A key turns on SSH on lines that take every protocol.
        QTest::newRow("vty: a key, so that the lines take SSH with the password")
            << bare << vty << vtyTyped + QStringList{"R1:ip domain-name lab.example", "R1:crypto key generate rsa modulus 1024"} << false;
        // Lines limited to telnet ignore the key.
        QTest::newRow("vty: a key while the lines take telnet alone")
            << bare << vty
            << vtyTyped + QStringList{"R1:line vty 0 15", "R1:transport input telnet", "R1:exit", "R1:ip domain-name lab.example",
                                      "R1:crypto key generate rsa modulus 1024"}
            << true;
        // Lines with a password and an inbound access list.
        const QStringList filtered = r1Rows + QStringList{"R1 (config)# access-list 10 permit host 10.0.0.9", "R1 (config)# line vty 0 4",
                                                          "R1 (config-line)# password Lab0pw", "R1 (config-line)# login",
                                                          "R1 (config-line)# access-class 10 in"};
        // The list made first.
        const QStringList filteredGlobal = r1 + QStringList{"R1:access-list 10 permit host 10.0.0.9"};
        QTest::newRow("vty: the list on lines 0 to 15") << bare << filtered
                                                        << filteredGlobal + QStringList{"R1:line vty 0 15", "R1:password Lab0pw", "R1:login", "R1:access-class 10 in"}
                                                        << true;
        QTest::newRow("vty: the password on lines 0 to 15, the list on 0 to 4 alone")
            << bare << filtered
            << filteredGlobal + QStringList{"R1:line vty 0 15", "R1:password Lab0pw", "R1:login", "R1:line vty 0 4", "R1:access-class 10 in"} << false;
        // List 11 decides like list 10, so the other lines let in the same sources.
        QTest::newRow("vty: a list deciding the same under another number")
            << bare << filtered
            << r1 + QStringList{"R1:access-list 10 permit host 10.0.0.9", "R1:access-list 11 permit 10.0.0.9 0.0.0.0", "R1:line vty 0 4", "R1:password Lab0pw",
                                "R1:login", "R1:access-class 10 in", "R1:line vty 5 15", "R1:password Lab0pw", "R1:login", "R1:access-class 11 in"}
            << true;

        // Static routes between two LANs.
        const QStringList routes{"R1 > enable", "R1 # configure terminal", "R1 (config)# ip route 192.168.2.0 255.255.255.0 10.0.12.2",
                                 "R2 > enable", "R2 # configure terminal", "R2 (config)# ip route 192.168.1.0 255.255.255.0 10.0.12.1"};
        // Routes on both routers, each typed in its own session.
        const QStringList routesTyped = r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2"} + r2 +
                                        QStringList{"R2:ip route 192.168.1.0 255.255.255.0 10.0.12.1"};
        // The routes as asked.
        QTest::newRow("routes: as asked") << staticStart() << routes << routesTyped << true;
        // IPv6 routing with no IPv6 address changes nothing.
        QTest::newRow("routes: IPv6 routing on, no IPv6 address") << staticStart() << routes << routesTyped + QStringList{"R2:ipv6 unicast-routing"} << true;
        // A loopback with an address that no traffic uses.
        QTest::newRow("routes: a loopback with an address")
            << staticStart() << routes << routesTyped + QStringList{"R2:interface loopback5", "R2:ip address 10.99.99.1 255.255.255.255"} << true;
        // Ports brought up with no address carry nothing.
        QTest::newRow("routes: spare ports brought up with no address")
            << staticStart() << routes << routesTyped + QStringList{"R2:interface range g0/2 - 3", "R2:no shutdown"} << true;
        // The static routes keep winning over OSPF, so forwarding stays the same.
        QTest::newRow("routes: OSPF on every interface, the static routes winning")
            << staticStart() << routes
            << routesTyped + QStringList{"R2:router ospf 1", "R2:network 0.0.0.0 255.255.255.255 area 0", "R2:end", "R1:router ospf 1",
                                         "R1:network 0.0.0.0 255.255.255.255 area 0"}
            << true;
        // permanent keeps the route when its port goes down; while up, nothing changes.
        QTest::newRow("routes: one kept while its port is down") << staticStart() << routes
                                                                 << routesTyped + QStringList{"R2:ip route 192.168.1.0 255.255.255.0 10.0.12.1 permanent"}
                                                                 << true;
        // Distance 5 on the only route to the LAN still forwards the same way.
        QTest::newRow("routes: one at another distance, alone")
            << staticStart() << routes
            << r1 + QStringList{"R1:ip route 192.168.2.0 255.255.255.0 10.0.12.2 5"} + r2 + QStringList{"R2:ip route 192.168.1.0 255.255.255.0 10.0.12.1"}
            << true;
        // Half of R2's LAN is sent to another hop.
        QTest::newRow("routes: part of a LAN sent elsewhere")
            << staticStart() << routes << routesTyped + QStringList{"R2:end", "R1:ip route 192.168.2.128 255.255.255.128 192.168.1.50"} << false;
        // A host route to the same hop forwards alike.
        QTest::newRow("routes: a host route into the LAN beside") << staticStart() << routes
                                                                  << routesTyped + QStringList{"R2:end", "R1:ip route 192.168.2.7 255.255.255.255 10.0.12.2"}
                                                                  << true;

        // A default handed on through OSPF.
        const QStringList originate{"R3 > enable", "R3 # configure terminal", "R3 (config)# router ospf 1", "R3 (config-router)# network 10.1.23.0 0.0.0.3 area 0",
                                    "R3 (config-router)# default-information originate", "R3 (config-router)# exit",
                                    "R3 (config)# ip route 0.0.0.0 0.0.0.0 198.51.100.1"};
        // The default handed on, typed exactly.
        const QStringList originateTyped = r3 + QStringList{"R3:router ospf 1", "R3:network 10.1.23.0 0.0.0.3 area 0", "R3:default-information originate",
                                                            "R3:exit", "R3:ip route 0.0.0.0 0.0.0.0 198.51.100.1"};
        // The default as asked.
        QTest::newRow("default: as asked") << threeStart() << originate << originateTyped << true;
        // Each option list gives one more case, named with the words.
        for (const char* words : {"metric 10", "metric-type 1", "always", "always metric 20 metric-type 1"})
            QTest::addRow("default: handed on with %s", words)
                << threeStart() << originate << originateTyped + QStringList{"R3:router ospf 1", QStringLiteral("R3:default-information originate ") + words}
                << true;
        // A static default on R1 beats the one learned through OSPF and sends traffic elsewhere.
        QTest::newRow("default: a static default on R1 into its LAN beats the learned one")
            << threeStart() << originate << originateTyped + QStringList{"R1:en", "R1:conf t", "R1:ip route 0.0.0.0 0.0.0.0 192.168.100.50"} << false;
        // A discard default on R1 beats the learned one and drops traffic.
        QTest::newRow("default: a discard default on R1 beats the learned one")
            << threeStart() << originate << originateTyped + QStringList{"R1:en", "R1:conf t", "R1:ip route 0.0.0.0 0.0.0.0 Null0"} << false;
        // At distance 250, the discard default stays behind the learned one.
        QTest::newRow("default: a discard default on R1 behind the learned one")
            << threeStart() << originate << originateTyped + QStringList{"R1:en", "R1:conf t", "R1:ip route 0.0.0.0 0.0.0.0 Null0 250"} << true;
        // A cost on the only path changes no route.
        QTest::newRow("default: a cost on the only path") << threeStart() << originate << originateTyped + QStringList{"R3:int g0/2", "R3:ip ospf cost 500"}
                                                          << true;
        // A static default the same way the learned one goes.
        QTest::newRow("default: a static default on R1 the way the learned one goes")
            << threeStart() << originate << originateTyped + QStringList{"R1:en", "R1:conf t", "R1:ip route 0.0.0.0 0.0.0.0 10.1.12.2"} << true;
        // OSPF on both routers over their link and their LANs.
        const QStringList loopbacks{"R1 > enable", "R1 # configure terminal", "R1 (config)# router ospf 1",
                                    "R1 (config-router)# network 10.0.12.0 0.0.0.3 area 0", "R1 (config-router)# network 172.16.1.0 0.0.0.255 area 0",
                                    "R2 > enable", "R2 # configure terminal", "R2 (config)# router ospf 1",
                                    "R2 (config-router)# network 10.0.12.0 0.0.0.3 area 0", "R2 (config-router)# network 172.16.2.0 0.0.0.255 area 0"};
        // Typed exactly.
        const QStringList loopbacksTyped = r1 + QStringList{"R1:router ospf 1", "R1:network 10.0.12.0 0.0.0.3 area 0", "R1:network 172.16.1.0 0.0.0.255 area 0"} +
                                           r2 + QStringList{"R2:router ospf 1", "R2:network 10.0.12.0 0.0.0.3 area 0", "R2:network 172.16.2.0 0.0.0.255 area 0"};
        // OSPF as asked.
        QTest::newRow("ospf: as asked") << loopbacksStart() << loopbacks << loopbacksTyped << true;
        // Network types that differ at the two ends part them.
        QTest::newRow("ospf: the link point-to-point at one end")
            << loopbacksStart() << loopbacks << loopbacksTyped + QStringList{"R2:int g0/1", "R2:ip ospf network point-to-point"} << false;
        // The same type at both ends keeps them together.
        QTest::newRow("ospf: the link point-to-point at both ends")
            << loopbacksStart() << loopbacks
            << loopbacksTyped + QStringList{"R2:int g0/1", "R2:ip ospf network point-to-point", "R2:end", "R1:int g0/1", "R1:ip ospf network point-to-point"}
            << true;
        // Authentication at one end parts them.
        QTest::newRow("ospf: plain-text authentication at one end")
            << loopbacksStart() << loopbacks << loopbacksTyped + QStringList{"R2:int g0/1", "R2:ip ospf authentication", "R2:ip ospf authentication-key Key0ne"}
            << false;
        // area 0 stub is refused, so nothing changes.
        QTest::newRow("ospf: the backbone refused as a stub") << loopbacksStart() << loopbacks << loopbacksTyped + QStringList{"R2:area 0 stub"} << true;
        // The link and R2's LAN in area 1.
        const QStringList area1{"R1 > enable", "R1 # configure terminal", "R1 (config)# router ospf 1", "R1 (config-router)# network 10.0.12.0 0.0.0.3 area 1",
                                "R2 > enable", "R2 # configure terminal", "R2 (config)# router ospf 1", "R2 (config-router)# network 10.0.12.0 0.0.0.3 area 1",
                                "R2 (config-router)# network 172.16.2.0 0.0.0.255 area 1"};
        // Typed exactly.
        const QStringList area1Typed = r1 + QStringList{"R1:router ospf 1", "R1:network 10.0.12.0 0.0.0.3 area 1"} + r2 +
                                       QStringList{"R2:router ospf 1", "R2:network 10.0.12.0 0.0.0.3 area 1", "R2:network 172.16.2.0 0.0.0.255 area 1"};
        // A stub flag at one end parts them.
        QTest::newRow("ospf: a stub area at one end") << loopbacksStart() << area1 << area1Typed + QStringList{"R2:area 1 stub"} << false;
        // A stub at both ends keeps them together.
        QTest::newRow("ospf: a stub area at both ends") << loopbacksStart() << area1 << area1Typed + QStringList{"R2:area 1 stub", "R2:end", "R1:router ospf 1", "R1:area 1 stub"}
                                                        << true;
        // With no default route on any router, there is nothing to hand on.
        QTest::newRow("ospf: a default handed on where no router has one")
            << loopbacksStart() << loopbacks << loopbacksTyped + QStringList{"R2:default-information originate"} << true;

        // A VLAN and a trunk.
        const QStringList vlan{"S1 > enable", "S1 # configure terminal", "S1 (config)# vlan 30", "S1 (config-vlan)# name SALES",
                               "S1 (config-vlan)# interface FastEthernet0/5", "S1 (config-if)# switchport mode access",
                               "S1 (config-if)# switchport access vlan 30", "S1 (config-if)# interface GigabitEthernet0/1",
                               "S1 (config-if)# switchport mode trunk"};
        // Makes VLAN 30 and names it; the port and trunk lines follow.
        const QStringList vlanMade = s1 + QStringList{"S1:vlan 30", "S1:name SALES"};
        // The full asked sequence.
        const QStringList vlanTyped = vlanMade + QStringList{"S1:int fa0/5", "S1:switchport mode access", "S1:switchport access vlan 30", "S1:int g0/1",
                                                             "S1:switchport mode trunk"};
        // The VLAN and trunk as asked.
        QTest::newRow("vlan: as asked") << switchStart() << vlan << vlanTyped << true;
        // A mistyped VLAN 3 is created with no ports, then corrected.
        QTest::newRow("vlan: an empty VLAN left by a mistyped port setting")
            << switchStart() << vlan
            << vlanMade + QStringList{"S1:int fa0/5", "S1:switchport mode access", "S1:switchport access vlan 3", "S1:switchport access vlan 30",
                                      "S1:int g0/1", "S1:switchport mode trunk"}
            << true;
        // g0/1 is first set as an access port in the range, then made a trunk.
        QTest::newRow("vlan: the uplink set in a range with the port, then made a trunk")
            << switchStart() << vlan
            << vlanMade + QStringList{"S1:interface range fa0/5, g0/1", "S1:switchport mode access", "S1:switchport access vlan 30", "S1:int g0/1",
                                      "S1:switchport mode trunk"}
            << true;
        // Port security limits the hosts a port lets in; its settings do nothing while it is off.
        QTest::newRow("vlan: the host port secured") << switchStart() << vlan << vlanTyped + QStringList{"S1:int fa0/5", "S1:switchport port-security"} << false;
        // A maximum without port security turned on does nothing.
        QTest::newRow("vlan: a secure maximum, security off")
            << switchStart() << vlan << vlanTyped + QStringList{"S1:int fa0/5", "S1:switchport port-security maximum 3"} << true;
        // vlanTyped.mid(vlanMade.size()) drops the first four typed lines, so the name is typed
        // once, in small letters.
        QTest::newRow("vlan: the name in small letters")
            << switchStart() << vlan << s1 + QStringList{"S1:vlan 30", "S1:name sales"} + vlanTyped.mid(vlanMade.size()) << true;

        // A router on a stick.
        const QStringList stick = stickRows();
        // The switch's trunk lines.
        const QStringList trunkTyped = stickTrunk();
        // The router's lines.
        const QStringList routerTyped = stickRouter();
        // The whole task typed in order.
        const QStringList stickTyped = trunkTyped + routerTyped;
        // The router on a stick as asked.
        QTest::newRow("stick: as asked") << stickStart() << stick << stickTyped << true;
        // Allowing only 10 and 20 carries the two host VLANs.
        QTest::newRow("stick: the trunk limited to the two VLANs") << stickStart() << stick
                                                                   << trunkTyped + QStringList{"S1:switchport trunk allowed vlan 10,20"} + routerTyped << true;
        // 10, then add 20, allows the same two.
        QTest::newRow("stick: the trunk limited to one VLAN, the other added")
            << stickStart() << stick
            << trunkTyped + QStringList{"S1:switchport trunk allowed vlan 10", "S1:switchport trunk allowed vlan add 20"} + routerTyped << true;
        // Without VLAN 20, its hosts are cut off.
        QTest::newRow("stick: the trunk without VLAN 20") << stickStart() << stick
                                                          << trunkTyped + QStringList{"S1:switchport trunk allowed vlan 10"} + routerTyped << false;
        // A native VLAN 99 the router never sends on.
        QTest::newRow("stick: a native VLAN on the switch, the router sending nothing untagged")
            << stickStart() << stick << trunkTyped + QStringList{"S1:switchport trunk native vlan 99"} + routerTyped << true;
        // VLAN 10 native at both ends still matches.
        QTest::newRow("stick: VLAN 10 native at both ends")
            << stickStart() << stick << trunkTyped + QStringList{"S1:switchport trunk native vlan 10"} + routerTyped + QStringList{"R1:int g0/0.10", "R1:encap dot 10 native"}
            << true;
        // VLAN 10 native on the router alone makes its frames untagged where the switch expects
        // them tagged.
        QTest::newRow("stick: VLAN 10 native on the router alone")
            << stickStart() << stick << stickTyped + QStringList{"R1:int g0/0.10", "R1:encap dot 10 native"} << false;
        // A switch address in VLAN 10 changes no host traffic.
        QTest::newRow("stick: the switch's management address and gateway in a host VLAN")
            << stickStart() << stick
            << stickTyped + QStringList{"S1:interface vlan 10", "S1:ip address 192.168.10.2 255.255.255.0", "S1:no shutdown", "S1:exit",
                                        "S1:ip default-gateway 192.168.10.1"}
            << true;
        // A shut host VLAN cuts its hosts off.
        QTest::newRow("stick: a host VLAN shut") << stickStart() << stick << stickTyped + QStringList{"S1:vlan 10", "S1:shutdown"} << false;
        // Suspending a host VLAN cuts its hosts off.
        QTest::newRow("stick: a host VLAN suspended") << stickStart() << stick << stickTyped + QStringList{"S1:vlan 20", "S1:state suspend"} << false;
        // VLAN 30 has no hosts.
        QTest::newRow("stick: a VLAN with no host shut") << stickStart() << stick << stickTyped + QStringList{"S1:vlan 30", "S1:shutdown"} << true;
        // A phone on the port rides the voice VLAN: a LAN the examiner's network does not have.
        QTest::newRow("stick: a voice VLAN on a host port") << stickStart() << stick << stickTyped + QStringList{"S1:int fa0/2", "S1:switchport voice vlan 150"}
                                                            << false;
        // A description compares without case and decides nothing.
        QTest::newRow("stick: a description in capitals") << stickStart() << stick << stickTyped + QStringList{"R1:int g0/0", "R1:description TO S1"}
                                                          << true;

        // A named list out of the provider link.
        const QStringList office = r1Rows + QStringList{"R1 (config)# ip access-list standard OFFICE", "R1 (config-std-nacl)# permit 192.168.10.0 0.0.0.255",
                                                        "R1 (config-std-nacl)# interface GigabitEthernet0/1", "R1 (config-if)# ip access-group OFFICE out"};
        // The list as asked.
        QTest::newRow("list: as asked") << edgeStart() << office
                                        << r1 + QStringList{"R1:ip access-list standard OFFICE", "R1:permit 192.168.10.0 0.0.0.255", "R1:int g0/1",
                                                            "R1:ip access-group OFFICE out"}
                                        << true;
        // Made and applied under the same small-letter name.
        QTest::newRow("list: made and applied in small letters")
            << edgeStart() << office
            << r1 + QStringList{"R1:ip access-list standard office", "R1:permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group office out"} << true;
        // OFFICE made, office applied: the name applied is another, so the network differs.
        QTest::newRow("list: applied by its name in small letters")
            << edgeStart() << office
            << r1 + QStringList{"R1:ip access-list standard OFFICE", "R1:permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group office out"} << false;

        // A long list whose entries each tie one source bit to the same destination bit
        // (entry k: the k-th bit alone, under a wildcard that fixes only that bit): permits
        // alone decide the same in any order; without one entry, the packets that only it
        // lets through (that bit alone set at both ends) are dropped.
        auto bitList = [](int n, bool reversed, int left) {
            // The list's typed lines.
            QStringList out;
            // One entry per k.
            for (int k = 0; k < n; ++k) {
                // The entry for left is skipped; -1 skips none.
                if (k == left) continue;
                const quint32 bit = 1u << (k % 32);
                // The same address and wildcard on both ends, so the entry matches packets with
                // that bit set at source and destination, every other bit free.
                out << QStringLiteral("R1:access-list 120 permit ip %1 %2 %1 %2").arg(SimConsole::Ipv4{bit}.text(), SimConsole::Ipv4{~bit}.text());
            }
            // Permits alone decide the same in any order.
            if (reversed) std::reverse(out.begin(), out.end());
            // Lines with the R1: prefix.
            return out;
        };
        // 26 and 32 entries.
        for (const int n : {26, 32}) {
            QStringList rows = r1Rows;
            // e.mid(3) drops the R1: prefix, so the row carries the command after the global
            // prompt.
            for (const QString& e : bitList(n, false, -1)) rows << QStringLiteral("R1 (config)# ") + e.mid(3);
            // Applied inbound on g0/0.
            rows << QStringLiteral("R1 (config)# interface GigabitEthernet0/0") << QStringLiteral("R1 (config-if)# ip access-group 120 in");
            // Applies the list as typed.
            const QStringList applied{"R1:int g0/0", "R1:ip access-group 120 in"};
            // The list as asked.
            QTest::addRow("bits: %d entries as asked", n) << edgeStart() << rows << r1 + bitList(n, false, -1) + applied << true;
            // Reversed.
            QTest::addRow("bits: %d entries in the other order", n) << edgeStart() << rows << r1 + bitList(n, true, -1) + applied << true;
            // left = 4 skips k = 4, the fifth entry.
            QTest::addRow("bits: %d entries, the fifth left out", n) << edgeStart() << rows << r1 + bitList(n, false, 4) + applied << false;
        }

        // A DHCP server for a LAN no starting file draws.
        const QStringList dhcp = dhcpRows();
        // The pool lines.
        const QStringList poolTyped = dhcpPool();
        // Ends in the pool's mode with no exit, so the next lines go into the pool.
        const QStringList dhcpTyped = r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10", "R1:ip dhcp pool OFFICE"} + poolTyped;
        // As asked.
        QTest::newRow("dhcp: as asked") << bare << dhcp << dhcpTyped << true;
        // The lease goes into the pool.
        QTest::newRow("dhcp: a lease of a week") << bare << dhcp << dhcpTyped + QStringList{"R1:lease 7"} << true;
        QTest::newRow("dhcp: a domain name handed out") << bare << dhcp << dhcpTyped + QStringList{"R1:domain-name lab.example"} << true;
        // The pool name compares without case.
        QTest::newRow("dhcp: the pool named in small letters")
            << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10", "R1:ip dhcp pool office"} + poolTyped << true;
        // exit first, so the exclusion goes in global configuration; it adds no address that is
        // not already excluded.
        QTest::newRow("dhcp: the exclusion given twice over in parts")
            << bare << dhcp << dhcpTyped + QStringList{"R1:exit", "R1:ip dhcp excluded-address 192.168.20.2 192.168.20.4"} << true;
        // A pool for a network no host is on.
        QTest::newRow("dhcp: a pool for a network no LAN has")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp pool GUEST", "R1:network 192.168.30.0 255.255.255.0", "R1:default-router 192.168.30.1"}
            << true;
        // A second pool for the same network offers another gateway.
        QTest::newRow("dhcp: a second pool for the same network beside")
            << bare << dhcp << dhcpTyped + QStringList{"R1:ip dhcp pool SPARE", "R1:network 192.168.20.0 255.255.255.0", "R1:default-router 192.168.20.254"}
            << false;
        // Turning the service off stops the pool.
        QTest::newRow("dhcp: the service off") << bare << dhcp << dhcpTyped + QStringList{"R1:exit", "R1:no service dhcp"} << false;
        // One more address excluded.
        QTest::newRow("dhcp: addresses excluded beside") << bare << dhcp << dhcpTyped + QStringList{"R1:exit", "R1:ip dhcp excluded-address 192.168.20.200"}
                                                         << false;

        // A pool for the edge router's LAN.
        const QStringList lanPool = r1Rows + QStringList{"R1 (config)# ip dhcp pool LAN", "R1 (dhcp-config)# network 192.168.10.0 255.255.255.0",
                                                         "R1 (dhcp-config)# default-router 192.168.10.1"};
        // Ends with exit.
        const QStringList lanPoolTyped = r1 + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.10.0 255.255.255.0", "R1:default-router 192.168.10.1", "R1:exit"};
        // As asked.
        QTest::newRow("lan pool: as asked") << edgeStart() << lanPool << lanPoolTyped << true;
        // The provider's pool cannot reach the LAN.
        QTest::newRow("lan pool: the provider serving the LAN's network too, out of reach")
            << edgeStart() << lanPool
            << lanPoolTyped + QStringList{"ISP:en", "ISP:conf t", "ISP:ip dhcp pool LAN", "ISP:network 192.168.10.0 255.255.255.0", "ISP:default-router 192.168.10.254"}
            << true;
        // A second pool for the LAN offers another gateway.
        QTest::newRow("lan pool: a second pool for the LAN beside")
            << edgeStart() << lanPool << lanPoolTyped + QStringList{"R1:ip dhcp pool SPARE", "R1:network 192.168.10.0 255.255.255.0", "R1:default-router 192.168.10.254"}
            << false;
        // A narrower pool for part of the LAN.
        QTest::newRow("lan pool: a pool for a narrower part of the LAN")
            << edgeStart() << lanPool << lanPoolTyped + QStringList{"R1:ip dhcp pool PART", "R1:network 192.168.10.0 255.255.255.128", "R1:default-router 192.168.10.1"}
            << false;
        // A pool for the provider link serves no host.
        QTest::newRow("lan pool: a pool for the provider link")
            << edgeStart() << lanPool << lanPoolTyped + QStringList{"R1:ip dhcp pool LINK", "R1:network 203.0.113.0 255.255.255.252"} << true;
        // A shut LAN port serves no one.
        QTest::newRow("lan pool: the LAN port shut") << edgeStart() << lanPool << lanPoolTyped + QStringList{"R1:int g0/0", "R1:shutdown"} << false;

        // A pool for R1's LAN between two routers that route to each other's LANs; R2 may
        // be given a pool for it too, and R1's LAN port a relay to R2.
        const QStringList served = routes + QStringList{"R1 (config)# ip dhcp pool LAN1", "R1 (dhcp-config)# network 192.168.1.0 255.255.255.0",
                                                        "R1 (dhcp-config)# default-router 192.168.1.1"};
        // R2:end ends R2's configuration, so r2Pool's conf t is typed at the privileged prompt.
        const QStringList servedTyped = routesTyped + QStringList{"R2:end", "R1:ip dhcp pool LAN1", "R1:network 192.168.1.0 255.255.255.0",
                                                                  "R1:default-router 192.168.1.1", "R1:exit"};
        // A pool on R2 for R1's LAN, offering the given router.
        auto r2Pool = [](const char* router) {
            // Ends with exit.
            return QStringList{"R2:conf t", "R2:ip dhcp pool LAN1", "R2:network 192.168.1.0 255.255.255.0", QStringLiteral("R2:default-router ") + router, "R2:exit"};
        };
        // R1 is still in global configuration after the pool's exit.
        const QStringList relayToR2{"R1:int g0/0", "R1:ip helper-address 10.0.12.2"};
        // As asked.
        QTest::newRow("relay: as asked") << staticStart() << served << servedTyped << true;
        // With no relay, R2's pool never hears the LAN.
        QTest::newRow("relay: R2 given a pool for R1's LAN, out of reach") << staticStart() << served << servedTyped + r2Pool("192.168.1.254") << true;
        // With a relay, R2 offers a different gateway.
        QTest::newRow("relay: to R2, which offers another router") << staticStart() << served << servedTyped + r2Pool("192.168.1.254") + relayToR2 << false;
        // With a relay, R2 offers the same gateway.
        QTest::newRow("relay: to R2, which offers the same") << staticStart() << served << servedTyped + r2Pool("192.168.1.1") + relayToR2 << true;
        // A relay to a server with no pool changes nothing.
        QTest::newRow("relay: to R2, which has no pool for the LAN") << staticStart() << served << servedTyped + relayToR2 << true;
        // R2's service is off, so its pool answers nothing.
        QTest::newRow("relay: to R2, which offers another router, its service off")
            << staticStart() << served << servedTyped + r2Pool("192.168.1.254") + QStringList{"R2:no service dhcp"} + relayToR2 << true;

        // A pool for the LAN behind a switch: hosts sit at fa0/2, the starting file's LAN
        // port; every other port of S1 is free and carries no one, so no host there is
        // given anything, whatever the candidate does with it.
        const QString switched = QStringLiteral(
            "device R1 router\ndevice S1 switch\nlink R1 g0/0 S1 g0/1\nlan S1 fa0/2\n"
            "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.1.1 255.255.255.0\nconfig R1 no shutdown\n");
        // The pool.
        const QStringList switchedPool = r1Rows + QStringList{"R1 (config)# ip dhcp pool LAN", "R1 (dhcp-config)# network 192.168.1.0 255.255.255.0",
                                                              "R1 (dhcp-config)# default-router 192.168.1.1"};
        // Ends with end.
        const QStringList switchedTyped = r1 + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.1.0 255.255.255.0", "R1:default-router 192.168.1.1", "R1:end"};
        // As asked.
        QTest::newRow("switched pool: as asked") << switched << switchedPool << switchedTyped << true;
        // The free ports carry no hosts.
        QTest::newRow("switched pool: the free ports shut")
            << switched << switchedPool << switchedTyped + s1 + QStringList{"S1:interface range fa0/3 - 24", "S1:shutdown"} << true;
        // A free port in another VLAN carries no hosts.
        QTest::newRow("switched pool: a free port in a VLAN of its own")
            << switched << switchedPool << switchedTyped + s1 + QStringList{"S1:vlan 99", "S1:interface fa0/7", "S1:switchport access vlan 99"} << true;
        // The hosts' port is shut as well.
        QTest::newRow("switched pool: the free ports and the hosts' port shut")
            << switched << switchedPool << switchedTyped + s1 + QStringList{"S1:interface range fa0/2 - 24", "S1:shutdown"} << false;
        // Port security limits who gets in where hosts are; a free port lets no one in,
        // secured or not.
        QTest::newRow("switched pool: the free ports secured")
            << switched << switchedPool
            << switchedTyped + s1 + QStringList{"S1:interface range fa0/3 - 24", "S1:switchport mode access", "S1:switchport port-security"} << true;
        // Securing the hosts' port limits who gets in.
        QTest::newRow("switched pool: the hosts' port secured")
            << switched << switchedPool << switchedTyped + s1 + QStringList{"S1:interface fa0/2", "S1:switchport mode access", "S1:switchport port-security"}
            << false;
        // The hosts' port moves to another VLAN.
        QTest::newRow("switched pool: the hosts' port in a VLAN of its own")
            << switched << switchedPool << switchedTyped + s1 + QStringList{"S1:vlan 99", "S1:interface fa0/2", "S1:switchport access vlan 99"} << false;

        // An interface brought up.
        const QStringList up = r1Rows + QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 192.168.50.1 255.255.255.0",
                                                    "R1 (config-if)# no shutdown"};
        // As asked.
        QTest::newRow("up: as asked") << bare << up << r1 + QStringList{"R1:int g0/0", "R1:ip add 192.168.50.1 255.255.255.0", "R1:no shut"} << true;
        // The range also brings g0/1 up, and it carries nothing.
        QTest::newRow("up: brought up with the next port in a range")
            << bare << up << r1 + QStringList{"R1:int g0/0", "R1:ip add 192.168.50.1 255.255.255.0", "R1:interface range g0/0 - 1", "R1:no shut"} << true;
    }
    // Runs the shared verdict check on extrasJudged_data's current row.
    void extrasJudged() { verdictAsTyped(); }

    // A filter on a shut port decides nothing, a shut port carrying no packet: on the
    // edge router's task (its list out of the provider link), a list that drops
    // everything, applied either way, is right on the ports the start leaves shut
    // (R1's G0/2 and S0/0/0, the provider's G0/0) and on a subinterface of one, and
    // wrong where the start brings a port up and hosts' traffic crosses it (R1's G0/0
    // and G0/1, into the provider's G0/1). A list that lets everything through is right
    // anywhere but in place of the row's own list. A NAT side translates nothing on a
    // device without a translation.
    void filtersOnShutPorts_data() {
        // The shared four verdict columns.
        verdictColumns();
        // The edge task's rows.
        const QStringList rows{"R1 > enable", "R1 # configure terminal", "R1 (config)# access-list 10 permit 192.168.10.0 0.0.0.255",
                               "R1 (config)# interface GigabitEthernet0/1", "R1 (config-if)# ip access-group 10 out"};
        // The asked lines, ending with end at the privileged prompt.
        const QStringList asked{"R1:en", "R1:conf t", "R1:access-list 10 permit 192.168.10.0 0.0.0.255", "R1:int g0/1", "R1:ip access-group 10 out", "R1:end"};
        // A port to try: device and name point at string literals, and shut tells whether the
        // start leaves the port shut.
        struct Port {
            const char *device, *name;
            bool shut;
        };
        // The provider's G0/1 sends nothing but the provider's own packets, which pass its
        // outbound lists: a filter out of it decides nothing either.
        const Port ports[] = {{"R1", "g0/2", true}, {"R1", "s0/0/0", true}, {"ISP", "g0/0", true},
                              {"R1", "g0/0", false}, {"R1", "g0/1", false}, {"ISP", "g0/1", false}};
        // Each port gets four filter cases and one NAT case.
        for (const Port& p : ports) {
            // at is the device prefix each typed line carries, such as "ISP:".
            const QString d = QLatin1String(p.device), at = d + u':';
            // R1 stands at its privileged prompt after the rows; the provider's session starts.
            const QStringList conf = d == QLatin1String("R1") ? QStringList{at + QStringLiteral("conf t")}
                                                               : QStringList{at + QStringLiteral("en"), at + QStringLiteral("conf t")};
            // Both directions.
            for (const char* way : {"in", "out"}) {
                // True only for R1, g0/1 and out together, the direction of the row's own list.
                const bool replacesRow = d == QLatin1String("R1") && QLatin1String(p.name) == QLatin1String("g0/1") && QLatin1String(way) == QLatin1String("out");
                // A list that drops everything and one that permits everything.
                for (const char* list : {"deny", "permit"}) {
                    // True for any list applied outbound on the provider.
                    const bool providerOut = d == QLatin1String("ISP") && QLatin1String(way) == QLatin1String("out");
                    // R1 g0/0 in with deny: not replacing the row's list, a deny, not shut, not
                    // provider outbound, so wrong. ISP g0/1 out with deny: right through
                    // providerOut. R1 g0/1 out with permit: replacesRow makes it wrong.
                    const bool right = replacesRow ? false : QLatin1String(list) == QLatin1String("permit") || p.shut || providerOut;
                    // Named like "R1 g0/2 in: deny any"; 6 ports times 4 rows, plus 6 NAT rows and
                    // 2 fixed ones.
                    QTest::addRow("%s %s %s: %s any", p.device, p.name, way, list)
                        << edgeStart() << rows
                        << asked + conf + QStringList{at + QStringLiteral("access-list 98 %1 any").arg(QLatin1String(list)), at + QStringLiteral("int ") + p.name,
                                                      at + QStringLiteral("ip access-group 98 ") + way}
                        << right;
                }
            }
            // A NAT side with no translation is always right.
            QTest::addRow("%s %s: nat inside", p.device, p.name)
                << edgeStart() << rows << asked + conf + QStringList{at + QStringLiteral("int ") + p.name, at + QStringLiteral("ip nat inside")} << true;
        }
        // The subinterface inherits the shut port's state.
        QTest::newRow("a subinterface of a shut port")
            << edgeStart() << rows
            << asked + QStringList{"R1:conf t", "R1:access-list 98 deny any", "R1:int g0/2.5", "R1:encapsulation dot1q 5", "R1:ip address 10.5.5.1 255.255.255.0",
                                   "R1:ip access-group 98 in", "R1:ip access-group 98 out"}
            << true;
        // The port is brought up, filtered, then shut again; the filter stays on it.
        QTest::newRow("a port shut after the rows, its filter kept")
            << edgeStart() << rows << asked + QStringList{"R1:conf t", "R1:access-list 98 deny any", "R1:int g0/2", "R1:no shutdown", "R1:ip access-group 98 in",
                                                          "R1:shutdown"}
            << true;
    }
    // Runs the shared verdict check on filtersOnShutPorts_data's current row.
    void filtersOnShutPorts() { verdictAsTyped(); }

    // A row that adds members to a set, or takes some out, is met when its members are
    // there (or gone), whatever else the set holds; the set's other members count by
    // what they change. Per row whether it is met, and the verdict.
    void setMembers_data() {
        // Five columns: per-row credit and the verdict.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("credited");
        // The verdict beside the credit.
        QTest::addColumn<bool>("right");
        // One router.
        const QString bare = QStringLiteral("device R1 router\n");
        // Two routers linked on g0/1.
        const QString two = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        // Opens R1's global configuration.
        const QStringList r1{"R1:en", "R1:conf t"};

        // Excluded addresses: the pool leases 192.168.20.11 to .254 in every case but
        // the wider range and the one left out.
        const QStringList dhcp = dhcpRows();
        // The pool's lines between its own line and exit.
        const QStringList pool = QStringList{"R1:ip dhcp pool OFFICE"} + dhcpPool() + QStringList{"R1:exit"};
        // The task typed exactly.
        const QStringList asked = r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10"} + pool;
        // A range no pool serves.
        QTest::newRow("excluded: and a range no pool serves")
            << bare << dhcp << asked + QStringList{"R1:ip dhcp excluded-address 192.168.30.1 192.168.30.10"} << "1111111" << true;
        // The network and broadcast addresses are never leased anyway.
        QTest::newRow("excluded: and the network and broadcast addresses")
            << bare << dhcp << asked + QStringList{"R1:ip dhcp excluded-address 192.168.20.0", "R1:ip dhcp excluded-address 192.168.20.255"} << "1111111"
            << true;
        // Adding .0 to the range changes nothing leased.
        QTest::newRow("excluded: with the network address in one range")
            << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.0 192.168.20.10"} + pool << "1111111" << true;
        // Starting in the network below changes nothing leased.
        QTest::newRow("excluded: from the network below into the range")
            << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.19.200 192.168.20.10"} + pool << "1111111" << true;
        // Three pieces covering .1 to .10.
        QTest::newRow("excluded: in three pieces out of order")
            << bare << dhcp
            << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.9 192.168.20.10", "R1:ip dhcp excluded-address 192.168.20.1",
                                "R1:ip dhcp excluded-address 192.168.20.2 192.168.20.8"} + pool
            << "1111111" << true;
        // Every address of the row is excluded; the pool leases fewer than asked.
        QTest::newRow("excluded: inside a wider range") << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.20"} + pool
                                                        << "1111111" << false;
        // .10 is no longer excluded: the exclusion row fails, giving 1101111.
        QTest::newRow("excluded: narrowed") << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.9"} + pool
                                            << "1101111" << false;
        // .1 no longer excluded; the extra range changes nothing.
        QTest::newRow("excluded: narrowed, a range no pool serves beside")
            << bare << dhcp << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.2 192.168.20.10", "R1:ip dhcp excluded-address 192.168.30.1"} + pool
            << "1101111" << false;
        // No exclusion.
        QTest::newRow("excluded: left out") << bare << dhcp << r1 + pool << "1101111" << false;
        // A row whose addresses an earlier row excludes already adds none: met while they are excluded.
        const QStringList twice = dhcp.mid(0, 3) + QStringList{"R1 (config)# ip dhcp excluded-address 192.168.20.5"};
        // .5 is inside .1 to .10, so typing the range once meets both rows.
        QTest::newRow("excluded: a row inside an earlier one, typed once")
            << bare << twice << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10"} << "1111" << true;
        // .1 to .4 leaves .5 to .10 leasable, so both exclusion rows fail.
        QTest::newRow("excluded: a row inside an earlier one, the earlier one narrowed past it")
            << bare << twice << r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.4"} << "1100" << false;
        // Taking exclusions out: met when the row's addresses are no longer excluded.
        const QString excluding = bare + QStringLiteral("config R1 configure terminal\nconfig R1 ip dhcp excluded-address 192.168.20.1 192.168.20.20\n"
                                                        "config R1 ip dhcp excluded-address 192.168.30.1 192.168.30.5\n");
        // Takes the first range out.
        const QStringList unexclude{"R1 > enable", "R1 # configure terminal", "R1 (config)# no ip dhcp excluded-address 192.168.20.1 192.168.20.20"};
        // As asked.
        QTest::newRow("excluded, taken out: as asked") << excluding << unexclude << r1 + QStringList{"R1:no ip dhcp excluded-address 192.168.20.1 192.168.20.20"}
                                                       << "111" << true;
        // Taking out the other range too changes nothing served.
        QTest::newRow("excluded, taken out: with the range no pool serves")
            << excluding << unexclude
            << r1 + QStringList{"R1:no ip dhcp excluded-address 192.168.20.1 192.168.20.20", "R1:no ip dhcp excluded-address 192.168.30.1 192.168.30.5"}
            << "111" << true;
        // .15 excluded again, so the row fails.
        QTest::newRow("excluded, taken out: part given again")
            << excluding << unexclude
            << r1 + QStringList{"R1:no ip dhcp excluded-address 192.168.20.1 192.168.20.20", "R1:ip dhcp excluded-address 192.168.20.15"} << "110" << false;

        // Relays: a third beside the two asked, on a port where no host sits.
        const QStringList relays{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip helper-address 10.0.0.5",
                                 "R1 (config-if)# ip helper-address 10.0.0.6"};
        // A third relay, on a port with no hosts.
        QTest::newRow("relays: a third beside")
            << two << relays << r1 + QStringList{"R1:int g0/0", "R1:ip helper-address 10.0.0.7", "R1:ip helper-address 10.0.0.6", "R1:ip helper-address 10.0.0.5"}
            << "111" << true;
        QTest::newRow("relays: one taken out") << two << QStringList{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# no ip helper-address 10.0.0.5"}
                                               << r1 + QStringList{"R1:int g0/0", "R1:ip helper-address 10.0.0.6"} << "11" << true;

        // A trunk's VLANs added and removed, from a start that allows VLAN 10 alone.
        const QString limited = stickStart() + QStringLiteral("config S1 interface g0/1\nconfig S1 switchport mode trunk\nconfig S1 switchport trunk allowed vlan 10\n");
        // Opens S1's uplink.
        const QStringList s1{"S1:en", "S1:conf t", "S1:int g0/1"};
        // Adds VLAN 20.
        const QStringList add{"S1 (config)# interface GigabitEthernet0/1", "S1 (config-if)# switchport trunk allowed vlan add 20"};
        // The full list 10,20 meets the add.
        QTest::newRow("trunk add: the whole list") << limited << add << s1 + QStringList{"S1:switchport trunk allowed vlan 10,20"} << "11" << true;
        // An extra unused VLAN 30.
        QTest::newRow("trunk add: with a VLAN no one uses") << limited << add << s1 + QStringList{"S1:switchport trunk allowed vlan add 20,30"} << "11" << true;
        // VLAN 20 is never added.
        QTest::newRow("trunk add: another VLAN") << limited << add << s1 + QStringList{"S1:switchport trunk allowed vlan add 30"} << "10" << false;
        // Removes VLAN 10.
        const QStringList remove{"S1 (config)# interface GigabitEthernet0/1", "S1 (config-if)# switchport trunk allowed vlan remove 10"};
        // none removes 10.
        QTest::newRow("trunk remove: none left") << limited << remove << s1 + QStringList{"S1:switchport trunk allowed vlan none"} << "11" << true;
        // Replacing with 30 removes 10.
        QTest::newRow("trunk remove: a VLAN no one uses in its place")
            << limited << remove << s1 + QStringList{"S1:switchport trunk allowed vlan 30"} << "11" << true;
        // Adding 30 keeps 10.
        QTest::newRow("trunk remove: kept") << limited << remove << s1 + QStringList{"S1:switchport trunk allowed vlan add 30"} << "10" << false;

        // Secondary and IPv6 addresses, IPv6 routes: one more beside the row's (the port
        // stays shut: its addresses carry nothing).
        const QStringList secondary{"R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ip address 10.0.0.1 255.255.255.0",
                                    "R1 (config-if)# ip address 10.0.1.1 255.255.255.0 secondary"};
        // Another secondary beside the asked one.
        QTest::newRow("secondary: another beside")
            << two << secondary
            << r1 + QStringList{"R1:int g0/0", "R1:ip address 10.0.0.1 255.255.255.0", "R1:ip address 10.0.2.1 255.255.255.0 secondary",
                                "R1:ip address 10.0.1.1 255.255.255.0 secondary"}
            << "111" << true;
        // The asked secondary never added.
        QTest::newRow("secondary: another instead")
            << two << secondary << r1 + QStringList{"R1:int g0/0", "R1:ip address 10.0.0.1 255.255.255.0", "R1:ip address 10.0.2.1 255.255.255.0 secondary"}
            << "110" << false;
        // Routing, a route, then an interface address.
        const QStringList ipv6{"R1 (config)# ipv6 unicast-routing", "R1 (config)# ipv6 route 2001:DB8:2::/64 2001:DB8:12::2",
                               "R1 (config)# interface GigabitEthernet0/0", "R1 (config-if)# ipv6 address 2001:DB8:1::1/64"};
        // Extra address and route beside the asked ones.
        QTest::newRow("ipv6: another address and another way to the prefix beside")
            << two << ipv6
            << r1 + QStringList{"R1:ipv6 unicast-routing", "R1:ipv6 route 2001:DB8:2::/64 2001:DB8:12::3", "R1:ipv6 route 2001:DB8:2::/64 2001:DB8:12::2",
                                "R1:int g0/0", "R1:ipv6 address 2001:DB8:9::1/64", "R1:ipv6 address 2001:DB8:1::1/64"}
            << "1111" << true;
        // The asked route and address are replaced by others: 1010.
        QTest::newRow("ipv6: other ones instead")
            << two << ipv6
            << r1 + QStringList{"R1:ipv6 unicast-routing", "R1:ipv6 route 2001:DB8:2::/64 2001:DB8:12::3", "R1:int g0/0", "R1:ipv6 address 2001:DB8:9::1/64"}
            << "1010" << false;
    }
    // An inbound list filters the DHCP requests its port takes in (UDP from 68 to 67,
    // from 0.0.0.0 to 255.255.255.255), at the router that serves them and at one that
    // relays them: a list that drops them leaves the hosts no lease. An outbound list
    // never filters the router's own offers. Per case the verdict, and whether what hosts
    // are given differs.
    void dhcpRequests_data() {
        // The shared four verdict columns.
        verdictColumns();
        // Whether what hosts are given differs.
        QTest::addColumn<bool>("given");
        // One router.
        const QString bare = QStringLiteral("device R1 router\n");
        // Opens R1's global configuration.
        const QStringList r1{"R1:en", "R1:conf t"};
        // The DHCP server's task, its LAN's port made on R1 by the candidate.
        const QStringList dhcp = dhcpRows();
        // The pool, then the LAN port addressed and up.
        const QStringList asked = r1 + QStringList{"R1:ip dhcp excluded-address 192.168.20.1 192.168.20.10", "R1:ip dhcp pool OFFICE"} + dhcpPool() +
                                  QStringList{"R1:exit", "R1:int g0/0", "R1:ip address 192.168.20.1 255.255.255.0", "R1:no shutdown"};
        // No list.
        QTest::newRow("server: the LAN's port, no list") << bare << dhcp << asked << true << false;
        // bootps is permitted inbound.
        QTest::newRow("server: a list letting the requests in")
            << bare << dhcp << asked + QStringList{"R1:access-list 101 permit udp any any eq bootps", "R1:access-list 101 permit ip 192.168.20.0 0.0.0.255 any",
                                                   "R1:int g0/0", "R1:ip access-group 101 in"}
            << true << false;
        // Everything let in.
        QTest::newRow("server: a list letting everything in") << bare << dhcp << asked + QStringList{"R1:access-list 101 permit ip any any", "R1:int g0/0", "R1:ip access-group 101 in"}
                                                              << true << false;
        QTest::newRow("server: a list of the LAN's sources alone")
            << bare << dhcp << asked + QStringList{"R1:access-list 100 permit ip 192.168.20.0 0.0.0.255 any", "R1:int g0/0", "R1:ip access-group 100 in"}
            << false << true;
        // A standard list drops the same requests.
        QTest::newRow("server: a standard list of the LAN's sources alone")
            << bare << dhcp << asked + QStringList{"R1:access-list 10 permit 192.168.20.0 0.0.0.255", "R1:int g0/0", "R1:ip access-group 10 in"} << false << true;
        // Only the requests are dropped.
        QTest::newRow("server: a list dropping the requests alone")
            << bare << dhcp
            << asked + QStringList{"R1:access-list 101 deny udp host 0.0.0.0 host 255.255.255.255 eq bootps", "R1:access-list 101 permit ip any any", "R1:int g0/0",
                                   "R1:ip access-group 101 in"}
            << false << true;
        // A named list dropping port 67.
        QTest::newRow("server: a named list dropping the requests")
            << bare << dhcp
            << asked + QStringList{"R1:ip access-list extended LAN", "R1:deny udp any any eq 67", "R1:permit ip any any", "R1:int g0/0", "R1:ip access-group LAN in"}
            << false << true;
        // Every packet from 0.0.0.0.
        QTest::newRow("server: every packet from 0.0.0.0 dropped")
            << bare << dhcp
            << asked + QStringList{"R1:access-list 101 deny udp host 0.0.0.0 any", "R1:access-list 101 permit ip any any", "R1:int g0/0",
                                   "R1:ip access-group 101 in"}
            << false << true;
        // Outbound lists never filter the router's own offers.
        QTest::newRow("server: the LAN's sources alone, outbound")
            << bare << dhcp << asked + QStringList{"R1:access-list 100 permit ip 192.168.20.0 0.0.0.255 any", "R1:int g0/0", "R1:ip access-group 100 out"}
            << true << false;
        // An undefined list filters nothing.
        QTest::newRow("server: a list applied that no one made") << bare << dhcp << asked + QStringList{"R1:int g0/0", "R1:ip access-group 150 in"} << true
                                                                 << false;
        // A list on another port filters no requests.
        QTest::newRow("server: the LAN's sources alone, on another port")
            << bare << dhcp
            << asked + QStringList{"R1:access-list 100 permit ip 192.168.20.0 0.0.0.255 any", "R1:int g0/1", "R1:ip address 10.9.9.1 255.255.255.0",
                                   "R1:no shutdown", "R1:ip access-group 100 in"}
            << true << false;

        // A pool for the edge router's LAN, which the start draws.
        const QStringList lanPool = QStringList{"R1 > enable", "R1 # configure terminal", "R1 (config)# ip dhcp pool LAN",
                                                "R1 (dhcp-config)# network 192.168.10.0 255.255.255.0", "R1 (dhcp-config)# default-router 192.168.10.1"};
        // Ends with exit.
        const QStringList lanPoolTyped = r1 + QStringList{"R1:ip dhcp pool LAN", "R1:network 192.168.10.0 255.255.255.0", "R1:default-router 192.168.10.1", "R1:exit"};
        // Everything let in.
        QTest::newRow("lan: everything let in") << edgeStart() << lanPool
                                                << lanPoolTyped + QStringList{"R1:access-list 101 permit ip any any", "R1:int g0/0", "R1:ip access-group 101 in"}
                                                << true << false;
        // Requests dropped on the LAN port.
        QTest::newRow("lan: the requests dropped alone")
            << edgeStart() << lanPool
            << lanPoolTyped + QStringList{"R1:access-list 101 deny udp host 0.0.0.0 host 255.255.255.255 eq bootps", "R1:access-list 101 permit ip any any",
                                          "R1:int g0/0", "R1:ip access-group 101 in"}
            << false << true;
        // Requests dropped on the provider's port never meet the LAN's requests.
        QTest::newRow("lan: the requests dropped on the provider's port")
            << edgeStart() << lanPool
            << lanPoolTyped + QStringList{"R1:access-list 101 deny udp host 0.0.0.0 host 255.255.255.255 eq bootps", "R1:access-list 101 permit ip any any",
                                          "R1:int g0/1", "R1:ip access-group 101 in"}
            << true << false;

        // R1 relays its LAN's requests to R2's pool (R2 routing back to the LAN): the list of
        // the port they come in on at the relay decides.
        const QStringList relayed = QStringList{"R2 > enable", "R2 # configure terminal", "R2 (config)# ip route 192.168.1.0 255.255.255.0 10.0.12.1",
                                                "R2 (config)# ip dhcp pool LAN1",
                                                "R2 (dhcp-config)# network 192.168.1.0 255.255.255.0", "R2 (dhcp-config)# default-router 192.168.1.1",
                                                "R1 > enable", "R1 # configure terminal", "R1 (config)# interface GigabitEthernet0/0",
                                                "R1 (config-if)# ip helper-address 10.0.12.2"};
        // Typed exactly.
        const QStringList relayedTyped = QStringList{"R2:en", "R2:conf t", "R2:ip route 192.168.1.0 255.255.255.0 10.0.12.1", "R2:ip dhcp pool LAN1", "R2:network 192.168.1.0 255.255.255.0",
                                                     "R2:default-router 192.168.1.1", "R1:en", "R1:conf t", "R1:int g0/0", "R1:ip helper-address 10.0.12.2"};
        // As asked.
        QTest::newRow("relay: as asked") << staticStart() << relayed << relayedTyped << true << false;
        // Requests dropped where they enter the relay.
        QTest::newRow("relay: the requests dropped where they come in")
            << staticStart() << relayed
            << relayedTyped + QStringList{"R1:access-list 101 deny udp host 0.0.0.0 host 255.255.255.255 eq bootps", "R1:access-list 101 permit ip any any",
                                          "R1:int g0/0", "R1:ip access-group 101 in"}
            << false << true;
        // Requests permitted.
        QTest::newRow("relay: a list letting the requests in")
            << staticStart() << relayed
            << relayedTyped + QStringList{"R1:access-list 101 permit udp host 0.0.0.0 host 255.255.255.255 eq bootps", "R1:access-list 101 permit ip any any",
                                          "R1:int g0/0", "R1:ip access-group 101 in"}
            << true << false;
    }
    // Checks the verdict first, then whether a hosts-of difference is listed.
    void dhcpRequests() {
        // Fetches this row's verdict columns.
        verdictAsTyped();
        QFETCH(QString, start);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        // The expected presence of a "hosts of" difference.
        QFETCH(bool, given);
        QString transcript;
        // Replays and judges again for the differences.
        const SimConsole::Judgement j = judged(start, rows, typed, &transcript);
        // A difference whose text begins "hosts of" marks a change in what hosts are given.
        const bool differs = std::any_of(j.differences.begin(), j.differences.end(), [](const QString& d) { return d.startsWith(QLatin1String("hosts of ")); });
        // Compared with the table.
        QVERIFY2(differs == given, qPrintable(j.differences.join(u'\n')));
    }

    // Checks per-row credit and the verdict on one replay.
    void setMembers() {
        QFETCH(QString, start);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, typed);
        QFETCH(QString, credited);
        QString transcript;
        // One judgement gives both answers.
        const SimConsole::Judgement j = judged(start, rows, typed, &transcript);
        QString met;
        // The met flags as 0/1.
        for (bool m : j.met) met += m ? u'1' : u'0';
        // Credit first.
        QVERIFY2(met == credited, qPrintable(met + u'\n' + j.differences.join(u'\n') + u'\n' + transcript));
        // Then the verdict.
        QFETCH(bool, right);
        // Prints the differences and transcript on failure.
        QVERIFY2(j.right() == right, qPrintable(j.differences.join(u'\n') + u'\n' + transcript));
    }

    // Wildcards whose bits are not all at the low end (a subnet mask typed for a
    // wildcard, or a pattern such as "every odd address") are read bit by bit: the
    // address bits under the wildcard never count, splitting such an entry on one of
    // its bits changes nothing, and one fixed bit more or less does.
    void scatteredWildcards_data() {
        // Both lists, and whether they decide alike.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        using L = QStringList;
        // A final permit of everything.
        const QString any = QStringLiteral("permit ip any any");
        QTest::newRow("a mask for a wildcard: the bits under it do not count")
            << L{"deny ip 0.0.0.5 255.255.255.0 any", any} << L{"deny ip 10.2.3.5 255.255.255.0 any", any} << true;
        QTest::newRow("a mask for a wildcard against a shorter one")
            << L{"deny ip 0.0.0.5 255.255.255.0 any", any} << L{"deny ip 0.0.0.5 255.255.0.0 any", any} << false;
        // A mask used as a wildcard matches something else than the network.
        QTest::newRow("a mask for a wildcard is no network")
            << L{"permit ip 192.168.10.0 255.255.255.0 any"} << L{"permit ip 192.168.10.0 0.0.0.255 any"} << false;
        QTest::newRow("split on a scattered bit")
            << L{"permit ip 10.0.0.0 0.255.0.255 any"} << L{"permit ip 10.0.0.0 0.254.0.255 any", "permit ip 10.1.0.0 0.254.0.255 any"}
            << true;
        // The first fixes the third octet, the second frees it.
        QTest::newRow("one fixed byte more") << L{"permit ip 10.0.0.0 0.255.0.255 any"} << L{"permit ip 10.0.0.0 0.255.255.255 any"}
                                             << false;
        // Odd and even last bits.
        QTest::newRow("odd against even sources")
            << L{"deny ip 0.0.0.1 255.255.255.254 any", any} << L{"deny ip 0.0.0.0 255.255.255.254 any", any} << false;
        // Together they cover every source.
        QTest::newRow("odd and even sources make every source")
            << L{"deny ip 0.0.0.1 255.255.255.254 any", "deny ip 0.0.0.0 255.255.255.254 any", any} << L{"deny ip any any"} << true;
        // The deny matches only sources the permit already covered.
        QTest::newRow("a later entry inside a scattered one is shadowed")
            << L{"permit ip 10.0.0.0 0.0.255.255 any", "deny ip 10.0.0.0 0.0.254.255 any"} << L{"permit ip 10.0.0.0 0.0.255.255 any"}
            << true;
        // Different bits under the wildcard, www and 80.
        QTest::newRow("scattered destination with a port, by name and by number")
            << L{"permit tcp any 172.16.0.10 0.0.255.0 eq www"} << L{"permit tcp any 172.16.9.10 0.0.255.0 eq 80"} << true;
    }

    // Reads both lists as numbered.
    void scatteredWildcards() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        // Numbered only.
        const auto [la, lb] = typedLists(first, second, false);
        // Both lists must exist.
        QVERIFY(la && lb);
        // Every typed entry kept.
        QCOMPARE(la->entries.size(), first.size());
        QCOMPARE(lb->entries.size(), second.size());
        // A fresh cache.
        SimConsole::DecisionCache decisions;
        // Decision strings compared.
        QCOMPARE(decisions.decision(true, la->entries) == decisions.decision(true, lb->entries), same);
    }

    // Random lists of entries with scattered wildcards, held against the entries read
    // packet by packet: the same list with other bits under its wildcards, and with an
    // entry split on one of its wildcard bits, decides alike; a list with one fixed
    // bit of one entry flipped decides otherwise wherever some packet tells them
    // apart. However scattered, a list is read at once.
    void scatteredWildcardsAgainstPackets() {
        // A fixed seed.
        QRandomGenerator random(20261213);
        // Draws a scattered wildcard.
        auto scattered = [&]() {
            // Starts empty.
            quint32 w = 0;
            // 0 to 32 positions, repeats allowed.
            const int bits = int(random.bounded(33));
            // Sets the drawn bits.
            for (int k = 0; k < bits; ++k) w |= 1u << random.bounded(32);
            // The wildcard.
            return w;
        };
        // Writes an address.
        auto text = [](quint32 v) { return SimConsole::Ipv4{v}.text(); };
        // One entry: tcp from base under wildcard, to one host, at one port.
        struct E {
            // permit or deny.
            bool permit;
            // Addresses as 32-bit values.
            quint32 base, wildcard, destination;
            // 80 or 81.
            int port;
        };
        // Writes an entry.
        auto words = [&](const E& e) {
            // Like "permit tcp <base> <wildcard> host <destination> eq 80".
            return QStringLiteral("%1 tcp %2 %3 host %4 eq %5")
                .arg(e.permit ? "permit" : "deny", text(e.base), text(e.wildcard), text(e.destination))
                .arg(e.port);
        };
        // Times the decision.
        QElapsedTimer clock;
        // Rounds where a packet told the lists apart.
        int told = 0;
        // 60 rounds.
        for (int round = 0; round < 60; ++round) {
            // The entries.
            QVector<E> list;
            // 2 to 13 entries.
            const int size = 2 + int(random.bounded(12));
            // Destination one of three consecutive addresses, port 80 or 81, so entries overlap
            // often.
            for (int i = 0; i < size; ++i)
                list << E{random.bounded(2) == 1, random.generate(), scattered(), 0x0a000001u + random.bounded(3), 80 + int(random.bounded(2))};
            // The list, its alike twin, and the changed one.
            QStringList a, alike, other;
            // The first list's lines.
            for (const E& e : list) a << words(e);
            // The same entries, other bits under the wildcards, the first split on one of its bits.
            for (qsizetype i = 0; i < list.size(); ++i) {
                // A copy of the entry.
                E e = list[i];
                // Keeps the fixed bits and draws new bits under the wildcard.
                e.base = (e.base & ~e.wildcard) | (random.generate() & e.wildcard);
                // Only the first entry is split, if it has a wildcard bit.
                if (i == 0 && e.wildcard) {
                    // countr_zero picks the lowest wildcard bit: wildcard 0x0C gives 0x04.
                    const quint32 bit = 1u << std::countr_zero(e.wildcard);
                    // Two halves.
                    E low = e, high = e;
                    // Both lose the bit from the wildcard.
                    low.wildcard = high.wildcard = e.wildcard & ~bit;
                    // low fixes it at 0.
                    low.base &= ~bit;
                    // high fixes it at 1.
                    high.base |= bit;
                    // Together they match what e matched.
                    alike << words(low) << words(high);
                } else {
                    // Other entries just get their new bits.
                    alike << words(e);
                }
            }
            // One fixed bit of one entry flipped.
            const qsizetype changed = random.bounded(int(list.size()));
            // Builds the changed list.
            for (qsizetype i = 0; i < list.size(); ++i) {
                // A copy of the entry.
                E e = list[i];
                // Skipped when every bit is under the wildcard.
                if (i == changed && ~e.wildcard) {
                    // The fixed bit to flip.
                    quint32 bit;
                    // Redrawn until it is not under the wildcard.
                    do bit = 1u << random.bounded(32);
                    while (e.wildcard & bit);
                    // Flipped in the base.
                    e.base ^= bit;
                }
                // Written.
                other << words(e);
            }
            // The list and its alike twin.
            const auto [la, lb] = typedLists(a, alike, false);
            // Only the changed list is kept from this pair.
            const std::optional<SimConsole::Acl> lc = typedLists(a, other, false).second;
            // All three must exist.
            QVERIFY(la && lb && lc);
            // One cache for the round.
            SimConsole::DecisionCache decisions;
            // Timing starts.
            clock.start();
            // The list's decision.
            const QString da = decisions.decision(true, la->entries);
            // Read within 200 ms.
            QVERIFY2(clock.elapsed() < 200, qPrintable(a.join(QStringLiteral("; "))));
            // The alike twin decides the same.
            QVERIFY2(da == decisions.decision(true, lb->entries), qPrintable(a.join(QStringLiteral("; ")) + QStringLiteral("\n  against\n") +
                                                                               alike.join(QStringLiteral("; "))));
            // Packets from each entry's own pattern, so that every entry is met.
            const QVector<AclProbe::Entry> ea = AclProbe::entriesOf(&*la), ec = AclProbe::entriesOf(&*lc);
            // Set when a packet tells them apart.
            bool apart = false;
            // At most 4000 packets, stopping at the first that tells them apart.
            for (int k = 0; k < 4000 && !apart; ++k) {
                // Packets come from each entry's own pattern.
                const E& from = list[random.bounded(int(list.size()))];
                // A packet.
                AclProbe::Packet p;
                // TCP only.
                p.protocol = AclProbe::Tcp;
                // A source within the chosen entry's pattern.
                p.source = (from.base & ~from.wildcard) | (random.generate() & from.wildcard);
                // One packet in four has one random bit flipped, reaching just outside the
                // pattern.
                if (random.bounded(4) == 0) p.source ^= 1u << random.bounded(32);
                // One of the three destinations.
                p.destination = 0x0a000001u + random.bounded(3);
                // 80 or 81.
                p.port = 80 + int(random.bounded(2));
                // Compared.
                apart = AclProbe::permits(ea, p) != AclProbe::permits(ec, p);
            }
            // Only when a packet told them apart must the decisions differ.
            if (apart) {
                // Counted.
                ++told;
                // Their decision strings must differ.
                QVERIFY2(da != decisions.decision(true, lc->entries),
                         qPrintable(a.join(QStringLiteral("; ")) + QStringLiteral("\n  against\n") + other.join(QStringLiteral("; "))));
            }
        }
        // More than 20 of the 60 rounds told apart.
        QVERIFY2(told > 20, qPrintable(QString::number(told)));
    }

private:
    // Two extended lists typed on a fresh router and read back from the replayed
    // network: the first as list 101, the second as list 102 or as the named list OTHER.
    static std::pair<std::optional<SimConsole::Acl>, std::optional<SimConsole::Acl>> typedLists(const QStringList& first,
                                                                                               const QStringList& second, bool named) {
        // Opens R1's global configuration.
        QStringList typed{"R1:en", "R1:conf t"};
        // The first list as 101.
        for (const QString& e : first) typed << QStringLiteral("R1:access-list 101 ") + e;
        // In named mode, the second list's entries follow ip access-list extended OTHER.
        if (named) typed << QStringLiteral("R1:ip access-list extended OTHER");
        // Named entries go without a prefix; numbered ones as 102.
        for (const QString& e : second) typed << (named ? QStringLiteral("R1:") : QStringLiteral("R1:access-list 102 ")) + e;
        // R1 alone.
        const QString start = QStringLiteral("device R1 router\n");
        // Replays the typed lines.
        const SimConsole::Replay r = SimConsole::replay(start, {}, ConsoleScript::typed(start, typed).split(QStringLiteral("\r\n")));
        // Empty until found.
        std::pair<std::optional<SimConsole::Acl>, std::optional<SimConsole::Acl>> out;
        // R1 is the only device.
        for (const SimConsole::Acl& acl : r.network.devices[0].acls) {
            // The first list.
            if (acl.name == QLatin1String("101")) out.first = acl;
            // The second, under its name or number.
            if (acl.name == (named ? QLatin1String("OTHER") : QLatin1String("102"))) out.second = acl;
        }
        // A list not on the device stays empty.
        return out;
    }
};

// Runs every private slot in declaration order; the .moc include is needed because the class with
// Q_OBJECT is defined in this file.
QTEST_MAIN(TestSimRules)
#include "tst_simrules.moc"
