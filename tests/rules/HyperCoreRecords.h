#pragma once
// Hyper cores as a loaded save holds them, for the tests of the cores and of what they add.
#include <utility>
#include <vector>

#include "data/HyperCoreTypeDef.h"
#include "rules/save/SDHyperCore.h"

namespace rulestest {

// Loads a record holding the given cores (type number, level) in that build order, with the
// discount pending or not.
inline void LoadCores(const std::vector<std::pair<int, int>>& cores, bool discount = false) {
    zuGame::SDHyperCore record;
    for (auto [type, level] : cores) {
        (*record.m_hyperCoreDatas)[type - 1].m_level = level;
        record.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(type));
    }
    record.m_discountHyperCore = discount;
    record.Load();
    record.PostLoad();
}

}  // namespace rulestest
