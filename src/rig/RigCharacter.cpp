/*
 * Reparents the character once in Awake, when a start parent is set, and then cleans the resulting
 * local scale; SetScale writes one factor to all three axes through a static vector shared by the
 * whole class.
 */
#include "rig/RigCharacter.h"

#include <cmath>

#include "engine/core/StaticState.h"
#include "framework/zuGameObjectHelper.h"

namespace zuGame {
namespace {

// Reparenting leaves float noise in the scale (0.99999994); 4 decimals, halves away from zero.
float Round4(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 10000.0) / 10000.0);
}

}  // namespace

const bool RigCharacter::s_resetRegistered = engine::RegisterStaticReset([] { m_workVec = {}; });

void RigCharacter::SetScale(float _scale) {
    m_workVec = {_scale, _scale, _scale};
    transform()->SetLocalScale(m_workVec);
}

void RigCharacter::Awake() {
    engine::GameObject* parent = m_startSetParent.get();
    // Without a start parent the local scale is left exactly as it was.
    if (!parent) return;
    zuSystem::zuGameObjectHelper::SetParent(gameObject(), parent, true);
    const engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({Round4(s.x), Round4(s.y), Round4(s.z)});
}

}  // namespace zuGame
