#include "rules/GRCrew.h"

#include <algorithm>

#include "data/GDCrew.h"
#include "data/GDCrewGrow.h"
#include "data/GamedataManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "rules/GameUtility.h"
#include "rules/save/SDCrew.h"

namespace zuGame {
namespace {

int SlotOf(CrewNameDef _name) {
    const int slot = static_cast<int>(_name) - 1;
    return slot >= 0 && slot < GRCrew::kCrewNum ? slot : -1;
}

double GrowScaleOf(int _level) {
    const zuGame::GDCrewGrow* grow = GamedataManager::GDCrewGrow();
    return grow != nullptr ? grow->GetGrowScale(_level) : 0.0;
}

CrewSkillUnlockData SkillStep(int _unlockLevel, int _skillDataIndex) {
    return CrewSkillUnlockData(_unlockLevel, _skillDataIndex, false, "", "TL_UNLOCK_LEVEL", "", "", -1);
}

CrewSkillUnlockData Awakening(int _unlockLevel, const char* _label, int _effectValue) {
    return CrewSkillUnlockData(_unlockLevel, -1, true, _label, _label, "TL_EFFECT_INFO_019",
                               "TL_EFFECT_VALUE_004", _effectValue);
}

}  // namespace

const std::array<CrewSkillUnlockData, GRCrew::kSkillUnlockNum>& GRCrew::skillUnlockDatas() {
    static const std::array<CrewSkillUnlockData, kSkillUnlockNum> m_skillUnlockDatas{
        SkillStep(20, 0),
        SkillStep(40, 1),
        SkillStep(60, 2),
        SkillStep(100, 3),
        SkillStep(200, 4),
        SkillStep(300, 5),
        SkillStep(500, 6),
        SkillStep(700, 7),
        SkillStep(1000, 8),
        SkillStep(2000, 9),
        Awakening(3000, "TL_CREW_SKILL_AWAKENING_001", 500),
        Awakening(4000, "TL_CREW_SKILL_AWAKENING_002", 1000),
        Awakening(5000, "TL_CREW_SKILL_AWAKENING_003", 10000),
        Awakening(7000, "TL_CREW_SKILL_AWAKENING_004", 50000),
        Awakening(9000, "TL_CREW_SKILL_AWAKENING_005", 100000),
    };
    return m_skillUnlockDatas;
}

const bool GRCrew::s_resetRegistered = engine::RegisterStaticReset(&GRCrew::ResetStatics);

void GRCrew::ResetStatics() {
    m_crewDatas = {};
    m_crewMemoryOrders = {};
    m_joinedCrewList.clear();
    m_unkownCrewList.clear();
    m_maxLevelCrewName = CrewNameDef::Unknown;
    m_maxMemoryCrewName = CrewNameDef::Unknown;
    m_totalMemoryLevel = 0;
    m_inCrewMemoryOrders = {};
}

CrewDataAccessor* GRCrew::GetCrewData(CrewNameDef _name) {
    const int slot = SlotOf(_name);
    return slot >= 0 ? m_crewDatas[slot].get() : nullptr;
}

int GRCrew::GetCrewLevel(CrewNameDef _name) {
    const CrewDataAccessor* record = GetCrewData(_name);
    return record != nullptr ? record->level : 0;
}

int GRCrew::GetCrewMemoryLevel(CrewNameDef _name) {
    const CrewDataAccessor* record = GetCrewData(_name);
    return record != nullptr ? record->memory : 0;
}

void GRCrew::ResetLoadedState() {
    ResetStatics();
    // The crew-skill accumulators hold only what the joined members' steps added.
    GameUtility::ResetCrewEffect();
}

void GRCrew::LoadData(const SDCrew* _saveData) {
    ResetLoadedState();
    if (_saveData != nullptr) {
        _saveData->GetCrewDatas(m_crewDatas);
        _saveData->GetCrewOrderList(m_joinedCrewList);
        _saveData->GetCrewMemoryOrderList(m_crewMemoryOrders);
    }
    // A record without its crew array leaves slots empty; they start as a new game's.
    for (auto& record : m_crewDatas) {
        if (!record) record = std::make_shared<CrewDataAccessor>();
    }

    const zuGame::GDCrew* table = GamedataManager::GDCrew();
    const int rowCount = table != nullptr ? table->GetDataCount() : 0;
    int maxLevel = 0;
    int maxMemory = 0;
    for (int i = 0; i < rowCount; ++i) {
        const GDCrew::Data* row = table->GetData(i);
        const CrewDataAccessor* record = row != nullptr ? GetCrewData(row->nameType) : nullptr;
        if (record == nullptr) continue;
        if (record->level <= 0) m_unkownCrewList.push_back(row->nameType);
        if (record->level > maxLevel) {
            maxLevel = record->level;
            m_maxLevelCrewName = row->nameType;
        }
        if (record->memory > maxMemory) {
            maxMemory = record->memory;
            m_maxMemoryCrewName = row->nameType;
        }
    }

    for (CrewNameDef name : m_crewMemoryOrders) {
        const int slot = SlotOf(name);
        if (slot < 0) break;
        m_inCrewMemoryOrders[slot] = true;
    }

    // A joined entry without a member or a table row, or a repeated one, would be counted or
    // placed twice: it is dropped.
    std::array<bool, kCrewNum> seen{};
    std::erase_if(m_joinedCrewList, [&](CrewNameDef name) {
        const int slot = SlotOf(name);
        const bool valid = slot >= 0 && !seen[slot] && table != nullptr && table->GetData(name) != nullptr;
        if (!valid) {
            engine::Log::Error("crew save: joined member ", static_cast<int>(name),
                               " is unknown or repeated; dropped");
            return true;
        }
        seen[slot] = true;
        return false;
    });
    for (CrewNameDef name : m_joinedCrewList) {
        CrewDataAccessor& record = *GetCrewData(name);
        record.gdData = table->GetData(name);
        record.growScale = GrowScaleOf(record.level);
        m_totalMemoryLevel += record.memory;
        InitializeCrewSkillEffect(name);
    }
}

void GRCrew::InitializeCrewSkillEffect(CrewNameDef _name) {
    CrewDataAccessor* record = GetCrewData(_name);
    if (record == nullptr || record->gdData == nullptr) return;
    record->attackType = record->gdData->attackType;
    const int last = std::min(record->unlockSkillIndex, kSkillUnlockNum - 1);
    for (int step = 0; step <= last; ++step) ApplySkillStep(*record, skillUnlockDatas()[step]);
}

void GRCrew::ApplySkillStep(CrewDataAccessor& _record, const CrewSkillUnlockData& _step) {
    if (_step.awaking) {
        _record.awakingValue += _step.effectValue;
        return;
    }
    const GDCrew::Skill& skills = _record.gdData->skillInfo;
    const auto index = static_cast<std::size_t>(_step.skillDataIndex);
    if (_step.skillDataIndex < 0 || index >= skills.skillEffectArray.size() ||
        index >= skills.valueArray.size())
        return;
    GameUtility::AddCrewSkillEffect(skills.skillEffectArray[index], skills.valueArray[index]);
}

}  // namespace zuGame
