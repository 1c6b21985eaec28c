/*
 * Exercises the life of hyper cores: building, levelling and scrapping them, what these cost, the
 * damage and effects they give, and how they pass through the save record. A test usually puts
 * cores and their levels in place with LoadCores, sets the circuits or battery, calls the rules
 * and then reads back levels, build order, currency and events. The number of cores owned picks
 * the table row that prices the next build or scrap, so the starting set decides the expected
 * amounts. The rules, the inventory and the discount flag are shared static state, which is why
 * tests set the values they depend on first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "HyperCoreRecords.h"
#include "RulesFixture.h"
#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/save/SDHyperCore.h"

namespace {

using rulestest::LoadCores;
using zuGame::GRHyperCore;
using zuGame::GRInventory;
using zuGame::HyperCoreCostType;
using zuGame::HyperCoreDataAccessor;
using zuGame::HyperCoreTypeDef;
using zuGame::SDHyperCore;
using zuSystem::EventTime;

// Lets the case tables name a core by its plain number, so 8 becomes HyperCore_008. The cast
// checks no range.
HyperCoreTypeDef Core(int n) {
    return static_cast<HyperCoreTypeDef>(n);
}

// Records what the hyper-core events carried while it lives.
struct HyperCoreEvents {
    std::vector<HyperCoreTypeDef> built, scrapped;
    // The core together with the number of levels gained, which can be 0, and not the level
    // reached.
    std::vector<std::pair<HyperCoreTypeDef, int>> levelled;

    // The callbacks are bound to this object's address, so it must stay where it is while
    // registered. Immediate delivery matters because the tests read the lists right after the call
    // that raises the event.
    HyperCoreEvents() {
        zuGame::GameEvents::hyperCoreBuildEvent.AddListener(BuildCb(), EventTime::Immediate);
        zuGame::GameEvents::hyperCoreLevelupEvent.AddListener(LevelCb(), EventTime::Immediate);
        zuGame::GameEvents::scrapHyperCoreEvent.AddListener(ScrapCb(), EventTime::Immediate);
    }
    // Must mirror the constructor, with the same callbacks and the same EventTime. A listener left
    // behind would point at a destroyed object when a later test raises the event.
    ~HyperCoreEvents() {
        zuGame::GameEvents::hyperCoreBuildEvent.RemoveListener(BuildCb(), EventTime::Immediate);
        zuGame::GameEvents::hyperCoreLevelupEvent.RemoveListener(LevelCb(), EventTime::Immediate);
        zuGame::GameEvents::scrapHyperCoreEvent.RemoveListener(ScrapCb(), EventTime::Immediate);
    }
    void OnBuild(HyperCoreTypeDef t) { built.push_back(t); }
    void OnLevel(HyperCoreTypeDef t, int n) { levelled.emplace_back(t, n); }
    void OnScrap(HyperCoreTypeDef t) { scrapped.push_back(t); }

private:
    // Built afresh for adding and for removing, so the two must come out equal for the removal to
    // find its listener.
    zuGame::GameEvents::HyperCoreBuildEvent::Callback BuildCb() {
        return zuGame::GameEvents::HyperCoreBuildEvent::Callback::Of<&HyperCoreEvents::OnBuild>(this);
    }
    zuGame::GameEvents::HyperCoreLevelupEvent::Callback LevelCb() {
        return zuGame::GameEvents::HyperCoreLevelupEvent::Callback::Of<&HyperCoreEvents::OnLevel>(this);
    }
    zuGame::GameEvents::ScrapHyperCoreEvent::Callback ScrapCb() {
        return zuGame::GameEvents::ScrapHyperCoreEvent::Callback::Of<&HyperCoreEvents::OnScrap>(this);
    }
};

class GRHyperCoreTest : public rulestest::RulesFixture {
protected:
    // Cores 1 to n at level 1, as pairs of core number and level. Since the count picks the price
    // row, FirstCores(10) is the way to reach row 10.
    static std::vector<std::pair<int, int>> FirstCores(int n) {
        std::vector<std::pair<int, int>> cores;
        for (int i = 1; i <= n; ++i) cores.emplace_back(i, 1);
        return cores;
    }
};

// The price of several levels is the sum of the single ones, each rounded down first. For TypeA
// the level reached sets the price, so going from 0 to 10 adds 1 + 4 + 10 + 20 + 37 + 68 + 119 +
// 205 + 345 + 576 = 1385; rounding only the total would give 1389. The discount then takes off a
// tenth, and 1246.5 is charged as 1246.
TEST_F(GRHyperCoreTest, LevelUpCostFollowsItsCurve) {
    struct Case {
        HyperCoreCostType type;
        int level, num;
        bool discount;
        double cost;
    };
    const Case cases[] = {
        {HyperCoreCostType::TypeA, 1, 1, false, 4},  // floor(2 x 1.5^2)
        {HyperCoreCostType::TypeA, 0, 10, false, 1385},
        {HyperCoreCostType::TypeA, 0, 10, true, 1246},  // 1385 - 138.5
        {HyperCoreCostType::TypeA, 10, 0, false, 1},    // no level still costs 1
        {HyperCoreCostType::TypeB, 0, 1, false, 1},
        {HyperCoreCostType::TypeB, 29, 3, false, 6036},  // both sides of level 30
        {HyperCoreCostType::TypeB, 40, 2, false, 4614},
        {HyperCoreCostType::TypeC, 29, 3, false, 14081},
        {HyperCoreCostType::TypeC, 50, 1, false, 22063},
        {HyperCoreCostType::TypeD, 5, 5, false, 118},
        {HyperCoreCostType::Unknown, 3, 4, false, 1},
    };
    for (const Case& c : cases) {
        // The cost function reads this flag from the rules and not from an argument, so each case
        // sets it, which also clears what the row before left.
        GRHyperCore::discountHyperCore(c.discount);
        EXPECT_EQ(GRHyperCore::ComputeLvelupHyperCoreCost(c.type, c.level, c.num), c.cost)
            << static_cast<int>(c.type) << " from " << c.level << " by " << c.num;
    }
}

TEST_F(GRHyperCoreTest, BuildTakesARandomUnbuiltCoreAndChargesIt) {
    LoadCores({{8, 2}});
    GRInventory::SetCircuit(100);
    HyperCoreEvents events;

    ASSERT_EQ(GRHyperCore::ComputeBuildHyperCoreCost(), 1);  // row 1
    const HyperCoreTypeDef built = GRHyperCore::BuildHyperCore();

    ASSERT_NE(built, HyperCoreTypeDef::Unknown);
    // Core 8 is already owned, so the random choice must not return it.
    EXPECT_NE(built, HyperCoreTypeDef::HyperCore_008);
    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(built), 1);
    // A new core goes to the end of the list, whatever its number, because the list keeps the
    // order of building.
    EXPECT_EQ(GRHyperCore::haveHyperCoreList(),
              (std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_008, built}));
    EXPECT_EQ(GRInventory::circuit(), 99);
    EXPECT_EQ(zuGame::GRPlaylog::collectHyperCoreNum(), 2);
    EXPECT_EQ(events.built, std::vector<HyperCoreTypeDef>{built});
    // The sound is checked through the stage's call log and must play exactly once per build.
    EXPECT_EQ(stage.log.Count("Play(" +
                              std::to_string(static_cast<int>(zuGame::SoundDataID::BuildHyperCoreSE)) + ")"),
              1);
}

TEST_F(GRHyperCoreTest, DiscountAppliesToOneBuildOnly) {
    LoadCores(FirstCores(10), true);  // row 10 costs 70
    GRInventory::SetCircuit(1000);

    EXPECT_EQ(GRHyperCore::ComputeBuildHyperCoreCost(), 49);  // 70 - floor(70 x 0.3)
    // Building uses up the discount: 1000 - 49 leaves 951 circuits, and the flag is off before the
    // next price is asked for.
    GRHyperCore::BuildHyperCore();
    EXPECT_EQ(GRInventory::circuit(), 951);
    EXPECT_FALSE(GRHyperCore::discountHyperCore());
    EXPECT_EQ(GRHyperCore::ComputeBuildHyperCoreCost(), 100);  // row 11, undiscounted
}

TEST_F(GRHyperCoreTest, DiscountAppliesToOneLevelUpOnly) {
    LoadCores({{8, 1}}, true);
    GRInventory::SetCircuit(10000);

    // Going from level 1 to 10 costs 2 + 4 + 6 + 10 + 13 + 18 + 24 + 31 + 40 = 148. A tenth off
    // gives 133.2, of which 133 is charged. The discount covers the whole purchase of nine levels,
    // not just the first of them.
    GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef::HyperCore_008, 9);  // 148 full, 133.2 off
    EXPECT_EQ(GRInventory::circuit(), 10000 - 133);
    EXPECT_FALSE(GRHyperCore::discountHyperCore());
    GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef::HyperCore_008, 1);  // floor(11 x 1.15^11)
    EXPECT_EQ(GRInventory::circuit(), 10000 - 133 - 51);
}

TEST_F(GRHyperCoreTest, NothingLeftToBuild) {
    LoadCores(FirstCores(20));
    // Far more circuits than any build needs, so the refusal can only come from having no core
    // left.
    GRInventory::SetCircuit(1e9);
    HyperCoreEvents events;

    EXPECT_FALSE(GRHyperCore::CanBuildHyperCoreCost());
    EXPECT_EQ(GRHyperCore::BuildHyperCore(), HyperCoreTypeDef::Unknown);
    EXPECT_EQ(GRInventory::circuit(), 1e9);
    EXPECT_TRUE(events.built.empty());
}

TEST_F(GRHyperCoreTest, CanBuildNeedsTheCircuits) {
    LoadCores(FirstCores(3));  // row 3 costs 2
    // One circuit short of the price, then exactly the price: having just enough counts as enough.
    GRInventory::SetCircuit(1);
    EXPECT_FALSE(GRHyperCore::CanBuildHyperCoreCost());
    GRInventory::SetCircuit(2);
    EXPECT_TRUE(GRHyperCore::CanBuildHyperCoreCost());
}

TEST_F(GRHyperCoreTest, LevelUpClampsToTheMaximumAndNeverLowers) {
    struct Case {
        int type, level, num;
        int expectedLevel;
        int expectedLevels;  // carried by the event
    };
    // A count that would pass the maximum is cut to the levels left, so core 1 at level 8 asked
    // for 5 gains 2 and the event carries 2. When nothing is gained the level stays, yet the event
    // is still raised with 0 and the minimum price is still charged.
    const Case cases[] = {
        {1, 8, 5, 10, 2},     // maximum 10
        {1, 10, 1, 10, 0},    // at the maximum: no level, still charged 1
        {1, 12, 1, 10, 0},    // saved above the maximum (an older table): loads as the maximum
        {8, 1, 50, 51, 50},   // maxLevel -1: no maximum
        {7, 100, 3, 103, 3},  // no maximum, far up
        {8, 4, -3, 4, 0},     // a negative count gains nothing
    };
    for (const Case& c : cases) {
        LoadCores({{c.type, c.level}});
        GRInventory::SetCircuit(1e12);
        HyperCoreEvents events;
        // Worked out before the level-up, because the price depends on the current level and would
        // be a different one afterwards.
        const double expectedCost = GRHyperCore::ComputeLvelupHyperCoreCost(Core(c.type), c.num);

        GRHyperCore::HyperCoreLevelUp(Core(c.type), c.num);

        EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(Core(c.type)), c.expectedLevel)
            << c.type << " at " << c.level;
        // The starting amount is large enough for the dearest case and still small enough for a
        // double to hold whole circuits exactly, so the difference can be compared without a
        // tolerance.
        EXPECT_EQ(1e12 - GRInventory::circuit(), expectedCost) << c.type << " at " << c.level;
        ASSERT_EQ(events.levelled.size(), 1u);
        EXPECT_EQ(events.levelled[0].second, c.expectedLevels);
    }
}

TEST_F(GRHyperCoreTest, LevelUpCostFormsOfACore) {
    LoadCores({{1, 8}, {8, 1}});
    // Clamped to the two levels left.
    EXPECT_EQ(GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef::HyperCore_001, 5),
              GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreCostType::TypeA, 8, 2));
    // Core 8 has no maximum, so all 50 levels are priced and nothing is cut.
    EXPECT_EQ(GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef::HyperCore_008, 50),
              GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreCostType::TypeB, 1, 50));
    EXPECT_EQ(GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef::HyperCore_008, 50), 60153);
    // An unknown core costs the largest double, so no amount of circuits in practice would seem to
    // pay for it.
    EXPECT_EQ(GRHyperCore::ComputeLvelupHyperCoreCost(HyperCoreTypeDef::Unknown, 1),
              std::numeric_limits<double>::max());
    // Without a maximum a core never counts as fully levelled; core 1 still has two levels to go
    // until the call below.
    EXPECT_FALSE(GRHyperCore::IsMaxLevelupHyperCore(HyperCoreTypeDef::HyperCore_008));
    EXPECT_FALSE(GRHyperCore::IsMaxLevelupHyperCore(HyperCoreTypeDef::HyperCore_001));
    GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef::HyperCore_001, 2);
    EXPECT_TRUE(GRHyperCore::IsMaxLevelupHyperCore(HyperCoreTypeDef::HyperCore_001));
}

TEST_F(GRHyperCoreTest, AnUnbuiltCoreIsNeitherLevelledNorScrapped) {
    LoadCores({{8, 1}});
    GRInventory::SetCircuit(100);
    GRInventory::SetBattery(100);
    HyperCoreEvents events;

    // Neither call may charge, pay out or raise an event for a core that is not owned. The rules
    // check for ownership themselves, so the caller need not.
    GRHyperCore::HyperCoreLevelUp(HyperCoreTypeDef::HyperCore_009, 3);
    GRHyperCore::ScrapHyperCore(HyperCoreTypeDef::HyperCore_009);

    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(HyperCoreTypeDef::HyperCore_009), 0);
    EXPECT_EQ(GRInventory::circuit(), 100);
    EXPECT_EQ(GRInventory::battery(), 100);
    EXPECT_TRUE(events.levelled.empty());
    EXPECT_TRUE(events.scrapped.empty());
    // It is built at most once afterwards.
    for (int i = 0; i < 19; ++i) GRHyperCore::BuildHyperCore();
    // One owned core and 19 builds make up all 20, so core 9 must have turned up exactly once,
    // whatever the random order. The 100 circuits do not cover this, as rows 10 and 11 alone cost
    // 170: BuildHyperCore does not hold back for lack of circuits, and CanBuildHyperCoreCost is
    // the separate question to ask first.
    EXPECT_EQ(std::count(GRHyperCore::haveHyperCoreList().begin(), GRHyperCore::haveHyperCoreList().end(),
                         HyperCoreTypeDef::HyperCore_009),
              1);
}

TEST_F(GRHyperCoreTest, ScrapUsesTheCountBeforeRemoval) {
    LoadCores({{3, 4}, {5, 1}, {8, 2}});
    GRInventory::SetCircuit(0);
    GRInventory::SetBattery(100);
    HyperCoreEvents events;
    // Three cores are owned, so row 3 sets both the battery needed and the circuits given back.
    // Removing the core first would leave two and read row 2 instead.
    ASSERT_EQ(GRHyperCore::ScrapNeedBatteryNum(), 50);  // row 3, not row 2
    ASSERT_EQ(GRHyperCore::ScrapGetCircuitNum(), 1);

    GRHyperCore::ScrapHyperCore(HyperCoreTypeDef::HyperCore_005);

    EXPECT_EQ(GRInventory::battery(), 50);
    EXPECT_EQ(GRInventory::circuit(), 1);
    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(HyperCoreTypeDef::HyperCore_005), 0);
    // The remaining cores keep their order; the gap closes without moving the others.
    EXPECT_EQ(
        GRHyperCore::haveHyperCoreList(),
        (std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_003, HyperCoreTypeDef::HyperCore_008}));
    EXPECT_EQ(events.scrapped, std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_005});
    // The total is kept as a cached value, so it has to lose the share of core 5: level 4 and
    // level 2 at 5000 each leave 30000.
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreTotalDamageValue(), 4 * 5000 + 2 * 5000);
}

TEST_F(GRHyperCoreTest, NoScrapPriceWithoutCores) {
    LoadCores({});
    EXPECT_EQ(GRHyperCore::ScrapNeedBatteryNum(), 0);
    EXPECT_EQ(GRHyperCore::ScrapGetCircuitNum(), 0);
}

TEST_F(GRHyperCoreTest, AScrappedCoreIsTheLastOneLeftToBuild) {
    LoadCores(FirstCores(20));
    GRInventory::SetBattery(1000);
    // Scrapping puts a core back among those that can be built. With all 20 owned before, cores 4
    // and 2 become the only candidates.
    GRHyperCore::ScrapHyperCore(HyperCoreTypeDef::HyperCore_004);
    GRHyperCore::ScrapHyperCore(HyperCoreTypeDef::HyperCore_002);
    GRInventory::SetCircuit(1e6);

    const HyperCoreTypeDef first = GRHyperCore::BuildHyperCore();
    const HyperCoreTypeDef second = GRHyperCore::BuildHyperCore();

    EXPECT_EQ(std::vector<HyperCoreTypeDef>({first, second}).size(), 2u);
    EXPECT_NE(first, second);
    // The choice is random, so the test accepts the two cores in either order. They come back at
    // level 1, and a third build finds nothing.
    for (HyperCoreTypeDef t : {first, second}) {
        EXPECT_TRUE(t == HyperCoreTypeDef::HyperCore_002 || t == HyperCoreTypeDef::HyperCore_004);
        EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(t), 1);
    }
    EXPECT_EQ(GRHyperCore::BuildHyperCore(), HyperCoreTypeDef::Unknown);
}

TEST_F(GRHyperCoreTest, DamageAndEffectValues) {
    // The sample cores deal 5000 per level; core 11 adds 5 % per level to the damage. A row dealing 5
    // per level shows the rounding.
    LoadCores({{1, 3}, {8, 2}, {11, 2}});
    const zuGame::GDHyperCore* table = zuGame::GamedataManager::GDHyperCore();
    // A copy of the row, so the lower damage does not alter the shared table. The cases point at
    // it, so it has to outlive them.
    zuGame::GDHyperCore::Data five = *table->GetData(HyperCoreTypeDef::HyperCore_001);
    five.damageValue = 5;
    struct Case {
        const zuGame::GDHyperCore::Data* row;
        int level;
        bool bonus;
        double damage;
    };
    // Core 11 at level 2 gives a bonus of 10 %. The two halves settle the rounding: 5.5 becomes 6
    // and 16.5 becomes 16, where rounding halves up would give 17. Level 0 and a missing row both
    // deal nothing.
    const Case cases[] = {
        {&five, 1, false, 5},
        {&five, 1, true, 6},   // 5.5 to even
        {&five, 3, true, 16},  // 16.5 to even
        {table->GetData(HyperCoreTypeDef::HyperCore_008), 7, true, 38500},
        {table->GetData(HyperCoreTypeDef::HyperCore_008), 0, true, 0},
        {nullptr, 4, true, 0},  // no row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRHyperCore::ComputeHyperCoreDamageValue(c.row, c.level, c.bonus), c.damage)
            << (c.row ? c.row->name : "no row") << " at " << c.level;
    }
    // This form looks up the core's own level: 2 x 5000 plus 10 % is 11000.
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreDamageValue(HyperCoreTypeDef::HyperCore_008, true), 11000);
    // 15000 + 10000 + 10000 cached, plus 10 %.
    EXPECT_DOUBLE_EQ(GRHyperCore::ComputeHyperCoreTotalDamageValue(), 35000 + 3500);

    // Effects grow with the level and may be negative, as for core 1. The ratio is the same value
    // divided by 100, so 40 becomes 0.4; a core that is not built or not known gives 0.
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreEffectValue(HyperCoreTypeDef::HyperCore_008), 40);
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreEffectValue(HyperCoreTypeDef::HyperCore_001), -3);
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreEffectValue(HyperCoreTypeDef::HyperCore_009), 0);  // not built
    EXPECT_DOUBLE_EQ(GRHyperCore::ComputeHyperCoreEffectRatio(HyperCoreTypeDef::HyperCore_008), 0.4);
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreEffectRatio(HyperCoreTypeDef::Unknown), 0);
}

TEST_F(GRHyperCoreTest, AFileWithoutBuildOrderListsTheBuiltCoresInTypeOrder) {
    SDHyperCore record;
    // Levels are stored by core number less one, so the entries 12 and 4 set below belong to cores
    // 13 and 5. With no list in the record, the order has to be rebuilt from the levels, which
    // puts core 5 first.
    record.m_hyperCoreList.reset();
    (*record.m_hyperCoreDatas)[12].m_level = 2;
    (*record.m_hyperCoreDatas)[4].m_level = 1;
    record.CheckLoadData();
    record.Load();
    record.PostLoad();

    EXPECT_EQ(
        GRHyperCore::haveHyperCoreList(),
        (std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_005, HyperCoreTypeDef::HyperCore_013}));
    // Damage is totalled from the loaded levels too: 5000 for core 5 and 10000 for core 13.
    EXPECT_EQ(GRHyperCore::ComputeHyperCoreTotalDamageValue(), 5000 + 2 * 5000);
}

TEST_F(GRHyperCoreTest, AFileWithoutLevelsLoadsAsNoCores) {
    // Starts with a core in the rules, so the empty record has to remove it and cannot pass merely
    // because nothing was there.
    LoadCores({{4, 2}});
    SDHyperCore record;
    record.m_hyperCoreDatas.reset();
    record.m_hyperCoreList.reset();
    // Straight from the file, and after the migration step.
    record.Load();
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 0);
    EXPECT_EQ(GRHyperCore::GetHyperCoreLevel(HyperCoreTypeDef::HyperCore_004), 0);
    record.CheckLoadData();
    record.Load();
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 0);
    // A known core has its data object even when it is not built; only the unknown type gives
    // null.
    ASSERT_NE(GRHyperCore::GetHyperCoreData(HyperCoreTypeDef::HyperCore_020), nullptr);
    EXPECT_EQ(GRHyperCore::GetHyperCoreData(HyperCoreTypeDef::Unknown), nullptr);
}

TEST_F(GRHyperCoreTest, SaveAndLoadAgainGiveTheSameState) {
    LoadCores({{20, 3}, {2, 1}}, true);
    // The address is kept to compare after the loads, which must refill the existing objects and
    // not replace them.
    const HyperCoreDataAccessor* held = GRHyperCore::GetHyperCoreData(HyperCoreTypeDef::HyperCore_020);
    SDHyperCore saved;
    saved.Save();
    EXPECT_EQ((*saved.hyperCoreDatas())[19].m_level, 3);
    EXPECT_TRUE(saved.discountHyperCore());

    // Taken before the loads as the state to match. The build cost also reveals whether the
    // discount flag and the number of cores came back.
    const double total = GRHyperCore::ComputeHyperCoreTotalDamageValue();
    const double buildCost = GRHyperCore::ComputeBuildHyperCoreCost();
    for (int pass = 0; pass < 2; ++pass) {
        saved.CheckLoadData();
        saved.Load();
        saved.PostLoad();
        // Core 20 was built before core 2, so the saved order must win over the order by type.
        EXPECT_EQ(GRHyperCore::haveHyperCoreList(),
                  (std::vector<HyperCoreTypeDef>{HyperCoreTypeDef::HyperCore_020,
                                                 HyperCoreTypeDef::HyperCore_002}));
        EXPECT_EQ(GRHyperCore::ComputeHyperCoreTotalDamageValue(), total);
        EXPECT_EQ(GRHyperCore::ComputeBuildHyperCoreCost(), buildCost);
        // Menus keep their references across loads.
        EXPECT_EQ(GRHyperCore::GetHyperCoreData(HyperCoreTypeDef::HyperCore_020), held);
    }
    // 18 cores left to build, each once.
    GRInventory::SetCircuit(1e9);
    // Counts builds until none is left. If the repeated loads had added cores to the candidates
    // twice, or kept owned ones among them, the count would exceed 18.
    int builds = 0;
    while (GRHyperCore::BuildHyperCore() != HyperCoreTypeDef::Unknown) ++builds;
    EXPECT_EQ(builds, 18);
}

TEST_F(GRHyperCoreTest, ANewGameHasNoCoresAndKeepsTheDiscountFlag) {
    SDHyperCore record;
    (*record.m_hyperCoreDatas)[0].m_level = 5;
    record.m_hyperCoreList->push_back(HyperCoreTypeDef::HyperCore_001);
    record.m_discountHyperCore = true;
    record.Reset();

    EXPECT_EQ((*record.hyperCoreDatas())[0].m_level, 0);
    EXPECT_TRUE(record.hyperCoreList()->empty());
    EXPECT_TRUE(record.discountHyperCore());
    // Reset reaches the rules as well, which must own no cores afterwards.
    EXPECT_EQ(GRHyperCore::GetHyperCoreNum(), 0);
}

}  // namespace
