// A warp with taps alone, in the whole game through the program's own set-up and frame loop: from
// a save at stage 100 with FTL learned, a tap on the command bar's FTL button opens the warp
// confirmation, a tap on its Warp button warps, and the run starts again at the warp's stage with
// every command button locked.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "CheckoutOptions.h"
#include "PlayFixture.h"
#include "data/CaptainCommandDef.h"
#include "engine/core/Time.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/StageMain.h"
#include "ui/hud/CaptainCommandButton.h"
#include "ui/hud/UICaptainCommand.h"
#include "ui/kit/Taps.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace {

using zuGame::GRCaptain;
using zuGame::GRStage;

class CommandWarpGameTest : public PlayFixture {
protected:
    void TapButton(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, name, &error)) << error;
        RunFrames(20);
    }
};

TEST_F(CommandWarpGameTest, TheFtlButtonAndTheConfirmationsWarpButtonWarp) {
    PrepareSave([] {
        zuGame::GRInventory::SetMineral(1e12);
        GRCaptain::CaptainLevelUp(19);
        GRCaptain::CaptainCommandLevellUp(zuGame::CaptainCommandDef::CaptainCmd_FTL, 1);
        GRStage::stageNo(100);
        zuGame::GRPlaylog::maxStageNo(100);
        zuGame::GRPlaylog::doneIntro(true);
    });
    StartGame();
    ASSERT_TRUE(RunUntil(Playing, 600));
    ASSERT_EQ(GRCaptain::GetCaptainCommandLevel(zuGame::CaptainCommandDef::CaptainCmd_FTL), 1);
    const int target = GRStage::ComputeWarpStageNo();
    const int warps = zuGame::GRPlaylog::useWarpNum();
    ASSERT_LT(target, 100);

    TapButton("CommandFTL");
    ASSERT_TRUE(zuGame::WarpMenuController::IsShow());
    RunFrames(20);
    TapButton("WarpButton");
    EXPECT_TRUE(zuGame::StageMain::isWarp());
    ASSERT_TRUE(RunUntil([] { return !zuGame::StageMain::isWarp(); }, 1200));
    ASSERT_TRUE(RunUntil([] { return !zuGame::StageChangeMenuController::IsShow() && Playing(); }, 600));

    EXPECT_EQ(GRStage::stageNo(), target);
    EXPECT_EQ(zuGame::GRPlaylog::useWarpNum(), warps + 1);
    auto* bar = engine::FindObjectOfType<zuGame::UICaptainCommand>();
    ASSERT_NE(bar, nullptr);
    for (const auto& button : bar->commandButtons) {
        EXPECT_EQ(button->state(), zuSystem::zuButton2::State::DISABLE);
        EXPECT_EQ(button->commandLevel(), 0);
    }
}

}  // namespace
