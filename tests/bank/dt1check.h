#pragma once
// The bank check of the picture drag-and-drop questions ("DT1").

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace BankCheck {

// Everything wrong with the picture questions, one line each ("question 1012: ..."):
// one picture row whose picture exists; answers numbered 1..n without gaps, all
// offered, with distinct texts that are not empty, n at most 12; placeholders
// 1..p with p at most n, each naming an existing answer (the rows beyond p name
// none); placeholder rectangles inside the picture and not overlapping.
QStringList pictureDragProblems(QSqlDatabase db, const QString& programDir);

}  // namespace BankCheck
