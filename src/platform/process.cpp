/*
 * Starts detached programs and ends the process, unless setProcessHooks installed hooks, which
 * then replace the real action.
 */
#include "process.h"

#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Platform {
namespace {
std::function<bool(const QString&)> g_start;
std::function<void(int)> g_end;
}  // namespace

bool startDetached(const QString& program) {
    if (g_start) return g_start(program);
    return QProcess::startDetached(program, {});
}

void endProcess(int code) {
    if (g_end) {
        g_end(code);
        return;
    }
    // _exit skips normal exit handling, so buffered C stream output is flushed first or it would
    // be lost.
    std::fflush(nullptr);
    ::_exit(code);
}

void setProcessHooks(std::function<bool(const QString&)> start, std::function<void(int)> end) {
    g_start = std::move(start);
    g_end = std::move(end);
}
}  // namespace Platform
