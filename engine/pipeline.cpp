#include "engine/pipeline.h"

#include <FreeImage.h>
#include <IL/il.h>

#include "engine/adjust_colours.h"
#include "engine/colour_depth.h"
#include "engine/devil_errors.h"
#include "engine/flip.h"
#include "engine/frame.h"
#include "engine/grey_key.h"
#include "engine/greyscale.h"
#include "engine/png_format.h"
#include "engine/png_header.h"
#include "engine/psd_output.h"
#include "engine/resize.h"
#include "engine/rotate.h"
#include "engine/threshold.h"
#include "engine/tone_map.h"
#include "engine/watermark.h"
#include "platform/file_head.h"
#include "platform/file_ops.h"
#include "platform/interrupt.h"
#include "platform/memory_pages.h"
#include "platform/native_text.h"

namespace {
int Width(FIBITMAP* image) {
    return static_cast<int>(FreeImage_GetWidth(image));
}
int Height(FIBITMAP* image) {
    return static_cast<int>(FreeImage_GetHeight(image));
}

// Copies the 32-bit bitmap into DevIL's RGBA rows: the bitmap keeps its rows
// bottom-up with blue first, DevIL's image runs from the top row with red
// first. The bitmap is released right after, so the rows already copied are
// given back on the way, a band at a time: DevIL's image fills as the bitmap
// empties, and the two are never both resident in full.
void MoveIntoTopDownRgba(FIBITMAP* image, ILubyte* pixels, int width, int height) {
    constexpr size_t kBand = size_t{1} << 20;
    const size_t pitch = static_cast<size_t>(width) * 4;
    const size_t stride = FreeImage_GetPitch(image);
    // The top row is the last in memory; copying runs towards the first.
    unsigned char* kept = FreeImage_GetScanLine(image, height - 1) + stride;
    for (int y = 0; y < height; ++y) {
        BYTE* from = FreeImage_GetScanLine(image, height - 1 - y);
        ILubyte* to = pixels + static_cast<size_t>(y) * pitch;
        for (size_t x = 0; x < pitch; x += 4) {
            to[x] = from[x + FI_RGBA_RED];
            to[x + 1] = from[x + FI_RGBA_GREEN];
            to[x + 2] = from[x + FI_RGBA_BLUE];
            to[x + 3] = from[x + FI_RGBA_ALPHA];
        }
        if (static_cast<size_t>(kept - from) >= kBand) kept = DiscardWholePages(from, kept);
    }
}

// Makes a bound DevIL image of the 32-bit bitmap's size and moves the pixels
// into it; the bitmap is then fit only for release. The image is RGBA with its
// origin at the upper left, the layout the PSD writer puts out as it is, so
// the writer makes neither a converted nor a flipped copy, and no third copy
// of the pixels is ever made. Returns the image name, or 0 when DevIL cannot
// take it.
ILuint MakeDevilImage(FIBITMAP* image) {
    const int width = Width(image);
    const int height = Height(image);
    ClearDevilErrors();
    ilEnable(IL_FILE_OVERWRITE);
    ILuint name = 0;
    ilGenImages(1, &name);
    ilBindImage(name);
    const ILint depth = ilGetInteger(IL_IMAGE_DEPTH);
    const bool made = ilTexImage(static_cast<ILuint>(width), static_cast<ILuint>(height), static_cast<ILuint>(depth), 4,
                                 IL_RGBA, IL_UNSIGNED_BYTE, nullptr) == IL_TRUE;
    if (made) ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
    ILubyte* pixels = made && ClearDevilErrors() ? ilGetData() : nullptr;
    if (pixels && ilGetInteger(IL_IMAGE_BPP) == 4 && ilGetInteger(IL_IMAGE_WIDTH) == width &&
        ilGetInteger(IL_IMAGE_HEIGHT) == height && ilGetInteger(IL_IMAGE_FORMAT) == IL_RGBA &&
        ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE && ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_UPPER_LEFT) {
        MoveIntoTopDownRgba(image, pixels, width, height);
        if (ClearDevilErrors()) return name;
    }
    ilDeleteImages(1, &name);
    ClearDevilErrors();
    return 0;
}

// Asks the caller whether to go on at a safe point.
bool KeepGoing(const ConversionRequest& request, ConversionPoint point) {
    return !request.keepGoing || request.keepGoing(point);
}

// From the last stage's image to the PSD at its final name. Takes the image.
ConvertError WriteImage(FIBITMAP* image, const ConversionRequest& request, ConversionResult* result) {
    if (!FitsPsdLimits(Width(image), Height(image))) {
        FreeImage_Unload(image);
        return ConvertError::TooLarge;
    }
    // DevIL is given 32-bit pixels whatever depth the output format asked for.
    if (FreeImage_GetImageType(image) != FIT_BITMAP || FreeImage_GetBPP(image) != 32) {
        FIBITMAP* wide = FreeImage_ConvertTo32Bits(image);
        FreeImage_Unload(image);
        image = wide;
        if (!image) return ConvertError::StageFailed;
    }
    const int width = Width(image);
    const int height = Height(image);
    const ILuint name = MakeDevilImage(image);
    // DevIL holds the pixels now (or has refused them): the bitmap, whose
    // pixels may already be partly given back, goes at once.
    FreeImage_Unload(image);
    if (name == 0) return ConvertError::WriterFailed;

    result->imageWidth = width;
    result->imageHeight = height;
    // Nothing is written outside the output folder, and the input is never
    // replaced, however the mask and the folder spell its name. A replaced
    // output keeps its permission bits; a new one gets the umask's.
    ConvertError saved = request.naming->finalPath(width, height, result->outputBitDepth, &result->finalOutputPath);
    if (saved == ConvertError::None) {
        result->tempOutputPath = request.naming->tempPath();
        if (IsSameFile(result->finalOutputPath, request.inputPath))
            saved = ConvertError::ReplacesInput;
        else
            saved = SaveBoundImageAsPsd(result->tempOutputPath, RegularFileMode(result->finalOutputPath));
    }
    ilDeleteImages(1, &name);
    ClearDevilErrors();
    if (saved != ConvertError::None) return saved;
    // The last safe point: the file is complete but has not replaced anything yet.
    if (!KeepGoing(request, ConversionPoint::TemporaryWritten)) {
        DeleteFileForced(result->tempOutputPath);
        UnregisterTemporaryFile();
        return ConvertError::Stopped;
    }
    // Only a complete file takes the final name, in one step, so an existing
    // output survives every failure before this point.
    const bool replaced = ReplaceFile(result->tempOutputPath, result->finalOutputPath);
    if (!replaced) DeleteFileForced(result->tempOutputPath);
    UnregisterTemporaryFile();
    return replaced ? ConvertError::None : ConvertError::CannotReplace;
}

// After a stage: its failure, the caller's stop (the image is released), or None.
ConvertError AfterStage(const ConversionRequest& request, FIBITMAP* image,
                        ConversionPoint point = ConversionPoint::StageDone) {
    if (!image) return ConvertError::StageFailed;
    if (KeepGoing(request, point)) return ConvertError::None;
    FreeImage_Unload(image);
    return ConvertError::Stopped;
}

ConvertError ConvertFile(const ConversionRequest& request, ConversionResult* result) {
    // The header tells the size, so an image too large to write is refused
    // before it is decoded.
    int64_t headerWidth = 0;
    int64_t headerHeight = 0;
    const QByteArray head = ReadFileHead(request.inputPath, kPngFormatBytes);
    if (!ReadPngSize(head, &headerWidth, &headerHeight)) return ConvertError::CannotRead;
    if (!FitsPsdLimits(headerWidth, headerHeight)) return ConvertError::TooLarge;

    // The samples go on as stored: a gAMA chunk is not applied to them.
    FIBITMAP* image = FreeImage_Load(FIF_PNG, EncodeNativeText(request.inputPath).constData(), PNG_IGNOREGAMMA);
    if (!image) return ConvertError::CannotRead;
    KeepGreyKey(image, head);
    result->sourceBitDepth = static_cast<int32_t>(FreeImage_GetBPP(image));
    if (Width(image) == 0 || Height(image) == 0) {
        FreeImage_Unload(image);
        return ConvertError::CannotRead;
    }
    ConvertError error = AfterStage(request, image, ConversionPoint::Decoded);
    if (error != ConvertError::None) return error;

    image = RotateImage(image);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    image = ResizeImage(image, Width(image), Height(image));
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    const int width = Width(image);
    const int height = Height(image);
    result->imageWidth = width;
    result->imageHeight = height;
    image = ToneMapImage(image);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    FlipImage(image);
    image = AdjustColours(image);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    image = GreyscaleImage(image);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    image = ThresholdImage(image);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    image = DrawFrame(image, width, height);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    image = DrawWatermark(image, width, height, request.naming->watermarkText(width, height), request.watermarkFont,
                          &result->omission);
    if ((error = AfterStage(request, image)) != ConvertError::None) return error;
    result->outputBitDepth =
        request.automaticDepth ? AutoBitDepth(request.conversionType, result->sourceBitDepth) : request.outputBitDepth;
    image = ConvertColourDepth(image, request.conversionType, result->outputBitDepth);
    if ((error = AfterStage(request, image, ConversionPoint::BeforeWrite)) != ConvertError::None) return error;
    return WriteImage(image, request, result);
}
}  // namespace

ConvertError ConvertImageFile(const ConversionRequest& request, ConversionResult* result) {
    *result = ConversionResult();
    result->error = ConvertFile(request, result);
    return result->error;
}
