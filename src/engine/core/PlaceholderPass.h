#pragma once
// The frame's fallback visuals: an active world object that takes taps but shows nothing of its own
// (no component that shows itself: a draw source, a UI rectangle, a camera; Component.h) has its
// pointer hit area drawn as an outlined rectangle with its name, in a colour of its own, so it can still
// be found and tapped. Objects with neither (managers, parents, plain colliders) draw nothing.
// Registered by the engine as the Draw phase kPhaseName, which submits only while the engine has a
// renderer.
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
