// The hosts' traffic of two networks held side by side: small networks made from a
// starting file and lines typed on a console, the examiner's and the candidate's, and
// whether some packet from where traffic starts ends otherwise, stated per row.

#include "router/check/packetspace.h"
#include "router/console/routerconsole.h"
#include "router/check/traffic.h"
#include "samplestarts.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The sample tasks' starting files: the edge router, two routers with a LAN each, a
// router on a stick, an access switch to a distribution switch.
const QString kEdge = edgeStart();

const QString kStatic = staticStart();

// Three routers in a line running OSPF, R3 on the provider's one link.
const QString kThree = QStringLiteral(
    "device R1 router\ndevice R2 router\ndevice R3 router\ndevice ISP router\n"
    "link R1 g0/1 R2 g0/1\nlink R2 g0/2 R3 g0/2\nlink R3 g0/0 ISP g0/0\nlan R1 g0/0\n"
    "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.1.12.1 255.255.255.252\nconfig R1 no shutdown\n"
    "config R1 interface g0/0\nconfig R1 ip address 192.168.100.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 router ospf 1\nconfig R1 network 10.1.12.0 0.0.0.3 area 0\nconfig R1 network 192.168.100.0 0.0.0.255 area 0\n"
    "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.1.12.2 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 interface g0/2\nconfig R2 ip address 10.1.23.1 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 router ospf 1\nconfig R2 network 10.1.12.0 0.0.0.3 area 0\nconfig R2 network 10.1.23.0 0.0.0.3 area 0\n"
    "config R3 configure terminal\nconfig R3 interface g0/2\nconfig R3 ip address 10.1.23.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config R3 interface g0/0\nconfig R3 ip address 198.51.100.2 255.255.255.252\nconfig R3 no shutdown\n"
    "config ISP configure terminal\nconfig ISP interface g0/0\nconfig ISP ip address 198.51.100.1 255.255.255.252\nconfig ISP no shutdown\n");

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

const QString kStick = stickStart();

const QString kSwitches = switchStart();

// A router with a LAN on g0/1 whose g0/0 leads to the switch S9, linked to nothing else.
const QString kToSwitch = QStringLiteral(
    "device R1 router\ndevice S9 switch\nlink R1 g0/0 S9 g0/1\nlan R1 g0/1\n"
    "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 10.9.0.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 interface g0/1\nconfig R1 ip address 192.168.9.1 255.255.255.0\nconfig R1 no shutdown\n");

// Lines typed at one device: "DEVICE:line" each.
QStringList at(const QString& device, const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << device + u':' + l;
    return out;
}

// The examiners' networks: each task done as asked.
const QStringList kNatTask = at("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "interface g0/0", "ip nat inside",
                                       "interface g0/1", "ip nat outside"});
// The server's web port published on another port of the outside address.
const QStringList kPortTask = at("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                        "interface g0/1", "ip nat outside"});
const QStringList kFilterTask = at("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "interface g0/1", "ip access-group 10 out"});
// The LAN's hosts translated to the uplink's address, and only the uplink's address let out.
const QStringList kOverloadTask =
    at("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1", "access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload",
              "access-list 101 permit ip host 203.0.113.2 any", "interface g0/0", "ip nat inside", "interface g0/1", "ip nat outside",
              "ip access-group 101 out"});
const QStringList kStaticTask =
    at("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"});
const QStringList kDefaultTask = at("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0",
                                           "default-information originate"});
const QStringList kStickTask =
    at("S1", {"interface g0/1", "switchport mode trunk"}) +
    at("R1", {"interface g0/0", "no shutdown", "interface g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0",
              "interface g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"});
const QStringList kVlanTask = at("S1", {"vlan 30", "name SALES", "interface fa0/5", "switchport mode access", "switchport access vlan 30",
                                        "interface g0/1", "switchport mode trunk"});

// A network as the starting file and the typed lines leave it; every device is first
// taken to global configuration. The lines the console refused, in `refused`.
SimConsole::Network built(const QString& start, const QStringList& typed, QStringList* refused) {
    SimConsole::RouterConsole c;
    QString error;
    if (!c.start(start, &error)) {
        *refused << QStringLiteral("start: ") + error;
        return {};
    }
    // Typed as the check replays a session: OSPF as the configuration settles, no dead
    // timer running however little time went by.
    c.setQuiet(true);
    QSet<int> ready;
    for (const QString& step : typed) {
        const qsizetype colon = step.indexOf(u':');
        int s = 0;
        while (s < c.count() && c.deviceName(s) != step.left(colon)) ++s;
        if (s >= c.count()) {
            *refused << step;
            continue;
        }
        if (!ready.contains(s)) {
            ready.insert(s);
            if (!c.session(s).started) c.enter(s);
            if (c.session(s).mode == QLatin1String("user")) c.run(s, QStringLiteral("enable"));
            c.ctrlZ(s);
            c.run(s, QStringLiteral("configure terminal"));
        }
        if (!c.run(s, step.mid(colon + 1))) *refused << step;
    }
    return c.network();
}

// The examiner's and the candidate's networks as typed on one starting file.
struct Pair {
    SimConsole::Network examiner, candidate;
    QStringList refused;
};
Pair typed(const QString& start, const QStringList& examiner, const QStringList& candidate) {
    Pair p;
    p.examiner = built(start, examiner, &p.refused);
    p.candidate = built(start, candidate, &p.refused);
    return p;
}

QString linesOf(const SimConsole::TrafficResult& r) {
    QStringList lines;
    for (const SimConsole::TrafficDifference& d : r.differences) lines << d.text;
    return lines.join(u'\n');
}

QStringList objectsOf(const SimConsole::Network& n, const SimConsole::TrafficResult& r) {
    QStringList out;
    for (const SimConsole::TrafficDifference& d : r.differences)
        for (const auto& [device, object] : d.objects) out << n.devices[device].name + u' ' + object;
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
        const int source = (k - 1) % 32, destination = (source + 8 * ((k - 1) / 32)) % 32;
        auto part = [](int bit) { return SimConsole::Ipv4{1u << bit}.text() + u' ' + SimConsole::Ipv4{~(1u << bit)}.text(); };
        out << QStringLiteral("access-list %1 permit ip %2 %3").arg(list, part(source), part(destination));
    }
    return out;
}

// A list past the bounds of a diagram: each of the 20 low source bits tied to the
// mirrored high destination bit ("access-list 130 permit ip B M B' M'"); `other` ties
// the fourth to the bit below its mirror.
QStringList mirroredBits(bool other = false) {
    QStringList out;
    for (int k = 0; k < 20; ++k) {
        const int destination = 31 - k - (other && k == 3 ? 1 : 0);
        auto part = [](int bit) { return SimConsole::Ipv4{1u << bit}.text() + u' ' + SimConsole::Ipv4{~(1u << bit)}.text(); };
        out << QStringLiteral("access-list 130 permit ip %1 %2").arg(part(k), part(destination));
    }
    return out;
}

}  // namespace

class TestTraffic : public QObject {
    Q_OBJECT

private slots:
    // Per row: the starting file, what the examiner typed, what the candidate typed, and
    // whether some packet from where traffic starts ends otherwise.
    void traffic_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<bool>("differs");

        // ---- Left alone: nothing a host sends or receives ends otherwise. ----
        QTest::newRow("the task as asked") << kEdge << kNatTask << kNatTask << false;
        QTest::newRow("a loopback host address where nothing is routed")
            << kEdge << kNatTask << kNatTask + at("R1", {"interface loopback0", "ip address 10.99.99.1 255.255.255.255"}) << false;
        QTest::newRow("a loopback network where nothing is routed")
            << kEdge << kNatTask << kNatTask + at("R1", {"interface loopback7", "ip address 172.31.0.1 255.255.255.0"}) << false;
        QTest::newRow("loopbacks on both routers, advertised by OSPF")
            << kStatic << kStaticTask
            << kStaticTask + at("R1", {"interface loopback1", "ip address 10.1.1.1 255.255.255.255", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0"}) +
                   at("R2", {"interface loopback2", "ip address 10.2.2.2 255.255.255.0", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0"})
            << false;
        QTest::newRow("an unused port brought up without an address") << kEdge << kNatTask << kNatTask + at("R1", {"interface g0/2", "no shutdown"})
                                                                          << false;
        QTest::newRow("a range over used and unused ports brought up")
            << kEdge << kNatTask << kNatTask + at("R1", {"interface range g0/0 - 2", "no shutdown"}) << false;
        QTest::newRow("unused serial ports brought up") << kEdge << kNatTask << kNatTask + at("R1", {"interface range s0/0/0 - 1", "no shutdown"})
                                                        << false;
        QTest::newRow("a standard list that lets everything in")
            << kEdge << kNatTask << kNatTask + at("R1", {"access-list 11 permit any", "interface g0/0", "ip access-group 11 in"}) << false;
        QTest::newRow("an extended list that lets everything out")
            << kEdge << kNatTask << kNatTask + at("R1", {"access-list 111 permit ip any any", "interface g0/1", "ip access-group 111 out"}) << false;
        QTest::newRow("the filter as an extended list")
            << kEdge << kFilterTask << at("R1", {"access-list 110 permit ip 192.168.10.0 0.0.0.255 any", "interface g0/1", "ip access-group 110 out"})
            << false;
        QTest::newRow("the filter as a named list")
            << kEdge << kFilterTask
            << at("R1", {"ip access-list standard LAN", "permit 192.168.10.0 0.0.0.255", "interface g0/1", "ip access-group LAN out"}) << false;

        QTest::newRow("the uplink's address given by a pool of that address")
            << kEdge << kOverloadTask
            << kOverloadTask + at("R1", {"ip nat pool UP 203.0.113.2 203.0.113.2 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload"})
            << false;
        // A port mapping makes what the whole address's translation makes already.
        QTest::newRow("the server's web port mapped to itself beside the whole address")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80"}) << false;
        QTest::newRow("the server's name service mapped to itself beside the whole address")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static udp 192.168.10.20 53 203.0.113.5 53"}) << false;
        QTest::newRow("the published port mapped again")
            << kEdge << kPortTask << kPortTask + at("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 8080"}) << false;
        QTest::newRow("the overload's list written for the same hosts")
            << kEdge << kOverloadTask
            << kOverloadTask + at("R1", {"no access-list 1", "access-list 1 permit 192.168.10.0 0.0.0.127", "access-list 1 permit 192.168.10.128 0.0.0.127"})
            << false;
        QTest::newRow("the native VLAN's gateway on a subinterface instead of the port")
            << kStick << kStickTask + at("R1", {"interface g0/0", "ip address 192.168.1.1 255.255.255.0"})
            << kStickTask + at("R1", {"interface g0/0.1", "encapsulation dot1q 1 native", "ip address 192.168.1.1 255.255.255.0"}) << false;

        QTest::newRow("routes by their exit interfaces")
            << kStatic << kStaticTask
            << at("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 GigabitEthernet0/1"}) << false;
        QTest::newRow("routes by interface and next hop")
            << kStatic << kStaticTask
            << at("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1 10.0.12.2"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 g0/1 10.0.12.1"})
            << false;
        QTest::newRow("OSPF on every interface where the static routes still win")
            << kStatic << kStaticTask
            << kStaticTask + at("R1", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}) +
                   at("R2", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"})
            << false;
        QTest::newRow("OSPF instead of the static routes")
            << kStatic << kStaticTask
            << at("R1", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"}) + at("R2", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"})
            << false;
        // Beyond R2 lies nothing: what a default adds is dropped there as it was at R1.
        QTest::newRow("a default route to the router where nothing lies beyond")
            << kStatic << kStaticTask << at("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << false;
        QTest::newRow("a floating route beside the route")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.254 200"}) << false;

        QTest::newRow("the originated default with metric 10") << kThree << kDefaultTask
                                                               << kDefaultTask + at("R3", {"router ospf 1", "default-information originate metric 10"})
                                                               << false;
        QTest::newRow("the originated default of metric type 1")
            << kThree << kDefaultTask << kDefaultTask + at("R3", {"router ospf 1", "default-information originate metric-type 1"}) << false;
        QTest::newRow("a default always originated beside the static one")
            << kThree << kDefaultTask << kDefaultTask + at("R3", {"router ospf 1", "default-information originate always"}) << false;
        QTest::newRow("a default originated by a router without one")
            << kThree << kDefaultTask << kDefaultTask + at("R1", {"router ospf 1", "default-information originate"}) << false;
        QTest::newRow("a static default through the router the learned one takes")
            << kThree << kDefaultTask << kDefaultTask + at("R1", {"ip route 0.0.0.0 0.0.0.0 10.1.12.2"}) << false;
        QTest::newRow("the provider's default by the exit interface")
            << kThree << kDefaultTask
            << at("R3", {"ip route 0.0.0.0 0.0.0.0 g0/0", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"})
            << false;
        QTest::newRow("the uplink's network advertised too")
            << kThree << kDefaultTask << kDefaultTask + at("R3", {"router ospf 1", "network 198.51.100.0 0.0.0.3 area 0"}) << false;

        QTest::newRow("the switch's management address and gateway inside a LAN")
            << kStick << kStickTask
            << kStickTask + at("S1", {"interface vlan 10", "ip address 192.168.10.2 255.255.255.0", "no shutdown", "ip default-gateway 192.168.10.1"})
            << false;
        QTest::newRow("the switch's management address in VLAN 1")
            << kStick << kStickTask << kStickTask + at("S1", {"interface vlan 1", "ip address 192.168.1.2 255.255.255.0", "no shutdown"}) << false;
        QTest::newRow("an empty VLAN left by a mistyped access VLAN")
            << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/2", "switchport access vlan 3", "switchport access vlan 10"}) << false;
        QTest::newRow("an empty VLAN made") << kStick << kStickTask << kStickTask + at("S1", {"vlan 30", "name SPARE"}) << false;
        QTest::newRow("a dormant access VLAN on the trunk")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport access vlan 20"}) << false;
        QTest::newRow("an access VLAN set in a range, then the uplink made a trunk")
            << kSwitches << kVlanTask
            << at("S1", {"vlan 30", "name SALES", "interface range fa0/5, g0/1", "switchport mode access", "switchport access vlan 30",
                         "interface g0/1", "switchport mode trunk"})
            << false;
        QTest::newRow("the trunk limited to the VLANs of the hosts")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 10,20"}) << false;
        QTest::newRow("the trunk limited to one VLAN, then another added")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 10", "switchport trunk allowed vlan add 20"})
            << false;
        QTest::newRow("the native VLAN changed on a trunk to a router that sends nothing untagged")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport trunk native vlan 99"}) << false;
        QTest::newRow("the native VLAN changed at both ends of a trunk")
            << kSwitches << kVlanTask
            << kVlanTask + at("S1", {"interface g0/1", "switchport trunk native vlan 99"}) + at("S2", {"interface g0/1", "switchport trunk native vlan 99"})
            << false;
        QTest::newRow("the trunk limited to the VLANs of the host ports")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 1,30"}) << false;
        // S2 stands for the world beyond S1's uplink: what it does past its link's port is
        // the world's.
        QTest::newRow("the VLAN and its name made on the distribution switch as well")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"vlan 30", "name SALES"}) << false;
        QTest::newRow("a port of the distribution switch put in VLAN 30")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface fa0/5", "switchport mode access", "switchport access vlan 30"}) << false;
        QTest::newRow("a free port of the distribution switch shut") << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface fa0/9", "shutdown"}) << false;
        QTest::newRow("the distribution switch's trunk setting taken back, the uplink's trunk negotiating")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "no switchport mode trunk"}) << false;
        QTest::newRow("the distribution switch's end limited to VLANs 1 and 30")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "switchport trunk allowed vlan 1,30"}) << false;
        QTest::newRow("the switch beyond the router made a trunk")
            << kToSwitch << QStringList{} << at("S9", {"interface g0/1", "switchport mode trunk"}) << false;
        QTest::newRow("management addresses on both switches")
            << kSwitches << kVlanTask
            << kVlanTask + at("S1", {"interface vlan 1", "ip address 10.0.0.11 255.255.255.0", "no shutdown"}) +
                   at("S2", {"interface vlan 1", "ip address 10.0.0.12 255.255.255.0", "no shutdown", "ip default-gateway 10.0.0.1"})
            << false;

        QTest::newRow("a discard route for a summary nothing else reaches")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.0.0 255.255.0.0 Null0"}) << false;
        QTest::newRow("a floating discard default under the learned one")
            << kThree << kDefaultTask << kDefaultTask + at("R1", {"ip route 0.0.0.0 0.0.0.0 Null0 250"}) << false;
        QTest::newRow("an empty VLAN shut") << kStick << kStickTask << kStickTask + at("S1", {"vlan 30", "shutdown"}) << false;
        QTest::newRow("point-to-point at both ends of a link")
            << kThree << kDefaultTask
            << kDefaultTask + at("R2", {"interface g0/2", "ip ospf network point-to-point"}) + at("R3", {"interface g0/2", "ip ospf network point-to-point"})
            << false;
        QTest::newRow("the area stub at both ends") << kAreas << QStringList{}
                                                    << at("R2", {"router ospf 1", "area 1 stub"}) + at("R3", {"router ospf 1", "area 1 stub"}) << false;
        QTest::newRow("a cost on the only way") << kThree << kDefaultTask << kDefaultTask + at("R1", {"interface g0/1", "ip ospf cost 50"}) << false;
        QTest::newRow("the reference bandwidth raised on one router")
            << kTriangle << QStringList{} << at("R1", {"router ospf 1", "auto-cost reference-bandwidth 1000"}) << false;
        QTest::newRow("a static route redistributed where the default already leads")
            << kThree << kDefaultTask + at("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1"})
            << kDefaultTask + at("R3", {"ip route 172.20.0.0 255.255.0.0 198.51.100.1", "router ospf 1", "redistribute static subnets"}) << false;
        QTest::newRow("a voice VLAN in both networks")
            << kStick << kStickTask + at("S1", {"interface fa0/2", "switchport voice vlan 20"})
            << kStickTask + at("S1", {"interface fa0/2", "switchport voice vlan 20"}) << false;
        QTest::newRow("settings that change nothing traffic meets")
            << kStick << kStickTask
            << kStickTask + at("S1", {"spanning-tree mode rapid-pvst", "vtp mode transparent", "no cdp run", "interface fa0/2", "spanning-tree portfast"}) +
                   at("R1", {"lldp run", "service timestamps log datetime msec", "interface g0/0", "no cdp enable", "mtu 1400", "ip mtu 1400"})
            << false;

        // ---- Harmful: some packet ends otherwise. ----
        QTest::newRow("a discard default") << kThree << kDefaultTask << kDefaultTask + at("R1", {"ip route 0.0.0.0 0.0.0.0 Null0"}) << true;
        QTest::newRow("a discard default beside the provider's")
            << kThree << kDefaultTask << kDefaultTask + at("R3", {"ip route 0.0.0.0 0.0.0.0 Null0"}) << true;
        QTest::newRow("part of the other LAN discarded")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.0 255.255.255.128 Null0"}) << true;
        QTest::newRow("a hosts' VLAN shut") << kStick << kStickTask << kStickTask + at("S1", {"vlan 20", "shutdown"}) << true;
        QTest::newRow("a hosts' VLAN suspended") << kStick << kStickTask << kStickTask + at("S1", {"vlan 10", "state suspend"}) << true;
        QTest::newRow("point-to-point at one end") << kThree << kDefaultTask << kDefaultTask + at("R2", {"interface g0/2", "ip ospf network point-to-point"})
                                                   << true;
        QTest::newRow("the area stub at one end") << kAreas << QStringList{} << at("R3", {"router ospf 1", "area 1 stub"}) << true;
        QTest::newRow("a cost that sends the default through another router")
            << kTriangle << QStringList{} << at("R1", {"interface g0/2", "ip ospf cost 100"}) << true;
        QTest::newRow("a bandwidth that sends the default through another router")
            << kTriangle << QStringList{} << at("R1", {"interface g0/2", "bandwidth 1000"}) << true;
        QTest::newRow("a voice VLAN given to a hosts' port")
            << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/2", "switchport voice vlan 20"}) << true;

        QTest::newRow("a second host published") << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
                                                 << true;
        // The LAN's other hosts now leave with the uplink's address as their source.
        QTest::newRow("the LAN also translated to the uplink's address")
            << kEdge << kNatTask << kNatTask + at("R1", {"access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload"})
            << true;
        // Packets to the published address and port reach another host, or another port.
        QTest::newRow("the server's web port mapped from another host")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 80"}) << true;
        QTest::newRow("the server's web port mapped to another port")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 80"}) << true;
        QTest::newRow("a published port mapped to another inside port")
            << kEdge << kPortTask << at("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                              "interface g0/1", "ip nat outside"})
            << true;
        QTest::newRow("a published port mapped from another host")
            << kEdge << kPortTask << at("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 8080", "interface g0/0", "ip nat inside",
                                              "interface g0/1", "ip nat outside"})
            << true;
        // The hosts still leave by the uplink's address, by another port.
        QTest::newRow("the LAN overloaded to a pool of the uplink's address and another")
            << kEdge << kOverloadTask
            << kOverloadTask + at("R1", {"ip nat pool UP 203.0.113.2 203.0.113.3 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload", "no access-list 101", "access-list 101 permit ip 203.0.113.2 0.0.0.1 any"})
            << true;
        QTest::newRow("a second host's port published")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.6 8080"}) << true;
        QTest::newRow("the host published by one port instead of whole")
            << kEdge << kNatTask
            << at("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80", "interface g0/0", "ip nat inside", "interface g0/1",
                         "ip nat outside"})
            << true;
        QTest::newRow("the sides of the translation swapped")
            << kEdge << kNatTask
            << at("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "interface g0/0", "ip nat outside", "interface g0/1", "ip nat inside"})
            << true;
        QTest::newRow("half the LAN left untranslated where only the uplink's address may leave")
            << kEdge << kOverloadTask << kOverloadTask + at("R1", {"no access-list 1", "access-list 1 permit 192.168.10.0 0.0.0.127"}) << true;
        QTest::newRow("a translation to a pool that holds another address")
            << kEdge << kOverloadTask
            << kOverloadTask + at("R1", {"ip nat pool UP 203.0.113.1 203.0.113.2 netmask 255.255.255.252", "no ip nat inside source list 1 interface g0/1 overload",
                                         "ip nat inside source list 1 pool UP overload"})
            << true;
        QTest::newRow("a translation to a pool never made")
            << kEdge << kOverloadTask
            << kOverloadTask + at("R1", {"no ip nat inside source list 1 interface g0/1 overload", "ip nat inside source list 1 pool NONE overload"}) << true;
        QTest::newRow("a second gateway's address taken off")
            << kEdge << kNatTask + at("R1", {"interface g0/0", "ip address 192.168.11.1 255.255.255.0 secondary"}) << kNatTask << true;
        QTest::newRow("the LAN's port shut") << kEdge << kNatTask << kNatTask + at("R1", {"interface g0/0", "shutdown"}) << true;
        QTest::newRow("the uplink shut") << kEdge << kNatTask << kNatTask + at("R1", {"interface g0/1", "shutdown"}) << true;
        QTest::newRow("the LAN's mask too long") << kEdge << kNatTask << kNatTask + at("R1", {"interface g0/0", "ip address 192.168.10.1 255.255.255.128"})
                                                 << true;
        QTest::newRow("a filter in on the uplink against the published host's web")
            << kEdge << kNatTask
            << kNatTask + at("R1", {"access-list 101 deny tcp any host 203.0.113.5 eq www", "access-list 101 permit ip any any", "interface g0/1",
                                    "ip access-group 101 in"})
            << true;
        QTest::newRow("a filter out on the LAN against one host")
            << kEdge << kNatTask
            << kNatTask + at("R1", {"ip access-list extended GUARD", "deny ip any host 192.168.10.7", "permit ip any any", "interface g0/0",
                                    "ip access-group GUARD out"})
            << true;
        QTest::newRow("the filter in on the LAN instead of out on the uplink")
            << kEdge << kFilterTask << at("R1", {"access-list 10 permit 192.168.10.0 0.0.0.255", "interface g0/0", "ip access-group 10 in"}) << true;
        QTest::newRow("the filter opened to every source")
            << kEdge << kFilterTask << kFilterTask + at("R1", {"access-list 10 permit any"}) << true;
        QTest::newRow("the filter narrowed to half the LAN")
            << kEdge << kFilterTask << at("R1", {"access-list 10 permit 192.168.10.0 0.0.0.127", "interface g0/1", "ip access-group 10 out"}) << true;
        QTest::newRow("the filter in both directions") << kEdge << kFilterTask << kFilterTask + at("R1", {"interface g0/1", "ip access-group 10 in"})
                                                       << true;
        QTest::newRow("a standard filter out on the LAN")
            << kEdge << kFilterTask << kFilterTask + at("R1", {"access-list 12 deny 203.0.113.1", "access-list 12 permit any", "interface g0/0", "ip access-group 12 out"})
            << true;

        QTest::newRow("part of the other LAN sent back to the own LAN")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.128 255.255.255.128 g0/0"}) << true;
        QTest::newRow("part of the other LAN sent to a hop nobody holds")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.128 255.255.255.128 192.168.1.254"}) << true;
        QTest::newRow("part of the own LAN sent to the other router")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.1.128 255.255.255.128 g0/1 10.0.12.2"}) << true;
        QTest::newRow("a wrong next hop") << kStatic << kStaticTask
                                          << at("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.3"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
                                          << true;
        QTest::newRow("a wrong mask on a route")
            << kStatic << kStaticTask << at("R1", {"ip route 192.168.2.0 255.255.255.128 10.0.12.2"}) + at("R2", {"ip route 192.168.1.0 255.255.255.0 10.0.12.1"})
            << true;
        QTest::newRow("a second way of the same distance that leads nowhere")
            << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.254"}) << true;
        QTest::newRow("the link shut") << kStatic << kStaticTask << kStaticTask + at("R2", {"interface g0/1", "shutdown"}) << true;

        // With a default towards the provider, a loopback takes in what went to the world.
        QTest::newRow("a loopback at an address the default sent out of the uplink")
            << kThree << kDefaultTask << kDefaultTask + at("R2", {"interface loopback2", "ip address 10.2.2.2 255.255.255.255", "router ospf 1", "network 10.2.2.2 0.0.0.0 area 0"})
            << true;
        QTest::newRow("the middle router's link shut") << kThree << kDefaultTask << kDefaultTask + at("R2", {"interface g0/2", "shutdown"}) << true;
        QTest::newRow("the default not originated") << kThree << kDefaultTask << kDefaultTask.mid(0, 3) << true;
        QTest::newRow("the provider's default to a hop nobody holds")
            << kThree << kDefaultTask
            << at("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.3", "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"})
            << true;
        QTest::newRow("a static default that beats the learned one by another router")
            << kTriangle << QStringList{} << at("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}) << true;

        QTest::newRow("the trunk narrowed below the VLANs of the hosts")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 10"}) << true;
        QTest::newRow("an access port in the wrong VLAN")
            << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/3", "switchport access vlan 10"}) << true;
        QTest::newRow("a free port moved into a hosts' VLAN")
            << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/10", "switchport access vlan 10"}) << true;
        QTest::newRow("a hosts' VLAN removed") << kStick << kStickTask << kStickTask + at("S1", {"no vlan 20"}) << true;
        QTest::newRow("a subinterface's tag wrong") << kStick << kStickTask << kStickTask + at("R1", {"interface g0/0.20", "encapsulation dot1q 30"})
                                                    << true;
        QTest::newRow("the trunk to the router left an access port")
            << kStick << kStickTask << kStickTask + at("S1", {"interface g0/1", "switchport mode access"}) << true;
        QTest::newRow("the trunk between the switches narrowed to the new VLAN")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 30"}) << true;
        QTest::newRow("a free port moved into the new VLAN")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface fa0/6", "switchport access vlan 30"}) << true;
        QTest::newRow("a free port of the access switch shut") << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface fa0/9", "shutdown"}) << true;
        // S2 stands for the world beyond S1's uplink: VLAN 30 must reach it.
        QTest::newRow("VLAN 30 taken off the uplink")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"}) << true;
        QTest::newRow("every VLAN but 30 on the uplink")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan except 30"}) << true;
        QTest::newRow("the uplink's list written without VLAN 30")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan 1-29,31-4094"}) << true;
        QTest::newRow("the distribution switch's end made an access port")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "switchport mode access"}) << true;
        QTest::newRow("the distribution switch's end left to negotiate with a trunk that does not negotiate")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport nonegotiate"}) + at("S2", {"interface g0/1", "no switchport mode trunk"})
            << true;
        QTest::newRow("the distribution switch's end narrowed to VLAN 1")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "switchport trunk allowed vlan 1"}) << true;
        QTest::newRow("the distribution switch's native VLAN changed alone")
            << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "switchport trunk native vlan 99"}) << true;
        QTest::newRow("the distribution switch's end shut") << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "shutdown"}) << true;
        // The router's frames cross into the switch beyond in another VLAN.
        QTest::newRow("the switch beyond the router takes its frames into another VLAN")
            << kToSwitch << QStringList{} << at("S9", {"interface g0/1", "switchport access vlan 5"}) << true;
        QTest::newRow("the LAN also translated to a pool beside the server")
            << kEdge << kNatTask
            << kNatTask + at("R1", {"ip nat pool OUT 203.0.113.6 203.0.113.6 netmask 255.255.255.252", "access-list 1 permit 192.168.10.0 0.0.0.255",
                                    "ip nat inside source list 1 pool OUT"})
            << true;
    }
    void traffic() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(bool, differs);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
        QVERIFY2(!r.differences.isEmpty() == differs, qPrintable(linesOf(r)));
        QVERIFY(!r.fellBack);
        // A harmful change read the other way round is one too (a harmless extra is not: what
        // the examiner's network gives a device is what counts).
        if (differs) QVERIFY(!SimConsole::compareTraffic(n.candidate, n.examiner).differences.isEmpty());
    }

    // Where a difference lies: objects it must name (the setting that made it, and the
    // ways it takes in either network), and objects it must not.
    void objects_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("examiner");
        QTest::addColumn<QStringList>("candidate");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("notNamed");
        QTest::newRow("a route") << kStatic << kStaticTask << kStaticTask + at("R1", {"ip route 192.168.2.128 255.255.255.128 g0/0"})
                                 << QStringList{"R1 route 192.168.2.128/25", "R1 route 192.168.2.0/24", "R1 interface GigabitEthernet0/0", "R2 interface GigabitEthernet0/0"}
                                 << QStringList{"R2 route 192.168.1.0/24"};
        QTest::newRow("a translation") << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
                                       << QStringList{"R1 nat static 192.168.10.30", "R1 interface GigabitEthernet0/1"}
                                       << QStringList{"R1 nat static 192.168.10.20"};
        QTest::newRow("a list") << kEdge << kFilterTask << kFilterTask + at("R1", {"access-list 10 permit any"})
                                << QStringList{"R1 access-list 10", "R1 interface GigabitEthernet0/1"} << QStringList{"ISP device"};
        QTest::newRow("a VLAN") << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/3", "switchport access vlan 10"})
                                << QStringList{"S1 interface FastEthernet0/3", "S1 vlan 10", "S1 vlan 20"} << QStringList{};
        QTest::newRow("a free port") << kStick << kStickTask << kStickTask + at("S1", {"interface fa0/10", "switchport access vlan 10"})
                                     << QStringList{"S1 interface FastEthernet0/10", "S1 vlan 1", "S1 vlan 10"} << QStringList{};
        QTest::newRow("a port mapping from another host")
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static tcp 192.168.10.30 80 203.0.113.5 80"})
            << QStringList{"R1 nat static 192.168.10.30 tcp 80", "R1 interface GigabitEthernet0/1"} << QStringList{"ISP device"};
        QTest::newRow("a VLAN off the uplink") << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"})
                                               << QStringList{"S1 interface GigabitEthernet0/1", "S1 vlan 30"} << QStringList{};
        QTest::newRow("the provider switch's end") << kSwitches << kVlanTask << kVlanTask + at("S2", {"interface g0/1", "switchport mode access"})
                                                   << QStringList{"S2 interface GigabitEthernet0/1", "S1 vlan 30"} << QStringList{};
        QTest::newRow("a learned route lost") << kThree << kDefaultTask << kDefaultTask + at("R2", {"interface g0/2", "shutdown"})
                                              << QStringList{"R2 interface GigabitEthernet0/2", "R1 ospf 1", "R3 route 0.0.0.0/0"} << QStringList{};
    }
    void objects() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(QStringList, named);
        QFETCH(QStringList, notNamed);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const QStringList objects = objectsOf(n.examiner, SimConsole::compareTraffic(n.examiner, n.candidate));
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
            << kEdge << kNatTask << kNatTask + at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
            << QStringList{"From the hosts at R1 GigabitEthernet0/0 (gateway 192.168.10.1): icmp from 192.168.10.30 to 203.0.113.0 (type 0 code 0) is sent out "
                           "of the uplink R1 GigabitEthernet0/1 (from 203.0.113.6) through R1 instead of sent out of the uplink R1 GigabitEthernet0/1 through R1",
                           "From the world beyond R1 GigabitEthernet0/1: icmp from 0.0.0.0 to 203.0.113.6 (type 0 code 0) is delivered into the LAN of R1 "
                           "GigabitEthernet0/0 (to 192.168.10.30) through R1 instead of received by no one"};
        QTest::newRow("the published port mapped to another inside port")
            << kEdge << kPortTask
            << at("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 8080", "interface g0/0", "ip nat inside", "interface g0/1",
                         "ip nat outside"})
            << QStringList{"From the hosts at R1 GigabitEthernet0/0 (gateway 192.168.10.1): tcp from 192.168.10.20 port 80 to 203.0.113.0 port 0 is sent out "
                           "of the uplink R1 GigabitEthernet0/1 through R1 instead of sent out of the uplink R1 GigabitEthernet0/1 (from 203.0.113.5, from "
                           "port 8080) through R1",
                           "From the world beyond R1 GigabitEthernet0/1: tcp from 0.0.0.0 port 0 to 203.0.113.5 port 8080 is delivered into the LAN of R1 "
                           "GigabitEthernet0/0 (to 192.168.10.20) through R1 instead of delivered into the LAN of R1 GigabitEthernet0/0 (to 192.168.10.20, "
                           "to port 80) through R1"};
        QTest::newRow("VLAN 30 taken off the uplink")
            << kSwitches << kVlanTask << kVlanTask + at("S1", {"interface g0/1", "switchport trunk allowed vlan remove 30"})
            << QStringList{"From the hosts at S1 FastEthernet0/5: icmp from 0.0.0.0 to 0.0.0.0 (type 0 code 0) is delivered into the LAN of S1 FastEthernet0/5 "
                           "instead of delivered into the LAN of S1 FastEthernet0/5 or sent out of the uplink S1 GigabitEthernet0/1 in VLAN 30",
                           "From the world beyond S1 GigabitEthernet0/1 in VLAN 30: icmp from 0.0.0.0 to 0.0.0.0 (type 0 code 0) is received by no one instead "
                           "of delivered into the LAN of S1 FastEthernet0/5 or sent out of the uplink S1 GigabitEthernet0/1 in VLAN 30"};
    }
    void differenceText() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, candidate);
        QFETCH(QStringList, lines);
        const Pair n = typed(start, examiner, candidate);
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(n.examiner, n.candidate);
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
            << kSwitches << at("S1", {"interface g0/1", "switchport mode trunk"}) << QStringList{};
        QTest::newRow("the distribution switch with a VLAN of its own") << kSwitches << kVlanTask + at("S2", {"vlan 30"}) << QStringList{};
        QTest::newRow("the distribution switch with a port made an access port")
            << kSwitches << kVlanTask + at("S2", {"interface fa0/3", "switchport mode access"}) << QStringList{};
        QTest::newRow("the distribution switch with a management address")
            << kSwitches << kVlanTask + at("S2", {"interface vlan 1", "ip address 10.0.0.12 255.255.255.0"}) << QStringList{};
        QTest::newRow("a switch linked to a router alone") << kToSwitch << QStringList{} << QStringList{"S9"};
        // The router's link ends at a switch port: its address there is the LAN's gateway.
        const QString gatewayOnly = QStringLiteral(
            "device R1 router\ndevice S9 switch\nlink R1 g0/0 S9 g0/1\nlan S9 fa0/1\n"
            "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.9.1 255.255.255.0\nconfig R1 no shutdown\n");
        QTest::newRow("a router linked to a switch with a LAN port") << gatewayOnly << QStringList{} << QStringList{};
    }
    void providers() {
        QFETCH(QString, start);
        QFETCH(QStringList, examiner);
        QFETCH(QStringList, providers);
        QStringList refused;
        const SimConsole::Network n = built(start, examiner, &refused);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        QCOMPARE(SimConsole::worldProviders(n), providers);
    }

    // A routing table cut into pieces: the longest prefix, then the lowest distance, ties
    // side by side, neighbours with the same routes joined.
    void forwardingPieces_data() {
        QTest::addColumn<QStringList>("routes");  // "A.B.C.D/L distance"
        QTest::addColumn<QString>("pieces");      // "LOW-HIGH:ROUTES;" with the routes' numbers
        QTest::newRow("none") << QStringList{} << "0.0.0.0-255.255.255.255:;";
        QTest::newRow("a default") << QStringList{"0.0.0.0/0 1"} << "0.0.0.0-255.255.255.255:0;";
        QTest::newRow("nested prefixes") << QStringList{"10.0.0.0/8 1", "10.1.0.0/16 1", "0.0.0.0/0 1"}
                                         << "0.0.0.0-9.255.255.255:2;10.0.0.0-10.0.255.255:0;10.1.0.0-10.1.255.255:1;10.2.0.0-10.255.255.255:0;"
                                            "11.0.0.0-255.255.255.255:2;";
        QTest::newRow("a prefix at the start of its parent") << QStringList{"10.0.0.0/8 1", "10.0.0.0/9 1"}
                                                             << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:1;10.128.0.0-10.255.255.255:0;"
                                                                "11.0.0.0-255.255.255.255:;";
        QTest::newRow("a prefix at the end of the addresses") << QStringList{"255.255.255.255/32 1"} << "0.0.0.0-255.255.255.254:;255.255.255.255-255.255.255.255:0;";
        QTest::newRow("the lower distance") << QStringList{"10.0.0.0/8 5", "10.0.0.0/8 1"} << "0.0.0.0-9.255.255.255:;10.0.0.0-10.255.255.255:1;11.0.0.0-255.255.255.255:;";
        QTest::newRow("ties side by side") << QStringList{"10.0.0.0/8 1", "10.0.0.0/8 1", "10.0.0.0/9 1"}
                                           << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:2;10.128.0.0-10.255.255.255:0,1;11.0.0.0-255.255.255.255:;";
        QTest::newRow("two halves make no whole") << QStringList{"10.0.0.0/9 1", "10.128.0.0/9 1"}
                                                  << "0.0.0.0-9.255.255.255:;10.0.0.0-10.127.255.255:0;10.128.0.0-10.255.255.255:1;11.0.0.0-255.255.255.255:;";
    }
    void forwardingPieces() {
        QFETCH(QStringList, routes);
        QFETCH(QString, pieces);
        QVector<SimConsole::Route> table;
        for (const QString& r : routes) {
            SimConsole::Route x;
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
        std::reverse(reordered.begin(), reordered.begin() + 32);
        QTest::newRow("the same entries in another order") << reordered << true;
        QStringList respelled = tiedBits(40, "120");
        respelled[5] = QStringLiteral("access-list 120 permit ip 255.255.255.255 255.255.255.223 0.0.0.32 255.255.255.223");
        QTest::newRow("an entry written with other bits under its wildcard") << respelled << true;
        QStringList moved = tiedBits(40, "120");
        moved[7] = QStringLiteral("access-list 120 permit ip 0.0.0.128 255.255.255.127 0.0.0.64 255.255.255.191");
        QTest::newRow("one entry tied to another bit") << moved << false;
        QStringList fewer = tiedBits(40, "120");
        fewer.removeLast();
        QTest::newRow("the last entry left out") << fewer << false;
    }
    void tiedBitsAtOnce() {
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        const QStringList first = tiedBits(40, "120");
        auto applied = [](const QStringList& list) {
            return at("R1", list) + at("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1", "interface g0/0", "ip access-group 120 in"});
        };
        const Pair n = typed(kEdge, applied(first), applied(second));
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::Network &e = n.examiner, &c = n.candidate;
        const SimConsole::Acl* la = e.devices[0].acls.isEmpty() ? nullptr : &e.devices[0].acls[0];
        const SimConsole::Acl* lb = c.devices[0].acls.isEmpty() ? nullptr : &c.devices[0].acls[0];
        QVERIFY(la && lb);
        QCOMPARE(la->entries.size(), 40);
        QElapsedTimer clock;
        clock.start();
        SimConsole::DecisionCache decisions;
        QCOMPARE(decisions.decision(true, la->entries) == decisions.decision(true, lb->entries), same);
        QVERIFY(!decisions.fellBack());
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(e, c);
        QVERIFY(!r.fellBack);
        QCOMPARE(r.differences.isEmpty(), same);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // A list past the bounds is written by its entries: two lists written alike decide
    // alike (the reverse need not hold).
    void entriesWritten_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("alike");
        using L = QStringList;
        QTest::newRow("permits in another order") << L{"permit ip host 10.0.0.1 any", "permit tcp any any eq 80"}
                                                  << L{"permit tcp any any eq 80", "permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("denies in another order, before a permit")
            << L{"deny ip host 10.0.0.1 any", "deny ip host 10.0.0.2 any", "permit ip any any"}
            << L{"deny ip host 10.0.0.2 any", "deny ip host 10.0.0.1 any", "permit ip any any"} << true;
        QTest::newRow("a deny and a permit swapped") << L{"deny ip host 10.0.0.1 any", "permit ip any any"}
                                                     << L{"permit ip any any", "deny ip host 10.0.0.1 any"} << false;
        QTest::newRow("an entry logged") << L{"permit ip host 10.0.0.1 any log"} << L{"permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("denies at the end") << L{"permit ip host 10.0.0.1 any", "deny ip any any", "deny tcp any any"}
                                           << L{"permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("entries after one that matches everything") << L{"permit ip any any", "deny ip host 10.0.0.1 any"} << L{"permit ip any any"}
                                                                   << true;
        QTest::newRow("an entry twice in a run") << L{"permit ip host 10.0.0.1 any", "permit ip host 10.0.0.1 any"}
                                                 << L{"permit ip host 10.0.0.1 any"} << true;
        QTest::newRow("an entry twice around another action")
            << L{"permit ip host 10.0.0.1 any", "deny ip any host 10.0.0.9", "permit ip host 10.0.0.1 any"}
            << L{"permit ip host 10.0.0.1 any", "deny ip any host 10.0.0.9"} << false;
        QTest::newRow("another host") << L{"permit ip host 10.0.0.1 any"} << L{"permit ip host 10.0.0.3 any"} << false;
    }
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
    void pastTheBounds() {
        QFETCH(bool, changed);
        auto list = [](bool other) { return at("R1", mirroredBits(other)) + at("R1", {"interface g0/0", "ip access-group 130 in"}); };
        const Pair n = typed(kEdge, list(false), list(changed));
        QVERIFY2(n.refused.isEmpty(), qPrintable(n.refused.join(u'\n')));
        const SimConsole::Network &e = n.examiner, &c = n.candidate;
        QElapsedTimer clock;
        clock.start();
        SimConsole::DecisionCache decisions;
        const QString& a = decisions.decision(true, e.devices[0].acls[0].entries);
        QVERIFY(decisions.fellBack());
        QCOMPARE(a == decisions.decision(true, c.devices[0].acls[0].entries), !changed);
        const SimConsole::TrafficResult r = SimConsole::compareTraffic(e, c);
        QVERIFY(r.fellBack);
        QCOMPARE(r.differences.isEmpty(), !changed);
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
        const QStringList edge = at("R1", mirroredBits()) + at("R1", {"interface g0/0", "ip access-group 130 in"}) + kNatTask;
        const QStringList stick = kStickTask + at("R1", mirroredBits()) + at("R1", {"interface g0/0.10", "ip access-group 130 in"});
        QTest::newRow("the same network") << kEdge << edge << edge << false;
        QTest::newRow("the list respelled") << kEdge << edge
                                            << at("R1", mirroredBits()).replaceInStrings(QStringLiteral("permit ip 0.0.0.1 255.255.255.254"),
                                                                                         QStringLiteral("permit ip 255.255.255.255 255.255.255.254")) +
                                                   at("R1", {"interface g0/0", "ip access-group 130 in"}) + kNatTask
                                            << false;
        QTest::newRow("a second host published") << kEdge << edge << edge + at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"}) << true;
        QTest::newRow("the translations in another order")
            << kEdge << edge + at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"})
            << at("R1", {"ip nat inside source static 192.168.10.30 203.0.113.6"}) + edge << true;
        QTest::newRow("a route") << kEdge << edge << edge + at("R1", {"ip route 0.0.0.0 0.0.0.0 203.0.113.1"}) << true;
        QTest::newRow("a loopback, which the walk leaves alone")
            << kEdge << edge << edge + at("R1", {"interface loopback0", "ip address 10.99.99.1 255.255.255.255"}) << true;
        QTest::newRow("the list applied out as well") << kEdge << edge << edge + at("R1", {"interface g0/1", "ip access-group 130 out"}) << true;
        QTest::newRow("the same router on a stick") << kStick << stick << stick << false;
        QTest::newRow("a free port moved into a hosts' VLAN") << kStick << stick << stick + at("S1", {"interface fa0/10", "switchport access vlan 10"})
                                                              << true;
        QTest::newRow("a hosts' VLAN removed") << kStick << stick << stick + at("S1", {"no vlan 20"}) << true;
        QTest::newRow("the trunk limited to the hosts' VLANs, which the walk leaves alone")
            << kStick << stick << stick + at("S1", {"interface g0/1", "switchport trunk allowed vlan 10,20"}) << true;
    }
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
};

QTEST_GUILESS_MAIN(TestTraffic)
#include "tst_traffic.moc"
