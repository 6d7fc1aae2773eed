#include "questionset.h"

#include "db/database.h"
#include "startup/module1.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <optional>
#include <random>

namespace QuestionSet {
namespace {

std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

QString candidatesSql(Source source) {
    switch (source) {
    case Source::Questions:
        return QStringLiteral("SELECT QId FROM Questions ORDER BY QId LIMIT ? OFFSET ?");
    case Source::BookMark:
        return QStringLiteral(
            "SELECT DISTINCT b.QId FROM BookMark b JOIN Questions q ON q.QId = b.QId "
            "WHERE b.Deleted = 0 ORDER BY b.QId LIMIT ? OFFSET ?");
    case Source::CustQues:
        return QStringLiteral(
            "SELECT DISTINCT c.Qid FROM Cust_Ques c JOIN Questions q ON q.QId = c.Qid ORDER BY c.Qid LIMIT ? OFFSET ?");
    }
    return {};
}

// Many rows per INSERT statement: far fewer round trips than one statement per row.
class BatchInsert {
public:
    BatchInsert(QString head, QString rowPattern, int columns, int rowsPerStatement = 300)
        : m_head(std::move(head)), m_row(std::move(rowPattern)), m_columns(columns), m_rowsPerStatement(rowsPerStatement) {
        m_values.reserve(m_columns * m_rowsPerStatement);
    }

    bool add(std::initializer_list<QVariant> row) {
        for (const QVariant& v : row) m_values.push_back(v);
        if (m_values.size() < m_columns * m_rowsPerStatement) return true;
        if (!m_full) m_full = prepareFor(m_rowsPerStatement);
        return m_full && run(*m_full);
    }

    bool finish() {
        if (m_values.isEmpty()) return true;
        std::optional<QSqlQuery> rest = prepareFor(int(m_values.size()) / m_columns);
        return rest && run(*rest);
    }

private:
    std::optional<QSqlQuery> prepareFor(int rows) {
        QString sql = m_head;
        for (int i = 0; i < rows; ++i) {
            if (i) sql += u',';
            sql += m_row;
        }
        QSqlQuery q = Db::prepare(sql);
        if (q.lastError().isValid()) return std::nullopt;
        return q;
    }

    bool run(QSqlQuery& q) {
        for (int i = 0; i < m_values.size(); ++i) q.bindValue(i, m_values[i]);
        m_values.clear();
        return Db::execPrepared(q);
    }

    QString m_head, m_row;
    int m_columns, m_rowsPerStatement;
    QVector<QVariant> m_values;
    std::optional<QSqlQuery> m_full;
};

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

void seedGenerator(std::uint32_t seed) { generator().seed(seed); }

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
        QSqlQuery q = Db::select(candidatesSql(source), {finalExam ? -1 : wanted, offset});
        if (!q.isActive()) return {};
        while (q.next()) range.push_back(q.value(0).toInt());
    }
    if (blnRandQuest) {
        step(3);
        // Shuffling the real list gives every order alike, and cannot repeat or run forever.
        std::shuffle(range.begin(), range.end(), generator());
        step(4);
        step(5);
    }
    if (range.size() > wanted) range.resize(wanted);

    if (examMode && blnRandQuest) {
        // The difficulty code rides along from the bank.
        QSqlQuery ins = Db::prepare(QStringLiteral(
            "INSERT INTO QuestIds (\"Index\", QId, DiffLvl) SELECT ?, QId, DiffLevel FROM Questions WHERE QId = ?"));
        for (int k = 0; k < range.size(); ++k) {
            ins.bindValue(0, k + 1);
            ins.bindValue(1, range[k]);
            if (!Db::execPrepared(ins)) return {};
        }
    } else {
        BatchInsert ins(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES "), QStringLiteral("(?,?)"), 2);
        for (int k = 0; k < range.size(); ++k)
            if (!ins.add({k + 1, range[k]})) return {};
        if (!ins.finish()) return {};
    }

    if (!RandAns(blnRandAns)) return {};
    if (!t.commit()) return {};
    step(9);
    return {true, int(range.size())};
}

bool RandAns(bool blnRandAns) {
    if (!Db::exec(QStringLiteral("DELETE FROM AnsIds"))) return false;
    QSqlQuery q = Db::select(QStringLiteral(
        "SELECT a.QId, a.\"Index\" FROM QuestIds x JOIN Answers a ON a.QId = x.QId ORDER BY x.\"Index\", a.\"Index\""));
    if (!q.isActive()) return false;

    BatchInsert ins(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES "), QStringLiteral("(?,?,?)"), 3);
    int k = 0;
    int currentQid = 0;
    QVector<int> options;
    auto flush = [&]() {
        if (options.isEmpty()) return true;
        if (blnRandAns) std::shuffle(options.begin(), options.end(), generator());
        for (int a : options)
            if (!ins.add({++k, a, currentQid})) return false;
        options.clear();
        return true;
    };
    while (q.next()) {
        const int qid = q.value(0).toInt();
        if (qid != currentQid || options.isEmpty()) {
            if (!flush()) return false;
            currentQid = qid;
        }
        options.push_back(q.value(1).toInt());
    }
    return flush() && ins.finish();
}

}  // namespace QuestionSet
