/*
 * Chooses and applies the output bit depth. AutoBitDepth picks a depth from the output format's
 * comma-separated list. ConvertColourDepth converts the bitmap to that depth with FreeImage and
 * releases each bitmap it replaces, so the caller holds only the one returned. A bitmap that
 * already has both the depth and the matching image type comes back unchanged.
 */
#include "engine/colour_depth.h"

#include <QStringList>

#include "settings/formats.h"

namespace {
// True when the image is already the kind of image that depth stands for;
// a 32-bit float grey image is not a 32-bit colour image.
bool HasDepth(FIBITMAP* image, int32_t depth) {
    if (static_cast<int32_t>(FreeImage_GetBPP(image)) != depth) return false;
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(image);
    // Depths 48 and 96 match only the 16-bit and float RGB types; every other depth needs a
    // standard bitmap.
    if (depth == 48) return type == FIT_RGB16;
    if (depth == 96) return type == FIT_RGBF;
    return type == FIT_BITMAP;
}

// Replaces image by converted, releasing image when a new one was made.
FIBITMAP* Replace(FIBITMAP* image, FIBITMAP* converted) {
    if (converted != image) FreeImage_Unload(image);
    return converted;
}

FIBITMAP* To24Bits(FIBITMAP* image) {
    if (HasDepth(image, 24)) return image;
    return Replace(image, FreeImage_ConvertTo24Bits(image));
}
}  // namespace

int32_t AutoBitDepth(const QString& format, int32_t sourceDepth) {
    const QStringList entries = OutputBitDepths(format).split(',', Qt::SkipEmptyParts);
    int32_t depth = 0;
    for (const QString& entry : entries) {
        // Each entry is narrowed to 8 bits. Example: a list "1,4,8,24,32" with source depth 24
        // returns 24. With source depth 48 no entry qualifies, so the loop ends on 32 and returns
        // it.
        depth = static_cast<int8_t>(entry.trimmed().toInt());
        if (depth >= sourceDepth) return depth;
    }
    return depth;
}

FIBITMAP* ConvertColourDepth(FIBITMAP* image, const QString& type, int32_t depth) {
    if (!image) return nullptr;
    if (HasDepth(image, depth)) return image;
    switch (depth) {
        case 96:
            return Replace(image, FreeImage_ConvertToRGBF(image));
        case 48:
            return Replace(image, FreeImage_ConvertToRGB16(image));
        case 32:
            return Replace(image, FreeImage_ConvertTo32Bits(image));
        case 24:
            return Replace(image, FreeImage_ConvertTo24Bits(image));
        case 16:
            // An image above 32 bits goes through 24 bits before the 16-bit conversion. Then ico
            // and tga get the 555 layout and every other type gets 565.
            if (FreeImage_GetBPP(image) > 32) {
                image = Replace(image, FreeImage_ConvertTo24Bits(image));
                if (!image) return nullptr;
            }
            if (type == "ico" || type == "tga") return Replace(image, FreeImage_ConvertTo16Bits555(image));
            return Replace(image, FreeImage_ConvertTo16Bits565(image));
        case 8:
            if (type == "j2k" || type == "jp2" || type == "jpg" || type == "jxr")
                return Replace(image, FreeImage_ConvertTo8Bits(image));
            // Other formats get a Wu-quantised 256-colour palette, made from a 24-bit copy.
            image = To24Bits(image);
            if (!image) return nullptr;
            return Replace(image, FreeImage_ColorQuantizeEx(image, FIQ_WUQUANT, 256, 0, nullptr));
        case 4:
            return Replace(image, FreeImage_ConvertTo4Bits(image));
        case 1:
            return Replace(image, FreeImage_Dither(image, FID_FS));
        default:
            FreeImage_Unload(image);
            return nullptr;
    }
}
