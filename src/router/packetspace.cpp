#include "packetspace.h"

#include <QSet>
#include <algorithm>
#include <bit>

namespace SimConsole {
namespace {

// A closed range of addresses or ports; 64 bits so that the end of a range plus one
// still fits.
struct Span {
    quint64 lo = 0, hi = 0;
};
constexpr quint64 kAddressTop = 0xffffffffu;

// The dimensions of the packet space. Every protocol has the two addresses; TCP and
// UDP their ports, TCP whether a connection is open, ICMP the message type and code.
enum Dimension { Source, Destination, SourcePort, DestinationPort, Established, IcmpType, IcmpCode, kDimensions };
constexpr quint64 kTops[kDimensions] = {kAddressTop, kAddressTop, 65535, 65535, 1, 255, 255};

struct ProtocolDimensions {
    AclScope::Protocol protocol;
    int count;
    int dimensions[5];
};
constexpr ProtocolDimensions kProtocols[] = {
    {AclScope::Icmp, 4, {Source, Destination, IcmpType, IcmpCode}},
    {AclScope::Tcp, 5, {Source, Destination, SourcePort, DestinationPort, Established}},
    {AclScope::Udp, 4, {Source, Destination, SourcePort, DestinationPort}},
    {AclScope::Other, 2, {Source, Destination}},
};

struct Rule {
    bool permit = false;
    quint8 protocols = AclScope::AnyProtocol;
    QVector<Span> spans[kDimensions];
};

// An address under its wildcard: one range when the wildcard's bits are the low
// ones, else one range per setting of the scattered bits above them.
QVector<Span> addressSpans(quint32 base, quint32 wildcard) {
    quint32 low = 0;
    while (low < 32 && (wildcard >> low & 1u)) ++low;
    const quint32 lowMask = low >= 32 ? 0xffffffffu : (1u << low) - 1u;
    quint32 scattered = wildcard & ~lowMask;
    // Each scattered bit doubles the ranges; past sixteen of them (a wildcard no one
    // writes) the highest are read as fixed, so the work stays bounded.
    while (std::popcount(scattered) > 16) scattered &= ~(1u << (31 - std::countl_zero(scattered)));
    const quint32 fixed = base & ~(lowMask | scattered);
    QVector<Span> out;
    quint32 subset = 0;
    do {  // every subset of the scattered bits, in increasing order
        const quint32 lo = fixed | subset;
        out.push_back({lo, quint64(lo | lowMask)});
        subset = (subset - scattered) & scattered;
    } while (subset != 0);
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    return out;
}

QVector<Span> portSpans(const QVector<QPair<int, int>>& ranges) {
    QVector<Span> out;
    for (const auto& [lo, hi] : ranges) out.push_back({quint64(lo), quint64(hi)});
    return out;
}

// A value or every value.
QVector<Span> oneOrAll(int value, quint64 top) { return value < 0 ? QVector<Span>{{0, top}} : QVector<Span>{{quint64(value), quint64(value)}}; }

Rule ruleOf(bool extended, const AclEntry& e) {
    const AclScope s = aclScope(extended, e);
    Rule r;
    r.permit = s.permit;
    r.protocols = s.protocols;
    r.spans[Source] = addressSpans(s.sourceBase, s.sourceWildcard);
    r.spans[Destination] = addressSpans(s.destinationBase, s.destinationWildcard);
    r.spans[SourcePort] = portSpans(s.sourcePorts);
    r.spans[DestinationPort] = portSpans(s.destinationPorts);
    r.spans[Established] = s.established ? QVector<Span>{{1, 1}} : QVector<Span>{{0, 1}};
    r.spans[IcmpType] = oneOrAll(s.icmpType, 255);
    r.spans[IcmpCode] = oneOrAll(s.icmpCode, 255);
    return r;
}

// The decision over the dimensions of a protocol, one after the other, for the rules
// that can still match, in their order. A dimension along which the outcome never
// changes is left out of the text, so a constant decision is "P" or "D" however it
// came about; a dimension cut is named, so that cuts of two dimensions never read
// alike.
class Decider {
public:
    explicit Decider(const QVector<Rule>& rules) : m_rules(rules) {}

    QString decide() {
        QStringList perProtocol;
        QSet<QString> distinct;
        for (int k = 0; k < int(std::size(kProtocols)); ++k) {
            QVector<int> ids;
            for (int i = 0; i < m_rules.size(); ++i)
                if (m_rules[i].protocols & kProtocols[k].protocol) ids << i;
            const QString d = level(k, 0, ids);
            perProtocol << d;
            distinct.insert(d);
        }
        if (distinct.size() == 1) return perProtocol.first();
        return QStringLiteral("icmp:%1;tcp:%2;udp:%3;other:%4").arg(perProtocol[0], perProtocol[1], perProtocol[2], perProtocol[3]);
    }

private:
    static bool full(const QVector<Span>& s, quint64 top) { return s.size() == 1 && s[0].lo == 0 && s[0].hi == top; }

    // The decision from the `at`th dimension of a protocol on.
    QString level(int protocol, int at, const QVector<int>& ids) {
        const int* dims = kProtocols[protocol].dimensions;
        if (ids.isEmpty()) return QStringLiteral("D");
        // The first rule matches all that is left: its action decides.
        bool whole = true;
        for (int k = at; k < kProtocols[protocol].count && whole; ++k) whole = full(m_rules[ids[0]].spans[dims[k]], kTops[dims[k]]);
        if (whole) return m_rules[ids[0]].permit ? QStringLiteral("P") : QStringLiteral("D");

        QByteArray key(reinterpret_cast<const char*>(ids.constData()), ids.size() * int(sizeof(int)));
        key.prepend(char(protocol * kDimensions + at));
        if (const auto it = m_memo.constFind(key); it != m_memo.constEnd()) return *it;

        const int dim = dims[at];
        const quint64 top = kTops[dim];
        QVector<quint64> cuts{0};
        for (int id : ids)
            for (const Span& s : m_rules[id].spans[dim]) {
                cuts << s.lo;
                if (s.hi < top) cuts << s.hi + 1;
            }
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        QVector<QPair<quint64, QString>> pieces;  // start, outcome
        for (qsizetype c = 0; c < cuts.size(); ++c) {
            const quint64 lo = cuts[c], hi = c + 1 < cuts.size() ? cuts[c + 1] - 1 : top;
            QVector<int> inside;
            for (int id : ids) {
                const QVector<Span>& s = m_rules[id].spans[dim];
                if (std::any_of(s.begin(), s.end(), [&](const Span& x) { return x.lo <= lo && hi <= x.hi; })) inside << id;
            }
            const QString outcome = level(protocol, at + 1, inside);
            if (pieces.isEmpty() || pieces.last().second != outcome) pieces.push_back({lo, outcome});
        }
        QString out;
        if (pieces.size() == 1) {
            out = pieces.first().second;
        } else {
            out = QString::number(dim) + u'{';
            for (const auto& [start, outcome] : std::as_const(pieces)) out += QString::number(start, 16) + u':' + outcome + u',';
            out.back() = u'}';
        }
        m_memo.insert(key, out);
        return out;
    }

    const QVector<Rule>& m_rules;
    QHash<QByteArray, QString> m_memo;
};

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
        QVector<Rule> rules;
        for (const AclEntry& e : entries) rules << ruleOf(extended, e);
        it = m_known.insert(key, Decider(rules).decide());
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
