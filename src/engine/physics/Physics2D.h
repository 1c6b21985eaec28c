#pragma once
// Queries of the 2D world and the layer collision matrix. Queries see every collider in the world
// where its object stands at the time of the call; colliders pending destruction are skipped.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // Every collider holding the point, front to back: the smaller z first, and at equal z the one
    // that joined the world last.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    // Every collider the ray meets within `distance`, nearest first; colliders holding the origin
    // come first, at distance 0 (so a zero direction asks for the colliders at the origin). Ties
    // are ordered as for OverlapPointAll.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask = kAllLayers);

    // Whether colliders on the two layers may raise trigger contacts; all pairs may at the start.
    // A change applies from the next trigger-contacts step, ending contacts it forbids.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit l of the result is set when `layer` meets layer l.
    static int GetLayerCollisionMask(int layer);
    // Bumped by every matrix change, so the world knows to filter its pairs again.
    static unsigned matrixVersion();
};

}  // namespace engine
