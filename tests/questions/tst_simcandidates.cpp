// The sample bank's router tasks solved as candidates solve them: for each task,
// transcripts typed on the console the simulation window starts, right the asked way
// and other ways, wrong in ways that change what the network does, and partly done.
// Each is saved through the kind's saver on a copy of the sample bank, and the
// verdict, and where given the marks the review shows row by row, are held against
// the verdict the task's words and the network's behaviour give.

#include "db/database.h"
#include "router/console/routerconsole.h"
#include "router/check/transcriptcheck.h"
#include "questions/scenario/simrules.h"
#include "consolescript.h"
#include "coresupport.h"
#include "../bank/simscript.h"

#include <QtTest>
#include <memory>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

using namespace SimScript;
using ConsoleScript::on;

// The rows as a script, one of them typed another way.
QStringList rowsTyped(const QVector<SimConsole::ExpectedRow>& rows, qsizetype replaced = -1, const QString& instead = {}) {
    // Builds one script line per expected row, in the same device:command form the property tests
    // below hand to judged.
    QStringList out;
    // Row i becomes its device, a colon, then its command, or instead when i equals replaced. With
    // the default -1 no index matches, so the rows come out as given. For example, rows R1 "en"
    // and R1 "conf t" with replaced 1 and instead "configure terminal" give R1:en then
    // R1:configure terminal.
    for (qsizetype i = 0; i < rows.size(); ++i) out << rows[i].device + u':' + (i == replaced ? instead : rows[i].command);
    return out;
}

// One solution: the task, what the candidate typed, whether it is right, the marks
// review shows per expected row ("1" met; empty: not held), and, where the console's
// own answer keeps the check from the right verdict, why.
void add(const char* name, int qid, const QStringList& script, bool right, const QString& marks = {}, const QString& console = {}) {
    // The five values are streamed in the column order candidates_data declares: qid, script,
    // right, marks, console. QTest pairs them with the columns by position, so a change to one
    // list needs the same change to the other.
    QTest::newRow(name) << qid << script << right << marks << console;
}

// An interface given an address and brought up, on a router without a starting file.
void interfaceUpCases() {
    // Every row below is filed under this task id. The cases that should pass come first; from
    // "another interface" on come mostly wrong ones, with a few right ones among them, each
    // explained by a comment.
    const int t = kInterfaceUp;
    // Shorthand that puts a list of lines on R1's console, so each case names the router only
    // once.
    auto r1 = [](const QStringList& l) { return on("R1", l); };
    // The common opening: privileged mode, then global configuration, both abbreviated. Cases that
    // start from it list only what they do after.
    const QStringList en = r1({"en", "conf t"});
    // The task's one required address line, shared so that a case differs from it only where it
    // means to.
    const QString address = QStringLiteral("ip address 192.168.50.1 255.255.255.0");
    // The full-word solution. Its five commands are what the five-character marks strings below
    // are set against, one character per row.
    add("up: as asked", t, r1({"enable", "configure terminal", "interface GigabitEthernet0/0", address, "no shutdown"}), true);
    // Abbreviations and a closing end must give the same verdict as the full words.
    add("up: abbreviated, end", t, en + r1({"int g0/0", "ip add 192.168.50.1 255.255.255.0", "no sh", "end"}), true);
    add("up: the interface with a blank, up first, Ctrl+Z", t,
        r1({"enable", "conf t", "interface GigabitEthernet 0/0", "no shutdown", address + "^Z"}), true);
    // Show commands and a save run through do in interface mode; the trailing empty line answers
    // the copy prompt.
    add("up: looks and a save through do", t,
        en + r1({"int g0/0", address, "no shut", "do show ip interface brief", "do copy running-config startup-config", ""}), true);
    add("up: brought up as a range of one", t, en + r1({"interface range g0/0", "no shutdown", "interface g0/0", address}), true);
    // A later ip address replaces the earlier one, so only the final address counts.
    add("up: a wrong address replaced", t, en + r1({"int g0/0", "ip address 192.168.50.10 255.255.255.0", address, "no shut"}), true);
    add("up: a wrong mask taken back, typed again", t,
        en + r1({"int g0/0", "ip address 192.168.50.1 255.255.0.0", "no ip address", address, "no shut"}), true);
    // The state at the end is what is judged: shut then brought up again leaves the port up.
    add("up: shut and brought up again", t, en + r1({"int g0/0", address, "no shut", "shut", "no shut"}), true);
    add("up: a description, console looks and a banner beside", t,
        en + r1({"int g0/0", "description LAN of R1", address, "no shut", "line con 0", "logging synchronous", "exec-timeout 0 0", "exit",
                 "banner motd #Authorised access only#"}),
        true);
    // The misspelt line is refused and changes nothing; the correct line typed after it meets the
    // row.
    add("up: a misspelt command refused, then typed right", t,
        en + r1({"int g0/0", "ip adress 192.168.50.1 255.255.255.0", address, "no shut"}), true);
    // A bare configure waits for an answer; the empty line takes the default so that configuration
    // mode is entered.
    add("up: configure answered at its question", t, r1({"en", "configure", "", "int g0/0", address, "no shut"}), true);
    add("up: the interface in lower case", t, en + r1({"interface gigabitethernet0/0", address, "no shutdown"}), true);
    add("up: passwords encrypted", t, en + r1({"service password-encryption", "int g0/0", address, "no shut"}), true);
    add("up: saved with write memory", t, en + r1({"int g0/0", address, "no shut", "end", "write memory"}), true);
    add("up: looked at before enable", t, r1({"show ip interface brief", "en", "conf t", "int g0/0", address, "no shut", "exit", "exit"}), true);
    // Leading zeros in each octet must be read as the same address and mask as the plain form.
    add("up: the address with leading zeros", t, en + r1({"int g0/0", "ip address 192.168.050.001 255.255.255.000", "no shut"}), true);
    add("up: the interface entered twice", t, en + r1({"int g0/0", address, "exit", "int g0/0", "no shut"}), true);
    // A question mark asks for help and does not end the word, so the line still has to take
    // effect as typed without the marks.
    add("up: help asked along the way", t, en + r1({"int ?g0/0", "ip address ?192.168.50.1 ?255.255.255.0", "no sh?utdown"}), true);
    // Tab completion runs inside the words, as the console expands them.
    add("up: words completed with Tab", t, r1({"en", "conf\t t", "int\t g0/0", "ip add\t 192.168.50.1 255.255.255.0", "no shut\t"}), true);
    add("up: a banner over several lines", t,
        en + r1({"banner motd #", "Authorised access only", "Disconnect now if you are not", "#", "int g0/0", address, "no shut"}), true);
    // Each exit climbs one mode; three exits from interface mode leave the session, and enable is
    // typed again before configuring.
    add("up: logged out and back in", t, r1({"en", "exit", "en", "conf t", "int g0/0", address, "exit", "exit", "exit", "en", "conf t", "int g0/0", "no shut"}), true);
    add("up: renamed and named back", t, en + r1({"hostname Edge", "int g0/0", address, "no shut", "exit", "hostname R1"}), true);
    // ^C abandons the half-typed address line, so nothing of it is applied.
    add("up: a half-typed line abandoned", t, en + r1({"int g0/0", "ip address 192.168.5^C", "conf t", "int g0/0", address, "no shut"}), true);
    add("up: a filtered look and the terminal length", t,
        en + r1({"int g0/0", address, "no shut", "do show running-config | include address", "end", "terminal length 0", "show ip interface brief"}), true);

    // Correct commands on the wrong interface: the verdict is wrong. No marks are given, so only
    // the verdict is checked.
    add("up: another interface", t, en + r1({"int g0/1", address, "no shut"}), false);
    // Marks "11110": only the fifth row is unmet, and the fifth command of the as-asked script is
    // the no shutdown this one leaves out.
    add("up: not brought up", t, en + r1({"int g0/0", address, "exit"}), false, "11110");
    // The other port comes up with no address and nothing plugged in: it carries nothing.
    add("up: a range brings up another port too", t, en + r1({"interface range g0/0 - 1", "no shutdown", "int g0/0", address}), true);
    // A /16 on the port changes which hosts it treats as local, so the mask alone makes the
    // verdict wrong.
    add("up: another mask", t, en + r1({"int g0/0", "ip address 192.168.50.1 255.255.0.0", "no shut"}), false);
    add("up: another address", t, en + r1({"int g0/0", "ip address 192.168.50.254 255.255.255.0", "no shut"}), false);
    // A final shutdown leaves the port down, whatever came before it.
    add("up: shut at the end", t, en + r1({"int g0/0", address, "no shut", "shutdown"}), false);
    // "11101": the address row fails even though the address was typed once, because the later no
    // ip address removes it. The mark follows the final state, not the history.
    add("up: the address taken back at the end", t, en + r1({"int g0/0", address, "no shut", "no ip address"}), false, "11101");
    // Without a mask the line is refused, which leaves the same marks as an address taken back.
    add("up: the address without a mask, refused", t, en + r1({"int g0/0", "ip address 192.168.50.1", "no shut"}), false, "11101");
    // In global mode no shutdown is refused and the port stays down: the fifth mark is 0, while
    // the address typed after it keeps the fourth.
    add("up: no shutdown typed globally, refused", t, en + r1({"no shutdown", "int g0/0", address}), false, "11110");
    // An unasked password setting is enough to make the verdict wrong, even though the interface
    // itself is as asked.
    add("up: an enable secret nobody asked for", t, en + r1({"enable secret Cl4ss", "int g0/0", address, "no shut"}), false);
    // The task names no LAN: the second network's addresses receive nothing a host sends,
    // as a new loopback's would not.
    add("up: a secondary address beside", t, en + r1({"int g0/0", address, "ip address 192.168.51.1 255.255.255.0 secondary", "no shut"}), true);
}

// Static routes between two routers' LANs.
void staticRoutesCases() {
    // Each route line below names a destination prefix, its mask and the next hop across the
    // 10.0.12.x link between R1 and R2.
    const int t = kStaticRoutes;
    // Opening lines for each router, used where a case types on both.
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QString to2 = QStringLiteral("ip route 192.168.2.0 255.255.255.0 10.0.12.2"), to1 = QStringLiteral("ip route 192.168.1.0 255.255.255.0 10.0.12.1");
    // Both routers' complete answer. Cases that add something after a correct setup start from it.
    const QStringList asked = r1 + on("R1", {to2}) + r2 + on("R2", {to1});
    add("routes: as asked", t, on("R1", {"enable", "configure terminal", to2}) + on("R2", {"enable", "configure terminal", to1}), true);
    add("routes: abbreviated", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2", "end"}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1", "end"}),
        true);
    // "ip ro" matches more than one keyword and is refused; the full line typed after it must
    // still meet the row.
    add("routes: an ambiguous abbreviation refused, typed in full", t,
        r1 + on("R1", {"ip ro 192.168.2.0 255.255.255.0 10.0.12.2", to2}) + r2 + on("R2", {to1}), true);
    // The order in which the routers are configured does not change the verdict.
    add("routes: R2 first", t, r2 + on("R2", {to1}) + r1 + on("R1", {to2}), true);
    add("routes: exit interface and next hop", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1 10.0.12.2"}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 GigabitEthernet0/1 10.0.12.1"}),
        true);
    // A route out of the link with no hop is accepted because only one router lies beyond that
    // link.
    add("routes: out of the link to the one router beyond", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1"}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 g0/1"}), true);
    add("routes: the default distance written", t, r1 + on("R1", {to2 + " 1"}) + r2 + on("R2", {to1 + " 1"}), true);
    // Removal names the whole wrong route, leaving only the asked one.
    add("routes: a wrong hop taken back by its words", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.2", "no ip route 192.168.2.0 255.255.255.0 192.168.1.2", to2}) + r2 + on("R2", {to1}), true);
    // Here removal names just prefix and mask; the asked route typed after it must remain and be
    // judged right.
    add("routes: a wrong hop taken back by the prefix alone", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.2", "no ip route 192.168.2.0 255.255.255.0", to2}) + r2 + on("R2", {to1}), true);
    // ip route typed in interface mode is a global command and must still take effect.
    add("routes: typed in interface mode", t, r1 + on("R1", {"int g0/1", to2, "end"}) + r2 + on("R2", {"int g0/0", to1, "^Z"}), true);
    add("routes: with a name", t, r1 + on("R1", {to2 + " name TO-R2-LAN"}) + r2 + on("R2", {to1 + " name TO-R1-LAN"}), true);
    add("routes: with a tag", t, r1 + on("R1", {to2 + " tag 12"}) + r2 + on("R2", {to1}), true);
    add("routes: looks through do", t, asked + on("R2", {"do show ip route", "do ping 192.168.1.1"}) + on("R1", {"do show ip route static"}), true);
    add("routes: a narrower route to the same hop beside", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.128 10.0.12.2"}), true);
    add("routes: hops with leading zeros", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 010.000.012.002"}) + r2 + on("R2", {to1}), true);
    add("routes: saved on both", t, asked + on("R1", {"end", "copy run start", ""}) + on("R2", {"end", "wr"}), true);
    // Removing a route that does not exist changes nothing.
    add("routes: a route that was not there taken back", t, asked + on("R1", {"no ip route 192.168.3.0 255.255.255.0 10.0.12.2"}), true);

    // "110111": six rows, three per router. Only R1's route row fails, because the refused line
    // leaves R1 with no route, while R2's rows all hold.
    add("routes: R1's own address as the hop, refused", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.1"}) + r2 + on("R2", {to1}), false,
        "110111");
    // "111000": R2 is never typed on, so its mode rows count as unmet along with its route.
    add("routes: R2 left out", t, r1 + on("R1", {to2}), false, "111000");
    // A /16 also covers R1's own 192.168.x networks and sends other addresses to R2, so the
    // behaviour differs from the asked route.
    add("routes: a wider mask on R1", t, r1 + on("R1", {"ip route 192.168.0.0 255.255.0.0 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    add("routes: R1 routes to its own LAN", t, r1 + on("R1", {"ip route 192.168.1.0 255.255.255.0 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    // What R1 had no route for now goes to R2, which has none either: lost either way.
    add("routes: a default route beside", t, asked + on("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}), true);
    add("routes: R2's route taken back", t, asked + on("R2", {"no " + to1}), false);
    add("routes: R2's link shut", t, asked + on("R2", {"int g0/1", "shutdown"}), false, "110110");
    add("routes: a LAN host as the hop", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.2"}) + r2 + on("R2", {to1}), false);
    add("routes: out of the LAN port", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/0"}) + r2 + on("R2", {to1}), false);
    // Two routes at equal distance split traffic between the right hop and a LAN host, so the
    // verdict is wrong.
    add("routes: a second hop at the same distance", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.2"}), false);
    add("routes: the asked hop behind a nearer wrong one", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2 5", "ip route 192.168.2.0 255.255.255.0 192.168.1.2"}) + r2 + on("R2", {to1}), false);
    // The slash form is refused, leaving R1 without its route: the same marks as the own-address
    // case.
    add("routes: a prefix with a length, refused", t, r1 + on("R1", {"ip route 192.168.2.0/24 10.0.12.2"}) + r2 + on("R2", {to1}), false, "110111");
}

// OSPF on two routers' link and loopbacks.
void ospfLoopbacksCases() {
    // Every OSPF case here is judged against the same ten rows, five per router, as ospf1 and
    // ospf2 below lay out.
    const int t = kOspfLoopbacks;
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QStringList ospf1 = r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"});
    const QStringList ospf2 = r2 + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.2.0 0.0.0.255 area 0"});
    add("ospf: as asked", t, ospf1 + ospf2, true);
    // "router o", "net" and "a" must expand to router ospf, network and area.
    add("ospf: abbreviated", t,
        r1 + on("R1", {"router o 1", "net 10.0.12.0 0.0.0.3 a 0", "net 172.16.1.0 0.0.0.255 a 0", "end"}) + r2
            + on("R2", {"router os 1", "netw 10.0.12.0 0.0.0.3 ar 0", "netw 172.16.2.0 0.0.0.255 ar 0", "^Z"}),
        true);
    add("ospf: R2 first, the statements in the other order", t,
        r2 + on("R2", {"router ospf 1", "network 172.16.2.0 0.0.0.255 area 0", "network 10.0.12.0 0.0.0.3 area 0"}) + r1
            + on("R1", {"router ospf 1", "network 172.16.1.0 0.0.0.255 area 0", "network 10.0.12.0 0.0.0.3 area 0"}),
        true);
    add("ospf: the area in dotted form", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0.0.0.0", "network 172.16.1.0 0.0.0.255 area 0.0.0.0"}) + ospf2, true);
    add("ospf: the interfaces' own addresses", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.1 0.0.0.0 area 0", "network 172.16.1.1 0.0.0.0 area 0"}) + r2
            + on("R2", {"router ospf 1", "network 10.0.12.2 0.0.0.0 area 0", "network 172.16.2.1 0.0.0.0 area 0"}),
        true);
    add("ospf: one statement for every interface", t,
        r1 + on("R1", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}) + r2 + on("R2", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}),
        true);
    add("ospf: wider statements over the same interfaces", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.0.0 0.255.255.255 area 0", "network 172.16.0.0 0.0.255.255 area 0"}) + ospf2, true);
    // Enabling OSPF per interface stands in for network statements, and must be judged the same.
    add("ospf: set on the interfaces", t,
        r1 + on("R1", {"int g0/1", "ip ospf 1 area 0", "int loopback1", "ip ospf 1 area 0"}) + r2
            + on("R2", {"interface GigabitEthernet0/1", "ip ospf 1 area 0", "interface Loopback2", "ip ospf 1 area 0"}),
        true);
    add("ospf: router ids given", t, ospf1 + on("R1", {"router-id 1.1.1.1"}) + ospf2 + on("R2", {"router-id 2.2.2.2"}), true);
    // Making the loopbacks passive sends no hellos on them, but their networks are still
    // advertised, so the verdict stays right.
    add("ospf: the loopbacks passive", t, ospf1 + on("R1", {"passive-interface loopback1"}) + ospf2 + on("R2", {"passive-interface Loopback2"}), true);
    add("ospf: another area taken back, typed again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 1",
                       "no network 172.16.1.0 0.0.0.255 area 1", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2,
        true);
    // The console refuses this line; the rest of the configuration already meets the task.
    add("ospf: a command the console does not know, refused", t, ospf1 + on("R1", {"auto-cost reference-bandwidth 1000"}) + ospf2, true);
    add("ospf: looks through do", t, ospf1 + ospf2 + on("R2", {"do show ip ospf neighbor", "do show ip route ospf"}) + on("R1", {"do sh ip pro"}), true);
    add("ospf: the process left and entered again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "exit", "router ospf 1", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, true);
    add("ospf: host bits in a statement", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.1 0.0.0.3 area 0", "network 172.16.1.1 0.0.0.255 area 0"}) + ospf2, true);
    // A router reads a subnet mask in a network statement as the wildcard it inverts.
    add("ospf: masks for the wildcards", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 255.255.255.252 area 0", "network 172.16.1.0 255.255.255.0 area 0"}) + ospf2, true);
    // The removal is written with the wildcard that the mask stands for, and must still remove the
    // statement first typed with the mask.
    add("ospf: a mask taken back by its wildcard, typed again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 255.255.255.252 area 0", "no network 10.0.12.0 0.0.0.3 area 0",
                       "network 10.0.12.0 255.255.255.252 area 0", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2,
        true);
    add("ospf: a mask too wide for the link", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 255.255.255.0 area 0", "network 172.16.1.0 255.255.255.0 area 0"}) + ospf2, true);
    // no router ospf 1 drops the area 1 statement along with the process, so the new process holds
    // only what follows.
    add("ospf: the process removed and made again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "exit", "no router ospf 1", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0",
                       "network 172.16.1.0 0.0.0.255 area 0"})
            + ospf2,
        true);
    // Every interface is made passive except the link, which keeps forming the adjacency.
    add("ospf: passive by default but the link", t,
        ospf1 + on("R1", {"passive-interface default", "no passive-interface g0/1"}) + ospf2, true);
    add("ospf: the link on the interface, the loopback by a statement", t,
        r1 + on("R1", {"int g0/1", "ip ospf 1 area 0", "router ospf 1", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, true);

    // Splitting R1's loopback into another area is judged wrong even though routes could still
    // flow.
    add("ospf: R1's loopback in area 1", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 1"}) + ospf2, false);
    // "1111100000": with R2 untouched, all five of its rows fail.
    add("ospf: R2 left out", t, ospf1, false, "1111100000");
    // Only the last row, R2's loopback statement, is unmet.
    add("ospf: R2's loopback left out", t,
        ospf1 + r2 + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0"}), false, "1111111110");
    // A passive link sends no hellos, so R1 and R2 never become neighbours.
    add("ospf: passive by default on R1", t, ospf1 + on("R1", {"passive-interface default"}) + ospf2, false);
    add("ospf: R2's link passive", t, ospf1 + ospf2 + on("R2", {"passive-interface g0/1"}), false);
    add("ospf: a wildcard that misses R1's link address", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.0 area 0", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, false);
    // Process numbers are local to each router, yet the verdict is wrong because the row asks for
    // process 1.
    add("ospf: another process on R2", t,
        ospf1 + r2 + on("R2", {"router ospf 2", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.2.0 0.0.0.255 area 0"}), false);
    // A /24 on one end against the /30 on the other keeps the routers from forming an adjacency.
    add("ospf: R1's link mask changed", t, ospf1 + ospf2 + on("R1", {"int g0/1", "ip address 10.0.12.1 255.255.255.0"}), false);
    // "1110111101": the fourth and ninth rows, each router's link statement, fail; the loopback
    // statements keep their marks.
    add("ospf: R1's link shut", t, ospf1 + ospf2 + on("R1", {"int g0/1", "shut"}), false, "1110111101");
    // What R2 had no route for now goes to R1, which has none either: lost either way.
    add("ospf: a default handed out beside", t, ospf1 + on("R1", {"default-information originate always"}) + ospf2, true);
    // Mismatched hello intervals keep the adjacency down, giving the same marks as a shut link.
    add("ospf: hello timers that do not match", t, ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf hello-interval 5"}), false, "1110111101");
    // Intervals that match at both ends let the adjacency form, so the verdict is right.
    add("ospf: hello timers changed at both ends", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf hello-interval 5"}) + on("R2", {"int g0/1", "ip ospf hello-interval 5"}), true);
    add("ospf: a wildcard that misses R1's loopback", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.0 area 0"}) + ospf2, false);
}

// A VLAN, an access port in it and a trunk.
void vlanTrunkCases() {
    // The three fragments below are composed in different orders. Their nine lines, with the two
    // opening mode lines, are what the nine-character marks below are set against.
    const int t = kVlanAndTrunk;
    const QStringList s1 = on("S1", {"en", "conf t"});
    const QStringList vlan = on("S1", {"vlan 30", "name SALES"});
    const QStringList port = on("S1", {"interface FastEthernet0/5", "switchport mode access", "switchport access vlan 30"});
    const QStringList trunk = on("S1", {"interface GigabitEthernet0/1", "switchport mode trunk"});
    add("vlan: as asked", t, on("S1", {"enable", "configure terminal"}) + vlan + port + trunk, true);
    add("vlan: abbreviated", t, s1 + on("S1", {"vl 30", "na SALES", "int f0/5", "sw mo acc", "sw acc vl 30", "int gi0/1", "sw mo tr", "end"}), true);
    // switchport access vlan 30 on the port creates VLAN 30, and its name is given afterwards.
    add("vlan: the ports first, the VLAN made by the port", t,
        s1 + on("S1", {"int fa0/5", "switchport mode access", "switchport access vlan 30", "int g0/1", "switchport mode trunk", "exit", "vlan 30",
                       "name SALES"}),
        true);
    add("vlan: the VLAN before the mode, the trunk first", t,
        s1 + trunk + on("S1", {"int f0/5", "switchport access vlan 30", "switchport mode access", "exit"}) + vlan, true);
    // Setting the encapsulation before the trunk mode must be accepted and judged the same.
    add("vlan: the trunk's encapsulation given", t,
        s1 + vlan + port + on("S1", {"int g0/1", "switchport trunk encapsulation dot1q", "switchport mode trunk"}), true);
    add("vlan: the port as a range of one", t,
        s1 + vlan + on("S1", {"interface range fa0/5", "switchport mode access", "switchport access vlan 30"}) + trunk, true);
    // nonegotiate is typed while still in the trunk interface, so it applies to g0/1.
    add("vlan: the trunk without negotiation", t, s1 + vlan + port + trunk + on("S1", {"switchport nonegotiate"}), true);
    add("vlan: descriptions and portfast", t,
        s1 + vlan + port + on("S1", {"description Sales desk", "spanning-tree portfast"}) + trunk + on("S1", {"description Uplink to S2"}), true);
    // A second name replaces the first, so only SALES remains.
    add("vlan: a misspelt name replaced", t, s1 + on("S1", {"vlan 30", "name SALSE", "name SALES"}) + port + trunk, true);
    add("vlan: a misspelt name taken back, typed again", t, s1 + on("S1", {"vlan 30", "name SALSE", "no name", "name SALES"}) + port + trunk, true);
    add("vlan: left with exit each time", t, s1 + vlan + on("S1", {"exit"}) + port + on("S1", {"exit"}) + trunk + on("S1", {"exit", "exit"}), true);
    // "all" and "1-4094" below allow the same VLAN range and must be judged alike.
    add("vlan: every VLAN allowed by name", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan all"}), true);
    add("vlan: native VLAN 1 written", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk native vlan 1"}), true);
    add("vlan: looks through do", t, s1 + vlan + port + trunk + on("S1", {"do show vlan brief", "do show interfaces trunk"}), true);
    add("vlan: made, left, named later", t, s1 + on("S1", {"vlan 30", "exit"}) + port + trunk + on("S1", {"vlan 30", "name SALES"}), true);
    // VLAN 3 is created by the port, then replaced and removed, leaving the asked state.
    add("vlan: a wrong VLAN on the port replaced", t,
        s1 + vlan + on("S1", {"int f0/5", "switchport mode access", "switchport access vlan 3", "switchport access vlan 30", "no vlan 3"}) + trunk, true);
    add("vlan: every VLAN allowed by number", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 1-4094"}), true);
    // Adding 30 to a trunk that already carries every VLAN changes nothing.
    add("vlan: VLAN 30 added to a trunk that carries every VLAN", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan add 30"}), true);
    add("vlan: the port's VLAN taken back and given again", t,
        s1 + vlan + port + on("S1", {"no switchport access vlan", "switchport access vlan 30"}) + trunk, true);

    // A VLAN's name compares without case.
    add("vlan: the name in small letters", t, s1 + on("S1", {"vlan 30", "name sales"}) + port + trunk, true);
    // "111111011": only the seventh row, the port's access VLAN, fails.
    add("vlan: the port in VLAN 3", t, s1 + vlan + on("S1", {"int f0/5", "switchport mode access", "switchport access vlan 3"}) + trunk, false, "111111011");
    // "111100011": the three port rows fail together, since they sit on f0/6 instead of f0/5.
    add("vlan: another port", t, s1 + vlan + on("S1", {"int f0/6", "switchport mode access", "switchport access vlan 30"}) + trunk, false, "111100011");
    // VLAN 1, which it drops, holds only free ports: they carry no one.
    add("vlan: the trunk limited to VLAN 30", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 30"}), true);
    // With 30 as native, VLAN 30 crosses the trunk untagged, so the far end places its frames in
    // another VLAN.
    add("vlan: the trunk's native VLAN 30", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk native vlan 30"}), false);
    // "111110111": only the sixth row, the access mode line, is unmet.
    add("vlan: the port left dynamic", t, s1 + vlan + on("S1", {"int f0/5", "switchport access vlan 30"}) + trunk, false, "111110111");
    // "111111100": the two trunk rows fail.
    add("vlan: no trunk", t, s1 + vlan + port, false, "111111100");
    // Removing VLAN 30 strands the port, whose VLAN no longer exists.
    add("vlan: the VLAN removed at the end", t, s1 + vlan + port + trunk + on("S1", {"exit", "no vlan 30"}), false);
    add("vlan: the port shut", t, s1 + vlan + port + on("S1", {"shutdown"}) + trunk, false);
    // No port is in it.
    add("vlan: another VLAN beside", t, s1 + vlan + on("S1", {"vlan 40"}) + port + trunk, true);
    // The trunk then carries every VLAN but 30, cutting the sales port off from the uplink.
    add("vlan: VLAN 30 taken off the trunk", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan remove 30"}), false);
    add("vlan: the uplink an access port", t, s1 + vlan + port + on("S1", {"int g0/1", "switchport mode access"}), false);
    // It trunks while the other end is a trunk, but is not made one.
    add("vlan: the uplink left to negotiate", t, s1 + vlan + port + on("S1", {"int g0/1", "switchport mode dynamic desirable"}), false, "111111110");
    // fa0/6 is a free port: no one is plugged into it, whatever its VLAN.
    add("vlan: a range of two ports", t,
        s1 + vlan + on("S1", {"interface range fa0/5 - 6", "switchport mode access", "switchport access vlan 30"}) + trunk, true);
}

// A standard access list out of the provider link.
void standardListCases() {
    const int t = kStandardAcl;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString entry = QStringLiteral("access-list 10 permit 192.168.10.0 0.0.0.255");
    const QStringList applied = on("R1", {"int g0/1", "ip access-group 10 out"});
    add("acl: as asked", t, on("R1", {"enable", "configure terminal", entry, "interface GigabitEthernet0/1", "ip access-group 10 out"}), true);
    add("acl: abbreviated", t, r1 + on("R1", {"access-list 10 per 192.168.10.0 0.0.0.255", "int gi0/1", "ip access-g 10 out", "end"}), true);
    // The list is bound before it exists, and the binding takes effect once the entry is made.
    add("acl: applied before it is made", t, r1 + applied + on("R1", {"exit", entry}), true);
    add("acl: host bits under the wildcard", t, r1 + on("R1", {"access-list 10 permit 192.168.10.1 0.0.0.255"}) + applied, true);
    // An explicit deny any repeats the list's implicit closing deny, so the behaviour is
    // unchanged.
    add("acl: the closing deny written", t, r1 + on("R1", {entry, "access-list 10 deny any"}) + applied, true);
    add("acl: a remark", t, r1 + on("R1", {"access-list 10 remark LAN only towards the provider", entry}) + applied, true);
    // A named standard list called 10 is the same list as numbered list 10.
    add("acl: named with the number", t, r1 + on("R1", {"ip access-list standard 10", "permit 192.168.10.0 0.0.0.255", "exit"}) + applied, true);
    add("acl: logged", t, r1 + on("R1", {entry + " log"}) + applied, true);
    // no access-list 10 deletes the whole list, so only the entry typed after it remains.
    add("acl: a wrong entry, the list deleted and made again", t,
        r1 + on("R1", {"access-list 10 permit 192.168.1.0 0.0.0.255", "no access-list 10", entry}) + applied, true);
    add("acl: the other direction taken back", t,
        r1 + on("R1", {entry, "int g0/1", "ip access-group 10 in", "no ip access-group 10 in", "ip access-group 10 out"}), true);
    add("acl: the LAN as two halves", t,
        r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.127", "access-list 10 permit 192.168.10.128 0.0.0.127"}) + applied, true);
    add("acl: looks through do", t, r1 + on("R1", {entry}) + applied + on("R1", {"do show access-lists", "do show ip interface g0/1"}), true);
    add("acl: the list typed in interface mode, the interface entered again", t, r1 + on("R1", {"int g0/1", entry, "int g0/1", "ip access-group 10 out"}), true);
    add("acl: applied to the interface's full name", t, r1 + on("R1", {entry, "interface GigabitEthernet 0/1", "ip access-group 10 out"}), true);
    add("acl: a deny of another network first", t, r1 + on("R1", {"access-list 10 deny 172.16.0.0 0.0.255.255", entry}) + applied, true);
    // The host is already inside the permitted /24, so the added entry permits nothing new.
    add("acl: a host of the LAN permitted after it", t, r1 + on("R1", {entry, "access-list 10 permit host 192.168.10.5"}) + applied, true);
    add("acl: the provider's router looked at", t, r1 + on("R1", {entry}) + applied + on("ISP", {"", "show ip interface brief", "ping 203.0.113.2"}), true);
    // A list nobody made filters nothing.
    add("acl: a list that does not exist applied inbound", t, r1 + on("R1", {entry}) + applied + on("R1", {"ip access-group 11 in"}), true);
    add("acl: named with the number and a sequence number", t,
        r1 + on("R1", {"ip access-list standard 10", "10 permit 192.168.10.0 0.0.0.255", "exit"}) + applied, true);

    add("acl: another network permitted first", t, r1 + on("R1", {"access-list 10 permit 192.168.20.0 0.0.0.255", entry}) + applied, false);
    // permit any lets every source through, which defeats the filter.
    add("acl: permit any at the end", t, r1 + on("R1", {entry, "access-list 10 permit any"}) + applied, false);
    // The inbound copy also drops the provider's replies and traffic, which the task does not ask
    // for.
    add("acl: applied in both directions", t, r1 + on("R1", {entry}) + applied + on("R1", {"ip access-group 10 in"}), false);
    // "11100": on g0/0 neither the interface row nor the group row is met.
    add("acl: on the LAN port", t, r1 + on("R1", {entry, "int g0/0", "ip access-group 10 out"}), false, "11100");
    add("acl: inbound only", t, r1 + on("R1", {entry, "int g0/1", "ip access-group 10 in"}), false);
    add("acl: one host", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.0"}) + applied, false);
    add("acl: a wider wildcard", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.255.255"}) + applied, false);
    add("acl: deny for permit", t, r1 + on("R1", {"access-list 10 deny 192.168.10.0 0.0.0.255"}) + applied, false);
    add("acl: a mask for the wildcard", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0 255.255.255.0"}) + applied, false);
    // "11100": the list exists but is bound nowhere.
    add("acl: not applied", t, r1 + on("R1", {entry}), false, "11100");
    // A global command leaves the interface: the group typed next is refused.
    add("acl: the list typed in interface mode, the group refused after it", t, r1 + on("R1", {"int g0/1", entry, "ip access-group 10 out"}), false, "11110");
    // deny any matches first, so the permit after it is never reached.
    add("acl: deny any first", t, r1 + on("R1", {"access-list 10 deny any", entry}) + applied, false);
    add("acl: another number", t, r1 + on("R1", {"access-list 11 permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-group 11 out"}), false);
    // The row asks for list 10 by number, so a list named LAN does not meet it.
    add("acl: a named list", t, r1 + on("R1", {"ip access-list standard LAN", "permit 192.168.10.0 0.0.0.255", "int g0/1", "ip access-group LAN out"}),
        false);
    add("acl: an extended list", t,
        r1 + on("R1", {"access-list 110 permit ip 192.168.10.0 0.0.0.255 any", "int g0/1", "ip access-group 110 out"}), false);
    // The line is refused, since a network address needs a wildcard, and nothing is permitted.
    add("acl: the network without a wildcard", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0"}) + applied, false);
    // With the far end of the link down, nothing the list permits gets through.
    add("acl: the provider's end of the link shut", t, r1 + on("R1", {entry}) + applied + on("ISP", {"en", "conf t", "int g0/1", "shutdown"}), false);
}

// A server published by static NAT.
void staticNatCases() {
    const int t = kStaticNat;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString nat = QStringLiteral("ip nat inside source static 192.168.10.20 203.0.113.5");
    const QStringList sides = on("R1", {"int g0/0", "ip nat inside", "int g0/1", "ip nat outside"});
    add("nat: as asked", t,
        on("R1", {"enable", "configure terminal", nat, "interface GigabitEthernet0/0", "ip nat inside", "interface GigabitEthernet0/1", "ip nat outside"}),
        true);
    add("nat: abbreviated", t, r1 + on("R1", {"ip nat ins so stat 192.168.10.20 203.0.113.5", "int g0/0", "ip nat ins", "int g0/1", "ip nat out", "end"}),
        true);
    // Marking the sides before the translation exists is accepted.
    add("nat: the sides first", t, r1 + sides + on("R1", {"exit", nat}), true);
    add("nat: a wrong global address taken back", t,
        r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.6", "no ip nat inside source static 192.168.10.20 203.0.113.6", nat}) + sides,
        true);
    // The translation line is a global command and takes effect even when typed in interface mode.
    add("nat: typed in interface mode", t, r1 + on("R1", {"int g0/0", "ip nat inside", nat, "int g0/1", "ip nat outside"}), true);
    add("nat: the outside first, Ctrl+Z", t, r1 + on("R1", {"int g0/1", "ip nat outside", "int g0/0", "ip nat inside", nat + "^Z"}), true);
    add("nat: looks through do", t, r1 + on("R1", {nat}) + sides + on("R1", {"do show ip nat translations", "do sh run"}), true);
    add("nat: descriptions", t,
        r1 + on("R1", {nat, "int g0/0", "description LAN", "ip nat inside", "int g0/1", "description Provider", "ip nat outside"}), true);
    // no ip nat inside on g0/1 clears the wrong side before outside is set.
    add("nat: the wrong side taken back", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside", "int g0/1", "ip nat inside", "no ip nat inside", "ip nat outside"}), true);
    add("nat: exit between, saved", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside", "exit", "int g0/1", "ip nat outside", "exit", "exit", "write memory"}), true);
    add("nat: the interfaces' full names", t,
        r1 + on("R1", {nat, "interface GigabitEthernet 0/0", "ip nat inside", "interface GigabitEthernet 0/1", "ip nat outside"}), true);
    // The second mapping of the same global address is refused, so the first mapping stands
    // unchanged.
    add("nat: a second inside address for the same global address, refused", t,
        r1 + on("R1", {nat, "ip nat inside source static 192.168.10.21 203.0.113.5"}) + sides, true);
    // extendable lets the static mapping be shared by several translations; the basic mapping is
    // still as asked.
    add("nat: extendable", t, r1 + on("R1", {nat + " extendable"}) + sides, true);
    add("nat: the translation typed twice", t, r1 + on("R1", {nat}) + sides + on("R1", {"exit", nat}), true);
    add("nat: sides set through a range of one", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside", "interface g0/1", "ip nat outside", "do show ip nat translations"}), true);

    add("nat: another address first takes the global address", t,
        r1 + on("R1", {"ip nat inside source static 192.168.10.21 203.0.113.5", nat}) + sides, false);
    // With the sides swapped the translation applies in the wrong direction.
    add("nat: the sides swapped", t, r1 + on("R1", {nat, "int g0/0", "ip nat outside", "int g0/1", "ip nat inside"}), false);
    add("nat: another global address", t, r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.6"}) + sides, false);
    // "1101111": only the third row, the translation, fails.
    add("nat: another inside address", t, r1 + on("R1", {"ip nat inside source static 192.168.10.2 203.0.113.5"}) + sides, false, "1101111");
    // The same marks as the wrong inside address: no translation row is met.
    add("nat: no translation", t, r1 + sides, false, "1101111");
    // "1110011": the fourth and fifth rows, g0/0 and its inside mark, fail.
    add("nat: no inside", t, r1 + on("R1", {nat, "int g0/1", "ip nat outside"}), false, "1110011");
    add("nat: the LAN made outside as well", t, r1 + on("R1", {nat}) + sides + on("R1", {"int g0/0", "ip nat outside"}), false);
    // A second published server is more than the task asks for, so the verdict is wrong.
    add("nat: a second server beside", t, r1 + on("R1", {nat, "ip nat inside source static 192.168.10.30 203.0.113.6"}) + sides, false);
    // Overloading the whole LAN onto the outside interface changes how every other host leaves.
    add("nat: the LAN overloaded beside", t,
        r1 + on("R1", {nat, "access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload"}) + sides, false);
    add("nat: the LAN port shut", t, r1 + on("R1", {nat}) + sides + on("R1", {"int g0/0", "shutdown"}), false);
    // A port mapping publishes only TCP 80, not the whole server.
    add("nat: the web port alone", t, r1 + on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80"}) + sides, false);
    // "1101111": the translation typed on ISP does not meet R1's row, while R1's sides do.
    add("nat: typed on the provider's router", t,
        on("ISP", {"en", "conf t", nat, "int g0/1", "ip nat outside"}) + r1 + on("R1", {"int g0/0", "ip nat inside", "int g0/1", "ip nat outside"}), false, "1101111");
}

// A DHCP pool with excluded addresses, on a router without a starting file.
void dhcpPoolCases() {
    const int t = kDhcpPool;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString excluded = QStringLiteral("ip dhcp excluded-address 192.168.20.1 192.168.20.10");
    const QStringList pool = on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"});
    add("dhcp: as asked", t, on("R1", {"enable", "configure terminal", excluded}) + pool, true);
    add("dhcp: abbreviated", t,
        r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po OFFICE", "netw 192.168.20.0 255.255.255.0", "def 192.168.20.1", "dns 192.168.20.5",
                       "end"}),
        true);
    // An exclusion added after the pool still applies to it.
    add("dhcp: the pool first", t, r1 + pool + on("R1", {"exit", excluded}), true);
    // /24 is the same length as mask 255.255.255.0.
    add("dhcp: the network by its length", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 /24", "default-router 192.168.20.1", "dns-server 192.168.20.5"}), true);
    add("dhcp: the network without a mask, by its class", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"}), true);
    // 1 to 5 and 6 to 10 exclude the same ten addresses as one range.
    add("dhcp: the exclusion in two ranges", t,
        r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.5", "ip dhcp excluded-address 192.168.20.6 192.168.20.10"}) + pool, true);
    add("dhcp: a wrong exclusion taken back", t,
        r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.100", "no ip dhcp excluded-address 192.168.20.1 192.168.20.100", excluded}) + pool,
        true);
    // lease 1 writes a one-day lease, the same length the pool gives when no lease is written.
    add("dhcp: the lease of a day written", t, r1 + on("R1", {excluded}) + pool + on("R1", {"lease 1"}), true);
    add("dhcp: a wrong default router taken back", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.254", "no default-router 192.168.20.254",
                       "default-router 192.168.20.1", "dns-server 192.168.20.5"}),
        true);
    // no dns-server without an address clears the option before the right one is given.
    add("dhcp: a wrong DNS server taken back", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.6",
                       "no dns-server", "dns-server 192.168.20.5"}),
        true);
    add("dhcp: a wrong DNS server taken back by its address", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.6",
                       "no dns-server 192.168.20.6", "dns-server 192.168.20.5"}),
        true);
    // Single exclusions for .9 and .10 finish the range to .8, covering the same ten addresses.
    add("dhcp: a range and single addresses", t,
        r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.8", "ip dhcp excluded-address 192.168.20.9", "ip dhcp excluded-address 192.168.20.10"})
            + pool,
        true);
    add("dhcp: the pool left and entered again", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "exit", "ip dhcp pool OFFICE",
                       "dns-server 192.168.20.5"}),
        true);
    add("dhcp: looks through do", t, r1 + on("R1", {excluded}) + pool + on("R1", {"do show ip dhcp pool", "do show ip dhcp binding"}), true);
    // The exclusion is a global command, so typing it in pool mode leaves the pool; the pool is
    // entered again for the rest.
    add("dhcp: the exclusion typed from the pool", t,
        r1 + on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", excluded, "ip dhcp pool OFFICE", "default-router 192.168.20.1",
                       "dns-server 192.168.20.5"}),
        true);
    add("dhcp: a wrong network taken back", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.2.0 255.255.255.0", "no network 192.168.2.0 255.255.255.0",
                       "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"}),
        true);
    // Repeating an exclusion adds nothing.
    add("dhcp: the exclusion typed twice", t, r1 + on("R1", {excluded, excluded}) + pool, true);
    add("dhcp: an address inside the exclusion excluded again", t, r1 + on("R1", {excluded, "ip dhcp excluded-address 192.168.20.5"}) + pool, true);
    // The pool is deleted with its wrong network, then rebuilt by pool.
    add("dhcp: the pool removed and made again", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.2.0 255.255.255.0", "exit", "no ip dhcp pool OFFICE"}) + pool, true);

    // The wider range .1 to .20 stays beside the asked one, so .11 to .20 are never offered.
    add("dhcp: a wider exclusion left beside", t, r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.20", excluded}) + pool, false);
    // .11 to .100 are withheld, which the task does not ask for.
    add("dhcp: an exclusion too wide", t, r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.100"}) + pool, false);
    // A pool's name compares without case.
    add("dhcp: the pool's name in small letters", t,
        r1 + on("R1", {excluded, "ip dhcp pool office", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"}),
        true);
    // A /16 pool offers addresses hosts on the /24 cannot use.
    add("dhcp: a wider network", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.0.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"}), false);
    add("dhcp: another default router", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.254", "dns-server 192.168.20.5"}),
        false);
    // "1111110": the last row, the DNS server, is unmet.
    add("dhcp: no DNS server", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1"}), false, "1111110");
    // "1101111": the third row, the exclusion, is unmet.
    add("dhcp: no exclusion", t, r1 + pool, false, "1101111");
    // The exclusion removed at the end frees .1 to .10 again.
    add("dhcp: the exclusion taken back at the end", t, r1 + on("R1", {excluded}) + pool + on("R1", {"exit", "no " + excluded}), false);
    // "1111101": the default router is set in GUEST, so OFFICE's sixth row is unmet.
    add("dhcp: the default router in another pool", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "dns-server 192.168.20.5", "ip dhcp pool GUEST",
                       "default-router 192.168.20.1"}),
        false, "1111101");
    // No host is on 192.168.30.0/24: the pool hands nobody anything.
    add("dhcp: a second pool beside", t,
        r1 + on("R1", {excluded}) + pool + on("R1", {"ip dhcp pool GUEST", "network 192.168.30.0 255.255.255.0"}), true);
    // .10 is left offerable, one address too many.
    add("dhcp: one address short", t, r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.9"}) + pool, false);
    // A second DNS server changes what hosts receive, so the verdict is wrong.
    add("dhcp: a second DNS server", t, r1 + on("R1", {excluded}) + pool + on("R1", {"dns-server 192.168.20.5 192.168.20.6"}), false);
    // A second default router changes what hosts receive, so the verdict is wrong.
    add("dhcp: a second default router", t, r1 + on("R1", {excluded}) + pool + on("R1", {"default-router 192.168.20.1 192.168.20.2"}), false);
}

// SSH version 2 only, with a local user, on a router without a starting file.
void sshOnlyCases() {
    // The order of settings matters: the key needs the domain first, as the refused case near the
    // end shows. The nine marks below cover two mode rows, the four settings and three line rows.
    const int t = kSshOnly;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QStringList settings{"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner", "ip ssh version 2"};
    // The four global settings in the asked order, all on R1.
    const QStringList global = on("R1", settings);
    // The global settings with one typed another way (none: left out).
    auto globalWith = [&](qsizetype k, const QStringList& instead) {
        // A copy of settings in which entry k is replaced.
        QStringList out = settings;
        // Removing k first makes room for the replacement lines at the same place.
        out.removeAt(k);
        // For example, k = 1 with two lines gives the domain, then crypto key generate rsa, then
        // 1024, then the user and the version; an empty list just drops k.
        for (qsizetype i = 0; i < instead.size(); ++i) out.insert(k + i, instead[i]);
        // The edited list, put on R1's console.
        return on("R1", out);
    };
    // Local login and SSH only, on the first five vty lines.
    const QStringList lines = on("R1", {"line vty 0 4", "login local", "transport input ssh"});
    add("ssh: as asked", t, on("R1", {"enable", "configure terminal"}) + global + lines, true);
    add("ssh: ip domain name", t, r1 + globalWith(0, {"ip domain name lab.example"}) + lines, true);
    add("ssh: the modulus at the question", t, r1 + globalWith(1, {"crypto key generate rsa", "1024"}) + lines, true);
    add("ssh: general-keys", t, r1 + globalWith(1, {"crypto key generate rsa general-keys modulus 1024"}) + lines, true);
    add("ssh: the user with privilege 15", t, r1 + globalWith(2, {"username admin privilege 15 secret Tr41ner"}) + lines, true);
    // The lines are set before the key and user exist, and the end state must still be judged
    // right.
    add("ssh: the lines first", t, r1 + lines + on("R1", {"exit"}) + global, true);
    add("ssh: transport before login", t, r1 + global + on("R1", {"line vty 0 4", "transport input ssh", "login local"}), true);
    add("ssh: timeouts and logging on the lines", t, r1 + global + lines + on("R1", {"exec-timeout 5", "logging synchronous"}), true);
    // The second transport line replaces the first, leaving SSH alone.
    add("ssh: telnet first, then SSH alone", t, r1 + global + on("R1", {"line vty 0 4", "login local", "transport input telnet", "transport input ssh"}), true);
    add("ssh: two protocols taken back, SSH given", t,
        r1 + global + on("R1", {"line vty 0 4", "login local", "transport input ssh telnet", "no transport input", "transport input ssh"}), true);
    add("ssh: a misspelt domain taken back before the key", t,
        r1 + on("R1", {"ip domain-name lab.exmaple", "no ip domain-name lab.exmaple", "ip domain-name lab.example", "crypto key generate rsa modulus 1024",
                       "username admin secret Tr41ner", "ip ssh version 2"})
            + lines,
        true);
    // The 0 marks the secret as given in clear, so it stores the same word as without it.
    add("ssh: the secret given in clear with 0", t, r1 + globalWith(2, {"username admin secret 0 Tr41ner"}) + lines, true);
    // The digest a device shows for the secret, copied from its configuration.
    add("ssh: the secret given by its digest", t,
        r1 + globalWith(2, {"username admin secret 5 " + SimConsole::secretDigest(QStringLiteral("Tr41ner"))}) + lines, true);
    // Encrypting passwords afterwards does not change the user's secret.
    add("ssh: passwords encrypted", t, r1 + global + lines + on("R1", {"exit", "service password-encryption"}), true);
    add("ssh: abbreviated", t,
        r1 + on("R1", {"ip domain-n lab.example", "cry key gen rsa mod 1024", "usern admin sec Tr41ner", "ip ssh ver 2", "line vty 0 4", "login loc",
                       "transp in ssh", "end"}),
        true);
    add("ssh: the lines entered again", t,
        r1 + global + on("R1", {"line vty 0 4", "login local", "exit", "line vty 0 4", "transport input ssh"}), true);
    add("ssh: looks through do", t, r1 + global + lines + on("R1", {"do show ip ssh", "do show run"}), true);
    // With login local the line password is not used, so it adds no way in.
    add("ssh: a line password beside login local", t, r1 + global + lines + on("R1", {"password Lines1"}), true);
    add("ssh: the user taken back and made again", t,
        r1 + global + on("R1", {"no username admin", "username admin secret Tr41ner"}) + lines, true);
    // The device asks before replacing a key, and yes replaces it with one of the same size.
    add("ssh: the key made again", t, r1 + global + on("R1", {"crypto key generate rsa modulus 1024", "yes"}) + lines, true);
    // The device asks before it replaces a key; a key of another size declined changes nothing.
    add("ssh: a key of another size declined", t, r1 + global + on("R1", {"crypto key generate rsa modulus 2048", "no"}) + lines, true);
    // ^C at the replace question leaves the 1024-bit key in place.
    add("ssh: a key of another size left unanswered", t, r1 + global + on("R1", {"crypto key generate rsa modulus 2048", "^C"}) + lines, true);
    // yes is answered first, then the size the console asks for.
    add("ssh: the key made again, its size asked after yes", t, r1 + global + on("R1", {"crypto key generate rsa", "yes", "1024"}) + lines, true);
    add("ssh: the key with a label", t, r1 + globalWith(1, {"crypto key generate rsa label SSHKEY modulus 1024"}) + lines, true);
    // Removing the version and giving 2 again ends as asked.
    add("ssh: the version taken back and given again", t, r1 + global + on("R1", {"no ip ssh version", "ip ssh version 2"}) + lines, true);
    // The key is made under another domain, and the domain corrected afterwards. The verdict stays
    // right.
    add("ssh: the key made under another domain, the domain then corrected", t,
        r1 + on("R1", {"ip domain-name lab.test", "crypto key generate rsa modulus 1024", "no ip domain-name lab.test", "ip domain-name lab.example",
                       "username admin secret Tr41ner", "ip ssh version 2"})
            + lines,
        true);
    // A router's lines ask for a password by default, and refuse a session while none is set.
    add("ssh: the other lines closed", t, r1 + global + lines + on("R1", {"line vty 5 15", "transport input none"}), true);
    add("ssh: the other lines closed with local login", t, r1 + global + lines + on("R1", {"line vty 5 15", "login local", "transport input none"}), true);
    add("ssh: SSH alone on every line, local login on the first five", t,
        r1 + global + on("R1", {"line vty 0 4", "login local", "line vty 0 15", "transport input ssh"}), true);

    // The 2048-bit key replaces the asked 1024-bit one.
    add("ssh: the key replaced by one of another size", t, r1 + global + on("R1", {"crypto key generate rsa modulus 2048", "yes"}) + lines, false);
    add("ssh: the other lines opened by a password", t, r1 + global + lines + on("R1", {"line vty 5 15", "password Lines1"}), false);
    add("ssh: the other lines opened without login", t, r1 + global + lines + on("R1", {"line vty 5 15", "no login"}), false);
    add("ssh: a 2048-bit key", t, r1 + globalWith(1, {"crypto key generate rsa modulus 2048"}) + lines, false);
    // Version 1 instead of 2 makes the verdict wrong.
    add("ssh: version 1", t, r1 + globalWith(3, {"ip ssh version 1"}) + lines, false);
    // "111110111": the sixth row, the version, is unmet.
    add("ssh: no version given", t, r1 + globalWith(3, {}) + lines, false, "111110111");
    add("ssh: telnet let in beside", t, r1 + global + on("R1", {"line vty 0 4", "login local", "transport input ssh telnet"}), false);
    add("ssh: every protocol", t, r1 + global + on("R1", {"line vty 0 4", "login local", "transport input all"}), false);
    // Plain login checks the line password, not the local user.
    add("ssh: login without local", t, r1 + global + on("R1", {"line vty 0 4", "login", "transport input ssh"}), false);
    // "111101111": user names compare with case, so Admin does not meet the fifth row.
    add("ssh: the user's name in capitals", t, r1 + globalWith(2, {"username Admin secret Tr41ner"}) + lines, false, "111101111");
    // The secret compares with case, so the lower-case word is another secret.
    add("ssh: the secret in small letters", t, r1 + globalWith(2, {"username admin secret tr41ner"}) + lines, false);
    // The same way in on lines 5 to 15: which lines carry it does not matter.
    add("ssh: all sixteen lines", t, r1 + global + on("R1", {"line vty 0 15", "login local", "transport input ssh"}), true);
    add("ssh: lines 0 to 2 only", t, r1 + global + on("R1", {"line vty 0 2", "login local", "transport input ssh"}), false);
    add("ssh: no transport", t, r1 + global + on("R1", {"line vty 0 4", "login local"}), false, "111111110");
    // Settings 0 and 1 are swapped: the key line comes before any domain, is refused, and no key
    // is made.
    add("ssh: the key before the domain, refused", t,
        r1 + on("R1", {settings[1], settings[0], settings[2], settings[3]}) + lines,
        false);
    // "111101111": the digest of another word is another secret.
    add("ssh: the digest of another secret", t,
        r1 + globalWith(2, {"username admin secret 5 " + SimConsole::secretDigest(QStringLiteral("Tr41ner1"))}) + lines, false, "111101111");
    // password is a different setting from secret; see userSecretOrPassword.
    add("ssh: a password for the secret", t, r1 + globalWith(2, {"username admin password Tr41ner"}) + lines, false, "111101111");
    // With the key removed, SSH has no key to serve.
    add("ssh: the key removed at the end", t, r1 + global + lines + on("R1", {"exit", "crypto key zeroize rsa", "yes"}), false);
    add("ssh: local login on every line, SSH on the first five", t,
        r1 + global + on("R1", {"line vty 0 15", "login local", "line vty 0 4", "transport input ssh"}), false);
    add("ssh: no login on the lines", t, r1 + global + on("R1", {"line vty 0 4", "no login", "transport input ssh"}), false);
}

// A router on a stick: a trunk on the switch, subinterfaces on the router.
void routerOnAStickCases() {
    // S1's g0/1 becomes a trunk and R1's g0/0 is brought up. Each subinterface then gets its dot1q
    // tag and its gateway address. Fourteen rows in all: four on S1 and ten on R1.
    const int t = kRouterOnAStick;
    const QStringList s1 = on("S1", {"en", "conf t"}), r1 = on("R1", {"en", "conf t"});
    const QStringList trunk = s1 + on("S1", {"int g0/1", "switchport mode trunk"});
    const QStringList up = r1 + on("R1", {"int g0/0", "no shutdown"});
    const QStringList sub10 = on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"});
    const QStringList sub20 = on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"});
    add("stick: as asked", t,
        on("S1", {"enable", "configure terminal", "interface GigabitEthernet0/1", "switchport mode trunk"})
            + on("R1", {"enable", "configure terminal", "interface GigabitEthernet0/0", "no shutdown", "interface GigabitEthernet0/0.10",
                        "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0", "interface GigabitEthernet0/0.20", "encapsulation dot1q 20",
                        "ip address 192.168.20.1 255.255.255.0"}),
        true);
    add("stick: abbreviated", t,
        s1 + on("S1", {"int gi0/1", "sw mo tr", "end"}) + r1
            + on("R1", {"int gi0/0", "no sh", "int gi0/0.10", "encap dot 10", "ip add 192.168.10.1 255.255.255.0", "int gi0/0.20", "encap dot 20",
                        "ip add 192.168.20.1 255.255.255.0", "end"}),
        true);
    // The router is configured before the switch, and the verdict is unchanged.
    add("stick: the router first", t, up + sub10 + sub20 + trunk, true);
    // The subinterfaces exist before the physical port comes up, and are judged on the end state.
    add("stick: the subinterfaces before the port comes up", t, r1 + sub20 + sub10 + on("R1", {"int g0/0", "no shut"}) + trunk, true);
    // The encapsulation keyword is matched without case.
    add("stick: dot1Q in capitals", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1Q 10", "ip address 192.168.10.1 255.255.255.0", "int g0/0.20", "encapsulation dot1Q 20",
                               "ip address 192.168.20.1 255.255.255.0"}),
        true);
    add("stick: the trunk's encapsulation given", t,
        s1 + on("S1", {"int g0/1", "switchport trunk encapsulation dot1q", "switchport mode trunk"}) + up + sub10 + sub20, true);
    add("stick: every VLAN allowed by name", t, trunk + on("S1", {"switchport trunk allowed vlan all"}) + up + sub10 + sub20, true);
    add("stick: descriptions", t,
        trunk + on("S1", {"description To R1"}) + up + on("R1", {"description Trunk to S1"}) + sub10 + on("R1", {"description STAFF"}) + sub20, true);
    add("stick: looks through do", t, trunk + up + sub10 + sub20 + on("R1", {"do show ip interface brief", "do show ip route"}) + on("S1", {"do sh int trunk"}),
        true);
    add("stick: the subinterfaces brought up too", t, trunk + up + sub10 + on("R1", {"no shutdown"}) + sub20 + on("R1", {"no shutdown"}), true);
    // The address typed before the tag is typed again once the tag is set, and the final state is
    // as asked.
    add("stick: an address before its tag, typed again after", t,
        trunk + up + on("R1", {"int g0/0.10", "ip address 192.168.10.1 255.255.255.0", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"})
            + sub20,
        true);
    add("stick: left with exit each time", t,
        trunk + on("S1", {"exit"}) + up + on("R1", {"exit"}) + sub10 + on("R1", {"exit"}) + sub20 + on("R1", {"exit", "exit"}), true);
    add("stick: the trunk without negotiation", t, trunk + on("S1", {"switchport nonegotiate"}) + up + sub10 + sub20, true);
    add("stick: native VLAN 1 written", t, trunk + on("S1", {"switchport trunk native vlan 1"}) + up + sub10 + sub20, true);
    // The second allowed line replaces the narrowed list with every VLAN.
    add("stick: the trunk narrowed, then every VLAN again", t,
        trunk + on("S1", {"switchport trunk allowed vlan 10,20", "switchport trunk allowed vlan all"}) + up + sub10 + sub20, true);
    add("stick: the switch's VLANs entered again", t, s1 + on("S1", {"vlan 10", "vlan 20", "exit", "int g0/1", "switchport mode trunk"}) + up + sub10 + sub20, true);
    // The second encapsulation line replaces the wrong tag 11.
    add("stick: a wrong tag replaced", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 11", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"}) + sub20, true);

    // Each subinterface's address sits in the other VLAN, so hosts get a gateway from the wrong
    // network.
    add("stick: the tags swapped", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 20", "ip address 192.168.10.1 255.255.255.0", "int g0/0.20", "encapsulation dot1q 10",
                               "ip address 192.168.20.1 255.255.255.0"}),
        false);
    // "11111100111111": the seventh and eighth rows, R1's g0/0 and its no shutdown, fail.
    add("stick: the port left shut", t, trunk + r1 + sub10 + sub20, false, "11111100111111");
    // "00001111111111": nothing is typed on S1, so all four of its rows fail, enable included.
    add("stick: no trunk", t, up + sub10 + sub20, false, "00001111111111");
    // With 10 as native, VLAN 10 crosses the trunk untagged while the router expects it tagged.
    add("stick: the trunk's native VLAN 10", t, trunk + on("S1", {"switchport trunk native vlan 10"}) + up + sub10 + sub20, false);
    // VLAN 1, which it drops, reaches nothing at the router.
    add("stick: the trunk limited to the two VLANs", t, trunk + on("S1", {"switchport trunk allowed vlan 10,20"}) + up + sub10 + sub20, true);
    // The row asks for .1 as the VLAN 10 gateway, so .254 does not meet it.
    add("stick: the last address of VLAN 10", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.254 255.255.255.0"}) + sub20, false);
    // A /25 leaves VLAN 20 hosts above .127 without a local gateway.
    add("stick: a narrower mask on VLAN 20", t,
        trunk + up + sub10 + on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.128"}), false);
    // "11111111111110": the /16 overlaps VLAN 10's /24, so the address is refused and only the
    // last row fails.
    add("stick: a mask on VLAN 20 that overlaps VLAN 10, refused", t,
        trunk + up + sub10 + on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.0.0"}), false, "11111111111110");
    // "11111111111000": the three VLAN 20 rows fail.
    add("stick: VLAN 20 left out", t, trunk + up + sub10, false, "11111111111000");
    // An access port carries only VLAN 10, untagged, so neither subinterface hears its VLAN.
    add("stick: the switch port an access port in VLAN 10", t,
        s1 + on("S1", {"int g0/1", "switchport mode access", "switchport access vlan 10"}) + up + sub10 + sub20, false);
    // A router does not negotiate: the port stays an access port.
    add("stick: the switch port left to negotiate", t, s1 + on("S1", {"int g0/1", "switchport mode dynamic desirable"}) + up + sub10 + sub20, false);
    // As native, VLAN 10 is sent untagged by the router while the switch's trunk sends it tagged.
    add("stick: VLAN 10 as the router's native", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 10 native", "ip address 192.168.10.1 255.255.255.0"}) + sub20, false);
    // The shutdown follows sub20, so it falls on g0/0.20, and all three of its rows lose their
    // marks.
    add("stick: VLAN 20's subinterface shut", t, trunk + up + sub10 + sub20 + on("R1", {"shutdown"}), false, "11111111111000");
    // The port's untagged frames ride VLAN 1, where only free ports sit: its address
    // reaches no host, and what it is sent no one.
    add("stick: an address on the port itself", t, trunk + up + on("R1", {"ip address 192.168.1.1 255.255.255.0"}) + sub10 + sub20, true);
    // "11111111000000": subinterfaces .100 and .200 do not meet the rows for .10 and .20, though
    // their tags and addresses match.
    add("stick: other subinterface numbers", t,
        trunk + up + on("R1", {"int g0/0.100", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0", "int g0/0.200", "encapsulation dot1q 20",
                               "ip address 192.168.20.1 255.255.255.0"}),
        false, "11111111000000");
}

// A third router joins OSPF and hands on its default route.
void defaultIntoOspfCases() {
    const int t = kDefaultIntoOspf;
    const QStringList r3 = on("R3", {"en", "conf t"});
    const QString route = QStringLiteral("ip route 0.0.0.0 0.0.0.0 198.51.100.1");
    const QStringList ospf = on("R3", {"router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"});
    add("default: as asked", t, on("R3", {"enable", "configure terminal", route}) + ospf, true);
    add("default: abbreviated", t, r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router o 1", "net 10.1.23.0 0.0.0.3 a 0", "default-i o", "end"}), true);
    // Making the route after the process still gives OSPF a default to hand on.
    add("default: the route after the process", t, r3 + ospf + on("R3", {"exit", route}), true);
    add("default: the interface's own address", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.2 0.0.0.0 area 0", "default-information originate"}), true);
    // OSPF enabled on g0/2 stands in for the network statement.
    add("default: OSPF on the interface", t,
        r3 + on("R3", {route, "int g0/2", "ip ospf 1 area 0", "router ospf 1", "default-information originate"}), true);
    add("default: exit interface and next hop", t, r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 g0/0 198.51.100.1"}) + ospf, true);
    // A default route out of the provider interface alone is judged the same as one through the
    // hop.
    add("default: out of the provider link", t, r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 GigabitEthernet0/0"}) + ospf, true);
    add("default: a router id", t, r3 + on("R3", {route}) + ospf + on("R3", {"router-id 3.3.3.3"}), true);
    // The provider link takes no part in OSPF, so making it passive changes nothing.
    add("default: the provider link passive", t, r3 + on("R3", {route}) + ospf + on("R3", {"passive-interface g0/0"}), true);
    // metric-type 2 repeats the type the originated default has when none is written.
    add("default: the metric type written", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate metric-type 2"}), true);
    add("default: taken back and given again", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"no default-information originate", "default-information originate"}), true);
    add("default: the area in dotted form", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0.0.0.0", "default-information originate"}), true);
    add("default: looks through do", t, r3 + on("R3", {route}) + ospf + on("R3", {"do show ip ospf neighbor", "do show ip route"}) + on("R1", {"show ip route"}),
        true);
    add("default: a wider wildcard over the same link", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.255 area 0", "default-information originate"}), true);
    add("default: a wrong hop taken back", t,
        r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 10.1.23.1", "no ip route 0.0.0.0 0.0.0.0 10.1.23.1", route}) + ospf, true);
    add("default: the distance written", t, r3 + on("R3", {route + " 1"}) + ospf, true);
    // Originating before the link joins OSPF is judged on the end state.
    add("default: handed on before the link is in", t,
        r3 + on("R3", {route, "router ospf 1", "default-information originate", "network 10.1.23.0 0.0.0.3 area 0"}), true);

    // "110111": only the third row, the route, fails, since nothing is handed on without a default
    // to originate.
    add("default: no route", t, r3 + ospf, false, "110111");
    // "111110": the last row, originate, is unmet.
    add("default: not handed on", t, r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0"}), false, "111110");
    // The default goes back towards R2, away from the provider.
    add("default: R2 as the hop", t, r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 10.1.23.1"}) + ospf, false);
    // "111000": process 2 meets none of the three rows written for process 1.
    add("default: another process", t,
        r3 + on("R3", {route, "router ospf 2", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"}), false, "111000");
    // Area 1 on a single link with no area 0 is judged wrong.
    add("default: area 1", t, r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 1", "default-information originate"}), false);
    // passive-interface default keeps the link from forming an adjacency with R2.
    add("default: passive by default", t, r3 + on("R3", {route}) + ospf + on("R3", {"passive-interface default"}), false);
    add("default: the link passive", t, r3 + on("R3", {route}) + ospf + on("R3", {"passive-interface g0/2"}), false);
    // R1 and R2 learn the provider link by name, but reach it by the same road as by the default.
    add("default: every interface in OSPF", t,
        r3 + on("R3", {route, "router ospf 1", "network 0.0.0.0 255.255.255.255 area 0", "default-information originate"}), true);
    // The shut link cuts R3 off from its OSPF neighbour.
    add("default: the link shut", t, r3 + on("R3", {route}) + ospf + on("R3", {"int g0/2", "shutdown"}), false);
    // The mark goes from the row whose setting the candidate changed, the default route; the
    // network statement that puts the link into OSPF is as asked and keeps its mark.
    add("default: a second default through R2", t, r3 + on("R3", {route, "ip route 0.0.0.0 0.0.0.0 10.1.23.1"}) + ospf, false, "110111");
}

}  // namespace

// Runs three tests on one sample bank opened once: data-driven transcripts per task, plus two that
// vary route and user lines against rowsOf's expected rows through judged.
class TestSimCandidates : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    // Created after the bank is opened and released before the database connection is closed, so
    // it spans every test function.
    std::unique_ptr<MessageRecorder> messages;

private slots:
    // initTestCase runs once before any test function, so every row shares this one copy of the
    // sample bank.
    void initTestCase() {
        env = std::make_unique<TempEnvironment>();
        // Opening the sample bank must succeed before anything else; on failure QVERIFY ends the
        // setup.
        QVERIFY(env->openSampleBank());
        // The recorder is made only once the bank is open.
        messages = std::make_unique<MessageRecorder>();
    }
    // Tears down in reverse order of setup.
    void cleanupTestCase() {
        messages.reset();
        // The database connection is closed while the environment that opened the bank still
        // exists.
        Db::closeConnection();
        env.reset();
    }

    // One row per solution (see add), task by task.
    void candidates_data() {
        // Column names must match the QFETCH names in candidates, and their order the values add
        // streams.
        QTest::addColumn<int>("qid");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("console");
        // Each call adds its task's rows under that task's id, so the row names carry task
        // prefixes such as "up:" and "routes:".
        interfaceUpCases();
        staticRoutesCases();
        ospfLoopbacksCases();
        vlanTrunkCases();
        standardListCases();
        staticNatCases();
        dhcpPoolCases();
        sshOnlyCases();
        routerOnAStickCases();
        defaultIntoOspfCases();
    }
    // A static route's name and tag are labels that send nothing elsewhere: every form
    // of a task's route (through the hop, out of the interface towards it, both; its
    // distance written or not), with either label or both, asked or typed, is the
    // task's route; so is one at another distance, which the row leaves to the candidate
    // and which no other route to the prefix contends with; one through another hop is
    // not.
    void routeLabels() {
        // Counts the judged variants, so that the test cannot pass by finding no route rows.
        int tried = 0;
        // The two tasks whose rows include ip route lines.
        for (const int qid : {int(kStaticRoutes), int(kDefaultIntoOspf)}) {
            // The expected rows the task is judged against.
            const QVector<SimConsole::ExpectedRow> rows = rowsOf(qid);
            // A console started from the task's starting configuration, used only to read each
            // device's interfaces.
            SimConsole::RouterConsole started;
            QString error;
            // A starting text the console cannot load fails the test, rather than leaving the
            // interfaces unread.
            QVERIFY(started.start(startingText(qid), &error));
            // Each route row is varied on its own, while every other row is typed exactly as
            // asked.
            for (qsizetype k = 0; k < rows.size(); ++k) {
                const QStringList w = rows[k].command.split(u' ');
                // Rows other than ip route are typed unchanged and not varied.
                if (w.value(0) != QLatin1String("ip") || w.value(1) != QLatin1String("route")) continue;
                // Route rows must hold at least prefix, mask and hop; w[2] and w[3] become the
                // prefix, and w[4] the hop.
                const QString prefix = w[2] + u' ' + w[3], hop = w[4];
                // The interface towards the hop, by the starting configuration.
                QString exit;
                // The device the row is typed on, which must exist in the started network.
                const SimConsole::Device* d = started.network().find(rows[k].device);
                QVERIFY(d);
                for (const SimConsole::Interface& i : d->interfaces)
                    if (i.hasAddress && (i.address.value & i.mask.value) == (SimConsole::Ipv4::parse(hop)->value & i.mask.value)) exit = i.name;
                // A hop on no connected network leaves no exit to build the interface forms from.
                QVERIFY2(!exit.isEmpty(), qPrintable(hop));
                // Five forms: hop alone, interface and hop, interface alone, then the first two
                // with distance 1 written.
                const QStringList forms{prefix + u' ' + hop, prefix + u' ' + exit + u' ' + hop, prefix + u' ' + exit, prefix + u' ' + hop + QStringLiteral(" 1"),
                                        prefix + u' ' + exit + u' ' + hop + QStringLiteral(" 1")};
                // No label, a name, a tag, and both together.
                const QStringList labels{QString(), QStringLiteral(" name UPLINK"), QStringLiteral(" tag 7"), QStringLiteral(" name UPLINK tag 4294967295")};
                for (const QString& form : forms)
                    for (const QString& label : labels)
                        for (const bool labelAsked : {false, true}) {
                            // Each variant starts from an unmodified copy, so a label added to one
                            // row does not build up across the loops.
                            QVector<SimConsole::ExpectedRow> asked = rows;
                            // When labelAsked is true the expected row carries the label and the
                            // typed line does not; when false it is the other way round. With the
                            // empty label both are the unlabelled row.
                            if (labelAsked) asked[k].command += label;
                            const QString line = QStringLiteral("ip route ") + form + (labelAsked ? QString() : label);
                            // Judges the typed rows, with row k replaced by this form, against the
                            // expected rows.
                            const SimConsole::Judgement j = judged(qid, asked, rowsTyped(rows, k, line));
                            ++tried;
                            QVERIFY2(j.right(), qPrintable(QStringLiteral("%1 for '%2'\n%3").arg(line, asked[k].command, j.differences.join(u'\n'))));
                        }
                for (const auto& [other, right] : {std::pair{prefix + u' ' + hop + QStringLiteral(" 5 tag 7"), true},
                                                   std::pair{prefix + QStringLiteral(" 10.99.0.1 name UPLINK"), false}}) {
                    // These two lines are judged against the rows as given, with no label added to
                    // the expected row.
                    const SimConsole::Judgement j = judged(qid, rows, rowsTyped(rows, k, QStringLiteral("ip route ") + other));
                    QVERIFY2(j.right() == right, qPrintable(QStringLiteral("%1\n%2").arg(other, j.differences.join(u'\n'))));
                }
            }
        }
        // Each route row tries 5 forms times 4 labels times 2 sides, 40 variants, so 80 means at
        // least two route rows were found across the two tasks.
        QVERIFY(tried >= 2 * 5 * 4 * 2);
    }

    // A user's secret and password are two settings, as the enable secret and password
    // are: each asked one is met by the same kind with the same word, in every form
    // (a privilege level, the word given in clear with 0, a secret by its digest), and
    // by neither the other kind nor another word.
    void userSecretOrPassword() {
        // The SSH task holds the username row that this test varies.
        const int qid = kSshOnly;
        const QVector<SimConsole::ExpectedRow> rows = rowsOf(qid);
        qsizetype k = 0;
        while (k < rows.size() && !rows[k].command.startsWith(QLatin1String("username "))) ++k;
        QVERIFY(k < rows.size());
        // "5 " followed by the digest is the form a secret takes when copied from a configuration.
        auto digest = [](const QString& secret) { return QStringLiteral("5 ") + SimConsole::secretDigest(secret); };
        for (const QString& kind : {QStringLiteral("secret"), QStringLiteral("password")}) {
            // Each kind is asked in turn, and the other kind must never meet it.
            const QString other = kind == QLatin1String("secret") ? QStringLiteral("password") : QStringLiteral("secret");
            QVector<SimConsole::ExpectedRow> asked = rows;
            // The expected row is set to the asked kind with the word Tr41ner.
            asked[k].command = QStringLiteral("username admin %1 Tr41ner").arg(kind);
            // Privilege levels 15 and 1 are added to show that a privilege level does not affect
            // the match.
            for (const QString& prefix : {QString(), QStringLiteral("privilege 15 "), QStringLiteral("privilege 1 ")})
                for (const QString& word : {QStringLiteral("Tr41ner"), QStringLiteral("0 Tr41ner"), QStringLiteral("tr41ner"), digest(QStringLiteral("Tr41ner")),
                                            digest(QStringLiteral("tr41ner"))})
                    for (const QString& typedKind : {kind, other}) {
                        if (typedKind == QLatin1String("password") && word.startsWith(u'5')) continue;  // a password has no digest
                        const QString line = QStringLiteral("username admin %1%2 %3").arg(prefix, typedKind, word);
                        // endsWith is case-sensitive, so "Tr41ner" and "0 Tr41ner" match while
                        // "tr41ner" does not. Only the digest of Tr41ner matches among the
                        // digests. Example: asked secret, typed "secret 0 Tr41ner", is the same;
                        // typed as a password, it is not.
                        const bool same = typedKind == kind && (word.endsWith(QLatin1String("Tr41ner")) || word == digest(QStringLiteral("Tr41ner")));
                        const SimConsole::Judgement j = judged(qid, asked, rowsTyped(rows, k, line));
                        // Both the overall verdict and row k's own mark must agree with same.
                        QVERIFY2(j.right() == same && j.met[k] == same,
                                 qPrintable(QStringLiteral("%1 for '%2'\n%3").arg(line, asked[k].command, j.differences.join(u'\n'))));
                    }
        }
    }

    // Runs once per row added by candidates_data.
    void candidates() {
        QFETCH(int, qid);
        QFETCH(QStringList, script);
        QFETCH(bool, right);
        QFETCH(QString, marks);
        QFETCH(QString, console);
        // Filled by typed with the lines the console would not accept, for the failure message.
        QStringList refused;
        // Plays the script on the console and gives the text the candidate's transcript holds.
        const QString transcript = typed(qid, script, &refused);
        // Stores the transcript through the task's saver and returns its verdict, marks and time.
        const Saved s = saved(qid, transcript);
        // A transcript that was not stored has no verdict to check.
        QVERIFY(s.stored);
        const qint64 took = s.milliseconds;
        const QString got = s.marks;
        // Empty expected marks mean only the verdict is held.
        const bool verdictHeld = s.right == right, marksHeld = marks.isEmpty() || got == marks;
        // The message is built only when a check fails: marks got, the refused lines, the reason
        // why gives and the full transcript.
        const QString message = verdictHeld && marksHeld ? QString()
                                                         : QStringLiteral("marks %1\nrefused: %2\n%3\n%4")
                                                               .arg(got, refused.join(QStringLiteral("; ")), why(qid, transcript), transcript);
        {
            // With a console reason, QEXPECT_FAIL marks the next check as expected to fail and
            // lets the row go on; if the verdict then holds, QTest reports an unexpected pass and
            // fails the row.
            if (!console.isEmpty()) QEXPECT_FAIL("", qPrintable(console), Continue);
            // The verdict must match the row's right.
            QVERIFY2(verdictHeld, qPrintable(message));
        }
        // Marks are not held when the row carries a console reason.
        QVERIFY2(marksHeld || !console.isEmpty(), qPrintable(message));
        // Save and Close never keeps the candidate waiting.
        QVERIFY2(took < 3000, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSimCandidates)
#include "tst_simcandidates.moc"
