/*
 * Keeps one process-wide set of hook functions that the program installs at start-up. Each
 * forwarding call runs the installed hook, or does nothing (or returns false) when that hook is
 * missing. missingHooks names the absent hooks so the start can refuse to go on. The mode and
 * login windows are shown directly, without hooks.
 */
#include "handover.h"

#include "frmlogin.h"
#include "frmmode.h"
#include "platform/windows.h"

#include <utility>

namespace Handover {
namespace {
// A function-local static, built on first use, so install and every call share one instance
// whatever the order of static initialisation.
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void ShowModeWindow() {
    frmMode* mode = Windows::load<frmMode>();
    mode->show();
}

// The old login window is unloaded first, so the one shown is built afresh.
void ShowLoginWindow() {
    Windows::unload<frmLogin>();
    frmLogin* login = Windows::load<frmLogin>();
    login->show();
}

// std::exchange stores the new hooks and hands back the old set, so a caller can put it back
// later.
Hooks install(Hooks h) { return std::exchange(hooks(), std::move(h)); }

// Example: with only openExamWindow installed, the list holds five entries, from "hand-over:
// unloadExamWindows" to "hand-over: showReopenedResult".
QStringList missingHooks() {
    const Hooks& h = hooks();
    QStringList out;
    const auto need = [&](bool installed, const char* entry) {
        if (!installed) out << QStringLiteral("hand-over: ") + QLatin1String(entry);
    };
    need(bool(h.openExamWindow), "openExamWindow");
    need(bool(h.unloadExamWindows), "unloadExamWindows");
    need(bool(h.showSavedResults), "showSavedResults");
    need(bool(h.unloadSavedResults), "unloadSavedResults");
    need(bool(h.savedResultsOpen), "savedResultsOpen");
    need(bool(h.showReopenedResult), "showReopenedResult");
    return out;
}

bool OpenExamWindow(const QString& caption, bool tickLearnBookmark) {
    const auto f = hooks().openExamWindow;
    // With no hook installed the answer is false, as if the exam could not start.
    return f && f(caption, tickLearnBookmark);
}
void UnloadExamWindows() {
    if (const auto f = hooks().unloadExamWindows) f();
}
void ShowSavedResults() {
    if (const auto f = hooks().showSavedResults) f();
}
void UnloadSavedResults() {
    if (const auto f = hooks().unloadSavedResults) f();
}
bool SavedResultsOpen() {
    const auto f = hooks().savedResultsOpen;
    return f && f();
}
void ShowReopenedResult(const ReopenedResult& result) {
    if (const auto f = hooks().showReopenedResult) f(result);
}

}  // namespace Handover
