#pragma once
// What a device does with packets, written so that two configurations that do the
// same give the same text: an access list as the decision it makes for every packet
// it can see (protocol, addresses under any wildcard, ports on either side, TCP
// connections open or not, ICMP types and codes), and a routing table as where it
// sends every destination address (the address space cut at every route's bounds,
// neighbouring pieces with the same outcome joined). The text depends only on the
// outcome, never on how the entries or routes were written.

#include "router/network/network.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace SimConsole {

// The fields of a packet's header as the diagrams read them.
enum class PacketField { Protocol, Source, Destination, SourcePort, DestinationPort, Established, IcmpType, IcmpCode };
// The protocol field's values.
enum PacketProtocol : int { ProtocolIcmp = 0, ProtocolTcp = 1, ProtocolUdp = 2, ProtocolOther = 3 };

// A set of packets as a reduced ordered binary decision diagram over the bits of the
// header: two sets are equal exactly when their roots are the same node, and a
// diagram's text is the same whatever built it. It is exact for every wildcard,
// scattered bits included; its size follows the shape of what it holds, never the
// number of addresses or ports.
//
// The bits, in the order the diagram tests them: the protocol; the source and
// destination addresses bit by bit side by side, most significant first (a list that
// ties a source bit to the same destination bit stays as small as its entries); the
// source and destination ports side by side; whether a TCP connection is open; the
// ICMP type and code.
//
// Its work is bounded: past `maxNodes` nodes or `maxSteps` steps (each step a node
// looked up or made, or a pair of nodes combined) it throws OverBudget, and the caller
// falls back to its stated rule.
class PacketDiagram {
public:
    static constexpr int False = 0, True = 1;
    struct OverBudget {};
    // One packet, as the diagram's fields hold it.
    struct Packet {
        int protocol = ProtocolIcmp;
        quint32 source = 0, destination = 0;
        int sourcePort = 0, destinationPort = 0;
        bool established = false;
        int icmpType = 0, icmpCode = 0;
    };

    PacketDiagram(qint64 maxNodes, qint64 maxSteps);

    // The packets whose field equals `value` on the bits `care` holds.
    int field(PacketField f, quint64 value, quint64 care = ~quint64(0));
    // The packets whose field lies in [lo, hi].
    int range(PacketField f, quint64 lo, quint64 hi);
    // The packets whose field lies in one of the ranges, given in order and apart.
    int ranges(PacketField f, const QVector<QPair<quint64, quint64>>& ordered);
    int both(int a, int b);
    int either(int a, int b);
    int unless(int a, int b);  // a and not b
    int negate(int a) { return unless(True, a); }
    // The packets of `n` with the field set to `value`: the set as a test of the other
    // fields once the field is known.
    int fixed(int n, PacketField f, quint64 value);
    // The packets for which some value of the field puts them in `n`.
    int anyValue(int n, PacketField f);
    // What a list lets through: first match, then the implicit deny (a standard list
    // looks at the source alone).
    int permits(bool extended, const QVector<AclEntry>& entries);
    // A set of another diagram, made in this one.
    int copied(const PacketDiagram& from, int root);

    // One form per set: the nodes from the root in the order first reached.
    QString text(int root) const;
    // A packet of a set that is not empty: every choice the lowest value that stays in it.
    Packet example(int n) const;
    // Whether a set holds a packet.
    bool holds(int n, const Packet& p) const;

    qint64 nodeCount() const { return qint64(m_nodes.size()); }
    qint64 steps() const { return m_steps; }

private:
    struct Node {
        int level, low, high;
    };
    struct Cached {
        quint32 op = 0;
        int a = -1, b = 0, result = 0;
    };
    enum Op : quint32 { And, Or, AndNot, Fixed, Any = Fixed + 8 };

    int node(int level, int low, int high);
    int apply(Op op, int a, int b);
    int fixedAt(int n, PacketField f, quint64 value, int first, int last);
    int anyAt(int n, PacketField f, int first, int last);
    int rangeBits(PacketField f, int bit, quint64 lo, quint64 hi);
    int rangesBits(PacketField f, int bit, quint64 base, const QVector<QPair<quint64, quint64>>& ordered, qsizetype first, qsizetype end);
    const Cached* lookup(quint32 op, int a, int b) const;
    void remember(quint32 op, int a, int b, int result);
    void step();
    void growUnique();

    std::vector<Node> m_nodes;
    std::vector<int> m_unique;  // open addressing over m_nodes; 0 marks a free slot
    std::vector<Cached> m_cache;  // lossy: a result forgotten is computed again
    qint64 m_maxNodes, m_maxSteps, m_steps = 0;
};

// Access-list decisions, remembered by the entries they were made from.
//
// Bounded work: each list's diagram may take kListNodes nodes and kListSteps steps (a
// list of a few hundred mixed entries fits; one that ties many source bits to distant
// destination bits does not), and all the lists of one cache kCacheSteps steps together.
// A list past its bounds, or met once the cache has spent its steps, is written by its
// entries instead (entriesText): each in its one form per meaning, "log" left off,
// nothing kept after an entry that matches every packet, the deny entries at the end
// dropped (the implicit deny does what they do), and within each run of entries of one
// action (which decide alike in any order) the entries in one fixed order, each once. Two
// lists so written read alike only when they are equal entry by entry in that form, and
// never alike with a list read by its diagram: the check may find a difference where
// none is, but never misses one. A list found past its own bounds is remembered for the
// program's run and written by its entries at once the next time.
class DecisionCache {
public:
    // The decision of a list's entries (first match, then the implicit deny) over
    // protocol, source, destination, the ports of TCP and UDP, TCP's open
    // connections and ICMP's messages; a standard list looks at the source alone.
    // By value: the cache grows with every new list, and its storage moves as it does.
    QString decision(bool extended, const QVector<AclEntry>& entries);
    // The text of a list that lets every packet through.
    static const QString& permitsAll();
    // Whether some decision was written by its entries, past the bound.
    bool fellBack() const { return m_fellBack; }

    static constexpr qint64 kListNodes = 250000, kListSteps = 300000, kCacheSteps = 600000;

private:
    QHash<QString, QString> m_known;
    qint64 m_spent = 0;
    bool m_fellBack = false;
};

// A text that names lists by their decisions, each after "from " (as FactReader writes
// the list a way in takes), with each decision of one of the device's lists written
// instead as the console writes that list: "access-list 10 permit 192.168.10.0
// 0.0.0.127; access-list 10 deny any", or "ip access-list standard NAME: permit ...".
// For the differences a reader sees.
QString listsShown(const QString& text, const Device& device, DecisionCache& decisions);

// A list written by its entries, as DecisionCache writes one past its bound.
QString entriesText(bool extended, const QVector<AclEntry>& entries);

// A list's entries as one text: two lists of the same text decide alike.
QString listKey(bool extended, const QVector<AclEntry>& entries);

// What a list lets through, made within the bounds of one list (DecisionCache's, or
// `steps` when fewer) in a diagram of its own and copied into `into`; nullopt past them.
// `key` is the list's listKey. The steps taken are added to `spent`. A list once found
// past the whole bounds of one list is remembered (by its key, for the program's run)
// and not made again.
std::optional<int> listDecision(PacketDiagram& into, const QString& key, bool extended, const QVector<AclEntry>& entries, qint64 steps,
                                qint64* spent);

// A routing table's destinations cut into pieces: each piece [lo, hi] and the routes
// of the table (their indices) that carry it: those of the longest prefix that holds
// it, of them those of the lowest distance, what ties side by side; none: an empty
// list. The pieces cover every address, in order, neighbours with the same routes
// joined. Its work follows the number of routes (sorted once), never the addresses.
struct ForwardingPiece {
    quint32 lo = 0, hi = 0;
    QVector<int> routes;
};
QVector<ForwardingPiece> forwardingPieces(const QVector<Route>& routes);

// Where the routing table the console computes for a device sends every destination
// address: per range of addresses, the next device and the interface the packet
// leaves by ("R2@GigabitEthernet0/1"), several of them side by side when they tie,
// "direct@IF" for a connected network, "local" for the device's own addresses,
// nothing for addresses it drops (also those a route to Null0 discards).
QString forwarding(const Network& network, int device);
// The same of the routes Network::routes() gave for the device.
QString forwarding(const Network& network, int device, const QVector<Route>& routes);

// The device beyond an interface that holds an address (its name), or empty.
QString holderOf(const Network& network, int device, const QString& interfaceName, Ipv4 address);

}  // namespace SimConsole
