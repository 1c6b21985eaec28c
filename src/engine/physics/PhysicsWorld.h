#pragma once
// The 2D world of the current engine, made when the first collider joins it and owned by the
// engine's trigger-contacts frame phase, so it goes with the engine. Box2D stays behind this
// header: its dynamic trees are the broad phase (one tree per layer, so a collider looks for pairs
// only among the layers the matrix lets it meet, and a query only among the layers it asks for),
// its shape tests make the sensor contacts, point and ray queries and the sweeps of continuous
// colliders; there are no dynamics.
//
// Each frame's step: colliders pending destruction leave (their exits are raised); then, in
// sub-steps of at most 1/60 s of scaled time, along which whatever moved since the last step goes
// in a straight line: colliders that changed (placement, layer, trigger flag or shape) are read
// again, continuous ones that travelled further than their own width are swept, the contacts of
// those that changed are tested again, and the trigger hooks run (exits, enters; stays once, at the
// last sub-step; ITriggerHandler.h). A collider that did not change costs nothing beyond a look at
// its transform's placement stamp.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Engine;

class PhysicsWorld {
public:
    static constexpr const char* kPhaseName = "TriggerContacts";

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use; Find gives none before that.
    static PhysicsWorld& Get();
    static PhysicsWorld* Find();

    void Join(Collider2D& collider);
    // `raiseExits` false only from a collider's destructor, when its object can take no hooks.
    void Leave(Collider2D& collider, bool raiseExits = true);

    void Step();

    std::vector<Collider2D*> OverlapPoint(Vector2 point, int layerMask);
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);

    std::size_t colliderCount() const;
    // Pairs in contact whose enter has been raised.
    std::size_t contactCount() const;

private:
    friend class Collider2D;
    explicit PhysicsWorld(Engine& engine);
    // The collider's shape or trigger flag changed.
    void Resync(Collider2D& collider);
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
