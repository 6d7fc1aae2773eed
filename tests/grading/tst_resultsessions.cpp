// Router sessions kept with saved results, driven through the windows as a candidate
// drives them: typed on the simulation window's console, saved with the score report's
// Save Results, shown again from a reopened result's Simulator button after later exams
// and program starts, and deleted with the result.

#include "db/database.h"
#include "exam/kindrules.h"
#include "exam/frmexam.h"
#include "grading/frmResBrief.h"
#include "grading/frmgrade.h"
#include "grading/resultfile.h"
#include "grading/saving.h"
#include "platform/wholefile.h"
#include "platform/windows.h"
#include "questions/scenario/consolewidget.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/simrules.h"
#include "router/routerconsole.h"
#include "setup/examsetup.h"
#include "setup/frmlogin.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "resultfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

// Two router tasks on bare routers R1 and R2 and a single-choice question, the exam
// in that order.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES
 (201, 'Name R1', 'SIM', 1, 'NA'), (202, 'Name R2', 'SIM', 1, 'NA'), (203, 'Pick', 'S', 1, 'NA');
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (203, 1, 'yes', 1), (203, 2, 'no', 0);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 201), (2, 202), (3, 203);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1, 203), (2, 2, 203);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (201, 'Give R1 the hostname Edge.', 'NA'),
 (202, 'Give R2 the hostname Core.', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1) VALUES
 (201, 1, 'enable', '>', 'R1', 'NA'), (201, 2, 'configure terminal', '#', 'R1', 'NA'),
 (201, 3, 'hostname <name>', '(config)#', 'R1', 'Edge'),
 (202, 1, 'enable', '>', 'R2', 'NA'), (202, 2, 'configure terminal', '#', 'R2', 'NA'),
 (202, 3, 'hostname <name>', '(config)#', 'R2', 'Core');
)";

const QString kNoSession = QStringLiteral("This saved result holds no session for this question.");

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
QStringList resultFiles() { return filesIn(ResultFile::resultsFolder()); }

// The files of the results folder that belong to a result: its own and its sessions.
QStringList filesOf(const QString& result) {
    QStringList out;
    for (const QString& f : resultFiles())
        if (f == result + QStringLiteral(".erf") || (f.startsWith(result + QStringLiteral(".session")) && f.endsWith(QStringLiteral(".txt"))))
            out << f;
    return out;
}

QString savedNames() { return ResultFixture::dumpQuery(QStringLiteral("SELECT FileName FROM ResultsBrief ORDER BY \"Index\"")); }

// A session as the screen shows it: one line break per CR LF.
QString onScreen(const QString& transcript) { return QString(transcript).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The exam date and start time a save names its file by.
void examAt(int hour, int minute) {
    Module1::gvarExDate = ExamSetup::examDateText(QDate(2010, 1, 5));
    Module1::gvarExTime = QTime(hour, minute, 0);
}

}  // namespace

class TestResultSessions : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // The open simulation window: the lines typed on its console, each entered, then
    // Save and Close; gives the transcript saved.
    static QString typeAndSave(const QStringList& lines) {
        frmsimultor* w = Windows::find<frmsimultor>();
        if (!w) return {};
        QWidget* screen = w->consoleWidget()->screen(w->consoleWidget()->currentIndex());
        for (const QString& line : lines) {
            QTest::keyClicks(screen, line);
            QTest::keyClick(screen, Qt::Key_Return);
        }
        const QString transcript = w->consoleWidget()->transcript();
        QTest::mouseClick(w->cmdsaveclose, Qt::LeftButton);
        return transcript;
    }

    // One exam in the exam window: for each router task (questions 1 and 2) the lines
    // typed on its console, none for a task left alone; then End Exam and, when asked,
    // Save Results on the score report, which is then closed. Gives the transcripts
    // saved, by question.
    QHash<int, QString> takeExam(const QList<QStringList>& perTask, bool save) {
        QHash<int, QString> saved;
        MessageRecorder messages;
        frmExam* exam = TestSupport::openExamWindow();
        if (!exam) return saved;
        for (int task = 0; task < 2; ++task) {
            const int qid = Module1::gintCurQId;
            if (!perTask.value(task).isEmpty()) {
                QTimer::singleShot(0, [&] { saved.insert(qid, typeAndSave(perTask.value(task))); });
                QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);  // returns when the window has closed
            }
            QTest::mouseClick(exam->cmdnext, Qt::LeftButton);
        }
        QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);  // "Do you want to end the exam": Yes
        flush();
        frmGrade* report = Windows::find<frmGrade>();
        if (!report) return {};
        if (save) QTest::mouseClick(report->cmdSave, Qt::LeftButton);
        QTest::mouseClick(report->cmdClose, Qt::LeftButton);
        flush();
        return saved;
    }

    // Reopens the result on grid row `row` of the saved-results list and, from its
    // Review Questions, presses Simulator on every router task: what each console
    // shows, by question.
    static QMap<int, QString> reopenedSessions(int row) {
        frmResBrief* list = Windows::find<frmResBrief>();
        if (!list) return {};
        MessageRecorder messages;
        list->ReopenResult(row);
        frmGrade* report = Windows::find<frmGrade>();
        if (!report) return {};
        QMap<int, QString> shown;
        QTimer::singleShot(0, [&] {
            frmExam* exam = Windows::find<frmExam>();
            if (!exam) return;
            for (int i = 0; i < Module1::gintNofQues; ++i) {
                const int qid = Module1::gintCurQId;
                if (KindRules::typeOf(qid) == SimRules::kCode) {
                    QTimer::singleShot(0, [&] {
                        if (frmsimultor* w = Windows::find<frmsimultor>()) {
                            shown.insert(qid, w->consoleWidget()->screen(0)->toPlainText());
                            w->cmdcancel_Click();
                        }
                    });
                    QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);
                }
                QTest::mouseClick(exam->cmdnext, Qt::LeftButton);
            }
            QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);  // Close
        });
        QTest::mouseClick(report->cmdSave, Qt::LeftButton);  // Review Questions; returns when the exam window has closed
        QTest::mouseClick(report->cmdClose, Qt::LeftButton);
        flush();
        return shown;
    }

    static void deleteRow(int row) {
        frmResBrief* list = Windows::find<frmResBrief>();
        QVERIFY(list);
        list->msgResults->setCurrentIndex(list->msgResults->model()->index(row, 0));
        MessageRecorder messages;  // "Do You Want to Delete the Selected Result": Yes
        QTest::mouseClick(list->cmdDelRes, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
    }

private slots:
    void initTestCase() { ProgramRoot::installChildWindows(); }

    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        Module1::gblnExamMode = Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gstrUserName = QStringLiteral("user1");
        Module1::gstrCandidateName = QStringLiteral("Asha Raman");
        Module1::gstrWinState = QStringLiteral("0");
        Module1::gintGradeNofQues = 3;
        examAt(9, 0);
    }
    void cleanup() {
        ScoreReport::Unload();
        Handover::UnloadSavedResults();
        Windows::unload<frmsimultor>();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        flush();
        WholeFile::setStepHook({});
        QFile::setPermissions(ResultFile::resultsFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.reset();
    }

    // Three results saved with their sessions (the second without one on R2, the last two
    // in one minute, so one's name begins with the other's), more exams taken after them
    // and the program started again: each reopened result shows its own sessions;
    // deleting one leaves no file of it and every file of the others.
    void eachResultKeepsItsOwnSessions() {
        QList<QHash<int, QString>> typed;
        const QList<QList<QStringList>> exams = {
            {{"", "enable", "conf t", "hostname Edge1"}, {"", "enable", "conf t", "hostname Core1"}},
            {{"", "enable", "conf t", "hostname Edge2"}, {}},
            {{"", "enable", "show clock"}, {"", "en", "configure terminal", "hostname Core3", "end"}},
        };
        for (int i = 0; i < exams.size(); ++i) {
            examAt(9, i == 0 ? 0 : 10);  // the last two in the same minute
            typed << takeExam(exams[i], true);
            QCOMPARE(typed.last().size(), i == 1 ? 1 : 2);
        }
        const QStringList results{"user1_1510_0900", "user1_1510_0910", "user1_1510_0910_2"};
        QCOMPARE(savedNames(), results.join(u'\n'));
        // Another exam, not saved, and the program started again.
        examAt(10, 0);
        takeExam({{"", "enable"}, {"", "enable"}}, false);
        WholeFile::settleWatched();

        Handover::ShowSavedResults();
        for (int r = 0; r < 3; ++r) {
            const QMap<int, QString> shown = reopenedSessions(r);
            QCOMPARE(shown.keys(), (QList<int>{201, 202}));
            QCOMPARE(shown[201], onScreen(typed[r].value(201)));
            QCOMPARE(shown[202], r == 1 ? kNoSession : onScreen(typed[r].value(202)));
        }
        QVERIFY(onScreen(typed[0].value(201)).contains(QStringLiteral("R1(config)#hostname Edge1")));
        QVERIFY(onScreen(typed[2].value(202)).contains(QStringLiteral("R2(config)#hostname Core3")));

        // Delete the middle result, then the others: nothing of a deleted one is left.
        QCOMPARE(filesOf(results[1]).size(), 2);
        deleteRow(1);
        QCOMPARE(filesOf(results[1]), QStringList());
        QCOMPARE(filesOf(results[0]).size(), 3);
        QCOMPARE(filesOf(results[2]).size(), 3);
        QCOMPARE(reopenedSessions(1).value(202), onScreen(typed[2].value(202)));  // the third is on row 2 now
        deleteRow(0);
        deleteRow(0);
        QCOMPARE(resultFiles(), QStringList());
        QCOMPARE(savedNames(), QString());
    }
};

QTEST_MAIN(TestResultSessions)
#include "tst_resultsessions.moc"
