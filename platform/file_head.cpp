/*
 * Reads files through POSIX calls on paths encoded to native bytes. ReadFileHead returns whatever
 * part of a bounded prefix it can read. ReadRegularFileUpTo returns a whole regular file only when
 * its size fits a limit and it does not grow while it is read. Both retry reads that a signal
 * interrupts, and both close the descriptor on every path out.
 */
#include "platform/file_head.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/native_text.h"

QByteArray ReadFileHead(const QString& path, int count) {
    if (count <= 0) return {};
    const int descriptor = open(EncodeNativeText(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return {};
    QByteArray head(count, '\0');
    qsizetype filled = 0;
    while (filled < count) {
        // A read may return fewer bytes than asked, so the loop goes on until count bytes arrive,
        // the file ends (0) or an error occurs. The buffer is then cut to what arrived: count 16
        // on a 10-byte file gives 10 bytes.
        const ssize_t got = read(descriptor, head.data() + filled, static_cast<size_t>(count - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += got;
    }
    close(descriptor);
    head.truncate(filled);
    return head;
}

bool ReadRegularFileUpTo(const QString& path, qint64 limit, QByteArray* bytes) {
    if (path.isEmpty() || limit < 0) return false;
    // O_NONBLOCK lets a FIFO open without waiting for a writer. fstat then refuses anything that
    // is not a regular file, or whose reported size is over the limit.
    const int descriptor = open(EncodeNativeText(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return false;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > limit) {
        close(descriptor);
        return false;
    }
    // A file that grows while it is read is refused.
    QByteArray content(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype filled = 0;
    bool ok = true;
    char extra = 0;
    for (;;) {
        // Once the buffer holds the st_size bytes fstat reported, one more read goes into a single
        // spare byte. A byte landing there means the file grew, and it is refused. A return of 0
        // there is the normal end. A file that shrank ends early and is cut to filled.
        char* into = filled < content.size() ? content.data() + filled : &extra;
        const size_t room = filled < content.size() ? static_cast<size_t>(content.size() - filled) : 1;
        const ssize_t got = read(descriptor, into, room);
        if (got < 0 && errno == EINTR) continue;
        // Only a read error other than EINTR turns the result to false; a return of 0 just ends
        // the loop.
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (into == &extra) {
            ok = false;
            break;
        }
        filled += got;
    }
    close(descriptor);
    if (!ok) return false;
    content.truncate(filled);
    *bytes = content;
    return true;
}
