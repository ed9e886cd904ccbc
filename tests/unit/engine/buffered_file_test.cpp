/*
 * Tests the buffered writer by writing, putting single bytes, seeking and closing, then comparing
 * the position and the whole file read back with what was sent. Each case opens a fresh file in
 * its own temporary folder and uses pieces sized around the 1 MiB buffer, so some pieces stay in
 * the buffer, some fill it exactly and some pass it. The file is read only after CloseBufferedFile
 * succeeds. Other cases cover overwriting after a seek, refusing an existing or unreachable path,
 * and refusing everything after a failed write.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "engine_test_support.h"
#include "platform/buffered_file.h"

namespace {
// Byte i is (i * 31 + seed) & 255, so with seed 1 the bytes run 1, 32, 63 and so on; each piece
// gets a different seed, so a dropped, doubled or reordered piece changes the file.
QByteArray Pattern(int64_t count, int seed) {
    QByteArray bytes(count, '\0');
    for (int64_t i = 0; i < count; ++i) bytes[static_cast<qsizetype>(i)] = static_cast<char>((i * 31 + seed) & 255);
    return bytes;
}
}  // namespace

TEST(BufferedFile, KeepsEveryByteAcrossBufferBoundaries) {
    constexpr int64_t kMiB = 1 << 20;
    // Pieces written one after another; sizes around the 1 MiB buffer.
    const struct {
        const char* name;
        std::vector<int64_t> pieces;
    } cases[] = {
        {"nothing", {}},
        {"single bytes", {1, 1, 1}},
        {"just under the buffer", {kMiB - 1, 1, 1}},
        {"exactly the buffer", {kMiB, kMiB}},
        {"over the buffer", {kMiB + 1, 3}},
        {"small then large", {10, 3 * kMiB, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/out.bin";
        BufferedFile* file = CreateBufferedFile(path);
        ASSERT_NE(file, nullptr);
        QByteArray expected;
        int seed = 0;
        for (int64_t size : c.pieces) {
            const QByteArray piece = Pattern(size, ++seed);
            EXPECT_TRUE(WriteBufferedFile(file, piece.constData(), piece.size()));
            expected += piece;
            // The position must count every byte accepted so far, buffered or not: in the "exactly
            // the buffer" case it reads 1048576 and then 2097152.
            EXPECT_EQ(BufferedFilePosition(file), expected.size());
        }
        EXPECT_TRUE(CloseBufferedFile(file));
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

TEST(BufferedFile, SeeksBackAndOverwrites) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.bin";
    BufferedFile* file = CreateBufferedFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(WriteBufferedFile(file, "abcdefgh", 8));
    // Going by the expected file, whence 0 counts from the start, as SEEK_SET does, and the next
    // write replaces "cd" instead of inserting.
    EXPECT_TRUE(SeekBufferedFile(file, 2, 0));
    EXPECT_EQ(BufferedFilePosition(file), 2);
    EXPECT_TRUE(WriteBufferedFile(file, "XY", 2));
    // Offset 0 with whence 2 lands at the end, byte 8, so "!" is appended and the file ends with
    // nine bytes.
    EXPECT_TRUE(SeekBufferedFile(file, 0, 2));
    EXPECT_TRUE(WriteBufferedFile(file, "!", 1));
    EXPECT_TRUE(CloseBufferedFile(file));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("abXYefgh!"));
}

TEST(BufferedFile, NeverOpensAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/taken.bin";
    ASSERT_TRUE(WriteWholeFile(path, "keep"));
    // Creation must fail rather than truncate, so "keep" survives; a path under a folder that does
    // not exist fails as well.
    EXPECT_EQ(CreateBufferedFile(path), nullptr);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("keep"));
    EXPECT_EQ(CreateBufferedFile(dir.path() + "/missing/file.bin"), nullptr);
}

// Image writers put most bytes one at a time between block writes and seeks;
// each byte comes back as putc gives it, and every one lands in its place.
TEST(BufferedFile, PutsSingleBytesAmongBlocks) {
    constexpr int64_t kMiB = 1 << 20;
    const struct {
        const char* name;
        int64_t bytesBefore, block, bytesAfter;
    } cases[] = {
        {"bytes over two buffers", 2 * kMiB + 5, 0, 0},
        {"bytes fill the buffer, then a block", kMiB - 1, 10, 3},
        {"a block, then bytes across the boundary", 0, kMiB - 2, 5},
        {"bytes around a block larger than the buffer", 7, 2 * kMiB, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/out.bin";
        BufferedFile* file = CreateBufferedFile(path);
        ASSERT_NE(file, nullptr);
        const QByteArray before = Pattern(c.bytesBefore, 1);
        const QByteArray block = Pattern(c.block, 2);
        const QByteArray after = Pattern(c.bytesAfter, 3);
        int64_t refused = 0;
        for (const char byte : before)
            if (PutBufferedByte(file, static_cast<unsigned char>(byte)) != static_cast<unsigned char>(byte)) ++refused;
        EXPECT_TRUE(WriteBufferedFile(file, block.constData(), block.size()));
        for (const char byte : after)
            if (PutBufferedByte(file, static_cast<unsigned char>(byte)) != static_cast<unsigned char>(byte)) ++refused;
        EXPECT_EQ(refused, 0);
        EXPECT_EQ(BufferedFilePosition(file), before.size() + block.size() + after.size());
        EXPECT_TRUE(CloseBufferedFile(file));
        EXPECT_EQ(ReadWholeFile(path), before + block + after);
    }
}

// Once the disk has refused a write, every later byte and block is refused
// too, and the close reports the loss.
TEST(BufferedFile, AfterAFailedWriteEveryByteIsRefused) {
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    BufferedFile* file = CreateBufferedFile(dir.path() + "/out.bin");
    ASSERT_NE(file, nullptr);
    // Once the descriptor points at /dev/full, each real write fails with no space left, while the
    // buffer itself still takes bytes.
    ASSERT_GE(dup2(full, file->descriptor), 0);
    close(full);
    constexpr int kMiB = 1 << 20;
    int accepted = 0;
    while (accepted < kMiB && PutBufferedByte(file, 'a') == 'a') ++accepted;
    EXPECT_EQ(accepted, kMiB);  // all still in the buffer
    // The test expects the byte after a full buffer to fail with -1 rather than the byte; from
    // then on blocks fail too, the position reads -1 and close reports the loss.
    EXPECT_EQ(PutBufferedByte(file, 'b'), -1);
    EXPECT_EQ(PutBufferedByte(file, 'c'), -1);
    EXPECT_FALSE(WriteBufferedFile(file, "d", 1));
    EXPECT_EQ(BufferedFilePosition(file), -1);
    EXPECT_FALSE(CloseBufferedFile(file));
}
