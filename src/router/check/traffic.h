#pragma once
// The hosts' traffic of two networks held side by side: every packet from where traffic
// starts (each LAN, each switch port where the starting file or the examiner's rows put
// hosts, each device's addresses, the world beyond an uplink), to any address, must end
// the same way in both: into the same LAN or VLAN, taken in by the same device, out of
// the same uplink, or received by no one, a received packet by the same devices; but a
// new loopback may take in what the examiner's network sends to the world beyond by the
// default route alone. Plain data, no windows.
//
// The comparison is bounded (TrafficBounds); past its bounds it falls back to a stricter
// rule, device by device, that never finds alike two networks the full comparison finds
// apart. How each step works is written beside it: trafficstarts.cpp, trafficwalk.cpp,
// trafficdifference.cpp, trafficfallback.cpp.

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
    bool fellBack = false;  // past the bounds: judged device by device
};

// Every packet from where traffic starts, to any address, ends the same way in both
// networks (both made from one starting file: the same devices in the same order).
TrafficResult compareTraffic(const Network& examiner, const Network& candidate);

// The devices that stand for the world beyond an uplink in a network, by name, in order.
QStringList worldProviders(const Network& examiner);

// The ports where hosts are in the examiner's network ("DEVICE INTERFACE", in order): the
// LAN ports, and the switch ports with no link set up as access ports. Every other
// switch port is free and carries no one.
QStringList hostPorts(const Network& examiner);

// The bounds of one comparison: the nodes and steps of the packet diagram that holds
// its sets, and the visits of a device its walk takes.
struct TrafficBounds {
    qint64 nodes = 600000, steps = 1000000, visits = 20000;
};
constexpr TrafficBounds kTrafficBounds{};

// For tests: while one lives, the comparisons of its thread take these bounds. Bounds of
// zero leave room for no walk: every comparison is judged by the fallback.
class ScopedTrafficBounds {
public:
    explicit ScopedTrafficBounds(const TrafficBounds& bounds);
    ~ScopedTrafficBounds();
    ScopedTrafficBounds(const ScopedTrafficBounds&) = delete;
    ScopedTrafficBounds& operator=(const ScopedTrafficBounds&) = delete;

private:
    TrafficBounds m_previous;
};

}  // namespace SimConsole
