#pragma once
#include <QString>
#include <functional>

namespace Platform {
// Starts a program as a separate process and does not wait for it.
bool startDetached(const QString& program);
// Ends the process at once: no window close handling, no event loop.
// Returns only under the test seam; callers return straight after it.
void endProcess(int code);
// Test seam: called instead of starting or ending the process.
void setProcessHooks(std::function<bool(const QString&)> start, std::function<void(int)> end);
}  // namespace Platform
