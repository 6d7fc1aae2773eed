/*
 * Reads and writes the DragNDrop rows of one matching question and registers the kind with
 * KindRules. readRows feeds the panel. optionOrder keeps an order stored in AnsRand or draws a new
 * one. saveAnswers writes that order, each row's AnsSel, the Attempted flag and the verdict in one
 * transaction. registerKind hands KindRules the SQL and callbacks for scoring, resetting,
 * result-file rows, replay and validation.
 */
#include "dragmatchrules.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QPair>
#include <algorithm>

namespace DragMatchRules {

QVector<Row> readRows(int qid) {
    QVector<Row> rows;
    // Ordering by AnsSrNo then rowid, with at most kMaxRows rows, makes row i match the panel's
    // slot i.
    QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSrNo, Question, Answer, AnsSel, AnsRand, AnsCor, Quesctlvisible, "
                                            "AnsCtlVisible FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo, rowid LIMIT ?"),
                             {qid, kMaxRows});
    while (q.next()) {
        Row r;
        r.srNo = q.value(0).toInt();
        r.option = q.value(1).toString();
        r.slotText = q.value(2).toString();
        r.ansSel = q.value(3).toInt();
        r.ansRand = q.value(4).toInt();
        // Each flag is true only when its column equals exactly 1.
        r.scored = q.value(5).toInt() == 1;
        r.optionShown = q.value(6).toInt() == 1;
        r.slotShown = q.value(7).toInt() == 1;
        rows << r;
    }
    return rows;
}

// The stored AnsRand values of the shown options are reused only when they are exactly their
// AnsSrNo values with none repeated. Example: srNos {1,2,3} with AnsRand {3,1,2} are kept; AnsRand
// {0,0,0} after a reset leads to a shuffle. With no shown options, an empty list comes back and
// *drawn is true. drawn may be null.
QList<int> optionOrder(const QVector<Row>& rows, std::mt19937& rng, bool* drawn) {
    QList<int> options, stored;
    for (const Row& r : rows) {
        if (!r.optionShown) continue;
        options << r.srNo;
        stored << r.ansRand;
    }
    QList<int> sortedStored = stored, sortedOptions = options;
    std::sort(sortedStored.begin(), sortedStored.end());
    std::sort(sortedOptions.begin(), sortedOptions.end());
    const bool permutation = !options.isEmpty() && sortedStored == sortedOptions &&
                             std::adjacent_find(sortedOptions.begin(), sortedOptions.end()) == sortedOptions.end();
    if (drawn) *drawn = !permutation;
    if (permutation) return stored;
    std::shuffle(options.begin(), options.end(), rng);
    return options;
}

bool storeOrder(int qid, const QVector<Row>& rows, const QList<int>& order) {
    int p = 0;
    for (const Row& r : rows) {
        // order[p] goes to the p-th shown row, in row order, matching how optionOrder collects
        // AnsRand; rows past the end of order are left alone.
        if (!r.optionShown || p >= order.size()) continue;
        if (!Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND AnsSrNo = ?"), {order[p++], qid, r.srNo}))
            return false;
    }
    return true;
}

int storedValue(const Row& row, bool slotShown, const QString& slotCaption, int placedOption) {
    // A hidden slot always stores 0; otherwise the placed option is stored, unless the caption
    // matches the row's own option text.
    if (!slotShown) return 0;
    // An option shown once for several equal texts counts on each of their slots.
    if (row.option.trimmed() == slotCaption.trimmed()) return row.srNo;
    return placedOption;
}

bool right(const QVector<Row>& rows) {
    // Unscored rows never make the answer wrong.
    return std::all_of(rows.begin(), rows.end(), [](const Row& r) { return !r.scored || r.ansSel == r.srNo; });
}

bool storedRight(int qid) {
    // Every scored row counts, also one past the tenth that the panel cannot fill.
    return Db::scalar(QStringLiteral("SELECT count(*) FROM DragNDrop WHERE QId = ? AND AnsCor = 1 AND "
                                     "(AnsSel IS NULL OR AnsSel <> AnsSrNo)"),
                      {qid}, 1)
               .toInt() == 0;
}

// Every statement runs inside one transaction, and any failure returns false before commit.
bool saveAnswers(int qid, const QList<QPair<int, int>>& values, const QVector<Row>& rows, const QList<int>& drawnOrder) {
    Db::Transaction t;
    if (!t.ok()) return false;
    if (!drawnOrder.isEmpty() && !storeOrder(qid, rows, drawnOrder)) return false;
    bool placed = false;
    for (const auto& [srNo, value] : values) {
        if (!Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ?"), {value, qid, srNo}))
            return false;
        // Attempted is set only when at least one row holds a nonzero value.
        placed = placed || value != 0;
    }
    if (placed && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    if (!KindRules::writeVerdict(kCode, qid)) return false;
    return t.commit();
}

// This runs on its own, outside any transaction in this file.
bool clearPlacements(int qid) { return Db::exec(QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE QId = ?"), {qid}); }

// The exam-start reset clears both order and placements; the replay reset clears only placements,
// so a drawn order survives.
void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedRight;
    r.answered = [](int qid) {
        return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM DragNDrop WHERE QId = ? AND AnsSel <> 0"), qid);
    };
    r.rescoredInReview = true;
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    r.resetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsRand = 0 WHERE AnsRand <> 0"),
                         QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE AnsSel <> 0")};
    r.replayResetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE AnsSel <> 0")};
    r.resultRows = {{QStringLiteral("SELECT AnsSrNo, AnsSel FROM DragNDrop WHERE QId = ? AND AnsCtlVisible = 1 ORDER BY AnsSrNo, rowid"),
                     {"ansid:", "anssel:"}}};
    // Replay writes only AnsSel answers, and only onto rows whose slot is shown.
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsSel)
                run("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND AnsSrNo = ? AND AnsCtlVisible = 1",
                           {a.value, q, a.answerKey});
        }
    };
    r.bankReads = {QStringLiteral("SELECT QId, AnsSrNo, AnsCtlVisible FROM DragNDrop WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    // The file lists the shown slots; a slot holds the number of a row of the question or nothing.
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
        const QList<QVariantList>& rows = bank.value(0);
        const QSet<int> places = ResultFile::columnOf(rows, 0, [](const QVariantList& r) { return r.value(1).toInt() == 1; });
        return ResultFile::checkSlots(q, places, ResultFile::columnOf(rows, 0), std::nullopt);
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace DragMatchRules
