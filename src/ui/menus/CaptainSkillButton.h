#pragma once
// A node of the captain skill tree: a button in three looks, learned (ON, its level shown),
// learnable (OFF) and locked (DISABLE), whose tree lines are white while it is learned. A locked
// node still takes taps, so the player can read about it.
#include <vector>

#include "data/CaptainSkillEffectDef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class CaptainSkillButton final : public zuSystem::zuButton2 {
public:
    // Editor-set.
    CaptainSkillEffectDef m_captainSkillType = CaptainSkillEffectDef::Unknown;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_tlLevelValue;
    std::vector<engine::Ref<engine::Image>> m_imgRoots;

    CaptainSkillEffectDef skillType() const { return m_captainSkillType; }
    // The skill may be learned or levelled.
    bool canUnlock() const { return m_canUnlock; }

    CaptainSkillButton() { RestOffTheWalkAsAButton<CaptainSkillButton>(); }

    void Awake() override;
    void On(bool _fit = false) override;
    void Off() override;
    void Disable() override;
    // Learned at that level: ON, with its level shown.
    void LevelUp(int _level);

private:
    void ShowLevel(int _level);
    void ColorRoots();

    bool m_canUnlock = false;
};

}  // namespace zuGame
