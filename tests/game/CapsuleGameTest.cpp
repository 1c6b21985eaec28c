// The capsule page and the boost indicators in the whole game, played by taps: a capsule bought and
// used shows its indicator and its time left until it ends, also across a save and a restart; a
// command of the panel shows its indicator; the indicators count their sources; a perk table
// without rows hides the bars instead of failing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../framework/AllocationCount.h"
#include "CapsuleFixture.h"
#include "LogCapture.h"
#include "data/GDPerk.h"
#include "data/GamedataManager.h"
#include "engine/core/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SaveDataManager.h"

namespace {
using zuGame::CaptainCommandDef;
using zuGame::GRCaptain;
using zuGame::GRInventory;
using zuGame::GRPerk;
using zuGame::PerkEffectDef;
using State = zuSystem::zuButton2::State;

// A bar has three looks: running, use and buy. Each helper below checks one of them and also that
// the texts belonging to the other looks are hidden, so a bar that mixes two looks fails.
class CapsuleGameTest : public CapsuleFixture {
protected:
    // The running look of a bar: the mark and the time instead of the caption, the button disabled.
    static void ExpectRunning(Perk perk) {
        // The trace names the bar in a failure message, since a test calls the helpers for more
        // than one perk.
        SCOPED_TRACE(ButtonOf(perk));
        EXPECT_TRUE(Shown(perk, Slot::TEXT_RUNNING));
        EXPECT_FALSE(Shown(perk, Slot::TEXT_ACTION));
        EXPECT_TRUE(Shown(perk, Slot::TEXT_TIME));
        EXPECT_TRUE(Shown(perk, Slot::TEXT_REMAIN));
        // ActionState also gives DISABLE when the bar or its button is not found, so this line
        // alone proves little. The Shown checks above are what require the bar to exist.
        EXPECT_EQ(ActionState(perk), State::DISABLE);
    }
    static void ExpectUse(Perk perk, int stock) {
        SCOPED_TRACE(ButtonOf(perk));
        EXPECT_EQ(Label(perk, Slot::TEXT_ACTION), "TL_MENU_COMMON_USE");
        EXPECT_TRUE(Shown(perk, Slot::TEXT_ACTION));
        EXPECT_EQ(Label(perk, Slot::TEXT_AMOUNT), std::to_string(stock));
        EXPECT_TRUE(Shown(perk, Slot::TEXT_REMAIN));
        EXPECT_FALSE(Shown(perk, Slot::TEXT_RUNNING));
        EXPECT_FALSE(Shown(perk, Slot::TEXT_TIME));
        // ON is kept for a perk in stock. An offer to buy is OFF when the batteries cover it, so
        // the state tells use from buy even without the caption.
        EXPECT_EQ(ActionState(perk), State::ON);
    }
    // The amount slot holds the price here and the stock in the use look. The price is for the
    // whole pack, so it changes with the page's multiplier, and the caller says whether the
    // batteries cover it.
    static void ExpectBuy(Perk perk, const std::string& price, State state) {
        SCOPED_TRACE(ButtonOf(perk));
        EXPECT_EQ(Label(perk, Slot::TEXT_ACTION), "TL_MENU_COMMON_PURCHASE");
        EXPECT_EQ(Label(perk, Slot::TEXT_AMOUNT), price);
        EXPECT_FALSE(Shown(perk, Slot::TEXT_REMAIN));
        EXPECT_FALSE(Shown(perk, Slot::TEXT_RUNNING));
        EXPECT_FALSE(Shown(perk, Slot::TEXT_TIME));
        EXPECT_EQ(ActionState(perk), state);
    }
};

TEST_F(CapsuleGameTest, ACapsuleBoughtAndUsedShowsItsIndicatorAndItsTimeUntilItEnds) {
    Start([] {
        GRInventory::SetBattery(500);
        GRPerk::AddPerk(Perk::Perk_DoubleDamage_30, 1);
    });
    const Perk perk = Perk::Perk_DoubleDamage_10;
    Open("FooterCapsule");
    ExpectBuy(perk, "30", State::OFF);
    ExpectUse(Perk::Perk_DoubleDamage_30, 1);

    // The first tap only buys: the batteries go from 500 to 470 and the stock from 0 to 1. The bar
    // turns to the use look, and nothing runs yet, so the indicator stays hidden.
    Tap(ButtonOf(perk));
    EXPECT_EQ(GRPerk::GetPerkRemain(perk), 1);
    EXPECT_EQ(GRInventory::battery(), 470);
    ExpectUse(perk, 1);
    EXPECT_FALSE(IndicatorShown(Buff::CAPTAIN_ATK));

    // The count is read before the tap, so the check below holds whatever the play log started
    // with.
    const int uses = zuGame::GRPlaylog::usePerkNum();
    // It is the same button as before. With one perk in stock, the tap now uses it instead of
    // buying another.
    Tap(ButtonOf(perk));
    EXPECT_EQ(zuGame::GRPlaylog::usePerkNum(), uses + 1);
    EXPECT_TRUE(GRPerk::IsUsingPerk(perk, PerkEffectDef::DoubleDamage));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    // Both perks of the kind are blocked while one runs, and both show its time.
    ExpectRunning(perk);
    ExpectRunning(Perk::Perk_DoubleDamage_30);
    const std::string first = Label(perk, Slot::TEXT_TIME);
    // The tap may already have used up part of the first second, so either reading is right.
    EXPECT_TRUE(first == "10:00" || first == "09:59") << first;
    RunSeconds(3);
    // Time lost before this stretch counts too: from 09:59, three more seconds read 09:56.
    EXPECT_EQ(Label(perk, Slot::TEXT_TIME), "09:56");
    EXPECT_EQ(Label(Perk::Perk_DoubleDamage_30, Slot::TEXT_TIME), "09:56");

    // The perk lasts ten minutes and has already run for more than three seconds, so another 600
    // seconds surely pass its end.
    RunLong(600);
    EXPECT_FALSE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_FALSE(IndicatorShown(Buff::CAPTAIN_ATK));
    // The only one in stock was used, so the bar offers a purchase again, which the remaining 470
    // batteries cover. The 30 perk still has its one: sharing the running look did not consume it.
    ExpectBuy(perk, "30", State::OFF);
    ExpectUse(Perk::Perk_DoubleDamage_30, 1);
    // The used perk's bar has its plain look back; the held one keeps its own.
    EXPECT_EQ(Action(perk)->m_onSprite, Page()->m_spriteOnDefault);
    EXPECT_EQ(Action(Perk::Perk_DoubleDamage_30)->m_onSprite, Page()->m_spriteOnHave);
}

TEST_F(CapsuleGameTest, APackCostsTheMultiplierTimesThePriceAndIsRefusedBeyondTheBatteries) {
    // 150 batteries are exactly five times the price of 30, so the pack of five tests the equal
    // case and the pack of ten, at 300, lies beyond it.
    Start([] { GRInventory::SetBattery(150); });
    const Perk perk = Perk::Perk_DoubleDamage_10;
    Open("FooterCapsule");
    ExpectBuy(perk, "30", State::OFF);
    Tap("LevelNumsButton");
    EXPECT_EQ(Page()->levelupNum(), 5);
    ExpectBuy(perk, "150", State::OFF);
    Tap("LevelNumsButton");
    EXPECT_EQ(Page()->levelupNum(), 10);
    ExpectBuy(perk, "300", State::DISABLE);
    // A tap on the refused offer changes nothing.
    Tap(ButtonOf(perk));
    EXPECT_EQ(GRPerk::GetPerkRemain(perk), 0);
    EXPECT_EQ(GRInventory::battery(), 150);

    // The multiplier goes round: two taps lead from 10 back to 5, the pack that the batteries just
    // cover.
    Tap("LevelNumsButton");
    Tap("LevelNumsButton");
    EXPECT_EQ(Page()->levelupNum(), 5);
    // A purchase takes the whole pack: five perks are added and 5 x 30 = 150 batteries are paid,
    // which leaves 0.
    Tap(ButtonOf(perk));
    EXPECT_EQ(GRPerk::GetPerkRemain(perk), 5);
    EXPECT_EQ(GRInventory::battery(), 0);
    ExpectUse(perk, 5);
    // Every other offer is now beyond the wallet.
    ExpectBuy(Perk::Perk_RecoveryEnergy, "100", State::DISABLE);
}

TEST_F(CapsuleGameTest, TheEnergyCapsuleActsAtOnceAndIsRefusedAtFullEnergy) {
    Start([] {
        GRPerk::AddPerk(Perk::Perk_RecoveryEnergy, 2);
        // The energy has to start below full, because at full energy the button is refused and the
        // tap would do nothing.
        GRCaptain::energy(1);
    });
    const Perk perk = Perk::Perk_RecoveryEnergy;
    Open("FooterCapsule");
    ExpectUse(perk, 2);
    Tap(ButtonOf(perk));
    EXPECT_TRUE(GRCaptain::IsFullEnergy());
    EXPECT_EQ(GRPerk::GetPerkRemain(perk), 1);
    // No running state: the button is refused only because the energy is full.
    EXPECT_FALSE(Shown(perk, Slot::TEXT_RUNNING));
    EXPECT_EQ(ActionState(perk), State::DISABLE);
}

TEST_F(CapsuleGameTest, ASaveAndRestartInTheMiddleKeepTheIndicatorAndTheTime) {
    Start([] { GRPerk::AddPerk(Perk::Perk_DoubleDamage_10, 1); });
    const Perk perk = Perk::Perk_DoubleDamage_10;
    Open("FooterCapsule");
    Tap(ButtonOf(perk));
    RunSeconds(2);
    // Without a running perk at the save, the checks after the restart would have nothing to
    // restore, so the test stops here.
    ASSERT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    ASSERT_TRUE(zuGame::SaveDataManager::Instance()->Save());

    // A fresh run over the same save.
    PrepareSave([] {});
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    // The perk must be counted once on loading. If it were counted twice, its end would take off
    // only one and the indicator would stay.
    EXPECT_EQ(Count(Buff::CAPTAIN_ATK), 1);
    Open("FooterCapsule");
    ExpectRunning(perk);
    const std::string time = Label(perk, Slot::TEXT_TIME);
    // Only the minutes are compared, since the seconds depend on how long the restart and the
    // opening of the page took.
    EXPECT_EQ(time.substr(0, 3), "09:") << time;
    RunLong(600);
    EXPECT_FALSE(IndicatorShown(Buff::CAPTAIN_ATK));
    EXPECT_FALSE(Shown(perk, Slot::TEXT_TIME));
}

TEST_F(CapsuleGameTest, ACommandOfThePanelShowsItsIndicatorWhileItRuns) {
    Start([] {
        GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_Inspiration, 1);
        GRCaptain::energy(GRCaptain::maxEnergy());
    });
    // The energy is filled again in the running game, so that the tap can pay for the command
    // whatever the start left.
    GRCaptain::energy(GRCaptain::maxEnergy());
    EXPECT_FALSE(IndicatorShown(Buff::CAPTAIN_CRITICAL));
    Tap("CommandInspiration");
    ASSERT_TRUE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Inspiration));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_CRITICAL));
    // The extra second is two of RunLong's half-second steps, so the run ends past the effect's
    // end and not right on it.
    RunLong(GRCaptain::CaptainCommandEffectTime(CaptainCommandDef::CaptainCmd_Inspiration) + 1);
    EXPECT_FALSE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Inspiration));
    EXPECT_FALSE(IndicatorShown(Buff::CAPTAIN_CRITICAL));
}

// A command and a perk of one kind both running when the game starts hold the indicator together:
// it stays until the second of them ends.
TEST_F(CapsuleGameTest, ACommandAndAPerkOfOneKindFromTheSaveHoldTheIndicatorTogether) {
    Start([] {
        // Both sources are started in the setup and not by taps, so the count of 2 below has to
        // come from what is running when the game begins.
        GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease, 1);
        GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease);
        GRPerk::AddPerk(Perk::Perk_DoubleDamage_10, 1);
        GRPerk::UsePerk(Perk::Perk_DoubleDamage_10);
    });
    ASSERT_TRUE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    EXPECT_EQ(Count(Buff::CAPTAIN_ATK), 2);
    RunLong(GRCaptain::CaptainCommandEffectTime(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease) + 1);
    ASSERT_FALSE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease));
    // The perk has to outlast the command for the next two checks to mean anything: one source has
    // ended, the other has not, and the count goes from 2 to 1.
    ASSERT_TRUE(GRPerk::IsUsingPerkEffectType(PerkEffectDef::DoubleDamage));
    EXPECT_TRUE(IndicatorShown(Buff::CAPTAIN_ATK));
    EXPECT_EQ(Count(Buff::CAPTAIN_ATK), 1);
}

TEST_F(CapsuleGameTest, AnIndicatorCountsItsSourcesAndPlaysItsEffectAtEveryStart) {
    Start();
    using zuGame::GameBuffManager;
    // Counts the indicator's children whose names begin with the effect's prefix: rfind from
    // position 0 matches only at the start, and each match adds 1.
    const auto effects = [](Buff buff) {
        int n = 0;
        for (engine::Transform* child : GameBuffManager::instance()->indicator(buff)->transform()->children())
            n += child->gameObject()->name().rfind(GameBuffManager::kBuffInEffect, 0) == 0;
        return n;
    };
    // Disabling at 0 must leave the count at 0. If it fell to -1, the first start after it would
    // only bring it back to 0.
    GameBuffManager::DisableBuff(Buff::ENEMY_HP);
    EXPECT_EQ(Count(Buff::ENEMY_HP), 0);
    EXPECT_FALSE(IndicatorShown(Buff::ENEMY_HP));
    GameBuffManager::EnableBuff(Buff::ENEMY_HP, true);
    // The second start finds the indicator already shown, yet it must play an effect of its own,
    // hence two effect children.
    GameBuffManager::EnableBuff(Buff::ENEMY_HP, true);
    EXPECT_EQ(effects(Buff::ENEMY_HP), 2);
    // The effect plays where the indicator is seen, in front of it.
    engine::GameObject* indicator = GameBuffManager::instance()->indicator(Buff::ENEMY_HP);
    const engine::Rect seen = indicator->GetComponent<engine::RectTransform>()->screenRect();
    for (engine::Transform* child : indicator->transform()->children()) {
        const auto* particles = child->gameObject()->GetComponent<engine::ParticleSystem>();
        if (!particles) continue;
        // The effect has a world position and the indicator a screen rectangle, so the position is
        // projected through the main camera before the two are compared.
        const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(child->position());
        EXPECT_TRUE(at.x > seen.x && at.x < seen.x + seen.width && at.y > seen.y &&
                    at.y < seen.y + seen.height)
            << at.x << ", " << at.y;
        EXPECT_GT(particles->drawCanvasOrder(), 0);
    }
    // Two starts need two ends: the count goes from 2 to 1 and the indicator stays, then to 0 and
    // it hides.
    GameBuffManager::DisableBuff(Buff::ENEMY_HP);
    EXPECT_TRUE(IndicatorShown(Buff::ENEMY_HP));
    GameBuffManager::DisableBuff(Buff::ENEMY_HP);
    EXPECT_FALSE(IndicatorShown(Buff::ENEMY_HP));
    EXPECT_EQ(Count(Buff::ENEMY_HP), 0);
    // Kinds outside the table are ignored.
    GameBuffManager::EnableBuff(Buff::MAX, true);
    GameBuffManager::DisableBuff(static_cast<Buff>(-1));
    // No kind was left on, so an indicator shown here would mean that one of the two calls above
    // had reached a real kind.
    for (int kind = 0; kind < GameBuffManager::kBuffNum; ++kind)
        EXPECT_FALSE(IndicatorShown(static_cast<Buff>(kind))) << kind;
}

TEST_F(CapsuleGameTest, ADailyBonusPerkGivesItsBarTheHeldLookAtOnceAndItsStockAtTheNextShowing) {
    Start();
    Open("FooterCapsule");
    // The perk is drawn at random, so the test follows the one returned instead of naming it.
    const Perk perk = GRPerk::AddPerkRandom_DailBbonus();
    ASSERT_NE(Action(perk), nullptr);
    EXPECT_EQ(Action(perk)->m_onSprite, Page()->m_spriteOnHave);
    EXPECT_EQ(Action(perk)->m_disableSprite, Page()->m_spriteDisableHave);
    // The sprites have changed but the caption has not: the texts are written when the page is
    // shown, so it has to be left and opened again.
    EXPECT_EQ(Label(perk, Slot::TEXT_ACTION), "TL_MENU_COMMON_PURCHASE");
    Open("FooterCaptain");
    Open("FooterCapsule");
    EXPECT_EQ(Label(perk, Slot::TEXT_ACTION), "TL_MENU_COMMON_USE");
    EXPECT_EQ(Label(perk, Slot::TEXT_AMOUNT), "1");
}

// The perk rules call the page every frame: while the shown seconds stay, the step allocates and
// writes nothing.
TEST_F(CapsuleGameTest, ThePerkStepAllocatesNothingWhileTheShownSecondsStay) {
    Start([] {
        // Three kinds run at once, so the measured step has several running times to keep up.
        for (const Perk perk :
             {Perk::Perk_DoubleDamage_10, Perk::Perk_AttackSpeed_10, Perk::Perk_MineralDrop_10}) {
            GRPerk::AddPerk(perk, 1);
            GRPerk::UsePerk(perk);
        }
    });
    Open("FooterCapsule");
    const std::string shown = Label(Perk::Perk_DoubleDamage_10, Slot::TEXT_TIME);
    ASSERT_FALSE(shown.empty());
    // A step of 0 keeps the remaining times still, so the shown seconds cannot change. The labels
    // are read outside the measured part, because Label builds a string that could itself
    // allocate.
    EXPECT_EQ(AllocationsDuring([] {
                  for (int i = 0; i < 100; ++i) GRPerk::Update(0);
              }),
              0u);
    EXPECT_EQ(Label(Perk::Perk_DoubleDamage_10, Slot::TEXT_TIME), shown);
}

TEST_F(CapsuleGameTest, APerkTableWithoutRowsHidesTheBarsWithALog) {
    // The start is done in pieces here, because the table has to be swapped after the data manager
    // exists and before play begins.
    PrepareSave([] { GRPerk::AddPerk(Perk::Perk_DoubleDamage_10, 1); });
    LogCapture log;
    StartGame();
    zuGame::GamedataManager* data = zuGame::GamedataManager::Instance();
    ASSERT_NE(data, nullptr);
    // This pointer keeps the real table alive while the empty one stands in, so that it can be put
    // back at the end.
    const std::shared_ptr<zuGame::GDPerk> table = data->m_gdPerk;
    data->m_gdPerk = std::make_shared<zuGame::GDPerk>();
    ASSERT_TRUE(RunUntil([] { return Playing(); }, 60 * 30));
    ASSERT_NE(Page(), nullptr);
    // The bars are still made, one for each perk, and then hidden. Each logs one error, so the
    // error count equals the number of perks.
    ASSERT_EQ(Page()->barPerkList().size(), static_cast<std::size_t>(GRPerk::kPerkNum));
    for (const auto& bar : Page()->barPerkList()) EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(log.count(engine::LogLevel::Error), GRPerk::kPerkNum);
    Open("FooterCapsule");
    // The rules' calls into the page go on without rows.
    GRPerk::UsePerk(Perk::Perk_DoubleDamage_10);
    RunSeconds(1);
    // A perk without a row cannot be used, so the one in stock is not spent.
    EXPECT_EQ(GRPerk::GetPerkRemain(Perk::Perk_DoubleDamage_10), 1);
    data->m_gdPerk = table;
}

}  // namespace
