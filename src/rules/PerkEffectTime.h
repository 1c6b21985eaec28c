#pragma once
// Countdown of one perk effect slot; rebuilt from the slot's end time at load, never saved.
#include <string>

namespace zuGame {

struct PerkEffectTime {
    // "MM:SS", rewritten in place only when the shown second changes.
    std::string strRemainTime;
    // Seconds left; -1 when off.
    double remainTime = -1;
    // Whole seconds shown in strRemainTime.
    int remainTimeDraw = 0;
    // The slot's effect is running.
    bool enable = false;
};

}  // namespace zuGame
