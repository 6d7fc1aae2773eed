/*
 * Runs the text drag-and-drop question in the exam window: the question text is laid out in rows
 * in one frame with a framed slot on each blank, the answer tiles sit in a second frame below, and
 * an in-window drag carries a tile's answer number onto a slot. display() runs three steps in
 * order: build the text and its slots, then load the answer texts and fill the tiles, then fill
 * the slots from stored placements, which need both the slots and the texts. Each slot's answer
 * number lives in m_slotAnswer, and setSlot derives its caption from that number. save hands those
 * numbers and the shown tile order to DragTextRules::save, and removeRunTimeControls deletes the
 * per-question labels so the next question starts empty.
 */
#include "dragtextpanel.h"

#include "db/database.h"
#include "platform/twips.h"
#include "questions/interactive/blanktext.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/inwindowdrag.h"
#include "questions/interactive/optionshown.h"
#include "questions/interactive/panelsupport.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <cmath>

using namespace PanelSupport;

namespace {
const QColor kSlot(192, 192, 255);
const QColor kTile(255, 192, 255);
const QString kPlaceHolder = QStringLiteral("PlaceHolder");
const QString kNote1 = QStringLiteral("Note1: Please Drag and Drop the above items to appropriate places ");
const QString kNote2 = QStringLiteral("Note2 : Use Vertical Scrollbar to scroll up and down  as required ");

// The tiles' design grid in twips: tile i stands in column i % 3 and row i / 3, so three lefts and
// four tops place twelve tiles.
constexpr int kTileLefts[] = {1440, 5160, 8280};
constexpr int kTileTops[] = {240, 600, 960, 1320};
constexpr int kLineLeft = 840;
constexpr int kLineTop = 360;
// Neither slots nor tiles are ever narrower than this, however short their caption.
constexpr int kLeastSlot = 900;  // twips
// The width a tile goes back to when it is cleared.
constexpr int kTileWidth = 570;  // an empty tile

QFont lineFont() { return arial(9.75); }
QFont tileFont() { return arial(9); }

// Slots and rows share one height, so slots on rows one under another never touch.
int slotHeight() { return QFontMetrics(lineFont()).height() + 6; }
// Rows are four pixels taller than a slot, so a slot ends four pixels above the next row's slot.
int rowPitch() { return slotHeight() + 4; }

// The label first takes its content's size and is then only widened, never narrowed. For example,
// a caption 40 px wide with a least width of 60 px gives 60 px.
void fitWidth(QLabel* l, int least) {
    l->adjustSize();
    if (l->width() < least) l->resize(least, l->height());
}
}  // namespace

DragTextPanel::DragTextPanel(PanelHost& h, const QString& code) : QuestionPanel(h, code) {}

// Measures with a throwaway label set up like a real slot (font, box frame, centred text), so the
// width matches what setSlot gives the slot.
int DragTextPanel::slotWidth(const QString& text) {
    QLabel probe;
    probe.setTextFormat(Qt::PlainText);
    probe.setFont(lineFont());
    probe.setFrameShape(QFrame::Box);
    probe.setAlignment(Qt::AlignCenter);
    probe.setText(text);
    fitWidth(&probe, Twips::px(kLeastSlot));
    return probe.width();
}

BlankText::Metrics DragTextPanel::lineMetrics(int frameWidth, const QStringList& slotTexts) {
    const QFontMetrics fm(lineFont());
    // A gap of at least 25 spaces, as wide as the widest slot the question can show,
    // so a dropped answer never covers the text after its blank.
    int widest = slotWidth(kPlaceHolder);
    for (const QString& t : slotTexts) widest = std::max(widest, slotWidth(t));
    BlankText::Metrics m;
    // The metrics capture the font metrics by value, so the width function still works after this
    // call returns.
    m.width = [fm](const QString& s) { return fm.horizontalAdvance(s); };
    // Measured as a run: a single blank's whole-pixel advance is not a run's share of it.
    m.gap = QString(25, u' ');
    while (m.width(m.gap) < widest + 4) m.gap += u' ';
    m.wrapAt = Twips::px(9000);
    // The text wraps inside the frame's width less a fixed margin.
    m.wrapWidth = frameWidth - Twips::px(1860);
    return m;
}

namespace {
// Where tiles of the given widths stand in a tile frame of the given size.
QVector<QPoint> flow(const QVector<int>& widths, QSize frame, int tileHeight) {
    // The grid follows the panel's scale.
    const double sx = double(frame.width()) / Twips::px(11295);
    // Scale factors from the tile frame's design size to its size now. A frame twice as wide as
    // designed doubles each column's left, and the row pitch is the scaled design pitch or the
    // tile height plus 4 px, whichever is larger, so tall tiles never overlap.
    const double sy = double(frame.height()) / Twips::px(2415);
    QVector<int> lefts;
    for (int l : kTileLefts) lefts << int(Twips::px(l) * sx);
    return DragTextRules::flowTiles(widths, lefts, int(Twips::px(kTileTops[0]) * sy),
                                    std::max(int(Twips::px(360) * sy), tileHeight + 4), Twips::px(120),
                                    frame.width() - Twips::px(120));
}
}  // namespace

// Measures each caption as given, with a probe set up like a tile. The height reported is that of
// a tile showing the design caption "Select", which also sets the flow's row pitch.
QVector<QPoint> DragTextPanel::tilePlaces(const QStringList& captions, QSize frame, int* height) {
    QLabel probe;
    probe.setTextFormat(Qt::PlainText);
    probe.setFont(tileFont());
    probe.setFrameShape(QFrame::Box);
    QVector<int> widths;
    for (const QString& c : captions) {
        probe.setText(c);
        fitWidth(&probe, Twips::px(kLeastSlot));
        widths << probe.width();
    }
    probe.setText(QStringLiteral("Select"));
    probe.adjustSize();
    if (height) *height = probe.height();
    return flow(widths, frame, probe.height());
}

// The frames, the bar, the twelve tiles and the notes are made once and reused for every question.
// Slots are made per question in DispDragTypeQues and registered as drop targets there.
void DragTextPanel::buildControls(QWidget* central) {
    FramDragTyp = frame(central, "FramDragTyp", Twips::rect(120, 2640, 11325, 2175), Qt::white);
    VScdragdrop = bar(FramDragTyp, "VScdragdrop", Twips::rect(11040, 0, 255, 2175));
    Fraselectans = frame(central, "Fraselectans", Twips::rect(120, 4440, 11295, 2415), Qt::white);
    for (int i = 0; i < DragTextRules::kTiles; ++i) {
        QLabel* t = plainLabel(Fraselectans, QStringLiteral("lblselectans%1").arg(i));
        t->setText(QStringLiteral("Select"));
        t->setFont(tileFont());
        t->setFrameShape(QFrame::Box);
        t->setCursor(Qt::OpenHandCursor);  // the tiles' drag icon
        setBack(t, kTile);
        t->move(Twips::px(kTileLefts[i % 3]), Twips::px(kTileTops[i / 3]));
        t->adjustSize();
        t->hide();
        lblselectans << t;
    }
    lblnote2 = plainLabel(Fraselectans, QStringLiteral("lblnote2"));
    lblnote2->setFont(lineFont());
    lblnote2->setGeometry(Twips::rect(1080, 1800, 8205, 255));
    setBack(lblnote2, Qt::white);
    lblnote1 = plainLabel(Fraselectans, QStringLiteral("lblnote1"));
    lblnote1->setFont(lineFont());
    lblnote1->setGeometry(Twips::rect(1095, 2040, 8205, 255));
    lblnote1->hide();
    lblnote2->hide();
    connect(VScdragdrop, &QScrollBar::valueChanged, this, &DragTextPanel::scrollTo);

    drag = new InWindowDrag(host.examWindow(), this);
    for (QLabel* t : std::as_const(lblselectans)) drag->addSource(t);
    // Only a tile of the shown question drops, and only on one of its slots.
    drag->canDrop = [this](QLabel* source, QWidget* target) {
        return shown() && tileAnswer(source) > 0 && lblsetanswer.contains(static_cast<QLabel*>(target));
    };
    // While a tile is over a slot, the slot takes the tile's colour. When the tile leaves, the
    // slot goes back to the slot colour.
    drag->hover = [this](QLabel* source, QWidget* target, bool over) {
        setBack(target, over ? back(source) : kSlot);
    };
    // The slot's index in lblsetanswer is its blank number less one. setSlot records the tile's
    // answer number and shows its text.
    drag->drop = [this](QLabel* source, QWidget* target) {
        const int k = int(lblsetanswer.indexOf(static_cast<QLabel*>(target)));
        if (k >= 0) setSlot(k, tileAnswer(source), kSlot);
    };
}

// Only the panel's own tiles stand for an answer. A cleared tile holds 0, so canDrop refuses to
// drop it.
int DragTextPanel::tileAnswer(const QLabel* tile) const {
    if (!tile || !lblselectans.contains(const_cast<QLabel*>(tile))) return 0;
    return tile->property("answer").toInt();
}

// The order matters: the restore writes into the slots the first step builds, and it reads the
// captions the second step loads into m_texts.
void DragTextPanel::display(int qid) {
    m_qid = qid;
    DispDragTypeQues();
    DispDragTypeOpts();
    RestoreDragTypeAnswers();
}

// The gap is sized from every answer text of the question, not only the offered ones. Each
// laid-out row becomes a label at kLineTop plus r row pitches. Each blank becomes a slot on its
// row's top, at the blank's x offset. The design tops recorded here are what scrollTo offsets
// from.
void DragTextPanel::DispDragTypeQues() {
    FramDragTyp->show();
    FramDragTyp->raise();
    Fraselectans->show();
    Fraselectans->raise();
    lblnote1->setText(kNote1);
    lblnote2->setText(kNote2);
    lblnote1->show();
    lblnote2->show();
    mintDragLineTop.clear();
    mintDragSlotTop.clear();

    const QString text = Db::scalar(QStringLiteral("SELECT QName FROM Questions WHERE QId = ? AND QType = ?"), {m_qid, code()}).toString();
    const QMap<int, QString> answers = DragTextRules::texts(m_qid);
    const BlankText::Metrics m = lineMetrics(FramDragTyp->width(), answers.values());
    const BlankText::Layout layout = BlankText::lay(text, m);

    const int left = Twips::px(kLineLeft);
    for (int r = 0; r < layout.rows.size(); ++r) {
        QLabel* l = plainLabel(FramDragTyp, QStringLiteral("lblqusDrag%1").arg(r));
        l->setFont(lineFont());
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setText(layout.rows[r].text);
        l->setAutoFillBackground(true);
        l->adjustSize();
        l->setGeometry(left, Twips::px(kLineTop) + r * rowPitch(), l->width(), slotHeight());
        l->setEnabled(!host.savedResultView());
        l->show();
        mintDragLineTop << l->y();
        lblqusDrag << l;
    }
    for (int k = 0; k < layout.blanks.size(); ++k) {
        const BlankText::Blank& b = layout.blanks[k];
        QLabel* s = plainLabel(FramDragTyp, QStringLiteral("lblsetanswer%1").arg(k));
        s->setFont(lineFont());
        s->setFrameShape(QFrame::Box);
        s->setAlignment(Qt::AlignCenter);
        s->move(left + b.x, lblqusDrag[b.row]->y());
        lblsetanswer << s;
        mintDragSlotTop << s->y();
        drag->addTarget(s);
    }
    // Sized before the first setSlot, which writes into it.
    m_slotAnswer = QVector<int>(int(lblsetanswer.size()), 0);
    for (int k = 0; k < lblsetanswer.size(); ++k) {
        setSlot(k, 0, kSlot);
        lblsetanswer[k]->show();
        lblsetanswer[k]->raise();
    }
    // The bar was made before these labels, so it is raised again to stay above them.
    VScdragdrop->raise();
}

void DragTextPanel::DispDragTypeOpts() {
    const int qid = m_qid;
    m_texts = DragTextRules::texts(qid);
    // Past twelve offered texts the first twelve show.
    QList<int> shownNumbers;
    for (const DragTextRules::Answer& a : DragTextRules::offered(qid))
        if (shownNumbers.size() < DragTextRules::kTiles) shownNumbers << a.number;
    QList<int> order;
    if (host.readOnlyMode()) {
        // Nothing is written here: the order lives as long as the window.
        if (!m_viewOrders.contains(qid)) m_viewOrders.insert(qid, DragTextRules::tileOrder(qid));
        order = m_viewOrders.value(qid);
    } else {
        // Stored by the save, inside the transaction of the step that leaves the question.
        order = DragTextRules::tileOrder(qid);
        m_shownOrder = order;
    }
    int t = 0;
    // t advances only when a tile is filled, so the used tiles are the first ones with no gaps. An
    // answer outside the shown numbers is skipped, and so is one for which IsOptionShown holds.
    // The tile's "answer" property holds the number that tileAnswer and the drop read.
    for (int number : std::as_const(order)) {
        if (t >= lblselectans.size() || !shownNumbers.contains(number)) continue;
        const QString text = m_texts.value(number);
        if (IsOptionShown(lblselectans, text)) continue;
        QLabel* tile = lblselectans[t++];
        tile->setText(QStringLiteral("  ") + text + QStringLiteral("  "));
        tile->setProperty("answer", number);
        tile->setEnabled(!host.savedResultView());
        tile->show();
    }
    placeTiles();
}

// Only visible tiles are refitted to their captions and flowed. The first visible tile's height
// stands for all of them.
void DragTextPanel::placeTiles() {
    QVector<int> widths;
    QList<QLabel*> visible;
    for (QLabel* t : std::as_const(lblselectans)) {
        if (t->isHidden()) continue;
        fitWidth(t, Twips::px(kLeastSlot));
        widths << t->width();
        visible << t;
    }
    if (visible.isEmpty()) return;
    const QVector<QPoint> at = flow(widths, Fraselectans->size(), visible.first()->height());
    for (int i = 0; i < visible.size(); ++i) visible[i]->move(at[i]);
}

// storedBlanks maps a row's AnsSrNo to its AnsSel, and row n fills slot n - 1. For example, row 3
// holding 5 shows answer 5's text in the third slot.
void DragTextPanel::RestoreDragTypeAnswers() {
    const QMap<int, int> stored = DragTextRules::storedBlanks(m_qid);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const int k = it.key() - 1;
        // Stored answers for slots the text does not have are ignored.
        if (k >= 0 && k < lblsetanswer.size()) setSlot(k, it.value(), kSlot);
    }
    if (host.savedResultView()) {
        for (QWidget* w : {static_cast<QWidget*>(lblnote1), static_cast<QWidget*>(lblnote2)}) w->setEnabled(false);
        for (QLabel* l : std::as_const(lblsetanswer)) l->setEnabled(false);
        for (QLabel* l : std::as_const(lblqusDrag)) l->setEnabled(false);
        for (QLabel* l : std::as_const(lblselectans)) l->setEnabled(false);
    }
    fitTextBar();
}

// The tiles frame lies over the foot of the text frame, so the text shows only down to
// where the tiles begin: the bar ends there and its range reaches the last line there.
void DragTextPanel::fitTextBar() {
    // The visible height is clamped between 1 px and the frame's height. With the design rects,
    // the tiles begin 1800 twips below the text frame's top, which is less than its 2175-twip
    // height, so the bar is cut to 1800. The range is taken from the lowest line's design bottom,
    // so it holds whatever the current scroll is.
    const int visible = std::max(1, std::min(FramDragTyp->height(), Fraselectans->y() - FramDragTyp->y()));
    VScdragdrop->resize(VScdragdrop->width(), visible);
    int bottom = 0;
    for (int i = 0; i < lblqusDrag.size() && i < mintDragLineTop.size(); ++i)
        bottom = std::max(bottom, mintDragLineTop[i] + lblqusDrag[i]->height());
    fitBar(VScdragdrop, bottom, visible);
}

// An index out of range does nothing. Number 0 shows the placeholder, and a number with no text
// shows an empty caption. The height is forced back to the row height after the width fit, so
// slots keep lining up with their rows.
void DragTextPanel::setSlot(int k, int number, const QColor& colour) {
    if (k < 0 || k >= lblsetanswer.size()) return;
    m_slotAnswer[k] = number;
    QLabel* s = lblsetanswer[k];
    s->setText(number == 0 ? kPlaceHolder : m_texts.value(number));
    setBack(s, colour);
    fitWidth(s, Twips::px(kLeastSlot));
    s->resize(s->width(), slotHeight());
}

// expected() pairs each row's AnsSrNo with its expected answer number, and row n goes to slot n -
// 1. Like any placement, this also sets the slot's number in the model.
void DragTextPanel::ShowDragTypeAnswer() {
    for (const auto& [blank, number] : DragTextRules::expected(m_qid))
        if (m_texts.contains(number)) setSlot(blank - 1, number, kRevealed);
}

void DragTextPanel::ResetDragTypeAnswers() {
    for (int k = 0; k < lblsetanswer.size(); ++k) setSlot(k, 0, kSlot);
}

// Slot k's number goes in position k; the rules store it on row k + 1.
bool DragTextPanel::save(int qid) { return DragTextRules::save(qid, m_slotAnswer.toList(), m_shownOrder); }

// Does nothing while the panel is not showing.
void DragTextPanel::cleardrdropcontrol() {
    if (!shown()) return;
    removeRunTimeControls();
}

void DragTextPanel::removeRunTimeControls() {
    // The drag is cancelled and its targets cleared before the slots are deleted, so the drag
    // keeps no pointer to a deleted label.
    drag->cancel();
    drag->clearTargets();
    qDeleteAll(lblqusDrag);
    qDeleteAll(lblsetanswer);
    lblqusDrag.clear();
    lblsetanswer.clear();
    m_slotAnswer.clear();
    m_shownOrder.clear();
    mintDragLineTop.clear();
    mintDragSlotTop.clear();
    // Tiles are kept but returned to their built state: hidden, empty, answer 0, enabled, narrowed
    // to kTileWidth and moved back to the design grid.
    for (QLabel* t : std::as_const(lblselectans)) {
        t->hide();
        t->setText(QString());
        t->setProperty("answer", 0);
        t->setEnabled(true);
        t->resize(Twips::px(kTileWidth), t->height());
    }
    PlaceDragTypeTiles();
    lblnote1->hide();
    lblnote2->hide();
    lblnote1->setEnabled(true);
    lblnote2->setEnabled(true);
}

// Unscaled design positions; placeTiles reflows the visible tiles later.
void DragTextPanel::PlaceDragTypeTiles() {
    for (int i = 0; i < lblselectans.size(); ++i)
        lblselectans[i]->move(Twips::px(kTileLefts[i % 3]), Twips::px(kTileTops[i / 3]));
}

void DragTextPanel::hidePanels() {
    removeRunTimeControls();
    FramDragTyp->hide();
    Fraselectans->hide();
    // The bar goes back to the top before it is hidden.
    VScdragdrop->setValue(0);
    VScdragdrop->hide();
}

// Both flags are ignored: this kind always scrolls its text back to the top.
void DragTextPanel::zeroScrollBars(bool, bool) { VScdragdrop->setValue(0); }

void DragTextPanel::relayout() {
    // The relayout scaled the tiles as designed; they take their captions' width again,
    // and the text's bar follows the frames' new heights.
    if (!shown()) return;
    placeTiles();
    fitTextBar();
}

// The bar's value is read in twips. Each label moves to its recorded design top less that offset,
// so repeated scrolls never add up, and x stays as it is.
void DragTextPanel::scrollTo(int value) {
    if (!shown()) return;
    const int by = Twips::px(value);
    for (int i = 0; i < lblqusDrag.size() && i < mintDragLineTop.size(); ++i)
        lblqusDrag[i]->move(lblqusDrag[i]->x(), mintDragLineTop[i] - by);
    for (int k = 0; k < lblsetanswer.size() && k < mintDragSlotTop.size(); ++k)
        lblsetanswer[k]->move(lblsetanswer[k]->x(), mintDragSlotTop[k] - by);
}
