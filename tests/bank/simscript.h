#pragma once
// The sample bank's router tasks by what they ask, and candidates' console scripts
// (consolescript.h) typed on them as the simulation window starts them.

#include "router/check/transcriptcheck.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace SimScript {

// The shipped tasks by what they ask; their question ids stand only here.
enum TaskId {
    kInterfaceUp = 1018,
    kStaticRoutes = 1199,
    kOspfLoopbacks = 1251,
    kVlanAndTrunk = 1079,
    kStandardAcl = 1229,
    kStaticNat = 1169,
    kDhcpPool = 1109,
    kSshOnly = 1270,
    kRouterOnAStick = 1138,
    kDefaultIntoOspf = 1049,
};

// The tasks as the sample bank holds them (simscript.cpp; the bank must be open).

// The task's starting file as the simulation window reads it; empty for none.
QString startingText(int qid);
// The devices the task's steps name.
QStringList deviceNames(int qid);
// The task's rows as the check reads them.
QVector<SimConsole::ExpectedRow> rowsOf(int qid);
// What a candidate typed on a console started as the simulation window starts it: the
// transcript the window saves; `refused` gets the lines the console refused.
QString typed(int qid, const QStringList& script, QStringList* refused = nullptr);
// The check's judgement of a script against rows, as the saver calls it.
SimConsole::Judgement judged(int qid, const QVector<SimConsole::ExpectedRow>& rows, const QStringList& script);
// What the check says of a transcript against the task's rows, one difference a line.
QString why(int qid, const QString& transcript);

// A transcript saved through the kind's saver: the verdict stored, the marks review
// shows per expected row ("1" met), and how long Save took.
struct Saved {
    bool stored = false;
    bool right = false;
    QString marks;
    qint64 milliseconds = 0;
};
Saved saved(int qid, const QString& transcript);

}  // namespace SimScript
