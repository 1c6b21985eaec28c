/*
 * Drives the rules through a repeating script of moves that depends only on the frame number. Play
 * seeds the generator, then each frame runs the rule updates, one Move and the crew's LateUpdate.
 * Move takes the remainder of the frame number as the move and the quotient as the round, which
 * picks the target. Nothing is kept here between frames: the state that changes belongs to the
 * rule classes, so it must be loaded before Play.
 */
#include "SavePlay.h"

#include <cstddef>

#include "data/AchievementTypeDef.h"
#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/HyperCoreTypeDef.h"
#include "data/PerkEffectNameDef.h"
#include "engine/core/Random.h"
#include "rules/GRAchievement.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPerk.h"

namespace savetest {
namespace {

using namespace zuGame;

// Must match the number of cases in Move's switch: a case numbered at or above it would never run,
// and a larger value would leave frames without a move.
constexpr int kMoveNum = 14;

// The move's target cycles through its kind, one step per round of moves.
template <class Enum>
Enum Pick(int _frame, int _count) {
    // The result runs from 1 to _count, never 0. Frame 30 with a count of 5 is round 2, which
    // gives 3.
    return static_cast<Enum>(1 + (_frame / kMoveNum) % _count);
}

void LevelCommand(CaptainCommandDef _type) {
    // A command at level 0 must be unlockable first; one already at level 1 or more only has to be
    // affordable.
    const bool offered =
        GRCaptain::GetCaptainCommandLevel(_type) >= 1 || GRCaptain::CanUnlockCaptainCommand(_type);
    if (offered && GRInventory::mineral() >= GRCaptain::ComputeCaptainCommandLevelupMineralCost(_type, 1))
        GRCaptain::CaptainCommandLevellUp(_type, 1);
}

void ExecuteCommand(CaptainCommandDef _type) {
    const CaptainCommandAccessor* data = GRCaptain::GetCaptainCommandData(_type);
    // A command that is running or cooling down is left alone, as is one with no data or no level.
    if (data == nullptr || data->level < 1 || data->executeCommand || data->executeCoolDown) return;
    if (GRCaptain::energy() >= static_cast<float>(GRCaptain::CaptainCommandNeedEnergy(_type)))
        GRCaptain::ExecuteCaptainCommand(_type);
}

CrewNameDef JoinedMember(int _frame) {
    const auto& joined = GRCrew::joinedCrewList();
    if (joined.empty()) return CrewNameDef::Unknown;
    // The size is read afresh each time, since BuildCrew may lengthen the list during play. In
    // round 4 with three members the index is 1.
    return joined[static_cast<std::size_t>(_frame / kMoveNum) % joined.size()];
}

}  // namespace

void SavePlay::Play(int _frames) {
    engine::Random::InitState(1);
    for (int frame = 0; frame < _frames; ++frame) {
        GRCaptain::Update(kFrameSeconds);
        GRPerk::Update(kFrameSeconds);
        GRAchievement::Update(kFrameSeconds);
        Move(frame);
        // Comes after Move so that the crew takes in this frame's move before the next frame's
        // updates.
        GRCrew::LateUpdate();
    }
}

void SavePlay::Move(int _frame) {
    const auto command = Pick<CaptainCommandDef>(_frame, GRCaptain::COMMAND_NUM);
    const auto skill = Pick<CaptainSkillEffectDef>(_frame, GRCaptainSkill::kSkillNum);
    const auto core = Pick<HyperCoreTypeDef>(_frame, GRHyperCore::kHyperCoreNum);
    const auto perk = Pick<PerkEffectNameDef>(_frame, GRPerk::kPerkNum);
    const auto category = Pick<CaptainModuleCategoryDef>(_frame, 5);
    const CrewNameDef member = JoinedMember(_frame);
    switch (_frame % kMoveNum) {
        case 0:
            if (GRCaptain::CanCaptainLevelupMineral(1)) GRCaptain::CaptainLevelUp(1);
            break;
        case 1:
            LevelCommand(command);
            break;
        case 2:
            ExecuteCommand(command);
            break;
        case 3:
            if (GRInventory::skillPoint() >= GRCaptainSkill::GetSkillPointCost(skill))
                GRCaptainSkill::LevelUp(skill);
            break;
        // The remainder test holds once in five rounds: at frames 4 and 74 of the default 120.
        case 4:
            // Now and then, as a player who changes their mind.
            if (_frame % (kMoveNum * 5) == 4 && GRCaptainSkill::CanSkillReset()) GRCaptainSkill::SkillReset();
            break;
        case 5:
            if (GRCrew::CanBuildCrewMineral()) GRCrew::BuildCrew();
            break;
        case 6:
            // The Unknown test comes first, so no cost is asked for when nobody has joined.
            if (member != CrewNameDef::Unknown &&
                GRInventory::mineral() >= GRCrew::ComputeCrewLevelupMineralCost(member, 1, true))
                GRCrew::CrewLevelUp(member, 1);
            break;
        case 7:
            if (member != CrewNameDef::Unknown && GRInventory::memory() >= 1)
                GRCrew::CrewMemoryLevelUp(member);
            break;
        case 8:
            if (GRHyperCore::CanBuildHyperCoreCost()) GRHyperCore::BuildHyperCore();
            break;
        case 9:
            if (GRHyperCore::GetHyperCoreLevel(core) >= 1 && !GRHyperCore::IsMaxLevelupHyperCore(core) &&
                GRInventory::circuit() >= GRHyperCore::ComputeLvelupHyperCoreCost(core, 1))
                GRHyperCore::HyperCoreLevelUp(core, 1);
            break;
        case 10:
            if (const auto module = GRCaptainModule::AddModule(CaptainModuleCategoryDef::Unknown,
                                                               CaptainModuleRareDef::Unknown))
                GRCaptainModule::EquipModule(category, module);
            // Runs at frames 10 and 66 of the default 120, after that frame's new module has had
            // its chance to be equipped.
            if (_frame % (kMoveNum * 4) == 10) GRCaptainModule::SellAllModule();
            break;
        case 11:
            GRPerk::UsePerk(perk);
            break;
        case 12: {
            const AchievementTypeDef done = GRAchievement::HasCompleteMission();
            if (done != AchievementTypeDef::Unknown) {
                // The battery is counted and paid before LevelUp, while the achievement still
                // stands at the completed level.
                GRInventory::AddBattery(GRAchievement::GetBatteryNum(done));
                GRAchievement::LevelUp(done);
                GRAchievement::UpdateCompleteMission();
            }
            break;
        }
        // The remainder test holds once in six rounds, at frames 13 and 97 of the default 120.
        case 13:
            // The warp the FTL command asks for, confirmed.
            if (_frame % (kMoveNum * 6) == 13 &&
                GRCaptain::GetCaptainCommandLevel(CaptainCommandDef::CaptainCmd_FTL) >= 1)
                GRCaptain::SelectCommandWarpResult(true);
            break;
    }
}

}  // namespace savetest
