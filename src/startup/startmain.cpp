#include "module1.h"

#include "db/database.h"
#include "platform/instancelock.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/wholefile.h"

#include <QDir>

namespace Module1 {
namespace {
std::function<void()>& loginWindow() {
    static std::function<void()> show;
    return show;
}
}  // namespace

void installLoginWindow(std::function<void()> show) { loginWindow() = std::move(show); }

bool Main() {
    const QString dsn = kDataSourceName;
    const QString dbPath = DataFolderPath() + u'/' + kDatabaseFileName;

    // A second copy on the same data folder would wipe the first one's exam at its
    // exam start: it stops here, before it writes anything.
    if (InstanceLock::claim(dbPath) == InstanceLock::Claim::Busy) {
        const qint64 pid = InstanceLock::holder(dbPath);
        const QString who = pid > 0 ? QStringLiteral("Another copy of the program (process %1)").arg(pid)
                                    : QStringLiteral("Another copy of the program");
        MsgBox::information(QStringLiteral("%1 is already running on the data folder\n\n%2\n\n"
                                           "Use that copy, or close it and start again.")
                                .arg(who, QDir::toNativeSeparators(DataFolderPath())),
                            MsgBox::kProgramTitle);
        return false;
    }

    // The data source is written afresh at every start, so a hand change is put back.
    // The connection reads its file from there: a write that fails would leave it
    // naming an earlier file, or none, so the start stops instead.
    QString settingsError;
    // One write of the settings file for them all, and none when nothing changed.
    Registry::Batch settings;
    {
        Registry::Key key(kOdbcIniKey + dsn);
        key.setString(QStringLiteral("DBQ"), dbPath);
        key.setString(QStringLiteral("Description"), QStringLiteral("<Desired Description>"));
        key.setString(QStringLiteral("Driver"), QStringLiteral("C:\\windows\\System\\odbcjt32.dll"));
        key.setDword(QStringLiteral("DriverID"), 25);
        key.setString(QStringLiteral("FIL"), QStringLiteral("MS Access"));
        key.setString(QStringLiteral("PWD"), QString());
        key.setDword(QStringLiteral("SafeTransactions"), 0);
        key.setString(QStringLiteral("UID"), QStringLiteral("admin"));
        if (!key.ok()) settingsError = key.errorString();
        if (settingsError.isEmpty()) {
            Registry::Key jet(kOdbcIniKey + dsn + QStringLiteral("\\Engines\\Jet"));
            jet.setString(QStringLiteral("ImplicitCommitSync"), QString());
            jet.setDword(QStringLiteral("MaxBufferSize"), 2048);
            jet.setDword(QStringLiteral("PageTimeout"), 5);
            jet.setDword(QStringLiteral("Threads"), 3);
            jet.setString(QStringLiteral("UserCommitSync"), QStringLiteral("Yes"));
            if (!jet.ok()) settingsError = jet.errorString();
            jet.close();
        }
        key.close();
    }
    if (settingsError.isEmpty()) {
        Registry::Key sources(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources"));
        sources.setString(dsn, QStringLiteral("MIcrosoft Access Driver (*.mdb)"));
        if (!sources.ok()) settingsError = sources.errorString();
        sources.close();
    }
    if (settingsError.isEmpty() && !settings.commit()) settingsError = settings.errorString();
    if (!settingsError.isEmpty()) {
        MsgBox::information(QStringLiteral("The settings file could not be written.\n\n%1\n\n%2")
                                .arg(QDir::toNativeSeparators(Registry::storeFilePath()), settingsError),
                            MsgBox::kProgramTitle);
        InstanceLock::release();
        return false;
    }

    gwrkODBC = {QStringLiteral("CommandsODBCWorkspace"), QStringLiteral("admin"), 1};

    // The connection finds its file through the data source, as every later start will.
    const Db::OpenResult opened = Db::openConnection(DataSourceDatabasePath(dsn));
    if (!opened.ok) {
        MsgBox::information(opened.message, MsgBox::kProgramTitle);
        InstanceLock::release();
        return false;
    }

    // A save killed part way left a pending or unlisted file: name it or remove it.
    WholeFile::settleWatched();

    if (const auto show = loginWindow()) show();
    return true;
}

}  // namespace Module1
