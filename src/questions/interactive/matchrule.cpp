/*
 * Judges and registers the matching kind whose pairs stand in DragNDrop, one row per slot keyed by
 * QId and "Index". registerKind fills a KindRules descriptor with several parts: the verdict
 * below, an answered test, reset statements and the rows listed in results. It also adds two
 * callbacks that each take one saved answer: replay writes the answer back, and validate checks it
 * against the question's rows.
 */
#include "matchrule.h"

#include "db/database.h"
#include "exam/kindrules.h"

namespace MatchRule {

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
    // Neither statement has a WHERE, so each clears the columns on the rows of every question; the
    // replay reset leaves AnsRand as it is.
    r.resetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsRand = 0, AnsSel = 0")};
    r.replayResetStatements = {QStringLiteral("UPDATE DragNDrop SET AnsSel = 0")};
    r.resultRows = {{QStringLiteral("SELECT \"Index\", AnsRand, AnsSel FROM DragNDrop WHERE QId = ? ORDER BY \"Index\", rowid"),
                     {"ansid : ", "ansrand : ", "anssel : "}}};
    // Keys other than AnsRand and AnsSel are skipped and report success.
    r.replay = [](int q, const ResultFile::Answer& a, const KindRules::Descriptor::Run& run) {
        if (a.key == ResultFile::Key::AnsRand)
            return run("UPDATE DragNDrop SET AnsRand = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
        if (a.key == ResultFile::Key::AnsSel)
            return run("UPDATE DragNDrop SET AnsSel = ? WHERE QId = ? AND \"Index\" = ?", {a.value, q, a.answerKey});
        return true;
    };
    // An empty string means the answer passes. An AnsSel of 0 stands for no choice and is allowed
    // without a lookup.
    r.validate = [](int q, const ResultFile::Answer& a, const KindRules::Descriptor::Count& count) {
        const char* exists = "SELECT count(*) FROM DragNDrop WHERE QId = ? AND \"Index\" = ?";
        if (a.key == ResultFile::Key::AnsId && count(exists, {q, a.value}) == 0)
            return QStringLiteral("question %1 has no slot %2").arg(q).arg(a.value);
        if (a.key == ResultFile::Key::AnsSel && a.value != 0 && count(exists, {q, a.value}) == 0)
            return QStringLiteral("question %1 has no answer %2").arg(q).arg(a.value);
        if (a.key == ResultFile::Key::AnsRand) {
            const int rows = count("SELECT count(*) FROM DragNDrop WHERE QId = ?", {q});
            // The bounds are inclusive: with 4 rows, values 0 to 4 pass and 5 is refused.
            if (a.value < 0 || a.value > rows) return QStringLiteral("\"ansrand\" is out of range (0 to %1)").arg(rows);
        }
        return QString();
    };
    KindRules::registerKind(kCode, r);
}

}  // namespace MatchRule
