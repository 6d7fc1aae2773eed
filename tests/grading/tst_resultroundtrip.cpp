// A saved result reopens as it was saved: exams on a copy of the sample bank, each
// answered through the kinds' own savers in one shape (every option of every testlet
// and simlet sub-question, single choice at every position, several ticks, tiles in
// several slots and slots left empty, typed texts with blanks, colons and non-ASCII
// letters, a hotspot marker at the picture's edges, several tree attachments, a
// router task with its transcript), written to a file, reset, read back through the
// reader's every check and replayed: every answer row, the flags and the score come
// back unchanged.

#include "answering.h"
#include "coresupport.h"
#include "db/database.h"
#include "exam/examdata.h"
#include "grading/grading.h"
#include "grading/resultfile.h"
#include "resultfixture.h"
#include "setup/questionset.h"

#include <QFile>
#include <QtTest>

using TestSupport::TempEnvironment;

namespace {

QList<int> questionsOf(const QString& kind) {
    QList<int> out;
    QSqlQuery q = Db::select(QStringLiteral("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId"), {kind});
    while (q.next()) out << q.value(0).toInt();
    return out;
}

// ---- What a result carries -------------------------------------------------------

// Every answer column the file carries, and the flags; a matching question's option
// order is presentation and not carried, so it is left out.
QString carried() {
    static const char* const reads[] = {
        "SELECT \"Index\", QId, Attempted, Incorrect FROM QuestIds ORDER BY \"Index\"",
        "SELECT Qid, AnsId FROM AnsIds ORDER BY \"Index\"",
        "SELECT QId, Answer FROM AnsSelected ORDER BY rowid",
        "SELECT QId, AnsSrNo, AnsSel FROM DragNDrop ORDER BY QId, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel, AnsRnd FROM dragdroptype ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, AnsSel, AnsRnd FROM DragDropType1 ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, quote(AnsSel) FROM FillNBlankType1 ORDER BY QID, AnsSrNo",
        "SELECT QID, AnsSrNo, quote(AnsSel) FROM FillNBlankType2 ORDER BY QID, AnsSrNo",
        "SELECT QID, CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord ORDER BY QID",
        "SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY Qid, rowid",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Testlet_ScAns ORDER BY Qid, SubQid, AnsId",
        "SELECT Qid, SubQid, AnsId, AnsSel FROM Simlet_Ans ORDER BY Qid, SubQid, AnsId",
        "SELECT QId, \"Index\", CmdTyped FROM Simulator_commands ORDER BY QId, \"Index\"",
    };
    QStringList parts;
    for (const char* r : reads) parts << ResultFixture::dumpQuery(QString::fromLatin1(r));
    return parts.join(QStringLiteral("\n--\n"));
}

QString scoreText() {
    const Grading::Outcome o = Grading::GradeExam(false);
    QStringList rows;
    for (const Grading::CategoryRow& r : o.rows) rows << QStringLiteral("%1:%2%").arg(r.name).arg(r.percent);
    return QStringLiteral("%1 of %2 [%3]").arg(o.score).arg(o.questions).arg(rows.join(u' '));
}

}  // namespace

class TestResultRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("n");
        // Every kind the answering helper knows, in every shape it knows; the kind
        // completeness test holds that list to the registered kinds.
        for (const QString& kind : Answering::kinds())
            for (const Answering::Way& way : Answering::ways(kind))
                QTest::addRow("%s, %s", qPrintable(kind), qPrintable(way.name)) << kind << way.shape << way.n;
    }

    void roundTrip() {
        QFETCH(QString, kind);
        QFETCH(QString, shape);
        QFETCH(int, n);
        TempEnvironment env;
        QVERIFY(env.openSampleBank());

        // An exam of every question of the kind, answered through its saver.
        const QList<int> qids = questionsOf(kind);
        QVERIFY(!qids.isEmpty());
        QVERIFY(ExamData::resetAnswerState());
        {
            Db::Transaction t;
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
            for (int i = 0; i < qids.size(); ++i)
                QVERIFY(Db::exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (?, ?)"), {i + 1, qids[i]}));
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
            QVERIFY(QuestionSet::RandAns(true));
            QVERIFY(t.commit());
        }
        for (int qid : qids) QVERIFY2(Answering::answer(kind, shape, n, qid), qPrintable(QStringLiteral("question %1").arg(qid)));

        const QString answers = carried();
        const QString score = scoreText();
        bool ok = false;
        const QByteArray file = ResultFile::write(&ok);
        QVERIFY(ok);

        // The next exam start clears everything the file carries.
        QVERIFY(ExamData::resetAnswerState());
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
        QVERIFY(carried() != answers);

        ResultFile::Parsed parsed = ResultFile::parse(file, *ResultFile::byteLimit());
        QVERIFY2(!parsed.fault, parsed.fault ? qPrintable(QStringLiteral("line %1: %2").arg(parsed.fault->line).arg(parsed.fault->reason)) : "");
        const std::optional<ResultFile::Fault> contradiction = ResultFile::checkBank(parsed.blocks);
        QVERIFY2(!contradiction,
                 contradiction ? qPrintable(QStringLiteral("line %1: %2").arg(contradiction->line).arg(contradiction->reason)) : "");
        QVERIFY(ResultFile::reopen(parsed.blocks));

        QCOMPARE(carried(), answers);
        QCOMPARE(scoreText(), score);
        QCOMPARE(ResultFile::write(), file);

        // The same file reopened from the results folder as the saved-results list does,
        // also a few bytes at a time, so that every line, line break, character and
        // block is cut somewhere between two pieces.
        const QString name = QStringLiteral("roundtrip");
        {
            QFile saved(ResultFile::filePath(name));
            QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write(file) == file.size());
        }
        for (const qint64 piece : {qint64(1), qint64(2), qint64(3), qint64(7), ResultFile::kPieceBytes}) {
            QVERIFY(ExamData::resetAnswerState());
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM QuestIds")));
            QVERIFY(Db::exec(QStringLiteral("DELETE FROM AnsIds")));
            const ResultFile::Reopened r = ResultFile::reopenFile(name, piece);
            QVERIFY2(r.ok, qPrintable(QStringLiteral("pieces of %1 bytes: %2").arg(piece).arg(r.fault ? r.fault->reason : QString())));
            QCOMPARE(carried(), answers);
            QCOMPARE(ResultFile::write(), file);
        }
    }
};

QTEST_GUILESS_MAIN(TestResultRoundTrip)
#include "tst_resultroundtrip.moc"
