// The review list opened over a running exam on a large bank: the grid, the
// bookmark flags and the re-scoring of every question, all read afresh, and the
// window painted.

#include "db/database.h"
#include "grading/frmReview.h"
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
// The twelve kind codes are cycled over the positions, so in a 60-question exam each kind appears
// five times.
const char* const kKinds[] = {"S", "M", "SIM", "TL", "SML", "DT2", "DT1", "F1", "F2", "DT", "HS", "TW"};

int bankSize() { return BenchSupport::scaled(100000); }
// Spreads the exam evenly over the bank: with 100,000 questions the step is 100,000 / 60 = 1,666,
// so position 1 is QId 1 and position 60 is 1 + 1,666 * 59 = 98,295.
int qidAt(int p) { return 1 + bankSize() / kExamSize * (p - 1); }

// Prepares and binds positionally on the one reused query, returning the result of exec.
bool exec(QSqlQuery& q, const QString& sql, const QVariantList& binds) {
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    return q.exec();
}

// A 60-question exam of every kind, half of it answered, a few bookmarks.
bool fillExam(QSqlDatabase db) {
    QSqlQuery q(db);
    // All writes share one transaction; ok chains every step, so the first failure stops the loop
    // and the commit is skipped.
    bool ok = db.transaction();
    for (int p = 1; ok && p <= kExamSize; ++p) {
        const int qid = qidAt(p);
        // Position p takes kind (p - 1) % 12, so position 13 is an S question again.
        const QString kind = QString::fromLatin1(kKinds[(p - 1) % std::size(kKinds)]);
        // Even positions count as answered, odd ones as untouched.
        const bool answered = p % 2 == 0;
        ok = exec(q, QStringLiteral("UPDATE Questions SET QType = ? WHERE QId = ?"), {kind, qid}) &&
             exec(q, QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {p, qid});
        // A choice question gets an AnsSelected row only when answered; an unanswered one has no
        // row at all.
        if (ok && (kind == QLatin1String("S") || kind == QLatin1String("M")) && answered)
            ok = exec(q, QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, 1)"), {qid});
        // A simulator question gets four command rows whose CmdTyped flag follows the answered
        // state.
        if (ok && kind == QLatin1String("SIM"))
            for (int i = 1; ok && i <= 4; ++i)
                ok = exec(q, QStringLiteral("INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdTyped) VALUES (?, ?, 'show run', ?)"),
                          {qid, i, answered ? 1 : 0});
        // A testlet gets two sub-questions, with the first one's answer selected when the position
        // is answered.
        if (ok && kind == QLatin1String("TL"))
            ok = exec(q, QStringLiteral("INSERT INTO Testlet_ScmQus (Qid, NoofQus) VALUES (?, 2)"), {qid}) &&
                 exec(q, QStringLiteral("INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (?, 1, 1, ?)"), {qid, answered ? 1 : 0});
        // A fill-in-the-blank answer is the text x when answered and an empty string otherwise.
        if (ok && kind == QLatin1String("F1"))
            ok = exec(q, QStringLiteral("INSERT INTO FillNBlankType1 (QID, AnsSrNo, AnsSel, AnsCtlVisible) VALUES (?, 1, ?, 1)"),
                      {qid, answered ? QStringLiteral("x") : QString()});
        if (ok && kind == QLatin1String("DT2"))
            ok = exec(q, QStringLiteral("INSERT INTO DragNDrop (QId, AnsSrNo, AnsSel, AnsCor) VALUES (?, 1, ?, 1)"), {qid, answered ? 1 : 0});
        // Positions 7, 14, ..., 56 are bookmarked, eight in all.
        if (ok && p % 7 == 0) ok = exec(q, QStringLiteral("INSERT INTO BookMark (QId) VALUES (?)"), {qid});
        // Positions 11, 22, 33, 44 and 55 carry the exam bookmark, five in all.
        if (ok && p % 11 == 0) ok = exec(q, QStringLiteral("INSERT INTO BookMarkExam (QId) VALUES (?)"), {qid});
    }
    return ok && db.commit();
}

bool setUp() {
    const bool ok = BenchSupport::syntheticBank(QStringLiteral("bench-review"), bankSize(), fillExam);
    // Each message box goes to a handler that returns true at once.
    MsgBox::setHandler([](const MsgBox::Shown&) { return true; });
    Module1::gblnExamMode = false;
    Module1::gstrCandidateName = QStringLiteral("Bench Candidate");
    Module1::gstrExamName = QStringLiteral("Bench Exam Practice Tests");
    return ok;
}

void BM_ReviewListOpen(benchmark::State& state) {
    if (!setUp()) return BenchSupport::skip(state, QStringLiteral("bank could not be built"));
    for (auto _ : state) {
        state.PauseTiming();
        // Unloading and settling outside the timing makes each timed load build the list window
        // anew.
        Windows::unload<frmReview>();
        BenchSupport::settle();
        // The verdicts as the exam's Nexts left them before the list re-scores them.
        if (!Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 0")))
            return BenchSupport::skip(state, QStringLiteral("the verdicts could not be made stale"));
        state.ResumeTiming();
        frmReview* r = Windows::load<frmReview>();
        BenchSupport::painted(r);
        // A list with fewer or more than 60 rows ends the run instead of reporting a time.
        if (r->msgReview->model()->rowCount() != kExamSize) return BenchSupport::skip(state, QStringLiteral("the list misses rows"));
    }
    Windows::unload<frmReview>();
    BenchSupport::settle();
}

}  // namespace

BENCHMARK(BM_ReviewListOpen)->Unit(benchmark::kMillisecond)->Apply(BenchSupport::repeated);
