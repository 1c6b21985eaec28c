// The service seams: the stand-in forms keep the callers' promises until a real one is installed,
// and every test starts from the stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "framework/zuMenuControllerBase.h"
#include "framework/zuSoundServices.h"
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

// Both timings have to arrive before the Show call returns, in the order BEGIN, END. The shared
// vector would also show the second transition starting before the first had ended.
TEST_F(ServiceSeamTest, TransitionsRunBeginThenEnd) {
    std::vector<StageChangeTiming> steps;
    MenuServices::Get().ShowStageChange(3, [&](StageChangeTiming t) { steps.push_back(t); });
    MenuServices::Get().ShowWarp(100, [&](StageChangeTiming t) { steps.push_back(t); });
    EXPECT_EQ(steps, (std::vector<StageChangeTiming>{StageChangeTiming::BEGIN, StageChangeTiming::END,
                                                     StageChangeTiming::BEGIN, StageChangeTiming::END}));
}

// Keeps each fade as text in call order, so a whole sequence compares in one go. std::to_string
// prints six decimals: volume 1 over 0.5 seconds becomes "BGM 1.000000 0.500000". The ease type is
// not recorded.
class RecordingSound final : public zuSystem::zuSoundServices {
public:
    std::vector<std::string> fades;
    void FadeMasterVolumeBGM(float _volume, float _fadeTime, zuSystem::EaseType) override {
        fades.push_back("BGM " + std::to_string(_volume) + " " + std::to_string(_fadeTime));
    }
    void FadeMasterVolumeSESUB(float _volume, float _fadeTime, zuSystem::EaseType) override {
        fades.push_back("SESUB " + std::to_string(_volume) + " " + std::to_string(_fadeTime));
    }
};

// The stand-in screen closes as the last shown menu would: the volumes come back after its END
// step (what the ending left low), unless another menu is still shown.
TEST_F(ServiceSeamTest, ATransitionClosingWithNoMenuShownBringsTheVolumesBack) {
    RecordingSound sound;
    // The service is installed by pointer to a local, so sound has to stay alive for every
    // transition below.
    zuSystem::zuSoundServices::Install(&sound);
    std::vector<std::string> order;
    // Notes how many fades had been recorded when each timing ran. The first transition logs 0 and
    // 0, so its two fades come after END; the second then logs 2 and 2 and adds two more, which
    // makes four.
    const auto step = [&](StageChangeTiming) { order.push_back(std::to_string(sound.fades.size())); };
    MenuServices::Get().ShowStageChange(3, step);
    MenuServices::Get().ShowWarp(100, step);
    const std::vector<std::string> back{"BGM 1.000000 0.500000", "SESUB 1.000000 0.500000"};
    EXPECT_EQ(order, (std::vector<std::string>{"0", "0", "2", "2"}));
    EXPECT_EQ(sound.fades.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sound.fades.begin(), sound.fades.begin() + 2), back);
    EXPECT_EQ(std::vector<std::string>(sound.fades.begin() + 2, sound.fades.end()), back);

    engine::GameObject* menu = engine::GameObject::Create("menu");
    menu->SetActive(false);
    menu->AddComponent<zuSystem::zuMenuControllerBase>()->_Show();
    // Drops the four earlier fades, so that the checks below see only what happens with the menu
    // shown.
    sound.fades.clear();
    MenuServices::Get().ShowStageChange(4, step);
    EXPECT_TRUE(sound.fades.empty()) << "the shown menu keeps the ducking";
    // The volumes have to be back by the time this returns, since the next line checks them
    // without a frame in between.
    engine::DestroyImmediate(menu);
    EXPECT_EQ(sound.fades, back) << "and gives it up as it goes";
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
    // The reset empties the slot while yes is still alive, so no pointer to the local outlives the
    // test.
    engine::ResetStaticState();
    EXPECT_FALSE(ServiceSlot<MenuServices>::IsInstalled());
}

}  // namespace
