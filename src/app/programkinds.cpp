/*
 * Registers the rules of the program's question kinds, once per process. A static flag makes later
 * calls return at once; each rules module registers in a fixed order, and ScenarioRules registers
 * its kinds through a single registerKinds call.
 */
#include "programkinds.h"

#include "exam/choicerules.h"
#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/dt1rules.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/storedmatchrules.h"
#include "questions/interactive/treerules.h"
#include "questions/scenario/scenariorules.h"
#include "questions/scenario/simrules.h"

namespace ProgramKinds {

void registerAll() {
    static bool done = false;
    if (done) return;
    // The flag is set before any registration, so a call reached during registration returns
    // instead of registering twice.
    done = true;

    ChoiceRules::registerKind();
    StoredMatchRules::registerKind();
    DragTextRules::registerKind();
    FillRules::registerKind();
    HotspotRules::registerKind();
    DragMatchRules::registerKind();
    TreeRules::registerKind();
    Dt1Rules::registerKind();
    ScenarioRules::registerKinds();
    SimRules::registerKind();
}

}  // namespace ProgramKinds
