#pragma once
// Mouse-wheel routing. A window that scrolls its own panels by the wheel
// implements WheelTarget, hooks itself at load and unhooks at unload; every
// wheel notch that reaches the window then calls its MouseWheel.

#include <QRect>
#include <Qt>
#include <functional>

class QEvent;
class QTableView;
class QWidget;

namespace Modmousescroll {

// Wheel movement of one notch.
inline constexpr int kWheelDelta = 120;

// Bits of MouseKeys: the mouse buttons held and the Shift and Ctrl keys.
namespace MouseKey {
inline constexpr int LeftButton = 0x0001;
inline constexpr int RightButton = 0x0002;
inline constexpr int Shift = 0x0004;
inline constexpr int Control = 0x0008;
inline constexpr int MiddleButton = 0x0010;
inline constexpr int BackButton = 0x0020;
inline constexpr int ForwardButton = 0x0040;
}  // namespace MouseKey

// What a hooked window implements.
class WheelTarget {
public:
    virtual ~WheelTarget() = default;
    // One call per whole notch while the pointer is inside the window (at most
    // 20 for one event; none after MouseWheel has hidden or unhooked the window).
    // MouseKeys: MouseKey bits. Rotation: +120 when the wheel turns away from the
    // user (up), -120 towards the user (down). Xpos, Ypos: the pointer in global
    // screen pixels as Qt counts them (mapToGlobal gives the same), signed:
    // screens left of or above the primary one give negative values.
    virtual void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) = 0;
};

// Routes the wheel events that reach window (those its controls leave
// unhandled, as Qt passes an ignored wheel event on to the parent) to its
// MouseWheel, before the window's own handling; the event then goes on
// unchanged. window must also be a WheelTarget; false (and nothing hooked) when
// it is not or is null. Hooking a hooked window again changes nothing.
bool HookWheel(QWidget* window);

// Ends the routing for window; harmless for a window that is not hooked.
// A destroyed window is unhooked by itself.
void UnhookWheel(QWidget* window);

// The routing of one event of a hooked window: for a vertical wheel event,
// collects its movement into whole notches of 120 (high-resolution wheels and
// touchpads send parts of a notch) and, when the pointer lies inside the window
// (PointInWindow), calls MouseWheel once per notch. Always returns false: the
// event is handed on.
bool WheelWindowProc(QWidget* window, QEvent* event);

// True when the global screen point (x, y) lies in the widget's screen
// rectangle, all four edges included (the right and bottom edges are
// left + width and top + height, as the window system gives a window's
// rectangle). A window's rectangle includes its frame. False for null.
bool PointInWindow(const QWidget* widget, int x, int y);

// Pages a grid one screenful up (Rotation > 0) or down (Rotation <= 0); the
// other arguments are not used. The grid's horizontal header counts as its fixed
// row 0, so its rows are numbered from 1. A grid whose rows all fit does not move.
void ScrollGridByWheel(QTableView* grid, int MouseKeys, int Rotation, int Xpos, int Ypos);

// ---- Plain parts of the above, without windows ----

// The MouseKey bits for the buttons and keys of a wheel event.
int MouseKeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The edge-inclusive hit test of PointInWindow on a rectangle in screen pixels.
bool PointInRect(const QRect& rect, int x, int y);

// Collects wheel movement into whole notches.
class NotchCounter {
public:
    // Adds a movement (120 per notch, positive away from the user) and returns the
    // notches now complete, signed; the remainder waits for the next movement.
    // Turning the other way drops what was collected in the old direction.
    int add(int delta);

private:
    int m_pending = 0;
};

// The grid paging of ScrollGridByWheel. rows counts the fixed row 0; topRow is
// the first scrollable row shown; rowVisible(r) tells whether row r is shown.
// The step is the number of row-0 heights the grid holds, reduced until
// row topRow + step is shown; the result is topRow - step but at least 1 for
// Rotation > 0, else topRow + step but at most rows - 1. topRow is returned when
// the step exceeds rows or cannot be formed.
int GridTopRowAfterWheel(int gridHeight, int fixedRowHeight, int rows, int topRow, int Rotation,
                         const std::function<bool(int)>& rowVisible);

}  // namespace Modmousescroll
