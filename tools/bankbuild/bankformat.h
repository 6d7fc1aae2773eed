#pragma once
// Reads the plain-text question bank source and writes it into a database.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Bank {

struct Option {
    QString text;
    bool correct = false;
};

struct Verify {
    QString check;
    QString argument;
};

// A line of a question block that only its kind reads.
struct KindLine {
    QString key;
    QString value;
    QString where;  // "file:line"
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
    QVector<KindLine> kindLines;  // the kind's own lines, in the order written
    QString where;                // "file:line" of its "question" line
};

// What a question kind beyond single and multiple choice adds to the format: its
// own keywords (read into Question::kindLines, after the `type` line), the checks of
// a finished question, and the rows it writes besides the Questions row.
struct KindFormat {
    QStringList keywords;
    // Errors of a finished question (empty: fine); options are the kind's to check.
    std::function<QStringList(const Question&)> check;
    // Writes the kind's own rows, inside the bank's transaction.
    std::function<bool(QSqlDatabase, const Question&, QString* error)> write;
};

// The format of a type code, or nullptr for "S", "M" and unknown codes.
const KindFormat* kindFormat(const QString& type);
// Whether a question of the type code can be written in the format: single and
// multiple choice, and every kind with a format of its own.
bool readsType(const QString& type);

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
