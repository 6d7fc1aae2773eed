/*
 * Opens the text, HTML and movie explanation windows as fresh modal dialogs, and registers the
 * operations the exam window uses for each kind. showModal unloads any earlier window of the same
 * type, then creates and records the new one so Windows::find can reach it. While exec runs, the
 * clock's time writes and time-out closes find the window through that record. After exec returns,
 * the window is unloaded only if it still exists and is still the recorded one, because its own
 * Close may already have unloaded it.
 */
#include "explanationwindows.h"

#include "frmflashcard.h"
#include "frmflashsim.h"
#include "frmhtmlflashcard.h"
#include "exam/childwindows.h"
#include "platform/windows.h"

#include <QLabel>
#include <QPointer>
#include <type_traits>

namespace ExplanationWindows {
namespace {

// A fresh window for the question, shown modally; it is gone when this returns.
template <class T, class... Extra>
void showModal(bool withTimeLabel, int qid, Extra... extra) {
    // Any earlier window of this type is unloaded first, so only the new window is recorded under
    // the type.
    Windows::unload<T>();
    T* w = new T(qid, extra...);
    Windows::remember(typeid(T), w);
    // Only the text window has a time label and takes the extra read-only argument.
    if constexpr (std::is_same_v<T, frmFlashCard>) {
        if (!withTimeLabel) w->lblTime->hide();
    }
    // The guard turns null if the window is destroyed while exec runs.
    const QPointer<T> guard(w);
    w->exec();
    // Closed by its own button, or by the close box of the window manager.
    if (guard && Windows::find<T>() == guard) Windows::unload<T>();
}

}  // namespace

void showText(int qid, bool withTimeLabel, bool readOnly) { showModal<frmFlashCard>(withTimeLabel, qid, readOnly); }
void showHtml(int qid) { showModal<frmhtmlflashcard>(true, qid); }
void showMovie(int qid) { showModal<frmflashsim>(true, qid); }

void setRemainingTime(const QString& hhmmss) {
    if (frmFlashCard* w = Windows::find<frmFlashCard>()) w->setRemainingTime(hhmmss);
}

void closeOpen() {
    if (frmflashsim* w = Windows::find<frmflashsim>()) w->cmdclose_Click();
    if (frmhtmlflashcard* w = Windows::find<frmhtmlflashcard>()) w->cmdClose_Click();
    if (frmFlashCard* w = Windows::find<frmFlashCard>()) w->cmdClose_Click();
}

void install() {
    using ChildWindows::Kind;
    ChildWindows::Ops text;
    using ChildWindows::Opening;
    text.show = [](const Opening& o) { showText(o.qid, true, o.readOnly()); };
    // Opened from another child window, the time label is hidden, because the clock neither writes
    // into nor closes that copy.
    text.showFromChild = [](const Opening& o) { showText(o.qid, false, o.readOnly()); };
    text.setRemainingTime = setRemainingTime;
    text.closeAtTimeOut = [] {
        if (frmFlashCard* w = Windows::find<frmFlashCard>()) w->cmdClose_Click();
    };
    text.unload = [] { Windows::unload<frmFlashCard>(); };
    ChildWindows::install(Kind::ExplanationText, text);

    // The HTML and movie kinds install no setRemainingTime; only the text window shows the time.
    ChildWindows::Ops html;
    html.show = [](const Opening& o) { showHtml(o.qid); };
    html.closeAtTimeOut = [] {
        if (frmhtmlflashcard* w = Windows::find<frmhtmlflashcard>()) w->cmdClose_Click();
    };
    html.unload = [] { Windows::unload<frmhtmlflashcard>(); };
    ChildWindows::install(Kind::ExplanationHtml, html);

    ChildWindows::Ops movie;
    movie.show = [](const Opening& o) { showMovie(o.qid); };
    movie.closeAtTimeOut = [] {
        if (frmflashsim* w = Windows::find<frmflashsim>()) w->cmdclose_Click();
    };
    movie.unload = [] { Windows::unload<frmflashsim>(); };
    ChildWindows::install(Kind::Movie, movie);
}

}  // namespace ExplanationWindows
