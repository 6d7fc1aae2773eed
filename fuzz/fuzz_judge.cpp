// The whole router check, as Save judges a router task: the examiner's network (the
// starting file with the rows typed) and the candidate's (the starting file with the
// session's transcript replayed) built, their traffic, who gets in and what hosts are
// given compared, the rows marked. The input is text, a line each:
//
//   task N     the sample bank's task with question id N (any other N: the task N
//              modulo their count, in question order): its starting file and rows
//   start      the lines up to the next section line are the starting file, in place
//              of the task's (none: bare routers named by the rows)
//   rows       the lines up to the next section line are the examiner's rows,
//              "DEVICE PROMPT COMMAND" ("R1 (config-if)# no shutdown"), in place of the task's
//   session    the lines up to the next section line are what the candidate types,
//              "DEVICE:line" as the tests write console scripts (consolescript.h)
//
// A header line that is not a task is ignored, and so is a row without its three parts,
// so that a mutated input still means a task. Inputs past kMaxBytes, starting files of
// more than kMaxDevices devices or kMaxSwitches switches, and rows and sessions past
// their caps are not judged: what the check costs grows with them (with the switches of
// a trunk chain most steeply: 60 take seconds), and one input must stay within seconds.

#include "fuzzsupport.h"

#include "bankformat.h"
#include "consolescript.h"
#include "kinds/simulationformat.h"
#include "questions/scenario/simrules.h"
#include "router/check/transcriptcheck.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxBytes = 96 * 1024;
constexpr int kMaxDevices = 128;
constexpr int kMaxSwitches = 64;
constexpr int kMaxRows = 400;
constexpr int kMaxSteps = 4000;

struct Task {
    int qid = 0;
    QString start;
    QStringList devices;
    QVector<SimConsole::ExpectedRow> rows;
};

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "fuzz_judge: %s\n", qPrintable(why));
    std::abort();
}

// The router tasks of the sample bank's source, as the check reads them once built.
const QVector<Task>& tasks() {
    static const QVector<Task> all = [] {
        const QDir bank(QStringLiteral(MORVA_BANK_SOURCE));
        const QDir questions(bank.filePath(QStringLiteral("questions")));
        QStringList files;
        for (const QString& name : questions.entryList({QStringLiteral("*.bank")}, QDir::Files, QDir::Name)) files << questions.filePath(name);
        Bank::Source source;
        QStringList errors;
        if (!Bank::parse(files, &source, &errors)) fail(errors.join(u'\n'));
        QVector<Task> out;
        for (const Bank::Question& q : std::as_const(source.questions)) {
            if (q.type != QLatin1String("SIM")) continue;
            Task t;
            t.qid = q.qid;
            const QString start = Bank::Simulation::value(q, QStringLiteral("start"), QStringLiteral("NA"));
            if (start != QLatin1String("NA")) {
                QFile f(bank.filePath(start));
                if (!f.open(QIODevice::ReadOnly)) fail(f.fileName() + QStringLiteral(" cannot be read"));
                t.start = QString::fromUtf8(f.readAll());
            }
            for (const Bank::Simulation::Step& s : Bank::Simulation::steps(q, nullptr)) {
                if (!t.devices.contains(s.device)) t.devices << s.device;
                t.rows.push_back({s.device, s.prompt, SimRules::expectedText(s.command, s.values)});
            }
            out << t;
        }
        if (out.isEmpty()) fail(QStringLiteral("the bank has no router task"));
        return out;
    }();
    return all;
}

const Task& taskOf(int n) {
    for (const Task& t : tasks())
        if (t.qid == n) return t;
    return tasks()[int(unsigned(n) % unsigned(tasks().size()))];
}

// What the simulation window lets a candidate type: the console's characters, and the
// tab the script notation completes with.
QString typable(const QString& line) {
    QString out;
    for (const QChar ch : line)
        if (ch == u'\t' || SimConsole::RouterConsole::untypable(QString(ch)).isEmpty()) out += ch;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxBytes) return 0;
    FuzzSupport::ensureApplication();
    const QStringList lines = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');

    const Task* task = nullptr;
    enum class Section { Header, Start, Rows, Session } in = Section::Header;
    bool ownStart = false, ownRows = false;
    QStringList start, script;
    QVector<SimConsole::ExpectedRow> rows;
    int devices = 0, switches = 0;
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line == QLatin1String("start")) {
            in = Section::Start;
            ownStart = true;
            continue;
        }
        if (line == QLatin1String("rows")) {
            in = Section::Rows;
            ownRows = true;
            continue;
        }
        if (line == QLatin1String("session")) {
            in = Section::Session;
            continue;
        }
        switch (in) {
        case Section::Header:
            if (line.startsWith(QLatin1String("task "))) {
                bool ok = false;
                const int n = line.mid(5).trimmed().toInt(&ok);
                if (ok) task = &taskOf(n);
            }
            break;
        case Section::Start: {
            start << line;
            const QStringList w = line.trimmed().split(u' ', Qt::SkipEmptyParts);  // as the starting file is read
            if (w.value(0) == QLatin1String("device") && (++devices > kMaxDevices || (w.value(2) == QLatin1String("switch") && ++switches > kMaxSwitches)))
                return 0;
            break;
        }
        case Section::Rows: {
            const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
            if (w.size() < 3) break;
            if (rows.size() == kMaxRows) return 0;
            rows.push_back({w[0], w[1], w.mid(2).join(u' ')});
            break;
        }
        case Section::Session:
            if (script.size() == kMaxSteps) return 0;
            script << typable(line);
            break;
        }
    }
    const QString startingFile = ownStart ? start.join(u'\n') : task ? task->start : QString();
    if (!ownRows && task) rows = task->rows;
    QStringList bare;
    for (const SimConsole::ExpectedRow& r : std::as_const(rows))
        if (!bare.contains(r.device)) bare << r.device;

    // The candidate types the session on the console the simulation window starts.
    SimConsole::RouterConsole console;
    ConsoleScript::start(console, startingFile, bare);
    ConsoleScript::play(console, script);
    const QStringList transcript = console.transcript().split(QStringLiteral("\r\n"));

    const SimConsole::Judgement j = SimConsole::judge(startingFile, bare, rows, transcript);
    if (j.met.size() != rows.size() || j.marks.size() != rows.size()) fail(QStringLiteral("a row without its verdict"));
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (j.marks[i] && !j.met[i]) fail(QStringLiteral("a row not met keeps its mark"));
    (void)j.right();
    return 0;
}
