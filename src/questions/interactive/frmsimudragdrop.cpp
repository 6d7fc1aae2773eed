#include "frmsimudragdrop.h"

#include "exam/examdata.h"
#include "exam/childwindows.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "platform/windows.h"
#include "questions/interactive/dt1explanation.h"
#include "questions/interactive/inwindowdrag.h"
#include "startup/module1.h"
#include "startup/randomgen.h"
#include "ui/actionreport.h"
#include "ui/modresizeform.h"
#include "ui/answercolours.h"
#include "ui/readonlytext.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QEvent>
#include <algorithm>

using namespace Module1;

namespace {

const QString kPlaceHolder = QStringLiteral("PlaceHolder");
const QColor kAnswerColour(255, 255, 192);
const QColor kButtonFace = QColor();  // the style's own button colour
const QColor kShowAnswerOn(255, 255, 255);

// Scroll-bar units (twips) one wheel notch moves.
constexpr int kWheelStep = 350;


void paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void paintButton(QPushButton* b, const QColor& colour) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour.isValid() ? colour : b->style()->standardPalette().color(QPalette::Button));
    b->setPalette(p);
}

using Controls::label;

// A bordered label over the picture or in the answer area, sized to its text.
QLabel* tile(QWidget* parent, const char* name, const QColor& colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Box);
    l->setMargin(1);
    paint(l, colour);
    l->hide();
    return l;
}

using Controls::button;

QScrollBar* bar(QWidget* parent, const char* name, Qt::Orientation o, QRect r, int small, int large) {
    auto* s = new QScrollBar(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(r);
    s->setRange(0, 0);
    s->setSingleStep(small);
    s->setPageStep(large);
    return s;
}

}  // namespace

// ---- Picture box ---------------------------------------------------------------

Dt1Picture::Dt1Picture(QWidget* parent) : QWidget(parent) {}

void Dt1Picture::setPicture(const QPixmap& picture) {
    m_picture = picture;
    if (!picture.isNull()) resize(picture.deviceIndependentSize().toSize());
    update();
}

void Dt1Picture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull()) p.drawPixmap(0, 0, m_picture);
}

// ---- Hand-over -------------------------------------------------------------------

void frmsimudragdrop::install() {
    ChildWindows::Ops ops;
    ops.show = &frmsimudragdrop::showModally;
    ops.setRemainingTime = [](const QString& hhmmss) {
        if (frmsimudragdrop* w = Windows::find<frmsimudragdrop>()) {
            w->lbltime->setText(hhmmss);
            w->lbltime->adjustSize();
        }
    };
    ops.closeAtTimeOut = [] {
        // An explanation opened from the window goes first, then the window, keeping
        // the candidate's placements.
        Dt1Explanation::closeIfOpen();
        if (frmsimudragdrop* w = Windows::find<frmsimudragdrop>()) w->closeAtTimeOut();
    };
    ops.unload = [] { Windows::unload<frmsimudragdrop>(); };
    ChildWindows::install(ChildWindows::Kind::PictureDragDrop, ops);
}

void frmsimudragdrop::showModally(const ChildWindows::Opening& opening) {
    // Every opening loads the window afresh.
    Windows::unload<frmsimudragdrop>();
    QPointer<frmsimudragdrop> w = Windows::load<frmsimudragdrop>(opening);
    if (opening.maximised) w->setWindowState(Qt::WindowMaximized);
    w->exec();
    if (w) Windows::unload<frmsimudragdrop>();
}

// ---- Construction ----------------------------------------------------------------

frmsimudragdrop::frmsimudragdrop(const ChildWindows::Opening& opening) : m_opening(opening) {
    setObjectName(QStringLiteral("frmsimudragdrop"));
    setWindowTitle(QStringLiteral("Simulator"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(11.25);
    setFont(f);
    m_placed.fill(0, Dt1Rules::kMaxSlots);
    m_marks.fill(Mark::Idle, Dt1Rules::kMaxSlots);
    buildControls();
    resize(Twips::size(12240, 6960));
    // Smaller than its design the window would cut its captions and overlap its labels.
    setMinimumSize(Twips::size(12240, 6960));
    Windows::centreOnScreen(this);
    Form_Load();
}

frmsimudragdrop::~frmsimudragdrop() {
    // Form_Unload.
    Modmousescroll::UnhookWheel(this);
}

void frmsimudragdrop::buildControls() {
    fraqid = new QFrame(this);
    fraqid->setObjectName(QStringLiteral("fraqid"));
    fraqid->setFrameShape(QFrame::StyledPanel);
    fraqid->setGeometry(Twips::rect(0, 0, 12135, 735));
    lblquestid = label(fraqid, "lblquestid", QStringLiteral("Question Id :"), 120, 240);
    lblsimuqid = label(fraqid, "lblsimuqid", QString(), 1560, 240);
    lbltime = label(fraqid, "lbltime", QStringLiteral("Time"), 7560, 240);
    cmdflashcard = button(fraqid, "cmdflashcard", QStringLiteral("&Flash Card"), Twips::rect(8760, 240, 1550, 375));
    cmdreset = button(fraqid, "cmdreset", QStringLiteral("&Reset"), Twips::rect(10440, 240, 1550, 375));

    FraDragType1qus = new QFrame(this);
    FraDragType1qus->setObjectName(QStringLiteral("FraDragType1qus"));
    FraDragType1qus->setFrameShape(QFrame::NoFrame);
    FraDragType1qus->setGeometry(Twips::rect(0, 840, 12135, 3615));
    paint(FraDragType1qus, palette().color(QPalette::Base));
    ReadOnlyText::keepReadable(FraDragType1qus);

    lbldragtype1qus = label(FraDragType1qus, "lbldragtype1qus", QStringLiteral("question lable"), 240, 120);
    lbldragtype1qus->setWordWrap(true);
    lbldragtype1qus->resize(Twips::size(3165, 360));

    PicDragType1 = new Dt1Picture(FraDragType1qus);
    PicDragType1->setObjectName(QStringLiteral("PicDragType1"));
    PicDragType1->setGeometry(Twips::rect(240, 600, 3615, 2415));
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) lblsetans << tile(PicDragType1, "lblsetans", colourOf(Mark::Idle));

    lblcorrectanswer = label(FraDragType1qus, "lblcorrectanswer", QStringLiteral("Correct answer for this question is as follows"), 4320, 120);
    lblcorrectanswer->hide();
    piccorans = new Dt1Picture(FraDragType1qus);
    piccorans->setObjectName(QStringLiteral("piccorans"));
    piccorans->setGeometry(Twips::rect(4320, 600, 4575, 2295));
    piccorans->hide();
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) lblrevcorans << tile(piccorans, "lblrevcorans", colourOf(Mark::Correct));

    VscDragType1 = bar(FraDragType1qus, "VscDragType1", Qt::Vertical, Twips::rect(11950, 0, 185, 3615), 360, 700);
    HScroldragtype1 = bar(FraDragType1qus, "HScroldragtype1", Qt::Horizontal, Twips::rect(0, 3480, 11895, 185), 360, 360);

    FraDragType1Ans = new QFrame(this);
    FraDragType1Ans->setObjectName(QStringLiteral("FraDragType1Ans"));
    FraDragType1Ans->setFrameShape(QFrame::StyledPanel);
    FraDragType1Ans->setGeometry(Twips::rect(0, 4560, 12135, 1575));
    paint(FraDragType1Ans, palette().color(QPalette::Base));
    ReadOnlyText::keepReadable(FraDragType1Ans);
    static constexpr int kLefts[] = {840, 3480, 6000, 8880};
    static constexpr int kTops[] = {240, 720, 1200};
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) {
        QLabel* l = tile(FraDragType1Ans, "lblansoption", kAnswerColour);
        l->move(Twips::px(kLefts[i % 4]), Twips::px(kTops[i / 4]));
        l->setCursor(Qt::OpenHandCursor);
        lblansoption << l;
    }
    vscrollans = bar(FraDragType1Ans, "vscrollans", Qt::Vertical, Twips::rect(11930, 120, 180, 1455), 360, 560);

    cmdexhibit = button(this, "cmdexhibit", QStringLiteral("E&xhibit"), Twips::rect(5040, 6480, 1665, 375));
    cmdShowAns = button(this, "cmdShowAns", QStringLiteral("S&how Answer"), Twips::rect(6840, 6480, 1695, 375));
    cmdShowAns->setAutoFillBackground(true);
    cmdsaveandclose = button(this, "cmdsaveandclose", QStringLiteral("&Save && Close"), Twips::rect(8640, 6480, 1695, 375));
    cmdcancel = button(this, "cmdcancel", QStringLiteral("&Cancel"), Twips::rect(10440, 6480, 1695, 375));

    connect(cmdcancel, &QPushButton::clicked, this, &frmsimudragdrop::cmdcancel_Click);
    connect(cmdsaveandclose, &QPushButton::clicked, this, &frmsimudragdrop::cmdsaveandclose_Click);
    connect(cmdShowAns, &QPushButton::clicked, this, &frmsimudragdrop::cmdShowAns_Click);
    connect(cmdreset, &QPushButton::clicked, this, &frmsimudragdrop::cmdreset_Click);
    connect(cmdflashcard, &QPushButton::clicked, this, &frmsimudragdrop::cmdflashcard_Click);
    connect(cmdexhibit, &QPushButton::clicked, this, &frmsimudragdrop::cmdexhibit_Click);
    connect(HScroldragtype1, &QScrollBar::valueChanged, this, &frmsimudragdrop::HScroldragtype1_Change);
    connect(VscDragType1, &QScrollBar::valueChanged, this, &frmsimudragdrop::VscDragType1_Change);
    connect(vscrollans, &QScrollBar::valueChanged, this, &frmsimudragdrop::vscrollans_Change);

    // The one in-window drag: answer labels onto placeholders.
    m_drag = new InWindowDrag(this, this);
    for (QLabel* l : std::as_const(lblansoption)) m_drag->addSource(l);
    for (QLabel* p : std::as_const(lblsetans)) m_drag->addTarget(p);
    m_drag->canDrop = [](QLabel*, QWidget* target) { return target->isEnabled(); };
    m_drag->hover = [this](QLabel*, QWidget* target, bool over) {
        const int i = int(lblsetans.indexOf(static_cast<QLabel*>(target)));
        if (i < 0) return;
        m_marks[i] = over ? Mark::Hover : Mark::Idle;
        showPlacements();
    };
    m_drag->drop = [this](QLabel* source, QWidget* target) {
        const int i = int(lblsetans.indexOf(static_cast<QLabel*>(target)));
        if (i < 0 || i >= shownPlaceholders()) return;
        m_placed[i] = source->property("answer").toInt();
        m_marks[i] = Mark::Idle;
        showPlacements();
    };
}

QColor frmsimudragdrop::colourOf(Mark mark) {
    switch (mark) {
    case Mark::Idle: return QColor(255, 224, 192);
    case Mark::Hover: return kAnswerColour;
    case Mark::Correct: return AnswerColours::kRight;
    case Mark::Wrong: return AnswerColours::kWrong;
    }
    return {};
}

bool frmsimudragdrop::readOnly() const { return m_opening.readOnly(); }

bool frmsimudragdrop::panelByMode() const {
    // The saved-result view asks first: there the panel shows only a wrong answer.
    if (m_opening.savedResult) return !Dt1Rules::IsDt1Correct(m_q.qid);
    return m_opening.postGradeReview;
}

// ---- Load --------------------------------------------------------------------------

void frmsimudragdrop::Form_Load() {
    // Records the design geometry before the question changes it; a maximised
    // window is then scaled from it.
    Modresizeform::ResizeForm(this);
    SetDt1WindowMode();
    LoadDt1Question();
    Modmousescroll::HookWheel(this);
}

void frmsimudragdrop::SetDt1WindowMode() {
    if (m_opening.examMode) {
        cmdShowAns->setEnabled(false);
        cmdflashcard->setEnabled(false);
    }
    if (readOnly()) SetDt1ReadOnly();
    for (QScrollBar* b : {VscDragType1, HScroldragtype1, vscrollans}) {
        b->setValue(0);
        b->hide();
    }
    cmdexhibit->hide();
}

void frmsimudragdrop::SetDt1ReadOnly() {
    cmdShowAns->setEnabled(false);
    cmdreset->setEnabled(false);
    cmdsaveandclose->setEnabled(false);
    lbltime->hide();
    cmdflashcard->setText(QStringLiteral("Explanation"));
    cmdcancel->setText(QStringLiteral("&Close"));
    for (QLabel* p : std::as_const(lblsetans)) p->setEnabled(false);
    FraDragType1Ans->setEnabled(false);
    cmdexhibit->setEnabled(false);
}

QPixmap frmsimudragdrop::loadPicture() const {
    if (m_q.picture.isEmpty() || m_q.picture == QLatin1String("NA")) return {};
    return QPixmap(Platform::programFolder() + QLatin1Char('/') + Platform::toNativeSeparators(m_q.picture));
}

void frmsimudragdrop::LoadDt1Question() {
    m_q = Dt1Rules::read(m_opening.qid);
    lblsimuqid->setText(QString::number(m_q.qid));
    lblsimuqid->adjustSize();
    // Plain text: an "&" shows as itself.
    lbldragtype1qus->setText(m_q.text);
    PicDragType1->setPicture(loadPicture());
    placeQuestionText();
    ShowDt1Placeholders();
    ShowDt1Options();
    RestoreDt1Answers();
    if (m_q.exhibit != QLatin1String("NA")) cmdexhibit->show();
    ShowDt1FlashCardButton();
}

// The question text wraps at the frame's width less 1000; the picture stands 100 below it.
void frmsimudragdrop::placeQuestionText() {
    lbldragtype1qus->resize(FraDragType1qus->width() - Twips::px(1000), lbldragtype1qus->height());
    lbldragtype1qus->resize(lbldragtype1qus->width(), lbldragtype1qus->heightForWidth(lbldragtype1qus->width()));
    mintDt1QuesTop = lbldragtype1qus->y();
    m_pictureLeft = lbldragtype1qus->x();
    PicDragType1->move(m_pictureLeft, lbldragtype1qus->y() + lbldragtype1qus->height() + Twips::px(100));
}

void frmsimudragdrop::ShowDt1Placeholders() {
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) {
        QLabel* p = lblsetans[i];
        if (i >= shownPlaceholders()) {
            p->hide();
            continue;
        }
        const QRect r = m_q.placeholders[i];
        // Stands at its stored place and takes the size of its text.
        p->move(Twips::px(r.left()), Twips::px(r.top()));
        p->show();
    }
    showPlacements();
}

void frmsimudragdrop::ShowDt1Options() {
    QVector<int> numbers;
    for (const Dt1Rules::Offered& o : std::as_const(m_q.offered)) numbers << o.number;
    bool drawn = false;
    const QVector<int> order = Dt1Rules::answerOrder(numbers, m_q.storedOrder, RandomGen::generator(), &drawn);
    // A fresh order is kept until the next Save & Close; the read-only modes write nothing.
    if (drawn && !readOnly() && !order.isEmpty()) Dt1Rules::storeOrder(m_q.qid, m_q.offered, order);

    int next = 0;
    QStringList shown;
    for (int number : order) {
        const QString text = Dt1Rules::answerText(m_q, number);
        // A text offered twice is shown once.
        if (shown.contains(text.trimmed()) || next >= lblansoption.size()) continue;
        shown << text.trimmed();
        QLabel* l = lblansoption[next++];
        l->setText(text);
        l->setProperty("answer", number);
        l->adjustSize();
        l->show();
    }
    for (int i = next; i < lblansoption.size(); ++i) lblansoption[i]->hide();
    recordAnswerTops();
    SetDt1AnswerScrollBar();
}

void frmsimudragdrop::recordAnswerTops() {
    mintDt1AnsTop.clear();
    for (QLabel* l : std::as_const(lblansoption)) mintDt1AnsTop << l->y();
}

QVector<int> frmsimudragdrop::shownOrder() const {
    QVector<int> out;
    for (QLabel* l : lblansoption)
        if (!l->isHidden()) out << l->property("answer").toInt();
    return out;
}

void frmsimudragdrop::RestoreDt1Answers() {
    const bool ro = readOnly();
    for (int i = 0; i < shownPlaceholders(); ++i) {
        const int stored = m_q.stored.value(i);
        // A stored number without a row leaves the placeholder empty.
        m_placed[i] = Dt1Rules::answerText(m_q, stored).isEmpty() ? 0 : stored;
        if (ro) m_marks[i] = m_placed[i] == m_q.expected.value(i) ? Mark::Correct : Mark::Wrong;
    }
    showPlacements();
    if (ro && panelByMode()) ShowDt1CorrectPanel();
}

void frmsimudragdrop::showPlacements() {
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) {
        QLabel* p = lblsetans[i];
        const QString text = Dt1Rules::answerText(m_q, m_placed[i]);
        p->setText(m_placed[i] == 0 || text.isEmpty() ? kPlaceHolder : text.trimmed());
        paint(p, colourOf(m_marks[i]));
        p->adjustSize();
    }
}

void frmsimudragdrop::ShowDt1FlashCardButton() {
    // Exam mode has disabled the button; the read-only modes show it as "Explanation".
    if (m_opening.examMode || readOnly()) return;
    if (!m_q.hasExplanation) {
        cmdflashcard->hide();
        return;
    }
    if (m_q.explanation != QLatin1String("NA")) {
        cmdflashcard->show();
        return;
    }
    const QString page = ExamData::htmlExplanationPath(m_q.qid);
    cmdflashcard->setVisible(!page.isEmpty() && page != QLatin1String("NA"));
}

void frmsimudragdrop::ShowDt1CorrectPanel() {
    m_panel = true;
    lblcorrectanswer->show();
    piccorans->setPicture(loadPicture());
    piccorans->show();
    for (int i = 0; i < Dt1Rules::kMaxSlots; ++i) {
        QLabel* l = lblrevcorans[i];
        const QString text = i < shownPlaceholders() ? Dt1Rules::answerText(m_q, m_q.expected.value(i)) : QString();
        if (text.isEmpty()) {
            l->hide();
            continue;
        }
        const QRect r = m_q.placeholders[i];
        l->setText(text.trimmed());
        l->move(Twips::px(r.left()), Twips::px(r.top()));
        l->adjustSize();
        l->show();
    }
    PlaceDt1ReviewPanel();
}

// ---- Buttons -----------------------------------------------------------------------

void frmsimudragdrop::setShowAnswerButton(bool on) {
    m_showAnswer = on;
    paintButton(cmdShowAns, on ? kShowAnswerOn : kButtonFace);
}

void frmsimudragdrop::cmdcancel_Click() {
    if (m_showAnswer) setShowAnswerButton(false);
    Windows::unload<frmsimudragdrop>();
}

void frmsimudragdrop::reject() { cmdcancel_Click(); }

void frmsimudragdrop::cmdsaveandclose_Click() {
    if (readOnly()) return;
    ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
    // A refused write is reported; the window stays with its placements.
    if (!Dt1Rules::save(m_q.qid, m_placed.mid(0, shownPlaceholders()))) return;
    if (m_showAnswer) setShowAnswerButton(false);
    Windows::unload<frmsimudragdrop>();
}

void frmsimudragdrop::closeAtTimeOut() {
    if (!readOnly()) {
        QPointer<frmsimudragdrop> self(this);
        {
            // Reported here, before grading: the window cannot stay for another try.
            ActionReport report(QStringLiteral("the question"), QStringLiteral("the answer"));
            (void)Dt1Rules::save(m_q.qid, m_placed.mid(0, shownPlaceholders()));
        }
        if (!self) return;
    }
    cmdcancel_Click();
}

void frmsimudragdrop::cmdShowAns_Click() {
    if (!m_showAnswer) {
        setShowAnswerButton(true);
        for (int i = 0; i < shownPlaceholders(); ++i) {
            m_placed[i] = m_q.expected.value(i);
            m_marks[i] = Mark::Correct;
        }
    } else {
        setShowAnswerButton(false);
        m_placed.fill(0);
        m_marks.fill(Mark::Idle);
    }
    showPlacements();
}

void frmsimudragdrop::cmdreset_Click() {
    m_placed.fill(0);
    m_marks.fill(Mark::Idle);
    showPlacements();
}

void frmsimudragdrop::cmdflashcard_Click() {
    QPointer<frmsimudragdrop> self(this);
    Dt1Explanation::show(m_opening);
    // The exam's time-out may have closed this window meanwhile.
    if (!self) return;
}

// ---- Layout and scrolling -------------------------------------------------------------

void frmsimudragdrop::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmsimudragdrop::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Minimising and restoring need not change the size, so they raise no resize.
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmsimudragdrop::Form_Resize() {
    if (windowState().testFlag(Qt::WindowMinimized)) return;
    Modresizeform::ResizeForm(this);
    // Every bar back to 0; the places below are the ones at 0.
    for (QScrollBar* b : {HScroldragtype1, VscDragType1, vscrollans}) {
        const QSignalBlocker block(b);
        b->setValue(0);
    }
    lbltime->adjustSize();
    lblsimuqid->adjustSize();
    placeQuestionText();
    // The picture keeps its size; placeholders and panel labels keep their place.
    lblcorrectanswer->adjustSize();
    for (QLabel* p : std::as_const(lblsetans)) p->adjustSize();
    for (QLabel* l : std::as_const(lblansoption)) l->adjustSize();
    recordAnswerTops();
    if (m_panel) PlaceDt1ReviewPanel();
    SetDt1PictureScrollBars();
    SetDt1AnswerScrollBar();
}

void frmsimudragdrop::PlaceDt1ReviewPanel() {
    lblcorrectanswer->adjustSize();
    lblcorrectanswer->move(m_pictureLeft, PicDragType1->y() + PicDragType1->height() + Twips::px(10));
    piccorans->move(lblcorrectanswer->x(), lblcorrectanswer->y() + lblcorrectanswer->height() + Twips::px(10));
    for (QLabel* l : std::as_const(lblrevcorans)) l->adjustSize();
}

void frmsimudragdrop::SetDt1PictureScrollBars() {
    const QWidget* p = m_panel ? static_cast<QWidget*>(piccorans) : PicDragType1;
    const QWidget* f = FraDragType1qus;
    const int bottom = p->y() + p->height();
    if (bottom > f->height()) {
        VscDragType1->setRange(0, Twips::fromPx(bottom - f->height()));
        VscDragType1->show();
    } else {
        VscDragType1->hide();
        VscDragType1->setRange(0, 0);
    }
    // Up to the picture's right edge, so at the end the picture lies wholly left of the area.
    const int right = m_pictureLeft + p->width();
    if (right > f->width()) {
        HScroldragtype1->setRange(0, Twips::fromPx(right));
        HScroldragtype1->show();
    } else {
        HScroldragtype1->hide();
        HScroldragtype1->setRange(0, 0);
    }
    VscDragType1->raise();
    HScroldragtype1->raise();
}

void frmsimudragdrop::SetDt1AnswerScrollBar() {
    QLabel* last = nullptr;
    for (QLabel* l : std::as_const(lblansoption))
        if (!l->isHidden()) last = l;
    const int h = FraDragType1Ans->height();
    if (last && mintDt1AnsTop.value(int(lblansoption.indexOf(last))) + last->height() > h) {
        vscrollans->setRange(0, Twips::fromPx(mintDt1AnsTop.value(int(lblansoption.indexOf(last))) + last->height() - h));
        vscrollans->show();
    } else {
        vscrollans->hide();
        vscrollans->setRange(0, 0);
    }
    vscrollans->raise();
}

void frmsimudragdrop::HScroldragtype1_Change(int value) {
    PicDragType1->move(m_pictureLeft - Twips::px(value), PicDragType1->y());
}

void frmsimudragdrop::VscDragType1_Change(int value) {
    lbldragtype1qus->move(lbldragtype1qus->x(), mintDt1QuesTop - Twips::px(value));
    // 50 under the text once scrolled (100 at load and after a resize).
    PicDragType1->move(PicDragType1->x(), lbldragtype1qus->y() + lbldragtype1qus->height() + Twips::px(50));
    if (m_panel) {
        lblcorrectanswer->move(lblcorrectanswer->x(), PicDragType1->y() + PicDragType1->height() + Twips::px(10));
        piccorans->move(piccorans->x(), lblcorrectanswer->y() + lblcorrectanswer->height() + Twips::px(10));
    }
}

void frmsimudragdrop::vscrollans_Change(int value) {
    for (int i = 0; i < lblansoption.size(); ++i)
        if (!lblansoption[i]->isHidden()) lblansoption[i]->move(lblansoption[i]->x(), mintDt1AnsTop.value(i) - Twips::px(value));
}

// ---- Wheel ---------------------------------------------------------------------------

void frmsimudragdrop::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) {
    // The frame under the pointer scrolls; anywhere else nothing changes.
    for (QWidget* f : {static_cast<QWidget*>(fraqid), static_cast<QWidget*>(FraDragType1qus), static_cast<QWidget*>(FraDragType1Ans)}) {
        if (!f->isVisible() || !Modmousescroll::PointInWindow(f, Xpos, Ypos)) continue;
        FrameZoom(f, MouseKeys, Rotation, Xpos, Ypos);
        return;
    }
}

void frmsimudragdrop::FrameZoom(QWidget* fram, int, int Rotation, int, int) {
    if (fram == FraDragType1qus) WheelScrollBar(VscDragType1, Rotation);
    else if (fram == FraDragType1Ans) WheelScrollBar(vscrollans, Rotation);
}

int frmsimudragdrop::wheelValue(int value, int minimum, int maximum, int Rotation) {
    if (maximum < minimum) return value;
    int next;
    if (Rotation < 0) next = value + kWheelStep >= maximum ? maximum : value + kWheelStep;
    else next = value - kWheelStep <= minimum ? minimum + 10 : value - kWheelStep;
    return std::clamp(next, minimum, maximum);
}

void frmsimudragdrop::WheelScrollBar(QScrollBar* bar, int Rotation) {
    if (!bar || bar->isHidden()) return;
    bar->setValue(wheelValue(bar->value(), bar->minimum(), bar->maximum(), Rotation));
}
