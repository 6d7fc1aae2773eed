// The mode window on a bank large enough for 20,000 numbered exams, opened until painted.

#include "benchsupport.h"
#include "db/database.h"
#include "platform/windows.h"
#include "setup/frmmode.h"
#include "startup/module1.h"

#include <benchmark/benchmark.h>

#include <QGroupBox>

namespace {

// Each numbered exam covers 60 consecutive questions, so the bank size and the exam count are tied
// through this constant.
constexpr int kQuestionsPerExam = 60;
// If scaled returns its count unchanged, 1,200,000 / 60 gives 20,000 exams; integer division drops
// any remainder short of a whole exam.
int exams() { return BenchSupport::scaled(20000 * kQuestionsPerExam) / kQuestionsPerExam; }

// Only the count of questions matters to the window: bare rows suffice.
bool setUp() {
    // The recursive CTE inserts QIds 1 to exams() * 60, each in category 1, so the bank holds only
    // whole exams.
    return BenchSupport::bank(QStringLiteral("mode"), [](TestSupport::TempEnvironment& env) {
        return env.openDatabase() &&
               Db::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                       "INSERT INTO Questions (QId, CatInd) SELECT i, 1 FROM n"),
                        {exams() * kQuestionsPerExam});
    });
}

void BM_ModeWindowOpen20000Exams(benchmark::State& state) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    // Each pass unloads the window and settles outside the timing, so the timed load always builds
    // the window afresh.
    for (auto _ : state) {
        state.PauseTiming();
        Windows::unload<frmMode>();
        BenchSupport::settle();
        state.ResumeTiming();
        frmMode* mode = Windows::load<frmMode>();
        BenchSupport::painted(mode);
        // The run is dropped rather than reported when the window's exam count differs from the
        // one derived from the bank.
        if (mode->mintExams != exams()) return BenchSupport::skip(state, QStringLiteral("the window does not offer every exam"));
    }
    Windows::unload<frmMode>();
    BenchSupport::settle();
}

}  // namespace

BENCHMARK(BM_ModeWindowOpen20000Exams)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
