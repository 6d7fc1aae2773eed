/*
 * Gives QuestionPanel its default do-nothing steps and the scroll-bar fitting the kinds share, and
 * keeps two process-wide registries: type code to panel factory, and the steps run when the exam
 * times out.
 */
#include "questionpanel.h"

#include "platform/twips.h"

#include <QFrame>
#include <QMap>
#include <QScrollBar>
#include <QWidget>

QuestionPanel::QuestionPanel(PanelHost& h, const QString& code) : host(h), m_code(code) {}
QuestionPanel::~QuestionPanel() = default;

void QuestionPanel::buildControls(QWidget*) {}
void QuestionPanel::zeroScrollBars(bool, bool) {}
QScrollBar* QuestionPanel::wheelBar(const QWidget*) const { return nullptr; }

void QuestionPanel::fitBar(QScrollBar* bar, int contentBottom, int viewBottom, int extraTwips) {
    // Example: content reaching 500 px over a foot at 400 px gives a range of Twips::fromPx(100)
    // plus 60 plus extraTwips; equal bottoms count as fitting.
    if (contentBottom > viewBottom) {
        bar->setRange(0, Twips::fromPx(contentBottom - viewBottom) + kFootGap + extraTwips);
        bar->show();
        bar->raise();
    } else {
        // Reset to 0 before hiding, so content laid out later is not left scrolled.
        bar->setValue(0);
        bar->hide();
    }
}

void QuestionPanel::fitQuestionBar(int contentBottom, int extraTwips) {
    fitBar(host.questionBar(), contentBottom, host.questionFrame()->height(), extraTwips);
}

namespace QuestionPanels {
namespace {

QMap<QString, Factory>& table() {
    // Filled by the program's start-up (and by tests) through add().
    static QMap<QString, Factory> t;
    return t;
}

QList<std::function<void()>>& timeOutSteps() {
    static QList<std::function<void()>> steps;
    return steps;
}

}  // namespace

void addTimeOutStep(std::function<void()> step) { timeOutSteps().append(std::move(step)); }
void runTimeOutSteps() {
    // Run in the order added, each one every time this is called.
    for (const auto& step : std::as_const(timeOutSteps())) step();
}

void add(const QString& code, Factory factory) { table().insert(code, std::move(factory)); }
void remove(const QString& code) { table().remove(code); }

QList<QPair<QString, Factory>> all() {
    QList<QPair<QString, Factory>> out;
    for (auto it = table().cbegin(); it != table().cend(); ++it) out.append({it.key(), it.value()});
    return out;
}

}  // namespace QuestionPanels
