// The hyper core page and menu in the whole game, booted headless from a prepared save and played by
// taps on named buttons through the pointer input: builds and power-ups at every multiplier, with
// and without the discount; the scrap panel, paid and refused; the back key; a core whose table row
// is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "MainTabFixture.h"
#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "data/gValue.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/PointerInput.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "ui/hud/UITabMain.h"
#include "ui/hud/UITabMainHyperCore.h"
#include "ui/menus/HyperCoreMenuController.h"

namespace {
using zuGame::GRHyperCore;
using zuGame::GRInventory;
using zuGame::HyperCoreMenuController;
using zuGame::HyperCoreTypeDef;
using zuGame::UITabMainHyperCore;
using zuSystem::zuButton2;
using State = zuButton2::State;

// Whole circuit counts stay exact in a double, so every charge is seen to the circuit.
constexpr double kCircuits = 1e9;

class HyperCoreGameTest : public MainTabFixture {
protected:
    // The save holds `built` cores (at level 1, all of them when 20) and the wallet `circuits`.
    void StartWith(int built, double circuits, double batteries = 0) {
        Start([&] {
            GRInventory::SetCircuit(1e12);
            for (int i = 0; i < built; ++i) GRHyperCore::BuildHyperCore();
            GRHyperCore::discountHyperCore(false);
            GRInventory::SetCircuit(circuits);
            GRInventory::SetBattery(batteries);
        });
        Open("FooterHyperCore");
        ASSERT_EQ(Panel()->selectedID(), zuGame::UITabMain::TAB_HYPER_CORE);
    }
    static UITabMainHyperCore* Page() { return engine::FindObjectOfType<UITabMainHyperCore>(); }
    static zuSystem::zuIntBarItem* Bar(HyperCoreTypeDef type) {
        for (const auto& bar : Page()->barDataList())
            if (bar && bar->key() == static_cast<int>(type)) return bar.get();
        return nullptr;
    }
    static std::string Name(HyperCoreTypeDef type) {
        return zuGame::GamedataManager::GDHyperCore()->GetData(type)->name;
    }
    static int Logged(const LogCapture& log, const std::string& part) {
        const auto errors = log.messages(engine::LogLevel::Error);
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& m) {
            return m.find(part) != std::string::npos;
        }));
    }
    // Drags the page's list until the named object stands in the middle half of its view.
    void ShowInList(const std::string& name) {
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* go = Find(name);
            ASSERT_NE(go, nullptr) << name;
            const engine::Rect view =
                Find("PageHyperCoreList")->GetComponent<engine::RectTransform>()->screenRect();
            const engine::Rect r = go->GetComponent<engine::RectTransform>()->screenRect();
            const float off = (r.y + r.height / 2) - (view.y + view.height / 2);
            if (r.y >= view.y && r.y + r.height <= view.y + view.height) return;
            Drag("PageHyperCoreList", std::clamp(-off, -view.height / 2, view.height / 2));
        }
        FAIL() << name << " never came into view";
    }
    void TapInList(const std::string& name) {
        ShowInList(name);
        Tap(name);
    }
    static HyperCoreMenuController* Menu() { return HyperCoreMenuController::instance(); }
    void Back() {
        engine->pointerInput().KeyDown(engine::KeyCode::Escape);
        RunSeconds(0.2f);
    }
};

TEST_F(HyperCoreGameTest, ABuildChargesTheRulesPriceAndTheDiscountOnce) {
    // Past the first builds, which cost the one circuit no discount goes below.
    StartWith(3, 100);
    struct Case {
        bool discount;
    };
    for (const Case c : {Case{false}, Case{true}, Case{false}}) {
        SCOPED_TRACE(c.discount ? "discounted" : "full price");
        const double full = GRHyperCore::ComputeBuildHyperCoreCost();
        Page()->discountHyperCore(c.discount);
        EXPECT_EQ(Page()->discountHyperCore(), GRHyperCore::discountHyperCore());
        const double price = GRHyperCore::ComputeBuildHyperCoreCost();
        if (c.discount) {
            EXPECT_LT(price, full);
        }
        // The build bar shows the price the rule charges.
        EXPECT_EQ(Label(Page()->barBuild(), 0), zuGame::gValue::Parse(price, "F2"));
        const double before = GRInventory::circuit();
        const auto bars = Page()->barDataList().size();
        TapInList("HyperCoreBuild");
        EXPECT_EQ(GRInventory::circuit(), before - price);
        ASSERT_EQ(Page()->barDataList().size(), bars + 1);
        // The discount is used up by the build.
        EXPECT_FALSE(GRHyperCore::discountHyperCore());
        const HyperCoreTypeDef built = GRHyperCore::haveHyperCoreList().back();
        EXPECT_EQ(Page()->barDataList().back()->key(), static_cast<int>(built));
        EXPECT_NE(ButtonNamed("PowerUp_" + Name(built)), nullptr);
        EXPECT_EQ(Label(Page()->barBuild(), 0),
                  zuGame::gValue::Parse(GRHyperCore::ComputeBuildHyperCoreCost(), "F2"));
    }
    // Too few circuits for the next build: refused by its disabled button.
    GRInventory::SetCircuit(GRHyperCore::ComputeBuildHyperCoreCost() - 1);
    Open("FooterCaptain");
    Open("FooterHyperCore");
    EXPECT_EQ(ButtonNamed("HyperCoreBuild")->state(), State::DISABLE);
    TapInList("HyperCoreBuild");
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 6);
}

TEST_F(HyperCoreGameTest, EachMultiplierPowersUpByItsLevelsForTheRulesPrice) {
    StartWith(20, kCircuits);
    // Core 001 stops at level 10, core 007 has no maximum.
    const HyperCoreTypeDef capped = HyperCoreTypeDef::HyperCore_001;
    const HyperCoreTypeDef open = HyperCoreTypeDef::HyperCore_007;
    ASSERT_EQ(zuGame::GamedataManager::GDHyperCore()->GetData(capped)->maxLevel, 10);
    ASSERT_LE(zuGame::GamedataManager::GDHyperCore()->GetData(open)->maxLevel, 0);
    // The build bar is gone once every core is built.
    EXPECT_FALSE(Page()->barBuild()->gameObject()->activeSelf());
    struct Case {
        int multiplierTaps;  // taps on the multiplier button before the power-up
        HyperCoreTypeDef core;
        bool discount;
        int added;
    };
    const Case cases[] = {
        {0, capped, false, 1},  // level 2
        {1, capped, true, 5},   // x5, discounted: level 7
        {1, capped, false, 3},  // x10 three levels below the maximum buys three
        {0, open, false, 10},   // x10 without a maximum buys ten
        {0, open, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.core) + " +" + std::to_string(c.added) + (c.discount ? " discounted" : ""));
        for (int i = 0; i < c.multiplierTaps; ++i) Tap("LevelNumsButton");
        Page()->discountHyperCore(c.discount);
        const int level = GRHyperCore::GetHyperCoreLevel(c.core);
        const double price = GRHyperCore::ComputeLvelupHyperCoreCost(
            zuGame::GamedataManager::GDHyperCore()->GetData(c.core)->costType, level, c.added);
        EXPECT_EQ(Label(Bar(c.core), 5), zuGame::gValue::Parse(price, "F2"));
        const double before = GRInventory::circuit();
        TapInList("PowerUp_" + Name(c.core));
        EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(c.core), level + c.added);
        EXPECT_EQ(GRInventory::circuit(), before - price);
        EXPECT_FALSE(GRHyperCore::discountHyperCore());
        EXPECT_EQ(Label(Bar(c.core), 1), "TL_LEVEL_VALUE_CUSTOM");
        EXPECT_EQ(Bar(c.core)->texts()[1]->args()[0], std::to_string(level + c.added));
    }
    // At its maximum the bar shows MAX and no price, and its button is refused.
    EXPECT_FALSE(Bar(capped)->texts()[5]->IsEnable());
    EXPECT_TRUE(Bar(open)->texts()[5]->IsEnable());
    EXPECT_EQ(Label(Bar(capped), 6), "TL_LEVEL_MAX");
    EXPECT_EQ(ButtonNamed("PowerUp_" + Name(capped))->state(), State::DISABLE);
    const double before = GRInventory::circuit();
    TapInList("PowerUp_" + Name(capped));
    EXPECT_EQ(GRInventory::circuit(), before);
    EXPECT_EQ(Label(Bar(open), 6), "TL_MENU_COMMON_POWERUP");
}

TEST_F(HyperCoreGameTest, ADiscountTurnedOnWhileShownLowersEveryPriceAtOnce) {
    StartWith(3, kCircuits);
    const HyperCoreTypeDef first = GRHyperCore::haveHyperCoreList()[0];
    const std::string fullBuild = Label(Page()->barBuild(), 0);
    const std::string fullPowerUp = Label(Bar(first), 5);
    Page()->discountHyperCore(true);
    EXPECT_TRUE(GRHyperCore::discountHyperCore());
    EXPECT_NE(Label(Page()->barBuild(), 0), fullBuild);
    EXPECT_NE(Label(Bar(first), 5), fullPowerUp);
    // The saved flag is the one the page reads.
    GRHyperCore::discountHyperCore(false);
    EXPECT_FALSE(Page()->discountHyperCore());
}

TEST_F(HyperCoreGameTest, AScrapPaysTheRulesCircuitsAndChargesItsBatteries) {
    StartWith(3, 0, 1000);
    const HyperCoreTypeDef core = GRHyperCore::haveHyperCoreList()[1];
    const double fee = GRHyperCore::ScrapNeedBatteryNum();
    const double refund = GRHyperCore::ScrapGetCircuitNum();
    ASSERT_GT(fee, 0);
    TapInList(Name(core));
    ASSERT_TRUE(HyperCoreMenuController::IsShow());
    EXPECT_EQ(Menu()->coreType(), core);
    EXPECT_EQ(Menu()->m_tlCoreName->label(),
              zuGame::GamedataManager::GDHyperCore()->GetData(core)->textLabel);
    Tap("HyperCoreScrapButton");
    ASSERT_TRUE(Menu()->resolveShown());
    EXPECT_FALSE(Menu()->m_canvasMain->enabled());
    EXPECT_EQ(Menu()->m_tlResolveInfo->label(), "TL_HYPERCORE_MENU_SCRAP_INFO");
    EXPECT_EQ(Menu()->m_btnResolve->state(), State::ON);
    EXPECT_EQ(Menu()->m_tlResolveBatteryNum->args()[0], engine::FormatNumber(fee, ""));
    Tap("HyperCoreScrapConfirm");
    EXPECT_FALSE(HyperCoreMenuController::IsShow());
    EXPECT_EQ(GRInventory::battery(), 1000 - fee);
    EXPECT_EQ(GRInventory::circuit(), refund);
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 2);
    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(core), 0);
    // The page dropped the core's bar and offers the build again.
    EXPECT_EQ(Bar(core), nullptr);
    EXPECT_EQ(Page()->barDataList().size(), 2u);
    EXPECT_TRUE(Page()->barBuild()->gameObject()->activeSelf());
    RunFrames(2);
    EXPECT_EQ(Find(Name(core)), nullptr);
}

TEST_F(HyperCoreGameTest, AScrapIsRefusedInThePanelWhenBatteriesAreShort) {
    StartWith(3, 0, 0);
    const HyperCoreTypeDef core = GRHyperCore::haveHyperCoreList()[0];
    const double fee = GRHyperCore::ScrapNeedBatteryNum();
    GRInventory::SetBattery(fee - 1);
    TapInList(Name(core));
    Tap("HyperCoreScrapButton");
    ASSERT_TRUE(Menu()->resolveShown());
    EXPECT_EQ(Menu()->m_tlResolveInfo->label(), "TL_DIALOG_SHOP_PURCHASE_TEXT_003");
    EXPECT_EQ(Menu()->m_tlResolveInfo->color(), zuSystem::zuMenuControllerBase::s_red_DF213CFF);
    EXPECT_EQ(Menu()->m_tlDoResolve->color(), zuSystem::zuMenuControllerBase::s_gray_555555FF);
    EXPECT_EQ(Menu()->m_btnResolve->state(), State::DISABLE);
    Tap("HyperCoreScrapConfirm");
    EXPECT_TRUE(Menu()->resolveShown());
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 3);
    EXPECT_EQ(GRInventory::battery(), fee - 1);

    // Offered, then the batteries fall before the confirm: the confirm re-tests and refuses.
    Back();
    GRInventory::SetBattery(fee);
    Tap("HyperCoreScrapButton");
    ASSERT_EQ(Menu()->m_btnResolve->state(), State::ON);
    GRInventory::SetBattery(fee - 1);
    Tap("HyperCoreScrapConfirm");
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 3);
    EXPECT_EQ(GRInventory::battery(), fee - 1);
    EXPECT_EQ(Menu()->m_btnResolve->state(), State::DISABLE);
}

TEST_F(HyperCoreGameTest, TheBackKeyClosesTheScrapPanelFirstThenTheMenu) {
    StartWith(2, 0, 1000);
    const HyperCoreTypeDef core = GRHyperCore::haveHyperCoreList()[0];
    TapInList(Name(core));
    Tap("HyperCoreScrapButton");
    ASSERT_TRUE(Menu()->resolveShown());
    Back();
    EXPECT_TRUE(HyperCoreMenuController::IsShow());
    EXPECT_FALSE(Menu()->resolveShown());
    EXPECT_TRUE(Menu()->m_canvasMain->enabled());
    Back();
    EXPECT_FALSE(HyperCoreMenuController::IsShow());
    // Nothing was scrapped, and the next show starts on the main panel.
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 2);
    TapInList(Name(core));
    EXPECT_TRUE(Menu()->m_canvasMain->enabled());
    EXPECT_FALSE(Menu()->resolveShown());
    // The close buttons do the same.
    Tap("HyperCoreScrapButton");
    Tap("HyperCoreScrapCloseButton");
    EXPECT_TRUE(HyperCoreMenuController::IsShow());
    Tap("HyperCoreCloseButton");
    EXPECT_FALSE(HyperCoreMenuController::IsShow());
    // The ending's close of every menu takes the menu with its scrap panel at once.
    TapInList(Name(core));
    Tap("HyperCoreScrapButton");
    zuSystem::zuMenuControllerBase::AllCloseMenu();
    EXPECT_FALSE(HyperCoreMenuController::IsShow());
    EXPECT_EQ(zuSystem::zuMenuControllerBase::drawMenuCount(), 0);
}

TEST_F(HyperCoreGameTest, TheMenuShowsTheNextLevelOrTheMaximum) {
    StartWith(20, kCircuits);
    // No maximum: always a next level.
    TapInList(Name(HyperCoreTypeDef::HyperCore_007));
    ASSERT_TRUE(HyperCoreMenuController::IsShow());
    EXPECT_TRUE(Menu()->m_canvasNextLevel->enabled());
    EXPECT_FALSE(Menu()->m_canvasMaxLevel->enabled());
    EXPECT_EQ(Menu()->m_coreNextInfo.tlEffectValue2->args()[0],
              zuGame::gValue::Parse(
                  GRHyperCore::ComputeHyperCoreDamageValue(HyperCoreTypeDef::HyperCore_007, 2, true), "F2"));
    // The damage bonus, a percentage beside the effect's own, says what it is.
    EXPECT_EQ(Menu()->m_coreNextInfo.tlEffectValue2->label(), "TL_HYPERCORE_DAMAGE_VALUE");
    EXPECT_EQ(Label(Bar(HyperCoreTypeDef::HyperCore_007), 2), "TL_HYPERCORE_DAMAGE_VALUE");
    Tap("HyperCoreCloseButton");
    // At the maximum: the note in its place.
    GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef::HyperCore_001, 9);
    TapInList(Name(HyperCoreTypeDef::HyperCore_001));
    ASSERT_TRUE(HyperCoreMenuController::IsShow());
    EXPECT_FALSE(Menu()->m_canvasNextLevel->enabled());
    EXPECT_TRUE(Menu()->m_canvasMaxLevel->enabled());
    EXPECT_EQ(Menu()->m_tlCoreLevelValue->args()[0], "10");
}

TEST_F(HyperCoreGameTest, ACoreWithoutATableRowHidesItsBarWithALog) {
    StartWith(2, kCircuits);
    LogCapture log;
    // A table that lost its rows.
    zuGame::GamedataManager::Instance()->m_gdHyperCore = std::make_shared<zuGame::GDHyperCore>();
    Open("FooterCaptain");
    Open("FooterHyperCore");
    for (const auto& bar : Page()->barDataList()) EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(Logged(log, "its bar is hidden"), 2);
    // Shown again, the hidden bars log nothing more.
    Open("FooterCaptain");
    Open("FooterHyperCore");
    EXPECT_EQ(Logged(log, "its bar is hidden"), 2);
    // The menu refuses the core with a log.
    HyperCoreMenuController::Show(GRHyperCore::haveHyperCoreList()[0]);
    EXPECT_FALSE(HyperCoreMenuController::IsShow());
    EXPECT_EQ(Logged(log, "its details are not shown"), 1);
    RunSeconds(0.5f);
}

}  // namespace
