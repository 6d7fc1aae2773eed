#pragma once
// Judges a saved console transcript by what the devices do: the network the
// transcript leaves against the network the task's own rows make, compared by
// meaning, row by row and as a whole.

#include "router/console/replay.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace SimConsole {

// One expected command: the device, the prompt's mode part ("(config-if)#") and
// the command in full.
struct ExpectedRow {
    QString device, prompt, command;
};

// How a transcript does against a task's rows. The examiner's network is the starting
// file with the rows typed in order on a fresh console; the candidate's is the
// starting file with the transcript replayed.
//
// (a) A row is met when the configuration it sets (the facts that changed as the
// examiner typed it) means the same in both networks. What its command could carry
// but the row leaves out is the candidate's to add. A row that adds members to a set
// (excluded addresses, a relay, VLANs added to a trunk) or takes some out is met when
// its members are there (or gone), whatever else the set holds. A row that sets nothing needs
// what it stands for: a look or a save that ran; "enable" or "configure" that ran; a
// context (an interface, a process, a line, a list) entered, or its rows met by
// other means; "exit" or "end" that left its mode, or whose context was never needed
// because its rows were met by other means; any other command (one that means
// nothing where the examiner typed it) when, typed in its context on the candidate's
// network with the rows after it there, it would not change its configuration.
//
// (b) Nothing else the candidate did may change the hosts' traffic (compareTraffic),
// who gets into each device (FactReader::behaviour) or what hosts are given
// (FactReader::hostsGiven); a change that alters none of these is left alone. A
// difference takes the mark of the rows that set its objects. One that goes once
// the rows are typed over the candidate's network comes of the rows not met and
// takes no other mark; so does one that no row sets while some row is not met.
// Otherwise one no row sets takes the mark of the rows on its devices, else of every
// row that sets something. The task is right only when every row keeps its mark.
struct Judgement {
    QVector<bool> met;        // per row, whether it is met
    QStringList differences;  // what the networks do differently, one line each
    QVector<bool> marks;      // per row: met, and no difference laid on it
    bool fellBack = false;    // the traffic was compared by its fallback rule
    bool right() const { return std::all_of(marks.begin(), marks.end(), [](bool m) { return m; }); }
};
Judgement judge(const QString& startingFile, const QStringList& bareNames, const QVector<ExpectedRow>& rows,
                const QStringList& transcript);

// What the candidate's network does differently from the examiner's, one line each.
QStringList differencesBetween(const Network& examiner, const Network& candidate);

// The one word rule of the console: keywords in full, interfaces by their
// canonical name, secrets exactly, other values equal ignoring case.
bool sameWord(const Token& token, const QString& a, const QString& b);

}  // namespace SimConsole
