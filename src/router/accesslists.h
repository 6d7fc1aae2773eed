#pragma once
// Access lists and their entries: an entry read from its words in one form per
// meaning, and whether one entry hides another.

#include <QString>
#include <QStringList>
#include <QVector>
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
// host, an address is taken under its wildcard, a port by number is named when it
// has a name. Nullopt when the words are not an entry.
std::optional<AclEntry> aclEntry(bool extended, const QStringList& words);
// A named list's entry as typed: the sequence number in front of its words, taken off
// them; 0 when none is given.
int takeSequence(QStringList& words);
// Whether every packet the later entry matches is matched by the earlier one too,
// so that the later one can never decide.
bool aclCovers(bool extended, const AclEntry& earlier, const AclEntry& later);

// A list as a command names it: a number by its value ("010" is list 10), a name as typed.
QString aclName(const QString& typed);

// A comment in a list ("remark TEXT"): it stands after the entry of that sequence
// number (0: before the first), as it was typed; it decides nothing.
struct AclRemark {
    int after = 0;
    QString text;
    bool operator==(const AclRemark&) const = default;
};

struct Acl {
    QString name;    // number or name
    bool extended = false;
    bool named = false;
    QVector<AclEntry> entries;
    QVector<AclRemark> remarks;
};

}  // namespace SimConsole
