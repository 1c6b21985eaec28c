/*
 * Runs the battle loop of the stage: an enemy is spawned, its death moves the enemy or stage
 * number in GRStage on, and the next spawn is scheduled. Deaths, boss battle requests and warps
 * arrive through the events joined in Start and meet in ExecuteSpawnEnemy, which keeps at most one
 * spawn pending. Stage changes and warps hand control to a menu that calls back: BEGIN removes the
 * art and enemies, END builds the new ones and spawns again. From a warp's request until its END,
 * s_isWarp holds back spawns and stage changes.
 */
#include "stage/StageMain.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/zuEvent.h"
#include "framework/zuPrefabFactory.h"
#include "framework/zuSyntaxHelper.h"
#include "framework/zuTextDatabaseManager.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCrew.h"
#include "rules/GRInventory.h"
#include "rules/GROption.h"
#include "rules/GRPerk.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/GameUtility.h"
#include "rules/SavedValue.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/StageServices.h"
#include "stage/Enemy.h"

namespace zuGame {
namespace {

constexpr float kSpawnDelay = 0.5f;
// Compared with the stage number after OnBossDead has advanced it, so the ending plays on arriving
// at 2001, not after a fight there.
constexpr int kEndingStageNo = 2001;
constexpr int kStagesPerSector = 5;
constexpr int kEnemyCoins = 6;
// A warp pays the mineral of this many enemies of the target stage.
constexpr double kWarpMineralEnemies = 300;
constexpr float kEnemyScaleJitter = 0.05f;
constexpr float kEnemyScaleStages = 5000;

using EnemyCallback = zuSystem::zuEvent<engine::Ref<Enemy>>::Callback;
using SignalCallback = zuSystem::zuEvent<>::Callback;
using WarpCallback = zuSystem::zuEvent<int, double>::Callback;

void SetAllAttack(bool _enable) {
    CharacterServices::Get().AllSetCharacterAttackFlag(_enable);
}

const engine::ObjectTemplate* FindTemplate(const std::string& _name) {
    return engine::Resources::Load<engine::ObjectTemplate>(_name).get();
}

// Takes the box's size and offset from the source, but position and scale from the caller, so that
// a shared collider can stand in for the enemy's own.
void Copy(engine::BoxCollider2D& _to, const engine::BoxCollider2D& _from, engine::Vector3 _pos,
          engine::Vector3 _scale) {
    _to.transform()->SetLocalPosition(_pos);
    _to.transform()->SetLocalScale(_scale);
    _to.SetSize(_from.size());
    _to.SetOffset(_from.offset());
}

}  // namespace

// The flags are static and outlive the scene. A stage destroyed in the middle of a warp would
// otherwise leave s_isWarp set, and ExecuteSpawnEnemy would refuse every later spawn.
const bool StageMain::s_resetRegistered = engine::RegisterStaticReset(&StageMain::ResetStatics);

void StageMain::ResetStatics() {
    s_isStageChange = false;
    s_isWarp = false;
}

// Grows linearly with the stage number, plus a random jitter. With limits of 1 and 2, stage 2501
// gives t = 2500 / 5000 = 0.5 and so 1.5, give or take 0.05; from stage 5001 on t stays 1. The
// clamp cuts off jitter that would leave the limits, and needs the minimum to be no greater than
// the maximum.
float StageMain::ComputeEnemyScale() {
    const float t = std::min(1.0f, static_cast<float>(GRStage::stageNo() - 1) / kEnemyScaleStages);
    const float scale = m_minEnemyScale + (m_maxEnemyScale - m_minEnemyScale) * t +
                        engine::Random::Range(-kEnemyScaleJitter, kEnemyScaleJitter);
    return std::clamp(scale, m_minEnemyScale, m_maxEnemyScale);
}

void StageMain::Awake() {
    // After an unreadable save the rules hold no game: the stage stays still behind the error
    // dialog (whose closing quits) instead of playing stage 0.
    if (SaveDataManager::loadFailed()) {
        SetEnabled(false);
        return;
    }
    // The stage plays without a touch for long stretches: the screen must not sleep meanwhile.
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    const int n = static_cast<int>(enemyPrefabs.size());
    // The list starts as 0 to n - 1 and is later only permuted by CreateStageEnemyData, so each
    // prefab index stays in it exactly once.
    for (int i = 0; i < n; ++i) stageEnemPrefabIndexs.push_back(i);
    m_enemyCollisionScale = {m_minEnemyCollisionScale, m_minEnemyCollisionScale, m_minEnemyCollisionScale};
    // Made once and kept across stage changes: DeleteStageEnemyData hides it but does not destroy
    // it.
    m_mineorite = InstantiateEnemy(m_mineoritePrefab);
    if (m_mineorite) m_mineorite->gameObject()->SetActive(false);
    // Has to happen before Start, whose first spawn takes its enemy from the pool filled here.
    SetupStageData();
}

void StageMain::Start() {
    GameEvents::enemyDeadEvent.AddListener(EnemyCallback::Of<&StageMain::OnEnemyDead>(this),
                                           zuSystem::EventTime::Immediate);
    GameEvents::bossDeadEvent.AddListener(EnemyCallback::Of<&StageMain::OnBossDead>(this),
                                          zuSystem::EventTime::Immediate);
    GameEvents::bossBattleLeaveEvent.AddListener(SignalCallback::Of<&StageMain::OnBossBattleLeaved>(this),
                                                 zuSystem::EventTime::Immediate);
    GameEvents::bossBattleRequestEvent.AddListener(SignalCallback::Of<&StageMain::OnBossBattleRequest>(this),
                                                   zuSystem::EventTime::Immediate);
    GameEvents::requestWarpEvent.AddListener(WarpCallback::Of<&StageMain::ExecuteWarp>(this),
                                             zuSystem::EventTime::Immediate);
    // Started after the listeners are in place, so that events raised by the first enemy are not
    // missed.
    m_spawnSequence = StartSequence(SpawnEnemy(0, 0));
    s_isStageChange = false;
    if (auto* texts = zuSystem::zuTextDatabaseManager::Instance())
        texts->ChangeLaunguage(GROption::language(), false);
}

// Undoes Start with the same method, object and event time for each of the five listeners. The
// events are static and outlive this object, so a listener left behind would be called on a
// destroyed stage.
void StageMain::OnDestroy() {
    GameEvents::enemyDeadEvent.RemoveListener(EnemyCallback::Of<&StageMain::OnEnemyDead>(this),
                                              zuSystem::EventTime::Immediate);
    GameEvents::bossDeadEvent.RemoveListener(EnemyCallback::Of<&StageMain::OnBossDead>(this),
                                             zuSystem::EventTime::Immediate);
    GameEvents::bossBattleLeaveEvent.RemoveListener(SignalCallback::Of<&StageMain::OnBossBattleLeaved>(this),
                                                    zuSystem::EventTime::Immediate);
    GameEvents::bossBattleRequestEvent.RemoveListener(
        SignalCallback::Of<&StageMain::OnBossBattleRequest>(this), zuSystem::EventTime::Immediate);
    GameEvents::requestWarpEvent.RemoveListener(WarpCallback::Of<&StageMain::ExecuteWarp>(this),
                                                zuSystem::EventTime::Immediate);
}

void StageMain::Update() {
    // The captain runs on scaled time and slows with the battle, at a time scale of 0.2 to a
    // fifth; perks and achievements run on real time and do not.
    GRCaptain::Update(engine::Time::deltaTime());
    GRPerk::Update(engine::Time::unscaledDeltaTime());
    GRAchievement::Update(engine::Time::unscaledDeltaTime());
}

void StageMain::LateUpdate() {
    GRCrew::LateUpdate();
}

// Gives an empty reference when the template is not found or the new object has no Enemy on it, so
// callers test the result.
engine::Ref<Enemy> StageMain::InstantiateEnemy(const std::string& _template) {
    const engine::ObjectTemplate* prefab = FindTemplate(_template);
    if (!prefab) return {};
    engine::Transform* parent = enemyParent ? enemyParent->transform() : nullptr;
    engine::GameObject* go = engine::Instantiate(*prefab, parent, false);
    return engine::Ref<Enemy>(go ? go->GetComponent<Enemy>() : nullptr);
}

// Adopts stage art already placed in the scene if its name matches the current stage; otherwise
// removes it and creates the right one. Without a stage parent no art is made, but the enemies
// still are.
void StageMain::SetupStageData() {
    if (engine::GameObject* parent = m_stageDataParent.get()) {
        engine::GameObject* art = nullptr;
        // The search ends at the first object whose name contains "stage_".
        for (int i = 0; i < parent->transform()->childCount() && !art; ++i)
            art = engine::FindInSubtree(
                parent->transform()->GetChild(i)->gameObject(), false,
                [](engine::GameObject* go) { return go->name().find("stage_") != std::string::npos; });
        const int stageNo = GRStage::stageNo();
        if (art && art->name() == GRStage::GetStageDataName(stageNo)) {
            m_chachedStageData.stage = art;
            const std::string& light = GRStage::GetStageLightName(stageNo);
            m_chachedStageData.light = engine::FindInSubtree(
                gameObject(), false, [&](engine::GameObject* go) { return go->name() == light; });
        } else {
            if (art) {
                // This art and light were in the scene before CreateStageData ran, so they go
                // through the engine's Destroy, not the prefab factory's.
                if (engine::GameObject* light = engine::FindInSubtree(
                        gameObject(), true,
                        [](engine::GameObject* go) { return go->name() == "stage_001_light"; }))
                    engine::Destroy(light);
                engine::Destroy(art);
            }
            CreateStageData(stageNo);
        }
    }
    CreateStageEnemyData();
}

// Overwrites the cached references without destroying what they held, so DeleteStageData has to
// run first when a stage is already up; otherwise the old art would stay in the scene.
void StageMain::CreateStageData(int _stageNo) {
    auto* factory = zuSystem::zuPrefabFactory::Instance();
    if (!factory) return;
    const auto& names = GRStage::GetStageNameData(_stageNo);
    if (engine::GameObject* art = factory->Instantiate(names.stageName)) {
        if (m_stageDataParent) art->transform()->SetParent(m_stageDataParent->transform(), false);
        m_chachedStageData.stage = art;
    }
    if (engine::GameObject* light = factory->Instantiate(names.lightName)) {
        light->transform()->SetParent(transform(), false);
        m_chachedStageData.light = light;
    }
}

void StageMain::DeleteStageData() {
    if (auto* factory = zuSystem::zuPrefabFactory::Instance()) {
        if (m_chachedStageData.stage) factory->Destroy(m_chachedStageData.stage);
        if (m_chachedStageData.light) factory->Destroy(m_chachedStageData.light);
    }
    // Cleared even without a factory; a repeated call then finds nothing to destroy.
    m_chachedStageData = {};
}

// Draws distinct prefabs by a partial shuffle. With n = 5, the first draw picks from positions 0
// to 4 and swaps its pick to 4, the second picks from 0 to 3 and swaps to 3, so no prefab comes
// twice in one stage. With fewer prefabs than slots, the remaining slots are not filled.
void StageMain::CreateStageEnemyData() {
    const int n = static_cast<int>(stageEnemPrefabIndexs.size());
    for (int j = 0; j < s_enemyTypeNum && j < n; ++j) {
        const int r = engine::Random::RangeExclusive(0, n - j);
        const int t = stageEnemPrefabIndexs[static_cast<std::size_t>(r)];
        m_stageEnemies[static_cast<std::size_t>(j)] =
            InstantiateEnemy(enemyPrefabs[static_cast<std::size_t>(t)]);
        if (Enemy* enemy = m_stageEnemies[static_cast<std::size_t>(j)].get())
            enemy->gameObject()->SetActive(false);
        std::swap(stageEnemPrefabIndexs[static_cast<std::size_t>(r)],
                  stageEnemPrefabIndexs[static_cast<std::size_t>(n - 1 - j)]);
    }
}

void StageMain::DeleteStageEnemyData() {
    for (auto& slot : m_stageEnemies) {
        if (Enemy* enemy = slot.get()) engine::Destroy(enemy->gameObject());
        slot = nullptr;
    }
    if (m_mineorite) m_mineorite->gameObject()->SetActive(false);
}

// Moves the two shared colliders onto the enemy. Its x scale, held within the collision limits,
// serves for all three axes, so a very small or large enemy is still hit within those limits. The
// local position is copied as it is, so the colliders need a parent with the same space as the
// enemy's.
void StageMain::SetupEnemyCollision(Enemy& _enemy) {
    const float s =
        std::clamp(_enemy.transform()->localScale().x, m_minEnemyCollisionScale, m_maxEnemyCollisionScale);
    m_enemyCollisionScale = {s, s, s};
    const engine::Vector3 pos = _enemy.transform()->localPosition();
    if (const engine::BoxCollider2D* box = _enemy.toCaptainColldier(); box && m_enemyCollisionToCaptain)
        Copy(*m_enemyCollisionToCaptain, *box, pos, m_enemyCollisionScale);
    if (const engine::BoxCollider2D* box = _enemy.toCrewCollider(); box && m_enemyCollisionToCrew)
        Copy(*m_enemyCollisionToCrew, *box, pos, m_enemyCollisionScale);
}

// Replaces a spawn still waiting, so two requests in a row yield one enemy. During a warp the
// request is dropped, not queued.
void StageMain::ExecuteSpawnEnemy(float _delay, double _splashDamage) {
    if (s_isWarp) return;
    StopSpawnEnemy();
    m_spawnSequence = StartSequence(SpawnEnemy(_delay, _splashDamage));
}

// A handle of 0 means that no spawn is pending; SpawnEnemy sets it back to 0 itself when it
// finishes.
void StageMain::StopSpawnEnemy() {
    if (m_spawnSequence == 0) return;
    StopSequence(m_spawnSequence);
    m_spawnSequence = 0;
}

engine::Sequence StageMain::SpawnEnemy(float _delay, double _splashDamage) {
    if (_delay > 0) co_await engine::WaitForSeconds{_delay};
    // Read after the wait, so that a change of stage or enemy number made meanwhile counts.
    const bool isBoss = GRStage::IsBoss();
    const int stageNo = GRStage::stageNo();
    double maxLife = isBoss ? GRStage::ComputeBossLife(stageNo)
                            : GRStage::ComputeEnemyLife(stageNo, GRStage::LifeRoll::Random);
    bool isMineorite = false;
    engine::Ref<Enemy> actor;
    // A boss is never replaced by the mineorite; CheckMineorite is not even called for one.
    if (isBoss || !GRStage::CheckMineorite()) {
        actor = m_stageEnemies[static_cast<std::size_t>(m_enemyIndex)];
        if (m_mineorite) m_mineorite->gameObject()->SetActive(false);
    } else {
        actor = m_mineorite;
        isMineorite = true;
        maxLife *= 3;
    }
    // Carried splash damage lowers the starting life, not the maximum: 100 with 30 carried starts
    // at 70 of 100, and a mineorite with the same base at 270 of 300.
    const double life = maxLife - _splashDamage;
    if (Enemy* enemy = actor.get()) {
        enemy->Initialize(maxLife, life, isBoss, isMineorite);
        enemy->SetScale(ComputeEnemyScale());
        enemy->transform()->SetAsFirstSibling();
        // Must follow SetScale, since the collider scale is read from the enemy's transform.
        SetupEnemyCollision(*enemy);
        // Advances for a mineorite too, which thus uses up the turn of the pooled enemy at this
        // index.
        m_enemyIndex = (m_enemyIndex + 1) % s_enemyTypeNum;
        // Registered before the events go out, so that listeners asking GRStage find the new
        // enemy.
        GRStage::SetSpawnEnemy(actor, m_enemyCollisionToCaptain, m_enemyCollisionToCrew);
        if (isBoss)
            GameEvents::bossSpawnedEvent.Invoke(actor);
        else
            GameEvents::enemySpawnedEvent.Invoke(actor);
        SetAllAttack(true);
    }
    // Starts the count afresh for the new enemy; OnEnemyDead has already turned the old total into
    // _splashDamage.
    Enemy::totalSplashDamage(0);
    m_spawnSequence = 0;
}

// Advances the enemy number and lets leftover splash damage run through the following enemies. A
// boss returns early, since OnBossDead does its counting.
void StageMain::OnEnemyDead(engine::Ref<Enemy> _enemy) {
    SetAllAttack(false);
    if (_enemy && _enemy->boss()) return;
    const int stageNo = GRStage::stageNo();
    const int n = GRStage::ComputeEnemyNum(stageNo);
    // Capped one past the stage's enemy count: with n = 10 it stops at 11, however many more
    // enemies fall after a boss battle was left.
    GRStage::enemyNo(std::min(GRStage::enemyNo() + 1, n + 1));
    if (_enemy && _enemy->mineorite())
        GRPlaylog::mineoriteDeadNum(CountUp(GRPlaylog::mineoriteDeadNum()));
    else
        GRPlaylog::enemyDeadNum(CountUp(GRPlaylog::enemyDeadNum()));
    // Rounded to a whole number, halves to the even one by default: 25 at a ratio of 0.1 gives 2.5
    // and carries 2.
    double a = std::nearbyint(Enemy::totalSplashDamage() * GameUtility::SplashDamageRatio());
    // Nothing is carried into a boss or after leaving one. Written as !(a > 0), the test also
    // catches a NaN, which a <= 0 would let through.
    if (GRStage::IsBoss() || !(a > 0) || GRStage::leavedBoss()) {
        ExecuteSpawnEnemy(kSpawnDelay, 0);
        return;
    }
    double mineral = 0;
    double c = GRStage::ComputeEnemyLife(stageNo, GRStage::LifeRoll::Random);
    // With 250 carried and lives of 100, two enemies fall (250 to 150 to 50) and the third spawns
    // with 50 taken off. With 200, the second leaves exactly 0 and the next spawns at full life.
    // On reaching the boss the rest of the damage is dropped.
    while (true) {
        if (c - a > 0) {
            ExecuteSpawnEnemy(kSpawnDelay, a);
            break;
        }
        // Carried damage fells this enemy at once: no events, no play-log count.
        mineral += GRStage::ComputeEnemyMineral(c, GRStage::MineralBonus::With);
        GRStage::enemyNo(std::min(GRStage::enemyNo() + 1, n + 1));
        if (GRStage::IsBoss()) {
            ExecuteSpawnEnemy(kSpawnDelay, 0);
            break;
        }
        a -= c;
        if (a == 0) {
            ExecuteSpawnEnemy(kSpawnDelay, 0);
            break;
        }
        c = GRStage::ComputeEnemyLife(stageNo, GRStage::LifeRoll::Random);
    }
    // All enemies felled in the loop pay out in one drop, with one set of coins.
    if (mineral > 0) GRStage::DropMineralByEnemy(mineral, kEnemyCoins);
}

void StageMain::OnBossDead(engine::Ref<Enemy>) {
    SetAllAttack(false);
    GRStage::enemyNo(1);
    // The stage number moves first: the record, the warp items and the checks below all work with
    // the new stage.
    GRStage::stageNo(GRStage::ComputeNextStageNo());
    GRPlaylog::bossDeadNum(CountUp(GRPlaylog::bossDeadNum()));
    GRPlaylog::maxStageNo(std::max(GRStage::stageNo(), GRPlaylog::maxStageNo()));
    GRStage::leavedBoss(false);
    GRStage::UpdateWarpItemNum();
    const int stageNo = GRStage::stageNo();
    // The record was just raised to at least this stage, so equality means that the player has
    // never been further; someone with a record of 2400 passes 2001 without the ending. The check
    // stands before the sector test because 2001 % 5 is also 1 and would go straight to the stage
    // change.
    if (GRPlaylog::maxStageNo() == stageNo && stageNo == kEndingStageNo) {
        // The ending calls back much later, so the reference is tested in case the stage is gone
        // by then.
        StageServices::Get().RequestStageEnding([self = engine::Ref<StageMain>(this)] {
            if (self) self->ExecuteStageChange();
        });
        return;
    }
    // True on entering stages 6, 11, 16 and so on. In between, art and enemies stay and just the
    // order of the enemies is shuffled.
    if (stageNo % kStagesPerSector == 1) {
        ExecuteStageChange();
        return;
    }
    zuSystem::zuSyntaxHelper::Shuffle(m_stageEnemies);
    ExecuteSpawnEnemy(kSpawnDelay, 0);
}

void StageMain::OnBossBattleLeaved() {
    // Set before the spawn, and kept until a boss request, a boss death or a warp clears it;
    // meanwhile OnEnemyDead carries no splash damage.
    GRStage::leavedBoss(true);
    ExecuteSpawnEnemy(kSpawnDelay, 0);
}

void StageMain::OnBossBattleRequest() {
    GRStage::leavedBoss(false);
    ExecuteSpawnEnemy(kSpawnDelay, 0);
}

void StageMain::ExecuteStageChange() {
    if (s_isWarp) return;
    s_isStageChange = true;
    MenuServices::Get().ShowStageChange(GRStage::stageNo(),
                                        [self = engine::Ref<StageMain>(this)](StageChangeTiming _timing) {
                                            if (self) self->OnStageChangeEvent(_timing);
                                        });
}

// Listeners of stageChangedEvent run when the old art is gone and the new is not yet made, so they
// cannot rely on either. Timings other than BEGIN and END are ignored.
void StageMain::OnStageChangeEvent(StageChangeTiming _timing) {
    if (_timing == StageChangeTiming::BEGIN) {
        DeleteStageData();
        DeleteStageEnemyData();
    } else if (_timing == StageChangeTiming::END) {
        GameEvents::stageChangedEvent.Invoke();
        CreateStageData(GRStage::stageNo());
        CreateStageEnemyData();
        ExecuteSpawnEnemy(0, 0);
        s_isStageChange = false;
    }
}

// Stops the pending spawn and sets the flag: the first removes a spawn already waiting, the second
// turns away later ones. _stageNo goes to the menu alone; the stage actually entered is computed
// at END.
void StageMain::ExecuteWarp(int _stageNo, double) {
    SetAllAttack(false);
    s_isStageChange = false;
    StopSpawnEnemy();
    s_isWarp = true;
    MenuServices::Get().ShowWarp(_stageNo, [self = engine::Ref<StageMain>(this)](StageChangeTiming _timing) {
        if (self) self->OnWarpEvent(_timing);
    });
}

void StageMain::OnWarpEvent(StageChangeTiming _timing) {
    if (_timing == StageChangeTiming::BEGIN) {
        DeleteStageData();
        DeleteStageEnemyData();
        return;
    }
    if (_timing != StageChangeTiming::END) return;
    // Rewards and target are worked out before the resets below, so those cannot change them.
    const double circuits = GRStage::ComputeWarpCircuitNum(-1);
    const int target = GRStage::ComputeWarpStageNo();
    const double mineral =
        kWarpMineralEnemies *
        GRStage::ComputeEnemyMineral(GRStage::ComputeEnemyLife(target, GRStage::LifeRoll::Random),
                                     GRStage::MineralBonus::Without);
    GRCaptain::ResetCaptainLevel();
    GRCaptain::ResetAllCaptainCommand();
    GRCaptain::ResetEnergy();
    GRCrew::ResetCrew();
    // Replaces the mineral held so far, while circuits, memory and skill points are added. If a
    // target enemy yields 4, the new amount is 300 * 4 = 1200.
    GRInventory::SetMineral(mineral);
    GRInventory::AddCircuit(circuits);
    GRInventory::AddMemory(GRPlaylog::getMemoryByWarp());
    GRInventory::AddSkillPoint(GRPlaylog::getSkillPointByWarp());
    // Zeroed after being paid out, or the next warp would pay the same amounts again.
    GRPlaylog::getMemoryByWarp(0);
    GRPlaylog::getSkillPointByWarp(0);
    GRStage::stageNo(target);
    GRStage::enemyNo(1);
    GRStage::leavedBoss(false);
    GameEvents::stageChangedEvent.Invoke();
    GameEvents::beginWarpEvent.Invoke();
    CreateStageData(target);
    CreateStageEnemyData();
    // Has to be cleared before the spawn, which ExecuteSpawnEnemy would otherwise refuse, leaving
    // the new stage without an enemy.
    s_isWarp = false;
    ExecuteSpawnEnemy(0, 0);
}

}  // namespace zuGame
