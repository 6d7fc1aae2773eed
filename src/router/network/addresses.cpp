/*
 * Reads and writes IPv4 and IPv6 addresses in the forms the console accepts and shows, and
 * converts between an IPv4 mask and its bit count. An Ipv4 is one 32-bit value with the first
 * octet in the top byte, and an Ipv6 is eight 16-bit groups that text() and masked() work on
 * directly. ipv6PrefixText chains parse, masked and text to turn an "address/length" string into
 * the router's form.
 */
#include "addresses.h"

#include <QStringList>
#include <QVector>
#include <algorithm>
#include <bit>

namespace SimConsole {

// Read and written by hand: addresses are read and shown on every line typed.
std::optional<Ipv4> Ipv4::parse(const QString& text) {
    quint32 v = 0;
    int parts = 0, digits = 0, n = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'.') {
            // An empty octet, as in "1..2.3.4" or "1.2.3.", fails here, and so does a fifth octet.
            if (digits == 0 || n > 255 || ++parts > 4) return std::nullopt;
            v = (v << 8) | quint32(n);
            digits = n = 0;
            continue;
        }
        const char16_t c = text[i].unicode();
        // Leading zeros are taken ("010" is 10), as many as typed.
        if (c < u'0' || c > u'9') return std::nullopt;
        // Capped at 1000 so that a long run of digits cannot overflow int and still reads as more
        // than 255.
        n = std::min(n * 10 + (c - u'0'), 1000);
        ++digits;
    }
    if (parts != 4) return std::nullopt;
    return Ipv4{v};
}

QString Ipv4::text() const {
    QString out;
    out.reserve(15);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += QString::number((value >> shift) & 255);
        if (shift) out += u'.';
    }
    return out;
}

std::optional<Ipv6> Ipv6::parse(const QString& text) {
    // Hex groups of up to four digits; one "::" stands for the zero groups left out.
    const qsizetype gap = text.indexOf(QStringLiteral("::"));
    // The second search starts one past the first "::", so ":::" is refused as well.
    if (gap >= 0 && text.indexOf(QStringLiteral("::"), gap + 1) >= 0) return std::nullopt;
    auto groups = [](const QString& part, QVector<quint16>* out) {
        if (part.isEmpty()) return true;
        for (const QString& g : part.split(u':')) {
            bool ok = false;
            const uint v = g.toUInt(&ok, 16);
            // toUInt accepts a sign, so a leading "+" is refused here. An empty group comes from a
            // lone ':' at either end.
            if (!ok || g.isEmpty() || g.size() > 4 || g.startsWith(u'+') || v > 0xffff) return false;
            out->push_back(quint16(v));
        }
        return true;
    };
    QVector<quint16> head, tail;
    if (!groups(gap >= 0 ? text.left(gap) : text, &head) || (gap >= 0 && !groups(text.mid(gap + 2), &tail))) return std::nullopt;
    // Without "::" all eight groups must be written. With it there can be at most seven, since the
    // gap stands for at least one zero group.
    if (gap < 0 ? head.size() != 8 : head.size() + tail.size() > 7) return std::nullopt;
    Ipv6 a;
    for (qsizetype i = 0; i < head.size(); ++i) a.groups[i] = head[i];
    // The groups after "::" go to the end: "2001:db8::1" puts 1 in group 7 and leaves groups 2 to
    // 6 zero.
    for (qsizetype i = 0; i < tail.size(); ++i) a.groups[8 - tail.size() + i] = tail[i];
    return a;
}

QString Ipv6::text() const {
    // Starting at 1 with a strict comparison means a lone zero group is written out, and the first
    // of two equal runs gets the "::".
    int bestAt = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groups[j] == 0) ++j;
        if (j - i > bestLength) {
            bestAt = i;
            bestLength = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        if (i == bestAt) {
            // A run at the start adds an extra ":", and a run reaching the end adds an empty part,
            // so the join gives "::1", "1::", or "::" when every group is zero.
            parts << (i == 0 ? QStringLiteral(":") : QString());
            i += bestLength - 1;
            if (i == 7) parts << QString();
            continue;
        }
        parts << QString::number(groups[i], 16).toUpper();
    }
    return parts.join(u':');
}

Ipv6 Ipv6::masked(int length) const {
    Ipv6 out = *this;
    for (int i = 0; i < 8; ++i) {
        // The prefix bits that fall in group i. Length 20 keeps all of group 0 and the top four
        // bits of group 1 (0xF000); the quint16 cast drops the bits shifted above 16.
        const int keep = std::clamp(length - 16 * i, 0, 16);
        out.groups[i] &= keep == 0 ? 0 : quint16(0xffff << (16 - keep));
    }
    return out;
}

QString ipv6PrefixText(const QString& text, bool network) {
    const qsizetype slash = text.indexOf(u'/');
    bool ok = false;
    const int length = text.mid(slash + 1).toInt(&ok);
    const auto a = slash > 0 ? Ipv6::parse(text.left(slash)) : std::nullopt;
    // Without a "/" the slash index is -1, so the slash > 0 test rejects the text: an address
    // alone is no prefix.
    if (!a || !ok || length < 0 || length > 128) return {};
    return (network ? a->masked(length) : *a).text() + u'/' + QString::number(length);
}

// The leading ones: asked for every route and every node of the walks.
int maskLength(quint32 mask) { return std::countl_one(mask); }

// Both ends are handled apart because shifting a 32-bit value by 32 is undefined. Length 24 gives
// ~0x000000FF, which is 0xFFFFFF00.
quint32 maskOf(int length) { return length <= 0 ? 0 : length >= 32 ? 0xffffffffu : ~(0xffffffffu >> length); }

}  // namespace SimConsole
