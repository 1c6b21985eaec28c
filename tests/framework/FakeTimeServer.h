#pragma once
// An SNTP server on 127.0.0.1 for the clock's tests. It records each request and answers it with
// whatever the test's reply function gives, possibly from another loopback address.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/device/UdpPeer.h"

class FakeTimeServer {
public:
    struct Answer {
        std::vector<std::uint8_t> bytes;
        bool fromOtherAddress = false;  // sent from 127.0.0.2
    };
    // Given the number of the request (1 for the first), the datagrams to send back.
    using Reply = std::function<std::vector<Answer>(int request)>;

    // A server answer (mode 4) with the given transmit time.
    static std::vector<std::uint8_t> Packet(std::uint32_t seconds, std::uint32_t fraction, int mode = 4,
                                            int stratum = 2, std::size_t size = 48) {
        std::vector<std::uint8_t> p(size < 48 ? 48 : size, 0);
        p[0] = static_cast<std::uint8_t>(0x20 | mode);  // version 4
        p[1] = static_cast<std::uint8_t>(stratum);
        for (int i = 0; i < 4; ++i) {
            p[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
            p[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
        }
        p.resize(size);
        return p;
    }

    FakeTimeServer() : m_other("127.0.0.2") {
        m_thread = std::thread([this] { Serve(); });
    }
    ~FakeTimeServer() {
        m_stop = true;
        m_thread.join();
    }

    std::uint16_t port() const { return m_socket.port; }
    bool ready() const { return m_socket.bound && m_other.bound; }
    int requests() const { return m_requests; }
    std::vector<std::uint8_t> lastRequest() {
        std::lock_guard lock(m_mutex);
        return m_lastRequest;
    }
    void SetReply(Reply reply) {
        std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }

private:
    void Serve() {
        while (!m_stop) {
            auto request = m_socket.Receive(10);
            if (!request) continue;
            std::vector<Answer> answers;
            {
                std::lock_guard lock(m_mutex);
                m_lastRequest = request->data;
                const int number = ++m_requests;
                if (m_reply) answers = m_reply(number);
            }
            for (const Answer& a : answers)
                (a.fromOtherAddress ? m_other : m_socket).SendTo(request->from, a.bytes);
        }
    }

    UdpPeer m_socket;
    UdpPeer m_other;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    Reply m_reply;
    std::vector<std::uint8_t> m_lastRequest;
    std::thread m_thread;
};
