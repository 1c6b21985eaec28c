/*
 * Lines children up along one axis, aligning or stretching each across it. Measure records every
 * placed child with its size in m_measured and returns the padded total; Arrange then walks that
 * same list. Sizes are the unstretched ones, so in a group fitted across its axis the largest
 * child sets the extent that stretched siblings fill.
 */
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

Vector2 LinearLayoutGroup::Measure() const {
    // The list is refilled on each call, so nothing inside Arrange's loop may measure this same
    // group: that would clear the list being walked.
    m_measured.clear();
    for (const Transform* t : transform()->children())
        if (RectTransform* child = Placed(*t)) m_measured.push_back({child, SizeOf(*child)});
    float along = 0, across = 0;
    for (const Measured& m : m_measured) {
        along += Along(m.size, m_axis);
        across = std::max(across, Across(m.size, m_axis));
    }
    const std::size_t count = m_measured.size();
    // Gaps lie only between children: three of 50 with spacing 10 need 150 + 20 = 170. The test
    // also keeps the unsigned count - 1 from wrapping when there are none.
    if (count > 1) along += m_spacing * static_cast<float>(count - 1);
    const Padding p = padding();
    return m_axis == Axis::Vertical ? Vector2{across + p.left + p.right, along + p.top + p.bottom}
                                    : Vector2{along + p.left + p.right, across + p.top + p.bottom};
}

Vector2 LinearLayoutGroup::PreferredSize() const {
    return Measure();
}

void LinearLayoutGroup::Arrange(Vector2 size) const {
    const Padding p = padding();
    const Vector2 inner{size.x - p.left - p.right, size.y - p.top - p.bottom};
    // Placing a child changes no sibling's size, so the sizes measured here serve the placing too.
    const Vector2 block = Measure() - Vector2{p.left + p.right, p.top + p.bottom};
    const Vector2 align = childAlignment();
    // Slack before the block: from the left, and from the top (alignment y counts from the bottom).
    const Vector2 slack{(inner.x - block.x) * align.x, (inner.y - block.y) * (1 - align.y)};
    float pen = 0;
    for (const Measured& m : m_measured) {
        RectTransform* child = m.rect;
        Vector2 childSize = m.size;
        const auto* element = child->GetComponent<LayoutElement>();
        // Either the group's setting or the child's element is enough to stretch it.
        const bool stretch = m_stretch || (element && element->stretchAcross());
        Vector2 at;
        if (m_axis == Axis::Vertical) {
            if (stretch) childSize.x = inner.x;
            // Across the line each child is aligned by itself: 100 wide in 300 at alignment 0.5
            // starts 100 in. A stretched child leaves no room, so it starts at the padding.
            at = {p.left + (inner.x - childSize.x) * align.x, p.top + slack.y + pen};
            // The pen moves by the child's size along the axis, which stretching never alters, so
            // the block keeps its measured length.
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
