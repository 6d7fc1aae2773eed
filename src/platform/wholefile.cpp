/*
 * Writes files whole through QSaveFile, checking every write and flush before committing and
 * cancelling on any failure so the old file stays. Listed files are first saved under a pending
 * name, then given their final name by rename; settle repairs a folder after an interrupted save.
 * Two test seams share state with these steps: a byte budget wraps the save file in
 * RefusingDevice, and a hook sees each Step as it is reached.
 */
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVector>

namespace WholeFile {
namespace {

// Negative means no limit; each file gets the full budget again.
qint64 g_refuseAfter = -1;
std::function<void(Step)> g_stepHook;

void step(Step s) {
    if (g_stepHook) g_stepHook(s);
}

bool fail(QString* error, const QString& reason) {
    // error may be null; an empty reason gets a generic text.
    if (error) *error = reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
    return false;
}

// A buffered file whose flush wrote part of its bytes (a disk that fills part way) fails
// without a reason of the system's: Qt then says "Unknown error". Flushing again writes
// the rest, and the system refuses that with its reason ("No space left on device").
QString flushFailure(QFileDevice& file) {
    const QString first = file.errorString();
    file.unsetError();
    if (!file.flush() && file.error() != QFileDevice::NoError && !file.errorString().isEmpty()) return file.errorString();
    return first;
}

// Passes writes through to a file until the byte budget is spent, then refuses them.
class RefusingDevice : public QIODevice {
public:
    // Opened at once so that write() accepts data; reading always fails.
    RefusingDevice(QIODevice& target, qint64 budget) : m_target(target), m_budget(budget) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A write larger than what remains is refused whole: with budget 10, a 6-byte write
        // passes, leaving 4, and the next 6-byte write fails.
        if (size > m_budget) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = m_target.write(data, size);
        if (n > 0) m_budget -= n;
        return n;
    }

private:
    QIODevice& m_target;
    qint64 m_budget;
};

bool writeSaveFile(QSaveFile& file, const QByteArray& bytes, QString* error) {
    if (!file.open(QIODevice::WriteOnly)) return fail(error, file.errorString());
    bool written;
    if (g_refuseAfter >= 0) {
        RefusingDevice refusing(file, g_refuseAfter);
        written = writeAll(refusing, bytes, error);
    } else {
        written = writeAll(file, bytes, error);
    }
    if (!written) {
        // Cancelling leaves the target untouched and removes the temporary file.
        file.cancelWriting();
        return false;
    }
    // Checked here because, when the writes went through RefusingDevice, writeAll's own flush
    // check never saw the save file.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = flushFailure(file);
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit()) return fail(error, file.errorString());
    return true;
}

struct Watched {
    QString key;
    std::function<QString()> folder;
    Listed listed;
    Owned owned;
};
QVector<Watched>& watched() {
    static QVector<Watched> list;
    return list;
}

}  // namespace

// Writes half the bytes (at least one), then the rest: 9 bytes go as 4 then 5, with Step::Writing
// between. One byte, or an empty array, never reaches that step; an empty array only flushes.
bool writeAll(QIODevice& device, const QByteArray& bytes, QString* error) {
    const qint64 total = bytes.size();
    qint64 done = 0;
    bool halfway = false;
    while (done < total) {
        // Half the bytes first, so a test can stop the writer part way.
        const qint64 chunk = halfway ? total - done : std::max<qint64>(1, total / 2);
        const qint64 n = device.write(bytes.constData() + done, chunk);
        // A short but positive write just continues the loop; only zero or an error fails.
        if (n <= 0) {
            auto* file = qobject_cast<QFileDevice*>(&device);
            return fail(error, file ? flushFailure(*file) : device.errorString());
        }
        done += n;
        if (!halfway && done < total) {
            halfway = true;
            step(Step::Writing);
        }
    }
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        if (!file->flush() || file->error() != QFileDevice::NoError) return fail(error, flushFailure(*file));
    }
    return true;
}

bool save(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    return writeSaveFile(file, bytes, error);
}

QString pendingPath(const QString& finalPath) { return finalPath + kPendingSuffix; }

bool savePending(const QString& finalPath, const QByteArray& bytes, QString* error) {
    QSaveFile file(pendingPath(finalPath));
    if (!writeSaveFile(file, bytes, error)) return false;
    // Written is reported only after the pending file is committed whole.
    step(Step::Written);
    return true;
}

bool publish(const QString& finalPath, QString* error) {
    // Naming is reported before the check, so a test can stop just ahead of the rename.
    step(Step::Naming);
    QFile pending(pendingPath(finalPath));
    // An existing final file is never replaced; the pending file then stays for discard or settle.
    if (QFileInfo::exists(finalPath) || !pending.rename(finalPath))
        return fail(error, QStringLiteral("The file %1 could not be given its name.").arg(QDir::toNativeSeparators(finalPath)));
    step(Step::Named);
    return true;
}

// Failure to remove is not reported.
void discard(const QString& finalPath) { QFile::remove(pendingPath(finalPath)); }

void settle(const QString& folder, const Listed& listed, const Owned& owned) {
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    if (!dir.exists()) return;
    // A pending file, or the temporary file a save left part way ("<name>.part.XXXXXX").
    static const QRegularExpression partial(QStringLiteral("\\.part\\.[A-Za-z0-9]{6}$"));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (name.endsWith(kPendingSuffix)) {
            const QString finalName = name.chopped(kPendingSuffix.size());
            // The database could not say, so the pending file stays as it is.
            const std::optional<bool> isListed = listed(finalName);
            if (!isListed) continue;
            // Renamed only when listed and the final name is free; otherwise, including a failed
            // rename, the pending file is removed.
            if (*isListed && !QFileInfo::exists(dir.filePath(finalName)) && QFile::rename(path, dir.filePath(finalName))) continue;
            QFile::remove(path);
        } else if (partial.match(name).hasMatch()) {
            QFile::remove(path);
        } else if (owned && owned(name)) {
            const std::optional<bool> isListed = listed(name);
            // An owned file goes only when the listing says no; an unknown answer keeps it.
            if (isListed && !*isListed) QFile::remove(path);
        }
    }
}

void watch(const QString& key, std::function<QString()> folder, Listed listed, Owned owned) {
    Watched w{key, std::move(folder), std::move(listed), std::move(owned)};
    // A repeated key keeps its place in the order of settling.
    for (Watched& old : watched())
        if (old.key == key) {
            old = std::move(w);
            return;
        }
    watched().push_back(std::move(w));
}

void settleWatched() {
    // Each folder is read afresh through its function at each settling.
    for (const Watched& w : watched()) settle(w.folder(), w.listed, w.owned);
}

void refuseWritesAfter(qint64 bytes) { g_refuseAfter = bytes; }
void setStepHook(std::function<void(Step)> hook) { g_stepHook = std::move(hook); }

}  // namespace WholeFile
