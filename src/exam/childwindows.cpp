#include "childwindows.h"

#include <QHash>

namespace ScoreReport {
namespace {
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void installHooks(Hooks h) { hooks() = std::move(h); }
void Open(const QString& winState, bool reviewIncorrectAllowed) {
    if (const auto f = hooks().open) f(winState, reviewIncorrectAllowed);
}
void SetWindowState(const QString& winState) {
    if (const auto f = hooks().setWindowState) f(winState);
}
void Unload() {
    if (const auto f = hooks().unload) f();
}

}  // namespace ScoreReport

namespace ChildWindows {
namespace {
QHash<int, Ops>& table() {
    static QHash<int, Ops> t;
    return t;
}
// A copy, so a window may install or uninstall entries while it is shown.
Ops find(Kind kind) { return table().value(int(kind)); }
}  // namespace

void install(Kind kind, Ops ops) { table().insert(int(kind), std::move(ops)); }
void uninstall(Kind kind) { table().remove(int(kind)); }

void show(Kind kind) {
    if (const Ops o = find(kind); o.show) o.show();
}
void showFromChild(Kind kind) {
    const Ops o = find(kind);
    if (o.showFromChild) o.showFromChild();
    else if (o.show) o.show();
}
void setRemainingTime(Kind kind, const QString& hhmmss) {
    if (const Ops o = find(kind); o.setRemainingTime) o.setRemainingTime(hhmmss);
}
void closeAtTimeOut(Kind kind) {
    if (const Ops o = find(kind); o.closeAtTimeOut) o.closeAtTimeOut();
}
void unload(Kind kind) {
    if (const Ops o = find(kind); o.unload) o.unload();
}

}  // namespace ChildWindows
