// The review list's answered test and re-scoring, one row per kind and case: what
// the answer tables hold, whether the question counts as answered, and the
// Incorrect flag after an opening's writes.

#include "db/database.h"
#include "exam/kindrules.h"
#include "grading/reviewrules.h"
#include "coresupport.h"

#include <QtTest>

using TestSupport::TempEnvironment;

namespace {
// The question id used by every perKind row; the data SQL in perKind_data writes the literal 10,
// so the two must stay equal.
constexpr int kQid = 10;

// Reads the first value of a query as an int, passing -1 as Db::scalar's fallback; no Incorrect
// flag compared here takes that value.
int count(const QString& sql) { return Db::scalar(sql, {}, -1).toInt(); }

// Stand-ins for the rules of kinds built elsewhere: simple enough to tell right from
// wrong, so the test shows the list judges through the rules table.
void addStandInRules() {
    // Testlet answered right when NoofQus is positive and equals the sum of the sub-question
    // scores. For example, NoofQus 2 with scores 1 and 1 gives total 2 and true, while scores 1
    // and 0 give 1 and false. A missing Testlet_ScmQus row gives n = -1 and false. SQLite's
    // total() yields 0 when there are no rows.
    KindRules::add(QStringLiteral("TL"), {[](int qid) {
                       const int n = Db::scalar(QStringLiteral("SELECT NoofQus FROM Testlet_ScmQus WHERE Qid = ?"), {qid}, -1).toInt();
                       const int s = Db::scalar(QStringLiteral("SELECT total(score) FROM Testlet_ScSubQus WHERE Qid = ?"), {qid}, 0).toInt();
                       return n > 0 && n == s;
                   }, {}});
    // Same test as TL on the Simlet tables: in "SML nothing ticked" no Simlet_SubQus row exists,
    // so the sum is 0 against noofqus 1 and the rule is false.
    KindRules::add(QStringLiteral("SML"), {[](int qid) {
                       const int n = Db::scalar(QStringLiteral("SELECT noofqus FROM Simlet_Mqus WHERE Qid = ?"), {qid}, -1).toInt();
                       const int s = Db::scalar(QStringLiteral("SELECT total(Score) FROM Simlet_SubQus WHERE Qid = ?"), {qid}, 0).toInt();
                       return n > 0 && n == s;
                   }, {}});
    // Right when no real command (anything but 'NA') is left untyped. A question with no commands
    // gives count 0 and counts as right. The fallback 1 makes a failed query read as wrong.
    // Example: two of three typed leaves count 1, so false.
    KindRules::add(QStringLiteral("SIM"), {[](int qid) {
                       return Db::scalar(QStringLiteral("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND "
                                                        "Command <> 'NA' AND CmdTyped = 0"),
                                         {qid}, 1).toInt() == 0;
                   }, {}});
    // Both conditions are needed: no correct slot may hold a different selection, and at least one
    // correct slot must exist. "Placed wrong" (AnsSrNo 1 with AnsSel 2, and 2 with 1) gives two
    // mismatches, so false.
    KindRules::add(QStringLiteral("DT2"), {[](int qid) {
                       return Db::scalar(QStringLiteral("SELECT count(*) FROM DragNDrop WHERE QId = ? AND AnsCor = 1 AND "
                                                        "AnsSel <> AnsSrNo"),
                                         {qid}, 1).toInt() == 0 &&
                              Db::scalar(QStringLiteral("SELECT count(*) FROM DragNDrop WHERE QId = ? AND AnsCor = 1"), {qid}, 0).toInt() > 0;
                   }, {}});
    // Only rows with a nonzero Dispcoranssrno are checked. "DT1 empty" has AnsSel 0 against 2, one
    // mismatch, so false.
    KindRules::add(QStringLiteral("DT1"), {[](int qid) {
                       return Db::scalar(QStringLiteral("SELECT count(*) FROM DragDropType1 WHERE QID = ? AND Dispcoranssrno <> 0 "
                                                        "AND AnsSel <> Dispcoranssrno"),
                                         {qid}, 1).toInt() == 0;
                   }, {}});
    // Kinds the list does not re-score: a rule of theirs must not be applied.
    for (const char* code : {"F1", "F2", "DT", "HS", "TW", "D"})
        KindRules::add(QString::fromLatin1(code), {[](int) { return true; }, {}});
}
}  // namespace

// Every test function, and every data row of a data-driven one, runs against its own
// TempEnvironment built in init and dropped in cleanup.
class TestReviewRules : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // Qt Test calls this before each test and each data row. The single category with "Index" 1 is
    // the CatInd every inserted question uses.
    void init() {
        env = std::make_unique<TempEnvironment>();
        // A failed open fails the test here, before any rule is registered.
        QVERIFY(env->openDatabase(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');")));
        addStandInRules();
    }
    // Dropping the environment means no question or answer row carries over into the next row or
    // test.
    void cleanup() { env.reset(); }

    void perKind_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("answers");  // SQL run before the opening
        QTest::addColumn<int>("before");       // QuestIds.Incorrect before the opening
        QTest::addColumn<int>("answered");     // -1: no mark for the kind
        QTest::addColumn<int>("incorrect");    // after the opening

        // Options 1 and 2 are correct and 3 is wrong, so only the exact set {1, 2} scores for M.
        const QString choice = QStringLiteral(
            "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (10, 1, 'a', 1), (10, 2, 'b', 1), (10, 3, 'c', 0);");
        // Only option 2 is correct.
        const QString single = QStringLiteral(
            "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (10, 1, 'a', 0), (10, 2, 'b', 1), (10, 3, 'c', 0);");
        // With no selection the question is unanswered and the opening marks it wrong.
        QTest::newRow("S none chosen") << "S" << single << 0 << 0 << 1;
        QTest::newRow("S right") << "S" << single + "INSERT INTO AnsSelected VALUES (10, 2);" << 1 << 1 << 0;
        QTest::newRow("S wrong") << "S" << single + "INSERT INTO AnsSelected VALUES (10, 3);" << 0 << 1 << 1;
        // With no correct option, any choice counts as answered but can never be right.
        QTest::newRow("S without a correct option") << "S" << "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (10, 1, 'a', 0);"
                                                           "INSERT INTO AnsSelected VALUES (10, 1);" << 0 << 1 << 1;
        QTest::newRow("M right set") << "M" << choice + "INSERT INTO AnsSelected VALUES (10, 1), (10, 2);" << 1 << 1 << 0;
        // A superset of the correct options still fails.
        QTest::newRow("M every correct plus a wrong one") << "M" << choice + "INSERT INTO AnsSelected VALUES (10, 1), (10, 2), (10, 3);"
                                                          << 0 << 1 << 1;
        // A subset fails too, even though it is answered.
        QTest::newRow("M part of the set") << "M" << choice + "INSERT INTO AnsSelected VALUES (10, 2);" << 0 << 1 << 1;
        QTest::newRow("M none") << "M" << choice << 0 << 0 << 1;

        // Rows stored out of blank order: the first shown blank by number decides.
        QTest::newRow("F1 first blank empty, another filled")
            << "F1" << "INSERT INTO FillNBlankType1 (QID, AnsSrNo, AnsSel, AnsCtlVisible) VALUES (10, 2, 'ip route', 1), (10, 1, '', 1);"
            << 0 << 0 << 0;
        // F1 and F2 are not re-scored, so in all their rows the incorrect column equals before.
        // Only the answered mark varies, and a NULL first blank reads as unfilled just like ''.
        QTest::newRow("F1 first blank never typed") << "F1" << "INSERT INTO FillNBlankType1 (QID, AnsSrNo, AnsSel, AnsCtlVisible) "
                                                              "VALUES (10, 2, 'x', 1), (10, 1, NULL, 1);" << 1 << 0 << 1;
        // Blank 1 is the lowest shown AnsSrNo and holds 'x', so the question is answered although
        // blank 2 is empty.
        QTest::newRow("F1 first blank filled, other empty") << "F1" << "INSERT INTO FillNBlankType1 (QID, AnsSrNo, AnsSel, AnsCtlVisible) "
                                                                      "VALUES (10, 2, '', 1), (10, 1, 'x', 1);" << 1 << 1 << 1;
        // Blank 1 is hidden (AnsCtlVisible 0), so blank 2 is the first shown one and decides.
        QTest::newRow("F1 hidden blank ignored") << "F1" << "INSERT INTO FillNBlankType1 (QID, AnsSrNo, AnsSel, AnsCtlVisible) "
                                                           "VALUES (10, 1, '', 0), (10, 2, 'x', 1);" << 0 << 1 << 0;
        // With no blank rows at all the question is unanswered.
        QTest::newRow("F1 no shown blank") << "F1" << "" << 0 << 0 << 0;
        // Box 1 is hidden, which makes box 2 ('x') the first shown box, so the question is
        // answered.
        QTest::newRow("F2 first shown box filled") << "F2" << "INSERT INTO FillNBlankType2 (QID, AnsSrNo, AnsSel, CtlVisible) "
                                                             "VALUES (10, 3, '', 1), (10, 2, 'x', 1), (10, 1, '', 0);" << 0 << 1 << 0;
        QTest::newRow("F2 first shown box empty") << "F2" << "INSERT INTO FillNBlankType2 (QID, AnsSrNo, AnsSel, CtlVisible) "
                                                            "VALUES (10, 3, 'y', 1), (10, 2, '', 1);" << 1 << 0 << 1;

        // %1 to %3 set CmdTyped for the three real commands. QString::arg fills the
        // lowest-numbered marker first, so the chained calls fill them in order. The 'NA' row is
        // outside the SIM rule.
        const QString sim = QStringLiteral(
            "INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdTyped) VALUES (10, 1, 'enable', %1), "
            "(10, 2, 'configure terminal', %2), (10, 3, 'hostname R1', %3), (10, 4, 'NA', 0);");
        // The answered mark and the flag differ here. Typing some commands marks the question
        // answered, while the rule (one command left) still sets Incorrect to 1.
        QTest::newRow("SIM two of three typed") << "SIM" << sim.arg(1).arg(1).arg(0) << 0 << 1 << 1;
        QTest::newRow("SIM none typed") << "SIM" << sim.arg(0).arg(0).arg(0) << 0 << 0 << 1;
        // Every real command is typed, so the rule holds and the flag is cleared from 1 to 0.
        QTest::newRow("SIM all typed") << "SIM" << sim.arg(1).arg(1).arg(1) << 1 << 1 << 0;

        // Scores 1 + 1 equal NoofQus 2, so the question is right. The Testlet_ScAns row with
        // AnsSel 1 is what gives the answered mark.
        QTest::newRow("TL all scored") << "TL" << "INSERT INTO Testlet_ScmQus (Qid, NoofQus) VALUES (10, 2);"
                                                  "INSERT INTO Testlet_ScSubQus (SubQid, Qid, score) VALUES (1, 10, 1), (2, 10, 1);"
                                                  "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, AnsSel) VALUES (10, 1, 1, 1);"
                                       << 1 << 1 << 0;
        // Scores 1 + 0 fall short of 2, and with no Testlet_ScAns row the question is not answered
        // either.
        QTest::newRow("TL one of two") << "TL" << "INSERT INTO Testlet_ScmQus (Qid, NoofQus) VALUES (10, 2);"
                                                  "INSERT INTO Testlet_ScSubQus (SubQid, Qid, score) VALUES (1, 10, 1), (2, 10, 0);"
                                       << 0 << 0 << 1;
        // Score 1 equals noofqus 1, and the ticked Simlet_Ans row marks the question answered.
        QTest::newRow("SML all scored") << "SML" << "INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (10, 1);"
                                                    "INSERT INTO Simlet_SubQus (Qid, SubQid, Score) VALUES (10, 1, 1);"
                                                    "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (10, 1, 2, 1);"
                                        << 1 << 1 << 0;
        // The only answer row has AnsSel 0, so the question is unanswered, and with no scored
        // sub-question it is wrong.
        QTest::newRow("SML nothing ticked") << "SML" << "INSERT INTO Simlet_Mqus (Qid, noofqus) VALUES (10, 1);"
                                                        "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, AnsSel) VALUES (10, 1, 2, 0);"
                                            << 0 << 0 << 1;
        // Each AnsSel equals its AnsSrNo in a correct slot, so the question is right.
        QTest::newRow("DT2 placed right") << "DT2" << "INSERT INTO DragNDrop (QId, AnsSrNo, AnsSel, AnsCor) VALUES (10, 1, 1, 1), (10, 2, 2, 1);"
                                          << 1 << 1 << 0;
        QTest::newRow("DT2 placed wrong") << "DT2" << "INSERT INTO DragNDrop (QId, AnsSrNo, AnsSel, AnsCor) VALUES (10, 1, 2, 1), (10, 2, 1, 1);"
                                          << 0 << 1 << 1;
        // AnsSel 2 matches Dispcoranssrno 2.
        QTest::newRow("DT1 placed right") << "DT1" << "INSERT INTO DragDropType1 (QID, AnsSrNo, Dispcoranssrno, AnsSel) VALUES (10, 1, 2, 2);"
                                          << 1 << 1 << 0;
        // AnsSel 0 leaves the slot empty, so the question is unanswered and wrong.
        QTest::newRow("DT1 empty") << "DT1" << "INSERT INTO DragDropType1 (QID, AnsSrNo, Dispcoranssrno, AnsSel) VALUES (10, 1, 2, 0);"
                                   << 0 << 0 << 1;

        // Kinds the list does not re-score keep their flag, whatever their rule says.
        QTest::newRow("DT keeps its flag") << "DT" << "INSERT INTO dragdroptype (QID, AnsSrNo, AnsSel) VALUES (10, 1, 2);" << 1 << 1 << 1;
        // Its rule returns true, yet the stored flag 1 survives the opening.
        QTest::newRow("HS keeps its flag") << "HS" << "INSERT INTO HsIconCoord (QID, CtlTop) VALUES (10, 5);" << 1 << 1 << 1;
        // With no answer rows TW is unanswered, and its flag still stays.
        QTest::newRow("TW keeps its flag") << "TW" << "" << 1 << 0 << 1;
        // D uses the DragNDrop table like DT2, with a right placement, but is not re-scored.
        QTest::newRow("D keeps its flag") << "D" << "INSERT INTO DragNDrop (QId, AnsSrNo, AnsSel, AnsCor) VALUES (10, 1, 1, 1);" << 1 << 1 << 1;
        // A kind with no mark makes answered() return no value, encoded as -1. The flag is kept.
        QTest::newRow("unknown kind: no mark") << "UA" << "" << 1 << -1 << 1;
    }
    // Builds one question of the row's kind at QuestIds "Index" 1, runs the row's SQL, then checks
    // the mark and the flag after an opening.
    void perKind() {
        QFETCH(QString, code);
        QFETCH(QString, answers);
        QFETCH(int, before);
        QFETCH(int, answered);
        QFETCH(int, incorrect);
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (?, 'Q', ?, 1)"), {kQid, code}));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Incorrect) VALUES (1, ?, ?)"), {kQid, before}));
        // Splitting on ';' means no answer value in the data may contain a semicolon. QVERIFY2
        // prints the statement that failed.
        for (const QString& s : answers.split(u';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty()) QVERIFY2(Db::exec(s), qPrintable(s));

        // No value maps to -1 so it can be compared with the answered column.
        const std::optional<bool> got = ReviewRules::answered(code, kQid);
        QCOMPARE(got.has_value() ? int(*got) : -1, answered);
        // chkQuesAnswered must agree with answered(), with no mark counting as not answered.
        QCOMPARE(ReviewRules::chkQuesAnswered(kQid), answered == 1);
        // The opening judges every listed row, here the single one inserted above.
        QVERIFY(ReviewRules::writeOpeningFlags(ReviewRules::examRows(), false));
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 10")), incorrect);
    }

    // A re-scored kind whose rule is not built yet keeps its flag.
    void rescoredKindWithoutRule_data() {
        QTest::addColumn<int>("before");
        QTest::newRow("0 kept") << 0;
        QTest::newRow("1 kept") << 1;
    }
    // Removing the SIM rule leaves a re-scored kind with nothing to judge by; both before values
    // must come back unchanged.
    void rescoredKindWithoutRule() {
        QFETCH(int, before);
        KindRules::remove(QStringLiteral("SIM"));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (10, 'Q', 'SIM', 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Incorrect) VALUES (1, 10, ?)"), {before}));
        // Unlike perKind, this opening passes true as the second argument.
        QVERIFY(ReviewRules::writeOpeningFlags(ReviewRules::examRows(), true));
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds")), before);
    }

    // Rows whose question or category is missing are still listed, in "Index" order.
    void rowsOfBrokenData() {
        // CatInd 99 matches no category, but the question row itself exists.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (20, 'No category', 'S', 99)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Incorrect) VALUES (2, 20, 0)")));
        // QId 30 has no Questions row. It is inserted after QId 20 but has the lower "Index", so
        // it must come first.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Incorrect) VALUES (1, 30, 0)")));
        const QVector<ReviewRules::Row> rows = ReviewRules::examRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].index, 1);
        QCOMPARE(rows[0].qid, 30);
        // found is false only for the id with no Questions row.
        QVERIFY(!rows[0].found);
        QCOMPARE(rows[1].qid, 20);
        QVERIFY(rows[1].found);
        QCOMPARE(ReviewRules::questionName(rows[1].qid), QStringLiteral("No category"));
        QVERIFY(ReviewRules::writeOpeningFlags(rows, false));
        // No rescoring for the missing question; the one without category is judged (no answer: wrong).
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 30")), 0);
        QCOMPARE(count(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 20")), 1);
        // An id absent from Questions counts as not answered.
        QVERIFY(!ReviewRules::chkQuesAnswered(30));
    }

    // A refused write keeps nothing of the opening.
    void refusedWriteKeepsNothing() {
        // Both questions are S with no answers, so an opening would mark both wrong.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, 'a', 'S', 1), (2, 'b', 'S', 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 1), (2, 2)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (1)")));
        // SQLite's RAISE(ABORT) fails only the update of QId 2, after QId 1 comes first in "Index"
        // order.
        QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Incorrect ON QuestIds WHEN NEW.QId = 2 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The recorder catches any message shown during the call, and the failures object collects
        // the database errors.
        TestSupport::MessageRecorder messages;
        Db::Failures failures;
        QVERIFY(!ReviewRules::writeOpeningFlags(ReviewRules::examRows(), false));
        // Returned for the window to report, never shown from below.
        QVERIFY(messages.shown.isEmpty());
        // Exactly one error is collected, the write refused by the trigger.
        QCOMPARE(failures.errors().size(), 1);
        QVERIFY(failures.errors()[0].kind == Db::Error::Kind::Write);
        failures.take();
        // A sum of 0 shows that neither Bookmarked nor Incorrect of QId 1 kept a write from this
        // opening.
        QCOMPARE(count(QStringLiteral("SELECT Bookmarked + Incorrect FROM QuestIds WHERE QId = 1")), 0);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReviewRules)
#include "tst_reviewrules.moc"
