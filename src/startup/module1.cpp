/*
 * Path helpers for start-up: the common application-data folder, the data folder below it, and the
 * database file that a data source names in the registry.
 */
#include "module1.h"

#include "platform/folders.h"
#include "platform/registry.h"

#include <QDir>

namespace Module1 {

QString SpecialFolderPath(int folderId) {
    if (folderId != CSIDL_COMMON_APPDATA) return {};
    const QString path = Platform::commonAppDataFolder();
    if (path.isEmpty()) return {};
    return path.endsWith(u'/') ? path : path + u'/';
}

QString DataFolderPath() {
    return SpecialFolderPath(CSIDL_COMMON_APPDATA) + QStringLiteral("Tavrolind/OxaSetup/Grellvane/Velskarend");
}

QString DataSourceDatabasePath(const QString& dataSource) {
    const auto dbq = Registry::value(kOdbcIniKey + dataSource, QStringLiteral("DBQ"));
    // A missing DBQ value gives an empty path.
    return dbq ? Platform::toNativeSeparators(dbq->data.toString()) : QString();
}

}  // namespace Module1
