#pragma once
// The captain's eighteen skills: only their levels live here; prices, values and maxima come from
// the skill table. Skills are bought level by level with skill points and can all be reset at once,
// giving the spent points back for a battery fee. Callers test affordability before calling.
#include <array>

#include "data/CaptainSkillAccessor.h"
#include "data/CaptainSkillEffectDef.h"
#include "data/GDCaptainSkill.h"

namespace zuGame {

class SDCaptainSkill;

class GRCaptainSkill {
public:
    static constexpr int kSkillNum = 18;
    // Slot = CaptainSkillEffectDef - 1.
    using SkillLevelArray = std::array<CaptainSkillAccessor, kSkillNum>;

    GRCaptainSkill() = delete;

    static const SkillLevelArray& skillLevelDatas() { return m_skillLevelDatas; }

    static void LoadData(const SDCaptainSkill* _saveData);
    static void PostLoadData() {}
    static void Update() {}

    // Null for a type outside the eighteen skills. Counts as a change of the stat inputs
    // (StatInputs), as its caller may write.
    static CaptainSkillAccessor* GetSkillData(CaptainSkillEffectDef _type);
    // 0 for a type outside the eighteen skills.
    static int GetLevel(CaptainSkillEffectDef _type);
    static int GetMaxLevel(CaptainSkillEffectDef _type);
    // The price of the next level.
    static int GetSkillPointCost(CaptainSkillEffectDef _type);
    // The price of going from _level to _level + 1; 0 past the price list.
    static int GetSkillPointCost(CaptainSkillEffectDef _type, int _level);
    // The value at the current level.
    static double GetSkillEffectValue(CaptainSkillEffectDef _type);
    // The value at that level; 0 for level 0 and past the price list.
    static double GetSkillEffectValue(CaptainSkillEffectDef _type, int _level);
    static double GetSkillEffectRatio(CaptainSkillEffectDef _type);

    // Buys one level with skill points; the new level, or 0 when nothing was bought.
    static int LevelUp(CaptainSkillEffectDef _type);
    static bool CanSkillReset();
    // The skill points a reset gives back: every point spent, at the table's current prices.
    static int SkillResetRecoverNum();
    // Every level back to 0, the points refunded, the battery fee taken.
    static void SkillReset();

private:
    static const GDCaptainSkill::Data* RowOf(CaptainSkillEffectDef _type);
    static const CaptainSkillAccessor* SkillOf(CaptainSkillEffectDef _type);
    static void ResetStatics();

    static inline SkillLevelArray m_skillLevelDatas{};
    static const bool s_resetRegistered;
};

}  // namespace zuGame
