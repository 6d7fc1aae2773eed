#pragma once
// Hand-over points between windows, so a window names the next one in one place.
namespace Handover {
// After a successful login: load the mode window and show it.
void ShowModeWindow();
// Load the login window afresh and show it.
void ShowLoginWindow();
}  // namespace Handover
