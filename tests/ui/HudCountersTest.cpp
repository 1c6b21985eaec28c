// The HUD's counters in the booted stage scene: energy regenerates one step per recovery period of
// scaled time, stands still while time is stopped and stops at the maximum; the energy text; a
// coin or battery that lands on its counter counts the counter up and plays its arrival, a hop; the
// damage-per-second texts; the screen check in every language. A lone energy panel without a
// recovery period gives no step and no NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "StageSceneFixture.h"
#include "characters/CharacterManager.h"
#include "characters/ship/Captain.h"
#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "stage/Enemy.h"
#include "stage/ItemManager.h"
#include "stage/Mineral.h"
#include "ui/hud/UICharacterInfo.h"
#include "ui/hud/UIEnergyInfo.h"
#include "ui/hud/UIInventoryInfo.h"
#include "ui/kit/ScreenCheck.h"

namespace {

using zuGame::GRCaptain;
using zuGame::GRInventory;
using zuGame::UIEnergyInfo;
using zuGame::UIInventoryInfo;

// Steps that divide the recovery period exactly, so a period ends on a known frame.
constexpr float kQuarter = 0.25f;
constexpr float kPeriod = 5;
constexpr int kQuartersPerPeriod = 20;

class HudCountersTest : public StageSceneFixture {
protected:
    void SetUp() override {
        StageSceneFixture::SetUp();
        Boot();
        // No kill's coins: only the tests' own pick-ups reach the wallet. The attacks stop while an
        // ordinary enemy stands and the shots and coins in flight land; a shot may still fell it, and
        // the next enemy's arrival starts the attacks again: then once more with that one. (How far
        // the boot got depends on the start of play's seed, which is taken from the clock.)
        const auto standing = [] {
            const zuGame::Enemy* enemy = zuGame::GRStage::spawnEnemy().get();
            return enemy && enemy->life() > 0 && !enemy->boss();
        };
        const auto stopped = [] {
            const zuGame::Captain* ship = zuGame::CharacterManager::GetCaptain();
            return ship && ship->attackPause() > 0;
        };
        const auto flying = [] {
            const auto coins = engine::FindObjectsOfType<zuGame::Mineral>();
            return std::any_of(coins.begin(), coins.end(), [](const zuGame::Mineral* coin) {
                return coin->state() != zuGame::Mineral::State::Invalid;
            });
        };
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < 3600 && !standing(); ++i) Step();
            zuGame::CharacterManager::AllSetCharacterAttackFlag(false);
            Step(240);
            for (int i = 0; i < 600 && flying(); ++i) Step();
            if (standing() && stopped()) break;
        }
        ASSERT_TRUE(standing() && stopped()) << "no ordinary enemy stands with the attacks stopped";
        ASSERT_FALSE(flying());
        energy = engine::FindObjectOfType<UIEnergyInfo>();
        ASSERT_NE(energy, nullptr);
        ASSERT_NE(UIInventoryInfo::instance(), nullptr);
        ASSERT_TRUE(GRCaptain::IsFullEnergy());
        ASSERT_GT(GRCaptain::maxEnergy(), 10);
    }
    std::string EnergyText() const { return energy->m_tlEnergyInfo->text(); }

    UIEnergyInfo* energy = nullptr;
};

TEST_F(HudCountersTest, EnergyRegeneratesOneStepPerPeriodOfScaledTimeAndStandsStillWhileTimeStops) {
    const float recover = zuGame::GameUtility::EnergyRecover();
    ASSERT_GT(recover, 0);
    GRCaptain::energy(10);
    Step(1, kQuarter);
    EXPECT_EQ(energy->remainEnergyRecoverSecond(), kPeriod - kQuarter) << "counted from a full period";
    EXPECT_TRUE(energy->isRecover());

    engine::Time::SetTimeScale(0);
    Step(600, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), 10);
    EXPECT_EQ(energy->remainEnergyRecoverSecond(), kPeriod - kQuarter);
    engine::Time::SetTimeScale(1);

    Step(kQuartersPerPeriod - 2, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), 10) << "one frame before the period ends";
    EXPECT_FLOAT_EQ(energy->m_progressTimer->fillAmount(), 1 - kQuarter / kPeriod);
    Step(1, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), 10 + recover);
    EXPECT_EQ(energy->remainEnergyRecoverSecond(), kPeriod);
    EXPECT_EQ(energy->m_progressTimer->fillAmount(), 0);
    Step(kQuartersPerPeriod, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), 10 + 2 * recover);
}

TEST_F(HudCountersTest, ARecoveryStepStopsAtTheMaximumAndTheCountdownWaitsAtAFullPeriod) {
    const float max = GRCaptain::maxEnergy();
    GRCaptain::energy(max - zuGame::GameUtility::EnergyRecover() / 2);
    Step(kQuartersPerPeriod, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), max);
    Step(kQuartersPerPeriod * 3, kQuarter);
    EXPECT_EQ(GRCaptain::energy(), max);
    EXPECT_EQ(energy->remainEnergyRecoverSecond(), kPeriod);
    EXPECT_EQ(energy->m_progressTimer->fillAmount(), 0);
    EXPECT_FALSE(energy->isRecover());
    EXPECT_EQ(energy->m_imageIcon->sprite, energy->m_spriteFull);
}

TEST_F(HudCountersTest, TheEnergyTextShowsTheTrueEnergyInThreeDigitsAndTheGaugeFollowsTheShownEnergy) {
    GRCaptain::energy(7.9f);
    Step();
    EXPECT_EQ(EnergyText(), "007/0" + std::to_string(static_cast<int>(GRCaptain::maxEnergy())));
    EXPECT_FLOAT_EQ(energy->m_progressEnergy->fillAmount(), GRCaptain::drawEnergy() / GRCaptain::maxEnergy());
    EXPECT_GT(energy->m_progressEnergy->fillAmount(), 7.9f / GRCaptain::maxEnergy())
        << "still travelling down";
    Step(240);
    EXPECT_NEAR(GRCaptain::drawEnergy(), GRCaptain::energy(), 0.5f) << "arrived";
    EXPECT_FLOAT_EQ(energy->m_progressEnergy->fillAmount(), GRCaptain::drawEnergy() / GRCaptain::maxEnergy());
}

TEST_F(HudCountersTest, ACoinOrBatteryLandingOnItsCounterCountsItUpAndPlaysItsArrival) {
    UIInventoryInfo& info = *UIInventoryInfo::instance();
    const double mineral = GRInventory::mineral();
    const double battery = GRInventory::battery();
    const std::size_t minerals = info.m_aniMineral->firedTriggerCount();
    const std::size_t batteries = info.m_aniBattery->firedTriggerCount();
    zuGame::ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 0.1f, 1234, 1, false);
    zuGame::ItemManager::CreateBonusBatteryByWorldPos({0, 0, 0}, 0.1f, 7, false);
    // The battery flies as several pick-ups.
    for (int i = 0;
         i < 600 && (GRInventory::mineral() < mineral + 1234 || GRInventory::battery() < battery + 7); ++i)
        Step();
    EXPECT_EQ(GRInventory::mineral(), mineral + 1234);
    EXPECT_EQ(GRInventory::battery(), battery + 7);
    EXPECT_EQ(info.m_textMineral->text(), GRInventory::strMineral());
    EXPECT_EQ(info.m_textBattery->text(), GRInventory::strBattery());
    EXPECT_NE(info.m_textMineral->text(), "0");
    ASSERT_EQ(info.m_aniMineral->firedTriggerCount(), minerals + 1);
    EXPECT_EQ(info.m_aniMineral->firedTriggers().back(), "OnGet");
    ASSERT_GT(info.m_aniBattery->firedTriggerCount(), batteries);
    EXPECT_EQ(info.m_aniBattery->firedTriggers().back(), "OnGet");
}

// The arrival hops the counter, its icon and amount with it, and sets it back where it was.
TEST_F(HudCountersTest, ALandingCoinHopsItsCounterAndTheCounterSettlesBack) {
    engine::GameObject* counter = engine::GameObject::Find("MineralCounter");
    engine::GameObject* icon = engine::GameObject::Find("MineralIcon");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(icon, nullptr);
    auto y = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->rect().y; };
    const float rest = y(counter), iconRest = y(icon);
    const double mineral = GRInventory::mineral();
    zuGame::ItemManager::CreateBonusMineralByWorldPos({0, 0, 0}, 0.1f, 50, 1, false);
    for (int i = 0; i < 600 && GRInventory::mineral() == mineral; ++i) Step();
    ASSERT_GT(GRInventory::mineral(), mineral);
    float highest = rest, iconHighest = iconRest;
    for (int i = 0; i < 20; ++i) {
        Step();
        highest = std::max(highest, y(counter));
        iconHighest = std::max(iconHighest, y(icon));
    }
    EXPECT_GT(highest - rest, 9);
    EXPECT_LE(highest - rest, 12.01f);
    EXPECT_NEAR(iconHighest - iconRest, highest - rest, 1e-3);
    EXPECT_EQ(y(counter), rest);
    EXPECT_EQ(y(icon), iconRest);
    EXPECT_EQ(UIInventoryInfo::instance()->m_aniMineral->currentStateName(), "idle");
}

TEST_F(HudCountersTest, ADamagePerSecondTextChangesAndAnimatesOnlyWithItsValue) {
    auto* dps = engine::FindObjectOfType<zuGame::UICharacterInfo>();
    ASSERT_NE(dps, nullptr);
    Step(2);
    const std::size_t captain = dps->m_aniCaptainDPS->firedTriggerCount();
    const std::size_t total = dps->m_aniTotalDPS->firedTriggerCount();
    Step(10);
    EXPECT_EQ(dps->m_aniCaptainDPS->firedTriggerCount(), captain) << "the same value fires nothing";
    EXPECT_EQ(dps->m_aniTotalDPS->firedTriggerCount(), total);
    GRCaptain::CaptainLevelUp(9);
    Step();
    EXPECT_EQ(dps->m_tlCaptainDPS->text(), zuGame::gValue::Parse(GRCaptain::captainAtk(false), "F2"));
    EXPECT_EQ(dps->m_aniCaptainDPS->firedTriggerCount(), captain + 1);
    EXPECT_EQ(dps->m_aniTotalDPS->firedTriggerCount(), total + 1);
    // Each changed text hops and settles back; the crew's, unchanged, stays.
    auto y = [](const zuSystem::zuGlyphTextPanel* text) {
        return text->GetComponent<engine::RectTransform>()->motionOffset().y;
    };
    float captainHighest = 0, totalHighest = 0, crewHighest = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        captainHighest = std::max(captainHighest, y(dps->m_tlCaptainDPS.get()));
        totalHighest = std::max(totalHighest, y(dps->m_tlTotalDPS.get()));
        crewHighest = std::max(crewHighest, y(dps->m_tlCrewDPS.get()));
    }
    EXPECT_GT(captainHighest, 3);
    EXPECT_GT(totalHighest, 3);
    EXPECT_EQ(crewHighest, 0);
    for (const auto* text : {dps->m_tlCaptainDPS.get(), dps->m_tlTotalDPS.get()}) EXPECT_EQ(y(text), 0);
    EXPECT_EQ(dps->m_aniCaptainDPS->currentStateName(), "idle");
}

TEST_F(HudCountersTest, TheCountersPassTheScreenCheckInEveryLanguage) {
    GRInventory::SetMineral(1.5e15);
    GRInventory::SetBattery(9999);
    Step(2);
    // The widest amounts a late game shows.
    auto* dps = engine::FindObjectOfType<zuGame::UICharacterInfo>();
    ASSERT_NE(dps, nullptr);
    for (auto* label : {dps->m_tlTotalDPS.get(), dps->m_tlCaptainDPS.get(), dps->m_tlCrewDPS.get()})
        label->SetLabel("888.88MM");
    const auto faults =
        zuGame::kit::ScreenCheck::Run(*energy->gameObject()->transform()->parent()->gameObject());
    EXPECT_TRUE(faults.empty()) << zuGame::kit::ScreenCheck::Describe(faults);
}

// Built by hand without game data: no recovery period.
class LoneEnergyInfoTest : public EngineFixture {};

TEST_F(LoneEnergyInfoTest, WithoutARecoveryPeriodThereIsNoStepAndNoNaN) {
    engine::GameObject* go = engine::GameObject::Create("EnergyInfo");
    auto* info = go->AddComponent<UIEnergyInfo>();
    auto* ring = engine::GameObject::Create("Ring")->AddComponent<engine::Image>();
    auto* gauge = engine::GameObject::Create("Gauge")->AddComponent<engine::Image>();
    info->m_progressTimer = ring;
    info->m_progressEnergy = gauge;
    GRCaptain::energy(0.5f);
    Step(120);
    EXPECT_EQ(GRCaptain::energy(), 0.5f);
    EXPECT_FALSE(std::isnan(ring->fillAmount()));
    EXPECT_FALSE(std::isnan(gauge->fillAmount()));
}

}  // namespace
