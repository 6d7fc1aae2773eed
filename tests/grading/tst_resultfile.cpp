// The result file without windows: the writer's exact output for every kind, the
// replay of a file over another exam, the older file form, the reader's refusals,
// and the file names.

#include "db/database.h"
#include "exam/examdata.h"
#include "grading/resultfile.h"
#include "resultfixture.h"
#include "coresupport.h"

#include <QDir>
#include <climits>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <sys/stat.h>
#include <thread>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;

// QtTest runs each private slot as a test, calling init before and cleanup after every one (and
// every data row), so each test starts on a fresh temporary environment whose database holds the
// all-kinds fixture bank. The two helpers write raw bytes under a result name and check a refusal
// against the exam's own file.
class TestResultFile : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Writes the bytes to the path ResultFile::filePath gives for the name, replacing any earlier
    // content. The QFile closes when it leaves scope, so the bytes are on disk before the caller
    // reads them.
    void writeResult(const QString& name, const QByteArray& bytes) {
        QFile f(ResultFile::filePath(name));
        // A failed QVERIFY returns from this helper only; the calling test goes on, and its later
        // checks then fail on the missing file.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The exam's whole file reopens; with `count` lines from `line` on replaced it is
    // refused at faultLine for the reason given, and nothing changes.
    void expectRefused(int line, int count, const QByteArray& replacement, int faultLine, const QString& reason) {
        // The current exam's file is split on LF alone, so each element keeps its trailing CR;
        // element i is file line i + 1.
        QList<QByteArray> lines = ResultFile::write().split('\n');
        // The replaced lines must lie inside the file, or the removal below would run past its
        // end.
        QVERIFY(line + count - 1 <= lines.size());
        // The unaltered file is read first and must be accepted, so a refusal below comes from the
        // replacement alone.
        writeResult(QStringLiteral("whole"), lines.join('\n'));
        const ResultFile::Parsed whole = ResultFile::readFile(QStringLiteral("whole"));
        QVERIFY2(!whole.fault, whole.fault ? qPrintable(whole.fault->reason) : "");

        // The line numbers are 1-based and the list is 0-based, hence line - 1.
        lines.remove(line - 1, count);
        lines.insert(line - 1, replacement + "\r");
        writeResult(QStringLiteral("doctored"), lines.join('\n'));
        // The answer tables are snapshotted so the last check proves that reading a refused file
        // wrote nothing.
        const QString before = ResultFixture::dumpAnswers();
        const ResultFile::Parsed parsed = ResultFile::readFile(QStringLiteral("doctored"));
        // A refusal must carry a fault and no blocks at all. Partial results are not accepted.
        QVERIFY(parsed.fault);
        QVERIFY(parsed.blocks.isEmpty());
        // The reason is matched as a substring; the line number must match exactly.
        QVERIFY2(parsed.fault->reason.contains(reason), qPrintable(parsed.fault->reason));
        QCOMPARE(parsed.fault->line, faultLine);
        QCOMPARE(ResultFixture::dumpAnswers(), before);
    }

private slots:
    // The environment is built anew for every test and data row, so the changes one test makes
    // never reach the next.
    void init() {
        env = std::make_unique<TempEnvironment>();
        // kAllKinds is passed as Latin-1 text and opened as the database of every test.
        QVERIFY(env->openDatabase(QString::fromLatin1(ResultFixture::kAllKinds)));
    }
    // Resetting the pointer destroys the environment before the next test's init builds a new one.
    void cleanup() { env.reset(); }

    // Every kind's keys, separators, flags, nulls and texts, in exam order, byte for byte.
    void writerGivesTheFixtureFile() {
        // The writer reports success through the pointer as well as by returning the bytes.
        bool ok = false;
        const QByteArray written = ResultFile::write(&ok);
        QVERIFY(ok);
        // The stored file is the byte-for-byte expectation for the fixture bank. The emptiness
        // check makes sure the data file was actually read.
        const QByteArray expected = ResultFixture::readData(QStringLiteral("allkinds.erf"));
        QVERIFY(!expected.isEmpty());
        // On a mismatch the lines are compared one by one, so the failure names the first
        // differing line, 1-based, with both texts instead of two large blobs.
        if (written != expected) {
            const QList<QByteArray> a = written.split('\n'), b = expected.split('\n');
            for (int i = 0; i < std::min(a.size(), b.size()); ++i)
                QVERIFY2(a[i] == b[i], qPrintable(QStringLiteral("line %1: %2 / %3").arg(i + 1).arg(QString::fromUtf8(a[i]), QString::fromUtf8(b[i]))));
            // The line counts are compared only after every shared line matched. This catches a
            // tail that is missing from one side or added to it.
            QCOMPARE(a.size(), b.size());
        }
        // One exam always gives the same file.
        QCOMPARE(ResultFile::write(), written);
    }

    // The file replayed over another exam gives back the fixture's answers and flags;
    // the state the file does not carry is reset as at an exam start.
    void replayOverAnotherExam() {
        // The fixture's answers are kept as the target that the replay must restore.
        const QString before = ResultFixture::dumpAnswers();
        // The bytes are written from the fixture state, before the tables are changed below.
        const QByteArray file = ResultFile::write();
        // These statements turn the tables into another exam's state. They change the question
        // order and attempted flags, the options and choices, matching and drag orders, typed
        // text, the marker, tree links, sub-question ticks and scores, the typed commands and the
        // transcript name.
        static const char* const otherExam[] = {
            "DELETE FROM QuestIds", "INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (1, 114, 1), (2, 101, 0)",
            "DELETE FROM AnsIds", "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 1, 114), (2, 2, 114)",
            "DELETE FROM AnsSelected", "INSERT INTO AnsSelected (QId, Answer) VALUES (114, 2), (101, 4)",
            "UPDATE DragNDrop SET AnsSel = 5, AnsRand = 7 WHERE QId = 103", "UPDATE DragNDrop SET AnsSel = 5 WHERE QId = 106",
            "UPDATE dragdroptype SET AnsSel = 9, AnsRnd = 9", "UPDATE DragDropType1 SET AnsSel = 9, AnsRnd = 9",
            "UPDATE FillNBlankType1 SET AnsSel = 'zzz'", "UPDATE FillNBlankType2 SET AnsSel = 'zzz'",
            "UPDATE HsIconCoord SET CtlTop = 1, CtlLeft = 2, CtlPath = 'other'",
            "DELETE FROM TvwAnsSelected", "INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (110, 1, 5)",
            "UPDATE Testlet_ScAns SET AnsSel = 1 - AnsSel", "UPDATE Simlet_Ans SET AnsSel = 1",
            "UPDATE Testlet_ScSubQus SET score = 5", "UPDATE Simlet_SubQus SET Score = 5",
            "UPDATE Simulator_commands SET CmdTyped = 1", "UPDATE Simulator_Confpath SET Simuresfilename = '11342'",
        };
        // Each statement must succeed, or the comparison below would not start from the other
        // exam.
        for (const char* s : otherExam) QVERIFY(Db::exec(QString::fromLatin1(s)));
        // The transcript lives under the data folder's Simures as the Simuresfilename value plus
        // ".txt". It is made empty here only so its survival can be checked.
        const QString transcript = env->dataFolder() + QStringLiteral("/Simures/11342.txt");
        QFile t(transcript);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.close();
        // The tables must really differ from the fixture, or restoring them would prove nothing.
        QVERIFY(ResultFixture::dumpAnswers() != before);

        // parse works on the bytes in memory, with no file involved.
        const ResultFile::Parsed parsed = ResultFile::parse(file);
        QVERIFY2(!parsed.fault, parsed.fault ? qPrintable(parsed.fault->reason) : "");
        // The fixture bank has 14 questions, and each gives one block.
        QCOMPARE(parsed.blocks.size(), 14);
        // reopen writes the parsed blocks back into the tables.
        QVERIFY(ResultFile::reopen(parsed.blocks));

        // The unanswered blank comes back as empty text, the others exactly as typed.
        QString expected = before;
        // In the dump, each typed answer reads as question, slot and quoted value, so NULL and
        // empty text can be told apart.
        expected.replace(QStringLiteral("107|3|NULL"), QStringLiteral("107|3|''"));
        // A line break typed into an answer comes back as blanks.
        expected.replace(QStringLiteral("108|2|'e0\r\nx'"), QStringLiteral("108|2|'e0  x'"));
        // Apart from the two changes above, the restored tables equal the fixture's exactly.
        QCOMPARE(ResultFixture::dumpAnswers(), expected);
        // The leading and trailing blanks in " OSPF " must survive the round trip.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 107 AND AnsSrNo IN (1, 2) "
                                                        "ORDER BY AnsSrNo")),
                 QStringLiteral("10:30\n OSPF "));
        // Not carried: bookmarks, the marker's hit flag, sub-question scores.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT sum(Bookmarked) FROM QuestIds")), QStringLiteral("0"));
        // The marker's hit flag reads 0 after reopen, so reopen clears it even though the file
        // does not carry it.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT AnsCor FROM HsIconCoord")), QStringLiteral("0"));
        // The statements above set every score to 5, so a sum of 0 shows that reopen cleared the
        // scores rather than leaving them.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT sum(score) FROM Testlet_ScSubQus")), QStringLiteral("0"));
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT sum(Score) FROM Simlet_SubQus")), QStringLiteral("0"));
        // The transcript of the exam taken before stays, by name and file.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath")), QStringLiteral("11342"));
        // The empty transcript file made above must still be there.
        QVERIFY(QFile::exists(transcript));
        // The matching order of a kind the file does not list stays.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT AnsRand FROM DragNDrop WHERE QId = 106 ORDER BY AnsSrNo")),
                 QStringLiteral("2\n3\n1"));
        // Writing again gives the same file.
        QCOMPARE(ResultFile::write(), file);
    }

    // Reopening a result keeps the transcript of the exam just taken, by name and
    // file, also when reopened twice; the next exam start clears both.
    void reopenKeepsTranscripts() {
        // The transcript is named as the exam just taken would name it.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Simulator_Confpath SET Simuresfilename = '11307'")));
        // The transcript gets known bytes so its content, and not just its name, can be checked
        // after reopening.
        const QString transcript = env->dataFolder() + QStringLiteral("/Simures/11307.txt");
        {
            // The inner scope closes the file, so the bytes are flushed before reopen runs.
            QFile t(transcript);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("R1>enable\r\n");
        }
        // The blocks come from the current state's own file, so reopening them changes no answer.
        const ResultFile::Parsed parsed = ResultFile::parse(ResultFile::write());
        QVERIFY(!parsed.fault);
        // Reopening twice proves the second pass keeps the transcript as well as the first.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(ResultFile::reopen(parsed.blocks));
            // The transcript name must stay the same after every reopen.
            QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT Simuresfilename FROM Simulator_Confpath")), QStringLiteral("11307"));
            QFile t(transcript);
            // The file must still hold the same bytes.
            QVERIFY(t.open(QIODevice::ReadOnly));
            QCOMPARE(t.readAll(), QByteArray("R1>enable\r\n"));
        }
        // Starting the next exam must clear the name and delete the file.
        QVERIFY(ExamData::resetAnswerState());
        // quote() prints NULL for a missing value and '' for empty text, so this checks for NULL
        // and not for an empty name.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT quote(Simuresfilename) FROM Simulator_Confpath")), QStringLiteral("NULL"));
        // The transcript file is gone after the exam start.
        QVERIFY(!QFile::exists(transcript));
    }

    // A file as the older program wrote it: both key styles, CR LF, Windows-1252, and
    // typed answers cut at a colon.
    void olderFileReopens() {
        // QFile::copy does not overwrite an existing file. The test relies on the fresh
        // environment, where the name is free.
        QVERIFY(QFile::copy(ResultFixture::dataPath(QStringLiteral("user1_1510_0907.erf")),
                            ResultFile::filePath(QStringLiteral("user1_1510_0907"))));
        // The older file is read from disk, so its CR LF line ends and Windows-1252 bytes reach
        // the reader unchanged.
        const ResultFile::Parsed parsed = ResultFile::readFile(QStringLiteral("user1_1510_0907"));
        QVERIFY2(!parsed.fault, parsed.fault ? qPrintable(parsed.fault->reason) : "");
        QVERIFY(ResultFile::reopen(parsed.blocks));
        // The question order and the attempted and incorrect flags come from the older file.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT \"Index\", QId, Attempted, Incorrect FROM QuestIds ORDER BY \"Index\"")),
                 QStringLiteral("1|101|1|0\n2|107|1|0\n3|109|0|1\n4|113|1|0"));
        // The option order comes back as 1 to 4.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT \"Index\", AnsId FROM AnsIds ORDER BY \"Index\"")),
                 QStringLiteral("1|1\n2|2\n3|3\n4|4"));
        // One chosen answer is restored for question 101.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT QId, Answer FROM AnsSelected")), QStringLiteral("101|1"));
        // The Windows-1252 byte comes back as é. The rows read '10', 'café', empty text and NULL,
        // in slot order.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT quote(AnsSel) FROM FillNBlankType1 ORDER BY AnsSrNo")),
                 QStringLiteral("'10'\n'caf\u00e9'\n''\nNULL"));
        // Every marker field comes back from the older file's marker lines.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath FROM HsIconCoord")),
                 QStringLiteral("imgMarker|Image|1200|300|240|240|Imageicon.jpg"));
        // Only command 3 is marked as typed.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT \"Index\" FROM Simulator_commands WHERE CmdTyped = 1")), QStringLiteral("3"));
        // No tree links are left after the older file reopens.
        QCOMPARE(ResultFixture::dumpQuery(QStringLiteral("SELECT count(*) FROM TvwAnsSelected")), QStringLiteral("0"));
    }

    // The bytes of a router session kept with the result go in a line of the task's
    // block; the reader gives them back, and the rest of the file is as without it.
    void sessionLineRoundTrip() {
        // The plain file is the reference for everything the session line must leave alone.
        bool ok = false;
        const QByteArray plain = ResultFile::write(&ok);
        QVERIFY(ok);
        // The map holds the question id and the session's byte count, here 10485760 bytes for
        // question 113.
        const QByteArray file = ResultFile::write(&ok, {{113, 10485760}});
        QVERIFY(ok);
        QList<QByteArray> lines = file.split('\n');
        QCOMPARE(lines.value(133), QByteArray("session : 10485760\r"));  // after the task's "ansid" lines
        lines.removeAt(133);
        // With that one line taken out, the file equals the plain one, so the session line adds
        // nothing else.
        QCOMPARE(lines.join('\n'), plain);

        // The file goes to disk so the reader and keptRecord work on a file by name.
        writeResult(QStringLiteral("kept"), file);
        const ResultFile::Parsed parsed = ResultFile::readFile(QStringLiteral("kept"));
        QVERIFY2(!parsed.fault, parsed.fault ? qPrintable(parsed.fault->reason) : "");
        // Only block 113 carries keptBytes, and it holds the written count.
        for (const ResultFile::Block& b : parsed.blocks) {
            QCOMPARE(b.keptBytes.has_value(), b.qid == 113);
            if (b.keptBytes) QCOMPARE(*b.keptBytes, 10485760);
        }
        // keptRecord gives the map from question id to bytes read from the named file.
        const ResultFile::KeptRecord record = ResultFile::keptRecord(QStringLiteral("kept"));
        QVERIFY(!record.fault);
        QCOMPARE(record.bytes, (QHash<int, qint64>{{113, 10485760}}));
        // The fault is dereferenced directly, so a missing file must always produce one.
        QCOMPARE(ResultFile::keptRecord(QStringLiteral("gone")).fault->reason, QStringLiteral("the file is missing"));

        // The session changes nothing that is put back.
        const QString before = ResultFixture::dumpAnswers();
        // reopenFile reads the named file and puts its blocks back in one call.
        QVERIFY(ResultFile::reopenFile(QStringLiteral("kept")).ok);
        // These are the same two changes as in the replay: NULL becomes empty text and CR LF
        // becomes two blanks.
        QString expected = before;
        expected.replace(QStringLiteral("107|3|NULL"), QStringLiteral("107|3|''"));
        expected.replace(QStringLiteral("108|2|'e0\r\nx'"), QStringLiteral("108|2|'e0  x'"));
        QCOMPARE(ResultFixture::dumpAnswers(), expected);
    }

    // ---- Refusals ------------------------------------------------------------

    void refusals_data() {
        // Each row gives the bytes of a file and the line the refusal must name.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        // s is a complete header for single-choice question 101, with its four keys in the order
        // the reader demands. Several rows below add lines after it.
        const QByteArray s = "qid : 101\r\nqtype : S\r\nattempted : True\r\nincorrect : False\r\n";
        QTest::newRow("no colon") << QByteArray("qid : 101\r\nqtype S\r\n") << 2;
        QTest::newRow("blocks out of order") << QByteArray("qid : 101\r\nattempted : True\r\nqtype : S\r\nincorrect : False\r\n") << 2;
        QTest::newRow("answer line before qid") << QByteArray("ansid : 1\r\n") + s << 1;
        QTest::newRow("qid twice") << s + "ansid : 1\r\n" + s << 6;
        QTest::newRow("not a number") << QByteArray("qid : abc\r\n") << 1;
        QTest::newRow("overflow") << s + "ansid : 2147483648\r\n" << 5;
        QTest::newRow("a fraction") << s + "selansid : 1.5\r\n" << 5;
        QTest::newRow("attempted : maybe") << QByteArray("qid : 101\r\nqtype : S\r\nattempted : maybe\r\n") << 3;
        QTest::newRow("anssel before ansid")
            << QByteArray("qid : 107\r\nqtype : F1\r\nattempted : True\r\nincorrect : False\r\nanssel:x\r\n") << 5;
        QTest::newRow("testlet anssel before scsubqid")
            << QByteArray("qid : 111\r\nqtype : TL\r\nattempted : True\r\nincorrect : False\r\nansid:1\r\nanssel:1\r\n") << 6;
        QTest::newRow("Path without its marker")
            << QByteArray("qid : 109\r\nqtype : HS\r\nattempted : True\r\nincorrect : False\r\nName:m\r\nPath:x\r\n") << 6;
        QTest::newRow("marker measure not a number")
            << QByteArray("qid : 109\r\nqtype : HS\r\nattempted : True\r\nincorrect : False\r\nName:m\r\nType:t\r\nTop:inf\r\n") << 7;
        QTest::newRow("QId not in the bank")
            << s + "ansid : 1\r\nansid : 2\r\nansid : 3\r\nansid : 4\r\nqid : 555\r\nqtype : S\r\nattempted : True\r\nincorrect : False\r\n" << 9;
        // The explicit length keeps the embedded NUL, which a plain C string would end at.
        QTest::newRow("NUL bytes") << QByteArray("qid : 101\r\nqtype : S\r\natt\0mpted : True\r\n", 36) << 3;
        QTest::newRow("empty file") << QByteArray() << 1;
        QTest::newRow("blanks only") << QByteArray(" \r\n\r\n") << 1;
        QTest::newRow("cut short inside a block") << QByteArray("qid : 101\r\nqtype : S\r\n") << 2;
        QTest::newRow("cut short inside a marker")
            << QByteArray("qid : 109\r\nqtype : HS\r\nattempted : True\r\nincorrect : False\r\nName:m\r\nType:t") << 6;
        // sim is a complete header for simulation question 113, the kind that may carry a session
        // line.
        const QByteArray sim = "qid : 113\r\nqtype : SIM\r\nattempted : True\r\nincorrect : False\r\n";
        QTest::newRow("session bytes not a number") << sim + "session : ten\r\n" << 5;
        QTest::newRow("session bytes negative") << sim + "session : -10\r\n" << 5;
        QTest::newRow("a second session line") << sim + "session : 10\r\nansid : 2\r\nsession : 10\r\n" << 7;
        QTest::newRow("session line inside the header") << QByteArray("qid : 113\r\nqtype : SIM\r\nsession : 10\r\n") << 3;
    }
    void refusals() {
        // The bytes go through a file, so the reading path from disk is the one tested.
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        writeResult(QStringLiteral("bad"), bytes);
        // A refused file must leave the tables as they were.
        const QString before = ResultFixture::dumpAnswers();
        const ResultFile::Parsed parsed = ResultFile::readFile(QStringLiteral("bad"));
        QVERIFY(parsed.fault);
        QVERIFY(parsed.blocks.isEmpty());
        QCOMPARE(parsed.fault->line, line);
        // Every refusal must give some reason, even where the row does not name one.
        QVERIFY(!parsed.fault->reason.isEmpty());
        QCOMPARE(ResultFixture::dumpAnswers(), before);
    }

    // A kind with sub-questions refuses an "anssel" before the line naming its
    // sub-question, and says which line that is.
    void subQuestionLineNamed_data() {
        // The same block is tried under both kinds; only the qtype differs.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reason");
        // The reason is compared whole, so it must name the sub-question key of the kind in use.
        QTest::newRow("testlet") << "TL" << "\"anssel\" comes before its \"scsubqid\"";
        QTest::newRow("simlet") << "SML" << "\"anssel\" comes before its \"simsubqid\"";
    }
    void subQuestionLineNamed() {
        QFETCH(QString, type);
        QFETCH(QString, reason);
        const QByteArray bytes = "qid : 111\r\nqtype : " + type.toLatin1() + "\r\nattempted : True\r\nincorrect : False\r\nansid:1\r\nanssel:1\r\n";
        // The bytes are parsed in memory; no file is written.
        const ResultFile::Parsed parsed = ResultFile::parse(bytes);
        QVERIFY(parsed.fault);
        QCOMPARE(parsed.fault->line, 6);
        QCOMPARE(parsed.fault->reason, reason);
    }

    // The exam's whole file with one line changed to what the bank contradicts: the
    // file is refused at that line, for the reason given, and nothing changes.
    void bankContradictions_data() {
        // The line numbers are lines of the fixture bank's own written file. A row's replacement
        // takes that single line, and the refusal must name it.
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QString>("reason");
        // setup is an optional statement run before the file is written. An empty string means
        // nothing is run.
        QTest::addColumn<QString>("setup");
        const QString none;
        // This gives question 109 a 4000 by 3000 picture, so the marker's measures can be checked
        // against a real size.
        const QString picture = QStringLiteral("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlWidth, CtlHeight) "
                                               "VALUES (109, 'PictureBox', 'hs.bmp', 4000, 3000)");
        QTest::newRow("single choice declared fill-in") << 11 << QByteArray("qtype : F1") << QStringLiteral("of type \"S\" in the question bank, not \"F1\"") << none;
        // Typed answers a choice line cannot hold would be refused before the type is compared.
        QTest::newRow("fill-in declared single choice") << 61 << QByteArray("qtype : S") << QStringLiteral("of type \"F1\" in the question bank, not \"S\"")
                                                        << QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = '7'");
        // The option ids in the file must exist in the bank for that question.
        QTest::newRow("option id 999") << 14 << QByteArray("ansid : 999") << QStringLiteral("question 101 has no answer 999") << none;
        // A negative id is refused for the same reason as an unknown one.
        QTest::newRow("option id -5") << 15 << QByteArray("ansid : -5") << QStringLiteral("question 101 has no answer -5") << none;
        // The chosen id must be one of the question's own options.
        QTest::newRow("chosen option not offered") << 18 << QByteArray("selansid : 7") << QStringLiteral("question 101 has no answer 7") << none;
        // A line key that belongs to another kind is refused.
        QTest::newRow("line of another kind") << 15 << QByteArray("linknodeid : 1") << QStringLiteral("type \"S\" has no \"linknodeid\" line") << none;
        // A matching slot must exist in the bank.
        QTest::newRow("matching slot") << 29 << QByteArray("ansid : 9") << QStringLiteral("question 103 has no slot 9") << none;
        // The range is 0 to 3, so 4 is just past it.
        QTest::newRow("matching order beyond its rows") << 24 << QByteArray("ansrand : 4") << QStringLiteral("\"ansrand\" is out of range (0 to 3)") << none;
        QTest::newRow("dragged answer") << 38 << QByteArray("anssel : 5") << QStringLiteral("question 104 has no answer 5") << none;
        // For the picture drag order, -1 is just below the same range.
        QTest::newRow("picture drag order") << 47 << QByteArray("ansrand:-1") << QStringLiteral("\"ansrand\" is out of range (0 to 3)") << none;
        // A label slot the bank does not have is refused.
        QTest::newRow("hidden label slot") << 58 << QByteArray("ansid:3") << QStringLiteral("question 106 has no slot 3") << none;
        // A blank number the bank does not have is refused.
        QTest::newRow("hidden blank") << 70 << QByteArray("ansid:4") << QStringLiteral("question 107 has no blank 4") << none;
        // A tree node the bank does not have is refused.
        QTest::newRow("tree node") << 99 << QByteArray("linknodeid:7") << QStringLiteral("question 110 has no node 7") << none;
        // A tree answer the bank does not have is refused.
        QTest::newRow("tree answer") << 100 << QByteArray("ansid:6") << QStringLiteral("question 110 has no answer 6") << none;
        // A testlet sub-question the bank does not have is refused.
        QTest::newRow("testlet sub-question") << 110 << QByteArray("scsubqid:3") << QStringLiteral("question 111 has no sub-question 3") << none;
        // A testlet tick may only be 0 or the answer's own number. Here answer 1 carries 2.
        QTest::newRow("testlet tick naming another answer") << 108 << QByteArray("anssel:2")
                                                            << QStringLiteral("\"anssel\" is neither 0 nor the answer's own number 1") << none;
        // A simlet tick follows the same rule. Answer 2 carries 1.
        QTest::newRow("simlet tick naming another answer") << 127 << QByteArray("anssel:1")
                                                           << QStringLiteral("\"anssel\" is neither 0 nor the answer's own number 2") << none;
        // Sub-question 0 does not exist for question 112.
        QTest::newRow("simlet sub-question") << 123 << QByteArray("simsubqid:0") << QStringLiteral("question 112 has no sub-question 0") << none;
        // A command number the bank does not have is refused.
        QTest::newRow("simulation command") << 132 << QByteArray("ansid : 9") << QStringLiteral("question 113 has no command 9") << none;
        // Only the simulation kind may carry a session line.
        QTest::newRow("session of a kind that keeps no file") << 15 << QByteArray("session : 10")
                                                              << QStringLiteral("type \"S\" has no \"session\" line") << none;
        // 1e300 is refused as out of range before it is compared with any picture.
        QTest::newRow("Top 1e300") << 89 << QByteArray("Top:1e300") << QStringLiteral("\"Top\" is out of range") << none;
        // -1e300 is refused as out of range in the same way.
        QTest::newRow("Left -1e300") << 90 << QByteArray("Left:-1e300") << QStringLiteral("\"Left\" is out of range") << none;
        // Without a picture row, a negative Left still lies outside question 109's picture.
        QTest::newRow("negative Left") << 90 << QByteArray("Left:-20") << QStringLiteral("outside the picture of question 109") << none;
        // Top 3100 passes the 3000 height of the picture inserted above.
        QTest::newRow("Top below the picture") << 89 << QByteArray("Top:3100") << QStringLiteral("\"Top\" 3100 lies outside the picture") << picture;
        // Width 5000 passes the 4000 width of the picture inserted above.
        QTest::newRow("Width wider than the picture") << 91 << QByteArray("Width:5000") << QStringLiteral("\"Width\" 5000 lies outside") << picture;
    }
    void bankContradictions() {
        QFETCH(int, line);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, reason);
        QFETCH(QString, setup);
        // The setup runs before expectRefused writes the file, so both the file and the bank see
        // it.
        if (!setup.isEmpty()) QVERIFY(Db::exec(setup));
        // A single replaced line is also the line the fault must name.
        expectRefused(line, 1, replacement, line, reason);
    }

    // Shapes no saver writes, each made from the exam's whole file by replacing `count`
    // lines from `line` on: refused at faultLine, nothing changed.
    void unsavedShapes_data() {
        // Each row replaces count lines from line with the replacement. faultLine counts lines
        // after that change, so a multi-line replacement shifts the numbers of the lines below it.
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<int>("faultLine");
        QTest::addColumn<QString>("reason");
        QTest::newRow("testlet sub-question given twice with other ticks")
            << 117 << 1 << QByteArray("anssel:2\r\nansid:1\r\nscsubqid:1\r\nanssel:0") << 120
            << QStringLiteral("sub-question 1 of question 111 gives answer 1 twice");
        QTest::newRow("testlet option twice") << 110 << 1 << QByteArray("scsubqid:2") << 117
                                              << QStringLiteral("sub-question 2 of question 111 gives answer 2 twice");
        QTest::newRow("two ticks in a single-choice testlet sub-question")
            << 111 << 1 << QByteArray("anssel:2") << 111 << QStringLiteral("single-choice sub-question 1 of question 111 has more than one");
        QTest::newRow("simlet sub-question given twice")
            << 127 << 1 << QByteArray("anssel:2\r\nansid:2\r\nsimsubqid:1\r\nanssel:0") << 130
            << QStringLiteral("sub-question 1 of question 112 gives answer 2 twice");
        QTest::newRow("two ticks in a single-choice simlet sub-question")
            << 124 << 1 << QByteArray("anssel:1") << 127 << QStringLiteral("single-choice sub-question 1 of question 112 has more than one");
        QTest::newRow("two chosen for a single choice") << 18 << 1 << QByteArray("selansid : 2\r\nselansid : 3") << 19
                                                         << QStringLiteral("single-choice question 101 has more than one answer chosen");
        QTest::newRow("one option chosen twice") << 18 << 1 << QByteArray("selansid : 2\r\nselansid : 2") << 19
                                                 << QStringLiteral("question 101 lists answer 2 twice");
        QTest::newRow("multiple choice chosen twice") << 9 << 1 << QByteArray("selansid : 3") << 9
                                                      << QStringLiteral("question 102 lists answer 3 twice");
        QTest::newRow("an option listed twice") << 17 << 1 << QByteArray("ansid : 4") << 17
                                                << QStringLiteral("question 101 lists answer 4 twice");
        QTest::newRow("a single choice without option lines") << 14 << 5 << QByteArray() << 10
                                                               << QStringLiteral("question 101 lists 0 of its 4 answers");
        QTest::newRow("a single choice missing an option") << 17 << 1 << QByteArray() << 10
                                                           << QStringLiteral("question 101 lists 3 of its 4 answers");
        // A block cut inside a sub-question would reopen with the cut answers unticked.
        QTest::newRow("a testlet sub-question missing an option") << 115 << 3 << QByteArray() << 102
                                                                  << QStringLiteral("sub-question 2 of question 111 lists 1 of its 2 answers");
        QTest::newRow("a testlet cut after its first sub-question") << 112 << 6 << QByteArray() << 102
                                                                    << QStringLiteral("sub-question 2 of question 111 lists 0 of its 2 answers");
        QTest::newRow("a simlet sub-question missing an option") << 125 << 3 << QByteArray() << 118
                                                                 << QStringLiteral("sub-question 1 of question 112 lists 1 of its 2 answers");
        // Linking answer 4 at node 1, the root, is refused at that line.
        QTest::newRow("a tree answer under the root node") << 101 << 1 << QByteArray("linknodeid:1") << 101
                                                           << QStringLiteral("answer 4 of question 110 hangs under the root node 1");
        QTest::newRow("a tree answer attached twice") << 101 << 1 << QByteArray("linknodeid:3\r\nansid:4\r\nlinknodeid:3") << 103
                                                      << QStringLiteral("answer 4 of question 110 is attached twice under node 3");
        QTest::newRow("a blank listed twice") << 39 << 1 << QByteArray("ansid : 1") << 39
                                              << QStringLiteral("question 104 gives answer 1 twice");
        QTest::newRow("a command listed twice") << 133 << 1 << QByteArray("ansid : 2") << 133
                                                << QStringLiteral("question 113 gives answer 2 twice");
    }
    // All rows share expectRefused, so each also proves the unaltered file reads and the tables
    // stay as they were.
    void unsavedShapes() {
        QFETCH(int, line);
        QFETCH(int, count);
        QFETCH(QByteArray, replacement);
        QFETCH(int, faultLine);
        QFETCH(QString, reason);
        expectRefused(line, count, replacement, faultLine, reason);
    }

    // INT_MIN in "over" marks rows for which no file is written.
    void fileProblems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("over");  // bytes written beyond this bank's limit (none: no file written)
        // "gone" is never created.
        QTest::newRow("missing") << QStringLiteral("gone") << INT_MIN;
        // A name leading out of the results folder is refused.
        QTest::newRow("outside the folder") << QStringLiteral("../Pelmarith-Lodrane") << INT_MIN;
        // One byte over the limit is refused unread.
        QTest::newRow("too large") << QStringLiteral("big") << 1;
        // Larger than any bank allows at least, within what this one allows: read, and
        // refused for what it holds, not for its size.
        QTest::newRow("at the limit") << QStringLiteral("full") << 0;
    }
    void fileProblems() {
        QFETCH(QString, name);
        QFETCH(int, over);
        // The limit grows with the bank; one byte more than this bank's is refused unread,
        // and the message gives the limit.
        const std::optional<qint64> limit = ResultFile::byteLimit();
        QVERIFY(limit);
        // The sum is 4194304 + 57344 + 512000 = 4763648 bytes. That is about 4.54 MiB, which the
        // message shows as "4.5 MB".
        QCOMPARE(*limit, 4 * 1024 * 1024 + 14 * 4096 + 5 * 100 * 1024);  // 14 questions, 5 typed blanks
        // The file is filled with 'q' bytes, so it has one long line with no colon.
        if (over != INT_MIN) writeResult(name, QByteArray(*limit + over, 'q'));
        const ResultFile::Parsed parsed = ResultFile::readFile(name);
        QVERIFY(parsed.fault);
        QCOMPARE(parsed.fault->line, over == 0 ? 1 : 0);
        // Only the too-large row's message gives the limit.
        QCOMPARE(parsed.fault->reason.contains(QStringLiteral("4.5 MB")), over > 0);
    }

    // A mark some editors put before a UTF-8 file's first line carries nothing: the file
    // reads as without it, whole or in pieces.
    void byteOrderMarkAccepted() {
        // The exam's own file is written with no byte order mark.
        const QByteArray file = ResultFile::write();
        // EF BB BF is the UTF-8 byte order mark.
        writeResult(QStringLiteral("marked"), "\xEF\xBB\xBF" + file);
        const ResultFile::Parsed marked = ResultFile::readFile(QStringLiteral("marked"));
        // The marked file must read from disk with no fault.
        QVERIFY2(!marked.fault, marked.fault ? qPrintable(marked.fault->reason) : "");
        // The mark must not cost any block: all 14 come back.
        QCOMPARE(marked.blocks.size(), 14);
        // Parsing in memory must skip the mark the same way reading from disk does.
        QCOMPARE(ResultFile::parse("\xEF\xBB\xBF" + file).blocks.size(), 14);
        writeResult(QStringLiteral("unmarked"), file);
        // Reopening the unmarked file first sets the tables to the file's own state, so the
        // snapshot after it is that state.
        QVERIFY(ResultFile::reopenFile(QStringLiteral("unmarked")).ok);
        const QString before = ResultFixture::dumpAnswers();
        // Every attempted flag is flipped, so the marked reopen must change the tables back to
        // count.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 - Attempted")));
        const ResultFile::Reopened reopened = ResultFile::reopenFile(QStringLiteral("marked"));
        QVERIFY2(reopened.ok, reopened.fault ? qPrintable(reopened.fault->reason) : "");
        // Writing after the marked reopen gives the unmarked bytes: the mark is not kept.
        QCOMPARE(ResultFile::write(), file);
        QCOMPARE(ResultFixture::dumpAnswers(), before);
    }

    // The program's own file with its line ends or its encoding changed as another
    // system's editor would: refused for that reason (not for a number or a NUL byte it
    // then seems to hold), read whole or in pieces, and the tables stay as they were.
    void foreignLineEndsAndEncodings_data() {
        // form names how the written file is changed; line is the expected fault line; reason is a
        // substring of the expected reason.
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        const QString crAlone = QStringLiteral("CR alone");
        const QString utf16 = QStringLiteral("UTF-16");
        QTest::newRow("CR line ends") << "cr" << 0 << crAlone;
        QTest::newRow("CR line ends, last line without") << "cr-open" << 0 << crAlone;
        QTest::newRow("one CR line end among CR LF") << "cr-once" << 3 << crAlone;
        // All UTF-16 forms are refused as a whole file, with or without a byte order mark.
        QTest::newRow("UTF-16 LE with BOM") << "utf16le-bom" << 0 << utf16;
        QTest::newRow("UTF-16 LE") << "utf16le" << 0 << utf16;
        QTest::newRow("UTF-16 BE with BOM") << "utf16be-bom" << 0 << utf16;
        QTest::newRow("UTF-16 BE") << "utf16be" << 0 << utf16;
        QTest::newRow("UTF-16 LE with BOM, CR line ends") << "utf16le-bom-cr" << 0 << utf16;
    }
    void foreignLineEndsAndEncodings() {
        QFETCH(QString, form);
        QFETCH(int, line);
        QFETCH(QString, reason);
        bool ok = false;
        const QByteArray written = ResultFile::write(&ok);
        QVERIFY(ok);
        // The written file must use CR LF, or the replacements below would change nothing.
        QVERIFY(written.contains("\r\n"));
        QByteArray bytes = written;
        // "cr", "cr-open" and forms ending in "-cr" swap every CR LF for a lone CR.
        if (form == QLatin1String("cr") || form == QLatin1String("cr-open") || form.endsWith(QLatin1String("-cr")))
            bytes.replace("\r\n", "\r");
        // Chopping the final CR leaves the last line with no line end.
        if (form == QLatin1String("cr-open")) bytes.chop(1);
        if (form == QLatin1String("cr-once")) {
            const qsizetype second = bytes.indexOf("\r\n", bytes.indexOf("\r\n") + 2);
            const qsizetype third = bytes.indexOf("\r\n", second + 2);
            bytes.remove(third + 1, 1);  // the third line runs on into the fourth
        }
        // The ASCII text is re-encoded into two-byte units, with or without a byte order mark.
        if (form.startsWith(QLatin1String("utf16"))) {
            const bool big = form.startsWith(QLatin1String("utf16be"));
            QStringEncoder encode(big ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                                  form.contains(QLatin1String("bom")) ? QStringConverter::Flag::WriteBom
                                                                       : QStringConverter::Flag::Default);
            bytes = encode(QString::fromUtf8(bytes));
            // UTF-16 takes two bytes per ASCII character, so the file must grow.
            QVERIFY(bytes.size() > written.size());
        }
        writeResult(QStringLiteral("foreign"), bytes);
        const QString before = ResultFixture::dumpAnswers();
        // Read from disk, the file must give a fault and no blocks.
        const ResultFile::Parsed parsed = ResultFile::readFile(QStringLiteral("foreign"));
        QVERIFY(parsed.fault);
        QVERIFY(parsed.blocks.isEmpty());
        QVERIFY2(parsed.fault->reason.contains(reason), qPrintable(parsed.fault->reason));
        QCOMPARE(parsed.fault->line, line);
        // Parsing the same bytes in memory must give the same reason.
        const ResultFile::Parsed whole = ResultFile::parse(bytes);
        QVERIFY(whole.fault);
        QCOMPARE(whole.fault->reason, parsed.fault->reason);
        // Reopening reads it a small piece at a time.
        const ResultFile::Reopened reopened = ResultFile::reopenFile(QStringLiteral("foreign"), 64);
        QVERIFY(!reopened.ok);
        QVERIFY(reopened.fault);
        QCOMPARE(reopened.fault->reason, parsed.fault->reason);
        QCOMPARE(reopened.fault->line, line);
        // No reading path may have changed the tables.
        QCOMPARE(ResultFixture::dumpAnswers(), before);
    }

    // A pipe under a result's name is refused at once: opening it would wait for a
    // writer that never comes. The reader runs apart, so a reader that waits fails the
    // test instead of hanging it.
    void pipeRefused() {
        // The pipe takes the path a result of that name would have.
        const QString path = ResultFile::filePath(QStringLiteral("pipe"));
        // mkfifo makes a named pipe, readable and writable by the owner only.
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // The flag is atomic because the reader thread sets it while this thread polls it.
        std::atomic<bool> done = false;
        // fault is written by the reader thread and read here only after join.
        std::optional<ResultFile::Fault> fault;
        // The reader runs on its own thread, so a blocked read cannot stop the test from checking
        // the time.
        std::thread reader([&] {
            fault = ResultFile::readFile(QStringLiteral("pipe")).fault;
            done = true;
        });
        // The reader gets 5 seconds to return, polled every 10 ms.
        QDeadlineTimer deadline(5000);
        while (!done && !deadline.hasExpired()) QThread::msleep(10);
        // If the flag is still unset when the deadline passes, the reader waited.
        const bool waited = !done;
        if (waited) {
            // Let the waiting reader go: a writer comes and leaves at once.
            QFile writer(path);
            // Opening a pipe for writing releases a reader blocked in its open. Closing at once
            // lets that reader see an empty file, so join can return.
            if (writer.open(QIODevice::WriteOnly)) writer.close();
        }
        // join must come before any check, so the thread never outlives the captured locals.
        reader.join();
        QVERIFY2(!waited, "reading the pipe waited for a writer");
        QVERIFY(fault);
        // The fault names no line, only that the path is not a regular file.
        QCOMPARE(fault->line, 0);
        QCOMPARE(fault->reason, QStringLiteral("it is not a regular file"));
    }

    // A file read in pieces, refused in a late piece: what the earlier pieces put back is
    // undone, and the tables are as they were.
    void lateFaultLeavesTablesAsTheyWere() {
        // The exam's own file, split on LF, is the base of the late fault.
        QList<QByteArray> lines = ResultFile::write().split('\n');
        // Lines that carry nothing, enough to put the last block pieces away from the first.
        lines.insert(4, QByteArray("answer : padding\r\n").repeated(40000).chopped(1));
        // The search starts at the last element and walks back to the file's last qtype line.
        qsizetype lastType = lines.size() - 1;
        while (!lines[lastType].startsWith("qtype")) --lastType;
        // The last block is declared as a fill-in, which the bank contradicts, so the fault comes
        // in a late piece.
        lines[lastType] = "qtype : F1\r";
        writeResult(QStringLiteral("late"), lines.join('\n'));
        // The file must be larger than 512 KiB, so it is read in more than one piece.
        QVERIFY(QFileInfo(ResultFile::filePath(QStringLiteral("late"))).size() > 512 * 1024);
        const QString before = ResultFixture::dumpAnswers();
        // reopenFile uses its default piece size here.
        const ResultFile::Reopened reopened = ResultFile::reopenFile(QStringLiteral("late"));
        QVERIFY(!reopened.ok);
        QVERIFY(reopened.fault);
        QVERIFY2(reopened.fault->reason.contains(QStringLiteral("not \"F1\"")), qPrintable(reopened.fault->reason));
        // Its line, counted over every piece before it.
        QCOMPARE(reopened.fault->line, int(lines.mid(0, lastType).join('\n').count('\n')) + 2);
        // Whatever earlier pieces put back must have been undone.
        QCOMPARE(ResultFixture::dumpAnswers(), before);
    }

    // ---- Names ---------------------------------------------------------------

    void names_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        // The date and time used by most rows: 5 January 2010 at 09:07:33.
        const QDate d(2010, 1, 5);
        const QTime t(9, 7, 33);
        // The date part is month, day and two-digit year with no padding: 5 January 2010 gives
        // 1510. The time is hours and minutes, padded to 0907; seconds are dropped.
        QTest::newRow("plain") << QStringLiteral("user1") << d << t << QStringLiteral("user1_1510_0907");
        // A slash becomes an underscore.
        QTest::newRow("slash") << QStringLiteral("a/b") << d << t << QStringLiteral("a_b_1510_0907");
        // A name of dots alone becomes "user".
        QTest::newRow("dots") << QStringLiteral("..") << d << t << QStringLiteral("user_1510_0907");
        // Each of the two dots and the backslash becomes an underscore, giving "___x".
        QTest::newRow("backslash") << QStringLiteral("..\\x") << d << t << QStringLiteral("___x_1510_0907");
        // Each blank becomes an underscore, including the trailing one.
        QTest::newRow("blanks") << QStringLiteral("John Smith ") << d << t << QStringLiteral("John_Smith__1510_0907");
        // Letters outside ASCII and the hyphen are kept.
        QTest::newRow("non-ASCII letters") << QStringLiteral("Jos\u00e9-\u00c5sa") << d << t << QStringLiteral("Jos\u00e9-\u00c5sa_1510_0907");
        // A user part longer than 40 characters is cut to 40.
        QTest::newRow("200 characters") << QString(200, u'x') << d << t << QString(40, u'x') + QStringLiteral("_1510_0907");
        // An empty user name becomes "user".
        QTest::newRow("empty") << QString() << d << t << QStringLiteral("user_1510_0907");
        // 15 January 2010 gives 1, 15 and 10, which is "11510"; the time is 2359.
        QTest::newRow("15 January") << QStringLiteral("u") << QDate(2010, 1, 15) << QTime(23, 59) << QStringLiteral("u_11510_2359");
        // 5 November 2010 gives 11, 5 and 10, also "11510"; midnight is 0000.
        QTest::newRow("5 November") << QStringLiteral("u") << QDate(2010, 11, 5) << QTime(0, 0) << QStringLiteral("u_11510_0000");
        // The two-digit year keeps its leading zero: 31 December 2000 gives "123100".
        QTest::newRow("year 2000") << QStringLiteral("u") << QDate(2000, 12, 31) << QTime(12, 5) << QStringLiteral("u_123100_1205");
    }
    void names() {
        QFETCH(QString, user);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, name);
        const QString base = ResultFile::baseName(user, date, time);
        QCOMPARE(base, name);
        // Every name baseName makes must pass isPlainName.
        QVERIFY(ResultFile::isPlainName(base));
        // The file path of any such name must lie in the results folder.
        QCOMPARE(QFileInfo(ResultFile::filePath(base)).absolutePath(), QDir(ResultFile::resultsFolder()).absolutePath());
    }

    // A name held by a row or a file gets the next free number.
    void uniqueNames() {
        // Before any row or file exists, the base name itself is free.
        const QString base = QStringLiteral("user1_1510_0907");
        // The base name is returned unchanged while nothing holds it.
        QCOMPARE(ResultFile::uniqueName(base), base);
        // A ResultsBrief row holding the name takes it, so the next free name gets "_2". The name
        // is passed as a bound parameter.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO ResultsBrief (\"Index\", UserName, FileName) VALUES (1, 'user1', ?)"), {base}));
        QCOMPARE(ResultFile::uniqueName(base), base + QStringLiteral("_2"));
        // A file named "_2" takes that number too, so "_3" is next.
        writeResult(base + QStringLiteral("_2"), "x");
        QCOMPARE(ResultFile::uniqueName(base), base + QStringLiteral("_3"));
    }

    void plainNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        // A name with a blank is still plain, though baseName would now write an underscore.
        QTest::newRow("old style") << QStringLiteral("John Smith_1510_0907") << true;
        // An empty name is not plain.
        QTest::newRow("empty") << QString() << false;
        // ".." is not plain.
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        // A name leading up a folder is not plain.
        QTest::newRow("up a folder") << QStringLiteral("../x") << false;
        // An absolute path is not plain.
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
        // A backslash is not plain.
        QTest::newRow("backslash") << QStringLiteral("..\\x") << false;
        // A drive-style colon is not plain.
        QTest::newRow("drive") << QStringLiteral("C:x") << false;
        // A line break inside the name is not plain.
        QTest::newRow("line break") << QStringLiteral("a\nb") << false;
    }
    void plainNames() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        // The check must give exactly the expected answer for each row.
        QCOMPARE(ResultFile::isPlainName(name), plain);
    }
};

// QTEST_MAIN supplies main, which builds the application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestResultFile)
#include "tst_resultfile.moc"
