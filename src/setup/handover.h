#pragma once
// Hand-over points between windows, so a window names the next one in one place.
namespace Handover {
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
