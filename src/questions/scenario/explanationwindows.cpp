#include "explanationwindows.h"

#include "frmflashcard.h"
#include "frmflashsim.h"
#include "frmhtmlflashcard.h"
#include "exam/childwindows.h"
#include "platform/windows.h"
#include "startup/module1.h"

#include <QLabel>
#include <QPointer>
#include <type_traits>

namespace ExplanationWindows {
namespace {

// A fresh window for the question, shown modally; it is gone when this returns.
template <class T>
void showModal(int qid, bool withTimeLabel = true) {
    Windows::unload<T>();
    T* w = new T(qid);
    Windows::remember(typeid(T), w);
    if constexpr (std::is_same_v<T, frmFlashCard>) {
        if (!withTimeLabel) w->lblTime->hide();
    }
    const QPointer<T> guard(w);
    w->exec();
    // Closed by its own button, or by the close box of the window manager.
    if (guard && Windows::find<T>() == guard) Windows::unload<T>();
}

}  // namespace

void showText(int qid, bool withTimeLabel) { showModal<frmFlashCard>(qid, withTimeLabel); }
void showHtml(int qid) { showModal<frmhtmlflashcard>(qid); }
void showMovie(int qid) { showModal<frmflashsim>(qid); }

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
    text.show = [] { showText(Module1::gintCurQId, true); };
    text.showFromChild = [] { showText(Module1::gintCurQId, false); };
    text.setRemainingTime = setRemainingTime;
    text.closeAtTimeOut = [] {
        if (frmFlashCard* w = Windows::find<frmFlashCard>()) w->cmdClose_Click();
    };
    text.unload = [] { Windows::unload<frmFlashCard>(); };
    ChildWindows::install(Kind::ExplanationText, text);

    ChildWindows::Ops html;
    html.show = [] { showHtml(Module1::gintCurQId); };
    html.closeAtTimeOut = [] {
        if (frmhtmlflashcard* w = Windows::find<frmhtmlflashcard>()) w->cmdClose_Click();
    };
    html.unload = [] { Windows::unload<frmhtmlflashcard>(); };
    ChildWindows::install(Kind::ExplanationHtml, html);

    ChildWindows::Ops movie;
    movie.show = [] { showMovie(Module1::gintCurQId); };
    movie.closeAtTimeOut = [] {
        if (frmflashsim* w = Windows::find<frmflashsim>()) w->cmdclose_Click();
    };
    movie.unload = [] { Windows::unload<frmflashsim>(); };
    ChildWindows::install(Kind::Movie, movie);
}

}  // namespace ExplanationWindows
