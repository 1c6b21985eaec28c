// The shipped data set: every table imports through the real import, is complete for its
// enumerations, and holds what the rules need for every level they can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "GDTestTables.h"

namespace {

using namespace zuGame;
using gdtest::Sample;

// Both ends are included, so Values(1, 3) is {1, 2, 3}. Comparing a collected set with this range
// for equality fails on a missing member as well as on a value outside the range, such as 0 for an
// unset field.
std::set<int> Values(int first, int last) {
    std::set<int> all;
    for (int v = first; v <= last; ++v) all.insert(v);
    return all;
}

TEST(SampleTablesTest, ConstantsTheRulesDivideByOrCountToAreSet) {
    const GDCommon& c = Sample().common;
    EXPECT_EQ(c.stageMaxCount(), 2001);  // the ending replays at the last stage
    EXPECT_GT(c.baseEnergyRecoverSecond(), 0.0f);
    EXPECT_GT(c.baseEnergyRecoverValue(), 0);
    EXPECT_GE(c.captainMaxLevel(), 1);
    EXPECT_GE(c.crewMaxLevel(), 1);
    EXPECT_GE(c.crewMemoryMaxLevel(), 1);
    EXPECT_GT(c.captainBaseAttackPerSecond(), 0.0f);
    EXPECT_GE(c.baseCriticalDamage(), 1);
    EXPECT_GT(c.bossBattleTimeSecond(), 0);
    // Equal bounds pass: a fixed spawn interval is a valid setting, a reversed one is not.
    EXPECT_LE(c.ufoSpawnMinSecond(), c.ufoSpawnMaxSecond());
    EXPECT_GT(c.canWarpStageNo(), 1);
    EXPECT_LT(c.canWarpStageNo(), c.stageMaxCount());
    // The module store holds at least the five starting modules.
    EXPECT_GE(c.captainModuleMaxNum(), 5);
    // This text is empty on a freshly loaded table and is filled by the set-up step, so a match
    // also shows that the sample tables have been through it.
    EXPECT_EQ(c.strCaptainModuleMaxNum(), std::to_string(c.captainModuleMaxNum()));
}

TEST(SampleTablesTest, EnumerationKeyedTablesHaveOneRowPerMember) {
    const auto& s = Sample();
    EXPECT_EQ(s.captainCommand.GetDataCount(), 7);
    EXPECT_EQ(s.captainSkill.GetDataCount(), 18);
    EXPECT_EQ(s.captainModule.GetDataCount(), 76);
    EXPECT_EQ(s.crew.GetDataCount(), 25);
    EXPECT_EQ(s.crewFriend.GetDataCount(), 25);
    EXPECT_EQ(s.hyperCore.GetDataCount(), 20);
    EXPECT_EQ(s.perk.GetDataCount(), 19);
    EXPECT_EQ(s.shop.GetDataCount(), 8);
    EXPECT_EQ(s.shopContainer.GetDataCount(), 8);
    EXPECT_EQ(s.achievement.GetDataCount(), 20);
    // Rows lie in enumeration order starting at 1: index 0 holds type 1 and index 7 holds type 8.
    // A swapped pair of rows would keep the count right and still fail here.
    for (int i = 0; i < s.shop.GetDataCount(); ++i)
        EXPECT_EQ(static_cast<int>(s.shop.GetData(i)->type), i + 1);
    // Counted tables: a join for each of the 25 members, a build price for 0 to 19 cores and a
    // scrap price for 1 to 20, a row for each day of the login cycle.
    EXPECT_EQ(s.crewJoinCost.GetDataCount(), 25);
    // The two price ranges overlap: 0 to 19 for building and 1 to 20 for scrapping together need
    // the rows 0 to 20, which makes 21.
    EXPECT_EQ(s.hyperCoreCost.GetDataCount(), 21);
    EXPECT_GE(s.dailyBonus.GetDataCount(), GDDailyBonus::kCycleDays);
}

TEST(SampleTablesTest, EveryEffectAndKindMemberIsUsed) {
    const auto& s = Sample();
    // Sets collapse repeats, so it doesn't matter how many rows share an effect or kind. What
    // remains is the list of distinct values, compared below with the full range of the
    // enumeration.
    std::set<int> moduleEffects, moduleGrow, moduleRare, crewSkills, crewAttack, costumes, coreEffects,
        coreCosts, perkKinds, bonusKinds;
    for (int i = 0; i < s.captainModule.GetDataCount(); ++i) {
        // This lookup takes the module's enumeration value, which starts at 1, hence i + 1. The
        // other tables in this test are read by plain row index.
        const auto* row = s.captainModule.GetData(static_cast<CaptainModuleNameDef>(i + 1));
        moduleEffects.insert(static_cast<int>(row->effect));
        moduleGrow.insert(static_cast<int>(row->growType));
        moduleRare.insert(static_cast<int>(row->rare));
    }
    for (int i = 0; i < s.crew.GetDataCount(); ++i) {
        const auto* row = s.crew.GetData(i);
        // A member carries several skill effects, so the whole array goes in; the fifteen effects
        // have to be covered by the crew together, not by one member.
        for (auto e : row->skillInfo.skillEffectArray) crewSkills.insert(static_cast<int>(e));
        crewAttack.insert(static_cast<int>(row->attackType));
        // The crew menu's colour swatches cover the first twenty members only.
        if (i < 20)
            costumes.insert(static_cast<int>(row->costumeType));
        else
            EXPECT_EQ(row->costumeType, CrewCostumeTypeDef::Unknown) << "crew " << i + 1;
    }
    for (int i = 0; i < s.hyperCore.GetDataCount(); ++i) {
        coreEffects.insert(static_cast<int>(s.hyperCore.GetData(i)->effect));
        coreCosts.insert(static_cast<int>(s.hyperCore.GetData(i)->costType));
    }
    for (int i = 0; i < s.perk.GetDataCount(); ++i)
        perkKinds.insert(static_cast<int>(s.perk.GetData(i)->type));
    for (int i = 0; i < s.dailyBonus.GetDataCount(); ++i) {
        bonusKinds.insert(static_cast<int>(s.dailyBonus.GetData(i)->type));
    }
    EXPECT_EQ(moduleEffects, Values(1, 14));
    EXPECT_EQ(moduleGrow, Values(1, 3));
    // Four rarities: the three that can be drawn, Common, Rare and Legend, plus None, which the
    // starting modules carry.
    EXPECT_EQ(moduleRare, Values(1, 4));
    EXPECT_EQ(crewSkills, Values(1, 15));
    EXPECT_EQ(crewAttack, Values(1, 3));
    // Filled from the first twenty members alone. The later ones are checked to be Unknown in the
    // loop and are kept out of the set, where they would add a value outside 1 to 2.
    EXPECT_EQ(costumes, Values(1, 2));
    EXPECT_EQ(coreEffects, Values(1, 20));
    EXPECT_EQ(coreCosts, Values(1, 4));
    EXPECT_EQ(perkKinds, Values(1, 7));
    EXPECT_EQ(bonusKinds, Values(1, 6));
}

TEST(SampleTablesTest, BandsCoverEveryLevelAndGrow) {
    const auto& s = Sample();
    // Captain and crew growth share one band layout, so pointers to both lists go through the same
    // checks.
    for (const auto* grow : {&s.captainGrow.growList(), &s.crewGrow.growList()}) {
        ASSERT_FALSE(grow->empty());
        // The first band has to start at level 1 or below, otherwise level 1 would lie before the
        // first band.
        EXPECT_LE(grow->front().level, 1);
        for (std::size_t i = 1; i < grow->size(); ++i) {
            // Start levels rise strictly, so no two bands claim the same level. Totals may stay
            // equal from one band to the next but may not fall, or a higher level could end up
            // weaker.
            EXPECT_GT((*grow)[i].level, (*grow)[i - 1].level);
            EXPECT_GE((*grow)[i].totalAmount, (*grow)[i - 1].totalAmount);
        }
    }
    // The largest attack a rule computes stays a finite number.
    const double top = s.common.captainMaxLevel() * s.captainGrow.GetGrowScale(s.common.captainMaxLevel());
    // The factor 1e6 leaves room for multipliers on top of the level's own growth. A product
    // beyond the range of double becomes infinity, which isfinite rejects.
    EXPECT_TRUE(std::isfinite(top * 1e6));
    for (int level : {1, 2, 100, s.common.crewMemoryMaxLevel()})
        EXPECT_GE(s.crewMemory.GetGrowScale(level), 1);
    for (int level : {1, 25, 2500}) EXPECT_GE(s.captainMemory.GetGrowScale(level), 1);
}

TEST(SampleTablesTest, PerLevelArraysReachTheirMaximumLevels) {
    const auto& s = Sample();
    for (int t = 1; t <= 7; ++t) {
        const auto* row = s.captainCommand.GetData(static_cast<CaptainCommandDef>(t));
        const auto levels = static_cast<std::size_t>(row->maxLevel);
        // Arrays may be longer than maxLevel but not shorter: a command with maximum level 5 needs
        // at least five values, five sp entries and five prices.
        EXPECT_GE(row->valueArray.size(), levels) << t;
        EXPECT_GE(row->spArray.size(), levels) << t;
        EXPECT_GE(row->moneyArray.size(), levels) << t;
        // is_sorted accepts equal neighbours, so a price may repeat from one level to the next but
        // not drop.
        EXPECT_TRUE(std::is_sorted(row->moneyArray.begin(), row->moneyArray.end())) << t;
        EXPECT_LE(row->unlockLevel, s.common.captainMaxLevel());
    }
    // Jamming lowers enemy life by a percentage, so it stays below 100 at every level.
    const auto* jamming = s.captainCommand.GetData(CaptainCommandDef::CaptainCmd_Jamming);
    // Testing the largest entry covers the whole array, whatever order its values are in.
    EXPECT_LT(*std::max_element(jamming->valueArray.begin(), jamming->valueArray.end()), 100);

    for (int i = 0; i < s.captainSkill.GetDataCount(); ++i) {
        const auto* row = s.captainSkill.GetData(i);
        EXPECT_GE(row->maxSkillLevel, 1) << i;
        EXPECT_GE(row->costArray.size(), static_cast<std::size_t>(row->maxSkillLevel)) << i;
    }

    // The crew rules' skill steps unlock at these levels; each reachable one reads the member's skill
    // arrays at its index.
    const int skillStepLevels[] = {20, 40, 60, 100, 200, 300, 500, 700, 1000, 2000};
    std::size_t reachable = 0;
    // The comparison adds 0 or 1, so this counts the steps at or below the crew's maximum level. A
    // maximum of 1000 would give 9, and 2000 or more gives 10.
    for (int level : skillStepLevels) reachable += level <= s.common.crewMaxLevel();
    for (int i = 0; i < s.crew.GetDataCount(); ++i) {
        const auto& skill = s.crew.GetData(i)->skillInfo;
        // The three arrays are read with the same step index, so each needs an entry for every
        // reachable step; one short array is enough to break a step.
        EXPECT_GE(skill.skillEffectArray.size(), reachable) << i;
        EXPECT_GE(skill.valueArray.size(), reachable) << i;
        EXPECT_GE(skill.nameLabelArray.size(), reachable) << i;
        EXPECT_LE(s.crew.GetData(i)->maxLevel, s.common.crewMaxLevel());
    }
}

TEST(SampleTablesTest, EveryModulePoolCanBeDrawnFrom) {
    const auto& m = Sample().captainModule;
    // The fifteen pools in category order, Common, Rare and Legend each.
    const GDCaptainModule::Data* (GDCaptainModule::*const picks[])() const = {
        &GDCaptainModule::GetRandomBlaster_Common, &GDCaptainModule::GetRandomBlaster_Rare,
        &GDCaptainModule::GetRandomBlaster_Legend, &GDCaptainModule::GetRandomBullet_Common,
        &GDCaptainModule::GetRandomBullet_Rare,    &GDCaptainModule::GetRandomBullet_Legend,
        &GDCaptainModule::GetRandomHead_Common,    &GDCaptainModule::GetRandomHead_Rare,
        &GDCaptainModule::GetRandomHead_Legend,    &GDCaptainModule::GetRandomBody_Common,
        &GDCaptainModule::GetRandomBody_Rare,      &GDCaptainModule::GetRandomBody_Legend,
        &GDCaptainModule::GetRandomPouch_Common,   &GDCaptainModule::GetRandomPouch_Rare,
        &GDCaptainModule::GetRandomPouch_Legend,
    };
    int p = 0;
    // The index p encodes the expected pool: p / 3 gives the category and p % 3 the rarity. For p
    // = 7, GetRandomHead_Rare, that is category 7 / 3 + 1 = 3 and rarity Common + 1. Reordering
    // the list above breaks this link.
    for (auto pick : picks) {
        const auto* row = (m.*pick)();
        // A null row means the pool is empty or was not filled by the set-up. The assertion has to
        // stop the test here, since the next lines read through the pointer.
        ASSERT_NE(row, nullptr) << p;
        EXPECT_EQ(static_cast<int>(row->category), p / 3 + 1) << p;
        EXPECT_EQ(static_cast<int>(row->rare), p % 3 + static_cast<int>(CaptainModuleRareDef::Common)) << p;
        ++p;
    }
    // Each slot's _000 module is the starting module: no rarity, so never drawn.
    for (auto start :
         {CaptainModuleNameDef::Blaster_000, CaptainModuleNameDef::Bullet_000, CaptainModuleNameDef::Head_000,
          CaptainModuleNameDef::Body_000, CaptainModuleNameDef::Pouch_000}) {
        EXPECT_EQ(m.GetData(start)->rare, CaptainModuleRareDef::None);
    }
    // A row's slot matches its name.
    for (int v = 1; v <= 76; ++v) {
        const auto* row = m.GetData(static_cast<CaptainModuleNameDef>(v));
        // The name values form consecutive blocks per slot: 1 to 15, 16 to 28, 29 to 44, 45 to 60
        // and 61 to 76. So 28 is still category 2 and 29 is the first of category 3. Adding a
        // module inside a block shifts the limits after it.
        const int category = v <= 15 ? 1 : v <= 28 ? 2 : v <= 44 ? 3 : v <= 60 ? 4 : 5;
        EXPECT_EQ(static_cast<int>(row->category), category) << row->name;
    }
}

TEST(SampleTablesTest, FriendshipsAreMutualAndSkillsFormOneTree) {
    const auto& s = Sample();
    for (int i = 0; i < s.crewFriend.GetDataCount(); ++i) {
        const auto* row = s.crewFriend.GetData(i);
        EXPECT_GE(row->count(), 1) << i;
        for (const auto& f : row->friendData) {
            const auto* other = s.crewFriend.GetData(f.crewNameType);
            // A friend entry naming a member without a row of its own ends the test before the
            // pointer is used.
            ASSERT_NE(other, nullptr);
            const bool mutual =
                std::any_of(other->friendData.begin(), other->friendData.end(),
                            [&](const auto& back) { return back.crewNameType == row->nameType; });
            // If A lists B, B's list must name A. The unlock levels of the two directions are not
            // compared, so they may differ.
            EXPECT_TRUE(mutual) << row->name << " and " << f.crewName;
            EXPECT_GE(f.unlockLevel, 1);
        }
    }
    // Every skill but the first is opened by exactly one earlier skill.
    std::multiset<int> opened;
    // A multiset keeps repeats, so a skill opened by two different leads counts 2 and fails below;
    // a plain set would hide that.
    for (int i = 0; i < s.captainSkill.GetDataCount(); ++i) {
        for (auto lead : s.captainSkill.GetData(i)->leadSkills) opened.insert(static_cast<int>(lead));
    }
    for (int v = 2; v <= 18; ++v) EXPECT_EQ(opened.count(v), 1u) << v;
    // Skill 1 is the root: no other skill leads to it, so it has to be available from the start.
    EXPECT_EQ(opened.count(1), 0u);
}

TEST(SampleTablesTest, CostsGrowWithProgress) {
    const auto& s = Sample();
    for (int n = 1; n < s.crewJoinCost.GetDataCount(); ++n) {
        const auto* row = s.crewJoinCost.GetData(n);
        const auto* before = s.crewJoinCost.GetData(n - 1);
        // The mineral price must rise with each join, while the starting level may stay the same
        // for several joins in a row.
        EXPECT_GT(row->needMineral, before->needMineral) << n;
        EXPECT_GE(row->initialLevel, before->initialLevel) << n;
        EXPECT_GE(row->initialLevel_H, row->initialLevel) << n;
    }
    // The first builds share the one circuit a warp from stage 100 pays; later ones cost more.
    for (int n = 1; n < 20; ++n) {
        EXPECT_GE(s.hyperCoreCost.GetNeedCircuitNum(n), s.hyperCoreCost.GetNeedCircuitNum(n - 1)) << n;
    }
    // The loop above accepts equal neighbours and would pass a completely flat table; this line
    // requires a real rise between the first and the last build.
    EXPECT_GT(s.hyperCoreCost.GetNeedCircuitNum(19), s.hyperCoreCost.GetNeedCircuitNum(0));
    for (int i = 0; i < s.achievement.GetDataCount(); ++i) {
        const auto& goals = s.achievement.GetData(i)->valueArray;
        EXPECT_TRUE(std::is_sorted(goals.begin(), goals.end())) << i;
        // With the goals in ascending order, a positive first goal makes all of them positive.
        EXPECT_GT(goals.front(), 0) << i;
    }
    // The last stage's goal can be met exactly.
    EXPECT_EQ(s.achievement.GetData(AchievementTypeDef::StageCount)->valueArray.back(),
              s.common.stageMaxCount());
    for (int i = 0; i < s.shopContainer.GetDataCount(); ++i) {
        for (const auto& band : s.shopContainer.GetData(i)->containerData) {
            // The total is stored beside its parts, so the two can drift apart when a row is
            // edited. A band of 1 legend, 2 rare and 3 normal modules, 2 skill points, 1 memory
            // and 1 perk must state 10.
            EXPECT_EQ(band.totalNum, band.moduleLegendNum + band.moduleRareNum + band.moduleNormalNum +
                                         band.skillPointNum + band.memoryNum + band.perkNum);
        }
    }
}

}  // namespace
