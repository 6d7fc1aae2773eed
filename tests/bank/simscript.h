#pragma once
// The sample bank's router tasks by what they ask, and candidates' typing as scripts
// played key by key on a console, as a candidate types in the simulation window.

#include "router/routerconsole.h"

#include <QString>
#include <QStringList>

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

}  // namespace SimScript
