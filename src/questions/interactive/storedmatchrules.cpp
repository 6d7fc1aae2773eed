/*
 * Judges and registers the stored matching kind held in DragNDrop rows. Its descriptor pairs the
 * verdict below with an answered test, result rows, and resets that touch only the rows holding
 * something. It also gets a replay that writes a whole saved question back and a validation that
 * checks the saved slots against bank rows, read for many questions in one query.
 */
#include "storedmatchrules.h"

#include "db/database.h"
#include "exam/kindrules.h"

namespace StoredMatchRules {

bool storedMatchingRight(int qid) {
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\", AnsSel FROM DragNDrop WHERE QId = ? ORDER BY AnsSrNo, \"Index\""),
                             {qid});
    bool any = false;
    while (q.next()) {
        any = true;
        // The null test is needed because a null Index would read as 0 and match an unchosen
        // AnsSel of 0.
        if (q.value(0).isNull() || q.value(0).toInt() != q.value(1).toInt()) return false;
    }
    return any;
}

void registerKind() {
    KindRules::Descriptor r;
    r.verdict = &storedMatchingRight;
    r.answered = [](int qid) {
        return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM DragNDrop WHERE QId = ? AND AnsSel <> 0"), qid);
    };
    // Only the rows that hold something are written (each kept in a partial index of the
    // schema), so an exam start costs what the exam left, not the bank.
    r.resetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsRand = 0 WHERE AnsRand <> 0"),
                         QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE AnsSel <> 0")};
    // The replay reset clears only the chosen answers; AnsRand stays.
    r.replayResetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE AnsSel <> 0")};
    r.resultRows = {{QStringLiteral("SELECT \"Index\", AnsRand, AnsSel FROM DragNDrop WHERE QId = ? ORDER BY \"Index\", rowid"),
                     {"ansid : ", "ansrand : ", "anssel : "}}};
    // The run results are not looked at; keys other than AnsRand and AnsSel are skipped.
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsRand)
                run("UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
            if (a.key == ResultFile::Key::AnsSel)
                run("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
        }
    };
    // The placeholder takes the question ids as JSON array text, which json_each turns into the id
    // list, so one read serves many questions.
    r.bankReads = {QStringLiteral("SELECT QId, \"Index\" FROM DragNDrop WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) {
        const QList<QVariantList>& rows = bank.value(0);
        const QSet<int> places = ResultFile::columnOf(rows, 0);
        // The same set is passed for both places arguments, with the question's number of rows as
        // the count.
        return ResultFile::checkSlots(q, places, places, int(rows.size()));
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace StoredMatchRules
