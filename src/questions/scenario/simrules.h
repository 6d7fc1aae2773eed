#pragma once
// The router-simulation kind's rules over the database and the result files, no
// windows: the expected commands, the command check of a saved transcript, the
// attempted flag, the verdict, Save and Reset, the stored transcript and the
// expected-command listing. The simulation window, grading and the review list
// call these.

#include "router/console/idletext.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace SimRules {

// The idle text of a console nobody started.
using SimConsole::kIdleText;

// One word of an expected command: a word of Command, or a value that replaced a
// placeholder (matched whole, ignoring case).
struct Word {
    QString text;
    bool value = false;
};

// One expected command step of a question.
struct Step {
    int index = 0;
    QString command;  // "NA": no command
    QString prompt;   // CmdPmt, the mode part of the prompt
    QString device;   // DevName
    QString response; // "NA": none
    QStringList values;  // CmdVal1..4 as stored ("NA" = none)
    QString fullPrompt() const { return device + prompt; }
};

// The question's steps that hold a command, in "Index" order.
QVector<Step> steps(int qid);

// The expected words of a command: each placeholder word (one starting with "<")
// replaced in place by its value, the first by the first value and so on; values
// beyond the last placeholder follow it; "NA" values are dropped, later words kept.
QVector<Word> expectedWords(const QString& command, const QStringList& values);
// The same words joined by single blanks, as the listing shows them.
QString expectedText(const QString& command, const QStringList& values);

// The base name of the question's recorded result file, or empty when none is
// recorded. A stored name counts only when it is the QId followed by two digits.
QString recordedName(int qid);
// The result folder and the path of a result file of a base name.
QString resultFolder();
QString resultPath(const QString& baseName);
// The lines of a result file; a missing or unreadable file reads as empty.
QStringList readResultFile(const QString& baseName);

// Replays the question's recorded result file on a fresh console built from its
// starting file and marks as typed every expected command that keeps its mark when
// the network it leaves is judged against the one the rows make (see
// SimConsole::judge). Only ever sets flags. False when the database refused.
bool checkCommands(int qid);
// QuestIds.Attempted from the recorded name: no Simulator_Confpath row sets 0, a
// recorded name sets 1, otherwise it stays. False when the database refused.
bool markAttempted(int qid);
// The kind's one correctness function: every expected command is marked typed
// (true for a question without any).
bool verdict(int qid);

enum class SaveResult {
    Saved,           // written and recorded; flags, Attempted and verdict applied
    AlreadyRecorded, // a transcript was recorded earlier: nothing written; Attempted and verdict applied
    Idle,            // nothing typed: nothing written; Attempted and verdict applied
    NoFreeName,      // every file name of the question is taken: nothing done
    WriteFailed,     // the file could not be written: nothing done
    DatabaseFailed,  // the database refused: nothing recorded, the new file removed
};

// Save and Close: writes the transcript to a new result file whose name is drawn
// with the program's generator among the question's free names, records it, checks
// the commands and applies Attempted and the verdict, all in one transaction.
SaveResult save(int qid, const QString& transcript);
// The message for a result that keeps the window open; empty for the others.
QString saveMessage(SaveResult r);

// Has every start settle the result folder: a transcript no row records, or one left
// pending, is removed, so leftovers never use up a question's names.
void watchResultFolder();

// Reset: clears the typed flags and the recorded name, applies Attempted (which then
// stays), then deletes the result file it un-recorded. False when the database refused.
bool reset(int qid);

// The stored transcript of the read-only modes: CR LF before every line of the
// recorded file; empty without one.
QString storedTranscript(int qid);

// ---- Sessions as stored -------------------------------------------------------------
//
// A session file as Save and Close writes it: the console's lines in Latin-1, each
// followed by CR LF, some line standing at a device's prompt. A file found otherwise
// is named for what it is.

struct StoredSession {
    enum class State {
        Whole,        // as written
        Missing,      // no file
        Unreadable,   // not a regular file (a symbolic link, a folder, a pipe...), or it could not be read
        Empty,        // no bytes
        CutShort,     // it reads as a session, but its end is missing
        NotASession,  // bytes the console never writes, or more than were saved
    };
    State state = State::Missing;
    QString path;
    QString why;       // what the reader found (Unreadable, CutShort, NotASession)
    qint64 bytes = 0;  // the file's size
    // What is shown of it: every line (head); or, when it is too long to show at once,
    // its first lines (head) and its last (tail), with what lies between left out.
    QString head, tail;
    qint64 bytesLeftOut = 0;
    qint64 linesLeftOut = -1;  // -1: a cut fell inside a line, so no whole count
};
// The most of a session shown at once: half of it from its start, half from its end.
inline constexpr qint64 kShownBytes = 512 * 1024;
// Reads the session file at path; savedBytes: the length a saved result recorded for it.
// Only a regular file is read: a symbolic link is not followed and a pipe or a device
// is not opened, each named for what it is. A file longer than savedBytes is refused
// by its size, unread. The file is read a piece at a time, so a long one holds no more
// than it shows.
StoredSession readSession(const QString& path, std::optional<qint64> savedBytes = std::nullopt);
// The text the read-only console shows for it: the session, below a note when it is
// cut short or too long to show whole; a note alone when nothing of it can be shown.
QString sessionScreen(const StoredSession& session);
// The session recorded for the question in the exam the tables hold, read; none when
// none is recorded.
std::optional<StoredSession> recordedSession(int qid);

// The expected-command listing: the heading ("Correct command for this question is
// as follows" in the read-only modes, else "Commands"), then per step CR LF, the
// full prompt and the expected words, and the response on its own line when there
// is one. The window shows it in a pane of its own, never in a console screen.
QString listing(int qid, bool readOnly);

// True when some expected command of the question is not marked typed.
bool incomplete(int qid);

inline const QString kCode = QStringLiteral("SIM");

// Registers the kind with the program's rules table.
void registerKind();

}  // namespace SimRules
