#pragma once
// The score report's "&Save Results": the result file and its summary row. (In the
// saved-result view the same button reads "&Review Questions" and saves nothing.)

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace SavedResults {

// Has every start settle the results folder. A file a save left pending (the result's
// own or a session kept with it) takes its final name when its summary row was
// committed, else it is removed, as is a save's partial leftover. A finished result
// file that no summary row names is kept as it stands, and its sessions with it: the
// list does not show it, but it may be a candidate's only copy. A kept session whose
// result has neither row nor file is removed. (Deleting a result from the list
// removes its row, its file and its sessions together.)
void watchResultsFolder();

// The report values a save stores.
struct Scores {
    int scoreObt = 0;
    int passScore = 0;
    int maxScore = 0;
    int perObt = 0;
    QString result;
};

// The report's "&Save Results" for its values. A report saved already (savedAs names
// its file) is told so and nothing is written; otherwise the file and its row are
// written and the outcome told. Gives the name the report is saved as now (empty
// while it is not).
QString SaveResult(const Scores& scores, const QString& savedAs);
// Writes the result file of the exam the tables hold and then its ResultsBrief row,
// from the run state's user, candidate, exam, date and time. Gives the file name,
// or empty with *error set (for the user) when nothing was kept.
QString Save(const Scores& scores, QString* error);

// The name of a report's result: the file it was saved as, else the name its file
// takes from the user, the exam date and the start time.
QString resultName(const QString& savedAs);

// The exam date and start time as the run state holds them after grading
// ("d MMM yyyy", "hh:mm:ss") or before (a date text, a time).
QDate examDate(const QVariant& value);
QTime examTime(const QVariant& value);

}  // namespace SavedResults
