/*
 * Console output on standard output and standard error. Lines are escaped and encoded before
 * writing, and any failure on standard output is kept as one errno that FlushStandardOutput
 * reports later. Writes to standard error are not tracked. WaitForKey flushes first so a prompt is
 * visible, then reads one byte.
 */
#include "platform/console.h"

#include <termios.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/native_text.h"

namespace {

// The errno of the first failed write to standard output, 0 while none failed.
std::atomic<int> outputError{0};

void NoteOutputError(bool failed) {
    if (!failed) return;
    int none = 0;
    // Only the first failure is kept, because the exchange succeeds only while the stored value is
    // 0; a failure with errno 0 is stored as EIO so it cannot read as success.
    outputError.compare_exchange_strong(none, errno != 0 ? errno : EIO);
}

// Every console line goes out with its control characters escaped, so a name
// from the user can neither break the line nor reach the terminal as a sequence.
QByteArray LineBytes(const QString& line) {
    return EncodeNativeText(EscapeControlCharacters(line));
}

}  // namespace

bool OpenConsole() {
    return true;
}

void CloseConsole() {
    NoteOutputError(std::fflush(stdout) != 0);
}

bool FlushStandardOutput(QString* reason) {
    NoteOutputError(std::fflush(stdout) != 0 || std::ferror(stdout));
    const int error = outputError.load();
    if (error == 0) return true;
    if (reason)
        *reason = QStringLiteral("Cannot write to standard output: ") + QString::fromLocal8Bit(std::strerror(error));
    return false;
}

void SetConsoleTitle(const QString& title) {
    if (!isatty(STDOUT_FILENO)) return;
    const QByteArray bytes = LineBytes(title);
    std::fprintf(stdout, "\033]0;%s\007", bytes.constData());
    NoteOutputError(std::fflush(stdout) != 0 || std::ferror(stdout));
}

void PrintLine(const QString& line) {
    const QByteArray bytes = LineBytes(line);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    NoteOutputError(std::ferror(stdout));
}

void PrintErrorLine(const QString& line) {
    // Standard output is flushed first so the error line appears after the output already written.
    NoteOutputError(std::fflush(stdout) != 0);
    const QByteArray bytes = LineBytes(line);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void WaitForKey() {
    NoteOutputError(std::fflush(stdout) != 0);
    char c = 0;
    if (!isatty(STDIN_FILENO)) {
        [[maybe_unused]] ssize_t n = read(STDIN_FILENO, &c, 1);
        return;
    }
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios raw = saved;
    // Without line mode and echo, the read returns after one key instead of a whole line, and the
    // key is not shown; the saved settings are put back afterwards.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    [[maybe_unused]] ssize_t n = read(STDIN_FILENO, &c, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}
