#include "designsize.h"

#include "platform/twips.h"
#include "platform/windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>

namespace SetupWindows {
void fixDesignSize(QWidget* window, QSize designSize) {
    Windows::makeFixedDialog(window, designSize);
    int menuHeight = 0;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        menuHeight = main->menuWidget()->sizeHint().height();
    window->setFixedSize(designSize.width(), designSize.height() + menuHeight);
}

void showEveryControl(QWidget* window) {
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->wordWrap() || l->text().isEmpty()) continue;
        const int needs = l->heightForWidth(l->width());
        if (needs > l->height()) l->resize(l->width(), needs);
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        if (b->text().isEmpty()) continue;
        const int needs = b->sizeHint().width();
        if (needs > b->width()) b->resize(needs, b->height());
    }

    // Only the window's own controls can be brought into view by growing it: a frame clips its own.
    // The central area lies below the menu bar; before the first show it has not been placed yet.
    QWidget* area = window;
    int top = 0;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) {
        area = main->centralWidget();
        if (main->menuWidget()) top = main->menuWidget()->sizeHint().height();
    }
    int right = 0;
    int bottom = 0;
    for (QWidget* c : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isVisibleTo(window) || c->isWindow()) continue;
        const QRect r = c->geometry().translated(0, top);
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    const int margin = Twips::px(120);
    const int width = right > window->width() ? right + margin : window->width();
    const int height = bottom > window->height() ? bottom + margin : window->height();
    if (width != window->width() || height != window->height()) window->setFixedSize(width, height);
}
}  // namespace SetupWindows
