// The stage loop with test enemy templates: spawning, the boss, stage changes and warps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/zuEvent.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/RulesFixture.h"
#include "stage/Enemy.h"
#include "stage/StageMain.h"

namespace {
using engine::GameObject;
using zuGame::Enemy;
using zuGame::GameEvents;
using zuGame::GRPlaylog;
using zuGame::GRStage;
using zuGame::StageMain;

// One more than the five a stage draws, so a draw always leaves one of them out.
const std::vector<std::string> kEnemyTemplates{"enemy_a", "enemy_b", "enemy_c",
                                               "enemy_d", "enemy_e", "enemy_f"};
// The next enemy waits half a second, which is 30 frames. The tests step 20 frames (0.33 s) to be
// inside that wait and 40 (0.67 s) to be past it.
constexpr float kFrame = 1.0f / 60.0f;

// The listeners are plain functions named as template arguments and cannot capture the fixture, so
// they write to this shared list. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}
void OnStageChanged() {
    Heard().push_back("stageChanged");
}
void OnBeginWarp() {
    Heard().push_back("beginWarp");
}

// Drives the real stage loop by invoking the game's events directly, so no enemy has to be worn
// down by attacks. The test objects for menus and characters record what the loop asks of them,
// and Heard keeps the order of the events it sends out.
class StageMainTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Heard().clear();
        for (const std::string& name : kEnemyTemplates) RegisterEnemy(name);
        RegisterEnemy("mineorite");
        // Immediate listeners run inside Invoke, so Heard can be read right after an event without
        // stepping a frame.
        GameEvents::stageChangedEvent.AddListener(zuSystem::zuEvent<>::Callback::Of<&OnStageChanged>(),
                                                  zuSystem::EventTime::Immediate);
        GameEvents::beginWarpEvent.AddListener(zuSystem::zuEvent<>::Callback::Of<&OnBeginWarp>(),
                                               zuSystem::EventTime::Immediate);
        // The starting point for each test. One that needs another stage number sets it before
        // MakeStage, because the stage spawns its first enemy from these values.
        GRStage::stageNo(1);
        GRStage::enemyNo(1);
        GRStage::leavedBoss(false);
        GRPlaylog::maxStageNo(1);
    }
    // The events are static and do not belong to the fixture, so each listener is taken off with
    // the same callback and timing it was added with. One left behind would write to Heard twice
    // in the next test.
    void TearDown() override {
        GameEvents::stageChangedEvent.RemoveListener(zuSystem::zuEvent<>::Callback::Of<&OnStageChanged>(),
                                                     zuSystem::EventTime::Immediate);
        GameEvents::beginWarpEvent.RemoveListener(zuSystem::zuEvent<>::Callback::Of<&OnBeginWarp>(),
                                                  zuSystem::EventTime::Immediate);
        RulesFixture::TearDown();
    }
    static void RegisterEnemy(const std::string& name) {
        engine::Resources::RegisterTemplate(name, [](GameObject& root) {
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            box->SetSize({2, 3});
            root.AddComponent<Enemy>()->m_toCaptainCollider = box;
        });
    }
    // Creates the stage inactive, fills in its fields and then activates it, so that start-up
    // finds the templates and parents in place. After the one frame stepped here an enemy is on
    // stage.
    StageMain* MakeStage() {
        GameObject* go = GameObject::Create("StageMain");
        go->SetActive(false);
        auto* main = go->AddComponent<StageMain>();
        main->enemyPrefabs = kEnemyTemplates;
        main->m_mineoritePrefab = "mineorite";
        main->enemyParent = GameObject::Create("EnemyParent");
        main->m_enemyCollisionToCaptain =
            GameObject::Create("ToCaptain")->AddComponent<engine::BoxCollider2D>();
        main->m_enemyCollisionToCrew = GameObject::Create("ToCrew")->AddComponent<engine::BoxCollider2D>();
        go->SetActive(true);
        Step(1, kFrame);
        return main;
    }
    // A plain pointer that the caller does not own. It may be null, so the tests assert on it
    // before use.
    static Enemy* Current() { return GRStage::spawnEnemy().get(); }
    // Adds both counters because the enemy on stage may be a mineorite, which is counted apart
    // from the normal ones.
    static int Kills() { return GRPlaylog::enemyDeadNum() + GRPlaylog::mineoriteDeadNum(); }
    // The normal enemy on stage dies with nothing carried; the next comes after half a second.
    void KillCurrent() {
        // Carried damage could fell further enemies and move the enemy number by more than one, so
        // it is cleared before each kill.
        Enemy::totalSplashDamage(0);
        GameEvents::enemyDeadEvent.Invoke(GRStage::spawnEnemy());
        Step(40, kFrame);
    }
    // A set drops duplicates, so a size of 5 means five different enemies and not just five
    // entries. Empty entries are skipped.
    static std::set<std::string> Names(const StageMain& main) {
        std::set<std::string> names;
        for (const auto& enemy : main.stageEnemies())
            if (enemy) names.insert(enemy->gameObject()->name());
        return names;
    }
};

TEST_F(StageMainTest, TheStageKeepsTheScreenAwakeFromItsCreation) {
    // Read before the stage exists, to show that the change comes from creating it.
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
    MakeStage();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(StageMainTest, KillOfNormalEnemySpawnsTheNextAndCounts) {
    StageMain* main = MakeStage();
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->boss());
    EXPECT_EQ(Names(*main).size(), 5u);
    const Enemy* first = Current();
    const int kills = Kills();

    Enemy::totalSplashDamage(0);
    GameEvents::enemyDeadEvent.Invoke(GRStage::spawnEnemy());
    // Attacks are switched off at once on the death and back on when the next enemy stands, so
    // nothing is hit in between.
    EXPECT_EQ(characters.log.calls.back(), "AllSetCharacterAttackFlag(0)");
    EXPECT_TRUE(main->isSpawning());
    Step(20, kFrame);
    EXPECT_TRUE(main->isSpawning()) << "the next enemy waits half a second";
    Step(20, kFrame);
    EXPECT_FALSE(main->isSpawning());

    EXPECT_EQ(Kills(), kills + 1);
    EXPECT_EQ(GRStage::enemyNo(), 2);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->gameObject()->activeSelf());
    EXPECT_EQ(characters.log.calls.back(), "AllSetCharacterAttackFlag(1)");
    // A mineorite may come up in place of a drawn enemy. Only a normal successor has to be a
    // different object from the one just killed.
    if (!Current()->mineorite()) {
        EXPECT_NE(Current(), first);
    }
}

TEST_F(StageMainTest, BossComesAfterTheStagesEnemiesAndItsDeathChangesTheSector) {
    GRStage::stageNo(5);
    GRPlaylog::maxStageNo(5);
    StageMain* main = MakeStage();
    // The stage's own rule gives the number of normal enemies. Checking before each kill that no
    // boss is there proves that it comes after exactly that many.
    const int count = GRStage::ComputeEnemyNum(5);
    for (int i = 0; i < count; ++i) {
        ASSERT_FALSE(Current()->boss()) << "kill " << i;
        KillCurrent();
    }
    ASSERT_TRUE(Current()->boss());
    EXPECT_EQ(Current()->maxLife(), GRStage::ComputeBossLife(5));

    // Nothing is stepped after this event, so the whole stage change has to finish inside it: the
    // test menu ends its presentation at once. Unlike a normal death, no half-second wait follows.
    GameEvents::bossDeadEvent.Invoke(GRStage::spawnEnemy());
    EXPECT_EQ(GRStage::stageNo(), 6);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_EQ(GRPlaylog::maxStageNo(), 6);
    EXPECT_EQ(menus.log.Count("ShowStageChange(6)"), 1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"stageChanged"});
    EXPECT_FALSE(StageMain::isStageChange());
    // The END step drew the new stage's enemies and spawned one at once.
    EXPECT_EQ(Names(*main).size(), 5u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->boss());
    EXPECT_FALSE(main->isSpawning());
}

TEST_F(StageMainTest, LeavingTheBossBringsNormalEnemiesAndARequestBringsItBack) {
    MakeStage();
    const int count = GRStage::ComputeEnemyNum(1);
    for (int i = 0; i < count; ++i) KillCurrent();
    ASSERT_TRUE(Current()->boss());

    GameEvents::bossBattleLeaveEvent.Invoke();
    EXPECT_TRUE(GRStage::leavedBoss());
    Step(40, kFrame);
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->boss());
    // The count for the stage was already reached, so without the left flag this kill would bring
    // the boss.
    KillCurrent();
    EXPECT_FALSE(Current()->boss()) << "normal enemies keep coming while the boss is left";

    GameEvents::bossBattleRequestEvent.Invoke();
    EXPECT_FALSE(GRStage::leavedBoss());
    Step(40, kFrame);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->boss());
    // The boss comes back with the full life computed for stage 1.
    EXPECT_EQ(Current()->life(), GRStage::ComputeBossLife(1));
}

TEST_F(StageMainTest, WarpAtStageHundredResetsAndRebuildsInOrder) {
    GRStage::stageNo(100);
    GRPlaylog::maxStageNo(100);
    StageMain* main = MakeStage();
    // These values are set after the stage was made, each different from what the warp must leave
    // behind, so every reset can be seen.
    GRPlaylog::getMemoryByWarp(7);
    GRPlaylog::getSkillPointByWarp(3);
    GRStage::enemyNo(4);
    GRStage::leavedBoss(true);
    // The expected values are worked out before the warp, because they depend on the stage number
    // and on the inventory that the warp changes. Memory and skill points must grow by the 7 and 3
    // saved up above, whose counters then return to 0.
    const int target = GRStage::ComputeWarpStageNo();
    const double circuits = GRStage::ComputeWarpCircuitNum(-1) + zuGame::GRInventory::circuit();
    const int memory = zuGame::GRInventory::memory() + 7;
    const int skillPoints = zuGame::GRInventory::skillPoint() + 3;

    GameEvents::requestWarpEvent.Invoke(100, 0.0);
    EXPECT_EQ(menus.log.Count("ShowWarp(100)"), 1);
    EXPECT_EQ(GRStage::stageNo(), target);
    EXPECT_EQ(GRStage::enemyNo(), 1);
    EXPECT_FALSE(GRStage::leavedBoss());
    EXPECT_DOUBLE_EQ(zuGame::GRInventory::circuit(), circuits);
    EXPECT_EQ(zuGame::GRInventory::memory(), memory);
    EXPECT_EQ(zuGame::GRInventory::skillPoint(), skillPoints);
    EXPECT_GT(zuGame::GRInventory::mineral(), 0);
    EXPECT_EQ(GRPlaylog::getMemoryByWarp(), 0);
    EXPECT_EQ(GRPlaylog::getSkillPointByWarp(), 0);
    // The order matters here: the stage is changed first and the start of the warp is announced
    // after it.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"stageChanged", "beginWarp"}));
    EXPECT_FALSE(StageMain::isWarp());
    EXPECT_FALSE(StageMain::isStageChange());
    EXPECT_EQ(Names(*main).size(), 5u);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->gameObject()->activeSelf());
    EXPECT_EQ(characters.log.calls.back(), "AllSetCharacterAttackFlag(1)");
}

// Carried splash damage at a normal enemy's death, against the freshly rolled life c of the next.
struct CarryCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    bool leavedBoss;
    double carried;      // as a share of c
    int felled;          // enemies felled at once by the carried damage
    double startDamage;  // as a share of c: what the next enemy starts without
    bool dropsMineral;
};

class StageMainCarryTest : public StageMainTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(StageMainCarryTest, CarriedDamageFellsOrWoundsTheNextEnemy) {
    const CarryCase& param = GetParam();
    MakeStage();
    // Leaves room for the current enemy and one felled by carried damage without reaching the
    // boss, which would need other expectations.
    ASSERT_GT(GRStage::ComputeEnemyNum(1), 3);
    GRStage::leavedBoss(param.leavedBoss);
    // The skill needs a level to give a splash ratio above zero, and the ratio is a divisor
    // further down.
    zuGame::GRCaptainSkill::GetSkillData(zuGame::CaptainSkillEffectDef::CS_ThroughLeaser)->level = 1;
    ASSERT_GT(zuGame::GameUtility::SplashDamageRatio(), 0);
    constexpr std::uint32_t kRollSeed = 99;
    // The seed is set twice. The first time shows which life c the next enemy will roll, the
    // second rewinds the generator so that the stage rolls the same c. No other random draw may
    // come between the second call and the event.
    engine::Random::InitState(kRollSeed);
    const double c = GRStage::ComputeEnemyLife(1, GRStage::LifeRoll::Random);
    engine::Random::InitState(kRollSeed);
    // Divided by the ratio because the stage multiplies the carried damage by it: a share of 0.5
    // arrives as exactly half of c, whatever the ratio is.
    Enemy::totalSplashDamage(param.carried * c / zuGame::GameUtility::SplashDamageRatio());
    const int enemyNo = GRStage::enemyNo();

    GameEvents::enemyDeadEvent.Invoke(GRStage::spawnEnemy());
    // One for the enemy that died plus those felled at once. With one felled, number 1 becomes 3.
    EXPECT_EQ(GRStage::enemyNo(), enemyNo + 1 + param.felled);
    EXPECT_EQ(stage.DropCount("mineral"), param.dropsMineral ? 1 : 0);
    Step(40, kFrame);
    ASSERT_NE(Current(), nullptr);
    // Damage is a whole number, so the expected share is rounded too. By default nearbyint takes a
    // half to the even side: for a c of 101, half is 50.5 and gives 50.
    EXPECT_DOUBLE_EQ(Current()->maxLife() - Current()->life(), std::nearbyint(param.startDamage * c));
    EXPECT_EQ(Enemy::totalSplashDamage(), 0);
}

// A share of exactly 1 is the boundary: it fells the enemy and leaves nothing for the one after.
// The last case carries 1.5, enough to fell one, and shows that with the boss left the damage is
// discarded.
INSTANTIATE_TEST_SUITE_P(Cases, StageMainCarryTest,
                         ::testing::Values(CarryCase{"Nothing", false, 0, 0, 0, false},
                                           CarryCase{"HalfWoundsTheNext", false, 0.5, 0, 0.5, false},
                                           CarryCase{"ExactlyOneLifeFellsOneAndTheNextComesWhole", false, 1,
                                                     1, 0, true},
                                           CarryCase{"LeftBossDropsIt", true, 1.5, 0, 0, false}),
                         [](const ::testing::TestParamInfo<CarryCase>& info) { return info.param.name; });

TEST_F(StageMainTest, FirstReachOfStage2001RunsTheEndingThenAStageChange) {
    GRStage::stageNo(2000);
    // The highest stage so far is 2000, so the boss's death makes 2001 a first reach, which the
    // ending depends on.
    GRPlaylog::maxStageNo(2000);
    MakeStage();
    const int count = GRStage::ComputeEnemyNum(2000);
    for (int i = 0; i < count; ++i) KillCurrent();
    ASSERT_TRUE(Current()->boss());
    GameEvents::bossDeadEvent.Invoke(GRStage::spawnEnemy());
    ASSERT_EQ(GRStage::stageNo(), 2001);
    // The stand-in ending ends at once and hands over to the stage change.
    EXPECT_EQ(menus.log.Count("ShowStageChange(2001)"), 1);
    EXPECT_FALSE(StageMain::isStageChange());
    ASSERT_NE(Current(), nullptr);
    EXPECT_FALSE(Current()->boss());
}

}  // namespace
