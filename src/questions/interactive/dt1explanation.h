#pragma once
// The picture drag-and-drop window's way to the explanation windows: the one seam
// between the two. The window calls show() from its explanation button and
// closeIfOpen() first at the exam's time-out, so an explanation opened from it
// never outlives it.
//
// Both go through the explanation windows' hand-over entries
// (ChildWindows::Kind::ExplanationText / ExplanationHtml, shown from a child window).
// An explanation opened from here is shown without its time label: the exam's clock
// neither updates it nor records it as open; only this seam closes it.

#include "exam/childwindows.h"

namespace Dt1Explanation {

// Shows the explanation of the question the window was opened for, modally: its
// HTML page when the question has only a page (Expln "NA" and a page path), else
// its text. Returns when the explanation window has closed.
void show(const ChildWindows::Opening& opening);

// Closes the explanation window show() opened, if one is open.
void closeIfOpen();

// Whether an explanation window opened by show() is open.
bool isOpen();

}  // namespace Dt1Explanation
