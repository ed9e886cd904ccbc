/*
 * Unit tests for the layout arithmetic behind watermarks and frames. They cover where a mark lands
 * for each position, which settings and frame boundary make up its area, how an oversized mark is
 * cut, and how text lines are split, aligned and stacked into a block. They also cover how pixels
 * turn grey, the path text for the four frame bands, and how much of a text block is drawn. Each
 * test walks a table of cases under SCOPED_TRACE so a failure names its row, and tests that touch
 * ConversionSettings call ResetDrawingSettings first because those settings are global.
 */
#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "engine/frame.h"
#include "engine/watermark_layout.h"
#include "settings/settings.h"

namespace {
// A 50 x 30 watermark on a 400 x 300 image, offsets 7 and 5.
WatermarkArea Area(int position, bool insideFrame) {
    // Outside the frame, left and top keep their defaults, and the position-9 rows expect them to
    // give (0, 0); inside the frame, position 9 returns (20, 10).
    WatermarkArea area;
    area.position = position;
    area.xOffset = 7;
    area.yOffset = 5;
    area.width = 400;
    area.height = 300;
    if (insideFrame) {
        // Frame widths left 20, right 30, top 10, bottom 40.
        area.left = 20;
        area.top = 10;
        area.width = 400 - 20 - 30;
        area.height = 300 - 10 - 40;
    }
    return area;
}
}  // namespace

// Positions 0 to 8 form a 3 x 3 grid read row by row. The first column adds xOffset to the left
// edge, the middle column centres and ignores the offset, and the last column sits xOffset in from
// the right edge; rows work the same way with y. For a 50 x 30 mark on 400 x 300 this gives (400 -
// 50) / 2 = 175, 400 - 50 - 7 = 343 and 300 - 30 - 5 = 265. Any other position gives the area's
// top-left corner.
TEST(WatermarkPosition, PlacesEachPositionInTheImageAndInsideTheFrame) {
    const struct {
        int position;
        bool insideFrame;
        WatermarkPoint expected;
    } cases[] = {
        {0, false, {7, 5}},
        {1, false, {175, 5}},
        {2, false, {343, 5}},
        {3, false, {7, 135}},
        {4, false, {175, 135}},
        {5, false, {343, 135}},
        {6, false, {7, 265}},
        {7, false, {175, 265}},
        {8, false, {343, 265}},
        {9, false, {0, 0}},
        {-1, false, {0, 0}},
        // Area 350 x 250 at (20, 10).
        {0, true, {27, 15}},
        {1, true, {170, 15}},
        {2, true, {313, 15}},
        {3, true, {27, 120}},
        {4, true, {170, 120}},
        {5, true, {313, 120}},
        {6, true, {27, 225}},
        {7, true, {170, 225}},
        {8, true, {313, 225}},
        {9, true, {20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << (c.insideFrame ? " in frame" : ""));
        // Inside the frame every result moves by (20, 10): the centre x is 20 + (350 - 50) / 2 =
        // 170 and the bottom y is 10 + 250 - 30 - 5 = 225.
        const WatermarkPoint at = WatermarkPosition(Area(c.position, c.insideFrame), 50, 30);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

// Centring halves the leftover space in integer arithmetic, so halves drop toward zero on either
// side of it: (101 - 50) / 2 = 25.5 gives 25, and (40 - 51) / 2 = -5.5 gives -5, not -6. A mark
// wider than its area gets a negative x.
TEST(WatermarkPosition, CentresTruncateTowardZero) {
    const struct {
        int64_t areaWidth, w;
        int64_t x;
    } cases[] = {{101, 50, 25}, {100, 51, 24}, {40, 51, -5}, {40, 50, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaWidth << " " << c.w);
        WatermarkArea area;
        area.position = 4;
        area.width = c.areaWidth;
        area.height = 10;
        EXPECT_EQ(WatermarkPosition(area, c.w, 10).x, c.x);
    }
}

// Kind 1 reads the text position and offsets and kind 2 the image ones; kinds 0 and 3 give
// position -1 with zero offsets. The area is the whole 200 x 100 image unless doFrame is non-zero
// (2 counts too) and the boundary is non-zero. In that case it starts at (11, 13) and measures 200
// - 11 - 12 = 177 by 100 - 13 - 14 = 73.
TEST(CurrentWatermarkArea, TakesTheKindsSettingsAndTheFrameBoundary) {
    const struct {
        int8_t doWatermark;
        int8_t doFrame;
        int8_t boundary;
        WatermarkArea expected;
    } cases[] = {
        // Text: position 1, offsets 3/4; image: position 6, offsets 5/6. Frame L 11, R 12, T 13, B 14.
        {1, 0, 0, {1, 3, 4, 0, 0, 200, 100}},  {1, 1, 0, {1, 3, 4, 0, 0, 200, 100}},
        {1, 0, 1, {1, 3, 4, 0, 0, 200, 100}},  {1, 1, 1, {1, 3, 4, 11, 13, 177, 73}},
        {1, 2, 1, {1, 3, 4, 11, 13, 177, 73}}, {2, 1, 1, {6, 5, 6, 11, 13, 177, 73}},
        {2, 1, 0, {6, 5, 6, 0, 0, 200, 100}},  {0, 1, 1, {-1, 0, 0, 0, 0, 200, 100}},
        {3, 1, 1, {-1, 0, 0, 0, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.doWatermark) << " frame " << int(c.doFrame) << " boundary "
                                        << int(c.boundary));
        // Resetting per row stops fields that a row leaves unset from carrying over from the row
        // or test before it.
        ResetDrawingSettings();
        auto& w = ConversionSettings.watermark;
        w.doWatermark = c.doWatermark;
        w.textPosition = 1;
        w.textXOffset = 3;
        w.textYOffset = 4;
        w.imagePosition = 6;
        w.imageXOffset = 5;
        w.imageYOffset = 6;
        w.textBoundary = w.imageBoundary = c.boundary;
        auto& f = ConversionSettings.frame;
        f.doFrame = c.doFrame;
        f.solidLeft = 11;
        f.solidRight = 12;
        f.solidTop = 13;
        f.solidBottom = 14;
        const WatermarkArea area = CurrentWatermarkArea(200, 100);
        EXPECT_EQ(area.position, c.expected.position);
        EXPECT_EQ(area.xOffset, c.expected.xOffset);
        EXPECT_EQ(area.yOffset, c.expected.yOffset);
        EXPECT_EQ(area.left, c.expected.left);
        EXPECT_EQ(area.top, c.expected.top);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
    }
}

// Each side becomes the smaller of the mark's side and the area's side less that axis's offset,
// for every position: 200 - 10 = 190 across, and 100 - 20 = 80 down even for centred position 4.
// Offsets of 200 and 250 leave 0 and -50, so the result can be zero or negative.
TEST(FitWatermark, CutsToTheAreaLessTheOffsets) {
    const struct {
        int position;
        int64_t w, h, xOffset, yOffset;
        WatermarkSize expected;
    } cases[] = {
        {8, 300, 50, 10, 10, {190, 50}},  {0, 50, 300, 10, 10, {50, 90}},
        {4, 300, 300, 10, 20, {190, 80}},                                  // centred positions count the offsets too
        {8, 190, 90, 10, 10, {190, 90}},                                   // just fits
        {8, 191, 91, 10, 10, {190, 90}},  {8, 50, 50, 200, 10, {0, 50}},   // nothing left across
        {8, 50, 50, 250, 10, {-50, 50}},  {8, 50, 50, -20, 10, {50, 50}},  // a negative offset never grows the mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " offsets " << c.xOffset << "/" << c.yOffset);
        WatermarkArea area;
        area.position = c.position;
        area.xOffset = c.xOffset;
        area.yOffset = c.yOffset;
        area.width = 200;
        area.height = 100;
        EXPECT_EQ(FittedWatermarkSize(area, c.w, c.h), c.expected);
    }
}

// Cutting keeps the top-left part of the mark up to the fitted size, and gives null when no width
// is left.
TEST(FitWatermark, KeepsTheTopLeftPartOrNothing) {
    ResetDrawingSettings();
    WatermarkArea area;
    area.position = 0;
    area.xOffset = 10;
    area.yOffset = 0;
    area.width = 200;
    area.height = 100;
    // Left half red, right half blue, top rows green.
    FIBITMAP* mark = SolidBitmap(300, 40, {255, 0, 0}, 32);
    for (int y = 0; y < 40; ++y) {
        BYTE* row = FreeImage_GetScanLine(mark, 39 - y);
        for (int x = 150; x < 300; ++x) {
            row[x * 4 + FI_RGBA_RED] = 0;
            row[x * 4 + FI_RGBA_BLUE] = 255;
        }
    }
    // With offset 10 on a 200-wide area, the 300-wide mark keeps 190 columns. Column 189 falls in
    // the blue half, which shows that the leftmost columns are the ones kept; all 40 rows fit
    // within the height of 100.
    FIBITMAP* cut = FitWatermark(mark, area, 300, 40);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(cut), 190u);
    EXPECT_EQ(FreeImage_GetHeight(cut), 40u);
    EXPECT_EQ(PixelAt(cut, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelAt(cut, 189, 39), (Rgb{0, 0, 255}));
    FreeImage_Unload(cut);

    // 200 - 200 leaves no width, so the cut yields null.
    area.xOffset = 200;
    EXPECT_EQ(FitWatermark(SolidBitmap(300, 40, {1, 2, 3}, 32), area, 300, 40), nullptr);
}

// Alignment 0 places the line at the padding. Alignment 2 places it at blockWidth - lineWidth -
// padding, so 100 - 120 - 5 = -25. Alignment 1 centres with no padding term, so (100 - 40) / 2 =
// 30 even with padding 5. Any other alignment gives 0.
TEST(LineX, FollowsTheAlignment) {
    const struct {
        int alignment;
        int64_t lineWidth, blockWidth, padding, x;
    } cases[] = {
        {0, 40, 100, 5, 5},    {1, 40, 100, 5, 30},  {2, 40, 100, 5, 55},
        {1, 41, 100, 5, 30},                          // 29.5 rounds away from zero
        {1, 43, 100, 5, 29},                          // 28.5
        {1, 120, 100, 0, -10}, {1, 101, 100, 0, -1},  // -0.5 rounds to -1
        {2, 120, 100, 5, -25}, {3, 40, 100, 5, 0},   {-1, 40, 100, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " line " << c.lineWidth);
        EXPECT_EQ(LineX(c.alignment, c.lineWidth, c.blockWidth, c.padding), c.x);
    }
}

// Lines split at the marker %eol%, matched in any letter case. A marker standing alone gives two
// empty lines, and "%eol" without its closing percent sign stays as text.
TEST(WatermarkLines, SplitAtEachLineBreakInAnyCase) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"one line", {"one line"}},
        {"first%eol%second", {"first", "second"}},
        {"first%EOL%second", {"first", "second"}},
        {"a%Eol%b%eOl%c", {"a", "b", "c"}},
        {"%eol%", {"", ""}},
        {"50%eol", {"50%eol"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WatermarkLines(QString::fromUtf8(c.text)), c.lines);
    }
}

// A single line's block is its own extent plus the padding on each side, with step 0 and the
// leading ignored. With several lines, the width and the tallest line each count as at least 10,
// and the step is the tallest line plus the leading. The height is one line plus one step for each
// further line plus twice the padding: three lines of 20 with leading 2 and padding 3 give step
// 22, height 20 + 2 * 22 + 6 = 70 and width 80 + 6 = 86.
TEST(TextBlock, SizesSingleAndSeveralLines) {
    const struct {
        const char* name;
        std::vector<LineExtent> lines;
        int64_t leading, padding;
        TextBlock expected;
    } cases[] = {
        {"one line is its own size", {{57, 21}}, 0, 0, {57, 21, 0}},
        {"one line has no minimum", {{4, 6}}, 3, 0, {4, 6, 0}},
        {"one line with padding", {{57, 21}}, 0, 4, {65, 29, 0}},
        {"two lines step by the taller", {{57, 21}, {30, 23}}, 0, 0, {57, 46, 23}},
        {"leading adds to the step", {{57, 21}, {30, 21}}, 5, 0, {57, 47, 26}},
        {"three lines", {{10, 20}, {80, 20}, {30, 20}}, 2, 3, {86, 20 + 2 * 22 + 6, 22}},
        {"several lines are at least 10", {{4, 6}, {0, 6}}, 0, 0, {10, 20, 10}},
        {"negative leading", {{40, 20}, {40, 20}}, -5, 0, {40, 35, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBlock block = LayOutTextBlock(c.lines, c.leading, c.padding);
        EXPECT_EQ(block.width, c.expected.width);
        EXPECT_EQ(block.height, c.expected.height);
        EXPECT_EQ(block.step, c.expected.step);
    }
}

// All three output channels get one grey value and alpha passes through unchanged; pure red, green
// and blue give 76, 149 and 28, while black and white map to themselves.
TEST(GreyFilter, WeighsTheChannelsAndKeepsAlpha) {
    const struct {
        CanvasPixel in;
        uint8_t grey;
    } cases[] = {
        {{0, 0, 0, 255}, 0},   {{255, 255, 255, 255}, 255}, {{255, 0, 0, 10}, 76},
        {{0, 255, 0, 0}, 149}, {{0, 0, 255, 128}, 28},      {{100, 150, 200, 77}, 140},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.in.red) << "," << int(c.in.green) << "," << int(c.in.blue));
        const CanvasPixel out = GreyFilter(c.in);
        EXPECT_EQ(out, (CanvasPixel{c.grey, c.grey, c.grey, c.in.alpha}));
    }
}

// Each path starts at an image corner and runs clockwise: along the outer edge, diagonally inward
// by the two adjoining band widths, back along the inner edge, then closed. For 100 x 80 with
// widths 10, 20, 5 and 15, the top band's inner edge is 100 - 10 - 20 = 70 long and the right
// band's is 80 - 5 - 15 = 60.
TEST(FrameBandPaths, WritesTheFourMitredBands) {
    const struct {
        int w, h, l, r, t, b;
        std::array<QString, 4> paths;
    } cases[] = {
        {100,
         80,
         10,
         20,
         5,
         15,
         {"M 0 0 l 100 0 l -20 5 l -70 0 Z", "M 100 0 l 0 80 l -20 -15 l 0 -60 Z",
          "M 100 80 l -100 0 l 10 -15 l 70 0 Z", "M 0 80 l 0 -80 l 10 5 l 0 60 Z"}},
        // Bands wider than the image: the negative lengths follow the fixed signs.
        {10,
         10,
         8,
         8,
         6,
         6,
         {"M 0 0 l 10 0 l -8 6 l --6 0 Z", "M 10 0 l 0 10 l -8 -6 l 0 --2 Z", "M 10 10 l -10 0 l 8 -6 l -6 0 Z",
          "M 0 10 l 0 -10 l 8 6 l 0 -2 Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(FrameBandPaths(c.w, c.h, c.l, c.r, c.t, c.b), c.paths);
    }
}

// On a 64 x 48 image, an unturned block is cut to the image less its offsets, so bottom-right with
// offsets 10 allows at most 54 x 38. A block gives an empty size if it has no width, if it is 2^32
// wide, if its offset lies past the image, or if a negative offset would push it past an edge. A
// turned block is drawn whole or not at all, and 360 counts as no turn.
TEST(DrawnTextSize, DrawsWhatCanShowAndNothingBeyondTheImage) {
    ResetDrawingSettings();
    auto& w = ConversionSettings.watermark;
    w.doWatermark = 1;
    const int64_t big = 32000;
    const struct {
        const char* name;
        int8_t position;
        int32_t xOffset, yOffset;
        int angle;
        TextBlock block;
        WatermarkSize drawn;
    } cases[] = {
        {"inside the image", 8, 10, 10, 0, {50, 20, 0}, {50, 20}},
        {"cut at the far edges", 8, 10, 10, 0, {300, 200, 0}, {54, 38}},
        {"huge padding, top left", 0, 0, 0, 0, {big, big, 0}, {64, 48}},
        {"huge padding, bottom right", 8, 10, 10, 0, {big, big, 0}, {54, 38}},
        {"offset beyond the image", 8, 2000000000, 10, 0, {50, 20, 0}, {0, 0}},
        {"negative offset, longer than the image", 0, -5, 0, 0, {70, 20, 0}, {0, 0}},
        {"negative offset, short enough", 0, -5, 0, 0, {50, 20, 0}, {50, 20}},
        {"negative offset far out", 0, -2000000000, 0, 0, {big, big, 0}, {0, 0}},
        {"empty block", 8, 10, 10, 0, {0, 20, 0}, {0, 0}},
        {"block beyond 32 bits", 0, 0, 0, 0, {int64_t{1} << 32, 20, 0}, {0, 0}},
        {"turned, drawn whole", 0, 0, 0, 45, {300, 200, 0}, {300, 200}},
        {"turned, as large as always allowed", 0, 0, 0, 45, {2048, 2048, 0}, {2048, 2048}},
        {"turned, far larger than the image", 0, 0, 0, 45, {2049, 2048, 0}, {0, 0}},
        {"turned, huge padding", 0, 0, 0, 90, {big, big, 0}, {0, 0}},
        {"a turn of 360 is none", 0, 0, 0, 360, {big, big, 0}, {64, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only text fields change between rows; the kind stays 1, so DrawnTextSize reads the text
        // position and offsets from ConversionSettings.
        w.textPosition = c.position;
        w.textXOffset = c.xOffset;
        w.textYOffset = c.yOffset;
        EXPECT_EQ(DrawnTextSize(c.block, 64, 48, c.angle), c.drawn);
    }
    // A turned block may take twice the image's pixels on a large image.
    EXPECT_EQ(DrawnTextSize({4000, 4000, 0}, 4000, 2000, 30), (WatermarkSize{4000, 4000}));
    EXPECT_EQ(DrawnTextSize({4000, 4001, 0}, 4000, 2000, 30), (WatermarkSize{}));
}
