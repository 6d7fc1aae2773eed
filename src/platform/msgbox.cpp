#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace MsgBox {
namespace {
Handler g_handler;

bool show(Kind kind, const QString& text, const QString& title) {
    const Shown shown{kind, text, title.isEmpty() ? kProgramTitle : title};
    if (g_handler) return g_handler(shown);
    // Process-level tests run the program without anyone to answer a dialog.
    if (qEnvironmentVariable("MORVA_MESSAGE_SEAM") == QLatin1String("stderr")) {
        std::fprintf(stderr, "%s|%s\n", qPrintable(shown.title), qPrintable(text));
        return true;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shown.title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Question:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setIcon(QMessageBox::Question);
        break;
    case Kind::Plain:
        break;
    }
    return box.exec() == QMessageBox::Yes;
}
}  // namespace

void information(const QString& text, const QString& title) { show(Kind::Information, text, title); }
bool question(const QString& text, const QString& title) { return show(Kind::Question, text, title); }
void plain(const QString& text, const QString& title) { show(Kind::Plain, text, title); }
void setHandler(Handler handler) { g_handler = std::move(handler); }

}  // namespace MsgBox
