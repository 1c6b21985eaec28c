#pragma once
// Hyper cores as a loaded save holds them, for tests that sum what the cores add.
#include <utility>
#include <vector>

#include "data/HyperCoreTypeDef.h"
#include "rules/save/SDHyperCore.h"

namespace rulestest {

// Loads a record holding the given cores (type number, level) in that build order.
inline void LoadCores(const std::vector<std::pair<int, int>>& cores) {
    zuGame::SDHyperCore record;
    for (auto [type, level] : cores) {
        (*record.m_hyperCoreDatas)[type - 1].m_level = level;
        record.m_hyperCoreList->push_back(static_cast<zuGame::HyperCoreTypeDef>(type));
    }
    record.Load();
    record.PostLoad();
}

}  // namespace rulestest
