/*
 * Builds and runs the sub-question area that the testlet and simlet panels share, below their
 * upper area. buildSubArea creates the frame, the clipping view, the numbered buttons, the text,
 * the templates and the scroll bar once. loadSubQuestions then reads the rows of m_qid, and
 * loadAnswers builds one button and label per option. layoutSubArea sizes and places all of these
 * and, through growSubArea, takes height from the kind's upper frames. The exam window's save,
 * reset, show-answer and font steps at the end map onto these shared steps, and every data call
 * goes through ScenarioRules with the panel's fixed scenario.
 */
#include "scenariopanel.h"

#include "exam/choicerules.h"
#include "exam/examdata.h"
#include "platform/twips.h"
#include "ui/actionreport.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace ScenarioLayout;

const QColor ScenarioPanel::kCorrect = AnswerColours::kRight;
const QColor ScenarioPanel::kWrong = AnswerColours::kWrong;
// The button colours: kCurrent marks the shown sub-question's button, kInUse the other enabled
// ones, and kNotInUse the disabled ones.
const QColor ScenarioPanel::kCurrent(0, 255, 0);
const QColor ScenarioPanel::kInUse(255, 255, 255);
const QColor ScenarioPanel::kNotInUse(192, 192, 192);

namespace ScenarioLayout {
// The parent-relative y just below the widget, in pixels.
int bottom(const QWidget* w) { return w->y() + w->height(); }
// Clamps to 0..32767, so 40000 gives 32767 and -5 gives 0.
int range16(qint64 twips) { return int(std::clamp<qint64>(twips, 0, 32767)); }

// The view spans from left to the bar's left edge and the bar is stretched to the same rows. With
// left 0 and the bar at x 780, the view is 780 wide; both sizes are at least 1 pixel.
void fitView(QWidget* view, QScrollBar* bar, int left, int top, int bottom) {
    const int height = std::max(1, bottom - top);
    view->setGeometry(left, top, std::max(1, bar->x() - left), height);
    bar->setGeometry(bar->x(), top, bar->width(), height);
}

// Covers the whole frame at first; callers then move it below kViewTop.
QWidget* makeView(QWidget* frame, const QString& name) {
    auto* view = new QWidget(frame);
    view->setObjectName(name);
    view->setGeometry(frame->rect());
    return view;
}
}  // namespace ScenarioLayout

namespace {

// Design sizes in twips.
constexpr int kButtonLeft = 3960;
constexpr int kButtonStep = 720;
constexpr int kButtonTop = 240;
// designLeft in layoutSubArea scales button places by the frame's width against this.
constexpr int kFrameWidth = 12135;  // the sub-question frame's design width
// The buttons' top inside the area's view.
constexpr int kContentTop = kButtonTop - kViewTop;
// The side of the square option and check controls.
constexpr int kAnswerControl = 255;
constexpr int kLabelMargin = 2500;  // the answer and sub-question texts leave this much of the frame's width
constexpr int kFootMargin = 120;    // below the last row the area asks room for
constexpr int kSubDesignHeight = 1800;  // the sub-question frame's design height

const QColor kNeutral(255, 255, 255);  // the window background the answer labels keep

}  // namespace

// The scenario is fixed for the panel's life and is passed to every ScenarioRules call.
ScenarioPanel::ScenarioPanel(PanelHost& h, const QString& code, Scenario scenario)
    : QuestionPanel(h, code), m_scenario(scenario) {}


// Keeps the widget's own face and takes only the point size from the host.
QFont ScenarioPanel::sizedFont(const QWidget* w) const {
    QFont f = w->font();
    f.setPointSize(host.fontSize());
    return f;
}

// ---- Controls ------------------------------------------------------------------

void ScenarioPanel::buildSubArea(QWidget* central, const SubAreaNames& n) {
    // The frame stays hidden until the kind shows it and is filled with the neutral background so
    // answer labels match it.
    subFrame = new QFrame(central);
    subFrame->setObjectName(QString::fromLatin1(n.frame));
    subFrame->setFrameShape(QFrame::NoFrame);
    // Down to the button bar's top edge, never over its border.
    subFrame->setGeometry(Twips::rect(0, 5160, 12135, 1800));
    subFrame->setAutoFillBackground(true);
    {
        QPalette p = subFrame->palette();
        p.setColor(QPalette::Window, kNeutral);
        subFrame->setPalette(p);
    }
    ReadOnlyText::keepReadable(subFrame);
    subFrame->hide();
    subView = makeView(subFrame, QString::fromLatin1(n.frame) + QStringLiteral("View"));
    // The view leaves the rightmost 255 twips (11880 to 12135) for the bar.
    subView->setGeometry(Twips::rect(0, kViewTop, 11880, 1800 - kViewTop));

    // Inside the view, design tops count from the view's top.
    subHeading = textLabel(subView, QString::fromLatin1(n.heading), QStringLiteral("Select Question Number"),
                           Twips::rect(120, kContentTop, 2580, 285));
    subHeading->setWordWrap(false);
    {
        QFont f = subHeading->font();
        f.setBold(true);
        subHeading->setFont(f);
    }
    // Builds kMaxSubQuestions + 1 buttons. Index 0 is a hidden, unconnected template placed at
    // button 1's spot because max(i,1) - 1 is 0. Button 3 sits at 3960 + 720 * 2 = 5400 twips.
    for (int i = 0; i <= ScenarioRules::kMaxSubQuestions; ++i) {
        auto* b = new QPushButton(i == 0 ? QString() : QString::number(i), subView);
        b->setObjectName(QString::fromLatin1(n.button) + QString::number(i));
        b->setGeometry(Twips::rect(kButtonLeft + kButtonStep * (std::max(i, 1) - 1), kContentTop, 615, 375));
        b->setAutoDefault(false);
        b->setAutoFillBackground(true);
        b->setEnabled(false);
        setButtonColour(b, kNotInUse);
        if (i == 0) b->hide();
        else connect(b, &QPushButton::clicked, this, [this, i] { switchSubQuestion(i); });
        subButtons[i] = b;
    }
    subText = textLabel(subView, QString::fromLatin1(n.text), QStringLiteral("Scenario sub question"),
                        Twips::rect(120, 720 - kViewTop, 7875, 300));
    // The templates end in "0"; loadAnswers chops that character to get the base name for the
    // numbered rows.
    answerTemplate = textLabel(subView, QString::fromLatin1(n.answerLabel) + u'0', QString(),
                               Twips::rect(480, 1320 - kViewTop, 1395, 300));
    answerTemplate->hide();
    optionTemplate = new QRadioButton(subView);
    optionTemplate->setObjectName(QString::fromLatin1(n.option) + u'0');
    optionTemplate->setGeometry(Twips::rect(120, 1080 - kViewTop, kAnswerControl, kAnswerControl));
    optionTemplate->hide();
    checkTemplate = new QCheckBox(subView);
    checkTemplate->setObjectName(QString::fromLatin1(n.check) + u'0');
    checkTemplate->setGeometry(Twips::rect(120, 1320 - kViewTop, kAnswerControl, kAnswerControl));
    checkTemplate->hide();

    // A step of 350 and a page of 700 twips; panelBar leaves it hidden at range 0..0 until
    // setSubScrollMax finds an overhang.
    subBar = panelBar(subFrame, n.bar, Qt::Vertical, Twips::rect(11880, kViewTop, 255, 1800 - kViewTop), 350, 700);
    connect(subBar, &QScrollBar::valueChanged, this, [this](int v) {
        // Value changes while the panel is not shown move nothing.
        if (shown()) placeSubArea(v);
    });
}

// The panel filters the bar's events; see eventFilter.
void ScenarioPanel::passWheelOn(QScrollBar* bar) { bar->installEventFilter(this); }

QLabel* ScenarioPanel::textLabel(QWidget* parent, const QString& name, const QString& text, QRect r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    ReadOnlyText::keepReadable(l);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(r);
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(11.25);
    l->setFont(f);
    return l;
}

QScrollBar* ScenarioPanel::panelBar(QWidget* parent, const char* name, Qt::Orientation o, QRect r, int single, int page) {
    auto* bar = new QScrollBar(o, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(r);
    bar->setRange(0, 0);
    bar->setSingleStep(single);
    bar->setPageStep(page);
    bar->hide();
    passWheelOn(bar);
    return bar;
}

// Returning true keeps the bar from scrolling itself, while the ignored state lets Qt offer the
// wheel event to the bar's parents.
bool ScenarioPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && qobject_cast<QScrollBar*>(watched)) {
        event->ignore();  // on to the frame and the window's wheel handling
        return true;
    }
    return QuestionPanel::eventFilter(watched, event);
}

void ScenarioPanel::setButtonColour(QPushButton* b, const QColor& colour) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour);
    b->setPalette(p);
}

// Rows are 1-based, and a row outside 1..answerLabels.size() is ignored.
void ScenarioPanel::colourLabel(int row, const QColor& colour) {
    if (row < 1 || row > answerLabels.size()) return;
    QLabel* l = answerLabels[row - 1];
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
}

// Auto-exclusivity is switched off only for the setChecked call and then restored.
void ScenarioPanel::untick(QAbstractButton* b) {
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

// ---- The steps of both kinds ---------------------------------------------------

QScrollBar* ScenarioPanel::wheelBar(const QWidget*) const { return nullptr; }

// The bar is zeroed with its signals blocked so placeSubArea does not run. The row data and
// sub-question state are emptied so the next loadSubQuestions starts afresh.
void ScenarioPanel::hidePanels() {
    unloadAnswers();
    subFrame->hide();
    {
        const QSignalBlocker block(subBar);
        subBar->setValue(0);
    }
    subBar->hide();
    for (int i = 0; i <= ScenarioRules::kMaxSubQuestions; ++i) {
        subButtons[i]->setEnabled(false);
        setButtonColour(subButtons[i], kNotInUse);
    }
    m_rows.clear();
    m_subQid = 0;
    m_subName.clear();
    m_subType.clear();
    m_noOfQus = 0;
}

// The buttons follow the rows that were read, not count, which is only stored. With 6 rows,
// buttons 1 to 4 are enabled. With 2 rows, button 1 is green, button 2 white, and buttons 3 and 4
// grey and disabled. With no rows, m_subType is empty and loadAnswers builds nothing. m_qid must
// already be set.
void ScenarioPanel::loadSubQuestions(int count) {
    m_noOfQus = count;
    m_rows = ScenarioRules::subQuestions(m_scenario, m_qid);
    if (!m_rows.isEmpty()) {
        m_subQid = m_rows.first().subQid;
        m_subName = m_rows.first().text;
        m_subType = m_rows.first().type;
    } else {
        m_subQid = 0;
        m_subName.clear();
        m_subType.clear();
    }
    // One button per sub-question row, never more than the four the panel has.
    const int buttons = std::min<int>(int(m_rows.size()), ScenarioRules::kMaxSubQuestions);
    for (int i = 1; i <= ScenarioRules::kMaxSubQuestions; ++i) {
        subButtons[i]->setEnabled(i <= buttons);
        setButtonColour(subButtons[i], i > buttons ? kNotInUse : i == 1 ? kCurrent : kInUse);
        subButtons[i]->raise();
    }
    subHeading->adjustSize();
    showSubQuestion();
    loadAnswers();
}

// Sized to its wrapped height at the frame's width less kLabelMargin.
void ScenarioPanel::showSubQuestion() {
    subText->setText(m_subName);  // plain text: an "&" shows as itself
    subText->setFont(sizedFont(subText));
    subText->move(subHeading->x(), subText->y());
    const int width = std::max(1, subFrame->width() - Twips::px(kLabelMargin));
    subText->resize(width, subText->heightForWidth(width));
    subText->show();
}

// Appends to the row vectors, so the old rows must be unloaded first, as hidePanels and
// switchSubQuestion do. Rows are created unplaced; layoutSubArea positions them.
void ScenarioPanel::loadAnswers() {
    const bool ro = host.readOnlyMode();
    const bool multiple = m_subType == ChoiceRules::kMultipleCode;
    const bool single = m_subType == ChoiceRules::kSingleCode;
    const QString optionName = optionTemplate->objectName().chopped(1);
    const QString checkName = checkTemplate->objectName().chopped(1);
    const QString labelName = answerTemplate->objectName().chopped(1);
    int row = 0;
    for (const ScenarioRules::Option& o : ScenarioRules::options(m_scenario, m_qid, m_subQid)) {
        // Only the single and multiple types get rows; any other type stops before the first
        // option.
        if (!single && !multiple) break;
        ++row;
        QAbstractButton* b = multiple ? static_cast<QAbstractButton*>(new QCheckBox(subView))
                                      : static_cast<QAbstractButton*>(new QRadioButton(subView));
        b->setObjectName((multiple ? checkName : optionName) + QString::number(row));
        b->setAccessibleName(o.text);
        b->setFont(sizedFont(subText));
        b->resize(Twips::size(kAnswerControl, kAnswerControl));
        auto* l = new QLabel(o.text, subView);
        l->setObjectName(labelName + QString::number(row));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        l->setFont(sizedFont(subText));
        l->setAutoFillBackground(true);
        answerButtons.push_back(b);
        answerLabels.push_back(l);
        answerIds << o.ansId;
        colourLabel(row, kNeutral);
        // A stored tick is restored. In read-only modes its label shows right or wrong, and
        // markCorrectAnswers then recolours the correct rows.
        if (o.ticked) {
            b->setChecked(true);
            if (ro) colourLabel(row, o.correct ? kCorrect : kWrong);
        }
        b->show();
        l->show();
    }
    if (QLabel* e = subAreaExplanation()) {
        e->setText(ExamData::explanationText(m_qid));
        e->show();
    }
    if (ro) markCorrectAnswers();
    setSubFont();
    layoutSubArea();
}

// Pairs options with buttons by index, relying on options() giving the same order as in
// loadAnswers. For a single choice, only the first correct option is ticked. Labels of wrongly
// ticked rows keep kWrong.
void ScenarioPanel::markCorrectAnswers() {
    const bool single = m_subType == ChoiceRules::kSingleCode;
    if (!single && m_subType != ChoiceRules::kMultipleCode) return;
    const QList<ScenarioRules::Option> options = ScenarioRules::options(m_scenario, m_qid, m_subQid);
    for (int i = 0; i < options.size() && i < answerButtons.size(); ++i) {
        if (single) {
            if (!options[i].correct) continue;
            answerButtons[i]->setChecked(true);  // the candidate's other option goes off
            colourLabel(i + 1, kCorrect);
            break;
        }
        if (options[i].correct) {
            answerButtons[i]->setChecked(true);
            colourLabel(i + 1, kCorrect);
        } else {
            answerButtons[i]->setChecked(false);
        }
    }
}

// The rows are owned by subView and deleted here directly; the vectors are then emptied together
// so their indices stay parallel.
void ScenarioPanel::unloadAnswers() {
    for (QAbstractButton* b : std::as_const(answerButtons)) delete b;
    for (QLabel* l : std::as_const(answerLabels)) delete l;
    answerButtons.clear();
    answerLabels.clear();
    answerIds.clear();
}

// Leaves m_rows, the sub-question state and the bar as they are.
void ScenarioPanel::clearPanel() {
    for (int i = 0; i <= ScenarioRules::kMaxSubQuestions; ++i) {
        subButtons[i]->setEnabled(false);
        setButtonColour(subButtons[i], kNotInUse);
    }
    unloadAnswers();
}

// Acts only in the read-only modes; otherwise the rows stay enabled.
void ScenarioPanel::disableAnswers() {
    if (!host.readOnlyMode()) return;
    disableMainTexts();
    for (QAbstractButton* b : std::as_const(answerButtons)) b->setEnabled(false);
    for (QLabel* l : std::as_const(answerLabels)) l->setEnabled(false);
}

// Read-only modes count as a successful save without storing anything. The ticked AnsIds are
// collected in row order, since answerIds runs parallel to answerButtons.
bool ScenarioPanel::saveAnswers(int qid) {
    if (host.readOnlyMode()) return true;
    QList<int> ticked;
    for (int i = 0; i < answerButtons.size(); ++i)
        if (answerButtons[i]->isChecked()) ticked << answerIds[i];
    return ScenarioRules::saveSubQuestion(m_scenario, qid, m_subQid, m_subType, ticked);
}

// Clears each ticked row back to neutral; a single-choice sub-question stops after its one ticked
// row.
void ScenarioPanel::untickShown() {
    for (int i = 0; i < answerButtons.size(); ++i) {
        if (!answerButtons[i]->isChecked()) continue;
        untick(answerButtons[i]);
        colourLabel(i + 1, kNeutral);
        if (m_subType == ChoiceRules::kSingleCode) break;
    }
}

// The stored ticks are reset only for the shown sub-question and only outside the read-only modes.
void ScenarioPanel::resetAnswers() {
    untickShown();
    if (!host.readOnlyMode()) ScenarioRules::resetSubQuestion(m_scenario, m_qid, m_subQid);
}

// Ticks and colours the correct rows like markCorrectAnswers. For a single choice it also scrolls
// when the correct row lies below the view.
void ScenarioPanel::showAnswer() {
    const bool single = m_subType == ChoiceRules::kSingleCode;
    if (!single && m_subType != ChoiceRules::kMultipleCode) return;
    const QList<ScenarioRules::Option> options = ScenarioRules::options(m_scenario, m_qid, m_subQid);
    for (int i = 0; i < options.size() && i < answerButtons.size(); ++i) {
        QAbstractButton* b = answerButtons[i];
        if (single) {
            if (!options[i].correct) continue;
            b->setChecked(true);
            colourLabel(i + 1, kCorrect);
            // The correct option is brought into view, within the bar's range.
            if (bottom(b) > subView->height() && !subBar->isHidden()) {
                // The row's top in twips plus the current scroll, less 150. A row at 1500 twips
                // with the bar at 0 targets 1350.
                const int target = Twips::fromPx(b->y()) + subBar->value() - 150;
                subBar->setValue(std::clamp(target, subBar->minimum(), subBar->maximum()));
            }
            break;
        }
        if (options[i].correct) {
            b->setChecked(true);
            colourLabel(i + 1, kCorrect);
        } else {
            b->setChecked(false);
        }
    }
}

// Unlike resetAnswers, the store is cleared for the whole question m_qid, not only the shown
// sub-question.
void ScenarioPanel::clearAnswers() {
    untickShown();
    if (!host.readOnlyMode()) ScenarioRules::clearQuestion(m_scenario, m_qid);
}

void ScenarioPanel::setSubFont() {
    subHeading->setFont(sizedFont(subHeading));
    for (QPushButton* b : subButtons) b->setFont(sizedFont(b));
    subText->setFont(sizedFont(subText));
    for (QAbstractButton* b : std::as_const(answerButtons)) b->setFont(sizedFont(b));
    for (QLabel* l : std::as_const(answerLabels)) l->setFont(sizedFont(l));
    if (QLabel* e = subAreaExplanation()) e->setFont(sizedFont(e));
}

// Order matters: sizes and x places come first, then the content is put at scroll 0 so its bottoms
// are measured from the top. The sub-area may then grow and the view is refitted, and only then is
// the scroll range set.
void ScenarioPanel::layoutSubArea() {
    // The view runs from the bar's top to the frame's bottom, the button bar's edge.
    fitView(subView, subBar, 0, Twips::px(kViewTop), subFrame->height());
    const int frameWidth = subFrame->width();
    const int textWidth = std::max(1, frameWidth - Twips::px(kLabelMargin));
    subHeading->adjustSize();
    // The buttons keep their places in proportion to the frame, moved right together
    // where a large text makes the heading reach the first of them.
    const auto designLeft = [frameWidth](int i) {
        // At the design frame width, button 1 sits at px(3960); a frame twice as wide doubles
        // every button's left.
        return Twips::px(kButtonLeft + kButtonStep * (std::max(i, 1) - 1)) * frameWidth / Twips::px(kFrameWidth);
    };
    // The shift is non-zero only when the heading's right edge plus 240 twips passes button 1's
    // scaled left.
    const int shift = std::max(0, subHeading->x() + subHeading->width() + Twips::px(240) - designLeft(1));
    for (int i = 0; i <= ScenarioRules::kMaxSubQuestions; ++i) subButtons[i]->move(designLeft(i) + shift, subButtons[i]->y());
    subText->move(subHeading->x(), subText->y());
    subText->resize(textWidth, subText->heightForWidth(textWidth));
    const int controlLeft = subHeading->x() + Twips::px(240);
    for (int i = 0; i < answerButtons.size(); ++i) {
        QAbstractButton* b = answerButtons[i];
        b->setGeometry(controlLeft, b->y(), Twips::px(kAnswerControl), Twips::px(kAnswerControl));
        QLabel* l = answerLabels[i];
        l->setGeometry(controlLeft + b->width() + Twips::px(100), l->y(), textWidth,
                       std::max(l->heightForWidth(textWidth), b->height()));
    }
    if (QLabel* e = subAreaExplanation()) {
        const int left = answerButtons.isEmpty() ? controlLeft : answerButtons.last()->x();
        e->setGeometry(left, e->y(), textWidth, e->heightForWidth(textWidth));
    }
    // With the panel shown, setValue(0) already places the content; the explicit call covers a
    // value already 0 or a hidden panel.
    if (subBar->value() != 0) subBar->setValue(0);
    placeSubArea(0);
    // Room for the text and the first three answer rows, where the kind can give it.
    const QWidget* wanted = answerLabels.isEmpty() ? static_cast<QWidget*>(subText)
                                                   : answerLabels[std::min<qsizetype>(answerLabels.size(), 3) - 1];
    if (growSubArea(subView->y() + bottom(wanted) + Twips::px(kFootMargin)))
        fitView(subView, subBar, 0, Twips::px(kViewTop), subFrame->height());
    setSubScrollMax();
}

// From the first upper frame's top to the sub-frame's bottom; upperFrames must not be empty.
int ScenarioPanel::sharedHeight() const { return subFrame->y() + subFrame->height() - upperFrames().first()->y(); }

// The upper part is shared * upper / (upper + 1800). With a shared height of 600 and an upper
// design of 4200, that is 600 - 600 * 1800 / 6000 = 420.
int ScenarioPanel::designedUpperHeight() const {
    const int shared = sharedHeight();
    return shared - shared * kSubDesignHeight / (upperDesignHeight() + kSubDesignHeight);
}

// The upper area and the sub-question area share the height between the top band and
// the bottom one as designed. The sub-question area takes more where its first three
// answer rows need it, down to the least the upper area keeps, so a small window at a
// large text size still shows three answer rows; the upper area scrolls what it then
// cannot show, its picture kept at the size the designed share gives it.
bool ScenarioPanel::growSubArea(int needed) {
    // Continuing that example, the designed sub-height is 180. If leastUpperHeight is 300, the
    // most is 300. A need of 250 gives 250, and a need of 100 gives 180. The frame's foot stays
    // fixed and its top moves.
    const int shared = sharedHeight();
    if (shared <= 0) return false;
    const int foot = subFrame->y() + subFrame->height();
    const int designed = shared - designedUpperHeight();
    // When the least upper height leaves less than the designed share, the upper bound falls back
    // to designed and the area keeps its designed height.
    const int height = std::clamp(needed, designed, std::max(designed, shared - leastUpperHeight()));
    if (height == subFrame->height()) return false;
    for (QFrame* f : upperFrames()) f->resize(f->width(), shared - height);
    subFrame->setGeometry(subFrame->x(), foot - height, subFrame->width(), height);
    layoutUpperArea();
    return true;
}

// The area's content from its top, moved up by the bar's value (in twips).
void ScenarioPanel::placeSubArea(int value) {
    // value is in twips and becomes a pixel offset; a value of 0 puts the heading at kContentTop.
    const int top = Twips::px(kContentTop) - Twips::px(value);
    subHeading->move(subHeading->x(), top);
    for (QPushButton* b : subButtons) b->move(b->x(), top);
    // Below the buttons, and below the heading where a large text makes it the taller.
    subText->move(subText->x(), std::max(bottom(subButtons[1]), bottom(subHeading)) + Twips::px(100));
    // The hidden templates follow the text so that they stay below it.
    const int templateTop = bottom(subText) + Twips::px(100);
    answerTemplate->move(answerTemplate->x(), templateTop);
    optionTemplate->move(optionTemplate->x(), templateTop);
    checkTemplate->move(checkTemplate->x(), templateTop);
    // Each row's button and label share one top, and the next row starts 200 twips below the
    // previous label's bottom.
    int next = bottom(subText) + Twips::px(firstRowGap());
    const QWidget* last = subText;
    for (int i = 0; i < answerLabels.size(); ++i) {
        answerLabels[i]->move(answerLabels[i]->x(), next);
        answerButtons[i]->move(answerButtons[i]->x(), next);
        last = answerLabels[i];
        next = bottom(answerLabels[i]) + Twips::px(200);
    }
    if (QLabel* e = subAreaExplanation()) e->move(e->x(), bottom(last) + Twips::px(50));
}

// The overhang is the lowest element's bottom past the view, plus any scroll already applied,
// which is zero right after placeSubArea(0).
void ScenarioPanel::setSubScrollMax() {
    const QWidget* lowest = subText;
    if (!answerLabels.isEmpty()) lowest = answerLabels.last();
    if (QLabel* e = subAreaExplanation()) lowest = e;
    // Measured with the content at its top.
    const int overhang =
        Twips::fromPx(bottom(lowest) - subView->height()) + Twips::fromPx(Twips::px(kContentTop) - subHeading->y());
    if (overhang > 0) {
        // The last element can be scrolled up by one more page less one.
        subBar->setMaximum(range16(qint64(overhang) + subBar->pageStep() - 1));
        subBar->show();
        subBar->raise();
    } else {
        // Not blocked, so a shown panel re-places its content at the top.
        subBar->setValue(0);
        subBar->hide();
    }
}

// Out-of-range arguments change nothing. Buttons above count keep their colour.
void ScenarioPanel::colourButtons(int current, int count) {
    if (count < 1 || count > ScenarioRules::kMaxSubQuestions || current < 1 || current > count) return;
    for (int i = 1; i <= count; ++i) setButtonColour(subButtons[i], i == current ? kCurrent : kInUse);
}

// A k without a matching row keeps the current sub-question and reloads it. The save uses m_qid,
// so the stored ticks belong to the sub-question being left.
void ScenarioPanel::switchSubQuestion(int k) {
    if (!shown()) return;
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
    // Show Answer goes off without its off step: the ticks it placed are stored below.
    if (host.showAnswerOn()) host.dropShowAnswer();
    subBar->setValue(0);
    // A refused save keeps the candidate on this sub-question with its ticks.
    if (!host.readOnlyMode() && !saveAnswers(m_qid)) return;
    // Only after a successful save are the old rows dropped.
    unloadAnswers();
    for (const ScenarioRules::SubQuestion& row : std::as_const(m_rows)) {
        if (row.subQid != k) continue;
        m_subQid = row.subQid;
        m_subName = row.text;
        m_subType = row.type;
        break;
    }
    showSubQuestion();
    loadAnswers();
    // Enabled buttons are capped at four as in loadSubQuestions, so button k is green when k is
    // within them.
    colourButtons(k, std::min<int>(int(m_rows.size()), ScenarioRules::kMaxSubQuestions));
    disableAnswers();
}

// Skipped while the exam window is minimised. The upper area is laid out first because growSubArea
// reads the upper frames' sizes.
void ScenarioPanel::layoutPanel() {
    if (host.windowMinimised()) return;
    layoutUpperArea();
    layoutSubArea();
}

// ---- The exam window's steps ---------------------------------------------------

bool ScenarioPanel::save(int qid) { return saveAnswers(qid); }
void ScenarioPanel::reset() { resetAnswers(); }
// Show Answer off clears the whole question's stored answers through clearAnswers, not only the
// shown sub-question's.
void ScenarioPanel::showAnswerOn() { showAnswer(); }
void ScenarioPanel::showAnswerOff() { clearAnswers(); }
void ScenarioPanel::clear() { clearPanel(); }
// Fonts are set before the layout because the labels' wrapped heights depend on them.
void ScenarioPanel::font() {
    setSubFont();
    fontUpperArea();
    layoutPanel();
}
void ScenarioPanel::relayout() { layoutPanel(); }
