/*
 * Sizes and places children in equal cells, overriding their own sizes. Arrange takes its block
 * from PreferredSize, so measuring and placing agree.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 GridLayoutGroup::PreferredSize() const {
    const int count = static_cast<int>(Children().size());
    // A part-filled single row counts only its used cells: 2 children at 3 columns measure 2 wide.
    const int columns = std::min(m_columns, std::max(count, 1));
    // Rounds up: 7 children at 3 columns give (7 + 2) / 3 = 3 rows, and none give 0.
    const int rows = (count + m_columns - 1) / m_columns;
    const Padding p = padding();
    const auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {span(count > 0 ? columns : 0, m_cellSize.x, m_spacing.x) + p.left + p.right,
            span(rows, m_cellSize.y, m_spacing.y) + p.top + p.bottom};
}

void GridLayoutGroup::Arrange(Vector2 size) const {
    const Padding p = padding();
    const Vector2 block = PreferredSize() - Vector2{p.left + p.right, p.top + p.bottom};
    const Vector2 align = childAlignment();
    const float left = p.left + (size.x - p.left - p.right - block.x) * align.x;
    // Alignment y counts from the bottom but top runs downwards, hence 1 - align.y.
    const float top = p.top + (size.y - p.top - p.bottom - block.y) * (1 - align.y);
    int i = 0;
    for (RectTransform* child : Children()) {
        const int column = i % m_columns, row = i / m_columns;
        Place(*child,
              {left + column * (m_cellSize.x + m_spacing.x), top + row * (m_cellSize.y + m_spacing.y)},
              m_cellSize);
        ++i;
    }
}

}  // namespace engine
