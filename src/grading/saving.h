#pragma once
// The score report's "&Save Results": the result file and its summary row; in the
// saved-result view the same button ("&Review Questions") opens the exam window
// read-only instead.

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class frmGrade;

namespace SavedResults {

// Installs SaveResult as the report's save operation.
void install();

void SaveResult(frmGrade& report);

// The exam date and start time as the run state holds them after grading
// ("d MMM yyyy", "hh:mm:ss") or before (a date text, a time).
QDate examDate(const QVariant& value);
QTime examTime(const QVariant& value);

}  // namespace SavedResults
