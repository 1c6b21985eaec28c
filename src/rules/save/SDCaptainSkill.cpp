/*
 * Moves captain skill levels between the save record and GRCaptainSkill. Save copies the live
 * levels into the record, Load hands the record to the rule class, and GetCaptainSkillData fills
 * an array from it. While the array is absent these copies do nothing, so CheckLoadData has to
 * create it before levels can be kept.
 */
#include "rules/save/SDCaptainSkill.h"

#include <cstddef>

namespace zuGame {

SDCaptainSkill::CaptainSkillDataArray SDCaptainSkill::NewSkillDatas() {
    CaptainSkillDataArray datas;
    for (std::size_t i = 0; i < datas.size(); ++i)
        datas[i] = CaptainSkillData(static_cast<CaptainSkillEffectDef>(i + 1));
    return datas;
}

void SDCaptainSkill::GetCaptainSkillData(GRCaptainSkill::SkillLevelArray& _datas) const {
    if (!m_captainSkillDatas) return;
    for (std::size_t i = 0; i < m_captainSkillDatas->size() && i < _datas.size(); ++i) {
        // A fresh accessor clears whatever the slot held before, so only the level carries over.
        _datas[i] = CaptainSkillAccessor();
        _datas[i].level = (*m_captainSkillDatas)[i].m_level;
    }
}

void SDCaptainSkill::Reset() {
    if (m_captainSkillDatas)
        for (CaptainSkillData& skill : *m_captainSkillDatas) skill.Reset();
    // The levels must be zeroed before this call, which passes on the record as it stands.
    Load();
}

void SDCaptainSkill::Save() {
    if (!m_captainSkillDatas) return;
    const GRCaptainSkill::SkillLevelArray& live = GRCaptainSkill::skillLevelDatas();
    // Each element names its position's skill again, so a repeat read from a file is not kept.
    for (std::size_t i = 0; i < live.size() && i < m_captainSkillDatas->size(); ++i) {
        CaptainSkillData& saved = (*m_captainSkillDatas)[i];
        saved.m_skillType = static_cast<CaptainSkillEffectDef>(i + 1);
        saved.m_level = live[i].level;
    }
}

void SDCaptainSkill::CheckLoadData() {
    if (!m_captainSkillDatas) m_captainSkillDatas = NewSkillDatas();
}

void SDCaptainSkill::Load() {
    GRCaptainSkill::LoadData(this);
}

void SDCaptainSkill::PostLoad() {
    GRCaptainSkill::PostLoadData();
}

}  // namespace zuGame
