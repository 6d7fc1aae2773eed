#pragma once
// IPv4 and IPv6 addresses, masks and prefixes as the router console reads and
// shows them.

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace SimConsole {

struct Ipv4 {
    quint32 value = 0;
    static std::optional<Ipv4> parse(const QString& text);
    QString text() const;
    bool operator==(const Ipv4&) const = default;
};

// An IPv6 address; text() writes it as a router shows it (upper case, the longest
// run of zero groups as "::"), so that every spelling of one address reads the same.
struct Ipv6 {
    std::array<quint16, 8> groups{};
    static std::optional<Ipv6> parse(const QString& text);
    QString text() const;
    bool operator==(const Ipv6&) const = default;
    Ipv6 masked(int length) const;
};
// "P/L" as a router shows it, or empty when the text is no IPv6 prefix; with
// `network`, the address is cut to its network ("2001:DB8:1::/64").
QString ipv6PrefixText(const QString& text, bool network = false);
int maskLength(quint32 mask);
quint32 maskOf(int length);

}  // namespace SimConsole
