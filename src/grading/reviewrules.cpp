#include "reviewrules.h"

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/kindrules.h"

#include <QHash>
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
    // From the exam's rows (LEFT JOIN keeps that order), with Questions alone, without
    // its category: a question whose category is missing is still part of the exam and listed.
    (void)Db::each(QStringLiteral(
                       "SELECT i.\"Index\", i.QId, q.QId IS NOT NULL, q.QName, q.QType, "
                       "EXISTS (SELECT 1 FROM BookMarkExam e WHERE e.QId = i.QId), "
                       "EXISTS (SELECT 1 FROM BookMark b WHERE b.QId = i.QId), i.Bookmarked, i.Incorrect "
                       "FROM QuestIds i LEFT JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""),
                   {}, [&](const QSqlQuery& q) {
                       Row r;
                       r.index = q.value(0).toInt();
                       r.qid = q.value(1).toInt();
                       r.found = q.value(2).toInt() != 0;
                       r.qName = q.value(3).toString();
                       r.qType = q.value(4).toString();
                       r.inExamBookmarks = q.value(5).toInt() != 0;
                       r.inLearnBookmarks = q.value(6).toInt() != 0;
                       r.storedBookmarked = q.value(7).toInt() != 0;
                       r.storedWrong = q.value(8).toInt() != 0;
                       rows.push_back(std::move(r));
                   });
    const KindRules::ExamMarks marks = KindRules::examMarks();
    QHash<QString, KindRules::Descriptor> descriptors;
    for (Row& r : rows) {
        if (!r.found) continue;
        if (marks.codes.contains(r.qType)) {
            r.judgedByExamRead = true;
            const auto it = marks.byQid.constFind(r.qid);
            if (it == marks.byQid.cend()) continue;  // its read failed
            r.answered = it->answered;
            r.examVerdict = it->right;
            continue;
        }
        auto d = descriptors.find(r.qType);
        if (d == descriptors.end()) d = descriptors.insert(r.qType, KindRules::rule(r.qType));
        if (d->answered) r.answered = d->answered(r.qid);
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
        // A flag that already holds its value needs no write.
        const bool marked = examMode ? r.inExamBookmarks : r.inLearnBookmarks;
        if (marked != r.storedBookmarked &&
            !Db::exec(QStringLiteral("UPDATE QuestIds SET Bookmarked = ? WHERE QId = ?"), {marked ? 1 : 0, r.qid}))
            return false;
        if (!r.found || !rescored(r.qType)) continue;
        std::optional<bool> right = r.examVerdict;
        if (!r.judgedByExamRead) {
            right = KindRules::verdict(r.qType, r.qid);
            // No rule yet: the flag stays.
            if (!right && !KindRules::has(r.qType)) continue;
        }
        // A question that could not be read is not judged, and the opening keeps nothing.
        if (!right) return false;
        if (*right == r.storedWrong &&
            !Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {*right ? 0 : 1, r.qid}))
            return false;
    }
    return t.commit();
}

}  // namespace ReviewRules
