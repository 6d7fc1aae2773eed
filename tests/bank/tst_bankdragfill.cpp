// The text drag-and-drop, fill-in and hotspot questions of the bank: each computable
// blank reads what its verify-blank line computes, and the check of these kinds
// finds each fault it looks for.

#include "addrcalc.h"
#include "bankcheck.h"
#include "bankformat.h"
#include "db/database.h"
#include "kinds/dragfill.h"
#include "testsupport.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using TestSupport::TempEnvironment;

namespace {

// Lists every .bank file under data/bank/questions of the directory named by MORVA_SOURCE_DIR,
// sorted by name, so parse sees the files in a fixed order; a missing directory yields an empty
// list.
QStringList sourceFiles() {
    const QDir dir(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/data/bank/questions"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.bank")}, QDir::Files, QDir::Name)) files << dir.filePath(name);
    return files;
}

// A quoted SQL literal that the fixture splices into QName with || so that each splice is one
// blank in the question text; the F1 row below shows one more splice raising the blank count from
// 1 to 2.
#define MARK "'***************'"

// One sound question of each kind (pictures 300 x 150 pixels).
const char* kSound =
    "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Basics');\n"
    "INSERT INTO Questions (QId, QName, DiffLevel, QType, ExhibitPath, Expln, CatInd) VALUES "
    "(1, 'Flags: ' || " MARK " || ' then ' || " MARK ", 'B', 'DT', 'NA', 'Because.', 1),"
    "(2, 'Mask: ' || " MARK ", 'B', 'F1', 'NA', 'Because.', 1),"
    "(3, 'Boxes', 'B', 'F2', 'NA', 'Because.', 1),"
    "(4, 'Click', 'B', 'HS', 'NA', 'Because.', 1);\n"
    "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible) VALUES "
    "(1, 1, 'SYN', 1, 1), (1, 2, 'ACK', 2, 1), (1, 3, 'FIN', 0, 1);\n"
    "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (2, 1, '255.0.0.0', 1);\n"
    "INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (3, 'p.png');\n"
    "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES "
    "(3, 'PictureBox', 1, 0, 0, 4500, 2250), (3, 'TextBox', 1, 300, 300, 1200, 375);\n"
    "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (3, 1, 'Gi0/1', 1);\n"
    "INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES "
    "(4, 'PictureBox', 'p.png', 0, 0, 4500, 2250), (4, 'Image', 'NA', 300, 600, 1200, 900);\n";

}  // namespace

class TestBankDragFill : public QObject {
    Q_OBJECT
private slots:
    // Parses the shipped bank and, for each verify-blank line, recomputes the value and compares
    // it with the blank it names in the question text.
    void shippedBlanksAreRight() {
        Bank::Source source;
        QStringList errors;
        QVERIFY2(Bank::parse(sourceFiles(), &source, &errors), qPrintable(errors.join(u'\n')));
        QStringList problems;
        int verified = 0;
        for (const Bank::Question& q : source.questions) {
            const QStringList answers = Bank::blanked(q.text).answers;
            for (const Bank::KindLine& l : q.kindLines) {
                if (l.key != QLatin1String("verify-blank")) continue;
                // The first space-separated field is the 1-based blank number; toInt gives 0 for a
                // non-number, which then fails the range check below.
                const int k = l.value.section(u' ', 0, 0).toInt();
                QString error;
                // The second field is passed as the first argument and everything from the third
                // field on as the second, so "3 x y z" gives k 3, "x" and "y z"; an empty result
                // records the error text instead.
                const auto value = AddrCalc::expected(l.value.section(u' ', 1, 1), l.value.section(u' ', 2), &error);
                ++verified;
                if (!value) problems << l.where + QStringLiteral(": ") + error;
                else if (k < 1 || k > answers.size() || answers[k - 1] != *value)
                    problems << l.where + QStringLiteral(": blank %1 should read '%2'").arg(k).arg(*value);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // Requires at least 8 verified lines so the test cannot pass by finding no verify-blank
        // lines at all.
        QVERIFY(verified >= 8);
    }

    // Each row's change is SQL run after the sound fixture, and problem is a substring expected in
    // the joined report.
    void checkFindsFaults_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");  // empty: sound
        QTest::newRow("sound") << "" << "";
        QTest::newRow("DT blank expects another answer") << "UPDATE dragdroptype SET dispcoranssrno = 2 WHERE QID = 1 AND AnsSrNo = 1;"
                                                         << "question 1: blank 1 expects answer 2";
        // With row 2 set to 0 only row 1 stays a blank row, while the text still has two markers.
        QTest::newRow("DT blank rows short") << "UPDATE dragdroptype SET dispcoranssrno = 0 WHERE QID = 1 AND AnsSrNo = 2;"
                                             << "question 1: the blank rows are not 1 to 2";
        QTest::newRow("DT offered numbering gap") << "UPDATE dragdroptype SET AnsCtlVisible = 0 WHERE QID = 1 AND AnsSrNo = 2;"
                                                  << "question 1: the offered rows are not numbered 1 to n";
        QTest::newRow("DT text twice") << "UPDATE dragdroptype SET Answer = 'SYN' WHERE QID = 1 AND AnsSrNo = 3;"
                                       << "question 1: offers a text twice";
        // Appends 60 W characters to question 1's text so its line no longer fits.
        QTest::newRow("DT line too long") << "UPDATE Questions SET QName = QName || '" + QString(60, u'W') + "' WHERE QId = 1;"
                                          << "does not fit the panel";
        QTest::newRow("F1 row per marker") << "UPDATE Questions SET QName = QName || ' ' || " MARK " WHERE QId = 2;"
                                           << "question 2: has 1 shown rows for 2 blanks";
        // Left 4000 plus width 1200 gives 5200, past the picture's 4500.
        QTest::newRow("F2 box outside") << "UPDATE Coordinates1 SET CtlLeft = 4000 WHERE Qid = 3 AND CtlType = 'TextBox';"
                                        << "question 3: a box lies outside the picture";
        QTest::newRow("F2 box without row") << "UPDATE FillNBlankType2 SET CtlVisible = 0;" << "question 3: has 1 boxes for 0 shown rows";
        // The fixture maps 4500 units to 300 pixels, so 15 units per pixel; width 6000 then
        // declares 6000 / 15 = 400 pixels against the file's 300.
        QTest::newRow("picture of another size") << "UPDATE ImgCoord SET CtlWidth = 6000 WHERE CtlType = 'PictureBox';"
                                                 << "question 4: picture 'p.png' is 300 x 150 pixels, its row declares 400 x 150";
        // Top 300 plus height 2251 reaches 2551, below the picture's bottom edge at 2250.
        QTest::newRow("HS region beyond the picture") << "UPDATE ImgCoord SET CtlHeight = 2251 WHERE CtlType = 'Image';"
                                                      << "question 4: the region does not lie inside the picture";
        // Only the start of the message is matched, so the rest of its wording may change.
        QTest::newRow("HS no region row") << "DELETE FROM ImgCoord WHERE CtlType = 'Image';" << "question 4: needs a";
        QTest::newRow("exhibit on a hotspot") << "UPDATE Questions SET ExhibitPath = 'p.png' WHERE QId = 4;"
                                              << "question 4: has an exhibit picture";
    }
    // Builds a fresh database from the fixture plus the row's change and writes p.png at the
    // environment root, so the picture-size check reads a real 300 x 150 file.
    void checkFindsFaults() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempEnvironment env;
        QVERIFY(env.openDatabase(QString::fromLatin1(kSound) + change));
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(picture.save(env.root() + QStringLiteral("/p.png")));
        const QStringList problems = BankCheck::dragFillProblems(Db::gcnnDB(), env.root());
        // The sound row must report nothing at all; every other row passes if any reported problem
        // contains its expected text.
        if (problem.isEmpty()) QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestBankDragFill)
#include "tst_bankdragfill.moc"
