#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kWidth = 750, kHeight = 1334;

// A 4 x 4 picture: opaque, half see-through and clear pixels.
std::shared_ptr<engine::Sprite> MixedSprite() {
    auto sprite = std::make_shared<engine::Sprite>("mixed", 4, 4);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t alpha = i % 3 == 0 ? 255 : i % 3 == 1 ? 128 : 0;
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(40 * (i % 4)), 200, static_cast<std::uint8_t>(15 * i), alpha});
    }
    sprite->SetPixels(std::move(rgba));
    return sprite;
}

// What the window and the off-screen surface draw by their own means: translucent fills (whole and
// cut by a clip), sprites scaled with and without a tint, and at their own size.
class Scene final : public engine::DrawSource {
public:
    void SubmitDraw(engine::DrawList& list) override {
        auto add = [&](engine::DrawKind kind, engine::Rect rect, engine::Color color, bool clipped = false) {
            engine::DrawItem item;
            item.kind = kind;
            item.space = engine::DrawSpace::Screen;
            item.canvasOrder = 0;
            item.rect = rect;
            item.color = color;
            item.sprite = kind == engine::DrawKind::Sprite ? m_sprite.get() : nullptr;
            item.clipped = clipped;
            item.clip = {100, 100, 300, 300};
            list.Add(item);
        };
        add(engine::DrawKind::Rect, {0, 0, kWidth, kHeight}, {0.9f, 0.5f, 0.1f, 1});
        add(engine::DrawKind::Rect, {0, 600, kWidth, 734}, {0.1f, 0.2f, 0.8f, 0.55f});
        add(engine::DrawKind::Rect, {50, 50, 500, 500}, {0, 0, 0, 0.3f}, true);
        add(engine::DrawKind::Sprite, {20, 700, 64, 64}, engine::Color::white());
        add(engine::DrawKind::Sprite, {120, 700, 64, 48}, {0.5f, 1, 0.8f, 0.7f});
        add(engine::DrawKind::Sprite, {220, 700, 4, 4}, {1, 1, 1, 0.6f});
    }

private:
    std::shared_ptr<engine::Sprite> m_sprite = MixedSprite();
};

class WindowPixelsTest : public EngineFixture {};

// A virtual X server may be resetting after the last client left (the window test before this one):
// the connection is tried again for about a second before the display counts as missing.
bool VideoStarts() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        SDL_Delay(50);
    }
    return false;
}

// Needs a display; skipped without one. The window is drawn by SDL's software renderer in its own
// byte order, so the fills and blends written straight into its pixels must land as off-screen.
TEST_F(WindowPixelsTest, ASoftwareRenderedWindowShowsThePictureDrawnOffScreen) {
    if (!std::getenv("DISPLAY") || !VideoStarts()) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(software, nullptr) << SDL_GetError();
    Scene scene;
    auto frameOf = [&](std::unique_ptr<engine::SdlRenderer> renderer) {
        renderer->SetKeepLastFrame(true);
        engine->SetRenderer(std::move(renderer));
        // Twice: a sprite size drawn two frames running is scaled once and then copied.
        Step();
        Step();
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba = engine->renderer()->ReadPixels(w, h);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        engine->SetRenderer(nullptr);
        return rgba;
    };
    const std::vector<std::uint8_t> offscreen =
        frameOf(engine::SdlRenderer::CreateOffscreen(kWidth, kHeight));
    const std::vector<std::uint8_t> shown = frameOf(std::make_unique<engine::SdlRenderer>(software));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(shown.size(), offscreen.size());
    // Colour channels only (a window has no alpha); SDL's blitters of the two byte orders may round
    // a blended channel apart by one.
    int differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (i % 4 != 3 && std::abs(shown[i] - offscreen[i]) > 1 && differ++ < 5)
            ADD_FAILURE() << "pixel " << i / 4 % kWidth << "," << i / 4 / kWidth << " channel " << i % 4
                          << ": " << int(shown[i]) << " in the window, " << int(offscreen[i])
                          << " off-screen";
    EXPECT_EQ(differ, 0);
}

}  // namespace
