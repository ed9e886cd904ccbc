/*
 * Applies the CLI group of a profile file to the settings as profile-source long options, line by
 * line in file order, so a later key overrides an earlier one. An empty path or an unreadable file
 * gives false, and a file without the group gives true with nothing applied. Keys that are no long
 * option are passed over, because ApplyLongOption's result is not checked.
 */
#include "app/profile.h"

#include "app/long_options.h"
#include "settings/ini.h"

namespace {

// Only a-z change, so letters outside ASCII stay as written.
QString AsciiUpper(const QString& text) {
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return upper;
}

QString WithoutOuterQuotes(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u'"') ++start;
    while (end > start && text[end - 1] == u'"') --end;
    return text.mid(start, end - start);
}

}  // namespace

bool ApplyProfile(const QString& path) {
    if (path.isEmpty()) return false;
    IniDocument document;
    if (!ReadIniFile(path, &document)) return false;
    const IniGroup* group = FindIniGroup(document, QStringLiteral("CLI"));
    if (!group) return true;
    for (const IniLine& line : group->lines) {
        const QString name = AsciiUpper(line.key);
        QString value = TrimBlanks(line.value);
        // Only the mask loses its quotes; other texts keep them as written.
        if (LongOptionSetting(name, OptionSource::Profile) == SettingId::FilenameMask)
            value = WithoutOuterQuotes(value);
        ApplyLongOption(name, value, OptionSource::Profile);
    }
    return true;
}
