#include "rules/StatInputs.h"

#include "data/GamedataManager.h"

namespace zuGame {

StatInputs::Key StatInputs::key() {
    return {
        s_count,
        {GamedataManager::GDCaptainMemory(), GamedataManager::GDCaptainModule(),
         GamedataManager::GDCaptainSkill(), GamedataManager::GDHyperCore(), GamedataManager::GDCrewMemory()}};
}

}  // namespace zuGame
