#pragma once
// Proportional relayout. Windows place their controls at absolute design
// geometry; calling ResizeForm at load and on every resize keeps every control
// in proportion to the window's inner area.

class QWidget;

namespace Modresizeform {

// A control parked at a negative Left when its window is recorded is stored this
// many pixels further right (75000 twips), and placed this far left of its scaled
// position while its Left is still negative.
inline constexpr int kHiddenOffset = 5000;

// Re-places the controls of window in proportion to its inner size.
//
// The first call for a window records its inner size (a main window's central
// widget, else the window itself) and the geometry of every control it has then;
// every later call scales that recorded geometry by the current inner size in
// whole percent: left and width by the width percent, top and height by the
// height percent, value * percent / 100 with integer division, so growth under
// 1 % moves nothing. The record is kept until the window is destroyed; a window
// loaded again is a new window that records its design geometry afresh.
//
// Controls are the window's child widgets in creation order, a container before
// the controls inside it. Not controls: other windows, widgets a Qt layout
// places, menu, tool and status bars, widgets named "qt_...", and whatever sits
// inside list, text, table, scroll-area, combo, spin, tab, stack, splitter and
// button widgets (Qt's own parts, placed by their owner). Controls created after
// the first call are left where they are; the window re-lays them itself. There
// are no line controls: a line is a thin frame and scales like any control.
//
// Kept by name (objectName, exact): "rtfScale", "RichTextBox1", "rtfPass",
// "rtfFail" keep Left and Width; "frarevtooltip", "lblrevtooltip",
// "PicDragType1", "piccorans" keep Width and Height; "lblsetans",
// "lblrevcorans" keep all four. A combo box keeps its height. A list box shows
// "Courier New" bold, at its own point size, from the first call on. Font sizes
// are otherwise left alone: windows set their text sizes after relayout.
//
// Does nothing while another relayout runs (a resize raised by the relayout
// itself), for a null window, and at a zero or negative inner size (nothing is
// recorded then either).
void ResizeForm(QWidget* window);

}  // namespace Modresizeform
