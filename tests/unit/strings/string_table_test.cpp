/*
 * Checks the string table that maps a group and key to a text: lookups ignore case, an unknown
 * group or key gives the %NO_STRING_ERROR% text, keys that begin other keys are still told apart,
 * and a language file can replace texts. ReadBlock walks BuiltInStrings directly, so tests can
 * compare the loader's answers with the raw block and check the block's own layout. The table is
 * global, so StringTableTest reloads the built-in texts before and after each test to keep one
 * test's language file out of the next. FillPlaceholders is tested on its own, without the table.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "strings/string_data.h"
#include "strings/string_table.h"

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The text GetString returns for any group or key it can't find.
const QString NoString = QStringLiteral("%NO_STRING_ERROR%");

// One key and text from the built-in block, kept in block order and with duplicates.
struct BlockPair {
    QString key;
    QString value;
};
struct BlockGroup {
    QString name;
    QList<BlockPair> pairs;
};

// The built-in block read pair by pair, independent of the loader.
QList<BlockGroup> ReadBlock(bool* sawEnd) {
    // The block is one flat list: a _GROUP_ key opens a group named by its value, the keys after
    // it belong to that group, and _END_ stops the walk.
    QList<BlockGroup> groups;
    *sawEnd = false;
    for (int i = 0; i < BuiltInStringCount; ++i) {
        const QString key = QString::fromUtf16(BuiltInStrings[i].key);
        const QString value = QString::fromUtf16(BuiltInStrings[i].value);
        // sawEnd is only true when _END_ has an empty value and is the last entry; a block without
        // _END_ leaves it false.
        if (key == QLatin1String("_END_")) {
            *sawEnd = value.isEmpty() && i == BuiltInStringCount - 1;
            break;
        }
        if (key == QLatin1String("_GROUP_")) {
            groups.append(BlockGroup{value, {}});
        } else if (!groups.isEmpty()) {
            groups.last().pairs.append(BlockPair{key, value});
        }
    }
    return groups;
}

// Labels a trace as group/key, for example Msg/Error.
std::string Trace(const QString& group, const QString& key) {
    return (group + QLatin1Char('/') + key).toStdString();
}

class StringTableTest : public ::testing::Test {
protected:
    // An empty path loads only the built-in English texts, as ReloadWithoutFileBringsBackEnglish
    // checks; doing it in TearDown too keeps a translated table out of later tests.
    void SetUp() override { LoadStringTable(QString()); }
    void TearDown() override { LoadStringTable(QString()); }
};

struct LookupCase {
    QString group;
    QString key;
    QString text;
};

// Checks every case and names each failure by group/key.
void ExpectLookups(const QList<LookupCase>& cases) {
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(Trace(c.group, c.key));
        EXPECT_EQ(GetString(c.group, c.key), c.text);
    }
}

TEST_F(StringTableTest, GroupsAndKeysMatchWithoutRegardToCase) {
    // Upper, lower and mixed case in both group and key must all find the same text.
    ExpectLookups({
        {"msg", "conversion complete", "Conversion complete"},
        {"Msg", "Conversion complete", "Conversion complete"},
        {"MSG", "CONVERSION COMPLETE", "Conversion complete"},
        {"custom-converter", "sEARCH", "Search"},
        {"preferences", "ui theme", "Theme:"},
    });
}

TEST_F(StringTableTest, MissingGroupOrKeyGivesErrorText) {
    // The rows probe the edges of a key search: empty names, prefixes and extensions of real keys,
    // a key past the end of its letter's run, a key from another group, and keys whose first
    // character lies outside printable ASCII, which must match nothing.
    ExpectLookups({
        {"Msg", "No such message", NoString},
        {"Nowhere", "Error", NoString},
        {"", "Error", NoString},
        {"Msg", "", NoString},
        {"Msg", "Erro", NoString},                  // the beginning of a key
        {"Msg", "Error ", NoString},                // longer than a key
        {"Msg", "Warningz", NoString},              // past the last key of its letter
        {"Msg", "Zebra", NoString},                 // a letter no key begins with
        {"Menu", "Conversion complete", NoString},  // a key of another group
        {"Msg", QString(QChar(0x0100)) + "rror", NoString},
        {"Msg", QString(QChar(0xFFFF)), NoString},
        {"Msg", QString(QChar(0x0001)) + "Error", NoString},
    });
}

// Each row changes group, so a stale current group would give a wrong text.
TEST_F(StringTableTest, EachLookupFindsItsOwnGroup) {
    // Nowhere comes first and again in the middle, so a failed group lookup must not leave a group
    // selected either.
    ExpectLookups({
        {"Nowhere", "Error", NoString},
        {"Msg", "Error", "Error"},
        {"Menu", "Preferences", "Preferences..."},
        {"Preferences", "Title", "Preferences..."},
        {"About", "Title", "About..."},
        {"Nowhere", "Title", NoString},
        {"Custom-Converter", "Title", "Find a File Converter"},
        {"Uninstall", "Title", "Uninstall"},
        {"Uninstall", "Next", "Next"},
        {"General", "Convert", "Convert"},
        {"Dialog", "Convert Progress", "Converting"},
    });
}

TEST_F(StringTableTest, KeyThatBeginsAnotherKeyIsFound) {
    // Each shorter key comes right before a longer key it begins, and both must return their own
    // text.
    ExpectLookups({
        {"General", "Input File", "Input File:"},
        {"General", "Input Files", "Input Files:"},
        {"Menu", "Select Input File", "Add Input File..."},
        {"Menu", "Select Input Files", "Add Input Files..."},
        {"Menu", "Select Input Folder", "Add Input Folder..."},
        {"Menu", "Convert", "Convert"},
        {"Menu", "Converter", "Converter"},
        {"Menu", "Delete", "Delete"},
        {"Menu", "Delete Input Files", "Delete Files From the List"},
        {"Msg", "Import complete", "Import complete, new files added: %s1%"},
        {"Msg", "Import is not complete", "Import stopped"},
        {"Preferences", "Image", "Image:"},
        {"Preferences", "Image Width", "Image Width:"},
        {"Preferences", "Csv", "CSV"},
        {"Preferences", "Csv Delimiter", "CSV Delimiter:"},
        {"Preferences", "Csv Export", "Export to CSV"},
        {"Preferences", "Top", "Top:"},
        {"Preferences", "Top Color", "Top Color:"},
        {"Preferences", "Top-Left", "Top-Left"},
        {"Preferences", "RGB", "RGB"},
        {"Preferences", "RGB48", "RGB 48-bit"},
        {"Preferences", "RGB48HS", "RGB 48-bit (HS)"},
    });
}

TEST_F(StringTableTest, PreferencesTextsFollowTheirRules) {
    // Covers all three kinds of text, so a lookup that returned the key, or the key plus a colon,
    // can't pass every row.
    ExpectLookups({
        // Text equal to the key.
        {"Preferences", "None", "None"},
        {"Preferences", "Every 3 months", "Every 3 months"},
        {"Preferences", "Bottom-Right", "Bottom-Right"},
        {"Preferences", "Privacy", "Privacy"},
        // Key followed by a colon.
        {"Preferences", "Language", "Language:"},
        {"Preferences", "Check for Updates", "Check for Updates:"},
        {"Preferences", "X-Offset", "X-Offset:"},
        {"Preferences", "Keep Subfolders", "Keep Subfolders:"},
        // Texts of their own.
        {"Preferences", "Title", "Preferences..."},
        {"Preferences", "Bytes", "bytes"},
        {"Preferences", "Tone Mapping", "HDR Tone Mapping:"},
        {"Preferences", "Watermark Image", "Image"},
        {"Preferences", "Bound Frame", "Frame"},
        {"Preferences", "Strikeout", "Strikethrough"},
        {"Preferences", "Clean Recent Files", "Clean Recent Files List on Exit"},
    });
}

// The raw block holds Medium twice in Preferences with the same text, so whichever entry a lookup
// lands on, the answer is Medium; Low and Large check that the neighbours still resolve.
TEST_F(StringTableTest, PreferencesHoldsMediumTwiceWithOneText) {
    bool sawEnd = false;
    int mediums = 0;
    for (const BlockGroup& group : ReadBlock(&sawEnd)) {
        if (group.name != QLatin1String("Preferences")) continue;
        for (const BlockPair& pair : group.pairs) {
            if (pair.key != QLatin1String("Medium")) continue;
            ++mediums;
            EXPECT_EQ(pair.value, QStringLiteral("Medium"));
        }
    }
    EXPECT_EQ(mediums, 2);
    EXPECT_EQ(GetString("Preferences", "Medium"), QStringLiteral("Medium"));
    EXPECT_EQ(GetString("Preferences", "Low"), QStringLiteral("Low"));
    EXPECT_EQ(GetString("Preferences", "Large"), QStringLiteral("Large"));
}

// Counts include duplicates, so the 214 of Preferences counts Medium twice.
TEST(StringData, GroupsComeInBlockOrderWithTheirEntryCounts) {
    const struct {
        const char* name;
        int count;
    } cases[] = {
        {"Menu", 28}, {"General", 10},         {"Msg", 41},      {"Dialog", 16}, {"Preferences", 214},
        {"About", 4}, {"Custom-Converter", 4}, {"Uninstall", 3},
    };
    bool sawEnd = false;
    const QList<BlockGroup> groups = ReadBlock(&sawEnd);
    // The block must end in an empty _END_ entry that is its last.
    EXPECT_TRUE(sawEnd);
    // Asserted so the indexing below never runs past the groups read.
    ASSERT_EQ(groups.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(groups[i].name, QLatin1String(cases[i].name));
        EXPECT_EQ(groups[i].pairs.size(), cases[i].count);
    }
}

TEST(StringData, KeysAreAsciiAndLineBreaksAreCrLf) {
    bool sawEnd = false;
    for (const BlockGroup& group : ReadBlock(&sawEnd)) {
        for (const BlockPair& pair : group.pairs) {
            SCOPED_TRACE(Trace(group.name, pair.key));
            EXPECT_FALSE(pair.key.isEmpty());
            // Keys must be printable ASCII, from space 0x20 to tilde 0x7E.
            for (QChar ch : pair.key) EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7F);
            for (qsizetype i = 0; i < pair.value.size(); ++i) {
                // Every line feed must follow a carriage return and every carriage return must
                // precede a line feed, so all breaks are CR LF.
                if (pair.value[i] == u'\n') {
                    EXPECT_TRUE(i > 0 && pair.value[i - 1] == u'\r');
                }
                if (pair.value[i] == u'\r') {
                    EXPECT_TRUE(i + 1 < pair.value.size() && pair.value[i + 1] == u'\n');
                }
            }
        }
    }
}

TEST_F(StringTableTest, MessagesKeepTheirLineBreaks) {
    // Lookups must return the CR LF breaks as stored.
    ExpectLookups({
        {"Msg", "Invalid output folder",
         "The following output folder is invalid or doesn't exist:\r\n%s1%"
         "\r\n\r\nPlease, correct the output path and try again!"},
        {"Msg", "Ask continue to find",
         "No matches of %s1% found!\r\n\r\nDo you want to search from the start of the list?"},
    });
}

TEST_F(StringTableTest, FindsEveryBuiltInKeyInAnyCase) {
    bool sawEnd = false;
    // Walks every pair in the raw block, so a key the loader drops or files under the wrong group
    // is caught.
    for (const BlockGroup& group : ReadBlock(&sawEnd)) {
        for (const BlockPair& pair : group.pairs) {
            SCOPED_TRACE(Trace(group.name, pair.key));
            EXPECT_EQ(GetString(group.name, pair.key), pair.value);
            // Lowercasing both names must still find the same text.
            EXPECT_EQ(GetString(group.name.toLower(), pair.key.toLower()), pair.value);
        }
    }
}

TEST_F(StringTableTest, ReloadKeepsLookupsWorking) {
    EXPECT_EQ(GetString("Msg", "Warning"), QStringLiteral("Warning"));
    // Loading the built-in table over itself must leave lookups answering as before.
    LoadStringTable(QString());
    EXPECT_EQ(GetString("Msg", "Warning"), QStringLiteral("Warning"));
    EXPECT_EQ(GetString("Msg", "Error"), QStringLiteral("Error"));
}

TEST(FillPlaceholders, ReplacesValuesOneToFour) {
    const struct {
        const char* text;
        const char* s1;
        const char* s2;
        const char* s3;
        const char* s4;
        const char* expected;
    } cases[] = {
        {"Files converted: %s1% of %s2%", "3", "5", "", "", "Files converted: 3 of 5"},
        {"Files converted: %s1% of %s2%", "3", "", "", "", "Files converted: 3 of %s2%"},
        {"Files converted: %S1% of %S2%", "3", "5", "", "", "Files converted: 3 of 5"},
        {"(%s1%/%s2%)", "1", "4", "", "", "(1/4)"},
        {"%s1% and %s1% again", "x", "", "", "", "x and x again"},
        {"%s4%%s3%%s2%%s1%", "a", "b", "c", "d", "dcba"},
        {"%s1%", "%s2%", "two", "", "", "two"},    // brought in, then replaced
        {"%s2%", "one", "%s1%", "", "", "%s1%"},   // step 1 is already over
        {"%s1%", "<%s1%>", "", "", "", "<%s1%>"},  // not searched again
        {"%s1%s1%", "v", "", "", "", "vs1%"},
        {"%%s1%%", "v", "", "", "", "%v%"},
        {"%s1", "v", "", "", "", "%s1"},
        {"%s5% %x1%", "v", "", "", "", "%s5% %x1%"},
        {"No placeholders", "", "", "", "", "No placeholders"},
        {"", "v", "w", "", "", ""},
    };
    // The rows show the rules: %s1% to %s4% match with either case of s; an empty value leaves its
    // placeholder; values go in from 1 to 4, so a %s2% brought in by s1 is replaced in the next
    // step while a %s1% brought in by s2 stays; inserted text isn't searched again in its own
    // step; and a match needs both percent signs, so %s1%s1% yields vs1% and %s1 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All four values are passed here; the next test passes only one.
        EXPECT_EQ(FillPlaceholders(c.text, c.s1, c.s2, c.s3, c.s4), QString(c.expected));
    }
}

TEST(FillPlaceholders, MatchesOnlyAsciiLetterS) {
    // U+017F folds to "s" under Unicode rules; it is not the placeholder.
    const QString text = QString::fromUtf16(u"%\u017F1%");
    // The text must come back unchanged.
    EXPECT_EQ(FillPlaceholders(text, "v"), text);
}

// The language file is written into a temporary folder for each test.
class LanguageFileTest : public StringTableTest {
protected:
    // Writes language.ini in the test's own folder, replacing any earlier content, and returns its
    // path; a failed open is reported but the path is still returned.
    QString WriteFile(const QByteArray& bytes) {
        const QString path = folder.filePath("language.ini");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        return path;
    }
    // Removed with its files when the test object is destroyed.
    QTemporaryDir folder;
};

TEST_F(LanguageFileTest, ReplacesTextsByGroupAndKey) {
    ASSERT_TRUE(folder.isValid());
    // The file opens with a UTF-8 byte order mark and holds a ; comment line, lowercase and padded
    // names, a tab before a line end, a key not in the block, an empty section, a section for an
    // unknown group, and a UTF-8 encoded ä.
    const QByteArray bytes =
        "\xEF\xBB\xBF"
        "; translated texts\r\n"
        "[msg]\r\n"
        "error =   Fehler \t \r\n"
        "  Warning=Warnung\r\n"
        "Brand New Key=ignored\r\n"
        "files converted = Dateien: %s1% / %s2%\r\n"
        "[Preferences]\r\n"
        "medium = Mittel\r\n"
        "[General]\r\n"
        "[Nowhere]\r\n"
        "Error = nowhere\r\n"
        "[uninstall]\r\n"
        "next = Weiter \xC3\xA4\r\n";
    LoadStringTable(WriteFile(bytes));
    // Spaces and tabs around keys and values are trimmed, section and key names match in any case,
    // unknown keys and groups add nothing, and keys the file doesn't mention keep their English
    // text.
    ExpectLookups({
        {"Msg", "Error", "Fehler"},
        {"MSG", "warning", "Warnung"},
        {"Msg", "Files converted", "Dateien: %s1% / %s2%"},
        {"Msg", "Brand New Key", NoString},
        {"Msg", "Conversion complete", "Conversion complete"},
        {"Preferences", "Medium", "Mittel"},
        {"Preferences", "Low", "Low"},
        {"General", "Input File", "Input File:"},
        {"Nowhere", "Error", NoString},
        {"Uninstall", "Next", QString::fromUtf16(u"Weiter \u00E4")},
        {"Uninstall", "Title", "Uninstall"},
    });
}

TEST_F(LanguageFileTest, FileThatDoesNotOpenChangesNothing) {
    ASSERT_TRUE(folder.isValid());
    // A FIFO with no writer: a read that waited on it would never finish.
    const QString fifo = folder.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray translated = "[Msg]\r\nError=Fehler\r\n";
    // 21 bytes of text plus 1,048,556 semicolons make 1,048,577 bytes, one over 1 MiB; the
    // semicolons form one comment line, so only the size rules the file out.
    const QByteArray oversized = translated + QByteArray((1 << 20) - translated.size() + 1, ';');
    // A missing file, a folder, the FIFO, the endless /dev/zero and the oversized file must each
    // leave the built-in texts in place.
    const QString paths[] = {folder.filePath("missing.ini"), folder.path(), fifo, QStringLiteral("/dev/zero"),
                             WriteFile(oversized)};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        LoadStringTable(path);
        // Both a key the files would translate and one they don't mention must still give English.
        EXPECT_EQ(GetString("Msg", "Error"), QStringLiteral("Error"));
        EXPECT_EQ(GetString("Menu", "Exit"), QStringLiteral("Exit"));
    }
    // A file of exactly 1 MiB is still a language file.
    LoadStringTable(WriteFile(oversized.chopped(1)));
    // Chopping one byte gives exactly 1,048,576 bytes, so the translation now applies.
    EXPECT_EQ(GetString("Msg", "Error"), QStringLiteral("Fehler"));
}

TEST_F(LanguageFileTest, ReloadWithoutFileBringsBackEnglish) {
    ASSERT_TRUE(folder.isValid());
    LoadStringTable(WriteFile("[Msg]\r\nError=Fehler\r\n"));
    EXPECT_EQ(GetString("Msg", "Error"), QStringLiteral("Fehler"));
    // An empty path replaces the translated table with the built-in one.
    LoadStringTable(QString());
    EXPECT_EQ(GetString("Msg", "Error"), QStringLiteral("Error"));
}

}  // namespace
