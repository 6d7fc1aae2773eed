// Every kind shown in the read-only modes (a reopened saved result, the review after
// grading): the text of each control it shows but locks stays readable on the back
// colour it sits on, the right and wrong marking colours included.

#include "db/database.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "questions/interactive/frmsimudragdrop.h"
#include "startup/module1.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using TestSupport::TempEnvironment;

namespace {

// Expands to a quoted SQL text that the bank's INSERTs join into question names and one fill-in
// text with the || operator, so the whole bank stays one C++ raw string split around the macro.
#define MARK "'***************'"

// One question of each kind, with stored answers (some right, some wrong) so the
// saved-result view paints both marking colours.
const char* kBank = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Transport');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, 'Open: ' || )" MARK R"( || ', reply: ' || )" MARK R"(, 'DT', 1);
INSERT INTO dragdroptype (QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible, AnsSel) VALUES
 (1, 1, 'SYN', 1, 1, 1), (1, 2, 'SYN-ACK', 2, 1, 0), (1, 3, 'FIN', 0, 1, 0);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'Match ports and protocols', 'DT2', 1);
INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, AnsCor, Quesctlvisible, AnsCtlVisible) VALUES
 (2, 'SSH', 'TCP 22', 1, 1, 1, 1), (2, 'DHCP', 'UDP 67', 2, 0, 1, 1), (2, 'HTTPS', 'TCP 443', 3, 1, 1, 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'A switch floods a frame for an unknown ' || )" MARK R"( || ' address.', 'F1', 1);
INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES (3, 1, 'destination', 1, 'source');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'Name the uplink.', 'F2', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (4, 'pics/f2.png');
INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
 (4, 'TextBox', 1, 300, 300, 1200, 375), (4, 'PictureBox', 1, 0, 0, 3000, 1500);
INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (4, 1, 'Gi0/1', 1, 'Gi0/1');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'Click the root bridge.', 'HS', 1);
INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
 (5, 'PictureBox', 'pics/hs.png', 0, 0, 3000, 1500), (5, 'Image', 'NA', 300, 600, 1200, 900);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (6, 'Put each protocol under its transport', 'TW', 1);
INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (6, 1, 'Transport', 0), (6, 12, 'TCP', 1), (6, 13, 'UDP', 1);
INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (6, 3, 'HTTP', 12), (6, 5, 'DNS', 13);
INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (6, 12, 3);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (7, 'Which one?', 'S', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (7, 1, 'one', 0), (7, 2, 'two', 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (1, 1, 7), (2, 2, 7);
INSERT INTO AnsSelected (QId, Answer) VALUES (7, 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (8, 'Pick two', 'M', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (8, 1, 'x', 1), (8, 2, 'y', 1), (8, 3, 'z', 0);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (3, 1, 8), (4, 2, 8), (5, 3, 8);
INSERT INTO AnsSelected (QId, Answer) VALUES (8, 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (9, 'T', 'TL', 1);
INSERT INTO Testlet_ScmQus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (9, 'Scenario text', 2, 'NA');
INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype) VALUES (9, 1, 'First sub', 'S'), (9, 2, 'Second', 'M');
INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
 (9, 1, 1, 'a', 0), (9, 1, 2, 'b', 1), (9, 2, 1, 'm1', 1), (9, 2, 2, 'm2', 0);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (10, 'S', 'SML', 1);
INSERT INTO Simlet_Mqus (Qid, QName, noofqus, Exp_Conf) VALUES (10, 'Task text', 2, 'NA');
INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (10, 1, 'Sim one', 'M'), (10, 2, 'Sim two', 'S');
INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES
 (10, 1, 1, 's1', 0), (10, 1, 2, 's2', 1), (10, 2, 1, 't1', 1), (10, 2, 2, 't2', 0);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (11, 'Drag the devices onto the picture', 'DT1', 1);
INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (11, 'pics/dt1.png', 'Drag the devices onto the picture', 'NA');
INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES
 (11, 'Label', 1, 300, 300, 1200, 300), (11, 'Label', 1, 1200, 300, 1200, 300);
INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsSel) VALUES
 (11, 1, 'Router', 1, 1, 1), (11, 2, 'Switch', 1, 2, 1), (11, 3, 'Hub', 1, 0, 0);
INSERT INTO QuestIds ("Index", QId) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6), (7, 7), (8, 8), (9, 9), (10, 10), (11, 11);
UPDATE QuestIds SET Attempted = 1, Incorrect = 1;
)";

// Runs pending deleteLater requests at once, so windows unloaded in cleanup are destroyed before
// the temporary environment is reset rather than on some later event-loop turn.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Creates any missing folders, then saves a flat light PNG of the given size; a false return
// (folder or save failed) becomes a failed QVERIFY in init.
bool writePicture(const QString& path, QSize size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(230, 240, 250));
    return img.save(path, "PNG");
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor& c) {
    // Turns an sRGB channel in 0..1 into linear light: at or below 0.04045 it is scaled by
    // 1/12.92, above it follows the 2.4 power curve, e.g. 0.5 gives (0.555/1.055)^2.4 ≈ 0.214.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The three weights add up to 1, so white gives luminance 1 and black 0.
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    // Taking the larger luminance over the smaller makes the ratio independent of argument order
    // and never below 1; white on black gives 1.05/0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text is painted on: its own back when it paints one, else
// the nearest ancestor's that does.
QColor backOf(const QWidget* w) {
    // A locked widget is drawn with its palette's Disabled group, the same group faint reads the
    // text colour from, so both colours come from one state.
    const QPalette::ColorGroup g = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    // Line edits and push buttons are taken as painting their own back, so their background role
    // is read directly instead of walking up to a parent.
    if (w->inherits("QLineEdit") || w->inherits("QPushButton")) return w->palette().color(g, w->backgroundRole());
    // Stops at the first widget that fills its background or is a top-level window, whose back is
    // what shows through transparent children.
    for (const QWidget* at = w; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow()) return at->palette().color(g, at->backgroundRole());
    return w->palette().color(g, QPalette::Window);
}

// Only labels, buttons and line edits yield text; for any other widget the empty result makes
// faint skip it.
QString textOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return QString();
}

// Each locked text the window shows whose contrast is below 4.5:1, with its colours.
QStringList faint(QWidget* window, int* checked) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Only locked, shown and non-blank texts are judged; enabled controls use the normal
        // colours and are out of scope here.
        if (w->isEnabled() || !w->isVisibleTo(window) || textOf(w).trimmed().isEmpty()) continue;
        if (w->objectName().startsWith(QLatin1String("cmd"))) continue;  // commands may look greyed
        // Counts every locked text examined, so the test can tell a mode that locked nothing apart
        // from one whose locked texts all passed.
        ++*checked;
        const QColor fg = w->palette().color(QPalette::Disabled, w->foregroundRole());
        const QColor bg = backOf(w);
        const double ratio = contrast(fg, bg);
        // 4.5:1 is the threshold for normal-size text; for example #777777 on white comes to about
        // 4.48 and is reported.
        if (ratio < 4.5)
            out << QStringLiteral("%1 \"%2\" %3 on %4: %5").arg(w->objectName(), textOf(w).trimmed(), fg.name(), bg.name())
                       .arg(ratio, 0, 'f', 2);
    }
    return out;
}

}  // namespace

// Each data row opens one question of the bank in one read-only mode and checks every locked text
// on it.
class TestReadOnlyContrast : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        // Every row starts from a fresh database built from kBank, so answers stored by one row
        // never reach the next.
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        const QString program = env->root() + QStringLiteral("/program");
        // Writes a picture for each path the bank names, under the folder that is then made the
        // program folder.
        for (const char* pic : {"/pics/f2.png", "/pics/hs.png", "/pics/dt1.png"})
            QVERIFY(writePicture(program + QLatin1String(pic), QSize(200, 100)));
        // The picture drag-and-drop kind also gets a copy under the environment root, beside the
        // one under the program folder.
        QVERIFY(writePicture(env->root() + QStringLiteral("/pics/dt1.png"), QSize(200, 100)));
        Platform::setProgramFolder(program);
        // These flags are globals that outlive a test row; clearing them keeps one row's mode from
        // leaking into the next.
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = Module1::gblnExamMode = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
    }
    void cleanup() {
        // Both window kinds are unloaded whichever one the row opened, then flushed so they are
        // really gone before the folder and environment are cleared.
        Windows::unload<frmsimudragdrop>();
        Windows::unload<frmExam>();
        flush();
        Platform::setProgramFolder(QString());
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        env.reset();
    }

    void lockedTextIsReadable_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<bool>("savedResult");
        QTest::addColumn<bool>("somethingLocked");  // the mode locks at least one text of the kind
        // The saved-result rows always expect at least one locked text; the review rows take their
        // expectation from lockedInReview.
        const struct { int qid; const char* kind; bool lockedInReview; } kinds[] = {
            {1, "text drag and drop", false}, {2, "matching", false}, {3, "fill-in", false}, {4, "fill-in on a picture", false},
            {5, "hotspot", false}, {6, "tree", false}, {7, "single choice", false}, {8, "multiple choice", false},
            {9, "testlet", false}, {10, "simlet", false}, {11, "picture drag and drop", false}};
        for (const auto& k : kinds) {
            QTest::addRow("%s, saved result", k.kind) << k.qid << true << true;
            QTest::addRow("%s, review after grading", k.kind) << k.qid << false << k.lockedInReview;
        }
    }
    void lockedTextIsReadable() {
        QFETCH(int, qid);
        QFETCH(bool, savedResult);
        QFETCH(bool, somethingLocked);
        (savedResult ? Module1::gblnSavedResult : Module1::gblnPostGradeReview) = true;
        QWidget* window = nullptr;
        // Question 11 is opened in its own drag-and-drop window, with the current question id set
        // before loading.
        if (qid == 11) {
            Module1::gintCurQId = qid;
            window = Windows::load<frmsimudragdrop>(TestSupport::openingNow());
        } else {
            frmExam* w = Windows::load<frmExam>();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // The bank marks every question attempted and incorrect, so the review of incorrect
            // questions walks through all of them.
            if (!savedResult) w->rev_incorrectques();
            // Clicks Next until the wanted question is current, Next is disabled, or 20 clicks
            // have passed, more than the 11 questions need; the comparison below then fails if the
            // question was never reached.
            for (int i = 0; i < 20 && Module1::gintCurQId != qid && w->cmdnext->isEnabled(); ++i)
                QTest::mouseClick(w->cmdnext, Qt::LeftButton);
            window = w;
        }
        QCOMPARE(Module1::gintCurQId, qid);
        // Shown here as well because the picture drag-and-drop window was only loaded, not shown,
        // in its branch.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int checked = 0;
        const QStringList low = faint(window, &checked);
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("; "))));
        // The count is asserted only when the row expects the mode to lock something, so an
        // all-enabled view does not fail.
        if (somethingLocked) QVERIFY(checked > 0);
    }
};

// Creates the application object and runs every private slot with its data rows.
QTEST_MAIN(TestReadOnlyContrast)
#include "tst_readonlycontrast.moc"
