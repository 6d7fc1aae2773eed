// The feedback form: the body as a page decodes it, the checks and their order, the
// From box's key filter, the message limit, and sending to a local listener.

#include "app/programroot.h"
#include "exam/examstart.h"
#include "exam/frmexam.h"
#include "grading/feedback.h"
#include "grading/frmfeedback.h"
#include "platform/registry.h"
#include "platform/windows.h"
#include "setup/frmlogin.h"
#include "startup/module1.h"
#include "examwindow.h"
#include "testsupport.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using TestSupport::MessageRecorder;
using TestSupport::openExamWindow;
using TestSupport::TempEnvironment;

namespace {

void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The fields as a form handler reads them: name and value, percent-decoded, '+' a blank.
QList<QPair<QString, QString>> decodeForm(const QByteArray& body) {
    QList<QPair<QString, QString>> out;
    for (const QByteArray& part : body.split('&')) {
        const int eq = part.indexOf('=');
        QByteArray value = part.mid(eq + 1);
        value.replace('+', ' ');
        out << qMakePair(QString::fromUtf8(part.left(eq)), QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return out;
}

// A listener on 127.0.0.1 that answers one way, and keeps what it was sent.
class Listener : public QObject {
public:
    enum class Mode { Ok, ServerError, Silent };
    explicit Listener(Mode mode) : m_mode(mode) {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(server.serverPort()); }
    QTcpServer server;
    QByteArray request;
    int connections = 0;
    bool complete = false;

private:
    void read(QTcpSocket* s) {
        request += s->readAll();
        const int headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QByteArray header = request.left(headerEnd).toLower();
        const int at = header.indexOf("content-length:");
        const int length = at < 0 ? 0 : header.mid(at + 15, header.indexOf("\r\n", at) - at - 15).trimmed().toInt();
        if (request.size() < headerEnd + 4 + length) return;
        complete = true;
        if (m_mode == Mode::Silent) return;
        const QByteArray text = m_mode == Mode::Ok ? QByteArray("Thank you for your feedback")
                                                   : QByteArray("<html><body>Internal error</body></html>");
        const QByteArray status = m_mode == Mode::Ok ? "200 OK" : "500 Internal Server Error";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(text.size()) + "\r\n\r\n" + text);
        s->disconnectFromHost();
    }
    Mode m_mode;
};

QByteArray requestBody(const QByteArray& request) { return request.mid(request.indexOf("\r\n\r\n") + 4); }

}  // namespace

class TestFeedback : public QObject {
    Q_OBJECT
    std::unique_ptr<TempEnvironment> env;

    frmfeedback* openForm() {
        frmfeedback* f = Windows::load<frmfeedback>(Module1::gintCurQId, Module1::gstrExamName);
        f->show();
        f->activateWindow();
        return f;
    }
    void setUrl(const QString& url) { QVERIFY(Registry::Key(Feedback::kRegistryKey).setString(Feedback::kRegistryValue, url)); }

private slots:
    void init() {
        env = std::make_unique<TempEnvironment>();
        QVERIFY(env->openDatabase(QStringLiteral(
            "INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');\n"
            "INSERT INTO Questions (QId, QName, QType, CatInd) VALUES (12, 'Q', 'S', 1);\n"
            "INSERT INTO Answers (QId, \"Index\", Answer, CorrectAns) VALUES (12, 1, 'a', 1);\n"
            "INSERT INTO QuestIds (\"Index\", QId) VALUES (1, 12);\n"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (1, 1, 12);\n")));
        Module1::gintCurQId = 42;
        Module1::gstrExamName = QStringLiteral("X");
        Module1::gblnSavedResult = Module1::gblnPostGradeReview = false;
    }
    void cleanup() {
        Windows::unload<frmfeedback>();
        ExamStart::UnloadExamWindows();
        Windows::unload<frmLogin>();
        flush();
        env.reset();
    }

    void body_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentFrom");
        QTest::addColumn<QString>("sentMessage");
        QTest::newRow("plain") << "a@b.c" << "Hello" << "a@b.c" << "Hello";
        QTest::newRow("trimmed") << "  a@b.c  " << "  two words  " << "a@b.c" << "two words";
        QTest::newRow("form characters") << "a&b=c@d" << "1+1=2 & 100% sure" << "a&b=c@d" << "1+1=2 & 100% sure";
        QTest::newRow("line breaks") << "a@b" << "line one\nline two\n\nend" << "a@b" << "line one\nline two\n\nend";
        QTest::newRow("non-ASCII") << "a@b" << QStringLiteral("Grüße – 東京 🙂") << "a@b" << QStringLiteral("Grüße – 東京 🙂");
    }
    void body() {
        QFETCH(QString, from);
        QFETCH(QString, message);
        QFETCH(QString, sentFrom);
        QFETCH(QString, sentMessage);
        const QString subject = Feedback::subjectFor(12, QStringLiteral("X Practice Tests"));
        QCOMPARE(subject, QStringLiteral("Question Number. 12 (X Practice Tests)"));
        const QByteArray b = Feedback::body(from, Feedback::kToAddress, subject, message);
        QVERIFY(b.startsWith("XML=&from="));
        for (char c : b) QVERIFY2(uchar(c) > 32 && uchar(c) < 127 && c != '+', b.constData());
        const QList<QPair<QString, QString>> expected{{QStringLiteral("XML"), QString()},
                                                      {QStringLiteral("from"), sentFrom},
                                                      {QStringLiteral("to"), Feedback::kToAddress},
                                                      {QStringLiteral("sub"), subject},
                                                      {QStringLiteral("body"), sentMessage}};
        QCOMPARE(decodeForm(b), expected);
    }

    void checks_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");  // MsgBox::Kind, -1: passes
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fromAfter");
        QTest::addColumn<QString>("focus");
        const int info = int(MsgBox::Kind::Information);
        const int plain = int(MsgBox::Kind::Plain);
        QTest::newRow("no from, no message") << "" << "" << info << "Please enter the from address" << "" << "txtfromaddr";
        QTest::newRow("no from") << "" << "hi" << info << "Please enter the from address" << "" << "txtfromaddr";
        QTest::newRow("blanks are a from") << "two words" << "" << plain << "Invalid email id" << "" << "txtfromaddr";
        QTest::newRow("no at sign, before the message") << "abc" << "" << plain << "Invalid email id" << "" << "txtfromaddr";
        QTest::newRow("no message") << "a@b" << "" << info << "Please enter the message body" << "a@b" << "txtmessage";
        QTest::newRow("at sign alone passes") << "@" << "hi" << -1 << "" << "@" << "";
    }
    void checks() {
        QFETCH(QString, from);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, fromAfter);
        QFETCH(QString, focus);
        const Feedback::Check c = Feedback::check(from, message);
        QCOMPARE(Feedback::checkMessage(c), text);

        // The same through the form, which must not send when a check fails.
        Listener listener(Listener::Mode::Silent);
        setUrl(listener.url());
        MessageRecorder messages;
        frmfeedback* f = openForm();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->txtfromaddr->setText(from);  // as a paste through the context menu puts it
        f->txtmessage->setPlainText(message);
        QTest::mouseClick(f->cmdsend, Qt::LeftButton);
        if (kind < 0) {
            QCOMPARE(messages.shown.size(), 0);
            QVERIFY(f->sending());
            QTRY_VERIFY(listener.complete);
            return;
        }
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(int(messages.shown.first().kind), kind);
        QCOMPARE(messages.lastText(), text);
        QCOMPARE(messages.lastTitle(), MsgBox::kProgramTitle);
        QCOMPARE(f->txtfromaddr->text(), fromAfter);
        QCOMPARE(f->txtmessage->toPlainText(), message);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QVERIFY(!f->sending());
        QTest::qWait(50);
        QCOMPARE(listener.connections, 0);
    }

    void loadedTexts() {
        frmfeedback* f = openForm();
        QCOMPARE(f->txtsubject->text(), QStringLiteral("Question Number. 42 (X)"));
        QCOMPARE(f->txttoaddr->text(), Feedback::kToAddress);
        QVERIFY(f->txtsubject->isReadOnly() && f->txttoaddr->isReadOnly());
        QVERIFY(f->txtfromaddr->text().isEmpty() && f->txtmessage->toPlainText().isEmpty());
        QCOMPARE(f->windowTitle(), QStringLiteral("Feedback"));
    }

    void fromKeyFilter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");  // From holds "ab" before the key, the cursor at its end
        for (const char* c : {"A", "z", "7", ".", "@", "-", "_"})
            QTest::newRow(c) << 0 << QString::fromLatin1(c) << 0 << QStringLiteral("ab") + QString::fromLatin1(c);
        QTest::newRow("+") << int(Qt::Key_Plus) << "+" << 0 << "ab";
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << 0 << "ab";
        QTest::newRow("accented letter") << 0 << QStringLiteral("é") << 0 << "ab";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 0 << "a";
        QTest::newRow("left arrow, no character") << int(Qt::Key_Left) << "" << 0 << "ab";
        QTest::newRow("paste") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "ab";
        QTest::newRow("paste, letter text") << int(Qt::Key_V) << "v" << int(Qt::ControlModifier) << "ab";
        QTest::newRow("select all") << int(Qt::Key_A) << "\x01" << int(Qt::ControlModifier) << "ab";
        QTest::newRow("shift insert") << int(Qt::Key_Insert) << "" << int(Qt::ShiftModifier) << "ab";
    }
    void fromKeyFilter() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        frmfeedback* f = openForm();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->txtfromaddr->setFocus();
        f->txtfromaddr->setText(QStringLiteral("ab"));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QKeyEvent override(QEvent::ShortcutOverride, key, mods, text);
        QApplication::sendEvent(f->txtfromaddr, &override);
        QApplication::sendEvent(f->txtfromaddr, &press);
        QCOMPARE(f->txtfromaddr->text(), after);
        // Also through the keyboard as a test drives it.
        if (text == QLatin1String("+")) {
            QTest::keyClicks(f->txtfromaddr, QStringLiteral("+ x"));
            QCOMPARE(f->txtfromaddr->text(), QStringLiteral("abx"));
        }
    }

    void messageLimit() {
        frmfeedback* f = openForm();
        f->txtmessage->setFocus();
        f->txtmessage->insertPlainText(QString(1200, u'a'));
        QCOMPARE(f->txtmessage->toPlainText().size(), frmfeedback::kMessageLimit);
        QTest::keyClicks(f->txtmessage, QStringLiteral("bc"));
        QCOMPARE(f->txtmessage->toPlainText(), QString(1000, u'a'));
        // Room left: a paste fills it to the limit, from its start.
        f->txtmessage->setPlainText(QString(990, u'a'));
        f->txtmessage->moveCursor(QTextCursor::End);
        f->txtmessage->insertPlainText(QStringLiteral("0123456789XYZ"));
        QCOMPARE(f->txtmessage->toPlainText(), QString(990, u'a') + QStringLiteral("0123456789"));
        // A character outside the basic plane is never cut in half.
        f->txtmessage->setPlainText(QString(999, u'a'));
        f->txtmessage->moveCursor(QTextCursor::End);
        f->txtmessage->insertPlainText(QStringLiteral("🙂"));
        QCOMPARE(f->txtmessage->toPlainText(), QString(999, u'a'));
    }

    void urlFromRegistry() {
        QCOMPARE(Feedback::pageUrl(), QUrl(Feedback::builtInUrl()));
        QVERIFY(Feedback::builtInUrl().endsWith(QLatin1String("/Feedback.php")));
        setUrl(QStringLiteral("http://127.0.0.1:9/Feedback.php"));
        QCOMPARE(Feedback::pageUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/Feedback.php")));
    }

    void sending_data() {
        QTest::addColumn<int>("mode");  // Listener::Mode; -1: nobody listens
        QTest::addColumn<bool>("sent");
        QTest::newRow("200 with text") << int(Listener::Mode::Ok) << true;
        QTest::newRow("500 page") << int(Listener::Mode::ServerError) << false;
        QTest::newRow("refused") << -1 << false;
        QTest::newRow("no reply in time") << int(Listener::Mode::Silent) << false;
    }
    void sending() {
        QFETCH(int, mode);
        QFETCH(bool, sent);
        Listener listener(mode < 0 ? Listener::Mode::Silent : Listener::Mode(mode));
        const QString url = listener.url();
        if (mode < 0) listener.server.close();
        setUrl(url);
        MessageRecorder messages;
        frmfeedback* f = openForm();
        QPointer<frmfeedback> guard(f);
        f->timeLimitMs = 500;
        QTest::keyClicks(f->txtfromaddr, QStringLiteral("me@example.org"));
        f->txtmessage->setPlainText(QStringLiteral("Option B & C = same?"));
        QTest::mouseClick(f->cmdsend, Qt::LeftButton);
        QVERIFY(!f->cmdsend->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), 1, 5000);
        QCOMPARE(int(messages.shown.first().kind), int(MsgBox::Kind::Plain));
        if (mode >= 0) {
            QVERIFY(listener.complete);
            QVERIFY(listener.request.startsWith("POST /Feedback.php HTTP/1.1\r\n"));
            QVERIFY(listener.request.toLower().contains("\r\ncontent-type: application/x-www-form-urlencoded\r\n"));
            const auto fields = decodeForm(requestBody(listener.request));
            QCOMPARE(fields.size(), 5);
            QCOMPARE(fields[1].second, QStringLiteral("me@example.org"));
            QCOMPARE(fields[3].second, QStringLiteral("Question Number. 42 (X)"));
            QCOMPARE(fields[4].second, QStringLiteral("Option B & C = same?"));
        }
        if (sent) {
            QCOMPARE(messages.lastText(), QStringLiteral("Thank you for your feedback"));
            flush();
            QVERIFY(!guard);
            QVERIFY(!Windows::find<frmfeedback>());
        } else {
            QCOMPARE(messages.lastText(), QStringLiteral("Error while sending or please check your internet connection"));
            QVERIFY(guard && f->isVisible());
            QVERIFY(f->cmdsend->isEnabled());
            QCOMPARE(f->txtfromaddr->text(), QStringLiteral("me@example.org"));
            QCOMPARE(f->txtmessage->toPlainText(), QStringLiteral("Option B & C = same?"));
            QCOMPARE(f->txtsubject->text(), QStringLiteral("Question Number. 42 (X)"));
        }
    }

    // Closing the form while it waits drops the send: no message comes afterwards.
    void closeBoxCancelsSend() {
        Listener listener(Listener::Mode::Silent);
        setUrl(listener.url());
        MessageRecorder messages;
        frmfeedback* f = openForm();
        f->timeLimitMs = 200;
        f->txtfromaddr->setText(QStringLiteral("a@b"));
        f->txtmessage->setPlainText(QStringLiteral("hi"));
        QTest::mouseClick(f->cmdsend, Qt::LeftButton);
        QTRY_VERIFY(listener.complete);
        f->close();
        QVERIFY(!Windows::find<frmfeedback>());
        QTest::qWait(400);
        QCOMPARE(messages.shown.size(), 0);
    }

    // The form belongs to no exam: a time-out under it ends the exam and leaves the form as it was.
    void timeOutLeavesFormOpen() {
        ProgramRoot::installChildWindows();
        MessageRecorder messages;
        frmExam* w = openExamWindow({.examMode = true, .minutes = 1, .examName = QStringLiteral("X")});
        QVERIFY(w);
        QPointer<frmExam> exam(w);
        bool openAfter = false;
        bool sendAfter = false;
        QString subject;
        QTimer::singleShot(0, [&] {
            frmfeedback* f = Windows::find<frmfeedback>();
            if (!f) return;
            f->txtmessage->setPlainText(QStringLiteral("typed before the end"));
            for (int i = 0; i < 60 && exam; ++i) exam->tmrExamTime_Timer();
            flush();
            openAfter = f->isVisible() && Windows::find<frmfeedback>() == f;
            sendAfter = f->cmdsend->isEnabled();
            subject = f->txtsubject->text();
            QCOMPARE(f->txtmessage->toPlainText(), QStringLiteral("typed before the end"));
            f->close();
        });
        QTest::mouseClick(w->lblsendfeedback, Qt::LeftButton);
        QVERIFY(openAfter);
        QVERIFY(sendAfter);
        QCOMPARE(subject, QStringLiteral("Question Number. 12 (X)"));
        QCOMPARE(std::count_if(messages.shown.begin(), messages.shown.end(),
                               [](const MsgBox::Shown& s) { return s.text.startsWith(QLatin1String("Sorry! You have exceeded")); }),
                 1);
        flush();
        QVERIFY(!exam);
    }
};

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
