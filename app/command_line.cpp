/*
 * Turns the program's parameters into one decision and then carries it out. ParseCommandLine and
 * ParametersAskForWindow both prepare the registries, the job, the default settings and the string
 * table first, and then call ReadParameters. ReadParameters checks the first parameter for a
 * one-shot mode; otherwise it walks the parameters from left to right and writes inputs, folders
 * and long options straight into ConversionJob and the settings. ParameterName and ParameterValue
 * split each trimmed parameter into an upper-cased name and a value that keeps its letter case,
 * and the helpers that consume values may move the loop index past the parameters they took.
 * ParseCommandLine ends the process once an action has run; Window returns to the caller, and so
 * do Convert and Error when no console opens.
 */
#include "app/command_line.h"

#include <QFileInfo>

#include "app/end_program.h"
#include "app/long_options.h"
#include "app/profile.h"
#include "batch/job.h"
#include "platform/console.h"
#include "platform/file_size.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "settings/formats.h"
#include "settings/product.h"
#include "settings/settings.h"
#include "strings/string_table.h"

// Filled by main before any parsing. Every read goes through Parameter, so an index past the end
// reads as empty instead of failing.
QStringList CommandLineParameters;

namespace {

// Gives the trimmed text of the parameter, or an empty string outside 0..size-1. The value helpers
// rely on that empty string: "-i" as the last parameter gives an empty value, which is refused.
QString Parameter(int index) {
    if (index < 0 || index >= CommandLineParameters.size()) return QString();
    return CommandLineParameters.at(index).trimmed();
}

// Used for every value that is missing or refused, whatever the option.
const QString kIncorrectCount = QStringLiteral("Incorrect number of parameters");

// A value is refused when it is empty or starts with "-".
bool TwoFormValue(const QString& name, int* i, QString* value) {
    // The long form "--input=a.jpg" keeps its value in the same parameter and leaves i alone.
    // "--input" without "=" yields "--input" itself, which starts with "-" and is refused.
    if (name.startsWith(QLatin1String("--"))) {
        *value = ParameterValue(*i);
    } else {
        // The short form takes the next parameter as its value. For "-i a.jpg", i moves onto
        // "a.jpg" and the loop's ++i then skips it. The index stays advanced even when the value
        // is refused.
        ++*i;
        *value = ParameterValue(*i);
    }
    return !value->isEmpty() && !value->startsWith(u'-');
}

// A long option never takes the next parameter; "--" is what a parameter
// without "=" yields, so it is refused, while "-20" is a value.
bool LongFormValue(int i, QString* value) {
    *value = ParameterValue(i);
    return !value->isEmpty() && !value->startsWith(QLatin1String("--"));
}

// A value that opens a double quote takes the following parameters until one
// closes it, since the platform split a quoted name at its blanks.
void JoinQuoted(int* i, QString* value) {
    // There is nothing to join when the value opens no quote or already closes one, as with a
    // whole "a b" given in one parameter.
    if (!value->startsWith(u'"') || value->endsWith(u'"')) return;
    // Stops at the last parameter, so an unclosed quote takes all the rest. For example, the
    // parameters "C:/my and photos" become "C:/my photos" joined with one blank, and i ends on the
    // second of them.
    while (*i + 1 < CommandLineParameters.size()) {
        ++*i;
        *value += u' ' + ParameterValue(*i);
        if (value->endsWith(u'"')) break;
    }
}

// Drops every leading and trailing double quote, not just one pair: ""a" gives a, and a value made
// only of quotes gives an empty string.
QString StripQuotes(QString value) {
    qsizetype start = 0;
    while (start < value.size() && value.at(start) == u'"') ++start;
    qsizetype end = value.size();
    while (end > start && value.at(end - 1) == u'"') --end;
    return value.mid(start, end - start);
}

// Returns the program file's name without its extension, and completeBaseName keeps any inner
// dots. The help text uses it as the program name.
QString ProgramFileName() {
    return QFileInfo(ProgramPath()).completeBaseName();
}

// Picks a random index from 0 to size-1 of the input format list.
QString RandomInputFormat() {
    const QStringList& formats = InputFormatList();
    return formats.at(RandomInt(0, static_cast<int>(formats.size()) - 1));
}

void PrintLines(const QStringList& lines) {
    for (const QString& line : lines) PrintLine(line);
}

}  // namespace

// For example, "--Width=5" gives "--WIDTH", "-i" gives "-I", and "a.jpg" gives an empty name. A
// parameter that is not an option therefore never matches a branch of ReadParameters.
QString ParameterName(int index) {
    const QString p = Parameter(index);
    if (!p.startsWith(u'-')) return QString();
    if (p.startsWith(QLatin1String("--"))) {
        const qsizetype eq = p.indexOf(u'=');
        return (eq < 0 ? p : p.left(eq)).toUpper();
    }
    return p.toUpper();
}

// For example, "--width=5" gives "5", "--width" is returned whole, and "a.jpg" and "-i" stay as
// they are. Only the first "=" splits, so "--mask=a=b" gives "a=b".
QString ParameterValue(int index) {
    const QString p = Parameter(index);
    if (p.startsWith(QLatin1String("--"))) {
        const qsizetype eq = p.indexOf(u'=');
        if (eq >= 0) return p.mid(eq + 1);
    }
    return p;
}

ParsedCommandLine ReadParameters() {
    ParsedCommandLine result;
    const QString first = ParameterName(0);
    // The one-shot modes count only as the first parameter; elsewhere the
    // loop ignores their names.
    if (first == QLatin1String("-U")) {
        result.action = CommandLineAction::Uninstall;
        return result;
    }
    if (first == QLatin1String("-T")) {
        result.action = CommandLineAction::Screenshots;
        // -T takes its folder only from the second parameter. When that parameter is absent the
        // folder is empty, and ScreenshotFolder later replaces it with the program folder.
        result.screenshotFolder = ParameterValue(1);
        return result;
    }
    if (first == QLatin1String("-V") || first == QLatin1String("--VERSION")) {
        result.action = CommandLineAction::Version;
        return result;
    }
    if (first == QLatin1String("-H") || first == QLatin1String("-?") || first == QLatin1String("--HELP")) {
        result.action = CommandLineAction::Help;
        return result;
    }

    const int count = static_cast<int>(CommandLineParameters.size());
    // The loop stops on any error text, whether it came from the breaks below or from a profile
    // that set one. Inside a branch, the helpers that consume values may move i forward.
    for (int i = 0; i < count && result.errorText.isEmpty(); ++i) {
        const QString name = ParameterName(i);
        QString value;
        if (name == QLatin1String("-I") || name == QLatin1String("--INPUT")) {
            if (!TwoFormValue(name, &i, &value)) {
                result.errorText = kIncorrectCount;
                break;
            }
            JoinQuoted(&i, &value);
            // commandLineMode marks that an input was named, and only it chooses Convert over
            // Window after the loop.
            ConversionJob.commandLineMode = 1;
            ConversionJob.inputArgument = StripQuotes(value);
        } else if (name == QLatin1String("-O") || name == QLatin1String("--OUTPUT")) {
            if (!TwoFormValue(name, &i, &value)) {
                result.errorText = kIncorrectCount;
                break;
            }
            JoinQuoted(&i, &value);
            ConversionJob.outputFolder = StripQuotes(value);
        } else if (name == QLatin1String("-C") || name == QLatin1String("--CONVERSION")) {
            if (!TwoFormValue(name, &i, &value)) {
                result.errorText = kIncorrectCount;
                break;
            }
            ConversionJob.conversionType = StripQuotes(value);
        } else if (name == QLatin1String("-D") || name == QLatin1String("--DEBUG")) {
            // -D takes no value. CheckCommandLineJob tests for "DEBUG" to decide whether to print
            // the lines of each setting.
            ConversionJob.runMode = QStringLiteral("DEBUG");
        } else if (name == QLatin1String("-Q") || name == QLatin1String("--QUIET")) {
            result.quiet = true;
        } else if (name == QLatin1String("-P") || name == QLatin1String("--PAUSE")) {
            result.pause = true;
        } else if (name == QLatin1String("--PROFILE")) {
            // A profile applies its options here, between those before and after it.
            if (!LongFormValue(i, &value)) {
                result.errorText = kIncorrectCount;
                break;
            }
            JoinQuoted(&i, &value);
            const bool applied = ApplyProfile(StripQuotes(value));
            // OptionErrorText is empty for Applied. A readable profile therefore lets the loop go
            // on, while a profile that cannot be applied stops it.
            result.errorText = OptionErrorText(applied ? OptionResult::Applied : OptionResult::BadProfile);
        } else {
            // The long options of the settings.
            const OptionKind kind = LongOptionKind(name, OptionSource::CommandLine);
            if (kind == OptionKind::Flag) {
                ApplyLongOption(name, QString(), OptionSource::CommandLine);
            } else if (kind == OptionKind::Valued) {
                if (!LongFormValue(i, &value)) {
                    result.errorText = kIncorrectCount;
                    break;
                }
                JoinQuoted(&i, &value);
                const OptionResult applied = ApplyLongOption(name, StripQuotes(value), OptionSource::CommandLine);
                // LongOptionKind has already found this name, so the apply returns Applied, this
                // text is empty and the loop continues.
                result.errorText = OptionErrorText(applied);
            }
        }
    }

    // An error outranks an input: "-i a.jpg --profile=x" with a bad profile ends as Error, not
    // Convert.
    if (!result.errorText.isEmpty())
        result.action = CommandLineAction::Error;
    else if (ConversionJob.commandLineMode == 1)
        result.action = CommandLineAction::Convert;
    else
        result.action = CommandLineAction::Window;
    return result;
}

// For example, "C:/shots" becomes "C:/shots/", and an empty folder is replaced by the program
// folder, which also gets a trailing "/".
QString ScreenshotFolder(const QString& given, const QString& programFolder) {
    QString folder = given.isEmpty() ? programFolder : given;
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QStringList HelpLines(const QString& programName) {
    static const char* const lines[] = {
        " ",
        "Usage: %s1% -i <filename> [options]",
        " ",
        "  %s1% -i example.%s2%",
        "  %s1% -i c:\\tmp\\example.%s2%",
        "  %s1% -i c:\\tmp\\example.%s2% -o d:\\converted",
        "  %s1% -i c:\\tmp\\example.%s2% -o d:\\converted --jpg-quality=95",
        " ",
        "Options:",
        " ",
        "  -h, -?, --help            Display this help and exit",
        "  -i FILE, --input=FILE     Set input file",
        "  -o PATH, --output=PATH    Set output folder",
        "  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)",
        " ",
        "Advanced options:",
        " ",
        "  --width=NUM               Set output image width",
        "  --height=NUM              Set output image height",
        "  --filename-mask=STR       Define output filename format",
        "  --flip-horizontal         Flip output image horizontally",
        "  --flip-vertical           Flip output image vertically",
        "  --brightness=NUM          Set output image brightness, NUM = -100..100",
        "  --contrast=NUM            Set output image contrast, NUM = -100..100",
        "  --gamma=NUM               Set output image gamma, NUM = 0.01..9.99",
        "  --invert                  Invert output image",
        "  --greyscale               Greyscale output image",
        "  --profile=FILE            Set configuration file with required settings",
        "    ...                     Refer documentation for all available options",
        " ",
        "Other options:",
        " ",
        "  -q, --quiet               Don't print status messages to stdout",
        "  -d, --debug               Print debug information to stdout",
        "  -p, --pause               Pause at exit",
        "  -v, --version             Display version information and exit",
    };
    QStringList out;
    // Each line draws its own random input format, so different example lines may show different
    // extensions.
    for (const char* line : lines) out << FillPlaceholders(QString::fromLatin1(line), programName, RandomInputFormat());
    return out;
}

QStringList VersionLines() {
    return {VersionText(ProgramVersion)};
}

QStringList BannerLines() {
    QString copyright = QString::fromUtf8(CopyrightText);
    copyright.replace(QChar(0x00A9), QLatin1String("(c)"));
    return {TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion), copyright,
            QString::fromLatin1(WebSiteAddress), QStringLiteral(" ")};
}

namespace {
// Runs before ReadParameters, so the options from the parameters land on top of the freshly loaded
// defaults instead of being overwritten by them.
void PrepareConsoleRun() {
    BuildInputRegistry();
    BuildOutputRegistry();
    ResetJob();
    LoadDefaultSettings(true);
    LoadStringTable(QString());
}
}  // namespace

bool ParametersAskForWindow() {
    // No parameters means window mode, with no preparation at all.
    if (CommandLineParameters.isEmpty()) return true;
    PrepareConsoleRun();
    // Reading the parameters here also applies their options to the job and the settings.
    // ParseCommandLine prepares again before its own read.
    return ReadParameters().action == CommandLineAction::Window;
}

void ParseCommandLine() {
    // With no parameters nothing is prepared, and the caller goes on to window mode.
    if (CommandLineParameters.isEmpty()) return;

    PrepareConsoleRun();
    const ParsedCommandLine parsed = ReadParameters();
    const QString title = TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion);
    switch (parsed.action) {
        case CommandLineAction::Version:
            // Without a console there is nothing to print to, so version and help end successfully
            // without output.
            if (!OpenConsole()) EndProgram(ExitSuccess);
            SetConsoleTitle(title);
            PrintLines(VersionLines());
            CloseConsole();
            EndProgram(ExitSuccess);
        case CommandLineAction::Help:
            if (!OpenConsole()) EndProgram(ExitSuccess);
            SetConsoleTitle(title);
            PrintLines(HelpLines(ProgramFileName()));
            CloseConsole();
            EndProgram(ExitSuccess);
        case CommandLineAction::Uninstall:
            // The exit status of the one-shot window becomes the status of the process.
            EndProgram(RunOneShotWindow(WindowModuleMode::UninstallPage, QString()));
        case CommandLineAction::Screenshots: {
            // A folder that is not there ends the mode before any display is needed.
            const QString folder = ScreenshotFolder(parsed.screenshotFolder, ConversionJob.programFolder);
            if (FileSize(folder) != -2) EndProgram(ExitSuccess);
            ConversionJob.runMode = QStringLiteral("T");
            EndProgram(RunOneShotWindow(WindowModuleMode::Screenshots, folder));
        }
        case CommandLineAction::Error:
            if (!OpenConsole()) break;
            SetConsoleTitle(title);
            PrintLine(QStringLiteral("Error: ") + parsed.errorText);
            // With -p the error stays on screen until a key is pressed.
            if (parsed.pause) WaitForKey();
            CloseConsole();
            EndProgram(ExitRefused);
        case CommandLineAction::Convert: {
            if (!OpenConsole()) break;
            SetConsoleTitle(title);
            if (!parsed.quiet) PrintLines(BannerLines());
            // quiet is passed on to the conversion run. Its status becomes the process status
            // after the optional pause and after the console closes.
            const int status = RunConversion(parsed.quiet);
            if (parsed.pause) {
                PrintLine(QStringLiteral("Press any key to exit."));
                WaitForKey();
            }
            CloseConsole();
            EndProgram(status);
        }
        case CommandLineAction::Window:
            break;
    }
}
