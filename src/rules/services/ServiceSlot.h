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
// `ServiceSlot<S>::Get()` is the one place a caller reaches the service. Static-state resets (every
// test's start) put the stand-in back.
#include "engine/core/StaticState.h"

namespace zuGame {

template <class Service>
class ServiceSlot {
public:
    // The installed implementation, or the stand-in while none is installed.
    static Service& Get() { return s_installed ? *s_installed : s_standIn; }
    // Installs an implementation that outlives its use; null puts the stand-in back.
    static void Install(Service* service) {
        // Naming the flag instantiates it, which registers the reset.
        static_cast<void>(s_resetRegistered);
        s_installed = service;
    }
    static bool IsInstalled() { return s_installed != nullptr; }

private:
    static inline Service s_standIn;
    static inline Service* s_installed = nullptr;
    static inline const bool s_resetRegistered = engine::RegisterStaticReset([] { s_installed = nullptr; });
};

}  // namespace zuGame
