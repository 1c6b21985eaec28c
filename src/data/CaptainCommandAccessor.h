#pragma once
// Live state of one captain command.
namespace zuGame {

class CaptainCommandAccessor {
public:
    // 0 = not learned.
    int level = 0;
    // Seconds left of the cooldown and of the effect.
    float remainCooldownTime = 0;
    float remainEffectTime = 0;
    // The effect is running; the cooldown is running.
    bool executeCommand = false;
    bool executeCoolDown = false;

    void Reset() { *this = CaptainCommandAccessor(); }
};

}  // namespace zuGame
