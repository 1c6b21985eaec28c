// The overlay's template: its canvas with the boot button, the top bar, the main panel with its
// scrolling content and the result line; and the profiler overlay.
#include <string>

#include "debug/zuDebugMenu.h"
#include "debug/zuDebugProfiler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuButton2.h"
#include "framework/zuGameObjectHelper.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuDebug {
namespace {

using enum zuGame::kit::Anchor;
using zuGame::kit::Layout;
using zuGame::kit::Theme;

// Above every menu while closed, so the boot button can always be reached; the button sits on the
// right edge below the HUD's rows and the stage ring.
constexpr int kClosedOrder = 900;
constexpr int kProfilerOrder = 899;
constexpr float kTopHeight = 120;
// Below the HUD's two top rows.
constexpr float kProfilerTop = 350;
constexpr float kCell = 335;
constexpr float kCellHeight = 100;
// The font with both Latin and Japanese glyphs, for the profiler's plain texts.
constexpr const char* kProfilerFont = "WenQuanYiMicroHei";

engine::RichTextLabel* ProfilerLine(engine::GameObject& parent, const std::string& name, float y) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition({12, y});
    rt->SetSizeDelta({440, 40});
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetFont(engine::Resources::Load<engine::Font>(kProfilerFont));
    label->SetFontSize(26);
    label->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    label->raycastTarget = false;
    return label;
}

}  // namespace

engine::GameObject* CreateProfilerOverlay() {
    engine::GameObject* canvas = zuGame::kit::Canvases::Menu("DebugProfiler", kProfilerOrder);
    // Its images and texts take no taps: the game under it plays on.
    // clang-format off
    Layout(*canvas)
        .Image("ProfilerBack", {0, 0, 0, 0.55f}).Anchor(TopLeft).At(0, -kProfilerTop).Size(464, 176)
        .Group("ProfilerLines").Anchor(TopLeft).At(0, -kProfilerTop).Size(464, 176).End();
    // clang-format on
    engine::GameObject* lines = canvas->transform()->Find("ProfilerLines")->gameObject();
    auto* profiler = canvas->AddComponent<zuGame::zuDebugProfiler>();
    profiler->fpsText = ProfilerLine(*lines, "FpsText", -4);
    profiler->memoryText = ProfilerLine(*lines, "MemoryText", -46);
    profiler->residentText = ProfilerLine(*lines, "ResidentText", -88);
    profiler->heapText = ProfilerLine(*lines, "HeapText", -130);
    return canvas;
}

zuDebugMenu* InstallDebugMenu() {
    if (auto* existing = engine::FindObjectOfType<zuDebugMenu>(true)) return existing;
    const Theme& theme = Theme::Default();
    engine::GameObject* canvas = zuGame::kit::Canvases::Menu("DebugCanvas", kClosedOrder);
    engine::DontDestroyOnLoad(canvas);
    canvas->AddComponent<engine::EventSystem>();
    // clang-format off
    Layout(*canvas)
        .Button(zuDebugMenu::kBootButton, "TL_DEBUG_TITLE").Anchor(TopRight).At(-8, -360).Size(150, 88)
        .Panel("MenuMain").Fill().Style(theme.panel).Active(false)
            .ScrollList("DebugList").Fill({20, 20, kTopHeight + 20, 100})
                .Grid("Content", 2, kCell, kCellHeight).Spacing(16).End()
            .End()
            .Label("DebugResult").Anchor(Bottom).At(0, 20).Size(710, 70).Style(theme.detail).Wrap()
        .End()
        .Panel("Top").Anchor(Top).At(0, kTopHeight + 40).Size(750, kTopHeight).Color({0.08f, 0.09f, 0.14f, 0})
            .Label("DebugTitle", "TL_DEBUG_TITLE").Anchor(Left).At(32, 0).Size(400, 88).Style(theme.title)
                .Align(engine::HorizontalAlign::Left)
            .Button(zuDebugMenu::kBackButton, "TL_DEBUG_BACK").Anchor(Right).At(-24, 0).Size(220, 88)
        .End();
    // clang-format on
    // The list's own column gives way to the grid the controls go in, found by its name.
    if (engine::GameObject* column = zuSystem::zuGameObjectHelper::FindGameObject(canvas, "DebugList", true)
                                         ->transform()
                                         ->Find("Content")
                                         ->gameObject())
        column->SetName("DebugListColumn");
    auto* menu = canvas->AddComponent<zuDebugMenu>();
    engine::GameObject* boot = menu->m_bootButton.get();
    engine::GameObject* back =
        zuSystem::zuGameObjectHelper::FindGameObject(canvas, zuDebugMenu::kBackButton, true);
    engine::Ref<zuDebugMenu> ref(menu);
    boot->GetComponent<zuSystem::zuButton2>()->AddClickButtonEvent([ref](engine::GameObject*) {
        if (ref) ref->OpenMenu();
    });
    back->GetComponent<zuSystem::zuButton2>()->AddClickButtonEvent([ref](engine::GameObject*) {
        if (ref) ref->Back();
    });
    return menu;
}

}  // namespace zuDebug
