// Benchmarks of the program's hot paths, run with Google Benchmark. With
// MORVA_BENCH_SMOKE set, every benchmark runs once on small banks (the test suite's
// smoke run); times are then meaningless.
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

namespace {
// The console's report, remembering whether a benchmark failed.
class SmokeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) failed = failed || r.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char once[] = "--benchmark_min_time=0";
    if (BenchSupport::smoke()) args.insert(args.begin() + 1, once);
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    // The smoke run fails when a benchmark could not run; a measuring run reports and goes on.
    SmokeReporter reporter;
    if (BenchSupport::smoke()) benchmark::RunSpecifiedBenchmarks(&reporter);
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchSupport::runAtExit();
    return reporter.failed ? 1 : 0;
}
