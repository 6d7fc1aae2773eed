#pragma once
// The sample bank's router tasks by what they ask, and candidates' typing as scripts
// played key by key on a console, as a candidate types in the simulation window.

#include "router/console/routerconsole.h"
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

// "DEVICE:line" for each line.
inline QStringList on(const QString& device, const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << device + u':' + l;
    return out;
}

// Plays a script on a started console: "DEVICE:line" types the line on that device's
// screen (a screen waiting for Return gets it first) and enters it; a "?" in it asks
// for help where it stands and a tab ("\t") completes the word before it, the typing
// going on after either; a line ending in "^Z" or "^C" is typed, then Ctrl+Z or Ctrl+C
// pressed. `refused` gets the lines the console refused. False at a step naming no
// device of the console, which is left out.
inline bool play(SimConsole::RouterConsole& c, const QStringList& script, QStringList* refused = nullptr) {
    bool known = true;
    for (const QString& step : script) {
        const qsizetype colon = step.indexOf(u':');
        int s = 0;
        while (s < c.count() && c.deviceName(s) != step.left(colon)) ++s;
        if (s >= c.count()) {
            known = false;
            continue;
        }
        if (!c.session(s).started || c.session(s).awaitingReturn) c.enter(s);
        const QString line = step.mid(colon + 1);
        if (line.endsWith(u"^Z") || line.endsWith(u"^C")) {
            c.typeText(s, line.chopped(2));
            if (line.endsWith(u"^Z")) c.ctrlZ(s);
            else c.ctrlC(s);
        } else if (line.contains(u'?') || line.contains(u'\t')) {
            QString word;
            for (const QChar ch : line) {
                if (ch == u'\t') {
                    c.typeText(s, word);
                    c.tab(s);
                    word.clear();
                } else {
                    word += ch;
                    if (ch == u'?') {
                        c.typeText(s, word);
                        word.clear();
                    }
                }
            }
            c.typeText(s, word);
            c.enter(s);
        } else if (!c.run(s, line) && refused) {
            *refused << step;
        }
    }
    return known;
}

// The tasks as the sample bank holds them (simscript.cpp; the bank must be open).

// The task's starting file as the simulation window reads it; empty for none.
QString startingText(int qid);
// The devices the task's steps name.
QStringList deviceNames(int qid);
// The task's rows as the check reads them.
QVector<SimConsole::ExpectedRow> rowsOf(int qid);
// What a candidate typed on a console started as the simulation window starts it (see
// play): the transcript the window saves; `refused` gets the lines the console refused.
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
