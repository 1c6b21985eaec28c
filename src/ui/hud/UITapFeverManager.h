#pragma once
// Tap fever: for a few seconds taps on the enemy drop items sooner and yield more minerals. Started
// by the UFO reward and the module reward button; a fever started during another replaces it. Its
// particle effect plays around the enemy at the enemy's scale; the countdown is scaled time.
//
// A scene component; the first one made is the instance, and starting a fever without one does
// nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace zuGame {

class UITapFeverManager final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::ParticleSystem> m_particleTapFever;

    static UITapFeverManager* instance() { return m_instance.get(); }
    static void OnTapFever(float _time);
    // Seconds left; below 0 when none runs.
    static float tapFeverRemainTime() { return m_tapFeverRemainTime; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<UITapFeverManager> m_instance;
    static inline float m_tapFeverRemainTime = -1;
    static inline engine::Vector3 m_workScale{1, 1, 1};
    static const bool s_resetRegistered;
};

}  // namespace zuGame
