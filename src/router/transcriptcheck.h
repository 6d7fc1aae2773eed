#pragma once
// Judges a saved console transcript by what the devices do: the network the
// transcript leaves against the network the task's own rows make, compared by
// meaning, row by row and as a whole.

#include "replay.h"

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
// A row is met when the configuration it sets (the facts that changed as the
// examiner typed it) means the same in both networks. A row that sets nothing needs
// what it stands for: a look or a save that ran; "enable" or "configure" that ran; a
// context (an interface, a process, a line, a list) entered, or its rows met by
// other means; "exit" or "end" that left its mode, or whose context was never needed
// because its rows were met by other means; any other command (one that means
// nothing where the examiner typed it) when, typed in its context on the candidate's
// network with the rows after it there, it would not change its configuration.
//
// The two networks must also do the same on every device (see FactReader::behaviour).
// A difference takes the mark of the rows that set it, else of those that set its
// object (for where a device sends destinations, the interfaces and routes of the
// destinations that differ). One that goes once the rows are typed over the
// candidate's network comes of the rows not met and takes no other mark; so does one
// that no row sets nor owns while some row is not met. Otherwise an unowned one takes
// the mark of the rows on its device, else of every row that sets something. The
// task is right only when every row keeps its mark.
struct Judgement {
    QVector<bool> met;        // per row, whether it is met
    QStringList differences;  // what the networks do differently, one line each
    QVector<bool> marks;      // per row: met, and no difference laid on it
    bool right() const { return std::all_of(marks.begin(), marks.end(), [](bool m) { return m; }); }
};
Judgement judge(const QString& startingFile, const QStringList& bareNames, const QVector<ExpectedRow>& rows,
                const QStringList& transcript);

// The one word rule of the console: keywords in full, interfaces by their
// canonical name, secrets exactly, other values equal ignoring case.
bool sameWord(const Token& token, const QString& a, const QString& b);

}  // namespace SimConsole
