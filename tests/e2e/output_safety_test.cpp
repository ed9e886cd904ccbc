// Where the program may write: never over its input, never outside the
// output folder, a replaced output keeps its permission bits, and a
// file-size limit or a quit or hang-up signal during the write leaves no
// temporary file.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>

#include <QTemporaryDir>

#include "file_fixtures.h"
#include "raw_process.h"

namespace {

const QByteArray SmallImage = SOURCE_DIR "/tests/data/bad/control_64x64.png";

// What the child starts with besides its arguments.
struct ChildTerms {
    mode_t umask = 022;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Starts the program with the umask and file-size limit of the terms, no
// core files, and the default action for SIGHUP and SIGQUIT (a runner that
// ignores them would pass that on). The child inherits these from this
// process, which holds them only for the moment of the spawn.
RawChild StartWith(const ChildTerms& terms, const QList<QByteArray>& args, const QByteArray& workDir) {
    const mode_t oldMask = ::umask(terms.umask);
    rlimit oldSize{};
    rlimit oldCore{};
    ::getrlimit(RLIMIT_FSIZE, &oldSize);
    ::getrlimit(RLIMIT_CORE, &oldCore);
    rlimit size = oldSize;
    size.rlim_cur = std::min(terms.fileSizeLimit, oldSize.rlim_max);
    rlimit core = oldCore;
    core.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::setrlimit(RLIMIT_CORE, &core);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    struct sigaction oldHangUp {};
    struct sigaction oldQuit {};
    ::sigaction(SIGHUP, &byDefault, &oldHangUp);
    ::sigaction(SIGQUIT, &byDefault, &oldQuit);

    const RawChild child = StartRaw(args, workDir);

    ::sigaction(SIGHUP, &oldHangUp, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &oldSize);
    ::setrlimit(RLIMIT_CORE, &oldCore);
    ::umask(oldMask);
    return child;
}

RawResult RunWith(const ChildTerms& terms, const QList<QByteArray>& args, const QByteArray& workDir) {
    return FinishRaw(StartWith(terms, args, workDir));
}

// Permission bits of what is at the path (a link itself), -1 when nothing is.
int ModeOf(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

bool IsSymbolicLink(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

ino_t InodeOf(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? info.st_ino : 0;
}

// A temporary folder with the small picture as photo.png and an empty out/.
struct Scene {
    Scene() {
        valid = dir.isValid();
        folder = QFile::encodeName(dir.path()) + '/';
        input = folder + "photo.png";
        output = folder + "out";
        picture = ReadAll(SmallImage);
        valid = valid && !picture.isEmpty() && WriteAll(input, picture) && ::mkdir(output.constData(), 0755) == 0;
    }
    // Every name below the folder, each with its inode, so a test sees any
    // file made, removed or replaced.
    QList<QByteArray> Tree(const QByteArray& below = QByteArray()) const {
        QList<QByteArray> names;
        for (const QByteArray& name : Entries(folder + below)) {
            const QByteArray path = below + name;
            names << path + " " + QByteArray::number(static_cast<qulonglong>(InodeOf(folder + path)));
            struct stat info {};
            if (::lstat((folder + path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) names << Tree(path + '/');
        }
        return names;
    }
    QTemporaryDir dir;
    bool valid = false;
    QByteArray folder, input, output, picture;
};

void ExpectFailure(const RawResult& r, const QByteArray& input, const char* reason) {
    EXPECT_EQ(r.signal, 0);
    EXPECT_FALSE(r.sanitizerReport()) << r.err.constData();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "Conversion stopped\n");
    EXPECT_EQ(r.err, "Cannot convert " + input + ": " + reason + "\n");
}

TEST(OutputSafety, TheInputIsNeverReplaced) {
    const struct {
        const char* name;
        QByteArray outputFolder;  // below the folder; empty for the input's own
        QByteArray mask;          // empty for the default
        QByteArray linkAt;        // a symbolic link made first, below the folder
        QByteArray linkTo;
        QByteArray hardLinkAt;  // a second name of the input made first
    } cases[] = {
        {"the mask names the input", "", "%filename%.png", "", "", ""},
        {"the output folder spelt another way", "out/..", "%filename%.png", "", "", ""},
        {"the output name is a symbolic link to the input", "out", "", "out/photo.psd", "../photo.png", ""},
        {"the mask reaches the input through a linked subfolder", "out", "back/%filename%.png", "out/back", "..", ""},
        {"the output name is a second hard link of the input", "out", "", "", "", "out/photo.psd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.valid);
        if (!c.linkAt.isEmpty()) {
            ASSERT_EQ(::symlink(c.linkTo.constData(), (s.folder + c.linkAt).constData()), 0);
        }
        if (!c.hardLinkAt.isEmpty()) {
            ASSERT_EQ(::link(s.input.constData(), (s.folder + c.hardLinkAt).constData()), 0);
        }
        QList<QByteArray> args{"-q", "-i", s.input};
        if (!c.outputFolder.isEmpty()) args << "-o" << s.folder + c.outputFolder;
        if (!c.mask.isEmpty()) args << "--filename-mask=" + c.mask;
        const QList<QByteArray> before = s.Tree();

        const RawResult r = RunWith({}, args, s.folder);
        ExpectFailure(r, s.input, "the output would replace the input file");
        EXPECT_EQ(ReadAll(s.input), s.picture);
        EXPECT_FALSE(IsSymbolicLink(s.input));
        EXPECT_EQ(s.Tree(), before);
    }
}

TEST(OutputSafety, NothingIsWrittenOutsideTheOutputFolder) {
    const struct {
        const char* name;
        QByteArray mask;  // "FOLDER/" stands for the temporary folder
        bool fromProfile;
    } cases[] = {
        {"a file beside the output folder", "../victim.txt", false},
        {"the input's name beside the output folder", "../%filename%.%ext%", false},
        {"out through an existing subfolder", "sub/../../victim.txt", false},
        {"back in through the parent", "../out/%filename%.%ext%", false},
        {"an absolute path", "FOLDER/victim.txt", false},
        {"a profile that names a file beside the output folder", "../victim.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.valid);
        ASSERT_EQ(::mkdir((s.output + "/sub").constData(), 0755), 0);
        const QByteArray victim = "a file of the user's own";
        ASSERT_TRUE(WriteAll(s.folder + "victim.txt", victim));
        QByteArray mask = c.mask;
        mask.replace("FOLDER/", s.folder);
        QList<QByteArray> args{"-q", "-i", s.input, "-o", s.output};
        if (c.fromProfile) {
            ASSERT_TRUE(WriteAll(s.folder + "profile.ini", "[CLI]\n--filename-mask = " + mask + "\n"));
            args << "--profile=" + s.folder + "profile.ini";
        } else {
            args << "--filename-mask=" + mask;
        }
        const QList<QByteArray> before = s.Tree();

        const RawResult r = RunWith({}, args, s.folder);
        ExpectFailure(r, s.input, "the output name leaves the output folder");
        EXPECT_EQ(ReadAll(s.folder + "victim.txt"), victim);
        EXPECT_EQ(s.Tree(), before);
    }
}

TEST(OutputSafety, AMaskNamingASubfolderOfTheOutputFolderStillWorks) {
    const struct {
        const char* mask;
        const char* written;  // below the output folder
    } cases[] = {
        {"sub/%filename%.%ext%", "sub/photo.psd"},  {"./sub/%filename%.%ext%", "sub/photo.psd"},
        {"sub//%filename%.%ext%", "sub/photo.psd"}, {"..%filename%.%ext%", "..photo.psd"},
        {"sub/..%filename%", "sub/..photo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        Scene s;
        ASSERT_TRUE(s.valid);
        ASSERT_EQ(::mkdir((s.output + "/sub").constData(), 0755), 0);
        const RawResult r =
            RunWith({}, {"-q", "-i", s.input, "-o", s.output, QByteArray("--filename-mask=") + c.mask}, s.folder);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(ReadAll(s.output + "/" + c.written).startsWith("8BPS"));
        EXPECT_FALSE(HasTemporaryFile(s.output));
        EXPECT_EQ(ReadAll(s.input), s.picture);
    }
}

TEST(OutputSafety, AReplacedOutputKeepsItsPermissionBits) {
    const struct {
        const char* name;
        int oldMode;  // -1: no output yet
        mode_t umask;
        int newMode;
    } cases[] = {
        {"private output", 0600, 022, 0600},        {"group-readable output under a strict umask", 0640, 077, 0640},
        {"read-only output", 0444, 022, 0444},      {"executable bits kept as they were", 0755, 022, 0755},
        {"new output, usual umask", -1, 022, 0644}, {"new output, strict umask", -1, 077, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ASSERT_TRUE(s.valid);
        const QByteArray final = s.output + "/photo.psd";
        if (c.oldMode >= 0) {
            ASSERT_TRUE(WriteAll(final, "the old output"));
            ASSERT_EQ(::chmod(final.constData(), static_cast<mode_t>(c.oldMode)), 0);
        }
        ChildTerms terms;
        terms.umask = c.umask;
        const RawResult r = RunWith(terms, {"-q", "-i", s.input, "-o", s.output}, s.folder);
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(ReadAll(final).startsWith("8BPS"));
        EXPECT_EQ(ModeOf(final), c.newMode) << std::oct << ModeOf(final);
        EXPECT_EQ(Entries(s.output), QList<QByteArray>{"photo.psd"});
    }
}

TEST(OutputSafety, AFileSizeLimitIsAnOrdinaryWriteFailure) {
    // The 64 x 64 PSD needs some 16 KB; the limit is what "ulimit -f 8" sets.
    for (const bool oldOutput : {false, true}) {
        SCOPED_TRACE(oldOutput ? "replacing an output" : "a new output");
        Scene s;
        ASSERT_TRUE(s.valid);
        const QByteArray old = "the old output";
        if (oldOutput) {
            ASSERT_TRUE(WriteAll(s.output + "/photo.psd", old));
        }
        ChildTerms terms;
        terms.fileSizeLimit = 8 * 1024;
        const RawResult r = RunWith(terms, {"-q", "-i", s.input, "-o", s.output}, s.folder);
        ExpectFailure(r, s.input, "the PSD file could not be written completely");
        EXPECT_FALSE(HasTemporaryFile(s.output));
        if (oldOutput) {
            EXPECT_EQ(Entries(s.output), QList<QByteArray>{"photo.psd"});
            EXPECT_EQ(ReadAll(s.output + "/photo.psd"), old);
        } else {
            EXPECT_TRUE(Entries(s.output).isEmpty());
        }
    }
}

// Waits until a temporary file appears in the folder (true) or the child
// ends first (false); both are events, so nothing is polled by the clock.
bool WaitForTemporaryFile(const QByteArray& folder, pid_t child) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    // glibc 2.36 declares pidfd_open without C linkage, so the call goes direct.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    bool appeared = false;
    if (watch >= 0 && ended >= 0 && ::inotify_add_watch(watch, folder.constData(), IN_CREATE) >= 0) {
        bool done = HasTemporaryFile(folder);
        appeared = done;
        while (!done) {
            pollfd fds[2] = {{watch, POLLIN, 0}, {ended, POLLIN, 0}};
            if (::poll(fds, 2, 120000) <= 0) break;
            if (fds[0].revents & POLLIN) {
                alignas(inotify_event) char events[4096];
                const ssize_t got = ::read(watch, events, sizeof events);
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    if (event->len > 0 && QByteArray(event->name).startsWith("rastoc")) appeared = done = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            if (!done && (fds[1].revents & POLLIN)) done = true;
        }
    }
    if (watch >= 0) ::close(watch);
    if (ended >= 0) ::close(ended);
    return appeared;
}

TEST(OutputSafety, AQuitOrHangUpDuringTheWriteLeavesNoTemporaryFile) {
    // Big enough that the write lasts well past the moment its file appears.
    constexpr int kSide = 2000;
    Scene s;
    ASSERT_TRUE(s.valid);
    const QByteArray input = s.folder + "big.png";
    ASSERT_TRUE(WriteAll(input, MakePng(kSide, kSide)));
    // One run to the end gives the complete file.
    const RawResult whole = RunWith({}, {"-q", "-i", input, "-o", s.output}, s.folder);
    ASSERT_EQ(whole.status, 0) << whole.err.constData();
    const QByteArray complete = ReadAll(s.output + "/big.psd");
    ASSERT_TRUE(complete.startsWith("8BPS"));
    const QByteArray old = "the old output";

    for (const int signal : {SIGQUIT, SIGHUP}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        // A folder of its own, so what one signal leaves does not count against the next.
        const QByteArray output = s.folder + "out" + QByteArray::number(signal);
        ASSERT_EQ(::mkdir(output.constData(), 0755), 0);
        const QByteArray final = output + "/big.psd";
        // The child is stopped as soon as its temporary file appears; a run
        // that got past the write first does not count, and is tried again.
        bool interrupted = false;
        for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
            ASSERT_TRUE(WriteAll(final, old));
            const RawChild child = StartWith({}, {"-q", "-i", input, "-o", output}, s.folder);
            ASSERT_GT(child.pid, 0);
            const bool appeared = WaitForTemporaryFile(output, child.pid);
            bool writing = false;
            if (appeared && ::kill(child.pid, SIGSTOP) == 0) {
                siginfo_t info{};
                const bool stopped =
                    ::waitid(P_PID, static_cast<id_t>(child.pid), &info, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
                    info.si_code == CLD_STOPPED;
                writing = stopped && HasTemporaryFile(output);
                if (writing) ::kill(child.pid, signal);
                ::kill(child.pid, SIGCONT);
            }
            const RawResult r = FinishRaw(child);
            EXPECT_FALSE(r.sanitizerReport()) << r.err.constData();
            if (writing) {
                EXPECT_EQ(r.signal, signal) << r.status;
                interrupted = true;
            } else {
                EXPECT_EQ(r.status, 0) << r.err.constData();
            }
            EXPECT_FALSE(HasTemporaryFile(output));
            EXPECT_EQ(Entries(output), QList<QByteArray>{"big.psd"});
            // The old file or the whole new one: a signal just as the write
            // ends may still let the rename happen.
            const QByteArray left = ReadAll(final);
            EXPECT_TRUE(left == old || left == complete) << "a partial output of " << left.size() << " bytes";
        }
        EXPECT_TRUE(interrupted) << "every run finished its write before it could be stopped";
    }
}

}  // namespace
