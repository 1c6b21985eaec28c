#pragma once
// The game's one wall clock in UTC. At start-up it takes its base date from a network time server
// (SNTP) when the network is reachable and the system language is Japanese, else from the device;
// afterwards it runs on the engine's real-time counter and its public value is refreshed once a
// second. A sync that did not count as network time is retried every 60 s of game time.
//
// The request runs on a worker thread, polled from the main thread; a run at a fixed step asks for
// it to be answered within the frame that makes it instead, so that the frame the answer lands on
// (and the boot's load waits on) does not depend on the machine's speed. Only the first copy of the
// clock ever created runs; any later copy (the stage scene's root) does nothing at all.
//
// Settings: timeServerHost, timeServerPort (123), timeLocalPort (25000; 0 takes any free port),
// timeReceiveTimeout (seconds the worker waits for the answer, 0.5: well inside the boot's wait of
// 59 frames). Until a sync succeeds, GameTime is the device's UTC time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/device/UdpSocket.h"
#include "framework/zuGlobalBehaviour.h"

namespace zuSystem {

class zuGameTime : public zuGlobalBehaviour<zuGameTime> {
public:
    // Seconds of game time between a sync that did not count as network time and its retry.
    static constexpr double m_requestCoolDownTime = 60;

    ~zuGameTime() override { Close(); }

    // The current game time, refreshed once a second; the device's UTC time before any clock exists.
    static engine::DateTime GameTime();
    // The base date of the last sync.
    static engine::DateTime GameBootTime();
    // "yyyy/MM/dd HH:mm:ss" of GameTime and of the base date; shared, read-only.
    static const std::string& GameTimeText() { return m_strGameTime; }
    static const std::string& GameBootTimeText() { return m_strBootGameTime; }
    static bool IsNetworkTime() { return m_isNetworkTime; }
    // The once-a-second refresh is due in this frame.
    static bool CanUpdateTime();

    // Whether each request is answered within the frame that makes it (on this thread, which waits
    // for it) rather than on a worker; off by default and after every static reset.
    static void AnswerWithinTheFrame(bool _within) { s_answerWithinTheFrame = _within; }

    bool setuped() const { return m_setuped; }
    bool threadRunning() const { return m_threadRunning; }

    // Starts a sync; does nothing while one is running.
    void SyncDate();
    // Stops the worker (ending its pending receive) and closes the socket.
    void Close();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override { Close(); }
    void OnApplicationQuit() override { Close(); }

private:
    // Worker thread: one request and its answer.
    void Request();
    bool ReceiveAnswer(const engine::UdpSocket::Endpoint& server);
    // Ends a sync once the worker is done.
    engine::Sequence WaitForRequest();
    // Ends a sync with the device's time as network time.
    void ResultAbroadTime();
    void ReadRequestSettings();
    // The base date plus the real time since it was taken.
    engine::DateTime RunningTime() const;
    void PublishTime();
    static void ResetStatics();

    static inline engine::DateTime m_gameDate;
    static inline std::string m_strGameTime;
    static inline std::string m_strBootGameTime;
    static inline double m_updateTime = -1;
    // Shared with the worker, which publishes m_threadSuccess before it clears m_threadRunning.
    static inline std::atomic<bool> m_threadRunning{false};
    static inline std::atomic<bool> m_threadSuccess{false};
    static inline std::atomic<bool> m_isNetworkTime{false};
    static inline bool initialized = false;
    static inline bool s_answerWithinTheFrame = false;
    static const bool s_resetRegistered;

    // The base date and the real-time counter reading at which it was taken: always set together.
    engine::DateTime m_ntpDate;
    double m_rcvAppDate = 0;
    engine::UdpSocket::Endpoint m_ipAny{"0.0.0.0", 25000};
    std::unique_ptr<engine::UdpSocket> m_sock;
    std::thread m_thread;
    std::vector<std::uint8_t> m_rcvData;
    bool m_setuped = false;
    engine::DateTime m_requestTime;
    // Read on the main thread before the worker starts; the worker only reads them.
    std::string m_serverHost;
    std::uint16_t m_serverPort = 123;
    double m_receiveTimeout = 0.5;
    // This copy passed the set-up guard; every other copy stays inert.
    bool m_clockOwner = false;
};

}  // namespace zuSystem
