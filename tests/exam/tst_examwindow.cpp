// The exam window driven as a candidate drives it: answers saved and restored, the
// walks, the clock and the end of the exam.

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/frmexam.h"
#include "choicepanelaccess.h"
#include "exam/childwindows.h"
#include "grading/frmgrade.h"
#include "platform/windows.h"
#include "setup/frmabout.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/frmsettings.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;
using Kind = ChildWindows::Kind;

// QTest::addColumn and QFETCH carry their values inside QVariant, so the list columns of roundTrip
// and walks need QList<int> declared as a metatype; ChildWindows::Kind gets the same declaration.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(ChildWindows::Kind)

namespace {
// Five questions: 1 "S" and 2 "M" with non-contiguous option numbers, shown in a
// shuffled order; 3 "S", 4 "M"; 5 a kind the window shows as a header only.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (1, 'Which one & why?', 'S', 1, 'Because.');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'Pick two', 'M', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Third', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'Fourth', 'M', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'Match them', 'D', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (1, 1, 'one', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (1, 3, 'three', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (1, 7, 'seven & more', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 2, 'two', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 5, 'five', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 9, 'nine', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 11, 'eleven', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (3, 1, 'a', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (3, 2, 'b', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (4, 1, 'x', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (4, 2, 'y', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (4, 3, 'z', 0);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 1);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 2);
INSERT INTO QuestIds ("Index", QId) VALUES (3, 3);
INSERT INTO QuestIds ("Index", QId) VALUES (4, 4);
INSERT INTO QuestIds ("Index", QId) VALUES (5, 5);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 7, 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (2, 1, 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (3, 3, 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (4, 11, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (5, 2, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (6, 9, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (7, 5, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (8, 1, 3);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (9, 2, 3);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (10, 1, 4);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (11, 2, 4);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (12, 3, 4);
-- Answers of an earlier exam, wiped by a normal start.
INSERT INTO AnsSelected (QId, Answer) VALUES (3, 1);
)";

// Counts the score report's openings: each load shows it once.
class ReportOpenings : public QObject {
public:
    // The filter sits on the application object, so every object's events pass through eventFilter
    // and a report window is counted wherever it is created. The destructor removes the filter, so
    // it never outlives the object at the end of a test.
    ReportOpenings() { qApp->installEventFilter(this); }
    ~ReportOpenings() override { qApp->removeEventFilter(this); }
    // Starts at zero for each ReportOpenings. Tests compare it with 1 to show the exam ended
    // exactly once, or with 0 when it must not end.
    int count = 0;

protected:
    // Only a Show event of a top-level widget named "frmGrade" counts. Showing one of that
    // window's children, or showing any other window, leaves the count alone.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            o->objectName() == QLatin1String("frmGrade"))
            ++count;
        // Returning false lets every event go on to its target unchanged, so the filter only
        // watches.
        return false;
    }
};

// The shown report's percentage of the one category: the answer on screen counted.
QString reportPercent() {
    frmGrade* g = Windows::find<frmGrade>();
    // A row count other than 1 gives an empty string, so the QCOMPARE against a percentage fails
    // instead of reading a wrong cell. With question 1 right and the other four unanswered, 1 of 5
    // gives the "20" that the time-out and End Exam tests expect.
    return g && g->msgReview->rowCount() == 1 ? g->msgReview->item(0, 2)->text() : QString();
}

// Objects removed with deleteLater are destroyed only when their DeferredDelete events are
// delivered. Sending them here lets a QPointer guard read null, and Windows::find return nothing,
// right after a window is unloaded or an exam ends.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every table check below reads one integer through this helper. The -1 handed to Db::scalar is a
// value that no count or 0/1 flag checked here can take.
int count(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }

// Counts the recorded messages with exactly this text, so a test can require a notice to have
// appeared once rather than merely to be the last one shown.
int noticesOf(const MessageRecorder& m, const QString& text) {
    return int(std::count_if(m.shown.begin(), m.shown.end(), [&](const MsgBox::Shown& s) { return s.text == text; }));
}

// Returns the Answers."Index" values stored for one question, sorted ascending by the query, so
// they can be compared with a sorted QList<int> whatever order they were inserted in. A question
// with nothing stored gives an empty list.
QList<int> stored(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY Answer"), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

// Display positions (1-based) of the ticked or selected options.
QList<int> ticked(frmExam* w) {
    // shownChoice(w) is asked afresh on each pass, so the loop reads the panel shown now. On
    // question 2, whose options show as 11, 2, 9, 5, ticks on answers 5 and 11 give {1, 4}.
    QList<int> out;
    for (int i = 0; i < shownChoice(w)->answerButtons.size(); ++i)
        if (shownChoice(w)->answerButtons[i]->isChecked()) out << i + 1;
    return out;
}
}  // namespace

// init gives each test function its own TempEnvironment holding kBank, and cleanup drops it, so
// answers, bookmarks and flags written by one test never reach the next. The Module1 globals are
// outside that environment and are reset by hand.
class TestExamWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Finds a button of the exam window by object name and clicks it as the mouse would. The
    // enabled check matters because a click on a disabled button does nothing, and the test would
    // otherwise fail later on a position or table check far from the cause.
    void click(frmExam* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // A failed QVERIFY2 here returns from click only. The test is marked failed, but the
        // calling function goes on to its own checks.
        QVERIFY2(b, name);
        QVERIFY2(b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        // The test database holds kBank exactly, including the AnsSelected row of an earlier exam.
        // Tests use that row to tell a start that wipes the answers from one that does not.
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        // The result-view, post-grade-review and walk flags live in Module1 across test functions,
        // and some tests end with them still set, so each test starts with all of them false.
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
    }
    void cleanup() {
        // Tests install their own operations for child windows. Removing them for every kind means
        // the next test gets the real windows unless it installs its own.
        for (Kind k : {Kind::Review, Kind::Simulation, Kind::PictureDragDrop, Kind::ExplanationText, Kind::ExplanationHtml})
            ChildWindows::uninstall(k);
        // Windows go before the environment: they are unloaded, flush delivers their deferred
        // deletions, and only then is the temporary database dropped.
        Windows::unload<frmGrade>();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        Windows::unload<frmMode>();
        Windows::unload<FrmSettings>();
        flush();
        env.reset();
    }

    void startResetsAndShowsFirstQuestion() {
        // A Simulator_Confpath row naming result file 129, and that file on disk, play the
        // leftovers of an earlier exam. Opening the window must clear the name, delete the file
        // and empty AnsSelected, whose one kBank row is such a leftover too.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Simulator_Confpath (Qid, Simuresfilename) VALUES (9, '129')")));
        QFile f(env->dataFolder() + QStringLiteral("/Simures/129.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        QCOMPARE(messages.shown.size(), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsSelected")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL")), 0);
        QVERIFY(!f.exists());
        QCOMPARE(w->strQuestType, QStringLiteral("S"));
        QCOMPARE(w->lblslno->text(), QStringLiteral("1 of 5"));
        QCOMPARE(w->lblQId->text(), QStringLiteral("1"));
        QCOMPARE(w->lblQuest.first()->text(), QStringLiteral("Which one & why?"));
        // Options appear in the order of their AnsIds rows, not by their own numbers. AnsIds 1 to
        // 3 list question 1's answers as 7, 1 and 3, so the first label is "seven & more" and
        // answerIndexes reads {7, 1, 3}.
        QCOMPARE(shownChoice(w)->lblAnswers[0]->text(), QStringLiteral("seven & more"));
        QCOMPARE(shownChoice(w)->answerIndexes(), (QList<int>{7, 1, 3}));
        // Previous is disabled on the first question of the exam.
        QVERIFY(!w->cmdPrev->isEnabled());
        QVERIFY(!w->cmdFlash->isHidden());  // learn mode, an explanation to show
    }

    // Picks are display positions. Question 1 shows answers 7, 1, 3, and only 3 is correct;
    // question 2 shows 11, 2, 9, 5, with 5 and 11 correct. So "S wrong pick" clicks position 2,
    // which is answer 1, and "S right pick" clicks 1 and then 3, of which only the last stays.
    void roundTrip_data() {
        QTest::addColumn<int>("position");      // QuestIds."Index" of the question
        QTest::addColumn<QList<int>>("picks");  // answer labels clicked, by display position
        QTest::addColumn<QString>("action");    // what the candidate does before leaving
        QTest::addColumn<QList<int>>("stored"); // Answers."Index" stored
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("incorrect");
        QTest::newRow("S wrong pick") << 1 << QList<int>{2} << "" << QList<int>{1} << 1 << 1;
        QTest::newRow("S right pick") << 1 << QList<int>{1, 3} << "" << QList<int>{3} << 1 << 0;
        // An "S" question left with nothing picked stores nothing; it counts as not attempted but
        // incorrect.
        QTest::newRow("S nothing") << 1 << QList<int>{} << "" << QList<int>{} << 0 << 1;
        // On a single-choice question, Show Answer moves the selection from the pick, 7, to the
        // correct 3. That is what gets stored, and it counts as right.
        QTest::newRow("S show answer, leave") << 1 << QList<int>{1} << "show" << QList<int>{3} << 1 << 0;
        QTest::newRow("S show answer on and off") << 1 << QList<int>{} << "show off" << QList<int>{} << 0 << 1;
        QTest::newRow("S reset yes") << 1 << QList<int>{3} << "reset yes" << QList<int>{} << 0 << 1;
        QTest::newRow("S reset no") << 1 << QList<int>{3} << "reset no" << QList<int>{3} << 1 << 0;
        QTest::newRow("M right set") << 2 << QList<int>{1, 4} << "" << QList<int>{5, 11} << 1 << 0;
        // Answer 2 added to the right set is stored with the other two, but the set is no longer
        // the key, so it counts as incorrect.
        QTest::newRow("M superset") << 2 << QList<int>{1, 2, 4} << "" << QList<int>{2, 5, 11} << 1 << 1;
        // Clicking position 4 twice turns answer 5 on and off again, so only 11 is stored and the
        // set is wrong.
        QTest::newRow("M label clicked twice") << 2 << QList<int>{1, 4, 4} << "" << QList<int>{11} << 1 << 1;
        // Show Answer ticks the correct 5 and 11 beside the candidate's own 9. Leaving stores all
        // three, and the extra 9 makes the question incorrect.
        QTest::newRow("M show answer keeps own ticks") << 2 << QList<int>{3} << "show" << QList<int>{5, 9, 11} << 1 << 1;
        // Turning Show Answer off clears every tick, the candidate's included, so nothing is
        // stored and the question is not attempted.
        QTest::newRow("M show answer off clears all") << 2 << QList<int>{3} << "show off" << QList<int>{} << 0 << 1;
        QTest::newRow("M reset yes") << 2 << QList<int>{1, 4} << "reset yes" << QList<int>{} << 0 << 1;
    }
    void roundTrip() {
        QFETCH(int, position);
        QFETCH(QList<int>, picks);
        QFETCH(QString, action);
        QFETCH(QList<int>, stored);
        QFETCH(int, attempted);
        QFETCH(int, incorrect);

        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        for (int i = 1; i < position; ++i) click(w, "cmdnext");
        QCOMPARE(w->mintCurQuesInd, position);
        // Every QuestIds row of kBank has "Index" equal to QId, so a position doubles as the
        // question's id.
        const int qid = position;
        // The option's label is clicked rather than its button: a label click must select the
        // option, as it would for a candidate.
        for (int p : picks) QTest::mouseClick(shownChoice(w)->lblAnswers[p - 1], Qt::LeftButton);
        if (action.startsWith(QLatin1String("show"))) {
            click(w, "cmdShowAns");
            QVERIFY(w->showAnswerOn());
            if (action.endsWith(QLatin1String("off"))) click(w, "cmdShowAns");
        }
        if (action.startsWith(QLatin1String("reset"))) {
            // The reply to the confirmation is queued before the click, because the recorder
            // answers the box as soon as it is shown. true is Yes, which clears the picks.
            messages.answers << action.endsWith(QLatin1String("yes"));
            click(w, "cmdreset");
            QCOMPARE(messages.lastText(), QStringLiteral("Do you want to reset the answers"));
            QCOMPARE(messages.lastTitle(), QStringLiteral("Reset"));
        }
        click(w, "cmdnext");
        // Leaving a question turns Show Answer off, whatever action came before.
        QVERIFY(!w->showAnswerOn());
        QCOMPARE(w->mintCurQuesInd, position + 1);
        // Next has saved the question it left; the stored rows and the Attempted and Incorrect
        // flags are read straight from the tables.
        QCOMPARE(::stored(qid), stored);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = ?"), {qid}), attempted);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = ?"), {qid}), incorrect);

        // Back again: the screen shows exactly what was stored.
        click(w, "cmdPrev");
        QCOMPARE(w->mintCurQuesInd, position);
        QList<int> expected;
        // Each stored Answers."Index" is turned back into its display position through
        // answerIndexes, and the result is sorted to match ticked. Question 2 with {5, 11} stored
        // has 5 at position 4 and 11 at position 1, which gives {1, 4}.
        for (int a : stored) expected << int(shownChoice(w)->answerIndexes().indexOf(a)) + 1;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ticked(w), expected);
        // Only that question's rows changed.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId <> ?"), {qid}), 0);
    }

    // Questions answered in their own window: the question text, the button that opens
    // that window, and no Show Answer, Reset or Flash Card while they are shown.
    void simulatorQuestions_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("child");
        // Captions keep the & of their access keys. "&&" stands for a literal ampersand in the
        // drag-and-drop caption. The kind travels as an int and is cast back when installed.
        QTest::newRow("router simulation") << "SIM" << " &Simulator" << int(Kind::Simulation);
        QTest::newRow("picture drag and drop") << "DT1" << "&Drag && Drop" << int(Kind::PictureDragDrop);
    }
    void simulatorQuestions() {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QFETCH(int, child);
        // Question 6 of the given type and question 7 of kind "S" are appended at positions 6 and
        // 7 with no Answers rows. Five Nexts from question 1 therefore reach the new question, and
        // one more reaches the plain one after it.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (6, 'Configure it', ?, 1, 'Why.')"),
                         {type}));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (7, 'After', 'S', 1, 'Why.')")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (6, 6)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (7, 7)")));
        int opened = 0;
        ChildWindows::Ops ops;
        // The installed show counts openings instead of opening a real window; install makes the
        // exam window use it for this kind.
        ops.show = [&](const ChildWindows::Opening&) { ++opened; };
        ChildWindows::install(Kind(child), ops);

        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        for (int i = 0; i < 5; ++i) click(w, "cmdnext");
        QCOMPARE(w->strQuestType, type);
        QCOMPARE(w->lblQuest.first()->text(), QStringLiteral("Configure it"));
        QVERIFY(!w->cmdSimulator->isHidden());
        QCOMPARE(w->cmdSimulator->text(), caption);
        // While such a question is shown, Show Answer, Reset and Flash Card are disabled, and only
        // the button that opens its own window leads anywhere.
        QVERIFY(!w->cmdShowAns->isEnabled());
        QVERIFY(!w->cmdreset->isEnabled());
        QVERIFY(!w->cmdFlash->isEnabled());
        click(w, "cmdSimulator");
        // One click opens the child once, with no message box on the way.
        QCOMPARE(opened, 1);
        QCOMPARE(messages.shown.size(), 0);

        // Leaving for the "S" question hides the opening button again and restores its "
        // &Simulator" caption, even after the drag-and-drop caption was shown. The three buttons
        // come back enabled.
        click(w, "cmdnext");
        QCOMPARE(w->strQuestType, QStringLiteral("S"));
        QVERIFY(w->cmdSimulator->isHidden());
        QCOMPARE(w->cmdSimulator->text(), QStringLiteral(" &Simulator"));
        QVERIFY(w->cmdShowAns->isEnabled());
        QVERIFY(w->cmdreset->isEnabled());
        QVERIFY(!w->cmdFlash->isHidden());
        QVERIFY(w->cmdFlash->isEnabled());
    }

    // Another window may show a question straight over the shown one.
    void questionShownOverAnother() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // This click on question 1 is never saved: no Next leaves question 1 before another
        // question is drawn over it, so question 1 ends with nothing stored.
        QTest::mouseClick(shownChoice(w)->lblAnswers[0], Qt::LeftButton);
        w->mintCurQuesInd = 3;
        // DispQuestNOpts is called without UnloadTypeControls first. The label counts must then
        // match question 3 alone, one question label and two answer labels, and must not add up
        // with question 1's.
        w->DispQuestNOpts(3);
        QCOMPARE(w->intQuestLbls, 1);
        QCOMPARE(w->intAnsLbls, 2);
        QCOMPARE(w->lblQuest.size(), 1);
        QCOMPARE(shownChoice(w)->answerButtons.size(), 2);
        QCOMPARE(shownChoice(w)->lblAnswers.first()->text(), QStringLiteral("a"));
        // Position 2 of question 3 is its answer 2, and Next stores it under question 3.
        QTest::mouseClick(shownChoice(w)->lblAnswers[1], Qt::LeftButton);
        click(w, "cmdnext");
        QCOMPARE(::stored(3), QList<int>{2});
        QCOMPARE(::stored(1), QList<int>{});
    }

    // The buttons answer their access keys, Alt and the underlined letter; the menus
    // keep their own letters, which no button shares.
    void accessKeys_data() {
        QTest::addColumn<bool>("examMode");
        // The key is a char. Qt::Key values for letters equal their upper-case character codes, so
        // Qt::Key(key) names the key to press.
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Alt+N Next") << false << 'N' << "next";
        QTest::newRow("Alt+W Show Answer") << false << 'W' << "show";
        QTest::newRow("Alt+T Reset") << false << 'T' << "reset";
        QTest::newRow("Alt+A Pause Timer") << false << 'A' << "pause";
        QTest::newRow("Alt+L Flash Card") << false << 'L' << "flash";
        QTest::newRow("Alt+X End Exam") << false << 'X' << "end";
        QTest::newRow("Alt+H Help menu") << false << 'H' << "help";
        QTest::newRow("Alt+F File menu") << false << 'F' << "file";
        // Show Answer is hidden in exam mode: its letter does nothing.
        QTest::newRow("exam mode, Alt+W") << true << 'W' << "nothing";
        QTest::newRow("exam mode, Alt+H Help menu") << true << 'H' << "help";
        QTest::newRow("exam mode, Alt+F File menu") << true << 'F' << "file";
    }
    void accessKeys() {
        QFETCH(bool, examMode);
        QFETCH(char, key);
        QFETCH(QString, effect);
        MessageRecorder messages;
        // One No is queued for whatever confirmation the key raises, Reset or End Exam, so the
        // exam stays open and only the message text is checked.
        messages.answers << false;
        int flashes = 0;
        ChildWindows::Ops ops;
        ops.show = [&](const ChildWindows::Opening&) { ++flashes; };
        // Flash Card opens the explanation text window; the installed show counts the openings, so
        // no real window is needed.
        ChildWindows::install(Kind::ExplanationText, ops);
        frmExam* w = openExamWindow({.examMode = examMode});
        QVERIFY(w);
        // Access keys and menu letters reach only an active window, so the window is shown,
        // activated and waited for before the key is sent.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The clock runs so that Pause Timer has a running timer to stop. It is stopped again at
        // the end so it does not tick into cleanup.
        w->tmrExamTime->start();
        QTest::keyClick(w, Qt::Key(key), Qt::AltModifier);
        // An access key clicks after a short press animation.
        if (effect == QLatin1String("next")) QTRY_COMPARE(w->mintCurQuesInd, 2);
        if (effect == QLatin1String("show")) QTRY_VERIFY(w->showAnswerOn());
        if (effect == QLatin1String("reset")) QTRY_COMPARE(messages.lastText(), QStringLiteral("Do you want to reset the answers"));
        if (effect == QLatin1String("pause")) QTRY_VERIFY(!w->tmrExamTime->isActive());
        if (effect == QLatin1String("flash")) QTRY_COMPARE(flashes, 1);
        if (effect == QLatin1String("end")) QTRY_COMPARE(messages.lastText(), QStringLiteral("Do you want to end the exam"));
        if (effect == QLatin1String("help")) QTRY_VERIFY(w->menu.mnuHelp->isVisible());
        if (effect == QLatin1String("file")) QTRY_VERIFY(w->menu.mnuFile->isVisible());
        // Apart from the expected effect, no key may turn Show Answer on or open a flash card; in
        // exam mode, Alt+W must leave Show Answer off.
        if (effect != QLatin1String("show")) QVERIFY(!w->showAnswerOn());
        if (effect != QLatin1String("flash")) QCOMPARE(flashes, 0);
        // Any menu that a key opened is closed, so no popup stays open into the next row.
        w->menu.mnuHelp->close();
        w->menu.mnuFile->close();
        w->tmrExamTime->stop();
    }

    void endsOfTheList() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // Position 3 of question 1 is answer 3. The pick must survive the trip to the end of the
        // list and back.
        QTest::mouseClick(shownChoice(w)->lblAnswers[2], Qt::LeftButton);
        for (int i = 0; i < 4; ++i) click(w, "cmdnext");
        QCOMPARE(w->strQuestType, QStringLiteral("D"));  // header only
        QCOMPARE(w->lblslno->text(), QStringLiteral("5 of 5"));
        QCOMPARE(messages.shown.size(), 0);
        // Next on the last question shows one message, keeps question 5 and disables Next; going
        // back re-enables it.
        click(w, "cmdnext");
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("You are at the last question"));
        QCOMPARE(w->mintCurQuesInd, 5);
        QVERIFY(!w->cmdnext->isEnabled());
        // Four Previous clicks from question 5 reach question 1, where the saved answer 3 shows
        // again at position 3.
        for (int i = 0; i < 4; ++i) click(w, "cmdPrev");
        QVERIFY(w->cmdnext->isEnabled());
        QCOMPARE(ticked(w), QList<int>{3});
        // Previous on the first question shows its message, disables Previous and leaves the
        // answer shown as it was.
        click(w, "cmdPrev");
        QCOMPARE(messages.lastText(), QStringLiteral("You are at the first question"));
        QCOMPARE(messages.shown.size(), 2);
        QVERIFY(!w->cmdPrev->isEnabled());
        QCOMPARE(ticked(w), QList<int>{3});
    }

    void walks_data() {
        QTest::addColumn<QString>("walk");
        QTest::addColumn<QString>("flagged");  // SQL that marks the questions of the walk
        QTest::addColumn<QList<int>>("visits");
        QTest::addColumn<QString>("empty");    // message when nothing is flagged
        // Visits are QIds in walk order. The unanswered walk marks 2 and 4 attempted, leaving 1, 3
        // and 5. The incorrect walk takes the questions flagged Incorrect, 3 and 4.
        QTest::newRow("bookmarked") << "bookmarked" << "UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (2, 4, 5)"
                                    << QList<int>{2, 4, 5} << "Bookmarked questions are not available";
        QTest::newRow("unanswered") << "unanswered" << "UPDATE QuestIds SET Attempted = 1 WHERE QId IN (2, 4)"
                                    << QList<int>{1, 3, 5} << "Unanswered questions are not available";
        QTest::newRow("incorrect") << "incorrect" << "UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (3, 4)"
                                   << QList<int>{3, 4} << "Incorrect questions are not available";
    }
    void walks() {
        QFETCH(QString, walk);
        QFETCH(QString, flagged);
        QFETCH(QList<int>, visits);
        QFETCH(QString, empty);

        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // A walk starts only when its Module1 flag is set before the matching rev_ method is
        // called. start does both, and an empty walk must clear the flag again.
        bool* flag = walk == QLatin1String("bookmarked")   ? &Module1::gblnRevBookmark
                     : walk == QLatin1String("unanswered") ? &Module1::gblnRevUnAns
                                                           : &Module1::gblnRevIncorrect;
        auto start = [&] {
            *flag = true;
            if (walk == QLatin1String("bookmarked")) w->rev_bookmarkques();
            else if (walk == QLatin1String("unanswered")) w->rev_unansques();
            else w->rev_incorrectques();
        };
        // For the empty unanswered walk, every question is marked attempted first; this is undone
        // before the real walk.
        if (walk == QLatin1String("unanswered")) QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1")));

        // Nothing to walk: the message, the flag cleared, the shown question unchanged.
        click(w, "cmdnext");
        // Moving to question 2 first, then clearing every Incorrect flag, makes it visible that an
        // empty walk leaves the shown question and its "2 of 5" label as they were.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0")));
        start();
        QCOMPARE(messages.lastText(), empty);
        // The empty walk's message is a plain notice, not a question.
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Plain));
        QVERIFY(!*flag);
        QCOMPARE(w->lblslno->text(), QStringLiteral("2 of 5"));
        QCOMPARE(Module1::gintCurQId, 2);
        // Clearing the recorded messages lets the walk itself be required to show none until Next
        // passes its end.
        messages.shown.clear();

        if (walk == QLatin1String("unanswered")) QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0")));
        QVERIFY(Db::exec(flagged));
        // A bookmarked question is one with a bookmark row; leaving it keeps its mark.
        const bool bookmarked = walk == QLatin1String("bookmarked");
        if (bookmarked)
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId) SELECT QId FROM QuestIds WHERE Bookmarked = 1")));
        start();
        QVERIFY(*flag);
        const int n = int(visits.size());
        for (int k = 0; k < n; ++k) {
            if (k > 0) click(w, "cmdnext");
            QCOMPARE(Module1::gintCurQId, visits[k]);
            // The position label counts within the walk: the k-th of n visits reads "k of n", so
            // question 4 of the bookmarked walk reads "2 of 3".
            QCOMPARE(w->lblslno->text(), QStringLiteral("%1 of %2").arg(k + 1).arg(n));
        }
        QCOMPARE(messages.shown.size(), 0);
        // Next past the last visit shows the last-question message and stays. Previous then steps
        // back one place inside the walk, not inside the exam.
        click(w, "cmdnext");
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("You are at the last question"));
        QCOMPARE(Module1::gintCurQId, visits.last());
        click(w, "cmdPrev");
        QCOMPARE(Module1::gintCurQId, visits[n - 2]);
        QCOMPARE(w->lblslno->text(), QStringLiteral("%1 of %2").arg(n - 1).arg(n));
        // The walk added no bookmark to the question shown before it.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMark")), bookmarked ? n : 0);
    }

    // Answering the last unanswered question and pressing Next keeps it shown.
    void unansweredWalkEnd() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // Every question but 3 is marked attempted, so the unanswered walk holds question 3 alone.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId <> 3")));
        Module1::gblnRevUnAns = true;
        w->rev_unansques();
        QCOMPARE(Module1::gintCurQId, 3);
        // Answering it (position 2, answer 2) makes it attempted. Next still keeps it shown, with
        // the last-question message, the pick on screen and the label "1 of 1".
        QTest::mouseClick(shownChoice(w)->lblAnswers[1], Qt::LeftButton);
        click(w, "cmdnext");
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.lastText(), QStringLiteral("You are at the last question"));
        QCOMPARE(Module1::gintCurQId, 3);
        QCOMPARE(ticked(w), QList<int>{2});
        QCOMPARE(w->lblslno->text(), QStringLiteral("1 of 1"));
    }

    void bookmarks_data() {
        QTest::addColumn<bool>("examMode");
        QTest::newRow("learn mode") << false;
        QTest::newRow("exam mode") << true;
    }
    void bookmarks() {
        QFETCH(bool, examMode);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = examMode});
        QVERIFY(w);
        // Each mode has its own box and table: chkBookMark writes BookMark, the BookMark box
        // writes BookMarkExam, and only the mode's own box is visible.
        QCheckBox* box = examMode ? w->BookMark : w->chkBookMark;
        const QString table = examMode ? QStringLiteral("BookMarkExam") : QStringLiteral("BookMark");
        QVERIFY(!box->isHidden());
        QVERIFY((examMode ? w->chkBookMark : w->BookMark)->isHidden());
        QTest::mouseClick(box, Qt::LeftButton);
        // A tick writes its row at once, before the question is left.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 1").arg(table)), 1);
        click(w, "cmdnext");
        // The next question's box shows that question's state, unticked. Leaving question 1 kept
        // its row and set its Bookmarked flag in QuestIds.
        QVERIFY(!box->isChecked());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 1").arg(table)), 1);
        QCOMPARE(count(QStringLiteral("SELECT Bookmarked FROM QuestIds WHERE QId = 1")), 1);
        click(w, "cmdPrev");
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        // Unticking deletes the row at once. Leaving then clears Bookmarked, so the bookmarked
        // walk that follows finds nothing.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 0);
        click(w, "cmdnext");
        // Unticked and left: the question leaves this exam's bookmarked walk.
        QCOMPARE(count(QStringLiteral("SELECT Bookmarked FROM QuestIds WHERE QId = 1")), 0);
        Module1::gblnRevBookmark = true;
        w->rev_bookmarkques();
        QCOMPARE(messages.lastText(), QStringLiteral("Bookmarked questions are not available"));
        QVERIFY(!Module1::gblnRevBookmark);
    }

    void clockStart_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("after");
        // The label right after the start reads one second below the full duration, and each tick
        // takes one second. 999 minutes make 59940 seconds; 59939 shows as 16 hours, 38 minutes
        // and 59 seconds. From 00:00:59, fifty-nine ticks reach 00:00:00 with no message.
        QTest::newRow("1") << 1 << "00:00:59" << 59 << "00:00:00";
        QTest::newRow("60") << 60 << "00:59:59" << 60 << "00:58:59";
        QTest::newRow("61 over the hour") << 61 << "01:00:59" << 60 << "00:59:59";
        QTest::newRow("999") << 999 << "16:38:59" << 1 << "16:38:58";
    }
    void clockStart() {
        QFETCH(int, minutes);
        QFETCH(QString, shown);
        QFETCH(int, ticks);
        QFETCH(QString, after);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.minutes = minutes});
        QVERIFY(w);
        QCOMPARE(w->lblTime->text(), shown);
        // The timer slot is called directly, once per second of exam time, so the test never waits
        // on the real clock.
        for (int i = 0; i < ticks; ++i) w->tmrExamTime_Timer();
        QCOMPARE(w->lblTime->text(), after);
        QCOMPARE(messages.shown.size(), 0);
    }

    void pauseFreezesTheClock() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.minutes = 60});
        QVERIFY(w);
        w->tmrExamTime->start();
        // Pause stops the timer and renames the button; a second click starts the timer again and
        // restores the Pause caption, each caption with its own access key.
        click(w, "cmdPauseTim");
        QVERIFY(!w->tmrExamTime->isActive());
        QCOMPARE(w->cmdPauseTim->text(), QStringLiteral("&Restart Timer"));
        click(w, "cmdPauseTim");
        QVERIFY(w->tmrExamTime->isActive());
        QCOMPARE(w->cmdPauseTim->text(), QStringLiteral("P&ause Timer"));
        w->tmrExamTime->stop();
    }

    // A duration below one minute: "TIME UP", then the login window in place of the
    // window that started the exam.
    void durationBelowOneMinuteIsRefused_data() {
        QTest::addColumn<bool>("fromSettings");
        QTest::newRow("from the mode window") << false;
        QTest::newRow("from the learn-mode settings") << true;
    }
    void durationBelowOneMinuteIsRefused() {
        QFETCH(bool, fromSettings);
        MessageRecorder messages;
        // The starter is the window an exam is opened from: the mode window for exam mode and the
        // learn-mode settings for learn mode, which is why examMode is !fromSettings.
        QWidget* starter = fromSettings ? static_cast<QWidget*>(Windows::load<FrmSettings>())
                                        : static_cast<QWidget*>(Windows::load<frmMode>());
        starter->show();
        QPointer<QWidget> guard(starter);
        // With zero minutes, no exam window is returned. The refusal comes before any wipe, since
        // kBank's AnsSelected row is still there afterwards.
        QVERIFY(!openExamWindow({.examMode = !fromSettings, .minutes = 0}));
        QCOMPARE(messages.lastText(), QStringLiteral("TIME UP"));
        QCOMPARE(messages.lastTitle(), QStringLiteral("Exam Time"));
        QVERIFY(!Windows::find<frmExam>());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsSelected")), 1);  // nothing wiped
        // Once the deferred deletions run, the starter is gone and the login window shows in its
        // place.
        flush();
        QVERIFY(!guard);
        QVERIFY(!Windows::find<frmMode>() && !Windows::find<FrmSettings>());
        QVERIFY(Windows::find<frmLogin>() && Windows::find<frmLogin>()->isVisible());
    }

    void timeOutWithChildOpen_data() {
        QTest::addColumn<int>("child");  // -1: none
        // timeLabel says whether the child receives the remaining time at each tick; the
        // explanation page receives none.
        QTest::addColumn<bool>("timeLabel");
        QTest::newRow("no child") << -1 << false;
        QTest::newRow("review list") << int(Kind::Review) << true;
        QTest::newRow("simulation") << int(Kind::Simulation) << true;
        QTest::newRow("picture drag and drop") << int(Kind::PictureDragDrop) << true;
        QTest::newRow("explanation text") << int(Kind::ExplanationText) << true;
        QTest::newRow("explanation page") << int(Kind::ExplanationHtml) << false;
    }
    void timeOutWithChildOpen() {
        QFETCH(int, child);
        QFETCH(bool, timeLabel);
        MessageRecorder messages;
        ReportOpenings reports;
        // Exam mode with one minute: the clock starts at 00:00:59, so sixty ticks run it out.
        frmExam* w = openExamWindow({.examMode = true, .minutes = 1});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        QTest::mouseClick(shownChoice(w)->lblAnswers[2], Qt::LeftButton);  // the right answer, not yet saved
        // The exam bookmark box writes a BookMarkExam row for question 1. BookMark gets a row for
        // question 4 marked Deleted and one for question 5 that is not.
        QTest::mouseClick(w->BookMark, Qt::LeftButton);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId, Deleted) VALUES (4, 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId, Deleted) VALUES (5, 0)")));

        QStringList labels;
        int closes = 0;
        bool disabledBeforeEnd = false;
        if (child >= 0) {
            const Kind kind = Kind(child);
            ChildWindows::Ops ops;
            // The stand-in child stays open while the clock runs out.
            ops.show = [&, kind](const ChildWindows::Opening&) {
                QVERIFY(w->isChildOpen(kind));
                // The clock is run from inside show, while the window reports the child open, and
                // stops once the exam window is hidden or destroyed. The time-out therefore
                // happens with the child still open.
                for (int i = 0; i < 60 && guard && !guard->isHidden(); ++i) w->tmrExamTime_Timer();
            };
            // Every remaining time passed to the child is recorded. Fifty-nine ticks pass 00:00:58
            // down to 00:00:00, and the sixtieth ends the exam.
            ops.setRemainingTime = [&](const QString& t) { labels << t; };
            ops.closeAtTimeOut = [&, kind] {
                ++closes;
                // By the time closeAtTimeOut runs, the exam window already counts the child as
                // closed.
                QVERIFY(!w->isChildOpen(kind));
                // The review list closes through its End Exam.
                if (kind == Kind::Review) w->cmdEndExam_Click();
            };
            ChildWindows::install(kind, ops);
            w->OpenChildWindow(kind);
        } else {
            // Without a child, 59 ticks reach 00:00:00 with no message. The sixtieth brings the
            // time-out, and by the time it returns, Previous and Next are disabled.
            for (int i = 0; i < 59; ++i) w->tmrExamTime_Timer();
            QCOMPARE(w->lblTime->text(), QStringLiteral("00:00:00"));
            QCOMPARE(messages.shown.size(), 0);
            w->tmrExamTime_Timer();
            disabledBeforeEnd = !w->cmdnext->isEnabled() && !w->cmdPrev->isEnabled();
        }
        // The notice appears once, as the first message. No End Exam question is asked, even when
        // the review list ends through cmdEndExam_Click.
        QCOMPARE(noticesOf(messages, QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")), 1);
        QCOMPARE(messages.shown.first().title, QStringLiteral("Exam Time..."));
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 0);
        QCOMPARE(reports.count, 1);
        if (child >= 0) {
            QCOMPARE(closes, 1);
            QCOMPARE(labels.size(), timeLabel ? 59 : 0);
            if (timeLabel) QCOMPARE(labels.last(), QStringLiteral("00:00:00"));
            QVERIFY(!w->isChildOpen(Kind(child)));
        } else {
            QVERIFY(disabledBeforeEnd);
        }
        // The right answer left on screen is saved and is not counted incorrect.
        QCOMPARE(::stored(1), QList<int>{3});
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 1")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMarkExam")), 0);
        // The exam bookmarks are gone, and BookMark keeps a single row, for question 5.
        // group_concat then gives "5", which reads as 5; two rows would give text such as "4,5",
        // which toInt reads as 0.
        QCOMPARE(count(QStringLiteral("SELECT group_concat(QId) FROM BookMark")), 5);
        // The window is hidden at once and destroyed only when the deferred deletions are
        // delivered.
        QVERIFY(w->isHidden());
        flush();
        QVERIFY(!guard);
        // The report after a time-out: the answer on screen counted, no review of the incorrect ones.
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        // After a time-out, the report offers no review of incorrect questions.
        QVERIFY(!Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        QCOMPARE(reportPercent(), QStringLiteral("20"));
        QCOMPARE(Windows::find<frmGrade>()->lblScoreObt->text(), QStringLiteral("Score Obtained : 200"));
    }

    void timeOutWhileConfirmationShows() {
        // Learn mode, one minute. The handler answers every box Yes; while the End Exam question
        // waits, sixty ticks run the clock out. The exam must still end once, with one notice and
        // one report.
        ReportOpenings reports;
        frmExam* w = openExamWindow({.minutes = 1});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        // Position 2 is answer 1, which is stored by whichever path ends the exam.
        QTest::mouseClick(shownChoice(w)->lblAnswers[1], Qt::LeftButton);
        QList<MsgBox::Shown> shown;
        // The clock runs out while "Do you want to end the exam" waits; the candidate then says Yes.
        MsgBox::setHandler([&](const MsgBox::Shown& s) {
            shown << s;
            if (s.text == QLatin1String("Do you want to end the exam"))
                for (int i = 0; i < 60; ++i) w->tmrExamTime_Timer();
            return true;
        });
        w->cmdEndExam_Click();
        // The handler is cleared right away, so it keeps no reference to this test's locals.
        MsgBox::setHandler(nullptr);
        const auto n = [&](const QString& t) {
            return std::count_if(shown.begin(), shown.end(), [&](const MsgBox::Shown& s) { return s.text == t; });
        };
        QCOMPARE(n(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")), 1);
        QCOMPARE(reports.count, 1);
        QCOMPARE(::stored(1), QList<int>{1});
        flush();
        QVERIFY(!guard);
    }

    // The clock runs out while a real message box waits over the window: the box is
    // closed as its No or OK, the time-out messages follow, the exam ends once and the
    // window goes only after every box has returned.
    void timeOutOverOpenBox_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("nexts");  // Next clicks before the control
        // Four Nexts from question 1 reach question 5, where Next shows the last-question box.
        QTest::newRow("end of the exam") << "Do you want to end the exam" << "cmdEndExam" << 0;
        QTest::newRow("reset") << "Do you want to reset the answers" << "cmdreset" << 0;
        QTest::newRow("last question") << "You are at the last question" << "cmdnext" << 4;
    }
    void timeOutOverOpenBox() {
        QFETCH(QString, box);
        QFETCH(QString, control);
        QFETCH(int, nexts);
        // With no handler, the message boxes are real QMessageBox windows with their own modal
        // loops, which the poll below has to find and answer.
        MsgBox::setHandler(nullptr);
        ReportOpenings reports;
        frmExam* w = openExamWindow({.minutes = 1});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        QApplication::setActiveWindow(w);
        QTest::mouseClick(shownChoice(w)->lblAnswers[2], Qt::LeftButton);  // the right answer, not yet saved
        for (int i = 0; i < nexts; ++i) click(w, "cmdnext");

        QStringList seen;
        QList<QPointer<QMessageBox>> handled;
        // Every 5 ms the poll looks at the active modal widget. Each box is handled once, tracked
        // through QPointer, so a closed box reads null.
        int polls = 0;
        QTimer poll;
        poll.setInterval(5);
        // At 5 ms a poll, the 4000-poll limit gives the run about 20 seconds before every box is
        // closed.
        connect(&poll, &QTimer::timeout, [&] {
            if (++polls > 4000) {  // a safety net, so a fault fails the test instead of hanging it
                MsgBox::closeAll();
                return;
            }
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!b || !b->isVisible() || handled.contains(b)) return;
            handled << b;
            seen << b->text();
            // Only the box under test gets the clock run-out; every other box, the time-out notice
            // included, is answered with OK.
            if (b->text() == box) {
                // From a timer of its own: a timer does not fire again while its slot
                // runs, and this poll must answer the boxes the time-out opens.
                QTimer::singleShot(0, w, [&] {
                    for (int i = 0; i < 60 && guard; ++i) w->tmrExamTime_Timer();
                });
            } else {
                QTest::mouseClick(b->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        poll.start();
        // The click returns only after every modal loop it opened has returned, which is why the
        // poll is stopped after it.
        click(w, qPrintable(control));
        poll.stop();

        // Exactly two boxes appear: the one under test, closed by the time-out, and then the
        // notice. No second ending, and no box left open.
        QCOMPARE(seen, (QStringList{box, QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")}));
        QCOMPARE(reports.count, 1);
        QCOMPARE(MsgBox::openCount(), 0);
        QCOMPARE(::stored(1), QList<int>{3});  // saved once, by the end of the exam or by Next
        flush();
        QVERIFY(!guard);
        QVERIFY(Windows::find<frmGrade>());
    }

    // The clock runs out while the About box, shown modally from the review list, is
    // open: the box closes as its OK, the list closes through its End Exam, the exam ends once.
    void timeOutOverTheAboutBox() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.minutes = 1});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        bool aboutReturned = false;
        ChildWindows::Ops list;
        // The review list opens the About box modally. A zero-time timer queued before it runs the
        // clock out from inside the About box's loop, and aboutReturned shows that showFrom came
        // back after the time-out.
        list.show = [&](const ChildWindows::Opening&) {
            QTimer::singleShot(0, w, [&] {
                QVERIFY(Windows::find<frmAbout>() && Windows::find<frmAbout>()->isVisible());
                for (int i = 0; i < 60 && guard; ++i) w->tmrExamTime_Timer();
            });
            frmAbout::showFrom(true);
            aboutReturned = true;
        };
        // At the time-out, the list closes through End Exam, which must not ask its question.
        list.closeAtTimeOut = [&] { w->cmdEndExam_Click(); };
        ChildWindows::install(Kind::Review, list);
        click(w, "cmdReview");
        QVERIFY(aboutReturned);
        QCOMPARE(noticesOf(messages, QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")), 1);
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 0);
        flush();
        // The About box is gone once the deletions run, and the report offers no review of
        // incorrect questions.
        QVERIFY(!Windows::find<frmAbout>());
        QVERIFY(!guard);
        QVERIFY(Windows::find<frmGrade>() && !Windows::find<frmGrade>()->cmdrevincor->isEnabled());
    }

    // Back from the review list without a jump, the boxes show what is stored.
    void bookmarkBoxesAfterReview_data() {
        QTest::addColumn<bool>("examMode");
        QTest::newRow("learn mode") << false;
        QTest::newRow("exam mode") << true;
    }
    void bookmarkBoxesAfterReview() {
        QFETCH(bool, examMode);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = examMode});
        QVERIFY(w);
        QCheckBox* box = examMode ? w->BookMark : w->chkBookMark;
        ChildWindows::Ops ops;
        bool reviewed = false;
        ops.show = [&](const ChildWindows::Opening&) { reviewed = true; };
        ChildWindows::install(Kind::Review, ops);
        // The box is ticked before Review. The list changes nothing, so on return the box still
        // shows the stored tick and the other mode's box stays unticked.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        click(w, "cmdReview");
        QVERIFY(reviewed);
        QVERIFY(box->isChecked());
        QVERIFY(!(examMode ? w->chkBookMark : w->BookMark)->isChecked());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 1")
                           .arg(examMode ? QStringLiteral("BookMarkExam") : QStringLiteral("BookMark"))),
                 1);
        // Unticked before Review: unticked after it.
        QTest::mouseClick(box, Qt::LeftButton);
        click(w, "cmdReview");
        QVERIFY(!box->isChecked());
        // The clock is stopped so it cannot tick into cleanup.
        w->tmrExamTime->stop();
    }

    // End Exam, the close box and File > Exit ask alike; No keeps the exam and its clock.
    // Back from the review list, Previous and Next are enabled exactly when the walk in
    // force has a question that way, wherever the list left the window; the position
    // label gives the shown question's place, in the exam once the list ended a walk.
    void navigationAfterReview_data() {
        QTest::addColumn<int>("from");        // the position Review is pressed on; 0: at the end of a walk of 2 and 4
        QTest::addColumn<QString>("review");  // what the list does: close, jump:N, bookmarked
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("label");
        // Each row gives where the window ends up, which buttons are enabled and the label.
        // "closed on the last" keeps question 5 with Next off. "bookmarked walk, first of two"
        // starts a walk of 2 and 4, so Previous is off and the label reads "1 of 2".
        QTest::newRow("closed on the first") << 1 << "close" << 1 << false << true << "1 of 5";
        QTest::newRow("closed on the third") << 3 << "close" << 3 << true << true << "3 of 5";
        QTest::newRow("closed on the last") << 5 << "close" << 5 << true << false << "5 of 5";
        QTest::newRow("jump back to the first") << 3 << "jump:1" << 1 << false << true << "1 of 5";
        QTest::newRow("jump to the fourth") << 1 << "jump:4" << 4 << true << true << "4 of 5";
        QTest::newRow("jump to the last") << 2 << "jump:5" << 5 << true << false << "5 of 5";
        QTest::newRow("bookmarked walk, first of two") << 5 << "bookmarked" << 2 << false << true << "1 of 2";
        // A list closed at the end of a walk ends the walk: the window stays on question 4, the
        // label becomes "4 of 5" and both directions open again.
        QTest::newRow("closed at the end of a walk") << 0 << "close" << 4 << true << true << "4 of 5";
        QTest::newRow("a walk, then a jump") << 0 << "jump:3" << 3 << true << true << "3 of 5";
    }
    void navigationAfterReview() {
        QFETCH(int, from);
        QFETCH(QString, review);
        QFETCH(int, at);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(QString, label);
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        if (from == 0) {
            // A bookmarked walk of questions 2 and 4, walked to its end.
            QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Bookmarked = CASE WHEN \"Index\" IN (2, 4) THEN 1 ELSE 0 END")));
            Module1::gblnRevBookmark = true;
            w->rev_bookmarkques();
            click(w, "cmdnext");
            QCOMPARE(w->lblslno->text(), QStringLiteral("2 of 2"));
            from = 4;
        }
        // Both conditions stop the loop: on a plain start it clicks from - 1 times, and after the
        // walk the window already stands on 4.
        for (int i = 1; i < from && w->mintCurQuesInd < from; ++i) click(w, "cmdnext");
        QCOMPARE(w->mintCurQuesInd, from);
        ChildWindows::Ops ops;
        // The installed list acts as a real one could. It either jumps to a question, unloading
        // the shown kind's controls before drawing it, or starts the bookmarked walk of 2 and 4.
        ops.show = [&](const ChildWindows::Opening&) {
            if (review.startsWith(QLatin1String("jump:"))) {
                const int index = review.mid(5).toInt();  // each question's position is its id
                w->mintCurQuesInd = index;
                w->UnloadTypeControls(w->strQuestType);
                w->DispQuestNOpts(index);
            } else if (review == QLatin1String("bookmarked")) {
                QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Bookmarked = CASE WHEN \"Index\" IN (2, 4) THEN 1 ELSE 0 END")));
                Module1::gblnRevBookmark = true;
                w->rev_bookmarkques();
            }
        };
        ChildWindows::install(Kind::Review, ops);
        click(w, "cmdReview");
        QCOMPARE(w->mintCurQuesInd, at);
        QCOMPARE(w->lblslno->text(), label);
        QCOMPARE(w->cmdPrev->isEnabled(), previous);
        QCOMPARE(w->cmdnext->isEnabled(), next);
        // An enabled button goes somewhere: no "You are at the first question".
        if (previous) click(w, "cmdPrev");
        else click(w, "cmdnext");
        QVERIFY(w->mintCurQuesInd != at);
        QCOMPARE(messages.shown.size(), 0);
        // The walk flag is cleared, since cleanup does not reset it.
        Module1::gblnRevBookmark = false;
    }

    void endExam_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("how");
        QTest::newRow("End Exam, No") << false << "End Exam";
        QTest::newRow("End Exam, Yes") << true << "End Exam";
        QTest::newRow("close box, No") << false << "close box";
        QTest::newRow("close box, Yes") << true << "close box";
        QTest::newRow("File > Exit, No") << false << "Exit";
        QTest::newRow("File > Exit, Yes") << true << "Exit";
    }
    void endExam() {
        QFETCH(bool, yes);
        QFETCH(QString, how);
        MessageRecorder messages;
        ReportOpenings reports;
        frmExam* w = openExamWindow({.examMode = true});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        w->tmrExamTime->start();
        QTest::mouseClick(shownChoice(w)->lblAnswers[2], Qt::LeftButton);
        QTest::mouseClick(w->BookMark, Qt::LeftButton);
        // The Deleted BookMark row for question 4 must be gone after a Yes and kept after a No.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId, Deleted) VALUES (4, 1)")));
        // One reply is queued for the End Exam question, which all three ways of ending ask alike.
        messages.answers << yes;
        if (how == QLatin1String("close box")) w->close();
        else if (how == QLatin1String("Exit")) w->menu.mnuExit->trigger();
        else click(w, "cmdEndExam");
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 1);
        QCOMPARE(messages.shown.first().title, QStringLiteral("End Exam"));
        QCOMPARE(int(messages.shown.first().kind), int(MsgBox::Kind::Question));
        if (!yes) {
            // No keeps everything: the window shown, the clock running, the pick on screen,
            // nothing saved (the start wiped kBank's row) and both bookmark rows still there.
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(!w->isHidden());
            QVERIFY(w->tmrExamTime->isActive());
            QCOMPARE(ticked(w), QList<int>{3});
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsSelected")), 0);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMarkExam")), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMark")), 1);
            w->tmrExamTime->stop();
            return;
        }
        // Yes saves the pick, empties both bookmark tables and opens the report once.
        QCOMPARE(reports.count, 1);
        QCOMPARE(::stored(1), QList<int>{3});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMarkExam")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMark")), 0);
        // Pressed again before the window is gone: nothing more happens.
        w->cmdEndExam_Click();
        QCOMPARE(reports.count, 1);
        flush();
        QVERIFY(!guard);
        // The answer on screen at End Exam is counted; the review of the incorrect ones is offered.
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        // After End Exam, the report offers the review of incorrect questions, unlike after a
        // time-out.
        QVERIFY(Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        QCOMPARE(reportPercent(), QStringLiteral("20"));
    }

    // A bookmark box whose write is refused goes back to what is stored, and the
    // refusal is said once.
    void refusedBookmarkGoesBack_data() {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<bool>("untick");  // the box is ticked and stored first
        QTest::newRow("learn box, tick") << false << false;
        QTest::newRow("learn box, untick") << false << true;
        QTest::newRow("exam box, tick") << true << false;
        QTest::newRow("exam box, untick") << true << true;
    }
    void refusedBookmarkGoesBack() {
        QFETCH(bool, examMode);
        QFETCH(bool, untick);
        frmExam* w = openExamWindow({.examMode = examMode});
        QVERIFY(w);
        QCheckBox* box = examMode ? w->BookMark : w->chkBookMark;
        const QString table = examMode ? QStringLiteral("BookMarkExam") : QStringLiteral("BookMark");
        // For an untick, the box is first ticked and stored before the recorder exists, so only
        // the refused click's message is counted.
        if (untick) QTest::mouseClick(box, Qt::LeftButton);
        MessageRecorder messages;
        {
            // The refusal lasts as long as fail does, so the braces confine it to one click. It
            // names the statement that the click runs: a DELETE to untick, an INSERT to tick.
            const TestSupport::FailingStatements fail((untick ? QStringLiteral("DELETE FROM ") : QStringLiteral("INSERT INTO ")) + table);
            QTest::mouseClick(box, Qt::LeftButton);
        }
        // The box returns to what is stored: ticked when unticking failed, unticked when ticking
        // failed.
        QCOMPARE(box->isChecked(), untick);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 1").arg(table)), untick ? 1 : 0);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith(QStringLiteral("The database reported an error, and the bookmark was not saved.")),
                 qPrintable(messages.shown[0].text));
        // The next click stores again.
        QTest::mouseClick(box, Qt::LeftButton);
        // With the refusal over, a click on the restored box stores its new state.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE QId = 1").arg(table)), untick ? 0 : 1);
    }

    // Next whose save fails, by a refused write or a key that cannot be read: said once
    // in the words that fit, the candidate stays with the answer on screen, nothing is
    // stored and the question is not counted wrong.
    void failedSaveOnNext_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::newRow("write refused") << "INSERT INTO AnsSelected"
                                       << "The database reported an error, and the answer was not saved.";
        // This row fails the read of question 1's correct answers rather than the write, and it
        // must produce the other message.
        QTest::newRow("key unreadable") << "FROM Answers WHERE QId = ? AND CorrectAns = 1"
                                        << "The database reported an error, and the question could not be read.";
    }
    void failedSaveOnNext() {
        QFETCH(QString, failing);
        QFETCH(QString, message);
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // Position 1 is answer 7.
        QTest::mouseClick(shownChoice(w)->lblAnswers[0], Qt::LeftButton);  // a wrong option
        // Incorrect and Attempted are packed into one number, Incorrect * 2 + Attempted, so one
        // comparison shows that neither flag changed; Incorrect 1 with Attempted 0 reads 2.
        const QString flagsSql = QStringLiteral("SELECT Incorrect * 2 + Attempted FROM QuestIds WHERE QId = 1");
        const int flags = count(flagsSql);
        MessageRecorder messages;
        {
            const TestSupport::FailingStatements fail(failing);
            click(w, "cmdnext");
        }
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith(message), qPrintable(messages.shown[0].text));
        // The failed Next keeps question 1 with its pick, and nothing is stored.
        QCOMPARE(Module1::gintCurQId, 1);
        QCOMPARE(ticked(w), QList<int>{1});
        QCOMPARE(stored(1), QList<int>{});
        QCOMPARE(count(flagsSql), flags);
        // Once the database answers again, the same Next stores it and moves on.
        click(w, "cmdnext");
        QCOMPARE(Module1::gintCurQId, 2);
        QCOMPARE(stored(1), QList<int>{7});
        QCOMPARE(messages.shown.size(), 1);
    }

    // End Exam whose save the database refuses: the exam goes on as it was.
    void endExamRefusedSave_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("clock running") << false;
        QTest::newRow("clock paused") << true;
    }
    void endExamRefusedSave() {
        QFETCH(bool, paused);
        MessageRecorder messages;
        ReportOpenings reports;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        w->tmrExamTime->start();
        if (paused) click(w, "cmdPauseTim");
        QTest::mouseClick(shownChoice(w)->lblAnswers[2], Qt::LeftButton);
        QTest::mouseClick(w->chkBookMark, Qt::LeftButton);
        // A SQLite trigger aborts every insert into AnsSelected, so the save at End Exam fails for
        // the rest of the test.
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AnsSelected BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        // Yes to the End Exam question, so the exam reaches its save.
        messages.answers << true;
        click(w, "cmdEndExam");
        flush();
        // The exam goes on: the window survives the deletions, no report opens, and the clock
        // keeps its earlier state and caption. The pick and the learn-mode bookmark are kept as
        // well.
        QVERIFY(guard);
        QVERIFY(!w->isHidden());
        QCOMPARE(reports.count, 0);
        QCOMPARE(w->tmrExamTime->isActive(), !paused);
        QCOMPARE(w->cmdPauseTim->text(), paused ? QStringLiteral("&Restart Timer") : QStringLiteral(" P&ause Timer"));
        QCOMPARE(ticked(w), QList<int>{3});
        QVERIFY(w->chkBookMark->isChecked());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMark WHERE QId = 1")), 1);
        w->tmrExamTime->stop();
    }

    // The review of the incorrect questions after grading: read-only, walked in order.
    void reviewAfterGrading() {
        // The tables are set as a graded exam leaves them: question 1 answered wrong with answer
        // 1, question 3 unanswered and incorrect, questions 2 and 4 right. The window is loaded
        // directly, not started, so nothing is wiped.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsSelected")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1)")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId = 1")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 0, Incorrect = 1 WHERE QId = 3")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 0 WHERE QId IN (2, 4)")));
        Module1::gblnPostGradeReview = true;
        MessageRecorder messages;
        frmExam* w = Windows::load<frmExam>();
        // The walk of incorrect questions holds questions 1 and 3, in that order.
        w->rev_incorrectques();
        QCOMPARE(Module1::gintCurQId, 1);
        QCOMPARE(w->lblslno->text(), QStringLiteral("1 of 2"));
        QCOMPARE(w->lblansstatusinrevmode->text(), QStringLiteral("     Incorrectly answered      "));
        // The correct option holds the selection; the one chosen is light red.
        QCOMPARE(ticked(w), QList<int>{3});
        // Question 1 shows answers 7, 1, 3: position 2 is the chosen answer 1 in light red, and
        // position 3 is the correct 3 in light green.
        QCOMPARE(shownChoice(w)->lblAnswers[1]->palette().color(QPalette::Window), QColor(255, 192, 192));
        QCOMPARE(shownChoice(w)->lblAnswers[2]->palette().color(QPalette::Window), QColor(192, 255, 192));
        QVERIFY(!w->lblexplninrev->isHidden());
        QCOMPARE(w->lblexplninrev->text(), QStringLiteral("Explanation\r\nBecause."));
        // Show Answer is visible but disabled, while Reset and both bookmark boxes are hidden, so
        // the review cannot change anything.
        QVERIFY(!w->cmdShowAns->isHidden() && !w->cmdShowAns->isEnabled());
        QVERIFY(w->cmdreset->isHidden());
        QVERIFY(w->chkBookMark->isHidden() && w->BookMark->isHidden());
        click(w, "cmdnext");
        QCOMPARE(Module1::gintCurQId, 3);
        QCOMPARE(w->lblslno->text(), QStringLiteral("2 of 2"));
        QCOMPARE(w->lblansstatusinrevmode->text(), QStringLiteral("     Un-answered     "));
        click(w, "cmdnext");
        QCOMPARE(messages.lastText(), QStringLiteral("You are at the last question"));
        QCOMPARE(Module1::gintCurQId, 3);
        // Walking the review wrote nothing: the stored answer, the row count and the two Incorrect
        // flags are as they were set.
        QCOMPARE(::stored(1), QList<int>{1});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM AnsSelected")), 1);
        QCOMPARE(count(QStringLiteral("SELECT sum(Incorrect) FROM QuestIds")), 2);
        // End Exam in this review closes it without the question and clears the post-grade flag.
        click(w, "cmdEndExam");
        QVERIFY(!Module1::gblnPostGradeReview);
        QVERIFY(w->isHidden());
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 0);
    }

    void savedResultViewWritesNothing() {
        // Question 1 holds the wrong answer 1; question 2 holds 5, which is correct, and 9, which
        // is not. The window is loaded directly with gblnSavedResult set.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsSelected")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (2, 5)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (2, 9)")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId IN (1, 2)")));
        Module1::gblnSavedResult = true;
        MessageRecorder messages;
        frmExam* w = Windows::load<frmExam>();
        // All five questions of the bank are counted in the view.
        QCOMPARE(Module1::gintNofQues, 5);
        QCOMPARE(w->lblslno->text(), QStringLiteral("1 of 5"));
        // End Exam becomes Close, the clock is stopped and its label hidden, and Review is
        // disabled.
        QCOMPARE(w->cmdEndExam->text(), QStringLiteral("&Close"));
        QVERIFY(!w->tmrExamTime->isActive());
        QVERIFY(w->lblTime->isHidden());
        QVERIFY(!w->cmdReview->isEnabled());
        QVERIFY(!w->lblansstatusinrevmode->isHidden());
        QCOMPARE(w->lblansstatusinrevmode->text(), QStringLiteral("     Incorrectly answered      "));
        // "S": the correct option holds the selection now.
        QCOMPARE(ticked(w), QList<int>{3});
        QCOMPARE(shownChoice(w)->lblAnswers[1]->palette().color(QPalette::Window), QColor(255, 192, 192));
        QCOMPARE(shownChoice(w)->lblAnswers[2]->palette().color(QPalette::Window), QColor(192, 255, 192));
        // The options cannot be changed in this view.
        QVERIFY(!shownChoice(w)->answerButtons[0]->isEnabled());
        click(w, "cmdnext");
        // "M": both correct ticked and green, the wrong tick light red, the rest neutral.
        QCOMPARE(ticked(w), (QList<int>{1, 3, 4}));
        QCOMPARE(shownChoice(w)->lblAnswers[0]->palette().color(QPalette::Window), QColor(192, 255, 192));
        QCOMPARE(shownChoice(w)->lblAnswers[2]->palette().color(QPalette::Window), QColor(255, 192, 192));
        QCOMPARE(shownChoice(w)->lblAnswers[3]->palette().color(QPalette::Window), QColor(192, 255, 192));
        // Viewing wrote nothing: the answers, the bookmarks and the Bookmarked flags are as they
        // were.
        QCOMPARE(::stored(1), QList<int>{1});
        QCOMPARE((::stored(2)), (QList<int>{5, 9}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM BookMark")), 0);
        QCOMPARE(count(QStringLiteral("SELECT sum(Bookmarked) FROM QuestIds")), 0);
        // Close ends the view without asking anything.
        click(w, "cmdEndExam");
        QCOMPARE(messages.shown.size(), 0);
        QVERIFY(w->isHidden());
        Module1::gblnSavedResult = false;
    }
};

// QTEST_MAIN builds a main function that creates the application and runs each private slot with
// its data rows between init and cleanup. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestExamWindow)
#include "tst_examwindow.moc"
