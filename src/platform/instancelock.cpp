#include "instancelock.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace InstanceLock {
namespace {

struct Held {
    int fd = -1;
    QString path;
};
Held& held() {
    static Held h;
    return h;
}

}  // namespace

Claim claim(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (held().fd >= 0 && !canonical.isEmpty() && held().path == canonical) return Claim::Held;
    release();
    // Close-on-exec: a program started from here must not inherit the lock and keep
    // it after this copy has ended.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Claim::NotClaimed;
    // A lock on the open file, never a byte range: the database engine's own locks
    // are of the other kind and do not meet it.
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Claim::Busy : Claim::NotClaimed;
    }
    held() = {fd, canonical};
    return Claim::Held;
}

void release() {
    if (held().fd >= 0) ::close(held().fd);
    held() = {};
}

qint64 holder(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    // "1: FLOCK  ADVISORY  WRITE 4711 fe:00:10952967 0 EOF": the holder's id, then the
    // file as device (major:minor, hexadecimal) and inode. A waiter's line holds "->".
    const QString device = QStringLiteral("%1:%2").arg(major(st.st_dev), 2, 16, QLatin1Char('0')).arg(minor(st.st_dev), 2, 16, QLatin1Char('0'));
    qint64 sameInode = 0;
    for (const QString& line : QString::fromLatin1(locks.readAll()).split(u'\n')) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 6 || f[1] != QLatin1String("FLOCK") || f[3] != QLatin1String("WRITE")) continue;
        const QStringList id = f[5].split(u':');
        if (id.size() != 3 || id[2].toULongLong() != quint64(st.st_ino)) continue;
        const qint64 pid = f[4].toLongLong();
        if (pid <= 0) continue;
        if (id[0] + u':' + id[1] == device) return pid;
        // Some file systems list another device than the file reports: the inode
        // alone then names it.
        if (!sameInode) sameInode = pid;
    }
    return sameInode;
}

}  // namespace InstanceLock
