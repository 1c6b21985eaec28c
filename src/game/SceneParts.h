#pragma once
// Small steps the code-built scenes and templates share.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace zuGame {

// A new object under `parent`, keeping its local placement.
inline engine::GameObject* Child(const std::string& name, engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    return go;
}

// A rectangle stretched over the whole of its parent rectangle.
inline engine::RectTransform* FullRect(engine::GameObject& go) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace zuGame
