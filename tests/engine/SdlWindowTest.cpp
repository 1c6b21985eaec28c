#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/device/ScopedEnvironment.h"
#include "engine/render/SdlWindow.h"

namespace {

class SdlWindowTest : public EngineFixture {};

TEST_F(SdlWindowTest, ADisplayWithNoServerBehindItIsNamedInTheError) {
    if (std::filesystem::exists("/tmp/.X11-unix/X987")) GTEST_SKIP() << "an X server runs at :987";
    ScopedEnvironment env;
    env.Set("DISPLAY", ":987");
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
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system decides until the game says otherwise";
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    window->PumpEvents();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
