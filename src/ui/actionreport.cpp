/*
 * Collects the database failures of one user action and shows them as one message, either when
 * report() is called or when the object is destroyed. message() chooses write or read wording and
 * lists each distinct trimmed error text once. installFallback gives failures that no ActionReport
 * claimed the same wording, with general subjects.
 */
#include "actionreport.h"

#include "platform/msgbox.h"

#include <QStringList>
#include <algorithm>
#include <utility>

ActionReport::ActionReport(QString readSubject, QString writeSubject)
    : m_readSubject(std::move(readSubject)), m_writeSubject(std::move(writeSubject)) {}

ActionReport::~ActionReport() { report(); }

void ActionReport::report() {
    // take() empties the store, so a second report, or the destructor running after report(),
    // shows nothing.
    const QList<Db::Error> errors = m_failures.take();
    if (errors.isEmpty()) return;
    MsgBox::plain(message(errors, m_readSubject, m_writeSubject));
}

QString ActionReport::message(const QList<Db::Error>& errors, const QString& readSubject, const QString& writeSubject) {
    const bool wrote = std::any_of(errors.begin(), errors.end(), [](const Db::Error& e) { return e.kind == Db::Error::Kind::Write; });
    QStringList details;
    for (const Db::Error& e : errors)
        if (!e.text.trimmed().isEmpty() && !details.contains(e.text.trimmed())) details << e.text.trimmed();
    const QString head = wrote ? QStringLiteral("The database reported an error, and %1 was not saved.").arg(writeSubject)
                               : QStringLiteral("The database reported an error, and %1 could not be read.").arg(readSubject);
    return details.isEmpty() ? head : head + QStringLiteral("\n\n") + details.join(u'\n');
}

void ActionReport::installFallback() {
    Db::setUnclaimedHandler([](const QList<Db::Error>& errors) {
        MsgBox::plain(message(errors, QStringLiteral("the data"), QStringLiteral("the last change")));
    });
}
