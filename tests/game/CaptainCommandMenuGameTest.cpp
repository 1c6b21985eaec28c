// The captain command menu as a player reaches it: a tap on a command's bar on the captain page
// opens it with that command's values at its level (level 1 while locked) and the next, or the
// maximum panel; the back key and the close button close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "data/GDCaptainCommand.h"
#include "data/gValue.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRInventory.h"
#include "ui/menus/CaptainCommandMenuController.h"

namespace {

using zuGame::CaptainCommandDef;
using zuGame::GRCaptain;
using Menu = zuGame::CaptainCommandMenuController;

class CaptainCommandMenuGameTest : public MainTabFixture {
protected:
    // Captain level 200, with the commands raised to the levels given.
    void StartWith(const std::vector<std::pair<CaptainCommandDef, int>>& levels) {
        Start([&] {
            zuGame::GRInventory::SetMineral(1e30);
            GRCaptain::CaptainLevelUp(199);
            for (const auto& [command, level] : levels) GRCaptain::CaptainCommandLevellUp(command, level);
            zuGame::GRInventory::SetMineral(0);
            // Three levels of the commander's skill: 15 s off every cool-down.
            zuGame::GRInventory::SetSkillPoint(100);
            for (int i = 0; i < 3; ++i)
                zuGame::GRCaptainSkill::LevelUp(zuGame::CaptainSkillEffectDef::CS_GreatCommander);
            // Mineral collection: +10% on the mineral drop's effect.
            zuGame::GRCaptainSkill::LevelUp(zuGame::CaptainSkillEffectDef::CS_MineralCollect);
        });
    }
    // Scrolls the captain page until the command's bar is in view, then taps the bar.
    void TapCommandBar(CaptainCommandDef command) {
        const int key = static_cast<int>(command);
        auto* page = engine::FindObjectOfType<zuGame::UITabMainCaptain>();
        ASSERT_NE(page, nullptr);
        engine::RectTransform* content = page->m_content.get();
        const engine::RectTransform* view =
            content->transform()->parent()->GetComponent<engine::RectTransform>();
        const engine::RectTransform* bar = CaptainBar(key)->GetComponent<engine::RectTransform>();
        const float pitch = bar->sizeDelta().y + 12;
        const float most = std::max(0.0f, content->sizeDelta().y - view->rect().height);
        content->SetAnchoredPosition({0, std::min(most, key * pitch - 60)});
        RunFrames(2);
        Tap("CaptainCommandBarItem_" + std::to_string(key));
        RunSeconds(0.4f);
    }
    static const zuGame::GDCaptainCommand::Data& Row(CaptainCommandDef command) {
        return *zuGame::GamedataManager::GDCaptainCommand()->GetData(command);
    }
    static std::vector<std::string> Args(const engine::Ref<zuSystem::zuGlyphTextPanel>& label) {
        return {label->args()[0]};
    }
    // The panel describes `level` of the command.
    static void ExpectPanel(const Menu::CommandInfo& info, CaptainCommandDef command, int level) {
        const auto& row = Row(command);
        EXPECT_EQ(info.tlCommandInfo->label(), row.effectLabel);
        EXPECT_EQ(Args(info.tlCommandInfo)[0],
                  zuGame::gValue::Parse(GRCaptain::CaptainCommandEffectValue(row, level), "F2"));
        EXPECT_EQ(info.tlEffectTimeValue->label(), "TL_MENU_COMMON_SEC");
        EXPECT_EQ(Args(info.tlEffectTimeValue)[0], Menu::SecondsText(row.effectTime));
        EXPECT_EQ(Args(info.tlCoolDownValue)[0],
                  Menu::SecondsText(GRCaptain::CaptainCommandCoolDownTime(row)));
        EXPECT_EQ(Args(info.tlCostValue)[0],
                  std::to_string(row.spArray[static_cast<std::size_t>(level - 1)]));
    }
    void Back() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunSeconds(0.2f);
    }
};

TEST_F(CaptainCommandMenuGameTest, ATappedCommandBarShowsItsLevelAndTheNextOrTheMaximum) {
    struct Case {
        CaptainCommandDef command;
        int level;
        bool next;
        // The table's cool-down less the skill's 15 s, never below 0.
        const char* coolDown;
        // At the level shown, the mineral drop's with its skill bonus.
        double effect;
    };
    const std::vector<Case> cases = {
        {CaptainCommandDef::CaptainCmd_MotherShipAttack, 3, true, "105", 20},
        // Locked: described at level 1 under the lock, with level 2 next.
        {CaptainCommandDef::CaptainCmd_MineralDrop, 0, true, "285", 55},
        {CaptainCommandDef::CaptainCmd_Inspiration, 20, false, "285", 48},
        // The warp has one level: locked, it is at its maximum already.
        {CaptainCommandDef::CaptainCmd_FTL, 0, false, "0", 0},
    };
    std::vector<std::pair<CaptainCommandDef, int>> levels;
    for (const Case& c : cases)
        if (c.level > 0) levels.emplace_back(c.command, c.level);
    StartWith(levels);
    Open("FooterCaptain");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        ASSERT_EQ(GRCaptain::GetCaptainCommandLevel(c.command), c.level);
        TapCommandBar(c.command);
        ASSERT_TRUE(Menu::IsShow());
        const Menu& menu = *Menu::instance();
        const auto& row = Row(c.command);
        const int shown = std::max(1, c.level);
        EXPECT_EQ(menu.commandType(), c.command);
        EXPECT_EQ(menu.m_tlommandName->label(), row.textLabel);
        EXPECT_EQ(menu.m_tlLevelValue->label(), "TL_LEVEL_VALUE_CUSTOM");
        EXPECT_EQ(Args(menu.m_tlLevelValue)[0], std::to_string(shown));
        EXPECT_EQ(menu.m_commandIcon->sprite->name(), c.level > 0 ? row.icon : Menu::kLockIcon);
        ExpectPanel(menu.m_commandInfo, c.command, shown);
        EXPECT_EQ(Args(menu.m_commandInfo.tlCoolDownValue)[0], c.coolDown);
        EXPECT_EQ(Args(menu.m_commandInfo.tlCommandInfo)[0], zuGame::gValue::Parse(c.effect, "F2"));
        EXPECT_EQ(menu.m_canvasNextLevel->enabled(), c.next);
        EXPECT_EQ(menu.m_canvasMaxLevel->enabled(), !c.next);
        if (c.next) ExpectPanel(menu.m_commandNextInfo, c.command, shown + 1);
        Tap("CommandMenuClose");
        EXPECT_FALSE(Menu::IsShow());
    }
}

TEST_F(CaptainCommandMenuGameTest, ADragOpensNothingAndTheBackKeyClosesTheMenu) {
    StartWith({{CaptainCommandDef::CaptainCmd_MotherShipAttack, 1}});
    Open("FooterCaptain");
    // A drag over the bars scrolls the list and opens nothing.
    Drag("PageCaptainList", 300);
    EXPECT_FALSE(Menu::IsShow());
    TapCommandBar(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    ASSERT_TRUE(Menu::IsShow());
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 1);
    Back();
    EXPECT_FALSE(Menu::IsShow());
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
    // The captain page is still open under it and the game goes on.
    EXPECT_TRUE(Panel()->IsTabShowed(zuGame::UITabMain::TAB_CAPTAIN));
    // A second show redraws and opens again.
    TapCommandBar(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    EXPECT_TRUE(Menu::IsShow());
}

TEST_F(CaptainCommandMenuGameTest, ShowIgnoresUnknownAndCommandsWithoutARow) {
    StartWith({});
    Menu::Show(CaptainCommandDef::Unknown);
    Menu::Show(static_cast<CaptainCommandDef>(42));
    EXPECT_FALSE(Menu::IsShow());
    Menu::Hide();
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
}

}  // namespace

namespace {

TEST(CaptainCommandMenuSecondsTest, SecondsAreTheFloatsGeneralTextToSevenDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {30.0f, "30"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {0.0f, "0"}, {1234567.8f, "1234568"}, {12.25f, "12.25"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Menu::SecondsText(seconds), text) << seconds;
}

}  // namespace
