#pragma once
// The `halvora` program's frame loop: steps the engine until the run's bound, a quit request, a quit
// signal (engine::QuitSignals) or the window closing, taking each frame's input from the window and the input
// script before it. The engine is asked to render the step that ends the run by its bound.
#include <string>

#include "game/CommandLine.h"

namespace engine {
class Engine;
class SdlWindow;
}  // namespace engine

namespace zuGame {

class ScriptPlayer;

class FrameLoop {
public:
    // Either may be none.
    FrameLoop(engine::Engine& engine, const CommandLine& options, engine::SdlWindow* window,
              ScriptPlayer* script);

    // False, with `error`, when the script could not be played.
    bool Run(std::string& error);

private:
    bool Over() const;
    // The step of `dt` about to run ends the run by its bound.
    bool LastStepNext(float dt) const;

    engine::Engine& m_engine;
    const CommandLine& m_options;
    engine::SdlWindow* m_window;
    ScriptPlayer* m_script;
};

}  // namespace zuGame
