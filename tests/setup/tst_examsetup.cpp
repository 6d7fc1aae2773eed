// Exam size, the exam list, and the checks of the learn-mode settings and the configuration.

#include "db/database.h"
#include "setup/examsetup.h"
#include "setupfixture.h"
#include "coresupport.h"

#include <QtTest>

using ExamSetup::ConfigField;
using ExamSetup::SettingsField;
using ExamSetup::SettingsSource;

// Registers SettingsSource with the meta-type system. QTest::addColumn and QFETCH need this to
// carry it as a data column in settingsChecks_data.
Q_DECLARE_METATYPE(ExamSetup::SettingsSource)

class TestExamSetup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::TempEnvironment> env;

private slots:
    // Runs after every test function and data row. Dropping the environment gives the next one a
    // fresh temporary database, and does nothing for tests that never made one.
    void cleanup() { env.reset(); }

    // Banks of 59, 60 and 250 questions. The expected exam counts match whole exams of 60
    // questions: 250 gives 4 (240 questions) and 59 gives 0. The expected caption list always ends
    // in Final Exam and keeps Exam1 even when no exam fits. The tops step by 300 per item, and the
    // Final Exam sits a further 380 below the last numbered one (1200 + 380 = 1580).
    void recalcAndExamList_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("exams");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("tops");
        QTest::newRow("59") << 59 << 0 << QStringList{"Exam1", "Final Exam"} << QList<int>{300, 680};
        QTest::newRow("60") << 60 << 1 << QStringList{"Exam1", "Final Exam"} << QList<int>{300, 680};
        QTest::newRow("250") << 250 << 4 << QStringList{"Exam1", "Exam2", "Exam3", "Exam4", "Final Exam"}
                             << QList<int>{300, 600, 900, 1200, 1580};
    }
    void recalcAndExamList() {
        QFETCH(int, bank);
        QFETCH(int, exams);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, tops);
        // Each row gets its own database, and cleanup discards it afterwards.
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(bank)));
        // A hand-edited size is put back.
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET NofQues = 50, Exams = 9")));
        // Both the live and the default table are set off, so the checks below show that the
        // recalculation rewrites each of them, not just one.
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminDef SET NofQuesDef = 50, ExamsDef = 9")));
        // The recalculation returns the exam count it stored.
        QCOMPARE(ExamSetup::RecalcExamConfig(), exams);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT NofQues FROM AdminConfig")).toInt(), 60);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Exams FROM AdminConfig")).toInt(), exams);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT NofQuesDef FROM AdminDef")).toInt(), 60);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ExamsDef FROM AdminDef")).toInt(), exams);
        // readModeConfig must read the same count back from the database.
        QCOMPARE(ExamSetup::readModeConfig().exams, exams);
        QCOMPARE(ExamSetup::examListCaptions(exams), captions);
        QCOMPARE(ExamSetup::examListTops(exams), tops);
        // Every item but the numbered ones starts the Final Exam from position 1.
        for (int item = 1; item <= captions.size(); ++item) {
            // Items are 1-based. With 60 questions per exam, item k up to the exam count starts at
            // (k - 1) * 60 + 1, and any later item is the Final Exam.
            const ExamSetup::ExamChoice c = ExamSetup::examChoice(item, exams, 60);
            QCOMPARE(c.finalExam, item > exams);
            QCOMPARE(c.start, c.finalExam ? 1 : (item - 1) * 60 + 1);
            // A numbered item's caption here begins with a space, unlike the entries of
            // examListCaptions.
            QCOMPARE(c.caption, c.finalExam ? QStringLiteral("Final Exam") : QStringLiteral(" Exam%1").arg(item));
        }
        // Only the 250-question row has three exams, and its third starts at (3 - 1) * 60 + 1 =
        // 121.
        if (exams >= 3) QCOMPARE(ExamSetup::examChoice(3, exams, 60).start, 121);
    }

    // The date text comes out month-day-year with dashes even under a German default locale. The
    // default goes back to C afterwards so later tests see the usual locale.
    void examDate() {
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(ExamSetup::examDateText(QDate(2026, 3, 7)), QStringLiteral("03-07-2026"));
        QLocale::setDefault(QLocale::c());
    }

    // number, start and time are raw text as typed. available counts the questions of the chosen
    // source and bankCount the whole bank. An empty message means the input is accepted, an empty
    // title means the program title, and focus 0 means no field.
    void settingsChecks_data() {
        QTest::addColumn<SettingsSource>("source");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("bankCount");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<QString>("title");    // empty: the program title
        QTest::addColumn<int>("focus");
        const SettingsSource All = SettingsSource::All, Bm = SettingsSource::BookMark, Num = SettingsSource::Number,
                             Cus = SettingsSource::Custom;
        // Fields go in as int because the focus column and CheckResult::field are compared as int.
        const int N = int(SettingsField::Number), S = int(SettingsField::Start), T = int(SettingsField::Time), none = 0;
        // Titles and messages are compared exactly, spelling and capitals included.
        const QString eq = QStringLiteral("Exam Questions"), et = QStringLiteral("Exam TIme");
        QTest::newRow("accepted") << All << "600" << "1" << "180" << 600 << 600 << "" << "" << none;
        QTest::newRow("1 number empty") << Num << "" << "1" << "180" << 600 << 600 << "Please Enter the number of Questions" << eq << N;
        QTest::newRow("1 number pasted text") << Num << "1x" << "1" << "180" << 600 << 600 << "Please Enter the number of Questions" << eq << N;
        // Text too large for an int counts as no number, the same as pasted text.
        QTest::newRow("1 number too big for int") << Num << "99999999999" << "1" << "180" << 600 << 600 << "Please Enter the number of Questions" << eq << N;
        QTest::newRow("2 start empty") << Num << "5" << "" << "180" << 600 << 600 << "Please Enter the starting Question number" << eq << S;
        QTest::newRow("3 number zero") << Num << "0" << "1" << "180" << 600 << 600 << "Number of Questions cannot be zero" << "Number of Questions" << N;
        QTest::newRow("4 start zero") << Num << "5" << "0" << "180" << 600 << 600 << "Starting Question Number cannot be zero" << "" << S;
        // Bookmark source with 6 available: start 3 with 5 questions needs positions 3 to 7, one
        // past the end, while 4 questions end exactly at 6 and pass.
        QTest::newRow("5 bookmarks short") << Bm << "5" << "3" << "180" << 6 << 600 << "Sufficient Questions not available" << eq << N;
        QTest::newRow("5 bookmarks exact") << Bm << "4" << "3" << "180" << 6 << 600 << "" << "" << none;
        // With no bookmarks this message wins over the zero-number and zero-start checks, and no
        // field gets the focus.
        QTest::newRow("6 no bookmarks") << Bm << "0" << "0" << "180" << 0 << 600 << "BookMarked questions are not available" << "" << none;
        // All questions starting at 2 would need 601 of 600. This message has its own spelling,
        // unlike the Number-source rows.
        QTest::newRow("7 all past the end") << All << "600" << "2" << "180" << 600 << 600 << "Sufficient Questions not avialable" << eq << N;
        QTest::newRow("8 empty bank") << All << "0" << "0" << "180" << 0 << 0 << "Questions are not available" << "" << none;
        // The last question asked is start - 1 + number. A start of 560 gives 559 + 50 = 609, past
        // 600, while 551 gives 550 + 50 = 600, which fits.
        QTest::newRow("9 number: 559 + 50 > 600") << Num << "50" << "560" << "180" << 600 << 600 << "Sufficient Questions not available" << eq << N;
        QTest::newRow("9 number: start 551 fits") << Num << "50" << "551" << "180" << 600 << 600 << "" << "" << none;
        // A start of INT_MAX must be refused as too far, not wrap round when the number is added.
        QTest::newRow("9 number: huge start") << Num << "50" << "2147483647" << "180" << 600 << 600 << "Sufficient Questions not available" << eq << N;
        // Customize source with none available. Like the bookmark case, it outranks the
        // zero-number check.
        QTest::newRow("10 no custom questions") << Cus << "0" << "0" << "180" << 0 << 600 << "Number of Customize Questions cannot be zero" << "" << none;
        // Time checks: empty, non-numeric, negative and zero are refused. 1000 or more, even past
        // int range, draws the under-1000 message, and 999 is the largest accepted.
        QTest::newRow("11 time empty") << All << "600" << "1" << "" << 600 << 600 << "Please Enter the Time" << "Exam Time" << T;
        QTest::newRow("12 time 12a") << All << "600" << "1" << "12a" << 600 << 600 << "Please Specify the Time Properly" << et << T;
        QTest::newRow("12 time negative") << All << "600" << "1" << "-5" << 600 << 600 << "Please Specify the Time Properly" << et << T;
        QTest::newRow("13 time 0") << All << "600" << "1" << "0" << 600 << 600 << "Please Specify the Time Properly" << et << T;
        QTest::newRow("14 time 1000") << All << "600" << "1" << "1000" << 600 << 600 << "Please Specify the Time Less than 1000 Minutes" << et << T;
        QTest::newRow("14 time huge") << All << "600" << "1" << "99999999999" << 600 << 600 << "Please Specify the Time Less than 1000 Minutes" << et << T;
        QTest::newRow("time 999") << All << "600" << "1" << "999" << 600 << 600 << "" << "" << none;
        // With the Number source an empty bank is not refused, unlike the All-source empty-bank
        // row.
        QTest::newRow("number on empty bank passes") << Num << "5" << "1" << "10" << 0 << 0 << "" << "" << none;
    }
    void settingsChecks() {
        QFETCH(SettingsSource, source);
        QFETCH(QString, number);
        QFETCH(QString, start);
        QFETCH(QString, time);
        QFETCH(int, available);
        QFETCH(int, bankCount);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, focus);
        ExamSetup::SettingsValues values;
        // The input fields go in the order source, number, start, time, available, bankCount.
        // values receives the parsed numbers.
        const ExamSetup::CheckResult r = ExamSetup::checkSettings({source, number, start, time, available, bankCount}, &values);
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.message, message);
        QCOMPARE(r.title, title);
        QCOMPARE(r.field, focus);
        // On success the parsed time equals the typed whole number.
        if (r.ok) QCOMPARE(values.time, time.toInt());
    }

    // Each row changes one field of the valid baseline set up in configChecks. examsDef is both
    // the baseline exam count and the default it is checked against, and "as loaded" changes
    // nothing.
    void configChecks_data() {
        QTest::addColumn<QString>("field");  // which value the row changes
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("examsDef");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("focus");
        const int nm = int(ConfigField::ExamName), ex = int(ConfigField::Exams), nq = int(ConfigField::NofQues),
                  pp = int(ConfigField::PassPer), ms = int(ConfigField::MaxScore), mt = int(ConfigField::MaxTime);
        QTest::newRow("as loaded") << "" << "" << 4 << "" << "" << 0;
        QTest::newRow("1") << "name" << "" << 4 << "Please enter a exam name" << "Exam Name" << nm;
        QTest::newRow("2") << "exams" << "" << 4 << "Please Enter the Number of Exams" << "Exams" << ex;
        QTest::newRow("3") << "exams" << "2b" << 4 << "Please Enter only Numeric value for Number of Exams" << "Exams" << ex;
        // Past int range counts as non-numeric for exams, whereas for the maximum score it draws
        // the over-1000 message.
        QTest::newRow("3 too big for int") << "exams" << "99999999999" << 4 << "Please Enter only Numeric value for Number of Exams" << "Exams" << ex;
        QTest::newRow("4") << "exams" << "0" << 4 << "Number of exams cannot be zero" << "Exams" << ex;
        // An exam default of 0, as for a bank under 60 questions, still does not let zero exams
        // through.
        QTest::newRow("4 bank under 60") << "exams" << "0" << 0 << "Number of exams cannot be zero" << "Exams" << ex;
        // Exams may equal the default but not exceed it: 5 against 4 is refused, and 4 is
        // accepted.
        QTest::newRow("5") << "exams" << "5" << 4 << "Number of exams should be less than the default number of exams" << "Exams" << ex;
        QTest::newRow("5 equal accepted") << "exams" << "4" << 4 << "" << "" << 0;
        QTest::newRow("6") << "ques" << "" << 4 << "Please Enter the Number of Questions" << "Exam Questions" << nq;
        // The value holds a capital letter O, not a zero.
        QTest::newRow("7") << "ques" << "6O" << 4 << "Please Enter only Numeric value for Number of Questions" << "Exam Questions" << nq;
        QTest::newRow("8") << "ques" << "0" << 4 << "Number of Questions per exam cannot be zero" << "Exam Questions" << nq;
        QTest::newRow("9") << "pass" << "" << 4 << "Please Enter the Pass score" << "Pass Score" << pp;
        QTest::newRow("10") << "pass" << "7%" << 4 << "Please Enter only Numeric value for Score" << "Pass Score" << pp;
        // Over 100 and zero draw the title "Pass Percentage", unlike the empty and non-numeric
        // rows, which use "Pass Score".
        QTest::newRow("11") << "pass" << "101" << 4 << "Pass Percentage should be Less than or Equal to 100" << "Pass Percentage" << pp;
        QTest::newRow("12") << "pass" << "0" << 4 << "Pass Percentage cannot be zero" << "Pass Percentage" << pp;
        QTest::newRow("13") << "score" << "" << 4 << "Please Enter the Maximum score" << "Maximim Score" << ms;
        // Scientific notation is not taken as a number.
        QTest::newRow("14") << "score" << "1e3" << 4 << "Please Enter only Numeric value for Maximum Score" << "Maximim Score" << ms;
        QTest::newRow("15") << "score" << "0" << 4 << "Maximum score cannot be zero" << "Maximim Score" << ms;
        QTest::newRow("16") << "score" << "1001" << 4 << "Maximum score cannot be greater than 1000" << "Maximim Score" << ms;
        QTest::newRow("16 huge") << "score" << "99999999999" << 4 << "Maximum score cannot be greater than 1000" << "Maximim Score" << ms;
        QTest::newRow("17") << "time" << "" << 4 << "Please Enter the Maximum time" << "Exam Time" << mt;
        // A space inside the digits makes the value non-numeric.
        QTest::newRow("18") << "time" << "9 0" << 4 << "Please Enter only Numeric value for Maximimum Time" << "Exam Time" << mt;
        QTest::newRow("19") << "time" << "1000" << 4 << "Please Specify the Time Less than 1000 Minutes" << "Exam Time" << mt;
        QTest::newRow("20") << "time" << "0" << 4 << "Maximum time cannot be less than or equal to zero" << "Exam Time" << mt;
    }
    void configChecks() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, examsDef);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, focus);
        // Baseline values pass every check, so each row's message comes only from the one field it
        // changes.
        ExamSetup::ConfigValues v;
        v.examName = QStringLiteral("Test Exam");
        v.exams = QString::number(examsDef);
        v.nofQues = QStringLiteral("60");
        v.passPer = QStringLiteral("70");
        v.maxScore = QStringLiteral("1000");
        v.maxTime = QStringLiteral("90");
        // An unknown or empty field name leaves target null and the baseline unchanged.
        QString* target = field == QLatin1String("name")    ? &v.examName
                          : field == QLatin1String("exams") ? &v.exams
                          : field == QLatin1String("ques")  ? &v.nofQues
                          : field == QLatin1String("pass")  ? &v.passPer
                          : field == QLatin1String("score") ? &v.maxScore
                          : field == QLatin1String("time")  ? &v.maxTime
                                                            : nullptr;
        if (target) *target = value;
        const ExamSetup::CheckResult r = ExamSetup::checkConfig(v, examsDef);
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.message, message);
        QCOMPARE(r.title, title);
        QCOMPARE(r.field, focus);
    }

    // After storing, the exam name and bs read back as loaded while the new time reads back. The
    // learn and review flags read back off and exam mode and previous on, and Etype, set to L
    // beforehand, reads B.
    void storeConfigWritesOnlyWhatMayChange() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(250)));
        // Etype starts as L so the final check shows that storeConfig rewrites it.
        QVERIFY(Db::exec(QStringLiteral("UPDATE AdminConfig SET Etype = 'L'")));
        ExamSetup::ConfigValues v = ExamSetup::loadConfig();
        QCOMPARE(v.examName, QStringLiteral("Test Exam"));
        v.examName = QStringLiteral("Changed");
        v.bs = QStringLiteral("9");
        v.learnMode = false;
        v.review = false;
        v.maxTime = QStringLiteral("120");
        QVERIFY(ExamSetup::storeConfig(v));
        const ExamSetup::ConfigValues back = ExamSetup::loadConfig();
        QCOMPARE(back.examName, QStringLiteral("Test Exam"));
        QCOMPARE(back.bs, QStringLiteral("1"));
        QCOMPARE(back.maxTime, QStringLiteral("120"));
        QVERIFY(!back.learnMode && back.examMode && !back.review && back.previous);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT Etype FROM AdminConfig")).toString(), QStringLiteral("B"));
    }

    // A 30-question bank puts 10 questions in each of the first three categories (category 1 + i %
    // 3) and none in Empty, the fourth.
    void customList() {
        env = std::make_unique<TestSupport::TempEnvironment>();
        QVERIFY(env->openDatabase(SetupFixture::bank(30)));
        const QList<ExamSetup::CategoryRow> rows = ExamSetup::categoryRows();
        QCOMPARE(rows.size(), 4);
        // The doubled quote in the fixture SQL reads back as one apostrophe.
        QCOMPARE(rows[2].name, QStringLiteral("Admin's Corner"));
        QCOMPARE(rows[0].questions + rows[1].questions + rows[2].questions, 30);
        QCOMPARE(rows[3].questions, 0);
        // Categories are chosen by name. Empty adds no rows, so Cust_Ques holds just category 3's
        // questions.
        QVERIFY(ExamSetup::saveCustomSelection({QStringLiteral("Admin's Corner"), QStringLiteral("Empty")}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Cust_Ques")).toInt(), rows[2].questions);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Cust_Ques WHERE catind <> 3")).toInt(), 0);
        // An empty selection clears the list and still returns true.
        QVERIFY(ExamSetup::saveCustomSelection({}));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Cust_Ques")).toInt(), 0);
        // Selecting every category puts all 30 questions back.
        QVERIFY(ExamSetup::saveAllCategories());
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Cust_Ques")).toInt(), 30);
    }
};

QTEST_MAIN(TestExamSetup)
#include "tst_examsetup.moc"
