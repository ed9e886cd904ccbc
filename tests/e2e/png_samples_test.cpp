// Every kind of PNG the format allows, converted by the real executable: the
// PSD holds the samples as the file stores them, whatever gAMA says, and a
// tRNS key or table is the transparency.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "e2e_support.h"
#include "file_fixtures.h"
#include "psd_reader.h"

namespace {

// No tRNS chunk; one taken from the picture (the key is the second pixel's
// colour, or a table of alphas for a palette); a grey key no sample can have.
enum Trns { kNoTrns, kTrns, kKeyOutOfRange };

constexpr int kWidth = 9;  // odd sizes leave part bytes and short interlace passes
constexpr int kHeight = 5;
constexpr int kPaletteAlphas[] = {0, 128, 255, 64};

// A PNG picture as its samples, rows top-down.
struct Picture {
    int colourType = kGrey;
    int depth = 8;
    bool interlaced = false;
    uint32_t gamma = 0;  // gAMA in 1/100000, 0 for none
    std::vector<uint16_t> samples;
    std::vector<uint8_t> palette;  // RGB triples
    std::vector<uint8_t> alphas;   // palette tRNS
    std::vector<uint16_t> key;     // grey or RGB tRNS
    int channels() const { return PngChannels(colourType); }
    int max() const { return (1 << depth) - 1; }
    const uint16_t* pixel(int x, int y) const { return &samples[(y * kWidth + x) * channels()]; }
};

// The filtered (filter 0) rows of one pass: every dx-th pixel from x0 of
// every dy-th row from y0.
void AppendPass(const Picture& p, int x0, int y0, int dx, int dy, QByteArray* raw) {
    if (x0 >= kWidth || y0 >= kHeight) return;
    for (int y = y0; y < kHeight; y += dy) {
        raw->append('\0');
        uint32_t bits = 0;
        int count = 0;
        for (int x = x0; x < kWidth; x += dx) {
            for (int c = 0; c < p.channels(); ++c) {
                const uint16_t s = p.pixel(x, y)[c];
                if (p.depth == 16) {
                    AppendBigEndian(raw, s, 2);
                    continue;
                }
                bits = bits << p.depth | s;
                count += p.depth;
                if (count == 8) {
                    raw->append(static_cast<char>(bits));
                    bits = 0;
                    count = 0;
                }
            }
        }
        if (count > 0) raw->append(static_cast<char>(bits << (8 - count)));
    }
}

QByteArray EncodePng(const Picture& p) {
    static const int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    if (p.interlaced)
        for (const auto& pass : kAdam7) AppendPass(p, pass[0], pass[1], pass[2], pass[3], &raw);
    else
        AppendPass(p, 0, 0, 1, 1, &raw);
    const QByteArray packed = DeflateRows(raw);
    QByteArray png = PngStart(kWidth, kHeight, p.depth, p.colourType, p.interlaced);
    if (p.gamma != 0) {
        QByteArray gamma;
        AppendBigEndian(&gamma, p.gamma, 4);
        AppendPngChunk(&png, "gAMA", gamma);
    }
    if (!p.palette.empty())
        AppendPngChunk(
            &png, "PLTE",
            QByteArray(reinterpret_cast<const char*>(p.palette.data()), static_cast<qsizetype>(p.palette.size())));
    QByteArray trns;
    for (const uint8_t a : p.alphas) trns.append(static_cast<char>(a));
    for (const uint16_t k : p.key) AppendBigEndian(&trns, k, 2);
    if (!trns.isEmpty()) AppendPngChunk(&png, "tRNS", trns);
    AppendPngChunk(&png, "IDAT", packed);
    AppendPngChunk(&png, "IEND", QByteArray());
    return png;
}

struct SampleCase {
    const char* name;
    int colourType;
    int depth;
    bool interlaced;
    uint32_t gamma;
    Trns trns;
};

// Samples spread over the whole range of the depth; every low-depth value
// occurs. The first pixel is opaque and the second transparent where there
// is an alpha channel.
Picture MakePicture(const SampleCase& c) {
    Picture p;
    p.colourType = c.colourType;
    p.depth = c.depth;
    p.interlaced = c.interlaced;
    p.gamma = c.gamma;
    const int entries = c.colourType == kPalette ? std::min(1 << c.depth, 24) : 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (int ch = 0; ch < p.channels(); ++ch) {
            const int spread = (i * 97 + ch * 59 + 13) % 256;
            uint16_t s = 0;
            if (c.colourType == kPalette)
                s = static_cast<uint16_t>(i % entries);
            else if (c.depth == 16)
                s = static_cast<uint16_t>(spread << 8 | (i * 31 + ch * 17 + 5) % 256);
            else
                s = static_cast<uint16_t>(spread % (p.max() + 1));
            p.samples.push_back(s);
        }
    const bool alpha = c.colourType == kGreyAlpha || c.colourType == kRgba;
    if (alpha) {
        p.samples[p.channels() - 1] = static_cast<uint16_t>(p.max());
        p.samples[2 * p.channels() - 1] = 0;
    }
    for (int e = 0; e < entries; ++e)
        for (const int ch : {53, 97, 151}) p.palette.push_back(static_cast<uint8_t>((e * ch + ch / 3) % 256));
    if (c.trns == kTrns && c.colourType == kPalette) {
        for (int e = 0; e < std::min(entries, 4); ++e) p.alphas.push_back(static_cast<uint8_t>(kPaletteAlphas[e]));
    } else if (c.trns == kTrns) {
        // The key is the second pixel's colour, below 16 bits a middle value
        // (a key of 0 came out right even when the key was mishandled). The
        // last pixel has it too, and the third differs from it in the last
        // sample only (in the low byte at 16 bits, so an 8-bit comparison
        // would wrongly match it).
        const int n = p.channels();
        if (c.depth < 16)
            for (int ch = 0; ch < n; ++ch) p.samples[n + ch] = static_cast<uint16_t>(p.max() / 2 + 1 + ch);
        p.key.assign(p.samples.begin() + n, p.samples.begin() + 2 * n);
        std::copy(p.key.begin(), p.key.end(), p.samples.end() - n);
        std::copy(p.key.begin(), p.key.end(), p.samples.begin() + 2 * n);
        uint16_t& last = p.samples[3 * n - 1];
        last = static_cast<uint16_t>(c.depth == 16 ? last ^ 1 : (last + 1) % (p.max() + 1));
    } else if (c.trns == kKeyOutOfRange) {
        p.key = {static_cast<uint16_t>(p.max() + 1)};
    }
    return p;
}

// What the PSD must hold, 8-bit RGBA top-down: samples widened from low
// depths, the high byte of 16-bit ones, palette entries for indices.
QByteArray ExpectedRgba(const Picture& p) {
    auto eight = [&p](uint16_t s) { return static_cast<char>(p.depth == 16 ? s >> 8 : s * 255 / p.max()); };
    QByteArray rgba;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint16_t* s = p.pixel(x, y);
            const bool keyed =
                p.key.size() == static_cast<size_t>(p.channels()) && std::equal(p.key.begin(), p.key.end(), s);
            switch (p.colourType) {
                case kPalette:
                    rgba.append(reinterpret_cast<const char*>(&p.palette[s[0] * 3]), 3);
                    rgba.append(static_cast<char>(s[0] < static_cast<int>(p.alphas.size()) ? p.alphas[s[0]] : 255));
                    break;
                case kGrey:
                case kGreyAlpha:
                    rgba.append(QByteArray(3, eight(s[0])));
                    rgba.append(p.colourType == kGreyAlpha ? eight(s[1]) : keyed ? '\0' : '\xff');
                    break;
                default:
                    for (int c = 0; c < 3; ++c) rgba.append(eight(s[c]));
                    rgba.append(p.colourType == kRgba ? eight(s[3]) : keyed ? '\0' : '\xff');
            }
        }
    return rgba;
}

// Pixel by pixel, so a failure names the first pixel that differs.
std::string FirstDifference(const QByteArray& got, const QByteArray& want) {
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + " instead of " + std::to_string(want.size());
    for (qsizetype i = 0; i < got.size(); i += 4) {
        if (got.mid(i, 4) == want.mid(i, 4)) continue;
        auto text = [](const QByteArray& px) {
            std::string t;
            for (const char b : px) t += std::to_string(static_cast<uint8_t>(b)) + " ";
            return t;
        };
        return "pixel " + std::to_string(i / 4 % kWidth) + "," + std::to_string(i / 4 / kWidth) + ": RGBA " +
               text(got.mid(i, 4)) + "instead of " + text(want.mid(i, 4));
    }
    return std::string();
}

// RGBA bytes of each PSD as Pillow reads them, in one run of Python; empty
// when Pillow cannot be run.
QList<QByteArray> ReadWithPillow(const QStringList& paths) {
    static const char kScript[] =
        "import sys\n"
        "from PIL import Image\n"
        "for path in sys.argv[1:]:\n"
        "    data = Image.open(path).convert('RGBA').tobytes()\n"
        "    sys.stdout.buffer.write(b'%d\\n' % len(data) + data)\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), kScript} + paths);
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return {};
    const QByteArray out = python.readAllStandardOutput();
    QList<QByteArray> pictures;
    qsizetype at = 0;
    while (at < out.size()) {
        const qsizetype newline = out.indexOf('\n', at);
        if (newline < 0) return {};
        const qsizetype size = out.mid(at, newline - at).toLongLong();
        pictures << out.mid(newline + 1, size);
        at = newline + 1 + size;
    }
    return pictures;
}

bool PillowReadsPsd() {
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import PIL.PsdImagePlugin")}) == 0;
}

// Converts each case in a folder of its own and compares the PSD, read by
// our reader and by Pillow, with the picture's samples.
void ConvertAndCompare(const std::vector<SampleCase>& cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QStringList psds;
    std::vector<QByteArray> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const SampleCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const Picture picture = MakePicture(c);
        const QString name = QStringLiteral("case%1").arg(i);
        QFile png(folder + name + QStringLiteral(".png"));
        const QByteArray bytes = EncodePng(picture);
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        ASSERT_EQ(png.write(bytes), bytes.size());
        png.close();

        const RunResult r = RunProgram({"-q", "-i", png.fileName(), "-o", folder}, folder);
        ASSERT_FALSE(r.crashed);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, QString());
        QFile psd(folder + name + QStringLiteral(".psd"));
        ASSERT_TRUE(psd.open(QIODevice::ReadOnly));
        PsdPicture read;
        QString problem;
        ASSERT_TRUE(ReadPsd(psd.readAll(), &read, &problem)) << problem.toStdString();
        EXPECT_EQ(read.channels, 4);
        EXPECT_EQ(read.width, kWidth);
        EXPECT_EQ(read.height, kHeight);
        expected.push_back(ExpectedRgba(picture));
        const QByteArray rgba(reinterpret_cast<const char*>(read.rgba.data()),
                              static_cast<qsizetype>(read.rgba.size()));
        EXPECT_EQ(FirstDifference(rgba, expected.back()), "");
        psds << psd.fileName();
    }

    if (!PillowReadsPsd()) GTEST_SKIP() << "Pillow with its PSD reader is not available to /usr/bin/python3";
    const QList<QByteArray> pillow = ReadWithPillow(psds);
    ASSERT_EQ(pillow.size(), psds.size()) << "Pillow could not read every PSD";
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(FirstDifference(pillow[static_cast<qsizetype>(i)], expected[i]), "");
    }
}

TEST(PngSamples, GreyKeysAreTransparentAtEveryDepth) {
    ConvertAndCompare({
        {"grey 1 key", kGrey, 1, false, 0, kTrns},
        {"grey 2 key", kGrey, 2, false, 0, kTrns},
        {"grey 4 key", kGrey, 4, false, 0, kTrns},
        {"grey 8 key", kGrey, 8, false, 0, kTrns},
        {"grey 16 key", kGrey, 16, false, 0, kTrns},
        {"grey 1 key interlaced", kGrey, 1, true, 0, kTrns},
        {"grey 2 key interlaced", kGrey, 2, true, 0, kTrns},
        {"grey 4 key interlaced", kGrey, 4, true, 0, kTrns},
        {"grey 8 key interlaced", kGrey, 8, true, 0, kTrns},
        {"grey 16 key interlaced", kGrey, 16, true, 0, kTrns},
        // A key no sample can have leaves every pixel opaque.
        {"grey 1 key out of range", kGrey, 1, false, 0, kKeyOutOfRange},
        {"grey 2 key out of range", kGrey, 2, false, 0, kKeyOutOfRange},
        {"grey 4 key out of range", kGrey, 4, false, 0, kKeyOutOfRange},
        {"grey 8 key out of range", kGrey, 8, false, 0, kKeyOutOfRange},
        // Colour keys match all three samples, in full at 16 bits.
        {"RGB 8 key", kRgb, 8, false, 0, kTrns},
        {"RGB 16 key", kRgb, 16, false, 0, kTrns},
        {"RGB 8 key interlaced", kRgb, 8, true, 0, kTrns},
    });
}

TEST(PngSamples, GammaIsNotApplied) {
    // 1.0 brightens and 2.5 darkens when applied; 0.45455 matches the
    // display gamma FreeImage assumes and would change nothing anyway.
    // FreeImage corrected palettes only when it unpacked the indices (2 bits
    // always, 1 and 4 bits with tRNS).
    ConvertAndCompare({
        {"grey 4 gamma 1.0", kGrey, 4, false, 100000, kNoTrns},
        {"grey 8 gamma 1.0", kGrey, 8, false, 100000, kNoTrns},
        {"grey 8 gamma 0.45455", kGrey, 8, false, 45455, kNoTrns},
        {"grey 16 gamma 1.0", kGrey, 16, false, 100000, kNoTrns},
        {"grey 2 key gamma 1.0 interlaced", kGrey, 2, true, 100000, kTrns},
        {"grey 8 key gamma 1.0", kGrey, 8, false, 100000, kTrns},
        {"grey 16 key gamma 2.5", kGrey, 16, false, 250000, kTrns},
        {"grey and alpha 8 gamma 1.0", kGreyAlpha, 8, false, 100000, kNoTrns},
        {"grey and alpha 16 gamma 1.0", kGreyAlpha, 16, false, 100000, kNoTrns},
        {"RGB 8 gamma 1.0", kRgb, 8, false, 100000, kNoTrns},
        {"RGB 8 gamma 0.45455", kRgb, 8, false, 45455, kNoTrns},
        {"RGB 8 gamma 2.5 interlaced", kRgb, 8, true, 250000, kNoTrns},
        {"RGB 16 key gamma 1.0", kRgb, 16, false, 100000, kTrns},
        {"RGBA 8 gamma 1.0", kRgba, 8, false, 100000, kNoTrns},
        {"RGBA 16 gamma 1.0 interlaced", kRgba, 16, true, 100000, kNoTrns},
        {"palette 2 gamma 1.0", kPalette, 2, false, 100000, kNoTrns},
        {"palette 8 gamma 1.0", kPalette, 8, false, 100000, kNoTrns},
        {"palette 1 alphas gamma 1.0", kPalette, 1, false, 100000, kTrns},
        {"palette 4 alphas gamma 1.0", kPalette, 4, false, 100000, kTrns},
        {"palette 8 alphas gamma 1.0", kPalette, 8, false, 100000, kTrns},
    });
}

TEST(PngSamples, EveryColourTypeAndDepthArrivesAsStored) {
    ConvertAndCompare({
        {"grey 1", kGrey, 1, false, 0, kNoTrns},
        {"grey 2", kGrey, 2, false, 0, kNoTrns},
        {"grey 4", kGrey, 4, false, 0, kNoTrns},
        {"grey 8", kGrey, 8, false, 0, kNoTrns},
        {"grey 16", kGrey, 16, false, 0, kNoTrns},
        {"grey 1 interlaced", kGrey, 1, true, 0, kNoTrns},
        {"grey 4 interlaced", kGrey, 4, true, 0, kNoTrns},
        {"grey 16 interlaced", kGrey, 16, true, 0, kNoTrns},
        {"grey and alpha 8", kGreyAlpha, 8, false, 0, kNoTrns},
        {"grey and alpha 16 interlaced", kGreyAlpha, 16, true, 0, kNoTrns},
        {"RGB 8", kRgb, 8, false, 0, kNoTrns},
        {"RGB 16", kRgb, 16, false, 0, kNoTrns},
        {"RGBA 8", kRgba, 8, false, 0, kNoTrns},
        {"RGBA 16", kRgba, 16, false, 0, kNoTrns},
        {"palette 1", kPalette, 1, false, 0, kNoTrns},
        {"palette 2", kPalette, 2, false, 0, kNoTrns},
        {"palette 4 interlaced", kPalette, 4, true, 0, kNoTrns},
        {"palette 8", kPalette, 8, false, 0, kNoTrns},
        {"palette 1 alphas", kPalette, 1, false, 0, kTrns},
        {"palette 2 alphas interlaced", kPalette, 2, true, 0, kTrns},
        {"palette 4 alphas", kPalette, 4, false, 0, kTrns},
        {"palette 8 alphas", kPalette, 8, false, 0, kTrns},
    });
}

}  // namespace
