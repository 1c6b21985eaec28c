/*
 * Sends and receives IPv4 datagrams within time limits, in a way that Cancel can cut short. Open
 * binds the socket, SendTo resolves the host and sends one datagram, and Receive waits for one.
 * Receive polls the socket together with a wake pipe: Cancel sets a flag and writes a byte to the
 * pipe, which ends the wait at once, while a look-up in SendTo tests the flag between short waits.
 * Neither Open nor Close clears the flag or empties the pipe, so a cancelled object stays
 * cancelled through them.
 */
#include "engine/device/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {
UdpSocket::Endpoint ToEndpoint(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return {text, ntohs(address.sin_port)};
}

// One name look-up on the resolver's own thread. The blocking look-up has no time limit, and a
// clock shutting down must not wait for a silent name server.
struct Lookup {
    // The request points into these strings and hints, so they must live, and stay at one address,
    // as long as the resolver may use it.
    std::string host;
    std::string service;
    addrinfo hints{};
    gaicb request{};
};

// A look-up given up while the resolver still works on it stays allocated until the process
// ends, since the resolver may still write into it.
void Abandon(std::unique_ptr<Lookup> lookup) {
    static std::mutex guard;
    static std::vector<std::unique_ptr<Lookup>> abandoned;
    // The list is shared by the whole process, and sockets on different threads may give up at the
    // same time.
    const std::lock_guard<std::mutex> lock(guard);
    abandoned.push_back(std::move(lookup));
}

std::optional<sockaddr_in> Resolve(const std::string& host, std::uint16_t port, double seconds,
                                   const std::atomic<bool>& cancelled) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    // A numeric address needs no resolver, so it is neither limited in time nor cancelled.
    if (inet_pton(AF_INET, host.c_str(), &target.sin_addr) == 1) return target;

    // On the heap, so that it can outlive this call if it has to be abandoned.
    auto lookup = std::make_unique<Lookup>();
    lookup->host = host;
    lookup->service = std::to_string(port);
    // IPv4 only, to match the socket; naming the socket type avoids one result for each type.
    lookup->hints.ai_family = AF_INET;
    lookup->hints.ai_socktype = SOCK_DGRAM;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[1] = {&lookup->request};
    if (const int error = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr); error != 0) {
        Log::Debug("UdpSocket: cannot start resolving ", host, ": ", gai_strerror(error));
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    // The steady clock keeps the limit right when the system time is changed.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int status = gai_error(&lookup->request);
    while (status == EAI_INPROGRESS) {
        if (cancelled || Clock::now() >= deadline) {
            // Cancelling may come too late, so the status is read again. Cancelled: the resolver
            // is done with the request, and it is freed here. Still in progress: it is abandoned.
            // Anything else: the look-up ended in the meantime and its result is used.
            gai_cancel(&lookup->request);
            status = gai_error(&lookup->request);
            if (status == EAI_INPROGRESS || status == EAI_CANCELED) {
                Log::Debug("UdpSocket: resolving ", host, " took too long; given up");
                if (status == EAI_INPROGRESS) Abandon(std::move(lookup));
                return std::nullopt;
            }
            break;
        }
        // Short slices, so a Cancel is noticed soon.
        const timespec slice{0, 20'000'000};
        const gaicb* const waiting[1] = {&lookup->request};
        // The return value is not needed: whether the wait ended by time, signal or completion,
        // the status read next decides.
        gai_suspend(waiting, 1, &slice);
        status = gai_error(&lookup->request);
    }
    if (status != 0) {
        Log::Debug("UdpSocket: cannot resolve ", host, ": ", gai_strerror(status));
        return std::nullopt;
    }
    addrinfo* found = lookup->request.ar_result;
    std::optional<sockaddr_in> result;
    if (found && found->ai_addrlen >= sizeof target) {
        // Copied out because the list is freed below. Only the first address found is used.
        std::memcpy(&target, found->ai_addr, sizeof target);
        result = target;
    }
    freeaddrinfo(found);
    return result;
}
}  // namespace

UdpSocket::UdpSocket() {
    if (pipe(m_wake) != 0) {
        Log::Error("UdpSocket: cannot make its wake pipe: ", std::strerror(errno));
        // -1 marks the pipe as missing; Open then refuses to work.
        m_wake[0] = m_wake[1] = -1;
        return;
    }
    for (int fd : m_wake) fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Nothing empties the pipe, so a blocking write could hang after very many calls of Cancel.
    fcntl(m_wake[1], F_SETFL, O_NONBLOCK);
}

UdpSocket::~UdpSocket() {
    Close();
    for (int fd : m_wake)
        if (fd >= 0) close(fd);
}

bool UdpSocket::Open(const Endpoint& local) {
    Close();
    ENGINE_FAIL_RETURN(m_wake[0] < 0, false, "the socket has no wake pipe");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(local.port);
    // The local address must be numeric, since no name is looked up here; port 0 lets the system
    // choose one.
    ENGINE_FAIL_RETURN(inet_pton(AF_INET, local.address.c_str(), &address.sin_addr) != 1, false, "'",
                       local.address, "' is not a numeric IPv4 address");
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        Log::Warning("UdpSocket: cannot create a socket: ", std::strerror(errno));
        return false;
    }
    if (bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Logged before Close, which could overwrite errno.
        Log::Warning("UdpSocket: cannot bind ", local.address, ":", local.port, ": ", std::strerror(errno));
        Close();
        return false;
    }
    return true;
}

// Gives the address the datagram went to, which can be compared with the sender that Receive
// reports; an empty endpoint means nothing was sent. The time limit covers the look-up only.
UdpSocket::Endpoint UdpSocket::SendTo(const std::string& host, std::uint16_t port,
                                      const std::vector<std::uint8_t>& data, double resolveSeconds) {
    if (m_fd < 0 || m_cancelled) return {};
    const std::optional<sockaddr_in> resolved = Resolve(host, port, resolveSeconds, m_cancelled);
    if (!resolved) return {};
    const sockaddr_in target = *resolved;
    const ssize_t sent =
        sendto(m_fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent != static_cast<ssize_t>(data.size())) {
        Log::Debug("UdpSocket: cannot send to ", host, ":", port, ": ", std::strerror(errno));
        return {};
    }
    return ToEndpoint(target);
}

UdpSocket::Datagram UdpSocket::Receive(std::size_t maxSize, double timeoutSeconds) {
    Datagram result;
    if (m_fd < 0) return result;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    for (;;) {
        if (m_cancelled) {
            result.status = ReceiveStatus::Cancelled;
            return result;
        }
        // Rounded up, so that 0.4 ms left still waits 1 ms instead of timing out early. A timeout
        // of 0 ends here without polling the socket.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.status = ReceiveStatus::TimedOut;
            return result;
        }
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The cap keeps the value within int. A wait of 90 s polls for 60 s, finds nothing, and
        // polls again for the rest.
        const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return result;
        if (fds[1].revents != 0) continue;  // cancelled: reported at the top
        if (fds[0].revents == 0) continue;
        // A datagram longer than `maxSize` is cut to it and the remainder is lost.
        result.data.resize(maxSize);
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got =
            recvfrom(m_fd, result.data.data(), maxSize, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.data.clear();
            return result;
        }
        // 0 is a valid count: an empty datagram is reported as received.
        result.data.resize(static_cast<std::size_t>(got));
        result.sender = ToEndpoint(from);
        result.status = ReceiveStatus::Received;
        return result;
    }
}

void UdpSocket::Cancel() {
    // Set before the pipe is written, so that a Receive woken by the byte finds the flag at the
    // top of its loop.
    m_cancelled = true;
    if (m_wake[1] >= 0) {
        const char byte = 1;
        // The result can be ignored when the pipe is full, as the bytes already in it wake the
        // poll.
        [[maybe_unused]] const ssize_t written = write(m_wake[1], &byte, 1);
    }
}

// May be called repeatedly. The wake pipe stays open for the next Open and is closed by the
// destructor.
void UdpSocket::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

}  // namespace engine
