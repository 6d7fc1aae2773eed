// Interface and subinterface configuration: addresses, state, NAT side, access
// groups, switch ports and 802.1Q tags.

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

using A = const QStringList&;

void add(Table& t, const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); }

// The interface of the device whose addresses (primary or secondary) share a subnet
// with the address under the mask; none but `self`.
const Interface* overlapping(const Device& d, const Interface* self, Ipv4 address, Ipv4 mask) {
    auto overlaps = [&](Ipv4 a, Ipv4 m) {
        const quint32 common = maskLength(m.value) < maskLength(mask.value) ? m.value : mask.value;
        return (a.value & common) == (address.value & common);
    };
    for (const Interface& o : d.interfaces) {
        if (&o == self || !o.hasAddress) continue;
        if (overlaps(o.address, o.mask)) return &o;
        for (const auto& [a, m] : o.secondaries)
            if (overlaps(a, m)) return &o;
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

// Why an address may not be set on an interface as its primary or a secondary one;
// empty when it may.
QStringList addressRefusal(const Device& d, const Interface& i, Ipv4 addr, Ipv4 mask, bool secondary) {
    if (!isContiguousMask(mask.value)) {
        const QString hex = QString::number(mask.value, 16).toUpper().rightJustified(8, u'0');
        return {QStringLiteral("Bad mask 0x%1 for address %2").arg(hex, addr.text())};
    }
    const int len = maskLength(mask.value);
    const quint32 net = addr.value & mask.value;
    if (len == 0 || (len < 31 && (addr.value == net || addr.value == (net | ~mask.value))))
        return {QStringLiteral("Bad mask /%1 for address %2").arg(len).arg(addr.text())};
    // The interface's own addresses may be replaced; another interface's subnet is refused.
    if (const Interface* o = overlapping(d, &i, addr, mask)) return {QStringLiteral("% %1 overlaps with %2").arg(Ipv4{net}.text(), o->name)};
    if (!secondary) return {};
    if (!i.hasAddress) return {QStringLiteral("% %1 has no primary address for a secondary one").arg(i.name)};
    const quint32 common = maskLength(i.mask.value) < len ? i.mask.value : mask.value;
    if ((i.address.value & common) == (addr.value & common))
        return {QStringLiteral("% %1 overlaps with the primary address of %2").arg(Ipv4{net}.text(), i.name)};
    return {};
}

// "ip address A M [secondary]": a primary address replaces the one there (and a
// secondary of the same address); a secondary is added once.
void setAddress(Interface& i, Ipv4 addr, Ipv4 mask, bool secondary) {
    if (secondary && i.secondaries.contains(QPair<Ipv4, Ipv4>{addr, mask})) return;
    i.secondaries.removeIf([&](const QPair<Ipv4, Ipv4>& x) { return x.first == addr; });
    if (secondary) {
        i.secondaries.push_back({addr, mask});
        return;
    }
    i.hasAddress = true;
    i.dhcpClient = false;
    i.address = addr;
    i.mask = mask;
}

// "no ip address [A M [secondary]]": all of them, or the one named, which must be there;
// the primary goes only once the secondaries have.
void removeAddress(Interface& i, A a, QStringList& out) {
    if (a.size() <= 3 || a[3] == QLatin1String("dhcp")) {
        i.hasAddress = false;
        i.dhcpClient = false;
        i.secondaries.clear();
        return;
    }
    const Ipv4 addr = *Ipv4::parse(a[3]);
    const Ipv4 mask = *Ipv4::parse(a[4]);
    if (a.size() > 5) {
        const qsizetype before = i.secondaries.size();
        i.secondaries.removeIf([&](const QPair<Ipv4, Ipv4>& x) { return x.first == addr && x.second == mask; });
        if (i.secondaries.size() == before)
            out << kError << QStringLiteral("% Secondary address %1 %2 is not configured on %3").arg(addr.text(), mask.text(), i.name);
        return;
    }
    if (!i.hasAddress || i.address != addr || i.mask != mask) {
        out << kError << QStringLiteral("% Address %1 %2 is not the primary address of %3").arg(addr.text(), mask.text(), i.name);
        return;
    }
    if (!i.secondaries.isEmpty()) {
        out << kError << QStringLiteral("% Must delete secondary before deleting primary");
        return;
    }
    i.hasAddress = false;
}

void addAddresses(Table& t) {
    add(t, "ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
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
        const Ipv4 addr = *Ipv4::parse(a[2]), mask = *Ipv4::parse(a[3]);
        const bool secondary = a.size() > 4;
        if (const QStringList refusal = addressRefusal(d, *i, addr, mask, secondary); !refusal.isEmpty()) out << kError << refusal;
        else setAddress(*i, addr, mask, secondary);
    });
    add(t, "ip_address_dhcp", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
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
    add(t, "no_ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        if (Interface* i = currentInterface(ss, d)) removeAddress(*i, a, out);
    });
    add(t, "ipv6_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        const QString prefix = ipv6PrefixText(a[2]);
        if (i && !i->ipv6.contains(prefix)) i->ipv6 << prefix;
    });
    add(t, "no_ipv6_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        if (a.size() > 3) i->ipv6.removeAll(ipv6PrefixText(a[3]));
        else i->ipv6.clear();
    });
    // Relays, in the order given; one given again stays where it is.
    add(t, "helper_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        const Ipv4 to = *Ipv4::parse(a[2]);
        if (i && !i->helperAddresses.contains(to)) i->helperAddresses << to;
    });
    add(t, "no_helper_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        if (a.size() > 3) i->helperAddresses.removeAll(*Ipv4::parse(a[3]));
        else i->helperAddresses.clear();
    });
}

// Shut or not, and every setting back to how the interface came.
void addState(Table& t) {
    auto setShutdown = [](Session& ss, Device& d, Network& n, bool shut, QStringList& out) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const QString before = n.status(d, *i);
        i->shutdown = shut;
        stateChanged(n, d, *i, before, out);
    };
    add(t, "shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, true, out);
    });
    add(t, "no_shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, false, out);
    });
    // "default X" runs as "no X" (the console types it so); nothing of its own to do.
    add(t, "default_setting", [](RouterConsole&, Session&, Device&, Network&, A, QStringList&, int&) {});
    add(t, "default_shutdown", [](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const QString before = n.status(d, *i);
        i->shutdown = shutByDefault(d, *i);
        stateChanged(n, d, *i, before, out);
    });
    add(t, "default_interface", [](RouterConsole&, Session&, Device& d, Network& n, A a, QStringList& out, int& failed) {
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
}

// Settings kept as given, each with its "no" form: sizes, neighbour discovery, the
// description, the NAT side and the access groups.
void addSettings(Table& t) {
    auto setting = [&t](const char* name, const char* noName, auto set, auto unset) {
        add(t, name, [set](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) set(*i, a);
        });
        add(t, noName, [unset](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
            if (Interface* i = currentInterface(ss, d)) unset(*i, a);
        });
    };
    setting("bandwidth", "no_bandwidth", [](Interface& i, A a) { i.bandwidth = a[1].toInt(); }, [](Interface& i, A) { i.bandwidth = 0; });
    setting("mtu", "no_mtu", [](Interface& i, A a) { i.mtu = a[1].toInt() == 1500 ? 0 : a[1].toInt(); }, [](Interface& i, A) { i.mtu = 0; });
    setting("ip_mtu", "no_ip_mtu", [](Interface& i, A a) { i.ipMtu = a[2].toInt(); }, [](Interface& i, A) { i.ipMtu = 0; });
    setting("cdp_enable", "no_cdp_enable", [](Interface& i, A) { i.cdpEnabled = true; }, [](Interface& i, A) { i.cdpEnabled = false; });
    setting("description", "no_description", [](Interface& i, A a) { i.description = a.last(); }, [](Interface& i, A) { i.description.clear(); });
    setting("nat_side", "no_nat_side", [](Interface& i, A a) { i.natSide = a[2]; },
            [](Interface& i, A a) {
                if (i.natSide == a[3]) i.natSide.clear();
            });
    setting("access_group", "no_access_group", [](Interface& i, A a) { (a[3] == QLatin1String("in") ? i.aclIn : i.aclOut) = aclName(a[2]); },
            [](Interface& i, A a) { (a[4] == QLatin1String("in") ? i.aclIn : i.aclOut).clear(); });
}

// The interface a switch-port command works on: the session's, when it is a switch
// port; otherwise the command is refused where it begins.
Interface* port(Session& ss, Device& d, int& failed) {
    Interface* i = currentInterface(ss, d);
    if (!i || !i->switchport) {
        failed = 0;
        return nullptr;
    }
    return i;
}

// A switch-port setting without words of its own to check, and its "no" form.
void addPortSetting(Table& t, const char* name, const char* noName, void (*set)(Interface&, A), void (*unset)(Interface&)) {
    add(t, name, [set](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) set(*i, a);
    });
    add(t, noName, [unset](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) unset(*i);
    });
}

// The VLAN a port is put into, made when the switch has none of that number.
void madeVlan(Device& d, int vlan, const char* kind, QStringList& out) {
    if (d.vlans.contains(vlan)) return;
    d.vlans.insert(vlan, QStringLiteral("VLAN%1").arg(vlan, 4, 10, QLatin1Char('0')));
    out << QStringLiteral("% %1 VLAN does not exist. Creating vlan %2").arg(QLatin1String(kind)).arg(vlan);
}

// A port's mode, and whether it negotiates: a port that does not negotiate must keep a
// mode of its own. Its access and voice VLANs.
void addPortMode(Table& t) {
    static const QString kNegotiation =
        QStringLiteral("Command rejected: Conflict between 'nonegotiate' and 'dynamic' status on this interface: %1");
    add(t, "switchport_mode", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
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
    add(t, "no_switchport_mode", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int& failed) {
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
    add(t, "nonegotiate", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        if (!i->modeSet) {
            out << kError << kNegotiation.arg(InterfaceNames::shortName(i->name));
            return;
        }
        i->nonegotiate = true;
    });
    add(t, "no_nonegotiate", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->nonegotiate = false;
    });
    add(t, "switchport_access", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        i->accessVlan = a[3].toInt();
        madeVlan(d, i->accessVlan, "Access", out);
    });
    add(t, "no_switchport_access", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->accessVlan = 1;
    });
    // The phones' VLAN.
    add(t, "switchport_voice", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        i->voiceVlan = a[3].toInt();
        madeVlan(d, i->voiceVlan, "Voice", out);
    });
    add(t, "no_switchport_voice", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->voiceVlan = 0;
    });
}

// A trunk whose native VLAN differs from the linked switch's is reported by the
// neighbour discovery of the two switches.
void nativeMismatch(const Network& n, const Device& d, const Interface& i, QStringList& out) {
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
}

// "switchport trunk allowed vlan add|remove|except LIST": the VLANs the trunk allows after it.
QVector<int> allowedAfter(const Interface& i, const QString& how, const QVector<int>& change) {
    QVector<int> now;
    if (i.allowedVlans.isEmpty())
        for (int v = 1; v <= 4094; ++v) now << v;
    else
        now = parseVlanList(i.allowedVlans).value_or(QVector<int>{});
    if (how == QLatin1String("add")) {
        for (int v : change)
            if (!now.contains(v)) now << v;
        std::sort(now.begin(), now.end());
    } else if (how == QLatin1String("remove")) {
        now.removeIf([&](int v) { return change.contains(v); });
    } else {  // every VLAN but those
        now.clear();
        for (int v = 1; v <= 4094; ++v)
            if (!change.contains(v)) now << v;
    }
    return now;
}

// A trunk's VLANs: those it allows (as set, or with VLANs added or removed; every VLAN
// listed is the same as all), its native VLAN, its encapsulation.
void addTrunk(Table& t) {
    add(t, "switchport_allowed_set", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const QString text = a.last().simplified().remove(u' ');
        const bool all = text.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
        const auto list = all ? std::optional<QVector<int>>{} : parseVlanList(text);
        if (!all && !list) {
            failed = 4;
            return;
        }
        if (Interface* i = port(ss, d, failed)) i->allowedVlans = all || list->size() == 4094 ? QString() : vlanListText(*list);
    });
    add(t, "switchport_allowed", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const auto change = parseVlanList(a.last().simplified().remove(u' '));
        if (!change || change->isEmpty()) {
            failed = 5;
            return;
        }
        Interface* i = port(ss, d, failed);
        if (!i) return;
        const QVector<int> now = allowedAfter(*i, a[4], *change);
        i->allowedVlans = now.size() == 4094 ? QString() : vlanListText(now);
    });
    add(t, "no_switchport_allowed", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->allowedVlans.clear();
    });
    add(t, "switchport_native", [](RouterConsole&, Session& ss, Device& d, Network& n, A a, QStringList& out, int& failed) {
        if (Interface* i = port(ss, d, failed)) {
            i->nativeVlan = a[4].toInt();
            nativeMismatch(n, d, *i, out);
        }
    });
    add(t, "no_switchport_native", [](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int& failed) {
        if (Interface* i = port(ss, d, failed)) {
            i->nativeVlan = 1;
            nativeMismatch(n, d, *i, out);
        }
    });
    addPortSetting(t, "trunk_encapsulation", "no_trunk_encapsulation", [](Interface& i, A) { i.trunkEncapsulation = true; },
                   [](Interface& i) { i.trunkEncapsulation = false; });
}

// Port security, on an access port only, as a router refuses it on a port that may
// trunk; and the spanning tree's edge settings: on an access port, or with "trunk" on a
// trunk too (one of the two stands), and the guard.
void addPortProtection(Table& t) {
    add(t, "port_security", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (i && (!i->modeSet || i->trunk)) {
            out << kError << QStringLiteral("Command rejected: %1 is a dynamic port.").arg(i->name);
            return;
        }
        if (!i) return;
        const QString what = a.value(2);
        if (what.isEmpty()) i->portSecurity = true;
        else if (what == QLatin1String("maximum")) i->secureMaximum = a[3].toInt();
        else if (what == QLatin1String("violation")) i->secureViolation = a[3] == QLatin1String("shutdown") ? QString() : a[3];
        else i->secureSticky = true;
    });
    add(t, "no_port_security", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        const QString what = a.value(3);
        if (what.isEmpty()) i->portSecurity = false;
        else if (what == QLatin1String("maximum")) i->secureMaximum = 1;
        else if (what == QLatin1String("violation")) i->secureViolation.clear();
        else i->secureSticky = false;
    });
    add(t, "portfast", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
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
    add(t, "no_portfast", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->portfast = i->portfastTrunk = false;
    });
    addPortSetting(t, "bpduguard", "no_bpduguard", [](Interface& i, A) { i.bpduGuard = true; }, [](Interface& i) { i.bpduGuard = false; });
}

// Duplex and speed: Ethernet ports only, and a Fast Ethernet port runs at 1000 never.
void addEthernet(Table& t) {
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
    add(t, "duplex", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->duplex = a[1] == QLatin1String("auto") ? QString() : a[1];
    });
    add(t, "no_duplex", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->duplex.clear();
    });
    add(t, "no_speed", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        if (Interface* i = ethernet(ss, d, failed)) i->speed.clear();
    });
    add(t, "speed", [ethernet](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        Interface* i = ethernet(ss, d, failed);
        if (!i) return;
        if (a[1] == QLatin1String("1000") && InterfaceNames::typeOf(i->name) == QLatin1String("FastEthernet")) {
            failed = 1;
            return;
        }
        i->speed = a[1] == QLatin1String("auto") ? QString() : a[1];
    });
}

// A subinterface's 802.1Q tag: one tag per port, so a second subinterface of the same
// port may not take it.
void addEncapsulation(Table& t) {
    add(t, "encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        const int tag = a[2].toInt();
        const auto [first, last] = d.interfaces.family(InterfaceNames::parentOf(i->name));
        for (qsizetype k = first; k < last; ++k) {
            const Interface& o = std::as_const(d.interfaces)[k];
            if (&o == i || o.dot1q != tag) continue;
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
    add(t, "no_encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) {
            i->dot1q = 0;
            i->nativeDot1q = false;
        }
    });
}

}  // namespace

void addInterface(Table& t) {
    addAddresses(t);
    addState(t);
    addSettings(t);
    addPortMode(t);
    addTrunk(t);
    addPortProtection(t);
    addEthernet(t);
    addEncapsulation(t);
}

}  // namespace SimConsole::Handlers
