#include "simscript.h"

#include "consolescript.h"
#include "db/database.h"
#include "platform/folders.h"
#include "questions/scenario/simrules.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

namespace SimScript {

QString startingText(int qid) {
    const QString conf = Db::scalar(QStringLiteral("SELECT Exp_Conf FROM Simulator_Confpath WHERE Qid = ?"), {qid}).toString();
    if (conf.isEmpty() || conf == QLatin1String("NA")) return {};
    QFile f(Platform::programFolder() + u'/' + Platform::toNativeSeparators(conf));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList deviceNames(int qid) {
    QStringList names;
    for (const SimRules::Step& s : SimRules::steps(qid))
        if (!names.contains(s.device)) names << s.device;
    return names;
}

QVector<SimConsole::ExpectedRow> rowsOf(int qid) {
    QVector<SimConsole::ExpectedRow> rows;
    for (const SimRules::Step& s : SimRules::steps(qid)) rows.push_back({s.device, s.prompt, SimRules::expectedText(s.command, s.values)});
    return rows;
}

QString typed(int qid, const QStringList& script, QStringList* refused) {
    return ConsoleScript::typed(startingText(qid), script, refused, deviceNames(qid));
}

SimConsole::Judgement judged(int qid, const QVector<SimConsole::ExpectedRow>& rows, const QStringList& script) {
    return SimConsole::judge(startingText(qid), deviceNames(qid), rows, typed(qid, script).split(QStringLiteral("\r\n")));
}

QString why(int qid, const QString& transcript) {
    const SimConsole::Judgement j = SimConsole::judge(startingText(qid), deviceNames(qid), rowsOf(qid), transcript.split(QStringLiteral("\r\n")));
    return j.differences.join(u'\n');
}

Saved saved(int qid, const QString& transcript) {
    Saved out;
    if (!SimRules::reset(qid)) return out;
    QElapsedTimer saving;
    saving.start();
    out.stored = SimRules::save(qid, transcript) == SimRules::SaveResult::Saved;
    out.milliseconds = saving.elapsed();
    QSqlQuery q = Db::select(QStringLiteral("SELECT CmdTyped FROM Simulator_commands WHERE QId = ? AND Command <> 'NA' ORDER BY \"Index\""), {qid});
    while (q.next()) out.marks += q.value(0).toInt() == 1 ? u'1' : u'0';
    out.right = SimRules::verdict(qid);
    return out;
}

}  // namespace SimScript
