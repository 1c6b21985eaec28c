#pragma once
// The pointer raycaster of the canvas on its object: while enabled (and active) it asks the canvas
// for hits, at priority kUiPriority + the canvas's sorting order, so the front-most canvas is asked
// first and every canvas before the world. Disabling it leaves the canvas drawn but untappable.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PointerInput.h"

namespace engine {

class CanvasRaycaster final : public Behaviour, public PointerRaycaster {
public:
    ~CanvasRaycaster() override;

    int priority() const override;
    void Raycast(Vector2 screen, std::vector<GameObject*>& hits) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_added = false;
};

}  // namespace engine
