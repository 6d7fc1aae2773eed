#include "simletpanel.h"

#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "startup/module1.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace Module1;
using namespace ScenarioLayout;

namespace {

QFrame* boxFrame(QWidget* parent, const char* name, QRect r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(r);
    f->hide();
    return f;
}

// The frame's border drawn again above its scrolled texts, which would otherwise
// paint over it; it takes no input and follows the frame's size.
class BorderOnTop : public QFrame {
public:
    explicit BorderOnTop(QFrame* framed) : QFrame(framed) {
        setObjectName(framed->objectName() + QStringLiteral("Border"));
        setFrameShape(framed->frameShape());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(framed->rect());
        framed->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
};

}  // namespace

SimletPanel::SimletPanel(frmExam& w, const QString& code) : ScenarioPanel(w, code, Scenario::Simlet) {}

QString SimletPanel::instructions() {
    return QStringLiteral("This task involves router simulations. The functionality of this simulation may not match the "
                          "functionality of the ") +
           QStringLiteral(" actual routers, but you will be able to complete all the tasks with available commands. All "
                          "necessary commands are available from privileged mode.") +
           QStringLiteral(" Issue necessory show commands to see the configuration of the particular question.") +
           QStringLiteral("\r\n");
}

void SimletPanel::buildControls(QWidget* central) {
    framsiminst = boxFrame(central, "framsiminst", Twips::rect(0, 2490, 5055, 2670));
    lblsiminstr1 = textLabel(framsiminst, "lblsiminstr1", QStringLiteral("Simlet"), Twips::rect(120, 240, 1815, 375));
    lblsiminstr1->setWordWrap(false);
    {
        QFont f = lblsiminstr1->font();
        f.setBold(true);
        lblsiminstr1->setFont(f);
    }
    lblsiminstr0 = textLabel(framsiminst, "lblsiminstr0", QStringLiteral("simletinstruction"),
                                    Twips::rect(120, 840, 1665, 300));
    lblsimletquestion = textLabel(framsiminst, "lblsimletquestion", QStringLiteral("Simlet question"),
                                         Twips::rect(120, 1320, 1560, 360));
    lblsimexpln = textLabel(framsiminst, "lblsimexpln", QStringLiteral("Simlet explanation"),
                                   Twips::rect(120, 1800, 1860, 300));
    lblsimexpln->hide();
    // Always shown with its frame; its range never goes below 0.
    VScsiminst = panelBar(framsiminst, "VScsiminst", Qt::Vertical, Twips::rect(4800, 120, 195, 2535), 360, 700);
    VScsiminst->show();
    HScrsimletinst = panelBar(framsiminst, "HScrsimletinst", Qt::Horizontal, Twips::rect(0, 2400, 4815, 195), 360, 360);
    new BorderOnTop(framsiminst);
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

void SimletPanel::display() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LoadSimletQuestion();
    disblesimletctl();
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

QScrollBar* SimletPanel::wheelBar(const QWidget* frame) const {
    if (frame == framsiminst) return VScsiminst;
    if (frame == subFrame) return subBar;
    return nullptr;
}

bool SimletPanel::runOperation(const QString& name, const QVariantList&) {
    if (name == QLatin1String("clearsimletoptctl")) clearsimletoptctl();
    else if (name == QLatin1String("disblesimletctl")) disblesimletctl();
    else return false;
    return true;
}

// ---- Loading -------------------------------------------------------------------

void SimletPanel::LoadSimletQuestion() {
    for (QWidget* w : {static_cast<QWidget*>(Framsimactx), static_cast<QWidget*>(cmdsimuexhibit), static_cast<QWidget*>(subText)})
        w->setEnabled(true);
    const ScenarioRules::MainRow main = ScenarioRules::mainRow(Scenario::Simlet, gintCurQId);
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
    if (readOnly()) {
        lblsimexpln->setText(ExamData::explanationText(gintCurQId));
        lblsimexpln->show();
    }
    fontUpperArea();
    layoutUpperArea();
}

void SimletPanel::layoutUpperArea() {
    for (QScrollBar* bar : {VScsiminst, HScrsimletinst})
        if (bar->value() != 0) bar->setValue(0);
    lblsiminstr1->adjustSize();
    lblsiminstr1->move(Twips::px(120), lblsiminstr1->y());
    const int width = std::max(1, framsiminst->width() - Twips::px(1000));
    for (QLabel* l : {lblsiminstr0, lblsimletquestion, lblsimexpln})
        l->setGeometry(Twips::px(120), l->y(), width, l->heightForWidth(width));
    placeInstructions(0);

    if (lblsiminstr0->x() + lblsiminstr0->width() > framsiminst->width()) {
        HScrsimletinst->setMaximum(range16(Twips::fromPx(lblsiminstr0->x() + lblsiminstr0->width() - framsiminst->width())));
        HScrsimletinst->show();
        HScrsimletinst->raise();
    } else {
        HScrsimletinst->setValue(0);
        HScrsimletinst->hide();
    }
    const QLabel* last = readOnly() ? lblsimexpln : lblsimletquestion;
    VScsiminst->setMaximum(range16(Twips::fromPx(bottom(last) - framsiminst->height())));
    VScsiminst->raise();
    fitExhibit();
}

void SimletPanel::placeInstructions(int value) {
    lblsiminstr1->move(lblsiminstr1->x(), Twips::px(240) - Twips::px(value));
    lblsiminstr0->move(lblsiminstr0->x(), bottom(lblsiminstr1) + Twips::px(100));
    lblsimletquestion->move(lblsimletquestion->x(), bottom(lblsiminstr0) + Twips::px(100));
    if (readOnly()) lblsimexpln->move(lblsimexpln->x(), bottom(lblsimletquestion) + Twips::px(100));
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

void SimletPanel::ShowSimletSubQuestion() { showSubQuestion(); }
void SimletPanel::LoadSimletAnswers() { loadAnswers(); }
void SimletPanel::MarkSimletCorrectAnswers() { markCorrectAnswers(); }
void SimletPanel::cmdsimletqus_Click(int index) { switchSubQuestion(index); }
void SimletPanel::SetSimletButtonColours(int current, int count) { colourButtons(current, count); }
void SimletPanel::clearsimletctl() { clearPanel(); }
void SimletPanel::clearsimletoptctl() { unloadAnswers(); }
void SimletPanel::disblesimletctl() { disableAnswers(); }

void SimletPanel::disableMainTexts() {
    Framsimactx->setEnabled(false);
    subText->setEnabled(false);
    cmdsimuexhibit->setEnabled(false);
}

bool SimletPanel::SaveSimletAnswers() { return saveAnswers(); }
void SimletPanel::ResetSimletAnswers() { resetAnswers(); }
void SimletPanel::ShowSimletAnswer() { showAnswer(); }
void SimletPanel::ClearSimletAnswers() { clearAnswers(); }

// ---- Text size and layout ------------------------------------------------------

void SimletPanel::fontUpperArea() {
    for (QLabel* l : {lblsiminstr1, lblsiminstr0, lblsimletquestion, lblsimexpln}) l->setFont(sizedFont(l));
}

void SimletPanel::SetSimletFontSize() {
    setSubFont();
    fontUpperArea();
}

void SimletPanel::LayoutSimletPanel() { layoutPanel(); }
void SimletPanel::SetSimletScrollMax() { setSubScrollMax(); }
