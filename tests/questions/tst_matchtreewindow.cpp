// The matching drag-and-drop and tree kinds in the real exam window, driven with
// mouse events: drops, Show Answer, Reset and leaving store what they should, a
// question shown again looks as left, layout follows text size and scrolling, and
// the read-only modes show the review and write nothing.

#include "db/database.h"
#include "panellayout.h"
#include "exam/frmexam.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "questions/interactive/dragmatchpanel.h"
#include "questions/interactive/inwindowdrag.h"
#include "questions/interactive/treepanel.h"
#include "startup/module1.h"
#include "startup/randomgen.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {
// 1 "DT2": scored rows 1 and 3 with an unscored slot 2 between, option 4 a distractor.
// 2 "TW": root 1 with children 12 and 13; HTTP and SSH right under 12, DNS under 13.
// 3 "DT2": twelve rows, too many for the panel, too long to fit it.
// 4 "TW": rows breaking the data model.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Services');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (1, 'Match ports & protocols', 'DT2', 1, 'Because.');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (2, 'Put each protocol under its transport', 'TW', 1, 'NA');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (3, 'A long matching question', 'DT2', 1, 'NA');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (4, 'A broken tree', 'TW', 1, 'NA');
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, Quesctlvisible, AnsCtlVisible) VALUES
 (1, 'SSH', 'TCP 22', 1, 1, 1, 1), (1, 'DHCP', 'UDP 67', 2, 0, 1, 1), (1, 'HTTPS', 'TCP 443', 3, 1, 1, 1),
 (1, 'Telnet', '(no match)', 4, 0, 1, 0);
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (2, 1, 'Transport', 0), (2, 12, 'TCP', 1), (2, 13, 'UDP', 1);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (2, 3, 'HTTP', 12), (2, 4, 'SSH', 12), (2, 5, 'DNS', 13);
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES
 (4, 22, 'child before its root', 2), (4, 2, 'Root', 0), (4, 21, 'Child', 2), (4, 21, 'repeated', 2), (4, 23, 'no root', 9);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (4, 1, 'good', 21), (4, 2, 'under nothing', 22);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
)";

// Runs the deletions queued by deleteLater; cleanup calls it right after the window is unloaded.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Reads one value with -1 as the default, so a missing row reads -1 and fails any comparison with
// 0 or 1.
int count(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }
// The first pixel row below w, in its parent's coordinates.
int bottom(const QWidget* w) { return w->y() + w->height(); }

QList<int> ansSel(int qid) {
    QList<int> out;
    // Ordered by AnsSrNo, so index 0 is row 1, the way the tables' stored columns list rows 1 to
    // 4.
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSel FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo"), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QString attached(int qid) {
    QStringList out;
    // Ordered by rowid, so the expected strings check the order of attaching as well as the pairs
    // themselves.
    QSqlQuery q = Db::select(QStringLiteral("SELECT LinkNodeid, AnsId FROM TvwAnsSelected WHERE Qid = ? ORDER BY rowid"), {qid});
    while (q.next()) out << QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    return out.join(u' ');
}

// Everything the read-only modes must leave alone.
QString answerTables() {
    QStringList out;
    // A snapshot of every stored placement, option order, tree pair and score across DragNDrop,
    // TvwAnsSelected and QuestIds. matchReview compares it before and after.
    QSqlQuery q = Db::select(QStringLiteral("SELECT QId, AnsSrNo, AnsSel, AnsRand FROM DragNDrop ORDER BY QId, AnsSrNo"));
    while (q.next()) out << QStringLiteral("%1:%2:%3:%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(q.value(3).toInt());
    QSqlQuery t = Db::select(QStringLiteral("SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY rowid"));
    while (t.next()) out << QStringLiteral("t%1:%2:%3").arg(t.value(0).toInt()).arg(t.value(1).toInt()).arg(t.value(2).toInt());
    QSqlQuery s = Db::select(QStringLiteral("SELECT QId, Attempted, Incorrect FROM QuestIds ORDER BY QId"));
    while (s.next()) out << QStringLiteral("s%1:%2:%3").arg(s.value(0).toInt()).arg(s.value(1).toInt()).arg(s.value(2).toInt());
    return out.join(u' ');
}
}  // namespace

class TestMatchTreeWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // The panel shown for a question type code: "DT2" for matching and "TW" for the tree.
    static DragMatchPanel* dt2(frmExam* w) { return w->panelAs<DragMatchPanel>(QStringLiteral("DT2")); }
    static TreePanel* tw(frmExam* w) { return w->panelAs<TreePanel>(QStringLiteral("TW")); }
    static void click(frmExam* w, const char* name) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
        // QVERIFY2 returns only from this helper. The calling test goes on but is marked failed,
        // so a hidden or disabled button never passes unnoticed.
        QVERIFY2(b && b->isEnabled() && b->isVisible(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The first visible option with this text, or nullptr if there is none.
    static QLabel* option(frmExam* w, const QString& text) {
        for (QLabel* o : std::as_const(dt2(w)->lbldragtypequsoption))
            if (!o->isHidden() && o->text() == text) return o;
        return nullptr;
    }
    // A drag by the pointer: press on the option, move over the slot, release there.
    static void drop(frmExam* w, const QString& text, int slot) {
        // The slot index counts from 0 into the slot labels: "SSH>0" drops SSH on the slot that
        // shows "TCP 22", which is row 1's.
        QLabel* o = option(w, text);
        QVERIFY2(o, qPrintable(text));
        QLabel* s = dt2(w)->lbldragtype2ansoption[slot];
        QTest::mousePress(o, Qt::LeftButton, {}, o->rect().center());
        QTest::mouseMove(s, s->rect().center());
        QTest::mouseRelease(s, Qt::LeftButton, {}, s->rect().center());
    }
    static void clickNode(frmExam* w, const QString& key) {
        QTreeWidget* t = tw(w)->TvwQuestion;
        QTreeWidgetItem* item = tw(w)->node(key);
        QVERIFY2(item, qPrintable(key));
        // Near the start of its name: a long name runs past the tree's right edge.
        const QRect r = t->visualItemRect(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + std::min(r.width() / 2, 30), r.center().y()));
    }
    static void chooseAnswer(frmExam* w, const QString& text) {
        QListWidget* l = tw(w)->lstanswer;
        // The text must name exactly one list entry.
        const auto found = l->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
    }

private slots:
    void init() {
        // A new database is built from kBank for each test, and the review flags are cleared, so
        // the window opens in answering mode.
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
        // A fixed seed keeps the drawn option order the same on each run.
        RandomGen::seed(3);
    }
    void cleanup() {
        // The window is unloaded and its queued deletions run before the flags are cleared and the
        // environment, with its database, goes away.
        Windows::unload<frmExam>();
        flush();
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        env.reset();
    }

    void matchRoundTrip_data() {
        QTest::addColumn<QStringList>("drops");  // "option>slot"
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("stored");  // AnsSel of rows 1..4
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("incorrect");
        // SSH on slot 0 stores 1 in row 1, and HTTPS on slot 2 stores 3 in row 3. Rows 1 and 3 are
        // the scored ones, so nothing is incorrect.
        QTest::newRow("right") << QStringList{"SSH>0", "HTTPS>2"} << "" << QList<int>{1, 0, 3, 0} << 1 << 0;
        QTest::newRow("wrong") << QStringList{"HTTPS>0"} << "" << QList<int>{3, 0, 0, 0} << 1 << 1;
        // SSH on slot 0 replaces HTTPS there, and SSH may also sit on a second slot: row 3 stores
        // 1, which is wrong.
        QTest::newRow("a later drop replaces") << QStringList{"HTTPS>0", "SSH>0", "SSH>2"} << "" << QList<int>{1, 0, 1, 0} << 1 << 1;
        // Telnet replaces DHCP on the unscored slot 1, so row 2 stores 4 without affecting the
        // verdict. Row 4 has no shown slot and stays 0.
        QTest::newRow("on the unscored slot too") << QStringList{"DHCP>1", "SSH>0", "HTTPS>2", "Telnet>1"} << ""
                                                << QList<int>{1, 4, 3, 0} << 1 << 0;
        // With nothing placed the question counts as not attempted, yet incorrect.
        QTest::newRow("nothing") << QStringList{} << "" << QList<int>{0, 0, 0, 0} << 0 << 1;
        // A wrong drop, then Show Answer: leaving stores the expected 1, 0, 3, 0 and counts the
        // question right.
        QTest::newRow("Show Answer, then leave") << QStringList{"DHCP>0"} << "show" << QList<int>{1, 0, 3, 0} << 1 << 0;
        // Show Answer switched off again clears every placement, as Reset does, leaving the
        // question attempted and incorrect.
        QTest::newRow("Show Answer on and off") << QStringList{"SSH>0"} << "show off" << QList<int>{0, 0, 0, 0} << 1 << 1;
        QTest::newRow("Reset") << QStringList{"SSH>0", "HTTPS>2"} << "reset" << QList<int>{0, 0, 0, 0} << 1 << 1;
    }
    void matchRoundTrip() {
        QFETCH(QStringList, drops);
        QFETCH(QString, action);
        QFETCH(QList<int>, stored);
        QFETCH(int, attempted);
        QFETCH(int, incorrect);
        MessageRecorder messages;
        // Question 1 is the first in QuestIds order, so the window opens on the matching kind.
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        QCOMPARE(w->strQuestType, QStringLiteral("DT2"));
        for (const QString& d : std::as_const(drops)) drop(w, d.section(u'>', 0, 0), d.section(u'>', 1).toInt());
        if (action == QLatin1String("show off") || action == QLatin1String("reset")) {
            // Stored first, so clearing at once shows in the table.
            click(w, "cmdnext");
            click(w, "cmdPrev");
            // Proves an answer was stored, so the all-zero check after clearing means something.
            QVERIFY(ansSel(1) != QList<int>({0, 0, 0, 0}));
        }
        if (action.startsWith(QLatin1String("show"))) click(w, "cmdShowAns");
        if (action == QLatin1String("show")) {
            QCOMPARE(dt2(w)->lbldragtype2ansoption[1]->text(), QStringLiteral("UDP 67"));  // the unscored slot: its own text
            QCOMPARE(dt2(w)->lbldragtype2ansoption[2]->text(), QStringLiteral("HTTPS"));
            // The scored slot 2 shows HTTPS and takes the colour compared here.
            QCOMPARE(dt2(w)->lbldragtype2ansoption[2]->palette().color(QPalette::Window), QColor(192, 255, 192));
        }
        if (action == QLatin1String("show off")) click(w, "cmdShowAns");
        if (action == QLatin1String("reset")) click(w, "cmdreset");
        if (action == QLatin1String("show off") || action == QLatin1String("reset")) {
            // Clearing writes zeros at once, before any leave, and slot 0 shows its own text
            // again.
            QCOMPARE(ansSel(1), QList<int>({0, 0, 0, 0}));
            QCOMPARE(dt2(w)->lbldragtype2ansoption[0]->text(), QStringLiteral("TCP 22"));
        }
        // Leaving stores the placements and the verdict.
        click(w, "cmdnext");
        QCOMPARE(ansSel(1), stored);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 1")), attempted);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 1")), incorrect);
    }

    // Shown again, the question keeps its option order and its placements; a held
    // slot shows its own text until released; a drag leaving a slot gives back its colour.
    void shownAgainAsLeft() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        DragMatchPanel* p = dt2(w);
        // The options as first shown, kept to compare after coming back.
        const QList<int> order = p->shownOptions();
        QCOMPARE(order.size(), 4);
        // Telnet, the option with no slot of its own, goes on slot 2.
        drop(w, QStringLiteral("Telnet"), 2);
        QLabel* slot = p->lbldragtype2ansoption[2];
        // While held, the slot shows its own text, TCP 443; once released, it shows the placed
        // option again.
        QTest::mousePress(slot, Qt::LeftButton, {}, slot->rect().center());
        QCOMPARE(slot->text(), QStringLiteral("TCP 443"));
        QTest::mouseRelease(slot, Qt::LeftButton, {}, slot->rect().center());
        QCOMPARE(slot->text(), QStringLiteral("Telnet"));

        QLabel* ssh = option(w, QStringLiteral("SSH"));
        QTest::mousePress(ssh, Qt::LeftButton, {}, ssh->rect().center());
        QTest::mouseMove(slot, slot->rect().center());
        // With SSH dragged over it, the held slot takes the colour compared here.
        QCOMPARE(slot->palette().color(QPalette::Window), QColor(192, 192, 192));
        QLabel* empty = p->lbldragtype2ansoption[0];
        QTest::mouseMove(empty, empty->rect().center());
        QTest::mouseMove(p->Fradragtype2ques, QPoint(2, p->Fradragtype2ques->height() / 2));
        // After the pointer has left slot 0 for the frame's left edge, slot 0's colour is back to
        // the value compared.
        QCOMPARE(empty->palette().color(QPalette::Window), QColor(224, 224, 224));
        // Released over no slot: SSH is placed nowhere and slot 0 stays empty, as the check of its
        // text below shows.
        QTest::mouseRelease(p->Fradragtype2ques, Qt::LeftButton, {}, QPoint(2, p->Fradragtype2ques->height() / 2));

        click(w, "cmdnext");
        click(w, "cmdPrev");
        QCOMPARE(p->shownOptions(), order);
        QCOMPARE(slot->text(), QStringLiteral("Telnet"));
        // slotOption(2) is 4, Telnet's row, kept across leaving and coming back.
        QCOMPARE(p->slotOption(2), 4);
        QCOMPARE(slot->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(p->lbldragtype2ansoption[0]->text(), QStringLiteral("TCP 22"));
    }

    // Rows past the tenth and a placement naming no row are neither shown nor stored;
    // the tree skips rows that break its model. Nothing fails.
    void illFormedRows() {
        // Twelve rows for question 3, more than the panel shows.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, Quesctlvisible, "
                                        "AnsCtlVisible) VALUES (3, 'O1', 'S1', 1, 1, 1, 1), (3, 'O2', 'S2', 2, 1, 1, 1), "
                                        "(3, 'O3', 'S3', 3, 1, 1, 1), (3, 'O4', 'S4', 4, 1, 1, 1), (3, 'O5', 'S5', 5, 1, 1, 1), "
                                        "(3, 'O6', 'S6', 6, 1, 1, 1), (3, 'O7', 'S7', 7, 1, 1, 1), (3, 'O8', 'S8', 8, 1, 1, 1), "
                                        "(3, 'O9', 'S9', 9, 1, 1, 1), (3, 'O10', 'S10', 10, 1, 1, 1), (3, 'O11', 'S11', 11, 1, 1, 1), "
                                        "(3, 'O12', 'S12', 12, 0, 1, 1)")));
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        // Set after the window opens on question 1, so question 3 reads them when it is shown. Row
        // 2 names row 99, which does not exist, and row 11 names itself but lies past the tenth.
        QVERIFY(Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = 99 WHERE QId = 3 AND AnsSrNo = 2")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = 11 WHERE QId = 3 AND AnsSrNo = 11")));
        // For question 4, 21/1 is the good pair. 22/2 hangs under a node and an answer the tree
        // leaves out, 21/7 names no answer, the second 21/1 repeats the first, and 2/1 puts an
        // answer under the root.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (4, 21, 1), (4, 22, 2), "
                                        "(4, 21, 7), (4, 21, 1), (4, 2, 1)")));
        click(w, "cmdnext");
        click(w, "cmdnext");
        // Two moves on from question 1 reach question 3.
        QCOMPARE(Module1::gintCurQId, 3);
        // Only ten options and ten slots are shown.
        QCOMPARE(dt2(w)->CountDragMatchOptions(), 10);
        QCOMPARE(dt2(w)->CountDragMatchSlots(), 10);
        // Slot 1 shows its own text, since 99 names no row.
        QCOMPARE(dt2(w)->lbldragtype2ansoption[1]->text(), QStringLiteral("S2"));
        click(w, "cmdnext");
        // Row 2's bad placement is stored back as 0. Row 11 is not shown and keeps its 11. The
        // scored row 2 holding nothing makes the question incorrect.
        QCOMPARE(count(QStringLiteral("SELECT AnsSel FROM DragNDrop WHERE QId = 3 AND AnsSrNo = 2")), 0);
        QCOMPARE(count(QStringLiteral("SELECT AnsSel FROM DragNDrop WHERE QId = 3 AND AnsSrNo = 11")), 11);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 3")), 1);

        QCOMPARE(Module1::gintCurQId, 4);
        TreePanel* t = tw(w);
        // Only root 2 shows, with one child, "Child". The node listed before its root, the
        // repeated 21 and the node under the missing parent 9 do not appear.
        QCOMPARE(t->TvwQuestion->topLevelItemCount(), 1);
        QCOMPARE(t->TvwQuestion->topLevelItem(0)->childCount(), 1);
        QCOMPARE(t->TvwQuestion->topLevelItem(0)->child(0)->text(0), QStringLiteral("Child"));
        // One list entry only: the answer linked to node 22 is not offered.
        QCOMPARE(t->lstanswer->count(), 1);
        QVERIFY(t->node(QStringLiteral("P21CH1")));
        // Of the five stored pairs only one is taken in, and leaving writes back just 21/1 and
        // scores the question right.
        QCOMPARE(t->commands().attached().size(), 1);
        click(w, "cmdPrev");
        QCOMPARE(attached(4), QStringLiteral("21/1"));
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 4")), 0);
    }

    void treeRoundTrip_data() {
        QTest::addColumn<QStringList>("steps");  // "node KEY", "answer TEXT", "<<", ">>", "show"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("incorrect");
        // HTTP and SSH under 12, then DNS under 13, stored in the order attached.
        QTest::newRow("right") << QStringList{"node P12", "answer HTTP", "<<", "answer SSH", "<<", "node P13", "answer DNS", "<<"}
                               << "12/3 12/4 13/5" << 1 << 0;
        // HTTP also under 13: every pair is stored, the extra one last, and the question is wrong.
        QTest::newRow("an extra pair is wrong")
            << QStringList{"node P12", "answer HTTP", "<<", "answer SSH", "<<", "node P13", "answer DNS", "<<", "answer HTTP", "<<"}
            << "12/3 12/4 13/5 13/3" << 1 << 1;
        // Attached and taken off again: nothing is stored, and the question is not attempted but
        // incorrect.
        QTest::newRow("taken off again") << QStringList{"node P12", "answer DNS", "<<", "node P12CH5", ">>"} << "" << 0 << 1;
        // A wrong pair, then Show Answer: the expected pairs are stored and scored right.
        QTest::newRow("Show Answer, then leave") << QStringList{"node P13", "answer HTTP", "<<", "show"} << "12/3 12/4 13/5" << 1 << 0;
        QTest::newRow("a root takes nothing") << QStringList{"node RC1", "answer DNS", "<<"} << "" << 0 << 1;
    }
    void treeRoundTrip() {
        QFETCH(QStringList, steps);
        QFETCH(QString, stored);
        QFETCH(int, attempted);
        QFETCH(int, incorrect);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        // Question 2, the tree, is second in QuestIds order.
        click(w, "cmdnext");
        QCOMPARE(w->strQuestType, QStringLiteral("TW"));
        TreePanel* t = tw(w);
        QVERIFY(t->TvwQuestion->isVisible());
        for (const QString& s : std::as_const(steps)) {
            const QString arg = s.section(u' ', 1);
            if (s.startsWith(QLatin1String("node"))) clickNode(w, arg);
            else if (s.startsWith(QLatin1String("answer"))) chooseAnswer(w, arg);
            else if (s == QLatin1String("<<")) click(w, "cmdtreeadd");
            else if (s == QLatin1String(">>")) click(w, "cmdtreeremove");
            else if (s == QLatin1String("show")) click(w, "cmdShowAns");
        }
        click(w, "cmdnext");
        QCOMPARE(attached(2), stored);
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 2")), attempted);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 2")), incorrect);
        // Shown again, the stored answers hang under their expanded child nodes.
        click(w, "cmdPrev");
        QCOMPARE(w->strQuestType, QStringLiteral("TW"));
        // Every pair shown again has an item under its answer key, and that item's parent is
        // expanded.
        for (const TreeRules::Pair& p : t->commands().attached()) {
            QTreeWidgetItem* item = t->node(TreeRules::answerKey(p.node, p.ansId));
            QVERIFY(item);
            QVERIFY(item->parent()->isExpanded());
        }
        // Splitting an empty string on blanks gives one empty part, hence the separate 0.
        QCOMPARE(int(t->commands().attached().size()), stored.isEmpty() ? 0 : int(stored.split(u' ').size()));
        // A click on a root collapses it.
        clickNode(w, QStringLiteral("RC1"));
        QVERIFY(!t->node(QStringLiteral("RC1"))->isExpanded());
    }

    // A long node name shows whole, the tree scrolling sideways at the window's
    // normal size; once ">>" forgets the chosen node nothing looks chosen, so "<<"
    // doing nothing next is no surprise.
    void treeShowsWholeNamesAndWhatItRemembers() {
        const QString longName = QStringLiteral("TCP/IP model transport layer protocols");
        QVERIFY(Db::exec(QStringLiteral("UPDATE NodeQus SET NodeName = ? WHERE Qid = 2 AND Nodeid = 1"), {longName}));
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        click(w, "cmdnext");
        TreePanel* t = tw(w);
        QTreeWidgetItem* root = t->node(QStringLiteral("RC1"));
        QVERIFY(root);
        // The root's item is at least as wide as its name in the tree's font, so the name is not
        // cut, and the sideways bar has a range.
        QVERIFY(t->TvwQuestion->visualItemRect(root).width() >= t->TvwQuestion->fontMetrics().horizontalAdvance(longName));
        QVERIFY(t->TvwQuestion->horizontalScrollBar()->maximum() > 0);

        clickNode(w, QStringLiteral("P13"));
        chooseAnswer(w, QStringLiteral("DNS"));
        click(w, "cmdtreeadd");
        QVERIFY(t->node(QStringLiteral("P13CH5")));
        // The attached answer is selected, then ">>": afterwards no key is remembered, and the
        // tree has neither a selection nor a current item.
        clickNode(w, QStringLiteral("P13CH5"));
        QCOMPARE(t->TvwQuestion->selectedItems().size(), 1);
        click(w, "cmdtreeremove");
        QVERIFY(t->commands().selectedKey().isEmpty());
        QVERIFY(t->TvwQuestion->selectedItems().isEmpty());
        QVERIFY(!t->TvwQuestion->currentItem());
    }

    // The tree takes the room its frame has: from the question's left edge to a little
    // before "<<", and with the list down to the frame's bottom margin; nothing of the
    // panel overlaps another control or the bands, at every scroll position, in a window
    // of the least normal size and a maximised one, and again after a resize. A long
    // question text pushes the controls down and the bar scrolls the tree wholly away.
    void treeLayout_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("longText");
        QTest::newRow("normal, short text") << false << false;
        QTest::newRow("normal, long text") << false << true;
        QTest::newRow("maximised, short text") << true << false;
        QTest::newRow("maximised, long text") << true << true;
    }
    void treeLayout() {
        QFETCH(bool, large);
        QFETCH(bool, longText);
        if (longText) {
            QStringList words;
            // Forty sentences of question text, enough to push the tree controls below the frame.
            for (int i = 0; i < 40; ++i) words << QStringLiteral("Put each protocol under the transport it uses, line %1.").arg(i);
            QVERIFY(Db::exec(QStringLiteral("UPDATE Questions SET QName = ? WHERE QId = 2"), {words.join(u' ')}));
        }
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        // The least normal size is the window's minimum; the maximised size is fixed here.
        const QSize normal = w->minimumSize(), maximised(1366, 768 - 50);
        w->resize(large ? maximised : normal);
        click(w, "cmdnext");
        QCOMPARE(w->strQuestType, QStringLiteral("TW"));
        TreePanel* t = tw(w);
        QFrame* f = t->FraTreeviewType;
        // Each placement check carries a label naming the moment it was taken.
        const auto check = [&](const QString& where) { PanelLayout::checkTree(w, t, where); };
        // The design places it left of 1560 twips and 2175 wide: it is wider now.
        QVERIFY(t->TvwQuestion->width() > f->width() * 2175 / 11175);
        check(QStringLiteral("shown"));
        if (!longText) {
            // Down to the margin above the frame's bottom, taller than designed; nothing to scroll.
            QVERIFY(t->VSctreeview->isHidden());
            // The tree ends within one pixel of 120 twips above the frame's bottom, and the list
            // ends level with it.
            QVERIFY(qAbs(bottom(t->TvwQuestion) - (f->height() - Twips::px(120))) <= 1);
            QCOMPARE(bottom(t->lstanswer), bottom(t->TvwQuestion));
            QVERIFY(t->TvwQuestion->height() > f->height() * 1935 / 3975);
        } else {
            QVERIFY(t->VSctreeview->isVisible());
            QVERIFY(t->TvwQuestion->height() >= f->height() * 1935 / 3975);
            const int lowest = std::max(bottom(t->TvwQuestion), bottom(t->lstanswer));
            // The bar's range is the lower bottom of the tree and the list, converted to twips by
            // kPerPixel.
            QCOMPARE(t->VSctreeview->maximum(), lowest * Twips::kPerPixel);
            // Runs check at the bar's positions, labelled "long text".
            PanelLayout::atEveryPlace(t->VSctreeview, QStringLiteral("long text"), check);
            // At the end the tree lies wholly above the frame.
            QVERIFY(bottom(t->TvwQuestion) <= 0);
        }
        // A resize places everything below the question text again, from the top.
        w->resize(large ? normal : maximised);
        // After the resize the bar is back at 0, the list starts right under the question text and
        // the tree 100 twips below it.
        QCOMPARE(t->VSctreeview->value(), 0);
        QCOMPARE(t->TvwQuestion->y(), bottom(t->lbltreequs) + Twips::px(100));
        QCOMPARE(t->lstanswer->y(), bottom(t->lbltreequs));
        check(QStringLiteral("resized"));
        // The bar shows only when the long text overflows, as before the resize.
        QCOMPARE(t->VSctreeview->isVisible(), longText);
    }

    // An answer attached under a long node name is brought into view up and down, while
    // the tree stays where the candidate scrolled it sideways.
    void treeKeepsItsSidewaysPlaceOnAttach() {
        const QString longName =
            QStringLiteral("User Datagram Protocol, the connectionless transport that carries name look-ups and more");
        QVERIFY(Db::exec(QStringLiteral("UPDATE NodeQus SET NodeName = ? WHERE Qid = 2 AND Nodeid = 13"), {longName}));
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        // At the minimum size the long node name is wider than the tree, so the sideways bar has a
        // range.
        w->resize(w->minimumSize());
        click(w, "cmdnext");
        TreePanel* t = tw(w);
        QScrollBar* sideways = t->TvwQuestion->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        clickNode(w, QStringLiteral("P13"));
        chooseAnswer(w, QStringLiteral("DNS"));
        // Scrolled halfway across by hand before attaching.
        sideways->setValue(sideways->maximum() / 2);
        const int across = sideways->value();
        QVERIFY(across > 0);
        click(w, "cmdtreeadd");
        QVERIFY(t->node(QStringLiteral("P13CH5")));
        // Lets queued events run, so any scrolling the attach asks for has happened before the
        // position is compared.
        QCoreApplication::processEvents();
        QCOMPARE(sideways->value(), across);
        // A second answer under the same node must leave the sideways position alone as well.
        chooseAnswer(w, QStringLiteral("HTTP"));
        click(w, "cmdtreeadd");
        QVERIFY(t->node(QStringLiteral("P13CH3")));
        QCoreApplication::processEvents();
        QCOMPARE(sideways->value(), across);
    }

    // A font change re-measures the common size; the slots stay 2000 twips right of
    // the options; a long column scrolls by its overhang; a drag held at the lower
    // edge scrolls the panel on.
    void matchLayout() {
        // Ten rows for question 3, one with a longer option text and one with a longer slot text.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, Quesctlvisible, "
                                        "AnsCtlVisible) VALUES (3, 'O1', 'S1', 1, 1, 1, 1), (3, 'O2', 'S2', 2, 1, 1, 1), "
                                        "(3, 'O3', 'S3', 3, 1, 1, 1), (3, 'O4', 'S4', 4, 1, 1, 1), (3, 'O5', 'S5', 5, 1, 1, 1), "
                                        "(3, 'O6', 'S6', 6, 1, 1, 1), (3, 'O7', 'S7', 7, 1, 1, 1), (3, 'O8', 'S8', 8, 1, 1, 1), "
                                        "(3, 'Option nine', 'S9', 9, 1, 1, 1), (3, 'O10', 'A longer slot text', 10, 1, 1, 1)")));
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        click(w, "cmdnext");
        click(w, "cmdnext");
        DragMatchPanel* p = dt2(w);
        // Two moves on from question 1 reach question 3.
        QCOMPARE(Module1::gintCurQId, 3);
        auto checkColumns = [&] {
            const QLabel* o0 = p->lbldragtypequsoption[0];
            for (QLabel* s : std::as_const(p->lbldragtype2ansoption)) {
                if (s->isHidden()) continue;
                // Each shown slot starts 2000 twips right of option 0's right edge and has option
                // 0's size.
                QCOMPARE(s->x(), o0->x() + o0->width() + Twips::px(2000));
                QCOMPARE(s->size(), o0->size());
            }
        };
        checkColumns();
        // 18 is the length of "A longer slot text", longer than any other text here, such as
        // "Option nine" with 11.
        QCOMPARE(p->mintDragSlotTextLen, 18);  // the most characters decide
        // After each of the two font buttons, the slots keep their place and size against option
        // 0, and the larger font makes the options larger.
        click(w, "cmdfont10");
        const QSize small = p->lbldragtypequsoption[0]->size();
        checkColumns();
        click(w, "cmdfont14");
        QVERIFY(p->lbldragtypequsoption[0]->width() > small.width());
        QVERIFY(p->lbldragtypequsoption[0]->height() > small.height());
        checkColumns();

        QScrollBar* bar = p->vscrdragtype2ques;
        QVERIFY(!bar->isHidden());
        // How far the last slot reaches below the frame in pixels, converted to twips, must equal
        // the bar's range.
        const int overhang = (bottom(p->lbldragtype2ansoption[9]) - p->Fradragtype2ques->height()) * Twips::kPerPixel;
        QCOMPARE(bar->maximum(), overhang);

        // The pointer held over a slot within one label height of the lower edge.
        QWidget* frame = p->Fradragtype2ques;
        // Finds the first shown slot reaching into the frame's last label height. The point is 2
        // pixels above the lower of its bottom and the frame's bottom, or (-1, -1) when no slot
        // qualifies.
        auto nearEdge = [&]() -> QPoint {
            for (QLabel* s : std::as_const(p->lbldragtype2ansoption)) {
                if (s->isHidden()) continue;
                const int y = std::min(bottom(s), frame->height()) - 2;
                if (y >= s->y() && y >= frame->height() - s->height()) return {s->x() + 5, y};
            }
            return {-1, -1};
        };
        QLabel* o = p->lbldragtypequsoption[0];
        QTest::mousePress(o, Qt::LeftButton, {}, o->rect().center());
        // Checks that such a slot exists before each move, since scrolling moves the slots.
        QVERIFY(nearEdge().y() >= 0);
        QTest::mouseMove(frame, nearEdge());
        // Each held move near the lower edge scrolls the bar on by 40: 40 after the first move, 80
        // after the second.
        QCOMPARE(bar->value(), 40);
        QVERIFY(nearEdge().y() >= 0);
        QTest::mouseMove(frame, nearEdge());
        QCOMPARE(bar->value(), 80);
        // Scrolled, the stem moves by the value and the columns stack closer.
        QCOMPARE(p->lbldragtype2ques->y(), p->mintDragStemTop - Twips::px(80));
        // Once scrolled, option 1 lies 225 twips below option 0's bottom.
        QCOMPARE(p->lbldragtypequsoption[1]->y(), bottom(p->lbldragtypequsoption[0]) + Twips::px(225));
        // Over a slot that fits the panel unscrolled, the panel goes back to its top.
        QLabel* top = p->lbldragtype2ansoption[0];
        QTest::mouseMove(top, top->rect().center());
        QCOMPARE(bar->value(), 0);
        QTest::mouseRelease(top, Qt::LeftButton, {}, top->rect().center());
        // The release on slot 0 ends the drag.
        QVERIFY(!p->drag()->active());
    }

    // Both read-only modes show the stored answer marked, with the review columns and
    // the explanation where the answer was wrong, and write nothing.
    void matchReview_data() {
        QTest::addColumn<bool>("savedResult");
        QTest::addColumn<QList<int>>("placed");  // AnsSel of rows 1..4
        QTest::addColumn<bool>("columns");
        // Row 3 holds 1, not its own 3, so the saved result is wrong and shows the review columns.
        QTest::newRow("saved result, wrong") << true << QList<int>{1, 0, 1, 0} << true;
        // Rows 1 and 3 hold their own numbers, so the answer is right: the explanation shows but
        // no columns.
        QTest::newRow("saved result, right: only the explanation") << true << QList<int>{1, 0, 3, 0} << false;
        // After grading, row 1 holds 3, which is wrong, so the columns show.
        QTest::newRow("after grading") << false << QList<int>{3, 0, 0, 0} << true;
    }
    void matchReview() {
        QFETCH(bool, savedResult);
        QFETCH(QList<int>, placed);
        QFETCH(bool, columns);
        // The placements and scores are written before the window opens, along with one stored
        // tree pair, 12/3, for question 2.
        for (int i = 0; i < placed.size(); ++i)
            QVERIFY(Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = ? WHERE QId = 1 AND AnsSrNo = ?"), {placed[i], i + 1}));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = ? WHERE QId = 1"), {columns ? 1 : 0}));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (2, 12, 3)")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 1 WHERE QId = 2")));
        // Taken after every write, so any change the window makes shows in the final comparison.
        const QString before = answerTables();
        MessageRecorder messages;
        (savedResult ? Module1::gblnSavedResult : Module1::gblnPostGradeReview) = true;
        // The ternary before this line picks which global flag to set. The window is loaded and
        // shown directly, not through openExamWindow.
        frmExam* w = Windows::load<frmExam>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Only the after-grading row calls rev_incorrectques before question 1 is examined.
        if (!savedResult) w->rev_incorrectques();
        QCOMPARE(Module1::gintCurQId, 1);
        DragMatchPanel* p = dt2(w);
        // The stem is enabled only in the after-grading review.
        QCOMPARE(p->lbldragtype2ques->isEnabled(), !savedResult);
        QCOMPARE(p->CountDragMatchOptions(), 4);
        for (int i = 0; i < 10; ++i) {
            // Each of the ten option labels and ten slot labels is either disabled or hidden.
            QVERIFY(!p->lbldragtypequsoption[i]->isEnabled() || p->lbldragtypequsoption[i]->isHidden());
            QVERIFY(!p->lbldragtype2ansoption[i]->isEnabled() || p->lbldragtype2ansoption[i]->isHidden());
        }
        // Slots 0 to 2 take one colour when slot i holds i + 1 and the other otherwise; in the
        // wrong saved result, slot 2 holds 1, not 3.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p->lbldragtype2ansoption[i]->palette().color(QPalette::Window),
                     placed[i] == i + 1 ? QColor(192, 255, 192) : QColor(255, 192, 192));
        QCOMPARE(p->lbldispinrevmode->isHidden(), !columns);
        // With the columns there is one review option and slot per row, 4 in all; row 4 shows
        // Telnet against "(no match)".
        QCOMPARE(p->reviewOptions.size(), columns ? 4 : 0);
        if (columns) {
            QCOMPARE(p->reviewOptions[3]->text(), QStringLiteral("Telnet"));
            QCOMPARE(p->reviewSlots[3]->text(), QStringLiteral("(no match)"));
        }
        QVERIFY(!p->lbldragtype2explninrev->isHidden());
        // The explanation is headed by "Explanation" and a CR LF before the question's text.
        QCOMPARE(p->lbldragtype2explninrev->text(), QStringLiteral("Explanation\r\nBecause."));
        // The tree: disabled when a saved result is viewed, live in the review after grading,
        // where what is attached or taken off is not kept: shown again, the stored answer is back.
        click(w, "cmdnext");
        QCOMPARE(Module1::gintCurQId, 2);
        QCOMPARE(tw(w)->TvwQuestion->isEnabled(), !savedResult);
        // The stored pair 12/3 shows in both modes.
        QVERIFY(tw(w)->node(QStringLiteral("P12CH3")));
        if (!savedResult) {
            clickNode(w, QStringLiteral("P13"));
            chooseAnswer(w, QStringLiteral("DNS"));
            click(w, "cmdtreeadd");
            QVERIFY(tw(w)->node(QStringLiteral("P13CH5")));
            clickNode(w, QStringLiteral("P12CH3"));
            click(w, "cmdtreeremove");
            QVERIFY(!tw(w)->node(QStringLiteral("P12CH3")));
            click(w, "cmdPrev");
            QCOMPARE(Module1::gintCurQId, 1);
            click(w, "cmdnext");
            QCOMPARE(Module1::gintCurQId, 2);
            // Back on question 2 only the stored pair shows: the attach and the removal made above
            // were not kept.
            QVERIFY(tw(w)->node(QStringLiteral("P12CH3")));
            QVERIFY(!tw(w)->node(QStringLiteral("P13CH5")));
            QCOMPARE(int(tw(w)->commands().attached().size()), 1);
        }
        click(w, "cmdnext");
        // Nothing was written in either mode: the tables match the snapshot, and the review labels
        // are gone.
        QCOMPARE(answerTables(), before);
        QVERIFY(p->reviewOptions.isEmpty());
    }
};

QTEST_MAIN(TestMatchTreeWindow)
#include "tst_matchtreewindow.moc"
