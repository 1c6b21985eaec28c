/*
 * Carries the captain's level, costumes, energy and command states between the save record and
 * GRCaptain. Save pulls the live values in, Load hands the whole record over, and
 * GetCaptainCommandData serves single commands out of it. Command elements are written by position
 * but read by their stored type, so the list has to stay in type order from 1.
 */
#include "rules/save/SDCaptain.h"

#include "data/GDCommon.h"
#include "data/GamedataManager.h"
#include "rules/GRCaptain.h"

namespace zuGame {

void SDCaptain::CaptainCommandData::Reset() {
    m_level = 0;
    m_remainCooldownTime = 0;
    m_remainEffectTime = 0;
    m_executeCommand = false;
    m_executeCoolDown = false;
}

SDCaptain::SDCaptain() : m_captainCommandDatas(NewCommandDatas()) {}

std::vector<SDCaptain::CaptainCommandData> SDCaptain::NewCommandDatas() {
    std::vector<CaptainCommandData> datas;
    datas.reserve(kCommandNum);
    // Type 1 lands at index 0 and type 7 at index 6, the layout Save indexes into.
    for (int type = 1; type <= kCommandNum; ++type) datas.emplace_back(static_cast<CaptainCommandDef>(type));
    return datas;
}

void SDCaptain::Reset() {
    m_captainLevel = 1;
    m_captainCostumeIndex = 0;
    m_shipCostumeIndex = 0;
    const auto* common = GamedataManager::GDCommon();
    // Without the common table the energy starts at 0.
    m_energy = common ? static_cast<float>(common->baseEnergy()) : 0.0f;
    if (m_captainCommandDatas) {
        for (auto& data : *m_captainCommandDatas) data.Reset();
    }
    Load();
}

void SDCaptain::Save() {
    m_captainLevel = GRCaptain::captainLevel();
    m_captainCostumeIndex = GRCaptain::captainCostumeIndex();
    m_shipCostumeIndex = GRCaptain::shipCostumeIndex();
    m_energy = GRCaptain::energy();
    // Element command - 1 must exist to take its command's state.
    if (!m_captainCommandDatas) m_captainCommandDatas = NewCommandDatas();
    auto& datas = *m_captainCommandDatas;
    // A shorter list is topped up first: with 5 elements, types 6 and 7 are appended. Surplus
    // elements of a longer one stay untouched.
    for (int type = static_cast<int>(datas.size()) + 1; type <= kCommandNum; ++type) {
        datas.emplace_back(static_cast<CaptainCommandDef>(type));
    }
    for (int type = 1; type <= kCommandNum; ++type) {
        const CaptainCommandAccessor* live =
            GRCaptain::GetCaptainCommandData(static_cast<CaptainCommandDef>(type));
        // A command without live data keeps what the record already held.
        if (!live) continue;
        CaptainCommandData& saved = datas[type - 1];
        saved.m_level = live->level;
        saved.m_remainCooldownTime = live->remainCooldownTime;
        saved.m_remainEffectTime = live->remainEffectTime;
        saved.m_executeCommand = live->executeCommand;
        saved.m_executeCoolDown = live->executeCoolDown;
    }
}

void SDCaptain::CheckLoadData() {
    // Only an absent list is created here; a short one keeps its length until the next Save.
    if (!m_captainCommandDatas) m_captainCommandDatas = NewCommandDatas();
}

void SDCaptain::Load() {
    GRCaptain::LoadData(this);
}

void SDCaptain::PostLoad() {
    GRCaptain::PostLoadData();
}

void SDCaptain::GetCaptainCommandData(CaptainCommandDef _type, CaptainCommandAccessor& _data) const {
    // Clearing first means a type with no saved element reads as reset, not as the caller's old
    // values.
    _data.Reset();
    if (!m_captainCommandDatas) return;
    for (const auto& saved : *m_captainCommandDatas) {
        if (saved.m_commandType != _type) continue;
        _data.level = saved.m_level;
        _data.remainCooldownTime = saved.m_remainCooldownTime;
        _data.remainEffectTime = saved.m_remainEffectTime;
        _data.executeCommand = saved.m_executeCommand;
        _data.executeCoolDown = saved.m_executeCoolDown;
    }
}

}  // namespace zuGame
