#pragma once
// The rules of the exam window's frame around the questions: the text size
// commands, one wheel step of a panel's scroll bar, and the window state kept
// across a minimise. Plain data, no windows.

#include <QString>

namespace ExamFrameRules {

// Question and answer text never leaves this range, whatever the order of the
// font buttons and the Increase/Decrease Font commands.
inline constexpr int kSmallestFont = 9;
inline constexpr int kLargestFont = 15;
// The size a stored value outside the range stands for.
inline constexpr int kDefaultFont = 12;

// The text size and the enabled state of Increase Font and Decrease Font.
struct TextSize {
    int size = 12;
    bool increaseEnabled = true;
    bool decreaseEnabled = true;
    bool operator==(const TextSize&) const = default;
};

// A font button: the size it names; the menu items keep their state.
TextSize afterFontButton(TextSize now, int size);
// Increase Font: one point larger, disabled once the largest size is reached;
// Decrease Font becomes available.
TextSize afterIncrease(TextSize now);
// Decrease Font: one point smaller, disabled at 11 or less (so 9 is reached only
// from the 10-point button); Increase Font becomes available.
TextSize afterDecrease(TextSize now);
// The size read from the database before a question is shown; one outside the
// range counts as the default size. The largest size disables Increase Font, 11
// disables Decrease Font; any other size leaves the items as they are.
TextSize afterLoad(TextSize now, int stored);

// Scroll-bar units one wheel notch moves a panel.
inline constexpr int kWheelStep = 350;

// The value of a scroll bar after one wheel notch: Rotation < 0 (towards the user)
// moves down by a step, to the maximum once a step or less remains; otherwise up
// by a step, to 0 from below 10 and to minimum + 10 when a step or less remains.
// The result always lies within minimum..maximum.
int wheelScrollValue(int value, int minimum, int maximum, int Rotation);

// The window state to keep after a resize: state is "0" (normal), "1" (minimised)
// or "2" (maximised); a minimised window keeps the last state that was not
// minimised, which lastNotMinimised holds and follows.
QString winStateAfterResize(const QString& state, QString& lastNotMinimised);

}  // namespace ExamFrameRules
