#pragma once
// Hand-over points from the exam window to the windows that come after it or open
// over it: the score report, and the modal child windows (review list, router
// simulation, picture drag-and-drop, the two explanation windows, the movie and
// the feedback form). Each later window fills in its own entry here.

#include "exam/childwindows.h"

#include <QString>
#include <functional>

class frmGrade;

namespace ScoreReport {


// The four values of a reopened result, shown in place of computed ones.
struct Values {
    int scoreObt = 0;
    int perObt = 0;
    int maxScore = 0;
    int passScore = 0;
};
// Opens a reopened result read-only: the values are set before the load, the load
// computes and writes nothing, "&Save Results" reads "&Review Questions", "Review
// Incorrect questions" is hidden; then the result label shows resultWord (green
// "Pass", red "Fail") and the report is shown, not modal.
void OpenSavedResult(const Values& values, const QString& resultWord);



// The report's "&Save Results" (in the saved-result view "&Review Questions"): the
// saved results install it; while none is installed the button stays disabled.
using SaveOp = std::function<void(frmGrade& report)>;
void installSave(SaveOp op);
// Installs Open, SetWindowState and Unload (declared with the exam window's hand-overs).
void installReport();
bool hasSave();
void save(frmGrade& report);

}  // namespace ScoreReport

namespace ChildWindows {
// Installs the entries of the program's own child windows. Called once at start-up;
// tests install stand-ins instead. A kind without an entry does nothing.
void installProgramWindows();
}  // namespace ChildWindows
