#pragma once
// Hand-over points between windows, so a window names the next one in one place.
#include <QString>
#include <functional>

namespace Handover {
// The entries the windows above install at start-up, so the set-up windows name
// neither the exam window nor the saved-results list.
struct Hooks {
    std::function<bool(const QString& caption, bool tickLearnBookmark)> openExamWindow;
    std::function<void()> unloadExamWindows;
    std::function<void()> showSavedResults;
    std::function<void()> unloadSavedResults;
    std::function<bool()> savedResultsOpen;
};
void install(Hooks hooks);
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
}  // namespace Handover
