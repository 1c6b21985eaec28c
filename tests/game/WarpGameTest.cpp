// The warp in the whole game, through the program's own set-up and frame loop, headless: from a
// saved stage 100 through the confirmation's Warp button, BEGIN, END and the save come in that
// order and the run starts again with the stage and rewards the rule computes, live and in the
// reloaded save, with the coins and batteries still flying at END credited; the confirmation's
// close button changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CheckoutOptions.h"
#include "PlayFixture.h"
#include "data/CaptainCommandDef.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/MenuServices.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/ItemManager.h"
#include "stage/StageMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace {
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::MenuServices;
using zuGame::StageChangeTiming;

// The game's own menus, with the warp's steps written down as they pass.
class RecordingMenus final : public MenuServices {
public:
    MenuServices* real = nullptr;
    std::vector<StageChangeTiming> steps;
    // Runs just before the real END step.
    std::function<void()> beforeEnd;

    void ShowStageChange(int _stageNo, StageChangeCallBack _cb) override {
        real->ShowStageChange(_stageNo, std::move(_cb));
    }
    void ShowWarp(int _stageNo, StageChangeCallBack _cb) override {
        real->ShowWarp(_stageNo, [this, cb = std::move(_cb)](StageChangeTiming _timing) {
            if (_timing == StageChangeTiming::END && beforeEnd) beforeEnd();
            steps.push_back(_timing);
            cb(_timing);
        });
    }
    void ShowWarpMenu(WarpCallBack _cb) override { real->ShowWarpMenu(std::move(_cb)); }
    void ShowSystemErrorCode001(DialogCallBack _cb) override { real->ShowSystemErrorCode001(std::move(_cb)); }
    void StageSceneActive() override { real->StageSceneActive(); }
};

class WarpGameTest : public PlayFixture {
protected:
    // The program's set-up installs the game's services; the recorder goes in front of them.
    void Start() {
        StartGame();
        menus.real = &MenuServices::Get();
        MenuServices::Install(&menus);
    }
    // The file once the writer has written what was queued.
    std::string Written() {
        EXPECT_TRUE(zuGame::SaveDataManager::Instance()->WaitForWriter());
        return SaveBytes();
    }
    void TapButton(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, name, &error)) << error;
        RunFrames(20);
    }
    // A run at stage 100 with a levelled captain, two crew members and banked warp items.
    void PlayFromStageHundred() {
        PrepareSave([] {
            GRInventory::SetMineral(1e12);
            GRCaptain::CaptainLevelUp(19);
            ASSERT_NE(GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            ASSERT_NE(GRCrew::BuildCrew(), zuGame::CrewNameDef::Unknown);
            GRInventory::SetCircuit(5);
            GRStage::stageNo(100);
            GRStage::enemyNo(3);
            GRPlaylog::maxStageNo(100);
            GRPlaylog::getMemoryByWarp(7);
            GRPlaylog::getSkillPointByWarp(3);
        });
        Start();
        ASSERT_TRUE(RunUntil(Playing));
        ASSERT_EQ(GRStage::stageNo(), 100);
        ASSERT_EQ(GRCaptain::captainLevel(), 20);
        ASSERT_EQ(GRCrew::joinedCrewNum(), 2);
    }

    RecordingMenus menus;
};

TEST_F(WarpGameTest,
       AWarpFromStageHundredThroughTheConfirmationResetsTheRunSavesAfterEndAndCreditsWhatFlies) {
    PlayFromStageHundred();
    const int target = GRStage::ComputeWarpStageNo();
    const double warpCircuits = GRStage::ComputeWarpCircuitNum(-1);
    const double circuits = GRInventory::circuit() + warpCircuits;
    const int memory = GRInventory::memory() + 7;
    const int skillPoints = GRInventory::skillPoint() + 3;
    const int warps = GRPlaylog::useWarpNum();
    EXPECT_LT(target, 100);
    EXPECT_GT(warpCircuits, 0);

    // At END: coins and batteries still on their way, and the starting minerals the rule draws.
    constexpr double kFlyingMineral = 1000;
    constexpr int kFlyingBattery = 5;
    double startMineral = 0, battery = 0;
    bool savedBeforeEnd = true;
    std::string savedBefore;
    menus.beforeEnd = [&] {
        zuGame::ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 0.5f, kFlyingMineral, 4, false);
        zuGame::ItemManager::CreateBonusBatteryByWorldPos({0, 0, 0}, 0.5f, kFlyingBattery, false);
        battery = GRInventory::battery();
        engine::Random::InitState(99);
        startMineral =
            300 * GRStage::ComputeEnemyMineral(GRStage::ComputeEnemyLife(target, GRStage::LifeRoll::Random),
                                               GRStage::MineralBonus::Without);
        engine::Random::InitState(99);
        savedBeforeEnd = Written() != savedBefore;
    };

    GRCaptain::ExecuteCaptainCommand(zuGame::CaptainCommandDef::CaptainCmd_FTL);
    RunFrames(30);
    ASSERT_TRUE(zuGame::WarpMenuController::IsShow());
    savedBefore = Written();
    TapButton("WarpButton");
    EXPECT_FALSE(zuGame::WarpMenuController::IsShow());
    EXPECT_TRUE(zuGame::StageMain::isWarp());
    ASSERT_TRUE(RunUntil([] { return !zuGame::StageMain::isWarp(); }, 1200));
    EXPECT_EQ(menus.steps,
              (std::vector<StageChangeTiming>{StageChangeTiming::BEGIN, StageChangeTiming::END}));
    EXPECT_FALSE(savedBeforeEnd);
    EXPECT_NE(Written(), savedBefore);

    EXPECT_EQ(GRPlaylog::useWarpNum(), warps + 1);
    EXPECT_EQ(GRStage::stageNo(), target);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRCaptain::captainLevel(), 1);
    EXPECT_EQ(GRCaptain::energy(), GRCaptain::maxEnergy());
    EXPECT_EQ(GRCrew::joinedCrewNum(), 0);
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), startMineral + kFlyingMineral);
    EXPECT_DOUBLE_EQ(GRInventory::battery(), battery + kFlyingBattery);
    EXPECT_DOUBLE_EQ(GRInventory::circuit(), circuits);
    EXPECT_EQ(GRInventory::memory(), memory);
    EXPECT_EQ(GRInventory::skillPoint(), skillPoints);
    EXPECT_EQ(GRPlaylog::getMemoryByWarp(), 0);
    EXPECT_EQ(GRPlaylog::getSkillPointByWarp(), 0);
    ASSERT_TRUE(RunUntil([] { return !zuGame::StageChangeMenuController::IsShow() && Playing(); }, 600));
    EXPECT_EQ(menus.steps.size(), 2u);

    // The save written right after END holds the new run.
    ReadSave();
    EXPECT_EQ(GRStage::stageNo(), target);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRCaptain::captainLevel(), 1);
    EXPECT_EQ(GRCrew::joinedCrewNum(), 0);
    EXPECT_DOUBLE_EQ(GRInventory::mineral(), startMineral + kFlyingMineral);
    EXPECT_DOUBLE_EQ(GRInventory::battery(), battery + kFlyingBattery);
    EXPECT_DOUBLE_EQ(GRInventory::circuit(), circuits);
    EXPECT_EQ(GRInventory::memory(), memory);
    EXPECT_EQ(GRInventory::skillPoint(), skillPoints);
    EXPECT_EQ(GRPlaylog::getMemoryByWarp(), 0);
    EXPECT_EQ(GRPlaylog::maxStageNo(), 100);
    EXPECT_EQ(GRPlaylog::useWarpNum(), warps + 1);
}

TEST_F(WarpGameTest, ClosingTheConfirmationChangesNothing) {
    PlayFromStageHundred();
    const double circuits = GRInventory::circuit();
    const int memory = GRInventory::memory();
    const int skillPoints = GRInventory::skillPoint();
    const int warps = GRPlaylog::useWarpNum();
    GRCaptain::ExecuteCaptainCommand(zuGame::CaptainCommandDef::CaptainCmd_FTL);
    RunFrames(30);
    ASSERT_TRUE(zuGame::WarpMenuController::IsShow());
    TapButton("CloseButton");
    EXPECT_FALSE(zuGame::WarpMenuController::IsShow());
    RunFrames(120);
    EXPECT_TRUE(menus.steps.empty());
    EXPECT_FALSE(zuGame::StageMain::isWarp());
    EXPECT_FALSE(zuGame::StageChangeMenuController::IsShow());
    EXPECT_EQ(GRStage::stageNo(), 100);
    EXPECT_EQ(GRCaptain::captainLevel(), 20);
    EXPECT_EQ(GRCrew::joinedCrewNum(), 2);
    EXPECT_DOUBLE_EQ(GRInventory::circuit(), circuits);
    EXPECT_EQ(GRInventory::memory(), memory);
    EXPECT_EQ(GRInventory::skillPoint(), skillPoints);
    EXPECT_EQ(GRPlaylog::getMemoryByWarp(), 7);
    EXPECT_EQ(GRPlaylog::getSkillPointByWarp(), 3);
    EXPECT_EQ(GRPlaylog::useWarpNum(), warps);
}

}  // namespace
