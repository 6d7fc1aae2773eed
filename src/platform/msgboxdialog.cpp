#include "msgbox.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>

namespace MsgBox {
namespace {
// The boxes now waiting for an answer, innermost last.
QList<QPointer<QMessageBox>> g_open;

bool showDialog(const Shown& shown) {
    const Kind kind = shown.kind;
    const QString& text = shown.text;
    // On the heap and watched: the window under the box may be destroyed while the
    // box waits (the exam clock ends the exam), and takes its child boxes with it.
    QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowTitle(shown.title);
    box->setText(text);
    box->setTextFormat(Qt::PlainText);
    switch (kind) {
    case Kind::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Kind::Question:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);  // a question stands without an icon
        break;
    case Kind::Plain:
        break;
    }
    g_open.append(box);
    const int result = box->exec();
    g_open.removeAll(box);
    g_open.removeAll(nullptr);
    const bool yes = box && result == QMessageBox::Yes;
    if (box) box->deleteLater();
    return yes;
}
}  // namespace

void installDialogs() { setPresenter(&showDialog); }

void closeAll() {
    // Copied first: closing a box ends its wait, which edits the list.
    const QList<QPointer<QMessageBox>> open = g_open;
    for (const QPointer<QMessageBox>& box : open) {
        if (!box) continue;
        // As its No, or OK: a question closed this way answers No.
        if (box->standardButtons().testFlag(QMessageBox::No)) box->done(QMessageBox::No);
        else box->done(QMessageBox::Ok);
    }
}

int openCount() {
    g_open.removeAll(nullptr);
    return int(g_open.size());
}

}  // namespace MsgBox
