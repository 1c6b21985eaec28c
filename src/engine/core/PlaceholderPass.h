#pragma once
// The frame's fallback visuals: every active world object that shows nothing of its own (no
// component that shows itself: a draw source, a UI rectangle, a camera; Component.h) is drawn as a
// placeholder in a colour of its own, its pointer hit area as an outlined rectangle with its name, otherwise
// a small cross. Registered by the engine as the Draw phase kPhaseName, which submits only while the engine
// has a renderer.
#include <string_view>

namespace engine {

class Engine;
class DrawList;

class PlaceholderPass {
public:
    static constexpr std::string_view kPhaseName = "placeholders";
    static void Submit(const Engine& engine, DrawList& list);
};

}  // namespace engine
