#pragma once
// What the files of the traffic comparison share; private to the check. traffic.cpp
// runs the steps: where traffic starts (trafficstarts.cpp), the walk of each start in
// both networks (trafficwalk.cpp, over what frames reach on layer two,
// trafficlayer2.cpp), what differs written for a reader (trafficdifference.cpp), and
// past the bounds the comparison device by device (trafficfallback.cpp).

#include "packetspace.h"
#include "traffic.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace SimConsole::Traffic {

constexpr int False = PacketDiagram::False, True = PacketDiagram::True;

// Object numbers (Shared::objects), sorted, each once; a number below zero stands for
// routes named only once their packets differ (Shared::Lazy).
using Objects = QVector<int>;
void join(Objects& into, const Objects& more);
void add(Objects& into, int object);

// Each device's routing table as Network::routes() gives it, read once per network and
// kept past the walk for the fallback.
using RouteTables = QHash<int, QVector<Route>>;

// The uplinks: the port at the near end of a provider router's one link (device, port).
using Uplinks = QVector<QPair<int, QString>>;

// How the header a device sees stands to the packet that started: each field as it
// was, set to a value, or (a pool, overload's ports) any value of a range.
struct Rewrite {
    enum Kind : quint8 { Same, Set, Any };
    Kind source = Same, sourcePort = Same, destination = Same, destinationPort = Same;
    quint32 sourceLo = 0, sourceHi = 0, destinationValue = 0;
    quint16 sourcePortValue = 0, destinationPortValue = 0;
    bool identity() const { return source == Same && sourcePort == Same && destination == Same && destinationPort == Same; }
    QString key() const;
};

// Packets on their way: the set of packets as they started, how their header now
// stands to that, the devices that took them in, and the objects that decided their way.
struct Flow {
    int set = False;
    Rewrite rw;
    QVector<int> path;
    Objects objects;
    // Crossed an uplink into the provider beyond it, with the header as it was sent there.
    bool crossed = false;
    Rewrite sent;
};

// How packets end (trafficwalk.cpp says when each holds).
struct Outcome {
    enum Kind { Lost, Taken, Lan, Uplink };
    Kind kind = Lost;
    int device = -1;        // Taken, Uplink
    QString interfaceName;  // Uplink
    int vlan = 0;           // Uplink to a switch: the VLAN the frames cross into it in
    int lan = -1;           // Lan: its host ports (Shared::lans)
    QVector<int> path;
    // The header as the packet arrives or leaves, where a translation changed it: "to
    // A[ port P]" as delivered, "from A[ port P]" as sent out of an uplink. Empty: as sent.
    QString header;
};

// An end: the packets of a start that end by one outcome, and what decided their way.
// Two marks ride beside the outcome, never part of it (trafficdifference.cpp reads
// them): an end out of an uplink decided by a default route, and an end lost at a
// loopback (trafficwalk.cpp says when each holds).
struct Branch {
    int outcome = 0;
    int set = False;
    Objects objects;
    bool byDefault = false;
    bool loopback = false;
};

// Where frames cross from a layer-2 domain into a switch that stands for the world: the
// uplink (the port at the near end of the provider's link) and the VLAN, as the
// provider's port takes the frames.
struct WorldEntry {
    int device = -1;
    QString interfaceName;
    int vlan = 0;
    bool operator==(const WorldEntry&) const = default;
    bool operator<(const WorldEntry& o) const;
};

// A switch that stands for the world: its link's two ends.
struct SwitchProvider {
    int device = -1;
    QString port;
    int peer = -1;
    QString peerPort;
};

// A point where traffic starts (trafficstarts.cpp).
struct Start {
    enum Kind { Hosts, Device, World };
    Kind kind = Hosts;
    int device = -1;
    QString interfaceName;  // the host port, or the uplink
    bool phones = false;    // Hosts: the phones of the port's voice VLAN
    int provider = -1;      // World: the switch provider whose frames come in, or -1 (a router)
    int vlan = 0;           // World from a switch provider: the VLAN the frames come in
    bool hasGateway = false;
    quint32 gateway = 0, mask = 0;
    int sources = False;    // Device: its own addresses, as sources
};

// What one comparison shares between the two networks: the diagram, the outcomes,
// objects and LANs by number, what the examiner's network says of addresses, and the
// bounds of the work.
class Walker;
class Shared {
public:
    Shared(const Network& examiner, const QVector<SwitchProvider>& providers, const TrafficBounds& bounds);

    PacketDiagram g;
    QVector<QSet<quint32>> given;  // per device, the addresses the examiner's network gives it
    // Per device, the ports where hosts are, as the examiner's network has them (hostPortsOf).
    const QVector<QSet<QString>> hostPorts;
    bool hostPort(int device, const QString& port) const { return hostPorts.value(device).contains(port); }
    // The destinations no router forwards: 0.0.0.0/8, 127.0.0.0/8, 224.0.0.0/4 (multicast)
    // and 240.0.0.0/4 (with 255.255.255.255).
    const int unroutable;
    // The examiner's walk, for what the candidate's walk asks of the examiner's network
    // (placed); set once both walks are made.
    Walker* examinerWalk = nullptr;
    // The destinations the examiner's network places: every address it gives a device,
    // and the subnet of each address an interface holds on a segment with host ports (a
    // LAN's addresses). Made on first use.
    int placed();
    QStringList names;
    const QVector<SwitchProvider> switchProviders;
    QHash<int, int> providerAt;  // a switch provider's device -> its number
    QVector<Outcome> outcomes;
    QVector<QPair<int, QString>> objects;
    QVector<QStringList> lans;  // the host ports of each LAN, sorted

    void visit();
    int outcome(const Outcome& o);
    int object(int device, const QString& what);
    int lan(const QStringList& hosts);
    // What a list lets through, made in a diagram of its own within the bounds of one list
    // (DecisionCache's) and copied in.
    int list(const Acl& a);

    // The routes of a device a walk left to be named once their packets differ: an object
    // number below zero stands for one such group.
    struct Lazy {
        const void* walker = nullptr;
        int device = -1, group = -1;
    };
    QVector<Lazy> lazy;
    int lazyObject(const void* walker, int device, int group);

    // A test of the header as a device sees it, as a test of the packet that started.
    int view(int test, const Rewrite& rw);

private:
    const Network& m_examiner;
    const TrafficBounds m_bounds;
    std::optional<int> m_placed;
    QHash<QString, int> m_outcomes, m_lists, m_views, m_lazy, m_lans;
    QHash<QPair<int, QString>, int> m_objects;
    // The lists of the two networks by where they stand, as met: the networks are not
    // changed while one comparison holds them, so a list stays where it was, and two lists
    // at one place (networks that share their unchanged parts) have the same entries.
    QHash<const Acl*, int> m_byList;
    qint64 m_listSteps = 0;
    qint64 m_visits = 0;
};

// What frames sent on a layer-2 domain reach: the interfaces that take them (sorted),
// the host ports on it, where they cross into the world, and the switch ports and VLANs
// they cross; with what the walk reads of it again and again, worked out once.
struct Reach {
    QVector<Network::Endpoint> endpoints;
    QStringList hosts;          // "DEVICE INTERFACE[ voice]", sorted
    QVector<WorldEntry> world;  // into a switch provider, sorted
    Objects objects;
    int lan = -1;               // the LAN of the host ports (Shared::lans), or -1 for none
    QVector<QPair<int, quint32>> held;  // the addresses up interfaces hold on it: (endpoint, address)
};
// The walk keeps what it has worked out for good: entries made once and never changed,
// each on the heap behind a shared pointer. Whoever holds one keeps it alive and where it
// is, whatever the cache that made it does meanwhile (an insert moves the cache's own
// storage, never an entry).
using ReachPtr = std::shared_ptr<const Reach>;

// A network's ports as the walk reads them, each worked out once: found by name, its
// line state, whether it trunks, its allowed VLANs, the other end of its link, and of a
// routed port the interfaces a frame of each tag reaches. What it hands out stays where
// it is while the Ports live.
class Ports {
public:
    explicit Ports(const Network& n);
    ~Ports();
    struct Port {
        const Interface* i = nullptr;
        bool up = false, trunk = false;
        bool linked = false;  // a link ends at it
        int peer = -1;        // the device at the link's other end
        QString peerPort;
        bool allowsAll = true;
        QVector<int> allowed;  // else the VLANs a trunk allows, in order
        bool allows(int vlan) const;
    };
    const Interface* find(int device, const QString& name) const;
    const Port* port(int device, const QString& name) const;
    // A device's switch ports, in order.
    const QVector<const Port*>& switchPorts(int device) const;
    // A switch port takes part in a VLAN (Network::portCarries).
    bool carries(const Port& p, int vlan) const;
    // The VLAN a switch port takes a frame into, tagged with `tag` (0: untagged), or 0
    // when it drops the frame.
    int taken(const Port& p, int tag) const;
    // The tag a switch port sends a frame of a VLAN with (0: untagged), or -1 when the
    // port does not carry the VLAN.
    int sent(const Port& p, int vlan) const;
    // The interfaces of a routed port that take a frame arriving with a tag (0: untagged).
    QStringList reached(int device, const QString& port, int tag) const;

private:
    struct DevicePorts;
    const DevicePorts& of(int device) const;
    const Network& m_n;
    QHash<QString, QPair<int, QString>> m_links;  // "DEVICE PORT" -> the other end
    // One per device, made on first use; the vector never grows, each entry stays put.
    mutable std::vector<std::unique_ptr<DevicePorts>> m_devices;
};

// What frames sent on a network's layer-2 domains reach (trafficlayer2.cpp), each
// worked out once and kept for good.
class Domains {
public:
    Domains(const Network& n, Shared& s);
    ~Domains();
    Domains(const Domains&) = delete;
    Domains& operator=(const Domains&) = delete;

    const Ports& ports() const { return m_ports; }
    // What an interface of a device sends, the interface itself left out.
    ReachPtr from(int device, const QString& interfaceName);
    // What a host on a host port sends (or a phone there, in the port's voice VLAN).
    ReachPtr ofHosts(int device, const QString& port, bool phones);
    // What the world beyond a switch provider sends in a VLAN.
    ReachPtr ofWorld(int provider, int vlan);
    // What a start's hosts send: those of a host port, or the world beyond a switch provider.
    ReachPtr of(const Start& s);

private:
    void finish(Reach& r);
    void arriveAt(int device, const QString& port, int tag, Reach& r, QVector<quint64>& next);
    void expand(int device, int vlan, Reach& r, QVector<quint64>& next);
    ReachPtr domain(int device, int vlan);
    void arrival(int device, const QString& port, int tag, Reach& r);

    const Network& m_n;
    Shared& m_s;
    const Ports m_ports;
    QHash<QString, ReachPtr> m_reach;   // by interface, host port, or the world's VLAN
    QHash<quint64, ReachPtr> m_domains;  // by switch and VLAN flooded
};

// The walk of one network (trafficwalk.cpp).
class Walker {
public:
    Walker(const Network& n, Shared& s, const Uplinks& uplinks, RouteTables& routes);
    ~Walker();
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;

    const Ports& ports() const;
    // What a start's hosts reach on their layer-2 domain.
    ReachPtr reachOf(const Start& s);
    // What an interface of a device sends reaches, the interface itself left out.
    ReachPtr reachFrom(int device, const QString& interfaceName);
    // Where the packets of a start end.
    QVector<Branch> walk(const Start& s);
    // The routes of a group that carry part of a set of packets (as they started).
    Objects routesFor(int device, int group, int packets);

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

// ---- Where traffic starts (trafficstarts.cpp) ----
Uplinks uplinksOf(const Network& n);
QVector<SwitchProvider> switchProvidersOf(const Network& n);
// Per device of the examiner's network, the ports where hosts are: the LAN ports, and the
// switch ports with no link set up as access ports (trafficstarts.cpp says which).
QVector<QSet<QString>> hostPortsOf(const Network& examiner, const QVector<SwitchProvider>& providers);
// Every start, as the examiner's network has them (the phones of a voice VLAN and the
// VLANs the world sends in from either network).
QVector<Start> startsOf(const Network& examiner, const Network& candidate, Shared& s, Walker& exam, const Uplinks& uplinks);

// ---- The routing table as the walk reads it (trafficwalk.cpp) ----
// The interface a route sends out of: its own, else the connected interface of its next
// hop; empty when neither.
QString exitOf(const QVector<Route>& routes, const Route& r);

// ---- What differs (trafficdifference.cpp) ----
// The starts whose packets end otherwise in the two networks, grouped by how they end,
// each group written as one difference.
class Differences {
public:
    Differences(const Network& examiner, Shared& s, Walker& exam, Walker& cand);
    void add(const Start& start, const QVector<Branch>& exam, const QVector<Branch>& cand);
    TrafficResult result() const;

private:
    struct Group {
        QStringList starts;
        int differing = False;
        Objects objects;
        QVector<Branch> exam, cand;
    };
    QString ends(const QVector<Branch>& side, const PacketDiagram::Packet& p, QVector<int>* lanOutcomes) const;
    const Network& m_examiner;
    Shared& m_s;
    Walker &m_exam, &m_cand;
    QVector<Group> m_groups;
    QHash<QString, int> m_bySignature;
};

// ---- Past the bounds (trafficfallback.cpp) ----
TrafficResult byDevices(const Network& examiner, const Network& candidate, RouteTables& examinerRoutes, RouteTables& candidateRoutes);

}  // namespace SimConsole::Traffic
