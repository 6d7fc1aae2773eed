#pragma once
// Access lists and their entries: an entry read from its words in one form per
// meaning, what it matches, and whether it matches a packet.

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace SimConsole {

struct AclEntry {
    QString action;  // permit / deny
    QString text;    // the rest as shown by "show access-lists"
    QString config;  // the rest as the configuration writes it; one form per meaning
    int sequence = 0;  // its place in the list
    bool operator==(const AclEntry& o) const { return action == o.action && config == o.config; }
};
// An entry from its words (the action first): "host A", "A" and "A 0.0.0.0" are one
// host, an address is taken under its wildcard, a port or an ICMP message by number
// is named when it has a name. Nullopt when the words are not an entry.
std::optional<AclEntry> aclEntry(bool extended, const QStringList& words);
// A named list's entry as typed: the sequence number in front of its words, taken off
// them; 0 when none is given.
int takeSequence(QStringList& words);

// The ICMP message a name stands for: its type, and its code (-1: every code).
std::optional<QPair<int, int>> icmpMessage(const QString& name);

// What an entry matches, read from its configuration words. Ports, "established"
// and the ICMP message narrow only the protocols that have them.
struct AclScope {
    enum Protocol : quint8 { Icmp = 1, Tcp = 2, Udp = 4, Other = 8, AnyProtocol = 15 };
    bool permit = false;
    quint8 protocols = AnyProtocol;
    quint32 sourceBase = 0, sourceWildcard = 0xffffffffu;
    quint32 destinationBase = 0, destinationWildcard = 0xffffffffu;
    // TCP and UDP ports: closed ranges, none when nothing matches.
    QVector<QPair<int, int>> sourcePorts{{0, 65535}}, destinationPorts{{0, 65535}};
    bool established = false;        // TCP: only the packets of a connection already open
    int icmpType = -1, icmpCode = -1;  // -1: every type, every code
};
AclScope aclScope(bool extended, const AclEntry& e);

// One packet as a list sees it.
struct AclPacket {
    AclScope::Protocol protocol = AclScope::Icmp;
    quint32 source = 0, destination = 0;
    int sourcePort = 0, destinationPort = 0;  // TCP and UDP
    bool established = false;                 // TCP
    int icmpType = 8, icmpCode = 0;           // ICMP (an echo unless told)
};
bool aclMatches(const AclScope& scope, const AclPacket& packet);

// A list as a command names it: a number by its value ("010" is list 10), a name as typed.
QString aclName(const QString& typed);
// Whether a list's number is one of an extended list (100 to 199, 2000 to 2699).
bool extendedListNumber(const QString& typed);

// A comment in a list ("remark TEXT"): it stands after the entry of that sequence
// number (0: before the first), as it was typed; it decides nothing.
struct AclRemark {
    int after = 0;
    QString text;
    bool operator==(const AclRemark&) const = default;
};

// What a list's entries hold, looked up as an entry is added so that a long list takes
// one at once: each entry's meaning ("ACTION CONFIG") with its sequence number, the
// sequence numbers taken, and of a standard list the lowest sequence number of each
// host and its other address ranges (base, wildcard, sequence). It follows the entries
// it was read from; entries changed behind it (a removal) are read again.
struct AclIndex {
    qsizetype indexed = -1;  // the number of entries read; -1: none yet
    QHash<QString, int> meanings;
    QSet<int> sequences;
    QHash<quint32, int> hosts;
    QVector<std::array<quint32, 3>> ranges;
    // The remarks, by the entry they follow and their text, read from as many remarks.
    qsizetype remarksIndexed = -1;
    QSet<QPair<int, QString>> remarks;
};

struct Acl {
    QString name;    // number or name
    bool extended = false;
    bool named = false;
    QVector<AclEntry> entries;
    QVector<AclRemark> remarks;
    AclIndex index;
};

// Adds an entry at its sequence number (0: ten after the last entry). An entry the list
// holds already is left where it is; a sequence number taken, or a standard list's host
// placed behind an entry that already decides it, is refused with the router's message.
bool addAclEntry(Acl& acl, AclEntry e, int sequence, QString* refusal);
// Adds a remark, unless the same text stands after the same entry.
void addAclRemark(Acl& acl, const AclRemark& remark);

// A list's entries as the router shows and writes them: a standard list's hosts first,
// then its other entries, each group by sequence number.
QVector<AclEntry> shownEntries(const Acl& acl);

}  // namespace SimConsole
