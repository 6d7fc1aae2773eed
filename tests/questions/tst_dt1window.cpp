// The picture drag-and-drop window driven as a candidate drives it: answers dragged
// with the mouse, saved, reopened, revealed, reset and cancelled; the read-only
// modes; the exam's time-out over it; its scroll bars and the wheel.

#include "db/database.h"
#include "exam/frmexam.h"
#include "grading/frmgrade.h"
#include "exam/childwindows.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "questions/interactive/dt1explanation.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "questions/interactive/inwindowdrag.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "startup/randomgen.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QDir>
#include <QSqlRecord>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;
using Mark = frmsimudragdrop::Mark;
using Kind = ChildWindows::Kind;

// Drives the picture drag-and-drop window, frmsimudragdrop, over a temporary database seeded from
// kBank and a grey picture drawn at a chosen size. Each test opens the window for question 700
// through Windows::load. It then presses, moves and releases the mouse on the window's labels and
// buttons, and reads DragDropType1 and QuestIds back through column, value or dump. The time-out
// tests open the exam window instead, click its simulator button, and drive both the picture
// window and the exam clock from a zero-delay callback. cleanup unloads every window and
// child-window kind, so no test inherits another test's windows or stubs.
Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(frmsimudragdrop::Mark)

namespace {
// Question 700: three placeholders over a 300 x 200 picture; answer 4 is a
// distractor; placeholder numbers differ from their answers' (placeholder 0 wants
// answer 2, 1 wants 1) and answer 2 belongs on two placeholders.
// Question 701: another picture question whose stored order a save clears.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Switching');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (700, 'Drag the devices & links onto the picture', 'DT1', 1, 'Because.');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (701, 'Other', 'DT1', 1, 'NA');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (700, 'exhibits/dt1.png', 'Drag the devices & links onto the picture', 'NA');
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (701, 'exhibits/dt1.png', 'Other', 'exhibits/x.png');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'Label', 1, 300, 300, 1200, 300);
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'Label', 1, 1200, 300, 1200, 300);
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'Label', 1, 2100, 2400, 1200, 300);
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'TextBox', 1, 0, 0, 100, 100);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 1, 'Router', 1, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 2, 'Switch', 1, 1);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 3, 'Firewall', 1, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 4, 'Hub', 1, 0);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd) VALUES (701, 1, 'A', 1, 1, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd) VALUES (701, 2, 'A', 1, 2, 1);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 700);
INSERT INTO QuestIds ("Index", QId) VALUES (2, 701);
)";

// Deletes windows queued with deleteLater now, so QPointer guards and Windows::find see them gone
// at the next check.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QVariant value(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1); }

// Returns one int per DragDropType1 row of the question, ordered by AnsSrNo. Index k - 1 is
// therefore row k, and for AnsSel it is the answer on placeholder k - 1.
QVector<int> column(const QString& name, int qid) {
    QVector<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT %1 FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo").arg(name), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

// Everything the exam tables hold, to show that nothing was written.
QString dump() {
    // Covers the rows of both questions. A null AnsRnd prints as 'null', so a cleared order and a
    // stored 0 differ. Fields are joined by commas and rows by semicolons, so any written cell
    // changes the string.
    QStringList rows;
    for (const char* sql : {"SELECT QID, AnsSrNo, AnsSel, ifnull(AnsRnd, 'null') FROM DragDropType1 ORDER BY QID, AnsSrNo",
                            "SELECT QId, Attempted, Incorrect FROM QuestIds ORDER BY \"Index\""}) {
        QSqlQuery q = Db::select(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
            rows << r.join(u',');
        }
    }
    return rows.join(u';');
}

// Returns the widget-local centre, the point that every simulated press, move and release uses.
QPoint centre(QWidget* w) { return w->rect().center(); }
}  // namespace

class TestDt1Window : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // The picture the fixture names, drawn at the given size.
    void drawPicture(QSize size) {
        // The picture is written at the path that the fixture's ImgPathType1 names under the
        // program folder, so the size given here is the size the window loads. The scroll tests
        // redraw it before opening.
        QDir().mkpath(env->root() + QStringLiteral("/exhibits"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        QVERIFY(image.save(env->root() + QStringLiteral("/exhibits/dt1.png")));
    }

    frmsimudragdrop* open(int qid = 700) {
        // The window reads the current question id from this global when it loads.
        Module1::gintCurQId = qid;
        auto* w = Windows::load<frmsimudragdrop>(TestSupport::openingNow());
        w->show();
        // Returning nullptr when the window is never exposed lets the callers' QVERIFY(w) fail,
        // instead of driving a window that was never shown.
        if (!QTest::qWaitForWindowExposed(w)) return nullptr;
        return w;
    }
    frmsimudragdrop* reopen(int qid = 700) {
        // The old instance is unloaded and its deferred deletion is run before the new one loads.
        Windows::unload<frmsimudragdrop>();
        flush();
        return open(qid);
    }

    static QLabel* answerLabel(frmsimudragdrop* w, int number) {
        // Hidden labels are skipped, so an answer is found only by a label that is shown. The
        // result is null when that number has no visible label.
        for (QLabel* l : std::as_const(w->lblansoption))
            if (!l->isHidden() && l->property("answer").toInt() == number) return l;
        return nullptr;
    }
    // Drags answer number onto placeholder i with the mouse.
    static void dragTo(frmsimudragdrop* w, int number, int i) {
        // Press, move and release must come in this order. The press starts the in-window drag,
        // the move over the target sets its Hover mark and colour, and the release drops the
        // answer and ends the drag.
        QLabel* source = answerLabel(w, number);
        QVERIFY(source);
        QLabel* target = w->lblsetans[i];
        QTest::mousePress(source, Qt::LeftButton, {}, centre(source));
        QVERIFY(w->drag()->active());
        QTest::mouseMove(target, centre(target));
        // The placeholder under the pointer takes the answer's colour.
        QCOMPARE(w->marks()[i], Mark::Hover);
        QCOMPARE(target->palette().color(QPalette::Window), frmsimudragdrop::colourOf(Mark::Hover));
        QTest::mouseRelease(target, Qt::LeftButton, {}, centre(target));
        QVERIFY(!w->drag()->active());
    }
    static QStringList captions(frmsimudragdrop* w) {
        QStringList out;
        // Reads only the three placeholders that the fixture defines.
        for (int i = 0; i < 3; ++i) out << w->lblsetans[i]->text();
        return out;
    }

private slots:
    void init() {
        // A fresh environment loaded with kBank, whose folder also serves as the program folder
        // that the picture path is resolved against.
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        Platform::setProgramFolder(env->root());
        drawPicture({300, 200});
        // These globals outlive a test, so each test starts in learn mode, with no saved result
        // and no post-grade review.
        Module1::gblnExamMode = Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gstrWinState = QStringLiteral("0");
        // A fixed seed makes the drawn answer order repeatable.
        RandomGen::seed(3);
    }
    void cleanup() {
        // Windows and child-window kinds left by any test are removed, and their deferred
        // deletions run, before the program folder is cleared and the environment goes.
        Windows::unload<frmGrade>();
        Windows::unload<frmsimudragdrop>();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        for (Kind k : {Kind::PictureDragDrop, Kind::ExplanationText, Kind::ExplanationHtml}) ChildWindows::uninstall(k);
        flush();
        Platform::setProgramFolder({});
        env.reset();
    }

    // Asked for less than its design size, the window keeps it: every button shows
    // its whole caption and the question id stays clear of its label.
    void neverSmallerThanItsDesign() {
        frmsimudragdrop* w = open();
        QVERIFY(w);
        // The size right after showing counts as the design size.
        const QSize design = w->size();
        w->resize(600, 420);
        QCoreApplication::processEvents();
        QVERIFY(w->width() >= design.width() && w->height() >= design.height());
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isVisible()) QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text().remove(u'&')), qPrintable(b->text()));
        // The id label starts at or to the right of the end of its caption label.
        QVERIFY(w->lblsimuqid->x() >= w->lblquestid->x() + w->lblquestid->width());
    }

    void loadShowsTheQuestion() {
        frmsimudragdrop* w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Simulator"));
        QCOMPARE(w->lblsimuqid->text(), QStringLiteral("700"));
        QCOMPARE(w->lbldragtype1qus->text(), QStringLiteral("Drag the devices & links onto the picture"));
        QCOMPARE(w->PicDragType1->size(), QSize(300, 200));
        // Three placeholders at their stored places, sized to "PlaceHolder"; the others hidden.
        QCOMPARE(captions(w), (QStringList{"PlaceHolder", "PlaceHolder", "PlaceHolder"}));
        // The third coordinates row, 2400 twips left and 2100 down, lands at 160 and 140 pixels:
        // 15 twips to a pixel. The TextBox row adds no placeholder, since only three are shown.
        QCOMPARE(w->lblsetans[2]->pos(), QPoint(160, 140));
        QCOMPARE(w->lblsetans[2]->size(), w->lblsetans[2]->sizeHint());
        for (int i = 3; i < 12; ++i) QVERIFY(w->lblsetans[i]->isHidden());
        // The four answers in a drawn order, stored until the next Save & Close.
        QVector<int> order = w->shownOrder();
        // Opening writes the drawn order to AnsRnd, one entry per row.
        QCOMPARE(column(QStringLiteral("AnsRnd"), 700), order);
        std::sort(order.begin(), order.end());
        QCOMPARE(order, (QVector<int>{1, 2, 3, 4}));
        QVERIFY(w->cmdexhibit->isHidden());
        QVERIFY(!w->cmdflashcard->isHidden() && w->cmdflashcard->isEnabled());
        QVERIFY(w->cmdShowAns->isEnabled());

        // Question 701: one text offered twice shows once; an exhibit shows the button;
        // its stored order is kept.
        w = reopen(701);
        // Both rows of question 701 read 'A', so only one label shows: answer 2, which comes first
        // in the stored order.
        QCOMPARE(w->shownOrder(), (QVector<int>{2}));
        // The button shows because question 701's conf_filepath names a file, where question 700's
        // reads 'NA'.
        QVERIFY(!w->cmdexhibit->isHidden());
        QVERIFY(w->cmdflashcard->isHidden());  // "NA" and no page
        QCOMPARE(column(QStringLiteral("AnsRnd"), 701), (QVector<int>{2, 1}));
    }

    void explanationButton_data() {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<QString>("expln");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("opens");  // -1: nothing
        // Explanation text opens the text kind. 'NA' with a page in tblhtmlfilepath opens the HTML
        // kind. Neither hides the button. Exam mode shows the button disabled and disables Show
        // Answer too.
        QTest::newRow("learn, text") << false << "Because." << "" << true << true << int(Kind::ExplanationText);
        QTest::newRow("learn, only a page") << false << "NA" << "explanations/p.htm" << true << true << int(Kind::ExplanationHtml);
        QTest::newRow("learn, neither") << false << "NA" << "" << false << true << -1;
        QTest::newRow("exam mode") << true << "Because." << "" << true << false << -1;
    }
    void explanationButton() {
        QFETCH(bool, examMode);
        QFETCH(QString, expln);
        QFETCH(QString, page);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(int, opens);
        Module1::gblnExamMode = examMode;
        // Each data row rewrites question 700's explanation, and adds a page only when one is
        // given.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Questions SET Expln = ? WHERE QId = 700"), {expln}));
        if (!page.isEmpty())
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (700, ?)"), {page}));
        QList<int> opened;
        for (Kind k : {Kind::ExplanationText, Kind::ExplanationHtml}) {
            ChildWindows::Ops ops;
            // Each stub asserts that the window marked its explanation open before showing it, and
            // records which kind arrived.
            ops.show = [&opened, k](const ChildWindows::Opening&) {
                QVERIFY(Dt1Explanation::isOpen());
                opened << int(k);
            };
            ChildWindows::install(k, ops);
        }
        frmsimudragdrop* w = open();
        QVERIFY(w);
        QCOMPARE(!w->cmdflashcard->isHidden(), shown);
        QCOMPARE(w->cmdflashcard->isEnabled(), enabled);
        QCOMPARE(w->cmdShowAns->isEnabled(), !examMode);
        // A hidden or disabled button is never clicked, so those rows expect no opening.
        if (shown && enabled) QTest::mouseClick(w->cmdflashcard, Qt::LeftButton);
        QCOMPARE(opened, opens < 0 ? QList<int>{} : QList<int>{opens});
        // The open mark is cleared again once the stub returns.
        QVERIFY(!Dt1Explanation::isOpen());
    }

    void saveAndClose_data() {
        QTest::addColumn<QVector<int>>("drops");  // pairs: answer number, placeholder
        QTest::addColumn<QString>("action");       // done after the drops
        QTest::addColumn<QVector<int>>("moreDrops");
        QTest::addColumn<int>("attemptedBefore");
        QTest::addColumn<QVector<int>>("stored");  // AnsSel of rows 1..4
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("incorrect");
        const QVector<int> none;
        // AnsSel of row k is the answer on placeholder k - 1, and row 4 has no placeholder, so it
        // stays 0. Attempted turns to 1 once anything is placed, and an empty save does not clear
        // it. Incorrect is 1 unless every placeholder holds its own answer; for example, answer 4
        // on placeholder 2 in place of answer 2 makes it 1.
        QTest::newRow("right") << QVector<int>{2, 0, 1, 1, 2, 2} << "" << none << 0 << QVector<int>{2, 1, 2, 0} << 1 << 0;
        QTest::newRow("one wrong") << QVector<int>{2, 0, 1, 1, 4, 2} << "" << none << 0 << QVector<int>{2, 1, 4, 0} << 1 << 1;
        // The second drop on placeholder 0 replaces answer 1 with answer 2.
        QTest::newRow("a drop replaces") << QVector<int>{1, 0, 2, 0, 1, 1, 2, 2} << "" << none << 0 << QVector<int>{2, 1, 2, 0} << 1 << 0;
        QTest::newRow("one placed") << QVector<int>{3, 1} << "" << none << 0 << QVector<int>{0, 3, 0, 0} << 1 << 1;
        QTest::newRow("empty save") << none << "" << none << 0 << QVector<int>{0, 0, 0, 0} << 0 << 1;
        QTest::newRow("empty save keeps the flag") << none << "" << none << 1 << QVector<int>{0, 0, 0, 0} << 1 << 1;
        // Show Answer fills every placeholder with its answer, and a save then stores those as
        // placements. Switching it off empties all of them, including a drop made before it.
        QTest::newRow("show answer") << none << "show" << none << 0 << QVector<int>{2, 1, 2, 0} << 1 << 0;
        QTest::newRow("show answer, then a drop") << none << "show" << QVector<int>{4, 2} << 0 << QVector<int>{2, 1, 4, 0} << 1 << 1;
        QTest::newRow("show answer on and off") << QVector<int>{2, 0} << "show off" << none << 0 << QVector<int>{0, 0, 0, 0} << 0 << 1;
        // Reset empties every placeholder, so only drops made after it are stored.
        QTest::newRow("reset") << QVector<int>{2, 0, 1, 1} << "reset" << none << 0 << QVector<int>{0, 0, 0, 0} << 0 << 1;
        QTest::newRow("reset, then a drop") << QVector<int>{2, 0, 1, 1} << "reset" << QVector<int>{1, 1} << 0 << QVector<int>{0, 1, 0, 0} << 1 << 1;
    }
    void saveAndClose() {
        QFETCH(QVector<int>, drops);
        QFETCH(QString, action);
        QFETCH(QVector<int>, moreDrops);
        QFETCH(int, attemptedBefore);
        QFETCH(QVector<int>, stored);
        QFETCH(int, attempted);
        QFETCH(int, incorrect);
        // Each question starts with the data row's Attempted value and with Incorrect at 0, so a 1
        // afterwards comes from the save.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = ?, Incorrect = 0"), {attemptedBefore}));
        // Captures message boxes, so a save that shows none can be checked.
        MessageRecorder messages;
        frmsimudragdrop* w = open();
        QVERIFY(w);
        // The guard turns null once the closed window is deleted.
        QPointer<frmsimudragdrop> guard(w);
        for (int i = 0; i + 1 < drops.size(); i += 2) dragTo(w, drops[i], drops[i + 1]);
        if (action.startsWith(QLatin1String("show"))) {
            QTest::mouseClick(w->cmdShowAns, Qt::LeftButton);
            QVERIFY(w->showAnswerOn());
            QCOMPARE(captions(w), (QStringList{"Switch", "Router", "Switch"}));
            // Placeholder 0 takes the Correct colour while the answers are shown.
            QCOMPARE(w->lblsetans[0]->palette().color(QPalette::Window), frmsimudragdrop::colourOf(Mark::Correct));
        }
        if (action == QLatin1String("show off")) {
            QTest::mouseClick(w->cmdShowAns, Qt::LeftButton);
            QVERIFY(!w->showAnswerOn());
            QCOMPARE(captions(w), (QStringList{"PlaceHolder", "PlaceHolder", "PlaceHolder"}));
        }
        if (action == QLatin1String("reset")) {
            QTest::mouseClick(w->cmdreset, Qt::LeftButton);
            QCOMPARE(captions(w), (QStringList{"PlaceHolder", "PlaceHolder", "PlaceHolder"}));
        }
        for (int i = 0; i + 1 < moreDrops.size(); i += 2) dragTo(w, moreDrops[i], moreDrops[i + 1]);
        // The screen shows what will be stored.
        QStringList shownNow;
        // Answer 0 shows the placeholder caption; any other number shows its answer text from the
        // window's question.
        for (int i = 0; i < 3; ++i) {
            const int n = stored[i];
            shownNow << (n ? w->question().texts.value(n) : QStringLiteral("PlaceHolder"));
        }
        QCOMPARE(captions(w), shownNow);

        QTest::mouseClick(w->cmdsaveandclose, Qt::LeftButton);
        // A successful save shows no message. The window is then either hidden or already deleted,
        // and flush completes the deletion.
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!guard || guard->isHidden());
        flush();
        QVERIFY(!guard);
        QCOMPARE(column(QStringLiteral("AnsSel"), 700), stored);
        QCOMPARE(value(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 700")).toInt(), attempted);
        QCOMPARE(value(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 700")).toInt(), incorrect);
        // Every picture question draws a fresh order at its next opening.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM DragDropType1 WHERE ifnull(AnsRnd, 0) <> 0")).toInt(), 0);
        // The other question's answers are untouched.
        QCOMPARE(value(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 701")).toInt(), attemptedBefore);

        // Reopened, the window shows what was stored, idle.
        w = open();
        QVERIFY(w);
        QCOMPARE(captions(w), shownNow);
        // Placements are compared only for the three placeholders.
        QCOMPARE(w->placements().mid(0, 3), stored.mid(0, 3));
        // A reopened window marks nothing, even when the stored placements are right.
        QCOMPARE(w->lblsetans[0]->palette().color(QPalette::Window), frmsimudragdrop::colourOf(Mark::Idle));
        QVERIFY(!w->showAnswerOn());
    }

    void cancelWritesNothing() {
        frmsimudragdrop* w = open();
        QVERIFY(w);
        // The order drawn at opening is stored, and the reopening below must reuse it.
        const QVector<int> order = w->shownOrder();
        dragTo(w, 2, 0);
        // Taken after the drop, so it already holds the order written at opening; cancelling must
        // change no cell.
        const QString before = dump();
        QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmsimudragdrop>());
        QCOMPARE(dump(), before);
        // The same order and the stored (empty) answer again.
        w = open();
        QCOMPARE(w->shownOrder(), order);
        QCOMPARE(captions(w), (QStringList{"PlaceHolder", "PlaceHolder", "PlaceHolder"}));
    }

    void refusedWriteKeepsTheWindow() {
        frmsimudragdrop* w = open();
        QVERIFY(w);
        dragTo(w, 2, 0);
        dragTo(w, 1, 1);
        // The trigger aborts any update of AnsSel with the message 'disk full', so the save fails
        // inside the database.
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF AnsSel ON DragDropType1 "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        const QString before = dump();
        MessageRecorder messages;
        QTest::mouseClick(w->cmdsaveandclose, Qt::LeftButton);
        flush();
        // Exactly one message is shown, and it carries the database's error text.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("disk full")));
        QCOMPARE(Windows::find<frmsimudragdrop>(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(captions(w), (QStringList{"Switch", "Router", "PlaceHolder"}));
        // The failed save writes no other column either: Attempted, Incorrect and AnsRnd stay as
        // they were.
        QCOMPARE(dump(), before);
    }

    void readOnlyModes_data() {
        QTest::addColumn<bool>("savedResult");
        QTest::addColumn<QVector<int>>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<Mark>>("marks");
        QTest::addColumn<bool>("panel");
        const QList<Mark> allRight{Mark::Correct, Mark::Correct, Mark::Correct};
        // A saved result marks each placeholder right or wrong, and shows the correct-answer panel
        // only when something is wrong. A review after grading always shows the panel.
        QTest::newRow("saved result, right") << true << QVector<int>{2, 1, 2, 0} << QStringList{"Switch", "Router", "Switch"}
                                              << allRight << false;
        QTest::newRow("saved result, wrong") << true << QVector<int>{2, 0, 4, 0} << QStringList{"Switch", "PlaceHolder", "Hub"}
                                              << QList<Mark>{Mark::Correct, Mark::Wrong, Mark::Wrong} << true;
        QTest::newRow("review after grading, right") << false << QVector<int>{2, 1, 2, 0}
                                                      << QStringList{"Switch", "Router", "Switch"} << allRight << true;
        // Answer 9 does not exist, so placeholder 2 keeps the placeholder caption and is marked
        // Wrong, while answer 1 on placeholder 1 is right.
        QTest::newRow("review after grading, wrong") << false << QVector<int>{1, 1, 9, 0}
                                                      << QStringList{"Router", "Router", "PlaceHolder"}
                                                      << QList<Mark>{Mark::Wrong, Mark::Correct, Mark::Wrong} << true;
    }
    void readOnlyModes() {
        QFETCH(bool, savedResult);
        QFETCH(QVector<int>, stored);
        QFETCH(QStringList, shown);
        QFETCH(QList<Mark>, marks);
        QFETCH(bool, panel);
        // Rows 1 to 4 get the data row's AnsSel directly, without any save.
        for (int k = 1; k <= 4; ++k)
            QVERIFY(Db::exec(QStringLiteral("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = 700 AND AnsSrNo = ?"), {stored[k - 1], k}));
        Module1::gblnSavedResult = savedResult;
        // Exactly one of the two read-only modes is on.
        Module1::gblnPostGradeReview = !savedResult;
        // Taken before opening, so it also catches any order written at load.
        const QString before = dump();
        frmsimudragdrop* w = open();
        QVERIFY(w);
        QCOMPARE(captions(w), shown);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w->marks()[i], marks[i]);
            QCOMPARE(w->lblsetans[i]->palette().color(QPalette::Window), frmsimudragdrop::colourOf(marks[i]));
        }
        QCOMPARE(w->panelShown(), panel);
        QCOMPARE(w->lblcorrectanswer->isVisible(), panel);
        QCOMPARE(w->piccorans->isVisible(), panel);
        if (panel) {
            QStringList correct;
            for (int i = 0; i < 3; ++i) correct << w->lblrevcorans[i]->text();
            QCOMPARE(correct, (QStringList{"Switch", "Router", "Switch"}));
            // Each correct answer in the panel sits at its placeholder's position.
            QCOMPARE(w->lblrevcorans[2]->pos(), w->lblsetans[2]->pos());
            // Below the question picture, and the question area's bar follows the panel.
            QVERIFY(w->piccorans->y() > w->PicDragType1->geometry().bottom());
            QVERIFY(w->VscDragType1->isVisible());
        }
        // Every control that could change the answer is disabled, and the clock is hidden.
        QVERIFY(!w->cmdShowAns->isEnabled() && !w->cmdreset->isEnabled() && !w->cmdsaveandclose->isEnabled());
        QVERIFY(w->lbltime->isHidden());
        QCOMPARE(w->cmdflashcard->text(), QStringLiteral("Explanation"));
        QCOMPARE(w->cmdcancel->text(), QStringLiteral("&Close"));
        // Nothing can be dragged.
        QLabel* source = answerLabel(w, 1);
        QVERIFY(source);
        // In either read-only mode a press starts no drag.
        QTest::mousePress(source, Qt::LeftButton, {}, centre(source));
        QVERIFY(!w->drag()->active());
        QTest::mouseRelease(source, Qt::LeftButton, {}, centre(source));
        QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
        flush();
        QVERIFY(!Windows::find<frmsimudragdrop>());
        // No order stored, no answer, no flag.
        QCOMPARE(dump(), before);
    }

    void timeOut_data() {
        QTest::addColumn<bool>("underExplanation");
        QTest::newRow("the window alone") << false;
        QTest::newRow("under its explanation window") << true;
    }
    void timeOut() {
        QFETCH(bool, underExplanation);
        // Registers the picture window so that the exam's simulator button opens it as a child
        // window.
        frmsimudragdrop::install();
        int explanationCloses = 0;
        QPointer<frmExam> exam;
        ChildWindows::Ops text;
        // The stand-in explanation stays open while the clock runs out.
        text.show = [&](const ChildWindows::Opening&) {
            // The loop stops as soon as the exam is gone or the explanation closes, and never runs
            // past 61 ticks.
            for (int i = 0; i < 61 && exam && Dt1Explanation::isOpen(); ++i) exam->tmrExamTime_Timer();
        };
        // Closings are counted so the test can require exactly one, and only when the explanation
        // was opened.
        text.closeAtTimeOut = [&] {
            ++explanationCloses;
            // Closed before the picture window.
            QVERIFY(Windows::find<frmsimudragdrop>() && Windows::find<frmsimudragdrop>()->isVisible());
        };
        ChildWindows::install(Kind::ExplanationText, text);

        MessageRecorder messages;
        // A one-minute exam whose first question is 700, of type DT1.
        exam = openExamWindow({.minutes = 1});
        QVERIFY(exam);
        QCOMPARE(exam->strQuestType, QStringLiteral("DT1"));
        // '&&' in a caption shows one literal ampersand.
        QCOMPARE(exam->cmdSimulator->text(), QStringLiteral("&Drag && Drop"));
        QVERIFY(exam->cmdSimulator->isVisible());
        QVERIFY(!exam->cmdShowAns->isEnabled());

        QStringList times;
        bool dragEndedWithoutDrop = false;
        // Queued before the click, the callback runs once the click has opened the window. The
        // test requires that window to be modal, so the callback drives it from inside.
        QTimer::singleShot(0, this, [&] {
            frmsimudragdrop* w = Windows::find<frmsimudragdrop>();
            QVERIFY(w && w->isModal());
            QVERIFY(exam->isChildOpen(Kind::PictureDragDrop));
            // One tick of the clock, read back below as 00:00:58.
            exam->tmrExamTime_Timer();
            times << w->lbltime->text();
            // A drag under way when the time runs out ends without a drop.
            QLabel* source = answerLabel(w, 2);
            QTest::mousePress(source, Qt::LeftButton, {}, centre(source));
            QTest::mouseMove(w->lblsetans[0], centre(w->lblsetans[0]));
            if (underExplanation) {
                // Here the drag is cancelled by hand, and the explanation stub then runs the clock
                // out.
                w->drag()->cancel();
                QTest::mouseRelease(w->lblsetans[0], Qt::LeftButton, {}, centre(w->lblsetans[0]));
                QTest::mouseClick(w->cmdflashcard, Qt::LeftButton);
            } else {
                // Ticks until the picture window is gone, at most 60 times.
                for (int i = 0; i < 60 && exam && Windows::find<frmsimudragdrop>(); ++i) exam->tmrExamTime_Timer();
                dragEndedWithoutDrop = !w->drag()->active() && w->placements()[0] == 0;
            }
        });
        QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);
        flush();
        // One time reading was taken, in both data rows.
        QCOMPARE(times, QStringList{"00:00:58"});
        if (!underExplanation) QVERIFY(dragEndedWithoutDrop);
        QCOMPARE(explanationCloses, underExplanation ? 1 : 0);
        QVERIFY(!Windows::find<frmsimudragdrop>());
        QVERIFY(!exam);
        auto count = [&](const QString& t) {
            return std::count_if(messages.shown.begin(), messages.shown.end(), [&](const MsgBox::Shown& s) { return s.text == t; });
        };
        // The time-out message appears exactly once, whichever window was on top.
        QCOMPARE(count(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")), 1);
        // The exam ended once: the score report, without its review of incorrect questions.
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        QVERIFY(!Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        // Nothing was dropped, so nothing is stored.
        QCOMPARE(column(QStringLiteral("AnsSel"), 700), (QVector<int>{0, 0, 0, 0}));
    }

    // The clock runs out over placements not yet saved: they are stored as Save &
    // Close stores them and graded; a refused write is said once and the exam still
    // ends with its score report.
    void timeOutKeepsThePlacements_data() {
        QTest::addColumn<bool>("underExplanation");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVector<int>>("stored");
        QTest::addColumn<int>("score");
        QTest::newRow("three placements") << false << false << QVector<int>{2, 1, 2, 0} << 500;
        QTest::newRow("under its explanation window") << true << false << QVector<int>{2, 1, 2, 0} << 500;
        QTest::newRow("write refused") << false << true << QVector<int>{0, 0, 0, 0} << 0;
    }
    void timeOutKeepsThePlacements() {
        QFETCH(bool, underExplanation);
        QFETCH(bool, refused);
        QFETCH(QVector<int>, stored);
        QFETCH(int, score);
        frmsimudragdrop::install();
        QPointer<frmExam> exam;
        ChildWindows::Ops text;
        text.show = [&](const ChildWindows::Opening&) {
            for (int i = 0; i < 61 && exam && Dt1Explanation::isOpen(); ++i) exam->tmrExamTime_Timer();
        };
        ChildWindows::install(Kind::ExplanationText, text);

        MessageRecorder messages;
        // The explanation window opens in learn mode only.
        exam = openExamWindow({.examMode = !underExplanation, .minutes = 1});
        QVERIFY(exam);
        QCOMPARE(exam->strQuestType, QStringLiteral("DT1"));
        // After the exam start, which writes the same column.
        if (refused)
            QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF AnsSel ON DragDropType1 "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        QStringList shown;
        bool explanationOpened = false;
        QTimer::singleShot(0, this, [&] {
            frmsimudragdrop* w = Windows::find<frmsimudragdrop>();
            QVERIFY(w);
            // Three drops put every placeholder's own answer in place, which matches the stored
            // row expected below.
            dragTo(w, 2, 0);
            dragTo(w, 1, 1);
            dragTo(w, 2, 2);
            shown = captions(w);
            if (underExplanation) {
                // Read before the click, so the data row records whether the button could be used.
                explanationOpened = w->cmdflashcard->isEnabled();
                QTest::mouseClick(w->cmdflashcard, Qt::LeftButton);
            }
            // Runs the clock out. When the explanation was opened, its stub has usually done so
            // already.
            for (int i = 0; i < 61 && exam && Windows::find<frmsimudragdrop>(); ++i) exam->tmrExamTime_Timer();
        });
        QTest::mouseClick(exam->cmdSimulator, Qt::LeftButton);
        flush();
        QCOMPARE(shown, (QStringList{"Switch", "Router", "Switch"}));
        QCOMPARE(explanationOpened, underExplanation);
        QVERIFY(!Dt1Explanation::isOpen());
        QVERIFY(!Windows::find<frmsimudragdrop>());
        QVERIFY(!exam);
        // A refused write leaves the rows as the exam start left them, and the question then
        // counts as not attempted and incorrect.
        QCOMPARE(column(QStringLiteral("AnsSel"), 700), stored);
        QCOMPARE(value(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 700")).toInt(), refused ? 0 : 1);
        QCOMPARE(value(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 700")).toInt(), refused ? 1 : 0);

        // The time-out's message, then at most the refused write's, said once.
        QStringList texts;
        for (const MsgBox::Shown& m : std::as_const(messages.shown)) texts << m.text;
        QCOMPARE(texts.value(0), QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"));
        QCOMPARE(texts.size(), refused ? 2 : 1);
        if (refused) {
            QVERIFY(texts[1].contains(QStringLiteral("the answer was not saved")));
            QVERIFY(texts[1].contains(QStringLiteral("disk full")));
        }
        // The exam ended once, and its report counts the placements.
        frmGrade* report = Windows::find<frmGrade>();
        QVERIFY(report && report->isVisible());
        QVERIFY(!report->cmdrevincor->isEnabled());
        // The expected score appears both in the field and in the label's text.
        QCOMPARE(report->mintScoreObt, score);
        QCOMPARE(report->lblScoreObt->text(), QStringLiteral("Score Obtained : %1").arg(score));
    }

    void wheelSteps_data() {
        QTest::addColumn<int>("valueBefore");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("valueAfter");
        // wheelValue takes the value, a minimum of 0, the maximum and the rotation. One notch of
        // -120 moves down 350 and one of +120 moves up 350. The result is held to the maximum at
        // the bottom and to Min + 10 at the top, so 300 moved up gives 10, not 0. With a maximum
        // of 5 the result stays 5.
        QTest::newRow("down a step") << 0 << 1000 << -120 << 350;
        QTest::newRow("down to the end") << 300 << 500 << -120 << 500;
        QTest::newRow("down at the end") << 500 << 500 << -120 << 500;
        QTest::newRow("up a step") << 800 << 1000 << 120 << 450;
        QTest::newRow("up to the top") << 300 << 500 << 120 << 10;
        QTest::newRow("up at the top") << 0 << 500 << 120 << 10;
        QTest::newRow("up, range below 10") << 5 << 5 << 120 << 5;
    }
    void wheelSteps() {
        QFETCH(int, valueBefore);
        QFETCH(int, maximum);
        QFETCH(int, rotation);
        QFETCH(int, valueAfter);
        QCOMPARE(frmsimudragdrop::wheelValue(valueBefore, 0, maximum, rotation), valueAfter);
    }

    void scrollRanges_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        // Each picture is set against the question area at the window's shown size. A picture 600
        // high still needs the vertical bar when the window is maximised.
        QTest::newRow("fits") << QSize(300, 150) << false << false << false;
        QTest::newRow("wider") << QSize(1400, 150) << false << false << true;
        QTest::newRow("taller") << QSize(300, 600) << false << true << false;
        QTest::newRow("both") << QSize(1400, 600) << false << true << true;
        QTest::newRow("taller, maximised") << QSize(300, 600) << true << true << false;
    }
    void scrollRanges() {
        QFETCH(QSize, picture);
        QFETCH(bool, maximised);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        // Drawn before loading, so the window reads the new size.
        drawPicture(picture);
        Module1::gintCurQId = 700;
        auto* w = Windows::load<frmsimudragdrop>(TestSupport::openingNow());
        if (maximised) w->setWindowState(Qt::WindowMaximized);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* area = w->FraDragType1qus;
        QCOMPARE(w->VscDragType1->isVisible(), vertical);
        QCOMPARE(w->HScroldragtype1->isVisible(), horizontal);
        // The distance at load, which every resize restores.
        const int gap = w->PicDragType1->y() - w->lbldragtype1qus->geometry().bottom();
        // Once scrolled the picture stands 50 twips under the text, not 100.
        const int closer = Twips::px(100) - Twips::px(50);
        if (vertical) {
            // At its end the picture's foot reaches the area's foot, less the narrower gap.
            w->VscDragType1->setValue(w->VscDragType1->maximum());
            // Allows one pixel for rounding; "closer" accounts for the narrower gap once scrolled.
            QVERIFY(qAbs(w->PicDragType1->geometry().bottom() + 1 + closer - area->height()) <= 1);
            QCOMPARE(w->PicDragType1->y() - w->lbldragtype1qus->geometry().bottom(), gap - closer);
            // Back at 0 the gap stays the narrower one until the next resize.
            w->VscDragType1->setValue(0);
            QCOMPARE(w->PicDragType1->y() - w->lbldragtype1qus->geometry().bottom(), gap - closer);
            // The wheel over the area steps back up, to Min + 10 at the top.
            const QPoint at = area->mapToGlobal(QPoint(area->width() / 2, area->height() / 3));
            const int before = w->VscDragType1->value();
            w->MouseWheel(0, 120, at.x(), at.y());
            // One notch up moves 350, but never above 10.
            QCOMPARE(w->VscDragType1->value(), std::max(before - 350, 10));
            // Forty more notches bring the bar to its top, Min + 10.
            for (int i = 0; i < 40; ++i) w->MouseWheel(0, 120, at.x(), at.y());
            QCOMPARE(w->VscDragType1->value(), 10);
        }
        if (horizontal) {
            // At its end the picture lies wholly left of the area; placeholders move with it.
            const QPoint placeholder = w->lblsetans[0]->mapTo(w, QPoint(0, 0));
            // A bar value of 200 moves the placeholder 13 pixels left, so the bar does not count
            // in pixels; the placeholder moves with the picture.
            w->HScroldragtype1->setValue(200);
            QCOMPARE(w->lblsetans[0]->mapTo(w, QPoint(0, 0)), placeholder - QPoint(13, 0));
            w->HScroldragtype1->setValue(w->HScroldragtype1->maximum());
            QVERIFY(w->PicDragType1->geometry().right() < 0);
            // The wheel never moves it.
            const QPoint at = area->mapToGlobal(QPoint(area->width() / 2, area->height() / 3));
            // Only the vertical bar answers the wheel.
            w->MouseWheel(0, 120, at.x(), at.y());
            QCOMPARE(w->HScroldragtype1->value(), w->HScroldragtype1->maximum());
        }
        // A resize puts every bar back to 0 and the picture 100 under the text.
        w->resize(w->width() + 40, w->height() + 20);
        QCOMPARE(w->VscDragType1->value(), 0);
        QCOMPARE(w->HScroldragtype1->value(), 0);
        // The picture's left edge lines up with the question text again.
        QCOMPARE(w->PicDragType1->x(), w->lbldragtype1qus->x());
        QCOMPARE(w->PicDragType1->y() - w->lbldragtype1qus->geometry().bottom(), gap);
        // A notch over a bottom button or the answer area without a bar changes nothing.
        const QPoint button = w->cmdcancel->mapToGlobal(centre(w->cmdcancel));
        // A notch over a bottom button scrolls nothing.
        w->MouseWheel(0, -120, button.x(), button.y());
        const QPoint answers = w->FraDragType1Ans->mapToGlobal(QPoint(5, 5));
        w->MouseWheel(0, -120, answers.x(), answers.y());
        // The answer area's bar stays at 0, and so does the question area's.
        QCOMPARE(w->vscrollans->value(), 0);
        QCOMPARE(w->VscDragType1->value(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Simulator"));
    }
};

QTEST_MAIN(TestDt1Window)
#include "tst_dt1window.moc"
