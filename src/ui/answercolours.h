#pragma once
// The back colours that mark an answer right or wrong wherever answers are shown.

#include <QColor>
#include <QString>

namespace AnswerColours {

inline const QColor kRight(192, 255, 192);
inline const QColor kWrong(255, 192, 192);

// The colour as a style-sheet value, "rgb(r, g, b)".
inline QString css(const QColor& c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace AnswerColours
