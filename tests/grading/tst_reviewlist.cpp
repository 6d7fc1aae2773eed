// The review list on a small exam: what it shows and writes at each opening, and
// what it does to the running exam window (jump, walks, End Exam, time-out).

#include "app/programroot.h"
#include "db/database.h"
#include "exam/childwindows.h"
#include "exam/choicepanel.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "exam/kindrules.h"
#include "grading/frmReview.h"
#include "grading/frmgrade.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;
using Kind = ChildWindows::Kind;

namespace {
// Nine questions: single choice (correct option 1) and multiple choice (correct
// options 1 and 2), a router simulation at position 8 and a fill-in at 9.
QString bank(int filler = 0) {
    QString sql = QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n");
    const char* kinds[] = {"S", "M", "S", "S", "M", "S", "S", "SIM", "F1"};
    int ansIndex = 0;
    for (int q = 1; q <= 9 + filler; ++q) {
        const QString code = QString::fromLatin1(q <= 9 ? kinds[q - 1] : "S");
        sql += QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'Question %1 text', '%2', 1);\n")
                   .arg(q)
                   .arg(code);
        sql += QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Incorrect) VALUES (%1, %1, %2);\n").arg(q).arg(q == 9 ? 1 : 0);
        if (code == QLatin1String("S") || code == QLatin1String("M")) {
            for (int a = 1; a <= 3; ++a) {
                const bool right = a == 1 || (a == 2 && code == QLatin1String("M"));
                sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, 'Option %2', %3);\n")
                           .arg(q)
                           .arg(a)
                           .arg(right ? 1 : 0);
                sql += QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (%1, %2, %3);\n").arg(++ansIndex).arg(a).arg(q);
            }
        }
    }
    sql += QStringLiteral(
        "INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdTyped) VALUES (8, 1, 'enable', 0);\n"
        "INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdTyped) VALUES (8, 2, 'configure terminal', 0);\n"
        "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsSel, AnsCtlVisible) VALUES (9, 1, 'x', NULL, 1);\n");
    return sql;
}

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
int value(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }
int flagOf(const char* column, int qid) {
    return value(QStringLiteral("SELECT %1 FROM QuestIds WHERE QId = ?").arg(QString::fromLatin1(column)), {qid});
}
int noticesOf(const MessageRecorder& m, const QString& text) {
    return int(std::count_if(m.shown.begin(), m.shown.end(), [&](const MsgBox::Shown& s) { return s.text == text; }));
}

// The grid as text: one line per row, "position|QId|text|mark|colour".
QStringList gridText(const frmReview* r) {
    QStringList out;
    const QAbstractItemModel* g = r->msgReview->model();
    auto colourOf = [&](int row, int c) { return g->index(row, c).data(Qt::BackgroundRole).value<QBrush>().color(); };
    for (int row = 0; row < g->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) cells << g->index(row, c).data().toString();
        const QVariant mark = g->index(row, 3).data(frmReview::kAnsweredRole);
        cells << (mark.isValid() ? (mark.toBool() ? QStringLiteral("answered") : QStringLiteral("not answered")) : QStringLiteral("-"));
        const bool coloured = colourOf(row, 0) == QColor(255, 192, 192);
        for (int c = 1; c < 4; ++c)
            if ((colourOf(row, c) == QColor(255, 192, 192)) != coloured) cells << QStringLiteral("uneven");
        cells << (coloured ? QStringLiteral("red") : QStringLiteral("plain"));
        out << cells.join(u'|');
    }
    return out;
}

// The simulation's stand-in rule: every expected command typed.
void addSimRule() {
    KindRules::add(QStringLiteral("SIM"), {[](int qid) {
                       return Db::scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND "
                                                        "Command <> 'NA' AND CmdTyped = 0"),
                                         {qid}, 1).toInt() == 0;
                   }, {}});
}
}  // namespace

class TestReviewList : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    int simulationShows = 0;

    // The list shown on its own over an exam of 40 questions, more than a page.
    frmReview* shownOverForty() {
        env.reset();
        env = std::make_unique<TempEnvironment>();
        if (!env->openDatabase(bank(40))) return nullptr;
        frmReview* r = Windows::load<frmReview>();
        r->show();
        return QTest::qWaitForWindowExposed(r) ? r : nullptr;
    }

    // Opens the list from the exam window's Review button and runs act on it while it
    // is shown; a list act leaves open is closed afterwards, and reported.
    bool withList(frmExam* w, const std::function<void(frmReview*)>& act, bool* leftOpen = nullptr) {
        bool ran = false;
        bool open = false;
        QTimer::singleShot(0, [&] {
            frmReview* r = Windows::find<frmReview>();
            if (!r || !r->isVisible()) return;
            ran = true;
            act(r);
            if (frmReview* still = Windows::find<frmReview>(); still && still->isVisible()) {
                open = true;
                still->cmdclose_Click();
            }
        });
        QTest::mouseClick(w->cmdReview, Qt::LeftButton);
        if (leftOpen) *leftOpen = open;
        return ran;
    }

private slots:
    void initTestCase() {
        ProgramRoot::installChildWindows();
        Platform::setProgramFolder(qEnvironmentVariable("MORVA_PROGRAM_DIR"));
    }

    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(bank()));
        addSimRule();
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
        Module1::gstrCandidateName = QStringLiteral("Ada Candidate");
        Module1::gstrExamName = QStringLiteral("Test Exam Practice Tests");
        simulationShows = 0;
        ChildWindows::Ops sim;
        sim.show = [this](const ChildWindows::Opening&) { ++simulationShows; };
        ChildWindows::install(Kind::Simulation, sim);
    }
    void cleanup() {
        ChildWindows::uninstall(Kind::Simulation);
        Windows::unload<frmReview>();
        ExamStart::UnloadExamWindows();
        Windows::unload<frmLogin>();
        flush();
        Platform::setProgramFolder(qEnvironmentVariable("MORVA_PROGRAM_DIR"));
        env.reset();
    }

    void markPicturesInstalled() {
        QVERIFY2(QFile::exists(frmReview::markPicturePath(true)), qPrintable(frmReview::markPicturePath(true)));
        QVERIFY(QFile::exists(frmReview::markPicturePath(false)));
    }

    // The list alone, in each mode: entries, rows, colours, marks and the flags.
    void openingInEachMode_data() {
        QTest::addColumn<bool>("examMode");
        QTest::newRow("exam mode") << true;
        QTest::newRow("learn mode") << false;
    }
    void openingInEachMode() {
        QFETCH(bool, examMode);
        Module1::gblnExamMode = examMode;
        Module1::gblnRevUnAns = true;
        // Q1 right, Q2 every correct option plus a wrong one, Q8 one of two commands typed.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1), (2, 1), (2, 2), (2, 3)")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 8 AND \"Index\" = 1")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (3)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (4)")));

        MessageRecorder messages;
        frmReview* r = Windows::load<frmReview>();
        QCOMPARE(messages.shown.size(), 0);
        QStringList entries;
        for (int i = 0; i < r->cmbreview->count(); ++i) entries << r->cmbreview->itemText(i);
        QStringList expected{QStringLiteral("Bookmarked Questions only"), QStringLiteral("Unanswered Questions only")};
        if (!examMode) expected << QStringLiteral("Incorrect Questions only");
        QCOMPARE(entries, expected);
        QCOMPARE(r->cmbreview->currentText(), QStringLiteral("[SELECT]"));
        QCOMPARE(r->lblCandName1->text(), QStringLiteral("Ada Candidate"));
        QCOMPARE(r->lblExamName1->text(), QStringLiteral("Test Exam Practice Tests"));
        QCOMPARE(r->lbltime->text(), QStringLiteral("Time"));
        QVERIFY(!Module1::gblnRevUnAns);

        const QString learnOnly = examMode ? QStringLiteral("plain") : QStringLiteral("red");
        const QStringList grid{
            QStringLiteral("1|1|Question 1 text|answered|plain"),
            QStringLiteral("2|2|Question 2 text|answered|plain"),
            QStringLiteral("3|3|Question 3 text|not answered|red"),
            QStringLiteral("4|4|Question 4 text|not answered|") + learnOnly,
            QStringLiteral("5|5|Question 5 text|not answered|plain"),
            QStringLiteral("6|6|Question 6 text|not answered|plain"),
            QStringLiteral("7|7|Question 7 text|not answered|plain"),
            QStringLiteral("8|8|Question 8 text|answered|plain"),
            QStringLiteral("9|9|Question 9 text|not answered|plain"),
        };
        QCOMPARE(gridText(r), grid);
        // Both marks drawn; the header texts as designed.
        QVERIFY(!r->msgReview->model()->index(0, 3).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QVERIFY(!r->msgReview->model()->index(2, 3).data(Qt::DecorationRole).value<QPixmap>().isNull());
        QCOMPARE(r->msgReview->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" S.No "));
        QCOMPARE(r->msgReview->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Attempted"));

        QCOMPARE(flagOf("Bookmarked", 3), examMode ? 1 : 0);
        QCOMPARE(flagOf("Bookmarked", 4), examMode ? 0 : 1);
        const QList<int> incorrect{0, 1, 1, 1, 1, 1, 1, 1, 1};  // Q9 (fill-in) keeps its 1
        for (int q = 1; q <= 9; ++q) QCOMPARE(flagOf("Incorrect", q), incorrect[q - 1]);

        // A second opening shows the same grid; a bookmark removed in between clears its flag.
        Windows::unload<frmReview>();
        flush();
        r = Windows::load<frmReview>();
        QCOMPARE(gridText(r), grid);
        Windows::unload<frmReview>();
        flush();
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM BookMarkExam")));
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM BookMark")));
        r = Windows::load<frmReview>();
        QCOMPARE(gridText(r)[2], QStringLiteral("3|3|Question 3 text|not answered|plain"));
        QCOMPARE(value(QStringLiteral("SELECT sum(Bookmarked) FROM QuestIds")), 0);
        QCOMPARE(messages.shown.size(), 0);
    }

    // The marks come from the program folder; without the pictures the cells stay empty.
    void missingPictures() {
        QTemporaryDir empty;
        Platform::setProgramFolder(empty.path());
        frmReview* r = Windows::load<frmReview>();
        QCOMPARE(r->msgReview->model()->rowCount(), 9);
        QVERIFY(r->msgReview->model()->index(0, 3).data(Qt::DecorationRole).isNull());
        QCOMPARE(r->msgReview->model()->index(0, 3).data(frmReview::kAnsweredRole), QVariant(false));
    }

    // A row without its question shows its position and QId only, and keeps its flag.
    void rowWithoutQuestion() {
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM Questions WHERE QId = 5")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE Categories SET \"Index\" = 2")));  // every category missing
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0 WHERE QId = 5")));
        frmReview* r = Windows::load<frmReview>();
        QCOMPARE(gridText(r)[4], QStringLiteral("5|5||-|plain"));
        QCOMPARE(gridText(r)[5], QStringLiteral("6|6|Question 6 text|not answered|plain"));
        QCOMPARE(flagOf("Incorrect", 5), 0);
        QCOMPARE(flagOf("Incorrect", 6), 1);
    }

    // A refused write is reported once and the list opens with its grid.
    void refusedWrite() {
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Incorrect ON QuestIds "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        MessageRecorder messages;
        frmReview* r = Windows::load<frmReview>();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(r->msgReview->model()->rowCount(), 9);
    }

    // A name too long for its label is cut there and whole in the tooltip, as typed:
    // markup in it is text.
    void longNamesWholeInTheirTooltips_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("exam");
        QTest::newRow("tags") << "<b>" + QString(60, u'B') + "</b>" << "<i>Practice</i> " + QString(80, u'E');
        QTest::newRow("plain") << QString(60, u'B') << QString(80, u'E');
    }
    void longNamesWholeInTheirTooltips() {
        QFETCH(QString, candidate);
        QFETCH(QString, exam);
        Module1::gstrCandidateName = candidate;
        Module1::gstrExamName = exam;
        frmReview* r = Windows::load<frmReview>();
        QVERIFY(r);
        QVERIFY(r->lblCandName1->text().endsWith(QChar(0x2026)));
        QVERIFY(r->lblExamName1->text().endsWith(QChar(0x2026)));
        QCOMPARE(TestSupport::shownToolTip(r->lblCandName1), candidate);
        QCOMPARE(TestSupport::shownToolTip(r->lblExamName1), exam);
    }

    // The tooltip belongs to the question rows: not to the header or the scroll bars.
    void tooltipOverRowsOnly() {
        frmReview* r = Windows::load<frmReview>();
        const QString tip = QStringLiteral("Please Double click to go to that question.");
        for (int row = 0; row < r->msgReview->model()->rowCount(); ++row)
            for (int c = 0; c < 4; ++c) QCOMPARE(r->msgReview->model()->index(row, c).data(Qt::ToolTipRole).toString(), tip);
        QVERIFY(r->msgReview->horizontalHeader()->toolTip().isEmpty());
        QVERIFY(r->msgReview->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(r->msgReview->verticalScrollBar()->toolTip().isEmpty());
        QVERIFY(r->msgReview->toolTip().isEmpty());
    }

    // The wheel pages the grid when the pointer is over it, and nothing else.
    void wheelPagesTheGrid() {
        frmReview* r = shownOverForty();
        QVERIFY(r);
        QTableView* g = r->msgReview;
        QCOMPARE(g->rowAt(0), 0);
        const QPoint inside = g->viewport()->mapToGlobal(g->viewport()->rect().center());
        const QPoint outside = r->cmdclose->mapToGlobal(QPoint(2, 2));
        r->MouseWheel(0, -120, outside.x(), outside.y());
        QCOMPARE(g->rowAt(0), 0);
        r->MouseWheel(0, -120, inside.x(), inside.y());
        const int paged = g->rowAt(0);
        QVERIFY2(paged > 5, qPrintable(QString::number(paged)));
        r->MouseWheel(0, 120, inside.x(), inside.y());
        QCOMPARE(g->rowAt(0), 0);
    }

    // A real notch over the grid, its rows or its bars, turns a page as the window's
    // wheel handling pages it, never the grid's own three rows; a notch back returns.
    void wheelNotchTurnsAPage_data() {
        QTest::addColumn<QString>("over");
        QTest::newRow("the rows") << "viewport";
        QTest::newRow("the vertical bar") << "vertical";
        QTest::newRow("the sideways bar") << "horizontal";
    }
    void wheelNotchTurnsAPage() {
        QFETCH(QString, over);
        frmReview* r = shownOverForty();
        QVERIFY(r);
        QTableView* g = r->msgReview;
        QWidget* target = over == QLatin1String("viewport")   ? g->viewport()
                          : over == QLatin1String("vertical") ? static_cast<QWidget*>(g->verticalScrollBar())
                                                              : static_cast<QWidget*>(g->horizontalScrollBar());
        // The page the wheel handling turns.
        const QPoint inside = g->viewport()->mapToGlobal(g->viewport()->rect().center());
        r->MouseWheel(0, -120, inside.x(), inside.y());
        const int page = g->rowAt(0);
        QVERIFY2(page > 3, qPrintable(QString::number(page)));
        g->scrollToTop();
        QCOMPARE(g->rowAt(0), 0);

        auto notch = [target](int angle) {
            const QPoint local = target->rect().center();
            QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(target, &e);  // as the window system delivers it
        };
        notch(-120);
        QCOMPARE(g->rowAt(0), page);
        notch(120);
        QCOMPARE(g->rowAt(0), 0);
    }

    // ---- Through the exam window ----

    void jumpFromChoiceToRow7() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = true});
        QVERIFY(w);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (7)")));
        QCOMPARE(w->strQuestType, QStringLiteral("S"));
        bool leftOpen = true;
        QVERIFY(withList(w, [&](frmReview* r) {
            QTableView* g = r->msgReview;
            const QRect cell = g->visualRect(g->model()->index(6, 2));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        }, &leftOpen));
        QVERIFY(!leftOpen);
        QVERIFY(!Windows::find<frmReview>());
        QCOMPARE(w->mintCurQuesInd, 7);
        QCOMPARE(w->lblslno->text(), QStringLiteral("7 of 9"));
        QCOMPARE(w->lblQId->text(), QStringLiteral("7"));
        QCOMPARE(w->lblQuest.size(), 1);
        QCOMPARE(w->lblQuest.first()->text(), QStringLiteral("Question 7 text"));
        auto* choice = w->panelAs<ChoicePanel>(QStringLiteral("S"));
        QCOMPARE(choice->answerIndexes(), (QList<int>{1, 2, 3}));
        QCOMPARE(choice->answerButtons.size(), 3);
        QVERIFY(w->BookMark->isChecked());
        QVERIFY(!w->chkBookMark->isChecked());
        QCOMPARE(messages.shown.size(), 0);
    }

    void jumpToSimulation() {
        frmExam* w = openExamWindow();
        QVERIFY(w);
        QVERIFY(withList(w, [&](frmReview* r) { r->msgReview_DblClick(7); }));
        QVERIFY(!Windows::find<frmReview>());
        QCOMPARE(w->strQuestType, QStringLiteral("SIM"));
        QCOMPARE(w->mintCurQuesInd, 8);
        QVERIFY(w->cmdSimulator->isVisible());
        QCOMPARE(simulationShows, 0);
        QVERIFY(w->panelAs<ChoicePanel>(QStringLiteral("S"))->answerButtons.isEmpty());
    }

    // A row that can no longer be read is reported and changes nothing on the exam window.
    void jumpToVanishedRow() {
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        bool leftOpen = false;
        QVERIFY(withList(w, [&](frmReview* r) {
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds WHERE \"Index\" = 7")));
            r->msgReview_DblClick(6);
        }, &leftOpen));
        QVERIFY(leftOpen);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(int(messages.shown.first().kind), int(MsgBox::Kind::Plain));
        QCOMPARE(w->mintCurQuesInd, 1);
        QCOMPARE(w->lblQuest.first()->text(), QStringLiteral("Question 1 text"));
        QCOMPARE(w->panelAs<ChoicePanel>(QStringLiteral("S"))->answerButtons.size(), 3);
    }

    void filters_data() {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<int>("entry");      // position in the list
        QTest::addColumn<QString>("setup");  // SQL run once the exam has started
        QTest::addColumn<int>("first");      // position shown; 0: none, with the notice
        QTest::addColumn<QString>("notice");
        const QString allAnswered = QStringLiteral(
            "UPDATE QuestIds SET Attempted = 1; "
            "INSERT INTO AnsSelected (QId, Answer) SELECT QId, \"Index\" FROM Answers WHERE CorrectAns = 1 AND QId > 1; "
            "UPDATE Simulator_commands SET CmdTyped = 1; UPDATE QuestIds SET Incorrect = 0 WHERE QId = 9");
        QTest::newRow("bookmarked") << true << 0 << "INSERT INTO BookMarkExam (QId) VALUES (5)" << 5 << "";
        QTest::newRow("bookmarked, none") << true << 0 << "" << 0 << "Bookmarked questions are not available";
        QTest::newRow("learn bookmark in exam mode") << true << 0 << "INSERT INTO BookMark (QId) VALUES (5)" << 0
                                                     << "Bookmarked questions are not available";
        QTest::newRow("unanswered") << true << 1 << "" << 2 << "";
        QTest::newRow("unanswered, none") << false << 1 << allAnswered << 0 << "Unanswered questions are not available";
        QTest::newRow("incorrect") << false << 2 << "INSERT INTO AnsSelected (QId, Answer) VALUES (2, 1), (2, 2)" << 3 << "";
        QTest::newRow("incorrect, none") << false << 2 << allAnswered << 0 << "Incorrect questions are not available";
    }
    void filters() {
        QFETCH(bool, examMode);
        QFETCH(int, entry);
        QFETCH(QString, setup);
        QFETCH(int, first);
        QFETCH(QString, notice);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = examMode});
        QVERIFY(w);
        for (const QString& s : setup.split(u';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) QVERIFY2(Db::exec(s), qPrintable(s));
        // The shown question answered right, so it is in none of the walks.
        QTest::mouseClick(w->panelAs<ChoicePanel>(QStringLiteral("S"))->lblAnswers[0], Qt::LeftButton);
        bool leftOpen = true;
        QVERIFY(withList(w, [&](frmReview* r) {
            // Typing into the box does nothing; picking acts.
            QTest::keyClicks(r->cmbreview, QStringLiteral("Bookmarked Questions only"));
            QTest::keyClick(r->cmbreview, Qt::Key_Return);
            QVERIFY(r->isVisible());
            QCOMPARE(messages.shown.size(), 0);
            emit r->cmbreview->activated(entry);
        }, &leftOpen));
        QVERIFY(!leftOpen);
        frmReview* r = Windows::find<frmReview>();
        QVERIFY(r && r->isHidden());
        const bool* flags[] = {&Module1::gblnRevBookmark, &Module1::gblnRevUnAns, &Module1::gblnRevIncorrect};
        if (first) {
            QCOMPARE(messages.shown.size(), 0);
            QCOMPARE(w->mintCurQuesInd, first);
            QCOMPARE(w->revPos(), 1);
            for (int i = 0; i < 3; ++i) QCOMPARE(*flags[i], i == entry);
        } else {
            QCOMPARE(messages.lastText(), notice);
            QCOMPARE(w->mintCurQuesInd, 1);
            for (int i = 0; i < 3; ++i) QVERIFY(!*flags[i]);
        }
        // Active again, the exam window unloads the hidden list.
        w->activateWindow();
        QTRY_VERIFY(!Windows::find<frmReview>());
    }

    // End Exam and File > Exit of the list ask alike; No keeps the exam and the list.
    void endExamNo_data() {
        QTest::addColumn<bool>("exit");
        QTest::newRow("End Exam") << false;
        QTest::newRow("File > Exit") << true;
    }
    void endExamNo() {
        QFETCH(bool, exit);
        MessageRecorder messages;
        messages.answers << false;
        frmExam* w = openExamWindow({.examMode = true});
        QVERIFY(w);
        QTest::mouseClick(w->BookMark, Qt::LeftButton);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (4)")));
        bool leftOpen = false;
        QVERIFY(withList(w, [&](frmReview* r) {
            if (exit) r->menu.mnuExit->trigger();
            else QTest::mouseClick(r->cmdGrade, Qt::LeftButton);
            QVERIFY(r->isVisible());
        }, &leftOpen));
        QVERIFY(leftOpen);
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(QId) FROM (SELECT QId FROM BookMarkExam ORDER BY QId)")).toString(),
                 QStringLiteral("1,4"));
        QVERIFY(Windows::find<frmExam>());
    }

    void endExamYes() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = true});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        QTest::mouseClick(w->panelAs<ChoicePanel>(QStringLiteral("S"))->lblAnswers[0], Qt::LeftButton);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (4)")));
        bool leftOpen = true;
        QVERIFY(withList(w, [&](frmReview* r) { QTest::mouseClick(r->cmdGrade, Qt::LeftButton); }, &leftOpen));
        QVERIFY(!leftOpen);
        QVERIFY(!Windows::find<frmReview>());
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 1);
        // One hand-over: the score report, with its review of incorrect questions.
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        QVERIFY(Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM BookMarkExam")), 0);
        QCOMPARE(value(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 1")), 1);
        flush();
        QVERIFY(!guard);
    }

    void timeOutWithListOpen() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = true, .minutes = 1});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        QString lastLabel;
        bool leftOpen = true;
        QVERIFY(withList(w, [&](frmReview* r) {
            QPointer<frmReview> list(r);
            for (int i = 0; i < 59; ++i) w->tmrExamTime_Timer();
            lastLabel = r->lbltime->text();
            w->tmrExamTime_Timer();
            QVERIFY(!list || list->isHidden());
        }, &leftOpen));
        QVERIFY(!leftOpen);
        QCOMPARE(lastLabel, QStringLiteral("00:00:00"));
        QCOMPARE(noticesOf(messages, QStringLiteral("Do you want to end the exam")), 0);
        QCOMPARE(noticesOf(messages, QStringLiteral("Sorry! You have exceeded the given time. The exam will end now")), 1);
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        QVERIFY(!Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        QVERIFY(!Windows::find<frmReview>());
        flush();
        QVERIFY(!guard);
    }

    // The Review button's tooltip, shown by the pointer over the button, goes when the
    // list opens, however it is opened, stays away while the list is open, and is not
    // back when the list has gone, however it goes.
    void reviewTooltipGoneOverTheList_data() {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        for (const char* open : {"click", "Alt+V", "Space"})
            for (const char* close : {"close box", "Escape", "Close", "End Exam, No, then Close", "End Exam, Yes", "walk",
                                      "double-click on a question", "time-out"})
                QTest::addRow("%s, %s", open, close) << QString::fromLatin1(open) << QString::fromLatin1(close);
    }
    void reviewTooltipGoneOverTheList() {
        QFETCH(QString, open);
        QFETCH(QString, close);
        MessageRecorder messages;
        if (close.contains(QLatin1String("No"))) messages.answers << false;
        frmExam* w = openExamWindow({.minutes = 1, .exposed = true});
        QVERIFY(w);
        QPointer<frmExam> guard(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto tooltipShown = [&guard] { return (guard && !guard->frarevtooltip->isHidden()) || QToolTip::isVisible(); };
        {
            QMouseEvent e(QEvent::MouseMove, QPointF(w->cmdReview->rect().center()),
                          QPointF(w->cmdReview->mapToGlobal(w->cmdReview->rect().center())), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QSpontaneKeyEvent::setSpontaneous(&e);
            qApp->notify(w->cmdReview, &e);
        }
        QVERIFY(tooltipShown());

        bool ran = false, shownWhileOpen = true, closed = false;
        // Acts on the list once it shows (an access key clicks after a short press animation).
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            QPointer<frmReview> r = Windows::find<frmReview>();
            if (ran || !r || !r->isVisible()) return;
            ran = true;
            watch.stop();
            shownWhileOpen = tooltipShown();
            if (close == QLatin1String("close box")) {
                r->windowHandle()->close();
            } else if (close == QLatin1String("Escape")) {
                QTest::keyClick(r->msgReview, Qt::Key_Escape);
            } else if (close == QLatin1String("Close")) {
                QTest::mouseClick(r->cmdclose, Qt::LeftButton);
            } else if (close.startsWith(QLatin1String("End Exam"))) {
                QTest::mouseClick(r->cmdGrade, Qt::LeftButton);
                if (r && r->isVisible()) {
                    shownWhileOpen = shownWhileOpen || tooltipShown();
                    QTest::mouseClick(r->cmdclose, Qt::LeftButton);
                }
            } else if (close == QLatin1String("walk")) {
                emit r->cmbreview->activated(1);  // the unanswered questions
            } else if (close == QLatin1String("double-click on a question")) {
                QTableView* g = r->msgReview;
                const QRect cell = g->visualRect(g->model()->index(3, 2));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            } else if (close == QLatin1String("time-out")) {
                for (int i = 0; i < 60 && guard; ++i) guard->tmrExamTime_Timer();
            }
            closed = !r || !r->isVisible();
            if (!closed) r->cmdclose_Click();  // so the test goes on
        });
        watch.start();
        if (open == QLatin1String("click")) {
            QTest::mouseClick(w->cmdReview, Qt::LeftButton);
        } else if (open == QLatin1String("Alt+V")) {
            QTest::keyClick(w->windowHandle(), Qt::Key_V, Qt::AltModifier);
        } else {
            w->cmdReview->setFocus();
            QTest::keyClick(w->cmdReview, Qt::Key_Space);
        }
        QTRY_VERIFY(ran);
        watch.stop();
        QVERIFY(closed);
        QVERIFY(!shownWhileOpen);
        QVERIFY(!tooltipShown());
        // The exam window active again (the hidden list of a walk goes then): still none.
        if (guard) {
            guard->activateWindow();
            QCoreApplication::processEvents();
        }
        flush();
        QVERIFY(!tooltipShown());
        QCOMPARE(bool(guard), !close.contains(QLatin1String("Yes")) && close != QLatin1String("time-out"));
    }
};

QTEST_MAIN(TestReviewList)
#include "tst_reviewlist.moc"
