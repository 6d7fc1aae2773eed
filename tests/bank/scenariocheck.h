#pragma once
// The bank check of testlets ("TL") and simlets ("SML"): their main rows,
// sub-questions and options.

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ScenarioCheck {

struct Stats {
    int testlets = 0;
    int simlets = 0;
    int withPicture = 0;          // testlet pictures and simlet exhibits
    QSet<int> subQuestionCounts;  // the counts that occur
    QSet<QString> subTypes;       // "S", "M"
};

// Everything wrong, one line each ("question 1250: ..."); empty when sound. Sub-questions
// are numbered 1..n with n from 1 to 4 and equal to the main row's count; "S" has one
// correct option, "M" at least two and names their number; every sub-question has a
// wrong option; texts are distinct; pictures lie below programDir; each has a text
// explanation, which the read-only modes show.
QStringList problems(QSqlDatabase db, const QString& programDir, Stats* stats = nullptr);

}  // namespace ScenarioCheck
