/*
 * Builds the feedback form's message and sends it. pageUrl prefers a non-empty string value from
 * the user's registry over the built-in address. check and checkMessage test the form's texts in a
 * fixed order and give the first failure's message, and body joins the four trimmed,
 * percent-encoded fields. Poster sends one post at a time: post cancels any post under way and
 * starts a single-shot timer, and replyFinished reports success only for a reply that did not time
 * out, has no error and has a 2xx status.
 */
#include "feedback.h"

#include "platform/registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#ifndef MORVA_FEEDBACK_URL
#define MORVA_FEEDBACK_URL "http://www.lodranesuite.example/Feedback.php"
#endif

namespace Feedback {

QString builtInUrl() { return QStringLiteral(MORVA_FEEDBACK_URL); }

QUrl pageUrl() {
    const auto v = Registry::value(kRegistryKey, kRegistryValue);
    // Only a string value counts; a value of another type or a blank string falls back to the
    // built-in address.
    if (v && v->type == Registry::Type::Sz) {
        const QString text = v->data.toString().trimmed();
        if (!text.isEmpty()) return QUrl(text);
    }
    return QUrl(builtInUrl());
}

QString subjectFor(int qid, const QString& examName) {
    return QStringLiteral("Question Number. %1 (%2)").arg(qid).arg(examName);
}

Check check(const QString& from, const QString& message) {
    if (from.isEmpty()) return Check::NoFrom;
    // Only the presence of '@' is tested, so "a@" passes this check.
    if (!from.contains(u'@')) return Check::NoAt;
    if (message.isEmpty()) return Check::NoMessage;
    return Check::Ok;
}

QString checkMessage(Check c) {
    switch (c) {
    case Check::NoFrom: return QStringLiteral("Please enter the from address");
    case Check::NoAt: return QStringLiteral("Invalid email id");
    case Check::NoMessage: return QStringLiteral("Please enter the message body");
    case Check::Ok: break;
    }
    return {};
}

bool fromKeyAllowed(QChar c) {
    static const QString kAllowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.@-_");
    const char16_t u = c.unicode();
    // Codes 8, 9 and 13 are backspace, tab and carriage return, let through so editing and moving
    // between boxes keep working.
    return u == 8 || u == 9 || u == 13 || kAllowed.contains(c);
}

QByteArray body(const QString& from, const QString& to, const QString& subject, const QString& message) {
    const auto field = [](const char* name, const QString& value) {
        // Each field starts with '&', so the body reads "XML=&from=...", with the '&' coming
        // straight after "XML=".
        return QByteArray("&") + name + '=' + QUrl::toPercentEncoding(value.trimmed());
    };
    return QByteArrayLiteral("XML=") + field("from", from) + field("to", to) + field("sub", subject) +
           field("body", message);
}

Poster::Poster(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this)), m_limit(new QTimer(this)) {
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (!m_reply) return;
        m_timedOut = true;
        // m_timedOut makes replyFinished report this post as failed.
        m_reply->abort();  // finishes the reply, as failed
    });
}

Poster::~Poster() { cancel(); }

void Poster::post(const QUrl& url, const QByteArray& data, int timeLimitMs) {
    // A new post drops the one under way, whose finished() then never comes.
    cancel();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, kContentType);
    // No redirect is followed: the page is posted to where it was asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_timedOut = false;
    m_reply = m_net->post(request, data);
    connect(m_reply, &QNetworkReply::finished, this, &Poster::replyFinished);
    m_limit->start(timeLimitMs);
}

void Poster::cancel() {
    m_limit->stop();
    if (!m_reply) return;
    QNetworkReply* r = m_reply;
    m_reply = nullptr;
    // Disconnecting before the abort keeps the aborted reply's finished signal from reaching
    // replyFinished.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void Poster::replyFinished() {
    QNetworkReply* r = m_reply;
    // A finished signal from a reply that is no longer the current one is ignored.
    if (!r || sender() != r) return;
    m_reply = nullptr;
    m_limit->stop();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !m_timedOut && r->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QString text = ok ? QString::fromUtf8(r->readAll()) : QString();
    r->deleteLater();
    emit finished(ok, text);
}

}  // namespace Feedback
