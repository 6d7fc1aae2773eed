#pragma once
// How the set-up windows hand an exam over to the exam window.

#include <QString>

namespace ExamStart {

// Loads the exam window, whose load starts the exam from the rows of QuestIds
// and AnsIds just built, gives it its caption (an empty one keeps its own), ticks
// its learn-mode bookmark box when every question comes from the bookmarks, and
// shows it (not modal).
// False when the exam could not start (nothing was opened).
bool OpenExamWindow(const QString& caption, bool tickLearnBookmark);

// Unloads the exam window and the windows that belong to a running exam,
// each with its own unload handling (the mode window's close box).
void UnloadExamWindows();

}  // namespace ExamStart
