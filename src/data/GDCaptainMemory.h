#pragma once
// Scale of the captain's bonus from crew memory by the crew's total memory level.
#include "data/GDMemoryBandTable.h"

namespace zuGame {

class GDCaptainMemory : public GDMemoryBandTable {};

}  // namespace zuGame
