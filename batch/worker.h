#pragma once
#include <cstdint>

#include "batch/run_services.h"

// Thread procedure of a conversion job: converts every file of the job's
// file map with the services' converter until the map ends or the running
// flag drops to 0, then publishes the number of converted files as the
// file count. The result is always 0.
int32_t ConversionWorker(const RunServices& services);

// JobLock guards the progress block of the job. The starter creates it
// right before it starts the worker and frees it after the worker ended.
void CreateJobLock();
void FreeJobLock();
// Takes the job lock for its lifetime (nothing when no lock exists).
class JobLockGuard {
public:
    JobLockGuard();
    ~JobLockGuard();
    JobLockGuard(const JobLockGuard&) = delete;
    JobLockGuard& operator=(const JobLockGuard&) = delete;
};

// The one worker thread: start, ask whether it still runs, wait for its end.
// Starting fails while a previous worker has not been waited for.
bool StartConversionWorker(const RunServices& services = RunServices());
bool ConversionWorkerAlive();
void WaitForConversionWorker();

// Holding and ending a running conversion from the starter's thread. The
// worker obeys at its next safe point (ConversionPoint): between stages,
// never inside a write and never while it holds JobLock.
// Pause: the worker waits at its next safe point until resumed or stopped;
// a pause asked before the start holds the worker at its first one.
void PauseConversionWorker();
void ResumeConversionWorker();
// Stop: the running flag drops to 0 (no further file starts) and the file
// in progress is abandoned at its next safe point, so no new output
// appears; a paused worker wakes for it. The stop holds until the next start.
void StopConversionWorker();
// The safe point itself, called on the worker's thread: waits while a pause
// is asked for; false once a stop was asked for. Outside a job, with
// nothing asked, it returns true at once.
bool WorkerSafePoint(ConversionPoint point);
// The line standard error gets for a file that did not convert.
QString ConvertFailureLine(const QString& path, ConvertError error);
