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
// after the frame's updates, so the first fit comes one frame after creation; a changed screen or a
// moved or zoomed camera refits it.
void StageCollider::FitToRect() {
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::BoxCollider2D* collision = m_collision.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!rect || !collision || !camera) return;
    const engine::Rect screen = rect->screenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    const engine::Vector3 corners[2] = {{screen.x, screen.y, 0},
                                        {screen.x + screen.width, screen.y + screen.height, 0}};
    engine::Vector3 inWorld[2];
    camera->ScreenToWorldPoints(corners, inWorld);
    const engine::Vector3 a = inWorld[0], b = inWorld[1];
    const engine::Vector3 at = transform()->position();
    const engine::Rect world{(a.x + b.x) * 0.5f - at.x, (a.y + b.y) * 0.5f - at.y, std::abs(b.x - a.x),
                             std::abs(b.y - a.y)};
    if (world == m_fittedWorldRect) return;
    m_fittedWorldRect = world;
    collision->SetSize({world.width, world.height});
    collision->SetOffset({world.x, world.y});
}

void StageCollider::OnPointerDown(engine::PointerEventData&) {
    EnemyCollision::OnStageTap();
}

}  // namespace zuGame
