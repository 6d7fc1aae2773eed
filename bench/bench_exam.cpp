// The exam window's hot paths, each timed until the window is painted: the exam start
// after an exam of every kind, on banks of every kind from 10,000 to 1,000,000
// questions; one Next on a large bank of choice questions; and the floor every Next
// stands on, one durable commit.

#include "db/database.h"
#include "exam/choicepanel.h"
#include "exam/frmexam.h"
#include "platform/windows.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

using BenchSupport::skip;

constexpr int kExamSize = 60;

// ---- Exam start -----------------------------------------------------------------

// The exam window opened for a new exam right after an exam of every kind was answered
// through the kinds' savers: the start clears what that exam left and shows the first question.
void examStart(benchmark::State& state, int bankSize) {
    if (!BenchSupport::mixedBank(BenchSupport::scaled(bankSize))) return skip(state, QStringLiteral("bank could not be built"));
    BenchSupport::quietExamState();
    const BenchSupport::Exam exam = BenchSupport::everyKindExam(kExamSize);
    if (exam.size() != kExamSize) return skip(state, QStringLiteral("no exam of every kind"));
    for (auto _ : state) {
        state.PauseTiming();
        Windows::unload<frmExam>();
        BenchSupport::settle();
        if (!BenchSupport::setExam(exam) || !BenchSupport::answerExam(exam))
            return skip(state, QStringLiteral("the exam before could not be answered"));
        state.ResumeTiming();
        frmExam* w = Windows::load<frmExam>();
        w->tmrExamTime->stop();
        BenchSupport::painted(w);
        benchmark::DoNotOptimize(w->strQuestType);
    }
    Windows::unload<frmExam>();
    BenchSupport::settle();
}

void BM_ExamStart(benchmark::State& state) { examStart(state, 100000); }
void BM_ExamStartMixed10k(benchmark::State& state) { examStart(state, 10000); }
void BM_ExamStartMixed1M(benchmark::State& state) { examStart(state, 1000000); }

// ---- Next between choice questions ----------------------------------------------

constexpr int kBankSize = 100000;
constexpr int kSingles = kExamSize / 2;  // positions 1..30 single choice, 31..60 multiple choice

// QId of exam position p: the synthetic bank makes every fourth question "M".
int qidAt(int p, int bankSize) {
    const int step = bankSize / 100 / 4 * 4;
    return p <= kSingles ? 1 + step * (p - 1) : 4 + step * (p - kSingles - 1);
}

// The exam: 60 positions, their options in a shuffled order.
bool fillExam(QSqlDatabase db, int bankSize) {
    QSqlQuery q(db);
    bool ok = db.transaction();
    QRandomGenerator rng(11);
    int ansIndex = 0;
    for (int p = 1; ok && p <= kExamSize; ++p) {
        q.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"));
        q.addBindValue(p);
        q.addBindValue(qidAt(p, bankSize));
        ok = q.exec();
        QList<int> order{1, 2, 3, 4};
        std::shuffle(order.begin(), order.end(), rng);
        for (int a : order) {
            q.prepare(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (?, ?, ?)"));
            q.addBindValue(++ansIndex);
            q.addBindValue(a);
            q.addBindValue(qidAt(p, bankSize));
            ok = ok && q.exec();
        }
    }
    return ok && db.commit();
}

// One bank for the whole process, in its own temporary data folder.
bool setUp() {
    const int size = BenchSupport::scaled(kBankSize);
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-exam"), size, [size](QSqlDatabase db) { return fillExam(db, size); });
    BenchSupport::quietExamState();
    return ok;
}

// The exam window opened and painted, as the candidate sees it before a Next.
frmExam* freshExam() {
    Windows::unload<frmExam>();
    BenchSupport::settle();
    frmExam* w = Windows::load<frmExam>();
    w->tmrExamTime->stop();
    BenchSupport::painted(w);
    return w;
}

// One Next from a question of the given half of the exam, with another answer chosen
// each time.
void nextFrom(benchmark::State& state, int firstPosition) {
    if (!setUp()) return skip(state, QStringLiteral("bank could not be built"));
    const int size = BenchSupport::scaled(kBankSize);
    frmExam* w = freshExam();
    BenchSupport::CommitCounter commits;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchSupport::settle();
        const int p = firstPosition + k % (kSingles - 1);
        w->UnloadTypeControls(w->strQuestType);
        w->mintCurQuesInd = p;
        w->DispQuestNOpts(qidAt(p, size));
        // Another answer than the one stored at the last visit: the next option chosen,
        // or one more or one fewer ticked.
        QAbstractButton* b = w->panelAs<ChoicePanel>(w->strQuestType)->answerButtons[(k / (kSingles - 1) + p) % 4];
        b->setChecked(w->strQuestType == QLatin1String("S") || !b->isChecked());
        ++k;
        commits.start();
        state.ResumeTiming();
        w->cmdnext_Click();
        BenchSupport::painted(w);
        commits.stop();
    }
    commits.report(state);
    Windows::unload<frmExam>();
    BenchSupport::settle();
}

void BM_NextSingleChoice(benchmark::State& state) { nextFrom(state, 1); }
void BM_NextMultipleChoice(benchmark::State& state) { nextFrom(state, kSingles + 1); }

// One durable commit of one small write, in the program's journal settings: what
// every Next pays at least, so each reads as a multiple of it.
void BM_CommitFloor(benchmark::State& state) {
    if (!setUp()) return skip(state, QStringLiteral("bank could not be built"));
    int k = 0;
    for (auto _ : state) {
        Db::Transaction t;
        if (!t.ok() || !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = ? WHERE \"Index\" = 1"), {++k % 2}) || !t.commit())
            return skip(state, QStringLiteral("the commit was refused"));
    }
}

}  // namespace

BENCHMARK(BM_ExamStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamStartMixed10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamStartMixed1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSingleChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextMultipleChoice)->Unit(benchmark::kMillisecond);
