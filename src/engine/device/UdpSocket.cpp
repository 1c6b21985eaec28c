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

#include "engine/core/Log.h"

namespace engine {
namespace {
UdpSocket::Endpoint ToEndpoint(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return {text, ntohs(address.sin_port)};
}
}  // namespace

UdpSocket::UdpSocket() {
    if (pipe(m_wake) != 0) {
        Log::Error("UdpSocket: cannot make its wake pipe: ", std::strerror(errno));
        m_wake[0] = m_wake[1] = -1;
        return;
    }
    for (int fd : m_wake) fcntl(fd, F_SETFD, FD_CLOEXEC);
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
    ENGINE_FAIL_RETURN(inet_pton(AF_INET, local.address.c_str(), &address.sin_addr) != 1, false, "'",
                       local.address, "' is not a numeric IPv4 address");
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        Log::Warning("UdpSocket: cannot create a socket: ", std::strerror(errno));
        return false;
    }
    if (bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log::Warning("UdpSocket: cannot bind ", local.address, ":", local.port, ": ", std::strerror(errno));
        Close();
        return false;
    }
    return true;
}

UdpSocket::Endpoint UdpSocket::SendTo(const std::string& host, std::uint16_t port,
                                      const std::vector<std::uint8_t>& data) {
    if (m_fd < 0 || m_cancelled) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); error != 0) {
        Log::Debug("UdpSocket: cannot resolve ", host, ": ", gai_strerror(error));
        return {};
    }
    sockaddr_in target{};
    std::memcpy(&target, found->ai_addr, sizeof target);
    freeaddrinfo(found);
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
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.status = ReceiveStatus::TimedOut;
            return result;
        }
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return result;
        if (fds[1].revents != 0) continue;  // cancelled: reported at the top
        if (fds[0].revents == 0) continue;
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
        result.data.resize(static_cast<std::size_t>(got));
        result.sender = ToEndpoint(from);
        result.status = ReceiveStatus::Received;
        return result;
    }
}

void UdpSocket::Cancel() {
    m_cancelled = true;
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake[1], &byte, 1);
    }
}

void UdpSocket::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

}  // namespace engine
