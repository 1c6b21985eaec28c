#pragma once
// A screen-space canvas with its raycaster, and helpers that place image elements on it in
// reference-screen pixels (the engine screen is the reference screen, so they are screen pixels).
#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UiFixture : public EngineFixture {
protected:
    engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = order;
        go->AddComponent<engine::CanvasRaycaster>();
        return canvas;
    }
    // An image of `size` whose centre is `centre` pixels from the parent's lower-left corner.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                                engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        go->AddComponent<engine::Image>();
        return go;
    }
};
