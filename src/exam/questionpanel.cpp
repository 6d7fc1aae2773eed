#include "questionpanel.h"

#include "exam/choicepanel.h"
#include "exam/ownwindowpanel.h"
#include "questions/interactive/dragmatchpanel.h"
#include "questions/interactive/treepanel.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/testletpanel.h"
#include "questions/interactive/dt1panel.h"
#include "questions/interactive/dragtextpanel.h"
#include "questions/interactive/fillpicturepanel.h"
#include "questions/interactive/filltextpanel.h"
#include "questions/interactive/hotspotpanel.h"
#include "questions/scenario/simpanel.h"

#include <QMap>
#include <QScrollBar>
#include <QWidget>

QuestionPanel::QuestionPanel(frmExam& e, const QString& code) : exam(e), m_code(code) {}
QuestionPanel::~QuestionPanel() = default;

void QuestionPanel::buildControls(QWidget*) {}
void QuestionPanel::zeroScrollBars(bool, bool) {}
QScrollBar* QuestionPanel::wheelBar(const QWidget*) const { return nullptr; }
bool QuestionPanel::runOperation(const QString&, const QVariantList&) { return false; }

namespace QuestionPanels {
namespace {

template <class P, class... Extra>
Factory make(Extra... extra) {
    return [=](frmExam& w, const QString& code) { return std::make_unique<P>(w, code, extra...); };
}

// Each kind's one registration line stands here. A code without a panel ("D", and
// the kinds still to come) shows the question header only.
void registerProgramKinds(QMap<QString, Factory>& t) {
    t.insert(QStringLiteral("S"), make<ChoicePanel>(false));
    t.insert(QStringLiteral("M"), make<ChoicePanel>(true));
    t.insert(QStringLiteral("SIM"), make<SimPanel>());
    t.insert(QStringLiteral("DT1"), make<Dt1Panel>());

    // "DT", "F1", "F2", "HS": text drag-and-drop, fill-in, hotspot.
    t.insert(QStringLiteral("DT"), make<DragTextPanel>());
    t.insert(QStringLiteral("F1"), make<FillTextPanel>());
    t.insert(QStringLiteral("F2"), make<FillPicturePanel>());
    t.insert(QStringLiteral("HS"), make<HotspotPanel>());

    // "DT2", "TW": matching drag-and-drop, tree.
    t.insert(QStringLiteral("DT2"), make<DragMatchPanel>());
    t.insert(QStringLiteral("TW"), make<TreePanel>());

    // "TL", "SML": testlets and simlets.
    t.insert(QStringLiteral("TL"), make<TestletPanel>());
    t.insert(QStringLiteral("SML"), make<SimletPanel>());
}

QMap<QString, Factory>& table() {
    static QMap<QString, Factory> t = [] {
        QMap<QString, Factory> init;
        registerProgramKinds(init);
        return init;
    }();
    return t;
}

}  // namespace

void add(const QString& code, Factory factory) { table().insert(code, std::move(factory)); }
void remove(const QString& code) { table().remove(code); }

QList<QPair<QString, Factory>> all() {
    QList<QPair<QString, Factory>> out;
    for (auto it = table().cbegin(); it != table().cend(); ++it) out.append({it.key(), it.value()});
    return out;
}

}  // namespace QuestionPanels
