#pragma once
// The structural check of a question bank database, shared by the test of the
// shipped bank and the test of the synthetic generator.

#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace BankCheck {

struct Stats {
    int questions = 0;
    int single = 0;
    int multi = 0;
    int categoriesInUse = 0;
    int withExhibit = 0;  // questions with a picture
    int withHtml = 0;     // questions with an HTML explanation page
    QMap<int, QSet<QString>> levelsByCategory;
};

// Everything wrong with the bank's questions, categories, options and explanation
// pages, one line each ("question 12: ..."); empty when the bank is sound.
// Paths are checked below programDir.
QStringList problems(QSqlDatabase db, const QString& programDir, Stats* stats = nullptr);

// Everything wrong with the configuration rows the mode window and grading rely on.
QStringList configProblems(QSqlDatabase db);

}  // namespace BankCheck
