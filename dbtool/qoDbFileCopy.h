#pragma once
#include <QString>

// A file the administrator names is read once, through one descriptor, into a file of the
// command's own: what is checked and loaded after is that copy, whatever the name comes to
// stand for meanwhile (renamed, linked elsewhere, grown, a pipe in its place).
enum class TqoFileCopy {
    Copied,
    Unreadable,  // File cannot be opened or read
    NotAFile,    // no regular file: a pipe, a device, a folder, a socket
    Changed,     // it grew, shrank or was written while it was read
    Full,        // the copy's file system has no room left
    Unwritable,  // the copy cannot be written otherwise
};

// File's bytes, as many as its size when opened, into Copy: made new (never over a file),
// readable and writable by its owner alone. A pipe or device is refused before a byte is read,
// so no read waits on a writer. Why: the system's words when it is not Copied (Copy is
// removed then).
TqoFileCopy CopyFileOnce(const QString& File, const QString& Copy, QString* Why);
