// Routing: static routes, the OSPF process and its sub-mode.

#include "commandhandlers.h"

#include "router/network/interfacenames.h"

#include <algorithm>

namespace SimConsole::Handlers {

namespace {

const QString kNull0 = QStringLiteral("Null0");

// An OSPF area by number or in dotted form ("0.0.0.0" is area 0).
qint64 areaOf(const QString& word) {
    if (const auto dotted = Ipv4::parse(word)) return dotted->value;
    return word.toLongLong();
}

// The wildcard of a network statement as typed. A subnet mask typed in its place (ones
// then zeros, as 255.255.255.252) stands for the wildcard it inverts (0.0.0.3), as a
// router reads it; none and all ones read the same either way, and are wildcards.
Ipv4 statementWildcard(const QString& word) {
    const quint32 v = Ipv4::parse(word)->value;
    const bool mask = v != 0 && v != 0xffffffffu && v == maskOf(maskLength(v));
    return Ipv4{mask ? ~v : v};
}

// The process of that number, made when it is not there yet.
OspfProcess& ospfProcess(Device& d, int id) {
    if (OspfProcess* p = d.findOspf(id)) return *p;
    OspfProcess p;
    p.id = id;
    d.ospf.push_back(p);
    return d.ospf.last();
}

}  // namespace

bool statementTakesNone(const Device& d, const QStringList& args, bool no) {
    const qsizetype at = no ? 2 : 1;
    const auto network = Ipv4::parse(args.value(at));
    if (!network || !Ipv4::parse(args.value(at + 1))) return false;
    const quint32 wild = statementWildcard(args.value(at + 1)).value;
    return std::none_of(d.interfaces.cbegin(), d.interfaces.cend(),
                        [&](const Interface& i) { return i.hasAddress && (i.address.value & ~wild) == (network->value & ~wild); });
}

void addRouting(Table& t) {
    using A = const QStringList&;
    auto add = [&](const char* name, Handler f) { t.insert(QString::fromLatin1(name), std::move(f)); };

    // The words from the network on: the way (a next hop, an exit interface, or both),
    // then the distance, the name, "permanent" and the tag, each when given. The next
    // hop as the device keeps it: "010.0.12.002" is 10.0.12.2.
    auto route = [](A a, int from, StaticRoute* r, QStringList& out) {
        r->network = *Ipv4::parse(a[from]);
        r->mask = *Ipv4::parse(a[from + 1]);
        int at = from + 2;
        if (at < a.size()) {
            if (const auto address = Ipv4::parse(a[at])) {
                r->nextHop = address->text();
                ++at;
            } else {
                r->nextHop = InterfaceNames::canonical(a[at++]);
                if (const auto hop = Ipv4::parse(a.value(at))) {
                    r->exitInterface = r->nextHop;
                    r->nextHop = hop->text();
                    ++at;
                }
            }
        }
        bool number = false;
        if (const int distance = a.value(at).toInt(&number); number) {
            r->distance = distance;
            ++at;
        }
        for (; at < a.size(); ++at) {
            if (a[at] == QLatin1String("name")) r->name = a.value(++at);
            else if (a[at] == QLatin1String("permanent")) r->permanent = true;
            else if (a[at] == QLatin1String("tag")) r->tag = a.value(++at).toLongLong();
        }
        if (r->network.value & ~r->mask.value) {
            out << kError << QStringLiteral("%Inconsistent address and mask");
            return false;
        }
        return true;
    };
    add("ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int& failed) {
        StaticRoute r;
        if (!route(a, 2, &r, out)) return;
        const QString exit = r.exitInterface.isEmpty() && !Ipv4::parse(r.nextHop) ? r.nextHop : r.exitInterface;
        // Null0 discards what the route takes: it has no next hop beyond it.
        if (r.exitInterface == kNull0) {
            failed = 5;
            return;
        }
        if (!exit.isEmpty() && exit != kNull0 && !d.findInterface(exit)) {
            failed = 4;
            return;
        }
        if (const auto hop = Ipv4::parse(r.nextHop))
            for (const Interface& i : std::as_const(d.interfaces))
                if (i.holds(*hop)) {
                    out << kError << QStringLiteral("%Invalid next hop address (it's this router)");
                    return;
                }
        // A route given again takes its new distance, name and tag where it stands.
        const auto same = std::find(d.routes.begin(), d.routes.end(), r);
        if (same != d.routes.end()) *same = r;
        else d.routes.push_back(r);
    });
    add("no_ip_route", [route](RouterConsole&, Session&, Device& d, Network&, A a, QStringList& out, int&) {
        StaticRoute r;
        if (!route(a, 3, &r, out)) return;
        // Without a way, every route to the prefix goes; the distance, name and tag need not be given.
        const qsizetype before = d.routes.size();
        d.routes.removeIf([&](const StaticRoute& x) { return x == r || (r.nextHop.isEmpty() && x.network == r.network && x.mask == r.mask); });
        if (d.routes.size() == before) out << kError << QStringLiteral("%No matching route to delete");
    });
    add("router_ospf", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        if (d.isSwitch && !d.ipRouting) {
            failed = 0;
            return;
        }
        ss.ospfId = ospfProcess(d, a[2].toInt()).id;
        ss.mode = QStringLiteral("router");
    });
    add("no_router_ospf", [](RouterConsole&, Session&, Device& d, Network&, A a, QStringList&, int&) {
        const int id = a[3].toInt();
        d.ospf.removeIf([&](const OspfProcess& p) { return p.id == id; });
        for (Interface& i : d.interfaces)
            if (i.ospfProcess == id) i.ospfProcess = 0;
    });
    // OSPF.
    // A range already given moves to the area now typed; a range inside a wider one of
    // another area takes its own area. Either way the router logs the change.
    add("network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const OspfNetwork n{*Ipv4::parse(a[1]), statementWildcard(a[2]), areaOf(a[4])};
        const quint32 wild = n.wildcard.value, base = n.network.value & ~wild;
        const OspfNetwork* covering = nullptr;
        for (const OspfNetwork& e : std::as_const(p->networks))
            if ((wild & ~e.wildcard.value) == 0 && (base & ~e.wildcard.value) == (e.network.value & ~e.wildcard.value) &&
                (!covering || e.wildcard.value < covering->wildcard.value))
                covering = &e;
        if (covering && covering->area != n.area)
            out << QStringLiteral("%OSPF-6-AREACHG: %1 %2 changed from area %3 to area %4")
                       .arg(Ipv4{base}.text(), Ipv4{~wild}.text())
                       .arg(covering->area)
                       .arg(n.area);
        for (OspfNetwork& e : p->networks)
            if (e.wildcard == n.wildcard && (e.network.value & ~wild) == base) {
                e = n;
                return;
            }
        p->networks.push_back(n);
    });
    add("no_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->networks.removeAll(OspfNetwork{*Ipv4::parse(a[2]), statementWildcard(a[3]), areaOf(a[5])});
    });
    // A process with neighbours keeps the id it runs with until it is cleared; the
    // router says so.
    auto setRouterId = [](Session& ss, Device& d, Network& n, std::optional<Ipv4> id, QStringList& out) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const Ipv4 running = n.ospfRouterId(d);
        const QVector<Network::Neighbour> around = n.ospfNeighbours(d);
        const bool neighbours = std::any_of(around.cbegin(), around.cend(), [&](const Network::Neighbour& x) { return x.process == p->id; });
        p->routerId = id;
        if (!neighbours && !p->idInUse) return;
        if (!p->idInUse) p->idInUse = running;
        if (n.ospfRouterId(d, true) == *p->idInUse) {
            p->idInUse.reset();  // back to the id it runs with
            return;
        }
        out << QStringLiteral("% OSPF: Reload or use \"clear ip ospf process\" command, for this to take effect");
    };
    add("router_id", [setRouterId](RouterConsole&, Session& ss, Device& d, Network& n, A a, QStringList& out, int&) {
        setRouterId(ss, d, n, Ipv4::parse(a[1]), out);
    });
    add("no_router_id", [setRouterId](RouterConsole&, Session& ss, Device& d, Network& n, A, QStringList& out, int&) {
        setRouterId(ss, d, n, std::nullopt, out);
    });
    add("passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int& failed) {
        const QString name = InterfaceNames::canonical(a[1]);
        if (!d.findInterface(name)) {
            failed = 1;
            return;
        }
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        if (p->passiveDefault) p->active.removeAll(name);
        else if (!p->passive.contains(name)) p->passive << name;
    });
    add("no_passive", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const QString name = InterfaceNames::canonical(a[2]);
        p->passive.removeAll(name);
        if (p->passiveDefault && !p->active.contains(name)) p->active << name;
    });
    // Every interface passive, but those named with "no passive-interface" afterwards.
    add("passive_default", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            p->passiveDefault = true;
            p->passive.clear();
            p->active.clear();
        }
    });
    add("no_passive_default", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            p->passiveDefault = false;
            p->passive.clear();
            p->active.clear();
        }
    });
    // OSPF set on the interface; the process is made when it is not there yet.
    add("ip_ospf_area", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        Interface* i = currentInterface(ss, d);
        if (!i) return;
        i->ospfProcess = a[2].toInt();
        i->ospfArea = areaOf(a[4]);
        ospfProcess(d, i->ospfProcess);
    });
    add("no_ip_ospf_area", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d); i && i->ospfProcess == a[3].toInt()) i->ospfProcess = 0;
    });
    add("ip_ospf_priority", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfPriority = a[3].toInt();
    });
    add("no_ip_ospf_priority", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfPriority = 1;
    });
    // Alone, the key goes in plain text.
    add("ip_ospf_authentication", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfAuthentication = a.size() > 3 ? a[3] : QStringLiteral("plain");
    });
    add("no_ip_ospf_authentication", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfAuthentication.clear();
    });
    // A key given again under its number replaces it.
    add("ip_ospf_key", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfKeys.insert(a[3].toInt(), a[5]);
    });
    add("no_ip_ospf_key", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfKeys.remove(a[4].toInt());
    });
    add("ip_ospf_auth_key", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfAuthKey = a[3];
    });
    add("no_ip_ospf_auth_key", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfAuthKey.clear();
    });
    add("ip_ospf_network", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfNetworkType = a[3];
    });
    add("no_ip_ospf_network", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfNetworkType.clear();
    });
    add("ip_ospf_cost", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfCost = a[3].toInt();
    });
    add("no_ip_ospf_cost", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (Interface* i = currentInterface(ss, d)) i->ospfCost = 0;
    });
    // Every router of the domain should count costs alike: the router reminds of it.
    auto referenceBandwidth = [](Session& ss, Device& d, int mbits, QStringList& out) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p || p->referenceBandwidth == mbits) return;
        p->referenceBandwidth = mbits;
        out << QStringLiteral("% OSPF: Reference bandwidth is changed.")
            << QStringLiteral("        Please ensure reference bandwidth is consistent across all routers.");
    };
    add("auto_cost", [referenceBandwidth](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        referenceBandwidth(ss, d, a[2].toInt(), out);
    });
    add("no_auto_cost", [referenceBandwidth](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList& out, int&) {
        referenceBandwidth(ss, d, 100, out);
    });
    add("area_stub", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const qint64 area = areaOf(a[1]);
        if (area == 0) {
            out << kError << QStringLiteral("% OSPF: Backbone can not be configured as stub area");
            return;
        }
        if (p->stubAreas.contains(area)) return;
        p->stubAreas << area;
        std::sort(p->stubAreas.begin(), p->stubAreas.end());
    });
    add("no_area_stub", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->stubAreas.removeAll(areaOf(a[2]));
    });
    // Without "subnets" only whole classful networks go, as the router warns.
    add("redistribute", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList& out, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const bool subnets = a.size() > 2;
        p->redistribute.insert(a[1], subnets);
        if (!subnets) out << QStringLiteral("% Only classful networks will be redistributed");
    });
    add("no_redistribute", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) p->redistribute.remove(a[2]);
    });
    // An area authenticates its hellos in plain text or by message digests: the one
    // given replaces the other; "no" takes either away.
    add("area_authentication", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        const qint64 area = areaOf(a[1]);
        const bool digest = a.size() > 3;
        QVector<qint64>& to = digest ? p->md5Areas : p->plainAreas;
        (digest ? p->plainAreas : p->md5Areas).removeAll(area);
        if (to.contains(area)) return;
        to << area;
        std::sort(to.begin(), to.end());
    });
    add("no_area_authentication", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            p->md5Areas.removeAll(areaOf(a[2]));
            p->plainAreas.removeAll(areaOf(a[2]));
        }
    });
    // OSPF timers: the dead interval, unless set, follows four hellos.
    auto timer = [](Session& ss, Device& d, bool hello, int seconds) {
        if (Interface* i = currentInterface(ss, d)) (hello ? i->helloInterval : i->deadInterval) = seconds;
    };
    add("ip_ospf_hello", [timer](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) { timer(ss, d, true, a[3].toInt()); });
    add("no_ip_ospf_hello", [timer](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) { timer(ss, d, true, 0); });
    add("ip_ospf_dead", [timer](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) { timer(ss, d, false, a[3].toInt()); });
    add("no_ip_ospf_dead", [timer](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) { timer(ss, d, false, 0); });
    add("default_originate", [](RouterConsole&, Session& ss, Device& d, Network&, A a, QStringList&, int&) {
        OspfProcess* p = d.findOspf(ss.ospfId);
        if (!p) return;
        p->defaultOriginate = true;
        p->defaultAlways = a.contains(QStringLiteral("always"));
        const qsizetype metric = a.indexOf(QStringLiteral("metric"));
        p->defaultMetric = metric > 0 ? std::optional<int>(a[metric + 1].toInt()) : std::nullopt;
        const qsizetype type = a.indexOf(QStringLiteral("metric-type"));
        p->defaultMetricType = type > 0 ? a[type + 1].toInt() : 2;
    });
    // The whole setting goes, whichever of its words are given.
    add("no_default_originate", [](RouterConsole&, Session& ss, Device& d, Network&, A, QStringList&, int&) {
        if (OspfProcess* p = d.findOspf(ss.ospfId)) {
            p->defaultOriginate = false;
            p->defaultAlways = false;
            p->defaultMetric.reset();
            p->defaultMetricType = 2;
        }
    });

}

}  // namespace SimConsole::Handlers
