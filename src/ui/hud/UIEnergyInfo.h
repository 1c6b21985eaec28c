#pragma once
// The captain's energy as a gauge and a text, and the energy regeneration: every recovery period of
// scaled game time below the maximum the captain gets one recovery step, and a ring counts down to
// it. The countdown starts again from a full period whenever energy is found full.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine
namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class UIEnergyInfo final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Image> m_progressEnergy;
    engine::Ref<engine::Image> m_progressTimer;
    engine::Ref<engine::Image> m_imageIcon;
    std::shared_ptr<engine::Sprite> m_spriteFull;
    std::shared_ptr<engine::Sprite> m_spriteRecorver;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlEnergyInfo;

    void UpdateEnergyText();
    // Hooks with no callers.
    void OnFull() {}
    void OnRecover() {}

    float remainEnergyRecoverSecond() const { return m_remainEnergyRecoverSecond; }
    bool isRecover() const { return m_isRecover; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetIcon(bool _recover);
    void UpdateGauge();
    void SetTimerFill(float _fill);

    float m_energy = 0;
    // The shown energy the gauge last drew.
    float m_gaugeEnergy = 0;
    float m_maxEnergy = 0;
    float m_remainEnergyRecoverSecond = 0;
    float m_energyRecoverSecond = 0;
    bool m_isRecover = false;
};

}  // namespace zuGame
