#pragma once
#include <QByteArray>
#include <QString>

// The most of a reply that is read; the rest is never looked at.
inline constexpr int HttpReplyLimit = 2048;
// One limit for the connect and the whole reply.
inline constexpr int HttpTimeLimitMs = 10000;
// The user agent sent when the caller names none.
inline constexpr const char* DefaultHttpAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)";

// Where a plain HTTP URL points.
struct HttpAddress {
    QString host;  // name or address, without brackets
    int port = 80;
    QString path;  // begins with "/"; percent-encoded, with the query if any
};

// Splits http://host[:port]/path. False for another scheme, no host, a port
// outside 1..65535 or anything else that is not a well-formed URL.
bool SplitHttpUrl(const QString& url, HttpAddress* address);

// The HTTP/1.0 GET request for the address, ending in the blank line.
QByteArray BuildGetRequest(const HttpAddress& address, const QString& agent);

// The first three characters of the trimmed body of a "HTTP/1.x 200" reply:
// the text between the first blank line and a possible second one. Empty for
// any other status, or when the reply has no blank line.
QString ReplyText(const QByteArray& reply);

// Fetches the URL and returns ReplyText of the reply, read until the server
// closes the connection or HttpReplyLimit bytes have arrived. Empty on any
// failure, including a reply that has not ended within the time limit. An
// empty agent sends DefaultHttpAgent.
QString HttpGetText(const QString& url, const QString& agent, int timeLimitMs = HttpTimeLimitMs);
