// The correctness rules of single-choice and multiple-choice questions, and what a
// save stores.

#include "db/database.h"
#include "exam/choicerules.h"
#include "exam/kindrules.h"
#include "coresupport.h"

#include <QtTest>

using TestSupport::TempEnvironment;

// Lets the data tables below carry QList<int> columns through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class TestChoiceRules : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // Each row gets a fresh database holding category 1 and an exam entry for QId 7. Every slot
    // then inserts question 7 itself, and each save updates that existing QuestIds row.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Cat');\n"
                                                 "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 7);\n")));
    }
    // Dropping the environment after each row means the next row's insert of QId 7 starts from an
    // empty Questions table.
    void cleanup() { env.reset(); }

    // The rows give options by their "Index" value, not by position. The gappy rows show that the
    // rules compare those values: with options {2, 5, 9, 11}, choosing 9 when 9 is correct is
    // right.
    void rules_data() {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QList<int>>("options");  // "Index" values of the question's options
        QTest::addColumn<QList<int>>("correct");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("right");
        const QList<int> four{1, 2, 3, 4};
        const QList<int> gappy{2, 5, 9, 11};
        // Single choice is right only when exactly the one correct option is chosen. A second
        // tick, even alongside the right one, makes it wrong.
        QTest::newRow("S none chosen") << false << four << QList<int>{3} << QList<int>{} << false;
        QTest::newRow("S the right one") << false << four << QList<int>{3} << QList<int>{3} << true;
        QTest::newRow("S a wrong one") << false << four << QList<int>{3} << QList<int>{1} << false;
        QTest::newRow("S two chosen, one right") << false << four << QList<int>{3} << QList<int>{1, 3} << false;
        // A question with no correct option is never right, even when nothing is chosen and so the
        // empty choice equals the empty correct set.
        QTest::newRow("S no correct option") << false << four << QList<int>{} << QList<int>{2} << false;
        QTest::newRow("S no correct option, none chosen") << false << four << QList<int>{} << QList<int>{} << false;
        QTest::newRow("S non-contiguous Index") << false << gappy << QList<int>{9} << QList<int>{9} << true;
        QTest::newRow("M none chosen") << true << four << QList<int>{2, 4} << QList<int>{} << false;
        // Multiple choice compares sets, so order does not matter: {4, 2} matches {2, 4}. Any
        // subset or superset is wrong, and so is ticking all options.
        QTest::newRow("M the right set") << true << four << QList<int>{2, 4} << QList<int>{4, 2} << true;
        QTest::newRow("M a subset") << true << four << QList<int>{2, 4} << QList<int>{2} << false;
        QTest::newRow("M a superset") << true << four << QList<int>{2, 4} << QList<int>{1, 2, 4} << false;
        QTest::newRow("M all options") << true << four << QList<int>{2, 4} << four << false;
        QTest::newRow("M no correct option, none chosen") << true << four << QList<int>{} << QList<int>{} << false;
        QTest::newRow("M no correct option, one chosen") << true << four << QList<int>{} << QList<int>{1} << false;
        QTest::newRow("M non-contiguous Index") << true << gappy << QList<int>{5, 11} << QList<int>{11, 5} << true;
        QTest::newRow("M non-contiguous, wrong tick") << true << gappy << QList<int>{5, 11} << QList<int>{5, 9} << false;
    }
    // Checks each row twice: once with the pure rule on the lists, then through a save to the
    // database and the stored rule read back from it.
    void rules() {
        QFETCH(bool, multiple);
        QFETCH(QList<int>, options);
        QFETCH(QList<int>, correct);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, right);

        const bool pure = multiple ? ChoiceRules::multipleChoiceRight(chosen, correct)
                                   : ChoiceRules::singleChoiceRight(chosen, correct);
        QCOMPARE(pure, right);

        // The same rule through the database, as the exam window, review and grading use it.
        const int qid = 7;
        // The question's type code picks which saver and stored rule apply: "M" or "S".
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (?, 'Q', ?, 1)"),
                         {qid, multiple ? QStringLiteral("M") : QStringLiteral("S")}));
        // Written in reverse so that "first correct" depends on ORDER BY, not on insertion.
        for (int k = int(options.size()) - 1; k >= 0; --k)
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (?, ?, 'A', ?)"),
                             {qid, options[k], correct.contains(options[k]) ? 1 : 0}));
        // Seeds Incorrect with the opposite of the expected flag. The later check on Incorrect can
        // then pass only if saveChoice rewrote it.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?"), {right ? 1 : 0, qid}));
        QVERIFY(ChoiceRules::saveChoice(qid, multiple, chosen));

        // chosenAnswers returns the stored choices in ascending order, so the comparison uses a
        // sorted copy. For example, a save of {4, 2} reads back as {2, 4}.
        QList<int> sortedChosen = chosen;
        std::sort(sortedChosen.begin(), sortedChosen.end());
        QCOMPARE(ChoiceRules::chosenAnswers(qid), sortedChosen);
        QCOMPARE(multiple ? ChoiceRules::storedMultipleChoiceRight(qid) : ChoiceRules::storedSingleChoiceRight(qid), right);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = ?"), {qid}).toInt(), right ? 0 : 1);
        // In a fresh exam row, a save marks the question attempted only when something was chosen.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = ?"), {qid}).toInt(),
                 chosen.isEmpty() ? 0 : 1);
    }

    // The one rules table: the choice kinds judge through it, a code without a rule
    // gets no verdict, and credit is the kind's own or 1/0 from the verdict.
    void rulesTable_data() {
        // Answers 1 to 3 are added below. Answer 2 is always correct, and answer 3 is also correct
        // for "M". So {2} is right for "S", {2, 3} is right for "M", and {1, 2, 3} is a wrong
        // superset.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<int>("verdict");  // -1: none
        QTest::addColumn<double>("credit");  // -1: none
        QTest::newRow("S right") << "S" << QList<int>{2} << 1 << 1.0;
        QTest::newRow("S wrong") << "S" << QList<int>{1} << 0 << 0.0;
        QTest::newRow("M right") << "M" << QList<int>{2, 3} << 1 << 1.0;
        QTest::newRow("M wrong") << "M" << QList<int>{1, 2, 3} << 0 << 0.0;
        // Codes with no registered rule give neither a verdict nor a credit. "s" in lower case
        // does not match "S".
        QTest::newRow("a kind without a rule") << "X1" << QList<int>{2} << -1 << -1.0;
        QTest::newRow("an unknown code") << "Q?" << QList<int>{2} << -1 << -1.0;
        QTest::newRow("case matters") << "s" << QList<int>{2} << -1 << -1.0;
        // A kind with its own credit function reports that credit (0.25) even though its verdict
        // is wrong.
        QTest::newRow("a kind with partial credit") << "PC" << QList<int>{2} << 0 << 0.25;
    }
    void rulesTable() {
        QFETCH(QString, type);
        QFETCH(QList<int>, chosen);
        QFETCH(int, verdict);
        QFETCH(double, credit);
        // The "PC" rule is registered for every row and removed before any QCOMPARE. A failing
        // comparison returns from the slot, and this order keeps the rule from staying registered
        // for later rows.
        KindRules::add(QStringLiteral("PC"), {[](int) { return false; }, [](int) { return 0.25; }});
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (7, 'Q', ?, 1)"), {type}));
        for (int a : {1, 2, 3})
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, ?, 'A', ?)"),
                             {a, a == 2 || (type == QLatin1String("M") && a == 3) ? 1 : 0}));
        // Selections go straight into AnsSelected, not through a saver, so verdict and credit are
        // computed from the stored rows alone.
        for (int a : chosen) QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (7, ?)"), {a}));
        const auto v = KindRules::verdict(7);
        const auto c = KindRules::credit(7);
        KindRules::remove(QStringLiteral("PC"));
        QCOMPARE(v.has_value(), verdict >= 0);
        if (v) QCOMPARE(int(*v), verdict);
        QCOMPARE(c.has_value(), credit >= 0);
        if (c) QCOMPARE(*c, credit);
        // A code without a rule keeps the flag its saver left.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1")));
        QVERIFY(KindRules::writeVerdict(type, 7));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Incorrect FROM QuestIds")).toInt(), verdict == 1 ? 0 : 1);
    }

    // Clearing an answered question keeps it attempted; the verdict follows the new save.
    void clearedAnswerStaysAttempted() {
        // One option, which is correct, so the first save is right and the empty save that follows
        // is wrong.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (7, 'Q', 'S', 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (7, 1, 'A', 1)")));
        QVERIFY(ChoiceRules::saveChoice(7, false, {1}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Incorrect FROM QuestIds")).toInt(), 0);
        // Saving an empty choice removes the stored selections, but Attempted stays 1 from the
        // earlier save.
        QVERIFY(ChoiceRules::saveChoice(7, false, {}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Attempted FROM QuestIds")).toInt(), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Incorrect FROM QuestIds")).toInt(), 1);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM AnsSelected")).toInt(), 0);
    }
};

QTEST_MAIN(TestChoiceRules)
#include "tst_choicerules.moc"
