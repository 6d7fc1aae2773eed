#pragma once
// The bank check of what an explanation takes for granted: when it ties a name to an
// address ("hosts of 10.1.2.0/24 (HR)"), the question must show that tie, or only a
// candidate who has read the explanation can answer it.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace TieCheck {

// A name and the IPv4 address or prefix an explanation gives it.
struct Tie {
    QString name;
    QString address;
    bool operator==(const Tie&) const = default;
};

// The ties an explanation writes, in its order: "ADDRESS (NAME)", "NAME (ADDRESS)" and
// "NAME is ADDRESS" with the name opening a sentence or clause, where a name is one or
// two words that start with a capital letter or digit, the first with a capital ("HR",
// "LAN A", "PC1").
QList<Tie> ties(const QString& explanation);

// One line per tie the question does not show: where the question relies on the name
// (its text, scenario or task, sub-questions, options or pictures) and shows the
// address apart from its options, one line of its text or neighbouring texts of one
// of its pictures must hold both. Explanations are the text and the HTML page (read
// below programDir); pictures are read from their SVG in `sources`.
QStringList problems(QSqlDatabase db, const QString& programDir, const QString& sources);

}  // namespace TieCheck
