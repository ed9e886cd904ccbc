/*
 * Tests the long-option table. ApplyLongOption maps an upper-cased "--NAME" and its text to
 * settings, LongOptionKind tells flags from valued options and from names the table does not hold,
 * and ReadOptionNumber and ReadOptionDecimal turn option text into values. Most cases reset the
 * settings, take a SettingsSnapshot, apply one option, and compare SettingsChangedSince with the
 * exact list of "Section/Key=value" entries that must differ, so an option that also touches an
 * unexpected setting fails. The command line and a profile differ in one name, the frame
 * opacity's.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "app/long_options.h"
#include "settings/keywords.h"
#include "settings/settings.h"
#include "tests/unit/settings_snapshot.h"

namespace {

// Sorts the expected entries so they can be compared whole with the list SettingsChangedSince
// returns, whatever order a case writes them in.
QStringList Sorted(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items) list << QString::fromUtf8(item);
    list.sort();
    return list;
}

// Command-line defaults, with the two size modes moved off 0 so that their
// options show a change.
void ResetSettings() {
    LoadDefaultSettings(true);
    // Moving these off 0 matters because "--WM-TEXT-SIZE scaled" and "--WM-IMAGE-SIZE fixed" both
    // store 0, which would otherwise show no change.
    ConversionSettings.watermark.textSize = 7;
    ConversionSettings.watermark.imageSize = 7;
}

// changes lists every entry that must differ after the option is applied. An empty list means the
// option must leave every setting as it was.
struct OptionCase {
    const char* name;
    const char* value;
    std::initializer_list<const char*> changes;
};

// Each case starts from ResetSettings and its own snapshot, so it sees none of an earlier case's
// changes, and it must report Applied.
void CheckOptions(std::initializer_list<OptionCase> cases, OptionSource source) {
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(c.name), QString::fromUtf8(c.value)).toStdString());
        ResetSettings();
        const auto before = SettingsSnapshot();
        EXPECT_EQ(ApplyLongOption(QLatin1String(c.name), QString::fromUtf8(c.value), source), OptionResult::Applied);
        EXPECT_EQ(SettingsChangedSince(before), Sorted(c.changes));
    }
}

}  // namespace

// Word values are matched without regard to case, as "rgba", "Random" and "MIDDLE" show, and each
// word is stored as its number from a keyword table.
TEST(ApplyLongOption, InputOptions) {
    CheckOptions(
        {
            {"--DDS-LOAD-AS", "rgba", {"Input/DDS Load As=2"}},
            {"--GIF-FRAME-LOADING", "last", {"Input/GIF Frame Loading=3"}},
            {"--ICO-FRAME-LOADING", "Random", {"Input/ICO Frame Loading=4"}},
            {"--TIFF-FRAME-LOADING", "MIDDLE", {"Input/TIFF Frame Loading=2"}},
            {"--PSD-COLOR-MODEL", "lab", {"Input/PSD Color Model=2"}},
            {"--RAW-LOAD-AS", "48", {"Input/RAW Load As=5"}},
            {"--RAW-HEADER-SIZE", "128", {"Input/RAW Header Size=128"}},
            {"--RAW-WIDTH", "640", {"Input/RAW Image Width=640"}},
            {"--RAW-HEIGHT", "480", {"Input/RAW Image Height=480"}},
            {"--RAW-TONE-MAPPING", "gd", {"Input/RAW Tone Mapping=4"}},
        },
        OptionSource::CommandLine);
}

TEST(ApplyLongOption, OutputOptions) {
    CheckOptions(
        {
            {"--BMP-COMPRESSION", "rle", {"Output/BMP Compression=1"}},
            {"--BMP-COLOR-TABLE", "exact", {"Output/BMP Color Table=1"}},
            {"--EXR-COMPRESSION", "b44", {"Output/EXR Compression=4"}},
            {"--JPG-QUALITY", "80", {"Output/JPG Quality=80"}},
            {"--JPG-CHROMA", "high", {"Output/JPG Chroma=3"}},
            {"--JPG-SAVE-AS", "progressive", {"Output/JPG Save As=3"}},
            {"--PNG-COMPRESSION", "lzw", {"Output/PNG Compression=6"}},  // one table for all five
            {"--PNG-INTERLACED", "0", {"Output/PNG Interlaced=1"}},      // flags ignore their value
            {"--TGA-COMPRESSION", "rle", {"Output/TGA Compression=1"}},
            {"--TIFF-COMPRESSION", "logluv", {"Output/TIFF Compression=8"}},
            {"--TIFF-COLOR-MODEL", "cmyk", {"Output/TIFF Color Model=1"}},
            {"--WEBP-QUALITY", "75", {"Output/WEBP Quality=75"}},
        },
        OptionSource::CommandLine);
}

// Each of these 23 formats has a "--<FORMAT>-BPP" option that stores the number under that
// format's own key. A name outside the list, such as PNM, is not an option.
TEST(ApplyLongOption, ColourDepthOptionOfEveryOutputFormat) {
    const char* formats[] = {"BMP", "DDS", "EXR", "GIF", "HDR", "ICO", "J2K", "JNG",  "JP2",  "JPG",  "JXR", "PBM",
                             "PCX", "PFM", "PGM", "PNG", "PPM", "PSD", "TGA", "TIFF", "WBMP", "WEBP", "XPM"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        ResetSettings();
        const auto before = SettingsSnapshot();
        const QString name = QStringLiteral("--%1-BPP").arg(QLatin1String(format));
        EXPECT_EQ(LongOptionKind(name, OptionSource::CommandLine), OptionKind::Valued);
        EXPECT_EQ(ApplyLongOption(name, QStringLiteral("24"), OptionSource::CommandLine), OptionResult::Applied);
        EXPECT_EQ(SettingsChangedSince(before),
                  QStringList{QStringLiteral("Output/%1 BPP=24").arg(QLatin1String(format))});
    }
    EXPECT_EQ(LongOptionKind(QStringLiteral("--PNM-BPP"), OptionSource::CommandLine), OptionKind::NotAnOption);
}

// "50%" stores 50 because the number reader stops at the first character that is not a digit.
// Setting a size also turns resizing on, and setting a rotation turns rotation on. Words are
// matched whole: "lanczos" gives 5 but "lanczos3" gives 0.
TEST(ApplyLongOption, TransformOptions) {
    CheckOptions(
        {
            {"--ROTATION", "90", {"Transform/Image Rotation=90", "Transform/Do Image Rotation=1"}},
            {"--ROTATION-TYPE", "advanced", {"Transform/Image Rotation Type=1"}},
            {"--ROTATION-BACK-COLOR", "FF0000", {"Transform/Image Rotation Back Color=FF0000"}},
            {"--WIDTH", "50%", {"Transform/Image Width=50", "Transform/Do Image Resize=1"}},
            {"--WIDTH-UNIT", "percent", {"Transform/Image Width Unit=1"}},
            {"--HEIGHT", "300", {"Transform/Image Height=300", "Transform/Do Image Resize=1"}},
            {"--HEIGHT-UNIT", "percent", {"Transform/Image Height Unit=1"}},
            {"--KEEP-ASPECT-RATIO", "", {"Transform/Keep Aspect Ratio=1"}},
            {"--RESIZE-TYPE", "largeimages", {"Transform/Image Resize Type=1"}},
            {"--RESIZE-ALGORITHM", "lanczos", {"Transform/Image Resize Algorithm=5"}},
            {"--RESIZE-ALGORITHM", "lanczos3", {"Transform/Image Resize Algorithm=0"}},
            {"--FLIP-HORIZONTAL", "", {"Transform/Do Image Flip Horizontal=1"}},
            {"--FLIP-VERTICAL", "", {"Transform/Do Image Flip Vertical=1"}},
        },
        OptionSource::CommandLine);
}

// Only '.' is a decimal point. "1,5" reads as 1, which equals the stored gamma, so only the
// correction switch shows a change. Every adjustment value turns colour correction on, except
// greyscale and threshold, which have switches of their own.
TEST(ApplyLongOption, AdjustmentOptions) {
    CheckOptions(
        {
            {"--BRIGHTNESS", "-20", {"Adjustment/Image Brightness=-20", "Adjustment/Do Image Color Correction=1"}},
            {"--CONTRAST", "30", {"Adjustment/Image Contrast=30", "Adjustment/Do Image Color Correction=1"}},
            {"--GAMMA", "2.2", {"Adjustment/Image Gamma=2.200000", "Adjustment/Do Image Color Correction=1"}},
            {"--GAMMA", "1,5", {"Adjustment/Do Image Color Correction=1"}},  // reads 1, the default
            {"--INVERT", "", {"Adjustment/Image Invert=1", "Adjustment/Do Image Color Correction=1"}},
            {"--GREYSCALE", "", {"Adjustment/Do Image Greyscale=1"}},
            {"--THRESHOLD", "128", {"Adjustment/Image Threshold=128", "Adjustment/Do Image Threshold=1"}},
        },
        OptionSource::CommandLine);
}

// Each side's width also turns the frame on. Colours and opacity do not, and a colour's text is
// stored as given, even "abc".
TEST(ApplyLongOption, FrameOptions) {
    CheckOptions(
        {
            {"--FR-SOLID-LEFT", "5", {"Frame/Solid Left=5", "Frame/Do Frame=1"}},
            {"--FR-SOLID-RIGHT", "6", {"Frame/Solid Right=6", "Frame/Do Frame=1"}},
            {"--FR-SOLID-TOP", "7", {"Frame/Solid Top=7", "Frame/Do Frame=1"}},
            {"--FR-SOLID-BOTTOM", "8", {"Frame/Solid Bottom=8", "Frame/Do Frame=1"}},
            {"--FR-SOLID-LEFT-COLOR", "00FF00", {"Frame/Solid Left Color=00FF00"}},
            {"--FR-SOLID-RIGHT-COLOR", "0000FF", {"Frame/Solid Right Color=0000FF"}},
            {"--FR-SOLID-TOP-COLOR", "FFFFFF", {"Frame/Solid Top Color=FFFFFF"}},
            {"--FR-SOLID-BOTTOM-COLOR", "abc", {"Frame/Solid Bottom Color=abc"}},
            {"--FR-SOLID-OPACITY", "128", {"Frame/Solid Opacity=128"}},
        },
        OptionSource::CommandLine);
}

// Text keeps its inner quotes. "--WM-TEXT" sets the watermark kind to 1 and "--WM-IMAGE" sets it
// to 2. The two size words store 0, and they show a change only because ResetSettings moved both
// sizes to 7.
TEST(ApplyLongOption, WatermarkOptions) {
    CheckOptions(
        {
            {"--WM-TEXT", "Hi \"there\"", {"Watermark/Text=Hi \"there\"", "Watermark/Do Watermark=1"}},
            {"--WM-FONT", "Tahoma", {"Watermark/Font=Tahoma"}},
            {"--WM-FONT-SIZE", "20", {"Watermark/Font Size=20"}},
            {"--WM-FONT-LEADING", "3", {"Watermark/Font Leading=3"}},
            {"--WM-FONT-COLOR", "FF0000", {"Watermark/Font Color=FF0000"}},
            {"--WM-FONT-STYLE", "bolditalic", {"Watermark/Font Style=3"}},
            {"--WM-FONT-EFFECT", "strikethrought", {"Watermark/Font Effect=2"}},
            {"--WM-TEXT-ANTIALIASING", "no", {"Watermark/Text Antialiasing=1"}},
            {"--WM-TEXT-ALIGNMENT", "right", {"Watermark/Text Alignment=2"}},
            {"--WM-TEXT-PADDING", "4", {"Watermark/Text Padding=4"}},
            {"--WM-TEXT-OPACITY", "100", {"Watermark/Text Opacity=100"}},
            {"--WM-BACK-COLOR", "FFFFFF", {"Watermark/Back Color=FFFFFF"}},
            {"--WM-BACK-OPACITY", "50", {"Watermark/Back Opacity=50"}},
            {"--WM-TEXT-BOUNDARY", "frame", {"Watermark/Text Boundary=1"}},
            {"--WM-TEXT-POSITION", "middlecenter", {"Watermark/Text Position=4"}},
            {"--WM-TEXT-X-OFFSET", "-5", {"Watermark/Text X Offset=-5"}},
            {"--WM-TEXT-Y-OFFSET", "7", {"Watermark/Text Y Offset=7"}},
            {"--WM-TEXT-ROTATION", "45", {"Watermark/Text Rotation=45"}},
            {"--WM-TEXT-SIZE", "scaled", {"Watermark/Text Size=0"}},
            {"--WM-IMAGE", "logo.png", {"Watermark/Image=logo.png", "Watermark/Do Watermark=2"}},
            {"--WM-IMAGE-GREYSCALE", "", {"Watermark/Image Greyscale=1"}},
            {"--WM-IMAGE-OPACITY", "90", {"Watermark/Image Opacity=90"}},
            {"--WM-IMAGE-BOUNDARY", "frame", {"Watermark/Image Boundary=1"}},
            {"--WM-IMAGE-POSITION", "topleft", {"Watermark/Image Position=0"}},
            {"--WM-IMAGE-X-OFFSET", "11", {"Watermark/Image X Offset=11"}},
            {"--WM-IMAGE-Y-OFFSET", "12", {"Watermark/Image Y Offset=12"}},
            {"--WM-IMAGE-ROTATION", "30", {"Watermark/Image Rotation=30"}},
            {"--WM-IMAGE-SIZE", "fixed", {"Watermark/Image Size=0"}},
        },
        OptionSource::CommandLine);
}

// "--NO-SUBFOLDERS" is a flag that stores 0 in Keep Subfolders, the opposite of the other flags'
// 1.
TEST(ApplyLongOption, AdvancedOptions) {
    CheckOptions(
        {
            {"--FILENAME-MASK", "%filename%_x.%ext%", {"Advanced/Filename Mask=%filename%_x.%ext%"}},
            {"--FILE-TIMESTAMP", "custom", {"Advanced/File Timestamp=2"}},
            {"--FILE-TIMESTAMP-CUSTOM", "1700000000", {"Advanced/Custom Timestamp=1700000000"}},
            {"--NO-SUBFOLDERS", "1", {"Advanced/Keep Subfolders=0"}},
        },
        OptionSource::CommandLine);
}

// The frame opacity is "--FR-SOLID-OPACITY" on the command line and "--WM-SOLID-OPACITY" in a
// profile. The other spelling is not an option in that source and leaves the default of 255.
// Neither spelling turns the frame on.
TEST(ApplyLongOption, SolidOpacityNameDependsOnTheSource) {
    const struct {
        const char* name;
        OptionSource source;
        OptionKind kind;
        int opacity;
    } cases[] = {
        {"--FR-SOLID-OPACITY", OptionSource::CommandLine, OptionKind::Valued, 128},
        {"--WM-SOLID-OPACITY", OptionSource::CommandLine, OptionKind::NotAnOption, 255},
        {"--FR-SOLID-OPACITY", OptionSource::Profile, OptionKind::NotAnOption, 255},
        {"--WM-SOLID-OPACITY", OptionSource::Profile, OptionKind::Valued, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2")
                         .arg(QLatin1String(c.name), c.source == OptionSource::Profile ? "profile" : "command line")
                         .toStdString());
        ResetSettings();
        EXPECT_EQ(LongOptionKind(QLatin1String(c.name), c.source), c.kind);
        ApplyLongOption(QLatin1String(c.name), QStringLiteral("128"), c.source);
        EXPECT_EQ(ConversionSettings.frame.solidOpacity, c.opacity);
        EXPECT_EQ(ConversionSettings.frame.doFrame, 0);
    }
}

// Names that the parameter loop handles itself, such as input and quiet, are not table options
// from either source. The lookup expects the exact upper-case "--" form.
TEST(LongOptionKind, FlagsValuedOptionsAndOtherNames) {
    const struct {
        const char* name;
        OptionSource source;
        OptionKind kind;
    } cases[] = {
        {"--WIDTH", OptionSource::CommandLine, OptionKind::Valued},
        {"--GAMMA", OptionSource::Profile, OptionKind::Valued},
        {"--WM-TEXT", OptionSource::CommandLine, OptionKind::Valued},
        {"--INVERT", OptionSource::CommandLine, OptionKind::Flag},
        {"--PNG-INTERLACED", OptionSource::Profile, OptionKind::Flag},
        {"--NO-SUBFOLDERS", OptionSource::CommandLine, OptionKind::Flag},
        {"--PROFILE", OptionSource::CommandLine, OptionKind::NotAnOption},  // the parameter loop reads it
        {"--PROFILE", OptionSource::Profile, OptionKind::NotAnOption},
        {"--INPUT", OptionSource::CommandLine, OptionKind::NotAnOption},
        {"--QUIET", OptionSource::Profile, OptionKind::NotAnOption},
        {"--width", OptionSource::CommandLine, OptionKind::NotAnOption},  // callers upper-case first
        {"WIDTH", OptionSource::CommandLine, OptionKind::NotAnOption},
        {"", OptionSource::CommandLine, OptionKind::NotAnOption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongOptionKind(QLatin1String(c.name), c.source), c.kind);
    }
}

// "--WIDTHX" and "-W" show that a name must match a whole table entry. A prefix or a short form is
// not enough.
TEST(ApplyLongOption, UnknownNamesChangeNothing) {
    for (const char* name : {"--INPUT", "--DEBUG", "--NO-SUCH-OPTION", "--WIDTHX", "-W"}) {
        SCOPED_TRACE(name);
        ResetSettings();
        const auto before = SettingsSnapshot();
        EXPECT_EQ(ApplyLongOption(QLatin1String(name), QStringLiteral("5"), OptionSource::CommandLine),
                  OptionResult::NotAnOption);
        EXPECT_EQ(SettingsChangedSince(before), QStringList());
    }
}

// The watermark kind follows whichever of "--WM-IMAGE" and "--WM-TEXT" came last. The text stays
// stored when the image takes over.
TEST(ApplyLongOption, LastWatermarkKindWins) {
    ResetSettings();
    ApplyLongOption(QStringLiteral("--WM-IMAGE"), QStringLiteral("logo.png"), OptionSource::CommandLine);
    ApplyLongOption(QStringLiteral("--WM-TEXT"), QStringLiteral("Hi"), OptionSource::CommandLine);
    EXPECT_EQ(ConversionSettings.watermark.doWatermark, 1);
    ApplyLongOption(QStringLiteral("--WM-IMAGE"), QStringLiteral("logo.png"), OptionSource::CommandLine);
    EXPECT_EQ(ConversionSettings.watermark.doWatermark, 2);
    EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("Hi"));
}

// Of the three results, only BadProfile has an error text. An unknown option is not an error.
TEST(OptionErrorText, OnlyAnUnreadableProfileStopsTheCommandLine) {
    EXPECT_EQ(OptionErrorText(OptionResult::BadProfile), QStringLiteral("Invalid profile file"));
    EXPECT_EQ(OptionErrorText(OptionResult::Applied), QString());
    EXPECT_EQ(OptionErrorText(OptionResult::NotAnOption), QString());
}

// Within each source every name appears once, has a kind and maps to a setting. Both sources have
// the same number of names. "--PROFILE" maps to no setting, and "--WIDTH" from a profile maps to
// ImageWidth.
TEST(LongOptionNames, UniqueWithinEachSource) {
    for (const OptionSource source : {OptionSource::CommandLine, OptionSource::Profile}) {
        SCOPED_TRACE(source == OptionSource::Profile ? "profile" : "command line");
        const QStringList names = LongOptionNames(source);
        EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_NE(LongOptionKind(name, source), OptionKind::NotAnOption);
            EXPECT_TRUE(LongOptionSetting(name, source).has_value());
        }
        // The two spellings of the frame opacity are the only difference.
        EXPECT_EQ(names.contains(QStringLiteral("--FR-SOLID-OPACITY")), source == OptionSource::CommandLine);
        EXPECT_EQ(names.contains(QStringLiteral("--WM-SOLID-OPACITY")), source == OptionSource::Profile);
    }
    EXPECT_EQ(LongOptionNames(OptionSource::CommandLine).size(), LongOptionNames(OptionSource::Profile).size());
    EXPECT_FALSE(LongOptionSetting(QStringLiteral("--PROFILE"), OptionSource::CommandLine).has_value());
    EXPECT_EQ(LongOptionSetting(QStringLiteral("--WIDTH"), OptionSource::Profile), SettingId::ImageWidth);
}

// Each option that is a column of its row sets that row's field and nothing
// else, from either source.
TEST(ApplyLongOption, EveryRowOptionSetsExactlyItsField) {
    // Walks every table row that has an option, from both sources. For each value kind it picks an
    // input and the value it must store, then checks that exactly that row's entry changes.
    for (const OptionSource source : {OptionSource::CommandLine, OptionSource::Profile}) {
        for (const SettingRow& row : SettingTable()) {
            if (!row.option) continue;
            SCOPED_TRACE(std::string(row.option) + (source == OptionSource::Profile ? " in a profile" : ""));
            QString value;
            SettingValue expected;
            switch (row.optionValue) {
                case OptionValue::Number:
                    // "$" starts a hexadecimal number, so "$4D" must store 77, which also
                    // exercises that reading path for every number option.
                    value = QStringLiteral("$4D");
                    expected.number = 77;
                    break;
                case OptionValue::Decimal:
                    value = QStringLiteral("2.5");
                    expected.decimal = 2.5f;
                    break;
                case OptionValue::Word: {
                    // The table's last word, whose number is its largest.
                    int count = 0;
                    const KeywordRow* words = KeywordRows(*row.keywords, &count);
                    ASSERT_GT(count, 0);
                    // The word is lower-cased before use, so every word option is also checked for
                    // matching without regard to case.
                    value = QString::fromLatin1(words[count - 1].word).toLower();
                    expected.number = words[count - 1].value;
                    break;
                }
                case OptionValue::Text:
                    value = QStringLiteral("some text");
                    expected.text = value;
                    break;
                case OptionValue::Flag:
                    value = QStringLiteral("0");  // a flag's value plays no part
                    expected.number = 1;
                    break;
                case OptionValue::None:
                    break;
            }
            LoadDefaultSettings(true);
            // Start from something else, so that every option shows a change.
            WriteSetting(row.id, {.number = 99, .decimal = 9.0f, .text = QStringLiteral("before")});
            const auto before = SettingsSnapshot();
            EXPECT_EQ(LongOptionKind(QLatin1String(row.option), source),
                      row.optionValue == OptionValue::Flag ? OptionKind::Flag : OptionKind::Valued);
            EXPECT_EQ(ApplyLongOption(QLatin1String(row.option), value, source), OptionResult::Applied);
            // The expected entry is built the way the snapshot renders values: decimals with six
            // places, so 2.5 becomes "2.500000", text as is, and every other kind as an integer.
            const QString expectedText = row.optionValue == OptionValue::Decimal
                                             ? QString::number(expected.decimal, 'f', 6)
                                         : row.optionValue == OptionValue::Text ? expected.text
                                                                                : QString::number(expected.number);
            EXPECT_EQ(SettingsChangedSince(before), QStringList{SettingName(row) + u'=' + expectedText});
        }
    }
}

// Leading blanks are skipped, then one optional sign, then "$" for hexadecimal or "%" for binary.
// Digits are read up to the first character that does not fit the base, so "%102" gives 2 and
// "0x10" gives 0. A blank or a second sign after the sign gives 0. Results are clamped to the
// 32-bit range instead of wrapping, so "$FFFFFFFF" gives the maximum, not -1.
TEST(ReadOptionNumber, SignsBasesAndFirstMisfit) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"95", 95},
        {"+7", 7},
        {"-20", -20},
        {" \t12", 12},
        {"50%", 50},
        {"12abc", 12},
        {"1.9", 1},
        {"1 000", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {"$1G", 1},
        {"$", 0},
        {"%101", 5},
        {"%102", 2},
        {"-%11", -3},
        {"%", 0},
        {"%2", 0},
        {"2147483647", max},
        {"2147483648", max},
        {"-2147483648", min},
        {"-2147483649", min},
        {"$7FFFFFFF", max},
        {"$FFFFFFFF", max},
        {"99999999999999999999", max},
        {"-99999999999999999999", min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadOptionNumber(QLatin1String(c.text)), c.value);
    }
}

// Only '.' is a decimal point, so "1,5" gives 1, and trailing text is ignored, as in "3.5x". The
// infinity words are accepted in any case. A value too large for a float becomes an infinity of
// its sign, and a value too small becomes 0.
TEST(ReadOptionDecimal, DecimalPointAndSpecialWords) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"2.2", 2.2f}, {"1,5", 1.0f},   {"0.01", 0.01f}, {" 9.99", 9.99f},   {"-1.5", -1.5f},
        {"abc", 0.0f}, {"", 0.0f},      {"3.5x", 3.5f},  {"+Infinity", inf}, {"-INFINITY", -inf},
        {"1e40", inf}, {"-1e40", -inf}, {"1e-50", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(ReadOptionDecimal(QLatin1String(c.text)), c.value);
    }
    // NaN cannot be compared with EXPECT_FLOAT_EQ, so it is checked with isnan, in both cases of
    // spelling.
    EXPECT_TRUE(std::isnan(ReadOptionDecimal(QStringLiteral("NaN"))));
    EXPECT_TRUE(std::isnan(ReadOptionDecimal(QStringLiteral("nan"))));
}
