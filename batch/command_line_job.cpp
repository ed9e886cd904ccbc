/*
 * Checks a command-line conversion job and then runs it, working on the shared ConversionJob and
 * ConversionSettings. CheckCommandLineJob goes stage by stage: input and output, conversion type,
 * output format, transform, adjustment, frame, watermark and advanced. It prints each stage's
 * settings only in debug mode and stops at the first failed check, after printing the check's
 * reason. Along the way it settles job fields the run needs: the input moves from inputArgument to
 * currentInputPath, the output folder is defaulted and resolved, empty formats take the first
 * entry of their list, and the bit depth is fixed. RunCommandLineJob runs only after those checks
 * pass; it imports the one input file, starts the worker under the job lock and reports how many
 * files were converted.
 */
#include "batch/command_line_job.h"

#include "batch/input_files.h"
#include "batch/job.h"
#include "batch/output_naming.h"
#include "batch/run_checks.h"
#include "batch/watermark_font.h"
#include "batch/worker.h"
#include "settings/formats.h"
#include "settings/keywords.h"
#include "settings/setting_codes.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

QString Number(int32_t value) {
    return QString::number(value);
}
// Any nonzero value prints "1".
QString Flag(int8_t value) {
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Casts the table to its index so that SettingKeyword can check the index's range and lower-case
// the keyword.
QString Keyword(KeywordTable list, int32_t value) {
    return SettingKeyword(static_cast<int32_t>(list), value);
}

// The run's lines: always, or only in debug mode; and the error line of a
// failed check, which ends the run.
struct RunPrinter {
    // Held by reference, so a printer must not outlive the services it was built from. Each
    // printer is made on the stack of the call that uses it.
    const RunServices& services;
    // Debug lines print only when this is set. CheckCommandLineJob sets it from runMode.
    bool debug = false;
    void Line(const QString& line) const { services.printLine(line); }
    void Debug(const QString& line) const {
        if (debug) services.printLine(line);
    }
    // False when the check failed, after its line was printed.
    bool Passed(CheckReason reason, const QString& format = QString()) const {
        // None is the only passing reason. Any other reason prints its text, with format filled in
        // for the format checks, and fails.
        if (reason == CheckReason::None) return true;
        services.printLine(CheckReasonText(reason, format));
        return false;
    }
};

// The placement lines that the text and the image watermark share.
void PrintWatermarkPlacement(const RunPrinter& out, int8_t boundary, int8_t position, int32_t x, int32_t y,
                             int32_t rotation, int8_t size) {
    out.Line(QStringLiteral("Watermark boundary: ") + Keyword(KeywordTable::Boundary, boundary));
    out.Line(QStringLiteral("Watermark position: ") + Keyword(KeywordTable::Position, position));
    out.Line(QStringLiteral("Watermark offset (x/y): %1/%2").arg(x).arg(y));
    out.Line(QStringLiteral("Watermark rotation: ") + Number(rotation));
    out.Line(QStringLiteral("Watermark size/mode: ") + Keyword(KeywordTable::SizeMode, size));
}

// The format's lines after its "BPP" line.
void PrintOutputFormatExtras(const RunPrinter& out, const QString& type) {
    // Formats not listed here print no extra lines. Compression lines pass type as the format, so
    // the keyword comes from that format's compressions.
    const auto& o = ConversionSettings.output;
    if (type == QLatin1String("bmp")) {
        out.Line(QStringLiteral("BMP Compression: ") + SettingKeyword(4, o.bmpCompression, type));
        out.Line(QStringLiteral("BMP Color Table: ") + Keyword(KeywordTable::ColorTable, o.bmpColorTable));
    } else if (type == QLatin1String("exr")) {
        out.Line(QStringLiteral("EXR Compression: ") + SettingKeyword(4, o.exrCompression, type));
    } else if (type == QLatin1String("jpg")) {
        out.Line(QStringLiteral("JPG Quality: ") + Number(o.jpgQuality));
        out.Line(QStringLiteral("JPG Chroma Subsampling: ") + Keyword(KeywordTable::Chroma, o.jpgChroma));
        out.Line(QStringLiteral("JPG Save As: ") + Keyword(KeywordTable::JpegKind, o.jpgSaveAs));
    } else if (type == QLatin1String("png")) {
        out.Line(QStringLiteral("PNG Compression: ") + SettingKeyword(4, o.pngCompression, type));
        out.Line(QStringLiteral("PNG Interlaced: ") + Flag(o.pngInterlaced));
    } else if (type == QLatin1String("tga")) {
        out.Line(QStringLiteral("TGA Compression: ") + SettingKeyword(4, o.tgaCompression, type));
    } else if (type == QLatin1String("tiff")) {
        out.Line(QStringLiteral("TIFF Compression: ") + SettingKeyword(4, o.tiffCompression, type));
        out.Line(QStringLiteral("TIFF Color Model: ") + Keyword(KeywordTable::ColorModel, o.tiffColorModel));
    } else if (type == QLatin1String("webp")) {
        out.Line(QStringLiteral("WEBP Quality: ") + Number(o.webpQuality));
    }
}

// Input file and output folder; the run takes the resolved values.
bool CheckInputAndOutput(const RunPrinter& out) {
    ConversionJobRecord& j = ConversionJob;
    out.Debug(QStringLiteral("Input: ") + j.inputArgument);
    // An input without an extension is refused before any file check, and inputArgument is cleared
    // in either case.
    if (ExtensionPart(j.inputArgument).isEmpty()) {
        j.inputArgument.clear();
        return out.Passed(CheckReason::InvalidInputFile);
    }
    j.currentInputPath = j.inputArgument;
    j.inputArgument.clear();
    if (!out.Passed(CheckInputFile(j.currentInputPath))) return false;

    // The output folder is first defaulted from the input path and then checked against the
    // program folder. A resolved path replaces it only when the check returns one, and the reason
    // prints after that replacement.
    j.outputFolder = DefaultOutputFolder(j.outputFolder, j.currentInputPath);
    out.Debug(QStringLiteral("Output: ") + j.outputFolder);
    QString resolved;
    const CheckReason reason = CheckOutputFolder(j.outputFolder, j.programFolder, &resolved);
    if (!resolved.isEmpty()) j.outputFolder = resolved;
    return out.Passed(reason);
}

bool CheckTransform(const RunPrinter& out) {
    const auto& t = ConversionSettings.transform;
    // Rotation lines print only in debug mode with rotation switched on; rotation has no check
    // here.
    if (t.doImageRotation && out.debug) {
        out.Line(QStringLiteral("Image Rotation Type: ") + Keyword(KeywordTable::RotationType, t.imageRotationType));
        out.Line(QStringLiteral("Image Rotation: ") + Number(t.imageRotation));
        out.Line(QStringLiteral("Image Rotation Back Color: ") + t.imageRotationBackColor);
    }
    // Width and height are checked only when resizing is on, width first, so a bad width stops the
    // run before the height is printed.
    if (t.doImageResize) {
        out.Debug(
            QStringLiteral("Width: %1 %2").arg(Number(t.imageWidth), Keyword(KeywordTable::Unit, t.imageWidthUnit)));
        if (!out.Passed(CheckImageWidth(t.imageWidth))) return false;
        out.Debug(
            QStringLiteral("Height: %1 %2").arg(Number(t.imageHeight), Keyword(KeywordTable::Unit, t.imageHeightUnit)));
        if (!out.Passed(CheckImageHeight(t.imageHeight))) return false;
        out.Debug(QStringLiteral("Keep Aspect Ratio: ") + Flag(t.keepAspectRatio));
        out.Debug(QStringLiteral("Image Resize Type: ") + Keyword(KeywordTable::ResizeType, t.imageResizeType));
        out.Debug(QStringLiteral("Image Resize Algorithm: ") +
                  Keyword(KeywordTable::ResizeAlgorithm, t.imageResizeAlgorithm));
    }
    out.Debug(QStringLiteral("Flip Horizontal: ") + Flag(t.doImageFlipHorizontal));
    out.Debug(QStringLiteral("Flip Vertical: ") + Flag(t.doImageFlipVertical));
    return true;
}

bool CheckAdjustment(const RunPrinter& out) {
    const auto& a = ConversionSettings.adjustment;
    // Brightness, contrast and gamma are checked only with color correction on, in that order,
    // stopping at the first failure. Gamma prints with two decimals, so 1.5 appears as "1.50".
    if (a.doImageColorCorrection) {
        out.Debug(QStringLiteral("Brightness: ") + Number(a.imageBrightness));
        if (!out.Passed(CheckBrightness(a.imageBrightness))) return false;
        out.Debug(QStringLiteral("Contrast: ") + Number(a.imageContrast));
        if (!out.Passed(CheckContrast(a.imageContrast))) return false;
        out.Debug(QStringLiteral("Gamma: ") + QString::number(a.imageGamma, 'f', 2));
        if (!out.Passed(CheckGamma(a.imageGamma))) return false;
        out.Debug(QStringLiteral("Invert: ") + Flag(a.imageInvert));
    }
    out.Debug(QStringLiteral("Greyscale: ") + Flag(a.doImageGreyscale));
    if (a.doImageThreshold && out.debug) out.Line(QStringLiteral("Image Threshold: ") + Number(a.imageThreshold));
    return true;
}

void PrintFrameLines(const RunPrinter& out) {
    const auto& f = ConversionSettings.frame;
    out.Debug(QStringLiteral("Frame: ") + Keyword(KeywordTable::FrameKind, f.doFrame));
    // Side lengths, colors and opacity print only for a solid frame in debug mode. Other kinds
    // print just their name.
    if (AsCode<FrameKind>(f.doFrame) != FrameKind::Solid || !out.debug) return;
    out.Line(QStringLiteral("Frame left: ") + Number(f.solidLeft));
    out.Line(QStringLiteral("Frame right: ") + Number(f.solidRight));
    out.Line(QStringLiteral("Frame top: ") + Number(f.solidTop));
    out.Line(QStringLiteral("Frame bottom: ") + Number(f.solidBottom));
    out.Line(QStringLiteral("Frame left color: ") + f.solidLeftColor);
    out.Line(QStringLiteral("Frame right color: ") + f.solidRightColor);
    out.Line(QStringLiteral("Frame top color: ") + f.solidTopColor);
    out.Line(QStringLiteral("Frame bottom color: ") + f.solidBottomColor);
    out.Line(QStringLiteral("Frame opacity: ") + Number(f.solidOpacity));
}

bool CheckWatermark(const RunPrinter& out) {
    const auto& w = ConversionSettings.watermark;
    out.Debug(QStringLiteral("Watermark: ") + Keyword(KeywordTable::WatermarkKind, w.doWatermark));
    const WatermarkKind kind = AsCode<WatermarkKind>(w.doWatermark);
    if (kind == WatermarkKind::Text) {
        if (out.debug) {
            out.Line(QStringLiteral("Watermark text: ") + w.text);
            out.Line(QStringLiteral("Watermark font: ") + w.font);
            out.Line(QStringLiteral("Watermark font size: ") + Number(w.fontSize));
            out.Line(QStringLiteral("Watermark font leading: ") + Number(w.fontLeading));
            out.Line(QStringLiteral("Watermark font color: ") + w.fontColor);
            out.Line(QStringLiteral("Watermark font style: ") + Keyword(KeywordTable::FontStyle, w.fontStyle));
            out.Line(QStringLiteral("Watermark font effect: ") + Keyword(KeywordTable::FontEffect, w.fontEffect));
            out.Line(QStringLiteral("Watermark text antialiasing: ") + Flag(w.textAntialiasing));
            out.Line(QStringLiteral("Watermark text alignment: ") + Keyword(KeywordTable::Alignment, w.textAlignment));
            out.Line(QStringLiteral("Watermark text padding: ") + Number(w.textPadding));
            out.Line(QStringLiteral("Watermark text opacity: ") + Number(w.textOpacity));
            out.Line(QStringLiteral("Watermark background color: ") + w.backColor);
            out.Line(QStringLiteral("Watermark background opacity: ") + Number(w.backOpacity));
            PrintWatermarkPlacement(out, w.textBoundary, w.textPosition, w.textXOffset, w.textYOffset, w.textRotation,
                                    w.textSize);
        }
        // Style and effect are separate flag sets added into one value. For example, BoldItalic
        // with Underline gives FontBold + FontItalic + FontUnderline.
        const int32_t style = FontStyleFlags(w.fontStyle) + FontEffectFlags(w.fontEffect);
        // The font is loaded during the check and stays loaded for the run.
        // FreeWatermarkFontIfLoaded releases it when the run ends.
        if (!LoadWatermarkFont(w.font, w.fontSize, style)) return out.Passed(CheckReason::InvalidWatermarkFont);
    } else if (kind == WatermarkKind::Image) {
        if (out.debug) {
            out.Line(QStringLiteral("Watermark image: ") + w.image);
            out.Line(QStringLiteral("Watermark greyscale: ") + Flag(w.imageGreyscale));
            out.Line(QStringLiteral("Watermark opacity: ") + Number(w.imageOpacity));
            PrintWatermarkPlacement(out, w.imageBoundary, w.imagePosition, w.imageXOffset, w.imageYOffset,
                                    w.imageRotation, w.imageSize);
        }
        // Only the image watermark has its file checked here. With no watermark, this stage passes
        // without checks.
        if (!out.Passed(CheckWatermarkImage(w.image))) return false;
    }
    return true;
}

void PrintAdvancedLines(const RunPrinter& out) {
    if (!out.debug) return;
    const auto& a = ConversionSettings.advanced;
    out.Line(QStringLiteral("Filename Mask: ") + a.filenameMask);
    out.Line(QStringLiteral("File Timestamp: ") + Keyword(KeywordTable::Timestamp, a.fileTimestamp));
    // The custom value prints only when the timestamp choice is Custom.
    if (AsCode<FileTimestamp>(a.fileTimestamp) == FileTimestamp::Custom)
        out.Line(QStringLiteral("Custom Timestamp: ") + Number(a.customTimestamp));
    out.Line(QStringLiteral("Keep Subfolders: ") + Flag(a.keepSubfolders));
}

void FreeWatermarkFontIfLoaded() {
    // Only a text watermark loads a font, and the font is freed only while it is still loaded, so
    // the call does nothing after a failed load.
    if (AsCode<WatermarkKind>(ConversionSettings.watermark.doWatermark) == WatermarkKind::Text &&
        IsWatermarkFontLoaded())
        FreeWatermarkFont();
}

}  // namespace

QString SettingKeyword(int32_t list, int32_t value, const QString& compressionFormat) {
    // A list index outside the keyword tables gives an empty string. Compression keywords also
    // depend on the format given, while all other keywords depend only on the table and the value.
    // Every result is lower-cased.
    if (list < 0 || list >= KeywordTableCount) return QString();
    const auto table = static_cast<KeywordTable>(list);
    if (table == KeywordTable::Compression) return CompressionKeyword(compressionFormat, value).toLower();
    return KeywordOf(table, value).toLower();
}

// Any other style gives 0 and adds nothing to the sum of flags.
int32_t FontStyleFlags(int8_t style) {
    switch (AsCode<FontStyle>(style)) {
        case FontStyle::Bold:
            return FontBold;
        case FontStyle::Italic:
            return FontItalic;
        case FontStyle::BoldItalic:
            return FontBold + FontItalic;
        default:
            return 0;
    }
}

int32_t FontEffectFlags(int8_t effect) {
    switch (AsCode<FontEffect>(effect)) {
        case FontEffect::Underline:
            return FontUnderline;
        case FontEffect::StrikeOut:
            return FontStrikeOut;
        default:
            return 0;
    }
}

void PrintInputFormatLines(const QString& format, const RunServices& services) {
    // Built with debug on so that every line prints. CheckCommandLineJob calls this only in debug
    // mode. Formats without load options print nothing.
    const RunPrinter out{services, true};
    const auto& i = ConversionSettings.input;
    if (format == QLatin1String("dds")) {
        out.Line(QStringLiteral("DDS Load As: ") + Keyword(KeywordTable::DdsLoading, i.ddsLoadAs));
    } else if (format == QLatin1String("gif")) {
        out.Line(QStringLiteral("GIF Frame Loading: ") + Keyword(KeywordTable::FrameChoice, i.gifFrameLoading));
    } else if (format == QLatin1String("ico")) {
        out.Line(QStringLiteral("ICO Frame Loading: ") + Keyword(KeywordTable::FrameChoice, i.icoFrameLoading));
    } else if (format == QLatin1String("psd")) {
        out.Line(QStringLiteral("PSD Color Model: ") + Keyword(KeywordTable::ColorModel, i.psdColorModel));
    } else if (format == QLatin1String("raw")) {
        out.Line(QStringLiteral("RAW Load As: ") + Keyword(KeywordTable::RawLoading, i.rawLoadAs));
        out.Line(QStringLiteral("RAW Header Size: ") + Number(i.rawHeaderSize));
        out.Line(QStringLiteral("RAW Image Width: ") + Number(i.rawImageWidth));
        out.Line(QStringLiteral("RAW Image Height: ") + Number(i.rawImageHeight));
        out.Line(QStringLiteral("RAW Tone Mapping: ") + Keyword(KeywordTable::ToneMapping, i.rawToneMapping));
    } else if (format == QLatin1String("tiff")) {
        out.Line(QStringLiteral("TIFF Frame Loading: ") + Keyword(KeywordTable::FrameChoice, i.tiffFrameLoading));
    }
}

bool CheckOutputFormat(const QString& type, bool debug, const RunServices& services) {
    const RunPrinter out{services, debug};
    const int32_t* depth = OutputFormatBitDepthSetting(type);
    // A type without a bit-depth setting has nothing to check and passes.
    if (!depth) return true;
    if (debug) {
        out.Line(type.toUpper() + QStringLiteral(" BPP: ") + Number(*depth));
        PrintOutputFormatExtras(out, type);
    }
    // The type is passed as the format for the reason text.
    return out.Passed(CheckOutputFormatValues(type), type);
}

bool CheckCommandLineJob(bool quiet, const RunServices& services) {
    ConversionJobRecord& j = ConversionJob;
    // Debug mode is on only when -d has set runMode to "DEBUG".
    const RunPrinter out{services, j.runMode == QLatin1String("DEBUG")};
    if (!quiet) out.Line(GetString(QStringLiteral("General"), QStringLiteral("Preparing")));
    // A failed input or output check stops the run before the formats are defaulted, so nothing
    // else is printed or checked.
    if (!CheckInputAndOutput(out)) return false;

    // An empty format takes the first entry of its list; value(0) gives an empty string when that
    // list is empty.
    if (j.inputFormat.isEmpty()) j.inputFormat = InputFormatList().value(0);
    if (j.conversionType.isEmpty()) j.conversionType = OutputFormatList().value(0);
    out.Debug(QStringLiteral("Conversion: ") + j.conversionType);
    if (!out.Passed(CheckConversionType(j.conversionType))) return false;
    if (out.debug) PrintInputFormatLines(j.inputFormat, services);
    if (!CheckOutputFormat(j.conversionType, out.debug, services)) return false;

    if (!CheckTransform(out)) return false;
    if (!CheckAdjustment(out)) return false;
    PrintFrameLines(out);
    if (!CheckWatermark(out)) return false;
    PrintAdvancedLines(out);

    // A bit depth of 0 means automatic: automaticDepth becomes 1 while the depth stays 0.
    j.outputBitDepth = OutputFormatBitDepth(j.conversionType);
    j.automaticDepth = j.outputBitDepth == 0 ? 1 : 0;
    return true;
}

int RunCommandLineJob(bool quiet, const RunServices& services) {
    ConversionJobRecord& j = ConversionJob;
    // The checks run first, and nothing is imported when one fails.
    if (!CheckCommandLineJob(quiet, services)) return RunCheckFailed;
    // This printer's lines print whatever the debug mode. quiet holds back only the status lines,
    // never the failure lines.
    const RunPrinter out{services, false};

    if (!quiet) out.Line(GetString(QStringLiteral("General"), QStringLiteral("Importing")));
    // A list file names other files; lists are not read, so nothing is added.
    const QString extension = ExtensionPart(j.currentInputPath).toLower();
    if (extension != QLatin1String("txt") && extension != QLatin1String("lst"))
        j.fileCount = AddInputFile(j.currentInputPath) ? 1 : 0;
    if (!quiet)
        out.Line(
            FillPlaceholders(GetString(QStringLiteral("Msg"), QStringLiteral("Import complete")), Number(j.fileCount)));
    // When no file was imported the run ends here, and it still frees a font that the watermark
    // check loaded.
    if (j.fileCount == 0) {
        out.Line(GetString(QStringLiteral("Msg"), QStringLiteral("Conversion is not complete")));
        out.Line(GetString(QStringLiteral("Msg"), QStringLiteral("Empty input files")));
        FreeWatermarkFontIfLoaded();
        return RunNothingConverted;
    }

    // total keeps the import count, because fileCount is zeroed below and read back after the
    // worker as the converted count. The final message shows both numbers.
    const int32_t total = j.fileCount;
    if (!quiet) out.Line(GetString(QStringLiteral("General"), QStringLiteral("Converting")));
    j.progressIndex = 0;
    j.progressPath.clear();
    j.fileCount = 0;
    j.running = 1;
    // The job lock is created before the worker starts and freed after the wait. It is freed even
    // when the worker does not start.
    CreateJobLock();
    if (StartConversionWorker(services)) WaitForConversionWorker();
    FreeJobLock();

    const int32_t converted = j.fileCount;
    if (converted > 0) {
        if (!quiet) {
            out.Line(GetString(QStringLiteral("Msg"), QStringLiteral("Conversion complete")));
            out.Line(FillPlaceholders(GetString(QStringLiteral("Msg"), QStringLiteral("Files converted")),
                                      Number(converted), Number(total)));
        }
    } else {
        out.Line(GetString(QStringLiteral("Msg"), QStringLiteral("Conversion is not complete")));
    }
    FreeWatermarkFontIfLoaded();
    // Any converted file makes the run count as converted; none gives RunNothingConverted.
    return converted > 0 ? RunConverted : RunNothingConverted;
}
