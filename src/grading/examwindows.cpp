#include "examwindows.h"

#include "grading/frmReview.h"
#include "grading/frmfeedback.h"
#include "grading/saving.h"

#include "platform/msgbox.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "questions/scenario/frmsimultor.h"
#include "questions/scenario/simrules.h"
#include "questions/scenario/explanationwindows.h"
#include "setup/handover.h"
#include "startup/module1.h"
#include "grading/frmgrade.h"
#include "platform/windows.h"

#include <QHash>
#include <QPushButton>

namespace ScoreReport {
namespace {
SaveOp& saveOp() {
    static SaveOp op;
    return op;
}
frmGrade* loaded() {
    frmGrade* g = Windows::find<frmGrade>();
    return g && !g->closing() ? g : nullptr;
}
void showOnTop(frmGrade* g) {
    g->show();
    g->raise();
    g->activateWindow();
}
}  // namespace

void Open(const QString& winState, bool reviewIncorrectAllowed) {
    frmGrade* g = Windows::load<frmGrade>();
    if (!reviewIncorrectAllowed) g->cmdrevincor->setEnabled(false);
    g->applyWindowState(winState);
    showOnTop(g);
}

void OpenSavedResult(const Values& values, const QString& resultWord) {
    if (!loaded()) frmGrade::presetSavedResult({values.scoreObt, values.perObt, values.maxScore, values.passScore});
    frmGrade* g = Windows::load<frmGrade>();
    g->showResultWord(resultWord);
    showOnTop(g);
}

void SetWindowState(const QString& winState) {
    if (frmGrade* g = loaded()) g->applyWindowState(winState);
}

void Unload() {
    if (frmGrade* g = loaded()) g->Unload();
}

void installSave(SaveOp op) { saveOp() = std::move(op); }
bool hasSave() { return bool(saveOp()); }
void save(frmGrade& report) {
    if (const SaveOp op = saveOp()) op(report);
}

}  // namespace ScoreReport

namespace ChildWindows {
namespace {
QHash<int, Ops>& table() {
    static QHash<int, Ops> t;
    return t;
}
// A copy, so a window may install or uninstall entries while it is shown.
Ops find(Kind kind) { return table().value(int(kind)); }
}  // namespace

void installProgramWindows() {
    // Each child window adds its line here as it comes.

    // Saving results and reviewing a saved result: ScoreReport::installSave.
    SavedResults::install();

    // Review list.
    frmReview::install();

    // Explanation windows and the movie window.
    ExplanationWindows::install();

    // Router-simulation window; its transcripts' folder is settled at every start.
    frmsimultor::install();
    SimRules::watchResultFolder();

    // Picture drag-and-drop window.
    frmsimudragdrop::install();

    // Feedback form.
    frmfeedback::install();
}

void install(Kind kind, Ops ops) { table().insert(int(kind), std::move(ops)); }
void uninstall(Kind kind) { table().remove(int(kind)); }

void show(Kind kind) {
    if (const Ops o = find(kind); o.show) o.show();
}
void showFromChild(Kind kind) {
    const Ops o = find(kind);
    if (o.showFromChild) o.showFromChild();
    else if (o.show) o.show();
}
void setRemainingTime(Kind kind, const QString& hhmmss) {
    if (const Ops o = find(kind); o.setRemainingTime) o.setRemainingTime(hhmmss);
}
void closeAtTimeOut(Kind kind) {
    if (const Ops o = find(kind); o.closeAtTimeOut) o.closeAtTimeOut();
}
void unload(Kind kind) {
    if (const Ops o = find(kind); o.unload) o.unload();
}

}  // namespace ChildWindows
