#include "simexplanation.h"

#include "exam/childwindows.h"

namespace SimExplanation {

// Shown from a child window, it has no time label.
void show(const ChildWindows::Opening& opening) { ChildWindows::showFromChild(ChildWindows::Kind::ExplanationText, opening); }

// Through its own Close, which ends its modal display before the window under it goes.
void closeIfOpen() { ChildWindows::closeAtTimeOut(ChildWindows::Kind::ExplanationText); }

}  // namespace SimExplanation
