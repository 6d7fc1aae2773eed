#pragma once
// A question bank of any size, with gaps between its QIds or without, for the set-up tests.

#include <QString>
#include <QVector>

namespace SetupFixture {

// QId of the i-th question (0-based) in QId order: `step` apart, so gaps of two between
// neighbours unless asked otherwise.
inline int qidAt(int i, int step = 3) { return 10 + step * i; }

// Questions 0..n-1 over three categories (the third named with a quote); every seventh
// is a drag-and-drop question without options, every fifth has options 1, 2 and 5,
// the rest options 1 to 4. Bookmarks: every tenth question, one of them marked deleted,
// and one bookmark of a question that does not exist.
inline QString bank(int n, int step = 3) {
    // One transaction: a few thousand single commits would take seconds.
    QString sql = QStringLiteral(
        "BEGIN;\n"
        "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"
        "INSERT INTO Categories (\"Index\", CatName) VALUES (2, 'Switching');\n"
        "INSERT INTO Categories (\"Index\", CatName) VALUES (3, 'Admin''s Corner');\n"
        "INSERT INTO Categories (\"Index\", CatName) VALUES (4, 'Empty');\n");
    static const char* levels[] = {"B", "I", "E"};
    for (int i = 0; i < n; ++i) {
        const int qid = qidAt(i, step);
        const bool drag = i % 7 == 6;
        sql += QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, CatInd) VALUES (%1, 'Q%1', '%2', '%3', %4);\n")
                   .arg(qid)
                   .arg(QLatin1String(levels[i % 3]), drag ? QStringLiteral("DT") : QStringLiteral("S"))
                   .arg(1 + i % 3);
        if (drag) continue;
        const QVector<int> options = i % 5 == 4 ? QVector<int>{1, 2, 5} : QVector<int>{1, 2, 3, 4};
        for (int a : options)
            sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, 'opt', %3);\n")
                       .arg(qid)
                       .arg(a)
                       .arg(a == 1 ? 1 : 0);
        if (i % 10 == 0) sql += QStringLiteral("INSERT INTO BookMark (QId, Deleted) VALUES (%1, %2);\n").arg(qid).arg(i == 20 ? 1 : 0);
    }
    sql += QStringLiteral("INSERT INTO BookMark (QId, Deleted) VALUES (999999, 0);\n");
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

// The QIds a bank of n questions offers from each source, in QId order.
inline QVector<int> allQids(int n, int step = 3) {
    QVector<int> v;
    for (int i = 0; i < n; ++i) v << qidAt(i, step);
    return v;
}
inline QVector<int> bookmarkQids(int n) {
    QVector<int> v;
    for (int i = 0; i < n; ++i)
        if (i % 7 != 6 && i % 10 == 0 && i != 20) v << qidAt(i);
    return v;
}
// The custom list of categories 1 and 3.
inline QVector<int> customQids(int n) {
    QVector<int> v;
    for (int i = 0; i < n; ++i)
        if (i % 3 != 1) v << qidAt(i);
    return v;
}

}  // namespace SetupFixture
