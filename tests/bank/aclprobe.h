#pragma once
// An access list's decision for one packet, read straight off its entries as the
// console's configuration writes them (first match, then the implicit deny), and
// the packets that stand for every piece two lists cut the packet space into: the
// low end of each piece, so that two lists decide alike everywhere exactly when they
// decide alike on these packets. The check's own reading of lists is held against it.
// Wildcards must keep their bits at the low end (as every list in the tests does).

#include "router/grammar.h"
#include "router/network.h"

#include <QSet>
#include <QVector>
#include <algorithm>

namespace AclProbe {

enum Protocol { Icmp, Tcp, Udp, OtherProtocol };

struct Packet {
    int protocol = Icmp;
    quint32 source = 0, destination = 0;
    int port = 0;
};

struct Part {
    quint32 base = 0, wildcard = 0xffffffffu;
    bool holds(quint32 a) const { return (a & ~wildcard) == (base & ~wildcard); }
};

struct Entry {
    bool permit = false;
    int protocol = -1;  // -1: every protocol
    Part source, destination;
    QString op;  // "", eq, neq, gt, lt, range
    int a = 0, b = 0;
};

inline Part partOf(const QStringList& w, qsizetype& at) {
    Part p;
    if (w.value(at) == QLatin1String("any")) {
        ++at;
    } else if (w.value(at) == QLatin1String("host")) {
        p.base = SimConsole::Ipv4::parse(w.value(at + 1)).value_or(SimConsole::Ipv4{}).value;
        p.wildcard = 0;
        at += 2;
    } else {
        p.base = SimConsole::Ipv4::parse(w.value(at)).value_or(SimConsole::Ipv4{}).value;
        const auto wildcard = SimConsole::Ipv4::parse(w.value(at + 1));
        p.wildcard = wildcard ? wildcard->value : 0;
        at += wildcard ? 2 : 1;
    }
    return p;
}

inline Entry entryOf(bool extended, const SimConsole::AclEntry& e) {
    Entry x;
    x.permit = e.action == QLatin1String("permit");
    const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    if (extended) {
        const QString p = w.value(at++);
        x.protocol = p == QLatin1String("tcp") ? Tcp : p == QLatin1String("udp") ? Udp : p == QLatin1String("icmp") ? Icmp : -1;
        x.source = partOf(w, at);
        x.destination = partOf(w, at);
        if (at < w.size() && w[at] != QLatin1String("log")) {
            x.op = w[at];
            x.a = SimConsole::portNumber(w.value(at + 1));
            x.b = x.op == QLatin1String("range") ? SimConsole::portNumber(w.value(at + 2)) : x.a;
        }
    } else {
        x.source = partOf(w, at);
    }
    return x;
}

inline bool matches(const Entry& e, const Packet& p) {
    if (e.protocol >= 0 && e.protocol != p.protocol) return false;
    if (!e.source.holds(p.source) || !e.destination.holds(p.destination)) return false;
    if (e.op.isEmpty()) return true;
    if (p.protocol != Tcp && p.protocol != Udp) return false;
    if (e.op == QLatin1String("eq")) return p.port == e.a;
    if (e.op == QLatin1String("neq")) return p.port != e.a;
    if (e.op == QLatin1String("gt")) return p.port > e.a;
    if (e.op == QLatin1String("lt")) return p.port < e.a;
    return p.port >= e.a && p.port <= e.b;
}

// No list at all lets everything through, as the console filters by none.
inline bool permits(const SimConsole::Acl* acl, const Packet& p) {
    if (!acl) return true;
    for (const SimConsole::AclEntry& e : acl->entries) {
        const Entry x = entryOf(acl->extended, e);
        if (matches(x, p)) return x.permit;
    }
    return false;
}

inline QVector<Packet> probes(const QVector<const SimConsole::Acl*>& lists) {
    QSet<quint32> sources{0u}, destinations{0u};
    QSet<int> ports{0};
    auto cut = [](QSet<quint32>& set, const Part& part) {
        const quint32 lo = part.base & ~part.wildcard, hi = lo | part.wildcard;
        set.insert(lo);
        if (hi != 0xffffffffu) set.insert(hi + 1);
    };
    for (const SimConsole::Acl* acl : lists) {
        if (!acl) continue;
        for (const SimConsole::AclEntry& e : acl->entries) {
            const Entry x = entryOf(acl->extended, e);
            cut(sources, x.source);
            cut(destinations, x.destination);
            if (x.op.isEmpty()) continue;
            for (int n : {x.a, x.a + 1, x.b, x.b + 1})
                if (n >= 0 && n <= 65535) ports.insert(n);
        }
    }
    QVector<Packet> out;
    for (int protocol : {Icmp, Tcp, Udp, OtherProtocol})
        for (quint32 s : sources)
            for (quint32 d : destinations)
                for (int port : (protocol == Tcp || protocol == Udp) ? ports : QSet<int>{0}) out.push_back({protocol, s, d, port});
    return out;
}

// Whether two lists (or none) decide alike for every packet.
inline bool sameDecisions(const SimConsole::Acl* a, const SimConsole::Acl* b) {
    const QVector<Packet> packets = probes({a, b});
    return std::all_of(packets.begin(), packets.end(), [&](const Packet& p) { return permits(a, p) == permits(b, p); });
}

// Whether a list (or none) lets every packet through.
inline bool permitsAll(const SimConsole::Acl* a) {
    const QVector<Packet> packets = probes({a});
    return std::all_of(packets.begin(), packets.end(), [&](const Packet& p) { return permits(a, p); });
}

}  // namespace AclProbe
