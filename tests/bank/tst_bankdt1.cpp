// Picture drag-and-drop questions in the bank: the source format's checks and the
// check of the built database each find the faults they look for.

#include "bankformat.h"
#include "db/database.h"
#include "dt1check.h"
#include "coresupport.h"

#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A sound question; each source row replaces or adds lines.
const char* kSource = R"(category 1 Basics
question 700
type DT1
category 1
level B
picture exhibits/p.png
text Drag them & drop them.
explanation Because.
answer 1 Router
answer 2 Switch
answer 3 Hub
place 2 10 10 100 20
place 2 10 40 100 20
end
)";

// The rows the format writes for a sound question over a 200 x 100 picture.
const char* kSoundRows = R"(
INSERT INTO Questions (QId, QName, DiffLevel, QType, Expln, CatInd) VALUES (700, 'Q', 'B', 'DT1', 'Because.', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (700, 'exhibits/p.png', 'Q', 'NA');
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 1, 'Router', 1, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 2, 'Switch', 1, 2);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (700, 3, 'Hub', 1, 0);
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'Label', 1, 150, 150, 1500, 300);
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (700, 'Label', 1, 600, 150, 1500, 300);
)";

}  // namespace

class TestBankDt1 : public QObject {
    Q_OBJECT

private slots:
    void sourceChecks_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("problem");  // empty: sound
        QTest::newRow("sound") << "" << "" << "";
        // Replacing the picture line with nothing drops it, newline included, so the question has
        // no picture at all.
        QTest::newRow("no picture") << "picture exhibits/p.png\n" << "" << "picture missing";
        // Renaming the third answer leaves the numbers 1, 2 and 4.
        QTest::newRow("answers out of order") << "answer 3 Hub" << "answer 4 Hub" << "numbered 1, 2, 3";
        QTest::newRow("answer text twice") << "answer 3 Hub" << "answer 3 Router" << "appears twice";
        // The second place line then names answer 4, and only answers 1 to 3 exist.
        QTest::newRow("place names no answer") << "place 2 10 40" << "place 4 10 40" << "names answer 4";
        // The second place becomes left 20, top 25, width 100, height 20; the first spans lefts 10
        // to 110 and tops 10 to 30, so the two share the band from 25 to 30.
        QTest::newRow("places overlap") << "place 2 10 40" << "place 2 20 25" << "places 1 and 2 overlap";
        // Two more place lines before "end" give four places for three answers.
        QTest::newRow("more places than answers") << "end" << "place 1 10 70 10 10\nplace 1 10 90 10 10\nend" << "more places than answers";
        // A line starting with "*" is how a choice question writes an option; this kind must
        // refuse it.
        QTest::newRow("an option") << "end" << "* Router\nend" << "not options";
        QString thirteen;
        // Answers 4 to 13 go in before the first place line, the only text matching "place 2 10
        // 10", for 13 answers in all.
        for (int i = 4; i <= 13; ++i) thirteen += QStringLiteral("answer %1 A%1\n").arg(i);
        QTest::newRow("thirteen answers") << "place 2 10 10" << thirteen + "place 2 10 10" << "more than 12 answers";
    }
    void sourceChecks() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QString text = QString::fromLatin1(kSource);
        // QString::replace changes every occurrence, so a `from` found twice would edit both; each
        // `from` here occurs once in kSource.
        if (!from.isEmpty()) text.replace(from, to);
        QFile f(dir.filePath(QStringLiteral("q.bank")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        Bank::Source source;
        QStringList errors;
        const bool ok = Bank::parse({f.fileName()}, &source, &errors);
        // A failing row only needs its message somewhere among the errors; other errors may come
        // with it, and `ok` is not looked at.
        if (problem.isEmpty()) QVERIFY2(ok, qPrintable(errors.join(u'\n')));
        else QVERIFY2(errors.join(u'\n').contains(problem), qPrintable(errors.join(u'\n')));
    }

    // Parses kSource, writes it into a fresh database and reads back what the writer stored.
    void writtenRows() {
        // What the format writes: rectangles in twips, row k pointing at placeholder k's answer.
        TestSupport::TempEnvironment env;
        QVERIFY(env.openDatabase());
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("q.bank")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kSource);
        f.close();
        Bank::Source source;
        QStringList errors;
        QVERIFY2(Bank::parse({f.fileName()}, &source, &errors), qPrintable(errors.join(u'\n')));
        QString error;
        QVERIFY2(Bank::write(Db::gcnnDB(), source, &error), qPrintable(error));
        // Both places name answer 2, so rows 1 and 2 hold 2, and row 3, which has no placeholder,
        // holds 0.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(Dispcoranssrno) FROM (SELECT Dispcoranssrno FROM DragDropType1 "
                                           "WHERE QID = 700 ORDER BY AnsSrNo)")).toString(),
                 QStringLiteral("2,2,0"));
        // The source's pixel values scale by 15: left 10 and top 10 become 150, width 100 becomes
        // 1500, height 20 becomes 300, and the second place's top 40 becomes 600.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT group_concat(r) FROM (SELECT CtlLeft || ' ' || CtlTop || ' ' || CtlWidth || ' ' || "
                                           "CtlHeight AS r FROM Coordinates WHERE Qid = 700 ORDER BY rowid)")).toString(),
                 QStringLiteral("150 150 1500 300,150 600 1500 300"));
        // QName receives the question's text line, and conf_filepath is written as NA.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT ImgPathType1 || '|' || QName || '|' || conf_filepath FROM Type1ImagePath WHERE Qid = 700")).toString(),
                 QStringLiteral("exhibits/p.png|Drag them & drop them.|NA"));
        // The drag-and-drop answers go to DragDropType1 alone; the Answers table stays empty.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM Answers")).toInt(), 0);
    }

    // Each row appends an SQL statement to the sound rows kSoundRows before the check runs; an
    // empty change leaves them sound.
    void databaseChecks_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << "" << "";
        // Renumbering the third answer leaves the sequence 1, 2, 4.
        QTest::newRow("a gap in the answers") << "UPDATE DragDropType1 SET AnsSrNo = 4 WHERE AnsSrNo = 3;" << "answer 4 where 3 belongs";
        QTest::newRow("an empty answer") << "UPDATE DragDropType1 SET Answer = ' ' WHERE AnsSrNo = 3;" << "answer 3: no text";
        QTest::newRow("an answer not offered") << "UPDATE DragDropType1 SET AnsCtlVisible = 0 WHERE AnsSrNo = 3;" << "answer 3 is not offered";
        QTest::newRow("placeholder names no answer") << "UPDATE DragDropType1 SET Dispcoranssrno = 5 WHERE AnsSrNo = 1;"
                                                     << "placeholder 1 names answer 5";
        // Only two placeholders exist, so row 3 must point at no answer (0); giving it answer 1 is
        // the fault.
        QTest::newRow("a row beyond the placeholders names one") << "UPDATE DragDropType1 SET Dispcoranssrno = 1 WHERE AnsSrNo = 3;"
                                                                 << "answer row 3 has no placeholder";
        // The picture is 200 pixels wide, 3000 at 15 per pixel; a left of 2000 plus the width 1500
        // ends at 3500, past the edge.
        QTest::newRow("outside the picture") << "UPDATE Coordinates SET CtlLeft = 2000 WHERE CtlTop = 600;"
                                             << "placeholder 2 lies outside the picture";
        // Placeholder 1 spans tops 150 to 450, so a second one starting at 300 overlaps it.
        QTest::newRow("overlapping") << "UPDATE Coordinates SET CtlTop = 300 WHERE CtlTop = 600;" << "placeholders 1 and 2 overlap";
        QTest::newRow("no picture row") << "DELETE FROM Type1ImagePath;" << "has 0 picture rows";
        // The path now names a file that is never created under the root.
        QTest::newRow("picture missing") << "UPDATE Type1ImagePath SET ImgPathType1 = 'exhibits/gone.png';" << "cannot be read";
    }
    void databaseChecks() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TestSupport::TempEnvironment env;
        // The category row supplies category 1, which the question row's CatInd names.
        QVERIFY(env.openDatabase(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'B');\n") +
                                 QString::fromLatin1(kSoundRows) + change));
        QDir().mkpath(env.root() + QStringLiteral("/exhibits"));
        // A plain 200 x 100 picture matches the size the coordinates in kSoundRows were written
        // for.
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(env.root() + QStringLiteral("/exhibits/p.png")));
        // The root is the directory the check resolves the question's relative picture path
        // against.
        const QStringList problems = BankCheck::pictureDragProblems(Db::gcnnDB(), env.root());
        if (problem.isEmpty()) QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestBankDt1)
#include "tst_bankdt1.moc"
