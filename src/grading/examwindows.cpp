/*
 * Connects the score report and the child windows to the rest of the program. The report's hooks
 * find the loaded frmGrade and leave alone one that is closing. OpenSavedResult presets the
 * reopened values only when no report is loaded yet. The save operation lives in one
 * function-local static that installSave replaces and save calls only while one is installed.
 */
#include "examwindows.h"

#include "grading/frmReview.h"
#include "grading/frmfeedback.h"
#include "grading/saving.h"

#include "platform/msgbox.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/explanationwindows.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "grading/frmgrade.h"
#include "platform/windows.h"

#include <QPushButton>

namespace ScoreReport {
namespace {
// Built on first use and shared by installSave, hasSave and save.
SaveOp& saveOp() {
    static SaveOp op;
    return op;
}
// A report that is closing counts as not loaded, so the hooks below leave it alone.
frmGrade* loaded() {
    frmGrade* g = Windows::find<frmGrade>();
    return g && !g->closing() ? g : nullptr;
}
void showOnTop(frmGrade* g) {
    g->show();
    g->raise();
    g->activateWindow();
}

void openReport(const QString& winState, bool reviewIncorrectAllowed) {
    frmGrade* g = Windows::load<frmGrade>();
    if (!reviewIncorrectAllowed) g->cmdrevincor->setEnabled(false);
    g->applyWindowState(winState);
    showOnTop(g);
}

void setReportWindowState(const QString& winState) {
    if (frmGrade* g = loaded()) g->applyWindowState(winState);
}

void unloadReport() {
    if (frmGrade* g = loaded()) g->Unload();
}
}  // namespace

void installReport() { installHooks({&openReport, &setReportWindowState, &unloadReport}); }

void OpenSavedResult(const Values& values, const QString& resultWord) {
    // The values go in before the load so the report shows them instead of computed ones; a report
    // already loaded is reused without a new preset.
    if (!loaded()) frmGrade::presetSavedResult({values.scoreObt, values.perObt, values.maxScore, values.passScore});
    frmGrade* g = Windows::load<frmGrade>();
    g->showResultWord(resultWord);
    showOnTop(g);
}

void installSave(SaveOp op) { saveOp() = std::move(op); }
bool hasSave() { return bool(saveOp()); }
void save(frmGrade& report) {
    // A copy of the operation is called, so an operation that installs another while it runs does
    // not destroy the one running.
    if (const SaveOp op = saveOp()) op(report);
}

}  // namespace ScoreReport

namespace ChildWindows {

void installProgramWindows() {
    // Each child window adds its line here as it comes.

    // Saving results and reviewing a saved result: ScoreReport::installSave.
    SavedResults::install();

    // Review list.
    frmReview::install();

    // Explanation windows and the movie window.
    ExplanationWindows::install();

    // Router-simulation window.
    frmsimultor::install();

    // Picture drag-and-drop window.
    frmsimudragdrop::install();

    // Feedback form.
    frmfeedback::install();
}

}  // namespace ChildWindows
