/*
 * Connects the canvas on the same object to the engine's pointer input. Enabling and disabling add
 * and remove the raycaster there, and hits are passed on from that canvas.
 */
#include "engine/ui/CanvasRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRaycaster::~CanvasRaycaster() {
    // Destruction may come without OnDisable, or after the engine is gone; both cases are checked
    // here.
    if (m_added && Engine::HasCurrent()) Engine::Current().pointerInput().RemoveRaycaster(this);
}

int CanvasRaycaster::priority() const {
    const Canvas* canvas = GetComponent<Canvas>();
    const int order = canvas ? canvas->sortingOrder : 0;
    // The clamp keeps an extreme sorting order within half to one and a half times kUiPriority.
    return kUiPriority + std::clamp(order, -kUiPriority / 2, kUiPriority / 2);
}

void CanvasRaycaster::Raycast(Vector2 screen, std::vector<GameObject*>& hits) {
    if (!isActiveAndEnabled() || IsPendingDestroy()) return;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Raycast(screen, hits);
}

void CanvasRaycaster::OnEnable() {
    Engine::Current().pointerInput().AddRaycaster(this);
    m_added = true;
}

void CanvasRaycaster::OnDisable() {
    Engine::Current().pointerInput().RemoveRaycaster(this);
    m_added = false;
}

}  // namespace engine
