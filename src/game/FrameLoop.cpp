/*
 * Runs the engine frame by frame until a frame or time limit, a quit request, a signal or a closed
 * window ends it. Each turn chooses the time step, gathers window events and script commands, asks
 * for a render if the step reaches a limit, and then steps the engine. Only a script failure makes
 * the run return false.
 */
#include "game/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/QuitSignals.h"
#include "engine/render/SdlWindow.h"
#include "game/ScriptPlayer.h"

namespace zuGame {

FrameLoop::FrameLoop(engine::Engine& engine, const CommandLine& options, engine::SdlWindow* window,
                     ScriptPlayer* script)
    : m_engine(engine), m_options(options), m_window(window), m_script(script) {}

// Both limits are optional, and the first one reached ends the run. With neither set this stays
// false.
bool FrameLoop::Over() const {
    if (m_options.frames && engine::Time::frameCount() >= *m_options.frames) return true;
    return m_options.seconds && engine::Time::unscaledTime() >= *m_options.seconds;
}

// Looks one step ahead of Over(). With a limit of 10 frames it is true at a count of 9, just
// before the tenth step.
bool FrameLoop::LastStepNext(float dt) const {
    if (m_options.frames && engine::Time::frameCount() + 1 >= *m_options.frames) return true;
    // As the step adds its time.
    return m_options.seconds && engine::Time::unscaledTime() + dt >= *m_options.seconds;
}

bool FrameLoop::Run(std::string& error) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Over() && !m_engine.quitRequested()) {
        if (const int signal = engine::QuitSignals::received()) {
            engine::Log::Info("signal ", signal, " received: saving and quitting");
            break;
        }
        float dt = m_options.dt;
        if (m_window) {
            if (!m_window->PumpEvents()) break;
            const auto now = Clock::now();
            // The measured time is capped at a third of a second: after a two-second stall the
            // game advances by about 0.33, not 2. With a fixed step, or without a window, the
            // configured dt is used unchanged.
            if (!m_options.fixedDt)
                dt = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
            last = now;
        }
        // The script is played for the frame about to run, hence the count plus one.
        if (m_script && !m_script->Play(engine::Time::frameCount() + 1, error)) return false;
        // An engine that renders only the frames asked for (a headless screenshot) renders the last.
        if (LastStepNext(dt)) m_engine.RenderNextFrame();
        m_engine.Step(dt);
        if (m_window) {
            // Keep to the target frame rate when the display does not pace us.
            const auto frame =
                std::chrono::duration<double>(1.0 / std::max(1, engine::Time::targetFrameRate()));
            // Measured from this frame's start, so time spent in the step shortens the wait. The
            // max keeps a target rate of 0 or less from breaking the division.
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frame));
        }
    }
    if (m_script && m_script->pending() > 0)
        engine::Log::Warning("the run ended before ", m_script->pending(), " command(s) of the script '",
                             m_script->script().fileName(), "' were reached");
    return true;
}

}  // namespace zuGame
