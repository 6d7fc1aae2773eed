// Routing: static routes, the OSPF process and its sub-mode.

#include "commandhandlers.h"

#include "interfacenames.h"

namespace SimConsole::Handlers {

namespace {

// An OSPF area by number or in dotted form ("0.0.0.0" is area 0).
qint64 areaOf(const QString& word) {
    if (const auto dotted = Ipv4::parse(word)) return dotted->value;
    return word.toLongLong();
}

}  // namespace

void addRouting(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    auto route = [](A a, int from, StaticRoute* r, QStringList& out) {
        r->network = *Ipv4::parse(a[from]);
        r->mask = *Ipv4::parse(a[from + 1]);
        const QString hop = a[from + 2];
        r->nextHop = Ipv4::parse(hop) ? hop : InterfaceNames::canonical(hop);
        r->distance = a.size() > from + 3 ? a[from + 3].toInt() : 1;
        if (r->network.value & ~r->mask.value) {
            out << kError << QStringLiteral("%Inconsistent address and mask");
            return false;
        }
        return true;
    };
    add("ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        StaticRoute r;
        if (!route(a, 2, &r, out)) return;
        const auto hop = Ipv4::parse(a[4]);
        // An interface next hop must name an interface on this device, or the command fails with
        // failed = 4.
        if (!hop && !d.findInterface(r.nextHop)) {
            failed = 4;
            return;
        }
        // A next-hop address held by one of this router's own interfaces is refused.
        if (hop)
            for (const Interface& i : std::as_const(d.interfaces))
                if (i.holds(*hop)) {
                    out << kError << QStringLiteral("%Invalid next hop address (it's this router)");
                    return;
                }
        // Removing any equal route before appending means a repeated command leaves one copy, now
        // at the end.
        d.routes.removeIf([&](const StaticRoute& x) { return x == r; });
        d.routes.push_back(r);
    });
    add("no_ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        StaticRoute r;
        if (!route(a, 3, &r, out)) return;
        d.routes.removeIf([&](const StaticRoute& x) { return x == r; });
    });
    add("router_ospf", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        // A switch without IP routing refuses the command with failed = 0.
        if (d.isSwitch && !d.ipRouting) {
            failed = 0;
            return;
        }
        const int id = a[2].toInt();
        // The process is created if it is missing. Either way the session enters router mode with
        // this id, which the sub-mode handlers below look up.
        if (!d.findOspf(id)) d.ospf.push_back({id, std::nullopt, {}, {}, false, false});
        ss.ospfId = id;
        ss.mode = QStringLiteral("router");
    });
    add("no_router_ospf", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const int id = a[3].toInt();
        // The session's ospfId is left as it was, so later sub-mode commands for a removed process
        // find nothing and do nothing.
        d.ospf.removeIf([&](const OspfProcess& p) { return p.id == id; });
    });
    // OSPF.
    add("network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            // The words are address, wildcard and, at word 4, the area. A statement already
            // present is not added again.
            const OspfNetwork n{*Ipv4::parse(a[1]), *Ipv4::parse(a[2]), areaOf(a[4])};
            if (!p->networks.contains(n)) p->networks.push_back(n);
        }
    });
    add("no_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->networks.removeAll(OspfNetwork{*Ipv4::parse(a[2]), *Ipv4::parse(a[3]), areaOf(a[5])});
    });
    add("router_id", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        // The parse result is stored as it is.
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->routerId = Ipv4::parse(a[1]);
    });
    add("passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const QString name = InterfaceNames::canonical(a[1]);
        // An unknown interface fails with failed = 1. This check runs even when the process is
        // gone.
        if (!d.findInterface(name)) {
            failed = 1;
            return;
        }
        // Each interface is listed once.
        if (OspfProcess* p = d.findOspf(ss.ospfId); p && !p->passive.contains(name)) p->passive << name;
    });
    add("no_passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->passive.removeAll(InterfaceNames::canonical(a[2]));
    });
    add("default_originate", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            p->defaultOriginate = true;
            // A third word sets defaultAlways; the plain form clears it.
            p->defaultAlways = a.size() > 2;
        }
    });

}

}  // namespace SimConsole::Handlers
