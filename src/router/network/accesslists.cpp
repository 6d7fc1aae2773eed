/*
 * Turns the words of an access-list entry into display text and configuration text, and then into
 * a matching scope that packets are tested against. aclEntry checks the words and writes them in
 * one standard form. aclScope parses that stored configuration text again, so it relies on the
 * exact form aclEntry produces. Each list keeps an index of meanings, sequence numbers, hosts and
 * wildcard ranges. addAclEntry uses the index to drop duplicates, refuse taken sequence numbers
 * and refuse standard host entries that an earlier entry already covers. The index is rebuilt
 * whenever its recorded count differs from the entry count, and remarks keep their own
 * duplicate-free set the same way.
 */
#include "accesslists.h"

#include "addresses.h"
#include "ports.h"

#include <algorithm>

namespace SimConsole {

namespace {

// The ICMP messages a list may name: type, and code (-1: every code of the type).
struct IcmpName {
    const char* name;
    int type, code;
};
// The table is searched by name to parse and by type and code to print, so each pair must appear
// at most once for output to stay stable.
constexpr IcmpName kIcmpNames[] = {
    {"echo-reply", 0, -1},          {"unreachable", 3, -1},          {"net-unreachable", 3, 0},
    {"host-unreachable", 3, 1},     {"protocol-unreachable", 3, 2},  {"port-unreachable", 3, 3},
    {"packet-too-big", 3, 4},       {"administratively-prohibited", 3, 13}, {"source-quench", 4, -1},
    {"redirect", 5, -1},            {"net-redirect", 5, 0},          {"host-redirect", 5, 1},
    {"echo", 8, -1},                {"router-advertisement", 9, -1}, {"router-solicitation", 10, -1},
    {"time-exceeded", 11, -1},      {"ttl-exceeded", 11, 0},         {"reassembly-timeout", 11, 1},
    {"parameter-problem", 12, -1},  {"timestamp-request", 13, -1},   {"timestamp-reply", 14, -1},
    {"information-request", 15, -1}, {"information-reply", 16, -1},  {"mask-request", 17, -1},
    {"mask-reply", 18, -1},         {"traceroute", 30, -1},
};

// An ICMP message as the configuration writes it: by its name when it has one.
QString icmpText(int type, int code) {
    // The pair must match exactly: (3, -1) prints "unreachable", while (3, 5) has no row and falls
    // through.
    for (const IcmpName& n : kIcmpNames)
        if (n.type == type && n.code == code) return QString::fromLatin1(n.name);
    // With no code only the type is printed, for example "4"; otherwise both are, for example (8,
    // 0) gives "8 0", because "echo" is stored as (8, -1).
    return code < 0 ? QString::number(type) : QStringLiteral("%1 %2").arg(type).arg(code);
}

bool isPortOperator(const QString& word) {
    return word == QLatin1String("eq") || word == QLatin1String("neq") || word == QLatin1String("gt") || word == QLatin1String("lt") ||
           word == QLatin1String("range");
}

// A number of 0 to 255 as typed, or -1.
int byteValue(const QString& word) {
    bool ok = false;
    const int n = word.toInt(&ok);
    // toInt accepts a leading sign, so "+5" and "-0" are refused here. Rejecting '-' also enforces
    // the lower bound of 0.
    return ok && !word.startsWith(u'+') && !word.startsWith(u'-') && n <= 255 ? n : -1;
}

}  // namespace

// Names covering every code of a type return -1 as the code.
std::optional<QPair<int, int>> icmpMessage(const QString& name) {
    for (const IcmpName& n : kIcmpNames)
        if (name == QLatin1String(n.name)) return QPair<int, int>{n.type, n.code};
    return std::nullopt;
}

// The first word is taken as the action without checking it. The cursor at is shared by both
// lambdas, and any word left unconsumed at the end refuses the entry.
std::optional<AclEntry> aclEntry(bool extended, const QStringList& w) {
    if (w.isEmpty()) return std::nullopt;
    AclEntry e;
    e.action = w[0];
    qsizetype at = 1;
    // One address part: "any", "host A", "A" (standard only) or "A W"; the address is
    // taken under its wildcard, a zero wildcard is a host and a full one is any.
    auto address = [&](QString* text, QString* config) {
        if (at >= w.size()) return false;
        if (w[at] == QLatin1String("any")) {
            *text = *config = QStringLiteral("any");
            ++at;
            return true;
        }
        std::optional<Ipv4> a, wildcard;
        if (w[at] == QLatin1String("host")) {
            // w.value yields an empty string past the end instead of indexing out of range, so a
            // missing host address is caught by the check below.
            a = Ipv4::parse(w.value(at + 1));
            wildcard = Ipv4{0};
            at += 2;
        } else {
            a = Ipv4::parse(w[at]);
            wildcard = Ipv4::parse(w.value(at + 1));
            // A lone address is allowed only in a standard list, where it means a host. In an
            // extended list the second word must be a wildcard.
            if (!wildcard && extended) return false;
            // When the next word is not an address, only the address itself is consumed.
            at += wildcard ? 2 : 1;
            if (!wildcard) wildcard = Ipv4{0};
        }
        if (!a) return false;
        // A full wildcard matches every address, so the base address is dropped.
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
    if (!extended) {
        if (!address(&text, &config)) return std::nullopt;
    } else {
        // The cursor advances even when no protocol word exists; the empty word is then refused
        // below.
        const QString protocol = w.value(at++);
        const bool tcp = protocol == QLatin1String("tcp"), udp = protocol == QLatin1String("udp");
        const bool icmp = protocol == QLatin1String("icmp");
        if (!tcp && !udp && !icmp && protocol != QLatin1String("ip")) return std::nullopt;
        QStringList parts{protocol};
        // Ports go through portNumber and back through portName, so the configuration holds the
        // port's name when one is known and its number otherwise.
        auto port = [&](const QString& word) {
            const int n = portNumber(word);
            const QString name = portName(n);
            return name.isEmpty() ? QString::number(n) : name;
        };
        // The ports of one side, when an operator follows its address.
        auto ports = [&]() {
            // A side without an operator simply has no port part; this is not an error.
            if (!isPortOperator(w.value(at))) return true;
            const QString op = w[at];
            const int count = op == QLatin1String("range") ? 2 : 1;
            // Port operators are valid only for tcp and udp, so one after an ip or icmp address
            // refuses the entry.
            if (!tcp && !udp) return false;
            QString part = op;
            for (int k = 1; k <= count; ++k) {
                // "range" takes two port words and every other operator takes one; each must give
                // a non-negative number.
                if (portNumber(w.value(at + k)) < 0) return false;
                part += u' ' + port(w[at + k]);
            }
            parts << part;
            at += 1 + count;
            return true;
        };
        // The source and then the destination, each an address optionally followed by its ports.
        for (int side = 0; side < 2; ++side) {
            QString t, c;
            if (!address(&t, &c)) return std::nullopt;
            parts << c;
            if (!ports()) return std::nullopt;
        }
        // "established" is consumed only for tcp. For other protocols it stays unconsumed and
        // refuses the entry.
        if (tcp && w.value(at) == QLatin1String("established")) {
            parts << w[at++];
        } else if (icmp && at < w.size() && w[at] != QLatin1String("log")) {
            // A message by name, or a type with or without its code.
            if (const auto named = icmpMessage(w[at])) {
                parts << icmpText(named->first, named->second);
                ++at;
            } else {
                // For example, "3" prints as "unreachable" and "3 1" as "host-unreachable",
                // because icmpText prefers names.
                const int type = byteValue(w[at]);
                if (type < 0) return std::nullopt;
                const int code = at + 1 < w.size() && w[at + 1] != QLatin1String("log") ? byteValue(w[at + 1]) : -1;
                // A following word that is neither "log" nor a byte value refuses the entry
                // instead of being left for the final check.
                if (code < 0 && at + 1 < w.size() && w[at + 1] != QLatin1String("log")) return std::nullopt;
                parts << icmpText(type, code);
                at += code < 0 ? 1 : 2;
            }
        }
        // Extended entries use the same words for display and configuration.
        text = config = parts.join(u' ');
    }
    if (at < w.size() && w[at] == QLatin1String("log")) {
        text += QStringLiteral(" log");
        config += QStringLiteral(" log");
        ++at;
    }
    // Any word not consumed by this point refuses the whole entry.
    if (at != w.size()) return std::nullopt;
    e.text = text;
    e.config = config;
    return e;
}

// A leading number is removed from words. A typed 0 is also removed but returns the same 0 as no
// number.
int takeSequence(QStringList& words) {
    bool numbered = false;
    const int sequence = words.value(0).toInt(&numbered);
    if (!numbered) return 0;
    words.removeFirst();
    return sequence;
}

QString aclName(const QString& typed) {
    bool number = false;
    // Numeric names are normalized, so "010" and "10" name the same list.
    const qint64 n = typed.toLongLong(&number);
    return number ? QString::number(n) : typed;
}

bool extendedListNumber(const QString& typed) {
    // toInt gives 0 for text that is not a number, so named lists never pass this test.
    const int n = typed.toInt();
    return (n >= 100 && n <= 199) || (n >= 2000 && n <= 2699);
}

// The stored configuration text is parsed without checks, because aclEntry has already validated
// it. "any" leaves the base and wildcard unchanged.
AclScope aclScope(bool extended, const AclEntry& e) {
    AclScope s;
    s.permit = e.action == QLatin1String("permit");
    const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    auto address = [&](quint32* base, quint32* wildcard) {
        if (w.value(at) == QLatin1String("any")) {
            ++at;
        } else if (w.value(at) == QLatin1String("host")) {
            *base = Ipv4::parse(w.value(at + 1)).value_or(Ipv4{}).value;
            *wildcard = 0;
            at += 2;
        } else {
            // A lone address, as a standard list allows, gets a zero wildcard, which makes it a
            // host.
            const auto b = Ipv4::parse(w.value(at)), wc = Ipv4::parse(w.value(at + 1));
            *wildcard = wc ? wc->value : 0;
            *base = b.value_or(Ipv4{}).value & ~*wildcard;
            at += wc ? 2 : 1;
        }
    };
    if (!extended) {
        address(&s.sourceBase, &s.sourceWildcard);
        return s;
    }
    const QString protocol = w.value(at++);
    s.protocols = protocol == QLatin1String("ip")     ? AclScope::AnyProtocol
                  : protocol == QLatin1String("tcp")  ? AclScope::Tcp
                  : protocol == QLatin1String("udp")  ? AclScope::Udp
                  : protocol == QLatin1String("icmp") ? AclScope::Icmp
                                                      : AclScope::Other;
    auto ports = [&](QVector<QPair<int, int>>* out) {
        const QString op = w.value(at);
        if (!isPortOperator(op)) return;
        // A port that cannot be resolved is clamped to 0.
        const int n = std::max(0, portNumber(w.value(at + 1)));
        if (op == QLatin1String("eq")) *out = {{n, n}};
        else if (op == QLatin1String("gt")) *out = n < 65535 ? QVector<QPair<int, int>>{{n + 1, 65535}} : QVector<QPair<int, int>>{};
        else if (op == QLatin1String("lt")) *out = n > 0 ? QVector<QPair<int, int>>{{0, n - 1}} : QVector<QPair<int, int>>{};
        else if (op == QLatin1String("neq")) {
            out->clear();
            if (n > 0) out->push_back({0, n - 1});
            if (n < 65535) out->push_back({n + 1, 65535});
        } else {
            // A reversed range yields no ranges. The extra step skips its second port word.
            const int last = std::max(0, portNumber(w.value(at + 2)));
            *out = n <= last ? QVector<QPair<int, int>>{{n, last}} : QVector<QPair<int, int>>{};
            ++at;
        }
        // Skips the operator and its first port word.
        at += 2;
    };
    address(&s.sourceBase, &s.sourceWildcard);
    ports(&s.sourcePorts);
    address(&s.destinationBase, &s.destinationWildcard);
    ports(&s.destinationPorts);
    if (w.value(at) == QLatin1String("established")) {
        s.established = true;
    } else if (s.protocols == AclScope::Icmp && at < w.size() && w[at] != QLatin1String("log")) {
        if (const auto named = icmpMessage(w[at])) {
            s.icmpType = named->first;
            s.icmpCode = named->second;
        } else {
            s.icmpType = byteValue(w[at]);
            // Only when a second word follows; otherwise byteValue of the empty word gives -1,
            // meaning any code.
            if (w.value(at + 1) != QLatin1String("log")) s.icmpCode = byteValue(w.value(at + 1));
        }
    }
    return s;
}

bool aclMatches(const AclScope& s, const AclPacket& p) {
    // protocols is tested as a bit mask against the packet's protocol, so AnyProtocol must share
    // bits with each specific protocol.
    if (!(s.protocols & p.protocol)) return false;
    if ((p.source & ~s.sourceWildcard) != (s.sourceBase & ~s.sourceWildcard)) return false;
    if ((p.destination & ~s.destinationWildcard) != (s.destinationBase & ~s.destinationWildcard)) return false;
    auto within = [](const QVector<QPair<int, int>>& ranges, int port) {
        return std::any_of(ranges.begin(), ranges.end(), [&](const QPair<int, int>& r) { return r.first <= port && port <= r.second; });
    };
    // Ports and "established" are checked only for tcp and udp packets.
    if (p.protocol == AclScope::Tcp || p.protocol == AclScope::Udp) {
        if (!within(s.sourcePorts, p.sourcePort) || !within(s.destinationPorts, p.destinationPort)) return false;
        if (s.established && !p.established) return false;
    }
    if (p.protocol == AclScope::Icmp) {
        // A type or code of -1 accepts any value.
        if (s.icmpType >= 0 && s.icmpType != p.icmpType) return false;
        if (s.icmpCode >= 0 && s.icmpCode != p.icmpCode) return false;
    }
    return true;
}

namespace {

// The action is part of the key, so permit and deny for the same address are distinct entries.
QString meaningOf(const AclEntry& e) { return e.action + u' ' + e.config; }

// In standard lists, wildcard entries go to ranges. The hosts map keeps the lowest sequence number
// seen for each host address.
void indexEntry(AclIndex& x, bool extended, const AclEntry& e) {
    x.meanings.insert(meaningOf(e), e.sequence);
    x.sequences.insert(e.sequence);
    if (extended) return;
    const AclScope s = aclScope(false, e);
    if (s.sourceWildcard != 0) {
        x.ranges.push_back({s.sourceBase, s.sourceWildcard, quint32(e.sequence)});
        return;
    }
    const auto host = x.hosts.find(s.sourceBase);
    if (host == x.hosts.end()) x.hosts.insert(s.sourceBase, e.sequence);
    else *host = std::min(*host, e.sequence);
}

// The index of the list as its entries stand.
AclIndex& indexed(Acl& acl) {
    // The index is rebuilt only when its recorded count differs from the number of entries.
    if (acl.index.indexed == acl.entries.size()) return acl.index;
    acl.index = AclIndex();
    for (const AclEntry& e : std::as_const(acl.entries)) indexEntry(acl.index, acl.extended, e);
    acl.index.indexed = acl.entries.size();
    return acl.index;
}

}  // namespace

// A duplicate meaning returns true without adding anything. refusal is written only when false is
// returned.
bool addAclEntry(Acl& acl, AclEntry e, int sequence, QString* refusal) {
    AclIndex& x = indexed(acl);
    if (x.meanings.contains(meaningOf(e))) return true;
    if (sequence && x.sequences.contains(sequence)) {
        *refusal = QStringLiteral("% Duplicate sequence number %1").arg(sequence);
        return false;
    }
    // Without a typed number the entry goes 10 past the last one: entries at 10 and 20 place the
    // new one at 30.
    e.sequence = sequence ? sequence : (acl.entries.isEmpty() ? 10 : acl.entries.last().sequence + 10);
    // A standard list's host is never placed behind an entry that already decides it.
    if (!acl.extended) {
        const AclScope h = aclScope(false, e);
        int cover = -1;
        if (h.sourceWildcard == 0) {
            if (const auto host = x.hosts.constFind(h.sourceBase); host != x.hosts.cend() && *host < e.sequence) cover = *host;
            for (const auto& [base, wildcard, at] : std::as_const(x.ranges))
                if (int(at) < e.sequence && (cover < 0 || int(at) < cover) && (h.sourceBase & ~wildcard) == base) cover = int(at);
        }
        if (cover >= 0) {
            *refusal = QStringLiteral("% Access rule can't be configured at higher sequence num as it is part of the existing rule at sequence num %1")
                           .arg(cover);
            return false;
        }
    }
    // Entries stay sorted by sequence number. Appending is the common case; otherwise the entry
    // goes before the first entry with a larger number.
    if (acl.entries.isEmpty() || acl.entries.last().sequence < e.sequence) {
        acl.entries.push_back(e);
    } else {
        const auto at = std::find_if(acl.entries.begin(), acl.entries.end(), [&](const AclEntry& y) { return y.sequence > e.sequence; });
        acl.entries.insert(at, e);
    }
    // The index is extended in place and its count synced, so indexed() does not rebuild it on the
    // next call.
    indexEntry(x, acl.extended, e);
    x.indexed = acl.entries.size();
    return true;
}

void addAclRemark(Acl& acl, const AclRemark& remark) {
    AclIndex& x = acl.index;
    // The remark set is rebuilt when its recorded count differs from the number of stored remarks.
    if (x.remarksIndexed != acl.remarks.size()) {
        x.remarks.clear();
        for (const AclRemark& r : std::as_const(acl.remarks)) x.remarks.insert({r.after, r.text});
    }
    // Remarks are unique by their position and text together.
    if (!x.remarks.contains({remark.after, remark.text})) {
        acl.remarks.push_back(remark);
        x.remarks.insert({remark.after, remark.text});
    }
    x.remarksIndexed = acl.remarks.size();
}

QVector<AclEntry> shownEntries(const Acl& acl) {
    QVector<AclEntry> shown = acl.entries;
    if (!acl.extended)
        std::stable_partition(shown.begin(), shown.end(), [](const AclEntry& e) { return aclScope(false, e).sourceWildcard == 0; });
    return shown;
}

}  // namespace SimConsole
