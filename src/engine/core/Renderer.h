#pragma once
// Draws the frame's sorted draw list. SDL2 is one implementation (window or off-screen); tests run
// with none or with a recording one.
#include "engine/core/Math.h"

namespace engine {

class Camera;
class DrawList;

// What the list is seen through: world items map through the camera (none: world items are not
// drawn), screen items from the engine screen's pixels.
struct RenderView {
    const Camera* camera = nullptr;
    int screenWidth = 750;
    int screenHeight = 1334;
    Color background = Color::black();
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list, const RenderView& view) = 0;
};

}  // namespace engine
