#include "stage/StageCollider.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "stage/EnemyCollision.h"

namespace zuGame {

void StageCollider::Awake() {
    FitToRect();
}

void StageCollider::Update() {
    FitToRect();
}

// The area is a UI rectangle but is hit as a world collider, behind everything else in the world:
// the collider covers what the rectangle covers on screen, through the main camera. The layout runs
// after the frame's updates, so the first fit comes one frame after creation, and a changed screen
// refits it.
void StageCollider::FitToRect() {
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::BoxCollider2D* collision = m_collision.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!rect || !collision || !camera) return;
    const engine::Rect screen = rect->screenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    if (screen == m_fittedScreenRect) return;
    m_fittedScreenRect = screen;
    const engine::Vector3 a = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3 b =
        camera->ScreenToWorldPoint({screen.x + screen.width, screen.y + screen.height, 0});
    const engine::Vector3 at = transform()->position();
    collision->SetSize({std::abs(b.x - a.x), std::abs(b.y - a.y)});
    collision->SetOffset({(a.x + b.x) * 0.5f - at.x, (a.y + b.y) * 0.5f - at.y});
}

void StageCollider::OnPointerDown(engine::PointerEventData&) {
    EnemyCollision::OnStageTap();
}

}  // namespace zuGame
