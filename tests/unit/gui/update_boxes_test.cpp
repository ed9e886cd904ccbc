// The update check's boxes against a server inside the test, on 127.0.0.1,
// and the start-time schedule. No test reaches another host.
#include <gtest/gtest.h>

#include "qt_printers.h"

#include <string>
#include <vector>

#include "gui/update_check.h"
#include "modal_script.h"
#include "platform/date_value.h"
#include "platform/desktop_opener.h"
#include "settings/settings.h"
#include "strings/string_table.h"
#include "tests/unit/update/loopback_server.h"

namespace {

QStringList opened;
void RecordOpen(const QString& target) {
    opened << target;
}

// The page a Yes on the new-update box opens.
const char* const ProductPage = "https://www.tolvane.example/rastoc/";
// Each expected box as title, text, icon and buttons, compared field by field through ExpectBox.
const SeenMessage NewUpdateBox{"New Update",
                               "A new version of Tolvane PNG to PSD is available! Are you ready to download it "
                               "right now?",
                               QMessageBox::Question, QMessageBox::Yes | QMessageBox::No};
const SeenMessage NoUpdateBox{"No Update",
                              "There is no update of Tolvane PNG to PSD yet. You're using the most recent version.",
                              QMessageBox::Information, QMessageBox::Ok};
const SeenMessage ErrorBox{"Error", "Internet connection problems!", QMessageBox::Critical, QMessageBox::Ok};
const SeenMessage AskBox{"Check for Updates", "Do you want to check for updates?", QMessageBox::Question,
                         QMessageBox::Yes | QMessageBox::No};

// Each field gets its own expectation, so a failure shows which one differs.
void ExpectBox(const SeenMessage& seen, const SeenMessage& expected) {
    EXPECT_EQ(seen.title, expected.title);
    EXPECT_EQ(seen.text, expected.text);
    EXPECT_EQ(seen.icon, expected.icon);
    EXPECT_EQ(seen.buttons, expected.buttons);
}

// Builds a minimal HTTP reply: status line, one header, a blank line, then the body. Reply("231")
// gives "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n231".
std::string Reply(const std::string& body, const std::string& status = "HTTP/1.0 200 OK") {
    return status + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// The strings in English, the opener recorded, the update address pointed
// at the test's own server.
class UpdateBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadDefaultSettings(false);
        LoadStringTable(QString());
        opened.clear();
        previousOpener = SetDesktopOpener(RecordOpen);
    }
    // The variable is unset so that later tests do not keep pointing at a server that no longer
    // exists.
    void TearDown() override {
        SetDesktopOpener(previousOpener);
        qunsetenv(UpdateUrlVariable);
    }
    // Sets the variable named by UpdateUrlVariable, through which the fixture aims the update
    // address at a test server.
    static void PointAt(const std::string& url) { qputenv(UpdateUrlVariable, QByteArray::fromStdString(url)); }

    DesktopOpener previousOpener = nullptr;
};

}  // namespace

// "231" counts as newer even with a trailing CR LF, while "230" and lower give No Update. A body
// that is not a number, an error status and a reply without the blank line all end in the error
// box. Only Yes on a newer version opens the product page.
TEST_F(UpdateBoxesTest, TheManualCheckShowsTheBoxOfTheServersAnswer) {
    const struct {
        const char* name;
        std::string reply;
        const SeenMessage* box;
        QMessageBox::StandardButton answer;
        QStringList opened;
    } cases[] = {
        {"newer, Yes", Reply("231"), &NewUpdateBox, QMessageBox::Yes, {ProductPage}},
        {"newer, No", Reply("231\r\n"), &NewUpdateBox, QMessageBox::No, {}},
        {"the same", Reply("230"), &NoUpdateBox, QMessageBox::Ok, {}},
        {"older", Reply("100"), &NoUpdateBox, QMessageBox::Ok, {}},
        {"2.4 reads as 2", Reply("2.4"), &NoUpdateBox, QMessageBox::Ok, {}},
        {"three characters after trimming", Reply(" 0231"), &NoUpdateBox, QMessageBox::Ok, {}},
        {"not a number", Reply("abc"), &ErrorBox, QMessageBox::Ok, {}},
        {"an error page", Reply("231", "HTTP/1.0 404 Not Found"), &ErrorBox, QMessageBox::Ok, {}},
        {"no blank line", "HTTP/1.0 200 OK\r\n231", &ErrorBox, QMessageBox::Ok, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // A new server per case, holding only that case's reply.
        LoopbackServer server({c.reply});
        PointAt(server.Url());
        SeenMessage seen;
        // One step answers the single box with the case's button.
        ModalScript script({PressInBox(c.answer, &seen)});
        CheckForUpdate();
        EXPECT_EQ(script.stepsRun(), 1u);
        EXPECT_EQ(script.unexpected(), 0);
        ExpectBox(seen, *c.box);
        EXPECT_EQ(opened, c.opened);
    }
}

// A connection that fails outright ends in the same error box as a bad reply and opens nothing.
TEST_F(UpdateBoxesTest, ARefusedConnectionShowsTheErrorBox) {
    RefusingPort port;
    PointAt("http://127.0.0.1:" + std::to_string(port.port()) + "/files/rastoc.dat");
    SeenMessage seen;
    ModalScript script({PressInBox(QMessageBox::Ok, &seen)});
    CheckForUpdate();
    ExpectBox(seen, ErrorBox);
    EXPECT_EQ(opened, QStringList());
}

// Range codes, going by the case names: 0 is every day, 1 every week, 4 every six months and 5
// never, and any other value counts as 30 days. Declining the question is enough to test the
// schedule.
TEST_F(UpdateBoxesTest, TheStartTimeCheckFollowsTheScheduleAndMovesTheDate) {
    const int64_t day = 86400;
    const struct {
        const char* name;
        int32_t range;
        int64_t daysAgo;
        bool asked;
    } cases[] = {
        {"every week, eight days ago", 1, 8, true},
        {"every week, six days ago", 1, 6, false},
        {"every day, two days ago", 0, 2, true},
        {"every 6 months, 181 days ago", 4, 181, true},
        {"every 6 months, 179 days ago", 4, 179, false},
        {"never, years ago", 5, 3000, false},
        {"an unknown range counts as 30 days, 31 days ago", 17, 31, true},
        {"an unknown range counts as 30 days, 29 days ago", -1, 29, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The question is declined, so no server is asked.
        ConversionSettings.general.updateRange = c.range;
        const int64_t start = CurrentDateValue();
        // The last check lies daysAgo whole days before now; 8 days is 691200 seconds earlier. It
        // is narrowed to int32_t to match the setting it is compared with.
        const auto lastCheck = static_cast<int32_t>(start - c.daysAgo * day);
        ConversionSettings.general.updateDate = lastCheck;
        SeenMessage seen;
        ModalScript script({PressInBox(QMessageBox::No, &seen)});
        AutoCheckForUpdate();
        EXPECT_EQ(script.unexpected(), 0);
        if (c.asked) {
            EXPECT_EQ(script.stepsRun(), 1u);
            ExpectBox(seen, AskBox);
            // Even though the answer was No, the date moves to the time of this check, between
            // start and now.
            EXPECT_GE(ConversionSettings.general.updateDate, start);
            EXPECT_LE(ConversionSettings.general.updateDate, CurrentDateValue());
        } else {
            EXPECT_EQ(script.stepsRun(), 0u);
            // When nothing was asked, the stored date is left as it was.
            EXPECT_EQ(ConversionSettings.general.updateDate, lastCheck);
        }
    }
}

TEST_F(UpdateBoxesTest, YesAtStartChecksAndShowsTheAnswer) {
    const struct {
        const char* name;
        std::string reply;
        const SeenMessage* box;
    } cases[] = {
        {"newer", Reply("231"), &NewUpdateBox},
        {"the same", Reply("230"), &NoUpdateBox},
        {"an error page", Reply("231", "HTTP/1.1 500 Internal Server Error"), &ErrorBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server({c.reply});
        PointAt(server.Url());
        ConversionSettings.general.updateRange = 0;
        // With a daily range, a check two days ago makes the question due.
        ConversionSettings.general.updateDate = static_cast<int32_t>(CurrentDateValue() - 2 * 86400);
        const int64_t start = CurrentDateValue();
        SeenMessage asked, answer;
        // Yes to the question, then No to the answer box, so even a newer version opens nothing.
        ModalScript script({PressInBox(QMessageBox::Yes, &asked), PressInBox(QMessageBox::No, &answer)});
        AutoCheckForUpdate();
        EXPECT_EQ(script.stepsRun(), 2u);
        EXPECT_EQ(script.unexpected(), 0);
        ExpectBox(asked, AskBox);
        ExpectBox(answer, *c.box);
        EXPECT_GE(ConversionSettings.general.updateDate, start);
        EXPECT_EQ(opened, QStringList());
    }
}

TEST_F(UpdateBoxesTest, TheFirstStartWithDefaultSettingsAsksNothing) {
    LoadDefaultSettings(false);
    // No steps are given, so any box that appeared would have nothing to answer it.
    ModalScript script({});
    AutoCheckForUpdate();
    EXPECT_EQ(script.unexpected(), 0);
}
