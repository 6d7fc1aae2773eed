#include "network.h"

#include <QSet>

namespace SimConsole {

bool Network::permits(const Device& d, const QString& name, Ipv4 source, Ipv4 destination, int icmpType) const {
    if (name.isEmpty()) return true;
    const Acl* acl = nullptr;
    for (const Acl& a : d.acls)
        if (a.name == name) acl = &a;
    if (!acl || acl->entries.isEmpty()) return true;  // a list not defined, or without entries, filters nothing
    AclPacket echo;
    echo.source = source.value;
    echo.destination = destination.value;
    echo.icmpType = icmpType;
    for (const AclEntry& e : acl->entries) {
        const AclScope scope = aclScope(acl->extended, e);
        if (aclMatches(scope, echo)) return scope.permit;
    }
    return false;  // the implicit deny at the end
}

Network::Path Network::forward(int from, std::optional<Ipv4> source, Ipv4 destination, int icmpType) const {
    Path path;
    int at = from;
    QString in;  // the interface the packet came in on
    for (int ttl = 0; ttl < 30; ++ttl) {
        const Device& d = devices[at];
        if (!in.isEmpty()) {
            const Interface* i = d.findInterface(in);
            if (i && !permits(d, i->aclIn, *source, destination, icmpType)) {
                path.outcome = Trace::Denied;
                path.hops << i->address.text();
                return path;
            }
        }
        for (const Interface& i : d.interfaces)
            if (i.holds(destination) && lineUp(d, i)) {
                if (!source) source = destination;
                path.outcome = Trace::Reached;
                path.hops << destination.text();
                path.reached = at;
                path.source = *source;
                return path;
            }
        if (!in.isEmpty()) path.hops << d.findInterface(in)->address.text();
        if (at != from && !d.ipRouting) return path;  // a device that does not route passes nothing on
        // The longest matching prefix of the routing table.
        const QVector<Route> table = routes(d);
        const Route* best = nullptr;
        for (const Route& r : table)
            if (r.code != 'L' && (destination.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length))
                best = &r;
        if (!best) return path;
        Ipv4 next = destination;
        if (!best->via.isEmpty()) next = *Ipv4::parse(best->via);
        QString out = best->interfaceName;
        if (out.isEmpty())  // a next hop given by address: the interface it is connected on
            for (const Route& r : table)
                if (r.code == 'C' && (next.value & maskOf(r.length)) == r.network.value) out = r.interfaceName;
        const Interface* oi = d.findInterface(out);
        if (!oi) return path;
        if (!source) {
            // The address of the interface's subnet the next hop is in.
            source = oi->address;
            for (const auto& [a, m] : oi->secondaries)
                if ((a.value & m.value) == (next.value & m.value)) source = a;
        }
        // A router's own packets pass its outbound lists; those it forwards are checked.
        if (at != from && !permits(d, oi->aclOut, *source, destination, icmpType)) {
            path.outcome = Trace::Denied;
            return path;
        }
        const auto hop = onSegment(d, out, next);
        if (!hop) return path;
        at = hop->first;
        in = hop->second;
    }
    return path;
}

Network::Trace Network::trace(const Device& from, Ipv4 destination) const {
    Trace t;
    const Path there = forward(indexOf(from.name), std::nullopt, destination, kEcho);
    t.hops = there.hops;
    t.outcome = there.outcome;
    if (there.outcome != Trace::Reached) return t;
    // The reply goes back from the destination to the source address.
    const Path back = forward(there.reached, destination, there.source, kEchoReply);
    if (back.outcome != Trace::Reached) t.outcome = back.outcome;
    return t;
}

QStringList Network::ping(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    const bool ok = t.outcome == Trace::Reached;
    return {QStringLiteral("Type escape sequence to abort."),
            QStringLiteral("Sending 5, 100-byte ICMP Echos to %1, timeout is 2 seconds:").arg(destination.text()),
            ok ? QStringLiteral("!!!!!") : t.outcome == Trace::Denied ? QStringLiteral("U.U.U") : QStringLiteral("....."),
            ok ? QStringLiteral("Success rate is 100 percent (5/5), round-trip min/avg/max = 1/1/2 ms")
               : QStringLiteral("Success rate is 0 percent (0/5)")};
}

QStringList Network::traceroute(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    QStringList out{QStringLiteral("Type escape sequence to abort."), QStringLiteral("Tracing the route to %1").arg(destination.text()),
                    QString()};
    int n = 0;
    for (int k = 0; k < t.hops.size(); ++k) {
        const bool last = k == t.hops.size() - 1;
        const QString times = t.outcome == Trace::Denied && last ? QStringLiteral("!A  *  !A") : QStringLiteral("0 msec 1 msec 0 msec");
        if (t.outcome == Trace::NoRoute && last && t.hops[k] == destination.text()) break;  // the reply is lost
        out << QStringLiteral("  %1 %2 %3").arg(++n).arg(t.hops[k], times);
    }
    if (t.outcome == Trace::NoRoute) {
        // Nobody answers beyond the last hop: a few rows of silence say enough.
        for (int k = 0; k < 3; ++k) out << QStringLiteral("  %1  *  *  *").arg(++n);
        out << QStringLiteral("% Destination %1 not reached: no answer from the last 3 hops").arg(destination.text());
    }
    return out;
}

}  // namespace SimConsole
