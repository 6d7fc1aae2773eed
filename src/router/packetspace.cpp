#include "packetspace.h"

#include <QSet>
#include <algorithm>

namespace SimConsole {
namespace {

// A list's decision as a reduced ordered binary decision diagram over the bits of a
// packet: two lists decide alike for every packet exactly when their diagrams are
// the same, and the diagram is written the same whatever entries made it. It is
// exact for every wildcard, scattered bits included, and its size follows the
// entries, never the number of addresses or ports they cover.
//
// The bits, in the order the diagram tests them: the protocol (two bits: ICMP, TCP,
// UDP, other), the source and destination addresses, the source and destination
// ports, whether a TCP connection is open, the ICMP type and code.
constexpr int kProtocolBit = 0, kSourceBit = 2, kDestinationBit = 34, kSourcePortBit = 66, kDestinationPortBit = 82,
              kEstablishedBit = 98, kIcmpTypeBit = 99, kIcmpCodeBit = 107, kBits = 115;

constexpr quint64 kAddressTop = 0xffffffffu;

class Diagram {
public:
    static constexpr int False = 0, True = 1;

    Diagram() {
        m_nodes.push_back({kBits, False, False});
        m_nodes.push_back({kBits, True, True});
    }

    // Bits [first, first + width) read as a number, most significant first, equal to
    // `value` on the bits `care` holds.
    int pattern(int first, int width, quint64 value, quint64 care) {
        int n = True;
        for (int k = 0; k < width; ++k) {  // from the last bit up: children test later bits
            if (!(care >> k & 1u)) continue;
            const int bit = first + (width - 1 - k);
            n = (value >> k & 1u) ? node(bit, False, n) : node(bit, n, False);
        }
        return n;
    }

    // Bits [first, first + width) read as a number lying in [lo, hi].
    int range(int first, int width, quint64 lo, quint64 hi) { return rangeBelow(first, width, lo, hi); }

    int both(int a, int b) { return apply(And, a, b); }
    int either(int a, int b) { return apply(Or, a, b); }
    int unless(int a, int b) { return apply(AndNot, a, b); }  // a and not b

    // One form per function: the nodes from the root in the order first reached.
    QString text(int root) const {
        if (root == True) return QStringLiteral("P");
        if (root == False) return QStringLiteral("D");
        QHash<int, int> number;
        QVector<int> order{root};
        number.insert(root, 0);
        QString out;
        auto name = [&](int n) {
            if (n == True) return QStringLiteral("P");
            if (n == False) return QStringLiteral("D");
            if (!number.contains(n)) {
                number.insert(n, int(order.size()));
                order.push_back(n);
            }
            return QString::number(number.value(n));
        };
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Node& x = m_nodes[order[i]];
            const QString low = name(x.low), high = name(x.high);
            out += QString::number(x.bit) + u'?' + low + u':' + high + u';';
        }
        return out;
    }

private:
    struct Node {
        int bit, low, high;
    };
    enum Op { And, Or, AndNot };

    int node(int bit, int low, int high) {
        if (low == high) return low;
        const quint64 key = quint64(bit) << 48 | quint64(low) << 24 | quint64(high);
        if (const auto it = m_unique.constFind(key); it != m_unique.constEnd()) return *it;
        const int n = int(m_nodes.size());
        m_nodes.push_back({bit, low, high});
        m_unique.insert(key, n);
        return n;
    }

    int rangeBelow(int first, int width, quint64 lo, quint64 hi) {
        if (lo > hi) return False;
        const quint64 top = width >= 64 ? ~quint64(0) : (quint64(1) << width) - 1;
        if (lo == 0 && hi == top) return True;
        const quint64 half = quint64(1) << (width - 1);
        const int low = lo < half ? rangeBelow(first + 1, width - 1, lo, std::min(hi, half - 1)) : False;
        const int high = hi >= half ? rangeBelow(first + 1, width - 1, lo >= half ? lo - half : 0, hi - half) : False;
        return node(first, low, high);
    }

    int apply(Op op, int a, int b) {
        switch (op) {
        case And:
            if (a == False || b == False) return False;
            if (a == True) return b;
            if (b == True || a == b) return a;
            break;
        case Or:
            if (a == True || b == True) return True;
            if (a == False) return b;
            if (b == False || a == b) return a;
            break;
        case AndNot:
            if (a == False || b == True || a == b) return False;
            if (b == False) return a;
            break;
        }
        const quint64 key = quint64(op) << 60 | quint64(a) << 30 | quint64(b);
        if (const auto it = m_memo.constFind(key); it != m_memo.constEnd()) return *it;
        const Node x = m_nodes[a], y = m_nodes[b];  // copies: node() may grow the store
        const int bit = std::min(x.bit, y.bit);
        const int low = apply(op, x.bit == bit ? x.low : a, y.bit == bit ? y.low : b);
        const int high = apply(op, x.bit == bit ? x.high : a, y.bit == bit ? y.high : b);
        const int n = node(bit, low, high);
        m_memo.insert(key, n);
        return n;
    }

    QVector<Node> m_nodes;
    QHash<quint64, int> m_unique, m_memo;
};

// The packets an entry matches.
int matchOf(Diagram& g, const AclScope& s) {
    auto address = [&](int first, quint32 base, quint32 wildcard) { return g.pattern(first, 32, base, ~wildcard & 0xffffffffu); };
    auto ports = [&](int first, const QVector<QPair<int, int>>& ranges) {
        int n = Diagram::False;
        for (const auto& [lo, hi] : ranges) n = g.either(n, g.range(first, 16, quint64(std::max(lo, 0)), quint64(std::min(hi, 65535))));
        return n;
    };
    const int addresses = g.both(address(kSourceBit, s.sourceBase, s.sourceWildcard),
                                 address(kDestinationBit, s.destinationBase, s.destinationWildcard));
    int out = Diagram::False;
    auto protocol = [&](int code) { return g.pattern(kProtocolBit, 2, quint64(code), 3); };
    if (s.protocols & AclScope::Icmp) {
        int icmp = g.both(protocol(0), addresses);
        if (s.icmpType >= 0) icmp = g.both(icmp, g.pattern(kIcmpTypeBit, 8, quint64(s.icmpType), 0xff));
        if (s.icmpCode >= 0) icmp = g.both(icmp, g.pattern(kIcmpCodeBit, 8, quint64(s.icmpCode), 0xff));
        out = g.either(out, icmp);
    }
    const int portsMatched = g.both(ports(kSourcePortBit, s.sourcePorts), ports(kDestinationPortBit, s.destinationPorts));
    if (s.protocols & AclScope::Tcp) {
        int tcp = g.both(g.both(protocol(1), addresses), portsMatched);
        if (s.established) tcp = g.both(tcp, g.pattern(kEstablishedBit, 1, 1, 1));
        out = g.either(out, tcp);
    }
    if (s.protocols & AclScope::Udp) out = g.either(out, g.both(g.both(protocol(2), addresses), portsMatched));
    if (s.protocols & AclScope::Other) out = g.either(out, g.both(protocol(3), addresses));
    return out;
}

// First match, then the implicit deny: built from the last entry up.
QString decide(bool extended, const QVector<AclEntry>& entries) {
    Diagram g;
    int permitted = Diagram::False;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const AclScope s = aclScope(extended, entries[i]);
        const int match = matchOf(g, s);
        permitted = s.permit ? g.either(match, permitted) : g.unless(permitted, match);
    }
    return g.text(permitted);
}

}  // namespace

const QString& DecisionCache::permitsAll() {
    static const QString all = QStringLiteral("P");
    return all;
}

const QString& DecisionCache::decision(bool extended, const QVector<AclEntry>& entries) {
    QString key = extended ? QStringLiteral("x") : QStringLiteral("s");
    for (const AclEntry& e : entries) key += u'|' + e.action + u' ' + e.config;
    auto it = m_known.find(key);
    if (it == m_known.end()) {
        it = m_known.insert(key, decide(extended, entries));
    }
    return *it;
}

QString holderOf(const Network& network, int device, const QString& interfaceName, Ipv4 address) {
    for (const Network::Endpoint& e : network.segment(device, interfaceName)) {
        const Device& od = network.devices[e.device];
        const Interface* o = od.findInterface(e.interfaceName);
        if (o && o->holds(address)) return od.name;
    }
    return {};
}

QString forwarding(const Network& network, int device) {
    const Device& d = network.devices[device];
    const QVector<Route> routes = network.routes(d);
    struct Entry {
        quint64 lo = 0, hi = 0;
        int length = 0, distance = 0;
        QString to;
    };
    QVector<Entry> entries;
    auto connectedInterface = [&](quint32 address) -> QString {
        for (const Route& r : routes)
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    for (const Route& r : routes) {
        Entry e;
        e.length = r.length;
        e.distance = r.distance;
        e.lo = r.network.value & maskOf(r.length);
        e.hi = e.lo | (~maskOf(r.length) & 0xffffffffu);
        if (r.code == 'L') {
            e.to = QStringLiteral("local");
        } else if (r.code == 'C') {
            e.to = QStringLiteral("direct@") + r.interfaceName;
        } else if (const auto hop = Ipv4::parse(r.via)) {
            const QString out = r.interfaceName.isEmpty() ? connectedInterface(hop->value) : r.interfaceName;
            const QString next = holderOf(network, device, out, *hop);
            e.to = (next.isEmpty() ? hop->text() : next) + u'@' + out;
        } else {
            // Out of an interface with no next hop: the device beyond it when it is the
            // only one there, else each destination on the segment itself.
            QSet<int> beyond;
            for (const Network::Endpoint& x : network.segment(device, r.interfaceName)) beyond.insert(x.device);
            e.to = (beyond.size() == 1 ? network.devices[*beyond.begin()].name : QStringLiteral("direct")) + u'@' + r.interfaceName;
        }
        entries << e;
    }
    QVector<quint64> cuts{0};
    for (const Entry& e : std::as_const(entries)) {
        cuts << e.lo;
        if (e.hi < kAddressTop) cuts << e.hi + 1;
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QString out, previous;
    for (qsizetype c = 0; c < cuts.size(); ++c) {
        const quint64 lo = cuts[c], hi = c + 1 < cuts.size() ? cuts[c + 1] - 1 : kAddressTop;
        // The longest prefix, then the lowest distance; what ties goes side by side.
        int length = -1, distance = INT_MAX;
        QStringList to;
        for (const Entry& e : std::as_const(entries)) {
            if (e.lo > lo || hi > e.hi) continue;
            if (e.length > length || (e.length == length && e.distance < distance)) {
                length = e.length;
                distance = e.distance;
                to = {e.to};
            } else if (e.length == length && e.distance == distance && !to.contains(e.to)) {
                to << e.to;
            }
        }
        to.sort();
        const QString outcome = to.isEmpty() ? QStringLiteral("drop") : to.join(u'+');
        if (c > 0 && outcome == previous) continue;
        out += QString::number(lo, 16) + u':' + outcome + u';';
        previous = outcome;
    }
    return out;
}

}  // namespace SimConsole
