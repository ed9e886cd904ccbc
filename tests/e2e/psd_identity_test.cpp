// The PSDs the executable writes, compared byte for byte with the files an
// earlier build wrote for the same inputs: every colour type and bit depth,
// every size class and every image stage. The inputs are made here, the same
// way on every run; tests/data/psd_checksums.txt holds the SHA-256 of each
// expected PSD. A deliberate change of the output is recorded with
//   RASTOC_RECORD_PSD_CHECKSUMS=new.txt build-test/tests/e2e/test_e2e --gtest_filter='PsdIdentity*'
// after which new.txt replaces the data file; the PSDs are kept beside it
// for a look with another reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "e2e_support.h"
#include "file_fixtures.h"

namespace {

// One generated PNG: colour type, bit depth, size, and whether a tRNS chunk is added. The defaults
// give an 8-bit 64 x 64 picture of type kRgba with no tRNS.
struct PngInput {
    int colourType = kRgba;
    int depth = 8;
    int width = 64;
    int height = 64;
    bool trns = false;  // a tRNS key (grey, RGB) or alpha table (palette)
};

// Number of palette entries: 2^depth below 8 and 256 from 8 up. Depth 4 gives 16 entries, so the
// largest index, and the `max` in Sample, is 15.
int PaletteSize(const PngInput& p) {
    return p.depth >= 8 ? 256 : 1 << p.depth;
}

// One sample of the picture: smooth ramps with some grain, so that resizing,
// tone mapping and quantising all have something to work on; alpha runs from
// clear to opaque across the picture.
uint32_t Sample(const PngInput& p, int x, int y, int c) {
    // Largest value a sample may take. For a palette image this is the last index; otherwise it is
    // 2^depth - 1, so 1 at depth 1 and 65535 at depth 16.
    const uint32_t max = p.colourType == kPalette ? static_cast<uint32_t>(PaletteSize(p) - 1) : (1u << p.depth) - 1;
    const bool alpha = (p.colourType == kRgba && c == 3) || (p.colourType == kGreyAlpha && c == 1);
    const uint32_t w = static_cast<uint32_t>(p.width);
    const uint32_t h = static_cast<uint32_t>(p.height);
    const uint32_t ux = static_cast<uint32_t>(x);
    const uint32_t uy = static_cast<uint32_t>(y);
    // Alpha rises along the diagonal from 0 at (0,0) to max at the far corner. For 13 x 5 at
    // (12,4) that is 16 * 255 / 16 = 255. A 1 x 1 picture would divide by zero, so it divides by 1
    // and its alpha is 0.
    if (alpha) return (ux + uy) * max / (w + h > 2 ? w + h - 2 : 1);
    // Each colour channel slopes in its own direction. The divisor 3 * (w + h) keeps the ramp
    // below max. At depth 1 the ramp is always 0, because the numerator never reaches 3 * (w + h).
    const uint32_t ramp = (c % 3 == 0 ? ux * 2 + uy : c % 3 == 1 ? uy * 2 + ux : ux + uy * 3) * max / (3 * (w + h));
    // Deterministic grain from the pixel position and channel. The unsigned products wrap modulo
    // 2^32, and the shift drops the low bits, so every run makes the same bytes.
    const uint32_t grain = ((ux * 7919u + uy * 104729u + static_cast<uint32_t>(c) * 1299709u) * 2654435761u) >> 7;
    // The grain is limited to below max / 8 + 2 and the sum wraps into 0..max. At depth 1 that is
    // grain % 2 on a zero ramp, so 1-bit pictures are pure grain.
    return (ramp + grain % (max / 8 + 2)) % (max + 1);
}

QByteArray EncodePng(const PngInput& p) {
    const int channels = PngChannels(p.colourType);
    QByteArray raw;
    for (int y = 0; y < p.height; ++y) {
        raw.append('\0');  // filter: none
        uint32_t bits = 0;
        int count = 0;
        for (int x = 0; x < p.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const uint32_t s = Sample(p, x, y, c);
                // 16-bit samples go out as two big-endian bytes and take no part in the bit
                // packing below.
                if (p.depth == 16) {
                    AppendBigEndian(&raw, s, 2);
                    continue;
                }
                // Sub-byte samples are packed high bits first. Because 1, 2 and 4 all divide 8,
                // count reaches exactly 8 before it could pass it.
                bits = bits << p.depth | s;
                count += p.depth;
                if (count == 8) {
                    raw.append(static_cast<char>(bits));
                    bits = 0;
                    count = 0;
                }
            }
        }
        // A row's unfinished byte is shifted up so its pixels sit in the high bits, with zero
        // padding below. For grey1 at width 13, five bits remain and are shifted left by 3. The
        // accumulator is reset each row, so every row starts on a byte boundary.
        if (count > 0) raw.append(static_cast<char>(bits << (8 - count)));
    }
    const QByteArray packed = DeflateRows(raw);
    QByteArray png =
        PngStart(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height), p.depth, p.colourType, false);
    // Chunk order follows PNG: PLTE, then tRNS, then the single IDAT holding all rows with their
    // filter bytes, then IEND.
    if (p.colourType == kPalette) {
        QByteArray palette;
        for (int i = 0; i < PaletteSize(p); ++i)
            for (const int k : {53, 97, 151}) palette.append(static_cast<char>(i * k % 256));
        AppendPngChunk(&png, "PLTE", palette);
    }
    if (p.trns) {
        QByteArray trns;
        // Depth 4 gives 16 / 2 + 1 = 9 alpha entries, where entry i is i*67 mod 256. Index 0 is
        // therefore fully transparent.
        if (p.colourType == kPalette) {
            // Shorter than the palette: the entries after it stay opaque.
            for (int i = 0; i < PaletteSize(p) / 2 + 1; ++i) trns.append(static_cast<char>(i * 67 % 256));
        } else {
            // The key is the colour of the second pixel, so some pixels match it.
            for (int c = 0; c < PngChannels(p.colourType); ++c) AppendBigEndian(&trns, Sample(p, 1 % p.width, 0, c), 2);
        }
        AppendPngChunk(&png, "tRNS", trns);
    }
    AppendPngChunk(&png, "IDAT", packed);
    AppendPngChunk(&png, "IEND", QByteArray());
    return png;
}

// A small picture watermark with its own transparency.
const PngInput kMark{kPalette, 4, 16, 11, true};
// Written into every case's folder, where the "@/mark.png" options of the watermark cases find it.
const char* const kMarkName = "mark.png";

// The name is used as the input file stem, the PSD name, the test name and the checksum key. It
// must therefore be unique and consist only of letters, digits and underscores.
struct IdentityCase {
    const char* name;
    PngInput input;
    QStringList options;  // "@" stands for the folder of the run
};

// Shared by most stage cases, so that those cases differ only in their options.
const PngInput kPicture{kRgba, 8, 64, 64, false};
const PngInput kPalette8{kPalette, 8, 40, 30, true};
const PngInput kRgb16{kRgb, 16, 48, 36, false};

// Builds a fresh list on each call. Both the instantiation and the data test call it; checksums
// are keyed by name, so the order of cases does not matter.
std::vector<IdentityCase> Cases() {
    std::vector<IdentityCase> cases = {
        // Every colour type at every depth it allows, odd-sized.
        {"grey1", {kGrey, 1, 13, 5, false}, {}},
        {"grey2", {kGrey, 2, 13, 5, false}, {}},
        {"grey4", {kGrey, 4, 13, 5, false}, {}},
        {"grey8", {kGrey, 8, 13, 5, false}, {}},
        {"grey16", {kGrey, 16, 13, 5, false}, {}},
        {"grey1_key", {kGrey, 1, 13, 5, true}, {}},
        {"grey2_key", {kGrey, 2, 13, 5, true}, {}},
        {"grey4_key", {kGrey, 4, 13, 5, true}, {}},
        {"grey8_key", {kGrey, 8, 13, 5, true}, {}},
        {"grey16_key", {kGrey, 16, 13, 5, true}, {}},
        {"grey_alpha8", {kGreyAlpha, 8, 13, 5, false}, {}},
        {"grey_alpha16", {kGreyAlpha, 16, 13, 5, false}, {}},
        {"rgb8", {kRgb, 8, 13, 5, false}, {}},
        {"rgb16", {kRgb, 16, 13, 5, false}, {}},
        {"rgb8_key", {kRgb, 8, 13, 5, true}, {}},
        {"rgb16_key", {kRgb, 16, 13, 5, true}, {}},
        {"rgba8", {kRgba, 8, 13, 5, false}, {}},
        {"rgba16", {kRgba, 16, 13, 5, false}, {}},
        {"palette1", {kPalette, 1, 13, 5, false}, {}},
        {"palette2", {kPalette, 2, 13, 5, false}, {}},
        {"palette4", {kPalette, 4, 13, 5, false}, {}},
        {"palette8", {kPalette, 8, 13, 5, false}, {}},
        {"palette1_trns", {kPalette, 1, 13, 5, true}, {}},
        {"palette2_trns", {kPalette, 2, 13, 5, true}, {}},
        {"palette4_trns", {kPalette, 4, 13, 5, true}, {}},
        {"palette8_trns", {kPalette, 8, 13, 5, true}, {}},
        // Size classes.
        {"rgba8_1x1", {kRgba, 8, 1, 1, false}, {}},
        {"grey1_1x1", {kGrey, 1, 1, 1, false}, {}},
        {"palette4_1x1", {kPalette, 4, 1, 1, true}, {}},
        {"rgb16_1x1", {kRgb, 16, 1, 1, false}, {}},
        {"rgba8_3x5", {kRgba, 8, 3, 5, false}, {}},
        {"grey2_3x5", {kGrey, 2, 3, 5, false}, {}},
        {"rgb8_3x5", {kRgb, 8, 3, 5, false}, {}},
        {"rgba8_64x64", kPicture, {}},
        {"rgb8_64x64", {kRgb, 8, 64, 64, false}, {}},
        {"palette8_64x64", {kPalette, 8, 64, 64, true}, {}},
        {"grey_alpha16_64x64", {kGreyAlpha, 16, 64, 64, false}, {}},
        {"rgba8_301x203", {kRgba, 8, 301, 203, false}, {}},
        {"rgb8_257x129", {kRgb, 8, 257, 129, false}, {}},
        {"rgba16_300x200", {kRgba, 16, 300, 200, false}, {}},
        {"palette4_299x201", {kPalette, 4, 299, 201, true}, {}},
        {"grey8_key_320x240", {kGrey, 8, 320, 240, true}, {}},
        // Large enough for the hand-off to DevIL to work through several bands.
        {"rgba8_1203x901", {kRgba, 8, 1203, 901, false}, {}},
        {"rgb8_1001x701", {kRgb, 8, 1001, 701, false}, {}},
        // Resizing, by every algorithm, in pixels and in percent, up and down.
        {"resize_box", kPicture, {"--width=40", "--height=30", "--resize-algorithm=box"}},
        {"resize_bilinear", kPicture, {"--width=40", "--height=30", "--resize-algorithm=bilinear"}},
        {"resize_bspline", kPicture, {"--width=40", "--height=30", "--resize-algorithm=bspline"}},
        {"resize_bicubic", kPicture, {"--width=40", "--height=30", "--resize-algorithm=bicubic"}},
        {"resize_catmullrom", kPicture, {"--width=40", "--height=30", "--resize-algorithm=catmullrom"}},
        {"resize_lanczos_up", kPicture, {"--width=150", "--height=97", "--resize-algorithm=lanczos"}},
        {"resize_aspect", kPicture, {"--width=50", "--height=20", "--keep-aspect-ratio"}},
        {"resize_percent", kPicture, {"--width=75", "--width-unit=percent", "--height=50", "--height-unit=percent"}},
        {"resize_palette", kPalette8, {"--width=33", "--height=17"}},
        {"resize_rgb16", kRgb16, {"--width=21", "--height=50"}},
        // Rotation, simple and advanced.
        {"rotate_90", kPicture, {"--rotation=90"}},
        {"rotate_180", kPicture, {"--rotation=180"}},
        {"rotate_270", kPicture, {"--rotation=270"}},
        {"rotate_30", kPicture, {"--rotation=30", "--rotation-back-color=FF8000"}},
        {"rotate_30_advanced", kPicture, {"--rotation=30", "--rotation-type=advanced"}},
        {"rotate_palette", kPalette8, {"--rotation=45", "--rotation-back-color=00FF00"}},
        {"rotate_rgb16", kRgb16, {"--rotation=90"}},
        // Flips.
        {"flip_horizontal", kPicture, {"--flip-horizontal"}},
        {"flip_vertical", kPicture, {"--flip-vertical"}},
        {"flip_both", {kRgb, 8, 13, 5, false}, {"--flip-horizontal", "--flip-vertical"}},
        // Colour, greyscale, threshold.
        {"brightness", kPicture, {"--brightness=30"}},
        {"contrast", kPicture, {"--contrast=-40"}},
        {"gamma", kPicture, {"--gamma=2.2"}},
        {"invert", kPicture, {"--invert"}},
        {"colour_all", kPalette8, {"--brightness=-20", "--contrast=35", "--gamma=0.6", "--invert"}},
        {"greyscale", kPicture, {"--greyscale"}},
        {"greyscale_palette", kPalette8, {"--greyscale"}},
        {"threshold", kPicture, {"--threshold=100"}},
        {"threshold_rgb16", kRgb16, {"--threshold=60"}},
        // Tone mapping of deep images, alone and before the later stages.
        {"tone_map_rgba16", {kRgba, 16, 64, 64, false}, {}},
        {"tone_map_grey16", {kGrey, 16, 64, 64, false}, {"--greyscale"}},
        // The frame.
        {"frame",
         kPicture,
         {"--fr-solid-left=3", "--fr-solid-right=7", "--fr-solid-top=5", "--fr-solid-bottom=2",
          "--fr-solid-left-color=FF0000", "--fr-solid-right-color=00FF00", "--fr-solid-top-color=0000FF",
          "--fr-solid-bottom-color=808080"}},
        {"frame_translucent", kPalette8, {"--fr-solid-left=4", "--fr-solid-top=4", "--fr-solid-opacity=40"}},
        // Watermarks: text and picture.
        {"text",
         kPicture,
         {"--wm-text=Tolvane %width%x%height%", "--wm-font=DejaVu Sans", "--wm-font-size=9", "--wm-font-color=FF2040",
          "--wm-back-color=000080", "--wm-back-opacity=50", "--wm-text-position=bottomcenter"}},
        {"text_antialiased",
         {kRgb, 8, 120, 80, false},
         {"--wm-text=Ab", "--wm-font=Liberation Serif", "--wm-font-size=20", "--wm-font-style=bolditalic",
          "--wm-font-effect=underline", "--wm-text-antialiasing", "--wm-text-rotation=30", "--wm-text-opacity=70",
          "--wm-text-position=middlecenter"}},
        {"picture",
         kPicture,
         {"--wm-image=@/mark.png", "--wm-image-opacity=70", "--wm-image-position=topright", "--wm-image-x-offset=3",
          "--wm-image-y-offset=2"}},
        {"picture_turned_grey",
         kPalette8,
         {"--wm-image=@/mark.png", "--wm-image-greyscale", "--wm-image-rotation=20", "--wm-image-position=bottomleft",
          "--fr-solid-left=2", "--fr-solid-bottom=3", "--wm-image-boundary=frame"}},
        // Output depths.
        {"depth_32", kPicture, {"--psd-bpp=32"}},
        {"depth_32_grey1", {kGrey, 1, 13, 5, false}, {"--psd-bpp=32"}},
        // Every stage at once, on a palette and on a deep picture.
        {"all_palette",
         kPalette8,
         {"--rotation=90", "--width=50", "--height=40", "--flip-horizontal", "--brightness=10", "--contrast=10",
          "--greyscale", "--threshold=120", "--fr-solid-left=2", "--fr-solid-top=2", "--wm-text=x",
          "--wm-font=DejaVu Sans", "--wm-font-size=8"}},
        {"all_rgba16",
         {kRgba, 16, 50, 40, false},
         {"--rotation=30", "--rotation-type=advanced", "--width=60", "--height=45", "--resize-algorithm=bicubic",
          "--flip-vertical", "--gamma=1.8", "--fr-solid-right=5", "--fr-solid-right-color=FFFF00",
          "--wm-image=@/mark.png", "--wm-image-position=middlecenter", "--psd-bpp=32"}},
    };
    return cases;
}

// Reads "name checksum" lines. simplified() trims the line and collapses runs of whitespace, so
// extra spaces and CRLF endings are accepted. Lines with any other field count, or starting with
// '#', are skipped, and a repeated name keeps its last checksum. An unreadable file yields an
// empty map, and then every case fails its lookup.
QHash<QString, QByteArray> StoredChecksums() {
    QHash<QString, QByteArray> sums;
    QFile file(QStringLiteral(SOURCE_DIR "/tests/data/psd_checksums.txt"));
    if (!file.open(QIODevice::ReadOnly)) return sums;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        if (fields.size() == 2 && !fields[0].startsWith('#')) sums.insert(QString::fromUtf8(fields[0]), fields[1]);
    }
    return sums;
}

class PsdIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(PsdIdentity, OutputMatchesTheStoredChecksum) {
    const IdentityCase& c = GetParam();
    // Each case gets its own folder, which is removed with everything in it when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    // The input is named after the case because the PSD is expected under the same stem in the out
    // folder, as the lookup below shows.
    const QString input = folder + QStringLiteral("/") + QString::fromUtf8(c.name) + QStringLiteral(".png");
    const QString output = folder + QStringLiteral("/out");
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("out")));
    // The mark is written even for cases that do not use it. No case name clashes with its file
    // name.
    for (const auto& [path, picture] : {std::pair{input, c.input}, std::pair{folder + "/" + kMarkName, kMark}}) {
        const QByteArray bytes = EncodePng(picture);
        QFile png(path);
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        ASSERT_EQ(png.write(bytes), bytes.size());
    }
    QStringList args{"-q", "-i", input, "-o", output};
    // option is a copy, so replacing '@' with the run folder leaves the case itself unchanged.
    for (QString option : c.options) args << option.replace(QStringLiteral("@"), folder);

    const RunResult r = RunProgram(args, folder);
    ASSERT_FALSE(r.crashed);
    // Any text on stderr fails the case, even when the PSD matches.
    EXPECT_EQ(r.err, QString());
    QFile psd(output + QStringLiteral("/") + QString::fromUtf8(c.name) + QStringLiteral(".psd"));
    ASSERT_TRUE(psd.open(QIODevice::ReadOnly)) << "no PSD was written";
    // The hex digest is 64 characters, the length the data test checks for.
    const QByteArray sum = QCryptographicHash::hash(psd.readAll(), QCryptographicHash::Sha256).toHex();

    const QByteArray record = qgetenv("RASTOC_RECORD_PSD_CHECKSUMS");
    // Record mode appends this case's line and skips the comparison. The named file should start
    // empty, because every case of the run appends to it.
    if (!record.isEmpty()) {
        QFile sums(QString::fromLocal8Bit(record));
        ASSERT_TRUE(sums.open(QIODevice::Append));
        sums.write(QByteArray(c.name) + ' ' + sum + '\n');
        // QFile::copy refuses to overwrite an existing file, so any PSD left by an earlier
        // recording is removed first.
        const QString kept = QFileInfo(sums).absolutePath() + QStringLiteral("/") + QString::fromUtf8(c.name) + ".psd";
        QFile::remove(kept);
        EXPECT_TRUE(psd.copy(kept));
        return;
    }
    // Read once per process and shared by all cases, so edits to the file during a run are not
    // seen.
    static const QHash<QString, QByteArray> stored = StoredChecksums();
    // A missing entry stops here with its own message, instead of comparing against an empty
    // value.
    ASSERT_TRUE(stored.contains(QString::fromUtf8(c.name))) << "no checksum is stored for this case";
    EXPECT_EQ(sum, stored.value(QString::fromUtf8(c.name)));
}

// Test names come from the case names, which is why those names must satisfy googletest's naming
// rules.
INSTANTIATE_TEST_SUITE_P(Corpus, PsdIdentity, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<IdentityCase>& info) {
                             return std::string(info.param.name);
                         });

// Each stored checksum belongs to a case, and no case shares its name.
TEST(PsdIdentityData, EveryStoredChecksumHasItsCase) {
    QHash<QString, int> names;
    // A name listed twice counts 2 and is reported by the check on the next line.
    for (const IdentityCase& c : Cases()) ++names[QString::fromUtf8(c.name)];
    for (auto it = names.cbegin(); it != names.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    const QHash<QString, QByteArray> stored = StoredChecksums();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // If every stored name is a case and the two counts are equal, then with unique case names
        // the two sets are the same. Every case then has exactly one checksum.
        EXPECT_TRUE(names.contains(it.key())) << it.key().toStdString();
        // 64 hex digits make one SHA-256.
        EXPECT_EQ(it.value().size(), 64) << it.key().toStdString();
    }
    EXPECT_EQ(stored.size(), names.size());
}

}  // namespace
