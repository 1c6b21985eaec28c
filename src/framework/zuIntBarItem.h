#pragma once
// The row keyed by an integer that most lists use.
#include "framework/zuBar.h"

namespace zuSystem {

class zuIntBarItem : public zuBar<int> {};

}  // namespace zuSystem
