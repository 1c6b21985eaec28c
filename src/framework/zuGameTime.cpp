/*
 * Keeps a UTC clock as a base date plus the real time elapsed since that date was taken. Awake
 * starts it from the device's time; SyncDate then asks a time server, or settles for the device's
 * time, and WaitForRequest or ResultAbroadTime ends the sync on the main thread. Update refreshes
 * the shared date and text when a second is due, and LateUpdate sets the next due time. The worker
 * hands over m_rcvData by clearing m_threadRunning, so the main thread must not read the answer
 * before that.
 */
#include "framework/zuGameTime.h"

#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/Settings.h"
#include "engine/device/SystemLanguage.h"

namespace zuSystem {
namespace {
constexpr std::size_t kPacketSize = 48;
// Room for extension fields and a MAC after the 48 bytes we read.
constexpr std::size_t kMaxAnswerSize = 512;
constexpr std::uint64_t kEraSeconds = std::uint64_t{1} << 32;
const char* const kDefaultHost = "jp.pool.ntp.org";

double Now() {
    return engine::Time::realtimeSinceStartup();
}

// Widens each byte before shifting, so a high first byte cannot overflow an int. Reads at to at +
// 3 unchecked: IsTimeAnswer's size test covers the last use, bytes 44 to 47.
std::uint64_t ReadBigEndian32(const std::vector<std::uint8_t>& data, std::size_t at) {
    return std::uint64_t{data[at]} << 24 | std::uint64_t{data[at + 1]} << 16 |
           std::uint64_t{data[at + 2]} << 8 | std::uint64_t{data[at + 3]};
}

// A server's answer that carries a time: mode 4, a stratum (0 is a refusal) and a transmit time.
bool IsTimeAnswer(const std::vector<std::uint8_t>& data) {
    if (data.size() < kPacketSize) return false;
    // The mode is the low three bits: 0x24 & 0x07 is 4 and passes.
    if ((data[0] & 0x07) != 4 || data[1] == 0) return false;
    return ReadBigEndian32(data, 40) != 0 || ReadBigEndian32(data, 44) != 0;
}

// The transmit timestamp: seconds since 1900 and a fraction over 2^32 - 1. Seconds below 2^31
// belong to the era that began in February 2036.
engine::DateTime ReadTransmitTime(const std::vector<std::uint8_t>& data) {
    std::uint64_t seconds = ReadBigEndian32(data, 40);
    // Seconds of 0 become 2^32, the first second of the new era, while 3,900,000,000 is above 2^31
    // and stays in the old one.
    if (seconds < kEraSeconds / 2) seconds += kEraSeconds;
    const std::uint64_t fraction = ReadBigEndian32(data, 44);
    // Multiplies before dividing, as fraction / (2^32 - 1) alone would be 0 for nearly every
    // value. A fraction of 0x80000000 gives about half of TicksPerSecond.
    const auto fractionTicks = static_cast<std::int64_t>(
        fraction * static_cast<std::uint64_t>(engine::TimeSpan::TicksPerSecond) / (kEraSeconds - 1));
    return engine::DateTime(1900, 1, 1)
        .AddTicks(static_cast<std::int64_t>(seconds) * engine::TimeSpan::TicksPerSecond + fractionTicks);
}

// lowest is 1 for the server's port and 0 for the local one, where 0 asks for any free port. A
// timeServerPort of 70000 is logged and replaced by 123.
std::uint16_t ReadPort(const char* key, int fallback, int lowest) {
    const int port = engine::Settings::GetInt(key, fallback);
    if (port >= lowest && port <= 65535) return static_cast<std::uint16_t>(port);
    engine::Log::Error("settings: ", key, " ", port, " is not a port; ", fallback, " is used");
    return static_cast<std::uint16_t>(fallback);
}
}  // namespace

const bool zuGameTime::s_resetRegistered = engine::RegisterStaticReset(&zuGameTime::ResetStatics);

void zuGameTime::ResetStatics() {
    m_gameDate = engine::DateTime();
    m_strGameTime.clear();
    m_strBootGameTime.clear();
    m_updateTime = -1;
    m_threadRunning = false;
    m_threadSuccess = false;
    m_isNetworkTime = false;
    // Lets the next copy that wakes claim the clock.
    initialized = false;
    s_answerWithinTheFrame = false;
}

engine::DateTime zuGameTime::GameTime() {
    // The zero date stands for "no clock yet": the device's time serves until one exists.
    return m_gameDate == engine::DateTime() ? engine::DateTime::UtcNow() : m_gameDate;
}

engine::DateTime zuGameTime::GameBootTime() {
    const zuGameTime* clock = Instance();
    return clock ? clock->m_ntpDate : engine::DateTime::UtcNow();
}

bool zuGameTime::CanUpdateTime() {
    // A negative time means no clock has started. Once due, this stays true until LateUpdate moves
    // the time on, so other components can test it in the same frame.
    return m_updateTime >= 0 && m_updateTime <= Now();
}

void zuGameTime::Awake() {
    // Claimed at creation, not at start, so that no second copy can ever run beside the first.
    if (initialized) return;
    initialized = true;
    m_clockOwner = true;
    m_ntpDate = engine::DateTime::UtcNow();
    m_rcvAppDate = Now();
    m_strGameTime.reserve(24);
    m_strBootGameTime.reserve(24);
    PublishTime();
    m_updateTime = Now() + 1;
}

void zuGameTime::Start() {
    if (!m_clockOwner) return;
    // Marks the coming sync as the first, which publishes a time even without an answer.
    m_setuped = false;
    SyncDate();
}

void zuGameTime::SyncDate() {
    // A finished worker stays joinable until Close joins it, and assigning a new thread over a
    // joinable one would terminate the program.
    if (!m_clockOwner || m_threadRunning || m_thread.joinable()) return;
    if (engine::NetworkReachability::IsReachable()) {
        if (engine::SystemLanguage::Current() != engine::SystemLanguage::Language::Japanese) {
            m_threadRunning = false;
            m_threadSuccess = false;
            ResultAbroadTime();
            return;
        }
        ReadRequestSettings();
        m_threadRunning = true;
        // Set before the worker starts and only lowered by it; setting it afterwards could
        // overwrite a failure.
        m_threadSuccess = true;
        m_isNetworkTime = false;
        m_sock = std::make_unique<engine::UdpSocket>();
        try {
            // Here Request blocks this thread and has cleared m_threadRunning by the time
            // WaitForRequest looks at it.
            if (s_answerWithinTheFrame)
                Request();
            else
                m_thread = std::thread(&zuGameTime::Request, this);
        } catch (const std::system_error& e) {
            engine::Log::Error("zuGameTime: cannot start the time request: ", e.what());
            m_sock.reset();
            m_threadSuccess = false;
            m_threadRunning = false;
        }
    } else {
        m_threadRunning = false;
        m_threadSuccess = false;
        m_isNetworkTime = false;
    }
    StartSequence(WaitForRequest());
}

void zuGameTime::ReadRequestSettings() {
    m_serverHost = engine::Settings::GetString("timeServerHost", kDefaultHost);
    m_serverPort = ReadPort("timeServerPort", 123, 1);
    m_ipAny = {"0.0.0.0", ReadPort("timeLocalPort", 25000, 0)};
    m_receiveTimeout = engine::Settings::GetDouble("timeReceiveTimeout", 0.5);
    // The answer must come within the boot's wait for the clock (59 frames).
    if (!(m_receiveTimeout > 0 && m_receiveTimeout <= 0.9)) {
        engine::Log::Error("settings: timeReceiveTimeout ", m_receiveTimeout,
                           " is not a number of seconds in (0, 0.9]; 0.5 is used");
        m_receiveTimeout = 0.5;
    }
}

void zuGameTime::Request() {
    m_rcvData.clear();
    m_isNetworkTime = false;
    bool answered = false;
    if (m_sock->Open(m_ipAny)) {
        std::vector<std::uint8_t> request(kPacketSize, 0);
        request[0] = 0x0B;  // leap indicator 0, version 1, mode 3 (client)
        // The name look-up gets the same limit as the answer, so a silent name server cannot hold
        // the sync (or the clock's shutdown) for long.
        const engine::UdpSocket::Endpoint server =
            m_sock->SendTo(m_serverHost, m_serverPort, request, m_receiveTimeout);
        answered = !server.address.empty() && ReceiveAnswer(server);
    }
    if (!answered) m_threadSuccess = false;
    // Must stay last: if it came first, the main thread could still see success and decode an
    // empty m_rcvData.
    m_threadRunning = false;
}

bool zuGameTime::ReceiveAnswer(const engine::UdpSocket::Endpoint& server) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_receiveTimeout));
    for (;;) {
        // One deadline covers all datagrams, so strays cannot prolong the wait: with 0.5 s, a
        // stray after 0.2 s leaves 0.3 s.
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        engine::UdpSocket::Datagram datagram = m_sock->Receive(kMaxAnswerSize, left);
        if (datagram.status != engine::UdpSocket::ReceiveStatus::Received) return false;
        // Anything from elsewhere is not the answer; the server's may still come.
        if (datagram.sender != server) continue;
        if (!IsTimeAnswer(datagram.data)) return false;
        m_rcvData = std::move(datagram.data);
        return true;
    }
}

engine::Sequence zuGameTime::WaitForRequest() {
    while (m_threadRunning) co_await engine::NextFrame{};
    const bool answered = m_threadSuccess;
    // Read before m_setuped is set below.
    const bool firstSync = !m_setuped;
    if (answered) {
        m_rcvAppDate = Now();
        m_ntpDate = ReadTransmitTime(m_rcvData);
    } else {
        // Without an answer the retry is due 60 s on: from 12:00:00 that is once the game date has
        // passed 12:01:00. An answered sync needs no such time, because m_isNetworkTime keeps
        // Update from retrying.
        m_requestTime = (firstSync ? m_ntpDate : m_gameDate).AddSeconds(m_requestCoolDownTime);
    }
    m_isNetworkTime = answered;
    m_setuped = true;
    m_updateTime = Now() + 1;
    // A retry without an answer leaves the clock running where it stands.
    if (answered || firstSync) PublishTime();
    Close();
}

void zuGameTime::ResultAbroadTime() {
    // On a later sync the clock already runs from its base, so only the flag changes, which ends
    // the retries.
    if (m_setuped) {
        m_isNetworkTime = true;
        Close();
        return;
    }
    m_requestTime = m_ntpDate.AddSeconds(m_requestCoolDownTime);
    m_isNetworkTime = true;
    m_setuped = true;
    m_updateTime = Now() + 1;
    PublishTime();
    Close();
}

void zuGameTime::Update() {
    if (!m_clockOwner) return;
    // Reachability last: it asks the system.
    if (!m_isNetworkTime && !m_threadRunning && !m_thread.joinable() && m_gameDate > m_requestTime &&
        engine::NetworkReachability::IsReachable()) {
        m_requestTime = m_gameDate.AddSeconds(m_requestCoolDownTime);
        SyncDate();
    }
    if (CanUpdateTime()) {
        // The boot text is left alone, since the base date has not changed.
        m_gameDate = RunningTime();
        m_strGameTime = m_gameDate.ToString();
    }
}

void zuGameTime::LateUpdate() {
    // Counts from now, not from the missed due time: due at 10.0 and handled at 10.02 gives 11.02.
    // The date does not drift, as RunningTime always starts from the base.
    if (m_clockOwner && CanUpdateTime()) m_updateTime = Now() + 1;
}

// Can be called repeatedly: after the first call there is no thread to join and no socket. Cancel
// comes before join so that the join need not sit out the receive timeout, and the socket is
// released only after the worker has stopped using it.
void zuGameTime::Close() {
    if (m_thread.joinable()) {
        if (m_sock) m_sock->Cancel();
        m_thread.join();
    }
    if (m_sock) {
        m_sock->Close();
        m_sock.reset();
    }
}

engine::DateTime zuGameTime::RunningTime() const {
    // A base of 12:00:00 taken at counter 5.0 gives 12:01:00 at counter 65.0, whatever happens to
    // the device's clock in between.
    return m_ntpDate.AddSeconds(Now() - m_rcvAppDate);
}

void zuGameTime::PublishTime() {
    m_gameDate = RunningTime();
    m_strGameTime = m_gameDate.ToString();
    m_strBootGameTime = m_ntpDate.ToString();
}

}  // namespace zuSystem
