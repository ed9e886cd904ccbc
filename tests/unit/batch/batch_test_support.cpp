/*
 * Helpers for batch tests. ResetBatchState rebuilds the format registries, job, defaults and
 * string table as a console run starts. CapturedOutput hands out RunServices whose print callbacks
 * append to two file-level lists guarded by one mutex, so lines printed by a worker thread are
 * collected as well. Because the lists are shared, every collector sees the same lines.
 */
#include "batch_test_support.h"

#include <mutex>

#include <QFile>

#include "batch/job.h"
#include "settings/formats.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {
std::mutex captureLock;
QStringList capturedLines;
QStringList capturedErrors;

void CaptureLine(const QString& line) {
    std::lock_guard<std::mutex> lock(captureLock);
    capturedLines << line;
}

void CaptureError(const QString& line) {
    std::lock_guard<std::mutex> lock(captureLock);
    capturedErrors << line;
}
}  // namespace

void ResetBatchState() {
    BuildInputRegistry();
    BuildOutputRegistry();
    ResetJob();
    LoadDefaultSettings(true);
    LoadStringTable(QString());
    ConversionJob.runMode.clear();
    ConversionJob.commandLineMode = 1;
    ConversionJob.fileCount = 0;
    ConversionJob.progressIndex = 0;
    ConversionJob.progressPath.clear();
    ConversionJob.running = 0;
}

CapturedOutput::CapturedOutput() {
    // Each new collector empties the shared lists, discarding what earlier collectors captured.
    Clear();
}

CapturedOutput::~CapturedOutput() = default;

RunServices CapturedOutput::Services(FileConverter convert) const {
    RunServices services;
    services.printLine = CaptureLine;
    services.printError = CaptureError;
    services.convertFile = convert;
    return services;
}

QStringList CapturedOutput::Lines() const {
    std::lock_guard<std::mutex> lock(captureLock);
    return capturedLines;
}

QStringList CapturedOutput::ErrorLines() const {
    std::lock_guard<std::mutex> lock(captureLock);
    return capturedErrors;
}

void CapturedOutput::Clear() {
    std::lock_guard<std::mutex> lock(captureLock);
    capturedLines.clear();
    capturedErrors.clear();
}

bool WriteTestFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(bytes) == bytes.size();
}
