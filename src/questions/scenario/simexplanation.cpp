#include "simexplanation.h"

#include "exam/childwindows.h"

namespace SimExplanation {

// The explanation window reads the shown question from the run state, which is the
// simulation window's question; shown from a child window, it has no time label.
void show(int) { ChildWindows::showFromChild(ChildWindows::Kind::ExplanationText); }

// Through its own Close, which ends its modal display before the window under it goes.
void closeIfOpen() { ChildWindows::closeAtTimeOut(ChildWindows::Kind::ExplanationText); }

}  // namespace SimExplanation
