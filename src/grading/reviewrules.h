#pragma once
// What the review list reads and writes when it opens, as plain code over the
// database: the exam's rows, whether each question has a recorded answer, and the
// re-scoring of the kinds whose verdict the list brings up to date.

#include <QString>
#include <QVector>
#include <optional>

namespace ReviewRules {

// Whether a question of the given kind has a recorded answer; none for a kind the
// list has no test for (its row gets no mark).
std::optional<bool> answered(const QString& code, int qid);

// The same, with the kind read from Questions; false for a question without a row
// or of a kind without a test.
bool chkQuesAnswered(int qid);

// The kinds whose verdict the list writes again at every opening.
bool rescored(const QString& code);

struct Row {
    int index = 0;  // QuestIds."Index"
    int qid = 0;
    bool found = false;  // the question's row exists in Questions
    QString qType;
    bool inExamBookmarks = false;   // BookMarkExam holds it
    bool inLearnBookmarks = false;  // BookMark holds it
    bool storedBookmarked = false;  // QuestIds.Bookmarked as read
    bool storedWrong = false;       // QuestIds.Incorrect as read
    std::optional<bool> answered;   // the answered mark; none: no mark (see answered)
    // The verdict of a kind judged by its whole-exam read (none: judged by its rule).
    std::optional<bool> examVerdict;
    bool judgedByExamRead = false;
};

// Every row of the running exam in "Index" order, with its answered mark: the kinds
// with a whole-exam read are judged by it at once, the others by their own test once
// per question. A read that failed has been recorded.
QVector<Row> examRows();

// The question's text as the list shows it, read when its row is first drawn: a long
// exam reads the names on screen, not all of them. Empty when it cannot be read (the
// row itself was read at opening; a paint is no place for a message).
QString questionName(int qid);

// The row is shown as bookmarked: an exam-mode bookmark in either mode, a learn-mode
// one only in learn mode.
bool shownBookmarked(const Row& row, bool examMode);

// The QId at a position of the exam, if the position holds one.
std::optional<int> qidAt(int index);

// The writes of one opening, in one transaction: QuestIds.Bookmarked from the
// mode's bookmark table for every row, and the verdicts of the re-scored kinds.
// A refused write has been reported; nothing of the opening is then kept.
[[nodiscard]] bool writeOpeningFlags(const QVector<Row>& rows, bool examMode);

}  // namespace ReviewRules
