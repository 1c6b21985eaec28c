#pragma once
// The player's wallet: five currencies and a ready-made display text for each. Every rule that
// earns or spends goes through here, which keeps the texts current, feeds the play log's
// collection counters and raises the change events. Nothing is checked or clamped: callers test
// affordability before spending.
#include <string>

#include "engine/core/StaticState.h"

namespace zuGame {

class SDInventory;

class GRInventory {
public:
    GRInventory() = delete;

    static double battery() { return m_battery; }
    static double mineral() { return m_mineral; }
    static double circuit() { return m_circuit; }
    static int skillPoint() { return m_skillPoint; }
    static int memory() { return m_memory; }

    // The display buffers themselves; rewritten in place before each change event.
    static const std::string& strBattery() { return m_sbBattery; }
    static const std::string& strMineral() { return m_sbMineral; }
    static const std::string& strCircuit() { return m_sbCircuit; }
    static const std::string& strSkillPoint() { return m_sbSkillPoint; }
    static const std::string& strMemory() { return m_sbMemory; }

    // Takes the five amounts and builds their texts; raises nothing.
    static void LoadData(const SDInventory* _saveData);
    static void PostLoadData() {}

    static void SetBattery(double _battery);
    static void SetMineral(double _mineral);
    static void SetCircuit(double _circuit);
    static void SetSkillPoint(int _skillPoint);
    static void SetMemory(int _memory);

    static void AddBattery(double _battery);
    static void AddMineral(double _mineral);
    static void AddCircuit(double _circuit);
    static void AddSkillPoint(int _skillPoint);
    static void AddMemory(int _memory);

    static void SubBattery(double _battery);
    static void SubMineral(double _mineral);
    static void SubCircuit(double _circuit);
    static void SubSkillPoint(int _skillPoint);
    static void SubMemory(int _memory);

private:
    static void UpdateBatteryText();
    static void UpdateMineralText();
    static void UpdateCircuitText();
    static void UpdateSkillPointText();
    static void UpdateMemoryText();
    static void ResetStatics();

    static inline double m_battery = 0;
    static inline double m_mineral = 0;
    static inline double m_circuit = 0;
    static inline int m_skillPoint = 0;
    static inline int m_memory = 0;
    static inline std::string m_sbBattery;
    static inline std::string m_sbMineral;
    static inline std::string m_sbCircuit;
    static inline std::string m_sbSkillPoint;
    static inline std::string m_sbMemory;
    // In the header, so every user of the class registers the reset, linked or not.
    static inline const bool s_resetRegistered = engine::RegisterStaticReset(&GRInventory::ResetStatics);
};

}  // namespace zuGame
