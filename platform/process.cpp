/*
 * Makes sure the standard descriptors are open at start, and ends the process after flushing
 * stdout and stderr, either through exit or through _exit.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

bool OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only a descriptor that fcntl reports as EBADF counts as closed; an open one, or any
        // other error, is skipped.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened < 0) return false;
        // The lowest free number is the one just found closed; dup2 in case not.
        if (opened != fd) {
            const bool moved = dup2(opened, fd) == fd;
            close(opened);
            if (!moved) return false;
        }
    }
    return true;
}

void EndProcess(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void EndProcessNow(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}
