#pragma once
#include <QByteArray>
#include <QtGlobal>

// How one request-and-answer exchange over TCP went.
enum class TcpExchangeResult {
    Done,           // the server closed the connection, or maxBytes arrived
    NoHost,         // the host name did not resolve
    NoConnection,   // no address of the host accepted the connection
    SendFailed,     // the connection broke while the request was sent
    ReceiveFailed,  // the connection broke while the answer was read
    TimedOut,       // the time limit passed before the answer ended
};

// Connects to host and port, sends the whole request and reads the answer
// until the server closes the connection or maxBytes have arrived; every
// read is appended to the answer. One time limit, counted from the call,
// covers the name lookup, the connect, the send and the reply. The answer
// holds what arrived, whatever the result.
TcpExchangeResult TcpExchange(const QByteArray& host, int port, const QByteArray& request, qsizetype maxBytes,
                              int timeLimitMs, QByteArray* answer);
