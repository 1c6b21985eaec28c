#pragma once
// Save record of the spare value slots. A new game fills the numbers with their type's maximum,
// which must come back bit for bit.
#include <optional>
#include <vector>

#include "rules/save/ISaveData.h"

namespace zuGame {

class SDExpands : public ISaveData {
public:
    // Slot counts; not written to the file.
    static constexpr int s_intExpandsNum = 100;
    static constexpr int s_floatExpandsNum = 100;
    static constexpr int s_doubleExpandsNum = 100;
    static constexpr int s_boolExpandsNum = 300;

    SDExpands();

    const std::optional<std::vector<int>>& intExpands() const { return m_intExpands; }
    const std::optional<std::vector<float>>& floatExpands() const { return m_floatExpands; }
    const std::optional<std::vector<double>>& doubleExpands() const { return m_doubleExpands; }
    const std::optional<std::vector<bool>>& boolExpands() const { return m_boolExpands; }

    void Reset() override;
    void Save() override;
    void CheckLoadData() override {}
    void Load() override;
    void PostLoad() override;

    // Stored fields in file order; an older or damaged file may lack an array.
    std::optional<std::vector<int>> m_intExpands;
    std::optional<std::vector<float>> m_floatExpands;
    std::optional<std::vector<double>> m_doubleExpands;
    std::optional<std::vector<bool>> m_boolExpands;
};

}  // namespace zuGame
