#include "reviewrules.h"

#include "db/database.h"
#include "exam/examdata.h"
#include "exam/kindrules.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace ReviewRules {

std::optional<bool> answered(const QString& code, int qid) {
    const KindRules::Descriptor rule = KindRules::rule(code);
    if (!rule.answered) return std::nullopt;
    return rule.answered(qid);
}

bool chkQuesAnswered(int qid) { return answered(KindRules::typeOf(qid), qid).value_or(false); }

bool rescored(const QString& code) { return KindRules::rule(code).rescoredInReview; }

namespace {
// The questions a bookmark table holds, ascending. The tables hold what the candidate
// marked, which is never much: read whole, they cost less than a look-up per row of a
// long exam.
std::vector<int> bookmarks(const QString& sql) {
    std::vector<int> out;
    Db::Rows r(sql);
    while (r.next()) out.push_back(int(r.integer(0)));
    std::sort(out.begin(), out.end());
    return out;
}
bool holds(const std::vector<int>& sorted, int qid) { return std::binary_search(sorted.begin(), sorted.end(), qid); }
}  // namespace

QVector<Row> examRows() {
    QVector<Row> rows;
    QList<KindRules::ExamQuestion> exam;
    // The positions run 1..n: the last one, read from the key alone, sizes both lists once.
    const qsizetype expected = std::clamp<qsizetype>(Db::scalar(QStringLiteral("SELECT max(\"Index\") FROM QuestIds"), {}, 0).toLongLong(), 0, 1 << 24);
    rows.reserve(expected);
    exam.reserve(expected);
    const std::vector<int> examMarked = bookmarks(QStringLiteral("SELECT QId FROM BookMarkExam"));
    const std::vector<int> learnMarked = bookmarks(QStringLiteral("SELECT QId FROM BookMark"));
    {
        // From the exam's rows (LEFT JOIN keeps that order), with Questions alone, without
        // its category: a question whose category is missing is still part of the exam and
        // listed. Read once, in "Index" order; each type code is held once. The names are
        // read as rows are drawn.
        KindRules::CodeTexts codes;
        Db::Rows q(QStringLiteral("SELECT i.\"Index\", i.QId, q.QId IS NOT NULL, q.QType, i.Bookmarked, i.Incorrect "
                                  "FROM QuestIds i LEFT JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""));
        while (q.next()) {
            Row r;
            r.index = int(q.integer(0));
            r.qid = int(q.integer(1));
            r.found = q.integer(2) != 0;
            r.qType = codes.of(q.bytes(3));
            r.inExamBookmarks = holds(examMarked, r.qid);
            r.inLearnBookmarks = holds(learnMarked, r.qid);
            r.storedBookmarked = q.integer(4) != 0;
            r.storedWrong = q.integer(5) != 0;
            // A question without its row is judged by no one.
            exam.append({r.qid, r.found ? r.qType : QString()});
            rows.push_back(std::move(r));
        }
    }
    const KindRules::ExamMarks marks = KindRules::examMarks(exam);
    KindRules::ByCode<KindRules::Descriptor> descriptors;
    KindRules::ByCode<bool> byExamRead;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        if (!r.found) continue;
        if (byExamRead.get(r.qType, [&marks](const QString& code) { return marks.codes.contains(code); })) {
            r.judgedByExamRead = true;
            // None: its read failed.
            if (const std::optional<KindRules::ExamMark>& mark = marks.marks[i]) {
                r.answered = mark->answered;
                r.examVerdict = mark->right;
            }
            continue;
        }
        const KindRules::Descriptor& d = descriptors.get(r.qType, &KindRules::rule);
        if (d.answered) r.answered = d.answered(r.qid);
    }
    return rows;
}

QString questionName(int qid) {
    Db::Failures quiet;
    const Db::Lookup name = Db::lookup(QStringLiteral("SELECT QName FROM Questions WHERE QId = ?"), {qid});
    quiet.take();
    return name.ok && name.value ? name.value->toString() : QString();
}

bool shownBookmarked(const Row& row, bool examMode) { return row.inExamBookmarks || (row.inLearnBookmarks && !examMode); }

std::optional<int> qidAt(int index) {
    const QVariant v = Db::scalar(QStringLiteral("SELECT QId FROM QuestIds WHERE \"Index\" = ?"), {index});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool writeOpeningFlags(const QVector<Row>& rows, bool examMode) {
    // The rows whose flag changes, by "Index" and by the value written: a flag that
    // already holds its value needs no write.
    QList<int> bookmarked[2], incorrect[2];
    KindRules::ByCode<bool> rescoredKind;
    for (const Row& r : rows) {
        // The same marking the exam window does when it leaves a question: a bookmark
        // removed since gives 0, so the bookmarked walk holds only marked questions.
        const bool marked = examMode ? r.inExamBookmarks : r.inLearnBookmarks;
        if (marked != r.storedBookmarked) bookmarked[marked ? 1 : 0].append(r.index);
        if (!r.found) continue;
        if (!rescoredKind.get(r.qType, &rescored)) continue;
        std::optional<bool> right = r.examVerdict;
        if (!r.judgedByExamRead) {
            right = KindRules::verdict(r.qType, r.qid);
            // No rule yet: the flag stays.
            if (!right && !KindRules::has(r.qType)) continue;
        }
        // A question that could not be read is not judged, and the opening keeps nothing.
        if (!right) return false;
        if (*right == r.storedWrong) incorrect[*right ? 0 : 1].append(r.index);
    }
    Db::Transaction t;
    if (!t.ok()) return false;
    auto write = [](const char* column, int value, const QList<int>& indexes) {
        return indexes.isEmpty() ||
               Db::exec(QStringLiteral("UPDATE QuestIds SET %1 = ? WHERE \"Index\" IN (SELECT value FROM json_each(CAST(? AS TEXT)))")
                            .arg(QLatin1String(column)),
                        {value, Db::jsonArray(indexes)});
    };
    for (int value : {0, 1})
        if (!write("Bookmarked", value, bookmarked[value]) || !write("Incorrect", value, incorrect[value])) return false;
    return t.commit();
}

}  // namespace ReviewRules
