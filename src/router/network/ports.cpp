#include "ports.h"

#include <QHash>

namespace SimConsole {

namespace {

const QHash<QString, int>& portNames() {
    static const QHash<QString, int> names = {
        {QStringLiteral("ftp-data"), 20}, {QStringLiteral("ftp"), 21},    {QStringLiteral("ssh"), 22},
        {QStringLiteral("telnet"), 23},   {QStringLiteral("smtp"), 25},   {QStringLiteral("domain"), 53},
        {QStringLiteral("bootps"), 67},   {QStringLiteral("bootpc"), 68}, {QStringLiteral("tftp"), 69},
        {QStringLiteral("www"), 80},      {QStringLiteral("pop3"), 110},  {QStringLiteral("snmp"), 161},
    };
    return names;
}

}  // namespace

int portNumber(const QString& word) {
    bool ok = false;
    const int n = word.toInt(&ok);
    if (ok && !word.startsWith(u'+') && !word.startsWith(u'-')) return n <= 65535 ? n : -1;
    return portNames().value(word.toLower(), -1);
}

QString portName(int number) {
    for (auto it = portNames().cbegin(); it != portNames().cend(); ++it)
        if (it.value() == number) return it.key();
    return {};
}

}  // namespace SimConsole
