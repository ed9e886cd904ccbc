// The one-shot modes as the command line reads them: which folder the
// screenshots go to.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "batch/job.h"
#include "settings/formats.h"
#include "settings/settings.h"
#include "strings/string_table.h"

// An empty given name falls back to the program folder. A slash is added only when the folder does
// not already end in one, so "/tmp/shots/" and "/" come back unchanged and the relative "shots"
// becomes "shots/".
TEST(ScreenshotFolder, TakesTheFolderGivenOrTheProgramFolderEndingInASlash) {
    const struct {
        const char* given;
        const char* folder;
    } cases[] = {
        {"", "/opt/rastoc/"}, {"/tmp/shots", "/tmp/shots/"}, {"/tmp/shots/", "/tmp/shots/"}, {"shots", "shots/"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ScreenshotFolder(QString::fromUtf8(c.given), QStringLiteral("/opt/rastoc/")),
                  QString::fromUtf8(c.folder));
    }
}

TEST(ReadParameters, ScreenshotFolderIsTheSecondParameter) {
    const struct {
        QStringList params;
        const char* folder;
    } cases[] = {
        {{"-T"}, ""},
        {{"-T", "/tmp/shots"}, "/tmp/shots"},
        {{"-T", "  /tmp/my shots/ "}, "/tmp/my shots/"},
        {{"-T", "/tmp/a", "/tmp/b"}, "/tmp/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.join(u' ').toStdString());
        // ReadParameters reads the global CommandLineParameters instead of taking an argument. So
        // the job and default settings are reset and the list is assigned before each parse.
        ResetJob();
        LoadDefaultSettings(true);
        CommandLineParameters = c.params;
        // The expected results show that blanks around the second parameter are trimmed while
        // inner spaces stay. A third parameter is ignored, and "-T" alone yields an empty folder.
        const ParsedCommandLine parsed = ReadParameters();
        EXPECT_EQ(parsed.action, CommandLineAction::Screenshots);
        EXPECT_EQ(parsed.screenshotFolder, QString::fromUtf8(c.folder));
        EXPECT_TRUE(parsed.errorText.isEmpty());
    }
    // Empties the global list so later tests do not parse these parameters.
    CommandLineParameters.clear();
}
