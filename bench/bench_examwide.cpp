// Whole-exam work on banks of 10k, 100k and 1M questions: grading 60 questions of every
// kind, and grading and the review list over a learn-all exam, against the floor of one
// set-based read judging every choice question of that exam.

#include "db/database.h"
#include "grading/frmReview.h"
#include "grading/grading.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

namespace {

constexpr int kExamSize = 60;
const char* const kKinds[] = {"S", "M", "SIM", "TL", "SML", "DT2", "DT1", "F1", "F2", "DT", "HS", "TW"};

bool run(QSqlQuery& q, const QString& sql, const QVariantList& binds = {}) {
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    return q.exec();
}

// The bank of `size` with a 60-question exam of every kind spread over it, half answered.
bool bank(int size) {
    return BenchSupport::syntheticBank(QStringLiteral("examwide%1").arg(size), size, [size](QSqlDatabase db) {
        QSqlQuery q(db);
        bool ok = db.transaction();
        for (int p = 1; ok && p <= kExamSize; ++p) {
            const int qid = 1 + (p - 1) * (size / kExamSize);
            const QString kind = QString::fromLatin1(kKinds[(p - 1) % std::size(kKinds)]);
            ok = run(q, QStringLiteral("UPDATE Questions SET QType = ? WHERE QId = ?"), {kind, qid}) &&
                 run(q, QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {p, qid});
            if (ok && p % 2 == 0) ok = run(q, QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, 1)"), {qid});
        }
        return ok && db.commit();
    });
}

// The exam tables as a learn-all exam over the whole bank (every question of the bank is
// a choice question but the 60 above), half of it answered; or back to the 60.
bool useExam(int size, bool learnAll) {
    // Built afresh each time: another benchmark on the same bank may have left its marks.
    if (!bank(size)) return false;
    Db::Transaction t;
    bool ok = t.ok() && Db::exec(QStringLiteral("DELETE FROM QuestIds")) && Db::exec(QStringLiteral("DELETE FROM AnsSelected"));
    if (learnAll)
        ok = ok && Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT QId, QId FROM Questions")) &&
             Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) SELECT QId, 1 + QId % 4 FROM Questions WHERE QId % 2 = 0"));
    else
        for (int p = 1; ok && p <= kExamSize; ++p) {
            const int qid = 1 + (p - 1) * (size / kExamSize);
            ok = Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {p, qid}) &&
                 (p % 2 != 0 || Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, 1)"), {qid}));
        }
    ok = ok && t.commit();
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    return ok;
}

void grade(benchmark::State& state, int size, bool learnAll) {
    if (!useExam(size, learnAll)) return state.SkipWithError("bank could not be built");
    for (auto _ : state) {
        const Grading::Outcome o = Grading::GradeExam(true);
        if (o.questions != (learnAll ? size : kExamSize) || o.writeFailed)
            return state.SkipWithError(qPrintable(QStringLiteral("grading judged %1 questions%2").arg(o.questions).arg(o.writeFailed ? QStringLiteral(", a write failed") : QString())));
        benchmark::DoNotOptimize(o.score);
    }
}

void BM_GradeExam60_1M(benchmark::State& state) { grade(state, 1000000, false); }
void BM_GradeLearnAll100k(benchmark::State& state) { grade(state, 100000, true); }
void BM_GradeExam60Sized(benchmark::State& state) { grade(state, int(state.range(0)), false); }
void BM_GradeLearnAllSized(benchmark::State& state) { grade(state, int(state.range(0)), true); }

void reviewOpen(benchmark::State& state, int size) {
    if (!useExam(size, true)) return state.SkipWithError("bank could not be built");
    Module1::gblnExamMode = false;
    for (auto _ : state) {
        frmReview* r = Windows::load<frmReview>();
        r->show();
        benchmark::DoNotOptimize(r->msgReview->model()->rowCount());
        state.PauseTiming();
        if (r->msgReview->model()->rowCount() != size) state.SkipWithError("the list misses rows");
        Windows::unload<frmReview>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
void BM_ReviewListOpenLearnAll100k(benchmark::State& state) { reviewOpen(state, 100000); }
void BM_ReviewListOpenLearnAllSized(benchmark::State& state) { reviewOpen(state, int(state.range(0))); }

// The floor: one read over the learn-all exam giving every choice verdict, the category
// tallies and the answered marks.
void BM_LearnAllVerdictsLimit100k(benchmark::State& state) {
    if (!useExam(100000, true)) return state.SkipWithError("bank could not be built");
    const QString sql = QStringLiteral(
        "SELECT x.CatInd, count(*), sum(CASE WHEN x.QType = 'S' THEN x.chosen = 1 AND x.chosenRight = 1 "
        "ELSE x.correct > 0 AND x.distinctChosen = x.correct AND x.distinctRight = x.correct END), sum(x.chosen > 0) "
        "FROM (SELECT q.CatInd, q.QType, "
        "(SELECT count(*) FROM AnsSelected s WHERE s.QId = i.QId) AS chosen, "
        "(SELECT count(DISTINCT s.Answer) FROM AnsSelected s WHERE s.QId = i.QId) AS distinctChosen, "
        "(SELECT count(*) FROM AnsSelected s JOIN Answers a ON a.QId = s.QId AND a.\"Index\" = s.Answer "
        "WHERE s.QId = i.QId AND a.CorrectAns = 1) AS chosenRight, "
        "(SELECT count(DISTINCT s.Answer) FROM AnsSelected s JOIN Answers a ON a.QId = s.QId AND a.\"Index\" = s.Answer "
        "WHERE s.QId = i.QId AND a.CorrectAns = 1) AS distinctRight, "
        "(SELECT count(*) FROM Answers a WHERE a.QId = i.QId AND a.CorrectAns = 1) AS correct "
        "FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId WHERE q.QType IN ('S', 'M')) x GROUP BY x.CatInd");
    for (auto _ : state) {
        int questions = 0;
        if (!Db::each(sql, {}, [&](const QSqlQuery& q) { questions += q.value(1).toInt(); }) || questions < 100000 - kExamSize)
            return state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(questions);
    }
}

}  // namespace

BENCHMARK(BM_GradeExam60_1M)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LearnAllVerdictsLimit100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GradeLearnAll100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReviewListOpenLearnAll100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// The same work at each bank size, for the table of the whole-exam steps.
BENCHMARK(BM_GradeExam60Sized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewListOpenLearnAllSized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GradeLearnAllSized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
