#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "rules/GRAchievement.h"
#include "rules/save/SDAchievement.h"

namespace {

using zuGame::AchievementTypeDef;
using zuGame::GRAchievement;
using zuGame::SDAchievement;

using GRAchievementTest = rulestest::RulesFixture;

TEST_F(GRAchievementTest, NewGameHasEveryLevelAtZero) {
    SDAchievement record;
    (*record.m_achievements)[3] = 4;
    record.Reset();
    for (int i = 0; i < GRAchievement::kAchievementNum; ++i) EXPECT_EQ(GRAchievement::achievements()[i], 0);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::Max), 0);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(static_cast<AchievementTypeDef>(-1)), 0);
}

TEST_F(GRAchievementTest, MissingLevelsAreCreatedAndLoadAsANewGame) {
    SDAchievement record;
    record.m_achievements.reset();
    record.Load();
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 0);
    record.CheckLoadData();
    ASSERT_TRUE(record.m_achievements);
    for (int level : *record.m_achievements) EXPECT_EQ(level, 0);
}

TEST_F(GRAchievementTest, SaveThenLoadKeepsEveryLevelEvenAboveFive) {
    SDAchievement original;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::EnemyKill)] = 2;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::LoginDay)] = 5;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::WarpUseNum)] = 7;
    original.Load();
    SDAchievement saved;
    saved.Save();
    EXPECT_EQ(saved.m_achievements, original.m_achievements);
    for (int load = 0; load < 2; ++load) {
        saved.Load();
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 2);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::LoginDay), 5);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::WarpUseNum), 7);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::BossKill), 0);
    }
}

}  // namespace
