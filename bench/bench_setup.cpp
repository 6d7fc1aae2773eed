// The question-set builder over a bank of 100,000 choice questions.
#include "bankformat.h"
#include "db/database.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "benchsupport.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBankSize = 100000;

// One synthetic bank per benchmark process, in its own temporary data folder.
bool bigBank() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ready = false;
    if (env) return ready && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] { env.reset(); });
    QString error;
    ready = env->openDatabase() && Bank::writeSynthetic(Db::gcnnDB(), kBankSize, 12, 20260327u, &error);
    if (!ready) qWarning("synthetic bank: %s", qPrintable(error));
    QuestionSet::seedGenerator(7u);
    return ready;
}

void BM_NumberedExam60(benchmark::State& state) {
    if (!bigBank()) return state.SkipWithError("no bank");
    Module1::gblnExamMode = true;
    int exam = 0;
    for (auto _ : state) {
        const int start = (exam++ % (kBankSize / 60)) * 60 + 1;
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, 60, true, false, start);
        if (!r.ok || r.placed != 60) return state.SkipWithError("numbered exam not built");
    }
    Module1::gblnExamMode = false;
}
BENCHMARK(BM_NumberedExam60)->Unit(benchmark::kMillisecond);

void BM_FinalExam60(benchmark::State& state) {
    if (!bigBank()) return state.SkipWithError("no bank");
    Module1::gblnExamMode = true;
    for (auto _ : state) {
        Module1::gblnFinalExam = true;
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, 60, true, false, 1);
        if (!r.ok || r.placed != 60) return state.SkipWithError("final exam not built");
    }
    Module1::gblnExamMode = false;
}
BENCHMARK(BM_FinalExam60)->Unit(benchmark::kMillisecond);

void BM_LearnAll100k(benchmark::State& state) {
    if (!bigBank()) return state.SkipWithError("no bank");
    Module1::gblnExamMode = false;
    for (auto _ : state) {
        const QuestionSet::Result r = QuestionSet::FetchQuest(QuestionSet::Source::Questions, kBankSize, true, true, 1);
        if (!r.ok || r.placed != kBankSize) return state.SkipWithError("learn-mode exam not built");
    }
}
BENCHMARK(BM_LearnAll100k)->Unit(benchmark::kMillisecond);

// The floor for BM_LearnAll100k: what FetchQuest does for learn mode over every question
// with shuffled questions and options, done by SQLite alone in one transaction.
void BM_LearnAll100kLimit(benchmark::State& state) {
    if (!bigBank()) return state.SkipWithError("no bank");
    for (auto _ : state) {
        Db::Transaction t;
        const bool ok =
            t.ok() && Db::exec(QStringLiteral("DELETE FROM QuestIds")) && Db::exec(QStringLiteral("DELETE FROM AnsIds")) &&
            // "Index" is the rowid: emptied tables number the rows 1, 2, ... in insertion order.
            Db::exec(QStringLiteral("INSERT INTO QuestIds (QId) SELECT QId FROM Questions ORDER BY random()")) &&
            Db::exec(QStringLiteral("INSERT INTO AnsIds (AnsId, Qid) SELECT a.\"Index\", a.QId "
                                    "FROM QuestIds x JOIN Answers a ON a.QId = x.QId ORDER BY x.\"Index\", random()")) &&
            t.commit();
        if (!ok) return state.SkipWithError("set-based fill failed");
    }
    if (Db::scalar(QStringLiteral("SELECT count(*) FROM AnsIds")).toInt() != 4 * kBankSize)
        state.SkipWithError("set-based fill incomplete");
}
BENCHMARK(BM_LearnAll100kLimit)->Unit(benchmark::kMillisecond);

}  // namespace
