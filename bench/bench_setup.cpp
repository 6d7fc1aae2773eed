// The question-set builder over banks of 10,000, 100,000 and 1,000,000 choice
// questions: a numbered exam, the Final Exam (also the first after the program starts)
// and a learn-mode test of every question.
#include "db/database.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <QUrl>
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

// The first exam chosen after the program has started (its connection opened afresh,
// untimed): the one choice that counts the bank.
void firstExamAfterStart(benchmark::State& state, int bankSize, bool final) {
    if (!bigBank(bankSize)) return skip(state, QStringLiteral("no bank"));
    const QString path = QUrl(Db::gcnnDB().databaseName()).toLocalFile();
    Module1::gblnExamMode = true;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = Db::openConnection(path).ok;
        state.ResumeTiming();
        if (!started) return skip(state, QStringLiteral("the bank could not be opened again"));
        Module1::gblnFinalExam = final;
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, kExamSize, true, false, 1);
        if (!r.ok || r.placed != kExamSize) return skip(state, QStringLiteral("exam not built"));
    }
    Module1::gblnExamMode = Module1::gblnFinalExam = false;
}

// The choice of an exam costs the same on any bank: 10,000 questions is the yardstick.
void BM_NumberedExam60_10k(benchmark::State& state) { numberedExam(state, 10000); }
void BM_NumberedExam60(benchmark::State& state) { numberedExam(state, 100000); }
void BM_NumberedExam60_1M(benchmark::State& state) { numberedExam(state, 1000000); }
void BM_FinalExam60_10k(benchmark::State& state) { finalExam(state, 10000); }
void BM_FinalExam60(benchmark::State& state) { finalExam(state, 100000); }
void BM_FinalExam60_1M(benchmark::State& state) { finalExam(state, 1000000); }
void BM_FirstNumberedExam60_10k(benchmark::State& state) { firstExamAfterStart(state, 10000, false); }
void BM_FirstNumberedExam60_1M(benchmark::State& state) { firstExamAfterStart(state, 1000000, false); }
void BM_FirstFinalExam60_10k(benchmark::State& state) { firstExamAfterStart(state, 10000, true); }
void BM_FirstFinalExam60_1M(benchmark::State& state) { firstExamAfterStart(state, 1000000, true); }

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

}  // namespace

BENCHMARK(BM_NumberedExam60_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberedExam60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberedExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam60_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstNumberedExam60_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstNumberedExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFinalExam60_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFinalExam60_1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnAll100k)->Unit(benchmark::kMillisecond);
