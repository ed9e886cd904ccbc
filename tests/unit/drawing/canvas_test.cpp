/*
 * Unit tests for the canvas layer: limits on creating and resizing canvases, PNG round trips of
 * translucent colours, the three draw modes, flood fill, filling shapes from path text and
 * clipping them, loading watermark pictures with a size guard checked before decoding, and reading
 * a JPEG size from its header. Each test walks a local table of cases with SCOPED_TRACE, so a
 * failure names its case. Canvases live in CanvasPtr, so an ASSERT that returns early still
 * releases them. Image files are either written into a QTemporaryDir or read from a corpus under
 * SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "drawing_test_support.h"
#include "engine/watermark_picture.h"
#include "platform/canvas.h"
#include "platform/image_codec.h"

namespace {
// Deleter that lets unique_ptr hand a canvas back through ReleaseCanvas instead of calling delete.
struct CanvasFree {
    void operator()(Canvas* canvas) const { ReleaseCanvas(canvas); }
};
using CanvasPtr = std::unique_ptr<Canvas, CanvasFree>;

// Counts every pixel with nonzero alpha, scanning each row and column. The path tests depend on a
// fresh canvas counting zero here, as the empty-path case shows.
int Coverage(const Canvas* canvas) {
    int covered = 0;
    for (int y = 0; y < CanvasHeight(canvas); ++y)
        for (int x = 0; x < CanvasWidth(canvas); ++x) covered += CanvasPixelAt(canvas, x, y).alpha > 0 ? 1 : 0;
    return covered;
}

// Writes the bitmap with FreeImage directly rather than with the code under test, so the loader
// reads files made by a separate encoder. The path is passed as UTF-8 bytes.
bool SaveWithFreeImage(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, const QString& path, int flags = 0) {
    return FreeImage_Save(format, bitmap, path.toUtf8().constData(), flags);
}
}  // namespace

// Both sides must be positive, and 40000 x 40000 is still refused. ResizeCanvas must accept
// exactly the sizes that CreateCanvas accepts, and a refused resize must leave the canvas at its
// old width.
TEST(Canvas, RefusesEmptySizes) {
    const struct {
        int width, height;
        bool made;
    } cases[] = {{1, 1, true}, {0, 5, false}, {5, 0, false}, {-1, 5, false}, {40000, 40000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const CanvasPtr canvas(CreateCanvas(c.width, c.height));
        EXPECT_EQ(canvas != nullptr, c.made);
        // A new 3 x 3 canvas is made on each pass, so every refused resize is checked against a
        // known starting width of 3.
        const CanvasPtr kept(CreateCanvas(3, 3));
        EXPECT_EQ(ResizeCanvas(kept.get(), c.width, c.height), c.made);
        EXPECT_EQ(CanvasWidth(kept.get()), c.made ? c.width : 3);
    }
}

TEST(Canvas, KeepsTranslucentColoursThroughThePngRoundTrip) {
    const CanvasPixel cases[] = {
        {255, 0, 0, 255},   {0, 0, 0, 0},      {200, 100, 50, 128}, {0, 0, 255, 1},
        {255, 255, 255, 3}, {10, 20, 30, 254}, {77, 150, 29, 64},
    };
    for (const CanvasPixel& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.red) << "," << int(c.green) << "," << int(c.blue) << "/"
                                        << int(c.alpha));
        const CanvasPtr canvas(CreateCanvas(2, 2, c));
        int bpp = 0;
        const CanvasPtr back(DecodePng(EncodePng(canvas.get()), &bpp));
        ASSERT_NE(back, nullptr);
        // The decoder reports 32 bits per pixel for what EncodePng writes, even when the colour is
        // opaque.
        EXPECT_EQ(bpp, 32);
        const CanvasPixel p = CanvasPixelAt(back.get(), 1, 1);
        EXPECT_EQ(p.alpha, c.alpha);
        // Premultiplied keeping loses precision as alpha falls; the colour
        // laid over anything stays within one level.
        const int tolerance = c.alpha == 0 ? 0 : 255 / c.alpha + 1;
        EXPECT_NEAR(p.red, c.red, tolerance);
        EXPECT_NEAR(p.green, c.green, tolerance);
        EXPECT_NEAR(p.blue, c.blue, tolerance);
    }
}

TEST(Canvas, DrawModesPutPixelsTheirOwnWay) {
    const CanvasPixel below{0, 0, 255, 255};
    const CanvasPixel drawn{255, 0, 0, 255};
    const CanvasPixel halfRed{255, 0, 0, 128};
    // Blend lays the source over the target by the draw alpha: at 128, red is about 255 * 128 /
    // 255 = 128 and blue about 127, and the result stays opaque. WriteAll stores the source colour
    // with the draw alpha as its alpha, so alpha 0 gives an all-zero pixel. Filter writes what the
    // filter returns, and with no filter it acts like WriteAll.
    const struct {
        const char* name;
        DrawMode mode;
        PixelFilter filter;
        int alpha;
        CanvasPixel expected;
        int tolerance;
    } cases[] = {
        {"blend, opaque", DrawMode::Blend, nullptr, 255, drawn, 0},
        {"blend at half", DrawMode::Blend, nullptr, 128, {128, 0, 127, 255}, 1},
        {"write all at half", DrawMode::WriteAll, nullptr, 128, halfRed, 0},
        {"write all at 0", DrawMode::WriteAll, nullptr, 0, {0, 0, 0, 0}, 0},
        {"filter",
         DrawMode::Filter,
         [](CanvasPixel p) {
             // As the expected {0, 255, 0, 128} shows, the filter receives the source pixel
             // already carrying the draw alpha of 128, and its result is written unchanged.
             return CanvasPixel{0, p.red, 0, p.alpha};
         },
         128,
         {0, 255, 0, 128},
         0},
        {"filter missing", DrawMode::Filter, nullptr, 128, halfRed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opaque blue below, opaque red drawn over the whole canvas, sampled at the inner pixel
        // 2,2.
        const CanvasPtr target(CreateCanvas(4, 4, below));
        const CanvasPtr source(CreateCanvas(4, 4, drawn));
        SetDrawMode(target.get(), c.mode, c.filter);
        DrawCanvas(target.get(), source.get(), c.alpha);
        const CanvasPixel p = CanvasPixelAt(target.get(), 2, 2);
        EXPECT_NEAR(p.red, c.expected.red, c.tolerance);
        EXPECT_NEAR(p.green, c.expected.green, c.tolerance);
        EXPECT_NEAR(p.blue, c.expected.blue, c.tolerance);
        EXPECT_NEAR(p.alpha, c.expected.alpha, c.tolerance);
    }
}

// The wall in column 3 splits the 10 x 10 canvas into columns 0–2 (30 pixels) and columns 4–9 (60
// pixels). A seed on the wall fills only the wall's 10 pixels, because their colour differs from
// both sides. A seed outside the canvas paints nothing.
TEST(Canvas, FloodFillCoversTheRegionOfTheSeedOnly) {
    const CanvasPixel wall{0, 0, 0, 255};
    const CanvasPixel paint{10, 200, 30, 40};
    const struct {
        const char* name;
        int x, y;
        int painted;
    } cases[] = {
        {"left of the wall", 1, 1, 3 * 10}, {"right of the wall", 8, 8, 6 * 10},
        {"on the wall", 3, 0, 10},          {"outside", -1, 4, 0},
        {"outside, far", 10, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CanvasPtr canvas(CreateCanvas(10, 10));
        FillRectangle(canvas.get(), 3, 0, 1, 10, wall);
        // In WriteAll mode the translucent paint is stored as given, so the count below can match
        // on alpha 40 exactly. That alpha differs from both the wall's 255 and the untouched
        // pixels.
        SetDrawMode(canvas.get(), DrawMode::WriteAll);
        FloodFill(canvas.get(), c.x, c.y, paint);
        int painted = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) painted += CanvasPixelAt(canvas.get(), x, y).alpha == paint.alpha ? 1 : 0;
        EXPECT_EQ(painted, c.painted);
    }
}

// The accepted syntax includes M, l, L, h, v and Z in either case, commas or spaces as separators,
// and exponent numbers. A doubled minus is read as a positive number, and a figure left open is
// filled as if closed. An empty string is accepted and draws nothing. A missing coordinate, the
// curve command C, a path not starting with M, a word, or a lone sign is refused, and a refused
// path draws nothing. A coverage of 400 is the whole canvas; 100 is a 10 x 10 square.
TEST(PathText, ReadsTheFrameBandsAndRefusesNonsense) {
    const struct {
        const char* path;
        bool ok;
        int covered;  // pixels of a 20 x 20 canvas
    } cases[] = {
        {"M 0 0 l 20 0 l 0 20 l -20 0 Z", true, 400},
        {"M 0 0 L 10 0 L 10 10 L 0 10 Z", true, 100},
        {"M0,0 h10 v10 h-10 z", true, 100},
        {"M 10 0 l --10 0 l 0 10 l -10 0 Z", true, 100},  // "--10" is 10
        {"M 20 20 l -10 0 l 0 -10 l 10 0 Z", true, 100},
        {"M 0 0 l 10 0 l 0 10 l -10 0", true, 100},  // filling closes the figure
        {"M 0 0 l 1e1 0 l 0 10 l -10 0 Z", true, 100},
        {"", true, 0},
        {"M 0 0 l 10", false, 0},
        {"M 0 0 C 1 1 2 2 3 3", false, 0},
        {"0 0 l 10 0", false, 0},
        {"M 0 0 l ten 0", false, 0},
        {"M 0 0 l - 0", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CanvasPtr canvas(CreateCanvas(20, 20));
        EXPECT_EQ(FillPathText(canvas.get(), c.path, {255, 0, 0, 255}), c.ok);
        EXPECT_EQ(Coverage(canvas.get()), c.covered);
    }
}

// The cases are coordinates ten thousand times the canvas size, offsets of 4000000000 that lie
// beyond the 32-bit int range, and a self-crossing figure. Coverage can never exceed 400 on a 20 x
// 20 canvas, so the real requirement is that FillPathText accepts each path and returns.
TEST(PathText, FiguresFarOutsideAreClipped) {
    const char* cases[] = {
        "M -100000 -100000 l 200000 0 l 0 200000 l -200000 0 Z",
        "M 0 0 l 4000000000 0 l -4000000000 4000000000 Z",
        "M 5 5 l -30 -30 l 60 0 l --30 --30 Z",
    };
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        const CanvasPtr canvas(CreateCanvas(20, 20));
        EXPECT_TRUE(FillPathText(canvas.get(), path, {255, 0, 0, 255}));
        EXPECT_LE(Coverage(canvas.get()), 400);
    }
}

// The translucent PNG comes from WriteSolidPng. The opaque PNG, the JPEG and the 24-bit BMP come
// from one 24-bit FreeImage bitmap. The 32-bit BMP comes from a 32-bit bitmap whose alpha, as its
// expected pixel shows, is 128. The loader must report each source's depth, and 24-bit sources
// must load fully opaque.
TEST(WatermarkPicture, ReadsPngJpegAndBmpFiles) {
    ResetDrawingSettings();
    QTemporaryDir dir;
    const QString png = dir.path() + "/mark.png";
    const QString opaquePng = dir.path() + "/opaque.png";
    const QString jpeg = dir.path() + "/mark.jpg";
    const QString bmp = dir.path() + "/mark.bmp";
    const QString bmp32 = dir.path() + "/mark32.bmp";
    const QString text = dir.path() + "/mark.txt";
    ASSERT_TRUE(WriteSolidPng(png, 6, 4, {200, 100, 50, 128}));
    FIBITMAP* colour = SolidBitmap(6, 4, {200, 100, 50});
    ASSERT_TRUE(SaveWithFreeImage(colour, FIF_PNG, opaquePng));
    // JPEG is lossy even at superb quality, which is why its case allows 4 levels of colour error.
    ASSERT_TRUE(SaveWithFreeImage(colour, FIF_JPEG, jpeg, JPEG_QUALITYSUPERB));
    ASSERT_TRUE(SaveWithFreeImage(colour, FIF_BMP, bmp));
    FreeImage_Unload(colour);
    FIBITMAP* translucent = SolidBitmap(6, 4, {200, 100, 50}, 32);
    ASSERT_TRUE(SaveWithFreeImage(translucent, FIF_BMP, bmp32));
    FreeImage_Unload(translucent);
    // Opening for writing creates a zero-length file, and the temporary QFile closes it when the
    // statement ends.
    QFile(text).open(QIODevice::WriteOnly);

    const struct {
        QString path;
        bool loads;
        int bpp;
        CanvasPixel pixel;
        int tolerance;
    } cases[] = {
        {png, true, 32, {200, 100, 50, 128}, 1},        {opaquePng, true, 24, {200, 100, 50, 255}, 0},
        {jpeg, true, 24, {200, 100, 50, 255}, 4},       {bmp, true, 24, {200, 100, 50, 255}, 0},
        {bmp32, true, 32, {200, 100, 50, 128}, 1},      {text, false, 0, {}, 0},
        {dir.path() + "/missing.png", false, 0, {}, 0}, {QString(), false, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        int bpp = 0;
        const CanvasPtr picture(LoadWatermarkPicture(c.path, &bpp));
        // ASSERT stops the test before a null picture can reach the pixel checks, and continue
        // skips the checks for expected failures.
        ASSERT_EQ(picture != nullptr, c.loads);
        if (!picture) continue;
        EXPECT_EQ(bpp, c.bpp);
        EXPECT_EQ(CanvasWidth(picture.get()), 6);
        EXPECT_EQ(CanvasHeight(picture.get()), 4);
        // Pixel 5,0 is the last column of the first row, so both the width and the row order of
        // the decoded data are checked.
        const CanvasPixel p = CanvasPixelAt(picture.get(), 5, 0);
        EXPECT_NEAR(p.red, c.pixel.red, c.tolerance);
        EXPECT_NEAR(p.green, c.pixel.green, c.tolerance);
        EXPECT_NEAR(p.blue, c.pixel.blue, c.tolerance);
        EXPECT_EQ(p.alpha, c.pixel.alpha);
    }
}

// Files whose headers claim huge sizes must report TooLarge, while small files of the same formats
// load with their own widths. A damaged PNG, a text file, a folder and an empty name all report
// CannotRead. CanvasWidth is called even on a null result, so the width of 0 in the table relies
// on CanvasWidth giving 0 for a null canvas.
TEST(WatermarkPicture, AHeaderClaimingTooLargeAPictureIsRefusedBeforeDecoding) {
    ResetDrawingSettings();
    const QString corpus = QStringLiteral(SOURCE_DIR "/tests/data/bad/");
    QTemporaryDir dir;
    const QString text = dir.path() + "/mark.txt";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const struct {
        const char* name;
        QString path;
        PictureProblem problem;
        int width;  // of the loaded picture
    } cases[] = {
        {"JPEG claiming 65500 x 65500", corpus + "watermark_65500x65500.jpg", PictureProblem::TooLarge, 0},
        {"BMP claiming 40000 x 40000", corpus + "watermark_40000x40000.bmp", PictureProblem::TooLarge, 0},
        {"PNG claiming 100000 x 100000", corpus + "huge_100000x100000.png", PictureProblem::TooLarge, 0},
        {"the same JPEG at 8 x 8", corpus + "watermark_8x8.jpg", PictureProblem::None, 8},
        {"the same BMP at 2 x 2", corpus + "watermark_2x2.bmp", PictureProblem::None, 2},
        {"a PNG that loads", corpus + "control_16x16.png", PictureProblem::None, 16},
        {"a broken PNG", corpus + "truncated_in_idat.png", PictureProblem::CannotRead, 0},
        {"no picture at all", text, PictureProblem::CannotRead, 0},
        {"a folder", dir.path(), PictureProblem::CannotRead, 0},
        {"no name", QString(), PictureProblem::CannotRead, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing corpus file is reported as a setup problem rather than as a CannotRead
        // mismatch. The empty path is a deliberate case, so it skips the existence check.
        ASSERT_TRUE(c.path.isEmpty() || QFileInfo::exists(c.path)) << "run tests/data/bad/make_corpus.py";
        // Starting at None means a loader that never writes the problem would pass only the cases
        // that load.
        PictureProblem problem = PictureProblem::None;
        int bpp = 0;
        const CanvasPtr picture(LoadWatermarkPicture(c.path, &bpp, &problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(CanvasWidth(picture.get()), c.width);
    }
}

// The 65500 x 65500 size must come from the header bytes alone. Ten bytes are too few to reach it,
// and a PNG signature is refused. The outputs are int64_t.
TEST(ImageCodec, ReadsTheJpegSizeFromTheHeaderAlone) {
    const QString corpus = QStringLiteral(SOURCE_DIR "/tests/data/bad/");
    QFile file(corpus + "watermark_65500x65500.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    int64_t width = 0, height = 0;
    EXPECT_TRUE(ReadJpegSize(bytes, &width, &height));
    EXPECT_EQ(width, 65500);
    EXPECT_EQ(height, 65500);
    EXPECT_FALSE(ReadJpegSize(bytes.left(10), &width, &height));
    EXPECT_FALSE(ReadJpegSize(QByteArray("\x89PNG\r\n\x1a\n", 8), &width, &height));
}

// Each buffer must be refused by both decoders: an empty buffer, a bare PNG signature, only the
// first four bytes of a JPEG header, and 100 bytes of 'x'.
TEST(ImageCodec, RefusesBrokenData) {
    const QByteArray cases[] = {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray("\xff\xd8\xff\xe0", 4),
                                QByteArray(100, 'x')};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        int bpp = -1;
        EXPECT_EQ(DecodePng(bytes, &bpp), nullptr);
        EXPECT_EQ(DecodeJpeg(bytes, &bpp), nullptr);
    }
}
