#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/native_text.h"

namespace {

int lockFd = -1;

int OpenFolder(const QByteArray& path) {
    return open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A folder only this user can put names in.
bool IsPrivateFolder(int folderFd) {
    struct stat s {};
    return fstat(folderFd, &s) == 0 && S_ISDIR(s.st_mode) && s.st_uid == geteuid() &&
           (s.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A regular file of this user with no other name: a hard link to some other
// file of the user must not have its mode changed below.
bool IsOwnLockFile(const struct stat& s) {
    return S_ISREG(s.st_mode) && s.st_uid == geteuid() && s.st_nlink == 1;
}

// Opens the lock file in the folder, creating it when missing; -1 when
// anything else (a link, a folder, a FIFO, another user's file) has the name.
int OpenLockFile(int folderFd, const QByteArray& fileName) {
    struct stat s {};
    // Looked at first, so a FIFO or a device there is never opened.
    if (fstatat(folderFd, fileName.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0 && !IsOwnLockFile(s)) return -1;
    // Read-only, since the file is never written; non-blocking in case a FIFO
    // took the name in between. fstat decides on what was really opened.
    const int fd = openat(folderFd, fileName.constData(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (fstat(fd, &s) != 0 || !IsOwnLockFile(s) || ((s.st_mode & 07777) != 0600 && fchmod(fd, 0600) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

InstanceLock AcquireInstanceLock(const QString& name, QString* path) {
    const QByteArray base = EncodeNativeText(name);
    QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    QByteArray fileName = base + ".lock";
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    int folderFd = -1;
    if (folder.startsWith('/')) {
        folderFd = OpenFolder(folder);
        if (folderFd >= 0 && !IsPrivateFolder(folderFd)) {
            close(folderFd);
            folderFd = -1;
        }
    }
    if (folderFd < 0) {
        // The shared folder: the user id keeps users apart, the checks on the
        // file keep out what another user put at this user's name.
        folder = "/tmp";
        fileName = base + '-' + QByteArray::number(geteuid()) + ".lock";
        folderFd = OpenFolder(folder);
    }
    if (path) *path = DecodeNativeText(folder + '/' + fileName);
    if (folderFd < 0) return InstanceLock::Unguarded;
    const int fd = OpenLockFile(folderFd, fileName);
    close(folderFd);
    if (fd < 0) return InstanceLock::Unguarded;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? InstanceLock::HeldByAnother : InstanceLock::Unguarded;
    }
    lockFd = fd;
    return InstanceLock::Acquired;
}

void ReleaseInstanceLock() {
    if (lockFd < 0) return;
    close(lockFd);
    lockFd = -1;
}
