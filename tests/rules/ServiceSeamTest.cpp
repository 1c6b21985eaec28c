// The service seams: the stand-in forms keep the callers' promises until a real one is installed,
// and every test starts from the stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/MenuServices.h"
#include "rules/services/StageServices.h"

namespace {

using namespace zuGame;

class ServiceSeamTest : public EngineFixture {};

TEST_F(ServiceSeamTest, StandInsAnswerAsIfClosedOrRefused) {
    std::vector<bool> answers;
    MenuServices::Get().ShowDefaultDialog([&](bool ok) { answers.push_back(ok); },
                                          MenuServices::PasuType::Pause, false);
    MenuServices::Get().ShowWarpMenu([&](bool ok) { answers.push_back(ok); });
    MenuServices::Get().ShowSystemErrorCode001({});
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(MenuServices::Get().IsShow());
    EXPECT_EQ(CharacterServices::Get().GetCharacterObject(0), nullptr);
    EXPECT_FALSE(CharacterServices::Get().IsDragCharacter(0));
    EXPECT_FALSE(StageServices::Get().isStageChange());
}

TEST_F(ServiceSeamTest, TransitionsRunBeginThenEnd) {
    std::vector<StageChangeTiming> steps;
    MenuServices::Get().ShowStageChange(3, [&](StageChangeTiming t) { steps.push_back(t); });
    MenuServices::Get().ShowWarp(100, [&](StageChangeTiming t) { steps.push_back(t); });
    EXPECT_EQ(steps, (std::vector<StageChangeTiming>{StageChangeTiming::BEGIN, StageChangeTiming::END,
                                                     StageChangeTiming::BEGIN, StageChangeTiming::END}));
}

class AnsweringYes final : public MenuServices {
public:
    void ShowWarpMenu(WarpCallBack _cb) override { _cb(true); }
};

TEST_F(ServiceSeamTest, InstalledServiceServesUntilTheNextReset) {
    AnsweringYes yes;
    MenuServices::Install(&yes);
    bool answer = false;
    MenuServices::Get().ShowWarpMenu([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    engine::ResetStaticState();
    EXPECT_FALSE(ServiceSlot<MenuServices>::IsInstalled());
}

}  // namespace
