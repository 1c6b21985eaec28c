#pragma once
// Draws the world with SDL2 into the window: every active object as a placeholder shape in a colour
// of its own (its hit area as a rectangle, otherwise a small cross), seen through the main camera.
#include "engine/core/Renderer.h"

struct SDL_Renderer;

namespace engine {

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    void Draw(Engine& engine) override;

private:
    SDL_Renderer* m_renderer;
};

}  // namespace engine
