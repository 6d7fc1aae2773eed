// A second set of candidates' solutions to the sample bank's router tasks, apart from
// those of tst_simcandidates: right by other roads (unusual abbreviations, do forms,
// ranges, settings typed over or taken back, the wrong device entered first), wrong
// in ways that change what the network does (the right setting on the wrong device,
// interface or direction, a bit off in a mask or wildcard, a neighbour's port shut,
// something unasked beside), and partly done. Each is typed on the console the
// simulation window starts and saved through the kind's saver; its verdict is the one
// the task's words and the network's behaviour give.

#include "db/database.h"
#include "consolescript.h"
#include "coresupport.h"
#include "../bank/simscript.h"

#include <QSet>
#include <QtTest>
#include <memory>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

using namespace SimScript;
using ConsoleScript::on;

// Adds one solution: its task, what was typed, whether it is right, and, where the
// console's own answer keeps the check from the right verdict, why.
void add(const char* name, int qid, const QStringList& script, bool right, const QString& console = {}) {
    QTest::newRow(name) << qid << script << right << console;
}

// --- An interface given an address and brought up, on a router without a starting file.
void interfaceUp() {
    const int t = kInterfaceUp;
    auto r1 = [](const QStringList& l) { return on("R1", l); };
    const QStringList en = r1({"en", "conf t"});
    const QString address = QStringLiteral("ip address 192.168.50.1 255.255.255.0");
    add("up: longer abbreviations", t, r1({"ena", "config term", "inter gig0/0", "ip addr 192.168.50.1 255.255.255.0", "no shutd"}), true);
    add("up: looks through do in global mode, saved through do", t,
        en + r1({"do show ip interface brief", "int g0/0", address, "no shut", "do write memory"}), true);
    add("up: brought up as a range written with a dash", t, en + r1({"interface range g0/0 - 0", "no shutdown", "exit", "int g0/0", address}), true);
    add("up: taken back before anything was set", t, en + r1({"int g0/0", "no ip address", "shutdown", address, "no shutdown"}), true);
    add("up: the address on another port first, taken back", t,
        en + r1({"int g0/1", address, "no ip address", "int g0/0", address, "no shut"}), true);
    add("up: another port brought up and shut again", t, en + r1({"int g0/1", "no shut", "shut", "int g0/0", address, "no shut"}), true);
    add("up: a wrong mask typed over", t, en + r1({"int g0/0", "ip address 192.168.50.1 255.255.254.0", address, "no shut"}), true);
    add("up: saved and looked at in privileged mode", t,
        en + r1({"int g0/0", address, "no shut", "end", "copy running-config startup-config", "", "show running-config", "show interfaces g0/0"}), true);
    // The console line asks for no password until login is set on it.
    add("up: a console password without login", t, en + r1({"line con 0", "password L1nes9", "exit", "int g0/0", address, "no shut"}), true);
    add("up: the interface's config looked at through do", t, en + r1({"int g0/0", address, "do show running-config interface g0/0", "no shut"}), true);

    add("up: a loopback entered by mistake and removed", t, en + r1({"int loopback0", "exit", "no interface loopback0", "int g0/0", address, "no shut"}), true);
    // A loopback without an address carries nothing.
    add("up: a loopback entered by mistake, nothing set on it", t, en + r1({"int loopback0", "exit", "int g0/0", address, "no shut"}), true);
    // A router that routes ignores a default gateway.
    add("up: a default gateway beside", t, en + r1({"ip default-gateway 192.168.50.254", "int g0/0", address, "no shut"}), true);
    add("up: the virtual terminal lines' timeout and logging", t, en + r1({"line vty 0 4", "exec-timeout 10 0", "logging synchronous", "int g0/0", address, "no shut"}), true);
    add("up: speed and duplex written on a port with nothing on it", t, en + r1({"int g0/0", address, "speed 100", "duplex full", "no shut"}), true);
    // A name changes no traffic; the prompt follows it.
    add("up: renamed and left so", t, en + r1({"hostname Edge1", "int g0/0", address, "no shut", "end", "show ip interface brief"}), true);
    add("up: the saved configuration erased, the running one kept", t, en + r1({"int g0/0", address, "no shut", "end", "write memory", "erase startup-config", ""}), true);
    add("up: the interface returned to its defaults first", t, en + r1({"default interface g0/0", "int g0/0", "default ip address", address, "no shut"}), true);
    add("up: a mask one bit short", t, en + r1({"int g0/0", "ip address 192.168.50.1 255.255.254.0", "no shut"}), false);
    add("up: a mask one bit long", t, en + r1({"int g0/0", "ip address 192.168.50.1 255.255.255.128", "no shut"}), false);
    add("up: shut at the end through a range that holds it", t, en + r1({"int g0/0", address, "no shut", "interface range g0/0 - 1", "shutdown"}), false);
    add("up: a range of the other ports brought up", t, en + r1({"int g0/0", address, "interface range g0/1 - 2", "no shutdown"}), false);
    add("up: a console password with login", t, en + r1({"line con 0", "password L1nes9", "login", "exit", "int g0/0", address, "no shut"}), false);
    add("up: an enable password beside", t, en + r1({"enable password L1nes9", "int g0/0", address, "no shut"}), false);
    // Partly done.
    add("up: the virtual terminal lines opened by a password", t, en + r1({"line vty 0 4", "password L1nes9", "int g0/0", address, "no shut"}), false);
    add("up: local login on the console line", t, en + r1({"username admin secret Adm1n", "line con 0", "login local", "int g0/0", address, "no shut"}), false);
    // The other port comes up with no address and nothing plugged in: it carries nothing.
    add("up: brought up through a range with a comma that holds another port", t, en + r1({"int g0/0", address, "interface range g0/0 , g0/1", "no shutdown"}), true);
    add("up: the address returned to its default at the end", t, en + r1({"int g0/0", address, "no shut", "default ip address"}), false);
    add("up: the interface returned to its defaults at the end", t, en + r1({"int g0/0", address, "no shut", "exit", "default interface g0/0"}), false);
    add("up: brought up, the address never typed", t, en + r1({"int g0/0", "no shut"}), false);
    add("up: the address typed in global mode, refused", t, en + r1({address, "int g0/0", "no shut"}), false);
}

// --- Static routes between two routers' LANs.
void staticRoutes() {
    const int t = kStaticRoutes;
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QString to2 = QStringLiteral("ip route 192.168.2.0 255.255.255.0 10.0.12.2"), to1 = QStringLiteral("ip route 192.168.1.0 255.255.255.0 10.0.12.1");
    const QStringList asked = r1 + on("R1", {to2}) + r2 + on("R2", {to1});
    add("routes: a wider mask taken back", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.254.0 10.0.12.2", "no ip route 192.168.2.0 255.255.254.0 10.0.12.2", to2}) + r2 + on("R2", {to1}), true);
    add("routes: R1's route typed on R2 first, refused there", t, r2 + on("R2", {to2, "end"}) + r1 + on("R1", {to2}) + on("R2", {"conf t", to1}), true);
    // The route through the hop beside one out of the interface towards the same hop: both send the LAN to R2.
    add("routes: the same route through the hop and out of the link", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1"}), true);
    add("routes: the mask with leading zeros", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.000 10.0.12.2"}) + r2 + on("R2", {to1}), true);
    add("routes: typed twice", t, asked + on("R1", {to2}) + on("R2", {to1}), true);
    add("routes: looked at and tried from privileged mode", t,
        asked + on("R1", {"end", "show ip route", "ping 192.168.2.1", "show running-config | include ip route"}), true);
    add("routes: the exit interface in full with the hop", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 GigabitEthernet0/1 10.0.12.2"}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 gi0/1 10.0.12.1"}), true);
    add("routes: longer abbreviations", t,
        on("R1", {"enab", "confi t", "ip route 192.168.2.0 255.255.255.0 10.0.12.2"}) + on("R2", {"enab", "conf termin", "ip route 192.168.1.0 255.255.255.0 10.0.12.1"}),
        true);
    add("routes: a route to a network beyond taken back by its prefix", t,
        asked + on("R2", {"ip route 10.9.9.0 255.255.255.0 10.0.12.1", "no ip route 10.9.9.0 255.255.255.0"}), true);
    add("routes: saved with copy and write", t, asked + on("R1", {"do copy running-config startup-config", ""}) + on("R2", {"do write memory"}), true);

    // A route at a higher distance out of the link towards the same hop sends nothing
    // elsewhere, now or when the link goes down.
    add("routes: a floating route out of the link beside", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.0 g0/1 200"}), true);
    // The same prefix through the same hop is one route: the distance typed last replaces
    // the asked one; no other route to the prefix, so the same packets go the same way.
    add("routes: the distance typed over with 200", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.2 200"}), true);
    // The connected network wins over a static route to it.
    add("routes: a static route to the link itself beside", t, asked + on("R1", {"ip route 10.0.12.0 255.255.255.252 g0/1"}), true);
    add("routes: a default gateway beside", t, asked + on("R2", {"ip default-gateway 10.0.12.1"}), true);
    add("routes: R1 renamed before its route", t, r1 + on("R1", {"hostname Branch1", to2}) + r2 + on("R2", {to1}), true);
    add("routes: a filtered look at the configuration", t, asked + on("R1", {"do show running-config | include route", "do show ip route | begin Gateway"}), true);
    // It covers R2's LAN but also sends 192.168.3.0/24 to R2, which R1 dropped before.
    add("routes: a mask one bit short that still covers the LAN", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.254.0 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    add("routes: a mask one bit long that leaves half the LAN", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.128 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    // The LAN in two halves sends the same, but it is not the one route the task asks for.
    add("routes: the LAN as two halves", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.128 10.0.12.2", "ip route 192.168.2.128 255.255.255.128 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    add("routes: a default route for the LAN route", t, r1 + on("R1", {"ip route 0.0.0.0 0.0.0.0 10.0.12.2"}) + r2 + on("R2", {to1}), false);
    add("routes: the link's broadcast as the hop", t, r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.3"}) + r2 + on("R2", {to1}), false);
    add("routes: distance 255", t, r1 + on("R1", {to2 + " 255"}) + r2 + on("R2", {to1}), false);
    add("routes: R2's LAN port shut", t, asked + on("R2", {"int g0/0", "shutdown"}), false);
    // The addresses the shorter mask adds are held by no one: lost before at R1, lost now
    // on the link.
    add("routes: R1's link mask one bit short", t, asked + on("R1", {"int g0/1", "ip address 10.0.12.1 255.255.255.248"}), true);
    // A router never puts a route of distance 255 in its table.
    add("routes: an unasked route at distance 255", t, asked + on("R1", {"ip route 10.99.0.0 255.255.0.0 10.0.12.2 255"}), true);
    add("routes: routing switched off on R2", t, asked + on("R2", {"no ip routing"}), false);
    // At 200 it gives way to the asked route: it carries no packet.
    add("routes: a floating route through another hop beside", t, asked + on("R1", {"ip route 192.168.2.0 255.255.255.0 192.168.1.2 200"}), true);
    add("routes: R2's route typed in privileged mode, refused", t, r1 + on("R1", {to2}) + on("R2", {"en", to1}), false);
    add("routes: R1's route taken back by its prefix at the end", t, asked + on("R1", {"no ip route 192.168.2.0 255.255.255.0"}), false);
}

// --- OSPF on two routers' link and loopbacks.
void ospfLoopbacks() {
    const int t = kOspfLoopbacks;
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QStringList ospf1 = r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"});
    const QStringList ospf2 = r2 + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.2.0 0.0.0.255 area 0"});
    add("ospf: R1's statements on R2 first, taken back", t,
        r2 + on("R2", {"router ospf 1", "network 172.16.1.0 0.0.0.255 area 0", "no network 172.16.1.0 0.0.0.255 area 0", "network 10.0.12.0 0.0.0.3 area 0",
                       "network 172.16.2.0 0.0.0.255 area 0"})
            + ospf1,
        true);
    // 0.0.0.1 still holds R1's end of the link, 10.0.12.1.
    add("ospf: a wildcard one bit short that still holds R1's link address", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.1 area 0", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, true);
    add("ospf: a /24 wildcard over the link", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.255 area 0", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, true);
    add("ospf: a statement without its area refused, typed again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"}) + ospf2, true);
    add("ospf: the link's cost written", t, ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf cost 10"}), true);
    add("ospf: saved and looked at in privileged mode", t,
        ospf1 + on("R1", {"end", "copy run start", ""}) + ospf2 + on("R2", {"end", "show ip ospf neighbor", "show ip route", "write"}), true);
    add("ospf: a link passive, then not", t, ospf1 + on("R1", {"passive-interface g0/1", "no passive-interface g0/1"}) + ospf2, true);
    add("ospf: one statement for both loopbacks on each", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.0.0 0.0.3.255 area 0"}) + r2
            + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.0.0 0.0.3.255 area 0"}),
        true);
    add("ospf: longer abbreviations", t,
        on("R1", {"ena", "conf t", "route ospf 1", "netwo 10.0.12.0 0.0.0.3 are 0", "netwo 172.16.1.0 0.0.0.255 are 0"}) + r2
            + on("R2", {"rou ospf 1", "netwo 10.0.12.0 0.0.0.3 are 0", "netwo 172.16.2.0 0.0.0.255 are 0"}),
        true);
    add("ospf: a router id given and taken back", t, ospf1 + on("R1", {"router-id 1.1.1.1", "no router-id"}) + ospf2, true);

    add("ospf: the link point-to-point at both ends", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf network point-to-point"}) + on("R2", {"int g0/1", "ip ospf network point-to-point"}), true);
    add("ospf: R1 never the designated router", t, ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf priority 0"}), true);
    add("ospf: a loopback made by mistake and removed", t, ospf1 + on("R1", {"exit", "int loopback9", "exit", "no int loopback9"}) + ospf2, true);
    // The interface's own setting and the statement agree on the area.
    add("ospf: the link by statement and on the interface alike", t, ospf1 + on("R1", {"int g0/1", "ip ospf 1 area 0"}) + ospf2, true);
    add("ospf: authentication with one key at both ends", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"})
            + on("R2", {"int g0/1", "ip ospf authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"}),
        true);
    add("ospf: the processes cleared after", t, ospf1 + ospf2 + on("R1", {"end", "clear ip ospf process", "yes"}) + on("R2", {"end", "clear ip ospf process", "no"}), true);
    add("ospf: a wildcard one bit short that misses R2's link address", t,
        ospf1 + r2 + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.1 area 0", "network 172.16.2.0 0.0.0.255 area 0"}), false);
    add("ospf: the link in area 1 on both", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "network 172.16.1.0 0.0.0.255 area 0"}) + r2
            + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "network 172.16.2.0 0.0.0.255 area 0"}),
        false);
    add("ospf: dead timers that do not match", t, ospf1 + ospf2 + on("R2", {"int g0/1", "ip ospf dead-interval 60"}), false);
    add("ospf: R2's loopback shut", t, ospf1 + ospf2 + on("R2", {"int loopback2", "shutdown"}), false);
    add("ospf: R2's link mask one bit short", t, ospf1 + ospf2 + on("R2", {"int g0/1", "ip address 10.0.12.2 255.255.255.248"}), false);
    add("ospf: R1's loopback network mistyped", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.10.0 0.0.0.255 area 0"}) + ospf2, false);
    // With no router that may be the designated router, the two never become full neighbours.
    add("ospf: neither router may be the designated router", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf priority 0"}) + on("R2", {"int g0/1", "ip ospf priority 0"}), false);
    // A new loopback receives nothing a host sends, advertised or not.
    add("ospf: another loopback advertised beside", t,
        ospf1 + on("R1", {"int loopback9", "ip address 172.16.9.1 255.255.255.0", "router ospf 1", "network 172.16.9.0 0.0.0.255 area 0"}) + ospf2, true);
    // The interface's own setting wins over the statement.
    add("ospf: the link put in area 1 on R1's interface", t, ospf1 + on("R1", {"int g0/1", "ip ospf 1 area 1"}) + ospf2, false);
    add("ospf: authentication at one end only", t, ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf authentication message-digest", "ip ospf message-digest-key 1 md5 K3y"}),
        false);
    // Two ends forced to different speeds never bring the link up.
    add("ospf: the link's two ends forced to different speeds", t, ospf1 + ospf2 + on("R1", {"int g0/1", "speed 10"}) + on("R2", {"int g0/1", "speed 100"}), false);
    // Two routers with one router id (R2's in force once its process is cleared) never become neighbours.
    add("ospf: both routers given one router id", t, ospf1 + on("R1", {"router-id 2.2.2.2"}) + ospf2 + on("R2", {"router-id 2.2.2.2", "do clear ip ospf process", "yes"}), false);
    add("ospf: the link left out on R2", t, ospf1 + r2 + on("R2", {"router ospf 1", "network 172.16.2.0 0.0.0.255 area 0"}), false);
    add("ospf: R1's loopback statement taken back at the end", t, ospf1 + ospf2 + on("R1", {"no network 172.16.1.0 0.0.0.255 area 0"}), false);
}

// --- A VLAN, an access port in it and a trunk.
void vlanAndTrunk() {
    const int t = kVlanAndTrunk;
    const QStringList s1 = on("S1", {"en", "conf t"});
    const QStringList vlan = on("S1", {"vlan 30", "name SALES"});
    const QStringList port = on("S1", {"interface FastEthernet0/5", "switchport mode access", "switchport access vlan 30"});
    const QStringList trunk = on("S1", {"interface GigabitEthernet0/1", "switchport mode trunk"});
    add("vlan: a wrong VLAN made, deleted, the right one made", t, s1 + on("S1", {"vlan 31", "exit", "no vlan 31", "vlan 30", "name SALES"}) + port + trunk, true);
    add("vlan: the trunk narrowed, then the list taken back", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 30", "no switchport trunk allowed vlan"}), true);
    add("vlan: the native VLAN changed, then taken back", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk native vlan 30", "no switchport trunk native vlan"}), true);
    add("vlan: the uplink as a range of one", t, s1 + vlan + port + on("S1", {"interface range g0/1", "switchport mode trunk"}), true);
    add("vlan: the port shut and brought up again", t, s1 + vlan + port + on("S1", {"shutdown", "no shutdown"}) + trunk, true);
    add("vlan: looked at and saved in privileged mode", t,
        s1 + vlan + port + trunk + on("S1", {"end", "show vlan brief", "show interfaces trunk", "copy running-config startup-config", ""}), true);
    add("vlan: the trunk typed again on S2, which has it", t, s1 + vlan + port + trunk + on("S2", {"en", "conf t", "int g0/1", "switchport mode trunk"}), true);
    add("vlan: the VLAN made on S2 first by mistake, removed", t,
        on("S2", {"en", "conf t", "vlan 30", "name SALES", "exit", "no vlan 30"}) + s1 + vlan + port + trunk, true);
    add("vlan: the port's mode typed over a trunk", t,
        s1 + vlan + on("S1", {"int f0/5", "switchport mode trunk", "switchport mode access", "switchport access vlan 30"}) + trunk, true);
    // S2's end goes back to negotiating, and S1's trunk still brings it to a trunk.
    add("vlan: S2's trunk setting taken back", t, s1 + vlan + port + trunk + on("S2", {"en", "conf t", "int g0/1", "no switchport mode trunk"}), true);
    add("vlan: both ports made access ports through a range, the uplink typed over", t,
        s1 + vlan + on("S1", {"interface range fa0/5 , g0/1", "switchport mode access", "interface fa0/5", "switchport access vlan 30", "interface g0/1",
                              "switchport mode trunk"}),
        true);
    add("vlan: longer abbreviations", t,
        s1 + on("S1", {"vla 30", "nam SALES", "interf fa0/5", "switchp mode acce", "switchp acce vlan 30", "interf gig0/1", "switchp mode trun"}), true);

    add("vlan: S1's other ports looked at, nothing changed", t, s1 + vlan + port + trunk + on("S1", {"do show interfaces status", "do show mac address-table"}), true);
    // S2 stands for the world beyond S1's uplink: an access port there takes VLAN 1
    // untagged and drops VLAN 30's tagged frames, so VLAN 30 no longer reaches the uplink.
    add("vlan: S2's end made an access port", t, s1 + vlan + port + trunk + on("S2", {"en", "conf t", "int g0/1", "switchport mode access"}), false);
    // S2's end no longer trunks: as an access port it drops VLAN 30's tagged frames, so
    // VLAN 30 no longer reaches the world beyond the uplink.
    add("vlan: S2 left to negotiate with a trunk that does not negotiate", t,
        s1 + vlan + port + trunk + on("S1", {"switchport nonegotiate"}) + on("S2", {"en", "conf t", "int g0/1", "no switchport mode trunk"}), false);
    add("vlan: the port made an access port but left in VLAN 1", t, s1 + vlan + on("S1", {"int f0/5", "switchport mode access"}) + trunk, false);
    // Both ends agree on the untagged VLAN; every VLAN crosses as before.
    add("vlan: the native VLAN changed at both ends", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk native vlan 99"}) + on("S2", {"en", "conf t", "int g0/1", "switchport trunk native vlan 99"}), true);
    add("vlan: every VLAN but 30 on the trunk", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan except 30"}), false);
    add("vlan: a name one character longer", t, s1 + on("S1", {"vlan 30", "name SALES1"}) + port + trunk, false);
    add("vlan: the access VLAN taken back at the end", t, s1 + vlan + port + trunk + on("S1", {"int f0/5", "no switchport access vlan"}), false);
    add("vlan: the two ports' settings swapped", t,
        s1 + vlan + on("S1", {"int g0/1", "switchport mode access", "switchport access vlan 30", "int f0/5", "switchport mode trunk"}), false);
    add("vlan: the trunk's list written without VLAN 30", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 1-29,31-4094"}), false);
    // S2 stands for the world beyond S1's uplink: its other ports are the world's, and
    // VLAN 30 still crosses into it.
    add("vlan: the port an access port in VLAN 30 on S2 as well", t,
        s1 + vlan + port + trunk + on("S2", {"en", "conf t", "int f0/5", "switchport mode access", "switchport access vlan 30"}), true);
    // One host only on the port, the port shut when another shows.
    add("vlan: port security on the port", t, s1 + vlan + port + on("S1", {"switchport port-security"}) + trunk, false);
    // S2 stands for the world beyond S1's uplink: what VLANs it keeps is the world's.
    add("vlan: the VLAN and its name made on S2 as well", t,
        s1 + vlan + port + trunk + on("S2", {"en", "conf t", "vlan 30", "name SALES"}), true);
}

// --- A standard access list out of the provider link.
void standardAcl() {
    const int t = kStandardAcl;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString entry = QStringLiteral("access-list 10 permit 192.168.10.0 0.0.0.255");
    const QStringList applied = on("R1", {"int g0/1", "ip access-group 10 out"});
    add("acl: applied first, the list made by name later", t,
        r1 + applied + on("R1", {"exit", "ip access-list standard 10", "permit 192.168.10.0 0.0.0.255"}), true);
    add("acl: the entry typed twice", t, r1 + on("R1", {entry, entry}) + applied, true);
    add("acl: another list applied, the right one typed over it", t, r1 + on("R1", {entry, "int g0/1", "ip access-group 11 out", "ip access-group 10 out"}), true);
    add("acl: applied through a range of one", t, r1 + on("R1", {entry, "interface range g0/1", "ip access-group 10 out"}), true);
    add("acl: looked at before it is applied, saved", t,
        r1 + on("R1", {entry, "do show access-lists"}) + applied + on("R1", {"end", "write memory"}), true);
    add("acl: typed on the provider's router first, deleted there", t,
        on("ISP", {"en", "conf t", entry, "no access-list 10", "end"}) + r1 + on("R1", {entry}) + applied, true);
    add("acl: the group taken back before the list, typed again", t,
        r1 + applied + on("R1", {"no ip access-group 10 out", "exit", entry, "int g0/1", "ip access-group 10 out"}), true);
    add("acl: a deny of the provider's link after it", t, r1 + on("R1", {entry, "access-list 10 deny 203.0.113.0 0.0.0.3"}) + applied, true);
    add("acl: the LAN by its hosts' range in a named list with sequence numbers", t,
        r1 + on("R1", {"ip access-list standard 10", "20 permit 192.168.10.128 0.0.0.127", "10 permit 192.168.10.0 0.0.0.127", "exit"}) + applied, true);
    add("acl: longer abbreviations", t, r1 + on("R1", {"access-l 10 perm 192.168.10.0 0.0.0.255", "interf gig0/1", "ip access-gr 10 ou"}), true);

    add("acl: a list nobody made applied inbound, then taken back", t, r1 + on("R1", {entry}) + applied + on("R1", {"ip access-group 12 in", "no ip access-group 12 in"}), true);
    // The lines ask for a password none is set: closed to every source with the list or without.
    add("acl: the lines kept to the LAN by the same list", t, r1 + on("R1", {entry}) + applied + on("R1", {"line vty 0 4", "access-class 10 in"}), true);
    add("acl: a deny of all first in the named list, removed by its number", t,
        r1 + on("R1", {"ip access-list standard 10", "deny any", "permit 192.168.10.0 0.0.0.255", "no 10", "exit"}) + applied, true);
    add("acl: a wrong entry in the named list removed by its words", t,
        r1 + on("R1", {"ip access-list standard 10", "permit 192.168.20.0 0.0.0.255", "permit 192.168.10.0 0.0.0.255", "no permit 192.168.20.0 0.0.0.255", "exit"})
            + applied,
        true);
    add("acl: a wildcard one bit short", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.0.127"}) + applied, false);
    add("acl: a wildcard one bit long", t, r1 + on("R1", {"access-list 10 permit 192.168.10.0 0.0.1.255"}) + applied, false);
    add("acl: the right list inbound on the LAN port", t, r1 + on("R1", {entry, "int g0/0", "ip access-group 10 in"}), false);
    add("acl: applied out of the provider's router", t, r1 + on("R1", {entry}) + on("ISP", {"en", "conf t", entry, "int g0/1", "ip access-group 10 out"}), false);
    add("acl: one LAN host denied first", t, r1 + on("R1", {"access-list 10 deny host 192.168.10.5", entry}) + applied, false);
    add("acl: R1's LAN port shut", t, r1 + on("R1", {entry}) + applied + on("R1", {"int g0/0", "shutdown"}), false);
    add("acl: the list deleted at the end", t, r1 + on("R1", {entry}) + applied + on("R1", {"exit", "no access-list 10"}), false);
    add("acl: the router's link permitted beside", t, r1 + on("R1", {entry, "access-list 10 permit 203.0.113.0 0.0.0.3"}) + applied, false);
    // Taking back one entry of a numbered list by its words deletes the whole list.
    add("acl: a wrong numbered entry taken back by its words", t,
        r1 + on("R1", {"access-list 10 permit 192.168.20.0 0.0.0.255", entry, "no access-list 10 permit 192.168.20.0 0.0.0.255"}) + applied, false);
    add("acl: the group taken back at the end", t, r1 + on("R1", {entry}) + applied + on("R1", {"no ip access-group 10 out"}), false);
}

// --- A server published by static NAT.
void staticNat() {
    const int t = kStaticNat;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString nat = QStringLiteral("ip nat inside source static 192.168.10.20 203.0.113.5");
    const QStringList sides = on("R1", {"int g0/0", "ip nat inside", "int g0/1", "ip nat outside"});
    add("nat: both ports outside through a range, the LAN made inside over it", t,
        r1 + on("R1", {nat, "interface range g0/0 - 1", "ip nat outside", "int g0/0", "ip nat inside"}), true);
    add("nat: the LAN outside, typed over with inside", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat outside", "ip nat inside", "int g0/1", "ip nat outside"}), true);
    add("nat: typed on the provider's router first, taken back there", t,
        on("ISP", {"en", "conf t", nat, "no " + nat, "end"}) + r1 + on("R1", {nat}) + sides, true);
    add("nat: looked at and saved in privileged mode", t,
        r1 + on("R1", {nat}) + sides + on("R1", {"end", "show ip nat translations", "copy running-config startup-config", ""}), true);
    add("nat: a translation never made taken back first", t, r1 + on("R1", {"no " + nat, nat}) + sides, true);
    add("nat: longer abbreviations", t,
        r1 + on("R1", {"ip na insi sour stati 192.168.10.20 203.0.113.5", "interf gig0/0", "ip na insi", "interf gig0/1", "ip na outs"}), true);
    add("nat: the inside taken back and given again", t, r1 + on("R1", {nat}) + sides + on("R1", {"int g0/0", "no ip nat inside", "ip nat inside"}), true);
    add("nat: both ports inside, the provider side typed over with outside", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside", "int g0/1", "ip nat inside", "ip nat outside"}), true);
    add("nat: the translation taken back and typed again", t, r1 + on("R1", {nat, "no " + nat, nat}) + sides, true);
    add("nat: the sides on full names, typed lower case", t,
        r1 + on("R1", {nat, "interface gigabitethernet0/0", "ip nat inside", "interface gigabitethernet0/1", "ip nat outside"}), true);

    // The whole address is mapped already: the port's mapping adds nothing.
    add("nat: the server's web port published beside", t,
        r1 + on("R1", {nat, "ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80"}) + sides, true);
    add("nat: the translations cleared after", t, r1 + on("R1", {nat}) + sides + on("R1", {"end", "clear ip nat translation *", "show ip nat translations"}), true);
    add("nat: the two addresses swapped", t, r1 + on("R1", {"ip nat inside source static 203.0.113.5 192.168.10.20"}) + sides, false);
    add("nat: the translation made from the outside", t, r1 + on("R1", {"ip nat outside source static 192.168.10.20 203.0.113.5"}) + sides, false);
    add("nat: the outside on the provider's router", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside"}) + on("ISP", {"en", "conf t", "int g0/1", "ip nat outside"}), false);
    // A list nobody made lets nothing be translated.
    add("nat: an overload of a list nobody made beside", t, r1 + on("R1", {nat, "ip nat inside source list 1 interface g0/1 overload"}) + sides, true);
    add("nat: the provider's end shut", t, r1 + on("R1", {nat}) + sides + on("ISP", {"en", "conf t", "int g0/1", "shutdown"}), false);
    add("nat: the outside taken back at the end", t, r1 + on("R1", {nat}) + sides + on("R1", {"no ip nat outside"}), false);
    add("nat: both ports outside through a range, nothing inside", t, r1 + on("R1", {nat, "interface range g0/0 - 1", "ip nat outside"}), false);
    add("nat: the translation taken back at the end", t, r1 + on("R1", {nat}) + sides + on("R1", {"exit", "no " + nat}), false);
}

// --- A DHCP pool with excluded addresses, on a router without a starting file.
void dhcpPool() {
    const int t = kDhcpPool;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString excluded = QStringLiteral("ip dhcp excluded-address 192.168.20.1 192.168.20.10");
    const QStringList pool = on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"});
    add("dhcp: a wrong default router typed over", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.254", "default-router 192.168.20.1",
                       "dns-server 192.168.20.5"}),
        true);
    add("dhcp: a wrong DNS server typed over", t, r1 + on("R1", {excluded}) + pool + on("R1", {"dns-server 192.168.20.6", "dns-server 192.168.20.5"}), true);
    add("dhcp: the service switched on", t, r1 + on("R1", {"service dhcp", excluded}) + pool, true);
    add("dhcp: the exclusion as two overlapping ranges", t,
        r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.7", "ip dhcp excluded-address 192.168.20.4 192.168.20.10"}) + pool, true);
    add("dhcp: an exclusion never made taken back first", t, r1 + on("R1", {"no " + excluded, excluded}) + pool, true);
    add("dhcp: looked at and saved in privileged mode", t,
        r1 + on("R1", {excluded}) + pool + on("R1", {"end", "show running-config", "show ip dhcp pool", "copy running-config startup-config", ""}), true);
    add("dhcp: longer abbreviations", t,
        r1 + on("R1", {"ip dhc excluded 192.168.20.1 192.168.20.10", "ip dhc poo OFFICE", "netw 192.168.20.0 255.255.255.0", "default-r 192.168.20.1",
                       "dns-s 192.168.20.5"}),
        true);
    add("dhcp: the pool's settings in another order", t,
        r1 + on("R1", {"ip dhcp pool OFFICE", "dns-server 192.168.20.5", "default-router 192.168.20.1", "network 192.168.20.0 255.255.255.0", "exit", excluded}), true);
    add("dhcp: a domain name given and taken back", t, r1 + on("R1", {excluded}) + pool + on("R1", {"domain-name office.example", "no domain-name"}), true);
    add("dhcp: the pool looked at through do, the exclusion after", t, r1 + pool + on("R1", {"do show ip dhcp pool"}) + on("R1", {"exit", excluded}), true);

    add("dhcp: the DNS server given twice in one line", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5 192.168.20.5"}), true);
    // A domain name is no address, router or DNS server: hosts are given the same.
    add("dhcp: a domain name handed out beside", t, r1 + on("R1", {excluded}) + pool + on("R1", {"domain-name office.example"}), true);
    add("dhcp: the network's mask one bit long", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.128", "default-router 192.168.20.1", "dns-server 192.168.20.5"}), false);
    add("dhcp: the default router given as the DNS server", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.1"}), false);
    add("dhcp: the service switched off", t, r1 + on("R1", {excluded}) + pool + on("R1", {"exit", "no service dhcp"}), false);
    add("dhcp: only the first address excluded", t, r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1"}) + pool, false);
    add("dhcp: the pool named otherwise", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE1", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"}), false);
    // The lease time changes nothing hosts are compared by.
    add("dhcp: a lease of a week", t, r1 + on("R1", {excluded}) + pool + on("R1", {"lease 7"}), true);
    add("dhcp: the default router taken back at the end", t, r1 + on("R1", {excluded}) + pool + on("R1", {"no default-router"}), false);
    add("dhcp: the pool deleted at the end", t, r1 + on("R1", {excluded}) + pool + on("R1", {"exit", "no ip dhcp pool OFFICE"}), false);
}

// --- SSH version 2 only, with a local user, on a router without a starting file.
void sshOnly() {
    const int t = kSshOnly;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QStringList global =
        on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner", "ip ssh version 2"});
    const QStringList lines = on("R1", {"line vty 0 4", "login local", "transport input ssh"});
    add("ssh: a wrong secret typed over", t,
        r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Trainer", "username admin secret Tr41ner",
                       "ip ssh version 2"})
            + lines,
        true);
    add("ssh: version 1 typed over", t, r1 + global + on("R1", {"ip ssh version 1", "ip ssh version 2"}) + lines, true);
    add("ssh: login typed over with login local", t, r1 + global + on("R1", {"line vty 0 4", "login", "login local", "transport input ssh"}), true);
    add("ssh: the host name typed again", t, r1 + on("R1", {"hostname R1"}) + global + lines, true);
    add("ssh: looked at and saved in privileged mode", t,
        r1 + global + lines + on("R1", {"end", "show ip ssh", "show running-config", "write memory"}), true);
    // A list that lets every source in filters no session.
    add("ssh: an access-class that lets every source in", t, r1 + global + lines + on("R1", {"exit", "access-list 5 permit any", "line vty 0 4", "access-class 5 in"}),
        true);
    add("ssh: every protocol first, SSH typed over", t, r1 + global + on("R1", {"line vty 0 4", "transport input all", "login local", "transport input ssh"}), true);
    add("ssh: longer abbreviations", t,
        r1 + on("R1", {"ip domain-na lab.example", "crypto ke generate rs modulus 1024", "userna admin secre Tr41ner", "ip ss versi 2", "lin vty 0 4", "logi local",
                       "transpo input ssh"}),
        true);
    add("ssh: an extra user made and removed", t, r1 + global + on("R1", {"username guest secret Gue5t", "no username guest"}) + lines, true);
    add("ssh: the lines' login taken back and given again", t, r1 + global + lines + on("R1", {"no login", "login local"}), true);

    add("ssh: the version given before the key", t,
        r1 + on("R1", {"ip ssh version 2", "ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner"}) + lines, true);
    add("ssh: the session timeout and retries written", t, r1 + global + on("R1", {"ip ssh time-out 60", "ip ssh authentication-retries 2"}) + lines, true);
    add("ssh: an access-class naming a list nobody made", t, r1 + global + lines + on("R1", {"access-class 7 in"}), true);
    add("ssh: the lines' privilege level", t, r1 + global + lines + on("R1", {"privilege level 15"}), true);
    add("ssh: an extra user", t, r1 + global + on("R1", {"username guest secret Gue5t"}) + lines, false);
    add("ssh: an enable secret beside", t, r1 + global + on("R1", {"enable secret En4ble"}) + lines, false);
    add("ssh: the domain misspelt", t,
        r1 + on("R1", {"ip domain-name lab.exmaple", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner", "ip ssh version 2"}) + lines, false);
    add("ssh: the version taken back at the end", t, r1 + global + lines + on("R1", {"exit", "no ip ssh version"}), false);
    add("ssh: the user removed at the end", t, r1 + global + lines + on("R1", {"exit", "no username admin"}), false);
    add("ssh: telnet alone typed over SSH", t, r1 + global + lines + on("R1", {"transport input telnet"}), false);
    add("ssh: an access-class that keeps the LAN out", t,
        r1 + global + lines + on("R1", {"exit", "access-list 5 deny 192.168.0.0 0.0.255.255", "access-list 5 permit any", "line vty 0 4", "access-class 5 in"}), false);
    // The console keeps names as typed: ADMIN is another user.
    add("ssh: a second user differing in case", t, r1 + global + lines + on("R1", {"exit", "username ADMIN secret Tr41ner"}), false);
    add("ssh: local login on the console line too", t, r1 + global + lines + on("R1", {"line con 0", "login local"}), false);
    add("ssh: the console line given a password with login", t, r1 + global + lines + on("R1", {"line con 0", "password C0ns0le", "login"}), false);
    add("ssh: the secret typed over with another at the end", t, r1 + global + lines + on("R1", {"exit", "username admin secret Trainer"}), false);
}

// --- A router on a stick: a trunk on the switch, subinterfaces on the router.
void routerOnAStick() {
    const int t = kRouterOnAStick;
    const QStringList s1 = on("S1", {"en", "conf t"}), r1 = on("R1", {"en", "conf t"});
    const QStringList trunk = s1 + on("S1", {"int g0/1", "switchport mode trunk"});
    const QStringList up = r1 + on("R1", {"int g0/0", "no shutdown"});
    const QStringList sub10 = on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"});
    const QStringList sub20 = on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"});
    add("stick: the trunk as a range of one", t, s1 + on("S1", {"interface range g0/1", "switchport mode trunk"}) + up + sub10 + sub20, true);
    add("stick: the trunk typed on R1 first, refused", t, r1 + on("R1", {"int g0/0", "switchport mode trunk", "no shutdown"}) + sub10 + sub20 + trunk, true);
    add("stick: a wrong address taken back, typed again", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.254 255.255.255.0", "no ip address",
                               "ip address 192.168.10.1 255.255.255.0"})
            + sub20,
        true);
    add("stick: the trunk narrowed, then the list taken back", t,
        trunk + on("S1", {"switchport trunk allowed vlan 1,10,20", "no switchport trunk allowed vlan"}) + up + sub10 + sub20, true);
    add("stick: looked at and saved on both", t,
        trunk + on("S1", {"end", "show vlan brief", "write memory"}) + up + sub10 + sub20 + on("R1", {"end", "show ip interface brief", "copy run start", ""}), true);
    add("stick: longer abbreviations", t,
        s1 + on("S1", {"interf gig0/1", "switchp mode trun"}) + r1
            + on("R1", {"interf gig0/0", "no shutd", "interf gig0/0.10", "encapsul dot1q 10", "ip addr 192.168.10.1 255.255.255.0", "interf gig0/0.20",
                        "encapsul dot1q 20", "ip addr 192.168.20.1 255.255.255.0"}),
        true);
    add("stick: a wrong address typed over", t,
        trunk + up + sub10 + on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.254 255.255.255.0", "ip address 192.168.20.1 255.255.255.0"}),
        true);
    add("stick: the port shut, the subinterfaces made, then brought up", t,
        r1 + on("R1", {"int g0/0", "shutdown"}) + sub10 + sub20 + on("R1", {"int g0/0", "no shutdown"}) + trunk, true);
    add("stick: the subinterfaces entered by their full names in lower case", t,
        trunk + up + on("R1", {"interface gigabitethernet0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0",
                               "interface gigabitethernet0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"}),
        true);
    add("stick: the trunk's native VLAN written as 1 and taken back", t,
        trunk + on("S1", {"switchport trunk native vlan 1", "no switchport trunk native vlan"}) + up + sub10 + sub20, true);

    // A subinterface without a tag or an address carries nothing.
    add("stick: a subinterface entered by mistake, nothing set on it", t, trunk + up + sub10 + sub20 + on("R1", {"int g0/0.30", "exit"}), true);
    add("stick: a subinterface entered by mistake, removed", t, trunk + up + sub10 + sub20 + on("R1", {"int g0/0.30", "exit", "no int g0/0.30"}), true);
    // A VLAN's name carries no frame.
    add("stick: VLAN 10 renamed on the switch", t, trunk + on("S1", {"exit", "vlan 10", "name OFFICE", "exit"}) + up + sub10 + sub20, true);
    // Both ends agree on VLAN 10 untagged and VLAN 10 still reaches its gateway; VLAN 1
    // reaches nothing at the router either way.
    add("stick: the native VLAN changed at both ends", t,
        trunk + on("S1", {"switchport trunk native vlan 10"}) + up
            + on("R1", {"int g0/0.10", "encapsulation dot1q 10 native", "ip address 192.168.10.1 255.255.255.0"}) + sub20,
        true);
    // S1 has no VLAN 30: what R1 sends there reaches no one, and its new address receives
    // nothing a host sends.
    add("stick: a third subinterface for VLAN 30", t,
        trunk + up + sub10 + sub20 + on("R1", {"int g0/0.30", "encapsulation dot1q 30", "ip address 192.168.30.1 255.255.255.0"}), true);
    add("stick: the trunk's list without VLAN 20", t, trunk + on("S1", {"switchport trunk allowed vlan 1-19,21-4094"}) + up + sub10 + sub20, false);
    // The other port comes up with no address and nothing plugged in: it carries nothing.
    add("stick: the port brought up through a range with another port", t,
        trunk + r1 + on("R1", {"interface range g0/0 - 1", "no shutdown"}) + sub10 + sub20, true);
    add("stick: VLAN 10's mask one bit short", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.254.0"}) + sub20, false);
    add("stick: the trunk on an access port of the switch", t, s1 + on("S1", {"int fa0/2", "switchport mode trunk"}) + up + sub10 + sub20, false);
    add("stick: VLAN 20 removed from the switch", t, trunk + up + sub10 + sub20 + on("S1", {"exit", "no vlan 20"}), false);
    add("stick: a host port of VLAN 10 shut", t, trunk + on("S1", {"int fa0/2", "shutdown"}) + up + sub10 + sub20, false);
    add("stick: the port shut at the end through a range", t, trunk + up + sub10 + sub20 + on("R1", {"exit", "interface range g0/0 - 1", "shutdown"}), false);
    add("stick: VLAN 20's tag taken back at the end", t, trunk + up + sub10 + sub20 + on("R1", {"no encapsulation dot1q 20"}), false);
    add("stick: the trunk typed on S1 and then made an access port", t, trunk + on("S1", {"switchport mode access"}) + up + sub10 + sub20, false);
}

// --- A third router joins OSPF and hands on its default route.
void defaultIntoOspf() {
    const int t = kDefaultIntoOspf;
    const QStringList r3 = on("R3", {"en", "conf t"});
    const QString route = QStringLiteral("ip route 0.0.0.0 0.0.0.0 198.51.100.1");
    const QStringList ospf = on("R3", {"router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"});
    add("default: handed on from R2 first by mistake, taken back", t,
        on("R2", {"en", "conf t", "router ospf 1", "default-information originate", "no default-information originate", "end"}) + r3 + on("R3", {route}) + ospf,
        true);
    add("default: the route typed on R2 first by mistake, taken back", t,
        on("R2", {"en", "conf t", route, "no " + route, "end"}) + r3 + on("R3", {route}) + ospf, true);
    add("default: the metric type written over the plain form", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"default-information originate metric-type 2"}), true);
    add("default: the default metric written", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate metric 1"}), true);
    add("default: OSPF on the link through a range of one", t,
        r3 + on("R3", {route, "interface range g0/2", "ip ospf 1 area 0", "router ospf 1", "default-information originate"}), true);
    add("default: looked at from every router", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"end", "show ip ospf neighbor"}) + on("R1", {"en", "show ip route", "ping 198.51.100.1"})
            + on("R2", {"en", "show ip route ospf"}),
        true);
    add("default: the network statement with a mask", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 255.255.255.252 area 0", "default-information originate"}), true);
    add("default: longer abbreviations", t,
        r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.1", "rout ospf 1", "netw 10.1.23.0 0.0.0.3 are 0", "default-info origin"}), true);
    add("default: its own address as the hop, refused, and taken back", t,
        r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.2", route, "no ip route 0.0.0.0 0.0.0.0 198.51.100.2"}) + ospf, true);
    add("default: saved", t, r3 + on("R3", {route}) + ospf + on("R3", {"do copy running-config startup-config", "", "do write memory"}), true);

    add("default: a floating default out of the provider link beside", t, r3 + on("R3", {route, "ip route 0.0.0.0 0.0.0.0 g0/0 250"}) + ospf, true);
    // At 250 it gives way to the asked default: it carries no packet.
    add("default: a floating default through R2 beside", t, r3 + on("R3", {route, "ip route 0.0.0.0 0.0.0.0 10.1.23.1 250"}) + ospf, true);
    add("default: R3's own router id", t, r3 + on("R3", {route}) + ospf + on("R3", {"router-id 10.1.23.2"}), true);
    add("default: R3 renamed, the provider's router looked at", t,
        r3 + on("R3", {"hostname Border", route}) + ospf + on("ISP", {"en", "show ip interface brief", "show running-config"}), true);
    add("default: R3's link mask one bit short", t, r3 + on("R3", {route}) + ospf + on("R3", {"int g0/2", "ip address 10.1.23.2 255.255.255.248"}), false);
    add("default: the provider link shut", t, r3 + on("R3", {route}) + ospf + on("R3", {"int g0/0", "shutdown"}), false);
    add("default: R2's link to R3 shut", t, r3 + on("R3", {route}) + ospf + on("R2", {"en", "conf t", "int g0/2", "shutdown"}), false);
    add("default: a wildcard that misses R3's link address", t,
        r3 + on("R3", {route, "router ospf 1", "network 10.1.23.0 0.0.0.0 area 0", "default-information originate"}), false);
    // R1 and R2 learn the provider link by name, but reach it by the same road as by the default.
    add("default: the provider link in OSPF as well", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"network 198.51.100.0 0.0.0.3 area 0"}), true);
    add("default: a route with a mask instead of the default", t, r3 + on("R3", {"ip route 0.0.0.0 128.0.0.0 198.51.100.1"}) + ospf, false);
    add("default: dead timers that do not match", t, r3 + on("R3", {route}) + ospf + on("R3", {"int g0/2", "ip ospf dead-interval 60"}), false);
    // R2 still takes R3's default, and R1's default still leads through R2: the same road.
    add("default: every router hands on a default", t,
        r3 + on("R3", {route}) + ospf + on("R2", {"en", "conf t", "router ospf 1", "default-information originate always"}), true);
    // R1 and R2 learn the provider link by name, but reach it by the same road as by the default.
    add("default: R3 advertises its provider link as passive", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"network 198.51.100.0 0.0.0.3 area 0", "passive-interface g0/0"}), true);
    add("default: the route taken back at the end", t, r3 + on("R3", {route}) + ospf + on("R3", {"exit", "no " + route}), false);
}

// --- Longer sessions: settings typed wrong and mended (`no`, typed over, `default`),
// named lists edited by sequence number, the newer interface and OSPF settings used
// harmlessly or not, ranges that catch other ports, the neighbour's device touched,
// the whole task typed twice, pings and traceroutes between the lines.

void interfaceUpSessions() {
    const int t = kInterfaceUp;
    auto r1 = [](const QStringList& l) { return on("R1", l); };
    const QStringList en = r1({"en", "conf t"});
    const QString address = QStringLiteral("ip address 192.168.50.1 255.255.255.0");
    add("up8: a wrong host taken back, a description undone with default", t,
        en + r1({"int g0/0", "ip address 192.168.50.2 255.255.255.0", "no ip address", address, "description uplink", "default description", "no shut"}), true);
    add("up8: returned to its defaults, then typed again", t,
        en + r1({"int g0/0", address, "no shut", "exit", "default interface g0/0", "int g0/0", address, "no shut"}), true);
    add("up8: pings and a traceroute between the lines", t,
        en + r1({"int g0/0", address, "do ping 192.168.50.2", "no shut", "do ping 192.168.50.1", "do traceroute 192.168.50.9"}), true);
    add("up8: the whole task typed twice", t, en + r1({"int g0/0", address, "no shut", "end", "conf t", "int g0/0", address, "no shut"}), true);
    add("up8: the DHCP service switched off and on again", t, en + r1({"no service dhcp", "service dhcp", "int g0/0", address, "no shut"}), true);
    // The other ports start shut: shutting them again changes nothing.
    add("up8: the other ports shut through a range", t, en + r1({"int g0/0", address, "no shut", "interface range g0/1 - 2", "shutdown"}), true);
    // No routing process runs: an OSPF priority on the port sends nothing.
    add("up8: an OSPF priority on the port", t, en + r1({"int g0/0", address, "ip ospf priority 10", "no shut"}), true);
    add("up8: shut by default shutdown typed over", t, en + r1({"int g0/0", address, "no shut", "default shutdown", "no shutdown"}), true);
    add("up8: returned to its defaults, only the address typed again", t,
        en + r1({"int g0/0", address, "no shut", "exit", "default interface g0/0", "int g0/0", address}), false);
    add("up8: a wrong mask typed last after a correction", t, en + r1({"int g0/0", address, "no ip address", "ip address 192.168.50.1 255.255.0.0", "no shut"}), false);
    // No pool is kept: with the service off or on, nothing is handed out.
    add("up8: the DHCP service left off", t, en + r1({"no service dhcp", "int g0/0", address, "no shut"}), true);
    add("up8: a description on every port through a range", t, en + r1({"interface range g0/0 - 2", "description spare", "int g0/0", address, "no shut"}), true);
}

void staticRoutesSessions() {
    const int t = kStaticRoutes;
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QString to2 = QStringLiteral("ip route 192.168.2.0 255.255.255.0 10.0.12.2"), to1 = QStringLiteral("ip route 192.168.1.0 255.255.255.0 10.0.12.1");
    const QStringList asked = r1 + on("R1", {to2}) + r2 + on("R2", {to1});
    // The same prefix through the same hop is one route: the distance typed last holds.
    add("routes8: a wrong hop taken back, a distance typed over", t,
        r1 + on("R1", {"ip route 192.168.2.0 255.255.255.0 10.0.12.3", "no ip route 192.168.2.0 255.255.255.0 10.0.12.3", to2}) + r2
            + on("R2", {to1 + " 5", to1}),
        true);
    add("routes8: pinged from the LAN port and traced between the lines", t,
        r1 + on("R1", {to2, "do ping 192.168.2.1 source g0/0", "do traceroute 192.168.2.1"}) + r2 + on("R2", {"do ping 192.168.1.1", to1, "do ping 192.168.1.1 source 192.168.2.1"}),
        true);
    add("routes8: the whole task typed twice", t, asked + on("R1", {"end", "conf t", to2}) + on("R2", {"end", "conf t", to1}), true);
    // The route stays configured and comes back with the link.
    add("routes8: R1's link returned to its defaults, then typed again", t,
        asked + on("R1", {"int g0/1", "default interface g0/1", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "no shutdown"}), true);
    // Typed from the interface's own prompt, it ends at the global prompt, as a router's
    // does: the address and no shutdown typed after it are refused there.
    add("routes8: R1's link returned to its defaults from its own prompt, typed on at the global prompt", t,
        asked + on("R1", {"int g0/1", "default interface g0/1", "ip address 10.0.12.1 255.255.255.252", "no shutdown"}), false);
    add("routes8: R1's link returned to its defaults and left so", t, asked + on("R1", {"default interface g0/1"}), false);
    // Both ends forced to one speed: the link comes up as before.
    add("routes8: the link forced to different speeds, then one speed", t,
        asked + on("R1", {"int g0/1", "speed 10"}) + on("R2", {"int g0/1", "speed 100", "speed 10"}), true);
    add("routes8: a description on R2's LAN port", t, asked + on("R2", {"int g0/0", "description office LAN"}), true);
    // A new loopback receives nothing a host sends.
    add("routes8: a loopback with an address on R2", t, asked + on("R2", {"int loopback0", "ip address 10.2.2.2 255.255.255.255"}), true);
    // A hop on no connected network is never resolved: R2 keeps no way to R1's LAN.
    add("routes8: R2's route through R1's LAN address", t, r1 + on("R1", {to2}) + r2 + on("R2", {"ip route 192.168.1.0 255.255.255.0 192.168.1.1"}), false);
    add("routes8: R1's route replaced by its prefix and a wrong hop", t,
        asked + on("R1", {"no ip route 192.168.2.0 255.255.255.0", "ip route 192.168.2.0 255.255.255.0 192.168.1.2"}), false);
    // No translation is configured anywhere: the side translates nothing.
    add("routes8: R1's LAN port marked NAT inside", t, asked + on("R1", {"int g0/0", "ip nat inside"}), true);
    // The route's interface is shut: it never enters the table.
    add("routes8: a route out of a shut spare port", t, asked + on("R1", {"ip route 10.50.0.0 255.255.0.0 g0/2"}), true);
    // Nothing is plugged into the port: what the route sends there is lost, as R1 dropped it before.
    add("routes8: a route out of a spare port brought up", t, asked + on("R1", {"ip route 10.50.0.0 255.255.0.0 g0/2", "int g0/2", "no shutdown"}), true);
    add("routes8: R2's link shut and brought up again", t, asked + on("R2", {"int g0/1", "shutdown", "no shutdown"}), true);
}

void ospfSessions() {
    const int t = kOspfLoopbacks;
    const QStringList r1 = on("R1", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QStringList ospf1 = r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"});
    const QStringList ospf2 = r2 + on("R2", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.2.0 0.0.0.255 area 0"});
    const QStringList auth = {"int g0/1", "ip ospf authentication message-digest"};
    // A priority at one end only decides which router is designated, not whether they meet.
    add("ospf8: a priority at one end only", t, ospf1 + ospf2 + on("R2", {"int g0/1", "ip ospf priority 50"}), true);
    add("ospf8: a wrong key taken back and typed again at R2", t,
        ospf1 + ospf2 + on("R1", auth + QStringList{"ip ospf message-digest-key 1 md5 K3y"})
            + on("R2", auth + QStringList{"ip ospf message-digest-key 1 md5 Key", "no ip ospf message-digest-key 1", "ip ospf message-digest-key 1 md5 K3y"}),
        true);
    add("ospf8: different keys at the two ends", t,
        ospf1 + ospf2 + on("R1", auth + QStringList{"ip ospf message-digest-key 1 md5 K3y"}) + on("R2", auth + QStringList{"ip ospf message-digest-key 1 md5 Key"}), false);
    add("ospf8: authentication at both ends, taken back at both", t,
        ospf1 + ospf2 + on("R1", auth + QStringList{"ip ospf message-digest-key 1 md5 K3y", "no ip ospf authentication", "no ip ospf message-digest-key 1"})
            + on("R2", auth + QStringList{"ip ospf message-digest-key 1 md5 K3y", "no ip ospf authentication", "no ip ospf message-digest-key 1"}),
        true);
    add("ospf8: R1's link returned to its defaults, then typed again", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "default interface g0/1", "int g0/1", "ip address 10.0.12.1 255.255.255.252", "no shutdown"}), true);
    // Router ids name the routers; they send no packet elsewhere.
    add("ospf8: each router given its own router id", t, ospf1 + on("R1", {"router-id 1.1.1.1"}) + ospf2 + on("R2", {"router-id 2.2.2.2"}), true);
    // Loopbacks are advertised passive or not; the link is taken out of the default.
    add("ospf8: passive by default, the link made active on both", t,
        ospf1 + on("R1", {"passive-interface default", "no passive-interface g0/1"}) + ospf2 + on("R2", {"passive-interface default", "no passive-interface g0/1"}), true);
    add("ospf8: passive by default on R2, nothing made active", t, ospf1 + ospf2 + on("R2", {"passive-interface default"}), false);
    add("ospf8: the link in a wrong area taken back, typed again", t,
        r1 + on("R1", {"router ospf 1", "network 10.0.12.0 0.0.0.3 area 1", "no network 10.0.12.0 0.0.0.3 area 1", "network 10.0.12.0 0.0.0.3 area 0",
                       "network 172.16.1.0 0.0.0.255 area 0"})
            + ospf2,
        true);
    // Matching timers at both ends: the two still meet and send the same.
    add("ospf8: one hello interval at both ends", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf hello-interval 5"}) + on("R2", {"int g0/1", "ip ospf hello-interval 5"}), true);
    add("ospf8: pinged and looked at between the lines", t,
        ospf1 + on("R1", {"do ping 10.0.12.2"}) + ospf2 + on("R2", {"do show ip ospf neighbor", "do ping 172.16.1.1 source loopback2", "do traceroute 172.16.1.1"}), true);
    add("ospf8: the loopbacks put in the area on the interfaces as well", t,
        ospf1 + on("R1", {"int loopback1", "ip ospf 1 area 0"}) + ospf2 + on("R2", {"int loopback2", "ip ospf 1 area 0"}), true);
    add("ospf8: the whole task typed twice", t, ospf1 + ospf2 + on("R1", {"end", "conf t", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.1.0 0.0.0.255 area 0"})
        + on("R2", {"end", "conf t", "router ospf 1", "network 10.0.12.0 0.0.0.3 area 0", "network 172.16.2.0 0.0.0.255 area 0"}), true);
    add("ospf8: neither designated, then one priority returned to its default", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "ip ospf priority 0"}) + on("R2", {"int g0/1", "ip ospf priority 0", "default ip ospf priority"}), true);
    add("ospf8: different speeds, then one end returned to its default", t,
        ospf1 + ospf2 + on("R1", {"int g0/1", "speed 10"}) + on("R2", {"int g0/1", "speed 100", "default speed"}), true);
}

void vlanSessions() {
    const int t = kVlanAndTrunk;
    const QStringList s1 = on("S1", {"en", "conf t"});
    const QStringList vlan = on("S1", {"vlan 30", "name SALES"});
    const QStringList port = on("S1", {"interface FastEthernet0/5", "switchport mode access", "switchport access vlan 30"});
    const QStringList trunk = on("S1", {"interface GigabitEthernet0/1", "switchport mode trunk"});
    add("vlan8: a name typed wrong and over, a wrong VLAN on the port mended, the stray VLAN deleted", t,
        s1 + on("S1", {"vlan 30", "name SALE", "name SALES", "interface fa0/5", "switchport mode access", "switchport access vlan 31", "switchport access vlan 30",
                       "exit", "no vlan 31"})
            + trunk,
        true);
    add("vlan8: the port returned to its defaults, then typed again", t,
        s1 + vlan + port + on("S1", {"exit", "default interface fa0/5"}) + port + trunk, true);
    add("vlan8: the trunk narrowed, then every VLAN allowed again", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 1,30", "switchport trunk allowed vlan all"}), true);
    add("vlan8: the trunk narrowed, then the rest added back", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan 30", "switchport trunk allowed vlan add 1-29,31-4094"}), true);
    add("vlan8: the whole task typed twice", t, s1 + vlan + port + trunk + on("S1", {"end", "conf t"}) + vlan + port + trunk, true);
    // VLAN 1 is the native VLAN already.
    add("vlan8: S2's native VLAN written as it is", t, s1 + vlan + port + trunk + on("S2", {"en", "conf t", "int g0/1", "switchport trunk native vlan 1"}), true);
    // fa0/6 is a free port (neither the starting file nor the rows set it up): it carries
    // no one, whatever its VLAN.
    add("vlan8: the port set through a range that holds the next port", t,
        s1 + vlan + on("S1", {"interface range fa0/5 - 6", "switchport mode access", "switchport access vlan 30"}) + trunk, true);
    add("vlan8: the port returned to its defaults at the end", t, s1 + vlan + port + trunk + on("S1", {"exit", "default interface fa0/5"}), false);
    // The trunk's own end must be a trunk; S2's trunk would bring a negotiating end up, but the task names S1's port.
    add("vlan8: S1's trunk setting taken back at the end", t, s1 + vlan + port + trunk + on("S1", {"no switchport mode trunk"}), false);
    add("vlan8: VLAN 30 taken off the trunk by remove", t, s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan remove 30"}), false);
    // Nothing is plugged into them: left to negotiate, they act as access ports already.
    add("vlan8: every host port made an access port through a range", t, s1 + vlan + on("S1", {"interface range fa0/1 - 24", "switchport mode access"}) + port + trunk, true);
    add("vlan8: a description on every host port through a range", t, s1 + vlan + port + trunk + on("S1", {"interface range fa0/1 - 24", "description desk"}), true);
    add("vlan8: VLAN 30 removed from the trunk and added back", t,
        s1 + vlan + port + trunk + on("S1", {"switchport trunk allowed vlan remove 30", "switchport trunk allowed vlan add 30"}), true);
}

void standardAclSessions() {
    const int t = kStandardAcl;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString entry = QStringLiteral("access-list 10 permit 192.168.10.0 0.0.0.255");
    const QStringList applied = on("R1", {"int g0/1", "ip access-group 10 out"});
    const QStringList named = on("R1", {"ip access-list standard 10"});
    add("acl8: a host denied at 5, then removed by its number", t,
        r1 + named + on("R1", {"10 permit 192.168.10.0 0.0.0.255", "5 deny host 192.168.10.7", "no 5", "exit"}) + applied, true);
    // The deny sits after the /25 that holds the host: no packet reaches it.
    add("acl8: a shadowed deny put between two halves", t,
        r1 + named + on("R1", {"10 permit 192.168.10.0 0.0.0.127", "30 permit 192.168.10.128 0.0.0.127", "20 deny host 192.168.10.5", "exit"}) + applied, true);
    add("acl8: a deny put between two halves that catches a host", t,
        r1 + named + on("R1", {"10 permit 192.168.10.0 0.0.0.127", "30 permit 192.168.10.128 0.0.0.127", "20 deny host 192.168.10.200", "exit"}) + applied, false);
    add("acl8: the second half removed by its number", t,
        r1 + named + on("R1", {"10 permit 192.168.10.0 0.0.0.127", "20 permit 192.168.10.128 0.0.0.127", "no 20", "exit"}) + applied, false);
    add("acl8: a wrong entry replaced at its own number", t,
        r1 + named + on("R1", {"10 permit 192.168.20.0 0.0.0.255", "no 10", "10 permit 192.168.10.0 0.0.0.255", "exit"}) + applied, true);
    // Filtering out of the LAN port as well keeps the provider's replies from the LAN.
    add("acl8: applied through a range that holds the LAN port", t, r1 + on("R1", {entry, "interface range g0/0 - 1", "ip access-group 10 out"}), false);
    // A shut port with nothing on it carries no packet: its filter decides nothing.
    add("acl8: applied inbound on a shut port with nothing on it", t, r1 + on("R1", {entry}) + applied + on("R1", {"int g0/2", "ip access-group 10 in"}), true);
    add("acl8: applied inbound wrongly, taken back, applied out", t,
        r1 + on("R1", {entry, "int g0/1", "ip access-group 10 in", "no ip access-group 10 in", "ip access-group 10 out"}), true);
    add("acl8: a description on the provider's end", t, r1 + on("R1", {entry}) + applied + on("ISP", {"en", "conf t", "int g0/1", "description to the branch"}), true);
    add("acl8: a route to the LAN on the provider's router", t,
        r1 + on("R1", {entry}) + applied + on("ISP", {"en", "conf t", "ip route 192.168.10.0 255.255.255.0 203.0.113.2"}), false);
    add("acl8: the port returned to its defaults, then typed again", t,
        r1 + on("R1", {entry}) + applied + on("R1", {"default interface g0/1", "int g0/1", "ip address 203.0.113.2 255.255.255.252", "no shutdown", "ip access-group 10 out"}), true);
    add("acl8: pinged between the lines", t, r1 + on("R1", {entry, "do ping 203.0.113.1"}) + applied + on("R1", {"do ping 203.0.113.1 source g0/0", "do traceroute 203.0.113.1"}),
        true);
    add("acl8: a remark written on the list", t, r1 + on("R1", {"access-list 10 remark branch LAN only", entry}) + applied, true);
    add("acl8: the provider's router renamed", t, r1 + on("R1", {entry}) + applied + on("ISP", {"en", "conf t", "hostname Carrier"}), true);
    // The range's other port is shut: the list there filters nothing.
    add("acl8: applied through a range that holds a shut spare port", t, r1 + on("R1", {entry, "interface range g0/1 - 2", "ip access-group 10 out"}), true);
    // The spare port comes up with no address and nothing plugged in: its list filters nothing.
    add("acl8: applied through a range that holds a spare port, brought up", t,
        r1 + on("R1", {entry, "interface range g0/1 - 2", "ip access-group 10 out", "no shutdown"}), true);
    add("acl8: the whole task typed twice", t, r1 + on("R1", {entry}) + applied + on("R1", {"end", "conf t", entry}) + applied, true);
    add("acl8: the group returned to its default at the end", t, r1 + on("R1", {entry}) + applied + on("R1", {"default ip access-group 10 out"}), false);
}

void staticNatSessions() {
    const int t = kStaticNat;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString nat = QStringLiteral("ip nat inside source static 192.168.10.20 203.0.113.5");
    const QStringList sides = on("R1", {"int g0/0", "ip nat inside", "int g0/1", "ip nat outside"});
    add("nat8: a wrong global address taken back, a side typed wrong and taken back", t,
        r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.6", "no ip nat inside source static 192.168.10.20 203.0.113.6", nat, "int g0/1",
                       "ip nat inside", "no ip nat inside", "ip nat outside", "int g0/0", "ip nat inside"}),
        true);
    add("nat8: the LAN port returned to its defaults, then typed again", t,
        r1 + on("R1", {nat}) + sides + on("R1", {"int g0/0", "default interface g0/0", "int g0/0", "ip address 192.168.10.1 255.255.255.0", "no shutdown", "ip nat inside"}), true);
    add("nat8: the LAN port returned to its defaults, only the inside typed again", t,
        r1 + on("R1", {nat}) + sides + on("R1", {"int g0/0", "default interface g0/0", "int g0/0", "ip nat inside"}), false);
    add("nat8: the whole task typed twice", t, r1 + on("R1", {nat}) + sides + on("R1", {"end", "conf t", nat}) + sides, true);
    add("nat8: pinged between the lines", t, r1 + on("R1", {nat, "do ping 203.0.113.1"}) + sides + on("R1", {"do ping 203.0.113.1 source g0/0", "do traceroute 203.0.113.1"}), true);
    add("nat8: a description on the provider's end", t, r1 + on("R1", {nat}) + sides + on("ISP", {"en", "conf t", "int g0/1", "description to the branch"}), true);
    // It makes the published address reachable from the provider, but the provider's
    // table is no longer the one the task leaves it.
    add("nat8: a route to the published address on the provider's router", t,
        r1 + on("R1", {nat}) + sides + on("ISP", {"en", "conf t", "ip route 203.0.113.5 255.255.255.255 203.0.113.2"}), false);
    add("nat8: the provider's end returned to its defaults", t, r1 + on("R1", {nat}) + sides + on("ISP", {"en", "conf t", "default interface g0/1"}), false);
    add("nat8: the DHCP service switched off and on again", t, r1 + on("R1", {"no service dhcp", nat, "service dhcp"}) + sides, true);
    // A shut port carries no packet to translate.
    add("nat8: a shut spare port marked inside", t, r1 + on("R1", {nat}) + sides + on("R1", {"int g0/2", "ip nat inside"}), true);
    // The spare port comes up with no address and nothing plugged in: it carries nothing to translate.
    add("nat8: a spare port marked inside and brought up", t, r1 + on("R1", {nat}) + sides + on("R1", {"int g0/2", "ip nat inside", "no shutdown"}), true);
    add("nat8: the outside set through a range that holds a shut spare port", t,
        r1 + on("R1", {nat, "int g0/0", "ip nat inside", "interface range g0/1 - 2", "ip nat outside"}), true);
}

void dhcpSessions() {
    const int t = kDhcpPool;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QString excluded = QStringLiteral("ip dhcp excluded-address 192.168.20.1 192.168.20.10");
    const QStringList pool = on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.1", "dns-server 192.168.20.5"});
    add("dhcp8: a wrong exclusion taken back, a wrong router taken back, the DNS server typed over", t,
        r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.20", "no ip dhcp excluded-address 192.168.20.1 192.168.20.20", excluded, "ip dhcp pool OFFICE",
                       "network 192.168.20.0 255.255.255.0", "default-router 192.168.20.254", "no default-router", "default-router 192.168.20.1",
                       "dns-server 192.168.20.6", "dns-server 192.168.20.5"}),
        true);
    add("dhcp8: the service switched off and on again", t, r1 + on("R1", {"no service dhcp", excluded}) + pool + on("R1", {"exit", "service dhcp"}), true);
    add("dhcp8: the whole task typed twice", t, r1 + on("R1", {excluded}) + pool + on("R1", {"end", "conf t", excluded}) + pool, true);
    add("dhcp8: the pool deleted and made again", t, r1 + on("R1", {excluded}) + pool + on("R1", {"exit", "no ip dhcp pool OFFICE"}) + pool, true);
    // No host is on 192.168.21.0/24: the pool hands nobody anything.
    add("dhcp8: a second pool beside", t,
        r1 + on("R1", {excluded}) + pool + on("R1", {"ip dhcp pool GUEST", "network 192.168.21.0 255.255.255.0", "default-router 192.168.21.1"}), true);
    // The task names no LAN: the port's network receives nothing a host sends, and the pool
    // gives hosts the same.
    add("dhcp8: the gateway address put on a port and brought up", t,
        r1 + on("R1", {excluded}) + pool + on("R1", {"int g0/0", "ip address 192.168.20.1 255.255.255.0", "no shutdown"}), true);
    add("dhcp8: the exclusion's upper end typed one short at the end", t,
        r1 + on("R1", {excluded}) + pool + on("R1", {"exit", "no " + excluded, "ip dhcp excluded-address 192.168.20.1 192.168.20.9"}), false);
    add("dhcp8: looked at through do between the lines", t, r1 + on("R1", {excluded, "do show running-config"}) + pool + on("R1", {"do show ip dhcp pool", "do ping 192.168.20.5"}),
        true);
    add("dhcp8: the pool's network typed wrong, taken back, typed again", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFFICE", "network 192.168.2.0 255.255.255.0", "no network", "network 192.168.20.0 255.255.255.0",
                       "default-router 192.168.20.1", "dns-server 192.168.20.5"}),
        true);
    add("dhcp8: a pool made under a wrong name, deleted, the right one made", t,
        r1 + on("R1", {excluded, "ip dhcp pool OFICE", "network 192.168.20.0 255.255.255.0", "exit", "no ip dhcp pool OFICE"}) + pool, true);
}

void sshSessions() {
    const int t = kSshOnly;
    const QStringList r1 = on("R1", {"en", "conf t"});
    const QStringList global =
        on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner", "ip ssh version 2"});
    const QStringList lines = on("R1", {"line vty 0 4", "login local", "transport input ssh"});
    add("ssh8: a wrong user removed, telnet taken off, login mended", t,
        r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Trainer", "no username admin",
                       "username admin secret Tr41ner", "ip ssh version 2", "line vty 0 4", "transport input telnet ssh", "login", "no login", "login local",
                       "transport input ssh"}),
        true);
    add("ssh8: the transport returned to its default, then SSH typed", t, r1 + global + lines + on("R1", {"default transport input", "transport input ssh"}), true);
    // The key typed again asks to replace the first; either way one key.
    add("ssh8: the whole task typed twice", t, r1 + global + lines + on("R1", {"end", "conf t"}) + global + on("R1", {"yes"}) + lines, true);
    add("ssh8: an enable secret given and taken back", t, r1 + global + on("R1", {"enable secret En4ble", "no enable secret"}) + lines, true);
    add("ssh8: local login on the console line, taken back", t, r1 + global + lines + on("R1", {"line con 0", "login local", "no login"}), true);
    // A user's privilege level opens nothing else to anyone.
    add("ssh8: the user made with a privilege level", t,
        r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin privilege 15 secret Tr41ner", "ip ssh version 2"}) + lines, true);
    add("ssh8: pinged between the lines", t, r1 + global + on("R1", {"do ping 192.168.1.1"}) + lines + on("R1", {"do show ip ssh"}), true);
    add("ssh8: telnet beside SSH at the end", t, r1 + global + lines + on("R1", {"transport input telnet ssh"}), false);
    add("ssh8: the user typed over with a password", t, r1 + global + lines + on("R1", {"exit", "username admin password Tr41ner"}), true);
    add("ssh8: the user removed and made again with another secret", t, r1 + global + lines + on("R1", {"exit", "no username admin", "username admin secret Tra1ner"}), false);
    add("ssh8: no transport at the end", t, r1 + global + lines + on("R1", {"transport input none"}), false);
    add("ssh8: an enable password and a secret with one word", t, r1 + global + on("R1", {"enable password En4ble", "enable secret En4ble"}) + lines, false);
    // The console line asks for nothing until login is set on it, password or not.
    add("ssh8: a console password typed and taken back", t, r1 + global + lines + on("R1", {"line con 0", "password C0ns0le", "no password"}), true);
    add("ssh8: an access-class typed and taken back", t,
        r1 + global + lines + on("R1", {"exit", "access-list 5 permit 10.0.0.0 0.255.255.255", "line vty 0 4", "access-class 5 in", "no access-class 5 in"}), true);
}

void routerOnAStickSessions() {
    const int t = kRouterOnAStick;
    const QStringList s1 = on("S1", {"en", "conf t"}), r1 = on("R1", {"en", "conf t"});
    const QStringList trunk = s1 + on("S1", {"int g0/1", "switchport mode trunk"});
    const QStringList up = r1 + on("R1", {"int g0/0", "no shutdown"});
    const QStringList sub10 = on("R1", {"int g0/0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"});
    const QStringList sub20 = on("R1", {"int g0/0.20", "encapsulation dot1q 20", "ip address 192.168.20.1 255.255.255.0"});
    add("stick8: a wrong tag typed over, a wrong address taken back", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 11", "encapsulation dot1q 10", "ip address 192.168.10.2 255.255.255.0", "no ip address",
                               "ip address 192.168.10.1 255.255.255.0"})
            + sub20,
        true);
    // The subinterfaces keep their settings; the port comes up again.
    add("stick8: the port returned to its defaults, brought up again", t,
        trunk + up + sub10 + sub20 + on("R1", {"exit", "default interface g0/0", "int g0/0", "no shutdown"}), true);
    add("stick8: the port returned to its defaults and left so", t, trunk + up + sub10 + sub20 + on("R1", {"exit", "default interface g0/0"}), false);
    add("stick8: the whole task typed twice", t, trunk + up + sub10 + sub20 + on("S1", {"end", "conf t", "int g0/1", "switchport mode trunk"}) + on("R1", {"end", "conf t"}) + sub10 + sub20,
        true);
    add("stick8: pinged between the lines", t, trunk + up + sub10 + on("R1", {"do ping 192.168.10.1"}) + sub20 + on("R1", {"do ping 192.168.20.1", "do traceroute 192.168.10.9"}), true);
    add("stick8: a description on a host port of the switch", t, trunk + on("S1", {"int fa0/2", "description staff desk"}) + up + sub10 + sub20, true);
    // The switch's untagged frames are VLAN 1; the router's are VLAN 10: the two disagree.
    add("stick8: VLAN 10 made native on the router only", t,
        trunk + up + on("R1", {"int g0/0.10", "encapsulation dot1q 10 native", "ip address 192.168.10.1 255.255.255.0"}) + sub20, false);
    // Nothing is plugged into g0/2; as a trunk it takes untagged frames into VLAN 1, as it did.
    add("stick8: the trunk set through a range that holds another uplink", t, s1 + on("S1", {"interface range g0/1 - 2", "switchport mode trunk"}) + up + sub10 + sub20,
        true);
    add("stick8: the host port of VLAN 20 returned to its defaults", t, trunk + up + sub10 + sub20 + on("S1", {"int fa0/3", "default interface fa0/3"}), false);
    add("stick8: a DHCP pool for VLAN 10 beside", t,
        trunk + up + sub10 + sub20 + on("R1", {"exit", "ip dhcp pool STAFF", "network 192.168.10.0 255.255.255.0", "default-router 192.168.10.1"}), false);
    add("stick8: a filter on a spare shut port", t, trunk + up + sub10 + sub20 + on("R1", {"exit", "access-list 5 deny any", "int g0/1", "ip access-group 5 in"}), true);
}

void defaultIntoOspfSessions() {
    const int t = kDefaultIntoOspf;
    const QStringList r3 = on("R3", {"en", "conf t"}), r2 = on("R2", {"en", "conf t"});
    const QString route = QStringLiteral("ip route 0.0.0.0 0.0.0.0 198.51.100.1");
    const QStringList ospf = on("R3", {"router ospf 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate"});
    const QStringList auth = {"int g0/2", "ip ospf authentication message-digest"};
    add("default8: a wrong hop, a wrong area and always, each taken back", t,
        r3 + on("R3", {"ip route 0.0.0.0 0.0.0.0 198.51.100.3", "no ip route 0.0.0.0 0.0.0.0 198.51.100.3", route, "router ospf 1", "network 10.1.23.0 0.0.0.3 area 1",
                       "no network 10.1.23.0 0.0.0.3 area 1", "network 10.1.23.0 0.0.0.3 area 0", "default-information originate always",
                       "no default-information originate", "default-information originate"}),
        true);
    add("default8: a priority on R3's link only", t, r3 + on("R3", {route}) + ospf + on("R3", {"int g0/2", "ip ospf priority 10"}), true);
    add("default8: one key at both ends of R2 and R3's link", t,
        r3 + on("R3", {route}) + ospf + on("R3", auth + QStringList{"ip ospf message-digest-key 7 md5 L1nk"}) + r2
            + on("R2", auth + QStringList{"ip ospf message-digest-key 7 md5 L1nk"}),
        true);
    add("default8: different keys at the two ends of R2 and R3's link", t,
        r3 + on("R3", {route}) + ospf + on("R3", auth + QStringList{"ip ospf message-digest-key 7 md5 L1nk"}) + r2
            + on("R2", auth + QStringList{"ip ospf message-digest-key 7 md5 Link"}),
        false);
    // One road only: a cost changes no path.
    add("default8: a cost on R2's link to R3", t, r3 + on("R3", {route}) + ospf + r2 + on("R2", {"int g0/2", "ip ospf cost 50"}), true);
    add("default8: R2's link to R3 made passive", t, r3 + on("R3", {route}) + ospf + r2 + on("R2", {"router ospf 1", "passive-interface g0/2"}), false);
    add("default8: R3's link returned to its defaults, then typed again", t,
        r3 + on("R3", {route}) + ospf + on("R3", {"int g0/2", "default interface g0/2", "int g0/2", "ip address 10.1.23.2 255.255.255.252", "no shutdown"}), true);
    add("default8: pinged from R1 and R3 between the lines", t,
        r3 + on("R3", {route, "do ping 198.51.100.1"}) + ospf + on("R3", {"do traceroute 10.1.12.1"}) + on("R1", {"en", "ping 198.51.100.1", "traceroute 198.51.100.1"}), true);
    add("default8: the whole task typed twice", t, r3 + on("R3", {route}) + ospf + on("R3", {"end", "conf t", route}) + ospf, true);
    // R2 stays designated; R1 and R2 still meet.
    add("default8: R1 never the designated router on its link", t, r3 + on("R3", {route}) + ospf + on("R1", {"en", "conf t", "int g0/1", "ip ospf priority 0"}), true);
    add("default8: R1 and R2 neither designated on their link", t,
        r3 + on("R3", {route}) + ospf + on("R1", {"en", "conf t", "int g0/1", "ip ospf priority 0"}) + r2 + on("R2", {"int g0/1", "ip ospf priority 0"}), false);
    // The provider link is in no OSPF statement: passive or not, it sends no hello.
    add("default8: the provider link made passive", t, r3 + on("R3", {route}) + ospf + on("R3", {"passive-interface g0/0"}), true);
}

// The task's rows as typed, then `lines` in global configuration on `device`.
QStringList rowsThen(int qid, const QString& device, const QStringList& lines) {
    QStringList script;
    bool inRows = false;
    for (const SimConsole::ExpectedRow& r : rowsOf(qid)) {
        script << r.device + u':' + r.command;
        inRows = inRows || r.device == device;
    }
    return script + on(device, (inRows ? QStringList{"end", "configure terminal"} : QStringList{"enable", "configure terminal"}) + lines);
}

// The devices of a task's network, started as the simulation window starts it.
QVector<SimConsole::Device> devicesOf(int qid) {
    SimConsole::RouterConsole c;
    ConsoleScript::start(c, startingText(qid), deviceNames(qid));
    return c.network().devices;
}

// The devices of a task's network once its rows are typed: which ports and
// subinterfaces there are to try.
QVector<SimConsole::Device> devicesAfterRows(int qid) {
    SimConsole::RouterConsole c;
    ConsoleScript::start(c, startingText(qid), deviceNames(qid));
    QStringList rows;
    for (const SimConsole::ExpectedRow& r : rowsOf(qid)) rows << r.device + u':' + r.command;
    ConsoleScript::play(c, rows);
    return c.network().devices;
}

const int kTasks[] = {kInterfaceUp, kStaticRoutes, kOspfLoopbacks, kVlanAndTrunk, kStandardAcl, kStaticNat, kDhcpPool, kSshOnly, kRouterOnAStick, kDefaultIntoOspf};

// Rows of the family tables: the task, the script, whether it is right.
void addColumns() {
    QTest::addColumn<int>("qid");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("right");
}

// The columns of a table of solutions: the task, what the candidate typed, whether it
// is right, and where the console keeps the check from the right verdict, why.
void solutionColumns() {
    QTest::addColumn<int>("qid");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("console");
}

}  // namespace

class TestSimSolutions : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<MessageRecorder> messages;
    void judgedAsSaved();
    void judgedWithConsole();

private slots:
    void initTestCase() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openSampleBank());
        messages = std::make_unique<MessageRecorder>();
    }
    void cleanupTestCase() {
        messages.reset();
        Db::closeConnection();
        env.reset();
    }

    // A loopback or subinterface entered on any router of any task and left with
    // nothing on it (or shut, or its address taken back) carries nothing; nor does one
    // given a tag no switch carries, and one given an address receives nothing a host
    // sends, but a subinterface up on the three routers of the default-route task, whose
    // default sent its addresses out of the uplink: a loopback may take in what the
    // default alone sends to the world beyond, a subinterface's subnet may not.
    void emptyInterfaces_data() {
        addColumns();
        for (const int qid : kTasks)
            for (const SimConsole::Device& d : devicesOf(qid)) {
                if (d.isSwitch) continue;
                QStringList virtuals{QStringLiteral("interface loopback77")};
                for (const SimConsole::Interface& i : d.interfaces)
                    if (!i.name.startsWith(QLatin1String("Loopback")) && !i.name.contains(u'.')) virtuals << QStringLiteral("interface ") + i.name + QStringLiteral(".77");
                for (const QString& enter : virtuals) {
                    const bool loopback = enter.contains(QLatin1String("loopback"));
                    const QString where = QStringLiteral("%1 %2 %3").arg(qid).arg(d.name, enter.mid(10));
                    auto row = [&](const char* what, const QStringList& lines, bool right) {
                        QTest::addRow("%s: %s", qPrintable(where), what) << qid << rowsThen(qid, d.name, QStringList{enter} + lines) << right;
                    };
                    row("empty", {}, true);
                    row("shut", {"shutdown"}, true);
                    row("address taken back", (loopback ? QStringList{} : QStringList{"encapsulation dot1q 77"}) + QStringList{"ip address 10.77.0.1 255.255.255.0", "no ip address"}
                                                  + (loopback ? QStringList{} : QStringList{"no encapsulation dot1q 77"}),
                        true);
                    row("removed", {"exit", "no " + enter}, true);
                    // The default-route task's routers, and the ports up there once its rows are typed.
                    const QStringList up{"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "R2 GigabitEthernet0/1", "R2 GigabitEthernet0/2",
                                         "R3 GigabitEthernet0/0", "R3 GigabitEthernet0/2"};
                    const bool uplinked = qid == kDefaultIntoOspf && d.name != QLatin1String("ISP") && !loopback &&
                                          up.contains(d.name + u' ' + enter.mid(10).section(u'.', 0, 0));
                    row("addressed", (loopback ? QStringList{} : QStringList{"encapsulation dot1q 77"}) + QStringList{"ip address 10.77.0.1 255.255.255.0"},
                        !uplinked);
                    if (!loopback) row("tagged", {"encapsulation dot1q 77"}, true);
                }
            }
    }
    void emptyInterfaces() { judgedAsSaved(); }

    // A default gateway on a device that routes, or that holds no address on the
    // gateway's network, sends nothing anywhere: on every device of every task, towards a
    // neighbour or nowhere. A device that stops routing does, but the provider router,
    // whose one link routes nothing through it.
    void defaultGateways_data() {
        addColumns();
        for (const int qid : kTasks)
            for (const SimConsole::Device& d : devicesOf(qid)) {
                QString neighbour;
                for (const SimConsole::Interface& i : d.interfaces)
                    if (i.hasAddress && neighbour.isEmpty()) neighbour = SimConsole::Ipv4{(i.address.value & i.mask.value) + ((i.address.value & 3) == 1 ? 2u : 1u)}.text();
                for (const QString& gateway : {neighbour, QStringLiteral("10.250.0.1")}) {
                    if (gateway.isEmpty()) continue;
                    QTest::addRow("%d %s: gateway %s", qid, qPrintable(d.name), qPrintable(gateway))
                        << qid << rowsThen(qid, d.name, {"ip default-gateway " + gateway}) << true;
                }
                if (!d.isSwitch && !neighbour.isEmpty())
                    QTest::addRow("%d %s: routing off", qid, qPrintable(d.name))
                        << qid << rowsThen(qid, d.name, {"no ip routing"}) << (d.name == QLatin1String("ISP"));
            }
    }
    void defaultGateways() { judgedAsSaved(); }

    // A static route beside a task's route at a farther distance never carries a packet
    // while the task's route stands, whether it leads to the same place (out of the
    // interface towards the hop, or that interface and the hop) or elsewhere; nor does
    // one of distance 255. (The same prefix through the hop alone is the task's route
    // itself, its distance replaced.)
    void floatingRoutes_data() {
        addColumns();
        for (const int qid : {int(kStaticRoutes), int(kDefaultIntoOspf)}) {
            const QVector<SimConsole::ExpectedRow> rows = rowsOf(qid);
            const QVector<SimConsole::Device> devices = devicesOf(qid);
            for (const SimConsole::ExpectedRow& r : rows) {
                const QStringList w = r.command.split(u' ');
                if (w.value(0) != QLatin1String("ip") || w.value(1) != QLatin1String("route")) continue;
                const QString prefix = w[2] + u' ' + w[3], hop = w[4];
                QString exit, other;
                for (const SimConsole::Device& d : devices)
                    if (d.name == r.device)
                        for (const SimConsole::Interface& i : d.interfaces) {
                            if (!i.hasAddress) continue;
                            if ((i.address.value & i.mask.value) == (SimConsole::Ipv4::parse(hop)->value & i.mask.value)) exit = i.name;
                            else if (other.isEmpty()) other = i.name;
                        }
                QVERIFY(!exit.isEmpty() && !other.isEmpty());
                for (const QString& way : {exit, exit + u' ' + hop})
                    for (const int distance : {2, 200, 254}) {
                        const QString line = QStringLiteral("ip route %1 %2 %3").arg(prefix, way).arg(distance);
                        QTest::addRow("%d %s", qid, qPrintable(line)) << qid << rowsThen(qid, r.device, {line}) << true;
                    }
                const QString never = QStringLiteral("ip route %1 %2 255").arg(prefix, other);
                QTest::addRow("%d %s", qid, qPrintable(never)) << qid << rowsThen(qid, r.device, {never}) << true;
                for (const int distance : {2, 200}) {
                    const QString elsewhere = QStringLiteral("ip route %1 %2 %3").arg(prefix, other).arg(distance);
                    QTest::addRow("%d %s", qid, qPrintable(elsewhere)) << qid << rowsThen(qid, r.device, {elsewhere}) << true;
                }
            }
        }
    }
    void floatingRoutes() { judgedAsSaved(); }

    // A port mapped to itself beside the task's whole-address mapping of the same two
    // addresses adds nothing, for either protocol and any port; one mapped to another
    // port, or from another inside address, does.
    void portMappings_data() {
        addColumns();
        const int qid = kStaticNat;
        for (const QString& protocol : {QStringLiteral("tcp"), QStringLiteral("udp")})
            for (const int port : {22, 53, 80, 443, 65535}) {
                auto line = [&](const char* local, int localPort, int globalPort) {
                    return QStringLiteral("ip nat inside source static %1 %2 %3 203.0.113.5 %4").arg(protocol, QLatin1String(local)).arg(localPort).arg(globalPort);
                };
                QTest::addRow("%s %d to itself", qPrintable(protocol), port) << qid << rowsThen(qid, "R1", {line("192.168.10.20", port, port)}) << true;
                QTest::addRow("%s %d to another port", qPrintable(protocol), port)
                    << qid << rowsThen(qid, "R1", {line("192.168.10.20", port, port == 80 ? 8080 : 80)}) << false;
                QTest::addRow("%s %d from another address", qPrintable(protocol), port)
                    << qid << rowsThen(qid, "R1", {line("192.168.10.21", port, port)}) << false;
            }
    }
    void portMappings() { judgedAsSaved(); }

    // A VLAN's name carries no frame: any VLAN of any switch of a task renamed, or
    // renamed and named back, is right unless a row names it; one deleted is not.
    // Port security on any switch port limits the hosts it lets in; its settings alone,
    // or with it taken back, do nothing.
    void switchSettings_data() {
        addColumns();
        for (const int qid : kTasks) {
            QSet<QString> named;  // VLANs whose names the rows set
            QString vlan;
            for (const SimConsole::ExpectedRow& r : rowsOf(qid)) {
                if (r.command.startsWith(QLatin1String("vlan "))) vlan = r.command.mid(5);
                else if (r.command.startsWith(QLatin1String("name "))) named.insert(vlan);
            }
            SimConsole::RouterConsole examiner;
            QString error;
            if (!examiner.start(startingText(qid), &error)) continue;
            ConsoleScript::play(examiner, [&] {
                QStringList script;
                for (const SimConsole::ExpectedRow& r : rowsOf(qid)) script << r.device + u':' + r.command;
                return script;
            }());
            for (const SimConsole::Device& d : examiner.network().devices) {
                if (!d.isSwitch) continue;
                for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
                    if (it.key() == 1 || it.key() >= 1002) continue;  // the VLANs a switch keeps named as they are
                    const QString v = QString::number(it.key());
                    QTest::addRow("%d %s vlan %s renamed", qid, qPrintable(d.name), qPrintable(v))
                        << qid << rowsThen(qid, d.name, {"vlan " + v, "name RENAMED"}) << !named.contains(v);
                    QTest::addRow("%d %s vlan %s renamed and named back", qid, qPrintable(d.name), qPrintable(v))
                        << qid << rowsThen(qid, d.name, {"vlan " + v, "name RENAMED", "name " + it.value()}) << true;
                    QTest::addRow("%d %s vlan %s deleted", qid, qPrintable(d.name), qPrintable(v)) << qid << rowsThen(qid, d.name, {"no vlan " + v}) << false;
                }
                for (const SimConsole::Interface& i : d.interfaces) {
                    if (!i.switchport || !i.modeSet || i.trunk) continue;  // the access ports
                    const QString port = QStringLiteral("interface ") + i.name;
                    auto row = [&](const char* what, const QStringList& lines, bool right) {
                        QTest::addRow("%d %s %s: %s", qid, qPrintable(d.name), qPrintable(i.name), what) << qid << rowsThen(qid, d.name, QStringList{port} + lines) << right;
                    };
                    row("secured", {"switchport port-security"}, false);
                    row("secured, two hosts", {"switchport port-security", "switchport port-security maximum 2"}, false);
                    row("a maximum alone", {"switchport port-security maximum 3"}, true);
                    row("a violation mode alone", {"switchport port-security violation restrict"}, true);
                    row("secured and taken back", {"switchport port-security", "switchport port-security violation protect", "no switchport port-security"}, true);
                }
            }
        }
    }
    void switchSettings() { judgedAsSaved(); }

    // A filter on a port that carries no packet its way decides nothing: on every router
    // port and subinterface of every task (loopbacks aside), a list that drops everything
    // applied either way is right where no packet comes in, or goes out, that way once
    // the rows are typed (the port shut, or up with nothing behind it: no LAN, no link,
    // or the router-on-a-stick's port, whose traffic its subinterfaces carry; out of a
    // port that only the device's own packets leave by, which its outbound lists do not
    // filter), and wrong where packets pass; a list that lets everything through is right
    // anywhere but in place of a row's own list. A NAT side on a port that carries
    // nothing, or on a device that translates nothing, likewise; elsewhere it is right
    // only where it is the side the port has. The ports packets pass, the rows' lists
    // and NAT sides are stated from each task's starting file and rows.
    void filtersOnShutPorts_data() {
        addColumns();
        // What comes in: from a LAN's hosts, from a neighbour, from the world.
        const QHash<int, QStringList> comingIn{
            {kStaticRoutes, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "R2 GigabitEthernet0/0", "R2 GigabitEthernet0/1"}},
            {kOspfLoopbacks, {"R1 GigabitEthernet0/1", "R2 GigabitEthernet0/1"}},
            {kStandardAcl, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "ISP GigabitEthernet0/1"}},
            {kStaticNat, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "ISP GigabitEthernet0/1"}},
            {kRouterOnAStick, {"R1 GigabitEthernet0/0.10", "R1 GigabitEthernet0/0.20"}},
            {kDefaultIntoOspf, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "R2 GigabitEthernet0/1", "R2 GigabitEthernet0/2", "R3 GigabitEthernet0/0",
                                "R3 GigabitEthernet0/2", "ISP GigabitEthernet0/0"}},
        };
        // What a device routes out of a port, other than its own packets. On the OSPF
        // pair and the provider routers nothing is routed through; nothing reaches R1's
        // LAN in the default-route task but from R1 itself (no other router has a route
        // to it).
        const QHash<int, QStringList> goingOut{
            {kStaticRoutes, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1", "R2 GigabitEthernet0/0", "R2 GigabitEthernet0/1"}},
            {kStandardAcl, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1"}},
            {kStaticNat, {"R1 GigabitEthernet0/0", "R1 GigabitEthernet0/1"}},
            {kRouterOnAStick, {"R1 GigabitEthernet0/0.10", "R1 GigabitEthernet0/0.20"}},
            {kDefaultIntoOspf, {"R1 GigabitEthernet0/1", "R2 GigabitEthernet0/1", "R2 GigabitEthernet0/2", "R3 GigabitEthernet0/0", "R3 GigabitEthernet0/2"}},
        };
        // The rows' own lists ("TASK DEVICE PORT WAY") and the NAT sides of the device that translates.
        const QSet<QString> rowLists{QStringLiteral("%1 R1 GigabitEthernet0/1 out").arg(int(kStandardAcl))};
        const QHash<QString, QString> natSides{{QStringLiteral("%1 R1 GigabitEthernet0/0").arg(int(kStaticNat)), QStringLiteral("inside")},
                                               {QStringLiteral("%1 R1 GigabitEthernet0/1").arg(int(kStaticNat)), QStringLiteral("outside")}};
        const QSet<QString> translating{QStringLiteral("%1 R1").arg(int(kStaticNat))};
        for (const int qid : kTasks) {
            for (const SimConsole::Device& d : devicesAfterRows(qid)) {
                if (d.isSwitch) continue;
                for (const SimConsole::Interface& i : d.interfaces) {
                    if (i.name.startsWith(QLatin1String("Loopback"))) continue;
                    const QString port = d.name + u' ' + i.name;
                    const bool carries = comingIn.value(qid).contains(port) || goingOut.value(qid).contains(port);
                    for (const char* way : {"in", "out"}) {
                        const bool passes = (QLatin1String(way) == QLatin1String("in") ? comingIn : goingOut).value(qid).contains(port);
                        auto row = [&](const char* list, bool right) {
                            QTest::addRow("%d %s %s %s: %s", qid, qPrintable(d.name), qPrintable(i.name), way, list)
                                << qid << rowsThen(qid, d.name, {QStringLiteral("access-list 98 %1 any").arg(QLatin1String(list)), "interface " + i.name,
                                                                 QStringLiteral("ip access-group 98 %1").arg(QLatin1String(way))})
                                << right;
                        };
                        row("deny", !passes);
                        row("permit", !rowLists.contains(QStringLiteral("%1 %2 %3").arg(qid).arg(port, QLatin1String(way))));
                        const QString side = QLatin1String(way) == QLatin1String("in") ? QStringLiteral("inside") : QStringLiteral("outside");
                        const bool translates = translating.contains(QStringLiteral("%1 %2").arg(qid).arg(d.name));
                        QTest::addRow("%d %s %s: nat %s", qid, qPrintable(d.name), qPrintable(i.name), qPrintable(side))
                            << qid << rowsThen(qid, d.name, {"interface " + i.name, "ip nat " + side})
                            << (!carries || !translates || natSides.value(QStringLiteral("%1 %2").arg(qid).arg(port)) == side);
                    }
                }
            }
        }
    }
    void filtersOnShutPorts() { judgedAsSaved(); }

    // One row per solution, a block per task.
    void solutions_data() {
        solutionColumns();
        interfaceUp();
        staticRoutes();
        ospfLoopbacks();
        vlanAndTrunk();
        standardAcl();
        staticNat();
        dhcpPool();
        sshOnly();
        routerOnAStick();
        defaultIntoOspf();
    }
    void solutions() { judgedWithConsole(); }

    // Longer sessions, a block per task.
    void sessions_data() {
        solutionColumns();
        interfaceUpSessions();
        staticRoutesSessions();
        ospfSessions();
        vlanSessions();
        standardAclSessions();
        staticNatSessions();
        dhcpSessions();
        sshSessions();
        routerOnAStickSessions();
        defaultIntoOspfSessions();
    }
    void sessions() { judgedWithConsole(); }
};

// The family tables' rows, saved through the kind's saver.
void TestSimSolutions::judgedAsSaved() {
    QFETCH(int, qid);
    QFETCH(QStringList, script);
    QFETCH(bool, right);
    const QString transcript = typed(qid, script);
    const Saved s = saved(qid, transcript);
    QVERIFY(s.stored);
    QVERIFY2(s.right == right, qPrintable(QStringLiteral("marks %1\n%2\n%3").arg(s.marks, why(qid, transcript), transcript)));
}

// The solution tables' rows, with the console fault that keeps a row from its verdict.
void TestSimSolutions::judgedWithConsole() {
    QFETCH(int, qid);
    QFETCH(QStringList, script);
    QFETCH(bool, right);
    QFETCH(QString, console);
    QStringList refused;
    const QString transcript = typed(qid, script, &refused);
    const Saved s = saved(qid, transcript);
    QVERIFY(s.stored);
    const QString message = QStringLiteral("marks %1\nrefused: %2\n%3\n%4").arg(s.marks, refused.join(QStringLiteral("; ")), why(qid, transcript), transcript);
    if (!console.isEmpty()) QEXPECT_FAIL("", qPrintable(console), Continue);
    QVERIFY2(s.right == right, qPrintable(message));
}

QTEST_GUILESS_MAIN(TestSimSolutions)
#include "tst_simsolutions.moc"
