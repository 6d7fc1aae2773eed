#pragma once
// Hand-over points between windows, so a window names the next one in one place.
#include <QDate>
#include <QString>
#include <QTime>
#include <QStringList>
#include <functional>

namespace Handover {
// A saved result the saved-results list has put back into the exam tables: what its
// summary row holds, for the score report to show.
struct ReopenedResult {
    int scoreObt = 0;
    int perObt = 0;
    int maxScore = 0;
    int passScore = 0;
    QString resultWord;  // "Pass", "Fail"
    QString candidate;
    QString exam;
    QDate date;
    QTime time;
    QString fileName;  // the name it was saved under
};

// The entries the program installs at start-up, so the windows here name neither
// the exam window nor the saved-results list, and the list names no report.
struct Hooks {
    std::function<bool(const QString& caption, bool tickLearnBookmark)> openExamWindow;
    std::function<void()> unloadExamWindows;
    std::function<void()> showSavedResults;
    std::function<void()> unloadSavedResults;
    std::function<bool()> savedResultsOpen;
    std::function<void(const ReopenedResult&)> showReopenedResult;
};
// Returns the entries it replaces.
Hooks install(Hooks hooks);
// The entries not installed, by name: the start refuses to go on with any missing.
QStringList missingHooks();
// Starts the exam built from QuestIds and AnsIds in the exam window (see
// ExamStart::OpenExamWindow); false when it could not start.
bool OpenExamWindow(const QString& caption, bool tickLearnBookmark);
// Unloads the exam window and the windows of a running exam.
void UnloadExamWindows();
// After a successful login: load the mode window and show it.
void ShowModeWindow();
// Load the login window afresh and show it.
void ShowLoginWindow();
// Opens the saved-results list over the mode window (gblnSavedResult is set while it is open);
// a list already loaded, hidden behind a reopened result, is shown again as it was.
void ShowSavedResults();
// Unloads the saved-results list with its unload handling: gblnSavedResult cleared and the
// mode window loaded when needed and shown again. Does nothing when the list is not open.
void UnloadSavedResults();
// True while the saved-results list is loaded.
bool SavedResultsOpen();
// Shows a reopened result, the run state already set from its summary row: the
// score report with the stored values and word, read-only, whose "&Review Questions"
// opens the exam window read-only over it.
void ShowReopenedResult(const ReopenedResult& result);
}  // namespace Handover
