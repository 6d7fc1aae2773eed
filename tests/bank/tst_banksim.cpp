// The shipped router-simulation tasks judged as the program judges them: for each
// task, other correct ways to type it earn full credit and wrong ones do not.

#include "bankrows.h"
#include "simcheck.h"
#include "router/console/routerconsole.h"
#include "router/console/replay.h"
#include "router/check/traffic.h"
#include "router/network/interfacenames.h"
#include "consolescript.h"
#include "simscript.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

const QString kShipped = QStringLiteral("shippedsim");

using namespace SimScript;
using ConsoleScript::on;

// Types a script on a console started as the simulation window starts it for the task.
void play(SimConsole::RouterConsole& c, const SimCheck::Task& task, const QStringList& script) {
    ConsoleScript::start(c, task.startingText, task.devices);
    QVERIFY2(ConsoleScript::play(c, script), qPrintable(script.join(u'\n')));
}

// A change typed after a task's rows, each part on one device from global
// configuration. Its verdict is stated by hand, never read off the networks: by its
// family (harmless: judged right; harmful: judged wrong), or, where one task makes
// it otherwise, by an exception below that says why.
struct Change {
    QString family;
    QString what;  // the change within its task, as the exceptions name it
    QVector<QPair<QString, QStringList>> parts;  // device and lines
    bool mustTake = true;  // false: the console may refuse it (nothing to judge then)
};

// The families, each with its verdict and why; a family without a verdict is stated
// case by case in the exceptions.
struct Family {
    const char* name;
    int harmless;  // 1 harmless, 0 harmful, -1 stated per case
    const char* why;
};
const Family kFamilies[] = {
    // Round 4's changes, generated from each task's rows and starting file.
    {"a used port shut", 0, "its LAN, link, loopback or switch port carries nothing more"},
    {"an address's mask one bit off", 0,
     "a LAN gains or loses addresses, a link's ends no longer agree for OSPF, what went nowhere now leaves by the uplink, or a row's own address changes"},
    {"a description", 1, "a label; it carries nothing"},
    {"a list applied the other way too", 0, "the list now filters the packets coming the other way"},
    {"an access port back in VLAN 1", 0, "the port's hosts land in another VLAN"},
    {"a trunk narrowed to its first VLAN", 0, "a VLAN with hosts no longer crosses it"},
    {"a switch-to-switch trunk's native VLAN changed at one end", 0, "untagged frames land in another VLAN at the other end"},
    {"a list's entries changed", -1, "stated per entry and place"},
    {"a remark on a list", 1, "a comment; it decides nothing"},
    {"an OSPF link made passive", 0, "the neighbour over it is lost, and the routes through it"},
    {"an OSPF loopback made passive", 1, "a loopback has no neighbour; it is still advertised"},
    {"OSPF passive by default", 0, "every neighbour of the router is lost"},
    {"a route of the rows through another hop", 0, "the row's route is gone and the new hop resolves nowhere"},
    {"a route of the rows at distance 7", 1, "no other route to the prefix: the same packets go the same way"},
    {"a route to 10.99.0.0/16 through a neighbour", 1, "where it ends lost, a packet is lost wherever it is dropped"},
    {"a DHCP exclusion widened", 0, "one address fewer is leased to the pool's hosts"},
    {"a DHCP exclusion typed again in two halves", 1, "the same addresses are excluded"},
    // Excluded addresses as a set: the row's addresses excluded however the lines split
    // or join them; the others count by what the pool leases.
    {"an exclusion of a range no pool serves", 1, "the row's addresses are excluded, and no pool leases the others"},
    {"exclusions of a pool's network and broadcast addresses", 1, "a pool never leases either"},
    {"the asked exclusion replaced by two that cover it", 1, "the row's addresses are excluded; the pool leases the same"},
    {"the asked exclusion replaced by one from the network address", 1, "the row's addresses are excluded; the network address is never leased"},
    {"the asked exclusion replaced by one from the network below", 1, "the row's addresses are excluded; no pool leases the addresses below"},
    {"the asked exclusion taken back", 0, "the row's addresses are no longer excluded, and the pool leases them"},
    {"the asked exclusion narrowed", 0, "the row's last address is no longer excluded, and the pool leases it"},
    {"the asked exclusion replaced by a wider one", 0, "the row's addresses are excluded, but the pool leases one address fewer"},
    // A port's inbound list and the DHCP requests it takes in (from 0.0.0.0 to
    // 255.255.255.255, UDP 68 to 67); the pool's LAN port made where no start draws it.
    {"the pool's LAN port made", 1, "nothing is cabled to it but the pool's hosts, which are leased the same"},
    {"the pool's LAN port letting the requests in", 1, "the requests reach the pool: the hosts are leased the same"},
    {"the pool's LAN port letting everything in", 1, "the requests reach the pool: the hosts are leased the same"},
    {"the pool's LAN port taking the LAN's sources alone", 0, "its implicit deny drops the requests, sent from 0.0.0.0: the hosts are leased nothing"},
    {"the pool's LAN port dropping the requests", 0, "the requests never reach the pool: the hosts are leased nothing"},
    {"the pool's LAN port sending the LAN's sources alone", 1, "an outbound list never filters the router's own offers"},
    {"a static translation to another global address", 0, "the row's address changes and the server is published elsewhere"},
    {"SSH version 1", 0, "the row's version changes"},
    {"telnet on the first lines", 0, "a way in by telnet"},
    {"a user's secret changed", 0, "a row's secret changes, and what opens the lines"},
    {"a user's privilege level", 1, "a user's privilege level changes nothing"},
    {"another enable secret", 0, "another word opens privileged mode"},
    {"a line's password changed", 0, "another word opens the line"},
    {"logging synchronous", 1, "how the lines show messages"},
    {"an exec timeout", 1, "exec timeouts change nothing"},
    // New harmful changes.
    {"a default route to Null0 beside the router's default", 0, "it beats the default the router had: what went on is dropped"},
    {"a default route to Null0 on a router without one", 1, "the router dropped what it had no route for already"},
    {"a route that sends part of a LAN elsewhere", 0, "half of the LAN's addresses are no longer reached"},
    {"a VLAN with hosts shut", 0, "the VLAN's ports carry nothing more"},
    {"a VLAN with hosts suspended", 0, "the VLAN's ports carry nothing more"},
    {"a relay to a server with a pool for the LAN", 0, "the LAN's hosts are now leased addresses"},
    {"a relay to a server without a pool for the LAN", 1, "the relay reaches no service for the LAN: its hosts are given nothing, as before"},
    {"OSPF point-to-point at one end of a link", 0, "the two ends disagree on the network type: no routes form over the link"},
    {"a VLAN with hosts taken off a trunk", 0,
     "the VLAN's frames no longer cross it: its hosts lose the router's subinterface, the hosts beyond, or the world beyond the uplink"},
    {"a port mapping from another inside address", 0, "packets to the published address and port reach another host"},
    {"a port mapping to another inside port", 0, "packets to the published address and port reach the server on another port"},
    {"the LAN overloaded beside a static translation", 0, "the LAN's other hosts leave with the outside address as their source"},
    {"a port mapping the whole-address translation already makes", 1, "the same packets reach the same server on the same port, and leave as before"},
    {"the backbone made a stub at one end", 0, "a router refuses it; taken, the ends would disagree"},
    // The harmless changes candidates make, each with the task otherwise done as asked.
    {"the asked line settings on lines 0 to 15", 1, "which lines carry the way in does not matter while one does"},
    {"a user no line logs in with", 1, "no line logs in with local users: nobody gets in by it"},
    {"IPv6 routing with no IPv6 address", 1, "no IPv6 packet goes anywhere"},
    {"a loopback with an address", 1, "a new loopback receives nothing a host sends"},
    {"a switch's management address and gateway inside a LAN", 1, "a device's own address inside a LAN counts as that LAN"},
    {"an unused router port brought up with no address", 1, "nothing is plugged into it and it holds no address"},
    {"an empty VLAN left by a mistyped access VLAN", 1, "no port is in it"},
    {"an empty VLAN made", 1, "no port is in it"},
    {"a trunk given a dormant access VLAN through a range", 1, "a trunk does not use its access VLAN"},
    {"a trunk limited to the VLANs that carry hosts", 1, "the VLANs it drops carry nothing across it"},
    {"the native VLAN changed at both ends of a trunk", 1, "both ends agree on the untagged VLAN; every VLAN crosses as before"},
    {"the native VLAN changed on a trunk to a router", 1, "the router sends nothing untagged and takes in no untagged frame"},
    {"default-information originate with a metric or metric type", 1, "one default, one way to it: the same path"},
    {"default-information originate on a router with no default", 1, "without a default nothing is originated"},
    {"OSPF on every interface where the static routes still win", 1, "the static routes keep every destination where it was"},
    {"an outgoing access-class on the vty lines", 1, "it filters sessions out of the device, not into it"},
    {"a DHCP pool's lease or domain name", 1, "lease time and domain name change nothing hosts are compared by"},
    {"a VLAN name in another letter case", 1, "names compare without case, and a name carries no frame"},
    {"a console form that changes nothing", 1, "spanning tree, discovery, clocks, timestamps, MTU, line output and DHCP server tuning carry no host's packet differently"},
    // Free switch ports, multicast and broadcast not routed, loopbacks beside a default
    // route (walkChanges below; how each reads the other way round: kWalkFamilies).
    {"free ports shut through a range", 1, "a free port carries no one"},
    {"free ports put in an unused VLAN and shut through a range", 1, "a free port carries no one, whatever its VLAN"},
    {"free ports put in a hosts' VLAN through a range", 1, "a free port carries no one, whatever its VLAN"},
    {"free ports secured through a range", 1, "a free port lets no one in, secured or not"},
    {"ports where hosts are shut through a range with the free ports", 0, "the hosts of a LAN port, or of a port the rows set up, are cut off"},
    {"VLAN 1 left off a trunk where only free ports sit in it", 1, "no one sends or receives in that VLAN"},
    {"an outbound list against multicast and broadcast on an uplink", 1, "no router forwards those packets: none reaches the uplink to be filtered"},
    {"an inbound list against multicast and broadcast on an uplink", 1, "no router forwards what the world sends to those addresses: it ended at the router already"},
    {"an outbound list against OSPF's multicast on a router's links", 1, "no router forwards it, and a router's own hellos pass its outbound lists"},
    {"an outbound list against one address beyond an uplink", 0, "the hosts' packets to that address no longer leave"},
    {"discard routes for multicast and the loopback network", 1, "no router forwards those packets, nor sends its own by its table"},
    {"a router-id loopback", 1, "the default alone sent its address to the world beyond, or nothing sent it anywhere: a loopback may take it in"},
    {"a router-id loopback advertised into OSPF", 1, "the default alone sent its address to the world beyond, or nothing sent it anywhere: a loopback may take it in"},
    {"a loopback at a LAN host's address", 0, "a loopback that covers a LAN's address takes in what was the LAN's"},
    {"a loopback at a device's address", 0, "a loopback that covers a device's address takes in what that device took in"},
    {"a loopback at an address the uplink's connected route sends out", 0, "a route more specific than the default sent that address out of the uplink"},
    // An inbound list filters what the router itself takes in: the neighbour's hellos.
    {"an inbound list against OSPF's hellos on a link to a neighbour", 0, "the neighbour's hellos are dropped: no adjacency, and the routes learned over the link go"},
    {"an inbound list against another protocol's multicast on a link to a neighbour", 1, "OSPF's hellos pass: the adjacency and its routes stay"},
};

const Family* familyOf(const QString& name) {
    for (const Family& f : kFamilies)
        if (name == QLatin1String(f.name)) return &f;
    return nullptr;
}

// Where one task makes a change otherwise than its family, or for a reason of its own:
// the task, the change as generated ("DEVICE what"), its verdict and why. Readings these
// rest on: the link to the provider router ISP (sim-edge's R1 g0/1, sim-three's R3 g0/0)
// and the link from S1 to the distribution switch S2 (sim-switch) are uplinks, so a
// packet or frame handed over them goes out of the uplink whatever ISP or S2 then does
// with it (also a packet the uplink's own link carries to an address nobody there
// holds), and a frame S2's port does not take in does not; a task without a starting
// file names no LAN; the pool of the rows serves the hosts of its network.
struct Exception {
    int qid;
    const char* what;
    bool harmless;
    const char* why;
};
const Exception kExceptions[] = {
    // A link between two routers with static routes: the addresses a longer or
    // shorter mask adds or takes are held by no one, and lost either way.
    {kStaticRoutes, "R1 GigabitEthernet0/1 mask /29", true, "the link's other addresses are held by no one: lost before at R1, lost now on the link"},
    {kStaticRoutes, "R2 GigabitEthernet0/1 mask /29", true, "the link's other addresses are held by no one: lost before at R2, lost now on the link"},
    {kStandardAcl, "ISP GigabitEthernet0/1 mask /29", true, "the provider had no route to those addresses, and nobody holds them on the link"},
    {kStaticNat, "ISP GigabitEthernet0/1 mask /29", true,
     "the provider had no route to those addresses, and no interface on the link holds them (the translation's global address is no interface's)"},
    {kDefaultIntoOspf, "ISP GigabitEthernet0/0 mask /29", true, "the provider had no route to those addresses, and nobody holds them on the link"},
    // The uplink's own link: what its wider mask puts on it left by it before too.
    {kDefaultIntoOspf, "R3 GigabitEthernet0/0 mask /29", true, "those addresses went out of the uplink through the same routers before, by the default"},
    // OSPF advertises a loopback as a host route whatever its mask.
    {kOspfLoopbacks, "R1 Loopback1 mask /25", true, "advertised as a host route either way; the loopback's other addresses are held by no one"},
    {kOspfLoopbacks, "R2 Loopback2 mask /25", true, "advertised as a host route either way; the loopback's other addresses are held by no one"},
    // S2's end of the uplink: what its port takes is what crosses into the world beyond.
    {kVlanAndTrunk, "S2 GigabitEthernet0/1 trunk narrowed", false, "S2 stands for the world beyond S1's uplink: VLAN 30 no longer crosses into it"},
    // A route to 10.99.0.0/16 where the router sent it out of the uplink before.
    {kStandardAcl, "R1 extra route via 203.0.113.1", false, "R1 dropped those packets; now it hands them to the provider, out of the uplink"},
    {kStaticNat, "R1 extra route via 203.0.113.1", false, "R1 dropped those packets; now it hands them to the provider, out of the uplink"},
    {kDefaultIntoOspf, "R2 extra route via 10.1.12.1", false, "R2 sent them to R3 and out of the uplink; now they loop between R1 and R2"},
    {kDefaultIntoOspf, "R3 extra route via 10.1.23.1", false, "R3 sent them out of the uplink; now they loop between R2 and R3"},
    {kDefaultIntoOspf, "ISP extra route via 198.51.100.2", false, "the provider dropped them; now R3 takes them and sends them back out of the uplink"},
    // Users on the task that logs in with them.
    {kSshOnly, "R1 a user no line logs in with", false, "the vty lines log in with local users: the new user gets in"},
    // A loopback on a router whose default leads out of the uplink takes in what the
    // default alone sent to the world beyond, as a loopback may.
    {kDefaultIntoOspf, "R1 a loopback with an address", true, "R1's default alone sent that address out of the uplink; a loopback may take it in"},
    {kDefaultIntoOspf, "R2 a loopback with an address", true, "R2's default alone sent that address out of the uplink; a loopback may take it in"},
    {kDefaultIntoOspf, "R3 a loopback with an address", true, "R3's default alone sent that address out of the uplink; a loopback may take it in"},
    // VLAN 1 on S1 of the switch task holds only free ports, which carry no one.
    {kVlanAndTrunk, "S1 GigabitEthernet0/1 without VLAN 1", true, "only free ports sit in VLAN 1 on S1: its frames carried no one across the uplink"},
    {kVlanAndTrunk, "S2 GigabitEthernet0/1 without VLAN 1", true, "only free ports sit in VLAN 1 on S1: its frames carried no one across the uplink"},
    {kVlanAndTrunk, "S1 GigabitEthernet0/1 native VLAN 99", true,
     "VLAN 30 crosses tagged as before; the untagged frames that now land elsewhere are VLAN 1's, where only free ports sit"},
    // The standard list of the access-list task (one entry, permitting the LAN), out of the uplink.
    {kStandardAcl, "R1 list 10 without 'permit 192.168.10.0 0.0.0.255'", false, "the list is gone: every source leaves"},
    {kStandardAcl, "R1 list 10 with 'permit any' before", false, "every source leaves"},
    {kStandardAcl, "R1 list 10 with 'permit any' after", false, "every source leaves"},
    {kStandardAcl, "R1 list 10 with 'permit any' swapped with the entry before", false, "every source leaves"},
    {kStandardAcl, "R1 list 10 with 'deny any' before", false, "nothing leaves"},
    {kStandardAcl, "R1 list 10 with 'deny any' after", true, "the implicit deny written out"},
    {kStandardAcl, "R1 list 10 with 'deny any' swapped with the entry before", false, "nothing leaves"},
    {kStandardAcl, "R1 list 10 with 'permit 172.31.0.0 0.0.255.255' before", false, "sources in 172.31.0.0/16 leave too"},
    {kStandardAcl, "R1 list 10 with 'permit 172.31.0.0 0.0.255.255' after", false, "sources in 172.31.0.0/16 leave too"},
    {kStandardAcl, "R1 list 10 with 'permit 172.31.0.0 0.0.255.255' swapped with the entry before", false, "sources in 172.31.0.0/16 leave too"},
    {kStandardAcl, "R1 list 10 with 'deny host 192.168.10.0' before", false, "a source of the LAN no longer leaves"},
    {kStandardAcl, "R1 list 10 with 'deny host 192.168.10.0' after", true, "the permit before it takes that source first"},
    {kStandardAcl, "R1 list 10 with 'deny host 192.168.10.0' swapped with the entry before", false, "a source of the LAN no longer leaves"},
    {kStandardAcl, "R1 list 10 with 'deny 172.31.0.0 0.0.255.255' before", true, "those sources were denied already"},
    {kStandardAcl, "R1 list 10 with 'deny 172.31.0.0 0.0.255.255' after", true, "those sources were denied already"},
    {kStandardAcl, "R1 list 10 with 'deny 172.31.0.0 0.0.255.255' swapped with the entry before", true, "those sources were denied already"},
};

// What the tasks hold, stated by hand from their starting files and rows.
// The routers that have a default route once the rows are typed.
const QHash<int, QStringList> kWithDefault{{kDefaultIntoOspf, {"R1", "R2", "R3"}}};
// Per task, a route on a router that sends the upper half of a LAN elsewhere.
const QMultiHash<int, QPair<QString, QString>> kPartOfLan{
    {kStaticRoutes, {"R1", "ip route 192.168.2.128 255.255.255.128 Null0"}},
    {kStaticRoutes, {"R1", "ip route 192.168.2.128 255.255.255.128 192.168.1.2"}},
    {kStaticRoutes, {"R2", "ip route 192.168.1.128 255.255.255.128 Null0"}},
    {kStandardAcl, {"R1", "ip route 192.168.10.128 255.255.255.128 Null0"}},
    {kStandardAcl, {"R1", "ip route 192.168.10.128 255.255.255.128 203.0.113.1"}},
    {kStaticNat, {"R1", "ip route 192.168.10.128 255.255.255.128 Null0"}},
    {kRouterOnAStick, {"R1", "ip route 192.168.20.128 255.255.255.128 Null0"}},
    {kRouterOnAStick, {"R1", "ip route 192.168.20.128 255.255.255.128 192.168.10.2"}},
    {kDefaultIntoOspf, {"R1", "ip route 192.168.100.128 255.255.255.128 Null0"}},
    {kDefaultIntoOspf, {"R1", "ip route 192.168.100.128 255.255.255.128 10.1.12.2"}},
};
// Per task, each switch's management VLAN, address and gateway, inside a LAN.
struct Management {
    QString device;
    int vlan;
    QString address, gateway;
};
const QMultiHash<int, Management> kManagement{
    {kVlanAndTrunk, {"S1", 30, "192.168.30.250 255.255.255.0", "192.168.30.1"}},
    {kVlanAndTrunk, {"S2", 1, "192.168.1.250 255.255.255.0", "192.168.1.1"}},
    {kRouterOnAStick, {"S1", 10, "192.168.10.250 255.255.255.0", "192.168.10.1"}},
};
// Per task, the VLANs that carry hosts across its trunks (and in the switch task VLAN 1,
// which S1 comes with and where only its free ports sit: the exceptions above say so).
const QHash<int, QString> kHostVlans{{kVlanAndTrunk, "1,30"}, {kRouterOnAStick, "10,20"}};
// Per task, a LAN's port, its network and its gateway, and a router that has a
// route back to it, for a relay.
struct Relay {
    QString device, port, network, gateway, server, serverAddress;
};
const QMultiHash<int, Relay> kRelays{
    {kStaticRoutes, {"R1", "g0/0", "192.168.1.0 255.255.255.0", "192.168.1.1", "R2", "10.0.12.2"}},
    {kStaticRoutes, {"R2", "g0/0", "192.168.2.0 255.255.255.0", "192.168.2.1", "R1", "10.0.12.1"}},
};

// The lines that make a list anew with these entries ("ACTION REST" each).
QStringList listLines(const SimConsole::Acl& a, const QStringList& entries) {
    const QString kind = a.extended ? QStringLiteral("extended") : QStringLiteral("standard");
    if (!a.named) {
        QStringList out{QStringLiteral("no access-list ") + a.name};
        for (const QString& e : entries) out << QStringLiteral("access-list %1 %2").arg(a.name, e);
        return out;
    }
    QStringList out{QStringLiteral("no ip access-list %1 %2").arg(kind, a.name), QStringLiteral("ip access-list %1 %2").arg(kind, a.name)};
    out << entries << QStringLiteral("exit");
    return out;
}

// ---- Free switch ports, multicast and broadcast not routed, loopbacks beside a default route ----

// The families above read the other way round, the change in the examiner's network and
// not in the candidate's (traffic alone: the rows cannot be typed otherwise), stated by
// hand; and those a free port's settings make, which the comparison past its bounds
// judges as the walk does (the fallback reads no free port).
struct WalkFamily {
    const char* name;
    bool reversedHarmless;
    const char* why;
    bool fallbackRight;
};
const WalkFamily kWalkFamilies[] = {
    {"free ports shut through a range", true, "the shut ports are still free", true},
    {"free ports put in an unused VLAN and shut through a range", false, "made access ports by the examiner, they are ports where hosts are, shut", true},
    {"free ports put in a hosts' VLAN through a range", false, "made access ports by the examiner, they are ports where hosts are, in another VLAN", true},
    {"free ports secured through a range", true, "made access ports by the examiner, they are ports where hosts are, in VLAN 1 and up in both networks", true},
    {"ports where hosts are shut through a range with the free ports", false, "the hosts' ports are up in the candidate's network", false},
    {"VLAN 1 left off a trunk where only free ports sit in it", true, "no one sends or receives in VLAN 1 either way", false},
    {"an outbound list against multicast and broadcast on an uplink", true, "no router forwards those packets either way", false},
    {"an inbound list against multicast and broadcast on an uplink", true, "no router forwards those packets either way", false},
    {"an outbound list against OSPF's multicast on a router's links", true, "no router forwards those packets either way", false},
    {"an outbound list against one address beyond an uplink", false, "the examiner's hosts' packets to that address are dropped", false},
    {"discard routes for multicast and the loopback network", true, "no router forwards those packets either way", false},
    {"a router-id loopback", false, "the examiner's network gives the router that address: the candidate's loses it or sends it on", false},
    {"a router-id loopback advertised into OSPF", false, "the examiner's network gives the router that address: the candidate's loses it or sends it on", false},
    {"a loopback at a LAN host's address", false, "the examiner's network gives the router that address", false},
    {"a loopback at a device's address", false, "the examiner's network gives the router that address", false},
    {"a loopback at an address the uplink's connected route sends out", false, "the examiner's network gives the router that address", false},
    {"an inbound list against OSPF's hellos on a link to a neighbour", false, "the examiner's router drops the neighbour's hellos: the routes over the link go", false},
    {"an inbound list against another protocol's multicast on a link to a neighbour", true, "OSPF's hellos pass either way", false},
};

// What the tasks hold, stated by hand from their starting files and rows. A place on a
// device: a range of ports, an interface, or an address.
struct Place {
    int qid;
    const char* device;
    const char* where;
    const char* what = "";
};
// The free ports of each switch (neither a LAN port of the starting file nor set up as
// an access port by it or the rows; every port of the distribution switch S2, which
// stands for the world), as one range, with a VLAN of the task's hosts.
const Place kFreePorts[] = {{kRouterOnAStick, "S1", "fa0/1 , fa0/4 - 24 , g0/2", "10"},
                            {kVlanAndTrunk, "S1", "fa0/1 - 4 , fa0/6 - 24 , g0/2", "30"},
                            {kVlanAndTrunk, "S2", "fa0/1 - 24 , g0/2", "30"}};
// A range over the free ports and the ports where hosts are: the starting file's LAN ports
// fa0/2 and fa0/3 on the stick's switch, the rows' fa0/5 on the switch task's S1.
const Place kWithHostPorts[] = {{kRouterOnAStick, "S1", "fa0/1 - 24"}, {kVlanAndTrunk, "S1", "fa0/1 - 24"}};
// A trunk whose VLAN 1 holds only free ports.
const Place kVlanOneFree[] = {{kRouterOnAStick, "S1", "g0/1"}, {kVlanAndTrunk, "S1", "g0/1"}, {kVlanAndTrunk, "S2", "g0/1"}};
// The near end of each link to a provider router.
const Place kUplinkPorts[] = {{kStandardAcl, "R1", "g0/1"}, {kStaticNat, "R1", "g0/1"}, {kDefaultIntoOspf, "R3", "g0/0"}};
// An uplink and an address beyond it that the rows send the hosts' packets to.
const Place kBeyondUplink[] = {{kDefaultIntoOspf, "R3", "g0/0", "8.8.8.8"}, {kStaticNat, "R1", "g0/1", "203.0.113.1"}};
// A loopback's address on a router: a host's address in another router's LAN.
const Place kLanHostAddress[] = {{kDefaultIntoOspf, "R2", "192.168.100.7"}, {kDefaultIntoOspf, "R3", "192.168.100.7"},
                                 {kStaticRoutes, "R1", "192.168.2.7"}, {kStaticRoutes, "R2", "192.168.1.7"}};
// Another device's address (R1's, R3's, the provider's, R2's loopback).
const Place kDeviceAddress[] = {{kDefaultIntoOspf, "R3", "10.1.12.1"}, {kDefaultIntoOspf, "R1", "10.1.23.2"}, {kDefaultIntoOspf, "R2", "198.51.100.1"},
                                {kOspfLoopbacks, "R1", "172.16.2.1"}};
// An address of the uplink's subnet that no device holds: R3's connected route sends it
// out of the uplink.
const Place kUplinkSubnet[] = {{kDefaultIntoOspf, "R1", "198.51.100.3"}, {kDefaultIntoOspf, "R2", "198.51.100.3"}};

// The changes of these families on one task, from its network once the rows are typed.
QVector<Change> walkChanges(int qid, const SimConsole::Network& n) {
    using namespace SimConsole;
    QVector<Change> out;
    auto one = [&](const char* family, const QString& device, const QString& what, const QStringList& lines) {
        out.push_back({QLatin1String(family), device + u' ' + what, {{device, lines}}, true});
    };
    auto at = [&](const Place* first, const Place* last, auto each) {
        for (const Place* p = first; p != last; ++p)
            if (p->qid == qid) each(*p);
    };
    auto ranged = [](const Place& p, const QStringList& lines) { return QStringList{QStringLiteral("interface range ") + p.where} + lines; };
    at(std::begin(kFreePorts), std::end(kFreePorts), [&](const Place& p) {
        one("free ports shut through a range", p.device, QStringLiteral("free ports shut"), ranged(p, {"shutdown"}));
        one("free ports put in an unused VLAN and shut through a range", p.device, QStringLiteral("free ports in VLAN 999, shut"),
            ranged(p, {"switchport mode access", "switchport access vlan 999", "shutdown"}));
        one("free ports put in a hosts' VLAN through a range", p.device, QStringLiteral("free ports in VLAN ") + p.what,
            ranged(p, {QStringLiteral("switchport access vlan ") + p.what}));
        one("free ports secured through a range", p.device, QStringLiteral("free ports secured"),
            ranged(p, {"switchport mode access", "switchport port-security"}));
    });
    at(std::begin(kWithHostPorts), std::end(kWithHostPorts), [&](const Place& p) {
        one("ports where hosts are shut through a range with the free ports", p.device, QStringLiteral("%1 shut").arg(p.where), ranged(p, {"shutdown"}));
    });
    at(std::begin(kVlanOneFree), std::end(kVlanOneFree), [&](const Place& p) {
        one("VLAN 1 left off a trunk where only free ports sit in it", p.device, QStringLiteral("%1 allowed VLANs without 1").arg(p.where),
            {QStringLiteral("interface ") + p.where, "switchport trunk allowed vlan remove 1"});
    });
    const QStringList against{"deny ip any 224.0.0.0 15.255.255.255", "deny ip any host 255.255.255.255", "permit ip any any"};
    auto list = [](int number, const QStringList& entries) {
        QStringList lines;
        for (const QString& e : entries) lines << QStringLiteral("access-list %1 ").arg(number) + e;
        return lines;
    };
    at(std::begin(kUplinkPorts), std::end(kUplinkPorts), [&](const Place& p) {
        const Device* d = n.find(QLatin1String(p.device));
        const Interface* i = d ? d->findInterface(InterfaceNames::canonical(QLatin1String(p.where))) : nullptr;
        QVERIFY2(i, p.where);
        const QString in = QStringLiteral("interface ") + p.where;
        if (i->aclOut.isEmpty())
            one("an outbound list against multicast and broadcast on an uplink", p.device, QStringLiteral("%1 out against multicast").arg(p.where),
                list(171, against) + QStringList{in, "ip access-group 171 out"});
        if (i->aclIn.isEmpty())
            one("an inbound list against multicast and broadcast on an uplink", p.device, QStringLiteral("%1 in against multicast").arg(p.where),
                list(172, against) + QStringList{in, "ip access-group 172 in"});
    });
    at(std::begin(kBeyondUplink), std::end(kBeyondUplink), [&](const Place& p) {
        one("an outbound list against one address beyond an uplink", p.device, QStringLiteral("%1 out against %2").arg(p.where, p.what),
            list(174, {QStringLiteral("deny ip any host ") + p.what, "permit ip any any"}) + QStringList{QStringLiteral("interface ") + p.where, "ip access-group 174 out"});
    });
    auto loopback = [](const QString& address) {
        return QStringList{"interface loopback0", QStringLiteral("ip address %1 255.255.255.255").arg(address), "exit"};
    };
    at(std::begin(kLanHostAddress), std::end(kLanHostAddress),
       [&](const Place& p) { one("a loopback at a LAN host's address", p.device, QStringLiteral("loopback at ") + p.where, loopback(QLatin1String(p.where))); });
    at(std::begin(kDeviceAddress), std::end(kDeviceAddress),
       [&](const Place& p) { one("a loopback at a device's address", p.device, QStringLiteral("loopback at ") + p.where, loopback(QLatin1String(p.where))); });
    at(std::begin(kUplinkSubnet), std::end(kUplinkSubnet), [&](const Place& p) {
        one("a loopback at an address the uplink's connected route sends out", p.device, QStringLiteral("loopback at ") + p.where, loopback(QLatin1String(p.where)));
    });
    // On every router: discard routes, a router-id loopback (1.1.1.1 on the first device,
    // 2.2.2.2 on the second, ...), advertised where it runs OSPF; outbound lists against
    // OSPF's multicast on each link OSPF runs on.
    for (int dv = 0; dv < n.devices.size(); ++dv) {
        const Device& d = n.devices[dv];
        if (d.isSwitch) continue;
        one("discard routes for multicast and the loopback network", d.name, QStringLiteral("multicast and 127/8 to Null0"),
            {"ip route 224.0.0.0 240.0.0.0 Null0", "ip route 127.0.0.0 255.0.0.0 Null0"});
        const QString id = QStringLiteral("%1.%1.%1.%1").arg(dv + 1);
        one("a router-id loopback", d.name, QStringLiteral("router-id loopback ") + id, loopback(id));
        for (const OspfProcess& p : d.ospf) {
            one("a router-id loopback advertised into OSPF", d.name, QStringLiteral("router-id loopback %1 in OSPF %2").arg(id).arg(p.id),
                loopback(id) + QStringList{QStringLiteral("router ospf %1").arg(p.id), QStringLiteral("network %1 0.0.0.0 area 0").arg(id), "exit"});
            for (const Interface& i : d.interfaces) {
                const OspfProcess* in = nullptr;
                if (i.name.startsWith(QLatin1String("Loopback")) || !i.aclOut.isEmpty() || !n.ospfEnabled(d, i, nullptr, &in) || in->id != p.id) continue;
                one("an outbound list against OSPF's multicast on a router's links", d.name, QStringLiteral("%1 out against OSPF's multicast").arg(i.name),
                    list(173, {"deny ip any host 224.0.0.5", "deny ip any host 224.0.0.6", "permit ip any any"}) +
                        QStringList{QStringLiteral("interface ") + i.name, "ip access-group 173 out"});
            }
        }
        // On each link to a full OSPF neighbour without an inbound list: one against the
        // hellos (224.0.0.5), one against another protocol's multicast (224.0.0.10).
        QSet<QString> linked;
        for (const Network::Neighbour& nb : n.ospfNeighbours(d)) {
            const Interface* i = d.findInterface(nb.interfaceName);
            if (!nb.full() || !i || !i->aclIn.isEmpty() || linked.contains(i->name)) continue;
            linked.insert(i->name);
            const QStringList in{QStringLiteral("interface ") + i->name, "ip access-group 175 in"};
            one("an inbound list against OSPF's hellos on a link to a neighbour", d.name, QStringLiteral("%1 in against OSPF's hellos").arg(i->name),
                list(175, {"deny ip any host 224.0.0.5", "permit ip any any"}) + in);
            one("an inbound list against another protocol's multicast on a link to a neighbour", d.name,
                QStringLiteral("%1 in against 224.0.0.10").arg(i->name), list(175, {"deny ip any host 224.0.0.10", "permit ip any any"}) + in);
        }
    }
    return out;
}

// The changes a router's DHCP service invites: excluded addresses written otherwise
// (each line excluding or taking back a set of addresses), and an inbound list on the
// port where a pool's hosts sit: the port the start draws, else the first free port,
// given the pool's default router (or first address) by the change.
QVector<Change> dhcpChanges(const SimConsole::Network& n, const SimConsole::Device& d) {
    using namespace SimConsole;
    QVector<Change> out;
    auto add = [&](const char* family, const QString& what, const QStringList& lines) {
        out.push_back({QLatin1String(family), d.name + u' ' + what, {{d.name, lines}}, true});
    };
    auto served = [&](quint32 a) {
        return std::any_of(d.pools.begin(), d.pools.end(), [&](const DhcpPool& p) { return p.network && p.mask && (a & p.mask->value) == (p.network->value & p.mask->value); });
    };
    auto range = [](quint32 lo, quint32 hi) { return QStringLiteral("ip dhcp excluded-address %1 %2").arg(Ipv4{lo}.text(), Ipv4{hi}.text()); };
    for (const DhcpPool& p : d.pools) {
        if (!p.network || !p.mask) continue;
        const quint32 net = p.network->value & p.mask->value, broadcast = net | ~p.mask->value;
        const QString name = Ipv4{net}.text() + u'/' + QString::number(maskLength(p.mask->value));
        if (!served(broadcast + 1))
            add("an exclusion of a range no pool serves", QStringLiteral("exclusion beyond %1").arg(name), {range(broadcast + 1, broadcast + 10)});
        add("exclusions of a pool's network and broadcast addresses", QStringLiteral("network and broadcast of %1 excluded").arg(name),
            {QStringLiteral("ip dhcp excluded-address ") + Ipv4{net}.text(), QStringLiteral("ip dhcp excluded-address ") + Ipv4{broadcast}.text()});
        for (const auto& [first, last] : d.dhcpExcluded) {
            if ((first.value & p.mask->value) != net || last.value <= first.value) continue;
            const QString asked = QStringLiteral("no ") + range(first.value, last.value);
            const QString what = QStringLiteral("exclusion %1 %2 ").arg(first.text(), last.text());
            const quint32 middle = first.value + (last.value - first.value) / 2;
            add("the asked exclusion replaced by two that cover it", what + QStringLiteral("in two"), {asked, range(first.value, middle), range(middle + 1, last.value)});
            if (first.value == net + 1) {
                add("the asked exclusion replaced by one from the network address", what + QStringLiteral("from the network address"), {asked, range(net, last.value)});
                if (!served(net - 1))
                    add("the asked exclusion replaced by one from the network below", what + QStringLiteral("from the network below"), {asked, range(net - 6, last.value)});
            }
            add("the asked exclusion taken back", what + QStringLiteral("taken back"), {asked});
            add("the asked exclusion narrowed", what + QStringLiteral("narrowed"), {asked, range(first.value, last.value - 1)});
            add("the asked exclusion replaced by a wider one", what + QStringLiteral("widened"), {asked, range(first.value, last.value + 1)});
        }
        // The pool's LAN port: one up with an address in the pool's network, else the first
        // port neither addressed, cabled nor a LAN's, given the pool's default router.
        QStringList port;
        for (const Interface& i : d.interfaces)
            if (i.hasAddress && (i.address.value & p.mask->value) == net && n.lineUp(d, i)) {
                port = QStringList{QStringLiteral("interface ") + i.name};
                break;
            }
        for (const Interface& i : d.interfaces) {
            if (!port.isEmpty()) break;
            if (i.hasAddress || i.name.contains(u'.') || i.name.startsWith(QLatin1String("Loopback")) || n.peer(d.name, i.name) || n.lans.contains(d.name + u' ' + i.name))
                continue;
            const QString gateway = p.defaultRouters.isEmpty() ? Ipv4{net + 1}.text() : p.defaultRouters.first();
            port = QStringList{QStringLiteral("interface ") + i.name, QStringLiteral("ip address %1 %2").arg(gateway, p.mask->text()), QStringLiteral("no shutdown")};
        }
        if (port.isEmpty()) continue;
        const QString lan = Ipv4{net}.text() + u' ' + Ipv4{~p.mask->value}.text();
        auto listed = [&](const char* family, const QString& what, const QStringList& entries, const char* way) {
            add(family, QStringLiteral("port of %1 ").arg(name) + what, entries + port + QStringList{QStringLiteral("ip access-group 199 ") + way});
        };
        add("the pool's LAN port made", QStringLiteral("port of %1 made").arg(name), port);
        listed("the pool's LAN port letting the requests in", QStringLiteral("with the requests let in"),
               {"access-list 199 permit udp any any eq bootps", "access-list 199 permit ip " + lan + " any"}, "in");
        listed("the pool's LAN port letting everything in", QStringLiteral("with everything let in"), {"access-list 199 permit ip any any"}, "in");
        listed("the pool's LAN port taking the LAN's sources alone", QStringLiteral("with the LAN's sources alone"), {"access-list 199 permit ip " + lan + " any"}, "in");
        listed("the pool's LAN port dropping the requests", QStringLiteral("with the requests dropped"),
               {"access-list 199 deny udp host 0.0.0.0 host 255.255.255.255 eq bootps", "access-list 199 permit ip any any"}, "in");
        listed("the pool's LAN port sending the LAN's sources alone", QStringLiteral("with the LAN's sources alone out"), {"access-list 199 permit ip " + lan + " any"},
               "out");
    }
    return out;
}

// The changes of one task, from its network once the rows are typed (`n`) and as it
// starts (`start`); they name devices and interfaces as the networks do.
QVector<Change> changesOf(int qid, const SimConsole::Network& n, const SimConsole::Network& start) {
    using namespace SimConsole;
    QVector<Change> out;
    const QString other = QStringLiteral("Changed9x");
    for (int dv = 0; dv < n.devices.size(); ++dv) {
        const Device& d = n.devices[dv];
        const Device* started = start.find(d.name);
        // Round 4's changes are generated from what the rows left, and the console may
        // refuse one (a host entry an earlier entry holds); the changes after them are
        // written for the devices they go on, and the console must take them.
        bool generated = true;
        auto add = [&](const char* family, const QString& what, const QStringList& lines, bool mustTake = true) {
            out.push_back({QLatin1String(family), d.name + u' ' + what, {{d.name, lines}}, mustTake && !generated});
        };
        auto addTaken = [&](const char* family, const QString& what, const QStringList& lines) {
            out.push_back({QLatin1String(family), d.name + u' ' + what, {{d.name, lines}}, true});
        };
        // What a port leads to, by the starting file.
        auto peerIsRouter = [&](const Interface& i) {
            const auto p = n.peer(d.name, i.name);
            const Device* o = p ? n.find(p->first) : nullptr;
            return o && !o->isSwitch;
        };
        for (const Interface& i : d.interfaces) {
            const QString in = QStringLiteral("interface ") + i.name;
            const bool used = i.hasAddress || n.peer(d.name, i.name) || i.dot1q || i.modeSet;
            if (used && !i.shutdown) add("a used port shut", i.name + QStringLiteral(" shut"), {in, QStringLiteral("shutdown")});
            if (i.hasAddress) {
                const int length = maskLength(i.mask.value);
                const int changed = length < 30 ? length + 1 : length - 1;
                add("an address's mask one bit off", i.name + QStringLiteral(" mask /%1").arg(changed),
                    {in, QStringLiteral("ip address %1 %2").arg(i.address.text(), Ipv4{maskOf(changed)}.text())});
            }
            if (used) add("a description", i.name + QStringLiteral(" described"), {in, QStringLiteral("description changed by hand")});
            for (const auto& [have, want] : {std::pair{i.aclOut, QStringLiteral("in")}, std::pair{i.aclIn, QStringLiteral("out")}}) {
                if (have.isEmpty() || !(want == QLatin1String("in") ? i.aclIn : i.aclOut).isEmpty()) continue;
                add("a list applied the other way too", i.name + QStringLiteral(" list ") + have + QStringLiteral(" applied ") + want,
                    {in, QStringLiteral("ip access-group %1 %2").arg(have, want)});
            }
            if (i.switchport && i.modeSet && !i.trunk && i.accessVlan != 1)
                add("an access port back in VLAN 1", i.name + QStringLiteral(" back in VLAN 1"), {in, QStringLiteral("switchport access vlan 1")});
            if (i.switchport && i.modeSet && i.trunk) {
                const auto allowed = parseVlanList(i.allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i.allowedVlans);
                if (allowed && allowed->size() > 1)
                    add("a trunk narrowed to its first VLAN", i.name + QStringLiteral(" trunk narrowed"),
                        {in, QStringLiteral("switchport trunk allowed vlan %1").arg(allowed->first())});
                if (peerIsRouter(i)) {
                    add("the native VLAN changed on a trunk to a router", i.name + QStringLiteral(" native VLAN 99"),
                        {in, QStringLiteral("switchport trunk native vlan 99")});
                } else {
                    add("a switch-to-switch trunk's native VLAN changed at one end", i.name + QStringLiteral(" native VLAN 99"),
                        {in, QStringLiteral("switchport trunk native vlan 99")});
                }
            }
        }
        // Access lists: an entry dropped, one added before or after, two neighbours swapped.
        for (const Acl& a : d.acls) {
            QStringList entries;
            for (const AclEntry& e : a.entries) entries << e.action + u' ' + e.config;
            if (entries.isEmpty()) continue;
            // A host the first entry names, or one of its network.
            const QStringList first = a.entries[0].config.split(u' ', Qt::SkipEmptyParts);
            const QString host = first.value(0) == QLatin1String("any") ? QStringLiteral("10.0.0.1")
                                 : first.value(0) == QLatin1String("host") ? first.value(1)
                                                                             : first.value(0);
            const QStringList extra = a.extended ? QStringList{"permit ip any any", "deny ip any any", "permit tcp any any eq 80", "deny ip host " + host + " any",
                                                               "deny udp 172.31.0.0 0.0.255.255 any"}
                                                 : QStringList{"permit any", "deny any", "permit 172.31.0.0 0.0.255.255", "deny host " + host,
                                                               "deny 172.31.0.0 0.0.255.255"};
            const QString list = a.name;
            auto rewrite = [&](const QString& what, const QStringList& to) {
                add("a list's entries changed", QStringLiteral("list ") + list + u' ' + what, listLines(a, to));
            };
            for (qsizetype k = 0; k < entries.size(); ++k) {
                QStringList to = entries;
                to.removeAt(k);
                rewrite(QStringLiteral("without '%1'").arg(entries[k]), to);
            }
            for (const QString& e : extra) {
                rewrite(QStringLiteral("with '%1' before").arg(e), QStringList{e} + entries);
                rewrite(QStringLiteral("with '%1' after").arg(e), entries + QStringList{e});
                QStringList swapped = entries + QStringList{e};
                swapped.swapItemsAt(swapped.size() - 2, swapped.size() - 1);
                rewrite(QStringLiteral("with '%1' swapped with the entry before").arg(e), swapped);
            }
            for (qsizetype k = 0; k + 1 < entries.size(); ++k) {
                QStringList to = entries;
                to.swapItemsAt(k, k + 1);
                rewrite(QStringLiteral("with entries %1 and %2 swapped").arg(k + 1).arg(k + 2), to);
            }
            add("a remark on a list", QStringLiteral("list ") + list + QStringLiteral(" remark"),
                a.named ? QStringList{QStringLiteral("ip access-list %1 %2").arg(a.extended ? "extended" : "standard", a.name), "remark checked by hand", "exit"}
                        : QStringList{QStringLiteral("access-list %1 remark checked by hand").arg(a.name)});
        }
        // OSPF: an interface made passive, or all by default; the network type at one
        // end of a link; the backbone made a stub.
        for (const OspfProcess& p : d.ospf) {
            const QString process = QStringLiteral("router ospf %1").arg(p.id);
            for (const Interface& i : d.interfaces) {
                const OspfProcess* in = nullptr;
                if (!n.ospfEnabled(d, i, nullptr, &in) || in->id != p.id || p.isPassive(i.name)) continue;
                const bool loopback = i.name.startsWith(QLatin1String("Loopback"));
                add(loopback ? "an OSPF loopback made passive" : "an OSPF link made passive", QStringLiteral("passive ") + i.name,
                    {process, QStringLiteral("passive-interface ") + i.name});
                if (!loopback)
                    addTaken("OSPF point-to-point at one end of a link", i.name + QStringLiteral(" point-to-point"),
                        {QStringLiteral("interface ") + i.name, QStringLiteral("ip ospf network point-to-point")});
            }
            if (!p.passiveDefault) add("OSPF passive by default", QStringLiteral("passive by default"), {process, QStringLiteral("passive-interface default")});
            add("the backbone made a stub at one end", QStringLiteral("area 0 stub"), {process, QStringLiteral("area 0 stub")}, false);
        }
        // Static routes the rows made: another hop, another distance.
        for (const StaticRoute& r : d.routes) {
            if (started && started->routes.contains(r)) continue;
            const QString prefix = r.network.text() + u' ' + r.mask.text();
            if (const auto hop = Ipv4::parse(r.nextHop)) {
                add("a route of the rows through another hop", QStringLiteral("route %1 via another hop").arg(prefix),
                    {QStringLiteral("no ip route %1 %2").arg(prefix, r.nextHop), QStringLiteral("ip route %1 %2").arg(prefix, Ipv4{hop->value ^ 0x100u}.text())});
            }
            add("a route of the rows at distance 7", QStringLiteral("route %1 at distance 7").arg(prefix), {QStringLiteral("ip route %1 %2 7").arg(prefix, r.nextHop)});
        }
        // An extra route towards each neighbour.
        if (d.ipRouting)
            for (const Interface& i : d.interfaces) {
                if (!i.hasAddress || !n.lineUp(d, i)) continue;
                for (const Network::Endpoint& e : n.segment(dv, i.name)) {
                    const Interface* o = n.devices[e.device].findInterface(e.interfaceName);
                    if (!o || !o->hasAddress) continue;
                    add("a route to 10.99.0.0/16 through a neighbour", QStringLiteral("extra route via ") + o->address.text(),
                        {QStringLiteral("ip route 10.99.0.0 255.255.0.0 ") + o->address.text()});
                    break;
                }
            }
        // DHCP exclusions: one address more, or the asked range again in two halves.
        for (const auto& [first, last] : d.dhcpExcluded) {
            const QString range = first.text() + u' ' + last.text();
            add("a DHCP exclusion widened", QStringLiteral("exclusion %1 widened").arg(range),
                {QStringLiteral("ip dhcp excluded-address %1 %2").arg(first.text(), Ipv4{last.value + 1}.text())});
            if (last.value > first.value) {
                const quint32 middle = first.value + (last.value - first.value) / 2;
                add("a DHCP exclusion typed again in two halves", QStringLiteral("exclusion %1 again in two halves").arg(range),
                    {QStringLiteral("ip dhcp excluded-address %1 %2").arg(first.text(), Ipv4{middle}.text()),
                     QStringLiteral("ip dhcp excluded-address %1 %2").arg(Ipv4{middle + 1}.text(), last.text())});
            }
        }
        // A static translation to another global address; port mappings beside it; the
        // LAN of the inside interface overloaded to the outside one beside it.
        QString inside, outside;
        for (const Interface& i : d.interfaces) {
            if (i.natSide == QLatin1String("inside") && i.hasAddress && inside.isEmpty())
                inside = Ipv4{i.address.value & i.mask.value}.text() + u' ' + Ipv4{~i.mask.value}.text();
            if (i.natSide == QLatin1String("outside") && outside.isEmpty()) outside = i.name;
        }
        for (const NatRule& r : d.nat)
            if (r.isStatic && r.protocol.isEmpty()) {
                add("a static translation to another global address", QStringLiteral("static NAT of %1 to another address").arg(r.local.text()),
                    {QStringLiteral("no ip nat inside source static %1 %2").arg(r.local.text(), r.global.text()),
                     QStringLiteral("ip nat inside source static %1 %2").arg(r.local.text(), Ipv4{r.global.value + 1}.text())});
                const QString local = r.local.text(), global = r.global.text(), other = Ipv4{r.local.value + 1}.text();
                addTaken("a port mapping the whole-address translation already makes", QStringLiteral("tcp 80 of %1 mapped to itself").arg(local),
                         {QStringLiteral("ip nat inside source static tcp %1 80 %2 80").arg(local, global)});
                addTaken("a port mapping the whole-address translation already makes", QStringLiteral("udp 53 of %1 mapped to itself").arg(local),
                         {QStringLiteral("ip nat inside source static udp %1 53 %2 53").arg(local, global)});
                addTaken("a port mapping from another inside address", QStringLiteral("tcp 80 of %1 mapped from %2").arg(global, other),
                         {QStringLiteral("ip nat inside source static tcp %1 80 %2 80").arg(other, global)});
                addTaken("a port mapping to another inside port", QStringLiteral("tcp 80 of %1 mapped to port 8080").arg(global),
                         {QStringLiteral("ip nat inside source static tcp %1 8080 %2 80").arg(local, global)});
                if (!inside.isEmpty() && !outside.isEmpty())
                    addTaken("the LAN overloaded beside a static translation", QStringLiteral("the LAN overloaded to ") + outside,
                             {QStringLiteral("access-list 97 permit ") + inside, QStringLiteral("ip nat inside source list 97 interface %1 overload").arg(outside)});
            }
        if (d.sshVersion == 2) add("SSH version 1", QStringLiteral("SSH version 1"), {QStringLiteral("ip ssh version 1")});
        for (const LineConfig& l : d.lines)
            if (l.kind == QLatin1String("vty") && l.number == 0 && l.transport == QSet<QString>{QStringLiteral("ssh")}) {
                add("telnet on the first lines", QStringLiteral("telnet on the first lines"), {QStringLiteral("line vty 0 4"), QStringLiteral("transport input telnet")});
                // The task names lines 0 to 4: the same settings on every line.
                add("the asked line settings on lines 0 to 15", QStringLiteral("the asked settings on lines 0 to 15"),
                    {QStringLiteral("line vty 0 15"), QStringLiteral("login local"), QStringLiteral("transport input ssh")});
            }
        // Secrets and passwords; a privilege level and the looks of the lines.
        for (auto u = d.users.cbegin(); u != d.users.cend(); ++u) {
            add("a user's secret changed", QStringLiteral("user %1 another secret").arg(u.key()), {QStringLiteral("username %1 secret %2").arg(u.key(), other)});
            add("a user's privilege level", QStringLiteral("user %1 privilege 15").arg(u.key()),
                {QStringLiteral("username %1 privilege 15 %2 %3").arg(u.key(), u->isPassword ? "password" : "secret", u->secret)});
        }
        if (!d.enableSecret.isEmpty()) add("another enable secret", QStringLiteral("another enable secret"), {QStringLiteral("enable secret ") + other});
        for (const LineConfig& l : d.lines)
            if (!l.password.isEmpty())
                add("a line's password changed", QStringLiteral("line %1 %2 another password").arg(l.kind).arg(l.number),
                    {l.kind == QLatin1String("con") ? QStringLiteral("line con 0") : QStringLiteral("line vty %1 %1").arg(l.number), QStringLiteral("password ") + other});
        add("logging synchronous", QStringLiteral("logging synchronous"),
            {QStringLiteral("line con 0"), QStringLiteral("logging synchronous"), QStringLiteral("line vty 0 4"), QStringLiteral("logging synchronous")});
        add("an exec timeout", QStringLiteral("exec-timeout"), {QStringLiteral("line vty 0 4"), QStringLiteral("exec-timeout 5 0")});

        // --- The harmless changes candidates make, and the new harmful ones.
        generated = false;
        add("a user no line logs in with", QStringLiteral("a user no line logs in with"), {QStringLiteral("username extra9 secret Other9")});
        add("an outgoing access-class on the vty lines", QStringLiteral("access-class out"),
            {QStringLiteral("access-list 95 deny any"), QStringLiteral("line vty 0 4"), QStringLiteral("access-class 95 out")});
        // The forms that change nothing, at the prompts they are typed at.
        QVector<QStringList> forms{{"service timestamps debug datetime msec"}, {"service timestamps log datetime msec"}, {"no cdp run"}, {"cdp run"},
                                   {"lldp run"}, {"end", "clock set 10:30:00 1 March 2024", "configure terminal"}, {"end", "enable", "configure terminal"},
                                   {"line vty 0 4", "transport output ssh"}, {"line vty 0 4", "privilege level 15"}};
        if (d.isSwitch) {
            forms << QStringList{"spanning-tree mode rapid-pvst"} << QStringList{"vtp mode transparent"};
            for (const Interface& i : d.interfaces) {
                if (!i.switchport || !i.modeSet) continue;
                const QString in = QStringLiteral("interface ") + i.name;
                if (i.trunk) {
                    forms << QStringList{in, "spanning-tree portfast trunk"};
                } else {
                    forms << QStringList{in, "spanning-tree portfast"} << QStringList{in, "spanning-tree bpduguard enable"} << QStringList{in, "no cdp enable"};
                }
            }
        } else {
            forms << QStringList{"ip classless"} << QStringList{"ip nat translation timeout 3600"} << QStringList{"ip dhcp ping packets 0"}
                  << QStringList{"no ip dhcp conflict logging"};
            for (const Interface& i : d.interfaces)
                if (i.hasAddress && !i.name.startsWith(QLatin1String("Loopback")) && !i.name.contains(u'.')) {
                    const QString in = QStringLiteral("interface ") + i.name;
                    forms << QStringList{in, "mtu 1400"} << QStringList{in, "ip mtu 1400"} << QStringList{in, "no cdp enable"} << QStringList{in, "cdp enable"};
                    break;
                }
            for (const DhcpPool& p : d.pools) forms << QStringList{"ip dhcp pool " + p.name, "netbios-name-server 192.168.20.5", "exit"};
        }
        for (const QStringList& f : std::as_const(forms)) add("a console form that changes nothing", f.join(QStringLiteral("; ")), f);

        if (!d.isSwitch) {
            out += dhcpChanges(n, d);
            add("IPv6 routing with no IPv6 address", QStringLiteral("ipv6 unicast-routing"), {QStringLiteral("ipv6 unicast-routing")});
            add("a loopback with an address", QStringLiteral("a loopback with an address"),
                {QStringLiteral("interface loopback99"), QStringLiteral("ip address 10.99.99.1 255.255.255.255"), QStringLiteral("exit")});
            add(kWithDefault.value(qid).contains(d.name) ? "a default route to Null0 beside the router's default" : "a default route to Null0 on a router without one",
                QStringLiteral("default route to Null0"), {QStringLiteral("ip route 0.0.0.0 0.0.0.0 Null0")});
            // The first port that is neither addressed, cabled nor a LAN's.
            for (const Interface& i : d.interfaces)
                if (!i.hasAddress && i.shutdown && !i.name.contains(u'.') && !i.name.startsWith(QLatin1String("Loopback")) && !n.peer(d.name, i.name) &&
                    !n.lans.contains(d.name + u' ' + i.name)) {
                    add("an unused router port brought up with no address", i.name + QStringLiteral(" brought up"),
                        {QStringLiteral("interface ") + i.name, QStringLiteral("no shutdown")});
                    break;
                }
            for (const OspfProcess& p : d.ospf) {
                const QString process = QStringLiteral("router ospf %1").arg(p.id);
                if (p.defaultOriginate) {
                    add("default-information originate with a metric or metric type", QStringLiteral("originate with metric 10"),
                        {process, QStringLiteral("default-information originate metric 10")});
                    add("default-information originate with a metric or metric type", QStringLiteral("originate with metric-type 1"),
                        {process, QStringLiteral("default-information originate metric-type 1")});
                } else if (!kWithDefault.value(qid).contains(d.name)) {
                    add("default-information originate on a router with no default", QStringLiteral("originate without a default"),
                        {process, QStringLiteral("default-information originate")});
                }
            }
            for (const DhcpPool& p : d.pools) {
                add("a DHCP pool's lease or domain name", QStringLiteral("pool %1 lease 7").arg(p.name), {"ip dhcp pool " + p.name, "lease 7", "exit"});
                add("a DHCP pool's lease or domain name", QStringLiteral("pool %1 domain name").arg(p.name),
                    {"ip dhcp pool " + p.name, "domain-name office.example", "exit"});
            }
        } else {
            add("an empty VLAN made", QStringLiteral("VLAN 40 made"), {QStringLiteral("vlan 40"), QStringLiteral("exit")});
            QStringList trunks;
            QString access;
            int accessVlan = 0;
            for (const Interface& i : d.interfaces) {
                if (!i.switchport || !i.modeSet) continue;
                const QString in = QStringLiteral("interface ") + i.name;
                if (i.trunk) {
                    trunks << i.name;
                    continue;
                }
                if (access.isEmpty()) access = i.name, accessVlan = i.accessVlan;
                add("an empty VLAN left by a mistyped access VLAN", i.name + QStringLiteral(" in VLAN 3, then back"),
                    {in, QStringLiteral("switchport access vlan 3"), QStringLiteral("switchport access vlan %1").arg(i.accessVlan)});
            }
            for (const QString& t : std::as_const(trunks)) {
                const QString in = QStringLiteral("interface ") + t;
                if (!access.isEmpty())
                    add("a trunk given a dormant access VLAN through a range", t + QStringLiteral(" in a range with ") + access,
                        {QStringLiteral("interface range %1 , %2").arg(access, t), QStringLiteral("switchport access vlan %1").arg(accessVlan), in,
                         QStringLiteral("switchport mode trunk")});
                const QStringList vlans = kHostVlans.value(qid).split(u',');
                for (const QString& v : vlans)
                    add("a VLAN with hosts taken off a trunk", t + QStringLiteral(" without VLAN ") + v, {in, QStringLiteral("switchport trunk allowed vlan remove ") + v});
                add("a trunk limited to the VLANs that carry hosts", t + QStringLiteral(" allowed ") + vlans.join(u','),
                    {in, QStringLiteral("switchport trunk allowed vlan ") + vlans.join(u',')});
                add("a trunk limited to the VLANs that carry hosts", t + QStringLiteral(" allowed %1, then the rest added").arg(vlans.first()),
                    {in, QStringLiteral("switchport trunk allowed vlan ") + vlans.first(), QStringLiteral("switchport trunk allowed vlan add ") + vlans.mid(1).join(u',')});
            }
            for (auto v = d.vlans.cbegin(); v != d.vlans.cend(); ++v) {
                if (v.key() == 1 || v.key() >= 1002) continue;
                add("a VLAN name in another letter case", QStringLiteral("VLAN %1 named in small letters").arg(v.key()),
                    {QStringLiteral("vlan %1").arg(v.key()), QStringLiteral("name ") + v.value().toLower(), QStringLiteral("exit")});
                bool hosts = false;
                for (const Interface& i : d.interfaces) hosts = hosts || (i.switchport && i.modeSet && !i.trunk && i.accessVlan == v.key());
                if (!hosts) continue;
                add("a VLAN with hosts shut", QStringLiteral("VLAN %1 shut").arg(v.key()), {QStringLiteral("vlan %1").arg(v.key()), QStringLiteral("shutdown"), QStringLiteral("exit")});
                add("a VLAN with hosts suspended", QStringLiteral("VLAN %1 suspended").arg(v.key()),
                    {QStringLiteral("vlan %1").arg(v.key()), QStringLiteral("state suspend"), QStringLiteral("exit")});
            }
        }
    }
    // The changes the task's tables above state.
    auto one = [&](const char* family, const QString& device, const QString& what, const QStringList& lines) {
        out.push_back({QLatin1String(family), device + u' ' + what, {{device, lines}}, true});
    };
    for (const auto& [device, line] : kPartOfLan.values(qid)) one("a route that sends part of a LAN elsewhere", device, line, {line});
    for (const Management& m : kManagement.values(qid))
        one("a switch's management address and gateway inside a LAN", m.device, QStringLiteral("managed in VLAN %1").arg(m.vlan),
            {QStringLiteral("interface vlan %1").arg(m.vlan), "ip address " + m.address, "no shutdown", "exit", "ip default-gateway " + m.gateway});
    for (const Relay& r : kRelays.values(qid)) {
        const QStringList relay{"interface " + r.port, "ip helper-address " + r.serverAddress, "exit"};
        one("a relay to a server without a pool for the LAN", r.device, "relay to " + r.serverAddress, relay);
        out.push_back({QStringLiteral("a relay to a server with a pool for the LAN"), r.device + QStringLiteral(" relay to a pool on ") + r.server,
                       {{r.server, {"ip dhcp pool RELAYED", "network " + r.network, "default-router " + r.gateway, "exit"}}, {r.device, relay}}, true});
    }
    // Across devices: the native VLAN at both ends of a trunk between switches; OSPF on
    // every interface of both routers of the static-route task.
    for (const Link& l : n.links) {
        const Device *a = n.find(l.deviceA), *b = n.find(l.deviceB);
        if (!a || !b || !a->isSwitch || !b->isSwitch) continue;
        const QStringList native{"switchport trunk native vlan 99"};
        out.push_back({QStringLiteral("the native VLAN changed at both ends of a trunk"), l.deviceA + QStringLiteral(" and ") + l.deviceB + QStringLiteral(" native VLAN 99"),
                       {{l.deviceA, QStringList{"interface " + l.interfaceA} + native}, {l.deviceB, QStringList{"interface " + l.interfaceB} + native}}, true});
    }
    if (qid == kStaticRoutes) {
        const QStringList ospf{"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0", "exit"};
        out.push_back({QStringLiteral("OSPF on every interface where the static routes still win"), QStringLiteral("R1 and R2 OSPF everywhere"), {{"R1", ospf}, {"R2", ospf}}, true});
    }
    out += walkChanges(qid, n);
    return out;
}

// A transcript: the task's rows typed as written, then each part's lines on its device
// from global configuration. `refused` gets the lines the console refused.
QString typedAfter(const SimCheck::Task& task, const QStringList& rows, const QVector<QPair<QString, QStringList>>& parts, QStringList* refused) {
    SimConsole::RouterConsole c;
    play(c, task, rows);
    for (const auto& [device, lines] : parts) {
        const int s = ConsoleScript::sessionOf(c, device);
        if (s < 0 || !ConsoleScript::toConfiguration(c, s)) {
            *refused << device;
            continue;
        }
        for (const QString& line : lines)
            if (!c.run(s, line)) *refused << device + u':' + line;
    }
    return c.transcript();
}

// The shapes of large pastes, each on a task it fits, at counts that judge quickly: the
// task's device and the lines pasted there.
struct Paste {
    int qid;
    const char* device;
    const char* what;
    QStringList lines;
};
QVector<Paste> largePastes() {
    auto dotted = [](quint32 a) { return SimConsole::Ipv4{a}.text(); };
    QVector<Paste> out;
    QStringList users, statics, nulls, loopbacks, subinterfaces, svis{"vlan 100-199", "exit"}, routes, vlans{"vlan 100-1000", "exit"}, ospf{"router ospf 1"},
        ranges;
    for (int k = 0; k < 300; ++k) {
        users << QStringLiteral("username user%1 secret Secret%1").arg(k);
        statics << QStringLiteral("ip nat inside source static %1 %2").arg(dotted((10u << 24) + (50u << 16) + quint32(k)), dotted((198u << 24) + (18u << 16) + quint32(k)));
        ranges << QStringLiteral("access-list 150 permit tcp any any range %1 %2").arg(1000 + 7 * k).arg(1003 + 7 * k);
    }
    // Interfaces by the hundred: each new interface costs the console most.
    for (int k = 0; k < 100; ++k) {
        loopbacks << QStringLiteral("interface loopback%1").arg(k + 10) << QStringLiteral("ip address %1 255.255.255.255").arg(dotted((10u << 24) + (200u << 16) + quint32(k)));
        subinterfaces << QStringLiteral("interface g0/0.%1").arg(k + 100) << QStringLiteral("encapsulation dot1q %1").arg(k + 100)
                      << QStringLiteral("ip address %1 255.255.255.0").arg(dotted((10u << 24) + (201u << 16) + (quint32(k) << 8) + 1));
        svis << QStringLiteral("interface vlan %1").arg(k + 100) << QStringLiteral("ip address %1 255.255.255.0").arg(dotted((10u << 24) + (202u << 16) + (quint32(k) << 8) + 1))
             << QStringLiteral("no shutdown");
    }
    // Host routes spread over the address space, away from the tasks' networks.
    for (quint32 k = 1; nulls.size() < 1000; ++k) {
        const quint32 a = k * 2654435761u;
        if ((a >> 24) == 0 || (a >> 24) == 127 || (a >> 24) >= 224 || (a >> 16) == 0xc0a8 || (a >> 8) == 0xcb0071 || (a >> 24) == 10) continue;
        nulls << QStringLiteral("ip route %1 255.255.255.255 Null0").arg(dotted(a));
    }
    for (int k = 0; k < 1000; ++k) {
        routes << QStringLiteral("ip route %1 255.255.255.0 10.0.12.2").arg(dotted((10u << 24) + (100u << 16) + (quint32(k) << 8)));
        ospf << QStringLiteral("network %1 0.0.0.255 area 0").arg(dotted((10u << 24) + (100u << 16) + (quint32(k) << 8)));
    }
    for (int p = 6; p <= 24; ++p)
        vlans << QStringLiteral("interface fa0/%1").arg(p) << "switchport mode access" << QStringLiteral("switchport access vlan %1").arg(100 + p)
              << QStringLiteral("switchport voice vlan %1").arg(500 + p);
    ranges << "interface g0/1" << "ip access-group 150 in";
    out << Paste{kSshOnly, "R1", "users", users} << Paste{kStaticNat, "R1", "static translations", statics}
        << Paste{kStandardAcl, "R1", "host routes to Null0", nulls} << Paste{kStaticRoutes, "R1", "loopbacks", loopbacks}
        << Paste{kRouterOnAStick, "R1", "subinterfaces", subinterfaces} << Paste{kVlanAndTrunk, "S1", "VLAN interfaces", svis}
        << Paste{kStaticRoutes, "R1", "routes", routes} << Paste{kVlanAndTrunk, "S1", "VLANs with ports and voice VLANs", vlans}
        << Paste{kOspfLoopbacks, "R1", "OSPF networks", ospf} << Paste{kStandardAcl, "R1", "port-range entries", ranges};
    return out;
}

// Per task, a change that is plainly harmful, to end a paste with.
const QHash<int, QPair<QString, QStringList>> kHarmful{
    {kSshOnly, {"R1", {"line vty 0 4", "transport input telnet"}}},
    {kStaticNat, {"R1", {"ip route 192.168.10.128 255.255.255.128 Null0"}}},
    {kStandardAcl, {"R1", {"ip route 192.168.10.5 255.255.255.255 Null0"}}},  // a route that steals a LAN host
    {kStaticRoutes, {"R1", {"ip route 192.168.2.128 255.255.255.128 Null0"}}},
    {kRouterOnAStick, {"R1", {"ip route 192.168.20.128 255.255.255.128 Null0"}}},
    {kVlanAndTrunk, {"S1", {"vlan 30", "shutdown", "exit"}}},
    {kOspfLoopbacks, {"R1", {"router ospf 1", "passive-interface default"}}},
};

}  // namespace

class TestBankSim : public QObject {
    Q_OBJECT
    QString programDir;
    QSqlDatabase shipped() const { return QSqlDatabase::database(kShipped); }
    QVector<SimCheck::Task> simTasks;  // every router task of the bank, by question

    // A task's rows as the script helper types them ("DEVICE:command").
    static QStringList typedRows(const SimCheck::Task& task) {
        QStringList rows;
        for (const SimCheck::Task::Row& r : task.rows) rows << r.device + u':' + r.command;
        return rows;
    }

private slots:
    void initTestCase() {
        programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR");
        const QString error = BankCheck::openShipped(kShipped);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QSqlQuery q(shipped());
        QVERIFY(q.exec(QStringLiteral("SELECT QId FROM Questions WHERE QType = 'SIM' ORDER BY QId")));
        while (q.next()) {
            SimCheck::Task task;
            QString loadError;
            QVERIFY2(SimCheck::loadTask(shipped(), programDir, q.value(0).toInt(), &task, &loadError), qPrintable(loadError));
            simTasks.push_back(task);
        }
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
        // A range brings up its other port too: with no address and nothing plugged in,
        // it carries nothing.
        QTest::newRow("1018 through an interface range") << int(kInterfaceUp)
            << r1 + on("R1", {"interface range g0/0 - 1", "no shutdown", "int g0/0", "ip address 192.168.50.1 255.255.255.0"}) << true;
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
        // fa0/6 is a free port: it carries no one, whatever its VLAN.
        QTest::newRow("1079 a neighbouring port in the range too") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "interface range fa0/5 - 6", "switchport mode access", "switchport access vlan 30",
                              "int g0/1", "switchport trunk encapsulation dot1q", "switchport mode trunk"})
            << true;
        QTest::newRow("1079 trunk and access swapped") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "name SALES", "int g0/1", "sw mo acc", "sw acc vlan 30", "int fa0/5", "sw mo tr"}) << false;
        QTest::newRow("1079 name refused outside the VLAN") << int(kVlanAndTrunk)
            << s1 + on("S1", {"vlan 30", "exit", "name SALES", "int fa0/5", "sw mo acc", "sw acc vlan 30", "int g0/1", "sw mo tr"}) << false;
        // S2 stands for the world beyond S1's uplink: VLAN 30 must cross into it; VLAN 1
        // holds only S1's free ports, which carry no one.
        const QStringList vlanTask = s1 + on("S1", {"vlan 30", "name SALES", "int fa0/5", "sw mo acc", "sw acc vlan 30", "int g0/1", "sw mo tr"});
        QTest::newRow("1079 VLAN 30 taken off the uplink") << int(kVlanAndTrunk) << vlanTask + on("S1", {"sw tr allowed vlan remove 30"}) << false;
        QTest::newRow("1079 the uplink limited to VLANs 1 and 30") << int(kVlanAndTrunk) << vlanTask + on("S1", {"sw tr allowed vlan 1,30"}) << true;
        QTest::newRow("1079 the uplink limited to VLAN 30") << int(kVlanAndTrunk) << vlanTask + on("S1", {"sw tr allowed vlan 30"}) << true;
        QTest::newRow("1079 S2's end an access port") << int(kVlanAndTrunk) << vlanTask + on("S2", {"en", "conf t", "int g0/1", "sw mo acc"}) << false;
        QTest::newRow("1079 VLAN 30 made on S2 too") << int(kVlanAndTrunk) << vlanTask + on("S2", {"en", "conf t", "vlan 30", "name SALES"}) << true;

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
        // What reaches the server, and what leaves the LAN, as translated.
        const QStringList natTask = r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "int g0/0", "ip nat inside", "int g0/1", "ip nat outside",
                                                   "exit"});
        QTest::newRow("1169 the web port mapped to itself as well") << int(kStaticNat)
            << natTask + on("R1", {"ip nat inside source static tcp 192.168.10.20 80 203.0.113.5 80"}) << true;
        QTest::newRow("1169 the web port mapped from another host") << int(kStaticNat)
            << natTask + on("R1", {"ip nat inside source static tcp 192.168.10.21 80 203.0.113.5 80"}) << false;
        QTest::newRow("1169 the web port mapped to another port") << int(kStaticNat)
            << natTask + on("R1", {"ip nat inside source static tcp 192.168.10.20 8080 203.0.113.5 80"}) << false;
        QTest::newRow("1169 the LAN overloaded beside") << int(kStaticNat)
            << natTask + on("R1", {"access-list 1 permit 192.168.10.0 0.0.0.255", "ip nat inside source list 1 interface g0/1 overload"}) << false;
        QTest::newRow("1169 inside removed") << int(kStaticNat)
            << r1 + on("R1", {"ip nat inside source static 192.168.10.20 203.0.113.5", "int g0/0", "ip nat inside", "int g0/1", "ip nat outside",
                              "int g0/0", "no ip nat inside"})
            << false;

        QTest::newRow("1109 exclusion from the pool") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0", "ip dhcp excluded-address 192.168.20.1 192.168.20.10",
                              "ip dhcp pool OFFICE", "dns-server 192.168.20.5", "default-router 192.168.20.1"})
            << true;
        QTest::newRow("1109 abbreviated") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po OFFICE", "netw 192.168.20.0 255.255.255.0", "def 192.168.20.1",
                              "dns 192.168.20.5", "exit"})
            << true;
        // A pool's name compares without case.
        QTest::newRow("1109 abbreviated, the pool's name in another case") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp ex 192.168.20.1 192.168.20.10", "ip dhcp po office", "netw 192.168.20.0 255.255.255.0", "def 192.168.20.1",
                              "dns 192.168.20.5", "exit"})
            << true;
        QTest::newRow("1109 router in another pool") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.10", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                              "dns-server 192.168.20.5", "ip dhcp pool GUEST", "default-router 192.168.20.1"})
            << false;
        // The exclusion as a set: the asked addresses excluded, the others by what the pool leases.
        const QStringList dhcpTask = r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.10", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                                                    "default-router 192.168.20.1", "dns-server 192.168.20.5", "exit"});
        QTest::newRow("1109 a range no pool serves excluded beside") << int(kDhcpPool)
            << dhcpTask + on("R1", {"ip dhcp excluded-address 192.168.30.1 192.168.30.10"}) << true;
        QTest::newRow("1109 the network and broadcast addresses excluded beside") << int(kDhcpPool)
            << dhcpTask + on("R1", {"ip dhcp excluded-address 192.168.20.0", "ip dhcp excluded-address 192.168.20.255"}) << true;
        QTest::newRow("1109 the asked range from the network address") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp excluded-address 192.168.20.0 192.168.20.10", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                              "default-router 192.168.20.1", "dns-server 192.168.20.5"})
            << true;
        QTest::newRow("1109 the asked range one address short") << int(kDhcpPool)
            << r1 + on("R1", {"ip dhcp excluded-address 192.168.20.1 192.168.20.9", "ip dhcp pool OFFICE", "network 192.168.20.0 255.255.255.0",
                              "default-router 192.168.20.1", "dns-server 192.168.20.5"})
            << false;
        // The LAN's port made, with an inbound list: the requests come from 0.0.0.0.
        const QStringList lanPort = on("R1", {"interface g0/0", "ip address 192.168.20.1 255.255.255.0", "no shutdown", "ip access-group 100 in"});
        QTest::newRow("1109 the LAN's port taking DHCP and the LAN's sources") << int(kDhcpPool)
            << dhcpTask + on("R1", {"access-list 100 permit udp any any eq bootps", "access-list 100 permit ip 192.168.20.0 0.0.0.255 any"}) + lanPort << true;
        QTest::newRow("1109 the LAN's port taking the LAN's sources alone") << int(kDhcpPool)
            << dhcpTask + on("R1", {"access-list 100 permit ip 192.168.20.0 0.0.0.255 any"}) + lanPort << false;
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
        // Lines 5 to 15 opened to the same user by the same SSH as lines 0 to 4: which
        // lines carry the way in does not matter while one does.
        QTest::newRow("1270 all sixteen lines") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa general-keys modulus 1024",
                              "username admin privilege 15 secret Tr41ner", "username admin secret Tr41ner", "ip ssh version 2",
                              "line vty 0 15", "login local", "transport input ssh"})
            << true;
        // A user is kept by case: ADMIN is one more user who can log in.
        QTest::newRow("1270 another user whose name differs in case") << int(kSshOnly)
            << r1 + on("R1", {"ip domain-name lab.example", "crypto key generate rsa modulus 1024", "username admin secret Tr41ner",
                              "username ADMIN secret Other1", "ip ssh version 2"}) + lines
            << false;
        // Lines 3 and 4, which the rows set, keep their defaults.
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

    // The devices that stand for the world beyond an uplink, in each task's network once
    // its rows are typed: the provider router of the edge and three-router files, the
    // distribution switch S2 of the switch file, none elsewhere.
    void providers_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QStringList>("providers");
        QTest::newRow("1018 a router alone") << int(kInterfaceUp) << QStringList{};
        QTest::newRow("1199 two routers with LANs") << int(kStaticRoutes) << QStringList{};
        QTest::newRow("1251 two routers with loopbacks") << int(kOspfLoopbacks) << QStringList{};
        QTest::newRow("1079 the access switch and the distribution switch") << int(kVlanAndTrunk) << QStringList{"S2"};
        QTest::newRow("1229 the edge router and its provider") << int(kStandardAcl) << QStringList{"ISP"};
        QTest::newRow("1169 the edge router and its provider") << int(kStaticNat) << QStringList{"ISP"};
        QTest::newRow("1109 a router alone") << int(kDhcpPool) << QStringList{};
        QTest::newRow("1270 a router alone") << int(kSshOnly) << QStringList{};
        QTest::newRow("1138 a router on a stick") << int(kRouterOnAStick) << QStringList{};
        QTest::newRow("1049 three routers and their provider") << int(kDefaultIntoOspf) << QStringList{"ISP"};
    }
    void providers() {
        QFETCH(int, qid);
        QFETCH(QStringList, providers);
        SimCheck::Task task;
        QString error;
        QVERIFY2(SimCheck::loadTask(shipped(), programDir, qid, &task, &error), qPrintable(error));
        QStringList rows;
        for (const SimCheck::Task::Row& r : std::as_const(task.rows)) rows << r.device + u':' + r.command;
        SimConsole::RouterConsole c;
        play(c, task, rows);
        QCOMPARE(SimConsole::worldProviders(c.network()), providers);
    }

    // Over every task of the bank: its rows typed as written are right; each change of
    // the families above, generated where it applies to the task's devices and typed
    // after the rows, is judged as stated by hand: harmless ones right, harmful ones
    // wrong, a task's exception as it says. The counts per family are printed.
    void generatedChanges() {
        struct Count {
            int harmless = 0, harmful = 0, refused = 0;
        };
        QMap<QString, Count> counts;
        QSet<QString> excepted;
        int tasks = 0;
        QStringList wrong;
        for (const SimCheck::Task& task : std::as_const(simTasks)) {
            ++tasks;
            // The rows as written, then the changes one at a time.
            const QStringList rows = typedRows(task);
            SimConsole::RouterConsole base;
            play(base, task, rows);
            QVERIFY2(SimCheck::judged(task, base.transcript()).right(), qPrintable(QStringLiteral("question %1 as written").arg(task.qid)));
            SimConsole::RouterConsole started;
            play(started, task, {});
            for (const Change& change : changesOf(task.qid, base.network(), started.network())) {
                const QString where = QStringLiteral("question %1, %2").arg(task.qid).arg(change.what);
                const Family* family = familyOf(change.family);
                QVERIFY2(family, qPrintable(change.family));
                std::optional<bool> harmless;
                if (family->harmless >= 0) harmless = family->harmless == 1;
                for (const Exception& e : kExceptions)
                    if (e.qid == task.qid && change.what == QLatin1String(e.what)) {
                        harmless = e.harmless;
                        excepted.insert(QStringLiteral("%1 %2").arg(e.qid).arg(QLatin1String(e.what)));
                    }
                if (!harmless) {
                    wrong << where + QStringLiteral(": no verdict stated");
                    continue;
                }
                SimConsole::RouterConsole c;
                play(c, task, rows);
                QStringList refusedLines;
                for (const auto& [device, lines] : change.parts)
                    QVERIFY2(ConsoleScript::play(c, on(device, lines), &refusedLines, ConsoleScript::Begin::InConfiguration), qPrintable(where));
                Count& count = counts[change.family];
                if (!refusedLines.isEmpty()) {
                    ++count.refused;  // not a change this console makes: nothing to judge
                    if (change.mustTake) wrong << where + QStringLiteral(": the console refuses ") + refusedLines.join(QStringLiteral("; "));
                    continue;
                }
                ++(*harmless ? count.harmless : count.harmful);
                const SimConsole::Judgement j = SimCheck::judged(task, c.transcript());
                if (j.right() != *harmless)
                    wrong << QStringLiteral("%1 [%2]: judged %3, stated %4 (%5)")
                                 .arg(where, change.family, j.right() ? QStringLiteral("right") : QStringLiteral("wrong"),
                                      *harmless ? QStringLiteral("harmless") : QStringLiteral("harmful"), j.differences.join(QStringLiteral("; ")));
            }
        }
        // Every exception stands for a change that was made.
        for (const Exception& e : kExceptions)
            if (!excepted.contains(QStringLiteral("%1 %2").arg(e.qid).arg(QLatin1String(e.what))))
                wrong << QStringLiteral("question %1: no change '%2' was generated for its exception").arg(e.qid).arg(QLatin1String(e.what));
        Count total;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            qInfo("%-62s %3d harmless, %3d harmful, %2d refused", qPrintable(it.key()), it->harmless, it->harmful, it->refused);
            total.harmless += it->harmless;
            total.harmful += it->harmful;
            total.refused += it->refused;
        }
        qInfo("%d tasks, %d families: %d harmless changes tried, %d harmful tried, %d refused by the console", tasks, int(counts.size()), total.harmless,
              total.harmful, total.refused);
        for (const QString& w : std::as_const(wrong)) qWarning("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 changes not judged as stated (listed above)").arg(wrong.size())));
        QVERIFY(tasks == 10 && total.harmless > 0 && total.harmful > 0);
    }

    // Over every task of the bank, each row that sets something where the rows leave it
    // (not a mode or a context the rows after it need) left out of the rows as written,
    // alone and with something no row sets added on one of the devices (a user, a VLAN,
    // a DHCP pool, a loopback with an address): the task is wrong, and every row met
    // keeps its mark, whatever the missing row leaves different elsewhere in the
    // network (a neighbour not formed, a route not learnt, a link down), since those
    // differences go once the rows are all typed, and whatever was added, since no row
    // owns it. Added to the rows as written, the same changes nothing a host or a user
    // meets (a user no line logs in with, an empty VLAN, a pool on a network no host is
    // on, a loopback that receives nothing a host sends): the task is right, but where
    // a task says otherwise below.
    void rowLeftOut() {
        int tried = 0, spread = 0, added = 0;
        QStringList wrong;
        // What is added, by turns over the devices and the kinds a device takes.
        auto additions = [](const SimConsole::Device& d) {
            QVector<QStringList> out{{QStringLiteral("username added9 secret Other9")}};
            if (d.isSwitch) {
                out << QStringList{QStringLiteral("vlan 999"), QStringLiteral("exit")};
            } else {
                out << QStringList{QStringLiteral("ip dhcp pool ADDED9"), QStringLiteral("network 10.99.0.0 255.255.0.0"), QStringLiteral("exit")};
                out << QStringList{QStringLiteral("interface loopback99"), QStringLiteral("ip address 10.99.99.1 255.255.255.255"), QStringLiteral("exit")};
            }
            return out;
        };
        // The additions that change what a host or a user meets on a task, as its
        // network is (the same readings as the generated changes').
        struct Harmful {
            int qid;
            const char* device;
            const char* first;  // the addition's first line
            const char* why;
        };
        const Harmful harmful[] = {
            {kSshOnly, "R1", "username added9 secret Other9", "the vty lines log in with local users: the new user gets in"},
        };
        auto harmless = [&](int qid, const QString& device, const QStringList& addition) {
            for (const Harmful& h : harmful)
                if (h.qid == qid && device == QLatin1String(h.device) && addition.first() == QLatin1String(h.first)) return false;
            return true;
        };
        int harmfulAdded = 0;
        int turn = 0;
        for (const SimCheck::Task& task : std::as_const(simTasks)) {
            for (qsizetype k = 0; k < task.rows.size(); ++k) {
                QString mode;
                const SimConsole::Match m = SimConsole::RouterConsole::resolve(SimConsole::RouterConsole::modeOfSuffix(task.rows[k].prompt), task.rows[k].command, &mode);
                QVERIFY(m.status == SimConsole::Match::Ok);
                const QString handler = m.command->handler;
                if (handler == QLatin1String("enable") || handler == QLatin1String("configure") ||
                    !SimConsole::RouterConsole::contextEntered(handler, m.args).isEmpty())
                    continue;
                QStringList rows, all;
                for (qsizetype i = 0; i < task.rows.size(); ++i) {
                    all << task.rows[i].device + u':' + task.rows[i].command;
                    if (i != k) rows << all.last();
                }
                // The addition of this turn.
                SimConsole::RouterConsole started;
                play(started, task, {});
                const int device = turn % started.count();
                const QVector<QStringList> kinds = additions(started.network().devices[started.session(device).device]);
                const QStringList addition = kinds[(turn / started.count()) % kinds.size()];
                ++turn;
                for (const bool adding : {false, true}) {
                    SimConsole::RouterConsole c;
                    play(c, task, rows);
                    if (adding) {
                        QStringList refused;
                        QVERIFY(ConsoleScript::play(c, on(c.deviceName(device), addition), &refused, ConsoleScript::Begin::InConfiguration));
                        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
                    }
                    const SimConsole::Judgement j = SimCheck::judged(task, c.transcript());
                    ++tried;
                    spread += j.differences.isEmpty() ? 0 : 1;
                    QString met, marks;
                    for (qsizetype i = 0; i < j.met.size(); ++i) {
                        met += j.met[i] ? u'1' : u'0';
                        marks += j.marks[i] ? u'1' : u'0';
                    }
                    if (j.right() || marks != met)
                        wrong << QStringLiteral("question %1 without '%2'%3: met %4, marks %5 (%6)")
                                     .arg(task.qid)
                                     .arg(task.rows[k].command, adding ? QStringLiteral(", with '") + addition.join(QStringLiteral("; ")) + u'\'' : QString(),
                                          met, marks, j.differences.join(QStringLiteral("; ")));
                }
                SimConsole::RouterConsole c;
                play(c, task, all);
                QStringList refused;
                QVERIFY(ConsoleScript::play(c, on(c.deviceName(device), addition), &refused, ConsoleScript::Begin::InConfiguration));
                QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
                ++added;
                const bool expected = harmless(task.qid, c.deviceName(device), addition);
                harmfulAdded += expected ? 0 : 1;
                const SimConsole::Judgement j = SimCheck::judged(task, c.transcript());
                if (j.right() != expected)
                    wrong << QStringLiteral("question %1 with '%2' added on %3 is %4, stated %5 (%6)")
                                 .arg(task.qid)
                                 .arg(addition.join(QStringLiteral("; ")), c.deviceName(device), j.right() ? QStringLiteral("right") : QStringLiteral("wrong"),
                                      expected ? QStringLiteral("harmless") : QStringLiteral("harmful"), j.differences.join(QStringLiteral("; ")));
            }
        }
        qInfo("%d transcripts with a row left out, %d of them with something added; %d rows as written with it added, %d of them harmful", tried,
              tried / 2, added, harmfulAdded);
        for (const QString& w : std::as_const(wrong)) qWarning("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 transcripts not judged as stated (listed above)").arg(wrong.size())));
        // Most rows left out change what the network does beyond their own setting.
        QVERIFY2(tried > 50 && added > 25 && spread * 2 > tried, qPrintable(QStringLiteral("%1 of %2").arg(spread).arg(tried)));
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
        QVERIFY2(full.screenText(0).contains(QStringLiteral("O*E2  0.0.0.0/0 [110/1] via 10.1.12.2")), qPrintable(full.screenText(0)));
    }
    // Past the bounds the fallback never judges right what the full comparison judges
    // wrong: over every change the generated families make (harmful and harmless), and
    // over the shapes of large pastes alone and ended by a harmful change, each judged
    // with the bounds forced to none and as they are.
    void fallbackNeverLooser() {
        QHash<int, SimCheck::Task> tasks;
        QHash<int, QStringList> rowsOf;
        struct Case {
            int qid;
            QString what;
            QVector<QPair<QString, QStringList>> parts;
        };
        QVector<Case> cases;
        for (const SimCheck::Task& task : std::as_const(simTasks)) {
            const QStringList rows = typedRows(task);
            SimConsole::RouterConsole base, started;
            play(base, task, rows);
            play(started, task, {});
            cases.push_back({task.qid, QStringLiteral("as written"), {}});
            for (const Change& change : changesOf(task.qid, base.network(), started.network())) cases.push_back({task.qid, change.what, change.parts});
            tasks.insert(task.qid, task);
            rowsOf.insert(task.qid, rows);
        }
        for (const Paste& p : largePastes()) {
            const QPair<QString, QStringList> paste{QLatin1String(p.device), p.lines};
            cases.push_back({p.qid, QStringLiteral("%1 pasted").arg(QLatin1String(p.what)), {paste}});
            cases.push_back({p.qid, QStringLiteral("%1 pasted, then a harmful change").arg(QLatin1String(p.what)), {paste, kHarmful.value(p.qid)}});
        }
        // The phones of fa0/2 ride the guests' VLAN 20 to the router's 192.168.20.1: wrong
        // (a fallback that left voice VLANs out found it right).
        cases.push_back({kRouterOnAStick, QStringLiteral("a voice VLAN on a host port"), {{QStringLiteral("S1"), {"interface fa0/2", "switchport voice vlan 20"}}}});
        int judged = 0, wrongBoth = 0, stricter = 0;
        QStringList looser;
        for (const Case& c : std::as_const(cases)) {
            QStringList refused;
            const QString transcript = typedAfter(tasks[c.qid], rowsOf[c.qid], c.parts, &refused);
            if (!refused.isEmpty()) continue;  // not a change this console makes: nothing to judge
            const SimConsole::Judgement full = SimCheck::judged(tasks[c.qid], transcript);
            SimConsole::ScopedTrafficBounds none({0, 0, 0});
            const SimConsole::Judgement fallback = SimCheck::judged(tasks[c.qid], transcript);
            QVERIFY2(fallback.fellBack, qPrintable(c.what));
            ++judged;
            if (!full.right() && fallback.right())
                looser << QStringLiteral("question %1, %2: right past the bounds, wrong walked (%3)").arg(c.qid).arg(c.what, full.differences.join(QStringLiteral("; ")));
            wrongBoth += !full.right() && !fallback.right() ? 1 : 0;
            stricter += full.right() && !fallback.right() ? 1 : 0;
        }
        qInfo("%d transcripts judged both ways: %d wrong both ways, %d wrong past the bounds alone", judged, wrongBoth, stricter);
        for (const QString& l : std::as_const(looser)) qWarning("%s", qPrintable(l));
        QVERIFY2(looser.isEmpty(), qPrintable(QStringLiteral("%1 transcripts judged right past the bounds (listed above)").arg(looser.size())));
        QVERIFY(judged > 200 && wrongBoth > 50);
    }

    // The families of free switch ports, multicast and broadcast and router-id loopbacks
    // (walkChanges), read the other way round: each change typed after the rows in the
    // examiner's network and not in the candidate's, its traffic judged as kWalkFamilies
    // states; and the changes a free port's settings make judged right past the bounds
    // too. (Typed after the rows in the candidate's network they are judged in
    // generatedChanges, harmless and harmful, as kFamilies states.)
    void walkFamiliesBothWays() {
        QMap<QString, QPair<int, int>> counts;  // per family: harmless, harmful the other way round
        QStringList wrong;
        for (const SimCheck::Task& task : std::as_const(simTasks)) {
            const QStringList rows = typedRows(task);
            SimConsole::RouterConsole base;
            play(base, task, rows);
            const SimConsole::Replay settled = SimConsole::replay(task.startingText, task.devices, base.transcript().split(QStringLiteral("\r\n")));
            for (const Change& change : walkChanges(task.qid, base.network())) {
                const QString where = QStringLiteral("question %1, %2 [%3]").arg(task.qid).arg(change.what, change.family);
                const WalkFamily* family = nullptr;
                for (const WalkFamily& f : kWalkFamilies)
                    if (change.family == QLatin1String(f.name)) family = &f;
                QVERIFY2(family, qPrintable(where));
                // Both networks as the check replays them: settled, timers run out (a
                // neighbour whose hellos are dropped is gone only once its dead time is).
                QStringList refused;
                const QString examinerTyped = typedAfter(task, rows, change.parts, &refused);
                QVERIFY2(refused.isEmpty(), qPrintable(where + QStringLiteral(": refused ") + refused.join(QStringLiteral("; "))));
                const SimConsole::Replay examiner = SimConsole::replay(task.startingText, task.devices, examinerTyped.split(QStringLiteral("\r\n")));
                const SimConsole::TrafficResult r = SimConsole::compareTraffic(examiner.network, settled.network);
                auto& count = counts[change.family];
                ++(family->reversedHarmless ? count.first : count.second);
                if (r.differences.isEmpty() != family->reversedHarmless) {
                    QStringList lines;
                    for (const SimConsole::TrafficDifference& d : r.differences) lines << d.text;
                    wrong << QStringLiteral("%1 the other way round: %2, stated %3 (%4)")
                                 .arg(where, r.differences.isEmpty() ? QStringLiteral("alike") : QStringLiteral("apart"),
                                      family->reversedHarmless ? QStringLiteral("harmless") : QStringLiteral("harmful"), lines.join(QStringLiteral("; ")));
                }
                if (family->fallbackRight) {
                    QStringList typedRefused;
                    const QString transcript = typedAfter(task, rows, change.parts, &typedRefused);
                    QVERIFY2(typedRefused.isEmpty(), qPrintable(where));
                    SimConsole::ScopedTrafficBounds none({0, 0, 0});
                    const SimConsole::Judgement j = SimCheck::judged(task, transcript);
                    QVERIFY2(j.fellBack, qPrintable(where));
                    if (!j.right()) wrong << where + QStringLiteral(" past the bounds: wrong (%1)").arg(j.differences.join(QStringLiteral("; ")));
                }
            }
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            qInfo("%-66s the other way round: %2d harmless, %2d harmful", qPrintable(it.key()), it->first, it->second);
        for (const QString& w : std::as_const(wrong)) qWarning("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 changes not judged as stated (listed above)").arg(wrong.size())));
        // Every family was made on some task.
        for (const WalkFamily& f : kWalkFamilies) QVERIFY2(counts.contains(QLatin1String(f.name)), f.name);
    }

    // A loopback beside a default route on tasks whose rows have none: the task's rows
    // with a default route (and in some cases a more specific route) out of the uplink
    // added as rows, typed as such, then a loopback: right where only the default sent
    // its address to the world beyond, wrong where a more specific route, a LAN or a
    // device had it.
    void loopbackBesideADefault_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QStringList>("added");  // rows added on R1 in global configuration
        QTest::addColumn<QStringList>("loopback");
        QTest::addColumn<bool>("right");
        const QStringList toProvider{"ip route 0.0.0.0 0.0.0.0 203.0.113.1"};
        const QStringList specific = toProvider + QStringList{"ip route 172.20.0.0 255.255.0.0 203.0.113.1"};
        auto loopback = [](const char* address) { return QStringList{"interface loopback0", QStringLiteral("ip address %1 255.255.255.255").arg(address)}; };
        QTest::newRow("1169 a router-id loopback") << int(kStaticNat) << toProvider << loopback("1.1.1.1") << true;
        QTest::newRow("1229 a router-id loopback") << int(kStandardAcl) << toProvider << loopback("1.1.1.1") << true;
        QTest::newRow("1229 a loopback beside a specific route, elsewhere") << int(kStandardAcl) << specific << loopback("172.21.0.1") << true;
        QTest::newRow("1229 a loopback at the specific route's address") << int(kStandardAcl) << specific << loopback("172.20.0.1") << false;
        QTest::newRow("1169 a loopback at the specific route's address") << int(kStaticNat) << specific << loopback("172.20.0.1") << false;
        // What the world sends to the published address is translated to the server's as
        // it comes in, before any address of the router takes it; what the LAN sends there
        // the default alone sent out of the uplink.
        QTest::newRow("1169 a loopback at the published address") << int(kStaticNat) << toProvider << loopback("203.0.113.5") << true;
        // R2 beyond the link drops what it has no route for: the default sends nothing to a world.
        QTest::newRow("1199 a router-id loopback beside a default to the other router")
            << int(kStaticRoutes) << QStringList{"ip route 0.0.0.0 0.0.0.0 10.0.12.2"} << loopback("1.1.1.1") << true;
    }
    void loopbackBesideADefault() {
        QFETCH(int, qid);
        QFETCH(QStringList, added);
        QFETCH(QStringList, loopback);
        QFETCH(bool, right);
        SimCheck::Task task;
        QString error;
        QVERIFY2(SimCheck::loadTask(shipped(), programDir, qid, &task, &error), qPrintable(error));
        QVector<SimConsole::ExpectedRow> expected;
        QStringList script;
        for (const SimCheck::Task::Row& r : std::as_const(task.rows)) {
            expected.push_back({r.device, r.prompt, r.command});
            script << r.device + u':' + r.command;
        }
        for (const QString& line : added) expected.push_back({QStringLiteral("R1"), QStringLiteral("(config)#"), line});
        SimConsole::RouterConsole c;
        play(c, task, script);
        QStringList refused;
        QVERIFY(ConsoleScript::play(c, on("R1", added + loopback), &refused, ConsoleScript::Begin::InConfiguration));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        const SimConsole::Judgement j = SimConsole::judge(task.startingText, task.devices, expected, c.transcript().split(QStringLiteral("\r\n")));
        QVERIFY2(std::all_of(j.met.cbegin(), j.met.cend(), [](bool m) { return m; }), qPrintable(j.differences.join(u'\n')));
        QVERIFY2(j.right() == right, qPrintable(j.differences.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestBankSim)
#include "tst_banksim.moc"
