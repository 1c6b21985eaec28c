#pragma once
// The ending's credits, background and particles, on the root of the ending template; the stage
// effect plays them.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {

class StageEnding : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::RectTransform> m_rtfText;
    engine::Ref<engine::RectTransform> m_rtfBg;
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::ParticleSystem> m_particle;

    engine::RectTransform* rtfText() const { return m_rtfText.get(); }
    engine::RectTransform* rtfBg() const { return m_rtfBg.get(); }
    engine::Image* bg() const { return m_bg.get(); }
    engine::ParticleSystem* particle() const { return m_particle.get(); }
};

}  // namespace zuGame
