/*
 * Draws the followed enemy's life panel and runs the boss clock, with events choosing what is
 * shown and Update keeping it current. The spawn handlers pass the enemy to Follow and draw it at
 * once; from then on Refresh moves the panel and redraws the life when its rounded value changes.
 * The clock lives in the static m_timer and m_bossTimer, which the progress ring reads through
 * remainBossTime. A boss's death, its leaving and a warp all end the clock through StopBossTimer.
 */
#include "ui/hud/UIEnemyInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/gValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "framework/zuProgressBar.h"
#include "rig/RigExtensionHelper.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "stage/Enemy.h"

namespace zuGame {
namespace {

using EnemyCallback = zuSystem::zuEvent<engine::Ref<Enemy>>::Callback;
using SignalCallback = zuSystem::zuEvent<>::Callback;
constexpr auto kImmediate = zuSystem::EventTime::Immediate;
const std::string kLifeGaugeBone = "null_lifegauge";

// A part of a whole that can be 0: a full bar then, never NaN.
float Share(double _part, double _whole) {
    // Written as a negated comparison so that a NaN whole also gives a full bar. Otherwise 50 of
    // 200 gives 0.25, and a part above the whole is held at 1.
    if (!(_whole > 0)) return 1;
    return static_cast<float>(std::clamp(_part / _whole, 0.0, 1.0));
}

}  // namespace

float UIEnemyInfo::remainBossTime() {
    if (m_timer == -1) return -1;
    // Held at 0 so that an overrun is never negative and cannot be mistaken for the -1 that means
    // no timer: a limit of 30 with 12 elapsed gives 18, with 30.02 elapsed 0.
    return std::max(0.0f, m_bossTimer - m_timer);
}

Enemy* UIEnemyInfo::enemy() const {
    return m_enemy.get();
}

// Adds or removes the whole set of listeners in one place, so both directions name the same
// handlers and the same timing.
void UIEnemyInfo::Listen(bool _on) {
    GameEvents::enemySpawnedEvent.SetListener(EnemyCallback::Of<&UIEnemyInfo::OnEnemySpawned>(this),
                                              kImmediate, _on);
    GameEvents::enemyDeadEvent.SetListener(EnemyCallback::Of<&UIEnemyInfo::OnEnemyDead>(this), kImmediate,
                                           _on);
    GameEvents::bossSpawnedEvent.SetListener(EnemyCallback::Of<&UIEnemyInfo::OnBossSpawned>(this), kImmediate,
                                             _on);
    GameEvents::bossDeadEvent.SetListener(EnemyCallback::Of<&UIEnemyInfo::OnBossDead>(this), kImmediate, _on);
    GameEvents::bossBattleLeaveEvent.SetListener(SignalCallback::Of<&UIEnemyInfo::OnBossLeaved>(this),
                                                 kImmediate, _on);
    GameEvents::bossBattleRequestEvent.SetListener(
        SignalCallback::Of<&UIEnemyInfo::OnBossBattleRequest>(this), kImmediate, _on);
    GameEvents::beginWarpEvent.SetListener(SignalCallback::Of<&UIEnemyInfo::OnBeginWarp>(this), kImmediate,
                                           _on);
    m_listening = _on;
}

void UIEnemyInfo::Awake() {
    // Forced because the flag already starts false: an unforced call would return early and leave
    // the timer images as the scene had them.
    DisableBossTimer(true);
    Listen(true);
}

void UIEnemyInfo::Start() {
    // A boss already on stage (the game resumed in its battle) gets a fresh time limit.
    if (!GRStage::leavedBoss() && GRStage::ComputeEnemyNum(GRStage::stageNo()) < GRStage::enemyNo())
        OnBossSpawned(GRStage::spawnEnemy());
}

void UIEnemyInfo::OnDestroy() {
    if (m_listening) Listen(false);
}

void UIEnemyInfo::EnableBossTimer(bool _force) {
    if (m_enableBossTimer && !_force) return;
    m_enableBossTimer = true;
    for (const auto& image : m_bossTimerImages)
        if (image) image->gameObject()->SetActive(true);
}

void UIEnemyInfo::DisableBossTimer(bool _force) {
    if (!m_enableBossTimer && !_force) return;
    m_enableBossTimer = false;
    for (const auto& image : m_bossTimerImages)
        if (image) image->gameObject()->SetActive(false);
}

void UIEnemyInfo::ShowCanvas(bool _show) {
    // Touches the canvas only on a real change, so handlers can ask for the same state repeatedly.
    if (engine::Canvas* canvas = m_mainCanvas.get(); canvas && canvas->enabled() != _show)
        canvas->SetEnabled(_show);
}

void UIEnemyInfo::Follow(const engine::Ref<Enemy>& _enemy, engine::Color _tint) {
    m_enemy = _enemy;
    // A new enemy's gauge is drawn against its own maximum, even at the life last shown.
    m_prevLife = std::numeric_limits<double>::quiet_NaN();
    if (engine::Image* gauge = m_gaugeLife.get()) gauge->color = _tint;
}

// The timer value is left alone here; only the timer images are hidden. Refresh runs at once so
// the panel does not appear with the previous enemy's life or place.
void UIEnemyInfo::OnEnemySpawned(engine::Ref<Enemy> _enemy) {
    ShowCanvas(true);
    DisableBossTimer();
    Follow(_enemy, m_enemyColor);
    Refresh();
}

void UIEnemyInfo::OnBossSpawned(engine::Ref<Enemy> _enemy) {
    Follow(_enemy, m_bossColor);
    // From 0 on, Update counts and remainBossTime reports a time. The limit is read anew for each
    // boss, and the gauge starts full to match.
    m_timer = 0;
    m_bossTimer = static_cast<float>(GRStage::ComputeBossBattleSecond());
    if (zuSystem::zuProgressBar* gauge = m_timerProgress.get()) gauge->SetFillAmount(1);
    ShowCanvas(true);
    EnableBossTimer();
    Refresh();
}

void UIEnemyInfo::OnEnemyDead(engine::Ref<Enemy>) {
    // Only the canvas goes: m_enemy is kept until the next Follow, so Refresh still tolerates a
    // dead or vanished enemy.
    ShowCanvas(false);
}

void UIEnemyInfo::OnBossBattleRequest() {
    ShowCanvas(false);
}

void UIEnemyInfo::StopBossTimer() {
    // With -1 Update stops counting and remainBossTime reports that no battle is timed, so a
    // stopped clock cannot run out later.
    m_timer = -1;
    ShowCanvas(false);
    DisableBossTimer();
}

void UIEnemyInfo::OnBossLeaved() {
    StopBossTimer();
}

void UIEnemyInfo::OnBossDead(engine::Ref<Enemy>) {
    StopBossTimer();
}

void UIEnemyInfo::OnBeginWarp() {
    StopBossTimer();
}

void UIEnemyInfo::Refresh() {
    Enemy* enemy = m_enemy.get();
    if (!enemy) return;
    // The enemy's own position is the fallback; the gauge bone replaces it when there is a
    // skeleton and the bone is found.
    m_lifeGaugePos = enemy->transform()->position();
    if (const engine::SkeletonAnimation* animation = enemy->skeletonAnimation()) {
        engine::Vector3 bone;
        if (RigExtensionHelper::GetBonePosition(*animation, kLifeGaugeBone, bone)) m_lifeGaugePos = bone;
    }
    transform()->SetPosition(m_lifeGaugePos);

    // A life still above 0 never shows as 0.
    double life = std::nearbyint(enemy->life());
    // A life of 0.3 rounds to 0 and is lifted to 1, while a life of exactly 0 stays 0. The gauge
    // uses this same rounded value, so text and bar agree.
    if (life == 0 && enemy->life() > 0) life = 1;
    // Compared after rounding, so a change from 120.4 to 120.2 rewrites nothing.
    if (life != m_prevLife) {
        if (zuSystem::zuGlyphTextPanel* text = m_textEnemyLife.get())
            text->SetLabel(gValue::Parse(life, "F2"));
        if (zuSystem::zuProgressBar* gauge = m_enemyLifeProgress.get())
            gauge->SetFillAmount(Share(life, enemy->maxLife()));
        m_prevLife = life;
    }
}

void UIEnemyInfo::Update() {
    Refresh();
    Enemy* enemy = m_enemy.get();
    // A boss at 0 life stops the clock, so the limit cannot run out on one already beaten but
    // still followed.
    if (!enemy || m_timer < 0 || !(enemy->life() > 0)) return;
    // Without a limit there is nothing to run out: the gauge stays full.
    if (!(m_bossTimer > 0)) return;
    m_timer += engine::Time::deltaTime();
    // With a limit of 30 and 7.5 elapsed the gauge shows 0.75; once the limit is reached it is
    // exactly 0, which the check below relies on.
    const float fill = 1 - std::min(1.0f, m_timer / m_bossTimer);
    if (zuSystem::zuProgressBar* gauge = m_timerProgress.get()) gauge->SetFillAmount(fill);
    if (fill > 0) return;
    // The flag is set before the event is raised, so listeners that ask GRStage already find the
    // boss left. This panel's own listener, OnBossLeaved, sets the timer to -1, which keeps the
    // next frames from raising the event again.
    GRStage::leavedBoss(true);
    GRPlaylog::bossLeaveNum(CountUp(GRPlaylog::bossLeaveNum()));
    GameEvents::bossBattleLeaveEvent.Invoke();
}

}  // namespace zuGame
