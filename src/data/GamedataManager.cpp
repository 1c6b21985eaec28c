/*
 * Gives static access to the game-data tables of the global manager and runs the one-time set-up
 * of three of them. Each getter hands its field to TableOf, which asks Instance() for the manager
 * on every call, so no table pointer is kept between calls. Callers get plain pointers without
 * ownership; the shared_ptr fields keep the tables alive. The set-up flag is shared by all
 * managers and goes back to false on a static reset.
 */
#include "data/GamedataManager.h"

#include "data/GDCaptainModule.h"
#include "data/GDCommon.h"
#include "data/GDCrewJoinCost.h"
#include "engine/core/StaticState.h"

namespace zuGame {

// Initializing this constant is what registers the callback. After a static reset the next Awake
// runs the set-up again.
const bool GamedataManager::s_resetRegistered = engine::RegisterStaticReset([] { initialized = false; });

// The member pointer lets one function do the null checks for all getters, with Table deduced from
// the field. An empty shared_ptr gives null from get().
template <class Table>
const Table* GamedataManager::TableOf(std::shared_ptr<Table> GamedataManager::*field) {
    GamedataManager* manager = Instance();
    return manager != nullptr ? (manager->*field).get() : nullptr;
}

void GamedataManager::Awake() {
    // The flag belongs to the class, so a second manager returns here even if its fields hold
    // other table objects.
    if (initialized) return;
    if (m_gdCommon) m_gdCommon->Initialize();
    if (m_gdCaptainModule) m_gdCaptainModule->Initialize();
    if (m_gdCrewJoinCost) m_gdCrewJoinCost->Initialize();
    // Set last, so if an Initialize throws, the flag stays false and the next Awake starts over.
    // Empty fields above are skipped and do not hold the flag back.
    initialized = true;
}

const zuGame::GDCommon* GamedataManager::GDCommon() {
    return TableOf(&GamedataManager::m_gdCommon);
}
// A getter only passes a pointer on, so a forward declaration of the table class is enough; the
// tables initialized in Awake need their full headers.
const zuGame::GDCaptainCommand* GamedataManager::GDCaptainCommand() {
    return TableOf(&GamedataManager::m_gdCaptainCommand);
}
const zuGame::GDCaptainGrow* GamedataManager::GDCaptainGrow() {
    return TableOf(&GamedataManager::m_gdCaptainGrow);
}
const zuGame::GDCaptainModule* GamedataManager::GDCaptainModule() {
    return TableOf(&GamedataManager::m_gdCaptainModule);
}
const zuGame::GDCaptainSkill* GamedataManager::GDCaptainSkill() {
    return TableOf(&GamedataManager::m_gdCaptainSkill);
}
const zuGame::GDCaptainMemory* GamedataManager::GDCaptainMemory() {
    return TableOf(&GamedataManager::m_gdCaptainMemory);
}
const zuGame::GDCrew* GamedataManager::GDCrew() {
    return TableOf(&GamedataManager::m_gdCrew);
}
const zuGame::GDCrewGrow* GamedataManager::GDCrewGrow() {
    return TableOf(&GamedataManager::m_gdCrewGrow);
}
const zuGame::GDCrewMemory* GamedataManager::GDCrewMemory() {
    return TableOf(&GamedataManager::m_gdCrewMemory);
}
const zuGame::GDCrewJoinCost* GamedataManager::GDCrewJoinCost() {
    return TableOf(&GamedataManager::m_gdCrewJoinCost);
}
const zuGame::GDCrewFriend* GamedataManager::GDCrewFriend() {
    return TableOf(&GamedataManager::m_gdCrewFriend);
}
const zuGame::GDHyperCore* GamedataManager::GDHyperCore() {
    return TableOf(&GamedataManager::m_gdHyperCore);
}
const zuGame::GDHyperCoreCost* GamedataManager::GDHyperCoreCost() {
    return TableOf(&GamedataManager::m_gdHyperCoreCost);
}
const zuGame::GDPerk* GamedataManager::GDPerk() {
    return TableOf(&GamedataManager::m_gdPerk);
}
const zuGame::GDShop* GamedataManager::GDShop() {
    return TableOf(&GamedataManager::m_gdShop);
}
const zuGame::GDShopContainer* GamedataManager::GDShopContainer() {
    return TableOf(&GamedataManager::m_gdShopContainer);
}
const zuGame::GDDailyBonus* GamedataManager::GDDailyBonus() {
    return TableOf(&GamedataManager::m_gdDailyBonus);
}
const zuGame::GDAchievement* GamedataManager::GDAchievement() {
    return TableOf(&GamedataManager::m_gdAchievement);
}

}  // namespace zuGame
