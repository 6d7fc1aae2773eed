// A key on the router console screen after a long session: the screen changes its
// last line only, so a key costs the same after ten lines as after a hundred thousand.

#include "questions/scenario/consolewidget.h"
#include "router/console/routerconsole.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

void keystrokeAfter(benchmark::State& state, int lines) {
    SimConsole::ConsoleWidget widget;
    widget.startConsole(QString(), {QStringLiteral("R1")}, QString());
    widget.resize(800, 400);
    widget.show();
    SimConsole::ConsoleScreen* screen = widget.screen(0);
    SimConsole::RouterConsole* console = widget.console();
    console->enter(0);
    console->run(0, QStringLiteral("enable"));
    while (console->session(0).lines.size() < lines) console->run(0, QStringLiteral("show ip interface brief"));
    screen->refresh();
    QCoreApplication::processEvents();
    // One key per iteration, typing and erasing in turn so the line stays short;
    // each is painted before the next, as the candidate sees it.
    bool type = true;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, type ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
                      type ? QStringLiteral("a") : QString());
        QCoreApplication::sendEvent(screen, &key);
        QCoreApplication::processEvents();  // paints what the key changed
        type = !type;
    }
    state.counters["lines"] = double(console->session(0).lines.size());
}

void BM_ConsoleKeystrokeAfter10Lines(benchmark::State& state) { keystrokeAfter(state, 10); }
void BM_ConsoleKeystrokeAfter10000Lines(benchmark::State& state) { keystrokeAfter(state, 10000); }
void BM_ConsoleKeystrokeAfter100000Lines(benchmark::State& state) { keystrokeAfter(state, 100000); }

}  // namespace

BENCHMARK(BM_ConsoleKeystrokeAfter10Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleKeystrokeAfter10000Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleKeystrokeAfter100000Lines)->Unit(benchmark::kMicrosecond);
