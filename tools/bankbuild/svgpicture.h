#pragma once
// Draws a bank picture from its SVG source the one way the build does, so that a
// check of the picture sees the pixels a candidate sees. Needs Qt's SVG module.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace Bank {

// The picture at its own size on white, or a null image when the SVG cannot be read.
// `margin` pixels of white are added on every side, with the picture drawn at the same
// scale inside them, so that whatever the SVG draws past its edges can be seen.
inline QImage drawSvgPicture(const QByteArray& svg, int margin = 0) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const QSize size = renderer.defaultSize();
    QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&p, QRectF(QPointF(margin, margin), QSizeF(size)));
    p.end();
    return image;
}

}  // namespace Bank
