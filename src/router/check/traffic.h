#pragma once
// The hosts' traffic of two networks held side by side: every packet from where
// traffic starts, to any address, must end the same way in both. Plain data, no windows.
//
// Where traffic starts. Taken from the examiner's network (the starting file's devices,
// links and LAN ports are the same in both), and walked in each network alike:
// - Hosts: every port hosts may be cabled to: a port the starting file names as a LAN,
//   and every switch port with no link but a switch provider's (a host may be plugged
//   into any of them). A host sends untagged frames: on a switch they ride the port's
//   access VLAN, or a trunk's native VLAN. An access port with a voice VLAN (in either
//   network) also has phones, a start of their own, whose frames ride the voice VLAN. The
//   host's gateways are the addresses of the examiner's network that its frames reach
//   (an address of an up interface of a device that routes); each gateway, with the
//   subnet of its address, is a start of its own, and a port whose frames reach none is
//   one start without a gateway. A host sends a destination of its
//   subnet (every destination, without a gateway) straight onto its layer-2 domain, and
//   every other one to its gateway's address; in each network the frame goes to the
//   interface that holds that address on the domain the port reaches there. A host's
//   configuration is the same in both networks: a gateway address no interface holds
//   loses what is sent to it.
// - Devices: each device that holds an address in the examiner's network (on an up
//   interface). It sends to every address, from any of those addresses, routed by its
//   own table; its own packets pass its outbound lists and are not translated.
// - The world beyond an uplink. A provider stands for the network beyond; the port at the
//   other end of its one link is an uplink. Two kinds, read off the examiner's network:
//   - a router linked to exactly one device by one link, holding an address on that link
//     and none elsewhere, with no LAN port, whose link ends at a routed port (not a
//     switch port). Any packet may come in on its uplink from the world.
//   - a switch linked to exactly one device by one link, with no LAN port, on which the
//     network sets nothing but that link's port: no VLAN beyond those a switch comes with,
//     no address, every other port with no mode set, in access VLAN 1 and with no voice
//     VLAN. Where the devices at both ends of the link are such switches, neither is one.
//     Its other ports are the world's, not host ports, and what it does with frames past
//     its link's port is the world's too: frames that cross into it in a VLAN (as its
//     port takes them: a trunk by its allowed list and native VLAN, as negotiated; an
//     access port untagged into its access VLAN, tagged into its voice VLAN) are sent out
//     of the uplink in that VLAN, whatever VLANs it keeps. From the world, hosts in every
//     VLAN its port carries in either network send into the domain its port reaches there,
//     tagged as the port sends that VLAN (untagged in a trunk's native VLAN or the access
//     VLAN), as hosts of a LAN do (a start per gateway the examiner's network gives them
//     there); what reaches nothing but that uplink in that VLAN reaches no one. A VLAN
//     that no setting of either network names is taken in by no port and no device, and
//     is lost alike in both: it is left out.
// Each start sends the whole packet space: every source, destination, protocol, port,
// ICMP type and code, TCP connection open or not (a device's packets: from its own
// addresses).
//
// On its way a packet meets, on each device: the inbound list of the interface it came
// in on; on an outside interface the static translations (the global address, and the
// port of a port mapping, become the inside ones); the device's own addresses; a device
// that does not route passes nothing on (it only sends its own packets, through its
// default gateway); the routing table as Network::routes() gives it (the longest prefix,
// then the lowest distance; what ties goes every way side by side; a route to Null0
// discards); from an inside to an outside interface the translations (static mappings
// of a port, then of a whole address, then the dynamic rules in order, each by what its
// list lets through: a pool gives any of its addresses, an interface its own address,
// overload any source port; a rule whose pool or interface gives no address loses the
// packet); the outbound list; then the layer-2 walk to the next hop (the model's: links,
// trunks, native VLANs, allowed VLANs, the VLANs a switch carries): a next hop by address
// must be held by an up interface there; a connected destination, or one routed out of an
// interface alone, goes to the interface that holds it, else (routed out of an interface
// alone) to the one routing device there, which answers for it. Inbound translations of
// dynamic rules are not followed: nothing from outside opens them.
//
// How a packet ends, its outcome:
// - delivered into a LAN: sent onto a segment with host ports (LAN ports or free switch
//   ports) to a destination no interface there holds, or taken in by a device at an
//   address of an interface whose segment has host ports (a device's own address inside a
//   LAN counts as that LAN). The LAN is named by the host ports its segment reaches; where
//   its frames also cross into a switch provider, the packet is also sent out of that
//   uplink in that VLAN.
// - taken in by a device at an address the examiner's network gives that device;
// - sent out of an uplink to a destination no device beyond it holds (to a switch
//   provider: in the VLAN it crosses in, whatever the destination);
// - received by no one: dropped anywhere (by a list, for want of a route, by a route to
//   Null0, at a next hop no interface holds, by a device that does not route, where a
//   VLAN is not carried, after more hops than twice the devices and two), or taken in at
//   an address the examiner's network does not give that device (a new loopback receives
//   nothing a host sends).
// A packet that is received names the devices that took it in on its way, in order (the
// one that takes it in at an address inside a LAN left out): the same end through
// another router differs. A received packet's end also says how it arrives or leaves,
// after the translations on its way: delivered into a LAN or taken in by a device, its
// destination address and port as delivered; sent out of an uplink, or taken in beyond
// one by the provider router, its source address and port as sent across. Each is
// written by its effect alone: the value after translation where a translation changed
// it (a pool's range, and overload's "any port", as such), nothing where the packet
// keeps its own (also where a translation sets the value it had, as a port mapped to the
// same port does), so two configurations that translate alike end alike. A packet that
// goes several ways (a tie, a pool's addresses) ends in the set of its ends; two
// networks agree on it when the sets are equal.
//
// A difference is one line per group of starts whose packets end alike in each network,
// with a packet that differs (the lowest of them) and its ends in both. Its objects are
// those whose settings decided the ways of the packets that differ, in either network:
// the interfaces they came in and went out by, the lists they met ("access-list N"), the
// translations ("nat static A[ tcp|udp P]", "nat list N", "nat pool P"), the routes that
// carried them ("route A.B.C.D/L" for a static one, "ospf N" for a learned one, "device"
// for a default gateway, "interface IF" for a connected one), and on switches the ports
// they crossed and the VLANs they rode; for two LANs of different host ports, the ports
// one has and the other has not.
//
// Cost. The LAN ports, devices and uplinks are fixed by the starting file, the VLANs the
// world beyond a switch provider sends in by what the two networks name (at most 4094);
// each device's routing table is read once per network (Network::routes()), its routes
// grouped by where they lead, and a route is named only once packets differ. All sets
// live in one PacketDiagram of at most kTrafficNodes nodes and kTrafficSteps steps (each
// value a translation set splits an end in two, at most four of them); each list is made
// first in a diagram of its own within DecisionCache's bounds for one list, then copied
// in (its steps counted too); the walk takes at most kTrafficVisits visits of a device
// (the domain the world reaches in one VLAN counts as one). Past any of these bounds the
// whole comparison falls back to a stricter rule, device by device: the two networks
// count as carrying the hosts' traffic alike only when every device does the same by
// itself: the same forwarding (as forwarding() writes it); on every interface the same
// line state, shutdown, addresses, tag, translation side and lists in and out (each list
// by its decision as DecisionCache writes it: past that cache's own bounds, by its
// entries); the same translation rules in the same order, and pools; the same VLANs
// carried; on every switch port the same mode (as negotiated), and of an access port its
// VLAN, of a trunk its allowed and native VLANs.
// Each device that differs is one difference, on the objects that differ (for its
// forwarding, its static routes that differ and its OSPF processes). The fallback never
// finds two networks alike that carry some packet otherwise; it finds a difference
// wherever a device is set otherwise in what it does, even where the walk would not (a
// new loopback, a trunk narrowed to the VLANs that carry hosts, a list written otherwise).

#include "router/network/network.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace SimConsole {

struct TrafficDifference {
    QString text;  // one line: what the candidate's network does differently
    // Where it lies: (device index, object) in the object form of FactReader's keys
    // ("interface GigabitEthernet0/1", "route 10.0.0.0/8", "access-list 10", "vlan 30",
    // "nat static 192.168.10.20", "ospf 1", "device"), from either network.
    QVector<QPair<int, QString>> objects;
};

struct TrafficResult {
    QVector<TrafficDifference> differences;
    bool fellBack = false;  // some part went past the bounds and was judged by the fallback
};

// Every packet from where traffic starts, to any address, ends the same way in both
// networks (both made from one starting file: the same devices in the same order).
TrafficResult compareTraffic(const Network& examiner, const Network& candidate);

// The devices that stand for the world beyond an uplink in a network (the providers of
// "Where traffic starts"), by name, in order.
QStringList worldProviders(const Network& examiner);

// The bounds of one comparison.
constexpr qint64 kTrafficNodes = 600000, kTrafficSteps = 1000000, kTrafficVisits = 20000;

}  // namespace SimConsole
