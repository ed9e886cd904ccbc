/*
 * Turns the job's state and the naming settings into file names. Placeholder values read the
 * global job and the local clock. The filename mask and the watermark text are expanded
 * placeholder by placeholder in one fixed order. Output and temporary paths join the output
 * folder, the optional subfolder and the generated name. Small helpers split a path into folder,
 * base name and extension.
 */
#include "batch/output_naming.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "batch/job.h"
#include "platform/date_value.h"
#include "platform/random.h"
#include "settings/settings.h"

namespace {

// Processing order of the placeholders: a value inserted by an earlier one
// may bring in text that a later one expands.
const char* const placeholderOrder[] = {
    "%filename%", "%filename[u]%", "%filename[l]%", "%filename[t]%", "%ext%", "%ext[u]%", "%ext[t]%", "%yyyy%", "%mm%",
    "%dd%",       "%hh%",          "%ii%",          "%ss%",          "%bpp%", "%width%",  "%height%", "%rnd%",  "%n%",
};

// "pHOTO" becomes "Photo"; an empty string is returned as is.
QString TitleCase(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

// Five digits with leading zeros; longer numbers keep their first five characters.
QString FiveDigits(int32_t value) {
    // 42 gives "00042". With truncation, 1234567 gives "12345".
    return QString::number(value).rightJustified(5, QLatin1Char('0'), true);
}

QString InputBaseName() {
    const QString& path = ConversionJob.currentInputPath;
    // "C:/in/photo.jpg" has the path part "C:/in/", which leaves "photo.jpg" and then "photo".
    return StripExtension(path.mid(PathPart(path).size()));
}

// The local clock fields: a date value is local wall-clock time read as UTC.
QDateTime LocalClock() {
    // Each date and time placeholder calls this again, so their fields come from separate reads of
    // the clock.
    return QDateTime::fromSecsSinceEpoch(CurrentDateValue(), Qt::UTC);
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The value of a placeholder (given in lower case); false for an unknown one.
bool PlaceholderValue(const QString& placeholder, QString* value) {
    const ConversionJobRecord& j = ConversionJob;
    // Matching is exact, so callers pass the lowered placeholder.
    if (placeholder == QLatin1String("%filename%"))
        *value = InputBaseName();
    else if (placeholder == QLatin1String("%filename[u]%"))
        *value = InputBaseName().toUpper();
    else if (placeholder == QLatin1String("%filename[l]%"))
        *value = InputBaseName().toLower();
    else if (placeholder == QLatin1String("%filename[t]%"))
        *value = TitleCase(InputBaseName());
    else if (placeholder == QLatin1String("%ext%"))
        *value = j.conversionType;
    else if (placeholder == QLatin1String("%ext[u]%"))
        *value = j.conversionType.toUpper();
    else if (placeholder == QLatin1String("%ext[t]%"))
        *value = TitleCase(j.conversionType);
    else if (placeholder == QLatin1String("%yyyy%"))
        *value = QString::number(LocalClock().date().year()).rightJustified(4, QLatin1Char('0'));
    else if (placeholder == QLatin1String("%mm%"))
        *value = TwoDigits(LocalClock().date().month());
    else if (placeholder == QLatin1String("%dd%"))
        *value = TwoDigits(LocalClock().date().day());
    else if (placeholder == QLatin1String("%hh%"))
        *value = TwoDigits(LocalClock().time().hour());
    else if (placeholder == QLatin1String("%ii%"))
        *value = TwoDigits(LocalClock().time().minute());
    else if (placeholder == QLatin1String("%ss%"))
        *value = TwoDigits(LocalClock().time().second());
    else if (placeholder == QLatin1String("%bpp%"))
        *value = QString::number(j.outputBitDepth);
    else if (placeholder == QLatin1String("%width%"))
        *value = QString::number(j.imageWidth);
    else if (placeholder == QLatin1String("%height%"))
        *value = QString::number(j.imageHeight);
    else if (placeholder == QLatin1String("%rnd%"))
        *value = FiveDigits(j.randomNumber);
    else if (placeholder == QLatin1String("%n%"))
        *value = FiveDigits(j.sequenceNumber);
    else
        return false;
    return true;
}

QString SubfolderPart() {
    // The subfolder is used only when "Keep Subfolders" is non-zero; otherwise files go straight
    // into the output folder.
    return ConversionSettings.advanced.keepSubfolders != 0 ? ConversionJob.currentSubfolder : QString();
}

// Position of the dot that starts the extension part, or -1.
qsizetype ExtensionDot(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0, as in ".hidden", gives no extension. So does a dot right after a slash,
    // as in "dir/.x".
    if (dot <= 0) return -1;
    const QChar before = name.at(dot - 1);
    if (before == QLatin1Char('/') || before == QLatin1Char('\\')) return -1;
    for (qsizetype i = dot + 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A slash or a space after the dot means the dot is not an extension dot: "a.b/c" and
        // "photo.my file" both give -1.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' ')) return -1;
    }
    return dot;
}

}  // namespace

QString ExtensionPart(const QString& name) {
    const qsizetype dot = ExtensionDot(name);
    if (dot < 0) return QString();
    QString extension = name.mid(dot + 1);
    // Text from the first double quote on is cut off, so 'x.jpg"' yields "jpg".
    const qsizetype quote = extension.indexOf(QLatin1Char('"'));
    if (quote >= 0) extension.truncate(quote);
    return extension;
}

QString StripExtension(const QString& name) {
    // Even with a dot found, an empty extension keeps the whole name: "name." stays "name.".
    if (ExtensionPart(name).isEmpty()) return name;
    return name.left(ExtensionDot(name));
}

QString PathPart(const QString& name) {
    // With no separator, lastIndexOf gives -1, and left(0) is empty.
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.left(cut + 1);
}

bool NameStaysInFolder(const QString& name) {
    if (name.startsWith(QLatin1Char('/'))) return false;
    // Only a whole component counts: "a/../b" is refused, while "..x" and "a..b" pass.
    for (const QStringView part : QStringView(name).split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return false;
    return true;
}

QString ExpandPlaceholder(const QString& text, const QString& placeholder) {
    QString value;
    // An unknown placeholder leaves the text unchanged.
    if (!PlaceholderValue(placeholder.toLower(), &value)) return text;
    QString result = text;
    return result.replace(placeholder, value, Qt::CaseInsensitive);
}

QString ExpandFilenameMask() {
    // The whole mask is lowered so that placeholders match in any case;
    // literal characters come out in lower case too.
    QString mask = ConversionSettings.advanced.filenameMask.toLower();
    // An empty mask falls back to the input's base name plus the conversion type.
    if (mask.isEmpty()) mask = QStringLiteral("%filename%.%ext%");
    for (const char* placeholder : placeholderOrder) {
        const QString p = QLatin1String(placeholder);
        // Values inserted earlier are scanned again: a base name "a%n%" becomes "a00001" once
        // "%n%" comes up.
        if (mask.contains(p)) mask = ExpandPlaceholder(mask, p);
    }
    return mask;
}

QString ExpandWatermarkText() {
    QString text = ConversionSettings.watermark.text;
    // Fewer than two '%' cannot hold a placeholder, so the text is returned untouched.
    if (text.count(QLatin1Char('%')) < 2) return text;
    // Detection on a lowered copy, replacement on the text itself, so literal
    // text keeps its case.
    const QString lowered = text.toLower();
    for (const char* placeholder : placeholderOrder) {
        const QString p = QLatin1String(placeholder);
        // Detection uses the copy lowered before any replacement. A placeholder brought in only by
        // an inserted value is therefore not expanded, unlike in the mask.
        if (lowered.contains(p)) text = ExpandPlaceholder(text, p);
    }
    return text;
}

QString MakeTempName(const QString& prefix, const QString& suffix) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz";
    QString letters;
    // Each digit maps to a letter ('0' to 'a', '9' to 'j'); 1203 gives "bcad". Non-digits such as
    // a minus sign are skipped.
    for (const QChar c : QString::number(CurrentDateValue())) {
        if (c.isDigit()) letters += QLatin1Char(alphabet[c.digitValue()]);
    }
    for (int i = 0; i < 5; ++i) letters += QLatin1Char(alphabet[RandomInt(0, 25)]);
    return prefix + letters + suffix;
}

QString BuildOutputPath() {
    // The mask supplies the extension itself; nothing is appended here.
    return ConversionJob.outputFolder + SubfolderPart() + ExpandFilenameMask();
}

QString BuildTempPath() {
    // The temporary file sits in the same folder and subfolder as the final output. Its extension
    // is the conversion type.
    return ConversionJob.outputFolder + SubfolderPart() + MakeTempName(QStringLiteral("rastoc"), QString()) +
           QLatin1Char('.') + ConversionJob.conversionType;
}
