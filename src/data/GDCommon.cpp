#include "data/GDCommon.h"

#include <optional>
#include <string_view>

#include "data/GDJsonReader.h"

namespace zuGame {

const std::array<GDCommon::Field, 25>& GDCommon::Fields() {
    static const std::array<Field, 25> fields{{
        {{"CaptainMaxLevel"}, &GDCommon::m_captainMaxLevel},
        {{"CaptainBaseAttackPerSecond"}, &GDCommon::m_captainBaseAttackPerSecond},
        {{"CaptainModuleMaxNum"}, &GDCommon::m_captainModuleMaxNum},
        {{"CaptainSkillResetBatteryCost"}, &GDCommon::m_captainSkillResetBatteryCost},
        {{"CrewMemoryResetBatteryCost"}, &GDCommon::m_crewMemoryResetBatteryCost},
        {{"CrewMaxLevel"}, &GDCommon::m_crewMaxLevel},
        {{"CrewMaxMemoryLevel"}, &GDCommon::m_crewMemoryMaxLevel},
        {{"CrewBaseAttackPerSecond"}, &GDCommon::m_crewBaseAttackPerSecond},
        {{"BaseEnergy"}, &GDCommon::m_baseEnergy},
        {{"BaseEnergyRecoverSecond"}, &GDCommon::m_baseEnergyRecoverSecond},
        {{"BaseEnergyRecoverValue"}, &GDCommon::m_baseEnergyRecoverValue},
        {{"AddEnergyValueByUnlockCommand"}, &GDCommon::m_addEnergyValueByUnlockCommand},
        {{"BaseCriticalChance"}, &GDCommon::m_baseCriticalChance},
        {{"BaseCriticalDamage"}, &GDCommon::m_baseCriticalDamage},
        {{"StageMaxCount"}, &GDCommon::m_stageMaxCount},
        {{"MineoriteChance"}, &GDCommon::m_mineoriteChance},
        {{"MineoriteMineralScale"}, &GDCommon::m_mineoriteMineralScale},
        {{"UFOSpawnMinSecond"}, &GDCommon::m_ufoSpawnMinSecond},
        {{"UFOSpawnMaxSecond"}, &GDCommon::m_ufoSpawnMaxSecond},
        {{"UFODropBatteryNum"}, &GDCommon::m_ufoDropBatteryNum},
        {{"BossBattleSecond"}, &GDCommon::m_bossBattleTimeSecond},
        {{"BatteryGeneratorDropNum"}, &GDCommon::m_batteryGeneratorDropNum},
        {{"CanWarpStageNo"}, &GDCommon::m_canWarpStageNo},
        {{"DiscountNeedCircuitScale"}, &GDCommon::m_discountNeedCircuitScale},
        {{"RewardTapFeverTime"}, &GDCommon::m_rewardTapFeverTime},
    }};
    return fields;
}

void GDCommon::Initialize() {
    m_strCaptainSkillResetBatteryCost = std::to_string(m_captainSkillResetBatteryCost);
    m_strCrewMemoryResetBatteryCost = std::to_string(m_crewMemoryResetBatteryCost);
    m_strBaseEnergyRecoverSecond = std::to_string(m_baseEnergyRecoverSecond);
    m_strUFODropBatteryNum = std::to_string(m_ufoDropBatteryNum);
    m_strBatteryGeneratorDropNum = std::to_string(m_batteryGeneratorDropNum);
    m_strCanWarpStageNo = std::to_string(m_canWarpStageNo);
    m_strDiscountNeedCircuitScale = std::to_string(m_discountNeedCircuitScale);
    m_strRewardTapFeverTime = std::to_string(m_rewardTapFeverTime);
    m_strCaptainModuleMaxNum = std::to_string(m_captainModuleMaxNum);
}

void GDCommon::Load(const std::string& _path) {
    const GDJsonReader file(_path);
    GDCommon next(*this);
    const auto& fields = Fields();
    std::array<std::optional<std::size_t>, 25> sourceRow;

    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string_view key = fields[f].mark.jsonKeyOverride;
        for (std::size_t r = 0; r < file.rowCount(); ++r) {
            const GDJsonRow row = file.Row(r);
            if (row.Text("Name") != key) continue;
            std::visit(
                [&](auto member) {
                    using Value = std::remove_reference_t<decltype(next.*member)>;
                    if constexpr (std::is_same_v<Value, int>) {
                        next.*member = row.Int("Value");
                    } else {
                        next.*member = row.Float("Value");
                    }
                },
                fields[f].member);
            sourceRow[f] = r;
            break;
        }
    }
    // A name given twice would keep one of its values without a word.
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        const std::string name = file.Row(r).Text("Name");
        for (std::size_t earlier = 0; earlier < r; ++earlier)
            if (file.Row(earlier).Text("Name") == name)
                file.FailRow(
                    r, "Name",
                    "\"" + name + "\" is given again (first in row " + std::to_string(earlier) + ")");
    }

    // The rules divide by these or count levels up to them.
    const auto require = [&](int GDCommon::*member, bool ok, const std::string& what) {
        if (ok) return;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const auto* candidate = std::get_if<int GDCommon::*>(&fields[f].member);
            if (candidate == nullptr || *candidate != member) continue;
            const std::string_view key = fields[f].mark.jsonKeyOverride;
            if (sourceRow[f]) file.FailRow(*sourceRow[f], "Value", std::string(key) + " " + what);
            file.Fail("no record for " + std::string(key) + ", which " + what);
        }
    };
    require(&GDCommon::m_baseEnergyRecoverSecond, next.m_baseEnergyRecoverSecond > 0, "must be above 0");
    require(&GDCommon::m_captainMaxLevel, next.m_captainMaxLevel >= 1, "must be at least 1");
    require(&GDCommon::m_crewMaxLevel, next.m_crewMaxLevel >= 1, "must be at least 1");
    require(&GDCommon::m_crewMemoryMaxLevel, next.m_crewMemoryMaxLevel >= 1, "must be at least 1");
    require(&GDCommon::m_stageMaxCount, next.m_stageMaxCount >= 1, "must be at least 1");
    require(&GDCommon::m_ufoSpawnMinSecond, next.m_ufoSpawnMinSecond >= 0, "must not be negative");
    require(&GDCommon::m_ufoSpawnMaxSecond, next.m_ufoSpawnMaxSecond >= next.m_ufoSpawnMinSecond,
            "must not be below UFOSpawnMinSecond");

    *this = next;
}

}  // namespace zuGame
