/*
 * Turns SIGTERM and SIGINT into bytes on a self-pipe that an event loop can poll.
 * WatchCloseSignals makes the pipe once and installs the handler, and TakeCloseRequests drains it.
 * TakeCloseRequests returns false until watching has started.
 */
#include "platform/close_signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

int pipeEnds[2] = {-1, -1};

void WriteCloseRequest(int) {
    // The handler restores errno so the interrupted code does not see the write's error.
    const int saved = errno;
    const char byte = 'c';
    // A full pipe already holds a request; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

int WatchCloseSignals() {
    if (pipeEnds[0] >= 0) return pipeEnds[0];
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return -1;
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = WriteCloseRequest;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
    return pipeEnds[0];
}

bool TakeCloseRequests() {
    if (pipeEnds[0] < 0) return false;
    bool any = false;
    char buffer[64];
    for (;;) {
        // Reads until the non-blocking pipe is empty or closed, so several signals count as one
        // request.
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return any;
    }
}
