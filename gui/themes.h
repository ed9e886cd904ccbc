#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// Themes are ZIP archives in the folder "gfx/" beside the program, each
// with a "theme.cfg" and PNG icons. Archives are untrusted: a damaged
// archive, an oversized entry or a picture claiming too large a size skips
// that image or that theme, and the built-in icons stay.

// Theme key (the archive's name without ".zip") to its display name.
extern QMap<QString, QString> ThemeList;

// Scans the theme folder and fills ThemeList.
void ListThemes();
// The display name in the theme's "theme.cfg", or the key itself.
QString ReadThemeName(const QString& key);
// Loads the images of the theme named by "UI Theme" into the sets whose
// flag is set; a key whose picture is missing or damaged keeps its image.
void LoadThemeImages(bool buttons, bool menus, bool toolBar);
// The value of a key in a section of a theme.cfg text, ignoring letter
// case; empty when absent. Pure.
QString ReadThemeValue(const QString& text, const QString& section, const QString& key);
// The theme keys sorted without regard to letter case, and the key at an
// index of that order (empty when there is none).
QStringList ThemeChoices();
QString ThemeKeyAt(int index);

// The folder of the theme archives: the program folder followed by "gfx/".
QString ThemeFolder();
// The archive entry an image value names: the value itself when it holds
// ".png" in any letter case, else the value, "_", the size and ".png".
QString ThemeImageName(const QString& value, int size);
// The display name in the "theme.cfg" of an archive held in memory (empty
// when it has none within its first 255 bytes). False, with the name left
// as it was, when the bytes do not open as an archive.
bool ReadThemeArchiveName(const QByteArray& archive, QString* name);
// Loads the images of an archive held in memory into the sets whose flag is
// set. False, with every image left as it was, when the archive is refused.
bool LoadThemeArchiveImages(const QByteArray& archive, bool buttons, bool menus, bool toolBar);
