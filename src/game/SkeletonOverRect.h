#pragma once
// Keeps a world skeleton standing over a UI rectangle as the main camera sees it, so a skeleton can
// be part of a screen: its origin at the rectangle's centre, `m_pixelsPerUnit` canvas pixels to one
// of its units, drawn in front of the rectangle's canvas. Placed after the frame's steps (the
// camera's shakes included), before what reads its bones later in the frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SkeletonAnimation;
}  // namespace engine

namespace zuGame {

class SkeletonOverRect final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::RectTransform> m_area;
    engine::Ref<engine::SkeletonAnimation> m_skeleton;
    float m_pixelsPerUnit = 100;
    // False keeps the draw order the skeleton's owner gave it.
    bool m_inFrontOfCanvas = true;

protected:
    void LateUpdate() override;

private:
    // The rectangle and the camera's place it was last placed for.
    bool m_placed = false;
    engine::Rect m_placedOver;
    engine::Vector3 m_placedSeenFrom;
};

}  // namespace zuGame
