/*
 * Models a small network of routers and switches and produces console-style command output from
 * it. A Network holds Devices (interfaces, VLANs, ACLs, OSPF processes, static routes, DHCP and
 * NAT settings) and Links that join one device interface to another. lineUp and status work out
 * interface state from shutdown flags and link peers. routes builds each table from connected,
 * static and OSPF entries, with OSPF found by a shortest-path search over ospfNeighbours. forward
 * walks a packet hop by hop using longest-prefix match, onSegment and the ACL check in permits,
 * and trace runs it out and back for ping and traceroute. Nothing is cached: tables and neighbours
 * are recomputed on every call, and parseStartingFile reads the text topology the devices come
 * from.
 */
#include "network.h"

#include "interfacenames.h"

#include <QCryptographicHash>
#include <QSet>
#include <algorithm>

namespace SimConsole {

// ---- Addresses -----------------------------------------------------------------

std::optional<Ipv4> Ipv4::parse(const QString& text) {
    // Exactly four dot-separated parts are required, so "1.2.3" and "1.2.3.4.5" both give nullopt.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return std::nullopt;
    quint32 v = 0;
    for (const QString& p : parts) {
        bool ok = false;
        // An empty part, as in "1..2.3", fails toInt and rejects the whole text.
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255) return std::nullopt;
        v = (v << 8) | quint32(n);
    }
    return Ipv4{v};
}

QString Ipv4::text() const {
    // Prints the octets most significant first, the inverse of parse.
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 255).arg((value >> 8) & 255).arg(value & 255);
}

int maskLength(quint32 mask) {
    int n = 0;
    while (n < 32 && (mask & (0x80000000u >> n))) ++n;
    return n;
}

// Turns a prefix length back into a mask, clamping the range: 0 or less gives 0 and 32 or more
// gives all ones. The ends are handled apart because shifting a 32-bit value by 32 is undefined in
// C++. For 24: ~(0xffffffff >> 24) = ~0xff = 0xffffff00.
quint32 maskOf(int length) { return length <= 0 ? 0 : length >= 32 ? 0xffffffffu : ~(0xffffffffu >> length); }

namespace {

// Both pad with spaces to the width and leave longer text untruncated, so an overlong field pushes
// the following columns right.
QString pad(const QString& s, int width) { return s.leftJustified(width, u' '); }
QString padRight(const QString& s, int width) { return s.rightJustified(width, u' '); }

// A stand-in for a stored secret: the same text always shows the same digest.
QString hidden(const QString& secret) {
    // A SHA-256 digest in base64 is 44 characters long.
    const QByteArray h = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toBase64();
    // The first 4 characters and the next 22 are wrapped as "$1$xxxx$yyyy…", so equal secrets
    // print the same line every time.
    return QStringLiteral("$1$") + QString::fromLatin1(h.left(4)) + u'$' + QString::fromLatin1(h.mid(4, 22));
}

// The OSPF cost of leaving by an interface: 64 for Serial and 1 for every other type.
int cost(const QString& interfaceName) {
    const QString type = InterfaceNames::typeOf(interfaceName);
    if (type == QLatin1String("Serial")) return 64;
    return 1;
}

}  // namespace

// ---- Devices ---------------------------------------------------------------------

Interface* Device::findInterface(const QString& full) {
    // Returns the first exact full-name match. The pointer points into the vector and is valid
    // only until interfaces is resized.
    for (Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
const Interface* Device::findInterface(const QString& full) const {
    for (const Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
// Each find* returns the first entry with that key, or nullptr when none has it.
Acl* Device::findAcl(const QString& name) {
    for (Acl& a : acls)
        if (a.name == name) return &a;
    return nullptr;
}
OspfProcess* Device::findOspf(int id) {
    for (OspfProcess& p : ospf)
        if (p.id == id) return &p;
    return nullptr;
}
DhcpPool* Device::findPool(const QString& name) {
    for (DhcpPool& p : pools)
        if (p.name == name) return &p;
    return nullptr;
}

void Device::sortInterfaces() {
    // Physical interfaces first in the fixed order, each followed by its
    // subinterfaces, then loopbacks and VLAN interfaces by number.
    auto rank = [](const QString& n) {
        // Rank 0 covers physical interfaces and their subinterfaces, 1 loopbacks, and 2 VLAN
        // interfaces.
        const QString t = InterfaceNames::typeOf(n);
        if (t == QLatin1String("Loopback")) return 1;
        if (t == QLatin1String("Vlan")) return 2;
        return 0;
    };
    auto numbers = [](const QString& n) {
        QVector<int> out;
        QString digits;
        // Splits the text after the type prefix at every non-digit. "GigabitEthernet0/1.20" gives
        // [0,1,20].
        for (QChar c : n.mid(InterfaceNames::typeOf(n).size())) {
            if (c.isDigit()) digits += c;
            else {
                out << digits.toInt();
                digits.clear();
            }
        }
        out << digits.toInt();
        return out;
    };
    // Records where each physical parent sits before sorting, so physical ports keep their present
    // order and each subinterface lands next to its parent.
    QStringList physicalOrder;
    for (const Interface& i : interfaces)
        if (rank(i.name) == 0 && !InterfaceNames::isSubinterface(i.name)) physicalOrder << i.name;
    // stable_sort leaves ties in their existing order.
    std::stable_sort(interfaces.begin(), interfaces.end(), [&](const Interface& a, const Interface& b) {
        const int ra = rank(a.name), rb = rank(b.name);
        if (ra != rb) return ra < rb;
        if (ra == 0) {
            const qsizetype pa = physicalOrder.indexOf(InterfaceNames::parentOf(a.name));
            const qsizetype pb = physicalOrder.indexOf(InterfaceNames::parentOf(b.name));
            if (pa != pb) return pa < pb;
        }
        // QVector compares element by element with the shorter prefix first. [0,0] for a parent
        // comes before [0,0,10] for its subinterface, and Loopback1 ([1]) comes before Loopback10
        // ([10]).
        return numbers(a.name) < numbers(b.name);
    });
}

// Builds a device with the default hardware of its kind. parseStartingFile also calls it to check
// that a named interface exists.
Device Network::makeDevice(const QString& name, bool isSwitch) {
    Device d;
    d.name = name;
    d.hostname = name;
    d.isSwitch = isSwitch;
    auto add = [&](const QString& n, bool shut, bool port) {
        Interface i;
        i.name = n;
        i.shutdown = shut;
        i.switchport = port;
        d.interfaces.push_back(i);
    };
    // A switch gets 24 FastEthernet and 2 GigabitEthernet access switchports, all enabled. It also
    // gets a shut Vlan1 interface and VLAN 1 named "default".
    if (isSwitch) {
        for (int p = 1; p <= 24; ++p) add(QStringLiteral("FastEthernet0/%1").arg(p), false, true);
        for (int p = 1; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), false, true);
        add(QStringLiteral("Vlan1"), true, false);
        d.vlans.insert(1, QStringLiteral("default"));
    } else {
        // A router gets three GigabitEthernet and two Serial routed interfaces, all shut.
        for (int p = 0; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), true, false);
        for (int p = 0; p <= 1; ++p) add(QStringLiteral("Serial0/0/%1").arg(p), true, false);
    }
    d.lines.push_back({QStringLiteral("con"), 0, 0, {}, {}, {}, {}, false});
    d.lines.push_back({QStringLiteral("vty"), 0, 4, {}, {}, {}, {}, false});
    return d;
}

// Linear lookup by name. The pointer stays valid only while devices is not resized.
Device* Network::find(const QString& name) {
    for (Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
const Device* Network::find(const QString& name) const {
    for (const Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
// Returns -1 when the name is absent.
int Network::indexOf(const QString& name) const {
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name == name) return i;
    return -1;
}

// Links are undirected, so both ends are checked. parseStartingFile lets a port appear in only one
// link, so at most one match is expected.
std::optional<QPair<QString, QString>> Network::peer(const QString& device, const QString& interfaceName) const {
    for (const Link& l : links) {
        if (l.deviceA == device && l.interfaceA == interfaceName) return QPair<QString, QString>{l.deviceB, l.interfaceB};
        if (l.deviceB == device && l.interfaceB == interfaceName) return QPair<QString, QString>{l.deviceA, l.interfaceA};
    }
    return std::nullopt;
}

bool Network::lineUp(const Device& d, const Interface& i) const {
    // A shut interface is down whatever its type or link.
    if (i.shutdown) return false;
    const QString type = InterfaceNames::typeOf(i.name);
    // A loopback is up whenever it is not shut.
    if (type == QLatin1String("Loopback")) return true;
    if (type == QLatin1String("Vlan")) {
        // Up while its VLAN exists and some port of the VLAN (or a trunk) is up.
        const int vlan = i.name.mid(4).toInt();
        if (!d.vlans.contains(vlan)) return false;
        // A trunk counts for every VLAN here, whatever its allowed list. The recursion ends
        // because ports are physical interfaces and take the link branch below.
        for (const Interface& p : d.interfaces)
            if (p.switchport && (p.trunk || p.accessVlan == vlan) && lineUp(d, p)) return true;
        return false;
    }
    // A subinterface follows its parent's line state.
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        return parent && lineUp(d, *parent);
    }
    // A physical port is up only when it is linked and the far interface is not shut. The far
    // end's own link is not checked further.
    const auto other = peer(d.name, i.name);
    if (!other) return false;
    const Device* od = find(other->first);
    const Interface* oi = od ? od->findInterface(other->second) : nullptr;
    return oi && !oi->shutdown;
}

// Separates "administratively down" (own or parent shutdown) from plain "down". lineUp alone would
// report both as false.
QString Network::status(const Device& d, const Interface& i) const {
    if (i.shutdown) return QStringLiteral("administratively down");
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        if (parent && parent->shutdown) return QStringLiteral("administratively down");
    }
    return lineUp(d, i) ? QStringLiteral("up") : QStringLiteral("down");
}

// ---- OSPF and routes ------------------------------------------------------------

bool Network::ospfEnabled(const Device& d, const Interface& i, qint64* area, const OspfProcess** process) const {
    if (!i.hasAddress) return false;
    for (const OspfProcess& p : d.ospf)
        for (const OspfNetwork& n : p.networks)
            if ((i.address.value & ~n.wildcard.value) == (n.network.value & ~n.wildcard.value)) {
                if (area) *area = n.area;
                if (process) *process = &p;
                return true;
            }
    return false;
}

bool Network::hasStaticDefault(const Device& d) const {
    for (const StaticRoute& s : d.routes) {
        if (s.mask.value != 0) continue;
        // nextHop text that does not parse as IPv4 is treated as an interface name.
        if (const auto hop = Ipv4::parse(s.nextHop)) {
            for (const Interface& i : d.interfaces)
                if (i.hasAddress && lineUp(d, i) && (hop->value & i.mask.value) == (i.address.value & i.mask.value)) return true;
        } else if (const Interface* i = d.findInterface(s.nextHop); i && lineUp(d, *i)) {
            return true;
        }
    }
    return false;
}

// Choice order: an explicit router-id from the first process that has one, then the highest up
// loopback address, then the highest up address on any interface. With none of these it returns
// 0.0.0.0.
Ipv4 Network::ospfRouterId(const Device& d) const {
    for (const OspfProcess& p : d.ospf)
        if (p.routerId) return *p.routerId;
    quint32 best = 0;
    bool loopback = false;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
        // The first loopback found replaces best even when a non-loopback address seen earlier was
        // higher. From then on only loopbacks compete.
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
    // A device with no OSPF process has no neighbours.
    if (d.ospf.isEmpty()) return out;
    for (const Interface& i : d.interfaces) {
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        // The local side must be up, OSPF-enabled and not passive in the process that claimed it.
        if (!lineUp(d, i) || !ospfEnabled(d, i, &area, &p) || p->passive.contains(i.name)) continue;
        // The link is looked up through the parent, so a subinterface reaches the far physical
        // port.
        const auto other = peer(d.name, InterfaceNames::parentOf(i.name));
        if (!other) continue;
        const int oi = indexOf(other->first);
        const Device& od = devices[oi];
        // The neighbour's interface on the same segment: the linked port or its
        // subinterface with an address in the same subnet.
        for (const Interface& o : od.interfaces) {
            // A far interface qualifies when it sits on the linked port, has the same mask and
            // subnet, is up and enabled in the same area, and is not passive.
            if (InterfaceNames::parentOf(o.name) != other->second) continue;
            if (!o.hasAddress || o.mask.value != i.mask.value ||
                (o.address.value & o.mask.value) != (i.address.value & i.mask.value))
                continue;
            qint64 oarea = 0;
            const OspfProcess* op = nullptr;
            if (!lineUp(od, o) || !ospfEnabled(od, o, &oarea, &op) || oarea != area || op->passive.contains(o.name)) continue;
            const bool pointToPoint = InterfaceNames::typeOf(i.name) == QLatin1String("Serial");
            const QString role = pointToPoint ? QStringLiteral("FULL/  -  ")
                                 : ospfRouterId(od).value > ospfRouterId(d).value ? QStringLiteral("FULL/DR")
                                                                                   : QStringLiteral("FULL/BDR");
            // Fields are the neighbour's device index, its address, our interface and the state
            // text.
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
        const int len = maskLength(i.mask.value);
        Route c;
        c.code = 'C';
        c.network = Ipv4{i.address.value & i.mask.value};
        c.length = len;
        c.interfaceName = i.name;
        out.push_back(c);
        connected.insert(key(c.network.value, len));
        // A /32 interface gets only its C entry, since its local route would be the same prefix.
        if (len < 32) {
            Route l = c;
            l.code = 'L';
            l.network = i.address;
            l.length = 32;
            out.push_back(l);
        }
    }
    // Gives the first up, addressed interface whose subnet holds the address, or an empty name.
    auto connectedVia = [&](quint32 address) -> QString {
        for (const Interface& i : d.interfaces)
            if (i.hasAddress && lineUp(d, i) && (address & i.mask.value) == (i.address.value & i.mask.value)) return i.name;
        return {};
    };
    bool haveDefault = false;
    // Static routes whose next hop is unreachable or whose exit interface is down are left out of
    // the table entirely.
    for (const StaticRoute& s : d.routes) {
        Route r;
        r.code = 'S';
        r.network = s.network;
        r.length = maskLength(s.mask.value);
        r.distance = s.distance;
        if (const auto hop = Ipv4::parse(s.nextHop)) {
            if (connectedVia(hop->value).isEmpty()) continue;  // next hop not reachable
            r.via = s.nextHop;
        } else {
            const Interface* i = d.findInterface(s.nextHop);
            if (!i || !lineUp(d, *i)) continue;
            r.interfaceName = s.nextHop;
        }
        // A zero-length prefix is a candidate default. haveDefault later stops OSPF defaults from
        // being added.
        r.candidateDefault = r.length == 0;
        haveDefault = haveDefault || r.candidateDefault;
        out.push_back(r);
    }

    // OSPF: shortest paths over the adjacencies, each router's enabled networks advertised.
    if (!d.ospf.isEmpty()) {
        // Dijkstra over device indices with an O(n²) minimum search. Each edge costs the outgoing
        // interface of the router being expanded. The table's own device must be in devices for
        // indexOf to find it.
        const int self = indexOf(d.name);
        const int n = int(devices.size());
        // INT_MAX marks a device not yet reached.
        QVector<int> dist(n, INT_MAX);
        QVector<QString> firstVia(n), firstIf(n);
        QVector<bool> done(n, false);
        dist[self] = 0;
        for (int round = 0; round < n; ++round) {
            int u = -1;
            for (int k = 0; k < n; ++k)
                if (!done[k] && dist[k] != INT_MAX && (u < 0 || dist[k] < dist[u])) u = k;
            // Stops once every remaining device is unreachable.
            if (u < 0) break;
            done[u] = true;
            for (const Neighbour& nb : ospfNeighbours(devices[u])) {
                const int c = dist[u] + cost(nb.interfaceName);
                // The strict < keeps the first-found path when costs tie.
                if (c < dist[nb.device]) {
                    dist[nb.device] = c;
                    // The first hop is inherited along the path. For R1 to R2 over Gigabit (cost
                    // 1) and R2 to R3 over Serial (cost 64), R3 gets dist 65 and the same firstVia
                    // and firstIf as R2.
                    firstVia[nb.device] = u == self ? nb.address : firstVia[u];
                    firstIf[nb.device] = u == self ? nb.interfaceName : firstIf[u];
                }
            }
        }
        QMap<quint64, Route> best;
        // Every reached router advertises its up, OSPF-enabled interfaces, with loopbacks as /32
        // host routes.
        for (int k = 0; k < n; ++k) {
            if (k == self || dist[k] == INT_MAX) continue;
            const Device& od = devices[k];
            for (const Interface& i : od.interfaces) {
                if (!lineUp(od, i) || !ospfEnabled(od, i)) continue;
                const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
                const int len = lo ? 32 : maskLength(i.mask.value);
                const quint32 net = lo ? i.address.value : (i.address.value & i.mask.value);
                // Prefixes this router has as connected are not learned again.
                if (connected.contains(key(net, len))) continue;
                Route r;
                r.code = 'O';
                r.network = Ipv4{net};
                r.length = len;
                r.distance = 110;
                // Metric is the path cost plus the advertising interface's cost. A Gigabit network
                // on R3 in the example above gets 65 + 1 = 66.
                r.metric = dist[k] + cost(i.name);
                r.via = firstVia[k];
                r.interfaceName = firstIf[k];
                const quint64 kk = key(net, len);
                // Across advertisers the lowest metric is kept. On a tie the lower device index
                // stays.
                if (!best.contains(kk) || best[kk].metric > r.metric) best.insert(kk, r);
            }
            // A default is originated only while the router's own table holds one
            // (a static default whose next hop is reachable), or always when told so.
            bool originates = false, always = false;
            for (const OspfProcess& p : od.ospf) {
                originates = originates || p.defaultOriginate;
                always = always || (p.defaultOriginate && p.defaultAlways);
            }
            // A router with its own usable static default learns no OSPF default.
            if (originates && !haveDefault) {
                if (always || hasStaticDefault(od)) {
                    Route r;
                    r.code = 'O';
                    r.external = true;
                    r.candidateDefault = true;
                    r.distance = 110;
                    r.metric = 1;
                    r.via = firstVia[k];
                    r.interfaceName = firstIf[k];
                    if (!best.contains(0) || best[0].metric > r.metric) best.insert(0, r);
                }
            }
        }
        // QMap iterates in key order. A static route with the same network and length keeps its
        // place and the OSPF one is dropped.
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            bool shadowed = false;  // a static route of the same prefix wins (distance 1)
            for (const Route& r : std::as_const(out))
                if (r.code == 'S' && r.network == it->network && r.length == it->length) shadowed = true;
            if (!shadowed) out.push_back(*it);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Route& a, const Route& b) {
        if (a.network.value != b.network.value) return a.network.value < b.network.value;
        return a.length < b.length;
    });
    return out;
}

// ---- Show tables ----------------------------------------------------------------

QStringList Network::runningConfig(const Device& d) const {
    // Sections come in a fixed order, each closed by a "!" line only when it printed something.
    QStringList c;
    c << QStringLiteral("!") << QStringLiteral("version 15.2") << QStringLiteral("!") << QStringLiteral("hostname ") + d.hostname
      << QStringLiteral("!");
    // enableIsPassword shows the text as stored. Otherwise the secret appears only as its digest.
    if (!d.enableSecret.isEmpty())
        c << (d.enableIsPassword ? QStringLiteral("enable password ") + d.enableSecret
                                 : QStringLiteral("enable secret 5 ") + hidden(d.enableSecret))
          << QStringLiteral("!");
    for (const auto& e : d.dhcpExcluded)
        c << QStringLiteral("ip dhcp excluded-address ") + e.first.text() + (e.second == e.first ? QString() : u' ' + e.second.text());
    for (const DhcpPool& p : d.pools) {
        c << QStringLiteral("!") << QStringLiteral("ip dhcp pool ") + p.name;
        if (p.network) c << QStringLiteral(" network %1 %2").arg(p.network->text(), p.mask->text());
        if (!p.defaultRouters.isEmpty()) c << QStringLiteral(" default-router ") + p.defaultRouters.join(u' ');
        if (!p.dnsServers.isEmpty()) c << QStringLiteral(" dns-server ") + p.dnsServers.join(u' ');
        if (!p.domain.isEmpty()) c << QStringLiteral(" domain-name ") + p.domain;
        if (!p.lease.isEmpty()) c << QStringLiteral(" lease ") + p.lease;
    }
    if (!d.dhcpExcluded.isEmpty() || !d.pools.isEmpty()) c << QStringLiteral("!");
    if (!d.domainLookup) c << QStringLiteral("no ip domain-lookup");
    if (!d.domainName.isEmpty()) c << QStringLiteral("ip domain-name ") + d.domainName;
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it)
        c << QStringLiteral("username %1 secret 5 %2").arg(it.key(), hidden(it.value()));
    if (!d.domainLookup || !d.domainName.isEmpty() || !d.users.isEmpty()) c << QStringLiteral("!");
    for (const Interface& i : d.interfaces) {
        c << QStringLiteral("interface ") + i.name;
        if (!i.description.isEmpty()) c << QStringLiteral(" description ") + i.description;
        // A nonzero dot1q means the interface carries 802.1Q encapsulation.
        if (i.dot1q) c << QStringLiteral(" encapsulation dot1Q %1%2").arg(i.dot1q).arg(i.nativeDot1q ? QStringLiteral(" native") : QString());
        // A switchport shows its mode and VLAN settings instead of an address. Native or access
        // VLAN 1 is the default and is omitted.
        if (i.switchport) {
            if (i.trunk) {
                if (i.nativeVlan != 1) c << QStringLiteral(" switchport trunk native vlan %1").arg(i.nativeVlan);
                if (!i.allowedVlans.isEmpty()) c << QStringLiteral(" switchport trunk allowed vlan ") + i.allowedVlans;
                c << QStringLiteral(" switchport mode trunk");
            } else {
                if (i.accessVlan != 1) c << QStringLiteral(" switchport access vlan %1").arg(i.accessVlan);
                c << QStringLiteral(" switchport mode access");
            }
        } else if (i.hasAddress) {
            c << QStringLiteral(" ip address %1 %2").arg(i.address.text(), i.mask.text());
        } else {
            c << QStringLiteral(" no ip address");
        }
        if (!i.aclIn.isEmpty()) c << QStringLiteral(" ip access-group %1 in").arg(i.aclIn);
        if (!i.aclOut.isEmpty()) c << QStringLiteral(" ip access-group %1 out").arg(i.aclOut);
        if (!i.natSide.isEmpty()) c << QStringLiteral(" ip nat ") + i.natSide;
        if (i.shutdown) c << QStringLiteral(" shutdown");
        c << QStringLiteral("!");
    }
    for (const OspfProcess& p : d.ospf) {
        // Each process prints router-id, passive interfaces, network statements and default
        // origination, in that order.
        c << QStringLiteral("router ospf %1").arg(p.id);
        if (p.routerId) c << QStringLiteral(" router-id ") + p.routerId->text();
        for (const QString& i : p.passive) c << QStringLiteral(" passive-interface ") + i;
        for (const OspfNetwork& n : p.networks)
            c << QStringLiteral(" network %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        if (p.defaultOriginate) c << QStringLiteral(" default-information originate") + (p.defaultAlways ? QStringLiteral(" always") : QString());
        c << QStringLiteral("!");
    }
    for (const NatPool& p : d.natPools)
        c << QStringLiteral("ip nat pool %1 %2 %3 netmask %4").arg(p.name, p.first.text(), p.last.text(), p.mask.text());
    for (const NatRule& r : d.nat) {
        if (r.isStatic)
            c << QStringLiteral("ip nat inside source static %1 %2").arg(r.local.text(), r.global.text());
        else if (!r.pool.isEmpty())
            c << QStringLiteral("ip nat inside source list %1 pool %2%3").arg(r.list, r.pool, r.overload ? QStringLiteral(" overload") : QString());
        else
            c << QStringLiteral("ip nat inside source list %1 interface %2%3")
                     .arg(r.list, r.interfaceName, r.overload ? QStringLiteral(" overload") : QString());
    }
    for (const StaticRoute& s : d.routes)
        c << QStringLiteral("ip route %1 %2 %3%4")
                 .arg(s.network.text(), s.mask.text(), s.nextHop, s.distance != 1 ? QStringLiteral(" %1").arg(s.distance) : QString());
    if (d.sshVersion) c << QStringLiteral("ip ssh version %1").arg(d.sshVersion);
    c << QStringLiteral("!");
    for (const Acl& a : d.acls) {
        if (a.named) {
            c << QStringLiteral("ip access-list %1 %2").arg(a.extended ? QStringLiteral("extended") : QStringLiteral("standard"), a.name);
            for (const AclEntry& e : a.entries) c << u' ' + e.action + u' ' + e.config;
        } else {
            for (const AclEntry& e : a.entries) c << QStringLiteral("access-list %1 %2 %3").arg(a.name, e.action, e.config);
        }
    }
    if (!d.acls.isEmpty()) c << QStringLiteral("!");
    for (const LineConfig& l : d.lines) {
        c << (l.kind == QLatin1String("con") ? QStringLiteral("line con 0") : QStringLiteral("line vty %1 %2").arg(l.first).arg(l.last));
        if (!l.execTimeout.isEmpty()) c << QStringLiteral(" exec-timeout ") + l.execTimeout;
        if (!l.password.isEmpty()) c << QStringLiteral(" password ") + l.password;
        if (l.loggingSynchronous) c << QStringLiteral(" logging synchronous");
        if (!l.login.isEmpty()) c << u' ' + l.login;
        if (!l.transport.isEmpty()) c << QStringLiteral(" transport input ") + l.transport;
    }
    c << QStringLiteral("!") << QStringLiteral("end");
    // Counts the body only, one extra character per line for the newline. The closing "!" and
    // "end" add 2 and 4. The three header lines are not counted.
    qsizetype bytes = 0;
    for (const QString& line : std::as_const(c)) bytes += line.size() + 1;
    return QStringList{QStringLiteral("Building configuration..."), QString(),
                       QStringLiteral("Current configuration : %1 bytes").arg(bytes)} +
           c;
}

QStringList Network::ipInterfaceBrief(const Device& d) const {
    // Fixed column widths 27, 16, 7 and 22. Method is "manual" with an address and "unset" without
    // one.
    QStringList out{QStringLiteral("Interface                  IP-Address      OK? Method Status                Protocol")};
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        out << pad(i.name, 27) + pad(i.hasAddress ? i.address.text() : QStringLiteral("unassigned"), 16) +
                   QStringLiteral("YES ") + pad(i.hasAddress ? QStringLiteral("manual") : QStringLiteral("unset"), 7) + pad(st, 22) +
                   (st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
    }
    return out;
}

QStringList Network::ipRoute(const Device& d) const {
    QStringList out{QStringLiteral("Codes: L - local, C - connected, S - static, O - OSPF"),
                    QStringLiteral("       E2 - OSPF external type 2, * - candidate default"), QString()};
    // The gateway line comes from the last candidate default in the sorted table. With no next-hop
    // address it shows 0.0.0.0.
    const QVector<Route> rs = routes(d);
    QString gateway = QStringLiteral("Gateway of last resort is not set");
    for (const Route& r : rs)
        if (r.candidateDefault)
            gateway = QStringLiteral("Gateway of last resort is %1 to network 0.0.0.0")
                          .arg(r.via.isEmpty() ? QStringLiteral("0.0.0.0") : r.via);
    out << gateway << QString();
    for (const Route& r : rs) {
        // Codes combine, for example "S*" for a static default or "O*E2" for an OSPF default.
        QString code = QString(QChar::fromLatin1(r.code));
        if (r.candidateDefault) code += u'*';
        if (r.external) code += QStringLiteral("E2");
        QString line = pad(code, 9) + QStringLiteral("%1/%2").arg(r.network.text()).arg(r.length);
        // C and L lines name only the interface. Other lines add [distance/metric], the next hop,
        // a fixed age for OSPF, and the exit interface.
        if (r.code == 'C' || r.code == 'L') line += QStringLiteral(" is directly connected, ") + r.interfaceName;
        else {
            line += QStringLiteral(" [%1/%2]").arg(r.distance).arg(r.metric);
            if (!r.via.isEmpty()) line += QStringLiteral(" via ") + r.via;
            if (r.code == 'O') line += QStringLiteral(", 00:00:12");
            if (!r.interfaceName.isEmpty())
                line += (r.via.isEmpty() ? QStringLiteral(" is directly connected, ") : QStringLiteral(", ")) + r.interfaceName;
        }
        out << line;
    }
    return out;
}

QStringList Network::ospfNeighbourTable(const Device& d) const {
    QStringList out;
    const QVector<Neighbour> ns = ospfNeighbours(d);
    // With no neighbours nothing is printed, not even the header.
    if (ns.isEmpty()) return out;
    out << QString() << QStringLiteral("Neighbor ID     Pri   State           Dead Time   Address         Interface");
    for (const Neighbour& n : ns)
        out << pad(ospfRouterId(devices[n.device]).text(), 16) + padRight(QStringLiteral("1"), 3) + QStringLiteral("   ") +
                   pad(n.state, 16) + pad(QStringLiteral("00:00:35"), 12) + pad(n.address, 16) + n.interfaceName;
    return out;
}

// Each VLAN lists its access switchports, four to a line, with trunks left out.
QStringList Network::vlanBrief(const Device& d) const {
    QStringList out{QString(), QStringLiteral("VLAN Name                             Status    Ports"),
                    QStringLiteral("---- -------------------------------- --------- -------------------------------")};
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        QStringList ports;
        for (const Interface& i : d.interfaces)
            if (i.switchport && !i.trunk && i.accessVlan == it.key()) ports << InterfaceNames::shortName(i.name);
        const QString head = pad(QString::number(it.key()), 5) + pad(it.value(), 33) + pad(QStringLiteral("active"), 10);
        // A VLAN with no ports prints its header with the trailing padding trimmed.
        if (ports.isEmpty()) out << head.trimmed();
        for (qsizetype p = 0; p < ports.size(); p += 4) {
            // With six ports the first line ends with the fourth port and a comma, and the second,
            // indented 48 spaces, holds ports five and six.
            const QString chunk = ports.mid(p, 4).join(QStringLiteral(", ")) + (p + 4 < ports.size() ? QStringLiteral(",") : QString());
            out << (p == 0 ? head : QString(48, u' ')) + chunk;
        }
    }
    // Switches also list four fixed reserved VLAN rows.
    if (d.isSwitch)
        out << QStringLiteral("1002 fddi-default                     act/unsup") << QStringLiteral("1003 token-ring-default               act/unsup")
            << QStringLiteral("1004 fddinet-default                  act/unsup") << QStringLiteral("1005 trnet-default                    act/unsup");
    return out;
}

QStringList Network::interfacesTrunk(const Device& d) const {
    QVector<const Interface*> trunks;
    // Only trunk ports that are up are listed. With none, the result is empty.
    for (const Interface& i : d.interfaces)
        if (i.switchport && i.trunk && lineUp(d, i)) trunks << &i;
    if (trunks.isEmpty()) return {};
    QStringList out{QString(), QStringLiteral("Port        Mode             Encapsulation  Status        Native vlan")};
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + pad(QStringLiteral("on"), 17) + pad(QStringLiteral("802.1q"), 15) +
                   pad(QStringLiteral("trunking"), 14) + QString::number(i->nativeVlan);
    out << QString() << QStringLiteral("Port        Vlans allowed on trunk");
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + (i->allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i->allowedVlans);
    out << QString() << QStringLiteral("Port        Vlans allowed and active in management domain");
    QStringList active;
    // Every VLAN on the device is shown as active on every trunk; allowed lists do not filter it.
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) active << QString::number(it.key());
    for (const Interface* i : trunks) out << pad(InterfaceNames::shortName(i->name), 12) + active.join(u',');
    return out;
}

QStringList Network::accessLists(const Device& d) const {
    QStringList out;
    for (const Acl& a : d.acls) {
        out << QStringLiteral("%1 IP access list %2").arg(a.extended ? QStringLiteral("Extended") : QStringLiteral("Standard"), a.name);
        // Sequence numbers are made up as 10, 20, 30 per list. The display uses each entry's text,
        // not its config form.
        int seq = 10;
        for (const AclEntry& e : a.entries) {
            out << QStringLiteral("    %1 %2 %3").arg(seq).arg(e.action, e.text);
            seq += 10;
        }
    }
    return out;
}

QStringList Network::natTranslations(const Device& d) const {
    QStringList rows;
    // Only static rules appear. Dynamic rules have no translations to show.
    for (const NatRule& r : d.nat)
        if (r.isStatic) rows << QStringLiteral("--- ") + pad(r.global.text(), 19) + pad(r.local.text(), 19) + pad(QStringLiteral("---"), 19) + QStringLiteral("---");
    if (rows.isEmpty()) return {};
    return QStringList{QStringLiteral("Pro Inside global      Inside local       Outside local      Outside global")} + rows;
}

QStringList Network::dhcpPools(const Device& d) const {
    QStringList out;
    for (const DhcpPool& p : d.pools) {
        out << QString() << QStringLiteral("Pool %1 :").arg(p.name) << QStringLiteral(" Utilization mark (high/low)    : 100 / 0")
            << QStringLiteral(" Subnet size (first/next)       : 0 / 0");
        if (!p.network) {
            out << QStringLiteral(" Total addresses                : 0") << QStringLiteral(" Leased addresses               : 0")
                << QStringLiteral(" Pending event                  : none") << QStringLiteral(" 0 subnet is currently in the pool :");
            continue;
        }
        const quint32 net = p.network->value & p.mask->value;
        // size is the host part of the mask. For a /24 it is 255, giving 254 usable addresses from
        // net+1 to net+254.
        const quint32 size = ~p.mask->value;
        const quint32 total = size >= 1 ? size - 1 : 0;
        out << QStringLiteral(" Total addresses                : %1").arg(total) << QStringLiteral(" Leased addresses               : 0")
            << QStringLiteral(" Pending event                  : none") << QStringLiteral(" 1 subnet is currently in the pool :")
            << QStringLiteral(" Current index        IP address range                    Leased addresses")
            << QStringLiteral(" %1 %2 - %3 0")
                   .arg(pad(Ipv4{net + 1}.text(), 20), pad(Ipv4{net + 1}.text(), 16), pad(Ipv4{net + size - 1}.text(), 19));
    }
    return out;
}

QStringList Network::ipSsh(const Device& d) const {
    // With no RSA key size set, SSH is reported disabled whatever the version setting.
    if (d.rsaBits == 0)
        return {QStringLiteral("SSH Disabled - version 1.99"),
                QStringLiteral("%Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).")};
    // sshVersion 2 prints 2.0, 1 prints 1.5, and any other value prints 1.99.
    const QString version = d.sshVersion == 2 ? QStringLiteral("2.0") : d.sshVersion == 1 ? QStringLiteral("1.5") : QStringLiteral("1.99");
    return {QStringLiteral("SSH Enabled - version ") + version,
            QStringLiteral("Authentication timeout: 120 secs; Authentication retries: 3")};
}

QStringList Network::interfacesDetail(const Device& d, const QString& only) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        // An empty filter shows every interface. Otherwise only the exact full name is shown.
        if (!only.isEmpty() && i.name != only) continue;
        const QString st = status(d, i);
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        const QString type = InterfaceNames::typeOf(i.name);
        out << QStringLiteral("  Hardware is %1").arg(type == QLatin1String("GigabitEthernet") ? QStringLiteral("Gigabit Ethernet")
                                                       : type == QLatin1String("FastEthernet")  ? QStringLiteral("Fast Ethernet")
                                                       : type == QLatin1String("Serial")        ? QStringLiteral("serial")
                                                       : type == QLatin1String("Vlan")          ? QStringLiteral("Ethernet SVI")
                                                                                                : QStringLiteral("Loopback"));
        if (!i.description.isEmpty()) out << QStringLiteral("  Description: ") + i.description;
        if (i.hasAddress) out << QStringLiteral("  Internet address is %1/%2").arg(i.address.text()).arg(maskLength(i.mask.value));
        // Bandwidth depends only on the type. Any type not listed, including Vlan, gets the last
        // value.
        const int bw = type == QLatin1String("GigabitEthernet") ? 1000000 : type == QLatin1String("FastEthernet") ? 100000
                       : type == QLatin1String("Serial") ? 1544 : 8000000;
        out << QStringLiteral("  MTU 1500 bytes, BW %1 Kbit/sec").arg(bw);
        if (i.dot1q) out << QStringLiteral("  Encapsulation 802.1Q Virtual LAN, Vlan ID  %1.").arg(i.dot1q);
        else if (i.switchport) out << QStringLiteral("  Switchport mode %1").arg(i.trunk ? QStringLiteral("trunk") : QStringLiteral("access, VLAN %1").arg(i.accessVlan));
        if (!i.aclIn.isEmpty()) out << QStringLiteral("  Inbound access list is ") + i.aclIn;
        if (!i.aclOut.isEmpty()) out << QStringLiteral("  Outgoing access list is ") + i.aclOut;
    }
    return out;
}

QStringList Network::version(const Device& d) const {
    int gig = 0, fast = 0, serial = 0;
    for (const Interface& i : d.interfaces) {
        // Only physical interfaces are counted. Each bool comparison adds 0 or 1.
        if (InterfaceNames::isSubinterface(i.name)) continue;
        const QString type = InterfaceNames::typeOf(i.name);
        gig += type == QLatin1String("GigabitEthernet");
        fast += type == QLatin1String("FastEthernet");
        serial += type == QLatin1String("Serial");
    }
    QStringList out{QStringLiteral("Network operating software, Version 15.2, RELEASE SOFTWARE"), QString(),
                    QStringLiteral("%1 uptime is 1 hour, 12 minutes").arg(d.hostname),
                    QStringLiteral("System image file is \"flash:base-15.2.bin\""), QString(),
                    QStringLiteral("%1 with 512K bytes of memory.").arg(d.isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"))};
    if (fast) out << QStringLiteral("%1 FastEthernet interfaces").arg(fast);
    if (gig) out << QStringLiteral("%1 Gigabit Ethernet interfaces").arg(gig);
    if (serial) out << QStringLiteral("%1 Serial interfaces").arg(serial);
    return out;
}

QStringList Network::ipProtocols(const Device& d) const {
    QStringList out;
    for (const OspfProcess& p : d.ospf) {
        QSet<qint64> areas;
        // The area count covers distinct areas in the network statements, whether or not any
        // interface is in them.
        for (const OspfNetwork& n : p.networks) areas.insert(n.area);
        out << QString() << QStringLiteral("Routing Protocol is \"ospf %1\"").arg(p.id)
            << QStringLiteral("  Router ID %1").arg(ospfRouterId(d).text())
            << QStringLiteral("  Number of areas in this router is %1. %1 normal 0 stub 0 nssa").arg(areas.size());
        if (p.defaultOriginate) out << QStringLiteral("  It is an autonomous system boundary router");
        out << QStringLiteral("  Routing for Networks:");
        for (const OspfNetwork& n : p.networks)
            out << QStringLiteral("    %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        if (!p.passive.isEmpty()) {
            out << QStringLiteral("  Passive Interface(s):");
            for (const QString& i : p.passive) out << QStringLiteral("    ") + i;
        }
        out << QStringLiteral("  Distance: (default is 110)");
    }
    return out;
}

QStringList Network::ipOspf(const Device& d) const {
    QStringList out;
    for (const OspfProcess& p : d.ospf) {
        QMap<qint64, int> areas;  // area -> interfaces in it
        for (const OspfNetwork& n : p.networks) areas.insert(n.area, 0);
        for (const Interface& i : d.interfaces) {
            qint64 area = 0;
            const OspfProcess* in = nullptr;
            // ospfEnabled returns the first matching process, so an interface counts under one
            // process at most. Its area always comes from one of p's statements, so it is already
            // a key.
            if (ospfEnabled(d, i, &area, &in) && in == &p) ++areas[area];
        }
        out << QStringLiteral(" Routing Process \"ospf %1\" with ID %2").arg(p.id).arg(ospfRouterId(d).text());
        if (p.defaultOriginate) out << QStringLiteral(" It is an autonomous system boundary router");
        out << QStringLiteral(" Number of areas in this router is %1. %1 normal 0 stub 0 nssa").arg(areas.size());
        for (auto it = areas.cbegin(); it != areas.cend(); ++it)
            out << (it.key() == 0 ? QStringLiteral("    Area BACKBONE(0)") : QStringLiteral("    Area %1").arg(it.key()))
                << QStringLiteral("        Number of interfaces in this area is %1").arg(it.value());
    }
    return out;
}

QStringList Network::dhcpBindings(const Device&) const {
    // No host of the topology asks for an address.
    return {QStringLiteral("IP address       Client-ID/              Lease expiration        Type"),
            QStringLiteral("                 Hardware address")};
}

// ---- Ping and traceroute -------------------------------------------------------

namespace {

// "any", "host A" or "A W" at words[at]; moves `at` past it.
bool addressMatches(const QStringList& words, qsizetype& at, Ipv4 address) {
    // Running out of words means no match.
    if (at >= words.size()) return false;
    if (words[at] == QLatin1String("any")) {
        ++at;
        return true;
    }
    if (words[at] == QLatin1String("host")) {
        // "host" uses two words even when the address is missing. A missing address gives an empty
        // value that fails to parse, so the entry does not match.
        at += 2;
        return Ipv4::parse(words.value(at - 1)) == address;
    }
    const auto base = Ipv4::parse(words[at]);
    const auto wildcard = at + 1 < words.size() ? Ipv4::parse(words[at + 1]) : std::nullopt;
    at += wildcard ? 2 : 1;
    if (!base) return false;
    const quint32 care = wildcard ? ~wildcard->value : 0xffffffffu;
    return (base->value & care) == (address.value & care);
}

}  // namespace

// An empty name or an undefined list lets everything through. When two lists share a name the last
// one wins, since the search does not stop early.
bool Network::permits(const Device& d, const QString& name, Ipv4 source, Ipv4 destination) const {
    if (name.isEmpty()) return true;
    const Acl* acl = nullptr;
    for (const Acl& a : d.acls)
        if (a.name == name) acl = &a;
    if (!acl) return true;  // a list not defined filters nothing
    for (const AclEntry& e : acl->entries) {
        // Entries are tried in order and the first match decides. Extended entries read protocol,
        // source, then destination; standard entries read the source only.
        const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
        qsizetype at = 0;
        if (acl->extended) {
            // An echo is ICMP: tcp and udp entries never match it.
            if (w.value(0) != QLatin1String("ip") && w.value(0) != QLatin1String("icmp")) continue;
            at = 1;
            if (!addressMatches(w, at, source) || !addressMatches(w, at, destination)) continue;
        } else if (!addressMatches(w, at, source)) {
            continue;
        }
        return e.action == QLatin1String("permit");
    }
    return false;  // the implicit deny at the end
}

// Searches depth first from the far end of the outgoing port for an up interface holding the
// address. At a router only interfaces on the arrival port and its subinterfaces count. At a
// switch an addressed non-switchport interface counts, and the search spreads to the peers of its
// other up switchports. Routers are never crossed.
std::optional<QPair<int, QString>> Network::onSegment(const Device& d, const QString& interfaceName, Ipv4 address) const {
    QVector<QPair<QString, QString>> todo;  // device, physical interface, reached over a link
    if (const auto p = peer(d.name, InterfaceNames::parentOf(interfaceName))) todo << *p;
    QSet<QString> switchesSeen;
    while (!todo.isEmpty()) {
        const auto [name, port] = todo.takeLast();
        const int k = indexOf(name);
        if (k < 0) continue;
        const Device& od = devices[k];
        if (!od.isSwitch) {
            for (const Interface& o : od.interfaces)
                if (InterfaceNames::parentOf(o.name) == port && o.hasAddress && o.address == address && lineUp(od, o))
                    return QPair<int, QString>{k, o.name};
            continue;
        }
        // switchesSeen keeps switch loops from cycling forever.
        if (switchesSeen.contains(name)) continue;
        switchesSeen.insert(name);
        for (const Interface& o : od.interfaces) {
            if (!o.switchport) {
                if (o.hasAddress && o.address == address && lineUp(od, o)) return QPair<int, QString>{k, o.name};
                continue;
            }
            // The arrival port is skipped so the search does not go straight back.
            if (o.name == port || !lineUp(od, o)) continue;
            if (const auto p = peer(name, o.name)) todo << *p;
        }
    }
    return std::nullopt;
}

// Follows the packet for at most 30 devices. Each step checks the inbound list, then local
// delivery, then the longest-prefix route, the outbound list on transit routers, and the next
// device. Hops record the arrival interface address at each router.
Network::Path Network::forward(int from, std::optional<Ipv4> source, Ipv4 destination) const {
    Path path;
    int at = from;
    QString in;  // the interface the packet came in on
    for (int ttl = 0; ttl < 30; ++ttl) {
        const Device& d = devices[at];
        // The origin has no arrival interface, so no inbound list applies to it.
        if (!in.isEmpty()) {
            const Interface* i = d.findInterface(in);
            if (i && !permits(d, i->aclIn, *source, destination)) {
                path.outcome = Trace::Denied;
                // A denied packet ends the path at the address of the interface that dropped it.
                path.hops << i->address.text();
                return path;
            }
        }
        for (const Interface& i : d.interfaces)
            if (i.hasAddress && i.address == destination && lineUp(d, i)) {
                // A ping to one of the origin's own addresses uses that address as its source.
                if (!source) source = destination;
                path.outcome = Trace::Reached;
                path.hops << destination.text();
                path.reached = at;
                path.source = *source;
                return path;
            }
        if (!in.isEmpty()) path.hops << d.findInterface(in)->address.text();
        // The longest matching prefix of the routing table.
        const QVector<Route> table = routes(d);
        const Route* best = nullptr;
        // Local /32 entries are ignored. The longest matching prefix wins, and the first one found
        // stays on a tie.
        for (const Route& r : table)
            if (r.code != 'L' && (destination.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length))
                best = &r;
        if (!best) return path;
        Ipv4 next = destination;
        if (!best->via.isEmpty()) next = *Ipv4::parse(best->via);
        QString out = best->interfaceName;
        // A route given only by next-hop address gets the connected route that covers that hop as
        // its exit. The last such match wins.
        if (out.isEmpty())  // a next hop given by address: the interface it is connected on
            for (const Route& r : table)
                if (r.code == 'C' && (next.value & maskOf(r.length)) == r.network.value) out = r.interfaceName;
        const Interface* oi = d.findInterface(out);
        if (!oi) return path;
        // Without an explicit source, the first exit interface's address becomes the source for
        // the whole path and the reply.
        if (!source) source = oi->address;
        // A router's own packets pass its outbound lists; those it forwards are checked.
        if (at != from && !permits(d, oi->aclOut, *source, destination)) {
            path.outcome = Trace::Denied;
            return path;
        }
        const auto hop = onSegment(d, out, next);
        // When no next device is found, the path returns as built so far with its default outcome.
        if (!hop) return path;
        at = hop->first;
        in = hop->second;
    }
    return path;
}

Network::Trace Network::trace(const Device& from, Ipv4 destination) const {
    Trace t;
    // Sends from the device's index with the source left to forward to choose.
    const Path there = forward(indexOf(from.name), std::nullopt, destination);
    t.hops = there.hops;
    t.outcome = there.outcome;
    if (there.outcome != Trace::Reached) return t;
    // The reply goes back from the destination to the source address.
    const Path back = forward(there.reached, destination, there.source);
    if (back.outcome != Trace::Reached) t.outcome = back.outcome;
    return t;
}

QStringList Network::ping(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    const bool ok = t.outcome == Trace::Reached;
    return {QStringLiteral("Type escape sequence to abort."),
            QStringLiteral("Sending 5, 100-byte ICMP Echos to %1, timeout is 2 seconds:").arg(destination.text()),
            ok ? QStringLiteral("!!!!!") : t.outcome == Trace::Denied ? QStringLiteral("U.U.U") : QStringLiteral("....."),
            ok ? QStringLiteral("Success rate is 100 percent (5/5), round-trip min/avg/max = 1/1/2 ms")
               : QStringLiteral("Success rate is 0 percent (0/5)")};
}

QStringList Network::traceroute(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    QStringList out{QStringLiteral("Type escape sequence to abort."), QStringLiteral("Tracing the route to %1").arg(destination.text()),
                    QString()};
    int n = 0;
    for (int k = 0; k < t.hops.size(); ++k) {
        const bool last = k == t.hops.size() - 1;
        // Only the last hop of a denied trace shows the filtered marks.
        const QString times = t.outcome == Trace::Denied && last ? QStringLiteral("!A  *  !A") : QStringLiteral("0 msec 1 msec 0 msec");
        // When the reply is lost, the destination hop is not printed.
        if (t.outcome == Trace::NoRoute && last && t.hops[k] == destination.text()) break;  // the reply is lost
        out << QStringLiteral("  %1 %2 %3").arg(++n).arg(t.hops[k], times);
    }
    if (t.outcome == Trace::NoRoute)
        while (n < 30) out << QStringLiteral("  %1  *  *  *").arg(++n);
    return out;
}

// ---- Starting files -------------------------------------------------------------

bool parseStartingFile(const QString& text, StartingFile* out, QString* error) {
    *out = StartingFile();
    // Error messages use 1-based line numbers. Blank lines and lines starting with '#' are
    // skipped.
    const QStringList lines = text.split(u'\n');
    QSet<QString> names;
    QSet<QString> linked;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        auto fail = [&](const QString& what) {
            if (error) *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
            return false;
        };
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        if (w[0] == QLatin1String("device")) {
            if (w.size() != 3 || (w[2] != QLatin1String("router") && w[2] != QLatin1String("switch")))
                return fail(QStringLiteral("expected: device NAME router|switch"));
            // Device names must be unique, and a device must be declared before a link or config
            // line uses it.
            if (names.contains(w[1])) return fail(QStringLiteral("device %1 named twice").arg(w[1]));
            names.insert(w[1]);
            out->devices.push_back({w[1], w[2] == QLatin1String("switch")});
        } else if (w[0] == QLatin1String("link")) {
            if (w.size() != 5) return fail(QStringLiteral("expected: link DEVICE INTERFACE DEVICE INTERFACE"));
            // Interface names are canonicalized. Each end must name an existing interface on a new
            // device of the declared kind, and each device and interface pair may be linked only
            // once.
            Link l{w[1], InterfaceNames::canonical(w[2]), w[3], InterfaceNames::canonical(w[4])};
            // Checks both ends the same way. word keeps the name as written for the error message.
            for (const auto& [dev, ifc, word] : {std::tuple{l.deviceA, l.interfaceA, w[2]}, std::tuple{l.deviceB, l.interfaceB, w[4]}}) {
                if (!names.contains(dev)) return fail(QStringLiteral("unknown device %1").arg(dev));
                bool isSwitch = false;
                for (const auto& d : std::as_const(out->devices))
                    if (d.first == dev) isSwitch = d.second;
                if (ifc.isEmpty() || !Network::makeDevice(dev, isSwitch).findInterface(ifc))
                    return fail(QStringLiteral("%1 has no interface %2").arg(dev, word));
                if (linked.contains(dev + u' ' + ifc)) return fail(QStringLiteral("%1 %2 is linked twice").arg(dev, ifc));
                linked.insert(dev + u' ' + ifc);
            }
            out->links.push_back(l);
        } else if (w[0] == QLatin1String("config")) {
            if (w.size() < 3 || !names.contains(w[1])) return fail(QStringLiteral("expected: config DEVICE COMMAND (a known device)"));
            // Searching from index 6 skips the word "config", so "config R1 hostname X" stores
            // "hostname X" for R1.
            out->commands.push_back({w[1], line.mid(line.indexOf(w[1], 6) + w[1].size()).trimmed()});
            // commandLines runs parallel to commands and holds each command's source line number.
            out->commandLines.push_back(i + 1);
        } else {
            return fail(QStringLiteral("unknown line '%1'").arg(w[0]));
        }
    }
    // A file with no device line is rejected even when it has no other error.
    if (out->devices.isEmpty()) {
        if (error) *error = QStringLiteral("no device");
        return false;
    }
    return true;
}

}  // namespace SimConsole
