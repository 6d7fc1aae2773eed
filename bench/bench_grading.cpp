// Grading a finished exam on a large bank: every question judged through the rules
// table and the verdicts written, without a window, from the stale verdicts the exam's
// last Next leaves.

#include "db/database.h"
#include "grading/grading.h"
#include "platform/msgbox.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

constexpr int kExamSize = 60;

int bankSize() { return BenchSupport::scaled(100000); }

// Spread over the bank, so the exam mixes both kinds and many categories.
int qidAt(int p) { return 1 + (p * 1657) % bankSize(); }

// The exam: 60 positions, each with one or two options chosen, some right, some wrong.
bool fillExam(QSqlDatabase db) {
    QSqlQuery q(db);
    bool ok = db.transaction();
    QRandomGenerator rng(23);
    for (int p = 1; ok && p <= kExamSize; ++p) {
        q.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"));
        q.addBindValue(p);
        q.addBindValue(qidAt(p));
        ok = q.exec();
        const int picks = 1 + int(rng.bounded(2));
        for (int k = 0; ok && k < picks; ++k) {
            q.prepare(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"));
            q.addBindValue(qidAt(p));
            q.addBindValue(1 + int(rng.bounded(4)));
            ok = q.exec();
        }
    }
    return ok && db.commit();
}

bool setUp() {
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-grading"), bankSize(), fillExam);
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    return ok;
}

void BM_GradeExam60(benchmark::State& state) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    for (auto _ : state) {
        state.PauseTiming();
        if (!Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0")))
            return BenchSupport::skip(state, QStringLiteral("the verdicts could not be made stale"));
        state.ResumeTiming();
        const Grading::Outcome o = Grading::GradeExam(true);
        if (o.questions != kExamSize || o.writeFailed) return BenchSupport::skip(state, QStringLiteral("grading did not judge the whole exam"));
        benchmark::DoNotOptimize(o.score);
    }
}

}  // namespace

BENCHMARK(BM_GradeExam60)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
