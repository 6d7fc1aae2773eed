#pragma once
// Hand-over points from the exam window to the windows that come after it or open
// over it: the score report, and the modal child windows (review list, router
// simulation, picture drag-and-drop, the two explanation windows, the movie and
// the feedback form). Each later window fills in its own entry here.

#include <QString>
#include <functional>

namespace ScoreReport {

// Ends the exam's hand-over: loads the score report (its load grades every question
// from the database), disables its "Review Incorrect questions" button when
// reviewIncorrectAllowed is false (after a time-out), and shows it, not modal,
// with the window state held in winState ("0" normal, "1" minimised, "2" maximised).
// Until the score report exists, a notice stands in for it and the program goes
// back to the login window, as closing the report does.
void Open(const QString& winState, bool reviewIncorrectAllowed);

// Unloads the score report when it is loaded.
void Unload();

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
void setRemainingTime(Kind kind, const QString& hhmmss);
void closeAtTimeOut(Kind kind);
void unload(Kind kind);

}  // namespace ChildWindows
