// Every testlet, simlet and tree of the sample bank in the real exam window, as the
// candidate sees them: in a window of the least normal size and in a maximised one,
// at the smallest, middle and largest text size, on every sub-question and at every
// scroll position, no frame overlaps another or the bands, nothing paints outside its
// area and no control overlaps another. Every other kind's question keeps its frames
// between the bands too.

#include "../exam/allkindsexam.h"
#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "panellayout.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QPushButton>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {
// The exam window shown at the least normal size, or at a maximised one's.
frmExam* shownExamWindow(bool large) {
    frmExam* w = openExamWindow();
    if (!w) return nullptr;
    // Normal first: a window in the maximised state keeps the screen's size.
    w->showNormal();
    w->resize(large ? QSize(1366, 768 - 50) : w->minimumSize());
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}
}  // namespace

// A testlet's sub-question area shows its first three answer rows whole (all, where
// it has fewer) unless it has taken all the height the scenario above may give.
void checkRoomForRows(TestletPanel* t, const QString& where) {
    const int wanted = std::min<int>(3, int(t->answerLabels.size()));
    int whole = 0;
    for (int i = 0; i < wanted; ++i)
        if (t->subView->rect().contains(t->answerLabels[i]->geometry())) ++whole;
    const int shared = t->subFrame->y() + t->subFrame->height() - t->frascnario->y();
    QVERIFY2(whole == wanted || t->subFrame->height() >= shared * 3 / 4,
             qPrintable(QStringLiteral("%1: %2 of %3 rows shown, the area %4 of %5 px")
                            .arg(where)
                            .arg(whole)
                            .arg(wanted)
                            .arg(t->subFrame->height())
                            .arg(shared)));
    QCOMPARE(t->frascnario->y() + t->frascnario->height(), t->subFrame->y());
}

// The first three answer rows of the shown sub-question (all, where it has fewer) lie
// whole in view, each with its box, with the area's bar at its start.
void checkThreeRowsShown(ScenarioPanel* p, const QString& where) {
    const int wanted = std::min<int>(3, int(p->answerLabels.size()));
    int whole = 0;
    for (int i = 0; i < wanted; ++i)
        if (p->subView->rect().contains(p->answerLabels[i]->geometry()) &&
            p->subView->rect().contains(p->answerButtons[i]->geometry()))
            ++whole;
    QVERIFY2(whole == wanted, qPrintable(QStringLiteral("%1: %2 of %3 rows shown, the area %4 px tall")
                                             .arg(where)
                                             .arg(whole)
                                             .arg(wanted)
                                             .arg(p->subView->height())));
}

class TestPanelLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // The sample bank and its exam of the first question of every kind.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(AllKindsExam::build(*env));
    }
    void cleanup() {
        Module1::gblnSavedResult = false;
        ExamStart::UnloadExamWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env.reset();
    }

    void sampleBank_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("size");
        for (bool large : {false, true})
            for (int size : {9, 12, 15})
                QTest::addRow("%s, %d pt", large ? "maximised" : "normal", size) << large << size;
    }
    // The exam made of all the bank's testlets, simlets and trees in QId order.
    void sampleBank() {
        QFETCH(bool, large);
        QFETCH(int, size);
        const int count = AllKindsExam::placeBankQuestions({QStringLiteral("TL"), QStringLiteral("SML"), QStringLiteral("TW")}, size);
        QVERIFY(count >= 3);
        MessageRecorder messages;
        frmExam* w = shownExamWindow(large);
        QVERIFY(w);
        QCOMPARE(w->fontSize(), size);

        QStringList seen;
        for (int position = 1; position <= count; ++position) {
            if (position > 1) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            QCOMPARE(w->mintCurQuesInd, position);
            const QString question = QStringLiteral("%1 %2").arg(w->strQuestType).arg(Module1::gintCurQId);
            seen << w->strQuestType;
            if (auto* t = w->panelAs<TreePanel>(w->strQuestType)) {
                const auto check = [&](const QString& where) { PanelLayout::checkTree(w, t, where); };
                PanelLayout::atEveryPlace(t->VSctreeview, question, check);
            } else {
                auto* p = w->panelAs<ScenarioPanel>(w->strQuestType);
                QVERIFY2(p, qPrintable(question));
                auto* testlet = qobject_cast<TestletPanel*>(p);
                QScrollBar* upper = testlet ? testlet->VScTestletQus : qobject_cast<SimletPanel*>(p)->VScsiminst;
                const auto check = [&](const QString& where) { PanelLayout::checkScenario(w, p, where); };
                for (int k = 1; k <= ScenarioRules::kMaxSubQuestions && p->subButtons[k]->isEnabled(); ++k) {
                    QTest::mouseClick(p->subButtons[k], Qt::LeftButton);
                    const QString where = QStringLiteral("%1, sub-question %2").arg(question).arg(k);
                    if (testlet) checkRoomForRows(testlet, where);
                    for (QScrollBar* bar : {upper, p->subBar}) PanelLayout::atEveryPlace(bar, where, check);
                    if (testlet && !testlet->HScTestletQus->isHidden()) {
                        testlet->HScTestletQus->setValue(testlet->HScTestletQus->maximum());
                        check(where + QStringLiteral(", picture scrolled sideways"));
                        testlet->HScTestletQus->setValue(0);
                    }
                }
            }
            if (QTest::currentTestFailed()) return;
        }
        // The bank holds all three kinds, and every one was looked at.
        for (const char* kind : {"TL", "SML", "TW"}) QVERIFY(seen.contains(QString::fromLatin1(kind)));
    }

    // Every simlet of the bank, answering and in a reopened result, in a window of the
    // least normal size and in a maximised one, at the smallest, middle and largest text
    // size and at the sizes of the three A buttons (pressed on the shown sub-question):
    // the area below the task shows three answer rows, as a testlet's does below its
    // scenario, and the panel keeps its layout.
    void simletShowsThreeAnswerRows_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("size");    // the text size stored
        QTest::addColumn<int>("button");  // the A button pressed on every sub-question; 0: none
        QTest::addColumn<bool>("review");
        for (bool review : {false, true})
            for (bool large : {false, true}) {
                const char* mode = review ? "review" : "answering";
                const char* state = large ? "maximised" : "normal";
                for (int size : {9, 12, 15}) QTest::addRow("%s, %s, %d pt", mode, state, size) << large << size << 0 << review;
                for (int button : {10, 12, 14})
                    QTest::addRow("%s, %s, A button %d", mode, state, button) << large << (button == 14 ? 9 : 15) << button << review;
            }
    }
    void simletShowsThreeAnswerRows() {
        QFETCH(bool, large);
        QFETCH(int, size);
        QFETCH(int, button);
        QFETCH(bool, review);
        const int count = AllKindsExam::placeBankQuestions({QStringLiteral("SML")}, size);
        QVERIFY(count >= 1);
        MessageRecorder messages;
        frmExam* w = nullptr;
        if (review) {
            Module1::gblnSavedResult = true;  // a reopened result: read-only, with the explanations
            w = Windows::load<frmExam>();
            w->showNormal();
            w->resize(large ? QSize(1366, 768 - 50) : w->minimumSize());
            QVERIFY(QTest::qWaitForWindowExposed(w));
        } else {
            w = shownExamWindow(large);
        }
        QCOMPARE(w->size(), large ? QSize(1366, 768 - 50) : w->minimumSize());
        QVERIFY(w);
        QPushButton* aButton = button == 10 ? w->cmdfont10 : button == 12 ? w->cmdfont12 : button == 14 ? w->cmdfont14 : nullptr;
        int rows = 0;
        for (int position = 1; position <= count; ++position) {
            if (position > 1) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            QCOMPARE(w->mintCurQuesInd, position);
            auto* p = w->panelAs<SimletPanel>(w->strQuestType);
            const QString question = QStringLiteral("%1 %2").arg(w->strQuestType).arg(Module1::gintCurQId);
            QVERIFY2(p, qPrintable(question));
            for (int k = 1; k <= ScenarioRules::kMaxSubQuestions && p->subButtons[k]->isEnabled(); ++k) {
                QTest::mouseClick(p->subButtons[k], Qt::LeftButton);
                if (aButton) QTest::mouseClick(aButton, Qt::LeftButton);
                QCOMPARE(w->fontSize(), button ? button : size);
                const QString where =
                    QStringLiteral("%1, sub-question %2, window %3x%4").arg(question).arg(k).arg(w->width()).arg(w->height());
                checkThreeRowsShown(p, where);
                PanelLayout::checkScenario(w, p, where);
                if (QTest::currentTestFailed()) return;
                rows += int(p->answerLabels.size());
            }
        }
        QVERIFY(rows > 3 * count);
        Module1::gblnSavedResult = false;
    }

    // Every kind's question, in both window states: each frame the question shows lies
    // between the bands, none painted over their borders.
    void everyKindBetweenTheBands_data() {
        QTest::addColumn<bool>("large");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void everyKindBetweenTheBands() {
        QFETCH(bool, large);
        const int count = int(AllKindsExam::kinds().size());
        MessageRecorder messages;
        frmExam* w = shownExamWindow(large);
        QVERIFY(w);
        QWidget* central = w->centralWidget();
        for (int position = 1; position <= count; ++position) {
            if (position > 1) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            QCOMPARE(w->mintCurQuesInd, position);
            QList<QWidget*> frames;
            for (QFrame* f : central->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
                if (f->isVisible() && f != w->Frame1 && f != w->Frame2) frames << f;
            const QString question = QStringLiteral("%1 %2").arg(w->strQuestType).arg(Module1::gintCurQId);
            QVERIFY2(!frames.isEmpty(), qPrintable(question));
            for (QWidget* f : std::as_const(frames))
                for (QWidget* band : {static_cast<QWidget*>(w->Frame2), static_cast<QWidget*>(w->Frame1)})
                    QVERIFY2(!f->geometry().intersects(band->geometry()),
                             qPrintable(QStringLiteral("%1: %2 overlaps %3")
                                            .arg(question, PanelLayout::name(f), PanelLayout::name(band))));
            if (QTest::currentTestFailed()) return;
        }
    }
};

QTEST_MAIN(TestPanelLayout)
#include "tst_panellayout.moc"
