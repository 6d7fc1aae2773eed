#include "programroot.h"

#include "programkinds.h"

#include "exam/choicepanel.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "grading/frmResBrief.h"
#include "grading/frmReview.h"
#include "grading/frmfeedback.h"
#include "grading/frmgrade.h"
#include "grading/saving.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "ui/actionreport.h"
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
#include "questions/interactive/frmsimudragdrop.h"
#include "questions/interactive/hotspotpanel.h"
#include "questions/interactive/hotspotrules.h"
#include "questions/interactive/inwindowdrag.h"
#include "questions/interactive/treepanel.h"
#include "questions/interactive/treerules.h"
#include "questions/scenario/explanationwindows.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/simpanel.h"
#include "questions/scenario/simrules.h"
#include "questions/scenario/testletpanel.h"
#include "questions/scenario/scenariorules.h"

#include <QPushButton>
#include <memory>

namespace ProgramRoot {
namespace {

template <class P, class... Extra>
QuestionPanels::Factory make(Extra... extra) {
    return [=](PanelHost& host, const QString& code) { return std::make_unique<P>(host, code, extra...); };
}

// The one hand-over of a reopened result: the saved-results list has put it back; the
// report shows what its row holds and, over its load's, the stored word, and opens
// the saved questions itself.
void showReopenedResult(const Handover::ReopenedResult& r) {
    frmGrade* report = Windows::find<frmGrade>();
    if (!report)
        report = Windows::load<frmGrade>(
            frmGrade::Values{r.scoreObt, r.perObt, r.maxScore, r.passScore, r.candidate, r.exam, r.date, r.time, r.fileName});
    report->showResultWord(r.resultWord);
    report->show();
    report->raise();
    report->activateWindow();
}

}  // namespace

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;

    // Every kind's rules first, then each kind's panel. The stored matching kind has
    // no panel by design: the program only judges and keeps its stored answers.
    ProgramKinds::registerAll();
    QuestionPanels::add(ChoiceRules::kSingleCode, make<ChoicePanel>(false));
    QuestionPanels::add(ChoiceRules::kMultipleCode, make<ChoicePanel>(true));
    QuestionPanels::add(DragTextRules::kCode, make<DragTextPanel>());
    QuestionPanels::add(FillRules::kTextCode, make<FillTextPanel>());
    QuestionPanels::add(FillRules::kPictureCode, make<FillPicturePanel>());
    QuestionPanels::add(HotspotRules::kCode, make<HotspotPanel>());
    QuestionPanels::add(DragMatchRules::kCode, make<DragMatchPanel>());
    QuestionPanels::add(TreeRules::kCode, make<TreePanel>());
    QuestionPanels::add(Dt1Rules::kCode, make<Dt1Panel>());
    QuestionPanels::add(ScenarioRules::kTestletCode, make<TestletPanel>());
    QuestionPanels::add(ScenarioRules::kSimletCode, make<SimletPanel>());
    QuestionPanels::add(SimRules::kCode, make<SimPanel>());

    // The drag kinds' shared drag ends without a drop at time-out.
    QuestionPanels::addTimeOutStep(&InWindowDrag::cancelAll);

    // Hand-overs between windows.
    MsgBox::installDialogs();
    // A database failure no window took is still shown.
    ActionReport::installFallback();
    Module1::installLoginWindow([] { Windows::load<frmLogin>()->show(); });
    Handover::install({&ExamStart::OpenExamWindow, &ExamStart::UnloadExamWindows, &SavedResultsList::show,
                       &SavedResultsList::unload, &SavedResultsList::isOpen, &showReopenedResult});
    frmGrade::install();
}

void installChildWindows() {
    // Each child window adds its line here as it comes.
    frmReview::install();
    ExplanationWindows::install();
    frmsimultor::install();
    frmsimudragdrop::install();
    frmfeedback::install();

    // The folders whose files database rows list are settled at every start.
    SavedResults::watchResultsFolder();
    SimRules::watchResultFolder();
}

QStringList missingHooks() {
    return Handover::missingHooks() + ScoreReport::missingHooks() + ChildWindows::missingEntries();
}

}  // namespace ProgramRoot
