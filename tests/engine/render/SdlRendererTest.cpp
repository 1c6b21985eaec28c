/*
 * Draws frames with the SDL renderer off screen and checks the pixels that come back. A test keeps
 * a draw source alive, changes the items it submits, calls Step for a frame and reads the picture
 * through the engine's renderer. Simple cases probe single pixels; the blending and scaling cases
 * compare the whole picture, byte for byte, with what SDL's software renderer paints over the same
 * background. Draw items hold raw sprite pointers, so a sprite has to outlive the frames that show
 * it. Engine coordinates start at the lower left, while the rows read back start at the top.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScratchDir.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/GaussianBlur.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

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
        // A world unit is 100 pixels here and the world's origin falls on the screen's middle,
        // (375, 667). This square therefore covers x 275 to 475 and y 567 to 767, and the green
        // one covers x 325 to 425 of its upper half.
        red.rect = {-1, -1, 2, 2};
        red.color = {1, 0, 0, 1};
        list.Add(red);
    }
};

class SdlRendererTest : public EngineFixture {
protected:
    // An off-screen renderer of the reference screen's size, set on the engine; none when SDL
    // cannot make one.
    engine::SdlRenderer* UseOffscreen() {
        auto offscreen = engine::SdlRenderer::CreateOffscreen(750, 1334);
        // The plain pointer is taken before the move, which leaves offscreen empty. The engine
        // owns the renderer from then on, so callers use the result without deleting it and must
        // check it for null.
        engine::SdlRenderer* renderer = offscreen.get();
        if (renderer) engine->SetRenderer(std::move(offscreen));
        return renderer;
    }
    // The RGBA of an engine screen pixel (origin lower left) of the last frame.
    static std::vector<int> Pixel(const std::vector<std::uint8_t>& rgba, int width, int height, int x,
                                  int y) {
        // Turns the engine's y into a row counted from the top, then into a byte offset at four
        // bytes a pixel. In a 750 x 1334 picture, (10, 10) is row 1323 and starts at byte (1323 *
        // 750 + 10) * 4 = 3969040. The pixel must lie inside the picture, as the index is used
        // unchecked.
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               4;
        // The bytes widen to int, so they compare with plain int lists and a failure prints
        // numbers rather than characters.
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

TEST_F(SdlRendererTest, OffscreenDrawsTheSortedListThroughTheCameraAndSavesItAsPng) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // The camera's black background is what the probe at (10, 10) expects where neither square
    // reaches.
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(Color::black());
    Squares squares;
    engine::SdlRenderer* renderer = UseOffscreen();
    ASSERT_NE(renderer, nullptr);
    Step();

    int w = 0, h = 0;
    // Read back through the engine's renderer interface, as the game does.
    const auto rgba = engine->renderer()->ReadPixels(w, h);
    // The size is asserted before any probe, since Pixel computes its offsets from it.
    ASSERT_EQ(w, 750);
    ASSERT_EQ(h, 1334);
    // (375, 700) lies in both squares, so green there shows that the screen item went on top
    // although it was submitted first. (375, 600) is below the green square's lower edge at 667.
    EXPECT_EQ(Pixel(rgba, w, h, 375, 700), (std::vector<int>{0, 255, 0, 255}));  // both: the screen item
    EXPECT_EQ(Pixel(rgba, w, h, 375, 600), (std::vector<int>{255, 0, 0, 255}));  // the world square only
    EXPECT_EQ(Pixel(rgba, w, h, 10, 10), (std::vector<int>{0, 0, 0, 255}));

    ScratchDir dir;
    ASSERT_TRUE(renderer->SavePng(dir.File("shot.png")));
    // Loading the file with SDL_image shows that it is a readable picture of the right size, not
    // just that something was written. The surface belongs to the test and is freed below.
    SDL_Surface* saved = IMG_Load(dir.File("shot.png").c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 750);
    EXPECT_EQ(saved->h, 1334);
    SDL_FreeSurface(saved);
    // Encoded in memory, the same file.
    std::vector<std::uint8_t> png;
    std::string error;
    // No frame runs between SavePng and this call, so both encode the same picture and the bytes
    // can be compared exactly.
    ASSERT_TRUE(renderer->EncodePng(png, error)) << error;
    std::ifstream file(dir.File("shot.png"), std::ios::binary);
    EXPECT_EQ(png, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
}

// A screen square cut to a fill.
class FilledSquare final : public engine::DrawSource {
public:
    // Read at each submission, so a change made between frames takes effect at the next Step.
    engine::DrawFill fill;
    void SubmitDraw(engine::DrawList& list) override {
        engine::DrawItem item;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 0;
        // The square spans 100 to 300 both ways. Half horizontally leaves x 100 to 200, a quarter
        // vertically leaves y 100 to 150, and a quarter turn leaves the lower-left 100 x 100
        // pixels; the probes in the cases below fall on either side of those borders.
        item.rect = {100, 100, 200, 200};
        item.color = {1, 1, 0, 1};
        item.fill = fill;
        list.Add(item);
    }
};

TEST_F(SdlRendererTest, FillsCutWhatIsDrawn) {
    FilledSquare square;
    ASSERT_NE(UseOffscreen(), nullptr);
    // This test makes no camera, and black is what it expects where the fill has cut the square
    // away.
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
        // Origin and direction keep their defaults throughout, so the cases differ in method and
        // amount alone.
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
        // The copy keeps the HUD square's space, height and size. The two squares differ in canvas
        // order and in x, which makes the menu span 525 to 675 beside the HUD's 300 to 450.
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
    // The limit itself is on the sharp side: the menu at order 100 must stay sharp, while the HUD
    // at order 0 and the world are blurred.
    camera->SetSharpFromCanvasOrder(BattleHudAndMenu::kMenuOrder);
    BattleHudAndMenu squares;
    ASSERT_NE(UseOffscreen(), nullptr);
    const std::vector<int> white{255, 255, 255, 255}, black{0, 0, 0, 255};
    // The left edge of each square: 5 pixels outside, 5 inside.
    const int edges[] = {75, 300, 525};
    // Resolution 0 means no blur, so the three edges must be sharp there. It also shows that the
    // probes sit correctly before the blurred cases rely on them.
    for (int resolution : {0, 2, 8}) {
        SCOPED_TRACE(resolution);
        camera->SetBlur(&engine::GaussianBlur::Reduced, resolution);
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        for (int edge : edges) {
            SCOPED_TRACE(edge);
            // Row 667 is halfway up the squares, 100 pixels from their top and bottom edges, so a
            // change at these probes comes from the left edge.
            const std::vector<int> outside = Pixel(rgba, w, h, edge - 5, 667);
            const std::vector<int> inside = Pixel(rgba, w, h, edge + 5, 667);
            if (resolution == 0 || edge == 525) {
                EXPECT_EQ(outside, black);
                EXPECT_EQ(inside, white);
            } else {
                // The bounds are loose on purpose of the check: how strong the blur is stays open,
                // but some white must have crossed outwards and some black inwards.
                EXPECT_GT(outside[0], 0) << "blurred: the square bleeds out";
                EXPECT_LT(inside[0], 255) << "blurred: the dark bleeds in";
                EXPECT_EQ(outside[3], 255) << "the blurred picture stays opaque";
            }
        }
    }
}

// Every red and green level side by side, under whatever is put on top.
class Gradient final : public engine::DrawSource {
public:
    static constexpr float kX = 100, kY = 100, kSize = 256;
    // Made without a painter, so the constructor has to give it pixels before the first frame.
    std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>("gradient", 256, 256);
    // Items laid over the gradient. The gradient is at canvas order 0, so these need a higher
    // order to be sure of landing on top. Tests replace the list between frames and clear it to
    // get the bare background.
    std::vector<engine::DrawItem> onTop;
    Gradient() {
        std::vector<std::uint8_t> rgba;
        // Pixel (x, y) counted from the sprite's top left gets red x and green y, so the 65536
        // pairs of those levels occur once each. A blend that rounds wrongly at some level has a
        // pixel here that shows it, and the red value alone names the column.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                         static_cast<std::uint8_t>(x ^ y), 255});
        sprite->SetPixels(rgba);
    }
    void SubmitDraw(engine::DrawList& list) override {
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 0;
        item.rect = {kX, kY, kSize, kSize};
        item.sprite = sprite.get();
        list.Add(item);
        for (const engine::DrawItem& top : onTop) list.Add(top);
    }
};

TEST_F(SdlRendererTest, TranslucentFillsGiveTheSamePixelsAsSdlsOwnBlendedFill) {
    Gradient gradient;
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        const char* name;
        std::uint8_t r, g, b, a;
        engine::Rect rect;  // engine screen pixels
        bool clipped;
        engine::Rect clip;
    };
    const Case cases[] = {
        {"a dark cover over everything", 0, 0, 0, 140, {0, 0, 750, 1334}, false, {}},
        {"a light tint at fractions", 255, 200, 17, 77, {80.6f, 120.3f, 200.7f, 150.2f}, false, {}},
        {"the faintest", 255, 255, 255, 1, {90, 90, 300, 300}, false, {}},
        {"the nearly opaque", 12, 250, 99, 254, {90, 90, 300, 300}, false, {}},
        {"past the output's edges", 40, 90, 200, 128, {-50, 300, 900, 2000}, false, {}},
        {"cut by a mask", 200, 10, 10, 100, {0, 0, 750, 1334}, true, {150, 160, 120, 90}},
        {"thinner than a pixel", 0, 255, 0, 200, {200, 200, 0.4f, 80}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame without the fill comes first. It gives the background for both sides of the
        // comparison, and clearing drops the fill left by the case before.
        gradient.onTop.clear();
        Step();
        int w = 0, h = 0;
        const std::vector<std::uint8_t> before = engine->renderer()->ReadPixels(w, h);
        ASSERT_EQ(w, 750);
        // SDL paints straight into this copy further down, while the untouched picture is still
        // needed for the last check.
        std::vector<std::uint8_t> expected = before;

        engine::DrawItem fill;
        fill.space = engine::DrawSpace::Screen;
        fill.canvasOrder = 1;
        fill.rect = c.rect;
        // The levels go in as fractions and must come back as the same 8-bit values in the
        // renderer. An alpha of 77 goes in as 77 / 255, and one level off would show up in the
        // byte comparison.
        fill.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        fill.clipped = c.clipped;
        fill.clip = c.clip;
        gradient.onTop = {fill};
        Step();
        const std::vector<std::uint8_t> drawn = engine->renderer()->ReadPixels(w, h);

        // The same fill by SDL's software renderer on the picture before it.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
        // The surface wraps the bytes of expected without copying them, so what SDL draws lands in
        // that vector, which must not be resized meanwhile. On a little-endian machine ABGR8888 is
        // the byte order R, G, B, A, the one Pixel reads.
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        // SDL measures y from the top down to a rectangle's upper edge. The mask {150, 160, 120,
        // 90} therefore starts at 1334 - 160 - 90 = 1084.
        const SDL_Rect clip{static_cast<int>(c.clip.x), static_cast<int>(1334 - c.clip.y - c.clip.height),
                            static_cast<int>(c.clip.width), static_cast<int>(c.clip.height)};
        if (c.clipped) SDL_RenderSetClipRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        const SDL_FRect dest{c.rect.x, 1334 - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        SDL_RenderFillRectF(sdl, &dest);
        // SDL may queue drawing commands; presenting runs them, so the fill is in expected before
        // the comparison. The renderer is destroyed before the surface it draws on.
        SDL_RenderPresent(sdl);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);

        std::size_t differing = 0;
        // Counts the bytes that differ, out of 750 * 1334 * 4 = 4002000. A single one is a
        // failure: the match is exact, without a tolerance.
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u);
        // Two pictures without a fill would match as well, so the fill must have changed
        // something. This holds even for alpha 1 of 255 and for the rectangle 0.4 pixels wide.
        EXPECT_NE(drawn, before);
    }
}

// Drawing starts at the last cover that paints every pixel; what is below anything else still shows.
class Covers final : public engine::DrawSource {
public:
    // Submitted as it stands at each frame. The items are copies, but their sprite pointers are
    // borrowed from the test.
    std::vector<engine::DrawItem> items;
    void SubmitDraw(engine::DrawList& list) override {
        for (const engine::DrawItem& item : items) list.Add(item);
    }
};

TEST_F(SdlRendererTest, OnlyAnOpaqueUncutCoverOverTheWholeOutputHidesWhatIsBelowIt) {
    Covers covers;
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        const char* name;
        engine::Rect rect;
        float alpha;
        bool clipped;
        int probeX, probeY;
        bool redShows;
    };
    // Each probe sits where red would show if the cover fell short: y 1320 above a cover that ends
    // at 1300, x 0 beside one that starts at 1, and y 600 outside a mask that ends at 200.
    const Case cases[] = {
        {"the whole output", {0, 0, 750, 1334}, 1, false, 150, 150, false},
        {"past every edge", {-20, -20, 800, 1400}, 1, false, 150, 150, false},
        {"short of the top", {0, 0, 750, 1300}, 1, false, 375, 1320, true},
        {"short of the left by a pixel", {1, 0, 749, 1334}, 1, false, 0, 600, true},
        {"translucent", {0, 0, 750, 1334}, 0.5f, false, 150, 150, true},
        {"cut by a mask", {0, 0, 750, 1334}, 1, true, 375, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DrawItem red;
        red.space = engine::DrawSpace::Screen;
        red.canvasOrder = 0;
        red.rect = {0, 0, 750, 1334};
        red.color = {1, 0, 0, 1};
        // Copying red keeps the screen space. The orders 0, 1 and 2 then fix the layering,
        // whatever order the items are submitted in.
        engine::DrawItem cover = red;
        cover.canvasOrder = 1;
        cover.rect = c.rect;
        cover.color = {0, 0, 1, c.alpha};
        cover.clipped = c.clipped;
        // Set for every case, but it takes part only where clipped is true.
        cover.clip = {0, 0, 750, 200};
        engine::DrawItem green = red;
        green.canvasOrder = 2;
        green.rect = {500, 500, 50, 50};
        green.color = {0, 1, 0, 1};
        covers.items = {red, cover, green};
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        const std::vector<int> probe = Pixel(rgba, w, h, c.probeX, c.probeY);
        // Only whether red is present counts here. Under the half-transparent cover about half of
        // it remains, and under a complete cover none does.
        EXPECT_EQ(probe[0] > 0, c.redShows) << probe[0] << "," << probe[1] << "," << probe[2];
        if (!c.redShows) {
            EXPECT_EQ(probe, (std::vector<int>{0, 0, 255, 255}));
        }
        // The green square above the cover has to appear in each case, so leaving out what is
        // hidden must not leave out what comes after the cover.
        EXPECT_EQ(Pixel(rgba, w, h, 520, 520), (std::vector<int>{0, 255, 0, 255}));
    }
}

TEST_F(SdlRendererTest, ATextureWhoseRectangleRoundsToItsSizeIsDrawnPixelForPixel) {
    Gradient gradient;
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        float width, height;
        bool exact;
    };
    // 255.6 and 255.5 round up to 256, and 256.4 and 256.3 round down to it, so those are copied
    // unscaled. A width of 250 really shrinks the picture and must fail the pixel check, which
    // shows that the check can tell the difference.
    const Case cases[] = {
        {256, 256, true}, {255.6f, 255.5f, true}, {256.4f, 256.3f, true}, {250, 256, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 1;
        item.rect = {300, 500, c.width, c.height};
        item.sprite = gradient.sprite.get();
        gradient.onTop = {item};
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        // The sprite's rows run from its top; the output's column 300 + x shows its column x.
        bool same = true;
        // The sprite's top row is at y = 500 + 255, so this reads its row 100, at y 655. Red
        // equals the column there; squeezed into 250 pixels, output column 100 would show about
        // column 102 instead.
        for (int x = 0; x < 256; x += 5) same = same && Pixel(rgba, w, h, 300 + x, 500 + 255 - 100)[0] == x;
        EXPECT_EQ(same, c.exact);
    }
}

TEST_F(SdlRendererTest, AnOpaqueOrClearSpriteDrawnAtAnotherSizeGivesTheSamePixelsAsSdlsScaledCopy) {
    Gradient gradient;
    // Each pixel opaque or clear, in colours that tell the columns and rows apart.
    constexpr int kW = 60, kH = 40;
    // The colours stay within a byte, at most 59 * 4 = 236 and 39 * 6 = 234, so columns and rows
    // do not repeat by wrapping. The alpha rule clears one pixel in five along a row: column 0 of
    // row 0 is clear, column 1 gives 7 % 5 = 2 and is opaque.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 6),
                                     static_cast<std::uint8_t>(x ^ y),
                                     static_cast<std::uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 255)});
    engine::Sprite spots("spots", kW, kH);
    spots.SetPixels(rgba);
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        const char* name;
        engine::Rect rect;  // engine screen pixels
        bool clipped;
        engine::Rect clip;
    };
    // The clip {100, 100, 300, 300} holds the whole 214 x 77 picture, while {150, 150, 100, 40}
    // cuts through its middle. The last case runs past the right edge at 750 and the top at 1334.
    const Case cases[] = {
        {"stretched", {120, 130, 214, 77}, false, {}},
        {"shrunk", {150, 150, 37, 23}, false, {}},
        {"at fractions", {110.7f, 140.2f, 150.6f, 90.3f}, false, {}},
        {"inside its clip", {120, 130, 214, 77}, true, {100, 100, 300, 300}},
        {"cut by its clip", {120, 130, 214, 77}, true, {150, 150, 100, 40}},
        {"past the output's edge", {700, 1300, 120, 80}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gradient.onTop.clear();
        // This frame without the sprite becomes the background that SDL paints on below.
        Step();
        int w = 0, h = 0;
        std::vector<std::uint8_t> expected = engine->renderer()->ReadPixels(w, h);
        ASSERT_EQ(w, 750);

        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 1;
        item.rect = c.rect;
        item.sprite = &spots;
        item.clipped = c.clipped;
        item.clip = c.clip;
        // Twice: the first draw scales, the second reuses the scaled picture.
        gradient.onTop = {item};
        Step(2);
        const std::vector<std::uint8_t> drawn = engine->renderer()->ReadPixels(w, h);

        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        SDL_Texture* texture =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
        // The pitch is the length of a row in bytes, here 60 * 4 = 240. SDL gets the same bytes as
        // the engine's sprite, so a difference can come only from the drawing.
        SDL_UpdateTexture(texture, nullptr, rgba.data(), kW * 4);
        // With blending on, clear pixels leave the background as it is instead of overwriting it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect clip{static_cast<int>(c.clip.x), static_cast<int>(1334 - c.clip.y - c.clip.height),
                            static_cast<int>(c.clip.width), static_cast<int>(c.clip.height)};
        if (c.clipped) SDL_RenderSetClipRect(sdl, &clip);
        const SDL_FRect dest{c.rect.x, 1334 - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
        SDL_RenderCopyF(sdl, texture, nullptr, &dest);
        SDL_RenderPresent(sdl);
        // Destroying a renderer frees its textures too, so the texture has to go before it, and
        // the surface last.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);

        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
}

// The sprite drawn by SDL's software renderer itself onto a copy of the picture below it.
std::vector<std::uint8_t> SdlsCopy(std::vector<std::uint8_t> below, int w, int h,
                                   const std::vector<std::uint8_t>& rgba, int spriteW, int spriteH,
                                   const engine::DrawItem& item) {
    // The argument was passed by value, so the surface wraps a private copy. SDL paints into that
    // copy, it is returned at the end, and the caller's picture stays unchanged.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(below.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // An empty result stands for a failure to set SDL up; a caller should check for it before
    // comparing.
    if (!sdl) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, spriteW, spriteH);
    SDL_UpdateTexture(texture, nullptr, rgba.data(), spriteW * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Rounds a level from 0 to 1 to the nearest byte: 0.55 gives 140.25, plus a half is 140.75,
    // cut to 140. Levels outside that range are not clamped.
    auto channel = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
    // The tint scales the colours and the alpha scales the opacity, both on top of the sprite's
    // own pixels. White at full alpha leaves them unchanged.
    SDL_SetTextureColorMod(texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
    SDL_SetTextureAlphaMod(texture, channel(item.color.a));
    const engine::Rect& c = item.clip;
    // The same turn from lower-left to upper-left coordinates as for the destination below: a clip
    // {150, 150, 100, 40} in a picture 1334 high starts at 1144.
    const SDL_Rect clip{static_cast<int>(c.x), static_cast<int>(static_cast<float>(h) - c.y - c.height),
                        static_cast<int>(c.width), static_cast<int>(c.height)};
    if (item.clipped) SDL_RenderSetClipRect(sdl, &clip);
    const engine::Rect& r = item.rect;
    const SDL_FRect dest{r.x, static_cast<float>(h) - r.y - r.height, r.width, r.height};
    SDL_RenderCopyF(sdl, texture, nullptr, &dest);
    // Runs what SDL has queued, so the picture is complete before it is returned.
    SDL_RenderPresent(sdl);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return below;
}

TEST_F(SdlRendererTest, ATranslucentOrTintedSpriteDrawnAtAnotherSizeGivesTheSamePixelsAsSdlsScaledCopy) {
    Gradient gradient;
    // Every alpha level, in colours that tell the columns and rows apart.
    constexpr int kW = 64, kH = 48;
    // Alpha steps by 37 along a row and wraps at 256, so neighbours differ strongly in opacity and
    // a scaler that picks the wrong source pixel is noticed. The colours stay within a byte: 252,
    // 235 and 255 at most.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                     static_cast<std::uint8_t>(255 - x - y),
                                     static_cast<std::uint8_t>((x * 37 + y * 11) % 256)});
    engine::Sprite glass("glass", kW, kH);
    glass.SetPixels(rgba);
    std::vector<std::uint8_t> spotsRgba = rgba;
    // Starts at the first alpha byte and steps a pixel at a time. Alpha below 60 becomes 0 and the
    // rest 255, so this sprite has the same colours but no translucent pixel of its own.
    for (std::size_t i = 3; i < spotsRgba.size(); i += 4) spotsRgba[i] = spotsRgba[i] < 60 ? 0 : 255;
    engine::Sprite spots("spots", kW, kH);
    spots.SetPixels(spotsRgba);
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        const char* name;
        bool translucent;
        engine::Rect rect;  // engine screen pixels
        Color tint;
        bool clipped;
        engine::Rect clip;
    };
    // The tints and fades exercise the colour and alpha scaling together with the resizing. "Wider
    // only" keeps the height at the sprite's own 48, so just one direction is scaled.
    const Case cases[] = {
        {"stretched", true, {120, 130, 214, 77}, Color::white(), false, {}},
        {"shrunk", true, {150, 150, 37, 23}, Color::white(), false, {}},
        {"at fractions", true, {110.7f, 140.2f, 150.6f, 90.3f}, Color::white(), false, {}},
        {"wider only", true, {120, 130, 100, kH}, Color::white(), false, {}},
        {"tinted", true, {120, 130, 214, 77}, {0.8f, 0.3f, 0.55f, 1}, false, {}},
        {"faded", true, {120, 130, 214, 77}, {1, 1, 1, 0.4f}, false, {}},
        {"opaque or clear, tinted and faded",
         false,
         {120, 130, 99, 130},
         {0.2f, 0.9f, 0.7f, 0.6f},
         false,
         {}},
        {"inside its clip", true, {120, 130, 214, 77}, Color::white(), true, {100, 100, 300, 300}},
        {"cut by its clip", true, {120, 130, 214, 77}, Color::white(), true, {150, 150, 100, 40}},
        {"past the output's edge", true, {700, 1300, 120, 80}, Color::white(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 1;
        item.rect = c.rect;
        item.color = c.tint;
        // The bytes handed to SdlsCopy below are picked by the same flag, so both sides draw the
        // same sprite.
        item.sprite = c.translucent ? &glass : &spots;
        item.clipped = c.clipped;
        item.clip = c.clip;
        // The background is taken without the sprite, since SdlsCopy adds the sprite itself.
        gradient.onTop.clear();
        Step();
        int w = 0, h = 0;
        const std::vector<std::uint8_t> below = engine->renderer()->ReadPixels(w, h);
        const std::vector<std::uint8_t> expected =
            SdlsCopy(below, w, h, c.translucent ? rgba : spotsRgba, kW, kH, item);
        // Stops here when SDL could not be set up; otherwise the loop would index past the end of
        // an empty vector.
        ASSERT_FALSE(expected.empty());
        // Once at a size, as one frame of a pop-in, and then at it again.
        for (int frame = 0; frame < 2; ++frame) {
            // Both rounds are held to the same expected picture, so whatever is kept from the
            // first drawing must not alter the second.
            gradient.onTop = {item};
            Step();
            const std::vector<std::uint8_t> drawn = engine->renderer()->ReadPixels(w, h);
            std::size_t differing = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
            EXPECT_EQ(differing, 0u) << "frame " << frame;
        }
    }
    // A pop-in: a new size every frame.
    gradient.onTop.clear();
    // Twelve sizes in a row, with the two kinds of sprite taking turns, so nothing prepared for
    // one frame's size or sprite may leak into the next.
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.canvasOrder = 1;
        item.sprite = frame % 2 ? &glass : &spots;
        // The scale runs from 0.5 to 0.5 + 0.07 * 11 = 1.27 and the rectangle grows mostly to
        // fractional sizes. Frame 0 gives {175, 280, 90, 65}, frame 11 about {136.5, 249.2, 228.6,
        // 165.1}.
        const float s = 0.5f + 0.07f * static_cast<float>(frame);
        item.rect = {200 - 50 * s, 300 - 40 * s, 180 * s, 130 * s};
        // The frame between two sizes shows the bare gradient, which serves as SDL's background
        // for the new size.
        gradient.onTop.clear();
        Step();
        int w = 0, h = 0;
        const std::vector<std::uint8_t> below = engine->renderer()->ReadPixels(w, h);
        const std::vector<std::uint8_t> expected =
            SdlsCopy(below, w, h, frame % 2 ? rgba : spotsRgba, kW, kH, item);
        gradient.onTop = {item};
        Step();
        const std::vector<std::uint8_t> drawn = engine->renderer()->ReadPixels(w, h);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
}

// Two pictures, one after the other, at the same address and with the same name and size.
TEST_F(SdlRendererTest, ASpriteMadeWhereAFreedOneWasShowsItsOwnPicture) {
    Covers covers;
    ASSERT_NE(UseOffscreen(), nullptr);
    // Raw storage makes the address the same both times, where the heap could hand out another
    // one. It must be aligned and sized for a Sprite to be built in it.
    alignas(engine::Sprite) unsigned char storage[sizeof(engine::Sprite)];
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 20 * 20; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        return rgba;
    };
    engine::DrawItem item;
    item.kind = engine::DrawKind::Sprite;
    item.space = engine::DrawSpace::Screen;
    item.rect = {10, 10, 20, 20};
    const std::vector<int> colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    for (int i = 0; i < 2; ++i) {
        // Name, size and address match the sprite before it, so none of them can tell the two
        // apart. A renderer that went by those would show the red picture again in the second
        // round.
        auto* sprite = new (storage) engine::Sprite("icon", 20, 20);
        sprite->SetPixels(i == 0 ? solid(255, 0, 0) : solid(0, 255, 0));
        item.sprite = sprite;
        covers.items = {item};
        Step();
        int w = 0, h = 0;
        const auto rgba = engine->renderer()->ReadPixels(w, h);
        EXPECT_EQ(Pixel(rgba, w, h, 20, 20), colours[i]) << i;
        // A frame without the item comes before the destruction, so the frame's draw list no
        // longer holds a pointer to the sprite.
        covers.items.clear();
        Step();
        // Placement new needs an explicit destructor call; the storage itself is a local array and
        // is not deleted.
        sprite->~Sprite();
    }
}

// A sprite wholly off the output is not painted; one that reaches onto it by a pixel is, and shows.
TEST_F(SdlRendererTest, OnlyASpriteReachingOntoTheOutputIsPainted) {
    Covers covers;
    ASSERT_NE(UseOffscreen(), nullptr);
    struct Case {
        engine::Rect rect;
        bool shows;
        int x, y;  // a pixel it covers when it shows
    };
    // The output ends at 750 and 1334. A square of 20 at -30 stops at -10 and stays outside, while
    // one at -19 reaches 1 and covers row or column 0. On the far sides, 749 and 1333 are the last
    // column and row.
    const Case cases[] = {
        {{10, -30, 20, 20}, false, 0, 0},     {{10, 1340, 20, 20}, false, 0, 0},
        {{-30, 10, 20, 20}, false, 0, 0},     {{755, 10, 20, 20}, false, 0, 0},
        {{10, -19, 20, 20}, true, 15, 0},     {{10, 1333, 20, 20}, true, 15, 1333},
        {{-19, 10, 20, 20}, true, 0, 15},     {{749, 10, 20, 20}, true, 749, 15},
        {{100, 100, 20, 20}, true, 110, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y);
        int painted = 0;
        // The painter counts its calls. Making the sprite must not call it, since the cases off
        // the output expect a count of 0.
        engine::Sprite sprite("icon", 20, 20, Color::white(), [&painted] {
            ++painted;
            std::vector<std::uint8_t> rgba;
            for (int i = 0; i < 20 * 20; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
            return rgba;
        });
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.rect = c.rect;
        item.sprite = &sprite;
        covers.items = {item};
        Step();
        EXPECT_EQ(painted, c.shows ? 1 : 0);
        if (c.shows) {
            int w = 0, h = 0;
            const auto rgba = engine->renderer()->ReadPixels(w, h);
            EXPECT_EQ(Pixel(rgba, w, h, c.x, c.y), (std::vector<int>{255, 0, 0, 255}));
        }
        // The sprite and its counter end with this round, so a frame without them clears the
        // pointer first.
        covers.items.clear();
        Step();
    }
}

TEST_F(SdlRendererTest, TexturesAreKeptUnderTheBudgetAndOneLetGoIsMadeAgain) {
    Covers covers;
    engine::SdlRenderer* renderer = UseOffscreen();
    ASSERT_NE(renderer, nullptr);
    // Each a quarter of the budget, in a colour of its own.
    const int side =
        static_cast<int>(std::sqrt(static_cast<double>(engine::SdlRenderer::kTextureBudget) / 16));
    // The side is rounded down, so a texture takes at most a quarter of the budget. With a budget
    // of 1600 bytes, say, the side would be 10 and a texture 400 bytes. Four fit, and six do not.
    const std::size_t bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    // The sprites share name and size and differ in red alone: 20, 60, 100, 140, 180 and 220. The
    // red read back therefore says which sprite was drawn.
    for (int i = 0; i < 6; ++i) {
        sprites.push_back(std::make_unique<engine::Sprite>("big", side, side));
        std::vector<std::uint8_t> rgba(bytes, 0);
        for (std::size_t p = 0; p < bytes; p += 4) {
            rgba[p] = static_cast<std::uint8_t>(40 * i + 20);
            rgba[p + 3] = 255;
        }
        sprites.back()->SetPixels(std::move(rgba));
    }
    // Draws one sprite alone for a frame and returns the red at (150, 150). The side must be more
    // than 150 for the sprite to reach that pixel.
    auto draw = [&](int i) {
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.rect = {0, 0, static_cast<float>(side), static_cast<float>(side)};
        item.sprite = sprites[static_cast<std::size_t>(i)].get();
        covers.items = {item};
        Step();
        int w = 0, h = 0;
        const std::vector<std::uint8_t> shown = engine->renderer()->ReadPixels(w, h);
        return Pixel(shown, w, h, 150, 150)[0];
    };
    EXPECT_EQ(draw(0), 20);
    // An empty frame: the first texture must survive going undrawn, as there is still room in the
    // budget.
    covers.items.clear();
    Step();
    EXPECT_EQ(renderer->textureBytes(), bytes) << "kept past a frame it was not drawn in";
    // Five more textures go past the budget on the way, and each sprite must still show its own
    // colour while older textures make room.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(draw(i), 40 * i + 20);
    EXPECT_LE(renderer->textureBytes(), engine::SdlRenderer::kTextureBudget);
    EXPECT_LT(renderer->textureBytes(), 6 * bytes) << "the least recently drawn let go";
    // The first, let go, is made again; the last, kept, draws as it is.
    EXPECT_EQ(draw(0), 20);
    EXPECT_EQ(draw(5), 220);
    EXPECT_LE(renderer->textureBytes(), engine::SdlRenderer::kTextureBudget);
}

// A soft-edged sprite blended at another size is drawn from its pixels: a texture of it is made
// only when something copies from it.
TEST_F(SdlRendererTest, ASpriteGetsATextureOnlyWhenItIsCopiedFrom) {
    Covers covers;
    engine::SdlRenderer* renderer = UseOffscreen();
    ASSERT_NE(renderer, nullptr);
    constexpr int kSide = 40;
    std::vector<std::uint8_t> rgba;
    // Alpha runs from 128 to 254, so no pixel is fully opaque or fully clear and the whole sprite
    // needs blending.
    for (int i = 0; i < kSide * kSide; ++i)
        rgba.insert(rgba.end(), {200, 100, 50, static_cast<std::uint8_t>(128 + i % 127)});
    struct Case {
        const char* name;
        engine::Rect rect;
        Color tint;
        bool clipped;
        bool texture;
    };
    // A texture is expected for a plain copy at 40 x 40 and for a scaled drawing that the clip
    // cuts. The two scaled blends work from the pixels, and at alpha 0 there is nothing to draw.
    const Case cases[] = {
        {"blended at another size", {100, 100, 64, 52}, Color::white(), false, false},
        {"tinted at another size", {100, 100, 64, 52}, {0.5f, 1, 1, 0.7f}, false, false},
        {"faded out", {100, 100, kSide, kSide}, {1, 1, 1, 0}, false, false},
        {"at its own size", {100, 100, kSide, kSide}, Color::white(), false, true},
        {"at another size, cut by its clip", {100, 100, 64, 52}, Color::white(), true, true},
    };
    // Gives ReadPixels a finished frame before the first case reads its background.
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each case, so a texture made for an earlier one cannot stand in for its
        // own.
        engine::Sprite sprite("soft", kSide, kSide);
        sprite.SetPixels(rgba);
        engine::DrawItem item;
        item.kind = engine::DrawKind::Sprite;
        item.space = engine::DrawSpace::Screen;
        item.rect = c.rect;
        item.color = c.tint;
        item.sprite = &sprite;
        item.clipped = c.clipped;
        // Holds the probe at (120, 120), so the clipped case shows there too, but is smaller than
        // the 64 x 52 rectangle and does cut it.
        item.clip = {110, 110, 20, 20};
        int w = 0, h = 0;
        const std::vector<std::uint8_t> unpainted = engine->renderer()->ReadPixels(w, h);
        const std::vector<int> empty = Pixel(unpainted, w, h, 120, 120);
        // Textures of earlier cases may still be counted, so the growth from here is what matters.
        const std::size_t before = renderer->textureBytes();
        covers.items = {item};
        // Two frames, so that drawing the sprite again at the same size must not add a texture
        // either. One texture is 40 * 40 * 4 = 6400 bytes.
        Step();
        Step();
        EXPECT_EQ(renderer->textureBytes() - before, c.texture ? std::size_t{kSide * kSide * 4} : 0u);
        const std::vector<std::uint8_t> painted = engine->renderer()->ReadPixels(w, h);
        // Guards the cases without a texture: the sprite must still have been painted, except the
        // one at alpha 0, which must leave the pixel alone.
        EXPECT_EQ(Pixel(painted, w, h, 120, 120) != empty, c.tint.a > 0) << "drawn where it lies";
        covers.items.clear();
        Step();
    }
}

// A repaintable sprite is held once: its pixels go when its texture is made, and it is painted again
// only when it is drawn from its pixels (scaled), not while its texture serves.
TEST_F(SdlRendererTest, ARepaintableSpriteLetsItsPixelsGoOnceItHasATexture) {
    Covers covers;
    engine::SdlRenderer* renderer = UseOffscreen();
    ASSERT_NE(renderer, nullptr);
    constexpr int kSide = 40;
    int painted = 0;
    engine::Sprite sprite("panel", kSide, kSide, Color::white(), [&] {
        ++painted;
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < kSide * kSide; ++i) rgba.insert(rgba.end(), {200, 100, 50, 255});
        return rgba;
    });
    // Lets the sprite drop its pixels, because the painter above can produce them again. The
    // counter shows when that happens.
    sprite.SetRepaintable();
    engine::DrawItem item;
    item.kind = engine::DrawKind::Sprite;
    item.space = engine::DrawSpace::Screen;
    item.rect = {100, 100, kSide, kSide};
    item.color = Color::white();
    item.sprite = &sprite;
    covers.items = {item};
    // Drawn twice at its own size. The second frame must work from the texture, so the painter
    // runs once.
    Step();
    Step();
    EXPECT_EQ(painted, 1);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> shown = engine->renderer()->ReadPixels(w, h);
    EXPECT_EQ(Pixel(shown, w, h, 120, 120), (std::vector<int>{200, 100, 50, 255}))
        << "drawn from its texture";
    // Another size needs the pixels themselves, which are gone by now, so the painter runs a
    // second time. The frame after that finds them still there.
    covers.items[0].rect = {100, 100, 64, 52};
    Step();
    Step();
    EXPECT_EQ(painted, 2) << "painted again to be drawn scaled, then kept";
    EXPECT_EQ(sprite.pixels().size(), std::size_t{kSide * kSide * 4});
}

TEST_F(SdlRendererTest, SavingIntoAMissingFolderIsRefused) {
    // This renderer is not set on the engine and draws no frame; the refusal concerns the path
    // alone.
    auto offscreen = engine::SdlRenderer::CreateOffscreen(10, 10);
    ASSERT_TRUE(offscreen);
    ScratchDir dir;
    // The scratch folder has no such subfolders, and SavePng is expected to return false rather
    // than create them.
    EXPECT_FALSE(offscreen->SavePng(dir.File("missing/folder/shot.png")));
}

}  // namespace
