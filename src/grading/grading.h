#pragma once
// Grading of a finished exam: plain code over the database, no windows. One run
// judges every question of QuestIds by its kind's rule (KindRules), writes the
// verdicts and gives the category rows and the total credit; the score values,
// pass or fail, the pass marker and the bar are plain functions of those.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace Grading {

// Nearest integer, a half going to the even neighbour (12.5 gives 12, 37.5 gives 38).
int roundHalfEven(double v);

// One category's counters while its questions are judged. The correct counter is
// rounded after every question, so a half-right testlet leaves 0 at 0 and raises 1
// to 2: the order of the questions matters, which is why they come in "Index" order.
struct CategoryTally {
    int questions = 0;
    int correct = 0;
    void add(double credit);
    // correct / questions * 100, rounded; 0 for a category without questions.
    int percent() const;
};

struct CategoryRow {
    int serial = 0;  // 1, 2, ... in the order shown
    int catInd = 0;
    QString name;  // "NA" when the category has no Categories row
    int percent = 0;
};

struct Outcome {
    QList<CategoryRow> rows;
    float score = 0;    // total credit of the exam
    int questions = 0;  // questions judged (QuestIds rows with a Questions row)
    int examSize = 0;   // QuestIds rows
    bool writeFailed = false;
};

// Judges every question of the exam: categories in CatInd order, questions within
// one in QuestIds."Index" order. With writeVerdicts, QuestIds.Incorrect of every
// question whose kind has a rule is written in one transaction; a refused write is
// reported once (writeFailed) and the outcome is still complete. A code without a
// rule counts as a question without credit and keeps its flag.
Outcome GradeExam(bool writeVerdicts);

// ---- Score values -----------------------------------------------------------

// The configuration row AdminConfig "Index" 1.
struct Config {
    int maxScore = 0;
    int passPercentage = 0;
};
std::optional<Config> readConfig();

struct Scores {
    int scoreObt = 0;
    int perObt = 0;
    int maxScore = 0;
    int passScore = 0;
    int gradePoints = 0;  // exam mode: correct answers, rounded and capped at n
};

// Exam mode over n questions (0 gives 0 %); credits beyond n count as n.
Scores examModeScores(float score, int n, const Config& config);
// Learn mode over the questions judged (0 gives 0 %); the maximum is 1000.
Scores learnModeScores(float score, int questions, const Config& config);

// A percentage equal to the pass percentage passes.
bool passed(int perObt, int passPercentage);

// The bar, the ruler's ticks and the pass marker share one scale: a percent is this
// many twips from the ruler's left edge, so 100 % ends 5900 twips along it.
constexpr int kTwipsPerPercent = 59;

// Where a percentage stands on the ruler, in twips inside the score frame.
int percentTwips(int percent, int scaleLeft);

// Left edge of the pass marker, in twips inside the score frame: on the ruler, at the
// pass percentage, so a candidate exactly at the pass mark sees the bar end there.
int markerLeftTwips(int passPercentage, int scaleLeft);

// The percentage bar inside the score frame, in twips: the obtained part and the
// rest, together as long as the ruler's 0 to 100.
struct Bar {
    bool passShown = true;
    bool failShown = true;
    int passLeft = 0, passWidth = 0;
    int failLeft = 0, failWidth = 0;
};
Bar barGeometry(int perObt, int scaleLeft);

// ---- Exam date and time -------------------------------------------------------

// The exam date as "d MMM yyyy" in English, from any form the run state holds it in:
// "MM-dd-yyyy" text, text already in the report's form, an ISO date, a date or
// date-time value. Text of no known form comes back as it is.
QString reportDate(const QVariant& value);
// The exam time as "hh:mm:ss" from a time or date-time value or text.
QString reportTime(const QVariant& value);

}  // namespace Grading
