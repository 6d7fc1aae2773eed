#include "choicerules.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QSet>
#include <algorithm>

namespace ChoiceRules {

bool singleChoiceRight(const QList<int>& chosen, const QList<int>& correct) {
    return chosen.size() == 1 && correct.contains(chosen.first());
}

bool multipleChoiceRight(const QList<int>& chosen, const QList<int>& correct) {
    if (correct.isEmpty()) return false;
    return QSet<int>(chosen.begin(), chosen.end()) == QSet<int>(correct.begin(), correct.end());
}

QList<int> correctAnswers(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT \"Index\" FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY \"Index\""),
                             {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QList<int> chosenAnswers(int qid) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY Answer"), {qid});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

bool storedSingleChoiceRight(int qid) { return singleChoiceRight(chosenAnswers(qid), correctAnswers(qid)); }
bool storedMultipleChoiceRight(int qid) { return multipleChoiceRight(chosenAnswers(qid), correctAnswers(qid)); }

bool saveChoice(int qid, bool multiple, const QList<int>& chosen) {
    Db::Transaction t;
    if (!t.ok()) return false;
    if (!Db::exec(QStringLiteral("DELETE FROM AnsSelected WHERE QId = ?"), {qid})) return false;
    QSqlQuery insert = Db::prepare(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"));
    for (int answer : chosen) {
        insert.bindValue(0, qid);
        insert.bindValue(1, answer);
        if (!Db::execPrepared(insert)) return false;
    }
    if (!chosen.isEmpty() && !Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?"), {qid})) return false;
    // Judged by the kind's one rule on the rows just written: they are `chosen`, one
    // row each, so they need no second read.
    const Db::Failures reads;
    const QList<int> correct = correctAnswers(qid);
    if (reads.any()) return false;
    const bool right = multiple ? multipleChoiceRight(chosen, correct) : singleChoiceRight(chosen, correct);
    if (!Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {right ? 0 : 1, qid})) return false;
    return t.commit();
}

void registerKind() {
    KindRules::Descriptor r;
    r.answered = [](int qid) { return KindRules::countNotZero(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = ?"), qid); };
    // The rules above over the whole exam: a single choice is one chosen row that is a
    // correct option; a multiple choice is right when its distinct chosen options and
    // the correct ones are the same, non-empty set.
    r.examVerdictsSql = QStringLiteral(
        "SELECT x.QId, CASE WHEN x.QType = 'S' THEN x.chosen = 1 AND x.chosenRight = 1 "
        "ELSE x.correct > 0 AND x.distinctChosen = x.correct AND x.distinctRight = x.correct END, x.chosen > 0 "
        "FROM (SELECT i.QId, q.QType, "
        "(SELECT count(*) FROM AnsSelected s WHERE s.QId = i.QId) AS chosen, "
        "(SELECT count(DISTINCT s.Answer) FROM AnsSelected s WHERE s.QId = i.QId) AS distinctChosen, "
        "(SELECT count(*) FROM AnsSelected s JOIN Answers a ON a.QId = s.QId AND a.\"Index\" = s.Answer "
        "WHERE s.QId = i.QId AND a.CorrectAns = 1) AS chosenRight, "
        "(SELECT count(DISTINCT s.Answer) FROM AnsSelected s JOIN Answers a ON a.QId = s.QId AND a.\"Index\" = s.Answer "
        "WHERE s.QId = i.QId AND a.CorrectAns = 1) AS distinctRight, "
        "(SELECT count(*) FROM Answers a WHERE a.QId = i.QId AND a.CorrectAns = 1) AS correct "
        "FROM QuestIds i CROSS JOIN Questions q ON q.QId = i.QId WHERE q.QType = ?) x");
    r.rescoredInReview = true;
    r.resetStatements = {QStringLiteral("DELETE FROM AnsSelected")};
    r.resultRows = {{QStringLiteral("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY \"Index\""), {"ansid : "}},
                    {QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = ? ORDER BY rowid"), {"selansid : "}}};
    r.replay = [](const ResultFile::SavedQuestion& saved, const KindRules::Descriptor::Run& run) {
        for (const ResultFile::Answer& a : saved.answers) {
            if (a.key == ResultFile::Key::AnsId)
                run("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (?, ?, ?)", {a.ansIdCount, a.value, saved.qid});
            if (a.key == ResultFile::Key::SelAnsId) run("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {saved.qid, a.value});
        }
    };
    // A question's options as one text: the exam's thousands of options read as few rows.
    r.bankReads = {QStringLiteral("SELECT QId, group_concat(\"Index\") FROM Answers "
                                  "WHERE QId IN (SELECT value FROM json_each(CAST(? AS TEXT))) GROUP BY QId")};
    // The exam lists every option of a question once, in its order, and the candidate
    // chooses among them: one at most for a single choice, each once for a multiple one.
    auto validate = [](bool single) {
        return [single](const ResultFile::SavedQuestion& q, const ResultFile::BankRows& bank) -> std::optional<ResultFile::Refusal> {
            QSet<int> options;
            if (!bank.value(0).isEmpty())
                for (QStringView n : QStringView(bank[0].first().value(0).toString()).split(u',')) options.insert(n.toInt());
            QSet<int> listed, chosen;
            for (const ResultFile::Answer& a : q.answers) {
                if (!options.contains(a.value))
                    return ResultFile::Refusal{a.line, QStringLiteral("question %1 has no answer %2").arg(q.qid).arg(a.value)};
                QSet<int>& set = a.key == ResultFile::Key::AnsId ? listed : chosen;
                if (set.contains(a.value))
                    return ResultFile::Refusal{a.line, QStringLiteral("question %1 lists answer %2 twice").arg(q.qid).arg(a.value)};
                if (a.key == ResultFile::Key::SelAnsId && single && !chosen.isEmpty())
                    return ResultFile::Refusal{a.line, QStringLiteral("single-choice question %1 has more than one answer chosen").arg(q.qid)};
                set.insert(a.value);
            }
            if (listed.size() != options.size())
                return ResultFile::Refusal{q.line, QStringLiteral("question %1 lists %2 of its %3 answers").arg(q.qid).arg(listed.size()).arg(options.size())};
            return std::nullopt;
        };
    };
    r.validate = validate(true);
    r.verdict = &storedSingleChoiceRight;
    KindRules::registerKind(kSingleCode, r);
    r.verdict = &storedMultipleChoiceRight;
    r.validate = validate(false);
    KindRules::registerKind(kMultipleCode, r);
}

}  // namespace ChoiceRules
