// The captain's rules over the sample tables: level prices, attack, criticals, energy, the command
// timers and the warp request, with recording doubles behind the service seams.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "RulesFixture.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/Random.h"
#include "rules/GRCaptain.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDPerk.h"

namespace {

using zuGame::CaptainCommandDef;
using zuGame::GameEvents;
using zuGame::GameUtility;
using zuGame::GRCaptain;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::SDCaptain;
using zuSystem::EventTime;

// Hears the command events while it lives.
struct CommandEvents {
    // Entries are kept in order of arrival, so a test can compare the whole sequence and notice an
    // extra or missing event.
    std::vector<std::pair<CaptainCommandDef, int>> levelUps;
    std::vector<CaptainCommandDef> begins;
    std::vector<CaptainCommandDef> ends;
    std::vector<std::pair<int, double>> warps;
    // Counts announcements, not amounts: a change of zero minerals adds one as well.
    int mineralChanges = 0;

    CommandEvents() {
        // Immediate listeners let the tests read the lists right after the call that raised the
        // event, with no frame in between.
        GameEvents::captaiCommandLevelUpEvent.AddListener(LevelUpCb(), EventTime::Immediate);
        GameEvents::beginCaptaiCommandEvent.AddListener(BeginCb(), EventTime::Immediate);
        GameEvents::endCaptaiCommandEvent.AddListener(EndCb(), EventTime::Immediate);
        GameEvents::requestWarpEvent.AddListener(WarpCb(), EventTime::Immediate);
        GameEvents::mineralChangedEvent.AddListener(MineralCb(), EventTime::Immediate);
    }
    ~CommandEvents() {
        // The events are static and outlive this object, while the callbacks hold its address.
        // Without the removal a later test would call into a destroyed listener. The callback and
        // the event time must match those used when adding.
        GameEvents::captaiCommandLevelUpEvent.RemoveListener(LevelUpCb(), EventTime::Immediate);
        GameEvents::beginCaptaiCommandEvent.RemoveListener(BeginCb(), EventTime::Immediate);
        GameEvents::endCaptaiCommandEvent.RemoveListener(EndCb(), EventTime::Immediate);
        GameEvents::requestWarpEvent.RemoveListener(WarpCb(), EventTime::Immediate);
        GameEvents::mineralChangedEvent.RemoveListener(MineralCb(), EventTime::Immediate);
    }
    // A copy would not be registered itself, and its destructor would try to remove callbacks that
    // were never added for its address.
    CommandEvents(const CommandEvents&) = delete;
    CommandEvents& operator=(const CommandEvents&) = delete;

    void OnLevelUp(CaptainCommandDef t, int l) { levelUps.emplace_back(t, l); }
    void OnBegin(CaptainCommandDef t) { begins.push_back(t); }
    void OnEnd(CaptainCommandDef t) { ends.push_back(t); }
    void OnWarp(int stage, double circuits) { warps.emplace_back(stage, circuits); }
    void OnMineral(double) { ++mineralChanges; }

private:
    // Adding and removing both go through these helpers, so the two sides are bound to the same
    // method and object.
    GameEvents::CaptaiCommandLevelUpEvent::Callback LevelUpCb() {
        return GameEvents::CaptaiCommandLevelUpEvent::Callback::Of<&CommandEvents::OnLevelUp>(this);
    }
    GameEvents::BeginCaptaiCommandEvent::Callback BeginCb() {
        return GameEvents::BeginCaptaiCommandEvent::Callback::Of<&CommandEvents::OnBegin>(this);
    }
    GameEvents::EndCaptaiCommandEvent::Callback EndCb() {
        return GameEvents::EndCaptaiCommandEvent::Callback::Of<&CommandEvents::OnEnd>(this);
    }
    GameEvents::RequestWarpEvent::Callback WarpCb() {
        return GameEvents::RequestWarpEvent::Callback::Of<&CommandEvents::OnWarp>(this);
    }
    GameEvents::MineralChangedEvent::Callback MineralCb() {
        return GameEvents::MineralChangedEvent::Callback::Of<&CommandEvents::OnMineral>(this);
    }
};

// Tests fill the record first and then call Load, which hands it to the static rules. Changes to
// the record after that have no effect on the rules until the next load.
class GRCaptainTest : public rulestest::RulesFixture {
protected:
    static const zuGame::GDCommon& Common() { return *zuGame::GamedataManager::GDCommon(); }
    // The row is dereferenced without a check, so the type must be one that the sample table
    // holds.
    static const zuGame::GDCaptainCommand::Data& Row(CaptainCommandDef type) {
        return *zuGame::GamedataManager::GDCaptainCommand()->GetData(type);
    }

    // Loads the record as the save manager does, with the last save just now (no time away).
    void Load() {
        // Must be set before the record is loaded, since loading grants energy for the time since
        // the last save. With no time away, tests can compare the energy they put in the record.
        GRPlaylog::lastGameTime(CurrentTime());
        record.Load();
        record.PostLoad();
    }
    // Writes to the record alone, so call it before Load. Types start at 1 and the elements at 0:
    // Inspiration, type 2, is element 1.
    void SetCommand(CaptainCommandDef type, int level) {
        (*record.m_captainCommandDatas)[static_cast<int>(type) - 1].m_level = level;
    }

    SDCaptain record;
};

// ---- level ----

TEST_F(GRCaptainTest, LevelPriceFixedBeforeTheFirstWarpThenByFormula) {
    const int maxLevel = Common().captainMaxLevel();
    struct Case {
        // The level is the one the captain has now and add is the number of levels wanted. From
        // level 1 a single level costs 2 before the first warp and 10 after it, while a step of
        // ten costs 127 in both cases. A step of zero or less, or a start at or above the maximum,
        // costs 0.
        int warps, level, add;
        double price;
    } cases[] = {
        {0, 1, 1, 2},  {0, 2, 1, 5},  {0, 1, 10, 127},         {0, 3, 1, 11},
        {1, 1, 1, 10}, {1, 2, 1, 10}, {1, 1, 10, 127},         {0, maxLevel, 5, 0},
        {0, 1, 0, 0},  {0, 1, -3, 0}, {1, maxLevel + 5, 1, 0},
    };
    for (const Case& c : cases) {
        GRPlaylog::useWarpNum(c.warps);
        EXPECT_EQ(GRCaptain::ComputeCaptainLevelupMineralCost(c.level, c.add), c.price)
            << "warps " << c.warps << " level " << c.level << " add " << c.add;
    }
    // A step near the top is priced for the levels that remain.
    GRPlaylog::useWarpNum(1);
    // Two levels remain from this start, so asking for 50 must cost the same as asking for 2.
    EXPECT_EQ(GRCaptain::ComputeCaptainLevelupMineralCost(maxLevel - 2, 50),
              GRCaptain::ComputeCaptainLevelupMineralCost(maxLevel - 2, 2));
}

TEST_F(GRCaptainTest, LevelUpBeyondTheMaximumBuysTheRemainingLevels) {
    const int maxLevel = Common().captainMaxLevel();
    // Ten levels are left to buy, so the request for 100 below has to be cut to 10.
    record.m_captainLevel = maxLevel - 10;
    Load();
    GRPlaylog::useWarpNum(1);
    // The form with one argument prices from the captain's live level, so it needs the record
    // loaded first.
    const double price = GRCaptain::ComputeCaptainLevelupMineralCost(10);
    // Twice the price, so that a charge for more than the ten remaining levels would show in what
    // is left.
    GRInventory::SetMineral(2 * price);
    // Created after the wallet is filled, so that filling it is not counted among the mineral
    // changes.
    CommandEvents events;

    GRCaptain::CaptainLevelUp(100);
    EXPECT_EQ(GRCaptain::captainLevel(), maxLevel);
    EXPECT_EQ(GRInventory::mineral(), price);
    EXPECT_EQ(GRPlaylog::maxCaptainLevel(), maxLevel);
    // The attack has to follow the new level at once. The argument true leaves out the running
    // command's factor, so the result can be compared with the attack computed for the level.
    EXPECT_EQ(GRCaptain::captainAtk(true), GRCaptain::ComputeCaptainAtk(maxLevel));

    // At the maximum nothing is bought, yet the wallet still announces the (empty) change.
    GRCaptain::CaptainLevelUp(1);
    EXPECT_EQ(GRCaptain::captainLevel(), maxLevel);
    EXPECT_EQ(GRInventory::mineral(), price);
    // One change comes from the purchase and one from the call at the maximum.
    EXPECT_EQ(events.mineralChanges, 2);
}

TEST_F(GRCaptainTest, NegativeLevelStepSellsNothing) {
    record.m_captainLevel = 5;
    Load();
    GRInventory::SetMineral(100);
    // A negative step must neither lower the level nor pay minerals back.
    GRCaptain::CaptainLevelUp(-3);
    EXPECT_EQ(GRCaptain::captainLevel(), 5);
    EXPECT_EQ(GRInventory::mineral(), 100);
}

// ---- attack ----

TEST_F(GRCaptainTest, AttackChainFriendAndSafetyRelease) {
    record.m_captainLevel = 10;
    SetCommand(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease, 3);
    Load();
    // Makes sure that no other bonus is part of the chain, so the products in the table below are
    // complete.
    ASSERT_EQ(GameUtility::CaptainAtkRatio(), 0);
    const double base = GRCaptain::ComputeCaptainBaseAtk(10);
    ASSERT_GT(base, 0);
    // Level 3 reads index 2. The value is used as a multiplier as it stands, not as a percentage.
    const double factor = Row(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease).valueArray[2];

    struct Case {
        int friendValue;
        bool running;
        bool ignore;
        // Rounding happens once, after all the factors. With a base of 12.6 and a friend value of
        // 20 the result is 15.12, so 15; rounding the base to 13 first would give 15.6, so 16.
        double expected;
    } cases[] = {
        {0, false, false, std::nearbyint(base)},
        {20, false, false, std::nearbyint(base * 1.2)},
        {0, true, false, std::nearbyint(base * factor)},
        {20, true, false, std::nearbyint(base * 1.2 * factor)},
        {20, true, true, std::nearbyint(base * 1.2)},
    };
    for (const Case& c : cases) {
        // The friend value is a percentage added to the attack: 20 means a factor of 1.2.
        GRCaptain::SetCaptainFriendValue(c.friendValue);
        // Sets the live flag directly instead of executing the command, so no energy, timer or
        // buff takes part.
        GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_BlasterSafetyRelease)->executeCommand =
            c.running;
        EXPECT_EQ(GRCaptain::captainAtk(c.ignore), c.expected)
            << "friend " << c.friendValue << " running " << c.running << " ignore " << c.ignore;
    }
    // The last case left 20 here, and reading the attack must not have changed it.
    EXPECT_EQ(GRCaptain::GetCaptainFriendValue(), 20);
}

TEST_F(GRCaptainTest, ShotIntervalFollowsTheTable) {
    Load();
    // With no bonus the interval is the table's value itself, but not less than 0.15.
    EXPECT_FLOAT_EQ(GRCaptain::captainAtkSpeed(), std::max(0.15f, Common().captainBaseAttackPerSecond()));
}

// ---- criticals ----

// The first draw of the shared generator from a seed that yields `draw` first.
std::uint32_t SeedWithFirstDraw(int draw) {
    // Tries seeds in turn until one fits. The wanted draw must lie in 0 to 999, or the search
    // finds nothing. The search leaves the shared generator one draw further on, so callers have
    // to seed it again with the result.
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::RangeInclusive(0, 999) == draw) return seed;
    }
}

TEST_F(GRCaptainTest, CriticalRollSucceedsBelowTheChanceInTenthsOfAPercent) {
    Load();
    // With no bonus the chance is the table's base chance.
    const int threshold = static_cast<int>(GameUtility::CaptainCriticalChance() * 10);
    // The chance is in percent and the roll has 1000 outcomes, hence the factor of 10. A chance of
    // 5, for example, would give a threshold of 50, and the draws 0 to 49 would be critical.
    ASSERT_EQ(threshold, Common().baseCriticalChance() * 10);
    struct Case {
        // The draws on both sides of the threshold pin the comparison as strictly below. The draws
        // 0 and 999 are the ends of the range.
        int draw;
        bool critical;
    } cases[] = {{0, true}, {threshold - 1, true}, {threshold, false}, {999, false}};
    for (const Case& c : cases) {
        // Seeding again makes the roll inside CheckCritical the first draw, which is the one the
        // seed was chosen for.
        engine::Random::InitState(SeedWithFirstDraw(c.draw));
        EXPECT_EQ(GRCaptain::CheckCritical(), c.critical) << "draw " << c.draw;
    }
}

TEST_F(GRCaptainTest, CriticalDamageScalesByTheBaseFactor) {
    Load();
    // With no bonus ratio the base factor is the whole multiplier.
    ASSERT_EQ(GameUtility::CaptainCriticalAtkRatio(), 0);
    // The damage of 10.5 has a fraction on purpose: the product is expected as it is, without
    // rounding.
    EXPECT_EQ(GRCaptain::ComputeCriticalDamage(10.5), Common().baseCriticalDamage() * 10.5);
}

// ---- energy ----

TEST_F(GRCaptainTest, MaximumRiseIsGrantedAndFallRefillsToTheNewMaximum) {
    Load();
    const int base = Common().baseEnergy();
    struct Case {
        // The bonuses are written as the wanted maximum minus the base, so the cases read as
        // maxima of 100 and 110 whatever the table's base energy is.
        int bonusFrom, bonusTo;
        // In the third case 105 plus the rise of 10 would be 115, which is held to 110.
        float energy, expected;
    } cases[] = {
        // max 100 -> 110 with 40: +10.
        {100 - base, 110 - base, 40, 50},
        // max 110 -> 100 with 40: filled to 100 (kept as the rule states).
        {110 - base, 100 - base, 40, 100},
        // A rise never lifts the energy past the new maximum.
        {100 - base, 110 - base, 105, 110},
        // An unchanged maximum leaves energy above it alone.
        {100 - base, 100 - base, 130, 130},
    };
    for (const Case& c : cases) {
        GameUtility::energyMaxCaptainCommand(c.bonusFrom);
        // Lets the rules take over the starting maximum first. The energy is set after this,
        // because this update may itself adjust it when the maximum differs from that of the case
        // before.
        GRCaptain::Update(0);
        GRCaptain::energy(c.energy);
        GameUtility::energyMaxCaptainCommand(c.bonusTo);
        // This is the update under test: it meets the changed maximum with the energy of the case
        // in place.
        GRCaptain::Update(0);
        EXPECT_EQ(GRCaptain::energy(), c.expected) << c.bonusFrom << " -> " << c.bonusTo;
        EXPECT_EQ(GRCaptain::maxEnergy(), static_cast<float>(base + c.bonusTo));
    }
}

TEST_F(GRCaptainTest, ShownEnergyMovesHalfAPointPerFrame) {
    // Loading starts the shown energy at the same value as the real one, so the count below begins
    // at 10.
    record.m_energy = 10;
    Load();
    GRCaptain::energy(12);
    std::vector<float> shown;
    for (int frame = 0; frame < 5; ++frame) {
        // The frame time is 0, so the step of 0.5 depends on the number of updates and not on
        // time.
        GRCaptain::Update(0);
        shown.push_back(GRCaptain::drawEnergy());
    }
    EXPECT_EQ(shown, (std::vector<float>{10.5f, 11, 11.5f, 12, 12}));
    // The gap of 0.2 is smaller than a step, so the shown value must land on the target and not
    // pass it to 11.5.
    GRCaptain::energy(11.8f);
    GRCaptain::Update(0);
    EXPECT_EQ(GRCaptain::drawEnergy(), 11.8f);
}

TEST_F(GRCaptainTest, RecoveryCapsAtTheMaximum) {
    Load();
    GRCaptain::energy(10);
    GRCaptain::RecoveryEnergy(5);
    EXPECT_EQ(GRCaptain::energy(), 15);
    GRCaptain::RecoveryEnergy(1000);
    EXPECT_TRUE(GRCaptain::IsFullEnergy());
    // Lowered again so that the full recovery has something to fill.
    GRCaptain::energy(3);
    GRCaptain::FullRecoveryEnergy();
    EXPECT_EQ(GRCaptain::energy(), GRCaptain::maxEnergy());
}

TEST_F(GRCaptainTest, OfflineRecoveryCountsWholePeriodsAway) {
    const double period = Common().baseEnergyRecoverSecond();
    const float perPeriod = GameUtility::EnergyRecover();
    // No command is unlocked in these records, so the maximum is the base energy with no bonus.
    const float max = static_cast<float>(Common().baseEnergy());
    ASSERT_GT(period, 0);
    struct Case {
        // Periods are rounded down: just under two periods still pays for one. The times 0.001 s
        // before and after a boundary guard against rounding to the nearest period.
        double secondsAway;
        float expected;
    } cases[] = {
        {0, 10},
        {period - 0.001, 10},
        {period, 10 + perPeriod},
        {period + 0.001, 10 + perPeriod},
        {2 * period - 0.001, 10 + perPeriod},
        {2 * period, 10 + 2 * perPeriod},
        {1e6 * period, max},
        // The clock behind the last save gives nothing back, and takes nothing.
        {-100 * period, 10},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so energy gained in one case does not carry over to the
        // next.
        SDCaptain saved;
        saved.m_energy = 10;
        // Moves the last save back by the time away. A negative time puts it in the future.
        GRPlaylog::lastGameTime(CurrentTime() - engine::TimeSpan::FromSeconds(c.secondsAway));
        saved.Load();
        saved.PostLoad();
        EXPECT_EQ(GRCaptain::energy(), c.expected) << c.secondsAway << " s away";
    }
}

TEST_F(GRCaptainTest, OfflineRecoveryFromTheZeroDateDoesNotOverflow) {
    record.m_energy = 10;
    // The smallest date gives a very long absence. The large number of periods has to end at the
    // maximum and must not wrap to a small or negative amount.
    GRPlaylog::lastGameTime(engine::DateTime::MinValue());
    record.Load();
    record.PostLoad();
    EXPECT_EQ(GRCaptain::energy(), GRCaptain::maxEnergy());
}

TEST_F(GRCaptainTest, UnlockedCommandsRaiseTheMaximumAtLoadButFtlDoesNot) {
    SetCommand(CaptainCommandDef::CaptainCmd_MotherShipAttack, 1);
    // The bonus is given once for an unlocked command, whatever its level: level 4 here counts the
    // same as level 1 above, which makes two bonuses in total.
    SetCommand(CaptainCommandDef::CaptainCmd_Jamming, 4);
    SetCommand(CaptainCommandDef::CaptainCmd_FTL, 1);
    Load();
    const int bonus = 2 * Common().addEnergyValueByUnlockCommand();
    EXPECT_EQ(GameUtility::energyMaxCaptainCommand(), bonus);
    EXPECT_EQ(GRCaptain::maxEnergy(), static_cast<float>(Common().baseEnergy() + bonus));
}

// ---- command values, prices, unlock ----

TEST_F(GRCaptainTest, CommandValuesAndCostsOutsideTheLevelsAreZero) {
    const auto& row = Row(CaptainCommandDef::CaptainCmd_Inspiration);
    // The number of values is the last valid level, because level n reads index n - 1.
    const int last = static_cast<int>(row.valueArray.size());
    struct Case {
        int level;
        double value;
        int energy;
    } cases[] = {
        {0, 0, 0},
        {-1, 0, 0},
        {1, static_cast<double>(row.valueArray[0]), row.spArray[0]},
        {last, static_cast<double>(row.valueArray[last - 1]), row.spArray[last - 1]},
        {last + 1, 0, 0},
    };
    for (const Case& c : cases) {
        // These forms take the table row and a level, so they work before a record is loaded.
        EXPECT_EQ(GRCaptain::CaptainCommandEffectValue(row, c.level), c.value) << "level " << c.level;
        EXPECT_EQ(GRCaptain::CaptainCommandNeedEnergy(row, c.level), c.energy) << "level " << c.level;
    }
    // Before the save is loaded every command reads as locked and idle.
    EXPECT_EQ(GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Inspiration), nullptr);
    EXPECT_EQ(GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_Inspiration), 0);
    EXPECT_FALSE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Inspiration));
    EXPECT_EQ(GRCaptain::GetCaptainCommandData(CaptainCommandDef::Unknown), nullptr);
    // The types end at 7, so 8 is the first value past them. It gives null just as Unknown does.
    EXPECT_EQ(GRCaptain::GetCaptainCommandData(static_cast<CaptainCommandDef>(8)), nullptr);
}

TEST_F(GRCaptainTest, CommandLevelPricesSumTheNewLevels) {
    SetCommand(CaptainCommandDef::CaptainCmd_MineralDrop, 2);
    SetCommand(CaptainCommandDef::CaptainCmd_Jamming, 20);
    Load();
    const auto& money = Row(CaptainCommandDef::CaptainCmd_MineralDrop).moneyArray;
    const int maxLevel = Row(CaptainCommandDef::CaptainCmd_MineralDrop).maxLevel;
    double rest = 0;
    // Adds the prices from the top level down, in the same order as the sum of three below. The
    // comparison is exact, and with doubles another order could change the last digits. From level
    // 2 the first level to pay for is 3, at index 2.
    for (int level = maxLevel; level > 2; --level) rest += money[level - 1];
    EXPECT_EQ(
        GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef::CaptainCmd_MineralDrop, 3),
        money[4] + money[3] + money[2]);
    // A step past the maximum is priced for the levels that remain.
    EXPECT_EQ(
        GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef::CaptainCmd_MineralDrop, 99),
        rest);
    EXPECT_EQ(
        GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef::CaptainCmd_MineralDrop, 0), 0);
    // Jamming already stands at its maximum of 20, so nothing is left to pay for.
    EXPECT_EQ(GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef::CaptainCmd_Jamming, 1),
              0);
    // The price for FTL is -1, distinct from the 0 that means nothing to buy. Code that charges a
    // price has to treat it apart, as taking -1 from the wallet would add a mineral.
    EXPECT_EQ(GRCaptain::ComputeCaptainCommandLevelupMineralCost(CaptainCommandDef::CaptainCmd_FTL, 1), -1);
}

TEST_F(GRCaptainTest, CommandLevelUpChargesTheWalletExceptForFtl) {
    SetCommand(CaptainCommandDef::CaptainCmd_Jamming, 20);
    Load();
    CommandEvents events;
    const auto& money = Row(CaptainCommandDef::CaptainCmd_MotherShipAttack).moneyArray;
    GRInventory::SetMineral(1e9);

    GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_MotherShipAttack, 2);
    // From level 0 to 2 the first two prices are due.
    EXPECT_EQ(GRInventory::mineral(), 1e9 - (money[1] + money[0]));
    GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_Jamming, 1);
    const double afterTimed = GRInventory::mineral();
    GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_FTL, 1);
    EXPECT_EQ(GRInventory::mineral(), afterTimed);
    // A negative step keeps the level at 2.
    GRCaptain::CaptainCommandLevellUp(CaptainCommandDef::CaptainCmd_MotherShipAttack, -5);

    // Every one of the four calls announces the level that holds afterwards, including the two
    // that changed nothing: Jamming stays at 20 and the last call reports 2 again.
    EXPECT_EQ(events.levelUps, (std::vector<std::pair<CaptainCommandDef, int>>{
                                   {CaptainCommandDef::CaptainCmd_MotherShipAttack, 2},
                                   {CaptainCommandDef::CaptainCmd_Jamming, 20},
                                   {CaptainCommandDef::CaptainCmd_FTL, 1},
                                   {CaptainCommandDef::CaptainCmd_MotherShipAttack, 2},
                               }));
    // The commands at the maximum and FTL leave the wallet's amount as it was.
    EXPECT_EQ(GRInventory::mineral(), 1e9 - (money[1] + money[0]));
    EXPECT_TRUE(GRCaptain::IsUnlockCaptainCommand());
}

TEST_F(GRCaptainTest, UnlockNeedsTheCaptainLevelAndTheFirstPrice) {
    const auto& mothership = Row(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    const int ftlLevel = Row(CaptainCommandDef::CaptainCmd_FTL).unlockLevel;
    // The cases need a captain level at which FTL can be unlocked and the mothership strike
    // cannot.
    ASSERT_LT(ftlLevel, mothership.unlockLevel);
    struct Case {
        int captainLevel;
        double minerals;
        bool mothershipUnlocks;
        // The answer of the form without an argument. When both commands qualify it names the
        // mothership strike, the lower type. FTL qualifies by level alone, as the case one mineral
        // short shows. The last case keeps the captain level at 1 or more, where FTL may already
        // be open if its unlock level is 1.
        CaptainCommandDef first;
    } cases[] = {
        {mothership.unlockLevel - 1, 1e30, false, CaptainCommandDef::CaptainCmd_FTL},
        {mothership.unlockLevel, mothership.moneyArray[0], true,
         CaptainCommandDef::CaptainCmd_MotherShipAttack},
        {mothership.unlockLevel, mothership.moneyArray[0] - 1, false, CaptainCommandDef::CaptainCmd_FTL},
        {ftlLevel - 1 < 1 ? 1 : ftlLevel - 1, 0, false,
         ftlLevel <= 1 ? CaptainCommandDef::CaptainCmd_FTL : CaptainCommandDef::Unknown},
    };
    for (const Case& c : cases) {
        SDCaptain saved;
        saved.m_captainLevel = c.captainLevel;
        saved.Load();
        GRInventory::SetMineral(c.minerals);
        EXPECT_EQ(GRCaptain::CanUnlockCaptainCommand(CaptainCommandDef::CaptainCmd_MotherShipAttack),
                  c.mothershipUnlocks)
            << "level " << c.captainLevel << " minerals " << c.minerals;
        EXPECT_EQ(GRCaptain::CanUnlockCaptainCommand(), c.first) << "level " << c.captainLevel;
        // Being able to unlock is not the same as unlocked: all command levels are still 0.
        EXPECT_FALSE(GRCaptain::IsUnlockCaptainCommand());
    }
}

// ---- execution and timers ----

TEST_F(GRCaptainTest, TimedCommandRunsThenCoolsDownOnScaledTime) {
    const auto type = CaptainCommandDef::CaptainCmd_Inspiration;
    SetCommand(type, 1);
    record.m_energy = 40;
    Load();
    CommandEvents events;
    const float effect = Row(type).effectTime;
    const float coolDown = GRCaptain::CaptainCommandCoolDownTime(type);
    // The frames below are worked out as the effect less 0.5 and the cooldown less 1, so both
    // times must be longer than 1.
    ASSERT_GT(effect, 1);
    ASSERT_GT(coolDown, 1);

    GRCaptain::ExecuteCaptainCommand(type);
    // At level 1 the cost is the first entry of the energy table.
    EXPECT_EQ(GRCaptain::energy(), 40.0f - static_cast<float>(Row(type).spArray[0]));
    EXPECT_EQ(GRPlaylog::useCaptainCommandNum(), 1);
    EXPECT_EQ(stage.log.calls,
              (std::vector<std::string>{
                  "Play(" + std::to_string(static_cast<int>(zuGame::SoundDataID::CaptainCommandEffect002SE)) +
                  ")"}));
    EXPECT_EQ(characters.log.calls, (std::vector<std::string>{"EnableBuff(1,1)"}));
    EXPECT_EQ(events.begins, (std::vector<CaptainCommandDef>{type}));
    // Points at the live data, so the checks below see the effect of each update without looking
    // it up again.
    const auto* data = GRCaptain::GetCaptainCommandData(type);

    // Time scale 0: scaled frames of 0 s move nothing.
    for (int frame = 0; frame < 100; ++frame) GRCaptain::Update(0);
    EXPECT_EQ(data->remainEffectTime, effect);
    EXPECT_TRUE(data->executeCommand);

    // Leaves 0.5 of the effect, so the next frame of 1 goes 0.5 past its end. The cooldown must
    // still start at its full length.
    GRCaptain::Update(effect - 0.5f);
    EXPECT_TRUE(GRCaptain::IsExecuteCaptainCommand(type));
    GRCaptain::Update(1);  // overshoot is not carried into the cooldown
    EXPECT_FALSE(data->executeCommand);
    EXPECT_TRUE(data->executeCoolDown);
    EXPECT_EQ(data->remainCooldownTime, coolDown);
    // The buff ends with the effect and not with the cooldown.
    EXPECT_EQ(characters.log.Count("DisableBuff(1)"), 1);

    for (int frame = 0; frame < 100; ++frame) GRCaptain::Update(0);
    EXPECT_EQ(data->remainCooldownTime, coolDown);
    GRCaptain::Update(coolDown - 1);
    // The end event belongs to the end of the cooldown, so it is still missing with 1 left.
    EXPECT_TRUE(events.ends.empty());
    GRCaptain::Update(1);
    EXPECT_FALSE(data->executeCoolDown);
    EXPECT_EQ(events.ends, (std::vector<CaptainCommandDef>{type}));
    // One more update while idle must not raise the end event again.
    GRCaptain::Update(1);
    EXPECT_EQ(events.ends.size(), 1u);
}

TEST_F(GRCaptainTest, EveryTimedCommandShowsItsBuffExceptTheMothershipStrike) {
    struct Case {
        CaptainCommandDef type;
        // Null means that the command calls no buff, and in that case no sound is expected either.
        const char* buffOn;
        const char* buffOff;
    } cases[] = {
        {CaptainCommandDef::CaptainCmd_MotherShipAttack, nullptr, nullptr},
        {CaptainCommandDef::CaptainCmd_Inspiration, "EnableBuff(1,1)", "DisableBuff(1)"},
        {CaptainCommandDef::CaptainCmd_MineralDrop, "EnableBuff(4,1)", "DisableBuff(4)"},
        {CaptainCommandDef::CaptainCmd_BlasterSafetyRelease, "EnableBuff(0,1)", "DisableBuff(0)"},
        {CaptainCommandDef::CaptainCmd_BusterCall, "EnableBuff(3,1)", "DisableBuff(3)"},
        {CaptainCommandDef::CaptainCmd_Jamming, "EnableBuff(7,1)", "DisableBuff(7)"},
    };
    for (const Case& c : cases) SetCommand(c.type, 1);
    Load();
    for (const Case& c : cases) {
        // Cleared before each command, so the calls of the one before do not count.
        characters.log.calls.clear();
        stage.log.calls.clear();
        GRCaptain::ExecuteCaptainCommand(c.type);
        // A single frame of exactly the effect time ends the effect, which brings the call that
        // turns the buff off.
        GRCaptain::Update(GRCaptain::CaptainCommandEffectTime(c.type));
        std::vector<std::string> expected;
        if (c.buffOn) expected = {c.buffOn, c.buffOff};
        EXPECT_EQ(characters.log.calls, expected) << static_cast<int>(c.type);
        EXPECT_EQ(stage.log.calls.size(), c.buffOn ? 1u : 0u) << static_cast<int>(c.type);
    }
}

TEST_F(GRCaptainTest, FtlAsksTheWarpMenuAndOnlyYesRequestsTheWarp) {
    SetCommand(CaptainCommandDef::CaptainCmd_FTL, 1);
    record.m_energy = 30;
    Load();
    CommandEvents events;

    // The menu double gives this answer. A refusal must leave no trace beyond the menu having been
    // shown.
    menus.warpAnswer = false;
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_FTL);
    EXPECT_EQ(menus.log.Count("ShowWarpMenu()"), 1);
    EXPECT_TRUE(events.begins.empty());
    EXPECT_TRUE(events.warps.empty());
    EXPECT_EQ(GRPlaylog::useWarpNum(), 0);

    menus.warpAnswer = true;
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_FTL);
    EXPECT_EQ(events.begins, (std::vector<CaptainCommandDef>{CaptainCommandDef::CaptainCmd_FTL}));
    EXPECT_EQ(GRPlaylog::useWarpNum(), 1);
    ASSERT_EQ(events.warps.size(), 1u);
    // The sample game stands at stage 1, and the warp from there asks for stage 1.
    EXPECT_EQ(events.warps[0].first, 1);
    // FTL spends nothing, counts no command use and starts no timer.
    EXPECT_EQ(GRCaptain::energy(), 30);
    EXPECT_EQ(GRPlaylog::useCaptainCommandNum(), 0);
    EXPECT_FALSE(GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_FTL)->executeCommand);

    // During a stage change the command is ignored.
    stage.stageChange = true;
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_FTL);
    // The count stays at the two menus from above, so the ignored command did not even open one.
    EXPECT_EQ(menus.log.Count("ShowWarpMenu()"), 2);
}

TEST_F(GRCaptainTest, WarpResetLocksEveryCommandAndRefillsEnergy) {
    for (int type = 1; type <= 7; ++type) SetCommand(static_cast<CaptainCommandDef>(type), 2);
    record.m_captainLevel = 300;
    record.m_energy = 5;
    Load();
    // Two running commands, of which Jamming alone shows a buff. The reset is therefore expected
    // to turn off buff 7 and nothing else.
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Jamming);
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    // Drops the calls that turned buffs on, so the list below holds what the resets did.
    characters.log.calls.clear();

    GRCaptain::ResetCaptainLevel();
    GRCaptain::ResetAllCaptainCommand();
    // Comes after the command reset, because unlocked commands add to the maximum. The energy is
    // to be filled to the base maximum without their bonus.
    GRCaptain::ResetEnergy();

    EXPECT_EQ(characters.log.calls, (std::vector<std::string>{"DisableBuff(7)"}));
    EXPECT_EQ(GRCaptain::captainLevel(), 1);
    EXPECT_EQ(GRCaptain::captainAtk(true), GRCaptain::ComputeCaptainAtk(1));
    EXPECT_FALSE(GRCaptain::IsUnlockCaptainCommand());
    EXPECT_FALSE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Jamming));
    EXPECT_EQ(GameUtility::energyMaxCaptainCommand(), 0);
    EXPECT_EQ(GRCaptain::maxEnergy(), static_cast<float>(Common().baseEnergy()));
    EXPECT_EQ(GRCaptain::energy(), GRCaptain::maxEnergy());
    // The shown energy jumps along with the reset instead of creeping up by half a point per
    // frame.
    EXPECT_EQ(GRCaptain::drawEnergy(), GRCaptain::maxEnergy());
}

// ---- load and save ----

TEST_F(GRCaptainTest, SecondLoadGivesTheSameState) {
    record.m_captainLevel = 42;
    record.m_captainCostumeIndex = 2;
    record.m_shipCostumeIndex = 3;
    record.m_energy = 17;
    SetCommand(CaptainCommandDef::CaptainCmd_Inspiration, 3);
    SetCommand(CaptainCommandDef::CaptainCmd_MineralDrop, 1);
    auto& running = (*record.m_captainCommandDatas)[1];
    // Saves the command in the middle of its effect, with 12.5 left, so that the timers are part
    // of the comparison.
    running.m_executeCommand = true;
    running.m_remainEffectTime = 12.5f;

    // Collects the live state as plain numbers so that one comparison covers it. It looks the
    // command up on each call and reads through the pointer, so it may run only after a load.
    const auto snapshot = [] {
        const auto* data = GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Inspiration);
        return std::vector<double>{double(GRCaptain::captainLevel()),
                                   double(GRCaptain::captainCostumeIndex()),
                                   double(GRCaptain::shipCostumeIndex()),
                                   GRCaptain::energy(),
                                   GRCaptain::drawEnergy(),
                                   GRCaptain::maxEnergy(),
                                   GRCaptain::captainAtk(false),
                                   double(GameUtility::energyMaxCaptainCommand()),
                                   double(GRCaptain::GetCaptainFriendValue()),
                                   double(data->level),
                                   data->remainEffectTime,
                                   double(data->executeCommand)};
    };
    Load();
    const auto first = snapshot();
    // Moves the live state away from the record, in the friend value and in the running timer. The
    // second load has to overwrite both.
    GRCaptain::SetCaptainFriendValue(30);
    GRCaptain::Update(1);
    Load();
    EXPECT_EQ(snapshot(), first);
    // The unlock bonus is set anew by a load and not added to the earlier one: two commands still
    // give two bonuses, not four.
    EXPECT_EQ(GameUtility::energyMaxCaptainCommand(), 2 * Common().addEnergyValueByUnlockCommand());
}

TEST_F(GRCaptainTest, SaveCopiesTheLiveStateAndLoadsItBack) {
    SetCommand(CaptainCommandDef::CaptainCmd_BusterCall, 4);
    Load();
    GRCaptain::CaptainLevelUp(3);
    GRCaptain::captainCostumeIndex(5);
    GRCaptain::shipCostumeIndex(6);
    // Enough for the command, as its button asks: a saved energy below 0 would load as 0.
    GRCaptain::energy(1000);
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BusterCall);
    // Lets 2 of the effect time pass, so the saved timer differs from the full one.
    GRCaptain::Update(2);

    SDCaptain saved;
    saved.m_captainCommandDatas.reset();  // an older file's record: Save makes the elements
    saved.Save();
    ASSERT_TRUE(saved.m_captainCommandDatas);
    ASSERT_EQ(saved.m_captainCommandDatas->size(), 7u);
    // BusterCall is type 5, hence index 4.
    const auto& element = (*saved.m_captainCommandDatas)[4];
    EXPECT_EQ(element.m_commandType, CaptainCommandDef::CaptainCmd_BusterCall);
    EXPECT_EQ(element.m_level, 4);
    EXPECT_TRUE(element.m_executeCommand);
    EXPECT_EQ(element.m_remainEffectTime, GRCaptain::CaptainCommandEffectTime(element.m_commandType) - 2);

    // Changes the live state after saving, so that the checks below can pass only if the load
    // really brings it back.
    GRCaptain::ResetCaptainLevel();
    GRCaptain::ResetAllCaptainCommand();
    GRCaptain::captainCostumeIndex(0);
    saved.Load();
    // The new record starts at level 1 and three levels were bought.
    EXPECT_EQ(GRCaptain::captainLevel(), 4);
    EXPECT_EQ(GRCaptain::captainCostumeIndex(), 5);
    EXPECT_EQ(GRCaptain::shipCostumeIndex(), 6);
    EXPECT_EQ(GRCaptain::energy(), saved.m_energy);
    EXPECT_TRUE(GRCaptain::IsExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_BusterCall));
}

TEST_F(GRCaptainTest, RecordFillerZeroesThenTakesTheLastElementOfTheType) {
    SDCaptain saved;
    zuGame::CaptainCommandAccessor data;
    // Old values that the filler has to clear even when it finds no element of the type.
    data.level = 9;
    data.executeCoolDown = true;

    saved.m_captainCommandDatas->clear();
    saved.GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Jamming, data);
    EXPECT_EQ(data.level, 0);
    EXPECT_FALSE(data.executeCoolDown);

    SDCaptain::CaptainCommandData first(CaptainCommandDef::CaptainCmd_Jamming);
    first.m_level = 3;
    SDCaptain::CaptainCommandData second(CaptainCommandDef::CaptainCmd_Jamming);
    second.m_level = 5;
    second.m_remainCooldownTime = 7;
    second.m_executeCoolDown = true;
    // Two elements of one type: the later one wins, so level 5 replaces level 3.
    saved.m_captainCommandDatas = {first, second};
    saved.GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Jamming, data);
    EXPECT_EQ(data.level, 5);
    EXPECT_EQ(data.remainCooldownTime, 7);
    EXPECT_TRUE(data.executeCoolDown);

    // A missing array is treated like an empty one, and the data is zeroed again.
    saved.m_captainCommandDatas.reset();
    saved.GetCaptainCommandData(CaptainCommandDef::CaptainCmd_Jamming, data);
    EXPECT_EQ(data.level, 0);
    // Repairs the missing array with seven elements, whose types follow their index plus 1.
    saved.CheckLoadData();
    ASSERT_EQ(saved.m_captainCommandDatas->size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ((*saved.m_captainCommandDatas)[i].m_commandType, static_cast<CaptainCommandDef>(i + 1));
    }
}

TEST_F(GRCaptainTest, NewGameRecord) {
    record.m_captainLevel = 80;
    SetCommand(CaptainCommandDef::CaptainCmd_Jamming, 3);
    (*record.m_captainCommandDatas)[5].m_executeCommand = true;
    // Clears levels and running flags but keeps the type of each element, as the Jamming element
    // at index 5 shows.
    record.Reset();
    EXPECT_EQ(record.m_captainLevel, 1);
    EXPECT_EQ(record.m_energy, static_cast<float>(Common().baseEnergy()));
    const auto& element = (*record.m_captainCommandDatas)[5];
    EXPECT_EQ(element.m_commandType, CaptainCommandDef::CaptainCmd_Jamming);
    EXPECT_EQ(element.m_level, 0);
    EXPECT_FALSE(element.m_executeCommand);
    // Reset also hands the record to the rules.
    EXPECT_EQ(GRCaptain::captainLevel(), 1);
    EXPECT_EQ(GRCaptain::energy(), static_cast<float>(Common().baseEnergy()));
}

// ---- with captain skills and perks ----

class GRCaptainBonusTest : public GRCaptainTest {
protected:
    // Starts the perk effect for ten minutes on the game clock, beside those already started.
    void RunPerk(zuGame::PerkEffectNameDef name, zuGame::PerkEffectDef effect) {
        // There is one slot per effect type, at the type minus 1. Starting the same effect again
        // replaces its slot.
        auto& slot = (*perks.m_perkEffectDatas)[static_cast<int>(effect) - 1];
        // The end time is taken from the fixture's clock, so the perk runs on as long as a test
        // does not move that clock past it.
        slot.m_endTime = CurrentTime() + engine::TimeSpan::FromMinutes(10);
        slot.m_nameType = name;
        slot.m_effectType = effect;
        perks.Load();
        perks.PostLoad();
        // A fatal failure here leaves this helper but not the test that called it.
        ASSERT_TRUE(zuGame::GRPerk::IsUsingPerkEffectType(effect));
    }
    // Changes one level in the record and loads the whole of it, so skills learned earlier in the
    // test stay.
    void LearnSkill(zuGame::CaptainSkillEffectDef skill, int level) {
        (*skills.m_captainSkillDatas)[static_cast<int>(skill) - 1].m_level = level;
        skills.Load();
        skills.PostLoad();
    }

    zuGame::SDPerk perks;
    zuGame::SDCaptainSkill skills;
};

TEST_F(GRCaptainBonusTest, DoubleDamagePerkDoublesOnlyTheFullAttack) {
    record.m_captainLevel = 10;
    Load();
    const double base = GRCaptain::ComputeCaptainBaseAtk(10);
    RunPerk(zuGame::PerkEffectNameDef::Perk_DoubleDamage_10, zuGame::PerkEffectDef::DoubleDamage);
    // The doubling comes before the rounding: a base of 12.6 gives 25.2 and so 25, not twice 13.
    EXPECT_EQ(GRCaptain::captainAtk(false), std::nearbyint(base + base));
    // The flag that ignores the running command leaves out the perk too, and so does the attack
    // computed for a level.
    EXPECT_EQ(GRCaptain::captainAtk(true), std::nearbyint(base));
    EXPECT_EQ(GRCaptain::ComputeCaptainAtk(10), std::nearbyint(base));
}

TEST_F(GRCaptainBonusTest, ShotIntervalWithCoolingUpAndTheAttackSpeedPerk) {
    Load();
    const float base = Common().captainBaseAttackPerSecond();
    LearnSkill(zuGame::CaptainSkillEffectDef::CS_CoolingUp, 10);
    const float ratio = GameUtility::CaptainAtkSpeedRatio();
    // With a ratio of 0 the comparison below would hold even if the skill had no effect.
    ASSERT_GT(ratio, 0);
    const float skilled = base - base * ratio;
    EXPECT_EQ(GRCaptain::captainAtkSpeed(), std::max(0.15f, skilled));
    RunPerk(zuGame::PerkEffectNameDef::Perk_AttackSpeed_10, zuGame::PerkEffectDef::AttackSpeed);
    // The perk works on the interval the skill has already shortened. With a base of 1 and a ratio
    // of 0.2 the skill gives 0.8 and the perk 0.4. The floor of 0.15 comes last.
    EXPECT_EQ(GRCaptain::captainAtkSpeed(), std::max(0.15f, skilled + skilled * -0.5f));
}

TEST_F(GRCaptainBonusTest, CooldownPerkHalvesTheCooldownButNotTheEffect) {
    const auto type = CaptainCommandDef::CaptainCmd_Inspiration;
    SetCommand(type, 1);
    Load();
    RunPerk(zuGame::PerkEffectNameDef::Perk_CoolDownSpeed_10, zuGame::PerkEffectDef::CaptainCommandCoolDown);
    const float effect = GRCaptain::CaptainCommandEffectTime(type);
    // Read with the perk running, yet this is still the full time: the perk shows in how soon the
    // cooldown ends and not in this figure.
    const float coolDown = GRCaptain::CaptainCommandCoolDownTime(type);
    const auto* data = GRCaptain::GetCaptainCommandData(type);

    GRCaptain::ExecuteCaptainCommand(type);
    GRCaptain::Update(effect / 2);
    // The effect itself runs down at normal speed.
    EXPECT_EQ(data->remainEffectTime, effect / 2);
    GRCaptain::Update(effect / 2);
    ASSERT_TRUE(data->executeCoolDown);
    // With a cooldown of 60, for example, it is still running after 29 and over after 30.
    GRCaptain::Update(coolDown / 2 - 1);
    EXPECT_TRUE(data->executeCoolDown);
    GRCaptain::Update(1);
    EXPECT_FALSE(data->executeCoolDown);
}

TEST_F(GRCaptainBonusTest, SkillsShortenCooldownsAndRaiseTheMineralDrop) {
    SetCommand(CaptainCommandDef::CaptainCmd_MineralDrop, 1);
    Load();
    const auto& mothership = Row(CaptainCommandDef::CaptainCmd_MotherShipAttack);
    LearnSkill(zuGame::CaptainSkillEffectDef::CS_GreatCommander, 10);
    const float shorter = GameUtility::CaptainCmdCoolDownTime();
    ASSERT_GT(shorter, 0);
    // A skill that shortens by more than the table's time gives 0, not a negative cooldown.
    EXPECT_EQ(GRCaptain::CaptainCommandCoolDownTime(mothership),
              std::max(0.0f, mothership.coolDownTime - shorter));
    // FTL has no cooldown to shorten: never below 0.
    EXPECT_EQ(GRCaptain::CaptainCommandCoolDownTime(CaptainCommandDef::CaptainCmd_FTL), 0);

    // A table value of 50 with a 20 % collect skill is 60.
    ASSERT_EQ(Row(CaptainCommandDef::CaptainCmd_MineralDrop).valueArray[0], 50);
    LearnSkill(zuGame::CaptainSkillEffectDef::CS_MineralCollect, 2);
    ASSERT_EQ(GameUtility::CaptainCommandMineralDropBonusRatio(), 0.2);
    EXPECT_EQ(GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_MineralDrop), 60);
    EXPECT_EQ(GRCaptain::CaptainCommandEffectRatio(CaptainCommandDef::CaptainCmd_MineralDrop), 0.6);
    // Only the mineral drop takes the bonus.
    EXPECT_EQ(GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_Jamming, 1),
              Row(CaptainCommandDef::CaptainCmd_Jamming).valueArray[0]);
}

TEST_F(GRCaptainBonusTest, RunningInspirationRaisesTheCriticalThreshold) {
    SetCommand(CaptainCommandDef::CaptainCmd_Inspiration, 1);
    Load();
    // The bonus counts while the command is running, so it has to be executed and not just
    // unlocked.
    GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_Inspiration);
    const int threshold =
        10 * (Common().baseCriticalChance() + Row(CaptainCommandDef::CaptainCmd_Inspiration).valueArray[0]);
    struct Case {
        // The command's value is added to the base chance as percentage points before the factor
        // of 10. A base of 5 and a value of 10, for example, would give a threshold of 150.
        int draw;
        bool critical;
    } cases[] = {{threshold - 1, true}, {threshold, false}};
    for (const Case& c : cases) {
        engine::Random::InitState(SeedWithFirstDraw(c.draw));
        EXPECT_EQ(GRCaptain::CheckCritical(), c.critical) << "draw " << c.draw;
    }
}

TEST_F(GRCaptainBonusTest, WarpRequestTakesTheStageHundredsTimesTen) {
    SetCommand(CaptainCommandDef::CaptainCmd_FTL, 1);
    Load();
    menus.warpAnswer = true;
    struct Case {
        // The stage is divided by 100 without a remainder and multiplied by 10: 1234 gives 12 and
        // then 120. Below stage 100 that would be 0, so the target is raised to 1.
        int stage, warpStage;
    } cases[] = {{1234, 120}, {99, 1}, {100, 10}, {1, 1}};
    for (const Case& c : cases) {
        // A new listener for each case, so exactly one warp is expected in its list.
        CommandEvents events;
        zuGame::GRStage::stageNo(c.stage);
        GRCaptain::ExecuteCaptainCommand(CaptainCommandDef::CaptainCmd_FTL);
        ASSERT_EQ(events.warps.size(), 1u) << "stage " << c.stage;
        EXPECT_EQ(events.warps[0].first, c.warpStage) << "stage " << c.stage;
        // The circuits are worked out from the stage being left and not from the target stage.
        EXPECT_EQ(events.warps[0].second, zuGame::GRStage::ComputeWarpCircuitNum(c.stage))
            << "stage " << c.stage;
    }
    // Each confirmed warp is counted, one for each of the four cases.
    EXPECT_EQ(GRPlaylog::useWarpNum(), 4);
}

}  // namespace
