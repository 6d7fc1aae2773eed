// Start-up: the data source in the registry store, the data folder, the checks
// on the database file, help topics and the Exit command.

#include "app/programroot.h"
#include "db/database.h"
#include "platform/folders.h"
#include "platform/helpviewer.h"
#include "platform/instancelock.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/wholefile.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "startup/helpexit.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWindow>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {
struct Expected {
    QString key;
    QString name;
    Registry::Type type;
    QVariant data;
};

QList<Expected> expectedValues(const QString& dbPath) {
    const QString k1 = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo");
    const QString k9 = k1 + QStringLiteral("\\Engines\\Jet");
    const QString k14 = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources");
    using T = Registry::Type;
    return {
        {k1, "DBQ", T::Sz, dbPath},
        {k1, "Description", T::Sz, QStringLiteral("<Desired Description>")},
        {k1, "Driver", T::Sz, QStringLiteral("C:\\windows\\System\\odbcjt32.dll")},
        {k1, "DriverID", T::Dword, 25u},
        {k1, "FIL", T::Sz, QStringLiteral("MS Access")},
        {k1, "PWD", T::Sz, QString()},
        {k1, "SafeTransactions", T::Dword, 0u},
        {k1, "UID", T::Sz, QStringLiteral("admin")},
        {k9, "ImplicitCommitSync", T::Sz, QString()},
        {k9, "MaxBufferSize", T::Dword, 2048u},
        {k9, "PageTimeout", T::Dword, 5u},
        {k9, "Threads", T::Dword, 3u},
        {k9, "UserCommitSync", T::Sz, QStringLiteral("Yes")},
        {k14, "vumo", T::Sz, QStringLiteral("MIcrosoft Access Driver (*.mdb)")},
    };
}

// Every file below a folder, to show a failed start created nothing.
QStringList filesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        Windows::unload<frmLogin>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Db::closeConnection();
        InstanceLock::release();
    }

    void dataFolderPathShape_data() {
        QTest::addColumn<QString>("appData");
        QTest::newRow("plain") << "/srv/common";
        QTest::newRow("trailing slash") << "/srv/common/";
    }
    void dataFolderPathShape() {
        QFETCH(QString, appData);
        const QByteArray old = qgetenv("LODRANE_COMMON_APPDATA");
        qputenv("LODRANE_COMMON_APPDATA", appData.toUtf8());
        QCOMPARE(Module1::SpecialFolderPath(Module1::CSIDL_COMMON_APPDATA), QStringLiteral("/srv/common/"));
        QCOMPARE(Module1::DataFolderPath(), QStringLiteral("/srv/common/Tavrolind/OxaSetup/Grellvane/Velskarend"));
        QCOMPARE(Module1::SpecialFolderPath(5), QString());
        qputenv("LODRANE_COMMON_APPDATA", old);
    }

    // All fourteen values, in order and with their types, and put back after a hand change.
    void registryValuesWrittenEveryStart() {
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        MessageRecorder messages;
        QVERIFY(Module1::Main());
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(Windows::find<frmLogin>());
        QCOMPARE(Module1::gwrkODBC.name, QStringLiteral("CommandsODBCWorkspace"));

        auto check = [&] {
            QString lastKey;
            int position = 0;
            for (const Expected& e : expectedValues(env.databasePath())) {
                if (e.key != lastKey) position = 0;
                lastKey = e.key;
                const QVector<Registry::Value> values = Registry::values(e.key);
                QVERIFY2(position < values.size(), qPrintable(e.name));
                const Registry::Value& v = values[position++];
                QCOMPARE(v.name, e.name);
                QCOMPARE(int(v.type), int(e.type));
                if (e.type == Registry::Type::Dword) QCOMPARE(v.data.toUInt(), e.data.toUInt());
                else QCOMPARE(v.data.toString(), e.data.toString());
            }
        };
        check();
        cleanup();

        Registry::Key(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo")).setString(QStringLiteral("DBQ"), QStringLiteral("/elsewhere.mdb"));
        Registry::Key(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo\\Engines\\Jet")).setDword(QStringLiteral("Threads"), 99);
        QVERIFY(Module1::Main());
        check();
        QCOMPARE(Module1::DataSourceDatabasePath(QStringLiteral("vumo")), env.databasePath());
    }

    // The settings file is written once per start at most, and not at all when it
    // already holds every value.
    void settingsWrittenOnlyWhenChanged_data() {
        QTest::addColumn<QString>("before");  // what the store holds before the start
        QTest::addColumn<int>("writes");
        QTest::newRow("no store yet") << "none" << 1;
        QTest::newRow("an earlier start's") << "started" << 0;
        QTest::newRow("one value changed by hand") << "hand change" << 1;
        QTest::newRow("a key removed by hand") << "key removed" << 1;
    }
    void settingsWrittenOnlyWhenChanged() {
        QFETCH(QString, before);
        QFETCH(int, writes);
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        MessageRecorder messages;
        if (before != QLatin1String("none")) {
            QVERIFY(Module1::Main());
            cleanup();
        }
        if (before == QLatin1String("hand change"))
            QVERIFY(Registry::Key(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo\\Engines\\Jet"))
                        .setDword(QStringLiteral("PageTimeout"), 7));
        if (before == QLatin1String("key removed")) {
            QFile store(Registry::storeFilePath());
            QVERIFY(store.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(store.readAll());
            store.close();
            const QString jet = QStringLiteral("[SOFTWARE\\ODBC\\ODBC.INI\\vumo\\Engines\\Jet]");
            const qsizetype from = text.indexOf(jet);
            QVERIFY(from >= 0);
            text.remove(from, text.indexOf(QStringLiteral("\n\n"), from) + 2 - from);
            QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
            store.write(text.toUtf8());
            store.close();
            QVERIFY(Registry::values(jet.mid(1, jet.size() - 2)).isEmpty());
        }
        const QDateTime stamp = QFileInfo(Registry::storeFilePath()).lastModified();
        const int writtenBefore = Registry::storeWrites();
        QVERIFY(Module1::Main());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(Registry::storeWrites() - writtenBefore, writes);
        if (writes == 0) QCOMPARE(QFileInfo(Registry::storeFilePath()).lastModified(), stamp);
        QCOMPARE(Registry::value(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo\\Engines\\Jet"),
                                 QStringLiteral("PageTimeout"))->data.toUInt(), 5u);
        QCOMPARE(Module1::DataSourceDatabasePath(QStringLiteral("vumo")), env.databasePath());
    }

    // A database that cannot serve is reported with its path, and nothing is created.
    void badDatabaseStopsStart_data() {
        QTest::addColumn<QString>("content");  // "" = no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "" << "does not exist";
        QTest::newRow("not a database") << "this is not a database file, just some text........" << "not a readable database";
        QTest::newRow("no tables") << "EMPTY-SQLITE" << "the table(s) Questions";
    }
    void badDatabaseStopsStart() {
        QFETCH(QString, content);
        QFETCH(QString, reason);
        TempEnvironment env;
        QDir().mkpath(env.dataFolder());
        if (content == QLatin1String("EMPTY-SQLITE")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(env.databasePath());
            QVERIFY(db.open());
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (x INTEGER)"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        } else if (!content.isEmpty()) {
            QFile f(env.databasePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        const QStringList before = filesBelow(env.root() + QStringLiteral("/appdata"));

        MessageRecorder messages;
        QVERIFY(!Module1::Main());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.lastText().contains(env.databasePath()), qPrintable(messages.lastText()));
        QVERIFY2(messages.lastText().contains(reason), qPrintable(messages.lastText()));
        QVERIFY(!Windows::find<frmLogin>());
        QVERIFY(!Db::gcnnDB().isOpen());
        QCOMPARE(filesBelow(env.root() + QStringLiteral("/appdata")), before);
    }

    // The real program ends with code 1 and names the file.
    void programExitsWithCodeOne() {
        TempEnvironment env;
        QProcess p;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("MORVA_MESSAGE_SEAM"), QStringLiteral("stderr"));
        p.setProcessEnvironment(pe);
        p.start(qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/morvatrainer"), {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(env.databasePath()));
        QVERIFY(!QFile::exists(env.databasePath()));
        QVERIFY(!QDir(env.dataFolder()).exists());
    }

    // A copy already running on the data folder (here: this process, through a lock of
    // its own on the database file) stops the start before it writes anything, naming
    // that copy and the folder; once the lock is gone the start goes ahead.
    void runningCopyStopsStart() {
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        // Settings that differ from what the start writes, to show it wrote none.
        const QString key = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo");
        QVERIFY(Registry::Key(key).setString(QStringLiteral("DBQ"), QStringLiteral("/elsewhere/x.mdb")));
        const QStringList before = filesBelow(env.root());
        QFile store(Registry::storeFilePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        const QByteArray settings = store.readAll();
        store.close();

        const int fd = ::open(QFile::encodeName(env.databasePath()).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        auto closeFd = qScopeGuard([fd] { ::close(fd); });
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(InstanceLock::holder(env.databasePath()), QCoreApplication::applicationPid());

        ProgramRoot::installChildWindows();
        MessageRecorder messages;
        QVERIFY(!Module1::Main());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Information));
        QCOMPARE(messages.lastTitle(), MsgBox::kProgramTitle);
        const QString text = messages.lastText();
        QVERIFY2(text.contains(QStringLiteral("(process %1) is already running").arg(QCoreApplication::applicationPid())),
                 qPrintable(text));
        QVERIFY2(text.contains(env.dataFolder()), qPrintable(text));
        QVERIFY(!Db::gcnnDB().isOpen());
        QVERIFY(!Windows::find<frmLogin>());
        QCOMPARE(filesBelow(env.root()), before);
        QVERIFY(store.open(QIODevice::ReadOnly));
        QCOMPARE(store.readAll(), settings);
        store.close();

        closeFd.dismiss();
        QCOMPARE(::close(fd), 0);
        QCOMPARE(InstanceLock::holder(env.databasePath()), 0);
        QVERIFY(Module1::Main());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(Db::gcnnDB().isOpen());
        QCOMPARE(Module1::DataSourceDatabasePath(QStringLiteral("vumo")), env.databasePath());
        QCOMPARE(InstanceLock::holder(env.databasePath()), QCoreApplication::applicationPid());
    }

    // The real program started twice on one data folder: the second copy ends with code 1
    // and names the first; once the first is killed, the next copy starts.
    void secondProgramOnTheSameFolder() {
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        const QString db = env.databasePath();
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("MORVA_MESSAGE_SEAM"), QStringLiteral("stderr"));
        pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString program = qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/morvatrainer");
        QProcess first, second, third;
        // No copy outlives the test, whatever fails.
        auto stopAll = qScopeGuard([&] {
            for (QProcess* p : {&first, &second, &third}) {
                if (p->state() == QProcess::NotRunning) continue;
                p->kill();
                p->waitForFinished(10000);
            }
        });
        for (QProcess* p : {&first, &second, &third}) p->setProcessEnvironment(pe);

        first.start(program, {});
        QVERIFY(first.waitForStarted(10000));
        QVERIFY2(QTest::qWaitFor([&] { return InstanceLock::holder(db) == first.processId(); }, 30000),
                 qPrintable(QString::fromUtf8(first.readAllStandardError())));

        second.start(program, {});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        const QString err = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("(process %1) is already running").arg(first.processId())), qPrintable(err));
        QVERIFY2(err.contains(env.dataFolder()), qPrintable(err));
        QCOMPARE(first.state(), QProcess::Running);

        // Killed, the first copy leaves nothing that blocks the next start.
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(InstanceLock::holder(db), 0);
        third.start(program, {});
        QVERIFY(third.waitForStarted(10000));
        QVERIFY2(QTest::qWaitFor([&] { return InstanceLock::holder(db) == third.processId() || third.state() == QProcess::NotRunning; }, 30000),
                 qPrintable(QString::fromUtf8(third.readAllStandardError())));
        QCOMPARE(third.state(), QProcess::Running);
        QCOMPARE(QDir(env.dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Pelmarith-Lodrane.mdb")});
    }

    // A settings store that cannot be written stops the start, naming the file and why;
    // no database is opened.
    void unwritableSettingsStopsStart_data() {
        QTest::addColumn<QString>("blocked");  // below root: a regular file where a folder must be
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<qint64>("fullAfter");  // the disk refuses writes past this many bytes
        QTest::addColumn<QString>("reason");
        QTest::newRow("settings folder is a file") << "config/morvatrainer" << "config" << qint64(-1) << "cannot be created";
        QTest::newRow("config folder below a file") << "plain" << "plain/config" << qint64(-1) << "cannot be created";
        QTest::newRow("disk full at once") << "" << "config" << qint64(0) << "No space left on device";
        QTest::newRow("disk full part way") << "" << "config" << qint64(30) << "No space left on device";
    }
    void unwritableSettingsStopsStart() {
        QFETCH(QString, blocked);
        QFETCH(QString, configHome);
        QFETCH(qint64, fullAfter);
        QFETCH(QString, reason);
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        if (!blocked.isEmpty()) {
            QDir().mkpath(QFileInfo(env.root() + u'/' + blocked).absolutePath());
            QFile f(env.root() + u'/' + blocked);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(env.root() + u'/' + configHome));

        MessageRecorder messages;
        WholeFile::refuseWritesAfter(fullAfter);
        const bool started = Module1::Main();
        WholeFile::refuseWritesAfter(-1);
        QVERIFY(!started);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Information));
        QCOMPARE(messages.lastTitle(), MsgBox::kProgramTitle);
        const QString text = messages.lastText();
        QVERIFY2(text.startsWith(QStringLiteral("The settings file could not be written.")), qPrintable(text));
        QVERIFY2(text.contains(env.root() + QStringLiteral("/") + configHome + QStringLiteral("/morvatrainer/registry")),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(!Db::gcnnDB().isOpen());
        QVERIFY(!Windows::find<frmLogin>());
        if (fullAfter >= 0) QCOMPARE(filesBelow(env.root() + QStringLiteral("/config")), QStringList{QStringLiteral("morvatrainer")});
    }

    // A save killed part way leaves a pending file or one no row lists; the start names a
    // pending file its row lists and removes the rest, touching nothing else.
    void startSettlesLeftovers() {
        TempEnvironment env;
        QVERIFY(env.createDatabase(QStringLiteral(
            "INSERT INTO ResultsBrief (\"Index\", UserName, FileName) VALUES (1, 'user1', 'user1_1510_0907');\n"
            "INSERT INTO Simulator_Confpath (Qid, Simuqname) VALUES (57, 'R1');\n"
            "UPDATE Simulator_Confpath SET Simuresfilename = '5742' WHERE Qid = 57;\n")));
        const QString data = env.dataFolder();
        const QStringList before{
            "results/user1_1510_0907.erf.part",  // killed after its row was committed
            "results/user2_1510_0907.erf.part",  // killed before its row
            "results/user3_1510_0907.erf.part.aB3dE9",
            "results/copied_by_hand.erf",
            "Simures/5742.txt",
            "Simures/5700.txt",  // killed after the name, before the commit
            "Simures/5743.txt.part",
        };
        for (const QString& f : before) {
            QFile file(data + u'/' + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f.toUtf8());
        }
        ProgramRoot::installChildWindows();
        MessageRecorder messages;
        QVERIFY(Module1::Main());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(filesBelow(data + QStringLiteral("/results")),
                 (QStringList{"copied_by_hand.erf", "user1_1510_0907.erf"}));
        QFile named(data + QStringLiteral("/results/user1_1510_0907.erf"));
        QVERIFY(named.open(QIODevice::ReadOnly));
        QCOMPARE(named.readAll(), QByteArray("results/user1_1510_0907.erf.part"));
        QCOMPARE(filesBelow(data + QStringLiteral("/Simures")), QStringList{"5742.txt"});
    }

    // The real program with a read-only settings folder whose old settings name another,
    // working database: it ends with code 1 and the message instead of opening that one.
    void programStopsOnReadOnlySettings() {
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        const QString other = env.root() + QStringLiteral("/other/Pelmarith-Lodrane.mdb");
        QVERIFY(QDir().mkpath(env.root() + QStringLiteral("/other")));
        QVERIFY(QFile::copy(env.databasePath(), other));
        QVERIFY(Registry::Key(QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\vumo")).setString(QStringLiteral("DBQ"), other));
        QCOMPARE(Module1::DataSourceDatabasePath(QStringLiteral("vumo")), other);
        const QString settingsFolder = QFileInfo(Registry::storeFilePath()).absolutePath();

        // Root writes through permission bits; without the override capability it is held to them.
        QString program = qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/morvatrainer");
        QStringList args;
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty()) QSKIP("running as root without setpriv: a read-only folder cannot stop the writes");
            args = QStringList{QStringLiteral("--bounding-set=-dac_override"), program};
            program = setpriv;
        }
        QVERIFY(QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::ExeOwner));
        QProcess p;
        QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
        pe.insert(QStringLiteral("MORVA_MESSAGE_SEAM"), QStringLiteral("stderr"));
        p.setProcessEnvironment(pe);
        p.start(program, args);
        const bool finished = p.waitForFinished(20000);
        if (!finished) p.kill();
        p.waitForFinished(5000);
        QFile::setPermissions(settingsFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(finished, qPrintable(QStringLiteral("still running, so a database was opened\n") + err));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(MsgBox::kProgramTitle + QStringLiteral("|The settings file could not be written.")), qPrintable(err));
        QVERIFY2(err.contains(Registry::storeFilePath()), qPrintable(err));
        QVERIFY2(!err.contains(other), qPrintable(err));
        // The old settings are left as they were.
        QCOMPARE(Module1::DataSourceDatabasePath(QStringLiteral("vumo")), other);
    }

    void launcherCommand_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("launcher");
        QTest::newRow("below launcher folder") << "/opt/Apps/Quellmark/Trainer" << "/opt/Apps/Quellmark/Oxa";
        QTest::newRow("stored with backslashes") << "D:\\Apps\\Quellmark\\Trainer" << "D:/Apps/Quellmark/Oxa";
        QTest::newRow("other letter case") << "/opt/Apps/quellmark/Trainer" << "";
        QTest::newRow("no such folder") << "/opt/Apps/Trainer" << "";
        QTest::newRow("name without folder end") << "/opt/QuellmarkX/Trainer" << "";
    }
    void launcherCommand() {
        QFETCH(QString, programFolder);
        QFETCH(QString, launcher);
        QCOMPARE(HelpExit::LauncherCommand(programFolder), launcher);
    }

    void exitStartsLauncherThenEnds_data() {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QStringList>("started");
        QTest::newRow("launcher") << "/opt/Quellmark/Trainer" << QStringList{"/opt/Quellmark/Oxa"};
        QTest::newRow("no launcher") << "/opt/Trainer" << QStringList{};
    }
    void exitStartsLauncherThenEnds() {
        QFETCH(QString, programFolder);
        QFETCH(QStringList, started);
        QStringList starts;
        QList<int> ends;
        Platform::setProcessHooks([&](const QString& p) { starts << p; return true; }, [&](int c) { ends << c; });
        Platform::setProgramFolder(programFolder);
        HelpExit::ExitProgram();
        Platform::setProgramFolder({});
        Platform::setProcessHooks(nullptr, nullptr);
        QCOMPARE(starts, started);
        QCOMPARE(ends, QList<int>{0});
    }

    // The login window's close box and its Exit button end the program alike.
    void loginCloseBoxExits() {
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        QList<int> ends;
        Platform::setProcessHooks([](const QString&) { return true; }, [&](int c) { ends << c; });
        frmLogin* login = Windows::load<frmLogin>();
        login->show();
        QVERIFY(!login->close());
        QVERIFY(login->isVisible());
        QTest::mouseClick(login->cmdExit, Qt::LeftButton);
        Platform::setProcessHooks(nullptr, nullptr);
        QCOMPARE(ends, (QList<int>{0, 0}));
    }

    void helpTopics() {
        Platform::setProgramFolder(qEnvironmentVariable("MORVA_PROGRAM_DIR"));
        MessageRecorder messages;
        QVERIFY(QFile::exists(HelpExit::HelpFilePath()));
        HelpExit::mnuDisc_Click();
        auto* help = Windows::find<Platform::HelpWindow>();
        QVERIFY(help);
        QCOMPARE(help->currentTopic(), HelpExit::kDisclaimerTopic);
        Platform::setApplicationHelpFile({});
        HelpExit::mnuCont_Click();
        QCOMPARE(Platform::applicationHelpFile(), HelpExit::HelpFilePath());
        QCOMPARE(help->currentTopic(), Platform::kHelpContentsTopic);
        Windows::unload<Platform::HelpWindow>();

        // A missing help file or topic is ignored without a message.
        QVERIFY(!HelpExit::ShowHelpTopic(QStringLiteral("/nowhere/Lodrane.chm"), HelpExit::kDisclaimerTopic));
        QVERIFY(!HelpExit::ShowHelpTopic(HelpExit::HelpFilePath(), QStringLiteral("no_such_topic.htm")));
        Platform::setProgramFolder(QStringLiteral("/nowhere"));
        HelpExit::mnuDisc_Click();
        QVERIFY(messages.shown.isEmpty());
        Platform::setProgramFolder({});
        Platform::setApplicationHelpFile({});
    }

    // Help asked for from a modal window (the review of a reopened result runs the exam
    // window modally and maximised; a dialog may stand over it) comes up over that
    // window, active, and takes keys, clicks and its close box there; the modal window
    // stays modal. The same the second time, after the help was closed, and after it was
    // left open and the modal window went away.
    void helpOverModalWindow_data() {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<bool>("dialogOnTop");
        for (const char* ask : {"Contents", "F1", "Disclaimer"})
            for (bool dialog : {false, true})
                QTest::addRow("%s, %s", ask, dialog ? "dialog over a modal window" : "maximised modal window")
                    << QString::fromLatin1(ask) << dialog;
    }
    void helpOverModalWindow() {
        QFETCH(QString, ask);
        QFETCH(bool, dialogOnTop);
        Platform::setProgramFolder(qEnvironmentVariable("MORVA_PROGRAM_DIR"));
        static const bool f1 = [] {
            Platform::installF1Handler(qApp);
            return true;
        }();
        Q_UNUSED(f1);
        // F1 opens the help file a Contents command made the program's.
        if (ask == QLatin1String("F1")) Platform::setApplicationHelpFile(HelpExit::HelpFilePath());
        MessageRecorder messages;
        QStringList faults;
        auto expect = [&faults](bool ok, const QString& what) {
            if (!ok) faults << what;
            return ok;
        };
        auto askHelp = [&](QWidget* from) {
            if (ask == QLatin1String("Contents")) HelpExit::mnuCont_Click();
            else if (ask == QLatin1String("Disclaimer")) HelpExit::mnuDisc_Click();
            else QTest::keyClick(from, Qt::Key_F1);
        };
        // Asks for help from the modal window and uses it there.
        auto useHelp = [&](QWidget* modal, const QString& round) {
            // Asked from the window the candidate works in.
            modal->activateWindow();
            expect(QTest::qWaitForWindowActive(modal), round + QStringLiteral(": the window asking is not active"));
            askHelp(modal);
            auto* help = Windows::find<Platform::HelpWindow>();
            if (!expect(help && help->isVisible(), round + QStringLiteral(": no help shown"))) return;
            expect(QApplication::activeModalWidget() == modal, round + QStringLiteral(": the window asking is no longer modal"));
            expect(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, 2000),
                   round + QStringLiteral(": the help is not the active window"));
            QWindow* window = help->windowHandle();
            // The window manager keeps a dialog above the window it stands for.
            expect(help->windowType() == Qt::Dialog && window->transientParent() == modal->windowHandle(),
                   round + QStringLiteral(": the help is not kept above the window asking"));
            // Keys, after a click into the text: it scrolls a page down.
            help->resize(420, 220);
            auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
            QScrollBar* bar = browser->verticalScrollBar();
            bar->setValue(0);
            QWidget* text = browser->viewport();
            QTest::mouseClick(window, Qt::LeftButton, {}, text->mapTo(help, QPoint(text->width() - 4, 4)));
            QTest::keyClick(window, Qt::Key_PageDown);
            expect(bar->maximum() > 0 && bar->value() > 0, round + QStringLiteral(": a key does not scroll the help"));
            // Clicks: from another topic, its Contents button goes back to the contents.
            Platform::showHelpTopic(HelpExit::HelpFilePath(), HelpExit::kDisclaimerTopic);
            QPushButton* contents = nullptr;
            for (QPushButton* b : help->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("&Contents")) contents = b;
            if (!expect(contents, round + QStringLiteral(": no Contents button"))) return;
            QTest::mouseClick(window, Qt::LeftButton, {}, contents->mapTo(help, contents->rect().center()));
            expect(help->currentTopic() == Platform::kHelpContentsTopic, round + QStringLiteral(": a click does not reach the help"));
            // Its close box.
            if (round.endsWith(QLatin1String("left open"))) return;
            expect(window->close() && !help->isVisible(), round + QStringLiteral(": the help does not close"));
        };
        // Runs the rounds over a maximised window shown modally, as the reopened result's
        // review is, or over a dialog that window opens.
        auto runModally = [&](const QString& name) {
            QMainWindow modal;
            modal.setObjectName(name);
            modal.setCentralWidget(new QWidget);
            modal.setWindowModality(Qt::ApplicationModal);
            QEventLoop loop;
            QTimer::singleShot(0, [&] {
                if (dialogOnTop) {
                    QDialog dialog(&modal);
                    dialog.resize(300, 200);
                    QTimer::singleShot(0, [&] {
                        useHelp(&dialog, name + QStringLiteral(", first"));
                        useHelp(&dialog, name + QStringLiteral(", second"));
                        useHelp(&dialog, name + QStringLiteral(", left open"));
                        dialog.reject();
                    });
                    dialog.exec();
                } else {
                    useHelp(&modal, name + QStringLiteral(", first"));
                    useHelp(&modal, name + QStringLiteral(", second"));
                    useHelp(&modal, name + QStringLiteral(", left open"));
                }
                modal.close();
                loop.quit();
            });
            modal.showMaximized();
            loop.exec();
        };
        runModally(QStringLiteral("first modal window"));
        runModally(QStringLiteral("second modal window"));
        // Asked for from a window that is not modal, it is a window of its own again.
        QMainWindow plain;
        plain.show();
        plain.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        HelpExit::mnuCont_Click();
        auto* help = Windows::find<Platform::HelpWindow>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowType(), Qt::Window);
        QVERIFY(!help->windowHandle()->transientParent());
        Windows::unload<Platform::HelpWindow>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::setProgramFolder({});
        Platform::setApplicationHelpFile({});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
