/*
 * Tests the crew rules by driving the static GRCrew state and reading it back through GRCrew,
 * GRInventory, GRPlaylog and GameUtility. A test starts from an SDCrew record, filled by a helper
 * and loaded or simply reset, then joins, levels or bonds members and checks the numbers that come
 * out. Attack totals are computed in GRCrew::LateUpdate or by an explicit recompute inside an
 * action such as a join, so many tests must call LateUpdate before reading them. The rule state is
 * shared by all the tests in the process, which is why each one puts its own record, minerals and
 * warp count in place first. Expected values are worked out by hand from the shipped tables, so a
 * change to that data changes them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "RulesFixture.h"
#include "ScratchDir.h"
#include "data/CaptainCommandDef.h"
#include "data/GDCommon.h"
#include "data/GDCrew.h"
#include "data/GDCrewGrow.h"
#include "data/GDCrewJoinCost.h"
#include "data/GamedataManager.h"
#include "engine/core/Random.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCrew.h"

namespace {

using zuGame::CaptainCommandDef;
using zuGame::CrewDataAccessor;
using zuGame::CrewNameDef;
using zuGame::GRCaptain;
using zuGame::GRCrew;
using zuGame::GRInventory;
using zuGame::GRPlaylog;
using zuGame::SDCaptain;
using zuGame::SDCrew;
using zuSystem::EventTime;

// Member numbers start at 1, while the record arrays start at 0, so member n lives in slot n - 1.
// The cast checks nothing, which lets tests build names outside the table, such as 26 or 30.
CrewNameDef Crew(int n) {
    return static_cast<CrewNameDef>(n);
}

// The joins crewJoinedEvent reported while it lives.
struct JoinEvents {
    // Kept in the order of the reports, so a test can check which join came third as well as how
    // many there were.
    std::vector<std::pair<CrewNameDef, bool>> joined;
    // The callback points at this object, and the event is static and outlives it, so the
    // destructor has to take the listener off again.
    JoinEvents() { zuGame::GameEvents::crewJoinedEvent.AddListener(Cb(), EventTime::Immediate); }
    ~JoinEvents() { zuGame::GameEvents::crewJoinedEvent.RemoveListener(Cb(), EventTime::Immediate); }
    void OnJoined(CrewNameDef name, bool awake) { joined.emplace_back(name, awake); }

private:
    // Adding and removing each build their own callback from the same method and the same object,
    // so removal depends on the two comparing equal.
    zuGame::GameEvents::CrewJoinedEvent::Callback Cb() {
        return zuGame::GameEvents::CrewJoinedEvent::Callback::Of<&JoinEvents::OnJoined>(this);
    }
};

class GRCrewTest : public rulestest::RulesFixture {
protected:
    // One row for LoadJoined. The name is the 1-based member number, memory is the bond level, and
    // unlock is the index of the last skill step applied, -1 for none.
    struct Member {
        int name, level, memory, unlock;
    };
    // Loads a record where the members joined in the given order.
    static void LoadJoined(const std::vector<Member>& members) {
        SDCrew record;
        for (const Member& m : members) {
            (*record.m_crewDatas)[m.name - 1] = {m.level, m.memory, 0, m.unlock};
            // The level in the row and the entry in this list must go together: a listed member at
            // level 0 is dropped by the load, as UnknownOrRepeatedJoinedEntriesAreDropped shows.
            record.m_joinedCrewList->push_back(Crew(m.name));
        }
        record.Load();
    }
    // Resetting a record also resets the rule state, so no Load follows here.
    static void NewGame() {
        SDCrew record;
        record.Reset();
    }
    static int CrewMaxLevel() { return zuGame::GamedataManager::GDCommon()->crewMaxLevel(); }
    // crew_001 (melee) and crew_014 joined, crew_007 not joined but with bonds.
    static SDCrew TwoJoined(int _unlockSkillIndex = 1) {
        // Bonds are 3 for crew_001, 2 for crew_014 and 5 for crew_007. Level 0 keeps crew_007 out
        // of the crew, so the joined total is 3 + 2 = 5, while the ranking still puts crew_007
        // first.
        SDCrew record;
        (*record.m_crewDatas)[0] = {45, 3, 1, _unlockSkillIndex};
        (*record.m_crewDatas)[13] = {3, 2, 0, -1};
        (*record.m_crewDatas)[6] = {0, 5, 0, -1};
        *record.m_joinedCrewList = {Crew(1), Crew(14)};
        (*record.m_crewMemoryOrders)[0] = Crew(7);
        (*record.m_crewMemoryOrders)[1] = Crew(1);
        (*record.m_crewMemoryOrders)[2] = Crew(14);
        return record;
    }

    static void ExpectSameRecord(const SDCrew& a, const SDCrew& b) {
        // A failed ASSERT leaves only this helper, not the calling test. It is needed because the
        // loop below dereferences both arrays.
        ASSERT_TRUE(a.m_crewDatas && b.m_crewDatas);
        for (int i = 0; i < GRCrew::kCrewNum; ++i) {
            const SDCrew::CrewData& x = (*a.m_crewDatas)[i];
            const SDCrew::CrewData& y = (*b.m_crewDatas)[i];
            EXPECT_EQ(x.m_level, y.m_level) << "slot " << i;
            EXPECT_EQ(x.m_memory, y.m_memory) << "slot " << i;
            EXPECT_EQ(x.m_colorIndex, y.m_colorIndex) << "slot " << i;
            EXPECT_EQ(x.m_unlockSkillIndex, y.m_unlockSkillIndex) << "slot " << i;
        }
        EXPECT_EQ(a.m_joinedCrewList, b.m_joinedCrewList);
        EXPECT_EQ(a.m_crewMemoryOrders, b.m_crewMemoryOrders);
    }
};

// Every member has an accessor even before joining. Not joined is expressed by level 0 and step
// -1, not by a missing record.
TEST_F(GRCrewTest, NewGameHasNobodyJoinedAndEveryRecordAtItsStart) {
    SDCrew record;
    record.Reset();
    EXPECT_EQ(GRCrew::joinedCrewNum(), 0);
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 0);
    for (int n = 1; n <= GRCrew::kCrewNum; ++n) {
        const CrewDataAccessor* data = GRCrew::GetCrewData(Crew(n));
        ASSERT_NE(data, nullptr) << n;
        EXPECT_EQ(data->level, 0);
        EXPECT_EQ(data->memory, 0);
        EXPECT_EQ(data->unlockSkillIndex, -1);
        EXPECT_EQ(GRCrew::crewMemoryOrders()[n - 1], CrewNameDef::Unknown);
    }
    // Null is the answer outside the range 1 to kCrewNum: Unknown lies before it and 26 is one
    // past the last member.
    EXPECT_EQ(GRCrew::GetCrewData(CrewNameDef::Unknown), nullptr);
    EXPECT_EQ(GRCrew::GetCrewData(Crew(26)), nullptr);
}

// With its three containers gone, the record must get them back with the values of a new game. The
// step index has to start at -1, since 0 would mean that the first skill was already applied.
TEST_F(GRCrewTest, CheckLoadDataCreatesWhatAnOlderFileLacks) {
    SDCrew record;
    record.m_crewDatas.reset();
    record.m_joinedCrewList.reset();
    record.m_crewMemoryOrders.reset();
    record.CheckLoadData();
    ASSERT_TRUE(record.m_crewDatas && record.m_joinedCrewList && record.m_crewMemoryOrders);
    for (const SDCrew::CrewData& data : *record.m_crewDatas) {
        EXPECT_EQ(data.m_level, 0);
        EXPECT_EQ(data.m_unlockSkillIndex, -1);
    }
    EXPECT_TRUE(record.m_joinedCrewList->empty());
    for (CrewNameDef name : *record.m_crewMemoryOrders) EXPECT_EQ(name, CrewNameDef::Unknown);

    // What is there is kept.
    SDCrew kept = TwoJoined();
    kept.CheckLoadData();
    ExpectSameRecord(kept, TwoJoined());
}

TEST_F(GRCrewTest, FillersLeaveTheRuleStateWholeWhenTheRecordLacksItsArrays) {
    SDCrew record;
    record.m_crewDatas.reset();
    record.m_joinedCrewList.reset();
    record.m_crewMemoryOrders.reset();

    // The two getters treat a missing source differently. The ranking passed in is left as it was,
    // so crew_003 stays in front, while the joined list is emptied, so crew_002 goes.
    GRCrew::CrewMemoryOrderArray orders{};
    orders[0] = Crew(3);
    record.GetCrewMemoryOrderList(orders);
    EXPECT_EQ(orders[0], Crew(3));
    std::vector<CrewNameDef> joined{Crew(2)};
    record.GetCrewOrderList(joined);
    EXPECT_TRUE(joined.empty());

    // Loading without any arrays still has to give each member a usable accessor, because other
    // rules reach the records by name.
    record.Load();
    EXPECT_EQ(GRCrew::joinedCrewNum(), 0);
    for (int n = 1; n <= GRCrew::kCrewNum; ++n) {
        ASSERT_NE(GRCrew::GetCrewData(Crew(n)), nullptr) << n;
        EXPECT_EQ(GRCrew::GetCrewData(Crew(n))->unlockSkillIndex, -1);
    }
}

TEST_F(GRCrewTest, LoadTakesTheJoinedMembersWithTheirRowsAndBonds) {
    SDCrew record = TwoJoined();
    record.Load();
    // The list keeps the order of joining, not that of the table, and the number of joined members
    // decides the next join's price and candidate.
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14)}));
    // Only joined members count: crew_007's five bonds do not.
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
    // Level and colour come straight from the record. The table row, growth scale and attack type
    // are not in it and have to be looked up again during the load.
    const CrewDataAccessor& first = *GRCrew::GetCrewData(Crew(1));
    EXPECT_EQ(first.level, 45);
    EXPECT_EQ(first.colorIndex, 1);
    EXPECT_EQ(first.gdData, zuGame::GamedataManager::GDCrew()->GetData(Crew(1)));
    EXPECT_EQ(first.growScale, zuGame::GamedataManager::GDCrewGrow()->GetGrowScale(45));
    EXPECT_EQ(first.attackType, zuGame::CrewAttackDef::Melee);
    // The table row is attached to joined members only, so code that reaches it through a record
    // must expect null for the others. Bonds stay readable either way.
    EXPECT_EQ(GRCrew::GetCrewData(Crew(7))->gdData, nullptr);
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(Crew(7)), 5);
}

TEST_F(GRCrewTest, UnlockedStepsApplyAgainAtEveryLoadWithoutPilingUp) {
    // crew_001's skills: melee 2, mineral 3, crew 5, critical 8, melee 10, mineral 15, total 20,
    // combo 30, melee 50, total 100; awakenings 500, 1000, 10000, 50000, 100000.
    struct Case {
        int unlock;
        double meleeSkill;
        int awaking;
    };
    // The index includes every step up to it. At 10 the melee bonus is 2 + 10 + 50 from melee
    // steps, 5 from the crew step and 20 + 100 from the total steps, which makes 187, and one
    // awakening gives 500. At 14 all five awakenings add up to 161500. Index 20 lies past the last
    // step and gives the same as 14.
    const Case cases[] = {
        {-1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {10, 187, 500}, {14, 187, 161500}, {20, 187, 161500},
    };
    for (const Case& c : cases) {
        SDCrew record = TwoJoined(c.unlock);
        // The bonuses are sums held outside the record, so a second load without clearing them
        // first would double them, for example 187 to 374.
        for (int load = 0; load < 2; ++load) {
            record.Load();
            EXPECT_EQ(zuGame::GameUtility::CrewMeleeSkillAtk(), c.meleeSkill) << "unlock " << c.unlock;
            EXPECT_EQ(GRCrew::GetCrewData(Crew(1))->awakingValue, c.awaking) << "unlock " << c.unlock;
            EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
            EXPECT_EQ(GRCrew::joinedCrewNum(), 2);
        }
    }
}

TEST_F(GRCrewTest, SaveThenLoadGivesTheSameState) {
    SDCrew original = TwoJoined();
    original.Load();
    // This record starts fresh and is filled from the rule state alone, so a field that Save
    // missed would show up as a difference from the original.
    SDCrew saved;
    saved.Save();
    ExpectSameRecord(saved, original);
    saved.Load();
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14)}));
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
    EXPECT_EQ(GRCrew::GetCrewLevel(Crew(14)), 3);
    EXPECT_EQ(GRCrew::crewMemoryOrders()[0], Crew(7));
}

TEST_F(GRCrewTest, UnknownOrRepeatedJoinedEntriesAreDropped) {
    SDCrew record = TwoJoined();
    // crew_007 has bonds but level 0: it has not joined.
    *record.m_joinedCrewList = {Crew(1), CrewNameDef::Unknown, Crew(1), Crew(7), Crew(14), Crew(30)};
    record.Load();
    // Four of the six entries go: Unknown and 30 name no member, the second crew_001 is a repeat,
    // and crew_007 is at level 0. The repeat must not count its 3 bonds twice either, or the total
    // would be 8.
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14)}));
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
    // It joins as the order's third member, once.
    GRInventory::SetMineral(1000);
    EXPECT_EQ(GRCrew::BuildCrew(), Crew(7));
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14), Crew(7)}));
}

// ---- joining ----

TEST_F(GRCrewTest, FirstRunJoinsFollowTheFixedOrderAtTheTablePrices) {
    NewGame();
    GRInventory::SetMineral(10000);
    // Registered after the reset, so it hears just the joins made in this test.
    JoinEvents events;
    // Price and starting level depend on how many have joined, not on who joins: the first five
    // start at 1, 11, 21, 31 and 41.
    struct Case {
        int name, level;
        double price;
    } cases[] = {{1, 1, 5}, {14, 11, 37}, {7, 21, 85}, {8, 31, 220}, {9, 41, 820}};
    double mineral = 10000;
    for (const Case& c : cases) {
        // The price is that of the next join, so it has to be read before BuildCrew moves on to
        // the following row.
        EXPECT_EQ(GRCrew::GetBuildCrewMineral(), c.price);
        EXPECT_TRUE(GRCrew::CanBuildCrewMineral());
        EXPECT_EQ(GRCrew::BuildCrew(), Crew(c.name));
        mineral -= c.price;
        EXPECT_EQ(GRInventory::mineral(), mineral) << c.name;
        EXPECT_EQ(GRCrew::GetCrewLevel(Crew(c.name)), c.level);
        EXPECT_EQ(GRCrew::GetCrewMemoryLevel(Crew(c.name)), 1);
    }
    EXPECT_EQ(events.joined.size(), 5u);
    EXPECT_EQ(events.joined[2], std::make_pair(Crew(7), false));
    // The stage log stores calls as text, so the sound is counted by the string its Play call
    // leaves behind, once per join.
    EXPECT_EQ(
        stage.log.Count("Play(" + std::to_string(static_cast<int>(zuGame::SoundDataID::BuildCrewSE)) + ")"),
        5);
    EXPECT_EQ(GRPlaylog::maxCrewUnlockNum(), 5);
    // A starting level counts towards the record too: the fifth member enters at 41 without a
    // single level-up.
    EXPECT_EQ(GRPlaylog::maxCrewLevel(), 41);
    // Steps below the starting level apply at once: crew_007 starts at 21, past step 0.
    EXPECT_EQ(GRCrew::GetCrewData(Crew(7))->unlockSkillIndex, 0);
    // crew_014 starts at 11, below the first step's level of 20, so nothing has been applied to
    // it.
    EXPECT_EQ(GRCrew::GetCrewData(Crew(14))->unlockSkillIndex, -1);
    // Equal bond levels: the newest ranks first.
    const std::vector<CrewNameDef> ranking(GRCrew::crewMemoryOrders().begin(),
                                           GRCrew::crewMemoryOrders().begin() + 6);
    EXPECT_EQ(ranking,
              (std::vector<CrewNameDef>{Crew(9), Crew(8), Crew(7), Crew(14), Crew(1), CrewNameDef::Unknown}));
    // The join's recompute has run.
    EXPECT_GT(GRCrew::crewTotalAtk(), 0);
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
}

TEST_F(GRCrewTest, JoinsBeyondTheFixedOrderOrAfterAWarpAreRandomAmongTheNotJoined) {
    // The fixed order covers 20 of the 25 members. The last five can only come from a random pick.
    const int order[] = {1, 14, 7, 8, 9, 2, 10, 3, 11, 15, 12, 16, 4, 17, 5, 18, 6, 19, 13, 20};
    struct Case {
        const char* what;
        int warps;
        int preJoined;
    } cases[] = {{"first run past its order", 0, 20}, {"after a warp", 1, 0}};
    // The first case leaves five candidates, the second all 25, so the pick is checked with both a
    // short and a full list.
    for (const Case& c : cases) {
        std::vector<Member> members;
        for (int i = 0; i < c.preJoined; ++i) members.push_back({order[i], 1, 1, -1});
        LoadJoined(members);
        GRPlaylog::useWarpNum(c.warps);
        GRInventory::SetMineral(1e300);

        // The shared generator picks among the not-joined, in table order.
        std::vector<CrewNameDef> notJoined;
        for (int n = 1; n <= GRCrew::kCrewNum; ++n) {
            if (GRCrew::GetCrewLevel(Crew(n)) == 0) notJoined.push_back(Crew(n));
        }
        // The generator is seeded twice with the same value: once for the draw made here and once
        // for the draw in BuildCrew. The two agree only while BuildCrew takes its pick as the
        // first draw and over the same range.
        engine::Random::InitState(kSeed);
        const int pick = engine::Random::RangeInclusive(0, static_cast<int>(notJoined.size()) - 1);
        engine::Random::InitState(kSeed);
        EXPECT_EQ(GRCrew::BuildCrew(), notJoined[pick]) << c.what;

        // Joins until nobody is left, which BuildCrew reports as Unknown. The set below then
        // proves that all 25 joined and that none came twice.
        while (GRCrew::BuildCrew() != CrewNameDef::Unknown) {
        }
        const std::vector<CrewNameDef>& joined = GRCrew::joinedCrewList();
        EXPECT_EQ(std::set<CrewNameDef>(joined.begin(), joined.end()).size(), 25u) << c.what;
        for (int i = 0; i < c.preJoined; ++i) EXPECT_EQ(joined[i], Crew(order[i]));
        // Nobody left: nothing is charged.
        const double mineral = GRInventory::mineral();
        EXPECT_EQ(GRCrew::BuildCrew(), CrewNameDef::Unknown);
        EXPECT_EQ(GRInventory::mineral(), mineral);
    }
    // A first-run order whose next entry has already joined (crew_014 alone) picks at random too.
    LoadJoined({{14, 11, 1, -1}});
    GRPlaylog::useWarpNum(0);
    // With one member joined the order points at its second entry, crew_014, which is the one
    // already there. Taking the entry unchecked would add crew_014 again.
    const CrewNameDef next = GRCrew::BuildCrew();
    EXPECT_NE(next, Crew(14));
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(14), next}));
}

TEST_F(GRCrewTest, TheFirstRunOffersJoinsUpToItsOrderAndAWarpOffersTheRest) {
    const int order[] = {1, 14, 7, 8, 9, 2, 10, 3, 11, 15, 12, 16, 4, 17, 5, 18, 6, 19, 13, 20};
    std::vector<Member> members;
    // Stops one short of the order's end, so that exactly one fixed join, crew_020, remains.
    for (int i = 0; i < 19; ++i) members.push_back({order[i], 1, 1, -1});
    LoadJoined(members);
    GRPlaylog::useWarpNum(0);
    GRInventory::SetMineral(1e300);
    EXPECT_TRUE(GRCrew::CanBuildCrew());
    EXPECT_EQ(GRCrew::BuildCrew(), Crew(20));
    // Five members are still free and minerals are plentiful, yet the first run offers no more.
    // This limit sits in the CanBuild checks: BuildCrew itself goes on past the order, as the
    // previous test shows, so callers have to ask first.
    EXPECT_FALSE(GRCrew::CanBuildCrew());
    EXPECT_FALSE(GRCrew::CanBuildCrewMineral());
    // The warp count is read at each call, so the offer opens again without a new load.
    GRPlaylog::useWarpNum(1);
    EXPECT_TRUE(GRCrew::CanBuildCrew());
    EXPECT_TRUE(GRCrew::CanBuildCrewMineral());
    while (GRCrew::BuildCrew() != CrewNameDef::Unknown) {
    }
    EXPECT_FALSE(GRCrew::CanBuildCrew()) << "nobody is left";
}

TEST_F(GRCrewTest, NoJoinCostRowMeansNobodyCanJoin) {
    ScratchDir scratch;
    const std::string path = scratch.File("GDCrewJoinCost.json");
    // Two rows allow two joins. The third has no price, although the member table still has people
    // to offer.
    std::ofstream(path) << R"([{"Key": 0, "Level": 1, "Level-H": 21, "Mineral": "5"},
                              {"Key": 1, "Level": 11, "Level-H": 31, "Mineral": "37"}])";
    auto table = std::make_shared<zuGame::GDCrewJoinCost>();
    table->Load(path);
    ASSERT_EQ(table->GetDataCount(), 2);
    // Prices now come from this short table in place of the shipped one.
    zuGame::GamedataManager::Instance()->m_gdCrewJoinCost = table;

    NewGame();
    GRInventory::SetMineral(40);
    EXPECT_EQ(GRCrew::BuildCrew(), Crew(1));
    // 35 minerals do not cover the second join's 37.
    EXPECT_FALSE(GRCrew::CanBuildCrewMineral());
    GRInventory::SetMineral(1000);
    EXPECT_EQ(GRCrew::BuildCrew(), Crew(14));

    // Set up after the two good joins, with the log cleared, so that whatever is recorded from
    // here on would come from the refused join.
    JoinEvents events;
    stage.log.calls.clear();
    // A missing row is reported as -1 and as an empty text. It must not be read as a price: 1000
    // minerals would cover -1, and paying it would add one.
    EXPECT_EQ(GRCrew::GetBuildCrewMineral(), -1);
    EXPECT_EQ(GRCrew::GetStringBuildCrewMineral(), "");
    EXPECT_FALSE(GRCrew::CanBuildCrewMineral());
    EXPECT_EQ(GRCrew::BuildCrew(), CrewNameDef::Unknown);
    EXPECT_EQ(GRCrew::joinedCrewNum(), 2);
    // Only the second join was paid: 1000 - 37 = 963 remains after the refused one.
    EXPECT_EQ(GRInventory::mineral(), 1000 - 37);
    EXPECT_TRUE(events.joined.empty());
    EXPECT_TRUE(stage.log.calls.empty());
}

// ---- levelling ----

TEST_F(GRCrewTest, LevelUpPricesFollowTheGeometricSum) {
    // crew_001's base price is 7: 7 x (1.062^(L+n) - 1.062^L) / 0.062, halves to even.
    const int maxLevel = CrewMaxLevel();
    // For a single level the sum shrinks to 7 x 1.062^L, so level 45 costs about 104.9, rounded to
    // 105. Ten levels from 19 cost about 292.1, so 292. A member at or above the maximum, or a
    // negative count, costs 0.
    struct Case {
        int level, num;
        bool floor;
        double price;
    } cases[] = {
        {1, 1, false, 7},       {1, 10, true, 99},          {45, 1, false, 105}, {19, 10, true, 292},
        {maxLevel, 5, true, 0}, {maxLevel + 3, 1, true, 0}, {1, -4, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRCrew::ComputeCrewLevelupMineralCost(Crew(1), c.level, c.num, c.floor), c.price)
            << c.level << " +" << c.num;
    }
    // Near the top a step is priced for the levels that remain.
    EXPECT_EQ(GRCrew::ComputeCrewLevelupMineralCost(Crew(1), maxLevel - 5, 100, true),
              GRCrew::ComputeCrewLevelupMineralCost(Crew(1), maxLevel - 5, 5, false));
    // The count is held between 0 and the levels that remain: 5 of the 100 asked for, and 0 rather
    // than -3 for a member already past the maximum. The price function applies the same limit
    // when its last argument is true.
    EXPECT_EQ(GRCrew::LevelupNumFloor(maxLevel - 5, 100), 5);
    EXPECT_EQ(GRCrew::LevelupNumFloor(maxLevel + 3, 1), 0);
    EXPECT_EQ(GRCrew::LevelupNumFloor(10, -2), 0);
}

TEST_F(GRCrewTest, MultiLevelBuysStopAtTheMaximumAndChargeWhatTheyBuy) {
    const int maxLevel = CrewMaxLevel();
    struct Case {
        int level, num, newLevel;
    } cases[] = {{45, 1, 46}, {19, 10, 29}, {maxLevel - 5, 100, maxLevel}, {maxLevel, 3, maxLevel}};
    for (const Case& c : cases) {
        LoadJoined({{1, c.level, 1, -1}});
        // Cleared so that the record checked below comes from this case and not from a higher
        // level reached earlier in the loop.
        GRPlaylog::maxCrewLevel(0);
        // Without a level argument the price is taken from the member's current level, so it has
        // to be asked for before the level-up changes it.
        const double price = GRCrew::ComputeCrewLevelupMineralCost(Crew(1), c.num, true);
        GRInventory::SetMineral(1e300);
        GRCrew::CrewLevelUp(Crew(1), c.num);
        EXPECT_EQ(GRCrew::GetCrewLevel(Crew(1)), c.newLevel) << c.level;
        EXPECT_EQ(GRInventory::mineral(), 1e300 - price) << c.level;
        // The growth scale is stored with the member and depends on the level, so a level-up has
        // to refresh it or the attack would use the old one.
        EXPECT_EQ(GRCrew::GetCrewData(Crew(1))->growScale,
                  zuGame::GamedataManager::GDCrewGrow()->GetGrowScale(c.newLevel));
        EXPECT_EQ(GRPlaylog::maxCrewLevel(), c.newLevel);
    }
    // A member who has not joined is not levelled.
    GRCrew::CrewLevelUp(Crew(2), 5);
    // Level 0 is what marks a member as not joined, so raising it here would let someone in
    // without a join.
    EXPECT_EQ(GRCrew::GetCrewLevel(Crew(2)), 0);
}

// ---- skill steps ----

TEST_F(GRCrewTest, SkillStepsPassedApplyAtOnceAndAStepAtTheExactLevelWaits) {
    // From 19, ten levels pass the step at 20 and apply it, while one level lands on it and leaves
    // it waiting. Likewise 3000 is the exact level of step 10 and 9000 that of step 14. Reaching
    // 3000 applies steps 0 to 9 on the way, and step 10 adds its 500 only when unlocked.
    struct Case {
        int level, num;
        int applied;  // unlockSkillIndex after the level-up
        bool pending;
        int awakingAfterUnlock;
    } cases[] = {
        {19, 10, 0, false, 0},   {19, 1, -1, true, 0},        {39, 2, 1, false, 0},
        {2999, 1, 9, true, 500}, {8999, 1, 13, true, 161500}, {8999, 1001, 14, false, 161500},
    };
    for (const Case& c : cases) {
        LoadJoined({{1, c.level, 1, -1}});
        GRInventory::SetMineral(1e300);
        GRCrew::CrewLevelUp(Crew(1), c.num);
        // A reference to the live record, so the checks below see the index move when the waiting
        // step is applied.
        const CrewDataAccessor& record = *GRCrew::GetCrewData(Crew(1));
        EXPECT_EQ(record.unlockSkillIndex, c.applied) << c.level << " +" << c.num;
        // Looks up the waiting step without applying it. The call two lines down does apply it, so
        // the order of these checks matters.
        const zuGame::CrewSkillUnlockData* step = GRCrew::GetCanCrewSkillUnlockData(Crew(1));
        EXPECT_EQ(step != nullptr, c.pending) << c.level << " +" << c.num;
        EXPECT_EQ(GRCrew::CanCrewSkillUnlockIndexAndSet(Crew(1)), c.pending);
        EXPECT_EQ(record.unlockSkillIndex, c.applied + (c.pending ? 1 : 0));
        EXPECT_EQ(record.awakingValue, c.awakingAfterUnlock) << c.level << " +" << c.num;
        // Applied once only.
        EXPECT_FALSE(GRCrew::CanCrewSkillUnlockIndexAndSet(Crew(1)));
    }
    // crew_001's first skill is +2 melee: waiting at level 20, then applied by the player.
    LoadJoined({{1, 20, 1, -1}});
    EXPECT_EQ(zuGame::GameUtility::CrewMeleeSkillAtk(), 0);
    // Compared by address: the answer is the row in the shared step table, not a copy of it.
    EXPECT_EQ(GRCrew::GetCanCrewSkillUnlockData(Crew(1)), &GRCrew::skillUnlockDatas()[0]);
    const double before = GRCrew::CrewStatusAtk(Crew(1));
    EXPECT_TRUE(GRCrew::CanCrewSkillUnlockIndexAndSet(Crew(1)));
    EXPECT_EQ(zuGame::GameUtility::CrewMeleeSkillAtk(), 2);
    // The stronger status attack shows at once, with no LateUpdate in between.
    EXPECT_GT(GRCrew::CrewStatusAtk(Crew(1)), before);
}

// ---- attack ----

TEST_F(GRCrewTest, AttackPerTypeAtKnownLevels) {
    // crew_001 melee x1.4 at 45 (grow 1.34), bond 3; crew_007 melee x1.8 at 10, bond 1; crew_014
    // ranged x2.6 at 3 (grow 1), bond 2. No special member.
    LoadJoined({{1, 45, 3, -1}, {7, 10, 1, -1}, {14, 3, 2, -1}});
    // crew_001 is at 45 but its step index is -1, and a load applies steps by that index, not by
    // level. With no bonus from elsewhere, the figures below rest on level and bonds alone.
    ASSERT_EQ(zuGame::GameUtility::CrewMeleeAtk(), 0);
    ASSERT_EQ(zuGame::GameUtility::CrewRangedAtk(), 0);
    GRCrew::LateUpdate();

    struct Case {
        int name;
        double base, status;
    } cases[] = {
        {1, 84, 336},  // round(1.4 x (1 + 1.34 x 44)) = 84, bond +300 %
        {7, 24, 48},   // round(1.8 x (1 + 1.34 x 9)) = 24, bond +100 %
        {14, 8, 24},   // round(2.6 x 3) = 8, bond +200 %
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRCrew::CrewBaseAtk(Crew(c.name)), c.base) << c.name;
        EXPECT_EQ(GRCrew::CrewStatusAtk(Crew(c.name)), c.status) << c.name;
        EXPECT_EQ(GRCrew::CrewAtk(Crew(c.name)), c.status) << c.name;
    }
    // The melee total is 336 + 48 = 384, and its combo value is the average over the two melee
    // members, 192. The single ranged member gives 24 for both.
    EXPECT_EQ(GRCrew::crewTotalMeleeAtk(), 384);
    EXPECT_EQ(GRCrew::crewTotalRangedAtk(), 24);
    EXPECT_EQ(GRCrew::crewTotalSpecialAtk(), 0);
    EXPECT_EQ(GRCrew::crewTotalAtk(), 408);
    EXPECT_EQ(GRCrew::crewComboMeleeAtk(), 192);
    EXPECT_EQ(GRCrew::crewComboRangedAtk(), 24);
    // No special member: the average is 0, not a division by zero.
    EXPECT_EQ(GRCrew::crewComboSpecialAtk(), 0);
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 6);
    EXPECT_EQ(GRPlaylog::maxCrewAtk(), 408);

    // At another level: round(1.4 x (1 + 1.34 x 9)) = 18, bond +300 %; stored as the status attack.
    EXPECT_EQ(GRCrew::ComputeCrewBaseAtk(zuGame::GamedataManager::GDCrew()->GetData(Crew(1)), 10), 18);
    // Asking for another level is not a pure query: the result replaces the member's stored status
    // attack, which was 336, until something computes it again.
    EXPECT_EQ(GRCrew::ComputeCrewAtk(GRCrew::GetCrewData(Crew(1)), 10), 72);
    EXPECT_EQ(GRCrew::CrewStatusAtk(Crew(1)), 72);
    // Without a record, or for a member who has not joined, the attack is 0.
    EXPECT_EQ(GRCrew::ComputeCrewAtk(nullptr, 10), 0);
    EXPECT_EQ(GRCrew::ComputeCrewAtk(GRCrew::GetCrewData(Crew(2)), -1), 0);
    // Nobody joined: every group is empty.
    NewGame();
    // After a reset the three averages have no members to divide by and still have to come out as
    // 0.
    GRCrew::LateUpdate();
    EXPECT_EQ(GRCrew::crewComboMeleeAtk(), 0);
    EXPECT_EQ(GRCrew::crewComboRangedAtk(), 0);
    EXPECT_EQ(GRCrew::crewComboSpecialAtk(), 0);
}

TEST_F(GRCrewTest, BondBonusByMemoryLevel) {
    // Memory bands: from 1 scale 1, from 10 scale 2, from 90 scale 20.
    struct Case {
        // The bonus is memory x scale x 100: 10 x 2 x 100 = 2000, and 99 x 20 x 100 = 198000.
        // Below 1 no band applies and the bonus is 0.
        int memory, bonus;
    } cases[] = {{-1, 0}, {0, 0}, {1, 100}, {3, 300}, {10, 2000}, {99, 198000}};
    for (const Case& c : cases) {
        // A bare record is enough here, since this overload reads only the record it is handed and
        // needs no joined member.
        CrewDataAccessor record;
        record.memory = c.memory;
        EXPECT_EQ(GRCrew::GetCrewDPSMemoryBonus(&record), c.bonus) << c.memory;
    }
    EXPECT_EQ(GRCrew::GetCrewDPSMemoryBonus(CrewNameDef::Unknown), 0);
}

TEST_F(GRCrewTest, FriendBonusAndBusterCallScaleTheAttack) {
    LoadJoined({{1, 45, 3, -1}, {7, 10, 1, -1}, {14, 3, 2, -1}});
    GRCrew::SetCrewFriendValue(Crew(14), 20);
    // Names outside the table are ignored, so the 50 reaches nobody and the expected totals hold
    // only crew_014's 20.
    GRCrew::SetCrewFriendValue(CrewNameDef::Unknown, 50);
    GRCrew::SetCrewFriendValue(Crew(26), 50);
    GRCrew::LateUpdate();
    // 24 x 1.2 = 28.8: the member's attack is rounded, its status attack keeps no friend term.
    EXPECT_EQ(GRCrew::CrewAtk(Crew(14)), 29);
    EXPECT_EQ(GRCrew::CrewStatusAtk(Crew(14)), 24);
    EXPECT_EQ(GRCrew::crewTotalRangedAtk(), 29);

    SDCaptain captain;
    (*captain.m_captainCommandDatas)[static_cast<int>(CaptainCommandDef::CaptainCmd_BusterCall) - 1].m_level =
        1;
    captain.Load();
    // The command is switched on directly, since its effect value, a factor of 2 at level 1, is
    // what the crew's recompute picks up.
    GRCaptain::GetCaptainCommandData(CaptainCommandDef::CaptainCmd_BusterCall)->executeCommand = true;
    ASSERT_EQ(GRCaptain::CaptainCommandEffectValue(CaptainCommandDef::CaptainCmd_BusterCall), 2);
    GRCrew::LateUpdate();
    EXPECT_EQ(GRCrew::crewTotalMeleeAtk(), 768);
    // Doubling comes before rounding: 57.6 gives 58. The rounded 29 would happen to give the same
    // here.
    EXPECT_EQ(GRCrew::crewTotalRangedAtk(), 58);  // round(2 x 28.8)
    EXPECT_EQ(GRCrew::CrewAtk(Crew(1)), 672);
    // The record keeps the crew's own strength, before the command's factor.
    EXPECT_EQ(GRPlaylog::maxCrewAtk(), 412.8);
}

TEST_F(GRCrewTest, AnExplicitRecomputeSkipsTheNextAfterFrameOne) {
    NewGame();
    GRInventory::SetMineral(100);
    // The join recomputes the attack itself and marks the next after-frame pass to be skipped.
    ASSERT_EQ(GRCrew::BuildCrew(), Crew(1));
    const double atk = GRCrew::CrewAtk(Crew(1));
    GRCrew::SetCrewFriendValue(Crew(1), 50);
    GRCrew::LateUpdate();
    // This call uses up the skip, so the friend bonus set above does not show yet.
    EXPECT_EQ(GRCrew::CrewAtk(Crew(1)), atk);
    GRCrew::LateUpdate();
    // The second call does the work: 50 points of friend bonus multiply the attack by 1.5, and
    // nearbyint rounds the same way as the rules.
    EXPECT_EQ(GRCrew::CrewAtk(Crew(1)), std::nearbyint(atk * 1.5));
}

// The recompute is skipped while nothing it reads or leaves changed; whatever changed through a
// record taken for writing is picked up at the next frame, and what others overwrote is put right.
TEST_F(GRCrewTest, TheAfterFrameRecomputeFollowsEveryChange) {
    LoadJoined({{1, 45, 3, -1}, {7, 10, 1, -1}, {14, 3, 2, -1}});
    GRCrew::LateUpdate();
    const double atk = GRCrew::CrewAtk(Crew(14));
    const double maxAtk = GRPlaylog::maxCrewAtk();
    // Wipes two results without touching what they are computed from. A check on the inputs alone
    // would find nothing changed and leave the zeros standing.
    GRCrew::GetCrewData(Crew(14))->atk = 0;
    GRPlaylog::maxCrewAtk(0);
    GRCrew::LateUpdate();
    EXPECT_EQ(GRCrew::CrewAtk(Crew(14)), atk);
    EXPECT_EQ(GRPlaylog::maxCrewAtk(), maxAtk);
    // A hundred points more: the base attack once more.
    GRCrew::GetCrewData(Crew(14))->awakingValue += 100;
    GRCrew::LateUpdate();
    // crew_014's base attack is 8 with +200 % from bonds, so 24. A further 100 points make it +300
    // %, so 32.
    const double raised = atk + GRCrew::CrewBaseAtk(Crew(14));
    EXPECT_EQ(GRCrew::CrewAtk(Crew(14)), raised);
    // Another frame must not add the points again: they are read from the record at each
    // recompute, not added to the last result.
    GRCrew::LateUpdate();
    EXPECT_EQ(GRCrew::CrewAtk(Crew(14)), raised);
}

TEST_F(GRCrewTest, CaptainComboAttacksUseTheTypeAverages) {
    SDCaptain captain;
    // Brings the captain to a new-game state, so that the attack used below does not depend on
    // what an earlier test loaded.
    captain.Reset();
    captain.PostLoad();
    LoadJoined({{1, 45, 3, -1}, {7, 10, 1, -1}, {14, 3, 2, -1}});
    GRCrew::LateUpdate();
    // Both ratios have to be 0, because the expected values below leave out any combo bonus from
    // them.
    ASSERT_EQ(zuGame::GameUtility::CrewComboMeleeAtkRatio(), 0);
    ASSERT_EQ(zuGame::GameUtility::CrewComboSpeciaAtkRatio(), 0);
    const double captainAtk = GRCaptain::captainAtk(false);
    // A captain without attack would leave only the crew's half in the formula, and the last check
    // would compare 0 with 0.
    ASSERT_GT(captainAtk, 0);
    EXPECT_EQ(GRCaptain::crewComboMeleeAtk(), std::nearbyint((captainAtk * 0.5 + 192 * 0.5) * 1.2));
    EXPECT_EQ(GRCaptain::crewComboRangedAtk(), std::nearbyint((captainAtk * 0.5 + 24 * 0.5) * 1.2));
    // No special member: only the captain's half counts.
    EXPECT_EQ(GRCaptain::crewComboSpecialAtk(), std::nearbyint(captainAtk * 0.5 * 1.2));
}

// ---- bonds ----

TEST_F(GRCrewTest, BondLevelUpsRankingAndReset) {
    const int cap = zuGame::GamedataManager::GDCommon()->crewMemoryMaxLevel();
    // crew_001 starts one below the cap, so a single level-up reaches it and the next one meets
    // the limit.
    SDCrew record = TwoJoined();
    (*record.m_crewDatas)[0].m_memory = cap - 1;
    record.Load();
    GRInventory::SetMemory(5);
    GRPlaylog::totalMemoryLevelupNum(0);

    EXPECT_EQ(GRCrew::CrewMemoryLevelUp(Crew(1)), cap);
    EXPECT_EQ(GRInventory::memory(), 4);
    EXPECT_EQ(GRPlaylog::totalMemoryLevelupNum(), 1);
    // At the cap nothing changes and nothing is spent.
    EXPECT_EQ(GRCrew::CrewMemoryLevelUp(Crew(1)), cap);
    EXPECT_EQ(GRInventory::memory(), 4);
    EXPECT_EQ(GRPlaylog::totalMemoryLevelupNum(), 1);
    // An unknown name has no bond to raise and gives 0.
    EXPECT_EQ(GRCrew::CrewMemoryLevelUp(CrewNameDef::Unknown), 0);

    // Ranking 7 (5), 1 (cap), 14 (2): crew_001 climbs past crew_007.
    EXPECT_TRUE(GRCrew::UpdatMemoryOrders(1));
    EXPECT_EQ(GRCrew::crewMemoryOrders()[0], Crew(1));
    // crew_014 reaches crew_007's 5: a tie moves up, but not past crew_001.
    for (int i = 0; i < 3; ++i) GRCrew::CrewMemoryLevelUp(Crew(14));
    // Three level-ups take crew_014 from 2 to 5 while it still stands at position 2. It passes
    // crew_007 on the tie and stops below crew_001.
    EXPECT_TRUE(GRCrew::UpdatMemoryOrders(2));
    const std::vector<CrewNameDef> ranking(GRCrew::crewMemoryOrders().begin(),
                                           GRCrew::crewMemoryOrders().begin() + 4);
    EXPECT_EQ(ranking, (std::vector<CrewNameDef>{Crew(1), Crew(14), Crew(7), CrewNameDef::Unknown}));
    // The leader has nobody to pass. This position, the empty one and those outside the array all
    // return false.
    EXPECT_FALSE(GRCrew::UpdatMemoryOrders(0));
    EXPECT_FALSE(GRCrew::UpdatMemoryOrders(-1));
    EXPECT_FALSE(GRCrew::UpdatMemoryOrders(3));  // empty slot
    EXPECT_FALSE(GRCrew::UpdatMemoryOrders(GRCrew::kCrewNum));

    // The status page's reset: every ranked member back to 1, then a recompute.
    for (CrewNameDef name : GRCrew::crewMemoryOrders()) {
        if (name != CrewNameDef::Unknown) GRCrew::GetCrewData(name)->memory = 1;
    }
    GRCrew::LateUpdate();
    // Three ranked members are now at 1, but crew_007 has not joined, so the total is 2. The
    // change went through the record pointers, and the recompute still noticed it.
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 2);
}

// ---- warp and load ----

TEST_F(GRCrewTest, WarpResetClearsMembershipAndLevelsButKeepsBonds) {
    NewGame();
    GRInventory::SetMineral(1e12);
    // After a new game these are the first four of the fixed order: crew_001, 014, 007 and 008.
    for (int i = 0; i < 4; ++i) GRCrew::BuildCrew();
    // From level 1 to 31 this passes the step at 20, so a melee skill bonus exists for the warp to
    // take away.
    GRCrew::CrewLevelUp(Crew(1), 30);
    GRCrew::CrewMemoryLevelUp(Crew(14));
    GRCrew::SetCrewFriendValue(Crew(7), 20);
    GRCrew::GetCrewData(Crew(8))->colorIndex = 1;
    // Taken by value, since the live ranking may change before it is compared.
    const GRCrew::CrewMemoryOrderArray ranking = GRCrew::crewMemoryOrders();
    ASSERT_GT(zuGame::GameUtility::CrewMeleeSkillAtk(), 0);

    GRCrew::ResetCrew();
    EXPECT_EQ(GRCrew::joinedCrewNum(), 0);
    // Level, table row, attack, skill steps and awakening belong to the run and must be gone for
    // every member, joined or not.
    for (int n = 1; n <= GRCrew::kCrewNum; ++n) {
        const CrewDataAccessor& record = *GRCrew::GetCrewData(Crew(n));
        EXPECT_EQ(record.level, 0) << n;
        EXPECT_EQ(record.gdData, nullptr) << n;
        EXPECT_EQ(record.atk, 0) << n;
        EXPECT_EQ(record.unlockSkillIndex, -1) << n;
        EXPECT_EQ(record.awakingValue, 0) << n;
    }
    // One bond from joining and one from the level-up above. Friend bonus, colour and ranking stay
    // in the same way.
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(Crew(14)), 2);
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(Crew(1)), 1);
    EXPECT_EQ(GRCrew::GetCrewData(Crew(7))->friendValue, 20);
    EXPECT_EQ(GRCrew::GetCrewData(Crew(8))->colorIndex, 1);
    EXPECT_EQ(GRCrew::crewMemoryOrders(), ranking);
    // The bonus is kept outside the member records, so clearing those is not enough: a leftover
    // would pile up once the member reaches the step again.
    EXPECT_EQ(zuGame::GameUtility::CrewMeleeSkillAtk(), 0);
    EXPECT_EQ(GRCrew::crewTotalAtk(), 0);
    // Called twice because an earlier explicit recompute may use up the first call.
    GRCrew::LateUpdate();
    GRCrew::LateUpdate();
    // The bonds are still in the records, but with nobody joined none of them count.
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 0);

    // A member rejoining keeps its bonds (at least 1) and its place in the ranking.
    GRPlaylog::useWarpNum(1);
    GRInventory::SetMineral(1e12);
    std::vector<int> memories;
    // Noted for all members beforehand, because the join after a warp is random and may bring back
    // any of them.
    for (int n = 1; n <= GRCrew::kCrewNum; ++n) memories.push_back(GRCrew::GetCrewMemoryLevel(Crew(n)));
    const CrewNameDef rejoined = GRCrew::BuildCrew();
    ASSERT_NE(rejoined, CrewNameDef::Unknown);
    // crew_014 would return with its 2 bonds, while somebody who never joined goes from 0 to 1.
    EXPECT_EQ(GRCrew::GetCrewMemoryLevel(rejoined), std::max(1, memories[static_cast<int>(rejoined) - 1]));
    // A member new to the ranking is entered in it, so the order stays the same only if the pick
    // already had a place.
    if (std::find(ranking.begin(), ranking.end(), rejoined) != ranking.end()) {
        EXPECT_EQ(GRCrew::crewMemoryOrders(), ranking);
    }
}

TEST_F(GRCrewTest, ALoadAfterPlayGivesWhatTheFirstLoadGave) {
    const std::vector<Member> saved = {{1, 45, 3, 1}, {7, 10, 1, -1}, {14, 3, 2, -1}};
    LoadJoined(saved);
    GRCrew::LateUpdate();
    // The reference values: the attack after one recompute and the melee bonus from the two steps
    // already unlocked.
    const double total = GRCrew::crewTotalAtk();
    const double melee = zuGame::GameUtility::CrewMeleeSkillAtk();

    // Play leaves a joined member, a friend bonus and a pending skip of the after-frame recompute.
    GRInventory::SetMineral(1e12);
    GRCrew::BuildCrew();
    // From 45 to 145 raises the attack and may apply further steps, so bonuses from play have to
    // be undone by the load as well.
    GRCrew::CrewLevelUp(Crew(1), 100);
    GRCrew::SetCrewFriendValue(Crew(7), 50);

    LoadJoined(saved);
    EXPECT_EQ(GRCrew::crewTotalAtk(), 0);  // nothing computed until the first recompute
    // One call has to be enough. If the skip left by the level-up or the join outlived the load,
    // the total would stay at 0 here.
    GRCrew::LateUpdate();
    EXPECT_EQ(GRCrew::crewTotalAtk(), total);
    EXPECT_EQ(zuGame::GameUtility::CrewMeleeSkillAtk(), melee);
    // The friend bonus is not part of the saved row, so the load has to clear it, or crew_007
    // would keep its extra attack.
    EXPECT_EQ(GRCrew::GetCrewData(Crew(7))->friendValue, 0);
    EXPECT_EQ(GRCrew::joinedCrewNum(), 3);
}

}  // namespace
