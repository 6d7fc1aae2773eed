// The score report driven by object names: what grading shows, the review of the
// incorrect questions, the closing, the saved-result view and printing.

#include "db/database.h"
#include "exam/childwindows.h"
#include "exam/frmexam.h"
#include "grading/frmgrade.h"
#include "grading/reportprinting.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "setup/frmmode.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QAction>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {
// Four single-choice questions in two categories; option 1 is right everywhere.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Categories ("Index", CatName) VALUES (2, 'Switching');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, 'First', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'Second', 'S', 2);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Third', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'Fourth', 'S', 2);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (1, 1, 'right', 1), (1, 2, 'wrong', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 1, 'right', 1), (2, 2, 'wrong', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (3, 1, 'right', 1), (3, 2, 'wrong', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (4, 1, 'right', 1), (4, 2, 'wrong', 0);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1, 1), (2, 2, 1), (3, 1, 2), (4, 2, 2), (5, 1, 3), (6, 2, 3), (7, 1, 4), (8, 2, 4);
)";

// Destroys every object already scheduled with deleteLater, without entering an event loop. The
// tests call it before checking through a QPointer that a window is gone, and before the temporary
// environment is dropped.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Answers the questions: true for the right option, false for the wrong one.
void answer(const QList<bool>& right) {
    // Clears earlier choices first, so each call fully defines what was answered. Row i of the
    // list becomes question i+1, with choice 1 (right) or 2 (wrong). For example, {true, false}
    // stores (1, 1) and (2, 2).
    QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsSelected")));
    // Fewer entries than questions leave the remaining questions with no stored choice. The
    // failing QVERIFY only returns from this helper, not from the calling test.
    for (int i = 0; i < right.size(); ++i)
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"), {i + 1, right[i] ? 1 : 2}));
}

// Joins the Incorrect column of QuestIds in "Index" order into one string, one character per
// question. Four questions with only the fourth marked wrong read "0001". The tests compare this
// string before and after opening the report to see whether grading wrote anything.
QString flags() {
    return Db::scalar(QStringLiteral("SELECT group_concat(Incorrect, '') FROM (SELECT Incorrect FROM QuestIds ORDER BY \"Index\")"))
        .toString();
}

// Renders each grid row as its first three cells joined by single spaces, such as "1 Routing 100".
// Every row must have items in columns 0 to 2, because a missing item would be dereferenced as
// null.
QStringList gridRows(QTableWidget* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << QStringLiteral("%1 %2 %3").arg(grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text());
    return out;
}

// Returns the first visible top-level widget with that object name, or null. A window that exists
// but is hidden counts as absent. Callers that dereference the result directly rely on the window
// being shown.
QWidget* shownTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A paint device that keeps every text drawn on it: what a printout holds.
class TextRecorder : public QPaintDevice {
public:
    // Filled by the engine below with one entry per text item drawn, in drawing order. The
    // printing test matches whole entries, so a label only counts if it reaches the engine as a
    // single item.
    QStringList texts;
    // The engine is a mutable member, so this const override can hand out a non-const pointer to
    // it.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Reports a fixed 4000 by 4000 pixel surface at 96 dpi and a device pixel ratio of 1. This
    // gives the report's painting code a stable size, so the result does not depend on the machine
    // the test runs on.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: case PdmHeight: return 4000;
        case PdmWidthMM: case PdmHeightMM: return 1000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Returns the scale factor itself, which makes the scaled ratio equal to exactly 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Paints nothing. Images, shapes and state changes are accepted and dropped, and only text is
    // kept.
    class Engine : public QPaintEngine {
    public:
        // Claims every paint-engine feature, so QPainter passes text straight to drawTextItem.
        explicit Engine(QStringList* out) : QPaintEngine(QPaintEngine::AllFeatures), m_out(out) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // The only override that keeps anything. It appends the plain text of the run and ignores
        // its position and font.
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_out->append(item.text()); }
        Type type() const override { return QPaintEngine::User; }

    private:
        // Points at the owning device's list. It stays valid because the engine is a member of
        // that same device.
        QStringList* m_out;
    };
    // Built with the address of texts, which is declared earlier in the class and so already
    // exists when this member is initialised.
    mutable Engine m_engine{&texts};
};

// Returns -1 when the file cannot be opened, for example when the dialog was cancelled and nothing
// was written. Otherwise it returns the number of page objects. When asked, it also reports
// whether the first MediaBox is wider than it is tall.
int pdfPages(const QString& path, bool* landscape = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 maps every byte to one character, so binary streams cannot break the text search.
    const QString pdf = QString::fromLatin1(f.readAll());
    // Captures the third and fourth MediaBox numbers, the upper-right corner. With a lower-left
    // corner at 0 0, these are the page width and height.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*[\\d.]+ [\\d.]+ ([\\d.]+) ([\\d.]+)"));
    // Only the first MediaBox found decides the orientation. If none is found, the result is false
    // rather than unchanged.
    if (landscape) {
        const auto m = box.match(pdf);
        *landscape = m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
    }
    // The lookahead rules out "/Pages" and longer names, so the page-tree node is not counted and
    // only individual "/Type /Page" objects add to the total.
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}
}  // namespace

// Each slot gets a fresh temporary environment and database from init, and cleanup closes every
// window the slot may have left open. This keeps the global Module1 flags and windows from leaking
// from one test into the next.
class TestScoreReport : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Opens the report in the normal window state "0". It returns the report window, or null if
    // opening produced none. Passing false imitates an exam that ran out of time.
    frmGrade* open(bool reviewAllowed = true) {
        ScoreReport::Open(QStringLiteral("0"), reviewAllowed);
        return Windows::find<frmGrade>();
    }

private slots:
    // Every test starts from the four-question bank and the same candidate, exam, date and time.
    // These globals are shared program state, so they are set again here rather than trusted from
    // the previous test.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        Module1::gblnExamMode = false;
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gstrCandidateName = QStringLiteral("Asha Raman");
        Module1::gstrExamName = QStringLiteral("Test Exam Practice Tests");
        // Given as month-day-year: the report shows "7 Mar 2025" for this value and writes that
        // form back into the global.
        Module1::gvarExDate = QStringLiteral("03-07-2025");
        Module1::gvarExTime = QTime(14, 5, 9);
        Module1::gstrWinState = QStringLiteral("0");
        // Must match the number of questions in the bank. printHasEveryCategory raises it to nine
        // for its own bank.
        Module1::gintGradeNofQues = 4;
    }
    // The dialog handler is dropped first, because several tests install lambdas that capture
    // their own local variables by reference. Windows are unloaded and their deferred deletions
    // flushed while the environment still exists, and only then is the environment released.
    void cleanup() {
        ReportPrinting::setDialogHandler(nullptr);
        Handover::UnloadSavedResults();
        Windows::unload<frmGrade>();
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        Windows::unload<frmMode>();
        flush();
        env.reset();
    }

    // A question whose answer or key cannot be read is said once, in read words, and
    // is not judged: its stored flag stays as it was, never turned into "wrong".
    void unreadableQuestionIsNotCountedWrong_data() {
        // Each row names a piece of SQL that is made to fail, picking which read breaks while the
        // report grades.
        QTest::addColumn<QString>("failing");
        // The choice kinds are read for the whole exam at once.
        QTest::newRow("the key") << "FROM QuestIds i CROSS JOIN Answers a";
        QTest::newRow("the stored choice") << "SELECT QId, Answer FROM AnsSelected ORDER BY QId";
    }
    // Every answer is wrong, so a normal grading would mark all four flags. Keeping "0000" shows
    // the broken read stopped the judging.
    void unreadableQuestionIsNotCountedWrong() {
        QFETCH(QString, failing);
        answer({false, false, false, false});
        QCOMPARE(flags(), QStringLiteral("0000"));
        MessageRecorder messages;
        {
            // The failure lasts only for this inner scope. The flags read afterwards run normally.
            const TestSupport::FailingStatements fail(failing);
            QVERIFY(open());
        }
        // Exactly one message appears, even though every question goes unread.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith(
                     QStringLiteral("The database reported an error, and a question of the exam could not be read.")),
                 qPrintable(messages.shown[0].text));
        QCOMPARE(flags(), QStringLiteral("0000"));
    }

    // Worked rows: right answers {1, 2, 3} give Routing (questions 1 and 3) 100 and Switching (2
    // and 4) 50, and 3 of 4 scales to 750 of 1000. Right answers {1, 4} give 50 in both categories
    // and 500 in total, below the pass score of 700.
    void passAndFail_data() {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<QList<bool>>("right");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("labels");  // score obtained, pass score, maximum score
        QTest::addColumn<QString>("flags");
        QTest::newRow("learn mode, 3 of 4") << false << QList<bool>{true, true, true, false} << "PASS" << "Pass"
                                            << QStringList{"1 Routing 100", "2 Switching 50"}
                                            << QStringList{"Score Obtained : 750", "Pass Score : 700", "Maximum Score : 1000"}
                                            << "0001";
        QTest::newRow("learn mode, 2 of 4") << false << QList<bool>{true, false, false, true} << "FAIL" << "Fail"
                                            << QStringList{"1 Routing 50", "2 Switching 50"}
                                            << QStringList{"Score Obtained : 500", "Pass Score : 700", "Maximum Score : 1000"}
                                            << "0110";
        QTest::newRow("exam mode, 3 of 4") << true << QList<bool>{true, true, true, false} << "PASS" << "Pass"
                                           << QStringList{"1 Routing 100", "2 Switching 50"}
                                           << QStringList{"Score Obtained : 750", "Pass Score : 700", "Maximum Score : 1000"}
                                           << "0001";
    }
    void passAndFail() {
        QFETCH(bool, examMode);
        QFETCH(QList<bool>, right);
        QFETCH(QString, word);
        QFETCH(QString, result);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, labels);
        answer(right);
        Module1::gblnExamMode = examMode;
        // Set before opening so the check below can show that opening the report clears it.
        Module1::gblnPostGradeReview = true;
        MessageRecorder messages;
        frmGrade* g = open();
        QVERIFY(g && g->isVisible());
        QCOMPARE(messages.shown.size(), 0);
        QVERIFY(!Module1::gblnPostGradeReview);
        QCOMPARE(g->lblResultDsip->text(), word);
        QCOMPARE(g->result(), result);
        // Green (0, 192, 0) for a pass and pure red otherwise, on both the result word and the
        // bar.
        const QColor expected = result == QLatin1String("Pass") ? QColor(0, 192, 0) : QColor(255, 0, 0);
        QCOMPARE(g->lblResultDsip->palette().color(QPalette::WindowText), expected);
        QCOMPARE(g->rtfPass->palette().color(QPalette::Window), expected);
        QCOMPARE(g->msgReview->horizontalHeaderItem(0)->text(), QStringLiteral("S.No"));
        QCOMPARE(g->msgReview->horizontalHeaderItem(1)->text(), QStringLiteral("Category"));
        QCOMPARE(g->msgReview->horizontalHeaderItem(2)->text(), QStringLiteral("Score obtained"));
        QCOMPARE(gridRows(g->msgReview), rows);
        QCOMPARE((QStringList{g->lblScoreObt->text(), g->lblPassScore->text(), g->lblMaxScore->text()}), labels);
        // The flags come from the data row, so the report must have written the Incorrect column
        // for exactly the wrong answers.
        QTEST(flags(), "flags");
        QCOMPARE(g->lblCandName1->text(), QStringLiteral("Asha Raman"));
        QCOMPARE(g->lblDate1->text(), QStringLiteral("7 Mar 2025"));
        QCOMPARE(g->lblTime1->text(), QStringLiteral("14:05:09"));
        // The report overwrites the shared date global with the same display form it shows.
        QCOMPARE(Module1::gvarExDate.toString(), QStringLiteral("7 Mar 2025"));
        // In exam mode the grade points equal the number of right answers: 3 here.
        if (examMode) QCOMPARE(Module1::gintGradePoints, 3);
        // The marker for a pass mark of 70, and the bar along the scale.
        // The marker for a pass mark of 70 stands at 70 on the ruler.
        QCOMPARE(g->RichTextBox1->x(), g->rtfScale->x() + Twips::px(70 * 59));
        QCOMPARE(g->rtfPass->x(), g->rtfScale->x());
        // The fail part of the bar starts exactly where the pass part ends, with no gap or
        // overlap.
        QCOMPARE(g->rtfFail->x(), g->rtfPass->x() + g->rtfPass->width());
        QVERIFY(g->cmdrevincor->isEnabled());
        QVERIFY(g->cmdSave->isEnabled());
        QCOMPARE(g->cmdSave->text(), QStringLiteral("&Save Results"));
    }

    // A candidate exactly at the pass mark sees the bar end at the marker, under a
    // PASS; one below sees it end short of it.
    void barMeetsMarkerAtPassMark_data() {
        QTest::addColumn<int>("pass");
        QTest::addColumn<QList<bool>>("right");
        QTest::addColumn<QString>("word");
        QTest::newRow("75, 3 of 4") << 75 << QList<bool>{true, true, true, false} << "PASS";
        QTest::newRow("50, 2 of 4") << 50 << QList<bool>{true, false, true, false} << "PASS";
        QTest::newRow("25, 1 of 4") << 25 << QList<bool>{false, false, false, true} << "PASS";
        QTest::newRow("100, 4 of 4") << 100 << QList<bool>{true, true, true, true} << "PASS";
        QTest::newRow("100, 3 of 4") << 100 << QList<bool>{true, true, true, false} << "FAIL";
    }
    // At 25 percent, one right answer out of four is exactly 25 and reads PASS, so reaching the
    // mark counts as passing. At 100 percent, three out of four falls short and the bar stops
    // before the marker.
    void barMeetsMarkerAtPassMark() {
        QFETCH(int, pass);
        QFETCH(QList<bool>, right);
        QFETCH(QString, word);
        // Changes the pass percentage for every configuration row before grading reads it.
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET PassPercentage = ?"), {pass}));
        answer(right);
        frmGrade* g = open();
        QCOMPARE(g->lblResultDsip->text(), word);
        const int barEnd = g->rtfPass->x() + g->rtfPass->width();
        if (word == QLatin1String("PASS")) QCOMPARE(barEnd, g->RichTextBox1->x());
        else QVERIFY(barEnd < g->RichTextBox1->x());
        // The whole bar is the ruler's 0 to 100, wherever it ends.
        const QFrame* last = g->rtfFail->isVisible() ? g->rtfFail : g->rtfPass;
        // Allows one pixel of difference for rounding, since the two parts are placed separately.
        QVERIFY(qAbs(last->x() + last->width() - (g->rtfScale->x() + Twips::px(100 * 59))) <= 1);
    }

    // Without the configuration row: said once, and no result word at all.
    void missingConfiguration() {
        // Removing the row leaves grading with no pass mark. The report still opens, but it stays
        // without a verdict.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AdminConfig")));
        answer({true, true, true, true});
        MessageRecorder messages;
        frmGrade* g = open();
        QCOMPARE(messages.shown.size(), 1);
        // Neither the label nor result() falls back to a default word.
        QCOMPARE(g->lblResultDsip->text(), QString());
        QCOMPARE(g->result(), QString());
    }

    // Names show as typed, on the report and in its tooltips: markup in them is text.
    void namesShowAsTyped_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("exam");
        // The entity row checks that "&amp;" stays five characters rather than becoming "&".
        QTest::newRow("tags") << "<b>Bob</b>" << "<i>Practice</i> Exam";
        QTest::newRow("tags and blanks") << "Bob  <u>Ray</u>" << "<h1>Big</h1>";
        QTest::newRow("entity") << "A &amp; <b>B</b>" << "x &lt; y";
        QTest::newRow("plain") << "Asha Raman" << "Test Exam Practice Tests";
    }
    void namesShowAsTyped() {
        QFETCH(QString, candidate);
        QFETCH(QString, exam);
        Module1::gstrCandidateName = candidate;
        Module1::gstrExamName = exam;
        answer({true, true, true, true});
        frmGrade* g = open();
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->lblCandName1->text(), candidate);
        QCOMPARE(g->lblExamName1->text(), exam);
        // The tooltips must also hold the raw text, not a rich-text rendering of it.
        QCOMPARE(TestSupport::shownToolTip(g->lblCandName1), candidate);
        QCOMPARE(TestSupport::shownToolTip(g->lblExamName1), exam);
    }

    void timeOutDisablesReview() {
        answer({false, true, true, true});
        // A timed-out exam only takes away the review. Printing and closing stay available.
        frmGrade* g = open(false);
        QVERIFY(!g->cmdrevincor->isEnabled());
        QVERIFY(g->cmdPrint->isEnabled());
        QVERIFY(g->cmdClose->isEnabled());
    }

    void windowState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("expected");
        // Only "2" maximises. Any other string, even an unknown one, gives a normal window.
        QTest::newRow("normal") << "0" << int(Qt::WindowNoState);
        QTest::newRow("maximised") << "2" << int(Qt::WindowMaximized);
        QTest::newRow("anything else") << "7" << int(Qt::WindowNoState);
    }
    void windowState() {
        QFETCH(QString, state);
        QFETCH(int, expected);
        ScoreReport::Open(state, true);
        frmGrade* g = Windows::find<frmGrade>();
        // Masks out flags other than maximised and minimised before comparing.
        QCOMPARE(int(g->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)), expected);
        // Nothing loads a report by giving it a state.
        Windows::unload<frmGrade>();
        // The window was just unloaded, so this call must not bring one back.
        ScoreReport::SetWindowState(QStringLiteral("2"));
        QVERIFY(!Windows::find<frmGrade>());
    }

    // A reopened result: the stored values, no grading written, the saved-result buttons.
    void savedResultWritesNothing() {
        // All answers are stored wrong while the flags are cleared. If grading ran, it would mark
        // every flag, so "0000" afterwards proves nothing was written.
        answer({false, false, false, false});
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0")));
        Module1::gblnSavedResult = true;
        MessageRecorder messages;
        // The reopened result supplies every figure and name itself. None of them is computed from
        // the database answers.
        Handover::ReopenedResult reopened;
        reopened.scoreObt = 810;
        reopened.perObt = 81;
        reopened.maxScore = 1000;
        reopened.passScore = 700;
        reopened.resultWord = QStringLiteral("Pass");
        reopened.candidate = QStringLiteral("Asha Raman");
        reopened.exam = QStringLiteral("Saved Exam");
        reopened.date = QDate(2010, 11, 15);
        reopened.time = QTime(18, 4, 5);
        Handover::ShowReopenedResult(reopened);
        frmGrade* g = Windows::find<frmGrade>();
        QVERIFY(g && g->isVisible());
        QCOMPARE(flags(), QStringLiteral("0000"));
        QCOMPARE(g->lblScoreObt->text(), QStringLiteral("Score Obtained : 810"));
        QCOMPARE(g->lblPassScore->text(), QStringLiteral("Pass Score : 700"));
        QCOMPARE(g->lblMaxScore->text(), QStringLiteral("Maximum Score : 1000"));
        // The stored percentage is taken as given: 81, matching 810 of 1000.
        QCOMPARE(g->mintPerObt, 81);
        QCOMPARE(g->lblResultDsip->text(), QStringLiteral("Pass"));
        QCOMPARE(g->lblResultDsip->palette().color(QPalette::WindowText), QColor(0, 192, 0));
        // In a saved result this button is reused for reviewing questions, and the
        // incorrect-question review is hidden.
        QCOMPARE(g->cmdSave->text(), QStringLiteral("&Review Questions"));
        QVERIFY(g->cmdrevincor->isHidden());
        QCOMPARE(g->lblCandName1->text(), QStringLiteral("Asha Raman"));
        QCOMPARE(g->lblExamName1->text(), QStringLiteral("Saved Exam"));
        QCOMPARE(g->lblDate1->text(), QStringLiteral("15 Nov 2010"));
        QCOMPARE(messages.shown.size(), 0);
    }

    // With nothing wrong, the review shows one plain message with the application title and opens
    // no exam window. The post-grade review flag stays off.
    void reviewIncorrectNone() {
        answer({true, true, true, true});
        MessageRecorder messages;
        frmGrade* g = open();
        QTest::mouseClick(g->cmdrevincor, Qt::LeftButton);
        QCOMPARE(messages.lastText(), QStringLiteral("Incorrect questions are not available"));
        QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Plain));
        QCOMPARE(messages.lastTitle(), QStringLiteral("LodraneSuite"));
        QVERIFY(!Module1::gblnPostGradeReview);
        QVERIFY(!Windows::find<frmExam>());
    }

    // The exam window comes up read-only over the report, walks the incorrect ones, and
    // closing it gives the report back, still graded once.
    void reviewIncorrectSome() {
        // Questions 2 and 4 are wrong, so the review walks two questions: it starts at question 2
        // ("1 of 2") and Next goes to question 4.
        answer({true, false, true, false});
        MessageRecorder messages;
        frmGrade* g = open();
        // The report is maximised so the exam window can be seen taking over that state.
        g->showMaximized();
        QTest::mouseClick(g->cmdrevincor, Qt::LeftButton);
        frmExam* exam = Windows::find<frmExam>();
        QVERIFY(exam && exam->isVisible());
        QVERIFY(exam->readOnlyMode());
        QVERIFY(exam->windowState() & Qt::WindowMaximized);
        QCOMPARE(Module1::gintCurQId, 2);
        QCOMPARE(exam->lblslno->text(), QStringLiteral("1 of 2"));
        QTest::mouseClick(exam->cmdnext, Qt::LeftButton);
        QCOMPARE(Module1::gintCurQId, 4);
        // Taken before closing so that, once the deferred deletion runs, the test can see the exam
        // window was destroyed.
        QPointer<frmExam> guard(exam);
        // Returned to normal size before ending, so the report should come back in that state
        // rather than maximised.
        exam->showNormal();
        QTest::mouseClick(exam->cmdEndExam, Qt::LeftButton);
        flush();
        QVERIFY(!guard);
        QVERIFY(!Module1::gblnPostGradeReview);
        QCOMPARE(Windows::find<frmGrade>(), g);
        QVERIFY(!(g->windowState() & Qt::WindowMaximized));  // the state the exam window left
        // Reviewing rewrites nothing: the flags are still the ones set by the single grading.
        QCOMPARE(flags(), QStringLiteral("0101"));
        QCOMPARE(messages.shown.size(), 0);
    }

    void closing_data() {
        // Each way of closing is run for both a freshly graded report and a reopened saved result.
        QTest::addColumn<int>("how");  // 0 Close, 1 close box, 2 Unload()
        QTest::addColumn<bool>("savedResult");
        QTest::newRow("Close") << 0 << false;
        QTest::newRow("close box") << 1 << false;
        QTest::newRow("Unload()") << 2 << false;
        QTest::newRow("Close, saved result") << 0 << true;
        QTest::newRow("close box, saved result") << 1 << true;
        QTest::newRow("Unload(), saved result") << 2 << true;
    }
    void closing() {
        QFETCH(int, how);
        QFETCH(bool, savedResult);
        Module1::gblnExamMode = true;
        frmGrade* g = nullptr;
        if (savedResult) {
            // The saved-results list has to exist and be hidden, as it would be while a result is
            // open, so the test can see whether closing shows it again.
            Handover::ShowSavedResults();
            shownTopLevel(QStringLiteral("frmResBrief"))->hide();  // hidden while a result is open
            Handover::ReopenedResult reopened;
            // The score equals the pass score exactly, 700 of 1000 or 70 percent, with the result
            // word given as Pass.
            reopened.scoreObt = reopened.passScore = 700;
            reopened.perObt = 70;
            reopened.maxScore = 1000;
            reopened.resultWord = QStringLiteral("Pass");
            Handover::ShowReopenedResult(reopened);
            g = Windows::find<frmGrade>();
        } else {
            g = open();
        }
        QVERIFY(g);
        // A read-only exam window still open over the report goes with it.
        Module1::gblnPostGradeReview = true;
        Windows::load<frmExam>()->show();
        QPointer<frmGrade> guard(g);
        if (how == 0) QTest::mouseClick(g->cmdClose, Qt::LeftButton);
        else if (how == 1) g->close();
        else ScoreReport::Unload();
        // Calling this again after the window has already closed must neither fail nor open
        // anything.
        ScoreReport::Unload();  // a second closing does nothing
        flush();
        QVERIFY(!guard);
        QVERIFY(!Windows::find<frmGrade>());
        QVERIFY(!Windows::find<frmExam>());
        // Closing clears the exam-mode flag set at the start of the test.
        QVERIFY(!Module1::gblnExamMode);
        // A saved result goes back to the saved-results list, while a fresh report goes back to
        // login.
        if (savedResult) {
            QVERIFY(shownTopLevel(QStringLiteral("frmResBrief")));
            QVERIFY(!Windows::find<frmLogin>());
        } else {
            QVERIFY(Windows::find<frmLogin>() && Windows::find<frmLogin>()->isVisible());
        }
    }

    // ---- Printing --------------------------------------------------------------

    void print() {
        // Three of four right makes a passing report to print.
        answer({true, true, true, false});
        frmGrade* g = open();
        const QString pdf = env->root() + QStringLiteral("/report.pdf");
        // Stands in for the print dialog: it sends output to a landscape PDF and returns true as
        // if the user had accepted.
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageOrientation(QPageLayout::Landscape);
            p.setCopyCount(2);  // Print prints once all the same
            return true;
        });
        MessageRecorder messages;
        QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 0);
        bool landscape = false;
        // One page, even though the requested copy count is 2.
        QCOMPARE(pdfPages(pdf, &landscape), 1);
        QVERIFY(landscape);
        // The frame is still shown after printing, so printing does not leave part of the report
        // hidden.
        QVERIFY(g->Frame5->isVisible());
    }

    // Print and Print Screen name the printout after the result; with no printer
    // installed the dialog can only print to a file, and proposes the user's documents
    // folder (the home folder while there is none), never the working folder.
    void printProposesTheDocumentsFolder_data() {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<bool>("screen");
        QTest::newRow("Print") << true << false;
        QTest::newRow("Print Screen") << true << true;
        QTest::newRow("no documents folder") << false << false;
    }
    void printProposesTheDocumentsFolder() {
        QFETCH(bool, documents);
        QFETCH(bool, screen);
        // The real HOME is saved and the guard restores it when the test returns, even if a check
        // fails early. This keeps the proposed folder inside the temporary environment.
        const QByteArray home = qgetenv("HOME");
        const QString fakeHome = env->root() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(fakeHome));
        if (documents) QVERIFY(QDir().mkpath(fakeHome + QStringLiteral("/Documents")));
        qputenv("HOME", fakeHome.toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        Module1::gstrUserName = QStringLiteral("user1");
        answer({true, true, true, false});
        frmGrade* g = open();
        QString docName, file;
        // Records what the report had already set on the printer, then cancels, so nothing is
        // printed.
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            docName = p.docName();
            file = p.outputFileName();
            return false;
        });
        MessageRecorder messages;
        if (screen) g->mnuScreen_Click();
        else QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        // 7 March 2025 at 14:05 gives the name a saved result of user1 gets.
        const QString name = QStringLiteral("user1_3725_1405");
        QCOMPARE(docName, name);
        const QString folder = documents ? fakeHome + QStringLiteral("/Documents") : fakeHome;
        // With a Documents folder the proposal goes there; without one it falls back to the fake
        // home itself.
        QCOMPARE(ReportPrinting::proposedPdfPath(name), folder + QStringLiteral("/") + name + QStringLiteral(".pdf"));
        // Only a machine with no printers installed gets the proposed PDF file preset on the
        // printer.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) QCOMPARE(file, ReportPrinting::proposedPdfPath(name));
        else QVERIFY(file.isEmpty());  // the installed printer is proposed
        QVERIFY(messages.shown.isEmpty());
    }

    // A nine-category report scrolled to its last rows still prints every row, on
    // one landscape page, and none of the buttons.
    void printHasEveryCategory() {
        // Clears every table the bank filled, AnsIds included, so only the nine questions built
        // below remain.
        QString bank = QStringLiteral("DELETE FROM AnsSelected; DELETE FROM AnsIds; DELETE FROM QuestIds; DELETE FROM Answers; "
                                      "DELETE FROM Questions; DELETE FROM Categories;");
        const QStringList names{"Addressing", "Routing", "Switching", "Security", "Wireless",
                                "Services", "Automation", "Management", "Troubleshooting"};
        for (int i = 1; i <= names.size(); ++i) {
            // Every third question (3, 6, 9) is answered wrong. With one question per category,
            // those three categories score 0 and the other six score 100.
            bank += QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (%1, '%2');"
                                   "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'Q%1', 'S', %1);"
                                   "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, 1, 'right', 1), (%1, 2, 'wrong', 0);"
                                   "INSERT INTO QuestIds (\"Index\", QId) VALUES (%1, %1);"
                                   "INSERT INTO AnsSelected (QId, Answer) VALUES (%1, %3);")
                        .arg(i).arg(names[i - 1]).arg(i % 3 == 0 ? 2 : 1);
        }
        // Splits on semicolons, so the category names and values must not contain one.
        for (const QString& statement : bank.split(u';', Qt::SkipEmptyParts)) QVERIFY(Db::exec(statement));
        // Changes the question count to match the nine-question bank before grading.
        Module1::gintGradeNofQues = int(names.size());
        frmGrade* g = open();
        QCOMPARE(g->msgReview->rowCount(), 9);
        g->msgReview->scrollToBottom();
        // Makes sure row 0 has scrolled out of view. Otherwise finding every name would not show
        // that printing ignores the grid's scroll position.
        QVERIFY2(g->msgReview->rowViewportPosition(0) < 0, "the grid shows every row; the test needs more");

        TextRecorder paper;
        {
            // The painter lives in its own scope so painting has ended before the recorded texts
            // are read.
            QPainter p(&paper);
            g->paintReport(p);
        }
        const QString printed = paper.texts.join(u'|');
        for (int i = 1; i <= names.size(); ++i) {
            QVERIFY2(paper.texts.contains(names[i - 1]), qPrintable(names[i - 1] + QStringLiteral(" missing from: ") + printed));
            // Serial numbers 1 to 9 must appear as separate text items.
            QVERIFY(paper.texts.contains(QString::number(i)));
        }
        // Six categories at 100 and three at 0. No serial number equals either string, so these
        // counts refer only to the scores.
        QCOMPARE(paper.texts.count(QStringLiteral("100")), 6);
        QCOMPARE(paper.texts.count(QStringLiteral("0")), 3);
        // No button caption reaches the printout, checked against the joined text so partial runs
        // are caught too.
        for (const QPushButton* b : {g->cmdPrint, g->cmdrevincor, g->cmdSave, g->cmdClose}) QVERIFY(!printed.contains(b->text()));

        const QString pdf = env->root() + QStringLiteral("/nine.pdf");
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        MessageRecorder messages;
        QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 0);
        bool landscape = false;
        QCOMPARE(pdfPages(pdf, &landscape), 1);
        QVERIFY(landscape);
    }

    // Print Screen honours the copy count where Print does not: a request for 3 copies gives 3
    // pages.
    void printScreenCopies() {
        frmGrade* g = open();
        const QString pdf = env->root() + QStringLiteral("/screen.pdf");
        // Returns true with a PDF file as the target, so the page is actually written and its
        // pages can be counted.
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setCopyCount(3);
            return true;
        });
        g->menu.mnuPrintScreen->trigger();
        QCOMPARE(pdfPages(pdf), 3);
    }

    void printFailure_data() {
        QTest::addColumn<bool>("screen");
        QTest::newRow("Print") << false;
        QTest::newRow("Print Screen") << true;
    }
    // The output folder does not exist, so writing the PDF cannot start.
    void printFailure() {
        QFETCH(bool, screen);
        frmGrade* g = open();
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(env->root() + QStringLiteral("/missing/folder/out.pdf"));
            return true;
        });
        MessageRecorder messages;
        if (screen) g->menu.mnuPrintScreen->trigger();
        else QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        // Only Print reports the failure, as one plain message. Print Screen says nothing.
        if (screen) {
            QCOMPARE(messages.shown.size(), 0);
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.lastText(), QStringLiteral("1-The printer could not start printing. Please connect the Printer"));
            QCOMPARE(int(messages.shown.last().kind), int(MsgBox::Kind::Plain));
        }
        // A failed print leaves the same report window open.
        QVERIFY(Windows::find<frmGrade>() == g);
    }

    // Cancelling the dialog from either command prints nothing, writes no file and shows no
    // message.
    void printCancelled() {
        frmGrade* g = open();
        const QString pdf = env->root() + QStringLiteral("/never.pdf");
        ReportPrinting::setDialogHandler([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return false;
        });
        MessageRecorder messages;
        QTest::mouseClick(g->cmdPrint, Qt::LeftButton);
        g->menu.mnuPrintScreen->trigger();
        QCOMPARE(messages.shown.size(), 0);
        QVERIFY(!QFile::exists(pdf));
    }
};

// Creates the application object and runs every private slot. Each slot is wrapped by init and
// cleanup, and data-driven slots run once per data row.
QTEST_MAIN(TestScoreReport)
#include "tst_scorereport.moc"
