#pragma once
// Save record of the wallet.
#include "rules/save/ISaveData.h"

namespace zuGame {

class SDInventory : public ISaveData {
public:
    double battery() const { return m_battery; }
    double mineral() const { return m_mineral; }
    double circuit() const { return m_circuit; }
    int skillPoint() const { return m_skillPoint; }
    int memory() const { return m_memory; }

    void Reset() override;
    void Save() override;
    void CheckLoadData() override {}
    void Load() override;
    // The wallet has no post-load step.
    void PostLoad() override {}

    // Stored fields in file order.
    double m_battery = 0;
    double m_mineral = 0;
    double m_circuit = 0;
    int m_skillPoint = 0;
    int m_memory = 0;
};

}  // namespace zuGame
