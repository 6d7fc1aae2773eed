/*
 * Builds the text that a simulated router or switch prints for its show commands. Each method
 * takes a Device and returns the output lines as a QStringList. The methods read the device's
 * configuration and ask other Network members (status, lineUp, trunking, routes, ospfNeighbours,
 * peer, segment, arrive) for state that depends on the whole topology, then pad the fields into
 * fixed columns. Where a method takes an interface, list or pool name, an empty name shows every
 * entry. macOf derives each port's hardware address from its device and port names, so the MAC
 * table, ARP table, spanning tree and IPv6 link-local addresses all show the same address for a
 * given port.
 */
#include "network.h"

#include "interfacenames.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTime>
#include <algorithm>

namespace SimConsole {

namespace {

// leftJustified pads with spaces but does not cut a longer value, so a field wider than its column
// pushes the later columns to the right.
QString pad(const QString& s, int width) { return s.leftJustified(width, u' '); }
// Right-aligns in the column. As with pad, a longer value is kept whole.
QString padRight(const QString& s, int width) { return s.rightJustified(width, u' '); }

// A time as a router shows how long something has been there: hours, minutes and
// seconds within a day, then days and hours, then weeks and days.
QString ageText(qint64 ms) {
    // A negative age counts as zero, and milliseconds are truncated to whole seconds.
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    // Under a day the value is added to midnight and formatted, so 3725 s reads "01:02:05".
    if (seconds < 86400) return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"));
    const qint64 days = seconds / 86400;
    // Hours are zero-padded to two digits: 90061 s is 1 day and 3661 s, which reads "1d01h".
    if (days < 7) return QStringLiteral("%1d%2h").arg(days).arg((seconds % 86400) / 3600, 2, 10, QLatin1Char('0'));
    // From a week on, only weeks and days remain: 20 days reads "2w6d".
    return QStringLiteral("%1w%2d").arg(days / 7).arg(days % 7);
}

// A switch port's mode as set: as the trunk table's mode column writes it ("on" for a
// trunk), or in full.
QString adminMode(const Interface& i, bool column) {
    // An explicit mode wins. A trunk reads "on" in the column form and "trunk" in full, and an
    // access port reads "static access" in both forms.
    if (i.modeSet) return i.trunk ? (column ? QStringLiteral("on") : QStringLiteral("trunk")) : QStringLiteral("static access");
    const QString dynamic = i.desirable() ? QStringLiteral("desirable") : QStringLiteral("auto");
    // Without an explicit mode the port negotiates. The column form drops the "dynamic " prefix
    // that the full form carries.
    return column ? dynamic : QStringLiteral("dynamic ") + dynamic;
}

}  // namespace

// One row per interface, in the device's order. The OK? column is always YES, and the protocol
// column reads "up" only when the status is exactly "up". Any other status gives "down".
QStringList Network::ipInterfaceBrief(const Device& d) const {
    QStringList out{QStringLiteral("Interface                  IP-Address      OK? Method Status                Protocol")};
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        // A DHCP client reads DHCP even when it also holds an address. An interface with neither
        // DHCP nor an address reads "unset".
        const QString method = i.dhcpClient ? QStringLiteral("DHCP") : i.hasAddress ? QStringLiteral("manual") : QStringLiteral("unset");
        // The widths 27, 16, 7 and 22 place each field under its heading in the header row.
        out << pad(i.name, 27) + pad(i.hasAddress ? i.address.text() : QStringLiteral("unassigned"), 16) +
                   QStringLiteral("YES ") + pad(method, 7) + pad(st, 22) +
                   (st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
    }
    return out;
}

// `only` is a route code letter, or 0 for the whole table. Asking for 'C' also keeps the local 'L'
// routes.
QStringList Network::ipRoute(const Device& d, char only) const {
    // Without IP routing the device acts as a host: it shows only its default gateway and an empty
    // redirect cache.
    if (!d.ipRouting)
        return {d.defaultGateway ? QStringLiteral("Default gateway is ") + d.defaultGateway->text() : QStringLiteral("Default gateway is not set"),
                QString(), QStringLiteral("Host               Gateway           Last Use    Total Uses  Interface"),
                QStringLiteral("ICMP redirect cache is empty")};
    QStringList out{QStringLiteral("Codes: L - local, C - connected, S - static, O - OSPF, IA - OSPF inter area"),
                    QStringLiteral("       E1 - OSPF external type 1, E2 - OSPF external type 2, * - candidate default"), QString()};
    // Rows are printed in the order routes() returns them. A second way to a prefix is recognised
    // only when it directly follows the first.
    QVector<Route> rs = routes(d);
    // A default by a next hop names that hop even beside one out of an interface alone.
    QString gateway = QStringLiteral("Gateway of last resort is not set");
    bool byHop = false;
    for (const Route& r : rs)
        if (r.candidateDefault && !byHop) {
            byHop = !r.via.isEmpty();
            gateway = QStringLiteral("Gateway of last resort is %1 to network 0.0.0.0").arg(byHop ? r.via : QStringLiteral("0.0.0.0"));
        }
    out << gateway << QString();
    // The subnets of a classful network stand under a line that names it: "is subnetted"
    // when they have one length (and then go without it), "is variably subnetted"
    // otherwise. A route of the network's own length alone in it, the default route and
    // a route wider than its class stand on their own. The counts are the whole table's.
    auto classLength = [](quint32 address) { return address < 0x80000000u ? 8 : address < 0xC0000000u ? 16 : 24; };
    auto major = [&](const Route& r) { return r.network.value & maskOf(classLength(r.network.value)); };
    // Only routes at least as long as their class are grouped. The default route (length 0) and
    // supernets are printed on their own.
    auto grouped = [&](const Route& r) { return r.length > 0 && r.length >= classLength(r.network.value); };
    // Both maps are filled before the `only` filter is applied, so the heading counts cover the
    // whole table and not just the shown rows.
    QMap<quint32, QSet<int>> lengths;  // major network -> the lengths of its routes
    QMap<quint32, QSet<quint64>> subnets;
    for (const Route& r : std::as_const(rs))
        if (grouped(r)) {
            lengths[major(r)].insert(r.length);
            subnets[major(r)].insert((quint64(r.network.value) << 8) | quint64(r.length));
        }
    auto underHeader = [&](const Route& r) {
        return grouped(r) && (subnets[major(r)].size() > 1 || r.length != classLength(r.network.value));
    };
    // Filtering after the counts means a heading can report more subnets than the rows that follow
    // it.
    if (only) rs.removeIf([only](const Route& r) { return r.code != only && !(only == 'C' && r.code == 'L'); });
    // `headed` is the major network whose heading was just written. Any row not under a heading
    // clears it, so a major network split by another row gets its heading again.
    std::optional<quint32> headed;
    const Route* previous = nullptr;
    for (const Route& r : std::as_const(rs)) {
        const bool under = underHeader(r);
        // When every grouped route of the major network has one length, the heading carries that
        // length and the rows omit it.
        const bool oneLength = under && lengths[major(r)].size() == 1;
        if (under && headed != major(r)) {
            const int n = int(subnets[major(r)].size());
            out << (oneLength ? QStringLiteral("      %1/%2 is subnetted, %3 subnets").arg(Ipv4{major(r)}.text()).arg(r.length).arg(n)
                              : QStringLiteral("      %1/%2 is variably subnetted, %3 subnets, %4 masks")
                                    .arg(Ipv4{major(r)}.text())
                                    .arg(classLength(r.network.value))
                                    .arg(n)
                                    .arg(lengths[major(r)].size()));
        }
        headed = under ? std::optional<quint32>(major(r)) : std::nullopt;
        // "O*E2", "O E2", "O IA": the kind of OSPF route after the star or a blank.
        const QString kind = r.external ? QStringLiteral("E%1").arg(r.externalType) : r.interArea ? QStringLiteral("IA") : QString();
        // The letter is followed by "*" for a candidate default, or by a space when a kind
        // follows, and then by the kind. An OSPF type 2 external default reads "O*E2", one that is
        // not a default reads "O E2", an inter-area route reads "O IA" and a connected route reads
        // "C".
        const QString code = QChar::fromLatin1(r.code) + (r.candidateDefault ? QStringLiteral("*") : kind.isEmpty() ? QString() : QStringLiteral(" ")) + kind;
        const QString prefix = oneLength ? r.network.text() : QStringLiteral("%1/%2").arg(r.network.text()).arg(r.length);
        // Rows under a heading pad the code to 9 so they sit indented beneath it. Other rows pad
        // it to 6.
        QString line = pad(code, under ? 9 : 6) + prefix;
        // A second way to the same prefix stands under the first, without the prefix again.
        const bool again = previous && previous->code == r.code && previous->network == r.network && previous->length == r.length;
        // Blanking the code and prefix to the same width keeps the second "via" aligned under the
        // first. `previous` points into rs, which is not changed inside this loop.
        if (again) line = QString(line.size(), u' ');
        previous = &r;
        // A static route out of an interface alone is shown as a connected one is, without distance and metric.
        if (r.code == 'C' || r.code == 'L' || (r.code == 'S' && r.via.isEmpty()))
            line += QStringLiteral(" is directly connected, ") + r.interfaceName;
        else {
            // Only routes with a distance get here: a next-hop static route, or any other code
            // that is not C or L.
            line += QStringLiteral(" [%1/%2]").arg(r.distance).arg(r.metric);
            if (!r.via.isEmpty()) line += QStringLiteral(" via ") + r.via;
            // Age since the route came up. A route with no upSince entry counts from 0, so its age
            // is the whole of `now`.
            if (r.code == 'O') line += QStringLiteral(", ") + ageText(now - upSince.value(routeKey(d, r), 0));
            // A route with an interface but no next hop reads "is directly connected" after its
            // distance.
            if (!r.interfaceName.isEmpty())
                line += (r.via.isEmpty() ? QStringLiteral(" is directly connected, ") : QStringLiteral(", ")) + r.interfaceName;
        }
        out << line;
    }
    return out;
}

QStringList Network::ospfNeighbourTable(const Device& d) const {
    // Neighbours are read fresh each call from ospfNeighbours.
    if (d.ospf.isEmpty()) return {};  // no process: not even the heading
    QStringList out{QString(), QStringLiteral("Neighbor ID     Pri   State           Dead Time   Address         Interface")};
    const QVector<Neighbour> ns = ospfNeighbours(d);
    for (const Neighbour& n : ns) {
        // ospfDeadLeft gives seconds, shown as a clock value: 35 reads "00:00:35".
        const QString dead = QTime(0, 0).addSecs(ospfDeadLeft(d, n)).toString(QStringLiteral("hh:mm:ss"));
        // n.device indexes `devices`. The neighbour is named by the router ID of its device, not
        // by the address it was heard on.
        out << pad(ospfRouterId(devices[n.device]).text(), 16) + padRight(QString::number(n.priority), 3) + QStringLiteral("   ") +
                   pad(n.state, 16) + pad(dead, 12) + pad(n.address, 16) + n.interfaceName;
    }
    return out;
}

QStringList Network::vlanFull(const Device& d) const {
    // The full view repeats the brief table before adding the per-VLAN type table.
    QStringList out = vlanBrief(d);
    out << QString() << QStringLiteral("VLAN Type  SAID       MTU   Parent RingNo BridgeNo Stp  BrdgMode Trans1 Trans2")
        << QStringLiteral("---- ----- ---------- ----- ------ ------ -------- ---- -------- ------ ------");
    // SAID is 100000 plus the VLAN id, so VLAN 10 gets 100010. Every row shows MTU 1500, and only
    // the STP column varies.
    auto row = [](int id, const QString& type, const QString& stp) {
        return pad(QString::number(id), 5) + pad(type, 6) + pad(QString::number(100000 + id), 11) +
               QStringLiteral("1500  -      -      -        %1 -        0      0").arg(pad(stp, 4));
    };
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) out << row(it.key(), QStringLiteral("enet"), QStringLiteral("-"));
    // The four reserved rows are added here on every device, switch or not.
    out << row(1002, QStringLiteral("fddi"), QStringLiteral("-")) << row(1003, QStringLiteral("tr"), QStringLiteral("-"))
        << row(1004, QStringLiteral("fdnet"), QStringLiteral("ieee")) << row(1005, QStringLiteral("trnet"), QStringLiteral("ibm"));
    out << QString() << QStringLiteral("Remote SPAN VLANs")
        << QStringLiteral("------------------------------------------------------------------------------") << QString() << QString()
        << QStringLiteral("Primary Secondary Type              Ports")
        << QStringLiteral("------- --------- ----------------- ------------------------------------------");
    return out;
}

// A VLAN's ports are the switchports that are not trunking and that portCarries says carry it,
// listed by their short names.
QStringList Network::vlanBrief(const Device& d) const {
    QStringList out{QString(), QStringLiteral("VLAN Name                             Status    Ports"),
                    QStringLiteral("---- -------------------------------- --------- -------------------------------")};
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        QStringList ports;
        for (const Interface& i : d.interfaces)
            if (i.switchport && !trunking(d, i) && portCarries(d, i, it.key())) ports << InterfaceNames::shortName(i.name);
        const bool suspended = d.vlanSuspended.contains(it.key()), shut = d.vlanShutdown.contains(it.key());
        // Suspended and locally shut combine: both gives "sus/lshut", shut alone gives
        // "act/lshut", and neither gives "active".
        const QString state = suspended ? (shut ? QStringLiteral("sus/lshut") : QStringLiteral("suspended"))
                                        : (shut ? QStringLiteral("act/lshut") : QStringLiteral("active"));
        const QString head = pad(QString::number(it.key()), 5) + pad(it.value(), 33) + pad(state, 10);
        // A VLAN with no ports prints its heading with the trailing padding trimmed off.
        if (ports.isEmpty()) out << head.trimmed();
        // Ports go four to a line. Continuation lines are indented by 48 spaces (5 + 33 + 10
        // columns), and each full line that has more after it ends with a comma. Six ports give a
        // line of four ending in "," and then a line of two.
        for (qsizetype p = 0; p < ports.size(); p += 4) {
            const QString chunk = ports.mid(p, 4).join(QStringLiteral(", ")) + (p + 4 < ports.size() ? QStringLiteral(",") : QString());
            out << (p == 0 ? head : QString(48, u' ')) + chunk;
        }
    }
    // The reserved VLANs 1002–1005 are listed only on a switch.
    if (d.isSwitch)
        out << QStringLiteral("1002 fddi-default                     act/unsup") << QStringLiteral("1003 token-ring-default               act/unsup")
            << QStringLiteral("1004 fddinet-default                  act/unsup") << QStringLiteral("1005 trnet-default                    act/unsup");
    return out;
}

QStringList Network::interfacesTrunk(const Device& d) const {
    // Only switchports that trunk and whose line is up are listed. With none, the command prints
    // nothing at all, not even the headings.
    QVector<const Interface*> trunks;
    for (const Interface& i : d.interfaces)
        if (i.switchport && trunking(d, i) && lineUp(d, i)) trunks << &i;
    if (trunks.isEmpty()) return {};
    QStringList out{QString(), QStringLiteral("Port        Mode             Encapsulation  Status        Native vlan")};
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + pad(adminMode(*i, true), 17) + pad(QStringLiteral("802.1q"), 15) +
                   pad(QStringLiteral("trunking"), 14) + QString::number(i->nativeVlan);
    out << QString() << QStringLiteral("Port        Vlans allowed on trunk");
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + (i->allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i->allowedVlans);
    // The allowed VLANs that the switch has; every port forwards them (one switch's
    // view: no loop is blocked) and nothing is pruned, so the last two blocks agree.
    QStringList active;
    // The active list is the allowed VLANs that also exist on this switch, in the order of
    // d.vlans, as vlanListText renders them.
    for (const Interface* i : trunks) {
        QVector<int> vlans;
        for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it)
            if (i->allows(it.key())) vlans << it.key();
        active << pad(InterfaceNames::shortName(i->name), 12) + vlanListText(vlans);
    }
    out << QString() << QStringLiteral("Port        Vlans allowed and active in management domain") << active;
    out << QString() << QStringLiteral("Port        Vlans in spanning tree forwarding state and not pruned") << active;
    return out;
}

QStringList Network::interfacesSwitchport(const Device& d, const QString& only) const {
    QStringList out;
    // A VLAN the device does not define is named "Inactive".
    auto vlanOf = [&](int vlan) { return QStringLiteral("%1 (%2)").arg(vlan).arg(d.vlans.value(vlan, QStringLiteral("Inactive"))); };
    for (const Interface& i : d.interfaces) {
        // With a name given, only that switchport is shown. A routed port of that name gives no
        // output.
        if (!i.switchport || (!only.isEmpty() && i.name != only)) continue;
        // A port whose line is down reads "down" whatever its configured mode.
        const QString operational = !lineUp(d, i) ? QStringLiteral("down") : trunking(d, i) ? QStringLiteral("trunk") : QStringLiteral("static access");
        out << QStringLiteral("Name: ") + InterfaceNames::shortName(i.name) << QStringLiteral("Switchport: Enabled")
            << QStringLiteral("Administrative Mode: ") + adminMode(i, false) << QStringLiteral("Operational Mode: ") + operational
            << QStringLiteral("Administrative Trunking Encapsulation: dot1q")
            << QStringLiteral("Negotiation of Trunking: ") + (i.nonegotiate || (i.modeSet && !i.trunk) ? QStringLiteral("Off") : QStringLiteral("On"))
            << QStringLiteral("Access Mode VLAN: ") + vlanOf(i.accessVlan) << QStringLiteral("Trunking Native Mode VLAN: ") + vlanOf(i.nativeVlan)
            << QStringLiteral("Voice VLAN: ") + (i.voiceVlan ? vlanOf(i.voiceVlan) : QStringLiteral("none"))
            << QStringLiteral("Trunking VLANs Enabled: ") + (i.allowedVlans.isEmpty() ? QStringLiteral("ALL") : i.allowedVlans.toUpper())
            << QString();
    }
    return out;
}

QStringList Network::accessLists(const Device& d, const QString& only) const {
    QStringList out;
    for (const Acl& a : d.acls) {
        if (!only.isEmpty() && a.name != only) continue;
        // The list kind comes from a.extended. shownEntries decides which entries appear and in
        // what order.
        out << QStringLiteral("%1 IP access list %2").arg(a.extended ? QStringLiteral("Extended") : QStringLiteral("Standard"), a.name);
        // A standard list's action takes the width of "permit", so the addresses stand in one column.
        for (const AclEntry& e : shownEntries(a))
            out << QStringLiteral("    %1 %2 %3").arg(e.sequence).arg(a.extended ? e.action : e.action.leftJustified(6), e.text);
    }
    return out;
}

QStringList Network::natTranslations(const Device& d) const {
    QStringList rows;
    // Only static rules have standing translations. The outside columns are always "---".
    for (const NatRule& r : d.nat)
        if (r.isStatic) {
            // A rule with a protocol shows address:port on both ends. A plain rule shows addresses
            // only.
            auto end = [&](Ipv4 a, int port) { return r.protocol.isEmpty() ? a.text() : QStringLiteral("%1:%2").arg(a.text()).arg(port); };
            rows << pad(r.protocol.isEmpty() ? QStringLiteral("---") : r.protocol, 4) + pad(end(r.global, r.globalPort), 19) +
                        pad(end(r.local, r.localPort), 19) + pad(QStringLiteral("---"), 19) + QStringLiteral("---");
        }
    // With no static rules the command prints nothing, not even the header.
    if (rows.isEmpty()) return {};
    return QStringList{QStringLiteral("Pro Inside global      Inside local       Outside local      Outside global")} + rows;
}

QStringList Network::natStatistics(const Device& d) const {
    int statics = 0, extended = 0;
    for (const NatRule& r : d.nat)
        if (r.isStatic) {
            ++statics;
            // Adding a bool counts one for each static rule that names a protocol.
            extended += !r.protocol.isEmpty();
        }
    // %1 appears twice, so the total always equals the static count and the dynamic count is
    // always 0.
    QStringList out{QStringLiteral("Total active translations: %1 (%1 static, 0 dynamic; %2 extended)").arg(statics).arg(extended),
                    QStringLiteral("Outside interfaces:")};
    for (const Interface& i : d.interfaces)
        if (i.natSide == QLatin1String("outside")) out << QStringLiteral("  ") + i.name;
    out << QStringLiteral("Inside interfaces: ");
    for (const Interface& i : d.interfaces)
        if (i.natSide == QLatin1String("inside")) out << QStringLiteral("  ") + i.name;
    out << QStringLiteral("Hits: 0  Misses: 0") << QStringLiteral("Expired translations: 0") << QStringLiteral("Dynamic mappings:");
    // Dynamic rules are numbered from 1 in configuration order. A rule without a pool is shown as
    // overloading its interface.
    int id = 0;
    for (const NatRule& r : d.nat)
        if (!r.isStatic)
            out << QStringLiteral("-- Inside Source")
                << QStringLiteral("[Id: %1] access-list %2 %3 refcount 0")
                       .arg(++id)
                       .arg(r.list, r.pool.isEmpty() ? QStringLiteral("interface ") + r.interfaceName : QStringLiteral("pool ") + r.pool);
    return out;
}

QStringList Network::dhcpPools(const Device& d, const QString& only) const {
    QStringList out;
    for (const DhcpPool& p : d.pools) {
        if (!only.isEmpty() && p.name != only) continue;
        out << QString() << QStringLiteral("Pool %1 :").arg(p.name) << QStringLiteral(" Utilization mark (high/low)    : 100 / 0")
            << QStringLiteral(" Subnet size (first/next)       : 0 / 0");
        // A pool without a network reports zero addresses and no subnet.
        if (!p.network) {
            out << QStringLiteral(" Total addresses                : 0") << QStringLiteral(" Leased addresses               : 0")
                << QStringLiteral(" Pending event                  : none") << QStringLiteral(" 0 subnet is currently in the pool :");
            continue;
        }
        // The mask is read whenever a network is set, so a pool with a network is expected to
        // carry a mask too.
        const quint32 net = p.network->value & p.mask->value;
        const quint32 size = ~p.mask->value;
        // `size` is the host part of the mask. Network and broadcast are left out: a /24 gives
        // size 255 and total 254, and a /31 gives 0.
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
    // RSA key size 0 means no keys, so SSH is reported as disabled.
    if (d.rsaBits == 0)
        return {QStringLiteral("SSH Disabled - version 1.99"),
                QStringLiteral("%Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).")};
    // Version 2 reads 2.0 and version 1 reads 1.5. Any other value is the compatibility mode,
    // 1.99.
    const QString version = d.sshVersion == 2 ? QStringLiteral("2.0") : d.sshVersion == 1 ? QStringLiteral("1.5") : QStringLiteral("1.99");
    return {QStringLiteral("SSH Enabled - version ") + version,
            QStringLiteral("Authentication timeout: %1 secs; Authentication retries: %2")
                .arg(d.sshTimeout ? d.sshTimeout : 120)
                .arg(d.sshRetries >= 0 ? d.sshRetries : 3)};
}

QStringList Network::interfacesDetail(const Device& d, const QString& only) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (!only.isEmpty() && i.name != only) continue;
        // The protocol reads "up" only when the status is exactly "up".
        const QString st = status(d, i);
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        const QString type = InterfaceNames::typeOf(i.name);
        // Any type not listed here, a loopback included, reads "Loopback".
        out << QStringLiteral("  Hardware is %1").arg(type == QLatin1String("GigabitEthernet") ? QStringLiteral("Gigabit Ethernet")
                                                       : type == QLatin1String("FastEthernet")  ? QStringLiteral("Fast Ethernet")
                                                       : type == QLatin1String("Serial")        ? QStringLiteral("serial")
                                                       : type == QLatin1String("Vlan")          ? QStringLiteral("Ethernet SVI")
                                                                                                : QStringLiteral("Loopback"));
        if (!i.description.isEmpty()) out << QStringLiteral("  Description: ") + i.description;
        if (i.hasAddress) out << QStringLiteral("  Internet address is %1/%2").arg(i.address.text()).arg(maskLength(i.mask.value));
        // An MTU of 0 means unset and shows 1500. The bandwidth comes from bandwidthOf.
        out << QStringLiteral("  MTU %1 bytes, BW %2 Kbit/sec").arg(i.mtu ? i.mtu : 1500).arg(bandwidthOf(i));
        // A dot1q subinterface shows its encapsulation, which takes precedence over the switchport
        // line.
        if (i.dot1q) out << QStringLiteral("  Encapsulation 802.1Q Virtual LAN, Vlan ID  %1.").arg(i.dot1q);
        else if (i.switchport) out << QStringLiteral("  Switchport mode %1").arg(trunking(d, i) ? QStringLiteral("trunk") : QStringLiteral("access, VLAN %1").arg(i.accessVlan));
        if (!i.aclIn.isEmpty()) out << QStringLiteral("  Inbound access list is ") + i.aclIn;
        if (!i.aclOut.isEmpty()) out << QStringLiteral("  Outgoing access list is ") + i.aclOut;
    }
    return out;
}

QStringList Network::version(const Device& d) const {
    // Counts physical ports by type. Subinterfaces are skipped, and loopbacks and VLAN interfaces
    // count toward no line.
    int gig = 0, fast = 0, serial = 0;
    for (const Interface& i : d.interfaces) {
        if (InterfaceNames::isSubinterface(i.name)) continue;
        const QString type = InterfaceNames::typeOf(i.name);
        // Each comparison adds 1 or 0.
        gig += type == QLatin1String("GigabitEthernet");
        fast += type == QLatin1String("FastEthernet");
        serial += type == QLatin1String("Serial");
    }
    QStringList out{QStringLiteral("Network operating software, Version 15.2, RELEASE SOFTWARE"), QString(),
                    QStringLiteral("%1 uptime is 1 hour, 12 minutes").arg(d.hostname),
                    QStringLiteral("System image file is \"flash:base-15.2.bin\""), QString(),
                    QStringLiteral("%1 with 512K bytes of memory.").arg(d.isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"))};
    // A count line appears only when it is nonzero. The uptime, image and memory text are fixed.
    if (fast) out << QStringLiteral("%1 FastEthernet interfaces").arg(fast);
    if (gig) out << QStringLiteral("%1 Gigabit Ethernet interfaces").arg(gig);
    if (serial) out << QStringLiteral("%1 Serial interfaces").arg(serial);
    return out;
}

QStringList Network::ipProtocols(const Device& d) const {
    QStringList out;
    // One block per OSPF process. Its areas are the distinct areas of its network statements.
    for (const OspfProcess& p : d.ospf) {
        QSet<qint64> areas;
        for (const OspfNetwork& n : p.networks) areas.insert(n.area);
        int stubs = 0;
        // Stub areas are counted only among the areas that have a network statement. Every other
        // area counts as normal.
        for (const qint64 a : areas) stubs += p.stubAreas.contains(a);
        out << QString() << QStringLiteral("Routing Protocol is \"ospf %1\"").arg(p.id)
            << QStringLiteral("  Router ID %1").arg(ospfRouterId(d).text())
            << QStringLiteral("  Number of areas in this router is %1. %2 normal %3 stub 0 nssa").arg(areas.size()).arg(areas.size() - stubs).arg(stubs);
        // Originating a default or redistributing makes the router an ASBR.
        if (p.defaultOriginate || !p.redistribute.isEmpty()) out << QStringLiteral("  It is an autonomous system boundary router");
        if (!p.redistribute.isEmpty()) {
            QStringList kinds;
            // Each redistributed source carries a flag for whether subnets are included.
            for (auto r = p.redistribute.cbegin(); r != p.redistribute.cend(); ++r) kinds << r.key() + (r.value() ? QStringLiteral(", includes subnets in redistribution") : QString());
            out << QStringLiteral("  Redistributing External Routes from,");
            for (const QString& k : std::as_const(kinds)) out << QStringLiteral("    ") + k;
        }
        out << QStringLiteral("  Routing for Networks:");
        for (const OspfNetwork& n : p.networks)
            out << QStringLiteral("    %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        QStringList passive;
        // Passive interfaces are listed in the device's interface order, as p.isPassive reports
        // them.
        for (const Interface& i : d.interfaces)
            if (p.isPassive(i.name)) passive << i.name;
        if (!passive.isEmpty()) {
            out << QStringLiteral("  Passive Interface(s):");
            for (const QString& i : passive) out << QStringLiteral("    ") + i;
        }
        out << QStringLiteral("  Distance: (default is 110)");
    }
    return out;
}

QStringList Network::ipOspf(const Device& d) const {
    QStringList out;
    for (const OspfProcess& p : d.ospf) {
        // Areas start from the network statements with a count of 0. The map keeps them in
        // ascending order, so area 0 is listed first as BACKBONE.
        QMap<qint64, int> areas;  // area -> interfaces in it
        for (const OspfNetwork& n : p.networks) areas.insert(n.area, 0);
        for (const Interface& i : d.interfaces) {
            qint64 area = 0;
            const OspfProcess* in = nullptr;
            // Only interfaces that ospfEnabled assigns to this very process (compared by address)
            // are counted. An area reached by an interface but missing from the statements is
            // added by ++.
            if (ospfEnabled(d, i, &area, &in) && in == &p) ++areas[area];
        }
        int stubs = 0;
        // Stub count over the areas in the map, so the normal count is the rest.
        for (auto it = areas.cbegin(); it != areas.cend(); ++it) stubs += p.stubAreas.contains(it.key());
        out << QStringLiteral(" Routing Process \"ospf %1\" with ID %2").arg(p.id).arg(ospfRouterId(d).text());
        if (p.defaultOriginate || !p.redistribute.isEmpty()) out << QStringLiteral(" It is an autonomous system boundary router");
        out << QStringLiteral(" Reference bandwidth unit is %1 mbps").arg(p.referenceBandwidth)
            << QStringLiteral(" Number of areas in this router is %1. %2 normal %3 stub 0 nssa").arg(areas.size()).arg(areas.size() - stubs).arg(stubs);
        for (auto it = areas.cbegin(); it != areas.cend(); ++it) {
            out << (it.key() == 0 ? QStringLiteral("    Area BACKBONE(0)") : QStringLiteral("    Area %1").arg(it.key()))
                << QStringLiteral("        Number of interfaces in this area is %1").arg(it.value());
            if (p.stubAreas.contains(it.key())) out << QStringLiteral("        It is a stub area");
        }
    }
    return out;
}

QStringList Network::ipOspfInterface(const Device& d, const QString& only) const {
    QStringList out;
    // Neighbours are computed once and matched to each interface by interface name.
    const QVector<Neighbour> neighbours = ospfNeighbours(d);
    for (const Interface& i : d.interfaces) {
        if (!only.isEmpty() && i.name != only) continue;
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        // In the full listing, interfaces without OSPF are skipped silently. A named interface
        // without OSPF gets an error line instead.
        if (!ospfEnabled(d, i, &area, &p)) {
            if (!only.isEmpty()) out << QStringLiteral("%OSPF: OSPF not enabled on ") + i.name;
            continue;
        }
        const QString st = status(d, i);
        // A point-to-point link is typed POINT_TO_POINT and skips the DR lines. A loopback
        // overrides both.
        const bool serial = pointToPoint(i);
        const bool loopback = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
        int count = 0, adjacent = 0;
        for (const Neighbour& n : neighbours)
            if (n.interfaceName == i.name) {
                ++count;
                // Adding a bool counts the neighbours that have reached full state.
                adjacent += n.full();
            }
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"))
            << QStringLiteral("  Internet Address %1/%2, Area %3").arg(i.address.text()).arg(maskLength(i.mask.value)).arg(area)
            << QStringLiteral("  Process ID %1, Router ID %2, Network Type %3, Cost: %4")
                   .arg(p->id)
                   .arg(ospfRouterId(d).text(), loopback ? QStringLiteral("LOOPBACK") : serial ? QStringLiteral("POINT_TO_POINT") : QStringLiteral("BROADCAST"))
                   .arg(ospfCost(d, i));
        // A loopback stops after its stub host line: it has no state, timers or neighbours.
        if (loopback) {
            out << QStringLiteral("  Loopback interface is treated as a stub Host");
            continue;
        }
        const OspfRole role = ospfRole(d, i);
        out << QStringLiteral("  Transmit Delay is 1 sec, State %1, Priority %2").arg(role.state).arg(i.ospfPriority);
        if (!serial) {
            // role.dr and role.bdr name a port as "device|interface". An empty port, or one whose
            // device or interface cannot be found, prints "No designated router on this network"
            // in lower case.
            auto named = [&](const QString& port, const char* what) {
                const qsizetype bar = port.indexOf(u'|');
                const Device* od = port.isEmpty() ? nullptr : find(port.left(bar));
                const Interface* oi = od ? od->findInterface(port.mid(bar + 1)) : nullptr;
                if (!oi) return QStringLiteral("  No %1 on this network").arg(QString::fromLatin1(what).toLower());
                return QStringLiteral("  %1 (ID) %2, Interface address %3").arg(QString::fromLatin1(what), ospfRouterId(*od).text(), oi->address.text());
            };
            out << named(role.dr, "Designated Router") << named(role.bdr, "Backup Designated router");
        }
        // Wait uses the same value as Dead (%2 twice). Retransmit is fixed at 5.
        out << QStringLiteral("  Timer intervals configured, Hello %1, Dead %2, Wait %2, Retransmit 5").arg(i.ospfHello()).arg(i.ospfDead());
        // A passive interface sends no hellos, so no neighbour counts are shown for it.
        if (p->isPassive(i.name)) out << QStringLiteral("    No Hellos (Passive interface)");
        else out << QStringLiteral("  Neighbor Count is %1, Adjacent neighbor count is %2").arg(count).arg(adjacent);
    }
    return out;
}

QStringList Network::ipOspfInterfaceBrief(const Device& d) const {
    QStringList rows;
    const QVector<Neighbour> neighbours = ospfNeighbours(d);
    for (const Interface& i : d.interfaces) {
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        if (!ospfEnabled(d, i, &area, &p)) continue;
        const QString type = InterfaceNames::typeOf(i.name);
        int count = 0, adjacent = 0;
        for (const Neighbour& n : neighbours)
            if (n.interfaceName == i.name) {
                ++count;
                adjacent += n.full();
            }
        const QString role = ospfRole(d, i).state;
        // Abbreviations in order of precedence: a loopback is LOOP, any status other than up is
        // DOWN, DROTHER becomes DROTH and POINT_TO_POINT becomes P2P. Any other role (DR, BDR) is
        // shown as given.
        const QString state = type == QLatin1String("Loopback")    ? QStringLiteral("LOOP")
                              : status(d, i) != QLatin1String("up") ? QStringLiteral("DOWN")
                              : role == QLatin1String("DROTHER")    ? QStringLiteral("DROTH")
                              : role == QLatin1String("POINT_TO_POINT") ? QStringLiteral("P2P")
                                                                        : role;
        // The last column is full neighbours over all neighbours, for example 1/2.
        rows << pad(InterfaceNames::shortName(i.name), 13) + pad(QString::number(p->id), 6) + pad(QString::number(area), 16) +
                    pad(QStringLiteral("%1/%2").arg(i.address.text()).arg(maskLength(i.mask.value)), 19) +
                    pad(QString::number(ospfCost(d, i)), 6) + pad(state, 6) + QStringLiteral("%1/%2").arg(adjacent).arg(count);
    }
    // Without OSPF interfaces the command prints nothing, not even the header.
    if (rows.isEmpty()) return {};
    return QStringList{QStringLiteral("Interface    PID   Area            IP Address/Mask    Cost  State Nbrs F/C")} + rows;
}

QStringList Network::ipInterface(const Device& d, const QString& only) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (!only.isEmpty() && i.name != only) continue;
        const QString st = status(d, i);
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        // An unaddressed interface gets one line: DHCP pending, or IP processing disabled.
        if (!i.hasAddress) {
            out << (i.dhcpClient ? QStringLiteral("  Internet address will be negotiated using DHCP")
                                 : QStringLiteral("  Internet protocol processing disabled"));
            continue;
        }
        out << QStringLiteral("  Internet address is %1/%2").arg(i.address.text()).arg(maskLength(i.mask.value))
            << QStringLiteral("  Broadcast address is 255.255.255.255");
        // Secondary addresses come as address and mask pairs, shown with prefix lengths.
        for (const auto& [a, m] : i.secondaries) out << QStringLiteral("  Secondary address %1/%2").arg(a.text()).arg(maskLength(m.value));
        for (const Ipv4& a : i.helperAddresses) out << QStringLiteral("  Helper address is ") + a.text();
        auto either = [](bool on, const char* yes, const char* no) { return QString::fromLatin1(on ? yes : no); };
        // The IP MTU falls back to the interface MTU, then to 1500.
        out << QStringLiteral("  MTU is %1 bytes").arg(i.ipMtu ? i.ipMtu : i.mtu ? i.mtu : 1500)
            << QStringLiteral("  Directed broadcast forwarding is ") + either(i.directedBroadcast, "enabled", "disabled")
            << QStringLiteral("  Outgoing access list is %1").arg(i.aclOut.isEmpty() ? QStringLiteral("not set") : i.aclOut)
            << QStringLiteral("  Inbound  access list is %1").arg(i.aclIn.isEmpty() ? QStringLiteral("not set") : i.aclIn)
            << QStringLiteral("  Proxy ARP is ") + either(i.proxyArp, "enabled", "disabled")
            << QStringLiteral("  ICMP redirects are ") + either(i.ipRedirects, "always sent", "never sent")
            << QStringLiteral("  ICMP unreachables are ") + either(i.ipUnreachables, "always sent", "never sent");
        qint64 area = 0;
        // The OSPF line appears only when ospfEnabled places the interface in an area.
        if (ospfEnabled(d, i, &area)) out << QStringLiteral("  OSPF enabled in area %1").arg(area);
    }
    return out;
}

namespace {

// "Gig 0/1" as the neighbour table names an interface.
QString cdpName(const QString& full) {
    // The type keeps its first three letters: "FastEthernet0/2" becomes "Fas 0/2".
    const QString type = InterfaceNames::typeOf(full);
    return type.left(3) + u' ' + full.mid(type.size());
}

}  // namespace

// The neighbour a device's interface hears of by discovery: both ends must run it.
namespace {
bool discovers(const Device& d, const Interface& i, const Device* od, const Interface* oi) {
    // When the far interface is unknown, only the far device's global setting is checked.
    return d.cdpRun && i.cdpEnabled && od && od->cdpRun && (!oi || oi->cdpEnabled);
}
}  // namespace

QStringList Network::cdpNeighbours(const Device& d) const {
    // With discovery off globally, the command prints one error line.
    if (!d.cdpRun) return {QStringLiteral("% CDP is not enabled")};
    QStringList out{QStringLiteral("Capability Codes: R - Router, S - Switch, I - IGMP, H - Host"), QString(),
                    QStringLiteral("Device ID        Local Intrfce     Holdtme    Capability  Platform  Port ID")};
    int count = 0;
    for (const Interface& i : d.interfaces) {
        // Subinterfaces and ports whose line is down have no neighbours.
        if (InterfaceNames::isSubinterface(i.name) || !lineUp(d, i)) continue;
        // peer gives the far end as a pair of device name and interface name.
        const auto other = peer(d.name, i.name);
        const Device* od = other ? find(other->first) : nullptr;
        if (!od || !discovers(d, i, od, od->findInterface(other->second))) continue;
        ++count;
        // Holdtime is fixed at 163. The capability and platform columns depend only on whether the
        // far device is a switch.
        out << pad(od->hostname, 17) + pad(cdpName(i.name), 18) + pad(QStringLiteral("163"), 11) +
                   pad(od->isSwitch ? QStringLiteral("S I") : QStringLiteral("R"), 12) +
                   pad(od->isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"), 10) + cdpName(other->second);
    }
    out << QString() << QStringLiteral("Total cdp entries displayed : %1").arg(count);
    return out;
}

QString Network::macOf(const Device& d, const QString& interfaceName) {
    // Subinterfaces share their port's address; a switch's VLAN interfaces share the switch's.
    const QString owner = InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan") ? QStringLiteral("Vlan")
                                                                                      : InterfaceNames::parentOf(interfaceName);
    // An MD5 of "device/owner" in hex. The same names always give the same address.
    const QByteArray h = QCryptographicHash::hash((d.name + u'/' + owner).toUtf8(), QCryptographicHash::Md5).toHex();
    // The result has the form "00xx.xxxx.xxxx": "00" followed by the first ten hex digits of the
    // hash, split 2, 4 and 4.
    return QStringLiteral("00%1.%2.%3").arg(QString::fromLatin1(h.left(2)), QString::fromLatin1(h.mid(2, 4)),
                                            QString::fromLatin1(h.mid(6, 4)));
}

QStringList Network::macAddressTable(const Device& d) const {
    QStringList out{QStringLiteral("          Mac Address Table"), QStringLiteral("-------------------------------------------"), QString(),
                    QStringLiteral("Vlan    Mac Address       Type        Ports"),
                    QStringLiteral("----    -----------       --------    -----")};
    // This switch's index in `devices`, used to seed the flood guard below.
    const int self = indexOf(d.name);
    // What each port has heard from: the interfaces beyond it, in each VLAN it carries.
    struct Row {
        int vlan;
        QString mac, port;
    };
    QVector<Row> rows;
    for (const Interface& p : d.interfaces) {
        // Only switchports that are up and have a peer can have learned anything.
        if (!p.switchport || !lineUp(d, p)) continue;
        const auto other = peer(d.name, p.name);
        if (!other) continue;
        for (auto v = d.vlans.cbegin(); v != d.vlans.cend(); ++v) {
            const int vlan = v.key();
            const bool trunk = trunking(d, p);
            // A VLAN is skipped when the port does not carry it or when vlanCarries rules it out
            // on this switch.
            if (!portCarries(d, p, vlan) || !vlanCarries(d, vlan)) continue;
            QSet<quint64> floods;
            // A flood key is device index shifted left 16, OR the VLAN. Seeding it with this
            // switch keeps the search from coming back in.
            floods.insert((quint64(self) << 16) | quint64(vlan));  // not back into this switch
            QVector<Endpoint> beyond;
            // The frame leaves tagged unless the VLAN is the port's native VLAN (on a trunk) or
            // its access VLAN, which gives 0. On a trunk with native 1, VLAN 10 goes as tag 10 and
            // VLAN 1 as 0.
            const int tag = trunk ? (vlan != p.nativeVlan ? vlan : 0) : (vlan != p.accessVlan ? vlan : 0);
            // arrive walks from the far end and fills `beyond` with the endpoints that the frame
            // reaches.
            arrive(indexOf(other->first), other->second, tag, floods, beyond);
            QStringList macs;
            for (const Endpoint& e : std::as_const(beyond)) {
                const QString mac = macOf(devices[e.device], e.interfaceName);
                // Endpoints that share a port address (subinterfaces, VLAN interfaces) give that
                // address only once per port and VLAN.
                if (!macs.contains(mac)) macs << mac;
            }
            macs.sort();
            for (const QString& mac : std::as_const(macs)) rows.push_back({vlan, mac, InterfaceNames::shortName(p.name)});
        }
    }
    // The static entries first, as the switch keeps them; a learned address they name is theirs.
    QVector<Row> statics;
    for (const StaticMac& m : d.staticMacs) statics.push_back({m.vlan, m.mac, InterfaceNames::shortName(m.interfaceName)});
    // A learned row with the same VLAN and address as a static entry is dropped, whatever its
    // port.
    rows.removeIf([&](const Row& r) {
        return std::any_of(statics.cbegin(), statics.cend(), [&](const Row& x) { return x.vlan == r.vlan && x.mac == r.mac; });
    });
    // Stable sorts order the rows by VLAN and keep the port order and sorted addresses within each
    // VLAN.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.vlan < b.vlan; });
    std::stable_sort(statics.begin(), statics.end(), [](const Row& a, const Row& b) { return a.vlan < b.vlan; });
    for (const Row& r : std::as_const(statics))
        out << padRight(QString::number(r.vlan), 4) + QStringLiteral("    ") + pad(r.mac, 18) + pad(QStringLiteral("STATIC"), 12) + r.port;
    for (const Row& r : std::as_const(rows))
        out << padRight(QString::number(r.vlan), 4) + QStringLiteral("    ") + pad(r.mac, 18) + pad(QStringLiteral("DYNAMIC"), 12) + r.port;
    // The total counts the static and learned rows shown.
    out << QStringLiteral("Total Mac Addresses for this criterion: %1").arg(rows.size() + statics.size());
    return out;
}

QStringList Network::interfacesStatus(const Device& d) const {
    QStringList out{QString(), QStringLiteral("Port      Name               Status       Vlan       Duplex  Speed Type")};
    for (const Interface& i : d.interfaces) {
        if (!i.switchport) continue;
        const bool up = lineUp(d, i);
        const bool gig = InterfaceNames::typeOf(i.name) == QLatin1String("GigabitEthernet");
        // Shutdown reads "disabled", a line that is up reads "connected", and anything else reads
        // "notconnect".
        const QString state = i.shutdown ? QStringLiteral("disabled") : up ? QStringLiteral("connected") : QStringLiteral("notconnect");
        // A configured value other than "auto" is shown as set. Otherwise an up port shows the
        // negotiated "a-full" and "a-1000" or "a-100", and a down port shows "auto".
        const QString duplex = !i.duplex.isEmpty() && i.duplex != QLatin1String("auto") ? i.duplex
                               : up                                                   ? QStringLiteral("a-full")
                                                                                      : QStringLiteral("auto");
        const QString speed = !i.speed.isEmpty() && i.speed != QLatin1String("auto") ? i.speed
                              : up ? (gig ? QStringLiteral("a-1000") : QStringLiteral("a-100"))
                                   : QStringLiteral("auto");
        // The description is cut to 18 characters so it stays in its column.
        out << pad(InterfaceNames::shortName(i.name), 10) + pad(i.description.left(18), 19) + pad(state, 13) +
                   pad(trunking(d, i) ? QStringLiteral("trunk") : QString::number(i.accessVlan), 11) + padRight(duplex, 6) +
                   padRight(speed, 7) + u' ' + (gig ? QStringLiteral("10/100/1000BaseTX") : QStringLiteral("10/100BaseTX"));
    }
    return out;
}

QStringList Network::dhcpBindings(const Device&) const {
    // No host of the topology asks for an address.
    return {QStringLiteral("IP address       Client-ID/              Lease expiration        Type"),
            QStringLiteral("                 Hardware address")};
}

// ---- More looks ------------------------------------------------------------------

QStringList Network::ipRouteTo(const Device& d, Ipv4 address) const {
    // The most specific route that holds the address. The default route holds every
    // address but answers for none of them: only its own, 0.0.0.0, finds it.
    const Route* best = nullptr;
    const QVector<Route> rs = routes(d);
    for (const Route& r : rs) {
        if (r.length == 0 && address.value != 0) continue;
        if ((address.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length)) best = &r;
    }
    // An address in a classful network the table holds some subnet of is a subnet it lacks.
    if (!best) {
        const quint32 first = address.value >> 24;
        // The class mask from the first octet: below 128 gives /8, below 192 gives /16, otherwise
        // /24.
        const quint32 major = maskOf(first < 128 ? 8 : first < 192 ? 16 : 24);
        const bool known = std::any_of(rs.cbegin(), rs.cend(), [&](const Route& r) {
            return r.length >= maskLength(major) && (r.network.value & major) == (address.value & major);
        });
        return {known ? QStringLiteral("% Subnet not in table") : QStringLiteral("% Network not in table")};
    }
    const Route& r = *best;
    // A route wider than its address's class is a supernet.
    const quint32 lead = r.network.value >> 24;
    const int classful = lead < 128 ? 8 : lead < 192 ? 16 : 24;
    QString head = QStringLiteral("Routing entry for %1/%2").arg(r.network.text()).arg(r.length);
    if (r.length < classful) head += QStringLiteral(", supernet");
    const bool ospf = r.code == 'O';
    // OSPF routes name the device's first process. An empty list yields a default-constructed
    // process.
    const QString source = r.code == 'S' ? QStringLiteral("static") : ospf ? QStringLiteral("ospf %1").arg(d.ospf.value(0).id)
                                                                           : QStringLiteral("connected");
    QString known = QStringLiteral("  Known via \"%1\", distance %2, metric %3").arg(source).arg(r.distance).arg(r.metric);
    if (r.code == 'C' || r.code == 'L') known += QStringLiteral(" (connected, via interface)");
    else if (r.code == 'S' && r.via.isEmpty()) known += QStringLiteral(" (connected)");
    if (r.candidateDefault) known += QStringLiteral(", candidate default path");
    // Intra- and inter-area routes say their type here. An external route gives its type in the
    // Tag line instead.
    if (ospf) known += r.external ? QString() : r.interArea ? QStringLiteral(", type inter area") : QStringLiteral(", type intra area");
    QStringList out{head, known};
    const QString age = ospf ? ageText(now - upSince.value(routeKey(d, r), 0)) : QString();
    if (ospf && r.external) {
        // An external route: the process that sends it, its type, the way to its sender.
        int tag = 0;
        // The tag is the first nonzero process id on the originating device. A route with no
        // origin (-1) keeps tag 0.
        if (r.origin >= 0)
            for (const OspfProcess& p : devices[r.origin].ospf) tag = tag ? tag : p.id;
        out << QStringLiteral("  Tag %1, type extern %2, forward metric %3").arg(tag).arg(r.externalType).arg(r.forwardMetric);
    }
    if (ospf) out << QStringLiteral("  Last update from %1 on %2, %3 ago").arg(r.via, r.interfaceName, age);
    out << QStringLiteral("  Routing Descriptor Blocks:");
    if (ospf) {
        // "from" is the originator's router ID when the origin is known, otherwise the next hop.
        const QString from = r.origin >= 0 ? ospfRouterId(devices[r.origin]).text() : r.via;
        out << QStringLiteral("  * %1, from %2, %3 ago, via %4").arg(r.via, from, age, r.interfaceName);
    } else if (r.via.isEmpty()) {
        out << QStringLiteral("  * directly connected, via %1").arg(r.interfaceName);
    } else {
        out << QStringLiteral("  * %1%2").arg(r.via, r.interfaceName.isEmpty() ? QString() : QStringLiteral(", via ") + r.interfaceName);
    }
    out << QStringLiteral("      Route metric is %1, traffic share count is 1").arg(r.metric);
    return out;
}

namespace {

// The link-local address an interface makes from its hardware address.
QString linkLocal(const QString& mac) {
    // Modified EUI-64: the dots are dropped, bit 0x02 of the first byte is flipped and FFFE is put
    // in the middle. For "0012.3456.789a" the EUI becomes "021234FFFE56789a".
    const QString hex = QString(mac).remove(u'.');
    const uint first = hex.left(2).toUInt(nullptr, 16) ^ 0x02;
    const QString eui = QStringLiteral("%1%2FFFE%3").arg(first, 2, 16, QLatin1Char('0')).arg(hex.mid(2, 4), hex.mid(6, 6));
    Ipv6 a;
    // fe80 in the first group. The four EUI groups fill groups 4–7, and groups 1–3 are left as
    // Ipv6 initialises them.
    a.groups[0] = 0xfe80;
    for (int g = 0; g < 4; ++g) a.groups[4 + g] = quint16(eui.mid(4 * g, 4).toUInt(nullptr, 16));
    return a.text();
}

}  // namespace

QStringList Network::ipv6InterfaceBrief(const Device& d) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        // Status and protocol in brackets, with the protocol "up" only for status "up".
        out << pad(i.name, 23) + QStringLiteral("[%1/%2]").arg(st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        // Only an interface with IPv6 addresses shows a link-local address.
        if (i.ipv6.isEmpty()) {
            out << QStringLiteral("    unassigned");
            continue;
        }
        out << QStringLiteral("    ") + linkLocal(macOf(d, i.name));
        // The prefix length is cut off. An address without '/' is shown whole, because left(-1)
        // returns the entire string.
        for (const QString& a : i.ipv6) out << QStringLiteral("    ") + a.left(a.indexOf(u'/'));
    }
    return out;
}

QStringList Network::ipv6Route(const Device& d) const {
    QStringList rows;
    int entries = 0;
    for (const Interface& i : d.interfaces) {
        // Interfaces whose line is down add no routes.
        if (!lineUp(d, i)) continue;
        for (const QString& a : i.ipv6) {
            const QString address = a.left(a.indexOf(u'/'));
            rows << QStringLiteral("C   %1 [0/0]").arg(ipv6PrefixText(a, true)) << QStringLiteral("     via %1, directly connected").arg(i.name)
                 << QStringLiteral("L   %1/128 [0/0]").arg(address) << QStringLiteral("     via %1, receive").arg(i.name);
            // Each address adds two entries, a connected prefix and a local /128. Each static
            // route adds one.
            entries += 2;
        }
    }
    for (const Ipv6Route& r : d.ipv6Routes) {
        rows << QStringLiteral("S   %1 [1/0]").arg(r.prefix) << QStringLiteral("     via %1").arg(r.nextHop);
        ++entries;
    }
    return QStringList{QStringLiteral("IPv6 Routing Table - default - %1 entries").arg(entries),
                       QStringLiteral("Codes: C - Connected, L - Local, S - Static"), QString()} +
           rows;
}

QStringList Network::interfacesDescription(const Device& d) const {
    QStringList out{QStringLiteral("Interface                      Status         Protocol Description")};
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        // The status is shortened only for "administratively down". The protocol reads "up" only
        // for status "up".
        out << pad(InterfaceNames::shortName(i.name), 31) + pad(st == QLatin1String("administratively down") ? QStringLiteral("admin down") : st, 15) +
                   pad(st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"), 9) + i.description;
    }
    return out;
}

QStringList Network::ipArp(const Device& d) const {
    QStringList out{QStringLiteral("Protocol  Address          Age (min)  Hardware Addr   Type   Interface")};
    const int self = indexOf(d.name);
    for (const Interface& i : d.interfaces) {
        // Only addressed interfaces that are up appear. Their own entry has age "-".
        if (!i.hasAddress || !lineUp(d, i)) continue;
        out << QStringLiteral("Internet  ") + pad(i.address.text(), 17) + padRight(QStringLiteral("-"), 9) + QStringLiteral("   ") +
                   pad(macOf(d, i.name), 16) + QStringLiteral("ARPA   ") + i.name;
        // The neighbours in the interface's subnet that answered.
        for (const Endpoint& e : segment(self, i.name)) {
            const Device& od = devices[e.device];
            const Interface* o = od.findInterface(e.interfaceName);
            // Both addresses are masked with this interface's mask, not the neighbour's.
            if (!o || !o->hasAddress || !lineUp(od, *o) || (o->address.value & i.mask.value) != (i.address.value & i.mask.value)) continue;
            out << QStringLiteral("Internet  ") + pad(o->address.text(), 17) + padRight(QStringLiteral("0"), 9) + QStringLiteral("   ") +
                       pad(macOf(od, o->name), 16) + QStringLiteral("ARPA   ") + i.name;
        }
    }
    return out;
}

QStringList Network::cdpNeighboursDetail(const Device& d) const {
    if (!d.cdpRun) return {QStringLiteral("% CDP is not enabled")};
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (InterfaceNames::isSubinterface(i.name) || !lineUp(d, i)) continue;
        const auto other = peer(d.name, i.name);
        const Device* od = other ? find(other->first) : nullptr;
        const Interface* oi = od ? od->findInterface(other->second) : nullptr;
        // A null far device fails discovers, so od is set whenever the entry is printed.
        if (!discovers(d, i, od, oi)) continue;
        out << QStringLiteral("-------------------------") << QStringLiteral("Device ID: ") + od->hostname
            << QStringLiteral("Entry address(es): ");
        // The far interface's address is listed only when it has one.
        if (oi && oi->hasAddress) out << QStringLiteral("  IP address: ") + oi->address.text();
        out << QStringLiteral("Platform: %1,  Capabilities: %2")
                   .arg(od->isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"),
                        od->isSwitch ? QStringLiteral("Switch IGMP") : QStringLiteral("Router"))
            << QStringLiteral("Interface: %1,  Port ID (outgoing port): %2").arg(i.name, other->second)
            << QStringLiteral("Holdtime : 163 sec") << QString() << QStringLiteral("Version :") << version(*od).value(0) << QString()
            << QStringLiteral("advertisement version: 2") << QStringLiteral("Duplex: full") << QString();
    }
    // Entries are counted by their separator lines, so the total equals the number of neighbours
    // printed.
    out << QStringLiteral("Total cdp entries displayed : %1").arg(out.count(QStringLiteral("-------------------------")));
    return out;
}

QStringList Network::spanningTree(const Device& d) const {
    // Only switches have trees.
    if (!d.isSwitch) return {QStringLiteral("No spanning tree instance exists.")};
    QStringList out;
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        const int vlan = it.key();
        if (!vlanCarries(d, vlan)) continue;  // a VLAN shut or suspended has no tree
        // One tree per VLAN: its root the switch of the lowest bridge priority ("spanning-tree
        // vlan N priority", 32768 unset), then of the lowest address.
        auto bridgePriority = [&](const Device& o) { return o.stpPriority.value(vlan, 32768); };
        // The candidates are every switch that defines the VLAN. Priority decides first, then the
        // address. Both addresses are lower-case hex of equal length, so the string comparison
        // follows numeric order.
        const Device* rootSwitch = &d;
        for (const Device& o : devices)
            if (o.isSwitch && o.vlans.contains(vlan) &&
                (bridgePriority(o) < bridgePriority(*rootSwitch) ||
                 (bridgePriority(o) == bridgePriority(*rootSwitch) && macOf(o, QStringLiteral("Vlan")) < macOf(*rootSwitch, QStringLiteral("Vlan")))))
                rootSwitch = &o;
        const QString rootMac = macOf(*rootSwitch, QStringLiteral("Vlan"));
        const bool root = rootSwitch == &d;
        QVector<const Interface*> ports;
        for (const Interface& i : d.interfaces)
            if (lineUp(d, i) && portCarries(d, i, vlan)) ports << &i;
        // A VLAN with no port that is up and carries it prints nothing.
        if (ports.isEmpty()) continue;
        // Away from the root, the first port towards another switch leads to it.
        auto portCost = [](const Interface* i) { return InterfaceNames::typeOf(i->name) == QLatin1String("FastEthernet") ? 19 : 4; };
        const Interface* rootPort = nullptr;
        for (const Interface* i : ports) {
            const auto other = peer(d.name, i->name);
            const Device* od = other ? find(other->first) : nullptr;
            // On a non-root switch the root port is the first listed port whose peer is a switch.
            // The search does not trace where that switch leads.
            if (!root && !rootPort && od && od->isSwitch) rootPort = i;
        }
        // The sys-id-ext adds the VLAN id: the default 32768 with VLAN 10 gives 32778.
        const QString priority = QString::number(bridgePriority(d) + vlan);
        out << QStringLiteral("VLAN%1").arg(vlan, 4, 10, QLatin1Char('0')) << QStringLiteral("  Spanning tree enabled protocol ieee")
            << QStringLiteral("  Root ID    Priority    %1").arg(bridgePriority(*rootSwitch) + vlan) << QStringLiteral("             Address     ") + rootMac
            << (root || !rootPort ? QStringLiteral("             This bridge is the root")
                                  : QStringLiteral("             Cost        %1").arg(portCost(rootPort)))
            << QStringLiteral("             Hello Time   2 sec  Max Age 20 sec  Forward Delay 15 sec") << QString()
            << QStringLiteral("  Bridge ID  Priority    %1  (priority %2 sys-id-ext %3)").arg(priority).arg(bridgePriority(d)).arg(vlan)
            << QStringLiteral("             Address     ") + macOf(d, QStringLiteral("Vlan"))
            << QStringLiteral("             Hello Time   2 sec  Max Age 20 sec  Forward Delay 15 sec")
            << QStringLiteral("             Aging Time  300 sec") << QString()
            << QStringLiteral("Interface           Role Sts Cost      Prio.Nbr Type")
            << QStringLiteral("------------------- ---- --- --------- -------- --------------------------------");
        int number = 0;
        // Every port forwards. A port's number in 128.N is its position among the listed ports,
        // starting at 1.
        for (const Interface* i : ports)
            out << pad(InterfaceNames::shortName(i->name), 20) + (i == rootPort ? QStringLiteral("Root") : QStringLiteral("Desg")) +
                       QStringLiteral(" FWD ") + pad(QString::number(portCost(i)), 10) + pad(QStringLiteral("128.%1").arg(++number), 9) +
                       QStringLiteral("P2p");
        out << QString();
    }
    return out;
}

QStringList Network::portSecurity(const Device& d, const QString& only) const {
    auto action = [](const Interface& i) {
        const QString v = i.secureViolation.isEmpty() ? QStringLiteral("shutdown") : i.secureViolation;
        // The violation mode defaults to shutdown and is capitalised, so "restrict" becomes
        // "Restrict".
        return v.left(1).toUpper() + v.mid(1);
    };
    // With a name given, one detail block is shown. An unknown name gives no output.
    if (!only.isEmpty()) {
        const Interface* i = d.findInterface(only);
        if (!i) return {};
        const bool on = i->portSecurity;
        return {QStringLiteral("Port Security              : %1").arg(on ? QStringLiteral("Enabled") : QStringLiteral("Disabled")),
                QStringLiteral("Port Status                : %1")
                    .arg(!on ? QStringLiteral("Secure-down") : lineUp(d, *i) ? QStringLiteral("Secure-up") : QStringLiteral("Secure-down")),
                QStringLiteral("Violation Mode             : ") + action(*i),
                QStringLiteral("Aging Time                 : 0 mins"),
                QStringLiteral("Aging Type                 : Absolute"),
                QStringLiteral("SecureStatic Address Aging : Disabled"),
                QStringLiteral("Maximum MAC Addresses      : %1").arg(i->secureMaximum),
                QStringLiteral("Total MAC Addresses        : 0"),
                QStringLiteral("Configured MAC Addresses   : 0"),
                QStringLiteral("Sticky MAC Addresses       : 0"),
                QStringLiteral("Last Source Address:Vlan   : 0000.0000.0000:0"),
                QStringLiteral("Security Violation Count   : 0")};
    }
    QStringList out{QStringLiteral("Secure Port  MaxSecureAddr  CurrentAddr  SecurityViolation  Security Action"),
                    QStringLiteral("                (Count)       (Count)          (Count)"),
                    QStringLiteral("---------------------------------------------------------------------------")};
    // The table lists only interfaces with port security on. The address and violation counts are
    // always 0.
    for (const Interface& i : d.interfaces)
        if (i.portSecurity)
            out << padRight(InterfaceNames::shortName(i.name), 11) + padRight(QString::number(i.secureMaximum), 15) +
                       padRight(QStringLiteral("0"), 13) + padRight(QStringLiteral("0"), 19) + padRight(action(i), 17);
    out << QStringLiteral("---------------------------------------------------------------------------")
        << QStringLiteral("Total Addresses in System (excluding one mac per port)     : 0")
        << QStringLiteral("Max Addresses limit in System (excluding one mac per port) : 8192");
    return out;
}

}  // namespace SimConsole
