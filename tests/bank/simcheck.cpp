#include "simcheck.h"

#include "questions/scenario/console/routerconsole.h"
#include "questions/scenario/simrules.h"

#include <QFile>
#include <QSqlQuery>

namespace SimCheck {

QStringList problems(QSqlDatabase db, const QString& programDir, int* tasks) {
    QStringList out;
    QSqlQuery questions(db);
    questions.exec(QStringLiteral("SELECT q.QId, c.Exp_Conf, c.Qid FROM Questions q LEFT JOIN Simulator_Confpath c ON c.Qid = q.QId "
                                  "WHERE q.QType = 'SIM' ORDER BY q.QId"));
    int count = 0;
    while (questions.next()) {
        ++count;
        const int qid = questions.value(0).toInt();
        const QString p = QStringLiteral("question %1: ").arg(qid);
        if (questions.value(2).isNull()) {
            out << p + QStringLiteral("no Simulator_Confpath row");
            continue;
        }
        struct Step {
            int index;
            QString command, prompt, device;
            QStringList values;
            QString response;
        };
        QVector<Step> steps;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT \"Index\", Command, CmdPmt, DevName, CmdVal1, CmdVal2, CmdVal3, CmdVal4, Response FROM Simulator_commands "
                                 "WHERE QId = ? AND Command <> 'NA' ORDER BY \"Index\""));
        q.addBindValue(qid);
        q.exec();
        while (q.next())
            steps.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             {q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()},
                             q.value(8).toString()});
        if (steps.isEmpty()) out << p + QStringLiteral("no expected command");

        const QStringList modes = SimConsole::RouterConsole::modeSuffixes();
        QStringList devices;
        for (const Step& s : std::as_const(steps)) {
            const QString sp = p + QStringLiteral("step %1: ").arg(s.index);
            int placeholders = 0;
            for (const QString& w : s.command.split(u' ', Qt::SkipEmptyParts)) placeholders += w.startsWith(u'<') ? 1 : 0;
            const auto values = std::count_if(s.values.begin(), s.values.end(), [](const QString& v) { return v != QLatin1String("NA"); });
            if (placeholders != values) out << sp + QStringLiteral("%1 placeholder(s) but %2 value(s)").arg(placeholders).arg(values);
            if (!modes.contains(s.prompt)) out << sp + QStringLiteral("unknown prompt mode '%1'").arg(s.prompt);
            if (!devices.contains(s.device)) devices << s.device;
        }

        SimConsole::RouterConsole console;
        const QString conf = questions.value(1).toString();
        if (conf != QLatin1String("NA")) {
            QFile f(programDir + u'/' + conf);
            QString error;
            if (!f.open(QIODevice::ReadOnly)) {
                out << p + QStringLiteral("starting file %1 cannot be read").arg(conf);
                continue;
            }
            if (!console.start(QString::fromUtf8(f.readAll()), &error)) {
                out << p + QStringLiteral("starting file %1: %2").arg(conf, error);
                continue;
            }
        } else {
            console.startBare(devices);
        }

        QVector<QVector<SimRules::Word>> expected;
        bool replayed = true;
        for (const Step& s : std::as_const(steps)) {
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
            const QString line = SimRules::expectedText(s.command, s.values);
            if (!console.run(session, line)) {
                out << sp + QStringLiteral("'%1' fails: %2").arg(line, console.screen(session).mid(console.screen(session).size() - 3).join(u'|'));
                replayed = false;
                break;
            }
            // A response shown in the listing is what the console answers.
            if (!s.response.isEmpty() && s.response != QLatin1String("NA") && !console.screen(session).contains(s.response))
                out << sp + QStringLiteral("the console does not answer '%1'").arg(s.response);
        }
        if (!replayed) continue;
        const QStringList lines = console.transcript().split(QStringLiteral("\r\n"));
        for (const Step& s : std::as_const(steps)) {
            const auto words = SimRules::expectedWords(s.command, s.values);
            const bool found = std::any_of(lines.begin(), lines.end(),
                                           [&](const QString& l) { return SimRules::lineMatches(l, s.device + s.prompt, words); });
            if (!found) out << p + QStringLiteral("step %1 is not credited by its own replay").arg(s.index);
        }
    }
    if (tasks) *tasks = count;
    return out;
}

}  // namespace SimCheck
