// The missions menu and the battle screen with its sector badge as a player sees them: each passes
// the screen check in all nine languages, and the menu's list scrolls. With HALVORA_SCREENSHOT_DIR
// set, each is kept there as missions-<screen>-<language>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "engine/render/SdlRenderer.h"
#include "rules/GRAchievement.h"
#include "rules/GROption.h"
#include "ui/kit/ScreenCheck.h"
#include "ui/menus/MissionMenuController.h"

namespace {
using zuGame::AchievementTypeDef;
using zuGame::GRAchievement;
using zuGame::GRPlaylog;
using zuGame::MissionMenuController;
using zuGame::kit::ScreenCheck;

class MissionMenuScreenTest : public MainTabFixture {
protected:
    void TearDown() override {
        renderer = nullptr;
        MainTabFixture::TearDown();
    }
    // A game in progress: the kills finished, some missions claimable, others under way.
    void StartInProgress() {
        Start([] {
            GRPlaylog::enemyDeadNum(2000000);
            for (int i = 0; i < 5; ++i) GRAchievement::LevelUp(AchievementTypeDef::EnemyKill);
            GRPlaylog::bossDeadNum(150);
            GRAchievement::LevelUp(AchievementTypeDef::BossKill);
            GRPlaylog::criticalHitNum(420);
            GRPlaylog::crewComboNum(7);
        });
    }
    void Keep(const std::string& screen) {
        const std::filesystem::path dir = PictureFolder(scratch.path());
        KeepPictures(*offscreen, dir, "missions-" + screen, 1);
    }
    void Check(engine::GameObject& root, const std::vector<ScreenCheck::Reference>& references = {}) {
        const auto faults = ScreenCheck::Run(root, references);
        EXPECT_TRUE(faults.empty()) << ScreenCheck::Describe(faults);
    }

    ScratchDir scratch;
    engine::SdlRenderer* offscreen = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(MissionMenuScreenTest, MenuAndBattleBadgePassTheCheckInEveryLanguage) {
    auto made = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_NE(made, nullptr);
    offscreen = made.get();
    StartInProgress();
    engine->SetRenderer(std::move(made));
    RunSeconds(0.5f);
    Check(*Find("CanvasSector"));
    Keep("battle");

    Tap("MissionButton");
    RunSeconds(0.4f);
    MissionMenuController* menu = MissionMenuController::instance();
    ASSERT_TRUE(MissionMenuController::IsShow());
    const std::vector<ScreenCheck::Reference> references = {
        {"m_prefabItem", bool(menu->m_prefabItem)},
        {"m_content", bool(menu->m_content)},
        {"m_spriteMedal_001", bool(menu->m_spriteMedal_001)},
        {"m_spriteMedal_005", bool(menu->m_spriteMedal_005)},
        {"m_tfShowScaleAnimation", bool(menu->m_tfShowScaleAnimation)}};
    Check(*menu->gameObject(), references);
    Keep("menu");

    // The list scrolls down to the last missions.
    auto* content = menu->rtfContent();
    const float top = content->anchoredPosition().y;
    Drag("MissionList", 2400);
    EXPECT_NE(content->anchoredPosition().y, top);
    Check(*menu->gameObject(), references);
    Keep("menu-scrolled");
}

}  // namespace
