/*
 * Tests that theme archives in the gfx/ folder of the program folder are listed, named and loaded
 * into the global image sets, and that the built-in and bundled pictures fill every set at its
 * size. The ThemeFolder fixture points the global ConversionJob.programFolder at a temporary
 * folder, creates gfx/ in it, sets UI size 2, empties ThemeList and loads the built-in images, so
 * each test starts from the same shared state. TearDown empties both globals again. Tests write
 * archives with Put, call ListThemes, and then query the list or load from it with ThemeChoices,
 * ThemeKeyAt and LoadThemeImages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "batch/job.h"
#include "gui/image_sets.h"
#include "gui/theme_archive.h"
#include "gui/themes.h"
#include "settings/settings.h"
#include "theme_fixtures.h"

namespace {

// True only when the file opened and every byte was written, so a short write also fails the
// ASSERT around Put.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A minimal theme: theme.cfg gives the name and maps the New icon to the base name "new", and
// new_16.png is one solid colour. A test can then tell which archive was loaded from the colour of
// the 16-pixel New picture.
QByteArray NamedTheme(const char* name, QColor colour) {
    return ZipOf({{"theme.cfg", CrLfLines({"[Theme]", (QByteArray("Name=") + name).constData(), "[Icons]", "New=new"})},
                  {"new_16.png", SolidPng(16, 16, colour)}});
}

// A program folder of its own, with a gfx/ folder the test fills.
class ThemeFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        // The trailing slash matters because gfx() appends "gfx/" straight to this folder.
        ConversionJob.programFolder = program.path() + u'/';
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("gfx")));
        // UI size 2 fixes the tool bar size for this fixture; the built-in images loaded next are
        // drawn for it.
        ConversionSettings.interface.uiSize = 2;
        // ThemeList is global and outlives each test, so it is emptied before and after.
        ThemeList.clear();
        LoadBuiltInImages();
    }
    void TearDown() override {
        ThemeList.clear();
        ConversionJob.programFolder.clear();
    }
    bool Put(const QString& name, const QByteArray& bytes) { return WriteBytes(gfx() + name, bytes); }
    QString gfx() const { return ConversionJob.programFolder + QStringLiteral("gfx/"); }
    // Removed with its contents when the fixture is destroyed, which is why TearDown also clears
    // programFolder.
    QTemporaryDir program;
};

TEST_F(ThemeFolder, ListsZipFilesByKeyIgnoringCase) {
    ASSERT_TRUE(Put(QStringLiteral("beta.zip"), NamedTheme("Beta", Qt::red)));
    ASSERT_TRUE(Put(QStringLiteral("Alpha.zip"), NamedTheme("The First", Qt::green)));
    ASSERT_TRUE(Put(QStringLiteral("alpha.zip"), NamedTheme("Lower", Qt::green)));
    ASSERT_TRUE(Put(QStringLiteral("Gamma.zip"), QByteArray("not an archive")));
    // An upper-case .ZIP ending is not listed, as the expected map below shows.
    ASSERT_TRUE(Put(QStringLiteral("delta.ZIP"), NamedTheme("Upper case", Qt::blue)));
    ASSERT_TRUE(Put(QStringLiteral("notes.txt"), QByteArray("x")));
    // A file called only ".zip" has no base name, so it gives no key and is left out.
    ASSERT_TRUE(Put(QStringLiteral(".zip"), NamedTheme("No key", Qt::blue)));
    ASSERT_TRUE(Put(QStringLiteral("empty.zip"), QByteArray()));
    ASSERT_TRUE(QDir(gfx()).mkdir(QStringLiteral("folder.zip")));
    // A link to a readable archive is listed under its own name with its target's theme name. A
    // link to nothing is not listed, and neither is the folder named folder.zip.
    ASSERT_TRUE(QFile::link(gfx() + QStringLiteral("beta.zip"), gfx() + QStringLiteral("linked.zip")));
    ASSERT_TRUE(QFile::link(gfx() + QStringLiteral("missing"), gfx() + QStringLiteral("dangling.zip")));

    ListThemes();
    // Keys are file names without .zip. Values are the names the archives give, or the key itself
    // for Gamma and empty, whose bytes are not a readable archive.
    const QMap<QString, QString> expected = {
        {QStringLiteral("Alpha"), QStringLiteral("The First")}, {QStringLiteral("alpha"), QStringLiteral("Lower")},
        {QStringLiteral("beta"), QStringLiteral("Beta")},       {QStringLiteral("Gamma"), QStringLiteral("Gamma")},
        {QStringLiteral("empty"), QStringLiteral("empty")},     {QStringLiteral("linked"), QStringLiteral("Beta")},
    };
    EXPECT_EQ(ThemeList, expected);
    const QStringList order = {QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"),
                               QStringLiteral("empty"), QStringLiteral("Gamma"), QStringLiteral("linked")};
    // ThemeChoices sorts ignoring letter case yet keeps Alpha and alpha apart, Alpha first. The
    // map's own order would put Gamma before alpha.
    EXPECT_EQ(ThemeChoices(), order);
    for (int i = 0; i < order.size(); ++i) EXPECT_EQ(ThemeKeyAt(i), order.at(i));
    // An index outside 0..size-1 gives an empty key.
    EXPECT_EQ(ThemeKeyAt(-1), QString());
    EXPECT_EQ(ThemeKeyAt(order.size()), QString());
}

TEST_F(ThemeFolder, NoFolderNoThemes) {
    ConversionJob.programFolder = program.path() + QStringLiteral("/nowhere/");
    ListThemes();
    EXPECT_TRUE(ThemeList.isEmpty());
    EXPECT_TRUE(ThemeChoices().isEmpty());
    EXPECT_EQ(ThemeKeyAt(0), QString());
    const ImageSet before = MenuImages;
    ConversionSettings.interface.uiTheme = QStringLiteral("handdrawn");
    // With no themes listed there is nothing to fall back to, so the configured name stays and no
    // image changes.
    LoadThemeImages(true, true, true);
    EXPECT_EQ(ConversionSettings.interface.uiTheme, QStringLiteral("handdrawn"));
    EXPECT_EQ(MenuImages, before);
    // When no archive can be read for a key, the key itself serves as the name.
    EXPECT_EQ(ReadThemeName(QStringLiteral("handdrawn")), QStringLiteral("handdrawn"));
}

TEST_F(ThemeFolder, LoadsTheChosenTheme) {
    ASSERT_TRUE(Put(QStringLiteral("one.zip"), NamedTheme("One", Qt::red)));
    ASSERT_TRUE(Put(QStringLiteral("Two.zip"), NamedTheme("Two", Qt::green)));
    ListThemes();
    ConversionSettings.interface.uiTheme = QStringLiteral("one");
    LoadThemeImages(true, true, true);
    EXPECT_EQ(ConversionSettings.interface.uiTheme, QStringLiteral("one"));
    // Red comes only from one.zip's new_16.png, so it proves that the key "one" chose that
    // archive.
    EXPECT_EQ(MenuImages["New"].pixelColor(8, 8), QColor(Qt::red));
}

// Sorted ignoring case the list is alpha, mike, Zulu, so Zulu is last even though a case-sensitive
// order would put it first. Every configured value that is not a listed key, including paths and
// the empty string, is replaced by Zulu, and Zulu's green picture is loaded.
TEST_F(ThemeFolder, MissingThemeFallsBackToTheLastListed) {
    ASSERT_TRUE(Put(QStringLiteral("Zulu.zip"), NamedTheme("Zulu", Qt::green)));
    ASSERT_TRUE(Put(QStringLiteral("alpha.zip"), NamedTheme("Alpha", Qt::red)));
    ASSERT_TRUE(Put(QStringLiteral("mike.zip"), NamedTheme("Mike", Qt::blue)));
    ListThemes();
    for (const char* configured : {"gone", "", "../gfx/mike", "/etc/passwd", ".."}) {
        SCOPED_TRACE(configured);
        // Each round starts from the built-in images, so the green check cannot pass on the
        // previous round's load.
        LoadBuiltInImages();
        ConversionSettings.interface.uiTheme = QString::fromUtf8(configured);
        LoadThemeImages(true, true, true);
        EXPECT_EQ(ConversionSettings.interface.uiTheme, QStringLiteral("Zulu"));
        EXPECT_EQ(MenuImages["New"].pixelColor(8, 8), QColor(Qt::green));
    }
}

// A listed but unreadable chosen theme keeps its name, with no fallback to zz, and leaves every
// image as it was.
TEST_F(ThemeFolder, DamagedChosenThemeKeepsTheImages) {
    ASSERT_TRUE(Put(QStringLiteral("broken.zip"), QByteArray(300, 'x')));
    ASSERT_TRUE(Put(QStringLiteral("zz.zip"), NamedTheme("Last", Qt::red)));
    ListThemes();
    const ImageSet before = MenuImages;
    ConversionSettings.interface.uiTheme = QStringLiteral("broken");
    LoadThemeImages(true, true, true);
    EXPECT_EQ(ConversionSettings.interface.uiTheme, QStringLiteral("broken"));
    EXPECT_EQ(MenuImages, before);
}

// The share of the picture's pixels that are not fully transparent.
double CoveredShare(const QImage& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) covered += image.pixelColor(x, y).alpha() > 0;
    return double(covered) / (image.width() * image.height());
}

// The built-in pictures cover every key of every set at its size, and are
// drawn (not blank).
TEST(BuiltInImages, FillEverySetAtItsSize) {
    // 7 lies outside the mapped sizes, where the tool bar falls back to 16 pixels.
    for (const int32_t uiSize : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(uiSize);
        ConversionSettings.interface.uiSize = uiSize;
        LoadBuiltInImages();
        const int toolBar = ToolBarIconSize(uiSize);
        // References to each global set and its key list, with the side every picture in it must
        // have: buttons 64, menus 16, and the tool bar by UI size.
        const struct {
            const ImageSet& set;
            const QStringList& keys;
            int size;
        } sets[] = {{ButtonImages, ButtonImageKeys(), 64},
                    {MenuImages, MenuImageKeys(), 16},
                    {ToolBarImages, ToolBarImageKeys(), toolBar}};
        for (const auto& s : sets) {
            EXPECT_EQ(s.set.keys().size(), s.keys.size());
            for (const QString& key : s.keys) {
                SCOPED_TRACE(key.toStdString());
                const QImage image = s.set.value(key);
                EXPECT_EQ(image.size(), QSize(s.size, s.size));
                EXPECT_TRUE(image.hasAlphaChannel());
                const double covered = CoveredShare(image);
                // Between 15% and 97% covered, so both a blank picture and a filled square fail.
                EXPECT_GT(covered, 0.15);
                EXPECT_LT(covered, 0.97);
            }
        }
        EXPECT_EQ(AboutBanner.size(), QSize(360, 40));
        // Unlike the icons, the banner is opaque in every pixel.
        EXPECT_EQ(CoveredShare(AboutBanner), 1.0);
    }
    // The tool bar draws its own picture at each size, not the 16 enlarged.
    ConversionSettings.interface.uiSize = 4;
    LoadBuiltInImages();
    // The tool bar picture must differ from the 16-pixel menu picture scaled to 64, so it is drawn
    // at its own size.
    EXPECT_NE(ToolBarImages["New"], MenuImages["New"].scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The themes the build writes into gfx/ beside the executable.
class BundledTheme : public testing::TestWithParam<const char*> {};

TEST_P(BundledTheme, CarriesEveryPictureAtEverySize) {
    QByteArray archive;
    // RASTOC_TEST_GFX_FOLDER is a string literal naming the folder of the bundled archives; it
    // ends in a separator, since file names are appended straight to it.
    QFile file(QStringLiteral(RASTOC_TEST_GFX_FOLDER) + QString::fromUtf8(GetParam()) + QStringLiteral(".zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    archive = file.readAll();

    QString name;
    ASSERT_TRUE(ReadThemeArchiveName(archive, &name));
    // handdrawn.zip must call itself Hand-drawn, and the other parameter, flat, must be called
    // Flat.
    EXPECT_EQ(name, QString::fromUtf8(GetParam()) == QStringLiteral("handdrawn") ? QStringLiteral("Hand-drawn")
                                                                                 : QStringLiteral("Flat"));
    // Every key names a picture that is there and decodes at its size.
    const QString text = QString::fromUtf8(ExtractThemeEntries(archive, {"theme.cfg"}, 65536).value("theme.cfg"));
    // names collects every entry the config points to. sizes records the side each one must decode
    // to, keyed by the same entry name.
    QSet<QByteArray> names;
    QMap<QByteArray, int> sizes;
    const QString button = ReadThemeValue(text, QStringLiteral("Buttons"), QStringLiteral("Convert"));
    ASSERT_FALSE(button.isEmpty());
    // The button picture is named through ThemeImageName at 16, but it must decode at 64 pixels.
    names.insert(ThemeImageName(button, 16).toUtf8());
    sizes[ThemeImageName(button, 16).toUtf8()] = 64;
    for (const QString& key : MenuImageKeys()) {
        const QString value = ReadThemeValue(text, QStringLiteral("Icons"), key);
        ASSERT_FALSE(value.isEmpty()) << key.toStdString();
        // One [Icons] line serves the menu and every tool bar size, so each key needs a picture at
        // all five sides from 16 to 64.
        for (const int size : {16, 24, 32, 48, 64}) {
            names.insert(ThemeImageName(value, size).toUtf8());
            sizes[ThemeImageName(value, size).toUtf8()] = size;
        }
    }
    // Equal counts mean every named entry was found and stayed within ThemeLimits.entryBytes.
    const QHash<QByteArray, QByteArray> pictures = ExtractThemeEntries(archive, names, ThemeLimits.entryBytes);
    EXPECT_EQ(pictures.size(), names.size());
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(DecodeThemeImage(it.value()).size(), QSize(sizes[it.key()], sizes[it.key()]));
    }

    // Loaded, every set holds its keys at its size.
    for (const int32_t uiSize : {0, 2, 4}) {
        ConversionSettings.interface.uiSize = uiSize;
        LoadBuiltInImages();
        // Loaded over the built-ins at UI sizes 0, 2 and 4, each set must come out at its own
        // size.
        ASSERT_TRUE(LoadThemeArchiveImages(archive, true, true, true));
        for (const QString& key : ToolBarImageKeys())
            EXPECT_EQ(ToolBarImages[key].size(), QSize(ToolBarIconSize(uiSize), ToolBarIconSize(uiSize)));
        for (const QString& key : MenuImageKeys()) EXPECT_EQ(MenuImages[key].size(), QSize(16, 16));
        EXPECT_EQ(ButtonImages["Convert"].size(), QSize(64, 64));
    }
}

INSTANTIATE_TEST_SUITE_P(Gfx, BundledTheme, testing::Values("handdrawn", "flat"));

// Every menu picture in flat.zip must differ from the built-in one, so no key keeps the built-in
// image unnoticed.
TEST(BundledThemes, FlatDiffersFromTheBuiltInPictures) {
    QFile file(QStringLiteral(RASTOC_TEST_GFX_FOLDER "flat.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ConversionSettings.interface.uiSize = 2;
    LoadBuiltInImages();
    const ImageSet builtIn = MenuImages;
    ASSERT_TRUE(LoadThemeArchiveImages(file.readAll(), true, true, true));
    for (const QString& key : MenuImageKeys()) EXPECT_NE(MenuImages[key], builtIn[key]) << key.toStdString();
}

}  // namespace
