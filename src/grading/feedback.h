#pragma once
// The feedback message as it goes to the feedback page: the checks of the form's
// texts, the body, the page's address and one post with a time limit.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
#include <QNetworkReply>
class QTimer;

namespace Feedback {

// The product's feedback mailbox, shown in the To box.
inline const QString kToAddress = QStringLiteral("feedback@lodranesuite.example");

// Where the page's address may be set for one user (tests, other installs).
inline const QString kRegistryKey = QStringLiteral("SOFTWARE\\Morvatrainer\\Feedback");
inline const QString kRegistryValue = QStringLiteral("Url");

// The page's address: the user's registry value when it holds one, else the one
// the program was built with.
QUrl pageUrl();
QString builtInUrl();

// "Question Number. 42 (X)".
QString subjectFor(int qid, const QString& examName);

// The first check the texts fail, in the form's order; Ok when they pass.
enum class Check { Ok, NoFrom, NoAt, NoMessage };
Check check(const QString& from, const QString& message);
QString checkMessage(Check c);

// A key typed into the From box goes in (true) or is discarded: the characters of an
// address, backspace, tab and enter. Keys without a character are not judged here.
bool fromKeyAllowed(QChar c);

// "XML=&from=..&to=..&sub=..&body=..": each text trimmed, then percent-encoded as
// UTF-8, so any character reaches the page as typed.
QByteArray body(const QString& from, const QString& to, const QString& subject, const QString& message);
inline const QByteArray kContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

// The default time a send may take before it counts as failed.
inline constexpr int kTimeLimitMs = 15000;

// One post at a time. finished() comes once per post, unless it is cancelled:
// ok only for a reply with a 2xx status, text the page's reply.
class Poster : public QObject {
    Q_OBJECT
public:
    explicit Poster(QObject* parent = nullptr);
    ~Poster() override;
    void post(const QUrl& url, const QByteArray& body, int timeLimitMs);
    // Drops the post under way; finished() is not sent for it.
    void cancel();
    bool busy() const { return m_reply != nullptr; }

signals:
    void finished(bool ok, const QString& reply);

private:
    void replyFinished();
    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_limit = nullptr;
    bool m_timedOut = false;
};

}  // namespace Feedback
