/*
 * Models the simulated network and answers the console's questions about it. It covers IPv4 and
 * IPv6 address text, VLAN lists and access-list entries, device and interface lookups, link and
 * line state, OSPF adjacencies and routing tables, the show-command output, ping and traceroute,
 * and the starting file that builds the topology. Network holds the devices and the links between
 * them: peer and lineUp read link state, while arrive, flood and segment walk frames through
 * switches to find what an interface reaches at layer 2, and ospfNeighbours builds on segment.
 * routes merges connected, static and OSPF routes, the OSPF part by a shortest-path run over every
 * device's neighbours. forward walks a packet hop by hop through routes, permits and onSegment,
 * and trace runs it once each way. Nothing is cached, so every table is rebuilt from the current
 * device state on each call.
 */
#include "network.h"

#include "grammar.h"
#include "interfacenames.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace SimConsole {

// ---- Addresses -----------------------------------------------------------------

std::optional<Ipv4> Ipv4::parse(const QString& text) {
    // Exactly four dot-separated parts are required, so "1.2.3" and "1.2.3.4.5" both give nullopt.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return std::nullopt;
    quint32 v = 0;
    for (const QString& p : parts) {
        bool ok = false;
        // An empty part fails toInt, so "1..2.3" is rejected as well as any part outside 0–255.
        const int n = p.toInt(&ok);
        if (!ok || n < 0 || n > 255) return std::nullopt;
        v = (v << 8) | quint32(n);
    }
    return Ipv4{v};
}

QString Ipv4::text() const {
    return QStringLiteral("%1.%2.%3.%4").arg(value >> 24).arg((value >> 16) & 255).arg((value >> 8) & 255).arg(value & 255);
}

std::optional<Ipv6> Ipv6::parse(const QString& text) {
    // Hex groups of up to four digits; one "::" stands for the zero groups left out.
    const qsizetype gap = text.indexOf(QStringLiteral("::"));
    // The second search starts at gap + 1 and so overlaps the first "::"; this means ":::" is
    // rejected along with two separate "::" runs.
    if (gap >= 0 && text.indexOf(QStringLiteral("::"), gap + 1) >= 0) return std::nullopt;
    // Checks one side of the "::". An empty side is allowed, as in "::1" or "fe80::". Otherwise
    // every colon-separated group needs one to four hex digits, so a stray single colon at an end,
    // as in "1:2:", leaves an empty group and fails.
    auto groups = [](const QString& part, QVector<quint16>* out) {
        if (part.isEmpty()) return true;
        for (const QString& g : part.split(u':')) {
            bool ok = false;
            const uint v = g.toUInt(&ok, 16);
            if (!ok || g.isEmpty() || g.size() > 4 || g.startsWith(u'+') || v > 0xffff) return false;
            out->push_back(quint16(v));
        }
        return true;
    };
    QVector<quint16> head, tail;
    // head takes everything before the "::", or the whole text when there is none; tail takes
    // everything after it.
    if (!groups(gap >= 0 ? text.left(gap) : text, &head) || (gap >= 0 && !groups(text.mid(gap + 2), &tail))) return std::nullopt;
    // Without "::" there must be exactly eight groups. With it, at most seven are allowed, because
    // "::" has to stand for at least one group: "fe80::1" has head [fe80] and tail [1], which
    // passes.
    if (gap < 0 ? head.size() != 8 : head.size() + tail.size() > 7) return std::nullopt;
    Ipv6 a;
    for (qsizetype i = 0; i < head.size(); ++i) a.groups[i] = head[i];
    // The tail is right-aligned into the last groups. For "fe80::1", groups[0] is 0xfe80 and
    // groups[7] is 1, and the groups in between keep the values Ipv6 starts with.
    for (qsizetype i = 0; i < tail.size(); ++i) a.groups[8 - tail.size() + i] = tail[i];
    return a;
}

QString Ipv6::text() const {
    // Looks for the longest run of zero groups. bestLength starts at 1, so only runs of two or
    // more are compressed, and the strict > keeps the first of two equal runs. In
    // 2001:0:0:1:0:0:0:1 the run at index 4, of length 3, wins over the run at index 1.
    int bestAt = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groups[j] == 0) ++j;
        if (j - i > bestLength) {
            bestAt = i;
            bestLength = j - i;
        }
        // Jumps past a whole zero run at once, or moves one group on when group i is not zero.
        i = j == i ? i + 1 : j;
    }
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        if (i == bestAt) {
            // A run at the start adds ":" so that the join yields a leading "::". The skip then
            // moves i to the run's last group.
            parts << (i == 0 ? QStringLiteral(":") : QString());
            i += bestLength - 1;
            // A run that reaches the last group adds an empty part so the join ends in "::".
            // Traces: 1 followed by seven zeros gives ["1","",""] and "1::"; all zeros gives
            // [":",""] and "::"; 0:0:0:0:0:0:0:1 gives [":","1"] and "::1".
            if (i == 7) parts << QString();
            continue;
        }
        // Groups print as uppercase hex with no leading zeros, so 0x0db8 shows as "DB8".
        parts << QString::number(groups[i], 16).toUpper();
    }
    return parts.join(u':');
}

Ipv6 Ipv6::masked(int length) const {
    Ipv6 out = *this;
    for (int i = 0; i < 8; ++i) {
        // keep is the number of prefix bits that fall inside group i. For length 20, group 0 keeps
        // 16 bits, group 1 keeps 4 and gets the mask 0xf000, and groups 2 to 7 are cleared. The
        // quint16 cast drops the bits shifted past 16.
        const int keep = std::clamp(length - 16 * i, 0, 16);
        out.groups[i] &= keep == 0 ? 0 : quint16(0xffff << (16 - keep));
    }
    return out;
}

// Turns "address/length" into canonical text. When network is true the host bits are cleared, so
// "2001:db8::1/64" gives "2001:DB8::/64".
QString ipv6PrefixText(const QString& text, bool network) {
    const qsizetype slash = text.indexOf(u'/');
    bool ok = false;
    const int length = text.mid(slash + 1).toInt(&ok);
    const auto a = slash > 0 ? Ipv6::parse(text.left(slash)) : std::nullopt;
    // The text must have an address before the slash and a length of 0–128, otherwise the result
    // is an empty string. Text without a slash has slash = -1, so the parse is skipped and the
    // result is empty.
    if (!a || !ok || length < 0 || length > 128) return {};
    return (network ? a->masked(length) : *a).text() + u'/' + QString::number(length);
}

int maskLength(quint32 mask) {
    int n = 0;
    while (n < 32 && (mask & (0x80000000u >> n))) ++n;
    return n;
}

// The guards matter because shifting a 32-bit value by 32 is undefined in C++. Length 24 gives
// ~(0xffffffff >> 24), which is 0xffffff00.
quint32 maskOf(int length) { return length <= 0 ? 0 : length >= 32 ? 0xffffffffu : ~(0xffffffffu >> length); }

// ---- VLAN lists and access-list entries ------------------------------------------

std::optional<QVector<int>> parseVlanList(const QString& text) {
    // "none", in any case, is the empty list, which is also what vlanListText prints for an empty
    // list, so the text round-trips.
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) return QVector<int>{};
    QSet<int> seen;
    // Each comma part is N or N-M, and the set merges overlaps: "10,5-7,6" gives 5, 6, 7 and 10.
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.split(u'-');
        if (ends.size() > 2) return std::nullopt;
        bool ok1 = false, ok2 = false;
        const int lo = ends[0].toInt(&ok1);
        const int hi = ends.size() == 2 ? ends[1].toInt(&ok2) : lo;
        // Both ends must be numbers within 1–4094, and a range may not run backwards: "7-5" is
        // rejected.
        if (!ok1 || (ends.size() == 2 && !ok2) || lo < 1 || hi > 4094 || hi < lo) return std::nullopt;
        // Every end must start with a digit. This rejects empty ends such as "5-" or ",," and a
        // leading "-", which split leaves as an empty first part.
        for (const QString& e : ends)
            if (e.isEmpty() || !e[0].isDigit()) return std::nullopt;
        for (int v = lo; v <= hi; ++v) seen.insert(v);
    }
    // QSet iteration order is unspecified, hence the sort that follows.
    QVector<int> out(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return out;
}

// Collapses runs of consecutive numbers: [1,2,3,5,7,8] gives "1-3,5,7-8". The input is taken in
// the ascending order that parseVlanList returns.
QString vlanListText(const QVector<int>& vlans) {
    if (vlans.isEmpty()) return QStringLiteral("none");
    QStringList parts;
    for (qsizetype i = 0; i < vlans.size();) {
        qsizetype j = i;
        while (j + 1 < vlans.size() && vlans[j + 1] == vlans[j] + 1) ++j;
        parts << (j == i ? QString::number(vlans[i]) : QStringLiteral("%1-%2").arg(vlans[i]).arg(vlans[j]));
        i = j + 1;
    }
    return parts.join(u',');
}

// An empty allowedVlans means every VLAN. The list is parsed again on each call, and text that
// does not parse allows no VLAN.
bool Interface::allows(int vlan) const {
    if (allowedVlans.isEmpty()) return true;
    const auto list = parseVlanList(allowedVlans);
    return list && list->contains(vlan);
}

// The primary address counts only when hasAddress is set; every secondary counts.
bool Interface::holds(Ipv4 a) const {
    if (hasAddress && address == a) return true;
    for (const auto& [s, m] : secondaries)
        if (s == a) return true;
    return false;
}

// w holds an entry's words starting with the action, which is stored as typed. The function builds
// two forms: text for the access-list display and config for the running configuration. The entry
// is rejected unless every word is used.
std::optional<AclEntry> aclEntry(bool extended, const QStringList& w) {
    if (w.isEmpty()) return std::nullopt;
    AclEntry e;
    e.action = w[0];
    qsizetype at = 1;
    // One address part: "any", "host A", "A" (standard only) or "A W"; the address is
    // taken under its wildcard, a zero wildcard is a host and a full one is any.
    auto address = [&](QString* text, QString* config) {
        // Running out of words where an address part is expected fails the entry.
        if (at >= w.size()) return false;
        if (w[at] == QLatin1String("any")) {
            *text = *config = QStringLiteral("any");
            ++at;
            return true;
        }
        std::optional<Ipv4> a, wildcard;
        // "host" takes the next word as the address with a zero wildcard. A missing word gives an
        // empty string, which fails to parse and is caught below.
        if (w[at] == QLatin1String("host")) {
            a = Ipv4::parse(w.value(at + 1));
            wildcard = Ipv4{0};
            at += 2;
        } else {
            a = Ipv4::parse(w[at]);
            wildcard = Ipv4::parse(w.value(at + 1));
            if (!wildcard && extended) return false;
            at += wildcard ? 2 : 1;
            if (!wildcard) wildcard = Ipv4{0};
        }
        if (!a) return false;
        // An all-ones wildcard matches every address, so it is written as "any".
        if (wildcard->value == 0xffffffffu) {
            *text = *config = QStringLiteral("any");
        } else if (wildcard->value == 0) {
            *config = QStringLiteral("host ") + a->text();
            *text = extended ? *config : a->text();
        } else {
            const QString base = Ipv4{a->value & ~wildcard->value}.text();
            *config = base + u' ' + wildcard->text();
            *text = extended ? *config : base + QStringLiteral(", wildcard bits ") + wildcard->text();
        }
        return true;
    };
    QString text, config;
    if (extended) {
        if (at >= w.size()) return std::nullopt;
        // The protocol word is copied as typed and never checked.
        text = config = w[at++];
        QString t, c;
        // Side 0 is the source and side 1 the destination; both are required in an extended entry.
        for (int side = 0; side < 2; ++side) {
            if (!address(&t, &c)) return std::nullopt;
            text += u' ' + t;
            config += u' ' + c;
        }
        // A port word goes through portNumber and back through portName, so a port that portName
        // knows prints by its name and any other prints as a number.
        auto port = [&](const QString& word) {
            const int n = portNumber(word);
            const QString name = portName(n);
            return name.isEmpty() ? QString::number(n) : name;
        };
        // Any word after the destination other than "log" is taken as a port operator without
        // checking it. Ports are read only after the destination: in "tcp any eq 80 any", "eq" is
        // read as the destination address and the entry fails.
        if (at < w.size() && w[at] != QLatin1String("log")) {
            const QString op = w[at];
            QString ports;
            if (op == QLatin1String("range")) {
                // "range" needs two more words, and any other operator needs one.
                if (at + 2 >= w.size()) return std::nullopt;
                ports = QStringLiteral("range %1 %2").arg(port(w[at + 1]), port(w[at + 2]));
                at += 3;
            } else {
                if (at + 1 >= w.size()) return std::nullopt;
                ports = op + u' ' + port(w[at + 1]);
                at += 2;
            }
            text += u' ' + ports;
            config += u' ' + ports;
        }
    } else if (!address(&text, &config)) {
        return std::nullopt;
    }
    // An optional trailing "log" is allowed in both kinds of list.
    if (at < w.size() && w[at] == QLatin1String("log")) {
        text += QStringLiteral(" log");
        config += QStringLiteral(" log");
        ++at;
    }
    // Leftover words, such as a second "log", make the whole entry invalid.
    if (at != w.size()) return std::nullopt;
    e.text = text;
    e.config = config;
    return e;
}

// Removes a leading sequence number and returns it: ["10","permit","any"] returns 10 and leaves
// ["permit","any"]. When the first word is not a number, or the list is empty, words is left
// unchanged and 0 is returned.
int takeSequence(QStringList& words) {
    bool numbered = false;
    const int sequence = words.value(0).toInt(&numbered);
    if (!numbered) return 0;
    words.removeFirst();
    return sequence;
}

// Numeric names are normalised, so "010" and "10" name the same list; any other name is kept
// exactly as typed.
QString aclName(const QString& typed) {
    bool number = false;
    const qint64 n = typed.toLongLong(&number);
    return number ? QString::number(n) : typed;
}

namespace {

// What an entry matches: the protocol, the addresses under their wildcards and the
// destination ports (closed intervals; empty: any port).
struct EntryScope {
    // The protocol is empty for standard entries, which aclCovers skips for them.
    QString protocol;
    // Index 0 is the source and index 1 the destination. The all-ones default wildcard means any
    // address, so a standard entry's destination side matches everything.
    quint32 base[2] = {0, 0}, wildcard[2] = {0xffffffffu, 0xffffffffu};
    // Each pair is a closed interval of destination ports. An empty vector means no restriction.
    QVector<QPair<int, int>> ports;
};

// Parses the config text that aclEntry produced again, relying on its fixed forms "any", "host A"
// and "A W". A word that fails to parse falls back to 0 through value_or.
EntryScope scopeOf(bool extended, const AclEntry& e) {
    const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
    EntryScope s;
    qsizetype at = 0;
    // Only extended entries start with a protocol word.
    if (extended) s.protocol = w.value(at++);
    for (int side = 0; side < (extended ? 2 : 1); ++side) {
        if (w.value(at) == QLatin1String("any")) {
            ++at;
        } else if (w.value(at) == QLatin1String("host")) {
            s.base[side] = Ipv4::parse(w.value(at + 1)).value_or(Ipv4{}).value;
            s.wildcard[side] = 0;
            at += 2;
        } else {
            s.base[side] = Ipv4::parse(w.value(at)).value_or(Ipv4{}).value;
            s.wildcard[side] = Ipv4::parse(w.value(at + 1)).value_or(Ipv4{}).value;
            at += 2;
        }
    }
    // Examples of the port operators: "eq 80" gives [80,80]; "gt 1023" gives [1024,65535]; "lt
    // 1024" gives [0,1023]; "neq 23" gives [0,22] and [24,65535]. A missing operator, or "log",
    // leaves the ports empty.
    const QString op = w.value(at);
    const int n = portNumber(w.value(at + 1));
    if (op == QLatin1String("eq")) s.ports = {{n, n}};
    else if (op == QLatin1String("gt")) s.ports = {{n + 1, 65535}};
    else if (op == QLatin1String("lt")) s.ports = {{0, n - 1}};
    else if (op == QLatin1String("neq")) s.ports = {{0, n - 1}, {n + 1, 65535}};
    else if (op == QLatin1String("range")) s.ports = {{n, portNumber(w.value(at + 2))}};
    return s;
}

}  // namespace

// True when every packet the later entry matches also matches the earlier one, so the later entry
// can never be reached. An earlier "ip" entry covers any protocol; otherwise the protocols must be
// equal.
bool aclCovers(bool extended, const AclEntry& earlier, const AclEntry& later) {
    const EntryScope a = scopeOf(extended, earlier), b = scopeOf(extended, later);
    if (extended && a.protocol != QLatin1String("ip") && a.protocol != b.protocol) return false;
    for (int side = 0; side < 2; ++side) {
        // Every address bit the earlier entry looks at, the later one fixes to the same value.
        if (b.wildcard[side] & ~a.wildcard[side]) return false;
        if ((a.base[side] & ~a.wildcard[side]) != (b.base[side] & ~a.wildcard[side])) return false;
    }
    // An earlier entry without port limits accepts every port, so only the address and protocol
    // tests above decide.
    if (a.ports.isEmpty()) return true;
    // A later entry without ports stands for the whole range 0–65535.
    const QVector<QPair<int, int>> later_ = b.ports.isEmpty() ? QVector<QPair<int, int>>{{0, 65535}} : b.ports;
    return std::all_of(later_.begin(), later_.end(), [&](const QPair<int, int>& r) {
        // An empty interval, such as the [0,-1] that "lt 0" gives, holds no port and passes. Every
        // other later interval must fit inside a single earlier interval: earlier "neq 23" covers
        // later "eq 80", because [80,80] lies within [24,65535].
        return r.first > r.second || std::any_of(a.ports.begin(), a.ports.end(), [&](const QPair<int, int>& x) {
                   return x.first <= r.first && r.second <= x.second;
               });
    });
}

namespace {

// leftJustified adds spaces after the text and keeps longer text whole, so a value wider than its
// column pushes the next column right.
QString pad(const QString& s, int width) { return s.leftJustified(width, u' '); }
QString padRight(const QString& s, int width) { return s.rightJustified(width, u' '); }

// A stand-in for a stored secret: the same text always shows the same digest.
QString hidden(const QString& secret) {
    // The SHA-256 digest is base64-encoded and shown as "$1$", four characters, "$" and the next
    // 22 characters. Equal secrets always give equal text.
    const QByteArray h = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toBase64();
    return QStringLiteral("$1$") + QString::fromLatin1(h.left(4)) + u'$' + QString::fromLatin1(h.mid(4, 22));
}

// A password as "service password-encryption" shows it: scrambled, but the same
// password always reads the same.
QString scrambled(const QString& password) {
    // Each byte of the UTF-8 password is XORed with this key, which repeats for passwords longer
    // than it.
    static const QByteArray key("mOrvaLodrane");
    const QByteArray plain = password.toUtf8();
    // The output starts with "0" and the byte length modulo 10, followed by two uppercase hex
    // digits per byte, so a three-byte password gives "03" and six hex digits.
    QString out = QStringLiteral("0%1").arg(plain.size() % 10);
    for (qsizetype i = 0; i < plain.size(); ++i)
        out += QStringLiteral("%1").arg(uint(uchar(plain[i]) ^ uchar(key[i % key.size()])), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

// The OSPF cost is 64 for Serial interfaces and 1 for every other type. The cost is charged on the
// interface a path leaves through.
int cost(const QString& interfaceName) {
    const QString type = InterfaceNames::typeOf(interfaceName);
    if (type == QLatin1String("Serial")) return 64;
    return 1;
}

}  // namespace

// ---- Devices ---------------------------------------------------------------------

Interface* Device::findInterface(const QString& full) {
    // An exact match on the full name, so abbreviated names must be made canonical first. The
    // pointer refers into the interfaces container.
    for (Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
const Interface* Device::findInterface(const QString& full) const {
    for (const Interface& i : interfaces)
        if (i.name == full) return &i;
    return nullptr;
}
// Exact name match, with nullptr when no list has the name. aclName normalises numeric names, so
// those should go through it first.
Acl* Device::findAcl(const QString& name) {
    for (Acl& a : acls)
        if (a.name == name) return &a;
    return nullptr;
}
// Finds a process by its number, with nullptr when there is none.
OspfProcess* Device::findOspf(int id) {
    for (OspfProcess& p : ospf)
        if (p.id == id) return &p;
    return nullptr;
}
DhcpPool* Device::findPool(const QString& name) {
    for (DhcpPool& p : pools)
        if (p.name == name) return &p;
    return nullptr;
}

// Both ends of the number range are included, so ("vty", 0, 4) returns the first five vty lines.
// The pointers refer into lines.
QVector<LineConfig*> Device::linesOf(const QString& kind, int first, int last) {
    QVector<LineConfig*> out;
    for (LineConfig& l : lines)
        if (l.kind == kind && l.number >= first && l.number <= last) out << &l;
    return out;
}

// Reorders interfaces in place, which moves the elements that earlier findInterface pointers
// referred to.
void Device::sortInterfaces() {
    // Physical interfaces first in the fixed order, each followed by its
    // subinterfaces, then loopbacks and VLAN interfaces by number.
    auto rank = [](const QString& n) {
        // Rank 0 covers every physical type and its subinterfaces, so they sort ahead of loopbacks
        // (1) and VLAN interfaces (2).
        const QString t = InterfaceNames::typeOf(n);
        if (t == QLatin1String("Loopback")) return 1;
        if (t == QLatin1String("Vlan")) return 2;
        return 0;
    };
    // Splits the part after the type name at every non-digit: "0/0.10" gives [0,0,10] and "0/1"
    // gives [0,1].
    auto numbers = [](const QString& n) {
        QVector<int> out;
        QString digits;
        for (QChar c : n.mid(InterfaceNames::typeOf(n).size())) {
            if (c.isDigit()) digits += c;
            else {
                out << digits.toInt();
                digits.clear();
            }
        }
        out << digits.toInt();
        return out;
    };
    // The current order of the physical ports is recorded before sorting, so physical ports keep
    // their relative order and a subinterface lands after its parent.
    QStringList physicalOrder;
    for (const Interface& i : interfaces)
        if (rank(i.name) == 0 && !InterfaceNames::isSubinterface(i.name)) physicalOrder << i.name;
    // The sort is stable, so interfaces that compare equal keep their previous order.
    std::stable_sort(interfaces.begin(), interfaces.end(), [&](const Interface& a, const Interface& b) {
        const int ra = rank(a.name), rb = rank(b.name);
        if (ra != rb) return ra < rb;
        if (ra == 0) {
            // A subinterface whose parent is not in the list gets index -1 and sorts ahead of
            // every physical port.
            const qsizetype pa = physicalOrder.indexOf(InterfaceNames::parentOf(a.name));
            const qsizetype pb = physicalOrder.indexOf(InterfaceNames::parentOf(b.name));
            if (pa != pb) return pa < pb;
        }
        // QVector compares lexicographically, so [0,0] for the parent comes before [0,0,10] for
        // its subinterface, and Loopback1 comes before Loopback10.
        return numbers(a.name) < numbers(b.name);
    });
}

// Builds a device in its default state. A switch gets 24 FastEthernet and 2 GigabitEthernet
// switchports that are not shut down, a shut-down Vlan1 and VLAN 1 named "default". A router gets
// three GigabitEthernet and two Serial routed ports, all shut down. parseStartingFile also uses
// this to check which interface names exist.
Device Network::makeDevice(const QString& name, bool isSwitch) {
    Device d;
    d.name = name;
    d.hostname = name;
    d.isSwitch = isSwitch;
    // Routing starts on for routers and off for switches; runningConfig writes the ip routing line
    // only when a device differs from this.
    d.ipRouting = !isSwitch;
    auto add = [&](const QString& n, bool shut, bool port) {
        Interface i;
        i.name = n;
        i.shutdown = shut;
        i.switchport = port;
        d.interfaces.push_back(i);
    };
    if (isSwitch) {
        for (int p = 1; p <= 24; ++p) add(QStringLiteral("FastEthernet0/%1").arg(p), false, true);
        for (int p = 1; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), false, true);
        add(QStringLiteral("Vlan1"), true, false);
        d.vlans.insert(1, QStringLiteral("default"));
    } else {
        for (int p = 0; p <= 2; ++p) add(QStringLiteral("GigabitEthernet0/%1").arg(p), true, false);
        for (int p = 0; p <= 1; ++p) add(QStringLiteral("Serial0/0/%1").arg(p), true, false);
    }
    LineConfig con;
    con.kind = QStringLiteral("con");
    d.lines.push_back(con);
    for (int n = 0; n <= 15; ++n) {
        LineConfig vty;
        vty.kind = QStringLiteral("vty");
        vty.number = n;
        d.lines.push_back(vty);
    }
    return d;
}

// Linear search by name, with nullptr when no device has it.
Device* Network::find(const QString& name) {
    for (Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
const Device* Network::find(const QString& name) const {
    for (const Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}
// Returns -1 when the name is unknown; arrive and segment check for that before indexing devices.
int Network::indexOf(const QString& name) const {
    for (int i = 0; i < devices.size(); ++i)
        if (devices[i].name == name) return i;
    return -1;
}

// Each link is stored once, so both of its ends are tried. parseStartingFile refuses to link an
// interface twice, so at most one link can match.
std::optional<QPair<QString, QString>> Network::peer(const QString& device, const QString& interfaceName) const {
    for (const Link& l : links) {
        if (l.deviceA == device && l.interfaceA == interfaceName) return QPair<QString, QString>{l.deviceB, l.interfaceB};
        if (l.deviceB == device && l.interfaceB == interfaceName) return QPair<QString, QString>{l.deviceA, l.interfaceA};
    }
    return std::nullopt;
}

// Reports whether an interface's line is up. An administrative shutdown decides first, and
// loopbacks are always up once they are not shut down.
bool Network::lineUp(const Device& d, const Interface& i) const {
    if (i.shutdown) return false;
    const QString type = InterfaceNames::typeOf(i.name);
    if (type == QLatin1String("Loopback")) return true;
    if (type == QLatin1String("Vlan")) {
        // Up while its VLAN exists and some port that carries the VLAN is up.
        const int vlan = i.name.mid(4).toInt();
        if (!d.vlans.contains(vlan)) return false;
        for (const Interface& p : d.interfaces)
            if (p.switchport && (p.trunk ? p.allows(vlan) : p.accessVlan == vlan) && lineUp(d, p)) return true;
        return false;
    }
    // A subinterface has no link of its own and follows its parent port. A missing parent counts
    // as down.
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        return parent && lineUp(d, *parent);
    }
    // A physical port is up when it has a link and the interface at the far end exists and is not
    // shut down. The far end's own line state is not consulted, so the check never recurses across
    // links.
    const auto other = peer(d.name, i.name);
    if (!other) return false;
    const Device* od = find(other->first);
    const Interface* oi = od ? od->findInterface(other->second) : nullptr;
    return oi && !oi->shutdown;
}

// Returns "administratively down", "up" or "down". A subinterface also reads as administratively
// down when its parent port is shut down.
QString Network::status(const Device& d, const Interface& i) const {
    if (i.shutdown) return QStringLiteral("administratively down");
    if (InterfaceNames::isSubinterface(i.name)) {
        const Interface* parent = d.findInterface(InterfaceNames::parentOf(i.name));
        if (parent && parent->shutdown) return QStringLiteral("administratively down");
    }
    return lineUp(d, i) ? QStringLiteral("up") : QStringLiteral("down");
}

// ---- OSPF and routes ------------------------------------------------------------

bool Network::ospfEnabled(const Device& d, const Interface& i, qint64* area, const OspfProcess** process) const {
    // Reports whether OSPF runs on the interface and, through the pointers that are not null, in
    // which area and process. Devices without an address or with routing off never run it.
    if (!i.hasAddress || !d.ipRouting) return false;
    // Set on the interface, OSPF runs there whatever the network statements say.
    if (i.ospfProcess)
        for (const OspfProcess& p : d.ospf)
            if (p.id == i.ospfProcess) {
                if (area) *area = i.ospfArea;
                if (process) *process = &p;
                return true;
            }
    // When no process matches the interface's own ospfProcess number, the network statements
    // decide instead.
    const OspfNetwork* best = nullptr;
    const OspfProcess* in = nullptr;
    for (const OspfProcess& p : d.ospf)
        for (const OspfNetwork& n : p.networks)
            if ((i.address.value & ~n.wildcard.value) == (n.network.value & ~n.wildcard.value) &&
                (!best || maskLength(~n.wildcard.value) > maskLength(~best->wildcard.value))) {
                best = &n;
                in = &p;
            }
    if (!best) return false;
    if (area) *area = best->area;
    if (process) *process = in;
    return true;
}

// A static route counts as a default when its mask is 0. Its next hop must be an address in the
// subnet of an up interface that has an address, or the name of an up interface.
bool Network::hasStaticDefault(const Device& d) const {
    for (const StaticRoute& s : d.routes) {
        if (s.mask.value != 0) continue;
        if (const auto hop = Ipv4::parse(s.nextHop)) {
            for (const Interface& i : d.interfaces)
                if (i.hasAddress && lineUp(d, i) && (hop->value & i.mask.value) == (i.address.value & i.mask.value)) return true;
        } else if (const Interface* i = d.findInterface(s.nextHop); i && lineUp(d, *i)) {
            return true;
        }
    }
    return false;
}

// The first process with an explicit router-id supplies it. Otherwise the highest up loopback
// address is used, and failing that the highest address of any up interface. Secondary addresses
// are not considered, and a device with no up address gets 0.0.0.0.
Ipv4 Network::ospfRouterId(const Device& d) const {
    for (const OspfProcess& p : d.ospf)
        if (p.routerId) return *p.routerId;
    quint32 best = 0;
    bool loopback = false;
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
        // The first up loopback replaces any value taken from ordinary interfaces; after that,
        // only other loopbacks compete.
        if (lo && !loopback) {
            loopback = true;
            best = i.address.value;
        } else if (lo == loopback && i.address.value > best) {
            best = i.address.value;
        }
    }
    return Ipv4{best};
}

// For each up, OSPF-enabled, non-passive interface, lists the routers across its layer-2 segment
// that qualify as neighbours. The far interface must share the mask and subnet, be up, run OSPF in
// the same area and not be passive. The process numbers may differ.
QVector<Network::Neighbour> Network::ospfNeighbours(const Device& d) const {
    QVector<Neighbour> out;
    if (d.ospf.isEmpty()) return out;
    for (const Interface& i : d.interfaces) {
        qint64 area = 0;
        const OspfProcess* p = nullptr;
        // ospfEnabled has set p whenever it returns true, so the isPassive call is reached only
        // with p set.
        if (!lineUp(d, i) || !ospfEnabled(d, i, &area, &p) || p->isPassive(i.name)) continue;
        // The routers on the same segment with an address in the same subnet.
        for (const Endpoint& e : segment(indexOf(d.name), i.name)) {
            const int oi = e.device;
            const Device& od = devices[oi];
            const Interface* found = od.findInterface(e.interfaceName);
            if (!found) continue;
            const Interface& o = *found;
            // Both the mask and the masked network must match: a /24 facing a /25 of the same
            // address block forms no neighbour.
            if (!o.hasAddress || o.mask.value != i.mask.value ||
                (o.address.value & o.mask.value) != (i.address.value & i.mask.value))
                continue;
            qint64 oarea = 0;
            const OspfProcess* op = nullptr;
            if (!lineUp(od, o) || !ospfEnabled(od, o, &oarea, &op) || oarea != area || op->isPassive(o.name)) continue;
            // The state depends on the local interface type. Serial shows no DR role, and on any
            // other type the side with the higher router ID is shown as DR.
            const bool pointToPoint = InterfaceNames::typeOf(i.name) == QLatin1String("Serial");
            const QString role = pointToPoint ? QStringLiteral("FULL/  -  ")
                                 : ospfRouterId(od).value > ospfRouterId(d).value ? QStringLiteral("FULL/DR")
                                                                                   : QStringLiteral("FULL/BDR");
            // The entry records the neighbour's device index, the neighbour's address, the local
            // interface and the state text.
            out.push_back({oi, o.address.text(), i.name, role});
        }
    }
    return out;
}

// Builds the table in three steps: connected and local routes first, then static routes, then OSPF
// routes. The result is sorted by network and then prefix length.
QVector<Route> Network::routes(const Device& d) const {
    QVector<Route> out;
    QSet<quint64> connected;  // network << 8 | length
    auto key = [](quint32 net, int len) { return (quint64(net) << 8) | quint64(len); };
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        // The primary and secondary addresses each give their own connected route.
        QVector<QPair<Ipv4, Ipv4>> addresses{{i.address, i.mask}};
        addresses += i.secondaries;
        for (const auto& [address, mask] : std::as_const(addresses)) {
            const int len = maskLength(mask.value);
            Route c;
            c.code = 'C';
            c.network = Ipv4{address.value & mask.value};
            c.length = len;
            c.interfaceName = i.name;
            out.push_back(c);
            connected.insert(key(c.network.value, len));
            // A /32 address already has its connected route as a host route, so no separate local
            // route is added.
            if (len < 32) {
                Route l = c;
                l.code = 'L';
                l.network = address;
                l.length = 32;
                out.push_back(l);
            }
        }
    }
    // Returns the interface of the first connected route whose subnet holds the address, or an
    // empty string. Only 'C' entries are tested, so routes added later in the build do not change
    // the answer.
    auto connectedVia = [&](quint32 address) -> QString {
        for (const Route& r : std::as_const(out))
            if (r.code == 'C' && (address & maskOf(r.length)) == r.network.value) return r.interfaceName;
        return {};
    };
    auto byAddress = [](const Route& a, const Route& b) {
        if (a.network.value != b.network.value) return a.network.value < b.network.value;
        return a.length < b.length;
    };
    // A device without routing gets only its connected routes. It also gets a default whose
    // network and length keep Route's initial values, and only when the gateway lies in a
    // connected subnet.
    if (!d.ipRouting) {
        // A device that does not route reaches other networks through its default gateway.
        if (d.defaultGateway && !connectedVia(d.defaultGateway->value).isEmpty()) {
            Route g;
            g.code = 'S';
            g.candidateDefault = true;
            g.via = d.defaultGateway->text();
            out.push_back(g);
        }
        std::stable_sort(out.begin(), out.end(), byAddress);
        return out;
    }
    // Set when any usable static default exists; while it is set, OSPF adds no default.
    bool haveDefault = false;
    for (const StaticRoute& s : d.routes) {
        Route r;
        r.code = 'S';
        r.network = s.network;
        r.length = maskLength(s.mask.value);
        r.distance = s.distance;
        // A next hop given as an address must lie in a connected subnet. Otherwise the static
        // route is silently left out of the table, though it stays in the configuration.
        if (const auto hop = Ipv4::parse(s.nextHop)) {
            if (connectedVia(hop->value).isEmpty()) continue;  // next hop not reachable
            r.via = s.nextHop;
        } else {
            // A next hop given as an interface name must exist and be up.
            const Interface* i = d.findInterface(s.nextHop);
            if (!i || !lineUp(d, *i)) continue;
            r.interfaceName = s.nextHop;
        }
        // Only a route with length 0 is a candidate default, and it sets haveDefault for the OSPF
        // step.
        r.candidateDefault = r.length == 0;
        haveDefault = haveDefault || r.candidateDefault;
        out.push_back(r);
    }

    // OSPF: shortest paths over the adjacencies, each router's enabled networks advertised.
    if (!d.ospf.isEmpty()) {
        // This is Dijkstra's algorithm over all devices. Edges come from each settled device's
        // OSPF neighbours and are weighted by the cost of that device's local interface.
        const int self = indexOf(d.name);
        const int n = int(devices.size());
        // INT_MAX marks a device not yet reached, and the selection loop skips such devices.
        QVector<int> dist(n, INT_MAX);
        QVector<QString> firstVia(n), firstIf(n);
        QVector<bool> done(n, false);
        dist[self] = 0;
        // Each round settles the closest unsettled device, so there are at most n rounds.
        for (int round = 0; round < n; ++round) {
            int u = -1;
            for (int k = 0; k < n; ++k)
                if (!done[k] && dist[k] != INT_MAX && (u < 0 || dist[k] < dist[u])) u = k;
            // The loop stops early once every remaining device is unreachable.
            if (u < 0) break;
            done[u] = true;
            for (const Neighbour& nb : ospfNeighbours(devices[u])) {
                const int c = dist[u] + cost(nb.interfaceName);
                // The strict < keeps the first path found when two paths cost the same, so only
                // one next hop is recorded.
                if (c < dist[nb.device]) {
                    dist[nb.device] = c;
                    // A neighbour of this device gets its own address and our interface as the
                    // first hop; devices further away inherit the first hop of the device they
                    // were reached through. For example, from R1 over a Serial link to R2 (cost
                    // 64) and then Ethernet to R3 (cost 1), R3 ends at distance 65 with R1's first
                    // hop toward R2.
                    firstVia[nb.device] = u == self ? nb.address : firstVia[u];
                    firstIf[nb.device] = u == self ? nb.interfaceName : firstIf[u];
                }
            }
        }
        QMap<quint64, Route> best;
        for (int k = 0; k < n; ++k) {
            // This device's own interfaces and devices OSPF cannot reach advertise nothing here.
            if (k == self || dist[k] == INT_MAX) continue;
            const Device& od = devices[k];
            for (const Interface& i : od.interfaces) {
                // Passive interfaces are advertised too; passive status only stops neighbours from
                // forming.
                if (!lineUp(od, i) || !ospfEnabled(od, i)) continue;
                const bool lo = InterfaceNames::typeOf(i.name) == QLatin1String("Loopback");
                const int len = lo ? 32 : maskLength(i.mask.value);
                const quint32 net = lo ? i.address.value : (i.address.value & i.mask.value);
                // Prefixes this device has as connected routes are not learned again.
                if (connected.contains(key(net, len))) continue;
                Route r;
                r.code = 'O';
                r.network = Ipv4{net};
                r.length = len;
                r.distance = 110;
                // The metric is the distance to the advertising router plus the cost of its
                // interface: a GigabitEthernet subnet on a router at distance 65 gets 66.
                r.metric = dist[k] + cost(i.name);
                r.via = firstVia[k];
                r.interfaceName = firstIf[k];
                const quint64 kk = key(net, len);
                // The lowest metric per prefix wins, and on a tie the device with the lower index
                // stays.
                if (!best.contains(kk) || best[kk].metric > r.metric) best.insert(kk, r);
            }
            // A default is originated only while the router's own table holds one
            // (a static default whose next hop is reachable), or always when told so.
            bool originates = false, always = false;
            // A device with several processes originates a default if any of them is set to.
            for (const OspfProcess& p : od.ospf) {
                originates = originates || p.defaultOriginate;
                always = always || (p.defaultOriginate && p.defaultAlways);
            }
            // A device that already has its own usable static default learns no OSPF default.
            if (originates && !haveDefault) {
                if (always || hasStaticDefault(od)) {
                    Route r;
                    r.code = 'O';
                    r.external = true;
                    r.candidateDefault = true;
                    r.distance = 110;
                    r.metric = 1;
                    r.via = firstVia[k];
                    r.interfaceName = firstIf[k];
                    // Every originated default has metric 1, so the first reachable originating
                    // device in index order supplies it.
                    if (!best.contains(0) || best[0].metric > r.metric) best.insert(0, r);
                }
            }
        }
        for (auto it = best.cbegin(); it != best.cend(); ++it) {
            bool shadowed = false;  // a static route of the same prefix wins (distance 1)
            // A static route with the same network and length keeps the prefix, whatever distance
            // it was given.
            for (const Route& r : std::as_const(out))
                if (r.code == 'S' && r.network == it->network && r.length == it->length) shadowed = true;
            if (!shadowed) out.push_back(*it);
        }
    }
    // The sort is stable, so a connected route and an OSPF route with the same key stay in the
    // order they were added.
    std::stable_sort(out.begin(), out.end(), byAddress);
    return out;
}

// ---- Show tables ----------------------------------------------------------------

QStringList Network::interfaceConfig(const Device& d, const Interface& i) const {
    // Builds the configuration block for one interface: its lines come out in a fixed order and
    // each is written only when it differs from the default.
    Q_UNUSED(d);
    QStringList c{QStringLiteral("interface ") + i.name};
    if (!i.description.isEmpty()) c << QStringLiteral(" description ") + i.description;
    // Example: dot1q 10 with nativeDot1q prints " encapsulation dot1Q 10 native".
    if (i.dot1q) c << QStringLiteral(" encapsulation dot1Q %1%2").arg(i.dot1q).arg(i.nativeDot1q ? QStringLiteral(" native") : QString());
    // A switchport writes no IP address lines; a routed port writes exactly one of DHCP, static
    // addresses or "no ip address".
    if (i.switchport) {
        if (i.trunkEncapsulation) c << QStringLiteral(" switchport trunk encapsulation dot1q");
        // Values that equal the defaults (native VLAN 1, access VLAN 1, maximum 1) are left out.
        if (i.nativeVlan != 1) c << QStringLiteral(" switchport trunk native vlan %1").arg(i.nativeVlan);
        if (!i.allowedVlans.isEmpty()) c << QStringLiteral(" switchport trunk allowed vlan ") + i.allowedVlans;
        if (i.accessVlan != 1) c << QStringLiteral(" switchport access vlan %1").arg(i.accessVlan);
        // A port nobody set keeps its default mode, which the configuration does not name.
        if (i.modeSet) c << (i.trunk ? QStringLiteral(" switchport mode trunk") : QStringLiteral(" switchport mode access"));
        if (i.portSecurity) c << QStringLiteral(" switchport port-security");
        if (i.secureMaximum != 1) c << QStringLiteral(" switchport port-security maximum %1").arg(i.secureMaximum);
        if (!i.secureViolation.isEmpty()) c << QStringLiteral(" switchport port-security violation ") + i.secureViolation;
        if (i.secureSticky) c << QStringLiteral(" switchport port-security mac-address sticky");
        if (i.portfast) c << QStringLiteral(" spanning-tree portfast");
    } else if (i.dhcpClient) {
        // DHCP takes precedence over a static address when both are set.
        c << QStringLiteral(" ip address dhcp");
    } else if (i.hasAddress) {
        // The secondary addresses are written before the primary one.
        for (const auto& [a, m] : i.secondaries) c << QStringLiteral(" ip address %1 %2 secondary").arg(a.text(), m.text());
        c << QStringLiteral(" ip address %1 %2").arg(i.address.text(), i.mask.text());
    } else {
        c << QStringLiteral(" no ip address");
    }
    // The list names are written as stored, with no check that the lists exist.
    if (!i.aclIn.isEmpty()) c << QStringLiteral(" ip access-group %1 in").arg(i.aclIn);
    if (!i.aclOut.isEmpty()) c << QStringLiteral(" ip access-group %1 out").arg(i.aclOut);
    if (!i.natSide.isEmpty()) c << QStringLiteral(" ip nat ") + i.natSide;
    if (i.ospfProcess) c << QStringLiteral(" ip ospf %1 area %2").arg(i.ospfProcess).arg(i.ospfArea);
    for (const QString& a : i.ipv6) c << QStringLiteral(" ipv6 address ") + a;
    if (!i.duplex.isEmpty()) c << QStringLiteral(" duplex ") + i.duplex;
    if (!i.speed.isEmpty()) c << QStringLiteral(" speed ") + i.speed;
    // The shutdown line always comes last in the block.
    if (i.shutdown) c << QStringLiteral(" shutdown");
    return c;
}

// Builds the running configuration, headed by the "Current configuration" byte count. With plain
// set, passwords flagged as encrypted show in clear text, and extra "!" lines record the RSA key
// size and the VLAN table.
QStringList Network::runningConfig(const Device& d, bool plain) const {
    // The scrambled form with its "7 " prefix appears only for passwords flagged as encrypted, and
    // only when plain is false.
    auto password = [plain](const QString& p, bool encrypted) { return encrypted && !plain ? QStringLiteral("7 ") + scrambled(p) : p; };
    QStringList c;
    c << QStringLiteral("!") << QStringLiteral("version 15.2");
    if (d.passwordEncryption) c << QStringLiteral("service password-encryption");
    c << QStringLiteral("!") << QStringLiteral("hostname ") + d.hostname << QStringLiteral("!");
    // The enable secret always shows as a digest, whatever plain says.
    if (!d.enableSecret.isEmpty()) c << QStringLiteral("enable secret 5 ") + hidden(d.enableSecret);
    if (!d.enablePassword.isEmpty()) c << QStringLiteral("enable password ") + password(d.enablePassword, d.enablePasswordEncrypted);
    if (!d.enableWord().isEmpty()) c << QStringLiteral("!");
    // The routing line is written only when it differs from the kind's default: a routing switch
    // prints "ip routing" and a router with routing off prints "no ip routing".
    if (d.isSwitch == d.ipRouting) c << (d.ipRouting ? QStringLiteral("ip routing") : QStringLiteral("no ip routing")) << QStringLiteral("!");
    if (d.ipv6Routing) c << QStringLiteral("ipv6 unicast-routing") << QStringLiteral("!");
    // An excluded range whose two ends are equal prints one address.
    for (const auto& e : d.dhcpExcluded)
        c << QStringLiteral("ip dhcp excluded-address ") + e.first.text() + (e.second == e.first ? QString() : u' ' + e.second.text());
    for (const DhcpPool& p : d.pools) {
        c << QStringLiteral("!") << QStringLiteral("ip dhcp pool ") + p.name;
        // The network line prints both the network and the mask.
        if (p.network) c << QStringLiteral(" network %1 %2").arg(p.network->text(), p.mask->text());
        if (!p.defaultRouters.isEmpty()) c << QStringLiteral(" default-router ") + p.defaultRouters.join(u' ');
        if (!p.dnsServers.isEmpty()) c << QStringLiteral(" dns-server ") + p.dnsServers.join(u' ');
        if (!p.domain.isEmpty()) c << QStringLiteral(" domain-name ") + p.domain;
        if (!p.lease.isEmpty()) c << QStringLiteral(" lease ") + p.lease;
    }
    // One separator line closes the whole DHCP section when it has anything.
    if (!d.dhcpExcluded.isEmpty() || !d.pools.isEmpty()) c << QStringLiteral("!");
    if (!d.domainLookup) c << QStringLiteral("no ip domain-lookup");
    if (!d.domainName.isEmpty()) c << QStringLiteral("ip domain-name ") + d.domainName;
    for (auto it = d.users.cbegin(); it != d.users.cend(); ++it) {
        const User& u = it.value();
        // Privilege 1 is left out of the username line.
        const QString privilege = u.privilege != 1 ? QStringLiteral(" privilege %1").arg(u.privilege) : QString();
        c << QStringLiteral("username %1%2 %3").arg(it.key(), privilege,
                                                    u.isPassword ? QStringLiteral("password ") + password(u.secret, u.encrypted)
                                                                 : QStringLiteral("secret 5 ") + hidden(u.secret));
    }
    // One separator line closes the domain and user section.
    if (!d.domainLookup || !d.domainName.isEmpty() || !d.users.isEmpty()) c << QStringLiteral("!");
    // Every interface block is followed by its own separator.
    for (const Interface& i : d.interfaces) c << interfaceConfig(d, i) << QStringLiteral("!");
    for (const OspfProcess& p : d.ospf) {
        c << QStringLiteral("router ospf %1").arg(p.id);
        if (p.routerId) c << QStringLiteral(" router-id ") + p.routerId->text();
        if (p.passiveDefault) c << QStringLiteral(" passive-interface default");
        // Under passive-interface default only the exceptions are listed, as "no
        // passive-interface"; otherwise the passive interfaces are listed.
        for (const QString& i : p.passiveDefault ? p.active : p.passive)
            c << (p.passiveDefault ? QStringLiteral(" no passive-interface ") : QStringLiteral(" passive-interface ")) + i;
        for (const OspfNetwork& n : p.networks)
            c << QStringLiteral(" network %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        if (p.defaultOriginate) c << QStringLiteral(" default-information originate") + (p.defaultAlways ? QStringLiteral(" always") : QString());
        c << QStringLiteral("!");
    }
    // The default gateway is written whatever the device's routing state.
    if (d.defaultGateway) c << QStringLiteral("ip default-gateway ") + d.defaultGateway->text();
    for (const NatPool& p : d.natPools)
        c << QStringLiteral("ip nat pool %1 %2 %3 netmask %4").arg(p.name, p.first.text(), p.last.text(), p.mask.text());
    // A static rule prints its local and global addresses; a dynamic rule names a pool when one is
    // set and otherwise an interface.
    for (const NatRule& r : d.nat) {
        if (r.isStatic)
            c << QStringLiteral("ip nat inside source static %1 %2").arg(r.local.text(), r.global.text());
        else if (!r.pool.isEmpty())
            c << QStringLiteral("ip nat inside source list %1 pool %2%3").arg(r.list, r.pool, r.overload ? QStringLiteral(" overload") : QString());
        else
            c << QStringLiteral("ip nat inside source list %1 interface %2%3")
                     .arg(r.list, r.interfaceName, r.overload ? QStringLiteral(" overload") : QString());
    }
    // The next hop is written as stored, address or interface name, and a distance of 1 is left
    // out.
    for (const StaticRoute& s : d.routes)
        c << QStringLiteral("ip route %1 %2 %3%4")
                 .arg(s.network.text(), s.mask.text(), s.nextHop, s.distance != 1 ? QStringLiteral(" %1").arg(s.distance) : QString());
    if (d.sshVersion) c << QStringLiteral("ip ssh version %1").arg(d.sshVersion);
    for (const Ipv6Route& r : d.ipv6Routes) c << QStringLiteral("ipv6 route %1 %2").arg(r.prefix, r.nextHop);
    c << QStringLiteral("!");
    // Entries print their config form. Sequence numbers are not written, so the stored order is
    // the only order.
    for (const Acl& a : d.acls) {
        if (a.named) {
            c << QStringLiteral("ip access-list %1 %2").arg(a.extended ? QStringLiteral("extended") : QStringLiteral("standard"), a.name);
            // A named list writes a header and indented entries; a numbered list repeats
            // "access-list N" on every entry.
            for (const AclEntry& e : a.entries) c << u' ' + e.action + u' ' + e.config;
        } else {
            for (const AclEntry& e : a.entries) c << QStringLiteral("access-list %1 %2 %3").arg(a.name, e.action, e.config);
        }
    }
    if (!d.acls.isEmpty()) c << QStringLiteral("!");
    // A banner of several lines keeps its line breaks; ^C opens the first line and closes the
    // last.
    if (!d.banner.isEmpty()) {
        QStringList text = d.banner.split(u'\n');
        text.first().prepend(QStringLiteral("banner motd ^C"));
        text.last().append(QStringLiteral("^C"));
        c << text << QStringLiteral("!");
    }
    // Neighbouring lines with the same settings stand as one range; vty 0 4 and
    // vty 5 15 are always apart.
    for (qsizetype k = 0; k < d.lines.size();) {
        // Each pass emits one line block and then jumps to the first line not merged into it.
        const LineConfig& l = d.lines[k];
        // Lines merge while they share kind and settings, and vty 5 always opens a new block. If
        // all sixteen vty lines are alike they print as "line vty 0 4" and "line vty 5 15".
        qsizetype end = k + 1;
        while (end < d.lines.size() && d.lines[end].kind == l.kind && d.lines[end].sameSettings(l) && d.lines[end].number != 5) ++end;
        // The number of the last line in the block; a block of one line prints a single number.
        const int last = d.lines[end - 1].number;
        c << (l.kind == QLatin1String("con") ? QStringLiteral("line con %1").arg(l.number)
                                            : last == l.number ? QStringLiteral("line vty %1").arg(l.number)
                                                               : QStringLiteral("line vty %1 %2").arg(l.number).arg(last));
        if (!l.execTimeout.isEmpty()) c << QStringLiteral(" exec-timeout ") + l.execTimeout;
        if (!l.password.isEmpty()) c << QStringLiteral(" password ") + password(l.password, l.passwordEncrypted);
        if (l.loggingSynchronous) c << QStringLiteral(" logging synchronous");
        if (!l.login.isEmpty()) c << u' ' + l.login;
        if (!l.accessIn.isEmpty()) c << QStringLiteral(" access-class %1 in").arg(l.accessIn);
        if (!l.accessOut.isEmpty()) c << QStringLiteral(" access-class %1 out").arg(l.accessOut);
        if (!l.transport.isEmpty()) c << QStringLiteral(" transport input ") + l.transport;
        // Moving k to end means each line belongs to exactly one block.
        k = end;
    }
    c << QStringLiteral("!");
    // These "!" lines are written only in plain mode; the normal view leaves them out.
    if (plain && d.rsaBits) c << QStringLiteral("! key %1 bits").arg(d.rsaBits);
    // The VLANs a switch keeps apart from its configuration.
    if (plain)
        for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) c << QStringLiteral("! vlan %1 name %2").arg(it.key()).arg(it.value());
    c << QStringLiteral("end");
    // Counts each line plus one newline character, in QChar units rather than encoded bytes. The
    // three header lines added below are not counted.
    qsizetype bytes = 0;
    for (const QString& line : std::as_const(c)) bytes += line.size() + 1;
    // The byte count heads the output, followed by the configuration lines.
    return QStringList{QStringLiteral("Building configuration..."), QString(),
                       QStringLiteral("Current configuration : %1 bytes").arg(bytes)} +
           c;
}

// Builds one row per interface in fixed-width columns. The OK? column is always YES, and the
// protocol column reads "up" only when the status is exactly "up".
QStringList Network::ipInterfaceBrief(const Device& d) const {
    QStringList out{QStringLiteral("Interface                  IP-Address      OK? Method Status                Protocol")};
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        // DHCP wins over manual when both are set, and "unset" means no address and no DHCP.
        const QString method = i.dhcpClient ? QStringLiteral("DHCP") : i.hasAddress ? QStringLiteral("manual") : QStringLiteral("unset");
        out << pad(i.name, 27) + pad(i.hasAddress ? i.address.text() : QStringLiteral("unassigned"), 16) +
                   QStringLiteral("YES ") + pad(method, 7) + pad(st, 22) +
                   (st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
    }
    return out;
}

// Builds the routing-table view. only, when non-zero, keeps a single route code; 'C' also keeps
// the local 'L' routes.
QStringList Network::ipRoute(const Device& d, char only) const {
    // A device without routing shows only its default gateway and an empty redirect cache.
    if (!d.ipRouting)
        return {d.defaultGateway ? QStringLiteral("Default gateway is ") + d.defaultGateway->text() : QStringLiteral("Default gateway is not set"),
                QString(), QStringLiteral("Host               Gateway           Last Use    Total Uses  Interface"),
                QStringLiteral("ICMP redirect cache is empty")};
    QStringList out{QStringLiteral("Codes: L - local, C - connected, S - static, O - OSPF"),
                    QStringLiteral("       E2 - OSPF external type 2, * - candidate default"), QString()};
    QVector<Route> rs = routes(d);
    QString gateway = QStringLiteral("Gateway of last resort is not set");
    for (const Route& r : rs)
        if (r.candidateDefault)
            gateway = QStringLiteral("Gateway of last resort is %1 to network 0.0.0.0")
                          .arg(r.via.isEmpty() ? QStringLiteral("0.0.0.0") : r.via);
    out << gateway << QString();
    // The gateway line above was computed before filtering, so it shows even when only is set.
    if (only) rs.removeIf([only](const Route& r) { return r.code != only && !(only == 'C' && r.code == 'L'); });
    for (const Route& r : rs) {
        QString code = QString(QChar::fromLatin1(r.code));
        if (r.candidateDefault) code += u'*';
        if (r.external) code += QStringLiteral("E2");
        QString line = pad(code, 9) + QStringLiteral("%1/%2").arg(r.network.text()).arg(r.length);
        if (r.code == 'C' || r.code == 'L') line += QStringLiteral(" is directly connected, ") + r.interfaceName;
        else {
            line += QStringLiteral(" [%1/%2]").arg(r.distance).arg(r.metric);
            if (!r.via.isEmpty()) line += QStringLiteral(" via ") + r.via;
            // The age is fixed text, not a time.
            if (r.code == 'O') line += QStringLiteral(", 00:00:12");
            if (!r.interfaceName.isEmpty())
                line += (r.via.isEmpty() ? QStringLiteral(" is directly connected, ") : QStringLiteral(", ")) + r.interfaceName;
        }
        out << line;
    }
    return out;
}

// Lists every neighbour that ospfNeighbours finds. The neighbour ID is the far device's router ID,
// and the priority and dead time are fixed.
QStringList Network::ospfNeighbourTable(const Device& d) const {
    QStringList out{QString(), QStringLiteral("Neighbor ID     Pri   State           Dead Time   Address         Interface")};
    const QVector<Neighbour> ns = ospfNeighbours(d);
    for (const Neighbour& n : ns)
        out << pad(ospfRouterId(devices[n.device]).text(), 16) + padRight(QStringLiteral("1"), 3) + QStringLiteral("   ") +
                   pad(n.state, 16) + pad(QStringLiteral("00:00:35"), 12) + pad(n.address, 16) + n.interfaceName;
    return out;
}

// Lists each VLAN with the access-mode switchports in it; trunk ports are never listed.
QStringList Network::vlanBrief(const Device& d) const {
    QStringList out{QString(), QStringLiteral("VLAN Name                             Status    Ports"),
                    QStringLiteral("---- -------------------------------- --------- -------------------------------")};
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        QStringList ports;
        // Ports appear in interface order and in their short names.
        for (const Interface& i : d.interfaces)
            if (i.switchport && !i.trunk && i.accessVlan == it.key()) ports << InterfaceNames::shortName(i.name);
        // The head is 5 + 33 + 10 = 48 characters wide, which matches the 48-space indent of the
        // continuation rows.
        const QString head = pad(QString::number(it.key()), 5) + pad(it.value(), 33) + pad(QStringLiteral("active"), 10);
        // A VLAN without ports prints its head with the trailing padding trimmed.
        if (ports.isEmpty()) out << head.trimmed();
        // Ports go four to a row, with a trailing comma on every row but the last, so ten ports
        // give rows of 4, 4 and 2.
        for (qsizetype p = 0; p < ports.size(); p += 4) {
            const QString chunk = ports.mid(p, 4).join(QStringLiteral(", ")) + (p + 4 < ports.size() ? QStringLiteral(",") : QString());
            out << (p == 0 ? head : QString(48, u' ')) + chunk;
        }
    }
    // Switches add four fixed rows for VLANs 1002–1005, which are not kept in d.vlans.
    if (d.isSwitch)
        out << QStringLiteral("1002 fddi-default                     act/unsup") << QStringLiteral("1003 token-ring-default               act/unsup")
            << QStringLiteral("1004 fddinet-default                  act/unsup") << QStringLiteral("1005 trnet-default                    act/unsup");
    return out;
}

// Lists up trunk switchports in three sections: mode, allowed VLANs and active VLANs. With no such
// port the output is empty.
QStringList Network::interfacesTrunk(const Device& d) const {
    QVector<const Interface*> trunks;
    for (const Interface& i : d.interfaces)
        if (i.switchport && i.trunk && lineUp(d, i)) trunks << &i;
    if (trunks.isEmpty()) return {};
    QStringList out{QString(), QStringLiteral("Port        Mode             Encapsulation  Status        Native vlan")};
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + pad(QStringLiteral("on"), 17) + pad(QStringLiteral("802.1q"), 15) +
                   pad(QStringLiteral("trunking"), 14) + QString::number(i->nativeVlan);
    out << QString() << QStringLiteral("Port        Vlans allowed on trunk");
    // An empty allowed list prints as the full range 1-4094; otherwise the text is shown as
    // configured.
    for (const Interface* i : trunks)
        out << pad(InterfaceNames::shortName(i->name), 12) + (i->allowedVlans.isEmpty() ? QStringLiteral("1-4094") : i->allowedVlans);
    out << QString() << QStringLiteral("Port        Vlans allowed and active in management domain");
    for (const Interface* i : trunks) {
        // The allowed VLANs that the switch has.
        QVector<int> active;
        // The active VLANs are those the trunk allows that also exist on the switch, printed in
        // the compressed form of vlanListText.
        for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it)
            if (i->allows(it.key())) active << it.key();
        out << pad(InterfaceNames::shortName(i->name), 12) + vlanListText(active);
    }
    return out;
}

// Prints each list's entries with their sequence numbers and their text form, in stored order.
QStringList Network::accessLists(const Device& d) const {
    QStringList out;
    for (const Acl& a : d.acls) {
        out << QStringLiteral("%1 IP access list %2").arg(a.extended ? QStringLiteral("Extended") : QStringLiteral("Standard"), a.name);
        for (const AclEntry& e : a.entries) out << QStringLiteral("    %1 %2 %3").arg(e.sequence).arg(e.action, e.text);
    }
    return out;
}

QStringList Network::natTranslations(const Device& d) const {
    QStringList rows;
    // Only static rules appear; dynamic rules produce no translation rows, and the protocol and
    // outside columns are fixed.
    for (const NatRule& r : d.nat)
        if (r.isStatic) rows << QStringLiteral("--- ") + pad(r.global.text(), 19) + pad(r.local.text(), 19) + pad(QStringLiteral("---"), 19) + QStringLiteral("---");
    if (rows.isEmpty()) return {};
    return QStringList{QStringLiteral("Pro Inside global      Inside local       Outside local      Outside global")} + rows;
}

// Prints statistics for each DHCP pool. Leases are always 0, and a pool without a network reports
// no subnet.
QStringList Network::dhcpPools(const Device& d) const {
    QStringList out;
    for (const DhcpPool& p : d.pools) {
        out << QString() << QStringLiteral("Pool %1 :").arg(p.name) << QStringLiteral(" Utilization mark (high/low)    : 100 / 0")
            << QStringLiteral(" Subnet size (first/next)       : 0 / 0");
        if (!p.network) {
            out << QStringLiteral(" Total addresses                : 0") << QStringLiteral(" Leased addresses               : 0")
                << QStringLiteral(" Pending event                  : none") << QStringLiteral(" 0 subnet is currently in the pool :");
            continue;
        }
        // The network is masked first, so a pool given a host address still starts at its subnet.
        const quint32 net = p.network->value & p.mask->value;
        const quint32 size = ~p.mask->value;
        // For a /24, size is 255 and total is 254, leaving out the network and broadcast
        // addresses; excluded addresses are not subtracted.
        const quint32 total = size >= 1 ? size - 1 : 0;
        out << QStringLiteral(" Total addresses                : %1").arg(total) << QStringLiteral(" Leased addresses               : 0")
            << QStringLiteral(" Pending event                  : none") << QStringLiteral(" 1 subnet is currently in the pool :")
            << QStringLiteral(" Current index        IP address range                    Leased addresses")
            << QStringLiteral(" %1 %2 - %3 0")
                   .arg(pad(Ipv4{net + 1}.text(), 20), pad(Ipv4{net + 1}.text(), 16), pad(Ipv4{net + size - 1}.text(), 19));
    }
    return out;
}

// SSH counts as enabled only when an RSA key size is set.
QStringList Network::ipSsh(const Device& d) const {
    if (d.rsaBits == 0)
        return {QStringLiteral("SSH Disabled - version 1.99"),
                QStringLiteral("%Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2).")};
    // Version 2 shows "2.0", version 1 shows "1.5", and anything else shows "1.99".
    const QString version = d.sshVersion == 2 ? QStringLiteral("2.0") : d.sshVersion == 1 ? QStringLiteral("1.5") : QStringLiteral("1.99");
    return {QStringLiteral("SSH Enabled - version ") + version,
            QStringLiteral("Authentication timeout: 120 secs; Authentication retries: 3")};
}

// only, when not empty, must equal the full interface name; any other value yields no output.
QStringList Network::interfacesDetail(const Device& d, const QString& only) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (!only.isEmpty() && i.name != only) continue;
        const QString st = status(d, i);
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        const QString type = InterfaceNames::typeOf(i.name);
        out << QStringLiteral("  Hardware is %1").arg(type == QLatin1String("GigabitEthernet") ? QStringLiteral("Gigabit Ethernet")
                                                       : type == QLatin1String("FastEthernet")  ? QStringLiteral("Fast Ethernet")
                                                       : type == QLatin1String("Serial")        ? QStringLiteral("serial")
                                                       : type == QLatin1String("Vlan")          ? QStringLiteral("Ethernet SVI")
                                                                                                : QStringLiteral("Loopback"));
        if (!i.description.isEmpty()) out << QStringLiteral("  Description: ") + i.description;
        if (i.hasAddress) out << QStringLiteral("  Internet address is %1/%2").arg(i.address.text()).arg(maskLength(i.mask.value));
        // The bandwidth in Kbit/sec comes from the type, and any type not named here, Vlan and
        // Loopback included, gets 8000000.
        const int bw = type == QLatin1String("GigabitEthernet") ? 1000000 : type == QLatin1String("FastEthernet") ? 100000
                       : type == QLatin1String("Serial") ? 1544 : 8000000;
        out << QStringLiteral("  MTU 1500 bytes, BW %1 Kbit/sec").arg(bw);
        // A dot1q subinterface shows its encapsulation; otherwise a switchport shows its mode and,
        // in access mode, its VLAN.
        if (i.dot1q) out << QStringLiteral("  Encapsulation 802.1Q Virtual LAN, Vlan ID  %1.").arg(i.dot1q);
        else if (i.switchport) out << QStringLiteral("  Switchport mode %1").arg(i.trunk ? QStringLiteral("trunk") : QStringLiteral("access, VLAN %1").arg(i.accessVlan));
        if (!i.aclIn.isEmpty()) out << QStringLiteral("  Inbound access list is ") + i.aclIn;
        if (!i.aclOut.isEmpty()) out << QStringLiteral("  Outgoing access list is ") + i.aclOut;
    }
    return out;
}

// Only physical interfaces are counted, and each bool adds 0 or 1. A type with none gets no line.
QStringList Network::version(const Device& d) const {
    int gig = 0, fast = 0, serial = 0;
    for (const Interface& i : d.interfaces) {
        if (InterfaceNames::isSubinterface(i.name)) continue;
        const QString type = InterfaceNames::typeOf(i.name);
        gig += type == QLatin1String("GigabitEthernet");
        fast += type == QLatin1String("FastEthernet");
        serial += type == QLatin1String("Serial");
    }
    QStringList out{QStringLiteral("Network operating software, Version 15.2, RELEASE SOFTWARE"), QString(),
                    QStringLiteral("%1 uptime is 1 hour, 12 minutes").arg(d.hostname),
                    QStringLiteral("System image file is \"flash:base-15.2.bin\""), QString(),
                    QStringLiteral("%1 with 512K bytes of memory.").arg(d.isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"))};
    if (fast) out << QStringLiteral("%1 FastEthernet interfaces").arg(fast);
    if (gig) out << QStringLiteral("%1 Gigabit Ethernet interfaces").arg(gig);
    if (serial) out << QStringLiteral("%1 Serial interfaces").arg(serial);
    return out;
}

// The area count covers the distinct areas of the network statements only; an area set on an
// interface does not add to it. The router ID line shows the device's ID for every process.
QStringList Network::ipProtocols(const Device& d) const {
    QStringList out;
    for (const OspfProcess& p : d.ospf) {
        QSet<qint64> areas;
        for (const OspfNetwork& n : p.networks) areas.insert(n.area);
        out << QString() << QStringLiteral("Routing Protocol is \"ospf %1\"").arg(p.id)
            << QStringLiteral("  Router ID %1").arg(ospfRouterId(d).text())
            << QStringLiteral("  Number of areas in this router is %1. %1 normal 0 stub 0 nssa").arg(areas.size());
        if (p.defaultOriginate) out << QStringLiteral("  It is an autonomous system boundary router");
        out << QStringLiteral("  Routing for Networks:");
        for (const OspfNetwork& n : p.networks)
            out << QStringLiteral("    %1 %2 area %3").arg(n.network.text(), n.wildcard.text()).arg(n.area);
        // Lists every interface of the device that the process reports as passive.
        QStringList passive;
        for (const Interface& i : d.interfaces)
            if (p.isPassive(i.name)) passive << i.name;
        if (!passive.isEmpty()) {
            out << QStringLiteral("  Passive Interface(s):");
            for (const QString& i : passive) out << QStringLiteral("    ") + i;
        }
        out << QStringLiteral("  Distance: (default is 110)");
    }
    return out;
}

// Counts the interfaces in each area per process. The areas come from the network statements,
// starting at 0, and interfaces are counted where ospfEnabled places them in this process.
QStringList Network::ipOspf(const Device& d) const {
    QStringList out;
    for (const OspfProcess& p : d.ospf) {
        QMap<qint64, int> areas;  // area -> interfaces in it
        for (const OspfNetwork& n : p.networks) areas.insert(n.area, 0);
        for (const Interface& i : d.interfaces) {
            qint64 area = 0;
            const OspfProcess* in = nullptr;
            // operator[] inserts an area that only an interface names. The pointer test works
            // because ospfEnabled returns a pointer to this same element of d.ospf.
            if (ospfEnabled(d, i, &area, &in) && in == &p) ++areas[area];
        }
        out << QStringLiteral(" Routing Process \"ospf %1\" with ID %2").arg(p.id).arg(ospfRouterId(d).text());
        if (p.defaultOriginate) out << QStringLiteral(" It is an autonomous system boundary router");
        out << QStringLiteral(" Number of areas in this router is %1. %1 normal 0 stub 0 nssa").arg(areas.size());
        for (auto it = areas.cbegin(); it != areas.cend(); ++it)
            out << (it.key() == 0 ? QStringLiteral("    Area BACKBONE(0)") : QStringLiteral("    Area %1").arg(it.key()))
                << QStringLiteral("        Number of interfaces in this area is %1").arg(it.value());
    }
    return out;
}

// only works as in interfacesDetail: an exact full name, or empty for all interfaces.
QStringList Network::ipInterface(const Device& d, const QString& only) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (!only.isEmpty() && i.name != only) continue;
        const QString st = status(d, i);
        out << QStringLiteral("%1 is %2, line protocol is %3").arg(i.name, st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        // Without an address the interface reports either DHCP negotiation or disabled IP, and
        // nothing more.
        if (!i.hasAddress) {
            out << (i.dhcpClient ? QStringLiteral("  Internet address will be negotiated using DHCP")
                                 : QStringLiteral("  Internet protocol processing disabled"));
            continue;
        }
        // The broadcast line and the MTU are fixed text.
        out << QStringLiteral("  Internet address is %1/%2").arg(i.address.text()).arg(maskLength(i.mask.value))
            << QStringLiteral("  Broadcast address is 255.255.255.255");
        for (const auto& [a, m] : i.secondaries) out << QStringLiteral("  Secondary address %1/%2").arg(a.text()).arg(maskLength(m.value));
        out << QStringLiteral("  MTU is 1500 bytes")
            << QStringLiteral("  Outgoing access list is %1").arg(i.aclOut.isEmpty() ? QStringLiteral("not set") : i.aclOut)
            << QStringLiteral("  Inbound  access list is %1").arg(i.aclIn.isEmpty() ? QStringLiteral("not set") : i.aclIn);
        qint64 area = 0;
        // The OSPF line appears only when ospfEnabled places the interface in an area.
        if (ospfEnabled(d, i, &area)) out << QStringLiteral("  OSPF enabled in area %1").arg(area);
    }
    return out;
}

namespace {

// "Gig 0/1" as the neighbour table names an interface.
QString cdpName(const QString& full) {
    // The type's first three letters, a space and the numbers: "GigabitEthernet0/1" gives "Gig
    // 0/1".
    const QString type = InterfaceNames::typeOf(full);
    return type.left(3) + u' ' + full.mid(type.size());
}

}  // namespace

// Lists neighbours from the link table: every up, non-subinterface port whose link leads to a
// known device. The far end's state does not matter beyond what lineUp already checks.
QStringList Network::cdpNeighbours(const Device& d) const {
    QStringList out{QStringLiteral("Capability Codes: R - Router, S - Switch, I - IGMP, H - Host"), QString(),
                    QStringLiteral("Device ID        Local Intrfce     Holdtme    Capability  Platform  Port ID")};
    int count = 0;
    for (const Interface& i : d.interfaces) {
        // Subinterfaces are skipped so that a port and its subinterfaces make one entry.
        if (InterfaceNames::isSubinterface(i.name) || !lineUp(d, i)) continue;
        const auto other = peer(d.name, i.name);
        const Device* od = other ? find(other->first) : nullptr;
        if (!od) continue;
        ++count;
        out << pad(od->hostname, 17) + pad(cdpName(i.name), 18) + pad(QStringLiteral("163"), 11) +
                   pad(od->isSwitch ? QStringLiteral("S I") : QStringLiteral("R"), 12) +
                   pad(od->isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"), 10) + cdpName(other->second);
    }
    out << QString() << QStringLiteral("Total cdp entries displayed : %1").arg(count);
    return out;
}

// Gives each interface a MAC address that depends only on the device name and the owner, so it is
// stable across calls.
QString Network::macOf(const Device& d, const QString& interfaceName) {
    // Subinterfaces share their port's address; a switch's VLAN interfaces share the switch's.
    const QString owner = InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan") ? QStringLiteral("Vlan")
                                                                                      : InterfaceNames::parentOf(interfaceName);
    // The MD5 of "device/owner" in lowercase hex supplies the digits.
    const QByteArray h = QCryptographicHash::hash((d.name + u'/' + owner).toUtf8(), QCryptographicHash::Md5).toHex();
    // The result takes the form "00xx.xxxx.xxxx": "00" followed by the first ten hex digits of the
    // digest, in dotted groups of four.
    return QStringLiteral("00%1.%2.%3").arg(QString::fromLatin1(h.left(2)), QString::fromLatin1(h.mid(2, 4)),
                                            QString::fromLatin1(h.mid(6, 4)));
}

// Lists the MAC addresses each up, linked switchport would learn, one row per VLAN the port
// carries and per address heard.
QStringList Network::macAddressTable(const Device& d) const {
    QStringList out{QStringLiteral("          Mac Address Table"), QStringLiteral("-------------------------------------------"), QString(),
                    QStringLiteral("Vlan    Mac Address       Type        Ports"),
                    QStringLiteral("----    -----------       --------    -----")};
    // self marks this switch, so the flood below never comes back into it.
    const int self = indexOf(d.name);
    // What each port has heard from: the interfaces beyond it, in each VLAN it carries.
    struct Row {
        // The VLAN of the row, the learned address and the short port name.
        int vlan;
        QString mac, port;
    };
    QVector<Row> rows;
    for (const Interface& p : d.interfaces) {
        // Only switchports that are up and linked can learn addresses.
        if (!p.switchport || !lineUp(d, p)) continue;
        const auto other = peer(d.name, p.name);
        if (!other) continue;
        for (auto v = d.vlans.cbegin(); v != d.vlans.cend(); ++v) {
            const int vlan = v.key();
            // Access ports consider only their access VLAN, and trunks consider every allowed VLAN
            // that exists on the switch.
            if (p.trunk ? !p.allows(vlan) : p.accessVlan != vlan) continue;
            QSet<quint64> floods;
            // The key uses the same layout as flood's, device << 16 | vlan.
            floods.insert((quint64(self) << 16) | quint64(vlan));  // not back into this switch
            QVector<Endpoint> beyond;
            // The frame leaves tagged with the VLAN on a trunk unless it is the native VLAN, and
            // untagged otherwise.
            arrive(indexOf(other->first), other->second, p.trunk && vlan != p.nativeVlan ? vlan : 0, floods, beyond);
            QStringList macs;
            for (const Endpoint& e : std::as_const(beyond)) {
                // Only router interfaces and switch VLAN interfaces come back as endpoints, so
                // switch ports themselves contribute no addresses. Duplicates within one port and
                // VLAN are dropped.
                const QString mac = macOf(devices[e.device], e.interfaceName);
                if (!macs.contains(mac)) macs << mac;
            }
            // Addresses sort as text, which matches numeric order because they all share one
            // format.
            macs.sort();
            for (const QString& mac : std::as_const(macs)) rows.push_back({vlan, mac, InterfaceNames::shortName(p.name)});
        }
    }
    // The stable sort groups rows by VLAN and keeps port order within each VLAN.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.vlan < b.vlan; });
    for (const Row& r : std::as_const(rows))
        out << padRight(QString::number(r.vlan), 4) + QStringLiteral("    ") + pad(r.mac, 18) + pad(QStringLiteral("DYNAMIC"), 12) + r.port;
    out << QStringLiteral("Total Mac Addresses for this criterion: %1").arg(rows.size());
    return out;
}

// Lists only switchports.
QStringList Network::interfacesStatus(const Device& d) const {
    QStringList out{QString(), QStringLiteral("Port      Name               Status       Vlan       Duplex  Speed Type")};
    for (const Interface& i : d.interfaces) {
        if (!i.switchport) continue;
        const bool up = lineUp(d, i);
        const bool gig = InterfaceNames::typeOf(i.name) == QLatin1String("GigabitEthernet");
        // A shut-down port reads "disabled", a port that is up reads "connected", and any other
        // port reads "notconnect".
        const QString state = i.shutdown ? QStringLiteral("disabled") : up ? QStringLiteral("connected") : QStringLiteral("notconnect");
        // A configured duplex other than "auto" is shown as is. Otherwise an up port shows the
        // negotiated "a-full" and a down port shows "auto".
        const QString duplex = !i.duplex.isEmpty() && i.duplex != QLatin1String("auto") ? i.duplex
                               : up                                                   ? QStringLiteral("a-full")
                                                                                      : QStringLiteral("auto");
        // Speed works the same way: "a-1000" for GigabitEthernet and "a-100" for other up ports.
        const QString speed = !i.speed.isEmpty() && i.speed != QLatin1String("auto") ? i.speed
                              : up ? (gig ? QStringLiteral("a-1000") : QStringLiteral("a-100"))
                                   : QStringLiteral("auto");
        // Descriptions are cut to 18 characters so the columns stay aligned.
        out << pad(InterfaceNames::shortName(i.name), 10) + pad(i.description.left(18), 19) + pad(state, 13) +
                   pad(i.trunk ? QStringLiteral("trunk") : QString::number(i.accessVlan), 11) + padRight(duplex, 6) +
                   padRight(speed, 7) + u' ' + (gig ? QStringLiteral("10/100/1000BaseTX") : QStringLiteral("10/100BaseTX"));
    }
    return out;
}

// Prints only the table header; no binding rows are ever produced.
QStringList Network::dhcpBindings(const Device&) const {
    // No host of the topology asks for an address.
    return {QStringLiteral("IP address       Client-ID/              Lease expiration        Type"),
            QStringLiteral("                 Hardware address")};
}

// ---- More looks ------------------------------------------------------------------

QStringList Network::ipRouteTo(const Device& d, Ipv4 address) const {
    // The most specific route that holds the address.
    const Route* best = nullptr;
    // The local 'L' routes take part, so an interface's own address matches its /32 entry. On
    // equal lengths, the first route in sorted order stays.
    const QVector<Route> rs = routes(d);
    for (const Route& r : rs)
        if ((address.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length)) best = &r;
    // With no matching route at all, not even a default, the lookup reports the network as absent.
    if (!best) return {QStringLiteral("% Network not in table")};
    // OSPF routes name the first process's number.
    const QString source = best->code == 'S' ? QStringLiteral("static") : best->code == 'O' ? QStringLiteral("ospf %1").arg(d.ospf.value(0).id)
                                                                                          : QStringLiteral("connected");
    QStringList out{QStringLiteral("Routing entry for %1/%2").arg(best->network.text()).arg(best->length),
                    QStringLiteral("  Known via \"%1\", distance %2, metric %3").arg(source).arg(best->distance).arg(best->metric),
                    QStringLiteral("  Routing Descriptor Blocks:")};
    // A route with no next-hop address prints as directly connected through its interface;
    // otherwise the next hop is printed, followed by ", via" and the interface when one is set.
    if (best->via.isEmpty())
        out << QStringLiteral("  * directly connected, via %1").arg(best->interfaceName);
    else
        out << QStringLiteral("  * %1%2").arg(best->via, best->interfaceName.isEmpty() ? QString() : QStringLiteral(", via ") + best->interfaceName);
    out << QStringLiteral("      Route metric is %1, traffic share count is 1").arg(best->metric);
    return out;
}

namespace {

// The link-local address an interface makes from its hardware address.
QString linkLocal(const QString& mac) {
    // Drops the dots, leaving twelve hex digits.
    const QString hex = QString(mac).remove(u'.');
    // Flips bit 0x02 of the first byte: "00" becomes 02.
    const uint first = hex.left(2).toUInt(nullptr, 16) ^ 0x02;
    // Places FFFE between the first three bytes and the last three: hex "00abcdef0123" gives
    // "02abcdFFFEef0123".
    const QString eui = QStringLiteral("%1%2FFFE%3").arg(first, 2, 16, QLatin1Char('0')).arg(hex.mid(2, 4), hex.mid(6, 6));
    Ipv6 a;
    a.groups[0] = 0xfe80;
    // The sixteen digits fill groups 4–7 behind fe80 in group 0.
    for (int g = 0; g < 4; ++g) a.groups[4 + g] = quint16(eui.mid(4 * g, 4).toUInt(nullptr, 16));
    return a.text();
}

}  // namespace

// Gives one header row per interface, with the status from status().
QStringList Network::ipv6InterfaceBrief(const Device& d) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        out << pad(i.name, 23) + QStringLiteral("[%1/%2]").arg(st, st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"));
        // An interface without IPv6 addresses shows "unassigned" and no link-local address.
        if (i.ipv6.isEmpty()) {
            out << QStringLiteral("    unassigned");
            continue;
        }
        // The link-local address comes from the interface's MAC address, so subinterfaces show
        // their port's.
        out << QStringLiteral("    ") + linkLocal(macOf(d, i.name));
        // Addresses show without their prefix length and in the text they were stored in.
        for (const QString& a : i.ipv6) out << QStringLiteral("    ") + a.left(a.indexOf(u'/'));
    }
    return out;
}

// Builds the IPv6 table. Each address on an up interface gives a connected and a local entry, and
// the static routes follow as configured, with no check that their next hop is reachable.
QStringList Network::ipv6Route(const Device& d) const {
    QStringList rows;
    int entries = 0;
    for (const Interface& i : d.interfaces) {
        if (!lineUp(d, i)) continue;
        for (const QString& a : i.ipv6) {
            const QString address = a.left(a.indexOf(u'/'));
            // The connected prefix is reformatted through ipv6PrefixText, while the local /128
            // keeps the address as typed. So "2001:db8:1::1/64" gives "C   2001:DB8:1::/64" and "L
            // 2001:db8:1::1/128".
            rows << QStringLiteral("C   %1 [0/0]").arg(ipv6PrefixText(a, true)) << QStringLiteral("     via %1, directly connected").arg(i.name)
                 << QStringLiteral("L   %1/128 [0/0]").arg(address) << QStringLiteral("     via %1, receive").arg(i.name);
            entries += 2;
        }
    }
    // Every static route is listed and counted, reachable or not.
    for (const Ipv6Route& r : d.ipv6Routes) {
        rows << QStringLiteral("S   %1 [1/0]").arg(r.prefix) << QStringLiteral("     via %1").arg(r.nextHop);
        ++entries;
    }
    // The count is two per interface address plus one per static route.
    return QStringList{QStringLiteral("IPv6 Routing Table - default - %1 entries").arg(entries),
                       QStringLiteral("Codes: C - Connected, L - Local, S - Static"), QString()} +
           rows;
}

QStringList Network::interfacesDescription(const Device& d) const {
    QStringList out{QStringLiteral("Interface                      Status         Protocol Description")};
    for (const Interface& i : d.interfaces) {
        const QString st = status(d, i);
        // "administratively down" is shortened to "admin down" to fit its column.
        out << pad(InterfaceNames::shortName(i.name), 31) + pad(st == QLatin1String("administratively down") ? QStringLiteral("admin down") : st, 15) +
                   pad(st == QLatin1String("up") ? QStringLiteral("up") : QStringLiteral("down"), 9) + i.description;
    }
    return out;
}

// Lists the device's own primary address on each up interface, then the neighbours that would
// answer it. Secondary addresses are not listed on either side.
QStringList Network::ipArp(const Device& d) const {
    QStringList out{QStringLiteral("Protocol  Address          Age (min)  Hardware Addr   Type   Interface")};
    const int self = indexOf(d.name);
    for (const Interface& i : d.interfaces) {
        if (!i.hasAddress || !lineUp(d, i)) continue;
        // The device's own entries show "-" for age, and the entries it learned show 0.
        out << QStringLiteral("Internet  ") + pad(i.address.text(), 17) + padRight(QStringLiteral("-"), 9) + QStringLiteral("   ") +
                   pad(macOf(d, i.name), 16) + QStringLiteral("ARPA   ") + i.name;
        // The neighbours in the interface's subnet that answered.
        for (const Endpoint& e : segment(self, i.name)) {
            const Device& od = devices[e.device];
            const Interface* o = od.findInterface(e.interfaceName);
            // A neighbour counts when it is up, has an address, and that address falls in our
            // subnet under our own mask.
            if (!o || !o->hasAddress || !lineUp(od, *o) || (o->address.value & i.mask.value) != (i.address.value & i.mask.value)) continue;
            out << QStringLiteral("Internet  ") + pad(o->address.text(), 17) + padRight(QStringLiteral("0"), 9) + QStringLiteral("   ") +
                       pad(macOf(od, o->name), 16) + QStringLiteral("ARPA   ") + i.name;
        }
    }
    return out;
}

// The detailed neighbour list has one block per up, linked, non-subinterface port.
QStringList Network::cdpNeighboursDetail(const Device& d) const {
    QStringList out;
    for (const Interface& i : d.interfaces) {
        if (InterfaceNames::isSubinterface(i.name) || !lineUp(d, i)) continue;
        const auto other = peer(d.name, i.name);
        const Device* od = other ? find(other->first) : nullptr;
        if (!od) continue;
        const Interface* oi = od->findInterface(other->second);
        // The address line appears only when the far interface has an address.
        out << QStringLiteral("-------------------------") << QStringLiteral("Device ID: ") + od->hostname
            << QStringLiteral("Entry address(es): ");
        if (oi && oi->hasAddress) out << QStringLiteral("  IP address: ") + oi->address.text();
        out << QStringLiteral("Platform: %1,  Capabilities: %2")
                   .arg(od->isSwitch ? QStringLiteral("Switch") : QStringLiteral("Router"),
                        od->isSwitch ? QStringLiteral("Switch IGMP") : QStringLiteral("Router"))
            << QStringLiteral("Interface: %1,  Port ID (outgoing port): %2").arg(i.name, other->second)
            << QStringLiteral("Holdtime : 163 sec") << QString() << QStringLiteral("Version :") << version(*od).value(0) << QString()
            << QStringLiteral("advertisement version: 2") << QStringLiteral("Duplex: full") << QString();
    }
    // The total is the number of separator lines, one per entry.
    out << QStringLiteral("Total cdp entries displayed : %1").arg(out.count(QStringLiteral("-------------------------")));
    return out;
}

// Prints one spanning-tree block per VLAN the switch has, provided some up port carries that VLAN.
// Routers have no instance.
QStringList Network::spanningTree(const Device& d) const {
    if (!d.isSwitch) return {QStringLiteral("No spanning tree instance exists.")};
    // One tree per VLAN; the switch with the lowest address is the root of each.
    QString rootMac = macOf(d, QStringLiteral("Vlan"));
    // The root is the switch whose Vlan MAC is lowest, compared as text. Every address has the
    // same lowercase hex layout, so text order matches numeric order. The same root applies to
    // every VLAN, whether or not it is connected or carries the VLAN.
    QString rootName = d.name;
    for (const Device& o : devices)
        if (o.isSwitch && macOf(o, QStringLiteral("Vlan")) < rootMac) {
            rootMac = macOf(o, QStringLiteral("Vlan"));
            rootName = o.name;
        }
    // On the root switch every port is designated.
    const bool root = rootName == d.name;
    QStringList out;
    for (auto it = d.vlans.cbegin(); it != d.vlans.cend(); ++it) {
        const int vlan = it.key();
        QVector<const Interface*> ports;
        // The ports taking part are those that are up and carry the VLAN, in interface order.
        for (const Interface& i : d.interfaces)
            if (i.switchport && lineUp(d, i) && (i.trunk ? i.allows(vlan) : i.accessVlan == vlan)) ports << &i;
        if (ports.isEmpty()) continue;
        // Away from the root, the first port towards another switch leads to it.
        auto portCost = [](const Interface* i) { return InterfaceNames::typeOf(i->name) == QLatin1String("FastEthernet") ? 19 : 4; };
        // The root port is the first carrying port whose link leads to another switch. Path costs
        // are not compared, and a switch with no such port prints as if it were the root.
        const Interface* rootPort = nullptr;
        for (const Interface* i : ports) {
            const auto other = peer(d.name, i->name);
            const Device* od = other ? find(other->first) : nullptr;
            if (!root && !rootPort && od && od->isSwitch) rootPort = i;
        }
        // The priority is 32768 plus the VLAN number, so VLAN 10 shows 32778, and the header is
        // zero-padded to "VLAN0010".
        const QString priority = QString::number(32768 + vlan);
        out << QStringLiteral("VLAN%1").arg(vlan, 4, 10, QLatin1Char('0')) << QStringLiteral("  Spanning tree enabled protocol ieee")
            << QStringLiteral("  Root ID    Priority    ") + priority << QStringLiteral("             Address     ") + rootMac
            << (root || !rootPort ? QStringLiteral("             This bridge is the root")
                                  : QStringLiteral("             Cost        %1").arg(portCost(rootPort)))
            << QStringLiteral("             Hello Time   2 sec  Max Age 20 sec  Forward Delay 15 sec") << QString()
            << QStringLiteral("  Bridge ID  Priority    %1  (priority 32768 sys-id-ext %2)").arg(priority).arg(vlan)
            << QStringLiteral("             Address     ") + macOf(d, QStringLiteral("Vlan"))
            << QStringLiteral("             Hello Time   2 sec  Max Age 20 sec  Forward Delay 15 sec")
            << QStringLiteral("             Aging Time  300 sec") << QString()
            << QStringLiteral("Interface           Role Sts Cost      Prio.Nbr Type")
            << QStringLiteral("------------------- ---- --- --------- -------- --------------------------------");
        int number = 0;
        // All ports forward. The port number in Prio.Nbr counts the listed ports from 1 per VLAN,
        // not the interface's position.
        for (const Interface* i : ports)
            out << pad(InterfaceNames::shortName(i->name), 20) + (i == rootPort ? QStringLiteral("Root") : QStringLiteral("Desg")) +
                       QStringLiteral(" FWD ") + pad(QString::number(portCost(i)), 10) + pad(QStringLiteral("128.%1").arg(++number), 9) +
                       QStringLiteral("P2p");
        out << QString();
    }
    return out;
}

// With only set, shows one interface's details, or nothing when it does not exist; otherwise lists
// every port with port security on.
QStringList Network::portSecurity(const Device& d, const QString& only) const {
    // An unset violation mode reads "Shutdown", and a set one is capitalised: "restrict" becomes
    // "Restrict".
    auto action = [](const Interface& i) {
        const QString v = i.secureViolation.isEmpty() ? QStringLiteral("shutdown") : i.secureViolation;
        return v.left(1).toUpper() + v.mid(1);
    };
    if (!only.isEmpty()) {
        const Interface* i = d.findInterface(only);
        if (!i) return {};
        // The port reads Secure-up only when port security is on and the line is up.
        const bool on = i->portSecurity;
        return {QStringLiteral("Port Security              : %1").arg(on ? QStringLiteral("Enabled") : QStringLiteral("Disabled")),
                QStringLiteral("Port Status                : %1")
                    .arg(!on ? QStringLiteral("Secure-down") : lineUp(d, *i) ? QStringLiteral("Secure-up") : QStringLiteral("Secure-down")),
                QStringLiteral("Violation Mode             : ") + action(*i),
                QStringLiteral("Aging Time                 : 0 mins"),
                QStringLiteral("Aging Type                 : Absolute"),
                QStringLiteral("SecureStatic Address Aging : Disabled"),
                QStringLiteral("Maximum MAC Addresses      : %1").arg(i->secureMaximum),
                QStringLiteral("Total MAC Addresses        : 0"),
                QStringLiteral("Configured MAC Addresses   : 0"),
                QStringLiteral("Sticky MAC Addresses       : 0"),
                QStringLiteral("Last Source Address:Vlan   : 0000.0000.0000:0"),
                QStringLiteral("Security Violation Count   : 0")};
    }
    QStringList out{QStringLiteral("Secure Port  MaxSecureAddr  CurrentAddr  SecurityViolation  Security Action"),
                    QStringLiteral("                (Count)       (Count)          (Count)"),
                    QStringLiteral("---------------------------------------------------------------------------")};
    // Ports without port security are left out of the summary, and the address counts are always
    // 0.
    for (const Interface& i : d.interfaces)
        if (i.portSecurity)
            out << padRight(InterfaceNames::shortName(i.name), 11) + padRight(QString::number(i.secureMaximum), 15) +
                       padRight(QStringLiteral("0"), 13) + padRight(QStringLiteral("0"), 19) + padRight(action(i), 17);
    out << QStringLiteral("---------------------------------------------------------------------------")
        << QStringLiteral("Total Addresses in System (excluding one mac per port)     : 0")
        << QStringLiteral("Max Addresses limit in System (excluding one mac per port) : 8192");
    return out;
}

// ---- Ping and traceroute -------------------------------------------------------

namespace {

// "any", "host A" or "A W" at words[at]; moves `at` past it.
bool addressMatches(const QStringList& words, qsizetype& at, Ipv4 address) {
    // Used when checking a packet against stored config text, which aclEntry writes as "any",
    // "host A" or "A W".
    if (at >= words.size()) return false;
    if (words[at] == QLatin1String("any")) {
        ++at;
        return true;
    }
    // "host" takes two words even when the address after it fails to parse, so the next part
    // starts in the right place.
    if (words[at] == QLatin1String("host")) {
        at += 2;
        return Ipv4::parse(words.value(at - 1)) == address;
    }
    // A second word that parses as an address is taken as the wildcard; without one the address
    // must match exactly.
    const auto base = Ipv4::parse(words[at]);
    const auto wildcard = at + 1 < words.size() ? Ipv4::parse(words[at + 1]) : std::nullopt;
    at += wildcard ? 2 : 1;
    if (!base) return false;
    const quint32 care = wildcard ? ~wildcard->value : 0xffffffffu;
    return (base->value & care) == (address.value & care);
}

}  // namespace

// Checks an echo from source to destination against the named list on d and returns whether it may
// pass.
bool Network::permits(const Device& d, const QString& name, Ipv4 source, Ipv4 destination) const {
    // An interface with no list set filters nothing.
    if (name.isEmpty()) return true;
    const Acl* acl = nullptr;
    // There is no break, so when two lists share a name the last one decides.
    for (const Acl& a : d.acls)
        if (a.name == name) acl = &a;
    if (!acl) return true;  // a list not defined filters nothing
    // Entries are tried in stored order, and the first whose addresses match decides.
    for (const AclEntry& e : acl->entries) {
        const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
        qsizetype at = 0;
        // Extended lists check the protocol, the source and the destination. Port qualifiers after
        // the destination are never read here.
        if (acl->extended) {
            // An echo is ICMP: tcp and udp entries never match it.
            if (w.value(0) != QLatin1String("ip") && w.value(0) != QLatin1String("icmp")) continue;
            at = 1;
            if (!addressMatches(w, at, source) || !addressMatches(w, at, destination)) continue;
        } else if (!addressMatches(w, at, source)) {
            continue;
        }
        return e.action == QLatin1String("permit");
    }
    return false;  // the implicit deny at the end
}

// The frames of a segment: a frame arrives at a device's port untagged (tag 0) or with
// an 802.1Q tag. A router takes it on the interface of that tag; a switch puts it into
// the port's VLAN and sends it out of every up port that carries the VLAN. Every
// (switch, VLAN) is flooded once.
void Network::arrive(int device, const QString& port, int tag, QSet<quint64>& floods, QVector<Endpoint>& out) const {
    // A negative index comes from indexOf when the far device's name is unknown.
    if (device < 0) return;
    const Device& d = devices[device];
    // A frame at a port that is missing or down goes nowhere.
    const Interface* p = d.findInterface(port);
    if (!p || !lineUp(d, *p)) return;
    // On a routed port, every interface whose parent is this port is checked, including the port
    // itself.
    if (!p->switchport) {
        for (const Interface& i : d.interfaces) {
            if (InterfaceNames::parentOf(i.name) != port) continue;
            // An untagged frame belongs to the port itself when it has no dot1q setting, or to a
            // subinterface marked native.
            const bool untagged = i.name == port ? !p->dot1q : i.nativeDot1q;
            // A tagged frame belongs to the non-native subinterface with that exact tag, so tag 20
            // reaches the subinterface with dot1Q 20.
            if (tag == 0 ? untagged : (i.name != port && i.dot1q == tag && !i.nativeDot1q)) out.push_back({device, i.name});
        }
        return;
    }
    // Works out which VLAN the frame enters on this switch.
    int vlan = 0;
    // An untagged frame on an access port enters the port's access VLAN.
    if (!p->trunk) {
        if (tag != 0) return;  // an access port drops tagged frames
        vlan = p->accessVlan;
    } else {
        // On a trunk, an untagged frame joins the native VLAN and a tagged one joins its tag's
        // VLAN; either must be allowed on the trunk.
        vlan = tag ? tag : p->nativeVlan;
        if (!p->allows(vlan)) return;
    }
    // A VLAN the switch does not know is dropped.
    if (d.vlans.contains(vlan)) flood(device, vlan, floods, out);
}

// Delivers a frame within one VLAN of a switch and sends it on over every up link that carries the
// VLAN.
void Network::flood(int device, int vlan, QSet<quint64>& floods, QVector<Endpoint>& out) const {
    // The key packs the device index above 16 bits and the VLAN below, which is enough for VLAN
    // numbers up to 4094.
    const quint64 key = (quint64(device) << 16) | quint64(vlan);
    if (floods.contains(key)) return;
    floods.insert(key);
    const Device& d = devices[device];
    // The switch's own VLAN interface is an endpoint if it exists, whether or not it is up; the
    // callers check the line state afterwards.
    const QString svi = QStringLiteral("Vlan%1").arg(vlan);
    if (d.findInterface(svi)) out.push_back({device, svi});
    // The port the frame came in on is not excluded. The flood key stops the copy that the far
    // switch sends straight back.
    for (const Interface& q : d.interfaces) {
        if (!q.switchport || !lineUp(d, q) || (q.trunk ? !q.allows(vlan) : q.accessVlan != vlan)) continue;
        const auto other = peer(d.name, q.name);
        if (!other) continue;
        // Copies leave tagged on trunks unless the VLAN is native, and untagged on access ports.
        arrive(indexOf(other->first), other->second, q.trunk && vlan != q.nativeVlan ? vlan : 0, floods, out);
    }
}

// Returns every router interface and switch VLAN interface that a frame from this interface
// reaches at layer 2. Loopbacks and switchports reach nothing.
QVector<Network::Endpoint> Network::segment(int device, const QString& interfaceName) const {
    QVector<Endpoint> out;
    // A bad device index or an unknown interface name gives an empty result.
    if (device < 0 || device >= devices.size()) return out;
    const Device& d = devices[device];
    const Interface* i = d.findInterface(interfaceName);
    if (!i) return out;
    QSet<quint64> floods;
    // A switch VLAN interface floods its VLAN starting from its own switch.
    if (d.isSwitch && InterfaceNames::typeOf(interfaceName) == QLatin1String("Vlan")) {
        flood(device, interfaceName.mid(4).toInt(), floods, out);
    } else {
        // Any other interface sends out of its physical parent, which must be a routed port.
        const QString port = InterfaceNames::parentOf(interfaceName);
        const Interface* p = d.findInterface(port);
        if (!p || p->switchport) return out;
        // A non-native subinterface tags the frame with its dot1q number; the port itself and
        // native subinterfaces send untagged.
        const int tag = i->dot1q && !i->nativeDot1q ? i->dot1q : 0;
        if (const auto other = peer(d.name, port)) arrive(indexOf(other->first), other->second, tag, floods, out);
    }
    // The asking interface always drops out, for example the VLAN interface that flood added on
    // the starting switch.
    out.removeIf([&](const Endpoint& e) { return e.device == device && e.interfaceName == interfaceName; });
    return out;
}

// Returns the first endpoint on the segment that holds the address and is up, as a device index
// and an interface name.
std::optional<QPair<int, QString>> Network::onSegment(const Device& d, const QString& interfaceName, Ipv4 address) const {
    for (const Endpoint& e : segment(indexOf(d.name), interfaceName)) {
        const Device& od = devices[e.device];
        const Interface* o = od.findInterface(e.interfaceName);
        // Secondary addresses count too, through holds.
        if (o && o->holds(address) && lineUp(od, *o)) return QPair<int, QString>{e.device, e.interfaceName};
    }
    return std::nullopt;
}

// Walks a packet from device from toward destination and records the hops. When source is unset,
// the walk picks the source address itself.
Network::Path Network::forward(int from, std::optional<Ipv4> source, Ipv4 destination) const {
    Path path;
    int at = from;
    // The interface the packet arrived on; it is empty on the first device, which applies no
    // inbound check.
    QString in;  // the interface the packet came in on
    // The walk is capped at 30 devices, and a packet still moving then ends with the outcome Path
    // starts with.
    for (int ttl = 0; ttl < 30; ++ttl) {
        const Device& d = devices[at];
        // The inbound list of the arriving interface applies to every device after the first.
        if (!in.isEmpty()) {
            const Interface* i = d.findInterface(in);
            if (i && !permits(d, i->aclIn, *source, destination)) {
                path.outcome = Trace::Denied;
                path.hops << i->address.text();
                return path;
            }
        }
        // Any up interface of the device holding the address ends the walk, not only the one the
        // packet came in on.
        for (const Interface& i : d.interfaces)
            if (i.holds(destination) && lineUp(d, i)) {
                // A packet addressed to the starting device itself uses the destination as its
                // source.
                if (!source) source = destination;
                path.outcome = Trace::Reached;
                path.hops << destination.text();
                path.reached = at;
                path.source = *source;
                return path;
            }
        // A transit device adds the address of the interface the packet came in on, so R1 to R2 to
        // R3 records R2's ingress address and then the destination.
        if (!in.isEmpty()) path.hops << d.findInterface(in)->address.text();
        // Only the first device may send without routing; a later one ends the walk there.
        if (at != from && !d.ipRouting) return path;  // a device that does not route passes nothing on
        // The longest matching prefix of the routing table.
        const QVector<Route> table = routes(d);
        // Uses longest-prefix match, with local /32 entries skipped and the first route kept on a
        // tie.
        const Route* best = nullptr;
        for (const Route& r : table)
            if (r.code != 'L' && (destination.value & maskOf(r.length)) == r.network.value && (!best || r.length > best->length))
                best = &r;
        if (!best) return path;
        // With no next-hop address, the destination itself must be on the connected segment.
        Ipv4 next = destination;
        if (!best->via.isEmpty()) next = *Ipv4::parse(best->via);
        // When the route gives only an address, the last connected route holding the next hop
        // supplies the outgoing interface.
        QString out = best->interfaceName;
        if (out.isEmpty())  // a next hop given by address: the interface it is connected on
            for (const Route& r : table)
                if (r.code == 'C' && (next.value & maskOf(r.length)) == r.network.value) out = r.interfaceName;
        // A route whose interface is missing ends the walk.
        const Interface* oi = d.findInterface(out);
        if (!oi) return path;
        // The source is fixed at the first hop and is the outgoing interface's address in the next
        // hop's subnet. When several secondaries match, the last one wins.
        if (!source) {
            // The address of the interface's subnet the next hop is in.
            source = oi->address;
            // A secondary replaces the primary only when its subnet holds the next hop.
            for (const auto& [a, m] : oi->secondaries)
                if ((a.value & m.value) == (next.value & m.value)) source = a;
        }
        // A router's own packets pass its outbound lists; those it forwards are checked.
        if (at != from && !permits(d, oi->aclOut, *source, destination)) {
            path.outcome = Trace::Denied;
            return path;
        }
        // The next hop must be a device that is up on the outgoing segment; otherwise the walk
        // ends there.
        const auto hop = onSegment(d, out, next);
        if (!hop) return path;
        at = hop->first;
        in = hop->second;
    }
    // Reached only when the 30-device cap runs out.
    return path;
}

Network::Trace Network::trace(const Device& from, Ipv4 destination) const {
    Trace t;
    // The outbound trip starts without a source so that forward picks one.
    const Path there = forward(indexOf(from.name), std::nullopt, destination);
    t.hops = there.hops;
    t.outcome = there.outcome;
    if (there.outcome != Trace::Reached) return t;
    // The reply goes back from the destination to the source address.
    const Path back = forward(there.reached, destination, there.source);
    // A failed reply replaces the outcome, while the hops stay those of the outbound trip.
    if (back.outcome != Trace::Reached) t.outcome = back.outcome;
    return t;
}

// Prints five marks: "!!!!!" when the packet and its reply both get through, "U.U.U" when a list
// denies either, and "....." for any other failure.
QStringList Network::ping(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    const bool ok = t.outcome == Trace::Reached;
    return {QStringLiteral("Type escape sequence to abort."),
            QStringLiteral("Sending 5, 100-byte ICMP Echos to %1, timeout is 2 seconds:").arg(destination.text()),
            ok ? QStringLiteral("!!!!!") : t.outcome == Trace::Denied ? QStringLiteral("U.U.U") : QStringLiteral("....."),
            ok ? QStringLiteral("Success rate is 100 percent (5/5), round-trip min/avg/max = 1/1/2 ms")
               : QStringLiteral("Success rate is 0 percent (0/5)")};
}

QStringList Network::traceroute(const Device& from, Ipv4 destination) const {
    const Trace t = trace(from, destination);
    QStringList out{QStringLiteral("Type escape sequence to abort."), QStringLiteral("Tracing the route to %1").arg(destination.text()),
                    QString()};
    // Row numbers count only the rows printed.
    int n = 0;
    for (int k = 0; k < t.hops.size(); ++k) {
        const bool last = k == t.hops.size() - 1;
        // Only the last hop of a denied trace shows the "!A" marks.
        const QString times = t.outcome == Trace::Denied && last ? QStringLiteral("!A  *  !A") : QStringLiteral("0 msec 1 msec 0 msec");
        // A destination that was reached but whose reply failed without a denial is left out.
        if (t.outcome == Trace::NoRoute && last && t.hops[k] == destination.text()) break;  // the reply is lost
        out << QStringLiteral("  %1 %2 %3").arg(++n).arg(t.hops[k], times);
    }
    // Three rows of stars follow whenever the outcome is NoRoute.
    if (t.outcome == Trace::NoRoute) {
        // Nobody answers beyond the last hop: a few rows of silence say enough.
        for (int k = 0; k < 3; ++k) out << QStringLiteral("  %1  *  *  *").arg(++n);
        out << QStringLiteral("% Destination %1 not reached: no answer from the last 3 hops").arg(destination.text());
    }
    return out;
}

// ---- Starting files -------------------------------------------------------------

bool parseStartingFile(const QString& text, StartingFile* out, QString* error) {
    *out = StartingFile();
    // Each line is "device NAME router|switch", "link DEV IF DEV IF" or "config DEV COMMAND…".
    // Blank lines and lines starting with '#' are skipped.
    const QStringList lines = text.split(u'\n');
    // Devices must be declared before any line uses them, because names fills in the order the
    // file is read.
    QSet<QString> names;
    // Holds "device interface" pairs so that no interface takes part in two links.
    QSet<QString> linked;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Errors carry the 1-based line number, and error may be null.
        auto fail = [&](const QString& what) {
            if (error) *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
            return false;
        };
        // The check for '#' comes after trimming, so indented comments are skipped too.
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        // Lines split at runs of spaces, so extra spacing between words is allowed.
        if (w[0] == QLatin1String("device")) {
            if (w.size() != 3 || (w[2] != QLatin1String("router") && w[2] != QLatin1String("switch")))
                return fail(QStringLiteral("expected: device NAME router|switch"));
            // A duplicate name is an error rather than a redefinition.
            if (names.contains(w[1])) return fail(QStringLiteral("device %1 named twice").arg(w[1]));
            names.insert(w[1]);
            out->devices.push_back({w[1], w[2] == QLatin1String("switch")});
        } else if (w[0] == QLatin1String("link")) {
            if (w.size() != 5) return fail(QStringLiteral("expected: link DEVICE INTERFACE DEVICE INTERFACE"));
            // Interface names are made canonical, so abbreviations link to the full names.
            Link l{w[1], InterfaceNames::canonical(w[2]), w[3], InterfaceNames::canonical(w[4])};
            // Both ends are checked, and the typed word is kept for the error message.
            for (const auto& [dev, ifc, word] : {std::tuple{l.deviceA, l.interfaceA, w[2]}, std::tuple{l.deviceB, l.interfaceB, w[4]}}) {
                if (!names.contains(dev)) return fail(QStringLiteral("unknown device %1").arg(dev));
                bool isSwitch = false;
                for (const auto& d : std::as_const(out->devices))
                    if (d.first == dev) isSwitch = d.second;
                // The interface must exist on a new default device of that kind. Only factory
                // interfaces can be linked, never loopbacks or subinterfaces that configuration
                // creates later.
                if (ifc.isEmpty() || !Network::makeDevice(dev, isSwitch).findInterface(ifc))
                    return fail(QStringLiteral("%1 has no interface %2").arg(dev, word));
                // A link from an interface to itself fails here on its second end.
                if (linked.contains(dev + u' ' + ifc)) return fail(QStringLiteral("%1 %2 is linked twice").arg(dev, ifc));
                linked.insert(dev + u' ' + ifc);
            }
            out->links.push_back(l);
        } else if (w[0] == QLatin1String("config")) {
            // The command needs at least one word after the device name.
            if (w.size() < 3 || !names.contains(w[1])) return fail(QStringLiteral("expected: config DEVICE COMMAND (a known device)"));
            // The command is everything after the device name, found by searching from just past
            // "config": "config R1 interface G0/0" gives "interface G0/0".
            out->commands.push_back({w[1], line.mid(line.indexOf(w[1], 6) + w[1].size()).trimmed()});
            // Keeps the file line of each command at the same index as commands.
            out->commandLines.push_back(i + 1);
        } else {
            return fail(QStringLiteral("unknown line '%1'").arg(w[0]));
        }
    }
    // A file with only links or comments fails, since it has no device to link.
    if (out->devices.isEmpty()) {
        if (error) *error = QStringLiteral("no device");
        return false;
    }
    return true;
}

}  // namespace SimConsole
