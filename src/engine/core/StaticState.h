#pragma once
// Process-wide static state of the game's static classes can return to its start state, so that
// every test (and every fresh engine) starts clean.
#include <functional>

namespace engine {

// Registers a function that returns some static state to its start state. Returns true so it can
// initialise an inline static flag.
bool RegisterStaticReset(std::function<void()> reset);
// Runs every registered reset, in registration order.
void ResetStaticState();

}  // namespace engine
