/*
 * Passes point and ray queries on to the physics world and holds the layer matrix by which the
 * world filters its pairs. A query does not create a world: without one the result is empty. The
 * matrix has one row of bits per layer and is kept symmetric, and each change raises a version
 * number that the world compares with the last one it saw.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::array<std::uint32_t, Layers::kCount> s_matrix = [] {
    std::array<std::uint32_t, Layers::kCount> all;
    all.fill(~0u);
    return all;
}();
unsigned s_version = 0;
const bool s_resetRegistered = RegisterStaticReset([] {
    s_matrix.fill(~0u);
    // Raised, not set back to 0, so a world that saw the old matrix notices the reset.
    ++s_version;
});

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->OverlapPoint(point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? world->Raycast(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    ENGINE_FAIL_RETURN(!ValidLayer(layer1) || !ValidLayer(layer2), , "layers ", layer1, " and ", layer2,
                       " must both lie in 0..31");
    const auto i = static_cast<std::size_t>(layer1), j = static_cast<std::size_t>(layer2);
    if (ignore) {
        // Both rows change, since the world asks both sides: ignoring 3 and 5 clears bit 5 of row
        // 3 and bit 3 of row 5.
        s_matrix[i] &= ~(1u << j);
        s_matrix[j] &= ~(1u << i);
    } else {
        s_matrix[i] |= 1u << j;
        s_matrix[j] |= 1u << i;
    }
    ++s_version;
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range counts as ignored, in line with its empty collision mask.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return true;
    return (s_matrix[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? static_cast<int>(s_matrix[static_cast<std::size_t>(layer)]) : 0;
}

unsigned Physics2D::matrixVersion() {
    return s_version;
}

}  // namespace engine
