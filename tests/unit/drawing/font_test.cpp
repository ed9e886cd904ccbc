/*
 * Tests for loading fonts through LoadFont and the job's watermark-font slot, then for drawing
 * plain text without antialiasing and vector text with it. Fonts live in Font, a unique_ptr that
 * frees through FreeFont, and Load resets the drawing settings before every load. Census sorts a
 * drawn canvas into exact text pixels, exact background pixels and everything else; "everything
 * else" reveals blending. FullRows finds rows filled edge to edge with one colour, which is how
 * the underline and strike-out lines are located. The expectations assume the Liberation and
 * DejaVu families are installed.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "batch/job.h"
#include "batch/watermark_font.h"
#include "drawing_test_support.h"
#include "platform/font.h"
#include "platform/text_drawing.h"

namespace {
// Deleter that lets unique_ptr release fonts through FreeFont.
struct FontFree {
    void operator()(FontObject* font) const { FreeFont(font); }
};
using Font = std::unique_ptr<FontObject, FontFree>;

// Defaults to 14 points with no style flags.
Font Load(const char* face, int points = 14, int style = 0) {
    ResetDrawingSettings();
    return Font(LoadFont(QString::fromUtf8(face), points, style));
}

// Counts the pixels of each kind in a canvas region.
struct Census {
    int text = 0;
    int back = 0;
    int other = 0;
};
// Matching is exact, so any partly blended pixel counts as other.
Census Count(const Canvas* canvas, CanvasPixel text, CanvasPixel back) {
    Census census;
    for (int y = 0; y < CanvasHeight(canvas); ++y)
        for (int x = 0; x < CanvasWidth(canvas); ++x) {
            const CanvasPixel p = CanvasPixelAt(canvas, x, y);
            if (p == text)
                ++census.text;
            else if (p == back)
                ++census.back;
            else
                ++census.other;
        }
    return census;
}

// Rows of the canvas in which every pixel of the columns is the colour.
std::vector<int> FullRows(const Canvas* canvas, int left, int right, CanvasPixel colour) {
    // Columns run from left up to but not including right. An empty column range counts every row
    // as full.
    std::vector<int> rows;
    for (int y = 0; y < CanvasHeight(canvas); ++y) {
        bool full = true;
        for (int x = left; x < right && full; ++x) full = CanvasPixelAt(canvas, x, y) == colour;
        if (full) rows.push_back(y);
    }
    return rows;
}
}  // namespace

// Names match regardless of case and spaces, as "dejavusans" shows, and Arial resolves to
// Liberation Sans. Unknown names, generic names, empty names and names made only of spaces all
// give null.
TEST(LoadFont, LoadsFamiliesAndTheirConfiguredAliasesOnly) {
    const struct {
        const char* face;
        bool loads;
        const char* family;
    } cases[] = {
        {"Arial", true, "Liberation Sans"},  // its metric-compatible alias
        {"arial", true, "Liberation Sans"},
        {"Liberation Serif", true, "Liberation Serif"},
        {"DejaVu Sans", true, "DejaVu Sans"},
        {"dejavusans", true, "DejaVu Sans"},
        {"NoSuchFontXyz", false, ""},
        {"sans-serif", false, ""},  // a generic name is not a font
        {"", false, ""},
        {"   ", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const Font font = Load(c.face);
        EXPECT_EQ(font != nullptr, c.loads);
        if (font) {
            EXPECT_EQ(DescribeFont(font.get()).family, QString(c.family));
        }
    }
}

TEST(LoadFont, RefusesSizesBelowOnePoint) {
    for (int points : {0, -3}) {
        SCOPED_TRACE(points);
        EXPECT_EQ(Load("Arial", points), nullptr);
    }
}

// Style flags combine by addition. Every face must be a real face file, never a synthetic
// emboldening or slant. The files list gathers the Arial cases whose style value is below
// FontStyleUnderline, and those must name four different files.
TEST(LoadFont, PicksRealBoldAndItalicFaces) {
    const struct {
        const char* face;
        int style;
        bool bold, italic;
    } cases[] = {
        {"Arial", 0, false, false},
        {"Arial", FontStyleBold, true, false},
        {"Arial", FontStyleItalic, false, true},
        {"Arial", FontStyleBold + FontStyleItalic, true, true},
        {"Arial", FontStyleBold + FontStyleUnderline + FontStyleStrikeOut, true, false},
        {"DejaVu Sans", FontStyleItalic, false, true},
        {"DejaVu Serif", FontStyleBold + FontStyleItalic, true, true},
    };
    QStringList files;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " style " << c.style);
        const Font font = Load(c.face, 14, c.style);
        ASSERT_NE(font, nullptr);
        const FontDescription d = DescribeFont(font.get());
        EXPECT_EQ(d.boldFace, c.bold) << d.file.toStdString();
        EXPECT_EQ(d.italicFace, c.italic) << d.file.toStdString();
        EXPECT_FALSE(d.syntheticBold);
        EXPECT_FALSE(d.syntheticItalic);
        if (QString(c.face) == "Arial" && c.style < FontStyleUnderline) files << d.file;
    }
    // Four distinct face files for the four Arial styles.
    files.removeDuplicates();
    EXPECT_EQ(files.size(), 4);
}

// Pixels are points * 96 / 72: 14 gives 18.67, 12 gives 16 and 36 gives 48. At 16 pixels the line
// box must be within one pixel of 17.87, and the ascent must exceed three descents.
TEST(LoadFont, SizesArePointsAt96Dpi) {
    const struct {
        int points;
        double pixels;
    } cases[] = {{14, 14 * 96.0 / 72}, {12, 16}, {36, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const Font font = Load("Arial", c.points);
        ASSERT_NE(font, nullptr);
        const FontDescription d = DescribeFont(font.get());
        EXPECT_DOUBLE_EQ(d.pixelSize, c.pixels);
        // The line box of a metric-compatible face: about 1.12 em.
        EXPECT_NEAR(d.ascent + d.descent, c.pixels * 1.117, 1.0);
        EXPECT_GT(d.ascent, 3 * d.descent);
    }
}

// The job keeps one watermark font. A second load replaces the first, so the size seen afterwards
// is 20 * 96 / 72 = 26.67 pixels.
TEST(WatermarkFont, TheJobOwnsTheFontItLoads) {
    ResetDrawingSettings();
    EXPECT_FALSE(IsWatermarkFontLoaded());
    ASSERT_TRUE(LoadWatermarkFont("Arial", 14, 0));
    EXPECT_TRUE(IsWatermarkFontLoaded());
    // Loading another frees the first (AddressSanitizer would tell).
    ASSERT_TRUE(LoadWatermarkFont("Arial", 20, FontStyleBold));
    EXPECT_NE(ConversionJob.watermarkFont, nullptr);
    EXPECT_NEAR(DescribeFont(ConversionJob.watermarkFont).pixelSize, 20 * 96 / 72.0, 0.01);
    FreeWatermarkFont();
    EXPECT_FALSE(IsWatermarkFontLoaded());
}

// The empty string has width 0. The height is ascent plus descent whatever the text. Advances are
// whole pixels, so "WW" is exactly twice "W". Bold must be wider, and the vector measure must stay
// within 3 pixels of the plain width.
TEST(PlainText, MeasuresWholePixelAdvancesAndTheLineBox) {
    const Font regular = Load("Arial", 14);
    const Font bold = Load("Arial", 14, FontStyleBold);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    const FontDescription d = DescribeFont(regular.get());
    const TextExtent empty = MeasurePlainText(regular.get(), "");
    const TextExtent one = MeasurePlainText(regular.get(), "W");
    const TextExtent two = MeasurePlainText(regular.get(), "WW");
    const TextExtent word = MeasurePlainText(regular.get(), "Watermark");
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(one.height, d.ascent + d.descent);
    EXPECT_EQ(word.height, one.height);
    EXPECT_GT(one.width, 0);
    EXPECT_EQ(two.width, 2 * one.width);
    EXPECT_GT(MeasurePlainText(bold.get(), "Watermark").width, word.width);
    EXPECT_NEAR(MeasureVectorText(regular.get(), "Watermark"), word.width, 3.0);
}

// In WriteAll mode, plain text must leave only exact ink or exact box pixels. The box's alpha of 1
// makes any blending show up as other. The canvas is sized to the measured extent, and the
// background must outnumber the ink.
TEST(PlainText, WritesOnlyFullyCoveredOrEmptyPixels) {
    const Font font = Load("Arial", 20);
    ASSERT_NE(font, nullptr);
    const TextExtent extent = MeasurePlainText(font.get(), "Ag%@");
    const CanvasPixel ink{250, 10, 20, 200};
    const CanvasPixel box{0, 0, 255, 1};
    Canvas* canvas = CreateCanvas(extent.width, extent.height);
    SetDrawMode(canvas, DrawMode::WriteAll);
    DrawPlainText(canvas, font.get(), "Ag%@", 0, 0, ink, box);
    const Census census = Count(canvas, ink, box);
    EXPECT_EQ(census.other, 0);
    EXPECT_GT(census.text, 20);
    EXPECT_GT(census.back, census.text);
    ReleaseCanvas(canvas);
}

TEST(VectorText, IsAntialiased) {
    const Font font = Load("Arial", 20);
    ASSERT_NE(font, nullptr);
    Canvas* canvas = CreateCanvas(120, 40);
    DrawVectorText(canvas, font.get(), "Ag%@", 2, 2, {255, 255, 255, 255});
    // An all-zero background colour makes back count the untouched pixels, while other counts the
    // partly covered edges.
    const Census census = Count(canvas, {255, 255, 255, 255}, {});
    EXPECT_GT(census.text, 20);
    EXPECT_GT(census.other, 20);  // partly covered edge pixels
    ReleaseCanvas(canvas);
}

// Spaces draw no glyphs, so the only full rows of ink belong to the effect line, which may be at
// most three rows thick. The bounds are fractions of the box height: if the box were 23 pixels
// high, an underline would have to lie between rows 17.25 and 21.85.
TEST(TextEffects, DrawUnderlineAndStrikeOutFromTheFontsMetrics) {
    const struct {
        const char* name;
        int style;
        bool smooth;
        double lowest, highest;  // where the line may lie, as parts of the box height from the top
    } cases[] = {
        {"underline", FontStyleUnderline, false, 0.75, 0.95},
        {"strike-out", FontStyleStrikeOut, false, 0.4, 0.7},
        {"underline, antialiased", FontStyleUnderline, true, 0.75, 0.95},
        {"strike-out, antialiased", FontStyleStrikeOut, true, 0.4, 0.7},
    };
    const CanvasPixel ink{0, 0, 0, 255};
    const CanvasPixel paper{255, 255, 255, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Font plain = Load("Arial", 20);
        const Font styled = Load("Arial", 20, c.style);
        ASSERT_NE(styled, nullptr);
        // Spaces alone: only the effect line is drawn.
        const QString text = "     ";
        const TextExtent extent = MeasurePlainText(styled.get(), text);
        ASSERT_GT(extent.width, 10);
        Canvas* canvas = CreateCanvas(extent.width, extent.height, paper);
        if (c.smooth) {
            DrawVectorText(canvas, styled.get(), text, 0, 0, ink);
        } else {
            SetDrawMode(canvas, DrawMode::WriteAll);
            DrawPlainText(canvas, styled.get(), text, 0, 0, ink, paper);
        }
        const std::vector<int> rows = FullRows(canvas, 0, extent.width, ink);
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(rows.size(), 3u);
        EXPECT_GE(rows.front(), c.lowest * extent.height);
        EXPECT_LE(rows.back(), c.highest * extent.height);
        ReleaseCanvas(canvas);

        // Without the effect the same text leaves the paper blank.
        Canvas* blank = CreateCanvas(extent.width, extent.height, paper);
        DrawVectorText(blank, plain.get(), text, 0, 0, ink);
        // Every one of the width * height pixels must still be paper.
        EXPECT_EQ(Count(blank, ink, paper).back, extent.width * extent.height);
        ReleaseCanvas(blank);
    }
}

TEST(TextEffects, TextFarAwayNeverWrapsOntoTheCanvas) {
    // 2^24 pixels is where cairo's fixed-point coordinates wrap around; text
    // and effect lines that far off, or running that far, must not show up.
    const double wrap = 16777216;
    const struct {
        const char* name;
        double x, y;
        int style;
    } cases[] = {
        {"underlined, far right", wrap + 10, 10, FontStyleUnderline},
        {"struck out, far below", 10, wrap + 10, FontStyleStrikeOut},
        {"underlined, far left", -wrap + 10, 10, FontStyleUnderline},
        {"large font, far right", wrap + 10, -8000, 0},
    };
    const CanvasPixel ink{0, 0, 0, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unstyled cases use a 10000-point font and a full-block character, so a single glyph
        // would cover the whole 40 x 40 canvas if its position wrapped. Plain drawing takes int
        // coordinates, and wrap + 10 still fits in an int.
        const Font font = Load("Arial", c.style ? 20 : 10000, c.style);
        ASSERT_NE(font, nullptr);
        const QString text = c.style ? "xx" : "\u2588";
        Canvas* vector = CreateCanvas(40, 40);
        DrawVectorText(vector, font.get(), text, c.x, c.y, ink);
        // The background is all zero here, so back counts the untouched pixels, and all 1600 must
        // stay that way.
        EXPECT_EQ(Count(vector, ink, {}).back, 40 * 40);
        ReleaseCanvas(vector);
        Canvas* plain = CreateCanvas(40, 40);
        DrawPlainText(plain, font.get(), text, static_cast<int>(c.x), static_cast<int>(c.y), ink, ink);
        EXPECT_EQ(Count(plain, ink, {}).back, 40 * 40);
        ReleaseCanvas(plain);
    }
    SCOPED_TRACE("a line that runs from far left onto the canvas shows its end");
    const Font font = Load("Arial", 20, FontStyleUnderline);
    // 2^21 characters make the underline longer than 2^24 pixels. Drawing it from 20 - width ends
    // the line at x 20, so its end shows on the canvas while column 39, beyond that end, stays
    // empty.
    const QString text(1 << 21, u'x');
    const double width = MeasureVectorText(font.get(), text);
    ASSERT_GT(width, wrap);
    Canvas* canvas = CreateCanvas(40, 40);
    DrawVectorText(canvas, font.get(), text, 20 - width, 0, ink);
    const Census census = Count(canvas, ink, {});
    EXPECT_GT(census.text, 0);
    EXPECT_EQ(CanvasPixelAt(canvas, 39, 20), CanvasPixel());  // beyond the line's end
    ReleaseCanvas(canvas);
}
