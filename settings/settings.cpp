#include "settings/settings.h"

#include "platform/date_value.h"
#include "settings/setting_table.h"

ConversionSettingsRecord ConversionSettings;

int DefaultWindowX(int desktopWidth) {
    return 510 < desktopWidth ? (desktopWidth - 510) / 2 : 100;
}
int DefaultWindowY(int desktopHeight) {
    return 260 < desktopHeight ? (desktopHeight - 260) / 2 : 100;
}

void LoadDefaultSettings(bool commandLineMode) {
    const int32_t now = CurrentDateValue();
    for (const SettingRow& row : SettingTable())
        WriteSetting(row.id, DefaultSettingValue(row.id, commandLineMode, now));
}
