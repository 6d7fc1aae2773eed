/*
 * Shows one matching question in a frame: a stem, a column of option labels the user drags with
 * InWindowDrag onto a column of slot labels, a vertical scroll bar and, in the read-only modes,
 * review columns and an explanation. buildControls creates every label once and must run before
 * anything else. display reads the rows through DragMatchRules, gives all options and slots one
 * common size taken from the longest texts, stacks options in the drawn order and slots by row
 * index, then restores stored placements. m_slotOption, m_optionNo and mstrSlotTexts are indexed
 * by label position and are shared by drops, resets and saves. Scrolling moves the stem up from
 * mintDragStemTop and re-stacks the columns beneath it, rather than scrolling a child widget.
 */
#include "dragmatchpanel.h"

#include "exam/examdata.h"
#include "exam/examdata.h"
#include "platform/twips.h"
#include "questions/interactive/inwindowdrag.h"
#include "questions/interactive/optionshown.h"
#include "startup/randomgen.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {
const QColor kEmpty(224, 224, 224);   // options; a slot with nothing on it
const QColor kHeld(192, 192, 192);    // a slot holding an option, or with an option over it
const QColor& kCorrect = AnswerColours::kRight;
const QColor& kWrong = AnswerColours::kWrong;
// The fixed number of option and slot labels; readRows reads at most this many rows, so a row
// index is always a valid label index.
constexpr int kLabels = DragMatchRules::kMaxRows;
const QString kNote = QStringLiteral("Correct answer for this particular question is displayed on the left.");

// The pixel y just below a widget in its parent's coordinates; every stacking step below builds on
// it.
int bottom(const QWidget* w) { return w->y() + w->height(); }

QFont bookAntiqua(int size) {
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSize(size);
    return f;
}

// Sets only the Window role, which shows because boxLabel turns on autoFillBackground.
void colour(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// Reads the fill back, so the hover handler can put a slot's colour back after the drag leaves it.
QColor colourOf(const QLabel* l) { return l->palette().color(QPalette::Window); }

// Every box label starts hidden and takes plain text, so option and slot texts are never read as
// rich text.
QLabel* boxLabel(QWidget* parent, const QString& name, QRect r, const QColor& back) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAutoFillBackground(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setGeometry(r);
    colour(l, back);
    l->hide();
    return l;
}
}  // namespace

// The three per-label vectors get kLabels entries up front; m_colourBeforeHover starts with
// invalid colours, so a leave with no matching enter restores nothing.
DragMatchPanel::DragMatchPanel(PanelHost& h, const QString& code)
    : QuestionPanel(h, code), m_slotOption(kLabels, 0), m_optionNo(kLabels, 0), m_colourBeforeHover(kLabels) {}

DragMatchPanel::~DragMatchPanel() = default;

// The labels must exist before m_drag registers them as sources and targets, so the drag setup
// comes last.
void DragMatchPanel::buildControls(QWidget* central) {
    Fradragtype2ques = new QFrame(central);
    Fradragtype2ques->setObjectName(QStringLiteral("Fradragtype2ques"));
    Fradragtype2ques->setFrameShape(QFrame::NoFrame);
    // It ends where the question frame does, above the bottom band, so it paints none of its border.
    Fradragtype2ques->setGeometry(Twips::rect(0, 2520, 12135, 4425));
    Fradragtype2ques->setAutoFillBackground(true);
    ReadOnlyText::keepReadable(Fradragtype2ques);
    Fradragtype2ques->hide();

    lbldragtype2ques = new QLabel(Fradragtype2ques);
    lbldragtype2ques->setObjectName(QStringLiteral("lbldragtype2ques"));
    lbldragtype2ques->setTextFormat(Qt::PlainText);
    lbldragtype2ques->setWordWrap(true);
    lbldragtype2ques->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbldragtype2ques->setFont(bookAntiqua(11));
    lbldragtype2ques->setGeometry(Twips::rect(360, 120, 10275, 375));
    lbldragtype2ques->hide();

    // Design places: one under another, so no two overlap before the first display.
    for (int i = 0; i < kLabels; ++i) {
        // Options get the open-hand cursor as drag sources; slots get this panel as event filter,
        // so a press can show a slot's own text.
        QLabel* o = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtypequsoption%1").arg(i),
                             Twips::rect(360, 600 + 380 * i, 3000, 375), kEmpty);
        o->setFont(bookAntiqua(11));
        o->setCursor(Qt::OpenHandCursor);
        lbldragtypequsoption << o;
        QLabel* s = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtype2ansoption%1").arg(i),
                             Twips::rect(4680, 600 + 380 * i, 3000, 375), kEmpty);
        s->setFont(bookAntiqua(11));
        s->setToolTip(QStringLiteral("Please click to view the original value"));
        s->installEventFilter(this);
        lbldragtype2ansoption << s;
    }

    vscrdragtype2ques = new QScrollBar(Qt::Vertical, Fradragtype2ques);
    vscrdragtype2ques->setObjectName(QStringLiteral("vscrdragtype2ques"));
    vscrdragtype2ques->setGeometry(Twips::rect(11880, 0, 255, 4385));
    // The maximum is later set to the overhang in twips, so the bar's value is in twips and is
    // turned into pixels with Twips::px whenever labels move.
    vscrdragtype2ques->setRange(0, 0);
    vscrdragtype2ques->setSingleStep(360);
    vscrdragtype2ques->setPageStep(700);
    vscrdragtype2ques->hide();
    // Every change of value re-places the stem and both columns.
    connect(vscrdragtype2ques, &QScrollBar::valueChanged, this, &DragMatchPanel::vscrdragtype2ques_Change);

    lbldispinrevmode = new QLabel(kNote, Fradragtype2ques);
    lbldispinrevmode->setObjectName(QStringLiteral("lbldispinrevmode"));
    lbldispinrevmode->setTextFormat(Qt::PlainText);
    lbldispinrevmode->setFont(bookAntiqua(11));
    lbldispinrevmode->move(Twips::px(2280), Twips::px(120));
    lbldispinrevmode->adjustSize();
    lbldispinrevmode->hide();
    // The two template labels are never shown; placeReview uses the option template as the
    // explanation's anchor when there are no review rows.
    lbldragtype2qusinrev0 = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtype2qusinrev0"), Twips::rect(7800, 600, 2895, 495), kEmpty);
    lbldragtype2ansinrev0 = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtype2ansinrev0"), Twips::rect(7800, 1200, 2895, 495), kEmpty);
    lbldragtype2ansinrev0->setFont(bookAntiqua(11));
    lbldragtype2explninrev = new QLabel(Fradragtype2ques);
    lbldragtype2explninrev->setObjectName(QStringLiteral("lbldragtype2explninrev"));
    lbldragtype2explninrev->setTextFormat(Qt::PlainText);
    lbldragtype2explninrev->setWordWrap(true);
    lbldragtype2explninrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbldragtype2explninrev->setFont(bookAntiqua(11));
    lbldragtype2explninrev->setGeometry(Twips::rect(7800, 1920, 3000, 300));
    lbldragtype2explninrev->hide();

    // Sizes texts exactly as a slot shows them, without touching a slot.
    m_measure = std::make_unique<QLabel>();
    m_measure->setTextFormat(Qt::PlainText);
    m_measure->setFrameStyle(QFrame::Box | QFrame::Plain);

    m_drag = new InWindowDrag(host.examWindow(), this);
    for (QLabel* o : std::as_const(lbldragtypequsoption)) m_drag->addSource(o);
    for (QLabel* s : std::as_const(lbldragtype2ansoption)) m_drag->addTarget(s);
    // A drop is allowed only while the panel is shown and not read-only, and only from an option
    // label onto a slot label.
    m_drag->canDrop = [this](QLabel* source, QWidget* target) {
        return shown() && !host.readOnlyMode() && lbldragtypequsoption.contains(source) &&
               lbldragtype2ansoption.contains(static_cast<QLabel*>(target));
    };
    // On enter, the slot's current colour is remembered and kHeld painted; on leave, the
    // remembered colour comes back.
    m_drag->hover = [this](QLabel*, QWidget* target, bool over) {
        const int j = int(lbldragtype2ansoption.indexOf(static_cast<QLabel*>(target)));
        if (j < 0) return;
        QLabel* slot = lbldragtype2ansoption[j];
        if (over) {
            m_colourBeforeHover[j] = colourOf(slot);
            colour(slot, kHeld);
        } else if (m_colourBeforeHover[j].isValid()) {
            colour(slot, m_colourBeforeHover[j]);
        }
    };
    m_drag->moved = [this](QLabel*, QWidget* target, QPoint pos) { dragMoved(target, pos); };
    // Copies the option's AnsSrNo (m_optionNo[k]) and its trimmed text onto the slot, then
    // recolours all shown slots, overwriting the hover colour. Example: option label 2 holding
    // srNo 5 dropped on slot 0 sets m_slotOption[0] = 5. Nothing clears other slots, so one option
    // can sit on several slots, and a new drop replaces what a slot held.
    m_drag->drop = [this](QLabel* source, QWidget* target) {
        const int j = int(lbldragtype2ansoption.indexOf(static_cast<QLabel*>(target)));
        const int k = int(lbldragtypequsoption.indexOf(source));
        if (j < 0 || k < 0) return;
        m_slotOption[j] = m_optionNo[k];
        lbldragtype2ansoption[j]->setText(source->text().trimmed());
        recolourSlots();
    };
    // A drop that misses every slot still recolours, so no hover colour is left behind.
    m_drag->dropElsewhere = [this](QLabel*, QPoint) {
        if (shown()) recolourSlots();
    };
}

// ---- The steps of the exam window ---------------------------------------------

void DragMatchPanel::display(int qid) {
    // m_qid must be set first, because every loading step reads it.
    m_qid = qid;
    LoadDragMatchQuestion();
    SetDragMatchFontSize();
}
bool DragMatchPanel::save(int qid) { return SaveDragMatchAnswers(qid); }
void DragMatchPanel::reset() { ResetDragMatchAnswers(); }
void DragMatchPanel::showAnswerOn() { ShowDragMatchAnswer(); }
// Turning the answer off runs the full slot reset, which also clears the stored placements at
// once.
void DragMatchPanel::showAnswerOff() { ResetDragMatchSlots(); }
void DragMatchPanel::clear() { cleardragtypects(); }
void DragMatchPanel::font() {
    SetDragMatchFontSize();
    LayoutDragMatchPanel();
}
// true tells layoutPanel that the relayout has already placed the stem for the new size.
void DragMatchPanel::relayout() { layoutPanel(true); }
void DragMatchPanel::reviewMark() { ShowDragMatchReview(); }

void DragMatchPanel::hidePanels() {
    // The drag is cancelled first, so no drop lands on slots that are about to be hidden.
    if (m_drag) m_drag->cancel();
    Fradragtype2ques->hide();
    {
        // Signals are blocked because vscrdragtype2ques_Change would otherwise re-place labels of
        // a panel being hidden.
        const QSignalBlocker block(vscrdragtype2ques);
        vscrdragtype2ques->setValue(0);
    }
    vscrdragtype2ques->hide();
    // The stem goes back to its unscrolled top only once a display has recorded that top.
    if (m_stemTopKnown) lbldragtype2ques->move(lbldragtype2ques->x(), mintDragStemTop);
    mstrSlotTexts.clear();
    mstrPressedSlotCaption.clear();
    zeroMeasurements();
}

void DragMatchPanel::zeroScrollBars(bool forReview, bool) {
    // This setValue is not blocked, so a shown panel is re-placed at its top; for review, colours
    // and measurements stay.
    vscrdragtype2ques->setValue(0);
    if (forReview) return;
    for (QLabel* s : std::as_const(lbldragtype2ansoption))
        if (!s->isHidden()) colour(s, kEmpty);
    zeroMeasurements();
}

QScrollBar* DragMatchPanel::wheelBar(const QWidget* frame) const {
    return frame == Fradragtype2ques ? vscrdragtype2ques : nullptr;
}

QWidget* DragMatchPanel::textFrame() const { return Fradragtype2ques; }

QList<QWidget*> DragMatchPanel::tooltipFrames() const { return {Fradragtype2ques}; }

// SizeDragMatchLabels only grows these values when a longer text appears, so they must be zeroed
// first, or a longer text from an earlier question would keep its size.
void DragMatchPanel::zeroMeasurements() {
    mintDragLblWidth = mintDragLblHeight = 0;
    mintDragSlotLblWidth = mintDragSlotLblHeight = 0;
    mintDragOptTextLen = mintDragSlotTextLen = 0;
}

// ---- Display ------------------------------------------------------------------

void DragMatchPanel::LoadDragMatchQuestion() {
    // The order matters: sizes are measured before options and slots are placed with them, the
    // scroll range after all are placed, and stored answers after each slot has its own text.
    m_rows = DragMatchRules::readRows(m_qid);
    hideLabels();
    const ExamData::Header h = ExamData::readHeader(m_qid);
    Fradragtype2ques->show();
    Fradragtype2ques->raise();
    QLabel* stem = lbldragtype2ques;
    stem->setFont(bookAntiqua(host.fontSize()));
    // The stem is 1860 twips narrower than the frame; heightForWidth gives the height its wrapped
    // text needs.
    const int width = Twips::px(Twips::fromPx(Fradragtype2ques->width()) - 1860);
    stem->setText(h.qName);
    stem->resize(width, stem->heightForWidth(width));
    stem->setEnabled(!host.savedResultView());
    stem->show();
    // The unscrolled top that scrolling and hidePanels both measure from.
    mintDragStemTop = stem->y();
    m_stemTopKnown = true;

    SizeDragMatchLabels();
    LoadDragMatchOptions();
    LoadDragMatchSlots();
    SetDragMatchScrollBar();
    RestoreDragMatchAnswers();
    if (host.readOnlyMode()) DisableDragMatchPanel();
}

// Resets each label pair and its state; 0 in m_slotOption and m_optionNo means no option.
void DragMatchPanel::hideLabels() {
    for (int i = 0; i < kLabels; ++i) {
        lbldragtypequsoption[i]->hide();
        lbldragtypequsoption[i]->setEnabled(true);
        QLabel* s = lbldragtype2ansoption[i];
        s->hide();
        s->setEnabled(true);
        colour(s, kEmpty);
        m_slotOption[i] = 0;
        m_optionNo[i] = 0;
    }
}

void DragMatchPanel::LoadDragMatchOptions() {
    bool drawn = false;
    // order is a list of AnsSrNo values; drawn is true when a fresh shuffle was made instead of
    // reusing a stored order.
    const QList<int> order = DragMatchRules::optionOrder(m_rows, RandomGen::generator(), &drawn);
    // The order drawn at the first display stays for the exam: the first save stores it,
    // inside the transaction of the step that leaves the question. The read-only modes
    // show whatever is stored and write nothing.
    m_drawnOrder = drawn && !host.readOnlyMode() ? order : QList<int>();
    int k = 0;
    const QLabel* above = lbldragtype2ques;
    for (int srNo : order) {
        const QString text = optionText(srNo);
        // A text already on a label is skipped, so several rows with one option text share one
        // label; once kLabels labels are filled, the rest of the order is passed over.
        if (k >= kLabels || IsOptionShown(QList<QLabel*>(lbldragtypequsoption.begin(), lbldragtypequsoption.end()), text))
            continue;
        QLabel* o = lbldragtypequsoption[k];
        o->setText(text);
        m_optionNo[k] = srNo;
        // Each option sits 250 twips below the one above, the first 250 twips below the stem, at
        // the common size.
        o->setGeometry(o->x(), bottom(above) + Twips::px(250), mintDragLblWidth, mintDragLblHeight);
        o->setEnabled(true);
        o->show();
        above = o;
        ++k;
    }
}

// Slots follow row order and are never shuffled: slot i belongs to row i.
void DragMatchPanel::LoadDragMatchSlots() {
    const QLabel* option0 = lbldragtypequsoption[0];
    // The slot column starts 2000 twips right of option 0's right edge, using the width just given
    // to it.
    const int left = option0->x() + option0->width() + Twips::px(2000);
    const QLabel* above = lbldragtype2ques;
    mstrSlotTexts.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const DragMatchRules::Row& r = m_rows[i];
        // A hidden row still adds an empty text, so mstrSlotTexts stays indexed like the slots.
        mstrSlotTexts << (r.slotShown ? r.slotText : QString());
        if (!r.slotShown) continue;
        QLabel* s = lbldragtype2ansoption[i];
        s->setText(r.slotText);
        s->setGeometry(left, bottom(above) + Twips::px(250), mintDragLblWidth, mintDragLblHeight);
        s->show();
        above = s;
    }
}

// Returns the last shown label of the column with more shown labels. When options are as many or
// more, the last option wins, falling back to the last slot when no option is shown, and null when
// nothing is shown. Example: 3 options and 4 slots give the fourth slot.
QLabel* DragMatchPanel::longerColumnLast() const {
    QLabel* lastOption = nullptr;
    QLabel* lastSlot = nullptr;
    for (QLabel* o : lbldragtypequsoption)
        if (!o->isHidden()) lastOption = o;
    for (QLabel* s : lbldragtype2ansoption)
        if (!s->isHidden()) lastSlot = s;
    if (CountDragMatchSlots() > CountDragMatchOptions()) return lastSlot;
    return lastOption ? lastOption : lastSlot;
}

QLabel* DragMatchPanel::lastShownOption() const {
    // Falls back to label 0 even when it is hidden, so callers always get an x to align with.
    QLabel* last = lbldragtypequsoption[0];
    for (QLabel* o : lbldragtypequsoption)
        if (!o->isHidden()) last = o;
    return last;
}

void DragMatchPanel::SetDragMatchScrollBar() {
    const QLabel* last = longerColumnLast();
    // The overhang is in twips. Example: the longer column ends at 5000 twips in a 4425-twip
    // frame, giving a range of 0 to 575.
    const int overhang = last ? Twips::fromPx(bottom(last)) - Twips::fromPx(Fradragtype2ques->height()) : 0;
    if (overhang > 0) {
        vscrdragtype2ques->setRange(0, overhang);
        vscrdragtype2ques->show();
        vscrdragtype2ques->raise();
    } else {
        vscrdragtype2ques->hide();
        // When everything fits, the bar hides and returns to 0, which brings the labels back to
        // their unscrolled places.
        vscrdragtype2ques->setValue(0);
    }
}

// Returns the option text of the first row with this AnsSrNo, or an empty string when none
// matches.
QString DragMatchPanel::optionText(int srNo) const {
    for (const DragMatchRules::Row& r : m_rows)
        if (r.srNo == srNo) return r.option;
    return {};
}

void DragMatchPanel::setSlot(int slot, int option) {
    m_slotOption[slot] = option;
    // Option 0 brings back the slot's own text; value() gives an empty string for an index past
    // the list.
    lbldragtype2ansoption[slot]->setText(option ? optionText(option) : mstrSlotTexts.value(slot));
}

// AnsSel holds the stored AnsSrNo. It is skipped when it is 0, when the slot is hidden, or when no
// row has that number, so a stale number never shows.
void DragMatchPanel::RestoreDragMatchAnswers() {
    for (int i = 0; i < m_rows.size(); ++i) {
        const int sel = m_rows[i].ansSel;
        if (sel == 0 || !m_rows[i].slotShown) continue;
        const bool exists = std::any_of(m_rows.begin(), m_rows.end(), [sel](const DragMatchRules::Row& r) { return r.srNo == sel; });
        if (!exists) continue;
        setSlot(i, sel);
        colour(lbldragtype2ansoption[i], kHeld);
    }
    // In the read-only modes, right/wrong colours replace the kHeld just painted.
    if (host.readOnlyMode()) MarkDragMatchSlots();
}

// A row is right when its stored AnsSel equals its own AnsSrNo; hidden slots are coloured as well
// but stay unseen.
void DragMatchPanel::MarkDragMatchSlots() {
    for (int i = 0; i < m_rows.size(); ++i)
        colour(lbldragtype2ansoption[i], m_rows[i].ansSel == m_rows[i].srNo ? kCorrect : kWrong);
}

void DragMatchPanel::DisableDragMatchPanel() {
    for (QLabel* o : std::as_const(lbldragtypequsoption))
        if (!o->isHidden()) o->setEnabled(false);
    for (QLabel* s : std::as_const(lbldragtype2ansoption))
        if (!s->isHidden()) s->setEnabled(false);
}

int DragMatchPanel::CountDragMatchOptions() const {
    return int(std::count_if(lbldragtypequsoption.begin(), lbldragtypequsoption.end(), [](QLabel* l) { return !l->isHidden(); }));
}

int DragMatchPanel::CountDragMatchSlots() const {
    return int(std::count_if(lbldragtype2ansoption.begin(), lbldragtype2ansoption.end(), [](QLabel* l) { return !l->isHidden(); }));
}

QList<int> DragMatchPanel::shownOptions() const {
    QList<int> out;
    for (int k = 0; k < kLabels; ++k)
        if (!lbldragtypequsoption[k]->isHidden()) out << m_optionNo[k];
    return out;
}

// Held slots take kHeld and empty ones kEmpty; hidden slots keep their colour.
void DragMatchPanel::recolourSlots() {
    for (int i = 0; i < kLabels; ++i)
        if (!lbldragtype2ansoption[i]->isHidden()) colour(lbldragtype2ansoption[i], m_slotOption[i] != 0 ? kHeld : kEmpty);
}

// ---- Answer -------------------------------------------------------------------

bool DragMatchPanel::SaveDragMatchAnswers(int qid) {
    // One (AnsSrNo, value) pair per row, in row order, so pair k belongs to slot k.
    QList<QPair<int, int>> values;
    for (int k = 0; k < m_rows.size(); ++k) {
        const DragMatchRules::Row& r = m_rows[k];
        const QLabel* slot = lbldragtype2ansoption[k];
        const bool slotShown = r.slotShown && !slot->isHidden();
        // Example: row 2's option is "Paris" and slot 2 shows "Paris"; it stores 2 even if another
        // row's equal text was dropped there.
        values.append({r.srNo, DragMatchRules::storedValue(r, slotShown, slot->text(), m_slotOption[k])});
    }
    if (!DragMatchRules::saveAnswers(qid, values, m_rows, m_drawnOrder)) return false;
    // The drawn order is forgotten only after a successful save, so a failed save tries to store
    // it again next time.
    m_drawnOrder.clear();
    return true;
}

// Reads the stored answers, not the panel, so it reflects the last save.
bool DragMatchPanel::IsDragMatchCorrect() const { return DragMatchRules::storedRight(m_qid); }

void DragMatchPanel::ResetDragMatchAnswers() { ResetDragMatchSlots(); }

// Only shown slots get their own text and kEmpty back, but clearPlacements zeroes AnsSel for every
// row of the question.
void DragMatchPanel::ResetDragMatchSlots() {
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].slotShown) continue;
        setSlot(i, 0);
        colour(lbldragtype2ansoption[i], kEmpty);
    }
    // The placements are cleared in the table at once.
    DragMatchRules::clearPlacements(m_qid);
}

void DragMatchPanel::ShowDragMatchAnswer() {
    // Each scored row's own option on that row's slot, so leaving stores it.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].scored || !m_rows[i].slotShown) continue;
        setSlot(i, m_rows[i].srNo);
        colour(lbldragtype2ansoption[i], kCorrect);
    }
}

// Hides every label and empties each slot; the run-time review labels are deleted and their lists
// emptied, so the next review builds fresh ones.
void DragMatchPanel::cleardragtypects() {
    if (m_drag) m_drag->cancel();
    for (QLabel* o : std::as_const(lbldragtypequsoption)) o->hide();
    for (int i = 0; i < kLabels; ++i) {
        lbldragtype2ansoption[i]->hide();
        m_slotOption[i] = 0;
        colour(lbldragtype2ansoption[i], kEmpty);
    }
    lbldispinrevmode->hide();
    lbldragtype2explninrev->hide();
    qDeleteAll(reviewOptions);
    qDeleteAll(reviewSlots);
    reviewOptions.clear();
    reviewSlots.clear();
}

bool DragMatchPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Press and release on a slot are consumed; events on any other widget go to the base filter.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const int j = int(lbldragtype2ansoption.indexOf(static_cast<QLabel*>(watched)));
        if (j >= 0) {
            QLabel* slot = lbldragtype2ansoption[j];
            if (type == QEvent::MouseButtonPress) {
                // Held down, a slot shows its own text again.
                mstrPressedSlotCaption = slot->text();
                slot->setText(mstrSlotTexts.value(j));
            } else if (!mstrPressedSlotCaption.isEmpty()) {
                slot->setText(mstrPressedSlotCaption);
                mstrPressedSlotCaption.clear();
            }
            return true;
        }
    }
    return QuestionPanel::eventFilter(watched, event);
}

// ---- Drag auto-scroll -----------------------------------------------------------

void DragMatchPanel::dragMoved(QWidget* slot, QPoint pos) {
    QScrollBar* bar = vscrdragtype2ques;
    // With no scroll bar there is nothing to scroll.
    if (bar->isHidden()) return;
    const int panelHeight = Fradragtype2ques->height();
    // Within one label height of the panel's lower edge the panel scrolls on.
    if (slot->y() + pos.y() >= panelHeight - slot->height()) {
        // Steps are 40 twips and are taken only while a full step fits. Example: maximum 575 and
        // value 560 means no step, so the last few twips are never reached by dragging.
        if (bar->value() + 40 <= bar->maximum()) bar->setValue(bar->value() + 40);
        return;
    }
    // A slot that fits the panel unscrolled brings the panel back to its top.
    if (bottom(slot) + Twips::px(bar->value()) <= panelHeight) bar->setValue(0);
}

// ---- Text size, layout and scrolling ------------------------------------------

void DragMatchPanel::SizeDragMatchLabels() {
    QLabel* m = m_measure.get();
    // Texts are measured at the current host font through the unshown m_measure label.
    m->setFont(bookAntiqua(host.fontSize()));
    auto measure = [m](const QString& text) {
        m->setText(text);
        return m->sizeHint();
    };
    // The text with the most characters decides, not the widest drawn; the first of
    // equally long texts counts.
    for (const DragMatchRules::Row& r : std::as_const(m_rows)) {
        // A text must be strictly longer to replace the size, which makes the first of equally
        // long texts count.
        if (!r.optionShown || r.option.size() <= mintDragOptTextLen) continue;
        mintDragOptTextLen = int(r.option.size());
        const QSize s = measure(r.option);
        mintDragLblWidth = s.width();
        mintDragLblHeight = s.height();
    }
    for (const DragMatchRules::Row& r : std::as_const(m_rows)) {
        if (!r.slotShown || r.slotText.size() <= mintDragSlotTextLen) continue;
        mintDragSlotTextLen = int(r.slotText.size());
        const QSize s = measure(r.slotText);
        mintDragSlotLblWidth = s.width();
        mintDragSlotLblHeight = s.height();
    }
    // Options and slots share the larger size. Example: "Madrid" is the longest option and "Spain"
    // the longest slot; each measured size is compared and the larger width and height are kept.
    mintDragLblWidth = std::max(mintDragLblWidth, mintDragSlotLblWidth);
    mintDragLblHeight = std::max(mintDragLblHeight, mintDragSlotLblHeight);
}

void DragMatchPanel::setFontSizes() {
    const QFont f = bookAntiqua(host.fontSize());
    lbldragtype2ques->setFont(f);
    // Only shown labels change; the review labels and note change only in the read-only modes.
    for (QLabel* o : std::as_const(lbldragtypequsoption))
        if (!o->isHidden()) o->setFont(f);
    for (QLabel* s : std::as_const(lbldragtype2ansoption))
        if (!s->isHidden()) s->setFont(f);
    if (!host.readOnlyMode()) return;
    lbldispinrevmode->setFont(f);
    for (QLabel* l : std::as_const(reviewOptions)) l->setFont(f);
    for (QLabel* l : std::as_const(reviewSlots)) l->setFont(f);
    lbldragtype2explninrev->setFont(f);
}

void DragMatchPanel::SetDragMatchFontSize() { setFontSizes(); }

void DragMatchPanel::LayoutDragMatchPanel() { layoutPanel(false); }

void DragMatchPanel::layoutPanel(bool resized) {
    // Measurements are redone even while minimised; placement is skipped then.
    if (!shown()) return;
    zeroMeasurements();
    SizeDragMatchLabels();
    if (host.windowMinimised()) return;
    if (resized) {
        // The relayout has just put the stem at its place for the new size.
        const QSignalBlocker block(vscrdragtype2ques);
        vscrdragtype2ques->setValue(0);
        mintDragStemTop = lbldragtype2ques->y();
    } else {
        // Unblocked, so valueChanged re-places labels if the value changed; the stem then returns
        // to its recorded top.
        vscrdragtype2ques->setValue(0);
        lbldragtype2ques->move(lbldragtype2ques->x(), mintDragStemTop);
    }
    QLabel* stem = lbldragtype2ques;
    const int width = Twips::px(Twips::fromPx(Fradragtype2ques->width()) - 1860);
    stem->resize(width, stem->heightForWidth(width));
    placeColumns(250, 250, true);
    // After grading, the review rows and explanation are laid out; a saved result that is right
    // shows only the explanation.
    if (host.postGradeReview()) {
        lbldispinrevmode->adjustSize();
        placeReview(100, 300, 250, 100);
        showScrollForBottom(lbldragtype2explninrev, true);
    } else if (host.savedResultView()) {
        if (IsDragMatchCorrect()) placeExplanationOnly(100);
        else placeReview(100, 300, 250, 100);
        showScrollForBottom(lbldragtype2explninrev, true);
    } else {
        SetDragMatchScrollBar();
    }
}

// Options and slots stacked below the stem: the first `firstGap` below it, each
// next `gap` below the one above; the slot column 2000 twips right of the options.
// resize gives every label the common size measured last.
void DragMatchPanel::placeColumns(int firstGap, int gap, bool resize) {
    const int stemBottom = bottom(lbldragtype2ques);
    auto stack = [&](const QVector<QLabel*>& column, int left) {
        const QLabel* above = nullptr;
        for (QLabel* l : column) {
            if (l->isHidden()) continue;
            // The first shown label goes below the stem; hidden labels are skipped, so they leave
            // no gap.
            const int top = above ? bottom(above) + Twips::px(gap) : stemBottom + Twips::px(firstGap);
            // A left of -1 keeps each label's own x, which is how the option column keeps its
            // place.
            if (resize) l->setGeometry(left < 0 ? l->x() : left, top, mintDragLblWidth, mintDragLblHeight);
            else l->move(left < 0 ? l->x() : left, top);
            above = l;
        }
    };
    stack(lbldragtypequsoption, -1);
    const QLabel* option0 = lbldragtypequsoption[0];
    // When resizing, the common width is used for option 0; otherwise, its current width.
    stack(lbldragtype2ansoption, option0->x() + (resize ? mintDragLblWidth : option0->width()) + Twips::px(2000));
}

void DragMatchPanel::vscrdragtype2ques_Change(int value) {
    // Returns while the panel or its frame is not shown, so blocked or hidden changes move
    // nothing.
    if (!shown() || !Fradragtype2ques->isVisibleTo(Fradragtype2ques->parentWidget())) return;
    lbldragtype2ques->move(lbldragtype2ques->x(), mintDragStemTop - Twips::px(value));
    // The gaps here (180 and 225 twips) are smaller than layoutPanel's 250, so scrolled positions
    // differ from those of a fresh layout.
    placeColumns(180, 225, false);
    if (host.postGradeReview()) {
        placeReview(100, 100, 225, 100);
    } else if (host.savedResultView()) {
        if (IsDragMatchCorrect()) placeExplanationOnly(50);
        else placeReview(50, 50, 225, 100);
    }
}

// The note below the longer column, the review columns below the note and the
// explanation below the review columns (gaps in twips).
void DragMatchPanel::placeReview(int noteGap, int firstGap, int gap, int explanationGap) {
    const QLabel* last = longerColumnLast();
    const int lastBottom = last ? bottom(last) : bottom(lbldragtype2ques);
    const QLabel* lastOption = lastShownOption();
    // The note sits under the longer column, aligned with the last shown option.
    lbldispinrevmode->move(lastOption->x(), lastBottom + Twips::px(noteGap));
    lbldispinrevmode->show();
    const QLabel* slot0 = lbldragtype2ansoption[0];
    // reviewOptions and reviewSlots are filled in pairs, so index k is valid in both; each row has
    // slot 0's size, with slots at slot 0's x.
    for (int k = 0; k < reviewOptions.size(); ++k) {
        const int top = k == 0 ? bottom(lbldispinrevmode) + Twips::px(firstGap) : bottom(reviewOptions[k - 1]) + Twips::px(gap);
        reviewOptions[k]->setGeometry(lbldispinrevmode->x(), top, slot0->width(), slot0->height());
        reviewSlots[k]->setGeometry(slot0->x(), top, slot0->width(), slot0->height());
    }
    // With no review rows, the hidden option template anchors the explanation.
    const QLabel* anchor = reviewOptions.isEmpty() ? lbldragtype2qusinrev0 : reviewOptions.last();
    QLabel* e = lbldragtype2explninrev;
    const int width = Twips::px(Twips::fromPx(Fradragtype2ques->width()) - 1860);
    e->setGeometry(anchor->x(), bottom(anchor) + Twips::px(explanationGap), width, e->heightForWidth(width));
}

void DragMatchPanel::placeExplanationOnly(int gap) {
    const QLabel* last = longerColumnLast();
    const int lastBottom = last ? bottom(last) : bottom(lbldragtype2ques);
    QLabel* e = lbldragtype2explninrev;
    const int width = Twips::px(Twips::fromPx(Fradragtype2ques->width()) - 1860);
    // Placed below the longer column, at the last shown option's x and the stem's width.
    e->setGeometry(lastShownOption()->x(), lastBottom + Twips::px(gap), width, e->heightForWidth(width));
}

void DragMatchPanel::showScrollForBottom(const QWidget* last, bool hideWhenFits) {
    // The overhang is in twips, as in SetDragMatchScrollBar.
    const int overhang = Twips::fromPx(bottom(last)) - Twips::fromPx(Fradragtype2ques->height());
    if (overhang > 0) {
        vscrdragtype2ques->setRange(0, overhang);
        vscrdragtype2ques->show();
        vscrdragtype2ques->raise();
    } else if (hideWhenFits) {
        vscrdragtype2ques->setValue(0);
        vscrdragtype2ques->hide();
    }
}

void DragMatchPanel::showExplanation() {
    QLabel* e = lbldragtype2explninrev;
    e->setText(ExamData::explanationText(m_qid));
    e->setFont(bookAntiqua(host.fontSize()));
    e->show();
}

void DragMatchPanel::ShowDragMatchReview() {
    // Runs only in the read-only modes.
    if (!host.readOnlyMode()) return;
    const QFont f = bookAntiqua(host.fontSize());
    showExplanation();
    // A saved result that is right shows the explanation alone.
    if (host.savedResultView() && IsDragMatchCorrect()) {
        placeExplanationOnly(100);
        showScrollForBottom(lbldragtype2explninrev, false);
        return;
    }
    lbldispinrevmode->setFont(f);
    lbldispinrevmode->adjustSize();
    // The right matching of every option: its text beside its own slot's text.
    int k = 0;
    for (const DragMatchRules::Row& r : std::as_const(m_rows)) {
        if (!r.optionShown) continue;
        ++k;
        // Each pair shows a row's option beside that same row's slot text; rows whose option is
        // hidden add nothing.
        QLabel* o = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtype2qusinrev%1").arg(k), {}, kEmpty);
        o->setText(r.option);
        o->setFont(f);
        o->show();
        reviewOptions << o;
        QLabel* s = boxLabel(Fradragtype2ques, QStringLiteral("lbldragtype2ansinrev%1").arg(k), {}, kEmpty);
        s->setText(r.slotText);
        s->setFont(f);
        s->show();
        reviewSlots << s;
    }
    placeReview(100, 300, 250, 100);
    showScrollForBottom(lbldragtype2explninrev, false);
}
