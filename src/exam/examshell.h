#pragma once
// The rules of the exam window's frame around the questions: the text size
// commands, one wheel step of a panel's scroll bar, which scroll bar a frame's
// wheel moves, and the window state kept across a minimise. Plain data, no windows.

#include <QString>

namespace ExamShell {

// Question and answer text never leaves this range, whatever the order of the
// font buttons and the Increase/Decrease Font commands.
inline constexpr int kSmallestFont = 10;
inline constexpr int kLargestFont = 15;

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
// Decrease Font: one point smaller (never below the smallest size), disabled at
// 11 or less; Increase Font becomes available.
TextSize afterDecrease(TextSize now);
// The size read from the database before a question is shown, brought into range:
// the largest size disables Increase Font, 11 disables Decrease Font; any other
// size leaves the items as they are.
TextSize afterLoad(TextSize now, int stored);

// Scroll-bar units one wheel notch moves a panel.
inline constexpr int kWheelStep = 350;

// The value of a scroll bar after one wheel notch: Rotation < 0 (towards the user)
// moves down by a step, to the maximum once a step or less remains; otherwise up
// by a step, to 0 from below 10 and to minimum + 10 when a step or less remains.
// The result always lies within minimum..maximum.
int wheelScrollValue(int value, int minimum, int maximum, int Rotation);

// The scroll bar (by name) that the wheel moves over the frame named frameName
// while a question of kind type is shown; empty when the wheel moves nothing
// there. Both names and the type are compared exactly.
QString frameZoomBar(const QString& type, const QString& frameName);

// The window state to keep after a resize: state is "0" (normal), "1" (minimised)
// or "2" (maximised); a minimised window keeps the last state that was not
// minimised, which lastNotMinimised holds and follows.
QString winStateAfterResize(const QString& state, QString& lastNotMinimised);

}  // namespace ExamShell
