/*
 * Keeps one level per captain skill and works out the rest from the skill table on demand: a
 * lookup turns the type into a slot, takes the level at that slot, then reads the price or value
 * from the table row at the same slot. Loading takes the saved levels by position, drops repeats
 * and clamps the rest to the table's maxima. Buying and resetting change the levels and settle the
 * points and batteries with GRInventory. StatInputs::Changed goes with each change made here, so
 * that stats built on the skills are worked out again.
 */
#include "rules/GRCaptainSkill.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "data/GDCaptainSkill.h"
#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "engine/core/StaticState.h"
#include "rules/GRInventory.h"
#include "rules/GRPlaylog.h"
#include "rules/SavedValue.h"
#include "rules/StatInputs.h"
#include "rules/save/SDCaptainSkill.h"

namespace zuGame {

const bool GRCaptainSkill::s_resetRegistered = engine::RegisterStaticReset(&GRCaptainSkill::ResetStatics);

namespace {

// Type 1 is slot 0 and type 18 is slot 17. Type 0 gives -1, so test with IsSkill before indexing.
int SlotOf(CaptainSkillEffectDef _type) {
    return static_cast<int>(_type) - 1;
}

bool IsSkill(CaptainSkillEffectDef _type) {
    const int slot = SlotOf(_type);
    return slot >= 0 && slot < GRCaptainSkill::kSkillNum;
}

}  // namespace

void GRCaptainSkill::ResetStatics() {
    m_skillLevelDatas = {};
    StatInputs::Changed();
}

// The table is indexed by slot, in the same order as the level array. Null without a table or for
// a type that is no skill, and the callers turn that into 0.
const GDCaptainSkill::Data* GRCaptainSkill::RowOf(CaptainSkillEffectDef _type) {
    const zuGame::GDCaptainSkill* table = GamedataManager::GDCaptainSkill();
    if (!table || !IsSkill(_type)) return nullptr;
    return table->GetData(SlotOf(_type));
}

void GRCaptainSkill::LoadData(const SDCaptainSkill* _saveData) {
    m_skillLevelDatas = {};
    if (_saveData) _saveData->GetCaptainSkillData(m_skillLevelDatas);
    // Levels load by position. A skill named by more than one element keeps the element at its own
    // position (else the first naming it); the others are repeats, whose levels are dropped.
    if (_saveData && _saveData->captainSkillDatas()) {
        const auto& saved = *_saveData->captainSkillDatas();
        const std::size_t count = std::min(saved.size(), m_skillLevelDatas.size());
        // For each skill, the element that keeps its level; -1 while none names it. If elements 0
        // and 4 both name the skill of slot 4, element 0 is noted first, then replaced by element
        // 4, which sits at its own position. The second pass then zeroes the level of element 0.
        std::array<int, kSkillNum> owner;
        owner.fill(-1);
        for (std::size_t i = 0; i < count; ++i) {
            const CaptainSkillEffectDef type = saved[i].m_skillType;
            if (!IsSkill(type)) continue;
            int& kept = owner[static_cast<std::size_t>(SlotOf(type))];
            if (kept < 0 || SlotOf(type) == static_cast<int>(i)) kept = static_cast<int>(i);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const CaptainSkillEffectDef type = saved[i].m_skillType;
            if (!IsSkill(type) || owner[static_cast<std::size_t>(SlotOf(type))] == static_cast<int>(i))
                continue;
            engine::Log::Warning("save record SDCaptainSkill, field m_captainSkillDatas[", i,
                                 "].m_skillType: skill ", static_cast<int>(type), " is repeated; dropped");
            m_skillLevelDatas[i].level = 0;
        }
    }
    for (int slot = 0; slot < kSkillNum; ++slot) {
        const GDCaptainSkill::Data* row = RowOf(static_cast<CaptainSkillEffectDef>(slot + 1));
        int& level = m_skillLevelDatas[static_cast<std::size_t>(slot)].level;
        // Without a row there is no known maximum, so only negative levels are corrected. The
        // inner max keeps the upper bound from falling below the lower one.
        level = ClampSaved(level, 0, row ? std::max(0, row->maxSkillLevel) : std::numeric_limits<int>::max(),
                           "SDCaptainSkill", "m_captainSkillDatas", slot, "m_level");
    }
    StatInputs::Changed();
}

const CaptainSkillAccessor* GRCaptainSkill::SkillOf(CaptainSkillEffectDef _type) {
    if (!IsSkill(_type)) return nullptr;
    return &m_skillLevelDatas[static_cast<std::size_t>(SlotOf(_type))];
}

// The change is raised before the caller writes. A caller that writes after the stats were read
// again has to raise it once more, as LevelUp does.
CaptainSkillAccessor* GRCaptainSkill::GetSkillData(CaptainSkillEffectDef _type) {
    // The caller may write through it.
    StatInputs::Changed();
    return const_cast<CaptainSkillAccessor*>(SkillOf(_type));
}

int GRCaptainSkill::GetLevel(CaptainSkillEffectDef _type) {
    const CaptainSkillAccessor* skill = SkillOf(_type);
    return skill ? skill->level : 0;
}

int GRCaptainSkill::GetMaxLevel(CaptainSkillEffectDef _type) {
    const GDCaptainSkill::Data* row = RowOf(_type);
    return row ? row->maxSkillLevel : 0;
}

int GRCaptainSkill::GetSkillPointCost(CaptainSkillEffectDef _type) {
    return GetSkillPointCost(_type, GetLevel(_type));
}

int GRCaptainSkill::GetSkillPointCost(CaptainSkillEffectDef _type, int _level) {
    const GDCaptainSkill::Data* row = RowOf(_type);
    if (!row || _level < 0 || _level >= static_cast<int>(row->costArray.size())) return 0;
    return row->costArray[static_cast<std::size_t>(_level)];
}

double GRCaptainSkill::GetSkillEffectValue(CaptainSkillEffectDef _type) {
    return GetSkillEffectValue(_type, GetLevel(_type));
}

// Prices and values are offset by one: at level 3 the value in force is valueArray[2], while
// costArray[3] is the price of going on to level 4.
double GRCaptainSkill::GetSkillEffectValue(CaptainSkillEffectDef _type, int _level) {
    const GDCaptainSkill::Data* row = RowOf(_type);
    // The level is bounded by the price list, as the table defines the levels; the value list is
    // checked too, so a short one reads as 0 instead of past its end.
    if (!row || _level < 1 || _level > static_cast<int>(row->costArray.size()) ||
        _level > static_cast<int>(row->valueArray.size()))
        return 0;
    return row->valueArray[static_cast<std::size_t>(_level - 1)];
}

// The table holds percentages: a value of 25 becomes 0.25.
double GRCaptainSkill::GetSkillEffectRatio(CaptainSkillEffectDef _type) {
    return GetSkillEffectValue(_type) / 100;
}

int GRCaptainSkill::LevelUp(CaptainSkillEffectDef _type) {
    CaptainSkillAccessor* skill = GetSkillData(_type);
    if (!skill) return 0;
    // A type without a table row has a maximum of 0, so it stops here and no points are taken.
    if (skill->level >= GetMaxLevel(_type)) return 0;
    // The price must be read before the level rises, or the next level's price would be taken.
    GRInventory::SubSkillPoint(GetSkillPointCost(_type, skill->level));
    skill->level += 1;
    StatInputs::Changed();
    return skill->level;
}

bool GRCaptainSkill::CanSkillReset() {
    for (const CaptainSkillAccessor& skill : m_skillLevelDatas)
        if (skill.level > 0) return true;
    return false;
}

int GRCaptainSkill::SkillResetRecoverNum() {
    // Summed in 64 bits and clamped at the end, so a large refund cannot overflow int. A skill at
    // level 3 gives back costArray[0], [1] and [2].
    std::int64_t refund = 0;
    for (int slot = 0; slot < kSkillNum; ++slot) {
        const auto type = static_cast<CaptainSkillEffectDef>(slot + 1);
        const GDCaptainSkill::Data* row = RowOf(type);
        if (!row) continue;
        // Levels past the price list cost nothing, so the walk stops at its end.
        const int level = std::min(m_skillLevelDatas[static_cast<std::size_t>(slot)].level,
                                   static_cast<int>(row->costArray.size()));
        for (int paid = 0; paid < level; ++paid) refund += GetSkillPointCost(type, paid);
    }
    return static_cast<int>(
        std::clamp<std::int64_t>(refund, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GRCaptainSkill::SkillReset() {
    GRPlaylog::totalResetCaptainSkillNum(CountUp(GRPlaylog::totalResetCaptainSkillNum()));
    // Worked out while the levels still stand; after the loop below it would be 0.
    const int refund = SkillResetRecoverNum();
    for (CaptainSkillAccessor& skill : m_skillLevelDatas) skill.Reset();
    StatInputs::Changed();
    GRInventory::AddSkillPoint(refund);
    const zuGame::GDCommon* common = GamedataManager::GDCommon();
    // Without the common table the reset costs no batteries.
    GRInventory::SubBattery(common ? common->captainSkillResetBatteryCost() : 0);
}

}  // namespace zuGame
