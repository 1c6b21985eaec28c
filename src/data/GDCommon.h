#pragma once
// The game's single named constants (level caps, reset prices, energy, critical hits, stage count,
// mineorites, UFO timing, boss time, warp and discount settings), and decimal text copies of nine of
// them for labels, made once by Initialize.
#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "data/SyncWithJsonKey.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCommon : public zuSystem::zuGDBase {
public:
    // The module capacity before the table gives one.
    static constexpr int kDefaultCaptainModuleMaxNum = 99;

    int captainMaxLevel() const { return m_captainMaxLevel; }
    float captainBaseAttackPerSecond() const { return m_captainBaseAttackPerSecond; }
    int captainModuleMaxNum() const { return m_captainModuleMaxNum; }
    int captainSkillResetBatteryCost() const { return m_captainSkillResetBatteryCost; }
    int crewMemoryResetBatteryCost() const { return m_crewMemoryResetBatteryCost; }
    int crewMaxLevel() const { return m_crewMaxLevel; }
    int crewMemoryMaxLevel() const { return m_crewMemoryMaxLevel; }
    float crewBaseAttackPerSecond() const { return m_crewBaseAttackPerSecond; }
    int baseEnergy() const { return m_baseEnergy; }
    // Stored as an int, read as a float.
    float baseEnergyRecoverSecond() const { return static_cast<float>(m_baseEnergyRecoverSecond); }
    int baseEnergyRecoverValue() const { return m_baseEnergyRecoverValue; }
    int addEnergyValueByUnlockCommand() const { return m_addEnergyValueByUnlockCommand; }
    int baseCriticalChance() const { return m_baseCriticalChance; }
    int baseCriticalDamage() const { return m_baseCriticalDamage; }
    int stageMaxCount() const { return m_stageMaxCount; }
    int mineoriteChance() const { return m_mineoriteChance; }
    int mineoriteMineralScale() const { return m_mineoriteMineralScale; }
    int ufoSpawnMinSecond() const { return m_ufoSpawnMinSecond; }
    int ufoSpawnMaxSecond() const { return m_ufoSpawnMaxSecond; }
    int ufoDropBatteryNum() const { return m_ufoDropBatteryNum; }
    int bossBattleTimeSecond() const { return m_bossBattleTimeSecond; }
    int batteryGeneratorDropNum() const { return m_batteryGeneratorDropNum; }
    int canWarpStageNo() const { return m_canWarpStageNo; }
    int discountNeedCircuitScale() const { return m_discountNeedCircuitScale; }
    int rewardTapFeverTime() const { return m_rewardTapFeverTime; }

    // Empty until Initialize has run.
    const std::string& strCaptainSkillResetBatteryCost() const { return m_strCaptainSkillResetBatteryCost; }
    const std::string& strCrewMemoryResetBatteryCost() const { return m_strCrewMemoryResetBatteryCost; }
    const std::string& strBaseEnergyRecoverSecond() const { return m_strBaseEnergyRecoverSecond; }
    const std::string& strUFODropBatteryNum() const { return m_strUFODropBatteryNum; }
    const std::string& strBatteryGeneratorDropNum() const { return m_strBatteryGeneratorDropNum; }
    const std::string& strCanWarpStageNo() const { return m_strCanWarpStageNo; }
    const std::string& strDiscountNeedCircuitScale() const { return m_strDiscountNeedCircuitScale; }
    const std::string& strRewardTapFeverTime() const { return m_strRewardTapFeverTime; }
    const std::string& strCaptainModuleMaxNum() const { return m_strCaptainModuleMaxNum; }

    // The one-time set-up: fills the nine text copies.
    void Initialize();

    // Imports the constants from a list of {"Name": key, "Value": number} records. A key is matched
    // exactly (case-sensitive), the first record of a key counts, and records of other names are
    // ignored. Every constant the rules read needs a record (CaptainModuleMaxNum may keep its 99, and
    // no rule reads CrewBaseAttackPerSecond) with a value in the range its rule can use; on any failure
    // the table is left unchanged.
    void Load(const std::string& _path) override;

    // The largest count, level or number of seconds a constant may hold: far above any real table,
    // and far enough below the int range that the bonuses the rules add to it cannot overflow.
    static constexpr int kMaxWhole = 1'000'000;

private:
    struct Field {
        SyncWithJsonKey mark;
        std::variant<int GDCommon::*, float GDCommon::*> member;
        // The values its rule can use: from `min` (above it with `aboveMin`) to `max`.
        double min = 0;
        double max = kMaxWhole;
        bool aboveMin = false;
        // Whether the table must give it.
        bool required = true;
    };
    static const std::array<Field, 25>& Fields();

    int m_captainMaxLevel = 0;
    float m_captainBaseAttackPerSecond = 0;
    int m_captainModuleMaxNum = kDefaultCaptainModuleMaxNum;
    int m_captainSkillResetBatteryCost = 0;
    int m_crewMemoryResetBatteryCost = 0;
    int m_crewMaxLevel = 0;
    int m_crewMemoryMaxLevel = 0;
    float m_crewBaseAttackPerSecond = 0;
    int m_baseEnergy = 0;
    int m_baseEnergyRecoverSecond = 0;
    int m_baseEnergyRecoverValue = 0;
    int m_addEnergyValueByUnlockCommand = 0;
    int m_baseCriticalChance = 0;
    int m_baseCriticalDamage = 0;
    int m_stageMaxCount = 0;
    int m_mineoriteChance = 0;
    int m_mineoriteMineralScale = 0;
    int m_ufoSpawnMinSecond = 0;
    int m_ufoSpawnMaxSecond = 0;
    int m_ufoDropBatteryNum = 0;
    int m_bossBattleTimeSecond = 0;
    int m_batteryGeneratorDropNum = 0;
    int m_canWarpStageNo = 0;
    int m_discountNeedCircuitScale = 0;
    int m_rewardTapFeverTime = 0;

    std::string m_strCaptainSkillResetBatteryCost;
    std::string m_strCrewMemoryResetBatteryCost;
    std::string m_strBaseEnergyRecoverSecond;
    std::string m_strUFODropBatteryNum;
    std::string m_strBatteryGeneratorDropNum;
    std::string m_strCanWarpStageNo;
    std::string m_strDiscountNeedCircuitScale;
    std::string m_strRewardTapFeverTime;
    std::string m_strCaptainModuleMaxNum;
};

}  // namespace zuGame
