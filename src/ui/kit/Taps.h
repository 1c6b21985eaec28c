#pragma once
// Taps on named UI objects through the engine's real pointer input, as a finger would: the tests'
// and scripts' way to reach a screen's handlers.
#include <string>

#include "engine/core/Engine.h"

namespace zuGame::kit {

class Taps {
public:
    Taps() = delete;
    // Queues a tap at the centre of the one active UI object named `name` (laid out first), for
    // the next frame's input. False, with the reason in `error`, when no such object or more than
    // one is active.
    static bool Tap(engine::Engine& engine, const std::string& name, std::string* error = nullptr);
    // Taps and then steps the engine for `seconds` (a button's click comes at the end of its
    // release).
    static bool TapAndStep(engine::Engine& engine, const std::string& name, float seconds = 0.3f,
                           std::string* error = nullptr);
};

}  // namespace zuGame::kit
