/*
 * Tests the PNG header reader and the step that moves the transparent key of a grey PNG in a
 * FreeImage bitmap. Keyed bitmaps are built by hand with a 256-entry transparency table that is
 * opaque but for one entry. KeepGreyKey is then given the file's opening bytes, and the test
 * checks which entries are still transparent.
 */
#include <FreeImage.h>
#include <gtest/gtest.h>

#include "engine/grey_key.h"
#include "engine/png_format.h"

namespace {
// The start of a PNG file up to the colour type.
QByteArray Head(int bitDepth, int colourType) {
    // Bit depth and colour type follow as the 25th and 26th bytes, so left(25) cuts the head just
    // before the colour type.
    QByteArray head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x05\0\0\0\x03", 24);
    head.append(static_cast<char>(bitDepth));
    head.append(static_cast<char>(colourType));
    return head;
}

// An 8-bit grey image as FreeImage loads a grey PNG with a tRNS key: a
// 256-entry table, opaque but for the entry at transparentAt (none for -1).
FIBITMAP* MakeKeyedGrey(int transparentAt) {
    FIBITMAP* image = FreeImage_Allocate(4, 1, 8);
    RGBQUAD* palette = FreeImage_GetPalette(image);
    // The palette is a plain grey ramp, so entry i is grey i and an index equals its grey value.
    for (int i = 0; i < 256; ++i) palette[i].rgbRed = palette[i].rgbGreen = palette[i].rgbBlue = static_cast<BYTE>(i);
    BYTE table[256];
    std::fill(std::begin(table), std::end(table), 255);
    if (transparentAt >= 0) table[transparentAt] = 0;
    FreeImage_SetTransparencyTable(image, table, 256);
    return image;
}

// Indices of the entries that are not opaque.
std::vector<int> TransparentEntries(FIBITMAP* image) {
    std::vector<int> entries;
    const BYTE* table = FreeImage_GetTransparencyTable(image);
    for (int i = 0; i < static_cast<int>(FreeImage_GetTransparencyCount(image)); ++i)
        if (table[i] != 255) entries.push_back(i);
    return entries;
}
}  // namespace

TEST(ReadPngFormat, ReadsBitDepthAndColourType) {
    // The two bytes are passed on without judging them, as the 200 and 9 row shows; a short or
    // empty input, a wrong signature, or a first chunk other than IHDR all fail.
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
        int bitDepth, colourType;
    } cases[] = {
        {"grey 1", Head(1, 0), true, 1, 0},
        {"palette 4", Head(4, 3), true, 4, 3},
        {"RGBA 16", Head(16, 6), true, 16, 6},
        {"values passed on unchecked", Head(200, 9), true, 200, 9},
        {"more bytes follow", Head(8, 2) + QByteArray(40, '\xff'), true, 8, 2},
        {"cut before the colour type", Head(8, 2).left(25), false, 0, 0},
        {"empty", QByteArray(), false, 0, 0},
        {"wrong signature", QByteArray("GIF89a") + Head(8, 2).mid(6), false, 0, 0},
        {"first chunk not IHDR", Head(8, 2).replace(12, 4, "IDAT"), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int bitDepth = -1, colourType = -1;
        EXPECT_EQ(ReadPngFormat(c.bytes, &bitDepth, &colourType), c.ok);
        if (c.ok) {
            EXPECT_EQ(bitDepth, c.bitDepth);
            EXPECT_EQ(colourType, c.colourType);
        }
    }
}

TEST(KeepGreyKey, MovesTheKeyOfLowDepthGreyToItsWidenedSample) {
    // The expected entry is the key widened from bit depth b to 8 bits, 255 * key / (2^b - 1): key
    // 1 at 2 bits gives 85, key 7 at 4 bits gives 119, and the top key gives 255. Keys above 2^b -
    // 1, 8-bit grey, palette images and heads that are not PNG leave the loaded entry in place.
    const struct {
        const char* name;
        QByteArray head;
        int loadedKey;                 // the entry FreeImage made transparent, -1 for none
        std::vector<int> keptEntries;  // transparent afterwards
    } cases[] = {
        {"1 bit, key 1", Head(1, 0), 1, {255}},
        {"1 bit, key 0", Head(1, 0), 0, {0}},
        {"2 bits, key 1", Head(2, 0), 1, {85}},
        {"2 bits, key 3", Head(2, 0), 3, {255}},
        {"4 bits, key 7", Head(4, 0), 7, {119}},
        {"4 bits, key 15", Head(4, 0), 15, {255}},
        {"1 bit, key out of range", Head(1, 0), 2, {2}},
        {"4 bits, key out of range", Head(4, 0), 200, {200}},
        {"no key", Head(2, 0), -1, {}},
        {"8 bits", Head(8, 0), 7, {7}},
        {"palette 2 bits", Head(2, 3), 1, {1}},
        {"not a PNG head", QByteArray("GIF89a"), 1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FIBITMAP* image = MakeKeyedGrey(c.loadedKey);
        KeepGreyKey(image, c.head);
        // The table keeps all 256 entries; only which one is transparent changes.
        EXPECT_EQ(FreeImage_GetTransparencyCount(image), 256u);
        EXPECT_EQ(TransparentEntries(image), c.keptEntries);
        FreeImage_Unload(image);
    }
}

TEST(KeepGreyKey, LeavesImagesWithoutAFullTableAlone) {
    // Without a tRNS chunk FreeImage keeps 1- and 4-bit grey as it is.
    FIBITMAP* packed = FreeImage_Allocate(4, 1, 4);
    // A 4-bit bitmap and a plain 8-bit one have no transparency table, so both must come out
    // without one, and a null image must be accepted.
    KeepGreyKey(packed, Head(4, 0));
    EXPECT_EQ(FreeImage_GetTransparencyCount(packed), 0u);
    FreeImage_Unload(packed);

    FIBITMAP* plain = FreeImage_Allocate(4, 1, 8);
    KeepGreyKey(plain, Head(2, 0));
    EXPECT_EQ(FreeImage_GetTransparencyCount(plain), 0u);
    FreeImage_Unload(plain);

    KeepGreyKey(nullptr, Head(2, 0));
}
