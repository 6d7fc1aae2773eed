#pragma once
// What the exam window reads and writes, as plain operations over the database,
// so the rules can be checked without a window.

#include <QList>
#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace ExamData {

// ---- Exam start ------------------------------------------------------------

// Wipes the answers of the previous exam: every kind's per-exam answer state and
// the names of the files kinds keep answers in (the router simulation's
// transcripts), in one transaction; those files are deleted once that has been
// committed (a missing file is skipped). False when the database refused
// (reported; nothing changed).
[[nodiscard]] bool resetAnswerState();

// The statements of resetAnswerState without their transaction, for a caller that
// runs them inside its own; keepMatchingOrder (a saved result put back) runs each
// kind's replay reset instead, which leaves DragNDrop.AnsRand and the names of the
// answer files as they are.
[[nodiscard]] bool resetAnswerRows(bool keepMatchingOrder);

struct ExamSwitches {
    bool previous = true;
    bool review = true;
};
ExamSwitches readSwitches();

// Number of rows in QuestIds: the exam's real size.
int questionCount();

// ---- Clock -----------------------------------------------------------------

struct Clock {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
// The clock at the start of an exam of the given minutes, one second short of
// them (60 gives 00:59:59). Nothing for a duration below one minute.
std::optional<Clock> clockStart(int minutes);
// One second less; false when the time is over (the clock is then left as it was).
bool tick(Clock& c);
// "hh:mm:ss".
QString format(const Clock& c);

// ---- Questions -------------------------------------------------------------

struct Row {
    int index = 0;  // QuestIds."Index"
    int qid = 0;
};

enum class Walk { All, Bookmarked, Unanswered, Incorrect };

// The next (or previous) question of the walk after (before) position index.
std::optional<Row> neighbour(Walk walk, int index, bool forward);
// The first question of the walk.
std::optional<Row> first(Walk walk);
// How many questions the walk holds.
int walkCount(Walk walk);

struct Header {
    bool found = false;
    QString catName;
    QString qName;
    QString diffLevel;
    QString qType;
    QString exhibitPath;
    QString expln;
};
// The question with its category; not found when either row is missing.
Header readHeader(int qid);

struct Option {
    int index = 0;  // Answers."Index"
    QString text;
};
// The options of a choice question in this exam's display order (AnsIds."Index").
QVector<Option> displayOptions(int qid);

// The HTML explanation page of a question, or the empty text when it has none.
QString htmlExplanationPath(int qid);

// A movie exhibit: its extension, after the last dot and ignoring case, is "swf"
// or a common video format.
bool isMovieExhibit(const QString& path);

// The question's explanation as shown in the read-only modes: "Explanation", a line
// break and the text; empty when there is none.
QString explanationText(int qid);

struct AnswerStatus {
    bool attempted = false;
    bool incorrect = false;
};
AnswerStatus answerStatus(int qid);

// The stored text size, when the table holds a row.
std::optional<int> userFontSize();
// Stores the text size in every row of user_font (the table holds one); a table
// without a row stays empty. False when the database refused (reported).
[[nodiscard]] bool saveUserFontSize(int size);

// ---- Marks and bookmarks ---------------------------------------------------

// Learn-mode bookmarks live in BookMark, exam-mode ones in BookMarkExam.
enum class BookmarkTable { Learn, Exam };
int bookmarkCount(BookmarkTable table, int qid);
// Both tables' counts for one question in one read: {exam mode, learn mode}.
std::pair<int, int> bookmarkCounts(int qid);
// Stores a box's state: ticked adds the question's row when it has none, unticked
// removes it.
[[nodiscard]] bool setBookmark(BookmarkTable table, int qid, bool ticked);
// Replaces the question's rows by one fresh row (without a Deleted mark).
[[nodiscard]] bool renewBookmark(BookmarkTable table, int qid);
// QuestIds.Bookmarked follows the mode's table: 1 while the question has a row
// there, 0 once its bookmark is removed, so the bookmarked walk holds only
// questions that are bookmarked now.
[[nodiscard]] bool markBookmarked(bool examMode, int qid);
// At the end of an exam: learn-mode rows marked Deleted and every exam-mode row go.
[[nodiscard]] bool clearEndOfExamBookmarks();

}  // namespace ExamData
