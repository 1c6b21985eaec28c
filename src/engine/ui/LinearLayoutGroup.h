#pragma once
// The vertical or horizontal layout group: children one after another (top to bottom, or left to
// right) with `spacing` between them. Across the line each child keeps its size and lies at the
// child alignment, or, with stretchChildren (or its own LayoutElement's wish), fills the rectangle
// less the padding.
#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup final : public LayoutGroup {
public:
    enum class Axis { Vertical, Horizontal };

    Axis axis() const { return m_axis; }
    void SetAxis(Axis axis) { Set(m_axis, axis); }
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { Set(m_spacing, spacing); }
    bool stretchChildren() const { return m_stretch; }
    void SetStretchChildren(bool stretch) { Set(m_stretch, stretch); }

    Vector2 PreferredSize() const override;
    void Arrange(Vector2 size) const override;

private:
    // The active children with the sizes they take (kept in m_measured), and the size they need,
    // padding included.
    Vector2 Measure() const;

    struct Measured {
        RectTransform* rect;
        Vector2 size;
    };
    // Scratch of Measure, kept to spare a pass its allocations; no other group's measuring reaches it.
    mutable std::vector<Measured> m_measured;
    Axis m_axis = Axis::Vertical;
    float m_spacing = 0;
    bool m_stretch = false;
};

}  // namespace engine
