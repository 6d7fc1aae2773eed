#pragma once
// The router-simulation tasks of a bank: each step's prompt mode is known and has
// one value per placeholder, the starting file replays without error, and the
// steps typed in "Index" order on a fresh console give no error and full credit;
// and the judging of any transcript of a task, as the program judges it.

#include "router/check/transcriptcheck.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace SimCheck {

// One line per problem ("question 1199: ..."); tasks counts the tasks checked.
QStringList problems(QSqlDatabase db, const QString& programDir, int* tasks = nullptr);

// One task: what the console starts from and the expected rows.
struct Task {
    int qid = 0;
    QString startingText;      // empty: none
    QStringList devices;       // of the steps, in order
    struct Row {
        int index = 0;
        QString device, prompt, command;  // the command with its values in place
        QString response;
    };
    QVector<Row> rows;
};
// The task as stored; false when it has no Simulator_Confpath row or its starting file cannot be read.
bool loadTask(QSqlDatabase db, const QString& programDir, int qid, Task* out, QString* error);
// The check's judgement of a transcript, and per row whether it keeps its mark.
SimConsole::Judgement judged(const Task& task, const QString& transcript);
QVector<bool> credited(const Task& task, const QString& transcript);

}  // namespace SimCheck
