#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerHitArea.h"

namespace engine {
namespace {
SDL_Color ColourOf(const std::string& name) {
    const std::size_t h = std::hash<std::string>{}(name);
    return {static_cast<Uint8>(96 + (h & 0x7F)), static_cast<Uint8>(96 + ((h >> 8) & 0x7F)),
            static_cast<Uint8>(96 + ((h >> 16) & 0x7F)), 255};
}
}  // namespace

void SdlRenderer::Draw(Engine& engine) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor() : Color::black();
    SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(m_renderer);
    if (camera) {
        // Engine screen pixels (origin lower left) to output pixels (origin upper left).
        const float sx = static_cast<float>(outW) / static_cast<float>(engine.screenWidth());
        const float sy = static_cast<float>(outH) / static_cast<float>(engine.screenHeight());
        auto toOutput = [&](Vector3 world) {
            const Vector3 s = camera->WorldToScreenPoint(world);
            return SDL_FPoint{s.x * sx, static_cast<float>(outH) - s.y * sy};
        };
        engine.ForEachObject(false, [&](GameObject* go) {
            const SDL_Color c = ColourOf(go->name());
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            const Vector3 p = go->transform()->position();
            if (auto* area = go->GetComponent<PointerHitArea>()) {
                const Vector3 scale = go->transform()->lossyScale();
                const Vector3 half{area->size.x * scale.x / 2, area->size.y * scale.y / 2, 0};
                const SDL_FPoint a = toOutput(p - half), b = toOutput(p + half);
                const SDL_FRect rect{a.x, b.y, b.x - a.x, a.y - b.y};
                SDL_RenderDrawRectF(m_renderer, &rect);
            } else {
                const SDL_FPoint o = toOutput(p);
                SDL_RenderDrawLineF(m_renderer, o.x - 4, o.y, o.x + 4, o.y);
                SDL_RenderDrawLineF(m_renderer, o.x, o.y - 4, o.x, o.y + 4);
            }
        });
    }
    SDL_RenderPresent(m_renderer);
}

}  // namespace engine
