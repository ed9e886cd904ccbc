/*
 * Runs whole conversions from PNG to PSD through ConvertCurrentFile and checks the files on disk,
 * the job fields that are filled and the ConvertError reported. Each case builds its own
 * EngineRun, writes a fixture or a crafted input, may change the depth or the filename mask, then
 * converts and lists the output folder. ExpectPsd checks a written file with the project's PSD
 * reader and, when present, with Pillow. Failure cases require that no new file appears, and the
 * disk-full cases require that an older output survives unchanged.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <csignal>

#include "batch/job.h"
#include "engine/pipeline.h"
#include "engine_test_support.h"
#include "png_fixtures.h"
#include "psd_reader.h"
#include "settings/settings.h"

namespace {
const QByteArray kOldOutput = "an older output";

// Checks the PSD at path holds exactly the expected picture, by our reader
// and by Pillow.
void ExpectPsd(const QString& path, int width, int height, const std::vector<uint8_t>& rgba) {
    PsdPicture psd;
    QString problem;
    ASSERT_TRUE(ReadPsd(ReadWholeFile(path), &psd, &problem)) << problem.toStdString();
    // The file must be version 1 with 8 bits per channel in RGB mode with four channels, so alpha
    // is stored.
    EXPECT_EQ(psd.version, 1);
    EXPECT_EQ(psd.channels, 4);
    EXPECT_EQ(psd.depth, 8);
    EXPECT_EQ(psd.colourMode, 3);  // RGB
    EXPECT_EQ(psd.width, width);
    EXPECT_EQ(psd.height, height);
    EXPECT_TRUE(psd.rgba == rgba) << "pixels differ (our reader)";

    // Without Pillow, only the project's own reader judges the file.
    if (PillowMissing()) return;
    QString mode;
    int pillowWidth = 0, pillowHeight = 0;
    QByteArray pillowRgba;
    ASSERT_TRUE(ReadWithPillow(path, &mode, &pillowWidth, &pillowHeight, &pillowRgba));
    EXPECT_EQ(mode, QString("RGBA"));
    EXPECT_EQ(pillowWidth, width);
    EXPECT_EQ(pillowHeight, height);
    EXPECT_TRUE(pillowRgba == QByteArray(reinterpret_cast<const char*>(rgba.data()), rgba.size()))
        << "pixels differ (Pillow)";
}

// A PNG start whose IHDR claims the size; the rest is not image data.
QByteArray PngHead(uint32_t width, uint32_t height) {
    // Builds the signature and the IHDR type, then width and height as big-endian 32-bit values
    // (width 40 gives bytes 00 00 00 28), then the remaining header fields and 64 filler bytes, so
    // decoding past the size must fail.
    QByteArray head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) head.append(static_cast<char>(value >> shift & 255));
    return head + QByteArray("\x08\x06\0\0\0", 5) + QByteArray(64, 'x');
}
}  // namespace

TEST(ConvertCurrentFile, WritesEveryPngKindAsRgbaPsd) {
    const struct {
        PngKind kind;
        int width, height;
    } cases[] = {
        {PngKind::Rgba, 37, 23},  {PngKind::Rgb, 37, 23},    {PngKind::PaletteTransparent, 37, 23},
        {PngKind::Grey1, 37, 23}, {PngKind::Grey, 37, 23},   {PngKind::GreyAlpha, 37, 23},
        {PngKind::Rgb16, 37, 23}, {PngKind::Rgba16, 37, 23}, {PngKind::Grey16, 37, 23},
        {PngKind::Rgba, 1, 1},    {PngKind::Rgba, 300, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << PngKindName(c.kind) << " " << c.width << "x" << c.height);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), c.kind, c.width, c.height));
        // The error starts as CannotRead, so the test can see that Convert set it to None.
        ConvertError error = ConvertError::CannotRead;
        ASSERT_TRUE(run.Convert(&error));
        EXPECT_EQ(error, ConvertError::None);
        EXPECT_EQ(run.OutputNames(), QStringList{"in.psd"});
        // With automatic depth, the job records the depth as loaded and settles on 32 bits for
        // PSD.
        EXPECT_EQ(ConversionJob.sourceBitDepth, FixtureLoadedDepth(c.kind));
        EXPECT_EQ(ConversionJob.outputBitDepth, 32);
        EXPECT_EQ(ConversionJob.imageWidth, c.width);
        EXPECT_EQ(ConversionJob.imageHeight, c.height);
        EXPECT_EQ(ConversionJob.finalOutputPath, run.OutputPath());
        ExpectPsd(run.OutputPath(), c.width, c.height, FixtureRgba(c.kind, c.width, c.height));
    }
}

TEST(ConvertCurrentFile, AlwaysWritesFourChannelsWhateverTheDepth) {
    // Depths of the conversion table other than 32 still reach DevIL as 32 bits.
    const struct {
        int depth;
        bool exact;
    } cases[] = {{32, true}, {24, true}, {8, false}, {1, false}};
    // Only 32 and 24 must keep the fixture's pixels exactly; 8 and 1 are not expected to, so for
    // them only the shape and channel count are checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgb, 37, 23));
        ConversionJob.automaticDepth = 0;
        ConversionJob.outputBitDepth = c.depth;
        ASSERT_TRUE(run.Convert(nullptr));
        PsdPicture psd;
        ASSERT_TRUE(ReadPsd(ReadWholeFile(run.OutputPath()), &psd, nullptr));
        EXPECT_EQ(psd.channels, 4);
        EXPECT_EQ(psd.width, 37);
        EXPECT_EQ(psd.height, 23);
        if (c.exact) {
            EXPECT_TRUE(psd.rgba == FixtureRgba(PngKind::Rgb, 37, 23));
        }
    }
}

TEST(ConvertCurrentFile, UnlistedOutputDepthFailsAndWritesNothing) {
    // Depths missing from the conversion table fail with StageFailed before any file is written.
    for (int depth : {0, 7, 33, 64, -1}) {
        SCOPED_TRACE(depth);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgba, 37, 23));
        ConversionJob.automaticDepth = 0;
        ConversionJob.outputBitDepth = depth;
        ConvertError error = ConvertError::None;
        EXPECT_FALSE(run.Convert(&error));
        EXPECT_EQ(error, ConvertError::StageFailed);
        EXPECT_TRUE(run.OutputNames().isEmpty());
    }
}

TEST(ConvertCurrentFile, UnreadableInputFailsAndWritesNothing) {
    const struct {
        const char* name;
        QByteArray bytes;
        bool create;
    } cases[] = {
        {"missing file", {}, false},
        {"empty file", {}, true},
        {"text file", "not a picture at all, just some words", true},
        {"header only, claims 40 x 30", PngHead(40, 30), true},
        {"zero width", PngHead(0, 30), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRun run;
        if (c.create) {
            ASSERT_TRUE(WriteWholeFile(run.InputPath(), c.bytes));
        }
        ConvertError error = ConvertError::None;
        EXPECT_FALSE(run.Convert(&error));
        EXPECT_EQ(error, ConvertError::CannotRead);
        EXPECT_TRUE(run.OutputNames().isEmpty());
        EXPECT_TRUE(ConversionJob.finalOutputPath.isEmpty());
    }
}

TEST(ConvertCurrentFile, TruncatedPngFailsAndWritesNothing) {
    EngineRun run;
    ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgba, 37, 23));
    const QByteArray whole = ReadWholeFile(run.InputPath());
    // Keeping the first half leaves a valid header but image data that stops early.
    ASSERT_TRUE(WriteWholeFile(run.InputPath(), whole.left(whole.size() / 2)));
    ConvertError error = ConvertError::None;
    EXPECT_FALSE(run.Convert(&error));
    EXPECT_TRUE(run.OutputNames().isEmpty());
}

TEST(ConvertCurrentFile, OversizedHeaderIsRefusedBeforeDecoding) {
    // Only the header is valid: a refusal by size shows nothing was decoded,
    // and the row just inside the limits reaches the decoder and fails there.
    const struct {
        uint32_t width, height;
        ConvertError error;
    } cases[] = {
        {30001, 1, ConvertError::TooLarge},
        {1, 30001, ConvertError::TooLarge},
        {0x7FFFFFFF, 0x7FFFFFFF, ConvertError::TooLarge},
        {30000, 17896, ConvertError::TooLarge},  // 40 + 4 × W × H passes 2^31 - 1
        {30000, 17895, ConvertError::CannotRead},
        {30000, 1, ConvertError::CannotRead},
    };
    // A width or height of 30001 is refused at once, while 30000 passes. For 30000 × 17896, 40 + 4
    // × 30000 × 17896 = 2147520040, which is more than 2147483647. 17895 gives 2147400040 and so
    // reaches the decoder.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EngineRun run;
        ASSERT_TRUE(WriteWholeFile(run.InputPath(), PngHead(c.width, c.height)));
        ConvertError error = ConvertError::None;
        EXPECT_FALSE(run.Convert(&error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(run.OutputNames().isEmpty());
    }
}

TEST(ConvertCurrentFile, ReplacesAnExistingOutput) {
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"writable", 0644}, {"read-only", 0444}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgba, 37, 23));
        ASSERT_TRUE(WriteWholeFile(run.OutputPath(), kOldOutput));
        // A read-only old output must still be replaced, and its mode is expected to carry over to
        // the new file.
        ASSERT_EQ(chmod(run.OutputPath().toUtf8().constData(), c.mode), 0);
        ASSERT_TRUE(run.Convert(nullptr));
        EXPECT_EQ(run.OutputNames(), QStringList{"in.psd"});
        ExpectPsd(run.OutputPath(), 37, 23, FixtureRgba(PngKind::Rgba, 37, 23));
        struct stat info {};
        ASSERT_EQ(stat(run.OutputPath().toUtf8().constData(), &info), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}

TEST(ConvertCurrentFile, UnreachableFinalNameFailsCleanly) {
    const struct {
        const char* name;
        const char* mask;
        bool folderMissing;
        ConvertError error;
    } cases[] = {
        {"mask names a missing subfolder", "missing/%filename%.%ext%", false, ConvertError::CannotReplace},
        {"output folder missing", "", true, ConvertError::CannotWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgba, 37, 23));
        // The two cases fail at different steps: CannotReplace when only the final name is out of
        // reach, and CannotWrite when the output folder itself is gone.
        ConversionSettings.advanced.filenameMask = c.mask;
        if (c.folderMissing) run.UseOutputFolder(run.OutputFolder() + "absent/");
        ConvertError error = ConvertError::None;
        EXPECT_FALSE(run.Convert(&error));
        EXPECT_EQ(error, c.error);
        // The folder is set back before listing, because the absent folder would list as empty
        // whatever happened.
        run.UseOutputFolder(run.OutputFolder());
        EXPECT_TRUE(run.OutputNames().isEmpty());
    }
}

namespace {
// Runs the conversion in a child whose files may not grow past limit bytes,
// as on a full disk; returns the child's ConvertError, or -1.
int ConvertUnderFileSizeLimit(EngineRun& run, rlim_t limit) {
    const pid_t child = fork();
    // The limit makes writes past it fail in the child only; ignoring SIGXFSZ makes such a write
    // fail with an error instead of the signal killing the process, so Convert can report the
    // failure.
    if (child == 0) {
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        signal(SIGXFSZ, SIG_IGN);
        ConvertError error = ConvertError::None;
        run.Convert(&error);
        // _exit leaves the child without running exit handlers it shares with the test process,
        // and the error returns as the exit status, so its value must fit in 0 to 255.
        _exit(static_cast<int>(error));
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child that ended by a signal.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A 64 KiB tmpfs at folder; false when mounting is not allowed here.
bool MountTinyDisk(const QString& folder) {
    // Mounting needs root, and the tmpfs covers whatever the output folder held until it is
    // unmounted.
    return geteuid() == 0 && mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0, "size=64k") == 0;
}
}  // namespace

TEST(ConvertCurrentFile, FailedWriteKeepsTheOldOutputAndLeavesNoTemporaryFile) {
    // The 200 × 200 picture needs a 160 kB PSD; both disks hold 64 kB.
    const char* cases[] = {"full tmpfs", "file size limit"};
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        EngineRun run;
        ASSERT_TRUE(WriteFixturePng(run.InputPath(), PngKind::Rgba, 200, 200));
        const bool tmpfs = std::string(name) == "full tmpfs";
        if (tmpfs && !MountTinyDisk(run.OutputFolder())) {
            std::cout << "tmpfs cannot be mounted here; that row is skipped\n";
            continue;
        }
        // The old output is written after mounting, so it lives on the tiny disk where the failed
        // conversion must leave it.
        ASSERT_TRUE(WriteWholeFile(run.OutputPath(), kOldOutput));
        int error = -1;
        if (tmpfs) {
            ConvertError result = ConvertError::None;
            EXPECT_FALSE(run.Convert(&result));
            error = static_cast<int>(result);
        } else {
            error = ConvertUnderFileSizeLimit(run, 64 * 1024);
        }
        EXPECT_EQ(error, static_cast<int>(ConvertError::CannotWrite));
        // in.psd must be the only entry and must still hold the old bytes, so no temporary file is
        // left and the old output is untouched.
        EXPECT_EQ(run.OutputNames(), QStringList{"in.psd"});
        EXPECT_EQ(ReadWholeFile(run.OutputPath()), kOldOutput);
        if (tmpfs) umount(run.OutputFolder().toUtf8().constData());
    }
}

TEST(ConvertErrorText, NamesEveryReasonDistinctly) {
    // Each listed ConvertError must map to its own non-empty text, so the message alone tells the
    // reasons apart.
    const ConvertError cases[] = {ConvertError::None,        ConvertError::CannotRead,    ConvertError::TooLarge,
                                  ConvertError::StageFailed, ConvertError::OutOfMemory,   ConvertError::WriterFailed,
                                  ConvertError::CannotWrite, ConvertError::CannotReplace, ConvertError::ReplacesInput,
                                  ConvertError::LeavesFolder};
    QStringList seen;
    for (ConvertError c : cases) {
        SCOPED_TRACE(static_cast<int>(c));
        const QString text = QString::fromUtf8(ConvertErrorText(c));
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(seen.contains(text));
        seen << text;
    }
}

TEST(ConvertCurrentFile, SamplePictureKeepsEveryPixelAsPillowReadsIt) {
    // Pillow decodes the PNG and reads the PSD; both must give the same bytes.
    if (PillowMissing()) GTEST_SKIP() << "Pillow is not installed";
    EngineRun run;
    const QString sample = QString(RASTOC_SOURCE_DIR) + "/examples/sample.png";
    ASSERT_TRUE(QFile::copy(sample, run.InputPath()));
    ASSERT_TRUE(run.Convert(nullptr));
    QString pngMode, psdMode;
    int pngWidth = 0, pngHeight = 0, psdWidth = 0, psdHeight = 0;
    QByteArray pngRgba, psdRgba;
    // Both files go through the same script, so the PNG as Pillow decodes it is the reference that
    // the PSD must match byte for byte.
    ASSERT_TRUE(ReadWithPillow(sample, &pngMode, &pngWidth, &pngHeight, &pngRgba));
    ASSERT_TRUE(ReadWithPillow(run.OutputPath(), &psdMode, &psdWidth, &psdHeight, &psdRgba));
    EXPECT_EQ(psdMode, QString("RGBA"));
    EXPECT_EQ(psdWidth, 301);
    EXPECT_EQ(psdHeight, 199);
    EXPECT_EQ(pngWidth, psdWidth);
    EXPECT_EQ(pngHeight, psdHeight);
    EXPECT_TRUE(pngRgba == psdRgba);
}
