#include "netfacts.h"

#include "interfacenames.h"

#include <QSet>
#include <algorithm>

namespace SimConsole {
namespace {

// Which reading a fact belongs to: the rows', the comparison of what devices do, or both.
enum Scope { Rows = 1, Whole = 2, Both = 3 };

QString prefixText(Ipv4 address, Ipv4 mask) {
    return Ipv4{address.value & mask.value}.text() + u'/' + QString::number(maskLength(mask.value));
}

QString sortedJoin(QStringList items, QChar by = u',') {
    items.sort();
    items.removeDuplicates();
    return items.join(by);
}

// The protocols a line takes; no setting takes them all.
QString transports(const QSet<QString>& setting) {
    QStringList out;
    for (const QString& w : setting) {
        if (w == QLatin1String("all")) out << QStringLiteral("ssh") << QStringLiteral("telnet");
        else if (w != QLatin1String("none")) out << w;
    }
    if (setting.isEmpty()) out << QStringLiteral("ssh") << QStringLiteral("telnet");
    return sortedJoin(out);
}

// Minutes and seconds as seconds.
QString timeoutSeconds(const QString& setting) {
    const QStringList w = setting.split(u' ', Qt::SkipEmptyParts);
    return QString::number(w.value(0).toLongLong() * 60 + w.value(1).toLongLong());
}

// Days, hours and minutes as minutes; no setting is a day.
QString leaseMinutes(const QString& setting) {
    if (setting.trimmed() == QLatin1String("infinite")) return QStringLiteral("infinite");
    const QStringList w = setting.split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty()) return QStringLiteral("1440");
    return QString::number(w.value(0).toLongLong() * 1440 + w.value(1).toLongLong() * 60 + w.value(2).toLongLong());
}

QString vlanSet(const QString& allowed) {
    if (allowed.isEmpty()) return QStringLiteral("1-4094");
    const auto list = parseVlanList(allowed);
    return list ? vlanListText(*list) : allowed;
}

// Address ranges joined where they overlap or touch.
QString mergedRanges(QVector<QPair<Ipv4, Ipv4>> ranges) {
    for (auto& [lo, hi] : ranges)
        if (hi.value < lo.value) std::swap(lo, hi);
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first.value < b.first.value; });
    QVector<QPair<quint64, quint64>> merged;
    for (const auto& [lo, hi] : std::as_const(ranges)) {
        if (!merged.isEmpty() && quint64(lo.value) <= merged.last().second + 1) merged.last().second = std::max(merged.last().second, quint64(hi.value));
        else merged.push_back({lo.value, hi.value});
    }
    QStringList out;
    for (const auto& [lo, hi] : std::as_const(merged))
        out << Ipv4{quint32(lo)}.text() + (hi == lo ? QString() : u'-' + Ipv4{quint32(hi)}.text());
    return out.join(u',');
}

// The interface whose network holds an address, by the addresses configured.
QString interfaceHolding(const Device& d, Ipv4 address) {
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress) continue;
        if ((address.value & i.mask.value) == (i.address.value & i.mask.value)) return i.name;
        for (const auto& [a, m] : i.secondaries)
            if ((address.value & m.value) == (a.value & m.value)) return i.name;
    }
    return {};
}

// A virtual interface with nothing on it that could carry a packet.
bool carriesNothing(const Interface& i) {
    const bool virtualInterface = InterfaceNames::isSubinterface(i.name) || InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
    return virtualInterface && !i.hasAddress && !i.dhcpClient && i.secondaries.isEmpty() && i.ipv6.isEmpty() && !i.dot1q;
}

// Shut on the device itself: the interface, or the port a subinterface rides on.
bool shutHere(const Device& d, const Interface& i) {
    if (i.shutdown) return true;
    if (!InterfaceNames::isSubinterface(i.name)) return false;
    const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
    return parent && parent->shutdown;
}

// Of a prefix's static routes, those that can ever carry a packet: a route at distance
// 255 is never used, nor one that leads where another to the same prefix leads, at no
// nearer distance and kept no longer when its interface goes down. Each as
// "TO distance D[ permanent]".
QStringList routesInUse(QVector<QPair<QString, const StaticRoute*>> routes) {
    std::sort(routes.begin(), routes.end(), [](const auto& a, const auto& b) {
        return a.second->distance != b.second->distance ? a.second->distance < b.second->distance : a.second->permanent > b.second->permanent;
    });
    QStringList out;
    QVector<QPair<QString, bool>> kept;  // where each kept route leads, and whether it is permanent
    for (const auto& [to, s] : std::as_const(routes)) {
        const bool shadowed = std::any_of(kept.cbegin(), kept.cend(), [&](const auto& k) { return k.first == to && (k.second || !s->permanent); });
        if (shadowed || s->distance >= 255) continue;
        kept.push_back({to, s->permanent});
        out << to + QStringLiteral(" distance %1%2").arg(s->distance).arg(s->permanent ? QStringLiteral(" permanent") : QString());
    }
    return out;
}

}  // namespace

Facts FactReader::configured(const Network& network, int device) { return read(network, device, Use::Rows); }
Facts FactReader::behaviour(const Network& network, int device) { return read(network, device, Use::Whole); }

Facts FactReader::read(const Network& network, int device, Use use) {
    const Device& d = network.devices[device];
    const bool whole = use == Use::Whole;
    const int wanted = whole ? Whole : Rows;
    Facts out;
    auto add = [&](int scope, const QString& object, const char* attribute, const QString& value) {
        if ((scope & wanted) && !value.isEmpty()) out.insert(object + u'|' + QLatin1String(attribute), value);
    };
    auto yes = [](bool b) { return b ? QStringLiteral("yes") : QString(); };
    // What a list lets through; empty for a list that lets everything through, and
    // for none at all or one without entries (the console filters nothing by them).
    auto filter = [&](const QString& name) -> QString {
        if (name.isEmpty()) return {};
        for (const Acl& a : d.acls)
            if (a.name == name && !a.entries.isEmpty()) {
                const QString& decision = m_decisions.decision(a.extended, a.entries);
                return decision == DecisionCache::permitsAll() ? QString() : decision;
            }
        return {};
    };

    // The device itself.
    const QString self = QStringLiteral("device");
    add(Rows, self, "hostname", d.hostname.toLower());
    // A secret, or what opens a mode, by its digest: given in clear or by its digest, the same.
    add(Rows, self, "enable secret", secretValue(d.enableSecret));
    add(Rows, self, "enable password", d.enablePassword);
    add(Whole, self, "privileged mode", d.enableWord().isEmpty() ? QStringLiteral("no password") : QStringLiteral("password ") + secretValue(d.enableWord()));
    add(Both, self, "ip routing", d.ipRouting ? QStringLiteral("on") : QStringLiteral("off"));
    // What a default gateway does shows in where the device sends destinations: nothing
    // on a device that routes, or that holds no address on the gateway's network.
    add(Rows, self, "default gateway", d.defaultGateway ? d.defaultGateway->text() : QString());
    add(Both, self, "ipv6 routing", yes(d.ipv6Routing));
    add(Rows, self, "banner", d.banner);
    add(Rows, self, "domain name", d.domainName.toLower());
    add(Rows, self, "domain lookup", d.domainLookup ? QString() : QStringLiteral("off"));
    add(Both, self, "key", d.rsaBits > 0 ? QString::number(d.rsaBits) : QString());
    add(Both, self, "ssh version", d.sshVersion ? QString::number(d.sshVersion) : QString());
    add(Rows, self, "ssh time-out", d.sshTimeout ? QString::number(d.sshTimeout) : QString());
    add(Rows, self, "ssh retries", d.sshRetries >= 0 ? QString::number(d.sshRetries) : QString());
    // A user's secret and password are two settings, as the enable ones are; either lets
    // the user in with its word.
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) {
        const QString object = QStringLiteral("user ") + it.key();
        add(Rows, object, it->isPassword ? "password" : "secret", secretValue(it->secret));
        add(Whole, object, "logs in with", secretValue(it->secret));
    }
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        const QString object = QStringLiteral("vlan %1").arg(it.key());
        add(Both, object, "exists", QStringLiteral("yes"));
        // A name the rows can ask for; it carries no frame.
        if (it.value() != QStringLiteral("VLAN%1").arg(it.key(), 4, 10, QLatin1Char('0'))) add(Rows, object, "name", it.value());
    }

    // Interfaces.
    for (const Interface& i : d.interfaces) {
        const QString object = QStringLiteral("interface ") + i.name;
        // A loopback or subinterface that holds no address and no tag carries nothing,
        // whether it was ever entered or not.
        if (whole && carriesNothing(i)) continue;
        add(Both, object, "exists", QStringLiteral("yes"));
        add(Both, object, "shutdown", yes(i.shutdown));
        if (whole) add(Whole, object, "link", network.lineUp(d, i) ? QStringLiteral("up") : QStringLiteral("down"));
        add(Both, object, "address", i.dhcpClient ? QStringLiteral("dhcp") : i.hasAddress ? i.address.text() + u'/' + QString::number(maskLength(i.mask.value)) : QString());
        QStringList secondaries;
        for (const auto& [a, m] : i.secondaries) secondaries << a.text() + u'/' + QString::number(maskLength(m.value));
        add(Both, object, "secondary addresses", sortedJoin(secondaries));
        QStringList ipv6;
        for (const QString& a : i.ipv6) ipv6 << ipv6PrefixText(a);
        add(Both, object, "ipv6 addresses", sortedJoin(ipv6));
        if (i.switchport) {
            // As set for the rows; as negotiated with the other end for what the port does.
            add(Rows, object, "switchport mode", i.modeSet ? (i.trunk ? QStringLiteral("trunk") : QStringLiteral("access"))
                                                           : (i.desirable() ? QStringLiteral("dynamic desirable") : QStringLiteral("dynamic auto")));
            if (whole) add(Whole, object, "switchport mode", network.trunking(d, i) ? QStringLiteral("trunk") : QStringLiteral("access"));
            add(Both, object, "access vlan", QString::number(i.accessVlan));
            add(Both, object, "allowed vlans", vlanSet(i.allowedVlans));
            add(Both, object, "native vlan", QString::number(i.nativeVlan));
            add(Rows, object, "trunk encapsulation", yes(i.trunkEncapsulation));
            add(Rows, object, "nonegotiate", yes(i.nonegotiate));
            add(Rows, object, "port security", yes(i.portSecurity));
            add(Rows, object, "port security maximum", i.secureMaximum != 1 ? QString::number(i.secureMaximum) : QString());
            add(Rows, object, "port security violation", i.secureViolation == QLatin1String("shutdown") ? QString() : i.secureViolation);
            add(Rows, object, "port security sticky", yes(i.secureSticky));
            add(Rows, object, "portfast", yes(i.portfast));
            // Port security limits the hosts an access port lets in, and says what happens
            // to one more; its settings do nothing while it is off.
            if (whole && i.portSecurity && !network.trunking(d, i))
                add(Whole, object, "hosts let in", QStringLiteral("%1, then %2").arg(i.secureMaximum).arg(i.secureViolation.isEmpty() ? QStringLiteral("shutdown") : i.secureViolation));
        }
        add(Both, object, "encapsulation", i.dot1q ? QStringLiteral("dot1q %1%2").arg(i.dot1q).arg(i.nativeDot1q ? QStringLiteral(" native") : QString()) : QString());
        // A shut port carries no packet to translate, as it carries none to filter; nor
        // does a side translate anything on a device without a translation.
        add(shutHere(d, i) || d.nat.isEmpty() ? Rows : Both, object, "nat", i.natSide);
        add(Rows, object, "access-group in", i.aclIn);
        add(Rows, object, "access-group out", i.aclOut);
        // A shut port passes no packet, filtered or not; that it is shut shows in its
        // own facts. One that is up but has nothing plugged in is meant to carry traffic.
        if (whole && !shutHere(d, i)) {
            add(Whole, object, "lets in", filter(i.aclIn));
            add(Whole, object, "lets out", filter(i.aclOut));
        }
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        if (network.ospfEnabled(d, i, &area, &p)) {
            add(Both, object, "ospf", QStringLiteral("process %1 area %2").arg(p->id).arg(area));
            add(Rows, object, "ospf passive", yes(p->isPassive(i.name)));
        }
        if (i.helloInterval || i.deadInterval) {  // the timers in force, once one is set
            add(Rows, object, "ospf hello", QString::number(i.ospfHello()));
            add(Rows, object, "ospf dead", QString::number(i.ospfDead()));
        }
        add(Rows, object, "description", i.description);
        add(Rows, object, "duplex", i.duplex);
        add(Rows, object, "speed", i.speed);
    }

    // Routing.
    // A static route by where it leads: the device beyond holding its next hop (or the
    // hop itself when none does) and the interface towards it; out of an interface,
    // the one device beyond it, if there is only one. Its name and tag are labels that
    // send nothing elsewhere.
    QMap<QString, QVector<QPair<QString, const StaticRoute*>>> statics;
    for (const StaticRoute& s : d.routes) {
        QString to;
        if (const auto hop = Ipv4::parse(s.nextHop)) {
            const QString via = s.exitInterface.isEmpty() ? interfaceHolding(d, *hop) : s.exitInterface;
            const QString next = via.isEmpty() ? QString() : holderOf(network, device, via, *hop);
            to = (next.isEmpty() ? hop->text() : next) + u'@' + (via.isEmpty() ? QStringLiteral("?") : via);
        } else {
            QSet<int> beyond;
            for (const Network::Endpoint& e : network.segment(device, s.nextHop)) beyond.insert(e.device);
            to = (beyond.size() == 1 ? network.devices[*beyond.begin()].name : QStringLiteral("direct")) + u'@' + s.nextHop;
        }
        statics[prefixText(s.network, s.mask)].push_back({to, &s});
    }
    for (auto it = statics.cbegin(); it != statics.cend(); ++it) add(Rows, QStringLiteral("route ") + it.key(), "static", sortedJoin(routesInUse(*it), u'+'));
    QMap<QString, QStringList> ipv6Statics;
    for (const Ipv6Route& r : d.ipv6Routes) ipv6Statics[ipv6PrefixText(r.prefix, true)] << r.nextHop;
    for (auto it = ipv6Statics.cbegin(); it != ipv6Statics.cend(); ++it) add(Both, QStringLiteral("ipv6 route ") + it.key(), "static", sortedJoin(*it, u'+'));
    if (whole) add(Whole, QStringLiteral("routing"), "forwarding", forwarding(network, device));
    for (const OspfProcess& p : d.ospf) {
        const QString object = QStringLiteral("ospf %1").arg(p.id);
        add(Rows, object, "exists", QStringLiteral("yes"));
        add(Rows, object, "router-id", p.routerId ? p.routerId->text() : QString());
        add(Both, object, "default-information",
            p.defaultOriginate ? QStringLiteral("%1 metric %2 type %3")
                                     .arg(p.defaultAlways ? QStringLiteral("always") : QStringLiteral("originate"))
                                     .arg(p.defaultMetric.value_or(1))
                                     .arg(p.defaultMetricType)
                               : QString());
    }

    // Access lists: a list's entries by what they decide.
    for (const Acl& a : d.acls) {
        const QString object = QStringLiteral("access-list ") + a.name;
        add(Rows, object, "type", a.extended ? QStringLiteral("extended") : QStringLiteral("standard"));
        if (!a.entries.isEmpty()) add(Rows, object, "entries", m_decisions.decision(a.extended, a.entries));
    }

    // NAT.
    for (const NatPool& p : d.natPools)
        add(Rows, QStringLiteral("nat pool ") + p.name, "addresses",
            p.first.text() + u'-' + p.last.text() + u'/' + QString::number(maskLength(p.mask.value)));
    for (const NatRule& r : d.nat) {
        if (r.isStatic) {
            // A port mapped to the same port where the whole address is mapped already
            // translates nothing the whole mapping does not.
            const bool covered = !r.protocol.isEmpty() && r.localPort == r.globalPort && std::any_of(d.nat.cbegin(), d.nat.cend(), [&](const NatRule& w) {
                return w.isStatic && w.protocol.isEmpty() && w.local == r.local && w.global == r.global;
            });
            if (covered) continue;
            // A whole address, or one port of one protocol.
            const QString port = r.protocol.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(r.protocol).arg(r.localPort);
            add(Both, QStringLiteral("nat static ") + r.local.text() + port, "global",
                r.global.text() + (r.protocol.isEmpty() ? QString() : QStringLiteral(" %1").arg(r.globalPort)));
            continue;
        }
        QString to;
        if (!r.pool.isEmpty()) {
            to = QStringLiteral("pool ") + r.pool;
            for (const NatPool& p : d.natPools)
                if (p.name == r.pool) to += u' ' + p.first.text() + u'-' + p.last.text() + u'/' + QString::number(maskLength(p.mask.value));
        } else {
            to = QStringLiteral("interface ") + r.interfaceName;
        }
        const QString object = QStringLiteral("nat list ") + r.list;
        add(Both, object, "translation", to + (r.overload ? QStringLiteral(" overload") : QString()));
        if (whole) {
            // The inside addresses it translates, by what the list decides.
            const Acl* acl = nullptr;
            for (const Acl& a : d.acls)
                if (a.name == r.list) acl = &a;
            add(Whole, object, "translates", acl ? m_decisions.decision(acl->extended, acl->entries) : QStringLiteral("nothing"));
        }
    }

    // DHCP.
    add(Both, QStringLiteral("dhcp"), "excluded", mergedRanges(d.dhcpExcluded));
    // With the service off the pools hand out nothing; without pools it changes nothing.
    if (!d.pools.isEmpty()) add(Whole, QStringLiteral("dhcp"), "service", d.dhcpService ? QString() : QStringLiteral("off"));
    for (const DhcpPool& p : d.pools) {
        const QString object = QStringLiteral("dhcp pool ") + p.name;
        add(Both, object, "exists", QStringLiteral("yes"));
        add(Both, object, "network", p.network && p.mask ? prefixText(*p.network, *p.mask) : QString());
        add(Both, object, "default-router", sortedJoin(p.defaultRouters));
        add(Both, object, "dns-server", sortedJoin(p.dnsServers));
        add(Both, object, "domain-name", p.domain.toLower());
        if (!p.lease.isEmpty()) add(Rows, object, "lease", leaseMinutes(p.lease));
        add(Whole, object, "lease time", leaseMinutes(p.lease));
    }

    // Lines: their settings, and who can reach each and with what.
    for (const LineConfig& l : d.lines) {
        const QString object = QStringLiteral("line %1 %2").arg(l.kind).arg(l.number);
        const bool vty = l.kind == QLatin1String("vty");
        add(Rows, object, "password", l.password);
        add(Rows, object, "login", l.login);
        // Set, even to what a line does unset, a setting is one the rows can ask for.
        if (vty && !l.transport.isEmpty()) add(Rows, object, "transport input", transports(l.transport));
        if (!l.execTimeout.isEmpty()) add(Rows, object, "exec-timeout", timeoutSeconds(l.execTimeout));
        add(Rows, object, "logging synchronous", yes(l.loggingSynchronous));
        add(Rows, object, "access-class in", l.accessIn);
        add(Rows, object, "access-class out", l.accessOut);
        if (!whole) continue;
        // A virtual terminal line is closed to all without a protocol, and while it asks
        // for a password none is set, or for a user none is made; the console line then
        // lets anyone in.
        QString access;
        const bool noPassword = l.login == QLatin1String("login") && l.password.isEmpty();
        const bool noUser = l.login == QLatin1String("login local") && d.users.isEmpty();
        if (vty && (transports(l.transport).isEmpty() || noPassword || noUser)) {
            access = QStringLiteral("nobody");
        } else {
            access = l.login.isEmpty() || noPassword             ? QStringLiteral("no login")
                     : l.login == QLatin1String("login local") ? QStringLiteral("local users")
                                                               : QStringLiteral("password ") + l.password;
            if (vty) access += QStringLiteral(" by ") + transports(l.transport);
            if (const QString from = filter(l.accessIn); !from.isEmpty()) access += QStringLiteral(" from ") + from;
            if (const QString to = filter(l.accessOut); !to.isEmpty()) access += QStringLiteral(" to ") + to;
        }
        add(Whole, object, "access", access);
    }
    return out;
}

}  // namespace SimConsole
