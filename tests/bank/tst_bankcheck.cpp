// The shipped question bank is sound and big enough to practise with, and the
// bank check finds each kind of fault it looks for.

#include "bankcheck.h"
#include "bankrows.h"
#include "matchtreecheck.h"
#include "scenariocheck.h"
#include "simcheck.h"
#include "sourcebank.h"
#include "db/database.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using TestSupport::TempEnvironment;

namespace {

const QString kShipped = QStringLiteral("shippedbank");

// A sound one-question bank; each fault row changes it with further statements.
const char* kSoundBank =
    "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Basics');\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
    "VALUES (1, 'Pick one', 'B', 'S', 'exhibits/ok.png', 'Because.', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (1, 1, 'Right', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (1, 2, 'Wrong', 0);\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
    "VALUES (2, 'Pick two', 'E', 'M', 'NA', 'NA', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (2, 1, 'One', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (2, 2, 'Two', 1);\n"
    "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (2, 3, 'Three', 0);\n"
    "INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (2, 'explanations/ok.htm');\n";

// A bank of choice questions written "category:options:correct places", e.g.
// "1:4:2" (single choice, the second of four options right) or "2:5:1,3" (multiple).
QString choiceBank(const QStringList& questions) {
    QString sql = QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'One'), (2, 'Two');\n");
    int qid = 0;
    for (const QString& q : questions) {
        const QStringList f = q.split(u':');
        const QStringList right = f[2].split(u',');
        ++qid;
        sql += QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
                              "VALUES (%1, 'Q%1', 'B', '%2', 'NA', 'Because.', %3);\n")
                   .arg(qid).arg(right.size() > 1 ? QStringLiteral("M") : QStringLiteral("S"), f[0]);
        for (int i = 1; i <= f[1].toInt(); ++i)
            sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, 'A%2', %3);\n")
                       .arg(qid).arg(i).arg(right.contains(QString::number(i)) ? 1 : 0);
    }
    return sql;
}

// A bank of choice questions, each written as its options separated by "|", a
// correct one marked with a leading "*": "*Right|Wrong|Also wrong".
QString optionBank(const QStringList& questions) {
    QString sql = QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'One');\n");
    int qid = 0;
    for (const QString& q : questions) {
        const QStringList options = q.split(u'|');
        ++qid;
        sql += QStringLiteral("INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) "
                              "VALUES (%1, 'Q%1', 'B', '%2', 'NA', 'Because.', 1);\n")
                   .arg(qid).arg(q.count(u'*') > 1 ? QStringLiteral("M") : QStringLiteral("S"));
        for (int i = 0; i < options.size(); ++i) {
            const bool right = options[i].startsWith(u'*');
            sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, '%3', %4);\n")
                       .arg(qid).arg(i + 1).arg(right ? options[i].mid(1) : options[i]).arg(right ? 1 : 0);
        }
    }
    return sql;
}

// A sound testlet (1: an "S" and an "M" sub-question) and simlet (2: one "S"); each
// scenario fault row changes it with further statements.
const char* kSoundScenarios =
    "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Basics');\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (1, 'T', 'B', 'TL', 'NA', 'Why.', 1);\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (2, 'S', 'B', 'SML', 'NA', 'Why.', 1);\n"
    "INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (1, 'Scenario', 2, 'exhibits/ok.png');\n"
    "INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (1, 1, 'One?', 'S'), (1, 2, 'Two? (Choose two.)', 'M');\n"
    "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (1, 1, 1, 'a', 1), (1, 1, 2, 'b', 0), "
    "(1, 2, 1, 'a', 1), (1, 2, 2, 'b', 1), (1, 2, 3, 'c', 0);\n"
    "INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (2, 'Task', 1, 'NA');\n"
    "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (2, 1, 'Pick', 'S');\n"
    "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (2, 1, 1, 'x', 0), (2, 1, 2, 'y', 1);\n";

// A bank source of testlets ("TL"), simlets ("SML") and choice questions ("Q"), each
// with one set of options, written "kind:category:options": the options as in
// optionBank ("*Right|Wrong"), or "n:places", n options of one length with the
// correct ones at those places ("4:2", "4:1,3"). The testlets and simlets hold one
// sub-question each; questions are numbered from 1 in the order given.
QString scenarioSource(const QStringList& items) {
    static const QStringList count = {QString(), QString(), QStringLiteral("two"), QStringLiteral("three")};
    QString src = QStringLiteral("category 1 One\ncategory 2 Two\n");
    int qid = 0;
    for (const QString& item : items) {
        const QString kind = item.section(u':', 0, 0);
        const QString category = item.section(u':', 1, 1);
        const QString rest = item.section(u':', 2);
        QStringList options = rest.split(u'|');
        if (!rest.contains(u'|')) {
            const QStringList places = rest.section(u':', 1).split(u',');
            options.clear();
            for (int i = 1; i <= rest.section(u':', 0, 0).toInt(); ++i)
                options << (places.contains(QString::number(i)) ? QStringLiteral("*") : QString()) + QStringLiteral("Option %1").arg(i);
        }
        const auto right = std::count_if(options.cbegin(), options.cend(), [](const QString& o) { return o.startsWith(u'*'); });
        const QString ask = right > 1 ? QStringLiteral("Pick them. (Choose %1.)").arg(count[right]) : QStringLiteral("Pick one.");
        src += QStringLiteral("question %1\ncategory %2\nlevel B\nexplanation Because.\n").arg(++qid).arg(category);
        if (kind == QLatin1String("Q")) {
            src += QStringLiteral("type %1\ntext %2\n").arg(right > 1 ? QStringLiteral("M") : QStringLiteral("S"), ask);
            for (const QString& o : std::as_const(options))
                src += o.startsWith(u'*') ? QStringLiteral("* %1\n").arg(o.mid(1)) : QStringLiteral("- %1\n").arg(o);
        } else {
            src += QStringLiteral("type %1\ntext The scenario.\nsub %2 %3\n").arg(kind, right > 1 ? QStringLiteral("M") : QStringLiteral("S"), ask);
            for (const QString& o : std::as_const(options))
                src += o.startsWith(u'*') ? QStringLiteral("right %1\n").arg(o.mid(1)) : QStringLiteral("wrong %1\n").arg(o);
        }
        src += QStringLiteral("end\n");
    }
    return src;
}

// `n` copies of one question.
QStringList times(int n, const QString& question) { return QStringList(n, question); }

bool touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

}  // namespace

class TestBankCheck : public QObject {
    Q_OBJECT
    QString programDir;
    BankCheck::Stats stats;

    QSqlDatabase shipped() const { return QSqlDatabase::database(kShipped); }

private slots:
    void initTestCase() {
        programDir = qEnvironmentVariable("MORVA_PROGRAM_DIR");
        const QString error = BankCheck::openShipped(kShipped);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase() { BankCheck::closeShipped(kShipped); }

    void shippedBankIsSound() {
        const QStringList problems = BankCheck::problems(shipped(), programDir, &stats);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QStringList kindProblems = BankCheck::matchTreeProblems(shipped());
        QVERIFY2(kindProblems.isEmpty(), qPrintable(kindProblems.join(u'\n')));
    }

    void shippedBankIsBigEnough() {
        QVERIFY2(stats.questions >= 180, qPrintable(QString::number(stats.questions)));
        int others = 0;
        for (int n : std::as_const(stats.otherKinds)) others += n;
        QCOMPARE(stats.single + stats.multi + others, stats.questions);
        const int choice = stats.single + stats.multi;
        const double share = double(stats.multi) / choice;
        QVERIFY2(share >= 0.2 && share <= 0.3, qPrintable(QStringLiteral("%1 of %2 are M").arg(stats.multi).arg(choice)));
        QVERIFY2(stats.otherKinds.value(QStringLiteral("DT1")) >= 8, "fewer than eight picture drag-and-drop questions");
        QVERIFY2(stats.categoriesInUse >= 8, qPrintable(QString::number(stats.categoriesInUse)));
        QSqlQuery q(shipped());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Categories")) && q.next());
        QCOMPARE(q.value(0).toInt(), stats.categoriesInUse);  // no empty category in the custom list
        for (auto it = stats.levelsByCategory.cbegin(); it != stats.levelsByCategory.cend(); ++it)
            QVERIFY2(it.value() == (QSet<QString>{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("E")}),
                     qPrintable(QStringLiteral("category %1 lacks a level").arg(it.key())));
        QVERIFY2(stats.withExhibit >= 10, qPrintable(QString::number(stats.withExhibit)));
        QVERIFY2(stats.withHtml >= 10, qPrintable(QString::number(stats.withHtml)));
    }

    void shippedDragFillQuestions() {
        const QStringList problems = BankCheck::dragFillProblems(shipped(), programDir);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Every router-simulation task replays on a fresh console and earns full credit.
    void shippedSimulationsReplay() {
        int tasks = 0;
        const QStringList problems = SimCheck::problems(shipped(), programDir, &tasks);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY2(tasks >= 10, qPrintable(QString::number(tasks)));
    }

    // Each movie exhibit plays through the program's player: a video stream, small and short.
    void shippedMoviesPlay() {
        const QStringList problems = BankCheck::movieProblems(shipped(), programDir);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY2(stats.withMovie >= 2, qPrintable(QString::number(stats.withMovie)));
    }

    void shippedConfiguration() {
        const QStringList problems = BankCheck::configProblems(shipped());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Enough questions for the numbered exams the mode window offers.
        QSqlQuery q(shipped());
        QVERIFY(q.exec(QStringLiteral("SELECT Exams FROM AdminConfig WHERE \"Index\" = 1")) && q.next());
        QVERIFY(q.value(0).toInt() >= 3);
    }

    // Every numbered exam meets every kind, not only the Final Exam.
    void shippedExamsMixKinds() {
        const QStringList problems = BankCheck::examMixProblems(shipped());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Banks of three questions per exam and two exams, written "QId:type" in QId order.
    void examMixCheck_data() {
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every exam mixed") << QStringList{"1:S", "2:M", "3:DT", "4:DT", "5:S", "6:M"} << QStringList();
        QTest::newRow("other kinds only after the exams")
            << QStringList{"1:S", "2:M", "3:S", "4:M", "5:S", "6:M", "7:DT", "8:SIM"}
            << QStringList{"exam 1 (QIds 1 to 3) lacks DT, SIM", "exam 2 (QIds 4 to 6) lacks DT, SIM"};
        // Blocks are places in QId order, not ranges of QIds.
        QTest::newRow("gaps between QIds") << QStringList{"10:S", "20:M", "30:DT", "1000:DT", "1001:S", "1002:M"}
                                           << QStringList();
        QTest::newRow("one kind short in one exam") << QStringList{"1:S", "2:M", "3:DT", "4:S", "5:DT", "6:DT"}
                                                    << QStringList{"exam 2 (QIds 4 to 6) lacks M"};
        QTest::newRow("a short last exam") << QStringList{"1:S", "2:DT", "3:M", "4:S"}
                                           << QStringList{"exam 2 (QIds 4 to 4) lacks DT, M"};
        QTest::newRow("an empty exam") << QStringList{"1:S", "2:DT", "3:M"} << QStringList{"exam 2 holds no question"};
    }
    void examMixCheck() {
        QFETCH(QStringList, questions);
        QFETCH(QStringList, expected);
        QString sql = QStringLiteral("UPDATE AdminConfig SET NofQues = 3, Exams = 2;\n");
        for (const QString& q : std::as_const(questions))
            sql += QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (%1, 'Q', '%2', 1);\n")
                       .arg(q.section(u':', 0, 0), q.section(u':', 1));
        TempEnvironment env;
        QVERIFY(env.openDatabase(sql));
        QCOMPARE(BankCheck::examMixProblems(Db::gcnnDB()), expected);
    }

    // "(Choose two.)" and the like must name the number of correct options; a
    // single-choice question asks for no number.
    void choosePromptMatchesCorrectOptions() {
        static const QStringList words = {QString(), QString(), QStringLiteral("two"), QStringLiteral("three"),
                                          QStringLiteral("four"), QStringLiteral("five")};
        QStringList wrong;
        BankCheck::each(shipped(),
                        QStringLiteral("SELECT q.QId, q.QType, q.QName, SUM(a.CorrectAns = 1) FROM Questions q "
                                       "JOIN Answers a ON a.QId = q.QId GROUP BY q.QId ORDER BY q.QId"),
                        &wrong, [&](const QSqlQuery& q) {
                            const int correct = q.value(3).toInt();
                            const QString text = q.value(2).toString();
                            const bool multi = q.value(1).toString() == QLatin1String("M");
                            const bool ok = multi ? correct < words.size() &&
                                                        text.endsWith(QStringLiteral("(Choose %1.)").arg(words[correct]))
                                                  : !text.contains(QLatin1String("(Choose"));
                            if (!ok) wrong << QStringLiteral("question %1").arg(q.value(0).toInt());
                        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Picking the same place every time must not pass an exam.
    void shippedBankSpreadsCorrectOptions() {
        const QStringList problems = BankCheck::spreadProblems(shipped());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void spreadCheck_data() {
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("expected");  // the problems, in the order reported
        const QStringList even4 = {"1:4:1", "1:4:2", "1:4:3", "1:4:4"};
        QTest::newRow("even") << even4 + QStringList{"2:5:5", "2:5:1,2", "2:5:3,4"} << QStringList();
        QTest::newRow("35 % on one place")  // 7 of 20, spread over both categories
            << times(4, "1:4:1") + times(3, "2:4:1") + times(2, "1:4:2") + times(3, "2:4:2") + times(3, "1:4:3") +
                   times(1, "2:4:3") + times(1, "1:4:4") + times(3, "2:4:4")
            << QStringList();
        QTest::newRow("over 35 % on one place")
            << times(2, "1:4:1") + times(2, "2:4:1") + QStringList{"1:4:2", "2:4:2", "1:4:3", "2:4:3", "1:4:4", "2:4:4"}
            << QStringList{"single choice with 4 options: option 1 is the correct one in 4 of 10 questions (more than 35 %)"};
        QTest::newRow("option counts apart")  // pooled, the first place would hold 3 of 9
            << times(3, "1:5:1") + QStringList{"2:4:2", "2:4:3", "2:4:4", "1:4:2", "1:4:3", "1:4:4"}
            << QStringList{"single choice with 5 options: option 1 is the correct one in 3 of 3 questions (more than 35 %)",
                           "category 1, single choice with 5 options: option 1 is the correct one in 3 of 3 questions "
                           "(more than 50 %)"};
        QTest::newRow("half of a category")
            << QStringList{"1:4:1", "1:4:1", "1:4:2", "1:4:3", "2:4:2", "2:4:3", "2:4:4", "2:4:4"} << QStringList();
        QTest::newRow("over half of a category")  // 3 of 12 overall
            << QStringList{"1:4:1", "1:4:1", "1:4:1", "1:4:2", "2:4:2", "2:4:3", "2:4:4", "2:4:3", "2:4:4", "2:4:2", "2:4:4",
                           "2:4:3"}
            << QStringList{"category 1, single choice with 4 options: option 1 is the correct one in 3 of 4 questions "
                           "(more than 50 %)"};
        QTest::newRow("alone in its group") << QStringList{"1:4:3", "2:5:2", "1:5:2,4"} << QStringList();
        // Two of three is as even as three two-option questions can be.
        QTest::newRow("as even as it can be") << QStringList{"1:2:1", "2:2:1", "1:2:2"} << QStringList();
        QTest::newRow("two-option questions alike")
            << QStringList{"1:2:1", "2:2:1"}
            << QStringList{"single choice with 2 options: option 1 is the correct one in 2 of 2 questions (more than 35 %)"};
        QTest::newRow("distinct correct sets") << QStringList{"1:5:1,2", "1:5:3,4", "2:5:2,5", "2:5:1,4"} << QStringList();
        QTest::newRow("one correct set over 25 %")
            << QStringList{"1:5:1,2", "1:5:3,4", "2:5:2,5", "2:5:1,4", "1:5:1,2"}
            << QStringList{"multiple choice with 5 options and 2 correct: options 1 and 2 are the correct ones in 2 of 5 "
                           "questions (more than 25 %)"};
        QTest::newRow("correct counts apart")  // one question with each count
            << QStringList{"1:5:1,2", "1:5:1,2,3", "1:5:1,2,3,4"} << QStringList();
        QTest::newRow("same three correct")
            << QStringList{"1:5:1,2,3", "1:5:1,2,3", "2:5:2,4,5", "2:5:1,3,5"}
            << QStringList{"multiple choice with 5 options and 3 correct: options 1, 2 and 3 are the correct ones in 2 of 4 "
                           "questions (more than 25 %)"};
    }
    void spreadCheck() {
        QFETCH(QStringList, questions);
        QFETCH(QStringList, expected);
        TempEnvironment env;
        QVERIFY(env.openDatabase(choiceBank(questions)));
        QVERIFY2(BankCheck::problems(Db::gcnnDB(), env.root()).isEmpty(),
                 qPrintable(BankCheck::problems(Db::gcnnDB(), env.root()).join(u'\n')));
        QCOMPARE(BankCheck::spreadProblems(Db::gcnnDB()), expected);
    }

    // Picking the longest option must not pass an exam either.
    void shippedBankHidesAnswersByLength() {
        const QStringList problems = BankCheck::lengthProblems(shipped());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void lengthCheck_data() {
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("expected");  // the problems, in the order reported
        // Single choice: the correct option neither longest nor tied for it, tied, longest by a little, by a quarter.
        const QString hidden = QStringLiteral("*abc|abcd|ab");
        const QString tied = QStringLiteral("*abcd|abcd|ab");
        const QString longer = QStringLiteral("*abcdefghi|abcdefgh|ab");  // 9 against 8: under a quarter
        const QString quarter = QStringLiteral("*abcde|abcd|ab");         // 5 against 4: exactly a quarter
        // Multiple choice: 6 and 6 against 5, 5, 5 (all longer, a fifth on average); 5 and 5 against 4, 4, 4
        // (a quarter); 10 and 2 against 5, 5, 5 (a fifth on average, not all longer).
        const QString mLonger = QStringLiteral("*aaaaaa|*bbbbbb|ccccc|ddddd|eeeee");
        const QString mQuarter = QStringLiteral("*aaaaa|*bbbbb|cccc|dddd|eeee");
        const QString mMixed = QStringLiteral("*aaaaaaaaaa|*bb|ccccc|ddddd|eeeee");
        const QString mHidden = QStringLiteral("*aaaa|*bbbbb|ccccc|ddddd|eeeeee");
        QTest::newRow("nothing to see") << times(4, hidden) + times(2, mHidden) << QStringList();
        QTest::newRow("a tie is no tell") << times(4, tied) << QStringList();
        QTest::newRow("longest in 30 %") << times(3, longer) + times(7, hidden) << QStringList();
        QTest::newRow("longest in over 30 %")
            << times(3, longer) + times(6, hidden)
            << QStringList{"single choice: the correct option is longer than every other in 3 of 9 questions (more than 30 %): "
                           "1, 2, 3"};
        QTest::newRow("a quarter longer in 5 %") << QStringList{quarter} + times(5, longer) + times(14, hidden) << QStringList();
        QTest::newRow("a quarter longer in over 5 %")
            << QStringList{quarter, quarter} + times(18, hidden)
            << QStringList{"single choice: the correct option is at least 25 % longer than every other in 2 of 20 questions "
                           "(more than 5 %): 1, 2"};
        QTest::newRow("multiple choice apart from single")  // 2 of 5 single; multiple alone within their share
            << times(2, longer) + times(3, hidden) + QStringList{mLonger, mMixed, mMixed, mHidden}
            << QStringList{"single choice: the correct option is longer than every other in 2 of 5 questions (more than 30 %): "
                           "1, 2"};
        QTest::newRow("correct options all longer")
            << times(2, mLonger) + times(3, mHidden)
            << QStringList{"multiple choice: the correct options are longer than every wrong one in 2 of 5 questions "
                           "(more than 30 %): 1, 2"};
        QTest::newRow("a quarter longer on average in 5 %") << QStringList{mQuarter} + times(19, mHidden) << QStringList();
        QTest::newRow("over 5 % a quarter longer on average")
            << QStringList{mQuarter, mQuarter} + times(18, mHidden)
            << QStringList{"multiple choice: the correct options are on average at least 25 % longer than the wrong ones in 2 "
                           "of 20 questions (more than 5 %): 1, 2"};
    }
    void lengthCheck() {
        QFETCH(QStringList, questions);
        QFETCH(QStringList, expected);
        TempEnvironment env;
        QVERIFY(env.openDatabase(optionBank(questions)));
        QCOMPARE(BankCheck::lengthProblems(Db::gcnnDB()), expected);
    }

    // The sub-questions of testlets and simlets show their options in stored order too:
    // the same shares hold for them, counted apart from the choice questions.
    void subQuestionShares_data() {
        QTest::addColumn<bool>("lengths");  // the check of lengths, else the one of places
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("even") << false
                              << QStringList{"TL:1:4:1", "TL:1:4:2", "SML:2:4:3", "SML:2:4:4", "TL:1:4:1,2", "SML:2:4:3,4"}
                              << QStringList();
        QTest::newRow("one place in half of them")  // two of four in each category
            << false << QStringList{"TL:1:4:1", "SML:1:4:1", "TL:1:4:2", "SML:1:4:3", "TL:2:4:1", "SML:2:4:1", "TL:2:4:2", "SML:2:4:4"}
            << QStringList{"one-answer sub-questions with 4 options: option 1 is the correct one in 4 of 8 sub-questions "
                           "(more than 35 %)"};
        // Pooled with the questions the first place would hold 2 of 8.
        QTest::newRow("apart from the questions") << false
            << QStringList{"Q:1:4:2", "Q:1:4:3", "Q:1:4:4", "Q:2:4:2", "Q:2:4:3", "Q:2:4:4", "TL:1:4:1", "SML:2:4:1"}
            << QStringList{"one-answer sub-questions with 4 options: option 1 is the correct one in 2 of 2 sub-questions "
                           "(more than 35 %)"};
        QTest::newRow("a category's sub-questions on one place") << false
            << QStringList{"TL:1:4:2", "SML:1:4:2", "TL:2:4:1", "TL:2:4:3", "SML:2:4:4"}
            << QStringList{"category 1, one-answer sub-questions with 4 options: option 2 is the correct one in 2 of 2 "
                           "sub-questions (more than 50 %)"};
        QTest::newRow("several answers on the same places") << false
            << QStringList{"TL:1:4:1,2", "SML:1:4:1,2", "TL:2:4:3,4", "SML:2:4:2,4", "TL:1:4:1,3"}
            << QStringList{"several-answer sub-questions with 4 options and 2 correct: options 1 and 2 are the correct ones in 2 "
                           "of 5 sub-questions (more than 25 %)"};
        // Lengths, the same way.
        const QString hidden = QStringLiteral("*abc|abcd|ab");
        const QString quarter = QStringLiteral("*abcde|abcd|ab");  // 5 against 4
        QStringList twentyHidden;
        for (int i = 0; i < 18; ++i) twentyHidden << (i % 2 ? QStringLiteral("TL:1:") : QStringLiteral("SML:2:")) + hidden;
        QTest::newRow("nothing to see") << true << QStringList{"TL:1:" + hidden, "SML:2:" + hidden} << QStringList();
        QTest::newRow("a quarter longer in 1 of 20") << true << QStringList{"TL:1:" + quarter, "SML:1:" + hidden} + twentyHidden
                                                     << QStringList();
        QTest::newRow("a quarter longer in 2 of 20") << true
            << QStringList{"TL:1:" + quarter, "SML:1:" + quarter} + twentyHidden
            << QStringList{"one-answer sub-questions: the correct option is at least 25 % longer than every other in 2 of 20 "
                           "sub-questions (more than 5 %): 1 sub 1, 2 sub 1"};
        // One question of twenty-one plainly longer stays within the share of the questions.
        QStringList questions{"Q:1:" + quarter};
        for (int i = 0; i < 20; ++i) questions << "Q:2:" + hidden;
        QTest::newRow("lengths apart from the questions") << true
            << questions + QStringList{"SML:1:" + hidden, "TL:1:*aaaaa|*bbbbb|cccc|dddd"}
            << QStringList{"several-answer sub-questions: the correct options are longer than every wrong one in 1 of 1 "
                           "sub-questions (more than 30 %): 23 sub 1",
                           "several-answer sub-questions: the correct options are on average at least 25 % longer than the "
                           "wrong ones in 1 of 1 sub-questions (more than 5 %): 23 sub 1"};
    }
    void subQuestionShares() {
        QFETCH(bool, lengths);
        QFETCH(QStringList, items);
        QFETCH(QStringList, expected);
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        const QString error = BankCheck::writeSource(scenarioSource(items));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(lengths ? BankCheck::lengthProblems(Db::gcnnDB()) : BankCheck::spreadProblems(Db::gcnnDB()), expected);
    }

    void checkFindsFaults_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");  // empty: the bank stays sound
        auto row = [](const char* name, const char* change, const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(change) << QString::fromLatin1(problem);
        };
        row("sound", "", "");
        row("unknown category", "UPDATE Questions SET CatInd = 7 WHERE QId = 1;", "question 1: category 7 does not exist");
        row("single with two correct", "UPDATE Answers SET CorrectAns = 1 WHERE QId = 1;",
            "question 1: single choice with 2 correct options");
        row("single with none correct", "UPDATE Answers SET CorrectAns = 0 WHERE QId = 1;",
            "question 1: single choice with 0 correct options");
        row("multiple with one correct", "UPDATE Answers SET CorrectAns = 0 WHERE QId = 2 AND \"Index\" = 2;",
            "question 2: multiple choice with 1 correct option(s)");
        row("every option correct", "UPDATE Answers SET CorrectAns = 1 WHERE QId = 2;", "question 2: every option is correct");
        row("one option", "DELETE FROM Answers WHERE QId = 1 AND \"Index\" = 2;", "question 1: has 1 option(s)");
        row("flag not 0 or 1", "UPDATE Answers SET CorrectAns = 2 WHERE QId = 2 AND \"Index\" = 3;",
            "question 2: option 3: CorrectAns is '2'");
        row("option index twice",
            "DROP INDEX ux_Answers_QId_Index;\n"
            "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (2, 3, 'Four', 0);",
            "question 2: option index 3 is used 2 times");
        row("same option text twice", "UPDATE Answers SET Answer = 'One' WHERE QId = 2 AND \"Index\" = 3;",
            "question 2: option 'One' appears twice");
        row("option of no question", "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (9, 1, 'Lost', 0);",
            "question 9: option 1: belongs to no question");
        row("empty option", "UPDATE Answers SET Answer = ' ' WHERE QId = 2 AND \"Index\" = 3;", "question 2: option 3: no text");
        row("NA option", "UPDATE Answers SET Answer = 'NA' WHERE QId = 2 AND \"Index\" = 3;", "question 2: option 3: no text");
        row("empty question text", "UPDATE Questions SET QName = '' WHERE QId = 1;", "question 1: no question text");
        row("unknown type", "UPDATE Questions SET QType = 's' WHERE QId = 1;", "question 1: type 's' is neither S nor M");
        row("unknown level", "UPDATE Questions SET DiffLevel = 'X' WHERE QId = 1;", "question 1: level 'X' is not B, I or E");
        row("empty explanation", "UPDATE Questions SET Expln = '' WHERE QId = 1;", "question 1: explanation is empty");
        row("no explanation at all", "UPDATE Questions SET Expln = 'NA' WHERE QId = 1;", "question 1: has no explanation");
        row("text and page", "UPDATE Questions SET Expln = 'Also text.' WHERE QId = 2;", "question 2: has both");
        row("two pages", "INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (2, 'explanations/ok.htm');",
            "question 2: has 2 HTML pages");
        row("page file missing", "UPDATE tblhtmlfilepath SET HtmlPath = 'explanations/gone.htm';",
            "question 2: file 'explanations/gone.htm' does not exist");
        row("page of no question", "INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (5, 'explanations/ok.htm');",
            "question 5: HTML page row belongs to no question");
        row("empty exhibit", "UPDATE Questions SET ExhibitPath = '' WHERE QId = 1;", "question 1: exhibit path is empty");
        row("exhibit file missing", "UPDATE Questions SET ExhibitPath = 'exhibits/gone.png' WHERE QId = 1;",
            "question 1: file 'exhibits/gone.png' does not exist");
        row("exhibit written with backslash", "UPDATE Questions SET ExhibitPath = 'exhibits\\ok.png' WHERE QId = 1;",
            "is written with '\\'");
        row("exhibit outside the folder", "UPDATE Questions SET ExhibitPath = '../outside.png' WHERE QId = 1;",
            "question 1: path '../outside.png' leads outside the program folder");
        row("movie exhibit", "UPDATE Questions SET ExhibitPath = 'movies/ok.webm' WHERE QId = 1;", "");
        row("movie that cannot be played here", "UPDATE Questions SET ExhibitPath = 'movies/ok.SWF' WHERE QId = 1;",
            "question 1: movie 'movies/ok.SWF' is not a WebM file");
        row("movie of another format", "UPDATE Questions SET ExhibitPath = 'movies/ok.mp4' WHERE QId = 1;",
            "question 1: movie 'movies/ok.mp4' is not a WebM file");
        row("empty category name", "UPDATE Categories SET CatName = '';", "category 1: no name");
    }
    void checkFindsFaults() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempEnvironment env;
        QVERIFY(env.openDatabase(QString::fromLatin1(kSoundBank) + change));
        const QString dir = env.root() + QStringLiteral("/program");
        QVERIFY(touch(dir + QStringLiteral("/exhibits/ok.png")));
        QVERIFY(touch(dir + QStringLiteral("/explanations/ok.htm")));
        for (const char* movie : {"ok.webm", "ok.SWF", "ok.mp4"}) QVERIFY(touch(dir + QStringLiteral("/movies/") + QLatin1String(movie)));
        QVERIFY(touch(env.root() + QStringLiteral("/outside.png")));
        const QStringList problems = BankCheck::problems(Db::gcnnDB(), dir);
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        } else {
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
        }
    }

    // The rows of the matching and tree kinds: each fault row breaks a sound pair.
    void matchTreeCheckFindsFaults_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");  // empty: sound
        auto row = [](const char* name, const char* change, const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(change) << QString::fromLatin1(problem);
        };
        row("sound", "", "");
        row("a gap in the numbering", "UPDATE DragNDrop SET AnsSrNo = 4 WHERE AnsSrNo = 3;", "question 3: row 3 is numbered 4");
        row("an unscored shown slot", "UPDATE DragNDrop SET AnsCor = 0 WHERE AnsSrNo = 2;", "question 3: row 2: a shown slot must be scored");
        row("a slot after a distractor", "UPDATE DragNDrop SET AnsCtlVisible = 1, AnsCor = 1, Answer = 'UDP 69' WHERE AnsSrNo = 3;\n"
            "UPDATE DragNDrop SET AnsCtlVisible = 0, AnsCor = 0, Answer = '(no match)' WHERE AnsSrNo = 2;",
            "question 3: slot row 3 follows a row without a slot");
        row("an option text twice", "UPDATE DragNDrop SET Question = 'SSH' WHERE AnsSrNo = 3;", "question 3: option 'SSH' shown twice");
        row("a slot showing its own option", "UPDATE DragNDrop SET Answer = 'DNS' WHERE AnsSrNo = 2;",
            "question 3: row 2: slot text equals its own option text");
        row("a distractor's review text", "UPDATE DragNDrop SET Answer = 'TCP 23' WHERE AnsSrNo = 3;",
            "question 3: row 3: a distractor's Answer must read '(no match)'");
        row("no scored slot", "UPDATE DragNDrop SET AnsCor = 0, AnsCtlVisible = 0, Answer = '(no match)';", "question 3: no scored slot");
        row("a child before its root", "UPDATE NodeQus SET rowid = 10 WHERE Nodeid = 1;", "question 4: node 11 does not follow a root 1");
        row("three levels", "INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (4, 20, 'Deep', 11);",
            "question 4: node 20 does not follow a root 11");
        row("a repeated id", "INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (4, 11, 'Again', 1);",
            "question 4: node id 11 used twice");
        row("an answer under a root", "UPDATE NodeAns SET LinkNodeid = 1 WHERE AnsId = 2;", "question 4: answer 2 names no child node");
        row("an answer text twice", "UPDATE NodeAns SET NodeAnswer = 'HTTP';", "question 4: answer 'HTTP' written twice");
        row("no answer", "DELETE FROM NodeAns;", "question 4: no NodeAns row");
        // The answer list shows the order written.
        row("answers node by node", "DELETE FROM NodeAns;\nINSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES "
            "(4, 1, 'HTTP', 11), (4, 2, 'SSH', 11), (4, 3, 'DNS', 12);", "question 4: its answers are listed node by node");
        row("answers mixed", "DELETE FROM NodeAns;\nINSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES "
            "(4, 1, 'HTTP', 11), (4, 2, 'DNS', 12), (4, 3, 'SSH', 11);", "");
        row("answers under one node", "DELETE FROM NodeAns;\nINSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES "
            "(4, 1, 'HTTP', 11), (4, 2, 'SSH', 11);", "");
    }

    // A tree question as the bank tool writes it: its answers in the order its lines give them.
    void treeAnswerOrder_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("expected");
        const QString byNode = QStringLiteral("question 1: its answers are listed node by node, so their places tell where they go");
        QTest::newRow("node by node") << "answer 1 11 HTTP\nanswer 2 11 SSH\nanswer 3 12 DNS\nanswer 4 12 TFTP\n" << QStringList{byNode};
        QTest::newRow("last node first") << "answer 3 12 DNS\nanswer 4 12 TFTP\nanswer 1 11 HTTP\nanswer 2 11 SSH\n"
                                         << QStringList{byNode};
        QTest::newRow("mixed") << "answer 1 11 HTTP\nanswer 3 12 DNS\nanswer 2 11 SSH\nanswer 4 12 TFTP\n" << QStringList();
        QTest::newRow("one answer a node") << "answer 1 11 HTTP\nanswer 3 12 DNS\n" << QStringList();
    }
    void treeAnswerOrder() {
        QFETCH(QString, answers);
        QFETCH(QStringList, expected);
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        const QString error = BankCheck::writeSource(
            QStringLiteral("category 1 One\nquestion 1\ntype TW\ncategory 1\nlevel B\ntext Attach them.\nexplanation Because.\n"
                           "root 1 Transport\nnode 11 1 TCP\nnode 12 1 UDP\n") + answers + QStringLiteral("end\n"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(BankCheck::matchTreeProblems(Db::gcnnDB()), expected);
    }
    void matchTreeCheckFindsFaults() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempEnvironment env;
        QVERIFY(env.openDatabase(QStringLiteral(
            "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (3, 'Match', 'B', 'DT2', 'NA', 'B.', 1);\n"
            "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES (4, 'Tree', 'B', 'TW', 'NA', 'B.', 1);\n"
            "INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, Quesctlvisible, AnsCtlVisible) VALUES "
            "(3, 'SSH', 'TCP 22', 1, 1, 1, 1), (3, 'DNS', 'UDP 53', 2, 1, 1, 1), (3, 'Telnet', '(no match)', 3, 0, 1, 0);\n"
            "INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (4, 1, 'Transport', 0), (4, 11, 'TCP', 1), (4, 12, 'UDP', 1);\n"
            "INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (4, 1, 'HTTP', 11), (4, 2, 'DNS', 12);\n") + change));
        const QStringList problems = BankCheck::matchTreeProblems(Db::gcnnDB());
        if (problem.isEmpty()) QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }

    // The sample testlets and simlets cover what the panels must show.
    void shippedScenarios() {
        ScenarioCheck::Stats s;
        const QStringList problems = ScenarioCheck::problems(shipped(), programDir, &s);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY(s.testlets >= 6 && s.simlets >= 6);
        QVERIFY(s.subQuestionCounts.contains(1) && s.subQuestionCounts.contains(4));
        QCOMPARE(s.subTypes, (QSet<QString>{QStringLiteral("S"), QStringLiteral("M")}));
        QVERIFY(s.withPicture >= 8);
    }

    void scenarioCheckFindsFaults_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");  // empty: sound
        auto row = [](const char* name, const char* change, const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(change) << QString::fromLatin1(problem);
        };
        row("sound", "", "");
        row("count unequal to the rows", "UPDATE Testlet_ScmQus SET NoofQus = 3;", "question 1: 2 sub-questions stored, 3 declared");
        row("five sub-questions", "UPDATE Simlet_Mqus SET noofqus = 5;", "question 2: 5 sub-questions declared");
        row("numbering gap", "UPDATE Testlet_ScSubQus SET SubQid = 3 WHERE SubQid = 2;\nUPDATE Testlet_ScAns SET SubQid = 3 WHERE SubQid = 2;",
            "question 1: sub-question 3: sub-questions must be numbered 1 to n");
        row("S with two correct", "UPDATE Simlet_Ans SET CorrectAns = 1;", "question 2: sub-question 1: no wrong option");
        row("S with none correct", "UPDATE Testlet_ScAns SET CorrectAns = 0 WHERE SubQid = 1;", "S with 0 correct options");
        row("M with one correct", "UPDATE Testlet_ScAns SET CorrectAns = 0 WHERE SubQid = 2 AND AnsId = 2;",
            "question 1: sub-question 2: M with 1 correct option(s)");
        row("M without its number", "UPDATE Testlet_ScSubQus SET SubQname = 'Two?' WHERE SubQid = 2;", "M does not say how many");
        row("same sub-question text", "UPDATE Testlet_ScSubQus SET SubQname = 'One?';", "same text as another sub-question");
        row("same option text", "UPDATE Simlet_Ans SET Answer = 'x';", "option 'x' appears twice");
        row("one option", "DELETE FROM Simlet_Ans WHERE AnsId = 1;", "question 2: sub-question 1: 1 option(s)");
        row("other sub-question code", "UPDATE Simlet_SubQus SET SQtype = 's';", "type 's' is neither S nor M");
        row("no main row", "DELETE FROM Simlet_Mqus;", "question 2: no main row");
        row("picture missing", "UPDATE Testlet_ScmQus SET Exp_Path = 'exhibits/gone.png';", "picture 'exhibits/gone.png'");
        row("no explanation", "UPDATE Questions SET Expln = 'NA' WHERE QId = 2;", "question 2: no text explanation");
        row("rows of no testlet", "UPDATE Questions SET QType = 'SML' WHERE QId = 1;", "rows in Testlet_ScmQus but no TL question");
    }
    void scenarioCheckFindsFaults() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempEnvironment env;
        QVERIFY(env.openDatabase(QString::fromLatin1(kSoundScenarios) + change));
        const QString dir = env.root() + QStringLiteral("/program");
        QVERIFY(touch(dir + QStringLiteral("/exhibits/ok.png")));
        const QStringList problems = ScenarioCheck::problems(Db::gcnnDB(), dir);
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            QVERIFY2(BankCheck::problems(Db::gcnnDB(), dir).join(u'\n').indexOf(QLatin1String("question")) < 0,
                     qPrintable(BankCheck::problems(Db::gcnnDB(), dir).join(u'\n')));
        } else {
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
        }
    }

    void configCheckFindsFaults_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << "" << "";
        QTest::newRow("no font row") << "DELETE FROM user_font;" << "user_font holds 0 rows, not one";
        QTest::newRow("no configuration row") << "DELETE FROM AdminConfig;" << "AdminConfig holds 0 rows, not one";
        QTest::newRow("second row") << "INSERT INTO AdminDef (\"Index\", ExamNameDef) VALUES (2, 'Other');"
                                    << "AdminDef holds 2 rows, not one";
        QTest::newRow("pass mark 0") << "UPDATE AdminConfig SET PassPercentage = 0;" << "PassPercentage is '0', not 1 to 100";
        QTest::newRow("exam count stale") << "UPDATE AdminConfig SET Exams = 4; UPDATE AdminDef SET ExamsDef = 4;"
                                          << "Exams is '4', not 0 to 0";
        QTest::newRow("defaults differ") << "UPDATE AdminDef SET MaxTimeDef = 60;"
                                         << "AdminDef does not hold the same values as AdminConfig";
        QTest::newRow("no mode allowed") << "UPDATE AdminConfig SET LearnMode = 0, ExamMode = 0; "
                                            "UPDATE AdminDef SET LearnModeDef = 0, ExamModeDef = 0;"
                                         << "allows neither learn mode nor exam mode";
    }
    void configCheckFindsFaults() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempEnvironment env;
        QVERIFY(env.openDatabase(QString::fromLatin1(kSoundBank) + change.replace(QStringLiteral("; "), QStringLiteral(";\n"))));
        const QStringList problems = BankCheck::configProblems(Db::gcnnDB());
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        } else {
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestBankCheck)
#include "tst_bankcheck.moc"
