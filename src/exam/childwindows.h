#pragma once
// Hand-over points from the exam window to the windows that come after it or open
// over it: the score report, and the modal child windows (review list, router
// simulation, picture drag-and-drop, the two explanation windows, the movie and
// the feedback form). The windows above install their entries; the exam window
// knows only these.

#include <QString>
#include <QStringList>
#include <functional>

namespace ScoreReport {

// Ends the exam's hand-over: loads the score report (its load grades every question
// from the database), disables its "Review Incorrect questions" button when
// reviewIncorrectAllowed is false (after a time-out), and shows it, not modal,
// with the window state held in winState ("0" normal, "1" minimised, "2" maximised,
// anything else normal).
void Open(const QString& winState, bool reviewIncorrectAllowed);

// Gives the loaded score report a window state (as Open does); does nothing while
// no report is loaded or it is closing, so it never loads one.
void SetWindowState(const QString& winState);

// Runs the report's closing when it is loaded: exam mode off, the simulation and
// exam windows unloaded, the saved-results list (while a saved result is shown) or
// the login window shown, the report unloaded.
void Unload();

// The score report's entries, installed by the report.
struct Hooks {
    std::function<void(const QString& winState, bool reviewIncorrectAllowed)> open;
    std::function<void(const QString& winState)> setWindowState;
    std::function<void()> unload;
};
// Returns the entries it replaces.
Hooks installHooks(Hooks hooks);
// The entries not installed, by name: the start refuses to go on with any missing.
QStringList missingHooks();

}  // namespace ScoreReport

namespace ChildWindows {

enum class Kind {
    Review,           // review list
    Simulation,       // router-simulation window
    PictureDragDrop,  // picture drag-and-drop window
    ExplanationText,  // explanation text
    ExplanationHtml,  // HTML explanation page (no time label)
    Movie,            // movie exhibit (the clock neither updates nor closes it)
    Feedback,         // feedback form (the clock neither updates nor closes it)
};

// What a child window is opened for: the question the exam window shows and the
// mode it shows it in. The window keeps it and reads nothing else of the run state.
struct Opening {
    int qid = 0;
    bool examMode = false;         // exam mode: no answers, no explanations
    bool postGradeReview = false;  // the review of the incorrect questions after grading
    bool savedResult = false;      // a saved result reopened from the list
    bool maximised = false;        // the exam window is maximised, and so opens the window
    QString examName{};            // the exam the window shows: a reopened result's own
    QString savedResultName{};     // a reopened result's name, which its kept answer files take
    bool readOnly() const { return postGradeReview || savedResult; }
};

// What one kind of child window offers the exam window.
struct Ops {
    // Shows the window modally for the question opened; returns when it has closed.
    std::function<void(const Opening&)> show;
    // The same from a window over the exam (picture drag-and-drop, router simulation):
    // without a time label, as the clock neither writes into it nor records it open.
    // Empty: show is used.
    std::function<void(const Opening&)> showFromChild;
    // Writes the remaining time "hh:mm:ss" into the window's time label.
    std::function<void(const QString&)> setRemainingTime;
    // Closes the window through its own close operation at time-out (the review
    // list's is its End Exam; the simulation and picture drag-and-drop windows first
    // store what they show, as their Save and Close does, so the work is graded).
    std::function<void()> closeAtTimeOut;
    // Unloads the window when it is loaded.
    std::function<void()> unload;
};

// How the exam window keeps a kind of window: whether it records it open while
// shown, the order in which time-out closes the open ones (lowest first), and the
// order in which the clock writes into the open one (lowest first; 0: never).
struct Bookkeeping {
    Kind kind;
    bool recordedOpen;
    int closeOrder;
    int clockOrder;
};
inline constexpr Bookkeeping kBookkeeping[] = {
    {Kind::Simulation, true, 1, 1},
    {Kind::PictureDragDrop, true, 2, 2},
    {Kind::ExplanationText, true, 3, 4},
    {Kind::ExplanationHtml, true, 4, 0},
    {Kind::Movie, true, 5, 0},  // closed at time-out, so no movie plays over the ended exam
    {Kind::Review, true, 6, 3},
    {Kind::Feedback, false, 0, 0},  // neither updated nor closed by the clock
};

void install(Kind kind, Ops ops);
void uninstall(Kind kind);
// The entries a kind's bookkeeping needs that are not installed, by name ("review
// list: closeAtTimeOut"): every kind needs show and unload, a kind the clock closes
// closeAtTimeOut, a kind it writes into setRemainingTime.
QStringList missingEntries();

void show(Kind kind, const Opening& opening);
void showFromChild(Kind kind, const Opening& opening);
void setRemainingTime(Kind kind, const QString& hhmmss);
void closeAtTimeOut(Kind kind);
void unload(Kind kind);

}  // namespace ChildWindows
