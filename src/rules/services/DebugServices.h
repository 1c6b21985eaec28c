#pragma once
// What the game asks of the debug tools, which exist in debug builds only: the settings a tester
// chose in the debug overlay and its claim on the back key. Reached through `DebugServices::Get()`
// (see ServiceSlot.h); the bodies here are the stand-in form, the one every release build runs:
// nothing is chosen, so the game plays by its own rules, and the back key is left to the game.
#include "rules/services/ServiceSlot.h"

namespace zuGame {

class DebugServices {
public:
    virtual ~DebugServices() = default;

    static DebugServices& Get() { return ServiceSlot<DebugServices>::Get(); }
    static void Install(DebugServices* service) { ServiceSlot<DebugServices>::Install(service); }

    // Enemies a stage sends before its boss; 0 or less: the stage's own number.
    virtual int enemyNum() { return 0; }
    // UFOs come one after the other instead of after the table's interval.
    virtual bool highSpeedUFO() { return false; }
    // The present every UFO tap gives (a `UFOManager::RewardType` value); below 0: the usual roll.
    virtual int ufoRewardType() { return -1; }
    // Called when the back key is pressed, before any menu is closed by it: true when the debug
    // overlay took the press.
    virtual bool OnBackKey() { return false; }
};

}  // namespace zuGame
