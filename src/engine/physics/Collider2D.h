#pragma once
// Base of the 2D colliders. A collider is in the physics world while it is active and enabled; its
// body follows its object's transform (position, z rotation, scale, and a half turn about y, which
// mirrors it as the object is drawn) and takes its object's layer.
// There are no dynamics: colliders only overlap, for trigger contacts (ITriggerHandler.h), point
// and ray queries (Physics2D.h) and pointer events on world objects.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // In the object's local space, scaled with the object.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset) {
        m_offset = offset;
        ShapeChanged();
    }
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) {
        m_isTrigger = trigger;
        Resync();
    }
    // Also catches what it passes through between two steps (fast, small things such as bullets):
    // such a pass raises enter and exit in the same frame. Only a travel longer than the shape's own
    // width is swept: a shorter one cannot pass anything unseen. A collider that has just joined the
    // world is not swept on its first frame, so a pooled object placed after activation does not
    // sweep across the screen.
    bool continuous() const { return m_continuous; }
    void SetContinuous(bool continuous) { m_continuous = continuous; }

    // The world box around the shape as the transform stands now.
    Bounds bounds() const;
    bool isInWorld() const { return m_slot >= 0; }

    // The shape in the object's frame, already scaled: a box (centre and half size) or a circle.
    struct Shape {
        bool circle = false;
        Vector2 center;
        Vector2 halfSize;
        float radius = 0;
        constexpr bool operator==(const Shape&) const = default;
    };
    virtual Shape ScaledShape(Vector2 scale) const = 0;

    // The z turn (degrees) and scale the body takes from its object's world placement: a mirrored
    // object (Transform::mirrored) hits as it is drawn, turned and scaled in x the other way.
    struct Pose {
        float rotation;
        Vector2 scale;
    };
    static Pose PoseOf(const Transform& transform, const Transform::WorldPlacement& world) {
        if (!transform.mirrored()) return {world.rotation, world.scale.xy()};
        return {-world.rotation, {-world.scale.x, world.scale.y}};
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    // Every setter of the shape calls it, so the world reads the shape only after a change.
    void ShapeChanged() {
        ++m_shapeVersion;
        Resync();
    }

private:
    friend class PhysicsWorld;
    Vector2 m_offset;
    bool m_isTrigger = false;
    bool m_continuous = false;
    // Place in the world's table, -1 while out of the world; the serial names this stay in it.
    std::int32_t m_slot = -1;
    std::uint64_t m_joinSerial = 0;
    std::uint32_t m_shapeVersion = 0;

    // Tells the world to read the collider again at its next sync; one out of it reads all on joining.
    void Resync() {
        if (m_slot >= 0) TellWorld();
    }
    void TellWorld();
};

}  // namespace engine
