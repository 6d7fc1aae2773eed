#pragma once
// An access list's decision for one packet, read straight off its entries as the
// console's configuration writes them (first match, then the implicit deny), and
// the packets that stand for every piece two lists cut the packet space into: the
// low end of each piece, so that two lists decide alike everywhere exactly when they
// decide alike on these packets. The check's own reading of lists is held against it.
// Wildcards must keep their bits at the low end (as every list in the tests does).

#include "router/console/grammar.h"
#include "router/network/network.h"
#include "router/network/ports.h"

#include <QSet>
#include <QVector>
#include <algorithm>

namespace AclProbe {

enum Protocol { Icmp, Tcp, Udp, OtherProtocol };

struct Packet {
    int protocol = Icmp;
    quint32 source = 0, destination = 0;
    int port = 0;        // destination port (TCP, UDP)
    int sourcePort = 0;  // TCP, UDP
    bool established = false;  // TCP: a packet of a connection already open
    int icmpType = 0, icmpCode = 0;
};

struct Part {
    quint32 base = 0, wildcard = 0xffffffffu;
    bool holds(quint32 a) const { return (a & ~wildcard) == (base & ~wildcard); }
};

// A port condition: an operator and its one or two ports; none holds every port.
struct Ports {
    QString op;  // "", eq, neq, gt, lt, range
    int a = 0, b = 0;
    bool holds(int port) const {
        if (op.isEmpty()) return true;
        if (op == QLatin1String("eq")) return port == a;
        if (op == QLatin1String("neq")) return port != a;
        if (op == QLatin1String("gt")) return port > a;
        if (op == QLatin1String("lt")) return port < a;
        return port >= a && port <= b;
    }
};

struct Entry {
    bool permit = false;
    int protocol = -1;  // -1: every protocol
    Part source, destination;
    Ports sourcePorts, ports;  // ports: the destination's
    bool established = false;
    int icmpType = -1, icmpCode = -1;  // -1: any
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

inline Ports portsOf(const QStringList& w, qsizetype& at) {
    Ports p;
    const QString op = w.value(at);
    if (op != QLatin1String("eq") && op != QLatin1String("neq") && op != QLatin1String("gt") && op != QLatin1String("lt") &&
        op != QLatin1String("range"))
        return p;
    p.op = op;
    p.a = SimConsole::portNumber(w.value(at + 1));
    p.b = op == QLatin1String("range") ? SimConsole::portNumber(w.value(at + 2)) : p.a;
    at += op == QLatin1String("range") ? 3 : 2;
    return p;
}

inline Entry entryOf(bool extended, const SimConsole::AclEntry& e) {
    Entry x;
    x.permit = e.action == QLatin1String("permit");
    const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    if (!extended) {
        x.source = partOf(w, at);
        return x;
    }
    const QString p = w.value(at++);
    x.protocol = p == QLatin1String("tcp") ? Tcp : p == QLatin1String("udp") ? Udp : p == QLatin1String("icmp") ? Icmp : -1;
    x.source = partOf(w, at);
    x.sourcePorts = portsOf(w, at);
    x.destination = partOf(w, at);
    x.ports = portsOf(w, at);
    if (w.value(at) == QLatin1String("established")) {
        x.established = true;
    } else if (x.protocol == Icmp && at < w.size() && w[at] != QLatin1String("log")) {
        // A message by its name (the console's vocabulary), or by type and code.
        if (const auto named = SimConsole::icmpMessage(w[at])) {
            x.icmpType = named->first;
            x.icmpCode = named->second;
        } else {
            x.icmpType = w[at].toInt();
            if (at + 1 < w.size() && w[at + 1] != QLatin1String("log")) x.icmpCode = w[at + 1].toInt();
        }
    }
    return x;
}

inline bool matches(const Entry& e, const Packet& p) {
    if (e.protocol >= 0 && e.protocol != p.protocol) return false;
    if (!e.source.holds(p.source) || !e.destination.holds(p.destination)) return false;
    if (p.protocol == Tcp || p.protocol == Udp) {
        if (!e.sourcePorts.holds(p.sourcePort) || !e.ports.holds(p.port)) return false;
        if (e.established && !p.established) return false;
    }
    if (p.protocol == Icmp) {
        if (e.icmpType >= 0 && e.icmpType != p.icmpType) return false;
        if (e.icmpCode >= 0 && e.icmpCode != p.icmpCode) return false;
    }
    return true;
}

inline QVector<Entry> entriesOf(const SimConsole::Acl* acl) {
    QVector<Entry> out;
    if (acl)
        for (const SimConsole::AclEntry& e : acl->entries) out << entryOf(acl->extended, e);
    return out;
}

inline bool permits(const QVector<Entry>& entries, const Packet& p) {
    for (const Entry& x : entries)
        if (matches(x, p)) return x.permit;
    return false;
}

// No list at all lets everything through, as the console filters by none.
inline bool permits(const SimConsole::Acl* acl, const Packet& p) { return !acl || permits(entriesOf(acl), p); }

inline QVector<Packet> probes(const QVector<const SimConsole::Acl*>& lists) {
    QSet<quint32> sources{0u}, destinations{0u};
    QSet<int> sourcePorts{0}, ports{0}, types{0}, codes{0};
    auto cut = [](QSet<quint32>& set, const Part& part) {
        const quint32 lo = part.base & ~part.wildcard, hi = lo | part.wildcard;
        set.insert(lo);
        if (hi != 0xffffffffu) set.insert(hi + 1);
    };
    auto cutPorts = [](QSet<int>& set, const Ports& p) {
        if (p.op.isEmpty()) return;
        for (int n : {p.a, p.a + 1, p.b, p.b + 1})
            if (n >= 0 && n <= 65535) set.insert(n);
    };
    auto cutByte = [](QSet<int>& set, int n) {
        if (n < 0) return;
        set.insert(n);
        if (n < 255) set.insert(n + 1);
    };
    for (const SimConsole::Acl* acl : lists)
        for (const Entry& x : entriesOf(acl)) {
            cut(sources, x.source);
            cut(destinations, x.destination);
            cutPorts(sourcePorts, x.sourcePorts);
            cutPorts(ports, x.ports);
            cutByte(types, x.icmpType);
            cutByte(codes, x.icmpCode);
        }
    QVector<Packet> out;
    for (quint32 s : sources)
        for (quint32 d : destinations) {
            for (int type : types)
                for (int code : codes) out.push_back({Icmp, s, d, 0, 0, false, type, code});
            for (int sp : sourcePorts)
                for (int port : ports) {
                    out.push_back({Tcp, s, d, port, sp, false, 0, 0});
                    out.push_back({Tcp, s, d, port, sp, true, 0, 0});
                    out.push_back({Udp, s, d, port, sp, false, 0, 0});
                }
            out.push_back({OtherProtocol, s, d, 0, 0, false, 0, 0});
        }
    return out;
}

// Whether two lists (or none) decide alike for every packet.
inline bool sameDecisions(const SimConsole::Acl* a, const SimConsole::Acl* b) {
    const QVector<Packet> packets = probes({a, b});
    const QVector<Entry> ea = entriesOf(a), eb = entriesOf(b);
    return std::all_of(packets.begin(), packets.end(), [&](const Packet& p) { return (!a || permits(ea, p)) == (!b || permits(eb, p)); });
}

// Whether a list (or none) lets every packet through.
inline bool permitsAll(const SimConsole::Acl* a) {
    const QVector<Packet> packets = probes({a});
    const QVector<Entry> ea = entriesOf(a);
    return std::all_of(packets.begin(), packets.end(), [&](const Packet& p) { return !a || permits(ea, p); });
}

}  // namespace AclProbe
