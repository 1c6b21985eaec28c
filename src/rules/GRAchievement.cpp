#include "rules/GRAchievement.h"

#include "engine/core/StaticState.h"
#include "rules/save/SDAchievement.h"

namespace zuGame {

const bool GRAchievement::s_resetRegistered = engine::RegisterStaticReset(&GRAchievement::ResetStatics);

void GRAchievement::ResetStatics() {
    m_achievements = {};
}

int GRAchievement::GetAchievementLevel(AchievementTypeDef _type) {
    const int index = static_cast<int>(_type);
    return index >= 0 && index < kAchievementNum ? m_achievements[index] : 0;
}

void GRAchievement::LoadData(const SDAchievement* _saveData) {
    // A record without its levels loads as a new game's.
    m_achievements = {};
    if (_saveData != nullptr && _saveData->achievements()) m_achievements = *_saveData->achievements();
}

}  // namespace zuGame
