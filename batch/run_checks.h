#pragma once
#include <QString>
#include <cstdint>

// The checks of a command-line run, one rule each. A rule prints nothing:
// it returns why it failed, and the run prints the reason's line. The
// window's checks reuse the rules they share.
enum class CheckReason {
    None,
    InvalidInputFile,
    IncorrectOutputFolder,
    InvalidOutputFolder,
    InvalidConversionType,
    InvalidBitDepth,  // of the output format
    InvalidQuality,   // of the output format
    InvalidWidth,
    InvalidHeight,
    InvalidBrightness,
    InvalidContrast,
    InvalidGamma,
    InvalidWatermarkFont,
    InvalidWatermarkImage,
};
// The fixed English error line of a reason; the output format's name goes
// into the bit-depth and quality lines.
QString CheckReasonText(CheckReason reason, const QString& format = QString());

// The input argument names a file with an extension, of more than 0 bytes.
CheckReason CheckInputFile(const QString& path);
// The folder to write into: the one given, else the input file's own.
QString DefaultOutputFolder(const QString& outputFolder, const QString& inputPath);
// The output folder must not start with "..", is taken relative to the
// program folder unless absolute, must end in "/" and be an existing
// folder; `resolved` gets the folder as the run will use it.
CheckReason CheckOutputFolder(const QString& outputFolder, const QString& programFolder, QString* resolved);
// The conversion type is an entry of the output format list.
CheckReason CheckConversionType(const QString& type);
// The output format's bit depth is allowed and, for a lossy format, its
// quality lies in 1..100. An unknown format passes.
CheckReason CheckOutputFormatValues(const QString& type);
// The resize sizes; 0 fails, negatives are not refused here.
CheckReason CheckImageWidth(int32_t width);
CheckReason CheckImageHeight(int32_t height);
// The colour correction values: -100..100, and gamma 0.01..9.99 compared
// in single precision (a gamma that is not a number fails).
CheckReason CheckBrightness(int32_t brightness);
CheckReason CheckContrast(int32_t contrast);
CheckReason CheckGamma(float gamma);
// The watermark picture is a file of more than 0 bytes.
CheckReason CheckWatermarkImage(const QString& path);

// True when the name is an entry of the output format list (exact match).
bool IsOutputFormat(const QString& name);
// True when the depth is 0 or one of the format's allowed bit depths.
bool IsAllowedBitDepth(const QString& format, int32_t depth);
// The output format's bit-depth and quality settings; null for an unknown
// format, and for the quality of a format without one.
const int32_t* OutputFormatBitDepthSetting(const QString& type);
const int32_t* OutputFormatQualitySetting(const QString& type);
// The output format's bit-depth setting; 0 for an unknown format.
int32_t OutputFormatBitDepth(const QString& type);
