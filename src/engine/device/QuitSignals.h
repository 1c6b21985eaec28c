#pragma once
// SIGINT, SIGTERM and SIGHUP ask the game to quit as the window's close does: the handler only
// records the signal; the frame loop reads it and ends the run, so the quit hooks save.
namespace engine {

class QuitSignals {
public:
    // Installs the handlers (once per process, first thing at start: the program calls it before
    // any initialiser runs; SDL then keeps them). A signal ignored when the process started stays
    // ignored. Nothing here needs the C++ run time set up.
    static void Install();
    // The signal received since Install, or 0.
    static int received();
};

}  // namespace engine
