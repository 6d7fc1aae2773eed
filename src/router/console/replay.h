#pragma once
// A saved console transcript typed again on a fresh console, line by line, as the
// devices took it.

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

}  // namespace SimConsole
