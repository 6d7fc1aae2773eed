// Layer two: what frames sent on a network's domains reach, as the model's layer-2 walk
// (Network::segment) has them: links, trunks, native VLANs, allowed VLANs, the VLANs a
// switch carries, the host ports (the examiner's network's, the same in both walks), and
// where frames cross into a switch provider.
//
// Cost. A network's ports are read once each (Ports). A layer-2 domain is flooded once
// per network, whatever the number of starts on it: the flood from a switch and VLAN is
// worked out for the whole group of switches and VLANs that reach one another, and every
// start in the group shares it (Domains::domain).

#include "trafficsteps.h"

#include "router/network/interfacenames.h"

#include <algorithm>
#include <tuple>

namespace SimConsole::Traffic {

namespace {

// A switch and a VLAN flooded on it, as one number.
quint64 floodKey(int device, int vlan) { return (quint64(quint32(device)) << 16) | quint64(quint16(vlan)); }

// A list sorted, each item once; left alone when it is so already (sorting a list
// shared with another copies it).
template <typename List, typename Less = std::less<>>
void makeTidy(List& l, Less less = {}) {
    auto same = [&](const auto& a, const auto& b) { return !less(a, b) && !less(b, a); };
    if (std::is_sorted(l.cbegin(), l.cend(), less) && std::adjacent_find(l.cbegin(), l.cend(), same) == l.cend()) return;
    std::sort(l.begin(), l.end(), less);
    l.erase(std::unique(l.begin(), l.end(), same), l.end());
}

bool placeLess(const Network::Endpoint& a, const Network::Endpoint& b) { return std::tie(a.device, a.interfaceName) < std::tie(b.device, b.interfaceName); }

void merge(Reach& into, const Reach& more) {
    into.endpoints += more.endpoints;
    into.hosts += more.hosts;
    into.world += more.world;
    join(into.objects, more.objects);
}

}  // namespace

// ---- Ports ---------------------------------------------------------------------------

struct Ports::DevicePorts {
    QHash<QString, int> at;     // an interface's place in the device's interfaces
    std::vector<Port> ports;    // per interface, in the same order; sized once, never grown
    QVector<const Port*> switchPorts;
    // A routed port's interfaces that take an untagged frame, and those that take each tag.
    QHash<QString, QStringList> untagged;
    QHash<QPair<QString, int>, QStringList> tagged;
};

bool Ports::Port::allows(int vlan) const { return allowsAll || std::binary_search(allowed.cbegin(), allowed.cend(), vlan); }

Ports::Ports(const Network& n) : m_n(n), m_devices(size_t(n.devices.size())) {
    QHash<QString, int> index;
    for (int d = 0; d < n.devices.size(); ++d) index.insert(n.devices[d].name, d);
    for (const Link& l : n.links) {
        m_links.insert(l.deviceA + u' ' + l.interfaceA, {index.value(l.deviceB, -1), l.interfaceB});
        m_links.insert(l.deviceB + u' ' + l.interfaceB, {index.value(l.deviceA, -1), l.interfaceA});
    }
}

Ports::~Ports() = default;

const Ports::DevicePorts& Ports::of(int device) const {
    std::unique_ptr<DevicePorts>& slot = m_devices[size_t(device)];
    if (slot) return *slot;
    const Device& d = m_n.devices[device];
    auto made = std::make_unique<DevicePorts>();
    made->ports.resize(size_t(d.interfaces.size()));
    for (int k = 0; k < d.interfaces.size(); ++k) {
        const Interface& i = d.interfaces[k];
        made->at.insert(i.name, k);
        Port& p = made->ports[size_t(k)];
        p.i = &i;
        p.up = m_n.lineUp(d, i);
        p.trunk = m_n.trunking(d, i);
        if (const auto link = m_links.constFind(d.name + u' ' + i.name); link != m_links.constEnd()) {
            p.linked = true;
            p.peer = link->first;
            p.peerPort = link->second;
        }
        if (i.switchport && !i.allowedVlans.isEmpty()) {
            p.allowsAll = false;
            p.allowed = parseVlanList(i.allowedVlans).value_or(QVector<int>{});
            std::sort(p.allowed.begin(), p.allowed.end());
        }
        if (i.switchport) made->switchPorts << &p;
        // A frame on a routed port: untagged, the port itself (unless it is tagged) and a
        // subinterface of the native VLAN take it; tagged, the subinterface of that tag.
        const QString parent = InterfaceNames::parentOf(i.name);
        const bool sub = i.name != parent;
        if (sub ? i.nativeDot1q : !i.dot1q) made->untagged[parent] << i.name;
        if (sub && i.dot1q && !i.nativeDot1q) made->tagged[{parent, i.dot1q}] << i.name;
    }
    slot = std::move(made);
    return *slot;
}

const Interface* Ports::find(int device, const QString& name) const {
    const DevicePorts& d = of(device);
    const auto it = d.at.constFind(name);
    return it == d.at.constEnd() ? nullptr : d.ports[size_t(*it)].i;
}

const Ports::Port* Ports::port(int device, const QString& name) const {
    const DevicePorts& d = of(device);
    const auto it = d.at.constFind(name);
    return it == d.at.constEnd() ? nullptr : &d.ports[size_t(*it)];
}

const QVector<const Ports::Port*>& Ports::switchPorts(int device) const { return of(device).switchPorts; }

bool Ports::carries(const Port& p, int vlan) const {
    if (!p.i->switchport) return false;
    if (p.trunk) return p.allows(vlan);
    return p.i->accessVlan == vlan || (p.i->voiceVlan && p.i->voiceVlan == vlan);
}

// An access port takes an untagged frame into its VLAN and one tagged with its voice VLAN
// into that; a trunk by its native and allowed VLANs.
int Ports::taken(const Port& p, int tag) const {
    if (!p.trunk) {
        if (tag == 0) return p.i->accessVlan;
        return tag == p.i->voiceVlan ? tag : 0;
    }
    const int vlan = tag ? tag : p.i->nativeVlan;
    return p.allows(vlan) ? vlan : 0;
}

int Ports::sent(const Port& p, int vlan) const {
    if (!carries(p, vlan)) return -1;
    return vlan != (p.trunk ? p.i->nativeVlan : p.i->accessVlan) ? vlan : 0;
}

QStringList Ports::reached(int device, const QString& port, int tag) const {
    const DevicePorts& d = of(device);
    return tag == 0 ? d.untagged.value(port) : d.tagged.value({port, tag});
}

// ---- Domains ----------------------------------------------------------------------

Domains::Domains(const Network& n, Shared& s) : m_n(n), m_s(s), m_ports(n) {}
Domains::~Domains() = default;

ReachPtr Domains::of(const Start& s) { return s.kind == Start::World ? ofWorld(s.provider, s.vlan) : ofHosts(s.device, s.interfaceName, s.phones); }

// Sorted, each once, with the LAN its host ports make and the addresses up interfaces
// hold on it.
void Domains::finish(Reach& r) {
    makeTidy(r.endpoints, placeLess);
    makeTidy(r.hosts);
    makeTidy(r.world);
    r.lan = r.hosts.isEmpty() ? -1 : m_s.lan(r.hosts);
    r.held.clear();
    for (int k = 0; k < r.endpoints.size(); ++k) {
        const Ports::Port* p = m_ports.port(r.endpoints[k].device, r.endpoints[k].interfaceName);
        if (!p || !p->i->hasAddress || !p->up) continue;
        r.held.push_back({k, p->i->address.value});
        for (const auto& [a, m] : p->i->secondaries) r.held.push_back({k, a.value});
    }
}

// A frame arriving at a port with a tag (0: untagged), the model's layer-2 walk
// (Network::segment): a routed port hands it to its interfaces of that tag; a switch
// port takes it into a VLAN, into the world where the switch is a provider, else on to
// flood the VLAN (`next`) where the switch carries it.
void Domains::arriveAt(int device, const QString& port, int tag, Reach& r, QVector<quint64>& next) {
    if (device < 0) return;
    const Ports::Port* p = m_ports.port(device, port);
    if (!p || !p->up) return;
    if (!p->i->switchport) {
        for (const QString& name : m_ports.reached(device, port, tag)) r.endpoints.push_back({device, name});
        return;
    }
    const int vlan = m_ports.taken(*p, tag);
    if (vlan == 0) return;
    add(r.objects, m_s.object(device, QStringLiteral("interface ") + port));
    if (m_s.providerAt.contains(device)) {
        // Into the world, in the VLAN the provider's port takes the frame into, whatever
        // VLANs the provider itself keeps: out of the uplink at the near end.
        if (p->linked) r.world.push_back({p->peer, p->peerPort, vlan});
        return;
    }
    if (m_n.vlanCarries(m_n.devices[device], vlan)) next << floodKey(device, vlan);
}

// What flooding a VLAN on a switch reaches by itself: the switch's interface of that
// VLAN, the host ports in it (a port where hosts are, Shared::hostPorts, that takes the
// VLAN untagged, or a phone's port of its voice VLAN; a free port carries no one), what
// the frames reach past the links of the ports that carry it (`next`: the switches and
// VLANs they flood on).
void Domains::expand(int device, int vlan, Reach& r, QVector<quint64>& next) {
    const Device& d = m_n.devices[device];
    add(r.objects, m_s.object(device, QStringLiteral("vlan %1").arg(vlan)));
    const QString svi = QStringLiteral("Vlan%1").arg(vlan);
    if (m_ports.find(device, svi)) r.endpoints.push_back({device, svi});
    for (const Ports::Port* p : m_ports.switchPorts(device)) {
        const Interface& q = *p->i;
        if (!p->linked) {
            if (q.shutdown || !m_s.hostPort(device, q.name)) continue;
            if (p->trunk ? q.nativeVlan == vlan && p->allows(vlan) : q.accessVlan == vlan) r.hosts << d.name + u' ' + q.name;
            if (!p->trunk && q.voiceVlan == vlan) r.hosts << d.name + u' ' + q.name + QStringLiteral(" voice");
            continue;
        }
        const int tag = m_ports.sent(*p, vlan);
        if (tag < 0 || !p->up) continue;
        add(r.objects, m_s.object(device, QStringLiteral("interface ") + q.name));
        arriveAt(p->peer, p->peerPort, tag, r, next);
    }
}

// What flooding a VLAN on a switch reaches, through every switch and VLAN it floods
// on. Every switch and VLAN in a group that reach one another reaches the same, so
// the reach is worked out once per group (Tarjan's strongly connected components over
// the switches and VLANs, walked without recursion) and shared: the cost follows the
// switches, ports and VLANs of the network, not the starts on it. A group that reaches
// another takes that one's reach in too (a native VLAN that differs at the two ends of
// a trunk floods one way only).
ReachPtr Domains::domain(int device, int vlan) {
    const quint64 start = floodKey(device, vlan);
    if (const auto done = m_domains.constFind(start); done != m_domains.constEnd()) return *done;
    struct Node {
        quint64 key = 0;
        Reach own;
        QVector<quint64> next;
        qsizetype at = 0;  // the next of `next` to follow
        int index = 0, low = 0;
        bool onStack = true;
    };
    std::vector<Node> nodes;  // by their order of discovery; reached by index, as the vector grows
    QHash<quint64, int> seen;
    std::vector<int> stack, calls;
    auto open = [&](quint64 key) {
        Node n;
        n.key = key;
        n.index = n.low = int(nodes.size());
        expand(int(key >> 16), int(key & 0xffff), n.own, n.next);
        seen.insert(key, n.index);
        stack.push_back(n.index);
        calls.push_back(n.index);
        nodes.push_back(std::move(n));
    };
    open(start);
    while (!calls.empty()) {
        const int v = calls.back();
        if (nodes[size_t(v)].at < nodes[size_t(v)].next.size()) {
            const quint64 w = nodes[size_t(v)].next[nodes[size_t(v)].at++];
            if (m_domains.contains(w)) continue;  // a group done already
            const auto s = seen.constFind(w);
            if (s == seen.constEnd()) open(w);
            else if (nodes[size_t(*s)].onStack) nodes[size_t(v)].low = std::min(nodes[size_t(v)].low, nodes[size_t(*s)].index);
            continue;
        }
        calls.pop_back();
        if (!calls.empty()) nodes[size_t(calls.back())].low = std::min(nodes[size_t(calls.back())].low, nodes[size_t(v)].low);
        if (nodes[size_t(v)].low != nodes[size_t(v)].index) continue;
        // v heads a group: what its members reach by themselves, and the reach of every
        // group they flood on to (each done already).
        QSet<quint64> members;
        QVector<int> group;
        for (int m = -1; m != v;) {
            m = stack.back();
            stack.pop_back();
            nodes[size_t(m)].onStack = false;
            members.insert(nodes[size_t(m)].key);
            group << m;
        }
        Reach r;
        QSet<const Reach*> taken;
        for (int m : std::as_const(group)) {
            merge(r, nodes[size_t(m)].own);
            for (quint64 w : std::as_const(nodes[size_t(m)].next)) {
                if (members.contains(w)) continue;
                const ReachPtr beyond = m_domains.value(w);
                if (beyond && !taken.contains(beyond.get())) {
                    taken.insert(beyond.get());
                    merge(r, *beyond);
                }
            }
        }
        finish(r);
        const ReachPtr done = std::make_shared<const Reach>(std::move(r));
        for (int m : std::as_const(group)) m_domains.insert(nodes[size_t(m)].key, done);
    }
    return m_domains.value(start);
}

// What a frame arriving at a port reaches, into `r`.
void Domains::arrival(int device, const QString& port, int tag, Reach& r) {
    QVector<quint64> next;
    arriveAt(device, port, tag, r, next);
    for (quint64 w : std::as_const(next)) merge(r, *domain(int(w >> 16), int(w & 0xffff)));
}

// The reach of what an interface of a device sends, the interface itself left out.
ReachPtr Domains::from(int device, const QString& interfaceName) {
    const QString key = QString::number(device) + u' ' + interfaceName;
    if (const auto it = m_reach.constFind(key); it != m_reach.constEnd()) return *it;
    Reach r;
    const Device& d = m_n.devices[device];
    if (const Interface* i = m_ports.find(device, interfaceName)) {
        if (d.isSwitch && InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan")) {
            r = *domain(device, interfaceName.mid(4).toInt());
        } else {
            const QString port = InterfaceNames::parentOf(interfaceName);
            const Ports::Port* p = m_ports.port(device, port);
            if (p && !p->i->switchport) {
                const int tag = i->dot1q && !i->nativeDot1q ? i->dot1q : 0;
                if (tag == 0 && m_n.lans.contains(d.name + u' ' + port)) r.hosts << d.name + u' ' + port;
                if (p->linked) arrival(p->peer, p->peerPort, tag, r);
            }
        }
    }
    r.endpoints.removeIf([&](const Network::Endpoint& e) { return e.device == device && e.interfaceName == interfaceName; });
    finish(r);
    return *m_reach.insert(key, std::make_shared<const Reach>(std::move(r)));
}

// The reach of what a host on a host port sends (or a phone there, in the port's voice
// VLAN). On a switch, the domain of its VLAN itself.
ReachPtr Domains::ofHosts(int device, const QString& port, bool phones) {
    const QString key = (phones ? QStringLiteral("phones ") : QStringLiteral("hosts ")) + QString::number(device) + u' ' + port;
    if (const auto it = m_reach.constFind(key); it != m_reach.constEnd()) return *it;
    const Device& d = m_n.devices[device];
    const Ports::Port* p = m_ports.port(device, port);
    const Interface* i = p ? p->i : nullptr;
    ReachPtr out;
    if (phones) {
        if (i && !i->shutdown && i->switchport && !p->trunk && i->voiceVlan && m_n.vlanCarries(d, i->voiceVlan)) out = domain(device, i->voiceVlan);
    } else if (i && !i->shutdown) {
        if (!i->switchport) {
            Reach r;
            r.hosts << d.name + u' ' + port;
            for (const QString& name : m_ports.reached(device, port, 0)) r.endpoints.push_back({device, name});
            finish(r);
            out = std::make_shared<const Reach>(std::move(r));
        } else {
            const int vlan = p->trunk ? i->nativeVlan : i->accessVlan;
            if ((!p->trunk || p->allows(vlan)) && m_n.vlanCarries(d, vlan)) out = domain(device, vlan);
        }
    }
    if (!out) out = std::make_shared<const Reach>();
    return *m_reach.insert(key, out);
}

// The reach of what the world beyond a switch provider sends in a VLAN: its port sends
// the frames as it carries the VLAN, whatever VLANs the provider itself keeps. Like a
// host port in its LAN, the uplink stays in the domain it reaches, which is named so
// alike whoever sends into it.
ReachPtr Domains::ofWorld(int provider, int vlan) {
    const QString key = QStringLiteral("world %1 %2").arg(provider).arg(vlan);
    if (const auto it = m_reach.constFind(key); it != m_reach.constEnd()) return *it;
    m_s.visit();
    Reach r;
    const SwitchProvider& p = m_s.switchProviders[provider];
    add(r.objects, m_s.object(p.device, QStringLiteral("interface ") + p.port));
    if (const Ports::Port* i = m_ports.port(p.device, p.port); i && i->up) {
        const int tag = m_ports.sent(*i, vlan);
        if (tag >= 0) arrival(p.peer, p.peerPort, tag, r);
    }
    finish(r);
    return *m_reach.insert(key, std::make_shared<const Reach>(std::move(r)));
}

}  // namespace SimConsole::Traffic
