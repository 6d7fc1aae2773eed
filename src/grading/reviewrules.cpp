#include "reviewrules.h"

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/kindrules.h"

#include <QSqlQuery>

namespace ReviewRules {

std::optional<bool> answered(const QString& code, int qid) {
    const KindRules::Descriptor rule = KindRules::rule(code);
    if (!rule.answered) return std::nullopt;
    return rule.answered(qid);
}

bool chkQuesAnswered(int qid) { return answered(KindRules::typeOf(qid), qid).value_or(false); }

bool rescored(const QString& code) { return KindRules::rule(code).rescoredInReview; }

bool rescore(const QString& code, int qid) {
    if (!rescored(code)) return true;
    return KindRules::writeVerdict(code, qid);
}

QVector<Row> examRows() {
    QVector<Row> rows;
    // Questions alone, without its category: a question whose category is missing
    // is still part of the exam and listed.
    QSqlQuery q = Db::select(QStringLiteral(
        "SELECT i.\"Index\", i.QId, q.QId IS NOT NULL, q.QName, q.QType, "
        "(SELECT count(*) FROM BookMarkExam e WHERE e.QId = i.QId), "
        "(SELECT count(*) FROM BookMark b WHERE b.QId = i.QId) "
        "FROM QuestIds i LEFT JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""));
    while (q.next()) {
        Row r;
        r.index = q.value(0).toInt();
        r.qid = q.value(1).toInt();
        r.found = q.value(2).toInt() != 0;
        r.qName = q.value(3).toString();
        r.qType = q.value(4).toString();
        r.inExamBookmarks = q.value(5).toInt() != 0;
        r.inLearnBookmarks = q.value(6).toInt() != 0;
        rows.push_back(std::move(r));
    }
    return rows;
}

bool shownBookmarked(const Row& row, bool examMode) { return row.inExamBookmarks || (row.inLearnBookmarks && !examMode); }

std::optional<int> qidAt(int index) {
    const QVariant v = Db::scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = ?"), {index});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool writeOpeningFlags(const QVector<Row>& rows, bool examMode) {
    Db::Transaction t;
    if (!t.ok()) return false;
    for (const Row& r : rows) {
        // The same marking the exam window does when it leaves a question: a bookmark
        // removed since gives 0, so the bookmarked walk holds only marked questions.
        if (!ExamData::markBookmarked(examMode, r.qid)) return false;
        if (r.found && !rescore(r.qType, r.qid)) return false;
    }
    return t.commit();
}

}  // namespace ReviewRules
