// The overlay's template: its canvas with the boot button, the top bar, the main panel with its
// scrolling content and the result line; the clock panel; and the profiler overlay.
#include <string>

#include "debug/DebugMenuServices.h"
#include "debug/zuDebugGameTime.h"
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
#include "engine/ui/Toggle.h"
#include "framework/zuButton2.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuMenuControllerBase.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuDebug {
namespace {

using enum zuGame::kit::Anchor;
using zuGame::kit::Layout;
using zuGame::kit::Theme;

// While closed, above the menus, so the boot button can be reached beside them, and below the
// shared dialog (kMenuCanvasOrder + 50), which covers it. The button sits in the HUD's third row,
// right of the costume button, below the buff strip, left of the stage ring and above the UFO's
// band. The clock panel shares that place among the canvases.
constexpr int kClosedOrder = zuSystem::zuMenuControllerBase::kMenuCanvasOrder + 49;
constexpr int kGameTimeOrder = kClosedOrder;
constexpr int kProfilerOrder = 899;
constexpr float kTopHeight = 120;
// Below the HUD's two top rows.
constexpr float kProfilerTop = 350;
// The clock panel: on the left below the UFO's band and clear of the enemy at the centre; only its
// hide button takes taps.
constexpr float kGameTimeTop = 586;
constexpr float kGameTimeWidth = 250;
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

// The clock panel on its own canvas, hidden until the overlay shows it.
engine::GameObject* CreateGameTimePanel() {
    const Theme& theme = Theme::Default();
    engine::GameObject* canvas = zuGame::kit::Canvases::Menu("DebugGameTime", kGameTimeOrder);
    engine::DontDestroyOnLoad(canvas);
    auto* panel = canvas->AddComponent<zuDebugGameTime>();
    // clang-format off
    Layout(*canvas)
        .Panel("GameTimePanel").Anchor(TopLeft).At(0, -kGameTimeTop).Size(kGameTimeWidth, 156)
            .Color({0, 0, 0, 0.6f})
            .Label("GameBootTimeText").Anchor(TopLeft).At(8, -4).Size(kGameTimeWidth - 16, 34).Style(theme.detail)
                .Bind(panel->m_textGameBootTime)
            .Label("GameTimeText").Anchor(TopLeft).At(8, -38).Size(kGameTimeWidth - 16, 34).Style(theme.detail)
                .Bind(panel->m_textGameTime)
            .Group("NetworkBox").Anchor(TopLeft).At(8, -78).Size(28, 28)
                .Image("BoxBack", {0.1f, 0.1f, 0.14f, 1}).Fill()
                .Image("Checkmark", {1.0f, 0.87f, 0.18f, 1}).Fill({6, 6, 6, 6})
            .End()
            .Label("NetworkLabel", "TL_DEBUG_NETWORK_TIME").Anchor(TopLeft).At(44, -74).Size(kGameTimeWidth - 52, 36)
                .Style(theme.detail)
            .Button(zuDebugMenu::kGameTimeHideButton, "TL_DEBUG_HIDE").Style(theme.secondary).Anchor(BottomRight)
                .At(-6, 6).Size(132, 40)
        .End();
    // clang-format on
    engine::GameObject* hide =
        zuSystem::zuGameObjectHelper::FindGameObject(canvas, zuDebugMenu::kGameTimeHideButton, true);
    for (auto* image : canvas->GetComponentsInChildren<engine::Image>(true))
        if (!image->transform()->IsChildOf(hide->transform())) image->raycastTarget = false;
    for (auto* label : canvas->GetComponentsInChildren<engine::RichTextLabel>(true))
        if (!label->transform()->IsChildOf(hide->transform())) label->raycastTarget = false;
    engine::GameObject* box = zuSystem::zuGameObjectHelper::FindGameObject(canvas, "NetworkBox", true);
    // It only shows the clock's state: a tap changes nothing.
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->checkmark = zuSystem::zuGameObjectHelper::FindGameObject(box, "Checkmark", true);
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
    panel->m_toggleUseNetwork = toggle;
    engine::Ref<zuDebugGameTime> ref(panel);
    hide->GetComponent<zuSystem::zuButton2>()->AddClickButtonEvent([ref](engine::GameObject*) {
        if (ref) ref->OnHideButton();
    });
    canvas->SetActive(false);
    return canvas;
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
    if (auto* existing = engine::FindObjectOfType<zuDebugMenu>(true)) {
        InstallDebugServices(*existing);
        return existing;
    }
    const Theme& theme = Theme::Default();
    engine::GameObject* canvas = zuGame::kit::Canvases::Menu("DebugCanvas", kClosedOrder);
    engine::DontDestroyOnLoad(canvas);
    canvas->AddComponent<engine::EventSystem>();
    // clang-format off
    Layout(*canvas)
        .Button(zuDebugMenu::kBootButton, "TL_DEBUG_TITLE").Anchor(TopLeft).At(190, -256).Size(150, 80)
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
    menu->debugGameTimeMenu = CreateGameTimePanel();
    InstallDebugServices(*menu);
    return menu;
}

}  // namespace zuDebug
