#pragma once
// The bank check of the matching drag-and-drop ("DT2") and tree ("TW") questions.

#include <QSqlDatabase>
#include <QStringList>

namespace BankCheck {
// Everything wrong with the rows of the bank's DT2 and TW questions, one line each, and a
// tree question whose answer list stands node by node (the list shows the order written).
QStringList matchTreeProblems(QSqlDatabase db);
}  // namespace BankCheck
