/*
 * Loads the game-wide constants, which are stored as name and value records, and checks them
 * before use. A single table ties each JSON name to a member and its limits, and Load walks that
 * table to read, range-check and report. Everything happens on a copy that is assigned back at the
 * end, so a failure leaves the current values alone. Initialize turns some of the numbers into
 * texts and has to run after Load, which doesn't refresh them.
 */
#include "data/GDCommon.h"

#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

#include "data/GDJsonReader.h"

namespace zuGame {
namespace {

// Formats with up to nine significant digits and no trailing zeros, so 100 reads "100" where
// std::to_string on a double would give "100.000000". It serves the failure messages.
std::string Number(double value) {
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

}  // namespace

// Built on the first call and shared afterwards. A new constant needs an entry here and a larger
// array size, both in this signature and in the sourceRow array of Load, which uses the same
// index.
const std::array<GDCommon::Field, 25>& GDCommon::Fields() {
    constexpr double kAny = std::numeric_limits<double>::max();
    // Percentages and chances stop at 100; the divisors and the counts the rules stop at start at 1.
    static const std::array<Field, 25> fields{{
        {.mark = {"CaptainMaxLevel"}, .member = &GDCommon::m_captainMaxLevel, .min = 1},
        {.mark = {"CaptainBaseAttackPerSecond"},
         .member = &GDCommon::m_captainBaseAttackPerSecond,
         .aboveMin = true},
        {.mark = {"CaptainModuleMaxNum"},
         .member = &GDCommon::m_captainModuleMaxNum,
         .min = 1,
         .required = false},
        {.mark = {"CaptainSkillResetBatteryCost"}, .member = &GDCommon::m_captainSkillResetBatteryCost},
        {.mark = {"CrewMemoryResetBatteryCost"}, .member = &GDCommon::m_crewMemoryResetBatteryCost},
        {.mark = {"CrewMaxLevel"}, .member = &GDCommon::m_crewMaxLevel, .min = 1},
        {.mark = {"CrewMaxMemoryLevel"}, .member = &GDCommon::m_crewMemoryMaxLevel, .min = 1},
        {.mark = {"CrewBaseAttackPerSecond"},
         .member = &GDCommon::m_crewBaseAttackPerSecond,
         .min = -kAny,
         .max = kAny,
         .required = false},
        {.mark = {"BaseEnergy"}, .member = &GDCommon::m_baseEnergy},
        {.mark = {"BaseEnergyRecoverSecond"}, .member = &GDCommon::m_baseEnergyRecoverSecond, .min = 1},
        {.mark = {"BaseEnergyRecoverValue"}, .member = &GDCommon::m_baseEnergyRecoverValue},
        {.mark = {"AddEnergyValueByUnlockCommand"}, .member = &GDCommon::m_addEnergyValueByUnlockCommand},
        {.mark = {"BaseCriticalChance"}, .member = &GDCommon::m_baseCriticalChance, .max = 100},
        // A critical hit is never weaker than a plain one.
        {.mark = {"BaseCriticalDamage"}, .member = &GDCommon::m_baseCriticalDamage, .min = 1},
        {.mark = {"StageMaxCount"}, .member = &GDCommon::m_stageMaxCount, .min = 1},
        {.mark = {"MineoriteChance"}, .member = &GDCommon::m_mineoriteChance, .max = 100},
        {.mark = {"MineoriteMineralScale"}, .member = &GDCommon::m_mineoriteMineralScale},
        {.mark = {"UFOSpawnMinSecond"}, .member = &GDCommon::m_ufoSpawnMinSecond},
        {.mark = {"UFOSpawnMaxSecond"}, .member = &GDCommon::m_ufoSpawnMaxSecond},
        {.mark = {"UFODropBatteryNum"}, .member = &GDCommon::m_ufoDropBatteryNum},
        // A boss of no time can never be beaten.
        {.mark = {"BossBattleSecond"}, .member = &GDCommon::m_bossBattleTimeSecond, .min = 1},
        {.mark = {"BatteryGeneratorDropNum"}, .member = &GDCommon::m_batteryGeneratorDropNum},
        {.mark = {"CanWarpStageNo"}, .member = &GDCommon::m_canWarpStageNo, .min = 1},
        {.mark = {"DiscountNeedCircuitScale"}, .member = &GDCommon::m_discountNeedCircuitScale, .max = 100},
        {.mark = {"RewardTapFeverTime"}, .member = &GDCommon::m_rewardTapFeverTime},
    }};
    return fields;
}

// These texts are snapshots: changing a number later doesn't change its text until this runs
// again.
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
    // Starting from a copy means an optional constant without a record keeps the value it has now.
    GDCommon next(*this);
    const auto& fields = Fields();
    // The row each field was read from, by field index; empty when the file has no record for it.
    // It decides both whether a required field is missing and how a failure is worded.
    std::array<std::optional<std::size_t>, 25> sourceRow;

    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string_view key = fields[f].mark.jsonKeyOverride;
        for (std::size_t r = 0; r < file.rowCount(); ++r) {
            const GDJsonRow row = file.Row(r);
            if (row.Text("Name") != key) continue;
            // The member pointer held by the field decides the reader: an int member is read as a
            // whole number, the other kind as a float.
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
            // Stopping at the first match is enough, because the loop below rejects repeated
            // names.
            break;
        }
    }
    // A name given twice would keep one of its values without a word.
    for (std::size_t r = 0; r < file.rowCount(); ++r) {
        // Compares each row with those before it, including names that no field uses. If rows 2
        // and 5 share a name, the failure is reported at row 5 and mentions row 2.
        const std::string name = file.Row(r).Text("Name");
        for (std::size_t earlier = 0; earlier < r; ++earlier)
            if (file.Row(earlier).Text("Name") == name)
                file.FailRow(
                    r, "Name",
                    "\"" + name + "\" is given again (first in row " + std::to_string(earlier) + ")");
    }

    // Words the limits for a message: an int field with limits 1 and 100 gives "a whole number
    // from 1 to 100", and aboveMin changes this to "above 1 up to 100". A field whose maximum is
    // the largest double is described simply as "a number".
    const auto accepts = [](const Field& field) {
        const bool whole = std::holds_alternative<int GDCommon::*>(field.member);
        if (field.max == std::numeric_limits<double>::max()) return std::string("a number");
        return std::string(whole ? "a whole number" : "a number") + (field.aboveMin ? " above " : " from ") +
               Number(field.min) + (field.aboveMin ? " up to " : " to ") + Number(field.max);
    };
    const auto valueOf = [&](std::size_t f) {
        return std::visit([&](auto member) { return static_cast<double>(next.*member); }, fields[f].member);
    };
    // Relies on FailRow not returning; otherwise a bad value would go on to be reported as a
    // missing record.
    const auto fail = [&](std::size_t f, const std::string& what) {
        const std::string key(fields[f].mark.jsonKeyOverride);
        if (sourceRow[f])
            file.FailRow(*sourceRow[f], "Value", key + " is " + Number(valueOf(f)) + "; it " + what);
        file.Fail("no record for " + key + ", which the rules read; it " + what);
    };
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const Field& field = fields[f];
        const double value = valueOf(f);
        // With aboveMin the minimum itself is refused, otherwise both ends are allowed. A NaN
        // fails these comparisons and so counts as out of range.
        const bool inRange = (field.aboveMin ? value > field.min : value >= field.min) && value <= field.max;
        // A missing required field fails even if its present value is in range. A missing optional
        // one passes only if the value it keeps is in range.
        if ((!sourceRow[f] && field.required) || !inRange) fail(f, "must be " + accepts(field));
    }
    // Pairs that only make sense one way round.
    const auto index = [&](std::string_view key) {
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (fields[f].mark.jsonKeyOverride == key) return f;
        return fields.size();
    };
    // Equal bounds pass, which fixes the spawn time to one value: 60 and 60 is accepted, 60 and 59
    // is not.
    if (next.m_ufoSpawnMaxSecond < next.m_ufoSpawnMinSecond)
        fail(index("UFOSpawnMaxSecond"),
             "must not be below UFOSpawnMinSecond (" + Number(next.m_ufoSpawnMinSecond) + ")");
    // Warping at exactly the last stage is allowed. This comes after the range loop, so both
    // numbers are already known to be at least 1.
    if (next.m_canWarpStageNo > next.m_stageMaxCount)
        fail(index("CanWarpStageNo"),
             "must not be above StageMaxCount (" + Number(next.m_stageMaxCount) + "), or no warp ever opens");

    *this = next;
}

}  // namespace zuGame
