// Saved results on a large bank: saving a 60-question result, reopening it (read,
// reset, replay, grading), and filling the list for a user with 1,000 and with 10,000 results.

#include "bankformat.h"
#include "benchsupport.h"
#include "db/database.h"
#include "grading/frmResBrief.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "grading/saving.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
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
BENCHMARK(BM_LoadResults1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadResults10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
