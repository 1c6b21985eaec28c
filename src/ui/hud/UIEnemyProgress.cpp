/*
 * Runs the stage ring and its boss button as a small state machine: Idle while ordinary enemies
 * are fought, Boss when a left boss can be challenged, BossLeave during the battle. Events and
 * taps switch the state, and Update plays the ring's move, copies the remaining time from
 * UIEnemyInfo and repairs a state that no longer fits GRStage. UpdateProgress works out where the
 * ring should stand and StartMove records the move, which Update then eases frame by frame. ToIdle
 * is the common way back to the ring.
 */
#include "ui/hud/UIEnemyProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/SoundDataID.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"
#include "rules/SavedValue.h"
#include "stage/Enemy.h"
#include "stage/SoundManager.h"
#include "ui/hud/UIEnemyInfo.h"
#include "ui/menus/StageChangeMenuController.h"

namespace zuGame {
namespace {

using EnemyCallback = zuSystem::zuEvent<engine::Ref<Enemy>>::Callback;
using SignalCallback = zuSystem::zuEvent<>::Callback;
using zuSystem::EaseType;
using zuSystem::EventTime;
using zuSystem::zuEaseUtility;

// Frames in a row stuck in BossLeave before the ring returns to rest by itself.
constexpr int kStuckFrames = 3;

// The "00.00" clock: at least two whole digits and two decimals.
std::string Clock(float _seconds) {
    std::string text = engine::FormatNumber(static_cast<double>(_seconds), "F2");
    const std::size_t point = text.find('.');
    // Pads by the position of the point: "5.25" has it at 1 and becomes "05.25", while "12.50" and
    // "123.40" stay as they are.
    if (point != std::string::npos && point < 2) text.insert(0, 2 - point, '0');
    return text;
}

// The boss comes after the stage's last ordinary enemy: with 10 of them, enemy number 11 means the
// boss is due.
bool BossDue() {
    return GRStage::ComputeEnemyNum(GRStage::stageNo()) < GRStage::enemyNo();
}

template <class T>
void Switch(T* _behaviour, bool _on) {
    // Takes null, so callers can pass an unset reference straight in.
    if (_behaviour && _behaviour->enabled() != _on) _behaviour->SetEnabled(_on);
}

}  // namespace

// Battle events are handled after the frame's update, warp and stage change at once. Removal has
// to name the same timing as adding, which is why both go through here. The battle request is not
// listened to; OnBaseIcon calls its handler directly.
void UIEnemyProgress::Listen(bool _on) {
    constexpr EventTime kAfter = EventTime::PostFrameUpdate;
    constexpr EventTime kNow = EventTime::Immediate;
    GameEvents::bossDeadEvent.SetListener(EnemyCallback::Of<&UIEnemyProgress::OnBossDead>(this), kAfter, _on);
    GameEvents::enemyDeadEvent.SetListener(EnemyCallback::Of<&UIEnemyProgress::OnEnemyDead>(this), kAfter,
                                           _on);
    GameEvents::bossSpawnedEvent.SetListener(EnemyCallback::Of<&UIEnemyProgress::OnBossSpawned>(this), kAfter,
                                             _on);
    GameEvents::bossBattleLeaveEvent.SetListener(
        SignalCallback::Of<&UIEnemyProgress::OnBossBattleLeaved>(this), kAfter, _on);
    GameEvents::beginWarpEvent.SetListener(SignalCallback::Of<&UIEnemyProgress::OnBeginWarp>(this), kNow,
                                           _on);
    GameEvents::stageChangedEvent.SetListener(SignalCallback::Of<&UIEnemyProgress::OnStageMove>(this), kNow,
                                              _on);
    m_listening = _on;
}

void UIEnemyProgress::Awake() {
    Listen(true);
}

void UIEnemyProgress::OnDestroy() {
    if (m_listening) Listen(false);
}

void UIEnemyProgress::Start() {
    // The raycaster and animator are looked up first because the Enable calls below already use
    // them.
    if (engine::Canvas* canvas = m_bossIconCanvas.get())
        m_bossIconRaycaster = canvas->gameObject()->GetComponent<engine::CanvasRaycaster>();
    if (engine::GameObject* icon = m_iconBoss.get()) m_aniIconBoss = icon->GetComponent<engine::Animator>();
    // The left boss is tested before the due one: enemyNo may stand past the ordinary enemies in
    // both cases, and a left boss must get the challenge button, not the leave button.
    if (GRStage::leavedBoss()) {
        ShowBossProgress();
        EnableBossButton();
    } else if (BossDue()) {
        ShowBossProgress();
        EnableBossLeaveButton();
    } else {
        ShowBossIcon(false);
        ShowTimerText(false);
        UpdateProgress();
    }
}

void UIEnemyProgress::ShowBossProgress() {
    // A game started at the boss never saw the ring fill: it is drawn as the run left it there,
    // every enemy met and the last one's number shown.
    const int n = GRStage::ComputeEnemyNum(GRStage::stageNo());
    if (zuSystem::zuGlyphTextPanel* text = m_textProgress.get())
        text->SetLabel(engine::FormatNumber(n, "D2"));
    if (engine::Image* now = m_imageProgressNow.get()) now->SetFillAmount(0);
    if (engine::Image* done = m_imageProgressDone.get()) done->SetFillAmount(1);
    if (engine::GameObject* root = m_partsRoot.get()) {
        m_workEulerAngle = root->transform()->localEulerAngles();
        m_workEulerAngle.z = 0;
        root->transform()->SetLocalEulerAngles(m_workEulerAngle);
    }
    // The field starts at 0, which Update takes for a move under way. Setting -1 keeps the pose
    // drawn here and sends the arrow no OnIdle.
    m_moveElaspeadSecs = -1;
}

// Canvas and raycaster switch together, so a hidden icon does not go on catching taps.
void UIEnemyProgress::ShowBossIcon(bool _show) {
    Switch(m_bossIconCanvas.get(), _show);
    Switch(m_bossIconRaycaster.get(), _show);
}

void UIEnemyProgress::ShowTimerText(bool _show) {
    if (zuSystem::zuGlyphTextPanel* text = m_textBossTimer.get()) text->SetEnable(_show);
}

void UIEnemyProgress::SetTimerText(float _seconds) {
    if (zuSystem::zuGlyphTextPanel* text = m_textBossTimer.get()) text->SetLabel(Clock(_seconds));
}

void UIEnemyProgress::EnableBossButton() {
    ShowBossIcon(true);
    ShowTimerText(false);
    if (engine::Animator* animator = m_aniIconBoss.get()) animator->SetTrigger("OnBoss");
    if (zuSystem::zuButton2* button = m_bttonBossIcon.get()) button->On(true);
    m_type = State::Boss;
}

void UIEnemyProgress::EnableBossLeaveButton() {
    ShowBossIcon(true);
    // The full limit is written only when the text was hidden. A challenge tap and the boss's
    // spawn both lead here, and the second call must not put a running clock back to its start.
    if (zuSystem::zuGlyphTextPanel* text = m_textBossTimer.get(); text && !text->IsEnable()) {
        ShowTimerText(true);
        SetTimerText(static_cast<float>(GRStage::ComputeBossBattleSecond()));
    }
    if (engine::Animator* animator = m_aniIconBoss.get();
        animator && animator->currentStateName() != "leave_idle")
        animator->SetTrigger("OnLeave");
    if (zuSystem::zuButton2* button = m_bttonBossIcon.get()) button->Off();
    m_type = State::BossLeave;
}

void UIEnemyProgress::StartMove(float _fillFrom, float _fillTo, float _angleTo) {
    m_moveElaspeadSecs = 0;
    m_beginProgressFillAmount = _fillFrom;
    m_endProgressFillAmount = _fillTo;
    float angle = 0;
    if (engine::GameObject* root = m_partsRoot.get()) angle = root->transform()->localEulerAngles().z;
    // An angle of 0 is taken as 360 so the ring turns the short way: towards 324 it goes down by
    // 36 instead of up by 324.
    m_beginProgressAngle = angle == 0 ? 360.0f : angle;
    m_endProgressAngle = _angleTo;
    if (engine::Animator* arrow = m_animatorArrow.get()) arrow->SetTrigger("OnMove");
}

// Places the ring for the current enemy. With 10 enemies and number 3, the text is "03", the
// current fill eases to 0.3, the angle to 360 - 36 * 3 = 252, and the done part is set to 0.2 for
// the two before it. Past the last enemy the ring empties its current part and the done part is
// full.
void UIEnemyProgress::UpdateProgress() {
    const int n = GRStage::ComputeEnemyNum(GRStage::stageNo());
    const int e = GRStage::enemyNo();
    const float nf = static_cast<float>(n);
    const float ef = static_cast<float>(e);
    engine::Image* now = m_imageProgressNow.get();
    engine::Image* done = m_imageProgressDone.get();
    const float fill = now ? now->fillAmount() : 0;
    if (e >= n + 1) {
        // The current part is already full, so it is swapped for the done part without a move:
        // with 10 enemies and number 11, done becomes 10 / 10 = 1 and now becomes 0.
        if (fill >= 1) {
            if (done) done->SetFillAmount((ef - 1) / nf);
            if (now) now->SetFillAmount(0);
            return;
        }
        StartMove(fill, 0, 0);
        if (done) done->SetFillAmount(1);
        return;
    }
    if (zuSystem::zuGlyphTextPanel* text = m_textProgress.get())
        text->SetLabel(engine::FormatNumber(e, "D2"));
    StartMove(fill, ef / nf, 360 - 360 / nf * ef);
    if (done) done->SetFillAmount((ef - 1) / nf);
}

// Refuses while the stage change menu is open and says so by returning false. The state then stays
// as it was, and Update's check in BossLeave tries again on later frames.
bool UIEnemyProgress::_OnBossDead() {
    if (StageChangeMenuController::IsShow()) return false;
    ToIdle();
    return true;
}

void UIEnemyProgress::ToIdle() {
    UpdateProgress();
    ShowBossIcon(false);
    m_type = State::Idle;
}

void UIEnemyProgress::OnBossDead(engine::Ref<Enemy>) {
    _OnBossDead();
}

void UIEnemyProgress::OnEnemyDead(engine::Ref<Enemy>) {
    // In the boss states the icon is in charge, so an enemy's death moves the ring only when idle.
    if (m_type == State::Idle) UpdateProgress();
}

void UIEnemyProgress::OnBossSpawned(engine::Ref<Enemy>) {
    EnableBossLeaveButton();
}

void UIEnemyProgress::OnBossBattleLeaved() {
    EnableBossButton();
}

void UIEnemyProgress::OnBossBattleRequest() {
    EnableBossLeaveButton();
}

void UIEnemyProgress::OnBeginWarp() {
    ToIdle();
}

void UIEnemyProgress::OnStageMove() {
    ToIdle();
}

// The tap means leave or challenge depending on the state; in Idle it only makes its sound.
// Leaving changes nothing here directly, as the event comes back to OnBossBattleLeaved after the
// frame's update. A challenge raises the request first and then shows the leave button itself.
void UIEnemyProgress::OnBaseIcon() {
    SoundManager::Play(SoundDataID::TapSE);
    if (m_type == State::BossLeave) {
        GRPlaylog::bossLeaveNum(CountUp(GRPlaylog::bossLeaveNum()));
        GameEvents::bossBattleLeaveEvent.Invoke();
    } else if (m_type == State::Boss) {
        GameEvents::bossBattleRequestEvent.Invoke();
        OnBossBattleRequest();
    }
}

void UIEnemyProgress::Update() {
    // Any value from 0 up is a move in progress, -1 is none. Values are eased from the start
    // recorded by StartMove, not from what is on screen, so the result depends on elapsed time and
    // not on the number of frames.
    if (m_moveElaspeadSecs >= 0) {
        m_moveElaspeadSecs += engine::Time::deltaTime();
        // A length of 0 ends the move at once.
        const float t = m_moveSecs > 0 ? std::min(1.0f, m_moveElaspeadSecs / m_moveSecs) : 1.0f;
        if (engine::Image* now = m_imageProgressNow.get())
            now->SetFillAmount(zuEaseUtility::Ease(m_beginProgressFillAmount, m_endProgressFillAmount, t,
                                                   EaseType::easeOutQuad));
        if (engine::GameObject* root = m_partsRoot.get()) {
            m_workEulerAngle = root->transform()->localEulerAngles();
            m_workEulerAngle.z =
                zuEaseUtility::Ease(m_beginProgressAngle, m_endProgressAngle, t, EaseType::easeOutQuad);
            root->transform()->SetLocalEulerAngles(m_workEulerAngle);
        }
        // Checked after drawing, so the last frame lands exactly on the end values before the move
        // is switched off.
        if (t >= 1) {
            m_moveElaspeadSecs = -1;
            if (engine::Animator* arrow = m_animatorArrow.get()) arrow->SetTrigger("OnIdle");
        }
    }
    if (zuSystem::zuGlyphTextPanel* text = m_textBossTimer.get(); text && text->IsEnable()) {
        const float remain = UIEnemyInfo::remainBossTime();
        // With no timer running the text keeps its last time instead of showing -1, and an
        // unchanged time is not formatted again.
        if (remain != -1 && remain != m_prevRemainBossTime) {
            SetTimerText(remain);
            m_prevRemainBossTime = remain;
        }
    }
    // Catches a boss marked as left while the ring is idle, so the challenge button appears
    // without a leave event.
    if (m_type == State::Idle && GRStage::leavedBoss()) EnableBossButton();
    if (m_type == State::BossLeave) {
        // In BossLeave there should be a boss or a left one. One frame that fits again clears the
        // count, so only an unbroken run counts.
        if (!GRStage::IsBoss() && !GRStage::leavedBoss()) {
            ++errorCount;
            // When the menu blocks the reset the count is kept, so from the third frame on every
            // further frame tries again until the menu closes.
            if (errorCount >= kStuckFrames && _OnBossDead()) errorCount = 0;
        } else {
            errorCount = 0;
        }
    }
}

}  // namespace zuGame
