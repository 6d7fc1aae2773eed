// Where traffic starts. Taken from the examiner's network (the starting file's devices,
// links and LAN ports are the same in both), and walked in each network alike:
// - Hosts: every port where hosts are (hostPortsOf): a port the starting file names as a
//   LAN, and a switch port with no link that the examiner's network sets up as an access
//   port. A free switch port, which none of these names, carries no one: whatever it is
//   set to (shut, in a VLAN, its VLAN left off a trunk), no host sends or receives through
//   it, here or in the layer-2 walk. A host sends untagged frames: on a switch they ride
//   the port's access VLAN, or a trunk's native VLAN. An access port with a voice VLAN (in
//   either network) also has phones, a start of their own, whose frames ride the voice
//   VLAN. The host's gateways are the addresses of the examiner's network that its frames
//   reach (an address of an up interface of a device that routes); each gateway, with the
//   subnet of its address, is a start of its own, and a port whose frames reach none is
//   one start without a gateway. A host sends a destination of its subnet, and one no
//   router forwards (multicast, broadcast, 0.0.0.0/8, 127.0.0.0/8, 240.0.0.0/4), straight
//   onto its layer-2 domain (every destination, without a gateway), and every other one to
//   its gateway's address; in each network the frame goes to the interface that holds
//   that address on the domain the port reaches there. A host's configuration is the same
//   in both networks: a gateway address no interface holds loses what is sent to it.
// - Devices: each device that holds an address in the examiner's network (on an up
//   interface). It sends to every address, from any of those addresses, routed by its
//   own table (but for what no router forwards, which its table does not send:
//   trafficwalk.cpp); its own packets pass its outbound lists and are not translated.
// - The world beyond an uplink. A provider stands for the network beyond; the port at the
//   other end of its one link is an uplink. Two kinds, read off the examiner's network
//   (uplinksOf and switchProvidersOf below say which devices are providers). Any packet
//   may come in on a provider router's uplink from the world. From the world beyond a
//   switch provider, hosts in every VLAN its port carries in either network send into the
//   domain its port reaches there, tagged as the port sends that VLAN (untagged in a
//   trunk's native VLAN or the access VLAN), as hosts of a LAN do (a start per gateway the
//   examiner's network gives them there). A VLAN that no setting of either network names
//   is taken in by no port and no device, and is lost alike in both: it is left out.
// Each start sends the whole packet space: every source, destination, protocol, port,
// ICMP type and code, TCP connection open or not (a device's packets: from its own
// addresses).

#include "trafficsteps.h"

#include "router/network/interfacenames.h"

#include <algorithm>
#include <tuple>

namespace SimConsole::Traffic {

namespace {

// Each device's links, by device index.
QVector<QVector<const Link*>> linksByDevice(const Network& n) {
    QHash<QString, int> index;
    for (int d = 0; d < n.devices.size(); ++d) index.insert(n.devices[d].name, d);
    QVector<QVector<const Link*>> out(n.devices.size());
    for (const Link& l : n.links) {
        const int a = index.value(l.deviceA, -1), b = index.value(l.deviceB, -1);
        if (a >= 0) out[a] << &l;
        if (b >= 0 && b != a) out[b] << &l;
    }
    return out;
}

// Every VLAN some setting of either network names: a switch's VLANs, a port's access,
// voice and native VLANs, a subinterface's tag, a VLAN interface's number. In order.
QVector<int> vlansNamed(const Network& a, const Network& b) {
    QSet<int> named;
    for (const Network* n : {&a, &b})
        for (const Device& d : n->devices) {
            for (auto it = d.vlans.keyBegin(); it != d.vlans.keyEnd(); ++it) named.insert(*it);
            for (const Interface& i : d.interfaces) {
                named.insert(i.accessVlan);
                named.insert(i.nativeVlan);
                if (i.voiceVlan) named.insert(i.voiceVlan);
                if (i.dot1q) named.insert(i.dot1q);
                if (d.isSwitch && InterfaceNames::typeOf(i.name) == QLatin1String("Vlan")) named.insert(i.name.mid(4).toInt());
            }
        }
    QVector<int> out(named.cbegin(), named.cend());
    std::sort(out.begin(), out.end());
    return out;
}

// The ports where hosts are, as starts: the LAN ports, in order, then the other switch
// ports where hosts are, by device and in the device's order.
QVector<QPair<int, QString>> hostPorts(const Network& examiner, const Shared& s) {
    QVector<QPair<int, QString>> out;
    QStringList lans(examiner.lans.cbegin(), examiner.lans.cend());
    lans.sort();
    for (const QString& l : std::as_const(lans)) {
        const qsizetype blank = l.indexOf(u' ');
        out.push_back({examiner.indexOf(l.left(blank)), l.mid(blank + 1)});
    }
    for (int d = 0; d < examiner.devices.size(); ++d) {
        const Device& x = examiner.devices[d];
        for (const Interface& q : x.interfaces)
            if (s.hostPort(d, q.name) && !examiner.lans.contains(x.name + u' ' + q.name)) out.push_back({d, q.name});
    }
    return out;
}

// A start on a layer-2 domain: one per gateway the examiner's network gives there (an
// address of a device that routes, with the subnet of that address), else one without.
void onDomain(const Start& st, const Network& examiner, Walker& exam, QVector<Start>& starts) {
    const ReachPtr r = exam.reachOf(st);
    QSet<QPair<quint32, quint32>> gateways;
    for (const auto& [k, a] : r->held) {
        const Device& od = examiner.devices[r->endpoints[k].device];
        const Interface* o = exam.ports().find(r->endpoints[k].device, r->endpoints[k].interfaceName);
        if (!od.ipRouting || !o) continue;
        quint32 mask = o->mask.value;
        for (const auto& [sa, sm] : o->secondaries)
            if (sa.value == a) mask = sm.value;
        if (gateways.contains({a, mask})) continue;
        gateways.insert({a, mask});
        Start g = st;
        g.hasGateway = true;
        g.gateway = a;
        g.mask = mask;
        starts << g;
    }
    if (gateways.isEmpty()) starts << st;
}

}  // namespace

// Where hosts are. The starting file says it of a port by naming it a LAN port or by
// setting it up as an access port; the rows, by making it one. Both are read off the
// examiner's network, which holds the starting file's settings and the rows': a switch
// port with no link (on a switch that is no switch provider, whose ports are the world's)
// is set up as an access port when its mode is set to access, or it is given an access
// VLAN other than 1 or a voice VLAN. A port the rows use stays a host port however the
// candidate sets it (shut through a range, put in another VLAN); a port none of these
// names is free and carries no one. (An access port in VLAN 1 by "switchport access vlan
// 1" alone reads as a port left as it came: a switch port is in VLAN 1 until told
// otherwise.)
QVector<QSet<QString>> hostPortsOf(const Network& examiner, const QVector<SwitchProvider>& providers) {
    QVector<QSet<QString>> out(examiner.devices.size());
    for (const QString& l : examiner.lans) {
        const qsizetype blank = l.indexOf(u' ');
        if (const int d = examiner.indexOf(l.left(blank)); d >= 0) out[d].insert(l.mid(blank + 1));
    }
    QSet<QString> linked;
    for (const Link& l : examiner.links) linked << l.deviceA + u' ' + l.interfaceA << l.deviceB + u' ' + l.interfaceB;
    for (int d = 0; d < examiner.devices.size(); ++d) {
        const Device& x = examiner.devices[d];
        if (!x.isSwitch || std::any_of(providers.cbegin(), providers.cend(), [&](const SwitchProvider& p) { return p.device == d; })) continue;
        for (const Interface& q : x.interfaces) {
            if (!q.switchport || linked.contains(x.name + u' ' + q.name)) continue;
            if ((q.modeSet && !q.trunk) || q.accessVlan != 1 || q.voiceVlan != 0) out[d].insert(q.name);
        }
    }
    return out;
}

// The uplinks: a router linked to exactly one device by one link, holding an address on
// that link and none elsewhere, with no LAN port, whose link ends at a routed port (not
// a switch port), is a provider; the port at the other end is an uplink.
Uplinks uplinksOf(const Network& n) {
    const QVector<QVector<const Link*>> byDevice = linksByDevice(n);
    Uplinks out;
    for (int pd = 0; pd < n.devices.size(); ++pd) {
        const Device& p = n.devices[pd];
        if (p.isSwitch || byDevice[pd].size() != 1) continue;
        const Link& link = *byDevice[pd][0];
        const bool a = link.deviceA == p.name;
        const QString mine = a ? link.interfaceA : link.interfaceB;
        bool onLink = false, elsewhere = false, lan = false;
        for (const Interface& i : p.interfaces) {
            const bool holds = i.hasAddress || !i.secondaries.isEmpty();
            if (InterfaceNames::parentOf(i.name) == mine) onLink = onLink || holds;
            else elsewhere = elsewhere || holds;
            if (n.lans.contains(p.name + u' ' + i.name)) lan = true;
        }
        if (!onLink || elsewhere || lan) continue;
        const QString other = a ? link.deviceB : link.deviceA;
        const QString port = a ? link.interfaceB : link.interfaceA;
        const int od = n.indexOf(other);
        const Interface* oi = od >= 0 ? n.devices[od].findInterface(port) : nullptr;
        if (oi && !oi->switchport) out.push_back({od, port});
    }
    return out;
}

// The switches that stand for the world beyond an uplink: a switch linked to exactly
// one device by one link, with no LAN port, on which the network sets nothing but that
// link's port (no VLAN beyond those a switch comes with, no address, every other port
// with no mode set, in access VLAN 1 and with no voice VLAN). Where the devices at both
// ends of the link are such switches, neither is one. Its other ports are the world's,
// not host ports, and what it does with frames past its link's port is the world's too:
// frames that cross into it in a VLAN (as its port takes them) are sent out of the
// uplink in that VLAN, whatever VLANs it keeps.
QVector<SwitchProvider> switchProvidersOf(const Network& n) {
    const Device bare = Network::makeDevice(QString(), true);
    const QVector<QVector<const Link*>> byDevice = linksByDevice(n);
    QVector<SwitchProvider> found;
    for (int d = 0; d < n.devices.size(); ++d) {
        const Device& x = n.devices[d];
        if (!x.isSwitch || x.vlans.keys() != bare.vlans.keys() || byDevice[d].size() != 1) continue;
        const Link& link = *byDevice[d][0];
        const bool a = link.deviceA == x.name;
        SwitchProvider p;
        p.device = d;
        p.port = a ? link.interfaceA : link.interfaceB;
        p.peer = n.indexOf(a ? link.deviceB : link.deviceA);
        p.peerPort = a ? link.interfaceB : link.interfaceA;
        const bool alone = std::all_of(x.interfaces.cbegin(), x.interfaces.cend(), [&](const Interface& i) {
            if (n.lans.contains(x.name + u' ' + i.name) || i.hasAddress || !i.secondaries.isEmpty()) return false;
            return i.name == p.port || !i.switchport || (!i.modeSet && i.accessVlan == 1 && i.voiceVlan == 0);
        });
        if (alone && p.peer >= 0 && p.peer != d && x.findInterface(p.port)) found << p;
    }
    QVector<SwitchProvider> out;
    for (const SwitchProvider& p : std::as_const(found))
        if (std::none_of(found.cbegin(), found.cend(), [&](const SwitchProvider& q) { return q.device == p.peer; })) out << p;
    return out;
}

QVector<Start> startsOf(const Network& examiner, const Network& candidate, Shared& s, Walker& exam, const Uplinks& uplinks) {
    QVector<Start> starts;
    // Hosts, and phones where either network gives a host port a voice VLAN.
    for (const auto& [d, port] : hostPorts(examiner, s)) {
        if (d < 0) continue;
        const Interface* e = examiner.devices[d].findInterface(port);
        const Interface* c = candidate.devices[d].findInterface(port);
        for (const bool phones : {false, true}) {
            if (phones && !(e && e->voiceVlan) && !(c && c->voiceVlan)) continue;
            Start st;
            st.device = d;
            st.interfaceName = port;
            st.phones = phones;
            onDomain(st, examiner, exam, starts);
        }
    }
    // Each device's own addresses.
    for (int d = 0; d < examiner.devices.size(); ++d) {
        const Device& x = examiner.devices[d];
        int sources = False;
        for (const Interface& i : x.interfaces) {
            if (!i.hasAddress || !examiner.lineUp(x, i)) continue;
            sources = s.g.either(sources, s.g.field(PacketField::Source, i.address.value));
            for (const auto& [a, m] : i.secondaries) sources = s.g.either(sources, s.g.field(PacketField::Source, a.value));
        }
        if (sources == False) continue;
        Start st;
        st.kind = Start::Device;
        st.device = d;
        st.sources = sources;
        starts << st;
    }
    // The world beyond a provider router.
    for (const auto& [d, port] : uplinks) {
        Start st;
        st.kind = Start::World;
        st.device = d;
        st.interfaceName = port;
        starts << st;
    }
    // The world beyond a switch provider, in each VLAN its port carries in either network.
    const QVector<int> named = vlansNamed(examiner, candidate);
    for (int k = 0; k < s.switchProviders.size(); ++k) {
        const SwitchProvider& p = s.switchProviders[k];
        const Interface* e = examiner.devices[p.device].findInterface(p.port);
        const Interface* c = candidate.devices[p.device].findInterface(p.port);
        for (int vlan : named) {
            if (!(e && examiner.portCarries(examiner.devices[p.device], *e, vlan)) && !(c && candidate.portCarries(candidate.devices[p.device], *c, vlan)))
                continue;
            Start st;
            st.kind = Start::World;
            st.device = p.peer;
            st.interfaceName = p.peerPort;
            st.provider = k;
            st.vlan = vlan;
            onDomain(st, examiner, exam, starts);
        }
    }
    return starts;
}

}  // namespace SimConsole::Traffic

namespace SimConsole {

QStringList worldProviders(const Network& examiner) {
    QStringList out;
    for (const auto& [d, port] : Traffic::uplinksOf(examiner))
        if (const auto far = examiner.peer(examiner.devices[d].name, port)) out << far->first;
    for (const Traffic::SwitchProvider& p : Traffic::switchProvidersOf(examiner)) out << examiner.devices[p.device].name;
    out.sort();
    out.removeDuplicates();
    return out;
}

QStringList hostPorts(const Network& examiner) {
    const QVector<QSet<QString>> ports = Traffic::hostPortsOf(examiner, Traffic::switchProvidersOf(examiner));
    QStringList out;
    for (int d = 0; d < ports.size(); ++d)
        for (const QString& p : ports[d]) out << examiner.devices[d].name + u' ' + p;
    out.sort();
    return out;
}

}  // namespace SimConsole
