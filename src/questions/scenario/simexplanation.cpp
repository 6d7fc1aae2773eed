#include "simexplanation.h"

#include "grading/examwindows.h"

namespace SimExplanation {

// The explanation windows read the question from the run state themselves; until
// they take a question and a "no time label" flag, the child-window entry is it.
void show(int) { ChildWindows::show(ChildWindows::Kind::ExplanationText); }

void closeIfOpen() { ChildWindows::unload(ChildWindows::Kind::ExplanationText); }

}  // namespace SimExplanation
