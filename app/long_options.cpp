/*
 * Maps long option names to settings, for both the command line and profile files. A name is
 * looked up first in a short list of irregular entries, which may limit it to one source or also
 * set a switch. After that it is looked up among the setting table rows that carry an option name,
 * and every source accepts those. ApplyLongOption turns the value text into the row's kind of
 * value, writes the setting and then writes the switch, so "--WIDTH=800" sets the width to 800 and
 * the resize switch to 1. The number and decimal readers clamp text that is out of range instead
 * of failing.
 */
#include "app/long_options.h"

#include <cmath>
#include <limits>

#include "settings/ini.h"
#include "settings/keywords.h"
#include "settings/setting_table.h"

namespace {

// Which sources know a name.
enum Sources { Both = 3, CommandLineOnly = 1, ProfileOnly = 2 };

// What an option sets and which sources know it.
struct OptionEntry {
    // Upper case with its leading "--". It is compared with names the caller has already
    // upper-cased.
    const char* name;
    OptionValue value;
    SettingId setting;
    int32_t flagValue;              // what a flag stores
    std::optional<SettingId> also;  // a switch that the option sets as well
    // The value stored into also; it is 1 unless AlsoSets is given another.
    int32_t alsoValue;
    Sources sources;
};

// Every AlsoSets entry is known to both sources and stores 1 when the option is a flag.
constexpr OptionEntry AlsoSets(const char* name, OptionValue value, SettingId setting, SettingId also,
                               int32_t alsoValue = 1) {
    return {name, value, setting, 1, also, alsoValue, Both};
}

// The options that do more than set their row's field the row's way, or
// whose name depends on the source. Every other option is a column of its
// row in the setting table.
const OptionEntry irregularOptions[] = {
    AlsoSets("--ROTATION", OptionValue::Number, SettingId::ImageRotation, SettingId::DoImageRotation),
    AlsoSets("--WIDTH", OptionValue::Number, SettingId::ImageWidth, SettingId::DoImageResize),
    AlsoSets("--HEIGHT", OptionValue::Number, SettingId::ImageHeight, SettingId::DoImageResize),
    AlsoSets("--BRIGHTNESS", OptionValue::Number, SettingId::ImageBrightness, SettingId::DoImageColorCorrection),
    AlsoSets("--CONTRAST", OptionValue::Number, SettingId::ImageContrast, SettingId::DoImageColorCorrection),
    AlsoSets("--GAMMA", OptionValue::Decimal, SettingId::ImageGamma, SettingId::DoImageColorCorrection),
    AlsoSets("--INVERT", OptionValue::Flag, SettingId::ImageInvert, SettingId::DoImageColorCorrection),
    AlsoSets("--THRESHOLD", OptionValue::Number, SettingId::ImageThreshold, SettingId::DoImageThreshold),
    AlsoSets("--FR-SOLID-LEFT", OptionValue::Number, SettingId::SolidLeft, SettingId::DoFrame),
    AlsoSets("--FR-SOLID-RIGHT", OptionValue::Number, SettingId::SolidRight, SettingId::DoFrame),
    AlsoSets("--FR-SOLID-TOP", OptionValue::Number, SettingId::SolidTop, SettingId::DoFrame),
    AlsoSets("--FR-SOLID-BOTTOM", OptionValue::Number, SettingId::SolidBottom, SettingId::DoFrame),
    // The profile has always called this one by its watermark-style name.
    {"--FR-SOLID-OPACITY", OptionValue::Number, SettingId::SolidOpacity, 1, std::nullopt, 0, CommandLineOnly},
    {"--WM-SOLID-OPACITY", OptionValue::Number, SettingId::SolidOpacity, 1, std::nullopt, 0, ProfileOnly},
    // Whichever of text and image comes last decides the kind of watermark.
    AlsoSets("--WM-TEXT", OptionValue::Text, SettingId::WatermarkText, SettingId::DoWatermark, 1),
    AlsoSets("--WM-IMAGE", OptionValue::Text, SettingId::WatermarkImage, SettingId::DoWatermark, 2),
    {"--NO-SUBFOLDERS", OptionValue::Flag, SettingId::KeepSubfolders, 0, std::nullopt, 0, Both},
};

// Sources are bits. Both is 3, so either source passes it, while CommandLineOnly (1) masked with
// the profile bit (2) gives 0 and is refused.
bool Accepts(Sources sources, OptionSource source) {
    return sources & (source == OptionSource::CommandLine ? CommandLineOnly : ProfileOnly);
}

// The entry of a name from either table.
std::optional<OptionEntry> FindOption(const QString& upperName, OptionSource source) {
    // The irregular list is searched first, so its entry wins over a table row of the same name
    // for any source it accepts.
    for (const OptionEntry& o : irregularOptions)
        if (upperName == QLatin1String(o.name) && Accepts(o.sources, source)) return o;
    // Table rows are accepted from either source; they get flag value 1 and no switch.
    for (const SettingRow& row : SettingTable())
        if (row.option && upperName == QLatin1String(row.option))
            return OptionEntry{row.option, row.optionValue, row.id, 1, std::nullopt, 0, Both};
    return std::nullopt;
}

// Number reads "$10" as 16. Word looks the text up in the row's keyword table and gives 0 when the
// row has none. Text keeps the text as given. Flag and None ignore the text and store flagValue,
// so "--NO-SUBFOLDERS" stores 0.
SettingValue OptionSettingValue(const OptionEntry& option, const QString& value) {
    switch (option.value) {
        case OptionValue::Number:
            return {.number = ReadOptionNumber(value)};
        case OptionValue::Decimal:
            return {.decimal = ReadOptionDecimal(value)};
        case OptionValue::Word: {
            const std::optional<KeywordTable> table = SettingRowOf(option.setting).keywords;
            return {.number = table ? KeywordValue(*table, value) : 0};
        }
        case OptionValue::Text:
            return {.text = value};
        case OptionValue::Flag:
        case OptionValue::None:
            break;
    }
    return {.number = option.flagValue};
}

// 99 is above every base used, so any non-digit ends the number. Letters count only as hexadecimal
// digits, because their values 10..15 are never below base 10.
int DigitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return 99;
}

}  // namespace

// Irregular entries are filtered by source, while table rows are listed for both sources.
QStringList LongOptionNames(OptionSource source) {
    QStringList names;
    for (const OptionEntry& o : irregularOptions)
        if (Accepts(o.sources, source)) names << QLatin1String(o.name);
    for (const SettingRow& row : SettingTable())
        if (row.option) names << QLatin1String(row.option);
    return names;
}

OptionKind LongOptionKind(const QString& upperName, OptionSource source) {
    const std::optional<OptionEntry> option = FindOption(upperName, source);
    if (!option) return OptionKind::NotAnOption;
    // Any value kind other than Flag, None included, needs a value.
    return option->value == OptionValue::Flag ? OptionKind::Flag : OptionKind::Valued;
}

std::optional<SettingId> LongOptionSetting(const QString& upperName, OptionSource source) {
    const std::optional<OptionEntry> option = FindOption(upperName, source);
    return option ? std::optional<SettingId>(option->setting) : std::nullopt;
}

OptionResult ApplyLongOption(const QString& upperName, const QString& value, OptionSource source) {
    const std::optional<OptionEntry> option = FindOption(upperName, source);
    if (!option) return OptionResult::NotAnOption;
    WriteSetting(option->setting, OptionSettingValue(*option, value));
    // The switch is written after the setting itself. An option without a switch writes only the
    // one setting.
    if (option->also) WriteSetting(*option->also, {.number = option->alsoValue});
    return OptionResult::Applied;
}

QString OptionErrorText(OptionResult result) {
    return result == OptionResult::BadProfile ? QStringLiteral("Invalid profile file") : QString();
}

int32_t ReadOptionNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    // Only one sign is read. In "--5" the second "-" is not a digit, so the result is 0.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == u'%') {
        base = 2;
        ++i;
    }
    const uint64_t cap = uint64_t(1) << 32;  // anything past this is out of range either way
    uint64_t magnitude = 0;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
        magnitude = magnitude * uint64_t(base) + uint64_t(DigitValue(text[i]));
        // Clamping keeps magnitude well inside 64 bits however many digits follow. For example,
        // "99999999999" stops at 2^32 and returns the int32 maximum.
        if (magnitude > cap) magnitude = cap;
    }
    if (negative) {
        const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max()) + 1;
        // "-2147483648" has magnitude 2^31, equal to limit, and gives the minimum directly.
        // Smaller magnitudes are negated after the cast, so "-$FF" gives -255.
        return magnitude >= limit ? std::numeric_limits<int32_t>::min() : -int32_t(magnitude);
    }
    const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max());
    // A magnitude equal to the maximum also takes the maximum, which is the same number.
    return magnitude >= limit ? std::numeric_limits<int32_t>::max() : int32_t(magnitude);
}

float ReadOptionDecimal(const QString& text) {
    // The reading is held as a double so that values past the float range can be detected before
    // narrowing.
    const double reading = AtofLike(text);
    // A finite reading beyond the float range becomes an infinity of its sign: "1e39" gives
    // +infinity and "-1e39" gives -infinity. NaN and infinities pass through the cast unchanged.
    if (std::isfinite(reading) && std::fabs(reading) > std::numeric_limits<float>::max())
        return reading < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(reading);
}
