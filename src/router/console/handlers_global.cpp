// Global configuration: names, secrets, interfaces to enter, VLANs, NAT, DHCP,
// SSH and the lines to enter.

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

// The interface name is always the last word, and its index is what failed reports when the name
// cannot be taken.
void enterInterface(Session& ss, Device& d, const QStringList& a, QStringList& out, int& failed) {
    const int word = int(a.size()) - 1;
    const QString name = InterfaceNames::canonical(a[word]);
    const QString type = InterfaceNames::typeOf(name);
    // An interface that does not exist is made only for a loopback, a VLAN interface on a switch,
    // or a subinterface whose parent exists and is routed. For example, Gi0/0.10 is created when
    // Gi0/0 is not a switchport.
    if (!d.findInterface(name)) {
        const bool sub = InterfaceNames::isSubinterface(name);
        const Interface* parent = sub ? d.findInterface(InterfaceNames::parentOf(name)) : nullptr;
        const bool creatable = type == QLatin1String("Loopback") || (type == QLatin1String("Vlan") && d.isSwitch) ||
                               (sub && parent && !parent->switchport);
        if (!creatable) {
            failed = word;
            return;
        }
        // A created interface starts without shutdown.
        Interface i;
        i.name = name;
        i.shutdown = false;
        d.interfaces.add(i);
        // Only a new loopback announces itself up, since nothing else has to come up for it.
        if (type == QLatin1String("Loopback"))
            out << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to up").arg(name)
                << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to up").arg(name);
    }
    // Entering one interface clears any range, so the interface modes act on interfaceName alone.
    ss.interfaceName = name;
    ss.range.clear();
    // A dotted name enters subinterface mode; any other name enters interface mode.
    ss.mode = InterfaceNames::isSubinterface(name) ? QStringLiteral("subif") : QStringLiteral("if");
}

// Records the kind and the first and last line numbers that the line mode applies its settings to.
void enterLines(Session& ss, const QString& kind, int first, int last) {
    ss.lineKind = kind;
    ss.lineFirst = first;
    ss.lineLast = last;
    ss.mode = QStringLiteral("line");
}

}  // namespace

// A zero size means no modulus was typed: the size question is shown and the session waits for the
// answer to come back here. Any other size is stored as the key, with a fixed elapsed time in the
// message.
void generateKey(Session& ss, Device& d, int bits, QStringList& out) {
    if (bits == 0) {
        out << QStringLiteral("Choose the size of the key modulus in the range of 360 to 4096 for your")
            << QStringLiteral("  General Purpose Keys. Choosing a key modulus greater than 512 may take")
            << QStringLiteral("  a few minutes.") << QString();
        ss.pending = Session::Pending::Modulus;
        return;
    }
    d.rsaBits = bits;
    out << QStringLiteral("% The key modulus size is %1 bits").arg(bits)
        << QStringLiteral("% Generating %1 bit RSA keys, keys will be non-exportable...").arg(bits)
        << QStringLiteral("[OK] (elapsed time was 1 seconds)");
}

void addGlobal(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // The new name is the second word as typed, case kept.
    add("hostname", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.hostname = a[1]; });
    // Back to the name the device came with.
    add("no_hostname", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.hostname = d.name; });
    add("enable_secret", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        // When keptSecret gives nothing, the digest error is printed and the old secret stays.
        const std::optional<QString> kept = keptSecret(a[2]);
        if (!kept) out << kError << kNotADigest;
        else d.enableSecret = *kept;
    });
    add("no_enable_secret", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.enableSecret.clear(); });
    add("enable_password", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The password is kept through clearSecret. It is flagged encrypted when service
        // encryption is on or the typed text is already in encrypted form.
        d.enablePassword = clearSecret(a[2]);
        d.enablePasswordEncrypted = d.passwordEncryption || givenEncrypted(a[2]);
    });
    add("no_enable_password", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.enablePassword.clear(); });
    add("interface", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        enterInterface(ss, d, a, out, failed);
    });
    add("interface_range", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        // Every name the range expands to must exist, and a range that expands to nothing is
        // refused as well.
        const QStringList range = InterfaceNames::expandRange(a.last());
        bool known = !range.isEmpty();
        for (const QString& name : range) known = known && d.findInterface(name);
        if (!known) {
            failed = 2;
            return;
        }
        // interfaceName is cleared so that range mode works only from ss.range.
        ss.interfaceName.clear();
        ss.range = range;
        ss.mode = QStringLiteral("ifrange");
    });
    add("no_interface", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        // The name is made canonical before the lookup, so short forms match.
        const QString name = InterfaceNames::canonical(a[2]);
        const Interface* i = d.findInterface(name);
        if (!i) {
            failed = 2;
            return;
        }
        const QString type = InterfaceNames::typeOf(name);
        // Only loopbacks, VLAN interfaces and subinterfaces can be removed; everything else is
        // refused with a message rather than a marked word.
        if (type != QLatin1String("Loopback") && type != QLatin1String("Vlan") && !InterfaceNames::isSubinterface(name)) {
            out << kError << QStringLiteral("% Physical interfaces cannot be removed.");
            return;
        }
        // Every interface with that exact name goes.
        d.interfaces.removeIf([&](const Interface& x) { return x.name == name; });
    });
    add("vlan", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        // On a device that is not a switch, word 0 (the command itself) is marked.
        if (!d.isSwitch) {
            failed = 0;
            return;
        }
        if (const QString refusal = vlanListRangeError(a[1]); !refusal.isEmpty()) {
            out << kError << refusal;
            return;
        }
        // One VLAN, or several at once ("30,40", "30-32"): each made, all configured
        // together; 1002-1005 are there from the start, and stay as they are.
        ss.vlans = parseVlanList(a[1]).value_or(QVector<int>{});
        for (int id : std::as_const(ss.vlans))
            if (!d.vlans.contains(id) && !isDefaultVlan(id)) d.vlans.insert(id, QStringLiteral("VLAN%1").arg(id, 4, 10, QLatin1Char('0')));
        ss.mode = QStringLiteral("vlan");
    });
    add("no_vlan", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        if (const QString refusal = vlanListRangeError(a[2]); !refusal.isEmpty()) {
            out << kError << refusal;
            return;
        }
        const QVector<int> ids = parseVlanList(a[2]).value_or(QVector<int>{});
        // All IDs are checked before any is removed, so "no vlan 30,1002" removes nothing.
        for (int id : ids)
            if (isDefaultVlan(id)) {
                out << kError << QStringLiteral("%Default VLAN %1 may not be deleted.").arg(id);
                return;
            }
        for (int id : ids) {
            // The VLAN's shutdown and suspended state go with it, so the same ID made again starts
            // fresh.
            d.vlans.remove(id);
            d.vlanShutdown.remove(id);
            d.vlanSuspended.remove(id);
        }
    });
    // The default mode is no setting.
    add("spanning_tree_mode", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The default mode is stored as an empty string, so it shows as not set.
        d.spanningTreeMode = a[2] == QLatin1String("pvst") ? QString() : a[2];
    });
    add("no_spanning_tree_mode", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.spanningTreeMode.clear(); });
    add("vtp_mode", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        // Server is stored as empty. The message puts the first letter in capitals, so
        // "transparent" becomes "Transparent".
        d.vtpMode = a[2] == QLatin1String("server") ? QString() : a[2];
        out << QStringLiteral("Setting device to VTP %1 mode for VLANS.").arg(a[2].left(1).toUpper() + a[2].mid(1));
    });
    add("no_vtp_mode", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList& out, int&) {
        // When the device is already in the default mode, nothing is changed or printed.
        if (d.vtpMode.isEmpty()) return;
        d.vtpMode.clear();
        out << QStringLiteral("Setting device to VTP Server mode for VLANS.");
    });
    // from is 0 for the plain command and 1 for the "no" form, shifting every word by one. In "ip
    // nat inside source list 1 interface Gi0/0 overload" the list is a[5], the interface a[7], and
    // a ninth word means overload.
    auto natDynamic = [](A a, int from, Device& d, NatRule* r, int* failed) {
        r->list = aclName(a[from + 5]);
        r->interfaceName = InterfaceNames::canonical(a[from + 7]);
        r->overload = a.size() > from + 8;
        // The interface must exist for either form, and failed points at its word.
        if (!d.findInterface(r->interfaceName)) {
            *failed = from + 7;
            return false;
        }
        return true;
    };
    add("nat_dynamic", [natDynamic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        NatRule r;
        if (!natDynamic(a, 0, d, &r, &failed)) return;
        // Removing an equal rule first keeps the list free of duplicates; a rule given again moves
        // to the end.
        d.nat.removeIf([&](const NatRule& x) { return x == r; });
        d.nat.push_back(r);
    });
    add("no_nat_dynamic", [natDynamic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        NatRule r;
        if (!natDynamic(a, 1, d, &r, &failed)) return;
        // Only a rule equal to the typed one, overload included, is removed.
        d.nat.removeIf([&](const NatRule& x) { return x == r; });
    });
    // An address to an address, or one port of it ("tcp L 80 G 8080").
    auto natStatic = [](A a, int from) {
        NatRule r;
        r.isStatic = true;
        int at = from + 5;
        if (!Ipv4::parse(a[at])) r.protocol = a[at++];
        r.local = *Ipv4::parse(a[at++]);
        if (!r.protocol.isEmpty()) r.localPort = a[at++].toInt();
        r.global = *Ipv4::parse(a[at++]);
        if (!r.protocol.isEmpty()) r.globalPort = a[at].toInt();
        return r;
    };
    add("nat_pool", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        // The pool is a[3] from a[4] to a[5]. The mask is given after "netmask" or, with any other
        // a[6], as a prefix length turned into a mask.
        NatPool p{a[3], *Ipv4::parse(a[4]), *Ipv4::parse(a[5]),
                  a[6] == QLatin1String("netmask") ? *Ipv4::parse(a[7]) : Ipv4{maskOf(a[7].toInt())}};
        if (p.last.value < p.first.value || (p.first.value & p.mask.value) != (p.last.value & p.mask.value)) {
            out << kError << QStringLiteral("%End address less than start address or not in the same network");
            return;
        }
        // A pool given again is changed where it stands.
        const auto same = std::find_if(d.natPools.begin(), d.natPools.end(), [&](const NatPool& x) { return x.name == p.name; });
        // A pool given again is replaced where it stands, keeping its position in the list.
        if (same != d.natPools.end()) *same = p;
        else d.natPools.push_back(p);
    });
    add("no_nat_pool", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // In "no ip nat pool NAME" the name is a[4].
        d.natPools.removeIf([&](const NatPool& x) { return x.name == a[4]; });
    });
    // Same word layout as the interface form, with the pool name at from+7 in place of the
    // interface.
    auto natPoolRule = [](A a, int from) {
        NatRule r;
        r.list = aclName(a[from + 5]);
        r.pool = a[from + 7];
        r.overload = a.size() > from + 8;
        return r;
    };
    add("nat_pool_rule", [natPoolRule](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const NatRule r = natPoolRule(a, 0);
        // As with dynamic rules, an equal rule is taken out before the new one is appended.
        d.nat.removeIf([&](const NatRule& x) { return x == r; });
        d.nat.push_back(r);
    });
    add("no_nat_pool_rule", [natPoolRule](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const NatRule r = natPoolRule(a, 1);
        d.nat.removeIf([&](const NatRule& x) { return x == r; });
    });
    add("nat_static", [natStatic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        const NatRule r = natStatic(a, 0);
        // One inside address (or port) to one global address (or port): either one already
        // taken by another static entry of the same kind is refused.
        auto end = [](Ipv4 a, const QString& protocol, int port) {
            // Without a protocol an end is the bare address; with one it is address:port.
            return protocol.isEmpty() ? a.text() : QStringLiteral("%1:%2").arg(a.text()).arg(port);
        };
        const NatRule* x = d.nat.staticSharingAnEnd(r);
        // With no static rule sharing either end, the rule is added.
        if (!x) {
            d.nat.push_back(r);
        } else if (!(*x == r)) {
            // The clash is reported on the global end when the existing rule has the same global
            // address and port; otherwise it is reported on the local end.
            const bool global = x->global == r.global && x->globalPort == r.globalPort;
            out << kError << QStringLiteral("% %1 already mapped (%2 -> %3)")
                                 .arg(global ? end(r.global, r.protocol, r.globalPort) : end(r.local, r.protocol, r.localPort),
                                      end(x->local, x->protocol, x->localPort), end(x->global, x->protocol, x->globalPort));
        }
    });
    add("no_nat_static", [natStatic](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const NatRule r = natStatic(a, 1);
        // Only a static rule equal in every field is removed.
        d.nat.removeIf([&](const NatRule& x) { return x == r; });
    });
    // A range given high address first is refused whole; nothing is excluded.
    add("dhcp_excluded", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        // With one address the range is just that address, lo to lo.
        const Ipv4 lo = *Ipv4::parse(a[3]);
        const Ipv4 hi = a.size() > 4 ? *Ipv4::parse(a[4]) : lo;
        if (hi.value < lo.value) {
            out << kError << QStringLiteral("% Invalid address range: %1 is higher than %2").arg(lo.text(), hi.text());
            return;
        }
        // The same range is not added twice; overlapping ranges are kept side by side.
        if (!d.dhcpExcluded.contains(QPair<Ipv4, Ipv4>{lo, hi})) d.dhcpExcluded.push_back({lo, hi});
    });
    // The range as it was given; another range, even one inside it, stays.
    add("no_dhcp_excluded", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const Ipv4 lo = *Ipv4::parse(a[4]);
        const Ipv4 hi = a.size() > 5 ? *Ipv4::parse(a[5]) : lo;
        // In the "no" form the words shift by one, so lo is a[4].
        d.dhcpExcluded.removeAll(QPair<Ipv4, Ipv4>{lo, hi});
    });
    add("dhcp_pool", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // A pool is created with only its name, every other field empty. An existing pool is
        // entered as it is.
        if (!d.findPool(a[3])) d.pools.push_back({a[3], std::nullopt, std::nullopt, {}, {}, {}, {}, {}});
        ss.pool = a[3];
        ss.mode = QStringLiteral("dhcp");
    });
    add("no_dhcp_pool", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        d.pools.removeIf([&](const DhcpPool& p) { return p.name == a[4]; });
    });
    // The last word is taken as the domain name.
    add("domain_name", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.domainName = a.last(); });
    add("no_domain_name", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.domainName.clear(); });
    add("no_domain_lookup", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.domainLookup = false; });
    add("domain_lookup", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.domainLookup = true; });
    add("crypto_key", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // The key is named after the host and the domain, so both must be set.
        if (d.hostname == QLatin1String("Router")) {
            out << kError << QStringLiteral("% Please define a hostname other than Router.");
            return;
        }
        if (d.domainName.isEmpty()) {
            out << kError << QStringLiteral("% Please define a domain-name first.");
            return;
        }
        // The size follows the last "modulus" word. If that word comes right after "label", it is
        // the key's name, not the size keyword.
        qsizetype m = a.lastIndexOf(QStringLiteral("modulus"));
        if (m > 0 && a[m - 1] == QLatin1String("label")) m = -1;  // a key named "modulus"
        // With no modulus given the size is 0, so generateKey asks for it. "crypto key generate
        // rsa modulus 2048" gives 2048.
        const int bits = m < 0 ? 0 : a[m + 1].toInt();
        // Keys there already go only when the one typing says so.
        if (d.rsaBits != 0) {
            out << QStringLiteral("% RSA keys named %1.%2 exist already.").arg(d.hostname, d.domainName);
            ss.keyBits = bits;
            ss.pending = Session::Pending::Replace;
            return;
        }
        out << QStringLiteral("The name for the keys will be: %1.%2").arg(d.hostname, d.domainName);
        generateKey(ss, d, bits, out);
    });
    // The device asks before the keys go.
    add("crypto_zeroize", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        // Without keys the command is refused and no prompt is raised.
        if (d.rsaBits == 0) {
            out << kError << QStringLiteral("% No RSA keys to remove.");
            return;
        }
        out << QStringLiteral("% All RSA keys will be removed.")
            << QStringLiteral("% All router certs issued using these keys will also be removed.");
        ss.pending = Session::Pending::Zeroize;
    });
    add("username", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        User u;
        // The word after the name is either "privilege" with a level, or already the kind. In
        // "username admin privilege 15 secret X" the kind is a[4] and the text a[5].
        int at = 2;
        if (a[at] == QLatin1String("privilege")) {
            u.privilege = a[at + 1].toInt();
            at += 2;
        }
        u.isPassword = a[at] == QLatin1String("password");
        // A user has a password or a secret: the other kind is refused while one is set.
        if (const auto it = d.users.constFind(a[1]); it != d.users.cend() && it->isPassword != u.isPassword) {
            out << kError << QStringLiteral("% ERROR: Can not have both a user password and a user secret.")
                << QStringLiteral("Please choose one or the other.");
            return;
        }
        const std::optional<QString> kept = u.isPassword ? clearSecret(a[at + 1]) : keptSecret(a[at + 1]);
        if (!kept) {
            out << kError << kNotADigest;
            return;
        }
        u.secret = *kept;
        // Only a password can be flagged encrypted, through the service setting or text typed
        // already encrypted; a secret never is.
        u.encrypted = u.isPassword && (d.passwordEncryption || givenEncrypted(a[at + 1]));
        // Names are kept by case, as a router keeps them: "ADMIN" is another user than "admin".
        d.users.insert(a[1], u);
    });
    // Only an exact, case-matched name is removed.
    add("no_username", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.users.remove(a[2]); });
    add("banner", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        // The first character delimits the text; without a second one the text goes
        // on over the next lines.
        const QString rest = a.last();
        // The first character of the last word is the delimiter. For "#Hello#" the body is
        // "Hello#", the closing # is at 5, and the banner becomes "Hello".
        const QChar delimiter = rest[0];
        const QString body = rest.mid(1);
        if (const qsizetype end = body.indexOf(delimiter); end >= 0) {
            d.banner = body.left(end).trimmed();
            return;
        }
        // With no closing delimiter, the following lines are collected until the delimiter
        // appears. Any text after the opening delimiter becomes the first line unless it is blank.
        out << QStringLiteral("Enter TEXT message.  End with the character '%1'.").arg(delimiter);
        ss.bannerDelimiter = delimiter;
        ss.bannerLines = body.trimmed().isEmpty() ? QStringList{} : QStringList{body.trimmed()};
        ss.pending = Session::Pending::Banner;
    });
    add("no_banner", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.banner.clear(); });
    add("service_encryption", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) {
        // Every password set so far is shown encrypted from now on.
        d.passwordEncryption = true;
        // A line counts as encrypted only if it has a password; lines already flagged stay
        // flagged.
        for (LineConfig& l : d.lines) l.passwordEncrypted = l.passwordEncrypted || !l.password.isEmpty();
        // The enable password flag is set from whether one exists, so an empty one is left
        // unflagged.
        d.enablePasswordEncrypted = !d.enablePassword.isEmpty();
        // Passwords become encrypted, and secrets keep false.
        for (User& u : d.users) u.encrypted = u.isPassword;
    });
    // Turning encryption off does not unflag the passwords already shown encrypted.
    add("no_service_encryption", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.passwordEncryption = false; });
    add("service_dhcp", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.dhcpService = true; });
    add("no_service_dhcp", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.dhcpService = false; });
    add("ip_routing", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipRouting = true; });
    add("no_ip_routing", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipRouting = false; });
    add("ipv6_routing", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipv6Routing = true; });
    add("no_ipv6_routing", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipv6Routing = false; });
    // a[from] is the prefix. The next word, if any, is kept either as a normalised IPv6 address or
    // as a canonical interface name.
    auto ipv6Route = [](A a, int from) {
        const QString hop = a.value(from + 1);
        const auto address = Ipv6::parse(hop);
        return Ipv6Route{ipv6PrefixText(a[from], true), hop.isEmpty() ? QString() : address ? address->text() : InterfaceNames::canonical(hop)};
    };
    add("ipv6_route", [ipv6Route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int& failed) {
        const Ipv6Route r = ipv6Route(a, 2);
        // A next hop that is not an address must name an existing interface, and failed points at
        // a[3].
        if (!Ipv6::parse(a[3]) && !d.findInterface(r.nextHop)) {
            failed = 3;
            return;
        }
        // An identical route is not added twice.
        if (!d.ipv6Routes.contains(r)) d.ipv6Routes.push_back(r);
    });
    add("no_ipv6_route", [ipv6Route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // Without a next hop, every route to the prefix goes.
        const Ipv6Route r = ipv6Route(a, 3);
        d.ipv6Routes.removeIf([&](const Ipv6Route& x) { return x.prefix == r.prefix && (r.nextHop.isEmpty() || x.nextHop == r.nextHop); });
    });
    // Debug messages alone when no kind is named; uptime when no form is.
    add("service_timestamps", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // A missing kind means debug, and a missing form means uptime. For example, "service
        // timestamps log datetime msec" stores log as "datetime msec".
        const QString kind = a.value(2, QStringLiteral("debug"));
        const QStringList form = a.mid(3);
        d.timestamps.insert(kind, form.isEmpty() ? QStringLiteral("uptime") : form.join(u' '));
    });
    add("no_service_timestamps", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // Naming a kind removes that kind only; the bare "no" form clears them all.
        if (a.size() > 3) d.timestamps.remove(a[3]);
        else d.timestamps.clear();
    });
    add("cdp_run", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.cdpRun = true; });
    add("no_cdp_run", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.cdpRun = false; });
    add("lldp_run", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.lldpRun = true; });
    add("no_lldp_run", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.lldpRun = false; });
    add("ip_classless", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipClassless = true; });
    add("no_ip_classless", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.ipClassless = false; });
    // A value set to the default is no setting.
    add("nat_timeout", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The default 86400 is stored as -1, the mark for no setting that the "no" form also uses.
        d.natTimeout = a[4].toInt() == 86400 ? -1 : a[4].toInt();
    });
    add("no_nat_timeout", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.natTimeout = -1; });
    add("dhcp_ping", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The default of 2 packets is stored as -1, the same as the "no" form.
        d.dhcpPingPackets = a[4].toInt() == 2 ? -1 : a[4].toInt();
    });
    add("no_dhcp_ping", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.dhcpPingPackets = -1; });
    add("dhcp_conflict_logging", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.dhcpConflictLogging = true; });
    add("no_dhcp_conflict_logging", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.dhcpConflictLogging = false; });
    add("default_gateway", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) { d.defaultGateway = Ipv4::parse(a[2]); });
    add("no_default_gateway", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.defaultGateway.reset(); });
    // Taken without keys too; the router only reminds that SSH waits for them.
    add("ssh_version", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        // The version is stored even when keys are missing or too short; the message is only a
        // reminder.
        d.sshVersion = a[3].toInt();
        if (d.rsaBits == 0 || (d.sshVersion == 2 && d.rsaBits < 768))
            out << QStringLiteral("Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).");
    });
    add("no_ssh_version", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.sshVersion = 0; });
    // A value set to the default is no setting.
    add("ssh_timeout", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The default 120 is stored as 0, which is this field's mark for no setting.
        d.sshTimeout = a[3].toInt() == 120 ? 0 : a[3].toInt();
    });
    add("no_ssh_timeout", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.sshTimeout = 0; });
    add("ssh_retries", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        // The default of 3 is stored as -1 here, unlike the timeout, which uses 0.
        d.sshRetries = a[3].toInt() == 3 ? -1 : a[3].toInt();
    });
    add("no_ssh_retries", [](RouterConsole&, Session&, Device& d, Network&, A, QStringList&, int&) { d.sshRetries = -1; });
    add("line_vty", [](RouterConsole&, Session& ss, Device&, Network&, A a, QStringList&, int& failed) {
        // A single number selects one line. In "line vty 0 4" a last below the first marks word 3.
        const int first = a[2].toInt();
        const int last = a.size() > 3 ? a[3].toInt() : first;
        if (last < first) {
            failed = 3;
            return;
        }
        enterLines(ss, QStringLiteral("vty"), first, last);
    });
    add("line_console", [](RouterConsole&, Session& ss, Device&, Network&, A, QStringList&, int&) {
        enterLines(ss, QStringLiteral("con"), 0, 0);
    });

}

}  // namespace SimConsole::Handlers
