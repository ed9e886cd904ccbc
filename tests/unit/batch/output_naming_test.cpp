/*
 * Tests how batch output names and paths are built from the shared ConversionJob and
 * ConversionSettings state. Covered are extension splitting, the check that a name stays in its
 * folder, expansion of the filename mask and the watermark text, and the final and temporary
 * output paths. Most tests are tables run in a loop, and SCOPED_TRACE labels the failing row. The
 * fixture fixes a psd conversion of /pics/Holiday.PNG into /out/, and the expected strings are
 * traced from those values.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include "batch/job.h"
#include "batch/output_naming.h"
#include "batch_test_support.h"
#include "platform/date_value.h"
#include "settings/settings.h"

namespace {

class OutputNaming : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first, because these tests read and write the global job and settings objects and
        // a previous test's mask, counters or sizes would otherwise carry into this one.
        ResetBatchState();
        ConversionJob.conversionType = QStringLiteral("psd");
        ConversionJob.outputFolder = QStringLiteral("/out/");
        ConversionJob.currentInputPath = QStringLiteral("/pics/Holiday.PNG");
    }
};

// Seconds of a "yyyy-MM-dd hh:mm:ss" text read as a date value.
int64_t DateValueOf(const QString& text) {
    // The digits are parsed, and setTimeSpec then relabels them as UTC without shifting them, so
    // "1970-01-02 00:00:00" gives 86400. That is the same wall-clock count CurrentDateValue
    // returns, which lets the date test compare the two directly.
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.setTimeSpec(Qt::UTC);
    return t.toSecsSinceEpoch();
}

// The extension is the text after the last dot of the last path component, with either slash or
// backslash ending a directory part. It is empty for a name that starts or ends with the dot or
// holds a space after it. A double quote ends it, so "a.p\"ng" gives "p".
TEST(ExtensionPart, FollowsTheNamingRules) {
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {
        {"a.png", "png"},
        {"C:\\pics\\a.PNG", "PNG"},
        {"/pics/a.b.png", "png"},
        {"my file.png", "png"},
        {"a", ""},
        {"", ""},
        {"a.", ""},
        {".png", ""},
        {"dir/.png", ""},
        {"dir\\.png", ""},
        {"dir.d/a", ""},
        {"dir.d\\a", ""},
        {"a.pn g", ""},
        {"a.png\"", "png"},
        {"a.p\"ng", "p"},
        {"a..png", "png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtensionPart(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension));
    }
}

// Only a non-empty ExtensionPart is removed together with its dot, so ".png" and "a." stay whole.
// The trailing quote goes with the extension, as "a.png\"" gives "a".
TEST(StripExtension, RemovesTheExtensionPartAndItsDot) {
    const struct {
        const char* name;
        const char* stripped;
    } cases[] = {
        {"a.png", "a"},   {"a.b.png", "a.b"}, {"Holiday.PNG", "Holiday"}, {"a", "a"},
        {".png", ".png"}, {"a.", "a."},       {"a.png\"", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.stripped));
    }
}

// A name is refused when it starts with a slash or has a component that is exactly "..", with only
// the forward slash separating components. Dots inside a longer component, an empty name and "."
// all count as inside.
TEST(NameStaysInFolder, RefusesAbsoluteNamesAndParentSteps) {
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"Holiday.psd", true},
        {"sub/Holiday.psd", true},
        {"./sub/Holiday.psd", true},
        {"sub//Holiday.psd", true},
        {"..Holiday.psd", true},
        {"sub/..Holiday", true},
        {"Holiday..", true},
        {"sub/.../x", true},
        {"..\\x.psd", true},  // a backslash is part of the name here
        {".", true},
        {"", true},
        {"..", false},
        {"../x.psd", false},
        {"sub/../x.psd", false},
        {"sub/../../x.psd", false},
        {"sub/..", false},
        {"sub/../", false},
        {"/etc/x.psd", false},
        {"/", false},
        {"//x.psd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameStaysInFolder(QString::fromUtf8(c.name)), c.inside);
    }
}

// Placeholder names match in any case, and [U], [l] and [t] give upper, lower and title case, so
// "hOLIDAY" with [t] becomes "Holiday". %ext% is the conversion type, not the input's extension.
// Literal mask text comes out lower-cased ("IMG_" becomes "img_"), inserted values keep their
// case, and an unknown placeholder is left as written. An empty mask behaves like
// "%filename%.%ext%".
TEST_F(OutputNaming, ExpandsTheFilenameMask) {
    const struct {
        const char* mask;
        const char* input;
        const char* expanded;
    } cases[] = {
        {"%filename%.%ext%", "/pics/Holiday.PNG", "Holiday.psd"},
        {"", "/pics/Holiday.PNG", "Holiday.psd"},
        {"%FILENAME[U]%_%Ext%", "/pics/Holiday.PNG", "HOLIDAY_psd"},
        {"%filename[t]%.%ext[u]%", "hOLIDAY.png", "Holiday.PSD"},
        {"%filename[l]%.%ext[t]%", "/pics/Holiday.PNG", "holiday.Psd"},
        {"IMG_%n%.%ext%", "/pics/Holiday.PNG", "img_00001.psd"},
        {"%filename%", "/pics/Holiday.PNG", "Holiday"},
        {"%filename%.%ext%", "C:\\pics\\Holiday.PNG", "Holiday.psd"},
        {"%filename%.%ext%", "/pics/a.b.png", "a.b.psd"},
        {"%filename%.%ext%", "a.png", "a.psd"},
        // A value may bring in a placeholder that a later step expands.
        {"%filename%.%ext%", "/pics/a%n%.png", "a00001.psd"},
        {"%filename%_%bpp%_%width%x%height%.%ext%", "/pics/x.png", "x_32_640x480.psd"},
        {"%unknown%.%ext%", "/pics/x.png", "%unknown%.psd"},
    };
    // Fixed so that %bpp%, %width% and %height% expand to 32, 640 and 480 in the row that uses
    // them.
    ConversionJob.outputBitDepth = 32;
    ConversionJob.imageWidth = 640;
    ConversionJob.imageHeight = 480;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        SCOPED_TRACE(c.input);
        // ExpandFilenameMask takes no arguments and reads the mask and the input path from the
        // globals, so both are set for each row.
        ConversionSettings.advanced.filenameMask = QString::fromUtf8(c.mask);
        ConversionJob.currentInputPath = QString::fromUtf8(c.input);
        EXPECT_EQ(ExpandFilenameMask(), QString::fromUtf8(c.expanded));
    }
}

// Counters are zero-padded to five digits, so 42 gives "00042". A longer value keeps only its
// first five digits, so 123456 gives "12345".
TEST_F(OutputNaming, WritesCountersAsFiveDigits) {
    const struct {
        int32_t random;
        int32_t sequence;
        const char* expanded;
    } cases[] = {
        {1, 1, "00001_00001"},
        {42, 7, "00042_00007"},
        {99999, 12345, "99999_12345"},
        {5, 123456, "00005_12345"},
    };
    ConversionSettings.advanced.filenameMask = QStringLiteral("%rnd%_%n%");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expanded);
        ConversionJob.randomNumber = c.random;
        ConversionJob.sequenceNumber = c.sequence;
        EXPECT_EQ(ExpandFilenameMask(), QString::fromUtf8(c.expanded));
    }
}

TEST_F(OutputNaming, ExpandsDateAndTimeFromTheLocalClock) {
    ConversionSettings.advanced.filenameMask = QStringLiteral("%yyyy%-%mm%-%dd%_%hh%%ii%%ss%.%ext%");
    // The date value is read before and after the expansion, and the moment written into the name
    // must fall between the two. Both readings are whole seconds, so all three may be equal.
    const int64_t before = CurrentDateValue();
    const QString name = ExpandFilenameMask();
    const int64_t after = CurrentDateValue();
    // %mm% is the month and %ii% the minutes, so the six groups read back as year, month, day,
    // hour, minute and second.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})_(\\d{2})(\\d{2})(\\d{2})\\.psd$")).match(name);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString();
    const int64_t value =
        DateValueOf(QStringLiteral("%1-%2-%3 %4:%5:%6")
                        .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6)));
    EXPECT_GE(value, before);
    EXPECT_LE(value, after);
}

// Only the one placeholder asked for is replaced, in every case-insensitive spelling. "%ext%" does
// not match the modifier form "%ext[u]%", an empty placeholder changes nothing, and other
// placeholders in the text stay untouched.
TEST_F(OutputNaming, ExpandPlaceholderReplacesEveryOccurrenceInAnyCase) {
    const struct {
        const char* text;
        const char* placeholder;
        const char* expanded;
    } cases[] = {
        {"%filename%", "%filename%", "Holiday"},
        {"%FileName% and %FILENAME%", "%filename%", "Holiday and Holiday"},
        {"x.%EXT%", "%EXT%", "x.psd"},
        {"%ext[u]%", "%ext%", "%ext[u]%"},
        {"%foo% %n%", "%foo%", "%foo% %n%"},
        {"%n%", "", "%n%"},
        {"no placeholder", "%n%", "no placeholder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.placeholder);
        EXPECT_EQ(ExpandPlaceholder(QString::fromUtf8(c.text), QString::fromUtf8(c.placeholder)),
                  QString::fromUtf8(c.expanded));
    }
}

// Unlike the filename mask, literal text keeps its case ("by ME"), and a lone or doubled percent
// sign survives unchanged.
TEST_F(OutputNaming, ExpandsWatermarkTextKeepingLiteralCase) {
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"100% free", "100% free"},
        {"%filename% 100%", "Holiday 100%"},
        {"Photo %FileName% by ME", "Photo Holiday by ME"},
        {"\u00A9 %FILENAME[U]% %Ext[T]%", "\u00A9 HOLIDAY Psd"},
        {"%width%x%height% %bpp%", "640x480 0"},
        {"%n%/%rnd%", "00001/00042"},
        {"No placeholders", "No placeholders"},
        {"%%", "%%"},
        {"", ""},
    };
    // The bit depth is left at its reset value, which is why %bpp% expands to "0" here while the
    // counters give "00001" and "00042".
    ConversionJob.imageWidth = 640;
    ConversionJob.imageHeight = 480;
    ConversionJob.randomNumber = 42;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConversionSettings.watermark.text = QString::fromUtf8(c.text);
        EXPECT_EQ(ExpandWatermarkText(), QString::fromUtf8(c.expanded));
    }
}

// A non-zero keepSubfolders inserts the current subfolder between the output folder and the name;
// zero drops it.
TEST_F(OutputNaming, BuildsTheOutputPathFromFolderSubfolderAndMask) {
    const struct {
        int8_t keepSubfolders;
        const char* subfolder;
        const char* path;
    } cases[] = {
        {1, "", "/out/Holiday.psd"},
        {0, "", "/out/Holiday.psd"},
        {1, "sub/", "/out/sub/Holiday.psd"},
        {0, "sub/", "/out/Holiday.psd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.keepSubfolders) << " " << c.subfolder);
        ConversionSettings.advanced.keepSubfolders = c.keepSubfolders;
        ConversionJob.currentSubfolder = QString::fromUtf8(c.subfolder);
        EXPECT_EQ(BuildOutputPath(), QString::fromUtf8(c.path));
    }
}

// The temporary file sits in the same folder the final output would use. Its name is "rastoc", ten
// letters from a to j, five letters from a to z and the ".psd" type.
TEST_F(OutputNaming, BuildsTheTempPathInTheSameFolder) {
    const struct {
        int8_t keepSubfolders;
        const char* subfolder;
        const char* pattern;
    } cases[] = {
        {1, "", "^/out/rastoc[a-j]{10}[a-z]{5}\\.psd$"},
        {1, "sub/", "^/out/sub/rastoc[a-j]{10}[a-z]{5}\\.psd$"},
        {0, "sub/", "^/out/rastoc[a-j]{10}[a-z]{5}\\.psd$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        ConversionSettings.advanced.keepSubfolders = c.keepSubfolders;
        ConversionJob.currentSubfolder = QString::fromUtf8(c.subfolder);
        const QString path = BuildTempPath();
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.pattern)).match(path).hasMatch()) << path.toStdString();
    }
}

// The name is the prefix, then the date value with each digit written as a letter (0 as 'a'
// through 9 as 'j'), then five random letters, then the suffix.
TEST(MakeTempName, SpellsTheDateValueAsLettersThenFiveRandomLetters) {
    const struct {
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"rastoc", ""},
        {"", ".tmp"},
        {"x", "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString prefix = QString::fromUtf8(c.prefix);
        const QString suffix = QString::fromUtf8(c.suffix);
        const int64_t before = CurrentDateValue();
        const QString name = MakeTempName(prefix, suffix);
        const int64_t after = CurrentDateValue();
        ASSERT_TRUE(name.startsWith(prefix));
        ASSERT_TRUE(name.endsWith(suffix));
        // Only the middle part between prefix and suffix is kept for decoding.
        const QString letters = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^[a-j]+[a-z]{5}$")).match(letters).hasMatch())
            << letters.toStdString();
        QString digits;
        // Each letter is turned back into its digit, so "bcd" becomes "123", and the number must
        // lie between the readings taken around the call.
        for (const QChar l : letters.left(letters.size() - 5)) digits += QChar(u'0' + (l.unicode() - u'a'));
        EXPECT_GE(digits.toLongLong(), before);
        EXPECT_LE(digits.toLongLong(), after);
    }
}

}  // namespace
