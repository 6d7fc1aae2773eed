// Saved results on a large bank: saving a 60-question result, reopening it (read,
// reset, replay, grading), and filling the list for a user with 1,000 and with 10,000 results.

#include "answering.h"
#include "bankformat.h"
#include "benchsupport.h"
#include "db/database.h"
#include "grading/frmResBrief.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "grading/saving.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kBankSize = 100000;
constexpr int kExamSize = 60;
constexpr int kSavedResults = 1000;
constexpr int kManySavedResults = 10000;
const QString kSavedName = QStringLiteral("bench_1510_0907");

int qidAt(int p) { return 1 + (p * 1657) % kBankSize; }

bool setUp() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ok = false;
    if (env) return ok && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] {
        Windows::unload<frmResBrief>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        env.reset();
    });
    if (!env->createDatabase()) return false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchresults"));
        db.setDatabaseName(env->databasePath());
        QString error;
        ok = db.open() && Bank::writeSynthetic(db, kBankSize, 12, 7, &error);
        QSqlQuery q(db);
        ok = ok && db.transaction();
        QRandomGenerator rng(29);
        for (int p = 1, k = 1; ok && p <= kExamSize; ++p) {
            q.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (?, ?, 1)"));
            q.addBindValue(p);
            q.addBindValue(qidAt(p));
            ok = q.exec();
            for (int o = 1; ok && o <= 4; ++o, ++k) {
                q.prepare(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (?, ?, ?)"));
                q.addBindValue(k);
                q.addBindValue(1 + (o + p) % 4);
                q.addBindValue(qidAt(p));
                ok = q.exec();
            }
            q.prepare(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"));
            q.addBindValue(qidAt(p));
            q.addBindValue(1 + int(rng.bounded(4)));
            ok = ok && q.exec();
        }
        // The list's user has many results; another user has as many; a third has ten times as many.
        for (int i = 1; ok && i <= 2 * kSavedResults + kManySavedResults; ++i) {
            q.prepare(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, ExTime, "
                                     "Score, PassScore, MaxScore, Percentage, Result, FileName) "
                                     "VALUES (?, 'Asha Raman', ?, 'Bench Exam Practice Tests', '2010-01-05', '09:07:33', 700, "
                                     "700, 1000, 70, 'Pass', ?)"));
            q.addBindValue(i);
            q.addBindValue(i > 2 * kSavedResults ? QStringLiteral("Many")
                           : i % 2               ? QStringLiteral("lister")
                                                 : QStringLiteral("other"));
            q.addBindValue(QStringLiteral("r%1").arg(i));
            ok = q.exec();
        }
        ok = ok && db.commit();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchresults"));
    ok = ok && Db::openConnection(env->databasePath()).ok;
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Module1::gstrCandidateName = QStringLiteral("Asha Raman");
    Module1::gstrExamName = QStringLiteral("Bench Exam Practice Tests");
    Module1::gvarExDate = QStringLiteral("5 Jan 2010");
    Module1::gvarExTime = QStringLiteral("09:07:33");
    // The result the reopening reads.
    QFile f(ResultFile::filePath(kSavedName));
    ok = ok && f.open(QIODevice::WriteOnly) && f.write(ResultFile::write()) > 0;
    return ok;
}

void BM_SaveResult60(benchmark::State& state) {
    if (!setUp()) return state.SkipWithError("bank could not be built");
    Module1::gstrUserName = QStringLiteral("saver");
    for (auto _ : state) {
        QString error;
        const QString name = SavedResults::Save({700, 700, 1000, 70, QStringLiteral("Pass")}, &error);
        if (name.isEmpty()) return state.SkipWithError(qPrintable(error));
        state.PauseTiming();
        QFile::remove(ResultFile::filePath(name));
        const bool deleted = Db::exec(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ?"), {name});
        state.ResumeTiming();
        if (!deleted) return state.SkipWithError("the result row could not be deleted");
    }
}

void BM_ReopenResult60(benchmark::State& state) {
    if (!setUp()) return state.SkipWithError("bank could not be built");
    for (auto _ : state) {
        const ResultFile::Parsed parsed = ResultFile::readFile(kSavedName);
        if (parsed.fault || parsed.blocks.size() != kExamSize) return state.SkipWithError("the result could not be read");
        if (!ResultFile::reopen(parsed.blocks)) return state.SkipWithError("the replay was refused");
        const Grading::Outcome o = Grading::GradeExam(false);
        if (o.questions != kExamSize) return state.SkipWithError("grading did not judge the whole exam");
        benchmark::DoNotOptimize(o.score);
    }
}

// ---- A 5,000-question result of every kind ----------------------------------

constexpr int kMixedExamSize = 5000;
const QString kMixedName = QStringLiteral("mixed_1510_0907");

// The sample bank's questions copied under new ids until the bank holds at least
// `size` questions: every table of question content gets each copy's rows with the
// question id moved on by 10,000 per copy.
bool replicateSampleBank(int size) {
    const int first = std::max(1, Db::scalar(QStringLiteral("SELECT count(*) FROM Questions")).toInt());
    const int copies = (size + first - 1) / first;
    static const QStringList kExamState = {"QuestIds", "AnsIds", "AnsSelected", "HsIconCoord", "TvwAnsSelected", "BookMark",
                                           "BookMarkExam", "Cust_Ques", "ResultsBrief"};
    QStringList tables;
    QSqlQuery t = Db::select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (t.next()) tables << t.value(0).toString();
    Db::Transaction tx;
    for (const QString& table : std::as_const(tables)) {
        if (kExamState.contains(table)) continue;
        QStringList columns, values;
        QString idColumn;
        QSqlQuery c = Db::select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (c.next()) {
            const QString name = c.value(0).toString();
            const bool id = name.compare(QLatin1String("qid"), Qt::CaseInsensitive) == 0;
            if (id) idColumn = name;
            columns << u'"' + name + u'"';
            values << (id ? u'"' + name + QStringLiteral("\" + ?") : u'"' + name + u'"');
        }
        if (idColumn.isEmpty()) continue;
        const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE \"%4\" < 10000")
                                .arg(table, columns.join(u','), values.join(u','), idColumn);
        for (int k = 1; k < copies; ++k)
            if (!Db::exec(sql, {k * 10000})) return false;
    }
    return tx.commit();
}

// The bank above with an exam of its first 5,000 questions answered through the kinds'
// savers, each kind in a shape that fills most of what it can hold, and its result file.
bool setUpMixed() {
    static std::unique_ptr<TestSupport::TempEnvironment> env;
    static bool ok = false;
    if (env) return ok && BenchSupport::useDatabase(*env);
    env = std::make_unique<TestSupport::TempEnvironment>();
    BenchSupport::atExit([] { env.reset(); });
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    ok = env->openSampleBank() && replicateSampleBank(kMixedExamSize);
    if (ok) {
        Db::Transaction t;
        ok = t.ok() && Db::exec(QStringLiteral("DELETE FROM QuestIds")) &&
             Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT row_number() OVER (ORDER BY QId), QId "
                                     "FROM Questions ORDER BY QId LIMIT ?"),
                      {kMixedExamSize}) &&
             Db::exec(QStringLiteral("DELETE FROM AnsIds")) && QuestionSet::RandAns(true) && t.commit();
    }
    QList<QPair<int, QString>> exam;
    QSqlQuery q = Db::select(QStringLiteral("SELECT i.QId, q.QType FROM QuestIds i JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""));
    while (q.next()) exam.append({q.value(0).toInt(), q.value(1).toString()});
    if (ok) {
        static const QHash<QString, QString> kShape = {{"M", "two"}, {"DT", "some"}, {"DT1", "some"}, {"DT2", "some"},
                                                       {"F1", QStringLiteral("10:30 caf\u00e9")}, {"F2", " OSPF "}, {"HS", "last pixel"},
                                                       {"TW", "extra"}, {"TL", "several"}, {"SML", "several"}, {"SIM", "all"}};
        Db::Transaction t;
        for (const auto& [qid, kind] : std::as_const(exam)) ok = ok && Answering::answer(kind, kShape.value(kind), 2, qid);
        ok = ok && t.commit();
    }
    QFile f(ResultFile::filePath(kMixedName));
    ok = ok && exam.size() == kMixedExamSize && f.open(QIODevice::WriteOnly) && f.write(ResultFile::write()) > 0;
    return ok;
}

// Reopening a 5,000-question result holding every kind: the file read and checked
// against the bank, the exam tables reset and the answers replayed.
void BM_ReopenResult5000(benchmark::State& state) {
    if (!setUpMixed()) return state.SkipWithError("bank could not be built");
    for (auto _ : state) {
        const ResultFile::Parsed parsed = ResultFile::readFile(kMixedName);
        if (parsed.fault || parsed.blocks.size() != kMixedExamSize)
            return state.SkipWithError(qPrintable(parsed.fault ? parsed.fault->reason : QStringLiteral("not every question was read")));
        if (!ResultFile::reopen(parsed.blocks)) return state.SkipWithError("the replay was refused");
    }
}

void loadResults(benchmark::State& state, const QString& user, int results) {
    if (!setUp()) return state.SkipWithError("bank could not be built");
    Module1::gstrUserName = user;
    frmResBrief* list = Windows::load<frmResBrief>();
    for (auto _ : state) {
        list->LoadResults();
        state.PauseTiming();
        if (list->gridModel->rowCount() != results + 1) return state.SkipWithError("the grid is not full");
        BenchSupport::settle();
        state.ResumeTiming();
    }
    Windows::unload<frmResBrief>();
    BenchSupport::settle();
    Module1::gblnSavedResult = false;
}

void BM_LoadResults1000(benchmark::State& state) { loadResults(state, QStringLiteral("lister"), kSavedResults); }
// The user name is matched without regard to case, as the login does.
void BM_LoadResults10000(benchmark::State& state) { loadResults(state, QStringLiteral("many"), kManySavedResults); }

}  // namespace

BENCHMARK(BM_SaveResult60)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReopenResult60)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReopenResult5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadResults1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadResults10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
