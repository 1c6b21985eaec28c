#pragma once
// Draws a frame of the engine's world. SDL2 is one implementation; tests run with none.
namespace engine {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(Engine& engine) = 0;
};

}  // namespace engine
