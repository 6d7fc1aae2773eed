// Testlets and simlets in the exam window on a large bank: one Next from a testlet or
// simlet (its sub-question stored, the next one shown) and one switch of sub-question.

#include "db/database.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "questions/scenario/simletpanel.h"
#include "questions/scenario/testletpanel.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Testlets take QIds 1,000,001 to 1,001,000 and simlets 1,001,001 to 1,002,000.
constexpr int kScenarios = 1000;  // testlets and as many simlets after the choice questions
constexpr int kPerKind = 20;      // exam positions 1..20 testlets, 21..40 simlets
constexpr int kFirstTestlet = 1000001;  // after the choice questions of any bank size
constexpr int kFirstSimlet = kFirstTestlet + kScenarios;

// A stride of 37 spreads the positions over each kind: position 1 is 1,000,001 and position 20 is
// 1,000,001 + 37 * 19 = 1,000,704; position 21 is 1,001,001 and position 40 is 1,001,704, all
// within the kind's range.
int qidAt(int p) { return p <= kPerKind ? kFirstTestlet + 37 * (p - 1) : kFirstSimlet + 37 * (p - kPerKind - 1); }

// Between measured steps, the events a step posted are handled outside the timing.
void flush() { BenchSupport::settle(); }

bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values) {
    q.prepare(sql);
    // Values are bound by index, so their order must match the placeholders.
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    return q.exec();
}

// Testlets (with a picture) and simlets of four sub-questions with four options each.
bool addScenarios(QSqlDatabase db) {
    QSqlQuery q(db);
    // Every row is written in one transaction; ok chains the steps, and the commit runs only if
    // all of them succeeded.
    bool ok = db.transaction();
    for (int k = 0; ok && k < 2 * kScenarios; ++k) {
        const bool testlet = k < kScenarios;
        const int qid = kFirstTestlet + k;
        ok = exec(q, QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
                                    "VALUES (?, 'Scenario', 'I', ?, 'NA', 'Because.', 1)"),
                  {qid, testlet ? QStringLiteral("TL") : QStringLiteral("SML")});
        // Testlets and simlets keep their header row in different tables with differently named
        // columns, but each declares four sub-questions and the same exhibit path.
        ok = ok && exec(q, testlet ? QStringLiteral("INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (?, ?, 4, ?)")
                                   : QStringLiteral("INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (?, ?, 4, ?)"),
                        {qid, QStringLiteral("Scenario %1 of routers, switches and the links between them.").arg(qid),
                         QStringLiteral("exhibits/bench.png")});
        for (int s = 1; ok && s <= 4; ++s) {
            // Table and column names cannot be bound, so they are put into the SQL text; odd
            // sub-questions are of type S and even ones of type M.
            ok = exec(q, QStringLiteral("INSERT INTO %1 (Qid, SubQid, SubQname, %2) VALUES (?, ?, ?, ?)")
                             .arg(testlet ? QStringLiteral("Testlet_ScSubQus") : QStringLiteral("Simlet_SubQus"),
                                  testlet ? QStringLiteral("subqtype") : QStringLiteral("SQtype")),
                     {qid, s, QStringLiteral("Sub-question %1 asks about the scenario above.").arg(s),
                      s % 2 ? QStringLiteral("S") : QStringLiteral("M")});
            // An option is correct when its number equals the sub-question's or is 4: sub-question
            // 1 has options 1 and 4 correct, while sub-question 4 has only option 4.
            for (int a = 1; ok && a <= 4; ++a)
                ok = exec(q, QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)")
                                 .arg(testlet ? QStringLiteral("Testlet_ScAns") : QStringLiteral("Simlet_Ans")),
                         {qid, s, a, QStringLiteral("Option %1 of sub-question %2").arg(a).arg(s), a == s || a == 4 ? 1 : 0});
        }
    }
    for (int p = 1; ok && p <= 2 * kPerKind; ++p)
        ok = exec(q, QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {p, qidAt(p)});
    return ok && db.commit();
}

bool setUp() {
    // The extra step writes a 900 by 300 picture under the environment root and makes that root
    // the program folder, matching the relative exhibit path stored above; a failed save counts as
    // a failed setup.
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-scenario"), BenchSupport::scaled(100000), addScenarios,
                                                [](const TestSupport::TempEnvironment& env) {
                                                    QDir(env.root()).mkpath(QStringLiteral("exhibits"));
                                                    QImage picture(900, 300, QImage::Format_RGB32);
                                                    picture.fill(Qt::darkCyan);
                                                    Platform::setProgramFolder(env.root());
                                                    return picture.save(env.root() + QStringLiteral("/exhibits/bench.png"));
                                                });
    BenchSupport::quietExamState();
    return ok;
}

frmExam* freshExam() {
    Windows::unload<frmExam>();
    flush();
    frmExam* w = Windows::load<frmExam>();
    // The exam clock is stopped so its timer cannot fire inside a measured step.
    w->tmrExamTime->stop();
    BenchSupport::painted(w);
    return w;
}

// Another answer to the shown sub-question than it holds: the next option chosen, or one
// option ticked or unticked.
void changeAnswer(ScenarioPanel* panel, int k) {
    // The option is chosen by k modulo 4, so successive values of k move through the four options.
    QAbstractButton* b = panel->answerButtons[k % 4];
    // A button that is not a check box is always set checked, selecting it; a check box is
    // toggled.
    b->setChecked(!qobject_cast<QCheckBox*>(b) || !b->isChecked());
}

// One Next from a testlet or simlet with its first sub-question's answer changed.
void nextFrom(benchmark::State& state, int firstPosition) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    frmExam* w = freshExam();
    BenchSupport::CommitCounter commits;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flush();
        // p runs over the kind's first 19 positions only, so a Next from the last one still lands
        // on the same kind: testlets go from 1 to 19 and move on to 2 through 20.
        const int p = firstPosition + k % (kPerKind - 1);
        w->UnloadTypeControls(w->strQuestType);
        w->mintCurQuesInd = p;
        w->DispQuestNOpts(qidAt(p));
        // Adding the number of completed passes changes the option on every pass: with k = 0 and p
        // = 1 option index 1 is used, and with k = 19 and p = 1 the index is 2, so the stored
        // answer always differs.
        changeAnswer(w->panelAs<ScenarioPanel>(w->strQuestType), k / (kPerKind - 1) + p);
        ++k;
        // Commits are counted only around the timed Next, not around the untimed setup.
        commits.start();
        state.ResumeTiming();
        w->cmdnext_Click();
        BenchSupport::painted(w);
        commits.stop();
    }
    commits.report(state);
    Windows::unload<frmExam>();
    flush();
}

void BM_NextTestlet(benchmark::State& state) { nextFrom(state, 1); }
void BM_NextSimlet(benchmark::State& state) { nextFrom(state, kPerKind + 1); }

// The shown sub-question's answer changed and stored, the other sub-question shown; then back.
void BM_TestletSubQuestionSwitch(benchmark::State& state) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    frmExam* w = freshExam();
    // The testlet panel is looked up by its kind code TL and kept across iterations.
    auto* panel = w->panelAs<TestletPanel>(QStringLiteral("TL"));
    BenchSupport::CommitCounter commits;
    // Clicks alternate between sub-question buttons 2 and 1, so each pass leaves a sub-question
    // that the next pass returns to.
    int next = 2, k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flush();
        // k++ / 2 changes the option once per round trip: k = 0 and 1 both use index 0, and k = 2
        // and 3 use index 1.
        changeAnswer(panel, k++ / 2);
        commits.start();
        state.ResumeTiming();
        // The click both stores the shown sub-question's changed answer and shows the other one;
        // this pair of actions is what is timed.
        panel->subButtons[next]->click();
        BenchSupport::painted(w);
        commits.stop();
        next = next == 2 ? 1 : 2;
    }
    commits.report(state);
    Windows::unload<frmExam>();
    flush();
}

}  // namespace

BENCHMARK(BM_NextTestlet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSimlet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestletSubQuestionSwitch)->Unit(benchmark::kMillisecond);
