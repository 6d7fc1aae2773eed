#pragma once
// IPv4 and IPv6 arithmetic that recomputes the answers of the bank's addressing
// questions from the numbers in their `verify` lines.

#include "bankformat.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace AddrCalc {

using Ipv6 = std::array<quint16, 8>;

std::optional<quint32> parseIpv4(const QString& text);
QString formatIpv4(quint32 address);
quint32 maskOf(int prefix);                       // 0..32
std::optional<int> prefixOfMask(quint32 mask);    // none when the one bits are not contiguous
// Usable hosts of a /P: 2^(32-P) - 2, except /31 (both addresses, point-to-point) and /32 (one host).
qint64 usableHosts(int prefix);

// Accepts the full form and "::"-compressed forms; no embedded IPv4 part.
std::optional<Ipv6> parseIpv6(const QString& text);
// The recommended text form: lower case, no leading zeros, the longest run of two or
// more zero groups (the first of equally long runs) written as "::".
QString formatIpv6(const Ipv6& address);

// The text the correct option of "verify <check> <argument>" must read; nullopt and
// *error when the check is unknown or its argument malformed or meaningless.
std::optional<QString> expected(const QString& check, const QString& argument, QString* error);

// Every way the question's verify lines fail; empty when each one holds.
QStringList verifyProblems(const Bank::Question& question);

}  // namespace AddrCalc
