/*
 * Shared measuring and placing for the concrete groups, which supply PreferredSize and Arrange.
 * Fitting asks PreferredSize, which can reach nested groups through SizeOf, and Place writes the
 * result into the child's rect transform.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::FitContent(RectTransform& own) const {
    if (!m_fitWidth && !m_fitHeight) return;
    const Vector2 preferred = PreferredSize();
    const Vector2 now = own.sizeDelta();
    own.SetSizeDelta({m_fitWidth ? preferred.x : now.x, m_fitHeight ? preferred.y : now.y});
}

Vector2 LayoutGroup::SizeOf(const RectTransform& child) {
    const Vector2 size = child.sizeDelta();
    const auto* group = child.GetComponent<LayoutGroup>();
    // A fitting group is asked directly, as its size delta may still be from an earlier pass. A
    // disabled group counts by its size delta.
    if (!group || !group->isActiveAndEnabled() || !(group->m_fitWidth || group->m_fitHeight)) return size;
    const Vector2 preferred = group->PreferredSize();
    return {group->m_fitWidth ? preferred.x : size.x, group->m_fitHeight ? preferred.y : size.y};
}

void LayoutGroup::OnEnable() {
    transform()->TouchLayout();
}

void LayoutGroup::OnDisable() {
    transform()->TouchLayout();
}

RectTransform* LayoutGroup::Placed(const Transform& child) {
    const GameObject* go = child.gameObject();
    // Tests the child's own active flag, so an inactive parent does not empty the group.
    if (!go->activeSelf() || go->IsPendingDestroy()) return nullptr;
    return go->GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (const Transform* child : transform()->children())
        if (RectTransform* rt = Placed(*child)) children.push_back(rt);
    return children;
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    child.SetAnchors({0, 1});
    child.SetSizeDelta(size);
    // Anchored y points up, topLeft.y down. A 100 x 50 child with a centred pivot at (10, 20) gets
    // (60, -45).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)});
}

}  // namespace engine
