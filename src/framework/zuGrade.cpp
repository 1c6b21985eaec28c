/*
 * Shows a grade by giving each image of a row the on or off sprite; a missing image is passed over
 * but still counts as a position.
 */
#include "framework/zuGrade.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "framework/zuIconDatabase.h"

namespace zuSystem {

void zuGrade::Awake() {
    if (m_gradeImages.empty()) engine::Destroy(this);
}

void zuGrade::SetGrade(int _grade) {
    const auto on = zuIconDatabase::GetIcon(m_onIcon);
    const auto off = zuIconDatabase::GetIcon(m_offIcon);
    // The index is compared as signed, so a negative grade turns every image off.
    for (std::size_t i = 0; i < m_gradeImages.size(); ++i)
        if (engine::Image* image = m_gradeImages[i].get())
            image->sprite = static_cast<long long>(i) < _grade ? on : off;
}

}  // namespace zuSystem
