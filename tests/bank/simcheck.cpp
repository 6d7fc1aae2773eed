#include "simcheck.h"

#include "router/console/routerconsole.h"
#include "router/check/transcriptcheck.h"
#include "questions/scenario/simrules.h"

#include <QFile>
#include <QSqlQuery>

namespace SimCheck {

bool loadTask(QSqlDatabase db, const QString& programDir, int qid, Task* out, QString* error) {
    *out = Task();
    out->qid = qid;
    QSqlQuery c(db);
    c.prepare(QStringLiteral("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?"));
    c.addBindValue(qid);
    if (!c.exec() || !c.next()) {
        *error = QStringLiteral("no Simulator_Confpath row");
        return false;
    }
    const QString conf = c.value(0).toString();
    if (conf != QLatin1String("NA") && !conf.isEmpty()) {
        QFile f(programDir + u'/' + conf);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("starting file %1 cannot be read").arg(conf);
            return false;
        }
        out->startingText = QString::fromUtf8(f.readAll());
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT \"Index\", Command, CmdPmt, DevName, CmdVal1, CmdVal2, CmdVal3, CmdVal4, Response FROM Simulator_commands "
                             "WHERE QId = ? AND Command <> 'NA' ORDER BY \"Index\""));
    q.addBindValue(qid);
    q.exec();
    while (q.next()) {
        const QStringList values{q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
        Task::Row r{q.value(0).toInt(), q.value(3).toString(), q.value(2).toString(),
                    SimRules::expectedText(q.value(1).toString(), values), q.value(8).toString()};
        if (!out->devices.contains(r.device)) out->devices << r.device;
        out->rows.push_back(r);
    }
    return true;
}

SimConsole::Judgement judged(const Task& task, const QString& transcript) {
    QVector<SimConsole::ExpectedRow> rows;
    for (const Task::Row& r : task.rows) rows.push_back({r.device, r.prompt, r.command});
    return SimConsole::judge(task.startingText, task.devices, rows, transcript.split(QStringLiteral("\r\n")));
}

QVector<bool> credited(const Task& task, const QString& transcript) { return judged(task, transcript).marks; }

QStringList problems(QSqlDatabase db, const QString& programDir, int* tasks) {
    QStringList out;
    QSqlQuery questions(db);
    questions.exec(QStringLiteral("SELECT q.QId FROM Questions q WHERE q.QType = 'SIM' ORDER BY q.QId"));
    int count = 0;
    while (questions.next()) {
        ++count;
        const int qid = questions.value(0).toInt();
        const QString p = QStringLiteral("question %1: ").arg(qid);
        Task task;
        QString error;
        if (!loadTask(db, programDir, qid, &task, &error)) {
            out << p + error;
            continue;
        }
        if (task.rows.isEmpty()) out << p + QStringLiteral("no expected command");

        // Placeholders and values are checked as stored.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT \"Index\", Command, CmdPmt, CmdVal1, CmdVal2, CmdVal3, CmdVal4 FROM Simulator_commands "
                                 "WHERE QId = ? AND Command <> 'NA' ORDER BY \"Index\""));
        q.addBindValue(qid);
        q.exec();
        const QStringList modes = SimConsole::RouterConsole::modeSuffixes();
        while (q.next()) {
            const QString sp = p + QStringLiteral("step %1: ").arg(q.value(0).toInt());
            int placeholders = 0;
            for (const QString& w : q.value(1).toString().split(u' ', Qt::SkipEmptyParts)) placeholders += w.startsWith(u'<') ? 1 : 0;
            int values = 0;
            for (int v = 3; v <= 6; ++v) values += q.value(v).toString() != QLatin1String("NA") ? 1 : 0;
            if (placeholders != values) out << sp + QStringLiteral("%1 placeholder(s) but %2 value(s)").arg(placeholders).arg(values);
            if (!modes.contains(q.value(2).toString())) out << sp + QStringLiteral("unknown prompt mode '%1'").arg(q.value(2).toString());
        }

        SimConsole::RouterConsole console;
        if (!task.startingText.isEmpty()) {
            if (!console.start(task.startingText, &error)) {
                out << p + QStringLiteral("starting file: %1").arg(error);
                continue;
            }
        } else {
            console.startBare(task.devices);
        }

        bool replayed = true;
        for (const Task::Row& s : std::as_const(task.rows)) {
            const QString sp = p + QStringLiteral("step %1: ").arg(s.index);
            int session = -1;
            for (int i = 0; i < console.count(); ++i)
                if (console.deviceName(i) == s.device) session = i;
            if (session < 0) {
                out << sp + QStringLiteral("no device %1 on the console").arg(s.device);
                replayed = false;
                break;
            }
            if (!console.session(session).started) console.enter(session);
            const QString prompt = console.prompt(session);
            if (prompt != s.device + s.prompt) {
                out << sp + QStringLiteral("typed at %1%2 but the console shows %3").arg(s.device, s.prompt, prompt);
                replayed = false;
                break;
            }
            if (!console.run(session, s.command)) {
                out << sp + QStringLiteral("'%1' fails: %2").arg(s.command, console.screen(session).mid(console.screen(session).size() - 3).join(u'|'));
                replayed = false;
                break;
            }
            // A response shown in the listing is what the console answers.
            if (!s.response.isEmpty() && s.response != QLatin1String("NA") && !console.screen(session).contains(s.response))
                out << sp + QStringLiteral("the console does not answer '%1'").arg(s.response);
        }
        if (!replayed) continue;
        const SimConsole::Judgement own = judged(task, console.transcript());
        for (qsizetype i = 0; i < own.met.size(); ++i)
            if (!own.met[i]) out << p + QStringLiteral("step %1 is not credited by its own replay").arg(task.rows[i].index);
        for (const QString& d : own.differences) out << p + QStringLiteral("its own replay does differently: %1").arg(d);
    }
    if (tasks) *tasks = count;
    return out;
}

}  // namespace SimCheck
