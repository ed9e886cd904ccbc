#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "engine/convert_error.h"

struct FontObject;

// What depends on the image's size after resizing, which only the caller
// can turn into text: the watermark text and the output names.
struct ConversionNaming {
    // The watermark text for an image of that size (placeholders expanded).
    std::function<QString(int width, int height)> watermarkText;
    // The final output path for an image of that size and output depth, or
    // the reason there is none (a name that leaves the output folder).
    std::function<ConvertError(int width, int height, int32_t bitDepth, QString* path)> finalPath;
    // A fresh temporary path beside the final one.
    std::function<QString()> tempPath;
};

// The safe points of a conversion, where the caller may hold it or end it:
// after the decode, after each image stage, before the PSD is written and
// once the temporary file is complete but not yet renamed. At none of them
// is a write under way or a library's lock held.
enum class ConversionPoint : uint8_t {
    Decoded,
    StageDone,
    BeforeWrite,
    TemporaryWritten,
};

// One file's conversion, as the caller decided it.
struct ConversionRequest {
    QString inputPath;
    QString conversionType;                     // the output format; its depth list
    int32_t outputBitDepth = 0;                 // used when automaticDepth is off
    bool automaticDepth = false;                // choose the depth from the source depth
    const FontObject* watermarkFont = nullptr;  // the text watermark's face, when one is loaded
    const ConversionNaming* naming = nullptr;
    // Asked at every safe point; it may block there (a pause). False ends the
    // conversion with Stopped: the image is released, a temporary file is
    // deleted and an existing output is left as it was. Empty: always go on.
    std::function<bool(ConversionPoint point)> keepGoing;
};

// What happened, also on failure as far as the conversion got.
struct ConversionResult {
    ConvertError error = ConvertError::None;
    int32_t sourceBitDepth = 0;  // 0 until the file was decoded
    int32_t outputBitDepth = 0;  // the depth the image was brought to
    int32_t imageWidth = 0;      // the size after resizing, then of the written image
    int32_t imageHeight = 0;
    QString finalOutputPath;
    QString tempOutputPath;
    Omission omission = Omission::None;  // a part left out of a converted file
};

// Converts the input file into the PSD at the names the naming gives; None
// when the final file is complete. On a failure nothing new is left on disk
// and an existing output is unchanged.
ConvertError ConvertImageFile(const ConversionRequest& request, ConversionResult* result);
