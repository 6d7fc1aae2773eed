// The router simulation's hot paths: a long running configuration on the console,
// and Save and Close of a long transcript against many expected commands.

#include "db/database.h"
#include "questions/scenario/consolewidget.h"
#include "router/routerconsole.h"
#include "questions/scenario/simrules.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace {

// The big router's configuration, entered once on a console screen.
void configure(SimConsole::RouterConsole& c) {
    c.run(0, QStringLiteral("enable"));
    c.run(0, QStringLiteral("configure terminal"));
    for (int i = 0; i < 43; ++i) {
        c.run(0, QStringLiteral("interface loopback%1").arg(i));
        c.run(0, QStringLiteral("ip address 10.%1.%2.1 255.255.255.0").arg(i / 200).arg(i % 200));
    }
    for (int i = 0; i < 200; ++i) c.run(0, QStringLiteral("access-list %1 permit 172.16.%2.0 0.0.0.255").arg(1 + i % 99).arg(i));
    c.run(0, QStringLiteral("end"));
}

// "show running-config" typed and entered on the console screen of a router with 48
// interfaces (its five and 43 loopbacks) and 200 access-list entries, until the screen
// has painted what it printed. The screen starts afresh every 50 commands, untimed, so
// every command lands on a transcript of the same length.
void BM_ConsoleShowRunningConfig(benchmark::State& state) {
    std::unique_ptr<SimConsole::ConsoleWidget> widget;
    int shown = 0;
    for (auto _ : state) {
        if (shown++ % 50 == 0) {
            state.PauseTiming();
            widget = std::make_unique<SimConsole::ConsoleWidget>();
            widget->startConsole(QString(), {QStringLiteral("R1")}, QString());
            widget->resize(800, 400);
            widget->show();
            widget->console()->enter(0);
            configure(*widget->console());
            widget->screen(0)->refresh();
            BenchSupport::settle();
            state.ResumeTiming();
        }
        widget->screen(0)->pasteText(QStringLiteral("show running-config\n"));
        BenchSupport::settle();
    }
    state.counters["lines"] = double(widget ? widget->console()->session(0).lines.size() : 0);
}
BENCHMARK(BM_ConsoleShowRunningConfig)->Unit(benchmark::kMicrosecond);

constexpr int kQid = 750;
constexpr int kRows = 40;
constexpr int kLines = 2000;

bool setUp() {
    return BenchSupport::bank(QStringLiteral("sim"), [](TestSupport::TempEnvironment& env) {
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
    return env.openDatabase(sql);
    });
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
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("no database"));
    const QString text = transcript();
    for (auto _ : state) {
        state.PauseTiming();
        SimRules::reset(kQid);
        state.ResumeTiming();
        const SimRules::SaveResult r = SimRules::save(kQid, text);
        if (r != SimRules::SaveResult::Saved) return BenchSupport::skip(state, QStringLiteral("not saved"));
    }
    if (!SimRules::verdict(kQid)) BenchSupport::skip(state, QStringLiteral("not credited"));
}
BENCHMARK(BM_SimSaveAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
