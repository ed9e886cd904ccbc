// The update server's reply, and the same bytes read as an update address.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "update/http_get.h"
#include "update/update_check.h"

namespace {
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4 * HttpReplyLimit) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Only a 200 reply with a blank line yields text, and never more than three characters.
    const QString text = ReplyText(bytes);
    Check(text.size() <= 3, "at most three characters");
    if (!text.isEmpty()) Check(bytes.startsWith("HTTP/1.") && bytes.contains("\r\n\r\n"), "text only from a reply");
    const int code = VersionCode(text);
    Check(code >= 0 && code <= 999, "code of at most three digits");
    Check((AnswerForCode(code) == UpdateAnswer::NetworkError) == (code == 0), "zero and only zero is an error");

    // An address that splits gives a request of exactly five lines and the
    // blank line: nothing in it can start a line of its own.
    HttpAddress address;
    if (SplitHttpUrl(QString::fromUtf8(bytes), &address)) {
        Check(address.port >= 1 && address.port <= 65535, "port in range");
        Check(address.path.startsWith(u'/'), "path from the root");
        const QByteArray request = BuildGetRequest(address, QStringLiteral("Agent"));
        Check(request.count('\n') == 6 && request.count('\r') == 6 && request.endsWith("\r\n\r\n"), "five lines");
        Check(request.startsWith("GET /") && !request.contains('\0'), "request line");
    }
    return 0;
}
