#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

#include "settings/setting_table.h"

// The value of a setting in text, for comparing and for failure messages.
inline QString SettingText(SettingId id) {
    const SettingValue value = ReadSetting(id);
    switch (ValueKindOf(SettingRowOf(id).type)) {
        case SettingValueKind::Number:
            return QString::number(value.number);
        case SettingValueKind::Decimal:
            return QString::number(value.decimal, 'f', 6);
        case SettingValueKind::Text:
            return value.text;
    }
    return QString();
}

// "Group/Key" of a setting.
inline QString SettingName(const SettingRow& row) {
    return QStringLiteral("%1/%2").arg(QLatin1String(row.group), QLatin1String(row.key));
}

// Every setting as "Group/Key" to its value in text, for tests that check
// which settings an operation changed.
inline QMap<QString, QString> SettingsSnapshot() {
    QMap<QString, QString> values;
    for (const SettingRow& row : SettingTable()) values.insert(SettingName(row), SettingText(row.id));
    return values;
}

// The settings that differ from the snapshot, as "Group/Key=value", sorted.
inline QStringList SettingsChangedSince(const QMap<QString, QString>& before) {
    QStringList changes;
    const QMap<QString, QString> after = SettingsSnapshot();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value()) changes << it.key() + u'=' + it.value();
    changes.sort();
    return changes;
}
