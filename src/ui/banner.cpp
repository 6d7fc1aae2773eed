/*
 * Paints the banner itself: a left-to-right blue gradient, faint circles along its right 260
 * pixels, and the product name over a smaller italic subtitle, split at half the height.
 */
#include "ui/banner.h"

#include <QLinearGradient>
#include <QPainter>

void Banner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor(16, 42, 92));
    g.setColorAt(1, QColor(40, 110, 170));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    // A circle every 26 pixels from 260 short of the right edge gives ten circles on the middle
    // line.
    for (int x = width() - 260; x < width(); x += 26) p.drawEllipse(QPoint(x, height() / 2), 9, 9);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Book Antiqua"), 22, QFont::Bold));
    p.drawText(QRect(24, 4, width() - 48, height() / 2 + 8), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("LodraneSuite"));
    p.setFont(QFont(QStringLiteral("Book Antiqua"), 11, QFont::Normal, true));
    p.drawText(QRect(26, height() / 2 + 14, width() - 48, height() / 2 - 14), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Practice Tests"));
}
