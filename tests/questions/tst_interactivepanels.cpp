// The text drag-and-drop, fill-in and hotspot kinds in the real exam window, driven
// by mouse presses, moves, releases and typing: what leaving a question stores,
// what coming back shows, the drag's colours, the layout of a long line, the
// read-only modes and the time-out.

#include "db/database.h"
#include "exam/frmexam.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "questions/interactive/dragtextpanel.h"
#include "questions/interactive/fillpicturepanel.h"
#include "questions/interactive/filltextpanel.h"
#include "questions/interactive/hotspotpanel.h"
#include "questions/interactive/inwindowdrag.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {

// Each blank in a question's text is written as this run of asterisks, spliced into the SQL
// strings below with the || operator.
#define MARK "'***************'"
// SQLite's char(13, 10) gives a carriage return and line feed, so question 1's text breaks onto a
// second line after its second blank.
#define CRLF "char(13, 10)"

// 1 "DT": three blanks on two lines, the text "SYN" offered on rows 1 and 3.
// 2 "F1": two blanks; shown rows 1 and 3 (row 2 hidden). 3 "F2": two boxes.
// 4 "HS": region left 600, top 300, right 1200, bottom 900. 5 "DT": one long line.
const char* kBank =
    "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Transport');\n"
    "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, 'Open: ' || " MARK " || ', reply: ' || " MARK " || " CRLF
    " || 'next open: ' || " MARK ", 'DT', 1);\n"
    "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible) VALUES "
    "(1, 1, 'SYN', 1, 1), (1, 2, 'SYN-ACK', 2, 1), (1, 3, 'SYN', 3, 1), (1, 4, 'FIN', 0, 1);\n"
    "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'A switch floods a frame for an unknown ' || " MARK
    " || ' address in the same ' || " MARK " || '.', 'F1', 1);\n"
    "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES "
    "(2, 1, 'destination', 1), (2, 2, 'hidden', 0), (2, 3, 'VLAN', 1);\n"
    "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Name the two uplinks.', 'F2', 1);\n"
    "INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (3, 'pics/f2.png');\n"
    "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES "
    "(3, 'TextBox', 1, 300, 300, 1200, 375), (3, 'TextBox', 1, 900, 300, 1200, 375), (3, 'PictureBox', 1, 0, 0, 3000, 1500);\n"
    "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (3, 1, 'Gi0/1', 1), (3, 2, 'Gi0/2', 1);\n"
    "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'Click the root bridge.', 'HS', 1);\n"
    "INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES "
    "(4, 'PictureBox', 'pics/hs.png', 0, 0, 3000, 1500), (4, 'Image', 'NA', 300, 600, 1200, 900);\n"
    "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'When a host opens a connection it first sends a segment "
    "with the flag ' || " MARK " || ' set, the server then answers with a segment that carries both its own synchronise "
    "flag and the flag ' || " MARK " || ', and the host finally confirms with ' || " MARK " || ' before data flows.', 'DT', 1);\n"
    "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, dispcoranssrno, AnsCtlVisible) VALUES "
    "(5, 1, 'SYN', 1, 1), (5, 2, 'ACK', 2, 1), (5, 3, 'ACK only', 3, 1);\n"
    "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 5);\n";

// Widgets released with deleteLater are only destroyed when their DeferredDelete events are
// delivered, so this runs those events now instead of waiting for an event loop that a test may
// never enter again.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs the query with the question id bound, joins each row's columns with commas (a null column
// as "NULL") and the rows with "|". For example, AnsSel values 1, 2, 3 give "1|2|3". No rows give
// an empty string.
QString joined(const QString& sql, int qid) {
    QStringList out;
    QSqlQuery q = Db::select(sql, {qid});
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cols.join(u',');
    }
    return out.join(u'|');
}

// What the database holds for the question's answer.
QString stored(int qid) {
    // Picks the table by question id. Rows AnsSrNo <= 3 skip question 1's fourth tile, FIN, which
    // belongs to no blank. The hotspot case returns "none" when no marker row exists, so a cleared
    // answer reads differently from an empty match.
    switch (qid) {
    case 1: case 5: return joined(QStringLiteral("SELECT AnsSel FROM dragdroptype WHERE QID = ? AND AnsSrNo <= 3 ORDER BY AnsSrNo"), qid);
    case 2: return joined(QStringLiteral("SELECT AnsSel FROM FillNBlankType1 WHERE QID = ? ORDER BY AnsSrNo"), qid);
    case 3: return joined(QStringLiteral("SELECT AnsSel FROM FillNBlankType2 WHERE QID = ? ORDER BY AnsSrNo"), qid);
    default: {
        const QString m = joined(QStringLiteral("SELECT CtlLeft, CtlTop, AnsCor FROM HsIconCoord WHERE QID = ?"), qid);
        return m.isEmpty() ? QStringLiteral("none") : m;
    }
    }
}

// A column name cannot be a bound parameter, so it is pasted into the text with arg. A null flag
// reads as 0 through toInt.
int flag(const char* column, int qid) {
    return Db::scalar(QStringLiteral("SELECT %1 FROM QuestIds WHERE QId = ?").arg(QLatin1String(column)), {qid}).toInt();
}

// Every per-exam row the kinds write, to compare before and after.
QString snapshot() {
    // Dumps every answer table and the QuestIds flags in a fixed order, one line per row, so two
    // snapshots compare equal only if no row was written, added or removed.
    QStringList out;
    for (const char* sql : {"SELECT QID, AnsSrNo, AnsSel, AnsRnd FROM dragdroptype ORDER BY QID, AnsSrNo",
                            "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType1 ORDER BY QID, AnsSrNo",
                            "SELECT QID, AnsSrNo, AnsSel FROM FillNBlankType2 ORDER BY QID, AnsSrNo",
                            "SELECT QID, CtlLeft, CtlTop, AnsCor FROM HsIconCoord ORDER BY QID",
                            "SELECT QId, Attempted, Incorrect, Bookmarked FROM QuestIds ORDER BY QId"}) {
        QSqlQuery q = Db::select(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i) cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(u',');
        }
    }
    return out.join(u'\n');
}

// The centre in the widget's own coordinates, which is what QTest mouse calls expect.
QPoint centre(const QWidget* w) { return w->rect().center(); }

// Creates the folder first so the save has somewhere to go. The fill colour is the one
// markerLetsThePictureThrough looks for in the grabbed picture. The result is whether the PNG was
// written.
bool writePicture(const QString& path, QSize size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(230, 240, 250));
    return img.save(path, "PNG");
}

}  // namespace

// Drives the real exam window through its panels. Each test function gets a fresh database and
// program folder from init, and cleanup tears them down again.
class TestInteractivePanels : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Fails when the button is disabled, so a step that only a disabled button could perform
    // cannot pass silently. The window argument is not used.
    static void click(frmExam* w, QPushButton* b) {
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        Q_UNUSED(w);
    }
    // The window hands back its panel for a kind code. These four helpers assume that kind is the
    // one currently shown.
    static DragTextPanel* dt(frmExam* w) { return w->panelAs<DragTextPanel>(QStringLiteral("DT")); }
    static FillTextPanel* f1(frmExam* w) { return w->panelAs<FillTextPanel>(QStringLiteral("F1")); }
    static FillPicturePanel* f2(frmExam* w) { return w->panelAs<FillPicturePanel>(QStringLiteral("F2")); }
    static HotspotPanel* hs(frmExam* w) { return w->panelAs<HotspotPanel>(QStringLiteral("HS")); }

    // The first visible tile whose trimmed text matches, in lblselectans order, or nullptr. When a
    // text such as "SYN" is offered more than once, the earlier tile wins.
    static QLabel* tile(frmExam* w, const QString& text) {
        for (QLabel* t : dt(w)->lblselectans)
            if (!t->isHidden() && t->text().trimmed() == text) return t;
        return nullptr;
    }
    // The drag is driven by plain press, move and release events delivered to the widgets
    // themselves, with no system drag and drop. The press goes to the tile, and the move and
    // release go to the target.
    static void dragTo(QLabel* from, QWidget* to) {
        QTest::mousePress(from, Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(to, centre(to));
        QTest::mouseRelease(to, Qt::LeftButton, {}, centre(to));
    }

    // What the shown question shows as its answer.
    static QString screen(frmExam* w) {
        QStringList out;
        if (w->strQuestType == QLatin1String("DT")) {
            for (QLabel* s : dt(w)->lblsetanswer) out << s->text();
        } else if (w->strQuestType == QLatin1String("F1")) {
            for (QLineEdit* b : f1(w)->txtfillans) out << b->text();
        } else if (w->strQuestType == QLatin1String("F2")) {
            for (int k = 0; k < f2(w)->placedBoxes(); ++k) out << f2(w)->txtfilltype2[k]->text();
        } else if (w->strQuestType == QLatin1String("HS")) {
            const auto& m = hs(w)->marker();
            if (!m || hs(w)->Pichsicon->isHidden()) return QStringLiteral("none");
            // Pixels times 15 gives twips, the unit of the stored coordinates. A marker at pixel
            // 50,30 reads as "750,450".
            const QPoint at = hs(w)->Pichsicon->pos() * 15;
            return QStringLiteral("%1,%2").arg(at.x()).arg(at.y());
        }
        return out.join(u'|');
    }

    // Runs a script of steps on the shown question.
    void run(frmExam* w, const QString& script) {
        // Alt steps need a box that already has focus, so the last box typed into is kept here.
        QLineEdit* typedInto = nullptr;
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList a = step.split(u':');
            if (a[0] == QLatin1String("drag")) {
                QLabel* t = tile(w, a[1]);
                QVERIFY2(t, qPrintable(a[1]));
                // The slot index is the zero-based position in lblsetanswer.
                dragTo(t, dt(w)->lblsetanswer[a[2].toInt()]);
            } else if (a[0] == QLatin1String("type")) {
                QLineEdit* box = w->strQuestType == QLatin1String("F1") ? f1(w)->txtfillans[a[1].toInt()]
                                                                         : f2(w)->txtfilltype2[a[1].toInt()];
                box->setFocus();
                typedInto = box;
                // keyClicks goes through the line edit's own key handling, so typed text lands
                // exactly as a user would leave it, spaces included.
                QTest::keyClicks(box, QString(a[2]).replace(u'_', u' '));  // "_" types a blank
            } else if (a[0] == QLatin1String("alt")) {
                // Alt and a letter in the box typed into: a menu's, a hidden button's, nobody's.
                QVERIFY(typedInto);
                // The letter's Unicode value is used as the key code, which matches Qt's key codes
                // for capital letters such as the H, F, B and Q in the data.
                QTest::keyClick(typedInto, Qt::Key(a[1].at(0).unicode()), Qt::AltModifier);
                // If Alt and the letter opened a menu, it is closed here so the next step's keys
                // and clicks reach the panel and not the popup.
                if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
            } else if (a[0] == QLatin1String("press")) {
                // Any fourth part in the step, such as "right", switches to the right button.
                const Qt::MouseButton button = a.size() > 3 ? Qt::RightButton : Qt::LeftButton;
                QTest::mousePress(hs(w)->Pichstype, button, {}, QPoint(a[1].toInt(), a[2].toInt()));
                QTest::mouseRelease(hs(w)->Pichstype, button, {}, QPoint(a[1].toInt(), a[2].toInt()));
            } else if (a[0] == QLatin1String("show") || a[0] == QLatin1String("showoff")) {
                // Show Answer toggles, so "show" and "showoff" are the same click; the name only
                // says which way the toggle goes.
                click(w, w->cmdShowAns);
            } else if (a[0] == QLatin1String("reset")) {
                // roundTrip checks that exactly one message was shown for each reset step.
                click(w, w->cmdreset);  // answered Yes by the recorder
            } else if (a[0] == QLatin1String("next")) {
                click(w, w->cmdnext);
            } else if (a[0] == QLatin1String("prev")) {
                click(w, w->cmdPrev);
            } else {
                QFAIL(qPrintable(step));
            }
        }
    }

private slots:
    // Runs before every test function and every data row, so each starts from the bank above in a
    // new temporary folder. The pictures go under the program folder because the bank stores their
    // paths relative to it, as pics/f2.png and pics/hs.png.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QString::fromLatin1(kBank)));
        const QString program = env->root() + QStringLiteral("/program");
        QVERIFY(writePicture(program + QStringLiteral("/pics/f2.png"), QSize(200, 100)));
        QVERIFY(writePicture(program + QStringLiteral("/pics/hs.png"), QSize(200, 100)));
        Platform::setProgramFolder(program);
        // The mode flags are globals; readOnlyModesWriteNothing sets them, so they are cleared
        // before each test as well as after.
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
    }
    // Windows are unloaded and their deferred deletes delivered while the temporary environment
    // and its database still exist. The globals are reset after that, and the environment goes
    // last.
    void cleanup() {
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        flush();
        Platform::setProgramFolder(QString());
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        env.reset();
    }

    // One row per scenario: the question, the steps taken on it, what leaving it by Next stores,
    // the Attempted and Incorrect flags, and what Previous shows again.
    void roundTrip_data() {
        QTest::addColumn<int>("qid");         // also its position in the exam
        QTest::addColumn<QString>("script");  // steps on the question before it is left by Next
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("incorrect");
        QTest::addColumn<QString>("shownBack");  // after Previous
        // Question 1 stores each slot's tile as its AnsSrNo, 0 for an empty slot. "SYN" is AnsSrNo
        // 1 for slot 0 and the second SYN tile's AnsSrNo 3 for slot 2, so a duplicate text lands
        // on its own blank.
        QTest::newRow("DT right; a text offered twice on its own blank")
            << 1 << "drag:SYN:0 drag:SYN-ACK:1 drag:SYN:2" << "1|2|3" << 1 << 0 << "SYN|SYN-ACK|SYN";
        // The second drop on slot 0 replaces FIN with SYN. Slots 1 and 2 stay empty and store 0,
        // which makes the question incorrect but still attempted.
        QTest::newRow("DT a drop replaces") << 1 << "drag:FIN:0 drag:SYN:0" << "1|0|0" << 1 << 1
                                            << "SYN|PlaceHolder|PlaceHolder";
        QTest::newRow("DT Show Answer, leave") << 1 << "show" << "1|2|3" << 1 << 0 << "SYN|SYN-ACK|SYN";
        // Show Answer switched on and then off leaves every slot empty, wiping the earlier FIN
        // drop too. The question is then neither attempted nor right.
        QTest::newRow("DT Show Answer on and off") << 1 << "drag:FIN:1 show showoff" << "0|0|0" << 0 << 1
                                                   << "PlaceHolder|PlaceHolder|PlaceHolder";
        QTest::newRow("DT Reset keeps Attempted") << 1 << "drag:SYN:0 next prev reset" << "0|0|0" << 1 << 1
                                                  << "PlaceHolder|PlaceHolder|PlaceHolder";
        // The hidden row 2 keeps a NULL AnsSel, and only the two visible boxes come back. The
        // apostrophe is stored as typed.
        QTest::newRow("F1 apostrophe, a gap in the shown rows") << 2 << "type:0:it's type:1:VLAN" << "it's|NULL|VLAN" << 1 << 1
                                                                << "it's|VLAN";
        // Grading ignores case, but the text is stored as typed.
        QTest::newRow("F1 right, case aside") << 2 << "type:0:Destination type:1:vlan" << "Destination|NULL|vlan" << 1 << 0
                                              << "Destination|vlan";
        // Leading and trailing blanks are kept in storage yet do not make the answer wrong. The
        // blank inside "desti nation" in the next row does.
        QTest::newRow("F1 blanks around the texts") << 2 << "type:0:_destination_ type:1:__VLAN" << " destination |NULL|  VLAN"
                                                    << 1 << 0 << " destination |  VLAN";
        QTest::newRow("F1 a blank inside counts") << 2 << "type:0:desti_nation type:1:VLAN" << "desti nation|NULL|VLAN" << 1 << 1
                                                  << "desti nation|VLAN";
        QTest::newRow("F1 Alt and a letter types nothing")
            << 2 << "type:0:destination alt:H alt:F alt:B alt:Q type:1:VLAN" << "destination|NULL|VLAN" << 1 << 0
            << "destination|VLAN";
        QTest::newRow("F1 Show Answer, leave") << 2 << "show" << "destination|NULL|VLAN" << 1 << 0 << "destination|VLAN";
        // Reset after leaving and returning empties both visible boxes, which store as empty
        // strings, while Attempted stays 1.
        QTest::newRow("F1 Reset keeps Attempted") << 2 << "type:0:x next prev reset" << "|NULL|" << 1 << 1 << "|";
        QTest::newRow("F2 typed") << 3 << "type:0:gi0/1 type:1:Gi0/3" << "gi0/1|Gi0/3" << 1 << 1 << "gi0/1|Gi0/3";
        QTest::newRow("F2 blanks around the texts") << 3 << "type:0:Gi0/1_ type:1:_gi0/2" << "Gi0/1 | gi0/2" << 1 << 0
                                                    << "Gi0/1 | gi0/2";
        QTest::newRow("F2 Alt and a letter types nothing") << 3 << "type:0:Gi0/1 alt:H alt:I type:1:Gi0/2 alt:Z" << "Gi0/1|Gi0/2"
                                                           << 1 << 0 << "Gi0/1|Gi0/2";
        QTest::newRow("F2 Show Answer, leave") << 3 << "show" << "Gi0/1|Gi0/2" << 1 << 0 << "Gi0/1|Gi0/2";
        // With nothing typed, F2 stores empty strings rather than NULL and leaves the question
        // unattempted but incorrect.
        QTest::newRow("F2 nothing typed") << 3 << "" << "|" << 0 << 1 << "|";
        // Both presses land inside the region, and only the second press's place is kept. Its
        // fourth part makes it a right-button press. The point 50,30 is 750,450 in twips, inside
        // left 600..right 1200 and top 300..bottom 900, so AnsCor is 1.
        QTest::newRow("HS two presses keep the second") << 4 << "press:10:10 press:50:30:right" << "750,450,1" << 1 << 0
                                                        << "750,450";
        // Pixel 100,10 is 1500,150 twips, right of 1200, so the marker is stored with AnsCor 0 and
        // the question counts as incorrect.
        QTest::newRow("HS a miss") << 4 << "press:100:10" << "1500,150,0" << 1 << 1 << "1500,150";
        // Show Answer places the marker at the region's left and top corner, 600,300.
        QTest::newRow("HS Show Answer, leave") << 4 << "show" << "600,300,1" << 1 << 0 << "600,300";
        QTest::newRow("HS Reset keeps Attempted") << 4 << "press:50:30 next prev reset" << "none" << 1 << 1 << "none";
    }
    // The qid doubles as the question's position, so qid minus 1 presses of Next reach it. The
    // checks after the script make sure the script itself ended on the same question, including
    // the reset rows that leave and come back.
    void roundTrip() {
        QFETCH(int, qid);
        QFETCH(QString, script);
        QFETCH(QString, stored);
        QFETCH(int, attempted);
        QFETCH(int, incorrect);
        QFETCH(QString, shownBack);
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        for (int i = 1; i < qid; ++i) click(w, w->cmdnext);
        QCOMPARE(Module1::gintCurQId, qid);
        run(w, script);
        QCOMPARE(Module1::gintCurQId, qid);
        click(w, w->cmdnext);
        // Leaving by Next is what writes the answer, so the database is only read after that
        // click.
        QCOMPARE(::stored(qid), stored);
        QCOMPARE(flag("Attempted", qid), attempted);
        QCOMPARE(flag("Incorrect", qid), incorrect);
        click(w, w->cmdPrev);
        QCOMPARE(Module1::gintCurQId, qid);
        QCOMPARE(screen(w), shownBack);
        // count returns the number of "reset" steps, and each Reset must have asked exactly one
        // question of the recorder.
        QCOMPARE(messages.shown.size(), int(script.count(QStringLiteral("reset"))));
    }

    // The slot under a held tile shows the tile's colour, and its own again when
    // the tile leaves; a release over no slot drops nothing.
    void dragColours() {
        // Runs on question 1, the first one shown. Slot 1 is a middle slot that is empty at the
        // start.
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        DragTextPanel* p = dt(w);
        QLabel* syn = tile(w, QStringLiteral("SYN"));
        QLabel* slot = p->lblsetanswer[1];
        QTest::mousePress(syn, Qt::LeftButton, {}, centre(syn));
        // The press alone starts the drag.
        QVERIFY(p->drag->active());
        QTest::mouseMove(slot, centre(slot));
        // A slot under the held tile takes this colour. The one checked next is the slot's own
        // colour, which returns once the tile moves over a line of text.
        QCOMPARE(slot->palette().color(QPalette::Window), QColor(255, 192, 255));
        QTest::mouseMove(p->lblqusDrag[0], QPoint(2, 2));
        QCOMPARE(slot->palette().color(QPalette::Window), QColor(192, 192, 255));
        // Releasing over the note label, which is no slot, must end the drag without dropping
        // anything.
        QTest::mouseRelease(p->lblnote1, Qt::LeftButton, {}, centre(p->lblnote1));
        QVERIFY(!p->drag->active());
        QCOMPARE(screen(w), QStringLiteral("PlaceHolder|PlaceHolder|PlaceHolder"));
        // A tile never drops on another tile or on the text.
        dragTo(syn, tile(w, QStringLiteral("FIN")));
        QTest::mousePress(syn, Qt::LeftButton, {}, centre(syn));
        QTest::mouseMove(p->lblqusDrag[1], QPoint(2, 2));
        QTest::mouseRelease(p->lblqusDrag[1], Qt::LeftButton, {}, QPoint(2, 2));
        // slotAnswers holds one AnsSrNo per slot, 0 when empty. All three still 0 shows that
        // neither the drop on FIN nor the drop on the text stored anything.
        QCOMPARE(p->slotAnswers(), (QVector<int>{0, 0, 0}));
        dragTo(syn, slot);
        QCOMPARE(slot->text(), QStringLiteral("SYN"));
        QCOMPARE(slot->palette().color(QPalette::Window), QColor(192, 192, 255));
        // At 15 twips per pixel, 60 pixels is the 900 twips the slot must at least span.
        QVERIFY(slot->width() >= 60);  // 900 twips at least
    }

    // A long line with three blanks: wrapped within the panel, each slot on a gap
    // of its own row, no two slots overlapping, the tiles apart.
    void longLineLayout() {
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        // Question 5 is fifth in the exam, so four presses of Next.
        for (int i = 1; i < 5; ++i) click(w, w->cmdnext);
        QCOMPARE(Module1::gintCurQId, 5);
        DragTextPanel* p = dt(w);
        QCOMPARE(p->lblsetanswer.size(), 3);
        QVERIFY(p->lblqusDrag.size() > 1);
        // Each row's top must not rise above the previous row's bottom, so the wrapped lines never
        // overlap.
        for (int i = 1; i < p->lblqusDrag.size(); ++i)
            QVERIFY(p->lblqusDrag[i]->y() >= p->lblqusDrag[i - 1]->geometry().bottom());
        // Every wrapped row must end inside the drag frame's width.
        for (QLabel* row : p->lblqusDrag) QVERIFY(row->geometry().right() <= p->FramDragTyp->width());
        for (int k = 0; k < 3; ++k) {
            QLabel* s = p->lblsetanswer[k];
            // Each slot is checked against every earlier slot, which covers every pair once.
            for (int j = 0; j < k; ++j) QVERIFY(!s->geometry().intersects(p->lblsetanswer[j]->geometry()));
            // It stands on a row, over that row's spaces.
            QLabel* row = nullptr;
            // A slot belongs to the row whose top it shares. If several rows share that top, the
            // last one found is used.
            for (QLabel* r : p->lblqusDrag)
                if (r->y() == s->y()) row = r;
            QVERIFY(row);
            const QFontMetrics fm(row->font());
            const QString text = row->text();
            int at = -1;
            // Looks for a character offset where the row's left edge plus the text width up to
            // that offset equals the slot's left edge. Such an offset means the slot starts
            // exactly on a character boundary.
            for (int c = 0; c <= text.size(); ++c)
                if (row->x() + fm.horizontalAdvance(text.left(c)) == s->x()) at = c;
            QVERIFY2(at >= 0, qPrintable(text));
            // From that offset the row must hold 25 spaces, the gap a blank leaves in the text for
            // its slot to cover.
            QCOMPARE(text.mid(at, 25), QString(25, u' '));
        }
        // Every pair of visible tiles must be apart. Each pair is checked in both orders.
        for (QLabel* a : p->lblselectans)
            for (QLabel* b : p->lblselectans)
                if (a != b && !a->isHidden() && !b->isHidden()) QVERIFY(!a->geometry().intersects(b->geometry()));
    }

    // A text taller than its frame: the tiles frame lies over the text frame's foot,
    // so at the bar's end the last line stands whole above the tiles, in either window
    // size; at its start the first line shows.
    void longTextEndsAboveTheTiles_data() {
        // Run once with the window shrunk to its minimum size and once maximised.
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void longTextEndsAboveTheTiles() {
        QFETCH(bool, maximised);
        // Twelve lines and a last line holding one blank make the thirteen rows checked below,
        // more than the frame can show at once.
        QVERIFY(Db::exec(QStringLiteral("UPDATE Questions SET QName = ? WHERE QId = 5"),
                         {QStringLiteral("A line of the text.\r\n").repeated(12) + QStringLiteral("Last: ***************")}));
        // Only the first tile is left, matching the single blank.
        QVERIFY(Db::exec(QStringLiteral("DELETE FROM dragdroptype WHERE QID = 5 AND AnsSrNo > 1")));
        MessageRecorder messages;
        frmExam* w = openExamWindow({.exposed = true});
        QVERIFY(w);
        if (maximised) w->showMaximized();
        else w->resize(w->minimumSize());
        // Lets the resize or maximise settle before any question is laid out.
        QCoreApplication::processEvents();
        for (int i = 1; i < 5; ++i) click(w, w->cmdnext);
        QCOMPARE(Module1::gintCurQId, 5);
        DragTextPanel* p = dt(w);
        QCOMPARE(p->lblqusDrag.size(), 13);
        // The tiles frame's top in the text frame's coordinates: the difference between their y
        // positions, which assumes both share a parent.
        const int tilesTop = p->Fraselectans->y() - p->FramDragTyp->y();
        QVERIFY(!p->VScdragdrop->isHidden());
        // The scroll bar must end where the tiles begin, so no part of it hides under them.
        QVERIFY(p->VScdragdrop->y() + p->VScdragdrop->height() <= tilesTop);
        QVERIFY(p->lblqusDrag.first()->y() >= 0);
        // At the bar's maximum, the last row must lie whole between the frame's top and the tiles,
        // and the single slot must sit on that row.
        p->VScdragdrop->setValue(p->VScdragdrop->maximum());
        const QLabel* last = p->lblqusDrag.last();
        QVERIFY2(last->y() + last->height() <= tilesTop, qPrintable(QStringLiteral("%1 + %2 > %3").arg(last->y()).arg(last->height()).arg(tilesTop)));
        QVERIFY(last->y() >= 0);
        QVERIFY(p->lblsetanswer.first()->y() == last->y());
    }

    // Neither read-only mode writes anything, whatever the candidate does there; the
    // review after grading stays live, the saved-result view is locked.
    void readOnlyModesWriteNothing_data() {
        QTest::addColumn<bool>("savedResult");
        QTest::newRow("review after grading") << false;
        QTest::newRow("saved result") << true;
    }
    void readOnlyModesWriteNothing() {
        QFETCH(bool, savedResult);
        // Answers are stored before the window opens. Slot 0 of question 1 holds AnsSrNo 2,
        // SYN-ACK; question 2's first box holds "dest"; question 3's boxes hold "x"; and question
        // 4 gets a marker at 150,150 twips.
        QVERIFY(Db::exec(QStringLiteral("UPDATE dragdroptype SET AnsSel = 2 WHERE QID = 1 AND AnsSrNo = 1")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = 'dest' WHERE QID = 2 AND AnsSrNo = 1")));
        QVERIFY(Db::exec(QStringLiteral("UPDATE FillNBlankType2 SET AnsSel = 'x' WHERE QID = 3")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, "
                                        "CtlPath) VALUES ('Pichsicon', 'PictureBox', 150, 150, 360, 360, 4, 'Imageicon.jpg')")));
        // Every question is marked attempted and incorrect, so the incorrect-only review includes
        // all four.
        QVERIFY(Db::exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1, Incorrect = 1")));
        const QString before = snapshot();
        MessageRecorder messages;
        Module1::gblnSavedResult = savedResult;
        Module1::gblnPostGradeReview = !savedResult;
        // Loaded directly rather than through openExamWindow, so the window starts in whichever
        // mode the two flags just set.
        frmExam* w = Windows::load<frmExam>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The review after grading is entered through the incorrect-questions review; the
        // saved-result view needs no such call.
        if (!savedResult) w->rev_incorrectques();
        QCOMPARE(Module1::gintCurQId, 1);
        QCOMPARE(screen(w), QStringLiteral("SYN-ACK|PlaceHolder|PlaceHolder"));
        QCOMPARE(dt(w)->lblsetanswer[0]->palette().color(QPalette::Window), QColor(192, 192, 255));
        // The tile order is recorded here so that coming back later can be checked against it.
        QStringList order;
        for (QLabel* t : dt(w)->lblselectans) order << t->text();
        // Tiles are enabled only in the review after grading. Next, a drop shows on screen there
        // but is not stored, as the closing snapshot proves.
        QCOMPARE(tile(w, QStringLiteral("SYN"))->isEnabled(), !savedResult);
        dragTo(tile(w, QStringLiteral("SYN")), dt(w)->lblsetanswer[1]);
        QCOMPARE(dt(w)->lblsetanswer[1]->text(), savedResult ? QStringLiteral("PlaceHolder") : QStringLiteral("SYN"));
        click(w, w->cmdnext);
        QCOMPARE(screen(w), QStringLiteral("dest|"));
        QCOMPARE(f1(w)->txtfillans[0]->isReadOnly(), savedResult);
        QCOMPARE(f1(w)->txtfillans[0]->isEnabled(), !savedResult);
        // Typing is sent even in the locked view; the empty box it targets is shown again as empty
        // on return.
        QTest::keyClicks(f1(w)->txtfillans[1], QStringLiteral("typed"));
        click(w, w->cmdnext);
        QCOMPARE(screen(w), QStringLiteral("x|x"));
        QCOMPARE(f2(w)->txtfilltype2[0]->isEnabled(), !savedResult);
        click(w, w->cmdnext);
        QCOMPARE(screen(w), QStringLiteral("150,150"));
        // In the live review a press moves the marker to 50,30 px, that is 750,450 twips. In the
        // saved result it stays at 150,150.
        QTest::mousePress(hs(w)->Pichstype, Qt::LeftButton, {}, QPoint(50, 30));
        QCOMPARE(screen(w), savedResult ? QStringLiteral("150,150") : QStringLiteral("750,450"));
        click(w, w->cmdnext);
        // Back to the first question: each question shown again has its stored answer back,
        // the first the same tile order, and nothing is stored.
        const QHash<int, QString> storedScreen = {{1, QStringLiteral("SYN-ACK|PlaceHolder|PlaceHolder")},
                                                  {2, QStringLiteral("dest|")},
                                                  {3, QStringLiteral("x|x")},
                                                  {4, QStringLiteral("150,150")}};
        // Walks back with Previous until question 1 or until Previous is disabled. Every question
        // passed on the way must show its stored answer, not the changes made on screen.
        while (Module1::gintCurQId != 1 && w->cmdPrev->isEnabled()) {
            click(w, w->cmdPrev);
            if (storedScreen.contains(Module1::gintCurQId)) QCOMPARE(screen(w), storedScreen.value(Module1::gintCurQId));
        }
        QCOMPARE(Module1::gintCurQId, 1);
        QStringList again;
        for (QLabel* t : dt(w)->lblselectans) again << t->text();
        QCOMPARE(again, order);
        // Any written row, whether an answer or an Attempted, Incorrect or Bookmarked flag, would
        // make the snapshots differ.
        QCOMPARE(snapshot(), before);
    }

    // The marker stands on the picture: round its arrow the picture shows through, as
    // it does everywhere else, whether the marker was placed by a click, by Show Ans or
    // put back from the stored answer, with the program's marker picture or, when that
    // cannot be read, the one the program draws itself.
    void markerLetsThePictureThrough_data() {
        // Every pair of marker source, the program's picture or none, and placement, by click, by
        // Show Ans or from storage.
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("placed");
        for (bool installed : {true, false})
            for (const char* placed : {"click", "Show Ans", "stored"})
                QTest::addRow("%s, %s", installed ? "marker picture" : "no marker picture", placed)
                    << installed << QString::fromLatin1(placed);
    }
    void markerLetsThePictureThrough() {
        QFETCH(bool, installed);
        QFETCH(QString, placed);
        if (installed) {
            const QString marker = QStringLiteral("/Imageicon.jpg");
            // With a marker picture, the program's Imageicon.jpg is copied from the folder named
            // in an environment variable into the temporary program folder. Without it, the panel
            // has to draw its own marker.
            QVERIFY(QFile::copy(qEnvironmentVariable("MORVA_PROGRAM_DIR") + marker, Platform::programFolder() + marker));
        }
        MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // An answer stored once the exam has started, as leaving the question stores it.
        if (placed == QLatin1String("stored"))
            QVERIFY(Db::exec(QStringLiteral("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, "
                                            "QID, CtlPath) VALUES ('Pichsicon', 'PictureBox', 150, 150, 360, 360, 4, "
                                            "'Imageicon.jpg')")));
        while (Module1::gintCurQId != 4) click(w, w->cmdnext);
        HotspotPanel* p = hs(w);
        if (placed == QLatin1String("click")) QTest::mousePress(p->Pichstype, Qt::LeftButton, {}, QPoint(50, 30));
        if (placed == QLatin1String("Show Ans")) click(w, w->cmdShowAns);
        QVERIFY(p->Pichsicon->isVisible());
        const QRect marker = p->Pichsicon->geometry();
        // The marker's rectangle must lie wholly inside the picture.
        QVERIFY(QRect(QPoint(), p->Pichstype->size()).contains(marker));
        const QImage shown = p->Pichstype->grab().toImage();
        const QColor picture(230, 240, 250);  // the test picture's colour
        // The pixel just left of the marker shows the plain picture colour. The corners are then
        // compared with that same colour.
        QCOMPARE(shown.pixelColor(marker.x() - 2, marker.y() + 2), picture);
        // The arrow points from the top-left corner; the other three show the picture.
        for (const QPoint corner : {QPoint(marker.right(), marker.top()), QPoint(marker.left(), marker.bottom()),
                                    QPoint(marker.right(), marker.bottom())})
            QVERIFY2(shown.pixelColor(corner) == picture,
                     qPrintable(QStringLiteral("%1,%2 shows %3").arg(corner.x()).arg(corner.y()).arg(shown.pixelColor(corner).name())));
        // And the arrow itself is drawn.
        bool drawn = false;
        // Scans the marker's rectangle for a strongly red, low-green pixel as evidence that the
        // arrow is actually painted, not just transparent.
        for (int y = marker.top(); y <= marker.bottom(); ++y)
            for (int x = marker.left(); x <= marker.right(); ++x)
                drawn = drawn || (shown.pixelColor(x, y).red() > 150 && shown.pixelColor(x, y).green() < 100);
        QVERIFY(drawn);
    }

    // The time-out ends a drag under way before its message, and the release that
    // follows drops nothing.
    void timeOutEndsTheDrag() {
        // Set by the message handler to whether the drag had already ended when the time-out
        // message came up.
        bool dragEndedFirst = false;
        // A one-minute exam so that a small number of direct timer calls runs the time out.
        frmExam* w = openExamWindow({.minutes = 1, .exposed = true});
        QVERIFY(w);
        // The time-out may destroy the window, so the loop below checks this guard before each
        // tick.
        QPointer<frmExam> guard(w);
        DragTextPanel* p = dt(w);
        // Answers every message. Only the time-out message records the drag state, captured by
        // reference from this frame.
        MsgBox::setHandler([&](const MsgBox::Shown& s) {
            if (s.text.startsWith(QLatin1String("Sorry! You have exceeded"))) dragEndedFirst = !p->drag->active();
            return true;
        });
        // Guarded, since the slot may be destroyed along with the window.
        QPointer<QLabel> slot = p->lblsetanswer[0];
        QLabel* syn = tile(w, QStringLiteral("SYN"));
        QTest::mousePress(syn, Qt::LeftButton, {}, centre(syn));
        QTest::mouseMove(slot, centre(slot));
        QVERIFY(p->drag->active());
        // Calls the timer slot directly, up to 60 times, stopping as soon as the window is gone or
        // its timer pointer is null.
        for (int i = 0; i < 60 && guard && guard->tmrExamTime; ++i) w->tmrExamTime_Timer();
        QVERIFY(dragEndedFirst);
        // Only when the slot still exists: the release that follows the time-out must leave it
        // empty.
        if (slot) {
            QTest::mouseRelease(slot, Qt::LeftButton, {}, centre(slot));
            QCOMPARE(slot->text(), QStringLiteral("PlaceHolder"));
        }
        // Delivers deferred deletes so a window closed by the time-out is gone before the handler
        // is reset.
        flush();
        // The handler captures locals of this function, so it is removed before they go out of
        // scope.
        MsgBox::setHandler({});
        // The drop never happened, so question 1 stores 0 in all three slots.
        QCOMPARE(::stored(1), QStringLiteral("0|0|0"));
    }
};

// Creates the application object that the widgets and the exam window need, and runs every private
// slot above as a test.
QTEST_MAIN(TestInteractivePanels)
#include "tst_interactivepanels.moc"
