#pragma once
// A one-connection server on 127.0.0.1 for the update tests: it accepts one
// connection, reads the request up to its blank line, sends its pieces one
// send each, then either closes or holds the connection until the client
// closes it. No test reaches another host.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    enum class End { Close, Hold };

    explicit LoopbackServer(std::vector<std::string> pieces, End end = End::Close)
        : pieces_(std::move(pieces)), end_(end) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackAddress(0);
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 1) != 0)
            return;
        port_ = BoundPort(listener_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Wakes a server still waiting for a client that never came.
        shutdown(listener_, SHUT_RDWR);
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (connection_ >= 0) shutdown(connection_, SHUT_RDWR);
        }
        if (thread_.joinable()) thread_.join();
        if (connection_ >= 0) close(connection_);
        if (listener_ >= 0) close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path = "/files/rastoc.dat") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request bytes as received; waits until the server has finished.
    std::string Request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

    static sockaddr_in LoopbackAddress(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int BoundPort(int descriptor) {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&bound), &length);
        return ntohs(bound.sin_port);
    }

private:
    void Serve() {
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            connection_ = connection;
        }
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        char buffer[4096];
        while (request_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request_.append(buffer, static_cast<size_t>(got));
        }
        for (size_t i = 0; i < pieces_.size(); ++i) {
            // A pause between pieces, so the client sees them in separate
            // reads; the outcome does not depend on its length.
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (send(connection, pieces_[i].data(), pieces_[i].size(), MSG_NOSIGNAL) < 0) return;
        }
        if (end_ == End::Close) {
            shutdown(connection, SHUT_WR);
            return;
        }
        // Holds the connection until the client gives up and closes it.
        while (recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
    }

    std::vector<std::string> pieces_;
    End end_;
    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    int connection_ = -1;
    std::string request_;
    std::thread thread_;
};

// A port on 127.0.0.1 that refuses connections: bound, but not listening,
// for as long as the object lives.
class RefusingPort {
public:
    RefusingPort() {
        descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackServer::LoopbackAddress(0);
        if (descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            port_ = LoopbackServer::BoundPort(descriptor_);
    }
    ~RefusingPort() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int descriptor_ = -1;
    int port_ = 0;
};
