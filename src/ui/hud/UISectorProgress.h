#pragma once
// The HUD's sector badge: every five stages form a sector. It shows the stage number, puts the
// sector's planet icon on the badge (carried by the badge's bone "null_img_planet"), and plays the
// badge's move from one stage position to the next when the stage advances.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "rig/RigSRT.h"

namespace engine {
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace zuSystem {
class zuGlyphTextPanel;
}

namespace zuGame {

class Enemy;

class UISectorProgress final : public engine::Behaviour {
public:
    static constexpr const char* kPlanetBone = "null_img_planet";

    // Editor-set.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textSectorNo;
    engine::Ref<engine::Image> m_iconSector;

    // Redraws the badge; `_awake` rests it at the stage's position without the move.
    void UpdateSectorProgress(bool _awake);

    engine::SkeletonAnimation* skeletonAnimation() const { return m_skeletonAnimation.get(); }
    int prevSector() const { return m_prevSector; }

protected:
    void Start() override;
    // After the animations have posed the badge this frame.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Listen(bool _on);
    void OnBossDead(engine::Ref<Enemy> _enemy);
    void OnBeginWarp();
    void OnStageMove();

    engine::Ref<engine::SkeletonAnimation> m_skeletonAnimation;
    RigSRT m_workSTR;
    // The bone's place the icon last went to.
    bool m_followed = false;
    engine::Vector3 m_followedAt;
    engine::Vector3 m_followedScale;
    int m_prevSector = 0;
    bool m_listening = false;
};

}  // namespace zuGame
