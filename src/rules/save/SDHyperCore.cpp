/*
 * Carries hyper core levels, the build order and the discount flag between the save record and
 * GRHyperCore. Levels are stored by core type, while the order list holds only types, so neither
 * can replace the other in full.
 */
#include "rules/save/SDHyperCore.h"

#include <memory>

namespace zuGame {

void SDHyperCore::GetHyperCoreTableData(GRHyperCore::HyperCoreDataArray* _datas) const {
    if (!m_hyperCoreDatas || _datas == nullptr) return;
    for (std::size_t i = 0; i < m_hyperCoreDatas->size(); ++i) {
        auto& record = (*_datas)[i];
        // An accessor already in the slot is reused, so code sharing it sees the loaded level too.
        if (!record) record = std::make_shared<HyperCoreDataAccessor>();
        record->level = (*m_hyperCoreDatas)[i].m_level;
    }
}

void SDHyperCore::GetHyperCoreOrderList(std::vector<HyperCoreTypeDef>* _list) const {
    if (!m_hyperCoreList || _list == nullptr) return;
    *_list = *m_hyperCoreList;
}

void SDHyperCore::Reset() {
    if (m_hyperCoreDatas) {
        for (HyperCoreData& data : *m_hyperCoreDatas) data.Reset();
    }
    if (m_hyperCoreList) m_hyperCoreList->clear();
    Load();
}

void SDHyperCore::Save() {
    if (!m_hyperCoreDatas) m_hyperCoreDatas.emplace(HyperCoreDataArray{});
    const GRHyperCore::HyperCoreDataArray& live = GRHyperCore::hyperCoreDatas();
    // An empty live slot is saved as level 0, which overwrites an older saved level.
    for (std::size_t i = 0; i < live.size(); ++i)
        (*m_hyperCoreDatas)[i].m_level = live[i] ? live[i]->level : 0;
    m_hyperCoreList = GRHyperCore::haveHyperCoreList();
    m_discountHyperCore = GRHyperCore::discountHyperCore();
}

void SDHyperCore::CheckLoadData() {
    // The levels come first because rebuilding the build order reads them.
    if (!m_hyperCoreDatas) m_hyperCoreDatas.emplace(HyperCoreDataArray{});
    if (!m_hyperCoreList) {
        // Files from before the build order was kept: the built cores in type order.
        m_hyperCoreList.emplace();
        // Levels 2, 0, 1 give a list of types 1 and 3; the true build order cannot be recovered
        // from levels.
        for (std::size_t i = 0; i < m_hyperCoreDatas->size(); ++i) {
            if ((*m_hyperCoreDatas)[i].m_level > 0)
                m_hyperCoreList->push_back(static_cast<HyperCoreTypeDef>(i + 1));
        }
    }
}

void SDHyperCore::Load() {
    GRHyperCore::LoadData(this);
}

void SDHyperCore::PostLoad() {
    GRHyperCore::PostLoadData();
}

}  // namespace zuGame
