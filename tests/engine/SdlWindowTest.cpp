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

}  // namespace
