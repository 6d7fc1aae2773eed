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

#include <QImageReader>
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

// A testlet's sub-question area shows its first three answer rows, directly below the
// scenario.
void checkRoomForRows(TestletPanel* t, const QString& where) {
    checkThreeRowsShown(t, where);
    QCOMPARE(t->frascnario->y() + t->frascnario->height(), t->subFrame->y());
}

// The picture a testlet shows under its scenario or a simlet behind its Exhibit button,
// as the bank names it; an empty text for none.
QString bankPicture(bool testlet, int qid) {
    const QString path = Db::scalar(testlet ? QStringLiteral("SELECT Exp_Path FROM Testlet_ScmQus WHERE Qid = ?")
                                            : QStringLiteral("SELECT Exp_Conf FROM Simlet_Mqus WHERE Qid = ?"),
                                    {qid})
                             .toString();
    return path.isEmpty() || path == QLatin1String("NA") ? QString() : path;
}

// The least height a simlet's exhibit is drawn at: its picture fitted into the room the
// exhibit frame gave it below its button before the sub-question area could take the
// frame's height. Measured on that code, at every text size alike: the frame kept
// 473 x 183 px in a window of the least normal size and 794 x 229 px in a maximised one,
// and fitted the picture into 457 x 126 and 778 x 161 px (1249's 700 x 150 picture
// was drawn 457 x 97, 1268's 640 x 186 one 433 x 126).
int readableExhibitHeight(const QSize& picture, bool large) {
    const QSize room = large ? QSize(778, 161) : QSize(457, 126);
    return std::min(room.height(), room.width() * picture.height() / picture.width());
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
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = Module1::gblnRevIncorrect = false;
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

    // Every testlet and simlet of the sample bank, answered in learn and in exam mode, in
    // a reopened result and in the review after grading, in a window of the least normal
    // size and in a maximised one, at every text size the program offers: each
    // sub-question shows three answer rows, and the picture stays readable. A testlet
    // draws its picture at its own size; a simlet's exhibit (opened by its button, which
    // the read-only modes lock) at least as large as before the sub-question area took
    // room from it. Either can be scrolled until each end of the picture is in view.
    void pictureStaysReadable_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        const char* modes[] = {"learn mode", "exam mode", "reopened result", "review after grading"};
        for (int mode = 0; mode < 4; ++mode)
            for (bool large : {false, true})
                for (int size = 9; size <= 15; ++size)
                    QTest::addRow("%s, %s, %d pt", modes[mode], large ? "maximised" : "normal", size) << large << size << mode;
    }
    void pictureStaysReadable() {
        QFETCH(bool, large);
        QFETCH(int, size);
        QFETCH(int, mode);
        enum { Learn, Exam, Reopened, AfterGrading };
        const bool readOnly = mode == Reopened || mode == AfterGrading;
        const int count = AllKindsExam::placeBankQuestions({QStringLiteral("TL"), QStringLiteral("SML")}, size);
        QVERIFY(count >= 2);
        MessageRecorder messages;
        frmExam* w = nullptr;
        if (readOnly) {
            (mode == Reopened ? Module1::gblnSavedResult : Module1::gblnPostGradeReview) = true;
            w = Windows::load<frmExam>();
            w->showNormal();
            w->resize(large ? QSize(1366, 768 - 50) : w->minimumSize());
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (mode == AfterGrading) w->rev_incorrectques();
        } else {
            w = openExamWindow({mode == Exam});
            QVERIFY(w);
            w->showNormal();
            w->resize(large ? QSize(1366, 768 - 50) : w->minimumSize());
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        QCOMPARE(w->size(), large ? QSize(1366, 768 - 50) : w->minimumSize());
        QCOMPARE(w->fontSize(), size);
        int pictures = 0;
        for (int position = 1; position <= count; ++position) {
            if (position > 1) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            auto* p = w->panelAs<ScenarioPanel>(w->strQuestType);
            const QString question = QStringLiteral("%1 %2").arg(w->strQuestType).arg(Module1::gintCurQId);
            QVERIFY2(p, qPrintable(question));
            auto* t = qobject_cast<TestletPanel*>(p);
            auto* s = qobject_cast<SimletPanel*>(p);
            const QString path = bankPicture(t, Module1::gintCurQId);
            const QSize own = path.isEmpty() ? QSize() : QImageReader(Platform::programFolder() + u'/' + path).size();
            QVERIFY2(path.isEmpty() || own.isValid(), qPrintable(question + QStringLiteral(": ") + path));
            if (s) {
                QCOMPARE(s->cmdsimuexhibit->isEnabled(), !readOnly);
                if (!readOnly && !path.isEmpty()) QTest::mouseClick(s->cmdsimuexhibit, Qt::LeftButton);
            }
            QLabel* picture = t ? t->picscqus : s->picsimexhibit;
            const bool drawn = !path.isEmpty() && (t || !readOnly);
            QCOMPARE(picture->isVisible(), drawn);
            if (drawn) ++pictures;
            // The picture's view, and the bar that moves it up and down (none: it never scrolls).
            QWidget* view = picture->parentWidget();
            QScrollBar* bar = t ? t->VScTestletQus : s->Framsimactx->findChild<QScrollBar*>();
            for (int k = 1; k <= ScenarioRules::kMaxSubQuestions && p->subButtons[k]->isEnabled(); ++k) {
                QTest::mouseClick(p->subButtons[k], Qt::LeftButton);
                const QString where =
                    QStringLiteral("%1, sub-question %2, window %3x%4").arg(question).arg(k).arg(w->width()).arg(w->height());
                checkThreeRowsShown(p, where);
                PanelLayout::checkScenario(w, p, where);
                if (QTest::currentTestFailed() || !drawn) continue;
                const QSize shown = picture->pixmap().size();
                const QString drawnAs = QStringLiteral("%1: %2 drawn %3x%4").arg(where, path).arg(shown.width()).arg(shown.height());
                if (t) QCOMPARE(shown, own);
                else QVERIFY2(shown.height() >= readableExhibitHeight(own, large), qPrintable(drawnAs));
                QCOMPARE(picture->size(), shown);
                // Never cut sideways by its view (which ends at its bar), unless it has
                // a sideways bar; its top in view at the start, its foot at the end.
                if (!t || t->HScTestletQus->isHidden())
                    QVERIFY2(picture->x() >= 0 && picture->x() + picture->width() <= view->width(), qPrintable(drawnAs));
                QVERIFY2(picture->y() >= 0, qPrintable(drawnAs + QStringLiteral(", its top")));
                if (bar && !bar->isHidden()) {
                    // The wheel over the picture's view moves its bar by a step.
                    const QPoint centre = view->mapToGlobal(view->rect().center());
                    w->MouseWheel(0, -120, centre.x(), centre.y());
                    QCOMPARE(bar->value(), std::min(350, bar->maximum()));
                    bar->setValue(bar->maximum());
                    PanelLayout::checkScenario(w, p, where + QStringLiteral(", scrolled to the end"));
                }
                QVERIFY2(picture->y() + picture->height() <= view->height(), qPrintable(drawnAs + QStringLiteral(", its foot")));
                if (bar) bar->setValue(0);
            }
            if (QTest::currentTestFailed()) return;
        }
        // The bank's testlets and simlets have pictures, and they were looked at.
        QVERIFY(pictures >= (readOnly ? 1 : 2));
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
