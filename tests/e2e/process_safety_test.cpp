// The process among others: the lock against a second copy belongs to this
// user and is never taken from a file someone planted, closed or failing
// standard streams never send text into a file, and names from the user reach
// the terminal escaped.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <iostream>
#include <optional>

#include "raw_process.h"

namespace {

// Base name of the lock file, used both inside the runtime folder and, with this user's id, in
// /tmp.
const QByteArray LockName = "Tolvane PNG to PSD 2.3";
const QByteArray VersionOutput = "2.3\n";
const QByteArray AnotherCopy = "Another copy of Tolvane PNG to PSD 2.3 is running.\n";
const QByteArray NoSpace = "Cannot write to standard output: No space left on device\n";
// SOURCE_DIR is pasted in front by string-literal joining, so the constant is the absolute path of
// the folder of damaged and odd inputs.
const QByteArray CorpusFolder = SOURCE_DIR "/tests/data/bad/";
const QByteArray NotReadable = "the file is missing or is not a readable PNG image";
// A user id taken to be some user other than the one running the tests; only the root-only cases
// give files or runs to it.
const uid_t OtherUser = 65534;

// The exact standard-error line expected whenever the program finds something unusable at a lock
// path and carries on without the lock.
QByteArray Unguarded(const QByteArray& lockPath) {
    return "Cannot use the lock file " + lockPath + " safely; running without the guard against a second copy.\n";
}

// This user's lock file in the shared folder.
QByteArray TmpLockPath() {
    // Built from geteuid, so each user gets a name of their own in the shared folder: uid 1000
    // gives "/tmp/" + LockName + "-1000.lock".
    return "/tmp/" + LockName + '-' + QByteArray::number(geteuid()) + ".lock";
}

bool IsRoot() {
    return geteuid() == 0;
}

// Reads until read returns 0 or fails; a missing or unreadable file gives an empty array rather
// than an error.
QByteArray ReadAll(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

// fchmod after open because open's mode is masked by the umask and ignored when the file already
// exists, so only this call sets the mode exactly.
bool WriteFile(const QByteArray& path, const QByteArray& bytes, mode_t mode = 0644) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    return ::fchmod(fd, mode) == 0 && ::close(fd) == 0 && ok;
}

// lstat, not stat: a symbolic link is reported as the link itself, which is what lets the tests
// see that a placed link kept its own inode and mode.
std::optional<struct stat> Status(const QByteArray& path) {
    struct stat s {};
    if (::lstat(path.constData(), &s) != 0) return std::nullopt;
    return s;
}

// Holds an exclusive lock on a file, as a running copy does, until it goes out
// of scope. The file is created (mode 0600) when missing.
class HeldLock {
public:
    // O_NOFOLLOW makes the open fail on a symbolic link at the path; read-only access is enough
    // for flock.
    explicit HeldLock(const QByteArray& path) {
        fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // LOCK_NB makes a lock already held elsewhere fail at once instead of waiting; the
        // descriptor is then dropped so held() reports false.
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    // Closing the descriptor is what releases the flock, so the lock lasts exactly as long as the
    // object.
    ~HeldLock() {
        if (fd >= 0) ::close(fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

// What each standard descriptor of the child is at its start.
enum class Stream { Pipe, Closed, Null, Full };

// Defaults give the child /dev/null as input and pipes for both outputs; the tests change single
// fields per case.
struct Launch {
    QList<QByteArray> args;
    QByteArray runtimeDir;  // XDG_RUNTIME_DIR; empty leaves it unset
    QByteArray configDir;   // XDG_CONFIG_HOME
    QByteArray workDir;
    Stream in = Stream::Null;
    Stream out = Stream::Pipe;
    Stream err = Stream::Pipe;
    std::optional<uid_t> user;  // run as this user (the tests must run as root)
};

// Starts the program by hand (fork and exec), so its standard descriptors can
// be closed or point at a full device, and it can run as another user.
RawResult Start(const Launch& launch) {
    // RASTOCCMD_PATH names the executable under test; argv[0] is that same path and argv ends with
    // a null pointer as execve needs.
    const QByteArray program(RASTOCCMD_PATH);
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (const QByteArray& a : launch.args) argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);

    // Both strings must outlive execve, so they are built before fork and pointed into by env.
    const QByteArray runtime = "XDG_RUNTIME_DIR=" + launch.runtimeDir;
    const QByteArray config = "XDG_CONFIG_HOME=" + launch.configDir;
    std::vector<char*> env;
    // Inherited values of the two variables are dropped so only the ones chosen here reach the
    // child; both prefixes are exactly 16 characters.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            env.push_back(*e);
    // An empty runtimeDir leaves the variable out entirely, while the settings variable is always
    // set, even to an empty value.
    if (!launch.runtimeDir.isEmpty()) env.push_back(const_cast<char*>(runtime.constData()));
    env.push_back(const_cast<char*>(config.constData()));
    env.push_back(nullptr);

    RawResult failed;
    int outPipe[2];
    int errPipe[2];
    // Both pipes are close-on-exec; dup2 gives the copies on 1 and 2 no such flag, so only the
    // standard descriptors survive into the program.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return failed;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return failed;
    }
    const Stream streams[3] = {launch.in, launch.out, launch.err};
    // Input has no pipe (-1), so a Stream::Pipe asked for on descriptor 0 falls to the last branch
    // and opens /dev/null.
    const int pipes[3] = {-1, outPipe[1], errPipe[1]};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        for (int fd = 0; fd < 3; ++fd) {
            // A closed standard descriptor lets the program's own first open reuse that number,
            // which is what the closed-descriptor cases probe.
            if (streams[fd] == Stream::Closed) {
                ::close(fd);
            } else if (streams[fd] == Stream::Pipe && pipes[fd] >= 0) {
                if (::dup2(pipes[fd], fd) != fd) ::_exit(125);
            } else {
                const char* path = streams[fd] == Stream::Full ? "/dev/full" : "/dev/null";
                // Descriptor 0 is opened for reading and 1 and 2 for writing; /dev/full makes
                // every write fail with no space left.
                const int opened = ::open(path, fd == 0 ? O_RDONLY : O_WRONLY);
                if (opened < 0) ::_exit(125);
                // A lower descriptor closed above is taken first: move it and close it again.
                if (opened != fd) {
                    if (::dup2(opened, fd) != fd) ::_exit(125);
                    ::close(opened);
                }
            }
        }
        // The exit codes 125, 126 and 127 tell a failed setup, a failed user switch and a failed
        // execve apart in the status.
        if (!launch.workDir.isEmpty() && ::chdir(launch.workDir.constData()) != 0) ::_exit(125);
        if (launch.user) {
            // Groups are dropped and the group set before setuid, because once the user id is no
            // longer root neither call is allowed; the group id reuses the user id's number.
            if (::setgroups(0, nullptr) != 0 || ::setgid(*launch.user) != 0 || ::setuid(*launch.user) != 0)
                ::_exit(126);
        }
        ::execve(program.constData(), argv.data(), env.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent has closed its write ends above, so the read ends reach end of file once the
    // child and anything it started have exited.
    RawChild child;
    child.pid = pid;
    child.outFd = outPipe[0];
    child.errFd = errPipe[0];
    return FinishRaw(child);
}

// A temporary folder with a private runtime folder (the lock's usual place)
// and a settings folder.
class ProcessSafety : public ::testing::Test {
protected:
    // The runtime folder is made 0700 so it counts as private; "out" is the output folder the
    // conversion cases expect to fill.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toUtf8() + '/';
        runtime = folder + "run";
        ASSERT_EQ(::mkdir(runtime.constData(), 0700), 0);
        ASSERT_EQ(::mkdir((folder + "config").constData(), 0700), 0);
        ASSERT_EQ(::mkdir((folder + "out").constData(), 0700), 0);
    }

    // Each run gets its own runtime and settings folders and starts in the temporary folder, so a
    // relative runtime path resolves inside it.
    Launch Program(const QList<QByteArray>& args) const {
        Launch launch;
        launch.args = args;
        launch.runtimeDir = runtime;
        launch.configDir = folder + "config";
        launch.workDir = folder;
        return launch;
    }

    // Where a run with the private runtime folder keeps its lock.
    QByteArray RuntimeLockPath() const { return runtime + '/' + LockName + ".lock"; }

    QTemporaryDir dir;
    QByteArray folder;
    QByteArray runtime;
};

// The first run creates the lock; the file is expected to be regular, 0600, owned by this user and
// left empty.
TEST_F(ProcessSafety, TheLockIsAnEmptyPrivateFileAndOnlyAHeldOneMeansAnotherCopy) {
    RawResult r = Start(Program({"-v"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, VersionOutput);
    EXPECT_EQ(r.err, QByteArray());
    const auto lock = Status(RuntimeLockPath());
    ASSERT_TRUE(lock);
    EXPECT_TRUE(S_ISREG(lock->st_mode));
    EXPECT_EQ(lock->st_mode & 07777, 0600u);
    EXPECT_EQ(lock->st_uid, geteuid());
    EXPECT_EQ(lock->st_size, 0);

    {
        // Holding the same file stands in for a running copy: the second run must stop with status
        // 3 and only the one line on standard error.
        HeldLock second(RuntimeLockPath());
        ASSERT_TRUE(second.held());
        r = Start(Program({"-v"}));
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, AnotherCopy);
    }

    // A lock file of this user left with a looser mode is used and made private.
    ASSERT_EQ(::chmod(RuntimeLockPath().constData(), 0644), 0);
    // The lock is no longer held here, so an existing file alone must not count as another copy.
    r = Start(Program({"-v"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(Status(RuntimeLockPath())->st_mode & 07777, 0600u);
}

TEST_F(ProcessSafety, NothingPlantedAtTheLockNameIsFollowedOrTakenForAnotherCopy) {
    const QByteArray lockPath = RuntimeLockPath();
    const QByteArray target = folder + "target";
    // Each case puts something other than a private regular file at the lock path; the run must go
    // on unguarded and leave that thing untouched.
    const struct {
        const char* name;
        bool targetExists;  // the plant leads to a file of this user with content "keep"
        bool (*plant)(const QByteArray& lockPath, const QByteArray& target);
    } cases[] = {
        {"link to a missing file", false,
         [](const QByteArray& l, const QByteArray& t) { return ::symlink(t.constData(), l.constData()) == 0; }},
        {"link to a file", true,
         [](const QByteArray& l, const QByteArray& t) { return ::symlink(t.constData(), l.constData()) == 0; }},
        {"hard link to a file", true,
         [](const QByteArray& l, const QByteArray& t) { return ::link(t.constData(), l.constData()) == 0; }},
        {"folder", false, [](const QByteArray& l, const QByteArray&) { return ::mkdir(l.constData(), 0700) == 0; }},
        {"FIFO without a writer", false,
         [](const QByteArray& l, const QByteArray&) { return ::mkfifo(l.constData(), 0600) == 0; }},
    };
    // The target is removed at the end of each pass, so it exists only for cases that write it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.targetExists) {
            ASSERT_TRUE(WriteFile(target, "keep", 0644));
        }
        ASSERT_TRUE(c.plant(lockPath, target));
        const auto planted = Status(lockPath);
        ASSERT_TRUE(planted);

        const RawResult r = Start(Program({"-v"}));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, VersionOutput);
        EXPECT_EQ(r.err, Unguarded(lockPath));

        const auto after = Status(lockPath);
        ASSERT_TRUE(after);
        // Same inode and mode as before means the program neither replaced, removed nor changed
        // the node; with lstat a link is compared as the link.
        EXPECT_EQ(after->st_mode, planted->st_mode);
        EXPECT_EQ(after->st_ino, planted->st_ino);
        // Through a link or a hard link the program must not have written into the target or
        // changed its mode, and a missing target must not have been created.
        if (c.targetExists) {
            EXPECT_EQ(ReadAll(target), "keep");
            EXPECT_EQ(Status(target)->st_mode & 07777, 0644u);
        } else {
            EXPECT_FALSE(Status(target));
        }
        if (S_ISDIR(after->st_mode))
            ::rmdir(lockPath.constData());
        else
            ::unlink(lockPath.constData());
        ::unlink(target.constData());
    }

    // A link to a lock that another copy holds is not followed either.
    ASSERT_EQ(::symlink(target.constData(), lockPath.constData()), 0);
    // The target is created and locked directly; if the program followed the link it would see a
    // held lock and report another copy instead of running unguarded.
    HeldLock other(target);
    ASSERT_TRUE(other.held());
    const RawResult r = Start(Program({"-v"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, Unguarded(lockPath));
}

// The file is regular and held, so only its owner marks it as not this user's lock; the run must
// neither wait for it nor claim another copy.
TEST_F(ProcessSafety, ALockFileOfAnotherUserNeverLocksThisUserOut) {
    if (!IsRoot()) GTEST_SKIP() << "giving a file to another user needs root";
    // Another user's lock file, held, in this user's runtime folder.
    const QByteArray lockPath = RuntimeLockPath();
    ASSERT_TRUE(WriteFile(lockPath, QByteArray(), 0600));
    ASSERT_EQ(::chown(lockPath.constData(), OtherUser, OtherUser), 0);
    HeldLock other(lockPath);
    ASSERT_TRUE(other.held());

    const RawResult r = Start(Program({"-v"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, VersionOutput);
    EXPECT_EQ(r.err, Unguarded(lockPath));
    // Owner and mode unchanged show the program did not take over or tighten another user's file.
    EXPECT_EQ(Status(lockPath)->st_uid, OtherUser);
    EXPECT_EQ(Status(lockPath)->st_mode & 07777, 0600u);
}

// The cases that use this user's real lock file in /tmp. They take a lock of
// their own first, so that no two of them (from any build) run at once, and
// are skipped while a copy of the program really runs for this user.
class SharedTmpFallback : public ProcessSafety {
protected:
    // Blocks without LOCK_NB until no other test process holds the serial file, so the cases that
    // share the real /tmp lock run one at a time.
    void SetUp() override {
        ProcessSafety::SetUp();
        serialFd = ::open("/tmp/rastoccmd-e2e-shared-tmp.serial", O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        ASSERT_GE(serialFd, 0);
        ASSERT_EQ(::flock(serialFd, LOCK_EX), 0);
        // A free lock file of this user may be used by the tests; a held one means a real copy is
        // running, and anything else at the path would change what the tests see.
        const auto existing = Status(TmpLockPath());
        if (existing && S_ISREG(existing->st_mode) && existing->st_uid == geteuid()) {
            HeldLock probe(TmpLockPath());
            if (!probe.held()) GTEST_SKIP() << "a copy of the program is running for this user";
        } else if (existing) {
            GTEST_SKIP() << "something that is no lock file of this user is at " << TmpLockPath().constData();
        }
    }
    // Runs even after a skip in SetUp, so closing here always releases the serial lock.
    void TearDown() override {
        if (serialFd >= 0) ::close(serialFd);
    }

    // The run used the lock file in /tmp, which is a private, empty file of this user.
    void ExpectTmpLockUsed() const {
        const auto lock = Status(TmpLockPath());
        ASSERT_TRUE(lock);
        EXPECT_TRUE(S_ISREG(lock->st_mode));
        EXPECT_EQ(lock->st_mode & 07777, 0600u);
        EXPECT_EQ(lock->st_uid, geteuid());
        EXPECT_EQ(lock->st_size, 0);
    }

    int serialFd = -1;
};

// Every runtime folder here is unsuitable, so the run must use the /tmp lock silently and create
// nothing in the runtime folders.
TEST_F(SharedTmpFallback, ARuntimeFolderThatIsNotPrivateLeavesTheLockInTmp) {
    const QByteArray shared = folder + "shared";
    const QByteArray plainFile = folder + "plain";
    ASSERT_TRUE(WriteFile(plainFile, "x"));
    const struct {
        const char* name;
        QByteArray runtimeDir;
        mode_t mode;    // the folder to make, 0 for none
        bool foreign;   // the folder belongs to another user
        bool heldLock;  // the folder holds a lock file that another process holds
    } cases[] = {
        {"unset", QByteArray(), 0, false, false},
        {"relative", "run", 0, false, false},
        {"missing", folder + "missing", 0, false, false},
        {"a file", plainFile, 0, false, false},
        {"writable by everyone", shared, 0777, false, false},
        {"shared, with a held lock", shared, 01777, false, true},
        {"of another user", shared, 0700, true, false},
        {"of another user, with a held lock", shared, 01777, true, true},
    };
    // "relative" names "run", which from the working folder is the private runtime folder itself,
    // yet a relative path must still be refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreign && !IsRoot()) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        std::optional<HeldLock> other;
        if (c.mode != 0) {
            // mkdir's mode is masked by the umask, so chmod afterwards sets 0777 or 01777 exactly.
            ASSERT_EQ(::mkdir(shared.constData(), 0700), 0);
            ASSERT_EQ(::chmod(shared.constData(), c.mode), 0);
            if (c.heldLock) {
                // The lock is created before chown, so it stays this user's file inside a folder
                // that then belongs to another user.
                other.emplace(shared + '/' + LockName + ".lock");
                ASSERT_TRUE(other->held());
            }
            if (c.foreign) {
                ASSERT_EQ(::chown(shared.constData(), OtherUser, OtherUser), 0);
            }
        }
        Launch launch = Program({"-v"});
        launch.runtimeDir = c.runtimeDir;
        const RawResult r = Start(launch);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, VersionOutput);
        EXPECT_EQ(r.err, QByteArray());
        ExpectTmpLockUsed();
        // Nothing may appear in the private runtime folder, because the launch points elsewhere.
        EXPECT_TRUE(Entries(runtime).isEmpty());
        if (c.mode != 0) {
            // One entry is the held lock made above; any other count means the program created
            // something in the unsuitable folder.
            EXPECT_EQ(Entries(shared).size(), c.heldLock ? 1 : 0);
            other.reset();
            ::unlink((shared + '/' + LockName + ".lock").constData());
            // rmdir succeeds only on an empty folder, so it also confirms nothing else was left
            // behind.
            ASSERT_EQ(::rmdir(shared.constData()), 0);
        }
    }

    // The file in /tmp is the lock itself: a copy holding it is another copy.
    HeldLock second(TmpLockPath());
    // A missing runtime folder sends the run to /tmp, where the held file must count as another
    // copy with status 3.
    ASSERT_TRUE(second.held());
    Launch launch = Program({"-v"});
    launch.runtimeDir = folder + "missing";
    const RawResult r = Start(launch);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, AnotherCopy);
}

TEST_F(SharedTmpFallback, SomethingPlantedAtThisUsersNameInTmpLeavesTheRunUnguarded) {
    const QByteArray lockPath = TmpLockPath();
    const QByteArray target = folder + "target";
    ::unlink(lockPath.constData());  // the fixture made sure no copy holds it
    const struct {
        const char* name;
        bool needsRoot;
        bool (*plant)(const QByteArray& lockPath, const QByteArray& target);
    } cases[] = {
        {"link", false,
         [](const QByteArray& l, const QByteArray& t) { return ::symlink(t.constData(), l.constData()) == 0; }},
        {"folder of another user", true,
         [](const QByteArray& l, const QByteArray&) {
             // mkdir's 0755 may be narrowed by the umask, but the folder's owner is what makes it
             // unusable.
             return ::mkdir(l.constData(), 0755) == 0 && ::chown(l.constData(), OtherUser, OtherUser) == 0;
         }},
        {"file of another user", true,
         [](const QByteArray& l, const QByteArray&) {
             // A regular file of another user at this user's name: it is held below, so a run that
             // took it for a lock would report another copy.
             return WriteFile(l, QByteArray(), 0644) && ::chown(l.constData(), OtherUser, OtherUser) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !IsRoot()) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        ASSERT_TRUE(c.plant(lockPath, target));
        const auto planted = Status(lockPath);
        ASSERT_TRUE(planted);
        std::optional<HeldLock> other;
        // Only the regular file can be held; the link leads to a missing target and the folder
        // cannot be opened by HeldLock.
        if (S_ISREG(planted->st_mode)) {
            other.emplace(lockPath);
            ASSERT_TRUE(other->held());
        }
        Launch launch = Program({"-v"});
        // Cleared, so the variable is left unset and the run has only the /tmp name to use.
        launch.runtimeDir.clear();
        const RawResult r = Start(launch);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, VersionOutput);
        EXPECT_EQ(r.err, Unguarded(lockPath));
        const auto after = Status(lockPath);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->st_ino, planted->st_ino);
        EXPECT_EQ(after->st_uid, planted->st_uid);
        EXPECT_EQ(after->st_mode, planted->st_mode);
        // The target never exists in these cases, so its absence shows the link was not followed
        // to create a file.
        EXPECT_FALSE(Status(target));
        other.reset();
        if (S_ISDIR(after->st_mode))
            ::rmdir(lockPath.constData());
        else
            ::unlink(lockPath.constData());
    }
}

// Whether another user may run the program: every folder on its path must be
// searchable by others and the file executable by them.
bool OthersCanRun(const QByteArray& program) {
    // Walks up one path component at a time with lastIndexOf: "/a/b/prog" checks "/a/b/prog",
    // "/a/b" and "/a"; a slash at position 0 or none ends the walk without checking further.
    QByteArray path = program;
    for (;;) {
        const auto s = Status(path);
        // lstat is used, so a symbolic link on the path is judged by its own mode.
        if (!s || (s->st_mode & S_IXOTH) == 0) return false;
        const qsizetype slash = path.lastIndexOf('/');
        if (slash <= 0) return true;
        path.truncate(slash);
    }
}

TEST_F(SharedTmpFallback, AnotherUsersRunningCopyNeverLocksThisUserOut) {
    if (!IsRoot()) GTEST_SKIP() << "running as a second user needs root";
    if (!OthersCanRun(RASTOCCMD_PATH)) GTEST_SKIP() << "the program is not reachable by another user";
    // Root's copy runs: it holds its lock in /tmp and one in a shared runtime folder.
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    const QByteArray shared = folder + "shared";
    ASSERT_EQ(::mkdir(shared.constData(), 0700), 0);
    ASSERT_EQ(::chmod(shared.constData(), 01777), 0);
    // Root's copy holds both its /tmp lock and a lock in the shared folder, the two places the
    // other user's run might look.
    HeldLock rootCopy(TmpLockPath());
    ASSERT_TRUE(rootCopy.held());
    HeldLock rootCopyShared(shared + '/' + LockName + ".lock");
    ASSERT_TRUE(rootCopyShared.held());

    // The other user's /tmp name differs only in the uid, so root's held lock must not block it.
    const QByteArray otherLock = "/tmp/" + LockName + '-' + QByteArray::number(OtherUser) + ".lock";
    const bool otherLockExisted = Status(otherLock).has_value();
    const QByteArray config = folder + "config-other";
    // The other user gets a settings folder it owns; the private one belongs to root.
    ASSERT_EQ(::mkdir(config.constData(), 0700), 0);
    ASSERT_EQ(::chown(config.constData(), OtherUser, OtherUser), 0);
    // With no runtime folder and with the shared one, which is not private to the other user, the
    // run must fall back to its own /tmp lock and succeed.
    for (const QByteArray& runtimeDir : {QByteArray(), shared}) {
        SCOPED_TRACE(runtimeDir.isEmpty() ? "no runtime folder" : "shared runtime folder");
        Launch launch = Program({"-v"});
        launch.runtimeDir = runtimeDir;
        launch.configDir = config;
        // The working folder is "/" so chdir does not depend on access to the temporary folder.
        launch.workDir = "/";
        launch.user = OtherUser;
        const RawResult r = Start(launch);
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out, VersionOutput);
        EXPECT_EQ(r.err, QByteArray());
        const auto lock = Status(otherLock);
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->st_uid, OtherUser);
    }
    // The other user's lock file is removed only when this test created it.
    if (!otherLockExisted) ::unlink(otherLock.constData());
}

TEST_F(ProcessSafety, ClosedStandardDescriptorsNeverSendConsoleTextIntoAFile) {
    // The debug run writes several console lines, so any that landed in the lock file or in a PSD
    // would show up below.
    const QByteArray good = CorpusFolder + "control_16x16.png";
    const QByteArray broken = CorpusFolder + "truncated_in_idat.png";
    const QByteArray out = folder + "out";
    const struct {
        const char* name;
        Stream in, out, err;
        QList<QByteArray> args;
        int status;
        // Status 2 is a file that could not be converted and 1 a refused command line.
        int outputs;  // PSDs expected in the output folder
    } cases[] = {
        {"all three closed, version", Stream::Closed, Stream::Closed, Stream::Closed, {"-v"}, 0, 0},
        {"all three closed, conversion",
         Stream::Closed,
         Stream::Closed,
         Stream::Closed,
         {"-d", "-i", good, "-o", out},
         0,
         1},
        {"output closed, conversion", Stream::Null, Stream::Closed, Stream::Pipe, {"-i", good, "-o", out}, 0, 1},
        {"error closed, failing file", Stream::Null, Stream::Pipe, Stream::Closed, {"-i", broken, "-o", out}, 2, 0},
        {"input and output closed, refused with pause",
         Stream::Closed,
         Stream::Closed,
         Stream::Pipe,
         {"-p", "-i"},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch = Program(c.args);
        launch.in = c.in;
        launch.out = c.out;
        launch.err = c.err;
        const RawResult r = Start(launch);
        EXPECT_EQ(r.status, c.status) << r.err.constData();
        EXPECT_FALSE(r.sanitizerReport());
        // An empty lock file means no console text reached it, even when it took a standard
        // descriptor number left closed.
        const auto lock = Status(RuntimeLockPath());
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->st_size, 0);
        const QList<QByteArray> psds = Entries(out);
        ASSERT_EQ(psds.size(), c.outputs);
        for (const QByteArray& psd : psds) {
            const QByteArray bytes = ReadAll(out + '/' + psd);
            // Every output must begin with the PSD signature and hold no console text, which would
            // carry the program's name.
            EXPECT_TRUE(bytes.startsWith("8BPS"));
            EXPECT_FALSE(bytes.contains("Tolvane"));
            ::unlink((out + '/' + psd).constData());
        }
        // With standard error piped, each case must stay silent there.
        if (c.err == Stream::Pipe) {
            EXPECT_EQ(r.err, QByteArray());
        }
    }
}

// Standard output goes to /dev/full in every case, so each write to it fails with no space left.
TEST_F(ProcessSafety, AFailedWriteToStandardOutputEndsWithStatus1) {
    const QByteArray good = CorpusFolder + "control_16x16.png";
    const QByteArray out = folder + "out";
    const struct {
        const char* name;
        QList<QByteArray> args;
        Stream err;
        int status;
        QByteArray errText;
        int outputs;
    } cases[] = {
        {"version", {"-v"}, Stream::Pipe, 1, NoSpace, 0},
        {"help", {"-h"}, Stream::Pipe, 1, NoSpace, 0},
        {"refused command line", {"-i"}, Stream::Pipe, 1, NoSpace, 0},
        // The file is converted, but the run's report never arrived.
        {"conversion", {"-i", good, "-o", out}, Stream::Pipe, 1, NoSpace, 1},
        {"debug conversion", {"-d", "-i", good, "-o", out}, Stream::Pipe, 1, NoSpace, 1},
        {"error output full too", {"-v"}, Stream::Full, 1, QByteArray(), 0},
        // A quiet conversion writes nothing to standard output.
        {"quiet conversion", {"-q", "-i", good, "-o", out}, Stream::Pipe, 0, QByteArray(), 1},
    };
    // PSDs are removed after each pass so the count stays per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch launch = Program(c.args);
        launch.out = Stream::Full;
        launch.err = c.err;
        const RawResult r = Start(launch);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.errText);
        const QList<QByteArray> psds = Entries(out);
        EXPECT_EQ(psds.size(), c.outputs);
        for (const QByteArray& psd : psds) ::unlink((out + '/' + psd).constData());
    }
}

// Each input is a non-PNG file under an awkward name, so conversion fails with status 2 and the
// name is printed in both output streams.
TEST_F(ProcessSafety, ControlCharactersInAFileNameArePrintedAsEscapes) {
    // The same content is written under every name, so only the name varies between cases.
    const QByteArray text = ReadAll(CorpusFolder + "text_renamed.png");
    const struct {
        const char* name;
        QByteArray file;
        QByteArray printed;
    } cases[] = {
        {"newline", "two\nlines.png", "two\\nlines.png"},
        {"clear screen and bell", "\x1b[2J\a.png", "\\x1b[2J\\x07.png"},
        {"tab, return and delete", "a\tb\rc\x7f.png", "a\\tb\\rc\\x7f.png"},
        {"C1 control",
         "csi\xC2\x9B"
         "2J.png",
         "csi\\u009b2J.png"},
        {"UTF-8 and a backslash as they are", "caf\xC3\xA9\\n.png", "caf\xC3\xA9\\n.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray input = folder + c.file;
        ASSERT_TRUE(WriteFile(input, text));
        const RawResult r = Start(Program({"-d", "-i", input, "-o", folder + "out"}));
        EXPECT_EQ(r.status, 2);
        // One reason line, the name escaped in it.
        EXPECT_EQ(r.err, "Cannot convert " + folder + c.printed + ": " + NotReadable + "\n");
        const QList<QByteArray> lines = RawLines(r.out);
        EXPECT_TRUE(lines.contains("Input: " + folder + c.printed)) << r.out.constData();
        EXPECT_TRUE(lines.contains("Processing: " + folder + c.printed)) << r.out.constData();
        // Newline is left out because it separates lines; the other controls must never appear raw
        // in either stream.
        for (const char control : {'\x1b', '\a', '\r', '\t', '\x7f'}) {
            EXPECT_FALSE(r.out.contains(control)) << int(control);
            EXPECT_FALSE(r.err.contains(control)) << int(control);
        }
        ::unlink(input.constData());
    }
}

// Texts from the command line are escaped in the same way as file names.
TEST_F(ProcessSafety, ControlCharactersInTextsFromTheUserArePrintedAsEscapes) {
    const QByteArray good = CorpusFolder + "control_16x16.png";
    {
        SCOPED_TRACE("a conversion type");
        // The invalid type fails the run with status 1, after the escaped type has been printed.
        const RawResult r = Start(Program({"-d", "-i", good, "-o", folder + "out", "-c", "ps\nd"}));
        EXPECT_EQ(r.status, 1);
        const QList<QByteArray> lines = RawLines(r.out);
        EXPECT_TRUE(lines.contains("Conversion: ps\\nd")) << r.out.constData();
        EXPECT_EQ(lines.value(lines.size() - 1), "Error: Invalid conversion type");
    }
    {
        SCOPED_TRACE("a filename mask");
        // The mask carries an escape sequence and a bell; the conversion succeeds with it.
        const RawResult r =
            Start(Program({"-d", "-i", good, "-o", folder + "out", "--filename-mask=x\x1b]0;title\a.psd"}));
        EXPECT_EQ(r.status, 0) << r.err.constData();
        const QList<QByteArray> lines = RawLines(r.out);
        EXPECT_TRUE(lines.contains("Filename Mask: x\\x1b]0;title\\x07.psd")) << r.out.constData();
        EXPECT_TRUE(lines.contains("Saving As: " + folder + "out/x\\x1b]0;title\\x07.psd")) << r.out.constData();
        EXPECT_FALSE(r.out.contains('\x1b'));
        EXPECT_FALSE(r.out.contains('\a'));
        // Escaping affects only what is printed: the saved file keeps the raw bytes of the mask.
        EXPECT_EQ(Entries(folder + "out"), QList<QByteArray>{"x\x1b]0;title\a.psd"});
    }
}

}  // namespace
