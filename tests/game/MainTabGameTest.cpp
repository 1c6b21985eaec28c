// The main tab panel in the whole game, booted headless from a prepared save and played by taps on
// named buttons through the pointer input: the captain's level-ups at every multiplier, refused and
// doubled taps, command unlocks and level-ups, crew joins, skill steps and awakenings, the language
// switch, the opening that hides the panel and the stage's seam that closes it, and the panel's own
// sliding and immediate closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MainTabFixture.h"
#include "characters/CharacterManager.h"
#include "characters/crew/Crew.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GamedataManager.h"
#include "engine/core/Time.h"
#include "framework/zuTextDatabaseManager.h"
#include "game/FrameLoop.h"
#include "game/GameRun.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/services/HudServices.h"
#include "stage/Enemy.h"
#include "stage/GameMain.h"
#include "stage/SoundManager.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainCaptain.h"
#include "ui/hud/UITabMainCrew.h"
#include "ui/kit/Taps.h"
#include "ui/kit/Theme.h"

namespace {
using zuGame::CaptainCommandDef;
using zuGame::CrewNameDef;
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::GRInventory;
using zuGame::UITabMain;
using zuSystem::zuButton2;
using State = zuButton2::State;

// Adjacent doubles near 1e300 lie about 1e284 apart, so a smaller price vanishes in the
// subtraction. The tests therefore compare the wallet with `before - price`, worked out in the
// same double arithmetic, and not the difference with the price.
constexpr double kRich = 1e300;

// Adds nothing to the fixture. TEST_F takes the suite's name from the class, so these tests report
// under a name of their own.
class MainTabGameTest : public MainTabFixture {};

// One running game serves all four cases. The captain goes from level 1 to 2, 12 and 112, is then
// lifted to 37 below the top, and the last buy lands exactly on the maximum.
TEST_F(MainTabGameTest, EachMultiplierBuysItsLevelsForExactlyTheRulesPrice) {
    Start([] { GRInventory::SetMineral(kRich); });
    Open("FooterCaptain");
    ASSERT_EQ(Panel()->selectedID(), UITabMain::TAB_CAPTAIN);
    struct Case {
        int multiplierTaps;  // taps on the multiplier button before the level-up
        std::string label;
        // A target level. The loop turns it into a number of levels to add, so it must not be
        // below the level the earlier cases reached.
        int startLevel;  // set before the case, 0 to keep the level
        // Levels the tap really buys, which is also what the price is computed for: 37 and not
        // 1000 in the last case.
        int added;
    };
    // Any distance from 1 to 999 would make x1K run into the top. It must also stay above the 112
    // reached by the case before it.
    const int nearMax = CaptainMaxLevel() - 37;
    // The order matters: the multiplier stays as the case before left it, so taps of 0, 1, 1 and 1
    // walk through x1, x10, x100 and x1K.
    const Case cases[] = {
        {0, "<size=30>x</size>1", 0, 1},
        {1, "<size=30>x</size>10", 0, 10},
        {1, "<size=30>x</size>100", 0, 100},
        // x1K near the top buys only the levels left.
        {1, "<size=30>x</size>1K", nearMax, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < c.multiplierTaps; ++i) Tap("LevelNumsButton");
        EXPECT_EQ(Panel()->m_tlLevelsNum->label(), c.label);
        // CaptainLevelUp takes levels to add, hence the difference. The wallet is filled again
        // afterwards so that the case starts from a known sum.
        if (c.startLevel > 0) {
            GRCaptain::CaptainLevelUp(c.startLevel - GRCaptain::captainLevel());
            GRInventory::SetMineral(kRich);
            RunFrames(1);
        }
        // Level, price and wallet are read before the tap, because the tap changes the level the
        // price is computed from as well as the wallet.
        const int level = GRCaptain::captainLevel();
        const double price = GRCaptain::ComputeCaptainLevelupMineralCost(c.added);
        const double before = GRInventory::mineral();
        // Label returns the text's key and not the words on screen, so the check does not depend
        // on the language. On this bar slot 3 is the price, slot 4 the button's caption and slot 5
        // the gain.
        EXPECT_EQ(Label(CaptainBar(0), 4), "TL_LEVEL_UP");
        Tap("LevelUp_Captain");
        EXPECT_EQ(GRCaptain::captainLevel(), level + c.added);
        EXPECT_EQ(GRInventory::mineral(), before - price);
    }
    // At the top: "MAX", no price, no gain, and the button is off for good.
    zuSystem::zuIntBarItem* bar = CaptainBar(0);
    EXPECT_EQ(GRCaptain::captainLevel(), CaptainMaxLevel());
    EXPECT_EQ(Label(bar, 4), "TL_LEVEL_MAX");
    EXPECT_FALSE(bar->texts()[3]->IsEnable());
    EXPECT_FALSE(bar->texts()[5]->IsEnable());
    EXPECT_EQ(ButtonNamed("LevelUp_Captain")->state(), State::DISABLE);
}

TEST_F(MainTabGameTest, AButtonWithTooFewMineralsIsDisabledAndItsTapChangesNothing) {
    // One mineral short of the first level, the closest sum that must still be refused.
    Start([] { GRInventory::SetMineral(GRCaptain::ComputeCaptainLevelupMineralCost(1) - 1); });
    Open("FooterCaptain");
    zuButton2* levelUp = ButtonNamed("LevelUp_Captain");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->state(), State::DISABLE);
    // A command below its captain level is refused too.
    EXPECT_EQ(ButtonNamed("LevelUp_Command_1")->state(), State::DISABLE);
    // While the command is locked, slot 5 holds the note about the needed captain level in place
    // of the command's effect.
    EXPECT_EQ(Label(CaptainBar(1), 5), "TL_UNLOCK_LEVEL");
    const double minerals = GRInventory::mineral();
    // The Tap helper fails the test if the tap cannot be delivered, so a disabled button must
    // still be found and tapped. The refusal shows only in the unchanged levels and wallet below.
    Tap("LevelUp_Captain");
    Tap("LevelUp_Command_1");
    EXPECT_EQ(GRCaptain::captainLevel(), 1);
    EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_MotherShipAttack), 0);
    EXPECT_EQ(GRInventory::mineral(), minerals);
    // Once the wallet covers the price the next mineral change turns the button on.
    GRInventory::AddMineral(1);
    // No frame runs between AddMineral and this check, so the button has to react within the call
    // itself and not at the next update.
    EXPECT_EQ(levelUp->state(), State::ON);
}

TEST_F(MainTabGameTest, TapsFasterThanFramesChargeOncePerAcceptedTapAndNeverBelowZero) {
    // Enough for exactly two single levels.
    Start([] {
        // The two-argument price takes the level to start from and the number of levels: here 1 to
        // 2, then 2 to 3. Their exact sum lets the wallet end at exactly 0.
        GRInventory::SetMineral(GRCaptain::ComputeCaptainLevelupMineralCost(1, 1) +
                                GRCaptain::ComputeCaptainLevelupMineralCost(2, 1));
    });
    Open("FooterCaptain");
    std::vector<double> seen;
    // Thirty frames queue sixty taps while the wallet pays for two, so a tap accepted without a
    // fresh look at the wallet would show as a third level or a negative sum.
    for (int frame = 0; frame < 30; ++frame) {
        // Two taps queued for one frame, every frame.
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, "LevelUp_Captain"));
        ASSERT_TRUE(zuGame::kit::Taps::Tap(*engine, "LevelUp_Captain"));
        RunFrames(1);
        // The wallet is kept after each frame, since a dip below zero that was made good later
        // would not show in the final sum.
        seen.push_back(GRInventory::mineral());
    }
    // A click comes at the end of the button's release, so the last taps need this time to take
    // effect before the totals are checked.
    RunSeconds(0.5f);
    // Level 1 plus the two levels paid for.
    EXPECT_EQ(GRCaptain::captainLevel(), 3);
    EXPECT_EQ(GRInventory::mineral(), 0);
    for (double m : seen) EXPECT_GE(m, 0);
    EXPECT_EQ(ButtonNamed("LevelUp_Captain")->state(), State::DISABLE);
}

TEST_F(MainTabGameTest, ACommandUnlockedAndLevelledOnTheCaptainPageChargesTheRulesPrice) {
    const auto type = CaptainCommandDef::CaptainCmd_MotherShipAttack;
    const int unlockLevel = zuGame::GamedataManager::GDCaptainCommand()->GetData(type)->unlockLevel;
    // The captain starts at level 1, so adding `unlockLevel - 1` puts him exactly on the command's
    // unlock level. The second SetMineral makes the wallet independent of what the level-up did to
    // it.
    Start([&] {
        GRInventory::SetMineral(kRich);
        GRCaptain::CaptainLevelUp(unlockLevel - 1);
        GRInventory::SetMineral(kRich);
        zuGame::GRPlaylog::doneGuideShipCommand(true);
    });
    Open("FooterCaptain");
    zuButton2* button = ButtonNamed("LevelUp_Command_1");
    // OFF differs from DISABLE: a button in this state still accepts the tap, as the first pass of
    // the loop below shows.
    EXPECT_EQ(button->state(), State::OFF) << "the unlock look";
    EXPECT_EQ(Label(CaptainBar(1), 4), "TL_UNLOCK");
    // The first pass is the unlock, from level 0 to 1, and the second an ordinary level-up from 1
    // to 2. Both are charged through the same price function.
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        // Asked again in each pass and before the tap, because the price belongs to the level the
        // command has at that moment.
        const double price = GRCaptain::ComputeCaptainCommandLevelupMineralCost(type, 1);
        const double before = GRInventory::mineral();
        Tap("LevelUp_Command_1");
        EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(type), level);
        EXPECT_EQ(GRInventory::mineral(), before - price);
        EXPECT_EQ(button->state(), State::ON);
        EXPECT_EQ(Label(CaptainBar(1), 4), "TL_LEVEL_UP");
    }
    // The warp: free, from its stage on (the save is at stage 100), then "MAX" for good. Its bar,
    // the last, is dragged into view first.
    Drag("PageCaptainList", 900);
    const double before = GRInventory::mineral();
    EXPECT_EQ(ButtonNamed("LevelUp_Command_7")->state(), State::OFF);
    Tap("LevelUp_Command_7");
    EXPECT_EQ(GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL), 1);
    EXPECT_EQ(GRInventory::mineral(), before);
    // The warp's bar has its caption in slot 2, unlike the captain's and the first command's bars,
    // which have it in slot 4.
    EXPECT_EQ(Label(CaptainBar(7), 2), "TL_LEVEL_MAX");
    EXPECT_EQ(ButtonNamed("LevelUp_Command_7")->state(), State::DISABLE);
}

TEST_F(MainTabGameTest, ACaptainLevelUpPastACommandsUnlockLevelDropsItsUnlockNote) {
    const auto type = CaptainCommandDef::CaptainCmd_MotherShipAttack;
    const int unlockLevel = zuGame::GamedataManager::GDCaptainCommand()->GetData(type)->unlockLevel;
    Start([&] {
        GRInventory::SetMineral(kRich);
        // Leaves the captain one level short: 1 + (unlockLevel - 2) = unlockLevel - 1. The single
        // tap below, at the x1 multiplier, then crosses the border.
        GRCaptain::CaptainLevelUp(unlockLevel - 2);
        GRInventory::SetMineral(kRich);
    });
    Open("FooterCaptain");
    EXPECT_EQ(Label(CaptainBar(1), 5), "TL_UNLOCK_LEVEL");
    Tap("LevelUp_Captain");
    ASSERT_EQ(GRCaptain::captainLevel(), unlockLevel);
    // The command's button changes although only the captain's was tapped, so a level-up has to
    // refresh the other bars of the page too.
    EXPECT_EQ(ButtonNamed("LevelUp_Command_1")->state(), State::OFF);
    EXPECT_EQ(Label(CaptainBar(1), 4), "TL_UNLOCK");
    // The same slot that held the unlock note now has to show what the command does.
    EXPECT_EQ(Label(CaptainBar(1), 5),
              zuGame::GamedataManager::GDCaptainCommand()->GetData(type)->effectShortLabel);
}

TEST_F(MainTabGameTest, JoiningAddsTheMembersBarAndTheMemberToTheStage) {
    Start([] { GRInventory::SetMineral(kRich); });
    Open("FooterCrew");
    ASSERT_EQ(Panel()->selectedID(), UITabMain::TAB_CREW);
    // The join bar shows the crew's icon, the one the crew's damage counter shows.
    const engine::Image* picture = nullptr;
    const auto* crewPage = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    ASSERT_TRUE(crewPage && crewPage->buildItem());
    // Finds the picture by its object's name. If several children were called Icon, the last one
    // would be taken.
    for (const engine::Image* image :
         crewPage->buildItem()->gameObject()->GetComponentsInChildren<engine::Image>(true))
        if (image->gameObject()->name() == "Icon") picture = image;
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name(), "img_crew_head_001");
    for (int joined = 1; joined <= 2; ++joined) {
        SCOPED_TRACE(joined);
        // Read before the join, as the price is asked for the next member and the number of joined
        // members changes with the tap.
        const double price = GRCrew::GetBuildCrewMineral();
        const double before = GRInventory::mineral();
        Tap("CrewBuild");
        ASSERT_EQ(GRCrew::joinedCrewNum(), joined);
        // The list is in join order, so its last entry is the member this tap brought in.
        const CrewNameDef name = GRCrew::joinedCrewList().back();
        EXPECT_EQ(GRInventory::mineral(), before - price);
        zuSystem::zuIntBarItem* bar = CrewBar(name);
        ASSERT_NE(bar, nullptr);
        // The bar's object carries the member's name from the data. The lookup of `first` after
        // the warp relies on this.
        EXPECT_EQ(bar->gameObject()->name(), zuGame::GamedataManager::GDCrew()->GetData(name)->name);
        // Bars stand in join order: the first member's at index 0, the second's at 1, and the
        // build bar moves down behind them.
        EXPECT_EQ(bar->transform()->GetSiblingIndex(), joined - 1) << "before the build bar";
        zuGame::Crew* member = zuGame::CharacterManager::GetCrew(name);
        ASSERT_NE(member, nullptr);
        EXPECT_TRUE(member->gameObject()->activeInHierarchy());
    }
    // A warp takes every bar away; the list is back at the top with the build bar alone, which
    // joins again.
    const std::string first = zuGame::GamedataManager::GDCrew()->GetData(GRCrew::joinedCrewList()[0])->name;
    // The rules forget the crew first and the event then tells the page, so the page finds an
    // empty crew when it reacts. The first member's name was taken above because the joined list
    // no longer holds it here.
    GRCrew::ResetCrew();
    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    EXPECT_TRUE(page->itemList().empty());
    // Find searches the objects by name, so the old bar must be gone and not just taken out of the
    // page's list.
    EXPECT_EQ(Find(first), nullptr);
    EXPECT_TRUE(page->buildItem()->gameObject()->activeSelf());
    const auto* content = page->m_content->GetComponent<engine::RectTransform>();
    EXPECT_EQ(content->anchoredPosition().y, 0);
    // The height of exactly one bar plus the spacing and a margin of 25. Any height left over from
    // the removed bars would make this larger.
    EXPECT_EQ(content->sizeDelta().y,
              zuGame::UITabMainCrew::kDefaultItemSize + zuGame::kit::Theme::Default().smallSpacing + 25);
    Tap("CrewBuild");
    EXPECT_EQ(page->itemList().size(), 1u);
}

TEST_F(MainTabGameTest, TheBuildBarIsHiddenWhenNobodyIsLeftToJoin) {
    Start([] {
        GRInventory::SetMineral(kRich);
        // BuildCrew does all the work in the condition and answers Unknown once nobody can join,
        // which ends the loop. The body is empty on purpose.
        while (GRCrew::BuildCrew() != CrewNameDef::Unknown) {
        }
    });
    Open("FooterCrew");
    auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    // These members joined before the page was opened, so it has to make their bars from the saved
    // crew and not from join taps.
    EXPECT_EQ(page->itemList().size(), static_cast<std::size_t>(GRCrew::joinedCrewNum()));
    ASSERT_NE(page->buildItem(), nullptr);
    EXPECT_FALSE(page->buildItem()->gameObject()->activeSelf());
}

// The first run's join order names twenty members: the twentieth join hides the build bar, also
// after a restart, until a warp opens the other five.
TEST_F(MainTabGameTest, TheFirstRunJoinsTwentyThroughThePageThenOffersNoJoinUntilAWarp) {
    Start([] { GRInventory::SetMineral(kRich); });
    Open("FooterCrew");
    auto* page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    ASSERT_NE(page, nullptr);
    // Looks its objects up by name on each call and keeps no pointer to the page or its bars.
    const auto tapBuild = [&] {
        // Drags the list until the build bar stands inside its view.
        for (int i = 0; i < 8; ++i) {
            // Both rectangles are measured again in each pass, because the drag before has moved
            // the bar. After eight passes the tap is made wherever the bar stands.
            const engine::Rect view =
                Find("PageCrewList")->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect r = Find("CrewBuild")->GetComponent<engine::RectTransform>()->screenRect();
            if (r.y >= view.y && r.y + r.height <= view.y + view.height) break;
            // The distance from the view's centre to the bar's, negative when the bar is below.
            // Screen y grows upward, so `-off` drags the list up. The finger starts at the centre,
            // and the clamp to half the height keeps it inside the view: with a height of 400 and
            // `off` = -300 the drag is 200, and the next pass covers the rest.
            const float off = (r.y + r.height / 2) - (view.y + view.height / 2);
            Drag("PageCrewList", std::clamp(-off, -view.height / 2, view.height / 2));
        }
        Tap("CrewBuild");
    };
    for (int joined = 1; joined <= 20; ++joined) {
        SCOPED_TRACE(joined);
        ASSERT_TRUE(page->buildItem()->gameObject()->activeSelf());
        tapBuild();
        ASSERT_EQ(GRCrew::joinedCrewNum(), joined);
    }
    EXPECT_FALSE(page->buildItem()->gameObject()->activeSelf());
    // The rules refuse the join as well, so the hidden bar agrees with them and is not just a
    // matter of display.
    EXPECT_FALSE(GRCrew::CanBuildCrewMineral());
    SaveAndRestart();
    Open("FooterCrew");
    // The restart builds the scene anew, so the page found before it must not be used any more.
    page = engine::FindObjectOfType<zuGame::UITabMainCrew>();
    EXPECT_EQ(page->itemList().size(), 20u);
    EXPECT_FALSE(page->buildItem()->gameObject()->activeSelf());

    // The warp count is raised before the event, so the rules already count this warp when the
    // page asks them whether someone can join.
    zuGame::GRPlaylog::useWarpNum(1);
    GRCrew::ResetCrew();
    zuGame::GameEvents::beginWarpEvent.Invoke();
    RunFrames(1);
    EXPECT_TRUE(page->buildItem()->gameObject()->activeSelf());
}

// A bar at its top says "MAX" and shows no price; the bars below theirs keep their price.
TEST_F(MainTabGameTest, MaxedBarsSayMaxAndShowNoPrice) {
    const auto type = CaptainCommandDef::CaptainCmd_MotherShipAttack;
    // Declared out here because the lambda fills them while the save is being prepared and the
    // crew page's checks need them afterwards.
    CrewNameDef maxed = CrewNameDef::Unknown, growing = CrewNameDef::Unknown;
    Start([&] {
        GRInventory::SetMineral(kRich);
        const auto* row = zuGame::GamedataManager::GDCaptainCommand()->GetData(type);
        GRCaptain::CaptainLevelUp(row->unlockLevel);
        GRInventory::SetMineral(kRich);
        // The second argument is a number of levels to add. The command starts at 0, so its
        // maximum level is also the number of steps to it.
        GRCaptain::CaptainCommandLevellUp(type, row->maxLevel);
        zuGame::GRPlaylog::doneGuideShipCommand(true);
        maxed = GRCrew::BuildCrew();
        growing = GRCrew::BuildCrew();
        // Its price to the top is past the double range: the level is written straight into the save.
        GRCrew::GetCrewData(maxed)->level = zuGame::GamedataManager::GDCrew()->GetData(maxed)->maxLevel;
    });
    Open("FooterCaptain");
    ASSERT_EQ(GRCaptain::GetCaptainCommandLevel(type),
              zuGame::GamedataManager::GDCaptainCommand()->GetData(type)->maxLevel);
    struct Case {
        const char* what;
        zuSystem::zuIntBarItem* bar;
        bool max;
    };
    // The captain stands only at the command's unlock level, so his bar is the one that must keep
    // its price on this page, next to the maxed command.
    for (const Case& c : {Case{"captain", CaptainBar(0), false}, Case{"command", CaptainBar(1), true}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Label(c.bar, 4), c.max ? "TL_LEVEL_MAX" : "TL_LEVEL_UP");
        EXPECT_EQ(c.bar->texts()[3]->IsEnable(), !c.max);
    }
    Open("FooterCrew");
    // The crew's bars are looked up only after their page has been opened. CrewBar gives null for
    // a member without a bar, hence the check inside the loop.
    for (const Case& c :
         {Case{"maxed crew", CrewBar(maxed), true}, Case{"growing crew", CrewBar(growing), false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bar, nullptr);
        EXPECT_EQ(Label(c.bar, 4), c.max ? "TL_LEVEL_MAX" : "TL_LEVEL_UP");
        EXPECT_EQ(c.bar->texts()[3]->IsEnable(), !c.max);
    }
}

TEST_F(MainTabGameTest, SkillStepsAndAwakeningsUnlockAtTheirLevelForNothing) {
    struct Case {
        int stepIndex;
    };
    // Each case starts a whole new game from its own save, so the second does not build on the
    // member raised in the first.
    for (const Case c : {Case{0}, Case{10}}) {
        const zuGame::CrewSkillUnlockData& step =
            GRCrew::skillUnlockDatas()[static_cast<std::size_t>(c.stepIndex)];
        SCOPED_TRACE(step.unlockLevel);
        CrewNameDef name = CrewNameDef::Unknown;
        Start([&] {
            GRInventory::SetMineral(kRich);
            name = GRCrew::BuildCrew();
            // Stops one level below the step, whatever level the member joined at. With an unlock
            // level of 10 and a member at level 1, 10 - 1 - 1 = 8 levels are added, which gives
            // level 9.
            GRCrew::CrewLevelUp(name, step.unlockLevel - 1 - GRCrew::GetCrewLevel(name));
            GRInventory::SetMineral(kRich);
        });
        Open("FooterCrew");
        const std::string button = "LevelUp_" + zuGame::GamedataManager::GDCrew()->GetData(name)->name;
        // The index names the last step unlocked, and -1 means none. For step 10 it must be 9
        // here, so the level-up in the save has to take the earlier steps along.
        EXPECT_EQ(GRCrew::GetCrewData(name)->unlockSkillIndex, c.stepIndex - 1);
        // The first tap buys the level that reaches the step. The same button then offers the step
        // itself, and the second tap takes it.
        Tap(button);
        ASSERT_EQ(GRCrew::GetCrewLevel(name), step.unlockLevel);
        zuSystem::zuIntBarItem* bar = CrewBar(name);
        EXPECT_EQ(Label(bar, 4), "TL_MENU_COMMON_SKILL");
        // Checks the text shown and not its key: the step is offered at a price of 0.
        EXPECT_EQ(bar->texts()[3]->text(), "0");
        EXPECT_EQ(ButtonNamed(button)->state(), State::OFF);
        const double before = GRInventory::mineral();
        Tap(button);
        EXPECT_EQ(GRCrew::GetCrewData(name)->unlockSkillIndex, c.stepIndex);
        EXPECT_EQ(GRCrew::GetCrewLevel(name), step.unlockLevel) << "the unlock is not a level-up";
        EXPECT_EQ(GRInventory::mineral(), before);
        EXPECT_EQ(Label(bar, 4), "TL_LEVEL_UP");
        if (step.awaking) {
            EXPECT_GT(GRCrew::GetCrewData(name)->awakingValue, 0);
        }
    }
}

TEST_F(MainTabGameTest, ALanguageSwitchRedrawsEveryVisibleLabel) {
    Start([] { GRInventory::SetMineral(kRich); });
    Open("FooterCaptain");
    // Set while the page is open, so labels that were already drawn in the first language have to
    // change.
    zuGame::GROption::SetLanguage(zuSystem::LanguageCode::ja);
    RunFrames(1);
    int checked = 0;
    engine::Engine::Current().ForEachObject(false, [&](engine::GameObject* go) {
        auto* text = go->GetComponent<zuSystem::zuGlyphTextPanel>();
        // Passes over switched-off texts and labels that are not keys in the text database, such
        // as plain numbers, which have no translation to compare.
        if (!text || !text->IsEnable() || !zuSystem::zuTextDatabaseManager::HasText(text->label())) return;
        ++checked;
        // The label's arguments are handed over too, so a text with values filled in is compared
        // in its finished form.
        EXPECT_EQ(text->text(), zuSystem::zuTextDatabaseManager::GetText(text->label(), text->args()))
            << go->name();
    });
    // Guards against a pass in which the filter above skipped nearly everything and hardly any
    // label was compared.
    EXPECT_GT(checked, 20);
    // The loop takes its expected words from the same database as the labels. These fixed words
    // also catch a database that still answers in the wrong language.
    EXPECT_EQ(Find("FooterCaptain")
                  ->transform()
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<zuSystem::zuGlyphTextPanel>()
                  ->text(),
              "キャプテン");
    EXPECT_EQ(CaptainBar(0)->texts()[4]->text(), "レベルアップ");
}

TEST_F(MainTabGameTest, PagesKeepTheirOwnMultiplierAndTheEmptyPagesOpen) {
    Start();
    Open("FooterCaptain");
    Tap("LevelNumsButton");
    Tap("LevelNumsButton");
    // Two taps from x1: first to 10, then to 100.
    EXPECT_EQ(UITabMain::GetLevelNums(UITabMain::TAB_CAPTAIN), 100);
    Tap("FooterModule");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_MODULE);
    EXPECT_FALSE(Panel()->m_canvasLevelupNum->enabled()) << "the module page has no multiplier";
    Tap("FooterHyperCore");
    // This page has its own steps. It starts at 1, so three taps give 5, 10 and 1 again, which
    // also checks the wrap at the end.
    const std::vector<int> cycle{5, 10, 1};
    for (int expected : cycle) {
        Tap("LevelNumsButton");
        EXPECT_EQ(UITabMain::GetLevelNums(UITabMain::TAB_HYPER_CORE), expected);
    }
    // The three taps on the other page must have left the captain's value alone.
    EXPECT_EQ(UITabMain::GetLevelNums(UITabMain::TAB_CAPTAIN), 100);
    Tap("FooterCapsule");
    EXPECT_EQ(Panel()->m_tlLevelsNum->label(), "<size=30>x</size>1");
    // The mission badge follows the collectable rewards in the frame they change.
    for (const bool attention : {true, false, true}) {
        // True, false, true covers the badge going on, going off and coming back, each checked one
        // frame after the change.
        zuGame::GRAchievement::hasCompleteMission(attention);
        RunFrames(1);
        EXPECT_EQ(Find("MissionNew")->activeSelf(), attention);
    }
    // The open page's footer button closes the panel.
    Tap("FooterCapsule");
    RunSeconds(0.6f);
    EXPECT_EQ(Panel()->selectedID(), UITabMain::INVALID);
    EXPECT_EQ(Panel()->state(), zuSystem::zuTab::STATE::HIDE);
}

TEST_F(MainTabGameTest, TheOpeningHidesThePanelAndTheStageClosesItThroughItsSeam) {
    // With false, Start returns as soon as the game is loaded and does not wait for a living
    // enemy, which leaves the opening still running.
    Start({}, false);
    // During the opening the main tab canvas is off: its buttons are neither drawn nor tapped.
    ASSERT_TRUE(
        RunUntil([] { return !Find("CanvasMainTabBase")->GetComponent<engine::Canvas>()->enabled(); }, 30));
    // The tap is sent to the button's place all the same; what must not happen is that a page
    // opens.
    Tap("FooterCaptain");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::INVALID);
    // At this fixture's 30 frames a second the limit is 90 seconds of play for the whole opening.
    ASSERT_TRUE(RunUntil([] { return Playing() && zuGame::GRPlaylog::doneIntro(); }, 90 * 30));
    RunSeconds(1);
    Open("FooterCaptain");
    EXPECT_EQ(Panel()->selectedID(), UITabMain::TAB_CAPTAIN);

    engine::GameObject* canvas = Find("CanvasMainTabBase");
    zuGame::HudServices& hud = zuGame::HudServices::Get();
    // The services are given the canvas object and find the panel from it, so the caller needs no
    // knowledge of the panel's class.
    EXPECT_EQ(hud.GetMainTabSelectedID(canvas), UITabMain::TAB_CAPTAIN);
    EXPECT_FALSE(hud.IsMainTabHide(canvas));
    hud.OnMainTabHiding(canvas, UITabMain::TAB_CAPTAIN);
    // The hiding slides like a normal close, so the panel counts as hidden, with no page selected,
    // only after this wait.
    RunSeconds(0.6f);
    EXPECT_TRUE(hud.IsMainTabHide(canvas));
    EXPECT_EQ(hud.GetMainTabSelectedID(canvas), UITabMain::INVALID);
}

// The close sound's plays since the last call.
int CloseSoundsSince() {
    const auto* sounds = engine::FindObjectOfType<zuGame::SoundManager>();
    const zuGame::SoundPlayer* close =
        sounds ? sounds->_GetSoundPlayer(zuGame::SoundDataID::CloseTabMenuSE) : nullptr;
    // With no player to ask the result is -1, which matches neither the 0 nor the 1 the test
    // expects, so a missing sound cannot pass for a silent one.
    const int plays = close ? close->refPlaying() : -1;
    // Stopping the sound sets the count back for the next call. That is why the test also calls
    // this function without using its result, just before the step it wants to measure.
    zuGame::SoundManager::ForceStop(zuGame::SoundDataID::CloseTabMenuSE);
    return plays;
}

TEST_F(MainTabGameTest, TheCloseSlidesTheOpenPageAwayAndTheImmediateHidingHidesItSilentlyNextFrame) {
    Start();
    UITabMain* panel = Panel();
    using zuSystem::zuTab;
    // With no page open neither does anything.
    CloseSoundsSince();
    panel->OnCloseTab();
    panel->OnImmediateHiding();
    EXPECT_EQ(panel->state(), zuTab::STATE::HIDE);
    EXPECT_EQ(CloseSoundsSince(), 0);

    Open("FooterCaptain");
    CloseSoundsSince();
    panel->OnCloseTab();
    // Checked before any frame has run: the sound, the state and the footer button all change
    // within OnCloseTab itself.
    EXPECT_EQ(CloseSoundsSince(), 1);
    EXPECT_EQ(panel->state(), zuTab::STATE::HIDING);
    EXPECT_EQ(ButtonNamed("FooterCaptain")->state(), State::OFF);
    // Asked again while it slides: no second start and no second sound.
    RunFrames(3);
    panel->OnCloseTab();
    EXPECT_EQ(CloseSoundsSince(), 0);
    // Four frames, about 0.13 seconds, have passed since the close, well short of the slide's end.
    RunFrames(1);
    EXPECT_EQ(panel->state(), zuTab::STATE::HIDING) << "the slide takes its time";
    RunSeconds(0.6f);
    EXPECT_EQ(panel->state(), zuTab::STATE::HIDE);
    EXPECT_EQ(panel->selectedID(), UITabMain::INVALID);
    // Once the slide is over the page's canvas must be off too, not merely moved out of view.
    EXPECT_FALSE(panel->m_canvasCaptain->enabled());

    Open("FooterHyperCore");
    CloseSoundsSince();
    panel->OnImmediateHiding();
    // The footer button changes within the call, while the panel's state, selection and canvas are
    // checked after the next frame.
    EXPECT_EQ(ButtonNamed("FooterHyperCore")->state(), State::OFF);
    RunFrames(1);
    EXPECT_EQ(panel->state(), zuTab::STATE::HIDE);
    EXPECT_EQ(panel->selectedID(), UITabMain::INVALID);
    EXPECT_FALSE(panel->m_canvasRewardHyperCore->enabled());
    EXPECT_EQ(CloseSoundsSince(), 0);
    // The footer opens it again as from any close.
    Open("FooterHyperCore");
    // Shows that the immediate hiding left no state behind that would keep the same page from
    // opening.
    EXPECT_TRUE(panel->IsTabShowed(UITabMain::TAB_HYPER_CORE));
}

}  // namespace
