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
    lblsiminstr1 = textLabel(instructionView, "lblsiminstr1", QStringLiteral("Simlet"), Twips::rect(120, 240 - kViewTop, 1815, 375));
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
    cmdsimuexhibit = new QPushButton(QStringLiteral("Exh&ibit"), Framsimactx);
    cmdsimuexhibit->setObjectName(QStringLiteral("cmdsimuexhibit"));
    cmdsimuexhibit->setGeometry(Twips::rect(120, 240, 1215, 375));
    cmdsimuexhibit->setAutoDefault(false);
    connect(cmdsimuexhibit, &QPushButton::clicked, this, &SimletPanel::cmdsimuexhibit_Click);
    picsimexhibit = new QLabel(Framsimactx);
    picsimexhibit->setObjectName(QStringLiteral("picsimexhibit"));
    picsimexhibit->setGeometry(Twips::rect(120, 735, 6855, 1812));
    picsimexhibit->hide();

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
}

void SimletPanel::zeroScrollBars(bool forReview, bool) {
    VScsiminst->setValue(0);
    subBar->setValue(0);
    if (!forReview) HScrsimletinst->setValue(0);
}

QWidget* SimletPanel::textFrame() const { return framsiminst; }

int SimletPanel::upperDesignHeight() const { return kUpperDesignHeight; }

QScrollBar* SimletPanel::wheelBar(const QWidget* frame) const {
    if (frame == framsiminst) return VScsiminst;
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
    const int fullBottom = framsiminst->height() - border - Twips::px(60);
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
    fitExhibit();
}

// The task comes first, under the title: it is what the candidate works on. In the
// read-only modes its explanation follows; the fixed instructions close the area.
void SimletPanel::placeInstructions(int value) {
    lblsiminstr1->move(lblsiminstr1->x(), Twips::px(240 - kViewTop) - Twips::px(value));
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
    fitExhibit();
}

// The exhibit fills the frame below the button as far as its proportions allow.
void SimletPanel::fitExhibit() {
    if (m_exhibitPicture.isNull() || picsimexhibit->isHidden()) return;
    const int top = bottom(cmdsimuexhibit) + Twips::px(120);
    const int margin = Twips::px(120);
    const QSize room(std::max(1, Framsimactx->width() - 2 * margin), std::max(1, Framsimactx->height() - top - margin));
    const QPixmap fitted = m_exhibitPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picsimexhibit->setPixmap(fitted);
    picsimexhibit->setGeometry(margin, top, fitted.width(), fitted.height());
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

