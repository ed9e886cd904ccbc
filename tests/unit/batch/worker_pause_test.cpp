// Holding and ending a running worker at the pipeline's safe points, with
// the real pipeline on the sample picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <latch>
#include <mutex>
#include <vector>

#include "batch/convert_current_file.h"
#include "batch/job.h"
#include "batch/worker.h"
#include "batch_test_support.h"
#include "engine/libraries.h"

namespace {

// What the worker's thread saw at its safe points; the test thread reads it
// only after the latch or the worker's end.
std::mutex seenLock;
std::vector<ConversionPoint> seen;
ConversionPoint stopAt = ConversionPoint::Decoded;
bool stopThere = false;
std::latch* firstPoint = nullptr;

void Watch(ConversionPoint point) {
    {
        const std::lock_guard lock(seenLock);
        seen.push_back(point);
    }
    if (stopThere && point == stopAt) StopConversionWorker();
    if (firstPoint) {
        firstPoint->count_down();
        firstPoint = nullptr;
    }
}

size_t SeenCount() {
    const std::lock_guard lock(seenLock);
    return seen.size();
}

class WorkerPause : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitialiseImageLibraries());
        ResetBatchState();
        folder = dir.path() + QLatin1Char('/');
        input = folder + QStringLiteral("sample.png");
        ASSERT_TRUE(QFile::copy(QStringLiteral(RASTOC_SOURCE_DIR "/examples/sample.png"), input));
        output = folder + QStringLiteral("sample.psd");
        ConversionJob.conversionType = QStringLiteral("psd");
        ConversionJob.automaticDepth = 1;
        ConversionJob.outputFolder = folder;
        ConversionJob.fileMap[input].added = 1;
        ConversionJob.running = 1;
        seen.clear();
        stopThere = false;
        firstPoint = nullptr;
    }
    void Start() {
        RunServices services = captured.Services();
        services.atSafePoint = Watch;
        CreateJobLock();
        ASSERT_TRUE(StartConversionWorker(services));
    }
    void Finish() {
        WaitForConversionWorker();
        FreeJobLock();
    }
    QStringList Names() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    QString input;
    QString output;
    CapturedOutput captured;
};

}  // namespace

TEST_F(WorkerPause, APausedWorkerWaitsAtItsFirstSafePointUntilResumed) {
    std::latch reached(1);
    firstPoint = &reached;
    PauseConversionWorker();
    Start();
    reached.wait();
    // Held at the decode: no stage after it, nothing written.
    EXPECT_TRUE(ConversionWorkerAlive());
    EXPECT_EQ(SeenCount(), 1u);
    EXPECT_FALSE(QFile::exists(output));
    ResumeConversionWorker();
    Finish();
    EXPECT_EQ(ConversionJob.fileCount, 1);
    EXPECT_TRUE(QFile::exists(output));
    // Every safe point in order: the decode, the stages, before the write, the complete temporary file.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), ConversionPoint::Decoded);
    EXPECT_EQ(seen[seen.size() - 2], ConversionPoint::BeforeWrite);
    EXPECT_EQ(seen.back(), ConversionPoint::TemporaryWritten);
    for (size_t i = 1; i + 2 < seen.size(); ++i) EXPECT_EQ(seen[i], ConversionPoint::StageDone);
    EXPECT_EQ(ConversionJob.progressFailure, QString());
}

TEST_F(WorkerPause, AStopAtAnySafePointLeavesTheOldOutputAndNoTemporaryFile) {
    const ConversionPoint points[] = {ConversionPoint::Decoded, ConversionPoint::StageDone,
                                      ConversionPoint::BeforeWrite, ConversionPoint::TemporaryWritten};
    for (const ConversionPoint point : points) {
        SCOPED_TRACE(static_cast<int>(point));
        ASSERT_TRUE(WriteTestFile(output, "old output"));
        ConversionJob.running = 1;
        seen.clear();
        stopThere = true;
        stopAt = point;
        Start();
        Finish();
        EXPECT_EQ(ConversionJob.fileCount, 0);
        EXPECT_EQ(ConversionJob.running.load(), 0);
        EXPECT_EQ(ConversionJob.progressError, ConvertError::Stopped);
        EXPECT_EQ(ConversionJob.progressFailure, ConvertFailureLine(input, ConvertError::Stopped));
        // The stop took effect where it was asked: no later safe point was reached.
        EXPECT_EQ(seen.back(), point);
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old output"));
        EXPECT_EQ(Names(), QStringList({"sample.png", "sample.psd"}));
    }
    // The window's run prints nothing; a command-line run would have said why on standard error.
    EXPECT_EQ(captured.ErrorLines().size(), 4);
}

TEST_F(WorkerPause, AStopWakesAPausedWorkerAndTheNextRunStartsFree) {
    std::latch reached(1);
    firstPoint = &reached;
    PauseConversionWorker();
    Start();
    reached.wait();
    StopConversionWorker();
    Finish();
    ResumeConversionWorker();
    EXPECT_EQ(ConversionJob.fileCount, 0);
    EXPECT_EQ(SeenCount(), 1u);
    EXPECT_EQ(Names(), QStringList({"sample.png"}));

    // Pause and stop belong to one run: the next converts unhindered.
    ConversionJob.running = 1;
    Start();
    Finish();
    EXPECT_EQ(ConversionJob.fileCount, 1);
    EXPECT_EQ(ConversionJob.progressError, ConvertError::None);
    EXPECT_EQ(Names(), QStringList({"sample.png", "sample.psd"}));
}

TEST_F(WorkerPause, OutsideAWorkerTheSafePointNeverHolds) {
    PauseConversionWorker();
    EXPECT_TRUE(WorkerSafePoint(ConversionPoint::Decoded));
    ConversionJob.currentInputPath = input;
    ConvertError error = ConvertError::None;
    EXPECT_TRUE(ConvertCurrentFile(&error));
    ResumeConversionWorker();
}
