/*
 * Integration tests run DrawWatermark on solid grey bitmaps and check the changed pixels for image
 * and text watermarks from start to finish. Two fixtures reset the global settings in SetUp. One
 * writes a 12 x 8 PNG into a temporary directory and selects the image kind; the other selects the
 * text kind with white text on an opaque blue box and holds a loaded font that it frees in
 * TearDown. Each test sets ConversionSettings fields before drawing, and text tests measure lines
 * with the same font to predict where the box lands.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "batch/job.h"
#include "batch/output_naming.h"
#include "drawing_test_support.h"
#include "engine/watermark.h"
#include "platform/font.h"
#include "platform/text_drawing.h"
#include "settings/settings.h"

namespace {
// Every test image starts as kGrey, so ChangedPixels against it finds the watermark's footprint.
const Rgb kGrey{100, 110, 120};
const Rgb kMark{250, 20, 10};

// An image watermark of a 12 x 8 PNG in kMark with the given alpha.
class ImageWatermark : public testing::Test {
protected:
    void SetUp() override {
        ResetDrawingSettings();
        path_ = dir_.path() + "/mark.png";
        // The file starts as fully opaque kMark; the opacity test rewrites the same path with
        // other alpha values.
        ASSERT_TRUE(WriteSolidPng(path_, 12, 8, {250, 20, 10, 255}));
        // Kind 2 selects the image watermark settings.
        ConversionSettings.watermark.doWatermark = 2;
        ConversionSettings.watermark.image = path_;
    }

    // Draw hands DrawWatermark a fresh grey bitmap with no text and no font, and returns whatever
    // bitmap comes back for the caller to unload.
    FIBITMAP* Draw(int width = 100, int height = 80) {
        return DrawWatermark(SolidBitmap(width, height, kGrey), width, height, QString(), nullptr);
    }

    // The temporary directory lives as long as the fixture and holds the mark file.
    QTemporaryDir dir_;
    QString path_;
};

// A text watermark in Arial, with the font in the watermark slot.
class TextWatermark : public testing::Test {
protected:
    void SetUp() override {
        ResetDrawingSettings();
        auto& w = ConversionSettings.watermark;
        w.doWatermark = 1;
        w.text = "Tolvane";
        // An opaque blue box under white glyphs makes box pixels (0, 0, 255) and glyph pixels
        // (255, 255, 255), which later tests count.
        w.backOpacity = 255;
        w.backColor = "0000FF";
        w.fontColor = "FFFFFF";
        // The literal 0 matches UseFont(int) exactly, so this loads a plain-style font; nullptr in
        // TearDown picks the pointer overload instead.
        UseFont(0);
    }
    void TearDown() override { UseFont(nullptr); }

    void UseFont(int style) {
        UseFont(LoadFont("Arial", 14, style));
        ASSERT_NE(font_, nullptr);
    }
    // Takes the font, freeing the one before.
    void UseFont(FontObject* font) {
        FreeFont(font_);
        font_ = font;
    }

    // Measures with the current fixture font, so call it after any UseFont that changes the style.
    TextExtent Line(const QString& text) const { return MeasurePlainText(font_, text); }

    // The text as the conversion expands it for an image of that size.
    FIBITMAP* Draw(int width = 200, int height = 120) {
        ConversionJob.imageWidth = width;
        ConversionJob.imageHeight = height;
        return DrawWatermark(SolidBitmap(width, height, kGrey), width, height, ExpandWatermarkText(), font_);
    }

    FontObject* font_ = nullptr;
};
}  // namespace

// Bottom-right puts the 12 x 8 mark at 100 - 12 - 10 = 78 and 80 - 8 - 10 = 62. A frame of 20
// counts only when both the frame and the image boundary are on, which moves top-left to (30, 30).
// Middle-centre gives (100 - 12) / 2 = 44 and (80 - 8) / 2 = 36.
TEST_F(ImageWatermark, LandsAtThePositionAndOffsets) {
    const struct {
        const char* name;
        int8_t position;
        int xOffset, yOffset;
        int8_t doFrame;
        int8_t boundary;
        int left, top;
    } cases[] = {
        {"top-left", 0, 10, 10, 0, 0, 10, 10},
        {"bottom-right, 10 in from the corner", 8, 10, 10, 0, 0, 100 - 12 - 10, 80 - 8 - 10},
        {"top-left inside a frame of 20", 0, 10, 10, 1, 1, 30, 30},
        {"bottom-right inside a frame of 20", 8, 10, 10, 1, 1, 100 - 20 - 12 - 10, 80 - 20 - 8 - 10},
        {"frame boundary without a frame", 0, 10, 10, 0, 1, 10, 10},
        {"image boundary with a frame", 0, 10, 10, 1, 0, 10, 10},
        {"middle-centre ignores the offsets", 4, 10, 10, 0, 0, 44, 36},
        {"top-left at the corner", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = ConversionSettings.watermark;
        w.imagePosition = c.position;
        w.imageXOffset = c.xOffset;
        w.imageYOffset = c.yOffset;
        w.imageBoundary = c.boundary;
        auto& f = ConversionSettings.frame;
        f.doFrame = c.doFrame;
        // With all four widths at 20, the framed area is 60 x 40 at (20, 20).
        f.solidLeft = f.solidRight = f.solidTop = f.solidBottom = 20;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(image), 24u);
        const Changes changes = ChangedPixels(image, kGrey);
        // Exactly 96 changed pixels means the whole opaque mark shows and nothing outside it
        // changed.
        EXPECT_EQ(changes.count, 12 * 8);
        EXPECT_EQ(changes.left, c.left);
        EXPECT_EQ(changes.top, c.top);
        EXPECT_EQ(PixelAt(image, c.left, c.top), kMark);
        FreeImage_Unload(image);
    }
}

// Each result is kMark over kGrey at an effective alpha of the opacity times the file's alpha. At
// 128 of 255, red is about 250 * 0.5 + 100 * 0.5 = 175. A file alpha of 128 at opacity 128 leaves
// about a quarter, so 250 * 0.25 + 100 * 0.75 = 137.5, which gives 138. Greyscale turns kMark into
// 88 before the mixing.
TEST_F(ImageWatermark, OpacityAndGreyscaleColourTheMark) {
    const struct {
        const char* name;
        int opacity;
        int8_t greyscale;
        CanvasPixel file;
        Rgb expected;
        int tolerance;
    } cases[] = {
        {"opaque", 255, 0, {250, 20, 10, 255}, kMark, 0},
        {"half", 128, 0, {250, 20, 10, 255}, {175, 65, 65}, 2},
        {"invisible", 0, 0, {250, 20, 10, 255}, kGrey, 0},
        {"translucent file", 255, 0, {250, 20, 10, 128}, {175, 65, 65}, 2},
        {"translucent file at half", 128, 0, {250, 20, 10, 128}, {138, 88, 92}, 2},
        {"grey", 255, 1, {250, 20, 10, 255}, {88, 88, 88}, 0},
        {"grey at half", 128, 1, {250, 20, 10, 255}, {93, 98, 103}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteSolidPng(path_, 12, 8, c.file));
        ConversionSettings.watermark.imageOpacity = c.opacity;
        ConversionSettings.watermark.imageGreyscale = c.greyscale;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        // (84, 66) is inside a 12 x 8 mark placed bottom-right 10 in from the corners, the
        // placement these rows rely on from the reset settings.
        const Rgb p = PixelAt(image, 100 - 10 - 6, 80 - 10 - 4);
        EXPECT_TRUE(Near(p, c.expected, c.tolerance)) << p;
        FreeImage_Unload(image);
    }
}

// The cut keeps 190 columns for every position. Top-left starts at the offset of 10, and
// bottom-right ends 10 in, so it starts at 200 - 10 - 190 = 0. Centred starts at (200 - 190) / 2 =
// 5. All 20 rows fit in the height of 50.
TEST_F(ImageWatermark, IsCutToTheImageLessTheOffset) {
    // A 300-wide mark on a 200-wide image with offset 10 keeps 190 columns.
    ASSERT_TRUE(WriteSolidPng(path_, 300, 20, {250, 20, 10, 255}));
    auto& w = ConversionSettings.watermark;
    w.imagePosition = 0;
    const struct {
        int8_t position;
        int left, width;
    } cases[] = {{0, 10, 190}, {8, 0, 190}, {4, 5, 190}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        w.imagePosition = c.position;
        FIBITMAP* image = Draw(200, 50);
        ASSERT_NE(image, nullptr);
        const Changes changes = ChangedPixels(image, kGrey);
        EXPECT_EQ(changes.left, c.left);
        EXPECT_EQ(changes.right - changes.left + 1, c.width);
        EXPECT_EQ(changes.count, c.width * 20);
        FreeImage_Unload(image);
    }
}

// No row leaves room to place the mark: there is no file, an unreadable path, an offset that
// leaves no space, or a negative offset that pushes the 12-pixel mark past an edge (columns 93 to
// 104 at bottom-right, -5 to 6 at top-left). The 32-bit input still comes back at 24 bits with no
// pixel changed.
TEST_F(ImageWatermark, WithoutAPlaceToGoOnlyTheDepthChanges) {
    const struct {
        const char* name;
        QString file;
        int xOffset, yOffset;
        int8_t position;
    } cases[] = {
        {"no file named", "", 10, 10, 8},
        {"missing file", "/nonexistent/mark.png", 10, 10, 8},
        {"offset as wide as the image", "mark", 100, 10, 0},
        {"offset beyond the image", "mark", 10, 500, 0},
        {"negative offset at the far edge", "mark", -5, 10, 8},
        {"negative offset pushes it out", "mark", -5, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = ConversionSettings.watermark;
        // "mark" in the table stands for the fixture's file, whose path is known only after SetUp.
        w.image = c.file == "mark" ? path_ : c.file;
        w.imageXOffset = c.xOffset;
        w.imageYOffset = c.yOffset;
        w.imagePosition = c.position;
        FIBITMAP* image = DrawWatermark(SolidBitmap(100, 80, kGrey, 32), 100, 80, QString(), nullptr);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(FreeImage_GetBPP(image), 24u);
        EXPECT_EQ(ChangedPixels(image, kGrey).count, 0);
        FreeImage_Unload(image);
    }
}

// 90 and 270 turn the mark to 8 x 12 while its top-left stays at the offsets (10, 10); 180, 360
// and -90 keep it 12 x 8 in these expectations.
TEST_F(ImageWatermark, RotationTurnsTheMark) {
    const struct {
        int angle;
        int width, height;
    } cases[] = {{0, 12, 8}, {90, 8, 12}, {180, 12, 8}, {270, 8, 12}, {360, 12, 8}, {-90, 12, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        auto& w = ConversionSettings.watermark;
        w.imageRotation = c.angle;
        w.imagePosition = 0;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        const Changes changes = ChangedPixels(image, kGrey);
        EXPECT_EQ(changes.right - changes.left + 1, c.width);
        EXPECT_EQ(changes.bottom - changes.top + 1, c.height);
        EXPECT_EQ(changes.left, 10);
        EXPECT_EQ(changes.top, 10);
        FreeImage_Unload(image);
    }
}

// With the kind off, the same bitmap pointer comes back untouched and still 32 bits, so only the
// input is unloaded.
TEST_F(ImageWatermark, OffLeavesTheImageAsItIs) {
    ConversionSettings.watermark.doWatermark = 0;
    FIBITMAP* input = SolidBitmap(20, 20, kGrey, 32);
    EXPECT_EQ(DrawWatermark(input, 20, 20, QString(), nullptr), input);
    EXPECT_EQ(FreeImage_GetBPP(input), 32u);
    FreeImage_Unload(input);
}

// The box is the measured line, or for two lines twice the first line's height, because equal
// lines with leading 0 stack one step apart. It sits bottom-right, 10 in. Every box pixel must
// have red equal to green and no more than blue, which only white glyphs over an opaque blue box
// can produce, so no grey from the image shows through.
TEST_F(TextWatermark, ChangesPixelsOnlyInsideItsBox) {
    const struct {
        const char* name;
        int8_t antialiasing;
        const char* text;
        int lines;
    } cases[] = {
        {"plain", 0, "Tolvane", 1},
        {"antialiased", 1, "Tolvane", 1},
        {"plain, two lines", 0, "Tolvane%eol%PNG to PSD", 2},
        {"antialiased, two lines", 1, "Tolvane%EOL%PNG to PSD", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = ConversionSettings.watermark;
        w.textAntialiasing = c.antialiasing;
        w.text = c.text;
        const TextExtent first = Line("Tolvane");
        const TextExtent second = Line("PNG to PSD");
        const int boxWidth = c.lines == 1 ? first.width : std::max(first.width, second.width);
        const int boxHeight = c.lines == 1 ? first.height : 2 * first.height;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        // Defaults: bottom-right, 10 pixels in from the corner.
        const int left = 200 - 10 - boxWidth;
        const int top = 120 - 10 - boxHeight;
        const Changes changes = ChangedPixels(image, kGrey);
        EXPECT_EQ(changes.left, left);
        EXPECT_EQ(changes.top, top);
        EXPECT_EQ(changes.right, left + boxWidth - 1);
        EXPECT_EQ(changes.bottom, top + boxHeight - 1);
        // The opaque box and the text in it, nothing of the image.
        int white = 0;
        for (int y = top; y < top + boxHeight; ++y)
            for (int x = left; x < left + boxWidth; ++x) {
                const Rgb p = PixelAt(image, x, y);
                ASSERT_EQ(p.red, p.green) << x << "," << y;
                ASSERT_LE(p.red, p.blue) << x << "," << y;
                white += p == Rgb{255, 255, 255} ? 1 : 0;
            }
        // More than 30 pure white pixels per line shows that glyphs were drawn and not just the
        // box.
        EXPECT_GT(white, 30 * c.lines);
        FreeImage_Unload(image);
    }
}

// Without antialiasing, every pixel of the top-left box is pure white or pure blue; with it, some
// edge pixels take mixed values.
TEST_F(TextWatermark, PlainTextHasOnlyTwoColoursAndSmoothTextMore) {
    const struct {
        int8_t antialiasing;
        bool mixed;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.antialiasing));
        ConversionSettings.watermark.textAntialiasing = c.antialiasing;
        ConversionSettings.watermark.textPosition = 0;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        const TextExtent box = Line("Tolvane");
        int mixed = 0;
        for (int y = 10; y < 10 + box.height; ++y)
            for (int x = 10; x < 10 + box.width; ++x) {
                const Rgb p = PixelAt(image, x, y);
                mixed += (p == Rgb{255, 255, 255} || p == Rgb{0, 0, 255}) ? 0 : 1;
            }
        EXPECT_EQ(mixed > 0, c.mixed) << mixed;
        FreeImage_Unload(image);
    }
}

TEST_F(TextWatermark, LinesFollowTheAlignmentAndTheLeading) {
    // A short line under a long one: its white pixels start further right
    // the more the alignment pushes it.
    const struct {
        int8_t alignment;
        int leading;
        int padding;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 6, 3}, {2, 6, 3}, {1, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << int(c.alignment) << " leading " << c.leading << " padding "
                                        << c.padding);
        auto& w = ConversionSettings.watermark;
        w.text = "WWWWWWWW%eol%I";
        w.textAlignment = c.alignment;
        w.fontLeading = c.leading;
        w.textPadding = c.padding;
        w.textPosition = 0;
        w.textXOffset = 0;
        w.textYOffset = 0;
        const TextExtent wide = Line("WWWWWWWW");
        const TextExtent narrow = Line("I");
        // The block is the wide line plus the padding on both sides, and the step is its height
        // plus the leading, as in LayOutTextBlock.
        const int blockWidth = wide.width + 2 * c.padding;
        const int step = wide.height + c.leading;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        const Changes box = ChangedPixels(image, kGrey);
        EXPECT_EQ(box.right + 1, blockWidth);
        // Drawn at (0, 0), the changed area ends at the block's edges: one line height, one step
        // and both paddings down.
        EXPECT_EQ(box.bottom + 1, wide.height + step + 2 * c.padding);
        // The second line's white pixels.
        int first = -1, last = -1;
        // Only the second line's rows are scanned, starting one step below the first line's top.
        for (int y = c.padding + step; y < c.padding + step + narrow.height; ++y)
            for (int x = 0; x < blockWidth; ++x)
                if (PixelAt(image, x, y) == Rgb{255, 255, 255}) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        ASSERT_GE(first, 0);
        // These follow LineX. Left alignment uses the padding; centre ignores the padding, and
        // (blockWidth - narrow.width + 1) / 2 rounds a half up just as LineX does for values that
        // are not negative; right sits the padding in from the block's edge.
        const int lineLeft = c.alignment == 0   ? c.padding
                             : c.alignment == 1 ? (blockWidth - narrow.width + 1) / 2
                                                : blockWidth - narrow.width - c.padding;
        EXPECT_GE(first, lineLeft);
        EXPECT_LE(last, lineLeft + narrow.width);
        FreeImage_Unload(image);
    }
}

// The sampled pixel is plain box. A half-opaque blue box over kGrey gives about (0 + 100) / 2 =
// 50, (0 + 110) / 2 = 55 and (255 + 120) / 2 = 188. A back opacity of 1 stays within 1 of kGrey,
// and text and back opacity both at 0 leave kGrey exactly.
TEST_F(TextWatermark, OpacitiesMixTheBoxAndTheText) {
    const struct {
        const char* name;
        int8_t antialiasing;
        int textOpacity, backOpacity;
        Rgb box;  // a pixel of the box away from the text
        int tolerance;
    } cases[] = {
        {"plain, opaque box", 0, 255, 255, {0, 0, 255}, 0}, {"plain, default box", 0, 255, 1, kGrey, 1},
        {"plain, half box", 0, 255, 128, {50, 55, 188}, 2}, {"smooth, opaque box", 1, 255, 255, {0, 0, 255}, 0},
        {"smooth, default box", 1, 255, 1, kGrey, 1},       {"smooth, half box", 1, 255, 128, {50, 55, 188}, 2},
        {"smooth, box hidden", 1, 0, 0, kGrey, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = ConversionSettings.watermark;
        w.textAntialiasing = c.antialiasing;
        w.textOpacity = c.textOpacity;
        w.backOpacity = c.backOpacity;
        w.textPosition = 0;
        // With padding 4 at offset 10, the glyphs start at 14, so (11, 11) lies in the padding.
        w.textPadding = 4;
        FIBITMAP* image = Draw();
        ASSERT_NE(image, nullptr);
        // Inside the padding, so no glyph reaches it.
        const Rgb p = PixelAt(image, 11, 11);
        EXPECT_TRUE(Near(p, c.box, c.tolerance)) << p;
        FreeImage_Unload(image);
    }
}

TEST_F(TextWatermark, WithoutTheFontNothingIsDrawn) {
    // Freeing the fixture font and passing null leaves the text kind with no font; the result is
    // still converted to 24 bits and no pixel changes.
    UseFont(nullptr);
    FIBITMAP* image = DrawWatermark(SolidBitmap(60, 40, kGrey, 32), 60, 40, ExpandWatermarkText(), nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(image), 24u);
    EXPECT_EQ(ChangedPixels(image, kGrey).count, 0);
    FreeImage_Unload(image);
}

TEST_F(TextWatermark, EmptyTextDrawsNothing) {
    ConversionSettings.watermark.text = "";
    FIBITMAP* image = Draw();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ChangedPixels(image, kGrey).count, 0);
    FreeImage_Unload(image);
}

// A quarter turn swaps the box's measured width and height, while its top-left stays at the
// offsets (10, 10).
TEST_F(TextWatermark, RotationTurnsTheBox) {
    auto& w = ConversionSettings.watermark;
    w.textRotation = 90;
    w.textPosition = 0;
    const TextExtent box = Line("Tolvane");
    FIBITMAP* image = Draw();
    ASSERT_NE(image, nullptr);
    const Changes changes = ChangedPixels(image, kGrey);
    EXPECT_EQ(changes.left, 10);
    EXPECT_EQ(changes.top, 10);
    EXPECT_EQ(changes.right - changes.left + 1, box.height);
    EXPECT_EQ(changes.bottom - changes.top + 1, box.width);
    FreeImage_Unload(image);
}

TEST_F(TextWatermark, ACutBlockKeepsThePixelsOfTheWholeBlock) {
    // Only the part of the block that shows is drawn; it must match the same
    // corner of the block drawn whole on a larger image.
    const struct {
        const char* name;
        int8_t antialiasing;
        const char* text;
        int32_t padding;
        int8_t effect;
    } cases[] = {
        {"plain", 0, "Tolvane%eol%PNG to PSD", 0, 0},
        {"antialiased", 1, "Tolvane%eol%PNG to PSD", 0, 0},
        {"plain, padded, underlined", 0, "Tolvane", 3, 1},
        {"antialiased, padded, struck out", 1, "Tolvane", 3, 2},
        {"plain, text pulled up and left", 0, "Tolvane", -4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = ConversionSettings.watermark;
        w.textAntialiasing = c.antialiasing;
        w.text = c.text;
        w.textPadding = c.padding;
        w.textPosition = 0;
        w.textXOffset = 0;
        w.textYOffset = 0;
        // Effect 1 loads the underline style, 2 strike-out and 0 plain, each replacing the
        // previous font.
        UseFont(c.effect == 1 ? FontStyleUnderline : c.effect == 2 ? FontStyleStrikeOut : 0);
        // The 37 x 19 image cuts the block at (0, 0). Each of its pixels must equal the same pixel
        // of the 400 x 300 drawing, where the block is whole, so cutting changes neither glyph
        // placement, underline, strike-out nor antialiasing.
        FIBITMAP* whole = Draw(400, 300);
        FIBITMAP* cut = Draw(37, 19);
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(cut, nullptr);
        int differing = 0;
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 37; ++x) differing += PixelAt(cut, x, y) == PixelAt(whole, x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0);
        // At least one changed pixel rules out a match between two empty drawings.
        EXPECT_GT(ChangedPixels(cut, kGrey).count, 0);
        FreeImage_Unload(whole);
        FreeImage_Unload(cut);
    }
}

TEST_F(TextWatermark, HugeSizesCostNoMoreThanTheImage) {
    auto& w = ConversionSettings.watermark;
    w.textPosition = 0;
    w.textXOffset = 0;
    w.textYOffset = 0;
    {
        SCOPED_TRACE("padding of 16000: the box covers the image");
        w.textPadding = 16000;
        // Padding of 16000 on each side makes the block over 32000 pixels each way, yet the canvas
        // is 64 x 48; the opaque blue box then covers the whole image, so no pixel differs from
        // blue.
        Canvas* drawn = DrawWatermarkText(ExpandWatermarkText(), font_, 64, 48, 0);
        EXPECT_EQ(CanvasWidth(drawn), 64);
        EXPECT_EQ(CanvasHeight(drawn), 48);
        ReleaseCanvas(drawn);
        FIBITMAP* image = Draw(64, 48);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ChangedPixels(image, {0, 0, 255}).count, 0);
        FreeImage_Unload(image);
    }
    {
        SCOPED_TRACE("the same block turned is left out");
        w.textRotation = 45;
        // Turned by 45, the same block is larger than a turned block may be, so no canvas is made
        // and the image stays grey.
        EXPECT_EQ(DrawWatermarkText(ExpandWatermarkText(), font_, 64, 48, 45), nullptr);
        FIBITMAP* image = Draw(64, 48);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(ChangedPixels(image, kGrey).count, 0);
        FreeImage_Unload(image);
        // Restoring rotation and padding keeps them out of the large-font step that follows.
        w.textRotation = 0;
        w.textPadding = 0;
    }
    {
        SCOPED_TRACE("a font of 20000 points: a canvas of the image's size");
        // A 20000-point font also yields a canvas no larger than the image.
        UseFont(LoadFont("Arial", 20000, 0));
        ASSERT_NE(font_, nullptr);
        Canvas* drawn = DrawWatermarkText(ExpandWatermarkText(), font_, 64, 48, 0);
        EXPECT_EQ(CanvasWidth(drawn), 64);
        EXPECT_EQ(CanvasHeight(drawn), 48);
        ReleaseCanvas(drawn);
    }
}
