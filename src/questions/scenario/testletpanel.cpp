#include "testletpanel.h"

#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "startup/module1.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace Module1;
using namespace ScenarioLayout;

TestletPanel::TestletPanel(frmExam& w, const QString& code) : ScenarioPanel(w, code, Scenario::Testlet) {}

QString TestletPanel::introduction(int count, bool readOnly) {
    QString text = QStringLiteral(
                       "This kind of task involves a scenario based testlet. It consists of the description of the scenario "
                       "and questions based on the scenario. It contains ") +
                   QString::number(count) + QStringLiteral(" questions that relate to the scenario below\r\n");
    if (readOnly) text += QStringLiteral("Explanation for this question is given below the answer options\r\n");
    return text;
}

void TestletPanel::buildControls(QWidget* central) {
    frascnario = new QFrame(central);
    frascnario->setObjectName(QStringLiteral("frascnario"));
    frascnario->setFrameShape(QFrame::NoFrame);
    frascnario->setGeometry(Twips::rect(0, 2520, 12135, 2655));
    frascnario->hide();

    lblscqu0 = textLabel(frascnario, "lblscqu0", QStringLiteral("Scenario question"), Twips::rect(120, 240, 840, 570));
    {
        QFont f = lblscqu0->font();
        f.setItalic(true);
        lblscqu0->setFont(f);
    }
    lblscqu1_0 = textLabel(frascnario, "lblscqu1_0", QStringLiteral("Scenario question"), Twips::rect(120, 960, 915, 600));
    picscqus = new QLabel(frascnario);
    picscqus->setObjectName(QStringLiteral("picscqus"));
    picscqus->setGeometry(Twips::rect(720, 840, 4695, 1095));
    picscqus->hide();

    VScTestletQus = panelBar(frascnario, "VScTestletQus", Qt::Vertical, Twips::rect(11890, 120, 185, 2295), 350, 700);
    HScTestletQus = panelBar(frascnario, "HScTestletQus", Qt::Horizontal, Twips::rect(0, 2280, 11895, 185), 360, 360);
    connect(VScTestletQus, &QScrollBar::valueChanged, this, &TestletPanel::VScTestletQus_Change);
    connect(HScTestletQus, &QScrollBar::valueChanged, this, &TestletPanel::HScTestletQus_Change);

    buildSubArea(central, {"fratestletqus", "txttestletqus", "cmdscqus", "lbltestletsubqus0", "lbltestltans", "optansoptn",
                           "chkansoptn", "VSctestletsubqus"});
    lbltestletexpln = textLabel(subFrame, "lbltestletexpln", QStringLiteral("Testlet Explanation"),
                                    Twips::rect(2160, 1560, 3375, 375));
    lbltestletexpln->hide();
}

void TestletPanel::display() {
    LoadTestletQuestion();
    disbletestletctl();
}

void TestletPanel::hidePanels() {
    ScenarioPanel::hidePanels();
    frascnario->hide();
    for (QScrollBar* bar : {VScTestletQus, HScTestletQus}) {
        const QSignalBlocker block(bar);
        bar->setValue(0);
        bar->hide();
    }
    lbltestletexpln->hide();
    picscqus->hide();
    picscqus->clear();
    m_picture = QPixmap();
    m_hasPicture = false;
}

void TestletPanel::zeroScrollBars(bool, bool) {
    // Next, Previous and Review alike.
    for (QScrollBar* bar : {VScTestletQus, HScTestletQus, subBar}) bar->setValue(0);
}

QScrollBar* TestletPanel::wheelBar(const QWidget* frame) const {
    if (frame == frascnario) return VScTestletQus;
    if (frame == subFrame) return subBar;
    return nullptr;
}

QList<QWidget*> TestletPanel::tooltipFrames() const { return {frascnario}; }

bool TestletPanel::runOperation(const QString& name, const QVariantList& args) {
    if (name == QLatin1String("cleartestletoptcontrols")) cleartestletoptcontrols();
    else if (name == QLatin1String("disbletestletctl")) disbletestletctl();
    else if (name == QLatin1String("Setcmdtestletqusbackcolor") && args.size() == 2)
        Setcmdtestletqusbackcolor(args[0].toInt(), args[1].toInt());
    else return false;
    return true;
}

// ---- Loading -------------------------------------------------------------------

void TestletPanel::LoadTestletQuestion() {
    for (QWidget* w : {static_cast<QWidget*>(lblscqu0), static_cast<QWidget*>(lblscqu1_0), static_cast<QWidget*>(subText)})
        w->setEnabled(true);
    frascnario->show();
    frascnario->raise();
    LoadTestletScenario();
    loadSubQuestions(m_noOfQus);
    subFrame->show();
    subFrame->raise();
}

void TestletPanel::LoadTestletScenario() {
    const ScenarioRules::MainRow main = ScenarioRules::mainRow(Scenario::Testlet, gintCurQId);
    m_noOfQus = main.count;
    lblscqu1_0->setText(main.text);
    lblscqu0->setText(introduction(main.count, readOnly()));
    m_hasPicture = false;
    m_picture = QPixmap();
    if (main.picture != QLatin1String("NA")) {
        m_picture = QPixmap(Platform::programFolder() + u'/' + main.picture);
        m_hasPicture = !m_picture.isNull();
    }
    picscqus->setPixmap(m_picture);
    picscqus->setVisible(m_hasPicture);
    lblscqu0->setFont(sizedFont(lblscqu0));
    lblscqu1_0->setFont(sizedFont(lblscqu1_0));
    layoutUpperArea();
}

int TestletPanel::pictureLeft() const { return lblscqu1_0->x(); }

void TestletPanel::layoutUpperArea() {
    for (QScrollBar* bar : {VScTestletQus, HScTestletQus})
        if (bar->value() != 0) bar->setValue(0);
    const int width = std::max(1, frascnario->width() - Twips::px(1000));
    for (QLabel* l : {lblscqu0, lblscqu1_0}) l->resize(width, l->heightForWidth(width));
    if (m_hasPicture) picscqus->setGeometry(pictureLeft(), picscqus->y(), m_picture.width(), m_picture.height());
    placeScenario(0);
    ShowScenarioScrollBars();
}

void TestletPanel::ShowScenarioScrollBars() {
    // A scenario without a picture gives the picture no room.
    const int barWidth = VScTestletQus->width();
    const bool wide = m_hasPicture && pictureLeft() + picscqus->width() > frascnario->width() - barWidth;
    if (wide) {
        HScTestletQus->setMaximum(range16(Twips::fromPx(pictureLeft() + picscqus->width() + barWidth - frascnario->width())));
        HScTestletQus->show();
        HScTestletQus->raise();
    } else {
        HScTestletQus->setValue(0);
        HScTestletQus->hide();
    }
    const int contentBottom = bottom(m_hasPicture ? static_cast<QWidget*>(picscqus) : static_cast<QWidget*>(lblscqu1_0));
    const int visible = frascnario->height() - (wide ? HScTestletQus->height() : 0);
    if (contentBottom > visible) {
        VScTestletQus->setMaximum(range16(Twips::fromPx(contentBottom - visible)));
        VScTestletQus->show();
        VScTestletQus->raise();
    } else {
        VScTestletQus->setValue(0);
        VScTestletQus->hide();
    }
}

void TestletPanel::placeScenario(int value) {
    lblscqu0->move(lblscqu0->x(), Twips::px(240) - Twips::px(value));
    lblscqu1_0->move(lblscqu1_0->x(), bottom(lblscqu0));
    picscqus->move(picscqus->x(), bottom(lblscqu1_0) + Twips::px(150));
}

void TestletPanel::VScTestletQus_Change(int value) {
    if (shown()) placeScenario(value);
}

void TestletPanel::HScTestletQus_Change(int value) {
    if (shown()) picscqus->move(pictureLeft() - Twips::px(value), picscqus->y());
}

void TestletPanel::ShowTestletSubQuestion() { showSubQuestion(); }
void TestletPanel::LoadTestletAnswers() { loadAnswers(); }
void TestletPanel::MarkTestletCorrectAnswers() { markCorrectAnswers(); }
void TestletPanel::cmdscqus_Click(int index) { switchSubQuestion(index); }
void TestletPanel::Setcmdtestletqusbackcolor(int intind, int noqus) { colourButtons(intind, noqus); }

void TestletPanel::cleartestletctl() {
    clearPanel();
    picscqus->hide();
}

void TestletPanel::cleartestletoptcontrols() { unloadAnswers(); }

void TestletPanel::disbletestletctl() { disableAnswers(); }

void TestletPanel::disableMainTexts() {
    lblscqu0->setEnabled(false);
    lblscqu1_0->setEnabled(false);
    subText->setEnabled(false);
}

QLabel* TestletPanel::subAreaExplanation() const {
    // Only the read-only modes show it, under the last option.
    return readOnly() ? lbltestletexpln : nullptr;
}

bool TestletPanel::SaveTestletAnswers() { return saveAnswers(); }
void TestletPanel::ResetTestletAnswers() { resetAnswers(); }
void TestletPanel::ShowTestletAnswer() { showAnswer(); }
void TestletPanel::ClearTestletAnswers() { clearAnswers(); }

// ---- Text size and layout ------------------------------------------------------

void TestletPanel::fontUpperArea() {
    lblscqu0->setFont(sizedFont(lblscqu0));
    lblscqu1_0->setFont(sizedFont(lblscqu1_0));
}

void TestletPanel::SetTestletFontSize() {
    setSubFont();
    fontUpperArea();
}

void TestletPanel::LayoutTestletPanel() { layoutPanel(); }
void TestletPanel::SetTestletScrollMax() { setSubScrollMax(); }
