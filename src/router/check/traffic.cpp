#include "traffic.h"

#include "router/network/interfacenames.h"
#include "packetspace.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

namespace SimConsole {
namespace {

constexpr int False = PacketDiagram::False, True = PacketDiagram::True;
using Objects = QVector<int>;  // object numbers, sorted, each once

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

// How the header a device sees stands to the packet that started: each field as it
// was, set to a value, or (a pool, overload's ports) any value of a range.
struct Rewrite {
    enum Kind : quint8 { Same, Set, Any };
    Kind source = Same, sourcePort = Same, destination = Same, destinationPort = Same;
    quint32 sourceLo = 0, sourceHi = 0, destinationValue = 0;
    quint16 sourcePortValue = 0, destinationPortValue = 0;
    bool identity() const { return source == Same && sourcePort == Same && destination == Same && destinationPort == Same; }
    QString key() const {
        return QStringLiteral("%1:%2-%3/%4:%5/%6:%7/%8:%9")
            .arg(int(source)).arg(sourceLo).arg(sourceHi).arg(int(sourcePort)).arg(sourcePortValue)
            .arg(int(destination)).arg(destinationValue).arg(int(destinationPort)).arg(destinationPortValue);
    }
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

// An end: the packets of a start that end by one outcome, and what decided their way.
struct Branch {
    int outcome = 0;
    int set = False;
    Objects objects;
};

struct Outcome {
    enum Kind { Lost, Taken, Lan, Uplink };
    Kind kind = Lost;
    int device = -1;       // Taken, Uplink
    QString interfaceName;  // Uplink
    int vlan = 0;          // Uplink to a switch: the VLAN the frames cross into it in
    QStringList hosts;     // Lan: its host ports
    QVector<int> path;
    // The header as the packet arrives or leaves, where a translation changed it: "to
    // A[ port P]" as delivered, "from A[ port P]" as sent out of an uplink. Empty: as sent.
    QString header;
};

// Where frames cross from a layer-2 domain into a switch that stands for the world: the
// uplink (the port at the near end of the provider's link) and the VLAN, as the
// provider's port takes the frames.
struct WorldEntry {
    int device = -1;
    QString interfaceName;
    int vlan = 0;
    bool operator==(const WorldEntry&) const = default;
    bool operator<(const WorldEntry& o) const { return std::tie(device, interfaceName, vlan) < std::tie(o.device, o.interfaceName, o.vlan); }
};

// A switch that stands for the world: its link's two ends.
struct SwitchProvider {
    int device = -1;
    QString port;
    int peer = -1;
    QString peerPort;
};

// A point where traffic starts.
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
};

// What one comparison shares between the two networks: the diagram, the outcomes and
// objects by number, and what the examiner's network says of addresses.
class Shared {
public:
    Shared(const Network& examiner, const QVector<SwitchProvider>& providers) : g(kTrafficNodes, kTrafficSteps), switchProviders(providers) {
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

    PacketDiagram g;
    QVector<QSet<quint32>> given;  // per device, the addresses the examiner's network gives it
    QStringList names;
    const QVector<SwitchProvider> switchProviders;
    QHash<int, int> providerAt;  // a switch provider's device -> its number
    QVector<Outcome> outcomes;
    QVector<QPair<int, QString>> objects;

    void visit() {
        if (++m_visits > kTrafficVisits) throw PacketDiagram::OverBudget{};
    }

    int outcome(const Outcome& o) {
        QString key = QString::number(int(o.kind)) + u'|' + QString::number(o.device) + u'|' + o.interfaceName + u'|' + QString::number(o.vlan) + u'|' +
                      o.hosts.join(u',') + u'|' + o.header + u'|';
        for (int d : o.path) key += QString::number(d) + u'>';
        auto it = m_outcomes.constFind(key);
        if (it == m_outcomes.constEnd()) {
            it = m_outcomes.insert(key, int(outcomes.size()));
            outcomes << o;
        }
        return *it;
    }
    int object(int device, const QString& what) {
        const QPair<int, QString> o{device, what};
        auto it = m_objects.constFind(o);
        if (it == m_objects.constEnd()) {
            it = m_objects.insert(o, int(objects.size()));
            objects << o;
        }
        return *it;
    }
    // What a list lets through, made in a diagram of its own within the bounds of one list
    // (DecisionCache's) and copied in.
    int list(const Acl& a) {
        auto known = m_byList.constFind(&a);
        if (known != m_byList.constEnd()) return *known;
        const QString key = listKey(a.extended, a.entries);
        auto it = m_lists.constFind(key);
        if (it != m_lists.constEnd()) return *m_byList.insert(&a, *it);
        const std::optional<int> root = listDecision(g, key, a.extended, a.entries, kTrafficSteps - g.steps() - m_listSteps, &m_listSteps);
        if (!root) throw PacketDiagram::OverBudget{};
        m_lists.insert(key, *root);
        return *m_byList.insert(&a, *root);
    }

    // The routes of a device a walk left to be named once their packets differ: an object
    // number below zero stands for one such group.
    struct Lazy {
        const void* walker = nullptr;
        int device = -1, group = -1;
    };
    QVector<Lazy> lazy;
    int lazyObject(const void* walker, int device, int group) {
        const QString key = QStringLiteral("%1 %2 %3").arg(quintptr(walker)).arg(device).arg(group);
        auto it = m_lazy.constFind(key);
        if (it == m_lazy.constEnd()) {
            it = m_lazy.insert(key, -int(lazy.size()) - 1);
            lazy.push_back({walker, device, group});
        }
        return *it;
    }

    // A test of the header as a device sees it, as a test of the packet that started.
    int view(int test, const Rewrite& rw) {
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

private:
    QHash<QString, int> m_outcomes, m_lists, m_views;
    QHash<QPair<int, QString>, int> m_objects;
    QHash<QString, int> m_lazy;
    QHash<const Acl*, int> m_byList;  // the lists of the two networks, as met
    qint64 m_listSteps = 0;
    qint64 m_visits = 0;
};

QString prefixText(quint32 network, int length) {
    return Ipv4{network & maskOf(length)}.text() + u'/' + QString::number(length);
}

// A static translation in the object form of the check's facts.
QString staticObject(const NatRule& r) {
    return QStringLiteral("nat static ") + r.local.text() + (r.protocol.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(r.protocol).arg(r.localPort));
}

bool carries(const Network& network, const Device& d, int vlan) { return network.vlanCarries(d, vlan); }

// What frames sent on a layer-2 domain reach: the interfaces that take them, the host
// ports on it, and the switch ports and VLANs they cross.
struct Reach {
    QVector<Network::Endpoint> endpoints;
    QStringList hosts;  // "DEVICE INTERFACE", sorted
    QVector<WorldEntry> world;  // into a switch provider, sorted
    Objects objects;
    void tidy() {
        hosts.sort();
        hosts.removeDuplicates();
        std::sort(world.begin(), world.end());
        world.erase(std::unique(world.begin(), world.end()), world.end());
    }
};

// The VLAN a switch port takes a frame into, tagged with `tag` (0: untagged), or 0 when
// it drops the frame: a trunk by its native and allowed VLANs, an access port into its
// VLAN untagged and into its voice VLAN tagged with it.
int vlanTaken(const Network& n, const Device& d, const Interface& p, int tag) {
    if (!n.trunking(d, p)) {
        if (tag == 0) return p.accessVlan;
        return tag == p.voiceVlan ? tag : 0;
    }
    const int vlan = tag ? tag : p.nativeVlan;
    return p.allows(vlan) ? vlan : 0;
}

// The tag a switch port sends a frame of a VLAN with (0: untagged), or -1 when the port
// does not carry the VLAN.
int tagSent(const Network& n, const Device& d, const Interface& p, int vlan) {
    if (!n.portCarries(d, p, vlan)) return -1;
    return vlan != (n.trunking(d, p) ? p.nativeVlan : p.accessVlan) ? vlan : 0;
}

// The model's layer-2 walk (Network::segment), which also notes the host ports: a
// switch port with no link, or a LAN port, that takes the VLAN untagged.
class Flooder {
public:
    Flooder(const Network& n, Shared& s, Reach& r) : m_n(n), m_s(s), m_r(r) {}

    void arrive(int device, const QString& port, int tag) {
        if (device < 0) return;
        const Device& d = m_n.devices[device];
        const Interface* p = d.findInterface(port);
        if (!p || !m_n.lineUp(d, *p)) return;
        if (!p->switchport) {
            for (const Interface& i : d.interfaces) {
                if (InterfaceNames::parentOf(i.name) != port) continue;
                const bool untagged = i.name == port ? !p->dot1q : i.nativeDot1q;
                if (tag == 0 ? untagged : (i.name != port && i.dot1q == tag && !i.nativeDot1q)) m_r.endpoints.push_back({device, i.name});
            }
            return;
        }
        const int vlan = vlanTaken(m_n, d, *p, tag);
        if (vlan == 0) return;
        add(m_r.objects, m_s.object(device, QStringLiteral("interface ") + port));
        if (m_s.providerAt.contains(device)) {
            // Into the world, in the VLAN the provider's port takes the frame into, whatever
            // VLANs the provider itself keeps: out of the uplink at the near end.
            if (const auto near = m_n.peer(d.name, port)) m_r.world.push_back({m_n.indexOf(near->first), near->second, vlan});
            return;
        }
        if (carries(m_n, d, vlan)) flood(device, vlan);
    }

    void flood(int device, int vlan) {
        const quint64 key = (quint64(device) << 16) | quint64(vlan);
        if (m_floods.contains(key)) return;
        m_floods.insert(key);
        const Device& d = m_n.devices[device];
        add(m_r.objects, m_s.object(device, QStringLiteral("vlan %1").arg(vlan)));
        const QString svi = QStringLiteral("Vlan%1").arg(vlan);
        if (d.findInterface(svi)) m_r.endpoints.push_back({device, svi});
        for (const Interface& q : d.interfaces) {
            if (!q.switchport) continue;
            const auto other = m_n.peer(d.name, q.name);
            const bool trunk = m_n.trunking(d, q);
            if (!other) {
                // A host port: a host there takes the VLAN its frames ride untagged, a phone
                // the port's voice VLAN.
                if (q.shutdown) continue;
                if (trunk ? q.nativeVlan == vlan && q.allows(vlan) : q.accessVlan == vlan) m_r.hosts << d.name + u' ' + q.name;
                if (!trunk && q.voiceVlan == vlan) m_r.hosts << d.name + u' ' + q.name + QStringLiteral(" voice");
                continue;
            }
            const int tag = tagSent(m_n, d, q, vlan);
            if (tag < 0 || !m_n.lineUp(d, q)) continue;
            add(m_r.objects, m_s.object(device, QStringLiteral("interface ") + q.name));
            arrive(m_n.indexOf(other->first), other->second, tag);
        }
    }

private:
    const Network& m_n;
    Shared& m_s;
    Reach& m_r;
    QSet<quint64> m_floods;
};

// The walk of one network.
class Walker {
public:
    // `routes`: each device's routing table as the network gives it, kept past the walk.
    Walker(const Network& n, Shared& s, const QVector<QPair<int, QString>>& uplinks, QHash<int, QVector<Route>>& routes)
        : m_n(n), m_s(s), m_g(s.g), m_uplinks(uplinks), m_routes(routes), m_hops(2 * int(n.devices.size()) + 2) {}

    // The reach of what an interface of a device sends.
    const Reach& from(int device, const QString& interfaceName) {
        const QString key = QString::number(device) + u' ' + interfaceName;
        auto it = m_reach.find(key);
        if (it != m_reach.end()) return *it;
        Reach r;
        Flooder f(m_n, m_s, r);
        const Device& d = m_n.devices[device];
        if (const Interface* i = d.findInterface(interfaceName)) {
            if (d.isSwitch && InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan")) {
                f.flood(device, interfaceName.mid(4).toInt());
            } else {
                const QString port = InterfaceNames::parentOf(interfaceName);
                const Interface* p = d.findInterface(port);
                if (p && !p->switchport) {
                    const int tag = i->dot1q && !i->nativeDot1q ? i->dot1q : 0;
                    if (tag == 0 && m_n.lans.contains(d.name + u' ' + port)) r.hosts << d.name + u' ' + port;
                    if (const auto other = m_n.peer(d.name, port)) f.arrive(m_n.indexOf(other->first), other->second, tag);
                }
            }
        }
        r.endpoints.removeIf([&](const Network::Endpoint& e) { return e.device == device && e.interfaceName == interfaceName; });
        r.tidy();
        return *m_reach.insert(key, r);
    }

    // The reach of what a host on a host port sends (or a phone there, in the port's voice VLAN).
    const Reach& ofHosts(int device, const QString& port, bool phones) {
        const QString key = (phones ? QStringLiteral("phones ") : QStringLiteral("hosts ")) + QString::number(device) + u' ' + port;
        auto it = m_reach.find(key);
        if (it != m_reach.end()) return *it;
        Reach r;
        Flooder f(m_n, m_s, r);
        const Device& d = m_n.devices[device];
        const Interface* p = d.findInterface(port);
        if (phones) {
            if (p && !p->shutdown && p->switchport && !m_n.trunking(d, *p) && p->voiceVlan && carries(m_n, d, p->voiceVlan)) {
                add(r.objects, m_s.object(device, QStringLiteral("interface ") + port));
                f.flood(device, p->voiceVlan);
            }
        } else if (p && !p->shutdown) {
            if (!p->switchport) {
                r.hosts << d.name + u' ' + port;
                for (const Interface& i : d.interfaces)
                    if (InterfaceNames::parentOf(i.name) == port && (i.name == port ? !p->dot1q : i.nativeDot1q)) r.endpoints.push_back({device, i.name});
            } else {
                add(r.objects, m_s.object(device, QStringLiteral("interface ") + port));
                const bool trunk = m_n.trunking(d, *p);
                const int vlan = trunk ? p->nativeVlan : p->accessVlan;
                if ((!trunk || p->allows(vlan)) && carries(m_n, d, vlan)) f.flood(device, vlan);
            }
        }
        r.tidy();
        return *m_reach.insert(key, r);
    }

    // The reach of what the world beyond a switch provider sends in a VLAN: its port sends
    // the frames as it carries the VLAN, whatever VLANs the provider itself keeps. Like a
    // host port in its LAN, the uplink stays in the domain it reaches, which is named so
    // alike whoever sends into it.
    const Reach& ofWorld(int provider, int vlan) {
        const QString key = QStringLiteral("world %1 %2").arg(provider).arg(vlan);
        auto it = m_reach.find(key);
        if (it != m_reach.end()) return *it;
        m_s.visit();
        Reach r;
        Flooder f(m_n, m_s, r);
        const SwitchProvider& p = m_s.switchProviders[provider];
        const Device& d = m_n.devices[p.device];
        add(r.objects, m_s.object(p.device, QStringLiteral("interface ") + p.port));
        if (const Interface* i = d.findInterface(p.port); i && m_n.lineUp(d, *i)) {
            const int tag = tagSent(m_n, d, *i, vlan);
            if (tag >= 0) f.arrive(p.peer, p.peerPort, tag);
        }
        r.tidy();
        return *m_reach.insert(key, r);
    }

    const Reach& reachOf(const Start& s) {
        return s.kind == Start::World ? ofWorld(s.provider, s.vlan) : ofHosts(s.device, s.interfaceName, s.phones);
    }

    // The addresses held on a reach by up interfaces: (endpoint, address).
    QVector<QPair<int, quint32>> held(const Reach& r) {
        QVector<QPair<int, quint32>> out;
        for (int k = 0; k < r.endpoints.size(); ++k) {
            const Device& od = m_n.devices[r.endpoints[k].device];
            const Interface* o = od.findInterface(r.endpoints[k].interfaceName);
            if (!o || !o->hasAddress || !m_n.lineUp(od, *o)) continue;
            out.push_back({k, o->address.value});
            for (const auto& [a, m] : o->secondaries) out.push_back({k, a.value});
        }
        return out;
    }

    // What hosts on a layer-2 domain send: those of a host port, or the world beyond a
    // switch provider in one VLAN.
    QVector<Branch> hosts(const Start& s) {
        const Reach& r = reachOf(s);
        Objects base = r.objects;
        add(base, m_s.object(s.device, QStringLiteral("interface ") + s.interfaceName));
        QVector<Branch> out;
        auto with = [&](QVector<Branch> branches) {
            for (Branch& b : branches) join(b.objects, base);
            out += branches;
        };
        int straight = True, routed = False;
        if (s.hasGateway) {
            const quint32 lo = s.gateway & s.mask;
            straight = m_g.range(PacketField::Destination, lo, lo | ~s.mask);
            routed = m_g.negate(straight);
        }
        // Onto the domain: to the interface that holds the destination, else into the LAN.
        const QVector<QPair<int, quint32>> there = held(r);
        for (const auto& [k, a] : there) {
            const int to = m_g.field(PacketField::Destination, a);
            const int hit = m_g.both(straight, to);
            if (hit == False) continue;
            with(fresh(r.endpoints[k].device, r.endpoints[k].interfaceName, hit));
            straight = m_g.unless(straight, to);
        }
        if (straight != False) {
            Flow f;
            f.set = straight;
            f.objects = base;
            // The world's frames that reach nothing but the uplink they came in by, in the
            // VLAN they came in, reach no one.
            const bool back = s.kind == Start::World && r.hosts.isEmpty() && r.world.size() == 1 && r.world[0] == WorldEntry{s.device, s.interfaceName, s.vlan};
            if (back) end(lost(), f, out);
            else flooded(r, f, out);
        }
        // To the gateway.
        if (routed != False) {
            std::optional<int> holder;
            for (const auto& [k, a] : there)
                if (a == s.gateway && !holder) holder = k;
            if (holder) {
                with(fresh(r.endpoints[*holder].device, r.endpoints[*holder].interfaceName, routed));
            } else {
                Flow f;
                f.set = routed;
                f.objects = base;
                end(lost(), f, out);
            }
        }
        return out;
    }

    QVector<Branch> device(const Start& s, int sources) {
        QVector<Branch> out;
        Flow f;
        f.set = sources;
        m_s.visit();
        f.path << s.device;
        deliver(s.device, nullptr, f, out);
        return out;
    }

    QVector<Branch> world(const Start& s) {
        if (s.provider >= 0) return hosts(s);
        const Device& d = m_n.devices[s.device];
        const Interface* i = d.findInterface(s.interfaceName);
        if (!i || !m_n.lineUp(d, *i)) {
            Flow f;
            f.set = True;
            f.objects = {m_s.object(s.device, QStringLiteral("interface ") + s.interfaceName)};
            QVector<Branch> out;
            end(lost(), f, out);
            return out;
        }
        return fresh(s.device, s.interfaceName, True);
    }

private:
    // A routing table: the pieces of the destinations, grouped by what the table does
    // with them (the ways of their routes: each route's exit and next hop).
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

    const Table& table(int device) {
        auto it = m_tables.find(device);
        if (it != m_tables.end()) return *it;
        Table t;
        const Device& d = m_n.devices[device];
        auto known = m_routes.constFind(device);
        if (known == m_routes.constEnd()) known = m_routes.insert(device, m_n.routes(d));
        t.routes = *known;
        t.pieces = forwardingPieces(t.routes);
        auto way = [&](const Route& r) {
            const QChar kind = r.code == 'C' ? u'C' : r.code == 'L' ? u'L' : u'R';
            return kind + r.via + u'|' + r.interfaceName;
        };
        QHash<QString, int> byWays;
        for (const ForwardingPiece& p : std::as_const(t.pieces)) {
            QMap<QString, int> ways;
            for (int k : p.routes) ways.insert(way(t.routes[k]), k);
            const QString key = QStringList(ways.keys()).join(u';');
            auto g = byWays.find(key);
            if (g == byWays.end()) {
                g = byWays.insert(key, int(t.groups.size()));
                Group group;
                group.ways = ways.values();
                t.groups << group;
            }
            t.groups[*g].routes += p.routes;
            t.groupOf << *g;
        }
        for (Group& group : t.groups) {
            std::sort(group.routes.begin(), group.routes.end());
            group.routes.erase(std::unique(group.routes.begin(), group.routes.end()), group.routes.end());
        }
        // The destinations of a group: its pieces, neighbours joined.
        QVector<QVector<QPair<quint64, quint64>>> spans(t.groups.size());
        for (qsizetype i = 0; i < t.pieces.size(); ++i) {
            auto& span = spans[t.groupOf[i]];
            if (!span.isEmpty() && span.last().second + 1 == t.pieces[i].lo) span.last().second = t.pieces[i].hi;
            else span.push_back({t.pieces[i].lo, t.pieces[i].hi});
        }
        for (qsizetype g = 0; g < t.groups.size(); ++g) t.groups[g].set = m_g.ranges(PacketField::Destination, spans[g]);
        for (const Interface& i : d.interfaces) {
            if (!i.hasAddress || !m_n.lineUp(d, i)) continue;
            t.own.push_back({i.name, i.address.value});
            for (const auto& [a, m] : i.secondaries) t.own.push_back({i.name, a.value});
        }
        return *m_tables.insert(device, t);
    }

public:
    // The routes of a group that carry part of a set of packets (as they started): every
    // one that does, for a group of up to 64 routes; of a larger one, those that hold the
    // destination of one packet of the set.
    Objects routesFor(int device, int group, int packets) {
        const Table& t = table(device);
        const Group& g = t.groups[group];
        Objects out;
        const std::optional<quint32> one =
            g.routes.size() > 64 ? std::optional<quint32>(m_g.example(packets).destination) : std::nullopt;
        for (int k : g.routes) {
            const Route& r = t.routes[k];
            const quint32 lo = r.network.value & maskOf(r.length), hi = lo | ~maskOf(r.length);
            const bool carries = one ? lo <= *one && *one <= hi : m_g.both(packets, m_g.range(PacketField::Destination, lo, hi)) != False;
            if (carries) join(out, routeObjects(device, r));
        }
        return out;
    }

private:
    bool uplink(int device, const QString& interfaceName) const {
        return std::any_of(m_uplinks.cbegin(), m_uplinks.cend(), [&](const auto& u) { return u.first == device && u.second == interfaceName; });
    }

    Outcome lost() const { return Outcome{}; }
    Outcome lan(const QStringList& hosts, const QVector<int>& path) const {
        Outcome o;
        o.kind = Outcome::Lan;
        o.hosts = hosts;
        o.path = path;
        return o;
    }

    // Packets that end by an outcome. What they are delivered as (their destination and
    // its port), and what they were sent out of an uplink as (their source and its port),
    // join the outcome where a translation changed them: by the values after it, so that
    // two translations that do the same read alike; where a value set is the one a packet
    // had already, that packet counts as not translated.
    void end(Outcome o, const Flow& f, QVector<Branch>& out) {
        if (f.set == False) return;
        if (o.kind == Outcome::Lost) {
            o.path.clear();
            out.push_back({m_s.outcome(o), f.set, f.objects});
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
            out.push_back({m_s.outcome(o), set, f.objects});
        }
    }

    // Frames sent onto a layer-2 domain to an address no interface there holds: into the
    // LAN of its host ports, and out of each uplink to a switch provider they cross into;
    // received by no one where there is neither.
    void flooded(const Reach& r, const Flow& f, QVector<Branch>& out) {
        if (!r.hosts.isEmpty()) end(lan(r.hosts, f.path), f, out);
        for (const WorldEntry& w : r.world) {
            Outcome u;
            u.kind = Outcome::Uplink;
            u.device = w.device;
            u.interfaceName = w.interfaceName;
            u.vlan = w.vlan;
            u.path = f.path;
            end(u, f, out);
        }
        if (r.hosts.isEmpty() && r.world.isEmpty()) end(lost(), f, out);
    }

    // Packets as they started, arriving on an interface of a device: the walk from there,
    // the same for every start that sends them there.
    QVector<Branch> fresh(int device, const QString& in, int set) {
        const QString key = QString::number(device) + u' ' + in + u' ' + QString::number(set);
        auto it = m_fresh.find(key);
        if (it != m_fresh.end()) return *it;
        QVector<Branch> out;
        Flow f;
        f.set = set;
        arrive(device, in, f, out);
        return *m_fresh.insert(key, out);
    }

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
        const Device& d = m_n.devices[device];
        f.path << device;
        if (f.path.size() > m_hops) {
            end(lost(), f, out);
            return;
        }
        const Interface* i = d.findInterface(in);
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
        const Table& t = table(device);
        for (const auto& [name, address] : t.own) {
            Flow hit = split(f, m_g.field(PacketField::Destination, address));
            if (hit.set == False) continue;
            add(hit.objects, m_s.object(device, QStringLiteral("interface ") + name));
            const Reach& r = from(device, name);
            if (!r.hosts.isEmpty()) {
                // An address inside a LAN counts as the LAN (and what the LAN's frames reach).
                join(hit.objects, r.objects);
                hit.path.removeLast();
                flooded(r, hit, out);
            } else if (m_s.given[device].contains(address)) {
                Outcome o;
                o.kind = Outcome::Taken;
                o.device = device;
                o.path = hit.path;
                end(o, hit, out);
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
        if (f.rw.destination == Rewrite::Set) {
            // One destination: its piece, and the routes that carry it named at once.
            const quint32 to = f.rw.destinationValue;
            for (qsizetype i = 0; i < t.pieces.size(); ++i) {
                if (t.pieces[i].lo > to || to > t.pieces[i].hi) continue;
                for (int k : t.pieces[i].routes) join(f.objects, routeObjects(device, t.routes[k]));
                dispatch(device, in, t.groups[t.groupOf[i]].ways, f, out);
            }
            return;
        }
        for (int g = 0; g < t.groups.size(); ++g) {
            Flow hit = f;
            hit.set = m_g.both(f.set, t.groups[g].set);
            if (hit.set == False) continue;
            if (!t.groups[g].routes.isEmpty()) add(hit.objects, m_s.lazyObject(this, device, g));
            dispatch(device, in, t.groups[g].ways, hit, out);
        }
    }

    void dispatch(int device, const Interface* in, const QVector<int>& ways, const Flow& f, QVector<Branch>& out) {
        if (f.set == False) return;
        if (ways.isEmpty()) {
            end(lost(), f, out);
            return;
        }
        for (int k : ways) send(device, in, table(device).routes[k], f, out);  // ties: every way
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

    void send(int device, const Interface* in, const Route& r, Flow f, QVector<Branch>& out) {
        const Device& d = m_n.devices[device];
        if (r.interfaceName == QLatin1String("Null0") || r.code == 'L') {
            end(lost(), f, out);
            return;
        }
        QString exit = r.interfaceName;
        if (exit.isEmpty())
            if (const auto hop = Ipv4::parse(r.via))
                for (const Route& c : table(device).routes)
                    if (c.code == 'C' && (hop->value & maskOf(c.length)) == c.network.value) exit = c.interfaceName;
        const Interface* o = d.findInterface(exit);
        if (!o) {
            end(lost(), f, out);
            return;
        }
        add(f.objects, m_s.object(device, QStringLiteral("interface ") + exit));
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
            } else if (const Interface* i = d.findInterface(rule.interfaceName); i && i->hasAddress) {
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
        const Reach& reach = from(device, o.name);
        join(f.objects, reach.objects);
        const QVector<QPair<int, quint32>> there = held(reach);
        const bool isUplink = uplink(device, o.name);
        auto outOfUplink = [&](const Flow& x) {
            Outcome u;
            u.kind = Outcome::Uplink;
            u.device = device;
            u.interfaceName = o.name;
            u.path = x.path;
            end(u, x, out);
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
            arrive(reach.endpoints[*holder].device, reach.endpoints[*holder].interfaceName, f, out);
            return;
        }
        // The destination itself on the segment.
        for (const auto& [k, a] : there) {
            Flow hit = split(f, m_g.field(PacketField::Destination, a));
            if (isUplink) {
                hit.crossed = true;
                hit.sent = hit.rw;
            }
            arrive(reach.endpoints[k].device, reach.endpoints[k].interfaceName, hit, out);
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
                const int od = reach.endpoints[k].device;
                if (!m_n.devices[od].ipRouting || routers.contains(od)) continue;
                routers << od;
                if (first < 0) first = k;
            }
            if (routers.size() == 1) {
                arrive(reach.endpoints[first].device, reach.endpoints[first].interfaceName, f, out);
                return;
            }
        }
        flooded(reach, f, out);
    }

    const Network& m_n;
    Shared& m_s;
    PacketDiagram& m_g;
    const QVector<QPair<int, QString>>& m_uplinks;
    QHash<int, QVector<Route>>& m_routes;
    const int m_hops;
    QHash<QString, Reach> m_reach;
    QHash<int, Table> m_tables;
    QHash<QString, QVector<Branch>> m_fresh;
};

// ---- Where traffic starts ----------------------------------------------------------

// The uplinks: the interface at the other end of a provider's one link.
QVector<QPair<int, QString>> uplinksOf(const Network& n) {
    QVector<QPair<int, QString>> out;
    for (const Device& p : n.devices) {
        if (p.isSwitch) continue;
        QVector<const Link*> links;
        for (const Link& l : n.links)
            if (l.deviceA == p.name || l.deviceB == p.name) links << &l;
        if (links.size() != 1) continue;
        const bool a = links[0]->deviceA == p.name;
        const QString mine = a ? links[0]->interfaceA : links[0]->interfaceB;
        bool onLink = false, elsewhere = false, lan = false;
        for (const Interface& i : p.interfaces) {
            const bool holds = i.hasAddress || !i.secondaries.isEmpty();
            if (InterfaceNames::parentOf(i.name) == mine) onLink = onLink || holds;
            else elsewhere = elsewhere || holds;
            if (n.lans.contains(p.name + u' ' + i.name)) lan = true;
        }
        if (!onLink || elsewhere || lan) continue;
        const QString other = a ? links[0]->deviceB : links[0]->deviceA;
        const QString port = a ? links[0]->interfaceB : links[0]->interfaceA;
        const int od = n.indexOf(other);
        const Interface* oi = od >= 0 ? n.devices[od].findInterface(port) : nullptr;
        if (oi && !oi->switchport) out.push_back({od, port});
    }
    return out;
}

// The switches that stand for the world beyond an uplink: a switch linked to exactly
// one device, with no LAN port, on which the network sets nothing but that link's port
// (no VLAN beyond those a switch comes with, no address, every other port with no mode
// set, in access VLAN 1 and with no voice VLAN). Where the devices at both ends of the
// link are such switches, neither is one.
QVector<SwitchProvider> switchProvidersOf(const Network& n) {
    const Device bare = Network::makeDevice(QString(), true);
    QVector<SwitchProvider> found;
    for (int d = 0; d < n.devices.size(); ++d) {
        const Device& x = n.devices[d];
        if (!x.isSwitch || x.vlans.keys() != bare.vlans.keys()) continue;
        QVector<const Link*> links;
        for (const Link& l : n.links)
            if (l.deviceA == x.name || l.deviceB == x.name) links << &l;
        if (links.size() != 1) continue;
        const bool a = links[0]->deviceA == x.name;
        SwitchProvider p;
        p.device = d;
        p.port = a ? links[0]->interfaceA : links[0]->interfaceB;
        p.peer = n.indexOf(a ? links[0]->deviceB : links[0]->deviceA);
        p.peerPort = a ? links[0]->interfaceB : links[0]->interfaceA;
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

QString startText(const Network& n, const Start& s) {
    const QString device = n.devices[s.device].name;
    switch (s.kind) {
    case Start::Hosts:
        return QStringLiteral("the %1 at %2 %3").arg(s.phones ? QStringLiteral("phones") : QStringLiteral("hosts"), device, s.interfaceName) +
               (s.hasGateway ? QStringLiteral(" (gateway %1)").arg(Ipv4{s.gateway}.text()) : QString());
    case Start::Device: return QStringLiteral("%1's own addresses").arg(device);
    case Start::World:
        return QStringLiteral("the world beyond %1 %2").arg(device, s.interfaceName) +
               (s.provider >= 0 ? QStringLiteral(" in VLAN %1").arg(s.vlan) : QString()) +
               (s.hasGateway ? QStringLiteral(" (gateway %1)").arg(Ipv4{s.gateway}.text()) : QString());
    }
    return {};
}

QString packetText(const PacketDiagram::Packet& p) {
    const QString from = Ipv4{p.source}.text(), to = Ipv4{p.destination}.text();
    switch (p.protocol) {
    case ProtocolIcmp: return QStringLiteral("icmp from %1 to %2 (type %3 code %4)").arg(from, to).arg(p.icmpType).arg(p.icmpCode);
    case ProtocolTcp:
        return QStringLiteral("tcp from %1 port %2 to %3 port %4%5")
            .arg(from).arg(p.sourcePort).arg(to).arg(p.destinationPort)
            .arg(p.established ? QStringLiteral(" (connection open)") : QString());
    case ProtocolUdp: return QStringLiteral("udp from %1 port %2 to %3 port %4").arg(from).arg(p.sourcePort).arg(to).arg(p.destinationPort);
    default: return QStringLiteral("a packet of another protocol from %1 to %2").arg(from, to);
    }
}

QString outcomeText(const Shared& s, const Outcome& o) {
    QStringList path;
    for (int d : o.path) path << s.names.value(d);
    const QString through = (o.header.isEmpty() ? QString() : QStringLiteral(" (") + o.header + u')') +
                            (path.isEmpty() ? QString() : QStringLiteral(" through ") + path.join(QStringLiteral(", ")));
    switch (o.kind) {
    case Outcome::Lost: return QStringLiteral("received by no one");
    case Outcome::Taken: return QStringLiteral("taken in by %1").arg(s.names.value(o.device)) + through;
    case Outcome::Lan:
        return QStringLiteral("delivered into the LAN of %1").arg(o.hosts.value(0)) +
               (o.hosts.size() > 1 ? QStringLiteral(" and %1 more host ports").arg(o.hosts.size() - 1) : QString()) + through;
    case Outcome::Uplink:
        return QStringLiteral("sent out of the uplink %1 %2").arg(s.names.value(o.device), o.interfaceName) +
               (o.vlan ? QStringLiteral(" in VLAN %1").arg(o.vlan) : QString()) + through;
    }
    return {};
}

// ---- Past the bounds: device by device ----------------------------------------------

// What a device does by itself, per object: the facts the fallback compares.
QMap<QString, QString> doings(const Network& n, int device, DecisionCache& decisions, QHash<int, QVector<Route>>& routes) {
    const Device& d = n.devices[device];
    QMap<QString, QString> out;
    QHash<QString, QString> read;  // by list name
    auto decision = [&](const QString& name) -> QString {
        if (const auto it = read.constFind(name); it != read.constEnd()) return *it;
        QString text = DecisionCache::permitsAll();
        for (const Acl& a : d.acls)
            if (a.name == name && !a.entries.isEmpty()) text = decisions.decision(a.extended, a.entries);
        read.insert(name, text);
        return text;
    };
    out.insert(QStringLiteral("device"), QStringLiteral("%1 %2").arg(d.ipRouting).arg(d.defaultGateway ? d.defaultGateway->text() : QString()));
    auto table = routes.constFind(device);
    if (table == routes.constEnd()) table = routes.insert(device, n.routes(d));
    out.insert(QStringLiteral("routing"), forwarding(n, device, *table));
    for (const Interface& i : d.interfaces) {
        QStringList addresses;
        if (i.hasAddress) addresses << prefixText(i.address.value, 32) + u' ' + i.mask.text();
        for (const auto& [a, m] : i.secondaries) addresses << a.text() + u' ' + m.text();
        QString text = QStringLiteral("%1 %2 %3 %4.%5 %6").arg(n.lineUp(d, i)).arg(i.shutdown).arg(addresses.join(u',')).arg(i.dot1q).arg(i.nativeDot1q).arg(i.natSide);
        if (!i.shutdown) text += u' ' + decision(i.aclIn) + u' ' + decision(i.aclOut);
        if (i.switchport) {
            const bool trunk = n.trunking(d, i);
            const auto allowed = parseVlanList(i.allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i.allowedVlans);
            text += QStringLiteral(" %1 %2 %3 %4").arg(trunk).arg(trunk ? 0 : i.accessVlan).arg(trunk ? vlanListText(allowed.value_or(QVector<int>{})) : QString()).arg(trunk ? i.nativeVlan : 0);
        }
        out.insert(QStringLiteral("interface ") + i.name, text);
    }
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it)
        if (carries(n, d, it.key())) out.insert(QStringLiteral("vlan %1").arg(it.key()), QStringLiteral("carried"));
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
                   (r.overload ? QStringLiteral(" overload ") : QStringLiteral(" ")) + decision(r.list);
        }
        out[object] += text + u';';
        order << object;
    }
    out.insert(QStringLiteral("nat"), order.join(u','));
    for (const NatPool& p : d.natPools) out.insert(QStringLiteral("nat pool ") + p.name, p.first.text() + u'-' + p.last.text());
    return out;
}

TrafficResult byDevices(const Network& examiner, const Network& candidate, QHash<int, QVector<Route>> examinerRoutes = {},
                        QHash<int, QVector<Route>> candidateRoutes = {}) {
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
            // Where the device sends destinations: its routes and OSPF processes, as configured.
            auto statics = [](const Device& x) {
                QMap<QString, QStringList> out;
                for (const StaticRoute& s : x.routes)
                    out[QStringLiteral("route ") + prefixText(s.network.value, maskLength(s.mask.value))]
                        << s.nextHop + u' ' + s.exitInterface + u' ' + QString::number(s.distance) + (s.permanent ? QStringLiteral(" p") : QString());
                for (QStringList& l : out) l.sort();
                return out;
            };
            const auto se = statics(examiner.devices[d]), sc = statics(candidate.devices[d]);
            for (auto it = se.cbegin(); it != se.cend(); ++it)
                if (sc.value(it.key()) != it.value()) objects << it.key();
            for (auto it = sc.cbegin(); it != sc.cend(); ++it)
                if (!se.contains(it.key())) objects << it.key();
            for (const Device* x : {&examiner.devices[d], &candidate.devices[d]})
                for (const OspfProcess& p : x->ospf) objects << QStringLiteral("ospf %1").arg(p.id);
            if (objects.isEmpty()) objects << QStringLiteral("device");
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

}  // namespace

QStringList worldProviders(const Network& examiner) {
    QStringList out;
    for (const auto& [d, port] : uplinksOf(examiner))
        if (const auto far = examiner.peer(examiner.devices[d].name, port)) out << far->first;
    for (const SwitchProvider& p : switchProvidersOf(examiner)) out << examiner.devices[p.device].name;
    out.sort();
    out.removeDuplicates();
    return out;
}

TrafficResult compareTraffic(const Network& examiner, const Network& candidate) {
    if (examiner.devices.size() != candidate.devices.size()) return byDevices(examiner, candidate);
    // The routing tables read, kept past the walk for the fallback.
    QHash<int, QVector<Route>> examinerRoutes, candidateRoutes;
    try {
        Shared s(examiner, switchProvidersOf(examiner));
        const QVector<QPair<int, QString>> uplinks = uplinksOf(examiner);
        Walker exam(examiner, s, uplinks, examinerRoutes), cand(candidate, s, uplinks, candidateRoutes);

        // Where traffic starts, as the examiner's network has it.
        QVector<Start> starts;
        QVector<QPair<int, QString>> ports;
        QStringList lans(examiner.lans.cbegin(), examiner.lans.cend());
        lans.sort();
        for (const QString& l : std::as_const(lans)) {
            const qsizetype blank = l.indexOf(u' ');
            ports.push_back({examiner.indexOf(l.left(blank)), l.mid(blank + 1)});
        }
        for (int d = 0; d < examiner.devices.size(); ++d) {
            const Device& x = examiner.devices[d];
            if (!x.isSwitch || s.providerAt.contains(d)) continue;  // a switch provider's ports are the world's
            for (const Interface& q : x.interfaces)
                if (q.switchport && !examiner.peer(x.name, q.name) && !examiner.lans.contains(x.name + u' ' + q.name)) ports.push_back({d, q.name});
        }
        // Phones where either network gives a host port a voice VLAN.
        QVector<std::tuple<int, QString, bool>> hostStarts;
        for (const auto& [d, port] : std::as_const(ports)) {
            if (d < 0) continue;
            hostStarts.push_back({d, port, false});
            const Interface* e = examiner.devices[d].findInterface(port);
            const Interface* c = candidate.devices[d].findInterface(port);
            if ((e && e->voiceVlan) || (c && c->voiceVlan)) hostStarts.push_back({d, port, true});
        }
        // A start on a layer-2 domain: one per gateway the examiner's network gives there.
        auto onDomain = [&](const Start& st) {
            const Reach& r = exam.reachOf(st);
            QSet<QPair<quint32, quint32>> gateways;
            for (const auto& [k, a] : exam.held(r)) {
                const Device& od = examiner.devices[r.endpoints[k].device];
                const Interface* o = od.findInterface(r.endpoints[k].interfaceName);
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
        };
        for (const auto& [d, port, phones] : std::as_const(hostStarts)) {
            Start st;
            st.device = d;
            st.interfaceName = port;
            st.phones = phones;
            onDomain(st);
        }
        QVector<int> sources(examiner.devices.size(), False);
        for (int d = 0; d < examiner.devices.size(); ++d) {
            const Device& x = examiner.devices[d];
            for (const Interface& i : x.interfaces) {
                if (!i.hasAddress || !examiner.lineUp(x, i)) continue;
                sources[d] = s.g.either(sources[d], s.g.field(PacketField::Source, i.address.value));
                for (const auto& [a, m] : i.secondaries) sources[d] = s.g.either(sources[d], s.g.field(PacketField::Source, a.value));
            }
            if (sources[d] == False) continue;
            Start st;
            st.kind = Start::Device;
            st.device = d;
            starts << st;
        }
        for (const auto& [d, port] : uplinks) {
            Start st;
            st.kind = Start::World;
            st.device = d;
            st.interfaceName = port;
            starts << st;
        }
        // The world beyond a switch provider, in each VLAN its port carries in either
        // network. A VLAN no setting of either network names is taken in by no port and no
        // device, and lost alike in both: those are left out.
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
                onDomain(st);
            }
        }

        // Each start walked in both networks; starts whose packets end alike in each make one group.
        struct Group {
            QStringList starts;
            int differing = False;
            Objects objects;
            QVector<Branch> exam, cand;
        };
        QVector<Group> groups;
        QHash<QString, int> bySignature;
        for (const Start& st : std::as_const(starts)) {
            auto walk = [&](Walker& w) {
                switch (st.kind) {
                case Start::Hosts: return w.hosts(st);
                case Start::Device: return w.device(st, sources[st.device]);
                case Start::World: return w.world(st);
                }
                return QVector<Branch>{};
            };
            const QVector<Branch> a = walk(exam), b = walk(cand);
            QMap<int, int> ea, eb;  // outcome -> packets
            for (const Branch& x : a) ea[x.outcome] = s.g.either(ea.value(x.outcome, False), x.set);
            for (const Branch& x : b) eb[x.outcome] = s.g.either(eb.value(x.outcome, False), x.set);
            int differing = False;
            QSet<int> outcomes;
            for (auto it = ea.cbegin(); it != ea.cend(); ++it) outcomes.insert(it.key());
            for (auto it = eb.cbegin(); it != eb.cend(); ++it) outcomes.insert(it.key());
            for (int o : std::as_const(outcomes)) {
                const int x = ea.value(o, False), y = eb.value(o, False);
                differing = s.g.either(differing, s.g.either(s.g.unless(x, y), s.g.unless(y, x)));
            }
            if (differing == False) continue;
            QString signature;
            for (const auto* e : {&ea, &eb}) {
                for (auto it = e->cbegin(); it != e->cend(); ++it) signature += QStringLiteral("%1=%2,").arg(it.key()).arg(it.value());
                signature += u'|';
            }
            auto g = bySignature.find(signature);
            if (g == bySignature.end()) {
                g = bySignature.insert(signature, int(groups.size()));
                groups.push_back({{}, differing, {}, a, b});
            }
            Group& group = groups[*g];
            group.starts << startText(examiner, st);
            for (Walker* w : {&exam, &cand})
                for (const Branch& x : w == &exam ? a : b) {
                    const int both = s.g.both(x.set, differing);
                    if (both == False) continue;
                    for (int o : x.objects) {
                        if (o >= 0) {
                            add(group.objects, o);
                        } else {
                            const Shared::Lazy& lazy = s.lazy[-o - 1];
                            join(group.objects, (lazy.walker == &exam ? exam : cand).routesFor(lazy.device, lazy.group, both));
                        }
                    }
                }
        }

        TrafficResult result;
        for (const Group& group : std::as_const(groups)) {
            const PacketDiagram::Packet p = s.g.example(group.differing);
            auto ends = [&](const QVector<Branch>& side, QVector<int>* lanOutcomes) {
                QStringList out;
                for (const Branch& x : side)
                    if (s.g.holds(x.set, p)) {
                        const Outcome& o = s.outcomes[x.outcome];
                        const QString text = outcomeText(s, o);
                        if (!out.contains(text)) out << text;
                        if (o.kind == Outcome::Lan) *lanOutcomes << x.outcome;
                    }
                out.sort();
                return out.join(QStringLiteral(" or "));
            };
            QVector<int> lansA, lansB;
            const QString want = ends(group.exam, &lansA), got = ends(group.cand, &lansB);
            TrafficDifference t;
            t.text = QStringLiteral("From %1: %2 is %3 instead of %4")
                         .arg(group.starts.first() + (group.starts.size() > 1 ? QStringLiteral(" and %1 more starts").arg(group.starts.size() - 1) : QString()),
                              packetText(p), got, want);
            Objects objects = group.objects;
            // Two LANs of different host ports: the ports one has and the other has not.
            for (int la : std::as_const(lansA))
                for (int lb : std::as_const(lansB)) {
                    const QStringList& ha = s.outcomes[la].hosts;
                    const QStringList& hb = s.outcomes[lb].hosts;
                    for (const QString& h : ha + hb) {
                        if (ha.contains(h) && hb.contains(h)) continue;
                        const QStringList w = h.split(u' ');  // "DEVICE INTERFACE[ voice]"
                        add(objects, s.object(examiner.indexOf(w[0]), QStringLiteral("interface ") + w.value(1)));
                    }
                }
            for (int o : std::as_const(objects)) t.objects << s.objects[o];
            result.differences << t;
        }
        return result;
    } catch (const PacketDiagram::OverBudget&) {
        return byDevices(examiner, candidate, examinerRoutes, candidateRoutes);
    }
}

}  // namespace SimConsole
