// An exam start leaves nothing of the exam before it in any kind's table, whatever exam
// follows and however the answers got there: every question of a copy of the sample bank
// answered through the kinds' own savers (with the answer orders the windows store and
// the router transcripts), or put back from a saved result; then the next exam is built
// and started.

#include "answering.h"
#include "coresupport.h"
#include "db/database.h"
#include "exam/examdata.h"
#include "grading/resultfile.h"
#include "questions/interactive/dt1rules.h"
#include "setup/questionset.h"
#include "startup/module1.h"

#include <QDir>
#include <QtTest>

using TestSupport::TempEnvironment;

namespace {

// What an exam leaves, one line per kind's table; "0" everywhere once it is cleared.
const char* const kLeft[] = {
    "SELECT count(*) FROM AnsSelected",
    "SELECT count(*) FROM DragNDrop WHERE ifnull(AnsSel, 0) <> 0",
    "SELECT count(*) FROM DragNDrop WHERE ifnull(AnsRand, 0) <> 0",
    "SELECT count(*) FROM dragdroptype WHERE ifnull(AnsSel, 0) <> 0",
    "SELECT count(*) FROM dragdroptype WHERE ifnull(AnsRnd, 0) <> 0",
    "SELECT count(*) FROM DragDropType1 WHERE ifnull(AnsSel, 0) <> 0",
    "SELECT count(*) FROM DragDropType1 WHERE ifnull(AnsRnd, 0) <> 0",
    "SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NOT NULL",
    "SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NOT NULL",
    "SELECT count(*) FROM HsIconCoord",
    "SELECT count(*) FROM TvwAnsSelected",
    "SELECT count(*) FROM Testlet_ScAns WHERE ifnull(AnsSel, 0) <> 0",
    "SELECT count(*) FROM Testlet_ScSubQus WHERE ifnull(score, 0) <> 0",
    "SELECT count(*) FROM Simlet_Ans WHERE ifnull(AnsSel, 0) <> 0",
    "SELECT count(*) FROM Simlet_SubQus WHERE ifnull(Score, 0) <> 0",
    "SELECT count(*) FROM Simulator_commands WHERE ifnull(CmdTyped, 0) <> 0",
    "SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL",
};

QStringList left() {
    QStringList out;
    for (const char* sql : kLeft) out << QStringLiteral("%1 -> %2").arg(QLatin1String(sql)).arg(Db::scalar(QString::fromLatin1(sql)).toInt());
    return out;
}

QStringList cleared() {
    QStringList out;
    for (const char* sql : kLeft) out << QStringLiteral("%1 -> 0").arg(QLatin1String(sql));
    return out;
}

QStringList transcripts() { return QDir(Module1::DataFolderPath() + QStringLiteral("/Simures")).entryList({"*.txt"}, QDir::Files); }

// Every question of the bank as the exam, answered through its kind's saver; each picture
// question also holds the answer order its window stores when it opens.
void answerEveryQuestion() {
    QList<QPair<int, QString>> exam;
    {
        QSqlQuery q = Db::select(QStringLiteral("SELECT QId, QType FROM Questions ORDER BY QId"));
        while (q.next()) exam.append({q.value(0).toInt(), q.value(1).toString()});
    }
    {
        Db::Transaction t;
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        for (int i = 0; i < exam.size(); ++i)
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {i + 1, exam[i].first}));
        QVERIFY(QuestionSet::RandAns(true));
        QVERIFY(t.commit());
    }
    // Each kind's partial answer; testlets and simlets take each option in turn, so
    // some sub-questions score.
    int k = 0;
    for (const auto& [qid, kind] : std::as_const(exam))
        QVERIFY2(Answering::answer(kind, Answering::ways(kind).value(0).shape, 1 + k++ % 4, qid),
                 qPrintable(QStringLiteral("question %1").arg(qid)));
    std::mt19937 rng(3);
    for (const auto& [qid, kind] : std::as_const(exam)) {
        if (kind != u"DT1") continue;
        const Dt1Rules::Question q = Dt1Rules::read(qid);
        QVector<int> offered;
        for (const Dt1Rules::Offered& o : q.offered) offered << o.number;
        QVERIFY(Dt1Rules::storeOrder(qid, q.offered, Dt1Rules::answerOrder(offered, {}, rng)));
    }
}

}  // namespace

class TestExamReset : public QObject {
    Q_OBJECT

private slots:
    void examStartLeavesNothingOfTheExamBefore_data() {
        QTest::addColumn<bool>("reopened");  // the answers were put back from a saved result
        QTest::addColumn<int>("next");       // questions of the next exam (0: none)
        QTest::addColumn<int>("start");      // its first position in QId order
        QTest::newRow("answered, the next exam from the first question") << false << 60 << 1;
        QTest::newRow("answered, the next exam from the last questions") << false << 60 << 219;
        QTest::newRow("answered, an empty exam next") << false << 0 << 1;
        QTest::newRow("reopened, the next exam from the first question") << true << 60 << 1;
    }

    void examStartLeavesNothingOfTheExamBefore() {
        QFETCH(bool, reopened);
        QFETCH(int, next);
        QFETCH(int, start);
        TempEnvironment env;
        QVERIFY(env.openSampleBank());
        answerEveryQuestion();
        if (QTest::currentTestFailed()) return;
        if (reopened) {
            bool ok = false;
            const QByteArray file = ResultFile::write(&ok);
            QVERIFY(ok);
            const ResultFile::Parsed parsed = ResultFile::parse(file, *ResultFile::byteLimit());
            QVERIFY(!parsed.fault);
            QVERIFY(ResultFile::reopen(parsed.blocks));
        }
        // Something of every kind is left to clear, transcripts too (a reopened result keeps
        // them); a result carries no sub-question scores, so a reopened one has none.
        for (const QString& line : left())
            if (!reopened || !line.contains(QLatin1String("SubQus")))
                QVERIFY2(!line.endsWith(QLatin1String("-> 0")), qPrintable(line));
        QVERIFY(!transcripts().isEmpty());

        // The next exam is built, then its window starts it.
        if (next > 0) {
            const QuestionSet::Result built = QuestionSet::FetchQuest(QuestionSet::Source::Questions, next, false, false, start);
            QVERIFY(built.ok);
            QCOMPARE(built.placed, next);
        } else {
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        }
        QVERIFY(ExamData::resetAnswerState());
        QCOMPARE(left(), cleared());
        QCOMPARE(transcripts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestExamReset)
#include "tst_examreset.moc"
