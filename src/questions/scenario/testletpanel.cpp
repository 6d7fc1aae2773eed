#include "testletpanel.h"

#include "platform/folders.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace ScenarioLayout;

namespace {
// The designed height of the scenario frame, above the sub-question frame (twips).
constexpr int kScenarioDesignHeight = 5160 - 2520;
// The scenario's first line stands this far below the frame's top (twips).
constexpr int kTextTop = 240;
}  // namespace

TestletPanel::TestletPanel(PanelHost& h, const QString& code) : ScenarioPanel(h, code, Scenario::Testlet) {}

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
    // Down to the sub-question area's top edge, never under it.
    frascnario->setGeometry(Twips::rect(0, 2520, 12135, kScenarioDesignHeight));
    frascnario->hide();
    scenarioView = makeView(frascnario, QStringLiteral("frascnarioView"));
    scenarioView->setGeometry(Twips::rect(0, kViewTop, 11890, 2415 - kViewTop));

    // Inside the view, design tops count from the view's top.
    lblscqu0 = textLabel(scenarioView, "lblscqu0", QStringLiteral("Scenario question"),
                         Twips::rect(120, kTextTop - kViewTop, 840, 570));
    {
        QFont f = lblscqu0->font();
        f.setItalic(true);
        lblscqu0->setFont(f);
    }
    lblscqu1_0 = textLabel(scenarioView, "lblscqu1_0", QStringLiteral("Scenario question"),
                           Twips::rect(120, 960 - kViewTop, 915, 600));
    picscqus = new QLabel(scenarioView);
    picscqus->setObjectName(QStringLiteral("picscqus"));
    picscqus->setGeometry(Twips::rect(720, 840 - kViewTop, 4695, 1095));
    picscqus->hide();

    VScTestletQus = panelBar(frascnario, "VScTestletQus", Qt::Vertical, Twips::rect(11890, 120, 185, 2295), 350, 700);
    HScTestletQus = panelBar(frascnario, "HScTestletQus", Qt::Horizontal, Twips::rect(0, 2280, 11895, 185), 360, 360);
    connect(VScTestletQus, &QScrollBar::valueChanged, this, &TestletPanel::VScTestletQus_Change);
    connect(HScTestletQus, &QScrollBar::valueChanged, this, &TestletPanel::HScTestletQus_Change);

    buildSubArea(central, {"fratestletqus", "txttestletqus", "cmdscqus", "lbltestletsubqus0", "lbltestltans", "optansoptn",
                           "chkansoptn", "VSctestletsubqus"});
    lbltestletexpln = textLabel(subView, "lbltestletexpln", QStringLiteral("Testlet Explanation"),
                                Twips::rect(2160, 1560 - kViewTop, 3375, 375));
    lbltestletexpln->hide();
}

void TestletPanel::display(int qid) {
    m_qid = qid;
    LoadTestletQuestion();
    disableAnswers();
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

QWidget* TestletPanel::textFrame() const { return frascnario; }

QScrollBar* TestletPanel::wheelBar(const QWidget* frame) const {
    if (frame == frascnario) return VScTestletQus;
    if (frame == subFrame) return subBar;
    return nullptr;
}

QList<QWidget*> TestletPanel::tooltipFrames() const { return {frascnario}; }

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
    const ScenarioRules::MainRow main = ScenarioRules::mainRow(Scenario::Testlet, m_qid);
    m_noOfQus = main.count;
    lblscqu1_0->setText(main.text);
    lblscqu0->setText(introduction(main.count, host.readOnlyMode()));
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
    // Up and down back to the top; sideways the picture keeps its place.
    if (VScTestletQus->value() != 0) VScTestletQus->setValue(0);
    const int width = std::max(1, frascnario->width() - Twips::px(1000));
    for (QLabel* l : {lblscqu0, lblscqu1_0}) l->resize(width, l->heightForWidth(width));
    if (m_hasPicture)
        picscqus->setGeometry(pictureLeft() - Twips::px(HScTestletQus->value()), picscqus->y(), m_picture.width(),
                              m_picture.height());
    placeScenario(0);
    ShowScenarioScrollBars();
}

void TestletPanel::ShowScenarioScrollBars() {
    // The view ends beside the vertical bar, a little above the frame's bottom and
    // above the sideways bar when that is shown. A scenario without a picture gives
    // the picture no room.
    const int viewWidth = VScTestletQus->x();
    const int pictureRight = pictureLeft() + picscqus->width();  // its right edge when not scrolled
    const bool wide = pictureWide();
    const int viewBottom = frascnario->height() - Twips::px(kViewFoot) - (wide ? HScTestletQus->height() : 0);
    fitView(scenarioView, VScTestletQus, 0, Twips::px(kViewTop), viewBottom);
    if (wide) {
        // Up to the picture's right edge: at the end it lies wholly left of the view.
        HScTestletQus->setGeometry(0, viewBottom, viewWidth, HScTestletQus->height());
        HScTestletQus->setMaximum(range16(Twips::fromPx(pictureRight)));
        HScTestletQus->show();
        HScTestletQus->raise();
    } else {
        HScTestletQus->setValue(0);
        HScTestletQus->hide();
    }
    const int contentBottom = bottom(m_hasPicture ? static_cast<QWidget*>(picscqus) : static_cast<QWidget*>(lblscqu1_0));
    const int visible = scenarioView->height();
    if (contentBottom > visible) {
        VScTestletQus->setMaximum(range16(Twips::fromPx(contentBottom - visible)));
        VScTestletQus->show();
        VScTestletQus->raise();
    } else {
        VScTestletQus->setValue(0);
        VScTestletQus->hide();
    }
}

int TestletPanel::upperDesignHeight() const { return kScenarioDesignHeight; }

bool TestletPanel::pictureWide() const { return m_hasPicture && pictureLeft() + picscqus->width() > VScTestletQus->x(); }

// The first line of the scenario, above the sideways bar where that is shown.
int TestletPanel::leastUpperHeight() const {
    return Twips::px(kTextTop) + lblscqu0->fontMetrics().lineSpacing() + Twips::px(kViewFoot) +
           (pictureWide() ? HScTestletQus->height() : 0);
}

void TestletPanel::placeScenario(int value) {
    lblscqu0->move(lblscqu0->x(), Twips::px(kTextTop - kViewTop) - Twips::px(value));
    lblscqu1_0->move(lblscqu1_0->x(), bottom(lblscqu0));
    picscqus->move(picscqus->x(), bottom(lblscqu1_0) + Twips::px(150));
}

void TestletPanel::VScTestletQus_Change(int value) {
    if (shown()) placeScenario(value);
}

void TestletPanel::HScTestletQus_Change(int value) {
    if (shown()) picscqus->move(pictureLeft() - Twips::px(value), picscqus->y());
}

void TestletPanel::disableMainTexts() {
    lblscqu0->setEnabled(false);
    lblscqu1_0->setEnabled(false);
    subText->setEnabled(false);
}

QLabel* TestletPanel::subAreaExplanation() const {
    // Only the read-only modes show it, under the last option.
    return host.readOnlyMode() ? lbltestletexpln : nullptr;
}

// ---- Text size and layout ------------------------------------------------------

void TestletPanel::fontUpperArea() {
    lblscqu0->setFont(sizedFont(lblscqu0));
    lblscqu1_0->setFont(sizedFont(lblscqu1_0));
}

