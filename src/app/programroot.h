#pragma once
// The composition root: the one place that knows every question kind and the
// windows of the program, and registers them with the tables and hand-overs the
// lower layers walk. Nothing below includes this.

namespace ProgramRoot {

// Registers every kind's descriptor (verdict, answered test, resets, result-file
// rows and replay) and its exam-window panel, and installs the hand-overs between
// windows (exam start, score report, saved-results list, login window). Runs once;
// later calls do nothing. The child windows over the exam are installed apart
// (ChildWindows::installProgramWindows), as tests install stand-ins for them.
void registerAll();

}  // namespace ProgramRoot
