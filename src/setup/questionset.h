#pragma once
// Builds the exam tables QuestIds and AnsIds from a question source: the
// questions in QId order or drawn at random, their options in stored or
// shuffled order. Plain code over the database, used by the mode window and
// the learn-mode settings.

#include <QString>
#include <cstdint>
#include <functional>

namespace QuestionSet {

// Where the questions of an exam come from.
enum class Source { Questions, BookMark, CustQues };

// The table name the set-up windows pass ("Questions", "BookMark", "cust_ques").
QString tableName(Source source);

// Questions the source can give: bookmarks and custom-list rows count only when
// their question exists (and, for bookmarks, is not marked deleted).
int sourceCount(Source source);

// Reports the builder's progress (2 before the range is read, 3, 4 and 5 after it
// on the random path, 9 when the answer order is built).
using Progress = std::function<void(int)>;

struct Result {
    bool ok = false;  // false after a database failure (already reported; tables unchanged)
    int placed = 0;   // questions placed in QuestIds
};

// Empties QuestIds and AnsIds and fills them in one transaction.
// The range is intMaxQuests questions from the 1-based position intStartInd of the
// source in QId order (to the source's end for the Final Exam, gblnFinalExam, which
// this call clears). Random questions are the range shuffled (the Final Exam keeps
// the first intMaxQuests of the shuffled range). In exam mode (gblnExamMode) each row
// carries the question's difficulty code. A source shorter than asked gives fewer rows.
Result FetchQuest(Source source, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd,
                  const Progress& progress = {});

// Fills AnsIds for every row of QuestIds in QuestIds order: each question's options
// in ascending Answers order or shuffled, numbered on across the whole exam.
// Runs inside the caller's transaction.
[[nodiscard]] bool RandAns(bool blnRandAns);

// Seeds the program's one generator (RandomGen), which all draws use.
void seedGenerator(std::uint32_t seed);

}  // namespace QuestionSet
