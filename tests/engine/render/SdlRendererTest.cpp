#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/SdlRenderer.h"

namespace {
using engine::Color;

// Two overlapping squares: a red world square, and a green screen square in its upper half.
class Squares final : public engine::DrawSource {
public:
    void SubmitDraw(engine::DrawList& list) override {
        engine::DrawItem green;
        green.space = engine::DrawSpace::Screen;
        green.canvasOrder = 0;
        green.rect = {325, 667, 100, 100};
        green.color = {0, 1, 0, 1};
        list.Add(green);  // submitted first, drawn last: canvases are in front of the world
        engine::DrawItem red;
        red.rect = {-1, -1, 2, 2};
        red.color = {1, 0, 0, 1};
        list.Add(red);
    }
};

class SdlRendererTest : public EngineFixture {
protected:
    // The RGBA of an engine screen pixel (origin lower left) of the last frame.
    static std::vector<int> Pixel(const std::vector<std::uint8_t>& rgba, int width, int height, int x,
                                  int y) {
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

TEST_F(SdlRendererTest, OffscreenDrawsTheSortedListThroughTheCameraAndSavesItAsPng) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(Color::black());
    Squares squares;
    auto offscreen = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_TRUE(offscreen);
    engine::SdlRenderer* renderer = offscreen.get();
    engine->SetRenderer(std::move(offscreen));
    Step();

    int w = 0, h = 0;
    // Read back through the engine's renderer interface, as the game does.
    const auto rgba = engine->renderer()->ReadPixels(w, h);
    ASSERT_EQ(w, 750);
    ASSERT_EQ(h, 1334);
    EXPECT_EQ(Pixel(rgba, w, h, 375, 700), (std::vector<int>{0, 255, 0, 255}));  // both: the screen item
    EXPECT_EQ(Pixel(rgba, w, h, 375, 600), (std::vector<int>{255, 0, 0, 255}));  // the world square only
    EXPECT_EQ(Pixel(rgba, w, h, 10, 10), (std::vector<int>{0, 0, 0, 255}));

    ScratchDir dir;
    ASSERT_TRUE(renderer->SavePng(dir.File("shot.png")));
    SDL_Surface* saved = IMG_Load(dir.File("shot.png").c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 750);
    EXPECT_EQ(saved->h, 1334);
    SDL_FreeSurface(saved);
}

// A screen square cut to a fill.
class FilledSquare final : public engine::DrawSource {
public:
    engine::DrawFill fill;
    void SubmitDraw(engine::DrawList& list) override {
        engine::DrawItem item;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 0;
        item.rect = {100, 100, 200, 200};
        item.color = {1, 1, 0, 1};
        item.fill = fill;
        list.Add(item);
    }
};

TEST_F(SdlRendererTest, FillsCutWhatIsDrawn) {
    FilledSquare square;
    auto offscreen = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_TRUE(offscreen);
    engine->SetRenderer(std::move(offscreen));
    const std::vector<int> yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
    struct Case {
        engine::FillMethod method;
        float amount;
        int shownX, shownY, hiddenX, hiddenY;
    };
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0.5f, 150, 200, 250, 200},
        {engine::FillMethod::Vertical, 0.25f, 200, 120, 200, 250},
        {engine::FillMethod::Radial360, 0.25f, 130, 130, 270, 130},
    };
    for (const Case& c : cases) {
        square.fill.method = c.method;
        square.fill.amount = c.amount;
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        EXPECT_EQ(Pixel(rgba, w, h, c.shownX, c.shownY), yellow) << static_cast<int>(c.method);
        EXPECT_EQ(Pixel(rgba, w, h, c.hiddenX, c.hiddenY), black) << static_cast<int>(c.method);
    }
}

// White squares on black: one in the world, one on a HUD canvas (order 0), one on a menu canvas at
// the camera's sharp order.
class BattleHudAndMenu final : public engine::DrawSource {
public:
    static constexpr int kMenuOrder = 100;
    void SubmitDraw(engine::DrawList& list) override {
        engine::DrawItem world;
        world.rect = {-3, -1, 1.5f, 2};  // screen x 75..225, y 567..767
        list.Add(world);
        engine::DrawItem hud;
        hud.space = engine::DrawSpace::Screen;
        hud.canvasOrder = 0;
        hud.rect = {300, 567, 150, 200};
        list.Add(hud);
        engine::DrawItem menu = hud;
        menu.canvasOrder = kMenuOrder;
        menu.rect.x = 525;
        list.Add(menu);
    }
};

TEST_F(SdlRendererTest, TheCameraBlursWhatIsBelowItsSharpCanvasOrderAndDrawsTheRestSharpOnTop) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color::black());
    camera->SetSharpFromCanvasOrder(BattleHudAndMenu::kMenuOrder);
    BattleHudAndMenu squares;
    auto offscreen = engine::SdlRenderer::CreateOffscreen(750, 1334);
    ASSERT_TRUE(offscreen);
    engine->SetRenderer(std::move(offscreen));
    const std::vector<int> white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The left edge of each square: 5 pixels outside, 5 inside.
    const int edges[] = {75, 300, 525};
    for (int resolution : {0, 2, 8}) {
        SCOPED_TRACE(resolution);
        camera->SetBlurResolution(resolution);
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        for (int edge : edges) {
            SCOPED_TRACE(edge);
            const std::vector<int> outside = Pixel(rgba, w, h, edge - 5, 667);
            const std::vector<int> inside = Pixel(rgba, w, h, edge + 5, 667);
            if (resolution == 0 || edge == 525) {
                EXPECT_EQ(outside, black);
                EXPECT_EQ(inside, white);
            } else {
                EXPECT_GT(outside[0], 0) << "blurred: the square bleeds out";
                EXPECT_LT(inside[0], 255) << "blurred: the dark bleeds in";
                EXPECT_EQ(outside[3], 255) << "the blurred picture stays opaque";
            }
        }
    }
}

TEST_F(SdlRendererTest, SavingIntoAMissingFolderIsRefused) {
    auto offscreen = engine::SdlRenderer::CreateOffscreen(10, 10);
    ASSERT_TRUE(offscreen);
    ScratchDir dir;
    EXPECT_FALSE(offscreen->SavePng(dir.File("missing/folder/shot.png")));
}

}  // namespace
