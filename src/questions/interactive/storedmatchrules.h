#pragma once
// The stored matching kind "D", which no window shows: the program only judges,
// lists, saves and puts back the pairs that stand in DragNDrop. (Matching by
// drag-and-drop, in a panel, is the kind "DT2" of dragmatchrules.)

#include <QString>

namespace StoredMatchRules {

// Right when every DragNDrop row of the question holds its own "Index" as the
// chosen answer (AnsSel). A question without rows has no correct answer: wrong.
bool storedMatchingRight(int qid);

inline const QString kCode = QStringLiteral("D");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace StoredMatchRules
