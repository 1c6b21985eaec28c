// Rewarded videos through the device stand-in: readiness after the set delay, the outcome the
// settings choose, and one payment per watched video.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "EngineFixture.h"
#include "LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/device/RewardedVideo.h"
#include "engine/device/ScopedEnvironment.h"
#include "framework/zuAdService.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using zuSystem::zuAdService;

// A quarter of a second has an exact binary form, so the divisions in Seconds come out as whole
// frame counts: 0.75 / 0.25 is exactly 3.
constexpr float kFrame = 0.25f;

class zuAdServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // At kFrame the delay lasts four frames and the video two. The waits in the tests are
        // chosen around these counts, so changing either setting shifts them all.
        env.Set("HALVORA_AD_READY_DELAY", "1");
        env.Set("HALVORA_AD_VIDEO_SECONDS", "0.5");
        env.Set("HALVORA_AD_OUTCOME", "finished");
        // A value inherited from the surrounding environment could otherwise switch support off
        // for every test here.
        env.Unset("HALVORA_AD_SUPPORTED");
    }
    zuAdService* PlaceService(const std::string& gameId = "1234") {
        engine::GameObject* go = engine::GameObject::Create("AdService");
        // The object stays inactive until the game id is in place, because the service reads the
        // id when it starts up. Added to an active object, it could start with the id still unset.
        go->SetActive(false);
        auto* service = go->AddComponent<zuAdService>();
        service->m_androidGameID = gameId;
        go->SetActive(true);
        return service;
    }
    // The cast drops any remainder, so a wait that is not a multiple of kFrame runs short: 0.3
    // gives one frame and 0.1 gives none.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame), kFrame); }
    // Shows a video whose four callbacks record their names.
    bool ShowRecorded(const std::string& zone = zuAdService::s_rewardedVideo) {
        return zuAdService::ShowAd(
            zone, [this] { calls.push_back("finished"); }, [this] { calls.push_back("skipped"); },
            [this] { calls.push_back("failed"); }, [this] { calls.push_back("continue"); });
    }

    ScopedEnvironment env;
    // Names are appended as the callbacks run, so comparing the vector checks their order as well
    // as their number.
    std::vector<std::string> calls;
};

TEST_F(zuAdServiceTest, ReadyOnlyAfterTheSetDelay) {
    PlaceService();
    EXPECT_TRUE(zuAdService::isInitialized());
    // Three frames reach 0.75 s, still short of the one-second delay; the two frames of the next
    // wait reach 1.25 s and pass it.
    Seconds(0.75f);
    EXPECT_FALSE(zuAdService::IsReady(zuAdService::s_rewardedVideo));
    Seconds(0.5f);
    EXPECT_TRUE(zuAdService::IsReady(zuAdService::s_rewardedVideo));
    EXPECT_TRUE(zuAdService::IsReady());
}

TEST_F(zuAdServiceTest, NotReadyWarnsWithThePlacementAndCallsNothing) {
    PlaceService();
    // The empty zone asks for the default placement, which the warning has to name as "default"
    // instead of leaving a gap in the sentence.
    for (const std::string zone : {"rewardedVideo", ""}) {
        // A new capture in each round keeps the earlier round's warning out, since ElementsAre
        // accepts exactly one message.
        LogCapture log;
        EXPECT_FALSE(ShowRecorded(zone));
        const std::string named = zone.empty() ? "default" : zone;
        EXPECT_THAT(log.messages(engine::LogLevel::Warning),
                    ElementsAre("Unable to show ad. The ad placement zone " + named + " is not ready."));
    }
    // Three seconds outlast the delay and a whole video, 1.5 s together, so a refused request that
    // had been kept for later would show up in calls.
    Seconds(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(zuAdServiceTest, NeverInitialisedWithoutSupportOrGameId) {
    {
        // This override lives only for the block. The service placed after it therefore has the
        // empty game id as its one reason to stay uninitialised.
        ScopedEnvironment unsupported;
        unsupported.Set("HALVORA_AD_SUPPORTED", "false");
        PlaceService();
        EXPECT_FALSE(zuAdService::isInitialized());
    }
    PlaceService("");
    EXPECT_FALSE(zuAdService::isInitialized());
    // Twice the ready delay passes, so a false answer cannot be put down to waiting too briefly.
    Seconds(2);
    EXPECT_FALSE(zuAdService::IsReady());
}

// One row of the outcome table: the setting to apply, which callbacks to hand over and the names
// that must be recorded, in order.
struct OutcomeCase {
    const char* description;
    const char* setting;
    bool onlyFinished;  // only a finished (and continue) callback given
    std::vector<std::string> expected;
};

class zuAdServiceOutcome : public zuAdServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(zuAdServiceOutcome, CallsTheOutcomesCallbackThenContinue) {
    // The outcome is replaced before the service is placed, so it holds from the service's
    // start-up onwards.
    env.Set("HALVORA_AD_OUTCOME", GetParam().setting);
    PlaceService();
    Seconds(1);
    // The short form passes empty functions for skipped and failed. An outcome without a callback
    // must be passed over quietly and still be followed by continue.
    const bool shown = GetParam().onlyFinished
                           ? zuAdService::ShowAd(
                                 zuAdService::s_rewardedVideo, [this] { calls.push_back("finished"); }, {},
                                 {}, [this] { calls.push_back("continue"); })
                           : ShowRecorded();
    ASSERT_TRUE(shown);
    // Never from inside ShowAd, and only once the video has played.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(zuAdService::isShowing());
    EXPECT_FALSE(zuAdService::IsReady());
    // The video needs two frames. After this one it is half played and nothing may be recorded;
    // the next wait carries it to 0.75 s, past its end.
    Seconds(0.25f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.5f);
    EXPECT_EQ(calls, GetParam().expected);
    EXPECT_FALSE(zuAdService::isShowing());
}

// The last two rows are the edge cases: a skipped video with no skipped callback records only
// continue, and "finish", which matches no known outcome, counts as failed. googletest allows no
// spaces in a test name, so the descriptions go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, zuAdServiceOutcome,
    ::testing::Values(OutcomeCase{"finished", "finished", false, {"finished", "continue"}},
                      OutcomeCase{"skipped", "skipped", false, {"skipped", "continue"}},
                      OutcomeCase{"failed", "failed", false, {"failed", "continue"}},
                      OutcomeCase{"skipped with only a finished callback", "skipped", true, {"continue"}},
                      OutcomeCase{"a mistyped outcome fails", "finish", false, {"failed", "continue"}}),
    [](const auto& info) { return CaseName(info.param.description); });

TEST_F(zuAdServiceTest, OneWatchedVideoPaysOnce) {
    PlaceService();
    Seconds(1);
    ASSERT_TRUE(ShowRecorded());
    // Four frames are more than the two the video takes, so the outcome has been delivered before
    // the second one is sent by hand.
    Seconds(1);
    ASSERT_THAT(calls, ElementsAre("finished", "continue"));
    // A repeated outcome without a new request finds no callbacks.
    zuAdService::HandleShowResult(zuAdService::ShowResult::Finished);
    EXPECT_THAT(calls, ElementsAre("finished", "continue"));
}

TEST_F(zuAdServiceTest, ReadyAgainAfterTheDelayFollowingAVideo) {
    PlaceService();
    Seconds(1);
    ASSERT_TRUE(ShowRecorded());
    // Two frames end the video exactly. The ready delay starts over from there, so four more
    // frames must pass before the next video can be shown.
    Seconds(0.5f);
    ASSERT_FALSE(zuAdService::isShowing());
    EXPECT_FALSE(zuAdService::IsReady());
    Seconds(1);
    EXPECT_TRUE(zuAdService::IsReady());
}

TEST_F(zuAdServiceTest, ARequestWhileAVideoPlaysLeavesItsCallbacks) {
    PlaceService();
    Seconds(1);
    ASSERT_TRUE(ShowRecorded());
    bool secondPaid = false;
    // The refusal must neither run the new callback nor put it in place of the recorded ones, or
    // the viewer of the first video would lose the payment.
    EXPECT_FALSE(zuAdService::ShowAd(zuAdService::s_rewardedVideo, [&] { secondPaid = true; }));
    Seconds(1);
    EXPECT_FALSE(secondPaid);
    EXPECT_THAT(calls, ElementsAre("finished", "continue"));
}

TEST_F(zuAdServiceTest, LaterInstancesFindTheServiceInitialised) {
    zuAdService* first = PlaceService();
    Seconds(1);
    // Had the second placement initialised the device again, the ready delay would have started
    // afresh and IsReady would be false here, as no frame runs after it.
    PlaceService("other");
    EXPECT_EQ(zuAdService::instance(), first);
    EXPECT_TRUE(zuAdService::IsReady());
    EXPECT_FALSE(engine::RewardedVideo::debugMode());
    EXPECT_FALSE(engine::RewardedVideo::testMode());
}

}  // namespace
