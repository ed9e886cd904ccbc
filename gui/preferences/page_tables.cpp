// The rows of the nine preferences pages.
#include "gui/preferences/page_rows.h"

namespace {

using K = RowKind;
using S = SettingId;

// The page's full area, matching the 450 x 255 size every page gets inside the window; an area
// placed here with an empty inner size does not scroll.
constexpr QRect kWholePage(0, 0, 450, 255);
// The strip for a page's single top row: that row's controls sit at y 10, and the area ends at 40.
constexpr QRect kTopRow(0, 0, 450, 40);
// The rest of the page under the top strip (40 + 215 = 255); every format or type group on a page
// is placed here, so they overlap and only the visibility rules keep one showing.
constexpr QRect kBelowTopRow(0, 40, 450, 215);

// Entries.
constexpr Entry kUpdateRanges[] = {{"Every day", 0},      {"Every week", 1},     {"Every month", 2},
                                   {"Every 3 months", 3}, {"Every 6 months", 4}, {"Never", 5}};
// Each entry pairs a "Preferences" string key with the code that is stored, so the code, not the
// list position, is what the setting holds.
constexpr Entry kIconSizes[] = {{"Small", 0}, {"Medium", 1}, {"Large", 2}};
constexpr Entry kDdsLoading[] = {{"Auto", 0}, {"BGRA", 1}, {"RGBA", 2}};
// Shared by the GIF, ICO and TIFF input rows; changing it changes all three lists.
constexpr Entry kFrameLoading[] = {
    {"All Frames", 0}, {"First Frame", 1}, {"Middle Frame", 2}, {"Last Frame", 3}, {"Random Frame", 4}};
// Used by the PSD input row; the TIFF output row uses the two-model list below, with the same
// codes for RGB and CMYK.
constexpr Entry kColourModels3[] = {{"RGB", 0}, {"CMYK", 1}, {"LAB", 2}};
constexpr Entry kColourModels2[] = {{"RGB", 0}, {"CMYK", 1}};
// Raw loading codes for the "raw" input group's Load As list.
constexpr Entry kRawLoading[] = {{"Auto", 0}, {"RGB8", 1}, {"RGB16", 2}, {"RGB24", 3}, {"RGB48HS", 4}, {"RGB48", 5}};
constexpr Entry kToneMappings[] = {
    {"None", 0}, {"Linear", 1}, {"Adaptive Logarithmic", 2}, {"DR Reduction", 3}, {"Gradient Domain", 4}};
// Shared by the BMP and TGA compression lists.
constexpr Entry kNoneOrRle[] = {{"None", 0}, {"RLE", 1}};
// The one entry of the PCX compression list, which shows it but stores nothing.
constexpr Entry kRleOnly[] = {{"RLE", 0}};
constexpr Entry kColourTables[] = {{"Auto", 0}, {"Exact", 1}};
// EXR compression codes, stored in the EXR compression setting.
constexpr Entry kExrCompressions[] = {{"None", 0}, {"ZIP", 1}, {"PIZ", 2}, {"PXR24", 3}, {"B44", 4}};
constexpr Entry kChromas[] = {{"None", 0}, {"Low", 1}, {"Medium", 2}, {"High", 3}};
constexpr Entry kJpgSaveAs[] = {
    {"Baseline Standard", 0}, {"Baseline Simple", 1}, {"Baseline Optimized", 2}, {"Progressive", 3}};
// PNG compression codes; only the "png" output group uses them.
constexpr Entry kPngCompressions[] = {{"None", 0}, {"ZLIB1", 1}, {"ZLIB6", 2}, {"ZLIB9", 3}};
// Nine TIFF compression codes, 0 to 8, in the order they are listed.
constexpr Entry kTiffCompressions[] = {{"None", 0},     {"CCITTFAX3", 1}, {"CCITTFAX4", 2},
                                       {"PACKBITS", 3}, {"DEFLATE", 4},   {"ADOBEDEFLATE", 5},
                                       {"LZW", 6},      {"JPEG", 7},      {"LOGLUV", 8}};
// Rotation type codes, stored by the Transform page's rotation type list.
constexpr Entry kRotationTypes[] = {{"Simple Rotation", 0}, {"Advanced Rotation", 1}};
// The unit list of each resize row; its code goes to the row's unitSetting, not to the row's own
// setting.
constexpr Entry kSizeUnits[] = {{"Pixels", 0}, {"Percent", 1}};
constexpr Entry kResizeTypes[] = {{"All Images", 0}, {"Large Images", 1}};
constexpr Entry kResizeAlgorithms[] = {{"Box", 0},     {"Bilinear", 1},   {"Bspline", 2},
                                       {"Bicubic", 3}, {"Catmullrom", 4}, {"Lanczos", 5}};
// Frame type codes, stored in the DoFrame setting by the Frame page's top list.
constexpr Entry kFrameTypes[] = {{"None", 0}, {"Frame Solid", 1}};
// Watermark type codes, stored in the DoWatermark setting by the Watermark page's top list.
constexpr Entry kWatermarkTypes[] = {{"None", 0}, {"Watermark Text", 1}, {"Watermark Image", 2}};
// The style codes are the font-style flags: 1 bold, 2 italic.
constexpr Entry kFontStyles[] = {{"Regular", 0}, {"Bold", 1}, {"Italic", 2}, {"Bold Italic", 3}};
// Font effect codes for the text watermark's effect list.
constexpr Entry kFontEffects[] = {{"None", 0}, {"Underline", 1}, {"Strikeout", 2}};
constexpr Entry kAlignments[] = {{"Align Left", 0}, {"Align Center", 1}, {"Align Right", 2}};
constexpr Entry kBoundaries[] = {{"Bound Image", 0}, {"Bound Frame", 1}};
// Nine positions, row by row from the top left, coded 0 to 8; both watermark areas share them.
constexpr Entry kPositions[] = {{"Top-Left", 0},    {"Top-Center", 1},    {"Top-Right", 2},
                                {"Middle-Left", 3}, {"Middle-Center", 4}, {"Middle-Right", 5},
                                {"Bottom-Left", 6}, {"Bottom-Center", 7}, {"Bottom-Right", 8}};
// The single entry of both watermark size lists.
constexpr Entry kFixedSize[] = {{"Fixed", 0}};
// Timestamp codes for the Advanced page's File Timestamp list.
constexpr Entry kTimestamps[] = {{"Current", 0}, {"Original", 1}, {"Custom", 2}};
// Folder history codes for the Advanced page's out-folders history list.
constexpr Entry kFolderHistories[] = {{"Clean On Exit", 0}, {"Keep Folders", 1}};

// A list of fixed entries: choices stay Fixed and every other field keeps its default, so the row
// edits its setting and has no range, unit or format.
constexpr RowPlan List(const char* name, const char* label, S setting, std::span<const Entry> entries) {
    return {.name = name, .labelKey = label, .kind = K::List, .setting = setting, .entries = entries};
}
// A list whose entries come from a source instead of the row; the font and colour lists pass
// FontList or ColourList as their kind, so they keep their "..." button while drawing entries from
// Choices.
constexpr RowPlan Choice(const char* name, const char* label, S setting, Choices choices, K kind = K::List) {
    return {.name = name, .labelKey = label, .kind = kind, .setting = setting, .choices = choices};
}
// A row of a kind that needs no entries, range or unit: checks, text, colour, gamma, image path
// and date rows.
constexpr RowPlan Row(const char* name, const char* label, K kind, S setting) {
    return {.name = name, .labelKey = label, .kind = kind, .setting = setting};
}
// A number row with one fixed unit key; units stays empty, so unitSetting stays Cfg.
constexpr RowPlan Number(const char* name, const char* label, S setting, const char* unit) {
    return {.name = name, .labelKey = label, .kind = K::Number, .setting = setting, .unitKey = unit};
}
// A number row whose unit is chosen from kSizeUnits and stored in a second setting, as ImageWidth
// keeps its value in ImageWidth and its unit in ImageWidthUnit.
constexpr RowPlan Resize(const char* name, const char* label, S setting, S unit) {
    return {.name = name,
            .labelKey = label,
            .kind = K::Number,
            .setting = setting,
            .units = kSizeUnits,
            .unitSetting = unit};
}
// A slider whose box shows low..high while the slider itself holds box value + offset; Brightness,
// -100..100 with offset 100, puts a box value of -100 at position 0 and 100 at position 200.
constexpr RowPlan Slider(const char* name, const char* label, S setting, int32_t low, int32_t high,
                         int32_t offset = 0) {
    return {.name = name,
            .labelKey = label,
            .kind = K::Slider,
            .setting = setting,
            .low = low,
            .high = high,
            .offset = offset};
}
// A bit-depth list: the label is always "Bits Per Pixel", and the format names whose output depths
// follow "Auto" (0) in the list.
constexpr RowPlan Depths(const char* name, S setting, const char* format) {
    return {.name = name,
            .labelKey = "Bits Per Pixel",
            .kind = K::List,
            .setting = setting,
            .choices = Choices::BitDepths,
            .format = format};
}

// "General"
constexpr RowPlan kGeneralRows[] = {
    Choice("LanguageList", "Language", S::Language, Choices::Language),
    List("UpdateRangeList", "Check for Updates", S::UpdateRange, kUpdateRanges),
    Row("SaveWindowPositionCheck", "Save window position", K::Check, S::SaveWindowPosition),
};
// One unscrolled area holding the three rows at y 10, 40 and 70.
constexpr AreaPlan kGeneral[] = {{"GeneralRows", kWholePage, {}, kGeneralRows}};

// "Interface"
constexpr RowPlan kInterfaceRows[] = {
    Choice("ThemeList", "UI Theme", S::UiTheme, Choices::Themes),
    List("IconSizeList", "UI Size", S::UiSize, kIconSizes),
};
// One unscrolled area holding the theme and size rows.
constexpr AreaPlan kInterface[] = {{"InterfaceRows", kWholePage, {}, kInterfaceRows}};

// "Input": the format and one option group per format.
constexpr RowPlan kInputFormatRow[] = {
    Choice("InputFormatList", "Input Format", S::InputFormat, Choices::InputFormats)};
// One row under the format strip; shown only while the input-format list shows "dds".
constexpr RowPlan kDdsRows[] = {List("DdsLoadAsList", "Load As", S::DdsLoadAs, kDdsLoading)};
constexpr RowPlan kGifRows[] = {List("GifFrameLoadingList", "Frame Loading", S::GifFrameLoading, kFrameLoading)};
constexpr RowPlan kIcoRows[] = {List("IcoFrameLoadingList", "Frame Loading", S::IcoFrameLoading, kFrameLoading)};
constexpr RowPlan kPsdInRows[] = {List("PsdColorModelList", "Color Model", S::PsdColorModel, kColourModels3)};
// Five rows at y 10 to 130, inside the 215-pixel group, so it needs no scrolling.
constexpr RowPlan kRawRows[] = {
    List("RawLoadAsList", "Load As", S::RawLoadAs, kRawLoading),
    Number("RawHeaderSize", "Header Size", S::RawHeaderSize, "Bytes"),
    Number("RawImageWidth", "Image Width", S::RawImageWidth, "Pixels"),
    Number("RawImageHeight", "Image Height", S::RawImageHeight, "Pixels"),
    List("RawToneMappingList", "Tone Mapping", S::RawToneMapping, kToneMappings),
};
constexpr RowPlan kTiffInRows[] = {List("TiffFrameLoadingList", "Frame Loading", S::TiffFrameLoading, kFrameLoading)};
// The top area holds the input-format list; each group below carries ShownWhen::InputFormat and
// the format string it is shown for, so adding an input format takes a group here with its
// matching string.
constexpr AreaPlan kInput[] = {
    {"InputFormatArea", kTopRow, {}, kInputFormatRow},
    {"DdsInputGroup", kBelowTopRow, {}, kDdsRows, ShownWhen::InputFormat, "dds"},
    {"GifInputGroup", kBelowTopRow, {}, kGifRows, ShownWhen::InputFormat, "gif"},
    {"IcoInputGroup", kBelowTopRow, {}, kIcoRows, ShownWhen::InputFormat, "ico"},
    {"PsdInputGroup", kBelowTopRow, {}, kPsdInRows, ShownWhen::InputFormat, "psd"},
    {"RawInputGroup", kBelowTopRow, {}, kRawRows, ShownWhen::InputFormat, "raw"},
    {"TiffInputGroup", kBelowTopRow, {}, kTiffInRows, ShownWhen::InputFormat, "tiff"},
};

// "Output": the format and one option group per format, each starting with its bit depth.
constexpr RowPlan kOutputFormatRow[] = {
    Choice("OutputFormatList", "Output Format", S::OutputFormat, Choices::OutputFormats)};
// Every output group starts with its Depths row, so its bit depth is always the first row at y 10.
constexpr RowPlan kBmpRows[] = {
    Depths("BmpBppList", S::BmpBpp, "bmp"),
    List("BmpCompressionList", "Compression", S::BmpCompression, kNoneOrRle),
    List("BmpColorTableList", "Color Table", S::BmpColorTable, kColourTables),
};
constexpr RowPlan kDdsOutRows[] = {Depths("DdsBppList", S::DdsBpp, "dds")};
constexpr RowPlan kExrRows[] = {
    Depths("ExrBppList", S::ExrBpp, "exr"),
    List("ExrCompressionList", "Compression", S::ExrCompression, kExrCompressions),
};
constexpr RowPlan kGifOutRows[] = {Depths("GifBppList", S::GifBpp, "gif")};
constexpr RowPlan kHdrRows[] = {Depths("HdrBppList", S::HdrBpp, "hdr")};
constexpr RowPlan kIcoOutRows[] = {Depths("IcoBppList", S::IcoBpp, "ico")};
constexpr RowPlan kJ2kRows[] = {Depths("J2kBppList", S::J2kBpp, "j2k")};
constexpr RowPlan kJngRows[] = {Depths("JngBppList", S::JngBpp, "jng")};
constexpr RowPlan kJp2Rows[] = {Depths("Jp2BppList", S::Jp2Bpp, "jp2")};
// The quality slider has no offset, so its positions equal the box values 1..100.
constexpr RowPlan kJpgRows[] = {
    Depths("JpgBppList", S::JpgBpp, "jpg"),
    Slider("JpgQuality", "Image Quality", S::JpgQuality, 1, 100),
    List("JpgChromaList", "Chroma Subsampling", S::JpgChroma, kChromas),
    List("JpgSaveAsList", "Save As", S::JpgSaveAs, kJpgSaveAs),
};
constexpr RowPlan kJxrRows[] = {Depths("JxrBppList", S::JxrBpp, "jxr")};
constexpr RowPlan kPbmRows[] = {Depths("PbmBppList", S::PbmBpp, "pbm")};
// The PCX compression row is written out field by field because no helper clears edits; with edits
// false its setting, Cfg, is never written.
constexpr RowPlan kPcxRows[] = {
    Depths("PcxBppList", S::PcxBpp, "pcx"),
    {.name = "PcxCompressionList",
     .labelKey = "Compression",
     .kind = K::List,
     .setting = S::Cfg,
     .entries = kRleOnly,
     .edits = false},
};
constexpr RowPlan kPfmRows[] = {Depths("PfmBppList", S::PfmBpp, "pfm")};
constexpr RowPlan kPgmRows[] = {Depths("PgmBppList", S::PgmBpp, "pgm")};
constexpr RowPlan kPngRows[] = {
    Depths("PngBppList", S::PngBpp, "png"),
    List("PngCompressionList", "Compression", S::PngCompression, kPngCompressions),
    Row("PngInterlacedCheck", "Interlaced", K::Check, S::PngInterlaced),
};
constexpr RowPlan kPpmRows[] = {Depths("PpmBppList", S::PpmBpp, "ppm")};
constexpr RowPlan kPsdOutRows[] = {Depths("PsdBppList", S::PsdBpp, "psd")};
constexpr RowPlan kTgaRows[] = {
    Depths("TgaBppList", S::TgaBpp, "tga"),
    List("TgaCompressionList", "Compression", S::TgaCompression, kNoneOrRle),
};
constexpr RowPlan kTiffOutRows[] = {
    Depths("TiffBppList", S::TiffBpp, "tiff"),
    List("TiffCompressionList", "Compression", S::TiffCompression, kTiffCompressions),
    List("TiffColorModelList", "Color Model", S::TiffColorModel, kColourModels2),
};
constexpr RowPlan kWbmpRows[] = {Depths("WbmpBppList", S::WbmpBpp, "wbmp")};
constexpr RowPlan kWebpRows[] = {
    Depths("WebpBppList", S::WebpBpp, "webp"),
    Slider("WebpQuality", "Image Quality", S::WebpQuality, 1, 100),
};
constexpr RowPlan kXpmRows[] = {Depths("XpmBppList", S::XpmBpp, "xpm")};
// Twenty-three output groups share the place below the format strip; each is shown only while the
// output-format list shows its format string.
constexpr AreaPlan kOutput[] = {
    {"OutputFormatArea", kTopRow, {}, kOutputFormatRow},
    {"BmpOutputGroup", kBelowTopRow, {}, kBmpRows, ShownWhen::OutputFormat, "bmp"},
    {"DdsOutputGroup", kBelowTopRow, {}, kDdsOutRows, ShownWhen::OutputFormat, "dds"},
    {"ExrOutputGroup", kBelowTopRow, {}, kExrRows, ShownWhen::OutputFormat, "exr"},
    {"GifOutputGroup", kBelowTopRow, {}, kGifOutRows, ShownWhen::OutputFormat, "gif"},
    {"HdrOutputGroup", kBelowTopRow, {}, kHdrRows, ShownWhen::OutputFormat, "hdr"},
    {"IcoOutputGroup", kBelowTopRow, {}, kIcoOutRows, ShownWhen::OutputFormat, "ico"},
    {"J2kOutputGroup", kBelowTopRow, {}, kJ2kRows, ShownWhen::OutputFormat, "j2k"},
    {"JngOutputGroup", kBelowTopRow, {}, kJngRows, ShownWhen::OutputFormat, "jng"},
    {"Jp2OutputGroup", kBelowTopRow, {}, kJp2Rows, ShownWhen::OutputFormat, "jp2"},
    {"JpgOutputGroup", kBelowTopRow, {}, kJpgRows, ShownWhen::OutputFormat, "jpg"},
    {"JxrOutputGroup", kBelowTopRow, {}, kJxrRows, ShownWhen::OutputFormat, "jxr"},
    {"PbmOutputGroup", kBelowTopRow, {}, kPbmRows, ShownWhen::OutputFormat, "pbm"},
    {"PcxOutputGroup", kBelowTopRow, {}, kPcxRows, ShownWhen::OutputFormat, "pcx"},
    {"PfmOutputGroup", kBelowTopRow, {}, kPfmRows, ShownWhen::OutputFormat, "pfm"},
    {"PgmOutputGroup", kBelowTopRow, {}, kPgmRows, ShownWhen::OutputFormat, "pgm"},
    {"PngOutputGroup", kBelowTopRow, {}, kPngRows, ShownWhen::OutputFormat, "png"},
    {"PpmOutputGroup", kBelowTopRow, {}, kPpmRows, ShownWhen::OutputFormat, "ppm"},
    {"PsdOutputGroup", kBelowTopRow, {}, kPsdOutRows, ShownWhen::OutputFormat, "psd"},
    {"TgaOutputGroup", kBelowTopRow, {}, kTgaRows, ShownWhen::OutputFormat, "tga"},
    {"TiffOutputGroup", kBelowTopRow, {}, kTiffOutRows, ShownWhen::OutputFormat, "tiff"},
    {"WbmpOutputGroup", kBelowTopRow, {}, kWbmpRows, ShownWhen::OutputFormat, "wbmp"},
    {"WebpOutputGroup", kBelowTopRow, {}, kWebpRows, ShownWhen::OutputFormat, "webp"},
    {"XpmOutputGroup", kBelowTopRow, {}, kXpmRows, ShownWhen::OutputFormat, "xpm"},
};

// "Transform", which scrolls.
constexpr RowPlan kTransformRows[] = {
    Row("DoImageRotationCheck", "Image Rotation", K::Check, S::DoImageRotation),
    List("RotationTypeList", "Rotation Type", S::ImageRotationType, kRotationTypes),
    Slider("RotationAngle", "Rotation Angle", S::ImageRotation, 0, 360),
    Row("RotationBackColor", "Background Color", K::Colour, S::ImageRotationBackColor),
    Row("DoImageResizeCheck", "Image Resize", K::Check, S::DoImageResize),
    Resize("ImageWidth", "Image Width", S::ImageWidth, S::ImageWidthUnit),
    Resize("ImageHeight", "Image Height", S::ImageHeight, S::ImageHeightUnit),
    Row("KeepAspectRatioCheck", "Keep Aspect Ratio", K::Check, S::KeepAspectRatio),
    List("ResizeTypeList", "Resize Type", S::ImageResizeType, kResizeTypes),
    List("ResizeAlgorithmList", "Resize Algorithm", S::ImageResizeAlgorithm, kResizeAlgorithms),
    Row("FlipHorizontalCheck", "Image Flip Horizontal", K::Check, S::DoImageFlipHorizontal),
    Row("FlipVerticalCheck", "Image Flip Vertical", K::Check, S::DoImageFlipVertical),
};
// The only page that scrolls as a whole: the twelfth row starts at y 340 (10 + 11 × 30), inside
// the 375-pixel inner height but beyond the 255-pixel page.
constexpr AreaPlan kTransform[] = {{"TransformArea", kWholePage, {420, 375}, kTransformRows}};

// "Adjustment"
constexpr RowPlan kAdjustmentRows[] = {
    Slider("Brightness", "Image Brightness", S::ImageBrightness, -100, 100, 100),
    Slider("Contrast", "Image Contrast", S::ImageContrast, -100, 100, 100),
    Row("Gamma", "Image Gamma", K::Gamma, S::ImageGamma),
    Row("InvertCheck", "Image Invert", K::Check, S::ImageInvert),
    Row("GreyscaleCheck", "Image Greyscale", K::Check, S::DoImageGreyscale),
    Row("ThresholdCheck", "Image Threshold", K::Check, S::DoImageThreshold),
    Slider("ThresholdLevel", "Threshold Level", S::ImageThreshold, 0, 255),
};
constexpr AreaPlan kAdjustment[] = {{"AdjustmentRows", kWholePage, {}, kAdjustmentRows}};

// "Frame": the type, and the solid frame's area.
constexpr RowPlan kFrameTypeRow[] = {List("FrameTypeList", "Frame Type", S::DoFrame, kFrameTypes)};
// Nine rows, the last at y 250, need more than the 215 pixels below the top strip, so the area
// scrolls over 310.
constexpr RowPlan kSolidFrameRows[] = {
    Number("SolidLeft", "Left", S::SolidLeft, "Pixels"),
    Number("SolidRight", "Right", S::SolidRight, "Pixels"),
    Number("SolidTop", "Top", S::SolidTop, "Pixels"),
    Number("SolidBottom", "Bottom", S::SolidBottom, "Pixels"),
    Row("SolidLeftColor", "Left Color", K::Colour, S::SolidLeftColor),
    Row("SolidRightColor", "Right Color", K::Colour, S::SolidRightColor),
    Row("SolidTopColor", "Top Color", K::Colour, S::SolidTopColor),
    Row("SolidBottomColor", "Bottom Color", K::Colour, S::SolidBottomColor),
    Slider("SolidOpacity", "Opacity", S::SolidOpacity, 1, 255),
};
// The solid frame's area is shown only when the frame type is the solid one; the type list itself
// is always shown.
constexpr AreaPlan kFrame[] = {
    {"FrameTypeArea", kTopRow, {}, kFrameTypeRow},
    {"SolidFrameArea", kBelowTopRow, {420, 310}, kSolidFrameRows, ShownWhen::SolidFrame},
};

// "Watermark": the type, the text's area and the image's area.
constexpr RowPlan kWatermarkTypeRow[] = {List("WatermarkTypeList", "Watermark Type", S::DoWatermark, kWatermarkTypes)};
// Twenty rows; the last starts at y 580 (10 + 19 × 30), inside the 610-pixel inner height of its
// scrolling area.
constexpr RowPlan kTextWatermarkRows[] = {
    Row("WatermarkText", "Text", K::Text, S::WatermarkText),
    Choice("FontList", "Font", S::Font, Choices::Fonts, K::FontList),
    Number("FontSize", "Font Size", S::FontSize, "Points"),
    Number("FontLeading", "Font Leading", S::FontLeading, "Pixels"),
    Choice("FontColorList", "Font Color", S::FontColor, Choices::FontColours, K::ColourList),
    List("FontStyleList", "Font Style", S::FontStyle, kFontStyles),
    List("FontEffectList", "Font Effect", S::FontEffect, kFontEffects),
    Row("AntialiasingCheck", "Antialiasing", K::Check, S::TextAntialiasing),
    List("TextAlignmentList", "Text Alignment", S::TextAlignment, kAlignments),
    Number("TextPadding", "Text Padding", S::TextPadding, "Pixels"),
    Slider("TextOpacity", "Text Opacity", S::TextOpacity, 1, 255),
    Choice("BackColorList", "Background Color", S::BackColor, Choices::BackColours, K::ColourList),
    Slider("BackOpacity", "Background Opacity", S::BackOpacity, 1, 255),
    List("TextBoundaryList", "Boundary", S::TextBoundary, kBoundaries),
    List("TextPositionList", "Position", S::TextPosition, kPositions),
    Number("TextXOffset", "X-Offset", S::TextXOffset, "Pixels"),
    Number("TextYOffset", "Y-Offset", S::TextYOffset, "Pixels"),
    Slider("TextRotation", "Rotation Angle", S::TextRotation, 0, 360),
    List("TextSizeList", "Size", S::TextSize, kFixedSize),
    Slider("TextScale", "Scale", S::TextScale, 1, 200),
};
// Ten rows, the last at y 280, inside the 310-pixel inner height.
constexpr RowPlan kImageWatermarkRows[] = {
    Row("WatermarkImage", "Image", K::ImagePath, S::WatermarkImage),
    Row("ImageGreyscaleCheck", "Image Greyscale", K::Check, S::ImageGreyscale),
    Slider("ImageOpacity", "Opacity", S::ImageOpacity, 1, 255),
    List("ImageBoundaryList", "Boundary", S::ImageBoundary, kBoundaries),
    List("ImagePositionList", "Position", S::ImagePosition, kPositions),
    Number("ImageXOffset", "X-Offset", S::ImageXOffset, "Pixels"),
    Number("ImageYOffset", "Y-Offset", S::ImageYOffset, "Pixels"),
    Slider("ImageRotation", "Rotation Angle", S::WatermarkImageRotation, 0, 360),
    List("ImageSizeList", "Size", S::ImageSize, kFixedSize),
    Slider("ImageScale", "Scale", S::ImageScale, 1, 200),
};
// Both watermark areas share the place below the type strip; which one shows follows the watermark
// type, and neither shows for "None".
constexpr AreaPlan kWatermark[] = {
    {"WatermarkTypeArea", kTopRow, {}, kWatermarkTypeRow},
    {"TextWatermarkArea", kBelowTopRow, {420, 610}, kTextWatermarkRows, ShownWhen::TextWatermark},
    {"ImageWatermarkArea", kBelowTopRow, {420, 310}, kImageWatermarkRows, ShownWhen::ImageWatermark},
};

// "Advanced"
constexpr RowPlan kAdvancedRows[] = {
    Row("FilenameMask", "Filename Mask", K::Text, S::FilenameMask),
    List("FileTimestampList", "File Timestamp", S::FileTimestamp, kTimestamps),
    Row("CustomTimestamp", "Custom Timestamp", K::Date, S::CustomTimestamp),
    List("OutFoldersHistoryList", "Out Folders History", S::OutFoldersHistory, kFolderHistories),
    Slider("OutFoldersNumber", "Out Folders Number", S::OutFoldersNumber, 1, 50),
    Row("KeepSubfoldersCheck", "Keep Subfolders", K::Check, S::KeepSubfolders),
};
// Six rows, the last at y 160, fit without scrolling.
constexpr AreaPlan kAdvanced[] = {{"AdvancedRows", kWholePage, {}, kAdvancedRows}};

// The pages in list order; each key is both the "Preferences" string and the page's name, and the
// writer stores the pages in this order.
constexpr PagePlan kPages[] = {
    {"General", kGeneral}, {"Interface", kInterface}, {"Input", kInput},
    {"Output", kOutput},   {"Transform", kTransform}, {"Adjustment", kAdjustment},
    {"Frame", kFrame},     {"Watermark", kWatermark}, {"Advanced", kAdvanced},
};
// Adding or removing a page needs both this table and kPreferencePageCount changed, or the build
// stops here.
static_assert(std::size(kPages) == kPreferencePageCount);

}  // namespace

// The span covers the constant table, so it stays valid for the whole run.
std::span<const PagePlan> PreferencePages() {
    return kPages;
}
