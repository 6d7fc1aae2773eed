// The synthetic bank used by benchmarks and tests is a sound bank of any size,
// and a large one is written quickly.

#include "bankcheck.h"
#include "bankformat.h"
#include "db/database.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QtTest>

using TestSupport::TempEnvironment;

// Each private slot runs as one test case, and a slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestBankSynthetic : public QObject {
    Q_OBJECT

private slots:
    // The rows cover one question spread over nine categories, fewer questions than categories so
    // that some categories stay empty, a single category, and a few thousand questions.
    void passesTheBankCheck_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("categories");
        QTest::newRow("one question") << 1 << 9;
        QTest::newRow("fewer questions than categories") << 7 << 9;
        QTest::newRow("one category") << 40 << 1;
        QTest::newRow("a few thousand") << 3000 << 9;
    }
    void passesTheBankCheck() {
        QFETCH(int, count);
        QFETCH(int, categories);
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        QString error;
        QVERIFY2(Bank::writeSynthetic(Db::gcnnDB(), count, categories, 7u, &error), qPrintable(error));
        BankCheck::Stats stats;
        const QStringList problems = BankCheck::problems(Db::gcnnDB(), env.root(), &stats);
        // Only the first twenty problems are printed, so the failure message stays readable on a
        // large bank.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 20).join(u'\n')));
        QCOMPARE(stats.questions, count);
        // Integer division gives the expected multi count: 7 questions give 1, 1 gives 0, and 3000
        // give 750.
        QCOMPARE(stats.multi, count / 4);
        // With 7 questions and 9 categories only 7 categories can hold a question. The Categories
        // table must still have all 9 rows, which the next line checks.
        QCOMPARE(stats.categoriesInUse, qMin(count, categories));
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Categories")).toInt(), categories);
    }

    void sameSeedSameBank() {
        auto correctOptions = [](quint32 seed) {
            TempEnvironment env;
            QString error;
            // A failed write returns an empty list. The check after the first call catches this,
            // because two empty lists would otherwise compare equal.
            if (!env.openDatabase() || !Bank::writeSynthetic(Db::gcnnDB(), 200, 9, seed, &error)) return QStringList();
            QStringList rows;
            QSqlQuery q = Db::select(QStringLiteral("SELECT QId, \"Index\" FROM Answers WHERE CorrectAns = 1 ORDER BY QId, \"Index\""));
            while (q.next()) rows << q.value(0).toString() + u'.' + q.value(1).toString();
            return rows;
        };
        const QStringList first = correctOptions(11u);
        QVERIFY(!first.isEmpty());
        QCOMPARE(correctOptions(11u), first);
    }

    // Measured once with a loose bound: the point is seconds, not minutes.
    void hundredThousandInSeconds() {
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        QElapsedTimer clock;
        clock.start();
        QString error;
        QVERIFY2(Bank::writeSynthetic(Db::gcnnDB(), 100000, 9, 20261212u, &error), qPrintable(error));
        const qint64 ms = clock.elapsed();
        qInfo("100000 synthetic questions written in %lld ms", ms);
#ifndef __SANITIZE_ADDRESS__  // sanitizers slow every access severalfold: the bound says nothing there
        QVERIFY2(ms < 20000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
#endif
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Questions")).toInt(), 100000);
        // The test expects four answer rows for each question.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT COUNT(*) FROM Answers")).toInt(), 400000);
    }
};

QTEST_MAIN(TestBankSynthetic)
#include "tst_banksynthetic.moc"
