// One Next between matching drag-and-drop questions and between tree questions, on
// the large bank with thousands of questions of these kinds: each stores another
// answer than the one it held.

#include "db/database.h"
#include "exam/frmexam.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "questions/interactive/dragmatchpanel.h"
#include "questions/interactive/treepanel.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

constexpr int kPerKind = 3000;
constexpr int kExamHalf = 30;  // positions 1..30 matching, 31..60 tree
constexpr int kFirstMatch = 1000001;  // after the choice questions of any bank size
constexpr int kFirstTree = kFirstMatch + kPerKind;

int qidAt(int p) { return p <= kExamHalf ? kFirstMatch + 97 * (p - 1) : kFirstTree + 97 * (p - kExamHalf - 1); }

// Between measured steps, the events a step posted are handled outside the timing.
void flush() { BenchSupport::settle(); }

bool run(QSqlQuery& q, std::initializer_list<QVariant> values) {
    for (const QVariant& v : values) q.addBindValue(v);
    return q.exec();
}

// The matching and tree questions, and an exam of each kind in turn.
bool fill(QSqlDatabase db) {
    bool ok = db.transaction();
    QSqlQuery question(db), row(db), node(db), answer(db), picked(db), exam(db);
    question.prepare(QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
                                    "VALUES (?, ?, 'I', ?, 'NA', 'Because.', 1)"));
    row.prepare(QStringLiteral("INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsSel, AnsCor, Quesctlvisible, "
                               "AnsCtlVisible) VALUES (?, ?, ?, ?, ?, 1, 1, 1)"));
    node.prepare(QStringLiteral("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, ?)"));
    answer.prepare(QStringLiteral("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)"));
    picked.prepare(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (?, ?, ?)"));
    for (int i = 0; ok && i < kPerKind; ++i) {
        const int qid = kFirstMatch + i;
        ok = run(question, {qid, QStringLiteral("Match the ten protocols of set %1 to their ports.").arg(i), QStringLiteral("DT2")});
        for (int r = 1; ok && r <= 10; ++r)
            ok = run(row, {qid, QStringLiteral("Protocol %1").arg(r), QStringLiteral("Port %1 of set %2").arg(r).arg(i), r,
                           r % 3 == 0 ? 0 : 1 + (r % 10)});
    }
    for (int i = 0; ok && i < kPerKind; ++i) {
        const int qid = kFirstTree + i;
        ok = run(question, {qid, QStringLiteral("Attach the protocols of set %1 under their transport.").arg(i), QStringLiteral("TW")});
        for (int root = 1; ok && root <= 4; ++root) {
            ok = run(node, {qid, root, QStringLiteral("Layer %1").arg(root), 0});
            for (int c = 1; ok && c <= 3; ++c) ok = run(node, {qid, root * 10 + c, QStringLiteral("Group %1.%2").arg(root).arg(c), root});
        }
        for (int a = 1; ok && a <= 20; ++a) {
            const int link = (1 + (a - 1) % 4) * 10 + 1 + (a - 1) % 3;
            ok = run(answer, {qid, a, QStringLiteral("Answer %1").arg(a), link});
            if (ok && a <= 6) ok = run(picked, {qid, link, a});
        }
    }
    exam.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"));
    for (int p = 1; ok && p <= 2 * kExamHalf; ++p) ok = run(exam, {p, qidAt(p)});
    ok = ok && db.commit();
    return ok;
}

bool setUp() {
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-matchtree"), BenchSupport::scaled(100000), fill);
    BenchSupport::quietExamState();
    return ok;
}

// One Next from position first + k to the next question of the same kind. The question
// is shown with nothing placed, then its answer is put in place, as a candidate drags
// the options onto their slots or attaches the answers under their nodes.
void nextFrom(benchmark::State& state, int first) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    Windows::unload<frmExam>();
    flush();
    frmExam* w = Windows::load<frmExam>();
    w->tmrExamTime->stop();
    BenchSupport::painted(w);
    BenchSupport::CommitCounter commits;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        flush();
        const int p = first + k % (kExamHalf - 1);
        const int qid = qidAt(p);
        ++k;
        const bool cleared = p <= kExamHalf ? Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE QId = ?"), {qid})
                                            : Db::exec(QStringLiteral("DELETE FROM TvwAnsSelected WHERE Qid = ?"), {qid});
        if (!cleared) return BenchSupport::skip(state, QStringLiteral("the stored answer could not be cleared"));
        w->UnloadTypeControls(w->strQuestType);
        w->mintCurQuesInd = p;
        w->DispQuestNOpts(qid);
        if (auto* match = w->panelAs<DragMatchPanel>(w->strQuestType)) match->ShowDragMatchAnswer();
        if (auto* tree = w->panelAs<TreePanel>(w->strQuestType)) tree->ShowTreeAnswer();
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

void BM_NextMatchDragDrop(benchmark::State& state) { nextFrom(state, 1); }
void BM_NextTree(benchmark::State& state) { nextFrom(state, kExamHalf + 1); }

}  // namespace

BENCHMARK(BM_NextMatchDragDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextTree)->Unit(benchmark::kMillisecond);
