#pragma once
// A POSIX UDP socket over IPv4. One thread sends and receives; another may Cancel, which ends a
// pending Receive at once and makes later ones return Cancelled.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class UdpSocket {
public:
    struct Endpoint {
        std::string address;  // numeric IPv4, "0.0.0.0" for any local address
        std::uint16_t port = 0;
        bool operator==(const Endpoint&) const = default;
    };
    enum class ReceiveStatus { Received, TimedOut, Cancelled, Failed };
    struct Datagram {
        ReceiveStatus status = ReceiveStatus::Failed;
        std::vector<std::uint8_t> data;
        Endpoint sender;
    };

    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds a new socket to the local endpoint (port 0: any free port). False, logged, on failure.
    bool Open(const Endpoint& local);
    bool isOpen() const { return m_fd >= 0; }
    // Resolves host (name or numeric address), giving the look-up at most resolveSeconds (a Cancel
    // ends it too), and sends one datagram there. Returns the address it went to, so answers can be
    // told from strays; an empty address on failure.
    Endpoint SendTo(const std::string& host, std::uint16_t port, const std::vector<std::uint8_t>& data,
                    double resolveSeconds = 1.0);
    // Waits at most timeoutSeconds for one datagram of up to maxSize bytes (longer ones are cut).
    Datagram Receive(std::size_t maxSize, double timeoutSeconds);
    // Thread-safe.
    void Cancel();
    void Close();

private:
    int m_fd = -1;
    // Self-pipe that wakes a pending Receive on Cancel.
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_cancelled{false};
};

}  // namespace engine
