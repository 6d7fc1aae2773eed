/*
 * Grades the exam held in QuestIds, question by question, with the kind rules. It tallies credit
 * per category into numbered report rows and can write changed Incorrect verdicts back in the same
 * transaction. Separate helpers turn the raw score into exam-mode or learn-mode scores from the
 * AdminConfig row, place the pass marker and the pass/fail bar in twips, and format stored dates
 * and times for the report.
 */
#include "grading.h"

#include "db/database.h"
#include "exam/kindrules.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace Grading {

// Rounds halves to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
int roundHalfEven(double v) {
    const double lower = std::floor(v);
    const double frac = v - lower;
    double r = lower;
    if (frac > 0.5) r = lower + 1;
    else if (frac == 0.5) r = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return int(r);
}

void CategoryTally::add(double credit) {
    ++questions;
    // The count stays an integer and is re-rounded on each add, so a half credit rounds to the
    // even count: 0 + 0.5 stays 0, while 1 + 0.5 becomes 2.
    correct = roundHalfEven(correct + std::clamp(credit, 0.0, 1.0));
}

int CategoryTally::percent() const {
    if (questions <= 0) return 0;
    // With 2 correct of 3 questions this is 66.67, which rounds to 67.
    return roundHalfEven(double(correct) / questions * 100);
}

namespace {

QHash<int, QString> categoryNames() {
    // A failed query is ignored and leaves names missing; emitRow shows "NA" for any missing name.
    QHash<int, QString> names;
    (void)Db::each(QStringLiteral("SELECT \"Index\", CatName FROM Categories ORDER BY \"Index\""), {},
                   [&](const QSqlQuery& q) { names.insert(q.value(0).toInt(), q.value(1).toString()); });
    return names;
}

// The changed verdicts, by "Index", all together or none, in the transaction of the
// grading: a half-written set would walk the wrong questions. One statement per value.
bool writeVerdicts(const QList<int>& nowRight, const QList<int>& nowWrong) {
    // The question indices go in as one JSON array text, which json_each expands. Incorrect
    // becomes 0 for nowRight and 1 for nowWrong. An empty list skips its statement, and a failed
    // first statement stops the second.
    const QString sql = QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE \"Index\" IN (SELECT value FROM json_each(CAST(? AS TEXT)))");
    return (nowRight.isEmpty() || Db::exec(sql, {0, Db::jsonArray(nowRight)})) &&
           (nowWrong.isEmpty() || Db::exec(sql, {1, Db::jsonArray(nowWrong)}));
}

}  // namespace

Outcome GradeExam(bool writeVerdictsToo) {
    Outcome out;
    // One transaction: every read sees the same exam, and the verdicts go in with it.
    // Without writes a refused start costs nothing worth saying.
    std::optional<Db::Transaction> t;
    {
        Db::Failures begin;
        t.emplace();
        if (!writeVerdictsToo) begin.take();
    }
    // Counts every QuestIds row, including rows whose QId has no question. The join below drops
    // those rows, so out.questions can be smaller.
    out.examSize = Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds"), {}, 0).toInt();
    const QHash<int, QString> names = categoryNames();

    struct Row {
        int catInd;
        int index;
        bool storedWrong;
        qsizetype at;  // its place in exam
    };
    QList<Row> rows;
    rows.reserve(out.examSize);
    QList<KindRules::ExamQuestion> exam;
    exam.reserve(out.examSize);
    {
        // From the exam's rows to their questions (CROSS JOIN keeps that order), so the
        // cost follows the exam, not the bank; read once, in "Index" order.
        KindRules::CodeTexts codes;
        Db::Rows r(QStringLiteral("SELECT i.\"Index\", i.QId, q.QType, q.CatInd, i.Incorrect FROM QuestIds i "
                                  "CROSS JOIN Questions q ON q.QId = i.QId ORDER BY i.\"Index\""));
        while (r.next()) {
            // "at" is taken before the append, so after the sort it still points at this
            // question's place in exam.
            rows.append({int(r.integer(3)), int(r.integer(0)), r.integer(4) != 0, exam.size()});
            exam.append({int(r.integer(1)), codes.of(r.bytes(2))});
        }
    }
    // Categories in CatInd order, the questions of one in "Index" order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.catInd < b.catInd; });
    // Marks are worked out over the whole exam at once. A question whose code is in marks.codes
    // but that has no mark gets no judgement, which means credit 0 and no verdict write.
    const KindRules::ExamMarks marks = KindRules::examMarks(exam);

    QList<int> nowRight, nowWrong;
    CategoryTally tally;
    int current = 0;
    auto emitRow = [&] {
        // Rows are numbered from 1 in the order they are emitted, and each carries its category's
        // percent.
        out.rows.append({int(out.rows.size()) + 1, current, names.value(current, QStringLiteral("NA")), tally.percent()});
    };
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A change of CatInd closes the previous category's row. For categories 1, 1, 2, the row
        // for 1 is emitted at i = 2 and the row for 2 after the loop.
        if (i == 0) current = r.catInd;
        else if (r.catInd != current) {
            emitRow();
            tally = {};
            current = r.catInd;
        }
        ++out.questions;
        const KindRules::ExamQuestion& q = exam[r.at];
        std::optional<KindRules::Judgement> judged;
        if (const std::optional<KindRules::ExamMark>& mark = marks.marks[r.at]) judged = KindRules::Judgement{mark->right, mark->right ? 1.0 : 0.0};
        else if (!marks.codes.contains(q.code)) judged = KindRules::judge(q.code, q.qid);
        const double credit = judged ? judged->credit : 0.0;
        tally.add(credit);
        out.score += float(credit);
        // A verdict already stored needs no write.
        if (judged && writeVerdictsToo && judged->right == r.storedWrong) (judged->right ? nowRight : nowWrong).append(r.index);
    }
    if (!rows.isEmpty()) emitRow();
    // Short-circuit order: a transaction that is not ok writes nothing, and a failed write skips
    // the commit.
    if (writeVerdictsToo) out.writeFailed = !t->ok() || !writeVerdicts(nowRight, nowWrong) || !t->commit();
    return out;
}

std::optional<Config> readConfig() {
    std::optional<Config> out;
    (void)Db::each(QStringLiteral("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE \"Index\" = 1"), {},
                   [&](const QSqlQuery& q) { out = Config{q.value(0).toInt(), q.value(1).toInt()}; });
    return out;
}

Scores examModeScores(float score, int n, const Config& config) {
    Scores s;
    s.maxScore = config.maxScore;
    // For example, a 70% pass with maxScore 1000 gives passScore 700. A score of 7.5 of 10 rounds
    // to 8 grade points, which gives scoreObt 800 and perObt 80.
    s.passScore = roundHalfEven(config.passPercentage / 100.0 * config.maxScore);
    if (n <= 0) return s;
    s.gradePoints = std::clamp(roundHalfEven(score), 0, n);
    s.scoreObt = roundHalfEven(double(config.maxScore) / n * s.gradePoints);
    s.perObt = roundHalfEven(double(s.gradePoints) / n * 100);
    return s;
}

Scores learnModeScores(float score, int questions, const Config& config) {
    Scores s;
    // Learn mode is always out of 1000: a score of 7.5 over 10 questions gives a share of 0.75, so
    // perObt 75 and scoreObt 750.
    s.maxScore = 1000;
    s.passScore = roundHalfEven(config.passPercentage * 10.0);
    if (questions <= 0) return s;
    // The share in single precision, as the score is kept.
    const float share = std::clamp(score / float(questions), 0.0f, 1.0f);
    s.perObt = roundHalfEven(double(share * 100.0f));
    s.scoreObt = s.perObt * 10;
    return s;
}

// Reaching the pass percentage exactly counts as a pass.
bool passed(int perObt, int passPercentage) { return perObt >= passPercentage; }

// Percent is clamped first, so 150 lands where 100 does.
int percentTwips(int percent, int scaleLeft) { return scaleLeft + kTwipsPerPercent * std::clamp(percent, 0, 100); }

int markerLeftTwips(int passPercentage, int scaleLeft) { return percentTwips(passPercentage, scaleLeft); }

Bar barGeometry(int perObt, int scaleLeft) {
    const int full = kTwipsPerPercent * 100;
    Bar b;
    // At 0% or below, only the fail part shows and it spans the full width. At 100% or above, only
    // the pass part shows. Anything between splits the width at perObt.
    if (perObt <= 0) {
        b.passShown = false;
        b.failLeft = scaleLeft;
        b.failWidth = full;
    } else if (perObt >= 100) {
        b.failShown = false;
        b.passLeft = scaleLeft;
        b.passWidth = full;
    } else {
        b.passLeft = scaleLeft;
        b.passWidth = kTwipsPerPercent * perObt;
        b.failLeft = b.passLeft + b.passWidth;
        b.failWidth = full - b.passWidth;
    }
    return b;
}

namespace {
const QLocale& english() {
    // A fixed English locale makes "MMM" parse and print month abbreviations in English, whatever
    // the system locale is.
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
}  // namespace

QString reportDate(const QVariant& value) {
    QDate d;
    if (value.metaType().id() == QMetaType::QDate) d = value.toDate();
    else if (value.metaType().id() == QMetaType::QDateTime) d = value.toDateTime().date();
    else {
        const QString text = value.toString().trimmed();
        // The first format that parses wins, so "03-04-2020" is read month first and printed as "4
        // Mar 2020". Text that no format or ISO date matches is returned unchanged.
        for (const char* f : {"MM-dd-yyyy", "M-d-yyyy", "d MMM yyyy", "yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy"}) {
            d = english().toDate(text, QString::fromLatin1(f));
            if (d.isValid()) break;
        }
        if (!d.isValid()) d = QDateTime::fromString(text, Qt::ISODate).date();
        if (!d.isValid()) return value.toString();
    }
    return english().toString(d, QStringLiteral("d MMM yyyy"));
}

QString reportTime(const QVariant& value) {
    QTime t;
    if (value.metaType().id() == QMetaType::QTime) t = value.toTime();
    else if (value.metaType().id() == QMetaType::QDateTime) t = value.toDateTime().time();
    else {
        const QString text = value.toString().trimmed();
        // Each pattern must match the whole text, so "2:05:09 PM" fails "h:mm:ss" and then matches
        // "h:mm:ss AP", which gives "14:05:09".
        for (const char* f : {"hh:mm:ss", "h:mm:ss", "h:mm:ss AP", "h:mm:ss ap", "hh:mm:ss.zzz", "hh:mm"}) {
            t = english().toTime(text, QString::fromLatin1(f));
            if (t.isValid()) break;
        }
        if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate).time();
        if (!t.isValid()) return value.toString();
    }
    return t.toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace Grading
