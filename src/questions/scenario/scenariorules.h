#pragma once
// Testlets ("TL") and simlets ("SML"): a main text with one to four sub-questions,
// each answered with one option ("S") or several ("M"). The two kinds keep the same
// rows in tables of their own; everything here works on either, without windows.

#include <QList>
#include <QString>

namespace ScenarioRules {

enum class Scenario { Testlet, Simlet };

// "TL" or "SML".
inline const QString kTestletCode = QStringLiteral("TL");
inline const QString kSimletCode = QStringLiteral("SML");
QString code(Scenario s);

// A question has at most this many sub-questions: the panels have four buttons.
inline constexpr int kMaxSubQuestions = 4;

struct MainRow {
    bool found = false;
    QString text;                          // testlet scenario, simlet task
    int count = 0;                         // sub-questions the question declares
    QString picture = QStringLiteral("NA"); // testlet picture, simlet exhibit ("NA": none)
};
MainRow mainRow(Scenario s, int qid);

struct SubQuestion {
    int subQid = 0;
    QString text;
    QString type;  // "S", "M"; any other code takes no answer
};
// In SubQid order.
QList<SubQuestion> subQuestions(Scenario s, int qid);

struct Option {
    int ansId = 0;
    QString text;
    bool ticked = false;  // stored as ticked in the running exam
    bool correct = false;
};
// The options of one sub-question in AnsId order (the order they are shown in).
QList<Option> options(Scenario s, int qid, int subQid);

// One sub-question judged by the choice kinds' own rules: "S" right with exactly its
// correct option ticked, "M" with the ticked set equal to the correct set. Without a
// correct option, or with another type code, it is wrong.
bool subQuestionRight(const QString& type, const QList<int>& ticked, const QList<int>& correct);

// The sub-questions numbered 1 to the declared count that are right by their stored
// ticks, and that count (0 without a main row).
struct Tally {
    int right = 0;
    int count = 0;
};
Tally tally(Scenario s, int qid);

// Right when every declared sub-question is; a question without its main row or
// with a count below 1 is wrong.
bool verdict(Scenario s, int qid);
// The share of right sub-questions, 0 to 1 (0 where the verdict finds no count).
double credit(Scenario s, int qid);

// Stores the ticks of one sub-question in one transaction: its earlier ticks
// cleared, the given AnsIds ticked, QuestIds.Attempted set when something is ticked,
// its score written and the question's verdict written to QuestIds.Incorrect.
// A sub-question of another type code stores no tick and no score. False (already
// reported) when the database refused; then nothing has changed.
[[nodiscard]] bool saveSubQuestion(Scenario s, int qid, int subQid, const QString& type, const QList<int>& ticked);

// Clears the stored ticks of one sub-question; its score and the verdict stay.
bool resetSubQuestion(Scenario s, int qid, int subQid);

// Clears the stored ticks and scores of every sub-question of the question.
bool clearQuestion(Scenario s, int qid);

// Registers testlets and simlets with the program's rules table.
void registerKinds();

}  // namespace ScenarioRules
