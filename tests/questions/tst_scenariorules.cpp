// Testlet and simlet judging without a window: one sub-question by its ticks, the
// whole question by its stored ticks, and the savers' writes.

#include "db/database.h"
#include "exam/kindrules.h"
#include "questions/scenario/scenariorules.h"
#include "coresupport.h"

#include <QtTest>

using ScenarioRules::Scenario;
using TestSupport::TempEnvironment;

// These declarations let the QTest data columns below carry QList<int> and Scenario values.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(ScenarioRules::Scenario)

namespace {

// Reads the one integer a query returns, such as a flag, a score or a tick.
int count(const QString& sql, Db::Binds binds = {}) { return Db::scalar(sql, binds, -1).toInt(); }

// Question 7 of the given kind, written compactly: the main row's count (-1: no main
// row) and one entry per sub-question "type:correct AnsIds:ticked AnsIds", each with
// options 1 to 4, e.g. "M:2,3:2,3".
bool writeQuestion(Scenario s, int declared, const QStringList& subs) {
    const bool t = s == Scenario::Testlet;
    const QString sub = t ? QStringLiteral("Testlet_ScSubQus") : QStringLiteral("Simlet_SubQus");
    const QString ans = t ? QStringLiteral("Testlet_ScAns") : QStringLiteral("Simlet_Ans");
    // The QuestIds row is written even when declared is negative, so the "main row missing" rows
    // still have a question to judge.
    bool ok = Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 7)"));
    if (declared >= 0)
        ok = ok && Db::exec(t ? QStringLiteral("INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus) VALUES (7, 'x', ?)")
                              : QStringLiteral("INSERT INTO Simlet_Mqus (Qid, QName, noofqus) VALUES (7, 'x', ?)"),
                            {declared});
    for (int i = 0; i < subs.size(); ++i) {
        // f[0] is the type code, f[1] the correct AnsIds and f[2] the ticked ones. "S:3:" gives an
        // empty f[2], so no option is ticked.
        const QStringList f = subs[i].split(u':');
        ok = ok && Db::exec(QStringLiteral("INSERT INTO %1 (Qid, SubQid, SubQname, %2) VALUES (7, ?, 'sub', ?)")
                                .arg(sub, t ? QStringLiteral("subqtype") : QStringLiteral("SQtype")),
                            {i + 1, f[0]});
        for (int a = 1; a <= 4; ++a) {
            // AnsSel holds the AnsId itself when ticked and 0 otherwise. For example, "M:1,4:2"
            // stores AnsSel 0,2,0,0 and CorrectAns 1,0,0,1.
            const bool correct = f[1].split(u',').contains(QString::number(a));
            const bool ticked = f[2].split(u',').contains(QString::number(a));
            ok = ok && Db::exec(QStringLiteral("INSERT INTO %1 (Qid, SubQid, AnsId, Answer, AnsSel, CorrectAns) "
                                               "VALUES (7, ?, ?, ?, ?, ?)")
                                    .arg(ans),
                                {i + 1, a, QStringLiteral("option %1").arg(a), ticked ? a : 0, correct ? 1 : 0});
        }
    }
    // Because of the && chain, the first failed insert skips every later one and makes the whole
    // call return false.
    return ok;
}

}  // namespace

// Holds one TempEnvironment, which init creates before each data row and cleanup drops after it.
class TestScenarioRules : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // A new environment per row means the fixed Index 1 and QId 7 are never inserted twice.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase());
    }
    void cleanup() { env.reset(); }

    void subQuestion_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QList<int>>("correct");
        QTest::addColumn<bool>("right");
        // S is right only when exactly its single correct option is ticked. M is right only when
        // the ticked set equals the correct set, in any order ({3,2} against {2,3}). A
        // sub-question with no correct option is never right, even with nothing ticked. An unknown
        // code is never right.
        QTest::newRow("S nothing") << "S" << QList<int>{} << QList<int>{2} << false;
        QTest::newRow("S the correct one") << "S" << QList<int>{2} << QList<int>{2} << true;
        QTest::newRow("S a wrong one") << "S" << QList<int>{3} << QList<int>{2} << false;
        QTest::newRow("S two ticked") << "S" << QList<int>{2, 3} << QList<int>{2} << false;
        QTest::newRow("S no correct option") << "S" << QList<int>{2} << QList<int>{} << false;
        QTest::newRow("M nothing") << "M" << QList<int>{} << QList<int>{2, 3} << false;
        QTest::newRow("M the right set") << "M" << QList<int>{3, 2} << QList<int>{2, 3} << true;
        QTest::newRow("M a subset") << "M" << QList<int>{2} << QList<int>{2, 3} << false;
        QTest::newRow("M a superset") << "M" << QList<int>{1, 2, 3} << QList<int>{2, 3} << false;
        QTest::newRow("M every box") << "M" << QList<int>{1, 2, 3, 4} << QList<int>{2, 3} << false;
        QTest::newRow("M no correct option") << "M" << QList<int>{} << QList<int>{} << false;
        QTest::newRow("another code") << "X" << QList<int>{2} << QList<int>{2} << false;
    }
    void subQuestion() {
        QFETCH(QString, type);
        QFETCH(QList<int>, ticked);
        QFETCH(QList<int>, correct);
        QFETCH(bool, right);
        QCOMPARE(ScenarioRules::subQuestionRight(type, ticked, correct), right);
    }

    // The whole question from what is stored, through the rules table as grading sees it.
    void verdictAndCredit_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<int>("declared");
        QTest::addColumn<QStringList>("subs");
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("credit");
        const QStringList allRight{"S:2:2", "M:1,4:1,4", "S:3:3"};
        for (Scenario s : {Scenario::Testlet, Scenario::Simlet}) {
            // The kind's code prefixes each row name, so the Testlet and Simlet rows stay
            // distinct.
            const QByteArray k = ScenarioRules::code(s).toLatin1() + ' ';
            QTest::newRow(k + "all right") << s << 3 << allRight << true << 1.0;
            // Credit is the number of right sub-questions over the declared count: 2 of 3 here,
            // and 1 of 2 in the next row.
            QTest::newRow(k + "one never visited") << s << 3 << QStringList{"S:2:2", "M:1,4:1,4", "S:3:"} << false << 2 / 3.0;
            QTest::newRow(k + "one wrong of two") << s << 2 << QStringList{"S:2:1", "M:1,4:1,4"} << false << 0.5;
            // With no main row, the verdict is false and the credit 0 even though every
            // sub-question is right.
            QTest::newRow(k + "main row missing") << s << -1 << allRight << false << 0.0;
            QTest::newRow(k + "count of 0") << s << 0 << QStringList{} << false << 0.0;
            // Three right sub-questions over 4 declared give 0.75 and a false verdict.
            QTest::newRow(k + "count above the rows") << s << 4 << allRight << false << 0.75;
            // Only the first 2 rows count, so the wrong third sub-question does not lower the
            // result.
            QTest::newRow(k + "count below the rows") << s << 2 << QStringList{"S:2:2", "M:1,4:1,4", "S:3:1"} << true << 1.0;
            QTest::newRow(k + "sub-question of another code") << s << 1 << QStringList{"X:2:2"} << false << 0.0;
        }
    }
    void verdictAndCredit() {
        QFETCH(Scenario, scenario);
        QFETCH(int, declared);
        QFETCH(QStringList, subs);
        QFETCH(bool, right);
        QFETCH(double, credit);
        QVERIFY(writeQuestion(scenario, declared, subs));
        const QString code = ScenarioRules::code(scenario);
        QCOMPARE(KindRules::verdict(code, 7), std::optional<bool>(right));
        // qFuzzyCompare cannot match values at or near zero, so both sides are shifted by 1.0 for
        // the 0.0 rows.
        QVERIFY(qFuzzyCompare(1.0 + *KindRules::credit(code, 7), 1.0 + credit));
        QVERIFY(KindRules::writeVerdict(code, 7));
        // writeVerdict stores Incorrect as the inverse of the verdict.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 7")), right ? 0 : 1);
    }

    // The saver replaces the sub-question's ticks and nothing else.
    void saveSubQuestion_data() {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("attempted");
        for (Scenario s : {Scenario::Testlet, Scenario::Simlet}) {
            const QByteArray k = ScenarioRules::code(s).toLatin1() + ' ';
            QTest::newRow(k + "right set") << s << QList<int>{1, 4} << 1 << 1;
            QTest::newRow(k + "subset") << s << QList<int>{4} << 0 << 1;
            QTest::newRow(k + "nothing") << s << QList<int>{} << 0 << 0;
        }
    }
    void saveSubQuestion() {
        QFETCH(Scenario, scenario);
        QFETCH(QList<int>, ticked);
        QFETCH(int, score);
        QFETCH(int, attempted);
        // Sub-question 2 stored before with a wrong tick; sub-question 1 answered right.
        QVERIFY(writeQuestion(scenario, 2, {"S:2:2", "M:1,4:2"}));
        const bool t = scenario == Scenario::Testlet;
        const QString ans = t ? QStringLiteral("Testlet_ScAns") : QStringLiteral("Simlet_Ans");
        const QString sub = t ? QStringLiteral("Testlet_ScSubQus") : QStringLiteral("Simlet_SubQus");
        // The score column is spelled differently per kind. Sub-question 1 gets score 1 first, so
        // the check below can show that the saver leaves it alone.
        QVERIFY(Db::exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE SubQid = 1").arg(sub, t ? "score" : "Score")));
        QVERIFY(ScenarioRules::saveSubQuestion(scenario, 7, 2, QStringLiteral("M"), ticked));
        QList<int> stored;
        QSqlQuery q = Db::select(QStringLiteral("SELECT AnsSel FROM %1 WHERE SubQid = 2 AND AnsSel <> 0 ORDER BY AnsId").arg(ans));
        while (q.next()) stored << q.value(0).toInt();
        // The stored ticks, in AnsId order, equal exactly the new ones: the old tick on option 2
        // is gone, and an empty list leaves no nonzero AnsSel.
        QCOMPARE(stored, ticked);
        QCOMPARE(count(QStringLiteral("SELECT AnsSel FROM %1 WHERE SubQid = 1 AND AnsId = 2").arg(ans)), 2);
        QCOMPARE(count(QStringLiteral("SELECT %2 FROM %1 WHERE SubQid = 2").arg(sub, t ? "score" : "Score")), score);
        QCOMPARE(count(QStringLiteral("SELECT %2 FROM %1 WHERE SubQid = 1").arg(sub, t ? "score" : "Score")), 1);
        // Attempted is 1 only when something is ticked.
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 7")), attempted);
        // Sub-question 1 is already right, so only the exact set {1,4} clears Incorrect for the
        // whole question.
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 7")), score ? 0 : 1);
    }

    // A refused write leaves everything as it was.
    void refusedSaveChangesNothing() {
        QVERIFY(writeQuestion(Scenario::Testlet, 1, {"M:1,4:2"}));
        // The trigger aborts any update of QuestIds.Incorrect, which makes the save fail.
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Incorrect ON QuestIds "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        // The failure is expected in the Db::Failures list (exactly one entry), not as a message
        // shown to the user.
        TestSupport::MessageRecorder messages;
        Db::Failures failures;
        QVERIFY(!ScenarioRules::saveSubQuestion(Scenario::Testlet, 7, 1, QStringLiteral("M"), {1, 4}));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(failures.take().size(), 1);
        // AnsSel is still 0,2,0,0 as writeQuestion stored it, not the requested {1,4}.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(AnsSel) FROM (SELECT AnsSel FROM Testlet_ScAns ORDER BY AnsId)"))
                     .toString(),
                 QStringLiteral("0,2,0,0"));
        QCOMPARE(count(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 7")), 0);
    }
};

QTEST_MAIN(TestScenarioRules)
#include "tst_scenariorules.moc"
