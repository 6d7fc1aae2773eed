#pragma once
// The router-simulation tasks of a bank: each step's prompt mode is known and has
// one value per placeholder, the starting file replays without error, and the
// steps typed in "Index" order on a fresh console give no error and full credit.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace SimCheck {

// One line per problem ("question 751: ..."); tasks counts the tasks checked.
QStringList problems(QSqlDatabase db, const QString& programDir, int* tasks = nullptr);

}  // namespace SimCheck
