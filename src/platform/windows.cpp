/*
 * Keeps one widget per window type in a map of guarded pointers, so a window destroyed elsewhere
 * reads as absent; also sizes fixed dialogs and centres windows.
 */
#include "windows.h"

#include <unordered_map>

namespace Windows {
namespace {
std::unordered_map<std::type_index, QPointer<QWidget>>& table() {
    static std::unordered_map<std::type_index, QPointer<QWidget>> t;
    return t;
}
}  // namespace

QWidget* findRaw(std::type_index type) {
    auto it = table().find(type);
    if (it == table().end()) return nullptr;
    // The widget was destroyed without forget; the stale entry is erased so a later load creates a
    // new one.
    if (it->second.isNull()) {
        table().erase(it);
        return nullptr;
    }
    return it->second.data();
}

void remember(std::type_index type, QWidget* w) { table()[type] = w; }
void forget(std::type_index type) { table().erase(type); }

}  // namespace Windows

#include <QGuiApplication>
#include <QScreen>

namespace Windows {
namespace {
// Caption and border of a fixed single-border window, subtracted from a design's outer size.
constexpr int kBorder = 4;
constexpr int kCaption = 26;
}  // namespace

void makeFixedDialog(QWidget* w, QSize outer) {
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint);
    // Outer 400 by 300 gives a client size of 392 by 270.
    w->setFixedSize(outer.width() - 2 * kBorder, outer.height() - kCaption - kBorder);
}

void centreOnScreen(QWidget* w) {
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame is included so the whole window, caption too, is centred.
    QRect r = w->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    w->move(r.topLeft());
}
}  // namespace Windows
