#pragma once
// Spare value slots that travel with the save file. No rule reads or writes them; they are loaded
// at start-up and written back at every save.
#include <array>

#include "engine/core/StaticState.h"
#include "rules/save/SDExpands.h"

namespace zuGame {

class GRExpands {
public:
    GRExpands() = delete;

    static const std::array<int, SDExpands::s_intExpandsNum>& intExpands() { return m_intExpands; }
    static const std::array<float, SDExpands::s_floatExpandsNum>& floatExpands() { return m_floatExpands; }
    static const std::array<double, SDExpands::s_doubleExpandsNum>& doubleExpands() {
        return m_doubleExpands;
    }
    static const std::array<bool, SDExpands::s_boolExpandsNum>& boolExpands() { return m_boolExpands; }

    // Copies as many elements of each saved array as it holds, up to the slot count.
    static void LoadData(const SDExpands* _saveData);
    static void PostLoadData() {}

private:
    static void ResetStatics();

    static inline std::array<int, SDExpands::s_intExpandsNum> m_intExpands{};
    static inline std::array<float, SDExpands::s_floatExpandsNum> m_floatExpands{};
    static inline std::array<double, SDExpands::s_doubleExpandsNum> m_doubleExpands{};
    static inline std::array<bool, SDExpands::s_boolExpandsNum> m_boolExpands{};
    // In the header, so every user of the class registers the reset, linked or not.
    static inline const bool s_resetRegistered = engine::RegisterStaticReset(&GRExpands::ResetStatics);
};

}  // namespace zuGame
