// The check of a router task whose starting file holds many devices: a line of switches
// joined by trunks (30, 60, 120 and 240 of them, so that the growth shows), and a line
// of 100 routers. Each iteration types the candidate's session on a console started
// from the starting file and judges the transcript against the task's rows, as Save and
// Close does; the judge's time and the process's peak resident memory over the
// iterations are reported beside the time. The smoke run uses lines of 10.

#include "../tests/questions/pasteshapes.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <functional>

namespace {

void judgeChain(benchmark::State& state, const std::function<PasteShapes::Shape(int)>& make) {
    const int devices = BenchSupport::smoke() ? 10 : int(state.range(0));
    const PasteShapes::Shape shape = make(devices);
    // The grammar is read once per process, by the first console: not part of a judgement.
    SimConsole::RouterConsole().startBare({QStringLiteral("R1")});
    const bool peak = BenchSupport::resetPeakResident();
    bool right = false, walked = false;
    qint64 judgingNs = 0;
    for (auto _ : state) {
        SimConsole::RouterConsole console;
        QString error;
        if (!console.start(shape.task.start, &error)) return BenchSupport::skip(state, error);
        if (!ConsoleScript::play(console, shape.script)) return BenchSupport::skip(state, QStringLiteral("a device the task does not have"));
        const QStringList transcript = console.transcript().split(QStringLiteral("\r\n"));
        QElapsedTimer clock;
        clock.start();
        const SimConsole::Judgement j = SimConsole::judge(shape.task.start, {}, shape.task.rows, transcript);
        judgingNs += clock.nsecsElapsed();
        right = j.right();
        walked = !j.fellBack;
    }
    state.counters["devices"] = devices;
    state.counters["judge_ms"] = double(judgingNs) / double(state.iterations()) / 1e6;
    state.counters["right"] = right ? 1 : 0;
    state.counters["walked"] = walked ? 1 : 0;
    if (peak) state.counters["peak_MB"] = double(BenchSupport::peakResidentBytes()) / (1024.0 * 1024.0);
}

void BM_JudgeTrunkChain(benchmark::State& state) { judgeChain(state, PasteShapes::trunkChain); }
BENCHMARK(BM_JudgeTrunkChain)->Arg(30)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
void BM_JudgeRouterChain(benchmark::State& state) { judgeChain(state, PasteShapes::routerChain); }
BENCHMARK(BM_JudgeRouterChain)->Arg(100)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

}  // namespace
