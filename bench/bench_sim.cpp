// The router simulation's hot paths: a long running configuration on the console,
// and Save and Close of a long transcript against many expected commands, and of
// sessions whose check costs most.

#include "db/database.h"
#include "platform/folders.h"
#include "questions/scenario/consolewidget.h"
#include "router/console/routerconsole.h"
#include "questions/scenario/simrules.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <tuple>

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

// Save and Close of a transcript for a question: the question reset (untimed), then
// the transcript saved, checked and its flags written, as the window's Save and Close
// does; with the peak resident memory of the process over the iterations. False when
// the benchmark was skipped.
bool saveAndCheck(benchmark::State& state, int qid, const QString& text) {
    const bool peak = BenchSupport::resetPeakResident();
    for (auto _ : state) {
        state.PauseTiming();
        SimRules::reset(qid);
        state.ResumeTiming();
        const SimRules::SaveResult r = SimRules::save(qid, text);
        if (r != SimRules::SaveResult::Saved) {
            BenchSupport::skip(state, QStringLiteral("not saved"));
            return false;
        }
    }
    state.counters["lines"] = double(text.count(QStringLiteral("\r\n")) + 1);
    state.counters["right"] = SimRules::verdict(qid) ? 1 : 0;
    if (peak) state.counters["peak_MB"] = double(BenchSupport::peakResidentBytes()) / (1024.0 * 1024.0);
    return true;
}

void BM_SimSaveAndCheck(benchmark::State& state) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("no database"));
    if (saveAndCheck(state, kQid, transcript()) && !SimRules::verdict(kQid)) BenchSupport::skip(state, QStringLiteral("not credited"));
}
BENCHMARK(BM_SimSaveAndCheck)->Unit(benchmark::kMillisecond);

// --- Save and Close of costly sessions, each against a task of its own in one bank:
// an extended list whose entries tie a source bit to a destination bit with scattered
// wildcards, long mixed lists in and out on two routers, and a session of 50,000 lines.
// Each iteration is the step BM_SimSaveAndCheck times; the process's peak resident
// memory over the iterations is reported beside the time. The smoke run uses smaller
// sessions of the same shapes.

// An edge router: its LAN on g0/0, the provider on g0/1.
const char* const kEdgeStart =
    "device R1 router\ndevice ISP router\nlink R1 g0/1 ISP g0/1\nlan R1 g0/0\n"
    "config R1 configure terminal\nconfig R1 interface g0/0\nconfig R1 ip address 192.168.10.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R1 interface g0/1\nconfig R1 ip address 203.0.113.2 255.255.255.252\nconfig R1 no shutdown\n"
    "config ISP configure terminal\nconfig ISP interface g0/1\nconfig ISP ip address 203.0.113.1 255.255.255.252\nconfig ISP no shutdown\n";
// Two routers on a /30 link, each with a LAN on g0/0.
const char* const kTwoStart =
    "device R1 router\ndevice R2 router\nlink R1 g0/1 R2 g0/1\nlan R1 g0/0\nlan R2 g0/0\n"
    "config R1 configure terminal\nconfig R1 interface g0/1\nconfig R1 ip address 10.0.12.1 255.255.255.252\nconfig R1 no shutdown\n"
    "config R1 interface g0/0\nconfig R1 ip address 192.168.1.1 255.255.255.0\nconfig R1 no shutdown\n"
    "config R2 configure terminal\nconfig R2 interface g0/1\nconfig R2 ip address 10.0.12.2 255.255.255.252\nconfig R2 no shutdown\n"
    "config R2 interface g0/0\nconfig R2 ip address 192.168.2.1 255.255.255.0\nconfig R2 no shutdown\n";

constexpr int kScatteredQid = 760;  // plus the number of entries
constexpr int kMixedQid = 810;
constexpr int kLongQid = 811;

int scatteredEntries(int asked) { return BenchSupport::smoke() ? std::min(asked, 12) : asked; }
int mixedEntries() { return BenchSupport::smoke() ? 240 : 2400; }
int longLines() { return BenchSupport::smoke() ? 5000 : 50000; }

QString dotted(quint32 v) { return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 255).arg((v >> 8) & 255).arg(v & 255); }

// Entry k (from 1) of the scattered list: the k-th bit of the source alone, under the
// wildcard that fixes only that bit, tied to the same bit of the destination. Past the
// 32 bits of an address, entry k ties source bit k - 32 to destination bit k - 24.
QString scatteredEntry(int k) {
    const int source = (k - 1) % 32, destination = (source + 8 * ((k - 1) / 32)) % 32;
    const quint32 s = 1u << source, d = 1u << destination;
    return QStringLiteral("access-list 120 permit ip %1 %2 %3 %4").arg(dotted(s), dotted(~s), dotted(d), dotted(~d));
}

// Entry i of a long mixed list: permits and denies of TCP, UDP and IP between networks
// and hosts, none the same.
QString mixedEntry(int list, int i) {
    const QString net = QStringLiteral("10.%1.%2.0").arg(i / 200 % 250).arg(i % 200);
    switch (i % 4) {
    case 0: return QStringLiteral("access-list %1 permit tcp %2 0.0.0.255 any eq %3").arg(list).arg(net).arg(1024 + i % 40000);
    case 1: return QStringLiteral("access-list %1 deny udp host %2 192.168.0.0 0.0.255.255 range 100 %3").arg(list).arg(dotted((10u << 24) + 1 + i)).arg(200 + i % 1000);
    case 2: return QStringLiteral("access-list %1 permit ip %2 0.0.0.255 172.%3.0.0 0.0.255.255").arg(list).arg(net).arg(16 + i % 16);
    default: return QStringLiteral("access-list %1 deny tcp any %2 0.0.0.255 established").arg(list).arg(net);
    }
}

// A task of its own: its starting file (under the program folder) and its rows, each
// "DEVICE|PROMPT|COMMAND".
bool addTask(int qid, const QString& startingFile, const QStringList& rows) {
    bool ok = Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (?, 'Configure', 'SIM', 1)"), {qid}) &&
              Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {qid, qid}) &&
              Db::exec(QStringLiteral("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, 'Configure', ?)"), {qid, startingFile});
    for (int r = 0; ok && r < rows.size(); ++r) {
        const QStringList p = rows[r].split(u'|');
        ok = Db::exec(QStringLiteral("INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdPmt, DevName) VALUES (?, ?, ?, ?, ?)"),
                      {qid, r + 1, p[2], p[1], p[0]});
    }
    return ok;
}

bool setUpCostly() {
    return BenchSupport::bank(QStringLiteral("simcostly"), [](TestSupport::TempEnvironment& env) {
        if (!env.openDatabase(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"))) return false;
        const QString program = env.root() + QStringLiteral("/program");
        QDir().mkpath(program + QStringLiteral("/simulations"));
        for (const auto& [name, text] : {std::pair{"edge", kEdgeStart}, std::pair{"two", kTwoStart}}) {
            QFile f(program + QStringLiteral("/simulations/bench-%1.txt").arg(QLatin1String(name)));
            if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0) return false;
        }
        Platform::setProgramFolder(program);
        Db::Transaction t;
        bool ok = t.ok();
        // The scattered list asked as it stands, applied inbound on the LAN port.
        for (const int asked : {26, 40}) {
            const int n = scatteredEntries(asked);
            QStringList rows{"R1|>|enable", "R1|#|configure terminal"};
            for (int k = 1; k <= n; ++k) rows << QStringLiteral("R1|(config)#|") + scatteredEntry(k);
            rows << "R1|(config)#|interface GigabitEthernet0/0" << "R1|(config-if)#|ip access-group 120 in";
            ok = ok && addTask(kScatteredQid + asked, QStringLiteral("simulations/bench-edge.txt"), rows);
        }
        // Static routes between two LANs, for the long sessions.
        const QStringList routes{"R1|>|enable", "R1|#|configure terminal", "R1|(config)#|ip route 192.168.2.0 255.255.255.0 10.0.12.2",
                                 "R2|>|enable", "R2|#|configure terminal", "R2|(config)#|ip route 192.168.1.0 255.255.255.0 10.0.12.1"};
        ok = ok && addTask(kMixedQid, QStringLiteral("simulations/bench-two.txt"), routes) &&
             addTask(kLongQid, QStringLiteral("simulations/bench-two.txt"), routes);
        return ok && t.commit();
    });
}

// The scattered list's session: its entries typed in the other order (the same
// decisions: every entry permits), then applied as asked.
QString scatteredTranscript(int n) {
    QStringList lines{"R1>enable", "R1#configure terminal", "Enter configuration commands, one per line.  End with CNTL/Z."};
    for (int k = n; k >= 1; --k) lines << QStringLiteral("R1(config)#") + scatteredEntry(k);
    lines << "R1(config)#interface GigabitEthernet0/0" << "R1(config-if)#ip access-group 120 in" << "R1(config-if)#end" << "R1#";
    return lines.join(QStringLiteral("\r\n"));
}

// The routes, then on each router a long mixed list applied inbound on the LAN port
// and outbound on the link.
QString mixedTranscript() {
    QStringList lines;
    for (const auto& [device, route, list] : {std::tuple{"R1", "ip route 192.168.2.0 255.255.255.0 10.0.12.2", 150},
                                              std::tuple{"R2", "ip route 192.168.1.0 255.255.255.0 10.0.12.1", 160}}) {
        const QString d = QLatin1String(device);
        lines << d + QStringLiteral(">enable") << d + QStringLiteral("#configure terminal")
              << QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z.") << d + QStringLiteral("(config)#") + QLatin1String(route);
        for (int i = 0; i < mixedEntries(); ++i) lines << d + QStringLiteral("(config)#") + mixedEntry(list, i);
        lines << d + QStringLiteral("(config)#interface GigabitEthernet0/0") << d + QStringLiteral("(config-if)#ip access-group %1 in").arg(list)
              << d + QStringLiteral("(config-if)#interface GigabitEthernet0/1") << d + QStringLiteral("(config-if)#ip access-group %1 out").arg(list)
              << d + QStringLiteral("(config-if)#end") << d + u'#';
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A session of many lines on the two routers by turns: descriptions, routes made and
// taken back, list entries made and the list deleted now and then, and looks at the
// interfaces with their answers, around the asked routes.
QString longTranscript() {
    QStringList lines;
    for (const auto& [device, route] : {std::pair{"R1", "ip route 192.168.2.0 255.255.255.0 10.0.12.2"}, std::pair{"R2", "ip route 192.168.1.0 255.255.255.0 10.0.12.1"}})
        lines << QLatin1String(device) + QStringLiteral(">enable") << QLatin1String(device) + QStringLiteral("#configure terminal")
              << QLatin1String(device) + QStringLiteral("(config)#") + QLatin1String(route);
    for (int round = 0; lines.size() < longLines(); ++round) {
        const QString d = round % 2 ? QStringLiteral("R2") : QStringLiteral("R1");
        const QString hop = round % 2 ? QStringLiteral("10.0.12.1") : QStringLiteral("10.0.12.2");
        const QString net = QStringLiteral("10.%1.%2.0").arg(round / 250 % 250).arg(round % 250);
        lines << d + QStringLiteral("(config)#interface GigabitEthernet0/0") << d + QStringLiteral("(config-if)#description desk %1").arg(round)
              << d + QStringLiteral("(config-if)#exit") << d + QStringLiteral("(config)#ip route %1 255.255.255.0 %2").arg(net, hop)
              << d + QStringLiteral("(config)#no ip route %1 255.255.255.0 %2").arg(net, hop)
              << d + QStringLiteral("(config)#access-list 99 permit host %1").arg(dotted((10u << 24) + 1 + round));
        if (round % 100 == 99) lines << d + QStringLiteral("(config)#no access-list 99");
        lines << d + QStringLiteral("(config)#do show ip interface brief")
              << QStringLiteral("Interface              IP-Address      OK? Method Status                Protocol")
              << QStringLiteral("GigabitEthernet0/0     unassigned      YES unset  up                    up")
              << QStringLiteral("GigabitEthernet0/1     unassigned      YES unset  up                    up")
              << QStringLiteral("GigabitEthernet0/2     unassigned      YES unset  administratively down down");
    }
    lines << QStringLiteral("R2(config)#");
    return lines.join(QStringLiteral("\r\n"));
}

void BM_SimSaveScatteredList(benchmark::State& state) {
    if (!setUpCostly()) return BenchSupport::skip(state, QStringLiteral("no database"));
    const int asked = int(state.range(0));
    state.counters["entries"] = scatteredEntries(asked);
    saveAndCheck(state, kScatteredQid + asked, scatteredTranscript(scatteredEntries(asked)));
}
BENCHMARK(BM_SimSaveScatteredList)->Arg(26)->Arg(40)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

void BM_SimSaveMixedListsInAndOut(benchmark::State& state) {
    if (!setUpCostly()) return BenchSupport::skip(state, QStringLiteral("no database"));
    state.counters["entries"] = mixedEntries();
    saveAndCheck(state, kMixedQid, mixedTranscript());
}
BENCHMARK(BM_SimSaveMixedListsInAndOut)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

void BM_SimSaveLongSession(benchmark::State& state) {
    if (!setUpCostly()) return BenchSupport::skip(state, QStringLiteral("no database"));
    saveAndCheck(state, kLongQid, longTranscript());
}
BENCHMARK(BM_SimSaveLongSession)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);

}  // namespace
