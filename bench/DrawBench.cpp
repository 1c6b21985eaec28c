// Drawing headless: a frame that renders N draw items into the off-screen surface, the same items
// as N images on a canvas (layout and submission included), against the floor of a plain loop
// filling N rectangles with the same SDL software renderer; the same frame with the main camera's
// pause blur at resolution R under the items (read back, blurred reduced, scaled back, the items
// drawn sharp over it), beside the frame without blur (R 0); N of the game's skeletons (enemies
// and blasters, as the battle shows them, named boxes labelled as in the game) drawn through the
// main camera. The empty frame is
// BM_FrameLoop/0.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/DrawSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/fx/GaussianBlur.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kWidth = 750, kHeight = 1334;

engine::Rect Cell(int i) {
    return {static_cast<float>((i * 37) % (kWidth - 20)), static_cast<float>((i * 53) % (kHeight - 20)), 20,
            20};
}

class Rects final : public engine::DrawSource {
public:
    explicit Rects(int count) : m_count(count) {}
    void SubmitDraw(engine::DrawList& list) override {
        for (int i = 0; i < m_count; ++i) {
            engine::DrawItem item;
            item.space = engine::DrawSpace::Screen;
            item.canvasOrder = i % 3;
            item.rect = Cell(i);
            item.color = {0.2f, 0.6f, 0.9f, 1};
            list.Add(item);
        }
    }

private:
    int m_count;
};

void BM_DrawFrame(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    world.SetRenderer(engine::SdlRenderer::CreateOffscreen(kWidth, kHeight));
    Rects rects(static_cast<int>(state.range(0)));
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1000);

void BM_BlurredDrawFrame(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    world.SetRenderer(engine::SdlRenderer::CreateOffscreen(kWidth, kHeight));
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetBlur(&engine::GaussianBlur::Reduced, static_cast<int>(state.range(0)));
    camera->SetSharpFromCanvasOrder(2);  // of the items' orders 0, 1, 2: a third drawn sharp on top
    Rects rects(static_cast<int>(state.range(1)));
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_BlurredDrawFrame)->Args({0, 1000})->Args({2, 1000})->Args({8, 1000});

void BM_CanvasFrame(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    world.SetRenderer(engine::SdlRenderer::CreateOffscreen(kWidth, kHeight));
    engine::GameObject* root = engine::GameObject::Create("canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("image");
        go->transform()->SetParent(root->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0});
        rt->SetPivot({0, 0});
        const engine::Rect cell = Cell(i);
        rt->SetAnchoredPosition({cell.x, cell.y});
        rt->SetSizeDelta({cell.width, cell.height});
        go->AddComponent<engine::Image>()->color = {0.9f, 0.6f, 0.2f, 1};
    }
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasFrame)->Arg(0)->Arg(1000);

// The canvas layout phase alone over 200 rects (a few screens' worth), with nothing changed
// (range 0: the pass is skipped), with one rect moved every frame (range 1: a whole pass) and with
// one rect of a second, one-rect canvas moved (range 2: only that canvas's pass).
void BM_CanvasLayout(benchmark::State& state) {
    engine::ResetStaticState();
    engine::Engine world;
    engine::GameObject* root = engine::GameObject::Create("canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::RectTransform* moved = nullptr;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = engine::GameObject::Create("image");
        go->transform()->SetParent(root->transform(), false);
        moved = go->AddComponent<engine::RectTransform>();
        const engine::Rect cell = Cell(i);
        moved->SetAnchoredPosition({cell.x, cell.y});
        moved->SetSizeDelta({cell.width, cell.height});
        go->AddComponent<engine::Image>();
    }
    if (state.range(0) == 2) {
        engine::GameObject* other = engine::GameObject::Create("other canvas");
        other->AddComponent<engine::RectTransform>();
        other->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("image");
        go->transform()->SetParent(other->transform(), false);
        moved = go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
    }
    engine::Canvas::LayoutAll();
    float x = 0;
    for (auto _ : state) {
        if (state.range(0) != 0) moved->SetAnchoredPosition({x = 1 - x, 0});
        engine::Canvas::LayoutAll();
    }
}
BENCHMARK(BM_CanvasLayout)->Arg(0)->Arg(1)->Arg(2);

void BM_DrawnSkeletons(benchmark::State& state) {
    engine::ResetStaticState();
    {
        engine::Engine world;
        auto renderer = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight);
        // As in the game, so a box costs its name too.
        renderer->SetLabelFont(
            engine::Font::Open("label", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        world.SetRenderer(std::move(renderer));
        engine::SkeletonCache::SetFolder(HALVORA_SOURCE_DIR "/assets/skeletons");
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<engine::Camera>();
        for (int i = 0; i < state.range(0); ++i) {
            auto* anim = engine::GameObject::Create("skeleton")->AddComponent<engine::SkeletonAnimation>();
            anim->SetSkeleton(i % 2 ? "enemy_001" : "captain_blaster");
            anim->transform()->SetLocalPosition(
                {static_cast<float>(i % 7) - 3, static_cast<float>(i % 11) - 6, 0});
        }
        world.Step(1.0f / 60);
        for (auto _ : state) world.Step(1.0f / 60);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    engine::ResetStaticState();
}
BENCHMARK(BM_DrawnSkeletons)->Arg(0)->Arg(100);

void BM_PlainSdlFillRects(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < state.range(0); ++i) {
            const engine::Rect r = Cell(i);
            const SDL_FRect rect{r.x, static_cast<float>(kHeight) - r.y - r.height, r.width, r.height};
            SDL_SetRenderDrawColor(renderer, 51, 153, 230, 255);
            SDL_RenderFillRectF(renderer, &rect);
        }
        SDL_RenderPresent(renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainSdlFillRects)->Arg(0)->Arg(1000);

}  // namespace
