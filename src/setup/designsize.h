#pragma once
#include <QSize>

class QWidget;

namespace SetupWindows {
// Fixes a window's size so that its inner area (below its menu bar, when it has one)
// is the design size: every control of the design then lies inside the window.
void fixDesignSize(QWidget* window, QSize designSize);
}  // namespace SetupWindows
