#include "programroot.h"

#include "exam/choicepanel.h"
#include "exam/examstart.h"
#include "grading/examwindows.h"
#include "grading/frmResBrief.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "exam/choicerules.h"
#include "exam/kindrules.h"
#include "exam/questionpanel.h"
#include "questions/interactive/dragmatchpanel.h"
#include "questions/interactive/dragmatchrules.h"
#include "questions/interactive/dragtextpanel.h"
#include "questions/interactive/dragtextrules.h"
#include "questions/interactive/dt1panel.h"
#include "questions/interactive/dt1rules.h"
#include "questions/interactive/fillpicturepanel.h"
#include "questions/interactive/filltextpanel.h"
#include "questions/interactive/fillrules.h"
#include "questions/interactive/hotspotpanel.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/inwindowdrag.h"
#include "questions/interactive/matchrule.h"
#include "questions/interactive/treepanel.h"
#include "questions/interactive/treerules.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/simpanel.h"
#include "questions/scenario/simrules.h"
#include "questions/scenario/testletpanel.h"
#include "questions/scenario/testletrules.h"

#include <memory>

namespace ProgramRoot {
namespace {

template <class P, class... Extra>
QuestionPanels::Factory make(Extra... extra) {
    return [=](frmExam& w, const QString& code) { return std::make_unique<P>(w, code, extra...); };
}

}  // namespace

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;

    // Each kind's line: its rules, then its panel. A code without a panel ("D")
    // shows the question header only.
    ChoiceRules::registerKind();
    QuestionPanels::add(ChoiceRules::kSingleCode, make<ChoicePanel>(false));
    QuestionPanels::add(ChoiceRules::kMultipleCode, make<ChoicePanel>(true));

    MatchRule::registerKind();

    DragTextRules::registerKind();
    QuestionPanels::add(DragTextRules::kCode, make<DragTextPanel>());

    FillRules::registerKind();
    QuestionPanels::add(FillRules::kTextCode, make<FillTextPanel>());
    QuestionPanels::add(FillRules::kPictureCode, make<FillPicturePanel>());

    HotspotRules::registerKind();
    QuestionPanels::add(HotspotRules::kCode, make<HotspotPanel>());

    DragMatchRules::registerKind();
    QuestionPanels::add(DragMatchRules::kCode, make<DragMatchPanel>());

    TreeRules::registerKind();
    QuestionPanels::add(TreeRules::kCode, make<TreePanel>());

    Dt1Rules::registerKind();
    QuestionPanels::add(Dt1Rules::kCode, make<Dt1Panel>());

    ScenarioRules::registerKinds();
    QuestionPanels::add(ScenarioRules::kTestletCode, make<TestletPanel>());
    QuestionPanels::add(ScenarioRules::kSimletCode, make<SimletPanel>());

    SimRules::registerKind();
    QuestionPanels::add(SimRules::kCode, make<SimPanel>());

    // The drag kinds' shared drag ends without a drop at time-out.
    QuestionPanels::addTimeOutStep(&InWindowDrag::cancelAll);

    // Hand-overs between windows.
    MsgBox::installDialogs();
    Module1::installLoginWindow([] { Windows::load<frmLogin>()->show(); });
    Handover::install({&ExamStart::OpenExamWindow, &ExamStart::UnloadExamWindows, &SavedResultsList::show,
                       &SavedResultsList::unload, &SavedResultsList::isOpen});
    ScoreReport::installReport();
}

}  // namespace ProgramRoot
