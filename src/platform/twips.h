#pragma once
// Window geometry is designed in twips; 15 twips make one logical pixel.
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace Twips {
constexpr int kPerPixel = 15;
// The farthest a stored position or size may lie (about a million pixels): its
// pixels, and sums of them, stay well inside int.
constexpr int kLimit = 1 << 24;
// A stored measure as whole twips, held within -kLimit to kLimit (not a number: 0).
inline int clamped(double twips) {
    if (std::isnan(twips)) return 0;
    return int(std::clamp(twips, -double(kLimit), double(kLimit)));
}
constexpr int px(int twips) { return (twips + (twips >= 0 ? kPerPixel / 2 : -(kPerPixel / 2))) / kPerPixel; }
// The twips a pixel distance measures (stored positions and scroll ranges are in twips).
constexpr int fromPx(int pixels) { return pixels * kPerPixel; }
inline QRect rect(int left, int top, int width, int height) { return QRect(px(left), px(top), px(width), px(height)); }
inline QSize size(int width, int height) { return QSize(px(width), px(height)); }
}  // namespace Twips
