#pragma once
// What the benchmark files share: each keeps one bank per process, which must be
// released while the application still exists, and made the open connection again
// when another file's benchmarks opened theirs in between.

#include "testsupport.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace BenchSupport {
void atExit(std::function<void()> release);
void runAtExit();
bool useDatabase(const TestSupport::TempEnvironment& env);

// The synthetic bank of `size` choice questions over 12 categories, in a temporary
// data folder of its own, with what `fill` writes into it through a connection of
// its own (inside no transaction; fill opens one if it wants). Built once per
// process under `name`; `prepare` then sets up the folder (pictures, the program
// folder). Every call leaves the bank open as the program's connection.
bool syntheticBank(const QString& name, int size, const std::function<bool(QSqlDatabase)>& fill = {},
                   const std::function<bool(const TestSupport::TempEnvironment&)>& prepare = {});

// The run state of an exam measured offscreen: learn mode, 90 minutes, neither
// read-only mode, and every message box answered Yes so none can block a measurement.
void quietExamState();

// Returns to the event loop between measured steps: the events a step posted
// (repaints, deferred deletes) are handled outside the timing instead of piling up.
void settle();
}  // namespace BenchSupport
