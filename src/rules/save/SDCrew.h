#pragma once
// Save record of the crew: each member's level, memory level, colour and last unlocked step, the
// join order and the bond ranking. An array or list a file lacks is missing (nullopt) until
// CheckLoadData creates it.
#include <array>
#include <optional>
#include <vector>

#include "data/CrewNameDef.h"
#include "rules/GRCrew.h"
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDCrew : public ISaveData {
public:
    struct CrewData {
        int m_level = 0;
        // Memory (bond) level.
        int m_memory = 0;
        // Colour variant.
        int m_colorIndex = 0;
        // Last unlocked step; -1 none.
        int m_unlockSkillIndex = -1;
        void Reset() { *this = CrewData(); }
    };
    // Element i for CrewNameDef i + 1.
    using CrewDataArray = std::array<CrewData, GRCrew::kCrewNum>;
    using CrewMemoryOrderArray = GRCrew::CrewMemoryOrderArray;

    // Written to the file in this order.
    std::optional<CrewDataArray> m_crewDatas = CrewDataArray{};
    std::optional<std::vector<CrewNameDef>> m_joinedCrewList = std::vector<CrewNameDef>{};
    std::optional<CrewMemoryOrderArray> m_crewMemoryOrders = CrewMemoryOrderArray{};

    const std::optional<CrewDataArray>& crewDatas() const { return m_crewDatas; }
    const std::optional<std::vector<CrewNameDef>>& joinedCrewList() const { return m_joinedCrewList; }
    const std::optional<CrewMemoryOrderArray>& crewMemoryOrders() const { return m_crewMemoryOrders; }

    // The rule class always holds its arrays and lists, so the fillers always have one to fill.
    // Stores a new accessor with the saved values at each position; nothing without saved records.
    void GetCrewDatas(GRCrew::CrewDataArray& _datas) const;
    // Replaces the list with the join order (empty without a saved one).
    void GetCrewOrderList(std::vector<CrewNameDef>& _list) const;
    // Copies the bond ranking element by element; nothing without a saved one.
    void GetCrewMemoryOrderList(CrewMemoryOrderArray& _orders) const;

    // Every member at level 0, memory 0, colour 0, no step; nobody joined; an empty ranking.
    void Reset() override;
    void Save() override;
    void CheckLoadData() override;
    void Load() override;
    void PostLoad() override;
};

}  // namespace zuGame
