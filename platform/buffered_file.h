#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>

// A file written through a large buffer that remembers its first failure, so
// a caller that ignores single write results (as image writers do) still
// learns at the end whether every byte arrived.
struct BufferedFile {
    int descriptor = -1;
    unsigned char* buffer = nullptr;
    unsigned char* next = nullptr;   // where the next byte goes
    unsigned char* limit = nullptr;  // the end of the buffer; null once a write has failed
    bool failed = false;
};

// Creates a new file; fails when anything already exists at the path. With
// a mode of 0 or more the file gets exactly those permission bits, whatever
// the umask; otherwise the usual 0666 less the umask.
BufferedFile* CreateBufferedFile(const QString& path, int mode = -1);
// False once any write has failed; later writes are dropped.
bool WriteBufferedFile(BufferedFile* file, const void* data, size_t count);
// The way on for a byte that does not fit the buffer or follows a failure.
// The byte comes first, as in putc callbacks, so that such a callback passes
// its arguments on as they came.
int PutBufferedByteSlowly(unsigned char byte, BufferedFile* file);
// One byte, inline: image writers put most of their output a byte at a time,
// so the usual case is one comparison and one store. Returns the byte, or -1
// once a write has failed, as putc does. The file must be one that
// CreateBufferedFile made and that is still open.
inline int PutBufferedByte(BufferedFile* file, unsigned char byte) {
    if (file->next < file->limit) {
        *file->next++ = byte;
        return byte;
    }
    return PutBufferedByteSlowly(byte, file);
}
// Position as the writer sees it, buffered bytes included; -1 after a failure.
int64_t BufferedFilePosition(BufferedFile* file);
// origin: 0 from the start, 1 from the current position, 2 from the end.
bool SeekBufferedFile(BufferedFile* file, int64_t offset, int origin);
// Flushes, syncs to the disk and closes; true only when nothing ever failed.
// The record is released either way.
bool CloseBufferedFile(BufferedFile* file);
