/*
 * Gives every event declared in GameEvents its single definition, which is where storage is set
 * aside and the constructor runs. Within one source file C++ constructs such statics from top to
 * bottom, so the sequence of these lines, not the sequence in the class, decides which event
 * registers first. No order is promised against statics of other source files, so an initialiser
 * elsewhere must not count on these events already existing.
 */
#include "rules/GameEvents.h"

// Defined in one place, in declaration order, so the flush order is the order above.
namespace zuGame {

// Moving a line changes the order of construction even when the class is left as it is. A new
// event therefore gets its line at the same place in both lists.
GameEvents::EnenmyDamagedEvent GameEvents::enemyDamagedEvent;
GameEvents::EnemyDeadEvent GameEvents::enemyDeadEvent;
GameEvents::BossDeadEvent GameEvents::bossDeadEvent;
GameEvents::EnemySpawnedEvent GameEvents::enemySpawnedEvent;
GameEvents::BossSpawnedEvent GameEvents::bossSpawnedEvent;
GameEvents::EnemyBattleEvent GameEvents::enemyBattleEvent;
GameEvents::BossBattleLeaveEvent GameEvents::bossBattleLeaveEvent;
GameEvents::BossBattleRequestEvent GameEvents::bossBattleRequestEvent;
GameEvents::CaptaiCommandLevelUpEvent GameEvents::captaiCommandLevelUpEvent;
GameEvents::BeginCaptaiCommandEvent GameEvents::beginCaptaiCommandEvent;
GameEvents::EndCaptaiCommandEvent GameEvents::endCaptaiCommandEvent;
GameEvents::CaptainSkillLevelupEvent GameEvents::captainSkillLevelupEvent;
GameEvents::CaptainSkillResetEvent GameEvents::captainSkillResetEvent;
GameEvents::MemoryLevelupEvent GameEvents::memoryLevelupEvent;
GameEvents::MemoryLevelResetEvent GameEvents::memoryLevelResetEvent;
GameEvents::MineralChangedEvent GameEvents::mineralChangedEvent;
GameEvents::BatteryChangedEvent GameEvents::batteryChangedEvent;
GameEvents::CircuitChangedEvent GameEvents::circuitChangedEvent;
GameEvents::SkillPointChangedEvent GameEvents::skillPointChangedEvent;
GameEvents::MemoryChangedEvent GameEvents::memoryChangedEvent;
GameEvents::CrewJoinedEvent GameEvents::crewJoinedEvent;
GameEvents::BeginCrewComboFeverEvent GameEvents::beginCrewComboFeverEvent;
// An event that is declared but has no line here fails at link time as soon as something uses it.
GameEvents::StageChangedEvent GameEvents::stageChangedEvent;
GameEvents::EquipModuleEvent GameEvents::equipModuleEvent;
GameEvents::RequestWarpEvent GameEvents::requestWarpEvent;
GameEvents::BeginWarpEvent GameEvents::beginWarpEvent;
GameEvents::HyperCoreBuildEvent GameEvents::hyperCoreBuildEvent;
GameEvents::HyperCoreLevelupEvent GameEvents::hyperCoreLevelupEvent;
GameEvents::ScrapHyperCoreEvent GameEvents::scrapHyperCoreEvent;
GameEvents::RecievedGenerateBatteryEvent GameEvents::recievedGenerateBatteryEvent;
GameEvents::AddModuleEvnet GameEvents::addModuleEvnet;
GameEvents::SellModuleEvnet GameEvents::sellModuleEvnet;
GameEvents::CaptainFriendBonusEvent GameEvents::captainFriendBonusEvent;
GameEvents::CrewFriendBonusEvent GameEvents::crewFriendBonusEvent;

}  // namespace zuGame
