/*
 * Opens the window the engine is shown in and feeds it SDL's mouse, wheel, key and focus events.
 * Opening goes in stages: environment check, SDL video start, window, SDL renderer; a stage that
 * fails undoes the earlier ones, fills in the error text and returns null. On success the engine
 * holds the renderer while the window object holds the SDL window, so the engine must outlive it.
 * After that, each pump first applies the sleep setting and then drains the event queue.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

// A variable that is set but empty counts as unset.
bool IsSet(const char* value) {
    return value && *value;
}

// What the user set and found nothing behind, e.g. "no X server answers at DISPLAY ':99'".
std::string NoServerAt(const char* display, const char* wayland) {
    // With both variables set, the two parts join into one sentence. The result is empty only when
    // neither is set, which Open has already ruled out when it calls this.
    std::string where;
    if (IsSet(display)) where = std::string("no X server answers at DISPLAY '") + display + "'";
    if (IsSet(wayland))
        where += (where.empty() ? "no Wayland compositor answers at WAYLAND_DISPLAY '"
                                : " and no Wayland compositor at WAYLAND_DISPLAY '") +
                 std::string(wayland) + "'";
    return where;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(Engine& engine, const std::string& title, std::string& error) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A driver named in the environment skips the display check and the x11 hint, and failures are
    // then told in terms of that driver.
    const bool driverChosen = IsSet(std::getenv("SDL_VIDEODRIVER"));
    if (!IsSet(display) && !IsSet(wayland) && !driverChosen) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // With only DISPLAY set, X11 is the one driver that can serve it; left to choose, SDL probes
    // Wayland and falls back to its off-screen driver when no X server answers.
    if (!driverChosen && !IsSet(wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = driverChosen ? std::string(SDL_GetError()) : NoServerAt(display, wayland);
        return nullptr;
    }
    // The name can be null, which a std::string must not be built from. SDL can start successfully
    // on a driver that shows nothing, so success alone does not prove there is a display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = driverChosen ? "the only video driver is '" + driver + "'" : NoServerAt(display, wayland);
        return nullptr;
    }
    // Portrait: the reference screen at the largest whole-pixel fit of 85% of the display height.
    SDL_DisplayMode mode{};
    int height = 667;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) height = mode.h * 85 / 100;
    // Multiplied before dividing, to keep integer precision: a display 1080 high gives a height of
    // 918, and a 375 by 667 screen then a width of 344250 / 667 = 516.
    const int width = height * engine.screenWidth() / engine.screenHeight();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // The fallback names the software renderer and no longer asks for vsync.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        // The error is copied before the clean-up calls, which may overwrite SDL's message.
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    engine.SetRenderer(std::make_unique<SdlRenderer>(renderer));
    return std::unique_ptr<SdlWindow>(new SdlWindow(engine, window));
}

SdlWindow::SdlWindow(Engine& engine, void* window) : m_engine(engine), m_window(window) {
    ApplySleepTimeout();
}

// SDL turns the screen saver off for every window by default; here it follows the game's setting.
void SdlWindow::ApplySleepTimeout() {
    const SleepTimeout timeout = m_engine.sleepTimeout();
    // Runs on every pump, so SDL is called only when the setting has changed.
    if (m_appliedSleepTimeout == static_cast<int>(timeout)) return;
    m_appliedSleepTimeout = static_cast<int>(timeout);
    if (timeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

SdlWindow::~SdlWindow() {
    auto* window = static_cast<SDL_Window*>(m_window);
    // The engine's renderer owns the SDL renderer and goes before the window.
    m_engine.SetRenderer(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::PumpEvents() {
    ApplySleepTimeout();
    auto* window = static_cast<SDL_Window*>(m_window);
    // Starting from 1 keeps the divisions below defined should SDL write no size.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // Window pixels (origin upper left) to engine screen pixels (origin lower left).
    auto toScreen = [&](int x, int y) {
        // Mouse events come in window units, not in the possibly finer high-DPI output pixels,
        // hence the window size here. In a 516 by 918 window over a 375 by 667 screen, (258, 918)
        // becomes (187.5, 0) and y = 0 becomes 667.
        return Vector2{
            static_cast<float>(x) * static_cast<float>(m_engine.screenWidth()) / static_cast<float>(w),
            static_cast<float>(h - y) * static_cast<float>(m_engine.screenHeight()) / static_cast<float>(h)};
    };
    PointerInput& input = m_engine.pointerInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Events still queued behind the quit are left unread.
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    m_pointerDown = true;
                    input.PointerDown(toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so the engine gets no PointerUp
                // without its PointerDown.
                if (e.button.button == SDL_BUTTON_LEFT && m_pointerDown) {
                    m_pointerDown = false;
                    input.PointerUp(toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves are passed on whether or not the button is held.
                input.PointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                // Fractions come from touchpads; a flipped wheel reports the other way round.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.Scroll(toScreen(e.wheel.mouseX, e.wheel.mouseY),
                             {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_KEYDOWN:
                // Escape and Return act once per press, however long they are held; the arrows let
                // the keyboard's auto-repeat through.
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) input.KeyDown(KeyCode::Escape);
                if (e.key.keysym.sym == SDLK_UP) input.KeyDown(KeyCode::UpArrow);
                if (e.key.keysym.sym == SDLK_DOWN) input.KeyDown(KeyCode::DownArrow);
                if (e.key.keysym.sym == SDLK_LEFT) input.KeyDown(KeyCode::LeftArrow);
                if (e.key.keysym.sym == SDLK_RIGHT) input.KeyDown(KeyCode::RightArrow);
                if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && !e.key.repeat)
                    input.KeyDown(KeyCode::Return);
                break;
            case SDL_WINDOWEVENT:
                // Losing the keyboard focus pauses the application even while the window stays
                // visible.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_engine.SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_engine.SetApplicationPaused(false);
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace engine
