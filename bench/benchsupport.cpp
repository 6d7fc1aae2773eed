/*
 * Shared helpers for the benchmarks: named banks built once per process and made current again on
 * later calls, synthetic and replicated question banks, setting and answering an exam, waiting for
 * paints and posted deletions, resident memory read from /proc/self, and a commit counter. Banks
 * live in a static map keyed by name, each owning its temporary environment, database file and
 * program folder. bank() builds a missing bank in a fresh environment; for a known one it only
 * switches environment and folder and reopens its database when another file is open. runAtExit
 * runs the registered releases and then drops every bank, so it belongs at the very end.
 */
#include "benchsupport.h"

#include "answering.h"
#include "bankformat.h"
#include "db/database.h"
#include "exam/examdata.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "setup/questionset.h"
#include "startup/module1.h"

#include <QCoreApplication>
#include <QFile>
#include <QWidget>
#include <QHash>
#include <QSqlQuery>
#include <QUrl>
#include <map>
#include <malloc.h>
#include <memory>
#include <vector>

namespace BenchSupport {
namespace {
// A function-local static, so the list exists whenever atExit is first called, whatever the order
// in which statics start.
std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> r;
    return r;
}

// A bank of the process and what makes it current again.
struct Bank {
    std::unique_ptr<TestSupport::TempEnvironment> env;
    QString database;       // its file, fixed when it was built
    QString programFolder;  // where its pictures and pages are read from
    // The build's result; a failed bank stays in the map, so later calls answer false at once
    // without building again.
    bool ok = false;
};

std::map<QString, Bank>& banks() {
    static std::map<QString, Bank> b;
    return b;
}

// The environment and program folder are switched first; the database is reopened only when the
// open connection's file is not this bank's. The copy of the connection held in the block goes out
// of scope before openConnection runs.
bool makeCurrent(const Bank& b) {
    b.env->makeCurrent();
    Platform::setProgramFolder(b.programFolder);
    {
        const QSqlDatabase open = Db::gcnnDB();
        if (open.isOpen() && QUrl(open.databaseName()).toLocalFile() == b.database) return true;
    }
    return Db::openConnection(b.database).ok;
}
}  // namespace

bool smoke() {
    // Read once; the variable being set at all, even to an empty value, turns smoke on.
    static const bool on = qEnvironmentVariableIsSet("MORVA_BENCH_SMOKE");
    return on;
}

int scaled(int size) { return smoke() ? std::min(size, kSmokeSize) : size; }

// Smoke runs a single iteration; otherwise five repetitions, reporting only their aggregates.
void repeated(benchmark::internal::Benchmark* b) {
    if (smoke()) b->Iterations(1);
    else b->Repetitions(5)->ReportAggregatesOnly(true);
}

void atExit(std::function<void()> release) { releases().push_back(std::move(release)); }

void runAtExit() {
    for (auto& r : releases()) r();
    releases().clear();
    banks().clear();
}

bool bank(const QString& name, const std::function<bool(TestSupport::TempEnvironment&)>& build) {
    // A known name is never rebuilt: a failed bank returns false, a built one is made current.
    if (auto it = banks().find(name); it != banks().end()) return it->second.ok && makeCurrent(it->second);
    Bank& b = banks()[name];
    // Made current by its construction, so the build writes into its own folder.
    b.env = std::make_unique<TestSupport::TempEnvironment>();
    // The folder is cleared so the build starts from none; whatever folder the build sets is kept
    // below as the bank's own.
    Platform::setProgramFolder({});
    b.database = b.env->databasePath();
    b.ok = build(*b.env);
    b.programFolder = Platform::programFolder();
    if (!b.ok) qWarning("bank %s could not be built", qPrintable(name));
    return b.ok && makeCurrent(b);
}

bool syntheticBank(const QString& name, int size, const std::function<bool(QSqlDatabase)>& fill,
                   const std::function<bool(const TestSupport::TempEnvironment&)>& prepare) {
    // The bank is filled through a connection of its own, named after the bank; the block ends the
    // QSqlDatabase object before removeDatabase, and the file is left closed for makeCurrent to
    // open.
    return bank(name, [&](TestSupport::TempEnvironment& env) {
        if (!env.createDatabase()) return false;
        bool ok = false;
        const QString connection = QStringLiteral("build-") + name;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(env.databasePath());
            QString error;
            // fill runs only after the synthetic write succeeded; an empty fill counts as success.
            ok = db.open() && ::Bank::writeSynthetic(db, size, 12, 7, &error) && (!fill || fill(db));
            if (!error.isEmpty()) qWarning("synthetic bank: %s", qPrintable(error));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return ok && (!prepare || prepare(env));
    });
}

bool choiceBank(int size) { return syntheticBank(QStringLiteral("choice%1").arg(size), size); }

bool replicateSampleBank(int size) {
    // Rounds up: 30 questions and size 100 give copies 4; an empty bank counts as 1 so the
    // division is defined.
    const int first = std::max(1, Db::scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt());
    const int copies = (size + first - 1) / first;
    static const QStringList kExamState = {"QuestIds", "AnsIds", "AnsSelected", "HsIconCoord", "TvwAnsSelected", "BookMark",
                                           "BookMarkExam", "Cust_Ques", "ResultsBrief"};
    QStringList tables;
    {
        QSqlQuery t = Db::select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (t.next()) tables << t.value(0).toString();
    }
    // Per table: the copy statement, taking the copies below a bound to the place above them.
    QStringList statements;
    for (const QString& table : std::as_const(tables)) {
        // Exam state is not copied, so the copies never appear in a running exam or its answers.
        if (kExamState.contains(table)) continue;
        QStringList columns, values;
        QString idColumn;
        QSqlQuery c = Db::select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (c.next()) {
            const QString name = c.value(0).toString();
            // The id column is found without regard to case; a table without one is skipped
            // entirely.
            const bool id = name.compare(QLatin1String("qid"), Qt::CaseInsensitive) == 0;
            if (id) idColumn = name;
            columns << u'"' + name + u'"';
            values << (id ? u'"' + name + QStringLiteral("\" + ?") : u'"' + name + u'"');
        }
        if (idColumn.isEmpty()) continue;
        // The first parameter shifts the id, the second bounds which rows are copied.
        statements << QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE \"%4\" < ?")
                          .arg(table, columns.join(u','), values.join(u','), idColumn);
    }
    // Copy k holds the ids k * 10,000 and up; each round doubles what the bank holds.
    Db::Transaction tx;
    // Doubling: with copies 4, the first round copies ids below 10,000 up by 10,000; the second
    // copies ids below 20,000 up by 20,000, giving ids 0 to 39,999 in four copies.
    for (int have = 1; have < copies; have *= 2) {
        const int add = std::min(have, copies - have);
        for (const QString& sql : std::as_const(statements))
            if (!Db::exec(sql, {have * 10000, add * 10000})) return false;
    }
    return tx.commit();
}

bool mixedBank(int size) {
    return bank(QStringLiteral("mixed%1").arg(size), [size](TestSupport::TempEnvironment& env) {
        return env.openSampleBank() && replicateSampleBank(size);
    });
}

Exam everyKindExam(int count) {
    // The sample's own questions by kind, and how many copies of them the bank holds.
    QMap<QString, QList<int>> byKind;
    int copies = 1;
    {
        QSqlQuery q = Db::select(QStringLiteral("SELECT QId, QType FROM Questions WHERE QId < 10000 ORDER BY QId"));
        while (q.next()) byKind[q.value(1).toString()] << q.value(0).toInt();
        // The copies come from the highest id: 35,000 gives 4; an empty table gives 1.
        copies = 1 + Db::scalar(QStringLiteral("SELECT max(QId) FROM Questions"), {}, 0).toInt() / 10000;
    }
    Exam exam;
    // No question below 10,000 yields an empty exam.
    if (byKind.isEmpty()) return exam;
    const QStringList kinds = byKind.keys();
    const int perKind = (count + int(kinds.size()) - 1) / int(kinds.size());
    bool spread = true;
    // Every kind must hold at least perKind instances over all its copies for the spread below.
    for (const QList<int>& own : std::as_const(byKind)) spread = spread && own.size() * copies >= perKind;
    if (!spread) {
        // More than the bank holds of some kind: its first questions, whatever their kinds.
        QSqlQuery q = Db::select(QStringLiteral("SELECT QId, QType FROM Questions ORDER BY QId LIMIT ?"), {count});
        while (q.next()) exam.append({q.value(0).toInt(), q.value(1).toString()});
        return exam;
    }
    // The kinds in turn, each kind's questions taken evenly from all its copies in the bank.
    for (int p = 0; p < count; ++p) {
        const QString& kind = kinds[p % kinds.size()];
        const QList<int>& own = byKind[kind];
        const qint64 instances = qint64(own.size()) * copies;
        // Ranks spread evenly over the instances: 3 own questions, 4 copies and perKind 6 give m
        // 0, 2, 4, 6, 8, 10, that is own[0], own[2], own[1]+10000, own[0]+20000, own[2]+20000,
        // own[1]+30000.
        const qint64 m = qint64(p / kinds.size()) * instances / perKind;
        exam.append({own[int(m % own.size())] + int(m / own.size()) * 10000, kind});
    }
    return exam;
}

bool setExam(const Exam& exam) {
    // As an exam start: what a reopened result or an earlier exam left goes first, so
    // the savers take the new answers whatever ran before.
    if (!ExamData::resetAnswerState()) return false;
    Db::Transaction t;
    // QuestIds is emptied and refilled in exam order with indices from 1, then RandAns runs inside
    // the same transaction before the commit.
    if (!t.ok() || !Db::exec(QStringLiteral("DELETE FROM QuestIds"))) return false;
    for (int i = 0; i < exam.size(); ++i)
        if (!Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {i + 1, exam[i].first})) return false;
    return QuestionSet::RandAns(true) && t.commit();
}

bool answerExam(const Exam& exam) {
    // The answer shape per kind; a kind missing here is answered with an empty shape.
    static const QHash<QString, QString> kShape = {{"M", "two"}, {"DT", "some"}, {"DT1", "some"}, {"DT2", "some"},
                                                   {"F1", QStringLiteral("10:30 caf\u00e9")}, {"F2", " OSPF "},
                                                   {"HS", "last pixel"}, {"TW", "extra"}, {"TL", "several"},
                                                   {"SML", "several"}, {"SIM", "all"}};
    Db::Transaction t;
    if (!t.ok()) return false;
    // Any failed answer returns false before the commit.
    for (const auto& [qid, kind] : exam)
        if (!Answering::answer(kind, kShape.value(kind), 2, qid)) return false;
    return t.commit();
}

void quietExamState() {
    // Every message box is answered at once with true, so no dialog blocks a benchmark.
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    Module1::gblnExamMode = false;
    Module1::gintMaxTime = 90;
}

namespace {
// Notes a paint of the window or of anything inside it.
class PaintWatch : public QObject {
public:
    // Filters the whole application, so paints of child widgets are seen; the destructor removes
    // it, so it lives only for one painted() call.
    explicit PaintWatch(QWidget* window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // Once seen stays true; the widget check comes before the cast.
        if (!seen && e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            seen = w == m_window || m_window->isAncestorOf(w);
        }
        // Never consumes the event, so the paint still happens.
        return false;
    }

private:
    QWidget* m_window;
};

// A field of /proc/self/status in bytes; 0 when there is none.
qint64 statusBytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}
}  // namespace

void painted(QWidget* window) {
    PaintWatch watch(window);
    if (!window->isVisible()) window->show();
    // The paint comes with the update the step posted; once it is seen, the whole
    // window's paint round has run.
    for (int turn = 0; turn < 10 && !watch.seen; ++turn) QCoreApplication::processEvents();
}

qint64 residentBytes() { return statusBytes("VmRSS:"); }
qint64 peakResidentBytes() { return statusBytes("VmHWM:"); }
bool resetPeakResident() {
    // Freed heap is handed back to the system first, then writing 5 to clear_refs resets VmHWM to
    // the current resident size; false when the file cannot be written, and callers then report no
    // peak.
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void settle() {
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletes, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void skip(benchmark::State& state, const QString& why) { state.SkipWithError(qPrintable(why)); }

void CommitCounter::start() { m_started = Db::commitCount(); }
// Adds the commits since start; repeated start and stop pairs accumulate.
void CommitCounter::stop() { m_counted += Db::commitCount() - m_started; }
void CommitCounter::report(benchmark::State& state) const {
    // Averaged over iterations: 30 commits over 10 iterations report 3.
    state.counters["commits"] = benchmark::Counter(double(m_counted), benchmark::Counter::kAvgIterations);
}

}  // namespace BenchSupport
