#include "batch/run_checks.h"

#include <cmath>

#include "batch/command_line_job.h"
#include "batch/output_naming.h"
#include "platform/file_size.h"

QString CheckReasonText(CheckReason reason, const QString& format) {
    switch (reason) {
        case CheckReason::None:
            return QString();
        case CheckReason::InvalidInputFile:
            return QStringLiteral("Error: Invalid input file");
        case CheckReason::IncorrectOutputFolder:
            return QStringLiteral("Error: Incorrect output folder");
        case CheckReason::InvalidOutputFolder:
            return QStringLiteral("Error: Invalid output folder");
        case CheckReason::InvalidConversionType:
            return QStringLiteral("Error: Invalid conversion type");
        case CheckReason::InvalidBitDepth:
            return QStringLiteral("Error: Invalid %1-bpp value").arg(format);
        case CheckReason::InvalidQuality:
            return QStringLiteral("Error: Invalid %1-quality value").arg(format);
        case CheckReason::InvalidWidth:
            return QStringLiteral("Error: Invalid width value");
        case CheckReason::InvalidHeight:
            return QStringLiteral("Error: Invalid height value");
        case CheckReason::InvalidBrightness:
            return QStringLiteral("Error: Invalid brightness value");
        case CheckReason::InvalidContrast:
            return QStringLiteral("Error: Invalid contrast value");
        case CheckReason::InvalidGamma:
            return QStringLiteral("Error: Invalid gamma value");
        case CheckReason::InvalidWatermarkFont:
            return QStringLiteral("Error: Invalid watermark font");
        case CheckReason::InvalidWatermarkImage:
            return QStringLiteral("Error: Invalid watermark image");
    }
    return QString();
}

CheckReason CheckInputFile(const QString& path) {
    if (ExtensionPart(path).isEmpty()) return CheckReason::InvalidInputFile;
    if (FileSize(path) <= 0) return CheckReason::InvalidInputFile;
    return CheckReason::None;
}

QString DefaultOutputFolder(const QString& outputFolder, const QString& inputPath) {
    return outputFolder.isEmpty() ? PathPart(inputPath) : outputFolder;
}

CheckReason CheckOutputFolder(const QString& outputFolder, const QString& programFolder, QString* resolved) {
    if (outputFolder.startsWith(QLatin1String(".."))) return CheckReason::IncorrectOutputFolder;
    QString folder = outputFolder;
    // A relative folder is taken from the folder of the executable, not
    // from the current directory.
    if (!folder.startsWith(QLatin1Char('/'))) {
        if (folder.startsWith(QLatin1String("./"))) folder.remove(0, 2);
        folder.prepend(programFolder);
    }
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    *resolved = folder;
    // The folder is never created.
    if (FileSize(folder) != -2) return CheckReason::InvalidOutputFolder;
    return CheckReason::None;
}

CheckReason CheckConversionType(const QString& type) {
    return IsOutputFormat(type) ? CheckReason::None : CheckReason::InvalidConversionType;
}

CheckReason CheckOutputFormatValues(const QString& type) {
    const int32_t* depth = OutputFormatBitDepthSetting(type);
    if (!depth) return CheckReason::None;
    if (!IsAllowedBitDepth(type, *depth)) return CheckReason::InvalidBitDepth;
    const int32_t* quality = OutputFormatQualitySetting(type);
    if (quality && (*quality < 1 || *quality > 100)) return CheckReason::InvalidQuality;
    return CheckReason::None;
}

CheckReason CheckImageWidth(int32_t width) {
    return width == 0 ? CheckReason::InvalidWidth : CheckReason::None;
}

CheckReason CheckImageHeight(int32_t height) {
    return height == 0 ? CheckReason::InvalidHeight : CheckReason::None;
}

CheckReason CheckBrightness(int32_t brightness) {
    return brightness < -100 || brightness > 100 ? CheckReason::InvalidBrightness : CheckReason::None;
}

CheckReason CheckContrast(int32_t contrast) {
    return contrast < -100 || contrast > 100 ? CheckReason::InvalidContrast : CheckReason::None;
}

CheckReason CheckGamma(float gamma) {
    // Compared in single precision, so 0.01 and 9.99 as typed pass; a gamma
    // that is not a number would slip past both bounds.
    return std::isnan(gamma) || gamma < 0.01f || gamma > 9.99f ? CheckReason::InvalidGamma : CheckReason::None;
}

CheckReason CheckWatermarkImage(const QString& path) {
    return FileSize(path) <= 0 ? CheckReason::InvalidWatermarkImage : CheckReason::None;
}
