/*
 * Tests the settings file. ConfigFileBytes and SaveConfigTo must produce one exact byte layout.
 * LoadConfigFrom must read keys in any case, upgrade older CFG versions and fall back to defaults.
 * SaveConfig must never overwrite a path that the load refused. Each test starts from
 * LoadDefaultSettings or from a load, because all of them share the global ConversionSettings.
 * Files go into QTemporaryDir folders, and tests that call ConfigFilePath point XDG_CONFIG_HOME at
 * such a folder and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "platform/desktop.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "tests/unit/settings_snapshot.h"

namespace {

// A fixed value for the two fields that LoadDefaultSettings fills from the current date, so the
// expected file is the same on every run.
constexpr int32_t FixedDate = 1700000000;

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the open succeeded and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // Returns a readable marker instead of empty bytes, so a missing file can never compare equal
    // to an expected empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Puts CR LF after each line, the line ending the writer uses; {"a", "b"} gives "a\r\nb\r\n".
QByteArray CrLfLines(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// Loads a file holding the given bytes; true when it was read.
bool LoadFromBytes(const QByteArray& bytes) {
    // The folder and its file are deleted when this returns, after the load has already finished.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // Short-circuits: if the write fails, false is returned and nothing is loaded.
    return WriteBytes(path, bytes) && LoadConfigFrom(path);
}

// Keys the writer leaves out for the format lists "png" and "psd", or never writes.
bool IsWritten(const SettingRow& f) {
    // The loader still accepts these keys, as ReadOnlyKeysAreReadButNotWritten shows, but they
    // never appear in written output.
    const char* readOnly[] = {"Hide Passwords",     "Show Single Password",  "Show Password List",
                              "Show Character Set", "Show Advanced Options", "TxtFields",
                              "CsvDelimiter"};
    for (const char* key : readOnly)
        if (std::strcmp(f.key, key) == 0) return false;
    // Inside Input only Format counts as written, and inside Output only Format and PSD BPP count;
    // every other group is written in full.
    if (std::strcmp(f.group, "Input") == 0) return std::strcmp(f.key, "Format") == 0;
    if (std::strcmp(f.group, "Output") == 0)
        return std::strcmp(f.key, "Format") == 0 || std::strcmp(f.key, "PSD BPP") == 0;
    return true;
}

// A value for each setting that no default has, derived from its place.
void SetDistinctValue(SettingId id, int index) {
    // Switches on the value kind of the setting's row, so each kind gets a value derived from the
    // row index and no two rows share a value.
    switch (ValueKindOf(SettingRowOf(id).type)) {
        case SettingValueKind::Number:
            // 8-bit fields keep -100 + index, 32-bit ones this whole number.
            WriteSetting(id, {.number = (-1000 - index) * 256 + (-100 + index)});
            break;
        case SettingValueKind::Decimal:
            WriteSetting(id, {.decimal = 0.25f + float(index)});
            break;
        case SettingValueKind::Text:
            // The accented character checks that text keeps non-ASCII content through the write
            // and the read.
            WriteSetting(id, {.text = QStringLiteral("t\u00E9%1").arg(index)});
            break;
    }
}

}  // namespace

TEST(SaveConfig, WritesTheDefaultsByteForByte) {
    // Default-flavour settings. The date fields and the window position depend on the clock and on
    // the registered desktop, so they are pinned next.
    LoadDefaultSettings(false);
    ConversionSettings.general.updateDate = FixedDate;
    ConversionSettings.advanced.customTimestamp = FixedDate;
    ConversionSettings.window.x = 705;
    ConversionSettings.window.y = 410;
    // The file opens with three fixed bytes and an empty line, followed by every group in this
    // order, each closed by a "; " line. Values are written as "Key = value", colours as six hex
    // digits, and decimals with six places.
    const QByteArray expected =
        "\xEF\xBB\xBF\r\n" + CrLfLines({"[General]",
                                        "CFG = 18",
                                        "Language = en",
                                        "Update Range = 2",
                                        "Update Date = 1700000000",
                                        "Save Window Position = 1",
                                        "; ",
                                        "[Window]",
                                        "IsMaximized = 0",
                                        "Width = 510",
                                        "Height = 260",
                                        "X = 705",
                                        "Y = 410",
                                        "; ",
                                        "[Interface]",
                                        "UI Theme = handdrawn",
                                        "UI Size = 2",
                                        "; ",
                                        "[Input]",
                                        "Format = png",
                                        "; ",
                                        "[Output]",
                                        "Format = psd",
                                        "PSD BPP = 0",
                                        "; ",
                                        "[Transform]",
                                        "Do Image Rotation = 0",
                                        "Image Rotation Type = 0",
                                        "Image Rotation = 0",
                                        "Image Rotation Back Color = 000000",
                                        "Do Image Resize = 0",
                                        "Image Width = 0",
                                        "Image Width Unit = 0",
                                        "Image Height = 0",
                                        "Image Height Unit = 0",
                                        "Keep Aspect Ratio = 1",
                                        "Image Resize Type = 0",
                                        "Image Resize Algorithm = 3",
                                        "Do Image Flip Horizontal = 0",
                                        "Do Image Flip Vertical = 0",
                                        "; ",
                                        "[Adjustment]",
                                        "Do Image Color Correction = 0",
                                        "Image Brightness = 0",
                                        "Image Contrast = 0",
                                        "Image Gamma = 1.000000",
                                        "Image Invert = 0",
                                        "Do Image Greyscale = 0",
                                        "Do Image Threshold = 0",
                                        "Image Threshold = 0",
                                        "; ",
                                        "[Frame]",
                                        "Do Frame = 0",
                                        "Solid Left = 0",
                                        "Solid Right = 0",
                                        "Solid Top = 0",
                                        "Solid Bottom = 0",
                                        "Solid Left Color = 000000",
                                        "Solid Right Color = 000000",
                                        "Solid Top Color = 000000",
                                        "Solid Bottom Color = 000000",
                                        "Solid Opacity = 255",
                                        "; ",
                                        "[Watermark]",
                                        "Do Watermark = 0",
                                        "Text = \xC2\xA9 2009-2026 Tolvane Software",
                                        "Fonts = Arial,Tahoma,Verdana",
                                        "Font = Arial",
                                        "Font Size = 14",
                                        "Font Leading = 0",
                                        "Font Colors = 000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF",
                                        "Font Color = FFFFFF",
                                        "Font Style = 0",
                                        "Font Effect = 0",
                                        "Text Antialiasing = 0",
                                        "Text Alignment = 0",
                                        "Text Padding = 0",
                                        "Text Opacity = 255",
                                        "Back Colors = 000000,FFFFFF,FF0000,FF8000,FFFF00,008000,00FFFF,0000FF,8000FF",
                                        "Back Color = 000000",
                                        "Back Opacity = 1",
                                        "Text Boundary = 0",
                                        "Text Position = 8",
                                        "Text X Offset = 10",
                                        "Text Y Offset = 10",
                                        "Text Rotation = 0",
                                        "Text Size = 0",
                                        "Text Scale = 10",
                                        "Image = ",
                                        "Image Greyscale = 0",
                                        "Image Opacity = 255",
                                        "Image Boundary = 0",
                                        "Image Position = 8",
                                        "Image X Offset = 10",
                                        "Image Y Offset = 10",
                                        "Image Rotation = 0",
                                        "Image Size = 0",
                                        "Image Scale = 10",
                                        "; ",
                                        "[Advanced]",
                                        "Filename Mask = %filename%.%ext%",
                                        "File Timestamp = 0",
                                        "Custom Timestamp = 1700000000",
                                        "Out Folders History = 1",
                                        "Out Folders Number = 5",
                                        "Keep Subfolders = 1",
                                        "; ",
                                        "[File]",
                                        "Recent Out Folders = ",
                                        "Recent Files = ",
                                        "; ",
                                        "[Privacy]",
                                        "Clean Recent Files = 0",
                                        "; "});
    // ConfigFileBytes is exactly what SaveConfigTo puts on disk, so the same expectation is
    // checked in memory and in the saved file.
    EXPECT_EQ(ConfigFileBytes(), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(SaveConfigTo(path));
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(SaveConfig, WindowGroupIsEmptyWithoutSaveWindowPosition) {
    LoadDefaultSettings(false);
    ConversionSettings.general.saveWindowPosition = 0;
    const QByteArray bytes = ConfigFileBytes();
    // The [Window] header is still written when its keys are left out, and the closing "; "
    // follows it directly.
    EXPECT_TRUE(bytes.contains("Save Window Position = 0\r\n; \r\n[Window]\r\n; \r\n[Interface]\r\n"));
    EXPECT_FALSE(bytes.contains("IsMaximized"));
}

TEST(SaveConfig, WritesFixedVersionSignedBytesAndSixDecimals) {
    LoadDefaultSettings(false);
    // Values the writer must not copy as they are. CFG is always written as 18, and 200 stored in
    // an int8_t reads back as 200 - 256 = -56.
    ConversionSettings.general.cfg = 3;
    ConversionSettings.advanced.outFoldersNumber = static_cast<int8_t>(200);
    ConversionSettings.adjustment.imageGamma = 2.2f;
    const QByteArray bytes = ConfigFileBytes();
    EXPECT_TRUE(bytes.contains("\r\nCFG = 18\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nOut Folders Number = -56\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nImage Gamma = 2.200000\r\n"));
}

TEST(LoadConfig, EveryWrittenKeyRoundTrips) {
    LoadDefaultSettings(false);
    // Row i of the table is both the seed for SetDistinctValue and the index into the saved and
    // defaults lists.
    const std::span<const SettingRow> table = SettingTable();
    for (size_t i = 0; i < table.size(); ++i) SetDistinctValue(table[i].id, int(i));
    // Set to 1 so that the Window group is written and its keys take part in the round trip.
    ConversionSettings.general.saveWindowPosition = 1;
    QStringList saved;
    for (const SettingRow& row : table) saved << SettingText(row.id);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(SaveConfigTo(path));
    // The defaults are gathered with the false flavour, but the state just before the load comes
    // from the true flavour. Keys absent from the file are expected to end up with the
    // false-flavour values, so the load does not keep what was in force before it.
    LoadDefaultSettings(true);
    QStringList defaults;
    LoadDefaultSettings(false);
    for (const SettingRow& row : table) defaults << SettingText(row.id);
    LoadDefaultSettings(true);
    ASSERT_TRUE(LoadConfigFrom(path));

    for (size_t i = 0; i < table.size(); ++i) {
        const SettingRow& f = table[i];
        SCOPED_TRACE(SettingName(f).toStdString());
        // The writer always puts 18 here, so the distinct value set earlier is not what comes
        // back.
        if (std::strcmp(f.key, "CFG") == 0)
            EXPECT_EQ(SettingText(f.id), QStringLiteral("18"));
        else if (std::strcmp(f.key, "Update Date") == 0 || std::strcmp(f.key, "Custom Timestamp") == 0 || IsWritten(f))
            EXPECT_EQ(SettingText(f.id), saved[i]);
        else
            EXPECT_EQ(SettingText(f.id), defaults[i]);  // not in the file: the default
    }
}

TEST(LoadConfig, TextsLoseSurroundingBlanks) {
    LoadDefaultSettings(false);
    // Leading and trailing spaces and tabs are saved but dropped on load; the inner space stays.
    ConversionSettings.watermark.text = QStringLiteral(" \tpadded text \t");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(SaveConfigTo(path));
    ASSERT_TRUE(LoadConfigFrom(path));
    EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("padded text"));
}

TEST(LoadConfig, MissingKeysAndMissingFile) {
    // Lets the missing-file case centre the window: (1920 - 510) / 2 = 705 and (1080 - 260) / 2 =
    // 410.
    RegisterPrimaryDesktopSize({1920, 1080});

    // An empty file is read: the loader defaults apply.
    EXPECT_TRUE(LoadFromBytes(QByteArray()));
    // A file that was read but has no CFG line yields CFG 0 and a window at 100, 100, not the
    // values LoadDefaultSettings gives.
    EXPECT_EQ(ConversionSettings.general.cfg, 0);
    EXPECT_EQ(ConversionSettings.window.x, 100);
    EXPECT_EQ(ConversionSettings.window.y, 100);
    EXPECT_EQ(ConversionSettings.window.width, 510);
    EXPECT_EQ(ConversionSettings.input.format, QStringLiteral("png"));
    EXPECT_EQ(ConversionSettings.output.format, QStringLiteral("psd"));
    EXPECT_EQ(ConversionSettings.transform.keepAspectRatio, 1);
    EXPECT_EQ(ConversionSettings.watermark.textPosition, 8);
    EXPECT_EQ(ConversionSettings.advanced.filenameMask, QStringLiteral("%filename%.%ext%"));

    // A file that cannot be opened: the window defaults, with the centred window.
    LoadDefaultSettings(true);
    QTemporaryDir dir;
    // The failed load leaves CFG 18, the centred position and KeepAspectRatio 1, even though
    // LoadDefaultSettings(true) just before it set KeepAspectRatio to 0.
    EXPECT_FALSE(LoadConfigFrom(dir.filePath(QStringLiteral("none.ini"))));
    EXPECT_EQ(ConversionSettings.general.cfg, 18);
    EXPECT_EQ(ConversionSettings.window.x, 705);
    EXPECT_EQ(ConversionSettings.window.y, 410);
    EXPECT_EQ(ConversionSettings.transform.keepAspectRatio, 1);

    // Clears the registered desktop so that later tests see 0 x 0 again.
    RegisterPrimaryDesktopSize({0, 0});
}

TEST(LoadConfig, ReadsKeysInAnyCaseAndLatin1) {
    // Group and key names match without regard to case, and the single byte after "caf" is read as
    // Latin-1.
    ASSERT_TRUE(
        LoadFromBytes("[transform]\r\nimage width = 77\r\n"
                      "[WATERMARK]\r\nTEXT = caf\xE9\r\n"
                      "[Output]\r\npng bpp = 24\r\nFormat = png\r\n"));
    EXPECT_EQ(ConversionSettings.transform.imageWidth, 77);
    EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("caf\u00E9"));
    // Every output key is read, whatever the format lists hold.
    EXPECT_EQ(ConversionSettings.output.pngBpp, 24);
    EXPECT_EQ(ConversionSettings.output.format, QStringLiteral("png"));
}

TEST(LoadConfig, ReadOnlyKeysAreReadButNotWritten) {
    // Window, File and Input keys that the writer never outputs are still applied on load; the
    // loop below confirms that none of them appears in ConfigFileBytes.
    ASSERT_TRUE(
        LoadFromBytes("\xEF\xBB\xBF\r\n[Window]\r\nHide Passwords = 1\r\nShow Advanced Options = 0\r\n"
                      "[File]\r\nTxtFields = a,b\r\n[Input]\r\nDDS Load As = 2\r\n"));
    EXPECT_EQ(ConversionSettings.window.hidePasswords, 1);
    EXPECT_EQ(ConversionSettings.window.showAdvancedOptions, 0);
    EXPECT_EQ(ConversionSettings.file.txtFields, QStringLiteral("a,b"));
    EXPECT_EQ(ConversionSettings.input.ddsLoadAs, 2);
    const QByteArray bytes = ConfigFileBytes();
    for (const char* key : {"Hide Passwords", "Show Advanced Options", "TxtFields", "CsvDelimiter", "DDS Load As"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(bytes.contains(key));
    }
}

TEST(LoadConfig, UpgradesOlderVersions) {
    // In these cases the mask gains ".%ext%" only for version 10 or for no CFG line, and only when
    // it lacks a lowercase "%ext%". A nonzero RAW Load As rises by 2 below version 14 (1 becomes
    // 3, 5 becomes 7), while 0 stays 0.
    const struct {
        const char* cfg;  // the CFG line, empty for none
        const char* mask;
        int rawLoadAs;
        const char* expectedMask;
        int expectedRaw;
    } cases[] = {
        {"CFG = 10", "%filename%", 1, "%filename%.%ext%", 3},
        {"CFG = 10", "%filename%.%ext%", 0, "%filename%.%ext%", 0},
        {"CFG = 10", "x_%EXT%", 0, "x_%EXT%.%ext%", 0},  // the test is case-sensitive
        {"CFG = 11", "%filename%", 1, "%filename%", 3},
        {"CFG = 13", "%filename%", 5, "%filename%", 7},
        {"CFG = 14", "%filename%", 1, "%filename%", 1},
        {"CFG = 18", "a", 1, "a", 1},
        {"", "a", 2, "a.%ext%", 4},  // a file without CFG counts as version 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(QLatin1String(c.cfg), QLatin1String(c.mask)).arg(c.rawLoadAs).toStdString());
        // For the first case this builds "[General]\r\nCFG = 10\r\n[Input]\r\nRAW Load As =
        // 1\r\n[Advanced]\r\nFilename Mask = %filename%\r\n"; an empty cfg leaves a blank line
        // under General.
        const QByteArray bytes = "[General]\r\n" + QByteArray(c.cfg) +
                                 "\r\n[Input]\r\nRAW Load As = " + QByteArray::number(c.rawLoadAs) +
                                 "\r\n[Advanced]\r\nFilename Mask = " + c.mask + "\r\n";
        ASSERT_TRUE(LoadFromBytes(bytes));
        EXPECT_EQ(ConversionSettings.advanced.filenameMask, QLatin1String(c.expectedMask));
        EXPECT_EQ(ConversionSettings.input.rawLoadAs, c.expectedRaw);
    }
}

TEST(LoadConfig, DelimiterWordsBecomeCharacters) {
    // The words tab, space and crlf become their characters in any case. Any other value,
    // including "tabs", is kept as written.
    const struct {
        const char* value;
        const char* delimiter;
    } cases[] = {
        {"tab", "\t"}, {"TAB", "\t"}, {"Space", " "}, {"crlf", "\r\n"}, {";", ";"}, {"tabs", "tabs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(LoadFromBytes("[File]\r\nCsvDelimiter = " + QByteArray(c.value) + "\r\n"));
        EXPECT_EQ(ConversionSettings.file.csvDelimiter, QLatin1String(c.delimiter));
    }
}

TEST(SaveConfig, FailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    LoadDefaultSettings(false);
    // The parent folder "gone" does not exist, so the save must fail and leave no file behind.
    const QString missingFolder = dir.filePath(QStringLiteral("gone/config.ini"));
    EXPECT_FALSE(SaveConfigTo(missingFolder));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // An old file is replaced only by a complete new one.
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(WriteBytes(path, "[General]\r\nLanguage = old\r\n"));
    ConversionSettings.general.language = QStringLiteral("new");
    ASSERT_TRUE(SaveConfigTo(path));
    EXPECT_EQ(ReadBytes(path), ConfigFileBytes());
    // Only config.ini remains, hidden files included, so replacing the file leaves no side file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.ini")});
}

TEST(ConfigFilePath, LivesInTheMakerFolderOfTheUserConfigFolder) {
    QTemporaryDir dir;
    // Both the old value and whether it was set are kept, so the variable can be restored or unset
    // at the end.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    const bool hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());

    const QString path = ConfigFilePath();
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Tolvane/rastoc/config.ini"));
    // The folder exists afterwards in a fresh temporary directory, so ConfigFilePath creates it as
    // well as naming the path.
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/Tolvane/rastoc")).isDir());

    LoadDefaultSettings(false);
    ConversionSettings.transform.imageWidth = 321;
    // SaveConfig and LoadConfig both go through ConfigFilePath, so the width of 321 can only come
    // back through the file.
    SaveConfig();
    LoadDefaultSettings(false);
    LoadConfig();
    EXPECT_EQ(ConversionSettings.transform.imageWidth, 321);

    if (hadOld)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

namespace {
// A config file with one key that differs from the defaults, padded with a
// comment to the given size.
QByteArray PaddedConfig(qsizetype size) {
    // The start is 32 bytes: 13 for the group line, 18 for the key line and 1 for the ";" that
    // turns the rest into a comment. A size of 100 therefore adds 68 'x'. Size must be at least
    // 32.
    const QByteArray start = "[Transform]\r\nImage Width = 77\r\n;";
    return start + QByteArray(size - start.size(), 'x');
}
}  // namespace

TEST(LoadConfig, RefusesWhatIsNoRegularFileOfAtMostOneMebibyte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString oversized = dir.filePath(QStringLiteral("oversized.ini"));
    // 1048577 bytes, one over the limit; the next file is exactly 1048576.
    ASSERT_TRUE(WriteBytes(oversized, PaddedConfig((1 << 20) + 1)));
    const QString largest = dir.filePath(QStringLiteral("largest.ini"));
    ASSERT_TRUE(WriteBytes(largest, PaddedConfig(1 << 20)));
    const struct {
        const char* name;
        QString path;
        ConfigFileState state;
    } cases[] = {
        {"folder", dir.path(), ConfigFileState::Refused},
        {"pipe without a writer", fifo, ConfigFileState::Refused},
        {"endless device", QStringLiteral("/dev/zero"), ConfigFileState::Refused},
        {"one byte above 1 MiB", oversized, ConfigFileState::Refused},
        {"missing", dir.filePath(QStringLiteral("none.ini")), ConfigFileState::NotOpened},
        {"exactly 1 MiB", largest, ConfigFileState::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDefaultSettings(false);
        ConversionSettings.transform.imageWidth = 5;
        // Starts at Read, so a failing case shows that LoadConfigFrom wrote the state.
        ConfigFileState state = ConfigFileState::Read;
        // The return value is true only for a file that was read.
        EXPECT_EQ(LoadConfigFrom(c.path, &state), c.state == ConfigFileState::Read);
        EXPECT_EQ(state, c.state);
        // A file that was not read leaves the defaults, whatever was in force before.
        EXPECT_EQ(ConversionSettings.transform.imageWidth, c.state == ConfigFileState::Read ? 77 : 0);
        // A read file has no CFG line and gives 0; otherwise the default of 18 remains.
        EXPECT_EQ(ConversionSettings.general.cfg, c.state == ConfigFileState::Read ? 0 : 18);
    }
}

TEST(SaveConfig, NeverReplacesAFileThatTheLoadRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    const bool hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString path = ConfigFilePath();
    // The same bytes serve the oversized case; the pipe and folder makers ignore them.
    const QByteArray oversized = PaddedConfig((1 << 20) + 1);

    const struct {
        const char* name;
        // make creates the entry at path, and unchanged checks afterwards that the entry is still
        // what make created.
        bool (*make)(const QString& path, const QByteArray& bytes);
        bool (*unchanged)(const QString& path, const QByteArray& bytes);
    } cases[] = {
        {"oversized file", [](const QString& p, const QByteArray& b) { return WriteBytes(p, b); },
         [](const QString& p, const QByteArray& b) { return ReadBytes(p) == b; }},
        {"pipe",
         [](const QString& p, const QByteArray&) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         [](const QString& p, const QByteArray&) {
             struct stat info {};
             // lstat inspects the entry itself, so the check sees whether the path is still a
             // FIFO.
             return ::lstat(QFile::encodeName(p).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"folder", [](const QString& p, const QByteArray&) { return QDir().mkdir(p); },
         [](const QString& p, const QByteArray&) { return QFileInfo(p).isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make(path, oversized));
        // The refused load leaves the width at its default of 0, not at the width stored in the
        // oversized file.
        LoadConfig();
        EXPECT_EQ(ConversionSettings.transform.imageWidth, 0);
        ConversionSettings.transform.imageWidth = 321;
        SaveConfig();
        // A second save must be refused too, so the refusal lasts beyond a single save.
        SaveConfig();
        EXPECT_TRUE(c.unchanged(path, oversized));
        // The folder still holds only config.ini, so no save created a side file next to it.
        EXPECT_EQ(
            QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("config.ini")});
        // Removes the entry so that the next case can create its own kind at the same path.
        QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    }

    // Once a later session reads its file, saving works again.
    ASSERT_TRUE(WriteBytes(path, PaddedConfig(100)));
    // A readable 100-byte file sets the width to 77; the save after it then replaces the file with
    // the current bytes.
    LoadConfig();
    EXPECT_EQ(ConversionSettings.transform.imageWidth, 77);
    ConversionSettings.transform.imageWidth = 321;
    SaveConfig();
    EXPECT_EQ(ReadBytes(path), ConfigFileBytes());

    // Puts back or unsets XDG_CONFIG_HOME exactly as it was before the test.
    if (hadOld)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
