/*
 * Checks the stage rules of GRStage: tap countdown, enemy and boss life, minerals, enemy counts,
 * warp results, stage names and item drops. GRStage keeps its state in statics, so a test first
 * sets the stage, the warp count and the owned cores, skills or perks, often by filling a save
 * record and loading it, and then asks for the result. Hit-box bounds, the current enemy's kind,
 * drops and sounds go through a stage double, which answers from its fields and records the calls.
 * Random results are drawn many times and checked against their limits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "data/CaptainCommandDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/CrewSkillEffectDef.h"
#include "data/PerkEffectDef.h"
#include "data/PerkEffectNameDef.h"
#include "data/SoundDataID.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "rules/GRHyperCore.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCaptain.h"
#include "rules/save/SDCaptainSkill.h"
#include "rules/save/SDHyperCore.h"
#include "rules/save/SDPerk.h"
#include "rules/save/SDStage.h"

namespace {

using engine::Vector3;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::SDStage;
using Bonus = GRStage::MineralBonus;
using Roll = GRStage::LifeRoll;

// Each mineral form takes only its own argument types: no bool or number picks another form.
template <class A, class B>
concept EnemyMineralTakes = requires(A a, B b) {
    // Two-argument calls cover two forms: a given life with the bonus choice, or the bonus choice
    // with the roll, where the life is worked out from the current stage.
    GRStage::ComputeEnemyMineral(a, b);
};
template <class... A>
concept BossMineralTakes = requires(A... a) {
    GRStage::ComputeBossMineral(a...);
};
// These checks run at compile time, so a wrong overload stops the build. An int is welcome as a
// life because it converts to double.
static_assert(EnemyMineralTakes<double, Bonus> && EnemyMineralTakes<int, Bonus>);
static_assert(EnemyMineralTakes<Bonus, Roll>);
// A bool would also convert to double, and true would quietly become a life of 1. Such calls must
// not compile.
static_assert(!EnemyMineralTakes<bool, Bonus> && !EnemyMineralTakes<bool, bool>);
static_assert(!EnemyMineralTakes<double, bool> && !EnemyMineralTakes<Bonus, bool>);
static_assert(BossMineralTakes<double, Bonus> && BossMineralTakes<Bonus>);
// A boss life on its own is refused too: the caller has to say whether the bonus applies.
static_assert(!BossMineralTakes<bool, Bonus> && !BossMineralTakes<bool> && !BossMineralTakes<double>);

// Has no behaviour; its address serves as the key under which the stage double finds the bounds.
class HitBox : public engine::Behaviour {};

class GRStageTest : public rulestest::RulesFixture {
protected:
    // Owns the first _num cores at the given level.
    static void OwnHyperCores(int _num, int _level = 1) {
        // Loading replaces the owned cores and does not add to them, so calling this with 0 takes
        // away those of an earlier case.
        zuGame::SDHyperCore record;
        for (int i = 0; i < _num; ++i) {
            (*record.m_hyperCoreDatas)[i].m_level = _level;
            // Core types count from 1 while the level table counts from 0, so entry i belongs to
            // type i + 1.
            record.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(i + 1));
        }
        record.Load();
    }

    // The first run is told by a warp count of 0; a single warp ends it.
    static void Warped(bool _warped) { GRPlaylog::useWarpNum(_warped ? 1 : 0); }

    static void SetSkillLevel(zuGame::CaptainSkillEffectDef _type, int _level) {
        // Each call starts from a reset record, so only the given skill has a level set here and
        // an earlier call's level is gone.
        zuGame::SDCaptainSkill record;
        record.Reset();
        (*record.m_captainSkillDatas)[static_cast<int>(_type) - 1].m_level = _level;
        record.Load();
    }

    // Runs the HalfEnemyNum or MineralDrop perk for ten minutes from now.
    static void RunPerk(zuGame::PerkEffectDef _effect, zuGame::PerkEffectNameDef _name) {
        zuGame::SDPerk record;
        zuGame::SDPerk::PerkEffect& slot = (*record.m_perkEffectDatas)[static_cast<int>(_effect) - 1];
        // The end is a point on the game clock, not a remaining time, so a test that moved the
        // clock on by ten minutes would end the perk.
        slot.m_endTime = CurrentTime().Add(engine::TimeSpan::FromSeconds(600));
        slot.m_nameType = _name;
        slot.m_effectType = _effect;
        record.Load();
        record.PostLoad();
    }

    // A hit box the stage double knows the bounds of.
    engine::Ref<engine::Component> MakeBox(Vector3 _min, Vector3 _max) {
        HitBox* box = engine::GameObject::Create("hitBox")->AddComponent<HitBox>();
        // GRStage learns the bounds only by asking the stage, so a box without this entry would
        // have none to give.
        stage.boxBounds[box] = {_min, _max};
        return engine::Ref<engine::Component>(box);
    }
};

TEST_F(GRStageTest, NewGameStartsAtTheFirstEnemyOfStageOne) {
    SDStage record;
    record.Reset();
    record.PostLoad();
    EXPECT_EQ(GRStage::stageNo(), 1);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_FALSE(GRStage::leavedBoss());
    // The countdown is drawn at random, so only the limits of the normal draw can be checked.
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 6);
    EXPECT_LE(GRStage::remainEnemyDropItemTouhCount(), 14);
}

TEST_F(GRStageTest, TapCountdownIsShorterDuringTapFever) {
    for (const bool fever : {false, true}) {
        GRStage::tapFever(fever);
        const int low = fever ? 1 : 6;
        const int high = fever ? 4 : 14;
        bool sawLow = false, sawHigh = false;
        // Both limits belong to the range. With nine values drawn evenly, the chance that 400
        // draws miss a given end is (8/9)^400, far below one in a billion.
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

TEST_F(GRStageTest, AnActiveMineralRockTakesThreeToSixTapsOutsideTapFever) {
    struct Case {
        bool fever, active, rock;
        int low, high;
    };
    // The short range for a rock needs both flags: a rock that is not active counts as a normal
    // enemy. Tap fever comes before the rock, so the last case gives 1 to 4 and not 3 to 6.
    const Case cases[] = {
        {false, true, true, 3, 6},
        {false, false, true, 6, 14},
        {false, true, false, 6, 14},
        {true, true, true, 1, 4},
    };
    for (const Case& c : cases) {
        // The draw takes no arguments; it asks the stage about the current enemy, so the double
        // has to be set before it.
        stage.enemyActive = c.active;
        stage.enemyMineorite = c.rock;
        GRStage::tapFever(c.fever);
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 400; ++i) {
            GRStage::UpdateEnemyDropItemTouhCount();
            const int n = GRStage::remainEnemyDropItemTouhCount();
            ASSERT_GE(n, c.low) << c.fever << c.active << c.rock;
            ASSERT_LE(n, c.high) << c.fever << c.active << c.rock;
            sawLow |= n == c.low;
            sawHigh |= n == c.high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << c.fever << c.active << c.rock;
    }
}

TEST_F(GRStageTest, RegisteringAMineralRockRedrawsTheCountdown) {
    stage.enemyActive = true;
    stage.enemyMineorite = true;
    // 20 is outside both the rock's range and the normal one, so a redraw cannot be mistaken for
    // the old value.
    GRStage::remainEnemyDropItemTouhCount(20);
    GRStage::SetSpawnEnemy(nullptr, MakeBox({0, 0, 0}, {1, 1, 0}), MakeBox({0, 0, 0}, {1, 1, 0}));
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 3);
    EXPECT_LE(GRStage::remainEnemyDropItemTouhCount(), 6);

    // The enemy stays active; only its kind changes, so the kind alone decides about the redraw.
    stage.enemyMineorite = false;
    GRStage::remainEnemyDropItemTouhCount(20);
    GRStage::SetSpawnEnemy(nullptr, MakeBox({0, 0, 0}, {1, 1, 0}), MakeBox({0, 0, 0}, {1, 1, 0}));
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), 20) << "other enemies keep the countdown";
}

TEST_F(GRStageTest, SaveThenLoadGivesTheSameRunEachTime) {
    GRStage::stageNo(37);
    GRStage::enemyNo(4);
    GRStage::leavedBoss(true);
    SDStage record;
    record.Save();
    for (int load = 0; load < 2; ++load) {
        // Other values go in before each load, so the load has to bring the saved ones back. The
        // second round shows that loading does not use up the record.
        GRStage::stageNo(2);
        GRStage::enemyNo(9);
        GRStage::leavedBoss(false);
        record.Load();
        EXPECT_EQ(GRStage::stageNo(), 37);
        EXPECT_EQ(GRStage::enemyNo(), 4);
        EXPECT_TRUE(GRStage::leavedBoss());
    }
}

TEST_F(GRStageTest, ALoadedStageOutsideThePlayableRangeIsBroughtInside) {
    struct Case {
        int stage, enemy, expectedStage, expectedEnemy;
    };
    // The sample data's last stage is 2001.
    const Case cases[] = {{0, 0, 1, 1}, {-5, -3, 1, 1}, {2001, 7, 2001, 7}, {5000, 2, 2001, 2}};
    // The stage is held between 1 and the last stage. The enemy number has only the lower limit
    // here: 7 is kept, and 2 stays 2 when stage 5000 is cut to 2001.
    for (const Case& c : cases) {
        SDStage record;
        record.m_stageNo = c.stage;
        record.m_enemyNo = c.enemy;
        record.Load();
        EXPECT_EQ(GRStage::stageNo(), c.expectedStage) << c.stage;
        EXPECT_EQ(GRStage::enemyNo(), c.expectedEnemy) << c.enemy;
    }
}

TEST_F(GRStageTest, WarpKeepsAShareOfTheStageByHyperCoresOwned) {
    struct Case {
        int stage, cores, expected;
    };
    // The share is 5 percent without cores, 10 from one core, 20 from four, then 30, 40, 50 and 60
    // at 8, 12, 16 and 20. Fractions are cut, so 20 percent of 33 is 6.6 and gives 6, but the
    // result is at least 1: 5 percent of 7 is 0.35.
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
        // Takes away the core that the previous case loaded; without this the plain value would
        // include its bonus.
        OwnHyperCores(0);
        EXPECT_EQ(GRStage::ComputeWarpCircuitNum(c.stage), c.plain) << "stage " << c.stage;
        zuGame::SDHyperCore record;
        (*record.m_hyperCoreDatas)[19].m_level = 4;
        // The level alone is not the whole setup: the core is also entered as owned, at type 20
        // for table entry 19.
        record.m_hyperCoreList->push_back(zuGame::HyperCoreTypeDef::HyperCore_020);
        record.Load();
        EXPECT_EQ(GRStage::ComputeWarpCircuitNum(c.stage), c.withBonus) << "stage " << c.stage;
    }
}

TEST_F(GRStageTest, WarpCircuitsOfMinusOneAreThoseOfTheCurrentStage) {
    // 200 is the stage that gives 72 in the table above, so both calls must have read it from the
    // current stage.
    GRStage::stageNo(200);
    EXPECT_EQ(GRStage::ComputeWarpCircuitNum(-1), 72);
    EXPECT_EQ(GRStage::ComputeWarpCircuitNum(), 72);
}

// Life without the random factor. First run, stages 2 to 12: (18s - 18) + 12 x 1.2^s; stage 1: 5.
// Otherwise 1.3^min(s,120) x 12 x 1.1^max(s-120,0). Boss: x factor x 1.1^(s/500). Rounded half
// to even.
TEST_F(GRStageTest, EnemyAndBossLifeFollowTheStageAndTheFirstWarp) {
    struct Case {
        bool warped;
        int stage;
        double enemy, boss;
    };
    // From stage 13 on both runs share one formula, so the rows for 13 and 100 agree. The boss
    // factor is applied to the unrounded enemy life: at stage 2, starting from the rounded 35
    // would give 122.55 and so 123 instead of 124.
    const Case cases[] = {
        // 5 x 2 x 1.1^0.002 = 10.0019.
        {false, 1, 5, 10},
        // 35.28; 35.28 x 3.5 x 1.1^0.004 = 123.53.
        {false, 2, 35, 124},
        {false, 5, 102, 561},
        {false, 7, 151, 605},
        // 236.30 x 6.5 x 1.1^0.02 = 1538.89.
        {false, 10, 236, 1539},
        // 304.99 x 4 (factor of (12-1) mod 5) x 1.1^0.024 = 1222.77.
        {false, 12, 305, 1223},
        // 1.3^13 x 12 = 363.45.
        {false, 13, 363, 1640},
        // 1.3^1 x 12 = 15.6; 15.6 x 3.5 x 1.1^0.002 = 54.61.
        {true, 1, 16, 55},
        {true, 5, 45, 334},
        {true, 7, 75, 302},
        {true, 10, 165, 1243},
        {true, 12, 280, 1121},
        {true, 13, 363, 1640},
        {false, 100, 2975202133159, 22743446487077},
        {true, 100, 2975202133159, 22743446487077},
        {true, 1000, 1.5064213498097745e+51, 1.3670773749523706e+52},
    };
    for (const Case& c : cases) {
        Warped(c.warped);
        // Roll::Fixed leaves out the random factor, so an exact value can be expected. The
        // comparison still allows a few units in the last place, which values around 1e51 need.
        EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyLife(c.stage, Roll::Fixed), c.enemy)
            << "stage " << c.stage << ", warped " << c.warped;
        EXPECT_DOUBLE_EQ(GRStage::ComputeBossLife(c.stage), c.boss)
            << "stage " << c.stage << ", warped " << c.warped;
    }
}

TEST_F(GRStageTest, BossGrowthReachesItsCapAtStage4807) {
    // Dividing the boss life by the enemy life and the boss factor leaves only the growth
    // 1.1^(s/500). It is 2.49958 at 4806 and would be 2.50006 at 4807, where the cap of 2.5 takes
    // over. Both stages are past the last playable one, so the life formulas do not limit the
    // stage themselves.
    Warped(true);
    // Boss factors: 3.5 at 4806 ((4806-1) mod 5 = 0), 4 at 4807.
    const double growth4806 =
        GRStage::ComputeBossLife(4806) / GRStage::ComputeEnemyLife(4806, Roll::Fixed) / 3.5;
    const double growth4807 =
        GRStage::ComputeBossLife(4807) / GRStage::ComputeEnemyLife(4807, Roll::Fixed) / 4;
    EXPECT_LT(growth4806, 2.5);
    EXPECT_NEAR(growth4806, 2.4996, 1e-4);
    EXPECT_DOUBLE_EQ(growth4807, 2.5);
}

TEST_F(GRStageTest, OnlyANormalEnemyTakesTheRandomFactor) {
    Warped(true);
    const double fixed = GRStage::ComputeEnemyLife(100, Roll::Fixed);
    bool varied = false;
    for (int i = 0; i < 200; ++i) {
        const double life = GRStage::ComputeEnemyLife(100, Roll::Random);
        // The limits are widened to whole numbers because the life is rounded after the factor has
        // been applied.
        ASSERT_GE(life, std::floor(fixed * 0.85f));
        ASSERT_LE(life, std::ceil(fixed * 1.15f));
        varied |= life != fixed;
        // Asked between random enemy rolls, the boss life does not move: it is built on the life
        // without the factor.
        ASSERT_DOUBLE_EQ(GRStage::ComputeBossLife(100), 22743446487077);
    }
    // Without this check a factor that is always 1 would pass as well.
    EXPECT_TRUE(varied);
}

TEST_F(GRStageTest, EnemyLifeOfAStageBelowOneIsThatOfStageOne) {
    // The stage is raised to 1 before the formulas run, so these are the first-run values 5 and 10
    // of stage 1.
    EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyLife(0, Roll::Fixed), 5);
    EXPECT_DOUBLE_EQ(GRStage::ComputeBossLife(-3), 10);
}

// Minerals: max(1, life x 0.012f) rounded; the boss x 3.5 before rounding; the rock that x 10
// (GDCommon mineoriteMineralScale).
TEST_F(GRStageTest, KillMineralsFollowTheLifeOfTheStage) {
    struct Case {
        bool warped;
        int stage;
        double enemy, boss, rock;
    };
    // The floor of 1 comes before the boss factor: at stage 1, 10 x 0.012 = 0.12 is raised to 1,
    // and 1 x 3.5 = 3.5 rounds to 4. The rock multiplies the rounded amount, so stage 13 gives 4 x
    // 10 = 40 and not 43.56. The float factor shows at stage 100, where a double 0.012 would give
    // 35702425598.
    const Case cases[] = {
        {false, 1, 1, 4, 10},
        {false, 5, 1, 24, 10},
        // 151 x 0.012 = 1.81 -> 2; the first-run boss of stage 7 pays 120 whatever its life.
        {false, 7, 2, 120, 20},
        {true, 7, 1, 13, 10},
        // 1539 x 0.012 x 3.5 = 64.64.
        {false, 10, 3, 65, 30},
        {false, 12, 4, 51, 40},
        {false, 13, 4, 69, 40},
        {true, 100, 35702425908, 955224760760, 357024259080},
        {true, 1000, 1.8077056354849287e+49, 5.741725024709005e+50, 1.8077056354849287e+50},
    };
    for (const Case& c : cases) {
        Warped(c.warped);
        // Needed even for the forms that take a life: the fixed 120 of the first-run boss depends
        // on the current stage, which is not among the arguments.
        GRStage::stageNo(c.stage);
        const double life = GRStage::ComputeEnemyLife(c.stage, Roll::Fixed);
        const double bossLife = GRStage::ComputeBossLife(c.stage);
        EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyMineral(life, Bonus::With), c.enemy) << "stage " << c.stage;
        EXPECT_DOUBLE_EQ(GRStage::ComputeBossMineral(bossLife, Bonus::With), c.boss) << "stage " << c.stage;
        EXPECT_DOUBLE_EQ(GRStage::ComputeMineoriteMineral(life), c.rock) << "stage " << c.stage;
        // The form without a life works it out from the current stage and must agree with the form
        // that is given it.
        EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyMineral(Bonus::With, Roll::Fixed), c.enemy)
            << "stage " << c.stage;
    }
}

TEST_F(GRStageTest, MineralBonusesAddTheirShareAfterRounding) {
    // The effects are percentages and each reaches only its own kind: the enemy's 50 must not show
    // in the boss or rock amounts below.
    zuGame::GameUtility::AddCrewSkillEffect(zuGame::CrewSkillEffectDef::EnemyMineral, 50);
    zuGame::GameUtility::AddCrewSkillEffect(zuGame::CrewSkillEffectDef::BossMineral, 20);
    zuGame::GameUtility::AddCrewSkillEffect(zuGame::CrewSkillEffectDef::MineoriteMineral, 10);
    GRStage::stageNo(13);
    // Enemy life 363: 4 minerals, + 50 %. Boss life 1640: 68.88 -> 69, + 20 %; without the bonus
    // the boss factor 3.5 is left out too (19.68 -> 20). Rock: 4 x 10, + 10 %.
    EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyMineral(363, Bonus::With), 6);
    EXPECT_DOUBLE_EQ(GRStage::ComputeEnemyMineral(363, Bonus::Without), 4);
    // 69 x 1.2 = 82.8 keeps its fraction: once the bonus is added, nothing is rounded again.
    EXPECT_DOUBLE_EQ(GRStage::ComputeBossMineral(1640, Bonus::With), 82.8);
    EXPECT_DOUBLE_EQ(GRStage::ComputeBossMineral(1640, Bonus::Without), 20);
    EXPECT_DOUBLE_EQ(GRStage::ComputeBossMineral(Bonus::With), 82.8);
    EXPECT_DOUBLE_EQ(GRStage::ComputeMineoriteMineral(363), 44);
    // Never below one mineral.
    EXPECT_DOUBLE_EQ(GRStage::_ComputeEnemyMineral(0, false), 1);
    // The second argument brings in the boss factor after the floor: 1 x 3.5 = 3.5, rounded to the
    // even 4.
    EXPECT_DOUBLE_EQ(GRStage::_ComputeEnemyMineral(0, true), 4);
}

TEST_F(GRStageTest, NoMineralRockBeforeStageFiveOfTheFirstRun) {
    struct Case {
        bool warped;
        int stage;
        bool rocks;
    };
    // Stages 4 and 5 are the two sides of the first-run limit. After a warp rocks come from stage
    // 1 on.
    const Case cases[] = {{false, 1, false}, {false, 4, false}, {false, 5, true}, {true, 1, true}};
    for (const Case& c : cases) {
        Warped(c.warped);
        GRStage::stageNo(c.stage);
        int rocks = 0;
        // Each hit adds 1. At 5 in 100 about 100 of 2000 draws are expected, with a spread of
        // about 10, so the limits 60 and 140 leave wide room for chance.
        for (int i = 0; i < 2000; ++i) rocks += GRStage::CheckMineorite();
        if (c.rocks) {
            // 5 in 100 draws.
            EXPECT_GT(rocks, 60) << "stage " << c.stage;
            EXPECT_LT(rocks, 140) << "stage " << c.stage;
        } else {
            EXPECT_EQ(rocks, 0) << "stage " << c.stage;
        }
    }
}

TEST_F(GRStageTest, EnemyCountByStageBandFirstRunSkillAndPerk) {
    struct Case {
        bool warped;
        int current, stage, jammer;
        bool half;
        int expected;
    };
    // The steps are the band's count, minus the skill, halved by the perk, cut, and raised to at
    // least 1. The order shows at level 3 with the perk: (10 - 3) / 2 = 3.5 gives 3, while halving
    // first would give 2. In the last case 5 - 5 = 0 is raised to 1.
    const Case cases[] = {
        // The first-run five go by the current stage, not the stage asked about.
        {false, 1, 1, 0, false, 5},
        {false, 10, 1000, 0, false, 5},
        {false, 11, 11, 0, false, 10},
        {false, 11, 5, 0, false, 10},
        {true, 1, 1, 0, false, 10},
        {true, 1000, 1000, 0, false, 10},
        {true, 1001, 1001, 0, false, 15},
        {true, 2000, 2000, 0, false, 15},
        {true, 2001, 2001, 0, false, 20},
        {true, 2500, 2500, 0, false, 20},
        {true, 2501, 2501, 0, false, 25},
        {true, 3000, 3000, 0, false, 25},
        {true, 3001, 3001, 0, false, 30},
        // CS_HyperJammer level 5 takes 5 away; the perk halves with truncation; at least 1.
        {false, 5, 5, 5, false, 1},
        {true, 1000, 1000, 5, false, 5},
        {false, 5, 5, 0, true, 2},
        {true, 1000, 1000, 0, true, 5},
        {true, 3001, 3001, 0, true, 15},
        {true, 1000, 1000, 3, true, 3},
        {false, 5, 5, 5, true, 1},
    };
    for (const Case& c : cases) {
        Warped(c.warped);
        GRStage::stageNo(c.current);
        // Set for each case, also at level 0, so that a level from an earlier row does not stay
        // behind.
        SetSkillLevel(zuGame::CaptainSkillEffectDef::CS_HyperJammer, c.jammer);
        // An empty record takes away the perk an earlier case may have started, since the rows
        // without it come in between and after.
        zuGame::SDPerk none;
        none.Load();
        none.PostLoad();
        if (c.half)
            RunPerk(zuGame::PerkEffectDef::HalfEnemyNum, zuGame::PerkEffectNameDef::Perk_HalfEnemyNum_10);
        EXPECT_EQ(GRStage::ComputeEnemyNum(c.stage), c.expected)
            << "current " << c.current << ", stage " << c.stage << ", jammer " << c.jammer << ", half "
            << c.half << ", warped " << c.warped;
    }
}

TEST_F(GRStageTest, TheBossIsDuePastTheEnemyCountUnlessLeft) {
    struct Case {
        int enemyNo;
        bool leaved, boss;
    };
    // Stage 3 of the first run has 5 enemies.
    const Case cases[] = {{1, false, false}, {5, false, false}, {6, false, true}, {6, true, false}};
    GRStage::stageNo(3);
    for (const Case& c : cases) {
        GRStage::enemyNo(c.enemyNo);
        GRStage::leavedBoss(c.leaved);
        EXPECT_EQ(GRStage::IsBoss(), c.boss) << "enemy " << c.enemyNo << ", left " << c.leaved;
    }
}

TEST_F(GRStageTest, BossTimeLimitAddsTheAcceleratingDevice) {
    // The base without the skill, on which the seconds from the skill are added.
    EXPECT_EQ(GRStage::ComputeBossBattleSecond(), 30);
    // Level 3 is worth 6 seconds.
    SetSkillLevel(zuGame::CaptainSkillEffectDef::CS_AcceleratingDevice, 3);
    EXPECT_EQ(GRStage::ComputeBossBattleSecond(), 36);
}

TEST_F(GRStageTest, SectorsAreFiveStagesAndTheStageArtRepeatsEvery14Sectors) {
    struct Case {
        int stage, sector, row;
    };
    // The sector is (stage - 1) / 5 + 1 and the row is (sector - 1) mod 14. Stage 71 is in sector
    // 15 and so back at row 0; stage 2001 is in sector 401, and 400 mod 14 = 8.
    const Case cases[] = {
        {1, 1, 0},    {5, 1, 0},   {6, 2, 1},     {10, 2, 1},   {11, 3, 2},
        {70, 14, 13}, {71, 15, 0}, {140, 28, 13}, {141, 29, 0}, {2001, 401, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRStage::GetSectorNo(c.stage), c.sector) << "stage " << c.stage;
        const GRStage::StageNameData& row = GRStage::GetStageNameData(c.stage);
        // Compares addresses, so two rows with the same content could not be mistaken for each
        // other.
        EXPECT_EQ(&row, &GRStage::s_stageNameDatas[c.row]) << "stage " << c.stage;
    }
    // The number in the names is the row plus one, with three digits: stage 6 uses row 1 and so
    // "stage_002".
    EXPECT_EQ(GRStage::GetStageDataName(6), "stage_002");
    EXPECT_EQ(GRStage::GetStageLightName(11), "stage_003_light");
    EXPECT_EQ(GRStage::GetStageIconName(70), "img_stage_014");
    EXPECT_TRUE(GRStage::GetStageNameData(1).tlUsePlanet);
    EXPECT_FALSE(GRStage::GetStageNameData(11).tlUsePlanet);
    // No icon database in these tests.
    EXPECT_EQ(GRStage::GetStageIcon(1), nullptr);
    // A stage below 1 reads as stage 1 instead of a row before the table.
    EXPECT_EQ(GRStage::GetStageDataName(0), "stage_001");
    EXPECT_EQ(GRStage::GetStageDataName(-5), "stage_001");
}

TEST_F(GRStageTest, NextStageStopsAtTheLastStage) {
    struct Case {
        int stage, next, warpSector;
    };
    // The next stage is one more, held at 2001. The warp sectors expected here are a hundredth of
    // the stage with the fraction cut, but at least 1: 250 gives 2 and 99 gives 1.
    const Case cases[] = {{1, 2, 1}, {99, 100, 1}, {250, 251, 2}, {2000, 2001, 20}, {2001, 2001, 20}};
    for (const Case& c : cases) {
        GRStage::stageNo(c.stage);
        EXPECT_EQ(GRStage::ComputeNextStageNo(), c.next) << "stage " << c.stage;
        EXPECT_EQ(GRStage::ComputeWarpSectorNo(), c.warpSector) << "stage " << c.stage;
    }
}

TEST_F(GRStageTest, SpawnedEnemyBoxesGiveCornersAndTheDropPoint) {
    // Without a box the drop point is a fixed default, and the corners are zero.
    EXPECT_EQ(GRStage::spawnEnemyPos(), (Vector3{0, 2.175f, 90}));
    for (const Vector3& p : GRStage::enemyColToCaptainPoints()) EXPECT_EQ(p, Vector3{});

    // This box has depth, from z 90 to 92, to show which z the corners and the centre take. The
    // crew box is flat.
    const auto captainBox = MakeBox({-1, 2, 90}, {3, 6, 92});
    const auto crewBox = MakeBox({-2, 1, 80}, {2, 3, 80});
    GRStage::SetSpawnEnemy(nullptr, captainBox, crewBox);
    EXPECT_EQ(GRStage::spawnColEnemyToCaptain(), captainBox);
    EXPECT_EQ(GRStage::spawnColEnemyToCrew(), crewBox);
    // The corners run lower left, lower right, upper right, upper left. The first and the third
    // are the box's own minimum and maximum, so only the third has z 92; the other two take the
    // minimum's 90.
    const std::array<Vector3, 4> captain{Vector3{-1, 2, 90}, Vector3{3, 2, 90}, Vector3{3, 6, 92},
                                         Vector3{-1, 6, 90}};
    const std::array<Vector3, 4> crew{Vector3{-2, 1, 80}, Vector3{2, 1, 80}, Vector3{2, 3, 80},
                                      Vector3{-2, 3, 80}};
    EXPECT_EQ(GRStage::enemyColToCaptainPoints(), captain);
    EXPECT_EQ(GRStage::enemyColToCrewPoints(), crew);
    // The drop point is the centre of the captain-side box in all three axes, hence z 91.
    EXPECT_EQ(GRStage::spawnEnemyPos(), (Vector3{1, 4, 91}));

    // A box that is not given leaves no corners of the last one behind.
    GRStage::SetSpawnEnemy(nullptr, captainBox, nullptr);
    for (const Vector3& p : GRStage::enemyColToCrewPoints()) EXPECT_EQ(p, Vector3{});
    EXPECT_EQ(GRStage::enemyColToCaptainPoints(), captain);

    // A destroyed box counts as none.
    engine::DestroyImmediate(captainBox.get()->gameObject());
    EXPECT_EQ(GRStage::spawnEnemyPos(), (Vector3{0, 2.175f, 90}));
}

TEST_F(GRStageTest, WithoutTheStageTheBoxesHaveNoBoundsAndNothingDrops) {
    // From here GRStage has no stage to ask, which its functions must bear. The double itself
    // still exists, so its drop list can be checked at the end.
    zuGame::StageServices::Install(nullptr);
    HitBox* box = engine::GameObject::Create("hitBox")->AddComponent<HitBox>();
    GRStage::SetSpawnEnemy(nullptr, engine::Ref<engine::Component>(box), engine::Ref<engine::Component>(box));
    // The box is alive, but its bounds can only come from the stage, so it counts as having none.
    for (const Vector3& p : GRStage::enemyColToCaptainPoints()) EXPECT_EQ(p, Vector3{});
    EXPECT_EQ(GRStage::spawnEnemyPos(), (Vector3{0, 2.175f, 90}));
    Vector3 pos;
    EXPECT_FALSE(GRStage::GetHitEffectPos(pos));
    GRStage::stageNo(13);
    GRStage::DropItemByEnemy(false, false);
    GRStage::DropMineralByEnemy(10, 6);
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 6);
    EXPECT_TRUE(stage.drops.empty());
}

TEST_F(GRStageTest, HitEffectsLandInsideTheCaptainSideBox) {
    Vector3 pos;
    EXPECT_FALSE(GRStage::GetHitEffectPos(pos));
    // The position is written even when the answer is false, so callers have to go by the return
    // value and not by the position.
    EXPECT_EQ(pos, (Vector3{0, 2.175f, 90}));

    GRStage::SetSpawnEnemy(nullptr, MakeBox({-1, 2, 90}, {3, 6, 92}), MakeBox({0, 0, 0}, {1, 1, 0}));
    bool left = false, right = false;
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(GRStage::GetHitEffectPos(pos));
        ASSERT_GE(pos.x, -1);
        ASSERT_LE(pos.x, 3);
        ASSERT_GE(pos.y, 2);
        ASSERT_LE(pos.y, 6);
        // Only x and y are spread. z is the near side of the box, 90, and not its centre 91.
        ASSERT_EQ(pos.z, 90);
        left |= pos.x < 1;
        right |= pos.x > 1;
    }
    EXPECT_TRUE(left && right) << "spread over the box, not only on one side of its centre";
}

// Stage 100: normal life 2975202133159 gives 35702425908 minerals, the rock ten times that, and a
// boss of life 22743446487077 gives 272921360217 (no boss factor on taps).
TEST_F(GRStageTest, TapMineralsAreAShareOfTheKillMinerals) {
    struct Case {
        bool fever, boss, rock;
        double amount;
        zuGame::SoundDataID sound;
    };
    using zuGame::SoundDataID;
    // 0.20000000298023224 is the float 0.2 widened to double; a plain 0.2 would miss the expected
    // amount by more than the comparison allows. The 0.5 of tap fever is exact in both types.
    // Fever changes the share and the sound, the enemy kind only the amount.
    const Case cases[] = {
        {false, false, false, 35702425908 * 0.20000000298023224, SoundDataID::ItemDropSE},
        {true, false, false, 35702425908 * 0.5, SoundDataID::TapFeverDropSE},
        {false, false, true, 357024259080 * 0.20000000298023224, SoundDataID::ItemDropSE},
        {false, true, false, 272921360217 * 0.20000000298023224, SoundDataID::ItemDropSE},
    };
    // The UFO-tap tutorial is not done, so a tap can only drop minerals and the outcome is
    // certain.
    GRStage::stageNo(100);
    GRStage::SetSpawnEnemy(nullptr, MakeBox({0, 2, 90}, {2, 4, 90}), MakeBox({0, 0, 0}, {1, 1, 0}));
    for (const Case& c : cases) {
        // The double collects drops and calls across cases, so both lists are emptied to leave
        // only this tap's.
        stage.drops.clear();
        stage.log.calls.clear();
        GRStage::tapFever(c.fever);
        GRStage::DropItemByEnemy(c.boss, c.rock);
        ASSERT_EQ(stage.drops.size(), 1u);
        const auto& drop = stage.drops[0];
        EXPECT_EQ(drop.kind, "mineral");
        // Holds only because the tap works with the enemy life without its random factor.
        EXPECT_DOUBLE_EQ(drop.amount, c.amount) << c.fever << c.boss << c.rock;
        EXPECT_EQ(drop.mineralPerCoin, 1);
        EXPECT_EQ(drop.count, 7);
        EXPECT_TRUE(drop.autoCollect);
        EXPECT_EQ(drop.pos, (Vector3{1, 3, 90}));
        EXPECT_EQ(stage.log.calls, std::vector<std::string>{"Play(" + std::to_string(int(c.sound)) + ")"});
    }
}

TEST_F(GRStageTest, TapMineralsAreAtLeastOne) {
    // The kill's own floor does not help here: its 4 minerals are already above it, so the share
    // needs a floor of its own.
    GRStage::stageNo(13);
    GRStage::DropItemByEnemy(false, false);
    ASSERT_EQ(stage.drops.size(), 1u);
    // 4 x 0.2 = 0.8.
    EXPECT_DOUBLE_EQ(stage.drops[0].amount, 1);
}

TEST_F(GRStageTest, TapDropsReRollTheCountdownUnlessLocked) {
    GRStage::stageNo(13);
    // 0 is outside the drawn range, so it shows whether the countdown was touched. While locked, a
    // tap leaves the drop, the sound and the countdown alone.
    GRStage::remainEnemyDropItemTouhCount(0);
    GRStage::lockEnemyDropItem(true);
    GRStage::DropItemByEnemy(false, false);
    EXPECT_TRUE(stage.drops.empty());
    EXPECT_TRUE(stage.log.calls.empty());
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), 0);

    GRStage::lockEnemyDropItem(false);
    GRStage::DropItemByEnemy(false, false);
    EXPECT_EQ(stage.drops.size(), 1u);
    EXPECT_GE(GRStage::remainEnemyDropItemTouhCount(), 6);
}

TEST_F(GRStageTest, TapDropKindsWaitForTheUfoTutorialAndSpareTheRock) {
    GRStage::stageNo(13);
    const int taps = 6000;
    for (int i = 0; i < taps; ++i) GRStage::DropItemByEnemy(false, false);
    EXPECT_EQ(stage.DropCount("mineral"), taps) << "before the UFO-tap tutorial only minerals";

    GRPlaylog::doneUFOTap(true);
    stage.drops.clear();
    // In 6000 taps about 18 skill points, 24 memories, 48 modules and 360 batteries are expected.
    // The limits below stand far enough from these for chance alone to break them very rarely.
    for (int i = 0; i < taps; ++i) GRStage::DropItemByEnemy(false, false);
    // Per 1000: 3 skill points, 4 memories, 8 modules, 60 batteries.
    EXPECT_GT(stage.DropCount("skillPoint"), 5);
    EXPECT_GT(stage.DropCount("memory"), 10);
    EXPECT_GT(stage.DropCount("module"), 25);
    EXPECT_GT(stage.DropCount("battery"), 280);
    EXPECT_LT(stage.DropCount("battery"), 440);
    for (const auto& drop : stage.drops) {
        if (drop.kind == "battery") {
            EXPECT_EQ(drop.count, -1);
        }
        if (drop.kind != "mineral") {
            EXPECT_EQ(drop.amount, 1) << drop.kind;
        }
    }

    stage.drops.clear();
    // A tap on the rock keeps the battery chance but gives minerals where the three rarer kinds
    // would come.
    for (int i = 0; i < taps; ++i) GRStage::DropItemByEnemy(false, true);
    EXPECT_EQ(stage.DropCount("skillPoint") + stage.DropCount("memory") + stage.DropCount("module"), 0);
    EXPECT_GT(stage.DropCount("battery"), 280);
    // Together with the zero above this shows that each tap on the rock gave one battery or one
    // mineral drop.
    EXPECT_EQ(stage.DropCount("battery") + stage.DropCount("mineral"), taps);
}

TEST_F(GRStageTest, KillMineralsTakeTheMineralCommandAndPerk) {
    GRStage::SetSpawnEnemy(nullptr, MakeBox({0, 2, 90}, {2, 4, 90}), MakeBox({0, 0, 0}, {1, 1, 0}));
    // With no command and no perk the amount and the count pass through unchanged.
    GRStage::DropMineralByEnemy(100, 6);
    ASSERT_EQ(stage.drops.size(), 1u);
    EXPECT_DOUBLE_EQ(stage.drops[0].amount, 100);
    EXPECT_EQ(stage.drops[0].count, 6);
    EXPECT_EQ(stage.drops[0].mineralPerCoin, 1);
    EXPECT_TRUE(stage.drops[0].autoCollect);
    EXPECT_EQ(stage.drops[0].pos, (Vector3{1, 3, 90}));

    // The mineral command at level 1 adds 50 %; the perk doubles after it.
    zuGame::SDCaptain captain;
    captain.Reset();
    // The command table counts from 0 and the command types from 1.
    auto& command =
        (*captain.m_captainCommandDatas)[static_cast<int>(zuGame::CaptainCommandDef::CaptainCmd_MineralDrop) -
                                         1];
    // Level, running state and remaining time are set together so that the loaded command counts
    // as one in effect.
    command.m_level = 1;
    command.m_executeCommand = true;
    command.m_remainEffectTime = 30;
    captain.Load();
    GRStage::DropMineralByEnemy(100, 18);
    EXPECT_DOUBLE_EQ(stage.drops.back().amount, 150);
    // The perk multiplies what the command has already raised: 100 x 1.5 x 2 = 300. Adding both
    // shares to the base would give 250.
    RunPerk(zuGame::PerkEffectDef::MineralDrop, zuGame::PerkEffectNameDef::Perk_MineralDrop_10);
    GRStage::DropMineralByEnemy(100, 18);
    EXPECT_DOUBLE_EQ(stage.drops.back().amount, 300);
    EXPECT_EQ(stage.drops.back().count, 18);
}

TEST_F(GRStageTest, ModulesDropAtEveryThirtiethStageWhenItIsTheHighest) {
    struct Case {
        int maxStage, stage;
        bool drop;
    };
    // Both conditions are needed: the stage is a multiple of 30 and also the highest reached.
    // Going through stage 30 again with 60 reached gives nothing, and 2001, though the last stage,
    // is not a multiple of 30.
    const Case cases[] = {{30, 30, true},  {60, 60, true}, {90, 90, true},     {60, 30, false},
                          {31, 31, false}, {1, 1, false},  {1980, 1980, true}, {2001, 2001, false}};
    for (const Case& c : cases) {
        GRPlaylog::maxStageNo(c.maxStage);
        GRStage::stageNo(c.stage);
        EXPECT_EQ(GRStage::CanDropModule(), c.drop) << "highest " << c.maxStage << ", stage " << c.stage;
    }
}

TEST_F(GRStageTest, WarpBanksGrowAtEveryFortiethAndFiftiethHighestStage) {
    struct Case {
        int maxStage, stage, skillPoints, memories;
    };
    // The two banks are judged apart: 40 divides 200 and so does 50, so stage 200 raises both.
    // Stage 40 with 80 as the highest raises neither.
    const Case cases[] = {{40, 40, 1, 0}, {50, 50, 0, 1}, {200, 200, 1, 1}, {80, 40, 0, 0}, {41, 41, 0, 0}};
    for (const Case& c : cases) {
        // UpdateWarpItemNum adds to the banks, so they are emptied to show the growth of this case
        // alone.
        GRPlaylog::getSkillPointByWarp(0);
        GRPlaylog::getMemoryByWarp(0);
        GRPlaylog::maxStageNo(c.maxStage);
        GRStage::stageNo(c.stage);
        GRStage::UpdateWarpItemNum();
        EXPECT_EQ(GRPlaylog::getSkillPointByWarp(), c.skillPoints) << "highest " << c.maxStage;
        EXPECT_EQ(GRPlaylog::getMemoryByWarp(), c.memories) << "highest " << c.maxStage;
    }
}

}  // namespace
