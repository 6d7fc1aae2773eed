// The walk of one network: where the packets of a start go, and how they end.
//
// On its way a packet meets, on each device: the inbound list of the interface it came in
// on; on an outside interface the static translations (the global address, and the port
// of a port mapping, become the inside ones); the device's own addresses; a device that
// does not route passes nothing on (it only sends its own packets, through its default
// gateway); no router forwards a packet to 224.0.0.0/4 (there is no multicast routing
// here), 255.255.255.255, 0.0.0.0/8, 127.0.0.0/8 or 240.0.0.0/4: one it takes in ends
// there (hosts send such packets onto their own segment, trafficstarts.cpp; a device's
// own are no traffic its table sends, see deliver()); the routing table
// as Network::routes() gives it (the longest prefix, then the lowest distance; what ties
// goes every way side by side; a route to Null0 discards); from an inside to an outside
// interface the translations (static mappings of a port, then of a whole address, then
// the dynamic rules in order, each by what its list lets through: a pool gives any of its
// addresses, an interface its own address, overload any source port; a rule whose list is
// missing or has no entries translates nothing; a rule whose pool or interface gives no
// address loses the packet); the outbound list; then the layer-2 walk to the next hop
// (the model's: links, trunks, native VLANs, allowed VLANs, the VLANs a switch carries):
// a next hop by address must be held by an up interface there; a connected destination,
// or one routed out of an interface alone, goes to the interface that holds it, else
// (routed out of an interface alone) to the one routing device there, which answers for
// it. Inbound translations of dynamic rules are not followed: nothing from outside opens
// them.
//
// How a packet ends, its outcome:
// - delivered into a LAN: sent onto a segment with host ports (Shared::hostPorts: LAN
//   ports, and switch ports the starting file or the rows set up as access ports; a free
//   port carries no one) to a destination no interface there holds, or taken in by a
//   device at an address of an interface whose segment has host ports (a device's own
//   address inside a LAN counts as that LAN). The LAN is named by the host ports its
//   segment reaches; where its frames also cross into a switch provider, the packet is
//   also sent out of that uplink in that VLAN.
// - taken in by a device at an address the examiner's network gives that device;
// - sent out of an uplink to a destination no device beyond it holds (to a switch
//   provider: in the VLAN it crosses in, whatever the destination); marked where the
//   route that sent it there, at the device it leaves, is a default route;
// - received by no one: dropped anywhere (by a list, for want of a route, by a route to
//   Null0, at a next hop no interface holds, by a device that does not route, where a
//   VLAN is not carried, after more hops than twice the devices and two), or taken in at
//   an address the examiner's network does not give that device (a new loopback receives
//   nothing a host sends); marked where a loopback takes it in, at such an address or by
//   its own subnet's route, to an address the examiner's network does not place
//   (Shared::placed). What the two marks excuse is written in trafficdifference.cpp: a
//   loopback may take in what the default alone sends to the world beyond.
// A packet that is received names the devices that took it in on its way, in order (the
// one that takes it in at an address inside a LAN left out): the same end through
// another router differs. A received packet's end also says how it arrives or leaves,
// after the translations on its way (Walker::Impl::end).
//
// Cost. Each device's routing table is read once per network (Network::routes()), its
// routes grouped by where they lead, and a route is named only once packets differ;
// what frames reach on a layer-2 domain is worked out once per network
// (trafficlayer2.cpp). All sets live in one PacketDiagram within the bounds' nodes and
// steps; each list is made first in a diagram of its own within DecisionCache's bounds
// for one list, then copied in (its steps counted too); the walk takes at most the
// bounds' visits of a device (the domain the world reaches in one VLAN counts as one).

#include "trafficsteps.h"

#include "router/network/interfacenames.h"

#include <QMap>
#include <algorithm>
#include <optional>
#include <tuple>

namespace SimConsole::Traffic {

void join(Objects& into, const Objects& more) {
    if (more.isEmpty()) return;
    Objects out;
    out.reserve(into.size() + more.size());
    std::set_union(into.cbegin(), into.cend(), more.cbegin(), more.cend(), std::back_inserter(out));
    into.swap(out);
}

void add(Objects& into, int object) {
    const auto at = std::lower_bound(into.begin(), into.end(), object);
    if (at == into.end() || *at != object) into.insert(at, object);
}

QString Rewrite::key() const {
    return QStringLiteral("%1:%2-%3/%4:%5/%6:%7/%8:%9")
        .arg(int(source)).arg(sourceLo).arg(sourceHi).arg(int(sourcePort)).arg(sourcePortValue)
        .arg(int(destination)).arg(destinationValue).arg(int(destinationPort)).arg(destinationPortValue);
}

bool WorldEntry::operator<(const WorldEntry& o) const { return std::tie(device, interfaceName, vlan) < std::tie(o.device, o.interfaceName, o.vlan); }

// ---- What the two walks share --------------------------------------------------------

Shared::Shared(const Network& examiner, const QVector<SwitchProvider>& providers, const TrafficBounds& bounds)
    : g(bounds.nodes, bounds.steps),
      hostPorts(hostPortsOf(examiner, providers)),
      unroutable(g.ranges(PacketField::Destination, {{0x00000000u, 0x00ffffffu}, {0x7f000000u, 0x7fffffffu}, {0xe0000000u, 0xffffffffu}})),
      switchProviders(providers),
      m_examiner(examiner),
      m_bounds(bounds) {
    for (int k = 0; k < providers.size(); ++k) providerAt.insert(providers[k].device, k);
    for (const Device& d : examiner.devices) {
        QSet<quint32> mine;
        for (const Interface& i : d.interfaces) {
            if (i.hasAddress) mine.insert(i.address.value);
            for (const auto& [a, m] : i.secondaries) mine.insert(a.value);
        }
        given << mine;
        names << d.name;
    }
}

int Shared::placed() {
    if (m_placed) return *m_placed;
    int out = False;
    for (const QSet<quint32>& mine : std::as_const(given))
        for (quint32 a : mine) out = g.either(out, g.field(PacketField::Destination, a));
    for (int d = 0; d < m_examiner.devices.size() && examinerWalk; ++d)
        for (const Interface& i : m_examiner.devices[d].interfaces) {
            if (!i.hasAddress || examinerWalk->reachFrom(d, i.name)->hosts.isEmpty()) continue;
            QVector<QPair<Ipv4, Ipv4>> held{{i.address, i.mask}};
            held += i.secondaries;
            for (const auto& [a, m] : std::as_const(held))
                out = g.either(out, g.range(PacketField::Destination, a.value & m.value, (a.value & m.value) | ~m.value));
        }
    m_placed = out;
    return out;
}

void Shared::visit() {
    if (++m_visits > m_bounds.visits) throw PacketDiagram::OverBudget{};
}

int Shared::outcome(const Outcome& o) {
    // By numbers: a LAN by its number, not its host ports, so that a key stays short
    // however many ports a LAN has.
    QString key = QString::number(int(o.kind)) + u'|' + QString::number(o.device) + u'|' + o.interfaceName + u'|' + QString::number(o.vlan) + u'|' +
                  QString::number(o.lan) + u'|' + o.header + u'|';
    for (int d : o.path) key += QString::number(d) + u'>';
    auto it = m_outcomes.constFind(key);
    if (it == m_outcomes.constEnd()) {
        it = m_outcomes.insert(key, int(outcomes.size()));
        outcomes << o;
    }
    return *it;
}

int Shared::object(int device, const QString& what) {
    const QPair<int, QString> o{device, what};
    auto it = m_objects.constFind(o);
    if (it == m_objects.constEnd()) {
        it = m_objects.insert(o, int(objects.size()));
        objects << o;
    }
    return *it;
}

int Shared::lan(const QStringList& hosts) {
    const QString key = hosts.join(u',');
    auto it = m_lans.constFind(key);
    if (it == m_lans.constEnd()) {
        it = m_lans.insert(key, int(lans.size()));
        lans << hosts;
    }
    return *it;
}

int Shared::list(const Acl& a) {
    auto known = m_byList.constFind(&a);
    if (known != m_byList.constEnd()) return *known;
    const QString key = listKey(a.extended, a.entries);
    auto it = m_lists.constFind(key);
    if (it != m_lists.constEnd()) return *m_byList.insert(&a, *it);
    const std::optional<int> root = listDecision(g, key, a.extended, a.entries, m_bounds.steps - g.steps() - m_listSteps, &m_listSteps);
    if (!root) throw PacketDiagram::OverBudget{};
    m_lists.insert(key, *root);
    return *m_byList.insert(&a, *root);
}

int Shared::lazyObject(const void* walker, int device, int group) {
    const QString key = QStringLiteral("%1 %2 %3").arg(quintptr(walker)).arg(device).arg(group);
    auto it = m_lazy.constFind(key);
    if (it == m_lazy.constEnd()) {
        it = m_lazy.insert(key, -int(lazy.size()) - 1);
        lazy.push_back({walker, device, group});
    }
    return *it;
}

int Shared::view(int test, const Rewrite& rw) {
    if (rw.identity() || test == True || test == False) return test;
    const QString key = QString::number(test) + u'@' + rw.key();
    auto it = m_views.constFind(key);
    if (it != m_views.constEnd()) return *it;
    int n = test;
    if (rw.source == Rewrite::Set) n = g.fixed(n, PacketField::Source, rw.sourceLo);
    else if (rw.source == Rewrite::Any) n = g.anyValue(g.both(n, g.range(PacketField::Source, rw.sourceLo, rw.sourceHi)), PacketField::Source);
    if (rw.sourcePort == Rewrite::Set) n = g.fixed(n, PacketField::SourcePort, rw.sourcePortValue);
    else if (rw.sourcePort == Rewrite::Any) n = g.anyValue(n, PacketField::SourcePort);
    if (rw.destination == Rewrite::Set) n = g.fixed(n, PacketField::Destination, rw.destinationValue);
    if (rw.destinationPort == Rewrite::Set) n = g.fixed(n, PacketField::DestinationPort, rw.destinationPortValue);
    m_views.insert(key, n);
    return n;
}

// ---- The walk ------------------------------------------------------------------------

namespace {

// A routing table: the pieces of the destinations, grouped by what the table does with
// them (the ways of their routes: each route's exit and next hop, and whether it is a
// default route).
struct Group {
    QVector<int> ways;    // one route of each way, side by side when they tie
    QVector<int> routes;  // every route that carries part of the group, to name
    int set = False;      // the destinations
};
struct Table {
    QVector<Route> routes;
    QVector<ForwardingPiece> pieces;
    QVector<int> groupOf;  // per piece
    QVector<Group> groups;
    QVector<QPair<QString, quint32>> own;  // the device's addresses on up interfaces
};
using TablePtr = std::shared_ptr<const Table>;  // kept for good, as ReachPtr

QString prefixText(quint32 network, int length) { return Ipv4{network & maskOf(length)}.text() + u'/' + QString::number(length); }

// A static translation in the object form of the check's facts.
QString staticObject(const NatRule& r) {
    return QStringLiteral("nat static ") + r.local.text() + (r.protocol.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(r.protocol).arg(r.localPort));
}

}  // namespace

QString exitOf(const QVector<Route>& routes, const Route& r) {
    if (!r.interfaceName.isEmpty()) return r.interfaceName;
    QString exit;
    if (const auto hop = Ipv4::parse(r.via))
        for (const Route& c : routes)
            if (c.code == 'C' && (hop->value & maskOf(c.length)) == c.network.value) exit = c.interfaceName;
    return exit;
}

class Walker::Impl {
public:
    Impl(const Walker* owner, const Network& n, Shared& s, const Uplinks& uplinks, RouteTables& routes)
        : layer2(n, s), m_owner(owner), m_n(n), m_s(s), m_g(s.g), m_uplinks(uplinks), m_routes(routes), m_hops(2 * int(n.devices.size()) + 2) {}

    Domains layer2;

    // What hosts on a layer-2 domain send: those of a host port, or the world beyond a
    // switch provider in one VLAN.
    QVector<Branch> hosts(const Start& s) {
        const ReachPtr r = layer2.of(s);
        Objects base = r->objects;
        add(base, m_s.object(s.device, QStringLiteral("interface ") + s.interfaceName));
        QVector<Branch> out;
        auto with = [&](QVector<Branch> branches) {
            for (Branch& b : branches) join(b.objects, base);
            out += branches;
        };
        int straight = True, routed = False;
        if (s.hasGateway) {
            // The subnet, and what no router forwards, go onto the domain; the rest to the gateway.
            const quint32 lo = s.gateway & s.mask;
            straight = m_g.either(m_g.range(PacketField::Destination, lo, lo | ~s.mask), m_s.unroutable);
            routed = m_g.negate(straight);
        }
        // Onto the domain: to the interface that holds the destination, else into the LAN.
        for (const auto& [k, a] : r->held) {
            const int to = m_g.field(PacketField::Destination, a);
            const int hit = m_g.both(straight, to);
            if (hit == False) continue;
            with(fresh(r->endpoints[k].device, r->endpoints[k].interfaceName, hit));
            straight = m_g.unless(straight, to);
        }
        if (straight != False) {
            Flow f;
            f.set = straight;
            f.objects = base;
            // The world's frames that reach nothing but the uplink they came in by, in the
            // VLAN they came in, reach no one.
            const bool back = s.kind == Start::World && r->hosts.isEmpty() && r->world.size() == 1 && r->world[0] == WorldEntry{s.device, s.interfaceName, s.vlan};
            if (back) end(lost(), f, out);
            else flooded(*r, f, out);
        }
        // To the gateway.
        if (routed != False) {
            std::optional<int> holder;
            for (const auto& [k, a] : r->held)
                if (a == s.gateway && !holder) holder = k;
            if (holder) {
                with(fresh(r->endpoints[*holder].device, r->endpoints[*holder].interfaceName, routed));
            } else {
                Flow f;
                f.set = routed;
                f.objects = base;
                end(lost(), f, out);
            }
        }
        return out;
    }

    QVector<Branch> device(const Start& s) {
        QVector<Branch> out;
        Flow f;
        f.set = s.sources;
        m_s.visit();
        f.path << s.device;
        deliver(s.device, nullptr, f, out);
        return out;
    }

    QVector<Branch> world(const Start& s) {
        if (s.provider >= 0) return hosts(s);
        const Ports::Port* i = layer2.ports().port(s.device, s.interfaceName);
        if (!i || !i->up) {
            Flow f;
            f.set = True;
            f.objects = {m_s.object(s.device, QStringLiteral("interface ") + s.interfaceName)};
            QVector<Branch> out;
            end(lost(), f, out);
            return out;
        }
        return fresh(s.device, s.interfaceName, True);
    }

    // The routes of a group that carry part of a set of packets (as they started): every
    // one that does, for a group of up to 64 routes; of a larger one, those that hold the
    // destination of one packet of the set.
    Objects routesFor(int device, int group, int packets) {
        const TablePtr t = table(device);
        const Group& g = t->groups[group];
        Objects out;
        const std::optional<quint32> one = g.routes.size() > 64 ? std::optional<quint32>(m_g.example(packets).destination) : std::nullopt;
        for (int k : g.routes) {
            const Route& r = t->routes[k];
            const quint32 lo = r.network.value & maskOf(r.length), hi = lo | ~maskOf(r.length);
            const bool carries = one ? lo <= *one && *one <= hi : m_g.both(packets, m_g.range(PacketField::Destination, lo, hi)) != False;
            if (carries) join(out, routeObjects(device, r));
        }
        return out;
    }

private:
    // ---- Layer 3 ----

    TablePtr table(int device) {
        if (const auto it = m_tables.constFind(device); it != m_tables.constEnd()) return *it;
        auto t = std::make_shared<Table>();
        const Device& d = m_n.devices[device];
        auto known = m_routes.constFind(device);
        if (known == m_routes.constEnd()) known = m_routes.insert(device, m_n.routes(d));
        t->routes = *known;
        t->pieces = forwardingPieces(t->routes);
        // A default route's way stands apart from another route's by the same hop: what
        // leaves an uplink by it is marked (leave()), and a group's ways stand for all its routes.
        auto way = [&](const Route& r) {
            const QChar kind = r.code == 'C' ? u'C' : r.code == 'L' ? u'L' : r.length == 0 ? u'D' : u'R';
            return kind + r.via + u'|' + r.interfaceName;
        };
        QHash<QString, int> byWays;
        for (const ForwardingPiece& p : std::as_const(t->pieces)) {
            QMap<QString, int> ways;
            for (int k : p.routes) ways.insert(way(t->routes[k]), k);
            const QString key = QStringList(ways.keys()).join(u';');
            auto g = byWays.find(key);
            if (g == byWays.end()) {
                g = byWays.insert(key, int(t->groups.size()));
                Group group;
                group.ways = ways.values();
                t->groups << group;
            }
            t->groups[*g].routes += p.routes;
            t->groupOf << *g;
        }
        for (Group& group : t->groups) {
            std::sort(group.routes.begin(), group.routes.end());
            group.routes.erase(std::unique(group.routes.begin(), group.routes.end()), group.routes.end());
        }
        // The destinations of a group: its pieces, neighbours joined.
        QVector<QVector<QPair<quint64, quint64>>> spans(t->groups.size());
        for (qsizetype i = 0; i < t->pieces.size(); ++i) {
            auto& span = spans[t->groupOf[i]];
            if (!span.isEmpty() && span.last().second + 1 == t->pieces[i].lo) span.last().second = t->pieces[i].hi;
            else span.push_back({t->pieces[i].lo, t->pieces[i].hi});
        }
        for (qsizetype g = 0; g < t->groups.size(); ++g) t->groups[g].set = m_g.ranges(PacketField::Destination, spans[g]);
        for (const Interface& i : d.interfaces) {
            if (!i.hasAddress || !layer2.ports().port(device, i.name)->up) continue;
            t->own.push_back({i.name, i.address.value});
            for (const auto& [a, m] : i.secondaries) t->own.push_back({i.name, a.value});
        }
        return *m_tables.insert(device, t);
    }

    bool uplink(int device, const QString& interfaceName) const {
        return std::any_of(m_uplinks.cbegin(), m_uplinks.cend(), [&](const auto& u) { return u.first == device && u.second == interfaceName; });
    }

    // What rides beside an end (Branch): out of an uplink by a default route, or lost at a
    // loopback.
    enum class Mark { None, ByDefault, Loopback };

    Outcome lost() const { return Outcome{}; }
    Outcome lan(const Reach& r, const QVector<int>& path) const {
        Outcome o;
        o.kind = Outcome::Lan;
        o.lan = r.lan;
        o.path = path;
        return o;
    }

    // Packets that end by an outcome. What they are delivered as (their destination and
    // its port), and what they were sent out of an uplink as (their source and its port),
    // join the outcome where a translation changed them: by the values after it, so that
    // two translations that do the same read alike (a pool's range, and overload's "any
    // port", as such); where a value set is the one a packet had already, that packet
    // counts as not translated (a port mapped to the same port). A packet that goes
    // several ways (a tie, a pool's addresses) ends in the set of its ends; two networks
    // agree on it when the sets are equal.
    void end(Outcome o, const Flow& f, QVector<Branch>& out, Mark mark = Mark::None) {
        if (f.set == False) return;
        const bool byDefault = mark == Mark::ByDefault, loopback = mark == Mark::Loopback;
        if (o.kind == Outcome::Lost) {
            o.path.clear();
            out.push_back({m_s.outcome(o), f.set, f.objects, byDefault, loopback});
            return;
        }
        QVector<QPair<int, QStringList>> parts{{f.set, {}}};
        auto changed = [&](PacketField field, quint64 value, const QString& text) {
            QVector<QPair<int, QStringList>> next;
            const int already = m_g.field(field, value);
            for (const auto& [set, header] : std::as_const(parts)) {
                const int same = m_g.both(set, already), other = m_g.unless(set, already);
                if (same != False) next.push_back({same, header});
                if (other != False) next.push_back({other, header + QStringList{text}});
            }
            parts.swap(next);
        };
        auto always = [&](const QString& text) {
            for (auto& part : parts) part.second << text;
        };
        if (o.kind == Outcome::Lan || o.kind == Outcome::Taken) {
            if (f.rw.destination == Rewrite::Set)
                changed(PacketField::Destination, f.rw.destinationValue, QStringLiteral("to ") + Ipv4{f.rw.destinationValue}.text());
            if (f.rw.destinationPort == Rewrite::Set)
                changed(PacketField::DestinationPort, f.rw.destinationPortValue, QStringLiteral("to port %1").arg(f.rw.destinationPortValue));
        }
        if (const Rewrite* sent = o.kind == Outcome::Uplink ? &f.rw : f.crossed ? &f.sent : nullptr) {
            if (sent->source == Rewrite::Set || (sent->source == Rewrite::Any && sent->sourceLo == sent->sourceHi))
                changed(PacketField::Source, sent->sourceLo, QStringLiteral("from ") + Ipv4{sent->sourceLo}.text());
            else if (sent->source == Rewrite::Any)
                always(QStringLiteral("from %1 to %2").arg(Ipv4{sent->sourceLo}.text(), Ipv4{sent->sourceHi}.text()));
            if (sent->sourcePort == Rewrite::Set)
                changed(PacketField::SourcePort, sent->sourcePortValue, QStringLiteral("from port %1").arg(sent->sourcePortValue));
            else if (sent->sourcePort == Rewrite::Any)
                always(QStringLiteral("from any port"));
        }
        for (const auto& [set, header] : std::as_const(parts)) {
            o.header = header.join(QStringLiteral(", "));
            out.push_back({m_s.outcome(o), set, f.objects, byDefault, loopback});
        }
    }

    // Packets a loopback takes in at an address the examiner's network does not give its
    // device, or that the loopback's own subnet routes into it: lost, and marked, but for
    // those to an address the examiner's network places (a LAN's or a device's), which a
    // loopback never may take in.
    void atLoopback(Flow f, QVector<Branch>& out) {
        end(lost(), split(f, m_s.placed()), out);
        end(lost(), f, out, Mark::Loopback);
    }

    // Frames sent onto a layer-2 domain to an address no interface there holds: into the
    // LAN of its host ports, and out of each uplink to a switch provider they cross into
    // (with `mark`: sent onto the domain by a default route); received by no one where
    // there is neither.
    void flooded(const Reach& r, const Flow& f, QVector<Branch>& out, Mark mark = Mark::None) {
        if (!r.hosts.isEmpty()) end(lan(r, f.path), f, out);
        for (const WorldEntry& w : r.world) {
            Outcome u;
            u.kind = Outcome::Uplink;
            u.device = w.device;
            u.interfaceName = w.interfaceName;
            u.vlan = w.vlan;
            u.path = f.path;
            end(u, f, out, mark);
        }
        if (r.hosts.isEmpty() && r.world.isEmpty()) end(lost(), f, out);
    }

    // Packets as they started, arriving on an interface of a device: the walk from there,
    // the same for every start that sends them there.
    QVector<Branch> fresh(int device, const QString& in, int set) {
        const QString key = QString::number(device) + u' ' + in + u' ' + QString::number(set);
        if (const auto it = m_fresh.constFind(key); it != m_fresh.constEnd()) return *it;
        QVector<Branch> out;
        Flow f;
        f.set = set;
        arrive(device, in, f, out);
        m_fresh.insert(key, out);
        return out;
    }

    // A list the walk applies: none where no list of the name has entries.
    const Acl* listNamed(const Device& d, const QString& name) const {
        if (name.isEmpty()) return nullptr;
        for (const Acl& a : d.acls)
            if (a.name == name) return a.entries.isEmpty() ? nullptr : &a;
        return nullptr;
    }

    // A list on the way: what it blocks is lost, the rest goes on. False when nothing does.
    bool filter(int device, const QString& name, Flow& f, QVector<Branch>& out) {
        const Acl* a = listNamed(m_n.devices[device], name);
        if (!a) return f.set != False;
        const int permitted = m_s.list(*a);
        add(f.objects, m_s.object(device, QStringLiteral("access-list ") + a->name));
        Flow blocked = f;
        blocked.set = m_g.both(f.set, m_s.view(m_g.negate(permitted), f.rw));
        end(lost(), blocked, out);
        f.set = m_g.both(f.set, m_s.view(permitted, f.rw));
        return f.set != False;
    }

    // Splits off the packets a test holds (as the device sees the header).
    Flow split(Flow& f, int test) {
        Flow hit = f;
        hit.set = m_g.both(f.set, m_s.view(test, f.rw));
        if (hit.set != False) f.set = m_g.both(f.set, m_s.view(m_g.negate(test), f.rw));
        return hit;
    }

    int protocolOf(const QString& name) { return m_g.field(PacketField::Protocol, name == QLatin1String("tcp") ? ProtocolTcp : ProtocolUdp); }

    // The static translations, a port's mapping before a whole address's: inbound (from
    // outside) by the global address, to the inside one; outbound by the inside address,
    // to the global one. Each mapping's packets go on through `then`; the rest stay in `f`.
    template <typename Then>
    void mapped(int device, bool inbound, Flow& f, Then then) {
        const Device& d = m_n.devices[device];
        for (const bool ports : {true, false})
            for (const NatRule& r : d.nat) {
                if (!r.isStatic || r.protocol.isEmpty() == ports || f.set == False) continue;
                const quint32 from = inbound ? r.global.value : r.local.value, to = inbound ? r.local.value : r.global.value;
                const quint16 fromPort = quint16(inbound ? r.globalPort : r.localPort), toPort = quint16(inbound ? r.localPort : r.globalPort);
                int test = m_g.field(inbound ? PacketField::Destination : PacketField::Source, from);
                if (ports) test = m_g.both(m_g.both(test, protocolOf(r.protocol)), m_g.field(inbound ? PacketField::DestinationPort : PacketField::SourcePort, fromPort));
                Flow hit = split(f, test);
                if (hit.set == False) continue;
                Rewrite::Kind& address = inbound ? hit.rw.destination : hit.rw.source;
                address = Rewrite::Set;
                if (inbound) hit.rw.destinationValue = to;
                else hit.rw.sourceLo = hit.rw.sourceHi = to;
                if (ports) {
                    (inbound ? hit.rw.destinationPort : hit.rw.sourcePort) = Rewrite::Set;
                    (inbound ? hit.rw.destinationPortValue : hit.rw.sourcePortValue) = toPort;
                }
                add(hit.objects, m_s.object(device, staticObject(r)));
                then(hit);
            }
    }

    void arrive(int device, const QString& in, Flow f, QVector<Branch>& out) {
        if (f.set == False) return;
        m_s.visit();
        f.path << device;
        if (f.path.size() > m_hops) {
            end(lost(), f, out);
            return;
        }
        const Interface* i = layer2.ports().find(device, in);
        if (!i) return;
        add(f.objects, m_s.object(device, QStringLiteral("interface ") + in));
        if (!filter(device, i->aclIn, f, out)) return;
        // Outside to inside: the static mappings, to the inside address.
        if (i->natSide == QLatin1String("outside")) mapped(device, true, f, [&](const Flow& hit) { deliver(device, i, hit, out); });
        deliver(device, i, f, out);
    }

    // On a device, after the inbound list and translations: its own addresses, then routing.
    void deliver(int device, const Interface* in, Flow f, QVector<Branch>& out) {
        if (f.set == False) return;
        const Device& d = m_n.devices[device];
        // Held for the whole call: its routes and groups stay where they are while the
        // walks below make tables of their own.
        const TablePtr t = table(device);
        for (const auto& [name, address] : t->own) {
            Flow hit = split(f, m_g.field(PacketField::Destination, address));
            if (hit.set == False) continue;
            add(hit.objects, m_s.object(device, QStringLiteral("interface ") + name));
            const ReachPtr r = layer2.from(device, name);
            if (!r->hosts.isEmpty()) {
                // An address inside a LAN counts as the LAN (and what the LAN's frames reach).
                join(hit.objects, r->objects);
                hit.path.removeLast();
                flooded(*r, hit, out);
            } else if (m_s.given[device].contains(address)) {
                Outcome o;
                o.kind = Outcome::Taken;
                o.device = device;
                o.path = hit.path;
                end(o, hit, out);
            } else if (InterfaceNames::typeOf(name) == QLatin1String("Loopback")) {
                atLoopback(hit, out);
            } else {
                end(lost(), hit, out);
            }
            if (f.set == False) return;
        }
        if (in && !d.ipRouting) {  // a device that does not route passes nothing on
            add(f.objects, m_s.object(device, QStringLiteral("device")));
            end(lost(), f, out);
            return;
        }
        // No router forwards multicast, broadcast, 0.0.0.0/8, 127.0.0.0/8 or 240.0.0.0/4:
        // what it takes in of those ends here. Nor does its table send its own: what a
        // device sends to such an address (OSPF's hellos, a server's DHCP answers) goes
        // out where the service sends it, and counts by what it makes (neighbours and their
        // routes, leases), not as traffic.
        end(lost(), split(f, m_s.unroutable), out);
        if (f.set == False) return;
        if (f.rw.destination == Rewrite::Set) {
            // One destination: its piece, and the routes that carry it named at once.
            const quint32 to = f.rw.destinationValue;
            for (qsizetype i = 0; i < t->pieces.size(); ++i) {
                if (t->pieces[i].lo > to || to > t->pieces[i].hi) continue;
                for (int k : t->pieces[i].routes) join(f.objects, routeObjects(device, t->routes[k]));
                dispatch(device, in, *t, t->groups[t->groupOf[i]].ways, f, out);
            }
            return;
        }
        for (int g = 0; g < t->groups.size(); ++g) {
            Flow hit = f;
            hit.set = m_g.both(f.set, t->groups[g].set);
            if (hit.set == False) continue;
            if (!t->groups[g].routes.isEmpty()) add(hit.objects, m_s.lazyObject(m_owner, device, g));
            dispatch(device, in, *t, t->groups[g].ways, hit, out);
        }
    }

    // `t` is held by the caller for as long as this runs.
    void dispatch(int device, const Interface* in, const Table& t, const QVector<int>& ways, const Flow& f, QVector<Branch>& out) {
        if (f.set == False) return;
        if (ways.isEmpty()) {
            end(lost(), f, out);
            return;
        }
        for (int k : ways) send(device, in, t, t.routes[k], f, out);  // ties: every way
    }

    Objects routeObjects(int device, const Route& r) {
        const Device& d = m_n.devices[device];
        Objects out;
        if (r.code == 'S') {
            add(out, m_s.object(device, d.ipRouting ? QStringLiteral("route ") + prefixText(r.network.value, r.length) : QStringLiteral("device")));
        } else if (r.code == 'O') {
            for (const OspfProcess& p : d.ospf) add(out, m_s.object(device, QStringLiteral("ospf %1").arg(p.id)));
        }
        if (!r.interfaceName.isEmpty() && r.interfaceName != QLatin1String("Null0"))
            add(out, m_s.object(device, QStringLiteral("interface ") + r.interfaceName));
        return out;
    }

    void send(int device, const Interface* in, const Table& t, const Route& r, Flow f, QVector<Branch>& out) {
        const Device& d = m_n.devices[device];
        if (r.interfaceName == QLatin1String("Null0") || r.code == 'L') {
            end(lost(), f, out);
            return;
        }
        const QString exit = exitOf(t.routes, r);
        const Interface* o = layer2.ports().find(device, exit);
        if (!o) {
            end(lost(), f, out);
            return;
        }
        add(f.objects, m_s.object(device, QStringLiteral("interface ") + exit));
        if (r.code == 'C' && InterfaceNames::typeOf(exit) == QLatin1String("Loopback")) {
            atLoopback(f, out);  // a loopback's own subnet: taken in there, and no further
            return;
        }
        if (in && in->natSide == QLatin1String("inside") && o->natSide == QLatin1String("outside") && !d.nat.isEmpty()) {
            translate(device, in, r, *o, f, out);
            return;
        }
        leave(device, in, r, *o, f, out);
    }

    // Inside to outside: the static mappings (a port's first), then the dynamic rules in order.
    void translate(int device, const Interface* in, const Route& r, const Interface& o, Flow f, QVector<Branch>& out) {
        const Device& d = m_n.devices[device];
        mapped(device, false, f, [&](const Flow& hit) { leave(device, in, r, o, hit, out); });
        if (f.set == False) return;
        for (const NatRule& rule : d.nat) {
            if (rule.isStatic) continue;
            const Acl* a = listNamed(d, rule.list);
            if (!a) continue;  // a list without entries lets nothing through
            Flow hit = split(f, m_s.list(*a));
            if (hit.set == False) continue;
            add(hit.objects, m_s.object(device, QStringLiteral("nat list ") + rule.list));
            add(hit.objects, m_s.object(device, QStringLiteral("access-list ") + a->name));
            bool given = false;
            if (!rule.pool.isEmpty()) {
                add(hit.objects, m_s.object(device, QStringLiteral("nat pool ") + rule.pool));
                for (const NatPool& p : d.natPools)
                    if (p.name == rule.pool && p.first.value <= p.last.value) {
                        hit.rw.source = Rewrite::Any;
                        hit.rw.sourceLo = p.first.value;
                        hit.rw.sourceHi = p.last.value;
                        given = true;
                    }
            } else if (const Interface* i = layer2.ports().find(device, rule.interfaceName); i && i->hasAddress) {
                add(hit.objects, m_s.object(device, QStringLiteral("interface ") + rule.interfaceName));
                hit.rw.source = Rewrite::Set;
                hit.rw.sourceLo = hit.rw.sourceHi = i->address.value;
                given = true;
            }
            if (!given) {
                end(lost(), hit, out);
            } else {
                if (rule.overload) hit.rw.sourcePort = Rewrite::Any;
                leave(device, in, r, o, hit, out);
            }
            if (f.set == False) return;
        }
        leave(device, in, r, o, f, out);
    }

    // Out of an interface: the outbound list, then the next hop on the segment.
    void leave(int device, const Interface* in, const Route& r, const Interface& o, Flow f, QVector<Branch>& out) {
        if (in && !filter(device, o.aclOut, f, out)) return;  // a device's own packets pass its outbound lists
        const ReachPtr reach = layer2.from(device, o.name);
        join(f.objects, reach->objects);
        const QVector<QPair<int, quint32>>& there = reach->held;
        const bool isUplink = uplink(device, o.name);
        // Out of an uplink, marked where the route that decided here is a default.
        const Mark mark = r.length == 0 ? Mark::ByDefault : Mark::None;
        auto outOfUplink = [&](const Flow& x) {
            Outcome u;
            u.kind = Outcome::Uplink;
            u.device = device;
            u.interfaceName = o.name;
            u.path = x.path;
            end(u, x, out, mark);
        };
        if (const auto hop = Ipv4::parse(r.via)) {
            std::optional<int> holder;
            for (const auto& [k, a] : there)
                if (a == hop->value && !holder) holder = k;
            if (!holder) {  // nobody answers for the next hop
                end(lost(), f, out);
                return;
            }
            if (isUplink) {
                // Beyond an uplink lies the world: what no device there holds leaves by it.
                int mine = False;
                for (const auto& [k, a] : there) mine = m_g.either(mine, m_g.field(PacketField::Destination, a));
                Flow beyond = f;
                beyond.set = m_g.both(f.set, m_s.view(m_g.negate(mine), f.rw));
                outOfUplink(beyond);
                f.set = m_g.both(f.set, m_s.view(mine, f.rw));
                f.crossed = true;
                f.sent = f.rw;
            }
            arrive(reach->endpoints[*holder].device, reach->endpoints[*holder].interfaceName, f, out);
            return;
        }
        // The destination itself on the segment.
        for (const auto& [k, a] : there) {
            Flow hit = split(f, m_g.field(PacketField::Destination, a));
            if (isUplink) {
                hit.crossed = true;
                hit.sent = hit.rw;
            }
            arrive(reach->endpoints[k].device, reach->endpoints[k].interfaceName, hit, out);
            if (f.set == False) return;
        }
        if (isUplink) {
            outOfUplink(f);
            return;
        }
        if (r.code != 'C') {
            // Out of an interface alone: the one routing device there answers for the rest.
            QVector<int> routers;
            int first = -1;
            for (const auto& [k, a] : there) {
                const int od = reach->endpoints[k].device;
                if (!m_n.devices[od].ipRouting || routers.contains(od)) continue;
                routers << od;
                if (first < 0) first = k;
            }
            if (routers.size() == 1) {
                arrive(reach->endpoints[first].device, reach->endpoints[first].interfaceName, f, out);
                return;
            }
        }
        flooded(*reach, f, out, mark);
    }

    const Walker* const m_owner;
    const Network& m_n;
    Shared& m_s;
    PacketDiagram& m_g;
    const Uplinks& m_uplinks;
    RouteTables& m_routes;
    const int m_hops;
    // What the walk has worked out, kept for good (see ReachPtr).
    QHash<int, TablePtr> m_tables;
    QHash<QString, QVector<Branch>> m_fresh;  // by value
};

Walker::Walker(const Network& n, Shared& s, const Uplinks& uplinks, RouteTables& routes) : m(std::make_unique<Impl>(this, n, s, uplinks, routes)) {}
Walker::~Walker() = default;

const Ports& Walker::ports() const { return m->layer2.ports(); }
ReachPtr Walker::reachOf(const Start& s) { return m->layer2.of(s); }
ReachPtr Walker::reachFrom(int device, const QString& interfaceName) { return m->layer2.from(device, interfaceName); }
Objects Walker::routesFor(int device, int group, int packets) { return m->routesFor(device, group, packets); }

QVector<Branch> Walker::walk(const Start& s) {
    switch (s.kind) {
    case Start::Hosts: return m->hosts(s);
    case Start::Device: return m->device(s);
    case Start::World: return m->world(s);
    }
    return {};
}

}  // namespace SimConsole::Traffic
