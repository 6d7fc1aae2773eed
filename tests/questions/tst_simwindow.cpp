// The router-simulation window as the candidate meets it: what each mode offers,
// Show Answer and Reset, Save and Close through the console, and the clock running
// out while the window is open.

#include "db/database.h"
#include "exam/childwindows.h"
#include "exam/frmexam.h"
#include "grading/frmgrade.h"
#include "platform/wholefile.h"
#include "platform/windows.h"
#include "questions/scenario/consolewidget.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/simrules.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <optional>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {

const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (57, 'Configure R1', 'SIM', 1, 'Because.');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (58, 'Then this', 'S', 1, 'Because.');
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (58, 1, 'yes', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (58, 2, 'no', 0);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 57);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 58);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1, 58);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (2, 2, 58);
INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (57, 'Give R1 the hostname Edge.', 'NA');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName) VALUES (57, 1, 'enable', '>', 'R1');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName) VALUES (57, 2, 'configure terminal', '#', 'R1');
INSERT INTO Simulator_commands (QId, "Index", Command, CmdPmt, DevName, CmdVal1) VALUES (57, 3, 'hostname <name>', '(config)#', 'R1', 'Edge');
)";

// Delivers pending DeferredDelete events, so windows closed with deleteLater are really destroyed
// here and any QPointer to them turns null before the next check.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Runs a one-value query with -1 as the fallback, so a query that yields nothing cannot pass for a
// real count of 0.
int count(const QString& sql) { return Db::scalar(sql, {}, -1).toInt(); }

// The three mode flags are set so that at most one is true; "learn", or any other string, clears
// all of them.
void setMode(const QString& mode) {
    Module1::gblnExamMode = mode == QLatin1String("exam");
    Module1::gblnSavedResult = mode == QLatin1String("saved");
    Module1::gblnPostGradeReview = mode == QLatin1String("review");
}

// Types into the screen at the console's current index and ends with Return; an empty line is how
// the tests start the R1 session before sending commands.
void typeLine(frmsimultor* w, const QString& line) {
    QWidget* screen = w->consoleWidget()->screen(w->consoleWidget()->currentIndex());
    QTest::keyClicks(screen, line);
    QTest::keyClick(screen, Qt::Key_Return);
}

}  // namespace

// Each test gets its own TempEnvironment and database from init, and cleanup tears down every
// window before that environment goes.
class TestSimWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // Makes question 57 current with window state "0" (the maximised case uses "2") in learn mode,
    // so a test that sets nothing meets the plain learn window.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        Module1::gintCurQId = 57;
        Module1::gstrWinState = QStringLiteral("0");
        setMode(QStringLiteral("learn"));
    }
    // Unloads the grade, simulator, exam and login windows and removes the simulation child-window
    // hook. The flush destroys them before the mode globals are reset and the environment is
    // dropped, so nothing deleted late reads a closed database.
    void cleanup() {
        Windows::unload<frmGrade>();
        Windows::unload<frmsimultor>();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        ChildWindows::uninstall(ChildWindows::Kind::Simulation);
        flush();
        setMode(QStringLiteral("learn"));
        env.reset();
    }

    // One row per mode. Saved and review differ in the listing: a saved result shows the correct
    // commands only while some are untyped, but review shows them even when all are typed.
    void modes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("typedAll");  // every expected command marked typed
        QTest::addColumn<bool>("showAnswer");
        QTest::addColumn<bool>("editing");   // Reset, Save and Close, Exhibit
        QTest::addColumn<QString>("flash");  // caption; empty: hidden
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("listing");  // the listing pane's first line; empty: hidden
        QTest::newRow("learn") << "learn" << false << true << true << "&Flash Card" << true << "";
        QTest::newRow("exam") << "exam" << false << false << true << "" << true << "";
        QTest::newRow("saved result, incomplete") << "saved" << false << false << false << "Explanation" << false
                                                  << "Correct command for this question is as follows";
        QTest::newRow("saved result, complete") << "saved" << true << false << false << "Explanation" << false << "";
        QTest::newRow("review") << "review" << true << false << false << "Explanation" << false
                                << "Correct command for this question is as follows";
    }
    // Loads the window under each mode and checks which buttons are enabled and which labels and
    // panes show. Cancel is the one control enabled in every row.
    void modes() {
        QFETCH(QString, mode);
        QFETCH(bool, typedAll);
        QFETCH(bool, showAnswer);
        QFETCH(bool, editing);
        QFETCH(QString, flash);
        QFETCH(bool, time);
        QFETCH(QString, listing);
        // Marked before the window loads, so the window reads the typed state when it is built.
        if (typedAll) QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1")));
        setMode(mode);
        frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Simulator"));
        QCOMPARE(w->lblsimuqid->text(), QStringLiteral("57"));
        QCOMPARE(w->lblsimuqus->text(), QStringLiteral("Give R1 the hostname Edge."));
        QCOMPARE(w->cmdShowAns->isEnabled(), showAnswer);
        QCOMPARE(w->cmdreset->isEnabled(), editing);
        QCOMPARE(w->cmdsaveclose->isEnabled(), editing);
        QCOMPARE(w->cmdsimuexhibit->isEnabled(), editing);
        QVERIFY(w->cmdcancel->isEnabled());
        // An empty caption in the data means the flash-card button is hidden, so its text is
        // checked only when it is shown.
        QCOMPARE(w->cmdflash->isVisible(), !flash.isEmpty());
        if (!flash.isEmpty()) QCOMPARE(w->cmdflash->text(), flash);
        QCOMPARE(w->lbltime->isVisible(), time);
        QCOMPARE(w->txtlisting->isVisible(), !listing.isEmpty());
        if (!listing.isEmpty()) {
            QCOMPARE(w->txtlisting->toPlainText().section(u'\n', 0, 0), listing);
            // A pane of its own: the console keeps its whole width and nothing lies over it.
            QVERIFY(!w->txtlisting->geometry().intersects(w->consoleWidget()->geometry()));
            // Together with the no-overlap check, equal widths show the listing sits as its own
            // pane above or below the console and does not narrow it.
            QCOMPARE(w->consoleWidget()->width(), w->txtlisting->width());
        }
        // Read-only modes take no input.
        const bool readOnly = mode == QLatin1String("saved") || mode == QLatin1String("review");
        // A console object exists only when the mode accepts input, so saved and review have none.
        QCOMPARE(w->consoleWidget()->console() == nullptr, readOnly);
    }

    // The question and instruction texts show whole in every window state: wrapped
    // to their frame, nothing of them clipped, a scroll bar only for what lies below.
    void textsShowWhole_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QSize>("resizeTo");  // after showing; invalid: left as shown
        QTest::newRow("normal") << false << QSize();
        QTest::newRow("maximised") << true << QSize();
        // One size smaller and one larger than shown, to check that wrapping and the scroll bars
        // follow a resize made after the first layout.
        QTest::newRow("normal, made smaller") << false << QSize(600, 380);
        QTest::newRow("normal, made larger") << false << QSize(1200, 720);
    }
    void textsShowWhole() {
        QFETCH(bool, maximised);
        QFETCH(QSize, resizeTo);
        // A long question text, so it wraps over several lines and may run past its frame in
        // smaller windows.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuqname = ?"),
                         {QStringLiteral("R1 is a new router at the branch office. Give it the hostname Edge, address its "
                                         "GigabitEthernet0/0 port as 10.1.1.1/24 and bring it up, then make sure the "
                                         "router reaches the head office over the provider link with a default route.")}));
        Module1::gstrWinState = maximised ? QStringLiteral("2") : QStringLiteral("0");
        frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
        if (maximised) w->setWindowState(Qt::WindowMaximized);
        else Windows::centreOnScreen(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The resize comes after the window is exposed, so the layout must adjust, not just be
        // laid out once at its final size.
        if (resizeTo.isValid()) w->resize(resizeTo);
        // Lets the resize and relayout events run before anything is measured.
        QCoreApplication::processEvents();
        const struct {
            QLabel* label;
            QWidget* frame;
            QWidget* bar;
        } texts[] = {{w->lblsimuqus, w->frasimuqus, w->vscsimuqus}, {w->lblsimuinstr2, w->Frasimuinstr, w->vscsimuinstr}};
        for (const auto& t : texts) {
            const QString what = t.label->objectName();
            // The label is at least as tall as its wrapped text needs at its current width, so its
            // own height clips nothing.
            QVERIFY2(t.label->height() >= t.label->heightForWidth(t.label->width()), qPrintable(what));
            // The part of the label its ancestors do not clip; its width must match the label's,
            // or text would be cut at the side.
            const QRect shown = t.label->visibleRegion().boundingRect();
            QVERIFY2(shown.width() == t.label->width(), qPrintable(QStringLiteral("%1: %2 of %3 px wide shown").arg(what).arg(shown.width()).arg(t.label->width())));
            // The label's bottom edge in frame coordinates. For example, a label at y 4 with
            // height 120 ends at 124; in a frame 100 px high that takes the scroll-bar branch.
            const int bottom = t.label->mapTo(t.frame, QPoint(0, t.label->height())).y();
            if (bottom <= t.frame->height()) {
                QVERIFY2(shown.height() == t.label->height(), qPrintable(what));
                QVERIFY2(!t.bar->isVisible(), qPrintable(what));
            } else {
                // What lies below the frame is reached with the bar; the rest shows.
                QVERIFY2(t.bar->isVisible(), qPrintable(what));
                // The last shown pixel row of the label is the frame's last row, height - 1, so
                // the label fills the frame down to its edge.
                QCOMPARE(t.label->mapTo(t.frame, shown.bottomLeft()).y(), t.frame->height() - 1);
            }
        }
        // Text that wraps to its width never needs the horizontal bar.
        QVERIFY(!w->hscsimuinstr->isVisible());
    }

    // The listing follows the values in place; Reset answered No after Show Answer
    // leaves Show Answer off and nothing else changed.
    void showAnswerThenResetNo() {
        // The first confirmation shown gets No.
        MessageRecorder messages;
        messages.answers << false;
        frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
        w->show();
        QTest::mouseClick(w->cmdShowAns, Qt::LeftButton);
        QVERIFY(w->showAnswerOn());
        // Each listed line joins the device name and its prompt to the command, and the
        // placeholder <name> is replaced by the stored value Edge.
        QCOMPARE(w->txtlisting->toPlainText(),
                 QStringLiteral("Commands\nR1>enable\nR1#configure terminal\nR1(config)#hostname Edge"));
        typeLine(w, QString());  // start R1
        // The listing lives only in its own pane; nothing of it is written into the console.
        QVERIFY(!w->consoleWidget()->transcript().contains(QStringLiteral("Commands")));
        QTest::mouseClick(w->cmdreset, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Do you want to reset the answers"));
        QCOMPARE(messages.lastTitle(), QStringLiteral("Reset"));
        QVERIFY(!w->showAnswerOn());
        QVERIFY(!w->txtlisting->isVisible());
        // Answering No leaves the session as it was, with the prompt the empty line produced.
        QCOMPARE(w->consoleWidget()->transcript(), QStringLiteral("R1>"));  // the console as it was
    }

    // Abbreviated commands are accepted, and the save is recorded. Reopening shows a notice in
    // place of the saved transcript, and Reset answered Yes deletes the file and the record but
    // keeps the question marked attempted.
    void saveReopenReset() {
        MessageRecorder messages;
        frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
        w->show();
        typeLine(w, QString());
        typeLine(w, QStringLiteral("en"));
        typeLine(w, QStringLiteral("conf t"));
        typeLine(w, QStringLiteral("hostname Edge"));
        // Watches the window, so its deletion after Save and Close can be seen once deferred
        // deletes are flushed.
        QPointer<frmsimultor> guard(w);
        QTest::mouseClick(w->cmdsaveclose, Qt::LeftButton);
        flush();
        QVERIFY(!guard);
        // The recorded file name begins with the question id.
        QCOMPARE(SimRules::recordedName(57).left(2), QStringLiteral("57"));
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 1);
        // All three expected commands were typed, so the question is not counted incorrect.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 57")), 0);

        // Reopened: a fresh console that says only Reset replaces the saved transcript.
        w = Windows::load<frmsimultor>(TestSupport::openingNow());
        w->show();
        QVERIFY(w->consoleWidget()->screen(0)->toPlainText().contains(QStringLiteral("only Reset replaces it")));
        const QString name = SimRules::recordedName(57);
        QTest::mouseClick(w->cmdreset, Qt::LeftButton);  // answered Yes
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QVERIFY(!QFile::exists(SimRules::resultPath(name)));
        // Reset clears the transcript but leaves the attempt counted.
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 1);
        QVERIFY(!w->consoleWidget()->screen(0)->toPlainText().contains(QStringLiteral("only Reset")));
        // Only the Reset confirmation was shown; Save and Close showed no message on success.
        QCOMPARE(messages.shown.size(), 1);
    }

    // A transcript that cannot be written whole is not recorded: the window stays open
    // with the console as typed, and the question is not marked attempted.
    void unwritableFolderKeepsTheWindowOpen_data() {
        QTest::addColumn<QString>("setup");
        QTest::newRow("no folder") << "nofolder";
        QTest::newRow("disk full at once") << "full";
        QTest::newRow("disk full part way") << "full part way";
    }
    void unwritableFolderKeepsTheWindowOpen() {
        QFETCH(QString, setup);
        MessageRecorder messages;
        const QString folder = SimRules::resultFolder();
        if (setup == QLatin1String("nofolder")) QVERIFY(QDir(folder).removeRecursively());
        // 0 makes writing fail from the start, and -1 turns refusal off for the no-folder row. The
        // part-way row lets some writing happen before refusal, to check that a half-written file
        // is not left or recorded.
        WholeFile::refuseWritesAfter(setup == QLatin1String("full") ? 0 : setup == QLatin1String("full part way") ? 6 : -1);
        // Turns refusal off again even when a failed check ends the test early.
        const auto restore = qScopeGuard([] { WholeFile::refuseWritesAfter(-1); });
        frmsimultor* w = Windows::load<frmsimultor>(TestSupport::openingNow());
        w->show();
        typeLine(w, QString());
        typeLine(w, QStringLiteral("enable"));
        QTest::mouseClick(w->cmdsaveclose, Qt::LeftButton);
        flush();
        // The same window instance is still open after the failed save.
        QCOMPARE(Windows::find<frmsimultor>(), w);
        QVERIFY(messages.lastText().startsWith(QStringLiteral("The transcript could not be written")));
        // The console lines are joined with \r\n, and the prompt after enable is R1#, so the typed
        // session is still there.
        QVERIFY(w->consoleWidget()->transcript().endsWith(QStringLiteral("R1>enable\r\nR1#")));
        QVERIFY(SimRules::recordedName(57).isEmpty());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), 0);
        // A failed save marks no command typed, so the check that marks them did not run.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1")), 0);
        // No file is left behind, hidden or not, whether the folder existed before or was made by
        // the attempt.
        if (QDir(folder).exists()) QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // The clock runs out while the window is open: what the console holds is saved
    // and checked as Save and Close does, then graded; a save that fails is said once
    // and the exam still ends, once, with its score report.
    void timeOutWithTheWindowOpen_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("failure");  // "file", "database" or empty
        QTest::addColumn<int>("typed");        // expected commands marked typed
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("message");  // the failed save's message, if any
        const QStringList all{"enable", "configure terminal", "hostname Edge"};
        // Only the row with every command typed scores 500; a partly typed session scores 0, as
        // does any save that fails.
        QTest::newRow("every command typed") << all << "" << 3 << 500 << "";
        QTest::newRow("some typed") << QStringList{"enable"} << "" << 1 << 0 << "";
        QTest::newRow("idle console") << QStringList{} << "" << 0 << 0 << "";
        QTest::newRow("file refused") << all << "file" << 0 << 0 << "The transcript could not be written";
        QTest::newRow("database refused") << all << "database" << 0 << 0 << "The transcript could not be recorded";
    }
    void timeOutWithTheWindowOpen() {
        QFETCH(QStringList, commands);
        QFETCH(QString, failure);
        QFETCH(int, typed);
        QFETCH(int, score);
        QFETCH(QString, message);
        MessageRecorder messages;
        // Hooks the simulator in as the exam's child window; cleanup removes the hook.
        frmsimultor::install();
        // A one-minute exam whose current question is question 57, the SIM one.
        QPointer<frmExam> exam = openExamWindow({.examMode = true, .minutes = 1});
        QVERIFY(exam);
        QCOMPARE(exam->strQuestType, QStringLiteral("SIM"));
        // After the exam start, which writes the same table.
        std::optional<TestSupport::FailingStatements> refuse;
        // Set up only after the exam starts, because the start writes the same table and must
        // succeed; reset after the window has closed.
        if (failure == QLatin1String("database")) refuse.emplace(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename"));
        WholeFile::refuseWritesAfter(failure == QLatin1String("file") ? 0 : -1);
        const auto restore = qScopeGuard([] { WholeFile::refuseWritesAfter(-1); });
        bool wasOpen = false;
        QStringList times;
        // Queued to run once the event loop turns again after the click below has opened the
        // simulator window, so typing and the clock ticks happen with the window open.
        QTimer::singleShot(0, [&] {
            frmsimultor* w = Windows::find<frmsimultor>();
            wasOpen = w && w->isVisible();
            if (!w) return;
            if (!commands.isEmpty()) typeLine(w, QString());
            for (const QString& c : commands) typeLine(w, c);
            // A one-minute exam needs up to 61 ticks to run out. The loop stops as soon as the
            // window closes or the exam window is gone, so no tick reaches a destroyed window.
            for (int i = 0; i < 61 && exam && Windows::find<frmsimultor>(); ++i) {
                exam->tmrExamTime_Timer();
                // Records the window's clock text after each tick while the window is still open.
                if (frmsimultor* open = Windows::find<frmsimultor>()) times << open->lbltime->text();
            }
        });
        QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);
        flush();
        refuse.reset();
        QVERIFY(wasOpen);
        QVERIFY(!Windows::find<frmsimultor>());
        QVERIFY(!exam);
        // The window's clock follows the exam timer; the halfway reading must have been shown.
        QVERIFY(times.contains(QStringLiteral("00:00:30")));

        // Something is saved only when a command was typed and neither the file nor the database
        // write was refused; an idle console records nothing.
        const bool saved = !commands.isEmpty() && failure.isEmpty();
        QCOMPARE(SimRules::recordedName(57).isEmpty(), !saved);
        QCOMPARE(QDir(SimRules::resultFolder()).entryList(QDir::Files | QDir::Hidden).size(), saved ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1")), typed);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 57")), saved ? 1 : 0);
        // The question counts incorrect unless all three commands were marked typed, and that
        // includes the failed saves.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 57")), typed == 3 ? 0 : 1);

        // The time-out's message, then at most the failed save's, said once.
        QStringList texts;
        for (const MsgBox::Shown& m : std::as_const(messages.shown)) texts << m.text;
        // The time-out message always comes first.
        QCOMPARE(texts.value(0), QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"));
        QCOMPARE(texts.size(), message.isEmpty() ? 1 : 2);
        if (!message.isEmpty()) QVERIFY2(texts[1].startsWith(message), qPrintable(texts[1]));
        frmGrade* report = Windows::find<frmGrade>();
        QVERIFY(report && report->isVisible());
        // The button for reviewing incorrect answers is off in the report shown after a time-out.
        QVERIFY(!report->cmdrevincor->isEnabled());
        QCOMPARE(report->mintScoreObt, score);
        QCOMPARE(report->lblScoreObt->text(), QStringLiteral("Score Obtained : %1").arg(score));
    }
};

QTEST_MAIN(TestSimWindow)
#include "tst_simwindow.moc"
