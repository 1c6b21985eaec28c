#pragma once
// The source of a hit.
#include <cstdint>

namespace zuGame {

enum class AttackCharacterType : std::int32_t {
    // The captain's ship's own shots.
    captain = 0,
    // Mother-ship strikes: the captain command and the UFO reward strike.
    captainSkill = 1,
    // Crew members' shots.
    crew = 2,
    // Crew-combo weapons.
    crewComb = 3,
};

}  // namespace zuGame
