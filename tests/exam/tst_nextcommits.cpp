// A Next costs one commit, whatever kind of question it leaves or lands on: the
// answer, the marks and any tile order drawn for the question shown all go in it.

#include "allkindsexam.h"
#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestNextCommits : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(AllKindsExam::build(*env));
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
        const QStringList kinds = AllKindsExam::kinds();
        const int n = int(kinds.size());
        for (int i = 0; i < n; ++i) {
            const QString to = i + 1 < n ? kinds[i + 1] : QStringLiteral("itself");
            for (bool examMode : {false, true})
                QTest::addRow("%s to %s, %s mode", qPrintable(kinds[i]), qPrintable(to), examMode ? "exam" : "learn")
                    << i + 1 << examMode;
        }
    }
    void oneCommitPerNext() {
        QFETCH(int, from);
        QFETCH(bool, examMode);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = examMode, .exposed = true});
        QVERIFY(w);
        w->mintCurQuesInd = from;
        w->UnloadTypeControls(w->strQuestType);
        w->DispQuestNOpts(Db::scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = ?"), {from}).toInt());
        QCoreApplication::processEvents();
        QCOMPARE(w->strQuestType, AllKindsExam::kinds().value(from - 1));

        const qint64 before = Db::commitCount();
        w->cmdnext->click();
        QCoreApplication::processEvents();
        QCOMPARE(Db::commitCount() - before, qint64(1));
        for (const MsgBox::Shown& m : std::as_const(messages.shown)) QVERIFY2(!m.text.contains(QStringLiteral("not")), qPrintable(m.text));
    }
};

QTEST_MAIN(TestNextCommits)
#include "tst_nextcommits.moc"
