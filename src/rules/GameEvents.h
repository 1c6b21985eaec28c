/*
 * Gives each happening its own C++ type and one shared instance, so raisers and listeners meet at
 * a static member and need not know each other. The template arguments of the zuEvent base are the
 * payload, and an empty list means that the event itself is the whole message. The class has no
 * behaviour of its own: queueing and delivery come from zuEvent. Adding an event takes three steps
 * that belong together: a nested type, a static member and a definition in the source file.
 */
#pragma once
// The one registry through which the battle, the rule records and the interface announce what
// happened. One static event per kind of happening; each joins the bus when it is constructed, so
// the after-frame flush visits them in the order declared here. Nothing here holds game state.
//
// Enemies and attack sources belong to the stage, which sits above the rules: the registry names
// them without including them, and only the stage, which knows them, raises those events.
#include <cstdint>

#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleAccessor.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/CrewNameDef.h"
#include "data/HyperCoreTypeDef.h"
#include "engine/core/Ref.h"
#include "framework/zuEvent.h"

namespace zuGame {

// The name alone is enough for engine::Ref<Enemy> to appear as a payload type. Code that looks
// inside the enemy has to include its full definition itself.
class Enemy;
// The source of a hit; its members are defined with the enemies.
enum class AttackCharacterType : std::int32_t;

// Events with equal payloads still get separate types: an enemy's death and a boss's death both
// carry one engine::Ref<Enemy>, yet a handler or template can tell them apart by type.
class GameEvents {
public:
    // The events are reached through the class name alone, so an instance would have no use and
    // cannot be made.
    GameEvents() = delete;
    // The source of the hit can be part of the payload although its members are not visible here,
    // because the enum is declared with a fixed underlying type and so has a known size.
    class EnenmyDamagedEvent
        : public zuSystem::zuEvent<engine::Ref<Enemy>, double, AttackCharacterType, bool> {};
    class EnemyDeadEvent : public zuSystem::zuEvent<engine::Ref<Enemy>> {};
    class BossDeadEvent : public zuSystem::zuEvent<engine::Ref<Enemy>> {};
    class EnemySpawnedEvent : public zuSystem::zuEvent<engine::Ref<Enemy>> {};
    class BossSpawnedEvent : public zuSystem::zuEvent<engine::Ref<Enemy>> {};
    // With an empty payload a listener learns only that the moment has come and must read whatever
    // details it needs from elsewhere.
    class EnemyBattleEvent : public zuSystem::zuEvent<> {};
    class BossBattleLeaveEvent : public zuSystem::zuEvent<> {};
    class BossBattleRequestEvent : public zuSystem::zuEvent<> {};
    class CaptaiCommandLevelUpEvent : public zuSystem::zuEvent<CaptainCommandDef, int> {};
    class BeginCaptaiCommandEvent : public zuSystem::zuEvent<CaptainCommandDef> {};
    class EndCaptaiCommandEvent : public zuSystem::zuEvent<CaptainCommandDef> {};
    class CaptainSkillLevelupEvent : public zuSystem::zuEvent<CaptainSkillEffectDef, int> {};
    class CaptainSkillResetEvent : public zuSystem::zuEvent<> {};
    class MemoryLevelupEvent : public zuSystem::zuEvent<> {};
    class MemoryLevelResetEvent : public zuSystem::zuEvent<> {};
    class MineralChangedEvent : public zuSystem::zuEvent<double> {};
    class BatteryChangedEvent : public zuSystem::zuEvent<double> {};
    class CircuitChangedEvent : public zuSystem::zuEvent<double> {};
    class SkillPointChangedEvent : public zuSystem::zuEvent<double> {};
    // Memories are reported as a whole number, while minerals, batteries, circuits and skill
    // points are reported as double. A handler shared between them has to allow for both types.
    class MemoryChangedEvent : public zuSystem::zuEvent<int> {};
    class CrewJoinedEvent : public zuSystem::zuEvent<CrewNameDef, bool> {};
    class BeginCrewComboFeverEvent : public zuSystem::zuEvent<int, bool> {};
    class StageChangedEvent : public zuSystem::zuEvent<> {};
    class EquipModuleEvent : public zuSystem::zuEvent<CaptainModuleCategoryDef, CaptainModuleAccessor> {};
    class RequestWarpEvent : public zuSystem::zuEvent<int, double> {};
    class BeginWarpEvent : public zuSystem::zuEvent<> {};
    class HyperCoreBuildEvent : public zuSystem::zuEvent<HyperCoreTypeDef> {};
    class HyperCoreLevelupEvent : public zuSystem::zuEvent<HyperCoreTypeDef, int> {};
    class ScrapHyperCoreEvent : public zuSystem::zuEvent<HyperCoreTypeDef> {};
    class RecievedGenerateBatteryEvent : public zuSystem::zuEvent<> {};
    class AddModuleEvnet : public zuSystem::zuEvent<CaptainModuleAccessor> {};
    class SellModuleEvnet : public zuSystem::zuEvent<CaptainModuleAccessor> {};
    class CaptainFriendBonusEvent : public zuSystem::zuEvent<> {};
    // Both arguments have the same type, so the compiler cannot notice when they are swapped.
    // Raiser and listener have to keep to one order.
    class CrewFriendBonusEvent : public zuSystem::zuEvent<CrewNameDef, CrewNameDef> {};

    // These are declarations only and create nothing. The members are public and not const, so
    // code that includes this header can both listen and raise.
    static EnenmyDamagedEvent enemyDamagedEvent;
    static EnemyDeadEvent enemyDeadEvent;
    static BossDeadEvent bossDeadEvent;
    static EnemySpawnedEvent enemySpawnedEvent;
    static BossSpawnedEvent bossSpawnedEvent;
    static EnemyBattleEvent enemyBattleEvent;
    static BossBattleLeaveEvent bossBattleLeaveEvent;
    static BossBattleRequestEvent bossBattleRequestEvent;
    static CaptaiCommandLevelUpEvent captaiCommandLevelUpEvent;
    static BeginCaptaiCommandEvent beginCaptaiCommandEvent;
    static EndCaptaiCommandEvent endCaptaiCommandEvent;
    static CaptainSkillLevelupEvent captainSkillLevelupEvent;
    static CaptainSkillResetEvent captainSkillResetEvent;
    static MemoryLevelupEvent memoryLevelupEvent;
    static MemoryLevelResetEvent memoryLevelResetEvent;
    static MineralChangedEvent mineralChangedEvent;
    static BatteryChangedEvent batteryChangedEvent;
    static CircuitChangedEvent circuitChangedEvent;
    static SkillPointChangedEvent skillPointChangedEvent;
    static MemoryChangedEvent memoryChangedEvent;
    static CrewJoinedEvent crewJoinedEvent;
    static BeginCrewComboFeverEvent beginCrewComboFeverEvent;
    static StageChangedEvent stageChangedEvent;
    static EquipModuleEvent equipModuleEvent;
    static RequestWarpEvent requestWarpEvent;
    static BeginWarpEvent beginWarpEvent;
    static HyperCoreBuildEvent hyperCoreBuildEvent;
    static HyperCoreLevelupEvent hyperCoreLevelupEvent;
    static ScrapHyperCoreEvent scrapHyperCoreEvent;
    static RecievedGenerateBatteryEvent recievedGenerateBatteryEvent;
    static AddModuleEvnet addModuleEvnet;
    static SellModuleEvnet sellModuleEvnet;
    static CaptainFriendBonusEvent captainFriendBonusEvent;
    static CrewFriendBonusEvent crewFriendBonusEvent;
};

}  // namespace zuGame
