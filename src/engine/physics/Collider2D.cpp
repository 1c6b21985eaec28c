/*
 * Moves a collider in and out of the physics world as it is enabled and disabled, and works out
 * its world box straight from the transform. Only enabling creates a missing world; the other
 * paths do nothing without one.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    if (m_slot < 0) return;
    // The derived part is already destroyed here, so the collider leaves without raising exits.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Leave(*this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().Join(*this);
}

void Collider2D::TellWorld() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Resync(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Leave(*this);
}

Bounds Collider2D::bounds() const {
    // One look up the parents for all three (projectiles aim at the enemy's box every frame).
    const Transform::WorldPlacement world = transform()->worldPlacement();
    const Vector3 position = world.position;
    const Pose pose = PoseOf(*transform(), world);
    const Shape shape = ScaledShape(pose.scale);
    const float angle = pose.rotation * math::kDeg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector2 centre{position.x + c * shape.center.x - s * shape.center.y,
                         position.y + s * shape.center.x + c * shape.center.y};
    // A circle's box is the same at any angle; a box of half size (2, 1) turned 90 degrees needs
    // (1, 2).
    Vector2 half{shape.radius, shape.radius};
    if (!shape.circle)
        half = {std::abs(c) * shape.halfSize.x + std::abs(s) * shape.halfSize.y,
                std::abs(s) * shape.halfSize.x + std::abs(c) * shape.halfSize.y};
    return {{centre.x, centre.y, position.z}, {half.x, half.y, 0}};
}

}  // namespace engine
