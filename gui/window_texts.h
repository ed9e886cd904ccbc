/*
 * Thin lookups of window texts. Each helper passes its fixed group name and the key to GetString,
 * with the key's bytes read as Latin-1.
 */
#pragma once
#include <QLatin1String>
#include <QString>

#include "strings/string_table.h"

// The window's texts by their group in the string table.
inline QString MsgString(const char* key) {
    return GetString(QStringLiteral("Msg"), QLatin1String(key));
}
inline QString DialogString(const char* key) {
    return GetString(QStringLiteral("Dialog"), QLatin1String(key));
}
inline QString GeneralString(const char* key) {
    return GetString(QStringLiteral("General"), QLatin1String(key));
}
inline QString MenuString(const char* key) {
    return GetString(QStringLiteral("Menu"), QLatin1String(key));
}
inline QString PreferencesString(const char* key) {
    return GetString(QStringLiteral("Preferences"), QLatin1String(key));
}
