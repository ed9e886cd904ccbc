/*
 * Runs one bounded request-and-answer exchange over TCP. TcpExchange fixes a single steady-clock
 * deadline and resolves the host through LookUp. It then tries each address in turn with ConnectTo
 * on a non-blocking socket, sends with SendAll and reads with ReceiveAll. Every wait goes through
 * WaitFor, so all steps share the one deadline. A timeout at any connect ends the whole exchange
 * rather than moving on to the next address.
 */
#include "platform/tcp_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    // Rounded up, so a wait never ends before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0, so poll returns at once instead of blocking as a negative wait
    // would.
    if (left <= 0) return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Waits until the descriptor is ready for the events or the deadline passes;
// false on the deadline or a failed wait.
bool WaitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{descriptor, events, 0};
        const int ready = poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) return true;
        // A poll interrupted by a signal is retried, and an early zero return also loops while the
        // clock shows time left.
        if (ready < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
    }
}

// The result of one name lookup, shared by the caller and the thread that
// runs it, so whichever finishes last frees it.
struct Lookup {
    // Once the thread has started, done and addresses are touched only under mutex; addresses is
    // owned here and freed by the destructor.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    addrinfo* addresses = nullptr;
    ~Lookup() {
        if (addresses) freeaddrinfo(addresses);
    }
};

addrinfo Hints(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags | AI_NUMERICSERV;
    return hints;
}

// The addresses of host, or null. A numeric address needs no lookup; a name
// is looked up on a thread of its own, because getaddrinfo has no time limit:
// when the deadline passes first, the thread finishes alone and its result is
// dropped.
std::shared_ptr<Lookup> LookUp(const QByteArray& host, const std::string& service, Clock::time_point deadline) {
    auto lookup = std::make_shared<Lookup>();
    const addrinfo numeric = Hints(AI_NUMERICHOST);
    if (getaddrinfo(host.constData(), service.c_str(), &numeric, &lookup->addresses) == 0) return lookup;
    // Cleared so that the destructor only ever frees a list from a successful call.
    lookup->addresses = nullptr;
    try {
        // The lambda holds its own shared_ptr and copies of host and service, so it can outlive
        // this call.
        std::thread([lookup, host, service] {
            const addrinfo hints = Hints(0);
            addrinfo* found = nullptr;
            if (getaddrinfo(host.constData(), service.c_str(), &hints, &found) != 0) found = nullptr;
            std::lock_guard<std::mutex> hold(lookup->mutex);
            lookup->addresses = found;
            lookup->done = true;
            lookup->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    std::unique_lock<std::mutex> hold(lookup->mutex);
    // The predicate form returns false only when the deadline passes with done still false.
    if (!lookup->finished.wait_until(hold, deadline, [&] { return lookup->done; })) return nullptr;
    return lookup->addresses ? lookup : nullptr;
}

enum class Connect { Connected, Refused, TimedOut };

// Connects a non-blocking socket to one address within the deadline.
Connect ConnectTo(const addrinfo& address, Clock::time_point deadline, int* descriptor) {
    // A non-blocking socket makes connect return EINPROGRESS instead of waiting with no time
    // limit.
    const int socketFd =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (socketFd < 0) return Connect::Refused;
    if (connect(socketFd, address.ai_addr, address.ai_addrlen) != 0) {
        if (errno != EINPROGRESS && errno != EINTR) {
            close(socketFd);
            return Connect::Refused;
        }
        if (!WaitFor(socketFd, POLLOUT, deadline)) {
            close(socketFd);
            return Connect::TimedOut;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // SO_ERROR holds the outcome of the pending connect; any nonzero value counts as refused.
        if (getsockopt(socketFd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            close(socketFd);
            return Connect::Refused;
        }
    }
    *descriptor = socketFd;
    return Connect::Connected;
}

TcpExchangeResult SendAll(int descriptor, const QByteArray& request, Clock::time_point deadline) {
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t wrote =
            send(descriptor, request.constData() + sent, static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += wrote;
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(descriptor, POLLOUT, deadline)) return TcpExchangeResult::TimedOut;
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            return TcpExchangeResult::SendFailed;
        }
    }
    return TcpExchangeResult::Done;
}

TcpExchangeResult ReceiveAll(int descriptor, qsizetype maxBytes, Clock::time_point deadline, QByteArray* answer) {
    while (answer->size() < maxBytes) {
        if (!WaitFor(descriptor, POLLIN, deadline)) return TcpExchangeResult::TimedOut;
        const qsizetype filled = answer->size();
        // The answer is grown to maxBytes so that recv writes into it directly, then cut back:
        // with maxBytes 100, 40 held and 25 received, it ends at 65.
        answer->resize(maxBytes);
        const ssize_t got = recv(descriptor, answer->data() + filled, static_cast<size_t>(maxBytes - filled), 0);
        answer->truncate(filled + (got > 0 ? got : 0));
        if (got == 0) return TcpExchangeResult::Done;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return TcpExchangeResult::ReceiveFailed;
    }
    return TcpExchangeResult::Done;
}
}  // namespace

TcpExchangeResult TcpExchange(const QByteArray& host, int port, const QByteArray& request, qsizetype maxBytes,
                              int timeLimitMs, QByteArray* answer) {
    answer->clear();
    // A zero or negative limit puts the deadline at the call, so no wait blocks.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs > 0 ? timeLimitMs : 0);
    // A host with an embedded NUL is refused, since getaddrinfo reads it as a C string.
    if (host.isEmpty() || host.contains('\0') || port < 1 || port > 65535) return TcpExchangeResult::NoHost;

    const std::shared_ptr<Lookup> lookup = LookUp(host, std::to_string(port), deadline);
    // A failed lookup counts as TimedOut once no time is left and as NoHost otherwise, a failed
    // thread start included.
    if (!lookup) return MillisecondsLeft(deadline) > 0 ? TcpExchangeResult::NoHost : TcpExchangeResult::TimedOut;

    int descriptor = -1;
    TcpExchangeResult result = TcpExchangeResult::NoConnection;
    // A refused address moves on to the next; the loop stops at the first connection.
    for (const addrinfo* address = lookup->addresses; address && descriptor < 0; address = address->ai_next) {
        const Connect outcome = ConnectTo(*address, deadline, &descriptor);
        if (outcome == Connect::TimedOut) return TcpExchangeResult::TimedOut;
    }
    if (descriptor < 0) return result;

    result = SendAll(descriptor, request, deadline);
    // The answer is read only once the whole request has gone out.
    if (result == TcpExchangeResult::Done) result = ReceiveAll(descriptor, maxBytes, deadline, answer);
    close(descriptor);
    return result;
}
