/*
 * Models sets of packets as reduced, ordered binary decision diagrams over the bits of a header,
 * and uses them to reduce an access list to a canonical text of what it decides. PacketDiagram
 * keeps one shared store of nodes with a table of unique nodes and a table of results, and counts
 * work against a budget of steps and nodes: any building call may throw OverBudget. DecisionCache
 * builds each list in a diagram of its own, memoizes its text by the list's exact entries, and
 * falls back to a normalized text of the entries when the bounds are passed. A process-wide set
 * remembers lists known to pass them. forwarding() cuts the address space by the routes of lowest
 * distance and longest prefix, and writes where each piece goes.
 */
#include "packetspace.h"

#include <QMutex>
#include <QSet>
#include <algorithm>
#include <climits>

namespace SimConsole {
namespace {

// Levels 0 to 114 test bits: protocol 0–1, the two addresses interleaved 2–65, the two ports
// interleaved 66–97, established 98, ICMP type 99–106, ICMP code 107–114. The ends sit at 115,
// deeper than every test, so taking the smaller level always picks a test node.
constexpr int kLevels = 115;  // the bits of a header; the level of the two ends
// The highest IPv4 address. It is the end of the last forwarding piece and the mask of a prefix's
// host bits.
constexpr quint64 kAddressTop = 0xffffffffu;

// The number of bits each field has in the diagram. The protocol takes two, so it tells four codes
// apart. The trailing return covers a value outside the enumeration.
int widthOf(PacketField f) {
    switch (f) {
    case PacketField::Protocol: return 2;
    case PacketField::Source:
    case PacketField::Destination: return 32;
    case PacketField::SourcePort:
    case PacketField::DestinationPort: return 16;
    case PacketField::Established: return 1;
    case PacketField::IcmpType:
    case PacketField::IcmpCode: return 8;
    }
    return 0;
}

// The level of a field's bit (0: its least significant): addresses and ports each
// side by side with their other end, most significant bits first.
int levelOf(PacketField f, int bit) {
    switch (f) {
    case PacketField::Protocol: return 1 - bit;
    case PacketField::Source: return 2 + 2 * (31 - bit);
    case PacketField::Destination: return 3 + 2 * (31 - bit);
    case PacketField::SourcePort: return 66 + 2 * (15 - bit);
    case PacketField::DestinationPort: return 67 + 2 * (15 - bit);
    case PacketField::Established: return 98;
    case PacketField::IcmpType: return 99 + (7 - bit);
    case PacketField::IcmpCode: return 107 + (7 - bit);
    }
    return kLevels;
}

// The field a level tests, and which bit of it.
QPair<PacketField, int> fieldAt(int level) {
    // The inverse of levelOf. Example: level 5 gives (5-2)%2 = 1, so Destination, and bit 31 - 3/2
    // = 30. levelOf(Destination, 30) is 3 + 2 = 5.
    if (level < 2) return {PacketField::Protocol, 1 - level};
    if (level < 66) return {(level - 2) % 2 ? PacketField::Destination : PacketField::Source, 31 - (level - 2) / 2};
    if (level < 98) return {(level - 66) % 2 ? PacketField::DestinationPort : PacketField::SourcePort, 15 - (level - 66) / 2};
    if (level == 98) return {PacketField::Established, 0};
    if (level < 107) return {PacketField::IcmpType, 7 - (level - 99)};
    return {PacketField::IcmpCode, 7 - (level - 107)};
}

// The first and last level of a field.
QPair<int, int> levelsOf(PacketField f) {
    // Example: Source spans levels 2 to 64, which also holds Destination's odd levels. For that
    // reason fixedAt and anyAt check the field of each level inside the span.
    const int a = levelOf(f, widthOf(f) - 1), b = levelOf(f, 0);
    return {std::min(a, b), std::max(a, b)};
}

// Mixes three values into 32 bits. The unique table and the result table take their slots from it
// by masking with their power-of-two size.
inline quint32 mixed(quint64 a, quint64 b, quint64 c) {
    quint64 h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^ c * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return quint32(h ^ (h >> 32));
}

}  // namespace

// ---- The diagram ------------------------------------------------------------------

PacketDiagram::PacketDiagram(qint64 maxNodes, qint64 maxSteps) : m_maxNodes(maxNodes), m_maxSteps(maxSteps) {
    // The store is reserved up to 65,536 nodes at most. The two ends take the first two indices,
    // with themselves as both children.
    m_nodes.reserve(size_t(std::min<qint64>(maxNodes, 1 << 16)));
    m_nodes.push_back({kLevels, False, False});
    m_nodes.push_back({kLevels, True, True});
    // Both tables start with 16,384 slots. In the unique table 0 marks an empty slot, which works
    // because the end at index 0 is never entered there.
    m_unique.assign(1 << 14, 0);
    m_cache.resize(1 << 14);
}

// Every unit of work counts. Past m_maxSteps the call in progress is abandoned by throwing
// OverBudget, and the nodes made so far stay in the store.
void PacketDiagram::step() {
    if (++m_steps > m_maxSteps) throw OverBudget{};
}

// Doubles the unique table and reinserts each node by linear probing with the new mask. Emptying
// the results table when it grows only loses memoized work, never correctness.
void PacketDiagram::growUnique() {
    std::vector<int> bigger(m_unique.size() * 2, 0);
    const quint32 mask = quint32(bigger.size() - 1);
    for (int n : m_unique) {
        if (!n) continue;
        const Node& x = m_nodes[size_t(n)];
        quint32 at = mixed(quint64(x.level), quint64(x.low), quint64(x.high)) & mask;
        while (bigger[at]) at = (at + 1) & mask;
        bigger[at] = n;
    }
    m_unique.swap(bigger);
    // The results kept grow with the diagram, up to a million.
    if (m_cache.size() < m_unique.size() && m_cache.size() < (size_t(1) << 20)) m_cache.assign(m_cache.size() * 2, Cached{});
}

// Keeps the diagram reduced and shared. A test whose two branches agree is dropped, and an
// identical node already stored is returned. Each set of packets therefore has one node, which
// text() relies on. The caller must give a level smaller than its children's levels. The node
// limit is checked only when a new node must be made.
int PacketDiagram::node(int level, int low, int high) {
    if (low == high) return low;
    step();
    const quint32 mask = quint32(m_unique.size() - 1);
    quint32 at = mixed(quint64(level), quint64(low), quint64(high)) & mask;
    while (const int n = m_unique[at]) {
        const Node& x = m_nodes[size_t(n)];
        if (x.level == level && x.low == low && x.high == high) return n;
        at = (at + 1) & mask;
    }
    if (qint64(m_nodes.size()) >= m_maxNodes) throw OverBudget{};
    const int n = int(m_nodes.size());
    m_nodes.push_back({level, low, high});
    m_unique[at] = n;
    if (m_nodes.size() * 2 > m_unique.size()) growUnique();
    return n;
}

// The results table is direct-mapped: one slot per hash, overwritten by remember() on a collision.
// The op keeps And, Or, AndNot and each field's Fixed and Any results apart.
const PacketDiagram::Cached* PacketDiagram::lookup(quint32 op, int a, int b) const {
    const Cached& c = m_cache[mixed(op, quint64(quint32(a)), quint64(quint32(b))) & (m_cache.size() - 1)];
    return c.op == op && c.a == a && c.b == b ? &c : nullptr;
}

void PacketDiagram::remember(quint32 op, int a, int b, int result) {
    m_cache[mixed(op, quint64(quint32(a)), quint64(quint32(b))) & (m_cache.size() - 1)] = {op, a, b, result};
}

// Combines two diagrams by splitting on the smaller top level. An operand whose top lies deeper
// goes whole into both branches. And and Or are symmetric, so their operands are put in index
// order to share a cached result. AndNot is not symmetric and keeps its order.
int PacketDiagram::apply(Op op, int a, int b) {
    switch (op) {
    case And:
        if (a == False || b == False) return False;
        if (a == True) return b;
        if (b == True || a == b) return a;
        if (a > b) std::swap(a, b);
        break;
    case Or:
        if (a == True || b == True) return True;
        if (a == False) return b;
        if (b == False || a == b) return a;
        if (a > b) std::swap(a, b);
        break;
    default:  // AndNot
        if (a == False || b == True || a == b) return False;
        if (b == False) return a;
        break;
    }
    if (const Cached* c = lookup(op, a, b)) return c->result;
    step();
    const Node x = m_nodes[size_t(a)], y = m_nodes[size_t(b)];  // copies: node() may grow the store
    const int level = std::min(x.level, y.level);
    const int low = apply(op, x.level == level ? x.low : a, y.level == level ? y.low : b);
    const int high = apply(op, x.level == level ? x.high : a, y.level == level ? y.high : b);
    const int n = node(level, low, high);
    remember(op, a, b, n);
    return n;
}

int PacketDiagram::both(int a, int b) { return apply(And, a, b); }
int PacketDiagram::either(int a, int b) { return apply(Or, a, b); }
int PacketDiagram::unless(int a, int b) { return apply(AndNot, a, b); }

int PacketDiagram::field(PacketField f, quint64 value, quint64 care) {
    int n = True;
    const int width = widthOf(f);
    for (int k = 0; k < width; ++k) {  // from the last bit up: children test later bits
        if (!(care >> k & 1u)) continue;
        const int level = levelOf(f, k);
        n = (value >> k & 1u) ? node(level, False, n) : node(level, n, False);
    }
    return n;
}

// The values from lo to hi in the low bit+1 bits, with lo and hi relative to that block. Example:
// a 16-bit range of 0 to 32767 gives at bit 15 a low half that is full (True) and an empty high
// half, so one node: node(level of bit 15, True, False).
int PacketDiagram::rangeBits(PacketField f, int bit, quint64 lo, quint64 hi) {
    if (lo > hi) return False;
    const quint64 top = (quint64(1) << (bit + 1)) - 1;
    if (lo == 0 && hi == top) return True;
    const quint64 half = quint64(1) << bit;
    const int low = lo < half ? rangeBits(f, bit - 1, lo, std::min(hi, half - 1)) : False;
    const int high = hi >= half ? rangeBits(f, bit - 1, lo >= half ? lo - half : 0, hi - half) : False;
    return node(levelOf(f, bit), low, high);
}

// hi is clamped to the field's top. A lo above the top yields False through lo > hi.
int PacketDiagram::range(PacketField f, quint64 lo, quint64 hi) {
    const int width = widthOf(f);
    const quint64 top = (quint64(1) << width) - 1;
    return rangeBits(f, width - 1, lo, std::min(hi, top));
}

// Like rangeBits, but for a list of ranges. The ranges of the lower half are those starting below
// half, and those of the upper half are the ones not ending below it, so a range that crosses half
// goes to both. The two scans stop at the first range that fails, so they need starts and ends to
// rise along the list. A block covered by several adjacent ranges still comes out the same,
// through node()'s reduction.
int PacketDiagram::rangesBits(PacketField f, int bit, quint64 base, const QVector<QPair<quint64, quint64>>& ordered, qsizetype first,
                              qsizetype end) {
    if (first >= end) return False;
    if (bit < 0) return True;  // one value, which a range holds
    const quint64 top = base + (quint64(1) << (bit + 1)) - 1;
    if (end - first == 1 && ordered[first].first <= base && ordered[first].second >= top) return True;
    const quint64 half = base + (quint64(1) << bit);
    qsizetype lowEnd = first, highFirst = first;
    while (lowEnd < end && ordered[lowEnd].first < half) ++lowEnd;
    while (highFirst < end && ordered[highFirst].second < half) ++highFirst;
    const int low = rangesBits(f, bit - 1, base, ordered, first, lowEnd);
    const int high = rangesBits(f, bit - 1, half, ordered, highFirst, end);
    return node(levelOf(f, bit), low, high);
}

int PacketDiagram::ranges(PacketField f, const QVector<QPair<quint64, quint64>>& ordered) {
    return rangesBits(f, widthOf(f) - 1, 0, ordered, 0, ordered.size());
}

// Restricts n to packets whose field f has value, which takes f's tests out. Nodes deeper than the
// field's last level cannot test it and are returned unchanged. The value fits the cache key
// because no field is wider than 32 bits.
int PacketDiagram::fixedAt(int n, PacketField f, quint64 value, int first, int last) {
    const Node x = m_nodes[size_t(n)];
    if (x.level > last) return n;
    const quint32 op = Fixed + quint32(f);
    if (const Cached* c = lookup(op, n, int(quint32(value)))) return c->result;
    step();
    int out;
    // Between a field's levels lie the other end's (addresses and ports side by side).
    const auto [at, bit] = fieldAt(x.level);
    if (x.level >= first && at == f) {
        out = fixedAt((value >> bit & 1u) ? x.high : x.low, f, value, first, last);
    } else {
        const int low = fixedAt(x.low, f, value, first, last), high = fixedAt(x.high, f, value, first, last);
        out = node(x.level, low, high);
    }
    remember(op, n, int(quint32(value)), out);
    return out;
}

int PacketDiagram::fixed(int n, PacketField f, quint64 value) {
    const auto [first, last] = levelsOf(f);
    return fixedAt(n, f, value, first, last);
}

// The packets for which some value of f makes n hold. At f's own levels the two branches are
// joined, and other levels are rebuilt over the results.
int PacketDiagram::anyAt(int n, PacketField f, int first, int last) {
    const Node x = m_nodes[size_t(n)];
    if (x.level > last) return n;
    const quint32 op = Any + quint32(f);
    if (const Cached* c = lookup(op, n, 0)) return c->result;
    step();
    const int low = anyAt(x.low, f, first, last), high = anyAt(x.high, f, first, last);
    const bool own = x.level >= first && fieldAt(x.level).first == f;
    const int out = own ? either(low, high) : node(x.level, low, high);
    remember(op, n, 0, out);
    return out;
}

int PacketDiagram::anyValue(int n, PacketField f) {
    const auto [first, last] = levelsOf(f);
    return anyAt(n, f, first, last);
}

// Numbers nodes breadth-first in the order they are first reached, low before high, and writes
// each as "level?low:high;", with P and D for the ends. Example: one test at level 0 with low
// False and high True is "0?D:P;". Because the diagram is reduced and shared, equal sets of
// packets give equal texts, whatever the node indices or the store.
QString PacketDiagram::text(int root) const {
    if (root == True) return QStringLiteral("P");
    if (root == False) return QStringLiteral("D");
    QHash<int, int> number;
    QVector<int> order{root};
    number.insert(root, 0);
    QString out;
    auto name = [&](int n) {
        if (n == True) return QStringLiteral("P");
        if (n == False) return QStringLiteral("D");
        auto it = number.constFind(n);
        if (it == number.constEnd()) {
            it = number.insert(n, int(order.size()));
            order.push_back(n);
        }
        return QString::number(*it);
    };
    for (qsizetype i = 0; i < order.size(); ++i) {
        const Node& x = m_nodes[size_t(order[i])];
        const QString low = name(x.low), high = name(x.high);
        out += QString::number(x.level) + u'?' + low + u':' + high + u';';
    }
    return out;
}

// Follows the low branch (bit 0) unless it is False, and otherwise sets the bit and goes high.
// Bits whose levels the path skips stay 0. In a reduced diagram every node but False reaches True,
// so for any n other than False the walk ends at True.
PacketDiagram::Packet PacketDiagram::example(int n) const {
    Packet p;
    auto set = [&](PacketField f, int bit) {
        switch (f) {
        case PacketField::Protocol: p.protocol |= 1 << bit; break;
        case PacketField::Source: p.source |= 1u << bit; break;
        case PacketField::Destination: p.destination |= 1u << bit; break;
        case PacketField::SourcePort: p.sourcePort |= 1 << bit; break;
        case PacketField::DestinationPort: p.destinationPort |= 1 << bit; break;
        case PacketField::Established: p.established = true; break;
        case PacketField::IcmpType: p.icmpType |= 1 << bit; break;
        case PacketField::IcmpCode: p.icmpCode |= 1 << bit; break;
        }
    };
    while (n != True && n != False) {
        const Node& x = m_nodes[size_t(n)];
        if (x.low != False) {
            n = x.low;
        } else {
            const auto [f, bit] = fieldAt(x.level);
            set(f, bit);
            n = x.high;
        }
    }
    return p;
}

// Evaluates the diagram for one packet by reading at each node the bit its level tests.
bool PacketDiagram::holds(int n, const Packet& p) const {
    while (n != True && n != False) {
        const Node& x = m_nodes[size_t(n)];
        const auto [f, bit] = fieldAt(x.level);
        quint64 value = 0;
        switch (f) {
        case PacketField::Protocol: value = quint64(p.protocol); break;
        case PacketField::Source: value = p.source; break;
        case PacketField::Destination: value = p.destination; break;
        case PacketField::SourcePort: value = quint64(p.sourcePort); break;
        case PacketField::DestinationPort: value = quint64(p.destinationPort); break;
        case PacketField::Established: value = p.established ? 1 : 0; break;
        case PacketField::IcmpType: value = quint64(p.icmpType); break;
        case PacketField::IcmpCode: value = quint64(p.icmpCode); break;
        }
        n = (value >> bit & 1u) ? x.high : x.low;
    }
    return n == True;
}

// The packets an entry matches.
namespace {
// An icmpType or icmpCode below 0 leaves that field free. Established narrows only the TCP part.
// Ports are clamped to 0–65535 before each range is added to the union.
int matchOf(PacketDiagram& g, const AclScope& s) {
    auto address = [&](PacketField f, quint32 base, quint32 wildcard) { return g.field(f, base, ~wildcard & 0xffffffffu); };
    auto ports = [&](PacketField f, const QVector<QPair<int, int>>& ranges) {
        int n = PacketDiagram::False;
        for (const auto& [lo, hi] : ranges) n = g.either(n, g.range(f, quint64(std::max(lo, 0)), quint64(std::min(hi, 65535))));
        return n;
    };
    const int addresses = g.both(address(PacketField::Source, s.sourceBase, s.sourceWildcard),
                                 address(PacketField::Destination, s.destinationBase, s.destinationWildcard));
    int out = PacketDiagram::False;
    auto protocol = [&](int code) { return g.field(PacketField::Protocol, quint64(code)); };
    if (s.protocols & AclScope::Icmp) {
        int icmp = g.both(protocol(ProtocolIcmp), addresses);
        if (s.icmpType >= 0) icmp = g.both(icmp, g.field(PacketField::IcmpType, quint64(s.icmpType)));
        if (s.icmpCode >= 0) icmp = g.both(icmp, g.field(PacketField::IcmpCode, quint64(s.icmpCode)));
        out = g.either(out, icmp);
    }
    if (s.protocols & (AclScope::Tcp | AclScope::Udp)) {
        const int portsMatched = g.both(ports(PacketField::SourcePort, s.sourcePorts), ports(PacketField::DestinationPort, s.destinationPorts));
        if (s.protocols & AclScope::Tcp) {
            int tcp = g.both(g.both(protocol(ProtocolTcp), addresses), portsMatched);
            if (s.established) tcp = g.both(tcp, g.field(PacketField::Established, 1));
            out = g.either(out, tcp);
        }
        if (s.protocols & AclScope::Udp) out = g.either(out, g.both(g.both(protocol(ProtocolUdp), addresses), portsMatched));
    }
    if (s.protocols & AclScope::Other) out = g.either(out, g.both(protocol(ProtocolOther), addresses));
    return out;
}
}  // namespace

// Walks from the last entry up, starting from the implicit deny (False). A permit adds its
// matches, and a deny removes its matches from what the entries after it permit, so earlier
// entries win. Example: "deny host A, permit any" gives everything, then everything but A.
int PacketDiagram::permits(bool extended, const QVector<AclEntry>& entries) {
    // First match, then the implicit deny: built from the last entry up.
    int permitted = False;
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        const AclScope s = aclScope(extended, entries[i]);
        const int match = matchOf(*this, s);
        permitted = s.permit ? either(match, permitted) : unless(permitted, match);
    }
    return permitted;
}

// Rebuilds root from another diagram into this one. Levels mean the same in every diagram, so
// nodes carry over as they are, and node() shares them with those already here. The work counts
// against this diagram's budget and may throw OverBudget.
int PacketDiagram::copied(const PacketDiagram& from, int root) {
    QHash<int, int> made{{False, False}, {True, True}};
    // Children before parents: a walk that makes a node once both its children are made.
    QVector<int> stack{root};
    while (!stack.isEmpty()) {
        const int n = stack.last();
        if (made.contains(n)) {
            stack.removeLast();
            continue;
        }
        const Node& x = from.m_nodes[size_t(n)];
        const auto low = made.constFind(x.low), high = made.constFind(x.high);
        if (low != made.constEnd() && high != made.constEnd()) {
            step();
            made.insert(n, node(x.level, *low, *high));
            stack.removeLast();
        } else {
            // The high child is pushed first, so the low one is made first.
            if (high == made.constEnd()) stack << x.high;
            if (low == made.constEnd()) stack << x.low;
        }
    }
    return made.value(root);
}

// ---- Lists ------------------------------------------------------------------------

QString entriesText(bool extended, const QVector<AclEntry>& entries) {
    // A trailing " log" is dropped, so logging an entry does not change the text.
    static const QString log = QStringLiteral(" log");
    // Runs of entries of one action, each in one order (by a hash of the entry, then the
    // entry): within a run the first match decides alike whichever entry it is.
    struct Entry {
        size_t hash;
        QString config;
        bool operator<(const Entry& o) const { return hash != o.hash ? hash < o.hash : config < o.config; }
        bool operator==(const Entry& o) const { return hash == o.hash && config == o.config; }
    };
    QVector<QPair<QString, std::vector<Entry>>> runs;
    // Room for the leading "entries x" plus each entry's action, blank and separator.
    qsizetype size = 10;
    for (const AclEntry& e : entries) {
        QString config = e.config;
        if (config.endsWith(log)) config.chop(log.size());
        if (runs.isEmpty() || runs.last().first != e.action) runs.push_back({e.action, {}});
        // The hash uses a fixed seed, so the order within a run is the same every time.
        runs.last().second.push_back({qHash(config, 0x3c6ef372u), config});
        size += e.action.size() + config.size() + 2;
        // Nothing after an entry that matches every packet is ever reached.
        if (config == QLatin1String("any") || config == QLatin1String("ip any any")) break;
    }
    // Example: "permit A; deny B" and "permit A" give the same text, since the implicit deny
    // already drops B.
    if (!runs.isEmpty() && runs.last().first == QLatin1String("deny")) runs.removeLast();  // the implicit deny does the same
    QString out;
    out.reserve(size);
    out += extended ? QStringLiteral("entries x") : QStringLiteral("entries s");
    for (auto& [action, run] : runs) {
        // Example: "permit B; permit A; permit A" and "permit A; permit B" sort and deduplicate to
        // the same run. The result starts with "entries", so it never equals a diagram's text,
        // which starts with a level or P or D.
        std::sort(run.begin(), run.end());
        run.erase(std::unique(run.begin(), run.end()), run.end());
        for (const Entry& e : run) {
            out += u'|';
            out += action;
            out += u' ';
            out += e.config;
        }
    }
    return out;
}

// "P" is what text() writes for True, the decision of a list that lets every packet through.
const QString& DecisionCache::permitsAll() {
    static const QString all = QStringLiteral("P");
    return all;
}

namespace {

// The lists found past the bounds of one list, by two hashes of their entries: the same
// entries pass them again. Bounded: forgotten all at once past 4,096 lists.
class PastBounds {
public:
    // One instance shared by every DecisionCache and thread, with access under m_lock.
    static PastBounds& instance() {
        static PastBounds one;
        return one;
    }
    static quint64 keyOf(const QString& listKey) {
        // Two 32-bit hashes of the list's key under different seeds, widened into one 64-bit key.
        return quint64(qHash(listKey, 0x5bd1e995u)) ^ (quint64(qHash(listKey, 0x27d4eb2fu)) << 1);
    }
    bool contains(quint64 key) {
        QMutexLocker lock(&m_lock);
        return m_keys.contains(key);
    }
    void insert(quint64 key) {
        QMutexLocker lock(&m_lock);
        // Past 4,096 keys the whole set is cleared rather than trimmed.
        if (m_keys.size() >= 4096) m_keys.clear();
        m_keys.insert(key);
    }

private:
    QMutex m_lock;
    QSet<quint64> m_keys;
};

// A list's diagram made in `g`: its root, or nullopt past the bounds (or known to pass them).
std::optional<int> made(PacketDiagram& g, const QString& listKey, bool extended, const QVector<AclEntry>& entries, qint64 steps, qint64* spent) {
    // The steps the diagram spent are added to *spent whether the build succeeds or throws.
    const quint64 key = PastBounds::keyOf(listKey);
    if (PastBounds::instance().contains(key)) return std::nullopt;
    std::optional<int> root;
    try {
        root = g.permits(extended, entries);
    } catch (const PacketDiagram::OverBudget&) {
        // Only a list past the whole bounds of one list is sure to pass them again.
        if (steps >= DecisionCache::kListSteps || g.nodeCount() >= DecisionCache::kListNodes) PastBounds::instance().insert(key);
    }
    *spent += g.steps();
    return root;
}

}  // namespace

// The exact entries in order, " log" included, with 'x' or 's' for extended or standard. Any
// difference at all gives a different key.
QString listKey(bool extended, const QVector<AclEntry>& entries) {
    qsizetype size = 1;
    for (const AclEntry& e : entries) size += e.action.size() + e.config.size() + 2;
    QString key;
    key.reserve(size);
    key += extended ? u'x' : u's';
    for (const AclEntry& e : entries) {
        key += u'|';
        key += e.action;
        key += u' ';
        key += e.config;
    }
    return key;
}

// Builds the list in a diagram of its own, under the per-list bounds, and only then copies the
// result into `into`. A list that passes the bounds therefore adds no nodes to `into`.
std::optional<int> listDecision(PacketDiagram& into, const QString& key, bool extended, const QVector<AclEntry>& entries, qint64 steps,
                                qint64* spent) {
    // The per-list cap also applies here. A budget of zero or less returns nullopt without
    // building anything.
    steps = std::min(steps, DecisionCache::kListSteps);
    if (steps <= 0) return std::nullopt;
    PacketDiagram own(DecisionCache::kListNodes, steps);
    const std::optional<int> root = made(own, key, extended, entries, steps, spent);
    if (!root) return std::nullopt;
    return into.copied(own, *root);
}

// Memoized per exact list in m_known. The steps allowed are the smaller of the per-list cap and
// what remains of the cache-wide kCacheSteps after m_spent. text() never returns empty, so an
// empty text means no diagram was made: the budget was gone, the bounds were passed, or the list
// was known to pass them.
QString DecisionCache::decision(bool extended, const QVector<AclEntry>& entries) {
    const QString key = listKey(extended, entries);
    auto it = m_known.find(key);
    if (it != m_known.end()) return *it;
    QString text;
    const qint64 steps = std::min(kListSteps, kCacheSteps - m_spent);
    if (steps > 0) {
        PacketDiagram g(kListNodes, steps);
        if (const std::optional<int> root = made(g, key, extended, entries, steps, &m_spent)) text = g.text(*root);
    }
    if (text.isEmpty()) {
        text = entriesText(extended, entries);
        // Marks that at least one decision is written by its entries rather than by what it
        // decides.
        m_fellBack = true;
    }
    return *m_known.insert(key, text);
}

// Replaces each "from DECISION" in text with the device's list that has that decision. This writes
// "ip access-list extended NAME: e1; e2" for a named list and "access-list N e1; access-list N e2"
// for a numbered one.
QString listsShown(const QString& text, const Device& device, DecisionCache& decisions) {
    static const QString from = QStringLiteral("from ");
    if (!text.contains(from)) return text;
    // The device's lists by decision, the longest first: a decision is matched whole, up to
    // the end of the text, a blank or a separator.
    QVector<QPair<QString, QString>> lists;
    for (const Acl& a : device.acls) {
        if (a.entries.isEmpty()) continue;
        QStringList entries;
        for (const AclEntry& e : shownEntries(a)) entries << e.action + u' ' + e.config;
        const QString shown = a.named ? QStringLiteral("ip access-list %1 %2: ").arg(a.extended ? QStringLiteral("extended") : QStringLiteral("standard"), a.name) +
                                            entries.join(QStringLiteral("; "))
                                      : QStringLiteral("access-list %1 ").arg(a.name) + entries.join(QStringLiteral("; access-list %1 ").arg(a.name));
        lists.push_back({decisions.decision(a.extended, a.entries), shown});
    }
    // Longest decision first, so a shorter decision that begins a longer one cannot take its
    // place.
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QString out = text;
    for (const auto& [decision, shown] : std::as_const(lists)) {
        const QString named = from + decision;
        for (qsizetype at = out.indexOf(named); at >= 0; at = out.indexOf(named, at)) {
            const qsizetype end = at + named.size();
            // A match counts only when it ends at the end of the text, a blank or a ';'. Otherwise
            // the search resumes past it.
            if (end < out.size() && out[end] != u' ' && out[end] != u';') {
                at = end;
                continue;
            }
            out.replace(at + from.size(), decision.size(), shown);
            // The search goes on after the inserted list, so the list's own text is never searched
            // again.
            at += from.size() + shown.size();
        }
    }
    return out;
}

// ---- Routing tables ---------------------------------------------------------------

QVector<ForwardingPiece> forwardingPieces(const QVector<Route>& routes) {
    // Each prefix with the routes of its lowest distance. Prefixes nest or lie apart,
    // so one pass over them sorted by start, the wider first, with a stack of the
    // prefixes open, cuts the addresses.
    struct Prefix {
        // The inclusive first and last addresses of the prefix. Starting distance at INT_MAX lets
        // the first route of a prefix set it.
        quint64 lo = 0, hi = 0;
        int length = 0, distance = INT_MAX;
        QVector<int> routes;
    };
    QHash<quint64, int> byPrefix;
    QVector<Prefix> prefixes;
    for (int k = 0; k < routes.size(); ++k) {
        const Route& r = routes[k];
        const quint64 lo = r.network.value & maskOf(r.length);
        // The start shifted up past 8 bits, with the length (0 to 32) below, so each prefix gets
        // one key.
        const quint64 key = lo << 8 | quint64(r.length);
        auto it = byPrefix.find(key);
        if (it == byPrefix.end()) {
            it = byPrefix.insert(key, int(prefixes.size()));
            Prefix p;
            p.lo = lo;
            p.hi = lo | (~maskOf(r.length) & kAddressTop);
            p.length = r.length;
            prefixes.push_back(p);
        }
        Prefix& p = prefixes[*it];
        // Only the routes at the prefix's lowest distance are kept. A lower one replaces them, an
        // equal one joins them, and a higher one is ignored.
        if (r.distance < p.distance) {
            p.distance = r.distance;
            p.routes = {k};
        } else if (r.distance == p.distance) {
            p.routes << k;
        }
    }
    std::sort(prefixes.begin(), prefixes.end(), [](const Prefix& a, const Prefix& b) { return a.lo != b.lo ? a.lo < b.lo : a.length < b.length; });
    QVector<ForwardingPiece> out;
    auto cut = [&](quint64 lo, quint64 hi, const QVector<int>& by) {
        if (lo > hi) return;
        // The pieces are contiguous, so a piece with the same routes as the last one just extends
        // it.
        if (!out.isEmpty() && out.last().routes == by) {
            out.last().hi = quint32(hi);
            return;
        }
        out.push_back({quint32(lo), quint32(hi), by});
    };
    static const QVector<int> none;
    QVector<const Prefix*> open;
    quint64 cursor = 0;
    for (const Prefix& p : std::as_const(prefixes)) {
        // Closes the prefixes that end before p starts, each up to its end under its own routes.
        while (!open.isEmpty() && open.last()->hi < p.lo) {
            cut(cursor, open.last()->hi, open.last()->routes);
            cursor = open.last()->hi + 1;
            open.removeLast();
        }
        // The gap before p goes to the prefix that encloses it, or to no route at all.
        if (p.lo > cursor) {
            cut(cursor, p.lo - 1, open.isEmpty() ? none : open.last()->routes);
            cursor = p.lo;
        }
        open.push_back(&p);
    }
    while (!open.isEmpty()) {
        cut(cursor, open.last()->hi, open.last()->routes);
        cursor = open.last()->hi + 1;
        open.removeLast();
    }
    cut(cursor, kAddressTop, none);
    return out;
}

// The name of the device on the segment out of that interface whose interface holds the address,
// or an empty string when none does.
QString holderOf(const Network& network, int device, const QString& interfaceName, Ipv4 address) {
    for (const Network::Endpoint& e : network.segment(device, interfaceName)) {
        const Device& od = network.devices[e.device];
        const Interface* o = od.findInterface(e.interfaceName);
        if (o && o->holds(address)) return od.name;
    }
    return {};
}

QString forwarding(const Network& network, int device) { return forwarding(network, device, network.routes(network.devices[device])); }

QString forwarding(const Network& network, int device, const QVector<Route>& routes) {
    // Finds the interface of a next hop given without one: the first connected route whose prefix
    // holds it, or empty when none does.
    auto connectedInterface = [&](quint32 address) -> QString {
        for (const Route& r : routes)
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    QHash<QString, QString> beyond;  // what lies behind an interface, towards a hop
    QStringList to;
    for (const Route& r : routes) {
        // Each route becomes a way: "local", "direct@INTERFACE", "drop" for Null0, or
        // "NEXT@INTERFACE". The ways are memoized in `beyond` per interface and hop.
        if (r.code == 'L') {
            to << QStringLiteral("local");
        } else if (r.code == 'C') {
            to << QStringLiteral("direct@") + r.interfaceName;
        } else if (r.interfaceName == QLatin1String("Null0")) {
            to << QStringLiteral("drop");  // discarded
        } else if (const auto hop = Ipv4::parse(r.via)) {
            const QString out = r.interfaceName.isEmpty() ? connectedInterface(hop->value) : r.interfaceName;
            const QString key = out + u' ' + r.via;
            auto it = beyond.find(key);
            if (it == beyond.end()) {
                const QString next = holderOf(network, device, out, *hop);
                // Named by the device that holds the hop, or by the hop address when no device on
                // the segment holds it.
                it = beyond.insert(key, (next.isEmpty() ? hop->text() : next) + u'@' + out);
            }
            to << *it;
        } else {
            // Out of an interface with no next hop: the device beyond it when it is the
            // only one there, else each destination on the segment itself.
            auto it = beyond.find(r.interfaceName);
            if (it == beyond.end()) {
                QSet<int> devices;
                for (const Network::Endpoint& x : network.segment(device, r.interfaceName)) devices.insert(x.device);
                it = beyond.insert(r.interfaceName,
                                   (devices.size() == 1 ? network.devices[*devices.begin()].name : QStringLiteral("direct")) + u'@' + r.interfaceName);
            }
            to << *it;
        }
    }
    QString out, previous;
    // Pieces are written as "start in hex:outcome;". Each outcome is the sorted, deduplicated ways
    // of its routes, joined with '+'.
    for (const ForwardingPiece& p : forwardingPieces(routes)) {
        QStringList ways;
        for (int k : p.routes) ways << to[k];
        ways.sort();
        ways.removeDuplicates();
        // No route and only Null0 routes both read "drop", so the two compare alike.
        const QString outcome = ways.isEmpty() || ways == QStringList{QStringLiteral("drop")} ? QStringLiteral("drop") : ways.join(u'+');
        // Only where the outcome changes is a start written. Pieces that differ in routes but not
        // in ways merge here.
        if (outcome == previous) continue;
        out += QString::number(p.lo, 16) + u':' + outcome + u';';
        previous = outcome;
    }
    return out;
}

}  // namespace SimConsole
