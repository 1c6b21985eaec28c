#pragma once
// A renderer that draws nothing and counts the frames it was given, so the engine draws.
#include "engine/core/Renderer.h"

class CountingRenderer final : public engine::Renderer {
public:
    void Render(const engine::DrawList&, const engine::RenderView&) override { ++frames; }
    int frames = 0;
};
