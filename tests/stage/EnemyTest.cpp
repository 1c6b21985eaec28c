// Hits, death and taps of the enemy on stage, with the sample tables and recording seams.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuEvent.h"
#include "framework/zuPrefabFactory.h"
#include "rules/GRCaptain.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/RulesFixture.h"
#include "stage/Enemy.h"
#include "stage/EnemyCollision.h"
#include "stage/StageCollider.h"
#include "stage/VfxPlayManager.h"

namespace {
using engine::GameObject;
using engine::SkeletonAnimation;
using zuGame::AttackCharacterType;
using zuGame::Enemy;
using zuGame::GameEvents;
using zuGame::GRStage;

// Gives each parameterised test the name field of its case. GoogleTest wants these names unique
// within a suite and made of letters and digits, so a new case's name must follow that.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every enemy event heard, with its payload.
class EventRecorder final : public engine::Behaviour {
public:
    struct Damaged {
        engine::Ref<Enemy> enemy;
        double damage;
        AttackCharacterType attacker;
        bool critical;
    };
    std::vector<Damaged> damaged;
    std::vector<engine::Ref<Enemy>> dead;
    std::vector<engine::Ref<Enemy>> bossDead;

    // Listens with immediate delivery, so the lists are already filled when a call such as
    // OnDamage returns and tests can read them without stepping a frame.
    void Listen() {
        using zuSystem::EventTime;
        GameEvents::enemyDamagedEvent.AddListener(
            GameEvents::EnenmyDamagedEvent::Callback::Of<&EventRecorder::OnDamaged>(this),
            EventTime::Immediate);
        GameEvents::enemyDeadEvent.AddListener(
            GameEvents::EnemyDeadEvent::Callback::Of<&EventRecorder::OnDead>(this), EventTime::Immediate);
        GameEvents::bossDeadEvent.AddListener(
            GameEvents::BossDeadEvent::Callback::Of<&EventRecorder::OnBossDead>(this), EventTime::Immediate);
    }
    void OnDamaged(engine::Ref<Enemy> e, double d, AttackCharacterType a, bool c) {
        damaged.push_back({e, d, a, c});
    }
    void OnDead(engine::Ref<Enemy> e) { dead.push_back(e); }
    void OnBossDead(engine::Ref<Enemy> e) { bossDead.push_back(e); }
};

// Common ground for the enemy tests: a death effect, an effect manager, a recorder of events and
// the two hit boxes. Tests usually call Spawn to build an enemy, start its life and make it the
// stage's current one, then hit it and step frames until its animation has run its course.
class EnemyTest : public rulestest::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The death effect comes from the factory on the global root, as in the stage scene.
        engine::Resources::RegisterTemplate("vfx_enemy_dead", [](GameObject& root) {
            root.AddComponent<SkeletonAnimation>()->SetSkeleton("vfx_enemy_dead");
        });
        GameObject* factory = GameObject::Create("PrefabFactory");
        // Kept inactive until its parent and prefab list are set, so activation finds both in
        // place.
        factory->SetActive(false);
        factory->transform()->SetParent(GameObject::Find("zuGlobalReferences")->transform());
        factory->AddComponent<zuSystem::zuPrefabFactory>()->prefabDataList = {
            {engine::Resources::Load<engine::ObjectTemplate>("vfx_enemy_dead"), false, 0}};
        factory->SetActive(true);
        GameObject::Create("Vfx")->AddComponent<zuGame::VfxPlayManager>();
        recorder = GameObject::Create("Recorder")->AddComponent<EventRecorder>();
        recorder->Listen();
        toCaptain = HitBox("EnemyCollisionToCaptain");
        toCrew = HitBox("EnemyCollisionToCrew");
    }
    // Both boxes stand where MakeEnemy puts an enemy by default. The returned collider is what
    // SetSpawnEnemy takes; the EnemyCollision next to it is what forwards hits.
    static engine::BoxCollider2D* HitBox(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 2, 90});
        go->AddComponent<zuGame::EnemyCollision>();
        return go->AddComponent<engine::BoxCollider2D>();
    }

    // Built inactive, as the stage loop keeps its enemies until their first appearance.
    Enemy* MakeEnemy(const std::string& skeleton, engine::Vector3 at = {0, 2, 90}) {
        GameObject* go = GameObject::Create(skeleton);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* animation = go->AddComponent<SkeletonAnimation>();
        // A misspelt skeleton fails the test here instead of showing up later as a missing
        // animation.
        EXPECT_TRUE(animation->SetSkeleton(skeleton));
        Enemy* enemy = go->AddComponent<Enemy>();
        enemy->m_skeAnimation = animation;
        return enemy;
    }
    // The one life value serves as both maximum and starting life. Initialize activates the enemy,
    // and SetSpawnEnemy then makes it the one that taps and hit boxes reach.
    Enemy* Spawn(const std::string& skeleton, double life, bool boss = false, bool mineorite = false) {
        Enemy* enemy = MakeEnemy(skeleton);
        enemy->Initialize(life, life, boss, mineorite);
        GRStage::SetSpawnEnemy(enemy, toCaptain, toCrew);
        return enemy;
    }
    static std::string Track0(const Enemy& enemy) {
        // Nothing may be playing on the track, so the entry is checked before its name is read.
        const engine::TrackEntry* entry = enemy.skeletonAnimation()->state().GetCurrent(0);
        return entry ? entry->name() : "";
    }
    static float Alpha(const Enemy& enemy) { return enemy.skeletonAnimation()->color().a; }
    // Steps 0.1 s frames until the enemy's death has been reported, at most `limit` frames.
    int StepUntilDead(int limit = 40) {
        // Returns the number of frames stepped, counting from 1, or -1 when the limit runs out;
        // the default of 40 frames is 4 seconds. A report already recorded before the call would
        // end it after one frame, so call it while both lists are empty.
        for (int i = 1; i <= limit; ++i) {
            Step(1, 0.1f);
            if (!recorder->dead.empty() || !recorder->bossDead.empty()) return i;
        }
        return -1;
    }

    EventRecorder* recorder = nullptr;
    engine::BoxCollider2D* toCaptain = nullptr;
    engine::BoxCollider2D* toCrew = nullptr;
};

struct HitCase {
    std::string name;
    AttackCharacterType attacker;
    double damage;
    bool boss;
    bool taken;
    // The damage reported; none when nothing is raised.
    std::optional<double> dealt;
    double lifeAfter;
    double splashAfter;
};

class EnemyHitTest : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

// The carried splash starts at 5 so that adding to it, clearing it and leaving it alone give
// different results. Killing an enemy of 30 life with 100 damage leaves 70 over, and 5 + 70 gives
// the expected 75; killing a boss the same way leaves 0.
TEST_P(EnemyHitTest, DealsTheRoundedDamageAndCarriesTheOverkill) {
    const HitCase& c = GetParam();
    Enemy* enemy = Spawn(c.boss ? "enemy_003" : "enemy_001", 30, c.boss);
    Enemy::totalSplashDamage(5);
    EXPECT_EQ(enemy->OnDamage(c.damage, c.attacker), c.taken);
    EXPECT_EQ(enemy->life(), c.lifeAfter);
    EXPECT_EQ(Enemy::totalSplashDamage(), c.splashAfter);
    if (!c.dealt) {
        // A refused hit must be silent as well as harmless, so no event may have been raised.
        EXPECT_TRUE(recorder->damaged.empty());
        return;
    }
    // Stops the test when nothing was heard, because front() on an empty vector is undefined.
    ASSERT_EQ(recorder->damaged.size(), 1u);
    const auto& heard = recorder->damaged.front();
    EXPECT_EQ(heard.enemy.get(), enemy);
    EXPECT_EQ(heard.damage, *c.dealt);
    EXPECT_EQ(heard.attacker, c.attacker);
    EXPECT_FALSE(heard.critical);
    // A survivor keeps playing idle through the hit, while a kill switches to dead within the same
    // call, with no frame stepped.
    EXPECT_EQ(Track0(*enemy), c.lifeAfter > 0 ? "idle" : "dead");
}

const AttackCharacterType kCrew = AttackCharacterType::crew;
// Halves round to the even neighbour: 0.5 becomes 0, 1.5 and 2.5 both become 2. A hit of 0.5 is
// still taken and reported as 0, whereas a hit of exactly 0 is refused, so acceptance goes by the
// damage before rounding. Non-finite damage is refused and leaves both life and splash untouched.
INSTANTIATE_TEST_SUITE_P(
    Hits, EnemyHitTest,
    ::testing::Values(HitCase{"HalfRoundsToZero", kCrew, 0.5, false, true, 0.0, 30, 5},
                      HitCase{"OneAndAHalfRoundsUp", kCrew, 1.5, false, true, 2.0, 28, 5},
                      HitCase{"TwoAndAHalfRoundsDown", kCrew, 2.5, false, true, 2.0, 28, 5},
                      HitCase{"StrikeNeverCrits", AttackCharacterType::captainSkill, 10, false, true, 10.0,
                              20, 5},
                      HitCase{"ComboHit", AttackCharacterType::crewComb, 10, false, true, 10.0, 20, 5},
                      HitCase{"KillCarriesTheOverkill", kCrew, 100, false, true, 100.0, 0, 75},
                      HitCase{"BossKillCarriesNothing", kCrew, 100, true, true, 100.0, 0, 0},
                      HitCase{"ZeroRefused", kCrew, 0, false, false, std::nullopt, 30, 5},
                      HitCase{"NegativeRefused", kCrew, -3, false, false, std::nullopt, 30, 5},
                      HitCase{"NaNRefused", kCrew, kNaN, false, false, std::nullopt, 30, 5},
                      HitCase{"InfinityRefused", kCrew, kInf, false, false, std::nullopt, 30, 5},
                      HitCase{"MinusInfinityRefused", kCrew, -kInf, false, false, std::nullopt, 30, 5}),
    NameOf<HitCase>);

// The first draw of the shared generator after seeding, as the critical roll makes it.
std::uint32_t SeedWithFirstDraw(int draw) {
    for (std::uint32_t seed = 0; seed < 100000; ++seed) {
        // Reseeding on each attempt makes the tested value the first draw of that seed. The search
        // has used up that draw when it returns, so callers must seed again with the result before
        // the hit.
        engine::Random::InitState(seed);
        if (engine::Random::RangeInclusive(0, 999) == draw) return seed;
    }
    // Adds a failure instead of quietly handing back seed 0, which would give some other draw.
    ADD_FAILURE() << "no seed draws " << draw;
    return 0;
}

// The roll draws from 0 to 999 and crits below ten times the chance. A chance of 5, for example,
// gives a threshold of 50, so a draw of 49 crits and 50 does not. Both sides of that edge are
// tested.
TEST_F(EnemyTest, CaptainHitsCritBelowTheChanceAndNotAtIt) {
    const int threshold = static_cast<int>(zuGame::GameUtility::CaptainCriticalChance() * 10);
    // With a threshold of 0 there would be no draw just below it to search for.
    ASSERT_GT(threshold, 0);
    // Life is far above the sum of the three hits, so none of them kills and each one is reported.
    Enemy* enemy = Spawn("enemy_001", 1e6);
    // Rounded the same way as dealt damage, since the event carries the rounded value.
    const double critical = std::nearbyint(zuGame::GRCaptain::ComputeCriticalDamage(10));
    // If a critical hit also dealt 10, the damage checks below could not tell the two kinds apart.
    ASSERT_NE(critical, 10);

    engine::Random::InitState(SeedWithFirstDraw(threshold - 1));
    EXPECT_TRUE(enemy->OnDamage(10, AttackCharacterType::captain));
    engine::Random::InitState(SeedWithFirstDraw(threshold));
    EXPECT_TRUE(enemy->OnDamage(10, AttackCharacterType::captain));
    // Crew shots never roll, whatever the generator would give.
    engine::Random::InitState(SeedWithFirstDraw(threshold - 1));
    EXPECT_TRUE(enemy->OnDamage(10, AttackCharacterType::crew));

    ASSERT_EQ(recorder->damaged.size(), 3u);
    EXPECT_TRUE(recorder->damaged[0].critical);
    EXPECT_EQ(recorder->damaged[0].damage, critical);
    EXPECT_FALSE(recorder->damaged[1].critical);
    EXPECT_EQ(recorder->damaged[1].damage, 10);
    EXPECT_FALSE(recorder->damaged[2].critical);
    // One critical among three hits: the play log and the light shake must each count that one and
    // no other.
    EXPECT_EQ(zuGame::GRPlaylog::criticalHitNum(), 1);
    EXPECT_EQ(stage.log.Count("Shake_Lv1()"), 1);
}

TEST_F(EnemyTest, HitsOnADyingEnemyOnlyFeedTheSplashWhileItIsActive) {
    Enemy* enemy = Spawn("enemy_001", 30);
    // Exactly lethal, so no overkill enters the splash and the sums below start from zero.
    ASSERT_TRUE(enemy->OnDamage(30, kCrew));
    // The hit is refused, yet its full 12.5 goes to the splash without rounding.
    EXPECT_FALSE(enemy->OnDamage(12.5, kCrew));
    EXPECT_EQ(Enemy::totalSplashDamage(), 12.5);
    // NaN must not reach the total, because every later sum would then be NaN too.
    EXPECT_FALSE(enemy->OnDamage(kNaN, kCrew));
    EXPECT_EQ(Enemy::totalSplashDamage(), 12.5);
    // Once the object is inactive the same kind of hit adds nothing: the 4 is dropped and the
    // total stays at 12.5.
    enemy->gameObject()->SetActive(false);
    EXPECT_FALSE(enemy->OnDamage(4, kCrew));
    EXPECT_EQ(Enemy::totalSplashDamage(), 12.5);
    // The single event is the killing blow's; hits on the dying enemy raise none.
    EXPECT_EQ(recorder->damaged.size(), 1u);
}

TEST_F(EnemyTest, NonFiniteCarriedDamageCountsAsZero) {
    for (double v : {kNaN, kInf, -kInf}) {
        // A finite value goes in first, so the zero read back proves that the non-finite write
        // replaced it and was not just ignored.
        Enemy::totalSplashDamage(7);
        Enemy::totalSplashDamage(v);
        EXPECT_EQ(Enemy::totalSplashDamage(), 0);
    }
}

TEST_F(EnemyTest, AppearanceLifeFloorsAtOne) {
    Enemy* enemy = MakeEnemy("enemy_001");
    // The first number is the maximum and the second the life to start with. A start of -20 is
    // raised to 1, so an enemy does not appear already dead, and the maximum stays at 100.
    enemy->Initialize(100, -20, false, false);
    EXPECT_EQ(enemy->life(), 1);
    EXPECT_EQ(enemy->maxLife(), 100);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_TRUE(enemy->CanAttack());
}

TEST_F(EnemyTest, DamageNumbersAppearAtTheCounterBoneOrTheEnemy) {
    Enemy* enemy = MakeEnemy("enemy_001", {1, 2, 90});
    enemy->Initialize(10, 10, false, false);
    // enemy_001's "null_counter" stands 2.7 above its origin.
    EXPECT_EQ(enemy->drawUIDamgePos(), (engine::Vector3{1, 2 + 2.7f, 90}));

    GameObject* bare = GameObject::Create("bare");
    bare->SetActive(false);
    bare->transform()->SetPosition({4, 5, 6});
    // With no skeleton there is no counter bone, so the position falls back to the object's own.
    // Initialize must also cope with the missing animation.
    Enemy* plain = bare->AddComponent<Enemy>();
    plain->Initialize(10, 10, false, false);
    EXPECT_EQ(plain->drawUIDamgePos(), (engine::Vector3{4, 5, 6}));
}

struct DeathCase {
    std::string name;
    std::string skeleton;
    bool boss;
    bool mineorite;
    int coins;
};

class EnemyDeathTest : public EnemyTest, public ::testing::WithParamInterface<DeathCase> {};

// Follows one death through its stages: the kill, the drop with its effect, the fade, the report
// and the hiding one frame later. Each stage is checked before the next may begin, so a step that
// comes too early fails as well as one that is missing.
TEST_P(EnemyDeathTest, TheDeadAnimationsEventsDropFadeAndReportOnce) {
    const DeathCase& c = GetParam();
    GRStage::stageNo(30);
    zuGame::GRPlaylog::maxStageNo(30);
    const double life = 4000;
    Enemy* enemy = Spawn(c.skeleton, life, c.boss, c.mineorite);
    // Damage equal to the life kills with no overkill.
    ASSERT_TRUE(enemy->OnDamage(life, kCrew));
    // The slow motion belongs to the killing hit itself, so it is logged before any frame has run.
    EXPECT_EQ(stage.log.Count("SlowTimeBossDead()"), c.boss ? 1 : 0);

    // Before "ev_dead_vfx" nothing drops.
    Step(1, 0.1f);
    EXPECT_TRUE(stage.drops.empty());
    // Steps up to ten more frames but stops at the first drop, so the checks below see the very
    // frame in which the animation event fired.
    for (int i = 0; i < 10 && stage.drops.empty(); ++i) Step(1, 0.1f);
    double mineral = GRStage::ComputeEnemyMineral(life, GRStage::MineralBonus::With);
    if (c.boss) mineral = GRStage::ComputeBossMineral(life, GRStage::MineralBonus::With);
    // A rock's amount replaces whatever was computed above, and no case is both boss and rock.
    if (c.mineorite) mineral = GRStage::ComputeMineoriteMineral(life);
    ASSERT_EQ(stage.DropCount("mineral"), 1);
    EXPECT_EQ(stage.drops[0].amount, mineral);
    EXPECT_EQ(stage.drops[0].count, c.coins);
    EXPECT_EQ(stage.DropCount("module"), c.boss ? 1 : 0);
    EXPECT_EQ(stage.log.Count("Shake_Lv2()"), c.boss ? 1 : 0);
    // The effect stands at the enemy and plays its own "dead".
    SkeletonAnimation* effect = nullptr;
    // The factory creates the effect, so the test has no pointer to it and finds it by its
    // skeleton name.
    for (auto* a : engine::FindObjectsOfType<SkeletonAnimation>())
        if (a->skeletonName() == "vfx_enemy_dead") effect = a;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position(), enemy->transform()->position());
    EXPECT_EQ(effect->state().GetCurrent(0)->name(), "dead");
    // At the drop the enemy is still fully opaque and unreported, which puts the fade and the
    // report after it.
    EXPECT_EQ(Alpha(*enemy), 1);
    EXPECT_TRUE(recorder->dead.empty() && recorder->bossDead.empty());

    // Fails on the -1 that stands for no report within the limit.
    ASSERT_GT(StepUntilDead(), 0);
    // Reported in the frame the fade ended, with the object still shown.
    EXPECT_EQ(Alpha(*enemy), 0);
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    // The track is already back on idle when the report goes out, before the object is hidden.
    EXPECT_EQ(Track0(*enemy), "idle");

    Step(1, 0.1f);
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
    // Two more seconds of frames give a repeated report or a second drop time to show itself.
    Step(20, 0.1f);
    const auto& reported = c.boss ? recorder->bossDead : recorder->dead;
    // Guards the index below and proves the single report. The other list must stay empty, since a
    // boss is reported through its own event in place of the ordinary one.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].get(), enemy);
    EXPECT_TRUE((c.boss ? recorder->dead : recorder->bossDead).empty());
    EXPECT_EQ(stage.DropCount("mineral"), 1);
}

// The last number is how many pieces the mineral is split into: 6 for an ordinary enemy, 18 for a
// boss or a rock.
INSTANTIATE_TEST_SUITE_P(Deaths, EnemyDeathTest,
                         ::testing::Values(DeathCase{"Enemy", "enemy_001", false, false, 6},
                                           DeathCase{"Boss", "enemy_003", true, false, 18},
                                           DeathCase{"MineralRock", "mineorite", false, true, 18}),
                         NameOf<DeathCase>);

TEST_F(EnemyTest, ANewAppearanceStartsFromIdleEvenAfterADeathCutShort) {
    Enemy* enemy = Spawn("enemy_003", 50, true);
    ASSERT_TRUE(enemy->OnDamage(50, kCrew));
    // Two frames leave the death under way, before its drop.
    Step(2, 0.1f);
    ASSERT_EQ(Track0(*enemy), "dead");
    // Leaving the boss fight hides it mid-death.
    GameEvents::bossBattleLeaveEvent.Invoke();
    EXPECT_FALSE(enemy->gameObject()->activeSelf());

    // The boss comes back as an ordinary enemy with 60 of 80 life. Initialize has to undo the
    // unfinished death: the track, the alpha and the active state.
    enemy->Initialize(80, 60, false, false);
    EXPECT_EQ(Track0(*enemy), "idle");
    EXPECT_EQ(Alpha(*enemy), 1);
    EXPECT_EQ(enemy->life(), 60);
    // Three seconds are enough for the old death to have dropped, faded and reported if anything
    // of it had survived the restart.
    Step(30, 0.1f);
    EXPECT_TRUE(stage.drops.empty());
    EXPECT_TRUE(recorder->bossDead.empty());
    EXPECT_TRUE(enemy->gameObject()->activeSelf());

    // The request for a boss fight hides the ordinary enemy, just as leaving the fight hid the
    // boss.
    GameEvents::bossBattleRequestEvent.Invoke();
    EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

// A combo kill adds 3 to the gauge, so 4 becomes 7, while a locked gauge stays at 4. The gauge is
// reset for each round, so the second does not build on the first.
TEST_F(EnemyTest, ComboKillFillsTheFeverGaugeOnlyWhenItAccepts) {
    for (bool locked : {false, true}) {
        characters.comboFever = 4;
        characters.comboFeverLocked = locked;
        Enemy* enemy = Spawn("enemy_001", 10);
        ASSERT_TRUE(enemy->OnDamage(10, AttackCharacterType::crewComb));
        EXPECT_EQ(characters.comboFever, locked ? 4 : 7);
    }
}

// Adds what a tap needs to travel from screen to enemy: a main camera to convert positions and a
// stage area whose collider receives them.
class EnemyTapTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        // Camera::main() finds the camera through this tag, and TapWorld relies on it.
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        GameObject* area = GameObject::Create("StageCollider");
        area->SetActive(false);
        area->transform()->SetPosition({0, 0, 50});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        // The box reaches 10 units to each side of the origin, so the taps at (3, -4) and (0, 0)
        // both land inside.
        box->SetSize({20, 20});
        area->AddComponent<zuGame::StageCollider>()->m_collision = box;
        area->SetActive(true);
    }
    void TapWorld(engine::Vector3 at) {
        // The pointer works in screen coordinates, so the world point is converted first. The tap
        // takes effect in the frame stepped right after.
        engine->pointerInput().Tap(engine::Camera::main()->WorldToScreenPoint(at).xy());
        Step();
    }
};

TEST_F(EnemyTapTest, ATapOnTheStageReachesTheCurrentEnemy) {
    // With no current enemy the tap is dropped and does not even count towards the tap fever.
    TapWorld({3, -4, 0});
    EXPECT_EQ(GRStage::tapFeverValue(), 0);

    Enemy* enemy = Spawn("enemy_001", 100);
    // Two taps remain until a drop: the first lowers the count to 1 and drops nothing, the second
    // ends the countdown.
    GRStage::remainEnemyDropItemTouhCount(2);
    TapWorld({3, -4, 0});
    EXPECT_EQ(Track0(*enemy), "tap");
    EXPECT_EQ(GRStage::tapFeverValue(), 1);
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), 1);
    EXPECT_TRUE(stage.drops.empty());

    // The countdown's end drops and rolls a new one.
    TapWorld({3, -4, 0});
    EXPECT_EQ(stage.drops.size(), 1u);
    // The new count is rolled at random, so the test asks just that it be above zero.
    EXPECT_GT(GRStage::remainEnemyDropItemTouhCount(), 0);
    // One second lets the tap animation finish and hand the track back to idle.
    Step(10, 0.1f);
    EXPECT_EQ(Track0(*enemy), "idle");
}

TEST_F(EnemyTapTest, ATapOnADyingEnemyOnlyFillsTheTapFever) {
    Enemy* enemy = Spawn("enemy_001", 10);
    ASSERT_TRUE(enemy->OnDamage(10, kCrew));
    // A living enemy would drop on this tap. A dying one leaves the count at 1 and keeps playing
    // its death, though the fever still rises by 1.
    GRStage::remainEnemyDropItemTouhCount(1);
    TapWorld({0, 0, 0});
    EXPECT_EQ(Track0(*enemy), "dead");
    EXPECT_EQ(GRStage::tapFeverValue(), 1);
    EXPECT_EQ(GRStage::remainEnemyDropItemTouhCount(), 1);

    // During tap fever the gauge stays.
    GRStage::tapFever(true);
    TapWorld({0, 0, 0});
    EXPECT_EQ(GRStage::tapFeverValue(), 1);
}

// The hit box holds no life of its own: it passes the hit to the stage's current enemy and returns
// that enemy's answer, or false when there is none.
TEST_F(EnemyTest, HitBoxesForwardToTheCurrentEnemy) {
    auto* collision = toCrew->GetComponent<zuGame::EnemyCollision>();
    EXPECT_FALSE(collision->OnDamage(5, kCrew));

    Enemy* enemy = Spawn("enemy_001", 30);
    // Called through the interface, as a shooter that knows nothing of enemies would.
    zuGame::IDamageable* target = collision;
    EXPECT_TRUE(target->OnDamage(5, kCrew));
    EXPECT_EQ(enemy->life(), 25);
    // The box hands back the enemy's refusal of zero damage instead of reporting every forwarded
    // hit as taken.
    EXPECT_FALSE(target->OnDamage(0, kCrew));

    // A destroyed enemy counts as none.
    engine::Destroy(enemy->gameObject());
    // Destruction takes effect with the frame, so the box is asked again after it.
    Step();
    EXPECT_FALSE(target->OnDamage(5, kCrew));
}

// The collider is in world units while the layout is in screen pixels, so the expected box is
// found by converting two opposite corners with the camera.
TEST_F(EnemyTest, TheStageAreaCoversWhatItsLaidOutRectangleCoversOnScreen) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    const auto* camera = cameraObject->AddComponent<engine::Camera>();
    const auto world = [&](float x, float y) { return camera->ScreenToWorldPoint({x, y, 0}); };
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());

    GameObject* area = GameObject::Create("StageCollider");
    area->SetActive(false);
    // Off the origin on purpose, so an offset measured from the world origin instead of the object
    // would be wrong by (1, 2).
    area->transform()->SetPosition({1, 2, 50});
    auto* rect = area->AddComponent<engine::RectTransform>();
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({4, 5});
    area->AddComponent<zuGame::StageCollider>()->m_collision = box;
    area->SetActive(true);
    Step();
    // Before a layout the template's size stands rather than an empty area.
    EXPECT_EQ(box->size(), engine::Vector2(4, 5));

    struct Case {
        engine::Rect screen;
    };
    // First the whole screen, then a quarter of it in one corner, which moves the centre as well
    // as the size and shows that a later layout is followed too.
    for (const Case& c : {Case{{0, 0, w, h}}, Case{{0, h / 2, w / 2, h / 2}}}) {
        rect->SetLaidOut(c.screen, c.screen);
        Step();
        const engine::Vector3 lo = world(c.screen.x, c.screen.y);
        const engine::Vector3 hi = world(c.screen.x + c.screen.width, c.screen.y + c.screen.height);
        EXPECT_NEAR(box->size().x, hi.x - lo.x, 1e-4);
        EXPECT_NEAR(box->size().y, hi.y - lo.y, 1e-4);
        // The offset is from the object's own position to the rectangle's centre in the world.
        EXPECT_NEAR(box->offset().x, (lo.x + hi.x) / 2 - 1, 1e-4);
        // For instance, a rectangle centred at height 5 needs an offset of 3, because the object
        // itself stands at 2.
        EXPECT_NEAR(box->offset().y, (lo.y + hi.y) / 2 - 2, 1e-4);
    }
}

}  // namespace
