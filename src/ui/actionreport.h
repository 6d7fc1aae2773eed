#pragma once
// Reports the database failures of one user action once, in the words of the window
// where the user acted: a read as "... could not be read", a write as "... was not saved".

#include "db/database.h"

#include <QString>

class ActionReport {
public:
    // readSubject and writeSubject name what the action reads and writes, as they
    // stand in the message ("the question", "the answer").
    explicit ActionReport(QString readSubject = QStringLiteral("the data"),
                          QString writeSubject = QStringLiteral("the last change"));
    // Reports what is still held.
    ~ActionReport();
    ActionReport(const ActionReport&) = delete;
    ActionReport& operator=(const ActionReport&) = delete;

    // True when something failed since the action began (or since the last report).
    bool failed() const { return m_failures.any(); }
    // Reports now what has failed so far, once: before the window shows a message of
    // its own, or acts on the failure.
    void report();
    // Names what a later write failure left unsaved, where the window knows better.
    void setWriteSubject(const QString& subject) { m_writeSubject = subject; }
    void setReadSubject(const QString& subject) { m_readSubject = subject; }
    // Drops what has failed so far: the window has said it in words of its own.
    void saidByWindow() { m_failures.take(); }

    // The message for a list of failures: write wording when any write failed.
    static QString message(const QList<Db::Error>& errors, const QString& readSubject, const QString& writeSubject);
    // Makes the program report, with general wording, failures that no window took.
    static void installFallback();

private:
    QString m_readSubject, m_writeSubject;
    Db::Failures m_failures;
};
