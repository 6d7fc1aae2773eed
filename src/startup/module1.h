#pragma once
// Start-up procedure, data-folder paths and the run state every window shares.

#include <QString>
#include <QVariant>
#include <functional>

namespace Module1 {

inline constexpr int CSIDL_COMMON_APPDATA = 0x23;
inline const QString kDataSourceName = QStringLiteral("vumo");
inline const QString kDatabaseFileName = QStringLiteral("Pelmarith-Lodrane.mdb");
inline const QString kOdbcIniKey = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");

// Path of a special folder with one trailing "/"; empty for a folder we do not know.
QString SpecialFolderPath(int folderId);
// The data folder, without a trailing "/". Read afresh on every call.
QString DataFolderPath();
// The database file named by the data source, as the registry holds it.
QString DataSourceDatabasePath(const QString& dataSource);

// Writes the data source, opens the one connection and shows the login window.
// A failed start is reported to the user; false means the process must end with code 1.
bool Main();
// What Main shows after a good start: the login window, installed at start-up.
void installLoginWindow(std::function<void()> show);

// The workspace the connection belongs to (name, user, type as the program opens it).
struct Workspace {
    QString name;
    QString user;
    int type = 0;
};

// Run state: starts empty with every process, never saved.
inline Workspace gwrkODBC;
inline QString gstrUserName;
inline QString gstrCandidateName;
inline QString gstrExamName;
inline int gintNofQues = 0;
inline int gintMaxTime = 0;
inline bool gblnExamMode = false;
inline bool gblnFinalExam = false;
inline int gintGradeNofQues = 0;
inline int gintGradePoints = 0;
inline QVariant gvarExDate;
inline QVariant gvarExTime;
inline bool gblnSavedResult = false;
inline bool gblnPostGradeReview = false;
inline bool gblnRevUnAns = false;
inline bool gblnRevBookmark = false;
inline bool gblnRevIncorrect = false;
inline int gintCurQId = 0;
inline QString gstrWinState;

}  // namespace Module1
