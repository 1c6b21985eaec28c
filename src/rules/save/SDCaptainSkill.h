#pragma once
// Save record of the captain's skills: one level per skill. An array an older file lacks is absent
// until CheckLoadData creates it.
#include <array>
#include <optional>

#include "data/CaptainSkillEffectDef.h"
#include "rules/GRCaptainSkill.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDCaptainSkill : public ISaveData {
public:
    class CaptainSkillData {
    public:
        explicit CaptainSkillData(CaptainSkillEffectDef _type = CaptainSkillEffectDef::Unknown)
            : m_skillType(_type) {}
        void Reset() { m_level = 0; }

        CaptainSkillEffectDef m_skillType = CaptainSkillEffectDef::Unknown;
        // 0 = not learned.
        int m_level = 0;
    };
    // Element i for CaptainSkillEffectDef i + 1.
    using CaptainSkillDataArray = std::array<CaptainSkillData, GRCaptainSkill::kSkillNum>;

    SDCaptainSkill() : m_captainSkillDatas(NewSkillDatas()) {}

    const std::optional<CaptainSkillDataArray>& captainSkillDatas() const { return m_captainSkillDatas; }

    // Per saved skill, the level into the accessor at the same position.
    void GetCaptainSkillData(GRCaptainSkill::SkillLevelArray& _datas) const;

    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;

    // Written to the file.
    std::optional<CaptainSkillDataArray> m_captainSkillDatas;

private:
    static CaptainSkillDataArray NewSkillDatas();
};

}  // namespace zuGame
