#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "batch/command_line_job.h"
#include "batch/job.h"
#include "batch/output_naming.h"
#include "batch/worker.h"
#include "batch_test_support.h"
#include "platform/date_value.h"
#include "settings/settings.h"

namespace {

// Stands in for the pipeline: names the output like it and writes a file there.
bool ConvertSucceeds(ConvertError* error) {
    // Recorded in finalOutputPath so the debug "Saving As:" line and the timestamp tests can find
    // the written file. With the fixture's state the path is folder plus "Holiday.psd".
    ConversionJob.finalOutputPath = BuildOutputPath();
    *error = ConvertError::None;
    // The write's result is returned, so a file that could not be written counts as a failure.
    return WriteTestFile(ConversionJob.finalOutputPath, "psd");
}

// Fails before any output name is built, as a file that cannot be read does.
bool ConvertFails(ConvertError* error) {
    *error = ConvertError::CannotRead;
    // finalOutputPath is never set, which is why the debug line for a failed file reads "Saving
    // As: " with nothing after it.
    return false;
}

// Converts, then asks the job to stop, as the window's stop button does mid-file.
bool ConvertThenStop(ConvertError* error) {
    // Running is cleared before this file finishes, so the worker completes the file and only then
    // sees the stop before the next one.
    ConversionJob.running = 0;
    return ConvertSucceeds(error);
}

// Converts without the watermark, as the stage records for a picture too large to load.
bool ConvertWithoutWatermark(ConvertError* error) {
    // The omission is set while the file still converts, so the worker has a converted file with
    // something left out.
    ConversionJob.omission = Omission::WatermarkTooLarge;
    return ConvertSucceeds(error);
}

// Records the omission, then fails later in the pipeline.
bool ConvertWithoutWatermarkThenFail(ConvertError* error) {
    // Both an omission and a failure are recorded; the command-line test expects only the failure
    // reason to be printed.
    ConversionJob.omission = Omission::WatermarkTooLarge;
    return ConvertFails(error);
}

class Worker : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        // The shared job and settings objects are reset before the input is registered, so no
        // earlier test's counters or flags remain.
        ResetBatchState();
        input = folder + QStringLiteral("Holiday.png");
        ASSERT_TRUE(WriteTestFile(input, "png"));
        ConversionJob.conversionType = QStringLiteral("psd");
        ConversionJob.outputFolder = folder;
        // The worker converts the files listed in fileMap; with an empty map it ends without
        // converting anything.
        ConversionJob.fileMap[input].added = 1;
        // With running at zero the worker starts no file, as EndsAtOnceWithNothingToDo checks.
        ConversionJob.running = 1;
    }
    // Runs the worker the way a starter does.
    void RunWorker(FileConverter convert) {
        // The job lock must exist before the worker starts and is freed only after
        // WaitForConversionWorker returns.
        CreateJobLock();
        ASSERT_TRUE(StartConversionWorker(output.Services(convert)));
        WaitForConversionWorker();
        FreeJobLock();
        // Once waited for, the worker must no longer report itself alive.
        EXPECT_FALSE(ConversionWorkerAlive());
    }
    QTemporaryDir dir;
    QString folder;
    QString input;
    CapturedOutput output;
};

// A success advances the progress index and file count, moves the sequence number from 1 to 2 and
// draws a random number within 1 to 99999. DEBUG mode prints the three progress lines.
TEST_F(Worker, ConvertsTheFileAndAdvancesTheCounters) {
    ConversionJob.runMode = QStringLiteral("DEBUG");
    CapturedOutput output;
    RunWorker(ConvertSucceeds);
    EXPECT_EQ(ConversionJob.progressIndex, 1);
    EXPECT_EQ(ConversionJob.progressPath, input);
    EXPECT_EQ(ConversionJob.fileCount, 1);
    EXPECT_EQ(ConversionJob.sequenceNumber, 2);
    EXPECT_GE(ConversionJob.randomNumber, 1);
    EXPECT_LE(ConversionJob.randomNumber, 99999);
    EXPECT_EQ(output.Lines(), (QStringList{"Processing: " + input, "Saving As: " + folder + "Holiday.psd", "OK"}));
    EXPECT_TRUE(output.ErrorLines().isEmpty());
}

// A failed file advances only the progress index and leaves the count, sequence number and random
// number as they were. Debug lines need both command-line mode and DEBUG. The reason goes to the
// error lines in command-line mode whatever the run mode, and the window prints neither.
TEST_F(Worker, AFailedFileCountsAsAttemptedOnly) {
    const struct {
        const char* name;
        uint8_t commandLineMode;
        const char* runMode;
        bool debugLines;
        bool reason;
    } cases[] = {
        {"command line, debug", 1, "DEBUG", true, true},
        {"command line", 1, "", false, true},
        {"window, debug run mode", 0, "DEBUG", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConversionJob.commandLineMode = c.commandLineMode;
        ConversionJob.runMode = QString::fromUtf8(c.runMode);
        // Reset for every row, with 4242 as a marker value, so an unchanged random number shows
        // that a failure draws no new one.
        ConversionJob.sequenceNumber = 1;
        ConversionJob.randomNumber = 4242;
        ConversionJob.finalOutputPath.clear();
        CapturedOutput output;
        RunWorker(ConvertFails);
        EXPECT_EQ(ConversionJob.progressIndex, 1);
        EXPECT_EQ(ConversionJob.fileCount, 0);
        EXPECT_EQ(ConversionJob.sequenceNumber, 1);
        EXPECT_EQ(ConversionJob.randomNumber, 4242);
        const QStringList debug = {"Processing: " + input, "Saving As: ", "Not OK"};
        EXPECT_EQ(output.Lines(), c.debugLines ? debug : QStringList());
        const QStringList reason = {"Cannot convert " + input + ": the file is missing or is not a readable PNG image"};
        EXPECT_EQ(output.ErrorLines(), c.reason ? reason : QStringList());
    }
}

// An omission is reported on the error lines only in command-line mode and only when the file
// converts. A later failure replaces it with the failure reason. A stale omission from the
// previous file must not be reported, so the worker clears it for each file.
TEST_F(Worker, AnOmissionIsReportedOnceBesideAConvertedFile) {
    const QString left = "Converted " + input + " without the watermark: the watermark picture is too large to load";
    const QString failed = "Cannot convert " + input + ": the file is missing or is not a readable PNG image";
    const struct {
        const char* name;
        uint8_t commandLineMode;
        FileConverter convert;
        QStringList errors;
    } cases[] = {
        {"command line", 1, ConvertWithoutWatermark, {left}},
        {"command line, file failed later", 1, ConvertWithoutWatermarkThenFail, {failed}},
        {"window", 0, ConvertWithoutWatermark, {}},
        {"nothing left out this time", 1, ConvertSucceeds, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConversionJob.commandLineMode = c.commandLineMode;
        // Left over from an earlier file: the worker starts each file afresh.
        ConversionJob.omission = Omission::WatermarkTooLarge;
        CapturedOutput output;
        RunWorker(c.convert);
        EXPECT_TRUE(output.Lines().isEmpty());
        EXPECT_EQ(output.ErrorLines(), c.errors);
    }
}

TEST_F(Worker, EndsAtOnceWithNothingToDo) {
    const struct {
        const char* name;
        bool emptyMap;
        uint8_t running;
    } cases[] = {
        {"empty map", true, 1},
        {"stopped before the first file", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyMap) ConversionJob.fileMap.clear();
        ConversionJob.running = c.running;
        // Seven is a marker value: ending with zero shows the worker resets the count at its start
        // even when no file is converted.
        ConversionJob.fileCount = 7;
        ConversionJob.progressIndex = 0;
        RunWorker(ConvertSucceeds);
        EXPECT_EQ(ConversionJob.fileCount, 0);
        EXPECT_EQ(ConversionJob.progressIndex, 0);
        EXPECT_EQ(ConversionJob.sequenceNumber, 1);
    }
}

TEST_F(Worker, AStopLetsTheCurrentFileFinish) {
    // A second file is listed, so a stop during the first file must leave this one unstarted, with
    // the progress index still 1.
    ConversionJob.fileMap[folder + QStringLiteral("second.png")].added = 1;
    RunWorker(ConvertThenStop);
    EXPECT_EQ(ConversionJob.progressIndex, 1);
    EXPECT_EQ(ConversionJob.fileCount, 1);
    EXPECT_EQ(ConversionJob.sequenceNumber, 2);
}

TEST_F(Worker, SetsTheOutputTimeByFileTimestamp) {
    const qint64 original = 1600000000;  // 2020-09-13, away from any clock change
    QFile in(input);
    ASSERT_TRUE(in.open(QIODevice::ReadWrite));
    // The input's modification time is set to a known moment so the original-timestamp row can
    // compare against it exactly.
    ASSERT_TRUE(in.setFileTime(QDateTime::fromSecsSinceEpoch(original), QFileDevice::FileModificationTime));
    in.close();
    // fileTimestamp 0 keeps the time of writing, 1 copies the input's modification time and 2 uses
    // customTimestamp turned into an epoch time. The custom value 86400 in the first two rows
    // shows it is ignored unless the mode is 2.
    const struct {
        const char* name;
        int8_t fileTimestamp;
        int32_t customTimestamp;
        qint64 expected;  // -1: the time of writing
    } cases[] = {
        {"current", 0, 86400, -1},
        {"original", 1, 86400, original},
        {"custom", 2, 1600000000, EpochFromDateValue(1600000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConversionSettings.advanced.fileTimestamp = c.fileTimestamp;
        ConversionSettings.advanced.customTimestamp = c.customTimestamp;
        // The write time in the current mode is only known to lie between these two readings.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        RunWorker(ConvertSucceeds);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        ASSERT_EQ(ConversionJob.fileCount, 1);
        const qint64 written = QFileInfo(ConversionJob.finalOutputPath).lastModified().toSecsSinceEpoch();
        if (c.expected < 0) {
            EXPECT_GE(written, before);
            EXPECT_LE(written, after);
        } else {
            EXPECT_EQ(written, c.expected);
        }
    }
}

// Runs the body with the process time zone set to the POSIX rule.
class TimeZone {
public:
    // The previous TZ value is saved first, and tzset makes the C library's local-time functions
    // see the new rule right away.
    explicit TimeZone(const char* rule) {
        const char* old = std::getenv("TZ");
        hadOld = old != nullptr;
        if (hadOld) saved = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    // The earlier TZ is restored, or removed if there was none, and tzset is called again so later
    // tests run in the process's own zone.
    ~TimeZone() {
        if (hadOld)
            setenv("TZ", saved.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Kept apart from saved, because an unset TZ and an empty one are not the same to the C
    // library.
    bool hadOld = false;
    QByteArray saved;
};

// The custom value counts seconds of local wall-clock time after 1970-01-01 00:00. In JST-9, 86400
// means 1970-01-02 00:00 in Tokyo, which is 15:00 UTC on the first day and so epoch 86400 - 32400
// = 54000.
TEST_F(Worker, CustomTimestampIsLocalWallClockTime) {
    const struct {
        const char* zone;
        int32_t custom;
        qint64 epoch;  // the moment that local time shows as 1970-01-01 + custom
    } cases[] = {
        {"UTC0", 0, 0},
        {"EST5", 0, 5 * 3600},  // 1970-01-01 00:00:00 in New York is 05:00 UTC
        {"EST5", 3600, 6 * 3600},
        {"JST-9", 86400, 86400 - 9 * 3600},
    };
    ConversionSettings.advanced.fileTimestamp = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Made inside the loop so that its destructor restores TZ at the end of every row.
        TimeZone zone(c.zone);
        ConversionSettings.advanced.customTimestamp = c.custom;
        RunWorker(ConvertSucceeds);
        ASSERT_EQ(ConversionJob.fileCount, 1);
        EXPECT_EQ(QFileInfo(ConversionJob.finalOutputPath).lastModified().toSecsSinceEpoch(), c.epoch);
    }
}

// In original mode the input's moment is copied as an absolute time, so it must come back
// unchanged under zones with and without daylight-saving rules, including a moment in the first
// days after the epoch.
TEST_F(Worker, OriginalTimestampKeepsTheInputTimeInAnyZone) {
    const char* const zones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3"};
    const qint64 moments[] = {1600000000, 1700000000, 86400 * 3 + 17};
    ConversionSettings.advanced.fileTimestamp = 1;
    for (const char* z : zones) {
        TimeZone zone(z);
        for (const qint64 moment : moments) {
            SCOPED_TRACE(testing::Message() << z << " " << moment);
            QFile in(input);
            ASSERT_TRUE(in.open(QIODevice::ReadWrite));
            ASSERT_TRUE(in.setFileTime(QDateTime::fromSecsSinceEpoch(moment), QFileDevice::FileModificationTime));
            in.close();
            RunWorker(ConvertSucceeds);
            ASSERT_EQ(ConversionJob.fileCount, 1);
            EXPECT_EQ(QFileInfo(ConversionJob.finalOutputPath).lastModified().toSecsSinceEpoch(), moment);
        }
    }
}

// A second start is refused while the first worker has not been waited for, and the one file is
// converted only once.
TEST_F(Worker, StartFailsWhileAWorkerWasNotWaitedFor) {
    CreateJobLock();
    ASSERT_TRUE(StartConversionWorker(output.Services(ConvertSucceeds)));
    EXPECT_FALSE(StartConversionWorker(output.Services(ConvertSucceeds)));
    WaitForConversionWorker();
    FreeJobLock();
    EXPECT_EQ(ConversionJob.fileCount, 1);
}

class CommandLineRun : public ::testing::Test {
protected:
    // The folder holds a PNG input, two list files that name it (with lower-case and upper-case
    // types) and a JPEG, which serve as the runner's different inputs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("in.png"), "png"));
        ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("list.txt"), "in.png"));
        ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("list.LST"), "in.png"));
        ASSERT_TRUE(WriteTestFile(folder + QStringLiteral("in.jpg"), "jpg"));
        Reset();
    }
    // The shared state is reset and the input argument put back to the PNG, so each row of a table
    // starts from the same job.
    void Reset() {
        ResetBatchState();
        ConversionJob.inputArgument = folder + QStringLiteral("in.png");
    }
    QTemporaryDir dir;
    QString folder;
};

// Quiet mode drops the progress lines but still prints "Conversion stopped" and the empty-input
// message. The list files and the JPEG import no files here. A missing input fails the check with
// only an error line. Every outcome, including the failed check, must leave jobLock freed.
TEST_F(CommandLineRun, PrintsProgressAndSummary) {
    const QString imported1 = QStringLiteral("Import complete, new files added: 1");
    const QString imported0 = QStringLiteral("Import complete, new files added: 0");
    const QString stopped = QStringLiteral("Conversion stopped");
    const QString empty = QStringLiteral("No input file(s) found. Please, add valid file(s) and try again!");
    const struct {
        const char* name;
        const char* input;
        FileConverter convert;
        bool quiet;
        int status;
        QStringList lines;
    } cases[] = {
        {"converted",
         "in.png",
         ConvertSucceeds,
         false,
         RunConverted,
         {"Preparing...", "Importing...", imported1, "Converting...", "Conversion complete",
          "Files converted: 1 of 1"}},
        {"converted, quiet", "in.png", ConvertSucceeds, true, RunConverted, {}},
        {"failed",
         "in.png",
         ConvertFails,
         false,
         RunNothingConverted,
         {"Preparing...", "Importing...", imported1, "Converting...", stopped}},
        {"failed, quiet", "in.png", ConvertFails, true, RunNothingConverted, {stopped}},
        {"list file",
         "list.txt",
         ConvertSucceeds,
         false,
         RunNothingConverted,
         {"Preparing...", "Importing...", imported0, stopped, empty}},
        {"list file, quiet", "list.LST", ConvertSucceeds, true, RunNothingConverted, {stopped, empty}},
        {"not an input format",
         "in.jpg",
         ConvertSucceeds,
         false,
         RunNothingConverted,
         {"Preparing...", "Importing...", imported0, stopped, empty}},
        {"check fails", "missing.png", ConvertSucceeds, true, RunCheckFailed, {"Error: Invalid input file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ConversionJob.inputArgument = folder + QString::fromUtf8(c.input);
        CapturedOutput output;
        EXPECT_EQ(RunCommandLineJob(c.quiet, output.Services(c.convert)), c.status);
        EXPECT_EQ(output.Lines(), c.lines);
        EXPECT_EQ(ConversionJob.jobLock, nullptr);
    }
}

// In DEBUG mode the worker's per-file lines fall between "Converting..." and the summary. The
// runner prints the Keep Subfolders setting shortly before importing, as the offsets from
// "Converting..." show.
TEST_F(CommandLineRun, WorkerLinesComeBetweenConvertingAndTheSummary) {
    ConversionJob.runMode = QStringLiteral("DEBUG");
    CapturedOutput output;
    ASSERT_EQ(RunCommandLineJob(false, output.Services(ConvertSucceeds)), RunConverted);
    const QStringList lines = output.Lines();
    const qsizetype converting = lines.indexOf(QStringLiteral("Converting..."));
    ASSERT_GE(converting, 0);
    const QStringList expected = {
        "Converting...",       "Processing: " + folder + "in.png", "Saving As: " + folder + "in.psd", "OK",
        "Conversion complete", "Files converted: 1 of 1",
    };
    EXPECT_EQ(lines.mid(converting), expected);
    EXPECT_EQ(lines.at(converting - 2), QStringLiteral("Importing..."));
    EXPECT_EQ(lines.at(converting - 3), QStringLiteral("Keep Subfolders: 1"));
}

// No reset runs between the two jobs, so the sequence number carries over and the second name gets
// 00002. With outputFolder cleared, the output is written beside the input.
TEST_F(CommandLineRun, TheNextJobUsesTheNextSequenceNumber) {
    ConversionSettings.advanced.filenameMask = QStringLiteral("IMG_%n%.%ext%");
    const QStringList expected = {folder + "img_00001.psd", folder + "img_00002.psd"};
    QStringList written;
    for (int run = 0; run < 2; ++run) {
        ConversionJob.inputArgument = folder + QStringLiteral("in.png");
        ConversionJob.outputFolder.clear();
        CapturedOutput output;
        ASSERT_EQ(RunCommandLineJob(true, output.Services(ConvertSucceeds)), RunConverted);
        written << ConversionJob.finalOutputPath;
    }
    EXPECT_EQ(written, expected);
}

}  // namespace
