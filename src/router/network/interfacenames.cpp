/*
 * Turns typed interface words into full names, and takes full names apart again. A table of types
 * gives each type's full name, its short form and whether its number is slot-style. canonical
 * matches the typed letters as a prefix of a type name and checks the number against that type.
 * typeOf, shortName, parentOf and expandRange then work on the names canonical produces.
 */
#include "interfacenames.h"

#include <QVector>

namespace SimConsole::InterfaceNames {
namespace {

struct Type {
    const char* name;
    const char* shortName;
    bool slotted;  // "0/1", "0/0/1", with a subinterface ".20"; else one number
};

// The order decides which type a short prefix picks, because canonical takes the first name that
// begins with the letters: "s" is Serial, "n" is Null.
const Type kTypes[] = {
    {"GigabitEthernet", "Gi", true}, {"FastEthernet", "Fa", true}, {"Serial", "Se", true},
    {"Loopback", "Lo", false},       {"Vlan", "Vl", false},
    {"Null", "Nu", false},  // the one a route discards through
};

// Whether an interface's number has its type's form: digits, or two or three groups
// of digits joined by "/" and perhaps a subinterface number after ".".
bool numberFits(QStringView number, bool slotted) {
    int groups = 0;
    qsizetype i = 0;
    // Consumes a run of digits starting at i and tells whether there was at least one.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < number.size() && number[i] >= u'0' && number[i] <= u'9') ++i;
        return i > from;
    };
    if (!digits()) return false;
    ++groups;
    // A type that is not slotted takes one plain number, so "Loopback0/1" does not fit.
    if (!slotted) return i == number.size();
    while (i < number.size() && number[i] == u'/') {
        ++i;
        if (!digits()) return false;
        ++groups;
    }
    if (i < number.size() && number[i] == u'.') {
        ++i;
        if (!digits()) return false;
    }
    // "0/1" and "0/0/1.20" fit; "0", "0/0/0/1" and "0/1." do not.
    return i == number.size() && groups >= 2 && groups <= 3;
}

}  // namespace

QString canonical(const QString& word) {
    qsizetype i = 0;
    while (i < word.size() && word[i].isLetter()) ++i;
    // Both letters and a number are needed: "g" or "0/0" alone names nothing.
    if (i == 0 || i == word.size()) return {};
    const QStringView letters = QStringView(word).left(i);
    const QStringView number = QStringView(word).mid(i);
    for (const Type& t : kTypes) {
        const QLatin1String name(t.name);
        if (!name.startsWith(letters, Qt::CaseInsensitive)) continue;
        // The first matching type decides. A number that does not fit that type is refused without
        // trying later types.
        if (!numberFits(number, t.slotted)) return {};
        if (name == QLatin1String("Vlan")) {
            const int v = number.toInt();
            if (v < 1 || v > 4094) return {};
        }
        if (name == QLatin1String("Null") && number.toInt() != 0) return {};
        // The number is kept as typed, so "gi0/01" becomes "GigabitEthernet0/01".
        return QString(name).append(number);
    }
    return {};
}

QString typeOf(const QString& full) {
    qsizetype i = 0;
    while (i < full.size() && full[i].isLetter()) ++i;
    // A known type is handed out as a shared copy: the walks ask it of every interface.
    static const QVector<QString> known = [] {
        QVector<QString> out;
        for (const Type& t : kTypes) out << QString::fromLatin1(t.name);
        return out;
    }();
    const QStringView type = QStringView(full).left(i);
    for (const QString& k : known)
        if (type == k) return k;
    return type.toString();
}

bool hasType(const QString& full, QLatin1String type) {
    // The character after the type must not be a letter, so "Vlanx1" is not a Vlan. The bare type
    // name matches too.
    return full.startsWith(type) && (full.size() == type.size() || !full[type.size()].isLetter());
}

QString shortName(const QString& full) {
    const QString type = typeOf(full);
    for (const Type& t : kTypes)
        if (type == QLatin1String(t.name)) return QString::fromLatin1(t.shortName) + full.mid(type.size());
    return full;
}

bool isSubinterface(const QString& full) { return full.contains(u'.'); }

QString parentOf(const QString& full) {
    const qsizetype dot = full.indexOf(u'.');
    return dot < 0 ? full : full.left(dot);
}

QStringList expandRange(const QString& text) {
    QStringList out;
    for (QString item : text.split(u',')) {
        item.remove(u' ');
        const qsizetype dash = item.indexOf(u'-');
        const QString full = canonical(dash < 0 ? item : item.left(dash));
        // A subinterface is not taken in a range, and one bad item empties the whole result.
        if (full.isEmpty() || isSubinterface(full)) return {};
        if (dash < 0) {
            if (!out.contains(full)) out << full;
            continue;
        }
        // The range runs over the name's last number.
        qsizetype digits = full.size();
        while (digits > 0 && full[digits - 1].isDigit()) --digits;
        bool ok = false;
        const int last = item.mid(dash + 1).toInt(&ok);
        const int first = full.mid(digits).toInt();
        // A range must go upward and cover at most 65 interfaces. Because !ok is tested first, an
        // empty end never reaches item[dash + 1].
        if (!ok || !item[dash + 1].isDigit() || last < first || last - first > 64) return {};
        for (int n = first; n <= last; ++n) {
            // Each generated name goes through canonical again, so "vlan4090-4095" fails on
            // Vlan4095 and returns empty.
            const QString name = canonical(full.left(digits) + QString::number(n));
            if (name.isEmpty()) return {};
            if (!out.contains(name)) out << name;
        }
    }
    return out;
}

}  // namespace SimConsole::InterfaceNames
