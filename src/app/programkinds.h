#pragma once
// The GUI-free half of the composition root: registers every question kind's
// descriptor (verdict, credit, answered test, resets, result-file rows and their
// replay) with the kind table the rules, review list and result file walk. The
// program root calls it before it adds the panels and windows; the rule tests
// call it alone, without a window in the build.

namespace ProgramKinds {

// Runs once; later calls do nothing.
void registerAll();

}  // namespace ProgramKinds
