// The mode window on a bank large enough for 20,000 numbered exams.

#include "benchsupport.h"
#include "db/database.h"
#include "platform/windows.h"
#include "setup/frmmode.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QGroupBox>
#include <memory>

namespace {

constexpr int kExams = 20000;
constexpr int kQuestionsPerExam = 60;

// Only the count of questions matters to the window: bare rows suffice.
bool setUp() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ok = false;
    if (env) return ok && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] {
        Windows::unload<frmMode>();
        BenchSupport::settle();
        env.reset();
    });
    ok = env->openDatabase() &&
         Db::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO Questions (QId, CatInd) SELECT i, 1 FROM n"),
                  {kExams * kQuestionsPerExam});
    return ok;
}

void BM_ModeWindowOpen20000Exams(benchmark::State& state) {
    if (!setUp()) return state.SkipWithError("bank could not be built");
    for (auto _ : state) {
        frmMode* mode = Windows::load<frmMode>();
        mode->show();
        state.PauseTiming();
        if (mode->mintExams != kExams) return state.SkipWithError("the window does not offer every exam");
        Windows::unload<frmMode>();
        BenchSupport::settle();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ModeWindowOpen20000Exams)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
