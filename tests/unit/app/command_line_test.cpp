/*
 * Tests the command-line reader: how one parameter splits into an upper-cased name and a value,
 * which action a whole parameter list picks, how a quoted value spread over several parameters is
 * joined, and how long options and profile files change the settings in the order they appear. It
 * also pins the exact help, version and banner texts. Every case goes through Parse, which puts
 * the registries, the job, the defaults and the string table back to a known state first, so no
 * case sees what an earlier one left. Results are read from the returned ParsedCommandLine and
 * from the global ConversionJob and ConversionSettings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "batch/job.h"
#include "settings/formats.h"
#include "settings/product.h"
#include "settings/settings.h"
#include "strings/string_table.h"

namespace {

// Applies the parameters to a freshly reset job, as a console run does.
ParsedCommandLine Parse(const QStringList& params) {
    // Each call resets one piece of global state that ReadParameters reads or writes. runMode is
    // cleared by hand as well, so the check that "-d" was never seen cannot pass or fail on a
    // DEBUG left by an earlier case.
    BuildInputRegistry();
    BuildOutputRegistry();
    ResetJob();
    ConversionJob.runMode.clear();
    LoadDefaultSettings(true);
    LoadStringTable(QString());
    CommandLineParameters = params;
    return ReadParameters();
}

// Maps each action to a fixed text so that EXPECT_STREQ prints a readable name when a case fails.
// The final return covers a value outside the listed enumerators.
const char* ActionName(CommandLineAction a) {
    switch (a) {
        case CommandLineAction::Window:
            return "window";
        case CommandLineAction::Help:
            return "help";
        case CommandLineAction::Version:
            return "version";
        case CommandLineAction::Uninstall:
            return "uninstall";
        case CommandLineAction::Screenshots:
            return "screenshots";
        case CommandLineAction::Convert:
            return "convert";
        case CommandLineAction::Error:
            return "error";
    }
    return "?";
}

}  // namespace

// A version is an integer with one digit per part. A last digit of zero is dropped, so 230 gives
// "2.3", while 231 gives "2.3.1". A first part with a zero second part still keeps that zero: 100
// gives "1.0".
TEST(VersionText, FormatsDottedVersion) {
    const struct {
        int version;
        const char* text;
    } cases[] = {{230, "2.3"}, {231, "2.3.1"}, {100, "1.0"}, {245, "2.4.5"}, {300, "3.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(VersionText(c.version), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(TitleWithVersion(QString::fromLatin1(ProductTitle), ProgramVersion),
              QStringLiteral("Tolvane PNG to PSD 2.3"));
}

// A name is produced only for text that begins with "-". It is trimmed and upper-cased. For "--"
// options it ends at the first '=', so "--mask=a=b" gives "--MASK" with value "a=b". A short
// option keeps its '=' in the name, as "-x=1" gives "-X=1". Without an '=', the value is the whole
// trimmed parameter, as with "--input". A loose file name has an empty name.
TEST(ParameterNameAndValue, SplitsNamesAndValues) {
    const struct {
        const char* parameter;
        const char* name;
        const char* value;
    } cases[] = {
        {"-i", "-I", "-i"},
        {"  -q  ", "-Q", "-q"},
        {"--Width=10", "--WIDTH", "10"},
        {"--help=x", "--HELP", "x"},
        {"--input", "--INPUT", "--input"},
        {"--input=", "--INPUT", ""},
        {"--mask=a=b", "--MASK", "a=b"},
        {"picture.png", "", "picture.png"},
        {"-x=1", "-X=1", "-x=1"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        CommandLineParameters = {QString::fromLatin1(c.parameter)};
        EXPECT_EQ(ParameterName(0), QString::fromLatin1(c.name));
        EXPECT_EQ(ParameterValue(0), QString::fromLatin1(c.value));
    }
    // An index past the end, or a negative one, gives empty strings instead of failing.
    CommandLineParameters = {QStringLiteral("-i")};
    EXPECT_EQ(ParameterName(1), QString());
    EXPECT_EQ(ParameterValue(1), QString());
    EXPECT_EQ(ParameterValue(-1), QString());
}

// Help, version, uninstall and screenshots win only as the first parameter. Later they are
// ignored, so "-i a.png -v" converts and "-q -h" opens the window. A first "-u" or "-t" wins even
// when an input follows. Otherwise "-i" with a value means Convert, and "-i" without one means
// Error.
TEST(ReadParameters, ChoosesTheMode) {
    const struct {
        QStringList params;
        CommandLineAction action;
    } cases[] = {
        {{"picture.png"}, CommandLineAction::Window},
        {{"-q"}, CommandLineAction::Window},
        {{"-p"}, CommandLineAction::Window},
        {{"-v"}, CommandLineAction::Version},
        {{"-V"}, CommandLineAction::Version},
        {{"--version"}, CommandLineAction::Version},
        {{"-h"}, CommandLineAction::Help},
        {{"-?"}, CommandLineAction::Help},
        {{"--HELP"}, CommandLineAction::Help},
        {{"--help=x"}, CommandLineAction::Help},
        {{"-i", "a.png", "-v"}, CommandLineAction::Convert},
        {{"-q", "-h"}, CommandLineAction::Window},
        {{"-i", "a.png", "-h"}, CommandLineAction::Convert},
        {{"-U"}, CommandLineAction::Uninstall},
        {{"-u", "-i", "a.png"}, CommandLineAction::Uninstall},
        {{"-T"}, CommandLineAction::Screenshots},
        {{"-t", "shots", "-i", "a.png"}, CommandLineAction::Screenshots},
        {{"-i", "a.png", "-U"}, CommandLineAction::Convert},
        {{"-q", "-T", "shots"}, CommandLineAction::Window},
        {{"-i"}, CommandLineAction::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(u' ').toStdString());
        EXPECT_STREQ(ActionName(Parse(c.params).action), ActionName(c.action));
    }
}

// A value is missing when the list ends, when it is empty after '=', or when the next parameter
// starts with "-". In that last case "-o" after "-i" is taken as the missing value and refused,
// not read as an option.
TEST(ReadParameters, RefusesMissingValues) {
    const QStringList cases[] = {
        {"-i"}, {"-i", "-o", "d:\\out"}, {"--input"}, {"--input="}, {"-o"}, {"-c", "-q"}, {"-i", "a.png", "-o", "--x"},
    };
    for (const auto& params : cases) {
        SCOPED_TRACE(params.join(u' ').toStdString());
        const ParsedCommandLine r = Parse(params);
        EXPECT_EQ(r.action, CommandLineAction::Error);
        EXPECT_EQ(r.errorText, QStringLiteral("Incorrect number of parameters"));
    }
}

// A later "-i" replaces an earlier one. A value that opens with a quote absorbs the following
// parameters, joined by single blanks, until one closes the quote or the list ends. Doubled quotes
// around a name are all stripped. Blanks around names and values are trimmed. The empty
// expectations are the job's state after ResetJob.
TEST(ReadParameters, TakesInputOutputAndConversion) {
    const struct {
        QStringList params;
        const char* input;
        const char* output;
        const char* conversion;
    } cases[] = {
        {{"-i", "a.png"}, "a.png", "", ""},
        {{"--input=a.png", "--output=out", "--conversion=psd"}, "a.png", "out", "psd"},
        {{"-I", "a.png", "-O", "out", "-C", "psd"}, "a.png", "out", "psd"},
        {{"-i", "a.png", "-i", "b.png"}, "b.png", "", ""},
        {{"-i", "\"c:\\my", "pictures\\a.png\""}, "c:\\my pictures\\a.png", "", ""},
        {{"-i", "\"c:\\my", "pictures", "a.png"}, "c:\\my pictures a.png", "", ""},
        {{"-i", "\"\"a.png\"\""}, "a.png", "", ""},
        {{"--input=\"my", "file.png\"", "-o", "x"}, "my file.png", "x", ""},
        {{"-o", "\"my", "folder\"", "-i", "a.png"}, "a.png", "my folder", ""},
        // A quoted conversion type is not joined: the next parameter stands alone.
        {{"-c", "\"psd", "-i", "a.png"}, "a.png", "", "psd"},
        {{"-i", "a.png", "  -o  ", "  out  "}, "a.png", "out", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(u' ').toStdString());
        const ParsedCommandLine r = Parse(c.params);
        EXPECT_EQ(r.errorText, QString());
        EXPECT_EQ(ConversionJob.inputArgument, QString::fromLatin1(c.input));
        EXPECT_EQ(ConversionJob.outputFolder, QString::fromLatin1(c.output));
        EXPECT_EQ(ConversionJob.conversionType, QString::fromLatin1(c.conversion));
    }
}

// "-o out" and "-q" come before the error, so they stay applied.
TEST(ReadParameters, ErrorStopsTheLoopAndKeepsEarlierOptions) {
    ParsedCommandLine r = Parse({"-o", "out", "-q", "-i", "-d", "-p"});
    EXPECT_EQ(r.action, CommandLineAction::Error);
    EXPECT_EQ(ConversionJob.outputFolder, QStringLiteral("out"));
    EXPECT_TRUE(r.quiet);
    // -i took "-d" as its value and refused it; "-d" and "-p" were never seen.
    EXPECT_FALSE(r.pause);
    EXPECT_NE(ConversionJob.runMode, QStringLiteral("DEBUG"));

    // A flag read before the failing option is kept too.
    r = Parse({"-p", "-i"});
    EXPECT_EQ(r.action, CommandLineAction::Error);
    EXPECT_TRUE(r.pause);
}

TEST(ReadParameters, FlagsAndRunMode) {
    // Names are matched without regard to case, so "--PAUSE" and "--debug" both count.
    // commandLineMode becomes 1 for a run that converts; the profile-error test shows it staying 0
    // when reading stops early.
    ParsedCommandLine r = Parse({"-i", "a.png", "-q", "--PAUSE", "--debug"});
    EXPECT_TRUE(r.quiet);
    EXPECT_TRUE(r.pause);
    EXPECT_EQ(ConversionJob.runMode, QStringLiteral("DEBUG"));
    EXPECT_EQ(ConversionJob.commandLineMode, 1);

    // The first parameter is looked at again by the loop; unknown names are ignored.
    r = Parse({"-q", "-zzz", "loose", "-i", "a.png"});
    EXPECT_TRUE(r.quiet);
    EXPECT_EQ(r.action, CommandLineAction::Convert);
}

// The program name given is placed into the usage and example lines. No line may be empty, so the
// spacer lines are a single blank.
TEST(ConsoleTexts, HelpHasItsThirtySixLines) {
    const QStringList lines = HelpLines(QStringLiteral("rastoccmd"));
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[0], QStringLiteral(" "));
    EXPECT_EQ(lines[1], QStringLiteral("Usage: rastoccmd -i <filename> [options]"));
    EXPECT_EQ(lines[3], QStringLiteral("  rastoccmd -i example.png"));
    EXPECT_EQ(lines[6], QStringLiteral("  rastoccmd -i c:\\tmp\\example.png -o d:\\converted --jpg-quality=95"));
    EXPECT_EQ(lines[13], QStringLiteral("  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)"));
    EXPECT_EQ(lines[35], QStringLiteral("  -v, --version             Display version information and exit"));
    for (const QString& line : lines) EXPECT_FALSE(line.isEmpty());
}

TEST(ConsoleTexts, VersionAndBanner) {
    EXPECT_EQ(VersionLines(), QStringList{QStringLiteral("2.3")});
    const QStringList banner = BannerLines();
    ASSERT_EQ(banner.size(), 4);
    EXPECT_EQ(banner[0], QStringLiteral("Tolvane PNG to PSD 2.3"));
    EXPECT_TRUE(banner[1].startsWith(QStringLiteral("(c) "))) << banner[1].toStdString();
    EXPECT_FALSE(banner[1].contains(QChar(0x00A9)));
    EXPECT_TRUE(banner[2].contains(QStringLiteral("tolvane.example")));
    EXPECT_EQ(banner[3], QStringLiteral(" "));
    LoadDefaultSettings(true);
    QString watermark = ConversionSettings.watermark.text;
    EXPECT_EQ(watermark.replace(QChar(0x00A9), QLatin1String("(c)")), banner[1]);
}

// A long option's value comes only from after its own '='. The next parameter is never taken, so a
// bare "--width" or "--width=" is an error. A value starting with "--" is refused, while a single
// minus, as in "-20", is a number. Flags need no value. An unknown long option is ignored without
// error.
TEST(ReadParameters, LongOptionsTakeTheirOwnValueOnly) {
    const struct {
        QStringList params;
        const char* error;
    } cases[] = {
        {{"-i", "a.png", "--width"}, "Incorrect number of parameters"},
        {{"-i", "a.png", "--width="}, "Incorrect number of parameters"},
        {{"-i", "a.png", "--brightness=--20"}, "Incorrect number of parameters"},
        {{"-i", "a.png", "--brightness=-20"}, ""},
        {{"-i", "a.png", "--profile=/nonexistent/profile.ini"}, "Invalid profile file"},
        {{"-i", "a.png", "--profile"}, "Incorrect number of parameters"},
        {{"-i", "a.png", "--flip-horizontal"}, ""},
        {{"-i", "a.png", "--no-such-option"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(u' ').toStdString());
        EXPECT_EQ(Parse(c.params).errorText, QString::fromLatin1(c.error));
    }
}

TEST(ReadParameters, LongOptionsSetTheSettings) {
    // "--Width" is matched without regard to case. Setting a size turns resizing on, and setting
    // brightness turns colour correction on. A flag given "=0" is still set to 1. The quoted
    // watermark text is joined across two parameters.
    Parse({"-i", "a.png", "--Width=10", "--brightness=-20", "--flip-vertical=0", "--wm-text=\"two", "words\"",
           "--height=5"});
    const ConversionSettingsRecord& s = ConversionSettings;
    EXPECT_EQ(s.transform.imageWidth, 10);
    EXPECT_EQ(s.transform.imageHeight, 5);
    EXPECT_EQ(s.transform.doImageResize, 1);
    EXPECT_EQ(s.adjustment.imageBrightness, -20);
    EXPECT_EQ(s.adjustment.doImageColorCorrection, 1);
    EXPECT_EQ(s.transform.doImageFlipVertical, 1);
    EXPECT_EQ(s.watermark.text, QStringLiteral("two words"));
    // The later value wins.
    Parse({"-i", "a.png", "--width=10", "--width=20"});
    EXPECT_EQ(ConversionSettings.transform.imageWidth, 20);
}

// The profile holds options under a "[CLI]" heading and is applied where it stands in the list. An
// option placed before it is overridden by the profile's width of 111, while one placed after it
// wins with 300. The flag from the profile is applied in every case.
TEST(ReadParameters, ProfileTakesEffectAtItsPlaceAmongTheOptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my profiles")));
    const QString path = dir.filePath(QStringLiteral("my profiles/a.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CLI]\r\n--width=111\r\n--flip-vertical\r\n");
    file.close();
    const struct {
        const char* name;
        QStringList params;
        int width;
    } cases[] = {
        {"option, then profile", {"-i", "a.png", "--width=300", "--profile=" + path}, 111},
        {"profile, then option", {"-i", "a.png", "--profile=" + path, "--width=300"}, 300},
        {"quoted name split at its blank",
         {"-i", "a.png", "--profile=\"" + dir.path() + "/my", "profiles/a.ini\"", "--width=300"},
         300},
    };
    // The third case shows that a quoted profile path containing a blank is joined like any other
    // quoted value before the file is opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedCommandLine r = Parse(c.params);
        EXPECT_EQ(r.errorText, QString());
        EXPECT_EQ(r.action, CommandLineAction::Convert);
        EXPECT_EQ(ConversionSettings.transform.imageWidth, c.width);
        EXPECT_EQ(ConversionSettings.transform.doImageFlipVertical, 1);
    }
}

TEST(ReadParameters, UnreadableProfileStopsWithItsError) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QStringList params;
        const char* error;
    } cases[] = {
        {"missing file", {"--profile=" + dir.filePath(QStringLiteral("none.ini"))}, "Invalid profile file"},
        {"empty name once unquoted", {"--profile=\"\""}, "Invalid profile file"},
        {"folder", {"--profile=" + dir.path()}, "Invalid profile file"},
        {"no value", {"--profile="}, "Incorrect number of parameters"},
        {"value taken for an option", {"--profile=--width=5"}, "Incorrect number of parameters"},
    };
    // Every case puts "--width=5" before the profile and "-i a.png" after it. Because reading
    // stops at the profile, the input is never seen and commandLineMode stays 0. An empty name
    // after unquoting and a folder are refused like a missing file. A value starting with "--"
    // counts as no value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList params = {"--width=5"};
        params << c.params << "-i"
               << "a.png";
        const ParsedCommandLine r = Parse(params);
        EXPECT_EQ(r.action, CommandLineAction::Error);
        EXPECT_EQ(r.errorText, QString::fromLatin1(c.error));
        // Options before the profile stay applied; the loop stops at it.
        EXPECT_EQ(ConversionSettings.transform.imageWidth, 5);
        EXPECT_EQ(ConversionJob.commandLineMode, 0);
    }
}
