#pragma once
// Window geometry is designed in twips; 15 twips make one logical pixel.
#include <QRect>
#include <QSize>

namespace Twips {
constexpr int kPerPixel = 15;
constexpr int px(int twips) { return (twips + (twips >= 0 ? kPerPixel / 2 : -(kPerPixel / 2))) / kPerPixel; }
// The twips a pixel distance measures (stored positions and scroll ranges are in twips).
constexpr int fromPx(int pixels) { return pixels * kPerPixel; }
inline QRect rect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }
inline QSize size(int width, int height) { return QSize(px(width), px(height)); }
}  // namespace Twips
