#pragma once
// Growth scale of the captain's attack by captain level.
#include "data/GDGrowBandTable.h"

namespace zuGame {

class GDCaptainGrow : public GDGrowBandTable {};

}  // namespace zuGame
