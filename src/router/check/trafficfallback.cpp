// Past the bounds: device by device. The two networks count as carrying the hosts'
// traffic alike only when every device does by itself everything the walk reads of it,
// each in the form that decides the same for the walk:
// - whether it routes, and its default gateway;
// - its routing table as the walk reads it: per range of destinations, every way its
//   routes send them (dropped: a local address, a route to Null0, or an exit the device
//   does not have; else the exit interface, its own or its next hop's connected one, with
//   the next hop's address, or "direct" for a connected network and "alone" for a route
//   out of an interface with no next hop);
// - every interface: its line state, shutdown, whether it is a switch port, its
//   addresses and masks, its tag, its translation side, and the lists in and out by their
//   decision as DecisionCache writes it (past that cache's own bounds, by its entries; no
//   list, or one without entries, filters nothing); of a switch port its mode as
//   negotiated, of a trunk its allowed and native VLANs, of an access port its VLAN and
//   voice VLAN;
// - the VLANs it carries that are in use: a VLAN some setting of either network names
//   beyond a free port and the VLAN itself (a switch port's access, voice or native VLAN,
//   a subinterface's tag, a VLAN interface), or every VLAN where the examiner's network
//   has two switch providers; none on a switch provider, whose VLANs the walk reads only
//   through the state of its VLAN interfaces, compared with each;
// - its translations in order: each static mapping with its addresses and ports, each
//   dynamic rule with its pool or interface, overload, and its list by the decision (a
//   list that is missing or has no entries translates nothing), and its pools.
// A free switch port (no link, and no host port of the examiner's network: Shared::
// hostPorts) is left out whole, as the walk leaves it: no frame arrives at it or leaves
// by it, and it holds up no VLAN interface (a port with no link is down unless it is a
// LAN's). A VLAN not in use carries no frame the walk follows: frames start at host ports,
// VLAN interfaces, subinterfaces and the linked ports that take them, each of which names
// its VLAN; the world beyond one switch provider sends in every named VLAN, but what it
// sends in a VLAN in use by nothing reaches no host, no interface and no other uplink, and
// ends lost whether the VLAN is carried or not; with two switch providers it could cross
// from one to the other, so there every VLAN counts.
// The starting file's devices, links and LANs are the same in both networks, and the
// walk reads the examiner's network alone for where traffic starts, the host ports and
// the addresses it gives a device (the voice VLANs and named VLANs of both); so two
// networks whose every device reads alike are walked alike, and the fallback never finds
// alike two networks that carry some packet otherwise. It finds a difference wherever a
// device is set otherwise in what it does, even where the walk would not (a new loopback,
// a trunk narrowed to the VLANs that carry hosts, a list written otherwise, a list that
// drops what no router forwards), but never for a free port's settings. Each device that
// differs is one difference, on the objects that differ (for its routing, its static
// routes that differ and its OSPF processes).

#include "trafficsteps.h"

#include "router/network/interfacenames.h"

#include <QMap>
#include <algorithm>

namespace SimConsole::Traffic {

namespace {

QString prefixText(quint32 network, int length) { return Ipv4{network & maskOf(length)}.text() + u'/' + QString::number(length); }

QString staticObject(const NatRule& r) {
    return QStringLiteral("nat static ") + r.local.text() + (r.protocol.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(r.protocol).arg(r.localPort));
}

// The walk's list of a name: the first of that name, none where it has no entries.
const Acl* listNamed(const Device& d, const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const Acl& a : d.acls)
        if (a.name == name) return a.entries.isEmpty() ? nullptr : &a;
    return nullptr;
}

// Where a device's routes send each range of destinations, as the walk reads them.
QString routing(const Device& d, const QVector<Route>& routes) {
    QStringList ways;
    for (const Route& r : routes) {
        const QString exit = exitOf(routes, r);
        if (r.code == 'L' || r.interfaceName == QLatin1String("Null0") || !d.findInterface(exit)) ways << QStringLiteral("drop");
        else if (Ipv4::parse(r.via)) ways << QStringLiteral("via ") + r.via + u'@' + exit;
        else ways << (r.code == 'C' ? QStringLiteral("direct@") : QStringLiteral("alone@")) + exit;
    }
    QString out, previous;
    for (const ForwardingPiece& p : forwardingPieces(routes)) {
        QStringList here;
        for (int k : p.routes) here << ways[k];
        here.sort();
        here.removeDuplicates();
        const QString text = here.isEmpty() ? QStringLiteral("drop") : here.join(u'+');
        if (text == previous) continue;
        out += QString::number(p.lo, 16) + u':' + text + u';';
        previous = text;
    }
    return out;
}

// What of the two networks decides which ports and VLANs the fallback reads.
struct Reading {
    QVector<QSet<QString>> hostPorts;  // per device, the examiner's host ports
    QSet<QString> linked;              // "DEVICE PORT" at either end of a link
    QSet<int> inUse;                   // the VLANs in use
    bool everyVlan = false;            // two switch providers: every VLAN counts
    QSet<int> providers;               // the switch providers' devices

    bool free(const Device& d, int device, const Interface& i) const {
        return i.switchport && !linked.contains(d.name + u' ' + i.name) && !hostPorts.value(device).contains(i.name);
    }
};

Reading readingOf(const Network& examiner, const Network& candidate) {
    Reading r;
    const QVector<SwitchProvider> providers = switchProvidersOf(examiner);
    r.hostPorts = hostPortsOf(examiner, providers);
    r.everyVlan = providers.size() > 1;
    for (const SwitchProvider& p : providers) r.providers << p.device;
    for (const Link& l : examiner.links) r.linked << l.deviceA + u' ' + l.interfaceA << l.deviceB + u' ' + l.interfaceB;
    for (const Network* n : {&examiner, &candidate})
        for (int d = 0; d < n->devices.size(); ++d) {
            const Device& x = n->devices[d];
            for (const Interface& i : x.interfaces) {
                if (i.switchport) {
                    if (r.free(x, d, i)) continue;
                    r.inUse << i.accessVlan << i.nativeVlan;
                    if (i.voiceVlan) r.inUse << i.voiceVlan;
                } else if (i.dot1q) {
                    r.inUse << i.dot1q;
                }
                if (x.isSwitch && InterfaceNames::typeOf(i.name) == QLatin1String("Vlan")) r.inUse << i.name.mid(4).toInt();
            }
        }
    return r;
}

// What a device does by itself, per object: the facts the fallback compares.
QMap<QString, QString> doings(const Network& n, int device, DecisionCache& decisions, RouteTables& routes, const Reading& reading) {
    const Device& d = n.devices[device];
    QMap<QString, QString> out;
    auto filters = [&](const QString& name) {
        const Acl* a = listNamed(d, name);
        return a ? decisions.decision(a->extended, a->entries) : DecisionCache::permitsAll();
    };
    auto translates = [&](const QString& name) {
        const Acl* a = listNamed(d, name);
        return a ? decisions.decision(a->extended, a->entries) : QStringLiteral("nothing");
    };
    out.insert(QStringLiteral("device"), QStringLiteral("%1 %2").arg(d.ipRouting).arg(d.defaultGateway ? d.defaultGateway->text() : QString()));
    auto table = routes.constFind(device);
    if (table == routes.constEnd()) table = routes.insert(device, n.routes(d));
    out.insert(QStringLiteral("routing"), routing(d, *table));
    for (const Interface& i : d.interfaces) {
        if (reading.free(d, device, i)) continue;
        QStringList addresses;
        if (i.hasAddress) addresses << prefixText(i.address.value, 32) + u' ' + i.mask.text();
        for (const auto& [a, m] : i.secondaries) addresses << a.text() + u' ' + m.text();
        QString text = QStringLiteral("%1 %2 %3 %4 %5.%6 %7 in %8 out %9")
                           .arg(n.lineUp(d, i))
                           .arg(i.shutdown)
                           .arg(i.switchport)
                           .arg(addresses.join(u','))
                           .arg(i.dot1q)
                           .arg(i.nativeDot1q)
                           .arg(i.natSide, filters(i.aclIn), filters(i.aclOut));
        if (i.switchport) {
            if (n.trunking(d, i)) {
                const auto allowed = parseVlanList(i.allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i.allowedVlans);
                text += QStringLiteral(" trunk %1 native %2").arg(vlanListText(allowed.value_or(QVector<int>{}))).arg(i.nativeVlan);
            } else {
                text += QStringLiteral(" access %1 voice %2").arg(i.accessVlan).arg(i.voiceVlan);
            }
        }
        out.insert(QStringLiteral("interface ") + i.name, text);
    }
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend() && !reading.providers.contains(device); ++it)
        if ((reading.everyVlan || reading.inUse.contains(it.key())) && n.vlanCarries(d, it.key()))
            out.insert(QStringLiteral("vlan %1").arg(it.key()), QStringLiteral("carried"));
    // Translations: each rule's object with its rules in order, and the order of all
    // (the first rule that matches translates).
    QStringList order;
    for (const NatRule& r : d.nat) {
        const QString object = r.isStatic ? staticObject(r) : QStringLiteral("nat list ") + r.list;
        QString text;
        if (r.isStatic) {
            text = r.global.text() + QStringLiteral(" %1").arg(r.globalPort);
        } else {
            text = (r.pool.isEmpty() ? QStringLiteral("interface ") + r.interfaceName : QStringLiteral("pool ") + r.pool) +
                   (r.overload ? QStringLiteral(" overload ") : QStringLiteral(" ")) + translates(r.list);
        }
        out[object] += text + u';';
        order << object;
    }
    out.insert(QStringLiteral("nat"), order.join(u','));
    for (const NatPool& p : d.natPools) out.insert(QStringLiteral("nat pool ") + p.name, p.first.text() + u'-' + p.last.text());
    return out;
}

// The objects a device's routing differs by: its static routes that differ and its OSPF
// processes.
QStringList routingObjects(const Device& e, const Device& c) {
    auto statics = [](const Device& x) {
        QMap<QString, QStringList> out;
        for (const StaticRoute& s : x.routes)
            out[QStringLiteral("route ") + prefixText(s.network.value, maskLength(s.mask.value))]
                << s.nextHop + u' ' + s.exitInterface + u' ' + QString::number(s.distance) + (s.permanent ? QStringLiteral(" p") : QString());
        for (QStringList& l : out) l.sort();
        return out;
    };
    QStringList objects;
    const auto se = statics(e), sc = statics(c);
    for (auto it = se.cbegin(); it != se.cend(); ++it)
        if (sc.value(it.key()) != it.value()) objects << it.key();
    for (auto it = sc.cbegin(); it != sc.cend(); ++it)
        if (!se.contains(it.key())) objects << it.key();
    for (const Device* x : {&e, &c})
        for (const OspfProcess& p : x->ospf) objects << QStringLiteral("ospf %1").arg(p.id);
    return objects;
}

}  // namespace

TrafficResult byDevices(const Network& examiner, const Network& candidate, RouteTables& examinerRoutes, RouteTables& candidateRoutes) {
    TrafficResult result;
    result.fellBack = true;
    DecisionCache decisions;
    const Reading reading = readingOf(examiner, candidate);
    const int devices = int(std::min(examiner.devices.size(), candidate.devices.size()));
    for (int d = 0; d < devices; ++d) {
        const QMap<QString, QString> e = doings(examiner, d, decisions, examinerRoutes, reading),
                                     c = doings(candidate, d, decisions, candidateRoutes, reading);
        QStringList objects;
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            if (c.value(it.key()) != it.value()) objects << it.key();
        for (auto it = c.cbegin(); it != c.cend(); ++it)
            if (!e.contains(it.key())) objects << it.key();
        if (objects.isEmpty()) continue;
        TrafficDifference t;
        t.text = QStringLiteral("%1 does not handle packets as the examiner's network does (compared device by device): %2")
                     .arg(examiner.devices[d].name, objects.join(QStringLiteral(", ")));
        if (objects.removeAll(QStringLiteral("routing"))) {
            objects += routingObjects(examiner.devices[d], candidate.devices[d]);
            if (objects.isEmpty()) objects << QStringLiteral("device");  // its default gateway
        }
        if (objects.removeAll(QStringLiteral("nat")) && !std::any_of(objects.cbegin(), objects.cend(), [](const QString& o) { return o.startsWith(QLatin1String("nat ")); })) {
            // Only the order of the translations differs: all of them.
            for (const auto* x : {&e, &c})
                for (auto it = x->cbegin(); it != x->cend(); ++it)
                    if (it.key().startsWith(QLatin1String("nat static ")) || it.key().startsWith(QLatin1String("nat list "))) objects << it.key();
        }
        objects.removeDuplicates();
        for (const QString& o : std::as_const(objects)) t.objects.push_back({d, o});
        result.differences << t;
    }
    return result;
}

}  // namespace SimConsole::Traffic
