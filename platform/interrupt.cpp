#include "platform/interrupt.h"

#include <unistd.h>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include "platform/native_text.h"

namespace {

// The handler reads only this buffer and the flag; the flag is cleared
// before the buffer changes, so the handler never sees half a path.
char registeredPath[PATH_MAX + 1];
std::atomic<bool> armed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler needs a lock-free flag");

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction previousActions[kSignalCount];

// Only async-signal-safe calls: unlink, sigaction, raise. When the process
// had a handler of its own for the signal (the window's close request), that
// handler runs and this one stays in place, since the process goes on and
// the next temporary file needs the same care. Otherwise the signal is
// blocked while this runs, so the raised one arrives once the handler
// returns, under the disposition that was there before (normally: end).
void RemoveAndResignal(int signal) {
    if (armed.exchange(false)) unlink(registeredPath);
    for (int k = 0; k < kSignalCount; ++k) {
        if (kSignals[k] != signal) continue;
        const struct sigaction& previous = previousActions[k];
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
            return;
        }
        sigaction(signal, &previous, nullptr);
    }
    raise(signal);
}

// A handler rather than SIG_IGN: the write past the limit fails with EFBIG
// either way, and a handler is reset on exec, so no child inherits the change.
void IgnoreFileSizeLimit(int) {}

void InstallHandlers() {
    for (int k = 0; k < kSignalCount; ++k) {
        struct sigaction& previous = previousActions[k];
        if (sigaction(kSignals[k], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndResignal;
        // A process that goes on after the signal sees no call fail with EINTR.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) sigaddset(&action.sa_mask, other);
        sigaction(kSignals[k], &action, nullptr);
    }
    struct sigaction previous {};
    if (sigaction(SIGXFSZ, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) {
        struct sigaction action {};
        action.sa_handler = IgnoreFileSizeLimit;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGXFSZ, &action, nullptr);
    }
}

}  // namespace

void RegisterTemporaryFile(const QString& path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    armed.store(false);
    const QByteArray native = EncodeNativeText(path);
    if (native.isEmpty() || native.size() > PATH_MAX) return;
    std::memcpy(registeredPath, native.constData(), static_cast<size_t>(native.size()));
    registeredPath[native.size()] = '\0';
    armed.store(true);
}

void UnregisterTemporaryFile() {
    armed.store(false);
}
