#pragma once
// Calls from a lower subsystem into a higher one (the rules ask the characters for buff indicators,
// the menus for the warp confirmation) go through one pattern, so no library includes upward:
//
//  - the lower library declares, per higher subsystem, one service class whose virtual operations
//    are the ones the higher subsystem offers, under their own names and meanings;
//  - the service class's own bodies are the stand-in form used until the real subsystem exists:
//    they show nothing, log at debug level and keep every promise a caller relies on (a dialog
//    answers as if closed, a confirmation answers no, a lookup answers none);
//  - src/game derives the real implementation and installs it with `Install`; tests install
//    recording doubles the same way.
//
// `ServiceSlot<S>::Get()` is the one place a caller reaches the service; it is the framework's slot,
// which serves the framework's own seams the same way. Static-state resets (every test's start) put
// the stand-in back.
#include "framework/zuServiceSlot.h"

namespace zuGame {

template <class Service>
using ServiceSlot = zuSystem::zuServiceSlot<Service>;

}  // namespace zuGame
