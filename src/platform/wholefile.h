#pragma once
// Files written whole or not at all, for every writer of the program (result files,
// simulation transcripts, the settings file). Qt Core only.
//
// Every write, the flush and the device's error state are checked before a file is
// committed: QSaveFile::commit() can report success after a buffered write failed on
// a full disk, and such a file must never pass as saved.
//
// A file that a database row lists is first written whole under a pending name beside
// its final name, and is given the final name only around the row's commit. After a
// kill at any point there is a pending file, an unlisted file or nothing; the start-up
// settles each watched folder so that only listed, whole files remain.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace WholeFile {

// Writes all of bytes to an open device: false with *error set when any write falls
// short, or (for a file) the flush fails or the file reports an error.
bool writeAll(QIODevice& device, const QByteArray& bytes, QString* error);

// Replaces path with bytes, whole or not at all.
bool save(const QString& path, const QByteArray& bytes, QString* error);

// ---- Files a database row lists ---------------------------------------------------

inline const QString kPendingSuffix = QStringLiteral(".part");
QString pendingPath(const QString& finalPath);
// Writes the pending file of finalPath whole, or nothing.
bool savePending(const QString& finalPath, const QByteArray& bytes, QString* error);
// Gives the pending file its final name; refused when a file already holds that name.
bool publish(const QString& finalPath, QString* error);
// Removes the pending file of finalPath, if any.
void discard(const QString& finalPath);

// Whether the file of a final name (without folder) is listed; empty when the
// database could not say, and then the file is left as it is.
using Listed = std::function<std::optional<bool>(const QString& fileName)>;
// Whether a file name (without folder) is one this writer gives final files.
using Owned = std::function<bool(const QString& fileName)>;

// Settles a folder: a pending file whose final name is listed (and free) gets it, other
// pending files and a saver's partial leftovers go; when owned is given, owned final
// files that are not listed go too.
void settle(const QString& folder, const Listed& listed, const Owned& owned = {});

// A writer's folder (read afresh at each settling), settled at every start; a second
// watch under the same key replaces the first.
void watch(const QString& key, std::function<QString()> folder, Listed listed, Owned owned = {});
void settleWatched();

// ---- Test seams ---------------------------------------------------------------------

// Writes beyond this many bytes of one file are refused as a full disk refuses them;
// negative: no limit.
void refuseWritesAfter(qint64 bytes);

// The points of a save where a test may stop the process (by throwing from the hook):
// half the bytes written, the pending file whole, about to take the final name, named.
enum class Step { Writing, Written, Naming, Named };
void setStepHook(std::function<void(Step)> hook);

}  // namespace WholeFile
