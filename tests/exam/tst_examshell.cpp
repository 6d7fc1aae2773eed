// The frame of the exam window around its questions: text size, resize and
// relayout, the window state, the Review tooltip, wheel scrolling and the buttons
// that open child windows.

#include "db/database.h"
#include "exam/examframerules.h"
#include "exam/frmexam.h"
#include "choicepanelaccess.h"
#include "exam/childwindows.h"
#include "platform/twips.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

using TestSupport::MessageRecorder;
using TestSupport::TempEnvironment;
using Kind = ChildWindows::Kind;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// 1 a long "M" question that does not fit its frame; 2 "S" with an explanation;
// 3 a kind without its own text size; 4 "S" with an explanation page only;
// 5, 6 router simulations without and with a movie; 7 picture drag-and-drop with
// a picture exhibit (no movie to play); 8 "S" with a movie exhibit.
QString bank() {
    // The whole question text is repeated six times, so question 1 overflows its frame. The AnsIds
    // rows give the option order for questions 2, 4 and 8.
    QString sql = QStringLiteral(R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Routing');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (1, '%1', 'M', 1);
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (2, 'Which one?', 'S', 1, 'Because.');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Drag them', 'DT', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (4, 'Which page?', 'S', 1);
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (4, 'pages/q4.htm');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'Configure it', 'SIM', 1);
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (6, 'Configure and watch', 'SIM', 1, 'movies/a.swf');
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (7, 'Drop on the picture', 'DT1', 1, 'exhibits/board.png');
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (8, 'Watch it', 'S', 1, 'movies/b.swf');
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 1, 'yes', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (2, 2, 'no', 0);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (4, 1, 'this', 1);
INSERT INTO Answers (QId, "Index", Answer, CorrectAns) VALUES (8, 1, 'that', 1);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (101, 1, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (102, 2, 2);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (103, 1, 4);
INSERT INTO AnsIds ("Index", AnsId, Qid) VALUES (104, 1, 8);
)")
                      .arg(QStringLiteral("Which of these statements about the routing table hold? ").repeated(6));
    // Question 1 gets 12 long options. Each is correct when i % 3 == 0, so options 3, 6, 9 and 12
    // are correct, and each is listed in AnsIds at its own index.
    for (int i = 1; i <= 12; ++i) {
        sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (1, %1, '%2', %3);\n")
                   .arg(i)
                   .arg(QStringLiteral("Answer %1: a route learnt from a neighbour is kept while it is refreshed. ")
                            .arg(i)
                            .repeated(3))
                   .arg(i % 3 == 0 ? 1 : 0);
        sql += QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (%1, %1, 1);\n").arg(i);
    }
    // Places QIds 1 to 8 at positions 1 to 8, so a position passed to goTo equals the QId
    // described above.
    for (int q = 1; q <= 8; ++q) sql += QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (%1, %1);\n").arg(q);
    return sql;
}

// Delivers pending DeferredDelete events, so objects scheduled with deleteLater are gone before
// the next check or test.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

int storedFontSize() { return Db::scalar(QStringLiteral("SELECT font_size FROM user_font"), {}, -1).toInt(); }

int bottom(const QWidget* w) { return w->y() + w->height(); }
// Turns pixels back into twips, so layout checks can be written in the design's twip values.
int twips(int px) { return px * Twips::kPerPixel; }
// The foot of the part of the question frame that is painted.
int viewBottom(const frmExam* w) { return w->vsbQuestion->y() + w->vsbQuestion->height(); }

// The text size and menu state as "size inc dec", each item "on" or "off".
QString textState(frmExam* w) {
    // For example, "12 on on" means size 12 with both Increase and Decrease enabled.
    return QStringLiteral("%1 %2 %3")
        .arg(w->fontSize())
        .arg(w->menu.mnuIncFont->isEnabled() ? "on" : "off")
        .arg(w->menu.mnuDecFont->isEnabled() ? "on" : "off");
}

// A wheel turn as the window system delivers it to the widget under the pointer.
void spontaneousWheel(QWidget* target, int angle) {
    // A positive angle is an upward turn and -120 is one notch down. The event is marked
    // spontaneous before it is delivered.
    const QPoint local = target->rect().center();
    QWheelEvent e(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);  // sendEvent would mark it as sent by the program
}

// A pointer move without a button, as the window system delivers it.
void moveOver(QWidget* target, QPoint pos = {}) {
    // With no point given, the move lands at the centre of the target.
    if (pos.isNull()) pos = target->rect().center();
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(target->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);  // sendEvent would mark it as sent by the program
}

QPoint globalCentre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

}  // namespace

// A kind that plugs in later: frames, each with the scroll bar the wheel moves over it.
class StandInPanel : public QuestionPanel {
public:
    // Each (frame, bar) pair becomes a frame with its own vertical bar as a child. The range 0 to
    // 1000 leaves room for a full 350 wheel step from 0.
    StandInPanel(PanelHost& w, const QString& code, QList<QPair<QString, QString>> frames)
        : QuestionPanel(w, code), m_names(std::move(frames)) {}
    void buildControls(QWidget* central) override {
        for (const auto& [frame, bar] : std::as_const(m_names)) {
            auto* f = new QFrame(central);
            f->setObjectName(frame);
            auto* b = new QScrollBar(Qt::Vertical, f);
            b->setObjectName(bar);
            b->setRange(0, 1000);
            m_bars.insert(f, b);
        }
    }
    // QHash::value gives nullptr for a frame that is not one of these, so only its own frames have
    // a wheel bar.
    QScrollBar* wheelBar(const QWidget* frame) const override { return m_bars.value(frame); }
    // The first frame holds the question's text.
    QWidget* textFrame() const override {
        // QHash keys come in no set order, so the text frame is found by the name of the first
        // pair rather than by taking the first key.
        const QString first = m_names.isEmpty() ? QString() : m_names.first().first;
        for (const QWidget* f : m_bars.keys())
            if (f->objectName() == first) return const_cast<QWidget*>(f);
        return nullptr;
    }
    QList<QWidget*> tooltipFrames() const override {
        QList<QWidget*> out;
        for (const QWidget* f : m_bars.keys()) out << const_cast<QWidget*>(f);
        return out;
    }

private:
    QList<QPair<QString, QString>> m_names;
    QHash<const QWidget*, QScrollBar*> m_bars;
};

// Registers stand-in panels for the life of the object.
class StandInPanels {
public:
    using Frames = QList<QPair<QString, QString>>;
    // The factory captures its own copy of the frame list, so each panel it builds gets the frames
    // of its own code.
    explicit StandInPanels(const QList<QPair<QString, Frames>>& kinds) {
        for (const auto& [code, frames] : kinds) {
            m_codes << code;
            QuestionPanels::add(code, [frames](PanelHost& w, const QString& c) {
                return std::make_unique<StandInPanel>(w, c, frames);
            });
        }
    }
    // Removing the codes on destruction undoes the registrations even when a check returns from
    // the test early.
    ~StandInPanels() {
        for (const QString& c : std::as_const(m_codes)) QuestionPanels::remove(c);
    }

private:
    QStringList m_codes;
};

class TestExamShell : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    // Running queued events lets the window finish its pending layout before a test reads
    // geometry.
    frmExam* open() {
        frmExam* w = TestSupport::openExamWindow();
        QCoreApplication::processEvents();
        return w;
    }
    // Next is clicked until the window's current position reaches the target; the comparison then
    // confirms it stopped on the target.
    void goTo(frmExam* w, int position) {
        while (w->mintCurQuesInd < position) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        QCOMPARE(w->mintCurQuesInd, position);
    }
    void command(frmExam* w, const QString& c) {
        if (c == QLatin1String("b10")) QTest::mouseClick(w->cmdfont10, Qt::LeftButton);
        else if (c == QLatin1String("b12")) QTest::mouseClick(w->cmdfont12, Qt::LeftButton);
        else if (c == QLatin1String("b14")) QTest::mouseClick(w->cmdfont14, Qt::LeftButton);
        else if (c == QLatin1String("inc")) w->menu.mnuIncFont->trigger();
        else if (c == QLatin1String("dec")) w->menu.mnuDecFont->trigger();
        else QFAIL(qPrintable(c));
    }
    // The choice panel laid out for the frame as it is now, from scroll position 0.
    void checkChoiceLayout(frmExam* w) {
        // Expected geometry in twips. The question label sits at x 403, is 1860 narrower than the
        // frame, and the first option begins 170 below it with 100 between later options. Each
        // button is 240 right of the label and 250 wide for "M" or 255 for "S". Each option label
        // starts 50 after its button and is 2500 narrower than the frame.
        QLabel* q = w->lblQuest.last();
        const int frameWidth = twips(w->fraQuestion->width());
        QCOMPARE(q->pos(), QPoint(Twips::px(403), Twips::px(PanelHost::kQuestionTextTop)));
        QCOMPARE(q->width(), Twips::px(frameWidth - 1860));
        const bool multiple = w->strQuestType == QLatin1String("M");
        int previousBottom = bottom(q);
        for (int i = 0; i < shownChoice(w)->answerButtons.size(); ++i) {
            const QAbstractButton* b = shownChoice(w)->answerButtons[i];
            const QLabel* l = shownChoice(w)->lblAnswers[i];
            QCOMPARE(b->x(), q->x() + Twips::px(240));
            QCOMPARE(b->width(), Twips::px(multiple ? 250 : 255));
            QCOMPARE(b->y(), previousBottom + Twips::px(i == 0 ? 170 : 100));
            QCOMPARE(l->y(), b->y());
            QCOMPARE(l->x(), b->x() + b->width() + Twips::px(50));
            QCOMPARE(l->width(), Twips::px(frameWidth - 2500));
            // The label may be taller than its text needs, but never shorter, so wrapped option
            // text is never clipped.
            QVERIFY(l->height() >= l->heightForWidth(l->width()));
            previousBottom = bottom(l);
        }
        QCOMPARE(w->vsbQuestion->value(), 0);
        // Measured against the painted view, the question bar's height, not the frame's.
        const int overflow = twips(previousBottom) - twips(viewBottom(w));
        QCOMPARE(!w->vsbQuestion->isHidden(), overflow > 0);
        if (overflow > 0) QCOMPARE(w->vsbQuestion->maximum(), overflow + QuestionPanel::kFootGap);
    }

private slots:
    // The review and saved-result flags are global and some tests set them, so each test starts
    // with all of them false.
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(bank()));
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Module1::gblnRevBookmark = Module1::gblnRevUnAns = Module1::gblnRevIncorrect = false;
    }
    // Uninstalls the child-window hooks that childWindows installs and unloads both windows.
    // Flushing deletes them before the database they use is removed.
    void cleanup() {
        for (Kind k : {Kind::Review, Kind::Simulation, Kind::PictureDragDrop, Kind::ExplanationText,
                       Kind::ExplanationHtml, Kind::Movie, Kind::Feedback})
            ChildWindows::uninstall(k);
        Windows::unload<frmExam>();
        Windows::unload<frmLogin>();
        flush();
        env.reset();
    }

    // ---- Text size -------------------------------------------------------------

    void fontCommands_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("after");  // "size inc dec" after each command
        // Traced from the rows, the size runs from 9 to 15. Increase turns itself off on reaching
        // 15, Decrease turns itself off on reaching 11 or less, and each one turns the other back
        // on. The 10, 12 and 14 buttons set the size but leave both menu items as they were.
        QTest::newRow("14, then Increase stops at 15")
            << QStringList{"b14", "inc", "inc"} << QStringList{"14 on on", "15 off on", "15 off on"};
        QTest::newRow("Decrease from 12 stops at 11")
            << QStringList{"dec", "dec"} << QStringList{"11 on off", "11 on off"};
        QTest::newRow("10, then a still enabled Decrease goes to 9")
            << QStringList{"b10", "dec", "inc"} << QStringList{"10 on on", "9 on off", "10 on on"};
        QTest::newRow("the 10 button leaves Decrease disabled")
            << QStringList{"dec", "b10", "inc"} << QStringList{"11 on off", "10 on off", "11 on on"};
        QTest::newRow("the 14 button leaves Increase disabled")
            << QStringList{"inc", "inc", "inc", "b14", "inc", "dec"}
            << QStringList{"13 on on", "14 on on", "15 off on", "14 off on", "14 off on", "13 on on"};
        QTest::newRow("buttons in any order") << QStringList{"b10", "b14", "b12"}
                                              << QStringList{"10 on on", "14 on on", "12 on on"};
    }
    void fontCommands() {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, after);
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        QCOMPARE(w->strQuestType, QStringLiteral("M"));
        QCOMPARE(textState(w), QStringLiteral("12 on on"));
        for (int i = 0; i < commands.size(); ++i) {
            // A disabled menu command does nothing; any other lays the panel out from the top.
            const bool runs = !(commands[i] == QLatin1String("inc") && !w->menu.mnuIncFont->isEnabled()) &&
                              !(commands[i] == QLatin1String("dec") && !w->menu.mnuDecFont->isEnabled());
            // Scrolling to 500 before each command shows which ones ran: a command that runs lays
            // the panel out from 0, and a disabled one leaves 500.
            w->vsbQuestion->setValue(500);
            command(w, commands[i]);
            QCOMPARE(textState(w), after[i]);
            QCOMPARE(storedFontSize(), w->fontSize());
            QVERIFY(w->fontSize() >= ExamFrameRules::kSmallestFont && w->fontSize() <= ExamFrameRules::kLargestFont);
            QCOMPARE(w->lblQuest.last()->font().pointSize(), w->fontSize());
            for (const QLabel* l : std::as_const(shownChoice(w)->lblAnswers)) QCOMPARE(l->font().pointSize(), w->fontSize());
            if (runs) checkChoiceLayout(w);
            else QCOMPARE(w->vsbQuestion->value(), 500);
        }
        // No message box is shown throughout.
        QCOMPARE(messages.shown.size(), 0);
    }

    // A kind that cannot re-size in place keeps its text; the next question uses the new size.
    void fontOnAKindWithoutTextSize() {
        // Position 3 is the "DT" question and position 4 is an "S" question, so the size chosen on
        // the first shows on the second.
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        goTo(w, 3);
        QCOMPARE(w->strQuestType, QStringLiteral("DT"));
        command(w, QStringLiteral("b14"));
        QCOMPARE(storedFontSize(), 14);
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        QCOMPARE(w->strQuestType, QStringLiteral("S"));
        QCOMPARE(w->lblQuest.last()->font().pointSize(), 14);
        QCOMPARE(shownChoice(w)->lblAnswers.first()->font().pointSize(), 14);
    }

    // A stored size outside 9 to 15 counts as the default size.
    void storedSize_data() {
        // Sizes 9 and 15 are accepted as stored, with the menu state taken from the same ends.
        // Anything outside that range, including 0 and negatives, opens at 12.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9") << 9 << "9 on on";
        QTest::newRow("11") << 11 << "11 on off";
        QTest::newRow("15") << 15 << "15 off on";
        QTest::newRow("8") << 8 << "12 on on";
        QTest::newRow("16") << 16 << "12 on on";
        QTest::newRow("0") << 0 << "12 on on";
        QTest::newRow("negative") << -4 << "12 on on";
    }
    void storedSize() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QVERIFY(Db::exec(QStringLiteral("UPDATE user_font SET font_size = ?"), {stored}));
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        QCOMPARE(textState(w), shown);
        QCOMPARE(w->lblQuest.last()->font().pointSize(), w->fontSize());
    }

    void sizeSurvivesRestart_data() {
        QTest::addColumn<bool>("storedRow");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("afterRestart");
        QTest::newRow("up to 15") << true << QStringList{"inc", "inc", "inc"} << "15 off on";
        QTest::newRow("down to 11") << true << QStringList{"dec"} << "11 on off";
        QTest::newRow("14 button") << true << QStringList{"b14"} << "14 on on";
        QTest::newRow("10 button") << true << QStringList{"b10"} << "10 on on";
        QTest::newRow("no stored row: the size lasts while the window does") << false << QStringList{"b14"}
                                                                              << "12 on on";
    }
    void sizeSurvivesRestart() {
        QFETCH(bool, storedRow);
        QFETCH(QStringList, commands);
        QFETCH(QString, afterRestart);
        // With no user_font row, the chosen size is not written anywhere, so a newly opened window
        // starts at 12.
        if (!storedRow) QVERIFY(Db::exec(QStringLiteral("DELETE FROM user_font")));
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        for (const QString& c : std::as_const(commands)) command(w, c);
        const int chosen = w->fontSize();
        QTest::mouseClick(w->cmdnext, Qt::LeftButton);
        QCOMPARE(w->fontSize(), chosen);  // kept for the next question, stored or not
        // The window is unloaded and confirmed gone, so the next open builds a new window that
        // reads the size from the database.
        Windows::unload<frmExam>();
        flush();
        QVERIFY(!Windows::find<frmExam>());
        // Changing the size updates the row but never inserts one.
        QCOMPARE(Db::scalar(QStringLiteral("SELECT count(*) FROM user_font")).toInt(), storedRow ? 1 : 0);

        w = open();
        QVERIFY(w);
        QCOMPARE(textState(w), afterRestart);
        QCOMPARE(w->lblQuest.last()->font().pointSize(), w->fontSize());
    }

    // ---- Wheel -----------------------------------------------------------------

    void wheelScrollBar_data() {
        // One notch moves 350 in either direction, clamped to the bar. Traced from the rows, an
        // upward step that would pass below 0 lands at 10 when the value is at least 10 and at 0
        // otherwise. For example, 200 goes to 10, 5 goes to 0, and with minimum 5 a value of 7
        // goes to 0 and is then held at 5.
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("expected");
        QTest::newRow("down one step") << 0 << 3000 << 0 << -120 << true << 350;
        QTest::newRow("down from max - 100 gives max") << 0 << 3000 << 2900 << -120 << true << 3000;
        QTest::newRow("down exactly a step short of max") << 0 << 3000 << 2650 << -120 << true << 3000;
        QTest::newRow("down at max") << 0 << 3000 << 3000 << -120 << true << 3000;
        QTest::newRow("up one step") << 0 << 3000 << 1000 << 120 << true << 650;
        QTest::newRow("up from 200 gives 10") << 0 << 3000 << 200 << 120 << true << 10;
        QTest::newRow("up from 10 stays at 10") << 0 << 3000 << 10 << 120 << true << 10;
        QTest::newRow("up from 5 gives 0") << 0 << 3000 << 5 << 120 << true << 0;
        QTest::newRow("up from 351 gives 1") << 0 << 3000 << 351 << 120 << true << 1;
        QTest::newRow("a short bar: up from 8") << 0 << 8 << 8 << 120 << true << 0;
        QTest::newRow("a short bar: 10 kept within the bar") << 0 << 6 << 6 << 120 << true << 0;
        QTest::newRow("minimum above 0: the 0 kept within the bar") << 5 << 500 << 7 << 120 << true << 5;
        QTest::newRow("hidden bar never moves, down") << 0 << 3000 << 1000 << -120 << false << 1000;
        QTest::newRow("hidden bar never moves, up") << 0 << 3000 << 1000 << 120 << false << 1000;
    }
    void wheelScrollBar() {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, rotation);
        QFETCH(bool, shown);
        QFETCH(int, expected);
        QWidget holder;
        auto* bar = new QScrollBar(Qt::Vertical, &holder);
        bar->setRange(minimum, maximum);
        bar->setValue(value);
        bar->setVisible(shown);
        frmExam::WheelScrollBar(bar, rotation);
        QCOMPARE(bar->value(), expected);
        // A second turn from the first result must still stay inside the range, for example at max
        // or at 0.
        frmExam::WheelScrollBar(bar, rotation);  // and again: never outside the bar
        QVERIFY(bar->value() >= minimum && bar->value() <= maximum);
    }

    // For "S", "M" and "SIM", a turn over the question frame or either band moves vsbQuestion. The
    // kinds registered below move their own bars. Every other code, including lower-case "s" and
    // "m", moves none.
    void frameZoom_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("bar");  // the bar that moves; empty: none
        QTest::newRow("S") << "S" << "fraQuestion" << "vsbQuestion";
        QTest::newRow("M") << "M" << "fraQuestion" << "vsbQuestion";
        QTest::newRow("SIM") << "SIM" << "fraQuestion" << "vsbQuestion";
        QTest::newRow("DT2") << "DT2" << "Fradragtype2ques" << "vscrdragtype2ques";
        QTest::newRow("TL scenario") << "TL" << "frascnario" << "VScTestletQus";
        QTest::newRow("TL sub-question") << "TL" << "fratestletqus" << "VSctestletsubqus";
        QTest::newRow("SML instructions") << "SML" << "framsiminst" << "VScsiminst";
        QTest::newRow("SML sub-question") << "SML" << "framsimletqus" << "VScsimletqus";
        for (const char* t : {"DT", "DT1", "F1", "F2", "HS", "TW", "UA", "s", "m"})
            QTest::newRow(qPrintable(QStringLiteral("%1 question frame").arg(QLatin1String(t))))
                << t << "fraQuestion" << "";
        // Over the bands the wheel scrolls the question's text, where its kind scrolls it.
        QTest::newRow("S bottom band") << "S" << "Frame1" << "vsbQuestion";
        QTest::newRow("M top band") << "M" << "Frame2" << "vsbQuestion";
        QTest::newRow("SIM top band") << "SIM" << "Frame2" << "vsbQuestion";
        QTest::newRow("DT2 bottom band") << "DT2" << "Frame1" << "vscrdragtype2ques";
        QTest::newRow("TL top band") << "TL" << "Frame2" << "VScTestletQus";
        QTest::newRow("SML bottom band") << "SML" << "Frame1" << "VScsiminst";
        for (const char* t : {"DT", "DT1", "F1", "F2", "HS", "TW", "UA"})
            QTest::newRow(qPrintable(QStringLiteral("%1 bottom band").arg(QLatin1String(t)))) << t << "Frame1" << "";
        // A frame that belongs to a different kind, or the shared question frame for "DT2", moves
        // no bar.
        QTest::newRow("TL, another kind's frame") << "TL" << "framsiminst" << "";
        QTest::newRow("DT2, the question frame") << "DT2" << "fraQuestion" << "";
    }
    void frameZoom() {
        QFETCH(QString, type);
        QFETCH(QString, frame);
        QFETCH(QString, bar);
        MessageRecorder messages;
        // Stand-ins for the panels of the kinds that plug in later, registered as they will be.
        const StandInPanels standIns({{"DT2", {{"Fradragtype2ques", "vscrdragtype2ques"}}},
                                      {"TL", {{"frascnario", "VScTestletQus"}, {"fratestletqus", "VSctestletsubqus"}}},
                                      {"SML", {{"framsiminst", "VScsiminst"}, {"framsimletqus", "VScsimletqus"}}}});
        frmExam* w = open();
        QVERIFY(w);
        // Every bar is shown and set to 0 first, because a hidden bar never moves.
        const QList<QScrollBar*> bars = w->findChildren<QScrollBar*>();
        for (QScrollBar* b : bars) {
            b->setValue(0);
            b->show();
        }
        // A maximum above 350 lets a full step show without clamping.
        QVERIFY(w->vsbQuestion->maximum() > 350);
        const QString caption = w->windowTitle();
        // Only the type code changes, not the shown question, so FrameZoom picks the bar from the
        // code and the frame alone.
        w->strQuestType = type;
        QWidget* f = w->findChild<QWidget*>(frame);
        QVERIFY(f);
        w->FrameZoom(f, 0, -120, 0, 0);
        for (QScrollBar* b : bars)
            if (!b->objectName().isEmpty()) QCOMPARE(b->value(), b->objectName() == bar ? 350 : 0);
        QCOMPARE(w->windowTitle(), caption);
    }

    // A turn anywhere over the question frame, its children, its bar or either band scrolls the
    // question. A point above the top band leaves it where it was.
    void mouseWheel_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("question frame, down") << "fraQuestion" << -120 << 0 << 350;
        QTest::newRow("question frame, up") << "fraQuestion" << 120 << 700 << 350;
        QTest::newRow("an answer label in the frame") << "lblAnswers1" << -120 << 0 << 350;
        QTest::newRow("a check box in the frame") << "chkAnswer2" << -120 << 350 << 700;
        QTest::newRow("the scroll bar itself") << "vsbQuestion" << -120 << 0 << 350;
        QTest::newRow("bottom band") << "Frame1" << -120 << 0 << 350;
        QTest::newRow("a button in the top band") << "cmdfont12" << -120 << 0 << 350;
        QTest::newRow("the top band, up") << "Frame2" << 120 << 700 << 350;
        QTest::newRow("above the top band") << "" << 120 << 350 << 350;
    }
    void mouseWheel() {
        QFETCH(QString, where);
        QFETCH(int, rotation);
        QFETCH(int, start);
        QFETCH(int, expected);
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        QVERIFY(!w->vsbQuestion->isHidden());
        w->vsbQuestion->setValue(start);
        const QString caption = w->windowTitle();
        // An empty name aims 5 pixels below the top of the central widget, above the top band.
        const QPoint at = where.isEmpty() ? w->centralWidget()->mapToGlobal(QPoint(w->centralWidget()->width() / 2, 5))
                                          : globalCentre(w->findChild<QWidget*>(where));
        w->MouseWheel(0, rotation, at.x(), at.y());
        QCOMPARE(w->vsbQuestion->value(), expected);
        // The question label moves up by exactly the bar's value, which counts twips. At 350 the
        // label's y is kQuestionTextTop − 350 twips.
        QCOMPARE(w->lblQuest.last()->y(), Twips::px(PanelHost::kQuestionTextTop - expected));
        QCOMPARE(w->windowTitle(), caption);
    }

    // A turn over the scroll bar reaches the window and takes one wheel step,
    // not the bar's own three lines.
    void wheelOverTheScrollBar() {
        // Each notch moves 350 whether the turn lands on the bar or on an option label, and the
        // upward turn takes it back.
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        spontaneousWheel(w->vsbQuestion, -120);
        QCOMPARE(w->vsbQuestion->value(), 350);
        spontaneousWheel(shownChoice(w)->lblAnswers.first(), -120);
        QCOMPARE(w->vsbQuestion->value(), 700);
        spontaneousWheel(w->vsbQuestion, 120);
        QCOMPARE(w->vsbQuestion->value(), 350);
    }

    // ---- Resize ----------------------------------------------------------------

    void leastSizeAndWindowState() {
        // gstrWinState holds "2" while maximised and "0" in the normal state. Minimising does not
        // change it, so it keeps the state from before.
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        QCOMPARE(Module1::gstrWinState, QStringLiteral("2"));
        w->showMinimized();
        QCoreApplication::processEvents();
        QCOMPARE(Module1::gstrWinState, QStringLiteral("2"));
        w->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(Module1::gstrWinState, QStringLiteral("0"));
        w->resize(Twips::px(10000), Twips::px(6000));
        QCoreApplication::processEvents();
        // A request below the least size is raised so the outer frame is 12255 × 8760 twips.
        QCOMPARE(w->frameGeometry().size(), Twips::size(12255, 8760));
        w->resize(Twips::px(20000), Twips::px(6000));
        QCoreApplication::processEvents();
        QCOMPARE(w->width(), Twips::px(20000));  // resize() gives the inner size; only the height was short
        QCOMPARE(w->frameGeometry().height(), Twips::px(8760));
        w->showMinimized();
        QCoreApplication::processEvents();
        QCOMPARE(Module1::gstrWinState, QStringLiteral("0"));
        w->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(Module1::gstrWinState, QStringLiteral("2"));
    }

    // Sizes are client pixels in the normal state; 817 × 584 is the least size.
    void relayoutAfterResize_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("size");  // client size in the normal state, pixels
        QTest::newRow("M, least size") << 1 << QSize(817, 584);
        QTest::newRow("M, wider and taller") << 1 << QSize(1400, 1000);
        QTest::newRow("M, very wide") << 1 << QSize(2400, 700);
        QTest::newRow("S, least size") << 2 << QSize(817, 584);
        QTest::newRow("S, wide") << 2 << QSize(1600, 900);
    }
    void relayoutAfterResize() {
        QFETCH(int, position);
        QFETCH(QSize, size);
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        goTo(w, position);
        w->showNormal();
        w->resize(size);
        QCoreApplication::processEvents();
        checkChoiceLayout(w);
        // Scrolling moves everything up alike.
        if (!w->vsbQuestion->isHidden()) {
            // At the bar's maximum, every label has moved up by the same amount, and the last
            // option ends inside the painted view.
            const int gap = shownChoice(w)->lblAnswers.last()->y() - w->lblQuest.last()->y();
            w->vsbQuestion->setValue(w->vsbQuestion->maximum());
            QCOMPARE(w->lblQuest.last()->y(), Twips::px(PanelHost::kQuestionTextTop - w->vsbQuestion->maximum()));
            QCOMPARE(shownChoice(w)->lblAnswers.last()->y() - w->lblQuest.last()->y(), gap);
            QVERIFY(bottom(shownChoice(w)->lblAnswers.last()) <= viewBottom(w));
        }
        // Minimised, nothing moves; restored, the panel is laid out again.
        w->vsbQuestion->setValue(w->vsbQuestion->maximum() / 2);
        const int scrolled = w->vsbQuestion->value();
        w->showMinimized();
        QCoreApplication::processEvents();
        QCOMPARE(w->vsbQuestion->value(), scrolled);
        w->showMaximized();
        QCoreApplication::processEvents();
        checkChoiceLayout(w);
    }

    // In saved-result mode, the explanation sits 200 twips below the last option and lines up with
    // the buttons. The bar's maximum covers it exactly, with kFootGap added and nothing more.
    void readOnlyRelayoutAddsNoLargeChange() {
        QVERIFY(Db::exec(QStringLiteral("UPDATE Questions SET Expln = 'Routes age out.' WHERE QId = 1")));
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 3)")));
        Module1::gblnSavedResult = true;
        MessageRecorder messages;
        frmExam* w = Windows::load<frmExam>();
        w->showNormal();
        w->resize(817, 584);
        QCoreApplication::processEvents();
        const int overflow = twips(bottom(w->lblexplninrev)) - twips(viewBottom(w));
        QVERIFY(overflow > 0);
        QCOMPARE(w->vsbQuestion->maximum(), overflow + QuestionPanel::kFootGap);
        QCOMPARE(w->lblexplninrev->y(), bottom(shownChoice(w)->lblAnswers.last()) + Twips::px(200));
        QCOMPARE(w->lblexplninrev->x(), shownChoice(w)->answerButtons.last()->x());
        Module1::gblnSavedResult = false;
    }

    // ---- Review tooltip --------------------------------------------------------

    // The banner and both bands fill the window's width and lie whole inside it, and
    // Reset stands clear of the bookmark box's text, in either window state and in
    // both modes (learn mode shows the Pause button beside Reset).
    void bandsFillTheWindow_data() {
        // The rows cover every combination of window state and mode, four in all.
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("examMode");
        for (bool examMode : {false, true}) {
            QTest::addRow("normal, %s", examMode ? "exam" : "learn") << false << examMode;
            QTest::addRow("maximised, %s", examMode ? "exam" : "learn") << true << examMode;
        }
    }
    void bandsFillTheWindow() {
        QFETCH(bool, maximised);
        QFETCH(bool, examMode);
        MessageRecorder messages;
        TestSupport::ExamOpening opening;
        opening.examMode = examMode;
        frmExam* w = TestSupport::openExamWindow(opening);
        QVERIFY(w);
        if (maximised) {
            w->showMaximized();
        } else {
            w->showNormal();
            w->resize(w->minimumSize());
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QWidget* central = w->centralWidget();
        for (const QWidget* band : {w->findChild<QWidget*>(QStringLiteral("picHeader")), static_cast<QWidget*>(w->Frame2),
                                    static_cast<QWidget*>(w->Frame1)}) {
            QVERIFY(band);
            QCOMPARE(band->x(), 0);
            QCOMPARE(band->x() + band->width(), central->width());
            QVERIFY2(band->y() + band->height() <= central->height(), qPrintable(band->objectName()));
        }
        for (const QCheckBox* box : {w->chkBookMark, w->BookMark}) {
            // Each bookmark box is at least as wide as its text needs and ends at or before
            // Reset's left edge.
            QVERIFY(box->width() >= box->sizeHint().width());
            QVERIFY2(box->x() + box->width() <= w->cmdreset->x(), qPrintable(QStringLiteral("%1 %2+%3 reset %4 pause %5").arg(box->objectName()).arg(box->x()).arg(box->width()).arg(w->cmdreset->x()).arg(w->cmdPauseTim->x())));
        }
        // Pause is checked only when it is shown.
        if (!w->cmdPauseTim->isHidden()) QVERIFY(w->cmdreset->x() + w->cmdreset->width() <= w->cmdPauseTim->x());
    }

    void reviewTooltip_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void reviewTooltip() {
        QFETCH(bool, maximised);
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        if (!maximised) {
            w->showNormal();
            QCoreApplication::processEvents();
        }
        // The tooltip is hidden until the pointer passes over Review.
        QVERIFY(w->frarevtooltip->isHidden());
        const QSize design = w->frarevtooltip->size();
        moveOver(w->cmdReview);
        QVERIFY(!w->frarevtooltip->isHidden());
        QVERIFY(!w->lblrevtooltip->isHidden());
        // When maximised, the tooltip sits at Review's x and 1800 twips above Frame1. In the
        // normal state it takes its design position of 8760, 5040 twips.
        const QPoint expected = maximised ? QPoint(w->cmdReview->x(), w->Frame1->y() - Twips::px(1800))
                                          : Twips::rect(8760, 5040, 0, 0).topLeft();
        // The whole text shows: the label as tall as its text needs, the frame grown
        // upwards around it, its lower edge where the design puts it.
        const QRect shown = w->frarevtooltip->geometry();
        QCOMPARE(shown.x(), expected.x());
        QCOMPARE(shown.width(), design.width());
        // The bottom edge stays where the design height puts it, so any extra label height grows
        // the frame upwards.
        QCOMPARE(shown.y() + shown.height(), expected.y() + design.height());
        QVERIFY(w->lblrevtooltip->height() >= w->lblrevtooltip->heightForWidth(w->lblrevtooltip->width()));
        QVERIFY(QRect(QPoint(), shown.size()).contains(w->lblrevtooltip->geometry()));
        moveOver(w->cmdReview);  // shown again: the same place and size
        QCOMPARE(w->frarevtooltip->geometry(), shown);
        moveOver(w->lbldate);  // not one of the controls that hide it
        QVERIFY(!w->frarevtooltip->isHidden());
        // Moving onto Next, or to a corner of the question frame, hides the tooltip again.
        moveOver(w->cmdnext);
        QVERIFY(w->frarevtooltip->isHidden());
        moveOver(w->cmdReview);
        moveOver(w->fraQuestion, QPoint(w->fraQuestion->width() - 2, 2));
        QVERIFY(w->frarevtooltip->isHidden());
        // Placed for one size, it does not stay behind when the window changes size
        // while the pointer is off the window (the title bar, the keyboard).
        // Going to a question from the review list moves over no band: the new question
        // takes the tooltip away, or its frames would be laid over it.
        moveOver(w->cmdReview);
        QVERIFY(!w->frarevtooltip->isHidden());
        // Showing the current question again hides the tooltip. A change of window state hides it
        // as well.
        w->DispQuestNOpts(Module1::gintCurQId);
        QVERIFY(w->frarevtooltip->isHidden());
        moveOver(w->cmdReview);
        QVERIFY(!w->frarevtooltip->isHidden());
        if (maximised) w->showNormal();
        else w->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(w->frarevtooltip->isHidden());
    }

    // ---- Child windows ---------------------------------------------------------

    void childWindows_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("control");
        // Kind values are stored as ints so the list can go in a QList<int> column.
        QTest::addColumn<QList<int>>("opened");  // kinds, in order
        QTest::newRow("explanation text") << 2 << "cmdFlash" << QList<int>{int(Kind::ExplanationText)};
        QTest::newRow("explanation page") << 4 << "cmdFlash" << QList<int>{int(Kind::ExplanationHtml)};
        QTest::newRow("simulation without movie") << 5 << "cmdSimulator" << QList<int>{int(Kind::Simulation)};
        QTest::newRow("simulation, then its movie")
            << 6 << "cmdSimulator" << QList<int>{int(Kind::Simulation), int(Kind::Movie)};
        QTest::newRow("picture drag and drop") << 7 << "cmdSimulator" << QList<int>{int(Kind::PictureDragDrop)};
        QTest::newRow("movie exhibit") << 8 << "cmdSimulator" << QList<int>{int(Kind::Movie)};
        QTest::newRow("feedback") << 1 << "lblsendfeedback" << QList<int>{int(Kind::Feedback)};
    }
    void childWindows() {
        QFETCH(int, position);
        QFETCH(QString, control);
        QFETCH(QList<int>, opened);
        MessageRecorder messages;
        frmExam* w = open();
        QVERIFY(w);
        QList<int> shown;
        QList<bool> flagged;
        for (Kind k : {Kind::Simulation, Kind::PictureDragDrop, Kind::ExplanationText, Kind::ExplanationHtml,
                       Kind::Movie, Kind::Feedback}) {
            ChildWindows::Ops ops;
            // Each hook records its kind and whether the window counted that child as open while
            // it was showing. The hook returns at once, so afterwards none is open.
            ops.show = [&, k](const ChildWindows::Opening&) {
                shown << int(k);
                flagged << w->isChildOpen(k);
            };
            // These hooks replace the real child windows, so no window actually opens; cleanup
            // uninstalls them.
            ChildWindows::install(k, ops);
        }
        goTo(w, position);
        if (control == QLatin1String("cmdFlash")) {
            QVERIFY(!w->cmdFlash->isHidden());
            QTest::mouseClick(w->cmdFlash, Qt::LeftButton);
        } else if (control == QLatin1String("cmdSimulator")) {
            w->cmdSimulator_Click();  // the question kinds that show this button plug in later
        } else {
            QTest::mouseClick(w->lblsendfeedback, Qt::LeftButton);
        }
        QCOMPARE(shown, opened);
        for (int i = 0; i < shown.size(); ++i) {
            const Kind k = Kind(shown[i]);
            // The clock sees the windows it updates or closes as open while they show, never the feedback form.
            QCOMPARE(flagged[i], k != Kind::Feedback);
            QVERIFY(!w->isChildOpen(k));
        }
        // The "&&" shows as a literal ampersand, while the single "&" marks the mnemonic letter.
        if (w->strQuestType == QLatin1String("DT1")) QCOMPARE(w->cmdSimulator->text(), QStringLiteral("&Drag && Drop"));
        // After a child window has opened and returned, the cursor is back to the arrow.
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(messages.shown.size(), 0);
    }
};

QTEST_MAIN(TestExamShell)
#include "tst_examshell.moc"
