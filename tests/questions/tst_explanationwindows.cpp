// The explanation windows and the movie window, opened as the exam window opens
// them: which window a question gets, what it shows, the clock's time label, and
// the time-out with each window open.

#include "db/database.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "grading/frmgrade.h"
#include "exam/childwindows.h"
#include "platform/folders.h"
#include "platform/windows.h"
#include "questions/scenario/explanationwindows.h"
#include "questions/scenario/frmflashcard.h"
#include "questions/scenario/frmflashsim.h"
#include "questions/scenario/frmhtmlflashcard.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QVideoWidget>
#include <QtTest>
#include <functional>

using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;
using Kind = ChildWindows::Kind;

namespace {
// Every question is a single choice one, in QuestIds order 1..11:
// 1 text only; 2 page only (the page shows a picture); 3 neither; 4 text and page;
// 5 page "NA"; 6 page file missing; 7 page path empty; 8 a movie that cannot be
// played here; 9 a movie file missing; 10 a file no player reads; 11 a real movie.
const char* kQuestions = R"(
INSERT INTO Categories ("Index", CatName) VALUES (1, 'Basics');
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (1, 'Text only', 'S', 1, 'Because the frame is flooded.');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (2, 'Page only', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (3, 'Neither', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd, Expln) VALUES (4, 'Both', 'S', 1, 'The text wins.');
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (5, 'Page NA', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (6, 'Page gone', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (7, 'Page empty', 'S', 1);
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (8, 'Old movie', 'S', 1, 'movies/clip.SWF');
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (9, 'Movie gone', 'S', 1, 'movies/gone.webm');
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (10, 'Movie broken', 'S', 1, 'movies/broken.webm');
INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath) VALUES (11, 'Movie', 'S', 1, 'movies/sample.webm');
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (2, 'explanations/page.htm');
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (4, 'explanations/page.htm');
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (5, 'NA');
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (6, 'explanations/gone.htm');
INSERT INTO tblhtmlfilepath (Qid, HtmlPath) VALUES (7, '');
)";

// The page that questions 2 and 4 point to, written to explanations/page.htm by init; its picture
// is named relative to that folder, so it resolves to the pictures/table.png that init also
// writes, and "Flooding explained." is the text those rows expect.
const char* kPage = R"(<html><head><title>Fixture page</title></head>
<body><p>Flooding explained.</p><p><img src="../pictures/table.png"></p></body></html>
)";

// Appends to the fixture one QuestIds row per question, with Index equal to QId, and two answers
// per question, of which answer 1 is the correct one. For example, q = 3 and a = 2 give the AnsIds
// row (32, 2, 3). Because Index equals QId, moving to exam position n shows question n.
QString bank() {
    QString sql = QString::fromLatin1(kQuestions);
    for (int q = 1; q <= 11; ++q) {
        sql += QStringLiteral("INSERT INTO QuestIds (\"Index\", QId) VALUES (%1, %1);\n").arg(q);
        for (int a = 1; a <= 2; ++a) {
            sql += QStringLiteral("INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (%1, %2, 'option %2', %3);\n")
                       .arg(q)
                       .arg(a)
                       .arg(a == 1 ? 1 : 0);
            sql += QStringLiteral("INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (%1, %2, %3);\n").arg(q * 10 + a).arg(a).arg(q);
        }
    }
    return sql;
}

// The exact text the message handler in timeOutClosesTheWindow compares against to tell the
// time-out message from any other.
const QString kTimeOut = QStringLiteral("Sorry! You have exceeded the given time. The exam will end now");

// Delivers pending deferred deletes, so windows closed with deleteLater are really destroyed
// before the next check; cleanup and the QPointer check after the time-out depend on this.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Creates the parent folders first, then reports success only if the file opened and every byte
// was written.
bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs `inside` as soon as the modal window that `open` shows is running, then lets
// `open` return. `inside` closes the window itself (or lets the clock do it).
void whileShown(const std::function<void()>& open, const std::function<void()>& inside) {
    // A zero-delay timer fires only once an event loop runs. The modal window that open() shows
    // runs one, so inside sees that window already up, and open() returns only after inside has
    // closed it.
    QTimer::singleShot(0, inside);
    open();
}

// The explanation or movie window now open, if any, by its kind.
QString openWindow() {
    // Collects every kind found rather than the first. Two open windows then read as "text,page",
    // which fails any comparison against a single kind, and none at all reads as the empty string.
    QStringList open;
    if (Windows::find<frmFlashCard>()) open << QStringLiteral("text");
    if (Windows::find<frmhtmlflashcard>()) open << QStringLiteral("page");
    if (Windows::find<frmflashsim>()) open << QStringLiteral("movie");
    return open.join(u',');
}

// Playback can move media on from LoadedMedia into the buffering states, so all three count as
// loaded; checking LoadedMedia alone could miss a movie that has already started.
bool isLoaded(QMediaPlayer::MediaStatus s) {
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferingMedia || s == QMediaPlayer::BufferedMedia;
}
}  // namespace

// init and cleanup run around every test function and around every data row, so each row starts
// with a fresh database, program folder and files.
class TestExplanationWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;
    // Set as the program folder; the relative paths in the bank resolve under it, and the expected
    // notices and missing-file text are built from it.
    QString program;

    // Clicks Next until the exam's current index reaches position; with the bank's Index equal to
    // QId, goTo(w, qid) lands on question qid.
    static void goTo(frmExam* w, int position) {
        while (w->mintCurQuesInd < position) QTest::mouseClick(w->cmdnext, Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        // Installed once for the whole run, before any test function opens a window.
        ExplanationWindows::install();
    }

    void init() {
        // A new environment for each row, so the database rows and files of one row never reach
        // the next.
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(bank()));
        program = env->root() + QStringLiteral("/program");
        Platform::setProgramFolder(program);
        QVERIFY(write(program + QStringLiteral("/explanations/page.htm"), kPage));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QDir().mkpath(program + QStringLiteral("/pictures"));
        QVERIFY(picture.save(program + QStringLiteral("/pictures/table.png")));
        // A short file under the .SWF name that question 8 points to, so the file exists and only
        // its kind keeps it from playing.
        QVERIFY(write(program + QStringLiteral("/movies/clip.SWF"), "FWS"));
        // Four thousand bytes of 'x' with a .webm name: the file exists and a player is made, but
        // reading it fails.
        QVERIFY(write(program + QStringLiteral("/movies/broken.webm"), QByteArray(4096, 'x')));
        // The shipped sample movie, copied beside the program by the build.
        const QString sample = qEnvironmentVariable("MORVA_PROGRAM_DIR") + QStringLiteral("/movies/c4-unknown-unicast.webm");
        // QFile::copy fails when the source is absent, and the failure message then names the path
        // it looked for.
        QVERIFY2(QFile::copy(sample, program + QStringLiteral("/movies/sample.webm")), qPrintable(sample));
        // Clears the graded and saved-result modes, which change the text window's caption, so a
        // leftover value cannot alter a later test.
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    }
    void cleanup() {
        // Drops the handler set in the time-out test so later tests get the default message
        // handling.
        MsgBox::setHandler(nullptr);
        // Explanation and movie windows go first, then the exam windows, then login; flush then
        // destroys them, and the environment is reset last, after nothing open still uses it.
        Windows::unload<frmFlashCard>();
        Windows::unload<frmhtmlflashcard>();
        Windows::unload<frmflashsim>();
        ExamStart::UnloadExamWindows();
        Windows::unload<frmLogin>();
        flush();
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
        Platform::setProgramFolder(QString());
        env.reset();
    }

    // The Flash Card button of each question: whether it shows, which window it opens,
    // what that window says, and the clock's time in its label.
    void flashCardOpens_data() {
        QTest::addColumn<int>("qid");
        // When this column is empty, the row checks only that the button is hidden and stops
        // there.
        QTest::addColumn<QString>("window");  // empty: the button is hidden
        QTest::addColumn<QString>("shows");   // text of the box or of the page
        QTest::newRow("text only") << 1 << "text" << "Because the frame is flooded.";
        QTest::newRow("page only") << 2 << "page" << "Flooding explained.";
        QTest::newRow("neither") << 3 << "" << "";
        QTest::newRow("text and page: the text") << 4 << "text" << "The text wins.";
        QTest::newRow("page NA") << 5 << "" << "";
        // Row 6 expects the missing page's full path after this prefix; the path is appended at
        // run time because the program folder differs on each run.
        QTest::newRow("page file missing") << 6 << "page" << "The explanation page is not available: ";
        QTest::newRow("page path empty") << 7 << "" << "";
    }
    void flashCardOpens() {
        QFETCH(int, qid);
        QFETCH(QString, window);
        QFETCH(QString, shows);
        // For example, the expected text becomes the prefix followed by program +
        // "/explanations/gone.htm".
        if (shows.endsWith(QLatin1String("available: "))) shows += program + QStringLiteral("/explanations/gone.htm");
        TestSupport::MessageRecorder messages;
        frmExam* w = openExamWindow();
        QVERIFY(w);
        goTo(w, qid);
        QCOMPARE(w->lblQId->text(), QString::number(qid));
        // The button is hidden exactly when the row expects no window.
        QCOMPARE(w->cmdFlash->isHidden(), window.isEmpty());
        if (window.isEmpty()) return;

        QString opened, caption, text, timeLabel, before;
        bool modal = false, flagged = false, labelShown = false, picture = false;
        whileShown([&] { QTest::mouseClick(w->cmdFlash, Qt::LeftButton); },
                   [&] {
                       opened = openWindow();
                       // The exam's flag for the open child is read while the window is still up;
                       // the kind asked about follows the row's expected window.
                       flagged = w->isChildOpen(window == QLatin1String("text") ? Kind::ExplanationText : Kind::ExplanationHtml);
                       before = w->lblTime->text();
                       // A single tick while the card is open: the card's label must then match
                       // the exam's label and differ from the value read before the tick, so the
                       // card follows the running clock.
                       w->tmrExamTime_Timer();  // one second of the clock
                       if (auto* t = Windows::find<frmFlashCard>()) {
                           modal = t->isModal();
                           caption = t->windowTitle();
                           text = t->txtFlash->toPlainText();
                           labelShown = t->lblTime->isVisible();
                           timeLabel = t->lblTime->text();
                           QTest::mouseClick(t->cmdClose, Qt::LeftButton);
                       } else if (auto* p = Windows::find<frmhtmlflashcard>()) {
                           modal = p->isModal();
                           caption = p->windowTitle();
                           text = p->WebBrowser1->toPlainText();
                           // A picture named relative to the page is found beside it.
                           picture = !p->WebBrowser1->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../pictures/table.png")))
                                          .isNull();
                           QTest::mouseClick(p->cmdclose, Qt::LeftButton);
                       }
                   });
        QCOMPARE(opened, window);
        QVERIFY(modal);
        QVERIFY(flagged);
        QCOMPARE(caption, QStringLiteral("Flash Card"));
        QVERIFY2(text.contains(shows), qPrintable(text));
        if (window == QLatin1String("text")) {
            QVERIFY(labelShown);
            QCOMPARE(timeLabel, w->lblTime->text());
            QVERIFY(timeLabel != before);
        }
        if (qid == 2) QVERIFY(picture);
        // After closing, no window is left and both child flags are cleared.
        QCOMPARE(openWindow(), QString());
        QVERIFY(!w->isChildOpen(Kind::ExplanationText) && !w->isChildOpen(Kind::ExplanationHtml));
        // No message box may appear on any of these paths, including the missing page, which
        // reports in the window instead.
        QCOMPARE(messages.shown.size(), 0);
    }

    // The text window as the read-only modes and the windows of their own kinds open it.
    void textWindowModes_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("timeLabel");
        QTest::addColumn<QString>("text");
        QTest::newRow("learn mode") << 1 << "learn" << "Flash Card" << true << "Because the frame is flooded.";
        // showFromChild opens the text window as another window would, and the row expects no time
        // label.
        QTest::newRow("from a window of its own kind") << 1 << "no label" << "Flash Card" << false << "Because the frame is flooded.";
        QTest::newRow("review after grading") << 1 << "graded" << "Explanation" << false << "Because the frame is flooded.";
        QTest::newRow("saved result, no text") << 3 << "saved" << "Explanation" << false << "No Description Available";
        // A question id absent from the bank still opens the window, with the fallback text and
        // the learn-mode caption.
        QTest::newRow("no such question") << 99 << "learn" << "Flash Card" << true << "No Description Available";
    }
    void textWindowModes() {
        QFETCH(int, qid);
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(bool, timeLabel);
        QFETCH(QString, text);
        // Opened as the exam window opens it, with the question and the mode.
        ChildWindows::Opening opening;
        // Learn mode is the case where neither mode flag is set; "no label" also leaves both clear
        // and differs only in how the window is opened.
        opening.qid = qid;
        opening.postGradeReview = mode == QLatin1String("graded");
        opening.savedResult = mode == QLatin1String("saved");
        QString seenCaption, seenText;
        bool labelShown = true;
        whileShown([&] {
                       if (mode == QLatin1String("no label"))
                           ChildWindows::showFromChild(ChildWindows::Kind::ExplanationText, opening);
                       else
                           ChildWindows::show(ChildWindows::Kind::ExplanationText, opening);
                   },
                   [&] {
                       frmFlashCard* t = Windows::find<frmFlashCard>();
                       // If no text window appeared, the seen values stay empty, so the
                       // comparisons below fail.
                       if (!t) return;
                       seenCaption = t->windowTitle();
                       seenText = t->txtFlash->toPlainText();
                       labelShown = t->lblTime->isVisible();
                       // closeOpen closes whichever window is up, which lets the show call in
                       // open() return.
                       ExplanationWindows::closeOpen();
                   });
        QCOMPARE(seenCaption, caption);
        QCOMPARE(labelShown, timeLabel);
        QCOMPARE(seenText, text);
        QCOMPARE(openWindow(), QString());
    }

    // A question without a page, opened straight from another window, says so.
    void pageNotAvailable_data() {
        QTest::addColumn<int>("qid");
        QTest::newRow("no row") << 3;
        QTest::newRow("NA") << 5;
        QTest::newRow("empty path") << 7;
    }
    void pageNotAvailable() {
        QFETCH(int, qid);
        QString text;
        // Opens the page window by question id alone, with no exam window behind it.
        whileShown([&] { ExplanationWindows::showHtml(qid); },
                   [&] {
                       if (auto* p = Windows::find<frmhtmlflashcard>()) text = p->WebBrowser1->toPlainText();
                       ExplanationWindows::closeOpen();
                   });
        // A missing row, "NA" and an empty path all give this one sentence; only a path to a
        // missing file, as in question 6, names the file.
        QCOMPARE(text, QStringLiteral("The explanation page is not available."));
        QCOMPARE(openWindow(), QString());
    }

    // The clock runs out while a window is open over the exam: the window closes
    // first, then the exam ends, once.
    void timeOutClosesTheWindow_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("text") << 1 << "cmdFlash" << "text";
        QTest::newRow("page") << 2 << "cmdFlash" << "page";
        QTest::newRow("movie that cannot be played") << 8 << "cmdSimulator" << "movie";
        QTest::newRow("movie playing") << 11 << "cmdSimulator" << "movie";
    }
    void timeOutClosesTheWindow() {
        QFETCH(int, qid);
        QFETCH(QString, button);
        QFETCH(QString, window);
        // A one-minute exam, so sixty ticks of the clock end it.
        frmExam* w = openExamWindow({.minutes = 1});
        QVERIFY(w);
        // Becomes null once the exam window is deleted, which the end of the test checks after
        // flushing.
        QPointer<frmExam> guard(w);
        goTo(w, qid);
        QStringList shown;
        QString openAtTimeOut;
        // Records every message, and notes which window was open at the moment the time-out
        // message was shown.
        MsgBox::setHandler([&](const MsgBox::Shown& s) {
            shown << s.text;
            if (s.text == kTimeOut) openAtTimeOut = openWindow();
            return true;
        });
        QString lastLabel;
        // The button is found by its object name from the row: cmdFlash for the explanations,
        // cmdSimulator for the movies.
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b && !b->isHidden());
        whileShown([&] { QTest::mouseClick(b, Qt::LeftButton); },
                   [&] {
                       // Fifty-nine ticks leave the clock one tick short of the end; the card's
                       // label is read here, before the tick that ends the exam.
                       for (int i = 0; i < 59; ++i) w->tmrExamTime_Timer();
                       if (auto* t = Windows::find<frmFlashCard>()) lastLabel = t->lblTime->text();
                       w->tmrExamTime_Timer();
                   });
        QCOMPARE(openAtTimeOut, window);
        // The exam ended once, with nothing left open over it: the score report alone.
        QCOMPARE(openWindow(), QString());
        // A single message, the time-out, shows the exam ended once, even with a window open over
        // it.
        QCOMPARE(shown, QStringList{kTimeOut});
        QVERIFY(Windows::find<frmGrade>() && Windows::find<frmGrade>()->isVisible());
        QVERIFY(!Windows::find<frmGrade>()->cmdrevincor->isEnabled());
        if (window == QLatin1String("text")) QCOMPARE(lastLabel, QStringLiteral("00:00:00"));
        flush();
        // The exam window itself has been deleted by the time the deferred deletes are flushed.
        QVERIFY(!guard);
    }

    // A movie that cannot play says so in the window, naming the file.
    void movieNotices_data() {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("player");
        QTest::newRow("cannot be played here") << 8 << "This movie cannot be played here: %1/movies/clip.SWF" << false;
        QTest::newRow("file missing") << 9 << "The movie file is missing: %1/movies/gone.webm" << false;
        QTest::newRow("no player reads it") << 10 << "The movie cannot be played: %1/movies/broken.webm" << true;
    }
    void movieNotices() {
        QFETCH(int, qid);
        QFETCH(QString, notice);
        QFETCH(bool, player);
        Module1::gintCurQId = qid;
        // The window is loaded for the current question, which is set just above.
        frmflashsim* m = Windows::load<frmflashsim>(Module1::gintCurQId);
        m->show();
        QCOMPARE(m->windowTitle(), QStringLiteral("Flash Simulator"));
        // Questions 8 and 9 never get a player, because the file kind is refused or the file is
        // absent; question 10 gets one, and it fails only when reading.
        QCOMPARE(m->player() != nullptr, player);
        // A player finds the fault when it reads the file.
        QTRY_VERIFY_WITH_TIMEOUT(m->lblNotice->isVisible(), 10000);
        // A prefix check with %1 filled by the program folder, so the notice must name the full
        // path of the file.
        QVERIFY2(m->lblNotice->text().startsWith(notice.arg(program)), qPrintable(m->lblNotice->text()));
        QVERIFY(m->vidMovie->isHidden());
    }

    // The shipped movie plays through Qt Multimedia: loaded, with a video stream, at
    // once and in a loop, and the picture follows the window's size.
    void sampleMoviePlays() {
        Module1::gintCurQId = 11;
        frmflashsim* m = Windows::load<frmflashsim>(Module1::gintCurQId);
        QMediaPlayer* player = m->player();
        QVERIFY(player);
        // The spy is made before show(), so no status change from the start of loading is missed.
        QSignalSpy status(player, &QMediaPlayer::mediaStatusChanged);
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        const QDeadlineTimer limit(10000);
        // Waits on status changes until the media is loaded, the player reports an error, or ten
        // seconds pass; the wait is at least one millisecond, since the remaining time can reach
        // zero.
        while (!isLoaded(player->mediaStatus()) && player->error() == QMediaPlayer::NoError && !limit.hasExpired())
            status.wait(int(std::max<qint64>(1, limit.remainingTime())));
        QVERIFY2(isLoaded(player->mediaStatus()), qPrintable(player->errorString()));
        QVERIFY(player->hasVideo());
        QCOMPARE(player->loops(), int(QMediaPlayer::Infinite));
        QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
        QCOMPARE(m->vidMovie->aspectRatioMode(), Qt::KeepAspectRatio);
        QVERIFY(m->lblNotice->isHidden());

        // Doubling the window should double the video area to within two pixels of rounding, e.g.
        // a 320 by 240 area should become 640 by 480.
        const QRect design = m->vidMovie->geometry();
        m->resize(m->width() * 2, m->height() * 2);
        QVERIFY(qAbs(m->vidMovie->width() - 2 * design.width()) <= 2);
        QVERIFY(qAbs(m->vidMovie->height() - 2 * design.height()) <= 2);
        // The video widget's own inner parts fill it: the relayout leaves them to it.
        for (QWidget* inner : m->vidMovie->findChildren<QWidget*>()) QCOMPARE(inner->geometry(), m->vidMovie->rect());
        // After the resize the close button must still lie inside the window.
        QVERIFY(m->cmdclose->geometry().bottom() < m->height());
        // Closing stops the player and unloads the window, so nothing of the movie window is found
        // afterwards.
        m->cmdclose_Click();
        QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(!Windows::find<frmflashsim>());
    }
};

// Builds the application and runs each private slot; each slot with a _data function runs once per
// row, with init and cleanup around it.
QTEST_MAIN(TestExplanationWindows)
#include "tst_explanationwindows.moc"
