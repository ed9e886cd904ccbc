/*
 * Checks ApplyProfile, which reads a profile file and applies the "--option=value" keys of its
 * [CLI] group to the global ConversionSettings. Each case writes its bytes to a temporary folder
 * with WriteProfile, resets the settings with LoadDefaultSettings, applies the file and inspects
 * the fields it expects to change. The cases fix the parsing rules: names and group match in any
 * case, values are trimmed, the last key wins, a UTF-8 byte-order mark selects UTF-8 and Latin-1
 * is read otherwise, and keys outside the profile options change nothing.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/long_options.h"
#include "app/profile.h"
#include "settings/settings.h"
#include "tests/unit/settings_snapshot.h"

namespace {

// Writes a profile into the folder and returns its path.
QString WriteProfile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("profile.ini"));
    QFile file(path);
    // Returns an empty path when the file cannot be opened or not every byte is written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    return path;
}

}  // namespace

// The opacity case shows that frame.solidOpacity is set from the "--wm-solid-opacity" key. The
// "--fr-solid-opacity" line leaves it alone, as the next test confirms.
TEST(ApplyProfile, AppliesTheKeysOfGroupCli) {
    const struct {
        const char* name;
        QByteArray file;
        // Captureless lambdas in the table convert to this plain function pointer.
        void (*check)();
    } cases[] = {
        {"flag with value 0 still turns on", "[CLI]\r\n--flip-horizontal=0\r\n",
         [] { EXPECT_EQ(ConversionSettings.transform.doImageFlipHorizontal, 1); }},
        {"flag line without =", "[CLI]\r\n--invert\r\n",
         [] {
             // A bare "--invert" both sets the invert field and turns colour correction on.
             EXPECT_EQ(ConversionSettings.adjustment.imageInvert, 1);
             EXPECT_EQ(ConversionSettings.adjustment.doImageColorCorrection, 1);
         }},
        {"names and group in any case", "[cli]\r\n--Jpg-Quality = 80\r\n",
         [] { EXPECT_EQ(ConversionSettings.output.jpgQuality, 80); }},
        {"values lose surrounding blanks", "[CLI]\r\n--wm-font = \t Tahoma \t\r\n--resize-algorithm = lanczos\r\n",
         [] {
             EXPECT_EQ(ConversionSettings.watermark.font, QStringLiteral("Tahoma"));
             // The keyword "lanczos" is stored as list index 5, the same value the debug dump
             // prints back as "lanczos".
             EXPECT_EQ(ConversionSettings.transform.imageResizeAlgorithm, 5);
         }},
        {"texts keep their quotes", "[CLI]\r\n--wm-text=\"Hi there\"\r\n",
         [] {
             // The quotes stay part of the text, and setting a text switches the watermark to text
             // mode, value 1.
             EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("\"Hi there\""));
             EXPECT_EQ(ConversionSettings.watermark.doWatermark, 1);
         }},
        {"the mask loses its quotes", "[CLI]\r\n--filename-mask=\"\"%filename%.%ext%\"\r\n",
         [] { EXPECT_EQ(ConversionSettings.advanced.filenameMask, QStringLiteral("%filename%.%ext%")); }},
        {"later keys win", "[CLI]\r\n--width=100\r\n--WIDTH=200\r\n",
         [] { EXPECT_EQ(ConversionSettings.transform.imageWidth, 200); }},
        {"empty values store 0 or empty text", "[CLI]\r\n--jpg-quality=\r\n--wm-font=\r\n--gamma=\r\n",
         [] {
             // An empty value stores zero for numbers, an empty string for texts and 0.0 for the
             // gamma float.
             EXPECT_EQ(ConversionSettings.output.jpgQuality, 0);
             EXPECT_EQ(ConversionSettings.watermark.font, QString());
             EXPECT_EQ(ConversionSettings.adjustment.imageGamma, 0.0f);
         }},
        {"opacity by its profile name", "[CLI]\r\n--fr-solid-opacity=10\r\n--wm-solid-opacity=20\r\n",
         [] { EXPECT_EQ(ConversionSettings.frame.solidOpacity, 20); }},
        {"other groups are not read", "[Other]\r\n--width=50\r\n[CLI]\r\n--height=60\r\n[More]\r\n--width=70\r\n",
         [] {
             // Width keeps its default 0 because both --width lines sit under [Other] and [More].
             // Only keys between the [CLI] header and the next header are read.
             EXPECT_EQ(ConversionSettings.transform.imageWidth, 0);
             EXPECT_EQ(ConversionSettings.transform.imageHeight, 60);
         }},
        {"utf-8 after the byte-order mark", "\xEF\xBB\xBF\r\n[CLI]\r\n--wm-text=\xE2\x82\xAC\r\n",
         [] { EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("\u20AC")); }},
        {"latin-1 without it", "[CLI]\r\n--wm-text=caf\xE9\r\n",
         [] { EXPECT_EQ(ConversionSettings.watermark.text, QStringLiteral("caf\u00E9")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary folder, which is removed when dir leaves scope at the
        // end of the iteration.
        QTemporaryDir dir;
        const QString path = WriteProfile(dir, c.file);
        // Resetting before each file means the checks see only the keys of their own profile.
        LoadDefaultSettings(true);
        EXPECT_TRUE(ApplyProfile(path));
        c.check();
    }
}

TEST(ApplyProfile, IgnoresKeysThatAreNoProfileOption) {
    QTemporaryDir dir;
    // "--profile" naming a missing file would fail if it were followed.
    const QString path = WriteProfile(dir,
                                      "[CLI]\r\n--input=a.png\r\n--output=out\r\n--conversion=psd\r\n"
                                      "--profile=missing.ini\r\n--debug\r\n--quiet\r\n--pause\r\n"
                                      "--fr-solid-opacity=5\r\nwidth=5\r\n-w=5\r\n--no-such=1\r\n");
    LoadDefaultSettings(true);
    // SettingsSnapshot records the settings so that SettingsChangedSince can name the ones that
    // differ afterwards. An empty list means the file changed nothing.
    const auto before = SettingsSnapshot();
    // Skipping unknown or non-profile keys is not a failure, so the call still returns true.
    EXPECT_TRUE(ApplyProfile(path));
    EXPECT_EQ(SettingsChangedSince(before), QStringList());
}

// A file with no [CLI] group and an empty file apply nothing yet succeed. A missing file and an
// empty name fail. Width stays 0 in every case.
TEST(ApplyProfile, FilesThatCannotBeAppliedAndFilesWithNothingToApply) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString path;
        bool ok;
    } cases[] = {
        {"no group CLI", WriteProfile(dir, "[General]\r\n--width=5\r\n"), true},
        {"empty file", dir.filePath(QStringLiteral("empty.ini")), true},
        {"missing file", dir.filePath(QStringLiteral("none.ini")), false},
        {"empty name", QString(), false},
    };
    // The table already holds the path of empty.ini, but the file only exists once it is created
    // here, before the loop applies it.
    QFile empty(dir.filePath(QStringLiteral("empty.ini")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDefaultSettings(true);
        EXPECT_EQ(ApplyProfile(c.path), c.ok);
        EXPECT_EQ(ConversionSettings.transform.imageWidth, 0);
    }
}
