#include "msgbox.h"

#include <cstdio>

namespace MsgBox {
namespace {
Handler g_handler;
Handler g_presenter;

bool show(Kind kind, const QString& text, const QString& title) {
    const Shown shown{kind, text, title.isEmpty() ? kProgramTitle : title};
    if (g_handler) return g_handler(shown);
    // Process-level tests run the program without anyone to answer a dialog.
    if (qEnvironmentVariable("MORVA_MESSAGE_SEAM") == QLatin1String("stderr")) {
        std::fprintf(stderr, "%s|%s\n", qPrintable(shown.title), qPrintable(text));
        return true;
    }
    return g_presenter && g_presenter(shown);
}
}  // namespace

void information(const QString& text, const QString& title) { show(Kind::Information, text, title); }
bool question(const QString& text, const QString& title) { return show(Kind::Question, text, title); }
void plain(const QString& text, const QString& title) { show(Kind::Plain, text, title); }
void setHandler(Handler handler) { g_handler = std::move(handler); }
void setPresenter(Handler presenter) { g_presenter = std::move(presenter); }

}  // namespace MsgBox
