#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "settings/keywords.h"

// The one description of every persisted setting: each row names its field
// of ConversionSettings, its group and key, its type, its defaults, its
// keyword table and long option where it has them, and how the
// configuration file treats it. The default setter, the configuration file,
// the long options and the profile all go by these rows.

// The configuration-layout version this program writes as "CFG".
inline constexpr int32_t CurrentConfigVersion = 18;

// The identity of a row, in table order. Windows and pages name settings by it.
enum class SettingId : int32_t {
    // General
    Cfg,
    Language,
    UpdateRange,
    UpdateDate,
    SaveWindowPosition,
    // Window
    IsMaximized,
    WindowWidth,
    WindowHeight,
    WindowX,
    WindowY,
    HidePasswords,
    ShowSinglePassword,
    ShowPasswordList,
    ShowCharacterSet,
    ShowAdvancedOptions,
    // Interface
    UiTheme,
    UiSize,
    // Input
    InputFormat,
    DdsLoadAs,
    GifFrameLoading,
    IcoFrameLoading,
    TiffFrameLoading,
    PsdColorModel,
    RawLoadAs,
    RawHeaderSize,
    RawImageWidth,
    RawImageHeight,
    RawToneMapping,
    // Output
    OutputFormat,
    BmpBpp,
    BmpCompression,
    BmpColorTable,
    DdsBpp,
    ExrBpp,
    ExrCompression,
    GifBpp,
    HdrBpp,
    IcoBpp,
    J2kBpp,
    JngBpp,
    Jp2Bpp,
    JpgBpp,
    JpgQuality,
    JpgChroma,
    JpgSaveAs,
    JxrBpp,
    PbmBpp,
    PcxBpp,
    PfmBpp,
    PgmBpp,
    PngBpp,
    PngCompression,
    PngInterlaced,
    PpmBpp,
    PsdBpp,
    TgaBpp,
    TgaCompression,
    TiffBpp,
    TiffCompression,
    TiffColorModel,
    WbmpBpp,
    WebpBpp,
    WebpQuality,
    XpmBpp,
    // Transform
    DoImageRotation,
    ImageRotationType,
    ImageRotation,
    ImageRotationBackColor,
    DoImageResize,
    ImageWidth,
    ImageWidthUnit,
    ImageHeight,
    ImageHeightUnit,
    KeepAspectRatio,
    ImageResizeType,
    ImageResizeAlgorithm,
    DoImageFlipHorizontal,
    DoImageFlipVertical,
    // Adjustment
    DoImageColorCorrection,
    ImageBrightness,
    ImageContrast,
    ImageGamma,
    ImageInvert,
    DoImageGreyscale,
    DoImageThreshold,
    ImageThreshold,
    // Frame
    DoFrame,
    SolidLeft,
    SolidRight,
    SolidTop,
    SolidBottom,
    SolidLeftColor,
    SolidRightColor,
    SolidTopColor,
    SolidBottomColor,
    SolidOpacity,
    // Watermark
    DoWatermark,
    WatermarkText,
    Fonts,
    Font,
    FontSize,
    FontLeading,
    FontColors,
    FontColor,
    FontStyle,
    FontEffect,
    TextAntialiasing,
    TextAlignment,
    TextPadding,
    TextOpacity,
    BackColors,
    BackColor,
    BackOpacity,
    TextBoundary,
    TextPosition,
    TextXOffset,
    TextYOffset,
    TextRotation,
    TextSize,
    TextScale,
    WatermarkImage,
    ImageGreyscale,
    ImageOpacity,
    ImageBoundary,
    ImagePosition,
    ImageXOffset,
    ImageYOffset,
    WatermarkImageRotation,
    ImageSize,
    ImageScale,
    // Advanced
    FilenameMask,
    FileTimestamp,
    CustomTimestamp,
    OutFoldersHistory,
    OutFoldersNumber,
    KeepSubfolders,
    // File
    TxtFields,
    CsvDelimiter,
    RecentOutFolders,
    RecentFiles,
    // Privacy
    CleanRecentFiles,
};
inline constexpr int32_t SettingCount = static_cast<int32_t>(SettingId::CleanRecentFiles) + 1;

// Flags, codes and bytes are 8-bit fields; ints and dates 32-bit; floats
// 32-bit; texts QString.
enum class SettingType { Flag, Code, Byte, Int, Float, Text, Date };

// Defaults that are worked out when the defaults are set.
enum class ComputedDefault {
    None,
    Now,                // the current date value
    CentredX,           // the window's left edge, centred on the primary desktop
    CentredY,           // its top edge
    FirstInputFormat,   // the first entry of the input format list
    FirstOutputFormat,  // the first entry of the output format list
    Copyright,          // the maker's copyright line
    ColourList,         // the colours offered for texts and their background
};

// A default: the member that fits the row's type, or a computed one.
struct SettingDefault {
    int32_t number = 0;
    float decimal = 0.0f;
    const char* text = "";  // UTF-8
    ComputedDefault computed = ComputedDefault::None;
};

// How the long option of a row reads its value.
enum class OptionValue {
    None,     // the row has no long option of its own
    Number,   // an integer reading
    Decimal,  // a decimal reading
    Word,     // a word of the row's keyword table
    Text,     // the text as given
    Flag,     // no value; stores 1
};

// How the configuration file treats a row; every row is read.
enum class ConfigWrite {
    Always,              // written in table order
    WithWindowPosition,  // written only while "Save Window Position" is on
    Never,               // read, but gone after the next save
    PerInputFormat,      // written after the group's other keys when the input format list holds the row's format
    PerOutputFormat,     // the same for the output format list
    FixedVersion,        // written as CurrentConfigVersion, whatever the field holds
};

struct SettingRow {
    SettingId id;
    const char* group;
    const char* key;
    SettingType type;
    void* field;  // into ConversionSettings
    SettingDefault windowDefault{};
    std::optional<SettingDefault> commandLineDefault{};  // when the command-line flavour differs
    std::optional<KeywordTable> keywords{};
    const char* option = nullptr;  // upper case with its leading "--"; the same in a profile
    OptionValue optionValue = OptionValue::None;
    ConfigWrite written = ConfigWrite::Always;
    const char* format = nullptr;  // for the per-format keys
    // What a configuration file that lacks the key gives, when not the default.
    std::optional<int32_t> missingFromFile{};
    // The oldest layout version known to hold the key. Older layouts are
    // known only where an upgrade step needs them; elsewhere this is the
    // current version.
    int32_t since = CurrentConfigVersion;
};

// Every row, in table order (the order of SettingId, which is also the
// configuration file's order of groups and keys).
std::span<const SettingRow> SettingTable();
const SettingRow& SettingRowOf(SettingId id);

// A setting's value: numbers hold flags, codes, bytes, ints and dates;
// decimals floats; texts texts.
struct SettingValue {
    int32_t number = 0;
    float decimal = 0.0f;
    QString text{};
};
enum class SettingValueKind { Number, Decimal, Text };
// Which member of SettingValue a type uses.
SettingValueKind ValueKindOf(SettingType type);

// The current value of a setting, in the member its type uses; 8-bit fields
// are sign-extended.
SettingValue ReadSetting(SettingId id);
// Stores the member its type uses; 8-bit fields keep the low 8 bits.
void WriteSetting(SettingId id, const SettingValue& value);

// The default of a setting in either flavour; "now" is the date value that
// the defaults of the current moment take.
SettingValue DefaultSettingValue(SettingId id, bool commandLineMode, int32_t now);
