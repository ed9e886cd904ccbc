#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// How reading a small file went.
enum class SmallFileRead {
    Read,
    Missing,     // nothing at the path
    CannotOpen,  // there, but not readable by this user
    NotRegular,  // a folder, device, pipe or socket
    TooLarge,    // a regular file above the limit
    Failed,      // a read error, or no memory for the bytes
};

// The whole file, when it is a regular file of at most maxBytes. The file is
// opened without blocking and checked on the open descriptor, so a pipe
// without a writer, a device such as /dev/zero or a file swapped in after a
// look at the path never holds the caller up; at most maxBytes are read.
SmallFileRead ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes);
