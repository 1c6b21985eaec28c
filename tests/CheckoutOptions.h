#pragma once
// The program's options as a run with no arguments has them, reading the checkout's assets.
#include "game/CommandLine.h"

inline zuGame::CommandLine CheckoutOptions() {
    zuGame::CommandLine options;
    options.assetsDir = HALVORA_SOURCE_DIR "/assets";
    return options;
}
