#pragma once
// The composition root: the one place that knows every question kind and every
// child window of the program, and registers them with the tables the lower
// layers walk. Nothing below includes this.

namespace ProgramKinds {

// Registers every kind's rules (verdict, answered test, resets, result-file rows)
// and its exam-window panel. Runs once; later calls do nothing.
void registerAll();

}  // namespace ProgramKinds
