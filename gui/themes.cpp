/*
 * Finds theme archives in the program's "gfx/" folder, reads their display names from "theme.cfg",
 * and loads their PNG pictures into the button, menu and tool-bar image sets. ListThemes fills
 * ThemeList from the folder. ThemeChoices and ThemeKeyAt give a case-insensitive order of its
 * keys, which LoadThemeImages falls back on. Each archive is first listed with ListThemeArchive,
 * and only entries that the listing shows within the size limits are extracted. ReadThemeValue is
 * a small INI-style reader used both for the name and for the picture entries.
 */
#include "gui/themes.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "batch/job.h"
#include "gui/image_sets.h"
#include "gui/theme_archive.h"
#include "platform/file_head.h"
#include "platform/file_size.h"
#include "platform/folder_files.h"
#include "platform/native_text.h"
#include "settings/settings.h"

// Filled by ListThemes, with case-sensitive archive names as keys.
QMap<QString, QString> ThemeList;

namespace {
// Matched byte for byte against entry names, so "Theme.cfg" is not found.
const QByteArray kConfigEntry = QByteArrayLiteral("theme.cfg");
// Only so many bytes of "theme.cfg" are read for the display name.
constexpr int kNameBytes = 255;
// More files than this in the theme folder are not looked at.
constexpr int kMostThemeFiles = 1000;

// Ties in case-insensitive order fall back to a case-sensitive compare, so "B" comes before "b"
// and the order does not depend on the order the keys arrive in.
bool ComesBefore(const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

// A key that cannot name an archive in the theme folder: nothing is
// looked for outside it.
bool IsUsableKey(const QString& key) {
    return !key.isEmpty() && !key.contains(u'/') && !key.contains(QChar(0)) && key != QStringLiteral(".") &&
           key != QStringLiteral("..");
}

QString ArchivePath(const QString& key) {
    return ThemeFolder() + key + QStringLiteral(".zip");
}

bool ArchiveExists(const QString& key) {
    return IsUsableKey(key) && FileSize(ArchivePath(key)) >= 0;
}

// The text of "theme.cfg" bytes: up to the first zero byte, in the system's
// code page.
QString ConfigText(QByteArray bytes) {
    // A zero byte ends the text, so any bytes after it are never decoded.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return DecodeNativeText(bytes);
}

// Strips only c, and only at both ends: "xxAxBxx" with 'x' gives "AxB".
QString TrimAtEnds(QString text, QChar c) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == c) ++begin;
    while (end > begin && text.at(end - 1) == c) --end;
    return text.mid(begin, end - begin);
}

// One image set as a theme fills it: its section, the picture size the
// entry names carry, and the size the images are kept at.
struct SetLoad {
    ImageSet* set;
    const QStringList* keys;
    QString section;
    // Button entries carry 16 in their names but are kept at 64 pixels. Menus use 16 for both
    // sizes, and the tool bar uses its current icon size for both.
    int nameSize;
    int keptSize;
};
}  // namespace

QString ThemeFolder() {
    return ConversionJob.programFolder + QStringLiteral("gfx/");
}

// Example: "open" at size 16 gives "open_16.png", and "pic.PNG" is returned as it is.
QString ThemeImageName(const QString& value, int size) {
    if (value.contains(QStringLiteral(".png"), Qt::CaseInsensitive)) return value;
    return value + u'_' + QString::number(size) + QStringLiteral(".png");
}

QString ReadThemeValue(const QString& text, const QString& section, const QString& key) {
    const QString header = u'[' + section + u']';
    const qsizetype start = text.indexOf(header, 0, Qt::CaseInsensitive);
    if (start < 0) return QString();
    // The section runs from its header to the next '[' after it, or to the end of the text.
    qsizetype end = text.indexOf(u'[', start + 1);
    if (end < 0) end = text.size();
    // A key counts only at the start of a line following "\r\n", matched as a prefix without
    // regard to case, and the first such line inside the section wins. A last line with no closing
    // "\r\n" gives nothing.
    const qsizetype hit = text.indexOf(QStringLiteral("\r\n") + key, start, Qt::CaseInsensitive);
    if (hit < start + header.size() || hit >= end) return QString();
    const qsizetype lineStart = hit + 2;
    const qsizetype lineEnd = text.indexOf(QStringLiteral("\r\n"), lineStart);
    if (lineEnd < 0) return QString();
    const QString line = text.mid(lineStart, lineEnd - lineStart);
    const qsizetype first = line.indexOf(u'=');
    if (first < 0) return QString();
    const qsizetype second = line.indexOf(u'=', first + 1);
    // The value runs from the first '=' to a second '=' or the line's end. It is then stripped of
    // spaces, tabs, CR and LF, in that order. Example: "[Theme]\r\nName = Blue \r\n" gives "Blue".
    QString value = line.mid(first + 1, second < 0 ? -1 : second - first - 1);
    for (const QChar c : {QChar(u' '), QChar(u'\t'), QChar(u'\r'), QChar(u'\n')}) value = TrimAtEnds(value, c);
    return value;
}

bool ReadThemeArchiveName(const QByteArray& archive, QString* name) {
    ThemeEntryTable table;
    if (!ListThemeArchive(archive, &table)) return false;
    QByteArray head;
    // Entries of size 0 are not in the table, so an empty or absent theme.cfg leaves head empty
    // and the name becomes empty.
    if (table.contains(kConfigEntry))
        head = ExtractThemeEntries(archive, {kConfigEntry}, kNameBytes, true).value(kConfigEntry);
    *name = ReadThemeValue(ConfigText(head), QStringLiteral("Theme"), QStringLiteral("Name"));
    return true;
}

QString ReadThemeName(const QString& key) {
    // Only an unusable key, an unreadable file or bytes that are not a ZIP keep the key as the
    // name; a readable archive with no Name gives an empty name.
    QString name = key;
    QByteArray archive;
    if (IsUsableKey(key) && ReadRegularFileUpTo(ArchivePath(key), ThemeLimits.archiveBytes, &archive))
        ReadThemeArchiveName(archive, &name);
    return name;
}

void ListThemes() {
    ThemeList.clear();
    const QString suffix = QStringLiteral(".zip");
    // At most kMostThemeFiles names are read. The ".zip" match is case-sensitive, and a file named
    // only ".zip" is skipped.
    for (const QString& file : RegularFileNames(ThemeFolder(), kMostThemeFiles)) {
        if (!file.endsWith(suffix) || file.size() == suffix.size()) continue;
        const QString key = file.chopped(suffix.size());
        ThemeList.insert(key, ReadThemeName(key));
    }
}

QStringList ThemeChoices() {
    QStringList keys = ThemeList.keys();
    std::sort(keys.begin(), keys.end(), ComesBefore);
    return keys;
}

QString ThemeKeyAt(int index) {
    const QStringList keys = ThemeChoices();
    return index >= 0 && index < keys.size() ? keys.at(index) : QString();
}

bool LoadThemeArchiveImages(const QByteArray& archive, bool buttons, bool menus, bool toolBar) {
    ThemeEntryTable table;
    if (!ListThemeArchive(archive, &table)) return false;
    QString text;
    // A missing theme.cfg reads as size 0 here and passes. The extraction then finds nothing,
    // every value below is empty, and no image changes.
    if (table.value(kConfigEntry) <= ThemeLimits.entryBytes)
        text = ConfigText(ExtractThemeEntries(archive, {kConfigEntry}, ThemeLimits.entryBytes).value(kConfigEntry));

    const int toolBarSize = ToolBarIconSize(ConversionSettings.interface.uiSize);
    QList<SetLoad> loads;
    if (buttons) loads.append({&ButtonImages, &ButtonImageKeys(), QStringLiteral("Buttons"), 16, 64});
    if (menus) loads.append({&MenuImages, &MenuImageKeys(), QStringLiteral("Icons"), 16, 16});
    // Menus and tool bar read the same "Icons" section with different name sizes, so one key may
    // name two entries.
    if (toolBar) loads.append({&ToolBarImages, &ToolBarImageKeys(), QStringLiteral("Icons"), toolBarSize, toolBarSize});

    // The keys each entry serves: one line under "Icons" names a picture
    // for the menus and another for the tool bar, and two keys may share
    // one picture. A key without a value keeps its image.
    struct Use {
        const SetLoad* load;
        QString key;
    };
    QHash<QByteArray, QList<Use>> uses;
    for (const SetLoad& load : loads) {
        for (const QString& key : *load.keys) {
            const QString value = ReadThemeValue(text, load.section, key);
            if (value.isEmpty()) continue;
            const QByteArray entry = EncodeNativeText(ThemeImageName(value, load.nameSize));
            // An entry absent from the listing reads as size 0 and is skipped, as is one above
            // entryBytes.
            const qint64 size = table.value(entry);
            // &load points into loads, which is not changed again, so the pointer stays valid
            // through the visit.
            if (size > 0 && size <= ThemeLimits.entryBytes) uses[entry].append({&load, key});
        }
    }
    // One picture at a time: extracted, decoded, handed to its keys, freed.
    const QList<QByteArray> names = uses.keys();
    // Each entry is read and decoded once, even when several keys use it.
    VisitThemeEntries(archive, QSet<QByteArray>(names.begin(), names.end()), ThemeLimits.entryBytes,
                      [&uses](const QByteArray& name, const QByteArray& png) {
                          const QImage image = DecodeThemeImage(png);
                          if (image.isNull()) return;
                          for (const Use& use : uses.value(name)) {
                              // Example: a 32 by 32 picture used for a button is scaled to 64 by
                              // 64, while one already at the kept size is stored unscaled.
                              const int side = use.load->keptSize;
                              (*use.load->set)[use.key] =
                                  image.size() == QSize(side, side)
                                      ? image
                                      : image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                          }
                      });
    // True even when no image was replaced.
    return true;
}

void LoadThemeImages(bool buttons, bool menus, bool toolBar) {
    QString& theme = ConversionSettings.interface.uiTheme;
    // A missing archive switches "UI Theme" itself to the last key in ThemeChoices order. With no
    // themes listed, the setting stays as it is and the read below fails.
    if (!ArchiveExists(theme) && !ThemeList.isEmpty()) theme = ThemeChoices().constLast();
    QByteArray archive;
    // An unusable key or an unreadable archive leaves every image as it was.
    if (!IsUsableKey(theme) || !ReadRegularFileUpTo(ArchivePath(theme), ThemeLimits.archiveBytes, &archive)) return;
    LoadThemeArchiveImages(archive, buttons, menus, toolBar);
}
