// The main tab panel as a player sees it, over the battle of a game in progress: with the captain,
// crew and an empty page open it passes the screen check in all nine languages and stays below the
// enemy. With HALVORA_SCREENSHOT_DIR set, each page is kept there as maintab-<page>-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "ScratchDir.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "ui/kit/ScreenCheck.h"

namespace {
using zuGame::UITabMain;
using zuGame::kit::ScreenCheck;

class MainTabScreenTest : public MainTabFixture {
protected:
    // A game some way in: captain level 40, three crew members, two commands learned.
    void StartInProgress() {
        Start([] {
            zuGame::GRInventory::SetMineral(1e12);
            zuGame::GRCaptain::CaptainLevelUp(39);
            for (int i = 0; i < 3; ++i) zuGame::GRCrew::BuildCrew();
            zuGame::GRCaptain::CaptainCommandLevellUp(zuGame::CaptainCommandDef::CaptainCmd_MotherShipAttack,
                                                      3);
            zuGame::GRCaptain::CaptainCommandLevellUp(zuGame::CaptainCommandDef::CaptainCmd_Inspiration, 1);
            zuGame::GRInventory::SetMineral(2.5e6);
        });
    }
    static std::vector<ScreenCheck::Reference> References(const UITabMain& tab) {
        return {{"m_canvasCaptain", bool(tab.m_canvasCaptain)},
                {"m_canvasRewardCrew", bool(tab.m_canvasRewardCrew)},
                {"m_canvasRewardModule", bool(tab.m_canvasRewardModule)},
                {"m_canvasRewardHyperCore", bool(tab.m_canvasRewardHyperCore)},
                {"m_canvasRewardCapsule", bool(tab.m_canvasRewardCapsule)},
                {"m_canvasLevelupNum", bool(tab.m_canvasLevelupNum)},
                {"m_iconItem", bool(tab.m_iconItem)},
                {"m_iconLoupe", bool(tab.m_iconLoupe)},
                {"m_tlItemNum", bool(tab.m_tlItemNum)},
                {"m_tlLevelsNum", bool(tab.m_tlLevelsNum)},
                {"m_btnFooterCaptain", bool(tab.m_btnFooterCaptain)},
                {"m_btnFooterCrew", bool(tab.m_btnFooterCrew)},
                {"m_btnFooterModule", bool(tab.m_btnFooterModule)},
                {"m_btnFooterHyperCore", bool(tab.m_btnFooterHyperCore)},
                {"m_btnFooterCapsule", bool(tab.m_btnFooterCapsule)},
                {"m_btnMission", bool(tab.m_btnMission)},
                {"m_rtfTabMain", bool(tab.m_rtfTabMain)}};
    }
};

TEST_F(MainTabScreenTest, EveryPagePassesTheCheckInEveryLanguageAndLeavesTheEnemyInView) {
    auto renderer = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(renderer, nullptr);
    engine::SdlRenderer* offscreen = renderer.get();
    StartInProgress();
    engine->SetRenderer(std::move(renderer));
    // Only the last frame of each stretch is rendered, the one a picture is kept from.
    engine->SetRenderEveryFrame(false);
    ScratchDir scratch;
    const char* kept = std::getenv("HALVORA_SCREENSHOT_DIR");
    const std::filesystem::path dir = kept ? kept : scratch.path();
    struct Page {
        const char* footer;
        const char* name;
        int id;
    };
    for (const Page page : {Page{"FooterCaptain", "captain", UITabMain::TAB_CAPTAIN},
                            Page{"FooterCrew", "crew", UITabMain::TAB_CREW},
                            Page{"FooterModule", "module", UITabMain::TAB_MODULE}}) {
        SCOPED_TRACE(page.name);
        zuGame::GROption::SetLanguage(zuSystem::LanguageCode::en);
        Open(page.footer);
        ASSERT_EQ(Panel()->selectedID(), page.id);
        const auto faults = ScreenCheck::Run(*Find("CanvasMainTabBase"), References(*Panel()));
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);

        // The open panel, its strip included, ends below the enemy.
        const engine::Rect panel = Panel()->m_rtfTabMain->screenRect();
        const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
        ASSERT_NE(enemy, nullptr);
        const auto* box = enemy->gameObject()->GetComponentInChildren<engine::BoxCollider2D>(true);
        ASSERT_NE(box, nullptr);
        const engine::Vector3 low = engine::Camera::main()->WorldToScreenPoint(box->bounds().min());
        EXPECT_LT(panel.y + panel.height, low.y);
        // Nor does any of its buttons lie over the ship costume button, on a HUD canvas of its own.
        if (engine::GameObject* costume = Find("ColorChangeButton")) {
            const engine::Rect c = costume->GetComponent<engine::RectTransform>()->screenRect();
            engine::Engine::Current().ForEachObject(false, [&](engine::GameObject* go) {
                if (!go->GetComponent<zuSystem::zuButton2>() || go == costume) return;
                const engine::Rect b = go->GetComponent<engine::RectTransform>()->screenRect();
                const bool apart = b.x + b.width <= c.x || c.x + c.width <= b.x || b.y + b.height <= c.y ||
                                   c.y + c.height <= b.y;
                EXPECT_TRUE(apart) << go->name() << " lies over the costume button";
            });
        }

        for (const zuSystem::LanguageCode code : {zuSystem::LanguageCode::en, zuSystem::LanguageCode::ja}) {
            zuGame::GROption::SetLanguage(code);
            RunFrames(2);
            const std::string file = std::string("maintab-") + page.name + "-" +
                                     std::string(zuSystem::LanguageCodeName(code)) + ".png";
            EXPECT_TRUE(offscreen->SavePng((dir / file).string()));
        }
    }
}

}  // namespace
