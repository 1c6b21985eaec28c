/*
 * The constructor binds the socket and reads back the port the kernel picked, so a test checks
 * bound first and then hands port to the code it exercises. Receive waits up to a limit and
 * returns the sender's address with the bytes, and passing that address to SendTo answers the
 * sender. Failures show as bound being false or as no datagram from Receive; the result of a send
 * is not reported.
 */
#pragma once
// A plain POSIX UDP socket on a loopback address for tests: the other end of a conversation.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UdpPeer {
public:
    struct Datagram {
        std::vector<std::uint8_t> data;
        sockaddr_in from{};
    };

    // Bound to address:0, a free port.
    explicit UdpPeer(const char* address = "127.0.0.1") {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, address, &local.sin_addr);
        bound = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
        socklen_t size = sizeof local;
        // This replaces the requested port 0 in local with the real one; after a failed bind it is
        // skipped and port stays 0.
        if (bound) getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &size);
        port = ntohs(local.sin_port);
    }
    ~UdpPeer() {
        if (m_fd >= 0) close(m_fd);
    }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    std::optional<Datagram> Receive(int timeoutMs) {
        pollfd fd{m_fd, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0) return std::nullopt;
        Datagram d;
        d.data.resize(2048);
        socklen_t size = sizeof d.from;
        const ssize_t got =
            recvfrom(m_fd, d.data.data(), d.data.size(), 0, reinterpret_cast<sockaddr*>(&d.from), &size);
        // An empty datagram gives got == 0 and still counts as received, with empty data.
        if (got < 0) return std::nullopt;
        d.data.resize(static_cast<std::size_t>(got));
        return d;
    }
    void SendTo(const sockaddr_in& to, const std::vector<std::uint8_t>& data) {
        sendto(m_fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    void SendTo(const char* address, std::uint16_t toPort, const std::vector<std::uint8_t>& data) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(toPort);
        inet_pton(AF_INET, address, &to.sin_addr);
        SendTo(to, data);
    }

    bool bound = false;
    std::uint16_t port = 0;

private:
    int m_fd = -1;
};
