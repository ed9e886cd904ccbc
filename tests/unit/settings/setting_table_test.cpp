/*
 * Tests the settings table, in which each row, looked up by its id, ties a group and key to one
 * field of the global ConversionSettings record and also carries a type, a command-line option, a
 * write mode, a format and a default. Most tests reset the record with LoadDefaultSettings, write
 * through WriteSetting, read back through ReadSetting, and compare snapshots from
 * settings_snapshot.h to see which settings changed. The record is global state shared by every
 * test, so each case that writes resets it first. The rest check the table's columns against one
 * another and pin the exact lists of keys that the configuration file uses.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "platform/desktop.h"
#include "settings/formats.h"
#include "settings/setting_table.h"
#include "settings/settings.h"
#include "tests/unit/settings_snapshot.h"

namespace {

// Gives the row's "Group/Key" label, used both in failure traces and to match the
// "Group/Key=value" lines that SettingsChangedSince returns.
QString RowTrace(const SettingRow& row) {
    return SettingName(row);
}

// A value of every kind that no default has.
SettingValue UnusualValue() {
    // All three members are filled, so one value can be written to a number, decimal or text row
    // alike. The one-change check in EveryFieldLiesInTheRecordAndWritesOnlyItself sees the write
    // only because this value differs from the default of every row.
    return {.number = 77, .decimal = 7.5f, .text = QStringLiteral("unusual \u00E9")};
}

}  // namespace

TEST(SettingTable, OneRowPerSettingWithUniqueKeysInContiguousGroups) {
    const std::span<const SettingRow> table = SettingTable();
    // Asserted rather than expected, so the loop below never indexes past a table that is shorter
    // than the id count; the next line pins the count, so adding or removing a row shows up here.
    ASSERT_EQ(table.size(), size_t(SettingCount));
    EXPECT_EQ(SettingCount, 141);
    std::set<std::pair<std::string, std::string>> keys;
    std::set<std::string> finishedGroups;
    QSet<const void*> fields;
    for (size_t i = 0; i < table.size(); ++i) {
        const SettingRow& row = table[i];
        SCOPED_TRACE(RowTrace(row).toStdString());
        // A row's id equals its index, and that is what lets SettingRowOf index the table
        // directly; the next line checks that it returns a reference to this very row.
        EXPECT_EQ(row.id, static_cast<SettingId>(i));
        EXPECT_EQ(&SettingRowOf(row.id), &row);
        // Keys are unique only within a group, so the pair is checked; the same key in two groups
        // is allowed, as the end of this test shows.
        EXPECT_TRUE(keys.insert({row.group, row.key}).second) << "key twice in its group";
        // No two rows may point at the same field, or a write through one row would change the
        // other.
        EXPECT_FALSE(fields.contains(row.field)) << "two rows share a field";
        fields.insert(row.field);
        // A group, once left, never comes back: the file writes each group once.
        if (i > 0 && std::strcmp(table[i - 1].group, row.group) != 0) {
            // The previous group is recorded only when the loop leaves it. For groups A, A, B, A,
            // reaching B marks A finished, and reaching the last A finds it in the set and fails.
            finishedGroups.insert(table[i - 1].group);
            EXPECT_FALSE(finishedGroups.count(row.group)) << "group split in two";
        }
    }
    // The same key in two groups names two settings.
    EXPECT_STREQ(SettingRowOf(SettingId::ImageRotation).key, SettingRowOf(SettingId::WatermarkImageRotation).key);
    // The shared key stays two settings because the groups differ.
    EXPECT_STRNE(SettingRowOf(SettingId::ImageRotation).group, SettingRowOf(SettingId::WatermarkImageRotation).group);
}

TEST(SettingTable, EveryFieldLiesInTheRecordAndWritesOnlyItself) {
    // The record's byte range; each row's field address, taken as a char pointer, must fall inside
    // it.
    const auto* begin = reinterpret_cast<const char*>(&ConversionSettings);
    const auto* end = begin + sizeof(ConversionSettings);
    for (const SettingRow& row : SettingTable()) {
        SCOPED_TRACE(RowTrace(row).toStdString());
        const auto* field = static_cast<const char*>(row.field);
        EXPECT_TRUE(field >= begin && field < end);
        // Defaults are loaded for every row, so the snapshot holds only this row's write and none
        // from earlier rows.
        LoadDefaultSettings(false);
        const auto before = SettingsSnapshot();
        WriteSetting(row.id, UnusualValue());
        const QStringList changed = SettingsChangedSince(before);
        // Exactly one change: a row whose field overlaps another, or whose write reaches past its
        // field, would show two, and a write that lands nowhere would show none.
        ASSERT_EQ(changed.size(), 1);
        // Change lines read "Group/Key=value", so the row's name followed by '=' identifies the
        // row that changed.
        EXPECT_TRUE(changed[0].startsWith(RowTrace(row) + u'='));
    }
}

TEST(SettingTable, RowsPointAtTheirOwnFields) {
    // The record keeps the table's order, except that the window's edges come
    // before its size there; a row pointing at a neighbour's field breaks it.
    QList<const SettingRow*> byAddress;
    for (const SettingRow& row : SettingTable()) byAddress << &row;
    // std::less gives a total order on pointers even where the built-in < between unrelated
    // pointers is unspecified.
    std::sort(byAddress.begin(), byAddress.end(),
              [](const SettingRow* a, const SettingRow* b) { return std::less<const void*>()(a->field, b->field); });
    QStringList recordOrder, expected;
    for (const SettingRow* row : byAddress) recordOrder << SettingName(*row);
    for (const SettingRow& row : SettingTable()) expected << SettingName(row);
    // QList::move(from, to) takes X out and puts it where Width was. With the table order Width,
    // Height, X, Y this gives X, Width, Height, Y, and the next line then gives X, Y, Width,
    // Height.
    expected.move(expected.indexOf(QStringLiteral("Window/X")), expected.indexOf(QStringLiteral("Window/Width")));
    expected.move(expected.indexOf(QStringLiteral("Window/Y")), expected.indexOf(QStringLiteral("Window/Width")));
    EXPECT_EQ(recordOrder, expected);

    // A few fields named outright.
    EXPECT_EQ(SettingRowOf(SettingId::ImageWidth).field, &ConversionSettings.transform.imageWidth);
    EXPECT_EQ(SettingRowOf(SettingId::WindowX).field, &ConversionSettings.window.x);
    // Same key as the transform rotation, but a field of the watermark part of the record.
    EXPECT_EQ(SettingRowOf(SettingId::WatermarkImageRotation).field, &ConversionSettings.watermark.imageRotation);
    EXPECT_EQ(SettingRowOf(SettingId::CleanRecentFiles).field, &ConversionSettings.privacy.cleanRecentFiles);
}

TEST(SettingTable, ReadGivesBackWhatWasWritten) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    // Each case names the value written and the value read back; members not named in the read
    // value are zero or empty, and all three members are compared. For the 8-bit rows, 200 is
    // 0xC8, which reads back as -56; 0x1FF keeps 0xFF, which reads back as -1; and the int32
    // minimum has a low byte of 0, so it reads back as 0.
    const struct {
        SettingId id;
        SettingValue written;
        SettingValue read;
    } cases[] = {
        // 8-bit fields keep the low 8 bits and read back sign-extended.
        {SettingId::SaveWindowPosition, {.number = 1}, {.number = 1}},
        {SettingId::OutFoldersNumber, {.number = 127}, {.number = 127}},
        {SettingId::OutFoldersNumber, {.number = 200}, {.number = -56}},
        {SettingId::OutFoldersNumber, {.number = 0x1FF}, {.number = -1}},
        {SettingId::ImageResizeAlgorithm, {.number = 256 + 5}, {.number = 5}},
        {SettingId::KeepSubfolders, {.number = -128}, {.number = -128}},
        {SettingId::KeepSubfolders, {.number = min}, {.number = 0}},
        // 32-bit fields keep the whole number.
        {SettingId::ImageWidth, {.number = max}, {.number = max}},
        {SettingId::ImageBrightness, {.number = min}, {.number = min}},
        {SettingId::CustomTimestamp, {.number = 1700000000}, {.number = 1700000000}},
        // Each type reads only its own member.
        {SettingId::ImageGamma, {.number = 3, .decimal = 2.2f}, {.decimal = 2.2f}},
        {SettingId::WatermarkText, {.number = 3, .text = QStringLiteral("a\tb")}, {.text = QStringLiteral("a\tb")}},
        {SettingId::JpgQuality, {.number = 80, .decimal = 1.5f, .text = QStringLiteral("x")}, {.number = 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RowTrace(SettingRowOf(c.id)).toStdString() + " = " + std::to_string(c.written.number));
        // Reset per case, because several cases write the same id and a leftover value could hide
        // a failed write.
        LoadDefaultSettings(false);
        WriteSetting(c.id, c.written);
        const SettingValue read = ReadSetting(c.id);
        EXPECT_EQ(read.number, c.read.number);
        // When a case expects decimal 0, the read must also leave the decimal member at 0.
        EXPECT_FLOAT_EQ(read.decimal, c.read.decimal);
        EXPECT_EQ(read.text, c.read.text);
    }
    // The record sees the same values.
    WriteSetting(SettingId::OutFoldersNumber, {.number = 200});
    // The field is int8_t, so the 200 written shows up as -56 in the record as well.
    EXPECT_EQ(ConversionSettings.advanced.outFoldersNumber, int8_t(-56));
    WriteSetting(SettingId::WatermarkImageRotation, {.number = 45});
    EXPECT_EQ(ConversionSettings.watermark.imageRotation, 45);
    // Writing the watermark rotation leaves the transform rotation, which has the same key, at 0.
    EXPECT_EQ(ConversionSettings.transform.imageRotation, 0);
}

TEST(SettingTable, EveryRowRoundTripsThroughWriteAndRead) {
    for (const SettingRow& row : SettingTable()) {
        SCOPED_TRACE(RowTrace(row).toStdString());
        LoadDefaultSettings(false);
        const SettingValue value = UnusualValue();
        WriteSetting(row.id, value);
        const SettingValue read = ReadSetting(row.id);
        // Only the member that matches the row's kind is compared. For 8-bit number rows the 77
        // from UnusualValue fits within 127, so it reads back whole.
        switch (ValueKindOf(row.type)) {
            case SettingValueKind::Number:
                EXPECT_EQ(read.number, value.number);
                break;
            case SettingValueKind::Decimal:
                EXPECT_FLOAT_EQ(read.decimal, value.decimal);
                break;
            case SettingValueKind::Text:
                EXPECT_EQ(read.text, value.text);
                break;
        }
    }
}

// The flag given to LoadDefaultSettings selects one of two sets of defaults; the test checks that
// the two differ only in keeping the aspect ratio, which is 0 after loading with true.
TEST(SettingTable, FlavoursDifferOnlyInKeepAspectRatio) {
    // Both loads see the same registered desktop size, and the last line clears it again so that
    // later tests do not inherit it.
    RegisterPrimaryDesktopSize({1920, 1080});
    LoadDefaultSettings(false);
    const auto window = SettingsSnapshot();
    LoadDefaultSettings(true);
    QStringList changed = SettingsChangedSince(window);
    // The dates may have moved on by a second in between.
    changed.removeIf([](const QString& c) {
        return c.startsWith(QLatin1String("General/Update Date=")) ||
               c.startsWith(QLatin1String("Advanced/Custom Timestamp="));
    });
    // The list holds the values after the second load, so 0 is the value that the true flag gives.
    EXPECT_EQ(changed, QStringList{QStringLiteral("Transform/Keep Aspect Ratio=0")});
    // Both dates are the one moment the defaults were set.
    EXPECT_EQ(ConversionSettings.general.updateDate, ConversionSettings.advanced.customTimestamp);
    // Cleared with an empty size, so the registration does not outlive this test.
    RegisterPrimaryDesktopSize({});
}

TEST(SettingTable, ColumnsFitTheRowType) {
    for (const SettingRow& row : SettingTable()) {
        SCOPED_TRACE(RowTrace(row).toStdString());
        const SettingValueKind kind = ValueKindOf(row.type);
        // An option name and an option value kind come together: a row has both or neither.
        EXPECT_EQ(row.option != nullptr, row.optionValue != OptionValue::None);
        if (row.option) {
            EXPECT_TRUE(QLatin1String(row.option).startsWith(QLatin1String("--")));
            // Option names are uppercase and begin with "--", the form built as "--PNG-BPP" and so
            // on in OptionNamesAreUnique.
            EXPECT_EQ(QString::fromLatin1(row.option), QString::fromLatin1(row.option).toUpper());
        }
        switch (row.optionValue) {
            case OptionValue::Number:
            case OptionValue::Flag:
                EXPECT_EQ(kind, SettingValueKind::Number);
                break;
            case OptionValue::Word:
                EXPECT_EQ(kind, SettingValueKind::Number);
                // A word option must also carry a keyword list, and its value is stored as a
                // number.
                EXPECT_TRUE(row.keywords.has_value());
                break;
            case OptionValue::Decimal:
                EXPECT_EQ(kind, SettingValueKind::Decimal);
                break;
            case OptionValue::Text:
                EXPECT_EQ(kind, SettingValueKind::Text);
                break;
            case OptionValue::None:
                break;
        }
        const bool perFormat =
            row.written == ConfigWrite::PerInputFormat || row.written == ConfigWrite::PerOutputFormat;
        // Rows are written per format exactly when they name a format.
        EXPECT_EQ(perFormat, row.format != nullptr);
        if (row.missingFromFile) {
            // The value used when the key is missing from the file is a number, so only number
            // rows may have one.
            EXPECT_EQ(kind, SettingValueKind::Number);
        }
        EXPECT_LE(row.since, CurrentConfigVersion);
        // A row whose window default is computed leaves the fixed number at 0 and the fixed text
        // empty.
        if (row.windowDefault.computed != ComputedDefault::None) {
            EXPECT_EQ(row.windowDefault.number, 0);
            EXPECT_STREQ(row.windowDefault.text, "");
        }
    }
}

TEST(SettingTable, OptionNamesAreUnique) {
    std::set<std::string> names;
    for (const SettingRow& row : SettingTable()) {
        // Rows without a command-line option take no part in the uniqueness check.
        if (!row.option) continue;
        SCOPED_TRACE(row.option);
        EXPECT_TRUE(names.insert(row.option).second);
    }
    // Every output format has its colour-depth option on its "BPP" row.
    BuildOutputRegistry();
    for (auto it = OutputRegistry.cbegin(); it != OutputRegistry.cend(); ++it) {
        // The option name is built from the registry key, for example "png" gives "--PNG-BPP".
        const std::string name = "--" + it.key().toUpper().toStdString() + "-BPP";
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.count(name));
    }
}

TEST(SettingTable, PerFormatKeysOfTheConfigurationFile) {
    const struct {
        ConfigWrite written;
        const char* format;
        const char* keys;  // in the order they are written
    } cases[] = {
        {ConfigWrite::PerInputFormat, "dds", "DDS Load As"},
        {ConfigWrite::PerInputFormat, "gif", "GIF Frame Loading"},
        {ConfigWrite::PerInputFormat, "ico", "ICO Frame Loading"},
        {ConfigWrite::PerInputFormat, "psd", "PSD Color Model"},
        {ConfigWrite::PerInputFormat, "raw",
         "RAW Load As,RAW Header Size,RAW Image Width,RAW Image Height,RAW Tone Mapping"},
        {ConfigWrite::PerInputFormat, "tiff", "TIFF Frame Loading"},
        {ConfigWrite::PerOutputFormat, "bmp", "BMP BPP,BMP Compression,BMP Color Table"},
        {ConfigWrite::PerOutputFormat, "dds", "DDS BPP"},
        {ConfigWrite::PerOutputFormat, "exr", "EXR BPP,EXR Compression"},
        {ConfigWrite::PerOutputFormat, "gif", "GIF BPP"},
        {ConfigWrite::PerOutputFormat, "hdr", "HDR BPP"},
        {ConfigWrite::PerOutputFormat, "ico", "ICO BPP"},
        {ConfigWrite::PerOutputFormat, "j2k", "J2K BPP"},
        {ConfigWrite::PerOutputFormat, "jng", "JNG BPP"},
        {ConfigWrite::PerOutputFormat, "jp2", "JP2 BPP"},
        {ConfigWrite::PerOutputFormat, "jpg", "JPG BPP,JPG Quality,JPG Chroma,JPG Save As"},
        {ConfigWrite::PerOutputFormat, "jxr", "JXR BPP"},
        {ConfigWrite::PerOutputFormat, "pbm", "PBM BPP"},
        {ConfigWrite::PerOutputFormat, "pcx", "PCX BPP"},
        {ConfigWrite::PerOutputFormat, "pfm", "PFM BPP"},
        {ConfigWrite::PerOutputFormat, "pgm", "PGM BPP"},
        {ConfigWrite::PerOutputFormat, "png", "PNG BPP,PNG Compression,PNG Interlaced"},
        {ConfigWrite::PerOutputFormat, "ppm", "PPM BPP"},
        {ConfigWrite::PerOutputFormat, "psd", "PSD BPP"},
        {ConfigWrite::PerOutputFormat, "tga", "TGA BPP,TGA Compression"},
        {ConfigWrite::PerOutputFormat, "tiff", "TIFF BPP,TIFF Compression,TIFF Color Model"},
        {ConfigWrite::PerOutputFormat, "wbmp", "WBMP BPP"},
        {ConfigWrite::PerOutputFormat, "webp", "WEBP BPP,WEBP Quality"},
        {ConfigWrite::PerOutputFormat, "xpm", "XPM BPP"},
    };
    // Counts every row that names a format, so the final check can prove that the cases leave none
    // out.
    int perFormatRows = 0;
    for (const SettingRow& row : SettingTable())
        if (row.format) ++perFormatRows;
    int listed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        QStringList keys;
        for (const SettingRow& row : SettingTable())
            if (row.written == c.written && row.format && std::strcmp(row.format, c.format) == 0) {
                keys << QLatin1String(row.key);
                // Input keys belong to group "Input", output keys to "Output".
                EXPECT_STREQ(row.group, c.written == ConfigWrite::PerInputFormat ? "Input" : "Output");
            }
        // Keys are joined in table order, so the case list pins their order in the file as well as
        // the set.
        EXPECT_EQ(keys.join(u','), QLatin1String(c.keys));
        listed += int(keys.size());
    }
    // If a row has a format that no case lists, the counts differ and this check fails.
    EXPECT_EQ(listed, perFormatRows);
}

TEST(SettingTable, WrittenOnlyWithWindowPositionOrNever) {
    QStringList windowKeys, neverKeys, fixed, fromFile;
    for (const SettingRow& row : SettingTable()) {
        if (row.written == ConfigWrite::WithWindowPosition) windowKeys << SettingName(row);
        if (row.written == ConfigWrite::Never) neverKeys << SettingName(row);
        if (row.written == ConfigWrite::FixedVersion) fixed << SettingName(row);
        // missingFromFile is an optional number; only rows that have one are listed, each with its
        // value.
        if (row.missingFromFile) fromFile << SettingName(row) + u'=' + QString::number(*row.missingFromFile);
    }
    // Joined in table order, so this also pins where the window rows sit relative to one another.
    EXPECT_EQ(windowKeys.join(u','), QStringLiteral("Window/IsMaximized,Window/Width,Window/Height,Window/X,Window/Y"));
    EXPECT_EQ(neverKeys.join(u','),
              QStringLiteral("Window/Hide Passwords,Window/Show Single Password,Window/Show Password List,"
                             "Window/Show Character Set,Window/Show Advanced Options,File/TxtFields,"
                             "File/CsvDelimiter"));
    EXPECT_EQ(fixed, QStringList{QStringLiteral("General/CFG")});
    EXPECT_EQ(fromFile.join(u','), QStringLiteral("General/CFG=0,Window/X=100,Window/Y=100"));
}
