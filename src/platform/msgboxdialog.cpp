#include "msgbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace MsgBox {
namespace {
// The boxes now waiting for an answer, innermost last.
QList<QPointer<QMessageBox>> g_open;

// Room the window manager takes from a title bar beside the title: the window's
// icon, its buttons and the margins, in pixels.
constexpr int kTitleBarExtras = 160;

// A box with a short text is narrow, and the window manager cuts its title to fit:
// the box is made at least as wide as its title needs.
void keepTitleWhole(QMessageBox* box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid || title.isEmpty()) return;
    QFont font = QApplication::font();
    font.setBold(true);  // title bars commonly show their text bold
    const int width = QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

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
    // Last: setting the icon or the buttons lays the box out afresh.
    keepTitleWhole(box, shown.title);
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
