/*
 * Turns the screen point into a world point through the main camera and appends the objects whose
 * colliders hold it, in the query's front-to-back order. Without a main camera it adds nothing.
 */
#include "engine/physics/ColliderRaycaster.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void ColliderRaycaster::Raycast(Vector2 screen, std::vector<GameObject*>& hits) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 world = camera->ScreenToWorldPoint(Vector3(screen)).xy();
    GameObject* last = nullptr;
    // The mask has every bit set but bit 2.
    for (Collider2D* collider : Physics2D::OverlapPointAll(world, ~(1 << kIgnoreRaycastLayer))) {
        // An object with several colliders under the point is one target.
        if (collider->gameObject() == last) continue;
        last = collider->gameObject();
        hits.push_back(last);
    }
}

}  // namespace engine
