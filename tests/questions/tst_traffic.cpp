// The hosts' traffic of two networks held side by side: small networks made from a
// starting file and lines typed on a console, the examiner's and the candidate's, and
// whether some packet from where traffic starts ends otherwise, stated per row.

#include "router/check/packetspace.h"
#include "router/console/routerconsole.h"
#include "router/check/traffic.h"
#include "router/check/transcriptcheck.h"
#include "consolescript.h"
#include "samplestarts.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

namespace {

using ConsoleScript::on;

// The sample tasks' starting files: the edge router, two routers with a LAN each, a
// router on a stick, an access switch to a distribution switch.
const QString kEdge = edgeStart();

// Built once during static initialisation. Each row copies it into its test data, and QString
// copies share storage, so no row can change the starting text another row reads.
const QString kStatic = staticStart();

// The sample three routers in a line to the provider, R1's LAN advertised by OSPF too.
const QString kThree = threeStart() + QStringLiteral("config R1 router ospf 1\nconfig R1 network 192.168.100.0 0.0.0.255 area 0\n");

// Three routers in a triangle running OSPF, R3 on the provider's one link.
const QString kTriangle = QStringLiteral(
    "device R1 router\ndevice R2 router\ndevice R3 router\ndevice ISP router\n"
    "link R1 g0/1 R2 g0/1\nlink R1 g0/2 R3 g0/2\nlink R2 g0/2 R3 g0/1\nlink R3 g0/0 ISP g0/0\nlan R1 g0/0\n"
    "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.1.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
    "config R1 interface g0/2\nconfig R1 ip address 10.0.13.1 255.255.255.252\nconfig R1 no shutdown\n"
    "config R1 router ospf 1\nconfig R1 network 10.0.0.0 0.255.255.255 area 0\nconfig R1 network 192.168.1.0 0.0.0.255 area 0\n"
    "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 interface g0/2\nconfig R2 ip address 10.0.23.1 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 router ospf 1\nconfig R2 network 10.0.0.0 0.255.255.255 area 0\n"
    "config R3 configure terminal\nconfig R3 interface g0/2\nconfig R3 ip address 10.0.13.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config R3 interface g0/1\nconfig R3 ip address 10.0.23.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config R3 interface g0/0\nconfig R3 ip address 198.51.100.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config R3 ip route 0.0.0.0 0.0.0.0 198.51.100.1\n"
    "config R3 router ospf 1\nconfig R3 network 10.0.0.0 0.255.255.255 area 0\nconfig R3 default-information originate\n"
    "config ISP configure terminal\nconfig ISP interface g0/0\nconfig ISP ip address 198.51.100.1 255.255.255.252\nconfig ISP no shutdown\n");

// Three routers in a line: R1 and R2 in area 0, R2 and R3 in area 1, R1's LAN on g0/0.
const QString kAreas = QStringLiteral(
    "device R1 router\ndevice R2 router\ndevice R3 router\nlink R1 g0/1 R2 g0/1\nlink R2 g0/2 R3 g0/2\nlan R1 g0/0\n"
    "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.1.12.1 255.255.255.252\nconfig R1 no shutdown\n"
    "config R1 interface g0/0\nconfig R1 ip address 192.168.100.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 router ospf 1\nconfig R1 network 10.1.12.0 0.0.0.3 area 0\nconfig R1 network 192.168.100.0 0.0.0.255 area 0\n"
    "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.1.12.2 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 interface g0/2\nconfig R2 ip address 10.1.23.1 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 router ospf 1\nconfig R2 network 10.1.12.0 0.0.0.3 area 0\nconfig R2 network 10.1.23.0 0.0.0.3 area 1\n"
    "config R3 configure terminal\nconfig R3 interface g0/2\nconfig R3 ip address 10.1.23.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config R3 interface loopback3\nconfig R3 ip address 172.16.3.1 255.255.255.0\n"
    "config R3 router ospf 1\nconfig R3 network 10.1.23.0 0.0.0.3 area 1\nconfig R3 network 172.16.3.0 0.0.0.255 area 1\n");

// Rows pair this start with kStickTask. hostPorts_data expects its LAN ports to be S1
// FastEthernet0/2 and FastEthernet0/3. Those are the ports the VLAN rows below move, shut or give
// a voice VLAN.
const QString kStick = stickStart();

// As it starts, this network has no host ports and stands for no world, as hostPorts_data and
// providers_data expect. Only kVlanTask's port fa0/5 and trunk make S1 the access switch and S2
// its world.
const QString kSwitches = switchStart();

// A router with a LAN on g0/1 whose g0/0 leads to the switch S9, linked to nothing else.
const QString kToSwitch = QStringLiteral(
    "device R1 router\ndevice S9 switch\nlink R1 g0/0 S9 g0/1\nlan R1 g0/1\n"
    "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 10.9.0.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 interface g0/1\nconfig R1 ip address 192.168.9.1 255.255.255.0\nconfig R1 no shutdown\n");

// Two switches joined by a trunk, each with two ports the starting file sets up as access
// ports (fa0/1 by its mode alone, in VLAN 1; fa0/2 in VLAN 10) and the rest free.
const QString kAccessPorts = [] {
    // Both switches are declared before any config line names them. The single link joins their
    // g0/1 ports, so each switch's g0/1 is its only linked port and every fa0/x port starts free.
    QString s = QStringLiteral("device S1 switch\ndevice S2 switch\nlink S1 g0/1 S2 g0/1\n");
    // Each switch receives the same eight lines in the same order, so S1 and S2 come out
    // symmetric. hostPorts_data therefore expects four host ports, fa0/1 and fa0/2 on each switch.
    for (const QString& sw : {QStringLiteral("S1"), QStringLiteral("S2")})
        for (const char* line : {"configure terminal", "vlan 10", "interface g0/1", "switchport mode trunk", "interface fa0/1", "switchport mode access",
                                 "interface fa0/2", "switchport access vlan 10"})
            s += QStringLiteral("config %1 %2\n").arg(sw, QLatin1String(line));
    // The lambda is called where it is defined. kAccessPorts holds the finished text from static
    // initialisation on, like the other starting files.
    return s;
}();

// The examiners' networks: each task done as asked.
const QStringList kNatTask = on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "interface g0/0", "ip nat inside",
                                       "interface g0/1", "ip nat outside"});
// The server's web port published on another port of the outside address.
const QStringList kPortTask = on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                        "interface g0/1", "ip nat outside"});
const QStringList kFilterTask = on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "interface g0/1", "ip access-group 10 out"});
// The LAN's hosts translated to the uplink's address, and only the uplink's address let out.
const QStringList kOverloadTask =
    on("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1", "access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload",
              "access-list 101 permit ip host 203.0.113.2 any", "interface g0/0", "ip nat inside", "interface g0/1", "ip nat outside",
              "ip access-group 101 out"});
// Each router is given a route to the other's LAN through the other's link address, R1's lines
// before R2's. Rows that replace it rebuild both halves, so R2's route back survives when only
// R1's line changes.
const QStringList kStaticTask =
    on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"});
// The row that drops origination keeps only kDefaultTask.mid(0, 3), the first three entries of
// this list. The order of these lines therefore matters to that row, and prepending or reordering
// lines changes what it tests.
const QStringList kDefaultTask = on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0",
                                           "default-information originate"});
// The trunk is set on S1's g0/1 and R1's g0/0 is brought up. The subinterfaces tag VLANs 10 and
// 20, each with its gateway .1, so the rows that retag, remove or shut a VLAN have a gateway to
// lose.
const QStringList kStickTask =
    on("S1", {"interface g0/1", "switchport mode trunk"}) +
    on("R1", {"interface g0/0", "no shutdown", "interface g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0",
              "interface g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"});
// VLAN 30 is made and named, fa0/5 becomes its access port, and S1's uplink becomes a trunk. With
// these lines done, providers_data expects S2 to stand for the world and hostPorts_data expects
// fa0/5 as S1's host port.
const QStringList kVlanTask = on("S1", {"vlan 30", "name SALES", "interface fa0/5", "switchport mode access", "switchport access vlan 30",
                                        "interface g0/1", "switchport mode trunk"});

// The examiner's and the candidate's networks as typed on one starting file, every
// device the lines name first taken to global configuration; the lines the console
// refused.
struct Pair {
    // Both networks are built from the same starting file. Device indexes in a difference can
    // therefore be looked up in either network, and objectsOf looks them up in the examiner's.
    SimConsole::Network examiner, candidate;
    // One list is shared by both builds, so a refused line from either network lands here. The
    // tests cannot tell which side refused, only that something did.
    QStringList refused;
};
// Builds the examiner's network first, then the candidate's, each from the same start with every
// named device first put in global configuration. Callers check refused before comparing, so a
// line the console rejects cannot make two networks equal by silently doing nothing.
Pair typed(const QString& start, const QStringList& examiner, const QStringList& candidate) {
    Pair p;
    p.examiner = ConsoleScript::built(start, examiner, &p.refused, ConsoleScript::Begin::InConfiguration);
    p.candidate = ConsoleScript::built(start, candidate, &p.refused, ConsoleScript::Begin::InConfiguration);
    return p;
}

// Joins each difference's text with newlines, giving an empty string when there is no difference.
// The same text serves as the failure message of the verdict checks and as the exact value
// differenceText compares.
QString linesOf(const SimConsole::TrafficResult& r) {
    QStringList lines;
    for (const SimConsole::TrafficDifference& d : r.differences) lines << d.text;
    return lines.join(u'\n');
}

QStringList objectsOf(const SimConsole::Network& n, const SimConsole::TrafficResult& r) {
    QStringList out;
    for (const SimConsole::TrafficDifference& d : r.differences)
        for (const auto& [device, object] : d.objects) out << n.devices[device].name + u' ' + object;
    // removeDuplicates keeps the first occurrence of each string in place, so the list stays in
    // the order the differences name things.
    out.removeDuplicates();
    return out;
}

// A list of entries that each tie a source bit to a destination bit ("permit ip B M B' M'"
// with B the bit alone and M the wildcard that fixes only it): entry k (from 1) ties the
// source's bit k - 1 to the same bit of the destination; past the 32 bits of an address,
// source bit k - 33 to destination bit k - 25.
QStringList tiedBits(int entries, const QString& list) {
    QStringList out;
    for (int k = 1; k <= entries; ++k) {
        // (k - 1) / 32 is 0 for k up to 32 and 1 for k from 33 to 64, adding a shift of 8 only
        // past the first 32 entries. The final % 32 wraps the destination bit. For example, k = 40
        // gives source bit 39 % 32 = 7 and destination bit (7 + 8) % 32 = 15.
        const int source = (k - 1) % 32, destination = (source + 8 * ((k - 1) / 32)) % 32;
        auto part = [](int bit) { return SimConsole::Ipv4{1u << bit}.text() + u' ' + SimConsole::Ipv4{~(1u << bit)}.text(); };
        // The list number comes from the caller as text, so the same builder serves any numbered
        // list. The tests here always pass "120", which is extended since it takes protocol,
        // source and destination.
        out << QStringLiteral("access-list %1 permit ip %2 %3").arg(list, part(source), part(destination));
    }
    return out;
}

// A list past the bounds of a diagram: each of the 20 low source bits tied to the
// mirrored high destination bit ("access-list 130 permit ip B M B' M'"); `other` ties
// the fourth to the bit below its mirror.
QStringList mirroredBits(bool other = false) {
    QStringList out;
    // Source bits run from 0 to 19, and their destination bits run from 31 down to 12. Without
    // other, k = 0 ties bit 0 to bit 31, and k = 19 ties bit 19 to bit 12.
    for (int k = 0; k < 20; ++k) {
        // With other set, only k = 3 changes: its destination becomes 31 - 3 - 1 = 27 instead of
        // 28. The list keeps its 20 entries and its size, and only what one entry matches changes.
        const int destination = 31 - k - (other && k == 3 ? 1 : 0);
        auto part = [](int bit) { return SimConsole::Ipv4{1u << bit}.text() + u' ' + SimConsole::Ipv4{~(1u << bit)}.text(); };
        out << QStringLiteral("access-list 130 permit ip %1 %2").arg(part(k), part(destination));
    }
    return out;
}

// n host routes to Null0 ("ip route A 255.255.255.255 Null0"), to addresses spread over
// the whole address space that no task's network holds or reaches (none in 0/8, 127/8,
// 192.168/16, 203.0.113/24, or 224 and up).
QStringList nullRoutes(int n) {
    QStringList out;
    // k keeps counting through skipped values, while out.size() alone decides when to stop. Asking
    // for 8,000 routes therefore takes somewhat more than 8,000 values of k.
    for (quint32 k = 1; out.size() < n; ++k) {
        // Unsigned multiplication wraps modulo 2^32, and the multiplier is odd, so distinct k give
        // distinct a. No address, and so no route line, repeats within the first 2^32 values.
        const quint32 a = k * 2654435761u;  // Knuth's multiplier: neighbours far apart
        // top is the first octet of a. The first three tests drop the 0/8 and 127/8 networks and
        // every address from 224 up, as the comment above the function lists.
        const quint32 top = a >> 24;
        // The last two tests compare the top 16 and top 24 bits against the two private and
        // documentation prefixes the function's comment names. Nothing inside the task networks
        // can then be sent to Null0.
        if (top == 0 || top == 127 || top >= 224 || (a >> 16) == 0xc0a8 || (a >> 8) == 0xcb0071) continue;
        // Each route is a host route to Null0, one address wide. In the walk it can only change
        // where packets to that single address end.
        out << QStringLiteral("ip route %1 255.255.255.255 Null0").arg(SimConsole::Ipv4{a}.text());
    }
    return out;
}

}  // namespace

// Each check is a pair of private slots, name_data filling a table and name run once per row, as
// QtTest's data-driven tests require. The rows build networks with typed or ConsoleScript::built
// before comparing them.
class TestTraffic : public QObject {
    Q_OBJECT

private slots:
    // Per row: the starting file, what the examiner typed, what the candidate typed, and
    // whether some packet from where traffic starts ends otherwise.
    void traffic_data() {
        // QTest binds these columns by position, so every newRow below must stream exactly four
        // values in this order: starting file, examiner's lines, candidate's lines, expected
        // verdict. A missing or extra value fails the row at run time, not at compile time.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("differs");

        // ---- Left alone: nothing a host sends or receives ends otherwise. ----
        QTest::newRow("the task as asked") << kEdge << kNatTask << kNatTask << false;
        // A /32 loopback on R1 adds a connected address that no LAN host, route or translation of
        // the NAT task sends traffic toward.
        QTest::newRow("a loopback host address where nothing is routed")
            << kEdge << kNatTask << kNatTask + on("R1", {"interface loopback0", "ip address 10.99.99.1 255.255.255.255"}) << false;
        QTest::newRow("a loopback network where nothing is routed")
            << kEdge << kNatTask << kNatTask + on("R1", {"interface loopback7", "ip address 172.31.0.1 255.255.255.0"}) << false;
        QTest::newRow("loopbacks on both routers, advertised by OSPF")
            << kStatic << kStaticTask
            << kStaticTask + on("R1", {"interface loopback1", "ip address 10.1.1.1 255.255.255.255", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0"}) +
                   on("R2", {"interface loopback2", "ip address 10.2.2.2 255.255.255.0", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0"})
            << false;
        // With no address, the newly up port gets no connected route, so no packet can be
        // forwarded out of it.
        QTest::newRow("an unused port brought up without an address") << kEdge << kNatTask << kNatTask + on("R1", {"interface g0/2", "no shutdown"})
                                                                          << false;
        // The range covers g0/0 and g0/1, which the task already brought up, and g0/2, which has
        // no address. Bringing up what is up changes nothing, as does the row before.
        QTest::newRow("a range over used and unused ports brought up")
            << kEdge << kNatTask << kNatTask + on("R1", {"interface range g0/0 - 2", "no shutdown"}) << false;
        QTest::newRow("unused serial ports brought up") << kEdge << kNatTask << kNatTask + on("R1", {"interface range s0/0/0 - 1", "no shutdown"})
                                                        << false;
        // Standard list 11 permits every source, so applying it inbound on the LAN port drops none
        // of the LAN's packets.
        QTest::newRow("a standard list that lets everything in")
            << kEdge << kNatTask << kNatTask + on("R1", {"access-list 11 permit any", "interface g0/0", "ip access-group 11 in"}) << false;
        // permit ip any any matches every packet, so the outbound list on the uplink keeps every
        // packet the task already sent.
        QTest::newRow("an extended list that lets everything out")
            << kEdge << kNatTask << kNatTask + on("R1", {"access-list 111 permit ip any any", "interface g0/1", "ip access-group 111 out"}) << false;
        // Extended list 110 matches the same sources as standard list 10 and leaves the
        // destination open. The same packets leave by g0/1 under a different list number, and the
        // verdict compares decisions, not numbers.
        QTest::newRow("the filter as an extended list")
            << kEdge << kFilterTask << on("R1", {"access-list 110 permit ip 192.168.10.0 0.0.0.255 any", "interface g0/1", "ip access-group 110 out"})
            << false;
        // A named standard list with the same single permit decides exactly as the numbered list
        // 10 does.
        QTest::newRow("the filter as a named list")
            << kEdge << kFilterTask
            << on("R1", {"ip access-list standard LAN", "permit 192.168.10.0 0.0.0.255", "interface g0/1", "ip access-group LAN out"}) << false;

        QTest::newRow("the uplink's address given by a pool of that address")
            << kEdge << kOverloadTask
            << kOverloadTask + on("R1", {"ip nat pool UP 203.0.113.2 203.0.113.2 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload"})
            << false;
        // A port mapping makes what the whole address's translation makes already.
        QTest::newRow("the server's web port mapped to itself beside the whole address")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80"}) << false;
        // A UDP port-53 mapping to itself adds nothing beside the whole-address static
        // translation.
        QTest::newRow("the server's name service mapped to itself beside the whole address")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static udp 192.168.10.20 53 203.0.113.5 53"}) << false;
        // The identical TCP mapping is typed a second time, and the console must accept it, since
        // traffic() fails on any refused line.
        QTest::newRow("the published port mapped again")
            << kEdge << kPortTask << kPortTask + on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080"}) << false;
        // The two /25 entries together cover exactly the /24 that the task's list 1 permits, so
        // the overload translates the same hosts.
        QTest::newRow("the overload's list written for the same hosts")
            << kEdge << kOverloadTask
            << kOverloadTask + on("R1", {"no access-list 1", "access-list 1 permit 192.168.10.0 0.0.0.127", "access-list 1 permit 192.168.10.128 0.0.0.127"})
            << false;
        // The examiner's gateway sits on the physical port for untagged frames. The candidate's
        // sits on a subinterface marked native for VLAN 1 with the same address, and the row
        // expects the same traffic from both.
        QTest::newRow("the native VLAN's gateway on a subinterface instead of the port")
            << kStick << kStickTask + on("R1", {"interface g0/0", "ip address 192.168.1.1 255.255.255.0"})
            << kStickTask + on("R1", {"interface g0/0.1", "encapsulation dot1q 1 native", "ip address 192.168.1.1 255.255.255.0"}) << false;

        // Routes by exit interface on a point-to-point link reach the same next router as routes
        // by next hop. R2's line also uses the long interface name.
        QTest::newRow("routes by their exit interfaces")
            << kStatic << kStaticTask
            << on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 GigabitEthernet0/1"}) << false;
        // Naming both the exit interface and the next hop sends packets to the same place as the
        // next hop alone.
        QTest::newRow("routes by interface and next hop")
            << kStatic << kStaticTask
            << on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1 10.0.12.2"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 g0/1 10.0.12.1"})
            << false;
        // The static routes keep winning over OSPF, whose default distance is higher, so the
        // learned paths are never used.
        QTest::newRow("OSPF on every interface where the static routes still win")
            << kStatic << kStaticTask
            << kStaticTask + on("R1", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}) +
                   on("R2", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"})
            << false;
        // With both LANs advertised, OSPF learns each other's LAN through the same link the static
        // routes used.
        QTest::newRow("OSPF instead of the static routes")
            << kStatic << kStaticTask
            << on("R1", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}) + on("R2", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"})
            << false;
        // Beyond R2 lies nothing: what a default adds is dropped there as it was at R1.
        QTest::newRow("a default route to the router where nothing lies beyond")
            << kStatic << kStaticTask << on("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << false;
        // A floating route with distance 200 loses to the task's distance-1 route while that route
        // exists, so it carries nothing.
        QTest::newRow("a floating route beside the route")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.254 200"}) << false;

        // Raising the originated default's metric changes no choice, because R3's default is the
        // only one in the area.
        QTest::newRow("the originated default with metric 10") << kThree << kDefaultTask
                                                               << kDefaultTask + on("R3", {"router ospf 1", "default-information originate metric 10"})
                                                               << false;
        QTest::newRow("the originated default of metric type 1")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"router ospf 1", "default-information originate metric-type 1"}) << false;
        // originate always changes nothing here, because R3 already holds the static default that
        // origination needs.
        QTest::newRow("a default always originated beside the static one")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"router ospf 1", "default-information originate always"}) << false;
        // R1 has no default of its own to originate, and the row expects R3's originated default
        // to keep deciding R1's traffic.
        QTest::newRow("a default originated by a router without one")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"router ospf 1", "default-information originate"}) << false;
        // R1's static default points at R2, the same router the OSPF-learned default already leads
        // through.
        QTest::newRow("a static default through the router the learned one takes")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"ip route 0.0.0.0 0.0.0.0 10.1.12.2"}) << false;
        QTest::newRow("the provider's default by the exit interface")
            << kThree << kDefaultTask
            << on("R3", {"ip route 0.0.0.0 0.0.0.0 g0/0", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"})
            << false;
        // Advertising the provider's /30 lets routers learn a route to addresses they already
        // reached through the default out of the same uplink.
        QTest::newRow("the uplink's network advertised too")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"router ospf 1", "network 198.51.100.0 0.0.0.3 area 0"}) << false;

        QTest::newRow("the switch's management address and gateway inside a LAN")
            << kStick << kStickTask
            << kStickTask + on("S1", {"interface vlan 10", "ip address 192.168.10.2 255.255.255.0", "no shutdown", "ip default-gateway 192.168.10.1"})
            << false;
        QTest::newRow("the switch's management address in VLAN 1")
            << kStick << kStickTask << kStickTask + on("S1", {"interface vlan 1", "ip address 192.168.1.2 255.255.255.0", "no shutdown"}) << false;
        // The second access VLAN line replaces the first, so fa0/2 ends in VLAN 10 as before, and
        // VLAN 3 exists with no port in it.
        QTest::newRow("an empty VLAN left by a mistyped access VLAN")
            << kStick << kStickTask << kStickTask + on("S1", {"interface fa0/2", "switchport access vlan 3", "switchport access vlan 10"}) << false;
        QTest::newRow("an empty VLAN made") << kStick << kStickTask << kStickTask + on("S1", {"vlan 30", "name SPARE"}) << false;
        QTest::newRow("a dormant access VLAN on the trunk")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport access vlan 20"}) << false;
        // The range first makes g0/1 an access port in VLAN 30 along with fa0/5. The later line
        // makes g0/1 a trunk again, so the final state matches kVlanTask.
        QTest::newRow("an access VLAN set in a range, then the uplink made a trunk")
            << kSwitches << kVlanTask
            << on("S1", {"vlan 30", "name SALES", "interface range fa0/5, g0/1", "switchport mode access", "switchport access vlan 30",
                         "interface g0/1", "switchport mode trunk"})
            << false;
        // The trunk to the router carries VLANs 10 and 20, exactly the VLANs of the subinterfaces
        // and hosts.
        QTest::newRow("the trunk limited to the VLANs of the hosts")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 10,20"}) << false;
        QTest::newRow("the trunk limited to one VLAN, then another added")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 10", "switchport trunk allowed vlan add 20"})
            << false;
        // R1 sends only tagged frames on its subinterfaces, so which VLAN the switch treats as
        // native meets no frame.
        QTest::newRow("the native VLAN changed on a trunk to a router that sends nothing untagged")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport trunk native vlan 99"}) << false;
        // Changing the native VLAN at both ends keeps the two ends agreed. The row below where
        // only S2 changes expects a difference.
        QTest::newRow("the native VLAN changed at both ends of a trunk")
            << kSwitches << kVlanTask
            << kVlanTask + on("S1", {"interface g0/1", "switchport trunk native vlan 99"}) + on("S2", {"interface g0/1", "switchport trunk native vlan 99"})
            << false;
        QTest::newRow("the trunk limited to the VLANs of the host ports")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 1,30"}) << false;
        // S2 stands for the world beyond S1's uplink: what it does past its link's port is
        // the world's.
        QTest::newRow("the VLAN and its name made on the distribution switch as well")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"vlan 30", "name SALES"}) << false;
        QTest::newRow("a port of the distribution switch put in VLAN 30")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface fa0/5", "switchport mode access", "switchport access vlan 30"}) << false;
        QTest::newRow("a free port of the distribution switch shut") << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface fa0/9", "shutdown"}) << false;
        QTest::newRow("the distribution switch's trunk setting taken back, the uplink's trunk negotiating")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "no switchport mode trunk"}) << false;
        QTest::newRow("the distribution switch's end limited to VLANs 1 and 30")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "switchport trunk allowed vlan 1,30"}) << false;
        // With no examiner lines, kToSwitch's start is compared against the same start plus a
        // trunk on S9's only linked port.
        QTest::newRow("the switch beyond the router made a trunk")
            << kToSwitch << QStringList{} << on("S9", {"interface g0/1", "switchport mode trunk"}) << false;
        // Management interfaces on the switches give them addresses of their own, which host
        // traffic neither sends to nor passes through.
        QTest::newRow("management addresses on both switches")
            << kSwitches << kVlanTask
            << kVlanTask + on("S1", {"interface vlan 1", "ip address 10.0.0.11 255.255.255.0", "no shutdown"}) +
                   on("S2", {"interface vlan 1", "ip address 10.0.0.12 255.255.255.0", "no shutdown", "ip default-gateway 10.0.0.1"})
            << false;

        QTest::newRow("a discard route for a summary nothing else reaches")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.0.0 255.255.0.0 Null0"}) << false;
        // Distance 250 sits above OSPF's learned default, so this discard route stays unused while
        // the default is learned.
        QTest::newRow("a floating discard default under the learned one")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"ip route 0.0.0.0 0.0.0.0 Null0 250"}) << false;
        QTest::newRow("an empty VLAN shut") << kStick << kStickTask << kStickTask + on("S1", {"vlan 30", "shutdown"}) << false;
        // Point-to-point at both ends keeps the adjacency's settings matched. The harmful row sets
        // only R2's end.
        QTest::newRow("point-to-point at both ends of a link")
            << kThree << kDefaultTask
            << kDefaultTask + on("R2", {"interface g0/2", "ip ospf network point-to-point"}) + on("R3", {"interface g0/2", "ip ospf network point-to-point"})
            << false;
        // Empty examiner lines compare kAreas as it starts against stub configured on both routers
        // of area 1. The row with stub only on R3 expects a difference.
        QTest::newRow("the area stub at both ends") << kAreas << QStringList{}
                                                    << on("R2", {"router ospf 1", "area 1 stub"}) + on("R3", {"router ospf 1", "area 1 stub"}) << false;
        // R1 has one way to R2, so a higher cost on it changes no path.
        QTest::newRow("a cost on the only way") << kThree << kDefaultTask << kDefaultTask + on("R1", {"interface g0/1", "ip ospf cost 50"}) << false;
        // The reference bandwidth is raised on R1 alone, and the row expects R1 to keep choosing
        // the same paths in the triangle.
        QTest::newRow("the reference bandwidth raised on one router")
            << kTriangle << QStringList{} << on("R1", {"router ospf 1", "auto-cost reference-bandwidth 1000"}) << false;
        // Both networks hold the static route on R3. Redistributing it gives R1 and R2 a specific
        // route toward the same uplink their default already used.
        QTest::newRow("a static route redistributed where the default already leads")
            << kThree << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"})
            << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1", "router ospf 1", "redistribute static subnets"}) << false;
        // Both networks carry the same voice VLAN line, so the examiner's network already gives
        // fa0/2 what the candidate's does.
        QTest::newRow("a voice VLAN in both networks")
            << kStick << kStickTask + on("S1", {"interface fa0/2", "switchport voice vlan 20"})
            << kStickTask + on("S1", {"interface fa0/2", "switchport voice vlan 20"}) << false;
        // None of these lines touches a route, list, translation, VLAN membership or port state.
        // That includes MTU changes on R1's g0/0.
        QTest::newRow("settings that change nothing traffic meets")
            << kStick << kStickTask
            << kStickTask + on("S1", {"spanning-tree mode rapid-pvst", "vtp mode transparent", "no cdp run", "interface fa0/2", "spanning-tree portfast"}) +
                   on("R1", {"lldp run", "service timestamps log datetime msec", "interface g0/0", "no cdp enable", "mtu 1400", "ip mtu 1400"})
            << false;

        // A free switch port (no link, neither a LAN port nor set up as an access port by
        // the starting file or the rows) carries no one: shut, in a VLAN, or its VLAN off a
        // trunk, it changes no traffic.
        QTest::newRow("a free port moved into a hosts' VLAN")
            << kStick << kStickTask << kStickTask + on("S1", {"interface fa0/10", "switchport access vlan 10"}) << false;
        // The range covers fa0/1 and fa0/4 to fa0/24 but skips fa0/2 and fa0/3, the stick switch's
        // LAN ports.
        QTest::newRow("free ports shut through a range") << kStick << kStickTask << kStickTask + on("S1", {"interface range fa0/1 , fa0/4 - 24", "shutdown"})
                                                          << false;
        // Only fa0/4 to fa0/24 are put in VLAN 999 and shut, leaving both LAN ports untouched.
        QTest::newRow("free ports put in an unused VLAN and shut through a range")
            << kStick << kStickTask
            << kStickTask + on("S1", {"interface range fa0/4 - 24", "switchport mode access", "switchport access vlan 999", "shutdown"}) << false;
        // On the stick, the LAN ports sit in VLANs 10 and 20, so VLAN 1 on the trunk serves only
        // free ports.
        QTest::newRow("VLAN 1 taken off the trunk where only free ports sit in it")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 1"}) << false;
        // Narrowing to VLAN 30 drops VLAN 1 from the trunk, where on kSwitches only free ports
        // sit.
        QTest::newRow("the trunk between the switches narrowed to the new VLAN")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 30"}) << false;
        QTest::newRow("VLAN 1 taken off the uplink where only free ports sit in it")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 1"}) << false;
        QTest::newRow("a free port moved into the new VLAN")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface fa0/6", "switchport access vlan 30"}) << false;
        QTest::newRow("a free port of the access switch shut") << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface fa0/9", "shutdown"}) << false;
        // The two ranges leave out fa0/5, the access port the VLAN task set up.
        QTest::newRow("free ports shut through ranges around the rows' port")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface range fa0/1 - 4 , fa0/6 - 24", "shutdown"}) << false;
        // Starting at fa0/3 skips fa0/1 and fa0/2, which kAccessPorts made access ports on S1.
        QTest::newRow("free ports shut through a range beside the starting file's access ports")
            << kAccessPorts << QStringList{} << on("S1", {"interface range fa0/3 - 24", "shutdown"}) << false;
        // A voice VLAN on a free port does not make it a host port here, because host ports are
        // drawn from the starting file and the examiner's lines, and the candidate typed this.
        QTest::newRow("a free port given a voice VLAN") << kAccessPorts << QStringList{} << on("S1", {"interface fa0/3", "switchport voice vlan 10"}) << false;
        QTest::newRow("a free port made a trunk") << kAccessPorts << QStringList{} << on("S1", {"interface fa0/3", "switchport mode trunk"}) << false;

        // No router forwards multicast, broadcast, 0.0.0.0/8, 127.0.0.0/8 or 240.0.0.0/4: a
        // host's packet to one ends on its own segment, and no list on a router meets it.
        const QStringList denyOspfMulticast{"access-list 150 deny ip any host 224.0.0.5", "access-list 150 permit ip any any"};
        QTest::newRow("an outbound list on the middle router against OSPF's multicast")
            << kThree << kDefaultTask << kDefaultTask + on("R2", denyOspfMulticast + QStringList{"interface g0/2", "ip access-group 150 out"}) << false;
        QTest::newRow("an outbound list on the middle router's link back against OSPF's multicast")
            << kThree << kDefaultTask << kDefaultTask + on("R2", denyOspfMulticast + QStringList{"interface g0/1", "ip access-group 150 out"}) << false;
        QTest::newRow("an outbound list on the uplink against broadcast and multicast")
            << kThree << kDefaultTask
            << kDefaultTask + on("R3", {"access-list 151 deny ip any host 255.255.255.255", "access-list 151 deny ip any 224.0.0.0 15.255.255.255",
                                        "access-list 151 permit ip any any", "interface g0/0", "ip access-group 151 out"})
            << false;
        QTest::newRow("an inbound list on the uplink against multicast")
            << kThree << kDefaultTask
            << kDefaultTask + on("R3", {"access-list 152 deny ip any 224.0.0.0 15.255.255.255", "access-list 152 permit ip any any", "interface g0/0",
                                        "ip access-group 152 in"})
            << false;
        // The default is typed in both networks, so the only difference is a list that drops
        // packets to the broadcast address going out of the uplink.
        QTest::newRow("an outbound list on an edge router's uplink against broadcast, beside a default")
            << kEdge << kNatTask + on("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1"})
            << kNatTask + on("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1", "access-list 153 deny ip any host 255.255.255.255", "access-list 153 permit ip any any",
                                    "interface g0/1", "ip access-group 153 out"})
            << false;
        // The discard routes cover only multicast and 127/8, which no router forwards anyway.
        QTest::newRow("discard routes for multicast and the loopback network")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"ip route 224.0.0.0 240.0.0.0 Null0", "ip route 127.0.0.0 255.0.0.0 Null0"}) << false;
        // What a router sends to such addresses of its own is no traffic its table sends.
        QTest::newRow("a discard route for multicast beside the provider's default")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"ip route 224.0.0.0 240.0.0.0 Null0"}) << false;

        // A loopback may take in what the default alone sends to the world beyond.
        QTest::newRow("a loopback at an address the default sent out of the uplink")
            << kThree << kDefaultTask << kDefaultTask + on("R2", {"interface loopback2", "ip address 10.2.2.2 255.255.255.255", "router ospf 1", "network 10.2.2.2 0.0.0.0 area 0"})
            << false;
        QTest::newRow("a router-id loopback on R1 beside the learned default")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"interface loopback0", "ip address 1.1.1.1 255.255.255.255"}) << false;
        // R3's loopback is a /24 and is advertised by a /24 network line, while R1's and R2's are
        // /32s.
        QTest::newRow("router-id loopbacks on the three routers, advertised")
            << kThree << kDefaultTask
            << kDefaultTask + on("R1", {"interface loopback0", "ip address 1.1.1.1 255.255.255.255", "router ospf 1", "network 1.1.1.1 0.0.0.0 area 0"}) +
                   on("R2", {"interface loopback0", "ip address 2.2.2.2 255.255.255.255", "router ospf 1", "network 2.2.2.2 0.0.0.0 area 0"}) +
                   on("R3", {"interface loopback0", "ip address 3.3.3.3 255.255.255.0", "router ospf 1", "network 3.3.3.0 0.0.0.255 area 0"})
            << false;
        QTest::newRow("a loopback beside a specific route out of the uplink, at another address")
            << kThree << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"})
            << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"}) + on("R1", {"interface loopback0", "ip address 172.21.0.1 255.255.255.255"})
            << false;
        QTest::newRow("a loopback where a default by the exit interface floods into the switch beyond")
            << kToSwitch << on("R1", {"ip route 0.0.0.0 0.0.0.0 g0/0"})
            << on("R1", {"ip route 0.0.0.0 0.0.0.0 g0/0", "interface loopback0", "ip address 1.1.1.1 255.255.255.255"}) << false;

        // ---- Harmful: some packet ends otherwise. ----
        QTest::newRow("a discard default") << kThree << kDefaultTask << kDefaultTask + on("R1", {"ip route 0.0.0.0 0.0.0.0 Null0"}) << true;
        // On R3, the Null0 default ties at distance 1 with the provider's static default. The row
        // expects some packets to end at Null0.
        QTest::newRow("a discard default beside the provider's")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"ip route 0.0.0.0 0.0.0.0 Null0"}) << true;
        // The /25 is more specific than the /24 route, so half of R2's LAN is discarded on R1.
        QTest::newRow("part of the other LAN discarded")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.0 255.255.255.128 Null0"}) << true;
        QTest::newRow("a hosts' VLAN shut") << kStick << kStickTask << kStickTask + on("S1", {"vlan 20", "shutdown"}) << true;
        QTest::newRow("a hosts' VLAN suspended") << kStick << kStickTask << kStickTask + on("S1", {"vlan 10", "state suspend"}) << true;
        QTest::newRow("point-to-point at one end") << kThree << kDefaultTask << kDefaultTask + on("R2", {"interface g0/2", "ip ospf network point-to-point"})
                                                   << true;
        // Only R3 is made a stub, so the two ends of area 1 disagree. The row expects a
        // difference, unlike the row with both ends set.
        QTest::newRow("the area stub at one end") << kAreas << QStringList{} << on("R3", {"router ospf 1", "area 1 stub"}) << true;
        // Raising the cost of R1's direct link to R3 makes the path through R2 cheaper, so R1's
        // default leaves by another router.
        QTest::newRow("a cost that sends the default through another router")
            << kTriangle << QStringList{} << on("R1", {"interface g0/2", "ip ospf cost 100"}) << true;
        // Setting a bandwidth on g0/2 raises that link's OSPF cost, derived from the reference
        // bandwidth, with the same effect as the row before.
        QTest::newRow("a bandwidth that sends the default through another router")
            << kTriangle << QStringList{} << on("R1", {"interface g0/2", "bandwidth 1000"}) << true;
        QTest::newRow("a voice VLAN given to a hosts' port")
            << kStick << kStickTask << kStickTask + on("S1", {"interface fa0/2", "switchport voice vlan 20"}) << true;

        QTest::newRow("a second host published") << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
                                                 << true;
        // The LAN's other hosts now leave with the uplink's address as their source.
        QTest::newRow("the LAN also translated to the uplink's address")
            << kEdge << kNatTask << kNatTask + on("R1", {"access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload"})
            << true;
        // Packets to the published address and port reach another host, or another port.
        QTest::newRow("the server's web port mapped from another host")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 80"}) << true;
        QTest::newRow("the server's web port mapped to another port")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 80"}) << true;
        QTest::newRow("a published port mapped to another inside port")
            << kEdge << kPortTask << on("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                              "interface g0/1", "ip nat outside"})
            << true;
        QTest::newRow("a published port mapped from another host")
            << kEdge << kPortTask << on("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                              "interface g0/1", "ip nat outside"})
            << true;
        // The hosts still leave by the uplink's address, by another port.
        QTest::newRow("the LAN overloaded to a pool of the uplink's address and another")
            << kEdge << kOverloadTask
            << kOverloadTask + on("R1", {"ip nat pool UP 203.0.113.2 203.0.113.3 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload", "no access-list 101", "access-list 101 permit ip 203.0.113.2 0.0.0.1 any"})
            << true;
        QTest::newRow("a second host's port published")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.6 8080"}) << true;
        QTest::newRow("the host published by one port instead of whole")
            << kEdge << kNatTask
            << on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80", "interface g0/0", "ip nat inside", "interface g0/1",
                         "ip nat outside"})
            << true;
        QTest::newRow("the sides of the translation swapped")
            << kEdge << kNatTask
            << on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "interface g0/0", "ip nat outside", "interface g0/1", "ip nat inside"})
            << true;
        QTest::newRow("half the LAN left untranslated where only the uplink's address may leave")
            << kEdge << kOverloadTask << kOverloadTask + on("R1", {"no access-list 1", "access-list 1 permit 192.168.10.0 0.0.0.127"}) << true;
        QTest::newRow("a translation to a pool that holds another address")
            << kEdge << kOverloadTask
            << kOverloadTask + on("R1", {"ip nat pool UP 203.0.113.1 203.0.113.2 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload"})
            << true;
        QTest::newRow("a translation to a pool never made")
            << kEdge << kOverloadTask
            << kOverloadTask + on("R1", {"no ip nat inside source list 1 interface g0/1 overload", "ip nat inside source list 1 pool NONE overload"}) << true;
        QTest::newRow("a second gateway's address taken off")
            << kEdge << kNatTask + on("R1", {"interface g0/0", "ip address 192.168.11.1 255.255.255.0 secondary"}) << kNatTask << true;
        QTest::newRow("the LAN's port shut") << kEdge << kNatTask << kNatTask + on("R1", {"interface g0/0", "shutdown"}) << true;
        QTest::newRow("the uplink shut") << kEdge << kNatTask << kNatTask + on("R1", {"interface g0/1", "shutdown"}) << true;
        // A /25 gateway mask leaves the LAN's upper half off the router's connected route.
        QTest::newRow("the LAN's mask too long") << kEdge << kNatTask << kNatTask + on("R1", {"interface g0/0", "ip address 192.168.10.1 255.255.255.128"})
                                                 << true;
        QTest::newRow("a filter in on the uplink against the published host's web")
            << kEdge << kNatTask
            << kNatTask + on("R1", {"access-list 101 deny tcp any host 203.0.113.5 eq www", "access-list 101 permit ip any any", "interface g0/1",
                                    "ip access-group 101 in"})
            << true;
        QTest::newRow("a filter out on the LAN against one host")
            << kEdge << kNatTask
            << kNatTask + on("R1", {"ip access-list extended GUARD", "deny ip any host 192.168.10.7", "permit ip any any", "interface g0/0",
                                    "ip access-group GUARD out"})
            << true;
        // Inbound on g0/0, list 10 sees the packets coming from the LAN, not those leaving by
        // g0/1. Replies from the world then leave unfiltered, where the task dropped them.
        QTest::newRow("the filter in on the LAN instead of out on the uplink")
            << kEdge << kFilterTask << on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "interface g0/0", "ip access-group 10 in"}) << true;
        QTest::newRow("the filter opened to every source")
            << kEdge << kFilterTask << kFilterTask + on("R1", {"access-list 10 permit any"}) << true;
        QTest::newRow("the filter narrowed to half the LAN")
            << kEdge << kFilterTask << on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.127", "interface g0/1", "ip access-group 10 out"}) << true;
        // Inbound on the uplink, list 10 meets sources from the world, which its LAN-only permit
        // rejects.
        QTest::newRow("the filter in both directions") << kEdge << kFilterTask << kFilterTask + on("R1", {"interface g0/1", "ip access-group 10 in"})
                                                       << true;
        QTest::newRow("a standard filter out on the LAN")
            << kEdge << kFilterTask << kFilterTask + on("R1", {"access-list 12 deny 203.0.113.1", "access-list 12 permit any", "interface g0/0", "ip access-group 12 out"})
            << true;

        // The /25 route sends half of R2's LAN out of R1's own LAN port.
        QTest::newRow("part of the other LAN sent back to the own LAN")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.128 255.255.255.128 g0/0"}) << true;
        QTest::newRow("part of the other LAN sent to a hop nobody holds")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.128 255.255.255.128 192.168.1.254"}) << true;
        QTest::newRow("part of the own LAN sent to the other router")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.1.128 255.255.255.128 g0/1 10.0.12.2"}) << true;
        QTest::newRow("a wrong next hop") << kStatic << kStaticTask
                                          << on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.3"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
                                          << true;
        QTest::newRow("a wrong mask on a route")
            << kStatic << kStaticTask << on("R1", {"ip route 192.168.2.0 255.255.255.128 10.0.12.2"}) + on("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << true;
        // A second distance-1 route to the same /24 through an unheld next hop shares the load,
        // and the row expects some packets to go the dead way.
        QTest::newRow("a second way of the same distance that leads nowhere")
            << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.254"}) << true;
        QTest::newRow("the link shut") << kStatic << kStaticTask << kStaticTask + on("R2", {"interface g0/1", "shutdown"}) << true;

        // A loopback that takes in what the examiner's network delivers into a LAN, to a
        // device, or out of the uplink by a route more specific than the default.
        QTest::newRow("a loopback at an address the uplink's connected route sends out")
            << kThree << kDefaultTask << kDefaultTask + on("R1", {"interface loopback0", "ip address 198.51.100.3 255.255.255.255"}) << true;
        QTest::newRow("a loopback at a LAN host's address")
            << kThree << kDefaultTask << kDefaultTask + on("R2", {"interface loopback0", "ip address 192.168.100.7 255.255.255.255"}) << true;
        // R1's LAN is not advertised: R2 sends its own packets to it out of the uplink by
        // the default, and still a loopback may not take them in.
        QTest::newRow("a loopback at a LAN host's address, the LAN not advertised")
            << threeStart() << kDefaultTask << kDefaultTask + on("R2", {"interface loopback0", "ip address 192.168.100.7 255.255.255.255"}) << true;
        QTest::newRow("a loopback at another router's address")
            << kThree << kDefaultTask << kDefaultTask + on("R3", {"interface loopback0", "ip address 10.1.12.1 255.255.255.255"}) << true;
        QTest::newRow("a loopback beside a specific route out of the uplink, at its address")
            << kThree << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"})
            << kDefaultTask + on("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"}) + on("R1", {"interface loopback0", "ip address 172.20.0.1 255.255.255.255"})
            << true;
        QTest::newRow("a loopback beside a specific route that floods into the switch beyond")
            << kToSwitch << on("R1", {"ip route 0.0.0.0 0.0.0.0 g0/0", "ip route 172.20.0.0 255.255.0.0 g0/0"})
            << on("R1", {"ip route 0.0.0.0 0.0.0.0 g0/0", "ip route 172.20.0.0 255.255.0.0 g0/0", "interface loopback0", "ip address 172.20.0.1 255.255.255.255"})
            << true;
        // Unicast is routed as before.
        QTest::newRow("an outbound list on the uplink against one address")
            << kThree << kDefaultTask
            << kDefaultTask + on("R3", {"access-list 151 deny ip any host 8.8.8.8", "access-list 151 permit ip any any", "interface g0/0", "ip access-group 151 out"})
            << true;
        // Shutting R2's g0/2 cuts R1 and R2 off from R3, the router that originates the default.
        QTest::newRow("the middle router's link shut") << kThree << kDefaultTask << kDefaultTask + on("R2", {"interface g0/2", "shutdown"}) << true;
        // mid(0, 3) keeps the first three entries of kDefaultTask and drops the rest of the lines
        // that kDefaultTask gives R3.
        QTest::newRow("the default not originated") << kThree << kDefaultTask << kDefaultTask.mid(0, 3) << true;
        QTest::newRow("the provider's default to a hop nobody holds")
            << kThree << kDefaultTask
            << on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.3", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"})
            << true;
        // In the triangle, R1's static default through R2 beats the OSPF default learned from R3,
        // so world-bound traffic takes R2.
        QTest::newRow("a static default that beats the learned one by another router")
            << kTriangle << QStringList{} << on("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}) << true;

        QTest::newRow("the trunk narrowed below the VLANs of the hosts")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 10"}) << true;
        // fa0/3 carries a hosts' LAN in VLAN 20 on the stick. Moving it to VLAN 10 puts its hosts
        // behind the other gateway.
        QTest::newRow("an access port in the wrong VLAN")
            << kStick << kStickTask << kStickTask + on("S1", {"interface fa0/3", "switchport access vlan 10"}) << true;
        QTest::newRow("a hosts' VLAN removed") << kStick << kStickTask << kStickTask + on("S1", {"no vlan 20"}) << true;
        // R1 now tags the .20 subinterface with 30, which S1's trunk does not pair with the VLAN
        // 20 hosts.
        QTest::newRow("a subinterface's tag wrong") << kStick << kStickTask << kStickTask + on("R1", {"interface g0/0.20", "encapsulation dot1q 30"})
                                                    << true;
        // Ports where hosts are: a LAN port, an access port of the starting file or the rows.
        QTest::newRow("a LAN port shut through a range with the free ports")
            << kStick << kStickTask << kStickTask + on("S1", {"interface range fa0/2 - 24", "shutdown"}) << true;
        QTest::newRow("the rows' port shut through a range with the free ports")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface range fa0/1 - 24", "shutdown"}) << true;
        QTest::newRow("the starting file's access port in VLAN 1 shut") << kAccessPorts << QStringList{} << on("S1", {"interface fa0/1", "shutdown"}) << true;
        QTest::newRow("the starting file's access port in VLAN 10 shut") << kAccessPorts << QStringList{} << on("S1", {"interface fa0/2", "shutdown"}) << true;
        QTest::newRow("VLAN 1 taken off the trunk where access ports sit in it")
            << kAccessPorts << QStringList{} << on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 1"}) << true;
        // Making S1's g0/1 an access port stops tagged frames from R1's subinterfaces from
        // crossing.
        QTest::newRow("the trunk to the router left an access port")
            << kStick << kStickTask << kStickTask + on("S1", {"interface g0/1", "switchport mode access"}) << true;
        // S2 stands for the world beyond S1's uplink: VLAN 30 must reach it.
        QTest::newRow("VLAN 30 taken off the uplink")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"}) << true;
        QTest::newRow("every VLAN but 30 on the uplink")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan except 30"}) << true;
        // The allowed list names every VLAN from 1 to 4094 except 30, the same set as the except
        // form before.
        QTest::newRow("the uplink's list written without VLAN 30")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan 1-29,31-4094"}) << true;
        QTest::newRow("the distribution switch's end made an access port")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "switchport mode access"}) << true;
        // With negotiation off at S1 and S2's end no longer a fixed trunk, the row expects the
        // link not to trunk.
        QTest::newRow("the distribution switch's end left to negotiate with a trunk that does not negotiate")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport nonegotiate"}) + on("S2", {"interface g0/1", "no switchport mode trunk"})
            << true;
        QTest::newRow("the distribution switch's end narrowed to VLAN 1")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "switchport trunk allowed vlan 1"}) << true;
        // The native VLAN changes at one end only, so the ends of the trunk disagree on untagged
        // frames.
        QTest::newRow("the distribution switch's native VLAN changed alone")
            << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "switchport trunk native vlan 99"}) << true;
        QTest::newRow("the distribution switch's end shut") << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "shutdown"}) << true;
        // The router's frames cross into the switch beyond in another VLAN.
        QTest::newRow("the switch beyond the router takes its frames into another VLAN")
            << kToSwitch << QStringList{} << on("S9", {"interface g0/1", "switchport access vlan 5"}) << true;
        QTest::newRow("the LAN also translated to a pool beside the server")
            << kEdge << kNatTask
            << kNatTask + on("R1", {"ip nat pool OUT 203.0.113.6 203.0.113.6 netmask 255.255.255.252", "access-list 1 permit 192.168.10.0 0.0.0.255",
                                    "ip nat inside source list 1 pool OUT"})
            << true;
    }
    // Fetches the row, builds both networks, and compares them. It then checks the verdict, that
    // the walk stayed within its bounds, and for harmful rows that the swapped comparison also
    // differs.
    void traffic() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(bool, differs);
        const Pair n = typed(start, examiner, candidate);
        // A refused line would leave one network short of a setting and could hide or fake a
        // difference, so every row must be typed cleanly first.
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        // ! binds tighter than ==, so this reads (differences not empty) == differs. On failure,
        // it prints every difference line.
        QVERIFY2(!r.differences.isEmpty() == differs, qPrintable(linesOf(r)));
        // Every row of this table is small enough to be walked; none may fall back to the
        // device-by-device comparison.
        QVERIFY(!r.fellBack);
        // A harmful change read the other way round is one too (a harmless extra is not: what
        // the examiner's network gives a device is what counts), but where it says otherwise.
        static const QHash<QString, QString> oneWay{
            {"the switch beyond the router takes its frames into another VLAN",
             "read the other way round, the switch keeps VLAN 5 of its own and stands for no world, and its ports carry no one: R1's frames reach "
             "no one either way"}};
        // The exemption is looked up by the row's data tag, so renaming the row without the hash
        // silently drops its exemption.
        if (differs && !oneWay.contains(QLatin1String(QTest::currentDataTag())))
            QVERIFY(!SimConsole::compareTraffic(n.candidate, n.examiner).differences.isEmpty());
    }

    // Where a difference lies: objects it must name (the setting that made it, and the
    // ways it takes in either network), and objects it must not.
    void objects_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("notNamed");
        QTest::newRow("a route") << kStatic << kStaticTask << kStaticTask + on("R1", {"ip route 192.168.2.128 255.255.255.128 g0/0"})
                                 << QStringList{"R1 route 192.168.2.128/25", "R1 route 192.168.2.0/24", "R1 interface GigabitEthernet0/0", "R2 interface GigabitEthernet0/0"}
                                 << QStringList{"R2 route 192.168.1.0/24"};
        QTest::newRow("a translation") << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
                                       << QStringList{"R1 nat static 192.168.10.30", "R1 interface GigabitEthernet0/1"}
                                       << QStringList{"R1 nat static 192.168.10.20"};
        QTest::newRow("a list") << kEdge << kFilterTask << kFilterTask + on("R1", {"access-list 10 permit any"})
                                << QStringList{"R1 access-list 10", "R1 interface GigabitEthernet0/1"} << QStringList{"ISP device"};
        QTest::newRow("a VLAN") << kStick << kStickTask << kStickTask + on("S1", {"interface fa0/3", "switchport access vlan 10"})
                                << QStringList{"S1 interface FastEthernet0/3", "S1 vlan 10", "S1 vlan 20"} << QStringList{};
        QTest::newRow("the rows' port shut") << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface fa0/5", "shutdown"})
                                             << QStringList{"S1 interface FastEthernet0/5", "S1 vlan 30"} << QStringList{};
        QTest::newRow("a port mapping from another host")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 80"})
            << QStringList{"R1 nat static 192.168.10.30 tcp 80", "R1 interface GigabitEthernet0/1"} << QStringList{"ISP device"};
        QTest::newRow("a VLAN off the uplink") << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"})
                                               << QStringList{"S1 interface GigabitEthernet0/1", "S1 vlan 30"} << QStringList{};
        QTest::newRow("the provider switch's end") << kSwitches << kVlanTask << kVlanTask + on("S2", {"interface g0/1", "switchport mode access"})
                                                   << QStringList{"S2 interface GigabitEthernet0/1", "S1 vlan 30"} << QStringList{};
        QTest::newRow("a learned route lost") << kThree << kDefaultTask << kDefaultTask + on("R2", {"interface g0/2", "shutdown"})
                                              << QStringList{"R2 interface GigabitEthernet0/2", "R1 ospf 1", "R3 route 0.0.0.0/0"} << QStringList{};
    }
    // Builds both networks and collects every object the differences name, using the examiner's
    // device names. It fails if any expected name is missing or any forbidden one appears.
    void objects() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(QStringList, named);
        QFETCH(QStringList, notNamed);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        // The object strings use the long interface names, such as "GigabitEthernet0/1", while the
        // rows typed g0/1, so the comparison goes through the naming the check produces.
        const QStringList objects = objectsOf(n.examiner, SimConsole::compareTraffic(n.examiner, n.candidate));
        // std::as_const keeps the range-for from detaching the fetched list. The failure message
        // lists every object found, separated by |.
        for (const QString& o : std::as_const(named)) QVERIFY2(objects.contains(o), qPrintable(o + QStringLiteral(" not in ") + objects.join(u'|')));
        for (const QString& o : std::as_const(notNamed)) QVERIFY2(!objects.contains(o), qPrintable(o + QStringLiteral(" in ") + objects.join(u'|')));
    }

    // A difference says where the packets start, the lowest packet that differs and its
    // ends in both networks, with the header as delivered or sent where a translation
    // changed it.
    void differenceText_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a second host published")
            << kEdge << kNatTask << kNatTask + on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
            << QStringList{"From the hosts at R1 GigabitEthernet0/0 (gateway 192.168.10.1): icmp from 192.168.10.30 to 203.0.113.0 (type 0 code 0) is sent out "
                           "of the uplink R1 GigabitEthernet0/1 (from 203.0.113.6) through R1 instead of sent out of the uplink R1 GigabitEthernet0/1 through R1",
                           "From the world beyond R1 GigabitEthernet0/1: icmp from 0.0.0.0 to 203.0.113.6 (type 0 code 0) is delivered into the LAN of R1 "
                           "GigabitEthernet0/0 (to 192.168.10.30) through R1 instead of received by no one"};
        QTest::newRow("the published port mapped to another inside port")
            << kEdge << kPortTask
            << on("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 8080", "interface g0/0", "ip nat inside", "interface g0/1",
                         "ip nat outside"})
            << QStringList{"From the hosts at R1 GigabitEthernet0/0 (gateway 192.168.10.1): tcp from 192.168.10.20 port 80 to 203.0.113.0 port 0 is sent out "
                           "of the uplink R1 GigabitEthernet0/1 through R1 instead of sent out of the uplink R1 GigabitEthernet0/1 (from 203.0.113.5, from "
                           "port 8080) through R1",
                           "From the world beyond R1 GigabitEthernet0/1: tcp from 0.0.0.0 port 0 to 203.0.113.5 port 8080 is delivered into the LAN of R1 "
                           "GigabitEthernet0/0 (to 192.168.10.20) through R1 instead of delivered into the LAN of R1 GigabitEthernet0/0 (to 192.168.10.20, "
                           "to port 80) through R1"};
        QTest::newRow("VLAN 30 taken off the uplink")
            << kSwitches << kVlanTask << kVlanTask + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"})
            << QStringList{"From the hosts at S1 FastEthernet0/5: icmp from 0.0.0.0 to 0.0.0.0 (type 0 code 0) is delivered into the LAN of S1 FastEthernet0/5 "
                           "instead of delivered into the LAN of S1 FastEthernet0/5 or sent out of the uplink S1 GigabitEthernet0/1 in VLAN 30",
                           "From the world beyond S1 GigabitEthernet0/1 in VLAN 30: icmp from 0.0.0.0 to 0.0.0.0 (type 0 code 0) is received by no one instead "
                           "of delivered into the LAN of S1 FastEthernet0/5 or sent out of the uplink S1 GigabitEthernet0/1 in VLAN 30"};
    }
    // Compares the differences' joined text line for line with the expected lines. Wording, order
    // and the lowest differing packet must match exactly.
    void differenceText() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(QStringList, lines);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        // Both sides are joined with newlines, so one missing, extra or reordered difference
        // changes the whole string.
        QCOMPARE(linesOf(r), lines.join(u'\n'));
    }

    // The devices that stand for the world beyond an uplink, in the examiner's network.
    void providers_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("providers");
        QTest::newRow("the provider router of an edge router") << kEdge << kNatTask << QStringList{"ISP"};
        QTest::newRow("the provider router at the end of a line") << kThree << kDefaultTask << QStringList{"ISP"};
        QTest::newRow("two routers with LANs") << kStatic << kStaticTask << QStringList{};
        QTest::newRow("a router on a stick, its switch with LAN ports") << kStick << kStickTask << QStringList{};
        QTest::newRow("the distribution switch of an access switch set up") << kSwitches << kVlanTask << QStringList{"S2"};
        QTest::newRow("two switches neither set up beyond the link") << kSwitches << QStringList{} << QStringList{};
        QTest::newRow("two switches, the access switch's uplink alone made a trunk")
            << kSwitches << on("S1", {"interface g0/1", "switchport mode trunk"}) << QStringList{};
        QTest::newRow("the distribution switch with a VLAN of its own") << kSwitches << kVlanTask + on("S2", {"vlan 30"}) << QStringList{};
        QTest::newRow("the distribution switch with a port made an access port")
            << kSwitches << kVlanTask + on("S2", {"interface fa0/3", "switchport mode access"}) << QStringList{};
        QTest::newRow("the distribution switch with a management address")
            << kSwitches << kVlanTask + on("S2", {"interface vlan 1", "ip address 10.0.0.12 255.255.255.0"}) << QStringList{};
        QTest::newRow("a switch linked to a router alone") << kToSwitch << QStringList{} << QStringList{"S9"};
        // The router's link ends at a switch port: its address there is the LAN's gateway.
        const QString gatewayOnly = QStringLiteral(
            "device R1 router\ndevice S9 switch\nlink R1 g0/0 S9 g0/1\nlan S9 fa0/1\n"
            "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.9.1 255.255.255.0\nconfig R1 no shutdown\n");
        QTest::newRow("a router linked to a switch with a LAN port") << gatewayOnly << QStringList{} << QStringList{};
    }
    // Builds only the examiner's network, because which devices stand for the world is judged from
    // the examiner's network, as in the rows above.
    void providers() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, providers);
        QStringList refused;
        const SimConsole::Network n = ConsoleScript::built(start, examiner, &refused, ConsoleScript::Begin::InConfiguration);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        // QCOMPARE on the lists checks order too, though every row here expects at most one
        // provider.
        QCOMPARE(SimConsole::worldProviders(n), providers);
    }

    // The ports where hosts are: the LAN ports of the starting file, and the switch ports
    // with no link that the starting file or the examiner's rows set up as access ports
    // (by mode, a VLAN other than 1, or a voice VLAN); none on a switch that stands for
    // the world.
    void hostPorts_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("an edge router's LAN") << kEdge << kNatTask << QStringList{"R1 GigabitEthernet0/0"};
        QTest::newRow("the stick's switch, its LAN ports") << kStick << kStickTask << QStringList{"S1 FastEthernet0/2", "S1 FastEthernet0/3"};
        QTest::newRow("two switches as they start") << kSwitches << QStringList{} << QStringList{};
        QTest::newRow("the access switch, the rows' port") << kSwitches << kVlanTask << QStringList{"S1 FastEthernet0/5"};
        QTest::newRow("the starting file's access ports") << kAccessPorts << QStringList{}
                                                          << QStringList{"S1 FastEthernet0/1", "S1 FastEthernet0/2", "S2 FastEthernet0/1", "S2 FastEthernet0/2"};
        QTest::newRow("a port the rows give a voice VLAN alone")
            << kSwitches << kVlanTask + on("S1", {"interface fa0/8", "switchport voice vlan 30"}) << QStringList{"S1 FastEthernet0/5", "S1 FastEthernet0/8"};
        QTest::newRow("a port the rows make a trunk") << kSwitches << kVlanTask + on("S1", {"interface fa0/8", "switchport mode trunk"})
                                                      << QStringList{"S1 FastEthernet0/5"};
        QTest::newRow("a port the rows shut") << kSwitches << kVlanTask + on("S1", {"interface fa0/5", "shutdown"}) << QStringList{"S1 FastEthernet0/5"};
        // With a port of its own set up, the distribution switch stands for no world.
        QTest::newRow("a port of the distribution switch made an access port")
            << kSwitches << kVlanTask + on("S2", {"interface fa0/3", "switchport mode access"}) << QStringList{"S1 FastEthernet0/5", "S2 FastEthernet0/3"};
    }
    // Builds the examiner's network and compares the host ports it yields with the row's list,
    // written as "DEVICE long-interface-name".
    void hostPorts() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, ports);
        QStringList refused;
        const SimConsole::Network n = ConsoleScript::built(start, examiner, &refused, ConsoleScript::Begin::InConfiguration);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        // The expected lists are in device then port order, so the result must come out in that
        // order.
        QCOMPARE(SimConsole::hostPorts(n), ports);
    }

    // A routing table cut into pieces: the longest prefix, then the lowest distance, ties
    // side by side, neighbours with the same routes joined.
    void forwardingPieces_data() {
        // Each route is "A.B.C.D/L distance". Its position in the list is the number the pieces
        // name.
        QTest::addColumn<QStringList>("routes");  // "A.B.C.D/L distance"
        // Pieces run from low to high in address order and together cover every address. A piece
        // with no route has an empty list after the colon.
        QTest::addColumn<QString>("pieces");      // "LOW-HIGH:ROUTES;" with the routes' numbers
        // With no routes, one piece spans all addresses and names nothing.
        QTest::newRow("none") << QStringList{} << "0.0.0.0-255.255.255.255:;";
        QTest::newRow("a default") << QStringList{"0.0.0.0/0 1"} << "0.0.0.0-255.255.255.255:0;";
        QTest::newRow("nested prefixes") << QStringList{"10.0.0.0/8 1", "10.1.0.0/16 1", "0.0.0.0/0 1"}
                                         << "0.0.0.0-9.255.255.255:2;10.0.0.0-10.0.255.255:0;10.1.0.0-10.1.255.255:1;10.2.0.0-10.255.255.255:0;"
                                            "11.0.0.0-255.255.255.255:2;";
        QTest::newRow("a prefix at the start of its parent") << QStringList{"10.0.0.0/8 1", "10.0.0.0/9 1"}
                                                             << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:1;10.128.0.0-10.255.255.255:0;"
                                                                "11.0.0.0-255.255.255.255:;";
        QTest::newRow("a prefix at the end of the addresses") << QStringList{"255.255.255.255/32 1"} << "0.0.0.0-255.255.255.254:;255.255.255.255-255.255.255.255:0;";
        // Same prefix, distances 5 and 1: only route 1, the lower distance, is kept for 10/8.
        QTest::newRow("the lower distance") << QStringList{"10.0.0.0/8 5", "10.0.0.0/8 1"} << "0.0.0.0-9.255.255.255:;10.0.0.0-10.255.255.255:1;11.0.0.0-255.255.255.255:;";
        // Routes 0 and 1 tie on prefix and distance and are listed together as "0,1" where the /9
        // does not cover.
        QTest::newRow("ties side by side") << QStringList{"10.0.0.0/8 1", "10.0.0.0/8 1", "10.0.0.0/9 1"}
                                           << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:2;10.128.0.0-10.255.255.255:0,1;11.0.0.0-255.255.255.255:;";
        // The two /9 halves keep separate pieces because they name different routes, even though
        // together they span 10/8.
        QTest::newRow("two halves make no whole") << QStringList{"10.0.0.0/9 1", "10.128.0.0/9 1"}
                                                  << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:0;10.128.0.0-10.255.255.255:1;11.0.0.0-255.255.255.255:;";
    }
    // Builds a route table from the row's strings, cuts it into pieces, and writes each piece as
    // "LOW-HIGH:indexes;" to compare with the expected text.
    void forwardingPieces() {
        QFETCH(QStringList, routes);
        QFETCH(QString, pieces);
        QVector<SimConsole::Route> table;
        for (const QString& r : routes) {
            SimConsole::Route x;
            // Splitting on a slash or a space gives three words: address, prefix length and
            // distance.
            const QStringList w = r.split(QRegularExpression(QStringLiteral("[/ ]")));
            x.network = *SimConsole::Ipv4::parse(w[0]);
            x.length = w[1].toInt();
            x.distance = w[2].toInt();
            table << x;
        }
        QString text;
        for (const SimConsole::ForwardingPiece& p : SimConsole::forwardingPieces(table)) {
            QStringList numbers;
            for (int k : p.routes) numbers << QString::number(k);
            text += SimConsole::Ipv4{p.lo}.text() + u'-' + SimConsole::Ipv4{p.hi}.text() + u':' + numbers.join(u',') + u';';
        }
        QCOMPARE(text, pieces);
    }

    // Lists that tie source bits to destination bits, 40 entries: read exactly and at
    // once, alone and applied on the LAN's port of a router with a default route (so
    // that every destination is carried somewhere).
    void tiedBitsAtOnce_data() {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        // The first 32 entries permit only: in any order they let the same packets through.
        QStringList reordered = tiedBits(40, "120");
        // Only the first 32 entries are reversed, so entries 33 to 40, the shifted ones, stay last
        // in their places.
        std::reverse(reordered.begin(), reordered.begin() + 32);
        QTest::newRow("the same entries in another order") << reordered << true;
        QStringList respelled = tiedBits(40, "120");
        respelled[5] = QStringLiteral("access-list 120 permit ip 255.255.255.255 255.255.255.223 0.0.0.32 255.255.255.223");
        QTest::newRow("an entry written with other bits under its wildcard") << respelled << true;
        QStringList moved = tiedBits(40, "120");
        moved[7] = QStringLiteral("access-list 120 permit ip 0.0.0.128 255.255.255.127 0.0.0.64 255.255.255.191");
        QTest::newRow("one entry tied to another bit") << moved << false;
        QStringList fewer = tiedBits(40, "120");
        // Dropping entry 40 removes the one that ties source bit 7 to destination bit 15, so fewer
        // packets are permitted.
        fewer.removeLast();
        QTest::newRow("the last entry left out") << fewer << false;
    }
    // Applies list 120 inbound on R1's LAN port in both networks beside a default route. It checks
    // that the list's decision and the whole comparison agree on the row's verdict, without
    // falling back and within a second.
    void tiedBitsAtOnce() {
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        const QStringList first = tiedBits(40, "120");
        auto applied = [](const QStringList& list) {
            return on("R1", list) + on("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1", "interface g0/0", "ip access-group 120 in"});
        };
        const Pair n = typed(kEdge, applied(first), applied(second));
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::Network &e = n.examiner, &c = n.candidate;
        // Takes the first list of the first device in each network. The check that follows fails
        // the row if either network has none.
        const SimConsole::Acl* la = e.devices[0].acls.isEmpty() ? nullptr : &e.devices[0].acls[0];
        const SimConsole::Acl* lb = c.devices[0].acls.isEmpty() ? nullptr : &c.devices[0].acls[0];
        QVERIFY(la && lb);
        // All 40 lines must land in the list, so nothing was merged or dropped while reading.
        QCOMPARE(la->entries.size(), 40);
        QElapsedTimer clock;
        clock.start();
        SimConsole::DecisionCache decisions;
        // decision() gives each list a string, and equal strings mean equal decisions. Both calls
        // share one cache, and a 40-entry list must fit within its bounds.
        QCOMPARE(decisions.decision(true, la->entries) == decisions.decision(true, lb->entries), same);
        QVERIFY(!decisions.fellBack());
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(e, c);
        QVERIFY(!r.fellBack);
        // The traffic verdict must agree with the list verdict, because the list is the only place
        // the two networks differ.
        QCOMPARE(r.differences.isEmpty(), same);
        // The timer covers both decisions and the full comparison, so all of them together must
        // finish within one second.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A list past the bounds is written by its entries: two lists written alike decide
    // alike (the reverse need not hold).
    void entriesWritten_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("alike");
        using L = QStringList;
        // Two permits in either order permit the union of their matches, so their text comes out
        // alike.
        QTest::newRow("permits in another order") << L{"permit ip host 10.0.0.1 any", "permit tcp any any eq 80"}
                                                  << L{"permit tcp any any eq 80", "permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("denies in another order, before a permit")
            << L{"deny ip host 10.0.0.1 any", "deny ip host 10.0.0.2 any", "permit ip any any"}
            << L{"deny ip host 10.0.0.2 any", "deny ip host 10.0.0.1 any", "permit ip any any"} << true;
        // Swapped, the first entry permits everything and the deny is never reached, so the lists
        // differ.
        QTest::newRow("a deny and a permit swapped") << L{"deny ip host 10.0.0.1 any", "permit ip any any"}
                                                     << L{"permit ip any any", "deny ip host 10.0.0.1 any"} << false;
        // log changes no decision, so the entry is written as if it had none.
        QTest::newRow("an entry logged") << L{"permit ip host 10.0.0.1 any log"} << L{"permit ip host 10.0.0.1 any"} << true;
        // Denies at the end decide nothing, because whatever reaches the end of the list is
        // already denied.
        QTest::newRow("denies at the end") << L{"permit ip host 10.0.0.1 any", "deny ip any any", "deny tcp any any"}
                                           << L{"permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("entries after one that matches everything") << L{"permit ip any any", "deny ip host 10.0.0.1 any"} << L{"permit ip any any"}
                                                                   << true;
        // A repeated entry right after itself matches nothing new.
        QTest::newRow("an entry twice in a run") << L{"permit ip host 10.0.0.1 any", "permit ip host 10.0.0.1 any"}
                                                 << L{"permit ip host 10.0.0.1 any"} << true;
        // Both lists decide alike, because the first permit already takes every packet the third
        // matches. The texts still differ, which shows that alike decisions need not be written
        // alike.
        QTest::newRow("an entry twice around another action")
            << L{"permit ip host 10.0.0.1 any", "deny ip any host 10.0.0.9", "permit ip host 10.0.0.1 any"}
            << L{"permit ip host 10.0.0.1 any", "deny ip any host 10.0.0.9"} << false;
        QTest::newRow("another host") << L{"permit ip host 10.0.0.1 any"} << L{"permit ip host 10.0.0.3 any"} << false;
    }
    // Parses each line into an entry and checks that no line was dropped. It then compares the two
    // lists' written forms against the row's expectation.
    void entriesWritten() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, alike);
        auto entries = [](const QStringList& lines) {
            QVector<SimConsole::AclEntry> out;
            for (const QString& l : lines)
                if (const auto e = SimConsole::aclEntry(true, l.split(u' '))) out << *e;
            return out;
        };
        const QVector<SimConsole::AclEntry> a = entries(first), b = entries(second);
        QCOMPARE(a.size(), first.size());
        QCOMPARE(b.size(), second.size());
        // The first argument true is passed to aclEntry and to entriesText alike, so both sides
        // are read and written the same way.
        QCOMPARE(SimConsole::entriesText(true, a) == SimConsole::entriesText(true, b), alike);
    }

    // A list whose diagram passes the bounds (each low source bit tied to the mirrored
    // high destination bit, 20 of them): read by its entries, and the traffic device by
    // device, at once. The same list is alike; one entry changed is not.
    void pastTheBounds_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("the same list") << false;
        QTest::newRow("one entry changed") << true;
    }
    // Builds the mirrored list on R1's LAN port in both networks. It then checks that both the
    // decision cache and the traffic comparison fall back, and that they still tell a changed list
    // apart from the same one within a second.
    void pastTheBounds() {
        QFETCH(bool, changed);
        // changed picks the other form of mirroredBits for the candidate only, moving entry 3's
        // destination from bit 28 to bit 27.
        auto list = [](bool other) { return on("R1", mirroredBits(other)) + on("R1", {"interface g0/0", "ip access-group 130 in"}); };
        const Pair n = typed(kEdge, list(false), list(changed));
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::Network &e = n.examiner, &c = n.candidate;
        QElapsedTimer clock;
        clock.start();
        SimConsole::DecisionCache decisions;
        const QString& a = decisions.decision(true, e.devices[0].acls[0].entries);
        // The 20 mirrored entries exceed what the cache builds exactly, so its answer is read from
        // the entries' text.
        QVERIFY(decisions.fellBack());
        QCOMPARE(a == decisions.decision(true, c.devices[0].acls[0].entries), !changed);
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(e, c);
        QVERIFY(r.fellBack);
        QCOMPARE(r.differences.isEmpty(), !changed);
        // When they differ, the fallback must still name the interface where the list is applied.
        if (changed) QVERIFY(objectsOf(e, r).contains(QStringLiteral("R1 interface GigabitEthernet0/0")));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // Past the bounds the networks are held side by side device by device: the same
    // network is alike, every change of what a device does is a difference, also one the
    // walk would leave alone (the fallback is stricter, never looser).
    void fallback_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("differs");
        // The mirrored list sits inbound on R1's LAN port beside the NAT task, so every compare in
        // this table falls back.
        const QStringList edge = on("R1", mirroredBits()) + on("R1", {"interface g0/0", "ip access-group 130 in"}) + kNatTask;
        const QStringList stick = kStickTask + on("R1", mirroredBits()) + on("R1", {"interface g0/0.10", "ip access-group 130 in"});
        QTest::newRow("the same network") << kEdge << edge << edge << false;
        QTest::newRow("the list respelled") << kEdge << edge
                                            << on("R1", mirroredBits()).replaceInStrings(QStringLiteral("permit ip 0.0.0.1 255.255.255.254"),
                                                                                         QStringLiteral("permit ip 255.255.255.255 255.255.255.254")) +
                                                   on("R1", {"interface g0/0", "ip access-group 130 in"}) + kNatTask
                                            << false;
        QTest::newRow("a second host published") << kEdge << edge << edge + on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"}) << true;
        // Same translations typed in another order. The row expects a difference, since the
        // fallback compares what each device holds as typed.
        QTest::newRow("the translations in another order")
            << kEdge << edge + on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
            << on("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"}) + edge << true;
        QTest::newRow("a route") << kEdge << edge << edge + on("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1"}) << true;
        // The walk left this loopback alone, yet in the fallback it changes what R1 holds, so it
        // counts.
        QTest::newRow("a loopback, which the walk leaves alone")
            << kEdge << edge << edge + on("R1", {"interface loopback0", "ip address 10.99.99.1 255.255.255.255"}) << true;
        QTest::newRow("the list applied out as well") << kEdge << edge << edge + on("R1", {"interface g0/1", "ip access-group 130 out"}) << true;
        QTest::newRow("the same router on a stick") << kStick << stick << stick << false;
        // A free port carries no one past the bounds too, whatever VLAN it is put in.
        QTest::newRow("a free port moved into a hosts' VLAN") << kStick << stick << stick + on("S1", {"interface fa0/10", "switchport access vlan 10"})
                                                              << false;
        QTest::newRow("free ports put in a new VLAN and shut through a range")
            << kStick << stick << stick + on("S1", {"interface range fa0/1 , fa0/4 - 24", "switchport access vlan 999", "shutdown"}) << false;
        QTest::newRow("a LAN port shut through a range with the free ports")
            << kStick << stick << stick + on("S1", {"interface range fa0/2 - 24", "shutdown"}) << true;
        QTest::newRow("VLAN 1 off the trunk, which the walk leaves alone")
            << kStick << stick << stick + on("S1", {"interface g0/1", "switchport trunk allowed vlan remove 1"}) << true;
        QTest::newRow("a hosts' VLAN removed") << kStick << stick << stick + on("S1", {"no vlan 20"}) << true;
        QTest::newRow("the trunk limited to the hosts' VLANs, which the walk leaves alone")
            << kStick << stick << stick + on("S1", {"interface g0/1", "switchport trunk allowed vlan 10,20"}) << true;
    }
    // Like traffic(), but every row must fall back to the device-by-device comparison. The row's
    // verdict is then checked against that comparison.
    void fallback() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(bool, differs);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        QVERIFY(r.fellBack);
        QVERIFY2(!r.differences.isEmpty() == differs, qPrintable(linesOf(r)));
    }

    // Shapes whose walk reaches many devices and interfaces, each judged alike or apart
    // as stated, walked or (past the bounds) judged by the fallback as stated; the walk
    // must not read what it has freed while its caches grow (the sanitizer run).
    void largeShapes_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("differs");
        QTest::addColumn<bool>("walked");
        // The range line makes VLANs 2 to 151, 150 of them, and exit leaves VLAN configuration
        // before the interfaces are set.
        QStringList svis = ConsoleScript::on("S1", {"vlan 2-151", "exit"});
        for (int v = 2; v <= 151; ++v)
            svis += ConsoleScript::on("S1", {QStringLiteral("interface vlan %1").arg(v), QStringLiteral("ip address 10.%1.%2.1 255.255.255.0").arg(v / 250).arg(v % 250),
                              "no shutdown"});
        // The new VLANs hold no host port, and the switch routes nothing: what the world
        // beyond S2 sends into them is received by no one, as before.
        QTest::newRow("150 VLANs with an addressed interface each beside the VLAN task") << kSwitches << kVlanTask << kVlanTask + svis << false << true;
        // walked = true here requires routerChain(30) to stay within the bounds, while the
        // 100-router rows must fall back.
        QTest::newRow("30 routers in a line, as they start") << routerChain(30) << QStringList{} << QStringList{} << false << true;
        // Each router's own packets cross the line both ways: some 10,000 visits of a router
        // in each network, past the bounds.
        QTest::newRow("100 routers in a line, as they start") << routerChain(100) << QStringList{} << QStringList{} << false << false;
        // What R50 and the routers past it send to R1's LAN no longer comes back to it.
        QTest::newRow("100 routers in a line, R50's route back taken away")
            << routerChain(100) << QStringList{} << ConsoleScript::on("R50", {"no ip route 192.168.1.0 255.255.255.0 10.0.49.1"}) << true << false;
        QTest::newRow("30 routers in a line, R20's route back taken away")
            << routerChain(30) << QStringList{} << ConsoleScript::on("R20", {"no ip route 192.168.1.0 255.255.255.0 10.0.19.1"}) << true << true;
    }
    // Compares two large networks and checks both that the walk was used or abandoned as the row
    // says and that the verdict matches.
    void largeShapes() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(bool, differs);
        QFETCH(bool, walked);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        // walked false expects the fallback, and walked true forbids it.
        QCOMPARE(r.fellBack, !walked);
        QVERIFY2(r.differences.isEmpty() == !differs, qPrintable(linesOf(r)));
    }
    // A line of 60 switches joined by trunks, set up by the starting file, is walked
    // within a second: each VLAN's domain is flooded once, not once per start on it (which
    // took seconds and half a gigabyte). A build with the sanitizers runs several times
    // slower: ten seconds there.
    void trunkChainInTime_data() {
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("differs");
        QTest::newRow("as it starts") << QStringList{} << false;
        // The hosts of VLAN 10 beyond S30 no longer reach those before it.
        QTest::newRow("VLAN 10 taken off the trunk from S30 to S31") << ConsoleScript::on("S30", {"interface g0/2", "switchport trunk allowed vlan remove 10"}) << true;
    }
    // Builds a 60-switch chain with no examiner lines and times one comparison. It checks that it
    // was walked, gave the expected verdict, and finished within the bound.
    void trunkChainInTime() {
        QFETCH(QStringList, candidate);
        QFETCH(bool, differs);
        const Pair n = typed(trunkChain(60), {}, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
#if defined(__SANITIZE_ADDRESS__)
        constexpr qint64 bound = 10000;
#else
        constexpr qint64 bound = 1000;
#endif
        QElapsedTimer clock;
        clock.start();
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        // Elapsed time is read right after the comparison, so the checks and the failure text are
        // not counted.
        const qint64 took = clock.elapsed();
        QVERIFY(!r.fellBack);
        QVERIFY2(r.differences.isEmpty() == !differs, qPrintable(linesOf(r)));
        QVERIFY2(took < bound, qPrintable(QStringLiteral("%1 ms").arg(took)));
    }
    // Past the bounds (forced to none, or reached by 8,000 host routes to Null0, which
    // change nothing a host sends), the fallback reads what the walk reads, each as it
    // decides there: each pair judged apart as it is within the bounds.
    void fallbackReadsAll_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("forced");
        // 8,000 host routes to Null0 on R1 push the walk past its bounds while, by nullRoutes'
        // choice of addresses, changing nothing a host sends.
        const QStringList nulls = ConsoleScript::on("R1", nullRoutes(8000));
        // The phones at fa0/2 ride VLAN 20, the guests' VLAN, to the router's 192.168.20.1.
        const QStringList voice = ConsoleScript::on("S1", {"interface fa0/2", "switchport voice vlan 20"});
        QTest::newRow("a voice VLAN on a host port, no walk") << kStick << kStickTask << kStickTask + voice << true;
        QTest::newRow("a voice VLAN on a host port, beside 8,000 routes to Null0") << kStick << kStickTask + nulls << kStickTask + nulls + voice << false;
        // Without its list, the rule translates nothing; with a list that permits every
        // packet, the LAN's packets leave from the uplink's address.
        const QStringList overload = ConsoleScript::on("R1", {"ip nat inside source list 1 interface g0/1 overload", "interface g0/0", "ip nat inside", "interface g0/1",
                                               "ip nat outside"});
        // list 1 permits every source, so with it the overload translates the LAN, and without it,
        // by the comment above, nothing.
        const QStringList listed = ConsoleScript::on("R1", {"access-list 1 permit any"}) + overload;
        QTest::newRow("a translation's list missing, no walk") << kEdge << overload << listed << true;
        QTest::newRow("a translation's list added, no walk") << kEdge << listed << overload << true;
        QTest::newRow("a translation's list missing, beside 8,000 routes to Null0") << kEdge << overload + nulls << listed + nulls << false;
        QTest::newRow("a translation's list emptied, no walk") << kEdge << listed << listed + ConsoleScript::on("R1", {"no access-list 1"}) << true;
        // The port the rows set up carries hosts past the bounds too.
        QTest::newRow("the rows' port shut through a range, no walk")
            << kSwitches << kVlanTask << kVlanTask + ConsoleScript::on("S1", {"interface range fa0/1 - 24", "shutdown"}) << true;
        QTest::newRow("the starting file's access port shut, no walk") << kAccessPorts << QStringList{} << ConsoleScript::on("S2", {"interface fa0/1", "shutdown"})
                                                                       << true;
    }
    // Checks that each pair differs past the bounds, whether reached by the zero bounds on forced
    // rows or by the 8,000 null routes. On forced rows it first checks that the walk finds them
    // apart too.
    void fallbackReadsAll() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(bool, forced);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        // The optional holds bounds only on forced rows. It lives to the end of the function, so
        // the bounds of zero cover the second comparison but not the first.
        std::optional<SimConsole::ScopedTrafficBounds> none;
        if (forced) {
            // The first comparison runs before the bounds are set, so the walk must find the pair
            // apart on its own.
            QVERIFY2(!SimConsole::compareTraffic(n.examiner, n.candidate).differences.isEmpty(), "apart when walked");
            // Bounds of zero leave the walk no room, forcing the fallback on a network the walk
            // could otherwise handle.
            none.emplace(SimConsole::TrafficBounds{0, 0, 0});
        }
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        // Unforced rows must reach the fallback through the null routes alone.
        QVERIFY(r.fellBack);
        QVERIFY2(!r.differences.isEmpty(), "apart past them");
    }
    // A difference names a list as the console writes it, never by its decision.
    void listsAsWritten_data() {
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<QString>("line");
        // The virtual lines take a password, require login and filter by access-class list 10. The
        // rows vary only the list the lines refer to.
        const QStringList vty = ConsoleScript::on("R1", {"line vty 0 4", "password cisco", "login", "access-class 10 in"});
        QTest::newRow("a numbered list on the virtual lines")
            << ConsoleScript::on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255"}) + vty << ConsoleScript::on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.127"}) + vty
            << "R1 lets in by telnet: password cisco from access-list 10 permit 192.168.10.0 0.0.0.127 instead of password cisco from access-list 10 "
               "permit 192.168.10.0 0.0.0.255";
        QTest::newRow("a named list for the numbered one")
            << ConsoleScript::on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255"}) + vty
            << ConsoleScript::on("R1", {"ip access-list standard ADMIN", "permit 192.168.10.0 0.0.0.63", "line vty 0 4", "password cisco", "login", "access-class ADMIN in"})
            << "R1 lets in by telnet: password cisco from ip access-list standard ADMIN: permit 192.168.10.0 0.0.0.63 instead of password cisco from "
               "access-list 10 permit 192.168.10.0 0.0.0.255";
    }
    // Builds both networks on kEdge and compares the joined text of differencesBetween with the
    // row's single expected line.
    void listsAsWritten() {
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(QString, line);
        const Pair n = typed(kEdge, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        // The expected line quotes each list as typed, numbered or named with its entries, not as
        // the set of addresses it permits.
        QCOMPARE(SimConsole::differencesBetween(n.examiner, n.candidate).join(u'\n'), line);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI. The moc include is
// needed because the class declaring Q_OBJECT lives in this .cpp file.
QTEST_GUILESS_MAIN(TestTraffic)
#include "tst_traffic.moc"
