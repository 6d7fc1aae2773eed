#include "addrcalc.h"

#include <QRegularExpression>

namespace AddrCalc {
namespace {

// A decimal number without sign, blanks or superfluous leading zeros.
std::optional<qint64> decimal(const QString& text, qint64 max) {
    static const QRegularExpression re(QStringLiteral("^(0|[1-9][0-9]{0,11})$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    const qint64 v = text.toLongLong();
    if (v > max) return std::nullopt;
    return v;
}

// "A.B.C.D/P"
std::optional<std::pair<quint32, int>> parseCidr(const QString& text) {
    const QStringList parts = text.split(u'/');
    if (parts.size() != 2) return std::nullopt;
    const auto address = parseIpv4(parts[0]);
    const auto prefix = decimal(parts[1], 32);
    if (!address || !prefix) return std::nullopt;
    return std::make_pair(*address, int(*prefix));
}

std::optional<std::array<quint8, 6>> parseMac(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){5}$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    std::array<quint8, 6> mac{};
    const QStringList bytes = text.split(u':');
    for (int i = 0; i < 6; ++i) mac[size_t(i)] = quint8(bytes[i].toUInt(nullptr, 16));
    return mac;
}

}  // namespace

std::optional<quint32> parseIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return std::nullopt;
    quint32 address = 0;
    for (const QString& p : parts) {
        const auto octet = decimal(p, 255);
        if (!octet) return std::nullopt;
        address = (address << 8) | quint32(*octet);
    }
    return address;
}

QString formatIpv4(quint32 a) {
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xff).arg((a >> 8) & 0xff).arg(a & 0xff);
}

quint32 maskOf(int prefix) { return prefix <= 0 ? 0u : ~quint32(0) << (32 - prefix); }

std::optional<int> prefixOfMask(quint32 mask) {
    for (int p = 0; p <= 32; ++p)
        if (maskOf(p) == mask) return p;
    return std::nullopt;
}

qint64 usableHosts(int prefix) {
    if (prefix == 32) return 1;
    if (prefix == 31) return 2;  // RFC 3021 point-to-point link
    return (qint64(1) << (32 - prefix)) - 2;
}

std::optional<Ipv6> parseIpv6(const QString& text) {
    static const QRegularExpression group(QStringLiteral("^[0-9a-fA-F]{1,4}$"));
    auto groups = [&](const QString& part, QVector<quint16>* out) {
        if (part.isEmpty()) return true;
        for (const QString& g : part.split(u':')) {
            if (!group.match(g).hasMatch()) return false;
            out->push_back(quint16(g.toUInt(nullptr, 16)));
        }
        return true;
    };
    const qsizetype gap = text.indexOf(QStringLiteral("::"));
    if (gap >= 0 && text.indexOf(QStringLiteral("::"), gap + 1) >= 0) return std::nullopt;  // "::" twice
    QVector<quint16> head, tail;
    if (gap < 0) {
        if (!groups(text, &head) || head.size() != 8) return std::nullopt;
    } else {
        if (!groups(text.left(gap), &head) || !groups(text.mid(gap + 2), &tail)) return std::nullopt;
        if (head.size() + tail.size() > 7) return std::nullopt;  // "::" stands for at least one group
    }
    Ipv6 a{};
    for (int i = 0; i < head.size(); ++i) a[size_t(i)] = head[i];
    for (int i = 0; i < tail.size(); ++i) a[size_t(8 - tail.size() + i)] = tail[i];
    return a;
}

QString formatIpv6(const Ipv6& a) {
    int bestStart = -1, bestLength = 1;  // a single zero group is never compressed
    for (int i = 0; i < 8;) {
        if (a[size_t(i)] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && a[size_t(j)] == 0) ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    auto hex = [&](int from, int to) {
        QStringList out;
        for (int i = from; i < to; ++i) out << QString::number(a[size_t(i)], 16);
        return out.join(u':');
    };
    if (bestStart < 0) return hex(0, 8);
    return hex(0, bestStart) + QStringLiteral("::") + hex(bestStart + bestLength, 8);
}

std::optional<QString> expected(const QString& check, const QString& argument, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<QString> {
        *error = QStringLiteral("verify %1 %2: %3").arg(check, argument, why);
        return std::nullopt;
    };
    const QString bad = QStringLiteral("malformed argument");

    if (check == QLatin1String("network") || check == QLatin1String("broadcast") || check == QLatin1String("first-host") ||
        check == QLatin1String("last-host")) {
        const auto cidr = parseCidr(argument);
        if (!cidr) return fail(bad);
        const auto [address, prefix] = *cidr;
        const quint32 network = address & maskOf(prefix);
        const quint32 broadcast = network | ~maskOf(prefix);
        if (check == QLatin1String("network")) return formatIpv4(network);
        if (check == QLatin1String("broadcast")) {
            if (prefix >= 31) return fail(QStringLiteral("a /%1 has no broadcast address").arg(prefix));
            return formatIpv4(broadcast);
        }
        // On a /31 both addresses are hosts, and a /32 is the one host itself.
        if (check == QLatin1String("first-host")) return formatIpv4(prefix >= 31 ? network : network + 1);
        return formatIpv4(prefix >= 31 ? broadcast : broadcast - 1);
    }
    if (check == QLatin1String("hosts") || check == QLatin1String("mask") || check == QLatin1String("wildcard")) {
        const auto prefix = decimal(argument, 32);
        if (!prefix) return fail(bad);
        if (check == QLatin1String("hosts")) return QString::number(usableHosts(int(*prefix)));
        if (check == QLatin1String("mask")) return formatIpv4(maskOf(int(*prefix)));
        return formatIpv4(~maskOf(int(*prefix)));
    }
    if (check == QLatin1String("prefix")) {
        const auto mask = parseIpv4(argument);
        if (!mask) return fail(bad);
        const auto prefix = prefixOfMask(*mask);
        if (!prefix) return fail(QStringLiteral("not a contiguous mask"));
        return QStringLiteral("/%1").arg(*prefix);
    }
    if (check == QLatin1String("prefix-for-hosts")) {
        const auto hosts = decimal(argument, usableHosts(0));
        if (!hosts || *hosts < 1) return fail(bad);
        for (int p = 32; p >= 0; --p)
            if (usableHosts(p) >= *hosts) return QStringLiteral("/%1").arg(p);
        return fail(QStringLiteral("no IPv4 subnet holds that many hosts"));
    }
    if (check == QLatin1String("subnets")) {
        const QStringList p = argument.split(u' ', Qt::SkipEmptyParts);
        if (p.size() != 2) return fail(bad);
        const auto from = decimal(p[0], 128), to = decimal(p[1], 128);
        if (!from || !to) return fail(bad);
        if (*to < *from) return fail(QStringLiteral("the subnets are larger than the block"));
        if (*to - *from > 62) return fail(QStringLiteral("too many subnets to write down"));
        return QString::number(qint64(1) << (*to - *from));
    }
    if (check == QLatin1String("ipv6-compress")) {
        const auto address = parseIpv6(argument);
        if (!address) return fail(bad);
        return formatIpv6(*address);
    }
    if (check == QLatin1String("eui64")) {
        const QStringList p = argument.split(u' ', Qt::SkipEmptyParts);
        if (p.size() != 2 || !p[0].endsWith(QLatin1String("/64"))) return fail(QStringLiteral("expected PREFIX/64 MAC"));
        auto address = parseIpv6(p[0].chopped(3));
        const auto mac = parseMac(p[1]);
        if (!address || !mac) return fail(bad);
        for (size_t i = 4; i < 8; ++i)
            if ((*address)[i] != 0) return fail(QStringLiteral("the prefix has bits set beyond /64"));
        const auto& m = *mac;
        (*address)[4] = quint16(((m[0] ^ 0x02) << 8) | m[1]);  // universal/local bit inverted
        (*address)[5] = quint16((m[2] << 8) | 0xff);
        (*address)[6] = quint16(0xfe00 | m[3]);
        (*address)[7] = quint16((m[4] << 8) | m[5]);
        return formatIpv6(*address);
    }
    return fail(QStringLiteral("unknown check"));
}

QStringList verifyProblems(const Bank::Question& q) {
    QStringList out;
    const QString p = QStringLiteral("%1: question %2: ").arg(q.where).arg(q.qid);
    for (const Bank::Verify& v : q.verifies) {
        if (q.type != QLatin1String("S")) {
            out << p + QStringLiteral("verify %1 on a question that is not single choice").arg(v.check);
            continue;
        }
        QString error;
        const auto value = expected(v.check, v.argument, &error);
        if (!value) {
            out << p + error;
            continue;
        }
        for (const Bank::Option& o : q.options) {
            if (o.correct && o.text != *value)
                out << p + QStringLiteral("correct option reads '%1', verify %2 %3 gives '%4'").arg(o.text, v.check, v.argument, *value);
            if (!o.correct && o.text == *value)
                out << p + QStringLiteral("wrong option '%1' is the value verify %2 %3 gives").arg(o.text, v.check, v.argument);
        }
    }
    return out;
}

}  // namespace AddrCalc
