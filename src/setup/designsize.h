#pragma once
#include <QSize>

class QWidget;

namespace SetupWindows {
// Fixes a window's size so that its inner area (below its menu bar, when it has one)
// is the design size: every control of the design then lies inside the window.
void fixDesignSize(QWidget* window, QSize designSize);

// Run once a window's controls hold their texts: the design's sizes were made for other
// fonts, so a wrapped label grows to the height of its text, an option or check box to the
// width of its caption, and the window grows where a control would stick out of it.
void showEveryControl(QWidget* window);
}  // namespace SetupWindows
