// halvora_makesave: writes a late-game save into a data folder, for the whole-game benchmark, or
// with --returning the save of a player just back from the first warp, for the player's road.
//   halvora_makesave --data-dir DIR [--assets DIR] [--returning]
// The save is made the way a player's is: a new game's save loaded into the rules, then the
// player's purchases made through the rules' own operations (each one paid at the rule's own price,
// credited just before), and the file written by the save manager. The late game: stage 1,500, all
// 25 crew joined at level 1,500 with bond level 40, every module owned (one Legend equipped per
// slot), captain level 2,500 with every command and skill at its maximum, and every hyper core built
// and levelled. The returning player: stage 120 after one warp, captain level 500 with the first
// command, five crew members, a few spare modules per slot, no hyper core yet, and a wallet with
// something of every currency to spend on the menus. A folder that already holds a save is refused:
// it may be a player's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/CaptainCommandDef.h"
#include "data/CaptainModuleCategoryDef.h"
#include "data/CaptainModuleRareDef.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/CrewNameDef.h"
#include "data/GDCaptainCommand.h"
#include "data/GDCaptainModule.h"
#include "data/GDHyperCore.h"
#include "data/GamedataManager.h"
#include "data/HyperCoreTypeDef.h"
#include "engine/core/Engine.h"
#include "engine/device/DataFolder.h"
#include "framework/zuSoundServices.h"
#include "game/GameContent.h"
#include "rules/GRCaptain.h"
#include "rules/GRCaptainModule.h"
#include "rules/GRCaptainSkill.h"
#include "rules/GRCrew.h"
#include "rules/GRHyperCore.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/GRStage.h"
#include "rules/save/SaveDataManager.h"
#include "rules/services/StageServices.h"

namespace {

using namespace zuGame;

constexpr int kStageNo = 1500;
constexpr int kCaptainLevel = 2500;
constexpr int kCrewLevel = 1500;
constexpr int kCrewMemoryLevel = 40;
// Cores without a maximum level go this far.
constexpr int kOpenHyperCoreLevel = 100;
constexpr int kWarps = 30;

// A price the rules computed must be a real amount, or the wallet would turn to inf or NaN.
bool Payable(double price, std::string_view what, std::string& error) {
    if (std::isfinite(price) && price >= 0) return true;
    error = std::string(what) + " costs " + std::to_string(price) + ", which cannot be paid";
    return false;
}

bool LevelCaptain(std::string& error) {
    const int add = kCaptainLevel - GRCaptain::captainLevel();
    const double price = GRCaptain::ComputeCaptainLevelupMineralCost(add);
    if (!Payable(price, "the captain's level-up", error)) return false;
    GRInventory::SetMineral(price);
    GRCaptain::CaptainLevelUp(add);
    for (int type = 1; type <= GRCaptain::COMMAND_NUM; ++type) {
        const auto command = static_cast<CaptainCommandDef>(type);
        const GDCaptainCommand::Data* row = GamedataManager::GDCaptainCommand()->GetData(command);
        if (!row) {
            error = "no table row for captain command " + std::to_string(type);
            return false;
        }
        const double commandPrice =
            GRCaptain::ComputeCaptainCommandLevelupMineralCost(command, row->maxLevel);
        if (command != CaptainCommandDef::CaptainCmd_FTL && !Payable(commandPrice, "a command", error))
            return false;
        GRInventory::SetMineral(std::max(0.0, commandPrice));
        if (!GRCaptain::CanUnlockCaptainCommand(command)) {
            error = "captain command " + std::to_string(type) + " cannot be unlocked at level " +
                    std::to_string(GRCaptain::captainLevel());
            return false;
        }
        GRCaptain::CaptainCommandLevellUp(command, row->maxLevel);
    }
    for (int type = 1; type <= GRCaptainSkill::kSkillNum; ++type) {
        const auto skill = static_cast<CaptainSkillEffectDef>(type);
        while (GRCaptainSkill::GetLevel(skill) < GRCaptainSkill::GetMaxLevel(skill)) {
            GRInventory::SetSkillPoint(GRCaptainSkill::GetSkillPointCost(skill));
            if (GRCaptainSkill::LevelUp(skill) == 0) {
                error = "captain skill " + std::to_string(type) + " would not level up";
                return false;
            }
        }
    }
    return true;
}

bool JoinAndLevelCrew(std::string& error) {
    for (int i = 0; i < GRCrew::kCrewNum; ++i) {
        const double price = GRCrew::GetBuildCrewMineral();
        if (!Payable(price, "the next crew member", error)) return false;
        GRInventory::SetMineral(price);
        if (GRCrew::BuildCrew() == CrewNameDef::Unknown) {
            error = "crew member " + std::to_string(i + 1) + " of 25 would not join";
            return false;
        }
    }
    for (const CrewNameDef name : GRCrew::joinedCrewList()) {
        const int add = kCrewLevel - GRCrew::GetCrewLevel(name);
        const double price = GRCrew::ComputeCrewLevelupMineralCost(name, add, true);
        if (!Payable(price, "a crew level-up", error)) return false;
        GRInventory::SetMineral(price);
        GRCrew::CrewLevelUp(name, add);
        GRInventory::SetMemory(kCrewMemoryLevel);
        while (GRCrew::GetCrewMemoryLevel(name) < kCrewMemoryLevel) GRCrew::CrewMemoryLevelUp(name);
    }
    return true;
}

bool CollectModules(std::string& error) {
    const GDCaptainModule* table = GamedataManager::GDCaptainModule();
    for (int index = 0; index < table->GetDataCount(); ++index) {
        const GDCaptainModule::Data& row = *table->GetData(static_cast<CaptainModuleNameDef>(index + 1));
        // A new game already holds each slot's starting module.
        if (GRCaptainModule::GetModuleNum(row.category) > 0 &&
            GRCaptainModule::GetModuleData(row.category, 0)->typeName == row.typeName)
            continue;
        // Drawn from the furthest stage reached, as a drop's level is.
        const GRCaptainModule::Module module = GRCaptainModule::AddModule(row.category, row.typeName, -1);
        if (!module) {
            error = "module " + row.name + " could not be added";
            return false;
        }
        if (row.rare == CaptainModuleRareDef::Legend) GRCaptainModule::EquipModule(row.category, module);
    }
    return true;
}

bool BuildHyperCores(std::string& error) {
    for (int i = 1; i < static_cast<int>(HyperCoreTypeDef::Max); ++i) {
        const double price = GRHyperCore::ComputeBuildHyperCoreCost();
        if (!Payable(price, "the next hyper core", error)) return false;
        GRInventory::SetCircuit(price);
        if (GRHyperCore::BuildHyperCore() == HyperCoreTypeDef::Unknown) {
            error = "hyper core " + std::to_string(i) + " of 20 would not build";
            return false;
        }
    }
    for (int i = 1; i < static_cast<int>(HyperCoreTypeDef::Max); ++i) {
        const auto type = static_cast<HyperCoreTypeDef>(i);
        const GDHyperCore::Data* row = GamedataManager::GDHyperCore()->GetData(type);
        const int target = row->maxLevel > 0 ? row->maxLevel : kOpenHyperCoreLevel;
        const int add = target - GRHyperCore::GetHyperCoreLevel(type);
        const double price = GRHyperCore::ComputeLvelupHyperCoreCost(type, add);
        if (!Payable(price, "a hyper core level-up", error)) return false;
        GRInventory::SetCircuit(price);
        GRHyperCore::HyperCoreLevelUp(type, add);
    }
    return true;
}

// Everything a player at `stageNo` has seen and done.
void SetProgress(int stageNo, int warps) {
    GRStage::stageNo(stageNo);
    GRStage::enemyNo(1);
    GRPlaylog::maxStageNo(stageNo);
    GRPlaylog::useWarpNum(warps);
    GRPlaylog::doneIntro(true);
    GRPlaylog::doneEnemyTap(true);
    GRPlaylog::doneUFOTap(true);
    GRPlaylog::doneSpot(true);
    GRPlaylog::doneGuideSkillPoint(true);
    GRPlaylog::doneGuideModule(true);
    GRPlaylog::doneGuideMemory(true);
    GRPlaylog::doneGuideShipCommand(true);
    GRPlaylog::doneGuideMineralReward(true);
    GRPlaylog::doneGuideTapFever(true);
}

// What is left in the wallet after the purchases: a few hundred kills' worth.
void FillWallet() {
    GRInventory::SetMineral(
        300 * GRStage::ComputeEnemyMineral(GRStage::MineralBonus::Without, GRStage::LifeRoll::Fixed));
    GRInventory::SetBattery(5000);
    GRInventory::SetCircuit(GRStage::ComputeWarpCircuitNum(kStageNo));
    GRInventory::SetSkillPoint(0);
    GRInventory::SetMemory(0);
}

bool MakeLateGame(std::string& error) {
    SetProgress(kStageNo, kWarps);
    if (!LevelCaptain(error) || !JoinAndLevelCrew(error) || !CollectModules(error) || !BuildHyperCores(error))
        return false;
    FillWallet();
    return true;
}

constexpr int kReturningStageNo = 120;
constexpr int kReturningCaptainLevel = 500;
constexpr int kReturningCrewNum = 5;
constexpr int kReturningSpareModules = 3;

// Back from the first warp with the run's circuits, and something of every currency to spend.
bool MakeReturning(std::string& error) {
    SetProgress(kReturningStageNo, 1);
    const int add = kReturningCaptainLevel - GRCaptain::captainLevel();
    const double price = GRCaptain::ComputeCaptainLevelupMineralCost(add);
    if (!Payable(price, "the captain's level-up", error)) return false;
    GRInventory::SetMineral(price);
    GRCaptain::CaptainLevelUp(add);
    const auto command = CaptainCommandDef::CaptainCmd_MotherShipAttack;
    GRInventory::SetMineral(std::max(0.0, GRCaptain::ComputeCaptainCommandLevelupMineralCost(command, 1)));
    GRCaptain::CaptainCommandLevellUp(command, 1);
    for (int i = 0; i < kReturningCrewNum; ++i) {
        const double crewPrice = GRCrew::GetBuildCrewMineral();
        if (!Payable(crewPrice, "the next crew member", error)) return false;
        GRInventory::SetMineral(crewPrice);
        if (GRCrew::BuildCrew() == CrewNameDef::Unknown) {
            error = "crew member " + std::to_string(i + 1) + " would not join";
            return false;
        }
    }
    for (int category = 1; category <= static_cast<int>(CaptainModuleCategoryDef::Pouch); ++category)
        for (int i = 0; i < kReturningSpareModules; ++i)
            if (!GRCaptainModule::AddModule(static_cast<CaptainModuleCategoryDef>(category),
                                            CaptainModuleRareDef::Unknown)) {
                error = "a spare module of slot " + std::to_string(category) + " could not be added";
                return false;
            }
    GRInventory::SetMineral(
        50 * GRStage::ComputeEnemyMineral(GRStage::MineralBonus::Without, GRStage::LifeRoll::Fixed));
    GRInventory::SetBattery(800);
    GRInventory::SetCircuit(3 * GRHyperCore::ComputeBuildHyperCoreCost());
    GRInventory::SetSkillPoint(10);
    GRInventory::SetMemory(10);
    return true;
}

bool Make(SaveDataManager& saves, bool returning, std::string& error) {
    saves.Load();
    if (SaveDataManager::loadFailed()) {
        error = "the new game's save could not be read back: " + saves.lastError();
        return false;
    }
    if (!(returning ? MakeReturning(error) : MakeLateGame(error))) return false;
    if (!saves.Save()) {
        error = saves.lastError();
        return false;
    }
    // The energy maximum counts the unlocked commands only once they are loaded: read the save back
    // and start with a full bar.
    saves.Load();
    if (SaveDataManager::loadFailed()) {
        error = "the save just written could not be read back: " + saves.lastError();
        return false;
    }
    GRCaptain::FullRecoveryEnergy();
    if (!saves.Save()) {
        error = saves.lastError();
        return false;
    }
    return true;
}

int Usage() {
    std::fputs("usage: halvora_makesave --data-dir DIR [--assets DIR] [--returning]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string assetsDir = HALVORA_SOURCE_DIR "/assets";
    bool returning = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--returning") {
            returning = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        if (arg == "--data-dir")
            dataDir = argv[++i];
        else if (arg == "--assets")
            assetsDir = argv[++i];
        else
            return Usage();
    }
    if (dataDir.empty()) return Usage();
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(dataDir) / SaveDataManager::kFileName, ec)) {
        std::fprintf(stderr, "halvora_makesave: '%s' already holds a save; give an empty folder\n",
                     dataDir.c_str());
        return 1;
    }

    engine::DataFolder::SetOverride(dataDir);
    auto world = std::make_unique<engine::Engine>();
    if (!RegisterGameContent(assetsDir)) {
        std::fprintf(stderr, "halvora_makesave: the game's content could not be loaded from '%s'\n",
                     assetsDir.c_str());
        return 1;
    }
    // No stage is loaded here, so nothing can play the purchases' sounds: the stand-ins take them.
    StageServices::Install(nullptr);
    zuSystem::zuSoundServices::Install(nullptr);
    SaveDataManager* saves = SaveDataManager::Instance();
    std::string error;
    if (!saves) error = "the global root carries no save manager";
    if (saves && !Make(*saves, returning, error)) saves = nullptr;
    if (!saves) {
        std::fprintf(stderr, "halvora_makesave: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s save in %s: stage %d, captain level %d, %d crew, %d modules, %d hyper cores\n",
                returning ? "returning player's" : "late-game", dataDir.c_str(), GRStage::stageNo(),
                GRCaptain::captainLevel(), GRCrew::joinedCrewNum(), GRCaptainModule::GetAllModuleNum(),
                GRHyperCore::GetHyperCoreNum());
    return 0;
}
