#include "netfacts.h"

#include "router/network/interfacenames.h"

#include <QSet>
#include <algorithm>

namespace SimConsole {
namespace {

QString prefixText(Ipv4 address, Ipv4 mask) {
    return Ipv4{address.value & mask.value}.text() + u'/' + QString::number(maskLength(mask.value));
}

QString sortedJoin(QStringList items, const QString& by = QStringLiteral(",")) {
    items.sort();
    items.removeDuplicates();
    return items.join(by);
}

QString yes(bool b) { return b ? QStringLiteral("yes") : QString(); }

// The protocols a line takes; no setting takes them all.
QStringList transports(const QSet<QString>& setting) {
    QStringList out;
    for (const QString& w : setting) {
        if (w == QLatin1String("all")) out << QStringLiteral("ssh") << QStringLiteral("telnet");
        else if (w != QLatin1String("none")) out << w;
    }
    if (setting.isEmpty()) out << QStringLiteral("ssh") << QStringLiteral("telnet");
    out.sort();
    out.removeDuplicates();
    return out;
}

// Minutes and seconds as seconds.
QString timeoutSeconds(const QString& setting) {
    const QStringList w = setting.split(u' ', Qt::SkipEmptyParts);
    return QString::number(w.value(0).toLongLong() * 60 + w.value(1).toLongLong());
}

// Days, hours and minutes as minutes.
QString leaseMinutes(const QString& setting) {
    if (setting.trimmed() == QLatin1String("infinite")) return QStringLiteral("infinite");
    const QStringList w = setting.split(u' ', Qt::SkipEmptyParts);
    return QString::number(w.value(0).toLongLong() * 1440 + w.value(1).toLongLong() * 60 + w.value(2).toLongLong());
}

QString vlanSet(const QString& allowed) {
    if (allowed.isEmpty()) return QStringLiteral("1-4094");
    const auto list = parseVlanList(allowed);
    return list ? vlanListText(*list) : allowed;
}

// Address ranges joined where they overlap or touch.
QVector<QPair<quint64, quint64>> merged(QVector<QPair<quint64, quint64>> ranges) {
    for (auto& [lo, hi] : ranges)
        if (hi < lo) std::swap(lo, hi);
    std::sort(ranges.begin(), ranges.end());
    QVector<QPair<quint64, quint64>> out;
    for (const auto& [lo, hi] : std::as_const(ranges)) {
        if (!out.isEmpty() && lo <= out.last().second + 1) out.last().second = std::max(out.last().second, hi);
        else out.push_back({lo, hi});
    }
    return out;
}

QString rangesText(const QVector<QPair<quint64, quint64>>& ranges) {
    QStringList out;
    for (const auto& [lo, hi] : ranges) out << Ipv4{quint32(lo)}.text() + (hi == lo ? QString() : u'-' + Ipv4{quint32(hi)}.text());
    return out.join(u',');
}

QVector<QPair<quint64, quint64>> excludedRanges(const Device& d) {
    QVector<QPair<quint64, quint64>> out;
    for (const auto& [lo, hi] : d.dhcpExcluded) out.push_back({lo.value, hi.value});
    return merged(out);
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

// A static route's way as its own words give it: the next hop, the exit interface,
// or both ("GigabitEthernet0/1 10.0.12.2").
QString wayOf(const StaticRoute& s) { return s.exitInterface.isEmpty() ? s.nextHop : s.exitInterface + u' ' + s.nextHop; }

// Where a static route leads: the device beyond holding its next hop (or the hop
// itself when none does) and the interface towards it; out of an interface, the one
// device beyond it, if there is only one.
QString whereRouteLeads(const Network& network, int device, const StaticRoute& s) {
    const Device& d = network.devices[device];
    if (s.nextHop == QLatin1String("Null0")) return QStringLiteral("discarded");
    if (const auto hop = Ipv4::parse(s.nextHop)) {
        const QString via = s.exitInterface.isEmpty() ? interfaceHolding(d, *hop) : s.exitInterface;
        const QString next = via.isEmpty() ? QString() : holderOf(network, device, via, *hop);
        return (next.isEmpty() ? hop->text() : next) + u'@' + (via.isEmpty() ? QStringLiteral("?") : via);
    }
    QSet<int> beyond;
    for (const Network::Endpoint& e : network.segment(device, s.nextHop)) beyond.insert(e.device);
    return (beyond.size() == 1 ? network.devices[*beyond.begin()].name : QStringLiteral("direct")) + u'@' + s.nextHop;
}

// The part of a route key's attribute after its way ("via W, distance" gives "distance").
constexpr QLatin1String kWaySeparator(", ");

// An optional setting left out, as the device takes it.
QString defaultOf(const Facts& facts, const QString& object, const QString& attribute) {
    static const QHash<QString, QString> defaults{
        {QStringLiteral("default-information metric"), QStringLiteral("1")},
        {QStringLiteral("default-information metric-type"), QStringLiteral("2")},
        {QStringLiteral("lease"), QStringLiteral("1440")},
        {QStringLiteral("exec-timeout"), QStringLiteral("600")},
        {QStringLiteral("ospf hello"), QStringLiteral("10")},
        {QStringLiteral("ospf priority"), QStringLiteral("1")},
        {QStringLiteral("port security maximum"), QStringLiteral("1")},
        {QStringLiteral("port security violation"), QStringLiteral("shutdown")},
        {QStringLiteral("ssh time-out"), QStringLiteral("120")},
        {QStringLiteral("ssh retries"), QStringLiteral("3")},
        {QStringLiteral("reference bandwidth"), QStringLiteral("100")},
        {QStringLiteral("spanning-tree mode"), QStringLiteral("pvst")},
        {QStringLiteral("vtp mode"), QStringLiteral("server")},
        {QStringLiteral("nat translation timeout"), QStringLiteral("86400")},
        {QStringLiteral("ping packets"), QStringLiteral("2")},
        {QStringLiteral("privilege level"), QStringLiteral("1")},
        {QStringLiteral("privilege"), QStringLiteral("1")},
    };
    if (attribute == QLatin1String("ospf dead")) {
        const QString hello = facts.value(object + QStringLiteral("|ospf hello"));
        return QString::number(4 * (hello.isEmpty() ? 10 : hello.toInt()));
    }
    if (attribute.startsWith(QLatin1String("via ")) && attribute.endsWith(QLatin1String(", distance"))) return QStringLiteral("1");
    return defaults.value(attribute);
}

QString effective(const Facts& facts, const QString& key) {
    const QString value = facts.value(key);
    if (!value.isEmpty()) return value;
    const qsizetype bar = key.indexOf(u'|');
    return defaultOf(facts, key.left(bar), key.mid(bar + 1));
}

}  // namespace

QString FactReader::normalObject(const QString& object) {
    for (const char* named : {"access-list ", "dhcp pool ", "nat pool ", "nat list "})
        if (object.startsWith(QLatin1String(named))) return QLatin1String(named) + nameKey(object.mid(qsizetype(strlen(named))));
    return object;
}

// The facts of one reading as they are written: of the objects asked for alone (every
// object when none are named), none empty.
class FactWriter {
public:
    explicit FactWriter(const QSet<QString>* objects) : m_objects(objects) {
        // Routes are asked for by prefix, by number, so that a device with many routes is
        // not written out for the few asked.
        if (objects)
            for (const QString& o : *objects)
                if (o.startsWith(QLatin1String("route "))) {
                    const QStringList p = o.mid(6).split(u'/');
                    if (const auto a = Ipv4::parse(p.value(0))) m_routes.insert({a->value, p.value(1).toInt()});
                }
    }
    bool want(const QString& object) const { return !m_objects || m_objects->contains(object); }
    // Whether some object of a kind ("user ") is asked for: the items of a kind none is
    // asked for are passed over whole, however many the device holds.
    bool wantKind(const char* kind) const {
        const QLatin1String k(kind);
        return !m_objects || std::any_of(m_objects->begin(), m_objects->end(), [&](const QString& o) { return o.startsWith(k); });
    }
    bool wantRoute(const StaticRoute& s) const {
        return !m_objects || m_routes.contains({s.network.value & s.mask.value, maskLength(s.mask.value)});
    }
    void add(const QString& object, const QString& attribute, const QString& value) {
        if (value.isEmpty()) return;
        Facts& out = m_byObject ? m_perObject[object] : m_out;
        const QString key = object + u'|' + attribute;
        auto it = out.find(key);
        if (it == out.end()) out.insert(key, value);
        // Two objects whose names differ in case alone are one object here: both values stand.
        else if (*it != value) *it = sortedJoin(it->split(QStringLiteral(" / ")) << value, QStringLiteral(" / "));
    }
    // The facts kept apart per object instead, from the first fact on.
    void keepPerObject() { m_byObject = true; }
    Facts take() { return std::move(m_out); }
    QHash<QString, Facts> takePerObject() { return std::move(m_perObject); }

private:
    const QSet<QString>* m_objects;
    QSet<QPair<quint32, int>> m_routes;
    bool m_byObject = false;
    Facts m_out;
    QHash<QString, Facts> m_perObject;
};

namespace {

// The device itself. A secret by its digest: given in clear or by its digest, the same.
void writeDevice(FactWriter& w, const Device& d) {
    const QString self = QStringLiteral("device");
    if (!w.want(self)) return;
    auto set = [&](const char* attribute, const QString& value) { w.add(self, QLatin1String(attribute), value); };
    set("hostname", d.hostname.toLower());
    set("enable secret", secretValue(d.enableSecret));
    set("enable password", d.enablePassword);
    set("password encryption", yes(d.passwordEncryption));
    set("ip routing", d.ipRouting ? QStringLiteral("on") : QStringLiteral("off"));
    set("default gateway", d.defaultGateway ? d.defaultGateway->text() : QString());
    set("ipv6 routing", yes(d.ipv6Routing));
    set("banner", d.banner.toLower());
    set("domain name", d.domainName.toLower());
    set("domain lookup", d.domainLookup ? QString() : QStringLiteral("off"));
    set("key", d.rsaBits > 0 ? QString::number(d.rsaBits) : QString());
    set("ssh version", d.sshVersion ? QString::number(d.sshVersion) : QString());
    set("ssh time-out", d.sshTimeout ? QString::number(d.sshTimeout) : QString());
    set("ssh retries", d.sshRetries >= 0 ? QString::number(d.sshRetries) : QString());
    set("spanning-tree mode", d.spanningTreeMode.toLower());
    set("vtp mode", d.vtpMode.toLower());
    for (auto it = d.timestamps.cbegin(); it != d.timestamps.cend(); ++it)
        w.add(self, QStringLiteral("timestamps ") + it.key(), it.value().isEmpty() ? QStringLiteral("yes") : it.value().toLower());
    set("cdp", d.cdpRun ? QString() : QStringLiteral("off"));
    set("lldp", yes(d.lldpRun));
    set("ip classless", d.ipClassless ? QString() : QStringLiteral("off"));
    set("nat translation timeout", d.natTimeout ? QString::number(d.natTimeout) : QString());
}

// A user's secret and password are two settings, as the enable ones are.
void writeUsers(FactWriter& w, const Device& d) {
    if (!w.wantKind("user ")) return;
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) {
        const QString object = QStringLiteral("user ") + it.key();
        if (!w.want(object)) continue;
        w.add(object, it->isPassword ? QStringLiteral("password") : QStringLiteral("secret"), secretValue(it->secret));
        w.add(object, QStringLiteral("privilege"), it->privilege != 1 ? QString::number(it->privilege) : QString());
    }
}

// A VLAN's name counts when it is not the one the switch gives it.
void writeVlans(FactWriter& w, const Device& d) {
    if (!w.wantKind("vlan ")) return;
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        const QString object = QStringLiteral("vlan %1").arg(it.key());
        if (!w.want(object)) continue;
        w.add(object, QStringLiteral("exists"), QStringLiteral("yes"));
        const QString name = it.value().toLower();
        if (name != QStringLiteral("vlan%1").arg(it.key(), 4, 10, QLatin1Char('0'))) w.add(object, QStringLiteral("name"), name);
        w.add(object, QStringLiteral("shutdown"), yes(d.vlanShutdown.contains(it.key())));
        w.add(object, QStringLiteral("suspended"), yes(d.vlanSuspended.contains(it.key())));
    }
}

// A switch port's settings; the others are a routed interface's.
void writeSwitchport(FactWriter& w, const QString& object, const Interface& i) {
    auto set = [&](const char* attribute, const QString& value) { w.add(object, QLatin1String(attribute), value); };
    set("switchport mode", i.modeSet ? (i.trunk ? QStringLiteral("trunk") : QStringLiteral("access"))
                                     : (i.desirable() ? QStringLiteral("dynamic desirable") : QStringLiteral("dynamic auto")));
    set("access vlan", QString::number(i.accessVlan));
    set("allowed vlans", vlanSet(i.allowedVlans));
    set("native vlan", QString::number(i.nativeVlan));
    set("trunk encapsulation", yes(i.trunkEncapsulation));
    set("nonegotiate", yes(i.nonegotiate));
    set("port security", yes(i.portSecurity));
    set("port security maximum", i.secureMaximum != 1 ? QString::number(i.secureMaximum) : QString());
    set("port security violation", i.secureViolation);
    set("port security sticky", yes(i.secureSticky));
    set("portfast", yes(i.portfast));
    set("portfast trunk", yes(i.portfastTrunk));
    set("bpduguard", yes(i.bpduGuard));
    set("voice vlan", i.voiceVlan ? QString::number(i.voiceVlan) : QString());
}

// OSPF on an interface: where the process's statements put it, and its own settings.
void writeInterfaceOspf(FactWriter& w, const QString& object, const Network& network, const Device& d, const Interface& i) {
    auto set = [&](const char* attribute, const QString& value) { w.add(object, QLatin1String(attribute), value); };
    qint64 area = 0;
    const OspfProcess* p = nullptr;
    if (network.ospfEnabled(d, i, &area, &p)) {
        set("ospf", QStringLiteral("process %1 area %2").arg(p->id).arg(area));
        set("ospf passive", yes(p->isPassive(i.name)));
    }
    set("ospf hello", i.helloInterval ? QString::number(i.helloInterval) : QString());
    set("ospf dead", i.deadInterval ? QString::number(i.deadInterval) : QString());
    set("ospf priority", i.ospfPriority != 1 ? QString::number(i.ospfPriority) : QString());
    set("ospf cost", i.ospfCost ? QString::number(i.ospfCost) : QString());
    set("ospf network", i.ospfNetworkType);
    set("ospf authentication", i.ospfAuthentication);
    set("ospf authentication key", i.ospfAuthKey);
    for (auto k = i.ospfKeys.cbegin(); k != i.ospfKeys.cend(); ++k) w.add(object, QStringLiteral("ospf key %1").arg(k.key()), k.value());
}

void writeInterface(FactWriter& w, const Network& network, const Device& d, const Interface& i) {
    const QString object = QStringLiteral("interface ") + i.name;
    if (!w.want(object)) return;
    auto set = [&](const char* attribute, const QString& value) { w.add(object, QLatin1String(attribute), value); };
    auto texts = [](const auto& items, auto text) {
        QStringList out;
        for (const auto& x : items) out << text(x);
        return sortedJoin(out);
    };
    set("exists", QStringLiteral("yes"));
    set("shutdown", yes(i.shutdown));
    set("address", i.dhcpClient ? QStringLiteral("dhcp") : i.hasAddress ? i.address.text() + u'/' + QString::number(maskLength(i.mask.value)) : QString());
    set("secondary addresses",
        texts(i.secondaries, [](const QPair<Ipv4, Ipv4>& s) { return s.first.text() + u'/' + QString::number(maskLength(s.second.value)); }));
    set("ipv6 addresses", texts(i.ipv6, [](const QString& a) { return ipv6PrefixText(a); }));
    if (i.switchport) writeSwitchport(w, object, i);
    set("encapsulation", i.dot1q ? QStringLiteral("dot1q %1").arg(i.dot1q) : QString());
    set("encapsulation native", yes(i.dot1q && i.nativeDot1q));
    set("nat", i.natSide);
    set("access-group in", FactReader::nameKey(i.aclIn));
    set("access-group out", FactReader::nameKey(i.aclOut));
    set("helper addresses", texts(i.helperAddresses, [](const Ipv4& h) { return h.text(); }));
    set("bandwidth", i.bandwidth ? QString::number(i.bandwidth) : QString());
    set("mtu", i.mtu ? QString::number(i.mtu) : QString());
    set("ip mtu", i.ipMtu ? QString::number(i.ipMtu) : QString());
    set("cdp", i.cdpEnabled ? QString() : QStringLiteral("off"));
    writeInterfaceOspf(w, object, network, d, i);
    set("description", i.description.toLower());
    set("duplex", i.duplex);
    set("speed", i.speed);
}

// Static routes, each by its way: where it leads, and the words it may carry. Its name
// and tag are labels that send nothing elsewhere, asked or not.
void writeRoutes(FactWriter& w, const Network& network, int device) {
    const Device& d = network.devices[device];
    for (const StaticRoute& s : d.routes) {
        if (!w.wantRoute(s)) continue;  // by number: no text made for the routes not asked
        const QString object = QStringLiteral("route ") + prefixText(s.network, s.mask);
        const QString way = QStringLiteral("via ") + wayOf(s);
        w.add(object, way, whereRouteLeads(network, device, s));
        w.add(object, way + kWaySeparator + QStringLiteral("distance"), s.distance != 1 ? QString::number(s.distance) : QString());
        w.add(object, way + kWaySeparator + QStringLiteral("permanent"), yes(s.permanent));
    }
    if (!w.wantKind("ipv6 route ")) return;
    QMap<QString, QStringList> ipv6Statics;
    for (const Ipv6Route& r : d.ipv6Routes) ipv6Statics[ipv6PrefixText(r.prefix, true)] << r.nextHop;
    for (auto it = ipv6Statics.cbegin(); it != ipv6Statics.cend(); ++it)
        if (w.want(QStringLiteral("ipv6 route ") + it.key())) w.add(QStringLiteral("ipv6 route ") + it.key(), QStringLiteral("static"), sortedJoin(*it, QStringLiteral("+")));
}

void writeOspf(FactWriter& w, const Device& d) {
    if (!w.wantKind("ospf ")) return;
    for (const OspfProcess& p : d.ospf) {
        const QString object = QStringLiteral("ospf %1").arg(p.id);
        if (!w.want(object)) continue;
        auto set = [&](const QString& attribute, const QString& value) { w.add(object, attribute, value); };
        set(QStringLiteral("exists"), QStringLiteral("yes"));
        set(QStringLiteral("router-id"), p.routerId ? p.routerId->text() : QString());
        set(QStringLiteral("default-information"), p.defaultOriginate ? QStringLiteral("originate") : QString());
        if (p.defaultOriginate) {
            set(QStringLiteral("default-information always"), yes(p.defaultAlways));
            set(QStringLiteral("default-information metric"), p.defaultMetric ? QString::number(*p.defaultMetric) : QString());
            set(QStringLiteral("default-information metric-type"), p.defaultMetricType != 2 ? QString::number(p.defaultMetricType) : QString());
        }
        for (const qint64 a : p.md5Areas) set(QStringLiteral("area %1 authentication").arg(a), QStringLiteral("message-digest"));
        for (const qint64 a : p.plainAreas) set(QStringLiteral("area %1 authentication").arg(a), QStringLiteral("plain"));
        for (const qint64 a : p.stubAreas) set(QStringLiteral("area %1 stub").arg(a), QStringLiteral("yes"));
        set(QStringLiteral("reference bandwidth"), p.referenceBandwidth != 100 ? QString::number(p.referenceBandwidth) : QString());
        for (auto it = p.redistribute.cbegin(); it != p.redistribute.cend(); ++it) {
            set(QStringLiteral("redistribute ") + it.key(), QStringLiteral("yes"));
            set(QStringLiteral("redistribute ") + it.key() + QStringLiteral(" subnets"), yes(it.value()));
        }
    }
}

// Access lists: a list's entries by what they decide (through `decisions`), or, without
// it, by their text: enough to see that they changed.
void writeLists(FactWriter& w, const Device& d, DecisionCache* decisions) {
    if (!w.wantKind("access-list ")) return;
    for (const Acl& a : d.acls) {
        const QString object = QStringLiteral("access-list ") + FactReader::nameKey(a.name);
        if (!w.want(object)) continue;
        w.add(object, QStringLiteral("type"), a.extended ? QStringLiteral("extended") : QStringLiteral("standard"));
        if (a.entries.isEmpty()) continue;
        if (decisions) {
            w.add(object, QStringLiteral("entries"), decisions->decision(a.extended, a.entries));
        } else {
            QString text;
            for (const AclEntry& e : a.entries) text += e.action + u' ' + e.config + u';';
            w.add(object, QStringLiteral("entries"), text);
        }
    }
}

QString poolText(const NatPool& p) { return p.first.text() + u'-' + p.last.text() + u'/' + QString::number(maskLength(p.mask.value)); }

// NAT: pools, static mappings (a whole address, or one port of one protocol) and the
// dynamic rules by their list.
void writeNat(FactWriter& w, const Device& d) {
    for (const NatPool& p : d.natPools)
        if (w.want(QStringLiteral("nat pool ") + FactReader::nameKey(p.name)))
            w.add(QStringLiteral("nat pool ") + FactReader::nameKey(p.name), QStringLiteral("addresses"), poolText(p));
    // A port mapped to the same port where the whole address is mapped already
    // translates nothing the whole mapping does not.
    if (!w.wantKind("nat static ") && !w.wantKind("nat list ")) return;
    QSet<QPair<quint32, quint32>> wholeAddresses;
    for (const NatRule& r : d.nat)
        if (r.isStatic && r.protocol.isEmpty()) wholeAddresses.insert({r.local.value, r.global.value});
    for (const NatRule& r : d.nat) {
        if (r.isStatic) {
            if (!r.protocol.isEmpty() && r.localPort == r.globalPort && wholeAddresses.contains({r.local.value, r.global.value})) continue;
            // Written by concatenation: a device may hold thousands of them.
            const QString object = r.protocol.isEmpty() ? QStringLiteral("nat static ") + r.local.text()
                                                        : QStringLiteral("nat static ") + r.local.text() + u' ' + r.protocol + u' ' + QString::number(r.localPort);
            if (w.want(object))
                w.add(object, QStringLiteral("global"), r.protocol.isEmpty() ? r.global.text() : r.global.text() + u' ' + QString::number(r.globalPort));
            continue;
        }
        const QString object = QStringLiteral("nat list ") + FactReader::nameKey(r.list);
        if (!w.want(object)) continue;
        QString to;
        if (!r.pool.isEmpty()) {
            to = QStringLiteral("pool ") + FactReader::nameKey(r.pool);
            for (const NatPool& p : d.natPools)
                if (p.name == r.pool) to += u' ' + poolText(p);
        } else {
            to = QStringLiteral("interface ") + r.interfaceName;
        }
        w.add(object, QStringLiteral("translation"), to);
        w.add(object, QStringLiteral("overload"), yes(r.overload));
    }
}

void writeDhcp(FactWriter& w, const Device& d) {
    const QString dhcp = QStringLiteral("dhcp");
    if (w.want(dhcp)) {
        w.add(dhcp, QStringLiteral("excluded"), rangesText(excludedRanges(d)));
        w.add(dhcp, QStringLiteral("service"), d.dhcpService ? QString() : QStringLiteral("off"));
        w.add(dhcp, QStringLiteral("ping packets"), d.dhcpPingPackets >= 0 ? QString::number(d.dhcpPingPackets) : QString());
        w.add(dhcp, QStringLiteral("conflict logging"), d.dhcpConflictLogging ? QString() : QStringLiteral("off"));
    }
    for (const DhcpPool& p : d.pools) {
        const QString object = QStringLiteral("dhcp pool ") + FactReader::nameKey(p.name);
        if (!w.want(object)) continue;
        auto set = [&](const char* attribute, const QString& value) { w.add(object, QLatin1String(attribute), value); };
        set("exists", QStringLiteral("yes"));
        set("network", p.network && p.mask ? prefixText(*p.network, *p.mask) : QString());
        set("default-router", sortedJoin(p.defaultRouters));
        set("dns-server", sortedJoin(p.dnsServers));
        set("domain-name", p.domain.toLower());
        set("lease", p.lease.isEmpty() ? QString() : leaseMinutes(p.lease));
        set("netbios-name-server", sortedJoin(p.netbiosServers));
    }
}

void writeLines(FactWriter& w, const Device& d) {
    if (!w.wantKind("line ")) return;
    for (const LineConfig& l : d.lines) {
        const QString object = QStringLiteral("line %1 %2").arg(l.kind).arg(l.number);
        if (!w.want(object)) continue;
        auto set = [&](const char* attribute, const QString& value) { w.add(object, QLatin1String(attribute), value); };
        const bool vty = l.kind == QLatin1String("vty");
        set("password", l.password);
        set("login", l.login);
        // Set, even to what a line does unset, a setting is one the rows can ask for.
        if (vty && !l.transport.isEmpty()) set("transport input", transports(l.transport).join(u','));
        set("exec-timeout", l.execTimeout.isEmpty() ? QString() : timeoutSeconds(l.execTimeout));
        set("logging synchronous", yes(l.loggingSynchronous));
        set("access-class in", FactReader::nameKey(l.accessIn));
        set("access-class out", FactReader::nameKey(l.accessOut));
        if (vty && !l.transportOutput.isEmpty()) set("transport output", transports(l.transportOutput).join(u','));
        set("privilege level", l.privilege ? QString::number(l.privilege) : QString());
    }
}

}  // namespace

void FactReader::write(FactWriter& w, const Network& network, int device, bool decideLists) {
    const Device& d = network.devices[device];
    writeDevice(w, d);
    writeUsers(w, d);
    writeVlans(w, d);
    if (w.wantKind("interface "))
        for (const Interface& i : d.interfaces) writeInterface(w, network, d, i);
    writeRoutes(w, network, device);
    writeOspf(w, d);
    writeLists(w, d, decideLists ? &m_decisions : nullptr);
    writeNat(w, d);
    writeDhcp(w, d);
    writeLines(w, d);
}

Facts FactReader::configured(const Network& network, int device, const QSet<QString>* objects, bool decideLists) {
    FactWriter w(objects);
    write(w, network, device, decideLists);
    return w.take();
}

QHash<QString, Facts> FactReader::configuredPerObject(const Network& network, int device, const QSet<QString>& objects) {
    FactWriter w(&objects);
    w.keepPerObject();
    write(w, network, device, false);
    return w.takePerObject();
}

QSet<QString> FactReader::touched(const Device& before, const Device& after) {
    QSet<QString> out{QStringLiteral("device"), QStringLiteral("dhcp")};
    auto users = [&](const Device& d) {
        for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) out.insert(QStringLiteral("user ") + it.key());
    };
    if (!before.users.isSharedWith(after.users)) {
        users(before);
        users(after);
    }
    auto vlans = [&](const Device& d) {
        for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) out.insert(QStringLiteral("vlan %1").arg(it.key()));
    };
    if (!before.vlans.isSharedWith(after.vlans) || before.vlanShutdown != after.vlanShutdown || before.vlanSuspended != after.vlanSuspended) {
        vlans(before);
        vlans(after);
    }
    // An interface's OSPF facts follow the processes' statements, and routing itself.
    if (!before.interfaces.isSharedWith(after.interfaces) || !before.ospf.isSharedWith(after.ospf) || before.ipRouting != after.ipRouting)
        for (const Device* d : {&before, &after})
            for (const Interface& i : d->interfaces) out.insert(QStringLiteral("interface ") + i.name);
    if (!before.ospf.isSharedWith(after.ospf))
        for (const Device* d : {&before, &after})
            for (const OspfProcess& p : d->ospf) out.insert(QStringLiteral("ospf %1").arg(p.id));
    // Routes by prefix: those of the stretch where the two lists part (a command adds,
    // changes or takes away routes in one place).
    if (!before.routes.isSharedWith(after.routes)) {
        const QVector<StaticRoute>&a = before.routes, &b = after.routes;
        auto same = [](const StaticRoute& x, const StaticRoute& y) { return x == y && x.distance == y.distance && x.permanent == y.permanent; };
        qsizetype head = 0, tail = 0;
        while (head < a.size() && head < b.size() && same(a[head], b[head])) ++head;
        while (tail < a.size() - head && tail < b.size() - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
        for (const QVector<StaticRoute>* v : {&a, &b})
            for (qsizetype k = head; k < v->size() - tail; ++k) out.insert(QStringLiteral("route ") + prefixText((*v)[k].network, (*v)[k].mask));
    }
    if (!before.ipv6Routes.isSharedWith(after.ipv6Routes))
        for (const Device* d : {&before, &after})
            for (const Ipv6Route& r : d->ipv6Routes) out.insert(QStringLiteral("ipv6 route ") + ipv6PrefixText(r.prefix, true));
    // Lists by name: only those whose entries or kind differ.
    if (!before.acls.isSharedWith(after.acls)) {
        auto find = [](const Device& d, const QString& name) -> const Acl* {
            for (const Acl& a : d.acls)
                if (a.name == name) return &a;
            return nullptr;
        };
        for (const Device* d : {&before, &after})
            for (const Acl& a : d->acls) {
                const Acl* o = find(d == &before ? after : before, a.name);
                const bool same = o && o->extended == a.extended && (o->entries.isSharedWith(a.entries) || o->entries == a.entries);
                if (!same) out.insert(QStringLiteral("access-list ") + nameKey(a.name));
            }
    }
    if (!before.nat.isSharedWith(after.nat) || !before.natPools.isSharedWith(after.natPools))
        for (const Device* d : {&before, &after}) {
            for (const NatPool& p : d->natPools) out.insert(QStringLiteral("nat pool ") + nameKey(p.name));
            for (const NatRule& r : d->nat) {
                out.insert(QStringLiteral("nat list ") + nameKey(r.list));
                out.insert(QStringLiteral("nat static ") + r.local.text() + (r.protocol.isEmpty() ? QString() : QStringLiteral(" %1 %2").arg(r.protocol).arg(r.localPort)));
            }
        }
    if (!before.pools.isSharedWith(after.pools))
        for (const Device* d : {&before, &after})
            for (const DhcpPool& p : d->pools) out.insert(QStringLiteral("dhcp pool ") + nameKey(p.name));
    if (!before.lines.isSharedWith(after.lines))
        for (const Device* d : {&before, &after})
            for (const LineConfig& l : d->lines) out.insert(QStringLiteral("line %1 %2").arg(l.kind).arg(l.number));
    return out;
}

bool FactReader::holds(const Facts& examiner, const Facts& candidate, const QString& key) {
    const qsizetype bar = key.indexOf(u'|');
    const QString object = key.left(bar), attribute = key.mid(bar + 1);
    if (!object.startsWith(QLatin1String("route ")) || !attribute.startsWith(QLatin1String("via ")))
        return effective(examiner, key) == effective(candidate, key);
    // A route by where it leads: any of the candidate's ways to the prefix that leads
    // there, carrying what the examiner's carries.
    const qsizetype separator = attribute.indexOf(kWaySeparator);
    const QString way = separator < 0 ? attribute : attribute.left(separator);
    const QString part = separator < 0 ? QString() : attribute.mid(separator);
    const QString leads = examiner.value(object + u'|' + way);
    if (leads.isEmpty()) return candidate.value(key).isEmpty();  // a route the rows take away
    const QString want = effective(examiner, key);
    const QString from = object + QStringLiteral("|via ");
    for (auto it = candidate.lowerBound(from); it != candidate.cend() && it.key().startsWith(from); ++it)
        if (!it.key().contains(kWaySeparator) && *it == leads && effective(candidate, it.key() + part) == want) return true;
    return false;
}

namespace {

// The members of a set: numbers (addresses, VLANs) as ranges joined where they touch,
// any other member (an address with its length, an IPv6 prefix, a next hop) by its text.
struct Members {
    QVector<QPair<quint64, quint64>> ranges;
    QSet<QString> items;
    bool isEmpty() const { return ranges.isEmpty() && items.isEmpty(); }
};

Members membersOf(const QString& key, const QString& value) {
    Members out;
    if (value.isEmpty()) return out;
    if (key.endsWith(QLatin1String("|allowed vlans"))) {
        for (const int v : parseVlanList(value).value_or(QVector<int>{})) out.ranges.push_back({quint64(v), quint64(v)});
        out.ranges = merged(out.ranges);
    } else if (key == QLatin1String("dhcp|excluded")) {
        for (const QString& range : value.split(u',', Qt::SkipEmptyParts)) {
            const QStringList ends = range.split(u'-');
            const auto lo = Ipv4::parse(ends.first()), hi = Ipv4::parse(ends.last());
            if (lo && hi) out.ranges.push_back({lo->value, hi->value});
        }
        out.ranges = merged(out.ranges);
    } else {
        const QChar by = key.endsWith(QLatin1String("|static")) ? u'+' : u',';
        for (const QString& m : value.split(by, Qt::SkipEmptyParts)) out.items.insert(m);
    }
    return out;
}

// The members of `a` that `b` does not hold (both ranges joined and in order).
Members minus(const Members& a, const Members& b) {
    Members out;
    out.items = a.items;
    out.items.subtract(b.items);
    for (const auto& [lo, hi] : a.ranges) {
        quint64 from = lo;
        for (const auto& [blo, bhi] : b.ranges) {
            if (bhi < from) continue;
            if (blo > hi) break;
            if (blo > from) out.ranges.push_back({from, blo - 1});
            from = bhi + 1;
            if (from > hi) break;
        }
        if (from <= hi) out.ranges.push_back({from, hi});
    }
    return out;
}

Members common(const Members& a, const Members& b) { return minus(a, minus(a, b)); }

}  // namespace

bool FactReader::isSet(const QString& key) {
    const QString attribute = key.mid(key.indexOf(u'|') + 1);
    return key == QLatin1String("dhcp|excluded") || attribute == QLatin1String("allowed vlans") || attribute == QLatin1String("helper addresses") ||
           attribute == QLatin1String("secondary addresses") || attribute == QLatin1String("ipv6 addresses") ||
           (key.startsWith(QLatin1String("ipv6 route ")) && attribute == QLatin1String("static"));
}

bool FactReader::holdsMembers(const QString& key, const QString& before, const QString& after, const QString& final, const QString& candidate) {
    const Members was = membersOf(key, before), is = membersOf(key, after), kept = membersOf(key, final), has = membersOf(key, candidate);
    const Members added = common(minus(is, was), kept), taken = minus(minus(was, is), kept);
    return minus(added, has).isEmpty() && common(taken, has).isEmpty();
}

Facts FactReader::behaviour(const Network& network, int device) {
    const Device& d = network.devices[device];
    Facts out;
    // What a list lets through; empty for a list that lets everything through, and for
    // none at all or one without entries (the device filters nothing by them).
    auto filter = [&](const QString& name) -> QString {
        if (name.isEmpty()) return {};
        for (const Acl& a : d.acls)
            if (a.name == name && !a.entries.isEmpty()) {
                const QString& decision = m_decisions.decision(a.extended, a.entries);
                return decision == DecisionCache::permitsAll() ? QString() : decision;
            }
        return {};
    };
    // Local users by name and by what opens them: a secret and a password of the same
    // word open alike; a privilege level changes nothing.
    QStringList users;
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) users << it.key() + u':' + secretValue(it->secret);
    const QString localUsers = QStringLiteral("users ") + users.join(u',');

    // Per line, who it lets in. A virtual terminal line is closed to all without a
    // protocol, and while it asks for a password none is set, or for a user none is
    // made; the console line then lets anyone in.
    QMap<QString, QStringList> ways;  // way in -> what opens it, per line that carries it
    for (const LineConfig& l : d.lines) {
        const bool vty = l.kind == QLatin1String("vty");
        const bool noPassword = l.login == QLatin1String("login") && l.password.isEmpty();
        const bool noUser = l.login == QLatin1String("login local") && d.users.isEmpty();
        const QStringList protocols = vty ? transports(l.transport) : QStringList{QStringLiteral("console")};
        QString opens;
        if (vty && (protocols.isEmpty() || noPassword || noUser)) {
            opens = QStringLiteral("nobody");
        } else {
            const bool local = l.login == QLatin1String("login local");
            opens = l.login.isEmpty() || noPassword ? QStringLiteral("no login") : local ? localUsers : QStringLiteral("password ") + l.password;
            // An incoming connection by what its list decides; "out" limits where a
            // session goes from the device, which lets no one in.
            if (const QString from = vty ? filter(l.accessIn) : QString(); !from.isEmpty()) opens += QStringLiteral(" from ") + from;
            for (const QString& p : protocols) ways[p] << opens;
        }
        out.insert(QStringLiteral("line %1 %2|access").arg(l.kind).arg(l.number),
                   opens == QLatin1String("nobody") || !vty ? opens : opens + QStringLiteral(" by ") + protocols.join(u','));
    }
    // Secure shell takes a session only once the device has its keys, by the versions set.
    if (d.rsaBits <= 0) ways.remove(QStringLiteral("ssh"));
    else if (ways.contains(QStringLiteral("ssh")) && d.sshVersion) ways[QStringLiteral("ssh")] << QStringLiteral("version %1").arg(d.sshVersion);
    // Into the network at a switch's access port: port security limits the hosts it
    // lets in, and says what happens to one more; its settings do nothing while it is off.
    for (const Interface& i : d.interfaces)
        if (i.switchport && i.portSecurity && !network.trunking(d, i))
            out.insert(QStringLiteral("access|hosts at ") + i.name,
                       QStringLiteral("%1, then %2").arg(i.secureMaximum).arg(i.secureViolation.isEmpty() ? QStringLiteral("shutdown") : i.secureViolation));
    // Privileged mode from each way in: by its word, else open on the console alone.
    const QString enable = d.enableWord().isEmpty() ? QString() : QStringLiteral("password ") + secretValue(d.enableWord());
    for (auto it = ways.cbegin(); it != ways.cend(); ++it) {
        out.insert(QStringLiteral("access|by ") + it.key(), sortedJoin(*it, QStringLiteral("; ")));
        const bool console = it.key() == QLatin1String("console");
        out.insert(QStringLiteral("access|privileged from ") + it.key(), !enable.isEmpty() ? enable : console ? QStringLiteral("open") : QStringLiteral("refused"));
    }
    return out;
}

namespace {

// The routed interfaces a switch VLAN's broadcast reaches, up and holding an address: the
// broadcast domain as the model's layer-2 walk (Network::segment) floods it, the
// switch's own interface of the VLAN among them when it has one. Each flood step is
// worked out once, and a domain once for every switch and VLAN that reach one another
// (each reaches what the others reach): along a line of switches trunked together, the
// cost follows the switches, not the switches times the ports where hosts sit.
class BroadcastDomains {
public:
    explicit BroadcastDomains(const Network& n) : m_n(n) {}

    QVector<Network::Endpoint> of(int sw, int vlan) {
        const quint64 start = (quint64(sw) << 16) | quint64(vlan);
        if (const auto it = m_domains.constFind(start); it != m_domains.cend()) return *it;
        // Every switch and VLAN the flood reaches, and what each reaches by itself.
        QVector<quint64> order{start};
        QHash<quint64, qsizetype> at{{start, 0}};
        for (qsizetype k = 0; k < order.size(); ++k)
            for (const quint64 w : step(order[k]).next)
                if (!at.contains(w)) {
                    at.insert(w, order.size());
                    order.push_back(w);
                }
        QVector<Network::Endpoint> reach;
        for (const quint64 v : std::as_const(order)) reach += step(v).reached;
        reach.removeIf([&](const Network::Endpoint& e) {
            const Device& rd = m_n.devices[e.device];
            const Interface* ri = rd.findInterface(e.interfaceName);
            return !ri || !ri->hasAddress || !m_n.lineUp(rd, *ri);
        });
        // Those of them that flood back to the start reach all it reaches, and no more.
        QVector<QVector<qsizetype>> into(order.size());
        for (qsizetype k = 0; k < order.size(); ++k)
            for (const quint64 w : step(order[k]).next) into[at.value(w)] << k;
        QVector<bool> back(order.size(), false);
        QVector<qsizetype> todo{0};
        back[0] = true;
        while (!todo.isEmpty()) {
            const qsizetype k = todo.takeLast();
            m_domains.insert(order[k], reach);
            for (const qsizetype from : std::as_const(into[k]))
                if (!back[from]) {
                    back[from] = true;
                    todo << from;
                }
        }
        return reach;
    }

private:
    struct Step {
        QVector<Network::Endpoint> reached;
        QVector<quint64> next;
    };
    // A copy (of shared lists): nothing is held into the cache as it grows.
    Step step(quint64 key) {
        if (const auto it = m_steps.constFind(key); it != m_steps.cend()) return *it;
        Step s;
        m_n.floodStep(int(key >> 16), int(key & 0xffff), s.reached, s.next);
        m_steps.insert(key, s);
        return s;
    }

    const Network& m_n;
    QHash<quint64, Step> m_steps;
    QHash<quint64, QVector<Network::Endpoint>> m_domains;
};

// Where hosts sit: the ports of `hostPorts` ("DEVICE INTERFACE": the starting file's LAN
// ports and the switch ports the examiner's network sets up as access ports; a free
// port carries no one); per such port that is not shut, the routed interfaces (device,
// interface) a host's broadcast there reaches, up and holding an address.
QVector<QPair<QString, QVector<Network::Endpoint>>> hostPlaces(const Network& network, const QSet<QString>& hostPorts) {
    QVector<QPair<QString, QVector<Network::Endpoint>>> out;
    BroadcastDomains domains(network);
    for (int dv = 0; dv < network.devices.size(); ++dv) {
        const Device& d = network.devices[dv];
        for (const Interface& p : d.interfaces) {
            if (p.shutdown || !hostPorts.contains(d.name + u' ' + p.name)) continue;
            QVector<Network::Endpoint> reached;
            if (p.switchport) {
                const bool trunk = network.trunking(d, p);
                const int vlan = trunk ? p.nativeVlan : p.accessVlan;
                if ((!trunk || p.allows(vlan)) && network.vlanCarries(d, vlan)) reached = domains.of(dv, vlan);
            } else {
                // A router's own port: the interface itself, untagged, and a subinterface
                // that takes untagged frames.
                const auto [first, last] = d.interfaces.family(p.name);
                for (qsizetype k = first; k < last; ++k) {
                    const Interface& i = d.interfaces[k];
                    if (i.name == p.name ? !p.dot1q : i.nativeDot1q) reached.push_back({dv, i.name});
                }
                reached.removeIf([&](const Network::Endpoint& e) {
                    const Interface* ri = d.findInterface(e.interfaceName);
                    return !ri || !ri->hasAddress || !network.lineUp(d, *ri);
                });
            }
            out.push_back({d.name + u' ' + p.name, reached});
        }
    }
    return out;
}

// The pools of a server that answer a request coming in at an address: those of the
// most specific network that holds it (several when two pools share one).
QVector<const DhcpPool*> poolsFor(const Device& server, Ipv4 at) {
    QVector<const DhcpPool*> out;
    int best = -1;
    for (const DhcpPool& p : server.pools) {
        if (!p.network || !p.mask || (at.value & p.mask->value) != (p.network->value & p.mask->value)) continue;
        const int length = maskLength(p.mask->value);
        if (length > best) out.clear();
        if (length >= best) {
            best = length;
            out << &p;
        }
    }
    return out;
}

// Whether an interface takes in a host's DHCP request: UDP from port 68 to 67, from
// 0.0.0.0 (the host has no address yet) to 255.255.255.255. Its inbound list decides
// that as it decides every packet the interface takes in, the router's own included;
// a list not defined, or without entries, filters nothing.
bool takesDhcpRequest(const Device& d, const Interface& i) {
    if (i.aclIn.isEmpty()) return true;
    for (const Acl& a : d.acls) {
        if (a.name != i.aclIn) continue;
        AclPacket request;
        request.protocol = AclScope::Udp;
        request.source = 0;
        request.destination = 0xffffffffu;
        request.sourcePort = 68;
        request.destinationPort = 67;
        for (const AclEntry& e : a.entries) {
            const AclScope scope = aclScope(a.extended, e);
            if (aclMatches(scope, request)) return scope.permit;
        }
        return a.entries.isEmpty();  // else the implicit deny at the end
    }
    return true;
}

// The interfaces of a server on a network it serves where no LAN is drawn, not shut: its
// hosts are cabled there (whatever the start links), and their requests come in there.
QVector<const Interface*> interfacesOn(const Device& server, const DhcpPool& pool) {
    QVector<const Interface*> out;
    for (const Interface& i : server.interfaces)
        if (i.hasAddress && !i.shutdown && (pool.network->value & i.mask.value) == (i.address.value & i.mask.value)) out << &i;
    return out;
}

}  // namespace

QSet<QString> FactReader::poolNetworks(const Network& network, const QSet<QString>& hostPorts) {
    QSet<QString> out;
    for (const Device& d : network.devices)
        for (const DhcpPool& p : d.pools)
            if (p.network && p.mask) out.insert(prefixText(*p.network, *p.mask));
    // A network where hosts sit is seen from where they sit.
    for (const auto& place : hostPlaces(network, hostPorts))
        for (const Network::Endpoint& e : place.second) {
            const Interface* i = network.devices[e.device].findInterface(e.interfaceName);
            out.remove(prefixText(i->address, i->mask));
        }
    return out;
}

Facts FactReader::hostsGiven(const Network& network, const QSet<QString>& served, const QSet<QString>& hostPorts,
                             QHash<QString, QSet<QPair<int, QString>>>* objects) {
    Facts out;
    auto owns = [&](const QString& key, int device, const QString& object) {
        if (objects) (*objects)[key].insert({device, object});
    };
    // What a server offers a host whose request comes in at an address: from each pool
    // that answers it, the addresses left once the exclusions are taken out, with the
    // pool's default routers and DNS servers. Lease time, domain and other options
    // change nothing a host can use to reach others.
    auto offers = [&](int server, Ipv4 at, const QString& key) {
        QStringList out;
        const Device& s = network.devices[server];
        if (!s.dhcpService) return out;
        for (const DhcpPool* p : poolsFor(s, at)) {
            owns(key, server, QStringLiteral("dhcp pool ") + nameKey(p->name));
            owns(key, server, QStringLiteral("dhcp"));
            const quint64 net = p->network->value & p->mask->value, broadcast = net | (~p->mask->value & 0xffffffffu);
            QVector<QPair<quint64, quint64>> leased;
            if (broadcast > net + 1) leased.push_back({net + 1, broadcast - 1});
            for (const auto& [lo, hi] : excludedRanges(s)) {
                QVector<QPair<quint64, quint64>> left;
                for (const auto& [a, b] : std::as_const(leased)) {
                    if (hi < a || lo > b) {
                        left.push_back({a, b});
                        continue;
                    }
                    if (lo > a) left.push_back({a, lo - 1});
                    if (hi < b) left.push_back({hi + 1, b});
                }
                leased = left;
            }
            out << QStringLiteral("leases %1; router %2; dns %3")
                       .arg(leased.isEmpty() ? QStringLiteral("none") : rangesText(leased), sortedJoin(p->defaultRouters), sortedJoin(p->dnsServers));
        }
        return out;
    };
    auto give = [&](const QString& key, const QStringList& offered) {
        if (!offered.isEmpty()) out[key] = sortedJoin(out.value(key).split(QStringLiteral(" / "), Qt::SkipEmptyParts) + offered, QStringLiteral(" / "));
    };

    // An interface's inbound list, when it has one, decides whether a request it takes
    // in goes on.
    auto takes = [&](const QString& key, int device, const Interface& i) {
        if (!i.aclIn.isEmpty()) owns(key, device, QStringLiteral("access-list ") + nameKey(i.aclIn));
        return takesDhcpRequest(network.devices[device], i);
    };
    // Per network served, as a host there would have it from a server beside it: through
    // the server's interface on that network, when it has one not shut.
    for (int s = 0; s < network.devices.size(); ++s)
        for (const DhcpPool& p : network.devices[s].pools)
            if (p.network && p.mask && served.contains(prefixText(*p.network, *p.mask))) {
                const QString key = QStringLiteral("dhcp network ") + prefixText(*p.network, *p.mask) + QStringLiteral("|given");
                const QVector<const Interface*> on = interfacesOn(network.devices[s], p);
                bool taken = on.isEmpty();
                for (const Interface* i : on) {
                    owns(key, s, QStringLiteral("interface ") + i->name);
                    taken = takes(key, s, *i) || taken;
                }
                if (taken) give(key, offers(s, *p.network, key));
            }
    // Per LAN: a host asks by broadcast; every routed interface its broadcast reaches
    // and takes it in answers from its own device's pools, and relays to each helper it
    // reaches, whose device answers as a server beside that interface would (the service
    // it reaches).
    for (const auto& [place, reached] : hostPlaces(network, hostPorts)) {
        const QString key = QStringLiteral("lan ") + place + QStringLiteral("|given");
        for (const Network::Endpoint& e : reached) {
            const Device& relay = network.devices[e.device];
            const Interface* i = relay.findInterface(e.interfaceName);
            owns(key, e.device, QStringLiteral("interface ") + i->name);
            if (!takes(key, e.device, *i)) continue;  // the request goes no further: neither served here nor relayed
            give(key, offers(e.device, i->address, key));
            if (!relay.dhcpService) continue;
            for (const Ipv4& helper : i->helperAddresses) {
                if (network.trace(relay, helper, i->address).outcome != Network::Trace::Reached) continue;
                for (int s = 0; s < network.devices.size(); ++s)
                    for (const Interface& o : network.devices[s].interfaces)
                        if (o.holds(helper) && network.lineUp(network.devices[s], o)) give(key, offers(s, i->address, key));
            }
        }
    }
    return out;
}

}  // namespace SimConsole
