/*
 * Carries the editor-set references of the opening template and hands them out as plain pointers;
 * it keeps no other state and plays nothing itself, so order and timing lie with the caller.
 */
#pragma once
// The opening's pictures, captions and particles, on the root of the opening template; the stage
// effect plays them.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/zuGlyphTextPanel.h"

namespace zuGame {

class StageIntro : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::Image> m_title;
    engine::Ref<engine::RectTransform> m_rtfBg;
    engine::Ref<engine::RectTransform> m_rtfText1;
    engine::Ref<engine::RectTransform> m_rtfText2;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_text1;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_text2;
    engine::Ref<engine::ParticleSystem> m_particle;

    // The accessors pass on what their reference holds without a check: a field left unset in the
    // editor comes back as null, so a caller has to test the pointer before using it.
    engine::Image* bg() const { return m_bg.get(); }
    engine::Image* title() const { return m_title.get(); }
    engine::RectTransform* rtfBg() const { return m_rtfBg.get(); }
    engine::RectTransform* rtfText1() const { return m_rtfText1.get(); }
    engine::RectTransform* rtfText2() const { return m_rtfText2.get(); }
    zuSystem::zuGlyphTextPanel* text1() const { return m_text1.get(); }
    zuSystem::zuGlyphTextPanel* text2() const { return m_text2.get(); }
    engine::ParticleSystem* particle() const { return m_particle.get(); }
};

}  // namespace zuGame
