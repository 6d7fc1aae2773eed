#include "network.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace SimConsole {

namespace {

const QString kNull0 = QStringLiteral("Null0");
const QString kDigest = QStringLiteral("message-digest");
const QString kPlain = QStringLiteral("plain");

// How an end authenticates its hellos: as set on the interface, else as its area says.
QString authentication(const Interface& i, const OspfProcess& p, qint64 area) {
    if (!i.ospfAuthentication.isEmpty()) return i.ospfAuthentication;
    return p.md5Areas.contains(area) ? kDigest : QString();
}

// Whether two ends' hellos pass each other's authentication: both without it; both in
// plain text with the same key; or both with message digests, each sending its
// highest-numbered key and the other holding that key under the same number.
bool authenticated(const Interface& i, const OspfProcess& p, qint64 area, const Interface& o, const OspfProcess& op, qint64 oarea) {
    const QString mine = authentication(i, p, area), theirs = authentication(o, op, oarea);
    if (mine != theirs) return false;
    if (mine.isEmpty()) return true;
    if (mine == kPlain) return i.ospfAuthKey == o.ospfAuthKey;
    if (i.ospfKeys.isEmpty() || o.ospfKeys.isEmpty()) return false;
    auto holds = [](const Interface& at, const Interface& from) {
        const auto sent = std::prev(from.ospfKeys.cend());
        return at.ospfKeys.contains(sent.key()) && at.ospfKeys.value(sent.key()) == sent.value();
    };
    return holds(i, o) && holds(o, i);
}

// The length of an address's network class.
int classLength(quint32 address) { return address < 0x80000000u ? 8 : address < 0xC0000000u ? 16 : 24; }

}  // namespace

int Network::bandwidthOf(const Interface& i) {
    if (i.bandwidth) return i.bandwidth;
    const QString type = InterfaceNames::typeOf(i.name);
    if (type == QLatin1String("FastEthernet")) return 100000;
    if (type == QLatin1String("Serial")) return 1544;
    if (type == QLatin1String("Loopback")) return 8000000;
    return 1000000;
}

bool Network::pointToPoint(const Interface& i) {
    return i.ospfNetworkType == QLatin1String("point-to-point") || InterfaceNames::typeOf(i.name) == QLatin1String("Serial");
}

int Network::ospfCost(const Device& d, const Interface& i) const {
    if (i.ospfCost) return i.ospfCost;
    const OspfProcess* p = nullptr;
    ospfEnabled(d, i, nullptr, &p);
    const qint64 reference = qint64(p ? p->referenceBandwidth : 100) * 1000;
    return int(std::clamp<qint64>(reference / bandwidthOf(i), 1, 65535));
}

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
        if (s.permanent || s.nextHop == kNull0) return true;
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

Ipv4 Network::ospfRouterId(const Device& d, bool afresh) const {
    for (const OspfProcess& p : d.ospf) {
        if (p.idInUse && !afresh) return *p.idInUse;
        if (p.routerId) return *p.routerId;
    }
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
            // Hellos that do not agree on their timers, or on whether the area is a stub,
            // make no neighbour.
            if (o.ospfHello() != i.ospfHello() || o.ospfDead() != i.ospfDead()) continue;
            if (p->stubAreas.contains(area) != op->stubAreas.contains(oarea)) continue;
            if (!authenticated(i, *p, area, o, *op, oarea)) continue;
            // Two routers of one router id take each other's hellos for their own.
            const quint32 orid = ospfRouterId(od).value;
            if (rid == orid) continue;
            // On a shared segment a full neighbour needs a designated router: two routers
            // of priority 0 see each other and go no further. The higher priority leads,
            // then the router id.
            const bool otherLeads = o.ospfPriority != i.ospfPriority ? o.ospfPriority > i.ospfPriority : orid > rid;
            const QString role = pointToPoint(i)                                 ? QStringLiteral("FULL/  -  ")
                                 : i.ospfPriority == 0 && o.ospfPriority == 0 ? QStringLiteral("2WAY/DROTHER")
                                 : o.ospfPriority == 0                          ? QStringLiteral("FULL/DROTHER")
                                 : otherLeads                                   ? QStringLiteral("FULL/DR")
                                                                                : QStringLiteral("FULL/BDR");
            out.push_back({oi, o.address.text(), i.name, role, o.name, o.ospfPriority, p->id});
        }
    }
    return out;
}

QString Network::neighbourKey(const Device& d, const Neighbour& n) const {
    return d.name + QStringLiteral("|neighbour|") + n.interfaceName + u'|' + ospfRouterId(devices[n.device]).text() + u'|' + n.address;
}

QString Network::routeKey(const Device& d, const Route& r) {
    return d.name + QStringLiteral("|route|%1/%2|%3|%4").arg(r.network.text()).arg(r.length).arg(r.via, r.interfaceName);
}

QVector<Route> Network::connectedRoutes(const Device& d) const {
    QVector<Route> out;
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
            if (len < 32) {
                Route l = c;
                l.code = 'L';
                l.network = address;
                l.length = 32;
                out.push_back(l);
            }
        }
    }
    return out;
}

QVector<Route> Network::staticRoutes(const Device& d, const QVector<Route>& connected) const {
    auto connectedVia = [&](quint32 address) -> QString {
        for (const Route& r : connected)
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    // Those whose way is up (or that are kept regardless); of several to one prefix, those
    // of the lowest distance. Distance 255 means never to be trusted: such a route stays
    // in the configuration and is never used. A route to Null0 is always there.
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
        if (exit == kNull0) {
            r.interfaceName = kNull0;
        } else if (!exit.isEmpty()) {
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
    QHash<quint64, int> lowest;  // per prefix
    auto prefix = [](const Route& r) { return (quint64(r.network.value) << 8) | quint64(r.length); };
    for (const Route& r : std::as_const(statics)) {
        const auto it = lowest.find(prefix(r));
        if (it == lowest.end()) lowest.insert(prefix(r), r.distance);
        else *it = std::min(*it, r.distance);
    }
    statics.removeIf([&](const Route& r) { return r.distance > lowest.value(prefix(r)); });
    return statics;
}

QVector<Route> Network::routes(const Device& d) const {
    QVector<Route> out = connectedRoutes(d);
    QSet<quint64> connected;  // network << 8 | length
    auto key = [](quint32 net, int len) { return (quint64(net) << 8) | quint64(len); };
    for (const Route& r : std::as_const(out))
        if (r.code == 'C') connected.insert(key(r.network.value, r.length));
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
    out += staticRoutes(d, out);

    // OSPF: shortest paths over the full adjacencies whose ends agree on the link's kind,
    // each router's enabled networks advertised.
    if (!d.ospf.isEmpty()) {
        const int self = indexOf(d.name);
        const int n = int(devices.size());
        // The areas each router runs OSPF in (on its up interfaces), and which of them are stubs.
        QVector<QSet<qint64>> areasOf(n), stubsOf(n);
        for (int k = 0; k < n; ++k)
            for (const Interface& i : devices[k].interfaces) {
                qint64 area = 0;
                const OspfProcess* p = nullptr;
                if (!lineUp(devices[k], i) || !ospfEnabled(devices[k], i, &area, &p)) continue;
                areasOf[k].insert(area);
                if (p->stubAreas.contains(area)) stubsOf[k].insert(area);
            }
        // External routes flood through the areas that are not stubs: a router takes them,
        // and passes its own on, only through one of those.
        auto floodsExternals = [&](int k) { return areasOf[k].size() > stubsOf[k].size(); };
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
                if (!nb.full()) continue;
                const Interface* mine = devices[u].findInterface(nb.interfaceName);
                const Interface* theirs = devices[nb.device].findInterface(nb.otherInterface);
                if (!mine || !theirs || pointToPoint(*mine) != pointToPoint(*theirs)) continue;
                const int c = dist[u] + ospfCost(devices[u], *mine);
                if (c < dist[nb.device]) {
                    dist[nb.device] = c;
                    firstVia[nb.device] = u == self ? nb.address : firstVia[u];
                    firstIf[nb.device] = u == self ? nb.interfaceName : firstIf[u];
                }
            }
        }
        // Of two OSPF routes to a prefix: within the area before between areas, both before
        // external type 1, then type 2; then the lower metric.
        auto rank = [](const Route& r) { return r.external ? (r.externalType == 1 ? 2 : 3) : r.interArea ? 1 : 0; };
        QMap<quint64, Route> best;
        auto offer = [&](const Route& r) {
            const quint64 k = key(r.network.value, r.length);
            const auto it = best.constFind(k);
            if (it == best.cend() || rank(*it) > rank(r) || (rank(*it) == rank(r) && it->metric > r.metric)) best.insert(k, r);
        };
        auto learned = [&](int k, quint32 net, int len) {
            Route r;
            r.code = 'O';
            r.network = Ipv4{net};
            r.length = len;
            r.distance = 110;
            r.via = firstVia[k];
            r.interfaceName = firstIf[k];
            return r;
        };
        const bool takesExternals = floodsExternals(self);
        for (int k = 0; k < n; ++k) {
            if (k == self || dist[k] == INT_MAX) continue;
            const Device& od = devices[k];
            for (const Interface& i : od.interfaces) {
                qint64 area = 0;
                if (!lineUp(od, i) || !ospfEnabled(od, i, &area)) continue;
                const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
                const int len = lo ? 32 : maskLength(i.mask.value);
                const quint32 net = lo ? i.address.value : (i.address.value & i.mask.value);
                if (connected.contains(key(net, len))) continue;
                Route r = learned(k, net, len);
                r.metric = dist[k] + ospfCost(od, i);
                r.interArea = !areasOf[self].contains(area);
                offer(r);
            }
            // A border router of a stub area sends a default into it, for the routers that
            // have no other area.
            if (!areasOf[self].isEmpty() && stubsOf[self].size() == areasOf[self].size() && areasOf[k].size() > 1) {
                const bool borders = std::any_of(stubsOf[self].cbegin(), stubsOf[self].cend(), [&](qint64 a) { return stubsOf[k].contains(a); });
                if (borders) {
                    Route r = learned(k, 0, 0);
                    r.interArea = true;
                    r.candidateDefault = true;
                    r.metric = dist[k] + 1;
                    offer(r);
                }
            }
            if (!takesExternals || !floodsExternals(k)) continue;
            // A default is originated only while the router's own table holds one
            // (a static default whose next hop is reachable), or always when told so.
            // Type 2 keeps the metric it was given (1 unless set); type 1 adds the way there.
            for (const OspfProcess& p : od.ospf) {
                if (!p.defaultOriginate || (!p.defaultAlways && !hasStaticDefault(od))) continue;
                Route r = learned(k, 0, 0);
                r.external = true;
                r.externalType = p.defaultMetricType;
                r.candidateDefault = true;
                r.metric = p.defaultMetric.value_or(1) + (p.defaultMetricType == 1 ? dist[k] : 0);
                offer(r);
                break;
            }
            // Static and connected routes redistributed: external, type 2, metric 20. Without
            // "subnets" only whole classful networks go, and the default never does.
            bool redistributes = false;
            for (const OspfProcess& p : od.ospf) redistributes = redistributes || !p.redistribute.isEmpty();
            if (!redistributes) continue;
            const QVector<Route> theirConnected = connectedRoutes(od);
            QVector<Route> theirs;
            for (const OspfProcess& p : od.ospf)
                for (auto kind = p.redistribute.cbegin(); kind != p.redistribute.cend(); ++kind) {
                    const QVector<Route> from = kind.key() == QLatin1String("static") ? staticRoutes(od, theirConnected) : theirConnected;
                    for (const Route& x : from) {
                        if (x.code == 'L' || x.length == 0) continue;
                        if (!kind.value() && x.length != classLength(x.network.value)) continue;
                        theirs << x;
                    }
                }
            for (const Route& x : std::as_const(theirs)) {
                if (connected.contains(key(x.network.value, x.length))) continue;
                Route r = learned(k, x.network.value, x.length);
                r.external = true;
                r.externalType = 2;
                r.metric = 20;
                offer(r);
            }
        }
        // Of a static and an OSPF route to one prefix, the lower distance wins.
        QHash<quint64, int> staticDistance;
        for (const Route& r : std::as_const(out))
            if (r.code == 'S') staticDistance.insert(key(r.network.value, r.length), r.distance);
        QSet<quint64> beaten;
        QVector<Route> learnedRoutes;
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            const auto d = staticDistance.constFind(it.key());
            if (d != staticDistance.cend() && *d <= it->distance) continue;
            if (d != staticDistance.cend()) beaten.insert(it.key());
            learnedRoutes.push_back(*it);
        }
        if (!beaten.isEmpty()) out.removeIf([&](const Route& r) { return r.code == 'S' && beaten.contains(key(r.network.value, r.length)); });
        out += learnedRoutes;
    }
    std::stable_sort(out.begin(), out.end(), byAddress);
    return out;
}

}  // namespace SimConsole
