#include "questionset.h"

#include "db/database.h"
#include "startup/module1.h"
#include "startup/randomgen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>
#include <optional>
#include <random>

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

// Whole numbers as one JSON array text, bound as a single value, so that one statement
// writes every row (json_each expands the array inside the database).
template <class T>
QString jsonArray(const QVector<T>& values) {
    std::string out;
    out.reserve(values.size() * 12 + 2);
    out += '[';
    char buf[24];
    for (int i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        const auto r = std::to_chars(buf, buf + sizeof buf, values[i]);
        out.append(buf, r.ptr);
    }
    out += ']';
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// An option and its question in one number: the question in the high 32 bits.
qint64 packOption(int qid, int option) { return qint64(qid) * 4294967296LL + qint64(quint32(option)); }
// The inverse in SQL (the low half read back as a signed 32-bit number).
const char* const kUnpackOption = "(value & 4294967295) - ((value & 2147483648) << 1)";
const char* const kUnpackQid = "value >> 32";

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
    // One read of the range: the whole rest of the source for the Final Exam.
    QVector<int> range;
    {
        // Read as one text: far quicker than a row at a time for a whole bank. A range that
        // runs to the source's end is read unordered (the narrowest index serves) and cut
        // here; sorting puts it in QId order whatever order the text was joined in.
        const QString sql =
            finalExam ? QStringLiteral("SELECT group_concat(QId) FROM (%1)").arg(candidatesSql(source))
                      : QStringLiteral("SELECT group_concat(QId) FROM (%1 ORDER BY QId LIMIT ? OFFSET ?)").arg(candidatesSql(source));
        const QVariant joined = finalExam ? Db::scalar(sql) : Db::scalar(sql, {wanted, offset});
        const QByteArray text = joined.toString().toLatin1();
        range.reserve(text.size() / 4);
        int value = 0;
        bool negative = false, inNumber = false;
        for (const char c : text) {
            if (c == ',') {
                if (inNumber) range.push_back(negative ? -value : value);
                value = 0;
                negative = inNumber = false;
            } else if (c == '-') {
                negative = true;
            } else {
                value = value * 10 + (c - '0');
                inNumber = true;
            }
        }
        if (inNumber) range.push_back(negative ? -value : value);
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
                             "FROM json_each(?) j JOIN Questions q ON q.QId = j.value")
            : QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) SELECT key + 1, value FROM json_each(?)");
    if (!range.isEmpty() && !Db::exec(insertSql, {jsonArray(range)})) return {};

    if (!RandAns(blnRandAns)) return {};
    if (!t.commit()) return {};
    step(9);
    return {true, int(range.size())};
}

bool RandAns(bool blnRandAns) {
    if (!Db::exec(QStringLiteral("DELETE FROM AnsIds"))) return false;
    // One row per question in exam order with its option numbers; they are put in
    // ascending order here, then shuffled when asked.
    QSqlQuery q = Db::select(QStringLiteral(
        "SELECT x.QId, group_concat(a.\"Index\") FROM QuestIds x JOIN Answers a ON a.QId = x.QId "
        "GROUP BY x.\"Index\" ORDER BY x.\"Index\""));
    if (!q.isActive()) return false;
    QVector<qint64> rows;
    std::vector<int> options;
    while (q.next()) {
        const int qid = q.value(0).toInt();
        const QByteArray list = q.value(1).toString().toLatin1();
        options.clear();
        for (const QByteArray& part : list.split(','))
            if (!part.isEmpty()) options.push_back(part.toInt());
        std::sort(options.begin(), options.end());
        if (blnRandAns) std::shuffle(options.begin(), options.end(), generator());
        for (int a : options) rows.push_back(packOption(qid, a));
    }
    if (rows.isEmpty()) return true;
    return Db::exec(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) SELECT key + 1, %1, %2 FROM json_each(?)")
                        .arg(QLatin1String(kUnpackOption), QLatin1String(kUnpackQid)),
                    {jsonArray(rows)});
}

}  // namespace QuestionSet
