#pragma once
#include <QByteArray>
#include <QString>

// The configuration file of window mode: "config.ini" in the per-user
// settings folder ($XDG_CONFIG_HOME or ~/.config, then Tolvane/rastoc/),
// whose two folders are created when missing.
QString ConfigFilePath();

// How a load found the file.
enum class ConfigFileState {
    Read,
    NotOpened,  // missing or not readable by this user
    Refused,    // not a regular file, larger than any real one, or a read failed
};

// Reads the file into ConversionSettings. When it cannot be opened or is
// refused the window defaults apply instead; either way the version upgrades
// and the delimiter words are applied afterwards. True when the file was read.
bool LoadConfigFrom(const QString& path, ConfigFileState* state = nullptr);
// Writes ConversionSettings to the file through a temporary file, so a
// failed save keeps the old file as it was. True when the file was written.
bool SaveConfigTo(const QString& path);
// The file bytes that SaveConfigTo writes for the current settings.
QByteArray ConfigFileBytes();

// The same at ConfigFilePath(); failures are silent. A file that LoadConfig
// refused is left alone: SaveConfig writes nothing for the rest of the
// session, so a settings file that is something else is never replaced.
void LoadConfig();
void SaveConfig();
