/*
 * Drives ReadSmallFile through a table of paths built in a temporary folder, one per kind of
 * target: ordinary files at and around a 1 MiB limit, a link, a dangling link, a missing or empty
 * name, a folder, a named pipe and two devices. Each case checks the returned SmallFileRead and
 * then either the size of the bytes read or that the output buffer still holds its sentinel. A
 * second test removes every permission bit from a file to reach the CannotOpen outcome.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/small_file.h"

namespace {

// 1 << 20 is 1048576 bytes; the table probes exactly this size and one byte more.
constexpr qint64 kLimit = 1 << 20;

// Returns the path even when creating or writing fails, because the EXPECTs only report the
// failure and do not stop the test.
QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

TEST(ReadSmallFile, ReadsOnlyRegularFilesUpToTheLimit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath("link");
    const QString small = Write(dir, "small.ini", "[CLI]\r\n");
    ASSERT_TRUE(QFile::link(small, link));
    const QString dangling = dir.filePath("dangling");
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dangling));
    const struct {
        const char* name;
        QString path;
        SmallFileRead result;
        qint64 size;  // of the bytes read
    } cases[] = {
        {"small file", small, SmallFileRead::Read, 7},
        {"empty file", Write(dir, "empty", {}), SmallFileRead::Read, 0},
        {"exactly the limit", Write(dir, "limit", QByteArray(kLimit, ';')), SmallFileRead::Read, kLimit},
        {"one byte more", Write(dir, "over", QByteArray(kLimit + 1, ';')), SmallFileRead::TooLarge, -1},
        {"link to a small file", link, SmallFileRead::Read, 7},
        {"link to nothing", dangling, SmallFileRead::Missing, -1},
        {"missing", dir.filePath("missing"), SmallFileRead::Missing, -1},
        {"empty name", QString(), SmallFileRead::Missing, -1},
        {"folder", dir.path(), SmallFileRead::NotRegular, -1},
        {"pipe without a writer", fifo, SmallFileRead::NotRegular, -1},
        {"endless device", QStringLiteral("/dev/zero"), SmallFileRead::NotRegular, -1},
        {"empty device", QStringLiteral("/dev/null"), SmallFileRead::NotRegular, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is refilled for each case, so any result other than Read can be shown to
        // leave it alone; a size of -1 in the table selects that check.
        QByteArray bytes("untouched");
        EXPECT_EQ(ReadSmallFile(c.path, kLimit, &bytes), c.result);
        if (c.size >= 0)
            EXPECT_EQ(bytes.size(), c.size);
        else
            EXPECT_EQ(bytes, QByteArray("untouched"));
    }
}

TEST(ReadSmallFile, AFileThisUserMayNotReadCannotBeOpened) {
    // With mode 0 the open still succeeds for the superuser, so CannotOpen can only be observed as
    // an ordinary user.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    QTemporaryDir dir;
    const QString path = Write(dir, "secret", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    QByteArray bytes;
    EXPECT_EQ(ReadSmallFile(path, kLimit, &bytes), SmallFileRead::CannotOpen);
}

}  // namespace
