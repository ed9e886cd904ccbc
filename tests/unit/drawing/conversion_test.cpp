/*
 * Runs whole conversions through EngineRun with frame and watermark settings, then reads the PSD
 * that comes out. ReadPsd reads it first; when Pillow is available, Pillow must read the same size
 * and the very same RGBA bytes. ConversionSettings is shared global state that each test changes
 * in place before calling Convert. The pixel checks sample Picture at known coordinates to find
 * the frame bands, the watermark's edges and the untouched grey image.
 */
#include <gtest/gtest.h>

#include "batch/job.h"
#include "batch/watermark_font.h"
#include "drawing_test_support.h"
#include "engine/pipeline.h"
#include "engine_test_support.h"
#include "platform/font.h"
#include "platform/text_drawing.h"
#include "psd_reader.h"
#include "settings/settings.h"

// Whole conversions with a frame and a watermark, the PSD read back by our
// reader and by Pillow.

namespace {
// Decoded output as rows of RGBA bytes, 4 per pixel. At x 5, y 2 on a 100-wide picture, the offset
// is (2 * 100 + 5) * 4 = 820. The cast to size_t comes before the multiply, so large pictures do
// not overflow int.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }
    int Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// The PSD by both readers; they must agree.
bool ReadOutput(const QString& path, Picture* picture) {
    // Our reader's problem text goes into the failure message. Without Pillow the check rests on
    // ReadPsd alone and still succeeds.
    PsdPicture psd;
    QString problem;
    if (!ReadPsd(ReadWholeFile(path), &psd, &problem)) {
        ADD_FAILURE() << problem.toStdString();
        return false;
    }
    *picture = {psd.width, psd.height, psd.rgba};
    if (PillowMissing()) return true;
    QString mode;
    int width = 0, height = 0;
    QByteArray rgba;
    if (!ReadWithPillow(path, &mode, &width, &height, &rgba)) {
        ADD_FAILURE() << "Pillow cannot read " << path.toStdString();
        return false;
    }
    EXPECT_EQ(width, psd.width);
    EXPECT_EQ(height, psd.height);
    // The comparison is byte for byte, so Pillow's buffer must use the same row-major RGBA layout
    // as PsdPicture.
    EXPECT_TRUE(rgba == QByteArray(reinterpret_cast<const char*>(psd.rgba.data()), qsizetype(psd.rgba.size())))
        << "Pillow reads other pixels";
    return true;
}

const Rgb kGrey{100, 110, 120};
}  // namespace

// The frame bands are 20 pixels wide on each side, and each band is sampled 5 pixels in from the
// middle of its edge. The 12 x 8 mark sits at 10,10 with boundary 0, or at 30,30 with boundary 1,
// which is 10 pixels inside the frame's inner edge at 20. Offsets +11 and +7 hit its last column
// and row, and +12 and +8 lie just outside it.
TEST(ConversionWithDrawing, FrameAndImageWatermarkReachThePsd) {
    const struct {
        const char* name;
        int8_t boundary;
        int markLeft, markTop;
    } cases[] = {
        {"watermark in the image", 0, 10, 10},
        {"watermark inside the frame", 1, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDrawingSettings();
        EngineRun run;
        ASSERT_TRUE(WriteSolidPng(run.InputPath(), 100, 100, {100, 110, 120, 255}));
        const QString markPath = run.InputPath() + ".mark.png";
        ASSERT_TRUE(WriteSolidPng(markPath, 12, 8, {250, 20, 10, 255}));
        auto& f = ConversionSettings.frame;
        f.doFrame = 1;
        f.solidLeft = f.solidRight = f.solidTop = f.solidBottom = 20;
        f.solidTopColor = "FF0000";
        f.solidRightColor = "00FF00";
        f.solidBottomColor = "0000FF";
        f.solidLeftColor = "FFFF00";
        auto& w = ConversionSettings.watermark;
        // In these tests, 2 selects the image watermark and 1 selects the text watermark.
        w.doWatermark = 2;
        w.image = markPath;
        w.imagePosition = 0;
        w.imageBoundary = c.boundary;
        ConvertError error = ConvertError::None;
        ASSERT_TRUE(run.Convert(&error)) << ConvertErrorText(error);
        Picture psd;
        ASSERT_TRUE(ReadOutput(run.OutputPath(), &psd));
        ASSERT_EQ(psd.width, 100);
        ASSERT_EQ(psd.height, 100);
        EXPECT_EQ(psd.At(50, 5), (Rgb{255, 0, 0}));
        EXPECT_EQ(psd.At(95, 50), (Rgb{0, 255, 0}));
        EXPECT_EQ(psd.At(50, 95), (Rgb{0, 0, 255}));
        EXPECT_EQ(psd.At(5, 50), (Rgb{255, 255, 0}));
        EXPECT_EQ(psd.At(50, 50), kGrey);
        EXPECT_EQ(psd.At(c.markLeft, c.markTop), (Rgb{250, 20, 10}));
        EXPECT_EQ(psd.At(c.markLeft + 11, c.markTop + 7), (Rgb{250, 20, 10}));
        EXPECT_NE(psd.At(c.markLeft + 12, c.markTop + 7), (Rgb{250, 20, 10}));
        EXPECT_NE(psd.At(c.markLeft + 11, c.markTop + 8), (Rgb{250, 20, 10}));
        EXPECT_EQ(psd.Alpha(c.markLeft, c.markTop), 255);
    }
}

// The text %width%x%height% must expand to "160x60". The font is loaded before conversion so the
// expected box can be measured with it.
TEST(ConversionWithDrawing, TextWatermarkShowsTheImageSize) {
    ResetDrawingSettings();
    EngineRun run;
    ASSERT_TRUE(WriteSolidPng(run.InputPath(), 160, 60, {100, 110, 120, 255}));
    auto& w = ConversionSettings.watermark;
    w.doWatermark = 1;
    w.text = "%width%x%height%";
    w.backColor = "000000";
    w.backOpacity = 255;
    ASSERT_TRUE(LoadWatermarkFont(w.font, w.fontSize, 0));
    const TextExtent box = MeasurePlainText(ConversionJob.watermarkFont, "160x60");
    ConvertError error = ConvertError::None;
    const bool converted = run.Convert(&error);
    // The font is freed before the ASSERT, so a failed conversion returns without leaving the job
    // holding a font.
    FreeWatermarkFont();
    ASSERT_TRUE(converted) << ConvertErrorText(error);
    Picture psd;
    ASSERT_TRUE(ReadOutput(run.OutputPath(), &psd));
    // The black box ends 10 pixels in from the lower-right corner.
    const int right = 160 - 10 - 1, bottom = 60 - 10 - 1;
    // With a 160 x 60 image, right is 149 and bottom is 49, and the box extends box.width and
    // box.height back from there.
    const int left = right - box.width + 1, top = bottom - box.height + 1;
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(psd.At(x, y), (Rgb{0, 0, 0}));
    }
    EXPECT_EQ(psd.At(right + 1, bottom), kGrey);
    EXPECT_EQ(psd.At(left - 1, top), kGrey);
    EXPECT_EQ(psd.At(left, top - 1), kGrey);
    // No text colour is set, yet the glyphs are expected in white: more than 40 white pixels
    // inside the box.
    int white = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) white += psd.At(x, y) == Rgb{255, 255, 255} ? 1 : 0;
    EXPECT_GT(white, 40);
}
