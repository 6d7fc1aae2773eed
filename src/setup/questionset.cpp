#include "questionset.h"

#include "db/database.h"
#include "startup/module1.h"
#include "startup/randomgen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace QuestionSet {
namespace {

std::mt19937& generator() { return RandomGen::generator(); }

// The QIds a source offers, without order.
QString candidatesSql(Source source) {
    switch (source) {
    case Source::Questions:
        return QStringLiteral("SELECT QId FROM Questions");
    case Source::BookMark:
        return QStringLiteral(
            "SELECT DISTINCT b.QId AS QId FROM BookMark b JOIN Questions q ON q.QId = b.QId WHERE b.Deleted = 0");
    case Source::CustQues:
        return QStringLiteral("SELECT DISTINCT c.Qid AS QId FROM Cust_Ques c JOIN Questions q ON q.QId = c.Qid");
    }
    return {};
}

// The whole numbers of a text of numbers separated by ",", as group_concat writes them.
// A big read is fetched as one value (cast to a BLOB, so it is not converted to UTF-16):
// far quicker than a row at a time.
template <class T>
void parseNumbers(const QByteArray& text, QVector<T>* out) {
    T value = 0;
    bool negative = false, inNumber = false;
    for (const char c : text) {
        if (c == ',') {
            if (inNumber) out->push_back(negative ? -value : value);
            value = 0;
            negative = inNumber = false;
        } else if (c == '-') {
            negative = true;
        } else {
            value = value * 10 + (c - '0');
            inNumber = true;
        }
    }
    if (inNumber) out->push_back(negative ? -value : value);
}

// The columns of a one-row read, each a text of numbers (empty for NULL); false after a failure.
bool readRow(const QString& sql, Db::Binds binds, std::initializer_list<QByteArray*> columns) {
    QSqlQuery q = Db::select(sql, binds);
    if (!q.isActive()) return false;
    const bool row = q.next();
    int i = 0;
    for (QByteArray* c : columns) *c = row ? q.value(i++).toByteArray() : QByteArray();
    return true;
}

// An option and its question in one number: the question in the high 32 bits.
qint64 packOption(int qid, int option) { return qint64(qid) * 4294967296LL + qint64(quint32(option)); }
// The inverse in SQL (the low half read back as a signed 32-bit number).
const char* const kUnpackOption = "(value & 4294967295) - ((value & 2147483648) << 1)";
const char* const kUnpackQid = "value >> 32";

// Option rows above which filling AnsIds builds its indexes afresh (see fillAnswers).
constexpr qsizetype kRebuildIndexRows = 20000;

// Writes the emptied AnsIds for the questions of QuestIds in the order given: each question's
// options ascending, or shuffled when asked, numbered on across the exam. The options are
// read as two lists of one row, from the same rows in the same order, then put in
// question order here.
bool fillAnswers(const QVector<int>& examOrder, bool shuffle) {
    QByteArray qidText, optionText;
    if (!readRow(QStringLiteral("SELECT CAST(group_concat(QId) AS BLOB), CAST(group_concat(\"Index\") AS BLOB) FROM Answers "
                                "WHERE QId IN (SELECT QId FROM QuestIds)"),
                 {}, {&qidText, &optionText}))
        return false;
    QVector<int> qids, numbers;
    parseNumbers(qidText, &qids);
    parseNumbers(optionText, &numbers);
    if (qids.size() != numbers.size()) {
        Db::recordFailure({Db::Error::Kind::Read, QStringLiteral("The answer options could not be read."), {}});
        return false;
    }
    QVector<std::pair<int, int>> options;  // (question, option)
    options.reserve(qids.size());
    for (qsizetype i = 0; i < qids.size(); ++i) options.push_back({qids[i], numbers[i]});
    // The index read gives them in this order already; the check costs little.
    if (!std::is_sorted(options.begin(), options.end())) std::sort(options.begin(), options.end());

    QVector<qint64> rows;
    rows.reserve(options.size());
    for (const int qid : examOrder) {
        const auto run = std::equal_range(options.cbegin(), options.cend(), std::pair<int, int>{qid, 0},
                                          [](const auto& l, const auto& r) { return l.first < r.first; });
        const qsizetype first = rows.size();
        for (auto it = run.first; it != run.second; ++it) rows.push_back(packOption(qid, it->second));
        if (shuffle) std::shuffle(rows.begin() + first, rows.end(), generator());
    }
    if (rows.isEmpty()) return true;

    // A big fill drops the plain indexes of AnsIds and builds them again from the schema's
    // own statements: one sorted build is far quicker than inserting every row at a random
    // place of the index. Unique indexes stay (building one again could fail). A small fill
    // keeps them, since a schema change makes every prepared statement prepare again.
    QVector<std::pair<QString, QString>> indexes;  // name, CREATE statement
    if (rows.size() > kRebuildIndexRows) {
        QSqlQuery q = Db::select(QStringLiteral(
            "SELECT m.name, m.sql FROM sqlite_master m JOIN pragma_index_list('AnsIds') i ON i.name = m.name "
            "WHERE m.type = 'index' AND i.origin = 'c' AND i.\"unique\" = 0 ORDER BY m.name"));
        if (!q.isActive()) return false;
        while (q.next()) indexes.push_back({q.value(0).toString(), q.value(1).toString()});
        for (const auto& index : std::as_const(indexes))
            if (!Db::exec(QStringLiteral("DROP INDEX \"%1\"").arg(QString(index.first).replace(u'"', QStringLiteral("\"\"")))))
                return false;
    }
    if (!Db::exec(
            QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) SELECT key + 1, %1, %2 FROM json_each(CAST(? AS TEXT))")
                .arg(QLatin1String(kUnpackOption), QLatin1String(kUnpackQid)),
            {Db::jsonArray(rows)}))
        return false;
    for (const auto& index : std::as_const(indexes))
        if (!Db::exec(index.second)) return false;
    return true;
}

// The bank's questions when their QIds run without a gap from the first to the last, as
// the bank is built.
struct Span {
    qint64 first = 0;
    qint64 last = 0;
};
// None for a bank with gaps (or none at all); false after a failure (recorded). Counting
// the questions reads the whole table, so it is done again only when the table may have
// changed since the last count: the bank is fixed while exams are taken from it. The
// ends come from the key alone and are read every time.
bool readSpan(std::optional<Span>* span) {
    span->reset();
    // Each end its own subquery: SQLite reads one end of the key only for a lone min() or max().
    QSqlQuery q = Db::select(QStringLiteral("SELECT (SELECT min(QId) FROM Questions), (SELECT max(QId) FROM Questions)"));
    if (!q.isActive()) return false;
    if (!q.next() || q.value(0).isNull()) return true;
    const Span ends{q.value(0).toLongLong(), q.value(1).toLongLong()};
    q.finish();

    struct Counted {
        Db::TableVersion version;
        Span ends;
        bool gapless = false;
    };
    static Counted counted;
    const Db::TableVersion version = Db::tableVersion("Questions");
    if (!(version == counted.version && ends.first == counted.ends.first && ends.last == counted.ends.last)) {
        const QVariant count = Db::scalar(QStringLiteral("SELECT count(*) FROM Questions"));
        if (!count.isValid()) return false;
        counted = {version, ends, ends.last - ends.first + 1 == count.toLongLong()};
    }
    if (counted.gapless) *span = ends;
    return true;
}

// `count` distinct numbers of first..last, each set of them as likely as any other (in
// no useful order: the caller shuffles). Each step draws once, so it cannot run on.
QVector<int> drawDistinct(qint64 first, qint64 last, qint64 count) {
    const qint64 n = last - first + 1;
    count = std::clamp<qint64>(count, 0, n);
    QVector<int> drawn;
    drawn.reserve(count);
    std::unordered_set<qint64> taken;
    taken.reserve(std::size_t(count));
    // Floyd's sampling: step j takes a number of 0..j, or j itself when that one is taken.
    for (qint64 j = n - count; j < n; ++j) {
        std::uniform_int_distribution<qint64> pick(0, j);
        qint64 t = pick(generator());
        if (!taken.insert(t).second) {
            t = j;
            taken.insert(t);
        }
        drawn.push_back(int(first + t));
    }
    return drawn;
}

}  // namespace

QString tableName(Source source) {
    switch (source) {
    case Source::Questions:
        return QStringLiteral("Questions");
    case Source::BookMark:
        return QStringLiteral("BookMark");
    case Source::CustQues:
        return QStringLiteral("cust_ques");
    }
    return {};
}

int sourceCount(Source source) {
    switch (source) {
    case Source::Questions:
        return Db::scalar(QStringLiteral("SELECT count(*) FROM Questions"), {}, 0).toInt();
    case Source::BookMark:
        return Db::scalar(QStringLiteral("SELECT count(DISTINCT b.QId) FROM BookMark b JOIN Questions q ON q.QId = b.QId "
                                         "WHERE b.Deleted = 0"),
                          {}, 0)
            .toInt();
    case Source::CustQues:
        return Db::scalar(QStringLiteral("SELECT count(DISTINCT c.Qid) FROM Cust_Ques c JOIN Questions q ON q.QId = c.Qid"),
                          {}, 0)
            .toInt();
    }
    return 0;
}

void seedGenerator(std::uint32_t seed) { RandomGen::seed(seed); }

Result FetchQuest(Source source, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd,
                  const Progress& progress) {
    auto step = [&](int value) {
        if (progress) progress(value);
    };
    const bool finalExam = blnRandQuest && Module1::gblnFinalExam;
    if (blnRandQuest) Module1::gblnFinalExam = false;
    const bool examMode = Module1::gblnExamMode;
    const int wanted = std::max(0, intMaxQuests);
    const int offset = std::max(0, intStartInd - 1);

    Db::Transaction t;
    if (!t.ok()) return {};
    if (!Db::exec(QStringLiteral("DELETE FROM QuestIds")) || !Db::exec(QStringLiteral("DELETE FROM AnsIds"))) return {};

    if (blnRandQuest) step(2);
    // The range: the whole rest of the source for the Final Exam, read unless the bank
    // numbers its questions without gaps.
    QVector<int> range;
    std::optional<Span> span;
    if (source == Source::Questions && !readSpan(&span)) return {};
    if (span) {
        // The bank numbers its questions without gaps: position p holds first + p - 1, so
        // the range is known without reading the questions before it.
        const qint64 low = span->first + offset;
        if (finalExam) {
            // The Final Exam keeps `wanted` of the rest of the bank: only those are drawn.
            if (low <= span->last) range = drawDistinct(low, span->last, wanted);
        } else if (const qint64 high = std::min<qint64>(span->last, low + wanted - 1); low <= high) {
            range.resize(high - low + 1);
            std::iota(range.begin(), range.end(), int(low));
        }
    } else {
        // A range that runs to the source's end is read unordered (the narrowest index
        // serves) and cut here; sorting puts it in QId order whatever order the text was
        // joined in.
        const QString sql =
            finalExam
                ? QStringLiteral("SELECT CAST(group_concat(QId) AS BLOB) FROM (%1)").arg(candidatesSql(source))
                : QStringLiteral("SELECT CAST(group_concat(QId) AS BLOB) FROM (%1 ORDER BY QId LIMIT ? OFFSET ?)")
                      .arg(candidatesSql(source));
        QByteArray text;
        if (finalExam ? !readRow(sql, {}, {&text}) : !readRow(sql, {wanted, offset}, {&text})) return {};
        range.reserve(text.size() / 4);
        parseNumbers(text, &range);
        // The whole source drawn at random needs no order; anything cut by position does.
        if (!(finalExam && offset == 0)) std::sort(range.begin(), range.end());
        if (finalExam) range.erase(range.begin(), range.begin() + std::min<qsizetype>(offset, range.size()));
    }
    if (blnRandQuest) {
        step(3);
        // Shuffling the real list gives every order alike, and cannot repeat or run forever.
        // Only the places that are kept need drawing (Fisher-Yates stopped early).
        const qsizetype keep = std::min<qsizetype>(wanted, range.size());
        for (qsizetype i = 0; i < keep && i + 1 < range.size(); ++i) {
            std::uniform_int_distribution<qsizetype> pick(i, range.size() - 1);
            std::swap(range[i], range[pick(generator())]);
        }
        step(4);
        step(5);
    }
    if (range.size() > wanted) range.resize(wanted);

    // Position k + 1 holds range[k]; exam-mode rows carry the difficulty code from the bank.
    const QString insertSql =
        examMode && blnRandQuest
            ? QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, DiffLvl) SELECT j.key + 1, q.QId, q.DiffLevel "
                             "FROM json_each(CAST(? AS TEXT)) j JOIN Questions q ON q.QId = j.value")
            : QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT key + 1, value FROM json_each(CAST(? AS TEXT))");
    if (!range.isEmpty() && !Db::exec(insertSql, {Db::jsonArray(range)})) return {};

    if (!fillAnswers(range, blnRandAns)) return {};
    if (!t.commit()) return {};
    step(9);
    return {true, int(range.size())};
}

bool RandAns(bool blnRandAns) {
    if (!Db::exec(QStringLiteral("DELETE FROM AnsIds"))) return false;
    // The two lists come from the same rows in the same order.
    QByteArray positionText, qidText;
    if (!readRow(QStringLiteral("SELECT CAST(group_concat(\"Index\") AS BLOB), CAST(group_concat(QId) AS BLOB) FROM QuestIds"),
                 {}, {&positionText, &qidText}))
        return false;
    QVector<qint64> positions;
    QVector<int> qids;
    parseNumbers(positionText, &positions);
    parseNumbers(qidText, &qids);
    if (positions.size() != qids.size()) {
        Db::recordFailure({Db::Error::Kind::Read, QStringLiteral("The exam questions could not be read."), {}});
        return false;
    }
    QVector<std::pair<qint64, int>> exam;
    exam.reserve(positions.size());
    for (qsizetype i = 0; i < positions.size(); ++i) exam.push_back({positions[i], qids[i]});
    std::sort(exam.begin(), exam.end());
    QVector<int> examOrder;
    examOrder.reserve(exam.size());
    for (const auto& e : std::as_const(exam)) examOrder.push_back(e.second);
    return fillAnswers(examOrder, blnRandAns);
}

}  // namespace QuestionSet
