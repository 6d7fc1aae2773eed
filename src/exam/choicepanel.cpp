/*
 * Builds the options of a single- or multiple-choice question into the host window's question
 * frame, as one button and one word-wrapped label per option. The controls are created when a
 * question is displayed and deleted by clear or hidePanels. mintAnsIndexes runs parallel to them
 * and maps each display position to its Answers "Index". Saving reads the checked buttons through
 * that map and hands the indexes to ChoiceRules. Layout has two paths: a scroll only moves
 * controls vertically by the bar's value, while a font change or resize recomputes every geometry.
 * m_explanationGap is shared between them: display sets it to 100, and in a read-only mode a
 * scroll or a relayout sets it to 200.
 */
#include "choicepanel.h"

#include "exam/choicerules.h"
#include "exam/examdata.h"
#include "platform/twips.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// References to the shared answer colours: right answers and wrong choices.
const QColor& kCorrect = AnswerColours::kRight;
const QColor& kWrong = AnswerColours::kWrong;

// Design geometry of the answer templates, in twips.
constexpr int kOptionLeft = 480;
constexpr int kOptionWidth = 255;
constexpr int kOptionHeight = 300;
constexpr int kQuestionLeft = PanelHost::kQuestionTextLeft;
constexpr int kQuestionTop = PanelHost::kQuestionTextTop;

int bottom(const QWidget* w) { return w->y() + w->height(); }
}  // namespace

// m_multiple is fixed for the panel's life; it picks check boxes over option buttons and the
// multiple-choice saving and marking rules.
ChoicePanel::ChoicePanel(PanelHost& h, const QString& code, bool multiple) : QuestionPanel(h, code), m_multiple(multiple) {}

// The connection stays for the panel's life; vsbQuestion_Change ignores the bar while none of this
// panel's questions is shown.
void ChoicePanel::buildControls(QWidget*) {
    // The question frame and its scroll bar are the window's; the panel follows the bar
    // while one of its questions is shown.
    connect(host.questionBar(), &QScrollBar::valueChanged, this, &ChoicePanel::vsbQuestion_Change);
}

// m_qid is kept for the later answer, reset, mark and scroll operations, which all read the
// question from it.
void ChoicePanel::display(int qid) {
    m_qid = qid;
    m_multiple ? ShowMultipleChoiceOptions() : ShowSingleChoiceOptions();
}
bool ChoicePanel::save(int qid) { return m_multiple ? SaveMultipleChoice(qid) : SaveSingleChoice(qid); }
void ChoicePanel::reset() { m_multiple ? ResetMultipleChoiceAnswers() : ResetSingleChoiceAnswer(); }
void ChoicePanel::showAnswerOn() { m_multiple ? ShowMultipleChoiceAnswer() : ShowSingleChoiceAnswer(); }
// Turning the answer off unchecks every checked option and returns its label to the frame colour,
// which clears the candidate's own choice as well.
void ChoicePanel::showAnswerOff() { reset(); }
void ChoicePanel::clear() { UnloadChoiceControls(); }
void ChoicePanel::font() { SetChoiceFontSize(); }
void ChoicePanel::relayout() { LayoutChoicePanel(); }
void ChoicePanel::reviewMark() { MarkCorrectChoiceAnswers(); }

void ChoicePanel::hidePanels() {
    // Controls a caller left behind go too, so no option of one question is ever read
    // as another's.
    UnloadChoiceControls();
    // The index map and the gap are reset only here and in display, so the next question starts
    // with a fresh map and the 100-twip gap.
    mintAnsIndexes.clear();
    m_explanationGap = 100;
}

// Only the question frame scrolls by the wheel through this panel; any other frame gets no bar.
QScrollBar* ChoicePanel::wheelBar(const QWidget* frame) const {
    return frame == host.questionFrame() ? host.questionBar() : nullptr;
}

void ChoicePanel::ShowSingleChoiceOptions() { showChoiceOptions(); }
void ChoicePanel::ShowMultipleChoiceOptions() { showChoiceOptions(); }

void ChoicePanel::showChoiceOptions() {
    const bool multiple = m_multiple;
    const bool ro = host.readOnlyMode();
    QFrame* fraQuestion = host.questionFrame();
    QScrollBar* vsbQuestion = host.questionBar();
    QLabel* lblexplninrev = host.explanationLabel();
    // The choice is read back from the stored AnsSelected rows, so a question shown again shows
    // what was last saved.
    const QList<int> chosen = ChoiceRules::chosenAnswers(m_qid);
    // The correct keys are read only for a saved result, the one mode that colours choices by
    // rightness here.
    const QList<int> correct = host.savedResultView() ? ChoiceRules::correctAnswers(m_qid) : QList<int>();
    QFont font(QStringLiteral("Book Antiqua"));
    font.setPointSize(host.fontSize());
    const QColor neutral = fraQuestion->palette().color(QPalette::Window);
    // Labels start 50 twips right of the option button, and are as wide as the frame minus 2500
    // twips.
    const int labelLeft = Twips::px(kOptionLeft + kOptionWidth + 50);
    const int labelWidth = Twips::px(Twips::fromPx(fraQuestion->width()) - 2500);

    for (const ExamData::Option& o : ExamData::displayOptions(m_qid)) {
        // The 1-based position follows the controls already created, so the names run chkAnswer1,
        // chkAnswer2 and so on in display order.
        const int i = answerButtons.size() + 1;
        QAbstractButton* b = multiple ? static_cast<QAbstractButton*>(new QCheckBox(fraQuestion))
                                      : static_cast<QAbstractButton*>(new QRadioButton(fraQuestion));
        b->setObjectName((multiple ? QStringLiteral("chkAnswer%1") : QStringLiteral("optAnswer%1")).arg(i));
        b->setAccessibleName(o.text);
        b->setFont(font);
        b->setEnabled(!ro);
        ReadOnlyText::keepReadable(b);
        b->setGeometry(Twips::px(kOptionLeft), 0, Twips::px(kOptionWidth), Twips::px(kOptionHeight));

        auto* l = new QLabel(fraQuestion);
        l->setObjectName(QStringLiteral("lblAnswers%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setText(o.text);
        l->setFont(font);
        l->setEnabled(!ro);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, neutral);
        l->setPalette(p);
        ReadOnlyText::keepReadable(l);
        // A label is at least one option high, and taller when its wrapped text needs more, so
        // long options push the next ones down.
        l->setGeometry(labelLeft, 0, labelWidth, std::max(l->heightForWidth(labelWidth), Twips::px(kOptionHeight)));
        // The filter turns a left click on the label into lblAnswers_Click for that option.
        l->installEventFilter(this);

        answerButtons.push_back(b);
        lblAnswers.push_back(l);
        // Element i - 1 of mintAnsIndexes is the Index of option i, matching answerButtons and
        // lblAnswers.
        mintAnsIndexes << o.index;

        if (chosen.contains(o.index)) {
            b->setChecked(true);
            // In a saved result a chosen option counts as right only when it equals the first
            // correct key: with keys [2, 4] and chosen 4 the label takes the wrong colour. In
            // post-grade review every chosen option is coloured wrong.
            if (host.savedResultView()) colourAnswerLabel(i, !correct.isEmpty() && correct.first() == o.index ? kCorrect : kWrong);
            else if (host.postGradeReview()) colourAnswerLabel(i, kWrong);
        }
        b->show();
        l->show();
    }
    // The explanation appears only in read-only modes; an empty text gets height 0, so it takes no
    // room.
    if (ro) {
        const QString text = ExamData::explanationText(m_qid);
        lblexplninrev->setText(text);
        lblexplninrev->setFont(font);
        const int width = Twips::px(Twips::fromPx(fraQuestion->width()) - 1860);
        // The explanation lines up with the last option's button, or with the option column when
        // there are no options.
        const int left = answerButtons.isEmpty() ? Twips::px(kOptionLeft) : answerButtons.last()->x();
        lblexplninrev->setGeometry(left, 0, width, text.isEmpty() ? 0 : lblexplninrev->heightForWidth(width));
        lblexplninrev->show();
    }
    m_explanationGap = 100;
    // Lays everything out unscrolled, from the top of the frame.
    layoutChoicePanel(0, m_explanationGap);

    // The scroll bar reaches the end of the content.
    const QWidget* last = ro ? static_cast<QWidget*>(lblexplninrev)
                             : (lblAnswers.isEmpty() ? nullptr : static_cast<QWidget*>(lblAnswers.last()));
    // In a read-only mode the first scroll widens the explanation's gap to 200, so
    // the range has room for that beyond the content laid out here.
    if (last) fitQuestionBar(bottom(last), ro ? vsbQuestion->pageStep() - 1 : 0);
}

// Places the question label, the exhibit picture, the options and the explanation
// from the top, scrolled by `scroll` twips; Lefts stay where they are.
void ChoicePanel::layoutChoicePanel(int scroll, int explanationGap) {
    const auto& lblQuest = host.questionLabels();
    QLabel* picsmques = host.exhibitPicture();
    QLabel* lblexplninrev = host.explanationLabel();
    QFrame* fraQuestion = host.questionFrame();
    if (lblQuest.isEmpty()) return;
    QLabel* q = lblQuest.last();
    // Only the question label is placed from the scroll value; everything below is chained from
    // its bottom, so the whole panel moves together.
    q->move(q->x(), Twips::px(kQuestionTop - scroll));
    int next = bottom(q);
    if (picsmques->isVisibleTo(fraQuestion)) {
        picsmques->move(picsmques->x(), bottom(q) + Twips::px(170));
        next = bottom(picsmques);
    }
    for (int i = 0; i < answerButtons.size(); ++i) {
        // The first option sits 170 twips below the question or picture; each later one sits 100
        // twips below the previous label, since labels may be taller than buttons.
        const int top = i == 0 ? next + Twips::px(170) : bottom(lblAnswers[i - 1]) + Twips::px(100);
        answerButtons[i]->move(answerButtons[i]->x(), top);
        lblAnswers[i]->move(lblAnswers[i]->x(), top);
    }
    if (lblexplninrev->isVisibleTo(fraQuestion) && !lblAnswers.isEmpty())
        lblexplninrev->move(lblexplninrev->x(), bottom(lblAnswers.last()) + Twips::px(explanationGap));
}

void ChoicePanel::vsbQuestion_Change(int value) {
    if (!shown()) return;
    // Once widened to 200 in a read-only mode, the gap stays so until the next display sets it
    // back to 100.
    if (host.readOnlyMode()) m_explanationGap = 200;
    layoutChoicePanel(value, m_explanationGap);
}

void ChoicePanel::UnloadChoiceControls() {
    // Deleting the widgets removes them from the frame; the lists are then emptied so no deleted
    // pointer is read again.
    for (QAbstractButton* b : std::as_const(answerButtons)) delete b;
    for (QLabel* l : std::as_const(lblAnswers)) delete l;
    answerButtons.clear();
    lblAnswers.clear();
}

QList<int> ChoicePanel::chosenOnScreen() const {
    QList<int> out;
    // Bounded by both lists, so a map shorter than the buttons never gets indexed past its end.
    for (int i = 0; i < answerButtons.size() && i < mintAnsIndexes.size(); ++i)
        if (answerButtons[i]->isChecked()) out << mintAnsIndexes[i];
    return out;
}

// indexOf gives -1 for an absent Index, so the result is 0; with indexes [3, 1, 2], Index 1 gives
// position 2.
int ChoicePanel::displayPosition(int answerIndex) const { return int(mintAnsIndexes.indexOf(answerIndex)) + 1; }

void ChoicePanel::colourAnswerLabel(int position, const QColor& colour) {
    // Positions outside 1..count are ignored, so callers may pass 0 from displayPosition.
    if (position < 1 || position > lblAnswers.size()) return;
    QLabel* l = lblAnswers[position - 1];
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
}

void ChoicePanel::scrollToEndWhenBelow(int position) {
    if (position < 1 || position > answerButtons.size()) return;
    // Jumps to the end only when the option's button reaches below the frame's visible height.
    if (bottom(answerButtons[position - 1]) > host.questionFrame()->height())
        host.questionBar()->setValue(host.questionBar()->maximum());
}

// The chosen Indexes go in display order; saveChoice writes one row each and judges them.
bool ChoicePanel::SaveSingleChoice(int qid) { return ChoiceRules::saveChoice(qid, false, chosenOnScreen()); }
bool ChoicePanel::SaveMultipleChoice(int qid) { return ChoiceRules::saveChoice(qid, true, chosenOnScreen()); }

void ChoicePanel::ShowSingleChoiceAnswer() {
    const QList<int> correct = ChoiceRules::correctAnswers(m_qid);
    // A single choice marks only the first correct key; an Index not on screen leaves nothing
    // marked.
    if (correct.isEmpty()) return;
    const int p = displayPosition(correct.first());
    if (p == 0) return;
    colourAnswerLabel(p, kCorrect);
    // Checking an auto-exclusive option button unchecks whichever one was checked.
    answerButtons[p - 1]->setChecked(true);
    scrollToEndWhenBelow(p);
}

void ChoicePanel::ShowMultipleChoiceAnswer() {
    for (int index : ChoiceRules::correctAnswers(m_qid)) {
        const int p = displayPosition(index);
        if (p == 0) continue;
        colourAnswerLabel(p, kCorrect);
        answerButtons[p - 1]->setChecked(true);
        scrollToEndWhenBelow(p);
    }
}

void ChoicePanel::ResetSingleChoiceAnswer() {
    const QColor neutral = host.questionFrame()->palette().color(QPalette::Window);
    for (int i = 0; i < answerButtons.size(); ++i) {
        QAbstractButton* b = answerButtons[i];
        if (!b->isChecked()) continue;
        // An exclusive option button cannot be cleared while it is exclusive.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        colourAnswerLabel(i + 1, neutral);
        // A single choice has at most one checked option, so the search stops at the first.
        break;
    }
}

void ChoicePanel::ResetMultipleChoiceAnswers() {
    const QColor neutral = host.questionFrame()->palette().color(QPalette::Window);
    for (int i = 0; i < answerButtons.size(); ++i) {
        if (!answerButtons[i]->isChecked()) continue;
        answerButtons[i]->setChecked(false);
        colourAnswerLabel(i + 1, neutral);
    }
}

void ChoicePanel::MarkCorrectChoiceAnswers() {
    const QList<int> correct = ChoiceRules::correctAnswers(m_qid);
    for (int k = 0; k < correct.size(); ++k) {
        // For a single choice only the first correct key is marked, as in ShowSingleChoiceAnswer.
        if (!m_multiple && k > 0) break;
        const int p = displayPosition(correct[k]);
        if (p == 0) continue;
        colourAnswerLabel(p, kCorrect);
        answerButtons[p - 1]->setChecked(true);
    }
}

void ChoicePanel::lblAnswers_Click(int index) {
    // Read-only modes ignore label clicks; index is the 1-based display position.
    if (host.readOnlyMode() || index < 1 || index > answerButtons.size()) return;
    QAbstractButton* b = answerButtons[index - 1];
    if (m_multiple) b->setChecked(!b->isChecked());
    else b->setChecked(true);
}

// ---- Text size and relayout --------------------------------------------------

void ChoicePanel::SetChoiceFontSize() {
    // The scroll goes back to 0 before the fonts change, so the relayout starts from the top.
    host.questionBar()->setValue(0);
    QFont font(QStringLiteral("Book Antiqua"));
    font.setPointSize(host.fontSize());
    for (QLabel* l : host.questionLabels()) l->setFont(font);
    for (QAbstractButton* b : std::as_const(answerButtons)) b->setFont(font);
    for (QLabel* l : std::as_const(lblAnswers)) l->setFont(font);
    if (host.readOnlyMode()) host.explanationLabel()->setFont(font);
    RelayChoicePanel();
}

void ChoicePanel::RelayChoicePanel() { relayChoicePanel(false); }
void ChoicePanel::LayoutChoicePanel() { relayChoicePanel(true); }

// Lays the panel out afresh from the top for the frame's present size: the question
// label, the picture, the options one under another with their labels as wide as
// the frame allows, the explanation, and the scroll bar over what does not fit.
void ChoicePanel::relayChoicePanel(bool resize) {
    QFrame* fraQuestion = host.questionFrame();
    QScrollBar* vsbQuestion = host.questionBar();
    QLabel* picsmques = host.exhibitPicture();
    QLabel* lblexplninrev = host.explanationLabel();
    const auto& lblQuest = host.questionLabels();
    // Only the resize path is skipped while minimised; a font change still relays.
    if (resize && host.windowMinimised()) return;
    // A frame with no size yet gives no width to lay out against, so nothing is placed.
    if (fraQuestion->width() <= 0 || fraQuestion->height() <= 0) return;
    const int frameWidth = Twips::fromPx(fraQuestion->width());
    const bool ro = host.readOnlyMode();
    vsbQuestion->setValue(0);
    // The exhibit picture takes its pixmap's size again before it is placed.
    if (!picsmques->pixmap().isNull()) picsmques->adjustSize();

    // The bar has already been reset, but the controls are laid out only while this panel's
    // question is shown.
    if (!shown()) return;
    if (lblQuest.isEmpty()) return;
    QLabel* q = lblQuest.last();
    if (resize) q->move(Twips::px(kQuestionLeft), Twips::px(kQuestionTop));
    const int questionWidth = Twips::px(frameWidth - 1860);
    q->resize(questionWidth, q->heightForWidth(questionWidth));
    int next = bottom(q);
    if (!picsmques->isHidden()) {
        picsmques->move(q->x(), bottom(q) + Twips::px(170));
        next = bottom(picsmques);
    }

    // Options go 240 twips right of the question label rather than at kOptionLeft, and check boxes
    // are 250 twips wide against the buttons' 255.
    const int optionLeft = q->x() + Twips::px(240);
    const int optionWidth = Twips::px(m_multiple ? 250 : kOptionWidth);
    const int labelLeft = optionLeft + optionWidth + Twips::px(50);
    const int labelWidth = Twips::px(frameWidth - 2500);
    for (int i = 0; i < answerButtons.size(); ++i) {
        const int top = i == 0 ? next + Twips::px(170) : bottom(lblAnswers[i - 1]) + Twips::px(100);
        answerButtons[i]->setGeometry(optionLeft, top, optionWidth, Twips::px(kOptionHeight));
        QLabel* l = lblAnswers[i];
        l->setGeometry(labelLeft, top, labelWidth, std::max(l->heightForWidth(labelWidth), Twips::px(kOptionHeight)));
    }

    const QWidget* last = lblAnswers.isEmpty() ? nullptr : lblAnswers.last();
    if (ro) {
        // A relayout in a read-only mode uses the 200-twip gap that a scroll would give.
        m_explanationGap = 200;
        const int width = Twips::px(frameWidth - 1860);
        const int left = answerButtons.isEmpty() ? optionLeft : answerButtons.last()->x();
        // Without options the explanation sits 170 twips under the question or picture.
        const int top = last ? bottom(last) + Twips::px(m_explanationGap) : next + Twips::px(170);
        lblexplninrev->setGeometry(left, top, width,
                                   lblexplninrev->text().isEmpty() ? 0 : lblexplninrev->heightForWidth(width));
        last = lblexplninrev;
    }

    // No LargeChange is added here, unlike the first display in a read-only mode.
    fitQuestionBar(last ? bottom(last) : 0);
}

bool ChoicePanel::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on one of this panel's labels counts as a click and is consumed; any
    // other event goes to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int i = int(lblAnswers.indexOf(static_cast<QLabel*>(watched)));
        if (i >= 0) {
            lblAnswers_Click(i + 1);
            return true;
        }
    }
    return QuestionPanel::eventFilter(watched, event);
}
