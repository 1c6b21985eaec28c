/*
 * Moves pick-ups one frame at a time and keeps no state of its own: the caller owns the heading,
 * weight, base point and timer and passes them in again each frame.
 */
#include "stage/PickUpMotion.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/zuEaseUtility.h"

namespace zuGame::PickUpMotion {

void Homing(engine::Transform& _transform, engine::Vector3 _target, engine::Vector3& _dir, float& _coef,
            float _step) {
    const engine::Vector3 pos = _transform.position();
    engine::Vector3 to = _target - pos;
    // Steering stays in the x-y plane, so the target's depth never bends the flight.
    to.z = 0;
    to = to.Normalized();
    // At weight 0.5, heading (1, 0) and target direction (0, 1) mix to (0.5, 0.5), normalized to
    // about (0.71, 0.71).
    _dir = (_dir * (1 - _coef) + to * _coef).Normalized();
    _transform.SetPosition(pos + _dir * _step);
    _coef = std::min(1.0f, _coef + 0.01f);
}

engine::Vector3 TargetOf(const engine::Ref<engine::GameObject>& _follow, engine::Vector3 _target) {
    const engine::GameObject* counter = _follow.get();
    return counter ? counter->transform()->position() : _target;
}

void Hover(engine::Transform& _transform, engine::Vector3& _workPos, float& _elapsed, bool& _loopUp) {
    const float p = std::clamp(_elapsed, 0.0f, 1.0f);
    const float lift =
        zuSystem::zuEaseUtility::Ease(0.0f, 10.0f, p, zuSystem::EaseType::easeInOutSine) * 0.01f;
    const engine::Vector3 offset{0, lift, 0};
    _transform.SetPosition(_loopUp ? _workPos + offset : _workPos - offset);
    // The end of a leg becomes the next base: from y 2 the item rises to 2.1, then sinks from
    // there back to 2.
    if (p >= 1) {
        _elapsed = 0;
        _workPos = _transform.position();
        _loopUp = !_loopUp;
    }
}

}  // namespace zuGame::PickUpMotion
