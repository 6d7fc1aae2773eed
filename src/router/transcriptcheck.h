#pragma once
// Judges a saved console transcript by what the devices did: the transcript is
// replayed on a fresh console, and an expected command counts when the console
// accepted it on its device, in its mode and context, and nothing later undid it;
// or, for a command whose effect the console models (an address, an access-list
// entry, an OSPF network's interfaces and area, a line's setting, a key, a banner),
// when the configuration the devices were left with already holds that effect.

#include "routerconsole.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace SimConsole {

// What a replayed transcript did.
struct Replay {
    QStringList devices;                   // device names, by session
    QVector<RouterConsole::Ran> ran;       // the commands accepted, in order
    // Each time a session left a mode (or the context of a sub-mode) by any means:
    // the mode and context it left.
    struct Left {
        int session = -1;
        QString mode, context;
    };
    QVector<Left> left;
    Network network;  // the devices as the transcript left them
};

// Replays the transcript lines on a console built from the starting file (or, when
// the text is empty or unreadable, one bare router per name). A line counts as a
// command when it begins with the prompt its device shows at that point; answers to
// the device's own questions go with the command that asked.
Replay replay(const QString& startingFile, const QStringList& bareNames, const QStringList& transcript);

// One expected command: the device, the prompt's mode part ("(config-if)#") and
// the command in full.
struct ExpectedRow {
    QString device, prompt, command;
};

// Per row, whether it counts as typed in the replay. A sub-mode row must run in the
// context the rows before it on its device established; a row that only leaves a
// mode ("end", "exit") counts when the device left that mode by any means; a show
// row counts when it ran, directly or through "do". A modelled row counts when,
// typed in its context on the devices as left, it would change nothing; "line vty
// A B" counts for any range of lines that holds A to B; a row of an interface range
// counts when it counts for each interface of the range. "passive-interface default"
// counts when every interface running in the process is passive but those later rows
// of its context name with "no passive-interface"; such a row counts when its
// interface is active and the default before it counts. The rows of one access
// list count only when their entries stand in the list in the rows' order (that of
// their sequence numbers when each row gives one) and no entry before a row's entry
// already matches all it matches. A row that enters a
// context (an interface, a routing process, a list) counts, when not typed, when the
// rows that configure that context count; its rows that leave the context count then
// too when the device never was in it.
QVector<bool> typedRows(const Replay& r, const QVector<ExpectedRow>& rows);

// The one word rule of the console: keywords in full, interfaces by their
// canonical name, secrets exactly, other values equal ignoring case.
bool sameWord(const Token& token, const QString& a, const QString& b);

}  // namespace SimConsole
