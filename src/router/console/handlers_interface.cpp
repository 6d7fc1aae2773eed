// Interface and subinterface configuration: addresses, state, NAT side, access
// groups, switch ports and 802.1Q tags.

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

// The interface of the device whose addresses (primary or secondary) share a subnet
// with the address under the mask; none but `self`.
const Interface* overlapping(const Device& d, const Interface* self, Ipv4 address, Ipv4 mask) {
    for (const Interface& o : d.interfaces) {
        if (&o == self || !o.hasAddress) continue;
        QVector<QPair<Ipv4, Ipv4>> all{{o.address, o.mask}};
        all += o.secondaries;
        for (const auto& [a, m] : std::as_const(all)) {
            const quint32 common = maskLength(m.value) < maskLength(mask.value) ? m.value : mask.value;
            if ((a.value & common) == (address.value & common)) return &o;
        }
    }
    return nullptr;
}

// Whether an interface is shut as it comes: a router's ports and the switch's first
// VLAN interface are; switch ports, loopbacks, subinterfaces and other VLAN interfaces
// are up once made.
bool shutByDefault(const Device& d, const Interface& i) {
    const QString type = InterfaceNames::typeOf(i.name);
    if (type == QLatin1String("Vlan")) return i.name == QLatin1String("Vlan1");
    if (type == QLatin1String("Loopback") || InterfaceNames::isSubinterface(i.name)) return false;
    return !d.isSwitch;
}

// The link and protocol messages of an interface whose state went from `before` to its own.
void stateChanged(const Network& n, const Device& d, const Interface& i, const QString& before, QStringList& out) {
    const QString after = n.status(d, i);
    if (before == after) return;
    out << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to %2").arg(i.name, after);
    if ((before == QLatin1String("up")) != (after == QLatin1String("up")))
        out << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to %2")
                   .arg(i.name, after == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
}

}  // namespace

void addInterface(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    add("ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = currentInterface(ss, d);
        if (!i || i->switchport) {
            failed = 0;
            return;
        }
        if (InterfaceNames::isSubinterface(i->name) && !i->dot1q) {
            out << kError
                << QStringLiteral("% Configuring IP routing on a LAN subinterface is only allowed if that subinterface is "
                                  "already configured as part of an 802.1Q VLAN.");
            return;
        }
        const Ipv4 addr = *Ipv4::parse(a[2]);
        const Ipv4 mask = *Ipv4::parse(a[3]);
        const bool secondary = a.size() > 4;
        if (!isContiguousMask(mask.value)) {
            const QString hex = QString::number(mask.value, 16).toUpper().rightJustified(8, u'0');
            out << kError << QStringLiteral("Bad mask 0x%1 for address %2").arg(hex, addr.text());
            return;
        }
        const int len = maskLength(mask.value);
        const quint32 net = addr.value & mask.value;
        if (len == 0 || (len < 31 && (addr.value == net || addr.value == (net | ~mask.value)))) {
            out << kError << QStringLiteral("Bad mask /%1 for address %2").arg(len).arg(addr.text());
            return;
        }
        // The interface's own addresses may be replaced; another interface's subnet is refused.
        if (const Interface* o = overlapping(d, i, addr, mask)) {
            out << kError << QStringLiteral("% %1 overlaps with %2").arg(Ipv4{net}.text(), o->name);
            return;
        }
        if (secondary && !i->hasAddress) {
            out << kError << QStringLiteral("% %1 has no primary address for a secondary one").arg(i->name);
            return;
        }
        if (secondary) {
            const quint32 common = maskLength(i->mask.value) < len ? i->mask.value : mask.value;
            if (i->hasAddress && (i->address.value & common) == (addr.value & common)) {
                out << kError << QStringLiteral("% %1 overlaps with the primary address of %2").arg(Ipv4{net}.text(), i->name);
                return;
            }
            if (i->secondaries.contains(QPair<Ipv4, Ipv4>{addr, mask})) return;
            i->secondaries.removeIf([&](const QPair<Ipv4, Ipv4>& x) { return x.first == addr; });
            i->secondaries.push_back({addr, mask});
            return;
        }
        i->secondaries.removeIf([&](const QPair<Ipv4, Ipv4>& x) { return x.first == addr; });
        i->hasAddress = true;
        i->dhcpClient = false;
        i->address = addr;
        i->mask = mask;
    });
    add("ip_address_dhcp", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        Interface* i = currentInterface(ss, d);
        if (!i || i->switchport) {
            failed = 0;
            return;
        }
        // The address comes from a server; none answers here, so it stays unassigned.
        i->dhcpClient = true;
        i->hasAddress = false;
        i->secondaries.clear();
    });
    add("no_ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        if (a.size() <= 3 || a[3] == QLatin1String("dhcp")) {
            i->hasAddress = false;
            i->dhcpClient = false;
            i->secondaries.clear();
            return;
        }
        const Ipv4 addr = *Ipv4::parse(a[3]);
        const Ipv4 mask = *Ipv4::parse(a[4]);
        if (a.size() > 5) {
            const qsizetype before = i->secondaries.size();
            i->secondaries.removeIf([&](const QPair<Ipv4, Ipv4>& x) { return x.first == addr && x.second == mask; });
            if (i->secondaries.size() == before)
                out << kError << QStringLiteral("% Secondary address %1 %2 is not configured on %3").arg(addr.text(), mask.text(), i->name);
            return;
        }
        if (!i->hasAddress || i->address != addr || i->mask != mask) {
            out << kError << QStringLiteral("% Address %1 %2 is not the primary address of %3").arg(addr.text(), mask.text(), i->name);
            return;
        }
        if (!i->secondaries.isEmpty()) {
            out << kError << QStringLiteral("% Must delete secondary before deleting primary");
            return;
        }
        i->hasAddress = false;
    });
    auto setShutdown = [](Session& ss, Device& d, Network& n, bool shut, QStringList& out) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const QString before = n.status(d, *i);
        i->shutdown = shut;
        stateChanged(n, d, *i, before, out);
    };
    add("shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, true, out);
    });
    add("no_shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, false, out);
    });
    // "default X" runs as "no X" (the console types it so); nothing of its own to do.
    add("default_setting", [](RouterConsole&, Session&, Device&, Network&, A, QStringList&, int&) {});
    add("default_shutdown", [](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const QString before = n.status(d, *i);
        i->shutdown = shutByDefault(d, *i);
        stateChanged(n, d, *i, before, out);
    });
    add("default_interface", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
        Interface* i = d.findInterface(InterfaceNames::canonical(a.last()));
        if (!i) {
            failed = int(a.size()) - 1;
            return;
        }
        // Every setting goes; what the interface is stays.
        const QString before = n.status(d, *i);
        Interface fresh;
        fresh.name = i->name;
        fresh.switchport = i->switchport;
        fresh.shutdown = shutByDefault(d, *i);
        *i = fresh;
        out << QStringLiteral("Interface %1 set to default configuration").arg(i->name);
        stateChanged(n, d, *i, before, out);
    });
    add("bandwidth", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->bandwidth = a[1].toInt();
    });
    add("no_bandwidth", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->bandwidth = 0;
    });
    add("mtu", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->mtu = a[1].toInt() == 1500 ? 0 : a[1].toInt();
    });
    add("no_mtu", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->mtu = 0;
    });
    add("ip_mtu", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ipMtu = a[2].toInt();
    });
    add("no_ip_mtu", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ipMtu = 0;
    });
    add("cdp_enable", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->cdpEnabled = true;
    });
    add("no_cdp_enable", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->cdpEnabled = false;
    });
    // Relays, in the order given; one given again stays where it is.
    add("helper_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        const Ipv4 to = *Ipv4::parse(a[2]);
        if (i && !i->helperAddresses.contains(to)) i->helperAddresses << to;
    });
    add("no_helper_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        if (a.size() > 3) i->helperAddresses.removeAll(*Ipv4::parse(a[3]));
        else i->helperAddresses.clear();
    });
    add("description", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->description = a.last();
    });
    add("no_description", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->description.clear();
    });
    add("nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->natSide = a[2];
    });
    add("no_nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d); i && i->natSide == a[3]) i->natSide.clear();
    });
    add("ipv6_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        const QString prefix = ipv6PrefixText(a[2]);
        if (i && !i->ipv6.contains(prefix)) i->ipv6 << prefix;
    });
    add("no_ipv6_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        if (a.size() > 3) i->ipv6.removeAll(ipv6PrefixText(a[3]));
        else i->ipv6.clear();
    });
    add("access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) (a[3] == QLatin1String("in") ? i->aclIn : i->aclOut) = aclName(a[2]);
    });
    add("no_access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) (a[4] == QLatin1String("in") ? i->aclIn : i->aclOut).clear();
    });
    auto port = [](Session& ss, Device& d, int& failed) -> Interface* {
        Interface* i = currentInterface(ss, d);
        if (!i || !i->switchport) {
            failed = 0;
            return nullptr;
        }
        return i;
    };
    // A port that does not negotiate must keep a mode of its own.
    const QString kNegotiation = QStringLiteral("Command rejected: Conflict between 'nonegotiate' and 'dynamic' status on this interface: %1");
    add("switchport_mode", [port, kNegotiation](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        const bool dynamic = a[2] == QLatin1String("dynamic");
        if (dynamic && i->nonegotiate) {
            out << kError << kNegotiation.arg(InterfaceNames::shortName(i->name));
            return;
        }
        i->modeSet = !dynamic;
        i->trunk = a[2] == QLatin1String("trunk");
        i->dynamic = dynamic ? a[3] : QString();
    });
    add("no_switchport_mode", [port, kNegotiation](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        if (i->nonegotiate) {
            out << kError << kNegotiation.arg(InterfaceNames::shortName(i->name));
            return;
        }
        i->trunk = false;
        i->modeSet = false;
        i->dynamic.clear();
    });
    add("nonegotiate", [port, kNegotiation](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        if (!i->modeSet) {
            out << kError << kNegotiation.arg(InterfaceNames::shortName(i->name));
            return;
        }
        i->nonegotiate = true;
    });
    add("no_nonegotiate", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->nonegotiate = false;
    });
    add("switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        i->accessVlan = a[3].toInt();
        if (!d.vlans.contains(i->accessVlan)) {
            d.vlans.insert(i->accessVlan, QStringLiteral("VLAN%1").arg(i->accessVlan, 4, 10, QLatin1Char('0')));
            out << QStringLiteral("% Access VLAN does not exist. Creating vlan %1").arg(i->accessVlan);
        }
    });
    add("no_switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->accessVlan = 1;
    });
    // The allowed list as set ("all", "none" or VLANs), or with VLANs added or removed.
    add("switchport_allowed_set", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const QString text = a.last().simplified().remove(u' ');
        const bool all = text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
        const auto list = all ? std::optional<QVector<int>>{} : parseVlanList(text);
        if (!all && !list) {
            failed = 4;
            return;
        }
        // Every VLAN listed is the same as "all".
        if (Interface* i = port(ss, d, failed)) i->allowedVlans = all || list->size() == 4094 ? QString() : vlanListText(*list);
    });
    add("switchport_allowed", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const auto change = parseVlanList(a.last().simplified().remove(u' '));
        if (!change || change->isEmpty()) {
            failed = 5;
            return;
        }
        Interface* i = port(ss, d, failed);
        if (!i) return;
        QVector<int> now;
        if (i->allowedVlans.isEmpty())
            for (int v = 1; v <= 4094; ++v) now << v;
        else
            now = parseVlanList(i->allowedVlans).value_or(QVector<int>{});
        if (a[4] == QLatin1String("add")) {
            for (int v : *change)
                if (!now.contains(v)) now << v;
            std::sort(now.begin(), now.end());
        } else if (a[4] == QLatin1String("remove")) {
            now.removeIf([&](int v) { return change->contains(v); });
        } else {  // every VLAN but those
            now.clear();
            for (int v = 1; v <= 4094; ++v)
                if (!change->contains(v)) now << v;
        }
        i->allowedVlans = now.size() == 4094 ? QString() : vlanListText(now);
    });
    add("no_switchport_allowed", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->allowedVlans.clear();
    });
    // Port security: on an access port only, as a router refuses it on a port that may trunk.
    auto securePort = [port](Session& ss, Device& d, int& failed, QStringList& out) -> Interface* {
        Interface* i = port(ss, d, failed);
        if (i && (!i->modeSet || i->trunk)) {
            out << kError << QStringLiteral("Command rejected: %1 is a dynamic port.").arg(i->name);
            return nullptr;
        }
        return i;
    };
    add("port_security", [securePort](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = securePort(ss, d, failed, out);
        if (!i) return;
        const QString what = a.value(2);
        if (what.isEmpty()) i->portSecurity = true;
        else if (what == QLatin1String("maximum")) i->secureMaximum = a[3].toInt();
        else if (what == QLatin1String("violation")) i->secureViolation = a[3] == QLatin1String("shutdown") ? QString() : a[3];
        else i->secureSticky = true;
    });
    add("no_port_security", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        const QString what = a.value(3);
        if (what.isEmpty()) i->portSecurity = false;
        else if (what == QLatin1String("maximum")) i->secureMaximum = 1;
        else if (what == QLatin1String("violation")) i->secureViolation.clear();
        else i->secureSticky = false;
    });
    add("trunk_encapsulation", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->trunkEncapsulation = true;
    });
    add("no_trunk_encapsulation", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->trunkEncapsulation = false;
    });
    // On an access port, or with "trunk" on a trunk too: one of the two stands.
    add("portfast", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        const bool trunk = a.size() > 2;
        i->portfast = !trunk;
        i->portfastTrunk = trunk;
        out << QStringLiteral("%Warning: portfast should only be enabled on ports connected to a single host.")
            << QStringLiteral(" Connecting hubs, concentrators, switches, bridges, etc... to this interface when portfast is")
            << QStringLiteral(" enabled, can cause temporary bridging loops. Use with CAUTION") << QString();
        if (!trunk)
            out << QStringLiteral("%Portfast has been configured on %1 but will only").arg(i->name)
                << QStringLiteral(" have effect when the interface is in a non-trunking mode.");
    });
    add("no_portfast", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->portfast = i->portfastTrunk = false;
    });
    add("bpduguard", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->bpduGuard = true;
    });
    add("no_bpduguard", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->bpduGuard = false;
    });
    // The phones' VLAN, made when the switch has none of that number.
    add("switchport_voice", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        i->voiceVlan = a[3].toInt();
        if (!d.vlans.contains(i->voiceVlan)) {
            d.vlans.insert(i->voiceVlan, QStringLiteral("VLAN%1").arg(i->voiceVlan, 4, 10, QLatin1Char('0')));
            out << QStringLiteral("% Voice VLAN does not exist. Creating vlan %1").arg(i->voiceVlan);
        }
    });
    add("no_switchport_voice", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->voiceVlan = 0;
    });
    // Duplex and speed: Ethernet ports only, and a Fast Ethernet port runs at 1000 never.
    auto ethernet = [](Session& ss, Device& d, int& failed) -> Interface* {
        Interface* i = currentInterface(ss, d);
        const QString type = i ? InterfaceNames::typeOf(i->name) : QString();
        if (!i || InterfaceNames::isSubinterface(i->name) ||
            (type != QLatin1String("GigabitEthernet") && type != QLatin1String("FastEthernet"))) {
            failed = 0;
            return nullptr;
        }
        return i;
    };
    add("duplex", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->duplex = a[1] == QLatin1String("auto") ? QString() : a[1];
    });
    add("no_duplex", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->duplex.clear();
    });
    add("no_speed", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->speed.clear();
    });
    add("speed", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        Interface* i = ethernet(ss, d, failed);
        if (!i) return;
        if (a[1] == QLatin1String("1000") && InterfaceNames::typeOf(i->name) == QLatin1String("FastEthernet")) {
            failed = 1;
            return;
        }
        i->speed = a[1] == QLatin1String("auto") ? QString() : a[1];
    });
    // A trunk whose native VLAN differs from the linked switch's is reported by the
    // neighbour discovery of the two switches.
    auto nativeMismatch = [](const Network& n, const Device& d, const Interface& i, QStringList& out) {
        if (!n.trunking(d, i) || !n.lineUp(d, i)) return;
        const auto other = n.peer(d.name, i.name);
        const Device* od = other ? n.find(other->first) : nullptr;
        const Interface* oi = od && od->isSwitch ? od->findInterface(other->second) : nullptr;
        if (oi && n.trunking(*od, *oi) && oi->nativeVlan != i.nativeVlan)
            out << QStringLiteral("%CDP-4-NATIVE_VLAN_MISMATCH: Native VLAN mismatch discovered on %1 (%2), with %3 %4 (%5).")
                       .arg(i.name)
                       .arg(i.nativeVlan)
                       .arg(od->hostname, oi->name)
                       .arg(oi->nativeVlan);
    };
    add("switchport_native", [port, nativeMismatch](RouterConsole&, Session& ss, Device& d, Network& n, A a, QStringList& out, int& failed) {
        if (Interface* i = port(ss, d, failed)) {
            i->nativeVlan = a[4].toInt();
            nativeMismatch(n, d, *i, out);
        }
    });
    add("no_switchport_native", [port, nativeMismatch](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int& failed) {
        if (Interface* i = port(ss, d, failed)) {
            i->nativeVlan = 1;
            nativeMismatch(n, d, *i, out);
        }
    });
    add("encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const int tag = a[2].toInt();
        // One tag per port: a second subinterface of the same port may not take it.
        const QString parent = InterfaceNames::parentOf(i->name);
        for (const Interface& o : std::as_const(d.interfaces))
            if (&o != i && o.dot1q == tag && InterfaceNames::parentOf(o.name) == parent) {
                out << kError
                    << QStringLiteral("% Configuration of multiple subinterfaces of the same main interface with the same VID (%1) "
                                      "is not permitted.")
                           .arg(tag)
                    << QStringLiteral("This VID is already configured on %1.").arg(o.name);
                return;
            }
        i->dot1q = tag;
        i->nativeDot1q = a.size() > 3;
    });
    add("no_encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) {
            i->dot1q = 0;
            i->nativeDot1q = false;
        }
    });

}

}  // namespace SimConsole::Handlers
