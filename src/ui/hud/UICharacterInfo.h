#pragma once
// The damage per second of the captain, of the crew and of both, each text redrawn (and its
// "OnUpdate" animation fired) only when its value changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class UICharacterInfo final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlTotalDPS;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCaptainDPS;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlCrewDPS;
    engine::Ref<engine::Animator> m_aniTotalDPS;
    engine::Ref<engine::Animator> m_aniCaptainDPS;
    engine::Ref<engine::Animator> m_aniCrewDPS;

    // `_awake`: draw all three without animating.
    void UpdateText(bool _awake);

protected:
    void Start() override { UpdateText(true); }
    void Update() override { UpdateText(false); }

private:
    double m_captainDps = 0;
    double m_crewDps = 0;
};

}  // namespace zuGame
