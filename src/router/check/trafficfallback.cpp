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
// - the VLANs it carries;
// - its translations in order: each static mapping with its addresses and ports, each
//   dynamic rule with its pool or interface, overload, and its list by the decision (a
//   list that is missing or has no entries translates nothing), and its pools.
// The starting file's devices, links and LANs are the same in both networks, and the
// walk reads the examiner's network alone for where traffic starts and the addresses it
// gives a device (the voice VLANs and named VLANs of both); so two networks whose every
// device reads alike are walked alike, and the fallback never finds alike two networks
// that carry some packet otherwise. It finds a difference wherever a device is set
// otherwise in what it does, even where the walk would not (a new loopback, a trunk
// narrowed to the VLANs that carry hosts, a list written otherwise). Each device that
// differs is one difference, on the objects that differ (for its routing, its static
// routes that differ and its OSPF processes).

#include "trafficsteps.h"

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

// What a device does by itself, per object: the facts the fallback compares.
QMap<QString, QString> doings(const Network& n, int device, DecisionCache& decisions, RouteTables& routes) {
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
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it)
        if (n.vlanCarries(d, it.key())) out.insert(QStringLiteral("vlan %1").arg(it.key()), QStringLiteral("carried"));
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
    const int devices = int(std::min(examiner.devices.size(), candidate.devices.size()));
    for (int d = 0; d < devices; ++d) {
        const QMap<QString, QString> e = doings(examiner, d, decisions, examinerRoutes), c = doings(candidate, d, decisions, candidateRoutes);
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
