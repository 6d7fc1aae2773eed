#pragma once
// Text on a control that is shown but cannot be used (review after grading, a saved
// result, a kind's locked controls). The style's own greyed text is too faint on the
// answer back colours; this one keeps at least 4.5:1 against white, the window grey and
// every marking colour, and still reads a shade lighter than live text.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ReadOnlyText {

inline const QColor kText(64, 64, 64);

// Sets the disabled text roles of the widget; its children inherit them.
inline void keepReadable(QWidget* w) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, kText);
    w->setPalette(p);
}

}  // namespace ReadOnlyText
