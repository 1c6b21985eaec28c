/*
 * Moves the achievement levels between this record and the live state in GRAchievement; Reset
 * leaves an absent array absent, while Save and CheckLoadData create it.
 */
#include "rules/save/SDAchievement.h"

namespace zuGame {

void SDAchievement::Reset() {
    if (m_achievements) m_achievements->fill(0);
    Load();
}

void SDAchievement::Save() {
    if (!m_achievements) m_achievements.emplace();
    *m_achievements = GRAchievement::achievements();
}

void SDAchievement::CheckLoadData() {
    if (!m_achievements) m_achievements.emplace();
}

void SDAchievement::Load() {
    GRAchievement::LoadData(this);
}

void SDAchievement::PostLoad() {
    GRAchievement::PostLoadData();
}

}  // namespace zuGame
