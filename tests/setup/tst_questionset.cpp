// The question-set builder: which questions an exam holds, in what order, and
// the answer order of each.

#include "bankformat.h"
#include "db/database.h"
#include "setup/examsetup.h"
#include "setup/questionset.h"
#include "setupfixture.h"
#include "startup/module1.h"
#include "coresupport.h"

#include <QSet>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>

using QuestionSet::Source;

// Registers Source as a metatype, which QTest needs before a data column can be declared with
// addColumn<Source> and read back with QFETCH.
Q_DECLARE_METATYPE(QuestionSet::Source)

namespace {
// Collects the first column of every row the query returns, as ints and in the query's own order;
// a query with no rows gives an empty vector, so comparing against an empty expectation still
// works.
QVector<int> column(const QString& sql) {
    QVector<int> v;
    QSqlQuery q = Db::select(sql);
    while (q.next()) v << q.value(0).toInt();
    return v;
}
}  // namespace

// Each test function builds its own temporary environment into env; cleanup drops it, so no test
// sees another test's database.
class TestQuestionSet : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::TempEnvironment> env;

private slots:
    // Runs after every test function and every data row; clearing the two Module1 flags keeps one
    // row's exam mode from leaking into the next.
    void cleanup() {
        Module1::gblnExamMode = false;
        Module1::gblnFinalExam = false;
        env.reset();
    }

    // One row per case: bank size, source, mode flags, start position, questions asked, rows
    // expected, and QId spacing. For example, "59: in order past the end" asks 20 from position 50
    // of a 59-question bank, so only positions 50..59 exist and placed is 10.
    void build_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<bool>("finalExam");
        QTest::addColumn<bool>("randQuest");
        QTest::addColumn<bool>("randAns");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("placed");  // rows expected, taken from position start of the source
        QTest::addColumn<int>("step");    // between neighbouring QIds of the bank
        // Short aliases keep each data row on one line.
        const Source Q = Source::Questions, B = Source::BookMark, C = Source::CustQues;
        // Exam mode: numbered exams draw their whole block; the Final Exam draws from the whole bank.
        QTest::newRow("250: exam 3 starts at 121") << 250 << Q << true << false << true << false << 121 << 60 << 60 << 3;
        // Exam 4 starts at 181 = 3 * 60 + 1; positions 181..240 all exist in a bank of 250, so all
        // 60 are placed.
        QTest::newRow("250: exam 4, the last block") << 250 << Q << true << false << true << false << 181 << 60 << 60 << 3;
        QTest::newRow("250: final exam") << 250 << Q << true << true << true << false << 1 << 60 << 60 << 3;
        QTest::newRow("60: exam 1 is the bank") << 60 << Q << true << false << true << false << 1 << 60 << 60 << 3;
        QTest::newRow("60: final exam") << 60 << Q << true << true << true << false << 1 << 60 << 60 << 3;
        // The Final Exam asks 60 but only 59 questions exist, so placed is capped at the bank
        // size.
        QTest::newRow("59: final exam gets what exists") << 59 << Q << true << true << true << false << 1 << 60 << 59 << 3;
        QTest::newRow("6: final exam") << 6 << Q << true << true << true << false << 1 << 60 << 6 << 3;
        // An empty bank must still report success, with nothing placed.
        QTest::newRow("0: final exam is empty") << 0 << Q << true << true << true << false << 1 << 60 << 0 << 3;
        // Learn mode.
        QTest::newRow("6: in order from 3, five asked") << 6 << Q << false << false << false << false << 3 << 5 << 4 << 3;
        // All 6 questions in QId order; only the answer order is shuffled.
        QTest::newRow("6: all, shuffled answers") << 6 << Q << false << false << false << true << 1 << 6 << 6 << 3;
        // The set drawn must be exactly positions 50..149; only its order is random, which the
        // mid() comparison in build checks.
        QTest::newRow("250: 100 at random from 50") << 250 << Q << false << false << true << true << 50 << 100 << 100 << 3;
        QTest::newRow("250: all at random") << 250 << Q << false << false << true << true << 1 << 250 << 250 << 3;
        // Bookmarks draw from the fixture's bookmarked QIds instead of the whole bank.
        QTest::newRow("250: bookmarks") << 250 << B << false << false << false << false << 1 << 20 << 20 << 3;
        QTest::newRow("250: bookmarks at random") << 250 << B << false << false << true << true << 1 << 20 << 20 << 3;
        // The custom list comes from the two categories that build saves before the draw; 167 is
        // the size of that list for this bank.
        QTest::newRow("250: custom list at random") << 250 << C << false << false << true << false << 1 << 167 << 167 << 3;
        QTest::newRow("59: in order past the end") << 59 << Q << false << false << false << false << 50 << 20 << 10 << 3;
        QTest::newRow("0: all") << 0 << Q << false << false << true << true << 1 << 0 << 0 << 3;
        // A bank numbered without gaps: the range is known from its ends, without reading it.
        QTest::newRow("250 without gaps: exam 4, the last block") << 250 << Q << true << false << true << false << 181 << 60 << 60 << 1;
        QTest::newRow("250 without gaps: final exam") << 250 << Q << true << true << true << false << 1 << 60 << 60 << 1;
        QTest::newRow("59 without gaps: final exam gets what exists") << 59 << Q << true << true << true << false << 1 << 60 << 59 << 1;
        QTest::newRow("6 without gaps: in order from 3, five asked") << 6 << Q << false << false << false << false << 3 << 5 << 4 << 1;
        QTest::newRow("250 without gaps: all at random") << 250 << Q << false << false << true << true << 1 << 250 << 250 << 1;
        QTest::newRow("59 without gaps: in order past the end") << 59 << Q << false << false << false << false << 50 << 20 << 10 << 1;
    }
    void build() {
        QFETCH(int, bank);
        QFETCH(Source, source);
        QFETCH(bool, examMode);
        QFETCH(bool, finalExam);
        QFETCH(bool, randQuest);
        QFETCH(bool, randAns);
        QFETCH(int, start);
        QFETCH(int, asked);
        QFETCH(int, placed);
        QFETCH(int, step);

        // A fresh database holding a bank of the given size, with neighbouring QIds step apart.
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(bank, step)));
        // The custom source reads a saved selection, so it must be written before FetchQuest runs.
        if (source == Source::CustQues)
            QVERIFY(ExamSetup::saveCustomSelection({QStringLiteral("Routing"), QStringLiteral("Admin's Corner")}));
        // Left-overs of an earlier exam must go.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 424242)")));
        // QId 424242 is not in the bank; if these stale rows survived, the dense-position and
        // option-count checks below would fail.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 1, 424242)")));
        // A fixed seed makes every random draw in these rows repeatable, so the "not in QId order"
        // checks cannot fail by chance on one run and pass on another.
        QuestionSet::seedGenerator(12345u);
        Module1::gblnExamMode = examMode;
        Module1::gblnFinalExam = finalExam;
        // Collects each value FetchQuest passes to its progress callback, in call order.
        QList<int> progress;

        // The builder is called directly; every table check below reads what this one call wrote.
        const QuestionSet::Result r =
            QuestionSet::FetchQuest(source, asked, randQuest, randAns, start, [&](int v) { progress << v; });
        QVERIFY(r.ok);
        QCOMPARE(r.placed, placed);
        // FetchQuest must clear gblnFinalExam itself; the rows that set it to true check that it
        // comes back false.
        QVERIFY(!Module1::gblnFinalExam);
        // A random draw reports progress 2, 3, 4, 5 and then 9; an ordered draw reports only 9.
        const QList<int> steps = randQuest ? QList<int>{2, 3, 4, 5, 9} : QList<int>{9};
        QCOMPARE(progress, steps);

        // The reference list of the chosen source in QId order, used both for the Final Exam
        // membership check and for the exact-range check.
        const QVector<int> sourceQids = source == Source::BookMark   ? SetupFixture::bookmarkQids(bank)
                                        : source == Source::CustQues ? SetupFixture::customQids(bank)
                                                                     : SetupFixture::allQids(bank, step);
        // Positions 1..placed, each question once, from the asked range of the source.
        QVector<int> positions;
        // Expected positions 1..placed; placed 0 gives an empty list, which matches an empty
        // QuestIds.
        for (int k = 1; k <= placed; ++k) positions << k;
        // Index must be dense from 1, which also means the stale row at Index 1 is gone.
        QCOMPARE(column(QStringLiteral("SELECT \"Index\" FROM QuestIds ORDER BY \"Index\"")), positions);
        const QVector<int> got = column(QStringLiteral("SELECT QId FROM QuestIds ORDER BY \"Index\""));
        QVector<int> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        // adjacent_find on the sorted copy finds any repeated QId; reaching end means each
        // question appears once.
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        // A Final Exam picks any subset of the source from position start onward, so only
        // membership can be checked, not the exact set.
        if (finalExam) {
            const QSet<int> all(sourceQids.begin() + (start - 1), sourceQids.end());
            for (int q : got) QVERIFY2(all.contains(q), qPrintable(QString::number(q)));
        } else {
            // Otherwise the set must be exactly the placed questions from position start; for "6:
            // in order from 3", mid(2, 4) is the 3rd through 6th QIds.
            QCOMPARE(sorted, sourceQids.mid(start - 1, placed));
            // Without random questions, the stored order must already be QId order.
            if (!randQuest) QCOMPARE(got, sorted);
        }
        // Only checked from 20 questions up, where a shuffle landing back in sorted order is
        // vanishingly unlikely; with the fixed seed the outcome is reproducible.
        if (randQuest && placed >= 20) QVERIFY2(got != sorted, "a random draw came out in QId order");
        // Exam-mode rows carry the difficulty code; learn-mode rows leave it empty.
        const int withLevel = Db::scalar(QStringLiteral(
            "SELECT count(*) FROM QuestIds x JOIN Questions q ON q.QId = x.QId WHERE x.DiffLvl = q.DiffLevel")).toInt();
        // withLevel counts rows whose DiffLvl equals their question's DiffLevel through the join;
        // withoutLevel counts rows with no code at all.
        const int withoutLevel =
            Db::scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE DiffLvl IS NULL OR DiffLvl = ''")).toInt();
        // In exam mode every placed row carries its question's code; in learn mode every row is
        // null or empty.
        QCOMPARE(withLevel, examMode ? placed : 0);
        QCOMPARE(withoutLevel, examMode ? 0 : placed);

        // AnsIds: numbered 1..n over the exam, each question's options in one run, in QuestIds order.
        QSqlQuery a = Db::select(QStringLiteral("SELECT \"Index\", AnsId, Qid FROM AnsIds ORDER BY \"Index\""));
        // State for one pass over AnsIds in Index order: expectIndex checks the numbering,
        // questionPos is the current question's place in got, lastQid marks the open run, and
        // nonAscending counts runs not in stored order.
        int expectIndex = 0, questionPos = -1, lastQid = -1, nonAscending = 0;
        QVector<int> opts;
        // Closes a run: its options, once sorted, must equal the question's stored option indexes,
        // so each option appears exactly once. An unsorted run counts as shuffled. Before the
        // first run lastQid is -1 and nothing is checked.
        auto checkRun = [&]() {
            if (lastQid < 0) return;
            QVector<int> stored = column(QStringLiteral("SELECT \"Index\" FROM Answers WHERE QId = %1 ORDER BY \"Index\"").arg(lastQid));
            QVector<int> s = opts;
            std::sort(s.begin(), s.end());
            QCOMPARE(s, stored);
            if (opts != s) ++nonAscending;
        };
        // Each AnsIds row either extends the open run or starts a new one.
        while (a.next()) {
            // Index must run 1, 2, 3, ... with no gap or repeat.
            QCOMPARE(a.value(0).toInt(), ++expectIndex);
            const int qid = a.value(2).toInt();
            // A change of QId closes the previous run and opens a new one.
            if (qid != lastQid) {
                checkRun();
                // The next question with options in exam order.
                do ++questionPos;
                // Questions without any options get no run, so they are skipped. Because got holds
                // no duplicates, a QId that came back later, splitting its options into two runs,
                // would fail the comparison below.
                while (questionPos < got.size() &&
                       Db::scalar(QStringLiteral("SELECT count(*) FROM Answers WHERE QId = ?"), {got[questionPos]}).toInt() == 0);
                // Running past the end means a run whose question is not in the exam, or is out of
                // exam order.
                QVERIFY(questionPos < got.size());
                QCOMPARE(qid, got[questionPos]);
                lastQid = qid;
                opts.clear();
            }
            opts << a.value(1).toInt();
        }
        // The final run has no following row to close it, so it is closed here.
        checkRun();
        // Counts the options of the placed questions. Equality with the last Index means no option
        // is missing or extra, including the stale 424242 row.
        const int optionRows = Db::scalar(QStringLiteral(
            "SELECT count(*) FROM Answers a JOIN QuestIds x ON x.QId = a.QId")).toInt();
        QCOMPARE(expectIndex, optionRows);
        // Without answer shuffling, every run must stay in stored order.
        if (!randAns) QCOMPARE(nonAscending, 0);
        // With 20 or more questions shuffled, at least one run should differ from stored order.
        if (randAns && placed >= 20) QVERIFY2(nonAscending > 0, "shuffled answers all came out in stored order");
    }

    // Called on its own, the answer order follows QuestIds by position, whatever the
    // positions are and in whatever order the rows were written.
    void answersFollowQuestIds_data() {
        // The same layout is checked once in stored order and once shuffled.
        QTest::addColumn<bool>("randAns");
        QTest::newRow("stored order") << false;
        QTest::newRow("shuffled") << true;
    }
    // RandAns is run on its own, over a QuestIds table written by hand with sparse positions that
    // are out of order.
    void answersFollowQuestIds() {
        QFETCH(bool, randAns);
        env = std::make_unique<TestSupport::TempEnvironment>();
        // Bank of 30 with the fixture's default spacing.
        QVERIFY(env->openDatabase(SetupFixture::bank(30)));
        const QVector<int> qids = SetupFixture::allQids(30);
        // Questions with options 1 to 4, with options 1, 2 and 5, and one without options (at 3).
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (40, ?), (7, ?), (12, ?), (25, ?), (3, ?)"),
                         {qids[3], qids[10], qids[4], qids[0], qids[6]}));
        // A stale AnsIds row that RandAns must replace rather than append to.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 1, 424242)")));
        QuestionSet::seedGenerator(5u);
        // The answer order is built from whatever QuestIds already holds.
        QVERIFY(QuestionSet::RandAns(randAns));

        QVector<int> expectQids, expectOptions;
        // Expected question order by Index: 3 gives qids[6], 7 gives qids[10], 12 gives qids[4],
        // 25 gives qids[0], and 40 gives qids[3].
        for (int qid : {qids[6], qids[10], qids[4], qids[0], qids[3]}) {
            // Each question contributes its options in stored order; a question without options
            // contributes nothing.
            for (int a : column(QStringLiteral("SELECT \"Index\" FROM Answers WHERE QId = %1 ORDER BY \"Index\"").arg(qid))) {
                expectQids << qid;
                expectOptions << a;
            }
        }
        // Guards against a fixture with no options at all, where every comparison below would pass
        // on empty lists.
        QVERIFY(!expectQids.isEmpty());
        QVector<int> positions;
        for (int k = 1; k <= expectQids.size(); ++k) positions << k;
        // AnsIds numbering is dense from 1 even though the QuestIds positions are sparse.
        QCOMPARE(column(QStringLiteral("SELECT \"Index\" FROM AnsIds ORDER BY \"Index\"")), positions);
        // The Qid column fixes the run layout: which question each row belongs to, in exam order.
        QCOMPARE(column(QStringLiteral("SELECT Qid FROM AnsIds ORDER BY \"Index\"")), expectQids);
        const QVector<int> got = column(QStringLiteral("SELECT AnsId FROM AnsIds ORDER BY \"Index\""));
        // In stored order the option column must match exactly.
        if (!randAns) {
            QCOMPARE(got, expectOptions);
        } else {
            // Each question's run holds its own options.
            for (qsizetype i = 0; i < got.size();) {
                // end moves to the first row of the next question, so i..end is one run.
                qsizetype end = i;
                while (end < got.size() && expectQids[end] == expectQids[i]) ++end;
                // Sorting a run must give back that question's stored options; for example, a
                // shuffled 5, 1, 2 sorts to 1, 2, 5.
                QVector<int> run = got.mid(i, end - i);
                std::sort(run.begin(), run.end());
                QCOMPARE(run, expectOptions.mid(i, end - i));
                i = end;
            }
        }
    }

    // A whole big bank in learn mode: the fill that builds the AnsIds index afresh leaves
    // the schema's index behind and every option in its question's run, in exam order; a
    // fill that fails leaves both tables and the index as they were.
    void wholeBankFill_data() {
        // A large bank exercises the bulk fill that rebuilds the AnsIds index; the failing row
        // forces that fill to abort.
        QTest::addColumn<int>("bank");
        QTest::addColumn<bool>("fails");
        QTest::newRow("small") << 300 << false;
        QTest::newRow("big") << 8000 << false;
        QTest::newRow("big, the answer rows refused") << 8000 << true;
    }
    void wholeBankFill() {
        QFETCH(int, bank);
        QFETCH(bool, fails);
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase());
        QString error;
        // Writes a synthetic bank of the given size; the checks below expect four options per
        // question.
        QVERIFY2(Bank::writeSynthetic(Db::gcnnDB(), bank, 9, 3u, &error), qPrintable(error));
        // Stale rows in both tables show whether a failed fill leaves them untouched.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 424242)")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 1, 424242)")));
        // The trigger aborts every AnsIds insert except for 424242, so the first new option row
        // makes the fill fail.
        if (fails)
            QVERIFY(Db::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON AnsIds WHEN NEW.Qid <> 424242 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Lists the name and SQL of every index on AnsIds, sorted by name, as one string.
        // Comparing it before and after catches an index that was dropped, renamed or redefined.
        auto indexes = [] {
            return Db::scalar(QStringLiteral("SELECT group_concat(name || ': ' || sql, '; ') FROM (SELECT name, sql FROM "
                                             "sqlite_master WHERE type = 'index' AND tbl_name = 'AnsIds' ORDER BY name)"))
                .toString();
        };
        const QString before = indexes();
        // The schema's own index must exist before the fill, so the later comparison shows it was
        // left behind.
        QVERIFY(before.contains(QLatin1String("ix_AnsIds_Qid_AnsId")));
        // The failure branch below reads messages.shown and failures.take() to see how the error
        // was reported.
        TestSupport::MessageRecorder messages;
        Db::Failures failures;
        // Fixed seed, so the big random draw is repeatable.
        QuestionSet::seedGenerator(8u);

        // The whole bank, random questions and answers, from position 1.
        const QuestionSet::Result r = QuestionSet::FetchQuest(Source::Questions, bank, true, true, 1);
        // The same index set must remain whether the fill succeeds or fails.
        QCOMPARE(indexes(), before);
        QCOMPARE(Db::scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // A failed fill reports through Db::Failures with the trigger's text, shows nothing, and
        // leaves both tables holding only their stale rows, so the clearing was undone too.
        if (fails) {
            QVERIFY(!r.ok);
            QVERIFY(messages.shown.isEmpty());
            const QList<Db::Error> errors = failures.take();
            QCOMPARE(errors.size(), 1);
            QVERIFY(errors[0].text.contains(QLatin1String("refused")));
            QCOMPARE(column(QStringLiteral("SELECT QId FROM QuestIds ORDER BY \"Index\"")), QVector<int>{424242});
            QCOMPARE(column(QStringLiteral("SELECT Qid FROM AnsIds ORDER BY \"Index\"")), QVector<int>{424242});
            return;
        }
        QVERIFY(r.ok);
        QCOMPARE(r.placed, bank);
        QVERIFY(messages.shown.isEmpty());
        // Every option once, numbered 1..n, each question's options in one run, the runs in exam order.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM AnsIds a JOIN Answers s ON s.QId = a.Qid AND s.\"Index\" = a.AnsId"))
                     .toInt(),
                 4 * bank);
        // Together with the join count above, every AnsIds row matches a real option and the row
        // total is four per question.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM AnsIds")).toInt(), 4 * bank);
        // With the count equal to the span, min 1 and max 4 * bank means the Index values are
        // dense.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT min(\"Index\") || '-' || max(\"Index\") FROM AnsIds")).toString(),
                 QStringLiteral("1-%1").arg(4 * bank));
        // Counts neighbouring rows whose questions are neither the same nor at consecutive
        // QuestIds positions. For example, Index 8 under position 2 followed by Index 9 under
        // position 4 would be counted, so zero means the runs follow exam order with none skipped.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM AnsIds a JOIN AnsIds b ON b.\"Index\" = a.\"Index\" + 1 "
                                           "JOIN QuestIds x ON x.QId = a.Qid JOIN QuestIds y ON y.QId = b.Qid "
                                           "WHERE y.\"Index\" NOT IN (x.\"Index\", x.\"Index\" + 1)"))
                     .toInt(),
                 0);
        // A question whose rows span more indexes than it has rows is split into separate runs;
        // zero such questions means every run is contiguous.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM (SELECT Qid FROM AnsIds GROUP BY Qid "
                                           "HAVING max(\"Index\") - min(\"Index\") + 1 <> count(*))"))
                     .toInt(),
                 0);
    }

    // One seed gives one exam: the draw uses the seeded generator and nothing else.
    void seededDrawRepeats() {
        // Same seed, two full draws on a bank of 250.
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(250)));
        // Reseeding inside the lambda starts both draws from the same generator state. Each AnsIds
        // row is packed as AnsId * 100000 + Qid, so one vector compares both columns.
        auto draw = [] {
            QuestionSet::seedGenerator(99u);
            QuestionSet::FetchQuest(Source::Questions, 250, true, true, 1);
            return column(QStringLiteral("SELECT AnsId * 100000 + Qid FROM AnsIds ORDER BY \"Index\""));
        };
        // Identical AnsIds output shows nothing but the seeded generator affects the draw.
        QCOMPARE(draw(), draw());
    }

    // The Final Exam on a bank numbered without gaps draws its questions without listing
    // the bank: every question of the rest of the bank is as likely as any other, and
    // every place of the exam too.
    void finalExamDrawIsUniform() {
        // A bank of 40 from position 5 leaves 36 candidates; 10 are drawn each time, 2000 times.
        constexpr int kBank = 40, kAsked = 10, kDraws = 2000, kStart = 5;
        env = std::make_unique<TestSupport::TempEnvironment>();
        // Step 1 gives consecutive QIds, the case where the range is known from its ends.
        QVERIFY(env->openDatabase(SetupFixture::bank(kBank, 1)));
        QuestionSet::seedGenerator(31u);
        // Exam mode stays on for the whole loop, while gblnFinalExam is set again on each draw
        // because FetchQuest clears it.
        Module1::gblnExamMode = true;
        QHash<int, int> drawn;        // question -> times drawn
        QHash<int, int> firstPlaced;  // question -> times placed first
        for (int d = 0; d < kDraws; ++d) {
            Module1::gblnFinalExam = true;
            const QuestionSet::Result r = QuestionSet::FetchQuest(Source::Questions, kAsked, true, false, kStart);
            QVERIFY(r.ok);
            QCOMPARE(r.placed, kAsked);
            const QVector<int> got = column(QStringLiteral("SELECT QId FROM QuestIds ORDER BY \"Index\""));
            // Ten distinct QIds: no question repeats within one exam.
            QCOMPARE(QSet<int>(got.begin(), got.end()).size(), kAsked);
            for (int q : got) {
                // Every QId must lie between the question at position 5 and the last question of
                // the bank.
                QVERIFY(q >= SetupFixture::qidAt(kStart - 1, 1) && q <= SetupFixture::qidAt(kBank - 1, 1));
                ++drawn[q];
            }
            // Tallies which question lands in the first place, to test the order as well as the
            // choice.
            ++firstPlaced[got.first()];
        }
        // Chi-square over the 36 questions of the rest of the bank (35 degrees of
        // freedom): 70 is beyond the 99.99th percentile.
        auto chiSquare = [](const QHash<int, int>& counts, double expected) {
            double sum = 0;
            for (int i = kStart - 1; i < kBank; ++i) {
                const double o = counts.value(SetupFixture::qidAt(i, 1));
                sum += (o - expected) * (o - expected) / expected;
            }
            return sum;
        };
        // 2000 draws times 10 places over 36 questions gives about 555.6 expected per question.
        const double perQuestion = double(kDraws) * kAsked / (kBank - kStart + 1);
        QVERIFY2(chiSquare(drawn, perQuestion) < 70, qPrintable(QString::number(chiSquare(drawn, perQuestion))));
        // The first place is filled once per draw: 2000 / 36 gives about 55.6 expected per
        // question.
        const double perFirst = double(kDraws) / (kBank - kStart + 1);
        QVERIFY2(chiSquare(firstPlaced, perFirst) < 70, qPrintable(QString::number(chiSquare(firstPlaced, perFirst))));
    }

    // The builder counts the bank again when it has changed between two exams: a numbered
    // exam takes its block by position in QId order, gaps or not.
    void bankChangesBetweenExams_data() {
        // Each row's change string is applied between two exams; the prefixes "other: " and
        // "rolled back: " pick how it is run.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVector<int>>("expected");  // the second exam's questions, in QId order
        // The bank: QIds 10..29 without gaps; the exam asks 5 from position 3.
        QTest::newRow("a question removed inside") << "DELETE FROM Questions WHERE QId = 13" << QVector<int>{12, 14, 15, 16, 17};
        // Removing 11 shifts every later position down by one; 40 lands past the end, so positions
        // 3..7 are 13..17.
        QTest::newRow("one removed, one added past the end")
            << "DELETE FROM Questions WHERE QId = 11; INSERT INTO Questions (QId, CatInd) VALUES (40, 1)"
            << QVector<int>{13, 14, 15, 16, 17};
        // The refilled bank is 10, 11, 13, 14, 15, 16, 17, 29, so positions 3..7 are 13..17
        // despite the gap before 29.
        QTest::newRow("emptied and filled again with a gap")
            << "DELETE FROM Questions; INSERT INTO Questions (QId, CatInd) VALUES (10, 1), (11, 1), (13, 1), (14, 1), (15, 1), "
               "(16, 1), (17, 1), (29, 1)"
            << QVector<int>{13, 14, 15, 16, 17};
        // The builder must notice a change written through a connection other than its own.
        QTest::newRow("changed by another connection") << "other: DELETE FROM Questions WHERE QId = 12"
                                                       << QVector<int>{13, 14, 15, 16, 17};
        // An exam chosen while a gap was filled by a write that was then rolled back.
        QTest::newRow("a gap filled and rolled back")
            << "DELETE FROM Questions WHERE QId = 13; rolled back: INSERT INTO Questions (QId, CatInd) VALUES (13, 1)"
            << QVector<int>{12, 14, 15, 16, 17};
    }
    // The first exam records the bank's state; the second must reflect the change made in between.
    void bankChangesBetweenExams() {
        QFETCH(QString, change);
        QFETCH(QVector<int>, expected);
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(20, 1)));
        // Five questions in QId order from position 3 in learn mode; a failed build returns an
        // empty vector, so the comparison fails instead of reading stale rows.
        auto exam = [] {
            const QuestionSet::Result r = QuestionSet::FetchQuest(Source::Questions, 5, false, false, 3);
            return r.ok ? column(QStringLiteral("SELECT QId FROM QuestIds ORDER BY \"Index\"")) : QVector<int>{};
        };
        // The untouched bank of QIds 10..29 gives positions 3..7 as 12..16.
        QCOMPARE(exam(), (QVector<int>{12, 13, 14, 15, 16}));
        if (change.startsWith(QLatin1String("other: "))) {
            {
                // The inner block destroys the connection handle and the query before
                // removeDatabase, which Qt requires to remove a connection cleanly.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(env->databasePath());
                QVERIFY(other.open());
                QSqlQuery q(other);
                QVERIFY(q.exec(change.mid(7)));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else {
            // Statements are split on "; " and run one at a time, in order.
            for (QString statement : change.split(QStringLiteral("; "))) {
                if (!statement.startsWith(QLatin1String("rolled back: "))) {
                    QVERIFY(Db::exec(statement));
                    continue;
                }
                // Inside the transaction the gap is filled, so an exam there still sees 12..16.
                // When t goes out of scope the insert rolls back, and the final exam must not
                // reuse what was counted inside.
                Db::Transaction t;
                QVERIFY(t.ok());
                QVERIFY(Db::exec(statement.mid(13)));
                QCOMPARE(exam(), (QVector<int>{12, 13, 14, 15, 16}));
            }  // the transaction rolls back
        }
        // Compares the second exam against the row's expected set.
        QCOMPARE(exam(), expected);
    }

    // sourceCount reports each source's size, and tableName maps a source to its table.
    void sourceCounts() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(250)));
        // The custom selection must be saved before the custom list can be counted.
        QVERIFY(ExamSetup::saveCustomSelection({QStringLiteral("Routing"), QStringLiteral("Admin's Corner")}));
        QCOMPARE(QuestionSet::sourceCount(Source::Questions), 250);
        QCOMPARE(QuestionSet::sourceCount(Source::BookMark), int(SetupFixture::bookmarkQids(250).size()));
        QCOMPARE(QuestionSet::sourceCount(Source::CustQues), int(SetupFixture::customQids(250).size()));
        QCOMPARE(QuestionSet::tableName(Source::CustQues), QStringLiteral("cust_ques"));
    }
};

// QTEST_MAIN supplies main for this class; the moc include provides the Q_OBJECT code for a class
// declared in a .cpp file.
QTEST_MAIN(TestQuestionSet)
#include "tst_questionset.moc"
