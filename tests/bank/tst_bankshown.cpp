// What the bank's questions show a candidate: every text of every picture can be
// read, and whatever an explanation ties together the question shows together. The
// checks are run on the shipped bank and on fixture banks written by the bank tool.

#include "bankrows.h"
#include "coresupport.h"
#include "picturecheck.h"
#include "sourcebank.h"
#include "tiecheck.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TestSupport::TempEnvironment;

namespace {

// Connection name the shipped bank is opened under in initTestCase and looked up by in the two
// shipped slots.
const QString kShipped = QStringLiteral("shippedbank");

// Directory of the SVG sources the shipped exhibits are compared with, under the MORVA_SOURCE_DIR
// environment variable.
QString exhibitSources() { return qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/data/bank/exhibits"); }

// A picture of 300 x 100 pixels: a router's box with its name, an address beside it,
// a link below them. %1 adds further elements, drawn last.
const char* kPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"100\" viewBox=\"0 0 300 100\" "
    "font-family=\"Liberation Sans\" font-size=\"12\">\n"
    "<rect width=\"300\" height=\"100\" fill=\"#ffffff\"/>\n"
    "<line x1=\"20\" y1=\"70\" x2=\"280\" y2=\"70\" stroke=\"#000000\" stroke-width=\"2\"/>\n"
    "<rect x=\"20\" y=\"20\" width=\"80\" height=\"30\" fill=\"#eeeeff\" stroke=\"#000000\"/>\n"
    "<text x=\"60\" y=\"40\" text-anchor=\"middle\">R1</text>\n"
    "<text x=\"200\" y=\"40\" text-anchor=\"middle\">10.1.1.0/24</text>\n"
    "%1</svg>\n";

// Question blocks of the kinds that show a picture; %1 adds lines to the block.
const char* kChoice = "question 1\ntype S\ncategory 1\nlevel B\nexhibit exhibits/p.png\ntext Refer to the exhibit.\n"
                      "explanation Because.\n* Right\n- Wrong\n%1end\n";
// The size line uses the same units as box lines, 15 per pixel, so 4500 by 1500 is the 300 x 100
// picture.
const char* kFillIn = "question 1\ntype F2\ncategory 1\nlevel B\ntext Type the names.\nexplanation Because.\n"
                      "picture exhibits/p.png\nsize 4500 1500\n%1end\n";
// Place lines of this kind are in pixels: "place 2 170 30 60 20" is reported as a box at 170, 30.
const char* kPictureDrag = "question 1\ntype DT1\ncategory 1\nlevel B\npicture exhibits/p.png\ntext Drag the names.\n"
                           "explanation Because.\nanswer 1 R1\nanswer 2 R2\n%1end\n";
// A testlet block with one single-answer sub-question over the picture.
const char* kTestlet = "question 1\ntype TL\ncategory 1\nlevel B\npicture exhibits/p.png\ntext The scenario.\n"
                       "explanation Because.\nsub S Pick one.\nright A\nwrong B\n%1end\n";

// Creates missing parent directories first; fails when the file cannot be opened or the write
// returns -1.
bool writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) >= 0;
}

}  // namespace

// Each data row builds its own temporary bank, so rows never see each other's files.
class TestBankShown : public QObject {
    Q_OBJECT

    // Writes the question through the bank tool and the picture as p.svg in `sources`.
    static QString fixture(const TempEnvironment& env, const QString& question, const QString& picture, QString* sources) {
        *sources = env.root() + QStringLiteral("/sources");
        // An empty `picture` leaves kPicture sound; otherwise its elements go in just before the
        // closing tag, drawn over everything else.
        if (!writeFile(*sources + QStringLiteral("/p.svg"), QString::fromLatin1(kPicture).arg(picture)))
            return QStringLiteral("cannot write the picture");
        // The bank tool reports an error message, empty on success, which every caller checks; the
        // category line is prefixed so the question's category 1 exists.
        return BankCheck::writeSource(QStringLiteral("category 1 One\n") + question);
    }

private slots:
    // Opens the shipped bank once, for both shipped slots; a non-empty message fails the whole
    // run.
    void initTestCase() {
        const QString error = BankCheck::openShipped(kShipped);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Closes the connection opened in initTestCase.
    void cleanupTestCase() { BankCheck::closeShipped(kShipped); }

    void shippedPicturesAreReadable() {
        // Every shipped picture is compared with its SVG source; an empty list passes.
        const QStringList problems = PictureCheck::problems(QSqlDatabase::database(kShipped), exhibitSources());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void shippedQuestionsShowWhatTheirExplanationsTie() {
        // The second argument is the directory explanation pages are read from, as shownCheck
        // shows by passing env.root().
        const QStringList problems = TieCheck::problems(QSqlDatabase::database(kShipped), qEnvironmentVariable("MORVA_PROGRAM_DIR"),
                                                        exhibitSources());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Fixture banks written by the bank tool, each with one question over the picture p.svg.
    void shownCheck_data() {
        QTest::addColumn<bool>("tie");         // the check of ties, else the one of pictures
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("picture");  // elements added to the sound picture
        QTest::addColumn<QString>("page");     // the HTML explanation page, when there is one
        QTest::addColumn<QStringList>("expected");
        const QString choice = QString::fromLatin1(kChoice).arg(QString());
        // Prefix of every picture-check message: the picture's path and the question that shows
        // it.
        const QString p = QStringLiteral("exhibits/p.png (question 1): ");
        QTest::newRow("sound") << false << choice << QString() << QString() << QStringList();
        // The line at y 35 from x 40 to x 90 passes through "R1", centred on x 60 with its
        // baseline at y 40.
        QTest::newRow("a line across a text") << false << choice << "<line x1=\"40\" y1=\"35\" x2=\"90\" y2=\"35\" stroke=\"#000000\"/>"
                                              << QString() << QStringList{p + "something is drawn across the text 'R1'"};
        // Starting at x 270, nine characters in a 12-pixel font run beyond the 300-pixel edge.
        QTest::newRow("a text past the edge") << false << choice << "<text x=\"270\" y=\"90\">Loopback0</text>"
                                              << QString() << QStringList{p + "the text 'Loopback0' runs past the picture's edge"};
        // A baseline at y 5 puts the top of the glyphs above y 0.
        QTest::newRow("a text past the top") << false << choice << "<text x=\"150\" y=\"5\">Area 0</text>"
                                             << QString() << QStringList{p + "the text 'Area 0' runs past the picture's edge"};
        // "HR" at 205, 44 lands inside the address text centred on x 200 with its baseline at y
        // 40.
        QTest::newRow("two texts overlap") << false << choice << "<text x=\"205\" y=\"44\">HR</text>"
                                           << QString() << QStringList{p + "the texts '10.1.1.0/24' and 'HR' overlap"};
        // The white rectangle spans 150 to 250 by 25 to 45 and is drawn after the address, hiding
        // it.
        QTest::newRow("a text under a box") << false << choice << "<rect x=\"150\" y=\"25\" width=\"100\" height=\"20\" fill=\"#ffffff\"/>"
                                            << QString() << QStringList{p + "the text '10.1.1.0/24' cannot be seen"};
        // The circle's top reaches y 35, so its outline crosses the address text just above its
        // baseline, although the fill is only at opacity 0.2.
        QTest::newRow("the edge of a tinted area across a text") << false
            << choice << "<circle cx=\"200\" cy=\"75\" r=\"40\" fill=\"#0000ff\" fill-opacity=\"0.2\"/>"
            << QString() << QStringList{p + "something is drawn across the text '10.1.1.0/24'"};
        // A radius of 60 around 200, 36 encloses the whole address text: a text lying inside a
        // tinted area is not a fault.
        QTest::newRow("a text inside a tinted area") << false
            << choice << "<circle cx=\"200\" cy=\"36\" r=\"60\" fill=\"#0000ff\" fill-opacity=\"0.2\"/>" << QString() << QStringList();
        QTest::newRow("a testlet's picture") << false << QString::fromLatin1(kTestlet).arg(QString())
                                             << "<line x1=\"40\" y1=\"35\" x2=\"90\" y2=\"35\" stroke=\"#000000\"/>"
                                             << QString() << QStringList{p + "something is drawn across the text 'R1'"};
        // Box values are 15 per pixel: 600, 450, 600, 300 is a 40 x 20 box at 40, 30, over "R1".
        QTest::newRow("a fill-in box over a text") << false << QString::fromLatin1(kFillIn).arg("box 600 450 600 300 R1\n") << QString()
                                                   << QString() << QStringList{"question 1: its box at 40, 30 covers the text 'R1' of exhibits/p.png"};
        // 1800, 975 is 120, 65: a 60 x 20 box over the link at y 70 but over no text, so nothing
        // is reported.
        QTest::newRow("a fill-in box on the link") << false << QString::fromLatin1(kFillIn).arg("box 1800 975 900 300 R1\n") << QString()
                                                   << QString() << QStringList();
        // A fill-in question's picture: a blank box anywhere but under the question's own
        // boxes looks like one to type in.
        const QString blank = QStringLiteral("question 1: exhibits/p.png shows a blank box at 150, 75 where the question has no box "
                                             "to type in");
        // A white, grey-edged box at 150, 75 that looks like a field to type in.
        const QString white = QStringLiteral("<rect x=\"150\" y=\"75\" width=\"60\" height=\"20\" fill=\"#ffffff\" "
                                             "stroke=\"#999999\"/>");
        // The question's box is at 20, 75, not over the blank box at 150, 75, so the blank one is
        // reported.
        QTest::newRow("a blank box where the question has none") << false << QString::fromLatin1(kFillIn).arg("box 300 1125 900 300 R1\n")
                                                                 << white << QString() << QStringList{blank};
        // 2250, 1125 is exactly 150, 75, so the question's own box covers the blank one.
        QTest::newRow("a blank box under the question's box") << false << QString::fromLatin1(kFillIn).arg("box 2250 1125 900 300 R1\n")
                                                              << white << QString() << QStringList();
        // A box with no fill shows the white background through it and counts as blank too.
        QTest::newRow("an outline only") << false << QString::fromLatin1(kFillIn).arg("box 300 1125 900 300 R1\n")
                                         << "<rect x=\"150\" y=\"75\" width=\"60\" height=\"20\" fill=\"none\" stroke=\"#000000\"/>"
                                         << QString() << QStringList{blank};
        // The fill is inherited from the group, and this near-white fill counts as white.
        QTest::newRow("white from its group") << false << QString::fromLatin1(kFillIn).arg("box 300 1125 900 300 R1\n")
                                              << "<g fill=\"#f8f8f8\"><rect x=\"150\" y=\"75\" width=\"60\" height=\"20\"/></g>"
                                              << QString() << QStringList{blank};
        // A dark filled block is not taken for a box to type in.
        QTest::newRow("a dark block") << false << QString::fromLatin1(kFillIn).arg("box 300 1125 900 300 R1\n")
                                      << "<rect x=\"150\" y=\"75\" width=\"60\" height=\"20\" fill=\"#203040\"/>" << QString()
                                      << QStringList();
        // Only fill-in questions get the blank-box check; a choice question's picture may hold
        // such a box.
        QTest::newRow("a blank box beside a choice question") << false << choice << white << QString() << QStringList();
        // Place 1 lies on the link line but over no text, so only place 2, over the address, is
        // reported.
        QTest::newRow("a placeholder over a text") << false
            << QString::fromLatin1(kPictureDrag).arg("place 1 20 60 60 20\nplace 2 170 30 60 20\n") << QString()
            << QString() << QStringList{"question 1: its box at 170, 30 covers the text '10.1.1.0/24' of exhibits/p.png"};
        // The exhibit path now names a movie, so the line across "R1" is not looked at.
        QTest::newRow("a movie is no picture") << false << QString::fromLatin1(kChoice).arg(QString()).replace("exhibits/p.png", "movies/m.webm")
                                               << "<line x1=\"40\" y1=\"35\" x2=\"90\" y2=\"35\" stroke=\"#000000\"/>"
                                               << QString() << QStringList();
        // Ties.
        const QString untold = QStringLiteral("question 1: the explanation ties HR to 10.1.2.0/24, but nothing the question shows puts "
                                              "them together");
        const QString simlet = QStringLiteral("question 1\ntype SML\ncategory 1\nlevel B\npicture exhibits/p.png\ntext %1\n"
                                              "explanation Entry 30 matched hosts of 10.1.2.0/24 (HR).\nsub S What do the matches show?\n"
                                              "right HR hosts were denied.\nwrong Sales hosts were denied.\nend\n");
        const QString acl = QStringLiteral("<text x=\"150\" y=\"90\">30 deny ip 10.1.2.0 0.0.0.255 any</text>");
        QTest::newRow("the task names the networks") << true
            << simlet.arg("The list filters Sales (10.1.1.0/24) and HR (10.1.2.0/24).") << acl << QString() << QStringList();
        QTest::newRow("only the explanation says which is which") << true
            << simlet.arg("The list filters the Sales and HR networks.") << acl << QString() << QStringList{untold};
        QTest::newRow("the picture labels the network") << true
            << simlet.arg("The list filters the Sales and HR networks.")
            << "<text x=\"150\" y=\"15\">HR</text><text x=\"150\" y=\"30\">10.1.2.0/24</text>" << QString() << QStringList();
        // HR at x 20 shares the baseline y 90 with the list entry, which counts as putting them
        // together.
        QTest::newRow("the label on its address's row") << true
            << simlet.arg("The list filters the Sales and HR networks.") << "<text x=\"20\" y=\"90\">HR</text>" + acl
            << QString() << QStringList();
        // HR at y 15 is far from the list entry at y 90, so the picture does not tie them.
        QTest::newRow("the label far from its address") << true
            << simlet.arg("The list filters the Sales and HR networks.") << "<text x=\"20\" y=\"15\">HR</text>" + acl
            << QString() << QStringList{untold};
        // HR appears only in the answer lines, which do not count as something the question shows.
        QTest::newRow("the name only in the options") << true << simlet.arg("The list filters two networks.") << acl << QString()
                                                      << QStringList{untold};
        // The address the candidate works out is not shown: nothing to tie.
        QTest::newRow("the address only in the options") << true
            << "question 1\ntype S\ncategory 1\nlevel B\ntext Which network does HR use?\n"
               "explanation HR is 10.1.2.0/24.\n* 10.1.2.0/24\n- 10.1.1.0/24\nend\n"
            << QString() << QString() << QStringList();
        // The explanation field is NA and the tie sits in the HTML page written for this row; that
        // tie is still held against what the picture and text show.
        QTest::newRow("a tie on the explanation page") << true
            << "question 1\ntype S\ncategory 1\nlevel B\nexhibit exhibits/p.png\nhtml explanations/p.htm\n"
               "text Refer to the exhibit. What do HR hosts reach?\nexplanation NA\n* The server\n- Nothing\nend\n"
            << acl << "<html><body><p>Entry 30 denies 10.1.2.0/24 (HR).</p></body></html>" << QStringList{untold};
    }
    void shownCheck() {
        QFETCH(bool, tie);
        QFETCH(QString, question);
        QFETCH(QString, picture);
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        QString sources;
        const QString error = fixture(env, question, picture, &sources);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The page goes under explanations/ in the root, where the question's html line points.
        if (!page.isEmpty()) QVERIFY(writeFile(env.root() + QStringLiteral("/explanations/p.htm"), page));
        // Either check's whole list of messages is compared exactly, so an unexpected extra
        // message fails a row too.
        QCOMPARE(tie ? TieCheck::problems(Db::gcnnDB(), env.root(), sources) : PictureCheck::problems(Db::gcnnDB(), sources),
                 expected);
    }

    // A picture the build cannot have drawn is named, not passed over.
    void pictureWithoutSource() {
        TempEnvironment env;
        QVERIFY(env.openDatabase());
        QString sources;
        // The question now names q.png while the only source written is p.svg.
        const QString error = fixture(env, QString::fromLatin1(kChoice).arg(QString()).replace("p.png", "q.png"), QString(), &sources);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QStringList problems = PictureCheck::problems(Db::gcnnDB(), sources);
        // Exactly one problem: the picture without a source is reported rather than skipped.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith("exhibits/q.png (question 1): no SVG source"), qPrintable(problems.first()));
    }

    // Checks how names and addresses are paired in an explanation's text, with no bank involved.
    void ties_data() {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QStringList>("expected");  // "name = address"
        QTest::newRow("address, then the name") << "Hosts of 10.1.2.0/24 (HR) were denied." << QStringList{"HR = 10.1.2.0/24"};
        QTest::newRow("name, then the address") << "Traffic from HR (10.1.2.0/24) is denied." << QStringList{"HR = 10.1.2.0/24"};
        QTest::newRow("a two-word name") << "LAN A is 10.10.0.0/23: it holds 510 hosts." << QStringList{"LAN A = 10.10.0.0/23"};
        QTest::newRow("after a semicolon") << "R1 routes; Host B is 192.168.1.20 and answers." << QStringList{"Host B = 192.168.1.20"};
        // Here the address is something PC1 has, so PC1 is not named as that address.
        QTest::newRow("a property, not a tie") << "The inside global address of PC1 is 203.0.113.5." << QStringList();
        // The parenthesis holds "a /24 block", which is not taken as a name.
        QTest::newRow("an address without a name") << "It matches 10.1.2.0/24 (a /24 block) only." << QStringList();
        // Pairs come in the order first written; the repeated Sales pair, in the opposite order,
        // is not listed again.
        QTest::newRow("in the order written, once each")
            << "Sales (10.1.1.0/24) and HR (10.1.2.0/24); 10.1.1.0/24 (Sales) again."
            << QStringList{"Sales = 10.1.1.0/24", "HR = 10.1.2.0/24"};
    }
    void ties() {
        QFETCH(QString, explanation);
        QFETCH(QStringList, expected);
        QStringList found;
        // Formats each tie as "name = address" so the whole list compares in one QCOMPARE.
        for (const TieCheck::Tie& t : TieCheck::ties(explanation)) found << t.name + QStringLiteral(" = ") + t.address;
        QCOMPARE(found, expected);
    }

};

QTEST_MAIN(TestBankShown)
#include "tst_bankshown.moc"
