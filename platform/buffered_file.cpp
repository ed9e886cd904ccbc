#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/native_text.h"

namespace {
constexpr size_t kBufferSize = 1 << 20;

bool WriteAll(int descriptor, const unsigned char* data, size_t count) {
    while (count > 0) {
        const ssize_t written = write(descriptor, data, count);
        if (written < 0 && errno == EINTR) continue;
        // A short write of 0 bytes would loop forever; treat it as a full disk.
        if (written <= 0) return false;
        data += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

size_t Used(const BufferedFile* file) {
    return static_cast<size_t>(file->next - file->buffer);
}

// After a failure the byte path always takes the slow way, which drops the byte.
void Fail(BufferedFile* file) {
    file->failed = true;
    file->next = file->buffer;
    file->limit = nullptr;
}

bool Flush(BufferedFile* file) {
    if (file->failed) return false;
    if (Used(file) > 0 && !WriteAll(file->descriptor, file->buffer, Used(file))) Fail(file);
    if (!file->failed) file->next = file->buffer;
    return !file->failed;
}
}  // namespace

BufferedFile* CreateBufferedFile(const QString& path, int mode) {
    const QByteArray native = EncodeNativeText(path);
    const int descriptor = open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    // Set on the open descriptor before any byte is written, so no byte is
    // ever readable under wider bits than the mode gives.
    if (mode >= 0 && fchmod(descriptor, static_cast<mode_t>(mode & 07777)) != 0) {
        close(descriptor);
        unlink(native.constData());
        return nullptr;
    }
    auto* file = new BufferedFile;
    file->descriptor = descriptor;
    file->buffer = new unsigned char[kBufferSize];
    file->next = file->buffer;
    file->limit = file->buffer + kBufferSize;
    return file;
}

bool WriteBufferedFile(BufferedFile* file, const void* data, size_t count) {
    if (!file || file->failed) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (count >= kBufferSize) {
        if (!Flush(file)) return false;
        if (!WriteAll(file->descriptor, bytes, count)) Fail(file);
        return !file->failed;
    }
    if (Used(file) + count > kBufferSize && !Flush(file)) return false;
    std::memcpy(file->next, bytes, count);
    file->next += count;
    return true;
}

int PutBufferedByteSlowly(unsigned char byte, BufferedFile* file) {
    return WriteBufferedFile(file, &byte, 1) ? byte : -1;
}

int64_t BufferedFilePosition(BufferedFile* file) {
    if (!file || file->failed) return -1;
    const off_t position = lseek(file->descriptor, 0, SEEK_CUR);
    if (position < 0) return -1;
    return static_cast<int64_t>(position) + static_cast<int64_t>(Used(file));
}

bool SeekBufferedFile(BufferedFile* file, int64_t offset, int origin) {
    if (!file || !Flush(file)) return false;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    if (lseek(file->descriptor, static_cast<off_t>(offset), whence) < 0) Fail(file);
    return !file->failed;
}

bool CloseBufferedFile(BufferedFile* file) {
    if (!file) return false;
    bool ok = Flush(file);
    // Some file systems report a full disk only when the data is synced or closed.
    if (ok && fdatasync(file->descriptor) != 0) ok = false;
    if (close(file->descriptor) != 0) ok = false;
    delete[] file->buffer;
    delete file;
    return ok;
}
