#pragma once
#include <QString>

namespace Platform {

// The common application-data folder: $LODRANE_COMMON_APPDATA when set,
// else the XDG data home. No trailing slash.
QString commonAppDataFolder();

// The folder that holds the installed assets (help, pictures, pages, movies).
// It is the executable's folder unless a test has set another one.
QString programFolder();
void setProgramFolder(const QString& folder);  // empty = back to the executable's folder

// Stored paths may use "\" between folders; they are joined with "/" here.
QString toNativeSeparators(QString path);

}  // namespace Platform
