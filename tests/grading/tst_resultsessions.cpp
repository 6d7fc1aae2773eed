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
#include "router/console/routerconsole.h"
#include "setup/examsetup.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "resultfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFile>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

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
        Windows::unload<frmMode>();  // closing the saved-results list shows the mode window
        flush();
        WholeFile::setStepHook({});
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

    // A session saved and then damaged is named for what it is, both the copy a reopened
    // result keeps and the exam's own that the review after grading shows. Every file is
    // the one the console and Save and Close wrote, then damaged.
    void damagedSessionsAreNamed_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("kept");      // the copy a saved result keeps, else the exam's own
        QTest::addColumn<QString>("note");   // the note shown first, the file's path for %1; empty: none
        QTest::addColumn<QString>("shown");  // what of the session shows: all, all but 2, no last line, all and more; empty: nothing
        const QString missing = QStringLiteral("The session saved for this question is missing: there is no file %1.");
        const QString empty = QStringLiteral("The session saved for this question is empty: the file %1 holds nothing.");
        const QString unreadable = QStringLiteral("The session saved for this question cannot be read from the file %1: %2.");
        const QString link = unreadable.arg(QStringLiteral("%1"), QStringLiteral("it is a symbolic link, and only a file lying in its folder itself is read"));
        const QString cut = QStringLiteral("The session saved for this question is cut short (%2): its end is missing. What the file %1 holds is shown below.");
        const QString junk = QStringLiteral("The file %1 does not hold the session saved for this question (%2), so nothing of it is shown.");
        for (const bool kept : {true, false}) {
            const char* where = kept ? "kept with a result: " : "the exam's own: ";
            auto row = [&](const char* name) -> QTestData& { return QTest::newRow((QByteArray(where) + name).constData()); };
            row("whole") << "none" << kept << "" << "all";
            row("missing") << "missing" << kept << missing << "";
            row("empty") << "empty" << kept << empty << "";
            row("a folder in its place") << "folder" << kept << unreadable.arg(QStringLiteral("%1"), QStringLiteral("it is a folder, not a regular file")) << "";
            row("a named pipe in its place") << "pipe" << kept << unreadable.arg(QStringLiteral("%1"), QStringLiteral("it is a named pipe, not a regular file")) << "";
            // A link is never followed, wherever it leads: to a copy of the session outside
            // the data folder, to one beside it, or to nothing.
            row("a link to a copy outside the data folder") << "link outside" << kept << link << "";
            row("a link to a copy in its folder") << "link beside" << kept << link << "";
            row("a link to nothing") << "link to nothing" << kept << link << "";
            // Its length tells before it is read: the kept session is refused unread; the
            // exam's own, with no length saved, at its first NUL byte.
            row("grown to a gigabyte") << "1 GB" << kept
                                       << junk.arg(QStringLiteral("%1"), kept ? QStringLiteral("it holds 1,073,741,824 bytes, more than the 126 saved with the result")
                                                                              : QStringLiteral("byte 127 is a NUL byte"))
                                       << "";
            row("cut inside its last line") << "cut 4" << kept << cut.arg(QStringLiteral("%1"), QStringLiteral("it ends inside a line")) << "all but 2";
            row("cut between CR and LF") << "cut 1" << kept << cut.arg(QStringLiteral("%1"), QStringLiteral("it ends between the CR and the LF of a line end")) << "all";
            // A file that ends at a line end reads whole; only the length kept with a result tells.
            row("cut at a line end") << "last line gone" << kept
                                     << (kept ? cut.arg(QStringLiteral("%1"), QStringLiteral("it holds 111 of the 126 bytes saved with the result")) : QString())
                                     << "no last line";
            row("a line added") << "line added" << kept
                                << (kept ? junk.arg(QStringLiteral("%1"), QStringLiteral("it holds 141 bytes, more than the 126 saved with the result")) : QString())
                                << (kept ? "" : "all and more");
            row("a NUL byte") << "NUL" << kept << junk.arg(QStringLiteral("%1"), QStringLiteral("byte 3 is a NUL byte")) << "";
            row("a picture") << "picture" << kept << junk.arg(QStringLiteral("%1"), QStringLiteral("byte 7 is the control character U+001A")) << "";
            row("LF line ends") << "LF" << kept
                                << junk.arg(QStringLiteral("%1"), QStringLiteral("a line ends at byte 10 in an LF alone, not in CR LF")) << "";
            row("another text") << "text" << kept << junk.arg(QStringLiteral("%1"), QStringLiteral("no line of it stands at a device's prompt")) << "";
        }
    }
    void damagedSessionsAreNamed() {
        QFETCH(QString, damage);
        QFETCH(bool, kept);
        QFETCH(QString, note);
        QFETCH(QString, shown);
        const QString typed = takeExam({{"", "enable", "conf t", "hostname Edge"}, {}}, kept).value(201);
        // "R1>enable", "R1#conf t", the 61 characters of "Enter configuration commands, ...",
        // "R1(config)#hostname Edge", "Edge(config)#", each line and the last closed by CR LF.
        QCOMPARE(typed.count(QStringLiteral("\r\n")), 4);
        const QString path = kept ? ResultFile::resultsFolder() + QStringLiteral("/user1_1510_0900.session201.txt")
                                  : SimRules::resultPath(SimRules::recordedName(201));
        QByteArray bytes;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
        }
        QCOMPARE(bytes, (typed + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(bytes.size(), 9 + 9 + 61 + 24 + 13 + 5 * 2);
        const QString lastLine = QStringLiteral("Edge(config)#");
        const QString added = QStringLiteral("R1#show clock\r\n");  // 15 bytes
        const QTemporaryDir elsewhere;  // outside the data folder
        QVERIFY(elsewhere.isValid());
        if (damage == u"missing" || damage == u"folder" || damage == u"pipe" || damage.startsWith(u"link")) QVERIFY(QFile::remove(path));
        if (damage == u"folder") QVERIFY(QDir().mkdir(path));
        if (damage == u"pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (damage.startsWith(u"link")) {
            const QString copy = damage == u"link outside" ? elsewhere.filePath(QStringLiteral("session.txt"))
                                                           : QFileInfo(path).absolutePath() + QStringLiteral("/copy.txt");
            if (damage != u"link to nothing") {
                QFile f(copy);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QCOMPARE(f.write(bytes), bytes.size());
            }
            QVERIFY(QFile::link(copy, path));
        }
        if (damage == u"1 GB") {
            // Sparse: a gigabyte of zeros after the session, taking no room and no time.
            QFile f(path);
            QVERIFY(f.resize(qint64(1) << 30));
        }
        QByteArray damaged = bytes;
        if (damage == u"empty") damaged.clear();
        if (damage.startsWith(u"cut ")) damaged.chop(damage.mid(4).toInt());
        if (damage == u"last line gone") damaged.chop(lastLine.size() + 2);
        if (damage == u"line added") damaged += added.toLatin1();
        if (damage == u"NUL") damaged[2] = '\0';
        if (damage == u"picture") damaged = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        if (damage == u"LF") damaged.replace("\r\n", "\n");
        if (damage == u"text") damaged = "Notes for the exam\r\nRoute the branch LAN first.\r\n";
        if (damaged != bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(damaged), damaged.size());
        }

        QString screen;
        if (kept) {
            Handover::ShowSavedResults();
            screen = reopenedSessions(0).value(201);
        } else {
            Module1::gintCurQId = 201;
            Module1::gblnPostGradeReview = true;
            frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
            screen = w->consoleWidget()->screen(0)->toPlainText();
            Windows::unload<frmsimultor>();
            Module1::gblnPostGradeReview = false;
        }
        QString body = screen;
        if (!note.isEmpty()) {
            const qsizetype end = screen.indexOf(QStringLiteral("\n\n"));
            QCOMPARE(QString(screen.left(end < 0 ? screen.size() : end)).replace(u'\n', u' '), note.arg(QDir::toNativeSeparators(path)));
            body = end < 0 ? QString() : screen.mid(end + 2);
        }
        const QString session = onScreen(typed);
        const QString expected = shown == u"all"            ? session
                                 : shown == u"all but 2"    ? session.chopped(2)
                                 : shown == u"no last line" ? session.chopped(lastLine.size() + 1)
                                 : shown == u"all and more" ? session + u'\n' + onScreen(added).chopped(1)
                                                            : QString();
        QCOMPARE(body, expected);
    }

    // What the router window keeps of what is typed on it, as the help says: Save and Close
    // keeps it while the task has no saved session; once one is saved, the window opens on
    // a fresh console whose typing is not kept, and only Reset replaces the saved session;
    // the close box, like Cancel, keeps nothing typed since the window opened.
    void routerWindowKeepsOneSession_data() {
        QTest::addColumn<QStringList>("visits");  // how each visit to the window ends
        QTest::addColumn<int>("kept");             // the visit (from 1) the saved session is of; 0: none saved
        using L = QStringList;
        QTest::newRow("saved") << L{"save"} << 1;
        QTest::newRow("closed by the close box") << L{"close box"} << 0;
        QTest::newRow("closed by the close box, then saved") << L{"close box", "save"} << 2;
        QTest::newRow("saved, then typed again and saved") << L{"save", "save"} << 1;
        QTest::newRow("saved, then typed again and closed by the close box") << L{"save", "close box"} << 1;
        QTest::newRow("saved, then typed again and cancelled") << L{"save", "cancel"} << 1;
        QTest::newRow("saved, then reset, typed again and saved") << L{"save", "reset, save"} << 2;
    }
    void routerWindowKeepsOneSession() {
        QFETCH(QStringList, visits);
        QFETCH(int, kept);
        MessageRecorder messages;  // Reset's question: Yes
        frmExam* exam = TestSupport::openExamWindow();
        QVERIFY(exam);
        QStringList typed;
        for (int v = 0; v < visits.size(); ++v) {
            const QString end = visits[v];
            const bool savedBefore = !SimRules::recordedName(201).isEmpty();
            QString opening, firstScreen;
            QTimer::singleShot(0, [&] {
                frmsimultor* w = Windows::find<frmsimultor>();
                if (!w) return;
                opening = w->consoleWidget()->screen(0)->toPlainText().simplified();
                if (end.startsWith(u"reset")) QTest::mouseClick(w->cmdreset, Qt::LeftButton);
                firstScreen = w->consoleWidget()->screen(0)->toPlainText();
                QWidget* screen = w->consoleWidget()->screen(0);
                for (const QString& line : {QString(), QStringLiteral("enable"), QStringLiteral("conf t"), QStringLiteral("hostname Visit%1").arg(v + 1)}) {
                    QTest::keyClicks(screen, line);
                    QTest::keyClick(screen, Qt::Key_Return);
                }
                typed << w->consoleWidget()->transcript();
                if (end.endsWith(u"save")) QTest::mouseClick(w->cmdsaveclose, Qt::LeftButton);
                else if (end == u"cancel") QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
                else w->close();
            });
            QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);  // returns when the window has closed
            flush();
            QVERIFY(!Windows::find<frmsimultor>());
            QCOMPARE(typed.size(), v + 1);
            // A visit after a save opens on a fresh console that says so; after Reset too,
            // without the note.
            QCOMPARE(opening.contains(QStringLiteral("A transcript is already saved; only Reset replaces it.")), savedBefore);
            QVERIFY2(!firstScreen.contains(QStringLiteral("hostname Visit")), qPrintable(firstScreen));
            if (end.startsWith(u"reset")) QVERIFY2(!firstScreen.contains(QStringLiteral("already saved")), qPrintable(firstScreen));
            QVERIFY(typed.last().contains(QStringLiteral("(config)#hostname Visit%1").arg(v + 1)));
        }
        const QString name = SimRules::recordedName(201);
        QCOMPARE(name.isEmpty(), kept == 0);
        if (kept == 0) return;
        QFile f(SimRules::resultPath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), (typed[kept - 1] + QStringLiteral("\r\n")).toLatin1());
        QCOMPARE(QDir(QFileInfo(f).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    // A kept session grown far past the length saved with its result is refused by its
    // size, unread: at once, whatever its size.
    void oversizedSessionIsRefusedUnread() {
        const QString typed = takeExam({{"", "enable", "conf t", "hostname Edge"}, {}}, true).value(201);
        const QString path = ResultFile::resultsFolder() + QStringLiteral("/user1_1510_0900.session201.txt");
        QCOMPARE(QFileInfo(path).size(), 126);
        {
            QFile f(path);
            QVERIFY(f.resize(qint64(1) << 30));  // sparse: the test writes nothing
        }
        QElapsedTimer clock;
        clock.start();
        const SimRules::StoredSession read = SimRules::readSession(path, 126);
        const qint64 ms = clock.elapsed();
        QVERIFY2(ms < 500, qPrintable(QString::number(ms)));
        QCOMPARE(int(read.state), int(SimRules::StoredSession::State::NotASession));
        QCOMPARE(read.why, QStringLiteral("it holds 1,073,741,824 bytes, more than the 126 saved with the result"));
        QCOMPARE(read.bytes, qint64(1) << 30);
        QVERIFY(read.head.isEmpty() && read.tail.isEmpty());
        QVERIFY(!typed.isEmpty());
    }

    // A session of ten megabytes opens as fast as a short one: the screen lays out its
    // first and last lines, says what is left out between them and where the whole of it
    // lies, and nothing more.
    void longSessionShowsItsEnds() {
        // Typing ten megabytes key by key would take hours: the session is made on the
        // console engine and saved by the kind's saver, as Save and Close saves it.
        SimConsole::RouterConsole console;
        console.startBare({QStringLiteral("R1")});
        console.enter(0);
        for (const char* line : {"enable", "configure terminal"}) console.run(0, QString::fromLatin1(line));
        for (int i = 0; i < 30; ++i) console.run(0, QStringLiteral("interface loopback%1").arg(i));
        console.run(0, QStringLiteral("end"));
        while (console.session(0).lines.size() < 800000) console.run(0, QStringLiteral("show running-config"));
        const QString typed = console.transcript();
        QVERIFY(typed.size() > 10 * 1000 * 1000);
        QCOMPARE(SimRules::save(201, typed), SimRules::SaveResult::Saved);
        QString error;
        QCOMPARE(SavedResults::Save({0, 700, 1000, 0, QStringLiteral("Fail")}, &error), QStringLiteral("user1_1510_0900"));

        Handover::ShowSavedResults();
        const QString screen = reopenedSessions(0).value(201);
        QVERIFY2(screen.size() < 600 * 1024, qPrintable(QString::number(screen.size())));
        const qsizetype end = screen.indexOf(QStringLiteral("\n\n"));
        const QString note = QString(screen.left(end)).replace(u'\n', u' ');
        QVERIFY2(note.contains(QStringLiteral("too long to show at once")), qPrintable(note));
        QVERIFY2(note.endsWith(QStringLiteral("The whole session is in the file %1.")
                                   .arg(QDir::toNativeSeparators(ResultFile::resultsFolder() + QStringLiteral("/user1_1510_0900.session201.txt")))),
                 qPrintable(note));
        const QStringList lines = screen.mid(end + 2).split(u'\n');
        const QStringList all = typed.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), all.first());
        QCOMPARE(lines.last(), all.last());
        // One line stands for those left out, and says how many they are.
        const QList<QString> marks = lines.filter(QRegularExpression(QStringLiteral("^\\[\\.\\.\\. .* left out here \\.\\.\\.\\]$")));
        QCOMPARE(marks.size(), 1);
        const qsizetype leftOut = all.size() - (lines.size() - 1);
        QVERIFY2(marks[0].startsWith(QStringLiteral("[... %1 lines (").arg(QLocale(QLocale::English).toString(leftOut))), qPrintable(marks[0]));
        // What shows is the session's own lines, in order, from both ends.
        const qsizetype mark = lines.indexOf(marks[0]);
        QCOMPARE(lines.mid(0, mark), all.mid(0, mark));
        QCOMPARE(lines.mid(mark + 1), all.mid(all.size() - (lines.size() - mark - 1)));
    }

    // A result saved before results kept sessions reopens, and its router task says
    // plainly that the result holds no session.
    void resultSavedBeforeSessionsWereKept() {
        env.reset();  // the fixture's environment gives its folders back first
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(ResultFixture::kAllKinds)));
        QVERIFY(QFile::copy(ResultFixture::dataPath(QStringLiteral("user1_1510_0907.erf")),
                            ResultFile::filePath(QStringLiteral("user1_1510_0907"))));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, "
                                        "Score, PassScore, MaxScore, Percentage, Result, FileName) VALUES (1, 'Asha Raman', "
                                        "'user1', 'Test Exam Practice Tests', '2010-01-05', '09:07:33', 700, 700, 1000, 70, "
                                        "'Pass', 'user1_1510_0907')")));
        Handover::ShowSavedResults();
        QCOMPARE(reopenedSessions(0), (QMap<int, QString>{{113, kNoSession}}));
    }

    // The process is killed at each step of saving a result with two sessions (a throw
    // stands for the kill), then the program starts again: the result is there whole,
    // with both its sessions, or nothing of it is. The first six steps (each file half
    // written, then whole under a pending name) come before the result's row.
    void killedWhileSaving_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("kept");
        const char* files[] = {"first session", "second session", "result file"};
        int step = 0;
        for (const char* f : files)
            for (const char* s : {"half written", "written"}) QTest::addRow("%s %s", f, s) << ++step << false;
        for (const char* f : files)
            for (const char* s : {"about to be named", "named"}) QTest::addRow("%s %s", f, s) << ++step << true;
    }
    void killedWhileSaving() {
        QFETCH(int, step);
        QFETCH(bool, kept);
        const QHash<int, QString> typed = takeExam({{"", "enable"}, {"", "enable", "conf t"}}, false);
        QCOMPARE(typed.size(), 2);
        struct Killed {};
        int steps = 0;
        WholeFile::setStepHook([&](WholeFile::Step) {
            if (++steps == step) throw Killed{};
        });
        QString error;
        QVERIFY_THROWS_EXCEPTION(Killed, SavedResults::Save({0, 700, 1000, 0, QStringLiteral("Fail")}, &error));
        WholeFile::setStepHook({});

        WholeFile::settleWatched();  // the next start
        const QString name = QStringLiteral("user1_1510_0900");
        QCOMPARE(savedNames(), kept ? name : QString());
        QCOMPARE(resultFiles(), kept ? (QStringList{name + ".erf", name + ".session201.txt", name + ".session202.txt"}) : QStringList());
        if (!kept) return;
        for (int qid : {201, 202}) {
            QFile f(ResultFile::resultsFolder() + QStringLiteral("/%1.session%2.txt").arg(name).arg(qid));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), (typed.value(qid) + QStringLiteral("\r\n")).toLatin1());
        }
        Handover::ShowSavedResults();
        QCOMPARE(reopenedSessions(0), (QMap<int, QString>{{201, onScreen(typed.value(201))}, {202, onScreen(typed.value(202))}}));
    }

    // The start-up keeps every session of a saved result, and of a result file no row
    // names (which it keeps too); a session whose result has neither row nor file goes.
    void startUpKeepsEverySavedSession() {
        for (int i = 0; i < 3; ++i) {
            examAt(9, 10 * i);
            QCOMPARE(takeExam({{"", "enable"}, {"", "enable"}}, true).size(), 2);
        }
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName IN ('user1_1510_0910', 'user1_1510_0920')")));
        QVERIFY(QFile::remove(ResultFile::filePath(QStringLiteral("user1_1510_0920"))));
        {
            QFile notes(ResultFile::resultsFolder() + QStringLiteral("/notes.txt"));
            QVERIFY(notes.open(QIODevice::WriteOnly));
        }
        examAt(10, 0);
        takeExam({{"", "enable"}, {}}, false);
        WholeFile::settleWatched();
        QCOMPARE(resultFiles(), (QStringList{"notes.txt", "user1_1510_0900.erf", "user1_1510_0900.session201.txt",
                                             "user1_1510_0900.session202.txt", "user1_1510_0910.erf",
                                             "user1_1510_0910.session201.txt", "user1_1510_0910.session202.txt"}));
    }

    // Delete removes the result's own file before its sessions, all before the row goes:
    // a kill between leaves the row, its sessions kept at the next start and reached from
    // the list, and Delete again leaves nothing of it.
    void deleteStoppedPartWay() {
        examAt(9, 0);
        QCOMPARE(takeExam({{"", "enable"}, {"", "enable"}}, true).size(), 2);
        examAt(9, 10);
        QCOMPARE(takeExam({{"", "enable"}, {}}, true).size(), 1);
        // Where a kill after the first removal leaves the first result.
        QVERIFY(QFile::remove(ResultFile::filePath(QStringLiteral("user1_1510_0900"))));
        WholeFile::settleWatched();
        QCOMPARE(filesOf(QStringLiteral("user1_1510_0900")),
                 (QStringList{"user1_1510_0900.session201.txt", "user1_1510_0900.session202.txt"}));
        Handover::ShowSavedResults();
        {
            MessageRecorder messages;
            Windows::find<frmResBrief>()->ReopenResult(0);
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.lastText().endsWith(QStringLiteral("the file is missing.")), qPrintable(messages.lastText()));
        }
        deleteRow(0);
        QCOMPARE(savedNames(), QStringLiteral("user1_1510_0910"));
        QCOMPARE(resultFiles(), (QStringList{"user1_1510_0910.erf", "user1_1510_0910.session201.txt"}));
    }
};

QTEST_MAIN(TestResultSessions)
#include "tst_resultsessions.moc"
