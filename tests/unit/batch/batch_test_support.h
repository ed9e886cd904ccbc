#pragma once
#include <QString>
#include <QStringList>

#include "batch/run_services.h"

// Fresh registries, command-line defaults, string table and job, as a
// console run starts with them.
void ResetBatchState();

// Collects what a run and its worker print through Services().
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    // Services that print into this collector and convert with `convert`.
    RunServices Services(FileConverter convert = ConvertCurrentFile) const;
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    QStringList Lines() const;
    QStringList ErrorLines() const;
    void Clear();
};

// Writes the bytes to the file; false when it cannot.
bool WriteTestFile(const QString& path, const QByteArray& bytes);
