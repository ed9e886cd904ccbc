/*
 * Turns a plain http URL into a host, port and path, writes an HTTP/1.0 GET request for them, and
 * reads a short text answer out of the reply. HttpGetText runs the steps in order: SplitHttpUrl
 * refuses bad input before any connection is made, BuildGetRequest builds the bytes, TcpExchange
 * sends them and collects at most HttpReplyLimit bytes, and ReplyText checks the status line and
 * cuts the body to three characters. Every failure on the way yields an empty string.
 */
#include "update/http_get.h"

#include <QUrl>

#include "platform/tcp_client.h"

namespace {
// Only visible ASCII may reach the request line and the Host line, so no
// address can add a line of its own to the request.
bool IsVisibleAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f) return false;
    return !text.isEmpty();
}

bool IsOkStatusLine(const QByteArray& reply) {
    static const QByteArray prefix = "HTTP/1.";
    // Twelve bytes is the shortest text that holds the whole status prefix, e.g. "HTTP/1.0 200".
    if (!reply.startsWith(prefix) || reply.size() < 12) return false;
    const char minor = reply.at(7);
    // Only one digit is allowed after "HTTP/1.", so "HTTP/1.x" and "HTTP/2" are both refused.
    if (minor < '0' || minor > '9' || reply.mid(8, 4) != " 200") return false;
    if (reply.size() == 12) return true;
    const char after = reply.at(12);
    // The status code must end at a blank or a line end, so "HTTP/1.0 2000 OK" is not read as 200.
    return after == ' ' || after == '\r' || after == '\n';
}
}  // namespace

bool SplitHttpUrl(const QString& url, HttpAddress* address) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("http")) return false;
    HttpAddress split;
    split.host = parsed.host(QUrl::FullyEncoded);
    split.port = parsed.port(80);
    split.path = parsed.path(QUrl::FullyEncoded);
    if (split.path.isEmpty()) split.path = QStringLiteral("/");
    // The fragment is dropped and the query stays on the path, so "/v?x=1#top" becomes "/v?x=1".
    if (parsed.hasQuery()) split.path += u'?' + parsed.query(QUrl::FullyEncoded);
    if (!IsVisibleAscii(split.host) || !IsVisibleAscii(split.path) || !split.path.startsWith(u'/')) return false;
    if (split.port < 1 || split.port > 65535) return false;
    *address = split;
    return true;
}

QByteArray BuildGetRequest(const HttpAddress& address, const QString& agent) {
    // An IPv6 address is written in brackets, as in the URL.
    const QString host = address.host.contains(u':') ? u'[' + address.host + u']' : address.host;
    QByteArray request;
    request += "GET " + address.path.toLatin1() + " HTTP/1.0\r\n";
    request += "Host: " + host.toLatin1() + "\r\n";
    request += "Accept: */*\r\n";
    request += "User-Agent: " + agent.toUtf8() + "\r\n";
    request += "Connection: close\r\n\r\n";
    return request;
}

QString ReplyText(const QByteArray& reply) {
    // The reply is text up to its first zero byte.
    const qsizetype zero = reply.indexOf('\0');
    const QByteArray text = zero < 0 ? reply : reply.left(zero);
    if (!IsOkStatusLine(text)) return {};
    static const QByteArray blankLine = "\r\n\r\n";
    const qsizetype headEnd = text.indexOf(blankLine);
    if (headEnd < 0) return {};
    const qsizetype bodyStart = headEnd + blankLine.size();
    // A second blank line ends the body; without one, the body runs to the end of what was read.
    const qsizetype bodyEnd = text.indexOf(blankLine, bodyStart);
    const QByteArray body = text.mid(bodyStart, bodyEnd < 0 ? -1 : bodyEnd - bodyStart);
    // Trimming comes before the cut, so a body of " \t 0231" gives "023".
    return QString::fromUtf8(body).trimmed().left(3);
}

QString HttpGetText(const QString& url, const QString& agent, int timeLimitMs) {
    if (url.isEmpty()) return {};
    HttpAddress address;
    if (!SplitHttpUrl(url, &address)) return {};
    const QByteArray request =
        BuildGetRequest(address, agent.isEmpty() ? QString::fromLatin1(DefaultHttpAgent) : agent);
    QByteArray reply;
    // Any result other than Done gives an empty string, however much of the reply had already
    // arrived.
    if (TcpExchange(address.host.toLatin1(), address.port, request, HttpReplyLimit, timeLimitMs, &reply) !=
        TcpExchangeResult::Done)
        return {};
    return ReplyText(reply);
}
