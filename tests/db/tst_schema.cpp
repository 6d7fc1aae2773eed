// The schema creates every table the program reads and writes, with its columns and keys.

#include "db/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Applies the schema to an empty SQLite file in a temporary folder and then checks it through one
// connection. Slots run in declaration order on that same file, so rows written by one slot are
// still there for the next.
class TestSchema : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Opened in initTestCase and released in cleanupTestCase; every slot in between reads or
    // writes through it.
    QSqlDatabase db;

private slots:
    void initTestCase() {
        // A named connection, so that removeDatabase in cleanupTestCase drops exactly this one and
        // no other connection in the process.
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        db.setDatabaseName(dir.filePath(QStringLiteral("empty.mdb")));
        QVERIFY(db.open());
        QString error;
        // On a fresh file this creates the tables; when it returns false, error holds the reason,
        // which QVERIFY2 prints.
        QVERIFY2(Db::applySchema(db, &error), qPrintable(error));
        // Loading twice is harmless.
        QVERIFY2(Db::applySchema(db, &error), qPrintable(error));
    }

    // Each row gives a table and its columns in declaration order, split on commas; for example
    // "Categories" becomes the list Index, CatName.
    void tableHasColumns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        auto row = [](const char* t, const char* cols) {
            QTest::newRow(t) << QString::fromLatin1(t) << QString::fromLatin1(cols).split(u',');
        };
        row("Questions", "QId,QName,DiffLevel,QType,ExhibitPath,Expln,CatInd");
        row("Categories", "Index,CatName");
        row("Answers", "QId,Index,Answer,CorrectAns");
        row("user_font", "font_size");
        row("QuestIds", "Index,QId,DiffLvl,Attempted,Incorrect,Bookmarked");
        row("AnsIds", "Index,AnsId,Qid");
        row("AnsSelected", "QId,Answer");
        row("BookMark", "QId,Deleted");
        row("BookMarkExam", "QId");
        row("AdminConfig", "Index,ExamName,Etype,NofQues,PassPercentage,MaxScore,MaxTime,LearnMode,ExamMode,"
                           "SimulatorMode,BeginScore,IntScore,ExpScore,Previous,Review,Exams");
        row("AdminDef", "Index,ExamNameDef,EtypeDef,NofQuesDef,PassPercentageDef,MaxScoreDef,MaxTimeDef,LearnModeDef,"
                        "ExamModeDef,SimulatorModeDef,BeginScoreDef,IntScoreDef,ExpScoreDef,PreviousDef,ReviewDef,ExamsDef");
        row("User", "Uname,Name,Email,Phone");
        row("Cust_Ques", "Qid,catind");
        row("tblhtmlfilepath", "Qid,HtmlPath");
        row("ResultsBrief", "Index,CandidateName,UserName,ExamName,ExDate,ExTime,Score,PassScore,MaxScore,Percentage,"
                            "Result,FileName");
        row("dragdroptype", "QID,AnsSrNo,Answer,AnsSel,AnsRnd,dispcoranssrno,AnsCtlVisible");
        row("DragDropType1", "QID,AnsSrNo,Answer,AnsCtlVisible,Dispcoranssrno,AnsSel,AnsRnd");
        row("Type1ImagePath", "Qid,ImgPathType1,QName,conf_filepath");
        row("Coordinates", "Qid,Ctltype,CtlVisible,CtlTop,CtlLeft,CtlWidth,CtlHeight");
        row("DragNDrop", "QId,Question,Answer,Index,AnsSrNo,AnsSel,AnsRand,AnsCor,Quesctlvisible,AnsCtlVisible");
        row("FillNBlankType1", "QID,AnsSrNo,Answer,AnsSel,AnsCtlVisible");
        row("FillNBlankType2", "QID,AnsSrNo,Answer,AnsSel,CtlVisible");
        row("Coordinates1", "Qid,CtlType,CtlVisible,CtlTop,CtlLeft,CtlWidth,CtlHeight");
        row("ImgCoord", "Qid,CtlType,CtlPath,CtlTop,CtlLeft,CtlWidth,CtlHeight");
        row("HsIconCoord", "CtlName,CtlType,CtlTop,CtlLeft,CtlWidth,CtlHeight,QID,CtlPath,AnsCor");
        row("NodeQus", "Qid,Nodeid,NodeName,Parentnodeid");
        row("NodeAns", "Qid,AnsId,NodeAnswer,LinkNodeid");
        row("TvwAnsSelected", "Qid,LinkNodeid,AnsId");
        row("Testlet_ScmQus", "Qid,ScenarioText,NoofQus,Exp_Path");
        row("Testlet_ScSubQus", "SubQid,SubQname,subqtype,Qid,score");
        row("Testlet_ScAns", "Qid,SubQid,AnsId,Answer,AnsSel,CorrectAns");
        row("Simlet_Mqus", "Qid,QName,noofqus,Exp_Conf");
        row("Simlet_SubQus", "Qid,SubQid,SubQname,SQtype,Score");
        row("Simlet_Ans", "Qid,SubQid,AnsId,Answer,AnsSel,CorrectAns");
        row("Simulator_commands", "QId,Index,Command,CmdPmt,DevName,Response,ResPmt,CmdVal1,CmdVal2,CmdVal3,CmdVal4,CmdTyped");
        row("Simulator_Confpath", "Qid,Simuqname,Exp_Conf,Simuresfilename");
    }

    // Columns in the stated order: some readers take a row's values by position.
    void tableHasColumns() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // record() of a table that does not exist is empty, so a missing table fails here as an
        // empty column list rather than as an error.
        const QSqlRecord rec = db.record(table);
        QStringList actual;
        for (int i = 0; i < rec.count(); ++i) actual << rec.fieldName(i);
        QCOMPARE(actual, columns);
        // The name lookup ignores case, so a table must appear in the schema's name list however
        // that list spells it.
        QVERIFY(Db::schemaTableNames().contains(table, Qt::CaseInsensitive));
    }

    // The data above has exactly 36 rows, each of which must be found in the list, so a count of
    // 36 leaves no room for an extra table unless names repeat.
    void everyTableIsListed() { QCOMPARE(Db::schemaTableNames().size(), 36); }

    // In each row the second insert repeats the key of the first. Because rows persist across
    // rows, no first insert may clash with an earlier one; the two bookmark rows use QId 3 in
    // different tables.
    void keysRefuseDuplicates_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // 'jsmith1' and 'JSmith1' differ only in case, so refusing the second means the user-name
        // key compares without case.
        QTest::newRow("user name ignoring case") << "INSERT INTO User (Uname, Name) VALUES ('jsmith1', 'John Smith')"
                                                 << "INSERT INTO User (Uname, Name) VALUES ('JSmith1', 'Other')";
        QTest::newRow("answer index per question") << "INSERT INTO Answers (QId, \"Index\", Answer) VALUES (5, 1, 'a')"
                                                   << "INSERT INTO Answers (QId, \"Index\", Answer) VALUES (5, 1, 'b')";
        QTest::newRow("question id") << "INSERT INTO Questions (QId, CatInd) VALUES (7, 1)"
                                     << "INSERT INTO Questions (QId, CatInd) VALUES (7, 2)";
        QTest::newRow("learn bookmark") << "INSERT INTO BookMark (QId) VALUES (3)" << "INSERT INTO BookMark (QId) VALUES (3)";
        QTest::newRow("exam bookmark") << "INSERT INTO BookMarkExam (QId) VALUES (3)"
                                       << "INSERT INTO BookMarkExam (QId) VALUES (3)";
        QTest::newRow("category index") << "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'A')"
                                        << "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'B')";
    }

    // The first insert must succeed and the second must fail; failing on the first would hide
    // whether the key works.
    void keysRefuseDuplicates() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QSqlQuery q(db);
        QVERIFY(q.exec(first));
        QVERIFY(!q.exec(second));
    }

    void flagsDefaultToZero() {
        QSqlQuery q(db);
        // Passes only because no earlier slot writes to QuestIds, which leaves this as the single
        // row the next SELECT reads.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 11)")));
        QVERIFY(q.exec(QStringLiteral("SELECT Attempted, Incorrect, Bookmarked FROM QuestIds")));
        QVERIFY(q.next());
        // Attempted, Incorrect and Bookmarked all read 0 although the insert named none of them.
        for (int i = 0; i < 3; ++i) QCOMPARE(q.value(i).toInt(), 0);
        // An explicit NULL is refused, so the flag has a default and also rejects NULL.
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO QuestIds (\"Index\", QId, Attempted) VALUES (2, 12, NULL)")));
    }

    void cleanupTestCase() {
        // The handle is closed and emptied before removeDatabase, because Qt warns about a
        // connection still in use while a QSqlDatabase copy of it lives.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    }
};

// Runs under a core application without widgets, because nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
