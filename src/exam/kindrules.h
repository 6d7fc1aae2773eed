#pragma once
// The one table of correctness rules, by question-type code (compared exactly).
// Plain code over the database, no windows: the kinds' savers, the review list and
// grading all judge through it, so a question is judged alike everywhere.

#include <QString>
#include <functional>
#include <optional>

namespace KindRules {

struct Rule {
    // Right or wrong, from what the database holds for the question.
    std::function<bool(int qid)> verdict;
    // The share of the question earned, 0 to 1, for kinds that give partial credit
    // (empty: 1 or 0 from the verdict).
    std::function<double(int qid)> credit;
};

// Registers (or replaces) the rule of a type code. The program's own kinds are
// registered on first use; tests may add their own.
void add(const QString& code, Rule rule);
void remove(const QString& code);
bool has(const QString& code);

// The verdict for a question of the given code; none for a code without a rule, and
// none when the rule could not read the question (the failure is recorded for the
// window to report: a question that cannot be read is never counted wrong).
std::optional<bool> verdict(const QString& code, int qid);
// The same, with the code read from Questions.
std::optional<bool> verdict(int qid);

// The credit for a question of the given code: its kind's own, else 1 or 0 from
// the verdict; none for a code without a rule or a question that could not be read.
std::optional<double> credit(const QString& code, int qid);
std::optional<double> credit(int qid);

// The question's type code from Questions (empty when it has no row).
QString typeOf(int qid);

// Writes the verdict of a question to QuestIds.Incorrect (1 = wrong). Nothing is
// written for a code without a rule. False when the database refused, or when the
// question could not be read (then nothing is written either).
[[nodiscard]] bool writeVerdict(const QString& code, int qid);

}  // namespace KindRules
