#pragma once
// The eighteen captain skills with their per-level skill-point costs and effect values and the skills
// each one opens; one row per CaptainSkillEffectDef member, at value - 1.
#include <string>
#include <vector>

#include "data/CaptainSkillEffectDef.h"
#include "framework/zuGDBase.h"

namespace zuGame {

class GDCaptainSkill : public zuSystem::zuGDBase {
public:
    struct Data {
        CaptainSkillEffectDef type = CaptainSkillEffectDef::Unknown;
        std::string nameLabel;
        std::string effectLabel;
        std::string effectValueLabel;
        std::string shortValueLabel;
        // The skills this skill opens once it has a level.
        std::vector<CaptainSkillEffectDef> leadSkills;
        int maxSkillLevel = 0;
        int maxLeadSkillNum = 0;
        // Per level, element level - 1: skill points to reach the level, effect value at the level.
        std::vector<int> costArray;
        std::vector<double> valueArray;
    };

    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }
    // Callers pass skill value - 1; null outside the table.
    const Data* GetData(int _index) const;

    // The lead entries "skill1" to "skill6" must start at skill1 without gaps and name skills that
    // come later in the table (the skill page lists each skill after those that lead to it); the cost
    // array covers every level. On any failure the table is left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
