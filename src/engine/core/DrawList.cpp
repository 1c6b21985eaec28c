/*
 * Sorts the frame's items, unless they were already submitted in order.
 */
#include "engine/core/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Sort() {
    if (m_sorted) return;
    std::stable_sort(m_items.begin(), m_items.end(), Before);
    m_sorted = true;
}

}  // namespace engine
