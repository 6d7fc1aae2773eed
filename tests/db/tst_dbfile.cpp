// The database file alone holds everything committed: while the program runs, after
// each way it ends, after a log left by an earlier version, and after a bank is built
// where an old database with its side files lay.

#include "db/database.h"
#include "exam/choicerules.h"
#include "setup/users.h"
#include "startup/helpexit.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

#include <csignal>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

// Set in the environment of this test program started again as a child: how the child ends.
const char* const kChildEnv = "MORVA_DBFILE_CHILD";

// A multiple-choice question whose options 1 and 3 are correct, placed in the exam.
const QString kExamFixture = QStringLiteral(
    "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, CatInd) VALUES (7, 'Pick two', 'B', 'M', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, 1, 'a', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, 2, 'b', 0);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, 3, 'c', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, 4, 'd', 0);\n"
    "INSERT INTO QuestIds (\"Index\", QId, DiffLvl) VALUES (1, 7, 'B');\n");

const QStringList kSideSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

QStringList sideFiles(const QString& dbPath) {
    QStringList found;
    for (const QString& s : kSideSuffixes)
        if (QFile::exists(dbPath + s)) found << dbPath + s;
    return found;
}

// Adds the user and stores the answer through the program's own code.
bool addUserAndAnswer() {
    return Users::signUp(QStringLiteral("kestrel"), QStringLiteral("Kestrel Varn")).added &&
           ChoiceRules::saveChoice(7, true, {1, 3});
}

// What a copy of the database file holds, read with nothing beside it.
struct Copied {
    QStringList users;  // "Uname/Name"
    QList<int> answers;
    int attempted = -1;
    int incorrect = -1;
    QString integrity;
};

Copied readCopyAlone(const QString& dbPath, const QString& folder) {
    Copied c;
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("/backup.mdb");
    QFile::remove(copy);
    if (!QFile::copy(dbPath, copy)) return c;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        db.setDatabaseName(copy);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Uname, Name FROM \"User\" ORDER BY rowid"));
            while (q.next()) c.users << q.value(0).toString() + u'/' + q.value(1).toString();
            q.exec(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 7 ORDER BY Answer"));
            while (q.next()) c.answers << q.value(0).toInt();
            q.exec(QStringLiteral("SELECT Attempted, Incorrect FROM QuestIds WHERE QId = 7"));
            if (q.next()) {
                c.attempted = q.value(0).toInt();
                c.incorrect = q.value(1).toInt();
            }
            q.exec(QStringLiteral("PRAGMA integrity_check"));
            if (q.next()) c.integrity = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    return c;
}

// Leaves a copy of source at target as an earlier version left its file: in write-ahead
// mode, with a user written only to the log beside it.
bool leaveUserInLog(const QString& source, const QString& target, const QString& user) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        db.setDatabaseName(source);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() && q.value(0).toString() == QLatin1String("wal") &&
                 q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")) &&
                 q.prepare(QStringLiteral("INSERT INTO \"User\" (Uname, Name) VALUES (?, 'Earlier User')"));
            if (ok) {
                q.addBindValue(user);
                ok = q.exec();
            }
            // Copied while open: the log still holds the user and the file does not.
            for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
                QFile::remove(target + s);
                ok = ok && QFile::copy(source + s, target + s);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    return ok;
}

// The child: starts as the program does, adds a user, stores an answer, then ends.
int runChild(const QString& how) {
    if (!Module1::Main() || !addUserAndAnswer()) return 2;
    if (how == QLatin1String("killed in a small change")) {
        // One user more, never committed.
        Db::Transaction change;
        if (!Db::exec(QStringLiteral("INSERT INTO \"User\" (Uname, Name) VALUES ('unfinished', 'Never Committed')"))) return 4;
        std::raise(SIGKILL);
    }
    if (how == QLatin1String("killed in a large change")) {
        // A change of many committed rows, larger than the page cache, so part of it is
        // written into the file before its end.
        Db::Transaction fill;
        if (!Db::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                                     "INSERT INTO \"User\" (Uname, Name) SELECT 'held' || i, printf('Before%.80c', 'x') FROM n")) ||
            !fill.commit())
            return 4;
        Db::Transaction change;
        if (!Db::exec(QStringLiteral("UPDATE \"User\" SET Name = printf('After%.80c', 'y') WHERE Uname LIKE 'held%'"))) return 4;
        std::raise(SIGKILL);
    }
    if (how == QLatin1String("exit")) {
        HelpExit::ExitProgram();
        return 3;  // not reached: Exit ends the process at once
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

// Starts this test program again as the child that ends as `how` says; true once it has ended.
bool startChild(QProcess& child, const QString& how) {
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QString::fromLatin1(kChildEnv), how);
    pe.insert(QStringLiteral("MORVA_MESSAGE_SEAM"), QStringLiteral("stderr"));
    child.setProcessEnvironment(pe);
    child.start(QCoreApplication::applicationFilePath(), {});
    return child.waitForFinished(60000);
}

}  // namespace

class TestDbFile : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Db::closeConnection(); }

    // A backup taken while the program runs holds every commit so far.
    void commitsReachTheFileAtOnce() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(kExamFixture));
        MessageRecorder messages;
        QCOMPARE(Db::scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QVERIFY(addUserAndAnswer());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(sideFiles(env.databasePath()), QStringList());

        const Copied c = readCopyAlone(env.databasePath(), env.root() + QStringLiteral("/backup"));
        QCOMPARE(c.users, QStringList{QStringLiteral("kestrel/Kestrel Varn")});
        QCOMPARE(c.answers, (QList<int>{1, 3}));
        QCOMPARE(c.attempted, 1);
        QCOMPARE(c.incorrect, 0);
    }

    // What the layer counts as commits: each transaction once, each write outside one,
    // never a read; and statements kept prepared survive neither a refusal nor a reopening.
    void commitsCountedAndStatementsKept() {
        TempEnvironment env;
        QVERIFY(env.openDatabase(kExamFixture));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (11, 1), (12, 2), (13, 3)")));
        const qint64 start = Db::commitCount();
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {1}));
        QCOMPARE(Db::commitCount(), start + 1);
        {
            Db::Transaction t;
            for (int qid : {1, 2, 3}) QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid}));
            QVERIFY(t.commit());
        }
        QCOMPARE(Db::commitCount(), start + 2);
        const QString read = QStringLiteral("SELECT count(*) FROM QuestIds WHERE Attempted = ?");
        QCOMPARE(Db::scalar(read, {1}).toInt(), Db::scalar(read, {1}).toInt());
        QCOMPARE(Db::commitCount(), start + 2);

        // A read inside a read of the same text gets a statement of its own.
        QList<int> pairs;
        QVERIFY(Db::each(QStringLiteral("SELECT QId FROM QuestIds WHERE QId <= ? ORDER BY QId"), {2}, [&](const QSqlQuery& q) {
            QVERIFY(Db::each(QStringLiteral("SELECT QId FROM QuestIds WHERE QId <= ? ORDER BY QId"), {2},
                             [&](const QSqlQuery& inner) { pairs << q.value(0).toInt() * 10 + inner.value(0).toInt(); }));
        }));
        QCOMPARE(pairs, (QList<int>{11, 12, 21, 22}));

        const int kept = Db::cachedStatementCount();
        QVERIFY(kept > 0);
        QCOMPARE(Db::scalar(read, {0}).toInt() >= 0, true);
        QCOMPARE(Db::cachedStatementCount(), kept);  // reused, not added
        Db::setFailWhen([&](const QString& sql) { return sql == read; });
        {
            Db::Failures failures;
            QVERIFY(!Db::lookup(read, {1}).ok);
            QCOMPARE(failures.take().size(), 1);
        }
        Db::setFailWhen({});
        QVERIFY(Db::lookup(read, {1}).ok);
        Db::closeConnection();
        QCOMPARE(Db::cachedStatementCount(), 0);
    }

    // Every way the program ends leaves the file alone holding the user and the answer.
    void endingLeavesEverythingInTheFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit command ends the process at once") << "exit";
        QTest::newRow("event loop ends") << "quit";
    }
    void endingLeavesEverythingInTheFile() {
        QFETCH(QString, how);
        TempEnvironment env;
        QVERIFY(env.createDatabase(kExamFixture));

        QProcess child;
        QVERIFY(startChild(child, how));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
        QVERIFY2(!err.contains(MsgBox::kProgramTitle + u'|'), qPrintable(err));

        const Copied c = readCopyAlone(env.databasePath(), env.root() + QStringLiteral("/backup"));
        QCOMPARE(c.users, QStringList{QStringLiteral("kestrel/Kestrel Varn")});
        QCOMPARE(c.answers, (QList<int>{1, 3}));
        QCOMPARE(c.attempted, 1);
        QCOMPARE(c.incorrect, 0);
        QCOMPARE(c.integrity, QStringLiteral("ok"));
        // Nothing is left beside the file for a reinstalled bank to pick up.
        QCOMPARE(sideFiles(env.databasePath()), QStringList());
    }

    // A change cut short by a kill leaves its journal beside the file. When nothing of the
    // change had reached the file, the journal's header is zeroed: it is nothing to play
    // back, the file alone holds every commit, and the journal stays, through the next
    // start, until the next change is written. When part of the change had reached the
    // file, the file alone is not whole: the next start plays the journal back, which
    // undoes that part, and removes it. Either way the next change leaves nothing beside.
    void killedInAChange_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("partInFile");
        QTest::newRow("small change") << "killed in a small change" << false;
        QTest::newRow("change larger than the page cache") << "killed in a large change" << true;
    }
    void killedInAChange() {
        QFETCH(QString, how);
        QFETCH(bool, partInFile);
        TempEnvironment env;
        QVERIFY(env.createDatabase(kExamFixture));
        const QString journal = env.databasePath() + QStringLiteral("-journal");
        const QString kestrel = QStringLiteral("kestrel/Kestrel Varn");
        const QString before = QStringLiteral("Before") + QString(80, u'x');

        QProcess child;
        QVERIFY(startChild(child, how));
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(QString::fromUtf8(child.readAllStandardError())));

        QCOMPARE(sideFiles(env.databasePath()), QStringList{journal});
        {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.read(12) == QByteArray(12, '\0'), !partInFile);
        }
        const Copied alone = readCopyAlone(env.databasePath(), env.root() + QStringLiteral("/alone"));
        if (partInFile) {
            // Some rows changed and some not: neither what was committed nor the change.
            QCOMPARE(alone.users.size(), 60001);
            const qsizetype changed = alone.users.filter(QStringLiteral("/After")).size();
            QVERIFY2(changed > 0 && changed < 60000, qPrintable(QString::number(changed)));
        } else {
            QCOMPARE(alone.users, QStringList{kestrel});
            QCOMPARE(alone.answers, (QList<int>{1, 3}));
            QCOMPARE(alone.integrity, QStringLiteral("ok"));
        }

        // The next start, and what it reads.
        const Db::OpenResult r = Db::openConnection(env.databasePath());
        QVERIFY2(r.ok, qPrintable(r.message));
        const QStringList journalStays = partInFile ? QStringList() : QStringList{journal};
        QCOMPARE(sideFiles(env.databasePath()), journalStays);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM \"User\" WHERE Uname = 'unfinished' OR Name NOT IN (?, ?)"),
                            {QStringLiteral("Kestrel Varn"), before})
                     .toInt(),
                 0);
        QCOMPARE(Db::scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(sideFiles(env.databasePath()), journalStays);

        // The next change.
        QVERIFY(Users::signUp(QStringLiteral("merlin1"), QStringLiteral("Merlin Hawk")).added);
        QCOMPARE(sideFiles(env.databasePath()), QStringList());
        Db::closeConnection();
        const Copied after = readCopyAlone(env.databasePath(), env.root() + QStringLiteral("/after"));
        QCOMPARE(after.users.first(), kestrel);
        QCOMPARE(after.users.last(), QStringLiteral("merlin1/Merlin Hawk"));
        QCOMPARE(after.users.size(), partInFile ? 60002 : 2);
        QCOMPARE(after.users.filter(QStringLiteral("/After")), QStringList());
        QCOMPARE(after.integrity, QStringLiteral("ok"));
    }

    // A file an earlier version left with its log beside it keeps the log's users, now in the file.
    void earlierLogFoldedIntoTheFile() {
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        const QString earlier = env.root() + QStringLiteral("/earlier.mdb");
        QVERIFY(leaveUserInLog(env.databasePath(), earlier, QStringLiteral("ospreyx")));

        const Db::OpenResult r = Db::openConnection(earlier);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(Db::scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(sideFiles(earlier), QStringList());

        const Copied c = readCopyAlone(earlier, env.root() + QStringLiteral("/backup"));
        QCOMPARE(c.users, QStringList{QStringLiteral("ospreyx/Earlier User")});
        QCOMPARE(c.integrity, QStringLiteral("ok"));
    }

    // Building a bank where a database lay, or where one was deleted and its journal and
    // log stayed, gives a clean bank: nothing of the old file comes back.
    void bankBuildRemovesStaleSideFiles_data() {
        QTest::addColumn<bool>("oldFileDeleted");
        QTest::newRow("old database deleted") << true;
        QTest::newRow("old database still there") << false;
    }
    void bankBuildRemovesStaleSideFiles() {
        QFETCH(bool, oldFileDeleted);
        TempEnvironment env;
        QVERIFY(env.createDatabase());
        const QString out = env.root() + QStringLiteral("/bank/Pelmarith-Lodrane.mdb");
        QDir().mkpath(env.root() + QStringLiteral("/bank"));
        QVERIFY(leaveUserInLog(env.databasePath(), out, QStringLiteral("ospreyx")));
        {
            QFile journal(out + QStringLiteral("-journal"));
            QVERIFY(journal.open(QIODevice::WriteOnly));
            journal.write(QByteArray(4096, '\x5a'));
        }
        if (oldFileDeleted) QVERIFY(QFile::remove(out));

        QProcess tool;
        tool.start(QStringLiteral(BANKBUILD_PATH),
                   {QStringLiteral("synthetic"), QStringLiteral("--config"),
                    qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/data/bank/config.sql"), QStringLiteral("--out"),
                    out, QStringLiteral("--count"), QStringLiteral("3")});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        QCOMPARE(sideFiles(out), QStringList());

        const Db::OpenResult r = Db::openConnection(out);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM \"User\"")).toInt(), 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt(), 3);
        QCOMPARE(Db::scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildEnv)) return runChild(qEnvironmentVariable(kChildEnv));
    TestDbFile tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_dbfile.moc"
