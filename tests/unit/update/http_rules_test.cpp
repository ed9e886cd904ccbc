// The pure rules of the update check: splitting the address, the request
// bytes, reading the reply, the version code and the schedule.
#include <gtest/gtest.h>

#include <climits>

#include "platform/date_value.h"
#include "settings/product.h"
#include "settings/settings.h"
#include "update/http_get.h"
#include "update/update_check.h"

// The cases show port 80 as the default, a lower-cased host, the fragment dropped while the query
// is kept, percent escapes left as they are, and the brackets taken off an IPv6 host.
TEST(SplitHttpUrl, SplitsHostPortAndPath) {
    const struct {
        const char* url;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"http://www.tolvane.example/files/rastoc.dat", "www.tolvane.example", 80, "/files/rastoc.dat"},
        {"http://127.0.0.1:8080/files/rastoc.dat", "127.0.0.1", 8080, "/files/rastoc.dat"},
        {"http://Mirror.Example", "mirror.example", 80, "/"},
        {"http://mirror.example:65535/", "mirror.example", 65535, "/"},
        {"HTTP://mirror.example/a", "mirror.example", 80, "/a"},
        {"http://mirror.example/v/rastoc.dat?from=2.3#top", "mirror.example", 80, "/v/rastoc.dat?from=2.3"},
        {"http://mirror.example/a%20b", "mirror.example", 80, "/a%20b"},
        {"http://[::1]:81/u", "::1", 81, "/u"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpAddress address;
        // ASSERT ends the whole test on a refusal, so the fields of an unfilled address are never
        // compared.
        ASSERT_TRUE(SplitHttpUrl(QString::fromUtf8(c.url), &address));
        EXPECT_EQ(address.host, QString::fromUtf8(c.host));
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.path, QString::fromUtf8(c.path));
    }
}

// The refused cases cover port 0 and 65536, a port that is not a number, a raw blank, and CR LF in
// the host or path, any of which could break the request lines.
TEST(SplitHttpUrl, RefusesWhatIsNotAPlainHttpAddress) {
    const char* const cases[] = {
        "",
        "www.tolvane.example/files/rastoc.dat",
        "https://www.tolvane.example/files/rastoc.dat",
        "ftp://www.tolvane.example/files/rastoc.dat",
        "http:///files/rastoc.dat",
        "http://mirror.example:0/",
        "http://mirror.example:65536/",
        "http://mirror.example:port/",
        "http://mirror.example/a b",
        "http://mirror.example\r\nX-Injected: 1/",
        "http://mirror.example/a\r\nX-Injected: 1",
        "http://mirr or.example/",
    };
    for (const char* url : cases) {
        SCOPED_TRACE(url);
        HttpAddress address;
        // This marker shows that a refused URL leaves the address untouched, with no partial
        // write.
        address.host = QStringLiteral("unchanged");
        EXPECT_FALSE(SplitHttpUrl(QString::fromUtf8(url), &address));
        EXPECT_EQ(address.host, QStringLiteral("unchanged"));
    }
}

// In the IPv6 case, BuildGetRequest puts the brackets back on the Host line that SplitHttpUrl
// removed.
TEST(BuildGetRequest, WritesTheFiveLinesAndTheBlankLine) {
    const struct {
        const char* url;
        const char* agent;
        const char* request;
    } cases[] = {
        {"http://www.tolvane.example/files/rastoc.dat", "Tolvane PNG to PSD 2.3",
         "GET /files/rastoc.dat HTTP/1.0\r\nHost: www.tolvane.example\r\nAccept: */*\r\n"
         "User-Agent: Tolvane PNG to PSD 2.3\r\nConnection: close\r\n\r\n"},
        // The port is not part of the Host line; a query stays on the path.
        {"http://127.0.0.1:8080/v?x=1", "Agent",
         "GET /v?x=1 HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\nUser-Agent: Agent\r\nConnection: close\r\n\r\n"},
        {"http://[::1]/", "Agent",
         "GET / HTTP/1.0\r\nHost: [::1]\r\nAccept: */*\r\nUser-Agent: Agent\r\nConnection: close\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpAddress address;
        ASSERT_TRUE(SplitHttpUrl(QString::fromUtf8(c.url), &address));
        EXPECT_EQ(BuildGetRequest(address, QString::fromUtf8(c.agent)), QByteArray(c.request));
    }
}

// The zero-byte case cuts the text before the "31", so only "2" remains. The status is read only
// at the very start, so a "200" later in the body does not count. "2000" fails because the byte
// after " 200" is a digit.
TEST(ReplyText, TakesThreeCharactersOfTheTrimmedBodyOfA200Reply) {
    const struct {
        const char* name;
        QByteArray reply;
        const char* text;
    } cases[] = {
        {"plain", "HTTP/1.0 200 OK\r\n\r\n231", "231"},
        {"headers and line end", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n231\r\n", "231"},
        {"status without reason", "HTTP/1.0 200\r\n\r\n230", "230"},
        {"longer body", "HTTP/1.0 200 OK\r\n\r\n2310 and more", "231"},
        {"blanks trimmed first", "HTTP/1.0 200 OK\r\n\r\n \t 0231", "023"},
        {"dotted", "HTTP/1.0 200 OK\r\n\r\n2.4", "2.4"},
        {"short body", "HTTP/1.0 200 OK\r\n\r\n7", "7"},
        {"empty body", "HTTP/1.0 200 OK\r\n\r\n", ""},
        {"body ends at the next blank line", "HTTP/1.0 200 OK\r\n\r\n23\r\n\r\n1", "23"},
        {"blank lines before the body", "HTTP/1.0 200 OK\r\n\r\n\r\n\r\n231", ""},
        {"text ends at a zero byte",
         QByteArray("HTTP/1.0 200 OK\r\n\r\n2\0"
                    "31",
                    22),
         "2"},
        {"no blank line", "HTTP/1.0 200 OK\r\n231", ""},
        {"not found", "HTTP/1.0 404 Not Found\r\n\r\n999", ""},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: http://x/\r\n\r\n999", ""},
        {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\n231", ""},
        {"status 2000", "HTTP/1.0 2000 OK\r\n\r\n231", ""},
        {"HTTP/2", "HTTP/2 200\r\n\r\n231", ""},
        {"HTTP/1.x minor not a digit", "HTTP/1.x 200 OK\r\n\r\n231", ""},
        {"lower case", "http/1.0 200 OK\r\n\r\n231", ""},
        {"no status line", "231", ""},
        {"nothing", "", ""},
        {"200 in the body only", "HTTP/1.0 403 Forbidden\r\n\r\nHTTP/1.0 200 OK\r\n\r\n231", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyText(c.reply), QString::fromUtf8(c.text));
    }
}

// The digits end at the first character that is not an ASCII digit. A sign or a leading blank
// gives 0, and so do Arabic-Indic digits, since only '0' to '9' are counted.
TEST(VersionCode, ReadsTheLeadingWholeNumber) {
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"231", 231}, {"230", 230}, {"100", 100}, {"2.4", 2}, {"023", 23}, {"9", 9},   {"12a", 12},
        {"abc", 0},   {"", 0},      {"-12", 0},   {"+12", 0}, {" 12", 0},  {"٣٣٣", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VersionCode(QString::fromUtf8(c.text)), c.code);
    }
}

// 0 is a failure, not a version. 230 is NoUpdate and 231 is NewUpdate, so a code counts as new
// only when it is strictly above the program's version.
TEST(AnswerForCode, ComparesWithTheProgramsVersion) {
    const struct {
        int code;
        UpdateAnswer answer;
    } cases[] = {
        {0, UpdateAnswer::NetworkError}, {1, UpdateAnswer::NoUpdate},   {2, UpdateAnswer::NoUpdate},
        {23, UpdateAnswer::NoUpdate},    {230, UpdateAnswer::NoUpdate}, {231, UpdateAnswer::NewUpdate},
        {999, UpdateAnswer::NewUpdate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AnswerForCode(c.code), c.answer);
    }
}

TEST(UpdateFileUrl, IsTheMakersUpdateFileUnlessTheEnvironmentNamesAnother) {
    HttpAddress address;
    ASSERT_TRUE(SplitHttpUrl(QString::fromLatin1(UpdateFileAddress), &address));
    EXPECT_EQ(address.host, QString::fromLatin1(UpdateHost));
    EXPECT_EQ(address.port, 80);
    // The built-in address splits into UpdateHost on port 80, with the path "/files/" + ShortName
    // + ".dat".
    EXPECT_EQ(address.path, QStringLiteral("/files/") + QString::fromLatin1(ShortName) + QStringLiteral(".dat"));
    EXPECT_TRUE(QString::fromLatin1(ProductPageAddress).endsWith(QStringLiteral("/rastoc/")));

    qunsetenv(UpdateUrlVariable);
    EXPECT_EQ(UpdateFileUrl(), QString::fromLatin1(UpdateFileAddress));
    qputenv(UpdateUrlVariable, "");
    // An empty value counts as unset, so UpdateFileUrl returns the built-in address.
    EXPECT_EQ(UpdateFileUrl(), QString::fromLatin1(UpdateFileAddress));
    qputenv(UpdateUrlVariable, "http://127.0.0.1:8080/mirror/rastoc.dat");
    EXPECT_EQ(UpdateFileUrl(), QStringLiteral("http://127.0.0.1:8080/mirror/rastoc.dat"));
    // Unset again so that no later test reaches the 8080 address.
    qunsetenv(UpdateUrlVariable);
}

// Codes 0 to 5 map to 1, 7, 30, 90, 180 and 0 days; every other value, the int32 extremes
// included, gets 30.
TEST(UpdateRangeDays, MapsTheCodesToDays) {
    const struct {
        int32_t range;
        int days;
    } cases[] = {
        {0, 1}, {1, 7}, {2, 30}, {3, 90}, {4, 180}, {5, 0}, {6, 30}, {-1, 30}, {INT32_MAX, 30}, {INT32_MIN, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(UpdateRangeDays(c.range), c.days);
    }
}

// A check is due when now > date + days * 86400. With a week range and a date exactly seven days
// back, now > now is false, so it is not due; one second more makes it due. At INT32_MAX plus 180
// days, the 64-bit sum is 2147483647 + 15552000, which does not wrap.
TEST(UpdateCheckDue, IsDueOnlyWhenStrictlyLaterThanTheRange) {
    constexpr int64_t day = 86400;
    // A fixed "now" keeps the cases independent of the clock.
    constexpr int64_t now = 1'700'000'000;
    const struct {
        const char* name;
        int32_t range;
        int64_t date;
        int64_t now;
        bool due;
    } cases[] = {
        {"week, eight days ago", 1, now - 8 * day, now, true},
        {"week, six days ago", 1, now - 6 * day, now, false},
        {"week, exactly seven days ago", 1, now - 7 * day, now, false},
        {"week, seven days and a second ago", 1, now - 7 * day - 1, now, true},
        {"day, a day and a second ago", 0, now - day - 1, now, true},
        {"month, 29 days ago", 2, now - 29 * day, now, false},
        {"3 months, 91 days ago", 3, now - 91 * day, now, true},
        {"6 months, 179 days ago", 4, now - 179 * day, now, false},
        {"6 months, 181 days ago", 4, now - 181 * day, now, true},
        {"never, long ago", 5, 0, now, false},
        {"never, far past", 5, INT32_MIN, INT32_MAX, false},
        {"unknown code, 31 days ago", 17, now - 31 * day, now, true},
        {"unknown code, 29 days ago", -3, now - 29 * day, now, false},
        {"date in the future", 0, now + day, now, false},
        // A date near the end of the 32-bit range: in 32 bits the sum wraps
        // negative and every start would look overdue.
        {"6 months, date at the 32-bit limit", 4, INT32_MAX, INT32_MAX, false},
        {"day, date just below the 32-bit limit", 0, INT32_MAX - 10, INT32_MAX, false},
        {"day, date at the 32-bit minimum", 0, INT32_MIN, INT32_MIN + day, false},
        {"day, far past the 32-bit limit", 0, INT32_MAX, INT64_C(2147483647) + day + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpdateCheckDue(c.range, c.date, c.now), c.due);
    }
}

TEST(StartupUpdateCheck, FollowsTheSettingsAndMovesTheDateToNow) {
    LoadDefaultSettings(false);
    // A fresh configuration is dated now, so the first start asks nothing.
    EXPECT_FALSE(StartupUpdateCheckDue());

    ConversionSettings.general.updateRange = 1;
    // Range 1 is a week, and a date eight days back makes the check due.
    ConversionSettings.general.updateDate = CurrentDateValue() - 8 * 86400;
    EXPECT_TRUE(StartupUpdateCheckDue());
    const int32_t before = CurrentDateValue();
    RecordUpdateCheckOffered();
    // The recorded date is checked against clock reads taken before and after, since the clock may
    // tick during the call.
    EXPECT_GE(ConversionSettings.general.updateDate, before);
    EXPECT_LE(ConversionSettings.general.updateDate, CurrentDateValue());
    // Right after recording, a whole week must pass before the check is due again.
    EXPECT_FALSE(StartupUpdateCheckDue());

    ConversionSettings.general.updateDate = CurrentDateValue() - 6 * 86400;
    EXPECT_FALSE(StartupUpdateCheckDue());
    ConversionSettings.general.updateRange = 5;
    ConversionSettings.general.updateDate = 0;
    // Range 5 is never due, even with a date of 0.
    EXPECT_FALSE(StartupUpdateCheckDue());
}
