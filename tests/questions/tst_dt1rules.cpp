// The picture drag-and-drop kind's rules without a window: its one correctness
// function over the stored answers, and the answer order.

#include "db/database.h"
#include "exam/kindrules.h"
#include "questions/interactive/dt1rules.h"
#include "coresupport.h"

#include <QtTest>
#include <algorithm>

// Checks the DT1 picture drag-and-drop rules against a temporary database, with no window
// involved. The judged test writes DragDropType1 rows for question 7 and asks for a verdict three
// ways: through Dt1Rules::IsDt1Correct, through KindRules::verdict with the kind named, and
// through KindRules::verdict with the id alone. The order tests give Dt1Rules::answerOrder a list
// of offered answer numbers and a stored order, and check what comes back. Every test gets a fresh
// environment from init, which cleanup removes.
Q_DECLARE_METATYPE(QVector<int>)

class TestDt1Rules : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::TempEnvironment> env;

private slots:
    // A new temporary database for each test, so rows inserted for one data row never reach the
    // next.
    void init() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase());
    }
    void cleanup() { env.reset(); }

    // A question is right when every row's stored number equals its expected one and at least one
    // placeholder exists. A row with 0 in both columns passes as a distractor, but data that is
    // all zero or empty is judged wrong. The "placed by row" case shows that the stored number is
    // compared with the expected column, not with AnsSrNo.
    void judged_data() {
        // Per DragDropType1 row (row k stands for placeholder k - 1): the answer number
        // that belongs there (0 = no placeholder) and the one stored.
        QTest::addColumn<QVector<int>>("expected");
        QTest::addColumn<QVector<int>>("selected");
        QTest::addColumn<bool>("right");
        QTest::newRow("all right") << QVector<int>{1, 2, 3} << QVector<int>{1, 2, 3} << true;
        QTest::newRow("one wrong") << QVector<int>{1, 2, 3} << QVector<int>{1, 3, 3} << false;
        QTest::newRow("one empty") << QVector<int>{1, 2, 3} << QVector<int>{1, 0, 3} << false;
        QTest::newRow("one answer on two placeholders") << QVector<int>{2, 2, 1} << QVector<int>{2, 2, 1} << true;
        QTest::newRow("numbers unlike the rows', right") << QVector<int>{3, 1, 2} << QVector<int>{3, 1, 2} << true;
        QTest::newRow("numbers unlike the rows', placed by row") << QVector<int>{3, 1, 2} << QVector<int>{1, 2, 3} << false;
        QTest::newRow("a distractor row holds nothing") << QVector<int>{1, 2, 0} << QVector<int>{1, 2, 0} << true;
        QTest::newRow("nothing expected") << QVector<int>{0, 0} << QVector<int>{0, 0} << false;
        QTest::newRow("no rows") << QVector<int>{} << QVector<int>{} << false;
    }
    void judged() {
        QFETCH(QVector<int>, expected);
        QFETCH(QVector<int>, selected);
        QFETCH(bool, right);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (7, 'Q', 'DT1', 1)")));
        // Row k gets AnsSrNo k, so expected[k - 1] and selected[k - 1] land in the row for
        // placeholder k - 1.
        for (int k = 1; k <= expected.size(); ++k)
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel) "
                                            "VALUES (7, ?, ?, 1, ?, ?)"),
                             {k, QStringLiteral("answer %1").arg(k), expected[k - 1], selected[k - 1]}));
        // Another question's rows never count.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel) "
                                        "VALUES (8, 1, 'x', 1, 1, 0)")));
        // All three routes must agree, so a verdict looked up by id alone reaches the same rule as
        // one given the DT1 kind.
        QCOMPARE(Dt1Rules::IsDt1Correct(7), right);
        QCOMPARE(KindRules::verdict(QStringLiteral("DT1"), 7), std::optional<bool>(right));
        QCOMPARE(KindRules::verdict(7), std::optional<bool>(right));
    }

    // An order is kept only when the stored numbers are a permutation of the offered ones. Zeros,
    // gaps, duplicates, a short list and a single unstored answer all make the function draw a new
    // order.
    void order_data() {
        QTest::addColumn<QVector<int>>("offered");
        QTest::addColumn<QVector<int>>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a stored permutation") << QVector<int>{1, 2, 3, 4} << QVector<int>{3, 1, 4, 2} << true;
        QTest::newRow("none stored") << QVector<int>{1, 2, 3, 4} << QVector<int>{0, 0, 0, 0} << false;
        QTest::newRow("a gap") << QVector<int>{1, 2, 3, 4} << QVector<int>{1, 2, 4, 5} << false;
        QTest::newRow("a duplicate") << QVector<int>{1, 2, 3, 4} << QVector<int>{2, 1, 2, 4} << false;
        QTest::newRow("a zero") << QVector<int>{1, 2, 3, 4} << QVector<int>{3, 1, 0, 2} << false;
        QTest::newRow("partial") << QVector<int>{1, 2, 3, 4} << QVector<int>{2, 1, 0, 0} << false;
        QTest::newRow("too short") << QVector<int>{1, 2, 3, 4} << QVector<int>{2, 1, 3} << false;
        QTest::newRow("numbering not from 1") << QVector<int>{4, 5, 6} << QVector<int>{0, 0, 0} << false;
        QTest::newRow("numbering not from 1, stored") << QVector<int>{4, 5, 6} << QVector<int>{6, 4, 5} << true;
        QTest::newRow("one answer") << QVector<int>{1} << QVector<int>{0} << false;
    }
    void order() {
        QFETCH(QVector<int>, offered);
        QFETCH(QVector<int>, stored);
        QFETCH(bool, kept);
        // A fixed seed keeps every drawn order the same from run to run.
        std::mt19937 generator(11);
        // Starting at true means a kept order shows up only if answerOrder writes false through
        // the pointer.
        bool drawn = true;
        const QVector<int> got = Dt1Rules::answerOrder(offered, stored, generator, &drawn);
        QCOMPARE(drawn, !kept);
        if (kept) QCOMPARE(got, stored);
        // Kept or drawn, the result must hold each offered number exactly once, which the sorted
        // comparison checks.
        QVector<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, offered);
    }

    void freshOrdersDiffer() {
        // Twelve answers are not always drawn in the same order.
        QVector<int> offered(12);
        std::iota(offered.begin(), offered.end(), 1);
        std::mt19937 generator(5);
        const QVector<int> none(12, 0);
        QSet<QVector<int>> seen;
        // The one generator advances across the ten calls, and the all-zero stored values force a
        // draw each time, so at least two distinct orders must appear.
        for (int i = 0; i < 10; ++i) seen.insert(Dt1Rules::answerOrder(offered, none, generator));
        QVERIFY(seen.size() > 1);
    }
};

QTEST_MAIN(TestDt1Rules)
#include "tst_dt1rules.moc"
