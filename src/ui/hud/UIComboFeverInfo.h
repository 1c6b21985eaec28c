#pragma once
// The combo fever gauge. It shows the crew combo's fever value out of 50, with a slower second
// gauge trailing it; when full it starts a 10 s crew combo fever with reset, drains during the
// fever (the second gauge then shows the fever time left), hides for a 2.5 s cool-down afterwards
// and comes back. Shown only once a crew member has joined and the combo skill is learned. Every
// timer counts scaled time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class ParticleSystem;
}  // namespace engine
namespace zuSystem {
class zuUIColorChanger;
}

namespace zuGame {

class UIComboFeverInfo final : public engine::Behaviour {
public:
    enum class DrawState { IDLE = 0, ON_DRAW = 1, OFF_DRAW = 2 };

    static constexpr float kCoolDown = 2.5f;
    static constexpr float kGaugeWait = 0.5f;
    static constexpr float kGaugeSpeed = 0.05f;
    static constexpr float kFadeSpeed = 2;

    // Editor-set.
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<zuSystem::zuUIColorChanger> m_colorChanger;
    engine::Ref<engine::Image> m_progressFever001;
    engine::Ref<engine::Image> m_progressFever002;
    engine::Ref<engine::ParticleSystem> m_particleComboFever;
    engine::Ref<engine::Animator> m_aniComboFrame;
    float m_orgComboFeverTime = 10;
    float m_orgComboFeverTotalValue = 50;

    // Starts a crew combo fever of `_time` seconds; with `_reset` the value collects from 0 after.
    void OnComboFever(float _time, bool _reset);
    void SetDraw(bool _enable);
    // A 10 s fever with reset.
    void SuccessRewardDialogResult(bool _result);

    DrawState state() const { return m_state; }
    int comboFeverValue() const { return m_comboFeverValue; }
    float comboFeverRemainTime() const { return m_comboFeverRemainTime; }
    float coolDown() const { return m_coolDown; }
    bool isEnable() const { return m_enable; }

protected:
    void Start() override;
    void Update() override;

private:
    static bool ShowCondition();
    float Fraction(int _value) const;
    void SetGauges(float _collected, float _trailing);
    void UpdateTrailingGauge(float _dt);
    void UpdateFade(float _dt);

    DrawState m_state = DrawState::IDLE;
    int m_comboFeverValue = 0;
    float m_comboFeverRemainTime = -1;
    float m_comboFeverTime = 1;
    float m_elaspeadDrawTime = 0;
    float m_coolDown = -1;
    float m_remainGaugeUpdateTime = -1;
    bool m_enable = false;
};

}  // namespace zuGame
