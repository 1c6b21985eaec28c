#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Main-axis and cross-axis parts of a vector.
float Along(Vector2 v, LinearLayoutGroup::Axis axis) {
    return axis == LinearLayoutGroup::Axis::Vertical ? v.y : v.x;
}
float Across(Vector2 v, LinearLayoutGroup::Axis axis) {
    return axis == LinearLayoutGroup::Axis::Vertical ? v.x : v.y;
}

}  // namespace

Vector2 LinearLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    const auto children = Children();
    for (const RectTransform* child : children) {
        const Vector2 size = SizeOf(*child);
        along += Along(size, m_axis);
        across = std::max(across, Across(size, m_axis));
    }
    if (children.size() > 1) along += m_spacing * static_cast<float>(children.size() - 1);
    const Padding p = padding();
    return m_axis == Axis::Vertical ? Vector2{across + p.left + p.right, along + p.top + p.bottom}
                                    : Vector2{along + p.left + p.right, across + p.top + p.bottom};
}

void LinearLayoutGroup::Arrange(Vector2 size) const {
    const Padding p = padding();
    const Vector2 inner{size.x - p.left - p.right, size.y - p.top - p.bottom};
    const Vector2 block = PreferredSize() - Vector2{p.left + p.right, p.top + p.bottom};
    const Vector2 align = childAlignment();
    // Slack before the block: from the left, and from the top (alignment y counts from the bottom).
    const Vector2 slack{(inner.x - block.x) * align.x, (inner.y - block.y) * (1 - align.y)};
    float pen = 0;
    for (RectTransform* child : Children()) {
        Vector2 childSize = SizeOf(*child);
        const auto* element = child->GetComponent<LayoutElement>();
        const bool stretch = m_stretch || (element && element->stretchAcross());
        Vector2 at;
        if (m_axis == Axis::Vertical) {
            if (stretch) childSize.x = inner.x;
            at = {p.left + (inner.x - childSize.x) * align.x, p.top + slack.y + pen};
            pen += childSize.y + m_spacing;
        } else {
            if (stretch) childSize.y = inner.y;
            at = {p.left + slack.x + pen, p.top + (inner.y - childSize.y) * (1 - align.y)};
            pen += childSize.x + m_spacing;
        }
        Place(*child, at, childSize);
    }
}

}  // namespace engine
