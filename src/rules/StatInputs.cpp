#include "rules/StatInputs.h"

#include "data/GamedataManager.h"

namespace zuGame {

StatInputs::Key StatInputs::key() {
    // One look-up of the manager for all five tables: read several times a frame.
    const GamedataManager* manager = GamedataManager::Instance();
    if (manager == nullptr) return {s_count, {}};
    return {s_count,
            {manager->m_gdCaptainMemory.get(), manager->m_gdCaptainModule.get(),
             manager->m_gdCaptainSkill.get(), manager->m_gdHyperCore.get(), manager->m_gdCrewMemory.get()}};
}

}  // namespace zuGame
