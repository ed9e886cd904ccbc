#include "engine/watermark_picture.h"

#include <FreeImage.h>
#include <new>
#include <vector>

#include "engine/png_header.h"
#include "platform/image_codec.h"
#include "platform/small_file.h"

namespace {
// Far above any picture of 30000 x 30000 pixels worth laying over an image.
constexpr qint64 kMaxPictureFileBytes = qint64{256} << 20;

// FreeImage reads the memory but takes a pointer it could write through.
FIMEMORY* OpenBytes(const QByteArray& bytes) {
    return FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.constData())),
                                static_cast<DWORD>(bytes.size()));
}

bool IsBmp(const QByteArray& bytes) {
    FIMEMORY* stream = OpenBytes(bytes);
    if (!stream) return false;
    const bool bmp = FreeImage_GetFileTypeFromMemory(stream, 0) == FIF_BMP;
    FreeImage_CloseMemory(stream);
    return bmp;
}

// FreeImage loads the BMP header alone when asked for no pixels.
bool ReadBmpSize(const QByteArray& bytes, int64_t* width, int64_t* height) {
    if (!IsBmp(bytes)) return false;
    FIMEMORY* stream = OpenBytes(bytes);
    if (!stream) return false;
    FIBITMAP* header = FreeImage_LoadFromMemory(FIF_BMP, stream, FIF_LOAD_NOPIXELS);
    FreeImage_CloseMemory(stream);
    if (!header) return false;
    *width = FreeImage_GetWidth(header);
    *height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return true;
}

// The size the file claims; false when no header can be read, which leaves
// the decision to the decoders.
bool ReadPictureSize(const QByteArray& bytes, int64_t* width, int64_t* height) {
    return ReadPngSize(bytes.left(kPngHeadBytes), width, height) || ReadJpegSize(bytes, width, height) ||
           ReadBmpSize(bytes, width, height);
}

// BMP is FreeImage's: the drawing services read PNG and JPEG only.
Canvas* LoadBmp(const QByteArray& bytes, int* bitsPerPixel) {
    if (!IsBmp(bytes)) return nullptr;
    FIMEMORY* stream = OpenBytes(bytes);
    if (!stream) return nullptr;
    FIBITMAP* bitmap = FreeImage_LoadFromMemory(FIF_BMP, stream, 0);
    FreeImage_CloseMemory(stream);
    if (!bitmap) return nullptr;
    const int bpp = static_cast<int>(FreeImage_GetBPP(bitmap));
    FIBITMAP* wide = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    if (!wide) return nullptr;
    const int width = static_cast<int>(FreeImage_GetWidth(wide));
    const int height = static_cast<int>(FreeImage_GetHeight(wide));
    std::vector<uint8_t> rgba;
    try {
        rgba.resize(static_cast<size_t>(width) * height * 4);
    } catch (const std::bad_alloc&) {
        FreeImage_Unload(wide);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // FreeImage keeps rows bottom-up and pixels blue first.
        const BYTE* in = FreeImage_GetScanLine(wide, height - 1 - y);
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            out[0] = in[FI_RGBA_RED];
            out[1] = in[FI_RGBA_GREEN];
            out[2] = in[FI_RGBA_BLUE];
            out[3] = bpp == 32 ? in[FI_RGBA_ALPHA] : 255;
        }
    }
    FreeImage_Unload(wide);
    if (bitsPerPixel) *bitsPerPixel = bpp;
    return CreateCanvasFromRgba(width, height, rgba.data(), width * 4);
}

Canvas* Decode(const QByteArray& bytes, int* bitsPerPixel) {
    Canvas* picture = nullptr;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        picture = DecodePng(bytes, bitsPerPixel);
    else if (bytes.startsWith("\xff\xd8\xff"))
        picture = DecodeJpeg(bytes, bitsPerPixel);
    return picture ? picture : LoadBmp(bytes, bitsPerPixel);
}
}  // namespace

Canvas* LoadWatermarkPicture(const QString& path, int* bitsPerPixel, PictureProblem* problem) {
    PictureProblem verdict = PictureProblem::CannotRead;
    Canvas* picture = nullptr;
    QByteArray bytes;
    const SmallFileRead read =
        path.isEmpty() ? SmallFileRead::Missing : ReadSmallFile(path, kMaxPictureFileBytes, &bytes);
    int64_t width = 0;
    int64_t height = 0;
    if (read == SmallFileRead::TooLarge) {
        verdict = PictureProblem::TooLarge;
    } else if (read == SmallFileRead::Read) {
        // A few hundred bytes can claim a picture of gigabytes, so the header
        // decides first: a picture larger than any image this program
        // converts is not loaded.
        if (ReadPictureSize(bytes, &width, &height) && width > 0 && height > 0 && !FitsPsdLimits(width, height))
            verdict = PictureProblem::TooLarge;
        else
            picture = Decode(bytes, bitsPerPixel);
    }
    if (picture) verdict = PictureProblem::None;
    if (problem) *problem = verdict;
    return picture;
}
