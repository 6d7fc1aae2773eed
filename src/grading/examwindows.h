#pragma once
// Hand-over points from the exam window to the windows that come after it or open
// over it: the score report, and the modal child windows (review list, router
// simulation, picture drag-and-drop, the two explanation windows, the movie and
// the feedback form). Each later window fills in its own entry here.

#include <QString>
#include <functional>

class frmGrade;

namespace ScoreReport {

// Ends the exam's hand-over: loads the score report (its load grades every question
// from the database), disables its "Review Incorrect questions" button when
// reviewIncorrectAllowed is false (after a time-out), and shows it, not modal,
// with the window state held in winState ("0" normal, "1" minimised, "2" maximised,
// anything else normal).
void Open(const QString& winState, bool reviewIncorrectAllowed);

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

// Gives the loaded score report a window state (as Open does); does nothing while
// no report is loaded or it is closing, so it never loads one.
void SetWindowState(const QString& winState);

// Runs the report's closing when it is loaded: exam mode off, the simulation and
// exam windows unloaded, the saved-results list (while a saved result is shown) or
// the login window shown, the report unloaded.
void Unload();

// The report's "&Save Results" (in the saved-result view "&Review Questions"): the
// saved results install it; while none is installed the button stays disabled.
using SaveOp = std::function<void(frmGrade& report)>;
void installSave(SaveOp op);
bool hasSave();
void save(frmGrade& report);

}  // namespace ScoreReport

namespace ChildWindows {

enum class Kind {
    Review,           // review list
    Simulation,       // router-simulation window ("SIM")
    PictureDragDrop,  // picture drag-and-drop window ("DT1")
    ExplanationText,  // explanation text
    ExplanationHtml,  // HTML explanation page (no time label)
    Movie,            // movie exhibit (the clock neither updates nor closes it)
    Feedback,         // feedback form (the clock neither updates nor closes it)
};

// What one kind of child window offers the exam window.
struct Ops {
    // Shows the window modally for the shown question; returns when it has closed.
    std::function<void()> show;
    // The same from a window over the exam (picture drag-and-drop, router simulation):
    // without a time label, as the clock neither writes into it nor records it open.
    // Empty: show is used.
    std::function<void()> showFromChild;
    // Writes the remaining time "hh:mm:ss" into the window's time label.
    std::function<void(const QString&)> setRemainingTime;
    // Closes the window through its own close operation at time-out (the review
    // list's is its End Exam).
    std::function<void()> closeAtTimeOut;
    // Unloads the window when it is loaded.
    std::function<void()> unload;
};

// Installs the entries of the program's own child windows. Called once at start-up;
// tests install stand-ins instead. A kind without an entry does nothing.
void installProgramWindows();

void install(Kind kind, Ops ops);
void uninstall(Kind kind);

void show(Kind kind);
void showFromChild(Kind kind);
void setRemainingTime(Kind kind, const QString& hhmmss);
void closeAtTimeOut(Kind kind);
void unload(Kind kind);

}  // namespace ChildWindows
