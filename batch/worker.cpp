#include "batch/worker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "batch/job.h"
#include "platform/file_time.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

namespace {

std::thread workerThread;
std::atomic<bool> workerAlive{false};

// The pause and the stop of the running job. Their own lock, never held
// together with JobLock by the worker, so a paused worker holds nothing
// the starter needs.
std::mutex pointLock;
std::condition_variable pointChanged;
bool pauseAsked = false;
bool stopAsked = false;

// Set while ConversionWorker runs on this thread: only its safe points obey.
thread_local bool insideWorker = false;
thread_local PointWatcher pointWatcher = nullptr;

// Marks the thread as the worker's for the scope.
struct WorkerScope {
    explicit WorkerScope(PointWatcher watcher) {
        insideWorker = true;
        pointWatcher = watcher;
    }
    ~WorkerScope() {
        insideWorker = false;
        pointWatcher = nullptr;
    }
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;
};

// Applies "File Timestamp" to the output of a converted file; a time that
// cannot be read or set is left as it is.
void ApplyFileTimestamp() {
    const ConversionJobRecord& j = ConversionJob;
    switch (AsCode<FileTimestamp>(ConversionSettings.advanced.fileTimestamp)) {
        case FileTimestamp::Original: {
            int32_t original = 0;
            if (ReadFileTime(j.currentInputPath, &original)) WriteFileTime(j.finalOutputPath, original);
            break;
        }
        case FileTimestamp::Custom:
            WriteFileTime(j.finalOutputPath, ConversionSettings.advanced.customTimestamp);
            break;
        default:
            break;
    }
}

}  // namespace

void CreateJobLock() {
    delete ConversionJob.jobLock;
    ConversionJob.jobLock = new std::mutex;
}

void FreeJobLock() {
    delete ConversionJob.jobLock;
    ConversionJob.jobLock = nullptr;
}

JobLockGuard::JobLockGuard() {
    if (ConversionJob.jobLock) ConversionJob.jobLock->lock();
}

JobLockGuard::~JobLockGuard() {
    if (ConversionJob.jobLock) ConversionJob.jobLock->unlock();
}

QString ConvertFailureLine(const QString& path, ConvertError error) {
    return QStringLiteral("Cannot convert %1: %2").arg(path, QString::fromUtf8(ConvertErrorText(error)));
}

void PauseConversionWorker() {
    const std::lock_guard lock(pointLock);
    pauseAsked = true;
}

void ResumeConversionWorker() {
    {
        const std::lock_guard lock(pointLock);
        pauseAsked = false;
    }
    pointChanged.notify_all();
}

void StopConversionWorker() {
    {
        JobLockGuard guard;
        ConversionJob.running = 0;
    }
    {
        const std::lock_guard lock(pointLock);
        stopAsked = true;
    }
    pointChanged.notify_all();
}

bool WorkerSafePoint(ConversionPoint point) {
    if (!insideWorker) return true;
    if (pointWatcher) pointWatcher(point);
    std::unique_lock lock(pointLock);
    pointChanged.wait(lock, [] { return !pauseAsked || stopAsked; });
    return !stopAsked;
}

int32_t ConversionWorker(const RunServices& services) {
    const WorkerScope scope(services.atSafePoint);
    ConversionJobRecord& j = ConversionJob;
    const bool debug = j.commandLineMode == 1 && j.runMode == QLatin1String("DEBUG");
    int32_t attempted = 0;
    int32_t converted = 0;
    for (auto entry = j.fileMap.cbegin();; ++entry) {
        // The flag comes first, so a stop never advances the iteration.
        if (j.running.load() == 0 || entry == j.fileMap.cend()) break;
        ++attempted;
        j.currentInputPath = entry.key();
        j.currentSubfolder = entry.value().subfolder;
        {
            JobLockGuard lock;
            j.progressIndex = attempted;
            j.progressPath = j.currentInputPath;
        }
        if (debug) services.printLine(QStringLiteral("Processing: ") + j.currentInputPath);
        j.omission = Omission::None;
        ConvertError error = ConvertError::None;
        const bool ok = services.convertFile(&error);
        if (debug) {
            services.printLine(QStringLiteral("Saving As: ") + j.finalOutputPath);
            services.printLine(ok ? QStringLiteral("OK") : QStringLiteral("Not OK"));
        }
        if (!ok) {
            const QString failure = ConvertFailureLine(j.currentInputPath, error);
            {
                JobLockGuard lock;
                j.progressError = error;
                j.progressFailure = failure;
            }
            // Standard output stays as it always was; the reason goes to standard error.
            if (j.commandLineMode == 1) services.printError(failure);
            continue;
        }
        if (j.commandLineMode == 1 && j.omission != Omission::None)
            services.printError(QStringLiteral("Converted %1 without the watermark: %2")
                                    .arg(j.currentInputPath, QString::fromUtf8(OmissionText(j.omission))));
        ++converted;
        j.randomNumber = DrawRandomNumber();
        ++j.sequenceNumber;
        ApplyFileTimestamp();
    }
    JobLockGuard lock;
    j.fileCount = converted;
    return 0;
}

bool StartConversionWorker(const RunServices& services) {
    if (workerThread.joinable()) return false;
    {
        // A pause asked before the start holds the worker at its first safe point.
        const std::lock_guard lock(pointLock);
        stopAsked = false;
    }
    ConversionJob.progressError = ConvertError::None;
    ConversionJob.progressFailure.clear();
    workerAlive = true;
    try {
        workerThread = std::thread([services] {
            ConversionWorker(services);
            workerAlive = false;
        });
    } catch (...) {
        // No thread could be made: report it as a result.
        workerAlive = false;
        return false;
    }
    return true;
}

bool ConversionWorkerAlive() {
    return workerAlive.load();
}

void WaitForConversionWorker() {
    if (workerThread.joinable()) workerThread.join();
}
