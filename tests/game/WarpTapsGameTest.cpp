// Taps around a warp in the whole game, headless, from a save at stage 100 with FTL learned. The
// confirmation's Warp button clicks at the end of its release, a few frames after its tap, and the
// warp begins then; a tap on the FTL button in those frames clicks at the end of its own release,
// when the warp already runs. That late click must not bring the confirmation back over the warp:
// its Warp button would start a second warp over the first (paid twice, or never ending). From the
// confirming tap until the new run plays with the screen clear, no tap on the FTL button, the
// footer, the battlefield or the Warp button's place starts a second warp or pays twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "data/CaptainCommandDef.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuMenuControllerBase.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "stage/StageMain.h"
#include "ui/kit/Taps.h"
#include "ui/menus/StageChangeMenuController.h"
#include "ui/menus/WarpMenuController.h"

namespace {

using zuGame::GRCaptain;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::StageMain;
using zuGame::WarpMenuController;

class WarpTapsGameTest : public PlayFixture {
protected:
    // A fresh game from a save of its own, playing at stage 100, with the warp confirmation open.
    void StartAtConfirmation() {
        if (zuGame::SaveDataManager* saves = zuGame::SaveDataManager::Instance()) saves->WaitForWriter();
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            std::filesystem::remove_all(entry.path());
        PrepareSave([] {
            GRInventory::SetMineral(1e12);
            GRCaptain::CaptainLevelUp(19);
            GRCaptain::CaptainCommandLevellUp(zuGame::CaptainCommandDef::CaptainCmd_FTL, 1);
            GRInventory::SetCircuit(5);
            GRStage::stageNo(100);
            GRPlaylog::maxStageNo(100);
            GRPlaylog::doneIntro(true);
        });
        StartGame();
        ASSERT_TRUE(RunUntil(Playing));
        Tap("CommandFTL");
        RunFrames(30);
        ASSERT_TRUE(WarpMenuController::IsShow());
        target = GRStage::ComputeWarpStageNo();
        circuits = GRInventory::circuit() + GRStage::ComputeWarpCircuitNum(-1);
        warps = GRPlaylog::useWarpNum() + 1;
        ASSERT_LT(target, 100);
    }
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, name, &error)) << error;
    }
    // The centre of the active UI object of that name, where a tap on it lands.
    engine::Vector2 Centre(const std::string& name) {
        engine::RectTransform* rect = nullptr;
        engine->ForEachObject(false, [&](engine::GameObject* go) {
            if (go->name() == name) rect = go->GetComponent<engine::RectTransform>();
        });
        EXPECT_NE(rect, nullptr) << name;
        if (!rect) return {};
        if (auto* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>()) canvas->Layout();
        const engine::Rect r = rect->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Taps the Warp button, then plays frame by frame (the tap's frame is 1), calling `tapsAt`
    // before each later frame, until the new run plays with the screen clear. Whenever a warp
    // confirmation shows while a warp runs, its Warp button is tapped, as a player would.
    void WarpWith(const std::function<void(int)>& tapsAt) {
        Tap("WarpButton");
        reopened = false;
        bool began = false;
        for (int f = 1; f < 1200; ++f) {
            RunFrames(1);
            began = began || StageMain::isWarp();
            if (StageMain::isWarp() && WarpMenuController::IsShow() && !reopened) {
                reopened = true;
                Tap("WarpButton");
            }
            if (began && !StageMain::isWarp() && !zuGame::StageChangeMenuController::IsShow() && Playing())
                break;
            tapsAt(f + 1);
        }
        EXPECT_TRUE(began);
        RunFrames(600);
    }
    // One warp, paid once, and the new run plays with nothing left open.
    void ExpectOneWarp() {
        EXPECT_FALSE(reopened) << "the confirmation came back over the warp";
        EXPECT_FALSE(WarpMenuController::IsShow());
        EXPECT_FALSE(StageMain::isWarp());
        EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0u);
        EXPECT_TRUE(Playing());
        EXPECT_EQ(GRPlaylog::useWarpNum(), warps);
        EXPECT_EQ(GRStage::stageNo(), target);
        EXPECT_DOUBLE_EQ(GRInventory::circuit(), circuits);
        EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(zuGame::CaptainCommandDef::CaptainCmd_FTL), 0);
    }

    int target = 0, warps = 0;
    double circuits = 0;
    bool reopened = false;
};

// A tap on FTL in each frame from the confirming tap's own until a little after the warp began.
TEST_F(WarpTapsGameTest, AnFtlTapWhileTheWarpButtonReleasesLeavesTheConfirmationClosed) {
    for (int at = 1; at <= 10; ++at) {
        SCOPED_TRACE("FTL tapped at frame " + std::to_string(at));
        StartAtConfirmation();
        const engine::Vector2 ftl = Centre("CommandFTL");
        if (at == 1) engine->pointerInput().Tap(ftl);
        WarpWith([&](int f) {
            if (f == at) engine->pointerInput().Tap(ftl);
        });
        ExpectOneWarp();
    }
}

// Every frame a tap on the FTL button, a footer tab, the battlefield and where the Warp button was,
// in that order.
TEST_F(WarpTapsGameTest, TapsAtEveryFrameOfTheWarpStartNoSecondWarp) {
    StartAtConfirmation();
    const std::vector<engine::Vector2> places = {
        Centre("CommandFTL"),
        Centre("FooterCrew"),
        {engine::Screen::width() * 0.08f, engine::Screen::height() * 0.45f},
        Centre("WarpButton")};
    WarpWith([&](int) {
        for (const engine::Vector2 at : places) engine->pointerInput().Tap(at);
    });
    ExpectOneWarp();
}

}  // namespace
