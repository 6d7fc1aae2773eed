// Every question of the sample bank in the real exam window, as the candidate sees
// it: at the least normal size and maximised, at the smallest, middle and largest
// text size, while answering and in a reopened result (read-only, with the
// explanations). With every scroll bar of the question at its start, the first row
// and the left column of what it shows are painted; with every bar at its end
// (sideways too), the last row and the right column are: every line can be brought
// into view, none stays cut by its frame or by a frame lying over it.
//
// Run offscreen in the suite; under a display with a window manager, whose frames
// change the window's inner size, it runs as it stands ("-platform xcb").

#include "../exam/allkindsexam.h"
#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "panellayout.h"
#include "platform/windows.h"
#include "questions/scenario/scenariopanel.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <array>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {

bool insideScrollArea(const QWidget* w, const QWidget* stop) {
    for (const QWidget* p = w->parentWidget(); p && p != stop; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// What a control shows the candidate: text, a picture, a box or a list. Frames and
// plain containers only hold them; a list's inner parts belong to the list.
bool isContent(const QWidget* w, const QWidget* stop) {
    if (insideScrollArea(w, stop) || !w->isVisible() || w->width() <= 0 || w->height() <= 0) return false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The part of w that is painted, in w's coordinates: what its parents' rectangles and
// the opaque controls over it leave.
QRegion painted(const QWidget* w) { return w->visibleRegion(); }

// The frames a question stands in: every shown child of the window's centre but the
// banner, the two bands and the Review tooltip.
QList<QWidget*> questionFrames(frmExam* w) {
    QList<QWidget*> out;
    for (QWidget* c : w->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isVisible() || c == w->Frame1 || c == w->Frame2 || c == w->frarevtooltip) continue;
        if (c->inherits("Banner")) continue;
        out << c;
    }
    return out;
}

// The shown controls of a question that share one parent: the parent's scrolled
// content, or a plain group of controls.
struct Group {
    QList<QWidget*> controls;
    QRect extent() const {  // in the parent's coordinates
        QRect r;
        for (const QWidget* c : controls) r |= c->geometry();
        return r;
    }
    QRegion paintedInParent() const {
        QRegion r;
        for (const QWidget* c : controls) r |= painted(c).translated(c->pos());
        return r;
    }
};

class Walker {
public:
    explicit Walker(frmExam* window) : w(window) {}

    // Puts the upright bars of the shown question at their start and their end, and
    // the sideways ones too: with the upright bars at their start the first row of
    // what each group of controls shows must be painted, at their end its last row;
    // with the sideways bars at their start its left column, at their end its right
    // column. Returns the first edge that never is, or nothing.
    QString unreached() {
        QList<QScrollBar*> upright, sideways;
        QHash<QWidget*, Group> groups;
        for (QWidget* frame : questionFrames(w))
            for (QWidget* c : frame->findChildren<QWidget*>()) {
                if (auto* bar = qobject_cast<QScrollBar*>(c)) {
                    if (bar->isVisible() && bar->maximum() > 0 && !insideScrollArea(bar, frame))
                        (bar->orientation() == Qt::Vertical ? upright : sideways) << bar;
                } else if (isContent(c, frame)) {
                    groups[c->parentWidget()].controls << c;
                }
            }
        enum Edge { First, Last, Left, Right };
        QHash<QWidget*, std::array<bool, 4>> seen;
        for (bool down : {false, true})
            for (bool across : {false, true}) {
                for (QScrollBar* b : std::as_const(upright)) b->setValue(down ? b->maximum() : 0);
                for (QScrollBar* b : std::as_const(sideways)) b->setValue(across ? b->maximum() : 0);
                for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
                    const QRect e = it->extent();
                    const QRegion shown = it->paintedInParent();
                    auto& s = seen[it.key()];
                    const int edgeRow = down ? Last : First, edgeColumn = across ? Right : Left;
                    s[edgeRow] = s[edgeRow] || shown.intersects(QRect(e.x(), down ? e.bottom() : e.top(), e.width(), 1));
                    s[edgeColumn] =
                        s[edgeColumn] || shown.intersects(QRect(across ? e.right() : e.left(), e.y(), 1, e.height()));
                }
            }
        for (QScrollBar* b : std::as_const(upright)) b->setValue(0);
        for (QScrollBar* b : std::as_const(sideways)) b->setValue(0);
        static const char* const names[] = {"first row", "last row", "left column", "right column"};
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            const QRect e = it->extent();
            for (int edge : {First, Last, Left, Right}) {
                if (seen[it.key()][edge]) continue;
                const QRect line = edge == First  ? QRect(e.x(), e.top(), e.width(), 1)
                                   : edge == Last ? QRect(e.x(), e.bottom(), e.width(), 1)
                                   : edge == Left ? QRect(e.left(), e.y(), 1, e.height())
                                                  : QRect(e.right(), e.y(), 1, e.height());
                QString holder = QStringLiteral("?");
                for (const QWidget* c : it->controls)
                    if (c->geometry().intersects(line)) holder = PanelLayout::name(c);
                return QStringLiteral("the %1 of %2 (%3, laid out %4 px tall) is never painted")
                    .arg(QLatin1String(names[edge]), PanelLayout::name(it.key()), holder)
                    .arg(e.height());
            }
        }
        return {};
    }

private:
    frmExam* w;
};

}  // namespace

class TestQuestionReach : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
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

    void everyQuestion_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("review");
        for (bool review : {false, true})
            for (bool large : {false, true})
                for (int size : {9, 12, 15})
                    QTest::addRow("%s, %s, %d pt", review ? "review" : "answering",
                                  large ? "maximised" : "normal", size)
                        << large << size << review;
    }
    void everyQuestion() {
        QFETCH(bool, large);
        QFETCH(int, size);
        QFETCH(bool, review);
        const int count = AllKindsExam::placeBankQuestions({}, size);
        QVERIFY(count > 200);

        MessageRecorder messages;
        frmExam* w = nullptr;
        if (review) {
            // A reopened result: every question read-only with its explanation.
            Module1::gblnSavedResult = true;
            w = Windows::load<frmExam>();
        } else {
            w = TestSupport::openExamWindow();
        }
        QVERIFY(w);
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        if (large && !offscreen) {
            w->showMaximized();
        } else {
            w->showNormal();
            w->resize(large ? QSize(1366, 768 - 50) : w->minimumSize());
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (!offscreen) QTest::qWait(300);  // the window manager's frame and state settle
        QCOMPARE(w->fontSize(), size);

        Walker walker(w);
        QStringList failures;
        QSet<int> outOfReach;
        QSet<QString> kinds;
        for (int position = 1; position <= count; ++position) {
            if (position > 1) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            QCOMPARE(w->mintCurQuesInd, position);
            const QString question = QStringLiteral("%1 %2").arg(w->strQuestType).arg(Module1::gintCurQId);
            kinds << w->strQuestType;
            if (auto* p = w->panelAs<ScenarioPanel>(w->strQuestType)) {
                for (int k = 1; k <= ScenarioRules::kMaxSubQuestions && p->subButtons[k]->isEnabled(); ++k) {
                    QTest::mouseClick(p->subButtons[k], Qt::LeftButton);
                    const QString miss = walker.unreached();
                    if (miss.isEmpty()) continue;
                    failures << QStringLiteral("%1, sub-question %2: %3").arg(question).arg(k).arg(miss);
                    outOfReach << Module1::gintCurQId;
                }
            } else if (const QString miss = walker.unreached(); !miss.isEmpty()) {
                failures << QStringLiteral("%1: %2").arg(question, miss);
                outOfReach << Module1::gintCurQId;
            }
        }
        qInfo("%d questions of %d kinds tried in a window of %dx%d", count, int(kinds.size()), w->width(), w->height());
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 questions out of reach:\n").arg(outOfReach.size()).arg(count) +
                                               failures.join(u'\n')));
        QCOMPARE(kinds.size(), AllKindsExam::kinds().size());
    }
};

QTEST_MAIN(TestQuestionReach)
#include "tst_questionreach.moc"
