#pragma once
// A screen canvas for the widgets, buttons that count their clicks, and pointer gestures stepped
// in 10-millisecond frames.
#include <string>

#include "engine/core/PointerInput.h"
#include "engine/ui/UiFixture.h"
#include "framework/zuButton2.h"

class WidgetFixture : public UiFixture {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("canvas");
    }
    // A 100 x 100 button centred at `centre` of its parent; `clicks` counts its click events.
    template <class T = zuSystem::zuButton2>
    T* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 centre, int& clicks) {
        engine::GameObject* go = Element(name, parent, centre, {100, 100});
        T* button = go->AddComponent<T>();
        button->m_OnClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    engine::PointerInput& input() { return engine->pointerInput(); }
    // Steps frames for `seconds` of unscaled time.
    void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    static float Scale(const zuSystem::zuButton2* button) { return button->transform()->localScale().x; }

    engine::Canvas* canvas = nullptr;
};
