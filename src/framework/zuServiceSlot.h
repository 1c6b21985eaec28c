#pragma once
// The framework's calls into the subsystems above it (the stage's sound fades, the guide's
// loading screen and share dialog) go through service classes held here, so no framework file
// includes upward. A service class's own bodies are its stand-in form: they show nothing, log at
// debug level and keep every promise a caller relies on. src/game installs the real forms; tests
// install recording doubles. Static-state resets put the stand-in back.
#include "engine/core/StaticState.h"

namespace zuSystem {

template <class Service>
class zuServiceSlot {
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

}  // namespace zuSystem
