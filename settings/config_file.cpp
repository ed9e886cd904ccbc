/*
 * Loads and saves the program's settings as an INI file, driven row by row by the setting table.
 * LoadConfigFrom resets the settings to defaults and applies each row's missing-key value. It then
 * reads every row over the current value and runs the version upgrades and delimiter words.
 * ConfigFileBytes writes each group's in-place rows and then its per-format rows. LoadConfig notes
 * a refused file in configRefused, and SaveConfig then writes nothing, so a device, an oversized
 * file or a failed read is not overwritten.
 */
#include "settings/config_file.h"

#include <cstring>

#include "platform/app_data_folder.h"
#include "settings/formats.h"
#include "settings/ini.h"
#include "settings/product.h"
#include "settings/setting_table.h"
#include "settings/settings.h"

namespace {

void ReadRow(const IniDocument& d, const SettingRow& row) {
    const QString group = QLatin1String(row.group);
    const QString key = QLatin1String(row.key);
    // Starting from the current value makes it the default, so a key the file lacks keeps what the
    // defaults or missingFromFile set.
    SettingValue value = ReadSetting(row.id);
    switch (ValueKindOf(row.type)) {
        case SettingValueKind::Number:
            value.number = IniReadInt(d, group, key, value.number);
            break;
        case SettingValueKind::Decimal:
            value.decimal = IniReadFloat(d, group, key, value.decimal);
            break;
        case SettingValueKind::Text:
            value.text = IniReadText(d, group, key, value.text);
            break;
    }
    WriteSetting(row.id, value);
}

void WriteRow(IniWriter* w, const SettingRow& row) {
    const QString key = QLatin1String(row.key);
    const SettingValue value = ReadSetting(row.id);
    switch (ValueKindOf(row.type)) {
        case SettingValueKind::Number:
            // FixedVersion rows always write CurrentConfigVersion, so a saved file carries the
            // current version whatever was loaded.
            IniWriteInt(w, key, row.written == ConfigWrite::FixedVersion ? CurrentConfigVersion : value.number);
            break;
        case SettingValueKind::Decimal:
            IniWriteFloat(w, key, value.decimal);
            break;
        case SettingValueKind::Text:
            IniWriteText(w, key, value.text);
            break;
    }
}

// The rows of one group: a stretch of the table.
std::span<const SettingRow> GroupAt(std::span<const SettingRow> table, size_t start) {
    // The stretch ends at the first row with another group name, so a group's rows must be
    // adjacent in the table or it is handled as two groups.
    size_t end = start;
    while (end < table.size() && std::strcmp(table[end].group, table[start].group) == 0) ++end;
    return table.subspan(start, end - start);
}

bool WrittenInPlace(const SettingRow& row) {
    switch (row.written) {
        case ConfigWrite::Always:
        case ConfigWrite::FixedVersion:
            return true;
        case ConfigWrite::WithWindowPosition:
            // Window-position rows are written only while saveWindowPosition is nonzero.
            return ConversionSettings.general.saveWindowPosition != 0;
        case ConfigWrite::Never:
        case ConfigWrite::PerInputFormat:
        case ConfigWrite::PerOutputFormat:
            return false;
    }
    return false;
}

// The group's per-format keys, format by format in list order.
void WriteFormatRows(IniWriter* w, std::span<const SettingRow> group, ConfigWrite kind, const QStringList& formats) {
    // Formats form the outer loop, so each format's keys stay together in the file.
    for (const QString& format : formats)
        for (const SettingRow& row : group)
            if (row.written == kind && format == QLatin1String(row.format)) WriteRow(w, row);
}

void ApplyUpgrades() {
    ConversionSettingsRecord& s = ConversionSettings;
    // A file older than 11 whose mask lacks %ext% gets ".%ext%" appended: "photo" becomes
    // "photo.%ext%".
    if (s.general.cfg < 11 && !s.advanced.filenameMask.contains(QLatin1String("%ext%")))
        s.advanced.filenameMask += QLatin1String(".%ext%");
    // Below 14, a nonzero rawLoadAs shifts up by two, so 1 becomes 3; zero stays.
    if (s.general.cfg < 14 && s.input.rawLoadAs != 0) s.input.rawLoadAs += 2;
}

// Set by LoadConfig when it refused the file; SaveConfig then keeps off it.
bool configRefused = false;

// A missing or unreadable file is NotOpened; a non-regular, too large or failed one is Refused.
ConfigFileState StateOf(SmallFileRead read) {
    switch (read) {
        case SmallFileRead::Read:
            return ConfigFileState::Read;
        case SmallFileRead::Missing:
        case SmallFileRead::CannotOpen:
            return ConfigFileState::NotOpened;
        case SmallFileRead::NotRegular:
        case SmallFileRead::TooLarge:
        case SmallFileRead::Failed:
            return ConfigFileState::Refused;
    }
    return ConfigFileState::Refused;
}

void ApplyDelimiterWords() {
    QString& delimiter = ConversionSettings.file.csvDelimiter;
    const QString word = delimiter.toLower();
    // Matched without regard to case: "TAB" gives a tab character; any other value stays as
    // written.
    if (word == QLatin1String("tab"))
        delimiter = QStringLiteral("\t");
    else if (word == QLatin1String("space"))
        delimiter = QStringLiteral(" ");
    else if (word == QLatin1String("crlf"))
        delimiter = QStringLiteral("\r\n");
}

}  // namespace

QString ConfigFilePath() {
    return AppDataFolder(QString::fromUtf8(MakerWord), QString::fromUtf8(ShortName)) + QStringLiteral("config.ini");
}

bool LoadConfigFrom(const QString& path, ConfigFileState* state) {
    IniDocument document;
    SmallFileRead read = SmallFileRead::Missing;
    const bool opened = ReadIniFile(path, &document, &read);
    if (state) *state = StateOf(read);
    LoadDefaultSettings(false);
    if (opened) {
        // A key the file lacks keeps its default, or the value its row gives instead.
        for (const SettingRow& row : SettingTable())
            if (row.missingFromFile) WriteSetting(row.id, {.number = *row.missingFromFile});
        for (const SettingRow& row : SettingTable()) ReadRow(document, row);
    }
    // Upgrades and delimiter words run whether or not the file opened.
    ApplyUpgrades();
    ApplyDelimiterWords();
    return opened;
}

QByteArray ConfigFileBytes() {
    IniWriter w;
    IniBegin(&w);
    const std::span<const SettingRow> table = SettingTable();
    for (size_t start = 0; start < table.size();) {
        const std::span<const SettingRow> group = GroupAt(table, start);
        IniWriteGroup(&w, QLatin1String(group.front().group));
        for (const SettingRow& row : group)
            if (WrittenInPlace(row)) WriteRow(&w, row);
        WriteFormatRows(&w, group, ConfigWrite::PerInputFormat, InputFormatList());
        WriteFormatRows(&w, group, ConfigWrite::PerOutputFormat, OutputFormatList());
        IniWriteComment(&w);
        start += group.size();
    }
    return w.bytes;
}

bool SaveConfigTo(const QString& path) {
    IniWriter w;
    w.bytes = ConfigFileBytes();
    return IniSaveFile(w, path);
}

void LoadConfig() {
    ConfigFileState state = ConfigFileState::NotOpened;
    LoadConfigFrom(ConfigFilePath(), &state);
    // Only a refused file blocks saving; a missing or unreadable one does not stop SaveConfig from
    // writing.
    configRefused = state == ConfigFileState::Refused;
}

void SaveConfig() {
    if (configRefused) return;
    SaveConfigTo(ConfigFilePath());
}
