// Long pastes into a router task's console, by shape (tests/questions/pasteshapes.h):
// each iteration types the session on a console started from the task's starting
// file, as the simulation window does, and judges the transcript it leaves, as Save
// and Close does. Beside the time: the typing's average per line, the judge's time,
// the verdict, and the process's peak resident memory over the iterations. The smoke
// run types a tenth of each paste.

#include "../tests/questions/pasteshapes.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <functional>

namespace {

void typeAndJudge(benchmark::State& state, const std::function<PasteShapes::Shape(int)>& make) {
    const int n = BenchSupport::smoke() ? std::max(1, int(state.range(0)) / 10) : int(state.range(0));
    const PasteShapes::Shape shape = make(n);
    // The grammar is read once per process, by the first console: not part of a paste.
    SimConsole::RouterConsole().startBare({QStringLiteral("R1")});
    const bool peak = BenchSupport::resetPeakResident();
    qint64 typingNs = 0, judgingNs = 0;
    bool right = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        SimConsole::RouterConsole c;
        QString error;
        if (shape.task.start.isEmpty()) c.startBare({QStringLiteral("R1")});
        else if (!c.start(shape.task.start, &error)) return BenchSupport::skip(state, error);
        if (!ConsoleScript::play(c, shape.script)) return BenchSupport::skip(state, QStringLiteral("a device the task does not have"));
        const QStringList transcript = c.transcript().split(QStringLiteral("\r\n"));
        typingNs += clock.nsecsElapsed();
        clock.start();
        right = SimConsole::judge(shape.task.start, {QStringLiteral("R1")}, shape.task.rows, transcript).right();
        judgingNs += clock.nsecsElapsed();
    }
    const double iterations = double(state.iterations());
    state.counters["lines"] = double(shape.script.size());
    state.counters["typing_us_per_line"] = double(typingNs) / iterations / 1000.0 / double(shape.script.size());
    state.counters["judge_ms"] = double(judgingNs) / iterations / 1e6;
    state.counters["right"] = right ? 1 : 0;
    if (peak) state.counters["peak_MB"] = double(BenchSupport::peakResidentBytes()) / (1024.0 * 1024.0);
}

// Shapes whose marks or interfaces once cost the square of the paste.
void BM_PasteUsers(benchmark::State& state) { typeAndJudge(state, PasteShapes::users); }
BENCHMARK(BM_PasteUsers)->Arg(5000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteNatStatics(benchmark::State& state) { typeAndJudge(state, PasteShapes::natStatics); }
BENCHMARK(BM_PasteNatStatics)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteNullRoutes(benchmark::State& state) { typeAndJudge(state, PasteShapes::nullRoutes); }
BENCHMARK(BM_PasteNullRoutes)->Arg(8000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteLoopbacks(benchmark::State& state) { typeAndJudge(state, PasteShapes::loopbacks); }
BENCHMARK(BM_PasteLoopbacks)->Arg(2000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteSubinterfaces(benchmark::State& state) { typeAndJudge(state, PasteShapes::subinterfaces); }
BENCHMARK(BM_PasteSubinterfaces)->Arg(2000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteSvis(benchmark::State& state) { typeAndJudge(state, PasteShapes::svis); }
BENCHMARK(BM_PasteSvis)->Arg(1000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

// Shapes that held already, kept in view.
void BM_PasteRoutes(benchmark::State& state) { typeAndJudge(state, PasteShapes::routes); }
BENCHMARK(BM_PasteRoutes)->Arg(20000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteVlans(benchmark::State& state) { typeAndJudge(state, PasteShapes::vlans); }
BENCHMARK(BM_PasteVlans)->Arg(4093)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteOspfNetworks(benchmark::State& state) { typeAndJudge(state, PasteShapes::ospfNetworks); }
BENCHMARK(BM_PasteOspfNetworks)->Arg(10000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PastePortRanges(benchmark::State& state) { typeAndJudge(state, PasteShapes::portRanges); }
BENCHMARK(BM_PastePortRanges)->Arg(4000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_PasteChurn(benchmark::State& state) { typeAndJudge(state, PasteShapes::churn); }
BENCHMARK(BM_PasteChurn)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

}  // namespace
