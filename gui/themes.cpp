// Placeholder: no theme is read yet, so the built-in images stay.
#include "gui/themes.h"

QMap<QString, QString> ThemeList;

void ListThemes() {
    ThemeList.clear();
}

QString ReadThemeName(const QString& key) {
    return key;
}

void LoadThemeImages(bool, bool, bool) {}

QString ReadThemeValue(const QString&, const QString&, const QString&) {
    return QString();
}

QStringList ThemeChoices() {
    return QStringList();
}

QString ThemeKeyAt(int) {
    return QString();
}
