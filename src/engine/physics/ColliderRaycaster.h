#pragma once
// Pointer input's raycaster for world colliders, in the world band: asked after every UI raycaster, so UI in
// front blocks the colliders behind it. Colliders on the "Ignore Raycast" layer (2) are not hit.
#include <vector>

#include "engine/core/PointerInput.h"

namespace engine {

class ColliderRaycaster final : public PointerRaycaster {
public:
    static constexpr int kIgnoreRaycastLayer = 2;

    int priority() const override { return kWorldPriority; }
    void Raycast(Vector2 screen, std::vector<GameObject*>& hits) override;
};

}  // namespace engine
