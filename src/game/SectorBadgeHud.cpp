#include "game/SectorBadgeHud.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/SceneParts.h"
#include "ui/hud/SectorBadgePips.h"
#include "ui/hud/UISectorProgress.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// With the rest of the HUD, below the main tab panel's canvas.
constexpr int kCanvasOrder = 5;
// A slim strip in the bottom right corner, just above the captain command buttons: above it the
// spots' band, to its left the captain's ship and the crew; the top of the screen has no room left
// between the counters, the fever gauge, the progress ring and the UFO's band.
constexpr float kBottom = 222;
constexpr float kEdge = 16;
constexpr float kWidth = 236;
constexpr float kHeight = 40;
constexpr float kIconSize = 36;
constexpr float kPipSize = 14;
constexpr float kPipGap = 8;
constexpr int kPipNum = 5;
const engine::Color kPipDim{1, 1, 1, 0.2f};

}  // namespace

engine::GameObject& BuildSectorBadge() {
    engine::GameObject* canvasObject = engine::GameObject::Create("CanvasSector");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
    FullRect(*canvasObject);
    const kit::Theme& theme = kit::Theme::Default();
    kit::TextStyle number = theme.price;
    number.size = 28;
    number.minSize = 20;
    engine::Ref<engine::GameObject> badge, skeletonObject;
    engine::Ref<zuSystem::zuGlyphTextPanel> text;
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Image>> pips;
    kit::Layout layout(*canvasObject, theme);
    // clang-format off
    layout.Panel("SectorBadge").Anchor(BottomRight).At(-kEdge, kBottom).Size(kWidth, kHeight).Bind(badge)
        .Group("SectorBadgeSkeleton").Anchor(Left).At(8, 0).Size(kIconSize, kIconSize).Bind(skeletonObject)
        .End()
        .Image("SectorPlanet", engine::Color::white()).Anchor(Left).At(8, 0).Size(kIconSize, kIconSize).Bind(icon)
        .Label("SectorNo").Style(number).Anchor(Left).At(kIconSize + 16, 0).Size(72, kHeight - 4).Bind(text);
    for (int k = 0; k < kPipNum; ++k)
        layout.Image("SectorPip" + std::to_string(k + 1), kPipDim).Anchor(Right)
            .At(-10 - static_cast<float>(kPipNum - 1 - k) * (kPipSize + kPipGap), 0).Size(kPipSize, kPipSize)
            .Slot(pips, static_cast<std::size_t>(k));
    layout.End();
    // clang-format on

    // The planet without a placeholder caption: none fits an icon this small.
    icon->sprite = kit::Icons::Get("img_stage_001");
    // Made inactive so the references are in place before the badge's first frame.
    engine::GameObject* go = skeletonObject.get();
    go->SetActive(false);
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    if (!skeleton->SetSkeleton(kSectorBadgeSkeleton))
        engine::Log::Error("the sector badge has no skeleton '", kSectorBadgeSkeleton, "'");
    auto* progress = go->AddComponent<UISectorProgress>();
    progress->m_textSectorNo = text;
    progress->m_iconSector = icon;
    auto* shown = go->AddComponent<SectorBadgePips>();
    shown->m_skeleton = skeleton;
    shown->m_pips = pips;
    shown->m_litColor = theme.price.color;
    shown->m_dimColor = kPipDim;
    go->SetActive(true);
    // Shown only: the battle behind takes every tap.
    for (engine::Image* image : canvasObject->GetComponentsInChildren<engine::Image>(true))
        image->raycastTarget = false;
    return *canvasObject;
}

}  // namespace zuGame
