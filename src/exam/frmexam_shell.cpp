// What surrounds the question panels of the exam window: text size, resize and
// relayout, the Review tooltip, the mouse wheel and the child windows.

#include "frmexam.h"

#include "platform/twips.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
#include "ui/modresizeform.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBox>

using namespace Module1;

namespace {

// Least outer size of the window in the normal state, in twips.
constexpr int kLeastWidth = 12255;
constexpr int kLeastHeight = 8760;

// Marks the widgets whose mouse move hides the Review tooltip.
const char* const kHidesTooltip = "hidesReviewTooltip";

// A label sized to its text that keeps its right edge inside its parent.
void autoSizeInside(QLabel* l) {
    l->adjustSize();
    const QWidget* parent = l->parentWidget();
    if (!parent) return;
    const int right = parent->width() - Twips::px(120);
    if (l->x() + l->width() > right) l->move(std::max(0, right - l->width()), l->y());
}

// A container of controls: the window's frames and plain container widgets.
bool isFrame(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w)) return true;
    if (!qobject_cast<const QFrame*>(w)) return false;
    return !qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
           !qobject_cast<const QSplitter*>(w) && !qobject_cast<const QStackedWidget*>(w) &&
           !qobject_cast<const QToolBox*>(w);
}

bool isPlainContainer(const QWidget* w) { return w->metaObject() == &QWidget::staticMetaObject; }

// Boxes the candidate types into or picks from: the wheel gives them the focus.
bool isInputBox(const QWidget* w) {
    return qobject_cast<const QListView*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w);
}

// The window's controls in creation order, each container before what it holds.
void collectControls(const QWidget* container, QList<QWidget*>& out) {
    for (QObject* child : container->children()) {
        if (!child->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(child);
        if (w->isWindow()) continue;
        out << w;
        if (isFrame(w) || isPlainContainer(w)) collectControls(w, out);
    }
}

}  // namespace

void frmExam::wireShell() {
    connect(cmdfont10, &QPushButton::clicked, this, &frmExam::cmdfont10_Click);
    connect(cmdfont12, &QPushButton::clicked, this, &frmExam::cmdfont12_Click);
    connect(cmdfont14, &QPushButton::clicked, this, &frmExam::cmdfont14_Click);
    connect(menu.mnuIncFont, &QAction::triggered, this, &frmExam::mnuIncFont_Click);
    connect(menu.mnuDecFont, &QAction::triggered, this, &frmExam::mnuDecFont_Click);
    connect(cmdFlash, &QPushButton::clicked, this, &frmExam::cmdFlash_Click);
    connect(cmdSimulator, &QPushButton::clicked, this, &frmExam::cmdSimulator_Click);

    lblsendfeedback->setCursor(Qt::PointingHandCursor);
    lblsendfeedback->installEventFilter(this);

    frarevtooltip->setFrameShape(QFrame::NoFrame);
    cmdReview->setMouseTracking(true);
    // The move over the button is the button's own; it must not go on to the band,
    // which would hide the tooltip again at once.
    cmdReview->setAttribute(Qt::WA_NoMousePropagation);
    cmdReview->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(cmdEndExam), static_cast<QWidget*>(cmdnext),
                       static_cast<QWidget*>(cmdPrev), static_cast<QWidget*>(cmdShowAns),
                       static_cast<QWidget*>(cmdSimulator), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(Frame2), static_cast<QWidget*>(fraQuestion)})
        HideReviewTooltipOnMouseMove(w);

    // A scroll bar under the pointer would scroll itself by its own measure; the
    // turn goes on to the window instead, which moves it by one wheel step.
    vsbQuestion->installEventFilter(this);
}

bool frmExam::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) break;
        if (watched == lblsendfeedback) {
            if (lblsendfeedback->rect().contains(me->position().toPoint())) lblsendfeedback_Click();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (watched == cmdReview) {
            if (cmdReview->isEnabled()) showReviewTooltip();
        } else if (watched->property(kHidesTooltip).toBool()) {
            HideReviewTooltip();
        }
        break;
    case QEvent::Wheel:
        if (watched == vsbQuestion) {
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Text size ---------------------------------------------------------------

ExamFrameRules::TextSize frmExam::textSize() const {
    return {mintFontSize, menu.mnuIncFont->isEnabled(), menu.mnuDecFont->isEnabled()};
}

void frmExam::changeTextSize(const ExamFrameRules::TextSize& t) {
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the text size"));
    mintFontSize = t.size;
    menu.mnuIncFont->setEnabled(t.increaseEnabled);
    menu.mnuDecFont->setEnabled(t.decreaseEnabled);
    // A size that was not stored still applies to this exam.
    if (!SaveFontSize()) report.report();
    fontDispatch();
}

bool frmExam::SaveFontSize() { return ExamData::saveUserFontSize(mintFontSize); }

// The shown question takes the new size where its kind can re-size in place; any
// other kind keeps its size until the next question is shown.
void frmExam::fontDispatch() {
    if (QuestionPanel* kind = shownPanel()) kind->font();
}

void frmExam::cmdfont10_Click() { changeTextSize(ExamFrameRules::afterFontButton(textSize(), 10)); }
void frmExam::cmdfont12_Click() { changeTextSize(ExamFrameRules::afterFontButton(textSize(), 12)); }
void frmExam::cmdfont14_Click() { changeTextSize(ExamFrameRules::afterFontButton(textSize(), 14)); }
void frmExam::mnuIncFont_Click() { changeTextSize(ExamFrameRules::afterIncrease(textSize())); }
void frmExam::mnuDecFont_Click() { changeTextSize(ExamFrameRules::afterDecrease(textSize())); }

// ---- Resize ------------------------------------------------------------------

void frmExam::Form_Resize() {
    const Qt::WindowStates state = windowState();
    const bool minimised = state.testFlag(Qt::WindowMinimized);
    const bool maximised = state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen);
    if (!minimised && !maximised) {
        // The least size counts the window's frame. Kept as the window's minimum too,
        // so the window manager stops a drag there instead of bouncing back.
        const QSize frame = frameGeometry().size() - size();
        const QSize least(Twips::px(kLeastWidth) - frame.width(), Twips::px(kLeastHeight) - frame.height());
        if (minimumSize() != least) setMinimumSize(least);
        if (width() < least.width()) resize(least.width(), height());
        if (height() < least.height()) resize(width(), least.height());
    }
    applyProportionalLayout();
    const QString now = minimised ? QStringLiteral("1") : maximised ? QStringLiteral("2") : QStringLiteral("0");
    gstrWinState = ExamFrameRules::winStateAfterResize(now, mstrLastWinState);
}

void frmExam::applyProportionalLayout() {
    Modresizeform::ResizeForm(this);
    m_tooltipGrowth = 0;  // the relayout gave the tooltip its design height again
    // The relayout scales by whole percents, which leaves up to a percent of the width
    // bare at the right: the banner and the bands reach the edge, and the lower band
    // keeps its lower border inside the window.
    const QWidget* central = centralWidget();
    for (QWidget* band : {picHeader, static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame1)})
        band->setGeometry(0, band->y(), central->width(), band->height());
    if (Frame1->y() + Frame1->height() > central->height())
        Frame1->resize(Frame1->width(), std::max(0, central->height() - Frame1->y()));
    // Labels and boxes sized to their text after the scaling, which may cut a few pixels.
    for (QLabel* l : {lblQuestID, lblQId, lblsrno, lblslno, lblexamname, lbldate, lblansstatusinrevmode, lblsendfeedback})
        autoSizeInside(l);
    // Reset stands right of a bookmark box widened to its text, narrowed (never below
    // its own text) where Pause leaves it less room.
    const int gap = Twips::px(120);
    for (QCheckBox* b : {chkBookMark, BookMark}) {
        if (b->width() < b->sizeHint().width()) b->resize(b->sizeHint().width(), b->height());
        const int left = b->x() + b->width() + gap;
        if (left <= cmdreset->x()) continue;
        const int room = cmdPauseTim->x() - gap - left;
        cmdreset->setGeometry(left, cmdreset->y(), std::max(std::min(cmdreset->width(), room), cmdreset->sizeHint().width()),
                              cmdreset->height());
    }
    autoSizeInside(lblTime);
    // The date stands left of the exam name; a long name pushes it further left.
    if (lbldate->x() + lbldate->width() + gap > lblexamname->x())
        lbldate->move(std::max(0, lblexamname->x() - gap - lbldate->width()), lbldate->y());
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    frarevtooltip->raise();
    // It was placed for the old size and would float there; the next move over Review
    // places it again.
    HideReviewTooltip();
    if (QuestionPanel* kind = shownPanel()) kind->relayout();
}

// ---- Review tooltip ----------------------------------------------------------

void frmExam::HideReviewTooltipOnMouseMove(QWidget* frame) {
    if (!frame) return;
    frame->setProperty(kHidesTooltip, true);
    frame->setMouseTracking(true);
    frame->installEventFilter(this);
}

void frmExam::showReviewTooltip() {
    frarevtooltip->show();
    lblrevtooltip->show();
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    frarevtooltip->raise();
    if (isMinimized()) return;
    if (isMaximized()) frarevtooltip->move(Frame1->x() + cmdReview->x(), Frame1->y() - Twips::px(1800));
    else frarevtooltip->move(Twips::px(8760), Twips::px(5040));
    fitReviewTooltip();
}

// The label takes the height its text needs at its width, so no word is cut off;
// the frame grows upwards with it, keeping its lower edge above the Review button.
void frmExam::fitReviewTooltip() {
    if (m_tooltipGrowth == 0) {
        const int width = lblrevtooltip->width();
        const int needed = lblrevtooltip->heightForWidth(width);
        if (needed > lblrevtooltip->height()) {
            m_tooltipGrowth = needed - lblrevtooltip->height();
            lblrevtooltip->resize(width, needed);
            frarevtooltip->resize(frarevtooltip->width(), frarevtooltip->height() + m_tooltipGrowth);
        }
    }
    frarevtooltip->move(frarevtooltip->x(), std::max(0, frarevtooltip->y() - m_tooltipGrowth));
}

// ---- Wheel -------------------------------------------------------------------

void frmExam::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
    QList<QWidget*> controls;
    collectControls(centralWidget(), controls);
    for (QWidget* c : std::as_const(controls)) {
        // Labels and pictures have no window of their own in the design: never a hit.
        // Neither is a control inside a hidden panel, though it is not hidden itself.
        if (!c->isVisibleTo(this) || qobject_cast<QLabel*>(c)) continue;
        if (!Modmousescroll::PointInWindow(c, Xpos, Ypos)) continue;
        if (isFrame(c)) {
            FrameZoom(c, MouseKeys, Rotation, Xpos, Ypos);
            return;
        }
        if (isInputBox(c)) {
            if (c->isEnabled() && c->isVisible() && c->focusPolicy() != Qt::NoFocus) c->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
    // Nothing that scrolls lies under the pointer: nothing changes.
}

void frmExam::FrameZoom(QWidget* fram, int, int Rotation, int, int) {
    if (!fram) return;
    const QuestionPanel* kind = shownPanel();
    if (!kind) return;
    // Over the top band (the question's header) and the button bar the wheel scrolls
    // the question's text, as it does over the text itself.
    if (fram == Frame1 || fram == Frame2) fram = kind->usesQuestionFrame() ? fraQuestion : kind->textFrame();
    WheelScrollBar(kind->wheelBar(fram), Rotation);
}

void frmExam::WheelScrollBar(QScrollBar* bar, int Rotation) {
    if (!bar || bar->isHidden()) return;
    bar->setValue(ExamFrameRules::wheelScrollValue(bar->value(), bar->minimum(), bar->maximum(), Rotation));
}

// ---- Child windows -----------------------------------------------------------

void frmExam::cmdFlash_Click() {
    const bool page = !mstrHtmlPath.isEmpty() && mstrHtmlPath != QLatin1String("NA");
    OpenChildWindow(page ? ChildWindows::Kind::ExplanationHtml : ChildWindows::Kind::ExplanationText);
}

void frmExam::cmdSimulator_Click() {
    using K = ChildWindows::Kind;
    const QString exhibit = mstrExhibitPath;
    QPointer<frmExam> self(this);
    setCursor(Qt::WaitCursor);
    // A kind answered in a window of its own opens it.
    if (const QuestionPanel* p = shownPanel(); p && p->ownWindow()) {
        const QuestionPanel::OwnWindow own = *p->ownWindow();
        if (!own.caption.isEmpty()) cmdSimulator->setText(own.caption);
        OpenChildWindow(own.kind);
    }
    if (!self) return;
    // No movie opens over an exam that ended while the question window was open, and
    // a picture exhibit of a question answered in its own window is no movie to play.
    if (!m_ending && !m_closing && ExamData::isMovieExhibit(exhibit)) OpenChildWindow(K::Movie);
    if (self) unsetCursor();
}

void frmExam::lblsendfeedback_Click() { OpenChildWindow(ChildWindows::Kind::Feedback); }
