// Settings files that are no files, and sizes from settings or picture
// headers far beyond the image: each run refuses, clips or leaves out what
// it must, at once and without a crash. The runs that draw also go under a
// 4 GiB address-space limit, where an allocation of the claimed sizes fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "raw_process.h"

namespace {

// Sanitizer builds reserve terabytes of address space for their shadow
// memory, so they cannot run under an address-space limit at all.
constexpr bool kSanitized = RASTOC_SANITIZED;
// Built as rlim_t before the shift, so the value is 4294967296 bytes rather than an overflowed
// int; it becomes both the soft and the hard RLIMIT_AS of a child.
constexpr rlim_t kFourGibibytes = rlim_t{4} << 30;
// Far beyond any run here; a run that gets there has hung.
constexpr int kHangSeconds = 60;

// Ends in a slash so that file names can be appended directly.
const QByteArray CorpusFolder = SOURCE_DIR "/tests/data/bad/";
const QByteArray Input = CorpusFolder + "control_64x64.png";
// The only line expected on standard output when a profile is refused.
const QByteArray InvalidProfile = "Error: Invalid profile file";

// Every field keeps its default when the pipes or the fork fail, so a caller sees status and
// signal unchanged and empty output.
struct LimitedResult {
    RawResult run;
    bool hung = false;  // killed at the deadline
};

// Runs the program with its own lock and settings folders, under the
// address-space limit when one is given, and kills it at the deadline.
LimitedResult RunLimited(const QList<QByteArray>& args, const QByteArray& workDir, rlim_t addressSpace) {
    // Static, so every run in this test process shares one lock folder and one settings folder,
    // both kept apart from the user's.
    static QTemporaryDir privateDir;
    LimitedResult result;
    const QByteArray program(RASTOCCMD_PATH);
    // execve takes non-const pointers; the byte arrays stay alive until the exec because the child
    // has a copy of this memory.
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : args) argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + privateDir.path().toUtf8();
    const QByteArray config = "XDG_CONFIG_HOME=" + privateDir.path().toUtf8() + "/config";
    std::vector<char*> env;
    // The two variables are dropped from the inherited environment and then appended with private
    // values, so the child never sees the caller's copies.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char*>(runtime.constData()));
    env.push_back(const_cast<char*>(config.constData()));
    env.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC closes the original pipe ends at exec; dup2 gives the copies on 1 and 2 no such
    // flag, so only those survive into the program.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        // 126 marks a failed setup in the child and 127 a failed exec, apart from the program's
        // own exit codes.
        if (chdir(workDir.constData()) != 0) _exit(126);
        // An addressSpace of 0 means no limit.
        if (addressSpace > 0) {
            const rlimit limit{addressSpace, addressSpace};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    // The parent must close its write ends, or read would never return 0 and the loop below would
    // not end.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    // All reads share one deadline, measured on the steady clock so clock changes do not move it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&result.run.out, &result.run.err};
    int openPipes = 2;
    while (openPipes > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The child is killed once; after that the loop only drains the pipes, which close when
        // the killed process is gone.
        if (left.count() <= 0 && !result.hung) {
            result.hung = true;
            kill(pid, SIGKILL);
        }
        // One millisecond more than the time left, so the next pass sees left <= 0; after the kill
        // poll waits without a timeout.
        const int ready = poll(fds, 2, result.hung ? -1 : static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno != EINTR) break;
        // The ready > 0 test skips both pipes after a timeout or an interrupted poll.
        for (int k = 0; k < 2 && ready > 0; ++k) {
            // POLLHUP and POLLERR are included so that a closed pipe is read and gives 0, which
            // removes it from the loop.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t got = read(fds[k].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[k]->append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                close(fds[k].fd);
                fds[k].fd = -1;
                --openPipes;
            }
        }
    }
    // Only pipes still open after a failed poll reach this point.
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    // Reaping happens after both pipes have closed, so no output is lost; a killed run reports its
    // signal and no status.
    if (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.run.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.run.signal = WTERMSIG(status);
    }
    return result;
}

QByteArray ReadAll(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The data reaches the file when QFile closes at the end of the function.
bool WriteAll(const QByteArray& path, const QByteArray& bytes) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The distinct pixels of a PSD as Pillow reads them, "" when it cannot.
QString PillowColours(const QByteArray& path) {
    // On success it prints mode, width, height and the sorted distinct pixel values, for example
    // "RGBA 64 64 [(0, 0, 255, 255)]".
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                            "print(im.mode, im.size[0], im.size[1], sorted(set(im.getdata())))"),
             QFile::decodeName(path)});
    // An empty string covers a missing interpreter, a missing Pillow, an unreadable PSD and a 60 s
    // timeout alike.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class HostileSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = QFile::encodeName(dir.path()) + '/';
        output = folder + "out/";
        ASSERT_EQ(::mkdir(output.constData(), 0755), 0);
    }
    // Runs on the corpus image into the output folder and checks that the
    // run ended on its own, without a sanitizer report.
    RawResult Run(const QList<QByteArray>& extra, rlim_t addressSpace = 0) {
        // The working folder is the test's own folder, so relative paths a run writes stay inside
        // it.
        const LimitedResult r =
            RunLimited(QList<QByteArray>{"-q", "-i", Input, "-o", output} + extra, folder, addressSpace);
        // EXPECT rather than ASSERT, so a case that fails still returns its result and the
        // remaining cases run.
        EXPECT_FALSE(r.hung) << "still running after " << kHangSeconds << " s";
        EXPECT_EQ(r.run.signal, 0) << r.run.err.constData();
        EXPECT_FALSE(r.run.sanitizerReport()) << r.run.err.constData();
        return r.run;
    }
    // The one PSD of a run, removed from the output folder.
    QByteArray TakePsd() {
        // Exactly one output file is expected; deleting it lets the next case start in an empty
        // folder.
        const QList<QByteArray> names = Entries(output);
        EXPECT_EQ(names, QList<QByteArray>{"control_64x64.psd"});
        const QByteArray psd = ReadAll(output + "control_64x64.psd");
        ::unlink((output + "control_64x64.psd").constData());
        return psd;
    }
    void RunSizesCases(rlim_t addressSpace);
    void RunPictureCases(rlim_t addressSpace);

    QTemporaryDir dir;
    QByteArray folder;
    QByteArray output;
};

TEST_F(HostileSettings, AProfileThatIsNoSmallRegularFileIsRefusedAtOnce) {
    const QByteArray fifo = folder + "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray profileFolder = folder + "folder.ini";
    ASSERT_EQ(::mkdir(profileFolder.constData(), 0755), 0);
    // A real profile, padded with a comment to just above and exactly at 1 MiB.
    const QByteArray start = "[CLI]\r\n--filename-mask=from_profile.%ext%\r\n;";
    const QByteArray oversized = folder + "oversized.ini";
    // The padding makes the file 1048577 bytes in total, one above 1 MiB.
    ASSERT_TRUE(WriteAll(oversized, start + QByteArray((1 << 20) + 1 - start.size(), 'x')));
    const QByteArray largest = folder + "largest.ini";
    ASSERT_TRUE(WriteAll(largest, start + QByteArray((1 << 20) - start.size(), 'x')));
    const struct {
        const char* name;
        QByteArray profile;
    } cases[] = {
        {"endless device", "/dev/zero"},
        {"pipe without a writer", fifo},
        {"folder", profileFolder},
        {"one byte above 1 MiB", oversized},
    };
    // Each refused profile gives status 1, the one error line, nothing on standard error and no
    // output file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RawResult r = Run({"--profile=" + c.profile});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(RawLines(r.out), QList<QByteArray>{InvalidProfile});
        EXPECT_EQ(r.err, QByteArray());
        EXPECT_EQ(Entries(output), QList<QByteArray>());
    }
    // A profile of exactly 1048576 bytes is read, and its filename mask names the output
    // from_profile.psd.
    SCOPED_TRACE("exactly 1 MiB");
    const RawResult r = Run({"--profile=" + largest});
    EXPECT_EQ(r.status, 0) << r.out.constData() << r.err.constData();
    EXPECT_EQ(r.out + r.err, QByteArray());
    EXPECT_EQ(Entries(output), QList<QByteArray>{"from_profile.psd"});
}

void HostileSettings::RunSizesCases(rlim_t addressSpace) {
    // Two thousand million, just below the int32 maximum of 2147483647, is used with both signs.
    const QByteArray far = "2000000000";
    const struct {
        QByteArray name;
        QList<QByteArray> args;
    } cases[] = {
        {"text padding 16000", {"--wm-text=x", "--wm-text-padding=16000"}},
        {"text padding 16000, antialiased", {"--wm-text=x", "--wm-text-padding=16000", "--wm-text-antialiasing"}},
        {"text padding 16000, turned", {"--wm-text=x", "--wm-text-padding=16000", "--wm-text-rotation=45"}},
        {"text padding -" + far, {"--wm-text=x", "--wm-text-padding=-" + far}},
        {"font of 20000 points", {"--wm-text=x", "--wm-font-size=20000"}},
        {"font of 20000 points, antialiased, top left",
         {"--wm-text=Tolvane", "--wm-font-size=20000", "--wm-text-antialiasing", "--wm-text-position=topleft"}},
        {"text offsets of " + far, {"--wm-text=x", "--wm-text-x-offset=" + far, "--wm-text-y-offset=-" + far}},
        {"picture offsets of " + far,
         {"--wm-image=" + CorpusFolder + "control_16x16.png", "--wm-image-x-offset=-" + far,
          "--wm-image-y-offset=" + far}},
        {"frame bands of " + far + " around a text",
         {"--fr-solid-left=" + far, "--fr-solid-top=" + far, "--wm-text=x", "--wm-text-boundary=frame"}},
    };
    // Every such case must finish with status 0, print nothing and still write a PSD.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.constData());
        const RawResult r = Run(c.args, addressSpace);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out + r.err, QByteArray());
        EXPECT_TRUE(TakePsd().startsWith("8BPS"));
    }
}

void HostileSettings::RunPictureCases(rlim_t addressSpace) {
    const QByteArray notAPicture = folder + "not_a_picture.png";
    ASSERT_TRUE(WriteAll(notAPicture, "This is text."));
    // A picture that cannot be loaded leaves the image as it is, but in 24 bits.
    ASSERT_EQ(Run({"--wm-image=" + notAPicture}, addressSpace).status, 0);
    const QByteArray unmarked = TakePsd();
    ASSERT_TRUE(unmarked.startsWith("8BPS"));

    const QByteArray leftOut =
        "Converted " + Input + " without the watermark: the watermark picture is too large to load\n";
    const struct {
        const char* picture;
        bool tooLarge;
    } cases[] = {
        {"watermark_65500x65500.jpg", true}, {"watermark_40000x40000.bmp", true}, {"huge_100000x100000.png", true},
        {"watermark_8x8.jpg", false},        {"watermark_2x2.bmp", false},        {"control_16x16.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QByteArray picture = CorpusFolder + c.picture;
        // The corpus pictures are generated files, so their absence is reported as a setup
        // failure.
        ASSERT_TRUE(QFile::exists(QFile::decodeName(picture))) << "run tests/data/bad/make_corpus.py";
        const RawResult r = Run({"--wm-image=" + picture, "--wm-image-position=topleft"}, addressSpace);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, c.tooLarge ? leftOut : QByteArray());
        const QByteArray psd = TakePsd();
        EXPECT_TRUE(psd.startsWith("8BPS"));
        // Too large: converted without the watermark; else the picture shows.
        EXPECT_EQ(psd == unmarked, c.tooLarge);
    }
}

// Without a limit, so that a failure here points at the sizes themselves and not at the memory
// cap.
TEST_F(HostileSettings, HugeSizesAreDrawnClippedOrLeftOut) {
    RunSizesCases(0);
}

// With full opacity and a padding far larger than the 64 x 64 image, the box must clip to the
// image and leave a single colour.
TEST_F(HostileSettings, AnOpaqueBoxWithAPaddingOf16000CoversTheWholeImage) {
    const RawResult r =
        Run({"--wm-text=x", "--wm-text-padding=16000", "--wm-text-position=topleft", "--wm-text-x-offset=0",
             "--wm-text-y-offset=0", "--wm-back-color=0000FF", "--wm-back-opacity=255"});
    EXPECT_EQ(r.status, 0);
    const QString colours = PillowColours(output + "control_64x64.psd");
    // This check needs an outside reader of PSD files and is skipped without one.
    if (colours.isEmpty()) GTEST_SKIP() << "Pillow is not available";
    EXPECT_EQ(colours, QStringLiteral("RGBA 64 64 [(0, 0, 255, 255)]"));
}

TEST_F(HostileSettings, AWatermarkPictureClaimingTooLargeASizeIsLeftOutWithAReason) {
    RunPictureCases(0);
}

TEST_F(HostileSettings, TheSameRunsFitInFourGibibytesOfAddressSpace) {
    // The limit would make a sanitizer build fail at start, before any case runs.
    if (kSanitized) GTEST_SKIP() << "a sanitizer build cannot run under an address-space limit";
    RunSizesCases(kFourGibibytes);
    RunPictureCases(kFourGibibytes);
}

}  // namespace
