// OSPF on the router console as it runs in time: the election that keeps its
// designated router, dead timers that run out when hellos stop coming through (an
// inbound list drops them too), both ends of a cleared process logging it, area
// authentication, the adjacency log, and the routing table's answers for an address;
// and the replayed session, which the check judges, in the state the configuration
// settles to whatever the time. Every expected line is written out by hand.

#include "router/console/replay.h"
#include "router/console/routerconsole.h"
#include "consolescript.h"
#include "samplestarts.h"

#include <QtTest>

#include <memory>

using namespace SimConsole;

namespace {

using ConsoleScript::checkLines;
using ConsoleScript::sessionOf;
using ConsoleScript::TestClock;

// Plays steps on a started console as ConsoleScript reads them, each device first taken
// to privileged mode and "at:SECONDS" moving the clock; each line must be taken.
void play(RouterConsole& c, TestClock& clock, const QStringList& steps) {
    QStringList refused;
    QVERIFY2(ConsoleScript::play(c, steps, &refused, ConsoleScript::Begin::InPrivileged, &clock), qPrintable(steps.join(u'|')));
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
}

// The lines a look shows: typed on the device, what its screen gains after the line.
QStringList look(RouterConsole& c, const QString& device, const QString& command) {
    const int s = sessionOf(c, device);
    if (!c.session(s).started) c.enter(s);
    const qsizetype from = c.session(s).lines.size();
    const QString echo = c.prompt(s) + command;
    c.run(s, command);
    const QStringList gained = c.session(s).lines.mid(from);
    return gained.mid(gained.indexOf(echo) + 1);
}

// Task 1049's network as asked: R3 sends its default route into OSPF, R1 learns it over R2.
QString solved1049() {
    QString start = threeStart();
    for (const char* line : {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0",
                                "default-information originate"})
        start += QStringLiteral("config R3 %1\n").arg(line);
    return start;
}

const QString kAdj = QStringLiteral("%OSPF-5-ADJCHG: Process 1, Nbr ");

}  // namespace

class TestOspfTimeline : public QObject {
    Q_OBJECT
private slots:
    // Task 1049: R2's g0/2 runs OSPF alone from the start, so it is its link's designated
    // router. R3 set up later finds it there and becomes its backup, whatever its higher
    // router id (198.51.100.2 over R2's 10.1.23.1); the backup takes over only when the
    // designated router goes. Two that come up within each other's wait elect the higher.
    // Each row looks 5 seconds after a hello: 34 seconds of the dead interval left.
    void electionKeepsItsRouter_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("r2Sees");    // R2's row for R3 in "show ip ospf neighbor"
        QTest::addColumn<QString>("r3Sees");    // R3's row for R2
        QTest::addColumn<QString>("r2Brief");   // R2's g0/2 row in "show ip ospf interface brief"
        QTest::addColumn<QStringList>("r2Link");  // what R2's "show ip ospf interface g0/2" says of the election
        using L = QStringList;
        const L r3Ospf{"R3:configure terminal", "R3:router ospf 1", "R3:network 10.1.23.0 0.0.0.3 area 0", "R3:end"};
        const QString r3Bdr = QStringLiteral("198.51.100.2      1   FULL/BDR        00:00:34    10.1.23.2       GigabitEthernet0/2");
        const QString r2Dr = QStringLiteral("10.1.23.1         1   FULL/DR         00:00:34    10.1.23.1       GigabitEthernet0/2");
        const L r2Leads{"  Transmit Delay is 1 sec, State DR, Priority 1", "  Designated Router (ID) 10.1.23.1, Interface address 10.1.23.1",
                        "  Backup Designated router (ID) 198.51.100.2, Interface address 10.1.23.2"};
        QTest::newRow("R3 set up long after") << L{"at:60"} + r3Ospf + L{"at:65"} << r3Bdr << r2Dr
                                              << "Gi0/2        1     0               10.1.23.1/30       1     DR    1/1" << r2Leads;
        QTest::newRow("R3 set up at once") << r3Ospf + L{"at:5"} << r3Bdr << r2Dr
                                           << "Gi0/2        1     0               10.1.23.1/30       1     DR    1/1" << r2Leads;
        QTest::newRow("a higher priority at R3 later")
            << L{"at:60"} + r3Ospf + L{"at:70", "R3:configure terminal", "R3:interface g0/2", "R3:ip ospf priority 200", "R3:end", "at:75"}
            << "198.51.100.2    200   FULL/BDR        00:00:34    10.1.23.2       GigabitEthernet0/2" << r2Dr
            << "Gi0/2        1     0               10.1.23.1/30       1     DR    1/1" << r2Leads;
        // The designated router goes (its process cleared): its backup takes over, and R2,
        // back, is the backup.
        QTest::newRow("the designated router cleared")
            << L{"at:60"} + r3Ospf + L{"at:70", "R2:clear ip ospf process", "R2:yes", "at:75"}
            << "198.51.100.2      1   FULL/DR         00:00:34    10.1.23.2       GigabitEthernet0/2"
            << "10.1.23.1         1   FULL/BDR        00:00:34    10.1.23.1       GigabitEthernet0/2"
            << "Gi0/2        1     0               10.1.23.1/30       1     BDR   1/1"
            << L{"  Transmit Delay is 1 sec, State BDR, Priority 1", "  Designated Router (ID) 198.51.100.2, Interface address 10.1.23.2",
                 "  Backup Designated router (ID) 10.1.23.1, Interface address 10.1.23.1"};
        // A designated router that may no longer be one: the backup takes over.
        QTest::newRow("the designated router's priority 0")
            << L{"at:60"} + r3Ospf + L{"at:70", "R2:configure terminal", "R2:interface g0/2", "R2:ip ospf priority 0", "R2:end", "at:75"}
            << "198.51.100.2      1   FULL/DR         00:00:34    10.1.23.2       GigabitEthernet0/2"
            << "10.1.23.1         0   FULL/DROTHER    00:00:34    10.1.23.1       GigabitEthernet0/2"
            << "Gi0/2        1     0               10.1.23.1/30       1     DROTH 1/1"
            << L{"  Transmit Delay is 1 sec, State DROTHER, Priority 0", "  Designated Router (ID) 198.51.100.2, Interface address 10.1.23.2",
                 "  No backup designated router on this network"};
        // R2's link comes up again at 0 and R3 is set up 10 seconds into its wait: neither
        // has a designated router to find, and when their waits are over the higher id leads.
        QTest::newRow("R3 set up within R2's wait")
            << L{"R2:configure terminal", "R2:interface g0/2", "R2:shutdown", "R2:no shutdown", "R2:end", "at:10"} + r3Ospf + L{"at:65"}
            << "198.51.100.2      1   FULL/DR         00:00:34    10.1.23.2       GigabitEthernet0/2"
            << "10.1.23.1         1   FULL/BDR        00:00:34    10.1.23.1       GigabitEthernet0/2"
            << "Gi0/2        1     0               10.1.23.1/30       1     BDR   1/1"
            << L{"  Transmit Delay is 1 sec, State BDR, Priority 1", "  Designated Router (ID) 198.51.100.2, Interface address 10.1.23.2",
                 "  Backup Designated router (ID) 10.1.23.1, Interface address 10.1.23.1"};
        // Alone past its wait, R2 elects itself; R3 then comes and finds it.
        QTest::newRow("R3 set up after R2's wait")
            << L{"R2:configure terminal", "R2:interface g0/2", "R2:shutdown", "R2:no shutdown", "R2:end", "at:50"} + r3Ospf + L{"at:55"} << r3Bdr
            << r2Dr << "Gi0/2        1     0               10.1.23.1/30       1     DR    1/1" << r2Leads;
    }
    void electionKeepsItsRouter() {
        QFETCH(QStringList, steps);
        QFETCH(QString, r2Sees);
        QFETCH(QString, r3Sees);
        QFETCH(QString, r2Brief);
        QFETCH(QStringList, r2Link);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(threeStart(), &error), qPrintable(error));
        play(c, clock, steps);
        if (QTest::currentTestFailed()) return;
        checkLines(look(c, "R2", "show ip ospf neighbor"), {r2Sees}, {});
        checkLines(look(c, "R3", "show ip ospf neighbor"), {r3Sees}, {});
        checkLines(look(c, "R2", "show ip ospf interface brief"), {r2Brief}, {});
        checkLines(look(c, "R2", "show ip ospf interface g0/2"), r2Link, {});
    }

    // A neighbour's dead time counts down from the dead interval after each hello, every
    // 10 seconds from when it came up; a neighbour whose hellos stop counts on down to 0.
    void deadTimeCountsDown_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("dead");
        QTest::newRow("just after a hello") << 20 << "00:00:39";
        QTest::newRow("a second after") << 21 << "00:00:38";
        QTest::newRow("just before the next") << 29 << "00:00:30";
        // R1's inbound list stops R2's hellos from 33: the last came at 30.
        QTest::newRow("hellos stopped at 33, looked at at 35") << 35 << "00:00:34";
        QTest::newRow("hellos stopped at 33, looked at at 52") << 52 << "00:00:17";
        QTest::newRow("hellos stopped at 33, looked at at 69") << 69 << "00:00:00";
    }
    void deadTimeCountsDown() {
        QFETCH(int, at);
        QFETCH(QString, dead);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
        QStringList steps;
        if (at > 30)
            steps << "at:33" << "R1:configure terminal" << "R1:access-list 5 deny host 10.0.12.2" << "R1:access-list 5 permit any"
                  << "R1:interface g0/1" << "R1:ip access-group 5 in" << "R1:end";
        play(c, clock, steps + QStringList{QStringLiteral("at:%1").arg(at)});
        checkLines(look(c, "R1", "show ip ospf neighbor"),
                   {"172.16.2.1        1   FULL/DR         " + dead + "    10.0.12.2       GigabitEthernet0/1"}, {});
    }

    // "clear ip ospf process" answered yes: the router drops its adjacencies, logs them
    // down and up again; its neighbour, whose hellos from it then name no neighbour,
    // resets its side at once and logs it too, and learns its routes through it again.
    void clearedProcessLoggedAtBothEnds_data() {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QStringList>("r1Logs");
        QTest::addColumn<QStringList>("r2Logs");
        QTest::addColumn<QString>("r2Route");  // R2's route to R1's loopback, 10 seconds after the clear
        const QString to2 = QStringLiteral(" on GigabitEthernet0/1 from ");
        const QStringList r1Logs{kAdj + "172.16.2.1" + to2 + "FULL to DOWN, Neighbor Down: Interface down or detached",
                                 kAdj + "172.16.2.1" + to2 + "LOADING to FULL, Loading Done"};
        const QStringList r2Logs{kAdj + "172.16.1.1" + to2 + "FULL to DOWN, Neighbor Down: Adjacency forced to reset",
                                 kAdj + "172.16.1.1" + to2 + "LOADING to FULL, Loading Done"};
        QTest::newRow("every process") << "clear ip ospf process" << r1Logs << r2Logs
                                       << "O        172.16.1.1/32 [110/2] via 10.0.12.1, 00:00:10, GigabitEthernet0/1";
        QTest::newRow("process 1") << "clear ip ospf 1 process" << r1Logs << r2Logs
                                   << "O        172.16.1.1/32 [110/2] via 10.0.12.1, 00:00:10, GigabitEthernet0/1";
        QTest::newRow("another process") << "clear ip ospf 2 process" << QStringList{} << QStringList{}
                                         << "O        172.16.1.1/32 [110/2] via 10.0.12.1, 00:01:10, GigabitEthernet0/1";
    }
    void clearedProcessLoggedAtBothEnds() {
        QFETCH(QString, clear);
        QFETCH(QStringList, r1Logs);
        QFETCH(QStringList, r2Logs);
        QFETCH(QString, r2Route);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
        play(c, clock, {"R1:show clock", "R2:show clock", "at:60", "R1:" + clear, "R1:yes", "at:70"});
        QCOMPARE(c.screen(0).filter(kAdj), r1Logs);
        QCOMPARE(c.screen(1).filter(kAdj), r2Logs);
        checkLines(look(c, "R2", "show ip route ospf"), {r2Route}, {});
    }

    // Task 1049 as asked, then a list on R1's link to R2. An inbound list takes every
    // packet its interface takes in, R2's hellos to 224.0.0.5 too: R1 keeps R2 until the
    // dead interval has passed since its last hello (at 0), then logs it gone and loses
    // the default route; R2, whose hellos R1 no longer names, stays in INIT. An outbound
    // list never stops the router's own hellos. The session replayed, as the check judges
    // it, is the network after the dead timer, whatever the time.
    void inboundListDropsHellos_data() {
        QTest::addColumn<QStringList>("r1");     // typed at R1's g0/1 at 3 seconds, in interface configuration
        QTest::addColumn<QStringList>("later");  // typed at 20 seconds
        QTest::addColumn<bool>("falls");
        using L = QStringList;
        const L denyHellos{"exit", "access-list 122 deny ip any host 224.0.0.5", "access-list 122 permit ip any any", "interface g0/1"};
        QTest::newRow("denied inbound") << denyHellos + L{"ip access-group 122 in"} << L{} << true;
        QTest::newRow("denied outbound") << denyHellos + L{"ip access-group 122 out"} << L{} << false;
        QTest::newRow("the list made after it is applied")
            << L{"ip access-group 122 in", "exit", "access-list 122 deny ip any host 224.0.0.5", "access-list 122 permit ip any any"} << L{} << true;
        QTest::newRow("a standard list that lets in the LAN only")
            << L{"exit", "access-list 10 permit 192.168.100.0 0.0.0.255", "interface g0/1", "ip access-group 10 in"} << L{} << true;
        QTest::newRow("the neighbour's address let in first")
            << L{"exit", "access-list 122 permit ip host 10.1.12.2 any", "access-list 122 deny ip any host 224.0.0.5", "access-list 122 permit ip any any",
                 "interface g0/1", "ip access-group 122 in"}
            << L{} << false;
        QTest::newRow("denying only TCP") << L{"exit", "access-list 122 deny tcp any any", "access-list 122 permit ip any any", "interface g0/1",
                                               "ip access-group 122 in"}
                                          << L{} << false;
        QTest::newRow("taken off before the dead timer runs out") << denyHellos + L{"ip access-group 122 in"} << L{"no ip access-group 122 in"}
                                                                   << false;
    }
    void inboundListDropsHellos() {
        QFETCH(QStringList, r1);
        QFETCH(QStringList, later);
        QFETCH(bool, falls);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(solved1049(), &error), qPrintable(error));
        QStringList steps{"R2:show clock", "at:3", "R1:configure terminal", "R1:interface g0/1"};
        for (const QString& line : r1) steps << "R1:" + line;
        steps << "at:20";
        for (const QString& line : later) steps << "R1:" + line;
        steps << "R1:end";
        play(c, clock, steps);
        const QString nbr = QStringLiteral("10.1.23.1         1   FULL/BDR        00:00:%1    10.1.12.2       GigabitEthernet0/1");
        const QString defaultRoute = QStringLiteral("O*E2  0.0.0.0/0 [110/1] via 10.1.12.2, 00:00:%1, GigabitEthernet0/1");
        const QString dead = QStringLiteral(" on GigabitEthernet0/1 from FULL to DOWN, Neighbor Down: Dead timer expired");
        // At 20 seconds R2 is there either way: its dead time, were its hellos dropped since
        // the one at 0, has 20 seconds left; else the hello at 20 has just come.
        checkLines(look(c, "R1", "show ip ospf neighbor"), {nbr.arg(falls ? "19" : "39")}, {});
        checkLines(look(c, "R1", "show ip route"), {"Gateway of last resort is 10.1.12.2 to network 0.0.0.0", defaultRoute.arg(20)}, {});
        clock.to(45);
        const int s1 = sessionOf(c, "R1");
        const qsizetype from = c.session(s1).lines.size();
        checkLines(look(c, "R1", "show ip ospf neighbor") + look(c, "R1", "show ip route"),
                   falls ? QStringList{"Gateway of last resort is not set"} : QStringList{nbr.arg(34), defaultRoute.arg(45)},
                   falls ? QStringList{"10.1.12.2       GigabitEthernet0/1", "0.0.0.0/0"} : QStringList{"Dead timer"});
        if (falls) {
            // Logged as the first line after the dead timer ran out (at 40) is taken.
            QCOMPARE(c.session(s1).lines.mid(from).filter(kAdj), QStringList{kAdj + "10.1.23.1" + dead});
            QCOMPARE(c.session(s1).lines.at(from), kAdj + "10.1.23.1" + dead);
            checkLines(look(c, "R2", "show ip ospf neighbor"), {"192.168.100.1     1   INIT/DROTHER    00:00:34    10.1.12.1       GigabitEthernet0/1"}, {});
        } else {
            QVERIFY(c.session(s1).lines.mid(from).filter(kAdj).isEmpty());
        }
        // Replayed at once, the session leaves R1 with the default route or without it.
        const Replay r = replay(solved1049(), {}, c.transcript().split(QStringLiteral("\r\n")));
        const Device& replayedR1 = r.network.devices[0];
        const QVector<Route> routes = r.network.routes(replayedR1);
        const bool hasDefault = std::any_of(routes.begin(), routes.end(), [](const Route& x) { return x.length == 0; });
        QCOMPARE(hasDefault, !falls);
        const QVector<Network::Neighbour> around = r.network.ospfNeighbours(replayedR1);
        QCOMPARE(std::count_if(around.begin(), around.end(), [](const Network::Neighbour& n) { return n.full(); }), falls ? 0 : 1);
    }

    // Area authentication: both ends of a link must authenticate alike, as their areas say
    // and their interfaces override ("ip ospf authentication null": none). After the
    // routers' lines R1 looks at its neighbours 45 seconds on, past the dead interval of an
    // adjacency that fell; the replayed session shows the same at once.
    void areaAuthentication_data() {
        QTest::addColumn<QStringList>("typed");  // "DEVICE:line" in the process, "DEVICE@if:line" at g0/1
        QTest::addColumn<bool>("adjacent");
        using L = QStringList;
        QTest::newRow("plain text at R1's area only") << L{"R1:area 0 authentication"} << false;
        QTest::newRow("plain text at both areas") << L{"R1:area 0 authentication", "R2:area 0 authentication"} << true;
        QTest::newRow("plain text at both areas, keys alike")
            << L{"R1:area 0 authentication", "R2:area 0 authentication", "R1@if:ip ospf authentication-key S3c", "R2@if:ip ospf authentication-key S3c"} << true;
        QTest::newRow("plain text at both areas, a key at one end") << L{"R1:area 0 authentication", "R2:area 0 authentication", "R1@if:ip ospf authentication-key S3c"}
                                                                    << false;
        QTest::newRow("digests at both areas, keys alike")
            << L{"R1:area 0 authentication message-digest", "R2:area 0 authentication message-digest", "R1@if:ip ospf message-digest-key 1 md5 K3y",
                 "R2@if:ip ospf message-digest-key 1 md5 K3y"}
            << true;
        QTest::newRow("plain text at one area, digests at the other") << L{"R1:area 0 authentication", "R2:area 0 authentication message-digest"} << false;
        QTest::newRow("plain text at R1's area, none on its link") << L{"R1:area 0 authentication", "R1@if:ip ospf authentication null"} << true;
        QTest::newRow("plain text at both areas, none on R1's link")
            << L{"R1:area 0 authentication", "R2:area 0 authentication", "R1@if:ip ospf authentication null"} << false;
        QTest::newRow("plain text at both areas, none on both links")
            << L{"R1:area 0 authentication", "R2:area 0 authentication", "R1@if:ip ospf authentication null", "R2@if:ip ospf authentication null"} << true;
        QTest::newRow("plain text at R1's area, taken back") << L{"R1:area 0 authentication", "R1:no area 0 authentication"} << true;
        QTest::newRow("digests at R1's area replaced by plain text at both")
            << L{"R1:area 0 authentication message-digest", "R1:area 0 authentication", "R2:area 0 authentication"} << true;
    }
    void areaAuthentication() {
        QFETCH(QStringList, typed);
        QFETCH(bool, adjacent);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
        QStringList steps{"R1:configure terminal", "R2:configure terminal"};
        for (const QString& t : typed) {
            const QString device = t.left(2);
            if (t.mid(2, 3) == QLatin1String("@if")) steps << device + ":interface g0/1" << device + t.mid(5);
            else steps << device + ":router ospf 1" << device + t.mid(2);
        }
        steps << "R1:end" << "R2:end" << "at:45";
        play(c, clock, steps);
        const QString full = QStringLiteral("172.16.2.1        1   FULL/DR         00:00:34    10.0.12.2       GigabitEthernet0/1");
        checkLines(look(c, "R1", "show ip ospf neighbor"), adjacent ? QStringList{full} : QStringList{}, adjacent ? QStringList{} : QStringList{"10.0.12.2"});
        // An adjacency that fell went when its dead timer ran out.
        QCOMPARE(c.screen(0).filter(QStringLiteral("Dead timer expired")).size(), adjacent ? 0 : 1);
        const Replay r = replay(ospfPairStart(), {}, c.transcript().split(QStringLiteral("\r\n")));
        QCOMPARE(r.network.ospfNeighbours(r.network.devices[0]).size(), adjacent ? 1 : 0);
    }

    // "log-adjacency-changes": as the router starts, a line per neighbour up and down;
    // "detail", every step as it comes up; "no", none. R1's link shut and brought up again.
    void adjacencyLogSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QString>("config");  // the line the process shows; empty: none
        const QString nbr = kAdj + QStringLiteral("172.16.2.1 on GigabitEthernet0/1 from ");
        const QString down = nbr + QStringLiteral("FULL to DOWN, Neighbor Down: Interface down or detached");
        QTest::newRow("as the router starts") << QString() << QStringList{down, nbr + "LOADING to FULL, Loading Done"} << QString();
        QTest::newRow("typed as the router starts") << "log-adjacency-changes" << QStringList{down, nbr + "LOADING to FULL, Loading Done"}
                                                    << QString();
        QTest::newRow("detail")
            << "log-adjacency-changes detail"
            << QStringList{down, nbr + "DOWN to INIT, Received Hello", nbr + "INIT to 2WAY, 2-Way Received", nbr + "2WAY to EXSTART, AdjOK?",
                           nbr + "EXSTART to EXCHANGE, Negotiation Done", nbr + "EXCHANGE to LOADING, Exchange Done", nbr + "LOADING to FULL, Loading Done"}
            << " log-adjacency-changes detail";
        QTest::newRow("none") << "no log-adjacency-changes" << QStringList{} << " no log-adjacency-changes";
    }
    void adjacencyLogSetting() {
        QFETCH(QString, setting);
        QFETCH(QStringList, logs);
        QFETCH(QString, config);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
        QStringList steps{"R1:configure terminal", "R1:router ospf 1"};
        if (!setting.isEmpty()) steps << "R1:" + setting;
        steps << "R1:interface g0/1" << "R1:shutdown" << "R1:no shutdown" << "R1:end";
        play(c, clock, steps);
        QCOMPARE(c.screen(0).filter(kAdj), logs);
        const QStringList shown = c.network().runningConfig(c.network().devices[0]);
        QCOMPARE(shown.filter(QStringLiteral("log-adjacency-changes")), config.isEmpty() ? QStringList{} : QStringList{config});
    }

    // "show ip route ADDRESS": the most specific route that holds the address; the default
    // route answers for no address but 0.0.0.0, where it says what a router says of it.
    void routeToAnAddress_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("typed");  // in global configuration first
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("answer");
        using L = QStringList;
        QTest::newRow("only the learned default covers it") << "R1" << L{} << "8.8.8.8" << L{"% Network not in table"};
        QTest::newRow("only the static default covers it") << "R3" << L{} << "8.8.8.8" << L{"% Network not in table"};
        QTest::newRow("the learned default")
            << "R1" << L{} << "0.0.0.0"
            << L{"Routing entry for 0.0.0.0/0, supernet", "  Known via \"ospf 1\", distance 110, metric 1, candidate default path",
                 "  Tag 1, type extern 2, forward metric 2", "  Last update from 10.1.12.2 on GigabitEthernet0/1, 00:00:20 ago",
                 "  Routing Descriptor Blocks:", "  * 10.1.12.2, from 198.51.100.2, 00:00:20 ago, via GigabitEthernet0/1",
                 "      Route metric is 1, traffic share count is 1"};
        QTest::newRow("the static default by its next hop")
            << "R3" << L{} << "0.0.0.0"
            << L{"Routing entry for 0.0.0.0/0, supernet", "  Known via \"static\", distance 1, metric 0, candidate default path",
                 "  Routing Descriptor Blocks:", "  * 198.51.100.1", "      Route metric is 0, traffic share count is 1"};
        QTest::newRow("a static default out of an interface")
            << "R3" << L{"no ip route 0.0.0.0 0.0.0.0 198.51.100.1", "ip route 0.0.0.0 0.0.0.0 g0/0"} << "0.0.0.0"
            << L{"Routing entry for 0.0.0.0/0, supernet", "  Known via \"static\", distance 1, metric 0 (connected), candidate default path",
                 "  Routing Descriptor Blocks:", "  * directly connected, via GigabitEthernet0/0", "      Route metric is 0, traffic share count is 1"};
        QTest::newRow("no default at all") << "R2" << L{"router ospf 1", "no network 10.1.23.0 0.0.0.3 area 0"} << "0.0.0.0"
                                           << L{"% Network not in table"};
        QTest::newRow("a route learned within the area")
            << "R1" << L{} << "10.1.23.2"
            << L{"Routing entry for 10.1.23.0/30", "  Known via \"ospf 1\", distance 110, metric 2, type intra area",
                 "  Last update from 10.1.12.2 on GigabitEthernet0/1, 00:00:20 ago", "  Routing Descriptor Blocks:",
                 "  * 10.1.12.2, from 10.1.23.1, 00:00:20 ago, via GigabitEthernet0/1", "      Route metric is 2, traffic share count is 1"};
        QTest::newRow("a connected network") << "R1" << L{} << "192.168.100.7"
                                             << L{"Routing entry for 192.168.100.0/24",
                                                  "  Known via \"connected\", distance 0, metric 0 (connected, via interface)",
                                                  "  Routing Descriptor Blocks:", "  * directly connected, via GigabitEthernet0/0",
                                                  "      Route metric is 0, traffic share count is 1"};
    }
    void routeToAnAddress() {
        QFETCH(QString, device);
        QFETCH(QStringList, typed);
        QFETCH(QString, address);
        QFETCH(QStringList, answer);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(solved1049(), &error), qPrintable(error));
        QStringList steps{device + ":configure terminal"};
        for (const QString& t : typed) steps << device + u':' + t;
        steps << device + ":end" << "at:20";
        play(c, clock, steps);
        QCOMPARE(look(c, device, "show ip route " + address), answer);
    }
};

QTEST_GUILESS_MAIN(TestOspfTimeline)
#include "tst_ospftimeline.moc"
