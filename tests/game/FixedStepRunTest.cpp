// A run at a fixed step (headless here) counts the play time and the time away in the game's own
// seconds, however long its frames take on the machine: a pause of a second over a minute of game
// time offers the comeback minerals, one of a second under does not.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PlayFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/GRPlaylog.h"
#include "rules/GameUtility.h"
#include "ui/hud/GameUIReceiver.h"

namespace {

class FixedStepRunTest : public PlayFixture {
protected:
    // A player past the opening on the first start: no comeback offer yet.
    void Play() {
        PrepareSave([] { zuGame::GRPlaylog::doneIntro(true); });
        StartGame();
        ASSERT_TRUE(RunUntil(Playing));
    }
};

TEST_F(FixedStepRunTest, ThePlayTimeGrowsByTheFramesSteps) {
    Play();
    const double from = engine::Time::unscaledTime();
    const engine::TimeSpan played = zuGame::GameUtility::ElaspedGameTime();
    RunFrames(120);
    EXPECT_NEAR((zuGame::GameUtility::ElaspedGameTime() - played).TotalSeconds(),
                engine::Time::unscaledTime() - from, 2e-6);
}

struct AwayCase {
    const char* name;
    int quarters;  // of a second, paused
    bool offered;
};
void PrintTo(const AwayCase& c, std::ostream* out) {
    *out << c.name;
}

class FixedStepAwayTest : public FixedStepRunTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(FixedStepAwayTest, TheComebackOfferFollowsTheGameSecondsAway) {
    Play();
    const auto* receiver = engine::FindObjectOfType<zuGame::GameUIReceiver>();
    ASSERT_NE(receiver, nullptr);
    const zuSystem::zuButton2* comeback = receiver->m_autoMineralButton.get();
    ASSERT_NE(comeback, nullptr);
    ASSERT_FALSE(comeback->gameObject()->activeSelf());
    engine->SetApplicationPaused(true);
    options.dt = 0.25f;
    RunFrames(GetParam().quarters);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(comeback->gameObject()->activeSelf(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Away, FixedStepAwayTest,
                         ::testing::Values(AwayCase{"ASecondShortOfAMinute", 236, false},
                                           AwayCase{"ASecondOverAMinute", 244, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
