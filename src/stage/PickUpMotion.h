#pragma once
// The two motions the pick-ups share: the homing flight that bends a heading onto a target, and
// the hover that bobs an item up and down about a base point. Distances are per frame, not per
// second, as the pick-ups' flights are specified.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zuGame::PickUpMotion {

// Blends the heading toward the target by `coef`, moves by heading x `step`, then lets the
// target's weight grow by 0.01 up to 1.
void Homing(engine::Transform& _transform, engine::Vector3 _target, engine::Vector3& _dir, float& _coef,
            float _step);

// Where a pick-up flies: the counter it follows where it stands now (it keeps its place on the
// screen while the battle view draws back), else the fixed target.
engine::Vector3 TargetOf(const engine::Ref<engine::GameObject>& _follow, engine::Vector3 _target);

// One frame of the hover, 0.1 world units up over one second and back down over the next, with
// `_elapsed` the time into the current leg (already advanced by this frame).
void Hover(engine::Transform& _transform, engine::Vector3& _workPos, float& _elapsed, bool& _loopUp);

// Switches a part the template may lack (collider, renderer) on or off.
template <class T>
void Switch(const engine::Ref<T>& _part, bool _on) {
    if (T* part = _part.get()) part->SetEnabled(_on);
}

}  // namespace zuGame::PickUpMotion
