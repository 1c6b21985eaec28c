// The pause by time scale and its blur tail on real time.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "framework/zuGauss.h"
#include "stage/GamePause.h"

namespace {

using zuGame::GamePause;
using zuSystem::zuGauss;

class GamePauseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        gauss = engine::GameObject::Create("Camera")->AddComponent<zuGauss>();
        pause = engine::GameObject::Create("Pause")->AddComponent<GamePause>();
        pause->m_gauss = gauss;
        // One frame runs after the blur is wired up and before the test body, so BlurStartsOff
        // looks at the state after a first update.
        Step(1, kDt);
    }
    // The blur resolution after each of `frames` steps.
    std::vector<int> Resolutions(int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            seen.push_back(gauss->Resolution());
        }
        return seen;
    }

    // A quarter of the tenth of a second the blur takes to rise, so each step moves the resolution
    // by 2 on its way to 8.
    static constexpr float kDt = 0.025f;
    zuGauss* gauss = nullptr;
    GamePause* pause = nullptr;
};

TEST_F(GamePauseTest, BlurStartsOff) {
    EXPECT_FALSE(gauss->enabled());
    EXPECT_FALSE(GamePause::IsPause());
}

TEST_F(GamePauseTest, PausesDoNotNestOneResumeEndsThem) {
    GamePause::PauseGame(false);
    GamePause::QuickPauseGame(false);
    EXPECT_TRUE(GamePause::IsPause());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    GamePause::ResumeGame();
    EXPECT_FALSE(GamePause::IsPause());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // A value that is neither paused nor normal speed: if a resume while running wrote 1
    // regardless, this would show it.
    engine::Time::SetTimeScale(0.5f);
    GamePause::ResumeGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "a resume while running leaves the time scale alone";
}

TEST_F(GamePauseTest, BlurRisesOverATenthOfARealSecondAndFallsAfterTheResume) {
    GamePause::PauseGame(true);
    EXPECT_TRUE(gauss->enabled());
    // The time scale is 0 during these steps, so the rise can't come from scaled time. The fifth
    // value shows that the resolution holds at 8 once it gets there.
    EXPECT_EQ(Resolutions(5), (std::vector<int>{2, 4, 6, 8, 8}));
    GamePause::ResumeGame();
    EXPECT_TRUE(GamePause::IsBlur()) << "the blur has its own tail";
    EXPECT_EQ(Resolutions(4), (std::vector<int>{6, 4, 2, 0}));
    EXPECT_FALSE(gauss->enabled());
    EXPECT_FALSE(GamePause::IsBlur());
}

TEST_F(GamePauseTest, QuickPauseShowsTheFullBlurInItsFirstFrame) {
    GamePause::QuickPauseGame(true);
    // An ordinary pause would give 2 after this one step.
    EXPECT_EQ(Resolutions(1), (std::vector<int>{8}));
}

TEST_F(GamePauseTest, PauseWithoutBlurDropsARunningBlurAndStaysPaused) {
    GamePause::QuickPauseGame(true);
    Step(1, kDt);
    GamePause::PauseGame(false);
    // Checked before any step, because the blur must drop in the call itself and not fade out over
    // its tail. The three steps that follow show that it doesn't climb back while the game stays
    // paused.
    EXPECT_EQ(gauss->Resolution(), 0);
    EXPECT_EQ(pause->intencity(), 0);
    Step(3, kDt);
    EXPECT_EQ(gauss->Resolution(), 0);
    EXPECT_TRUE(GamePause::IsPause());
}

TEST(zuGaussWeights, NormalisedSymmetricKernel) {
    // The weights are exp(-x*x / 2) for x = 0, 1, 2, that is 1, 0.6065 and 0.1353, divided by
    // their sum over both sides, 1 + 2 x 0.7418 = 2.4836. Only the centre and one side are
    // returned, so the sum below counts w[1] and w[2] twice.
    const std::vector<float> w = zuGauss::CalcWeight(1, 3);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_NEAR(w[0], 0.4026f, 1e-4);
    EXPECT_NEAR(w[1], 0.2442f, 1e-4);
    EXPECT_NEAR(w[2], 0.0545f, 1e-4);
    EXPECT_NEAR(w[0] + 2 * (w[1] + w[2]), 1.0f, 1e-6);
}

}  // namespace
