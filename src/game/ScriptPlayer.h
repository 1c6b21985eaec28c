#pragma once
// Plays an input script into the engine through the same pointer and key input the window feeds:
// before each frame, the commands due at it are queued for that frame's input phase.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/InputScript.h"

namespace engine {
class Engine;
}

namespace zuGame {

class ScriptPlayer {
public:
    ScriptPlayer(engine::Engine& engine, InputScript script);
    // The running drag points into the script.
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Feeds what is due at `frame` (the frame about to be stepped). False, with `error` naming the
    // file and line, when a named object to tap is not there.
    bool Play(std::int64_t frame, std::string& error);
    // Commands not yet reached (a drag counts as reached once it began).
    std::size_t pending() const { return m_script.commands().size() - m_next; }
    const InputScript& script() const { return m_script; }

private:
    bool PlayDrag(std::int64_t frame, std::string& error);
    bool Start(const InputScript::Command& c, std::string& error);
    bool ToScreen(const InputScript::Command& c, engine::Vector2 at, engine::Vector2& screen,
                  std::string& error) const;
    bool ObjectCentre(const InputScript::Command& c, engine::Vector2& screen, std::string& error) const;
    std::string At(const InputScript::Command& c) const;

    engine::Engine& m_engine;
    InputScript m_script;
    std::size_t m_next = 0;
    const InputScript::Command* m_drag = nullptr;
};

}  // namespace zuGame
