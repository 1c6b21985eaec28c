/*
 * Runs the fever gauge as a cycle of collecting, fever, cool-down and return. Update handles the
 * cool-down alone while it runs; otherwise it checks the show condition and then either counts the
 * fever down or watches the collected value. A full gauge calls OnComboFever, the end of the fever
 * hides the panel through SetDraw, and the end of the cool-down shows it again. The trailing gauge
 * and the fade move last in each frame. For the cool-down and the gauge wait, -1 means not
 * running.
 */
#include "ui/hud/UIComboFeverInfo.h"

#include <algorithm>
#include <climits>

#include "characters/combo/CrewComboAttack.h"
#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuEaseUtility.h"
#include "framework/zuUIColorChanger.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRStage.h"
#include "rules/GameEvents.h"

namespace zuGame {

bool UIComboFeverInfo::ShowCondition() {
    return GRCrew::joinedCrewNum() > 0 && GRCaptainSkill::GetLevel(CaptainSkillEffectDef::CS_StarStorm) > 0;
}

float UIComboFeverInfo::Fraction(int _value) const {
    // A total of 0 or less reads as full.
    if (m_orgComboFeverTotalValue <= 0) return 1;
    return static_cast<float>(_value) / m_orgComboFeverTotalValue;
}

void UIComboFeverInfo::SetGauges(float _collected, float _trailing) {
    if (engine::Image* collected = m_progressFever001.get()) collected->SetFillAmount(_collected);
    if (engine::Image* trailing = m_progressFever002.get()) trailing->SetFillAmount(_trailing);
}

void UIComboFeverInfo::Start() {
    // Set directly and not through SetDraw, so the panel starts in its final state without a fade.
    m_enable = ShowCondition();
    if (engine::Canvas* canvas = m_canvas.get()) canvas->SetEnabled(m_enable);
    SetGauges(0, 0);
}

void UIComboFeverInfo::SetDraw(bool _enable) {
    // A repeated request must not restart the fade, so only a real change gets through.
    if (_enable == m_enable) return;
    m_enable = _enable;
    m_elaspeadDrawTime = 0;
    // Hiding leaves the canvas enabled here, since the fade-out still has to be seen.
    if (!_enable) {
        m_state = DrawState::OFF_DRAW;
        return;
    }
    if (engine::Canvas* canvas = m_canvas.get()) canvas->SetEnabled(true);
    // The canvas was just enabled, so the alpha goes to 0 at once; otherwise the panel could show
    // at its old alpha before the fade-in begins.
    if (zuSystem::zuUIColorChanger* colors = m_colorChanger.get()) colors->SetTargetColorA(0);
    m_state = DrawState::ON_DRAW;
    CrewComboAttack::comboFeverValue(m_comboFeverValue);
    const float value = Fraction(m_comboFeverValue);
    SetGauges(value, value);
}

void UIComboFeverInfo::OnComboFever(float _time, bool _reset) {
    // The clamp keeps the conversion to int in range. The event gets whole seconds, so 2.5 is sent
    // as 2, while the gauge below counts the full 2.5.
    const float seconds = std::clamp(_time, 0.0f, static_cast<float>(INT_MAX / 2));
    GameEvents::beginCrewComboFeverEvent.Invoke(static_cast<int>(seconds), _reset);
    m_comboFeverRemainTime = m_comboFeverTime = _time;
    GRStage::UpdateEnemyDropItemTouhCount();
    if (engine::Animator* frame = m_aniComboFrame.get()) frame->SetTrigger("OnFever");
    if (engine::ParticleSystem* particles = m_particleComboFever.get()) particles->Play();
    // From here the second gauge stands for the time left, so it starts full while the collecting
    // gauge starts empty.
    SetGauges(0, 1);
    if (_reset) m_comboFeverValue = 0;
}

void UIComboFeverInfo::SuccessRewardDialogResult(bool) {
    OnComboFever(m_orgComboFeverTime, true);
}

void UIComboFeverInfo::Update() {
    const float dt = engine::Time::deltaTime();
    // During the cool-down neither the show condition nor the value is looked at, so nothing can
    // bring the panel back early.
    if (m_coolDown != -1) {
        m_coolDown -= dt;
        if (m_coolDown <= 0) {
            SetDraw(true);
            // Put back to exactly -1, because the timer usually ends a little below 0 and would
            // otherwise still count as running.
            m_coolDown = -1;
        }
    } else {
        if (const bool show = ShowCondition(); show != m_enable) SetDraw(show);
        if (CrewComboAttack::IsCrewCombFever()) {
            // Below 0 there is no countdown to run, either because none was started here or
            // because the last one has ended.
            if (m_comboFeverRemainTime >= 0) {
                m_comboFeverRemainTime -= dt;
                // A fever of no length is over at once.
                const float left = m_comboFeverTime > 0 ? m_comboFeverRemainTime / m_comboFeverTime : 0;
                if (engine::Image* trailing = m_progressFever002.get()) trailing->SetFillAmount(left);
                if (left <= 0) {
                    // The cool-down has to start together with the hiding. Without it the next
                    // frame would find the show condition still met and fade the panel in again.
                    m_coolDown = kCoolDown;
                    if (engine::ParticleSystem* particles = m_particleComboFever.get()) particles->Stop();
                    if (engine::Animator* frame = m_aniComboFrame.get()) frame->SetTrigger("OffFever");
                    SetDraw(false);
                }
            }
        } else {
            const int value = CrewComboAttack::comboFeverValue();
            if (value != m_comboFeverValue) {
                m_comboFeverValue = value;
                // With a total of 50, a value of 25 fills half the gauge, 50 starts the fever, and
                // 60 is held at 1.
                const float collected = std::min(1.0f, Fraction(value));
                if (engine::Image* gauge = m_progressFever001.get()) gauge->SetFillAmount(collected);
                if (collected >= 1) OnComboFever(m_orgComboFeverTime, true);
            }
        }
    }
    // Asked again because the branch above may have just started a fever, during which the second
    // gauge shows time and must not chase the first.
    if (!CrewComboAttack::IsCrewCombFever()) UpdateTrailingGauge(dt);
    UpdateFade(dt);
}

// Waits kGaugeWait after a difference appears, then closes it at kGaugeSpeed: a step from 0.10 to
// 0.12 takes 0.5 s of waiting and 0.4 s of movement. A trailing gauge above the collected one
// drops to it in one step, because the smaller value is taken.
void UIComboFeverInfo::UpdateTrailingGauge(float _dt) {
    engine::Image* collected = m_progressFever001.get();
    engine::Image* trailing = m_progressFever002.get();
    if (!collected || !trailing) return;
    if (m_remainGaugeUpdateTime == -1) {
        if (trailing->fillAmount() != collected->fillAmount()) m_remainGaugeUpdateTime = kGaugeWait;
        return;
    }
    m_remainGaugeUpdateTime = std::max(0.0f, m_remainGaugeUpdateTime - _dt);
    if (m_remainGaugeUpdateTime > 0) return;
    trailing->SetFillAmount(std::min(trailing->fillAmount() + _dt * kGaugeSpeed, collected->fillAmount()));
    if (trailing->fillAmount() == collected->fillAmount()) m_remainGaugeUpdateTime = -1;
}

// At a speed of 2 the fade lasts 0.5 s. The ease is quadratic, so after 0.25 s a fade-in has
// reached alpha 0.25 and a fade-out is still at 0.75.
void UIComboFeverInfo::UpdateFade(float _dt) {
    if (m_state == DrawState::IDLE) return;
    m_elaspeadDrawTime += _dt;
    const float t = std::min(1.0f, m_elaspeadDrawTime * kFadeSpeed);
    const bool in = m_state == DrawState::ON_DRAW;
    const float alpha =
        zuSystem::zuEaseUtility::Ease(in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, t, zuSystem::EaseType::easeInQuad);
    if (zuSystem::zuUIColorChanger* colors = m_colorChanger.get()) colors->SetTargetColorA(alpha);
    if (t >= 1) m_state = DrawState::IDLE;
}

}  // namespace zuGame
