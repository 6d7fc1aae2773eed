// The question kinds the bank format knows beyond single and multiple choice. Each
// kind keeps its format in a file of its own under kinds/ and adds one line here.

#include "bankformat.h"
#include "exam/choicerules.h"
#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/dt1rules.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/treerules.h"
#include "questions/scenario/scenariorules.h"
#include "questions/scenario/simrules.h"
#include "kinds/matchtree.h"
#include "kinds/scenario.h"
#include "kinds/picturedrag.h"
#include "kinds/dragfill.h"
#include "kinds/simulationformat.h"

#include <QHash>

namespace Bank {
namespace {

void registerKindFormats(QHash<QString, KindFormat>& t) {
    // Text drag-and-drop, fill-in in a text and over a picture, hotspot.
    t.insert(DragTextRules::kCode, dragTextFormat());
    t.insert(FillRules::kTextCode, fillTextFormat());
    t.insert(FillRules::kPictureCode, fillPictureFormat());
    t.insert(HotspotRules::kCode, hotspotFormat());

    // Matching drag-and-drop, tree.
    t.insert(DragMatchRules::kCode, dragMatchFormat());
    t.insert(TreeRules::kCode, treeFormat());

    // Picture drag-and-drop.
    t.insert(Dt1Rules::kCode, pictureDragFormat());

    // Testlets and simlets.
    t.insert(ScenarioRules::kTestletCode, scenarioFormat());
    t.insert(ScenarioRules::kSimletCode, scenarioFormat());

    // Router simulation.
    t.insert(SimRules::kCode, Simulation::format());
}

const QHash<QString, KindFormat>& table() {
    static const QHash<QString, KindFormat> t = [] {
        QHash<QString, KindFormat> init;
        registerKindFormats(init);
        return init;
    }();
    return t;
}

}  // namespace

const KindFormat* kindFormat(const QString& type) {
    const auto it = table().constFind(type);
    return it == table().constEnd() ? nullptr : &it.value();
}

bool readsType(const QString& type) {
    return type == ChoiceRules::kSingleCode || type == ChoiceRules::kMultipleCode || kindFormat(type);
}

}  // namespace Bank
