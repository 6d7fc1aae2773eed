#pragma once
// What the benchmark files share: each keeps one bank per process, which must be
// released while the application still exists, and made the open connection again
// when another file's benchmarks opened theirs in between.

#include "testsupport.h"

#include <functional>

namespace BenchSupport {
void atExit(std::function<void()> release);
void runAtExit();
bool useDatabase(const TestSupport::TempEnvironment& env);
}  // namespace BenchSupport
