#pragma once
// A growth-scale table by level bands (the captain's and the crew's attack growth): rows sorted by
// ascending first level, each giving the scale from its level on.
#include <string>
#include <vector>

#include "framework/zuGDBase.h"

namespace zuGame {

class GDGrowBandTable : public zuSystem::zuGDBase {
public:
    struct Data {
        // First level of the band.
        int level = 1;
        // Growth of this band; not read by the game.
        double amount = 1.0;
        // Growth scale that applies from level on.
        double totalAmount = 1.0;
    };

    // The totalAmount of the band with the greatest first level not above the level; the first band
    // for a level below every band.
    double GetGrowScale(int _level) const;
    const std::vector<Data>& growList() const { return m_dataList; }

    // The bands must be non-empty, start at level 1 or below and ascend; on any failure the table is
    // left unchanged.
    void Load(const std::string& _path) override;

private:
    std::vector<Data> m_dataList;
};

}  // namespace zuGame
