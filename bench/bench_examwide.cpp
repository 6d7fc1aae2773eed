// Whole-exam work on banks of 10k, 100k and 1M questions: grading 60 questions of every
// kind, and grading and the review list over a learn-all exam, against the floor of
// reading that exam's rows and keys once, in order, judging in memory and writing the
// changed verdicts at once. Every iteration starts from stale verdicts, as after the
// exam's last Next.

#include "db/database.h"
#include "exam/choicerules.h"
#include "grading/frmReview.h"
#include "grading/grading.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QTableView>
#include <algorithm>
#include <vector>

namespace {

using BenchSupport::skip;

constexpr int kExamSize = 60;
const char* const kKinds[] = {"S", "M", "SIM", "TL", "SML", "DT2", "DT1", "F1", "F2", "DT", "HS", "TW"};

int examQid(int p, int size) { return 1 + (p - 1) * (size / kExamSize); }

// The exam tables as a learn-all exam over the whole bank (every question of the bank is
// a choice question but 60 of other kinds, without rows of their own), half of it
// answered; or as the 60 alone. Built afresh each time: another benchmark on the same
// bank may have left its marks.
bool useExam(int size, bool learnAll) {
    if (!BenchSupport::choiceBank(size)) return false;
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Db::Transaction t;
    bool ok = t.ok();
    for (int p = 1; ok && p <= kExamSize; ++p)
        ok = Db::exec(QStringLiteral("UPDATE Questions SET QType = ? WHERE QId = ?"),
                      {QString::fromLatin1(kKinds[(p - 1) % std::size(kKinds)]), examQid(p, size)});
    ok = ok && Db::exec(QStringLiteral("DELETE FROM QuestIds")) && Db::exec(QStringLiteral("DELETE FROM AnsSelected"));
    if (learnAll)
        ok = ok && Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT QId, QId FROM Questions")) &&
             Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) SELECT QId, 1 + QId % 4 FROM Questions WHERE QId % 2 = 0"));
    else
        for (int p = 1; ok && p <= kExamSize; ++p) {
            const int qid = examQid(p, size);
            ok = Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {p, qid}) &&
                 (p % 2 != 0 || Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, 1)"), {qid}));
        }
    return ok && t.commit();
}

// Every verdict as the exam start left it, so grading finds them stale.
bool staleVerdicts() { return Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0 WHERE Incorrect <> 0")); }

void grade(benchmark::State& state, int bankSize, bool learnAll) {
    const int size = BenchSupport::scaled(bankSize);
    if (!useExam(size, learnAll)) return skip(state, QStringLiteral("bank could not be built"));
    for (auto _ : state) {
        state.PauseTiming();
        if (!staleVerdicts()) return skip(state, QStringLiteral("the verdicts could not be made stale"));
        state.ResumeTiming();
        const Grading::Outcome o = Grading::GradeExam(true);
        if (o.questions != (learnAll ? size : kExamSize) || o.writeFailed)
            return skip(state, QStringLiteral("grading judged %1 questions%2")
                                   .arg(o.questions)
                                   .arg(o.writeFailed ? QStringLiteral(", a write failed") : QString()));
        benchmark::DoNotOptimize(o.score);
    }
}

void BM_GradeExam60_1M(benchmark::State& state) { grade(state, 1000000, false); }
void BM_GradeLearnAll100k(benchmark::State& state) { grade(state, 100000, true); }
void BM_GradeExam60Sized(benchmark::State& state) { grade(state, int(state.range(0)), false); }
void BM_GradeLearnAllSized(benchmark::State& state) { grade(state, int(state.range(0)), true); }

// The review list opened and painted, as the candidate waits for it.
void reviewOpen(benchmark::State& state, int bankSize) {
    const int size = BenchSupport::scaled(bankSize);
    if (!useExam(size, true)) return skip(state, QStringLiteral("bank could not be built"));
    Module1::gblnExamMode = false;
    for (auto _ : state) {
        state.PauseTiming();
        Windows::unload<frmReview>();
        BenchSupport::settle();
        if (!staleVerdicts()) return skip(state, QStringLiteral("the verdicts could not be made stale"));
        state.ResumeTiming();
        frmReview* r = Windows::load<frmReview>();
        BenchSupport::painted(r);
        if (r->msgReview->model()->rowCount() != size) return skip(state, QStringLiteral("the list misses rows"));
    }
    Windows::unload<frmReview>();
    BenchSupport::settle();
}
void BM_ReviewListOpenLearnAll100k(benchmark::State& state) { reviewOpen(state, 100000); }
void BM_ReviewListOpenLearnAllSized(benchmark::State& state) { reviewOpen(state, int(state.range(0))); }

// The floor of grading a learn-all exam from stale verdicts, through the program's own
// connection and settings: the exam's rows with their kind and category, the chosen
// options and the correct ones, each read once in question order; the choice questions
// judged in memory by their kinds' rule; the category tallies; the changed verdicts
// written by one statement per value, and one commit.
void BM_LearnAllScanFloor100k(benchmark::State& state) {
    const int size = BenchSupport::scaled(100000);
    if (!useExam(size, true)) return skip(state, QStringLiteral("bank could not be built"));
    struct Question {
        int qid, index, catInd;
        char kind;  // 'S', 'M' or another kind
        bool storedWrong;
    };
    std::vector<Question> exam;
    std::vector<std::pair<int, int>> chosen, correct;  // (question, option) in question order
    for (auto _ : state) {
        state.PauseTiming();
        if (!staleVerdicts()) return skip(state, QStringLiteral("the verdicts could not be made stale"));
        exam.clear(), chosen.clear(), correct.clear();
        state.ResumeTiming();

        Db::Transaction t;
        {
            Db::Rows r(QStringLiteral("SELECT i.QId, i.\"Index\", q.CatInd, q.QType, i.Incorrect FROM QuestIds i "
                                      "CROSS JOIN Questions q ON q.QId = i.QId ORDER BY i.QId"));
            while (r.next()) {
                const QByteArrayView type = r.bytes(3);
                const char kind = type.size() == 1 ? type[0] : '?';
                exam.push_back({int(r.integer(0)), int(r.integer(1)), int(r.integer(2)), kind, r.integer(4) != 0});
            }
            Db::Rows s(QStringLiteral("SELECT QId, Answer FROM AnsSelected ORDER BY QId, Answer"));
            while (s.next()) chosen.push_back({int(s.integer(0)), int(s.integer(1))});
            Db::Rows c(QStringLiteral("SELECT QId, \"Index\" FROM Answers WHERE CorrectAns = 1 ORDER BY QId, \"Index\""));
            while (c.next()) correct.push_back({int(c.integer(0)), int(c.integer(1))});
            if (!r.ok() || !s.ok() || !c.ok()) return skip(state, QStringLiteral("a read failed"));
        }
        QList<int> nowRight, nowWrong;
        std::vector<std::pair<std::pair<int, int>, double>> tallies;  // ((category, position), credit)
        tallies.reserve(exam.size());
        auto s = chosen.cbegin();
        auto c = correct.cbegin();
        QList<int> picked, keys;
        for (const Question& q : exam) {
            picked.clear(), keys.clear();
            while (s != chosen.cend() && s->first < q.qid) ++s;
            for (; s != chosen.cend() && s->first == q.qid; ++s) picked << s->second;
            while (c != correct.cend() && c->first < q.qid) ++c;
            for (; c != correct.cend() && c->first == q.qid; ++c) keys << c->second;
            const bool right = q.kind == 'S'   ? ChoiceRules::singleChoiceRight(picked, keys)
                               : q.kind == 'M' ? ChoiceRules::multipleChoiceRight(picked, keys)
                                               : false;
            if (right == q.storedWrong) (right ? nowRight : nowWrong) << q.index;
            tallies.push_back({{q.catInd, q.index}, right ? 1.0 : 0.0});
        }
        std::sort(tallies.begin(), tallies.end());
        Grading::CategoryTally tally;
        int category = tallies.empty() ? 0 : tallies.front().first.first, categories = 0;
        for (const auto& [place, credit] : tallies) {
            if (place.first != category) category = place.first, tally = {}, ++categories;
            tally.add(credit);
        }
        const QString write = QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE \"Index\" IN (SELECT value FROM json_each(CAST(? AS TEXT)))");
        if (!Db::exec(write, {0, Db::jsonArray(nowRight)}) || !Db::exec(write, {1, Db::jsonArray(nowWrong)}) || !t.commit())
            return skip(state, QStringLiteral("the verdicts could not be written"));
        benchmark::DoNotOptimize(categories);
        benchmark::DoNotOptimize(tally.percent());
    }
}

}  // namespace

BENCHMARK(BM_GradeExam60_1M)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_LearnAllScanFloor100k)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_GradeLearnAll100k)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
BENCHMARK(BM_ReviewListOpenLearnAll100k)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
// The same work at each bank size, for the table of the whole-exam steps.
BENCHMARK(BM_GradeExam60Sized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReviewListOpenLearnAllSized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
BENCHMARK(BM_GradeLearnAllSized)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::iterations<3>);
