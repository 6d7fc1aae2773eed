// The arithmetic of grading, without a database: category percentages with their
// per-question rounding, the score values of both modes, pass or fail, the pass
// marker and the bar.

#include "grading/grading.h"

#include <QtTest>

// Declared so that QList<double> can serve as a data column type in categoryPercent.
Q_DECLARE_METATYPE(QList<double>)

class TestGradingArithmetic : public QObject {
    Q_OBJECT

private slots:
    // One category: its credits in order give the counter after each and the percentage.
    void categoryPercent_data() {
        // The counter is the running credit rounded half to even after every question, so ties
        // land differently by position. 0.5 then 0.5 stays at 0, but 1, 0.5, 0.5 goes 1, then 1.5
        // to 2, then 2.5 to 2.
        QTest::addColumn<QList<double>>("credits");
        QTest::addColumn<QList<int>>("counters");
        QTest::addColumn<int>("percent");
        // Builds eight credits: the first `right` of them are 1 and the rest 0.
        const auto eight = [](int right) {
            QList<double> c(8, 0.0);
            for (int i = 0; i < right; ++i) c[i] = 1.0;
            return c;
        };
        // 1 of 8 is 12.5%, rounded half to even to 12; 3 of 8, 37.5, goes to 38; 5 of 8, 62.5,
        // goes to 62.
        QTest::newRow("8 questions, 1 right") << eight(1) << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << 12;
        QTest::newRow("8 questions, 3 right") << eight(3) << QList<int>{1, 2, 3, 3, 3, 3, 3, 3} << 38;
        QTest::newRow("8 questions, 5 right") << eight(5) << QList<int>{1, 2, 3, 4, 5, 5, 5, 5} << 62;
        QTest::newRow("two half testlets") << QList<double>{0.5, 0.5} << QList<int>{0, 0} << 0;
        QTest::newRow("a right one, then two half testlets") << QList<double>{1, 0.5, 0.5} << QList<int>{1, 2, 2} << 67;
        QTest::newRow("two half testlets, then a right one") << QList<double>{0.5, 0.5, 1} << QList<int>{0, 0, 1} << 33;
        // A credit of 3 adds only 1 and -1 adds nothing, leaving 1 of 2, so 50.
        QTest::newRow("credit beyond 1 counts as 1") << QList<double>{3.0, -1.0} << QList<int>{1, 1} << 50;
        // An empty tally reports 0 percent.
        QTest::newRow("no questions") << QList<double>{} << QList<int>{} << 0;
    }
    void categoryPercent() {
        QFETCH(QList<double>, credits);
        QFETCH(QList<int>, counters);
        QFETCH(int, percent);
        Grading::CategoryTally t;
        QList<int> seen;
        // Feeds the credits one at a time, keeping the counter after each add.
        for (double c : credits) {
            t.add(c);
            seen << t.correct;
        }
        QCOMPARE(seen, counters);
        // questions counts every add, right or not.
        QCOMPARE(t.questions, int(credits.size()));
        QCOMPARE(t.percent(), percent);
    }

    // Score values: the score (total credit) over the questions, with the configuration.
    void scores_data() {
        QTest::addColumn<bool>("examMode");
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("maxScore");
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("scoreObt");
        QTest::addColumn<int>("perObt");
        QTest::addColumn<int>("passScore");
        QTest::addColumn<int>("shownMax");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("passed");
        // Learn mode scales the rounded percentage: 2 of 3 is 66.7%, rounded to 67, and 67 × 1000
        // / 100 gives 670, not 667. passScore is 70 × 1000 / 100 = 700, and gradePoints stays 0 in
        // this mode.
        QTest::newRow("learn, 2 of 3 at 70") << false << 2.0 << 3 << 1000 << 70 << 670 << 67 << 700 << 1000 << 0 << false;
        QTest::newRow("learn, all right") << false << 3.0 << 3 << 1000 << 70 << 1000 << 100 << 700 << 1000 << 0 << true;
        QTest::newRow("learn, empty exam") << false << 0.0 << 0 << 1000 << 70 << 0 << 0 << 700 << 1000 << 0 << false;
        QTest::newRow("learn, equal to the pass mark") << false << 7.0 << 10 << 1000 << 70 << 700 << 70 << 700 << 1000 << 0 << true;
        // Exam mode rounds the credit to whole points first and works from them: 45 of 60 is 75%,
        // giving 750.
        QTest::newRow("exam, 45 of 60") << true << 45.0 << 60 << 1000 << 70 << 750 << 75 << 700 << 1000 << 45 << true;
        // 44.5 rounds half to even to 44 points. 44/60 of 1000 is 733.3, shown as 733, while the
        // percentage is 73, so the score is not the percentage times ten here.
        QTest::newRow("exam, 44.5 counts 44") << true << 44.5 << 60 << 1000 << 70 << 733 << 73 << 700 << 1000 << 44 << true;
        QTest::newRow("exam, 45.5 counts 46") << true << 45.5 << 60 << 1000 << 70 << 767 << 77 << 700 << 1000 << 46 << true;
        // Points stop at n, so a credit of 64 on 60 questions gives 60 points, 1000 and 100%.
        QTest::newRow("exam, more than n") << true << 64.0 << 60 << 1000 << 70 << 1000 << 100 << 700 << 1000 << 60 << true;
        QTest::newRow("exam, 41 of 60 fails") << true << 41.0 << 60 << 1000 << 70 << 683 << 68 << 700 << 1000 << 41 << false;
        // 42 of 60 is exactly 70%, and a percentage equal to the pass mark passes; 41 gives 68 and
        // fails.
        QTest::newRow("exam, equal to the pass mark") << true << 42.0 << 60 << 1000 << 70 << 700 << 70 << 700 << 1000 << 42 << true;
        // An empty exam gives zeros and a fail in both modes.
        QTest::newRow("exam, empty exam") << true << 0.0 << 0 << 1000 << 70 << 0 << 0 << 700 << 1000 << 0 << false;
    }
    void scores() {
        QFETCH(bool, examMode);
        QFETCH(double, score);
        QFETCH(int, n);
        QFETCH(int, maxScore);
        QFETCH(int, pass);
        const Grading::Config config{maxScore, pass};
        const Grading::Scores s = examMode ? Grading::examModeScores(float(score), n, config)
                                           : Grading::learnModeScores(float(score), n, config);
        QTEST(s.scoreObt, "scoreObt");
        QTEST(s.perObt, "perObt");
        QTEST(s.passScore, "passScore");
        QTEST(s.maxScore, "shownMax");
        QTEST(s.gradePoints, "points");
        // passed is judged on the rounded percentage, not on the score.
        QTEST(Grading::passed(s.perObt, pass), "passed");
    }

    // The marker stands on the ruler at the pass percentage, with no jump anywhere
    // (a scale starting 300 twips into the frame).
    void marker_data() {
        // The ruler is 5900 twips wide, 59 per percent, so the marker's left edge is 300 + pass ×
        // 59, which is 6200 at 100.
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("left");
        QTest::newRow("0") << 0 << 300;
        QTest::newRow("49") << 49 << 300 + 49 * 59;
        QTest::newRow("50") << 50 << 300 + 50 * 59;
        QTest::newRow("70") << 70 << 300 + 70 * 59;
        QTest::newRow("100") << 100 << 300 + 5900;
    }
    void marker() {
        QFETCH(int, pass);
        QTEST(Grading::markerLeftTwips(pass, 300), "left");
        // One step of the pass mark moves the marker by one percent of the ruler.
        if (pass > 0) QCOMPARE(Grading::markerLeftTwips(pass, 300) - Grading::markerLeftTwips(pass - 1, 300), 59);
    }

    // The bar along a scale at 300 twips: obtained and remaining parts together
    // span the ruler's 0 to 100, and the obtained part ends where that percentage
    // stands on the ruler.
    void bar_data() {
        // Both parts use 59 twips per percent. At 67 the obtained part starts at 300 and is 67 ×
        // 59 = 3953 wide; the rest starts at 4253 and is 33 × 59 = 1947 wide.
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("passShown");
        QTest::addColumn<bool>("failShown");
        QTest::addColumn<QList<int>>("pass");  // left, width
        QTest::addColumn<QList<int>>("fail");
        // At 0 only the remaining part shows, and at 100 only the obtained one; each then spans
        // the full 5900.
        QTest::newRow("0") << 0 << false << true << QList<int>{} << QList<int>{300, 5900};
        QTest::newRow("100") << 100 << true << false << QList<int>{300, 5900} << QList<int>{};
        QTest::newRow("67") << 67 << true << true << QList<int>{300, 3953} << QList<int>{4253, 1947};
        QTest::newRow("1") << 1 << true << true << QList<int>{300, 59} << QList<int>{359, 5841};
        QTest::newRow("99") << 99 << true << true << QList<int>{300, 5841} << QList<int>{6141, 59};
    }
    void bar() {
        QFETCH(int, percent);
        QFETCH(bool, passShown);
        QFETCH(bool, failShown);
        QFETCH(QList<int>, pass);
        QFETCH(QList<int>, fail);
        const Grading::Bar b = Grading::barGeometry(percent, 300);
        QCOMPARE(b.passShown, passShown);
        QCOMPARE(b.failShown, failShown);
        // Left and width are compared only for parts that are shown, so the empty lists of hidden
        // parts are never read.
        if (passShown) QCOMPARE((QList<int>{b.passLeft, b.passWidth}), pass);
        if (failShown) QCOMPARE((QList<int>{b.failLeft, b.failWidth}), fail);
        // percentTwips gives where a percentage stands on the ruler, 300 + percent × 59, so the
        // obtained part must end exactly there.
        if (passShown) QCOMPARE(b.passLeft + b.passWidth, Grading::percentTwips(percent, 300));
    }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // Ties go to the even neighbour: 12.5 to 12, 37.5 to 38, 2.5 to 2, 0.5 to 0. 66.67 is not
        // a tie and rounds to 67.
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("37.5") << 37.5 << 38;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("66.67") << 66.67 << 67;
    }
    void rounding() {
        QFETCH(double, value);
        QTEST(Grading::roundHalfEven(value), "rounded");
    }

    // The exam date and time in the report's form, from every form the run state holds.
    void dateAndTime_data() {
        // The first row reads 03-07-2025 as month, day, year, giving 7 Mar 2025. Text already in
        // the shown form passes through, and a twelve-hour time becomes 24-hour, 1:02:03 PM to
        // 13:02:03.
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("time");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("shownTime");
        QTest::newRow("as the mode window records them")
            << QVariant(QStringLiteral("03-07-2025")) << QVariant(QTime(9, 5, 7)) << "7 Mar 2025" << "09:05:07";
        QTest::newRow("already shown once") << QVariant(QStringLiteral("7 Mar 2025")) << QVariant(QStringLiteral("09:05:07"))
                                            << "7 Mar 2025" << "09:05:07";
        QTest::newRow("date values") << QVariant(QDate(2024, 12, 31)) << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 0)))
                                     << "31 Dec 2024" << "23:00:00";
        QTest::newRow("twelve-hour text") << QVariant(QStringLiteral("2024-01-02")) << QVariant(QStringLiteral("1:02:03 PM"))
                                          << "2 Jan 2024" << "13:02:03";
    }
    void dateAndTime() {
        QFETCH(QVariant, date);
        QFETCH(QVariant, time);
        // English month names whatever the locale.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString d = Grading::reportDate(date);
        const QString t = Grading::reportTime(time);
        QLocale::setDefault(before);
        QTEST(d, "shownDate");
        QTEST(t, "shownTime");
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestGradingArithmetic)
#include "tst_gradingarithmetic.moc"
