// Testlets and simlets in the exam window, driven as a candidate drives them: ticks
// stored per sub-question and shown again, Reset and Show Answer, the read-only
// marking, a refused write, and the panels' scroll ranges.

#include "db/database.h"
#include "panellayout.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/testletpanel.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

// Registers QList<int> as a meta-type so the data functions can use it as a column type and the
// test functions can read it back with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Long enough to wrap over several lines in a sub-question row. bank() puts it into each option of
// testlet 1's third sub-question, and longQuestions() puts it into explanations and options, so
// those rows overflow their areas.
const QString kLong = QStringLiteral(
    "A long answer that wraps over several lines of the sub-question area, so that the rows below it need the "
    "scroll bar to be reached at every text size the candidate may choose; it keeps on going for a while.");

// 1 testlet (S, M with correct 2 and 3, S with long options), 2 simlet (M, S),
// 3 single choice, 4 testlet of one sub-question, 5 testlet with a large picture.
QString bank() {
    // Some rows go in out of key order: SubQid 3 comes before 1, and AnsId 3 before 1 and 2. The
    // panel must therefore sort on its own, and the tests check that it does (answerIds {1, 2,
    // 3}). Texts with '&' check that labels show the ampersand literally. The '%1' in the third
    // sub-question's options is replaced by kLong through the .arg below.
    return QStringLiteral(R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (1, 'T', 'TL', 1, 'Because & why.');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (2, 'S', 'SML', 1, 'Sim reason.');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Pick one', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'T4', 'TL', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'T5', 'TL', 1);
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (1, 'Scenario & text', 3, 'NA');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (1, 3, 'Third', 'S');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (1, 1, 'First & sub', 'S');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (1, 2, 'Second', 'M');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 1, 3, 'd', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 1, 1, 'a', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 1, 2, 'b & c', 1);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 2, 1, 'm1', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 2, 2, 'm2', 1);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 2, 3, 'm3', 1);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 2, 4, 'm4', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 3, 1, 'L1 %1', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 3, 2, 'L2 %1', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 3, 3, 'L3 %1', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 3, 4, 'L4 %1', 1);
INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (2, 'Task & text', 2, 'NA');
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (2, 1, 'Sim one', 'M');
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (2, 2, 'Sim two', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 1, 1, 's1', 0);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 1, 2, 's2', 1);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 1, 3, 's3', 1);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 2, 1, 't1', 1);
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 2, 2, 't2', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (3, 1, 'x', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (3, 2, 'y', 0);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1, 3);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (2, 2, 3);
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (4, 'Short', 1, 'NA');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (4, 1, 'Only', 'S');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (4, 1, 1, 'o1', 0);
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (4, 1, 2, 'o2', 1);
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (5, 'Pictured', 1, 'exhibits/big.png');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (5, 1, 'Look', 'S');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (5, 1, 1, 'p1', 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 1);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 2);
INSERT INTO QuestIds ("Index", QId) VALUES (3, 3);
INSERT INTO QuestIds ("Index", QId) VALUES (4, 4);
INSERT INTO QuestIds ("Index", QId) VALUES (5, 5);
)")
        .arg(kLong);
}

// Reads the first column of the first row of a query as an int. -1 is passed to Db::scalar as its
// third argument. Tests use it for counts and for single flags such as Attempted or Incorrect.
int count(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }

// The stored ticks of a testlet sub-question, in AnsId order.
QList<int> ticksOf(int qid, int sub, const QString& table = QStringLiteral("Testlet_ScAns")) {
    // The values returned are AnsSel, not row numbers. Rows are shown in AnsId order, and a stored
    // tick holds its AnsId, so for these banks the list reads as the 1-based rows ticked. For
    // example, ticking row 2 of sub-question 1 gives {2}. An unticked answer is 0 and is filtered
    // out.
    QList<int> out;
    // The table name is spliced in with arg() because a bound parameter can only stand for a
    // value. This lets the same query read Simlet_Ans.
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSel FROM %1 WHERE Qid = ? AND SubQid = ? AND AnsSel <> 0 ORDER BY AnsId")
                                 .arg(table),
                             {qid, sub});
    while (q.next()) out << q.value(0).toInt();
    // Empty when nothing is stored for that sub-question, which the Reset and Show Answer cases
    // compare against.
    return out;
}
// A missing row gives whatever count() falls back to, not 0. The tests only ask about
// sub-questions that exist.
int scoreOf(int qid, int sub) {
    return count(QStringLiteral("SELECT score FROM Testlet_ScSubQus WHERE Qid = ? AND SubQid = ?"), {qid, sub});
}

// Rows (1-based) ticked on screen.
QList<int> onScreen(const ScenarioPanel* p) {
    // Index i of answerButtons is row i + 1. This keeps the result comparable with the 1-based row
    // lists used by tick() and ticksOf().
    QList<int> out;
    for (int i = 0; i < p->answerButtons.size(); ++i)
        if (p->answerButtons[i]->isChecked()) out << i + 1;
    // Reflects only the widgets, so it can differ from the database, for example while Show Answer
    // reveals ticks it has not stored.
    return out;
}

// Everything the candidate's answers are kept in.
QString answerState() {
    // One snapshot of every table a candidate's actions can write: ticks, scores, and the
    // attempted, incorrect and bookmark flags. Two snapshots compare equal only if no write
    // happened in between.
    QStringList rows;
    for (const char* sql : {"SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY Qid, SubQid, AnsId",
                            "SELECT Qid, SubQid, score FROM Testlet_ScSubQus ORDER BY Qid, SubQid",
                            "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY Qid, SubQid, AnsId",
                            "SELECT Qid, SubQid, Score FROM Simlet_SubQus ORDER BY Qid, SubQid",
                            "SELECT QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY QId"}) {
        // Each query is read column by column through the record, so the same loop serves the five
        // differently shaped selects.
        QSqlQuery q = Db::select(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i) f << q.value(i).toString();
            rows << f.join(u',');
        }
    }
    // Fields are joined with commas and rows with semicolons. Because each select has an ORDER BY,
    // the string is stable between calls.
    return rows.join(u';');
}

// The row is 1-based like the rest of the helpers. The colour is the label's Window role, which
// the panel sets to kCorrect, kWrong or white when marking.
QColor labelColour(const ScenarioPanel* p, int row) { return p->answerLabels[row - 1]->palette().color(QPalette::Window); }

// Runs pending deleteLater() requests right away. Widgets are then gone before the next step, such
// as destroying the temporary environment or taking a snapshot after the exam ends.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// 6 a testlet whose every text is long, with a wide picture; 7 a simlet with a long task.
// Everything overflows its area at every text size.
QString longQuestions() {
    // Nine lines of scenario are later joined with SQLite's char(13, 10) between quoted pieces.
    // The stored text therefore holds CR LF line breaks that cannot be written inside a plain SQL
    // literal.
    QStringList scenario;
    for (int i = 1; i <= 9; ++i)
        scenario << QStringLiteral("Line %1 of the scenario: router R%1 sends its updates to the neighbours named in "
                                   "its configuration, and the engineer checks each of them in turn.")
                        .arg(i);
    // A sub-question text long enough to wrap, used as %2 for both the testlet and the simlet.
    const QString sub = QStringLiteral("What does the engineer see on R3 when the second neighbour stops answering and the "
                                       "dead interval runs out? (Choose two.)");
    // %1 is the joined scenario, %2 the long sub-question, and %3 is kLong, which fills the
    // explanations and the options. Testlet 6 also uses the 1500 × 600 picture, so both its bars
    // must appear. Its row says it has four sub-questions, but only the first two have answers.
    return QStringLiteral(R"(
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (6, 'T6', 'TL', 1, '%3');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (7, 'S7', 'SML', 1, '%3');
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (6, '%1', 4, 'exhibits/big.png');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (6, 1, '%2', 'M'), (6, 2, 'Two', 'S'),
 (6, 3, 'Three', 'S'), (6, 4, 'Four', 'S');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (6, 1, 1, '%3', 1), (6, 1, 2, '%3 Two.', 1),
 (6, 1, 3, '%3 Three.', 0), (6, 1, 4, '%3 Four.', 0), (6, 2, 1, 'a', 1), (6, 2, 2, 'b', 0);
INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (7, '%1', 2, 'NA');
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (7, 1, '%2', 'M'), (7, 2, 'Two', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (7, 1, 1, '%3', 1), (7, 1, 2, '%3 Two.', 1),
 (7, 1, 3, '%3 Three.', 0), (7, 1, 4, '%3 Four.', 0), (7, 2, 1, 'a', 1), (7, 2, 2, 'b', 0);
INSERT INTO QuestIds ("Index", QId) VALUES (6, 6), (7, 7);
)")
        .arg(scenario.join(QStringLiteral("' || char(13, 10) || '")), sub, kLong);
}

}  // namespace

// Each test function gets a fresh TempEnvironment from init(), so stored ticks and the window
// never carry over from one test to the next.
class TestScenarioPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Fetches the panel the window keeps for a question type code. The tests use TL and SML as
    // stored in Questions.QType.
    static TestletPanel* testlet(frmExam* w) { return w->panelAs<TestletPanel>(QStringLiteral("TL")); }
    static SimletPanel* simlet(frmExam* w) { return w->panelAs<SimletPanel>(QStringLiteral("SML")); }
    // subButtons is indexed by sub-question number. Index 1 is the first sub-question, as the
    // colour checks on subButtons[1] to [4] show. A real mouse click goes through the same path a
    // candidate's does.
    static void subButton(ScenarioPanel* p, int k) { QTest::mouseClick(p->subButtons[k], Qt::LeftButton); }
    // Rows are 1-based and each is clicked once. Clicking a row that is already ticked changes its
    // state again rather than leaving it alone.
    static void tick(ScenarioPanel* p, const QList<int>& rows) {
        for (int r : rows) p->answerButtons[r - 1]->click();
    }
    // Steps with Next or Prev until mintCurQuesInd equals the position. Each click must move the
    // index, so this helper is only used where moving cannot be refused.
    static void goTo(frmExam* w, int position) {
        while (w->mintCurQuesInd < position) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        while (w->mintCurQuesInd > position) QTest::mouseClick(w->cmdPrev, Qt::LeftButton);
    }

private slots:
    // The bank is loaded first. Then the 1500 × 600 picture is written where Exp_Path
    // 'exhibits/big.png' points, under the folder that setProgramFolder makes the program's root.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(bank()));
        QDir(env->root()).mkpath(QStringLiteral("exhibits"));
        QImage big(1500, 600, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        QVERIFY(big.save(env->root() + QStringLiteral("/exhibits/big.png")));
        Platform::setProgramFolder(env->root());
        // Clears the saved-result, post-grade and review flags so that each test starts in the
        // candidate's writable mode. readOnlyMarking sets one of them.
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
    }
    // The window is unloaded and its deferred deletes are run before env is reset. The global
    // flags are cleared again so that a read-only test cannot leak its mode into the next one.
    void cleanup() {
        Windows::unload<frmExam>();
        flush();
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        env.reset();
    }

    // Opening the exam lands on testlet 1, sub-question 1. Its Exp_Path is 'NA', so the picture
    // and both scenario bars stay hidden, and in candidate mode the explanation label is not
    // shown.
    void loadsTheFirstSubQuestion() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        TestletPanel* t = testlet(w);
        QCOMPARE(w->strQuestType, QStringLiteral("TL"));
        QVERIFY(t->frascnario->isVisible() && t->subFrame->isVisible());
        // The count in the introduction agrees with the three sub-questions stored for Qid 1, and
        // the text ends with CR LF.
        QCOMPARE(t->lblscqu0->text(), QStringLiteral("This kind of task involves a scenario based testlet. It consists of the "
                                                     "description of the scenario and questions based on the scenario. It "
                                                     "contains 3 questions that relate to the scenario below\r\n"));
        QCOMPARE(t->lblscqu1_0->text(), QStringLiteral("Scenario & text"));
        QCOMPARE(t->subText->text(), QStringLiteral("First & sub"));
        QCOMPARE(t->answerLabels[1]->text(), QStringLiteral("b & c"));
        // Sorted by AnsId although AnsId 3 was inserted first.
        QCOMPARE(t->answerIds, (QList<int>{1, 2, 3}));
        // The current sub-question's button is kCurrent and the others in use are kInUse. Button 4
        // is disabled because testlet 1 has only three sub-questions.
        QCOMPARE(t->subButtons[1]->palette().color(QPalette::Button), ScenarioPanel::kCurrent);
        QCOMPARE(t->subButtons[3]->palette().color(QPalette::Button), ScenarioPanel::kInUse);
        QVERIFY(t->subButtons[3]->isEnabled() && !t->subButtons[4]->isEnabled());
        QVERIFY(t->picscqus->isHidden() && t->VScTestletQus->isHidden() && t->HScTestletQus->isHidden());
        QVERIFY(!t->lbltestletexpln->isVisible());
    }

    // Ticks stored on every switch and move come back; nothing of another question changes.
    void ticksComeBack() {
        // Walks through all three sub-questions of testlet 1, each answered correctly, leaves and
        // comes back. It checks that switching and Next store the ticks and that Prev shows them
        // again.
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        // A tick stored beforehand on question 4 must still be there at the end, which shows that
        // storing testlet 1 writes only its own rows.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Testlet_ScAns SET AnsSel = 2 WHERE Qid = 4 AND AnsId = 2")));
        TestletPanel* t = testlet(w);
        tick(t, {2});
        subButton(t, 2);
        QCOMPARE(t->subQuestionId(), 2);
        // After the switch, sub-question 2 is current and sub-question 1 turns kInUse.
        QCOMPARE(t->subButtons[2]->palette().color(QPalette::Button), ScenarioPanel::kCurrent);
        QCOMPARE(t->subButtons[1]->palette().color(QPalette::Button), ScenarioPanel::kInUse);
        QCOMPARE(ticksOf(1, 1), QList<int>{2});
        // Row 2, 'b & c', is the only correct option, so sub-question 1 scores 1. The question is
        // Attempted, and it is still Incorrect because the other two sub-questions are not right
        // yet.
        QCOMPARE(scoreOf(1, 1), 1);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 1")), 1);
        tick(t, {2, 3});
        subButton(t, 1);
        // Returning to sub-question 1 shows its stored tick. The switch has also stored
        // sub-question 2 as {2, 3}, checked on the next line.
        QCOMPARE(onScreen(t), QList<int>{2});
        QCOMPARE(ticksOf(1, 2), (QList<int>{2, 3}));
        subButton(t, 3);
        tick(t, {4});
        // Next stores sub-question 3 ({4}, its one correct option) before moving to the simlet at
        // position 2.
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        QCOMPARE(w->strQuestType, QStringLiteral("SML"));
        QCOMPARE(ticksOf(1, 3), QList<int>{4});
        // All three sub-questions are now right (1: {2}, 2: {2, 3}, 3: {4}), so Incorrect drops to
        // 0.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 1")), 0);
        QTest::mouseClick(w->cmdPrev, Qt::LeftButton);
        // Coming back with Prev opens the testlet again at sub-question 1, not at the one left
        // last.
        QCOMPARE(t->subQuestionId(), 1);
        QCOMPARE(onScreen(t), QList<int>{2});
        subButton(t, 2);
        QCOMPARE(onScreen(t), (QList<int>{2, 3}));
        QCOMPARE(ticksOf(4, 1), QList<int>{2});
        // Passing through the simlet without ticking anything stores no simlet ticks.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Simlet_Ans WHERE AnsSel <> 0")), 0);
        QCOMPARE(count(QStringLiteral("SELECT Attempted + Incorrect FROM QuestIds WHERE QId = 4")), 0);
    }

    // The same round trip for the simlet at position 2, which must also show the fixed
    // instructions text and its scroll bar.
    void simletTicksComeBack() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        goTo(w, 2);
        SimletPanel* s = simlet(w);
        QCOMPARE(s->lblsiminstr0->text(), SimletPanel::instructions());
        QVERIFY(s->lblsiminstr0->text().contains(QLatin1String("of the  actual routers")));
        QCOMPARE(s->lblsimletquestion->text(), QStringLiteral("Task & text"));
        QVERIFY(s->framsiminst->isVisible() && s->Framsimactx->isVisible() && s->VScsiminst->isVisible());
        tick(s, {2, 3});
        subButton(s, 2);
        tick(s, {2});
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        // Sub-question 1 is 'M' with correct rows 2 and 3, and both were ticked. Sub-question 2 is
        // 'S' with correct row 1, and row 2 was ticked. This gives scores 1 and 0 below and leaves
        // the question Incorrect.
        QCOMPARE(ticksOf(2, 1, QStringLiteral("Simlet_Ans")), (QList<int>{2, 3}));
        QCOMPARE(ticksOf(2, 2, QStringLiteral("Simlet_Ans")), QList<int>{2});
        // group_concat over the scores ordered by SubQid turns both scores into one string, "1,0".
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(Score) FROM (SELECT Score FROM Simlet_SubQus ORDER BY SubQid)"))
                     .toString(),
                 QStringLiteral("1,0"));
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 2")), 1);
        QTest::mouseClick(w->cmdPrev, Qt::LeftButton);
        QCOMPARE(onScreen(s), (QList<int>{2, 3}));
    }

    // Sub-question 1 answered right and stored, then on sub-question 2 ("M", correct
    // rows 2 and 3) the candidate ticks, acts and leaves with Next.
    void showAnswerAndReset_data() {
        // picks are the rows ticked on sub-question 2. action is the Show Answer or Reset
        // sequence. sub1 and sub2 are the ticks stored after Next, and score1 and score2 the
        // stored scores.
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("sub1");
        QTest::addColumn<QList<int>>("sub2");
        QTest::addColumn<int>("score1");
        QTest::addColumn<int>("score2");
        // Only one of the two correct rows is ticked, so after Next sub-question 2 stores {2} and
        // scores 0.
        QTest::newRow("leave") << QList<int>{2} << "" << QList<int>{2} << QList<int>{2} << 1 << 0;
        // Row 1 is wrong, but Show Answer ticks {2, 3}. Switching turns it off and, by sub2,
        // stores the revealed ticks with score 1.
        QTest::newRow("show answer, switch") << QList<int>{1} << "show switch" << QList<int>{2} << QList<int>{2, 3} << 1 << 1;
        // Leaving with Next while Show Answer is on stores the revealed {2, 3} in the same way.
        QTest::newRow("show answer, leave") << QList<int>{1} << "show" << QList<int>{2} << QList<int>{2, 3} << 1 << 1;
        // Turning Show Answer off again clears the screen and also the stored sub-question 1, so
        // everything ends empty with scores 0.
        QTest::newRow("show answer on and off") << QList<int>{2, 3} << "show off" << QList<int>{} << QList<int>{} << 0 << 0;
        // The right answer is stored first. Reset then clears the ticks on screen and in the table
        // but not the score. Next stores the empty sub-question, and its score becomes 0.
        QTest::newRow("reset") << QList<int>{2, 3} << "reset" << QList<int>{2} << QList<int>{} << 1 << 0;
    }
    // Sub-question 1 is answered right with row 2 and left by the switch to sub-question 2 before
    // the case's action runs.
    void showAnswerAndReset() {
        QFETCH(QList<int>, picks);
        QFETCH(QString, action);
        QFETCH(QList<int>, sub1);
        QFETCH(QList<int>, sub2);
        QFETCH(int, score1);
        QFETCH(int, score2);
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        TestletPanel* t = testlet(w);
        tick(t, {2});
        subButton(t, 2);
        tick(t, picks);
        if (action == QLatin1String("reset")) {
            // The switch stores sub-question 2 right, score 1, so the following Reset has a stored
            // answer and score to act on.
            subButton(t, 1);  // stored right
            subButton(t, 2);
            QCOMPARE(scoreOf(1, 2), 1);
            QTest::mouseClick(w->cmdreset, Qt::LeftButton);
            // Reset asks the candidate first. MessageRecorder stands in for the message box and
            // keeps the text that was asked.
            QCOMPARE(messages.lastText(), QStringLiteral("Do you want to reset the answers"));
            QCOMPARE(onScreen(t), QList<int>{});
            QCOMPARE(ticksOf(1, 2), QList<int>{});
            QCOMPARE(scoreOf(1, 2), 1);  // until the sub-question is stored again
        }
        if (action.startsWith(QLatin1String("show"))) {
            QTest::mouseClick(w->cmdShowAns, Qt::LeftButton);
            // Revealing ticks the correct rows 2 and 3 and colours their labels kCorrect, whatever
            // was picked.
            QCOMPARE(onScreen(t), (QList<int>{2, 3}));
            QCOMPARE(labelColour(t, 2), ScenarioPanel::kCorrect);
            QCOMPARE(ticksOf(1, 2), QList<int>{});  // nothing stored by revealing
        }
        if (action.endsWith(QLatin1String("off"))) {
            QTest::mouseClick(w->cmdShowAns, Qt::LeftButton);
            // The second click turns Show Answer off.
            QVERIFY(!w->showAnswerOn());
            QCOMPARE(onScreen(t), QList<int>{});
            QCOMPARE(ticksOf(1, 1), QList<int>{});
            QCOMPARE(scoreOf(1, 1), 0);
        }
        if (action.endsWith(QLatin1String("switch"))) {
            subButton(t, 1);
            // Switching sub-question turns Show Answer off, and the sub-question switched to shows
            // its own stored ticks.
            QVERIFY(!w->showAnswerOn());
            QCOMPARE(onScreen(t), QList<int>{2});
        }
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        // Next always leaves Show Answer off.
        QVERIFY(!w->showAnswerOn());
        QCOMPARE(ticksOf(1, 1), sub1);
        QCOMPARE(ticksOf(1, 2), sub2);
        QCOMPARE(scoreOf(1, 1), score1);
        QCOMPARE(scoreOf(1, 2), score2);
        // Sub-question 3 is never answered in any case, so testlet 1 stays Incorrect whatever
        // happens to the first two.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 1")), 1);  // sub-question 3 never stored
    }

    // The read-only modes write nothing and mark the candidate's answer against the
    // correct one: correct 2 and 3, ticked 1 and 2.
    void readOnlyMarking_data() {
        // true opens the window on a saved result. false opens it for review after grading through
        // rev_incorrectques().
        QTest::addColumn<bool>("savedResult");
        QTest::newRow("saved result") << true;
        QTest::newRow("review after grading") << false;
    }
    // Stored answers are prepared: testlet sub-question 2 ticked 1 and 2 (correct 2 and 3), and
    // simlet sub-question 2 ticked 2 (correct 1). Both questions are marked attempted and
    // incorrect. The snapshot taken then must be unchanged after the window has been used and the
    // exam ended.
    void readOnlyMarking() {
        QFETCH(bool, savedResult);
        QVERIFY(Db::exec(QStringLiteral("UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE Qid = 1 AND SubQid = 2 AND AnsId IN (1, 2)")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simlet_Ans SET AnsSel = AnsId WHERE Qid = 2 AND SubQid = 2 AND AnsId = 2")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId IN (1, 2)")));
        const QString before = answerState();
        MessageRecorder messages;
        (savedResult ? Module1::gblnSavedResult : Module1::gblnPostGradeReview) = true;
        frmExam* w = Windows::load<frmExam>();
        // Review after grading starts from rev_incorrectques(). Both prepared questions are
        // Incorrect, so it lands on testlet 1 (gintCurQId 1).
        if (!savedResult) w->rev_incorrectques();
        TestletPanel* t = testlet(w);
        QCOMPARE(Module1::gintCurQId, 1);
        // In the read-only modes the introduction gains a line saying the explanation follows the
        // options.
        QVERIFY(t->lblscqu0->text().endsWith(
            QStringLiteral("below\r\nExplanation for this question is given below the answer options\r\n")));
        QVERIFY(!t->lblscqu0->isEnabled() && !t->subText->isEnabled());
        subButton(t, 2);
        // The correct rows are shown ticked. Row 1 was picked but wrong, so it is kWrong. Rows 2
        // and 3 are correct and kCorrect. Row 4 is neither and stays white. Every button is
        // disabled.
        QCOMPARE(onScreen(t), (QList<int>{2, 3}));
        QCOMPARE(labelColour(t, 1), ScenarioPanel::kWrong);
        QCOMPARE(labelColour(t, 2), ScenarioPanel::kCorrect);
        QCOMPARE(labelColour(t, 3), ScenarioPanel::kCorrect);
        QCOMPARE(labelColour(t, 4), QColor(255, 255, 255));
        QVERIFY(!t->answerButtons[0]->isEnabled());
        QVERIFY(!t->lbltestletexpln->isHidden());
        // The explanation is prefixed with "Explanation" and CR LF, and stands below the last
        // answer label.
        QCOMPARE(t->lbltestletexpln->text(), QStringLiteral("Explanation\r\nBecause & why."));
        QVERIFY(t->lbltestletexpln->y() > t->answerLabels.last()->y());
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        SimletPanel* s = simlet(w);
        QCOMPARE(w->strQuestType, QStringLiteral("SML"));
        QVERIFY(!s->lblsimexpln->isHidden());
        QCOMPARE(s->lblsimexpln->text(), QStringLiteral("Explanation\r\nSim reason."));
        QVERIFY(!s->cmdsimuexhibit->isEnabled());
        subButton(s, 2);
        // The simlet shows its correct row 1 ticked and kCorrect. The candidate's wrong row 2 is
        // kWrong.
        QCOMPARE(onScreen(s), QList<int>{1});
        QCOMPARE(labelColour(s, 1), ScenarioPanel::kCorrect);
        QCOMPARE(labelColour(s, 2), ScenarioPanel::kWrong);
        // Ending the exam is the last place a write could happen, so the snapshot is compared only
        // after it and the deferred deletes.
        w->cmdEndExam_Click();
        flush();
        QCOMPARE(answerState(), before);
    }

    // A write the database refuses keeps the candidate where they are, ticks on screen.
    void refusedWriteKeepsThePlace() {
        // A trigger makes every UPDATE on Testlet_ScAns fail, so storing sub-question 1 on the
        // switch cannot succeed.
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        TestletPanel* t = testlet(w);
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Testlet_ScAns "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        tick(t, {2});
        subButton(t, 2);
        // The failure is reported once, and the candidate stays on sub-question 1 with row 2 still
        // ticked.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(t->subQuestionId(), 1);
        QCOMPARE(onScreen(t), QList<int>{2});
        // Next is refused for the same reason. The window stays on testlet 1, and Attempted is not
        // set, because the sub-question was never stored.
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        QCOMPARE(Module1::gintCurQId, 1);
        QCOMPARE(w->strQuestType, QStringLiteral("TL"));
        QCOMPARE(onScreen(t), QList<int>{2});
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 1")), 0);
    }

    void scrollRanges_data() {
        // position is the question. sub is the sub-question to show. large grows the window by
        // half before the check. check names the branch of scrollRanges that runs.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("large");  // the window made half as large again
        QTest::addColumn<QString>("check");
        // Sub-question 1 with short options in the larger window fits without its bar.
        QTest::newRow("sub-question fits") << 1 << 1 << true << "fits";
        // Sub-question 3, whose options all carry kLong, overflows at the normal size.
        QTest::newRow("sub-question overflows") << 1 << 3 << false << "overflow";
        QTest::newRow("instructions fit") << 2 << 1 << true << "instructions";
        QTest::newRow("instructions overflow") << 2 << 1 << false << "instructions";
        // Testlet 5 carries the 1500 × 600 picture, which needs both scenario bars.
        QTest::newRow("large picture") << 5 << 1 << false << "picture";
        // Question 4 is reached right after question 5, so whatever the picture left behind has to
        // be cleared.
        QTest::newRow("no picture after a large one") << 4 << 1 << false << "no picture";
    }
    // Bar values and maxima are in Twips, so pixel distances are multiplied by kPerPixel before
    // they are compared.
    void scrollRanges() {
        QFETCH(int, position);
        QFETCH(int, sub);
        QFETCH(bool, large);
        QFETCH(QString, check);
        using Twips::kPerPixel;
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        w->show();
        if (large) w->resize(w->width() * 3 / 2, w->height() * 3 / 2);
        // Visit the pictured testlet 5 first, then go back to 4.
        if (check == QLatin1String("no picture")) goTo(w, 5);
        goTo(w, position);
        ScenarioPanel* p = w->panelAs<ScenarioPanel>(w->strQuestType);
        QVERIFY(p);
        if (sub != 1) subButton(p, sub);
        // Every check measures against the height of the view holding the sub-question rows.
        const int frameHeight = p->subView->height();
        if (check == QLatin1String("fits")) {
            QVERIFY(p->answerLabels.last()->geometry().bottom() < frameHeight);
            QVERIFY(p->subBar->isHidden());
            QCOMPARE(p->subBar->value(), 0);
        } else if (check == QLatin1String("overflow")) {
            QVERIFY(p->subBar->isVisible());
            const QLabel* last = p->answerLabels.last();
            // The range is the last row's overhang below the frame in pixels, converted with
            // kPerPixel, plus 699.
            QCOMPARE(p->subBar->maximum(), (last->y() + last->height() - frameHeight) * kPerPixel + 699);
            // Scrolled to the end, the last row stands inside the frame.
            p->subBar->setValue(p->subBar->maximum());
            QVERIFY(last->y() + last->height() <= frameHeight);
            // Each radio or check button sits level with its label, also after scrolling.
            QCOMPARE(p->answerButtons.last()->y(), last->y());
        } else if (check == QLatin1String("instructions")) {
            SimletPanel* s = simlet(w);
            // The fixed instructions close the area, under the task.
            QVERIFY(s->lblsiminstr0->y() > s->lblsimletquestion->y());
            // Negative when the instructions end inside their view. In that case the bar stays
            // shown with maximum 0, and the overhang is negative only in the larger window.
            const int overhang =
                (s->lblsiminstr0->y() + s->lblsiminstr0->height() - s->instructionView->height()) * kPerPixel;
            QVERIFY(s->VScsiminst->isVisible());
            QCOMPARE(s->VScsiminst->minimum(), 0);
            QCOMPARE(s->VScsiminst->maximum(), std::max(0, overhang));
            QCOMPARE(overhang < 0, large);
        } else if (check == QLatin1String("picture")) {
            TestletPanel* t = testlet(w);
            QVERIFY(t->picscqus->isVisible());
            // The picture is shown at its natural size, 1500 × 600, not scaled down.
            QCOMPARE(t->picscqus->size(), QSize(1500, 600));
            QVERIFY(t->VScTestletQus->isVisible() && t->HScTestletQus->isVisible());
            // Sideways up to the picture's right edge: at the end it lies wholly left of the view.
            const int left = t->picscqus->x();
            // The range covers the picture's right edge measured from the view's left. Scrolled
            // fully, that edge reaches x 0.
            QCOMPARE(t->HScTestletQus->maximum(), (left + t->picscqus->width()) * kPerPixel);
            t->HScTestletQus->setValue(t->HScTestletQus->maximum());
            QCOMPARE(t->picscqus->x() + t->picscqus->width(), 0);
            // A relayout keeps the sideways place; up and down it starts again at the top.
            t->HScTestletQus->setValue(1500);
            t->VScTestletQus->setValue(t->VScTestletQus->maximum());
            w->resize(w->width() + 30, w->height() + 20);
            QCOMPARE(t->HScTestletQus->value(), 1500);
            QCOMPARE(t->picscqus->x(), t->lblscqu1_0->x() - 100);
            QCOMPARE(t->VScTestletQus->value(), 0);
            QCOMPARE(t->HScTestletQus->maximum(), (t->lblscqu1_0->x() + t->picscqus->width()) * kPerPixel);
        } else {
            TestletPanel* t = testlet(w);
            // Testlet 4's Exp_Path is 'NA', so it has no picture and hides both bars even though
            // testlet 5 was shown before it.
            QVERIFY(!t->hasPicture());
            QVERIFY(t->picscqus->isHidden() && t->VScTestletQus->isHidden() && t->HScTestletQus->isHidden());
        }
    }

    // The larger text re-stacks the rows: none overlaps the next, all at the new size.
    void fontSizeRestacksRows() {
        // Sub-question 3 with its long options is shown, then the 14 pt button is clicked. Every
        // row must be laid out again at the new size.
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        w->show();
        TestletPanel* t = testlet(w);
        subButton(t, 3);
        const int before = t->answerLabels.last()->height();
        QTest::mouseClick(w->cmdfont14, Qt::LeftButton);
        QCOMPARE(w->fontSize(), 14);
        QVERIFY(t->answerLabels.last()->height() > before);
        QCOMPARE(t->subText->font().pointSize(), 14);
        QCOMPARE(t->lblscqu1_0->font().pointSize(), 14);
        // The introduction keeps its italic style after the size change.
        QVERIFY(t->lblscqu0->font().italic());
        QVERIFY(t->subText->y() + t->subText->height() <= t->answerLabels[0]->y());
        for (int i = 0; i < t->answerLabels.size(); ++i) {
            const QLabel* l = t->answerLabels[i];
            QCOMPARE(l->font().pointSize(), 14);
            // Each label is exactly as high as its wrapped text needs at its width. Its bottom
            // lies above the next row's top, and its button is level with it.
            QCOMPARE(l->height(), l->heightForWidth(l->width()));
            if (i > 0) QVERIFY(t->answerLabels[i - 1]->geometry().bottom() < l->y());
            QCOMPARE(t->answerButtons[i]->y(), l->y());
        }
        const QLabel* last = t->answerLabels.last();
        // The bar's range is recomputed from the new layout with the same formula scrollRanges
        // checks.
        QCOMPARE(t->subBar->maximum(), (last->y() + last->height() - t->subView->height()) * Twips::kPerPixel + 699);
    }

    // Testlets and simlets whose texts overflow every area, at text sizes 9 to 15, in a
    // window of the least normal size and one of a maximised 1366 x 768 screen: at every
    // scroll position no frame overlaps another or the bands, nothing paints outside its
    // area's view, no control of an area overlaps another, and at the end of each bar
    // the last text stands whole in its view.
    void panelsKeepToTheirAreas_data() {
        // 2 questions × 2 window sizes × 5 text sizes make 20 rows, each named like "testlet,
        // normal, 9 pt".
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("size");
        for (int position : {6, 7})
            for (bool large : {false, true})
                for (int size : {9, 10, 12, 14, 15})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3 pt")
                                                 .arg(position == 6 ? QLatin1String("testlet") : QLatin1String("simlet"),
                                                      large ? QLatin1String("maximised") : QLatin1String("normal"))
                                                 .arg(size)))
                        << position << large << size;
    }
    // The long questions are inserted one statement at a time, so a failing one is reported with
    // its SQL. The text size is stored in user_font before the window opens, so the window starts
    // at that size.
    void panelsKeepToTheirAreas() {
        QFETCH(int, position);
        QFETCH(bool, large);
        QFETCH(int, size);
        for (const QString& sql : Db::splitStatements(longQuestions())) QVERIFY2(Db::exec(sql), qPrintable(sql));
        QVERIFY(Db::exec(QStringLiteral("UPDATE user_font SET font_size = ?"), {size}));
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        w->show();
        // The normal size is the window's minimum. The maximised size is 1366 × 718, the screen
        // less 50 pixels.
        const QSize normal = w->minimumSize(), maximised(1366, 768 - 50);
        w->resize(large ? maximised : normal);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        goTo(w, position);
        QCOMPARE(w->fontSize(), size);
        ScenarioPanel* p = w->panelAs<ScenarioPanel>(w->strQuestType);
        QVERIFY(p);
        TestletPanel* t = position == 6 ? testlet(w) : nullptr;
        SimletPanel* s = position == 7 ? simlet(w) : nullptr;
        // The upper area is the scenario for a testlet and the instructions for a simlet, each
        // with its own view and vertical bar.
        QWidget* upperView = t ? t->scenarioView : s->instructionView;
        QScrollBar* upperBar = t ? t->VScTestletQus : s->VScsiminst;
        // Every area overflows.
        QVERIFY(upperBar->isVisible() && upperBar->maximum() > 0);
        QVERIFY(p->subBar->isVisible());
        if (t) QVERIFY(t->picscqus->isVisible() && t->HScTestletQus->isVisible());
        // PanelLayout::checkScenario runs the overlap and painting checks. It is given a place
        // name so a failure says where it happened.
        const auto check = [&](const QString& where) { PanelLayout::checkScenario(w, p, where); };
        for (QScrollBar* bar : {upperBar, p->subBar}) {
            PanelLayout::atEveryPlace(bar, QStringLiteral("shown"), check);
            // Stops at the first failing bar so the remaining positions do not pile up further
            // failures.
            if (QTest::currentTestFailed()) return;
        }
        // At their ends the last text of each area stands whole in its view.
        upperBar->setValue(upperBar->maximum());
        const QWidget* lastUpper = t ? static_cast<QWidget*>(t->picscqus) : s->lblsiminstr0;
        // The last text of the upper area is the picture for a testlet and the instructions for a
        // simlet. Scrolled to the end, its bottom meets the view's bottom within one pixel.
        QVERIFY(qAbs(PanelLayout::bottom(lastUpper) - upperView->height()) <= 1);
        p->subBar->setValue(p->subBar->maximum());
        QVERIFY(PanelLayout::bottom(p->answerLabels.last()) <= p->subView->height());
        if (t) {
            t->HScTestletQus->setValue(t->HScTestletQus->maximum());
            check(QStringLiteral("picture scrolled sideways"));
        }
        // A text size chosen while scrolled stacks the areas again from their tops.
        QTest::mouseClick(size >= 14 ? w->cmdfont10 : w->cmdfont14, Qt::LeftButton);
        QCOMPARE(upperBar->value(), 0);
        QCOMPARE(p->subBar->value(), 0);
        check(QStringLiteral("after a text size"));
        // And so does a change of the window's size.
        p->subBar->setValue(p->subBar->maximum());
        // The window switches to the other of the two sizes, which also resets the sub-question
        // bar.
        w->resize(large ? normal : maximised);
        QCOMPARE(p->subBar->value(), 0);
        check(QStringLiteral("after a resize"));
    }

    // The simlet's exhibit keeps the picture's proportions below its button, within its
    // view; where the frame is lower than the exhibit, its bar brings the picture's foot
    // into view. "NA" shows nothing.
    void simletExhibit() {
        // Points simlet 2's exhibit at the 1500 × 600 picture. The exhibit stays hidden until its
        // button is clicked.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simlet_Mqus SET Exp_Conf = 'exhibits/big.png' WHERE Qid = 2")));
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        w->show();
        goTo(w, 2);
        SimletPanel* s = simlet(w);
        QVERIFY(s->picsimexhibit->isHidden());
        QTest::mouseClick(s->cmdsimuexhibit, Qt::LeftButton);
        QVERIFY(s->picsimexhibit->isVisible());
        const QSize shown = s->picsimexhibit->pixmap().size();
        // The shown size keeps the 1500:600 ratio within one pixel of height. For example, 750
        // wide needs 300 high, and 750 × 600 equals 300 × 1500.
        QVERIFY(qAbs(shown.width() * 600 - shown.height() * 1500) <= 1500);
        QCOMPARE(s->picsimexhibit->parentWidget(), s->exhibitView);
        QVERIFY(s->picsimexhibit->x() >= 0);
        QVERIFY(s->picsimexhibit->geometry().right() < s->exhibitView->width());
        QVERIFY(s->picsimexhibit->y() > s->cmdsimuexhibit->geometry().bottom());
        // The exhibit bar is used only when shown. At its end, the foot of the picture is inside
        // the view.
        if (!s->VScsimexhibit->isHidden()) s->VScsimexhibit->setValue(s->VScsimexhibit->maximum());
        QVERIFY(s->picsimexhibit->geometry().bottom() < s->exhibitView->height());
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simlet_Mqus SET Exp_Conf = 'NA' WHERE Qid = 2")));
        // Moving away and back reloads the simlet, so the new 'NA' value is read. With 'NA', the
        // button shows nothing.
        goTo(w, 1);
        goTo(w, 2);
        QTest::mouseClick(s->cmdsimuexhibit, Qt::LeftButton);
        QVERIFY(s->picsimexhibit->isHidden());
    }
};

// Builds a main() that creates the application object and runs every private slot above as a test,
// with each data row run separately.
QTEST_MAIN(TestScenarioPanel)
#include "tst_scenariopanel.moc"
