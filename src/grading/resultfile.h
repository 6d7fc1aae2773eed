#pragma once
// The saved-result file: its name, the writer that lists every exam question with
// the candidate's stored answers, the reader that turns a file into blocks (or the
// first fault) without writing anything, and the replay of those blocks into the
// exam tables, also a piece of the file at a time. Plain code over the database, no
// windows.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <limits>
#include <optional>

#include "exam/savedanswer.h"

namespace ResultFile {

// ---- Names -------------------------------------------------------------------

inline const QString kExtension = QStringLiteral(".erf");

// The most a saved result may hold with a bank of the given size: 4 MB, 4 KB for each
// question (a block takes about 120 bytes) and 100 KB for each typed blank (a box takes
// 32,767 characters, three bytes each at most). Nothing the program saves comes near
// it; a larger file is refused unread, and a save that would be larger is refused.
qint64 byteLimit(qint64 bankQuestions, qint64 typedBlanks);
// The same for the open bank; none when the bank could not be read (recorded).
std::optional<qint64> byteLimit();
// The limit a file of `size` bytes is held to: the least any bank allows when the size
// is within it (no read of the bank then, so a file of the usual size costs nothing
// that grows with the bank), else the open bank's.
std::optional<qint64> byteLimitFor(qint64 size);
// "4.4 MB": a limit as the messages give it.
QString limitText(qint64 bytes);

// The user part of a file name: letters, digits, "-" and "_" kept, anything else
// "_", at most 40 characters, "user" when nothing is left.
QString safeUserPart(const QString& userName);
// "<user>_<mdyy>_<hhmm>": 5 January 2010, 09:07 gives "<user>_1510_0907".
QString baseName(const QString& userName, const QDate& date, const QTime& time);
// The data folder's "results" folder, without a trailing "/".
QString resultsFolder();
// A stored name that stays inside the results folder: no folder separators, not
// "." or "..", no control characters.
bool isPlainName(const QString& fileName);
// The file of a plain name in the results folder.
QString filePath(const QString& fileName);
// The first of base, base_2, base_3 ... that neither a ResultsBrief row nor a file
// in the results folder holds (the result's file, or its kept file of one of the
// questions given); empty when the database could not be asked.
QString uniqueName(const QString& base, const QList<int>& keptQids = {});

// ---- Answer files kept with a result -------------------------------------------
//
// A question whose kind keeps its answer in a file of its own (a router task's
// session) has that file copied beside the result's file when the result is saved,
// named from the result and the question. The question's block then holds a
// "session" line with the bytes kept, so a reopened result knows which sessions it
// holds and how long each was. A result saved before sessions were kept has no such
// line: it holds no session.

// "<result>.session<qid>.txt" in the results folder.
QString keptFilePath(const QString& resultName, int qid);
// The result whose kept file a name (without folder) is; none for any other name.
std::optional<QString> keptFileOwner(const QString& fileName);
// The kept files of a result found in the results folder (paths), and no other's.
QStringList keptFilesOf(const QString& resultName);

// A question's answer file as the exam's tables name it now, with its bytes.
struct KeptFile {
    int qid = 0;
    QByteArray bytes;
};
// The answer files of the exam the tables hold, in exam order. A named file that is
// gone is left out: there is nothing to keep. False, with *error set for the user,
// when the tables or a file could not be read.
bool answerFilesNow(QList<KeptFile>* files, QString* error);

// ---- Writing -----------------------------------------------------------------

// The file for the exam the tables hold now: one block per question in exam order,
// every read ordered, UTF-8, CR LF. A question in `kept` gets a "session" line with
// the bytes of its kept file. Empty with *ok false when a read failed.
QByteArray write(bool* ok = nullptr, const QHash<int, qint64>& kept = {});

// ---- Reading -----------------------------------------------------------------

struct Block {
    int line = 0;  // the "qid" line
    int qid = 0;
    int qtypeLine = 0;
    QString qtype;
    bool attempted = false;
    bool incorrect = false;
    QList<Answer> answers;
    std::optional<Marker> marker;
    std::optional<qint64> keptBytes;  // the "session" line: the bytes of the kept file
    int keptLine = 0;
};

struct Fault {
    int line = 0;  // 0: the file as a whole
    QString reason;
};

// What a saved result records of the files kept with it: the bytes kept, by
// question; or why the result's file could not be read.
struct KeptRecord {
    QHash<int, qint64> bytes;
    std::optional<Fault> fault;
};
KeptRecord keptRecord(const QString& resultName);

struct Parsed {
    QList<Block> blocks;
    std::optional<Fault> fault;
};

// Decodes (UTF-8, else Windows-1252) and parses a whole file, refusing one larger
// than limit bytes. No database: what a kind's "anssel" lines hold (typed text, the
// sub-question they answer) comes from its registered descriptor.
Parsed parse(const QByteArray& bytes, qint64 limit = std::numeric_limits<qint64>::max());
// The first line the bank contradicts: a question not in the bank or of another
// type, a line its kind does not carry, and what the kind's own check refuses. Reads
// the bank once for the whole file, in one read transaction.
std::optional<Fault> checkBank(const QList<Block>& blocks);

// Reads the file of a stored name: missing, not a regular file, unreadable, too large,
// malformed or naming questions not in the bank all give a fault whose reason is for
// the user. A UTF-8 byte-order mark before the first line is passed over.
Parsed readFile(const QString& fileName);

// ---- Replay ------------------------------------------------------------------

// What reopening reads of a file at a time: whole lines, about this many bytes.
inline constexpr qint64 kPieceBytes = 256 * 1024;

// Reads, checks and replays the file of a stored name a piece at a time, in one
// transaction, so memory stays bounded whatever the file's size: ok, or the fault
// that left the tables as they were (none when the database refused, reported). The
// tables are emptied only once the file's first questions have passed every check.
struct Reopened {
    std::optional<Fault> fault;
    bool ok = false;
};
[[nodiscard]] Reopened reopenFile(const QString& fileName, qint64 pieceBytes = kPieceBytes);

// Empties the exam tables and every per-exam answer state (the stored matching
// order and the transcript names and files excepted: they belong to the last exam
// taken), then puts the blocks back, in one transaction. False when the database
// refused (reported; nothing changed).
[[nodiscard]] bool reopen(const QList<Block>& blocks);

}  // namespace ResultFile
