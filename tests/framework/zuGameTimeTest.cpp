/*
 * Runs the game clock against a fake time server on the loopback address and checks which source
 * it takes its time from, how it advances and when it asks again. Settings reach the clock through
 * environment variables, so a test must set them before its first Instance() call, which builds
 * the clock from a registered template. A sync sends its request on a worker thread and its result
 * is taken over in an engine frame. The fixture therefore waits for the worker to end before it
 * steps, which makes engine time repeatable while the network runs in wall time. Tests that need a
 * request still in flight step the engine directly instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/device/ScopedEnvironment.h"
#include "framework/FakeTimeServer.h"
#include "framework/zuGameTime.h"

namespace {
using engine::DateTime;
using zuSystem::zuGameTime;
using Answers = std::vector<FakeTimeServer::Answer>;

// More than four years from the server's time, so each expectation shows which source the clock
// used.
const DateTime kDeviceTime(2024, 5, 1, 12, 0, 0);
// E1 B6 5F 80 80 00 00 00: 2020-01-01 00:00:00.5 UTC.
const DateTime kServerTime(2020, 1, 1, 0, 0, 0, 500);
// Seconds since 1900, as NTP counts them: 3,786,825,600, of which 2,208,988,800 lie before 1970.
constexpr std::uint32_t kServerSeconds = 0xE1B65F80u;
// The fraction counts in units of 1 / 2^32 s, so the top bit alone is 0.5 s.
constexpr std::uint32_t kHalfSecond = 0x80000000u;
// A quarter second is exact in binary, so refresh times land exactly.
constexpr float kFrame = 0.25f;

// The device clock stands still. Any advance of the game time on device time must therefore come
// from engine time.
std::int64_t DeviceClock() {
    return (kDeviceTime - DateTime(1970, 1, 1)).Ticks() / 10;
}

// The outer list holds the datagrams sent in reply to one request; here it is a single one.
Answers GoodAnswer() {
    return {{FakeTimeServer::Packet(kServerSeconds, kHalfSecond)}};
}

// Linux lists one entry per thread of the process in this directory, so the count covers threads
// of any origin. Tests compare it with a count taken before the clock exists.
int ThreadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// Waits (wall time, bounded) until the condition holds; false if it never does.
template <class F>
bool WaitFor(F condition) {
    // A steady clock, so that a change of the system time can neither shorten nor prolong the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class zuGameTimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The port is read just below. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(server.ready());
        env.Set("HALVORA_TIME_SERVER_HOST", "127.0.0.1");
        env.Set("HALVORA_TIME_SERVER_PORT", std::to_string(server.port()));
        // Any free local port, so that tests running side by side do not clash on 25000.
        env.Set("HALVORA_TIME_LOCAL_PORT", "0");
        // Short, because tests in which no answer is accepted spend this long in real time.
        env.Set("HALVORA_TIME_RECEIVE_TIMEOUT", "0.2");
        env.Set("HALVORA_NETWORK_REACHABLE", "true");
        // This language makes the clock ask the server; with another one it takes the device's
        // time and sends nothing.
        env.Set("HALVORA_SYSTEM_LANGUAGE", "ja");
        engine::WallClock::SetSource(&DeviceClock);
        // Only registered here. The clock comes into being at the first Instance() call, which
        // leaves a test room to change settings before it.
        engine::Resources::RegisterTemplate(
            "zuGlobalReferences", [](engine::GameObject& root) { root.AddComponent<zuGameTime>(); });
    }

    // One frame, stepped only once the worker has ended, so engine time never races the network.
    void Frame() {
        ASSERT_TRUE(WaitFor([] { return !zuGameTime::Instance()->threadRunning(); }))
            << "the request never ended";
        engine->Step(kFrame);
    }
    // Frames are exact quarter seconds, so for a whole number of seconds the loop ends exactly on
    // it.
    void RunUntil(double realtime) {
        while (engine::Time::realtimeSinceStartup() < realtime) Frame();
    }
    // The frames up to the end of the first sync; it ends in the frame now stepped.
    zuGameTime* FirstSync() {
        zuGameTime* clock = zuGameTime::Instance();
        Frame();
        // A request sent in the first frame may still be running when that frame ends. The second
        // Frame() waits for the worker first and then steps, so the result is taken over there.
        if (!clock->setuped()) Frame();
        EXPECT_TRUE(clock->setuped());
        return clock;
    }
    static double Seconds(DateTime t, DateTime from) { return (t - from).TotalSeconds(); }

    FakeTimeServer server;
    ScopedEnvironment env;
};

TEST_F(zuGameTimeTest, ServerAnswerSetsTheClockWhichThenRefreshesOnceASecond) {
    EXPECT_EQ(zuGameTime::GameTime(), kDeviceTime) << "with no clock yet, the device's time";
    server.SetReply([](int) { return GoodAnswer(); });
    ASSERT_NE(zuGameTime::Instance(), nullptr);
    EXPECT_EQ(zuGameTime::GameTime(), kDeviceTime)
        << "before the first sync, the device's time, not the zero date";
    // The text must come from the same fallback as GameTime(), before any sync has ended.
    EXPECT_EQ(zuGameTime::GameTimeText(), "2024/05/01 12:00:00");

    FirstSync();
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
    EXPECT_EQ(zuGameTime::GameTime(), kServerTime);
    // The half second of the server's time is cut off in the text, not rounded up.
    EXPECT_EQ(zuGameTime::GameTimeText(), "2020/01/01 00:00:00");
    EXPECT_EQ(zuGameTime::GameBootTimeText(), "2020/01/01 00:00:00");
    // An NTP request is 48 bytes, zero but for the first. 0x0B is binary 00 001 011: no leap
    // warning, version 1, mode 3 for a client.
    std::vector<std::uint8_t> request(48, 0);
    request[0] = 0x0B;
    EXPECT_EQ(server.lastRequest(), request);

    std::vector<double> seen;
    for (int i = 0; i < 10; ++i) {  // 2.5 s
        Frame();
        seen.push_back(Seconds(zuGameTime::GameTime(), kServerTime));
    }
    // The shown time moves in whole seconds. With 0.25 s frames the fourth frame after the sync
    // reaches 1 s and the eighth 2 s; the frames between repeat the last value.
    EXPECT_EQ(seen, (std::vector<double>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2}));
    // The clock stands at 2.5 s past midnight, again cut to the whole second.
    EXPECT_EQ(zuGameTime::GameTimeText(), "2020/01/01 00:00:02");
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);

    // Far past the 60 s after which a clock running on device time asks again.
    RunUntil(200);
    EXPECT_EQ(server.requests(), 1) << "network time is never retried";
}

// One kind of answer the clock must not accept. It is given to the first request only, so the
// retry can succeed.
struct RefusedCase {
    const char* name;
    Answers first;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class zuGameTimeRefusedTest : public zuGameTimeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(zuGameTimeRefusedTest, RunsOnDeviceTimeAndRetriesAfterSixtySeconds) {
    server.SetReply([](int request) { return request == 1 ? GetParam().first : GoodAnswer(); });
    zuGameTime::Instance();  // created at real time 0: the device time is taken then
    FirstSync();
    const double syncedAt = engine::Time::realtimeSinceStartup();
    EXPECT_FALSE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), kDeviceTime);
    // Exact equality holds because the frame times are sums of quarters, which floating point
    // stores without error.
    EXPECT_EQ(Seconds(zuGameTime::GameTime(), kDeviceTime), syncedAt)
        << "the device's time, running since creation";

    RunUntil(60);
    EXPECT_EQ(server.requests(), 1) << "no retry before 60 s of game time";
    // The shown time is refreshed at syncedAt plus whole seconds. With syncedAt = 0.25 the last
    // refresh up to 60 s is at 59.25, since the next one would fall at 60.25.
    EXPECT_EQ(Seconds(zuGameTime::GameTime(), kDeviceTime), syncedAt + 59);
    // The retry falls 60 s after the first sync, so 62 leaves room for the request and the frame
    // that takes over its answer.
    RunUntil(62);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    // A successful retry replaces the boot time as well, not just the running time.
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
}

// Most cases break a single rule: 47 bytes is one short of the NTP header, modes 3 and 5 are
// client and broadcast where a reply needs 4, and stratum 0 marks no usable time. Cases carrying
// kServerSeconds would show a date in 2020 if they were accepted. The `true` in the last one sends
// the packet from another address.
INSTANTIATE_TEST_SUITE_P(
    Answers, zuGameTimeRefusedTest,
    ::testing::Values(RefusedCase{"NoAnswer", {}},
                      RefusedCase{"ShortPacket", {{FakeTimeServer::Packet(kServerSeconds, 0, 4, 2, 47)}}},
                      RefusedCase{"ClientMode", {{FakeTimeServer::Packet(kServerSeconds, 0, 3)}}},
                      RefusedCase{"BroadcastMode", {{FakeTimeServer::Packet(kServerSeconds, 0, 5)}}},
                      RefusedCase{"StratumZero", {{FakeTimeServer::Packet(kServerSeconds, 0, 4, 0)}}},
                      RefusedCase{"ZeroTransmitTime", {{FakeTimeServer::Packet(0, 0)}}},
                      RefusedCase{"FromAnotherAddress", {{FakeTimeServer::Packet(kServerSeconds, 0), true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(zuGameTimeTest, StrayDatagramIsSkippedAndTheServersAnswerStillCounts) {
    // The stray packet comes first and carries a different time. Taking it, or giving up after it,
    // would both fail the expectations.
    server.SetReply([](int) {
        return Answers{{FakeTimeServer::Packet(1, 1), true},
                       {FakeTimeServer::Packet(kServerSeconds, kHalfSecond)}};
    });
    FirstSync();
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
}

TEST_F(zuGameTimeTest, LongerAnswerWithExtensionsIsRead) {
    // 68 bytes are 20 more than the header. The length is a minimum, and the time is read from its
    // fixed place in the header.
    server.SetReply(
        [](int) { return Answers{{FakeTimeServer::Packet(kServerSeconds, kHalfSecond, 4, 2, 68)}}; });
    FirstSync();
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
}

// A transmit time as sent on the wire and the date it must be read as.
struct EraCase {
    const char* name;
    std::uint32_t seconds;
    std::uint32_t fraction;
    DateTime expected;
};
void PrintTo(const EraCase& c, std::ostream* out) {
    *out << c.expected.ToString();
}

class zuGameTimeEraTest : public zuGameTimeTest, public ::testing::WithParamInterface<EraCase> {};

TEST_P(zuGameTimeEraTest, TransmitTimeReadsInItsEra) {
    server.SetReply(
        [](int) { return Answers{{FakeTimeServer::Packet(GetParam().seconds, GetParam().fraction)}}; });
    FirstSync();
    ASSERT_TRUE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), GetParam().expected);
}

// The 32-bit count wraps at 2036-02-07 06:28:16. One second before that gives :15, and 16 s after
// it gives :32. The top bit chooses the era: 0x80000000 has it set and counts from 1900, which
// lands in 1968.
INSTANTIATE_TEST_SUITE_P(
    Eras, zuGameTimeEraTest,
    ::testing::Values(EraCase{"Today", kServerSeconds, kHalfSecond, kServerTime},
                      EraCase{"LastSecondBeforeTheWrap", 0xFFFFFFFFu, 0, DateTime(2036, 2, 7, 6, 28, 15)},
                      // Seconds below 2^31 are after the 2036 wrap, not in 1900-1968.
                      EraCase{"AfterTheWrap", 16, 0, DateTime(2036, 2, 7, 6, 28, 32)},
                      EraCase{"FirstSecondOfTheUpperHalf", 0x80000000u, 0, DateTime(1968, 1, 20, 3, 14, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(zuGameTimeTest, OtherSystemLanguageTakesDeviceTimeAsNetworkTimeWithoutARequest) {
    env.Set("HALVORA_SYSTEM_LANGUAGE", "en_US.UTF-8");
    zuGameTime* clock = zuGameTime::Instance();
    // One frame is enough, since no request has to be waited for.
    Frame();
    EXPECT_TRUE(clock->setuped());
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(zuGameTime::GameBootTime(), kDeviceTime);
    // Past two retry periods, which shows that device time accepted as network time is not asked
    // for again.
    RunUntil(130);
    EXPECT_EQ(server.requests(), 0);
    // The shown time is refreshed once a second, so it may lag real time by up to one second.
    EXPECT_GE(Seconds(zuGameTime::GameTime(), kDeviceTime), 129);
    EXPECT_LE(Seconds(zuGameTime::GameTime(), kDeviceTime), 130);
}

class zuGameTimeOfflineTest : public zuGameTimeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(zuGameTimeOfflineTest, OfflineStartEndsAtOnceAndRetriesOnceOnline) {
    const bool japanese = std::string(GetParam()) == "ja";
    env.Set("HALVORA_SYSTEM_LANGUAGE", GetParam());
    env.Set("HALVORA_NETWORK_REACHABLE", "false");
    server.SetReply([](int) { return GoodAnswer(); });
    zuGameTime* clock = zuGameTime::Instance();
    // Stepped directly and not through Frame(): without a network the sync has to end in this very
    // step.
    engine->Step(kFrame);
    EXPECT_TRUE(clock->setuped()) << "no network: the first sync ends in the frame it starts";
    EXPECT_FALSE(zuGameTime::IsNetworkTime());

    env.Set("HALVORA_NETWORK_REACHABLE", "true");
    // The network is back from the first frame on, but it is not looked at again before the retry
    // is due.
    RunUntil(60);
    EXPECT_FALSE(zuGameTime::IsNetworkTime());
    RunUntil(62);
    EXPECT_TRUE(zuGameTime::IsNetworkTime());
    // The retry follows the language rule too: only the Japanese setting sends a request, while
    // the other accepts the device's time as network time.
    EXPECT_EQ(server.requests(), japanese ? 1 : 0);
    if (japanese) {
        EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
    } else {
        EXPECT_EQ(zuGameTime::GameBootTime(), kDeviceTime) << "the running clock, unchanged";
        EXPECT_GE(Seconds(zuGameTime::GameTime(), kDeviceTime), 61);
        EXPECT_LE(Seconds(zuGameTime::GameTime(), kDeviceTime), 62);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, zuGameTimeOfflineTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(zuGameTimeTest, SecondCopiesOfTheRootStayInert) {
    server.SetReply([](int) { return GoodAnswer(); });
    auto rootTemplate = engine::Resources::Load<engine::ObjectTemplate>("zuGlobalReferences");
    // The first instance becomes the clock, so it has to exist before the copies are made.
    zuGameTime::Instance();
    // One copy made before the first clock has started, one after its sync.
    auto* early = engine::Instantiate(*rootTemplate)->GetComponent<zuGameTime>();
    FirstSync();
    auto* late = engine::Instantiate(*rootTemplate)->GetComponent<zuGameTime>();
    // Even a direct call on a copy must not send a request; the count of 1 below covers it.
    late->SyncDate();
    RunUntil(10);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_FALSE(early->setuped());
    EXPECT_FALSE(late->setuped());
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
    // The sync ends within the first half second, and the shown time lags by up to one more.
    const double sinceSync = Seconds(zuGameTime::GameTime(), kServerTime);
    EXPECT_GE(sinceSync, 8);
    EXPECT_LE(sinceSync, 10);
}

TEST_F(zuGameTimeTest, SyncWhileARequestRunsDoesNothing) {
    env.Set("HALVORA_TIME_RECEIVE_TIMEOUT", "600");  // no answer comes; the close ends the wait
    zuGameTime* clock = zuGameTime::Instance();
    // Frame() would wait for the worker to end, which it does not do here.
    engine->Step(kFrame);
    // Once the server has seen the request, the worker is past sending, so SyncDate() below surely
    // meets a running request.
    ASSERT_TRUE(WaitFor([&] { return server.requests() == 1; }));
    // A second sync would start another sequence, so an unchanged count shows that none was begun.
    const std::size_t sequences = engine->runningSequenceCount();
    clock->SyncDate();
    EXPECT_EQ(engine->runningSequenceCount(), sequences);
    EXPECT_TRUE(clock->threadRunning());
    EXPECT_FALSE(clock->setuped());
    EXPECT_EQ(zuGameTime::GameTime(), kDeviceTime);
}

// Each sync ends in the frame that makes it, without a worker: the first one with no answer (a
// worker would still wait its 0.2 s for one), the retry 60 s later with the server's.
TEST_F(zuGameTimeTest, AnsweredWithinTheFrameEverySyncEndsInTheFrameThatMakesIt) {
    // Set before the clock is made, so that its first sync already runs without a worker.
    zuGameTime::AnswerWithinTheFrame(true);
    server.SetReply([](int request) { return request == 1 ? Answers{} : GoodAnswer(); });
    const int threads = ThreadCount();
    zuGameTime* clock = zuGameTime::Instance();
    engine->Step(kFrame);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(clock->setuped());
    EXPECT_FALSE(clock->threadRunning());
    EXPECT_FALSE(zuGameTime::IsNetworkTime());
    EXPECT_EQ(ThreadCount(), threads);
    // The limit of 70 s ends the loop if the retry due after 60 s never comes.
    while (server.requests() < 2 && engine::Time::realtimeSinceStartup() < 70) {
        engine->Step(kFrame);
        // Checked after each frame: the flag must turn in the same frame in which the second
        // request is counted.
        EXPECT_EQ(zuGameTime::IsNetworkTime(), server.requests() == 2)
            << engine::Time::realtimeSinceStartup();
    }
    EXPECT_EQ(zuGameTime::GameBootTime(), kServerTime);
    EXPECT_EQ(ThreadCount(), threads);
}

class zuGameTimeShutdownTest : public zuGameTimeTest, public ::testing::WithParamInterface<const char*> {};

// A close that did not end the pending receive would hang here for 600 s, past the test's limit.
TEST_P(zuGameTimeShutdownTest, RequestInFlightIsStoppedAndLeavesNoThread) {
    env.Set("HALVORA_TIME_RECEIVE_TIMEOUT", "600");
    // Taken before the clock exists, so that its worker is the only difference expected below.
    const int threads = ThreadCount();
    engine::GameObject* root = zuGameTime::Instance()->gameObject();
    engine->Step(kFrame);
    ASSERT_TRUE(WaitFor([&] { return server.requests() == 1; }));
    // Exactly one worker is waiting in its receive when the shutdown begins.
    EXPECT_EQ(ThreadCount(), threads + 1);

    const std::string how = GetParam();
    if (how == "Quit") {
        engine->Quit();
    } else if (how == "DestroyRoot") {
        engine::Destroy(root);
        // Destroy takes effect during a step, not in the call itself.
        engine->Step(kFrame);
    } else {
        engine.reset();
    }
    // The static query must still answer when the clock, or even the whole engine, is gone.
    EXPECT_FALSE(zuGameTime::IsNetworkTime());
    // The joined thread leaves the task list a moment after the join returns.
    EXPECT_TRUE(WaitFor([&] { return ThreadCount() == threads; }));
}

INSTANTIATE_TEST_SUITE_P(Ways, zuGameTimeShutdownTest, ::testing::Values("Quit", "DestroyRoot", "EngineGone"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
