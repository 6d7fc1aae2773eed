#pragma once
// Correctness of the matching kind "D", which no window shows: its pairs stand in
// DragNDrop, and grading and the review list judge it here.

#include <QString>

namespace MatchRule {

// Right when every DragNDrop row of the question holds its own "Index" as the
// chosen answer (AnsSel). A question without rows has no correct answer: wrong.
bool storedMatchingRight(int qid);

inline const QString kCode = QStringLiteral("D");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace MatchRule
