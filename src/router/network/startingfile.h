#pragma once
// The starting file of a router task: its devices, their links and the commands
// that set them up.

#include "network.h"

namespace SimConsole {

// Reads a starting file: "device NAME router|switch", "link DEV IF DEV IF", "lan DEV
// IF" (hosts are cabled to that port: its line comes up once the port is up) and
// "config DEV COMMAND" lines (the commands replayed at start, from privileged mode),
// blank lines and "#" comments. False with "line N: what" in error.
struct StartingFile {
    QVector<QPair<QString, bool>> devices;  // name, is a switch
    QVector<Link> links;
    QVector<QPair<QString, QString>> lans;      // device, interface (full name)
    QVector<QPair<QString, QString>> commands;  // device, command line
    int commandLine(int i) const { return i < commandLines.size() ? commandLines[i] : 0; }
    QVector<int> commandLines;
};
bool parseStartingFile(const QString& text, StartingFile* out, QString* error);

}  // namespace SimConsole
