#pragma once
// Correctness of single-choice ("S") and multiple-choice ("M") answers. One rule per
// kind, shared by the exam window, the review list and grading.

#include "exam/kindrules.h"

#include <QHash>
#include <QList>
#include <QString>

namespace ChoiceRules {

// Right when exactly one option is chosen and it is a correct one. A question
// without a correct option can never be answered right.
bool singleChoiceRight(const QList<int>& chosen, const QList<int>& correct);

// Right when the chosen options are exactly the correct ones: a wrong tick beside
// all the right ones makes the answer wrong, so ticking every box earns nothing.
// A question without a correct option can never be answered right.
bool multipleChoiceRight(const QList<int>& chosen, const QList<int>& correct);

// The "Index" values of the question's correct options, in "Index" order.
QList<int> correctAnswers(int qid);
// The stored choice of the question (AnsSelected), in ascending order.
QList<int> chosenAnswers(int qid);

// The rules above for every exam question of the two kinds at once (a judge of the
// rules table): the chosen options and the correct ones read once each.
[[nodiscard]] bool judgeExam(const QList<KindRules::ExamQuestion>& questions, QList<KindRules::ExamMark>* marks);

// The rules above applied to what the database holds for the question.
bool storedSingleChoiceRight(int qid);
bool storedMultipleChoiceRight(int qid);

// Stores the choice of an "S" or "M" question in one transaction: its AnsSelected
// rows replaced, QuestIds.Attempted set when something is chosen (never cleared),
// and the verdict of KindRules written to QuestIds.Incorrect. False (already reported to the
// candidate) when the database refused; then nothing has changed.
[[nodiscard]] bool saveChoice(int qid, bool multiple, const QList<int>& chosen);

inline const QString kSingleCode = QStringLiteral("S");
inline const QString kMultipleCode = QStringLiteral("M");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace ChoiceRules
