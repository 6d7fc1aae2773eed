/*
 * Pure functions for the exam frame: each takes the current text size and menu state, a scroll bar
 * value or a window state, and returns the next one, so the window only applies the results. Sizes
 * stay within kSmallestFont..kLargestFont.
 */
#include "examframerules.h"

#include <QtGlobal>
#include <algorithm>

namespace ExamFrameRules {

TextSize afterFontButton(TextSize now, int size) {
    now.size = std::clamp(size, kSmallestFont, kLargestFont);
    return now;
}

TextSize afterIncrease(TextSize now) {
    const int n = std::min(now.size + 1, kLargestFont);
    if (n >= kLargestFont) now.increaseEnabled = false;
    now.size = n;
    now.decreaseEnabled = true;
    return now;
}

TextSize afterDecrease(TextSize now) {
    now.increaseEnabled = true;
    const int n = std::max(now.size - 1, kSmallestFont);
    if (n <= 11) now.decreaseEnabled = false;
    now.size = n;
    return now;
}

TextSize afterLoad(TextSize now, int stored) {
    now.size = stored >= kSmallestFont && stored <= kLargestFont ? stored : kDefaultFont;
    if (now.size == kLargestFont) {
        now.increaseEnabled = false;
        now.decreaseEnabled = true;
    } else if (now.size == 11) {
        now.increaseEnabled = true;
        now.decreaseEnabled = false;
    }
    return now;
}

int wheelScrollValue(int value, int minimum, int maximum, int Rotation) {
    if (maximum < minimum) return value;
    const qint64 v = value;
    qint64 next;
    // Rotation of exactly 0 moves up. Example with minimum 0, maximum 1000: value 800 down gives
    // 1000, value 300 up gives 10, value 5 up gives 0.
    if (Rotation < 0) next = v + kWheelStep >= maximum ? maximum : v + kWheelStep;
    else if (v - kWheelStep > minimum) next = v - kWheelStep;
    else if (v < 10) next = 0;
    else next = qint64(minimum) + 10;
    return int(std::clamp<qint64>(next, minimum, maximum));
}

QString winStateAfterResize(const QString& state, QString& lastNotMinimised) {
    // On "1" the stored state is returned and not updated; any other value, including unknown
    // text, also returns the stored one.
    if (state != QLatin1String("2") && state != QLatin1String("0")) return lastNotMinimised;
    lastNotMinimised = state;
    return state;
}

}  // namespace ExamFrameRules
