#pragma once
#include <QByteArray>
#include <QString>

// Up to count bytes from the start of the file; empty when it cannot be read.
QByteArray ReadFileHead(const QString& path, int count);
// The whole of a regular file of at most limit bytes; false for anything
// else (missing, a folder, a pipe or device, or longer than the limit).
// Never waits on a pipe.
bool ReadRegularFileUpTo(const QString& path, qint64 limit, QByteArray* bytes);
