#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/GRHyperCore.h"
#include "rules/GRStage.h"
#include "rules/save/SDHyperCore.h"
#include "rules/save/SDStage.h"

namespace {

using zuGame::GRStage;
using zuGame::SDStage;

class GRStageTest : public rulestest::RulesFixture {
protected:
    // Owns the first _num cores at the given level.
    static void OwnHyperCores(int _num, int _level = 1) {
        zuGame::SDHyperCore record;
        for (int i = 0; i < _num; ++i) {
            (*record.m_hyperCoreDatas)[i].m_level = _level;
            record.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(i + 1));
        }
        record.Load();
    }
};

TEST_F(GRStageTest, NewGameStartsAtTheFirstEnemyOfStageOne) {
    SDStage record;
    record.Reset();
    record.PostLoad();
    EXPECT_EQ(GRStage::stageNo(), 1);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_FALSE(GRStage::leavedBoss());
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 6);
    EXPECT_LE(GRStage::remainEnemyDropItemTouhCount(), 14);
}

TEST_F(GRStageTest, TapCountdownIsShorterDuringTapFever) {
    for (const bool fever : {false, true}) {
        GRStage::tapFever(fever);
        const int low = fever ? 1 : 6;
        const int high = fever ? 4 : 14;
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 400; ++i) {
            GRStage::UpdateEnemyDropItemTouhCount();
            const int n = GRStage::remainEnemyDropItemTouhCount();
            ASSERT_GE(n, low);
            ASSERT_LE(n, high);
            sawLow |= n == low;
            sawHigh |= n == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << "both ends are drawn, fever " << fever;
    }
}

TEST_F(GRStageTest, SaveThenLoadGivesTheSameRunEachTime) {
    GRStage::stageNo(37);
    GRStage::enemyNo(4);
    GRStage::leavedBoss(true);
    SDStage record;
    record.Save();
    for (int load = 0; load < 2; ++load) {
        GRStage::stageNo(2);
        GRStage::enemyNo(9);
        GRStage::leavedBoss(false);
        record.Load();
        EXPECT_EQ(GRStage::stageNo(), 37);
        EXPECT_EQ(GRStage::enemyNo(), 4);
        EXPECT_TRUE(GRStage::leavedBoss());
    }
}

TEST_F(GRStageTest, WarpKeepsAShareOfTheStageByHyperCoresOwned) {
    struct Case {
        int stage, cores, expected;
    };
    const Case cases[] = {
        {100, 0, 5},   {100, 1, 10},  {100, 3, 10},  {100, 4, 20},  {100, 7, 20}, {100, 8, 30},
        {100, 12, 40}, {100, 16, 50}, {100, 19, 50}, {100, 20, 60}, {7, 0, 1},    {33, 4, 6},
    };
    for (const Case& c : cases) {
        OwnHyperCores(c.cores);
        GRStage::stageNo(c.stage);
        EXPECT_EQ(GRStage::ComputeWarpStageNo(), c.expected)
            << "stage " << c.stage << ", " << c.cores << " cores";
    }
}

TEST_F(GRStageTest, WarpCircuitsGrowWithTheSquareOfTheStagesPast85) {
    struct Case {
        int stage;
        double plain, withBonus;
    };
    // HyperCore_020 at level 4 adds 4 x 5 = 20 percent.
    const Case cases[] = {
        {1, 1, 1},   {85, 1, 1},    {100, 1, 1},   {104, 1, 2},
        {105, 2, 2}, {150, 23, 27}, {200, 72, 87}, {1000, 4593, 5512},
    };
    for (const Case& c : cases) {
        OwnHyperCores(0);
        EXPECT_EQ(GRStage::ComputeWarpCircuitNum(c.stage), c.plain) << "stage " << c.stage;
        zuGame::SDHyperCore record;
        (*record.m_hyperCoreDatas)[19].m_level = 4;
        record.m_hyperCoreList->push_back(zuGame::HyperCoreTypeDef::HyperCore_020);
        record.Load();
        EXPECT_EQ(GRStage::ComputeWarpCircuitNum(c.stage), c.withBonus) << "stage " << c.stage;
    }
}

TEST_F(GRStageTest, WarpCircuitsOfMinusOneAreThoseOfTheCurrentStage) {
    GRStage::stageNo(200);
    EXPECT_EQ(GRStage::ComputeWarpCircuitNum(-1), 72);
    EXPECT_EQ(GRStage::ComputeWarpCircuitNum(), 72);
}

}  // namespace
