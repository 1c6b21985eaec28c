#pragma once
// Keeps the battle in view. The field is what the main camera shows at rest between the HUD at
// the top of the screen and the HUD over the tab footer; while a tab page stands over the lower
// screen the camera draws back (and eases in again as the page slides away) so the whole field fits
// between the top HUD and the page's top edge. The ship, the crew at home, the enemy and its life
// bar stand in the field, so they stay in sight whatever page is open. Objects listed as screen-fixed
// (the stage art, the shop figure, the triggers the pick-ups fly to over the HUD's counters) keep their
// place and size on the screen while the view moves.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace zuGame {

class BattleView final : public engine::Behaviour {
public:
    // The band the field fills at rest, in pixels of the 750 x 1334 reference screen from its
    // bottom: under the counters, the small buttons, the costume button and the fever gauge, and
    // over the damage strip and the sector badge above the command bar.
    static constexpr float kBandTop = 994;
    static constexpr float kBandBottom = 266;

    // The field in world units: the band as the camera at rest shows it, the screen's width across.
    engine::Rect Field() const;
    // How far the camera has drawn back: its view's height over its height at rest (1 at rest).
    float zoom() const { return m_zoom; }

    // Set in the scene: the tab panel's sliding rectangle, whose top edge is an open page's top.
    engine::Ref<engine::RectTransform> m_pageTop;
    std::vector<engine::Ref<engine::Transform>> m_screenFixed;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Fixed {
        engine::Ref<engine::Transform> transform;
        engine::Vector3 position;
        engine::Vector3 scale;
        // The object's placement stamp right after it was last placed.
        std::uint64_t placedStamp = 0;
    };
    // The bottom edge of Field().
    float FieldBottom() const;

    engine::Camera* m_camera = nullptr;
    float m_restSize = 0;
    engine::Vector3 m_restPosition;
    // What the framing added to the camera's position last frame: the stage's shakes move the same
    // position, so the framing changes it by differences only.
    engine::Vector3 m_applied;
    float m_zoom = 1;
    std::vector<Fixed> m_fixed;
    // The view the screen-fixed objects were last placed for.
    bool m_fixedPlaced = false;
    engine::Vector3 m_fixedFramed;
    float m_fixedZoom = 1;
};

}  // namespace zuGame
