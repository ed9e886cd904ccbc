/*
 * Tests how theme ZIP archives built in memory are listed, extracted, read for their name and
 * loaded into the global image sets, including archives whose records claim more than they hold
 * and pictures that are too large, cut short or not PNG. The ThemeLoading fixture sets UI size 3,
 * giving a 48-pixel tool bar, loads the built-in images and keeps a copy of the three sets in
 * builtIn. Each test compares what a load replaced against that copy. Byte helpers rewrite
 * little-endian fields of the end record or insert a ZIP64 end record and locator, so the counts
 * and sizes an archive claims can differ from its contents.
 */
#include <gtest/gtest.h>

#include "gui/image_sets.h"
#include "gui/theme_archive.h"
#include "gui/themes.h"
#include "settings/settings.h"
#include "theme_fixtures.h"

namespace {

// A copy of the three global image sets at one moment.
struct Sets {
    ImageSet buttons, menus, toolBar;
};

Sets CurrentSets() {
    return {ButtonImages, MenuImages, ToolBarImages};
}

// Every image of the sets is the one the snapshot holds.
void ExpectSetsUnchanged(const Sets& before) {
    EXPECT_EQ(ButtonImages, before.buttons);
    EXPECT_EQ(MenuImages, before.menus);
    EXPECT_EQ(ToolBarImages, before.toolBar);
}

// The middle pixel, which for the solid pictures used here is their colour even after scaling.
QColor Centre(const QImage& image) {
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Reads four bytes at at as an unsigned little-endian number, building from the byte at at+3 down.
// For example, bytes 10 00 00 00 give 16.
quint32 LittleEndianAt(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uchar>(bytes.at(at + i));
    return value;
}

// Writes the low count bytes of value at at, least significant first. Bytes above count are
// dropped.
void PutLittleEndian(QByteArray* bytes, qsizetype at, quint64 value, int count) {
    for (int i = 0; i < count; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The archive with its end record's entry counts or directory size changed.
QByteArray EndRecordClaiming(QByteArray zip, quint64 entries, quint64 directoryBytes) {
    // lastIndexOf finds the end record that follows the central directory. In the ZIP format,
    // offsets 8 and 10 hold the entry count on this disk and in total, and offset 12 holds the
    // directory size.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    PutLittleEndian(&zip, end + 8, entries, 2);
    PutLittleEndian(&zip, end + 10, entries, 2);
    PutLittleEndian(&zip, end + 12, directoryBytes, 4);
    return zip;
}

// The archive with a ZIP64 end record and locator put before its end record.
QByteArray WithZip64Record(const QByteArray& zip, quint64 entries) {
    // Builds the 56-byte ZIP64 end record and the 20-byte locator, and places them just before the
    // end record.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    QByteArray record("PK\x06\x06", 4);
    record += QByteArray(52, '\0');
    // 44 is the record's length after its first 12 bytes: 56 - 12.
    PutLittleEndian(&record, 4, 44, 8);
    PutLittleEndian(&record, 24, entries, 8);
    PutLittleEndian(&record, 32, entries, 8);
    // Directory size and offset are copied from the end record, so only the entry count differs
    // from what the archive holds.
    PutLittleEndian(&record, 40, quint64(LittleEndianAt(zip, end + 12)), 8);
    PutLittleEndian(&record, 48, quint64(LittleEndianAt(zip, end + 16)), 8);
    QByteArray locator("PK\x06\x07", 4);
    locator += QByteArray(16, '\0');
    // The record is inserted where the end record stood, so its offset is end.
    PutLittleEndian(&locator, 8, quint64(end), 8);
    PutLittleEndian(&locator, 16, 1, 4);
    // The directory lies before end, so the offset the end record gives for it stays true after
    // the insert.
    return zip.left(end) + record + locator + zip.mid(end);
}

// Built-in images at "UI Size" 3 (a 48-pixel tool bar), kept for comparing.
class ThemeLoading : public testing::Test {
protected:
    void SetUp() override {
        // At 48 pixels the sample's new_48.png serves the tool bar's New picture.
        ConversionSettings.interface.uiSize = 3;
        LoadBuiltInImages();
        builtIn = CurrentSets();
    }
    Sets builtIn;
};

// The lower-case [icons] section and convert key test case-insensitive matching. Values ending in
// .png, such as Big.PNG and globe.png, are used whole.
const QByteArray kConfig = CrLfLines(
    {"[Theme]", "Name=Test", "[Buttons]", "convert=Big.PNG", "[icons]", "New=new", "Add=add", "Web=globe.png"});

// No add_*.png is included, so Add keeps its built-in picture. globe.png is 20 pixels, so it must
// be scaled.
QList<ZipEntry> SampleEntries() {
    return {
        {"theme.cfg", kConfig},
        {"new_16.png", SolidPng(16, 16, Qt::red)},
        {"new_48.png", SolidPng(48, 48, Qt::green)},
        {"Big.PNG", SolidPng(64, 64, Qt::blue)},
        {"globe.png", SolidPng(20, 20, Qt::yellow)},
    };
}

TEST_F(ThemeLoading, ThemeReplacesTheImagesItNames) {
    ASSERT_TRUE(LoadThemeArchiveImages(ZipOf(SampleEntries()), true, true, true));
    // One line under [Icons] serves the menu at 16 and the tool bar at 48.
    EXPECT_EQ(MenuImages["New"].size(), QSize(16, 16));
    EXPECT_EQ(Centre(MenuImages["New"]), QColor(Qt::red));
    EXPECT_EQ(ToolBarImages["New"].size(), QSize(48, 48));
    EXPECT_EQ(Centre(ToolBarImages["New"]), QColor(Qt::green));
    EXPECT_EQ(Centre(ButtonImages["Convert"]), QColor(Qt::blue));
    // A loaded button ends up in Format_ARGB32.
    EXPECT_EQ(ButtonImages["Convert"].format(), QImage::Format_ARGB32);
    // A picture of another size is brought to the set's size.
    EXPECT_EQ(MenuImages["Web"].size(), QSize(16, 16));
    EXPECT_EQ(ToolBarImages["Web"].size(), QSize(48, 48));
    EXPECT_EQ(Centre(ToolBarImages["Web"]), QColor(Qt::yellow));
    // "add" names add_16.png, which is missing; keys without a line too.
    EXPECT_EQ(MenuImages["Add"], builtIn.menus["Add"]);
    EXPECT_EQ(ToolBarImages["Add"], builtIn.toolBar["Add"]);
    EXPECT_EQ(MenuImages["Exit"], builtIn.menus["Exit"]);
    // A theme replaces values only; the key set stays the built-in one.
    EXPECT_EQ(MenuImages.keys(), builtIn.menus.keys());
}

TEST_F(ThemeLoading, LoadsOnlyTheSetsAsked) {
    // With only the last flag set, only the tool bar set changes.
    ASSERT_TRUE(LoadThemeArchiveImages(ZipOf(SampleEntries()), false, false, true));
    EXPECT_EQ(Centre(ToolBarImages["New"]), QColor(Qt::green));
    EXPECT_EQ(MenuImages, builtIn.menus);
    EXPECT_EQ(ButtonImages, builtIn.buttons);
}

TEST_F(ThemeLoading, ToolBarFollowsUiSize) {
    ConversionSettings.interface.uiSize = 0;
    // Only the tool bar is reloaded at 16 pixels, so new_16.png (red) now serves it instead of
    // new_48.png.
    LoadBuiltInToolBarImages();
    EXPECT_EQ(ToolBarImages["New"].size(), QSize(16, 16));
    ASSERT_TRUE(LoadThemeArchiveImages(ZipOf(SampleEntries()), false, false, true));
    EXPECT_EQ(Centre(ToolBarImages["New"]), QColor(Qt::red));
}

TEST_F(ThemeLoading, WithoutConfigNothingChanges) {
    QList<ZipEntry> entries = SampleEntries();
    entries.removeFirst();
    // An archive without theme.cfg still returns true but changes nothing.
    EXPECT_TRUE(LoadThemeArchiveImages(ZipOf(entries), true, true, true));
    ExpectSetsUnchanged(builtIn);
}

// Untrusted archives: the damaged or oversized part is skipped and the rest
// keeps its image, whole archives are refused without a change.
TEST_F(ThemeLoading, DamagedOrOversizedArchivesAreRefused) {
    const QByteArray good = ZipOf(SampleEntries());
    QList<ZipEntry> crowded = {{"theme.cfg", kConfig}};
    // The config plus ThemeLimits.entries more entries is one over the limit.
    for (int i = 0; i < ThemeLimits.entries; ++i) crowded.append({"e" + QByteArray::number(i), "x"});
    const struct {
        const char* what;
        QByteArray archive;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray(5000, '\x5a')},
        {"zip signature only", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')},
        {"first half", good.left(good.size() / 2)},
        {"last half", good.mid(good.size() / 2)},
        {"too many entries", ZipOf(crowded)},
        {"end record claims too many entries", EndRecordClaiming(good, ThemeLimits.entries + 1, 1000)},
        {"end record claims a huge directory", EndRecordClaiming(good, 5, 0x7FFFFFFF)},
        {"ZIP64 record claims a million entries", WithZip64Record(good, 1000000)},
        {"larger than the archive limit", QByteArray(ThemeLimits.archiveBytes + 1, '\0')},
    };
    // A refused archive must also leave the name output untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // false must come with no change to any set, so a refused archive leaves no partial load.
        EXPECT_FALSE(LoadThemeArchiveImages(c.archive, true, true, true));
        ExpectSetsUnchanged(builtIn);
        QString name = QStringLiteral("unchanged");
        EXPECT_FALSE(ReadThemeArchiveName(c.archive, &name));
        EXPECT_EQ(name, QStringLiteral("unchanged"));
    }
}

TEST_F(ThemeLoading, SmallZip64RecordIsRead) {
    // A ZIP64 record whose count, 5, matches the five real entries is accepted.
    ASSERT_TRUE(LoadThemeArchiveImages(WithZip64Record(ZipOf(SampleEntries()), 5), true, true, true));
    EXPECT_EQ(Centre(MenuImages["New"]), QColor(Qt::red));
}

// Padded with tiny entries to exactly ThemeLimits.entries entries, the archive is still read, so
// the limit is inclusive.
TEST_F(ThemeLoading, EntryCountAtTheLimitIsRead) {
    QList<ZipEntry> entries = SampleEntries();
    while (entries.size() < ThemeLimits.entries) entries.append({"e" + QByteArray::number(entries.size()), "x"});
    ASSERT_TRUE(LoadThemeArchiveImages(ZipOf(entries), true, true, true));
    EXPECT_EQ(Centre(MenuImages["New"]), QColor(Qt::red));
}

TEST_F(ThemeLoading, BadPicturesKeepTheirImages) {
    QByteArray oversized = SolidPng(16, 16, Qt::red);
    // Zero padding makes the entry one byte over entryBytes. The atLimit case, padded the same
    // way, still loads, so only the entry's size refuses it.
    oversized += QByteArray(ThemeLimits.entryBytes + 1 - oversized.size(), '\0');
    QByteArray atLimit = SolidPng(48, 48, Qt::green);
    atLimit += QByteArray(ThemeLimits.entryBytes - atLimit.size(), '\0');
    const struct {
        const char* what;
        QByteArray png;
        bool loads;
    } cases[] = {
        {"one byte over the entry limit", oversized, false},
        {"exactly at the entry limit", atLimit, true},
        {"2000 x 2000", SolidPng(2000, 2000, Qt::red), false},
        {"1025 x 1", SolidPng(1025, 1, Qt::red), false},
        {"header claims 2000 x 2000 over 4 x 4 pixels", PngClaiming(2000, 2000), false},
        {"header claims 0 x 0", PngClaiming(0, 0), false},
        {"not a PNG", QByteArray("GIF89a not a png at all"), false},
        {"PNG cut short", SolidPng(16, 16, Qt::red).left(40), false},
        {"largest side allowed", SolidPng(1024, 1, Qt::green), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBuiltInImages();
        // The same bytes serve new_16.png and Big.PNG, so the menu and the button load or stay
        // together. There is no 48-pixel picture, so the tool bar never changes.
        const QByteArray archive = ZipOf({{"theme.cfg", kConfig}, {"new_16.png", c.png}, {"Big.PNG", c.png}});
        // The archive itself is sound, so the call succeeds even when its pictures are refused.
        ASSERT_TRUE(LoadThemeArchiveImages(archive, true, true, true));
        // atLimit (48 x 48) and 1024 x 1 load and are scaled to 16 x 16. A side over 1024, a
        // header claiming more than its data, a zero size, a cut file or a non-PNG file keep the
        // built-in picture.
        EXPECT_EQ(MenuImages["New"] != builtIn.menus["New"], c.loads);
        EXPECT_EQ(ButtonImages["Convert"] != builtIn.buttons["Convert"], c.loads);
        EXPECT_EQ(MenuImages["New"].size(), QSize(16, 16));
        EXPECT_EQ(ToolBarImages, builtIn.toolBar);
    }
}

TEST_F(ThemeLoading, DamagedEntrySkipsOnlyThatPicture) {
    // Stored, not deflated, so the entry's bytes stand in the archive as
    // they are; one changed byte then fails the entry's CRC.
    const QByteArray text(300, 't');
    QList<ZipEntry> entries = SampleEntries();
    entries.append({"text", text});
    QByteArray archive = ZipOf(entries, false);
    // Flips the low bit of the middle byte of new_16.png's data and of text's data, leaving every
    // header intact.
    for (const QByteArray& damaged : {entries.at(1).second, text}) {
        const qsizetype at = archive.indexOf(damaged);
        ASSERT_GE(at, 0);
        archive[at + damaged.size() / 2] = static_cast<char>(archive.at(at + damaged.size() / 2) ^ 0x01);
    }
    // A damaged entry is left out of the result, not returned with bad bytes.
    EXPECT_TRUE(ExtractThemeEntries(archive, {"text"}, ThemeLimits.entryBytes).isEmpty());
    EXPECT_EQ(ExtractThemeEntries(archive, {"theme.cfg"}, ThemeLimits.entryBytes).value("theme.cfg"), kConfig);

    ASSERT_TRUE(LoadThemeArchiveImages(archive, true, true, true));
    // Only the damaged 16-pixel New keeps its built-in image; new_48.png and Big.PNG still load.
    EXPECT_EQ(MenuImages["New"], builtIn.menus["New"]);
    EXPECT_EQ(Centre(ToolBarImages["New"]), QColor(Qt::green));
    EXPECT_EQ(Centre(ButtonImages["Convert"]), QColor(Qt::blue));
}

TEST(ThemeArchive, ListsRegularEntriesWithTheirSizes) {
    const QByteArray archive = ZipOf({{"theme.cfg", "abc"}, {"Dir/New_16.PNG", "12345"}, {"empty", ""}});
    ThemeEntryTable table;
    ASSERT_TRUE(ListThemeArchive(archive, &table));
    // The table maps each name to its size, and the zero-length entry is absent.
    const ThemeEntryTable expected = {{"theme.cfg", 3}, {"Dir/New_16.PNG", 5}};
    EXPECT_EQ(table, expected);
    // Names are matched exactly, letter case included.
    EXPECT_TRUE(ExtractThemeEntries(archive, {"dir/new_16.png"}, 100).isEmpty());
    EXPECT_EQ(ExtractThemeEntries(archive, {"Dir/New_16.PNG"}, 100).value("Dir/New_16.PNG"), "12345");
    // Above the bound an entry is left out, or cut when a prefix is asked.
    EXPECT_TRUE(ExtractThemeEntries(archive, {"Dir/New_16.PNG"}, 4).isEmpty());
    // With the prefix flag, an entry over the bound is cut to the bound instead of dropped.
    EXPECT_EQ(ExtractThemeEntries(archive, {"Dir/New_16.PNG"}, 4, true).value("Dir/New_16.PNG"), "1234");
}

// The name counts only if its line, CR LF included, ends within the first 255 bytes of theme.cfg.
// For example, 9 bytes of [Theme] line plus 202 of padding plus "Name=" and 37 letters plus CR LF
// make exactly 255; with 40 letters the line ends at 258.
TEST(ThemeArchiveName, StandsWithinTheFirst255Bytes) {
    const QByteArray padding(200, ';');
    const struct {
        const char* what;
        QList<ZipEntry> entries;
        const char* name;
    } cases[] = {
        {"plain", {{"theme.cfg", CrLfLines({"[Theme]", "Name=Hand-drawn"})}}, "Hand-drawn"},
        {"ends at byte 255",
         {{"theme.cfg", CrLfLines({"[Theme]", padding.constData(), "Name=" + QByteArray(37, 'n')}) + "rest"}},
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        {"cut by byte 255",
         {{"theme.cfg", CrLfLines({"[Theme]", padding.constData(), "Name=" + QByteArray(40, 'n')})}},
         ""},
        {"after byte 255",
         {{"theme.cfg", CrLfLines({"[Theme]", padding.constData(), padding.constData(), "Name=Late"})}},
         ""},
        {"last line without CR LF", {{"theme.cfg", "[Theme]\r\nName=Hand"}}, ""},
        {"zero byte ends the text", {{"theme.cfg", QByteArray("[Theme]\r\nName=A\0B\r\n", 19)}}, ""},
        {"no theme.cfg", {{"new_16.png", SolidPng(16, 16, Qt::red)}}, ""},
        {"name in UTF-8", {{"theme.cfg", CrLfLines({"[Theme]", "Name=Fl\xC3\xA4t"})}}, "Fl\xC3\xA4t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString name = QStringLiteral("unchanged");
        // A missing name or theme.cfg still returns true with an empty name, unlike a damaged
        // archive, which returns false and leaves the name as it was.
        EXPECT_TRUE(ReadThemeArchiveName(ZipOf(c.entries), &name));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
    }
}

}  // namespace
