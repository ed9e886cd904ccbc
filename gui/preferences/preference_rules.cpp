/*
 * Value rules behind the preferences pages: colour texts to hex and to names, field text to
 * clamped whole numbers, gamma positions to and from text, list and delimiter texts, date values
 * to UTC wall-clock readings and back, and the watermark picker's filter string. The functions
 * take values and return values and keep no state of their own. ClampToRange is the common clamp
 * that WholeNumber, GammaPositionOf and DateValueOf pass through, and QtNameFilters reads the
 * "|"-joined pairs that WatermarkImageFilter builds.
 */
#include "gui/preferences/preference_rules.h"
#include "gui/window_texts.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

#include "strings/string_table.h"

namespace {

// Each hex text is six upper-case digits, so ColorName can compare it with an upper-cased input;
// the key is looked up through PreferencesString for the shown name.
struct NamedColour {
    const char* hex;
    const char* key;  // "Preferences" string
};
constexpr NamedColour kNamedColours[] = {
    {"000000", "Black"}, {"C0C0C0", "Silver"}, {"808080", "Gray"},    {"FFFFFF", "White"},  {"800000", "Maroon"},
    {"FF0000", "Red"},   {"800080", "Purple"}, {"FF00FF", "Fuchsia"}, {"008000", "Green"},  {"00FF00", "Lime"},
    {"808000", "Olive"}, {"FFFF00", "Yellow"}, {"000080", "Navy"},    {"0000FF", "Blue"},   {"008080", "Teal"},
    {"00FFFF", "Aqua"},  {"FF8000", "Orange"}, {"804000", "Brown"},   {"8000FF", "Violet"},
};

}  // namespace

// Width 2 with '0' padding keeps every channel two digits: red 10, green 255 and blue 0 give
// "0AFF00" after toUpper.
QString ColorToHex(const RgbColour& colour) {
    return QStringLiteral("%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The match is exact after upper-casing, so "ff8000" names Orange, but " FF8000" or a three-digit
// form falls through to the "Color #" label.
QString ColorName(const QString& hex) {
    const QString upper = hex.toUpper();
    for (const NamedColour& named : kNamedColours)
        if (upper == QLatin1String(named.hex)) return PreferencesString(named.key);
    return PreferencesString("Color") + QStringLiteral(" #") + upper;
}

int32_t WholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == u'-' || trimmed.at(i) == u'+')) negative = trimmed.at(i++) == u'-';
    // Empty text or a bare sign with no digits gives 0.
    if (i == trimmed.size()) return 0;
    int64_t value = 0;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c < u'0' || c > u'9') return 0;
        // Capping at 2^32 after each digit keeps the int64 from overflowing on long digit runs
        // while staying past both int32 ends, so "99999999999" clamps to 2147483647 and
        // "-99999999999" to -2147483648.
        value = std::min<int64_t>(value * 10 + (c.unicode() - u'0'), int64_t{1} << 32);
    }
    return ClampToRange(negative ? -value : value, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max());
}

int32_t ClampToRange(int64_t value, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

int32_t GammaPositionOf(double gamma) {
    // Infinity and NaN give the lowest position.
    if (!std::isfinite(gamma)) return kGammaLowest;
    // The pre-clamp to ±1e9 keeps llround within range for huge values; a gamma of 1.5 gives 150,
    // 12 gives 1200 and clamps to 999, and 0 or a negative gamma clamps to 1.
    return ClampToRange(std::llround(std::clamp(gamma * 100.0, -1e9, 1e9)), kGammaLowest, kGammaHighest);
}

QString GammaText(int32_t position) {
    // Position 150 shows as "1.50".
    return QString::number(position / 100.0, 'f', 2);
}

int32_t GammaPositionFromText(const QString& text) {
    bool ok = false;
    const double gamma = text.trimmed().toDouble(&ok);
    return ok ? GammaPositionOf(gamma) : kGammaLowest;
}

// With low 10 and high 100, a typed 5 returns false because "50" may follow, 150 returns true, and
// -3 returns true.
bool ClampWhileTyping(double typed, double low, double high, bool decimals) {
    if (typed > high) return true;
    if (typed >= low) return false;
    // Below the range: more digits move a positive number away from zero, so
    // only a negative number or a zero that no decimal can follow is settled.
    return typed < 0 || (!decimals && low > 0 && typed == 0);
}

QString CleanFieldText(const QString& text) {
    QString cleaned = text.trimmed();
    cleaned.remove(u'\t');
    cleaned.remove(u'\r');
    cleaned.remove(u'\n');
    return cleaned;
}

// Splitting on commas alone means "a, ,b," yields just "a" and "b".
QStringList ListEntries(const QString& list) {
    QStringList entries;
    for (const QString& part : list.split(u','))
        if (!part.trimmed().isEmpty()) entries << part.trimmed();
    return entries;
}

QString AppendListEntry(const QString& list, const QString& entry) {
    // No trimming or duplicate check is done here; an empty list takes the entry with no leading
    // comma.
    return list.isEmpty() ? entry : list + u',' + entry;
}

QString NormalisedDelimiter(const QString& delimiter) {
    const QString word = delimiter.toLower();
    if (word == QLatin1String("tab")) return QStringLiteral("\t");
    if (word == QLatin1String("space")) return QStringLiteral(" ");
    if (word == QLatin1String("crlf")) return QStringLiteral("\r\n");
    // Any other text is returned unchanged, its case kept.
    return delimiter;
}

bool NeedsColourCorrection(int32_t brightness, int32_t contrast, double gamma, bool invert) {
    // The comparison with 1.0 is exact: any other gamma, even 1.0001, turns correction on.
    return brightness != 0 || contrast != 0 || gamma != 1.0 || invert;
}

int32_t InterfaceRefreshAfter(int32_t request, bool sizeChanged, bool themeChanged) {
    // A theme change outranks an icon-size change, which outranks the incoming request.
    if (themeChanged) return 1;
    if (sizeChanged) return 2;
    return request;
}

QDateTime WallClockOf(int32_t dateValue) {
    return QDateTime::fromSecsSinceEpoch(dateValue, QTimeZone::utc());
}

int32_t DateValueOf(const QDateTime& wallClock) {
    // The date and time are reread as UTC whatever zone the given value carries, so its clock
    // reading, not its instant, becomes the stored value.
    const QDateTime reading(wallClock.date(), wallClock.time(), QTimeZone::utc());
    return ClampToRange(reading.toSecsSinceEpoch(), std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max());
}

QDateTime EarliestWallClock() {
    return WallClockOf(std::numeric_limits<int32_t>::min());
}

QDateTime LatestWallClock() {
    return WallClockOf(std::numeric_limits<int32_t>::max());
}

int32_t EditedDateValue(int32_t stored, int32_t shown) {
    // Floor division by 60 that also holds for negatives: -1 maps to minute -1, not 0; stored 125
    // and shown 120 both fall in minute 2, so 125 is kept.
    const auto minute = [](int32_t value) { return (int64_t{value} - ((int64_t{value} % 60 + 60) % 60)) / 60; };
    return minute(stored) == minute(shown) ? stored : shown;
}

QString WatermarkImageFilter() {
    const QString jpeg = QStringLiteral("*.jpg;*.jpeg;*.jpe;*.jif");
    const QString png = QStringLiteral("*.png");
    const QString bmp = QStringLiteral("*.bmp;*.rle;*.dib");
    const QString dialog = QStringLiteral("Dialog");
    // Description and pattern list alternate, joined by "|", with patterns within one entry joined
    // by ";"; QtNameFilters depends on this layout.
    return GetString(dialog, QStringLiteral("All Supported Files")) + u'|' + jpeg + u';' + png + u';' + bmp +
           QStringLiteral("|JPEG File|") + jpeg + QStringLiteral("|Portable Network Graphics|") + png +
           QStringLiteral("|Windows or OS/2 Bitmap|") + bmp + u'|' + GetString(dialog, QStringLiteral("All Files")) +
           QStringLiteral(" (*.*)|*.*");
}

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Only whole pairs are read, so a trailing description without patterns is dropped; "JPEG
    // File|*.jpg;*.jpeg" becomes "JPEG File (*.jpg *.jpeg)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts.at(i + 1)).replace(u';', u' ');
        const QString shown = u'(' + patterns + u')';
        // A description that already shows its patterns keeps them as they are.
        filters << (parts.at(i).endsWith(shown) ? parts.at(i) : parts.at(i) + u' ' + shown);
    }
    return filters;
}
