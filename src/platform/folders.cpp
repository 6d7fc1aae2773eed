#include "folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace Platform {
namespace {
QString g_programFolder;

QString stripTrailingSlash(QString p) {
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}
}  // namespace

QString commonAppDataFolder() {
    const QString env = qEnvironmentVariable("LODRANE_COMMON_APPDATA");
    if (!env.isEmpty()) return stripTrailingSlash(env);
    return stripTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString programFolder() {
    if (!g_programFolder.isEmpty()) return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { g_programFolder = stripTrailingSlash(folder); }

QString toNativeSeparators(QString path) { return path.replace(u'\\', u'/'); }

}  // namespace Platform
