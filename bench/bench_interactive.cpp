// One Next from a text drag-and-drop and from a fill-in question, on the large bank
// with thousands of these kinds: the save of an answer other than the stored one,
// then the next question shown and restored.

#include "db/database.h"
#include "exam/frmexam.h"
#include "platform/msgbox.h"
#include "platform/windows.h"
#include "questions/interactive/dragtextpanel.h"
#include "questions/interactive/filltextpanel.h"
#include "startup/module1.h"
#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Questions of each kind added to the bank.
constexpr int kPerKind = 3000;
// Drag QIds run 1000001..1003000, and fill-in QIds follow at 1003001..1006000.
constexpr int kFirstDrag = 1000001;  // after the choice questions of any bank size
constexpr int kFirstFill = kFirstDrag + kPerKind;
constexpr int kExamHalf = 30;  // positions 1..30 "DT", 31..60 "F1"

// Each %1 in the question texts becomes this marker, one per blank. The drag text gets six and the
// fill text three, matching the six tiles with a correct place and the three fill rows.
const QString kMarker = QStringLiteral("***************");

// Lets pending window events finish between steps.
void flush() { BenchSupport::settle(); }

// Strides 97 and 89 spread the exam over each kind's range. p = 30 gives 1000001 + 97 * 29 =
// 1002814, and p = 60 gives 1003001 + 89 * 29 = 1005582, both inside their ranges.
int qidAt(int p) { return p <= kExamHalf ? kFirstDrag + 97 * (p - 1) : kFirstFill + 89 * (p - kExamHalf - 1); }

bool fill(QSqlDatabase db) {
    QSqlQuery q(db);
    // The whole bank and exam go in one transaction, committed only if every insert succeeded.
    bool ok = db.transaction();
    // "DT": six blanks on three lines, twelve tiles.
    const QString drag = QStringLiteral("The client sends %1 and the server %1\r\nthen %1 follows %1\r\nand at the end %1 and %1.").arg(kMarker);
    const QString fillText = QStringLiteral("A /26 uses %1 and a /27 uses %1;\r\nthe wildcard of a /28 is %1.").arg(kMarker);
    QSqlQuery question(db), dt(db), f1(db);
    // Statements are prepared once and reused, with values bound in column order on each exec.
    question.prepare(QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (?, ?, 'B', ?, 'NA', 'E.', 1)"));
    dt.prepare(QStringLiteral("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible) VALUES (?, ?, ?, ?, 1)"));
    f1.prepare(QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, 1)"));
    for (int i = 0; ok && i < kPerKind; ++i) {
        const int d = kFirstDrag + i, f = kFirstFill + i;
        question.addBindValue(d), question.addBindValue(drag), question.addBindValue(QStringLiteral("DT"));
        ok = question.exec();
        for (int n = 1; ok && n <= 12; ++n) {
            // Tiles 1..6 have correct places 1..6; tiles 7..12 get 0.
            dt.addBindValue(d), dt.addBindValue(n), dt.addBindValue(QStringLiteral("Answer %1").arg(n)), dt.addBindValue(n <= 6 ? n : 0);
            ok = dt.exec();
        }
        question.addBindValue(f), question.addBindValue(fillText), question.addBindValue(QStringLiteral("F1"));
        ok = ok && question.exec();
        for (int n = 1; ok && n <= 3; ++n) {
            f1.addBindValue(f), f1.addBindValue(n), f1.addBindValue(QStringLiteral("text %1").arg(n));
            ok = f1.exec();
        }
    }
    // Positions 1..30 take drag questions and 31..60 fill-in ones, as qidAt maps them.
    q.prepare(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"));
    for (int p = 1; ok && p <= 2 * kExamHalf; ++p) {
        q.addBindValue(p), q.addBindValue(qidAt(p));
        ok = q.exec();
    }
    return ok && db.commit();
}

bool setUp() {
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-interactive"), BenchSupport::scaled(100000), fill);
    BenchSupport::quietExamState();
    return ok;
}

void nextFrom(benchmark::State& state, int firstPosition) {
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
        // k % 29 cycles over 1..29 or 31..59, never the last of a half. Next therefore always
        // lands on a question of the same kind.
        const int p = firstPosition + k % (kExamHalf - 1);
        const int qid = qidAt(p);
        // A drag-and-drop question shown empty gets every blank filled; a fill-in one
        // another text in every box than the last visit left.
        if (p <= kExamHalf && !Db::exec(QStringLiteral("UPDATE dragdroptype SET AnsSel = 0 WHERE QID = ?"), {qid}))
            return BenchSupport::skip(state, QStringLiteral("the stored answer could not be cleared"));
        // The current kind's controls are unloaded before the position changes and the chosen
        // question is displayed.
        w->UnloadTypeControls(w->strQuestType);
        w->mintCurQuesInd = p;
        w->DispQuestNOpts(qid);
        // Only the branch whose panel matches the displayed kind runs, so the answer differs from
        // the stored one.
        if (auto* dt = w->panelAs<DragTextPanel>(w->strQuestType)) dt->ShowDragTypeAnswer();
        if (auto* f1 = w->panelAs<FillTextPanel>(w->strQuestType))
            for (QLineEdit* b : f1->txtfillans) b->setText(QStringLiteral("typed %1").arg(k));
        ++k;
        // Commits are counted only around the timed Next and its paint.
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

void BM_NextTextDragDrop(benchmark::State& state) { nextFrom(state, 1); }
void BM_NextTextFillIn(benchmark::State& state) { nextFrom(state, kExamHalf + 1); }

}  // namespace

// Both benchmarks report in milliseconds.
BENCHMARK(BM_NextTextDragDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextTextFillIn)->Unit(benchmark::kMillisecond);
