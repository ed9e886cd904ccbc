#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

#include "platform/native_text.h"

namespace {
SmallFileRead Judge(const struct stat& info, qint64 maxBytes) {
    if (!S_ISREG(info.st_mode)) return SmallFileRead::NotRegular;
    if (info.st_size > maxBytes) return SmallFileRead::TooLarge;
    return SmallFileRead::Read;
}
}  // namespace

SmallFileRead ReadSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes) {
    if (path.isEmpty()) return SmallFileRead::Missing;
    const QByteArray name = EncodeNativeText(path);
    // A look at the path first, so that a device or pipe is refused without
    // being opened; the open descriptor is checked again below.
    struct stat info {};
    if (stat(name.constData(), &info) != 0) return errno == ENOENT ? SmallFileRead::Missing : SmallFileRead::CannotOpen;
    SmallFileRead verdict = Judge(info, maxBytes);
    if (verdict != SmallFileRead::Read) return verdict;

    const int descriptor = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return errno == ENOENT ? SmallFileRead::Missing : SmallFileRead::CannotOpen;
    verdict = fstat(descriptor, &info) == 0 ? Judge(info, maxBytes) : SmallFileRead::Failed;
    // A regular file after all: from here on reads may wait for the disk.
    const int flags = fcntl(descriptor, F_GETFL);
    if (verdict == SmallFileRead::Read && (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0))
        verdict = SmallFileRead::Failed;
    QByteArray content;
    if (verdict == SmallFileRead::Read) {
        try {
            content.resize(static_cast<qsizetype>(info.st_size));
        } catch (const std::bad_alloc&) {
            verdict = SmallFileRead::Failed;
        }
    }
    // Exactly the size seen on the descriptor: a file that grows meanwhile
    // is not followed, one that shrinks gives what it still holds.
    qsizetype filled = 0;
    while (verdict == SmallFileRead::Read && filled < content.size()) {
        const ssize_t got = read(descriptor, content.data() + filled, static_cast<size_t>(content.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) verdict = SmallFileRead::Failed;
        if (got <= 0) break;
        filled += got;
    }
    close(descriptor);
    if (verdict != SmallFileRead::Read) return verdict;
    content.truncate(filled);
    *bytes = content;
    return SmallFileRead::Read;
}
