/*
 * Checks the rules behind the preferences window, each against a table of inputs and expected
 * outputs: colour hex texts and names, number and gamma parsing, clamping while typing, field and
 * list cleaning, the colour-correction and interface-refresh decisions, date values and the
 * watermark file filter. The fixture loads the default string table before each test.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <QTimeZone>
#include <limits>

#include "gui/preferences/preference_rules.h"
#include "strings/string_table.h"

namespace {
class PreferenceRules : public ::testing::Test {
protected:
    void SetUp() override { LoadStringTable(QString()); }
};
}  // namespace

TEST_F(PreferenceRules, ColorToHexWritesUpperCasePairs) {
    const struct {
        RgbColour colour;
        const char* hex;
    } cases[] = {
        {{0, 0, 0}, "000000"}, {{255, 128, 0}, "FF8000"}, {{10, 11, 12}, "0A0B0C"}, {{171, 205, 239}, "ABCDEF"}};
    for (const auto& c : cases) EXPECT_EQ(ColorToHex(c.colour), QLatin1String(c.hex));
}

TEST_F(PreferenceRules, ColorNameNamesNineteenColoursAndShowsTheRestInHex) {
    const struct {
        const char* hex;
        const char* name;
    } cases[] = {
        {"000000", "Black"},         {"C0C0C0", "Silver"},        {"808080", "Gray"},      {"FFFFFF", "White"},
        {"800000", "Maroon"},        {"FF0000", "Red"},           {"800080", "Purple"},    {"FF00FF", "Fuchsia"},
        {"008000", "Green"},         {"00FF00", "Lime"},          {"808000", "Olive"},     {"FFFF00", "Yellow"},
        {"000080", "Navy"},          {"0000FF", "Blue"},          {"008080", "Teal"},      {"00FFFF", "Aqua"},
        {"FF8000", "Orange"},        {"804000", "Brown"},         {"8000FF", "Violet"},    {"ff8000", "Orange"},
        {"123456", "Color #123456"}, {"abcdef", "Color #ABCDEF"}, {"FF80", "Color #FF80"},
    };
    // Matching ignores case ("ff8000" is Orange); an unnamed colour shows as "Color #" plus its
    // hex in upper case, and a text of the wrong length is shown as given, as "FF80" shows.
    for (const auto& c : cases) EXPECT_EQ(ColorName(QLatin1String(c.hex)), QLatin1String(c.name)) << c.hex;
}

TEST_F(PreferenceRules, WholeNumberReadsSignedDigitsAndSaturates) {
    // Surrounding spaces are ignored and one sign is allowed, but a stray character, a lone sign
    // or empty text gives 0; values past the 32-bit range saturate to its limits instead of
    // wrapping.
    const struct {
        const char* text;
        int32_t number;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {" 7 ", 7},
        {"-5", -5},
        {"+3", 3},
        {"12a", 0},
        {"-", 0},
        {"0042", 42},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(WholeNumber(QLatin1String(c.text)), c.number) << c.text;
    // ClampToRange pins a value into the closed range low..high.
    EXPECT_EQ(ClampToRange(150, 1, 100), 100);
    EXPECT_EQ(ClampToRange(-150, -100, 100), -100);
    EXPECT_EQ(ClampToRange(50, 1, 100), 50);
}

TEST_F(PreferenceRules, GammaPositionsAndTexts) {
    // The position is the gamma times 100, rounded: 2.226 gives 223 and 0.014 gives 1. Positions
    // are held to 1..999, so 0, negatives and unreadable text give 1 (0.01) and 12 gives 999
    // (9.99). GammaText shows the position divided by 100 with two decimals.
    const struct {
        const char* typed;
        int32_t position;
        const char* shown;
    } cases[] = {
        {"1.5", 150, "1.50"},   {"0", 1, "0.01"},  {"12", 999, "9.99"}, {"1", 100, "1.00"},     {"0.014", 1, "0.01"},
        {"2.226", 223, "2.23"}, {"-3", 1, "0.01"}, {"abc", 1, "0.01"},  {" 2.2 ", 220, "2.20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int32_t position = GammaPositionFromText(QLatin1String(c.typed));
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(GammaText(position), QLatin1String(c.shown));
    }
    EXPECT_EQ(GammaPositionOf(1.0f), 100);
    EXPECT_EQ(GammaPositionOf(2.2f), 220);
    EXPECT_EQ(GammaPositionOf(20.0), 999);
    // NaN maps to the lowest position.
    EXPECT_EQ(GammaPositionOf(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST_F(PreferenceRules, ClampWhileTypingWaitsForDigitsThatCouldStillFit) {
    // True means clamp now. A value above high is clamped, and so is one below low without
    // decimals (0 in 1..255, -5 in 0..360). With decimals, 0 below a low of 0.01 is left alone,
    // since digits after a point can still bring it into range; values inside the range are never
    // clamped.
    const struct {
        double typed, low, high;
        bool decimals, clamp;
    } cases[] = {
        {150, 1, 100, false, true},   {50, 1, 100, false, false},     {0, 1, 255, false, true},
        {-5, 0, 360, false, true},    {-50, -100, 100, false, false}, {-150, -100, 100, false, true},
        {0, 0.01, 9.99, true, false}, {12, 0.01, 9.99, true, true},   {0.5, 0.01, 9.99, true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampWhileTyping(c.typed, c.low, c.high, c.decimals), c.clamp) << c.typed;
}

TEST_F(PreferenceRules, FieldTextsAndLists) {
    // Outer spaces and any tab or line break inside are removed; the % markers of a file-name
    // template pass through unchanged.
    EXPECT_EQ(CleanFieldText(QStringLiteral("  a\tb\r\nc  ")), QStringLiteral("abc"));
    EXPECT_EQ(CleanFieldText(QStringLiteral("%filename%.%ext%")), QStringLiteral("%filename%.%ext%"));
    // Entries are trimmed, and an empty one between two commas is dropped; an empty string gives
    // an empty list.
    EXPECT_EQ(ListEntries(QStringLiteral(" Arial , Tahoma,,Verdana ")), QStringList({"Arial", "Tahoma", "Verdana"}));
    EXPECT_EQ(ListEntries(QString()), QStringList());
    // Appending to an empty list adds no leading comma.
    EXPECT_EQ(AppendListEntry(QString(), QStringLiteral("123456")), QStringLiteral("123456"));
    EXPECT_EQ(AppendListEntry(QStringLiteral("000000"), QStringLiteral("123456")), QStringLiteral("000000,123456"));
    const struct {
        const char* stored;
        const char* normalised;
    } delimiters[] = {{"TAB", "\t"}, {"Space", " "}, {"crlf", "\r\n"}, {";", ";"}, {"tabs", "tabs"}};
    for (const auto& d : delimiters)
        EXPECT_EQ(NormalisedDelimiter(QLatin1String(d.stored)), QLatin1String(d.normalised)) << d.stored;
}

TEST_F(PreferenceRules, ColourCorrectionAndInterfaceRefresh) {
    // Correction is needed once either of the first two values is non-zero, the gamma differs from
    // 1 (1.01 already counts) or the flag is set.
    EXPECT_FALSE(NeedsColourCorrection(0, 0, 1.0, false));
    EXPECT_TRUE(NeedsColourCorrection(1, 0, 1.0, false));
    EXPECT_TRUE(NeedsColourCorrection(0, -1, 1.0, false));
    EXPECT_TRUE(NeedsColourCorrection(0, 0, 1.01f, false));
    EXPECT_TRUE(NeedsColourCorrection(0, 0, 1.0, true));

    const struct {
        int32_t request;
        bool size, theme;
        int32_t after;
    } cases[] = {
        {0, false, false, 0}, {0, true, false, 2}, {0, false, true, 1}, {0, true, true, 1}, {2, false, false, 2}};
    for (const auto& c : cases) EXPECT_EQ(InterfaceRefreshAfter(c.request, c.size, c.theme), c.after);
}

TEST_F(PreferenceRules, DateValuesAreWallClockReadingsWithoutAZone) {
    const QTimeZone utc = QTimeZone::utc();
    const struct {
        int32_t value;
        QDateTime shown;
    } cases[] = {
        {0, QDateTime(QDate(1970, 1, 1), QTime(0, 0), utc)},
        {1700000045, QDateTime(QDate(2023, 11, 14), QTime(22, 14, 5), utc)},
        {std::numeric_limits<int32_t>::max(), QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7), utc)},
        {-86400, QDateTime(QDate(1969, 12, 31), QTime(0, 0), utc)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WallClockOf(c.value), c.shown);
        EXPECT_EQ(DateValueOf(c.shown), c.value);
        // A reading in another zone is taken by its clock fields.
        const QDateTime elsewhere(c.shown.date(), c.shown.time(), QTimeZone(5 * 3600));
        EXPECT_EQ(DateValueOf(elsewhere), c.value);
    }
    // The latest reading is the one for the largest 32-bit value, and a later time is capped to
    // that value instead of overflowing.
    EXPECT_EQ(LatestWallClock().date(), QDate(2038, 1, 19));
    EXPECT_EQ(DateValueOf(QDateTime(QDate(2040, 1, 1), QTime(0, 0), utc)), std::numeric_limits<int32_t>::max());

    // Minutes are what the field shows; the same minute keeps the stored seconds.
    EXPECT_EQ(EditedDateValue(1700000045, 1700000040), 1700000045);
    EXPECT_EQ(EditedDateValue(1700000045, 1700000045 + 60), 1700000045 + 60);
    EXPECT_EQ(EditedDateValue(-30, -60), -30);
    EXPECT_EQ(EditedDateValue(-30, 0), 0);
}

TEST_F(PreferenceRules, WatermarkImageFilterListsItsFormatsInOrder) {
    // The stored filter is pipe-separated pairs of a title and semicolon-separated patterns.
    EXPECT_EQ(WatermarkImageFilter(),
              QStringLiteral("All Supported Files|*.jpg;*.jpeg;*.jpe;*.jif;*.png;*.bmp;*.rle;*.dib|JPEG "
                             "File|*.jpg;*.jpeg;*.jpe;*.jif|Portable Network Graphics|*.png|Windows or OS/2 "
                             "Bitmap|*.bmp;*.rle;*.dib|All Files (*.*)|*.*"));
    // QtNameFilters turns each pair into Qt's "Title (patterns)" form with spaces between the
    // patterns, keeping the order.
    EXPECT_EQ(QtNameFilters(WatermarkImageFilter()),
              QStringList({"All Supported Files (*.jpg *.jpeg *.jpe *.jif *.png *.bmp *.rle *.dib)",
                           "JPEG File (*.jpg *.jpeg *.jpe *.jif)", "Portable Network Graphics (*.png)",
                           "Windows or OS/2 Bitmap (*.bmp *.rle *.dib)", "All Files (*.*)"}));
}
