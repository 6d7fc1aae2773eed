#include "simletpanel.h"

#include "exam/examdata.h"
#include "platform/folders.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace ScenarioLayout;

namespace {

// The designed height of the instruction and exhibit frames, above the sub-question
// frame (twips).
constexpr int kUpperDesignHeight = 5160 - 2490;
// The title's and the Exhibit button's top in their frames, and the margin around
// the exhibit (twips).
constexpr int kTitleTop = 240;
constexpr int kExhibitButtonTop = 240;
constexpr int kExhibitMargin = 120;
constexpr int kExhibitBarWidth = 185;

QFrame* boxFrame(QWidget* parent, const char* name, QRect r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(r);
    f->hide();
    return f;
}

}  // namespace

SimletPanel::SimletPanel(PanelHost& h, const QString& code) : ScenarioPanel(h, code, Scenario::Simlet) {}

QString SimletPanel::instructions() {
    return QStringLiteral("This task involves router simulations. The functionality of this simulation may not match the "
                          "functionality of the ") +
           QStringLiteral(" actual routers, but you will be able to complete all the tasks with available commands. All "
                          "necessary commands are available from privileged mode.") +
           QStringLiteral(" Issue necessory show commands to see the configuration of the particular question.") +
           QStringLiteral("\r\n");
}

void SimletPanel::buildControls(QWidget* central) {
    // Up to the exhibit frame's left edge, never under it.
    framsiminst = boxFrame(central, "framsiminst", Twips::rect(0, 2490, 5040, 2670));
    // Inside the frame's border, so no scrolled text paints over it.
    instructionView = makeView(framsiminst, QStringLiteral("framsiminstView"));
    instructionView->setGeometry(Twips::rect(15, kViewTop, 4770, 2535));
    // Inside the view, design tops count from the view's top.
    lblsiminstr1 =
        textLabel(instructionView, "lblsiminstr1", QStringLiteral("Simlet"), Twips::rect(120, kTitleTop - kViewTop, 1815, 375));
    lblsiminstr1->setWordWrap(false);
    {
        QFont f = lblsiminstr1->font();
        f.setBold(true);
        lblsiminstr1->setFont(f);
    }
    lblsiminstr0 = textLabel(instructionView, "lblsiminstr0", QStringLiteral("simletinstruction"),
                             Twips::rect(120, 840 - kViewTop, 1665, 300));
    lblsimletquestion = textLabel(instructionView, "lblsimletquestion", QStringLiteral("Simlet question"),
                                  Twips::rect(120, 1320 - kViewTop, 1560, 360));
    lblsimexpln = textLabel(instructionView, "lblsimexpln", QStringLiteral("Simlet explanation"),
                            Twips::rect(120, 1800 - kViewTop, 1860, 300));
    lblsimexpln->hide();
    // Always shown with its frame; its range never goes below 0.
    VScsiminst = panelBar(framsiminst, "VScsiminst", Qt::Vertical, Twips::rect(4785, 120, 195, 2535), 360, 700);
    VScsiminst->show();
    HScrsimletinst = panelBar(framsiminst, "HScrsimletinst", Qt::Horizontal, Twips::rect(0, 2400, 4815, 195), 360, 360);
    VScsiminst->raise();
    HScrsimletinst->raise();
    connect(VScsiminst, &QScrollBar::valueChanged, this, &SimletPanel::VScsiminst_Change);
    connect(HScrsimletinst, &QScrollBar::valueChanged, this, &SimletPanel::HScrsimletinst_Change);

    Framsimactx = boxFrame(central, "Framsimactx", Twips::rect(5040, 2490, 7095, 2667));
    // Inside the frame's border, from the bars' top, as the instructions beside it.
    exhibitView = makeView(Framsimactx, QStringLiteral("FramsimactxView"));
    exhibitView->setGeometry(Twips::rect(15, kViewTop, 7065, 2667 - kViewTop - kViewFoot - 15));
    // Inside the view, design places count from the view's corner.
    cmdsimuexhibit = new QPushButton(QStringLiteral("Exh&ibit"), exhibitView);
    cmdsimuexhibit->setObjectName(QStringLiteral("cmdsimuexhibit"));
    cmdsimuexhibit->setGeometry(Twips::rect(120 - 15, kExhibitButtonTop - kViewTop, 1215, 375));
    cmdsimuexhibit->setAutoDefault(false);
    connect(cmdsimuexhibit, &QPushButton::clicked, this, &SimletPanel::cmdsimuexhibit_Click);
    picsimexhibit = new QLabel(exhibitView);
    picsimexhibit->setObjectName(QStringLiteral("picsimexhibit"));
    picsimexhibit->setGeometry(Twips::rect(120 - 15, 735 - kViewTop, 6855, 1812));
    picsimexhibit->hide();
    VScsimexhibit = panelBar(Framsimactx, "VScsimexhibit", Qt::Vertical,
                             Twips::rect(7095 - 15 - kExhibitBarWidth, kViewTop, kExhibitBarWidth, 2667 - kViewTop - kViewFoot - 15), 350, 700);
    connect(VScsimexhibit, &QScrollBar::valueChanged, this, &SimletPanel::VScsimexhibit_Change);

    buildSubArea(central, {"framsimletqus", "txtsimletqus", "cmdsimletqus", "lblsimletqus0", "lblsimltans", "optsimans",
                           "chksimans", "VScsimletqus"});
    subText->setText(QStringLiteral("Simlet question"));
}

void SimletPanel::display(int qid) {
    m_qid = qid;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadSimletQuestion();
    disableAnswers();
    QGuiApplication::restoreOverrideCursor();
}

void SimletPanel::hidePanels() {
    ScenarioPanel::hidePanels();
    framsiminst->hide();
    Framsimactx->hide();
    {
        const QSignalBlocker block(HScrsimletinst);
        HScrsimletinst->setValue(0);
    }
    HScrsimletinst->hide();
    lblsimexpln->hide();
    picsimexhibit->hide();
    picsimexhibit->clear();
    m_exhibitPicture = QPixmap();
    {
        const QSignalBlocker block(VScsimexhibit);
        VScsimexhibit->setValue(0);
    }
    VScsimexhibit->hide();
}

void SimletPanel::zeroScrollBars(bool forReview, bool) {
    VScsiminst->setValue(0);
    VScsimexhibit->setValue(0);
    subBar->setValue(0);
    if (!forReview) HScrsimletinst->setValue(0);
}

QWidget* SimletPanel::textFrame() const { return framsiminst; }

int SimletPanel::upperDesignHeight() const { return kUpperDesignHeight; }

// The title above the sideways bar where that is shown, and the Exhibit button, each
// whole in its view.
int SimletPanel::leastUpperHeight() const {
    const int title = Twips::px(kTitleTop) + lblsiminstr1->height() + (HScrsimletinst->isHidden() ? 0 : HScrsimletinst->height());
    const int button = Twips::px(kExhibitButtonTop) + cmdsimuexhibit->height();
    return std::max(title + framsiminst->frameWidth(), button + Framsimactx->frameWidth()) + Twips::px(kViewFoot);
}

QScrollBar* SimletPanel::wheelBar(const QWidget* frame) const {
    if (frame == framsiminst) return VScsiminst;
    if (frame == Framsimactx) return VScsimexhibit;
    if (frame == subFrame) return subBar;
    return nullptr;
}

// ---- Loading -------------------------------------------------------------------

void SimletPanel::LoadSimletQuestion() {
    for (QWidget* w : {static_cast<QWidget*>(Framsimactx), static_cast<QWidget*>(cmdsimuexhibit), static_cast<QWidget*>(subText)})
        w->setEnabled(true);
    const ScenarioRules::MainRow main = ScenarioRules::mainRow(Scenario::Simlet, m_qid);
    m_qname = main.text;
    m_noOfQus = main.count;
    m_exhibit = main.picture;
    ShowSimletInstructions();
    loadSubQuestions(m_noOfQus);
    for (QFrame* f : {framsiminst, Framsimactx, subFrame}) {
        f->show();
        f->raise();
    }
}

void SimletPanel::ShowSimletInstructions() {
    lblsiminstr0->setText(instructions());
    lblsimletquestion->setText(m_qname);
    if (host.readOnlyMode()) {
        lblsimexpln->setText(ExamData::explanationText(m_qid));
        lblsimexpln->show();
    }
    fontUpperArea();
    layoutUpperArea();
}

void SimletPanel::layoutUpperArea() {
    for (QScrollBar* bar : {VScsiminst, HScrsimletinst})
        if (bar->value() != 0) bar->setValue(0);
    // The view stands inside the frame's border, from the bars' top to a little above
    // the frame's bottom; the sideways bar, when shown, takes room below it.
    const int border = framsiminst->frameWidth();
    const int viewTop = Twips::px(kViewTop);
    const int fullBottom = framsiminst->height() - border - Twips::px(kViewFoot);
    fitView(instructionView, VScsiminst, border, viewTop, fullBottom);
    lblsiminstr1->adjustSize();
    lblsiminstr1->move(Twips::px(120), lblsiminstr1->y());
    const int width = std::max(1, framsiminst->width() - Twips::px(1000));
    for (QLabel* l : {lblsiminstr0, lblsimletquestion, lblsimexpln})
        l->setGeometry(Twips::px(120), l->y(), width, l->heightForWidth(width));
    placeInstructions(0);

    const int viewWidth = instructionView->width();
    if (lblsiminstr0->x() + lblsiminstr0->width() > viewWidth) {
        fitView(instructionView, VScsiminst, border, viewTop, fullBottom - HScrsimletinst->height());
        HScrsimletinst->setGeometry(border, bottom(instructionView), viewWidth, HScrsimletinst->height());
        HScrsimletinst->setMaximum(range16(Twips::fromPx(lblsiminstr0->x() + lblsiminstr0->width() - viewWidth)));
        HScrsimletinst->show();
        HScrsimletinst->raise();
    } else {
        HScrsimletinst->setValue(0);
        HScrsimletinst->hide();
    }
    VScsiminst->setMaximum(range16(Twips::fromPx(bottom(lblsiminstr0) - instructionView->height())));
    VScsiminst->raise();
    layoutExhibit();
}

// The task comes first, under the title: it is what the candidate works on. In the
// read-only modes its explanation follows; the fixed instructions close the area.
void SimletPanel::placeInstructions(int value) {
    lblsiminstr1->move(lblsiminstr1->x(), Twips::px(kTitleTop - kViewTop) - Twips::px(value));
    lblsimletquestion->move(lblsimletquestion->x(), bottom(lblsiminstr1) + Twips::px(100));
    const QLabel* above = lblsimletquestion;
    if (host.readOnlyMode()) {
        lblsimexpln->move(lblsimexpln->x(), bottom(lblsimletquestion) + Twips::px(100));
        above = lblsimexpln;
    }
    lblsiminstr0->move(lblsiminstr0->x(), bottom(above) + Twips::px(100));
}

void SimletPanel::VScsiminst_Change(int value) {
    if (shown()) placeInstructions(value);
}

void SimletPanel::HScrsimletinst_Change(int value) {
    if (shown()) lblsiminstr0->move(Twips::px(120) - Twips::px(value), lblsiminstr0->y());
}

void SimletPanel::cmdsimuexhibit_Click() {
    if (m_exhibit.isEmpty() || m_exhibit == QLatin1String("NA")) return;
    const QPixmap picture(Platform::programFolder() + u'/' + m_exhibit);
    if (picture.isNull()) return;
    m_exhibitPicture = picture;
    picsimexhibit->show();
    layoutExhibit();
}

// The exhibit stands below its button as large as its proportions allow in the frame
// the areas' designed share of the height gives: a picture that can still be read.
// Where the sub-question area has taken height from the frame, the button and the
// picture keep their size and scroll in the frame instead.
void SimletPanel::layoutExhibit() {
    if (VScsimexhibit->value() != 0) VScsimexhibit->setValue(0);
    const int border = Framsimactx->frameWidth();
    const int margin = Twips::px(kExhibitMargin);
    const int viewTop = Twips::px(kViewTop);
    const int viewBottom = Framsimactx->height() - border - Twips::px(kViewFoot);
    // The bar keeps its design width at every window size, so that beside it the picture
    // keeps the width its margins give it.
    const int barWidth = Twips::px(kExhibitBarWidth);
    const int barLeft = Framsimactx->width() - border - barWidth;
    placeExhibit(0);
    const bool shown = !m_exhibitPicture.isNull() && !picsimexhibit->isHidden();
    if (shown) {
        const int top = viewTop + picsimexhibit->y();  // in the frame
        const int width = std::min(Framsimactx->width() - 2 * margin, barLeft - border);  // never under the bar
        const QSize room(std::max(1, width), std::max(1, designedUpperHeight() - top - margin));
        const QPixmap fitted = m_exhibitPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picsimexhibit->setPixmap(fitted);
        picsimexhibit->resize(fitted.size());
    }
    const int contentBottom = bottom(shown ? static_cast<QWidget*>(picsimexhibit) : static_cast<QWidget*>(cmdsimuexhibit));
    const bool scrolls = contentBottom > viewBottom - viewTop;
    const int viewRight = scrolls ? barLeft : Framsimactx->width() - border;
    exhibitView->setGeometry(border, viewTop, std::max(1, viewRight - border), std::max(1, viewBottom - viewTop));
    // Beside the bar the picture gives up its left margin before anything of it is hidden.
    if (shown)
        picsimexhibit->move(std::clamp(exhibitView->width() - picsimexhibit->width(), 0, margin - border), picsimexhibit->y());
    VScsimexhibit->setGeometry(barLeft, viewTop, barWidth, exhibitView->height());
    if (scrolls) {
        VScsimexhibit->setMaximum(range16(Twips::fromPx(contentBottom - exhibitView->height())));
        VScsimexhibit->show();
        VScsimexhibit->raise();
    } else {
        VScsimexhibit->setValue(0);
        VScsimexhibit->hide();
    }
}

// The button, and the picture below it, moved up by the bar's value (in twips).
void SimletPanel::placeExhibit(int value) {
    cmdsimuexhibit->move(cmdsimuexhibit->x(), Twips::px(kExhibitButtonTop - kViewTop) - Twips::px(value));
    picsimexhibit->move(picsimexhibit->x(), bottom(cmdsimuexhibit) + Twips::px(kExhibitMargin));
}

void SimletPanel::VScsimexhibit_Change(int value) {
    if (shown()) placeExhibit(value);
}

void SimletPanel::disableMainTexts() {
    Framsimactx->setEnabled(false);
    subText->setEnabled(false);
    cmdsimuexhibit->setEnabled(false);
}

// ---- Text size and layout ------------------------------------------------------

void SimletPanel::fontUpperArea() {
    for (QLabel* l : {lblsiminstr1, lblsiminstr0, lblsimletquestion, lblsimexpln}) l->setFont(sizedFont(l));
}

