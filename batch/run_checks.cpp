/*
 * Validates a command-line job's inputs and settings. Each check returns a CheckReason, which
 * CheckReasonText turns into the "Error: " line. A static table maps each output type to its
 * bit-depth setting and, only for jpg and webp, a quality setting. The setting lookups and the
 * depth and quality checks all read through that table.
 */
#include "batch/run_checks.h"

#include <cmath>

#include "batch/output_naming.h"
#include "platform/file_size.h"
#include "settings/formats.h"
#include "settings/settings.h"

namespace {
// The pointers lead into ConversionSettings.output, so every check reads the current setting
// values, not a copy.
struct OutputFormatRow {
    const char* type;
    int32_t* bitDepth;
    int32_t* quality;  // only the lossy formats have one
};

const OutputFormatRow* FindOutputFormatRow(const QString& type) {
    auto& o = ConversionSettings.output;
    // The table is built on the first call. Its pointers stay valid because they point at members
    // of the global settings object.
    static const OutputFormatRow rows[] = {
        {"bmp", &o.bmpBpp, nullptr},          {"dds", &o.ddsBpp, nullptr},   {"exr", &o.exrBpp, nullptr},
        {"gif", &o.gifBpp, nullptr},          {"hdr", &o.hdrBpp, nullptr},   {"ico", &o.icoBpp, nullptr},
        {"j2k", &o.j2kBpp, nullptr},          {"jng", &o.jngBpp, nullptr},   {"jp2", &o.jp2Bpp, nullptr},
        {"jpg", &o.jpgBpp, &o.jpgQuality},    {"jxr", &o.jxrBpp, nullptr},   {"pbm", &o.pbmBpp, nullptr},
        {"pcx", &o.pcxBpp, nullptr},          {"pfm", &o.pfmBpp, nullptr},   {"pgm", &o.pgmBpp, nullptr},
        {"png", &o.pngBpp, nullptr},          {"ppm", &o.ppmBpp, nullptr},   {"psd", &o.psdBpp, nullptr},
        {"tga", &o.tgaBpp, nullptr},          {"tiff", &o.tiffBpp, nullptr}, {"wbmp", &o.wbmpBpp, nullptr},
        {"webp", &o.webpBpp, &o.webpQuality}, {"xpm", &o.xpmBpp, nullptr},
    };
    // The match is exact and case-sensitive. An unknown type gives nullptr, which every caller
    // treats as "no setting".
    for (const OutputFormatRow& row : rows)
        if (type == QLatin1String(row.type)) return &row;
    return nullptr;
}

}  // namespace

bool IsOutputFormat(const QString& name) {
    return OutputFormatList().contains(name, Qt::CaseSensitive);
}

bool IsAllowedBitDepth(const QString& format, int32_t depth) {
    // A depth of 0 is accepted without consulting the format's list.
    if (depth == 0) return true;
    // The list is parsed as comma-separated integers. In "1,8, 24", the value 24 matches after
    // trimming; items that do not parse are skipped.
    const QStringList allowed = OutputBitDepths(format).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : allowed) {
        bool ok = false;
        const int32_t value = item.trimmed().toInt(&ok, 10);
        if (ok && value == depth) return true;
    }
    return false;
}

const int32_t* OutputFormatBitDepthSetting(const QString& type) {
    const OutputFormatRow* row = FindOutputFormatRow(type);
    return row ? row->bitDepth : nullptr;
}

const int32_t* OutputFormatQualitySetting(const QString& type) {
    const OutputFormatRow* row = FindOutputFormatRow(type);
    return row ? row->quality : nullptr;
}

int32_t OutputFormatBitDepth(const QString& type) {
    const int32_t* depth = OutputFormatBitDepthSetting(type);
    // An unknown type reads as 0, the same as a stored depth of 0.
    return depth ? *depth : 0;
}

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
            // The format name is placed in the message, so "jpg" gives "Error: Invalid jpg-bpp
            // value".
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
    // Reached only for a value outside the listed enumerators.
    return QString();
}

CheckReason CheckInputFile(const QString& path) {
    // A path without an extension is refused before its size is read. A size of zero or below also
    // fails.
    if (ExtensionPart(path).isEmpty()) return CheckReason::InvalidInputFile;
    if (FileSize(path) <= 0) return CheckReason::InvalidInputFile;
    return CheckReason::None;
}

QString DefaultOutputFolder(const QString& outputFolder, const QString& inputPath) {
    // An empty output folder falls back to the folder of the input file, including its trailing
    // separator.
    return outputFolder.isEmpty() ? PathPart(inputPath) : outputFolder;
}

CheckReason CheckOutputFolder(const QString& outputFolder, const QString& programFolder, QString* resolved) {
    // Only a folder that begins with ".." is refused here.
    if (outputFolder.startsWith(QLatin1String(".."))) return CheckReason::IncorrectOutputFolder;
    QString folder = outputFolder;
    // A relative folder is taken from the folder of the executable, not
    // from the current directory.
    if (!folder.startsWith(QLatin1Char('/'))) {
        // With the program folder "/opt/app/", the folder "./out" becomes "/opt/app/out/".
        if (folder.startsWith(QLatin1String("./"))) folder.remove(0, 2);
        folder.prepend(programFolder);
    }
    // The trailing slash lets the resolved folder be joined straight onto a file name.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    *resolved = folder;
    // The folder is never created.
    if (FileSize(folder) != -2) return CheckReason::InvalidOutputFolder;
    // Reached only when FileSize reported -2 for the folder. Any other result, such as a plain
    // file's size, fails.
    return CheckReason::None;
}

CheckReason CheckConversionType(const QString& type) {
    // The lookup is case-sensitive, so "PSD" fails while "psd" passes.
    return IsOutputFormat(type) ? CheckReason::None : CheckReason::InvalidConversionType;
}

CheckReason CheckOutputFormatValues(const QString& type) {
    const int32_t* depth = OutputFormatBitDepthSetting(type);
    // A type without a table row has no depth or quality setting, and passes.
    if (!depth) return CheckReason::None;
    if (!IsAllowedBitDepth(type, *depth)) return CheckReason::InvalidBitDepth;
    const int32_t* quality = OutputFormatQualitySetting(type);
    // Quality must lie in 1..100 inclusive; only jpg and webp have a quality to test.
    if (quality && (*quality < 1 || *quality > 100)) return CheckReason::InvalidQuality;
    return CheckReason::None;
}

CheckReason CheckImageWidth(int32_t width) {
    // Only zero is refused; a negative width passes this check.
    return width == 0 ? CheckReason::InvalidWidth : CheckReason::None;
}

CheckReason CheckImageHeight(int32_t height) {
    return height == 0 ? CheckReason::InvalidHeight : CheckReason::None;
}

CheckReason CheckBrightness(int32_t brightness) {
    // Brightness must lie in -100..100 inclusive. Contrast below uses the same range.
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
    // The watermark image only needs a size above zero. Unlike the input file, its extension is
    // not checked.
    return FileSize(path) <= 0 ? CheckReason::InvalidWatermarkImage : CheckReason::None;
}
