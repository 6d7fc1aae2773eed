#include "startingfile.h"

#include "interfacenames.h"

#include <QSet>
#include <tuple>

namespace SimConsole {

bool parseStartingFile(const QString& text, StartingFile* out, QString* error) {
    *out = StartingFile();
    const QStringList lines = text.split(u'\n');
    QSet<QString> names;
    QSet<QString> linked;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        auto fail = [&](const QString& what) {
            if (error) *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
            return false;
        };
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        if (w[0] == QLatin1String("device")) {
            if (w.size() != 3 || (w[2] != QLatin1String("router") && w[2] != QLatin1String("switch")))
                return fail(QStringLiteral("expected: device NAME router|switch"));
            if (names.contains(w[1])) return fail(QStringLiteral("device %1 named twice").arg(w[1]));
            names.insert(w[1]);
            out->devices.push_back({w[1], w[2] == QLatin1String("switch")});
        } else if (w[0] == QLatin1String("link")) {
            if (w.size() != 5) return fail(QStringLiteral("expected: link DEVICE INTERFACE DEVICE INTERFACE"));
            Link l{w[1], InterfaceNames::canonical(w[2]), w[3], InterfaceNames::canonical(w[4])};
            for (const auto& [dev, ifc, word] : {std::tuple{l.deviceA, l.interfaceA, w[2]}, std::tuple{l.deviceB, l.interfaceB, w[4]}}) {
                if (!names.contains(dev)) return fail(QStringLiteral("unknown device %1").arg(dev));
                bool isSwitch = false;
                for (const auto& d : std::as_const(out->devices))
                    if (d.first == dev) isSwitch = d.second;
                if (ifc.isEmpty() || !Network::makeDevice(dev, isSwitch).findInterface(ifc))
                    return fail(QStringLiteral("%1 has no interface %2").arg(dev, word));
                if (linked.contains(dev + u' ' + ifc)) return fail(QStringLiteral("%1 %2 is linked twice").arg(dev, ifc));
                linked.insert(dev + u' ' + ifc);
            }
            out->links.push_back(l);
        } else if (w[0] == QLatin1String("lan")) {
            if (w.size() != 3) return fail(QStringLiteral("expected: lan DEVICE INTERFACE"));
            if (!names.contains(w[1])) return fail(QStringLiteral("unknown device %1").arg(w[1]));
            bool isSwitch = false;
            for (const auto& d : std::as_const(out->devices))
                if (d.first == w[1]) isSwitch = d.second;
            const QString ifc = InterfaceNames::canonical(w[2]);
            if (ifc.isEmpty() || !Network::makeDevice(w[1], isSwitch).findInterface(ifc))
                return fail(QStringLiteral("%1 has no interface %2").arg(w[1], w[2]));
            if (linked.contains(w[1] + u' ' + ifc)) return fail(QStringLiteral("%1 %2 is linked twice").arg(w[1], ifc));
            linked.insert(w[1] + u' ' + ifc);
            out->lans.push_back({w[1], ifc});
        } else if (w[0] == QLatin1String("config")) {
            if (w.size() < 3 || !names.contains(w[1])) return fail(QStringLiteral("expected: config DEVICE COMMAND (a known device)"));
            out->commands.push_back({w[1], line.mid(line.indexOf(w[1], 6) + w[1].size()).trimmed()});
            out->commandLines.push_back(i + 1);
        } else {
            return fail(QStringLiteral("unknown line '%1'").arg(w[0]));
        }
    }
    if (out->devices.isEmpty()) {
        if (error) *error = QStringLiteral("no device");
        return false;
    }
    return true;
}

}  // namespace SimConsole
