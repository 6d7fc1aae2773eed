#pragma once
// The one table of correctness rules, by question-type code (compared exactly).
// Plain code over the database, no windows: the kinds' savers, the review list and
// grading all judge through it, so a question is judged alike everywhere.

#include "exam/savedanswer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>

namespace KindRules {

struct Rule {
    // Right or wrong, from what the database holds for the question.
    std::function<bool(int qid)> verdict;
    // The share of the question earned, 0 to 1, for kinds that give partial credit
    // (empty: 1 or 0 from the verdict).
    std::function<double(int qid)> credit;
};

// What a kind's whole-exam judge gives for one question.
struct ExamMark {
    bool right = false;
    bool answered = false;
};
// A question of the exam and its type code.
struct ExamQuestion {
    int qid = 0;
    QString code;
};
// Judges at once the exam's questions of the kinds that share it (given, each once), the
// same as verdict and answered one question at a time: marks gets one mark per question,
// in the order given. False when a read failed (recorded).
using ExamJudge = std::function<bool(const QList<ExamQuestion>& questions, QList<ExamMark>* marks)>;

// All a kind is known by below the windows: its rule and the rest of what the exam,
// the review list and the result file know of it.
struct Descriptor : Rule {

    // True when the question holds an answer of the candidate (empty: never).
    std::function<bool(int qid)> answered;
    // Judges every exam question of the kind at once, so grading and the review list cost
    // the exam's rows read once rather than reads per question. Kinds registered with the
    // same examJudgeGroup share one run. Empty: the kind is judged one question at a time.
    ExamJudge examJudge;
    QString examJudgeGroup;
    // The review list writes the verdict afresh before it lists the question.
    bool rescoredInReview = false;
    // Statements that clear the kind's answers of the last exam, and the same when a
    // saved result is put back (empty: resetStatements), where a drawn order stays.
    QStringList resetStatements;
    QStringList replayResetStatements;

    // Answers the kind keeps in files outside the database, named by its rows (the
    // router simulation's transcripts). An exam start reads their paths before its
    // reset, runs `forget` with the reset's statements, and deletes the files once the
    // reset is committed; a saved result put back leaves both files and names. Saving
    // a result keeps a copy of each question's file with the result.
    struct AnswerFiles {
        std::function<QStringList()> paths;  // from the rows that name a file
        QString forget;                      // clears those names
        std::function<QString(int qid)> of;  // the question's file; empty when none is named
    };
    std::optional<AnswerFiles> answerFiles;

    // The kind's rows in a result file: each read is bound to the question id and
    // gives one line per column, with the key of that column, in the order written.
    struct ResultRows {
        QString sql;
        QList<const char*> keys;
    };
    QList<ResultRows> resultRows;
    // The reader's part of those rows. An "anssel" line is typed text, kept as it stands
    // (the fill-in kinds), rather than a whole number.
    bool typedAnsSel = false;
    // The line that names the sub-question each "anssel" line answers (testlets, simlets):
    // an "anssel" before it is refused. None: the kind has no sub-questions.
    std::optional<ResultFile::Key> subQuestionKey;

    // Adds a row of values to a statement (one "?" per value) that the replay runs for all
    // the rows added to it at once, in the order added.
    using Run = std::function<void(const char* sql, std::initializer_list<QVariant> row)>;
    // Puts a question's answer lines of a saved result back; empty: they carry nothing for it.
    std::function<void(const ResultFile::SavedQuestion& question, const Run& run)> replay;

    // The bank rows the kind's lines are checked against, read once for all the
    // questions of the kind that a saved result holds: each read has one parameter,
    // bound to the JSON array of their ids, and gives rows whose first column is the
    // question id.
    QStringList bankReads;
    // Before anything is put back: the first line of a question's block that the kind's
    // saver never writes or the bank contradicts (an answer, sub-question, slot or node
    // the question does not have, a value repeated or out of range, more ticks than the
    // question takes); none when the block fits. bank[i] holds the question's rows of
    // bankReads[i], without the id column. Empty hook: every block fits.
    std::function<std::optional<ResultFile::Refusal>(const ResultFile::SavedQuestion& question, const ResultFile::BankRows& bank)>
        validate;
};

// Registers (or replaces) the whole descriptor of a type code: each kind registers
// its own from its files, called once at start-up.
void registerKind(const QString& code, Descriptor descriptor);
// Registers (or replaces) only the verdict and credit of a type code, keeping the
// rest of its descriptor but its whole-exam judge (it judges by the old rule); tests
// put stand-in rules in this way.
void add(const QString& code, Rule rule);
void remove(const QString& code);
bool has(const QString& code);
// The descriptor of a code (empty when none).
Descriptor rule(const QString& code);
// The same without a copy, for loops over many questions: valid until the table next
// changes; null when none.
const Descriptor* find(const QString& code);
// Every registered code with its descriptor, in code order.
QList<QPair<QString, Descriptor>> all();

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

// A question judged once: whether it is right and the share it earns. A kind with
// partial credit is right when it earns the whole question.
struct Judgement {
    bool right = false;
    double credit = 0;
};
// Runs the kind's rule once; none as for verdict.
std::optional<Judgement> judge(const QString& code, int qid);

// What the kinds' whole-exam judges give for the exam's questions. Each judge runs once;
// one that failed has been recorded and leaves its questions without a mark, with
// failed set.
struct ExamMarks {
    // One per question of the exam given, in its order: none for a kind without a judge
    // or whose judge failed.
    QList<std::optional<ExamMark>> marks;
    QSet<QString> codes;  // the kinds judged here, failed or not
    bool failed = false;
    QList<int> qids;  // the exam's questions, in the order of marks
    // The mark of a question by its id: a search, for checks rather than loops.
    std::optional<ExamMark> of(int qid) const;
};
// For the exam's questions as the caller read them, or as QuestIds and Questions hold
// them (in "Index" order).
ExamMarks examMarks(const QList<ExamQuestion>& exam);
ExamMarks examMarks();

// Type codes as read in bulk: one shared text per code, so a long exam holds each once.
class CodeTexts {
public:
    QString of(QByteArrayView bytes);

private:
    QList<std::pair<QByteArray, QString>> m_codes;
};

// A value per type code for a loop over an exam's questions: the codes are few, so a
// look-up compares the short codes in turn, far cheaper than hashing one per question.
template <class T>
class ByCode {
public:
    const T* find(const QString& code) const {
        for (const auto& [c, value] : m_items)
            if (c == code) return &value;
        return nullptr;
    }
    // The code's value, made by make(code) the first time it is asked.
    template <class Make>
    const T& get(const QString& code, Make make) {
        if (const T* v = find(code)) return *v;
        m_items.append({code, make(code)});
        return m_items.last().second;
    }

private:
    QList<std::pair<QString, T>> m_items;
};

// The question's type code from Questions (empty when it has no row).
QString typeOf(int qid);

// Helpers for the kinds' answered tests: a count read bound to the question id is
// not 0; the first value a read gives is neither null nor empty.
bool countNotZero(const QString& sql, int qid);
bool firstValueFilled(const QString& sql, int qid);

// Writes the verdict of a question to QuestIds.Incorrect (1 = wrong). Nothing is
// written for a code without a rule. False when the database refused, or when the
// question could not be read (then nothing is written either).
[[nodiscard]] bool writeVerdict(const QString& code, int qid);

}  // namespace KindRules
