// One grading run over the database: the category rows in their order, the credit,
// and the verdicts it writes, through the rules table alone.

#include "db/database.h"
#include "exam/kindrules.h"
#include "grading/grading.h"
#include "coresupport.h"

#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

namespace {
// Three named categories and one without a Categories row (9). QuestIds."Index" runs
// across the categories, so the rows must be ordered by category first.
// Incorrect starts as the opposite of the verdict, so every write shows.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Categories ("Index", CatName) VALUES (2, 'Switching');
INSERT INTO Categories ("Index", CatName) VALUES (3, 'Security');
INSERT INTO Questions (QId, QType, CatInd) VALUES (10, 'S', 1);
INSERT INTO Questions (QId, QType, CatInd) VALUES (11, 'S', 1);
INSERT INTO Questions (QId, QType, CatInd) VALUES (12, 'M', 1);
INSERT INTO Questions (QId, QType, CatInd) VALUES (13, 'M', 1);
INSERT INTO Questions (QId, QType, CatInd) VALUES (20, 'S', 2);
INSERT INTO Questions (QId, QType, CatInd) VALUES (21, 'M', 2);
INSERT INTO Questions (QId, QType, CatInd) VALUES (22, 'TW', 2);
INSERT INTO Questions (QId, QType, CatInd) VALUES (23, 'ZZ', 2);
INSERT INTO Questions (QId, QType, CatInd) VALUES (30, 'D', 3);
INSERT INTO Questions (QId, QType, CatInd) VALUES (31, 'D', 3);
INSERT INTO Questions (QId, QType, CatInd) VALUES (32, 'D', 3);
INSERT INTO Questions (QId, QType, CatInd) VALUES (90, 'S', 9);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (10, 1, 'a', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (10, 2, 'b', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (11, 1, 'a', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (11, 2, 'b', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (12, 1, 'a', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (12, 2, 'b', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (12, 3, 'c', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (13, 1, 'a', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (13, 2, 'b', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (13, 3, 'c', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (20, 1, 'a', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (21, 1, 'a', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (21, 2, 'b', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (90, 1, 'a', 1);
-- 10 right; 11 both options ticked; 12 exactly the two; 13 every box; 20 nothing; 21 right.
INSERT INTO AnsSelected (QId, Answer) VALUES (10, 1);
INSERT INTO AnsSelected (QId, Answer) VALUES (11, 1);
INSERT INTO AnsSelected (QId, Answer) VALUES (11, 2);
INSERT INTO AnsSelected (QId, Answer) VALUES (12, 1);
INSERT INTO AnsSelected (QId, Answer) VALUES (12, 2);
INSERT INTO AnsSelected (QId, Answer) VALUES (13, 1);
INSERT INTO AnsSelected (QId, Answer) VALUES (13, 2);
INSERT INTO AnsSelected (QId, Answer) VALUES (13, 3);
INSERT INTO AnsSelected (QId, Answer) VALUES (21, 2);
INSERT INTO AnsSelected (QId, Answer) VALUES (90, 1);
-- 30 every pair matched; 31 one pair crossed; 32 no pairs at all.
INSERT INTO DragNDrop (QId, "Index", AnsSrNo, AnsSel) VALUES (30, 1, 1, 1);
INSERT INTO DragNDrop (QId, "Index", AnsSrNo, AnsSel) VALUES (30, 2, 2, 2);
INSERT INTO DragNDrop (QId, "Index", AnsSrNo, AnsSel) VALUES (31, 1, 1, 1);
INSERT INTO DragNDrop (QId, "Index", AnsSrNo, AnsSel) VALUES (31, 2, 2, 3);
INSERT INTO DragNDrop (QId, "Index", AnsSrNo, AnsSel) VALUES (31, 3, 3, 2);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (1, 30, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (2, 90, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (3, 21, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (4, 10, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (5, 31, 0);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (6, 11, 0);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (7, 22, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (8, 12, 1);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (9, 20, 0);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (10, 13, 0);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (11, 32, 0);
INSERT INTO QuestIds ("Index", QId, Incorrect) VALUES (12, 23, 0);
)";

// Reads one question's Incorrect flag from QuestIds, passing -1 to Db::scalar as the fallback
// value; the verdict tests compare it before and after a grading run.
int incorrect(int qid) {
    return Db::scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = ?"), {qid}, -1).toInt();
}

// Flattens an outcome's category rows to "serial name percent" joined by " | ", so a whole table
// compares as one string, for example "1 Routing 50 | 2 Switching 25".
QString rowsText(const Grading::Outcome& o) {
    QStringList out;
    for (const Grading::CategoryRow& r : o.rows) out << QStringLiteral("%1 %2 %3").arg(r.serial).arg(r.name).arg(r.percent);
    return out.join(QStringLiteral(" | "));
}
}  // namespace

// Holds the temporary environment every test function works in; the fixture database and the TW
// removal are set up again for each one.
class TestGrading : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    // Qt Test calls this before every test function and every data row, so each starts from
    // kBank's Incorrect flags, with the TW rule removed.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        // The tree kind stands for a kind whose rule is not plugged in.
        KindRules::remove(QStringLiteral("TW"));
    }
    // Dropping the environment after each test lets the next init open a fresh database.
    void cleanup() { env.reset(); }

    // The full fixture graded in exam mode; MessageRecorder must catch nothing even though two
    // questions have no rule.
    void categoryRows() {
        MessageRecorder messages;
        const Grading::Outcome o = Grading::GradeExam(true);
        // Routing holds 10, 11, 12 and 13 with two right, so 50. Switching holds 20, 21, 22 and 23
        // with only 21 right, so the two unjudged kinds still count among its four, giving 25.
        // Security is 1 of 3, so 33. Category 9 has no Categories row, so it shows as NA with
        // serial 4 and 1 of 1.
        QCOMPARE(rowsText(o), QStringLiteral("1 Routing 50 | 2 Switching 25 | 3 Security 33 | 4 NA 100"));
        // The serial and the category index are separate fields: category 9 gets serial 4 while
        // keeping its own index.
        QCOMPARE(o.rows[2].catInd, 3);
        QCOMPARE(o.questions, 12);
        QCOMPARE(o.examSize, 12);
        // The credit comes from 10, 12, 21, 30 and 90.
        QCOMPARE(o.score, 5.0f);
        QVERIFY(!o.writeFailed);
        QCOMPARE(messages.shown.size(), 0);
    }

    // Each question's verdict as written; -1 stands for the flag its saver left.
    void verdicts_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<int>("flag");
        QTest::newRow("S right") << 10 << 0;
        QTest::newRow("S with two options chosen") << 11 << 1;
        QTest::newRow("M exactly the right ones") << 12 << 0;
        QTest::newRow("M with every box ticked") << 13 << 1;
        QTest::newRow("S never answered") << 20 << 1;
        QTest::newRow("M right") << 21 << 0;
        // TW's rule is removed in init and ZZ has no rule, so their fixture flags, 1 and 0, must
        // come through untouched.
        QTest::newRow("a kind not plugged in keeps its flag") << 22 << -1;
        QTest::newRow("an unknown code keeps its flag") << 23 << -1;
        QTest::newRow("D every pair matched") << 30 << 0;
        QTest::newRow("D a pair crossed") << 31 << 1;
        QTest::newRow("D without pairs") << 32 << 1;
        QTest::newRow("S in a category without a name") << 90 << 0;
    }
    void verdicts() {
        QFETCH(int, qid);
        QFETCH(int, flag);
        // The flag is read before grading so the -1 rows have a value to compare against.
        const int before = incorrect(qid);
        Grading::GradeExam(true);
        QCOMPARE(incorrect(qid), flag < 0 ? before : flag);
    }

    // The whole-exam read of the choice kinds gives what their rules give one question
    // at a time, verdict and answered mark alike.
    void wholeExamReadEqualsRules_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("correct");  // of options 1 to 3
        QTest::addColumn<QList<int>>("chosen");   // AnsSelected rows, repeats kept
        using L = QList<int>;
        QTest::newRow("S right") << "S" << L{2} << L{2};
        QTest::newRow("S wrong") << "S" << L{2} << L{1};
        QTest::newRow("S nothing chosen") << "S" << L{2} << L{};
        QTest::newRow("S two chosen, one right") << "S" << L{2} << L{1, 2};
        QTest::newRow("S the right one twice") << "S" << L{2} << L{2, 2};
        QTest::newRow("S an option that does not exist") << "S" << L{2} << L{7};
        QTest::newRow("S without a correct option") << "S" << L{} << L{1};
        QTest::newRow("M exactly the right ones") << "M" << L{1, 3} << L{3, 1};
        QTest::newRow("M a right one twice") << "M" << L{1, 3} << L{1, 3, 3};
        QTest::newRow("M too few") << "M" << L{1, 3} << L{1};
        QTest::newRow("M every box") << "M" << L{1, 3} << L{1, 2, 3};
        QTest::newRow("M nothing chosen") << "M" << L{1, 3} << L{};
        QTest::newRow("M without a correct option") << "M" << L{} << L{};
        QTest::newRow("M one correct, chosen alone") << "M" << L{2} << L{2};
    }
    // Adds question 50 to Routing with options 1 to 3, sets CorrectAns from the row's list,
    // inserts the chosen AnsSelected rows as given, and puts it in QuestIds at "Index" 13, just
    // after the fixture's twelve. The single whole-exam read must then agree with the per-question
    // rules.
    void wholeExamReadEqualsRules() {
        QFETCH(QString, code);
        QFETCH(QList<int>, correct);
        QFETCH(QList<int>, chosen);
        const int qid = 50;
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QType, CatInd) VALUES (?, ?, 1)"), {qid, code}));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (?, ?, 'x', ?)"),
                             {qid, i, correct.contains(i) ? 1 : 0}));
        for (int c : chosen) QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)"), {qid, c}));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (13, ?)"), {qid}));

        // One read covers the whole exam; failed must be false before any mark is trusted.
        const KindRules::ExamMarks marks = KindRules::examMarks();
        QVERIFY(!marks.failed);
        // Every choice question of the fixture, the new one among them.
        for (int q : {10, 11, 12, 13, 20, 21, 90, qid}) {
            const std::optional<KindRules::ExamMark> mark = marks.of(q);
            QVERIFY2(mark, qPrintable(QString::number(q)));
            const QString kind = KindRules::typeOf(q);
            // verdict gives an optional; value() here expects the rule to have judged the
            // question.
            QCOMPARE(mark->right, KindRules::verdict(kind, q).value());
            QCOMPARE(mark->answered, KindRules::rule(kind).answered(q));
        }
        QVERIFY(!marks.of(30));  // judged by its own rule
    }

    // The read-only view judges alike and writes nothing.
    void readOnlyWritesNothing() {
        // group_concat of the flags in "Index" order gives one string, "111100110000" for the
        // fixture; an exam-mode run would change it, as the verdicts show.
        const QString before = Db::scalar(QStringLiteral("SELECT group_concat(Incorrect, '') FROM (SELECT Incorrect FROM QuestIds ORDER BY \"Index\")")).toString();
        // Read-only mode must still yield the same category table as exam mode.
        const Grading::Outcome o = Grading::GradeExam(false);
        QCOMPARE(rowsText(o), QStringLiteral("1 Routing 50 | 2 Switching 25 | 3 Security 33 | 4 NA 100"));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(Incorrect, '') FROM (SELECT Incorrect FROM QuestIds ORDER BY \"Index\")")).toString(), before);
    }

    // Partial credit rounds at every question, so the order within a category counts:
    // "Index" order, whatever the QIds.
    void orderWithinCategory() {
        // Registers a PC kind whose two functions give false and 0.5 for any question, so each PC
        // question brings half credit.
        KindRules::add(QStringLiteral("PC"), {[](int) { return false; }, [](int) { return 0.5; }});
        // Clearing QuestIds leaves an exam of just 41, 40 and 10, all in Routing.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QType, CatInd) VALUES (40, 'PC', 1)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO Questions (QId, QType, CatInd) VALUES (41, 'PC', 1)")));
        // The right one has the lowest QId but comes last.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 41), (2, 40), (3, 10)")));
        const Grading::Outcome o = Grading::GradeExam(true);
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave PC
        // registered for later tests.
        KindRules::remove(QStringLiteral("PC"));
        // In "Index" order the counter is rounded half to even after each question: 0.5 goes to 0,
        // the next 0.5 again to 0, then 1, so 1 of 3 gives 33. QId order would go 1, then 1.5 to
        // 2, then 2.5 to 2, giving 67.
        QCOMPARE(rowsText(o), QStringLiteral("1 Routing 33"));  // counters 0, 0, 1 (not 1, 2, 2)
        // The score sums the raw credit, 0.5 + 0.5 + 1, without the per-question rounding.
        QCOMPARE(o.score, 2.0f);
        // Half credit is written as an incorrect flag.
        QCOMPARE(incorrect(40), 1);
    }

    void emptyExam() {
        // With no QuestIds rows there are no category rows, and both counts are zero.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        const Grading::Outcome o = Grading::GradeExam(true);
        QVERIFY(o.rows.isEmpty());
        QCOMPARE(o.questions, 0);
        QCOMPARE(o.examSize, 0);
    }

    // A refused write is returned once (shown by no one here), leaves every flag as it
    // was, and the outcome stands.
    void refusedWrite() {
        // The trigger aborts any update of question 31's QuestIds row. Question 31 starts at 0 and
        // is judged 1, so the run must try that write.
        QVERIFY(Db::exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON QuestIds WHEN NEW.QId = 31 BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
        MessageRecorder messages;
        // Set up before the run; afterwards it holds exactly one Write error, whose text carries
        // the trigger's message.
        Db::Failures failures;
        const Grading::Outcome o = Grading::GradeExam(true);
        QVERIFY(o.writeFailed);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(failures.errors().size(), 1);
        QVERIFY(failures.errors()[0].kind == Db::Error::Kind::Write);
        QVERIFY(failures.take()[0].text.contains(QLatin1String("disk full")));
        // The grading outcome stands despite the failed write.
        QCOMPARE(rowsText(o), QStringLiteral("1 Routing 50 | 2 Switching 25 | 3 Security 33 | 4 NA 100"));
        // Question 10 starts at 1 and is judged right, so its flag staying 1 shows that its write
        // was undone together with the others.
        QCOMPARE(incorrect(10), 1);  // rolled back with the rest
    }

    void configuration() {
        // kBank puts nothing in AdminConfig, so 1000 and 70 come with the database the environment
        // opens. Once those rows are gone, readConfig returns empty.
        const auto c = Grading::readConfig();
        QVERIFY(c);
        QCOMPARE(c->maxScore, 1000);
        QCOMPARE(c->passPercentage, 70);
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AdminConfig")));
        QVERIFY(!Grading::readConfig());
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestGrading)
#include "tst_grading.moc"
