/*
 * Checks two lookups of GRShop: whether the VIP reward of a rank has been taken, and which
 * container contents a shop item type currently gives. Both take their state from the static play
 * log, the first from its gift flags and the second from the highest stage reached, so the tests
 * set that state before they ask. The contents come from the sample data tables.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "data/ContainerData.h"
#include "data/ShopItemTypeDef.h"
#include "rules/GRPlaylog.h"
#include "rules/GRShop.h"

namespace {

using zuGame::GRPlaylog;
using zuGame::GRShop;
using zuGame::ShopItemTypeDef;

class GRShopTest : public rulestest::RulesFixture {};

TEST_F(GRShopTest, AVipRewardCountsAsTakenOnceItsFlagIsSet) {
    for (int rank = 1; rank <= 8; ++rank) EXPECT_FALSE(GRShop::IsRecievedVIPItem(rank)) << rank;
    GRPlaylog::recieveShopGifts()[7] = true;
    EXPECT_TRUE(GRShop::IsRecievedVIPItem(8));
    // Rank r reads flag r - 1: flag 7 belongs to rank 8 and must not show at rank 7.
    EXPECT_FALSE(GRShop::IsRecievedVIPItem(7));
    GRPlaylog::recieveShopGifts()[0] = true;
    EXPECT_TRUE(GRShop::IsRecievedVIPItem(1));
    // Ranks outside 1 to 8 have no reward and read nothing outside the flags.
    EXPECT_FALSE(GRShop::IsRecievedVIPItem(0));
    // Flags 0 and 7 are both set by now, so bringing rank 0 up to 1 or rank 9 down to 8 would
    // wrongly answer true.
    EXPECT_FALSE(GRShop::IsRecievedVIPItem(9));
}

// The sample containers have bands from stages 1, 100, 300, 600, 1000 and 1500.
TEST_F(GRShopTest, AContainerHoldsTheBandOfTheHighestStageReached) {
    struct Case {
        int maxStage, band;
    };
    // The band is the last one whose first stage has been reached: 299 is still in band 1 because
    // band 2 starts at 300. Stage 0 lies below the first band and gives the last one.
    const Case cases[] = {{1, 0},    {99, 0},   {100, 1},  {299, 1}, {300, 2},
                          {1499, 4}, {1500, 5}, {2001, 5}, {0, 5}};
    for (const ShopItemTypeDef type : {ShopItemTypeDef::SI_Bronze, ShopItemTypeDef::SI_Platinum}) {
        const auto* row = zuGame::GamedataManager::GDShopContainer()->GetData(type);
        ASSERT_NE(row, nullptr);
        for (const Case& c : cases) {
            GRPlaylog::maxStageNo(c.maxStage);
            const zuGame::ContainerData* band = GRShop::GetContainerData(type);
            // Compares addresses: the result points into the data row itself and is not a copy.
            EXPECT_EQ(band, &row->containerData[c.band]) << "highest stage " << c.maxStage;
        }
    }
    GRPlaylog::maxStageNo(150);
    EXPECT_EQ(GRShop::GetContainerData(ShopItemTypeDef::SI_Bronze)->totalNum, 5);
}

TEST_F(GRShopTest, ATypeWithoutBandsOrRowHoldsNone) {
    // Stage 100 does lie in a band for the containers, so the null result comes from the type
    // alone. Callers must check for it.
    GRPlaylog::maxStageNo(100);
    for (const ShopItemTypeDef type : {ShopItemTypeDef::SI_SkillPoint, ShopItemTypeDef::SI_MineralPackB,
                                       ShopItemTypeDef::Unknown, static_cast<ShopItemTypeDef>(42)}) {
        EXPECT_EQ(GRShop::GetContainerData(type), nullptr) << static_cast<int>(type);
    }
}

}  // namespace
