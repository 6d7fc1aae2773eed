/*
 * Turns a simulated device's stored settings into the text of its running configuration, and holds
 * the helpers that decide how secrets and passwords appear in it. runningConfig walks the device's
 * sections in a fixed order and calls interfaceConfig once per interface. It uses secretValue for
 * secret lines and scrambledPassword for "7 " passwords, unless plain output is asked for. A
 * stored secret is either typed text, hashed when shown, or a digest that keptDigest marks with a
 * leading 0x01 character; secretOpens checks typed text against either form. unscrambledPassword
 * reverses scrambledPassword and accepts only text that scrambles back to exactly the shown form.
 */
#include "network.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>

namespace SimConsole {

namespace {

// Bytes XORed over the password by position, starting again from the first when the password is
// longer; unscrambledPassword uses them by the same position to undo it.
const QByteArray kScrambleKey("mOrvaLodrane");
// What stands before a digest kept for a secret given by its digest.
constexpr QChar kDigestMark(0x01);

}  // namespace

// Hashes the UTF-8 text with SHA-256 and base64-encodes the 32-byte digest into 44 characters. It
// keeps characters 0–3 and 4–25 as "$1$", four characters, "$" and 22 characters, 30 in all. The
// trailing padding never enters the result, so the output always matches isSecretDigest.
QString secretDigest(const QString& secret) {
    const QByteArray h = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toBase64();
    return QStringLiteral("$1$") + QString::fromLatin1(h.left(4)) + u'$' + QString::fromLatin1(h.mid(4, 22));
}

// Checks shape only: "$1$", four base64 characters, "$", then 22 more, anchored at both ends; it
// does not check that any secret produced it.
bool isSecretDigest(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\$1\\$[A-Za-z0-9+/]{4}\\$[A-Za-z0-9+/]{22}$"));
    return form.match(text).hasMatch();
}

// Marks a digest so that secretValue shows it as it is instead of hashing it again.
QString keptDigest(const QString& digest) { return kDigestMark + digest; }

// Gives the digest to show for a stored secret: empty stays empty, a marked digest loses its mark,
// and any other text is hashed with secretDigest.
QString secretValue(const QString& kept) {
    if (kept.isEmpty()) return {};
    return kept.startsWith(kDigestMark) ? kept.mid(1) : secretDigest(kept);
}

// An empty stored secret never opens. Otherwise typed text opens when it equals the stored text
// exactly, or when its digest equals the stored secret's digest, so a secret stored by digest
// opens with the text that produced it.
bool secretOpens(const QString& kept, const QString& typed) {
    return !kept.isEmpty() && (typed == kept || secretDigest(typed) == secretValue(kept));
}

// Scrambled, but the same password always reads the same.
QString scrambledPassword(const QString& password) {
    const QByteArray plain = password.toUtf8();
    // Starts with "0" and the byte count modulo 10, so a 12-byte password begins "02".
    QString out = QStringLiteral("0%1").arg(plain.size() % 10);
    // Each byte is XORed with the key byte at the same index modulo the key length and written as
    // two uppercase hex digits; a 3-byte password thus gives 2 + 6 = 8 characters.
    for (qsizetype i = 0; i < plain.size(); ++i)
        out += QStringLiteral("%1").arg(uint(uchar(plain[i]) ^ uchar(kScrambleKey[i % kScrambleKey.size()])), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

std::optional<QString> unscrambledPassword(const QString& shown) {
    // Rejects anything shorter than the two-character head plus one byte, odd lengths, and heads
    // that are not "0" followed by a digit.
    if (shown.size() < 4 || shown.size() % 2 != 0 || shown[0] != u'0' || !shown[1].isDigit()) return std::nullopt;
    QByteArray plain;
    for (qsizetype i = 2; i < shown.size(); i += 2) {
        bool ok = false;
        const uint byte = shown.mid(i, 2).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        // plain.size() counts the bytes already decoded, which is the same index scrambledPassword
        // used for this byte.
        plain += char(byte ^ uchar(kScrambleKey[plain.size() % kScrambleKey.size()]));
    }
    // The head digit must agree with the decoded length modulo 10.
    if (plain.size() % 10 != shown[1].digitValue()) return std::nullopt;
    // Invalid UTF-8 decodes to replacement characters, which scramble differently and so fail the
    // comparison below; lowercase hex still passes because the shown text is uppercased first.
    const QString text = QString::fromUtf8(plain);
    // Only a password the console itself would show this way.
    if (scrambledPassword(text) != shown.toUpper()) return std::nullopt;
    return text;
}

// Builds one interface's block: the name line first, then each setting indented by one space.
// Settings at their defaults are left out: zero, empty, the on-by-default ip and cdp flags when
// true, and 1 for VLANs, maximum and priority. Exactly one addressing form is written, chosen in
// this order: the switchport group, DHCP, static addresses, or "no ip address". The device
// argument is not read.
QStringList Network::interfaceConfig(const Device& d, const Interface& i) const {
    Q_UNUSED(d);
    QStringList c{QStringLiteral("interface ") + i.name};
    if (!i.description.isEmpty()) c << QStringLiteral(" description ") + i.description;
    if (i.bandwidth) c << QStringLiteral(" bandwidth %1").arg(i.bandwidth);
    if (i.mtu) c << QStringLiteral(" mtu %1").arg(i.mtu);
    // A tagged subinterface; with nativeDot1q set, tag 10 gives "encapsulation dot1Q 10 native".
    if (i.dot1q) c << QStringLiteral(" encapsulation dot1Q %1%2").arg(i.dot1q).arg(i.nativeDot1q ? QStringLiteral(" native") : QString());
    if (i.switchport) {
        if (i.trunkEncapsulation) c << QStringLiteral(" switchport trunk encapsulation dot1q");
        if (i.nativeVlan != 1) c << QStringLiteral(" switchport trunk native vlan %1").arg(i.nativeVlan);
        if (!i.allowedVlans.isEmpty()) c << QStringLiteral(" switchport trunk allowed vlan ") + i.allowedVlans;
        if (i.accessVlan != 1) c << QStringLiteral(" switchport access vlan %1").arg(i.accessVlan);
        // A port nobody set keeps its default mode, which the configuration does not name.
        if (i.modeSet) c << (i.trunk ? QStringLiteral(" switchport mode trunk") : QStringLiteral(" switchport mode access"));
        else if (!i.dynamic.isEmpty()) c << QStringLiteral(" switchport mode dynamic ") + i.dynamic;
        if (i.nonegotiate) c << QStringLiteral(" switchport nonegotiate");
        if (i.portSecurity) c << QStringLiteral(" switchport port-security");
        if (i.secureMaximum != 1) c << QStringLiteral(" switchport port-security maximum %1").arg(i.secureMaximum);
        if (!i.secureViolation.isEmpty()) c << QStringLiteral(" switchport port-security violation ") + i.secureViolation;
        if (i.secureSticky) c << QStringLiteral(" switchport port-security mac-address sticky");
        if (i.voiceVlan) c << QStringLiteral(" switchport voice vlan %1").arg(i.voiceVlan);
        if (!i.stormBroadcast.isEmpty()) c << QStringLiteral(" storm-control broadcast level ") + i.stormBroadcast;
        if (i.portfast) c << QStringLiteral(" spanning-tree portfast");
        if (i.portfastTrunk) c << QStringLiteral(" spanning-tree portfast trunk");
        if (i.bpduGuard) c << QStringLiteral(" spanning-tree bpduguard enable");
    } else if (i.dhcpClient) {
        c << QStringLiteral(" ip address dhcp");
    } else if (i.hasAddress) {
        // Secondary addresses come before the primary one, each with its mask.
        for (const auto& [a, m] : i.secondaries) c << QStringLiteral(" ip address %1 %2 secondary").arg(a.text(), m.text());
        c << QStringLiteral(" ip address %1 %2").arg(i.address.text(), i.mask.text());
    } else {
        c << QStringLiteral(" no ip address");
    }
    for (const Ipv4& a : i.helperAddresses) c << QStringLiteral(" ip helper-address ") + a.text();
    if (i.ipMtu) c << QStringLiteral(" ip mtu %1").arg(i.ipMtu);
    if (i.directedBroadcast) c << QStringLiteral(" ip directed-broadcast");
    if (!i.aclIn.isEmpty()) c << QStringLiteral(" ip access-group %1 in").arg(i.aclIn);
    if (!i.aclOut.isEmpty()) c << QStringLiteral(" ip access-group %1 out").arg(i.aclOut);
    // These three are on unless cleared, so only their "no" form is ever written.
    if (!i.ipRedirects) c << QStringLiteral(" no ip redirects");
    if (!i.ipUnreachables) c << QStringLiteral(" no ip unreachables");
    if (!i.proxyArp) c << QStringLiteral(" no ip proxy-arp");
    if (!i.natSide.isEmpty()) c << QStringLiteral(" ip nat ") + i.natSide;
    if (i.helloInterval) c << QStringLiteral(" ip ospf hello-interval %1").arg(i.helloInterval);
    if (i.deadInterval) c << QStringLiteral(" ip ospf dead-interval %1").arg(i.deadInterval);
    // "plain" stands for authentication with no keyword after it; any other value is written after
    // the keyword.
    if (i.ospfAuthentication == QLatin1String("plain")) c << QStringLiteral(" ip ospf authentication");
    else if (!i.ospfAuthentication.isEmpty()) c << QStringLiteral(" ip ospf authentication ") + i.ospfAuthentication;
    if (!i.ospfAuthKey.isEmpty()) c << QStringLiteral(" ip ospf authentication-key ") + i.ospfAuthKey;
    // Each key id with its md5 key, in the container's iteration order.
    for (auto k = i.ospfKeys.cbegin(); k != i.ospfKeys.cend(); ++k) c << QStringLiteral(" ip ospf message-digest-key %1 md5 %2").arg(k.key()).arg(k.value());
    if (!i.ospfNetworkType.isEmpty()) c << QStringLiteral(" ip ospf network ") + i.ospfNetworkType;
    if (i.ospfCost) c << QStringLiteral(" ip ospf cost %1").arg(i.ospfCost);
    if (i.ospfPriority != 1) c << QStringLiteral(" ip ospf priority %1").arg(i.ospfPriority);
    // The process-and-area line appears only when a process number is set; the area is printed as
    // stored.
    if (i.ospfProcess) c << QStringLiteral(" ip ospf %1 area %2").arg(i.ospfProcess).arg(i.ospfArea);
    for (const QString& a : i.ipv6) c << QStringLiteral(" ipv6 address ") + a;
    if (!i.duplex.isEmpty()) c << QStringLiteral(" duplex ") + i.duplex;
    if (!i.speed.isEmpty()) c << QStringLiteral(" speed ") + i.speed;
    if (!i.cdpEnabled) c << QStringLiteral(" no cdp enable");
    // shutdown is always the last line of the block.
    if (i.shutdown) c << QStringLiteral(" shutdown");
    return c;
}

// Returns the whole configuration: three header lines, then the body ending in "end". plain leaves
// passwords unscrambled and adds "!" lines for the key size and VLANs. Most sections close with a
// "!" only when they wrote something.
QStringList Network::runningConfig(const Device& d, bool plain) const {
    // An encrypted password appears as "7 " and its scrambled form, unless plain output is asked
    // for; otherwise the stored text is written as it is.
    auto password = [plain](const QString& p, bool encrypted) { return encrypted && !plain ? QStringLiteral("7 ") + scrambledPassword(p) : p; };
    QStringList c;
    c << QStringLiteral("!") << QStringLiteral("version 15.2");
    for (auto it = d.timestamps.cbegin(); it != d.timestamps.cend(); ++it) c << QStringLiteral("service timestamps %1 %2").arg(it.key(), it.value());
    if (d.passwordEncryption) c << QStringLiteral("service password-encryption");
    if (!d.dhcpService) c << QStringLiteral("no service dhcp");
    c << QStringLiteral("!") << QStringLiteral("hostname ") + d.hostname << QStringLiteral("!");
    // Logging as set, where it is not as the router starts.
    const qsizetype logging = c.size();
    // A zero buffer size turns buffering off. Size 4096 with no level writes nothing; 8192 with
    // level debugging gives "logging buffered 8192 debugging", and 4096 with level warnings gives
    // "logging buffered warnings".
    if (d.loggingBuffered == 0) c << QStringLiteral("no logging buffered");
    else if (d.loggingBuffered != 4096 || !d.loggingBufferedLevel.isEmpty())
        c << QStringLiteral("logging buffered") + (d.loggingBuffered != 4096 ? QStringLiteral(" %1").arg(d.loggingBuffered) : QString()) +
                 (d.loggingBufferedLevel.isEmpty() ? QString() : u' ' + d.loggingBufferedLevel);
    if (d.loggingConsole == QLatin1String("off")) c << QStringLiteral("no logging console");
    else if (!d.loggingConsole.isEmpty()) c << QStringLiteral("logging console ") + d.loggingConsole;
    if (c.size() > logging) c << QStringLiteral("!");
    // A secret always shows as a digest after "5 ", whether it was stored as text or as a marked
    // digest.
    if (!d.enableSecret.isEmpty()) c << QStringLiteral("enable secret 5 ") + secretValue(d.enableSecret);
    if (!d.enablePassword.isEmpty()) c << QStringLiteral("enable password ") + password(d.enablePassword, d.enablePasswordEncrypted);
    if (!d.enableWord().isEmpty()) c << QStringLiteral("!");
    // Written only when the two flags agree: a switch shows "ip routing" when routing is on, a
    // router shows "no ip routing" when it is off.
    if (d.isSwitch == d.ipRouting) c << (d.ipRouting ? QStringLiteral("ip routing") : QStringLiteral("no ip routing")) << QStringLiteral("!");
    if (d.ipv6Routing) c << QStringLiteral("ipv6 unicast-routing") << QStringLiteral("!");
    if (!d.dhcpConflictLogging) c << QStringLiteral("no ip dhcp conflict logging");
    // A negative count means unset and writes nothing; zero is written.
    if (d.dhcpPingPackets >= 0) c << QStringLiteral("ip dhcp ping packets %1").arg(d.dhcpPingPackets);
    // An excluded range whose two ends match is written as one address.
    for (const auto& e : d.dhcpExcluded)
        c << QStringLiteral("ip dhcp excluded-address ") + e.first.text() + (e.second == e.first ? QString() : u' ' + e.second.text());
    for (const DhcpPool& p : d.pools) {
        c << QStringLiteral("!") << QStringLiteral("ip dhcp pool ") + p.name;
        // A pool's mask is read whenever its network is set, so both must be set together.
        if (p.network) c << QStringLiteral(" network %1 %2").arg(p.network->text(), p.mask->text());
        if (!p.defaultRouters.isEmpty()) c << QStringLiteral(" default-router ") + p.defaultRouters.join(u' ');
        if (!p.dnsServers.isEmpty()) c << QStringLiteral(" dns-server ") + p.dnsServers.join(u' ');
        if (!p.domain.isEmpty()) c << QStringLiteral(" domain-name ") + p.domain;
        if (!p.netbiosServers.isEmpty()) c << QStringLiteral(" netbios-name-server ") + p.netbiosServers.join(u' ');
        if (!p.lease.isEmpty()) c << QStringLiteral(" lease ") + p.lease;
    }
    if (!d.dhcpExcluded.isEmpty() || !d.pools.isEmpty()) c << QStringLiteral("!");
    if (!d.domainLookup) c << QStringLiteral("no ip domain-lookup");
    if (!d.domainName.isEmpty()) c << QStringLiteral("ip domain-name ") + d.domainName;
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) {
        const User& u = it.value();
        // Privilege 1 is left out.
        const QString privilege = u.privilege != 1 ? QStringLiteral(" privilege %1").arg(u.privilege) : QString();
        // Password users go through the same "7 " handling as other passwords; secret users show
        // their digest after "secret 5 ".
        c << QStringLiteral("username %1%2 %3").arg(it.key(), privilege,
                                                    u.isPassword ? QStringLiteral("password ") + password(u.secret, u.encrypted)
                                                                 : QStringLiteral("secret 5 ") + secretValue(u.secret));
    }
    if (!d.domainLookup || !d.domainName.isEmpty() || !d.users.isEmpty()) c << QStringLiteral("!");
    if (!d.spanningTreeMode.isEmpty()) c << QStringLiteral("spanning-tree mode ") + d.spanningTreeMode << QStringLiteral("!");
    // The VLANs of one bridge priority together.
    QMap<int, QVector<int>> byPriority;
    // Turns VLAN-to-priority into priority-to-VLANs. The map then writes lines by rising priority,
    // so VLANs 10 and 20 at 4096 and VLAN 30 at 8192 give the 4096 line first.
    for (auto it = d.stpPriority.cbegin(); it != d.stpPriority.cend(); ++it) byPriority[it.value()] << it.key();
    for (auto it = byPriority.cbegin(); it != byPriority.cend(); ++it)
        c << QStringLiteral("spanning-tree vlan %1 priority %2").arg(vlanListText(it.value())).arg(it.key());
    if (!byPriority.isEmpty()) c << QStringLiteral("!");
    for (const QString& cause : d.errdisableCauses) c << QStringLiteral("errdisable recovery cause ") + cause;
    if (d.errdisableInterval) c << QStringLiteral("errdisable recovery interval %1").arg(d.errdisableInterval);
    if (!d.errdisableCauses.isEmpty() || d.errdisableInterval) c << QStringLiteral("!");
    for (const StaticMac& m : d.staticMacs) c << QStringLiteral("mac address-table static %1 vlan %2 interface %3").arg(m.mac).arg(m.vlan).arg(m.interfaceName);
    if (!d.staticMacs.isEmpty()) c << QStringLiteral("!");
    if (!d.vtpMode.isEmpty()) c << QStringLiteral("vtp mode ") + d.vtpMode << QStringLiteral("!");
    // Each interface block is closed by its own "!".
    for (const Interface& i : d.interfaces) c << interfaceConfig(d, i) << QStringLiteral("!");
    for (const OspfProcess& p : d.ospf) {
        c << QStringLiteral("router ospf %1").arg(p.id);
        if (p.routerId) c << QStringLiteral(" router-id ") + p.routerId->text();
        if (p.adjacencyLog == QLatin1String("none")) c << QStringLiteral(" no log-adjacency-changes");
        else if (!p.adjacencyLog.isEmpty()) c << QStringLiteral(" log-adjacency-changes ") + p.adjacencyLog;
        if (p.referenceBandwidth != 100) c << QStringLiteral(" auto-cost reference-bandwidth %1").arg(p.referenceBandwidth);
        // Each area's authentication, the areas in order.
        QMap<qint64, QString> authentications;
        for (const qint64 area : p.plainAreas) authentications.insert(area, QStringLiteral(" area %1 authentication").arg(area));
        // These are inserted after the plain areas, so an area in both lists keeps only the
        // message-digest line; the map key orders the lines by area number.
        for (const qint64 area : p.md5Areas) authentications.insert(area, QStringLiteral(" area %1 authentication message-digest").arg(area));
        c << authentications.values();
        for (const qint64 area : p.stubAreas) c << QStringLiteral(" area %1 stub").arg(area);
        for (auto r = p.redistribute.cbegin(); r != p.redistribute.cend(); ++r)
            c << QStringLiteral(" redistribute %1%2").arg(r.key(), r.value() ? QStringLiteral(" subnets") : QString());
        if (p.passiveDefault) c << QStringLiteral(" passive-interface default");
        // With passive-interface default, only the exceptions in active are listed, as "no
        // passive-interface"; otherwise the passive list is.
        for (const QString& i : p.passiveDefault ? p.active : p.passive)
            c << (p.passiveDefault ? QStringLiteral(" no passive-interface ") : QStringLiteral(" passive-interface ")) + i;
        for (const OspfNetwork& n : p.networks)
            c << QStringLiteral(" network %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        // always, metric and metric-type are appended only when set; metric-type 2 is left out.
        if (p.defaultOriginate)
            c << QStringLiteral(" default-information originate") + (p.defaultAlways ? QStringLiteral(" always") : QString()) +
                     (p.defaultMetric ? QStringLiteral(" metric %1").arg(*p.defaultMetric) : QString()) +
                     (p.defaultMetricType != 2 ? QStringLiteral(" metric-type %1").arg(p.defaultMetricType) : QString());
        c << QStringLiteral("!");
    }
    if (d.defaultGateway) c << QStringLiteral("ip default-gateway ") + d.defaultGateway->text();
    if (!d.ipClassless) c << QStringLiteral("no ip classless");
    if (!d.httpServer) c << QStringLiteral("no ip http server");
    if (d.natTimeout >= 0) c << QStringLiteral("ip nat translation timeout %1").arg(d.natTimeout);
    for (const NatPool& p : d.natPools)
        c << QStringLiteral("ip nat pool %1 %2 %3 netmask %4").arg(p.name, p.first.text(), p.last.text(), p.mask.text());
    for (const NatRule& r : d.nat) {
        // A static rule with a protocol maps ports and is marked extendable; without one it maps
        // addresses only. Dynamic rules use a pool when one is named, otherwise an interface.
        if (r.isStatic && !r.protocol.isEmpty())
            c << QStringLiteral("ip nat inside source static %1 %2 %3 %4 %5 extendable")
                     .arg(r.protocol, r.local.text())
                     .arg(r.localPort)
                     .arg(r.global.text())
                     .arg(r.globalPort);
        else if (r.isStatic)
            c << QStringLiteral("ip nat inside source static %1 %2").arg(r.local.text(), r.global.text());
        else if (!r.pool.isEmpty())
            c << QStringLiteral("ip nat inside source list %1 pool %2%3").arg(r.list, r.pool, r.overload ? QStringLiteral(" overload") : QString());
        else
            c << QStringLiteral("ip nat inside source list %1 interface %2%3")
                     .arg(r.list, r.interfaceName, r.overload ? QStringLiteral(" overload") : QString());
    }
    for (const StaticRoute& s : d.routes) {
        QString line = QStringLiteral("ip route %1 %2 ").arg(s.network.text(), s.mask.text());
        // The exit interface, when set, comes before the next hop; distance 1 and tag 0 are left
        // out.
        if (!s.exitInterface.isEmpty()) line += s.exitInterface + u' ';
        line += s.nextHop;
        if (s.distance != 1) line += QStringLiteral(" %1").arg(s.distance);
        if (!s.name.isEmpty()) line += QStringLiteral(" name ") + s.name;
        if (s.permanent) line += QStringLiteral(" permanent");
        if (s.tag) line += QStringLiteral(" tag %1").arg(s.tag);
        c << line;
    }
    if (d.sshTimeout) c << QStringLiteral("ip ssh time-out %1").arg(d.sshTimeout);
    if (d.sshRetries >= 0) c << QStringLiteral("ip ssh authentication-retries %1").arg(d.sshRetries);
    if (d.sshVersion) c << QStringLiteral("ip ssh version %1").arg(d.sshVersion);
    for (const Ipv6Route& r : d.ipv6Routes) c << QStringLiteral("ipv6 route %1 %2").arg(r.prefix, r.nextHop);
    c << QStringLiteral("!");
    for (const Acl& a : d.acls) {
        // A named list's lines stand under its head; a numbered list's each name it.
        const QString lead = a.named ? QStringLiteral(" ") : QStringLiteral("access-list %1 ").arg(a.name);
        if (a.named)
            c << QStringLiteral("ip access-list %1 %2").arg(a.extended ? QStringLiteral("extended") : QStringLiteral("standard"), a.name);
        // The remarks by the entry they follow, in the order typed.
        QHash<int, QStringList> after;
        for (const AclRemark& r : a.remarks) after[r.after] << lead + QStringLiteral("remark ") + r.text;
        // take removes each group as it is written. Remarks keyed 0 come before the first entry,
        // and a missing key yields an empty list that adds nothing.
        c << after.take(0);
        for (const AclEntry& e : shownEntries(a)) {
            c << lead + e.action + u' ' + e.config;
            // Remarks keyed to this entry's sequence follow it directly.
            c << after.take(e.sequence);
        }
        // Remarks after an entry that has gone stand at the end.
        for (const AclRemark& r : a.remarks)
            if (after.contains(r.after)) c << lead + QStringLiteral("remark ") + r.text;
    }
    if (!d.acls.isEmpty()) c << QStringLiteral("!");
    if (!d.cdpRun) c << QStringLiteral("no cdp run") << QStringLiteral("!");
    if (d.lldpRun) c << QStringLiteral("lldp run") << QStringLiteral("!");
    // The size before the banners lets the "!" below appear only when a banner was written.
    const qsizetype banners = c.size();
    // Banners are written exec, login, then motd. Each text is split at newlines, with "^C"
    // opening the first line and closing the last, so "Hi" gives "banner motd ^CHi^C".
    for (const auto& [kind, banner] : {QPair<QString, const QString*>{QStringLiteral("exec"), &d.bannerExec},
                                       {QStringLiteral("login"), &d.bannerLogin},
                                       {QStringLiteral("motd"), &d.banner}}) {
        if (banner->isEmpty()) continue;
        QStringList text = banner->split(u'\n');
        text.first().prepend(QStringLiteral("banner %1 ^C").arg(kind));
        text.last().append(QStringLiteral("^C"));
        c << text;
    }
    if (c.size() > banners) c << QStringLiteral("!");
    // Neighbouring lines with the same settings stand as one range; vty 0 4 and
    // vty 5 15 are always apart.
    for (qsizetype k = 0; k < d.lines.size();) {
        const LineConfig& l = d.lines[k];
        qsizetype end = k + 1;
        while (end < d.lines.size() && d.lines[end].kind == l.kind && d.lines[end].sameSettings(l) && d.lines[end].number != 5) ++end;
        // last is the number of the final line in the run; a run of one prints a single number.
        const int last = d.lines[end - 1].number;
        // Console lines are named by their first number only.
        c << (l.kind == QLatin1String("con") ? QStringLiteral("line con %1").arg(l.number)
                                            : last == l.number ? QStringLiteral("line vty %1").arg(l.number)
                                                               : QStringLiteral("line vty %1 %2").arg(l.number).arg(last));
        if (!l.execTimeout.isEmpty()) c << QStringLiteral(" exec-timeout ") + l.execTimeout;
        // A negative privilege means unset.
        if (l.privilege >= 0) c << QStringLiteral(" privilege level %1").arg(l.privilege);
        if (!l.password.isEmpty()) c << QStringLiteral(" password ") + password(l.password, l.passwordEncrypted);
        if (l.loggingSynchronous) c << QStringLiteral(" logging synchronous");
        // A virtual terminal line always shows how it checks, "no login" when it does not.
        if (!l.login.isEmpty()) c << u' ' + l.login;
        else if (l.kind == QLatin1String("vty")) c << QStringLiteral(" no login");
        if (l.historySize != 10) c << QStringLiteral(" history size %1").arg(l.historySize);
        if (!l.accessIn.isEmpty()) c << QStringLiteral(" access-class %1 in").arg(l.accessIn);
        if (!l.accessOut.isEmpty()) c << QStringLiteral(" access-class %1 out").arg(l.accessOut);
        if (!l.transport.isEmpty()) {
            QStringList protocols(l.transport.cbegin(), l.transport.cend());
            // Sorting makes the protocol order stable whatever the set's order, so ssh and telnet
            // always read "ssh telnet".
            protocols.sort();
            c << QStringLiteral(" transport input ") + protocols.join(u' ');
        }
        if (!l.transportOutput.isEmpty()) {
            QStringList protocols(l.transportOutput.cbegin(), l.transportOutput.cend());
            protocols.sort();
            c << QStringLiteral(" transport output ") + protocols.join(u' ');
        }
        // The next group starts after the run just written.
        k = end;
    }
    c << QStringLiteral("!");
    // Plain output adds "!" lines holding the key size and, below, each VLAN with its name and any
    // suspend or shutdown state.
    if (plain && d.rsaBits) c << QStringLiteral("! key %1 bits").arg(d.rsaBits);
    // The VLANs a switch keeps apart from its configuration.
    if (plain)
        for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it)
            c << QStringLiteral("! vlan %1 name %2%3%4")
                     .arg(it.key())
                     .arg(it.value(), d.vlanSuspended.contains(it.key()) ? QStringLiteral(" state suspend") : QString(),
                          d.vlanShutdown.contains(it.key()) ? QStringLiteral(" shutdown") : QString());
    c << QStringLiteral("end");
    qsizetype bytes = 0;
    // Counts each body line plus one for its newline, in UTF-16 code units. The header lines are
    // not counted, so a body of "!" and "end" gives 6.
    for (const QString& line : std::as_const(c)) bytes += line.size() + 1;
    // The header goes in front of the body it measures.
    return QStringList{QStringLiteral("Building configuration..."), QString(),
                       QStringLiteral("Current configuration : %1 bytes").arg(bytes)} +
           c;
}

}  // namespace SimConsole
