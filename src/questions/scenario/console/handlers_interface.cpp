// Interface and subinterface configuration: addresses, state, NAT side, access
// groups, switch ports and 802.1Q tags.

#include "commandhandlers.h"

#include <QRegularExpression>

namespace SimConsole::Handlers {

// A handler rejects a command in one of two ways: it sets failed (0 for the wrong kind of
// interface, 4 for a bad VLAN list) or it writes kError lines to out. Otherwise it changes the
// session's current interface.
void addInterface(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    add("ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = currentInterface(ss, d);
        // Outside an interface, or on a switch port, the command is rejected with failed = 0.
        if (!i || i->switchport) {
            failed = 0;
            return;
        }
        const Ipv4 addr = *Ipv4::parse(a[2]);
        const Ipv4 mask = *Ipv4::parse(a[3]);
        const int len = maskLength(mask.value);
        const quint32 net = addr.value & mask.value;
        if (len == 0 || (len < 31 && (addr.value == net || addr.value == (net | ~mask.value)))) {
            out << kError << QStringLiteral("Bad mask /%1 for address %2").arg(len).arg(addr.text());
            return;
        }
        for (const Interface& o : std::as_const(d.interfaces)) {
            if (&o == i || !o.hasAddress) continue;
            const quint32 m = std::max(o.mask.value, mask.value) == mask.value ? o.mask.value : mask.value;
            if ((o.address.value & m) == (addr.value & m)) {
                // The message names the new network (address and mask), not the address typed.
                out << kError << QStringLiteral("%% %1 overlaps with %2").arg(Ipv4{net}.text(), o.name);
                return;
            }
        }
        // Nothing changes unless both the mask check and the overlap check pass.
        i->hasAddress = true;
        i->address = addr;
        i->mask = mask;
    });
    add("no_ip_address", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        // Only the flag is cleared; the old address and mask values stay in place.
        if (Interface* i = currentInterface(ss, d)) i->hasAddress = false;
    });
    auto setShutdown = [](Session& ss, Device& d, Network& n, bool shut, QStringList& out) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        // A message appears only when the network's status string changes. The LINK line gives the
        // new status, and the LINEPROTO line is added only when the change crosses "up" in either
        // direction, so a move between two statuses other than "up" gives only the first line.
        const QString before = n.status(d, *i);
        i->shutdown = shut;
        const QString after = n.status(d, *i);
        if (before == after) return;
        out << QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to %2").arg(i->name, after);
        if ((before == QLatin1String("up")) != (after == QLatin1String("up")))
            out << QStringLiteral("%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to %2")
                       .arg(i->name, after == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
    };
    add("shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, true, out);
    });
    add("no_shutdown", [setShutdown](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setShutdown(ss, d, n, false, out);
    });
    add("description", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Only the last word of the command is kept as the description.
        if (Interface* i = currentInterface(ss, d)) i->description = a.last();
    });
    add("no_description", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->description.clear();
    });
    add("nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->natSide = a[2];
    });
    add("no_nat_side", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // Cleared only when the side named in the no form is the one that is set.
        if (Interface* i = currentInterface(ss, d); i && i->natSide == a[3]) i->natSide.clear();
    });
    add("access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // The word "in" sets the inbound list; any other direction word sets the outbound one.
        if (Interface* i = currentInterface(ss, d)) (a[3] == QLatin1String("in") ? i->aclIn : i->aclOut) = a[2];
    });
    add("no_access_group", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) (a[4] == QLatin1String("in") ? i->aclIn : i->aclOut).clear();
    });
    // The switch-port counterpart of the ip_address check: null, with failed = 0, when the current
    // interface is missing or is not a switch port.
    auto port = [](Session& ss, Device& d, int& failed) -> Interface* {
        Interface* i = currentInterface(ss, d);
        if (!i || !i->switchport) {
            failed = 0;
            return nullptr;
        }
        return i;
    };
    add("switchport_mode", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        // Any mode word other than "trunk" makes the port an access port.
        if (Interface* i = port(ss, d, failed)) i->trunk = a[2] == QLatin1String("trunk");
    });
    add("switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int& failed) {
        Interface* i = port(ss, d, failed);
        if (!i) return;
        // A word that is not a number becomes VLAN 0. A VLAN the device lacks is created with a
        // four-digit padded name, so VLAN 20 becomes "VLAN0020".
        i->accessVlan = a[3].toInt();
        if (!d.vlans.contains(i->accessVlan)) {
            d.vlans.insert(i->accessVlan, QStringLiteral("VLAN%1").arg(i->accessVlan, 4, 10, QLatin1Char('0')));
            out << QStringLiteral("% Access VLAN does not exist. Creating vlan %1").arg(i->accessVlan);
        }
    });
    add("no_switchport_access", [port](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int& failed) {
        // The no form returns the port to VLAN 1.
        if (Interface* i = port(ss, d, failed)) i->accessVlan = 1;
    });
    add("switchport_allowed", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        // Accepts comma lists of numbers and ranges, such as "1,10-20,30". The list is checked
        // before the port, so a bad list gives failed = 4 even on an interface that is not a
        // switch port.
        static const QRegularExpression list(QStringLiteral("^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$"));
        if (!list.match(a.last()).hasMatch()) {
            failed = 4;
            return;
        }
        // Kept as the text typed; ranges are not expanded.
        if (Interface* i = port(ss, d, failed)) i->allowedVlans = a.last();
    });
    add("switchport_native", [port](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        if (Interface* i = port(ss, d, failed)) i->nativeVlan = a[4].toInt();
    });
    add("encapsulation", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) {
            // The tag comes from word 2, and any further word marks it native.
            i->dot1q = a[2].toInt();
            i->nativeDot1q = a.size() > 3;
        }
    });

}

}  // namespace SimConsole::Handlers
