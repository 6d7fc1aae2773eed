/*
 * Hands the exam window's calls on to entries that other windows install, kept in two
 * function-local statics. The ScoreReport calls forward to one set of Hooks, and each call does
 * nothing while its entry is empty. The ChildWindows calls look up the Ops installed for a Kind in
 * a hash and call the wanted entry only when it is set. install replaces a kind's whole Ops, and
 * uninstall drops it. The two missing-entry lists compare what is installed against what the
 * callers need, and for child windows that is what kBookkeeping asks for each kind.
 */
#include "childwindows.h"

#include <QHash>
#include <utility>

namespace ScoreReport {
namespace {
// A function-local static is built on first use, so hooks may be installed from any translation
// unit's code without depending on static initialisation order.
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

// std::exchange stores the new set and hands back the old one, so a caller can put the previous
// entries back later.
Hooks installHooks(Hooks h) { return std::exchange(hooks(), std::move(h)); }
void Open(const QString& winState, bool reviewIncorrectAllowed) {
    if (const auto f = hooks().open) f(winState, reviewIncorrectAllowed);
}
void SetWindowState(const QString& winState) {
    if (const auto f = hooks().setWindowState) f(winState);
}
void Unload() {
    if (const auto f = hooks().unload) f();
}
QStringList missingHooks() {
    QStringList out;
    if (!hooks().open) out << QStringLiteral("score report: open");
    if (!hooks().setWindowState) out << QStringLiteral("score report: setWindowState");
    if (!hooks().unload) out << QStringLiteral("score report: unload");
    return out;
}

}  // namespace ScoreReport

namespace ChildWindows {
namespace {
// Keyed by int(kind); a kind never installed gives a default Ops through value(), whose entries
// are all empty, so every dispatch below quietly does nothing for it.
QHash<int, Ops>& table() {
    static QHash<int, Ops> t;
    return t;
}
// A copy, so a window may install or uninstall entries while it is shown.
Ops find(Kind kind) { return table().value(int(kind)); }

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Review: return QStringLiteral("review list");
    case Kind::Simulation: return QStringLiteral("router simulation");
    case Kind::PictureDragDrop: return QStringLiteral("picture drag-and-drop");
    case Kind::ExplanationText: return QStringLiteral("explanation text");
    case Kind::ExplanationHtml: return QStringLiteral("explanation page");
    case Kind::Movie: return QStringLiteral("movie");
    case Kind::Feedback: return QStringLiteral("feedback form");
    }
    // Only reached for a value outside the listed enumerators, which is then shown by its number.
    return QString::number(int(kind));
}
}  // namespace

void install(Kind kind, Ops ops) { table().insert(int(kind), std::move(ops)); }
void uninstall(Kind kind) { table().remove(int(kind)); }

// For example, Movie (close order 5, clock order 0) must have show, unload and closeAtTimeOut, but
// not setRemainingTime; Feedback (0, 0) needs only show and unload.
QStringList missingEntries() {
    QStringList out;
    for (const Bookkeeping& b : kBookkeeping) {
        const Ops o = find(b.kind);
        const auto need = [&](bool installed, const char* entry) {
            if (!installed) out << kindName(b.kind) + QStringLiteral(": ") + QLatin1String(entry);
        };
        need(bool(o.show), "show");
        need(bool(o.unload), "unload");
        if (b.closeOrder > 0) need(bool(o.closeAtTimeOut), "closeAtTimeOut");
        if (b.clockOrder > 0) need(bool(o.setRemainingTime), "setRemainingTime");
    }
    return out;
}

void show(Kind kind, const Opening& opening) {
    if (const Ops o = find(kind); o.show) o.show(opening);
}
// Falls back to show when no showFromChild is installed, and does nothing when neither is.
void showFromChild(Kind kind, const Opening& opening) {
    const Ops o = find(kind);
    if (o.showFromChild) o.showFromChild(opening);
    else if (o.show) o.show(opening);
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
