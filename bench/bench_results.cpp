// Saved results: saving a 60-question result on a large bank; reopening a result of
// every kind from the list until its score report is painted (read, reset, replay,
// grading), of 60 questions on banks of 10,000 and 1,000,000 questions and of 5,000 and
// 100,000 questions, with the memory it takes; and filling the list for a user with
// 1,000 and with 10,000 results until it is painted.

#include "bankformat.h"
#include "benchsupport.h"
#include "db/database.h"
#include "grading/frmResBrief.h"
#include "grading/frmgrade.h"
#include "grading/resultfile.h"
#include "grading/saving.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "setup/questionset.h"
#include "startup/module1.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>
#include <set>

namespace {

using BenchSupport::skip;

int bankSize() { return BenchSupport::scaled(100000); }
constexpr int kExamSize = 60;
constexpr int kSavedResults = 1000;
constexpr int kManySavedResults = 10000;

int qidAt(int p) { return 1 + (p * 1657) % bankSize(); }

void setRunState() {
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Module1::gstrCandidateName = QStringLiteral("Asha Raman");
    Module1::gstrExamName = QStringLiteral("Bench Exam Practice Tests");
    Module1::gvarExDate = QStringLiteral("5 Jan 2010");
    Module1::gvarExTime = QStringLiteral("09:07:33");
}

bool setUp() {
    const bool ok = BenchSupport::bank(QStringLiteral("results"), [](TestSupport::TempEnvironment& env) {
    if (!env.createDatabase()) return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchresults"));
        db.setDatabaseName(env.databasePath());
        QString error;
        ok = db.open() && Bank::writeSynthetic(db, bankSize(), 12, 7, &error);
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
    return ok;
    });
    setRunState();
    return ok;
}

void BM_SaveResult60(benchmark::State& state) {
    if (!setUp()) return skip(state, QStringLiteral("bank could not be built"));
    Module1::gstrUserName = QStringLiteral("saver");
    for (auto _ : state) {
        QString error;
        const QString name = SavedResults::Save({700, 700, 1000, 70, QStringLiteral("Pass")}, &error);
        if (name.isEmpty()) return skip(state, error);
        state.PauseTiming();
        QFile::remove(ResultFile::filePath(name));
        if (!Db::exec(QStringLiteral("DELETE FROM ResultsBrief WHERE FileName = ?"), {name}))
            return skip(state, QStringLiteral("the result row could not be deleted"));
        state.ResumeTiming();
    }
}

// ---- Reopening results of every kind ----------------------------------------------

const QString kReopener = QStringLiteral("reopener");

// On the mixed bank of `bankSize`, a result of an exam of `examSize` questions answered
// through the kinds' savers, written once under `name` and listed for the user
// kReopener; the list's row of it.
std::optional<int> setUpResult(int bankSize, int examSize, const QString& name) {
    if (!BenchSupport::mixedBank(BenchSupport::scaled(bankSize))) return std::nullopt;
    setRunState();
    static std::set<QString> written;
    const QString key = QStringLiteral("%1/%2").arg(BenchSupport::scaled(bankSize)).arg(name);
    if (!written.count(key)) {
        const BenchSupport::Exam exam = BenchSupport::everyKindExam(examSize);
        QFile f(ResultFile::filePath(name));
        const bool ok = exam.size() == examSize && BenchSupport::setExam(exam) && BenchSupport::answerExam(exam) &&
                        f.open(QIODevice::WriteOnly) && f.write(ResultFile::write()) > 0 &&
                        Db::exec(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", CandidateName, UserName, ExamName, ExDate, "
                                                "ExTime, Score, PassScore, MaxScore, Percentage, Result, FileName) "
                                                "SELECT coalesce(max(\"Index\"), 0) + 1, 'Asha Raman', ?, 'Bench Exam Practice Tests', "
                                                "'2010-01-05', '09:07:33', 700, 700, 1000, 70, 'Pass', ? FROM ResultsBrief"),
                                 {kReopener, name});
        if (!ok) return std::nullopt;
        written.insert(key);
    }
    const QVariant row = Db::scalar(QStringLiteral("SELECT count(*) FROM ResultsBrief WHERE UserName = ? AND \"Index\" < "
                                                   "(SELECT \"Index\" FROM ResultsBrief WHERE FileName = ?)"),
                                    {kReopener, name});
    return row.isValid() ? std::optional<int>(row.toInt()) : std::nullopt;
}

void closeReport() {
    Windows::unload<frmGrade>();
    BenchSupport::settle();
}

// A saved result reopened from the list until its score report is painted: the file
// read, checked against the bank and replayed into the reset exam tables, the exam
// graded for the report. Beside the time, the resident memory the step took above what
// the process held before it, at its peak and after the report closed, in MB and per
// byte of the file.
void reopen(benchmark::State& state, int bankSize, int examSize) {
    const QString name = QStringLiteral("reopen_%1").arg(examSize);
    const std::optional<int> row = setUpResult(bankSize, examSize, name);
    if (!row) return skip(state, QStringLiteral("bank could not be built"));
    const double fileBytes = double(QFileInfo(ResultFile::filePath(name)).size());
    Module1::gstrUserName = kReopener;
    closeReport();
    frmResBrief* list = Windows::load<frmResBrief>();
    const bool measured = BenchSupport::resetPeakResident();
    double peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeReport();
        BenchSupport::resetPeakResident();
        const qint64 baseline = BenchSupport::residentBytes();
        state.ResumeTiming();
        list->ReopenResult(*row);
        frmGrade* report = Windows::find<frmGrade>();
        if (!report) return skip(state, QStringLiteral("the result did not reopen"));
        BenchSupport::painted(report);
        state.PauseTiming();
        peak = std::max(peak, double(BenchSupport::peakResidentBytes() - baseline));
        if (Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds")).toInt() != examSize)
            return skip(state, QStringLiteral("not every question was put back"));
        closeReport();
        // What the program still holds: the allocator's free memory handed back first.
        BenchSupport::resetPeakResident();
        kept = std::max(kept, double(BenchSupport::residentBytes() - baseline));
        state.ResumeTiming();
    }
    if (measured) {
        state.counters["peakMB"] = peak / (1024 * 1024);
        state.counters["keptMB"] = kept / (1024 * 1024);
        state.counters["peakPerFileByte"] = peak / fileBytes;
    }
    state.counters["fileMB"] = fileBytes / (1024 * 1024);
    closeReport();
    Windows::unload<frmResBrief>();
    BenchSupport::settle();
    Module1::gblnSavedResult = false;
}

void BM_ReopenResult60(benchmark::State& state) { reopen(state, 10000, 60); }
void BM_ReopenResult60_1M(benchmark::State& state) { reopen(state, 1000000, 60); }
// What the file's size costs, in time and memory.
void BM_ReopenResult5000(benchmark::State& state) { reopen(state, 5000, 5000); }
void BM_ReopenResult100k(benchmark::State& state) { reopen(state, 100000, BenchSupport::scaled(100000)); }

void loadResults(benchmark::State& state, const QString& user, int results) {
    if (!setUp()) return skip(state, QStringLiteral("bank could not be built"));
    Module1::gstrUserName = user;
    frmResBrief* list = Windows::load<frmResBrief>();
    for (auto _ : state) {
        state.PauseTiming();
        BenchSupport::settle();
        state.ResumeTiming();
        list->LoadResults();
        BenchSupport::painted(list);
        if (list->gridModel->rowCount() != results + 1) return skip(state, QStringLiteral("the grid is not full"));
    }
    Windows::unload<frmResBrief>();
    BenchSupport::settle();
    Module1::gblnSavedResult = false;
}

void BM_LoadResults1000(benchmark::State& state) { loadResults(state, QStringLiteral("lister"), kSavedResults); }
// The user name is matched without regard to case, as the login does.
void BM_LoadResults10000(benchmark::State& state) { loadResults(state, QStringLiteral("many"), kManySavedResults); }

}  // namespace

BENCHMARK(BM_SaveResult60)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_ReopenResult60)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_ReopenResult60_1M)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_ReopenResult5000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_ReopenResult100k)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
BENCHMARK(BM_LoadResults1000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_LoadResults10000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
