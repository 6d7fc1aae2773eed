#pragma once
// One running copy of the program per data folder. The copy that starts holds an
// exclusive lock on the database file for as long as it runs; the kernel drops it
// when the process ends, however it ends, so no file is left behind to clear and a
// copy that was killed never blocks the next start.

#include <QString>

namespace InstanceLock {

enum class Claim {
    Held,        // this process holds the file now
    Busy,        // another running copy holds it
    NotClaimed,  // the file could not be opened or locked: the start goes on and the
                 // database check that follows reports a file it cannot use
};

// Claims the file at path for this process until it exits or release() is called.
// A claim on another file first gives up the one held; claiming the held file again
// keeps it.
Claim claim(const QString& path);
// Gives up the claim, if any.
void release();

// The id of the process that holds the file's lock, or 0 when none does or it cannot
// be told (the system does not list its locks).
qint64 holder(const QString& path);

}  // namespace InstanceLock
