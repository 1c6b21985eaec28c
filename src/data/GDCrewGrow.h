#pragma once
// Growth scale of a crew member's attack by its level.
#include "data/GDGrowBandTable.h"

namespace zuGame {

class GDCrewGrow : public GDGrowBandTable {};

}  // namespace zuGame
