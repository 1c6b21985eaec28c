#pragma once
// The row lookups shared by the game-data tables: by position, by enumeration value (row =
// value - 1, so Unknown and values past the last row give none) and by level band.
#include <algorithm>
#include <vector>

namespace zuGame {

template <class Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
    return index < 0 || index >= static_cast<int>(rows.size()) ? nullptr
                                                               : &rows[static_cast<std::size_t>(index)];
}

template <class Row, class E>
const Row* RowOf(const std::vector<Row>& rows, E key) {
    return RowAt(rows, static_cast<int>(key) - 1);
}

// The band that holds `level`: the row with the greatest first level not above it, in rows sorted by
// ascending first level (the import checks the order); none when the level is below every band.
template <class Row>
const Row* BandAt(const std::vector<Row>& rows, int level, int Row::*first) {
    const auto after = std::upper_bound(rows.begin(), rows.end(), level,
                                        [first](int l, const Row& row) { return l < row.*first; });
    return after == rows.begin() ? nullptr : &*(after - 1);
}

}  // namespace zuGame
