// The exam window's hot paths on a large bank: the exam start and one Next.

#include "bankformat.h"
#include "db/database.h"
#include "exam/choicepanel.h"
#include "exam/frmexam.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "startup/module1.h"
#include "benchsupport.h"
#include "testsupport.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <memory>

namespace {

constexpr int kBankSize = 100000;
constexpr int kExamSize = 60;
constexpr int kSingles = kExamSize / 2;  // positions 1..30 single choice, 31..60 multiple choice

// QId of exam position p: the synthetic bank makes every fourth question "M".
int qidAt(int p) { return p <= kSingles ? 1 + 1000 * (p - 1) : 4 + 1000 * (p - kSingles - 1); }

// Between measured steps, the events a step posted are handled outside the timing.
void flush() { BenchSupport::settle(); }

// The exam: 60 positions, their options in a shuffled order.
bool fillExam(QSqlDatabase db) {
    QSqlQuery q(db);
    bool ok = db.transaction();
    QRandomGenerator rng(11);
    int ansIndex = 0;
    for (int p = 1; ok && p <= kExamSize; ++p) {
        q.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"));
        q.addBindValue(p);
        q.addBindValue(qidAt(p));
        ok = q.exec();
        QList<int> order{1, 2, 3, 4};
        std::shuffle(order.begin(), order.end(), rng);
        for (int a : order) {
            q.prepare(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (?, ?, ?)"));
            q.addBindValue(++ansIndex);
            q.addBindValue(a);
            q.addBindValue(qidAt(p));
            ok = ok && q.exec();
        }
    }
    return ok && db.commit();
}

// One bank for the whole process, in its own temporary data folder.
bool setUp() {
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench"), kBankSize, fillExam);
    BenchSupport::quietExamState();
    return ok;
}

frmExam* freshExam() {
    Windows::unload<frmExam>();
    flush();
    frmExam* w = Windows::load<frmExam>();
    w->tmrExamTime->stop();
    return w;
}

void BM_ExamStart(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("bank could not be built");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Windows::unload<frmExam>();
        flush();
        state.ResumeTiming();
        frmExam* w = Windows::load<frmExam>();
        benchmark::DoNotOptimize(w->strQuestType);
        state.PauseTiming();
        w->tmrExamTime->stop();
        state.ResumeTiming();
    }
    Windows::unload<frmExam>();
    flush();
}

// One Next from a question of the given half of the exam, with an answer chosen.
void nextFrom(benchmark::State& state, int firstPosition) {
    if (!setUp()) {
        state.SkipWithError("bank could not be built");
        return;
    }
    frmExam* w = freshExam();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flush();
        const int p = firstPosition + k;
        k = (k + 1) % (kSingles - 1);
        w->UnloadTypeControls(w->strQuestType);
        w->mintCurQuesInd = p;
        w->DispQuestNOpts(qidAt(p));
        w->panelAs<ChoicePanel>(w->strQuestType)->answerButtons[k % 4]->setChecked(true);
        state.ResumeTiming();
        w->cmdnext_Click();
    }
    Windows::unload<frmExam>();
    flush();
}

void BM_NextSingleChoice(benchmark::State& state) { nextFrom(state, 1); }
void BM_NextMultipleChoice(benchmark::State& state) { nextFrom(state, kSingles + 1); }

}  // namespace

BENCHMARK(BM_ExamStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSingleChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextMultipleChoice)->Unit(benchmark::kMillisecond);
