#pragma once
// What the benchmark files share. The whole suite runs in one process: each bank is
// built once, in a temporary data folder of its own, and made current again (data
// and config folders, program folder, connection) whenever a benchmark asks for it,
// so no benchmark reads another's file. Banks are released while the application
// still exists.

#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QWidget;

namespace BenchSupport {

// The smoke run (MORVA_BENCH_SMOKE set, as the test suite runs it): every benchmark
// runs once on banks no larger than kSmokeSize, so the suite cannot rot unnoticed.
constexpr int kSmokeSize = 10000;
bool smoke();
// A bank size or a count of questions: as given, or at most kSmokeSize in the smoke run.
int scaled(int size);

// Registration, as ->Apply(...): `repeated` gives five repetitions reported as
// aggregates, `iterations<n>` n iterations; both run once in the smoke run.
void repeated(benchmark::internal::Benchmark* b);
template <int N>
void iterations(benchmark::internal::Benchmark* b) {
    b->Iterations(smoke() ? 1 : N);
}

void atExit(std::function<void()> release);
void runAtExit();

// The bank named `name`: built by `build` the first time (with its own data folder
// current; it opens the program's connection or leaves it to this call), then made
// current. False when it could not be built; the benchmark asking is then skipped.
bool bank(const QString& name, const std::function<bool(TestSupport::TempEnvironment&)>& build);

// The synthetic bank of `size` choice questions over 12 categories (QIds 1..size), with
// what `fill` writes into it through a connection of its own (inside no transaction;
// fill opens one if it wants); `prepare` then sets up the folder (pictures, the program
// folder). Built once per process under `name`.
bool syntheticBank(const QString& name, int size, const std::function<bool(QSqlDatabase)>& fill = {},
                   const std::function<bool(const TestSupport::TempEnvironment&)>& prepare = {});
// The plain synthetic bank of `size` questions, shared by the benchmarks that change
// nothing in it but the exam tables.
bool choiceBank(int size);

// The sample bank's questions copied under new ids until the open bank holds at least
// `size` questions: every table of question content gets each copy's rows with the
// question id moved on by 10,000 per copy.
bool replicateSampleBank(int size);
// A bank of at least `size` questions of every kind: the sample bank replicated.
bool mixedBank(int size);

// An exam of `count` questions of every kind, spread over the open mixed bank: QId and
// type code in exam order.
using Exam = QList<QPair<int, QString>>;
Exam everyKindExam(int count);
// The exam tables hold the exam (options in a shuffled order), in one transaction, after
// the answer state of whatever ran before is reset as an exam start resets it.
bool setExam(const Exam& exam);
// Every question of the exam answered through its kind's saver, in one transaction, in
// a shape that fills most of what the kind can hold.
bool answerExam(const Exam& exam);

// The run state of an exam measured offscreen: learn mode, 90 minutes, neither
// read-only mode, and every message box answered Yes so none can block a measurement.
void quietExamState();

// Returns to the event loop: the events a step posted (repaints, deferred deletes) are
// handled, inside the timing where the user waits for them, outside it otherwise.
void settle();

// Shows the window when it is hidden and returns once it is painted: a step of a window
// is timed until the candidate sees its result. A step that changes nothing on screen
// returns after a few idle turns of the event loop.
void painted(QWidget* window);

// The process's resident memory in bytes now, and its peak since the last reset (the
// kernel's). The reset first hands the allocator's free memory back to the system, so
// that what a step takes shows as growth; false when the peak cannot be reset here.
qint64 residentBytes();
qint64 peakResidentBytes();
bool resetPeakResident();

// Skips the benchmark after a failure: call it as `return skip(state, why)`, with the
// timer running or paused, and touch the timer no more.
void skip(benchmark::State& state, const QString& why);

// Commits made while measured, reported per iteration beside the time.
class CommitCounter {
public:
    void start();
    void stop();
    void report(benchmark::State& state) const;

private:
    qint64 m_started = 0;
    qint64 m_counted = 0;
};
}  // namespace BenchSupport
