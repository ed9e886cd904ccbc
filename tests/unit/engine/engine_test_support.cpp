/*
 * Sets up one conversion run on the process-wide job and settings, and gives tests whole-file
 * helpers and a Pillow reader for checking outputs. The EngineRun constructor must run before
 * Convert: it loads the libraries, registries and default settings, resets the job, then points it
 * at fresh in and out folders with psd as the target. Pillow runs as a python3 child process.
 */
#include "engine_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "batch/convert_current_file.h"
#include "batch/job.h"
#include "engine/libraries.h"
#include "settings/formats.h"
#include "settings/settings.h"

EngineRun::EngineRun() {
    InitialiseImageLibraries();
    BuildInputRegistry();
    BuildOutputRegistry();
    LoadDefaultSettings(true);
    // ResetJob runs before the job fields below are set, so the reset cannot undo them.
    ResetJob();
    QDir(dir_.path()).mkpath("in");
    QDir(dir_.path()).mkpath("out");
    ConversionJob.commandLineMode = 1;
    ConversionJob.currentInputPath = InputPath();
    ConversionJob.outputFolder = OutputFolder();
    ConversionJob.conversionType = "psd";
    ConversionJob.inputFormat = "png";
    // "PSD BPP" 0 makes the run choose the depth from the source.
    ConversionJob.outputBitDepth = 0;
    ConversionJob.automaticDepth = 1;
}

void EngineRun::UseOutputFolder(const QString& folder) {
    ConversionJob.outputFolder = folder;
}

bool EngineRun::Convert(ConvertError* error) {
    return ConvertCurrentFile(error);
}

// Hidden entries are listed too, so a stray temporary file would break a test's expected name
// list.
QStringList EngineRun::OutputNames() const {
    return QDir(ConversionJob.outputFolder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

namespace {
const char kPython[] = "/usr/bin/python3";
const char kPillowScript[] =
    "import sys\n"
    "from PIL import Image\n"
    "im = Image.open(sys.argv[1])\n"
    "sys.stdout.write('%s %d %d\\n' % (im.mode, im.size[0], im.size[1]))\n"
    "sys.stdout.flush()\n"
    "sys.stdout.buffer.write(im.convert('RGBA').tobytes())\n";
}  // namespace

bool PillowMissing() {
    // The import check runs once per process, and the static keeps its answer for later calls.
    static const int missing = QProcess::execute(kPython, {"-c", "import PIL.PsdImagePlugin"}) != 0 ? 1 : 0;
    return missing == 1;
}

bool ReadWithPillow(const QString& path, QString* mode, int* width, int* height, QByteArray* rgba) {
    QProcess python;
    python.start(kPython, {"-c", kPillowScript, path});
    // The script prints "mode width height", a newline, then the raw RGBA bytes, so everything
    // after the first newline is pixel data; the wait is capped at 60000 ms.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) return false;
    const QByteArray out = python.readAllStandardOutput();
    const int newline = out.indexOf('\n');
    if (newline < 0) return false;
    const QList<QByteArray> fields = out.left(newline).split(' ');
    if (fields.size() != 3) return false;
    *mode = QString::fromLatin1(fields[0]);
    *width = fields[1].toInt();
    *height = fields[2].toInt();
    *rgba = out.mid(newline + 1);
    return true;
}
