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
    r.replayResetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsSel = 0 WHERE AnsSel <> 0")};
    r.resultRows = {{QStringLiteral("SELECT \"Index\", AnsRand, AnsSel FROM DragNDrop WHERE QId = ? ORDER BY \"Index\", rowid"),
                     {"ansid : ", "ansrand : ", "anssel : "}}};
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        const int q = saved.qid;
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsRand)
                run("UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
            if (a.key == ResultFile::Key::AnsSel)
                run("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
        }
    };
    r.bankReads = {QStringLiteral("SELECT QId, \"Index\" FROM DragNDrop WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT)))")};
    r.validate = [](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
        const QList<QVariantList>& rows = bank.value(0);
        const QSet<int> places = ResultFile::columnOf(rows, 0);
        ResultFile::RowRepeats repeats;
        for (const ResultFile::Answer& a : q.answers) {
            if (auto r = repeats.check(q.qid, a)) return r;
            if (a.key == ResultFile::Key::AnsId && !places.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no slot %2").arg(q.qid).arg(a.value)};
            if (a.key == ResultFile::Key::AnsSel && a.value != 0 && !places.contains(a.value))
                return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
            if (a.key == ResultFile::Key::AnsRand && (a.value < 0 || a.value > rows.size()))
                return ResultFile::Refusal{a.line, QStringLiteral("\"ansrand\" is out of range (0 to %1)").arg(rows.size())};
        }
        return std::nullopt;
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace StoredMatchRules
