#include "designsize.h"

#include "platform/windows.h"

#include <QMainWindow>
#include <QMenuBar>

namespace SetupWindows {
void fixDesignSize(QWidget* window, QSize designSize) {
    Windows::makeFixedDialog(window, designSize);
    int menuHeight = 0;
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget())
        menuHeight = main->menuWidget()->sizeHint().height();
    window->setFixedSize(designSize.width(), designSize.height() + menuHeight);
}
}  // namespace SetupWindows
