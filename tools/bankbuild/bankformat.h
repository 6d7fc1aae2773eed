#pragma once
// Reads the plain-text question bank source and writes it into a database.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Bank {

struct Option {
    QString text;
    bool correct = false;
};

struct Verify {
    QString check;
    QString argument;
};

struct Question {
    int qid = 0;
    QString type;
    int category = 0;
    QString level;
    QString exhibit = QStringLiteral("NA");
    QString html;  // empty when the question has no HTML explanation page
    QString text;
    QString explanation;
    QVector<Verify> verifies;
    QVector<Option> options;
    QString where;  // "file:line" of its "question" line
};

struct Category {
    int index = 0;
    QString name;
};

struct Source {
    QVector<Category> categories;
    QVector<Question> questions;
};

// Parses the files in the order given; errors are "file:line: message".
bool parse(const QStringList& files, Source* out, QStringList* errors);

// Writes categories, questions, options and HTML page rows in one transaction.
bool write(QSqlDatabase db, const Source& source, QString* error);

// Writes `count` synthetic single- and multiple-choice questions with four options
// each over `categories` categories, QIds 1..count, in one transaction.
bool writeSynthetic(QSqlDatabase db, int count, int categories, quint32 seed, QString* error);

// Runs an SQL script (statements end with ";" at the end of a line).
bool runScript(QSqlDatabase db, const QString& sql, QString* error);

}  // namespace Bank
