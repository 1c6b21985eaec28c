#pragma once
// A memory (bond) scale table by level bands (the captain's bonus by total crew memory level, a crew
// member's bonus by its memory level): rows sorted by ascending first level.
#include <string>
#include <vector>

#include "framework/zuGDBase.h"

namespace zuGame {

class GDMemoryBandTable : public zuSystem::zuGDBase {
public:
    struct Data {
        // First memory level of the band.
        int level = 0;
        // Growth of this band; not read by the game.
        int amount = 0;
        // Scale that applies from level on.
        int total = 0;
    };

    // The total of the band that holds the level (the last band is open upward); 1 when no band
    // holds it.
    int GetGrowScale(int _level) const;
    int GetDataCount() const { return static_cast<int>(m_dataList.size()); }

    // The bands must be non-empty, start at level 1 or below and ascend; on any failure the table is
    // left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
