// The captain's skills against the sample skill table: prices, values, the level cap, the reset's
// refund and fee, and the skill save record.
#include "RulesFixture.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SDCaptainSkill.h"

namespace {

using namespace zuGame;
using Skill = CaptainSkillEffectDef;

// Sample rows: CS_StarStorm costs 1, 4, 6, 8, 10 and is worth 1..5; CS_InnFighter costs 1..10 and
// is worth 25, 50, 100, … 1000.
class GRCaptainSkillTest : public rulestest::RulesFixture {
protected:
    // The base set-up runs first, so the record is reset inside the environment the fixture has
    // prepared. The tests below rely on this reset when they expect level 0 without loading
    // anything.
    void SetUp() override {
        RulesFixture::SetUp();
        record.Reset();
    }
    SDCaptainSkill record;
};

TEST_F(GRCaptainSkillTest, PricesAndValuesFollowTheLevel) {
    EXPECT_EQ(GRCaptainSkill::GetLevel(Skill::CS_InnFighter), 0);
    EXPECT_EQ(GRCaptainSkill::GetSkillEffectValue(Skill::CS_InnFighter), 0);
    // Without a level argument the price is that of the next step from the current level: 1 at
    // level 0, and 3 once the skill stands at level 2.
    EXPECT_EQ(GRCaptainSkill::GetSkillPointCost(Skill::CS_InnFighter), 1);

    GRInventory::SetSkillPoint(10);
    EXPECT_EQ(GRCaptainSkill::LevelUp(Skill::CS_InnFighter), 1);
    EXPECT_EQ(GRCaptainSkill::LevelUp(Skill::CS_InnFighter), 2);
    EXPECT_EQ(GRInventory::skillPoint(), 10 - 1 - 2);
    EXPECT_EQ(GRCaptainSkill::GetSkillEffectValue(Skill::CS_InnFighter), 50);
    // The ratio is the value read as a percentage, so 50 gives 0.5.
    EXPECT_DOUBLE_EQ(GRCaptainSkill::GetSkillEffectRatio(Skill::CS_InnFighter), 0.5);
    EXPECT_EQ(GRCaptainSkill::GetSkillPointCost(Skill::CS_InnFighter), 3);
    // The skill page asks for the next level's value too; past the table it is 0.
    EXPECT_EQ(GRCaptainSkill::GetSkillEffectValue(Skill::CS_InnFighter, 3), 100);
    EXPECT_EQ(GRCaptainSkill::GetSkillEffectValue(Skill::CS_InnFighter, 11), 0);
    // At level 10 the table has no further step to sell, so the price is 0, the same answer as for
    // a negative level.
    EXPECT_EQ(GRCaptainSkill::GetSkillPointCost(Skill::CS_InnFighter, 10), 0);
    EXPECT_EQ(GRCaptainSkill::GetSkillPointCost(Skill::CS_InnFighter, -1), 0);
}

TEST_F(GRCaptainSkillTest, OutsideTheEighteenSkillsEverythingIsZero) {
    // The valid types run from 1 to 18, so 19 is the first value past the end. Unknown and a
    // negative value cover the other side.
    for (auto type : {Skill::Unknown, static_cast<Skill>(19), static_cast<Skill>(-3)}) {
        EXPECT_EQ(GRCaptainSkill::GetSkillData(type), nullptr);
        EXPECT_EQ(GRCaptainSkill::GetLevel(type), 0);
        EXPECT_EQ(GRCaptainSkill::GetMaxLevel(type), 0);
        EXPECT_EQ(GRCaptainSkill::GetSkillEffectValue(type), 0);
        EXPECT_EQ(GRCaptainSkill::LevelUp(type), 0);
    }
}

TEST_F(GRCaptainSkillTest, AtTheMaximumNothingIsBought) {
    // The five levels cost 29 in total, which leaves 71 points. The refused sixth purchase is
    // therefore due to the level cap and not to an empty wallet.
    GRInventory::SetSkillPoint(100);
    for (int i = 0; i < GRCaptainSkill::GetMaxLevel(Skill::CS_StarStorm); ++i)
        GRCaptainSkill::LevelUp(Skill::CS_StarStorm);
    ASSERT_EQ(GRCaptainSkill::GetLevel(Skill::CS_StarStorm), 5);
    const int held = GRInventory::skillPoint();
    EXPECT_EQ(held, 100 - (1 + 4 + 6 + 8 + 10));
    // LevelUp returns the new level after a purchase and 0 when it bought nothing, so callers can
    // tell the two apart.
    EXPECT_EQ(GRCaptainSkill::LevelUp(Skill::CS_StarStorm), 0);
    EXPECT_EQ(GRInventory::skillPoint(), held);
    EXPECT_EQ(GRCaptainSkill::GetLevel(Skill::CS_StarStorm), 5);
}

TEST_F(GRCaptainSkillTest, ResetRefundsEveryPointSpentForTheFeeOnce) {
    EXPECT_FALSE(GRCaptainSkill::CanSkillReset());
    GRInventory::SetSkillPoint(20);
    // 150 covers the fee of 100 once and leaves 50.
    GRInventory::SetBattery(150);
    for (int i = 0; i < 3; ++i) GRCaptainSkill::LevelUp(Skill::CS_InnFighter);
    GRCaptainSkill::LevelUp(Skill::CS_StarStorm);
    EXPECT_TRUE(GRCaptainSkill::CanSkillReset());
    // Taken after the purchases, so the later difference shows the refund alone.
    const int collectedBefore = GRPlaylog::collectSkillPointNum();

    // 1 + 2 + 3 for the first skill, 1 for the second.
    EXPECT_EQ(GRCaptainSkill::SkillResetRecoverNum(), 7);
    GRCaptainSkill::SkillReset();

    // 20 points less the 7 spent left 13, and the refund brings them back to 20.
    EXPECT_EQ(GRInventory::skillPoint(), 20);
    EXPECT_EQ(GRInventory::battery(), 150 - 100);
    EXPECT_EQ(GRPlaylog::totalResetCaptainSkillNum(), 1);
    // Refunded points are counted as collected again in the play log.
    EXPECT_EQ(GRPlaylog::collectSkillPointNum(), collectedBefore + 7);
    EXPECT_FALSE(GRCaptainSkill::CanSkillReset());
    EXPECT_EQ(GRCaptainSkill::GetLevel(Skill::CS_InnFighter), 0);
}

TEST_F(GRCaptainSkillTest, RecordRoundTripAndMissingArray) {
    GRInventory::SetSkillPoint(20);
    GRCaptainSkill::LevelUp(Skill::CS_PreciseShot);
    GRCaptainSkill::LevelUp(Skill::CS_PreciseShot);
    record.Save();
    ASSERT_TRUE(record.captainSkillDatas());
    // Elements are stored at type minus 1, so type 18 sits at index 17.
    EXPECT_EQ((*record.captainSkillDatas())[17].m_level, 2);
    EXPECT_EQ((*record.captainSkillDatas())[17].m_skillType, Skill::CS_PreciseShot);

    // A second load of the same record gives the same levels.
    record.Load();
    record.Load();
    EXPECT_EQ(GRCaptainSkill::GetLevel(Skill::CS_PreciseShot), 2);
    EXPECT_EQ(GRCaptainSkill::GetLevel(Skill::CS_InnFighter), 0);

    SDCaptainSkill older;
    // Models a record without the array. CheckLoadData has to build the elements, with types 1 to
    // 18 in order and level 0.
    older.m_captainSkillDatas.reset();
    older.CheckLoadData();
    ASSERT_TRUE(older.captainSkillDatas());
    for (int i = 0; i < GRCaptainSkill::kSkillNum; ++i) {
        EXPECT_EQ(static_cast<int>((*older.captainSkillDatas())[static_cast<std::size_t>(i)].m_skillType),
                  i + 1);
        EXPECT_EQ((*older.captainSkillDatas())[static_cast<std::size_t>(i)].m_level, 0);
    }
}

}  // namespace
