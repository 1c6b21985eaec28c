#pragma once
// The game's window: portrait, the reference screen scaled to fit the display. Turns SDL input into
// the engine's pointer and key input, draws each frame through SdlRenderer, and keeps the display's
// screen saver off while the engine's sleep time-out says never sleep.
#include <memory>
#include <string>

namespace engine {

class Engine;

class SdlWindow {
public:
    // Opens the window; false (with the reason in `error`) when there is no display.
    static std::unique_ptr<SdlWindow> Open(Engine& engine, const std::string& title, std::string& error);
    ~SdlWindow();

    // Hands the frame's SDL events to the engine; false once the window was closed.
    bool PumpEvents();

private:
    SdlWindow(Engine& engine, void* window);
    void ApplySleepTimeout();

    Engine& m_engine;
    void* m_window;
    bool m_pointerDown = false;
    // What was last told to the display; none before the first frame.
    int m_appliedSleepTimeout = -1;
};

}  // namespace engine
