// The missions menu as a player reaches it: the mission button of the main tab panel opens it; a
// claim pays its batteries once as flying batteries and raises the level; the fifth claim finishes
// the row; the button's badge follows the claimable missions; the back key closes the menu; a
// broken row is skipped and logged once, and a target of 0 draws a full bar.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "NoGuideLessons.h"
#include "data/GDAchievement.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRAchievement.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"
#include "stage/ItemManager.h"
#include "ui/hud/BarSlots.h"
#include "ui/menus/MissionMenuController.h"

namespace {

using zuGame::AchievementTypeDef;
using zuGame::GRAchievement;
using zuGame::GRPlaylog;
using Menu = zuGame::MissionMenuController;
using State = zuSystem::zuButton2::State;

class MissionMenuGameTest : public MainTabFixture {
protected:
    void InstallDoubles() override { RemoveGuideLessons(); }
    // Every mission collected as far as its count allows, so that `change` decides what is
    // claimable.
    static void Settle() {
        for (int t = 1; t < GRAchievement::kAchievementNum; ++t) {
            const auto type = static_cast<AchievementTypeDef>(t);
            while (GRAchievement::HasCompleteMission(type)) GRAchievement::LevelUp(type);
        }
        GRAchievement::UpdateCompleteMission();
    }
    void StartSettled(const std::function<void()>& change = {}) {
        Start([] { Settle(); });
        // Counts the boot itself raises (the login day) are settled too.
        Settle();
        if (change) change();
        RunSeconds(1.2f);
    }
    void OpenMenu() {
        Tap("MissionButton");
        RunSeconds(0.4f);
        ASSERT_TRUE(Menu::IsShow());
    }
    // Waits for the flying batteries to reach the counter.
    void Arrive() { RunSeconds(3); }
    static zuSystem::zuIntBarItem* Row(AchievementTypeDef type) {
        return Menu::instance()->barItems().at(static_cast<std::size_t>(type) - 1).get();
    }
    static zuSystem::zuButton2* Claim(AchievementTypeDef type) {
        return zuGame::BarSlots::Button(Row(type), 0);
    }
    static std::string MedalOf(zuSystem::zuIntBarItem* row, std::size_t k) {
        engine::Image* image = zuGame::BarSlots::Image(row, k);
        return image && image->sprite ? image->sprite->name() : "";
    }
    static bool BadgeShown() {
        engine::GameObject* badge = Find("MissionNew");
        return badge && badge->activeSelf();
    }
};

TEST_F(MissionMenuGameTest, AClaimPaysItsBatteriesOnceAsFlyingBatteriesAndRaisesTheLevel) {
    // Exactly at the target: claimable.
    StartSettled([] { GRPlaylog::enemyDeadNum(100); });
    OpenMenu();
    zuSystem::zuIntBarItem* row = Row(AchievementTypeDef::EnemyKill);
    ASSERT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);
    EXPECT_EQ(Label(row, 3), "TL_MENU_COMMON_RECIEVE");
    EXPECT_EQ(Row(AchievementTypeDef::BossKill)->buttons()[0]->state(), State::DISABLE);

    const double before = zuGame::GRInventory::battery();
    Tap("EnemyKillClaim");
    // The batteries fly first: the wallet grows as they arrive.
    EXPECT_LT(zuGame::GRInventory::battery(), before + 5);
    Arrive();
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 5);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 1);
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 1);
    EXPECT_EQ(MedalOf(row, 0), "img_icon_medal_001");
    EXPECT_EQ(MedalOf(row, 1), "img_icon_medal_000");
    // The next level's target and reward; the button is off until it is reached.
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::DISABLE);
    EXPECT_EQ(Label(row, 1), "TL_MENU_COMMON_PROGRESS");
    EXPECT_NE(row->texts()[1]->text().find("1K"), std::string::npos) << row->texts()[1]->text();

    // A second tap pays nothing more.
    Tap("EnemyKillClaim");
    Arrive();
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 5);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 1);
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 1);
}

TEST_F(MissionMenuGameTest, TheFifthClaimFinishesTheRow) {
    StartSettled([] { GRPlaylog::enemyDeadNum(5000000); });
    OpenMenu();
    zuSystem::zuIntBarItem* row = Row(AchievementTypeDef::EnemyKill);
    const double before = zuGame::GRInventory::battery();
    for (int claim = 1; claim <= 5; ++claim) {
        SCOPED_TRACE(claim);
        ASSERT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);
        Tap("EnemyKillClaim");
        // Far past the target, the bar stays full.
        EXPECT_FLOAT_EQ(zuGame::BarSlots::Image(row, Menu::kBarImage)->fillAmount(), 1.0f);
    }
    Arrive();
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 5 + 10 + 20 + 30 + 50);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 5);
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 5);

    zuSystem::zuButton2* button = Claim(AchievementTypeDef::EnemyKill);
    EXPECT_EQ(button->state(), State::OFF);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Label(row, 3), "TL_ACHIVEMENT_MENU_BUTTON_TITLE_001");
    const engine::Vector2 at = row->texts()[3]->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.y, 40);
    EXPECT_FALSE(row->texts()[2]->enabled());
    EXPECT_FALSE(row->images()[Menu::kRewardImage]->gameObject()->activeSelf());
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(MedalOf(row, k), "img_icon_medal_00" + std::to_string(k + 1));

    // A tap on the finished row does nothing.
    Tap("EnemyKillClaim");
    Arrive();
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 115);
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 5);
    // Shown again, the row stays finished.
    Menu::Hide();
    OpenMenu();
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::OFF);
    EXPECT_FALSE(row->texts()[2]->enabled());
}

TEST_F(MissionMenuGameTest, TheMissionButtonsBadgeFollowsTheClaimableMissions) {
    StartSettled();
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Menu::GetCompleteItem(), nullptr);
    // A target reached shows the badge within the rules' once-a-second check.
    GRPlaylog::enemyDeadNum(100);
    RunSeconds(1.2f);
    EXPECT_TRUE(BadgeShown());
    OpenMenu();
    EXPECT_EQ(Menu::GetCompleteItem(), Row(AchievementTypeDef::EnemyKill));
    // The last claimable one claimed: the badge goes in the same step.
    Tap("EnemyKillClaim");
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Menu::GetCompleteItem(), nullptr);
    // The next target reached while the menu is open: the kill row follows the next kill live, the
    // badge comes back.
    GRPlaylog::enemyDeadNum(1000);
    RunSeconds(1.2f);
    EXPECT_TRUE(BadgeShown());
    zuGame::GameEvents::enemyDeadEvent.Invoke(engine::Ref<zuGame::Enemy>());
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);
}

TEST_F(MissionMenuGameTest, EventsWhileClosedChangeNothingUntilTheNextShow) {
    StartSettled();
    OpenMenu();
    Tap("MissionMenuClose");
    EXPECT_FALSE(Menu::IsShow());
    GRPlaylog::enemyDeadNum(100);
    zuGame::GameEvents::enemyDeadEvent.Invoke(engine::Ref<zuGame::Enemy>());
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::DISABLE);
    OpenMenu();
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);
    // The critical-hit row follows its count, tested once a frame.
    GRPlaylog::criticalHitNum(100);
    RunFrames(2);
    EXPECT_EQ(Claim(AchievementTypeDef::CriticalHitCount)->state(), State::ON);
}

TEST_F(MissionMenuGameTest, TheBackKeyClosesTheMenu) {
    StartSettled();
    OpenMenu();
    engine->pointerInput().KeyDown(engine::KeyCode::Escape);
    RunSeconds(0.2f);
    EXPECT_FALSE(Menu::IsShow());
    // The battle goes on: the menu never paused it.
    EXPECT_TRUE(Playing());
}

TEST_F(MissionMenuGameTest, ABatteryClaimWhileTheSpawnerIsPausedGoesToTheWalletAtOnce) {
    StartSettled([] { GRPlaylog::enemyDeadNum(100); });
    OpenMenu();
    const double before = zuGame::GRInventory::battery();
    zuGame::ItemManager::OnPause();
    Tap("EnemyKillClaim");
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 5);
    zuGame::ItemManager::OnResume();
    Arrive();
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::battery(), before + 5);
}

TEST_F(MissionMenuGameTest, ARowWithoutATableRowIsSkippedAndLoggedOnceAndAZeroTargetIsAFullBar) {
    StartSettled();
    // The kill mission's first target edited to 0.
    nlohmann::json table;
    std::ifstream(std::string(HALVORA_SOURCE_DIR) + "/assets/tables/GDAchievement.json") >> table;
    table[0]["Lv1"]["Value"] = "0";
    const std::string path = (scratch.path() / "GDAchievement.json").string();
    std::ofstream(path) << table.dump();
    auto* achievements = const_cast<zuGame::GDAchievement*>(zuGame::GamedataManager::GDAchievement());
    achievements->Load(path);
    ASSERT_EQ(achievements->GetData(0)->valueArray[0], 0);
    GRPlaylog::enemyDeadNum(0);
    OpenMenu();
    zuSystem::zuIntBarItem* kills = Row(AchievementTypeDef::EnemyKill);
    EXPECT_FLOAT_EQ(zuGame::BarSlots::Image(kills, Menu::kBarImage)->fillAmount(), 1.0f);
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);

    // A row whose key names no table row: skipped, logged once, the rest drawn.
    Menu::Hide();
    zuSystem::zuIntBarItem* broken = Row(AchievementTypeDef::BossKill);
    broken->SetKey(99);
    LogCapture log;
    OpenMenu();
    Menu::Hide();
    OpenMenu();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(Claim(AchievementTypeDef::EnemyKill)->state(), State::ON);
    Tap("BossKillClaim");
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 0);
}

}  // namespace
