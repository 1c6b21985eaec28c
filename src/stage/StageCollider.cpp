#include "stage/StageCollider.h"

#include "engine/ui/RectTransform.h"
#include "rules/GRStage.h"
#include "stage/Enemy.h"

namespace zuGame {

void StageCollider::Awake() {
    const auto* rect = GetComponent<engine::RectTransform>();
    engine::BoxCollider2D* collision = m_collision.get();
    if (!rect || !collision) return;
    // Before the first layout the rectangle is empty; the template's size stands until then.
    const engine::Rect r = rect->rect();
    if (r.width > 0 && r.height > 0) collision->SetSize({r.width, r.height});
}

void StageCollider::OnPointerDown(engine::PointerEventData&) {
    if (Enemy* enemy = GRStage::spawnEnemy().get()) enemy->OnTouchAction();
}

}  // namespace zuGame
