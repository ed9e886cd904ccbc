// The update check against a server inside the test, on 127.0.0.1.
#include <gtest/gtest.h>

#include <QByteArray>
#include <chrono>
#include <string>

#include "loopback_server.h"
#include "update/http_get.h"
#include "update/update_check.h"

namespace {
using Clock = std::chrono::steady_clock;

// The exact bytes FetchUpdateAnswer must send: the request line, a Host line without the port,
// Accept, the agent built from the program title and version, and Connection: close, ending in the
// blank line.
const char* const ProductRequest =
    "GET /files/rastoc.dat HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
    "User-Agent: Tolvane PNG to PSD 2.3\r\nConnection: close\r\n\r\n";

QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// The steady clock is used so that a change of the wall clock during a test cannot bend the timing
// checks.
long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Points the update check at a test server; each test clears it again.
class UpdateUrlFixture : public ::testing::Test {
protected:
    // Clears the address that PointAt set, so later tests see UpdateFileUrl fall back to its
    // built-in address.
    void TearDown() override { qunsetenv(UpdateUrlVariable); }
    // Sets the environment variable that UpdateFileUrl reads before its built-in address, which
    // sends FetchUpdateAnswer to the loopback server.
    static void PointAt(const std::string& url) { qputenv(UpdateUrlVariable, QByteArray::fromStdString(url)); }
};
using FetchUpdateAnswerTest = UpdateUrlFixture;
}  // namespace

TEST_F(FetchUpdateAnswerTest, SendsExactlyTheRequestOfTheUpdateCheck) {
    LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n231"});
    PointAt(server.Url());
    // 231 is above ProgramVersion: the AnswerForCode cases put 230 at NoUpdate and 231 at
    // NewUpdate.
    EXPECT_EQ(FetchUpdateAnswer(), UpdateAnswer::NewUpdate);
    // Request joins the server thread first, so the comparison sees every byte the client sent.
    EXPECT_EQ(server.Request(), ProductRequest);
}

TEST(HttpGetText, SendsTheDefaultAgentWhenNoneIsGiven) {
    LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n231"});
    // An empty agent makes HttpGetText send DefaultHttpAgent in its place.
    EXPECT_EQ(HttpGetText(Text(server.Url("/a/b.dat")), QString()), QStringLiteral("231"));
    EXPECT_EQ(server.Request(),
              "GET /a/b.dat HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)\r\nConnection: close\r\n\r\n");
}

TEST(HttpGetText, ReachesAServerByName) {
    // "localhost" goes through the name lookup; its first address may be
    // ::1, where nothing listens, so the next address must be tried.
    LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n231"});
    const QString url = QStringLiteral("http://localhost:%1/files/rastoc.dat").arg(server.port());
    EXPECT_EQ(HttpGetText(url, QStringLiteral("Tolvane PNG to PSD 2.3")), QStringLiteral("231"));
    // The Host line carries the name as written, not the address it resolved to.
    EXPECT_EQ(server.Request(),
              "GET /files/rastoc.dat HTTP/1.0\r\nHost: localhost\r\nAccept: */*\r\n"
              "User-Agent: Tolvane PNG to PSD 2.3\r\nConnection: close\r\n\r\n");
}

TEST(HttpGetText, JoinsAReplyThatArrivesInPieces) {
    // The last piece alone holds no blank line: a reader that keeps only its
    // last read finds nothing.
    LoopbackServer server({"HTTP/1.0 200 OK\r\n", "Content-Type: text/plain\r\n\r\n", "231\r\n"});
    // The three pieces are sent 50 ms apart, and the body "231\r\n" is trimmed to "231".
    EXPECT_EQ(HttpGetText(Text(server.Url()), QStringLiteral("Tolvane PNG to PSD 2.3")), QStringLiteral("231"));
    EXPECT_EQ(server.Request(), ProductRequest);
}

TEST(HttpGetText, ReadsNoMoreThan2048Bytes) {
    // The blank line ends at byte 2046, so the first 2048 bytes hold "23" of
    // the body. The server keeps the connection open: the read must end at
    // the limit, not wait for the close.
    const std::string head = "HTTP/1.0 200 OK\r\nX-Padding: ";
    // The head is 28 bytes, so the padding is 2048 - 2 - 28 - 4 = 2014 bytes, and the head,
    // padding and blank line together fill 2046 bytes.
    const std::string padding(HttpReplyLimit - 2 - head.size() - 4, 'p');
    const std::string reply = head + padding + "\r\n\r\n" + "231" + std::string(4000, 'x');
    // This guards the arithmetic above: if the lengths drift, the test stops instead of checking
    // the wrong bytes.
    ASSERT_EQ(reply.find("231"), static_cast<size_t>(HttpReplyLimit - 2));
    LoopbackServer server({reply}, LoopbackServer::End::Hold);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(HttpGetText(Text(server.Url()), QStringLiteral("Agent")), QStringLiteral("23"));
    // 5000 ms is half of HttpTimeLimitMs, so a read that waited for the time limit instead of
    // stopping at HttpReplyLimit would fail here.
    EXPECT_LT(MillisecondsSince(start), 5000);
}

TEST(HttpGetText, GivesUpOnAHeadLongerThanTheLimit) {
    // 3000 bytes of padding push the blank line past byte 2048, so the bytes that are read hold no
    // blank line and ReplyText returns empty.
    const std::string reply = "HTTP/1.0 200 OK\r\nX-Padding: " + std::string(3000, 'p') + "\r\n\r\n231";
    LoopbackServer server({reply});
    EXPECT_EQ(HttpGetText(Text(server.Url()), QStringLiteral("Agent")), QString());
}

TEST(HttpGetText, GivesUpOnAServerThatNeverAnswers) {
    LoopbackServer server({}, LoopbackServer::End::Hold);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(HttpGetText(Text(server.Url()), QStringLiteral("Agent"), 300), QString());
    const long long waited = MillisecondsSince(start);
    // The call must wait out its 300 ms limit, not give up early.
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 5000);
    // The server reads the whole request before it falls silent, so the request is still checked
    // here.
    EXPECT_EQ(server.Request(),
              "GET /files/rastoc.dat HTTP/1.0\r\nHost: 127.0.0.1\r\nAccept: */*\r\nUser-Agent: Agent\r\n"
              "Connection: close\r\n\r\n");
}

TEST(HttpGetText, GivesUpOnAReplyThatNeverEnds) {
    // A whole answer, but the connection stays open: the reply has not ended
    // when the time limit passes, so it does not count.
    LoopbackServer server({"HTTP/1.0 200 OK\r\n\r\n231"}, LoopbackServer::End::Hold);
    EXPECT_EQ(HttpGetText(Text(server.Url()), QStringLiteral("Agent"), 300), QString());
}

TEST(HttpGetText, FailsAtOnceOnARefusedConnection) {
    RefusingPort port;
    // Port 0 means the bind failed, and the test would then have no refusing port to try.
    ASSERT_NE(port.port(), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(
        HttpGetText(QStringLiteral("http://127.0.0.1:%1/files/rastoc.dat").arg(port.port()), QStringLiteral("Agent")),
        QString());
    // The default 10000 ms limit applies here, so the bound shows the refusal ends the call long
    // before the time limit does.
    EXPECT_LT(MillisecondsSince(start), 5000);
}

TEST(HttpGetText, FailsWithoutAnAddress) {
    // An https address is refused by SplitHttpUrl, so no connection is tried.
    EXPECT_EQ(HttpGetText(QString(), QStringLiteral("Agent")), QString());
    EXPECT_EQ(HttpGetText(QStringLiteral("https://127.0.0.1/files/rastoc.dat"), QStringLiteral("Agent")), QString());
}

// "2.4" becomes code 2, and " 0231" is trimmed and cut to "023", which becomes 23; both are below
// the program's version. Text with no leading digit gives code 0, and so a NetworkError.
TEST_F(FetchUpdateAnswerTest, AnswersByTheServersReply) {
    const struct {
        const char* name;
        std::string reply;
        UpdateAnswer answer;
    } cases[] = {
        {"231", "HTTP/1.0 200 OK\r\n\r\n231", UpdateAnswer::NewUpdate},
        {"230", "HTTP/1.0 200 OK\r\n\r\n230\r\n", UpdateAnswer::NoUpdate},
        {"100", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n100", UpdateAnswer::NoUpdate},
        {"2.4 reads as 2", "HTTP/1.0 200 OK\r\n\r\n2.4", UpdateAnswer::NoUpdate},
        {"' 0231' reads as 23", "HTTP/1.0 200 OK\r\n\r\n 0231", UpdateAnswer::NoUpdate},
        {"not a number", "HTTP/1.0 200 OK\r\n\r\n<html>new!</html>", UpdateAnswer::NetworkError},
        {"empty body", "HTTP/1.0 200 OK\r\n\r\n", UpdateAnswer::NetworkError},
        {"no blank line", "HTTP/1.0 200 OK\r\n231", UpdateAnswer::NetworkError},
        {"error page", "HTTP/1.0 404 Not Found\r\n\r\n999", UpdateAnswer::NetworkError},
        {"server closes without a word", "", UpdateAnswer::NetworkError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server for each case, since each one serves a single connection.
        LoopbackServer server({c.reply});
        PointAt(server.Url());
        EXPECT_EQ(FetchUpdateAnswer(), c.answer);
        // Every case sends the same request, whatever the reply turns out to be.
        EXPECT_EQ(server.Request(), ProductRequest);
    }
}

TEST_F(FetchUpdateAnswerTest, ReportsANetworkErrorWhenNothingAnswers) {
    RefusingPort refusing;
    PointAt("http://127.0.0.1:" + std::to_string(refusing.port()) + "/files/rastoc.dat");
    EXPECT_EQ(FetchUpdateAnswer(), UpdateAnswer::NetworkError);

    LoopbackServer silent({}, LoopbackServer::End::Hold);
    PointAt(silent.Url());
    // With a 300 ms limit, the silent server is given up on quickly.
    EXPECT_EQ(FetchUpdateAnswer(300), UpdateAnswer::NetworkError);

    PointAt("not an address");
    // "not an address" fails in SplitHttpUrl, before any network use.
    EXPECT_EQ(FetchUpdateAnswer(), UpdateAnswer::NetworkError);
}
