/*
 * Exercises the achievement rules: levels held in a save record, progress read from the play log,
 * and a flag telling that some reward can be collected. A level counts the tiers already
 * collected, so it also picks the next target and the next reward. The levels, the flag, its timer
 * and the play log are shared static state, so tests load or reset a record first and then set the
 * counters they need. Counters do not touch the flag themselves: UpdateCompleteMission refreshes
 * it at once, while Update re-checks once a second and can only raise it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RulesFixture.h"
#include "engine/core/Time.h"
#include "rules/GRAchievement.h"
#include "rules/GRPlaylog.h"
#include "rules/save/SDAchievement.h"

namespace {

using zuGame::AchievementTypeDef;
using zuGame::GRAchievement;
using zuGame::GRPlaylog;
using zuGame::SDAchievement;

class GRAchievementTest : public rulestest::RulesFixture {
protected:
    // Builds a fresh record, changes one level and loads it, which replaces the whole set of
    // levels: one set by an earlier call does not survive. The load also clears the flag and
    // restarts the timer.
    static void SetLevel(AchievementTypeDef _type, int _level) {
        SDAchievement record;
        (*record.m_achievements)[static_cast<int>(_type)] = _level;
        record.Load();
    }
    // Reset acts on the game's own state as well as on the record, so the local record can go out
    // of scope straight away.
    static void NewGame() {
        SDAchievement record;
        record.Reset();
    }
};

// The 4 put in the record beforehand must not reach the game: Reset has to write zeros and not
// pass on what the record held.
TEST_F(GRAchievementTest, NewGameHasEveryLevelAtZero) {
    SDAchievement record;
    (*record.m_achievements)[3] = 4;
    record.Reset();
    for (int i = 0; i < GRAchievement::kAchievementNum; ++i) EXPECT_EQ(GRAchievement::achievements()[i], 0);
    // Types past either end of the range read as level 0.
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::Max), 0);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(static_cast<AchievementTypeDef>(-1)), 0);
}

TEST_F(GRAchievementTest, MissingLevelsAreCreatedAndLoadAsANewGame) {
    SDAchievement record;
    // Stands for a save without the levels: the pointer is null when Load is called, and the load
    // must still give zeros.
    record.m_achievements.reset();
    record.Load();
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 0);
    record.CheckLoadData();
    // Fatal, because the loop below dereferences the list.
    ASSERT_TRUE(record.m_achievements);
    for (int level : *record.m_achievements) EXPECT_EQ(level, 0);
}

TEST_F(GRAchievementTest, SaveThenLoadKeepsEveryLevelEvenAboveFive) {
    SDAchievement original;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::EnemyKill)] = 2;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::LoginDay)] = 5;
    (*original.m_achievements)[static_cast<int>(AchievementTypeDef::WarpUseNum)] = 7;
    // Load carries the record into the game and Save copies the game back into a record, so the
    // pair makes a full round trip through the shared state.
    original.Load();
    SDAchievement saved;
    saved.Save();
    EXPECT_EQ(saved.m_achievements, original.m_achievements);
    // The second pass shows that loading replaces the levels and does not add to them. The 7 shows
    // that neither direction cuts a level down to five.
    for (int load = 0; load < 2; ++load) {
        saved.Load();
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 2);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::LoginDay), 5);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::WarpUseNum), 7);
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::BossKill), 0);
    }
}

TEST_F(GRAchievementTest, ProgressIsReadLiveFromThePlayLog) {
    using Set = void (*)(double);
    // One row per achievement. The setters take a double so that one function pointer type fits
    // them all; those for whole-number counters cast it to int.
    struct Case {
        AchievementTypeDef type;
        Set set;
    };
    const Case cases[] = {
        {AchievementTypeDef::EnemyKill, [](double v) { GRPlaylog::enemyDeadNum(static_cast<int>(v)); }},
        {AchievementTypeDef::BossKill, [](double v) { GRPlaylog::bossDeadNum(static_cast<int>(v)); }},
        {AchievementTypeDef::StageCount, [](double v) { GRPlaylog::maxStageNo(static_cast<int>(v)); }},
        {AchievementTypeDef::CrewUnlockNum,
         [](double v) { GRPlaylog::maxCrewUnlockNum(static_cast<int>(v)); }},
        {AchievementTypeDef::CrewTotalAtk, [](double v) { GRPlaylog::maxCrewAtk(v); }},
        {AchievementTypeDef::CrewMaxLevel, [](double v) { GRPlaylog::maxCrewLevel(static_cast<int>(v)); }},
        {AchievementTypeDef::CrewComboNum, [](double v) { GRPlaylog::crewComboNum(static_cast<int>(v)); }},
        {AchievementTypeDef::BondsTotalLevel,
         [](double v) { GRPlaylog::collectMermoryNum(static_cast<int>(v)); }},
        {AchievementTypeDef::CriticalHitCount,
         [](double v) { GRPlaylog::criticalHitNum(static_cast<int>(v)); }},
        {AchievementTypeDef::CaptainCmdUseNum,
         [](double v) { GRPlaylog::useCaptainCommandNum(static_cast<int>(v)); }},
        {AchievementTypeDef::WarpUseNum, [](double v) { GRPlaylog::useWarpNum(static_cast<int>(v)); }},
        {AchievementTypeDef::PerkUseNum, [](double v) { GRPlaylog::usePerkNum(static_cast<int>(v)); }},
        {AchievementTypeDef::MineralCollect, [](double v) { GRPlaylog::collectMineralNum(v); }},
        {AchievementTypeDef::CaptainModuleCollect,
         [](double v) { GRPlaylog::collectModuleNum(static_cast<int>(v)); }},
        {AchievementTypeDef::SkillPointCollect,
         [](double v) { GRPlaylog::collectSkillPointNum(static_cast<int>(v)); }},
        {AchievementTypeDef::CircuitCollect, [](double v) { GRPlaylog::collectCircuitNum(v); }},
        {AchievementTypeDef::HyperCoreCollect,
         [](double v) { GRPlaylog::collectHyperCoreNum(static_cast<int>(v)); }},
        {AchievementTypeDef::UFOPresent,
         [](double v) { GRPlaylog::recieveUFOPresentNum(static_cast<int>(v)); }},
        {AchievementTypeDef::SNSUploadNum, [](double v) { GRPlaylog::snsUploadNum(static_cast<int>(v)); }},
        {AchievementTypeDef::LoginDay, [](double v) { GRPlaylog::loginDay(static_cast<int>(v)); }},
    };
    // The inner loop expects 0 from each other achievement, so all the counters have to start
    // there.
    for (const Case& c : cases) c.set(0);
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        // The type is added to make each value unique: a getter wired to the wrong counter then
        // fails on the row being set as well as on its own.
        c.set(1000 + type);
        // Each achievement reads its own field and no other.
        for (int other = 1; other < GRAchievement::kAchievementNum; ++other) {
            // Checks the full grid of types: the one just set must show its value and the rest 0,
            // which catches two achievements sharing a counter.
            EXPECT_EQ(GRAchievement::GetProgressValue(static_cast<AchievementTypeDef>(other)),
                      other == type ? 1000 + type : 0)
                << type << "/" << other;
        }
        // Back to zero, or this value would show up as a stray reading in the next round.
        c.set(0);
    }
    // Too large for any integer type or a float, so progress has to stay a double all the way.
    GRPlaylog::collectMineralNum(2.5e40);
    EXPECT_EQ(GRAchievement::GetProgressValue(AchievementTypeDef::MineralCollect), 2.5e40);
    // The two markers around the real types have no counter and read as 0.
    EXPECT_EQ(GRAchievement::GetProgressValue(AchievementTypeDef::Unknown), 0);
    EXPECT_EQ(GRAchievement::GetProgressValue(AchievementTypeDef::Max), 0);
}

TEST_F(GRAchievementTest, ATierIsReadyOnceItsTargetIsReached) {
    // Enemy kills: targets 100, 1000, 10000, 100000, 1M.
    struct Case {
        // The level selects the target: at level 1 the first tier is collected, so 1000 is the one
        // that counts. The rows sit one kill below a target and exactly on it, which shows that
        // reaching it is enough.
        int level;
        int kills;
        bool ready;
    };
    const Case cases[] = {
        {0, 99, false},
        {0, 100, true},
        {1, 999, false},
        {1, 1000, true},
        {4, 999'999, false},
        {4, 1'000'000, true},
        // Every tier collected, or a saved level above that: never ready.
        {5, 2'000'000'000, false},
        {7, 2'000'000'000, false},
    };
    for (const Case& c : cases) {
        // A fresh level on each pass, so no row depends on the one before.
        SetLevel(AchievementTypeDef::EnemyKill, c.level);
        GRPlaylog::enemyDeadNum(c.kills);
        EXPECT_EQ(GRAchievement::HasCompleteMission(AchievementTypeDef::EnemyKill), c.ready)
            << c.level << "/" << c.kills;
        // The form without an argument searches the achievements and returns the ready one, or
        // Unknown when there is none. It must agree with the direct question above.
        EXPECT_EQ(GRAchievement::HasCompleteMission(),
                  c.ready ? AchievementTypeDef::EnemyKill : AchievementTypeDef::Unknown)
            << c.level << "/" << c.kills;
    }
    EXPECT_FALSE(GRAchievement::HasCompleteMission(AchievementTypeDef::Unknown));
    EXPECT_FALSE(GRAchievement::HasCompleteMission(AchievementTypeDef::Max));
}

TEST_F(GRAchievementTest, RewardsFollowTheOpenTierAndLevelsStopAtFive) {
    // Login days pay 5, 10, 20, 30 and 50 batteries.
    const int rewards[] = {5, 10, 20, 30, 50, 0};
    SetLevel(AchievementTypeDef::LoginDay, 0);
    // Runs one step past the last reward: at level 5 there is nothing left to pay, so the table
    // needs its sixth entry of 0.
    for (int level = 0; level <= GRAchievement::kMaxLevel; ++level) {
        EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::LoginDay), level);
        EXPECT_EQ(GRAchievement::GetBatteryNum(AchievementTypeDef::LoginDay), rewards[level]) << level;
        // LevelUp returns the level after the call: 1 from level 0, 5 from level 4, and still 5
        // from level 5.
        EXPECT_EQ(GRAchievement::LevelUp(AchievementTypeDef::LoginDay), std::min(level + 1, 5));
    }
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::LoginDay), 5);
    // A saved level above five is never lowered.
    SetLevel(AchievementTypeDef::WarpUseNum, 7);
    // The cap stops further growth but does not pull a higher level down to five.
    EXPECT_EQ(GRAchievement::LevelUp(AchievementTypeDef::WarpUseNum), 7);
    EXPECT_EQ(GRAchievement::GetBatteryNum(AchievementTypeDef::WarpUseNum), 0);
    // Unknown gains no level from the call, as the next line confirms.
    EXPECT_EQ(GRAchievement::LevelUp(AchievementTypeDef::Unknown), 0);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::Unknown), 0);
    EXPECT_EQ(GRAchievement::GetBatteryNum(AchievementTypeDef::Unknown), 0);
}

TEST_F(GRAchievementTest, ANegativeSavedLevelReadsAsZero) {
    // A level of -3 opens the first tier, as 0 does: 100 kills make it ready and it pays 5.
    SetLevel(AchievementTypeDef::EnemyKill, -3);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 0);
    GRPlaylog::enemyDeadNum(100);
    EXPECT_EQ(GRAchievement::HasCompleteMission(), AchievementTypeDef::EnemyKill);
    EXPECT_EQ(GRAchievement::GetBatteryNum(AchievementTypeDef::EnemyKill), 5);
}

// The mission menu's collect: reward of the open tier, one level more, then the flag refreshed.
int Collect(AchievementTypeDef _type) {
    // Read before LevelUp, because the reward goes by the current level. The other way round, the
    // first enemy-kill collect would pay the second tier's 10 in place of 5.
    const int batteries = GRAchievement::GetBatteryNum(_type);
    GRAchievement::LevelUp(_type);
    GRPlaylog::clearMissionNum(GRPlaylog::clearMissionNum() + 1);
    // Comes last, so that the flag reflects the raised level. Update never lowers the flag, so
    // without this call it would stay up after the last collect.
    GRAchievement::UpdateCompleteMission();
    return batteries;
}

TEST_F(GRAchievementTest, AnAchievementPastTwoTargetsIsCollectedTierByTier) {
    NewGame();
    // 1500 kills pass the targets of 100 and 1000 but not 10000, so exactly two collects are due.
    GRPlaylog::enemyDeadNum(1500);
    GRAchievement::UpdateCompleteMission();
    EXPECT_TRUE(GRAchievement::hasCompleteMission());
    EXPECT_EQ(Collect(AchievementTypeDef::EnemyKill), 5);
    // The first collect leaves the flag up, since at level 1 the target of 1000 is also met.
    EXPECT_TRUE(GRAchievement::hasCompleteMission());
    EXPECT_EQ(GRAchievement::HasCompleteMission(), AchievementTypeDef::EnemyKill);
    EXPECT_EQ(Collect(AchievementTypeDef::EnemyKill), 10);
    EXPECT_EQ(GRAchievement::GetAchievementLevel(AchievementTypeDef::EnemyKill), 2);
    EXPECT_FALSE(GRAchievement::hasCompleteMission());
}

TEST_F(GRAchievementTest, TheEarliestReadyRowWinsAndTheFlagClearsWithTheLastCollect) {
    NewGame();
    GRPlaylog::loginDay(1);
    GRPlaylog::enemyDeadNum(100);
    // Both achievements are ready here, and the search returns the enemy kills first. The login
    // days come up once the kills are collected.
    EXPECT_EQ(GRAchievement::HasCompleteMission(), AchievementTypeDef::EnemyKill);
    GRAchievement::UpdateCompleteMission();
    Collect(AchievementTypeDef::EnemyKill);
    // At level 1 the 100 kills fall short of 1000, so it is the login day alone that keeps the
    // flag up.
    EXPECT_TRUE(GRAchievement::hasCompleteMission());
    EXPECT_EQ(GRAchievement::HasCompleteMission(), AchievementTypeDef::LoginDay);
    Collect(AchievementTypeDef::LoginDay);
    EXPECT_FALSE(GRAchievement::hasCompleteMission());
    EXPECT_EQ(GRPlaylog::clearMissionNum(), 2);
}

TEST_F(GRAchievementTest, TheReCheckRunsOnceASecondOnUnscaledTime) {
    NewGame();
    GRPlaylog::bossDeadNum(10);
    // 1.0 -> 0.7 -> 0.4 -> 0.1 -> 0: the fourth frame re-checks, even while the game is paused.
    engine::Time::SetTimeScale(0);
    for (int frame = 1; frame <= 4; ++frame) {
        Step(1, 0.3f);
        // Fed with the unscaled frame time, which still runs at a time scale of 0; the scaled one
        // would leave the timer standing.
        GRAchievement::Update(engine::Time::unscaledDeltaTime());
        EXPECT_EQ(GRAchievement::hasCompleteMission(), frame == 4) << frame;
    }
    // The timer restarted at one second; the flag never falls by itself.
    GRPlaylog::bossDeadNum(0);
    // Eight steps of 0.3 take in two more re-checks, on the fourth and the eighth. Both find
    // nothing ready and leave the flag up.
    for (int frame = 0; frame < 8; ++frame) GRAchievement::Update(0.3f);
    EXPECT_TRUE(GRAchievement::hasCompleteMission());
}

TEST_F(GRAchievementTest, TheReCheckWaitsAFullSecondAfterItRan) {
    NewGame();
    // Uses up the whole first second while nothing is ready, so the timer starts again from one
    // second.
    GRAchievement::Update(1.0f);
    GRPlaylog::snsUploadNum(1);
    // Half a second is left on the timer, so the upload just logged goes unnoticed until the next
    // step brings it to 0.
    GRAchievement::Update(0.5f);
    EXPECT_FALSE(GRAchievement::hasCompleteMission());
    GRAchievement::Update(0.5f);
    EXPECT_TRUE(GRAchievement::hasCompleteMission());
}

TEST_F(GRAchievementTest, ALoadStartsTheFlagAndTimerAfresh) {
    // With the saved level of 1 the next target is 1000, so 100 kills are not ready and only the
    // line that sets the flag by hand can raise it.
    GRPlaylog::enemyDeadNum(100);
    SDAchievement saved;
    (*saved.m_achievements)[static_cast<int>(AchievementTypeDef::EnemyKill)] = 1;
    for (int load = 0; load < 2; ++load) {
        saved.Load();
        GRAchievement::hasCompleteMission(true);
        // Half the second is spent before the second load, which has to give it back.
        GRAchievement::Update(0.5f);
        saved.Load();
        EXPECT_FALSE(GRAchievement::hasCompleteMission());
        // Leaves 0.5 on a restarted timer. Had the load kept the old one, it would run out here,
        // start again, and still be at about 0.5 after the two short steps below, with the flag
        // down.
        GRAchievement::Update(0.5f);
        GRPlaylog::enemyDeadNum(1000);
        GRAchievement::Update(0.49f);
        EXPECT_FALSE(GRAchievement::hasCompleteMission()) << load;
        GRAchievement::Update(0.01f);
        EXPECT_TRUE(GRAchievement::hasCompleteMission()) << load;
        // Back below the target for the second pass, which begins with the flag up and has to see
        // the load clear it.
        GRPlaylog::enemyDeadNum(100);
    }
}

}  // namespace
