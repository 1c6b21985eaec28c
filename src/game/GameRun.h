#pragma once
// The `halvora` program around its frame loop, the one path both the program and the whole-game
// tests run: before it, the clocks of a run at a fixed step, the content, the services, drawing for
// a screenshot and the boot scene (whose GameMain makes the global root, loads the save and then the
// stage scene); after it, the state dump, the screenshot and the quit hooks (which save, never after
// a failed load).
#include <string>

#include "game/CommandLine.h"

namespace engine {
class Engine;
class OpenFolder;
}  // namespace engine

namespace zuGame {

// False, with `error`, when an output of the run (--dump-state, --screenshot) is a file of the
// data folder `folder` that the game keeps (the save, its backup, the lock file), or both outputs
// are one file: writing the output would replace it. Compared as the files themselves: the folder
// an output's path leads to, links followed, and its name, or the same file by device and inode.
bool CheckOutputFiles(const CommandLine& options, const engine::OpenFolder& folder, std::string& error);

// False, with `error`, when the game cannot start (exit status 1). `windowed`: the engine draws
// into a window already open.
bool SetUpGame(engine::Engine& engine, const CommandLine& options, bool windowed, std::string& error);

// Ends the run, `played` saying whether the frame loop ran to its end, and gives the exit status:
// 1 after a failed save load, a last save that failed, a stage scene that could not be loaded, a
// failed dump or screenshot, or a script that could not be played.
// Messages go to stderr.
int EndGame(engine::Engine& engine, const CommandLine& options, bool played);

}  // namespace zuGame
