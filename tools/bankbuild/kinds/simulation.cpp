// The router-simulation kind ("SIM") in the bank source:
//   simtext <the task as the simulation window shows it>   (default: the question text)
//   start <starting file below the program folder, or NA>
//   step <device> <prompt mode> <command> [; <value> ...] [; <response>]
// Steps are numbered in the order written; a placeholder word starts with "<".

#include "bankformat.h"
#include "simulationformat.h"

#include "router/console/routerconsole.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Bank::Simulation {

QVector<Step> steps(const Question& q, QStringList* errors) {
    QVector<Step> out;
    for (const KindLine& l : q.kindLines) {
        if (l.key != QLatin1String("step")) continue;
        QStringList parts = l.value.split(u';');
        for (QString& p : parts) p = p.trimmed();
        const QStringList head = parts[0].split(u' ', Qt::SkipEmptyParts);
        if (head.size() < 3 || parts.size() > 3) {
            if (errors) *errors << QStringLiteral("%1: expected: step <device> <prompt> <command> [; <values>] [; <response>]").arg(l.where);
            continue;
        }
        Step s;
        s.device = head[0];
        s.prompt = head[1];
        s.command = head.mid(2).join(u' ');
        s.values = parts.size() > 1 ? parts[1].split(u' ', Qt::SkipEmptyParts) : QStringList();
        s.response = parts.size() > 2 && !parts[2].isEmpty() ? parts[2] : QStringLiteral("NA");
        s.where = l.where;
        out.push_back(s);
    }
    return out;
}

QString value(const Question& q, const QString& key, const QString& fallback) {
    for (const KindLine& l : q.kindLines)
        if (l.key == key) return l.value;
    return fallback;
}

namespace {

QStringList check(const Question& q) {
    QStringList errors;
    const QVector<Step> all = steps(q, &errors);
    if (all.isEmpty() && errors.isEmpty()) errors << QStringLiteral("no step");
    const QStringList modes = SimConsole::RouterConsole::modeSuffixes();
    for (const Step& s : all) {
        int placeholders = 0;
        for (const QString& w : s.command.split(u' ', Qt::SkipEmptyParts)) placeholders += w.startsWith(u'<') ? 1 : 0;
        if (placeholders != s.values.size())
            errors << QStringLiteral("%1: %2 placeholder(s) but %3 value(s)").arg(s.where).arg(placeholders).arg(s.values.size());
        if (s.values.size() > 4) errors << QStringLiteral("%1: more than four values").arg(s.where);
        if (!modes.contains(s.prompt)) errors << QStringLiteral("%1: unknown prompt mode '%2'").arg(s.where, s.prompt);
    }
    if (value(q, QStringLiteral("start"), QStringLiteral("NA")).isEmpty()) errors << QStringLiteral("start is empty (NA for none)");
    return errors;
}

bool write(QSqlDatabase db, const Question& q, QString* error) {
    QSqlQuery conf(db);
    conf.prepare(QStringLiteral("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, ?, ?)"));
    conf.addBindValue(q.qid);
    conf.addBindValue(value(q, QStringLiteral("simtext"), q.text));
    conf.addBindValue(value(q, QStringLiteral("start"), QStringLiteral("NA")));
    if (!conf.exec()) {
        *error = conf.lastError().text();
        return false;
    }
    QSqlQuery step(db);
    step.prepare(QStringLiteral("INSERT INTO Simulator_commands (QId, \"Index\", Command, CmdPmt, DevName, Response, ResPmt, "
                                "CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES (?, ?, ?, ?, ?, ?, 'NA', ?, ?, ?, ?)"));
    int index = 0;
    for (const Step& s : steps(q, nullptr)) {
        step.addBindValue(q.qid);
        step.addBindValue(++index);
        step.addBindValue(s.command);
        step.addBindValue(s.prompt);
        step.addBindValue(s.device);
        step.addBindValue(s.response);
        for (int v = 0; v < 4; ++v) step.addBindValue(v < s.values.size() ? s.values[v] : QStringLiteral("NA"));
        if (!step.exec()) {
            *error = step.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace

KindFormat format() {
    return {{QStringLiteral("simtext"), QStringLiteral("start"), QStringLiteral("step")}, &check, &write};
}

}  // namespace Bank::Simulation
