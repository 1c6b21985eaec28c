/*
 * Finds a UI object by its exact name and queues a tap at its centre; TapAndStep then runs frames
 * so that the tap is handled.
 */
#include "ui/kit/Taps.h"

#include "engine/core/GameObject.h"
#include "engine/core/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace zuGame::kit {

bool Taps::Tap(engine::Engine& engine, const std::string& name, std::string* error) {
    engine::RectTransform* found = nullptr;
    int count = 0;
    engine.ForEachObject(false, [&](engine::GameObject* go) {
        if (go->name() != name || go->IsPendingDestroy()) return;
        if (auto* rt = go->GetComponent<engine::RectTransform>()) {
            found = rt;
            ++count;
        }
    });
    // With several matches found holds just the last one visited, so it is used only when the
    // count is exactly 1.
    if (count != 1) {
        if (error)
            *error = count == 0 ? "no active UI object is named '" + name + "'"
                                : std::to_string(count) + " active UI objects are named '" + name + "'";
        return false;
    }
    // Layout comes before screenRect, or the centre could be that of an outdated rectangle.
    if (auto* canvas = found->gameObject()->GetComponentInParent<engine::Canvas>()) canvas->Layout();
    const engine::Rect r = found->screenRect();
    engine.pointerInput().Tap({r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

bool Taps::TapAndStep(engine::Engine& engine, const std::string& name, float seconds, std::string* error) {
    if (!Tap(engine, name, error)) return false;
    constexpr float kStep = 1.0f / 60;
    // The default 0.3 seconds makes about 18 steps; zero seconds makes none.
    for (float t = 0; t < seconds; t += kStep) engine.Step(kStep);
    return true;
}

}  // namespace zuGame::kit
