// Preloaded into a game (LD_PRELOAD), it sends the game SIGTERM from a library's initialiser: once
// the loader has mapped the program, before any initialiser of the program's own and before main.
#include <csignal>

[[gnu::constructor]] static void QuitAtLoad() {
    std::raise(SIGTERM);
}
