/*
 * Goes through the engine's objects and adds one outlined, labelled item to the draw list for each
 * that has a PointerHitArea and does not show itself. The colour is hashed from the name, so
 * objects of the same name look alike.
 */
#include "engine/core/PlaceholderPass.h"

#include <functional>
#include <string>

#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/PointerHitArea.h"

namespace engine {
namespace {

Color ColourOf(const std::string& name) {
    const std::size_t h = std::hash<std::string>{}(name);
    // Seven hash bits on top of 96 keep a channel within 96 to 223, away from black and white.
    auto channel = [&](int shift) { return static_cast<float>(96 + ((h >> shift) & 0x7F)) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

}  // namespace

void PlaceholderPass::Submit(const Engine& engine, DrawList& list) {
    engine.ForEachObject(false, [&](GameObject* go) {
        if (go->showsItself()) return;
        auto* area = go->GetComponent<PointerHitArea>();
        if (!area) return;
        DrawItem item;
        item.color = ColourOf(go->name());
        const Vector3 p = go->transform()->position();
        const Vector3 scale = go->transform()->lossyScale();
        const float w = area->size.x * scale.x, h = area->size.y * scale.y;
        // The position is the centre, the rect starts at its low corner: x 5 with width 2 gives 4.
        item.rect = {p.x - w / 2, p.y - h / 2, w, h};
        item.outline = true;
        item.orderInLayer = area->sortingOrder;
        item.label = go->name();
        list.Add(item);
    });
}

}  // namespace engine
