// The check of a router task whose starting file holds many devices: a line of 60
// switches joined by trunks. Each iteration types the candidate's session on a console
// started from the starting file and judges the transcript against the task's rows, as
// Save and Close does; the process's peak resident memory over the iterations is
// reported beside the time. The smoke run uses a line of 10.

#include "router/check/transcriptcheck.h"
#include "router/console/routerconsole.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

namespace {

// n switches in a line of trunks (Sk g0/2 to Sk+1 g0/1), each with VLANs 10 and 20, an
// access port in each (fa0/1, fa0/2) and its other ports free in VLAN 1.
QString trunkChain(int n) {
    QString s;
    for (int k = 1; k <= n; ++k) s += QStringLiteral("device S%1 switch\n").arg(k);
    for (int k = 1; k < n; ++k) s += QStringLiteral("link S%1 g0/2 S%2 g0/1\n").arg(k).arg(k + 1);
    for (int k = 1; k <= n; ++k) {
        const QString c = QStringLiteral("config S%1 ").arg(k);
        for (const char* line : {"configure terminal", "vlan 10", "vlan 20", "interface range g0/1 - 2", "switchport mode trunk", "interface fa0/1",
                                 "switchport access vlan 10", "interface fa0/2", "switchport access vlan 20"})
            s += c + QLatin1String(line) + u'\n';
    }
    return s;
}

// The task: on S1, VLAN 30 named SALES with fa0/5 in it.
const QVector<SimConsole::ExpectedRow> kRows{{"S1", ">", "enable"},
                                             {"S1", "#", "configure terminal"},
                                             {"S1", "(config)#", "vlan 30"},
                                             {"S1", "(config-vlan)#", "name SALES"},
                                             {"S1", "(config-vlan)#", "interface FastEthernet0/5"},
                                             {"S1", "(config-if)#", "switchport mode access"},
                                             {"S1", "(config-if)#", "switchport access vlan 30"}};

void BM_JudgeTrunkChain(benchmark::State& state) {
    const int switches = BenchSupport::smoke() ? 10 : int(state.range(0));
    const QString start = trunkChain(switches);
    const bool peak = BenchSupport::resetPeakResident();
    bool right = false;
    for (auto _ : state) {
        SimConsole::RouterConsole console;
        QString error;
        if (!console.start(start, &error)) return BenchSupport::skip(state, error);
        console.enter(0);
        for (const SimConsole::ExpectedRow& row : kRows) console.run(0, row.command);
        const SimConsole::Judgement j = SimConsole::judge(start, {}, kRows, console.transcript().split(QStringLiteral("\r\n")));
        right = j.right() && !j.fellBack;
    }
    state.counters["switches"] = switches;
    state.counters["right"] = right ? 1 : 0;
    if (peak) state.counters["peak_MB"] = double(BenchSupport::peakResidentBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_JudgeTrunkChain)->Arg(60)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

}  // namespace
