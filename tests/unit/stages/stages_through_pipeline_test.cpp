/*
 * Runs the conversion engine end to end on small generated PNG fixtures and checks the PSD it
 * writes. ConvertFixture writes a 7 x 5 fixture, lets the case's setUp change the global
 * ConversionSettings, converts, and reads the result through ReadOutput, which also compares our
 * PSD reader with Pillow when Pillow is present. Each test then compares the output with the
 * reference pixels FixtureRgba gives: geometry cases map every output pixel back to its source
 * pixel, and the others check corners, the size in the output name, or colour rules.
 */
#include <gtest/gtest.h>
#include <functional>

#include "batch/job.h"
#include "engine/rotate.h"
#include "engine_test_support.h"
#include "png_fixtures.h"
#include "psd_reader.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"

namespace {
// Decoded image with four bytes per pixel in RGBA order; PixelOf indexes it, so rgba must hold
// width * height * 4 bytes for every lookup to stay in range.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top-down
};

// Reads the PSD with our reader and with Pillow; both must agree.
bool ReadOutput(const QString& path, Picture* picture) {
    PsdPicture psd;
    QString problem;
    // A PSD our reader rejects becomes a non-fatal failure carrying its message, and returning
    // false lets the caller's ASSERT_TRUE stop the case.
    if (!ReadPsd(ReadWholeFile(path), &psd, &problem)) {
        ADD_FAILURE() << problem.toStdString();
        return false;
    }
    // Four channels are expected because every later check reads four bytes per pixel.
    EXPECT_EQ(psd.channels, 4);
    *picture = {psd.width, psd.height, psd.rgba};
    // Without Pillow the result rests on our reader alone and still counts as read.
    if (PillowMissing()) return true;
    QString mode;
    int width = 0, height = 0;
    QByteArray rgba;
    if (!ReadWithPillow(path, &mode, &width, &height, &rgba)) {
        ADD_FAILURE() << "Pillow could not read the PSD";
        return false;
    }
    EXPECT_EQ(mode, QString("RGBA"));
    EXPECT_EQ(width, psd.width);
    EXPECT_EQ(height, psd.height);
    // The whole pixel buffer must match byte for byte, not just its size.
    EXPECT_TRUE(rgba == QByteArray(reinterpret_cast<const char*>(psd.rgba.data()), psd.rgba.size()))
        << "Pillow reads other pixels";
    return true;
}

const uint8_t* PixelOf(const Picture& picture, int x, int y) {
    // Widens y before multiplying so the offset is computed in size_t; in a 7-wide picture pixel
    // 2,1 starts at byte (1 * 7 + 2) * 4 = 36.
    return picture.rgba.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
}

// Where output pixel x, y of a width x height output comes from in the source.
using SourceOf = std::function<std::pair<int, int>(int x, int y, int width, int height)>;

// Runs one conversion of a kind x 7 x 5 fixture with the settings made by
// setUp and reads the result back.
bool ConvertFixture(PngKind kind, const std::function<void()>& setUp, Picture* source, Picture* output) {
    EngineRun run;
    // Fixed at 7 x 5, which is why rotated cases expect 5 x 7 and their mappings use 6, the last
    // source column.
    const int width = 7, height = 5;
    if (!WriteFixturePng(run.InputPath(), kind, width, height)) return false;
    *source = {width, height, FixtureRgba(kind, width, height)};
    // Runs after the fixture is written and before Convert, so its changes to the global settings
    // reach this conversion.
    setUp();
    // The text printed on failure is whatever Convert leaves here; CannotRead only shows if
    // Convert sets nothing.
    ConvertError error = ConvertError::CannotRead;
    if (!run.Convert(&error)) {
        ADD_FAILURE() << ConvertErrorText(error);
        return false;
    }
    return ReadOutput(ConversionJob.finalOutputPath, output);
}

// Switches on a simple rotation by angle degrees; back is the hex fill colour for canvas the
// turned image doesn't cover, which the 45-degree test checks in the corners.
void Rotation(int angle, const char* back) {
    auto& transform = ConversionSettings.transform;
    transform.doImageRotation = 1;
    transform.imageRotationType = CodeOf(RotationType::Simple);
    transform.imageRotation = angle;
    transform.imageRotationBackColor = back;
}
}  // namespace

TEST(StagesThroughPipeline, MoveEveryPixelWhereTheGeometryPutsIt) {
    // width and height are the expected output size; from maps an output pixel back to the source
    // pixel it must equal.
    const struct {
        const char* name;
        PngKind kind;
        std::function<void()> setUp;
        int width, height;
        SourceOf from;
    } cases[] = {
        {"flip horizontal", PngKind::Rgba, [] { ConversionSettings.transform.doImageFlipHorizontal = 1; }, 7, 5,
         [](int x, int y, int w, int) {
             // Mirrors columns: in the 7-wide image output x 0 takes source x 6.
             return std::pair{w - 1 - x, y};
         }},
        {"flip vertical", PngKind::Rgba, [] { ConversionSettings.transform.doImageFlipVertical = 1; }, 7, 5,
         [](int x, int y, int, int h) {
             return std::pair{x, h - 1 - y};
         }},
        {"rotate 90", PngKind::Rgba, [] { Rotation(90, "FF0000"); }, 5, 7,
         [](int x, int y, int, int) {
             // Output is 5 wide and 7 tall; output 0,0 takes source 6,0 and output 4,6 takes
             // source 0,4, so each output row reads one source column, starting from the right.
             return std::pair{6 - y, x};
         }},
        {"rotate 270 then flip both", PngKind::Rgb,
         [] {
             Rotation(270, "000000");
             ConversionSettings.transform.doImageFlipHorizontal = 1;
             ConversionSettings.transform.doImageFlipVertical = 1;
         },
         5, 7,
         [](int x, int y, int, int) {
             // Flipping both axes is a half turn, so 270 plus 180 lands on 90 and the mapping
             // equals the plain 90-degree case; the black fill never shows because a right-angle
             // turn leaves no uncovered canvas.
             return std::pair{6 - y, x};
         }},
        {"rotate 180, transparent palette", PngKind::PaletteTransparent, [] { Rotation(180, "FF0000"); }, 7, 5,
         [](int x, int y, int w, int h) {
             // A half turn reverses both axes, so output 0,0 takes source 6,4; the transparent
             // palette fixture must still come out as the same RGBA bytes.
             return std::pair{w - 1 - x, h - 1 - y};
         }},
        {"rotate 180, 16-bit RGBA", PngKind::Rgba16, [] { Rotation(180, "FF0000"); }, 7, 5,
         [](int x, int y, int w, int h) {
             // The 16-bit fixture is still compared as four 8-bit channels against the reference
             // FixtureRgba gives for its kind.
             return std::pair{w - 1 - x, h - 1 - y};
         }},
        {"rotate 90, 16-bit RGB", PngKind::Rgb16, [] { Rotation(90, "FF0000"); }, 5, 7,
         [](int x, int y, int, int) {
             return std::pair{6 - y, x};
         }},
        {"rotate 90, 16-bit grey", PngKind::Grey16, [] { Rotation(90, "FF0000"); }, 5, 7,
         [](int x, int y, int, int) {
             return std::pair{6 - y, x};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture source, output;
        // An ASSERT inside the loop ends the whole test at the first broken case, so later cases
        // go unchecked until it passes.
        ASSERT_TRUE(ConvertFixture(c.kind, c.setUp, &source, &output));
        ASSERT_EQ(output.width, c.width);
        ASSERT_EQ(output.height, c.height);
        // The job's recorded size must follow the turn as well as the written file.
        EXPECT_EQ(ConversionJob.imageWidth, c.width);
        EXPECT_EQ(ConversionJob.imageHeight, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // fromX and fromY are in the 7 x 5 source frame even when the output is 5 x 7.
                const auto [fromX, fromY] = c.from(x, y, c.width, c.height);
                const uint8_t* got = PixelOf(output, x, y);
                const uint8_t* want = PixelOf(source, fromX, fromY);
                ASSERT_TRUE(std::equal(got, got + 4, want)) << "pixel " << x << "," << y;
            }
    }
}

TEST(StagesThroughPipeline, GiveRedCornersToASimple45DegreeTurn) {
    Picture source, output;
    ASSERT_TRUE(ConvertFixture(
        PngKind::Rgb, [] { Rotation(45, "FF0000"); }, &source, &output));
    // A 45-degree turn needs a larger canvas to hold the tilted image, so both sides must grow
    // past 7 x 5.
    EXPECT_GT(output.width, 7);
    EXPECT_GT(output.height, 5);
    // The four canvas corners lie outside the tilted image, so each must be the opaque red fill.
    for (auto [x, y] :
         {std::pair{0, 0}, {output.width - 1, 0}, {0, output.height - 1}, {output.width - 1, output.height - 1}}) {
        SCOPED_TRACE(testing::Message() << "corner " << x << "," << y);
        const uint8_t* pixel = PixelOf(output, x, y);
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    }
}

TEST(StagesThroughPipeline, ResizeToTheTargetAndNameTheNewSize) {
    // width and height are given in the unit their unit fields name; newWidth and newHeight are
    // the size both the output and its name must show.
    const struct {
        const char* name;
        int32_t width, widthUnit, height, heightUnit;
        int8_t keep;
        int newWidth, newHeight;
    } cases[] = {
        {"percent", 200, 1, 60, 1, 0, 14, 3},
        {"keep aspect", 14, 0, 999, 0, 1, 14, 10},
        {"height 0 leaves it", 50, 1, 0, 0, 0, 7, 5},
    };
    // percent: 200 of 7 gives 14 and 60 of 5 gives 3. keep aspect: width 14 doubles the 7-wide
    // image, so height follows to 10 and 999 is ignored. height 0: a zero height leaves 7 x 5
    // despite the width of 50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture source, output;
        ASSERT_TRUE(ConvertFixture(
            PngKind::Rgba,
            [&] {
                auto& transform = ConversionSettings.transform;
                transform.doImageResize = 1;
                transform.imageWidth = c.width;
                transform.imageWidthUnit = static_cast<int8_t>(c.widthUnit);
                transform.imageHeight = c.height;
                transform.imageHeightUnit = static_cast<int8_t>(c.heightUnit);
                transform.keepAspectRatio = c.keep;
                // The mask puts the new size into the output name, so the name must agree with the
                // pixels written.
                ConversionSettings.advanced.filenameMask = "%width%x%height%.%ext%";
            },
            &source, &output));
        const QString name = QString("%1x%2.psd").arg(c.newWidth).arg(c.newHeight);
        // section('/', -1) keeps only the part after the last slash.
        EXPECT_EQ(ConversionJob.finalOutputPath.section('/', -1), name);
        EXPECT_EQ(output.width, c.newWidth);
        EXPECT_EQ(output.height, c.newHeight);
    }
}

TEST(StagesThroughPipeline, AdjustColoursAndKeepAlpha) {
    // invert expects each colour channel to become 255 minus the source; otherwise the output must
    // be grey, and twoLevels further requires every grey to be 0 or 255.
    const struct {
        const char* name;
        PngKind kind;
        std::function<void()> setUp;
        bool invert;
        bool twoLevels;
    } cases[] = {
        {"invert, RGBA", PngKind::Rgba,
         [] { ConversionSettings.adjustment.doImageColorCorrection = ConversionSettings.adjustment.imageInvert = 1; },
         true, false},
        {"invert, RGB", PngKind::Rgb,
         [] { ConversionSettings.adjustment.doImageColorCorrection = ConversionSettings.adjustment.imageInvert = 1; },
         true, false},
        {"greyscale, RGBA", PngKind::Rgba, [] { ConversionSettings.adjustment.doImageGreyscale = 1; }, false, false},
        {"greyscale and threshold, RGB", PngKind::Rgb,
         [] {
             ConversionSettings.adjustment.doImageGreyscale = 1;
             ConversionSettings.adjustment.doImageThreshold = 1;
             ConversionSettings.adjustment.imageThreshold = 128 + 256;
         },
         false, true},
        {"threshold, RGBA", PngKind::Rgba,
         [] {
             ConversionSettings.adjustment.doImageThreshold = 1;
             // Threshold without greyscale is still expected to give grey, two-level pixels.
             ConversionSettings.adjustment.imageThreshold = 100;
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture source, output;
        ASSERT_TRUE(ConvertFixture(c.kind, c.setUp, &source, &output));
        ASSERT_EQ(output.width, source.width);
        ASSERT_EQ(output.height, source.height);
        bool black = false, white = false;
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const uint8_t* got = PixelOf(output, x, y);
                const uint8_t* from = PixelOf(source, x, y);
                // Alpha must pass through every adjustment unchanged.
                EXPECT_EQ(got[3], from[3]) << "alpha";
                if (c.invert) {
                    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(got[channel], 255 - from[channel]);
                    // Inverted pixels aren't grey, so the grey checks below are skipped.
                    continue;
                }
                EXPECT_EQ(got[1], got[0]);
                EXPECT_EQ(got[2], got[0]);
                if (!c.twoLevels) continue;
                // Only pure black or pure white may remain after the threshold.
                EXPECT_TRUE(got[0] == 0 || got[0] == 255) << int(got[0]);
                black = black || got[0] == 0;
                white = white || got[0] == 255;
            }
        if (c.twoLevels) {
            // Both levels must appear across the 35 pixels, so a threshold that turns the whole
            // image one colour fails.
            EXPECT_TRUE(black && white) << "the cut should leave both levels";
        }
    }
}
