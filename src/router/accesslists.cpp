#include "accesslists.h"

#include "addresses.h"
#include "grammar.h"

#include <algorithm>

namespace SimConsole {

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
        text = config = w[at++];
        QString t, c;
        for (int side = 0; side < 2; ++side) {
            if (!address(&t, &c)) return std::nullopt;
            text += u' ' + t;
            config += u' ' + c;
        }
        auto port = [&](const QString& word) {
            const int n = portNumber(word);
            const QString name = portName(n);
            return name.isEmpty() ? QString::number(n) : name;
        };
        if (at < w.size() && w[at] != QLatin1String("log")) {
            const QString op = w[at];
            QString ports;
            if (op == QLatin1String("range")) {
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
    if (at < w.size() && w[at] == QLatin1String("log")) {
        text += QStringLiteral(" log");
        config += QStringLiteral(" log");
        ++at;
    }
    if (at != w.size()) return std::nullopt;
    e.text = text;
    e.config = config;
    return e;
}

int takeSequence(QStringList& words) {
    bool numbered = false;
    const int sequence = words.value(0).toInt(&numbered);
    if (!numbered) return 0;
    words.removeFirst();
    return sequence;
}

QString aclName(const QString& typed) {
    bool number = false;
    const qint64 n = typed.toLongLong(&number);
    return number ? QString::number(n) : typed;
}

namespace {

// What an entry matches: the protocol, the addresses under their wildcards and the
// destination ports (closed intervals; empty: any port).
struct EntryScope {
    QString protocol;
    quint32 base[2] = {0, 0}, wildcard[2] = {0xffffffffu, 0xffffffffu};
    QVector<QPair<int, int>> ports;
};

EntryScope scopeOf(bool extended, const AclEntry& e) {
    const QStringList w = e.config.split(u' ', Qt::SkipEmptyParts);
    EntryScope s;
    qsizetype at = 0;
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

bool aclCovers(bool extended, const AclEntry& earlier, const AclEntry& later) {
    const EntryScope a = scopeOf(extended, earlier), b = scopeOf(extended, later);
    if (extended && a.protocol != QLatin1String("ip") && a.protocol != b.protocol) return false;
    for (int side = 0; side < 2; ++side) {
        // Every address bit the earlier entry looks at, the later one fixes to the same value.
        if (b.wildcard[side] & ~a.wildcard[side]) return false;
        if ((a.base[side] & ~a.wildcard[side]) != (b.base[side] & ~a.wildcard[side])) return false;
    }
    if (a.ports.isEmpty()) return true;
    const QVector<QPair<int, int>> later_ = b.ports.isEmpty() ? QVector<QPair<int, int>>{{0, 65535}} : b.ports;
    return std::all_of(later_.begin(), later_.end(), [&](const QPair<int, int>& r) {
        return r.first > r.second || std::any_of(a.ports.begin(), a.ports.end(), [&](const QPair<int, int>& x) {
                   return x.first <= r.first && r.second <= x.second;
               });
    });
}

}  // namespace SimConsole
