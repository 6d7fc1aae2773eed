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
    auto stop = [&](Trace::Outcome outcome, bool refused) {
        path.outcome = outcome;
        path.stoppedAt = at;
        path.refused = refused;
        path.stoppedIn = in;
        if (source) path.source = *source;
        return path;
    };
    for (int ttl = 0; ttl < 30; ++ttl) {
        const Device& d = devices[at];
        if (!in.isEmpty()) {
            const Interface* i = d.findInterface(in);
            if (i && !permits(d, i->aclIn, *source, destination, icmpType)) {
                path.hops << i->address.text();
                return stop(Trace::Denied, true);
            }
        }
        for (const Interface& i : d.interfaces)
            if (i.holds(destination) && lineUp(d, i)) {
                if (!source) source = destination;
                path.hops << destination.text();
                path.reached = at;
                return stop(Trace::Reached, false);
            }
        if (!in.isEmpty()) path.hops << d.findInterface(in)->address.text();
        if (at != from && !d.ipRouting) return stop(Trace::NoRoute, false);  // a device that does not route passes nothing on
        // The longest matching prefix of the routing table.
        const QVector<Route> table = routes(d);
        const Route* best = nullptr;
        for (const Route& r : table)
            if (r.code != 'L' && (destination.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length))
                best = &r;
        // A router the packet reached without a route for it says so to the sender; so
        // does one whose route discards it.
        if (!best || best->interfaceName == QLatin1String("Null0")) return stop(Trace::NoRoute, at != from);
        Ipv4 next = destination;
        if (!best->via.isEmpty()) next = *Ipv4::parse(best->via);
        QString out = best->interfaceName;
        if (out.isEmpty())  // a next hop given by address: the interface it is connected on
            for (const Route& r : table)
                if (r.code == 'C' && (next.value & maskOf(r.length)) == r.network.value) out = r.interfaceName;
        const Interface* oi = d.findInterface(out);
        if (!oi) return stop(Trace::NoRoute, false);
        if (!source) {
            // The address of the interface's subnet the next hop is in.
            source = oi->address;
            for (const auto& [a, m] : oi->secondaries)
                if ((a.value & m.value) == (next.value & m.value)) source = a;
        }
        // A router's own packets pass its outbound lists; those it forwards are checked.
        if (at != from && !permits(d, oi->aclOut, *source, destination, icmpType)) return stop(Trace::Denied, true);
        const auto hop = onSegment(d, out, next);
        if (!hop) return stop(Trace::NoRoute, false);  // nobody answers for the next hop: the packet is dropped
        at = hop->first;
        in = hop->second;
    }
    return stop(Trace::NoRoute, false);
}

Network::Trace Network::trace(const Device& from, Ipv4 destination, std::optional<Ipv4> source) const {
    Trace t;
    const int origin = indexOf(from.name);
    const Path there = forward(origin, source, destination, kEcho);
    t.hops = there.hops;
    t.outcome = there.outcome;
    if (there.outcome != Trace::Reached) {
        // The router that refused the echo sends its unreachable to the echo's source,
        // unless the interface it came in on sends none ("no ip unreachables").
        const Interface* in = there.stoppedAt >= 0 ? devices[there.stoppedAt].findInterface(there.stoppedIn) : nullptr;
        if (there.refused && there.stoppedAt != origin && (!in || in->ipUnreachables)) {
            const Path back = forward(there.stoppedAt, std::nullopt, there.source, kUnreachable);
            t.unreachableBack = back.outcome == Trace::Reached && back.reached == origin;
        }
        return t;
    }
    // The reply goes back from the destination to the source address.
    const Path back = forward(there.reached, destination, there.source, kEchoReply);
    if (back.outcome != Trace::Reached) {
        t.outcome = back.outcome;
        t.replyLost = true;
    }
    return t;
}

std::optional<Ipv4> Network::pingSource(const Device& d, const QString& given, QString* refusal) const {
    if (const auto address = Ipv4::parse(given)) {
        for (const Interface& i : d.interfaces) {
            if (!lineUp(d, i) || !i.hasAddress) continue;
            if (i.address == *address) return address;
            for (const auto& [a, m] : i.secondaries)
                if (a == *address) return address;
        }
        *refusal = QStringLiteral("% Invalid source address- IP address not on any of our up interfaces");
        return std::nullopt;
    }
    const Interface* i = d.findInterface(given);
    if (i && i->hasAddress && lineUp(d, *i)) return i->address;
    *refusal = QStringLiteral("% Invalid source interface - IP not enabled or interface is down");
    return std::nullopt;
}

QStringList Network::ping(const Device& from, Ipv4 destination, std::optional<Ipv4> source) const {
    const Trace t = trace(from, destination, source);
    const bool ok = t.outcome == Trace::Reached;
    QStringList out{QStringLiteral("Type escape sequence to abort."),
                    QStringLiteral("Sending 5, 100-byte ICMP Echos to %1, timeout is 2 seconds:").arg(destination.text())};
    if (source) out << QStringLiteral("Packet sent with a source address of %1 ").arg(source->text());
    out << (ok ? QStringLiteral("!!!!!") : t.unreachableBack ? QStringLiteral("U.U.U") : QStringLiteral("....."))
        << (ok ? QStringLiteral("Success rate is 100 percent (5/5), round-trip min/avg/max = 1/1/2 ms")
               : QStringLiteral("Success rate is 0 percent (0/5)"));
    return out;
}

QStringList Network::traceroute(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    QStringList out{QStringLiteral("Type escape sequence to abort."), QStringLiteral("Tracing the route to %1").arg(destination.text()),
                    QString()};
    const QString times = QStringLiteral("0 msec 1 msec 0 msec");
    int n = 0;
    for (int k = 0; k < t.hops.size(); ++k) {
        const bool last = k == t.hops.size() - 1;
        if (last && t.outcome == Trace::Denied) {
            // A list refused the probe there: its router answers "administratively prohibited", or nothing comes back.
            if (t.unreachableBack) out << QStringLiteral("  %1 %2 !A  *  !A").arg(++n).arg(t.hops[k]);
            break;
        }
        if (last && t.replyLost) break;  // the destination's answer is lost
        out << QStringLiteral("  %1 %2 %3").arg(++n).arg(t.hops[k], times);
        // The next probe finds that router without a route: it answers "host unreachable".
        if (last && t.outcome == Trace::NoRoute && t.unreachableBack) out << QStringLiteral("  %1 %2 !H  *  !H").arg(++n).arg(t.hops[k]);
    }
    if (t.outcome != Trace::Reached && !t.unreachableBack) {
        // Nobody answers beyond the last hop: a few rows of silence say enough.
        for (int k = 0; k < 3; ++k) out << QStringLiteral("  %1  *  *  *").arg(++n);
        out << QStringLiteral("% Destination %1 not reached: no answer from the last 3 hops").arg(destination.text());
    }
    return out;
}

}  // namespace SimConsole
