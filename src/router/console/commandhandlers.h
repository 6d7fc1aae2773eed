#pragma once
// The router console's command handlers, kept in files by the modes they serve and
// gathered in one table by the handler names the grammar gives.

#include "routerconsole.h"

#include <QHash>
#include <functional>

namespace SimConsole::Handlers {

// Runs one command on its session and device: `out` takes the lines it answers;
// `failedWord` set to a word index puts the caret under that word.
using Handler = std::function<void(RouterConsole&, Session&, Device&, Network&, const QStringList& args, QStringList& out,
                                   int& failedWord)>;
using Table = QHash<QString, Handler>;

// The first line of `out` when the lines after it are an error message.
inline const QString kError = QStringLiteral("\x01");
// What the device logs as configuration mode is left for privileged EXEC.
inline const QString kConfiguredLog = QStringLiteral("%SYS-5-CONFIG_I: Configured from console by console");

const Table& table();

// Log severities by level, as "logging console" and "logging buffered" name them.
inline const QStringList kLogLevels{QStringLiteral("emergencies"), QStringLiteral("alerts"),        QStringLiteral("critical"),
                                    QStringLiteral("errors"),      QStringLiteral("warnings"),      QStringLiteral("notifications"),
                                    QStringLiteral("informational"), QStringLiteral("debugging")};

void addExec(Table& t);       // user and privileged EXEC, the looks
void addGlobal(Table& t);     // global configuration
void addInterface(Table& t);  // interface and subinterface
void addRouting(Table& t);    // static routes and OSPF
void addSubModes(Table& t);   // access lists, lines, VLANs, DHCP pools
void addOptions(Table& t);    // the settings that leave routes alone: banners, logging, the web server, ICMP, spanning tree

// Makes the device's RSA keys of that size, or asks for the size when none is given.
void generateKey(Session& ss, Device& d, int bits, QStringList& out);

inline Interface* currentInterface(Session& ss, Device& d) { return d.findInterface(ss.interfaceName); }

// Whether an OSPF network statement ("network A W area N", or with `no` its "no" form)
// takes in none of the device's interface addresses: neither given nor taken away, it
// then enables OSPF on no interface and moves none to another area.
bool statementTakesNone(const Device& d, const QStringList& args, bool no);

// A secret or password as typed after its keyword: "0 WORD" says WORD is given in
// clear, and WORD is what the device keeps; "7 TEXT" gives a password as the
// device shows it encrypted, and the password it stands for is what it keeps. The
// value is the same however it was given.
inline QString clearSecret(const QString& typed) {
    if (typed.startsWith(QLatin1String("7 ")))
        if (const auto plain = unscrambledPassword(typed.mid(2).trimmed())) return *plain;
    return typed.startsWith(QLatin1String("0 ")) && !typed.mid(2).trimmed().isEmpty() ? typed.mid(2).trimmed() : typed;
}
// A secret as typed after its keyword, as the device keeps it: "5 DIGEST" gives it by
// the digest the configuration shows; nullopt when that is no digest the console
// could have produced, or another type of digest ("8", "9").
inline std::optional<QString> keptSecret(const QString& typed) {
    for (const char* type : {"5 ", "8 ", "9 "})
        if (typed.startsWith(QLatin1String(type)) && typed.size() > 2) {
            const QString digest = typed.mid(2).trimmed();
            if (type[0] != '5' || !isSecretDigest(digest)) return std::nullopt;
            return keptDigest(digest);
        }
    return clearSecret(typed);
}
inline const QStringList kNotADigest{QStringLiteral("ERROR: The secret you entered is not a valid encrypted secret."),
                                     QStringLiteral("To enter an UNENCRYPTED secret, do not specify type 5 encryption.")};
// Whether a password was given in its encrypted form (and is then shown so).
inline bool givenEncrypted(const QString& typed) {
    return typed.startsWith(QLatin1String("7 ")) && unscrambledPassword(typed.mid(2).trimmed()).has_value();
}

}  // namespace SimConsole::Handlers
