#include "network.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace SimConsole {

namespace {

int cost(const QString& interfaceName) {
    const QString type = InterfaceNames::typeOf(interfaceName);
    if (type == QLatin1String("Serial")) return 64;
    return 1;
}

// Whether two ends' hellos pass each other's authentication: both without it, or both
// with message digests (set on the interface or for its area), each sending its
// highest-numbered key and the other holding that key under the same number.
bool authenticated(const Interface& i, const OspfProcess& p, qint64 area, const Interface& o, const OspfProcess& op, qint64 oarea) {
    const bool digest = !i.ospfAuthentication.isEmpty() || p.md5Areas.contains(area);
    const bool odigest = !o.ospfAuthentication.isEmpty() || op.md5Areas.contains(oarea);
    if (digest != odigest) return false;
    if (!digest) return true;
    if (i.ospfKeys.isEmpty() || o.ospfKeys.isEmpty()) return false;
    auto holds = [](const Interface& at, const Interface& from) {
        const auto sent = std::prev(from.ospfKeys.cend());
        return at.ospfKeys.contains(sent.key()) && at.ospfKeys.value(sent.key()) == sent.value();
    };
    return holds(i, o) && holds(o, i);
}

}  // namespace

bool Network::ospfEnabled(const Device& d, const Interface& i, qint64* area, const OspfProcess** process) const {
    if (!i.hasAddress || !d.ipRouting) return false;
    // Set on the interface, OSPF runs there whatever the network statements say.
    if (i.ospfProcess)
        for (const OspfProcess& p : d.ospf)
            if (p.id == i.ospfProcess) {
                if (area) *area = i.ospfArea;
                if (process) *process = &p;
                return true;
            }
    const OspfNetwork* best = nullptr;
    const OspfProcess* in = nullptr;
    for (const OspfProcess& p : d.ospf)
        for (const OspfNetwork& n : p.networks)
            if ((i.address.value & ~n.wildcard.value) == (n.network.value & ~n.wildcard.value) &&
                (!best || maskLength(~n.wildcard.value) > maskLength(~best->wildcard.value))) {
                best = &n;
                in = &p;
            }
    if (!best) return false;
    if (area) *area = best->area;
    if (process) *process = in;
    return true;
}

bool Network::hasStaticDefault(const Device& d) const {
    for (const StaticRoute& s : d.routes) {
        if (s.mask.value != 0) continue;
        if (s.permanent) return true;
        if (!s.exitInterface.isEmpty()) {
            if (const Interface* i = d.findInterface(s.exitInterface); i && lineUp(d, *i)) return true;
        } else if (const auto hop = Ipv4::parse(s.nextHop)) {
            for (const Interface& i : d.interfaces)
                if (i.hasAddress && lineUp(d, i) && (hop->value & i.mask.value) == (i.address.value & i.mask.value)) return true;
        } else if (const Interface* i = d.findInterface(s.nextHop); i && lineUp(d, *i)) {
            return true;
        }
    }
    return false;
}

Ipv4 Network::ospfRouterId(const Device& d) const {
    for (const OspfProcess& p : d.ospf)
        if (p.routerId) return *p.routerId;
    quint32 best = 0;
    bool loopback = false;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
        if (lo && !loopback) {
            loopback = true;
            best = i.address.value;
        } else if (lo == loopback && i.address.value > best) {
            best = i.address.value;
        }
    }
    return Ipv4{best};
}

QVector<Network::Neighbour> Network::ospfNeighbours(const Device& d) const {
    QVector<Neighbour> out;
    if (d.ospf.isEmpty()) return out;
    const quint32 rid = ospfRouterId(d).value;
    for (const Interface& i : d.interfaces) {
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        if (!lineUp(d, i) || !ospfEnabled(d, i, &area, &p) || p->isPassive(i.name)) continue;
        // The routers on the same segment with an address in the same subnet.
        for (const Endpoint& e : segment(indexOf(d.name), i.name)) {
            const int oi = e.device;
            const Device& od = devices[oi];
            const Interface* found = od.findInterface(e.interfaceName);
            if (!found) continue;
            const Interface& o = *found;
            if (!o.hasAddress || o.mask.value != i.mask.value ||
                (o.address.value & o.mask.value) != (i.address.value & i.mask.value))
                continue;
            qint64 oarea = 0;
            const OspfProcess* op = nullptr;
            if (!lineUp(od, o) || !ospfEnabled(od, o, &oarea, &op) || oarea != area || op->isPassive(o.name)) continue;
            // Hellos that do not agree on their timers make no neighbour.
            if (o.ospfHello() != i.ospfHello() || o.ospfDead() != i.ospfDead()) continue;
            if (!authenticated(i, *p, area, o, *op, oarea)) continue;
            // Two routers of one router id take each other's hellos for their own.
            const quint32 orid = ospfRouterId(od).value;
            if (rid == orid) continue;
            const bool pointToPoint = InterfaceNames::typeOf(i.name) == QLatin1String("Serial");
            // On a shared segment a full neighbour needs a designated router: some
            // router there of a priority above 0. The higher priority wins, then the router id.
            if (!pointToPoint && i.ospfPriority == 0 && o.ospfPriority == 0) continue;
            const bool otherLeads = o.ospfPriority != i.ospfPriority ? o.ospfPriority > i.ospfPriority : orid > rid;
            const QString role = pointToPoint          ? QStringLiteral("FULL/  -  ")
                                 : o.ospfPriority == 0 ? QStringLiteral("FULL/DROTHER")
                                 : otherLeads          ? QStringLiteral("FULL/DR")
                                                       : QStringLiteral("FULL/BDR");
            out.push_back({oi, o.address.text(), i.name, role});
        }
    }
    return out;
}

QVector<Route> Network::routes(const Device& d) const {
    QVector<Route> out;
    QSet<quint64> connected;  // network << 8 | length
    auto key = [](quint32 net, int len) { return (quint64(net) << 8) | quint64(len); };
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        QVector<QPair<Ipv4, Ipv4>> addresses{{i.address, i.mask}};
        addresses += i.secondaries;
        for (const auto& [address, mask] : std::as_const(addresses)) {
            const int len = maskLength(mask.value);
            Route c;
            c.code = 'C';
            c.network = Ipv4{address.value & mask.value};
            c.length = len;
            c.interfaceName = i.name;
            out.push_back(c);
            connected.insert(key(c.network.value, len));
            if (len < 32) {
                Route l = c;
                l.code = 'L';
                l.network = address;
                l.length = 32;
                out.push_back(l);
            }
        }
    }
    auto connectedVia = [&](quint32 address) -> QString {
        for (const Route& r : std::as_const(out))
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    auto byAddress = [](const Route& a, const Route& b) {
        if (a.network.value != b.network.value) return a.network.value < b.network.value;
        return a.length < b.length;
    };
    if (!d.ipRouting) {
        // A device that does not route reaches other networks through its default gateway.
        if (d.defaultGateway && !connectedVia(d.defaultGateway->value).isEmpty()) {
            Route g;
            g.code = 'S';
            g.candidateDefault = true;
            g.via = d.defaultGateway->text();
            out.push_back(g);
        }
        std::stable_sort(out.begin(), out.end(), byAddress);
        return out;
    }
    // Static routes: those whose way is up (or that are kept regardless); of several to
    // one prefix, those of the lowest distance. Distance 255 means never to be trusted:
    // such a route stays in the configuration and is never used.
    QVector<Route> statics;
    for (const StaticRoute& s : d.routes) {
        if (s.distance >= 255) continue;
        Route r;
        r.code = 'S';
        r.network = s.network;
        r.length = maskLength(s.mask.value);
        r.distance = s.distance;
        const auto hop = Ipv4::parse(s.nextHop);
        const QString exit = hop ? s.exitInterface : s.nextHop;
        if (!exit.isEmpty()) {
            const Interface* i = d.findInterface(exit);
            if (!i || (!lineUp(d, *i) && !s.permanent)) continue;
            r.interfaceName = exit;
        } else if (connectedVia(hop->value).isEmpty() && !s.permanent) {
            continue;  // next hop not reachable
        }
        if (hop) r.via = hop->text();
        r.candidateDefault = r.length == 0;
        statics.push_back(r);
    }
    auto samePrefix = [](const Route& a, const Route& b) { return a.network == b.network && a.length == b.length; };
    for (const Route& r : std::as_const(statics)) {
        const bool beaten = std::any_of(statics.cbegin(), statics.cend(),
                                        [&](const Route& o) { return samePrefix(o, r) && o.distance < r.distance; });
        if (!beaten) out.push_back(r);
    }

    // OSPF: shortest paths over the adjacencies, each router's enabled networks advertised.
    if (!d.ospf.isEmpty()) {
        const int self = indexOf(d.name);
        const int n = int(devices.size());
        QVector<int> dist(n, INT_MAX);
        QVector<QString> firstVia(n), firstIf(n);
        QVector<bool> done(n, false);
        dist[self] = 0;
        for (int round = 0; round < n; ++round) {
            int u = -1;
            for (int k = 0; k < n; ++k)
                if (!done[k] && dist[k] != INT_MAX && (u < 0 || dist[k] < dist[u])) u = k;
            if (u < 0) break;
            done[u] = true;
            for (const Neighbour& nb : ospfNeighbours(devices[u])) {
                const int c = dist[u] + cost(nb.interfaceName);
                if (c < dist[nb.device]) {
                    dist[nb.device] = c;
                    firstVia[nb.device] = u == self ? nb.address : firstVia[u];
                    firstIf[nb.device] = u == self ? nb.interfaceName : firstIf[u];
                }
            }
        }
        QMap<quint64, Route> best;
        for (int k = 0; k < n; ++k) {
            if (k == self || dist[k] == INT_MAX) continue;
            const Device& od = devices[k];
            for (const Interface& i : od.interfaces) {
                if (!lineUp(od, i) || !ospfEnabled(od, i)) continue;
                const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
                const int len = lo ? 32 : maskLength(i.mask.value);
                const quint32 net = lo ? i.address.value : (i.address.value & i.mask.value);
                if (connected.contains(key(net, len))) continue;
                Route r;
                r.code = 'O';
                r.network = Ipv4{net};
                r.length = len;
                r.distance = 110;
                r.metric = dist[k] + cost(i.name);
                r.via = firstVia[k];
                r.interfaceName = firstIf[k];
                const quint64 kk = key(net, len);
                if (!best.contains(kk) || best[kk].metric > r.metric) best.insert(kk, r);
            }
            // A default is originated only while the router's own table holds one
            // (a static default whose next hop is reachable), or always when told so.
            // Type 2 keeps the metric it was given (1 unless set); type 1 adds the way there.
            for (const OspfProcess& p : od.ospf) {
                if (!p.defaultOriginate || (!p.defaultAlways && !hasStaticDefault(od))) continue;
                Route r;
                r.code = 'O';
                r.external = true;
                r.externalType = p.defaultMetricType;
                r.candidateDefault = true;
                r.distance = 110;
                r.metric = p.defaultMetric.value_or(1) + (p.defaultMetricType == 1 ? dist[k] : 0);
                r.via = firstVia[k];
                r.interfaceName = firstIf[k];
                const bool better = !best.contains(0) || best[0].externalType > r.externalType ||
                                    (best[0].externalType == r.externalType && best[0].metric > r.metric);
                if (better) best.insert(0, r);
                break;
            }
        }
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            // Of a static and an OSPF route to one prefix, the lower distance wins.
            bool shadowed = false;
            for (const Route& r : std::as_const(out))
                if (r.code == 'S' && samePrefix(r, *it) && r.distance <= it->distance) shadowed = true;
            if (shadowed) continue;
            out.removeIf([&](const Route& r) { return r.code == 'S' && samePrefix(r, *it); });
            out.push_back(*it);
        }
    }
    std::stable_sort(out.begin(), out.end(), byAddress);
    return out;
}

}  // namespace SimConsole
