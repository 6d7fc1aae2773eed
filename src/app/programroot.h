#pragma once
// The composition root: the one place that knows every question kind and the
// windows of the program, and registers them with the tables and hand-overs the
// lower layers walk. Nothing below includes this.

#include <QStringList>

namespace ProgramRoot {

// Registers every kind's descriptor (verdict, answered test, resets, result-file
// rows and replay) and its exam-window panel, and installs the hand-overs between
// windows (exam start, score report, saved-results list and a reopened result,
// login window). Runs once; later calls do nothing. The child windows over the exam
// are installed apart (installChildWindows), as tests install stand-ins for them.
void registerAll();

// Installs the entries of the program's own child windows over the exam (review list,
// explanation and movie windows, router simulation, picture drag-and-drop, feedback)
// and has every start settle the folders of saved results and transcripts. Called once
// at start-up.
void installChildWindows();

// Every entry of the tables the two calls above fill that is still empty, by name
// ("hand-over: showSavedResults", "movie: closeAtTimeOut"): a missing one would be a
// button that does nothing, so the start stops and names them.
QStringList missingHooks();

}  // namespace ProgramRoot
