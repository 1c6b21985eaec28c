#include <gtest/gtest.h>

#include <vector>

#include "RulesFixture.h"
#include "data/GDCrew.h"
#include "data/GDCrewGrow.h"
#include "data/GamedataManager.h"
#include "rules/GRCrew.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCrew.h"

namespace {

using zuGame::CrewDataAccessor;
using zuGame::CrewNameDef;
using zuGame::GRCrew;
using zuGame::SDCrew;

CrewNameDef Crew(int n) {
    return static_cast<CrewNameDef>(n);
}

class GRCrewTest : public rulestest::RulesFixture {
protected:
    // crew_001 (melee) and crew_014 joined, crew_007 not joined but with bonds.
    static SDCrew TwoJoined(int _unlockSkillIndex = 1) {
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
    EXPECT_EQ(GRCrew::GetCrewData(CrewNameDef::Unknown), nullptr);
    EXPECT_EQ(GRCrew::GetCrewData(Crew(26)), nullptr);
}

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

    GRCrew::CrewMemoryOrderArray orders{};
    orders[0] = Crew(3);
    record.GetCrewMemoryOrderList(orders);
    EXPECT_EQ(orders[0], Crew(3));
    std::vector<CrewNameDef> joined{Crew(2)};
    record.GetCrewOrderList(joined);
    EXPECT_TRUE(joined.empty());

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
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14)}));
    // Only joined members count: crew_007's five bonds do not.
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
    const CrewDataAccessor& first = *GRCrew::GetCrewData(Crew(1));
    EXPECT_EQ(first.level, 45);
    EXPECT_EQ(first.colorIndex, 1);
    EXPECT_EQ(first.gdData, zuGame::GamedataManager::GDCrew()->GetData(Crew(1)));
    EXPECT_EQ(first.growScale, zuGame::GamedataManager::GDCrewGrow()->GetGrowScale(45));
    EXPECT_EQ(first.attackType, zuGame::CrewAttackDef::Melee);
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
    const Case cases[] = {
        {-1, 0, 0}, {0, 2, 0}, {1, 2, 0}, {10, 187, 500}, {14, 187, 161500}, {20, 187, 161500},
    };
    for (const Case& c : cases) {
        SDCrew record = TwoJoined(c.unlock);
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
    *record.m_joinedCrewList = {Crew(1), CrewNameDef::Unknown, Crew(1), Crew(14), Crew(30)};
    record.Load();
    EXPECT_EQ(GRCrew::joinedCrewList(), (std::vector<CrewNameDef>{Crew(1), Crew(14)}));
    EXPECT_EQ(GRCrew::totalMemoryLevel(), 5);
}

}  // namespace
