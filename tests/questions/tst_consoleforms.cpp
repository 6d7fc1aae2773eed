// The console's answers to what candidates type: abbreviations a router finds
// ambiguous, the exec timeout as written back, the history of each mode, and the forms
// a router takes (banners, logging, the web server, ICMP and ARP on an interface,
// history size, area authentication, the adjacency log, a list numbered afresh, a
// switch's spanning-tree priority, error recovery, static hardware addresses and storm
// control), each shown as a router writes it, undone by its "no" form, and doing what it
// does where the console can show it. Every expected line is written out by hand.

#include "router/console/routerconsole.h"
#include "samplestarts.h"

#include <QtTest>

using namespace SimConsole;

namespace {

// Two routers and a switch: R1 g0/1 - R2 g0/1, R1 g0/0 - S1 g0/1.
const char* kLab = R"(
device R1 router
device R2 router
device S1 switch
link R1 g0/1 R2 g0/1
link R1 g0/0 S1 g0/1
config R1 configure terminal
config R1 interface g0/0
config R1 ip address 192.168.1.1 255.255.255.0
config R1 no shutdown
config R1 router ospf 1
config R1 network 192.168.1.0 0.0.0.255 area 0
)";

// Types lines on a started session (the first Enter starts it), each to be taken unless
// it begins with "!" (typed, whatever it answers).
void type(RouterConsole& c, int s, const QStringList& lines) {
    if (!c.session(s).started) c.enter(s);
    for (const QString& line : lines) {
        if (line.startsWith(u'!')) c.run(s, line.mid(1));
        else QVERIFY2(c.run(s, line), qPrintable(line + u'\n' + c.screenText(s)));
    }
}

// What the screen gained after a line typed, without the line itself.
QStringList answerTo(RouterConsole& c, int s, const QString& line) {
    if (!c.session(s).started) c.enter(s);
    const qsizetype from = c.session(s).lines.size();
    c.run(s, line);
    return c.session(s).lines.mid(from + 1);
}

// The configuration of a device as the console writes it, without its size line.
QStringList configOf(const RouterConsole& c, int s) { return c.network().runningConfig(c.network().devices[c.session(s).device]).mid(3); }

// The lines of `shows` stand in `lines` in order.
void inOrder(const QStringList& lines, const QStringList& shows) {
    qsizetype at = 0;
    for (const QString& line : shows) {
        const qsizetype found = lines.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, lines.join(u'\n'))));
        at = found + 1;
    }
}

}  // namespace

class TestConsoleForms : public QObject {
    Q_OBJECT
private slots:
    // A beginning that a router's commands share is ambiguous even where the console runs
    // only one of them ("s" is send, set, setup, show, slip, ssh and systat to a router).
    void abbreviations_data() {
        QTest::addColumn<bool>("privileged");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answer");  // the screen's first lines after the line
        QTest::newRow("s in user mode") << false << "s" << QStringList{"% Ambiguous command: \"s\""};
        QTest::newRow("s in privileged mode") << true << "s" << QStringList{"% Ambiguous command: \"s\""};
        QTest::newRow("se") << true << "se" << QStringList{"% Ambiguous command: \"se\""};
        QTest::newRow("di: dir, disable, disconnect") << true << "di" << QStringList{"% Ambiguous command: \"di\""};
        QTest::newRow("con: configure, connect") << true << "con t" << QStringList{"% Ambiguous command: \"con t\""};
        QTest::newRow("w: where, write") << true << "w" << QStringList{"% Ambiguous command: \"w\""};
        QTest::newRow("sh: show alone") << true << "sh ip ospf neighbor" << QStringList{};
        QTest::newRow("conf: configure alone") << true << "conf t" << QStringList{"Enter configuration commands, one per line.  End with CNTL/Z."};
        QTest::newRow("wr: write alone") << true << "wr" << QStringList{"Building configuration...", "[OK]"};
        QTest::newRow("disa: disable alone") << true << "disa" << QStringList{};
    }
    void abbreviations() {
        QFETCH(bool, privileged);
        QFETCH(QString, typed);
        QFETCH(QStringList, answer);
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, privileged ? QStringList{"enable"} : QStringList{});
        const QStringList got = answerTo(c, 0, typed);
        QCOMPARE(got.mid(0, answer.size()), answer);
        if (answer.isEmpty()) QVERIFY2(got.isEmpty() || !got.first().startsWith(u'%'), qPrintable(got.join(u'\n')));
    }

    // "?" after a beginning lists every command of the router's that it begins, and Tab
    // completes none of them.
    void abbreviationsListed_data() {
        QTest::addColumn<bool>("privileged");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::newRow("s? in user mode") << false << "s" << "set  show  slip  ssh  systat";
        QTest::newRow("s? in privileged mode") << true << "s" << "send  set  setup  show  slip  ssh  systat";
        QTest::newRow("co? in privileged mode") << true << "co" << "configure  connect  copy";
    }
    void abbreviationsListed() {
        QFETCH(bool, privileged);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, privileged ? QStringList{"enable"} : QStringList{});
        const qsizetype from = c.session(0).lines.size();
        c.typeText(0, typed + u'?');
        QCOMPARE(c.session(0).lines.mid(from + 1, 1), QStringList{listed});
        c.tab(0);
        QCOMPARE(c.inputLine(0), c.prompt(0) + typed);
    }

    // The exec timeout as the configuration writes it back: minutes and seconds, both
    // always; the default (10 0) not at all.
    void execTimeoutWrittenBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");  // empty: no exec-timeout line
        QTest::newRow("never") << "exec-timeout 0 0" << " exec-timeout 0 0";
        QTest::newRow("never, without seconds") << "exec-timeout 0" << " exec-timeout 0 0";
        QTest::newRow("five minutes") << "exec-timeout 5" << " exec-timeout 5 0";
        QTest::newRow("five minutes and a half") << "exec-timeout 5 30" << " exec-timeout 5 30";
        QTest::newRow("thirty seconds") << "exec-timeout 0 30" << " exec-timeout 0 30";
        QTest::newRow("the default") << "exec-timeout 10 0" << QString();
        QTest::newRow("the default, without seconds") << "exec-timeout 10" << QString();
    }
    void execTimeoutWrittenBack() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, {"enable", "configure terminal", "line console 0", typed, "end"});
        const QStringList config = configOf(c, 0);
        const qsizetype con = config.indexOf(QStringLiteral("line con 0"));
        QVERIFY(con >= 0);
        QCOMPARE(config.filter(QStringLiteral("exec-timeout")), written.isEmpty() ? QStringList{} : QStringList{written});
        if (!written.isEmpty()) QCOMPARE(config.at(con + 1), written);
    }

    // A router keeps the lines typed in EXEC (user and privileged) apart from those typed
    // in configuration: "show history" lists the history of the mode it is typed in, the
    // arrows walk that one, and the console line's "history size" sets how many each keeps.
    void historyByMode_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("looked");  // the last line, whose answer is compared
        QTest::addColumn<QStringList>("answer");
        using L = QStringList;
        const L session{"enable", "show clock", "configure terminal", "hostname Edge", "interface g0/0", "description LAN"};
        QTest::newRow("in EXEC") << session + L{"end"} << "show history" << L{"  enable", "  show clock", "  configure terminal", "  show history"};
        QTest::newRow("in configuration") << session << "do show history"
                                          << L{"  hostname Edge", "  interface g0/0", "  description LAN", "  do show history"};
        QTest::newRow("back in configuration") << session + L{"end", "show version", "configure terminal"} << "do show history"
                                               << L{"  hostname Edge", "  interface g0/0", "  description LAN", "  end", "  do show history"};
        QTest::newRow("three kept by the console line")
            << L{"enable", "show clock", "show version", "configure terminal", "line console 0", "history size 3", "end", "show clock"} << "show history"
            << L{"  configure terminal", "  show clock", "  show history"};
        QTest::newRow("the size set back") << L{"enable", "configure terminal", "line console 0", "history size 1", "no history size", "end", "show clock"}
                                           << "show history" << L{"  enable", "  configure terminal", "  show clock", "  show history"};
    }
    void historyByMode() {
        QFETCH(QStringList, typed);
        QFETCH(QString, looked);
        QFETCH(QStringList, answer);
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, typed);
        QCOMPARE(answerTo(c, 0, looked), answer);
    }

    // The up arrow walks the history of the mode the session stands in.
    void historyRecalledByMode() {
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, {"enable", "show clock", "configure terminal", "hostname Edge"});
        c.historyUp(0);
        QCOMPARE(c.inputLine(0), QStringLiteral("Edge(config)#hostname Edge"));
        c.historyUp(0);  // nothing older in configuration
        QCOMPARE(c.inputLine(0), QStringLiteral("Edge(config)#hostname Edge"));
        c.eraseToStart(0);
        type(c, 0, {"end"});
        c.historyUp(0);
        QCOMPARE(c.inputLine(0), QStringLiteral("Edge#configure terminal"));
        c.historyUp(0);
        QCOMPARE(c.inputLine(0), QStringLiteral("Edge#show clock"));
    }

    // Each form as the configuration writes it, and its "no" form (or the command that
    // sets it back) leaving the configuration as it was. Typed from privileged mode on R1
    // (0) or S1 (2) of the lab after the context lines.
    void formsWritten_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("context");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("written");  // in the configuration, in order
        QTest::addColumn<QStringList>("undo");     // typed after: the configuration as before
        using L = QStringList;
        const L conf{"configure terminal"};
        const L lan{"configure terminal", "interface g0/0"};
        const L ospf{"configure terminal", "router ospf 1"};
        const L con{"configure terminal", "line console 0"};
        const L port{"configure terminal", "interface fa0/5"};
        QTest::newRow("the web server off") << 0 << conf << L{"no ip http server"} << L{"no ip http server"} << L{"ip http server"};
        QTest::newRow("the web server on, as it starts") << 0 << conf << L{"ip http server"} << L{} << L{};
        QTest::newRow("a login banner") << 0 << conf << L{"banner login ^Authorized only^"} << L{"banner login ^CAuthorized only^C"} << L{"no banner login"};
        QTest::newRow("an exec banner over lines")
            << 0 << conf << L{"banner exec #", "Welcome to R1", "Mind the change window#"} << L{"banner exec ^CWelcome to R1", "Mind the change window^C"}
            << L{"no banner exec"};
        QTest::newRow("the three banners") << 0 << conf << L{"banner motd $Day$", "banner login $Who$", "banner exec $In$"}
                                           << L{"banner exec ^CIn^C", "banner login ^CWho^C", "banner motd ^CDay^C"}
                                           << L{"no banner exec", "no banner login", "no banner motd"};
        QTest::newRow("a buffer of 8192 bytes") << 0 << conf << L{"logging buffered 8192"} << L{"logging buffered 8192"} << L{"logging buffered"};
        QTest::newRow("a buffer of warnings") << 0 << conf << L{"logging buffered 16384 warnings"} << L{"logging buffered 16384 warnings"}
                                              << L{"logging buffered"};
        QTest::newRow("a buffer's level by number") << 0 << conf << L{"logging buffered 4"} << L{"logging buffered warnings"} << L{"logging buffered"};
        QTest::newRow("no buffer") << 0 << conf << L{"no logging buffered"} << L{"no logging buffered"} << L{"logging buffered"};
        QTest::newRow("the console's warnings") << 0 << conf << L{"logging console warnings"} << L{"logging console warnings"} << L{"logging console"};
        QTest::newRow("the console's level by number") << 0 << conf << L{"logging console 3"} << L{"logging console errors"} << L{"logging console"};
        QTest::newRow("no console logging") << 0 << conf << L{"no logging console"} << L{"no logging console"} << L{"logging console"};
        QTest::newRow("the console logging everything, as it starts") << 0 << conf << L{"logging console debugging"} << L{} << L{};
        QTest::newRow("a history of 50") << 0 << con << L{"history size 50"} << L{"line con 0", " history size 50"} << L{"no history size"};
        QTest::newRow("no redirects") << 0 << lan << L{"no ip redirects"} << L{"interface GigabitEthernet0/0", " no ip redirects"} << L{"ip redirects"};
        QTest::newRow("no unreachables") << 0 << lan << L{"no ip unreachables"} << L{"interface GigabitEthernet0/0", " no ip unreachables"}
                                         << L{"ip unreachables"};
        QTest::newRow("no proxy ARP") << 0 << lan << L{"no ip proxy-arp"} << L{"interface GigabitEthernet0/0", " no ip proxy-arp"} << L{"ip proxy-arp"};
        QTest::newRow("proxy ARP, as it starts") << 0 << lan << L{"ip proxy-arp"} << L{} << L{};
        QTest::newRow("directed broadcasts") << 0 << lan << L{"ip directed-broadcast"} << L{"interface GigabitEthernet0/0", " ip directed-broadcast"}
                                             << L{"no ip directed-broadcast"};
        QTest::newRow("all four on an interface")
            << 0 << lan << L{"no ip proxy-arp", "no ip unreachables", "ip directed-broadcast", "no ip redirects"}
            << L{"interface GigabitEthernet0/0", " ip address 192.168.1.1 255.255.255.0", " ip directed-broadcast", " no ip redirects",
                 " no ip unreachables", " no ip proxy-arp"}
            << L{"ip proxy-arp", "ip unreachables", "no ip directed-broadcast", "ip redirects"};
        QTest::newRow("the area in plain text") << 0 << ospf << L{"area 0 authentication"} << L{"router ospf 1", " area 0 authentication"}
                                                << L{"no area 0 authentication"};
        QTest::newRow("the area by digests") << 0 << ospf << L{"area 0 authentication message-digest"}
                                             << L{"router ospf 1", " area 0 authentication message-digest"} << L{"no area 0 authentication"};
        QTest::newRow("two areas") << 0 << ospf << L{"area 5 authentication message-digest", "area 0.0.0.2 authentication"}
                                   << L{"router ospf 1", " area 2 authentication", " area 5 authentication message-digest"}
                                   << L{"no area 2 authentication", "no area 5 authentication message-digest"};
        QTest::newRow("no authentication on an interface") << 0 << lan << L{"ip ospf authentication null"}
                                                           << L{"interface GigabitEthernet0/0", " ip ospf authentication null"}
                                                           << L{"no ip ospf authentication"};
        QTest::newRow("every step of an adjacency logged") << 0 << ospf << L{"log-adjacency-changes detail"}
                                                           << L{"router ospf 1", " log-adjacency-changes detail"} << L{"no log-adjacency-changes detail"};
        QTest::newRow("no adjacency logged") << 0 << ospf << L{"no log-adjacency-changes"} << L{"router ospf 1", " no log-adjacency-changes"}
                                             << L{"log-adjacency-changes"};
        QTest::newRow("adjacencies logged, as it starts") << 0 << ospf << L{"log-adjacency-changes"} << L{} << L{};
        QTest::newRow("a bridge priority") << 2 << conf << L{"spanning-tree vlan 1 priority 4096"} << L{"spanning-tree vlan 1 priority 4096"}
                                           << L{"no spanning-tree vlan 1 priority"};
        QTest::newRow("a bridge priority for VLANs together")
            << 2 << conf << L{"spanning-tree vlan 10,20 priority 24576", "spanning-tree vlan 30 priority 24576", "spanning-tree vlan 1 priority 0"}
            << L{"spanning-tree vlan 1 priority 0", "spanning-tree vlan 10,20,30 priority 24576"} << L{"no spanning-tree vlan 1,10,20,30 priority"};
        QTest::newRow("the default bridge priority") << 2 << conf << L{"spanning-tree vlan 1 priority 32768"} << L{} << L{};
        QTest::newRow("recovery from BPDU guard") << 2 << conf << L{"errdisable recovery cause bpduguard", "errdisable recovery interval 60"}
                                                  << L{"errdisable recovery cause bpduguard", "errdisable recovery interval 60"}
                                                  << L{"no errdisable recovery cause bpduguard", "no errdisable recovery interval"};
        QTest::newRow("recovery from every cause") << 2 << conf << L{"errdisable recovery cause all"}
                                                   << L{"errdisable recovery cause udld", "errdisable recovery cause bpduguard",
                                                        "errdisable recovery cause psecure-violation", "errdisable recovery cause loopback"}
                                                   << L{"no errdisable recovery cause all"};
        QTest::newRow("a static hardware address") << 2 << conf << L{"mac address-table static 0001.0002.0003 vlan 1 interface fa0/5"}
                                                   << L{"mac address-table static 0001.0002.0003 vlan 1 interface FastEthernet0/5"}
                                                   << L{"no mac address-table static 0001.0002.0003 vlan 1 interface fa0/5"};
        QTest::newRow("a static hardware address, short and moved")
            << 2 << conf << L{"mac address-table static 1.2.AB vlan 1 interface fa0/5", "mac address-table static 0001.0002.00ab vlan 1 interface g0/2"}
            << L{"mac address-table static 0001.0002.00ab vlan 1 interface GigabitEthernet0/2"} << L{"no mac address-table static 1.2.ab"};
        QTest::newRow("broadcast storms") << 2 << port << L{"storm-control broadcast level 50"}
                                          << L{"interface FastEthernet0/5", " storm-control broadcast level 50.00"} << L{"no storm-control broadcast level"};
        QTest::newRow("broadcast storms, rising and falling") << 2 << port << L{"storm-control broadcast level 40.5 20"}
                                                              << L{"interface FastEthernet0/5", " storm-control broadcast level 40.50 20.00"}
                                                              << L{"no storm-control broadcast level"};
    }
    void formsWritten() {
        QFETCH(int, device);
        QFETCH(QStringList, context);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, written);
        QFETCH(QStringList, undo);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kLab), &error), qPrintable(error));
        type(c, device, QStringList{"enable"} + context);
        const QStringList before = configOf(c, device);
        type(c, device, typed);
        const QStringList after = configOf(c, device);
        if (written.isEmpty()) QCOMPARE(after, before);
        else inOrder(after, written);
        type(c, device, undo);
        QCOMPARE(configOf(c, device), before);
    }

    // What a router refuses, and says so; nothing changes.
    void formsRefused_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answer");
        const QString invalid = QStringLiteral("% Invalid input at the '^' marker.");
        QTest::newRow("a bridge priority out of step")
            << 2 << "spanning-tree vlan 1 priority 100"
            << QStringList{"% Bridge Priority must be in increments of 4096.", "% Allowed values are:", "  0     4096  8192  12288 16384 20480 24576 28672",
                           "  32768 36864 40960 45056 49152 53248 57344 61440"};
        QTest::newRow("a static address on the switch's VLAN interface")
            << 2 << "mac address-table static 0001.0002.0003 vlan 1 interface vlan1" << QStringList{QString(68, u' ') + u'^', invalid};
        QTest::newRow("a buffer too small") << 0 << "logging buffered 100" << QStringList{QString(28, u' ') + u'^', invalid};
        QTest::newRow("a spanning-tree priority on a router") << 0 << "spanning-tree vlan 1 priority 4096" << QStringList{QString(11, u' ') + u'^', invalid};
    }
    void formsRefused() {
        QFETCH(int, device);
        QFETCH(QString, typed);
        QFETCH(QStringList, answer);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kLab), &error), qPrintable(error));
        type(c, device, {"enable", "configure terminal"});
        const QStringList before = configOf(c, device);
        QCOMPARE(answerTo(c, device, typed), answer);
        QCOMPARE(configOf(c, device), before);
    }

    // The banners as a session starts: the message of the day, then, where the console line
    // asks for its password, the login banner before the question; the exec banner once in.
    void bannersShown_data() {
        QTest::addColumn<bool>("password");
        QTest::addColumn<QStringList>("shown");  // from the session's start
        QTest::newRow("without a password") << false << QStringList{"", "Day", "", "In", "", "R1>"};
        QTest::newRow("with the console's password")
            << true << QStringList{"", "Day", "", "Who", "", "User Access Verification", "", "Password: ", "", "In", "", "R1>"};
    }
    void bannersShown() {
        QFETCH(bool, password);
        QFETCH(QStringList, shown);
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, {"enable", "configure terminal", "banner motd $Day$", "banner login $Who$", "banner exec $In$", "line console 0"});
        if (password) type(c, 0, {"password L1ne", "login"});
        type(c, 0, {"end", "exit"});
        const qsizetype from = c.session(0).lines.size();
        c.enter(0);
        if (password) c.run(0, QStringLiteral("L1ne"));
        QCOMPARE(c.screen(0).mid(from), shown);
    }

    // "logging console LEVEL" shows on the console only the messages of that severity or
    // a graver one (a link's change and the configuration's end are notifications, 5);
    // "no logging console" none; "logging console" alone every one again.
    void consoleLogging_data() {
        QTest::addColumn<QStringList>("setting");
        QTest::addColumn<bool>("shown");
        using L = QStringList;
        QTest::newRow("as the router starts") << L{} << true;
        QTest::newRow("warnings") << L{"logging console warnings"} << false;
        QTest::newRow("notifications") << L{"logging console notifications"} << true;
        QTest::newRow("level 5") << L{"logging console 5"} << true;
        QTest::newRow("level 4") << L{"logging console 4"} << false;
        QTest::newRow("off") << L{"no logging console"} << false;
        QTest::newRow("off, then on again") << L{"no logging console", "logging console"} << true;
    }
    void consoleLogging() {
        QFETCH(QStringList, setting);
        QFETCH(bool, shown);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kLab), &error), qPrintable(error));
        type(c, 0, QStringList{"enable", "configure terminal"} + setting + QStringList{"interface g0/2", "no shutdown"});
        const qsizetype from = c.session(0).lines.size();
        type(c, 0, {"shutdown", "end"});
        const QStringList got = c.session(0).lines.mid(from);
        const QStringList logged{"%LINK-5-CHANGED: Interface GigabitEthernet0/2, changed state to administratively down",
                                 "%SYS-5-CONFIG_I: Configured from console by console"};
        for (const QString& line : logged) QCOMPARE(got.contains(line), shown);
        QCOMPARE(got.contains(QStringLiteral("R1(config-if)#shutdown")), true);
    }

    // "show ip interface" says what the interface does of ICMP, ARP and directed broadcasts.
    void interfaceAnswers_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        using L = QStringList;
        QTest::newRow("as the router starts")
            << L{} << L{"  Directed broadcast forwarding is disabled", "  Proxy ARP is enabled", "  ICMP redirects are always sent", "  ICMP unreachables are always sent"};
        QTest::newRow("each the other way")
            << L{"ip directed-broadcast", "no ip proxy-arp", "no ip redirects", "no ip unreachables"}
            << L{"  Directed broadcast forwarding is enabled", "  Proxy ARP is disabled", "  ICMP redirects are never sent", "  ICMP unreachables are never sent"};
    }
    void interfaceAnswers() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kLab), &error), qPrintable(error));
        type(c, 0, QStringList{"enable", "configure terminal", "interface g0/0"} + typed + QStringList{"end"});
        inOrder(answerTo(c, 0, "show ip interface g0/0"), shown);
    }

    // A router whose inbound list refuses an echo answers "unreachable" out of the interface
    // it came in on, unless that interface sends none.
    void unreachablesSent_data() {
        QTest::addColumn<bool>("sent");
        QTest::newRow("as the router starts") << true;
        QTest::newRow("no ip unreachables") << false;
    }
    void unreachablesSent() {
        QFETCH(bool, sent);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(staticStart(), &error), qPrintable(error));
        type(c, 0, {"enable", "configure terminal", "ip route 192.168.2.0 255.255.255.0 10.0.12.2", "end"});
        type(c, 1, {"enable", "configure terminal", "access-list 1 deny host 10.0.12.1", "access-list 1 permit any", "interface g0/1",
                    "ip access-group 1 in"});
        if (!sent) type(c, 1, {"no ip unreachables"});
        const QStringList got = answerTo(c, 0, "ping 192.168.2.1");
        QCOMPARE(got.value(2), sent ? QStringLiteral("U.U.U") : QStringLiteral("....."));
        QCOMPARE(got.value(3), QStringLiteral("Success rate is 0 percent (0/5)"));
    }

    // The bridge priority chooses each VLAN's root: the switch given 4096 is VLAN 1's root,
    // whichever address the other has; the other reaches it over its link (cost 4).
    void spanningTreeRoot_data() {
        QTest::addColumn<int>("chosen");  // the session of the switch given the priority
        QTest::newRow("S1") << 0;
        QTest::newRow("S2") << 1;
    }
    void spanningTreeRoot() {
        QFETCH(int, chosen);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(switchStart(), &error), qPrintable(error));
        type(c, chosen, {"enable", "configure terminal", "spanning-tree vlan 1 priority 4096", "end"});
        inOrder(answerTo(c, chosen, "show spanning-tree"),
                {"VLAN0001", "  Root ID    Priority    4097", "             This bridge is the root", "  Bridge ID  Priority    4097  (priority 4096 sys-id-ext 1)"});
        const int other = 1 - chosen;
        type(c, other, {"enable"});
        inOrder(answerTo(c, other, "show spanning-tree"),
                {"VLAN0001", "  Root ID    Priority    4097", "             Cost        4", "  Bridge ID  Priority    32769  (priority 32768 sys-id-ext 1)"});
    }

    // A static entry stands in the switch's table as such, before those it learned.
    void staticMacShown() {
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(switchStart(), &error), qPrintable(error));
        type(c, 0, {"enable", "configure terminal", "mac address-table static 0001.0002.0003 vlan 1 interface fa0/5", "end"});
        const QStringList table = answerTo(c, 0, "show mac address-table");
        inOrder(table, {"Vlan    Mac Address       Type        Ports", "----    -----------       --------    -----",
                        "   1    0001.0002.0003    STATIC      Fa0/5"});
        QVERIFY(table.indexOf(QStringLiteral("   1    0001.0002.0003    STATIC      Fa0/5")) < table.indexOf(QRegularExpression(QStringLiteral(".*DYNAMIC.*"))));
    }

    // "ip access-list resequence": the entries numbered afresh in their order, the
    // remarks after the entries they followed; the next entry goes after the last.
    void listResequenced() {
        RouterConsole c;
        c.startBare({QStringLiteral("R1")});
        type(c, 0, {"enable", "configure terminal", "ip access-list extended WEB", "permit tcp any host 10.0.0.5 eq www", "deny ip any any",
                    "15 permit icmp any any", "exit", "ip access-list resequence WEB 100 10", "ip access-list extended WEB", "permit udp any any eq 53", "end"});
        QCOMPARE(answerTo(c, 0, "show access-lists"),
                 (QStringList{"Extended IP access list WEB", "    100 permit tcp any host 10.0.0.5 eq www", "    110 permit icmp any any",
                              "    120 deny ip any any", "    130 permit udp any any eq domain"}));
    }
};

QTEST_GUILESS_MAIN(TestConsoleForms)
#include "tst_consoleforms.moc"
