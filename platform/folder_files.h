#pragma once
#include <QString>
#include <QStringList>

// The names of the regular files in the folder (symbolic links followed),
// in no particular order, at most limit of them; empty when the folder
// cannot be read.
QStringList RegularFileNames(const QString& folder, int limit);
