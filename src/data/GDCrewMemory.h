#pragma once
// Scale of a crew member's memory (bond) bonus by its memory level.
#include "data/GDMemoryBandTable.h"

namespace zuGame {

class GDCrewMemory : public GDMemoryBandTable {};

}  // namespace zuGame
