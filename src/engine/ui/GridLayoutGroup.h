#pragma once
// The grid layout group: children in cells of one size, `columns` to a row, rows from the top and
// cells from the left, `spacing` apart; the grid lies at the child alignment in the rectangle.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { Set(m_cellSize, size); }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { Set(m_spacing, spacing); }
    int columns() const { return m_columns; }
    // At least 1.
    void SetColumns(int columns) { Set(m_columns, columns < 1 ? 1 : columns); }

    Vector2 PreferredSize() const override;
    void Arrange(Vector2 size) const override;

private:
    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    int m_columns = 1;
};

}  // namespace engine
