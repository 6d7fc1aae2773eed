// The router simulation's hot paths: a long running configuration on the console,
// and Save and Close of a long transcript against many expected commands.

#include "db/database.h"
#include "questions/scenario/console/routerconsole.h"
#include "questions/scenario/simrules.h"
#include "benchsupport.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace {

// A router with 48 interfaces (its five and 43 loopbacks) and 200 access-list entries.
SimConsole::RouterConsole& bigRouter() {
    static std::unique_ptr<SimConsole::RouterConsole> console = [] {
        auto c = std::make_unique<SimConsole::RouterConsole>();
        c->startBare({QStringLiteral("R1")});
        c->run(0, QStringLiteral("enable"));
        c->run(0, QStringLiteral("configure terminal"));
        for (int i = 0; i < 43; ++i) {
            c->run(0, QStringLiteral("interface loopback%1").arg(i));
            c->run(0, QStringLiteral("ip address 10.%1.%2.1 255.255.255.0").arg(i / 200).arg(i % 200));
        }
        for (int i = 0; i < 200; ++i)
            c->run(0, QStringLiteral("access-list %1 permit 172.16.%2.0 0.0.0.255").arg(1 + i % 99).arg(i));
        c->run(0, QStringLiteral("end"));
        return c;
    }();
    return *console;
}

void BM_ConsoleShowRunningConfig(benchmark::State& state) {
    SimConsole::RouterConsole& c = bigRouter();
    for (auto _ : state) {
        const QStringList config = c.network().runningConfig(c.network().devices[0]);
        benchmark::DoNotOptimize(config.size());
    }
}
BENCHMARK(BM_ConsoleShowRunningConfig)->Unit(benchmark::kMicrosecond);

constexpr int kQid = 750;
constexpr int kRows = 40;
constexpr int kLines = 2000;

bool setUp() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ok = false;
    if (env) return ok && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] { env.reset(); });
    QString sql = QStringLiteral(
        "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"
        "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (750, 'Configure', 'SIM', 1);\n"
        "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 750);\n"
        "INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (750, 'Configure', 'NA');\n");
    // Half the rows are routes, matched by what was typed; half are access-list
    // entries, judged by the configuration the transcript leaves.
    for (int r = 1; r <= kRows; ++r)
        sql += QStringLiteral("INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdPmt, DevName, CmdVal1, CmdVal2) "
                              "VALUES (750, %1, '%2', '(config)#', 'R1', '172.16.%1.0', '%3');\n")
                   .arg(r)
                   .arg(r % 2 ? QStringLiteral("ip route <net> <mask> 10.0.0.2") : QStringLiteral("access-list 10 permit <net> <wildcard>"),
                        r % 2 ? QStringLiteral("255.255.255.0") : QStringLiteral("0.0.0.255"));
    ok = env->openDatabase(sql);
    return ok;
}

// A long session as the console writes it: into configuration, then the routes and
// access-list entries among many looks at the interfaces and their answers.
QString transcript() {
    QStringList lines{QStringLiteral("R1>enable"), QStringLiteral("R1#configure terminal"),
                      QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.")};
    for (int i = 0; i < kLines; ++i) {
        if (i % 50 == 0) {
            const int r = 1 + (i / 50) % kRows;
            lines << (r % 2 ? QStringLiteral("R1(config)#ip route 172.16.%1.0 255.255.255.0 10.0.0.2").arg(r)
                            : QStringLiteral("R1(config)#access-list 10 permit 172.16.%1.0 0.0.0.255").arg(r));
        }
        else if (i % 2) lines << QStringLiteral("R1(config)#do show ip interface brief");
        else lines << QStringLiteral("GigabitEthernet0/%1         unassigned      YES unset  administratively down down").arg(i % 3);
    }
    lines << QStringLiteral("R1(config)#");
    return lines.join(QStringLiteral("\r\n"));
}

void BM_SimSaveAndCheck(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no database");
        return;
    }
    const QString text = transcript();
    for (auto _ : state) {
        state.PauseTiming();
        SimRules::reset(kQid);
        state.ResumeTiming();
        const SimRules::SaveResult r = SimRules::save(kQid, text);
        if (r != SimRules::SaveResult::Saved) state.SkipWithError("not saved");
    }
    if (!SimRules::verdict(kQid)) state.SkipWithError("not credited");
}
BENCHMARK(BM_SimSaveAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
