#pragma once
// Controls made from a design table: a name, a caption and a place in twips.

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace Controls {

// A button that never presses itself on Enter elsewhere in its window.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect r);

// Alt and a letter is an access key, never text: a text box that has the focus
// lets no such key in, also while the button the letter belongs to is hidden or
// disabled. (Ctrl+Alt stays text, as some keyboards type characters with it.)
void keepAccessKeysOut(QWidget* box);

// A label of plain text at (left, top) twips, sized to its caption. Its text stands
// at the top, so labels side by side keep one line when a relayout makes them taller.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top);

// A tooltip that shows text as it stands: a tooltip takes anything that looks like
// markup for rich text, so a name typed or stored with tags is escaped first.
QString plainToolTip(const QString& text);

}  // namespace Controls
