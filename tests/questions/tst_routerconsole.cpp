// The router console engine: sessions typed key by key, checked against what the
// screen shows; and the grammar file's own checks.

#include "router/console/grammar.h"
#include "router/check/netfacts.h"
#include "router/console/routerconsole.h"
#include "router/check/transcriptcheck.h"
#include "questions/scenario/simrules.h"
#include "consolescript.h"
#include "samplestarts.h"

#include <QtTest>

#include <memory>

using namespace SimConsole;

namespace {

// Three devices in declaration order: R1, R2 and S1. Every test that starts from this text reaches
// them as session and device indexes 0, 1 and 2, so session 2 is always the switch. R1 g0/1 is
// cabled to R2 g0/1 and R1 g0/0 to S1 g0/1. R1 g0/2, R2 g0/0 and the other switch ports have no
// cable, which is why rows below see them down or without CDP neighbours.
const char* kTwoRouters = R"(
device R1 router
device R2 router
device S1 switch
link R1 g0/1 R2 g0/1
link R1 g0/0 S1 g0/1
)";

// Runs a script on the console: each step "name:text". Steps: "type:..." types
// text (a "?" asks for help), "enter", "tab", "up", "down", "ctrlz", "ctrlc",
// "run:LINE" (types and enters; must give no error), "bad:LINE" (types and enters;
// must fail).
void play(RouterConsole& c, int s, const QStringList& steps) {
    // Steps run strictly in order against one session. Each step acts on whatever that session
    // shows at the moment, such as a half-typed line, a pending question or a password prompt. So
    // "type:yes" followed by "enter" answers a question left by the step before. An unknown
    // operation name fails the test at once.
    for (const QString& step : steps) {
        // The step is split at its first colon only. "run:ipv6 address 2001:db8:1:0::1/64" keeps
        // the whole address as the argument. A step with no colon, such as "enter", "tab" or
        // "ctrlz", becomes the operation with an empty argument.
        const qsizetype colon = step.indexOf(u':');
        const QString op = colon < 0 ? step : step.left(colon);
        const QString arg = colon < 0 ? QString() : step.mid(colon + 1);
        // "type" only adds characters to the input line; nothing runs until a later "enter",
        // "tab", "ctrlz" or "ctrlc". "run" and "bad" go through RouterConsole::run, and its
        // boolean result decides pass or fail. "run" prints the whole screen when it fails, so the
        // console's message can be read; "bad" prints only the line.
        if (op == u"type") c.typeText(s, arg);
        else if (op == u"enter") c.enter(s);
        else if (op == u"tab") c.tab(s);
        else if (op == u"up") c.historyUp(s);
        else if (op == u"down") c.historyDown(s);
        else if (op == u"ctrlz") c.ctrlZ(s);
        else if (op == u"ctrlc") c.ctrlC(s);
        else if (op == u"run") QVERIFY2(c.run(s, arg), qPrintable(arg + u'\n' + c.screenText(s)));
        else if (op == u"bad") QVERIFY2(!c.run(s, arg), qPrintable(arg));
        else QFAIL(qPrintable(op));
    }
}

// Puts the same prefix before each line. It turns bare entries into expected screen lines, for
// example "    " + "10 permit any" gives "    10 permit any". It also turns setup lines into
// "run:" steps for play, as encryptedPasswordTypedBack does with prefixed("run:", setup).
QStringList prefixed(const QString& prefix, const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << prefix + l;
    return out;
}

using ConsoleScript::checkLines;

// The same of a session's screen.
void checkScreen(const RouterConsole& c, int s, const QStringList& shows, const QStringList& never) { checkLines(c.screen(s), shows, never); }

using ConsoleScript::TestClock;

// Two routers running OSPF over R1 g0/1 - R2 g0/1, each with a loopback (R2's the
// higher, so R2 leads the link); each session in global configuration, having typed
// its lines (at g0/1, or "router:" lines in process 1; "clear": the OSPF process
// cleared, the router's question answered yes).
void startOspfPair(RouterConsole& c, const QStringList& r1, const QStringList& r2) {
    // A QVERIFY inside this void helper returns only from the helper, not from the calling test.
    // Every caller therefore checks QTest::currentTestFailed() straight after it and stops when
    // the start or a scripted line failed.
    QString error;
    QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
    // Both sessions are started in a first loop before either router is configured in the second
    // loop.
    for (int s = 0; s < 2; ++s) play(c, s, {"enter"});  // both screens show what happens
    for (int s = 0; s < 2; ++s) {
        // Each router is configured from its own session: "en" then "conf t", each required to be
        // accepted, before its row lines.
        play(c, s, {"run:en", "run:conf t"});
        for (const QString& line : s == 0 ? r1 : r2) {
            // "clear" is a marker, not a console command. It becomes "do clear ip ospf process"
            // typed in global configuration, followed by "yes" to the reset question. The continue
            // skips the interface and process wrapping below, so the marker never reaches the
            // console as text.
            if (line == QLatin1String("clear")) {
                play(c, s, {"run:do clear ip ospf process", "run:yes"});
                continue;
            }
            // The "router:" prefix is seven characters long, so mid(7) leaves the command itself.
            // For example, "router:passive-interface g0/1" becomes "router ospf 1" followed by
            // "passive-interface g0/1". A line without the prefix is typed after "interface g0/1".
            const bool process = line.startsWith(QLatin1String("router:"));
            // The mode is entered again before every row line. Rows can therefore mix interface
            // and process lines in any order, and each one lands in the right mode whatever the
            // previous line left.
            play(c, s, {process ? "run:router ospf 1" : "run:interface g0/1", "run:" + line.mid(process ? 7 : 0)});
        }
        // "end" brings each session back to privileged mode. Callers continue from there: they
        // type "conf t" again, as agesAndDeadTimes and routerIdWaitsForClear do, or they run show
        // commands directly.
        play(c, s, {"run:end"});
    }
}

// R1's running configuration after lines typed in global configuration, each accepted.
QStringList configAfter(const QStringList& typed) {
    // A fresh console on every call, so the configuration it returns depends only on the lines
    // typed here.
    RouterConsole c;
    QString error;
    // If the start text is refused, the error message is returned as the only configuration line.
    // The caller's comparison then fails and prints it, instead of reading a half-built network.
    if (!c.start(QString::fromLatin1(kTwoRouters), &error)) return {error};
    // Only R1's session is used: start it, then enter privileged mode, then global configuration.
    play(c, 0, {"enter", "run:en", "run:conf t"});
    // Each line must be accepted. A refused line fails the test inside play, but this helper still
    // returns the configuration that was reached.
    for (const QString& line : typed) play(c, 0, {"run:" + line});
    // devices[0] is R1 from kTwoRouters. The one-argument runningConfig call is the form these
    // callers compare against.
    return c.network().runningConfig(c.network().devices[0]);
}

}  // namespace

// Each private slot is one QtTest test function. A slot with a matching _data slot runs once per
// row added there. Every test or row builds its own RouterConsole, so no network state carries
// over between rows; the only shared values are the start texts at the top of the file.
class TestRouterConsole : public QObject {
    Q_OBJECT
private slots:
    // The built-in grammar must load, contain the "user" mode, and name only handlers that
    // RouterConsole knows.
    void grammarLoads() {
        const Grammar& g = Grammar::builtin();
        QVERIFY(g.hasMode(QStringLiteral("user")));
        // Every handler the grammar names is one the console runs.
        const QStringList known = RouterConsole::handlerNames();
        // This catches a grammar line that names a handler the console cannot run. The loop goes
        // over every handler name in the grammar, not only those reached by the session rows.
        for (const QString& h : g.handlers()) QVERIFY2(known.contains(h), qPrintable(h));
    }

    // Each row is a grammar text and the exact error expected from Grammar::load. The texts show
    // the file's forms: "help WORD text" gives a keyword its help, "mode NAME" opens a mode,
    // "handler = pattern" adds a command, and "define NAME pattern" names a reusable part.
    void malformedGrammar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Line numbers count from 1. The third line, "show_run show running", has no "=", so the
        // handler and the pattern cannot be told apart.
        QTest::newRow("no equals") << "help show Show\nmode priv\nshow_run show running" << "line 3: expected: handler = pattern";
        QTest::newRow("open group") << "help show Show\nmode priv\n\nx = show [ show" << "line 4: '[' is not closed";
        QTest::newRow("no help") << "help show Show\nmode priv\nx = show running" << "line 3: keyword 'running' has no help text";
        QTest::newRow("before mode") << "help show Show\nx = show" << "line 2: command before any 'mode' line";
        // The lower-case "show" passes because it has help text, but the capitalised "Foo" is
        // neither a defined part nor a token the grammar knows.
        QTest::newRow("bad token") << "help show Show\nmode priv\nx = show Foo" << "line 3: unknown token 'Foo'";
        // LINE takes the rest of the typed line, so a keyword after it, as in "show LINE show", is
        // refused.
        QTest::newRow("line not last") << "help show Show\nmode priv\nx = show LINE show" << "line 3: LINE must come last";
        // "define PART" with nothing after the name is refused at its own line, 2, before the mode
        // and the command that would use it.
        QTest::newRow("define without a pattern") << "help show Show\ndefine PART\nmode priv\nx = show PART" << "line 2: define needs a new upper-case name and a pattern";
        // WORD is already a token name, so it cannot be defined again, even with a valid pattern.
        QTest::newRow("define of a token name") << "help show Show\ndefine WORD show\nmode priv\nx = show WORD" << "line 2: define needs a new upper-case name and a pattern";
        QTest::newRow("a defined part not closed") << "help show Show\ndefine PART [ show\nmode priv\nx = show PART" << "line 4: '[' is not closed";
    }
    // A fresh Grammar must refuse the text and give exactly the row's message, with its line
    // number and wording.
    void malformedGrammar() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        Grammar g;
        QString why;
        QVERIFY(!g.load(text, &why));
        QCOMPARE(why, error);
    }

    // Each row: a script on R1, then lines that the screen must show (in order,
    // others may stand between them), and lines it must not show.
    void sessions_data() {
        // Each row is a script for R1's session (see play), the lines its screen must show in
        // order, and lines that must never be on it.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("never");
        // Before the first Enter the screen holds only the idle text. After it the user prompt
        // appears, and the never column requires the idle text to be gone from the screen.
        QTest::newRow("idle, then the user prompt")
            << QStringList{"enter"} << QStringList{"R1>"} << QStringList{SimRules::kIdleText};
        // Every command is abbreviated. The echoed lines keep the text as typed ("R1#conf t", "ip
        // add ..."), while the brief table writes the interface's full name. Its Status and
        // Protocol columns read up up because g0/0 is cabled to S1 and was brought up with "no
        // shut".
        QTest::newRow("abbreviations")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0", "run:no shut",
                           "run:end", "run:sh ip int br"}
            << QStringList{"R1#conf t", "R1(config)#int g0/0", "R1(config-if)#ip add 10.0.0.1 255.255.255.0",
                           "GigabitEthernet0/0         10.0.0.1        YES manual up                    up"}
            << QStringList{};
        // The caret falls under the misspelt word. The prompt "R1(config)#" is 11 characters and
        // "ip " adds 3, so the marker line is 14 spaces then "^".
        QTest::newRow("invalid input, caret under the word")
            << QStringList{"enter", "run:en", "run:conf t", "bad:ip adress 1.1.1.1 255.0.0.0"}
            << QStringList{"R1(config)#ip adress 1.1.1.1 255.0.0.0", "              ^", "% Invalid input at the '^' marker."}
            << QStringList{};
        // An octet of 300 is refused at the address itself. The prompt "R1(config-if)#" is 14
        // characters and "ip address " adds 11, so the caret sits after 25 spaces.
        QTest::newRow("invalid address")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "bad:ip address 10.0.0.300 255.0.0.0"}
            << QStringList{"                         ^", "% Invalid input at the '^' marker."} << QStringList{};
        QTest::newRow("non-contiguous mask")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "bad:ip address 10.0.0.1 255.0.255.0",
                           "bad:ip address 192.168.50.1 255.255.255.1", "run:ip address 10.0.0.1 255.0.0.0",
                           "bad:ip address 10.0.0.1 255.255.0.255 secondary", "bad:no ip address 10.0.0.1 255.0.255.0", "run:exit",
                           "bad:ip route 10.0.0.0 255.0.255.0 10.0.0.2", "bad:ip nat pool P 1.1.1.1 1.1.1.9 netmask 255.0.255.0",
                           "run:ip dhcp pool LAN", "bad:network 10.0.0.0 255.0.255.0", "run:do show running-config"}
            << QStringList{"Bad mask 0xFF00FF00 for address 10.0.0.1", "Bad mask 0xFFFFFF01 for address 192.168.50.1",
                           "Bad mask 0xFFFF00FF for address 10.0.0.1", "R1(config-if)#no ip address 10.0.0.1 255.0.255.0",
                           QString(37, u' ') + u'^', "R1(config)#ip route 10.0.0.0 255.0.255.0 10.0.0.2",
                           QString(29, u' ') + u'^', "R1(config)#ip nat pool P 1.1.1.1 1.1.1.9 netmask 255.0.255.0",
                           "                                                 ^", "R1(dhcp-config)#network 10.0.0.0 255.0.255.0",
                           QString(33, u' ') + u'^', " ip address 10.0.0.1 255.0.0.0"}
            << QStringList{"= ip address 10.0.0.1 255.0.255.0", "= ip address 10.0.0.1 255.255.0.255 secondary",
                           "=ip route 10.0.0.0 255.0.255.0 10.0.0.2", "=ip nat pool P 1.1.1.1 1.1.1.9 netmask 255.0.255.0",
                           "= network 10.0.0.0 255.0.255.0"};
        QTest::newRow("ping from an address the router does not have")
            << QStringList{"enter", "run:en", "bad:ping 10.0.12.2 source 10.9.9.9"}
            << QStringList{"% Invalid source address- IP address not on any of our up interfaces"} << QStringList{"Sending"};
        // g0/1 has an address but was never brought up. The source is refused both by its
        // interface name and by its address, with the two different messages, and no packet is
        // sent.
        QTest::newRow("ping from an interface that is down")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip address 10.0.12.1 255.255.255.252", "run:end",
                           "bad:ping 10.0.12.2 source g0/1", "bad:ping 10.0.12.2 source 10.0.12.1"}
            << QStringList{"% Invalid source interface - IP not enabled or interface is down",
                           "% Invalid source address- IP address not on any of our up interfaces"}
            << QStringList{"Sending"};
        // g0/1 is up but has no address, which the interface form of the source reports with the
        // same message as a down interface.
        QTest::newRow("ping from an interface without an address")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/1", "run:no shutdown", "run:end", "bad:ping 10.0.12.2 source g0/1"}
            << QStringList{"% Invalid source interface - IP not enabled or interface is down"} << QStringList{"Sending"};
        QTest::newRow("ping from an interface the router lacks")
            << QStringList{"enter", "run:en", "bad:ping 10.0.12.2 source g0/7"}
            << QStringList{"R1#ping 10.0.12.2 source g0/7", "                         ^"} << QStringList{"Sending"};
        // "ip ssh version 2" is accepted in each case but warns while no key exists, and again
        // after a 512-bit key, since version 2 needs at least 768 bits. "version 1" is taken
        // silently. Generating 1024 bits while keys exist asks to replace them, and "type:yes"
        // with "enter" answers that question. Only then does show ip ssh report version 2.0.
        QTest::newRow("SSH version before the keys, and after them")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip ssh version 2", "run:ip domain-name lab.example",
                           "run:crypto key generate rsa modulus 512", "run:ip ssh version 2", "run:ip ssh version 1",
                           "run:crypto key generate rsa modulus 1024", "type:yes", "enter", "run:ip ssh version 2", "run:do show ip ssh"}
            << QStringList{"R1(config)#ip ssh version 2", "Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).",
                           "R1(config)#ip ssh version 2", "Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).",
                           "R1(config)#ip ssh version 1", "R1(config)#ip ssh version 2", "R1(config)#do show ip ssh", "SSH Enabled - version 2.0"}
            << QStringList{};
        // 768 bits is exactly enough, so neither version command warns and "Please create" never
        // appears.
        QTest::newRow("SSH version 2 after keys large enough")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip domain-name lab.example", "run:crypto key generate rsa modulus 768",
                           "run:ip ssh version 2", "run:ip ssh version 1"}
            << QStringList{"R1(config)#ip ssh version 2", "R1(config)#ip ssh version 1"} << QStringList{"Please create"};
        // The first look runs before any process exists and prints nothing. Later, the 10/8
        // wildcard puts g0/0, g0/1 and s0/0/0 in area 3, and the host statement puts lo0 in area
        // 0. Costs are 1 for Gigabit and loopback and 64 for serial. g0/0 is up and alone, so it
        // is DR even though passive. g0/1 and the serial are DOWN. g0/2 has no address, so no
        // statement covers it and it never appears.
        QTest::newRow("OSPF interfaces in brief")
            << QStringList{"enter", "run:en", "run:show ip ospf interface brief", "run:conf t", "run:int g0/1",
                           "run:ip address 10.0.12.1 255.255.255.252", "run:no shutdown", "run:int g0/0", "run:ip address 10.0.1.1 255.255.255.0",
                           "run:no shutdown", "run:int s0/0/0", "run:ip address 10.0.9.1 255.255.255.252", "run:int lo0",
                           "run:ip address 1.1.1.1 255.255.255.255", "run:router ospf 7", "run:network 10.0.0.0 0.255.255.255 area 3",
                           "run:network 1.1.1.1 0.0.0.0 area 0", "run:passive-interface g0/0", "run:end", "run:show ip ospf interface brief"}
            << QStringList{"R1#show ip ospf interface brief", "R1#conf t", "R1#show ip ospf interface brief",
                           "Interface    PID   Area            IP Address/Mask    Cost  State Nbrs F/C",
                           "Gi0/0        7     3               10.0.1.1/24        1     DR    0/0",
                           "Gi0/1        7     3               10.0.12.1/30       1     DOWN  0/0",
                           "Se0/0/0      7     3               10.0.9.1/30        64    DOWN  0/0",
                           "Lo0          7     0               1.1.1.1/32         1     LOOP  0/0"}
            << QStringList{"Gi0/2"};
        QTest::newRow("OSPF logs a range that changes area")
            << QStringList{"enter", "run:en", "run:conf t", "run:router ospf 1", "run:network 10.0.0.0 0.255.255.255 area 0",
                           "run:network 10.0.12.0 0.0.0.3 area 1", "run:network 10.0.12.0 0.0.0.3 area 1", "run:network 10.0.12.0 0.0.0.3 area 0",
                           "run:network 10.0.13.0 0.0.0.3 area 0"}
            << QStringList{"R1(config-router)#network 10.0.12.0 0.0.0.3 area 1",
                           "%OSPF-6-AREACHG: 10.0.12.0 255.255.255.252 changed from area 0 to area 1",
                           "R1(config-router)#network 10.0.12.0 0.0.0.3 area 1", "R1(config-router)#network 10.0.12.0 0.0.0.3 area 0",
                           "%OSPF-6-AREACHG: 10.0.12.0 255.255.255.252 changed from area 1 to area 0",
                           "R1(config-router)#network 10.0.13.0 0.0.0.3 area 0"}
            << QStringList{"10.0.13.0 255.255.255.252"};
        // "co" starts configure, connect and copy (see the help row below), so it is ambiguous and
        // nothing runs.
        QTest::newRow("ambiguous")
            << QStringList{"enter", "run:en", "bad:co"} << QStringList{"% Ambiguous command: \"co\""} << QStringList{};
        // "show ip" needs one more word, so the console answers Incomplete rather than a caret.
        QTest::newRow("incomplete")
            << QStringList{"enter", "run:en", "bad:show ip"} << QStringList{"% Incomplete command."} << QStringList{};
        // The interface name is refused at the name itself: 11 characters of prompt plus
        // "interface " (10) gives 21 spaces before the caret.
        QTest::newRow("no such interface")
            << QStringList{"enter", "run:en", "run:conf t", "bad:interface g0/7"}
            << QStringList{"R1(config)#interface g0/7", "                     ^"} << QStringList{};
        // After the help list the console reprints the line without the "?" but with its trailing
        // space ("R1#show ip "), so the user can go on typing.
        QTest::newRow("help after a word")
            << QStringList{"enter", "run:en", "type:show ip ?"}
            << QStringList{"R1#show ip ?", "  interface           IP interface status and configuration", "R1#show ip "}
            << QStringList{};
        // After "any" as the source, the help offers port operators (eq, range) and destination
        // forms. "established" and "<cr>" are not offered, because a destination is still
        // required.
        QTest::newRow("help after an extended entry's source")
            << QStringList{"enter", "run:en", "run:conf t", "type:access-list 101 permit tcp any ?"}
            << QStringList{"  any                 Any source or destination host", "  eq                  Match only packets on a given port number",
                           "  range               A range of port numbers, or of interfaces", "  A.B.C.D             IP address"}
            << QStringList{"established", "<cr>"};
        // After the ICMP destination come message names, log, a number from 0 to 255 and <cr>. The
        // "traceroute" keyword's help here is "Traceroute", not the exec command's "Trace route to
        // destination" text, which must not appear.
        QTest::newRow("help after an ICMP entry's destination")
            << QStringList{"enter", "run:en", "run:conf t", "type:access-list 101 permit icmp any any ?"}
            << QStringList{"  echo                Echo (ping)", "  echo-reply          Echo reply", "  log                 Log matches against this entry",
                           "  traceroute          Traceroute", "  <0-255>             Number", "  <cr>"}
            << QStringList{"Trace route to destination"};
        // "ip ospf hello 3" is accepted as an abbreviation and gives Dead and Wait of 12, four
        // hellos. g0/1 was never brought up, so it reads administratively down. The passive
        // statement turns into "No Hellos". g0/2 has no statement covering it, and g0/0 is never
        // listed because OSPF does not run there.
        QTest::newRow("OSPF on an interface, and where it does not run")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip address 10.0.12.1 255.255.255.252", "run:ip ospf hello 3",
                           "run:router ospf 1", "run:network 10.0.12.0 0.0.0.3 area 0", "run:passive-interface g0/1", "run:end",
                           "run:show ip ospf interface", "run:show ip ospf interface g0/2"}
            << QStringList{"GigabitEthernet0/1 is administratively down, line protocol is down", "  Internet Address 10.0.12.1/30, Area 0",
                           "  Timer intervals configured, Hello 3, Dead 12, Wait 12, Retransmit 5", "    No Hellos (Passive interface)",
                           "%OSPF: OSPF not enabled on GigabitEthernet0/2"}
            << QStringList{"GigabitEthernet0/0 is"};
        // With no enable password set, "enable 1" stays at the user prompt, "enable 5" is refused,
        // and "enable 15" or plain "enable" opens privileged mode directly. "disable" goes back to
        // R1>.
        QTest::newRow("enable by level")
            << QStringList{"enter", "run:enable 1", "bad:enable 5", "run:enable 15", "run:disable", "run:enable"}
            << QStringList{"R1>enable 1", "R1>enable 5", "% No password set", "R1>enable 15", "R1#disable", "R1>enable", "R1#"} << QStringList{};
        // Help on a partial word lists the matching commands on one line, then reprints "R1#co"
        // with the partial word kept.
        QTest::newRow("help on a partial word")
            << QStringList{"enter", "run:en", "type:co?"} << QStringList{"R1#co?", "configure  connect  copy", "R1#co"} << QStringList{};
        // "write" alone is already a full command, so its help lists "<cr>" beside "memory".
        QTest::newRow("help shows <cr>")
            << QStringList{"enter", "run:en", "type:write ?"} << QStringList{"  memory              Write to NV memory", "  <cr>"}
            << QStringList{};
        // Tab completes "conf" to "configure " with a trailing space. The typed "t" then makes
        // "configure t", which Enter runs into configuration mode.
        QTest::newRow("tab completes a unique word")
            << QStringList{"enter", "run:en", "type:conf", "tab", "type:t", "enter"}
            << QStringList{"R1#configure t", "R1(config)#"} << QStringList{};
        // "co" has three completions, so Tab leaves the line as it was.
        QTest::newRow("tab leaves an ambiguous word")
            << QStringList{"enter", "run:en", "type:co", "tab"} << QStringList{"R1#co"} << QStringList{};
        // Each "up" steps one older entry. Two steps from the line reach "show ip route", and
        // Enter runs it again, so its echoed line appears twice.
        QTest::newRow("history")
            << QStringList{"enter", "run:en", "run:show ip route", "run:show access-lists", "up", "up", "enter"}
            << QStringList{"R1#show ip route", "R1#show access-lists", "R1#show ip route"} << QStringList{};
        // "down" after "up" goes past the newest entry and empties the line. The typed "disable"
        // therefore runs alone, and the never column rules out its text being appended to the
        // recalled command.
        QTest::newRow("history down past the end empties the line")
            << QStringList{"enter", "run:en", "run:show ip ssh", "up", "down", "type:disable", "enter"}
            << QStringList{"R1#disable", "R1>"} << QStringList{"R1#show ip sshdisable"};
        // exit leaves one level only (interface to global), end returns to privileged mode from
        // any sub-mode, and Ctrl+Z in line configuration echoes "^Z" before the privileged prompt.
        QTest::newRow("exit, end and Ctrl+Z")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:exit", "run:router ospf 1", "run:end",
                           "run:conf t", "run:line vty 0 4", "ctrlz"}
            << QStringList{"R1(config-if)#exit", "R1(config)#router ospf 1", "R1(config-router)#end", "R1#conf t",
                           "R1(config-line)#^Z", "R1#"}
            << QStringList{};
        // A global command typed in interface mode runs and leaves the sub-mode. The prompt drops
        // to global configuration and already carries the new hostname.
        QTest::newRow("a global command leaves the sub-mode")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:hostname Edge"}
            << QStringList{"Edge(config)#"} << QStringList{};
        // "do" runs an exec command from interface mode without leaving it; the next prompt is
        // still config-if. The loopback reads up up without "no shut".
        QTest::newRow("do runs exec commands")
            << QStringList{"enter", "run:en", "run:conf t", "run:int lo0", "run:ip add 1.1.1.1 255.255.255.255", "run:do sh ip int br"}
            << QStringList{"Loopback0                  1.1.1.1         YES manual up                    up", "R1(config-if)#"}
            << QStringList{};
        // The caret points at the misspelt exec word after "do ": 11 characters of prompt plus 3
        // gives 14.
        QTest::newRow("do with a wrong word")
            << QStringList{"enter", "run:en", "run:conf t", "bad:do shw run"}
            << QStringList{"R1(config)#do shw run", "              ^"} << QStringList{};
        // "shut" after "no shut" takes the port down again. "no ip address" leaves " no ip
        // address" in the section, and "no ip route" removes the default route.
        QTest::newRow("no forms")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0", "run:no shut",
                           "run:shut", "run:no ip address", "run:exit", "run:ip route 0.0.0.0 0.0.0.0 g0/0",
                           "run:no ip route 0.0.0.0 0.0.0.0 g0/0", "run:end", "run:show run"}
            << QStringList{"interface GigabitEthernet0/0", " no ip address", " shutdown"}
            << QStringList{" ip address 10.0.0.1 255.255.255.0", "ip route 0.0.0.0 0.0.0.0 GigabitEthernet0/0"};
        // After "enable secret", enable asks "Password: " and the typed text is never echoed. The
        // wrong word gives a second prompt and the right one opens privileged mode.
        QTest::newRow("enable secret")
            << QStringList{"enter", "run:en", "run:conf t", "run:enable secret class", "run:end", "run:disable", "run:enable",
                           "type:wrong", "enter", "type:class", "enter"}
            << QStringList{"R1>enable", "Password: ", "Password: ", "R1#"} << QStringList{"Password: class", "wrong"};
        // With both a secret (typed with type 0, meaning plain text) and a password, enable checks
        // the secret. The password's text is refused, a second prompt follows, and the secret
        // opens privileged mode. The show running line with the include filter proves the password
        // itself was stored.
        QTest::newRow("enable asks the secret, not the password")
            << QStringList{"enter", "run:en", "run:conf t", "run:enable secret 0 Cl4ss", "run:enable password Pl41n",
                           "run:do show running-config | include enable password", "run:end", "run:disable", "run:enable",
                           "type:Pl41n", "enter", "type:Cl4ss", "enter"}
            << QStringList{"enable password Pl41n", "R1>enable", "Password: ", "Password: ", "R1#"}
            << QStringList{"=Password: Cl4ss", "=Password: Pl41n"};
        // Once the secret is removed, the remaining enable password is what enable asks for; it
        // was typed with type 0, plain text.
        QTest::newRow("enable asks the password when no secret is set")
            << QStringList{"enter", "run:en", "run:conf t", "run:enable secret Cl4ss", "run:enable password 0 Pl41n", "run:no enable secret",
                           "run:end", "run:disable", "run:enable", "type:Pl41n", "enter"}
            << QStringList{"R1>enable", "Password: ", "R1#"} << QStringList{};
        // The "#" delimiters are not part of the banner. It is shown at the next session, after
        // "exit" and an Enter, between the blank line and the user prompt.
        QTest::newRow("the message of the day at a new session")
            << QStringList{"enter", "run:en", "run:conf t", "run:banner motd #Authorized access only#", "run:end", "run:exit", "enter"}
            << QStringList{"Press RETURN to get started.", "", "Authorized access only", "R1>"} << QStringList{};
        // "login" with a line password makes the next session ask for it under "User Access
        // Verification". Neither the wrong nor the right text is echoed, and the user prompt
        // follows the right one.
        QTest::newRow("the console password at the next session")
            << QStringList{"enter", "run:en", "run:conf t", "run:line con 0", "run:password Lab0pw", "run:login", "run:end", "run:exit",
                           "enter", "type:wrong", "enter", "type:Lab0pw", "enter", "run:en"}
            << QStringList{"Press RETURN to get started.", "User Access Verification", "Password: ", "Password: ", "R1>en", "R1#"}
            << QStringList{"=Password: Lab0pw", "wrong"};
        // The misses are "a", "b" and "c". Ctrl+C between them only prints "^C" and asks again:
        // had it counted as a miss, "% Bad passwords" would have come straight after it, before
        // the fourth "Password: ". After the third miss the session ends at "Press RETURN" and
        // never reaches R1>.
        QTest::newRow("the console password missed three times")
            << QStringList{"enter", "run:en", "run:conf t", "run:line con 0", "run:password Lab0pw", "run:login", "run:end", "run:exit",
                           "enter", "type:a", "enter", "type:b", "enter", "ctrlc", "type:c", "enter"}
            << QStringList{"User Access Verification", "Password: ", "Password: ", "Password: ^C", "Password: ", "% Bad passwords",
                           "Press RETURN to get started."}
            << QStringList{"=R1>"};
        // "show ip ?" lists only show subcommands. The help texts of configuration commands that
        // share those words, such as static routes or NAT, must not leak in.
        QTest::newRow("show ip ? lists the looks")
            << QStringList{"enter", "run:en", "type:show ip ?"}
            << QStringList{"R1#show ip ?", "  arp                 IP ARP table", "  interface           IP interface status and configuration",
                           "  nat                 IP NAT information", "  route               IP routing table", "R1#show ip "}
            << QStringList{"Establish static routes", "Select an interface to configure", "NAT configuration commands"};
        QTest::newRow("no ip route without a next hop")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip route 192.168.2.0 255.255.255.0 10.0.12.2",
                           "run:ip route 192.168.2.0 255.255.255.0 10.0.12.9 5", "run:ip route 192.168.3.0 255.255.255.0 10.0.12.2",
                           "run:no ip route 192.168.2.0 255.255.255.0", "run:do show run | include ip route"}
            << QStringList{"R1(config)#do show run | include ip route", "ip route 192.168.3.0 255.255.255.0 10.0.12.2", "R1(config)#"}
            << QStringList{"=ip route 192.168.2.0 255.255.255.0 10.0.12.2", "=ip route 192.168.2.0 255.255.255.0 10.0.12.9 5"};
        // A next hop typed with leading zeros is stored and shown as 10.0.12.2. The same route
        // typed again with distance 1, the default, is written without a distance. After "no ip
        // route" with the hop, the filtered look prints nothing before the prompt.
        QTest::newRow("a next hop kept as the device shows it")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip route 192.168.2.0 255.255.255.0 010.000.012.002",
                           "run:ip route 192.168.2.0 255.255.255.0 10.0.12.2 1", "run:do show run | include ip route",
                           "run:no ip route 192.168.2.0 255.255.255.0 10.0.12.2", "run:do show run | include ip route"}
            << QStringList{"R1(config)#do show run | include ip route", "ip route 192.168.2.0 255.255.255.0 10.0.12.2", "R1(config)#no ip route 192.168.2.0 255.255.255.0 10.0.12.2",
                           "R1(config)#do show run | include ip route", "R1(config)#"}
            << QStringList{"=ip route 192.168.2.0 255.255.255.0 010.000.012.002", "=ip route 192.168.2.0 255.255.255.0 10.0.12.2 1"};
        // Accepted forms are written in one standard spelling. "ip domain name" becomes "ip
        // domain-name". prefix-length 30 becomes netmask 255.255.255.252. Interface names are
        // written in full. exec-timeout is written before access-class under the vty lines,
        // whatever order they were typed in.
        QTest::newRow("forms a router takes: OSPF, domain, lines, NAT pool")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip address 10.0.0.1 255.255.255.0", "run:ip ospf 1 area 0",
                           "run:router ospf 1", "run:passive-interface default", "run:no passive-interface g0/0", "run:exit",
                           "run:ip domain name lab.example", "run:line vty 0 4", "run:access-class 10 in", "run:exec-timeout 5 0", "run:exit",
                           "run:ip nat pool PUB 203.0.113.1 203.0.113.2 prefix-length 30", "run:end", "run:show run"}
            << QStringList{"ip domain-name lab.example", "interface GigabitEthernet0/0", " ip address 10.0.0.1 255.255.255.0",
                           " ip ospf 1 area 0", "router ospf 1", " passive-interface default", " no passive-interface GigabitEthernet0/0",
                           "ip nat pool PUB 203.0.113.1 203.0.113.2 netmask 255.255.255.252", "line vty 0 4", " exec-timeout 5 0",
                           " access-class 10 in"}
            << QStringList{};
        // "permit any" gets sequence 10 and "5 deny" gets 5. A second entry numbered 5 is refused
        // as a duplicate. "no 10" removes the permit, so the list shows 5 and 20 only.
        QTest::newRow("named list sequence numbers")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip access-list standard BLOCK", "run:permit any", "run:5 deny host 10.1.1.1",
                           "bad:5 deny host 10.1.1.2", "run:no 10", "run:20 permit 10.0.0.0 0.255.255.255", "run:end", "run:show access-lists"}
            << QStringList{"% Duplicate sequence number 5", "Standard IP access list BLOCK", "    5 deny   10.1.1.1",
                           "    20 permit 10.0.0.0, wildcard bits 0.255.255.255"}
            << QStringList{"    10 permit any"};
        // "no access-list 10" with an entry's words removes the whole numbered list 10, even
        // though no such entry exists. In a named list, the words must match an entry: "eq 80"
        // matches the entry written "eq www", while "deny udp" matches nothing. The remaining
        // entry keeps sequence 20.
        QTest::newRow("entries removed by their words, a numbered list whole")
            << QStringList{"enter", "run:en", "run:conf t", "run:access-list 10 permit any", "run:access-list 11 deny any",
                           "run:no access-list 10 permit 10.0.0.0 0.255.255.255", "run:ip access-list extended WEB",
                           "run:permit tcp any host 10.0.0.5 eq www", "run:deny ip any any", "run:no permit tcp any host 10.0.0.5 eq 80",
                           "run:no deny udp any any", "run:end", "run:show access-lists"}
            << QStringList{"Standard IP access list 11", "    10 deny   any", "Extended IP access list WEB", "    20 deny ip any any"}
            << QStringList{"=Standard IP access list 10", "=    10 permit tcp any host 10.0.0.5 eq www"};
        // "010" is read by value. Both the list and the access-group are written as 10, and the
        // zero-padded form never appears in the configuration.
        QTest::newRow("a list's number by its value")
            << QStringList{"enter", "run:en", "run:conf t", "run:access-list 010 permit any", "run:int g0/0", "run:ip access-group 010 in",
                           "run:end", "run:show run"}
            << QStringList{"R1#show run", "interface GigabitEthernet0/0", " ip access-group 10 in", "access-list 10 permit any"}
            << QStringList{"=access-list 010 permit any"};
        // IPv6 text is written in upper case, with the zero group folded: "2001:db8:1:0::1"
        // becomes "2001:DB8:1::1". A second address "2001:db8::1/64" on the same port is refused,
        // and so is a next hop containing "::" twice.
        QTest::newRow("IPv6")
            << QStringList{"enter", "run:en", "run:conf t", "run:ipv6 unicast-routing", "run:int g0/0", "run:ipv6 address 2001:db8:1:0::1/64",
                           "run:no shut", "run:exit", "run:ipv6 route 2001:DB8:2::/64 2001:db8:1::2", "bad:ipv6 address 2001:db8::1/64",
                           "bad:ipv6 route 2001:db8:2::/64 2001:db8::1::2", "run:end", "run:show run"}
            << QStringList{"ipv6 unicast-routing", "interface GigabitEthernet0/0", " ipv6 address 2001:DB8:1::1/64",
                           "ipv6 route 2001:DB8:2::/64 2001:DB8:1::2"}
            << QStringList{};
        // Before a save there is no startup configuration. "copy run start" asks for the
        // destination, and the Enter step accepts the default shown in brackets.
        QTest::newRow("startup-config after saving")
            << QStringList{"enter", "run:en", "run:show startup-config", "run:conf t", "run:hostname Core", "run:end", "run:copy run start",
                           "enter", "run:show start"}
            << QStringList{"startup-config is not present", "Destination filename [startup-config]? ", "[OK]", "hostname Core"}
            << QStringList{};
        // "wr" saves without asking; the startup configuration then holds the default hostname.
        QTest::newRow("write memory")
            << QStringList{"enter", "run:en", "run:wr", "run:sh start"} << QStringList{"[OK]", "hostname R1"} << QStringList{};
        // g0/1 is up administratively, but R2's end was never brought up, so the status and
        // protocol both read down. g0/2 was never touched and stays administratively down.
        QTest::newRow("protocol down until the linked end is up")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip add 10.0.12.1 255.255.255.252", "run:no shut",
                           "run:end", "run:sh ip int br"}
            << QStringList{"GigabitEthernet0/1         10.0.12.1       YES manual down                  down",
                           "GigabitEthernet0/2         unassigned      YES unset  administratively down down"}
            << QStringList{};
        QTest::newRow("static routes")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 192.168.1.1 255.255.255.0", "run:no shut",
                           "run:exit", "run:ip route 10.0.0.0 255.0.0.0 192.168.1.2", "run:ip route 0.0.0.0 0.0.0.0 192.168.1.254",
                           "bad:ip route 10.0.0.1 255.0.0.0 192.168.1.2", "run:end", "run:sh ip route"}
            << QStringList{"%Inconsistent address and mask", "Gateway of last resort is 192.168.1.254 to network 0.0.0.0",
                           "S*    0.0.0.0/0 [1/0] via 192.168.1.254", "S     10.0.0.0/8 [1/0] via 192.168.1.2",
                           "      192.168.1.0/24 is variably subnetted, 2 subnets, 2 masks",
                           "C        192.168.1.0/24 is directly connected, GigabitEthernet0/0",
                           "L        192.168.1.1/32 is directly connected, GigabitEthernet0/0"}
            << QStringList{};
        QTest::newRow("static routes out of an interface, alone and with a next hop")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 192.168.1.1 255.255.255.0", "run:no shut", "run:exit",
                           "run:ip route 10.0.0.0 255.0.0.0 g0/0", "run:ip route 0.0.0.0 0.0.0.0 g0/0 192.168.1.254",
                           "run:ip route 172.16.0.0 255.255.0.0 GigabitEthernet0/0 7", "run:ip route 172.16.0.0 255.255.0.0 192.168.1.2 7",
                           "run:end", "run:sh ip route"}
            << QStringList{"S*    0.0.0.0/0 [1/0] via 192.168.1.254, GigabitEthernet0/0", "S     10.0.0.0/8 is directly connected, GigabitEthernet0/0",
                           "S     172.16.0.0/16 is directly connected, GigabitEthernet0/0", "                    [7/0] via 192.168.1.2"}
            << QStringList{"[1/0] is directly", "[7/0] is directly"};
        // Sequence numbers go by tens in typing order. Port 80 is shown as "www", and a standard
        // deny is padded to the width of "permit".
        QTest::newRow("access lists")
            << QStringList{"enter", "run:en", "run:conf t", "run:access-list 10 permit 192.168.1.0 0.0.0.255",
                           "run:access-list 10 deny any", "run:ip access-list extended WEB",
                           "run:permit tcp any host 10.0.0.5 eq 80", "run:end", "run:show access-lists"}
            << QStringList{"Standard IP access list 10", "    10 permit 192.168.1.0, wildcard bits 0.0.0.255", "    20 deny   any",
                           "Extended IP access list WEB", "    10 permit tcp any host 10.0.0.5 eq www"}
            << QStringList{};
        // One list can be shown by number (show access-lists 10) or by name (show ip access-lists
        // WEB). The listing of every list includes both. A list that does not exist (11) prints
        // nothing before the prompt.
        QTest::newRow("one access list, by number or name, either look")
            << QStringList{"enter", "run:en", "run:conf t", "run:access-list 10 deny host 192.168.1.9", "run:access-list 10 permit any",
                           "run:ip access-list extended WEB", "run:deny udp any any", "run:end", "run:show access-lists 10",
                           "run:show ip access-lists WEB", "run:sh ip access-lists", "run:show access-lists 11"}
            << QStringList{"R1#show access-lists 10", "Standard IP access list 10", "    10 deny   192.168.1.9", "    20 permit any",
                           "R1#show ip access-lists WEB", "Extended IP access list WEB", "    10 deny udp any any", "R1#sh ip access-lists",
                           "Standard IP access list 10", "Extended IP access list WEB", "R1#show access-lists 11", "R1#"}
            << QStringList{"Extended IP access list 10", "Standard IP access list WEB"};
        // A named list cannot take a number of the other kind: 10 and 1350 are standard numbers,
        // 101 and 2000 extended ones. Each is refused, with the caret after 35 characters: 11 of
        // prompt plus 24 for "ip access-list standard ". Extended 100 is accepted, and its entries
        // share the listing with numbered list 10.
        QTest::newRow("a named list by a number of the other kind")
            << QStringList{"enter", "run:en", "run:conf t", "bad:ip access-list extended 10", "bad:ip access-list extended 1350",
                           "bad:ip access-list standard 101", "bad:ip access-list standard 2000", "run:ip access-list extended 100",
                           "run:permit ip any any", "run:exit", "run:access-list 10 permit any", "run:end", "run:show access-lists"}
            << QStringList{"R1(config)#ip access-list extended 10", QString(35, u' ') + u'^', "R1(config)#ip access-list standard 2000",
                           QString(35, u' ') + u'^', "Extended IP access list 100", "    10 permit ip any any", "Standard IP access list 10",
                           "    10 permit any"}
            << QStringList{"=Extended IP access list 10", "=Standard IP access list 101", "access list 1350", "access list 2000"};
        // The pool looked up by name gives only its own totals. A /24 gives 2^8 − 2 = 254
        // addresses and a /25 gives 2^7 − 2 = 126.
        QTest::newRow("one DHCP pool")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip dhcp pool LAN", "run:network 192.168.1.0 /24", "run:ip dhcp pool GUEST",
                           "run:network 192.168.2.0 /25", "run:end", "run:show ip dhcp pool GUEST", "run:show ip dhcp pool LAN"}
            << QStringList{"R1#show ip dhcp pool GUEST", "Pool GUEST :", " Total addresses                : 126", "R1#show ip dhcp pool LAN",
                           "Pool LAN :", " Total addresses                : 254"}
            << QStringList{};
        // A static translation appears in the translation table with its inside and outside
        // addresses and dashes for the unused columns. The overload rule is written with the
        // interface in full.
        QTest::newRow("NAT")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip nat inside source static 192.168.1.10 203.0.113.10",
                           "run:ip nat inside source list 1 interface g0/1 overload", "run:end", "run:sh ip nat trans",
                           "run:sh run"}
            << QStringList{"--- 203.0.113.10       192.168.1.10       ---                ---",
                           "ip nat inside source list 1 interface GigabitEthernet0/1 overload"}
            << QStringList{};
        // Two static rules count as 2 static. The port-based one also counts as 1 extended. Only
        // the interfaces marked inside or outside are listed, so Gi0/2 never appears. The overload
        // rule is dynamic mapping 1, with refcount 0.
        QTest::newRow("NAT statistics")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip nat inside source static 192.168.1.10 203.0.113.10",
                           "run:ip nat inside source static tcp 192.168.1.11 80 203.0.113.11 8080",
                           "run:ip nat inside source list 1 interface g0/1 overload", "run:int g0/0", "run:ip nat inside", "run:int g0/1",
                           "run:ip nat outside", "run:end", "run:show ip nat statistics"}
            << QStringList{"Total active translations: 2 (2 static, 0 dynamic; 1 extended)", "Outside interfaces:", "  GigabitEthernet0/1",
                           "Inside interfaces: ", "  GigabitEthernet0/0", "Dynamic mappings:", "-- Inside Source",
                           "[Id: 1] access-list 1 interface GigabitEthernet0/1 refcount 0"}
            << QStringList{"GigabitEthernet0/2"};
        // Excluded addresses do not reduce the pool's total: the /24 still counts 254.
        QTest::newRow("DHCP pool")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip dhcp excluded-address 192.168.1.1 192.168.1.10",
                           "run:ip dhcp pool LAN", "run:network 192.168.1.0 255.255.255.0", "run:default-router 192.168.1.1",
                           "run:end", "run:show ip dhcp pool"}
            << QStringList{"R1(dhcp-config)#default-router 192.168.1.1", "Pool LAN :", " Total addresses                : 254"}
            << QStringList{};
        // Keys are refused until a domain name is set. SSH starts disabled at version 1.99, and
        // with keys and "version 2" it reports 2.0 with the default 120 s timeout and 3 retries.
        // The user's secret is written as a digest type 5, never as its plain text.
        QTest::newRow("SSH")
            << QStringList{"enter", "run:en", "run:sh ip ssh", "run:conf t", "bad:crypto key generate rsa modulus 1024",
                           "run:ip domain-name lab.local", "run:crypto key gen rsa mod 1024", "run:ip ssh version 2",
                           "run:username admin secret s3cret", "run:line vty 0 4", "run:login local", "run:transport input ssh",
                           "run:end", "run:sh ip ssh", "run:sh run"}
            << QStringList{"SSH Disabled - version 1.99", "% Please define a domain-name first.", "SSH Enabled - version 2.0",
                           "Authentication timeout: 120 secs; Authentication retries: 3",
                           "line vty 0 4", " login local", " transport input ssh"}
            << QStringList{"secret 5 s3cret"};
        // A timeout of 45 and 1 retry are taken and shown, while 121 is refused. The version stays
        // 1.99 because no version was set.
        QTest::newRow("SSH time-out and retries")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip domain-name lab.local", "run:crypto key gen rsa mod 1024",
                           "run:ip ssh time-out 45", "run:ip ssh authentication-retries 1", "bad:ip ssh time-out 121", "run:end", "run:sh ip ssh"}
            << QStringList{"SSH Enabled - version 1.99", "Authentication timeout: 45 secs; Authentication retries: 1"} << QStringList{};
        // Without "modulus" the device asks for the size, offering 512 as the default; the typed
        // 2048 is echoed after the question.
        QTest::newRow("key size asked")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip domain-name lab.local", "run:crypto key generate rsa", "type:2048",
                           "enter", "run:do show ip ssh"}
            << QStringList{"How many bits in the modulus [512]: 2048", "SSH Enabled - version 1.99"} << QStringList{};
        QTest::newRow("printable ASCII only")
            << QStringList{"enter", "type:en\u00e9\tab", "enter"} << QStringList{"R1>enab"} << QStringList{};
        QTest::newRow("looks before enable")
            << QStringList{"enter", "run:show ip interface brief", "run:ping 10.9.9.9", "run:show version", "bad:show running-config",
                           "bad:configure terminal"}
            << QStringList{"R1>show ip interface brief", "GigabitEthernet0/2         unassigned      YES unset  administratively down down",
                           "R1>ping 10.9.9.9", ".....", "Success rate is 0 percent (0/5)",
                           "Network operating software, Version 15.2, RELEASE SOFTWARE", "3 Gigabit Ethernet interfaces",
                           "2 Serial interfaces"}
            << QStringList{};
        // "gi 0/0", with a space, names the same port. An interface R1 lacks (g0/9) is refused,
        // and "sh int" lists every port, including the serial ones.
        QTest::newRow("show interfaces, all and one")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:desc LAN", "run:ip add 10.0.0.1 255.255.255.0",
                           "run:no shut", "run:end", "run:show interfaces gi 0/0", "bad:show interfaces g0/9", "run:sh int"}
            << QStringList{"R1#show interfaces gi 0/0", "GigabitEthernet0/0 is up, line protocol is up", "  Description: LAN",
                           "  Internet address is 10.0.0.1/24", "R1#sh int", "GigabitEthernet0/0 is up, line protocol is up",
                           "GigabitEthernet0/1 is administratively down, line protocol is down", "Serial0/0/1 is administratively down, line protocol is down"}
            << QStringList{};
        QTest::newRow("routing protocol looks, area in dotted form")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0", "run:no shut",
                           "run:router ospf 1", "run:router-id 1.1.1.1", "run:network 10.0.0.0 0.0.0.255 area 0.0.0.0",
                           "run:passive-interface g0/0", "run:end", "run:show ip protocols", "run:show ip ospf"}
            << QStringList{"Routing Protocol is \"ospf 1\"", "  Router ID 1.1.1.1", "    10.0.0.0 0.0.0.255 area 0",
                           "  Passive Interface(s):", "    GigabitEthernet0/0", " Routing Process \"ospf 1\" with ID 1.1.1.1",
                           "    Area BACKBONE(0)", "        Number of interfaces in this area is 1"}
            << QStringList{};
        // The include pattern's "|" separates alternatives, so both the hostname and "line vty"
        // lines pass. The "Building configuration..." header does not match and is filtered out
        // with everything else.
        QTest::newRow("filters: include")
            << QStringList{"enter", "run:en", "run:show running-config | include hostname|line vty"}
            << QStringList{"R1#show running-config | include hostname|line vty", "hostname R1", "line vty 0 4", "R1#"}
            << QStringList{"Building configuration...", "interface ", "line con 0"};
        // "sec" keeps whole sections whose lines match any alternative: the OSPF process and the
        // interface holding "uplink". The section's other lines come along, and the filter works
        // through "do" without leaving config-if.
        QTest::newRow("filters: section, through do")
            << QStringList{"enter", "run:en", "run:conf t", "run:router ospf 1", "run:network 10.0.0.0 0.0.0.255 area 0",
                           "run:exit", "run:int g0/0", "run:desc uplink", "run:do sh run | sec ospf|uplink"}
            << QStringList{"interface GigabitEthernet0/0", " description uplink", "router ospf 1", " network 10.0.0.0 0.0.0.255 area 0",
                           "R1(config-if)#"}
            << QStringList{" no ip address", "hostname", "interface GigabitEthernet0/1"};
        // "count" is not a filter kind, so it is refused with the caret after "R1#show run | "
        // (3+11=14). "include" with no pattern is Incomplete.
        QTest::newRow("filters: unknown kind, no pattern")
            << QStringList{"enter", "run:en", "bad:show run | count vty", "bad:show run | include"}
            << QStringList{"R1#show run | count vty", "              ^", "% Invalid input at the '^' marker.", "% Incomplete command."}
            << QStringList{};
        QTest::newRow("DHCP bindings, lease and a length for the mask")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip dhcp pool LAN", "run:network 192.168.1.0 /24", "run:lease 7",
                           "bad:network 192.168.1.0 /33", "run:end", "run:show run", "run:show ip dhcp binding"}
            << QStringList{"ip dhcp pool LAN", " network 192.168.1.0 255.255.255.0", " lease 7",
                           "IP address       Client-ID/              Lease expiration        Type"}
            << QStringList{};
        // Port 80 is shown as www and 23 as telnet. The name "web" is not a port name, so that
        // entry is refused and no sequence 40 appears. A standard entry may carry "log". The named
        // list numbers its own entries from 10.
        QTest::newRow("access lists: port names, range and log")
            << QStringList{"enter", "run:en", "run:conf t", "run:access-list 110 permit tcp any host 10.0.0.5 eq www",
                           "run:access-list 110 permit tcp any any eq 23", "run:access-list 110 deny udp any any range 100 200 log",
                           "run:access-list 10 permit host 10.0.0.9 log", "bad:access-list 110 permit tcp any any eq web",
                           "run:ip access-list extended EDGE", "run:deny tcp any any gt 1023", "run:end", "run:sh access-lists"}
            << QStringList{"Extended IP access list 110", "    10 permit tcp any host 10.0.0.5 eq www", "    20 permit tcp any any eq telnet",
                           "    30 deny udp any any range 100 200 log", "Standard IP access list 10", "    10 permit 10.0.0.9 log",
                           "    10 deny tcp any any gt 1023"}
            << QStringList{"    40 permit tcp any any eq web"};
        // A pool whose start is above its end is refused. A pool given by prefix length is written
        // with the netmask form, but LAB is removed before the check. The pool and the overload
        // rule that uses it stay.
        QTest::newRow("NAT to a pool")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip nat pool PUB 203.0.113.10 203.0.113.20 netmask 255.255.255.0",
                           "run:ip nat inside source list 1 pool PUB overload",
                           "bad:ip nat pool BAD 203.0.113.20 203.0.113.10 prefix-length 24",
                           "run:ip nat pool LAB 198.51.100.1 198.51.100.6 prefix-length 29", "run:no ip nat pool LAB", "run:end",
                           "run:sh run"}
            << QStringList{"ip nat pool PUB 203.0.113.10 203.0.113.20 netmask 255.255.255.0",
                           "ip nat inside source list 1 pool PUB overload"}
            << QStringList{"ip nat pool LAB 198.51.100.1 198.51.100.6 netmask", "ip nat pool BAD 203.0.113.20 203.0.113.10 netmask"};
        // exit from privileged mode ends the session. The next Enter opens a new one at the user
        // prompt, not the privileged one.
        QTest::newRow("exit ends the session")
            << QStringList{"enter", "run:en", "run:exit", "enter"} << QStringList{"Press RETURN to get started.", "R1>"}
            << QStringList{};

        // Commands of everyday configuration, each with what it shows.
        QTest::newRow("configure alone asks, Enter takes the terminal")
            << QStringList{"enter", "run:en", "run:configure", "enter", "run:exit", "run:conf", "type:term", "enter", "run:exit",
                           "run:configure", "type:memory", "enter"}
            << QStringList{"R1#configure", "Configuring from terminal, memory, or network [terminal]? ",
                           "Enter configuration commands, one per line.  End with CNTL/Z.", "R1(config)#exit",
                           "Configuring from terminal, memory, or network [terminal]? term", "R1(config)#exit",
                           "Configuring from terminal, memory, or network [terminal]? memory",
                           "% Configuring from \"memory\" is not possible here; answer \"terminal\" or press Enter.", "R1#"}
            << QStringList{};
        // "terminal length" works in user and privileged mode; 600 is refused.
        QTest::newRow("terminal length")
            << QStringList{"enter", "run:terminal length 0", "run:en", "run:term len 24", "bad:terminal length 600"}
            << QStringList{"R1>terminal length 0", "R1#term len 24"} << QStringList{};
        // A one-line banner is written with "^C" around its text. A multi-line banner typed with
        // "$" as delimiter runs until the line that ends in "$", and is written with "^C" at its
        // start and end.
        QTest::newRow("banner on one line and over several")
            << QStringList{"enter", "run:en", "run:conf t", "run:banner motd #Authorized access only#", "run:do sh run | include banner",
                           "run:banner motd $", "run:Lab R1", "run:No entry$", "run:end", "run:show running-config"}
            << QStringList{"banner motd ^CAuthorized access only^C", "R1(config)#banner motd $",
                           "Enter TEXT message.  End with the character '$'.", "Lab R1", "No entry$", "R1(config)#end",
                           "banner motd ^CLab R1", "No entry^C"}
            << QStringList{};
        // With encryption on, existing passwords are written encrypted and stay so after "no
        // service password-encryption". A password set after that stays plain. The plain forms and
        // the service line must not appear.
        QTest::newRow("service password-encryption")
            << QStringList{"enter", "run:en", "run:conf t", "run:enable password Cl4ss", "run:line con 0", "run:password Lab0pw",
                           "run:login", "run:exit", "run:service password-encryption", "run:no service password-encryption",
                           "run:line vty 0 4", "run:password plain1", "run:end", "run:show run"}
            << QStringList{"R1#show run", "enable password 7 052E23460512", "line con 0", " password 7 06212E1046113B", " login",
                           "line vty 0 4", " password plain1"}
            << QStringList{"=enable password Cl4ss", "= password Lab0pw", "=service password-encryption"};
        QTest::newRow("lines 0 to 15 stand as 0 to 4 and 5 to 15")
            << QStringList{"enter", "run:en", "run:conf t", "run:line vty 0 15", "run:password Lab0pw", "run:login",
                           "run:line vty 2", "run:exec-timeout 5", "run:end", "run:show run"}
            << QStringList{"line vty 0 1", " password Lab0pw", " login", "line vty 2", " exec-timeout 5 0", " password Lab0pw",
                           "line vty 3 4", "line vty 5 15", " password Lab0pw", " login"}
            << QStringList{};
        // A secret given with a privilege is written as a type 5 digest, never in plain text. "no
        // username guest" removes the whole user.
        QTest::newRow("username with privilege")
            << QStringList{"enter", "run:en", "run:conf t", "run:username admin privilege 15 secret Tr41ner",
                           "run:username guest password guest1", "run:no username guest", "run:end", "run:sh run"}
            << QStringList{"R1#sh run", "username admin privilege 15 secret 5 $1$UDbU$vNUIwHEReTEOWYFu3jrf6L"}
            << QStringList{"=username guest password guest1", "secret 5 Tr41ner"};
        // User names are case-sensitive: admin and ADMIN are two users, and "no username Admin"
        // matches neither, so both stay.
        QTest::newRow("user names by case")
            << QStringList{"enter", "run:en", "run:conf t", "run:username admin password Pw1", "run:username ADMIN password Pw2",
                           "run:no username Admin", "run:end", "run:sh run"}
            << QStringList{"R1#sh run", "username ADMIN password Pw2", "username admin password Pw1"} << QStringList{};
        // With routing off, the show command reports the default gateway instead of a table. "ip
        // routing" is the default, so the filtered configuration prints nothing after it.
        QTest::newRow("ip routing off and on")
            << QStringList{"enter", "run:en", "run:conf t", "run:no ip routing", "run:do show run | include routing",
                           "run:do show ip route", "run:ip routing", "run:do show run | include routing"}
            << QStringList{"no ip routing", "Default gateway is not set", "R1(config)#ip routing", "R1(config)#do show run | include routing",
                           "R1(config)#"}
            << QStringList{};
        // The gateway is written when set and gone after the "no" form; the second filtered look
        // prints nothing before the prompt.
        QTest::newRow("ip default-gateway")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip default-gateway 10.0.0.254", "run:do sh run | inc gateway",
                           "run:no ip default-gateway", "run:do sh run | inc gateway"}
            << QStringList{"ip default-gateway 10.0.0.254", "R1(config)#no ip default-gateway", "R1(config)#do sh run | inc gateway",
                           "R1(config)#"}
            << QStringList{};
        // The secondary address keeps the primary. show ip interface lists it as Secondary, each
        // address gives its own connected route, and the running configuration writes the
        // secondary line before the primary.
        QTest::newRow("a secondary address keeps the primary")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0",
                           "run:ip add 10.0.1.1 255.255.255.0 secondary", "run:no shut", "run:end", "run:show ip interface g0/0",
                           "run:show ip route connected", "run:show running-config interface g0/0"}
            << QStringList{"GigabitEthernet0/0 is up, line protocol is up", "  Internet address is 10.0.0.1/24",
                           "  Secondary address 10.0.1.1/24", "C        10.0.0.0/24 is directly connected, GigabitEthernet0/0",
                           "C        10.0.1.0/24 is directly connected, GigabitEthernet0/0", "Building configuration...",
                           "interface GigabitEthernet0/0", " ip address 10.0.1.1 255.255.255.0 secondary",
                           " ip address 10.0.0.1 255.255.255.0", "end"}
            << QStringList{"interface GigabitEthernet0/1"};
        // The primary cannot be removed while a secondary remains, and removing a secondary that
        // is not there is refused with its own message. Removing the secondary first, then the
        // primary, leaves " no ip address".
        QTest::newRow("no ip address with its arguments")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0",
                           "run:ip add 10.0.1.1 255.255.255.0 secondary", "bad:no ip address 10.0.0.1 255.255.255.0",
                           "bad:no ip address 10.0.2.1 255.255.255.0 secondary", "run:no ip address 10.0.1.1 255.255.255.0 secondary",
                           "run:no ip address 10.0.0.1 255.255.255.0", "run:do show running-config interface g0/0"}
            << QStringList{"% Must delete secondary before deleting primary",
                           "% Secondary address 10.0.2.1 255.255.255.0 is not configured on GigabitEthernet0/0",
                           "R1(config-if)#do show running-config interface g0/0", "interface GigabitEthernet0/0", " no ip address", "end"}
            << QStringList{};
        // A DHCP-learned address shows unassigned with the method DHCP. g0/2 has no cable, so it
        // stays down even after "no shut".
        QTest::newRow("ip address dhcp")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/2", "run:ip address dhcp", "run:no shut", "run:end",
                           "run:sh ip int br", "run:sh run int g0/2"}
            << QStringList{"GigabitEthernet0/2         unassigned      YES DHCP   down                  down", " ip address dhcp"}
            << QStringList{};
        // A serial port has no duplex setting, so the caret falls at the command's first word,
        // after the 14-character prompt.
        QTest::newRow("duplex and speed")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:duplex full", "run:speed 100", "run:int s0/0/0",
                           "bad:duplex full", "run:end", "run:sh run int g0/0"}
            << QStringList{"R1(config-if)#duplex full", "              ^", " duplex full", " speed 100"} << QStringList{};
        // Without a name, every interface is listed; one without an address shows that IP
        // processing is disabled.
        QTest::newRow("show ip interface, every interface")
            << QStringList{"enter", "run:en", "run:show ip interface"}
            << QStringList{"GigabitEthernet0/0 is administratively down, line protocol is down", "  Internet protocol processing disabled",
                           "Serial0/0/1 is administratively down, line protocol is down"}
            << QStringList{};
        // Each source keyword filters the table: static shows only the S line, "conn" shows the
        // connected group, and ospf shows only the header lines, since R1 runs no OSPF.
        QTest::newRow("show ip route by source")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 192.168.1.1 255.255.255.0", "run:no shut",
                           "run:exit", "run:ip route 10.0.0.0 255.0.0.0 192.168.1.2", "run:end", "run:show ip route static",
                           "run:sh ip ro conn", "run:show ip route ospf"}
            << QStringList{"R1#show ip route static", "S     10.0.0.0/8 [1/0] via 192.168.1.2", "R1#sh ip ro conn",
                           "      192.168.1.0/24 is variably subnetted, 2 subnets, 2 masks",
                           "C        192.168.1.0/24 is directly connected, GigabitEthernet0/0",
                           "L        192.168.1.1/32 is directly connected, GigabitEthernet0/0", "R1#show ip route ospf",
                           "Gateway of last resort is not set", "R1#"}
            << QStringList{};
        QTest::newRow("show cdp neighbors")
            << QStringList{"enter", "run:en", "run:show cdp neighbors", "run:conf t", "run:int g0/0", "run:no shut", "run:end",
                           "run:show cdp neighbors"}
            << QStringList{"Device ID        Local Intrfce     Holdtme    Capability  Platform  Port ID", "Total cdp entries displayed : 0",
                           "S1               Gig 0/0           163        S I         Switch    Gig 0/1", "Total cdp entries displayed : 1"}
            << QStringList{};
        // The history keeps the last ten commands, including the show history being run. The first
        // listing starts at "show clock", so "en" has dropped out. The second starts at "sh ver",
        // since the first "show history" has become the tenth entry.
        QTest::newRow("show history, the last ten")
            << QStringList{"enter", "run:en", "run:show clock", "run:sh ver", "run:terminal length 0", "run:show cdp neighbors",
                           "run:show ip route", "run:show ip int br", "run:show access-lists", "run:show ip ssh", "run:show version",
                           "run:show history", "run:show history"}
            << QStringList{"R1#show history", "  show clock", "  sh ver", "  show history", "R1#show history", "  sh ver",
                           "  terminal length 0", "  show history", "  show history"}
            << QStringList{"  en"};
        // A LAN subinterface takes an address only after its 802.1Q tag. The address is refused
        // first and taken after "encapsulation dot1q 10". The tag is written as "dot1Q".
        QTest::newRow("a subinterface's address before its tag")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0.10", "bad:ip address 10.0.10.1 255.255.255.0",
                           "run:encapsulation dot1q 10", "run:ip address 10.0.10.1 255.255.255.0", "run:do sh run int g0/0.10"}
            << QStringList{"% Configuring IP routing on a LAN subinterface is only allowed if that subinterface is already "
                           "configured as part of an 802.1Q VLAN.",
                           " encapsulation dot1Q 10", " ip address 10.0.10.1 255.255.255.0"}
            << QStringList{};
        // One VLAN ID cannot be used on two subinterfaces of the same main interface, so g0/0.20
        // is refused. A subinterface of g0/1 may reuse ID 10.
        QTest::newRow("one tag on two subinterfaces")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0.10", "run:encap dot 10", "run:int g0/0.20", "bad:encap dot 10",
                           "run:int g0/1.30", "run:encap dot 10"}
            << QStringList{"% Configuration of multiple subinterfaces of the same main interface with the same VID (10) is not permitted.",
                           "This VID is already configured on GigabitEthernet0/0.10.", "R1(config-subif)#encap dot 10", "R1(config-subif)#"}
            << QStringList{};
        // A next hop that is one of the router's own addresses is refused, and no route is added.
        QTest::newRow("a static route through the router itself")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 192.168.1.1 255.255.255.0", "run:exit",
                           "bad:ip route 10.0.0.0 255.0.0.0 192.168.1.1", "run:do show ip route static"}
            << QStringList{"%Invalid next hop address (it's this router)"} << QStringList{"10.0.0.0/8"};
        // Messages that the device already starts with "%" are printed with that one sign only,
        // never "%%".
        QTest::newRow("messages keep one percent sign")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip add 10.0.0.1 255.255.255.0", "run:int g0/1",
                           "bad:ip add 10.0.0.2 255.255.255.0", "run:ip access-list standard EDGE", "run:exit",
                           "bad:ip access-list extended EDGE"}
            << QStringList{"% 10.0.0.0 overlaps with GigabitEthernet0/0", "% A named standard IP access list with this name already exists"}
            << QStringList{"%%"};
        // A process with no neighbour prints a blank line and the header, then the prompt.
        QTest::newRow("OSPF neighbours: the header alone")
            << QStringList{"enter", "run:en", "run:conf t", "run:router ospf 1", "run:end", "run:show ip ospf neighbor"}
            << QStringList{"R1#show ip ospf neighbor", "", "Neighbor ID     Pri   State           Dead Time   Address         Interface", "R1#"}
            << QStringList{};
        // A router's interface help lists IP commands but no switchport or spanning-tree commands,
        // and "sw?" matches nothing.
        QTest::newRow("help on a router's interface: no switch port commands")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "type:?", "type:sw?"}
            << QStringList{"R1(config-if)#?", "  ip                  Global IP configuration subcommands", "R1(config-if)#sw?",
                           "% Unrecognized command"}
            << QStringList{"switchport", "spanning-tree"};
        // Help and Tab know banner motd, service password-encryption and ip default-gateway.
        // Ctrl+C abandons the help line and leaves configuration mode, which is why "conf t" is
        // typed again. Two Tabs complete "serv pass" to the full command, with a trailing space.
        QTest::newRow("help and Tab know the new commands")
            << QStringList{"enter", "run:en", "run:conf t", "type:banner ?", "type:motd ?", "ctrlc", "run:conf t", "type:serv", "tab",
                           "type:pass", "tab", "enter", "type:ip default-g", "tab", "type:?"}
            << QStringList{"R1(config)#banner ?", "  motd                Set Message of the Day banner", "R1(config)#banner motd ?",
                           "  LINE                Text up to the end of the line", "R1(config)#service password-encryption ",
                           "R1(config)#ip default-gateway ?", "  A.B.C.D             IP address"}
            << QStringList{};
        // Ctrl+Z runs the typed "no shut", so g0/0 comes up. Ctrl+C throws "no shut" away, so g0/1
        // stays administratively down. Both go back to the privileged prompt.
        QTest::newRow("Ctrl+Z runs the line, Ctrl+C abandons it")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "type:no shut", "ctrlz", "run:conf t", "run:int g0/1",
                           "type:no shut", "ctrlc", "run:show ip int br"}
            << QStringList{"R1(config-if)#no shut^Z", "R1#conf t", "R1(config-if)#no shut^C", "R1#show ip int br",
                           "GigabitEthernet0/0         unassigned      YES unset  up                    up",
                           "GigabitEthernet0/1         unassigned      YES unset  administratively down down"}
            << QStringList{};
        // "no ip route" needs a matching route: a different hop, a prefix not there, or the route
        // removed a second time all give "%No matching route to delete".
        QTest::newRow("no ip route for a route that is not there")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip route 10.9.0.0 255.255.0.0 10.0.12.2",
                           "bad:no ip route 10.9.0.0 255.255.0.0 10.0.12.3", "bad:no ip route 10.8.0.0 255.255.0.0",
                           "run:no ip route 10.9.0.0 255.255.0.0 10.0.12.2", "bad:no ip route 10.9.0.0 255.255.0.0 10.0.12.2"}
            << QStringList{"R1(config)#no ip route 10.9.0.0 255.255.0.0 10.0.12.3", "%No matching route to delete",
                           "R1(config)#no ip route 10.8.0.0 255.255.0.0", "%No matching route to delete",
                           "R1(config)#no ip route 10.9.0.0 255.255.0.0 10.0.12.2", "R1(config)#no ip route 10.9.0.0 255.255.0.0 10.0.12.2",
                           "%No matching route to delete"}
            << QStringList{};
        // end from configuration logs the SYS-5-CONFIG_I line before the privileged prompt.
        QTest::newRow("end logs the configuration")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:end"}
            << QStringList{"R1(config-if)#end", "%SYS-5-CONFIG_I: Configured from console by console", "R1#"} << QStringList{};
        // Ctrl+Z from line configuration logs the same line after "^Z".
        QTest::newRow("Ctrl+Z logs the configuration")
            << QStringList{"enter", "run:en", "run:conf t", "run:line vty 0 4", "type:login", "ctrlz"}
            << QStringList{"R1(config-line)#login^Z", "%SYS-5-CONFIG_I: Configured from console by console", "R1#"} << QStringList{};
        // exit from global configuration also leaves configuration mode and logs it.
        QTest::newRow("exit from global configuration logs it")
            << QStringList{"enter", "run:en", "run:conf t", "run:exit"}
            << QStringList{"R1(config)#exit", "%SYS-5-CONFIG_I: Configured from console by console", "R1#"} << QStringList{};
        // Leaving sub-modes with exit stays inside configuration, so nothing is logged.
        QTest::newRow("exit from a sub-mode does not")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:exit", "run:router ospf 1", "run:exit"}
            << QStringList{"R1(config-router)#exit", "R1(config)#"} << QStringList{"%SYS-5-CONFIG_I"};
        QTest::newRow("show ip route: a network of subnets of several lengths")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip address 10.0.12.1 255.255.255.252", "run:no shut",
                           "run:int lo0", "run:ip address 192.168.1.1 255.255.255.0", "run:exit",
                           "run:ip route 10.5.5.0 255.255.255.252 192.168.1.2", "run:ip route 172.16.1.0 255.255.255.0 192.168.1.2",
                           "run:ip route 172.16.2.0 255.255.255.0 192.168.1.3", "run:ip route 192.168.9.0 255.255.255.0 192.168.1.2",
                           "run:ip route 192.168.9.0 255.255.255.0 192.168.1.3", "run:ip route 192.168.9.0 255.255.255.0 192.168.1.4 200",
                           "run:end", "run:show ip route"}
            << QStringList{"Gateway of last resort is not set", "", "      10.0.0.0/8 is variably subnetted, 3 subnets, 2 masks",
                           "C        10.0.12.0/30 is directly connected, GigabitEthernet0/0",
                           "L        10.0.12.1/32 is directly connected, GigabitEthernet0/0", "S        10.5.5.0/30 [1/0] via 192.168.1.2",
                           "      172.16.0.0/24 is subnetted, 2 subnets",
                           "S        172.16.1.0 [1/0] via 192.168.1.2", "S        172.16.2.0 [1/0] via 192.168.1.3",
                           "      192.168.1.0/24 is variably subnetted, 2 subnets, 2 masks",
                           "C        192.168.1.0/24 is directly connected, Loopback0",
                           "L        192.168.1.1/32 is directly connected, Loopback0", "S     192.168.9.0/24 [1/0] via 192.168.1.2",
                           "                     [1/0] via 192.168.1.3"}
            << QStringList{"via 192.168.1.4", "S        10.0.12.0"};
        // The static filter still prints the group header counted over the whole table: 3 subnets
        // with 3 masks (/24 connected, /32 local, /16 static). The connected lines themselves are
        // left out.
        QTest::newRow("show ip route static keeps the whole table's counts")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/0", "run:ip address 10.0.0.1 255.255.255.0", "run:no shut",
                           "run:exit", "run:ip route 10.1.0.0 255.255.0.0 10.0.0.2", "run:end", "run:show ip route static"}
            << QStringList{"      10.0.0.0/8 is variably subnetted, 3 subnets, 3 masks", "S        10.1.0.0/16 [1/0] via 10.0.0.2"}
            << QStringList{"is directly connected"};
        // The same mapping typed twice is accepted. Mapping another inside address to the same
        // global one, or the same inside address to another global one, is refused, each naming
        // the existing mapping.
        QTest::newRow("a second static mapping of one global address")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip nat inside source static 192.168.10.20 203.0.113.5",
                           "run:ip nat inside source static 192.168.10.20 203.0.113.5", "bad:ip nat inside source static 192.168.10.21 203.0.113.5",
                           "bad:ip nat inside source static 192.168.10.20 203.0.113.6", "run:do show run | include nat"}
            << QStringList{"R1(config)#ip nat inside source static 192.168.10.21 203.0.113.5",
                           "% 203.0.113.5 already mapped (192.168.10.20 -> 203.0.113.5)",
                           "R1(config)#ip nat inside source static 192.168.10.20 203.0.113.6",
                           "% 192.168.10.20 already mapped (192.168.10.20 -> 203.0.113.5)",
                           "ip nat inside source static 192.168.10.20 203.0.113.5"}
            << QStringList{"=ip nat inside source static 192.168.10.21 203.0.113.5", "=ip nat inside source static 192.168.10.20 203.0.113.6"};
        // zeroize asks first: "no" keeps the keys and SSH stays enabled, "yes" removes them and
        // disables SSH. A third try, with no keys left, is refused.
        QTest::newRow("the key removed, when confirmed")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip domain-name lab.local", "run:crypto key generate rsa modulus 1024",
                           "run:crypto key zeroize rsa", "type:no", "enter", "run:do show ip ssh", "run:crypto key zeroize rsa", "type:yes",
                           "enter", "run:do show ip ssh", "bad:crypto key zeroize rsa"}
            << QStringList{"% All RSA keys will be removed.", "Do you really want to remove these keys? [yes/no]: no",
                           "SSH Enabled - version 1.99", "Do you really want to remove these keys? [yes/no]: yes", "SSH Disabled - version 1.99",
                           "% No RSA keys to remove."}
            << QStringList{};
        // Keys need a hostname other than the default "Router". "no hostname" restores the
        // device's own name R1, and the key is named from it and the domain.
        QTest::newRow("a key needs a host name of its own")
            << QStringList{"enter", "run:en", "run:conf t", "run:hostname Router", "run:ip domain-name lab.local",
                           "bad:crypto key generate rsa modulus 1024", "run:no hostname", "run:crypto key generate rsa modulus 1024"}
            << QStringList{"% Please define a hostname other than Router.", "R1(config)#crypto key generate rsa modulus 1024",
                           "The name for the keys will be: R1.lab.local"}
            << QStringList{};
        // After the next hop, the help offers name, permanent, tag, the distance 1–255 and <cr>.
        // The domain-name help of another command must not appear.
        QTest::newRow("help after a route's next hop")
            << QStringList{"enter", "run:en", "run:conf t", "type:ip route 10.0.0.0 255.0.0.0 10.0.12.2 ?"}
            << QStringList{"  name                Specify name of the next hop", "  permanent           Permanent route",
                           "  tag                 Set tag for this route", "  <1-255>             Number", "  <cr>"}
            << QStringList{"Define the default domain name"};
        // Ctrl+C at the size question abandons the generation, so no key exists and SSH stays
        // disabled.
        QTest::newRow("Ctrl+C leaves the device's question unanswered")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip domain-name lab.local", "run:crypto key generate rsa", "ctrlc",
                           "run:do show ip ssh"}
            << QStringList{"How many bits in the modulus [512]: ^C", "R1(config)#do show ip ssh", "SSH Disabled - version 1.99"}
            << QStringList{};
    }
    // Each row runs on a fresh console against R1's session 0; the screen is then checked with
    // checkScreen.
    void sessions() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, 0, script);
        checkScreen(c, 0, shows, never);
    }

    // The same on the switch S1, whose g0/1 leads to R1's g0/0.
    void switchSessions_data() {
        // Same columns as the router rows, played on session 2, which kTwoRouters makes S1.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("never");
        // The character number counts from 1 in the VLAN argument. In "4095" the end of line is
        // character 5, in "0" it is 2, in "30,5000" it is 8, and in "30,0" it is 5. In "4095-4096"
        // the "-" at 5 ends the first bad number. Each refusal creates nothing, so VLANs 30, 5000
        // and 0 never appear, while 4094, the highest allowed, is made.
        QTest::newRow("VLAN numbers out of range")
            << QStringList{"enter", "run:en", "run:conf t", "bad:vlan 4095", "bad:vlan 0", "bad:vlan 30,5000", "bad:vlan 4095-4096",
                           "bad:no vlan 30,0", "run:vlan 4094", "run:do show vlan brief"}
            << QStringList{"S1(config)#vlan 4095",
                           "Command rejected: Bad VLAN list - character #5 (EOL) delimits a VLAN number which is out of the range 1..4094.",
                           "S1(config)#vlan 0",
                           "Command rejected: Bad VLAN list - character #2 (EOL) delimits a VLAN number which is out of the range 1..4094.",
                           "S1(config)#vlan 30,5000",
                           "Command rejected: Bad VLAN list - character #8 (EOL) delimits a VLAN number which is out of the range 1..4094.",
                           "S1(config)#vlan 4095-4096",
                           "Command rejected: Bad VLAN list - character #5 ('-') delimits a VLAN number which is out of the range 1..4094.",
                           "S1(config)#no vlan 30,0",
                           "Command rejected: Bad VLAN list - character #5 (EOL) delimits a VLAN number which is out of the range 1..4094.",
                           "S1(config-vlan)#do show vlan brief", "4094 VLAN4094                         active"}
            << QStringList{"VLAN0030", "VLAN5000", "VLAN0000"};
        // VLANs 1002–1005 are there from the start and cannot be renamed or deleted. A range
        // containing one is refused, naming the first default in it, 1002. The range still makes
        // 1000 and 1001. The defaults keep their own names, so none is shown under VLAN1002,
        // VLAN1003 or LAB.
        QTest::newRow("the VLANs a switch keeps from the start")
            << QStringList{"enter", "run:en", "run:conf t", "run:vlan 1002", "bad:name LAB", "run:vlan 1000-1003", "bad:name LAB",
                           "run:exit", "bad:no vlan 1005", "bad:no vlan 1001-1002", "run:do show vlan brief"}
            << QStringList{"S1(config-vlan)#name LAB", "%Default VLAN 1002 may not have its name changed.", "S1(config-vlan)#name LAB",
                           "%Default VLAN 1002 may not have its name changed.", "S1(config)#no vlan 1005", "%Default VLAN 1005 may not be deleted.",
                           "S1(config)#no vlan 1001-1002", "%Default VLAN 1002 may not be deleted.",
                           "1000 VLAN1000                         active", "1001 VLAN1001                         active",
                           "1002 fddi-default                     act/unsup", "1005 trnet-default                    act/unsup"}
            << QStringList{"VLAN1002", "VLAN1003", "LAB   "};
        // The full look adds the type table. SAID is 100000 plus the VLAN number: 100001 for 1,
        // 100030 for 30, 101005 for 1005. Ports appear only under their VLAN's row.
        QTest::newRow("show vlan in full")
            << QStringList{"enter", "run:en", "run:conf t", "run:vlan 30", "run:name SALES", "run:int fa0/5", "run:switchport access vlan 30",
                           "run:end", "run:show vlan"}
            << QStringList{"VLAN Name                             Status    Ports", "30   SALES                            active    Fa0/5",
                           "1005 trnet-default                    act/unsup",
                           "VLAN Type  SAID       MTU   Parent RingNo BridgeNo Stp  BrdgMode Trans1 Trans2",
                           "1    enet  100001     1500  -      -      -        -    -        0      0",
                           "30   enet  100030     1500  -      -      -        -    -        0      0",
                           "1005 trnet 101005     1500  -      -      -        ibm  -        0      0", "Remote SPAN VLANs",
                           "Primary Secondary Type              Ports"}
            << QStringList{"% Incomplete command."};
        // Each port has its own section closed by "!". A port whose mode nobody set is written
        // with no switchport line, and only the settings typed appear.
        QTest::newRow("ports nobody set show no mode")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/5", "run:switchport mode access", "run:int fa0/6",
                           "run:switchport access vlan 20", "run:end", "run:show running-config"}
            << QStringList{"interface FastEthernet0/4", "!", "interface FastEthernet0/5", " switchport mode access", "!",
                           "interface FastEthernet0/6", " switchport access vlan 20", "!", "interface FastEthernet0/7", "!"}
            << QStringList{};
        // A range list mixes "fa0/1 - 3" and ", fa0/7", and "fa 0/9-10" needs no spaces. Portfast
        // on the range warns for each port. VLAN 10 lists the four access ports, and the second
        // range's description lands on fa0/9.
        QTest::newRow("interface range")
            << QStringList{"enter", "run:en", "run:conf t", "run:interface range fa0/1 - 3, fa0/7", "run:switchport mode access",
                           "run:switchport access vlan 10", "run:spanning-tree portfast", "run:no shutdown", "run:exit",
                           "run:int range fa 0/9-10", "run:description spare", "run:end", "run:show vlan brief", "run:sh run | sec 0/9"}
            << QStringList{"S1(config)#interface range fa0/1 - 3, fa0/7", "S1(config-if-range)#switchport mode access",
                           "%Portfast has been configured on FastEthernet0/7 but will only",
                           "10   VLAN0010                         active    Fa0/1, Fa0/2, Fa0/3, Fa0/7", "interface FastEthernet0/9",
                           " description spare"}
            << QStringList{};
        // A port starts out negotiating, so "nonegotiate" is refused until it is a trunk. Once it
        // does not negotiate, a dynamic mode is refused with the same message. fa0/5 has no cable,
        // so its operational mode is down.
        QTest::newRow("a port that does not negotiate refuses a dynamic mode")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/5", "bad:switchport nonegotiate", "run:switchport mode trunk",
                           "run:switchport nonegotiate", "bad:switchport mode dynamic auto", "run:end", "run:show interfaces fa0/5 switchport"}
            << QStringList{"Command rejected: Conflict between 'nonegotiate' and 'dynamic' status on this interface: Fa0/5",
                           "Command rejected: Conflict between 'nonegotiate' and 'dynamic' status on this interface: Fa0/5", "Name: Fa0/5",
                           "Administrative Mode: trunk", "Operational Mode: down", "Negotiation of Trunking: Off", "Access Mode VLAN: 1 (default)"}
            << QStringList{"Name: Fa0/4"};
        // VLAN 1's name cannot change, whether it is named alone or in the list "1,20". VLAN 20 is
        // still made and keeps its default name VLAN0020.
        QTest::newRow("VLAN 1 keeps its name")
            << QStringList{"enter", "run:en", "run:conf t", "run:vlan 1", "bad:name USERS", "run:vlan 1,20", "bad:name USERS", "run:end",
                           "run:show vlan brief"}
            << QStringList{"S1(config-vlan)#name USERS", "%Default VLAN 1 may not have its name changed.", "S1(config-vlan)#name USERS",
                           "%Default VLAN 1 may not have its name changed.", "20   VLAN0020                         active"}
            << QStringList{"1    USERS", "20   USERS"};
        // The range end 30 is past the last port, a reversed range "5 - 2" is refused, and "range"
        // with no ports is Incomplete. The caret sits at 27, after "S1(config)#" (11) and
        // "interface range " (16).
        QTest::newRow("interface range refused")
            << QStringList{"enter", "run:en", "run:conf t", "bad:interface range fa0/20 - 30", "bad:interface range fa0/5 - 2",
                           "bad:interface range"}
            << QStringList{"S1(config)#interface range fa0/20 - 30", "                           ^", "% Invalid input at the '^' marker.",
                           "S1(config)#interface range fa0/5 - 2", "                           ^", "% Incomplete command."}
            << QStringList{};
        // "vlan 30,40" and "50-52" make several VLANs at once, and a name typed in that mode names
        // every VLAN of the list. A list with 5000 is refused, and "no vlan 51-52" removes two.
        QTest::newRow("VLANs in a list and a range")
            << QStringList{"enter", "run:en", "run:conf t", "run:vlan 30,40", "run:name SALES", "run:vlan 50-52", "run:exit", "bad:vlan 30,5000",
                           "run:no vlan 51-52", "run:end", "run:show vlan brief"}
            << QStringList{"S1(config-vlan)#name SALES", "30   SALES                            active",
                           "40   SALES                            active", "50   VLAN0050                         active"}
            << QStringList{"VLAN0051", "VLAN0052"};
        // Port security is refused on a port still in a dynamic mode (fa0/4). On an access port it
        // is taken with its maximum, violation mode and sticky learning, which show in both looks.
        QTest::newRow("port security")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/4", "bad:switchport port-security", "run:int fa0/5",
                           "run:switchport mode access", "run:switchport port-security", "run:switchport port-security maximum 2",
                           "run:switchport port-security violation restrict", "run:switchport port-security mac-address sticky", "run:end",
                           "run:show run int fa0/5", "run:show port-security", "run:show port-security interface fa0/5"}
            << QStringList{"Command rejected: FastEthernet0/4 is a dynamic port.", " switchport mode access", " switchport port-security",
                           " switchport port-security maximum 2", " switchport port-security violation restrict",
                           " switchport port-security mac-address sticky", "      Fa0/5              2            0                  0         Restrict",
                           "Port Security              : Enabled", "Violation Mode             : Restrict",
                           "Maximum MAC Addresses      : 2"}
            << QStringList{};
        // The allowed list is edited in place: "10,20", then add 30-32, then remove 20, leaves
        // "10,30-32". Adding 5000 is refused. "all" is the default, so g0/2's section is written
        // with no allowed line.
        QTest::newRow("trunk settings")
            << QStringList{"enter", "run:en", "run:conf t", "run:int g0/1", "run:switchport trunk encapsulation dot1q",
                           "run:switchport mode trunk", "run:switchport trunk allowed vlan 10,20", "run:switchport trunk allowed vlan add 30-32",
                           "run:switchport trunk allowed vlan remove 20", "bad:switchport trunk allowed vlan add 5000", "run:int g0/2",
                           "run:sw tr al vl all", "run:end", "run:sh run int g0/1", "run:sh run int g0/2"}
            << QStringList{" switchport trunk encapsulation dot1q", " switchport trunk allowed vlan 10,30-32", " switchport mode trunk",
                           "interface GigabitEthernet0/2", "end"}
            << QStringList{"allowed vlan all"};
        // Portfast warns that it belongs on host ports. "no spanning-tree portfast" takes the line
        // away again, and the port's section then goes straight to "end".
        QTest::newRow("portfast, and not on a router")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/3", "run:spanning-tree portfast", "run:end", "run:sh run int fa0/3",
                           "run:conf t", "run:int fa0/3", "run:no spanning-tree portfast", "run:do sh run int fa0/3"}
            << QStringList{"%Warning: portfast should only be enabled on ports connected to a single host.", " spanning-tree portfast",
                           "S1(config-if)#do sh run int fa0/3", "interface FastEthernet0/3", "end"}
            << QStringList{};
        // On the switch, show ip route names the default gateway and its host table. "ip routing"
        // is accepted and written.
        QTest::newRow("ip routing and default gateway on a switch")
            << QStringList{"enter", "run:en", "run:conf t", "run:ip default-gateway 10.0.0.1", "run:do show ip route", "run:ip routing",
                           "run:do sh run | inc routing|gateway"}
            << QStringList{"Default gateway is 10.0.0.1", "Host               Gateway           Last Use    Total Uses  Interface",
                           "ip routing", "ip default-gateway 10.0.0.1"}
            << QStringList{};
        // Unlinked ports read notconnect and a shut port reads disabled. The description and
        // access VLAN fill their columns, and the type column tells FastEthernet from Gigabit.
        QTest::newRow("show interfaces status")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/2", "run:shutdown", "run:int fa0/3", "run:desc Printer",
                           "run:switchport access vlan 10", "run:end", "run:show interfaces status"}
            << QStringList{"Port      Name               Status       Vlan       Duplex  Speed Type",
                           "Fa0/1                        notconnect   1            auto   auto 10/100BaseTX",
                           "Fa0/2                        disabled     1            auto   auto 10/100BaseTX",
                           "Fa0/3     Printer            notconnect   10           auto   auto 10/100BaseTX",
                           "Gi0/1                        notconnect   1            auto   auto 10/100/1000BaseTX"}
            << QStringList{};
        // A switch port's help has switchport but no "ip" interface commands, so "ip ?" is
        // refused.
        QTest::newRow("help on a switch port: no address commands")
            << QStringList{"enter", "run:en", "run:conf t", "run:int fa0/1", "type:?", "type:ip ?"}
            << QStringList{"  switchport          Set switching mode characteristics", "S1(config-if)#ip ?",
                           "% Invalid input at the '^' marker."}
            << QStringList{"Global IP configuration subcommands"};
    }
    // Same as sessions but on session 2, which is S1 in kTwoRouters.
    void switchSessions() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, 2, script);
        checkScreen(c, 2, shows, never);
    }

    // A switch's VLAN interface on a trunk to a router on a stick: the router and the
    // switch reach each other in both directions, and through the router the other
    // VLAN; a wrong tag or a port that does not carry the VLAN cuts it off.
    void switchVlanInterface_data() {
        // Each change line names its device before the colon; the test requires each one to be
        // accepted.
        QTest::addColumn<QStringList>("change");  // "DEVICE:command", in configuration mode
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("shows");
        // Five echoes, each answered or each lost.
        const QStringList ok{"!!!!!"};
        const QStringList lost{"....."};
        QTest::newRow("router to the switch") << QStringList{} << 0 << "ping 192.168.10.2" << ok;
        QTest::newRow("switch to the router") << QStringList{} << 1 << "ping 192.168.10.1" << ok;
        QTest::newRow("switch to the other VLAN, through its gateway") << QStringList{} << 1 << "ping 192.168.20.1" << ok;
        QTest::newRow("traceroute from the switch") << QStringList{} << 1 << "traceroute 192.168.20.1"
                                                    << QStringList{"  1 192.168.20.1 0 msec 1 msec 0 msec"};
        // Without the default gateway the switch cannot reach the other VLAN's network.
        QTest::newRow("no gateway") << QStringList{"S1:no ip default-gateway"} << 1 << "ping 192.168.20.1" << lost;
        // R1's g0/0.10 is retagged 30 while keeping the address. Its frames no longer belong to
        // the switch's VLAN 10.
        QTest::newRow("the wrong tag") << QStringList{"R1:int g0/0.10", "R1:no ip address", "R1:encapsulation dot1q 30",
                                                      "R1:ip address 192.168.10.1 255.255.255.0"}
                                       << 0 << "ping 192.168.10.2" << lost;
        // Only VLAN 20 is allowed on the trunk, so VLAN 10 frames are not carried between R1 and
        // the switch.
        QTest::newRow("the VLAN not allowed on the trunk") << QStringList{"S1:int g0/1", "S1:switchport trunk allowed vlan 20"} << 0
                                                          << "ping 192.168.10.2" << lost;
        // As an access port in VLAN 1, g0/1 drops the router's tagged frames.
        QTest::newRow("an access port, not a trunk") << QStringList{"S1:int g0/1", "S1:switchport mode access"} << 0 << "ping 192.168.10.2"
                                                     << lost;
        // After the pings made during start, the switch's table holds R1's g0/0 address in VLAN 10
        // on Gi0/1. The expected address is computed by Network::macOf for a fresh R1, so the row
        // depends on no literal value.
        QTest::newRow("the learned addresses") << QStringList{} << 1 << "show mac address-table"
                                               << QStringList{"  10    " + Network::macOf(Network::makeDevice("R1", false), "GigabitEthernet0/0") +
                                                                  "    DYNAMIC     Gi0/1"};
    }
    // The start text configures both devices. The sessions then enter global configuration, so
    // change lines are typed there directly.
    void switchVlanInterface() {
        QFETCH(QStringList, change);
        QFETCH(int, from);
        QFETCH(QString, command);
        QFETCH(QStringList, shows);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QStringLiteral("device R1 router\ndevice S1 switch\nlink R1 g0/0 S1 g0/1\n"
                                        "config S1 configure terminal\nconfig S1 vlan 10\nconfig S1 vlan 20\n"
                                        "config S1 interface g0/1\nconfig S1 switchport mode trunk\n"
                                        "config S1 interface vlan 10\nconfig S1 ip address 192.168.10.2 255.255.255.0\n"
                                        "config S1 no shutdown\nconfig S1 ip default-gateway 192.168.10.1\n"
                                        "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 no shutdown\n"
                                        "config R1 interface g0/0.10\nconfig R1 encapsulation dot1q 10\n"
                                        "config R1 ip address 192.168.10.1 255.255.255.0\n"
                                        "config R1 interface g0/0.20\nconfig R1 encapsulation dot1q 20\n"
                                        "config R1 ip address 192.168.20.1 255.255.255.0\n"),
                         &error),
                 qPrintable(error));
        // c.count() covers both devices in this start text, R1 and S1.
        for (int s = 0; s < c.count(); ++s) play(c, s, {"enter", "run:en", "run:conf t"});
        QStringList refused;
        // ConsoleScript::play must succeed and the list it fills must stay empty. The failure
        // message prints whatever ended up in that list.
        QVERIFY(ConsoleScript::play(c, change, &refused));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        // "end" returns the chosen session to privileged mode before the look or ping.
        play(c, from, {"run:end", "run:" + command});
        const QStringList screen = c.screen(from);
        // lastIndexOf finds the latest echo of the command, so output from earlier commands on the
        // same screen cannot satisfy the row.
        qsizetype at = screen.lastIndexOf(c.prompt(from) + command);
        QVERIFY(at >= 0);
        // Expected lines are searched in order, each after the previous match. Other lines may
        // stand between them.
        for (const QString& line : shows) {
            const qsizetype found = screen.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, screen.join(u'\n'))));
            at = found + 1;
        }
    }

    // Two routers running OSPF over one link, each with a loopback: the changes of a
    // row (on R1 or R2, in the link's interface configuration or the process) keep or
    // break their neighbourship, and with it R1's route to R2's loopback and its cost;
    // the timers in force show in "show ip ospf interface" and in the neighbour's dead
    // time, three seconds after the last change.
    void ospfNeighbourship_data() {
        // Lines typed at R1, using the same markers as startOspfPair.
        QTest::addColumn<QStringList>("r1");  // typed at R1's g0/1 ("router:" lines in its process; "clear": the process cleared)
        QTest::addColumn<QStringList>("r2");
        // R1's view: the neighbour's state (empty: none), the metric of the route to R2's
        // loopback (empty: no route), and the end of R1's row in the brief table.
        QTest::addColumn<QStringList>("link");
        // The expected text is checked with its two-space indent in the test body.
        QTest::addColumn<QString>("timers");  // R1's timers line in "show ip ospf interface"
        using L = QStringList;
        const QString standard = QStringLiteral("Timer intervals configured, Hello 10, Dead 40, Wait 40, Retransmit 5");
        // R2's router id is higher, so it is DR and R1 is BDR. The route to R2's loopback costs 2:
        // R1's link 1 plus the loopback 1. R1's brief row ends with state BDR and neighbours 1/1.
        const L full{"FULL/DR", "[110/2]", " BDR   1/1"};
        // No neighbour and no route; R1's row counts 0 adjacent out of 0 neighbours.
        const L none{"", "", " 0/0"};
        // The route's metric, and R1's cost of the link in the brief table.
        auto costing = [&](int metric, int cost) {
            // The neighbour state column is fixed to FULL/DR because in every costing row R2 still
            // leads the link.
            return L{"FULL/DR", QStringLiteral("[110/%1]").arg(metric), QStringLiteral(" %1BDR   1/1").arg(QString::number(cost).leftJustified(6))};
        };
        // No changes: the adjacency and the route stand, with the default timers.
        QTest::newRow("as configured") << L{} << L{} << full << standard;
        // Hello 5 at R1 sets its dead interval to 20, four hellos. Neither interval matches R2's
        // 10/40, so no neighbour.
        QTest::newRow("a hello at one end") << L{"ip ospf hello-interval 5"} << L{} << none
                                            << "Timer intervals configured, Hello 5, Dead 20, Wait 20, Retransmit 5";
        // Both ends at 5/20 agree, so the adjacency forms; the timers line shows the derived 20.
        QTest::newRow("the same hello at both ends") << L{"ip ospf hello-interval 5"} << L{"ip ospf hello-interval 5"} << full
                                                     << "Timer intervals configured, Hello 5, Dead 20, Wait 20, Retransmit 5";
        // R1's dead interval is set to 40 beside hello 5, while R2 derives 20 from its own hello
        // 5. The dead intervals differ, so no neighbour.
        QTest::newRow("the same hello, one dead interval set") << L{"ip ospf hello-interval 5", "ip ospf dead-interval 40"}
                                                               << L{"ip ospf hello-interval 5"} << none
                                                               << "Timer intervals configured, Hello 5, Dead 40, Wait 40, Retransmit 5";
        // A dead interval of 40 set explicitly equals the default, so the two ends still agree.
        QTest::newRow("a dead interval of four hellos set at one end") << L{"ip ospf dead-interval 40"} << L{} << full << standard;
        // Dead 30 at R1 against R2's default 40: no neighbour.
        QTest::newRow("another dead interval at one end") << L{"ip ospf dead-interval 30"} << L{} << none
                                                          << "Timer intervals configured, Hello 10, Dead 30, Wait 30, Retransmit 5";
        // Dead 60 at both ends: the neighbour stays, with Wait following Dead.
        QTest::newRow("the same dead interval at both ends") << L{"ip ospf dead-interval 60"} << L{"ip ospf dead-interval 60"} << full
                                                             << "Timer intervals configured, Hello 10, Dead 60, Wait 60, Retransmit 5";
        // Undoing the hello brings R1 back to 10/40.
        QTest::newRow("a hello set, then undone") << L{"ip ospf hello-interval 5", "no ip ospf hello-interval"} << L{} << full << standard;
        // The "no" form may carry the value: "no ip ospf dead-interval 30" restores 40.
        QTest::newRow("a dead interval set, then undone with its value")
            << L{"ip ospf dead-interval 30", "no ip ospf dead-interval 30"} << L{} << full << standard;
        // A /29 mask at R1 against R2's /30: the ends disagree on the network, so no neighbour.
        // The timers are unchanged.
        QTest::newRow("a mask that differs") << L{"ip address 10.0.12.1 255.255.255.248"} << L{} << none << standard;
        // R1's link passive sends no hellos, so there is no neighbour.
        QTest::newRow("a passive link") << L{"router:passive-interface g0/1"} << L{} << none << standard;
        // "passive-interface default" at R2 silences R2's link too.
        QTest::newRow("every interface passive") << L{} << L{"router:passive-interface default"} << none << standard;
        // R2's link leaves OSPF for a moment: R1, alone there, takes over as the designated
        // router, and keeps it when R2 comes back.
        QTest::newRow("passive by default but the link") << L{} << L{"router:passive-interface default", "router:no passive-interface g0/1"}
                                                         << L{"FULL/BDR", "[110/2]", " DR    1/1"} << standard;
        // R2's link shut takes the neighbour away.
        QTest::newRow("the link shut") << L{} << L{"shutdown"} << none << standard;
        // The link's range moved to area 1 at R1 only: the areas differ, so no neighbour.
        QTest::newRow("another area at one end") << L{"router:no network 10.0.12.0 0.0.0.3 area 0", "router:network 10.0.12.0 0.0.0.3 area 1"}
                                                 << L{} << none << standard;
        // Speeds forced apart (10 against 100) take the link down, so no neighbour.
        QTest::newRow("speeds forced apart") << L{"speed 10"} << L{"speed 100"} << none << standard;
        // The same forced speed at both ends keeps the link up.
        QTest::newRow("one speed forced at both ends") << L{"speed 100"} << L{"speed 100"} << full << standard;
        // Forced at one end and auto at the other, the link still comes up.
        QTest::newRow("a speed forced at one end") << L{"speed 10"} << L{"speed auto"} << full << standard;
        // "no speed" puts R1 back to negotiating, which matches R2's forced 100.
        QTest::newRow("speeds forced apart, then one left to negotiate") << L{"speed 10", "no speed"} << L{"speed 100"} << full << standard;
        // A duplex mismatch does not bring the link down here, so the adjacency forms.
        QTest::newRow("duplex forced apart") << L{"duplex full"} << L{"duplex half"} << full << standard;
        // No designated router can be elected on the link: the two see each other and go no further.
        QTest::newRow("priority 0 at both ends") << L{"ip ospf priority 0"} << L{"ip ospf priority 0"} << L{"2WAY/DROTHER", "", " DROTH 0/1"}
                                                 << standard;
        // Priority 200 at R2, which is already the DR, changes nothing in R1's view.
        QTest::newRow("a higher priority at the leading end") << L{} << L{"ip ospf priority 200"} << full << standard;
        // A router id set while the process has neighbours waits for the process to be cleared.
        QTest::newRow("one router id at both ends") << L{"router:router-id 9.9.9.9", "clear"} << L{"router:router-id 9.9.9.9", "clear"} << none
                                                    << standard;
        // Without clearing, the new ids wait and the old ones stay in force, so the adjacency
        // holds.
        QTest::newRow("one router id at both ends, not cleared") << L{"router:router-id 9.9.9.9"} << L{"router:router-id 9.9.9.9"} << full
                                                                 << standard;
        // R1's id, above R2's in force, does not take the designated router's place from
        // R2: cleared, R1 comes back to find R2 leading and becomes its backup.
        QTest::newRow("one router id at both ends, one cleared") << L{"router:router-id 192.168.9.9", "clear"} << L{"router:router-id 192.168.9.9"}
                                                                 << full << standard;
        // R2, the designated router, cleared: R1 takes over and keeps it.
        QTest::newRow("router ids set apart") << L{"router:router-id 1.1.1.1", "clear"} << L{"router:router-id 172.16.2.1", "clear"}
                                              << L{"FULL/BDR", "[110/2]", " DR    1/1"} << standard;
        QTest::newRow("R1's router id taken for R2's own") << L{"router:router-id 172.16.2.1", "clear"} << L{} << none << standard;
        // Not cleared, R1 keeps its old id in force, and the adjacency stays.
        QTest::newRow("R1's router id taken for R2's own, not cleared") << L{"router:router-id 172.16.2.1"} << L{} << full << standard;
        // Digest authentication on the interface with key 1 "K3y". Reused by the rows below at one
        // end or both.
        const L digest{"ip ospf authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"};
        // Digest at R1 only: R2 sends no authentication, so no neighbour.
        QTest::newRow("message digests at one end") << digest << L{} << none << standard;
        QTest::newRow("message digests at both ends") << digest << digest << full << standard;
        // Keys are compared with case, so "K3y" and "k3y" do not match.
        QTest::newRow("message digests, keys of another case")
            << digest << L{"ip ospf authentication message-digest", "ip ospf message-digest-key 1 md5 k3y"} << none << standard;
        // The same key text under key number 2 does not match key 1.
        QTest::newRow("message digests, the key under another number")
            << digest << L{"ip ospf authentication message-digest", "ip ospf message-digest-key 2 md5 K3y"} << none << standard;
        // Authentication on at both ends with no key at either: no neighbour.
        QTest::newRow("message digests without keys")
            << L{"ip ospf authentication message-digest"} << L{"ip ospf authentication message-digest"} << none << standard;
        // One end has digest with a key, the other digest without one: no neighbour.
        QTest::newRow("message digests, a key only at one end") << digest << L{"ip ospf authentication message-digest"} << none << standard;
        // R2 holds the key but did not turn authentication on, so it sends none: no neighbour.
        QTest::newRow("a key but no authentication at one end") << digest << L{"ip ospf message-digest-key 1 md5 K3y"} << none << standard;
        // Keys are ignored while authentication is off at both ends, even though they differ.
        QTest::newRow("keys at both ends, no authentication")
            << L{"ip ospf message-digest-key 1 md5 K3y"} << L{"ip ospf message-digest-key 1 md5 Other"} << full << standard;
        // The area-wide setting at R1 and the interface setting at R2 both mean digest with the
        // same key, so the ends agree.
        QTest::newRow("message digests for the area at one end, on the interface at the other")
            << L{"router:area 0 authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"} << digest << full << standard;
        // The area-wide digest at R1 alone, with R2 unauthenticated, means no neighbour.
        QTest::newRow("message digests for the area at one end only")
            << L{"router:area 0 authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"} << L{} << none << standard;
        // Undoing the area-wide setting returns R1 to no authentication.
        QTest::newRow("message digests for the area, undone")
            << L{"router:area 0 authentication message-digest", "router:no area 0 authentication message-digest"} << L{} << full << standard;
        // Undoing digest at R1 leaves both ends without authentication.
        QTest::newRow("message digests at one end, undone") << digest + L{"no ip ospf authentication message-digest"} << L{} << full << standard;
        // The same key 2 "N3w" added at both ends keeps the adjacency.
        QTest::newRow("message digests, a newer key at both ends")
            << digest + L{"ip ospf message-digest-key 2 md5 N3w"} << digest + L{"ip ospf message-digest-key 2 md5 N3w"} << full << standard;
        // Key 2 at R1 only breaks the adjacency, though key 1 still matches at both ends.
        QTest::newRow("message digests, a newer key at one end")
            << digest + L{"ip ospf message-digest-key 2 md5 N3w"} << digest << none << standard;
        // Taking key 2 back leaves key 1 alone at both ends, and the adjacency returns.
        QTest::newRow("message digests, the newer key taken back")
            << digest + L{"ip ospf message-digest-key 2 md5 N3w", "no ip ospf message-digest-key 2"} << digest << full << standard;
        // The key in plain text: both ends alike, key by key.
        const L plain{"ip ospf authentication", "ip ospf authentication-key Pl41n"};
        // Plain text at R1 only: no neighbour.
        QTest::newRow("plain text at one end") << plain << L{} << none << standard;
        // The same plain key at both ends: full.
        QTest::newRow("plain text at both ends") << plain << plain << full << standard;
        // Plain authentication with no key at either end still matches.
        QTest::newRow("plain text at both ends, no key at either") << L{"ip ospf authentication"} << L{"ip ospf authentication"} << full << standard;
        // A plain key at one end and none at the other: no neighbour.
        QTest::newRow("plain text at both ends, a key at one") << plain << L{"ip ospf authentication"} << none << standard;
        // Plain keys are compared with case as well.
        QTest::newRow("plain text, keys of another case") << plain << L{"ip ospf authentication", "ip ospf authentication-key pl41n"} << none
                                                          << standard;
        // Plain at one end and digest at the other are different kinds, so no neighbour.
        QTest::newRow("plain text at one end, digests at the other") << plain << digest << none << standard;
        // Plain keys without authentication turned on are ignored, even when they differ.
        QTest::newRow("a plain key but no authentication at both ends") << L{"ip ospf authentication-key Pl41n"} << L{"ip ospf authentication-key 0ther"}
                                                                        << full << standard;
        // Undoing plain authentication at R1 leaves both ends unauthenticated.
        QTest::newRow("plain text at one end, undone") << plain + L{"no ip ospf authentication"} << L{} << full << standard;
        // Removing R1's key while authentication stays on at both ends leaves R2's key unmatched:
        // no neighbour.
        QTest::newRow("plain text at both ends, one key taken back") << plain + L{"no ip ospf authentication-key"} << plain << none << standard;
        // The link's kind: at one end only the neighbours still come up, but no route forms.
        QTest::newRow("point-to-point at one end") << L{"ip ospf network point-to-point"} << L{} << L{"FULL/  -  ", "", " P2P   1/1"} << standard;
        // R2's hellos then name no designated router: R1, its backup, takes the part, and
        // R2 is its backup.
        QTest::newRow("point-to-point at the other end") << L{} << L{"ip ospf network point-to-point"} << L{"FULL/BDR", "", " DR    1/1"}
                                                         << standard;
        // Point-to-point at both ends gives the adjacency and the route of metric 2.
        QTest::newRow("point-to-point at both ends") << L{"ip ospf network point-to-point"} << L{"ip ospf network point-to-point"}
                                                     << L{"FULL/  -  ", "[110/2]", " P2P   1/1"} << standard;
        // Undoing point-to-point returns to the broadcast result.
        QTest::newRow("point-to-point, undone") << L{"ip ospf network point-to-point", "no ip ospf network point-to-point"} << L{} << full
                                                << standard;
        // Costs choose the way and count in the metric: R1's link, then R2's loopback (1).
        QTest::newRow("a cost at R1's end") << L{"ip ospf cost 50"} << L{} << costing(51, 50) << standard;
        // R2's own end's cost does not count in R1's path, so the metric stays 2 and R1's cost 1.
        QTest::newRow("a cost at R2's end of the link") << L{} << L{"ip ospf cost 50"} << costing(2, 1) << standard;
        // A bandwidth of 10000 kbit/s against the default reference of 100 Mbit/s gives cost 10,
        // so the metric is 11.
        QTest::newRow("R1's link of 10 Mbit/s") << L{"bandwidth 10000"} << L{} << costing(11, 10) << standard;
        // An explicit cost overrides the bandwidth: 7 + 1 = 8.
        QTest::newRow("a bandwidth, and a cost that wins") << L{"bandwidth 10000", "ip ospf cost 7"} << L{} << costing(8, 7) << standard;
        // "no bandwidth" returns the link to cost 1.
        QTest::newRow("a bandwidth, undone") << L{"bandwidth 10000", "no bandwidth"} << L{} << costing(2, 1) << standard;
        // Reference 10000 Mbit/s at R1 over a 1000 Mbit/s link gives cost 10. R2's loopback cost
        // is R2's own, still 1, so the metric is 11.
        QTest::newRow("a reference of 10 Gbit/s at R1") << L{"router:auto-cost reference-bandwidth 10000"} << L{} << costing(11, 10) << standard;
        // R2's loopback counts 8 Gbit/s: 100 Gbit/s make it 12.
        QTest::newRow("a reference of 100 Gbit/s at both")
            << L{"router:auto-cost reference-bandwidth 100000"} << L{"router:auto-cost reference-bandwidth 100000"} << costing(112, 100) << standard;
        // "no auto-cost reference-bandwidth" returns R1 to the default reference.
        QTest::newRow("a reference taken back") << L{"router:auto-cost reference-bandwidth 10000", "router:no auto-cost reference-bandwidth"} << L{}
                                                << full << standard;
    }
    // Each row sets up the pair, lets 43 seconds pass, and runs four looks from R1's session.
    void ospfNeighbourship() {
        QFETCH(QStringList, r1);
        QFETCH(QStringList, r2);
        QFETCH(QStringList, link);
        QFETCH(QString, timers);
        RouterConsole c;
        TestClock clock(c);
        // startOspfPair leaves both sessions in privileged mode, so the looks below run there
        // directly.
        startOspfPair(c, r1, r2);
        // A failure inside startOspfPair only returns from the helper; this stops the row before
        // it reads a half-built network.
        if (QTest::currentTestFailed()) return;
        // Past the dead interval, so that a neighbour whose hellos stopped is gone.
        clock.step(43);
        // The neighbour table, the OSPF routes, the link's detail and the brief table, run in that
        // order on R1's screen.
        play(c, 0, {"run:show ip ospf neighbor", "run:show ip route ospf", "run:show ip ospf interface g0/1", "run:show ip ospf interface brief"});
        // The brief row of the link counts the neighbour there, or none.
        const QStringList screen = c.screen(0);
        // The latest brief look on the screen marks where its rows begin.
        const qsizetype brief = screen.lastIndexOf(QStringLiteral("R1#show ip ospf interface brief"));
        QVERIFY(brief >= 0);
        qsizetype row = -1;
        // The last row starting "Gi0/1 " after that look is taken as the link's row.
        for (qsizetype k = brief + 1; k < screen.size(); ++k)
            if (screen[k].startsWith(QLatin1String("Gi0/1 "))) row = k;
        QVERIFY2(row >= 0, qPrintable(screen.mid(brief).join(u'\n')));
        // Only the end of the row is compared, the state and adjacent/all counts, as link[2] gives
        // them.
        QVERIFY2(screen[row].endsWith(link[2]), qPrintable(screen[row]));
        // The dead interval in force on R1's interface at index 1, the one this test reads as the
        // link.
        const int dead = c.network().devices[0].interfaces[1].ospfDead();
        // The neighbour line is built column by column: R2's id padded to 16, R2's priority
        // right-aligned in 3, the state padded to 15, then the dead time. At 43 seconds, three
        // after the hello at 40, the dead time shows dead − 4: a dead interval of 40 gives
        // "00:00:36" and one of 20 gives "00:00:16".
        if (!link[0].isEmpty())
            checkScreen(c, 0, {QStringLiteral("172.16.2.1").leftJustified(16) + QString::number(c.network().devices[1].interfaces[1].ospfPriority).rightJustified(3) +
                                   "   " + link[0].leftJustified(15) + " 00:00:" + QString::number(dead - 4) + "    10.0.12.2       GigabitEthernet0/1"},
                        {});
        else
            checkScreen(c, 0, {}, {"10.0.12.2       GigabitEthernet0/1"});
        // The route's age is the 43 seconds stepped since the start.
        if (!link[1].isEmpty())
            checkScreen(c, 0, {"O        172.16.2.1/32 " + link[1] + " via 10.0.12.2, 00:00:43, GigabitEthernet0/1"}, {});
        else
            checkScreen(c, 0, {}, {"172.16.2.1/32"});
        // The timers line appears indented by two spaces in "show ip ospf interface".
        checkScreen(c, 0, {"  " + timers}, {});
        // Both routers must agree: one neighbour each when R1 lists one, none otherwise. The 2WAY
        // row counts as one neighbour.
        QCOMPARE(c.network().ospfNeighbours(c.network().devices[0]).size(), link[0].isEmpty() ? 0 : 1);
        QCOMPARE(c.network().ospfNeighbours(c.network().devices[1]).size(), link[0].isEmpty() ? 0 : 1);
    }

    // Three routers in two areas: R1 in area 1, R2 the border to area 0, R3 in area 0
    // with static routes to Null0 (a class C network, a subnet of a class B one, the
    // default, which it originates) and a loopback OSPF does not run on. Each row types
    // its changes ("DEVICE:line", in global configuration; "DEVICE@router:line" in process
    // 1), then R1 looks at its routes and pings; the lines show in order, the others never.
    void ospfAreasAndExternals_data() {
        // Each change is "Rn:line" typed in global configuration, or "Rn@router:line" typed inside
        // process 1.
        QTest::addColumn<QStringList>("change");
        // Only the last change of a row may be refused; this is the console's message for it.
        QTest::addColumn<QString>("refusal");  // what the last change answers, when refused
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("never");
        using L = QStringList;
        // R3 originates the default because it holds a static default, so R1 learns it as external
        // type 2 with metric 1. The age 47 matches the 47 seconds stepped.
        const QString e2Default = QStringLiteral("O*E2  0.0.0.0/0 [110/1] via 10.0.12.2, 00:00:47, GigabitEthernet0/1");
        // R3's loopback seen from area 1 is inter-area. Its metric 3 is R1's link 1, plus R2's
        // link to R3 1, plus the loopback 1.
        const QString toR3 = QStringLiteral("O IA     3.3.3.3 [110/3] via 10.0.12.2, 00:00:47, GigabitEthernet0/1");
        // U.U.U is an echo answered by unreachables on the way; five dots are echoes never
        // answered.
        const QString intra = QStringLiteral("O        10.0.12.0/30") , reached = QStringLiteral("!!!!!"), discarded = QStringLiteral("U.U.U");
        // By default only the originated default crosses into area 1. A ping to R3's static
        // network follows it and is dropped at R3's Null0 route with unreachables. Neither the
        // statics nor an inter-area default appear.
        QTest::newRow("as configured") << L{} << "" << L{e2Default, toR3, "R1#ping 192.168.50.1", discarded}
                                       << L{"192.168.50.0", "172.20.5.0", "10.33.33.0", "O*IA"};
        QTest::newRow("static routes, subnets too") << L{"R3@router:redistribute static subnets"} << ""
            << L{"O E2     172.20.5.0 [110/20] via 10.0.12.2, 00:00:47, GigabitEthernet0/1", "O E2  192.168.50.0/24 [110/20] via 10.0.12.2, 00:00:47, GigabitEthernet0/1"}
            << L{"10.33.33.0"};
        QTest::newRow("static routes, whole networks only") << L{"R3@router:redistribute static"} << ""
            << L{"O E2  192.168.50.0/24 [110/20] via 10.0.12.2, 00:00:47, GigabitEthernet0/1"} << L{"172.20.5.0", "10.33.33.0"};
        QTest::newRow("connected networks, subnets too") << L{"R3@router:redistribute connected subnets"} << ""
            << L{"O E2     10.33.33.0/24 [110/20] via 10.0.12.2, 00:00:47, GigabitEthernet0/1"} << L{"192.168.50.0", "172.20.5.0"};
        QTest::newRow("connected networks, whole networks only") << L{"R3@router:redistribute connected"} << "" << L{toR3}
                                                                 << L{"10.33.33.0", "192.168.50.0"};
        // Taking redistribution back removes the externals but leaves the originated default.
        QTest::newRow("static routes redistributed, then not") << L{"R3@router:redistribute static subnets", "R3@router:no redistribute static"} << ""
                                                               << L{e2Default} << L{"192.168.50.0", "172.20.5.0"};
        // A stub area takes no external routes; its border router sends a default into it.
        QTest::newRow("area 1 a stub at both ends")
            << L{"R1@router:area 1 stub", "R2@router:area 1 stub", "R3@router:redistribute static subnets"} << ""
            << L{"O*IA  0.0.0.0/0 [110/2] via 10.0.12.2, 00:00:47, GigabitEthernet0/1", toR3, "R1#ping 192.168.50.1", discarded}
            << L{"O*E2", "O E2", "172.20.5.0"};
        QTest::newRow("area 1 a stub at R1 only") << L{"R1@router:area 1 stub"} << "" << L{"R1#ping 3.3.3.3", "....."} << L{"O IA", "O*", "via 10.0.12.2"};
        // Undoing the stub restores the adjacency with the E2 default and the inter-area route.
        QTest::newRow("area 1 a stub at R1 only, then not") << L{"R1@router:area 1 stub", "R1@router:no area 1 stub"} << "" << L{e2Default, toR3} << L{"O*IA"};
        // Area 0 cannot be a stub. The refusal is checked, and the routes stay as configured.
        QTest::newRow("the border's own area a stub") << L{"R2@router:area 0 stub"} << "% OSPF: Backbone can not be configured as stub area"
                                                      << L{e2Default, toR3} << L{};
        // The backbone is refused in its dotted form too.
        QTest::newRow("the backbone a stub by its dotted number") << L{"R2@router:area 0.0.0.0 stub"} << "% OSPF: Backbone can not be configured as stub area"
                                                                  << L{toR3} << L{};
        // A static default is a static route: distance 1 beats the learned one, and what it
        // takes is dropped at R1.
        QTest::newRow("a default to Null0 on R1") << L{"R1:ip route 0.0.0.0 0.0.0.0 Null0"} << ""
            << L{"Gateway of last resort is 0.0.0.0 to network 0.0.0.0", "S*    0.0.0.0/0 is directly connected, Null0", "R1#ping 192.168.50.1", "....."}
            << L{"O*E2", discarded};
        // At distance 200 the static loses to OSPF's 110, so the E2 default stays and Null0 is
        // never shown.
        QTest::newRow("a default to Null0 on R1 of distance 200") << L{"R1:ip route 0.0.0.0 0.0.0.0 Null0 200"} << "" << L{e2Default}
                                                                  << L{"Null0"};
        // Removing the static restores the learned default and R3's unreachables.
        QTest::newRow("a default to Null0 on R1, taken back") << L{"R1:ip route 0.0.0.0 0.0.0.0 Null0", "R1:no ip route 0.0.0.0 0.0.0.0 Null0"} << ""
                                                              << L{e2Default, "R1#ping 192.168.50.1", discarded} << L{"Null0"};
        // A host route to Null0 at distance 1 beats the inter-area /32 at 110, so R1 drops its own
        // pings to 3.3.3.3.
        QTest::newRow("a host route to Null0 on R1") << L{"R1:ip route 3.3.3.3 255.255.255.255 Null0"} << ""
            << L{"S        3.3.3.3 is directly connected, Null0", "R1#ping 3.3.3.3", "....."} << L{toR3, reached};
        // Null0 takes no next hop; the route is refused and the learned route stays.
        QTest::newRow("Null0 with a next hop") << L{"R1:ip route 3.3.3.3 255.255.255.255 Null0 10.0.12.2"} << "% Invalid input at the '^' marker."
                                               << L{toR3} << L{"Null0"};
        // Without its static default, R3 has nothing to originate, and no "always" keyword forces
        // one.
        QTest::newRow("R3's default gone: none originated") << L{"R3:no ip route 0.0.0.0 0.0.0.0 Null0"} << "" << L{toR3} << L{"0.0.0.0/0"};
        // Costs choose among ways: R1 reaches R3's loopback over R2 alone.
        QTest::newRow("a cost on R2's way to R3") << L{"R2:interface g0/0", "R2:ip ospf cost 20"} << ""
            << L{"O IA     3.3.3.3 [110/22] via 10.0.12.2, 00:00:47, GigabitEthernet0/1"} << L{toR3};
    }
    // Three routers start configured in two areas; each row then types its changes, waits 47
    // seconds, and checks R1's looks and pings.
    void ospfAreasAndExternals() {
        QFETCH(QStringList, change);
        QFETCH(QString, refusal);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        RouterConsole c;
        TestClock clock(c);
        // Two links: R1–R2 carries area 1, R2–R3 carries area 0, with R2 in both as the border.
        QString start = QStringLiteral("device R1 router\ndevice R2 router\ndevice R3 router\nlink R1 g0/1 R2 g0/1\nlink R2 g0/0 R3 g0/0\n");
        const QStringList r1{"interface g0/1", "ip address 10.0.12.1 255.255.255.252", "no shutdown", "interface lo0", "ip address 1.1.1.1 255.255.255.255",
                             "router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "network 1.1.1.1 0.0.0.0 area 1"};
        const QStringList r2{"interface g0/1", "ip address 10.0.12.2 255.255.255.252", "no shutdown", "interface g0/0", "ip address 10.0.23.1 255.255.255.252",
                             "no shutdown", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "network 10.0.23.0 0.0.0.3 area 0"};
        // R3's lo1 is outside every network statement, so only redistribution can bring its
        // network to R1.
        const QStringList r3{"interface g0/0", "ip address 10.0.23.2 255.255.255.252", "no shutdown", "interface lo0", "ip address 3.3.3.3 255.255.255.255",
                             "interface lo1", "ip address 10.33.33.1 255.255.255.0", "ip route 192.168.50.0 255.255.255.0 Null0",
                             "ip route 172.20.5.0 255.255.255.0 Null0", "ip route 0.0.0.0 0.0.0.0 Null0", "router ospf 1",
                             "network 10.0.23.0 0.0.0.3 area 0", "network 3.3.3.3 0.0.0.0 area 0", "default-information originate"};
        for (int n = 0; n < 3; ++n)
            for (const QString& line : QStringList{"configure terminal"} + QVector<QStringList>{r1, r2, r3}[n])
                start += QStringLiteral("config R%1 %2\n").arg(n + 1).arg(line);
        QString error;
        QVERIFY2(c.start(start, &error), qPrintable(error));
        // Every session is started and left in global configuration, which is where the change
        // lines are typed.
        for (int s = 0; s < 3; ++s) play(c, s, {"enter", "run:en", "run:conf t"});
        // The device digit is the second character, so "R3@router:..." gives session 2. The eight
        // characters after it decide the process form. The line starts after "Rn@router:" (10
        // characters) or "Rn:" (3). Only single-digit device numbers fit this parsing.
        for (int k = 0; k < change.size(); ++k) {
            const QString& step = change[k];
            const int s = step.mid(1, 1).toInt() - 1;
            const bool process = step.mid(2, 8) == QLatin1String("@router:");
            if (process) play(c, s, {"run:router ospf 1"});
            const QString line = step.mid(process ? 10 : 3);
            const bool last = k + 1 == change.size();
            // Only the row's last change may be refused. The line above the new prompt, size − 2,
            // must be the row's message.
            if (last && !refusal.isEmpty()) {
                play(c, s, {"bad:" + line});
                QCOMPARE(c.screen(s).at(c.screen(s).size() - 2), refusal);
            } else {
                play(c, s, {"run:" + line});
            }
            // exit leaves the process so the next change starts again in global configuration.
            if (process) play(c, s, {"run:exit"});
        }
        // Past the dead interval, so that a neighbour whose hellos no longer agree is gone.
        clock.step(47);
        // Only lines added after this point are checked, so output from the changes cannot satisfy
        // the row.
        const qsizetype from = c.screen(0).size();
        // end leaves configuration, since the pings and the route look are exec commands.
        play(c, 0, {"run:end", "run:show ip route", "run:ping 3.3.3.3", "run:ping 192.168.50.1"});
        checkLines(c.screen(0).mid(from), shows, never);
    }

    // The priorities of the two ends of the link, as the routers start with them: who
    // becomes the designated router, as R1's neighbour line and R1's own row of the brief
    // show it. (Set later, a priority takes no designated router's place.)
    void designatedRouter_data() {
        // Priorities written into the start text are in force before the first election.
        QTest::addColumn<int>("r1");
        QTest::addColumn<int>("r2");
        QTest::addColumn<QString>("neighbour");  // R1's view of R2; empty: no neighbour
        QTest::addColumn<QString>("own");        // R1's state in "show ip ospf interface brief"
        QTest::newRow("as they come: the higher router id") << 1 << 1 << "FULL/DR" << "BDR   ";
        QTest::newRow("equal and high: the higher router id") << 255 << 255 << "FULL/DR" << "BDR   ";
        // R1's priority 5 beats R2's 1, so R1 becomes DR despite its lower id.
        QTest::newRow("the lower router id of the higher priority") << 5 << 1 << "FULL/BDR" << "DR    ";
        // Priority 0 keeps R1 out of both roles, so its row reads DROTH while R2 leads.
        QTest::newRow("R1 never") << 0 << 1 << "FULL/DR" << "DROTH ";
        // R2 never leads: R1 is DR and sees R2 as DROTHER.
        QTest::newRow("R2 never") << 1 << 0 << "FULL/DROTHER" << "DR    ";
        // Two that may not lead see each other and go no further.
        QTest::newRow("neither") << 0 << 0 << "2WAY/DROTHER" << "DROTH ";
    }
    // Priorities come in the start text, not typed later; see the comment above the data.
    void designatedRouter() {
        QFETCH(int, r1);
        QFETCH(int, r2);
        QFETCH(QString, neighbour);
        QFETCH(QString, own);
        RouterConsole c;
        TestClock clock(c);
        QString start = ospfPairStart();
        // For each router, for example, "config R1 interface g0/1\nconfig R1 ip ospf priority
        // 5\n".
        for (int n = 1; n <= 2; ++n)
            start += QStringLiteral("config R%1 interface g0/1\nconfig R%1 ip ospf priority %2\n").arg(n).arg(n == 1 ? r1 : r2);
        QString error;
        QVERIFY2(c.start(start, &error), qPrintable(error));
        // Five seconds after the start, the dead time shows 40 − 5 − 1 = 34.
        clock.step(5);
        play(c, 0, {"enter", "run:show ip ospf neighbor", "run:show ip ospf interface brief"});
        // The neighbour's priority, its state, the dead time left five seconds after the
        // last hello; the link's adjacent and all neighbours.
        const bool full = neighbour.startsWith(QLatin1String("FULL"));
        // R1's row counts one adjacent out of one neighbour when FULL, none out of one in 2WAY.
        checkScreen(c, 0, {QStringLiteral("172.16.2.1").leftJustified(16) + QString::number(r2).rightJustified(3) + "   " + neighbour.leftJustified(15) +
                               " 00:00:34    10.0.12.2       GigabitEthernet0/1",
                           "Gi0/1        1     0               10.0.12.1/30       1     " + own + (full ? "1/1" : "0/1")},
                    {});
        // The configuration shows a priority other than the default.
        const QStringList config = c.network().runningConfig(c.network().devices[0], true);
        // Priority 1 is the default and is not written. Any other value is written once, under the
        // link.
        QCOMPARE(config.contains(QStringLiteral(" ip ospf priority %1").arg(r1)), r1 != 1);
        QCOMPARE(config.filter(QStringLiteral("ip ospf priority")).size(), r1 != 1 ? 1 : 0);
    }

    // Links: the protocol comes up when both ends are up; OSPF learns the other
    // router's networks and is seen from both sides; VLANs and trunks on the switch.
    void linkedDevices() {
        // The routers are configured from their sessions after the start, then the switch is
        // configured and R1's g0/0 brought up towards it.
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, 0, {"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip add 10.0.12.1 255.255.255.252", "run:no shut",
                    "run:int lo0", "run:ip add 1.1.1.1 255.255.255.255", "run:router ospf 1",
                    "run:network 10.0.12.0 0.0.0.3 area 0", "run:network 1.1.1.1 0.0.0.0 area 0", "run:end"});
        play(c, 1, {"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip add 10.0.12.2 255.255.255.252", "run:no shut",
                    "run:int g0/0", "run:ip add 172.16.2.1 255.255.255.0", "run:no shut", "run:router ospf 1",
                    "run:network 10.0.12.0 0.0.0.3 area 0", "run:network 172.16.2.0 0.0.0.255 area 0", "run:end"});
        // Twelve seconds let the adjacency form and age the learned route to "00:00:12".
        clock.step(12);  // the route's age
        play(c, 0, {"run:sh ip int br", "run:sh ip ospf nei", "run:sh ip route"});
        play(c, 1, {"run:sh ip route"});
        const QString r1 = c.screenText(0);
        const QString r2 = c.screenText(1);
        // Both ends of R1–R2 are up, so R1's g0/1 reads up/up.
        QVERIFY2(r1.contains(QStringLiteral("GigabitEthernet0/1         10.0.12.1       YES manual up                    up")), qPrintable(r1));
        QVERIFY2(r1.contains(QStringLiteral("10.0.12.2       GigabitEthernet0/1")), qPrintable(r1));
        // R2's g0/0 is not linked: down, so its network is not advertised.
        QVERIFY2(!r1.contains(QStringLiteral("172.16.2.0/24")), qPrintable(r1));
        // R2 learns R1's loopback under its classful header. The metric 2 is R2's link 1 plus the
        // loopback 1, and the age is the 12 seconds stepped.
        QVERIFY2(r2.contains(QStringLiteral("      1.0.0.0/32 is subnetted, 1 subnets\nO        1.1.1.1 [110/2] via 10.0.12.1, 00:00:12, GigabitEthernet0/1")),
                 qPrintable(r2));

        // S1's g0/1 faces R1's g0/0, which is still shut here, so the trunk is checked again after
        // R1 brings it up.
        play(c, 2, {"enter", "run:en", "run:conf t", "run:vlan 10", "run:name SALES", "run:int fa0/3", "run:switchport mode access",
                    "run:switchport access vlan 10", "run:int g0/1", "run:switchport mode trunk", "run:end", "run:sh vlan brief",
                    "run:sh int trunk"});
        // Bringing up R1's g0/0 gives the switch's trunk port a live far end.
        play(c, 0, {"run:conf t", "run:int g0/0", "run:no shut", "run:end", "run:sh ip int br"});
        play(c, 2, {"run:sh int trunk"});
        const QString s1 = c.screenText(2);
        QVERIFY2(s1.contains(QStringLiteral("10   SALES                            active    Fa0/3")), qPrintable(s1));
        // The trunk row: mode "on", 802.1q encapsulation, trunking, native VLAN 1.
        QVERIFY2(s1.contains(QStringLiteral("Gi0/1       on               802.1q         trunking      1")), qPrintable(s1));
        // R1's g0/0 reads up/up once S1's port is up at the other end.
        QVERIFY2(c.screenText(0).contains(QStringLiteral("GigabitEthernet0/0         unassigned      YES unset  up                    up")),
                 qPrintable(c.screenText(0)));
    }

    // Interface names in their common forms enter the interface by its full name.
    void interfaceForms_data() {
        // The session index: 0 is R1, 2 is S1.
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("context");
        // Every row must enter the interface named in full, with the sub-mode prompt that fits it.
        QTest::newRow("g0/1") << 0 << "int g0/1" << "R1(config-if)#" << "interface GigabitEthernet0/1";
        QTest::newRow("type and number as two words") << 0 << "interface GigabitEthernet 0/1" << "R1(config-if)#" << "interface GigabitEthernet0/1";
        QTest::newRow("gi 0/1") << 0 << "int gi 0/1" << "R1(config-if)#" << "interface GigabitEthernet0/1";
        // Keywords and interface names are read regardless of case.
        QTest::newRow("upper case") << 0 << "INT GI0/1" << "R1(config-if)#" << "interface GigabitEthernet0/1";
        QTest::newRow("s0/0/1") << 0 << "int s0/0/1" << "R1(config-if)#" << "interface Serial0/0/1";
        QTest::newRow("loopback 1") << 0 << "int loopback 1" << "R1(config-if)#" << "interface Loopback1";
        QTest::newRow("lo1") << 0 << "int lo1" << "R1(config-if)#" << "interface Loopback1";
        // A dotted subinterface number opens config-subif rather than config-if.
        QTest::newRow("subinterface") << 0 << "int g0/0.10" << "R1(config-subif)#" << "interface GigabitEthernet0/0.10";
        QTest::newRow("fa0/5 on the switch") << 2 << "int fa0/5" << "S1(config-if)#" << "interface FastEthernet0/5";
        // The VLAN number after "vlan" may come as a separate word ("int vlan 1", "interface Vlan
        // 20").
        QTest::newRow("vlan 1 on the switch") << 2 << "int vlan 1" << "S1(config-if)#" << "interface Vlan1";
        QTest::newRow("vlan 20 on the switch") << 2 << "interface Vlan 20" << "S1(config-if)#" << "interface Vlan20";
    }
    // Each row types one interface command and checks the prompt, the interface context, and the
    // name written in the running configuration.
    void interfaceForms() {
        QFETCH(int, device);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QString, context);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, device, {"enter", "run:en", "run:conf t", "run:" + typed});
        // The prompt shows which sub-mode was entered.
        QCOMPARE(c.prompt(device), prompt);
        // contextOf gives the configuration line the session is inside, always with the full
        // interface name.
        QCOMPARE(c.contextOf(device), context);
        // The configuration names it in full.
        play(c, device, {"run:description x", "run:do show running-config"});
        // The configuration must contain the context line itself, the interface named in full.
        QVERIFY2(c.screen(device).contains(context), qPrintable(c.screenText(device)));
    }

    // Echoes and looks across a chain R1 - R2 - switch - R3 with static routes; each
    // row adds commands on one device, then pings, traces or looks from another.
    void pingAndTraceroute_data() {
        // Change lines run from privileged mode, so configuration lines in a row start with "conf
        // t".
        QTest::addColumn<QStringList>("change");  // "DEVICE:command", from privileged mode
        // The session to look from. A negative value −(s+2) means session s in user mode.
        QTest::addColumn<int>("from");
        // Several looks are separated by "\n" and run one after another.
        QTest::addColumn<QString>("command");  // looks, one a line, run in turn
        QTest::addColumn<QStringList>("shows");
        // Checked on every screen line after the first look's echo.
        QTest::addColumn<QStringList>("never");  // what no line after the command holds
        // Five answers, with the timings the console always reports for them.
        const QStringList ok{"!!!!!", "Success rate is 100 percent (5/5), round-trip min/avg/max = 1/1/2 ms"};
        const QStringList lost{".....", "Success rate is 0 percent (0/5)"};
        // U.U.U: every other echo draws an unreachable back.
        const QStringList denied{"U.U.U", "Success rate is 0 percent (0/5)"};
        // R1 reaches R2 across their /30.
        QTest::newRow("the linked neighbour") << QStringList{} << 0 << "ping 10.0.12.2" << ok << QStringList{};
        QTest::newRow("two hops, over a switch") << QStringList{} << 0 << "ping 10.0.23.3" << ok << QStringList{};
        // The echo goes through R1's default and R2's host route; the reply comes back through
        // R3's default and R2's route to 1.1.1.1.
        QTest::newRow("a loopback far away") << QStringList{} << 0 << "ping 3.3.3.3" << ok << QStringList{};
        // A ping to its own loopback is answered.
        QTest::newRow("its own address") << QStringList{} << 0 << "ping 1.1.1.1" << ok << QStringList{};
        // −2 means session 0 after "disable": ping works from user mode.
        QTest::newRow("from user mode") << QStringList{} << -2 << "ping 3.3.3.3" << ok << QStringList{};
        QTest::newRow("no route") << QStringList{} << 1 << "ping 192.168.9.9" << lost << QStringList{};
        // R1 without its default cannot answer R3: the echo arrives but the reply has no route
        // back.
        QTest::newRow("no way back") << QStringList{"R1:conf t", "R1:no ip route 0.0.0.0 0.0.0.0 10.0.12.2"} << 2 << "ping 1.1.1.1"
                                     << lost << QStringList{};
        // R2's end shut takes the link down, so nothing answers.
        QTest::newRow("the far end shut down") << QStringList{"R2:conf t", "R2:int g0/1", "R2:shutdown"} << 0 << "ping 10.0.12.2" << lost << QStringList{};
        // S1's port to R3 shut cuts R2 off from R3.
        QTest::newRow("a switch port shut down") << QStringList{"S1:conf t", "S1:int g0/2", "S1:shutdown"} << 0 << "ping 3.3.3.3" << lost << QStringList{};
        QTest::newRow("an access list denies the source")
            << QStringList{"R2:conf t", "R2:access-list 10 deny host 10.0.12.1", "R2:access-list 10 permit any", "R2:int g0/1",
                           "R2:ip access-group 10 in"}
            << 0 << "ping 3.3.3.3" << denied << QStringList{};
        QTest::newRow("an access list denies the reply")
            << QStringList{"R2:conf t", "R2:access-list 120 deny icmp host 3.3.3.3 any", "R2:access-list 120 permit ip any any",
                           "R2:int g0/0", "R2:ip access-group 120 in"}
            << 0 << "ping 3.3.3.3" << lost << QStringList{"U"};
        // A list that denies only web traffic lets the echoes through.
        QTest::newRow("an access list of web traffic only")
            << QStringList{"R2:conf t", "R2:access-list 110 deny tcp any any eq www", "R2:access-list 110 permit ip any any",
                           "R2:int g0/1", "R2:ip access-group 110 in"}
            << 0 << "ping 3.3.3.3" << ok << QStringList{};
        QTest::newRow("only the implicit deny")
            << QStringList{"R2:conf t", "R2:access-list 11 permit host 192.0.2.1", "R2:int g0/1", "R2:ip access-group 11 in"}
            << 0 << "ping 3.3.3.3" << denied << QStringList{};
        // Each hop answers with three probe times; two hops reach 3.3.3.3.
        QTest::newRow("traceroute, every hop")
            << QStringList{} << 0 << "traceroute 3.3.3.3"
            << QStringList{"Tracing the route to 3.3.3.3", "  1 10.0.12.2 0 msec 1 msec 0 msec", "  2 3.3.3.3 0 msec 1 msec 0 msec"} << QStringList{};
        // R2 has no route left to 3.3.3.3. The second hop reports host unreachable (!H) from R2,
        // and the trace stops without a third hop or a "not reached" line.
        QTest::newRow("traceroute, no route")
            << QStringList{"R2:conf t", "R2:no ip route 3.3.3.3 255.255.255.255 10.0.23.3"} << 0 << "traceroute 3.3.3.3"
            << QStringList{"  1 10.0.12.2 0 msec 1 msec 0 msec", "  2 10.0.12.2 !H  *  !H", "R1#"}
            << QStringList{"  3 ", "not reached"};
        // R2 answers each echo it cannot route with an unreachable.
        QTest::newRow("a router on the way without a route answers unreachable")
            << QStringList{"R2:conf t", "R2:no ip route 3.3.3.3 255.255.255.255 10.0.23.3"} << 0 << "ping 3.3.3.3" << denied << QStringList{};
        QTest::newRow("traceroute, the destination's answers lost")
            << QStringList{"R3:conf t", "R3:no ip route 0.0.0.0 0.0.0.0 10.0.23.2"} << 0 << "traceroute 3.3.3.3"
            << QStringList{"  1 10.0.12.2 0 msec 1 msec 0 msec", "  2  *  *  *", "% Destination 3.3.3.3 not reached: no answer from the last 3 hops"}
            << QStringList{"3.3.3.3 0 msec", "!"};
        QTest::newRow("a source address whose replies come back")
            << QStringList{} << 0 << "ping 3.3.3.3 source 1.1.1.1"
            << QStringList{"Packet sent with a source address of 1.1.1.1 "} + ok << QStringList{};
        // Naming lo0 as the source takes its address, 1.1.1.1.
        QTest::newRow("a source interface whose replies come back")
            << QStringList{} << 0 << "ping 3.3.3.3 source lo0"
            << QStringList{"Packet sent with a source address of 1.1.1.1 "} + ok << QStringList{};
        QTest::newRow("a source no route leads back to")
            << QStringList{"R2:conf t", "R2:no ip route 1.1.1.1 255.255.255.255 10.0.12.1"} << 0 << "ping 3.3.3.3 source Loopback0\nping 3.3.3.3"
            << QStringList{"Packet sent with a source address of 1.1.1.1 "} + lost + ok << QStringList{"U"};
        QTest::newRow("a source on the far router's own network")
            << QStringList{} << 2 << "ping 1.1.1.1 source 10.0.23.3" << ok << QStringList{};
        // Only the default route covers the address: it answers for no address but its own.
        QTest::newRow("the route to an address") << QStringList{} << 2 << "show ip route 1.1.1.1"
            << QStringList{"% Network not in table"} << QStringList{"Routing entry"};
        // The route removed without a next hop leaves R2 with nothing for 3.3.3.3.
        QTest::newRow("the route to an address, none") << QStringList{"R2:conf t", "R2:no ip route 3.3.3.3 255.255.255.255", "R2:end"} << 1
            << "show ip route 3.3.3.3" << QStringList{"% Network not in table"} << QStringList{};
        // A network the table knows subnets of, but not this one: a subnet it lacks.
        QTest::newRow("the route to an address beside a host route") << QStringList{} << 1 << "show ip route 3.3.3.0\nshow ip route 3.3.4.4"
            << QStringList{"% Subnet not in table", "% Subnet not in table"} << QStringList{"Network not in table"};
        QTest::newRow("the route to an address of a network not known") << QStringList{} << 1 << "show ip route 4.4.4.4"
            << QStringList{"% Network not in table"} << QStringList{"Subnet"};
        QTest::newRow("the route to an address under a route") << QStringList{"R2:conf t", "R2:ip route 3.3.0.0 255.255.0.0 10.0.23.3", "R2:end"} << 1
            << "show ip route 3.3.4.4" << QStringList{"Routing entry for 3.3.0.0/16"} << QStringList{"not in table"};
        // A VLAN shut or suspended carries no frames: R2 and R3 meet only in VLAN 30.
        const QStringList vlan30{"S1:conf t", "S1:vlan 30", "S1:interface range g0/1 - 2", "S1:switchport mode access", "S1:switchport access vlan 30"};
        QTest::newRow("both ends in a VLAN") << vlan30 << 0 << "ping 3.3.3.3" << ok << QStringList{};
        // A shut VLAN passes no frames, so the ping fails.
        QTest::newRow("their VLAN shut") << vlan30 + QStringList{"S1:vlan 30", "S1:shutdown"} << 0 << "ping 3.3.3.3" << lost << QStringList{};
        // A suspended VLAN passes none either.
        QTest::newRow("their VLAN suspended") << vlan30 + QStringList{"S1:vlan 30", "S1:state suspend"} << 0 << "ping 3.3.3.3" << lost << QStringList{};
        // "no shutdown" on the VLAN restores forwarding.
        QTest::newRow("their VLAN shut, then not") << vlan30 + QStringList{"S1:vlan 30", "S1:shutdown", "S1:no shutdown"} << 0 << "ping 3.3.3.3" << ok
                                                   << QStringList{};
        // "state active" ends the suspension.
        QTest::newRow("their VLAN suspended, then active") << vlan30 + QStringList{"S1:vlan 30", "S1:state suspend", "S1:state active"} << 0
                                                           << "ping 3.3.3.3" << ok << QStringList{};
        // "no state" also returns the VLAN to active.
        QTest::newRow("their VLAN suspended, then not") << vlan30 + QStringList{"S1:vlan 30", "S1:state suspend", "S1:no state"} << 0
                                                        << "ping 3.3.3.3" << ok << QStringList{};
        // Shutting an unrelated VLAN changes nothing.
        QTest::newRow("another VLAN shut") << vlan30 + QStringList{"S1:vlan 40", "S1:shutdown"} << 0 << "ping 3.3.3.3" << ok << QStringList{};
        // The brief look combines the states: "act/lshut" for shut, "suspended", and "sus/lshut"
        // for both. VLAN 1 still lists the other ports, its line wrapping after Fa0/4.
        QTest::newRow("their VLAN shut, as the switch shows it") << vlan30 + QStringList{"S1:vlan 30", "S1:shutdown", "S1:vlan 40", "S1:state suspend", "S1:vlan 50",
                                                                                        "S1:shutdown", "S1:state suspend", "S1:end"}
            << 3 << "show vlan brief"
            << QStringList{"1    default                          active    Fa0/1, Fa0/2, Fa0/3, Fa0/4,", "30   VLAN0030                         act/lshut Gi0/1, Gi0/2",
                           "40   VLAN0040                         suspended", "50   VLAN0050                         sus/lshut"}
            << QStringList{"30   VLAN0030                         active"};
        // R3 on a subinterface tagged 40: its port, an access port of VLAN 30, takes frames
        // of VLAN 40 only as the phones' VLAN.
        const QStringList tagged{"R3:conf t", "R3:interface g0/0", "R3:no ip address", "R3:interface g0/0.40", "R3:encapsulation dot1q 40",
                                 "R3:ip address 10.0.23.3 255.255.255.0", "S1:conf t", "S1:vlan 40", "S1:vlan 30", "S1:interface g0/1",
                                 "S1:switchport mode access", "S1:switchport access vlan 40", "S1:interface g0/2", "S1:switchport mode access",
                                 "S1:switchport access vlan 30"};
        // Tagged frames at an access port of another VLAN are dropped.
        QTest::newRow("tagged frames at an access port") << tagged << 0 << "ping 3.3.3.3" << lost << QStringList{};
        // As the port's voice VLAN, 40 is taken tagged, so R3 reaches R2.
        QTest::newRow("tagged frames of the port's voice VLAN") << tagged + QStringList{"S1:switchport voice vlan 40"} << 0 << "ping 3.3.3.3" << ok
                                                                << QStringList{};
        // A voice VLAN of 50 does not cover frames tagged 40.
        QTest::newRow("tagged frames of another voice VLAN") << tagged + QStringList{"S1:switchport voice vlan 50"} << 0 << "ping 3.3.3.3" << lost
                                                             << QStringList{};
        // Taking the voice VLAN back drops the tagged frames again.
        QTest::newRow("the voice VLAN taken back") << tagged + QStringList{"S1:switchport voice vlan 40", "S1:no switchport voice vlan"} << 0
                                                   << "ping 3.3.3.3" << lost << QStringList{};
        // g0/2 shows access VLAN 30 and voice VLAN 40, and the brief look lists it under both
        // VLANs.
        QTest::newRow("the voice VLAN as the switch shows it") << tagged + QStringList{"S1:switchport voice vlan 40", "S1:end"} << 3
            << "show interfaces g0/2 switchport\nshow vlan brief"
            << QStringList{"Access Mode VLAN: 30 (VLAN0030)", "Voice VLAN: 40 (VLAN0040)", "30   VLAN0030                         active    Gi0/2",
                           "40   VLAN0040                         active    Gi0/1, Gi0/2"}
            << QStringList{};
        // Any address of a connected /24 is answered by that network's entry, with distance and
        // metric 0.
        QTest::newRow("the route to a connected address") << QStringList{} << 1 << "show ip route 10.0.23.77"
            << QStringList{"Routing entry for 10.0.23.0/24", "  Known via \"connected\", distance 0, metric 0 (connected, via interface)",
                           "  * directly connected, via GigabitEthernet0/0"} << QStringList{};
        // R2's own address shows age "-"; learned neighbours show age 0.
        QTest::newRow("arp") << QStringList{} << 1 << "show ip arp"
            << QStringList{"Protocol  Address          Age (min)  Hardware Addr   Type   Interface",
                           "Internet  10.0.23.2                -   0069.7ccd.c78e  ARPA   GigabitEthernet0/0",
                           "Internet  10.0.23.3                0   000c.47a1.8a64  ARPA   GigabitEthernet0/0",
                           "Internet  10.0.12.1                0   008f.54a0.0bbd  ARPA   GigabitEthernet0/1"} << QStringList{};
        // R2 sees S1 on g0/0 and R1 on g0/1, two entries in total.
        QTest::newRow("cdp detail") << QStringList{} << 1 << "show cdp neighbors detail"
            << QStringList{"Device ID: S1", "Platform: Switch,  Capabilities: Switch IGMP", "Device ID: R1", "  IP address: 10.0.12.1",
                           "Interface: GigabitEthernet0/1,  Port ID (outgoing port): GigabitEthernet0/1", "Total cdp entries displayed : 2"} << QStringList{};
        // Ports without a description show an empty last column; Gi0/2 stays admin down.
        QTest::newRow("interface descriptions") << QStringList{"R2:conf t", "R2:int g0/0", "R2:description to the LAN", "R2:end"} << 1
            << "show interfaces description"
            << QStringList{"Interface                      Status         Protocol Description",
                           "Gi0/0                          up             up       to the LAN",
                           "Gi0/2                          admin down     down     "} << QStringList{};
        // S1 is the root of VLAN 1, and both linked ports are designated forwarding at cost 4.
        QTest::newRow("spanning tree") << QStringList{} << 3 << "show spanning-tree"
            << QStringList{"VLAN0001", "             This bridge is the root", "Gi0/1               Desg FWD 4         128.1    P2p",
                           "Gi0/2               Desg FWD 4         128.2    P2p"} << QStringList{};
        // A router answers that no spanning tree instance exists.
        QTest::newRow("no spanning tree on a router") << QStringList{} << 1 << "show spanning-tree"
            << QStringList{"No spanning tree instance exists."} << QStringList{};
        // The allowed list is shown as typed, but only VLAN 10 exists, so only 10 is active and
        // forwarding.
        QTest::newRow("a trunk's allowed and active VLANs")
            << QStringList{"S1:conf t", "S1:vlan 10", "S1:int g0/1", "S1:switchport mode trunk", "S1:switchport trunk allowed vlan 10,20,99", "S1:end"} << 3
            << "show interfaces trunk"
            << QStringList{"Port        Vlans allowed on trunk", "Gi0/1       10,20,99", "Port        Vlans allowed and active in management domain",
                           "Gi0/1       10", "Port        Vlans in spanning tree forwarding state and not pruned", "Gi0/1       10"} << QStringList{};
        // "begin" prints from the first match to the end: both of R2's routes and the final "end".
        QTest::newRow("a look from its first match") << QStringList{} << 1 << "show running-config | begin ip route"
            << QStringList{"ip route 1.1.1.1 255.255.255.255 10.0.12.1", "ip route 3.3.3.3 255.255.255.255 10.0.23.3", "end"} << QStringList{};
        // "exclude" drops the unassigned ports, keeping the header and R2's two addressed ports.
        QTest::newRow("a look without what matches") << QStringList{} << 1 << "show ip interface brief | exclude unassigned"
            << QStringList{"Interface                  IP-Address      OK? Method Status                Protocol",
                           "GigabitEthernet0/0         10.0.23.2       YES manual up                    up",
                           "GigabitEthernet0/1         10.0.12.2       YES manual up                    up"} << QStringList{};
        // Three IPv6 entries: the connected /64, the local /128 and the static route. The
        // addresses are written in upper case, and Loopback0 shows up/up with no IPv6 address.
        QTest::newRow("IPv6 interfaces and routes")
            << QStringList{"R1:conf t", "R1:ipv6 unicast-routing", "R1:int g0/1", "R1:ipv6 address 2001:db8:12::1/64", "R1:exit",
                           "R1:ipv6 route 2001:db8:3::/64 2001:db8:12::2", "R1:end"} << 0 << "show ipv6 interface brief\nshow ipv6 route"
            << QStringList{"GigabitEthernet0/1     [up/up]", "    2001:DB8:12::1", "Loopback0              [up/up]", "    unassigned",
                           "IPv6 Routing Table - default - 3 entries", "C   2001:DB8:12::/64 [0/0]", "     via GigabitEthernet0/1, directly connected",
                           "L   2001:DB8:12::1/128 [0/0]", "S   2001:DB8:3::/64 [1/0]", "     via 2001:DB8:12::2"}
            << QStringList{};
        // Only echoes are permitted inbound on R2's g0/0, so R3's replies meet the implicit deny
        // and no unreachable reaches R1.
        QTest::newRow("an access list lets echoes through but not their replies")
            << QStringList{"R2:conf t", "R2:access-list 121 permit icmp any any echo", "R2:int g0/0", "R2:ip access-group 121 in"}
            << 0 << "ping 3.3.3.3" << lost << QStringList{"U"};
        // Type 0 is echo-reply, permitted by number, so the replies pass.
        QTest::newRow("an access list lets the replies through by their message")
            << QStringList{"R2:conf t", "R2:access-list 122 permit icmp any any 0", "R2:int g0/0", "R2:ip access-group 122 in"}
            << 0 << "ping 3.3.3.3" << ok << QStringList{};
        // Denying only unreachables lets the rest of ICMP through.
        QTest::newRow("an access list of unreachables only")
            << QStringList{"R2:conf t", "R2:access-list 123 deny icmp any any unreachable", "R2:access-list 123 permit icmp any any",
                           "R2:int g0/1", "R2:ip access-group 123 in"}
            << 0 << "ping 3.3.3.3" << ok << QStringList{};
        // Speeds forced apart take R1's g0/1 down/down, so the ping is lost.
        QTest::newRow("a link whose ends are forced to different speeds")
            << QStringList{"R2:conf t", "R2:int g0/1", "R2:speed 10", "R1:conf t", "R1:int g0/1", "R1:speed 100", "R1:end"} << 0
            << "show ip interface brief\nping 10.0.12.2"
            << QStringList{"GigabitEthernet0/1         10.0.12.1       YES manual down                  down", "....."} << QStringList{"!!!!!"};
        // A route of distance 255 stays in the configuration and is never used, kept
        // when its way is down or not.
        QTest::newRow("the only default route at distance 255")
            << QStringList{"R1:conf t", "R1:no ip route 0.0.0.0 0.0.0.0 10.0.12.2", "R1:ip route 0.0.0.0 0.0.0.0 10.0.12.2 255", "R1:end"} << 0
            << "show ip route\nping 3.3.3.3\nshow running-config | include ip route"
            << QStringList{"Gateway of last resort is not set", ".....", "ip route 0.0.0.0 0.0.0.0 10.0.12.2 255"}
            << QStringList{"0.0.0.0/0", "!!!!!"};
        QTest::newRow("a permanent host route at distance 255 alone")
            << QStringList{"R2:conf t", "R2:no ip route 3.3.3.3 255.255.255.255 10.0.23.3",
                           "R2:ip route 3.3.3.3 255.255.255.255 GigabitEthernet0/0 10.0.23.3 255 permanent", "R2:end"}
            << 1 << "show ip route static\nping 3.3.3.3" << QStringList{"      1.0.0.0/32 is subnetted, 1 subnets", "....."}
            << QStringList{"3.0.0.0/32", "3.3.3.3 [", "!!!!!"};
        // Probes denied at R2 come back as administratively prohibited (!A) on the first hop.
        QTest::newRow("traceroute, denied")
            << QStringList{"R2:conf t", "R2:access-list 10 deny any", "R2:int g0/1", "R2:ip access-group 10 in"} << 0
            << "traceroute 3.3.3.3" << QStringList{"  1 10.0.12.2 !A  *  !A"} << QStringList{};
    }
    // Four devices: R1, R2, R3, then S1, so sessions 0–3 in that order. Static routes give R1 and
    // R3 a path to each other's loopback through R2.
    void pingAndTraceroute() {
        QFETCH(QStringList, change);
        QFETCH(int, from);
        QFETCH(QString, command);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QStringLiteral("device R1 router\ndevice R2 router\ndevice R3 router\ndevice S1 switch\n"
                                        "link R1 g0/1 R2 g0/1\nlink R2 g0/0 S1 g0/1\nlink R3 g0/0 S1 g0/2\n"
                                        "config R1 configure terminal\nconfig R1 interface g0/1\n"
                                        "config R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
                                        "config R1 interface lo0\nconfig R1 ip address 1.1.1.1 255.255.255.255\n"
                                        "config R1 ip route 0.0.0.0 0.0.0.0 10.0.12.2\n"
                                        "config R2 configure terminal\nconfig R2 interface g0/1\n"
                                        "config R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
                                        "config R2 interface g0/0\nconfig R2 ip address 10.0.23.2 255.255.255.0\nconfig R2 no shutdown\n"
                                        "config R2 ip route 1.1.1.1 255.255.255.255 10.0.12.1\n"
                                        "config R2 ip route 3.3.3.3 255.255.255.255 10.0.23.3\n"
                                        "config R3 configure terminal\nconfig R3 interface g0/0\n"
                                        "config R3 ip address 10.0.23.3 255.255.255.0\nconfig R3 no shutdown\n"
                                        "config R3 interface lo0\nconfig R3 ip address 3.3.3.3 255.255.255.255\n"
                                        "config R3 ip route 0.0.0.0 0.0.0.0 10.0.23.2\n"),
                         &error),
                 qPrintable(error));
        // Every session is started in privileged mode before any change is typed.
        for (int s = 0; s < c.count(); ++s) play(c, s, {"enter", "run:en"});
        QStringList refused;
        // ConsoleScript::play must succeed and leave the refused list empty.
        QVERIFY(ConsoleScript::play(c, change, &refused));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        // For a negative row, session −from − 2: −2 gives session 0.
        const int s = from < 0 ? -from - 2 : from;  // a negative row runs from user mode
        // User mode is reached with "disable" from the privileged session.
        if (from < 0) play(c, s, {"run:disable"});
        // Each look runs in turn and must be accepted.
        const QStringList looks = command.split(u'\n');
        for (const QString& look : looks) play(c, s, {"run:" + look});
        const QStringList screen = c.screen(s);
        // The first look's echoed line anchors both the ordered search and the never check.
        const qsizetype first = screen.lastIndexOf(c.prompt(s) + looks.first());
        QVERIFY(first >= 0);
        qsizetype at = first;
        // Expected lines are found in order, each after the previous match.
        for (const QString& line : shows) {
            const qsizetype found = screen.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, screen.join(u'\n'))));
            at = found + 1;
        }
        // The never column is checked on every line after the first look's echo, including the
        // output of every later look.
        for (const QString& line : screen.mid(first + 1))
            for (const QString& absent : never) QVERIFY2(!line.contains(absent), qPrintable(line));
    }

    // An interface setting typed on R1's range g0/0 - 1: taken on each port of the range
    // and on no other, then undone on each by its "no" form; a port's own address is
    // refused in a range.
    void rangeSettings_data() {
        // A line typed in range mode.
        QTest::addColumn<QString>("typed");
        // The line each port's section must then hold. An empty value means the console must
        // refuse it.
        QTest::addColumn<QString>("shown");  // in each port's section; empty: refused
        QTest::newRow("a numbered list inbound") << "ip access-group 10 in" << " ip access-group 10 in";
        QTest::newRow("a named list outbound") << "ip access-group EDGE out" << " ip access-group EDGE out";
        // 2001 is an extended list number in the upper range, accepted as an access-group.
        QTest::newRow("an extended list by its upper number") << "ip access-group 2001 in" << " ip access-group 2001 in";
        QTest::newRow("the NAT inside") << "ip nat inside" << " ip nat inside";
        QTest::newRow("the NAT outside") << "ip nat outside" << " ip nat outside";
        QTest::newRow("OSPF on the ports") << "ip ospf 1 area 0" << " ip ospf 1 area 0";
        QTest::newRow("OSPF in a dotted area") << "ip ospf 7 area 0.0.0.3" << " ip ospf 7 area 3";
        QTest::newRow("a hello interval") << "ip ospf hello-interval 5" << " ip ospf hello-interval 5";
        QTest::newRow("a dead interval") << "ip ospf dead-interval 60" << " ip ospf dead-interval 60";
        // An address belongs to one port, so a range refuses it.
        QTest::newRow("an address") << "ip address 10.0.0.1 255.255.255.0" << "";
        // An IPv6 address is refused in a range for the same reason.
        QTest::newRow("an IPv6 address") << "ipv6 address 2001:DB8::1/64" << "";
    }
    // The range's two ports must take the line, and every other port must keep its section. The
    // "no" form must then bring the whole configuration back to where it was.
    void rangeSettings() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // g0/0 - 1 covers GigabitEthernet0/0 and 0/1.
        play(c, 0, {"enter", "run:en", "run:conf t", "run:interface range g0/0 - 1"});
        // The lines of each port's section of the running configuration.
        auto sections = [&] {
            QMap<QString, QStringList> out;
            QString in;
            for (const QString& line : c.network().runningConfig(c.network().devices[0], true)) {
                if (line.startsWith(QLatin1String("interface "))) in = line.mid(10);
                else if (line == u"!") in.clear();
                else if (!in.isEmpty()) out[in] << line;
            }
            return out;
        };
        // Taken before the typed line, so unchanged ports can be compared exactly.
        const auto before = sections();
        // Acceptance must match the row: a line with an expected section line must be taken, one
        // without must be refused.
        QCOMPARE(c.run(0, typed), !shown.isEmpty());
        const auto after = sections();
        // A port outside the range, and every port when the line is refused, must keep its section
        // exactly as before.
        for (const QString& port : after.keys()) {
            const bool inRange = port == u"GigabitEthernet0/0" || port == u"GigabitEthernet0/1";
            if (inRange && !shown.isEmpty()) QVERIFY2(after[port].contains(shown), qPrintable(port + u'\n' + after[port].join(u'\n')));
            else QCOMPARE(after[port], before.value(port));
        }
        if (shown.isEmpty()) return;
        // The same line with "no" must be accepted and return every section to its state before
        // the setting.
        QVERIFY(c.run(0, "no " + typed));
        QCOMPARE(sections(), before);
    }

    // "default X" in an interface is its "no X"; "default shutdown" and "default interface"
    // return the state to the interface's own (shut on a router's port, up on a switch
    // port, a loopback or a subinterface). Typed after a setup in global configuration
    // on R1 (device 0) or S1 (2); the interface's section afterwards, from its
    // "interface" line up to its "!", and what the console answered.
    void defaults_data() {
        // 0 is R1, 2 is S1.
        QTest::addColumn<int>("device");
        // Typed in global configuration, each line required to be accepted.
        QTest::addColumn<QStringList>("setup");
        // Typed afterwards; results are not checked line by line.
        QTest::addColumn<QStringList>("typed");
        // The section expected in order. A line ending "*" means no line of the section may begin
        // so.
        QTest::addColumn<QStringList>("section");
        // Lines the screen must show.
        QTest::addColumn<QStringList>("answers");
        using L = QStringList;
        // A router port with most settings a router port takes, used by several rows.
        const L port{"interface g0/0", "description to the LAN", "ip address 10.0.0.1 255.255.255.0", "ip address 10.0.9.1 255.255.255.0 secondary",
                     "ip nat inside", "ip access-group 10 in", "ip access-group 20 out", "ip ospf 1 area 0", "ip ospf hello-interval 5",
                     "duplex full", "speed 100", "no shutdown"};
        const L gi0{"interface GigabitEthernet0/0"};
        // "default ip address" acts as "no ip address". The router port keeps its own state, shut.
        QTest::newRow("an address") << 0 << L{"interface g0/0", "ip address 10.0.0.1 255.255.255.0"} << L{"default ip address"}
                                    << gi0 + L{" no ip address", " shutdown"} << L{};
        // With a secondary present, the default form of the primary is refused with the same
        // message as "no", and both addresses stay.
        QTest::newRow("an address with secondaries, refused as by no")
            << 0 << L{"interface g0/0", "ip address 10.0.0.1 255.255.255.0", "ip address 10.0.9.1 255.255.255.0 secondary"}
            << L{"default ip address 10.0.0.1 255.255.255.0"}
            << gi0 + L{" ip address 10.0.9.1 255.255.255.0 secondary", " ip address 10.0.0.1 255.255.255.0", " shutdown"}
            << L{"% Must delete secondary before deleting primary"};
        // Every setting defaulted one by one, the secondary before the primary (the other order is
        // refused, as the row above shows). "def ip add" as an abbreviation clears the primary.
        // Nothing beginning with the cleared settings may remain.
        QTest::newRow("each setting by itself")
            << 0 << port
            << L{"default description", "default ip nat inside", "default ip access-group 10 in", "default ip access-group 20 out",
                 "default ip ospf 1 area 0", "default ip ospf hello-interval", "default duplex", "default speed",
                 "default ip address 10.0.9.1 255.255.255.0 secondary", "def ip add"}
            << gi0 + L{" no ip address", " ip access-group *", " ip nat *", " ip ospf *", " duplex *", " speed *", " description *"}
            << L{};
        // On a router's port the default state is shut, so "default shutdown" shuts it and logs
        // the change.
        QTest::newRow("the state of a router's port") << 0 << L{"interface g0/0", "no shutdown"} << L{"default shutdown"}
                                                     << gi0 + L{" no ip address", " shutdown"}
                                                     << L{"%LINK-5-CHANGED: Interface GigabitEthernet0/0, changed state to administratively down"};
        // A loopback's default state is up, so its section holds no "shutdown".
        QTest::newRow("the state of a loopback") << 0 << L{"interface lo3", "shutdown"} << L{"default shutdown"}
                                                << L{"interface Loopback3", " no ip address", "!"} << L{};
        // "default interface" clears the whole port and logs the state change.
        QTest::newRow("a whole port") << 0 << port << L{"exit", "default interface g0/0"} << gi0 + L{" no ip address", " shutdown", "!"}
                                      << L{"Interface GigabitEthernet0/0 set to default configuration",
                                           "%LINK-5-CHANGED: Interface GigabitEthernet0/0, changed state to administratively down"};
        // Typed from another interface, the default interface command clears g0/0. The ip route
        // typed next runs globally, since a global command leaves the sub-mode.
        QTest::newRow("a whole port, typed in another interface")
            << 0 << port + L{"interface g0/1"} << L{"default interface GigabitEthernet 0/0", "ip route 10.9.0.0 255.255.0.0 10.0.0.2"}
            << gi0 + L{" no ip address", " shutdown", "!"} << L{"Interface GigabitEthernet0/0 set to default configuration"};
        // A subinterface defaults to no tag and no address, up, so the section has no "shutdown".
        QTest::newRow("a whole subinterface")
            << 0 << L{"interface g0/0.20", "encapsulation dot1q 20", "ip address 10.0.20.1 255.255.255.0", "shutdown", "exit"}
            << L{"default interface g0/0.20"} << L{"interface GigabitEthernet0/0.20", " no ip address", "!"} << L{};
        // A switch port defaults to nothing written at all between its interface line and "!".
        QTest::newRow("a whole switch port")
            << 2 << L{"interface fa0/3", "switchport mode access", "switchport access vlan 10", "spanning-tree portfast", "shutdown", "exit"}
            << L{"default interface fa0/3"} << L{"interface FastEthernet0/3", "!"}
            << L{"Interface FastEthernet0/3 set to default configuration"};
        // Defaults typed in a range clear every port of it; fa0/4's section is checked.
        QTest::newRow("switch port settings through a range")
            << 2 << L{"interface range fa0/3 - 4", "switchport mode access", "switchport access vlan 10", "description spare"}
            << L{"default switchport access vlan", "default switchport mode", "default description"} << L{"interface FastEthernet0/4", "!"} << L{};
        // g0/7 does not exist, so the command is refused and g0/0 keeps its starting state.
        QTest::newRow("an interface that is not there") << 0 << L{} << L{"default interface g0/7"} << gi0 + L{" no ip address", " shutdown", "!"}
                                                       << L{"% Invalid input at the '^' marker."};
        // "default" on a setting never made is accepted silently. An unknown word is refused with
        // the caret after 22 characters: 14 of prompt plus "default " (8).
        QTest::newRow("a setting never made") << 0 << L{"interface g0/0"} << L{"default ip nat outside", "default bogus"}
                                              << gi0 + L{" no ip address", " shutdown", "!"}
                                              << L{"R1(config-if)#default bogus", QString(22, u' ') + u'^', "% Invalid input at the '^' marker."};
    }
    // Sets up, runs the default lines without requiring success, then compares the interface's
    // section and the screen.
    void defaults() {
        QFETCH(int, device);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, section);
        QFETCH(QStringList, answers);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, device, {"enter", "run:en", "run:conf t"});
        // Switch rows put ports in VLAN 10, so the VLAN is made first.
        if (device == 2) play(c, device, {"run:vlan 10", "run:exit"});
        for (const QString& line : setup) play(c, device, {"run:" + line});
        // The typed lines may be refused, as rows with answers expect.
        for (const QString& line : typed) c.run(device, line);
        // The section holds the lines given in order ("...*": none that begins so) and
        // nothing else but its "interface" line and "!".
        const QStringList config = c.network().runningConfig(c.network().devices[device], true);
        // The section starts at the row's first line, its interface line.
        const qsizetype from = config.indexOf(section.first());
        QVERIFY2(from >= 0, qPrintable(config.join(u'\n')));
        // The section ends at the first "!" after its start.
        const qsizetype to = config.indexOf(QStringLiteral("!"), from);
        // The slice includes the closing "!".
        const QStringList got = config.mid(from, to - from + 1);
        QStringList want;
        // Star lines are checked as absences across the whole slice; all other lines make up the
        // exact expected section.
        for (const QString& line : section) {
            if (line.endsWith(u'*')) {
                for (const QString& g : got) QVERIFY2(!g.startsWith(line.chopped(1)), qPrintable(got.join(u'\n')));
            } else {
                want << line;
            }
        }
        // "!" is added when the row leaves it out, so the comparison always covers the closing
        // line.
        if (!want.endsWith(QStringLiteral("!"))) want << QStringLiteral("!");
        QCOMPARE(got, want);
        checkScreen(c, device, answers, {});
    }

    // One command typed after a setup (each setup line must be accepted), on R1 or S1:
    // whether the console takes it, then lines the running configuration shows in
    // order ("...*": a line that begins so) and lines it must not show.
    void settingForms_data() {
        // 0 is R1, 2 is S1.
        QTest::addColumn<int>("device");
        // Typed from privileged mode, each required to be accepted.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // In order; a line ending "*" matches any configuration line beginning so.
        QTest::addColumn<QStringList>("shows");
        // Substrings that no configuration line may contain.
        QTest::addColumn<QStringList>("lacks");
        const QStringList vty{"conf t", "line vty 0 4"};
        // "transport input" takes two protocols.
        QTest::newRow("transport input, two protocols") << 0 << vty << "transport input ssh telnet" << true
                                                        << QStringList{"line vty 0 4", " transport input ssh telnet"} << QStringList{};
        // Written in one fixed order, ssh before telnet, whatever order they were typed in.
        QTest::newRow("transport input, two protocols the other way round")
            << 0 << vty << "transport input telnet ssh" << true << QStringList{" transport input ssh telnet"} << QStringList{};
        // One protocol replaces the earlier set rather than adding to it.
        QTest::newRow("transport input, one protocol replaces the set")
            << 0 << vty + QStringList{"transport input ssh telnet"} << "transport input ssh" << true
            << QStringList{" transport input ssh"} << QStringList{"telnet"};
        // A protocol named twice is refused.
        QTest::newRow("transport input, a protocol twice")
            << 0 << vty << "transport input ssh ssh" << false << QStringList{} << QStringList{"transport input"};
        // The bare "no" form removes the setting.
        QTest::newRow("no transport input") << 0 << vty + QStringList{"transport input ssh"} << "no transport input" << true
                                            << QStringList{} << QStringList{"transport input"};
        // The "no" form may carry the protocols.
        QTest::newRow("no transport input with its protocols")
            << 0 << vty + QStringList{"transport input ssh telnet"} << "no transport input ssh telnet" << true << QStringList{}
            << QStringList{"transport input"};
        const QStringList conf{"conf t"};
        const QStringList excluded = conf + QStringList{"ip dhcp excluded-address 192.168.20.1 192.168.20.10",
                                                        "ip dhcp excluded-address 192.168.20.20 192.168.20.30"};
        const QStringList secretUser = conf + QStringList{"username admin secret Tr41ner"};
        const QStringList passwordUser = conf + QStringList{"username admin password Tr41ner"};
        // A user holding a secret cannot also be given a password: refused, and the digest stays.
        QTest::newRow("a user's password where it has a secret") << 0 << secretUser << "username admin password Tr41ner" << false
                                                                << QStringList{"username admin secret 5 *"} << QStringList{"password"};
        // The reverse is refused too, and the refused line brings no privilege.
        QTest::newRow("a user's secret where it has a password") << 0 << passwordUser << "username admin privilege 15 secret Tr41ner"
                                                                << false << QStringList{"username admin password Tr41ner"}
                                                                << QStringList{"secret", "privilege"};
        // A secret may replace a secret, with a privilege added; it is written as a new digest.
        QTest::newRow("a user's secret changed") << 0 << secretUser << "username admin privilege 15 secret N3w" << true
                                                 << QStringList{"username admin privilege 15 secret 5 *"} << QStringList{"password"};
        // A password may replace a password.
        QTest::newRow("a user's password changed") << 0 << passwordUser << "username admin password N3w" << true
                                                   << QStringList{"username admin password N3w"} << QStringList{"Tr41ner", "secret"};
        // "Admin" is another user, so it can have a password beside admin's secret.
        QTest::newRow("a user of another case beside a user's secret") << 0 << secretUser << "username Admin password Tr41ner" << true
                                                                      << QStringList{"username Admin password Tr41ner"} << QStringList{};
        // Once the user is removed, the name is free for a password.
        QTest::newRow("a user's password once the user is gone") << 0 << secretUser + QStringList{"no username admin"}
                                                                 << "username admin password Tr41ner" << true
                                                                 << QStringList{"username admin password Tr41ner"} << QStringList{"secret"};
        // Removing an exclusion needs its exact range; the other range stays.
        QTest::newRow("no ip dhcp excluded-address, one range of two")
            << 0 << excluded << "no ip dhcp excluded-address 192.168.20.1 192.168.20.10" << true
            << QStringList{"ip dhcp excluded-address 192.168.20.20 192.168.20.30"} << QStringList{"192.168.20.10"};
        // A range inside an existing one matches nothing, so both stay.
        QTest::newRow("no ip dhcp excluded-address, a range inside one leaves it")
            << 0 << excluded << "no ip dhcp excluded-address 192.168.20.2 192.168.20.5" << true
            << QStringList{"ip dhcp excluded-address 192.168.20.1 192.168.20.10", "ip dhcp excluded-address 192.168.20.20 192.168.20.30"}
            << QStringList{};
        // Adjacent exclusions stay as two lines and are not merged.
        QTest::newRow("an exclusion in two ranges keeps both")
            << 0 << conf + QStringList{"ip dhcp excluded-address 192.168.20.1 192.168.20.5"}
            << "ip dhcp excluded-address 192.168.20.6 192.168.20.10" << true
            << QStringList{"ip dhcp excluded-address 192.168.20.1 192.168.20.5", "ip dhcp excluded-address 192.168.20.6 192.168.20.10"}
            << QStringList{};
        const QStringList pool = conf + QStringList{"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                                                    "default-router 192.168.20.1", "dns-server 192.168.20.5", "domain-name lab.example"};
        // The "no" form with an address removes the default router; the other pool lines stay.
        QTest::newRow("no default-router") << 0 << pool << "no default-router 192.168.20.1" << true
                                           << QStringList{"ip dhcp pool OFFICE", " network 192.168.20.0 255.255.255.0", " dns-server 192.168.20.5"}
                                           << QStringList{"default-router"};
        // The bare "no" form removes it too.
        QTest::newRow("no default-router, bare") << 0 << pool << "no default-router" << true << QStringList{" dns-server 192.168.20.5"}
                                                 << QStringList{"default-router"};
        QTest::newRow("default-router with two addresses")
            << 0 << pool << "default-router 192.168.20.1 192.168.020.2" << true << QStringList{" default-router 192.168.20.1 192.168.20.2"}
            << QStringList{};
        QTest::newRow("no dns-server") << 0 << pool << "no dns-server 192.168.20.5" << true << QStringList{" default-router 192.168.20.1"}
                                       << QStringList{"dns-server"};
        // Without a mask the network takes its class: 192.168 is class C, so /24.
        QTest::newRow("a pool's network by its class") << 0 << conf + QStringList{"ip dhcp pool OFFICE"} << "network 192.168.20.0" << true
                                                       << QStringList{" network 192.168.20.0 255.255.255.0"} << QStringList{};
        // 172.16 is class B, so /16.
        QTest::newRow("a pool's network by its class, B") << 0 << conf + QStringList{"ip dhcp pool OFFICE"} << "network 172.16.0.0" << true
                                                          << QStringList{" network 172.16.0.0 255.255.0.0"} << QStringList{};
        // "/16" given as a length is written as 255.255.0.0.
        QTest::newRow("a pool's network by a length") << 0 << conf + QStringList{"ip dhcp pool OFFICE"} << "network 10.1.0.0 /16" << true
                                                      << QStringList{" network 10.1.0.0 255.255.0.0"} << QStringList{};
        QTest::newRow("no network in a pool") << 0 << pool << "no network 192.168.20.0 255.255.255.0" << true
                                              << QStringList{"ip dhcp pool OFFICE", " default-router 192.168.20.1"} << QStringList{" network "};
        QTest::newRow("no domain-name in a pool") << 0 << pool << "no domain-name" << true << QStringList{" dns-server 192.168.20.5"}
                                                  << QStringList{"lab.example"};
        // Numbers are read by value: "07 012" is written "7 12", days then hours.
        QTest::newRow("a lease by value") << 0 << pool << "lease 07 012" << true << QStringList{" lease 7 12"} << QStringList{};
        QTest::newRow("no lease") << 0 << pool + QStringList{"lease 7"} << "no lease" << true << QStringList{} << QStringList{" lease"};
        const QStringList ospf = conf + QStringList{"router ospf 1", "network 10.0.0.0 0.255.255.255 area 0"};
        // The "no" form removes the originate line even when it was typed with "always".
        QTest::newRow("no default-information originate")
            << 0 << ospf + QStringList{"default-information originate always"} << "no default-information originate" << true
            << QStringList{"router ospf 1", " network 10.0.0.0 0.255.255.255 area 0"} << QStringList{"default-information"};
        QTest::newRow("default-information originate, metric and type")
            << 0 << ospf << "default-information originate metric 20 metric-type 1" << true
            << QStringList{" default-information originate metric 20 metric-type 1"} << QStringList{};
        const QStringList link{"conf t", "interface g0/1"};
        // A secondary needs a primary on the same port, so it is refused and leaves nothing
        // behind.
        QTest::newRow("a secondary address without a primary") << 0 << conf + QStringList{"interface g0/2"}
                                                               << "ip address 10.9.9.1 255.255.255.0 secondary" << false << QStringList{}
                                                               << QStringList{"10.9.9.1"};
        // The hello is written alone; the dead interval derived from it is not written.
        QTest::newRow("an OSPF hello interval") << 0 << link << "ip ospf hello-interval 5" << true
                                                << QStringList{"interface GigabitEthernet0/1", " ip ospf hello-interval 5"} << QStringList{"dead-interval"};
        // "ip ospf dead" is taken as dead-interval and written beside the hello.
        QTest::newRow("an OSPF dead interval beside the hello") << 0 << link + QStringList{"ip ospf hello-interval 5"} << "ip ospf dead 30" << true
                                                                << QStringList{" ip ospf hello-interval 5", " ip ospf dead-interval 30"} << QStringList{};
        // Removing the hello leaves an explicit dead interval in place.
        QTest::newRow("no OSPF hello interval leaves the dead interval")
            << 0 << link + QStringList{"ip ospf hello-interval 5", "ip ospf dead-interval 30"} << "no ip ospf hello-interval" << true
            << QStringList{" ip ospf dead-interval 30"} << QStringList{"hello-interval"};
        // A hello interval of 0 is refused.
        QTest::newRow("an OSPF hello interval of none") << 0 << link << "ip ospf hello-interval 0" << false << QStringList{} << QStringList{"hello"};
        QTest::newRow("no router-id") << 0 << ospf + QStringList{"router-id 1.1.1.1"} << "no router-id" << true
                                      << QStringList{" network 10.0.0.0 0.255.255.255 area 0"} << QStringList{"router-id"};
        const QStringList ssh = conf + QStringList{"ip domain-name lab.example", "ip ssh version 2"};
        // The bare "no" form of the SSH version removes it.
        QTest::newRow("no ip ssh version") << 0 << ssh << "no ip ssh version" << true << QStringList{"ip domain-name lab.example"}
                                           << QStringList{"ip ssh version"};
        // The SSH lines are written time-out, then retries, then version.
        QTest::newRow("an SSH time-out and retries") << 0 << ssh + QStringList{"ip ssh time-out 60"} << "ip ssh authentication-retries 2"
                                                     << true << QStringList{"ip ssh time-out 60", "ip ssh authentication-retries 2", "ip ssh version 2"}
                                                     << QStringList{};
        // 120 seconds is the default, so setting it back removes the time-out line.
        QTest::newRow("an SSH time-out of the default") << 0 << ssh + QStringList{"ip ssh time-out 60"} << "ip ssh time-out 120" << true
                                                        << QStringList{"ip ssh version 2"} << QStringList{"time-out"};
        // Retries set to 0 then removed with "no" leave no retries line.
        QTest::newRow("no SSH retries") << 0 << ssh + QStringList{"ip ssh authentication-retries 0"} << "no ip ssh authentication-retries"
                                        << true << QStringList{"ip ssh version 2"} << QStringList{"retries"};
        // The "no" form with the version removes it as well.
        QTest::newRow("no ip ssh version 2") << 0 << ssh << "no ip ssh version 2" << true << QStringList{} << QStringList{"ip ssh version"};
        QTest::newRow("no ip domain-name") << 0 << ssh << "no ip domain-name lab.example" << true << QStringList{"ip ssh version 2"}
                                           << QStringList{"domain-name"};
        // Domain lookup is on by default, so turning it back on writes nothing.
        QTest::newRow("ip domain-lookup again") << 0 << conf + QStringList{"no ip domain-lookup"} << "ip domain-lookup" << true
                                                << QStringList{} << QStringList{"domain-lookup"};
        // "no hostname" returns to the device's name, R1.
        QTest::newRow("no hostname: back to the device's name")
            << 0 << conf + QStringList{"hostname Edge"} << "no hostname" << true << QStringList{"hostname R1"} << QStringList{"Edge"};
        QTest::newRow("username with privilege and secret")
            << 0 << conf << "username admin privilege 15 secret Tr41ner" << true << QStringList{"username admin privilege 15 secret 5 *"}
            << QStringList{};
        // "no username" with words removes the user of that exact case; "ADMIN" stays.
        QTest::newRow("no username with its words")
            << 0 << conf + QStringList{"username admin secret Tr41ner", "username ADMIN secret Tr41ner"} << "no username admin secret Tr41ner"
            << true << QStringList{"username ADMIN secret 5 *"} << QStringList{"username admin "};
        // 1300 is in the upper range of standard list numbers.
        QTest::newRow("a standard list numbered in the expanded range") << 0 << conf << "access-list 1300 permit 192.168.10.0 0.0.0.255" << true
                                                                        << QStringList{"access-list 1300 permit 192.168.10.0 0.0.0.255"} << QStringList{};
        // 2699 is an extended number in the upper range; port 23 is written as telnet.
        QTest::newRow("an extended list numbered in the expanded range") << 0 << conf << "access-list 2699 deny tcp any any eq 23" << true
                                                                         << QStringList{"access-list 2699 deny tcp any any eq telnet"} << QStringList{};
        // 2000 is an extended number, so a standard entry is refused.
        QTest::newRow("a standard entry in an extended list's number") << 0 << conf << "access-list 2000 permit any" << false << QStringList{}
                                                                       << QStringList{"access-list"};
        // The remark alone makes 1999 a standard list, which the next entry joins; the remark is
        // written first.
        QTest::newRow("a remark makes a standard list in the expanded range")
            << 0 << conf + QStringList{"access-list 1999 remark LAN only"} << "access-list 1999 permit host 10.0.0.1" << true
            << QStringList{"access-list 1999 remark LAN only", "access-list 1999 permit host 10.0.0.1"} << QStringList{};
        QTest::newRow("a list in the expanded range applied") << 0 << conf + QStringList{"interface g0/1"} << "ip access-group 1300 in" << true
                                                              << QStringList{" ip access-group 1300 in"} << QStringList{};
        // The list number alone removes the whole list.
        QTest::newRow("no access-list in the expanded range") << 0 << conf + QStringList{"access-list 1300 permit any"} << "no access-list 1300"
                                                              << true << QStringList{} << QStringList{"access-list"};
        // "extendable" is not written for a whole-address static mapping.
        QTest::newRow("static NAT, extendable") << 0 << conf << "ip nat inside source static 192.168.10.20 203.0.113.5 extendable" << true
                                                << QStringList{"ip nat inside source static 192.168.10.20 203.0.113.5"} << QStringList{};
        // The "no" form with "extendable" still matches the mapping written without it.
        QTest::newRow("no static NAT, extendable") << 0 << conf + QStringList{"ip nat inside source static 192.168.10.20 203.0.113.5"}
                                                   << "no ip nat inside source static 192.168.10.20 203.0.113.5 extendable" << true
                                                   << QStringList{} << QStringList{"ip nat"};
        // VLAN 1's name cannot change, and the configuration keeps listing it as "default" in its
        // comment line.
        QTest::newRow("the name of VLAN 1") << 2 << conf + QStringList{"vlan 1"} << "name USERS" << false << QStringList{"! vlan 1 name default"}
                                            << QStringList{"USERS"};
        QTest::newRow("access-list remark") << 0 << conf << "access-list 10 remark LAN only" << true
                                            << QStringList{"access-list 10 remark LAN only"} << QStringList{};
        QTest::newRow("a remark before its entry")
            << 0 << conf + QStringList{"access-list 10 remark LAN only"} << "access-list 10 permit 192.168.10.0 0.0.0.255" << true
            << QStringList{"access-list 10 remark LAN only", "access-list 10 permit 192.168.10.0 0.0.0.255"} << QStringList{};
        QTest::newRow("no access-list remark leaves the entries")
            << 0 << conf + QStringList{"access-list 10 remark LAN only", "access-list 10 permit 192.168.10.0 0.0.0.255"}
            << "no access-list 10 remark LAN only" << true << QStringList{"access-list 10 permit 192.168.10.0 0.0.0.255"}
            << QStringList{"remark"};
        // The "no" form with an entry's words removes list 10 entirely, its remark included.
        QTest::newRow("no access-list with an entry's words: the whole list")
            << 0 << conf + QStringList{"access-list 10 remark LAN only", "access-list 10 permit 192.168.10.0 0.0.0.255"}
            << "no access-list 10 permit 192.168.10.0 0.0.0.255" << true << QStringList{} << QStringList{"access-list 10"};
        // A numbered list entered by number in named mode is still written as "access-list 10"
        // lines. The entry numbered 15 goes after the permit at 10.
        QTest::newRow("a numbered list entered by its number") << 0 << conf + QStringList{"ip access-list standard 10", "permit host 10.0.0.1"}
                                                               << "15 deny any" << true
                                                               << QStringList{"access-list 10 permit host 10.0.0.1", "access-list 10 deny any"}
                                                               << QStringList{"ip access-list"};
        // A remark typed in a named list's mode is written after the entries before it.
        QTest::newRow("a named list's remark") << 0 << conf + QStringList{"ip access-list standard LAN", "permit any"} << "remark the rest"
                                               << true << QStringList{"ip access-list standard LAN", " permit any", " remark the rest"}
                                               << QStringList{};
        // "no 20 permit any" matches sequence and words, so entry 20 goes.
        QTest::newRow("a named list's entry by sequence and words")
            << 0 << conf + QStringList{"ip access-list standard LAN", "10 permit host 10.0.0.1", "20 permit any"} << "no 20 permit any"
            << true << QStringList{" permit host 10.0.0.1"} << QStringList{" permit any"};
        // "no 10 permit any" matches no entry, since sequence 10 holds another entry, so both
        // stay.
        QTest::newRow("a named list's entry, another sequence: stays")
            << 0 << conf + QStringList{"ip access-list standard LAN", "10 permit host 10.0.0.1", "20 permit any"} << "no 10 permit any"
            << true << QStringList{" permit host 10.0.0.1", " permit any"} << QStringList{};
        QTest::newRow("ip route with exit interface and next hop")
            << 0 << conf << "ip route 10.9.0.0 255.255.0.0 GigabitEthernet0/1 10.0.12.2" << true
            << QStringList{"ip route 10.9.0.0 255.255.0.0 GigabitEthernet0/1 10.0.12.2"} << QStringList{};
        // A route through an interface the router lacks is refused.
        QTest::newRow("ip route with an interface not there")
            << 0 << conf << "ip route 10.9.0.0 255.255.0.0 g0/7 10.0.12.2" << false << QStringList{} << QStringList{"ip route"};
        // Distance, name, permanent and tag are written in the order typed here.
        QTest::newRow("ip route with distance, name, permanent and tag")
            << 0 << conf << "ip route 10.9.0.0 255.255.0.0 10.0.12.2 250 name BACKUP permanent tag 7" << true
            << QStringList{"ip route 10.9.0.0 255.255.0.0 10.0.12.2 250 name BACKUP permanent tag 7"} << QStringList{};
        // The interface-and-hop form is removed by its own "no", leaving the hop-only route.
        QTest::newRow("no ip route of the interface and hop form")
            << 0 << conf + QStringList{"ip route 10.9.0.0 255.255.0.0 g0/1 10.0.12.2", "ip route 10.9.0.0 255.255.0.0 10.0.12.2"}
            << "no ip route 10.9.0.0 255.255.0.0 g0/1 10.0.12.2" << true << QStringList{"ip route 10.9.0.0 255.255.0.0 10.0.12.2"}
            << QStringList{"GigabitEthernet0/1 10.0.12.2"};
        // Removing a route that is not there is refused.
        QTest::newRow("no ip route not there") << 0 << conf << "no ip route 10.9.0.0 255.255.0.0 10.0.12.2" << false << QStringList{}
                                               << QStringList{};
        // The configuration form read here (runningConfig with true) holds the password as typed,
        // even with encryption on.
        QTest::newRow("a password shown encrypted, with encryption on")
            << 0 << conf + QStringList{"service password-encryption", "line vty 0 4"} << "password Lab0pw" << true
            << QStringList{" password Lab0pw"} << QStringList{};
        // "7 xyz" is not an encrypted password this console accepts, so it is kept as typed, "7
        // xyz".
        QTest::newRow("a seven that is no encrypted password is the password")
            << 0 << vty << "password 7 xyz" << true << QStringList{" password 7 xyz"} << QStringList{};
        // "no password" with its text removes it and leaves "login".
        QTest::newRow("no password") << 0 << vty + QStringList{"password Lab0pw", "login"} << "no password Lab0pw" << true
                                     << QStringList{" login"} << QStringList{"password"};
        QTest::newRow("no exec-timeout") << 0 << vty + QStringList{"exec-timeout 5"} << "no exec-timeout" << true << QStringList{}
                                         << QStringList{"exec-timeout"};
        // Removing logging synchronous leaves the timeout, written as "5 0".
        QTest::newRow("no logging synchronous") << 0 << vty + QStringList{"logging synchronous", "exec-timeout 5"}
                                                << "no logging synchronous" << true << QStringList{" exec-timeout 5 0"}
                                                << QStringList{"logging"};
        // "no login local" leaves plain "login", not "no login".
        QTest::newRow("no login local") << 0 << vty + QStringList{"login local"} << "no login local" << true
                                        << QStringList{"line vty 0 4", " login"} << QStringList{"login local", "no login"};
        const QStringList web = conf + QStringList{"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080"};
        // A port mapping is written with "extendable" added.
        QTest::newRow("static NAT of one port") << 0 << conf << "ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080" << true
                                                << QStringList{"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080 extendable"}
                                                << QStringList{};
        // The same global address and port cannot be mapped twice.
        QTest::newRow("static NAT of a global port already mapped")
            << 0 << web << "ip nat inside source static tcp 192.168.10.21 80 203.0.113.5 8080" << false << QStringList{}
            << QStringList{"192.168.10.21"};
        // Another global port on the same address is free, so both mappings stand.
        QTest::newRow("static NAT of another global port")
            << 0 << web << "ip nat inside source static tcp 192.168.10.21 80 203.0.113.5 8081" << true
            << QStringList{"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080 extendable",
                           "ip nat inside source static tcp 192.168.10.21 80 203.0.113.5 8081 extendable"}
            << QStringList{};
        // The "no" form exactly as written, "extendable" included, removes the mapping.
        QTest::newRow("no static NAT of one port, as shown")
            << 0 << web << "no ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080 extendable" << true << QStringList{}
            << QStringList{"ip nat"};
        const QStringList port{"conf t", "interface fa0/5"};
        // A trunk may stop negotiating; both lines are written.
        QTest::newRow("switchport nonegotiate on a trunk")
            << 2 << port + QStringList{"switchport mode trunk"} << "switchport nonegotiate" << true
            << QStringList{"interface FastEthernet0/5", " switchport mode trunk", " switchport nonegotiate"} << QStringList{};
        // A port that still negotiates, the default, refuses nonegotiate.
        QTest::newRow("switchport nonegotiate on a port that negotiates")
            << 2 << port << "switchport nonegotiate" << false << QStringList{} << QStringList{"nonegotiate"};
        // "no switchport nonegotiate" leaves the access mode.
        QTest::newRow("no switchport nonegotiate")
            << 2 << port + QStringList{"switchport mode access", "switchport nonegotiate"} << "no switchport nonegotiate" << true
            << QStringList{" switchport mode access"} << QStringList{"nonegotiate"};
        // Removing the mode would return a non-negotiating port to a dynamic mode, so it is
        // refused.
        QTest::newRow("no switchport mode while not negotiating")
            << 2 << port + QStringList{"switchport mode access", "switchport nonegotiate"} << "no switchport mode" << false
            << QStringList{" switchport mode access"} << QStringList{};
        QTest::newRow("switchport mode dynamic desirable") << 2 << port << "switchport mode dynamic desirable" << true
                                                           << QStringList{"interface FastEthernet0/5", " switchport mode dynamic desirable"}
                                                           << QStringList{"mode access", "mode trunk"};
        // "dyn auto" is accepted and replaces the access mode.
        QTest::newRow("switchport mode dynamic auto, given") << 2 << port + QStringList{"switchport mode access"} << "switchport mode dyn auto"
                                                             << true << QStringList{" switchport mode dynamic auto"} << QStringList{"mode access"};
        // A dynamic mode is refused on a port that does not negotiate.
        QTest::newRow("switchport mode dynamic on a port that does not negotiate")
            << 2 << port + QStringList{"switchport mode trunk", "switchport nonegotiate"} << "switchport mode dynamic desirable" << false
            << QStringList{" switchport mode trunk", " switchport nonegotiate"} << QStringList{"dynamic"};
        // nonegotiate is refused on a dynamic port.
        QTest::newRow("switchport nonegotiate on a dynamic port")
            << 2 << port + QStringList{"switchport mode dynamic desirable"} << "switchport nonegotiate" << false
            << QStringList{" switchport mode dynamic desirable"} << QStringList{"nonegotiate"};
        // The "no" form with the dynamic mode removes any mode line.
        QTest::newRow("no switchport mode dynamic desirable") << 2 << port + QStringList{"switchport mode dynamic desirable"}
                                                              << "no switchport mode dynamic desirable" << true << QStringList{}
                                                              << QStringList{"switchport mode"};
        QTest::newRow("no switchport mode") << 2 << port + QStringList{"switchport mode trunk"} << "no switchport mode trunk" << true
                                            << QStringList{} << QStringList{"switchport mode"};
        // "except 30" is written as the full list without 30: 1-29,31-4094.
        QTest::newRow("allowed VLANs but one") << 2 << port << "switchport trunk allowed vlan except 30" << true
                                               << QStringList{" switchport trunk allowed vlan 1-29,31-4094"} << QStringList{};
        // Without a list the default, all, is written as nothing.
        QTest::newRow("no allowed VLANs list") << 2 << port + QStringList{"switchport trunk allowed vlan 10,20"}
                                               << "no switchport trunk allowed vlan" << true << QStringList{} << QStringList{"allowed"};
        // The native VLAN goes; the allowed list stays.
        QTest::newRow("no native VLAN") << 2 << port + QStringList{"switchport trunk native vlan 99", "switchport trunk allowed vlan 10"}
                                        << "no switchport trunk native vlan 99" << true << QStringList{" switchport trunk allowed vlan 10"}
                                        << QStringList{"native"};
        // VLAN 10, made when the port was assigned to it, stays after the port leaves it.
        QTest::newRow("no access VLAN") << 2 << port + QStringList{"switchport access vlan 10"} << "no switchport access vlan 10" << true
                                        << QStringList{"! vlan 10 name VLAN0010"} << QStringList{"access vlan"};
        // A list makes each VLAN with its default name.
        QTest::newRow("VLANs in a list") << 2 << conf << "vlan 30,40" << true
                                         << QStringList{"! vlan 30 name VLAN0030", "! vlan 40 name VLAN0040"} << QStringList{};
        // A name typed for a range names every VLAN in it.
        QTest::newRow("VLANs in a range, named together") << 2 << conf + QStringList{"vlan 30-32"} << "name LAB" << true
                                                          << QStringList{"! vlan 30 name LAB", "! vlan 31 name LAB", "! vlan 32 name LAB"}
                                                          << QStringList{};
        // "no name" restores the default name VLAN0030.
        QTest::newRow("no name of a VLAN") << 2 << conf + QStringList{"vlan 30", "name SALES"} << "no name" << true
                                           << QStringList{"! vlan 30 name VLAN0030"} << QStringList{"SALES"};
        // Names are kept in the case typed; SALES and sales are different names.
        QTest::newRow("VLAN names by case") << 2 << conf + QStringList{"vlan 30", "name SALES", "vlan 40"} << "name sales" << true
                                            << QStringList{"! vlan 30 name SALES", "! vlan 40 name sales"} << QStringList{};
        // "no encapsulation" removes the tag, "native" included.
        QTest::newRow("no encapsulation") << 0 << conf + QStringList{"interface g0/0.10", "encapsulation dot1q 10 native"}
                                          << "no encapsulation dot1q 10" << true << QStringList{"interface GigabitEthernet0/0.10"}
                                          << QStringList{"encapsulation"};
        const QStringList digest = conf + QStringList{"interface g0/1", "ip ospf authentication message-digest"};
        QTest::newRow("a message digest key") << 0 << digest << "ip ospf message-digest-key 1 md5 K3y" << true
                                              << QStringList{"interface GigabitEthernet0/1", " ip ospf authentication message-digest",
                                                             " ip ospf message-digest-key 1 md5 K3y"}
                                              << QStringList{};
        // A key typed again under its number replaces the old one; key 3 stays.
        QTest::newRow("a message digest key typed again under its number")
            << 0 << digest + QStringList{"ip ospf message-digest-key 1 md5 K3y", "ip ospf message-digest-key 3 md5 Thr33"}
            << "ip ospf message-digest-key 1 md5 N3w" << true
            << QStringList{" ip ospf message-digest-key 1 md5 N3w", " ip ospf message-digest-key 3 md5 Thr33"} << QStringList{"K3y"};
        // A key removed by its number alone; authentication stays on.
        QTest::newRow("no message digest key by its number")
            << 0 << digest + QStringList{"ip ospf message-digest-key 1 md5 K3y"} << "no ip ospf message-digest-key 1" << true
            << QStringList{" ip ospf authentication message-digest"} << QStringList{"message-digest-key"};
        // The dotted area is written as 0.
        QTest::newRow("message digests for an area in dotted form") << 0 << conf + QStringList{"router ospf 1"}
                                                                    << "area 0.0.0.0 authentication message-digest" << true
                                                                    << QStringList{"router ospf 1", " area 0 authentication message-digest"}
                                                                    << QStringList{};
        // "no area 0 authentication" also removes the digest kind.
        QTest::newRow("no message digests for an area") << 0 << conf + QStringList{"router ospf 1", "area 0 authentication message-digest"}
                                                        << "no area 0 authentication" << true << QStringList{"router ospf 1"}
                                                        << QStringList{"authentication"};
        // "no service dhcp" is written, before the hostname.
        QTest::newRow("no service dhcp") << 0 << conf << "no service dhcp" << true
                                         << QStringList{"no service dhcp", "hostname R1"} << QStringList{};
        // DHCP service is on by default, so turning it on again writes nothing.
        QTest::newRow("service dhcp again") << 0 << conf + QStringList{"no service dhcp"} << "service dhcp" << true << QStringList{"hostname R1"}
                                            << QStringList{"service dhcp"};
        // "no duplex" leaves the speed.
        QTest::newRow("no duplex, no speed") << 0 << conf + QStringList{"interface g0/0", "duplex full", "speed 100"} << "no duplex" << true
                                             << QStringList{" speed 100"} << QStringList{"duplex"};
    }
    // Sets up, types one line, then checks acceptance, ordered presence and absences in the
    // running configuration.
    void settingForms() {
        QFETCH(int, device);
        QFETCH(QStringList, setup);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, lacks);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // Rows give 0 or 2, and every value other than 0 is played on session 2, S1.
        const int s = device == 0 ? 0 : 2;
        play(c, s, {"enter", "run:en"});
        for (const QString& line : setup) play(c, s, {"run:" + line});
        // Taken before the typed line, so a refusal can be compared exactly.
        const QStringList before = c.network().runningConfig(c.network().devices[s], true);
        QCOMPARE(c.run(s, typed), accepted);
        const QStringList config = c.network().runningConfig(c.network().devices[s], true);
        // A refused command leaves the configuration as it was.
        if (!accepted) QCOMPARE(config, before);
        // Each expected line is searched from after the previous match; a "*" line matches by
        // prefix.
        qsizetype at = 0;
        for (const QString& line : shows) {
            qsizetype found = -1;
            for (qsizetype k = at; k < config.size() && found < 0; ++k)
                if (line.endsWith(u'*') ? config[k].startsWith(line.chopped(1)) : config[k] == line) found = k;
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, config.join(u'\n'))));
            at = found + 1;
        }
        for (const QString& line : lacks)
            for (const QString& shown : config) QVERIFY2(!shown.contains(line), qPrintable(shown));
    }

    // Two switches linked S1 g0/1 - S2 g0/1, each port given a mode (after "+", more
    // lines on that port): whether each end trunks, as "show interfaces trunk" and
    // "show interfaces switchport" tell and as frames of VLAN 10 find their way (a
    // ping between the switches' VLAN 10 interfaces). A mode changed afterwards at one
    // end breaks or forms the trunk at the other.
    void trunkNegotiation_data() {
        // Lines typed at S1's g0/1; an empty list leaves the port as it starts.
        QTest::addColumn<QStringList>("first");   // S1 g0/1
        QTest::addColumn<QStringList>("second");  // S2 g0/1
        // The mode column of the trunk table. An empty value means the port must not be trunking.
        QTest::addColumn<QString>("firstMode");   // the trunk table's mode column; empty: not trunking
        QTest::addColumn<QString>("secondMode");
        using L = QStringList;
        // trailing underscore because "auto" is a keyword.
        const L trunk{"switchport mode trunk"}, auto_{"switchport mode dynamic auto"}, desirable{"switchport mode dynamic desirable"};
        // A trunk that does not negotiate sends no offer, so it only trunks with ends that trunk
        // by themselves.
        const L access{"switchport mode access"}, fixedTrunk{"switchport mode trunk", "switchport nonegotiate"};
        // trunk on one end and auto on the other form a trunk; auto appears as S2's mode.
        QTest::newRow("trunk and auto") << trunk << auto_ << "on" << "auto";
        // A port nobody set behaves as auto.
        QTest::newRow("trunk and a port nobody set") << trunk << L{} << "on" << "auto";
        QTest::newRow("trunk and desirable") << trunk << desirable << "on" << "desirable";
        // Two desirable ends trunk.
        QTest::newRow("desirable and desirable") << desirable << desirable << "desirable" << "desirable";
        QTest::newRow("desirable and auto") << desirable << auto_ << "desirable" << "auto";
        // Two auto ends wait for each other, so there is no trunk.
        QTest::newRow("auto and auto") << auto_ << auto_ << "" << "";
        // Unset ports are auto at both ends: no trunk.
        QTest::newRow("ports nobody set") << L{} << L{} << "" << "";
        // S1 trunks on its own, but S2's auto gets no offer, so only S1 trunks and VLAN 10 does
        // not cross.
        QTest::newRow("a trunk that does not negotiate and auto") << fixedTrunk << auto_ << "on" << "";
        QTest::newRow("a trunk that does not negotiate and desirable") << fixedTrunk << desirable << "on" << "";
        // Two fixed trunks trunk without negotiating.
        QTest::newRow("two trunks that do not negotiate") << fixedTrunk << fixedTrunk << "on" << "on";
        // An access end does not answer desirable.
        QTest::newRow("access and desirable") << access << desirable << "" << "";
        // S2 trunks alone; the access end does not, so the ping fails.
        QTest::newRow("access and trunk") << access << trunk << "" << "on";
        // With S2 shut neither end trunks, and both report operational mode down.
        QTest::newRow("desirable, the other end shut") << desirable << L{"shutdown"} << "" << "";
        // A later change to access breaks the trunk at S1 too.
        QTest::newRow("desirable, then the other end made access") << desirable << L{"switchport mode dynamic desirable", "switchport mode access"} << "" << "";
        // auto at S1 trunks once S2 becomes desirable.
        QTest::newRow("auto, then the other end made desirable") << auto_ << L{"switchport mode access", "switchport mode dynamic desirable"}
                                                                 << "auto" << "desirable";
        // "no switchport mode" returns S2 to auto, which desirable at S1 still trunks with.
        QTest::newRow("desirable, the other end's mode undone") << desirable << L{"switchport mode trunk", "no switchport mode"}
                                                                << "desirable" << "auto";
    }
    // Two switches each with VLAN 10 interfaces, each with an access port to a router so Vlan10 is
    // up. g0/1 is set per row, then trunking, the looks and a ping are checked.
    void trunkNegotiation() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, firstMode);
        QFETCH(QString, secondMode);
        RouterConsole c;
        QString error;
        // VLAN 10 on both, each with an interface in it and an access port in it (so the
        // interface is up whatever the uplink does).
        QString start = QStringLiteral("device S1 switch\ndevice S2 switch\ndevice H1 router\ndevice H2 router\n"
                                       "link S1 g0/1 S2 g0/1\nlink S1 fa0/10 H1 g0/0\nlink S2 fa0/10 H2 g0/0\n");
        for (const QString& sw : {QStringLiteral("S1"), QStringLiteral("S2")})
            for (const QString& line : QStringList{"configure terminal", "vlan 10", "interface fa0/10", "switchport mode access",
                                                   "switchport access vlan 10", "interface vlan 10",
                                                   sw == QLatin1String("S1") ? "ip address 10.10.10.1 255.255.255.0" : "ip address 10.10.10.2 255.255.255.0",
                                                   "no shutdown"})
                start += QStringLiteral("config %1 %2\n").arg(sw, line);
        // H1 and H2 only bring up the far ends of fa0/10, so each Vlan10 interface has an up port
        // in its VLAN.
        start += QStringLiteral("config H1 configure terminal\nconfig H1 interface g0/0\nconfig H1 no shutdown\n"
                                "config H2 configure terminal\nconfig H2 interface g0/0\nconfig H2 no shutdown\n");
        QVERIFY2(c.start(start, &error), qPrintable(error));
        // Sessions 0 and 1 are S1 and S2, by the order of the start text's device lines.
        for (int s = 0; s < 2; ++s) {
            play(c, s, {"enter", "run:en", "run:conf t", "run:int g0/1"});
            for (const QString& line : s == 0 ? first : second) play(c, s, {"run:" + line});
            play(c, s, {"run:end"});
        }
        for (int s = 0; s < 2; ++s) {
            const QString mode = s == 0 ? firstMode : secondMode;
            const Device& d = c.network().devices[s];
            // The network's own trunking state must agree with the row: trunking exactly when the
            // mode column is expected.
            QCOMPARE(c.network().trunking(d, *d.findInterface(QStringLiteral("GigabitEthernet0/1"))), !mode.isEmpty());
            play(c, s, {"run:show interfaces trunk", "run:show interfaces g0/1 switchport"});
            // The mode is padded to 17 places, for example "Gi0/1       auto             802.1q
            // ...".
            const QString row = QStringLiteral("Gi0/1       ") + mode.leftJustified(17, u' ') + QStringLiteral("802.1q         trunking      1");
            // A port that does not trunk shows static access, or down when the row shut S2. The
            // row's shutdown takes the link down at both ends.
            if (mode.isEmpty()) checkScreen(c, s, {"Operational Mode: " + QString(second.contains("shutdown") ? "down" : "static access")}, {"trunking"});
            else checkScreen(c, s, {row, "Name: Gi0/1", "Operational Mode: trunk"}, {});
        }
        // VLAN 10 reaches across only over a trunk at both ends.
        play(c, 0, {"run:ping 10.10.10.2"});
        // VLAN 10 reaches the other switch only when both ends trunk; otherwise all five echoes
        // are lost.
        checkScreen(c, 0, {firstMode.isEmpty() || secondMode.isEmpty() ? QStringLiteral(".....") : QStringLiteral("!!!!!")}, {});
    }

    // Two switches trunked over S1 g0/1 - S2 g0/1: a native VLAN set (or set back) at
    // one end is reported when it differs from the other end's, on the screen it was typed on.
    void nativeVlanMismatch_data() {
        QTest::addColumn<QStringList>("s2");       // typed at S2's g0/1 first
        QTest::addColumn<QStringList>("s1");       // then at S1's g0/1
        QTest::addColumn<QStringList>("reports");  // what S1's screen reported, in order
        // The first value is the native VLAN on S1's side and the second the one on S2's side.
        const QString log = QStringLiteral("%CDP-4-NATIVE_VLAN_MISMATCH: Native VLAN mismatch discovered on GigabitEthernet0/1 (%1), with S2 GigabitEthernet0/1 (%2).");
        // S1 set to 99 against S2's default 1: reported once.
        QTest::newRow("one end changed") << QStringList{} << QStringList{"switchport trunk native vlan 99"} << QStringList{log.arg(99).arg(1)};
        // Both ends at 99: no report.
        QTest::newRow("both ends the same") << QStringList{"switchport trunk native vlan 99"} << QStringList{"switchport trunk native vlan 99"}
                                            << QStringList{};
        // S1 back to 1 while S2 keeps 99: reported as 1 against 99.
        QTest::newRow("set back to the default where the other end differs")
            << QStringList{"switchport trunk native vlan 99"} << QStringList{"no switchport trunk native vlan"} << QStringList{log.arg(1).arg(99)};
        // Set to 99, reported; set back to 1, matching S2, with no second report.
        QTest::newRow("set back to the default where the other end has it")
            << QStringList{} << QStringList{"switchport trunk native vlan 99", "no switchport trunk native vlan"} << QStringList{log.arg(99).arg(1)};
        // S1 no longer trunks, so no mismatch is reported.
        QTest::newRow("no trunk") << QStringList{} << QStringList{"switchport mode access", "switchport trunk native vlan 99"} << QStringList{};
        // With S2 shut, nothing is reported.
        QTest::newRow("the link shut") << QStringList{"shutdown"} << QStringList{"switchport trunk native vlan 99"} << QStringList{};
    }
    // S2 is configured first, then S1. Only S1's screen is read for mismatch lines.
    void nativeVlanMismatch() {
        QFETCH(QStringList, s2);
        QFETCH(QStringList, s1);
        QFETCH(QStringList, reports);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QStringLiteral("device S1 switch\ndevice S2 switch\nlink S1 g0/1 S2 g0/1\n"
                                        "config S1 configure terminal\nconfig S1 interface g0/1\nconfig S1 switchport mode trunk\n"
                                        "config S2 configure terminal\nconfig S2 interface g0/1\nconfig S2 switchport mode trunk\n"),
                         &error),
                 qPrintable(error));
        // S2's changes come first, so S1's lines meet S2's final state.
        play(c, 1, {"enter", "run:en", "run:conf t", "run:int g0/1"});
        for (const QString& line : s2) play(c, 1, {"run:" + line});
        play(c, 0, {"enter", "run:en", "run:conf t", "run:int g0/1"});
        for (const QString& line : s1) play(c, 0, {"run:" + line});
        QStringList reported;
        // Every line on S1's screen containing the mismatch tag, in the order shown.
        for (const QString& line : c.screen(0))
            if (line.contains(QLatin1String("NATIVE_VLAN_MISMATCH"))) reported << line;
        QCOMPARE(reported, reports);
    }

    // An extended entry typed in a numbered list or in a named one: taken or refused
    // (with the console's message), then the line the running configuration writes
    // and the one "show access-lists" lists: ports and ICMP messages by name where
    // they have one.
    // A standard list, numbered and named: a host an earlier entry already holds is
    // refused; hosts are shown and written first, the other entries after them in
    // their order. Each row: entries as typed ("!": refused, naming the sequence number
    // of the entry that holds it), the list as show access-lists gives it, as written.
    void standardListHosts_data() {
        // Entries as typed. A leading "!" means the entry must be refused because an earlier entry
        // already covers it.
        QTest::addColumn<QStringList>("entries");
        // The sequence numbers that the refusals name, in order.
        QTest::addColumn<QList<int>>("heldBy");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("written");
        // "any" at 10 already covers every host, so the deny is refused and names 10.
        QTest::newRow("a host behind any")
            << QStringList{"permit any", "!deny host 192.168.10.5"} << QList<int>{10} << QStringList{"10 permit any"} << QStringList{"permit any"};
        // A host inside an earlier range is refused whether it is written with "host", as a bare
        // address, or with wildcard 0.0.0.0.
        QTest::newRow("a host inside an earlier range, in either spelling")
            << QStringList{"permit 192.168.10.0 0.0.0.255", "!deny host 192.168.10.5", "!deny 192.168.10.6", "!deny 192.168.10.7 0.0.0.0"}
            << QList<int>{10, 10, 10} << QStringList{"10 permit 192.168.10.0, wildcard bits 0.0.0.255"}
            << QStringList{"permit 192.168.10.0 0.0.0.255"};
        // A host an earlier entry holds is refused even with the opposite action.
        QTest::newRow("the same host with the other action")
            << QStringList{"permit host 10.1.1.1", "!deny host 10.1.1.1"} << QList<int>{10} << QStringList{"10 permit 10.1.1.1"}
            << QStringList{"permit host 10.1.1.1"};
        QTest::newRow("held by two, the lower named")
            << QStringList{"deny 10.1.0.0 0.0.255.255", "permit 10.0.0.0 0.255.255.255", "!permit host 10.1.2.3"} << QList<int>{10}
            << QStringList{"10 deny   10.1.0.0, wildcard bits 0.0.255.255", "20 permit 10.0.0.0, wildcard bits 0.255.255.255"}
            << QStringList{"deny 10.1.0.0 0.0.255.255", "permit 10.0.0.0 0.255.255.255"};
        // A host outside every earlier range is taken. It is shown and written before the range,
        // but keeps its own sequence 20.
        QTest::newRow("a host outside the earlier range stands first")
            << QStringList{"permit 192.168.10.0 0.0.0.255", "deny host 192.168.20.5"} << QList<int>{}
            << QStringList{"20 deny   192.168.20.5", "10 permit 192.168.10.0, wildcard bits 0.0.0.255"}
            << QStringList{"deny host 192.168.20.5", "permit 192.168.10.0 0.0.0.255"};
        QTest::newRow("hosts first, ranges after in their order")
            << QStringList{"deny 10.0.0.0 0.255.255.255", "permit host 192.168.1.1", "permit 172.16.0.0 0.0.255.255", "deny host 192.168.1.2",
                           "!deny host 172.16.9.9", "permit any", "!deny host 8.8.8.8"}
            << QList<int>{30, 50}
            << QStringList{"20 permit 192.168.1.1", "40 deny   192.168.1.2", "10 deny   10.0.0.0, wildcard bits 0.255.255.255",
                           "30 permit 172.16.0.0, wildcard bits 0.0.255.255", "50 permit any"}
            << QStringList{"permit host 192.168.1.1", "deny host 192.168.1.2", "deny 10.0.0.0 0.255.255.255", "permit 172.16.0.0 0.0.255.255",
                           "permit any"};
        QTest::newRow("a host placed before the range by its number (named)")
            << QStringList{"permit 10.0.0.0 0.255.255.255", "5 deny host 10.1.1.1", "!15 deny host 10.1.1.2"} << QList<int>{10}
            << QStringList{"5 deny   10.1.1.1", "10 permit 10.0.0.0, wildcard bits 0.255.255.255"}
            << QStringList{"deny host 10.1.1.1", "permit 10.0.0.0 0.255.255.255"};
        // A range after a host does not cover that host from an earlier place, so all three are
        // taken in order.
        QTest::newRow("a range after a host is taken")
            << QStringList{"deny host 10.1.1.1", "permit 10.0.0.0 0.255.255.255", "deny any"} << QList<int>{}
            << QStringList{"10 deny   10.1.1.1", "20 permit 10.0.0.0, wildcard bits 0.255.255.255", "30 deny   any"}
            << QStringList{"deny host 10.1.1.1", "permit 10.0.0.0 0.255.255.255", "deny any"};
    }
    // Each row runs twice, as numbered list 10 and as named list EDGE, unless it uses sequence
    // numbers. It then checks the refusals, the show order, the written order, and that the show
    // order decides as the sequence order does.
    void standardListHosts() {
        QFETCH(QStringList, entries);
        QFETCH(QList<int>, heldBy);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, written);
        // A row uses sequence numbers when any entry, after an optional "!", begins with a digit.
        const bool numbers = std::any_of(entries.begin(), entries.end(), [](const QString& e) { return e.mid(e.startsWith(u'!') ? 1 : 0, 1).front().isDigit(); });
        for (const bool named : {false, true}) {
            if (numbers && !named) continue;  // sequence numbers are typed in a named list's mode
            RouterConsole c;
            QString error;
            QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
            play(c, 0, {"enter", "run:en", "run:conf t"});
            // In the named form entries are typed inside the list's mode, without the "access-list
            // 10 " prefix.
            if (named) play(c, 0, {"run:ip access-list standard EDGE"});
            QList<int> refused;
            for (const QString& entry : entries) {
                const bool held = entry.startsWith(u'!');
                const QString line = (named ? QString() : QStringLiteral("access-list 10 ")) + entry.mid(held ? 1 : 0);
                // Each entry's acceptance must match its mark.
                QCOMPARE(c.run(0, line), !held);
                if (!held) continue;
                // The line right after the entry's echo carries the refusal message.
                const QString message = c.screen(0).value(c.screen(0).lastIndexOf(c.prompt(0) + line) + 1);
                const QString lead = QStringLiteral("% Access rule can't be configured at higher sequence num as it is part of the existing rule at sequence num ");
                QVERIFY2(message.startsWith(lead), qPrintable(message));
                // The number after the fixed text is the sequence of the entry that holds the
                // host.
                refused << message.mid(lead.size()).toInt();
            }
            QCOMPARE(refused, heldBy);
            const QString list = named ? QStringLiteral("EDGE") : QStringLiteral("10");
            play(c, 0, {"run:end", "run:show access-lists"});
            const QStringList screen = c.screen(0);
            // The latest listing of the list marks where its entries begin.
            const qsizetype at = screen.lastIndexOf(QStringLiteral("Standard IP access list ") + list);
            QVERIFY(at >= 0);
            // The entries shown directly below the header, indented four spaces, must be exactly
            // the row's in order.
            QCOMPARE(screen.mid(at + 1, shown.size()), prefixed(QStringLiteral("    "), shown));
            const QStringList config = c.network().runningConfig(c.network().devices[0]);
            const QString lead = named ? QStringLiteral(" ") : QStringLiteral("access-list 10 ");
            // A named list's entries start right after its header line. A numbered list's start at
            // the first written entry, which must be found with its prefix.
            const qsizetype first = named ? config.indexOf(QStringLiteral("ip access-list standard EDGE")) + 1 : config.indexOf(lead + written.first());
            QVERIFY2(first > 0, qPrintable(config.join(u'\n')));
            QCOMPARE(config.mid(first, written.size()), prefixed(lead, written));
            // The order shown decides every source as the order of the sequence numbers does.
            const Acl& acl = c.network().devices[0].acls.first();
            QVector<AclEntry> bySequence = acl.entries;
            QVector<AclEntry> byShow;
            for (const QString& line : shown) {
                const int sequence = line.section(u' ', 0, 0).toInt();
                byShow << *std::find_if(bySequence.begin(), bySequence.end(), [&](const AclEntry& e) { return e.sequence == sequence; });
            }
            QCOMPARE(byShow.size(), bySequence.size());
            // Walks the entries in the given order. It returns 1 for the first matching permit, 0
            // for a deny, and −1 when nothing matches.
            auto decide = [](const QVector<AclEntry>& order, quint32 source) {
                for (const AclEntry& e : order) {
                    const AclScope scope = aclScope(false, e);
                    if (aclMatches(scope, AclPacket{AclScope::Icmp, source, 0})) return scope.permit ? 1 : 0;
                }
                return -1;
            };
            for (const AclEntry& e : bySequence) {
                const quint32 base = aclScope(false, e).sourceBase;
                for (const quint32 source : {base, base + 1, base + 0x101, 0x08080808u})
                    QVERIFY2(decide(bySequence, source) == decide(byShow, source), qPrintable(Ipv4{source}.text()));
            }
        }
    }
    // The OSPF looks on R1 after configuration lines: a line the look prints begins so
    // (empty: the look prints nothing, the prompt follows at once).
    void ospfLooks_data() {
        // Lines typed in global configuration.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("look");
        // The start of a line the look must print. An empty value means the prompt follows the
        // look directly.
        QTest::addColumn<QString>("first");
        // g0/1 addressed and up, but no OSPF at all.
        const QStringList none{"interface g0/1", "ip address 10.0.12.1 255.255.255.252", "no shutdown"};
        const QStringList process = none + QStringList{"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0"};
        // The process made and then removed.
        const QStringList removed = process + QStringList{"no router ospf 1"};
        const QString heading = QStringLiteral("Neighbor ID     Pri   State           Dead Time   Address         Interface");
        // With no process, and with the process removed, each of the four looks must print
        // nothing, giving eight rows named after the case and the look.
        for (const auto& [name, typed] : {std::pair{"no process", none}, std::pair{"the process removed", removed}}) {
            for (const char* look : {"show ip ospf neighbor", "show ip ospf", "show ip ospf interface", "show ip ospf interface brief"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(look)))) << typed << look << "";
        }
        // A process with no neighbour prints the neighbour header.
        QTest::newRow("a process without neighbours: the heading") << process << "show ip ospf neighbor" << heading;
        // "ip ospf 1 area 0" on the interface alone also makes a process, whose look prints the
        // header.
        QTest::newRow("a process on an interface alone: the heading")
            << none + QStringList{"ip ospf 1 area 0"} << "show ip ospf neighbor" << heading;
        // show ip ospf describes the process.
        QTest::newRow("a process: show ip ospf") << process << "show ip ospf" << " Routing Process \"ospf 1\" with ID";
    }
    // Runs the typed lines, then the look, and checks what follows the look's echo.
    void ospfLooks() {
        QFETCH(QStringList, typed);
        QFETCH(QString, look);
        QFETCH(QString, first);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, 0, {"enter", "run:en", "run:conf t"});
        for (const QString& line : typed) play(c, 0, {"run:" + line});
        play(c, 0, {"run:end", "run:" + look});
        const QStringList screen = c.screen(0);
        // Everything after the latest echo of the look.
        const QStringList after = screen.mid(screen.lastIndexOf(QStringLiteral("R1#") + look) + 1);
        QVERIFY2(!after.isEmpty(), qPrintable(screen.join(u'\n')));
        // An empty first means the very next line is the prompt, so the look printed nothing.
        if (first.isEmpty()) QCOMPARE(after.first(), QStringLiteral("R1#"));
        else QVERIFY2(std::any_of(after.begin(), after.end(), [&](const QString& l) { return l.startsWith(first); }), qPrintable(after.join(u'\n')));
    }
    // "ip dhcp excluded-address" with one address or a range: the addresses as typed,
    // the refusal (empty: taken), the line the configuration writes.
    void dhcpExcludedRanges_data() {
        // The addresses after "ip dhcp excluded-address".
        QTest::addColumn<QString>("typed");
        // The refusal; an empty value means the line must be taken.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");
        QTest::newRow("low, then high") << "192.168.1.1 192.168.1.10" << "" << "192.168.1.1 192.168.1.10";
        QTest::newRow("one address") << "192.168.1.5" << "" << "192.168.1.5";
        // One address given twice is written once.
        QTest::newRow("one address given twice") << "192.168.1.5 192.168.1.5" << "" << "192.168.1.5";
        // The first address must not be above the second.
        QTest::newRow("high, then low")
            << "192.168.1.10 192.168.1.1" << "% Invalid address range: 192.168.1.10 is higher than 192.168.1.1" << "";
        // One above is already too high.
        QTest::newRow("high by one") << "192.168.1.2 192.168.1.1" << "% Invalid address range: 192.168.1.2 is higher than 192.168.1.1" << "";
        QTest::newRow("high in a higher octet") << "10.0.1.0 10.0.0.255" << "% Invalid address range: 10.0.1.0 is higher than 10.0.0.255" << "";
    }
    // Types the line, checks acceptance, the line after the echo and the configuration.
    void dhcpExcludedRanges() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, written);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        const QString line = QStringLiteral("ip dhcp excluded-address ") + typed;
        play(c, 0, {"enter", "run:en", "run:conf t"});
        QCOMPARE(c.run(0, line), message.isEmpty());
        const QStringList screen = c.screen(0);
        // A taken line prints nothing, so the line after its echo is the next prompt; a refused
        // one prints the message there.
        QCOMPARE(screen.value(screen.lastIndexOf(c.prompt(0) + line) + 1), message.isEmpty() ? c.prompt(0) : message);
        const QStringList config = c.network().runningConfig(c.network().devices[0]);
        const QStringList excluded = config.filter(QStringLiteral("ip dhcp excluded-address"));
        // Only the exclusion just written may appear, and none when refused.
        QCOMPARE(excluded, written.isEmpty() ? QStringList{} : QStringList{QStringLiteral("ip dhcp excluded-address ") + written});
    }
    // R1's defaults toward R2 (whose loopback is 2.2.2.2): the gateway of last resort
    // that show ip route names, and how a traceroute to the loopback begins its one hop
    // (empty: not traced).
    void gatewayOfLastResort_data() {
        // Typed on R1 in global configuration.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("gateway");
        // How the first hop of the traceroute line must begin. An empty value means no traceroute
        // for the row.
        QTest::addColumn<QString>("hop");
        const QString hop = QStringLiteral("ip route 0.0.0.0 0.0.0.0 10.0.12.2"), out = QStringLiteral("ip route 0.0.0.0 0.0.0.0 g0/1");
        // With no default, the gateway is not set.
        QTest::newRow("no default") << QStringList{} << "Gateway of last resort is not set" << "";
        // A next hop names the gateway, and the traceroute's first hop is R2's loopback, 2.2.2.2.
        QTest::newRow("by a next hop") << QStringList{hop} << "Gateway of last resort is 10.0.12.2 to network 0.0.0.0" << "  1 2.2.2.2 ";
        QTest::newRow("out of an interface alone") << QStringList{out} << "Gateway of last resort is 0.0.0.0 to network 0.0.0.0" << "";
        // With both forms, the next hop names the gateway.
        QTest::newRow("by a next hop, then out of an interface")
            << QStringList{hop, out} << "Gateway of last resort is 10.0.12.2 to network 0.0.0.0" << "  1 2.2.2.2 ";
        // The reverse typing order gives the same gateway; this row does not trace.
        QTest::newRow("out of an interface, then by a next hop")
            << QStringList{out, hop} << "Gateway of last resort is 10.0.12.2 to network 0.0.0.0" << "";
        // Interface and next hop on one line name the next hop.
        QTest::newRow("out of an interface to a next hop") << QStringList{"ip route 0.0.0.0 0.0.0.0 g0/1 10.0.12.2"}
                                                          << "Gateway of last resort is 10.0.12.2 to network 0.0.0.0" << "  1 2.2.2.2 ";
        // Removing the hop's route leaves the interface route, so the gateway is 0.0.0.0.
        QTest::newRow("the next hop's route taken back")
            << QStringList{hop, out, "no " + hop} << "Gateway of last resort is 0.0.0.0 to network 0.0.0.0" << "";
    }
    // R1 and R2 linked, R2 with a loopback; the default route forms decide the gateway line and
    // the trace.
    void gatewayOfLastResort() {
        QFETCH(QStringList, typed);
        QFETCH(QString, gateway);
        QFETCH(QString, hop);
        RouterConsole c;
        QString error;
        QString start = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        for (const char* line : {"R1 configure terminal", "R1 interface g0/1", "R1 ip address 10.0.12.1 255.255.255.252", "R1 no shutdown",
                                    "R2 configure terminal", "R2 interface g0/1", "R2 ip address 10.0.12.2 255.255.255.252", "R2 no shutdown",
                                    "R2 interface loopback0", "R2 ip address 2.2.2.2 255.255.255.255"})
            start += QStringLiteral("config ") + QLatin1String(line) + u'\n';
        QVERIFY2(c.start(start, &error), qPrintable(error));
        play(c, 0, {"enter", "run:en", "run:conf t"});
        for (const QString& line : typed) play(c, 0, {"run:" + line});
        play(c, 0, {"run:end", "run:show ip route"});
        checkScreen(c, 0, {QStringLiteral("R1#show ip route"), gateway}, {});
        // Rows without a hop stop after the route look.
        if (hop.isEmpty()) return;
        play(c, 0, {"run:traceroute 2.2.2.2"});
        const QStringList screen = c.screen(0);
        // Lines from the latest traceroute echo on; the first hop line must begin with the row's
        // text.
        const QStringList after = screen.mid(screen.lastIndexOf(QStringLiteral("R1#traceroute 2.2.2.2")));
        QVERIFY2(std::any_of(after.begin(), after.end(), [&](const QString& l) { return l.startsWith(hop); }), qPrintable(after.join(u'\n')));
    }
    // Each row is an extended entry typed in a numbered list and in a named one.
    void extendedEntries_data() {
        QTest::addColumn<QString>("entry");
        // The refusal's start; an empty value means the entry must be taken.
        QTest::addColumn<QString>("message");  // how the refusal begins; empty: taken
        // The entry's words as the configuration writes them.
        QTest::addColumn<QString>("written");  // as the configuration writes the entry's words
        const QString invalid = QStringLiteral("% Invalid input at the '^' marker.");
        QTest::newRow("a source port") << "permit tcp any eq 1024 host 10.1.1.1 eq 80" << ""
                                       << "permit tcp any eq 1024 host 10.1.1.1 eq www";
        QTest::newRow("source ports in a range") << "deny udp 10.1.1.0 0.0.0.255 range 1000 2000 any" << ""
                                                 << "deny udp 10.1.1.0 0.0.0.255 range 1000 2000 any";
        // "neq 23" is written with telnet.
        QTest::newRow("source ports above, destination ports but one")
            << "permit tcp any gt 1023 any neq 23" << "" << "permit tcp any gt 1023 any neq telnet";
        QTest::newRow("source ports below") << "permit udp any lt 1024 any" << "" << "permit udp any lt 1024 any";
        QTest::newRow("established") << "permit tcp any any established" << "" << "permit tcp any any established";
        QTest::newRow("established after a port, with log") << "permit tcp any any eq 80 established log" << ""
                                                            << "permit tcp any any eq www established log";
        // Type 8 is written as echo.
        QTest::newRow("an ICMP type by number") << "permit icmp any any 8" << "" << "permit icmp any any echo";
        // Type 3 code 3 is written as port-unreachable.
        QTest::newRow("an ICMP type and code by number") << "deny icmp any host 10.1.1.1 3 3" << ""
                                                         << "deny icmp any host 10.1.1.1 port-unreachable";
        // A type without a name stays a number.
        QTest::newRow("an ICMP type without a name") << "permit icmp any any 40" << "" << "permit icmp any any 40";
        // A type and code pair without a name stays numeric.
        QTest::newRow("an ICMP type and code without a name") << "permit icmp any any 3 9" << "" << "permit icmp any any 3 9";
        QTest::newRow("ICMP by name: echo-reply") << "permit icmp any any echo-reply" << "" << "permit icmp any any echo-reply";
        // The abbreviation "unr" is written as unreachable.
        QTest::newRow("ICMP by name: unreachable") << "deny icmp any any unr" << "" << "deny icmp any any unreachable";
        QTest::newRow("ICMP by name: time-exceeded, with log") << "permit icmp any any time-exceeded log" << ""
                                                               << "permit icmp any any time-exceeded log";
        QTest::newRow("ICMP by name: traceroute") << "permit icmp any any traceroute" << "" << "permit icmp any any traceroute";
        // "established" belongs to TCP only.
        QTest::newRow("established on UDP") << "permit udp any any established" << invalid << "";
        // Ports belong to TCP and UDP, not IP.
        QTest::newRow("a port on IP") << "permit ip any eq 80 any" << invalid << "";
        QTest::newRow("a port on ICMP") << "permit icmp any any eq 80" << invalid << "";
        // An ICMP message name is refused on TCP.
        QTest::newRow("an ICMP message on TCP") << "permit tcp any any echo" << invalid << "";
        // Types go up to 255.
        QTest::newRow("an ICMP type out of range") << "permit icmp any any 256" << invalid << "";
        // A named message takes no code.
        QTest::newRow("an ICMP name with a code") << "permit icmp any any echo 3" << invalid << "";
        // A range needs two ports.
        QTest::newRow("a source range without its end") << "permit tcp any range 80 any" << invalid << "";
        // An operator without its port is Incomplete.
        QTest::newRow("a source operator without its port") << "permit tcp any eq" << QStringLiteral("% Incomplete command.") << "";
        // "time" begins more than one message name, so it is ambiguous.
        QTest::newRow("an ambiguous ICMP name") << "permit icmp any any time" << QStringLiteral("% Ambiguous command:")
                                                << "";
    }
    // The row runs twice, as numbered list 101 and as named list EDGE; a taken entry must then be
    // written, shown, and taken again as written without a duplicate.
    void extendedEntries() {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(QString, written);
        for (const bool named : {false, true}) {
            RouterConsole c;
            QString error;
            QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
            play(c, 0, {"enter", "run:en", "run:conf t"});
            if (named) play(c, 0, {"run:ip access-list extended EDGE"});
            // The named form types the entry in the list's mode; the numbered form adds
            // "access-list 101 ".
            const QString line = named ? entry : QStringLiteral("access-list 101 ") + entry;
            QCOMPARE(c.run(0, line), message.isEmpty());
            const QStringList config = c.network().runningConfig(c.network().devices[0]);
            if (!message.isEmpty()) {
                // Lines from the entry's echo on; one must begin with the refusal.
                const QStringList after = c.screen(0).mid(c.screen(0).lastIndexOf(c.prompt(0) + line) + 1);
                QVERIFY2(std::any_of(after.begin(), after.end(), [&](const QString& l) { return l.startsWith(message); }),
                         qPrintable(after.join(u'\n')));
                // A refused entry leaves no entry, whether or not a list was made.
                QVERIFY(c.network().devices[0].acls.isEmpty() || c.network().devices[0].acls.first().entries.isEmpty());
                continue;
            }
            // The named list writes the entry indented by one space; the numbered list writes it
            // with the list prefix.
            QVERIFY2(config.contains(named ? u' ' + written : QStringLiteral("access-list 101 ") + written), qPrintable(config.join(u'\n')));
            play(c, 0, {"run:end", "run:show access-lists"});
            // The listing shows the entry at sequence 10 in its written form.
            checkScreen(c, 0, {named ? QStringLiteral("Extended IP access list EDGE") : QStringLiteral("Extended IP access list 101"),
                               QStringLiteral("    10 ") + written},
                        {});
            // The entry as written is the same entry: typed again, the list keeps one.
            play(c, 0, {"run:conf t", named ? "run:ip access-list extended EDGE" : "run:" + line.section(u' ', 0, 1) + u' ' + written});
            if (named) play(c, 0, {"run:" + written});
            // The list still holds one entry: the written form matched the first.
            QCOMPARE(c.network().devices[0].acls.first().entries.size(), 1);
        }
    }

    // A password typed in the encrypted form the device showed for it is that password:
    // the same value, shown encrypted, asked for at login and at enable.
    void encryptedPasswordTypedBack_data() {
        // Lines typed first, such as entering line con 0.
        QTest::addColumn<QStringList>("setup");
        // A leading space marks a setting that sits under a line.
        QTest::addColumn<QString>("setting");  // the configuration line, without its password
        QTest::newRow("console line") << QStringList{"line con 0"} << " password";
        QTest::newRow("enable password") << QStringList{} << "enable password";
        QTest::newRow("local user") << QStringList{} << "username admin password";
    }
    // One console gives the encrypted form, and a second console types it back with type 7 and
    // must hold the same password.
    void encryptedPasswordTypedBack() {
        QFETCH(QStringList, setup);
        QFETCH(QString, setting);
        RouterConsole shown;
        QString error;
        QVERIFY2(shown.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // With encryption on, the setting is stored encrypted.
        play(shown, 0, QStringList{"enter", "run:en", "run:conf t", "run:service password-encryption"} + prefixed("run:", setup) +
                           QStringList{"run:" + setting.trimmed() + " Lab0pw"});
        QString encrypted;
        for (const QString& line : shown.network().runningConfig(shown.network().devices[0]))
            if (line.startsWith(setting + " 7 ")) encrypted = line.mid(setting.size() + 3);
        // The encrypted text must exist and must not contain the plain password.
        QVERIFY2(!encrypted.isEmpty() && !encrypted.contains(QStringLiteral("Lab0pw")), qPrintable(encrypted));
        RouterConsole typed;
        QVERIFY2(typed.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(typed, 0, QStringList{"enter", "run:en", "run:conf t"} + prefixed("run:", setup) +
                           QStringList{"run:" + setting.trimmed() + " 7 " + encrypted});
        const Device& d = typed.network().devices[0];
        // The configuration form read with true holds the plain password recovered from the
        // typed-back text.
        QVERIFY(typed.network().runningConfig(d, true).contains(setting + " Lab0pw"));
        // Shown encrypted, as it was given, though encryption is off here.
        QVERIFY(typed.network().runningConfig(d).contains(setting + " 7 " + encrypted));
        if (setting == QLatin1String("enable password")) {
            // Enable asks the password, and the plain text opens privileged mode.
            play(typed, 0, {"run:end", "run:disable", "run:enable", "type:Lab0pw", "enter"});
            QCOMPARE(typed.prompt(0), QStringLiteral("R1#"));
        }
        if (setting == QLatin1String(" password")) {
            // With login, the next session asks the password, and the plain text reaches the user
            // prompt.
            play(typed, 0, {"run:login", "run:end", "run:exit", "enter", "type:Lab0pw", "enter"});
            QCOMPARE(typed.prompt(0), QStringLiteral("R1>"));
        }
    }

    // A secret typed back in the digest form the configuration showed for it is that
    // secret: the same line shown, the same value kept to compare, and privileged mode
    // opened by the password that gave the digest.
    void secretTypedBack_data() {
        // Settings whose secret is shown as a type 5 digest.
        QTest::addColumn<QString>("setting");  // the configuration line, without its secret
        QTest::newRow("enable secret") << "enable secret";
        QTest::newRow("local user") << "username admin secret";
        QTest::newRow("local user with a privilege") << "username admin privilege 15 secret";
    }
    // The digest shown by one console, typed back into another, must give the same line, the same
    // value and the same privileged access.
    void secretTypedBack() {
        QFETCH(QString, setting);
        RouterConsole shown;
        QString error;
        QVERIFY2(shown.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(shown, 0, {"enter", "run:en", "run:conf t", "run:" + setting + " Cl4ss"});
        QString digest;
        for (const QString& line : shown.network().runningConfig(shown.network().devices[0]))
            if (line.startsWith(setting + " 5 ")) digest = line.mid(setting.size() + 3);
        // It must look like a digest and not contain the secret.
        QVERIFY2(isSecretDigest(digest) && !digest.contains(QStringLiteral("Cl4ss")), qPrintable(digest));
        RouterConsole typed;
        QVERIFY2(typed.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(typed, 0, {"enter", "run:en", "run:conf t", "run:" + setting + " 5 " + digest});
        const Device& d = typed.network().devices[0], &e = shown.network().devices[0];
        QVERIFY(typed.network().runningConfig(d).contains(setting + " 5 " + digest));
        // Both consoles write the same configuration.
        QCOMPARE(typed.network().runningConfig(d, true), shown.network().runningConfig(e, true));
        const bool user = setting.startsWith(QLatin1String("username"));
        // The secret values to compare are the same on both consoles.
        QCOMPARE(secretValue(user ? d.users.value("admin").secret : d.enableSecret), secretValue(user ? e.users.value("admin").secret : e.enableSecret));
        if (!user) {
            // A near miss, the secret with a "9" added, is refused, and enable asks again.
            play(typed, 0, {"run:end", "run:disable", "run:enable", "type:Cl4ss9", "enter"});
            QCOMPARE(typed.prompt(0), QStringLiteral("Password: "));
            // The original secret opens privileged mode on the console that only saw the digest.
            play(typed, 0, {"type:Cl4ss", "enter"});
            QCOMPARE(typed.prompt(0), QStringLiteral("R1#"));
        }
    }

    // A digest the console could not have shown is refused, with the device's message,
    // and the secret stays as it was.
    void secretDigestRefused_data() {
        QTest::addColumn<QString>("typed");
        // Too short for a digest.
        QTest::newRow("too short") << "enable secret 5 $1$abc";
        // Not a digest at all.
        QTest::newRow("another form") << "enable secret 5 Cl4ss";
        // A character not used in digests.
        QTest::newRow("a character no digest holds") << "enable secret 5 $1$UDbU$vNUIwHEReTEOWYFu3jrf6!";
        // Type 9 is refused wherever type 5 is expected.
        QTest::newRow("another type of digest") << "enable secret 9 $9$nhEmQVczB7dqsO$X.HsgL6x1il0RxkOSSvyQYwucySCt7qFm4v7pqCxkKM";
        // Too short, on a user.
        QTest::newRow("a user's") << "username admin secret 5 $1$UDbU$vNUIwHEReTEOWYFu3jrf";
        // A one-character digest, on a user with a privilege.
        QTest::newRow("a user's, with a privilege") << "username admin privilege 15 secret 5 x";
    }
    // Each refusal prints the device's two-line message and leaves the configuration as it was.
    void secretDigestRefused() {
        QFETCH(QString, typed);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // A secret and a user exist first, so the test shows they survive the refusal.
        play(c, 0, {"enter", "run:en", "run:conf t", "run:enable secret Cl4ss", "run:username admin secret Tr41ner"});
        const QStringList before = c.network().runningConfig(c.network().devices[0], true);
        play(c, 0, {"bad:" + typed});
        checkScreen(c, 0, {"R1(config)#" + typed, "ERROR: The secret you entered is not a valid encrypted secret.",
                           "To enter an UNENCRYPTED secret, do not specify type 5 encryption."},
                    {});
        // Compared in the form read with true, so even the stored secrets must be unchanged.
        QCOMPARE(c.network().runningConfig(c.network().devices[0], true), before);
    }

    // How the lines check who comes in, as the running configuration shows them: a
    // router's virtual terminal lines start with login, its console without.
    void lineLogin_data() {
        // Typed in global configuration.
        QTest::addColumn<QStringList>("typed");  // in global configuration
        // Lines from "line con 0" up to the "!" after it, not including the "!".
        QTest::addColumn<QStringList>("section");  // the configuration from "line con 0" up to its "!"
        // The console has no login, while both vty blocks have "login".
        const QStringList start{"line con 0", "line vty 0 4", " login", "line vty 5 15", " login"};
        QTest::newRow("as the router starts") << QStringList{} << start;
        // "no login" is written as such on the first five lines.
        QTest::newRow("no login on the first five")
            << QStringList{"line vty 0 4", "no login"} << QStringList{"line con 0", "line vty 0 4", " no login", "line vty 5 15", " login"};
        // login typed again after "no login" restores the starting section.
        QTest::newRow("no login, then login again") << QStringList{"line vty 0 15", "no login", "login"} << start;
        // login where it is already set changes nothing.
        QTest::newRow("login typed where the lines have it") << QStringList{"line vty 0 15", "login"} << start;
        // login local replaces login on all sixteen lines.
        QTest::newRow("login local on all sixteen")
            << QStringList{"line vty 0 15", "login local"} << QStringList{"line con 0", "line vty 0 4", " login local", "line vty 5 15", " login local"};
        // Taking login local back returns to login.
        QTest::newRow("login local taken back: login again") << QStringList{"line vty 0 4", "login local", "no login local"} << start;
        // A password typed on the lines, then "no login local", keeps "login" with the password.
        QTest::newRow("no login local where the line asks a password: stays")
            << QStringList{"line vty 0 4", "password Lab0pw", "no login local"}
            << QStringList{"line con 0", "line vty 0 4", " password Lab0pw", " login", "line vty 5 15", " login"};
        // "no login" after login local is written as "no login".
        QTest::newRow("no login after login local") << QStringList{"line vty 5 15", "login local", "no login"}
                                                   << QStringList{"line con 0", "line vty 0 4", " login", "line vty 5 15", " no login"};
        // The console with password and login shows both.
        QTest::newRow("the console with login") << QStringList{"line con 0", "password Con50le", "login"}
                                               << QStringList{"line con 0", " password Con50le", " login", "line vty 0 4", " login", "line vty 5 15", " login"};
        // Taking login local back on the console returns to no login line.
        QTest::newRow("the console with login local, taken back") << QStringList{"line con 0", "login local", "no login local"} << start;
        // The console starts without login, so "no login" writes nothing.
        QTest::newRow("no login on the console changes nothing") << QStringList{"line con 0", "no login"} << start;
    }
    // The expected section is compared exactly against the configuration slice.
    void lineLogin() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, section);
        const QStringList config = configAfter(typed);
        const qsizetype from = config.indexOf(QStringLiteral("line con 0"));
        QVERIFY(from >= 0);
        // The slice stops before the "!" that follows "line con 0".
        QCOMPARE(config.mid(from, config.indexOf(QStringLiteral("!"), from) - from), section);
    }

    // Who can reach a line, as the check reads it, over the forms of the line's
    // settings: every form that lets nobody in reads as the line does when the router
    // starts (closed), every other form otherwise.
    void whoReachesALine_data() {
        // The line mode entered before the row's lines.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("typed");  // in that line's mode
        // true means the line must read as it did when the router started.
        QTest::addColumn<bool>("closed");  // a virtual terminal line: as it starts; the console: as it starts (open)
        const QString vty = QStringLiteral("line vty 5 15"), con = QStringLiteral("line con 0");
        // A vty line starts closed.
        QTest::newRow("vty: as it starts") << vty << QStringList{} << true;
        // login without a password lets nobody in.
        QTest::newRow("vty: login, no password") << vty << QStringList{"login"} << true;
        // "transport input none" lets nobody in.
        QTest::newRow("vty: no protocol") << vty << QStringList{"transport input none"} << true;
        // SSH alone without a password still lets nobody in.
        QTest::newRow("vty: SSH alone, no password") << vty << QStringList{"transport input ssh"} << true;
        QTest::newRow("vty: local login, no protocol") << vty << QStringList{"login local", "transport input none"} << true;
        // login local with no user defined lets nobody in.
        QTest::newRow("vty: local login, no user") << vty << QStringList{"login local"} << true;
        QTest::newRow("vty: a password, no protocol") << vty << QStringList{"password Lab0pw", "transport input none"} << true;
        // "no login" with no protocol stays closed.
        QTest::newRow("vty: no login, no protocol") << vty << QStringList{"no login", "transport input none"} << true;
        // A password with the default login opens the line.
        QTest::newRow("vty: a password and its login") << vty << QStringList{"password Lab0pw"} << false;
        QTest::newRow("vty: a password, SSH alone") << vty << QStringList{"password Lab0pw", "transport input ssh"} << false;
        // "no login" with protocols open lets anyone in.
        QTest::newRow("vty: no login") << vty << QStringList{"no login"} << false;
        QTest::newRow("vty: no login, telnet alone") << vty << QStringList{"no login", "transport input telnet"} << false;
        // With a user defined, login local opens the line; "exit" leaves line mode so the username
        // is typed globally.
        QTest::newRow("vty: local login with a user") << vty << QStringList{"login local", "exit", "username admin secret Tr41ner"} << false;
        // Removing the password closes the line again.
        QTest::newRow("vty: a password taken back") << vty << QStringList{"password Lab0pw", "no password"} << true;
        // The console starts open, so "closed" here means unchanged from that.
        QTest::newRow("con: as it starts") << con << QStringList{} << true;
        QTest::newRow("con: login, no password") << con << QStringList{"login"} << true;
        // A password without login changes nothing on the console.
        QTest::newRow("con: a password without login") << con << QStringList{"password Con50le"} << true;
        // A password with login changes the console's access.
        QTest::newRow("con: a password and login") << con << QStringList{"password Con50le", "login"} << false;
    }
    // The check's reading of the line before and after the row's lines must be equal exactly when
    // the row is closed.
    void whoReachesALine() {
        QFETCH(QString, line);
        QFETCH(QStringList, typed);
        QFETCH(bool, closed);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // A copy of the network as started, read before anything is typed.
        const Network started = c.network();
        play(c, 0, {"enter", "run:en", "run:conf t", "run:" + line});
        for (const QString& l : typed) play(c, 0, {"run:" + l});
        FactReader facts;
        // The access fact of the line typed: the console, or vty 5 as the first of its range.
        const QString first = line == QLatin1String("line con 0") ? QStringLiteral("line con 0|access") : QStringLiteral("line vty 5|access");
        // Both readings come from the same FactReader, on device 0, before and after.
        const QString as = facts.behaviour(started, 0).value(first), now = facts.behaviour(c.network(), 0).value(first);
        QVERIFY2((now == as) == closed, qPrintable(now + QStringLiteral(" against ") + as));
        // The other lines of the range read as the first; the console asks its password
        // at the start of a session only when login has one to ask.
        if (line != QLatin1String("line con 0")) {
            for (int n = 6; n <= 15; ++n) QCOMPARE(facts.behaviour(c.network(), 0).value(QStringLiteral("line vty %1|access").arg(n)), now);
        } else {
            // The console's login password exists exactly when the access changed.
            QCOMPARE(RouterConsole::loginPassword(c.network().devices[0]).isEmpty(), closed);
        }
    }

    // A subnet mask typed for the wildcard of an OSPF network statement stands for the
    // wildcard it inverts, for every mask length; a wildcard stands as typed, and none
    // and all ones are wildcards. The statement covers the interfaces the wildcard does.
    void networkStatementMask() {
        // Every mask length from 0 to 32, each typed as a mask and as the wildcard of that length.
        for (int length = 0; length <= 32; ++length)
            for (const bool asMask : {true, false}) {
                const Ipv4 typed{asMask ? maskOf(length) : ~maskOf(length)};
                const bool inverted = asMask && length > 0 && length < 32;
                const Ipv4 wildcard{inverted ? ~typed.value : typed.value};
                RouterConsole c;
                QString error;
                QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
                // Addressed but not brought up, so this checks only whether OSPF is enabled on the
                // interface.
                play(c, 0, {"enter", "run:en", "run:conf t", "run:int g0/1", "run:ip address 10.0.12.1 255.255.255.252", "run:router ospf 1",
                            "run:network 10.0.12.0 " + typed.text() + " area 0"});
                const QString what = QStringLiteral("%1 typed: ").arg(typed.text());
                const QStringList config = c.network().runningConfig(c.network().devices[0]);
                // The statement is written with the wildcard, whatever was typed.
                QVERIFY2(config.contains(QStringLiteral(" network 10.0.12.0 %1 area 0").arg(wildcard.text())), qPrintable(what + config.join(u'\n')));
                const Interface* link = c.network().devices[0].findInterface(QStringLiteral("GigabitEthernet0/1"));
                const bool covers = (link->address.value & ~wildcard.value) == (0x0a000c00u & ~wildcard.value);
                QVERIFY2(c.network().ospfEnabled(c.network().devices[0], *link) == covers, qPrintable(what));
                // Taken back in either spelling of the same wildcard.
                play(c, 0, {"run:no network 10.0.12.0 " + (inverted ? wildcard.text() : typed.text()) + " area 0"});
                // The process keeps no network statements afterwards.
                QVERIFY2(c.network().devices[0].ospf.first().networks.isEmpty(), qPrintable(what));
            }
    }
    void networkStatementForms_data() {
        QTest::addColumn<QStringList>("typed");  // in global configuration
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("lacks");
        const QStringList ospf{"router ospf 1"};
        // A mask typed and removed by its wildcard: the statement is gone.
        QTest::newRow("a mask taken back as its wildcard")
            << ospf + QStringList{"network 10.0.12.0 255.255.255.252 area 0", "no network 10.0.12.0 0.0.0.3 area 0"} << QStringList{}
            << QStringList{"network 10.0.12.0"};
        // A mask and its wildcard are one statement, written in the wildcard form.
        QTest::newRow("a mask and its wildcard are one statement")
            << ospf + QStringList{"network 10.0.12.0 0.0.0.3 area 0", "network 10.0.12.0 255.255.255.252 area 0"}
            << QStringList{" network 10.0.12.0 0.0.0.3 area 0"} << QStringList{"255.255.255.252"};
        // A wildcard whose one-bits are not contiguous is kept as typed.
        QTest::newRow("scattered bits stand as typed") << ospf + QStringList{"network 10.0.12.0 0.255.0.255 area 0"}
                                                       << QStringList{" network 10.0.12.0 0.255.0.255 area 0"} << QStringList{};
        // The same range typed in another area moves there and leaves no area 0 line.
        QTest::newRow("a range typed again in another area moves there")
            << ospf + QStringList{"network 10.0.12.0 0.0.0.3 area 0", "network 10.0.12.0 0.0.0.3 area 1"}
            << QStringList{" network 10.0.12.0 0.0.0.3 area 1"} << QStringList{"area 0"};
        // The same range typed as a mask is still the same statement and moves to area 2.
        QTest::newRow("a range typed again as a mask in another area moves there")
            << ospf + QStringList{"network 10.0.12.0 0.0.0.3 area 0", "network 10.0.12.0 255.255.255.252 area 2"}
            << QStringList{" network 10.0.12.0 0.0.0.3 area 2"} << QStringList{"area 0", "255.255.255.252"};
        // A narrower range in another area is a new statement beside the wider one.
        QTest::newRow("a narrower range in another area stands beside the wider one")
            << ospf + QStringList{"network 10.0.0.0 0.255.255.255 area 0", "network 10.0.12.0 0.0.0.3 area 1"}
            << QStringList{" network 10.0.0.0 0.255.255.255 area 0", " network 10.0.12.0 0.0.0.3 area 1"} << QStringList{};
        // A list takes the value as its wildcard: the address bits it leaves go.
        QTest::newRow("an access list keeps a mask as its wildcard") << QStringList{"access-list 10 permit 192.168.10.0 255.255.255.0"}
                                                                     << QStringList{"access-list 10 permit 0.0.0.0 255.255.255.0"} << QStringList{"0.0.0.255"};
        // An extended entry's source is treated the same way.
        QTest::newRow("an extended entry keeps a mask as its wildcard")
            << QStringList{"access-list 110 permit ip 192.168.10.0 255.255.255.0 any"}
            << QStringList{"access-list 110 permit ip 0.0.0.0 255.255.255.0 any"} << QStringList{"0.0.0.255"};
    }
    // The running configuration after the typed lines must hold every shows line and contain none
    // of the lacks.
    void networkStatementForms() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, lacks);
        const QStringList config = configAfter(typed);
        for (const QString& line : shows) QVERIFY2(config.contains(line), qPrintable(line + u'\n' + config.join(u'\n')));
        for (const QString& line : lacks)
            for (const QString& shown : config) QVERIFY2(!shown.contains(line), qPrintable(shown));
    }

    // Keys made again: the device asks whether they go, and replaces them only on yes.
    // The transcript replayed answers as typed and leaves the key the console left.
    void keyGeneratedAgain_data() {
        QTest::addColumn<QString>("command");
        // Each answer is typed then entered; "^C" is sent as Ctrl+C instead.
        QTest::addColumn<QStringList>("answers");  // to the device's questions, in order ("^C": abandoned)
        // The key size after the answers.
        QTest::addColumn<int>("bits");             // the key's size after
        // In order, from the command's prompt on.
        QTest::addColumn<QStringList>("shows");    // on the screen, from the command on
        const QString again = QStringLiteral("crypto key generate rsa modulus 2048");
        const QString asked = QStringLiteral("Do you really want to replace them? [yes/no]: ");
        const QString exist = QStringLiteral("% RSA keys named R1.lab.local exist already.");
        // yes replaces the 1024-bit key with 2048 bits.
        QTest::newRow("yes") << again << QStringList{"yes"} << 2048
                             << QStringList{"R1(config)#" + again, exist, asked + "yes", "% The key modulus size is 2048 bits",
                                            "% Generating 2048 bit RSA keys, keys will be non-exportable..."};
        // "Y" in capitals counts as yes.
        QTest::newRow("y, in capitals") << again << QStringList{"Y"} << 2048 << QStringList{asked + "Y", "% The key modulus size is 2048 bits"};
        // no keeps the old 1024-bit key.
        QTest::newRow("no") << again << QStringList{"no"} << 1024 << QStringList{exist, asked + "no", "R1(config)#"};
        // Enter alone keeps it too.
        QTest::newRow("Enter alone") << again << QStringList{""} << 1024 << QStringList{asked, "R1(config)#"};
        // Any word other than yes keeps it.
        QTest::newRow("another word") << again << QStringList{"maybe"} << 1024 << QStringList{asked + "maybe", "R1(config)#"};
        // Ctrl+C abandons the question.
        QTest::newRow("abandoned") << again << QStringList{"^C"} << 1024 << QStringList{asked + "^C", "R1(config)#"};
        // Without a size, yes leads to the size question; 768 is then used.
        QTest::newRow("yes, then the size asked") << QStringLiteral("crypto key generate rsa") << QStringList{"yes", "768"} << 768
                                                  << QStringList{asked + "yes", "How many bits in the modulus [512]: 768",
                                                                 "% Generating 768 bit RSA keys, keys will be non-exportable..."};
        // 100 is outside 360–4096, so the old key stays.
        QTest::newRow("yes, then a size out of range") << QStringLiteral("crypto key generate rsa") << QStringList{"yes", "100"} << 1024
                                                       << QStringList{"How many bits in the modulus [512]: 100",
                                                                      "% Key modulus size must be between 360 and 4096 bits"};
        // The same size still asks and replaces.
        QTest::newRow("the same size, yes") << QStringLiteral("crypto key generate rsa modulus 1024") << QStringList{"yes"} << 1024
                                            << QStringList{asked + "yes", "% The key modulus size is 1024 bits"};
    }
    // A 1024-bit key exists first. Generating again must ask, and the answers decide the key on
    // the console and in the replayed transcript.
    void keyGeneratedAgain() {
        QFETCH(QString, command);
        QFETCH(QStringList, answers);
        QFETCH(int, bits);
        QFETCH(QStringList, shows);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, 0, {"enter", "run:en", "run:conf t", "run:ip domain-name lab.local", "run:crypto key generate rsa modulus 1024"});
        // The screen line holding the prompt where the command will be typed.
        const qsizetype from = c.screen(0).size() - 1;  // the prompt the command is typed at
        play(c, 0, {"type:" + command, "enter"});
        // The session waits on the replace question.
        QCOMPARE(c.session(0).pending, Session::Pending::Replace);
        QCOMPARE(c.prompt(0), QStringLiteral("Do you really want to replace them? [yes/no]: "));
        // Each answer is typed and entered, or is a Ctrl+C.
        for (const QString& a : answers) play(c, 0, a == QLatin1String("^C") ? QStringList{"ctrlc"} : QStringList{"type:" + a, "enter"});
        // No question is pending afterwards, whatever the answer.
        QCOMPARE(c.session(0).pending, Session::Pending::None);
        QCOMPARE(c.network().devices[0].rsaBits, bits);
        const QStringList screen = c.screen(0).mid(from);
        qsizetype at = 0;
        for (const QString& line : shows) {
            const qsizetype found = screen.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing '%1' in:\n%2").arg(line, screen.join(u'\n'))));
            at = found + 1;
        }
        // The check replays the transcript and answers as the candidate did.
        const Replay r = replay(QString::fromLatin1(kTwoRouters), {}, c.transcript().split(QStringLiteral("\r\n")));
        QCOMPARE(r.network.devices[0].rsaBits, bits);
    }

    // The transcript follows the order things were shown across the devices: a line
    // names the device where the lines pass to another's screen, and each started
    // screen's prompt closes it, the last device's first; a question still waiting for
    // its answer, text not entered and screens never started are not there.
    void transcript_data() {
        // A step ending "~" is typed but not entered.
        QTest::addColumn<QStringList>("steps");  // "DEVICE:line" entered; "DEVICE:text~" typed, not entered
        QTest::addColumn<QStringList>("lines");
        // Nothing started: the transcript holds only the idle text.
        QTest::newRow("nothing started") << QStringList{} << QStringList{SimRules::kIdleText};
        // One screen: its lines, closed by its prompt.
        QTest::newRow("one device") << QStringList{"R1:en", "R1:conf t"}
                                    << QStringList{"R1>en", "R1#conf t", "Enter configuration commands, one per line.  End with CNTL/Z.", "R1(config)#"};
        // R2 first, then R1 started with text typed but not entered. R1's part shows only its
        // prompt "R1>", without the typed text.
        QTest::newRow("the second device, then the first started")
            << QStringList{"R2:en", "R1:sh ip ro~"} << QStringList{"R2>en", "R2#", "--- R1 ---", "R1>"};
        // Each change of device adds a "--- NAME ---" line where the lines pass to the other
        // screen.
        QTest::newRow("back and forth")
            << QStringList{"R1:en", "R2:en", "R1:conf t", "R2:show clock~"}
            << QStringList{"R1>en", "--- R2 ---", "R2>en", "--- R1 ---", "R1#conf t", "Enter configuration commands, one per line.  End with CNTL/Z.",
                           "R1(config)#", "--- R2 ---", "R2#"};
        // The save question answered after a visit to R2 appears after R1's name again, with its
        // output.
        QTest::newRow("a question answered after the other device")
            << QStringList{"R1:en", "R1:copy running-config startup-config", "R2:en", "R1:"}
            << QStringList{"R1>en", "R1#copy running-config startup-config", "--- R2 ---", "R2>en", "--- R1 ---",
                           "Destination filename [startup-config]? ", "Building configuration...", "[OK]", "R1#", "--- R2 ---", "R2#"};
        // A question still waiting does not appear, and R1 gets no closing prompt.
        QTest::newRow("a question left waiting")
            << QStringList{"R1:en", "R1:copy running-config startup-config", "R2:en"}
            << QStringList{"R1>en", "R1#copy running-config startup-config", "--- R2 ---", "R2>en", "R2#"};
        // A banner typed over a visit resumes after R1's name, and its closing line ends the
        // banner.
        QTest::newRow("a banner typed over a visit")
            << QStringList{"R1:en", "R1:conf t", "R1:banner motd #", "R1:Closed", "R2:en", "R1:for works#"}
            << QStringList{"R1>en", "R1#conf t", "Enter configuration commands, one per line.  End with CNTL/Z.", "R1(config)#banner motd #",
                           "Enter TEXT message.  End with the character '#'.", "Closed", "--- R2 ---", "R2>en", "--- R1 ---", "for works#",
                           "R1(config)#", "--- R2 ---", "R2#"};
        // After exit, R1's screen ends with "Press RETURN to get started.", and no prompt closes
        // it.
        QTest::newRow("logged out") << QStringList{"R1:exit", "R2:en"}
                                    << QStringList{"R1>exit", "", "R1 con0 is now available", "", "Press RETURN to get started.", "--- R2 ---",
                                                   "R2>en", "R2#"};
    }
    // Each step goes to R1 or R2, starting its session first when needed.
    void transcript() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        RouterConsole c;
        QString error;
        QVERIFY(c.start(QString::fromLatin1(kTwoRouters), &error));
        for (const QString& step : steps) {
            // Anything not starting "R1:" goes to session 1.
            const int s = step.startsWith(QLatin1String("R1:")) ? 0 : 1;
            // The first step on a session presses Enter to start it.
            if (!c.session(s).started) c.enter(s);
            const QString line = step.mid(3);
            // "~" means the text is typed without Enter.
            if (line.endsWith(u'~')) c.typeText(s, line.chopped(1));
            else c.run(s, line);
        }
        // The transcript's lines are separated by "\r\n".
        QCOMPARE(c.transcript().split(QStringLiteral("\r\n")), lines);
    }

    // A command the device refuses because of what it is or has: the router's message,
    // and nothing changed.
    void refusedByWhatIsThere_data() {
        QTest::addColumn<int>("device");
        // Typed from privileged mode before the line.
        QTest::addColumn<QStringList>("context");  // from privileged mode
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("% Invalid input at the '^' marker.");
        // VLAN 1 cannot be shut.
        QTest::newRow("the default VLAN shut") << 2 << QStringList{"conf t", "vlan 1"} << "shutdown" << "%Default VLAN 1 may not be shut down.";
        // Nor suspended.
        QTest::newRow("the default VLAN suspended") << 2 << QStringList{"conf t", "vlan 1"} << "state suspend" << "%Default VLAN 1 may not be suspended.";
        // A list containing VLAN 1 is refused for VLAN 1.
        QTest::newRow("VLANs 1 and 30 shut together") << 2 << QStringList{"conf t", "vlan 1,30"} << "shutdown" << "%Default VLAN 1 may not be shut down.";
        // The older default VLANs, such as 1003, cannot be suspended either.
        QTest::newRow("a default VLAN of the old kinds") << 2 << QStringList{"conf t", "vlan 1003"} << "state suspend" << "%Default VLAN 1003 may not be suspended.";
        QTest::newRow("the backbone a stub") << 0 << QStringList{"conf t", "router ospf 1"} << "area 0 stub" << "% OSPF: Backbone can not be configured as stub area";
        // Null0 takes no next hop.
        QTest::newRow("Null0 with a next hop") << 0 << QStringList{"conf t"} << "ip route 3.3.3.0 255.255.255.0 Null0 10.0.12.2" << invalid;
        // Null0 is the only null interface.
        QTest::newRow("a Null interface but the one") << 0 << QStringList{"conf t"} << "ip route 3.3.3.0 255.255.255.0 Null1" << invalid;
        // 25:00:00 is not a time.
        QTest::newRow("a time that is none") << 0 << QStringList{} << "clock set 25:00:00 1 March 2024" << invalid;
        // February has no 31st.
        QTest::newRow("a day the month lacks") << 0 << QStringList{} << "clock set 10:00:00 31 February 2024" << invalid;
        // An unknown month name is refused.
        QTest::newRow("a month that is none") << 0 << QStringList{} << "clock set 10:00:00 1 Smarch 2024" << invalid;
        // Enable to a level with no password is refused.
        QTest::newRow("a level with no password") << 0 << QStringList{} << "enable 7" << "% No password set";
    }
    // The refused line prints its message just above the next prompt, and the configuration stays
    // exactly as before.
    void refusedByWhatIsThere() {
        QFETCH(int, device);
        QFETCH(QStringList, context);
        QFETCH(QString, line);
        QFETCH(QString, message);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, device, {"enter", "run:en"});
        for (const QString& l : context) play(c, device, {"run:" + l});
        const QStringList before = c.network().runningConfig(c.network().devices[device], true);
        play(c, device, {"bad:" + line});
        // size − 2 is the line above the prompt that follows the refusal.
        QCOMPARE(c.screen(device).at(c.screen(device).size() - 2), message);
        QCOMPARE(c.network().runningConfig(c.network().devices[device], true), before);
    }

    // Settings taken, shown where a router shows them, and what they change of the
    // looks; none of them changes what the devices pass. Typed from privileged mode.
    void settingsTaken_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("typed");
        // Checked from the prompt where the first line is typed.
        QTest::addColumn<QStringList>("shows");  // on the screen after the first line typed, in order
        // Checked only in the last line's output.
        QTest::addColumn<QStringList>("never");
        using L = QStringList;
        // "service timestamps" alone sets debug uptime; the log setting stays.
        QTest::newRow("timestamps") << 0 << L{"conf t", "service timestamps log datetime msec", "service timestamps", "do show run"}
                                    << L{"service timestamps debug uptime", "service timestamps log datetime msec"} << L{};
        // Removing the log setting removes the line.
        QTest::newRow("timestamps taken back") << 0 << L{"conf t", "service timestamps log uptime", "no service timestamps log", "do show run"} << L{}
                                               << L{"service timestamps"};
        // With discovery off, the neighbour look says CDP is not enabled and prints no total.
        QTest::newRow("no discovery") << 0 << L{"conf t", "no cdp run", "do show run", "do show cdp neighbors"} << L{"no cdp run", "% CDP is not enabled"}
                                      << L{"Total cdp entries"};
        // Discovery back on, and g0/0 up towards S1, finds one neighbour.
        QTest::newRow("discovery back") << 0 << L{"conf t", "int g0/0", "no shutdown", "exit", "no cdp run", "cdp run", "do show cdp neighbors"}
                                        << L{"Total cdp entries displayed : 1"} << L{"% CDP is not enabled"};
        // Discovery off on g0/0 alone leaves no neighbours and S1 unseen.
        QTest::newRow("no discovery on the link to the switch") << 0 << L{"conf t", "int g0/0", "no shutdown", "no cdp enable", "do show run", "do show cdp neighbors"}
                                                                << L{" no cdp enable", "Total cdp entries displayed : 0"} << L{"S1 "};
        // Turned back on, the switch is found again.
        QTest::newRow("discovery on the link to the switch again") << 0 << L{"conf t", "int g0/0", "no shutdown", "no cdp enable", "cdp enable", "do show cdp neighbors"}
                                                                   << L{"Total cdp entries displayed : 1"} << L{};
        // The switch refuses its detail look with discovery off.
        QTest::newRow("no discovery on the switch") << 2 << L{"conf t", "no cdp run", "do show cdp neighbors detail"} << L{"% CDP is not enabled"}
                                                    << L{"Device ID"};
        QTest::newRow("the other discovery") << 0 << L{"conf t", "lldp run", "do show run"} << L{"lldp run"} << L{};
        QTest::newRow("classless routing off") << 0 << L{"conf t", "no ip classless", "do show run"} << L{"no ip classless"} << L{};
        QTest::newRow("classless routing on") << 0 << L{"conf t", "no ip classless", "ip classless", "do show run"} << L{} << L{"classless"};
        // The interface MTU shows in "show interfaces", the IP MTU in "show ip interface", and all
        // three settings in the configuration.
        QTest::newRow("transmission units") << 0 << L{"conf t", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "mtu 1400", "ip mtu 1300", "bandwidth 10000",
                                                      "do show interfaces g0/1", "do show ip interface g0/1", "do show run interface g0/1"}
                                            << L{"  MTU 1400 bytes, BW 10000 Kbit/sec", "  MTU is 1300 bytes", " bandwidth 10000", " mtu 1400", " ip mtu 1300"}
                                            << L{};
        // Without its own IP MTU, IP uses the interface's 1400.
        QTest::newRow("the interface's unit for IP") << 0 << L{"conf t", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "mtu 1400", "do show ip interface g0/1"}
                                                     << L{"  MTU is 1400 bytes"} << L{};
        // Removing one helper address leaves the other.
        QTest::newRow("a relay") << 0 << L{"conf t", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "ip helper-address 10.9.9.9",
                                           "ip helper-address 10.9.9.10", "no ip helper-address 10.9.9.9", "do show ip interface g0/1", "do show run"}
                                 << L{"  Helper address is 10.9.9.10", " ip helper-address 10.9.9.10"} << L{"10.9.9.9"};
        // Under the lines, privilege level is written before transport output.
        QTest::newRow("lines: outgoing and level") << 0 << L{"conf t", "line vty 0 4", "transport output ssh", "privilege level 15", "do show run"}
                                                   << L{"line vty 0 4", " privilege level 15", " transport output ssh", "line vty 5 15"} << L{};
        // Level 1 is the default and is not written.
        QTest::newRow("a level of 1 is none") << 0 << L{"conf t", "line vty 0 4", "privilege level 1", "do show run"} << L{} << L{"privilege"};
        QTest::newRow("NetBIOS servers") << 0 << L{"conf t", "ip dhcp pool LAN", "netbios-name-server 10.0.0.9 10.0.0.10", "do show run"}
                                         << L{"ip dhcp pool LAN", " netbios-name-server 10.0.0.9 10.0.0.10"} << L{};
        // Written in order: conflict logging, ping packets, then the translation timeout.
        QTest::newRow("translations' timeout and DHCP's checks") << 0 << L{"conf t", "ip nat translation timeout 600", "ip dhcp ping packets 0",
                                                                           "no ip dhcp conflict logging", "do show run"}
                                                                 << L{"no ip dhcp conflict logging", "ip dhcp ping packets 0", "ip nat translation timeout 600"} << L{};
        // The defaults typed (86400, 2, logging on) write nothing.
        QTest::newRow("defaults typed are no settings") << 0 << L{"conf t", "ip nat translation timeout 86400", "ip dhcp ping packets 2", "ip dhcp conflict logging",
                                                                  "do show run"}
                                                        << L{} << L{"timeout", "ping packets", "conflict"};
        // VTP transparent mode prints its notice. "portfast trunk" replaces plain portfast rather
        // than adding to it.
        QTest::newRow("the switch's tree and VTP") << 2 << L{"conf t", "spanning-tree mode rapid-pvst", "vtp mode transparent", "int fa0/3",
                                                             "spanning-tree portfast trunk", "spanning-tree bpduguard enable", "do show run"}
                                                   << L{"Setting device to VTP Transparent mode for VLANS.", "spanning-tree mode rapid-pvst", "vtp mode transparent",
                                                        "interface FastEthernet0/3", " spanning-tree portfast trunk", " spanning-tree bpduguard enable"}
                                                   << L{"= spanning-tree portfast"};
        // rapid-pvst and server are defaults the console does not write; here pvst and server
        // typed write nothing.
        QTest::newRow("the switch's defaults typed") << 2 << L{"conf t", "spanning-tree mode pvst", "vtp mode server", "do show run"} << L{}
                                                     << L{"spanning-tree mode", "vtp mode"};
        // Plain portfast followed by portfast trunk leaves only the trunk form.
        QTest::newRow("portfast, then portfast on trunks") << 2 << L{"conf t", "int fa0/3", "spanning-tree portfast", "spanning-tree portfast trunk", "do show run"}
                                                           << L{" spanning-tree portfast trunk"} << L{"= spanning-tree portfast"};
        // What the routing process reminds of, and shows.
        QTest::newRow("the reference bandwidth") << 0 << L{"conf t", "router ospf 1", "auto-cost reference-bandwidth 1000", "do show ip ospf", "do show run"}
            << L{"% OSPF: Reference bandwidth is changed.", "        Please ensure reference bandwidth is consistent across all routers.",
                 " Reference bandwidth unit is 1000 mbps", " auto-cost reference-bandwidth 1000"}
            << L{};
        // The same reference typed again does not print the reminder again.
        QTest::newRow("the reference bandwidth typed again") << 0 << L{"conf t", "router ospf 1", "auto-cost reference-bandwidth 1000", "auto-cost reference-bandwidth 1000"}
                                                             << L{} << L{"Reference bandwidth is changed"};
        // Redistributing connected without subnets warns that only classful networks go. The
        // process shows it as a boundary router with one stub area.
        QTest::newRow("redistribution and a stub area") << 0 << L{"conf t", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "router ospf 1",
                                                                  "network 10.0.12.0 0.0.0.3 area 5", "area 5 stub", "redistribute connected",
                                                                  "redistribute static subnets", "do show ip protocols", "do show ip ospf", "do show run"}
            << L{"% Only classful networks will be redistributed", "  It is an autonomous system boundary router", "  Redistributing External Routes from,",
                 "    connected", "    static, includes subnets in redistribution", " Number of areas in this router is 1. 0 normal 1 stub 0 nssa",
                 "        It is a stub area", " area 5 stub", " redistribute connected", " redistribute static subnets"}
            << L{};
        // With subnets there is no warning.
        QTest::newRow("redistribution with subnets: no warning") << 0 << L{"conf t", "router ospf 1", "redistribute static subnets"} << L{}
                                                                 << L{"classful"};
        // Enable while already privileged asks nothing.
        QTest::newRow("enable in privileged mode") << 0 << L{"enable", "show clock"} << L{"R1#enable", "R1#show clock"} << L{"Password"};
        // "enable 1" drops to user mode.
        QTest::newRow("enable 1 in privileged mode") << 0 << L{"enable 1"} << L{"R1#enable 1", "R1>"} << L{};
        QTest::newRow("enable 15 in privileged mode") << 0 << L{"enable 15"} << L{"R1#enable 15", "R1#"} << L{};
    }
    // The session starts privileged; every line must be accepted, then the two checks run.
    void settingsTaken() {
        QFETCH(int, device);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        play(c, device, {"enter", "run:en"});
        // The prompt where the first line is typed.
        const qsizetype from = c.screen(device).size() - 1;
        qsizetype last = from;  // where the last line typed stands: what it shows never holds `never`
        for (const QString& line : typed) {
            // The prompt where each line is typed; after the loop it is the last line's.
            last = c.screen(device).size() - 1;
            play(c, device, {"run:" + line});
        }
        checkLines(c.screen(device).mid(from), shows, {});
        // The never column applies only to the last line's output.
        checkLines(c.screen(device).mid(last + 1), {}, never);
    }

    // The device's clock: set by "clock set" (the day and month either way round), it runs
    // on with the console's clock and is no longer marked untrusted.
    void clockSet_data() {
        QTest::addColumn<QString>("set");
        // Seconds stepped after setting.
        QTest::addColumn<int>("after");  // seconds
        QTest::addColumn<QString>("shows");
        // Seconds are shown with milliseconds, and the weekday is worked out from the date.
        QTest::newRow("day, month") << "clock set 10:30:00 15 March 2024" << 0 << "10:30:00.000 UTC Fri Mar 15 2024";
        // Month before day is accepted; 90 s later the clock reads 10:31:30.
        QTest::newRow("month, day") << "clock set 10:30:00 March 15 2024" << 90 << "10:31:30.000 UTC Fri Mar 15 2024";
        // "dec" matches December. 23:59:50 plus 15 s rolls into the next day and year, 00:00:05.
        QTest::newRow("a month by its beginning") << "clock set 23:59:50 31 dec 2023" << 15 << "00:00:05.000 UTC Mon Jan 1 2024";
        // Single-digit fields are padded to "01:02:03".
        QTest::newRow("a leap day") << "clock set 1:2:3 29 February 2024" << 0 << "01:02:03.000 UTC Thu Feb 29 2024";
    }
    // The shown clock, read on the line above the prompt, starts with "*" until it is set. Once
    // set, it runs with the test clock.
    void clockSet() {
        QFETCH(QString, set);
        QFETCH(int, after);
        QFETCH(QString, shows);
        RouterConsole c;
        TestClock clock(c);
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // Forty seconds pass before the first look, with the clock still unset.
        clock.step(40);
        play(c, 0, {"enter", "run:en", "run:show clock"});
        // "*" marks a clock never set.
        QVERIFY2(c.screen(0).at(c.screen(0).size() - 2).startsWith(u'*'), qPrintable(c.screenText(0)));  // never set
        play(c, 0, {"run:" + set});
        // The set clock runs with the test clock.
        clock.step(after);
        play(c, 0, {"run:show clock"});
        QCOMPARE(c.screen(0).at(c.screen(0).size() - 2), shows);
        // The other device keeps its own clock.
        play(c, 1, {"enter", "run:show clock"});
        // Setting R1's clock leaves R2's marked as never set.
        QVERIFY(c.screen(1).at(c.screen(1).size() - 2).startsWith(u'*'));
    }

    // A console line at level 15 starts its sessions in privileged mode, also after a logout.
    void consoleLineLevel() {
        // The console line's level decides the mode a new session starts in; a replay of the
        // transcript must start the same way.
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QString::fromLatin1(kTwoRouters), &error), qPrintable(error));
        // Level 15 on the console line; after exit and Enter, the session opens in privileged
        // mode.
        play(c, 0, {"enter", "run:en", "run:conf t", "run:line con 0", "run:privilege level 15", "run:end", "run:exit", "enter"});
        QCOMPARE(c.prompt(0), QStringLiteral("R1#"));
        // "no privilege level" brings new sessions back to user mode.
        play(c, 0, {"run:conf t", "run:line con 0", "run:no privilege level", "run:end", "run:exit", "enter"});
        QCOMPARE(c.prompt(0), QStringLiteral("R1>"));
        // The replay starts where the candidate's session started.
        play(c, 0, {"run:en", "run:conf t", "run:line con 0", "run:privilege level 15", "run:end", "run:exit", "enter", "run:conf t", "run:hostname Edge"});
        // The replay must apply the hostname typed in that session.
        const Replay r = replay(QString::fromLatin1(kTwoRouters), {}, c.transcript().split(QStringLiteral("\r\n")));
        QCOMPARE(r.network.devices[0].hostname, QStringLiteral("Edge"));
    }

    // A neighbour that comes up or goes down is logged on its router's screen: at once
    // when its own interface stops or its process is cleared, when the dead interval has
    // passed since its last hello when its hellos no longer come through (both screens
    // are looked at after that); the two routers of the OSPF pair, after the lines of a row.
    void adjacencyLogged_data() {
        QTest::addColumn<QStringList>("r1");
        QTest::addColumn<QStringList>("r2");
        // Adjacency lines expected on R1's screen, in order.
        QTest::addColumn<QStringList>("r1Logs");
        QTest::addColumn<QStringList>("r2Logs");
        using L = QStringList;
        const QString head = QStringLiteral("%OSPF-5-ADJCHG: Process 1, Nbr ");
        const QString onLink = QStringLiteral(" on GigabitEthernet0/1 from ");
        // "FULL to DOWN" with the reason.
        auto down = [&](const QString& id, const QString& why) { return head + id + onLink + "FULL to DOWN, Neighbor Down: " + why; };
        // "LOADING to FULL".
        auto up = [&](const QString& id) { return head + id + onLink + "LOADING to FULL, Loading Done"; };
        const QString r1Id = QStringLiteral("172.16.1.1"), r2Id = QStringLiteral("172.16.2.1");
        const QString detached = QStringLiteral("Interface down or detached"), dead = QStringLiteral("Dead timer expired");
        // No change: nothing logged.
        QTest::newRow("as configured") << L{} << L{} << L{} << L{};
        // A shut link logs the neighbour down as detached on both routers.
        QTest::newRow("R1's link shut") << L{"shutdown"} << L{} << L{down(r2Id, detached)} << L{down(r1Id, detached)};
        // Up again, both log the neighbour full again.
        QTest::newRow("R1's link shut and brought up") << L{"shutdown", "no shutdown"} << L{} << L{down(r2Id, detached), up(r2Id)}
                                                       << L{down(r1Id, detached), up(r1Id)};
        // Hellos no longer accepted: both sides drop by dead timer.
        QTest::newRow("a hello interval at one end") << L{"ip ospf hello-interval 5"} << L{} << L{down(r2Id, dead)} << L{down(r1Id, dead)};
        // The hellos agree again before either dead timer runs out: the adjacency holds.
        QTest::newRow("the same hello at both ends") << L{"ip ospf hello-interval 5"} << L{"ip ospf hello-interval 5"} << L{} << L{};
        // R2's passive link detaches at R2 at once; R1 waits for the dead timer.
        QTest::newRow("R2's link passive") << L{} << L{"router:passive-interface g0/1"} << L{down(r2Id, dead)} << L{down(r1Id, detached)};
        // Plain authentication at one end makes both sides time out.
        QTest::newRow("plain text at one end") << L{"ip ospf authentication"} << L{} << L{down(r2Id, dead)} << L{down(r1Id, dead)};
        // Priority 0 at both ends drops the state below full without logging.
        QTest::newRow("priority 0 at both ends: no longer full, still there") << L{"ip ospf priority 0"} << L{"ip ospf priority 0"} << L{} << L{};
        // Point-to-point at one end stays full, with nothing logged.
        QTest::newRow("point-to-point at one end: full, no routes") << L{"ip ospf network point-to-point"} << L{} << L{} << L{};
        // R1's hellos, once its process starts again, name no neighbour: R2 resets its side
        // at once, and the adjacency forms again (with R1's new id).
        const QString reset = QStringLiteral("Adjacency forced to reset");
        // R1's clear logs R2 detached then up again. R2 logs the reset, then R1 up under its new
        // id.
        QTest::newRow("R1's process cleared for a new id")
            << L{"router:router-id 9.9.9.9", "clear"} << L{} << L{down(r2Id, detached), up(r2Id)} << L{down(r1Id, reset), up("9.9.9.9")};
        // Cleared with the same id, R2 logs R1 up under its old id.
        QTest::newRow("R1's process cleared, its id as it was") << L{"clear"} << L{} << L{down(r2Id, detached), up(r2Id)}
                                                                << L{down(r1Id, reset), up(r1Id)};
    }
    // After 45 seconds, past the dead interval of 40, each screen's adjacency lines must equal the
    // row's exactly, in order.
    void adjacencyLogged() {
        QFETCH(QStringList, r1);
        QFETCH(QStringList, r2);
        QFETCH(QStringList, r1Logs);
        QFETCH(QStringList, r2Logs);
        RouterConsole c;
        TestClock clock(c);
        startOspfPair(c, r1, r2);
        if (QTest::currentTestFailed()) return;
        // 45 seconds is more than the default dead interval of 40.
        clock.step(45);
        play(c, 0, {"enter"});
        play(c, 1, {"enter"});
        // Only the "%OSPF-5-ADJCHG" lines are compared, exactly and in order.
        QCOMPARE(c.screen(0).filter(QStringLiteral("%OSPF-5-ADJCHG")), r1Logs);
        QCOMPARE(c.screen(1).filter(QStringLiteral("%OSPF-5-ADJCHG")), r2Logs);
    }

    // Route ages and the neighbour's dead time run with the clock: the route's age from
    // when it came up, the dead time from the last hello (every 10 seconds), counted down
    // from the dead interval and never shown whole (a little of it has always gone by).
    void agesAndDeadTimes_data() {
        // "wait:N" steps the clock N seconds; other steps are typed at R1's g0/1.
        QTest::addColumn<QStringList>("steps");  // "wait:SECONDS", or a line typed at R1's g0/1
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("dead");
        // The dead time never shows whole. It reads 40 − (seconds since the last hello) − 1,
        // hellos coming every 10 seconds: at once, 39.
        QTest::newRow("at once") << QStringList{} << "00:00:00" << "00:00:39";
        // 3 seconds after the hello at 0: 40 − 3 − 1 = 36.
        QTest::newRow("three seconds") << QStringList{"wait:3"} << "00:00:03" << "00:00:36";
        // At 30 a hello has just come, so 39.
        QTest::newRow("a hello just come") << QStringList{"wait:30"} << "00:00:30" << "00:00:39";
        // At 59 the last hello was at 50: 40 − 9 − 1 = 30.
        QTest::newRow("just before a hello") << QStringList{"wait:59"} << "00:00:59" << "00:00:30";
        // 41 seconds in steps: the age is 41 and the dead time 40 − 1 − 1 = 38.
        QTest::newRow("in steps") << QStringList{"wait:20", "wait:21"} << "00:00:41" << "00:00:38";
        // 3661 s is 01:01:01, and 3661 is one past a hello, so 38.
        QTest::newRow("an hour and more") << QStringList{"wait:3661"} << "01:01:01" << "00:00:38";
        // 93600 s is one day and two hours, shown "1d02h".
        QTest::newRow("a day and two hours") << QStringList{"wait:93600"} << "1d02h" << "00:00:39";
        // 691200 s is eight days, shown "1w1d".
        QTest::newRow("eight days") << QStringList{"wait:691200"} << "1w1d" << "00:00:39";
        // The link shut at 100 and up at 102: the route and the hellos start again, so 5 s later
        // the age is 00:00:05 and the dead time 34.
        QTest::newRow("the link shut and up again later") << QStringList{"wait:100", "shutdown", "wait:2", "no shutdown", "wait:5"} << "00:00:05" << "00:00:34";
        // A description keeps the neighbour, so the age counts from the start: 105 s is 00:01:45,
        // with 5 s since the hello at 100, 34.
        QTest::newRow("a change that keeps the neighbour") << QStringList{"wait:100", "description to R2", "wait:5"} << "00:01:45" << "00:00:34";
    }
    // Sets up the pair, then enters R1's g0/1 so steps type there, and checks the route age and
    // the dead time.
    void agesAndDeadTimes() {
        QFETCH(QStringList, steps);
        QFETCH(QString, age);
        QFETCH(QString, dead);
        RouterConsole c;
        TestClock clock(c);
        startOspfPair(c, {}, {});
        if (QTest::currentTestFailed()) return;
        // startOspfPair leaves the session privileged, so configuration is entered again.
        play(c, 0, {"run:conf t", "run:interface g0/1"});
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("wait:"))) clock.step(step.mid(5).toInt());
            else play(c, 0, {"run:" + step});
        }
        play(c, 0, {"run:do show ip route ospf", "run:do show ip ospf neighbor"});
        // The neighbour's priority column is 1 and R2 stays DR.
        checkScreen(c, 0, {"O        172.16.2.1/32 [110/2] via 10.0.12.2, " + age + ", GigabitEthernet0/1",
                           "172.16.2.1        1   FULL/DR         " + dead + "    10.0.12.2       GigabitEthernet0/1"},
                    {});
    }

    // A router id set while the process has neighbours waits, with the router's notice,
    // for the process to be cleared: the router asks first, and only yes clears it.
    void routerIdWaitsForClear_data() {
        // Typed in R1's process 1.
        QTest::addColumn<QStringList>("typed");    // in R1's process 1
        // The clear command typed in privileged mode.
        QTest::addColumn<QString>("clear");        // the command typed in privileged mode
        QTest::addColumn<QString>("answer");
        // How many times the reload notice is printed.
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("before");  // R1's id before the answer
        QTest::addColumn<QString>("after");
        using L = QStringList;
        const QString all = QStringLiteral("clear ip ospf process");
        // yes clears, and the new id takes effect.
        QTest::newRow("cleared") << L{"router-id 9.9.9.9"} << all << "yes" << 1 << "172.16.1.1" << "9.9.9.9";
        // "y" counts as yes.
        QTest::newRow("cleared, yes abbreviated") << L{"router-id 9.9.9.9"} << all << "y" << 1 << "172.16.1.1" << "9.9.9.9";
        // no keeps the old id in force.
        QTest::newRow("clearing declined") << L{"router-id 9.9.9.9"} << all << "no" << 1 << "172.16.1.1" << "172.16.1.1";
        // Enter takes the default answer, no.
        QTest::newRow("Enter takes the default") << L{"router-id 9.9.9.9"} << all << "" << 1 << "172.16.1.1" << "172.16.1.1";
        // Clearing process 1 by number applies the id.
        QTest::newRow("the process cleared by its number") << L{"router-id 9.9.9.9"} << "clear ip ospf 1 process" << "yes" << 1 << "172.16.1.1" << "9.9.9.9";
        // Clearing process 2 leaves process 1's id waiting.
        QTest::newRow("another process cleared") << L{"router-id 9.9.9.9"} << "clear ip ospf 2 process" << "yes" << 1 << "172.16.1.1" << "172.16.1.1";
        // Setting the id back to the one in force still prints one notice; clearing then changes
        // nothing.
        QTest::newRow("set back to the id in force") << L{"router-id 9.9.9.9", "router-id 172.16.1.1"} << all << "yes" << 1 << "172.16.1.1" << "172.16.1.1";
        // Two new ids print two notices; the second is taken.
        QTest::newRow("set twice") << L{"router-id 9.9.9.9", "router-id 8.8.8.8"} << all << "yes" << 2 << "172.16.1.1" << "8.8.8.8";
        // "no router-id" withdraws the waiting id.
        QTest::newRow("taken away again") << L{"router-id 9.9.9.9", "no router-id"} << all << "yes" << 1 << "172.16.1.1" << "172.16.1.1";
        // Without neighbours the id is taken at once.
        QTest::newRow("no neighbours") << L{"passive-interface g0/1", "router-id 9.9.9.9"} << all << "yes" << 0 << "9.9.9.9" << "9.9.9.9";
    }
    // Sets the id in R1's process, counts the notices, clears with the row's answer, and checks
    // the id before and after.
    void routerIdWaitsForClear() {
        QFETCH(QStringList, typed);
        QFETCH(QString, clear);
        QFETCH(QString, answer);
        QFETCH(int, notices);
        QFETCH(QString, before);
        QFETCH(QString, after);
        RouterConsole c;
        startOspfPair(c, {}, {});
        if (QTest::currentTestFailed()) return;
        play(c, 0, {"run:conf t", "run:router ospf 1"});
        for (const QString& line : typed) play(c, 0, {"run:" + line});
        play(c, 0, {"run:end", "run:show ip protocols"});
        // Each change of the id while neighbours exist prints one notice.
        QCOMPARE(c.screen(0).filter(QStringLiteral("% OSPF: Reload or use \"clear ip ospf process\" command, for this to take effect")).size(), notices);
        checkScreen(c, 0, {"R1#show ip protocols", "  Router ID " + before}, {});
        play(c, 0, {"run:" + clear});
        // The question names process 1 or 2, or all processes, from the digit in the clear
        // command.
        QCOMPARE(c.prompt(0), clear.contains(u'1') ? QStringLiteral("Reset OSPF process 1? [no]: ")
                              : clear.contains(u'2') ? QStringLiteral("Reset OSPF process 2? [no]: ")
                                                     : QStringLiteral("Reset ALL OSPF processes? [no]: "));
        // The answer is typed and entered; the look then shows the id in force.
        play(c, 0, {"type:" + answer, "enter", "run:show ip protocols"});
        QCOMPARE(c.network().ospfRouterId(c.network().devices[0]).text(), after);
        // The question is echoed with the answer typed after it.
        checkScreen(c, 0, {c.prompt(0).left(0) + (clear.contains(u'1') ? "Reset OSPF process 1? [no]: " : clear.contains(u'2') ? "Reset OSPF process 2? [no]: "
                                                                                                               : "Reset ALL OSPF processes? [no]: ") + answer,
                           "  Router ID " + after},
                    {});
        // The configuration holds the id set, in force or not.
        const QStringList config = c.network().runningConfig(c.network().devices[0]);
        // The id line is written exactly when the row ends with a router-id line.
        const QString last = typed.last();
        QCOMPARE(config.contains(QStringLiteral(" ") + last), last.startsWith(QLatin1String("router-id")));
    }

    // A transcript replayed on a fresh console leaves every device as the candidate left
    // it, in whatever order the lines were typed across the devices, questions answered
    // after a visit to another device, banners typed over one.
    void replayInTypedOrder_data() {
        // Steps typed on R1 or R2 of the OSPF pair.
        QTest::addColumn<QStringList>("steps");  // "DEVICE:line" entered
        using L = QStringList;
        // Lines alternate between the routers.
        QTest::newRow("lines in turn") << L{"R1:en", "R2:en", "R1:conf t", "R2:conf t", "R1:hostname Edge", "R2:int g0/1", "R1:int lo1", "R2:description to Edge",
                                            "R1:ip address 1.1.1.1 255.255.255.255"};
        // The save question answered after a visit to R2.
        QTest::newRow("a save answered after the other router") << L{"R1:en", "R1:copy running-config startup-config", "R2:en", "R2:conf t", "R1:",
                                                                     "R2:hostname Far"};
        // A save question never answered.
        QTest::newRow("a save left unanswered") << L{"R1:en", "R1:copy running-config startup-config", "R2:en", "R2:conf t", "R2:hostname Far"};
        // The enable secret typed after a visit to R2 still opens privileged mode.
        QTest::newRow("the secret given after the other router")
            << L{"R1:en", "R1:conf t", "R1:enable secret S3cr3t", "R1:end", "R1:disable", "R1:enable", "R2:en", "R1:S3cr3t", "R1:conf t", "R1:hostname Edge"};
        // A wrong secret, then the right one after a visit.
        QTest::newRow("a wrong secret, the right one after the other router")
            << L{"R1:en", "R1:conf t", "R1:enable secret S3cr3t", "R1:end", "R1:disable", "R1:enable", "R1:wrong", "R2:en", "R2:conf t", "R1:S3cr3t",
                 "R1:conf t", "R1:hostname Edge"};
        // A wrong secret, left at the second prompt.
        QTest::newRow("a wrong secret, left there")
            << L{"R1:en", "R1:conf t", "R1:enable secret S3cr3t", "R1:end", "R1:disable", "R1:enable", "R1:wrong", "R2:en", "R2:conf t", "R2:hostname Far"};
        // A banner begun on R1 and finished after R2's changes.
        QTest::newRow("a banner over a visit")
            << L{"R1:en", "R1:conf t", "R1:banner motd #", "R1:Closed", "R2:en", "R2:conf t", "R2:hostname Far", "R1:for works#", "R1:hostname Edge"};
        // A banner whose text looks like a log line, typed while R2's link goes down.
        QTest::newRow("a banner while a neighbour goes")
            << L{"R1:en", "R1:conf t", "R1:banner motd #", "R2:en", "R2:conf t", "R2:int g0/1", "R2:shutdown", "R1:%OSPF-5 seen?#", "R2:no shutdown"};
        // The replace question answered after a visit.
        QTest::newRow("keys replaced after the other router")
            << L{"R1:en", "R1:conf t", "R1:hostname Edge", "R1:ip domain-name lab.test", "R1:crypto key generate rsa modulus 1024",
                 "R1:crypto key generate rsa modulus 2048", "R2:en", "R1:yes"};
        // The clear question answered after R2's look.
        QTest::newRow("the process cleared after the other router")
            << L{"R1:en", "R1:conf t", "R1:router ospf 1", "R1:router-id 9.9.9.9", "R1:do clear ip ospf process", "R2:en", "R2:show ip ospf neighbor", "R1:yes"};
        // Clearing declined after a visit.
        QTest::newRow("clearing declined after the other router")
            << L{"R1:en", "R1:conf t", "R1:router ospf 1", "R1:router-id 9.9.9.9", "R1:do clear ip ospf process", "R2:en", "R1:no"};
        // R1 logged out, R2 changed, then R1 back in.
        QTest::newRow("logged out, the other router, back")
            << L{"R1:en", "R1:exit", "R2:en", "R2:conf t", "R2:hostname Far", "R1:en", "R1:conf t", "R1:hostname Edge"};
    }
    // Runs the steps on the OSPF pair. Replaying the transcript, or the screens grouped per
    // device, must leave every device as typed.
    void replayInTypedOrder() {
        QFETCH(QStringList, steps);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(ospfPairStart(), &error), qPrintable(error));
        for (const QString& step : steps) {
            const int s = step.startsWith(QLatin1String("R1:")) ? 0 : 1;
            if (!c.session(s).started) c.enter(s);
            // The step's result is ignored; rows include wrong secrets and answers that are not
            // commands.
            c.run(s, step.mid(3));
        }
        // As saved now, and as earlier consoles saved it: each screen's lines together,
        // each closed by its prompt or the question it waits on.
        QStringList grouped;
        // Each started screen's lines, then its prompt, unless the session waits for Return.
        for (int s = 0; s < c.count(); ++s)
            if (c.session(s).started) grouped << c.session(s).lines << (c.session(s).awaitingReturn ? QStringList{} : QStringList{c.prompt(s)});
        // Both forms must replay to the same devices.
        for (const QStringList& transcript : {c.transcript().split(QStringLiteral("\r\n")), grouped}) {
            const Replay r = replay(ospfPairStart(), {}, transcript);
            for (int d = 0; d < c.network().devices.size(); ++d) {
                const Device& typed = c.network().devices[d];
                const Device& again = r.network.devices[d];
                // The running configuration read with true, the startup configuration, the banner
                // and the OSPF router id in force must all match.
                QCOMPARE(r.network.runningConfig(again, true), c.network().runningConfig(typed, true));
                QCOMPARE(again.startupConfig, typed.startupConfig);
                QCOMPARE(again.banner, typed.banner);
                QCOMPARE(r.network.ospfRouterId(again), c.network().ospfRouterId(typed));
            }
        }
    }

    void startingFileErrors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Start texts: device lines name a device and its kind, link lines join two device
        // interfaces, lan lines cable hosts to one port, and config lines type commands.
        QTest::newRow("unknown device in a link") << "device R1 router\nlink R1 g0/0 R9 g0/0" << "line 2: unknown device R9";
        // The interface is checked against the device's kind: R1 has no fa0/1.
        QTest::newRow("no such interface") << "device R1 router\ndevice S1 switch\nlink R1 fa0/1 S1 fa0/1"
                                           << "line 3: R1 has no interface fa0/1";
        QTest::newRow("command fails") << "device R1 router\n\nconfig R1 configure terminal\nconfig R1 ip adress 1.1.1.1"
                                       << "line 4: ip adress 1.1.1.1: % Invalid input at the '^' marker.";
        // Only router and switch are kinds.
        QTest::newRow("bad kind") << "device R1 firewall" << "line 1: expected: device NAME router|switch";
        QTest::newRow("hosts on an unknown device") << "device R1 router\nlan R9 g0/0" << "line 2: unknown device R9";
        QTest::newRow("hosts on no such interface") << "device R1 router\nlan R1 fa0/9" << "line 2: R1 has no interface fa0/9";
        // A port with a link cannot also take hosts; it would be linked twice.
        QTest::newRow("hosts on a linked port") << "device R1 router\ndevice R2 router\nlink R1 g0/0 R2 g0/0\nlan R1 g0/0"
                                                << "line 4: R1 GigabitEthernet0/0 is linked twice";
        // The same in the other order, reported on the link's line.
        QTest::newRow("a link on the hosts' port") << "device R1 router\ndevice R2 router\nlan R1 g0/0\nlink R2 g0/0 R1 g0/0"
                                                   << "line 4: R1 GigabitEthernet0/0 is linked twice";
        // A lan line must name the interface.
        QTest::newRow("hosts without a port") << "device R1 router\nlan R1" << "line 2: expected: lan DEVICE INTERFACE";
    }

    // Two routers whose LAN ports have hosts cabled ("lan") or nothing: the LAN's line
    // comes up once the port is, its network is routed, and a ping from the LAN's
    // address gets its replies only when the far router has a route back.
    void hostsOnALan_data() {
        // Whether R1 g0/0 and R2 g0/0 have hosts cabled.
        QTest::addColumn<bool>("lans");
        QTest::addColumn<QStringList>("typed");  // at R1, from privileged mode
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<QStringList>("never");
        // The LAN port up/up, as it reads with hosts.
        const QString up = QStringLiteral("GigabitEthernet0/0         192.168.1.1     YES manual up                    up");
        const QString down = QStringLiteral("GigabitEthernet0/0         192.168.1.1     YES manual down                  down");
        // With hosts, the LAN port is up and its network connected.
        QTest::newRow("hosts cabled") << true << QStringList{"show ip interface brief", "show ip route connected"}
                                      << QStringList{up, "C        192.168.1.0/24 is directly connected, GigabitEthernet0/0"} << QStringList{down};
        // Without hosts, the port stays down and its network is not routed.
        QTest::newRow("nothing cabled") << false << QStringList{"show ip interface brief", "show ip route connected"} << QStringList{down}
                                        << QStringList{up, "192.168.1.0/24"};
        // Shut by hand, even a LAN port with hosts reads administratively down.
        QTest::newRow("hosts cabled, the port shut") << true << QStringList{"conf t", "int g0/0", "shutdown", "end", "show ip interface brief"}
                                                     << QStringList{"GigabitEthernet0/0         192.168.1.1     YES manual administratively down down"}
                                                     << QStringList{up};
        // From R1's LAN to R2's, by address or by interface: R2's route back makes both succeed.
        QTest::newRow("from LAN to LAN") << true << QStringList{"ping 192.168.2.1 source 192.168.1.1", "ping 192.168.2.1 source g0/0"}
                                         << QStringList{"Packet sent with a source address of 192.168.1.1 ", "!!!!!",
                                                        "Packet sent with a source address of 192.168.1.1 ", "!!!!!"}
                                         << QStringList{"Invalid source"};
        // Without R1's route to R2's LAN, nothing leaves, so all five echoes are lost without
        // unreachables.
        QTest::newRow("from LAN to LAN, no route there")
            << true << QStringList{"conf t", "no ip route 192.168.2.0 255.255.255.0 10.0.12.2", "end", "ping 192.168.2.1 source g0/0"}
            << QStringList{"Packet sent with a source address of 192.168.1.1 ", "....."} << QStringList{"!!!!!", "U.U.U"};
        // Without hosts, g0/0 is down, so it is refused as a source.
        QTest::newRow("from a LAN without hosts") << false << QStringList{"ping 192.168.2.1 source g0/0"}
                                                  << QStringList{"% Invalid source interface - IP not enabled or interface is down"}
                                                  << QStringList{"!!!!!"};
    }
    // Two routers with LAN ports and static routes to each other's LAN. Each row types from R1's
    // privileged mode and checks the screen.
    void hostsOnALan() {
        QFETCH(bool, lans);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shows);
        QFETCH(QStringList, never);
        QString start = QStringLiteral("device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\n");
        // R2's port is named in full, which is taken too.
        if (lans) start += QStringLiteral("lan R1 g0/0\nlan R2 GigabitEthernet0/0\n");
        for (int n = 1; n <= 2; ++n)
            for (const QString& line : QStringList{"configure terminal", "interface g0/1", QStringLiteral("ip address 10.0.12.%1 255.255.255.252").arg(n),
                                                   "no shutdown", "interface g0/0", QStringLiteral("ip address 192.168.%1.1 255.255.255.0").arg(n),
                                                   "no shutdown",
                                                   QStringLiteral("ip route 192.168.%1.0 255.255.255.0 10.0.12.%2").arg(3 - n).arg(3 - n)})
                start += QStringLiteral("config R%1 %2\n").arg(n).arg(line);
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(start, &error), qPrintable(error));
        play(c, 0, {"enter", "run:en"});
        // Results are ignored; some rows expect refusals.
        for (const QString& line : typed) c.run(0, line);
        checkScreen(c, 0, shows, never);
    }
    // Each start text must be refused with the exact message, including its line number.
    void startingFileErrors() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        RouterConsole c;
        QString why;
        QVERIFY(!c.start(text, &why));
        QCOMPARE(why, error);
    }

    // Configuration from the start text is applied before any session starts.
    void startingConfigurationReplayed() {
        RouterConsole c;
        QString error;
        QVERIFY2(c.start(QStringLiteral("device R1 router\nconfig R1 configure terminal\nconfig R1 interface g0/0\n"
                                        "config R1 ip address 10.1.1.1 255.255.255.0\nconfig R1 no shutdown\n"),
                         &error),
                 qPrintable(error));
        // The screen shows only the idle text, with nothing of the configuration typed.
        QCOMPARE(c.screen(0).last(), SimRules::kIdleText);  // started afresh
        play(c, 0, {"enter", "run:en", "run:sh run"});
        // The running configuration holds the start text's address.
        QVERIFY(c.screenText(0).contains(QStringLiteral(" ip address 10.1.1.1 255.255.255.0")));
    }
};

// Runs every slot of TestRouterConsole without a GUI application; the moc include supplies
// Q_OBJECT's code for this file.
QTEST_GUILESS_MAIN(TestRouterConsole)
#include "tst_routerconsole.moc"
