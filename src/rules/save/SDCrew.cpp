/*
 * Converts the crew between the flat save record and the shared accessors that GRCrew works with.
 * Save gathers levels through the crew table and copies the two order lists whole; the Get methods
 * turn the record back into live form. Reset clears the record first and then passes it on through
 * Load.
 */
#include "rules/save/SDCrew.h"

#include <memory>

#include "data/GDCrew.h"
#include "data/GamedataManager.h"

namespace zuGame {

void SDCrew::GetCrewDatas(GRCrew::CrewDataArray& _datas) const {
    if (!m_crewDatas) return;
    for (std::size_t i = 0; i < m_crewDatas->size(); ++i) {
        const CrewData& saved = (*m_crewDatas)[i];
        auto record = std::make_shared<CrewDataAccessor>();
        record->level = saved.m_level;
        record->memory = saved.m_memory;
        record->colorIndex = saved.m_colorIndex;
        record->unlockSkillIndex = saved.m_unlockSkillIndex;
        _datas[i] = std::move(record);
    }
}

void SDCrew::GetCrewOrderList(std::vector<CrewNameDef>& _list) const {
    _list.clear();
    if (m_joinedCrewList) _list = *m_joinedCrewList;
}

void SDCrew::GetCrewMemoryOrderList(CrewMemoryOrderArray& _orders) const {
    if (m_crewMemoryOrders) _orders = *m_crewMemoryOrders;
}

void SDCrew::Reset() {
    if (m_crewDatas) {
        for (CrewData& data : *m_crewDatas) data.Reset();
    }
    if (m_joinedCrewList) m_joinedCrewList->clear();
    // The ranking has a fixed length, so it is emptied by overwriting each place with Unknown.
    if (m_crewMemoryOrders) m_crewMemoryOrders->fill(CrewNameDef::Unknown);
    Load();
}

void SDCrew::Save() {
    // The loop below writes through m_crewDatas unchecked, so the array has to exist by then.
    CheckLoadData();
    const zuGame::GDCrew* table = GamedataManager::GDCrew();
    const int rowCount = table != nullptr ? std::min(table->GetDataCount(), GRCrew::kCrewNum) : 0;
    for (int i = 0; i < rowCount; ++i) {
        const GDCrew::Data* row = table->GetData(i);
        const CrewDataAccessor* record = row != nullptr ? GRCrew::CrewData(row->nameType) : nullptr;
        // A member without a table row or a live record keeps the values saved earlier.
        if (record == nullptr) continue;
        // The name picks the element, not the row: name value 3 goes to element 2 even from row 7.
        CrewData& saved = (*m_crewDatas)[static_cast<std::size_t>(row->nameType) - 1];
        saved.m_level = record->level;
        saved.m_memory = record->memory;
        saved.m_colorIndex = record->colorIndex;
        saved.m_unlockSkillIndex = record->unlockSkillIndex;
    }
    m_joinedCrewList = GRCrew::joinedCrewList();
    m_crewMemoryOrders = GRCrew::crewMemoryOrders();
}

void SDCrew::CheckLoadData() {
    if (!m_crewDatas) m_crewDatas.emplace(CrewDataArray{});
    if (!m_joinedCrewList) m_joinedCrewList.emplace();
    if (!m_crewMemoryOrders) m_crewMemoryOrders.emplace();
}

void SDCrew::Load() {
    GRCrew::LoadData(this);
}

void SDCrew::PostLoad() {
    GRCrew::PostLoadData();
}

}  // namespace zuGame
