// A Next costs one commit, whatever kind of question it leaves or lands on: the
// answer, the marks and any tile order drawn for the question shown all go in it.

#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

const char* const kKinds[] = {"S", "M", "DT", "DT1", "F1", "F2", "HS", "TW", "DT2", "TL", "SML", "SIM"};

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestNextCommits : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->createDatabase());
        const QString programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR");
        const QString sample = programDir + QStringLiteral("/bank/Pelmarith-Lodrane.mdb");
        QVERIFY2(QFile::exists(sample), qPrintable(sample));
        QVERIFY(QFile::remove(env->databasePath()));
        QVERIFY(QFile::copy(sample, env->databasePath()));
        QFile::setPermissions(env->databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(Db::openConnection(env->databasePath()).ok);
        Platform::setProgramFolder(programDir);

        // One exam holding the first question of every kind, in the order above.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        int index = 0;
        for (const char* kind : kKinds) {
            const QVariant qid = Db::scalar(QStringLiteral("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId LIMIT 1"),
                                            {QString::fromLatin1(kind)});
            QVERIFY2(!qid.isNull(), kind);
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {++index, qid}));
        }
        Db::Transaction t;
        QVERIFY(t.ok());
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
        QVERIFY(QuestionSet::RandAns(false));
        QVERIFY(t.commit());
    }

    void cleanup() {
        ExamStart::UnloadExamWindows();
        flush();
        Module1::gblnExamMode = false;
        env.reset();
    }

    // From each question to the one after it (the last one: Next stays on it), so
    // each kind is left once and landed on once, a drag kind for the first time.
    void oneCommitPerNext_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("examMode");
        const int n = int(std::size(kKinds));
        for (int i = 0; i < n; ++i) {
            const QString to = i + 1 < n ? QString::fromLatin1(kKinds[i + 1]) : QStringLiteral("itself");
            for (bool examMode : {false, true})
                QTest::addRow("%s to %s, %s mode", kKinds[i], qPrintable(to), examMode ? "exam" : "learn")
                    << i + 1 << examMode;
        }
    }
    void oneCommitPerNext() {
        QFETCH(int, from);
        QFETCH(bool, examMode);
        MessageRecorder messages;
        Module1::gblnExamMode = examMode;
        Module1::gintMaxTime = 90;
        Module1::gstrExamName = QStringLiteral("Commit Exam");
        QVERIFY(ExamStart::OpenExamWindow(QStringLiteral("EXAM"), false));
        frmExam* w = Windows::find<frmExam>();
        QVERIFY(w);
        w->tmrExamTime->stop();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->mintCurQuesInd = from;
        w->UnloadTypeControls(w->strQuestType);
        w->DispQuestNOpts(Db::scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = ?"), {from}).toInt());
        QCoreApplication::processEvents();
        QCOMPARE(w->strQuestType, QString::fromLatin1(kKinds[from - 1]));

        const qint64 before = Db::commitCount();
        w->cmdnext->click();
        QCoreApplication::processEvents();
        QCOMPARE(Db::commitCount() - before, qint64(1));
        for (const MsgBox::Shown& m : std::as_const(messages.shown)) QVERIFY2(!m.text.contains(QStringLiteral("not")), qPrintable(m.text));
    }
};

QTEST_MAIN(TestNextCommits)
#include "tst_nextcommits.moc"
