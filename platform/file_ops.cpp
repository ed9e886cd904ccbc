/*
 * Turns folder and file operations on QString paths into POSIX calls on native-encoded bytes.
 * Failed system calls come back as false or -1, except where a missing file already counts as the
 * wanted result.
 */
#include "platform/file_ops.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "platform/native_text.h"

namespace {
QByteArray Native(const QString& path) {
    return EncodeNativeText(path);
}
}  // namespace

bool FolderExists(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && stat(Native(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const QString& path) {
    // mkdir failing is still success when a folder stands at the path afterwards, for example when
    // it already existed. A plain file with that name gives false.
    if (mkdir(Native(path).constData(), 0777) == 0) return true;
    return FolderExists(path);
}

bool DeleteFileForced(const QString& path) {
    const QByteArray native = Native(path);
    struct stat info {};
    // lstat looks at a symbolic link itself, so the link is deleted and not its target. A name
    // that is already gone counts as success.
    if (lstat(native.constData(), &info) != 0) return errno == ENOENT;
    // The result of chmod is ignored; the result of unlink alone decides.
    if (!(info.st_mode & S_IWUSR)) chmod(native.constData(), info.st_mode | S_IWUSR);
    return unlink(native.constData()) == 0 || errno == ENOENT;
}

bool ReplaceFile(const QString& from, const QString& to) {
    // rename() replaces the target whatever its permission bits, in one step.
    return std::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return !a.isEmpty() && !b.isEmpty() && stat(Native(a).constData(), &first) == 0 &&
           stat(Native(b).constData(), &second) == 0 && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int RegularFileMode(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || lstat(Native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    // The 0777 mask drops the file type and the setuid, setgid and sticky bits: st_mode 0100644
    // gives 0644.
    return static_cast<int>(info.st_mode & 0777);
}
