/*
 * Takes one enemy through an appearance, from Initialize until the object is switched off again.
 * OnDamage lowers the life and, on the killing hit, starts the dead animation. That animation's
 * events then drive the rest: one pays out the drop, the other arms a fade that Update runs and
 * StageOut finishes by reporting the death. Damage left over from a kill gathers in a static total
 * that outlives the single appearance. Taps take their own path through OnTouchAction and leave
 * the life alone.
 */
#include "stage/Enemy.h"

#include <algorithm>
#include <cmath>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "framework/zuEvent.h"
#include "framework/zuGameObjectHelper.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRCaptain.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "rules/services/CharacterServices.h"
#include "rules/services/StageServices.h"
#include "stage/SoundManager.h"
#include "stage/VfxPlayManager.h"

namespace zuGame {
namespace {

constexpr const char* kIdle = "idle";
constexpr const char* kTap = "tap";
constexpr const char* kDead = "dead";
constexpr const char* kCounterBone = "null_counter";
constexpr const char* kDeadEffect = "vfx_enemy_dead";
constexpr float kFadeSeconds = 0.1f;
constexpr int kComboFeverPerKill = 3;
// The coin counts are handed to DropMineralByEnemy beside the mineral amount, which is worked out
// separately from the enemy's maximum life.
constexpr int kBossCoins = 18;
constexpr int kMineoriteCoins = 18;
constexpr int kEnemyCoins = 6;

using BossBattleCallback = zuSystem::zuEvent<>::Callback;

}  // namespace

const bool Enemy::s_resetRegistered = engine::RegisterStaticReset(&Enemy::ResetStatics);

void Enemy::ResetStatics() {
    s_totalSplashDamage = 0;
    s_workColor = engine::Color::white();
}

void Enemy::totalSplashDamage(double _value) {
    s_totalSplashDamage = std::isfinite(_value) ? _value : 0;
}

void Enemy::Awake() {
    RigCharacter::Awake();
    const auto handler = BossBattleCallback::Of<&Enemy::OnBossBattleChanged>(this);
    GameEvents::bossBattleLeaveEvent.AddListener(handler, zuSystem::EventTime::Immediate);
    GameEvents::bossBattleRequestEvent.AddListener(handler, zuSystem::EventTime::Immediate);
    // The object's own position is the fallback when there is no skeleton or no such bone. Either
    // way the point is taken once, here, and does not follow later movement.
    m_drawUIDamgePos = transform()->position();
    if (engine::SkeletonAnimation* animation = skeletonAnimation()) {
        animation->state().events().Add<&Enemy::OnAnimationEvent>(this);
        engine::Vector3 bone;
        if (RigExtensionHelper::GetBonePosition(*animation, kCounterBone, bone)) m_drawUIDamgePos = bone;
    }
}

void Enemy::OnDestroy() {
    // Removal names the same method, object and event time as the registration in Awake, so both
    // listeners go before the object does.
    const auto handler = BossBattleCallback::Of<&Enemy::OnBossBattleChanged>(this);
    GameEvents::bossBattleLeaveEvent.RemoveListener(handler, zuSystem::EventTime::Immediate);
    GameEvents::bossBattleRequestEvent.RemoveListener(handler, zuSystem::EventTime::Immediate);
    if (engine::SkeletonAnimation* animation = skeletonAnimation())
        animation->state().events().Remove<&Enemy::OnAnimationEvent>(this);
}

void Enemy::Initialize(double _maxLife, double _life, bool _boss, bool _isMineorite) {
    // Kept as given, while the life below is raised to at least 1: a life of -20 starts as 1, and
    // so does NaN. The drops are computed from this maximum, so a splash that shortens the fight
    // does not shrink the reward.
    m_maxLife = _maxLife;
    // A carried-over splash never spawns a dead enemy.
    m_life = std::max(1.0, _life);
    m_boss = _boss;
    m_mineorite = _isMineorite;
    SetAlpha(1);
    // An appearance cut short (a boss fight left mid-death) must not resume its death.
    if (engine::SkeletonAnimation* animation = skeletonAnimation())
        animation->state().SetAnimation(0, kIdle, true);
    // A negative time means no fade is running, which makes Update return at once.
    m_fadeTime = -1;
    m_elaspeadFadeTime = 0;
    gameObject()->SetActive(true);
}

bool Enemy::OnDamage(double _damage, AttackCharacterType _attackerType) {
    // NaN compares false: refuse it with the non-positive hits.
    if (!(_damage > 0) || !std::isfinite(_damage)) return false;
    // Hits that land during the death animation still count as splash. Once the object is inactive
    // they are discarded, and in both cases the attacker is told that nothing was hit.
    if (!(m_life > 0)) {
        if (gameObject()->activeInHierarchy()) totalSplashDamage(s_totalSplashDamage + _damage);
        return false;
    }
    StageServices& stage = StageServices::Get();
    bool critical = false;
    double damage = _damage;
    // Only the captain's hits reach the critical roll; a crewComb hit shakes the stage without
    // one.
    if (_attackerType == AttackCharacterType::crewComb) {
        stage.Shake_Lv1();
    } else if (_attackerType == AttackCharacterType::captain && GRCaptain::CheckCritical()) {
        damage = GRCaptain::ComputeCriticalDamage(damage);
        stage.Shake_Lv1();
        GRPlaylog::criticalHitNum(CountUp(GRPlaylog::criticalHitNum()));
        critical = true;
    }
    // Half to even, as the default rounding mode does.
    const double dealt = std::nearbyint(damage);
    // The life before the hit is needed again below for the surplus. With 30 life and 50 dealt,
    // the life stops at 0 and 50 - 30 = 20 goes to the splash total.
    const double old = m_life;
    m_life = std::max(0.0, old - dealt);
    // Raised after the life has changed but before any death handling. Listeners get the full
    // rounded damage, including the part beyond the remaining life.
    GameEvents::enemyDamagedEvent.Invoke(engine::Ref<Enemy>(this), dealt, _attackerType, critical);
    if (m_life > 0) return true;

    // Reached only by the killing hit, so the combo fever grows once per kill and not with every
    // crewComb hit.
    if (_attackerType == AttackCharacterType::crewComb) {
        CharacterServices& characters = CharacterServices::Get();
        characters.comboFeverValue(characters.comboFeverValue() + kComboFeverPerKill);
    }
    if (m_boss) {
        if (gameObject()->activeInHierarchy()) stage.SlowTimeBossDead();
        // A boss never carries damage over.
        totalSplashDamage(0);
    } else {
        totalSplashDamage(s_totalSplashDamage + (dealt - old));
    }
    if (engine::SkeletonAnimation* animation = skeletonAnimation())
        animation->state().SetAnimation(0, kDead, false);
    return true;
}

// Connects the dead animation to the game: the first event pays the drop, the second sets a
// positive fade time, which is what Update waits for. Renaming either event in the skeleton data
// would stop that step.
void Enemy::OnAnimationEvent(const engine::TrackEntry&, const engine::EventData& _event) {
    if (_event.name == "ev_dead_vfx") {
        PlayDeadEffect();
    } else if (_event.name == "ev_dead_alpha") {
        m_fadeTime = kFadeSeconds;
        m_elaspeadFadeTime = 0;
    }
}

void Enemy::PlayDeadEffect() {
    StageServices& stage = StageServices::Get();
    // Read once, so the effect and the boss's module appear at the same place.
    const engine::Vector3 pos = transform()->position();
    if (engine::GameObject* effect = VfxPlayManager::InstantiateVFX(kDeadEffect)) {
        effect->transform()->SetPosition(pos);
        if (auto* animation = effect->GetComponent<engine::SkeletonAnimation>())
            animation->state().SetAnimation(0, kDead, false);
    }
    double mineral = 0;
    int coins = kEnemyCoins;
    // Boss is tested first and wins if both flags are set. The drop below is made even when no
    // effect object could be created.
    if (m_boss) {
        stage.Shake_Lv2();
        SoundManager::Play(SoundDataID::BossDeadSE);
        mineral = GRStage::ComputeBossMineral(m_maxLife, GRStage::MineralBonus::With);
        coins = kBossCoins;
    } else if (m_mineorite) {
        SoundManager::Play(SoundDataID::EnemyDeadSE);
        mineral = GRStage::ComputeMineoriteMineral(m_maxLife);
        coins = kMineoriteCoins;
    } else {
        SoundManager::Play(SoundDataID::EnemyDeadSE);
        mineral = GRStage::ComputeEnemyMineral(m_maxLife, GRStage::MineralBonus::With);
    }
    GRStage::DropMineralByEnemy(mineral, coins);
    if (m_boss && GRStage::CanDropModule()) stage.CreateEnemyModule(pos);
}

void Enemy::Update() {
    if (!(m_fadeTime > 0)) return;
    m_elaspeadFadeTime += engine::Time::deltaTime();
    // With a fade of 0.1 s, 0.025 s elapsed gives t = 0.25 and an alpha of 0.75. The clamp keeps a
    // long frame from pushing the alpha below 0.
    const float t = engine::math::Clamp01(m_elaspeadFadeTime / m_fadeTime);
    SetAlpha(1 - t);
    if (t >= 1) {
        // Cleared before the stage-out starts, so the next Update cannot start it a second time.
        m_fadeTime = -1;
        StageOutCompleted();
    }
}

void Enemy::StageOutCompleted() {
    StartSequence(StageOut());
}

// Reports the death while the object is still active, puts the skeleton back to idle, and hides
// the object one frame later. The touch count is renewed here only after a mineorite.
engine::Sequence Enemy::StageOut() {
    if (m_boss)
        GameEvents::bossDeadEvent.Invoke(engine::Ref<Enemy>(this));
    else
        GameEvents::enemyDeadEvent.Invoke(engine::Ref<Enemy>(this));
    // The next appearance starts from the idle pose.
    if (engine::SkeletonAnimation* animation = skeletonAnimation()) {
        animation->state().SetAnimation(0, kIdle, true);
        animation->Advance(engine::Time::deltaTime());
    }
    co_await engine::NextFrame{};
    gameObject()->SetActive(false);
    if (m_mineorite) GRStage::UpdateEnemyDropItemTouhCount();
}

void Enemy::OnTouchAction() {
    // Counted before the checks below, so a tap fills the gauge even while the enemy is hidden or
    // dying.
    if (!GRStage::tapFever()) GRStage::tapFeverValue(GRStage::tapFeverValue() + 1);
    if (!gameObject()->activeInHierarchy()) return;
    engine::SkeletonAnimation* animation = skeletonAnimation();
    if (animation) {
        const engine::TrackEntry* current = animation->state().GetCurrent(0);
        // A tap must not replace the dead animation, because the drop and the fade depend on its
        // events.
        if (current && current->name() == kDead) return;
        animation->state().SetAnimation(0, kTap, false);
        animation->state().AddAnimation(0, kIdle, true);
    }
    SoundManager::Play(SoundDataID::TapEnemySE);
    // With 1 touch remaining, this tap brings the count to 0 and triggers the item drop.
    GRStage::remainEnemyDropItemTouhCount(GRStage::remainEnemyDropItemTouhCount() - 1);
    if (GRStage::remainEnemyDropItemTouhCount() <= 0) GRStage::DropItemByEnemy(m_boss, m_mineorite);
}

// Serves both the request and the leave event: the enemy is hidden at once, with no drop and no
// death report.
void Enemy::OnBossBattleChanged() {
    zuSystem::zuGameObjectHelper::SafeSetActive(gameObject(), false);
}

void Enemy::SetAlpha(float _alpha) {
    engine::SkeletonAnimation* animation = skeletonAnimation();
    if (!animation) return;
    // The shared colour is scratch space, overwritten before each use. Reading the current colour
    // first preserves the red, green and blue.
    s_workColor = RigExtensionHelper::GetColor(*animation);
    s_workColor.a = _alpha;
    RigExtensionHelper::SetColor(*animation, s_workColor);
}

}  // namespace zuGame
