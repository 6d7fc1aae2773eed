// The question-set builder over banks of 100,000 and 1,000,000 choice questions: a
// numbered exam, the Final Exam and a learn-mode test of every question.
#include "db/database.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

namespace {

using BenchSupport::skip;

constexpr int kExamSize = 60;

bool bigBank(int size) {
    if (!BenchSupport::choiceBank(BenchSupport::scaled(size))) return false;
    QuestionSet::seedGenerator(7u);
    return true;
}

// The numbered exams of the bank in a scattered order, so the start positions fall all
// over it, as often at its end as at its beginning.
void numberedExam(benchmark::State& state, int bankSize) {
    if (!bigBank(bankSize)) return skip(state, QStringLiteral("no bank"));
    const int size = BenchSupport::scaled(bankSize);
    const qint64 exams = size / kExamSize;
    Module1::gblnExamMode = true;
    qint64 k = 0;
    for (auto _ : state) {
        const int start = int((k++ * 7919 + 1) % exams) * kExamSize + 1;
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, kExamSize, true, false, start);
        if (!r.ok || r.placed != kExamSize) return skip(state, QStringLiteral("numbered exam not built"));
    }
    Module1::gblnExamMode = false;
}

void finalExam(benchmark::State& state, int bankSize) {
    if (!bigBank(bankSize)) return skip(state, QStringLiteral("no bank"));
    Module1::gblnExamMode = true;
    for (auto _ : state) {
        Module1::gblnFinalExam = true;
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, kExamSize, true, false, 1);
        if (!r.ok || r.placed != kExamSize) return skip(state, QStringLiteral("final exam not built"));
    }
    Module1::gblnExamMode = false;
}

void BM_NumberedExam60(benchmark::State& state) { numberedExam(state, 100000); }
void BM_NumberedExam60_1M(benchmark::State& state) { numberedExam(state, 1000000); }
void BM_FinalExam60(benchmark::State& state) { finalExam(state, 100000); }
void BM_FinalExam60_1M(benchmark::State& state) { finalExam(state, 1000000); }

constexpr int kLearnAll = 100000;

void BM_LearnAll100k(benchmark::State& state) {
    if (!bigBank(kLearnAll)) return skip(state, QStringLiteral("no bank"));
    const int size = BenchSupport::scaled(kLearnAll);
    Module1::gblnExamMode = false;
    for (auto _ : state) {
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, size, true, true, 1);
        if (!r.ok || r.placed != size) return skip(state, QStringLiteral("learn-mode exam not built"));
    }
}

// The floor for BM_LearnAll100k: what FetchQuest does for learn mode over every question
// with shuffled questions and options, done by SQLite alone in one transaction.
void BM_LearnAll100kLimit(benchmark::State& state) {
    if (!bigBank(kLearnAll)) return skip(state, QStringLiteral("no bank"));
    const int size = BenchSupport::scaled(kLearnAll);
    for (auto _ : state) {
        Db::Transaction t;
        const bool ok =
            t.ok() && Db::exec(QStringLiteral("DELETE FROM QuestIds")) && Db::exec(QStringLiteral("DELETE FROM AnsIds")) &&
            // "Index" is the rowid: emptied tables number the rows 1, 2, ... in insertion order.
            Db::exec(QStringLiteral("INSERT INTO QuestIds (QId) SELECT QId FROM Questions ORDER BY random()")) &&
            Db::exec(QStringLiteral("INSERT INTO AnsIds (AnsId, Qid) SELECT a.\"Index\", a.QId "
                                    "FROM QuestIds x JOIN Answers a ON a.QId = x.QId ORDER BY x.\"Index\", random()")) &&
            t.commit();
        if (!ok) return skip(state, QStringLiteral("set-based fill failed"));
    }
    if (Db::scalar(QStringLiteral("SELECT count(*) FROM AnsIds")).toInt() != 4 * size)
        skip(state, QStringLiteral("set-based fill incomplete"));
}

}  // namespace

BENCHMARK(BM_NumberedExam60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberedExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnAll100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnAll100kLimit)->Unit(benchmark::kMillisecond);
