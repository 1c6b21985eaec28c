/*
 * Opens the engine's SDL window with and without a reachable display and checks what comes back: a
 * null window with a precise error, or a window that answers to events. The tests that need a
 * display skip when Open fails, so a missing one is no failure there. They first change engine
 * state or push events into SDL's queue, then call PumpEvents, whose result turns false once the
 * quit event has been taken in.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/PointerHitArea.h"
#include "engine/core/PointerInput.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/render/SdlWindow.h"

namespace {

class SdlWindowTest : public EngineFixture {};

TEST_F(SdlWindowTest, ADisplayWithNoServerBehindItIsNamedInTheError) {
    // An X server for display N listens at a socket named XN in this folder; if 987 is taken, Open
    // could succeed.
    if (std::filesystem::exists("/tmp/.X11-unix/X987")) GTEST_SKIP() << "an X server runs at :987";
    ScopedEnvironment env;
    env.Set("DISPLAY", ":987");
    // With either of these left set, SDL could pick another video driver and the error would not
    // be about X.
    env.Unset("WAYLAND_DISPLAY");
    env.Unset("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Open(*engine, "test", error), nullptr);
    EXPECT_NE(error.find("no X server answers at DISPLAY ':987'"), std::string::npos) << error;
}

TEST_F(SdlWindowTest, NoDisplayAtAllIsSaid) {
    ScopedEnvironment env;
    env.Unset("DISPLAY");
    env.Unset("WAYLAND_DISPLAY");
    env.Unset("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Open(*engine, "test", error), nullptr);
    EXPECT_EQ(error, "neither DISPLAY nor WAYLAND_DISPLAY is set");
}

// Needs a display (CI's virtual X server, or the desktop's); skipped without one.
TEST_F(SdlWindowTest, TheScreenSaverFollowsTheSleepTimeout) {
    std::string error;
    auto window = engine::SdlWindow::Open(*engine, "test", error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    // SDL 2 switches the screen saver off by default, so this holds only if it has been allowed
    // again.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system decides until the game says otherwise";
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    window->PumpEvents();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// What the wheel told the object under the pointer.
struct WheelHeard final : engine::Behaviour, engine::IScrollHandler {
    std::vector<engine::Vector2> notches;
    void OnScroll(engine::PointerEventData& data) override { notches.push_back(data.scrollDelta); }
};

// The window's own events (needs a display, as above): the wheel reaches the object under the
// pointer as notches, a flipped wheel the other way round; closing the window ends the loop.
TEST_F(SdlWindowTest, TheWheelReachesTheObjectUnderThePointerAndClosingTheWindowQuits) {
    std::string error;
    auto window = engine::SdlWindow::Open(*engine, "test", error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* target = engine::GameObject::Create("target");
    target->AddComponent<engine::PointerHitArea>()->size = {100, 100};
    auto* heard = target->AddComponent<WheelHeard>();
    window->PumpEvents();
    for (const bool flipped : {false, true}) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // SDL reports a flipped wheel with its sign reversed, so the same -1 must arrive as -1
        // when normal and as 1 when flipped.
        wheel.wheel.y = -1;
        wheel.wheel.preciseY = -1;
        wheel.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        wheel.wheel.mouseX = 10;
        wheel.wheel.mouseY = 10;
        ASSERT_EQ(SDL_PushEvent(&wheel), 1) << SDL_GetError();
        EXPECT_TRUE(window->PumpEvents());
        // One frame per event keeps the two turns apart; added together they would come to zero.
        Step();
    }
    EXPECT_EQ(heard->notches, (std::vector<engine::Vector2>{{0, -1}, {0, 1}}));

    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1) << SDL_GetError();
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
