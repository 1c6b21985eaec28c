#include "game/SectorBadgeHud.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/SceneParts.h"
#include "game/SkeletonOverRect.h"
#include "ui/hud/SectorBadgePips.h"
#include "ui/hud/UISectorProgress.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// Under the main tab panel's background (6), front included, so an open page covers all of it; the
// planet and the stage positions draw over the badge's skeleton, which draws over the badge.
constexpr int kCanvasOrder = 4;
constexpr int kFrontOrder = kCanvasOrder + 1;
// A slim strip in the bottom right corner, just above the captain command buttons: above it the
// spots' band, to its left the captain's ship and the crew; the top of the screen has no room left
// between the counters, the fever gauge, the progress ring and the UFO's band.
constexpr float kBottom = 222;
constexpr float kEdge = 16;
constexpr float kWidth = 236;
constexpr float kHeight = 40;
constexpr float kNumberWidth = 72;
// The track of the five stage positions, right of the number: one skeleton unit from one to the next.
constexpr float kTrackLeft = kNumberWidth + 20;
constexpr float kTrackWidth = kWidth - kTrackLeft - 8;
constexpr float kStagePitch = 28;
constexpr float kIconSize = 30;
constexpr float kPipSize = 12;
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
    engine::Ref<engine::GameObject> badge, track, front;
    engine::Ref<zuSystem::zuGlyphTextPanel> text;
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Image>> pips;
    kit::Layout layout(*canvasObject, theme);
    // clang-format off
    layout.Panel("SectorBadge").Anchor(BottomRight).At(-kEdge, kBottom).Size(kWidth, kHeight).Bind(badge)
        .Label("SectorNo").Style(number).Anchor(Left).At(8, 0).Size(kNumberWidth, kHeight - 4).Bind(text)
        .Group("SectorTrack").Anchor(Left).At(kTrackLeft, 0).Size(kTrackWidth, kHeight).Bind(track)
        .End()
        .Group("SectorBadgeFront").Fill().Bind(front);
    for (int k = 0; k < kPipNum; ++k)
        layout.Image("SectorPip" + std::to_string(k + 1), kPipDim).Anchor(Left)
            .At(kTrackLeft + kTrackWidth / 2 + static_cast<float>(k - kPipNum / 2) * kStagePitch - kPipSize / 2, 0)
            .Size(kPipSize, kPipSize).Slot(pips, static_cast<std::size_t>(k));
    layout.Image("SectorPlanet", engine::Color::white()).Anchor(Left).At(kTrackLeft, 0).Size(kIconSize, kIconSize)
            .Bind(icon)
        .End()
    .End();
    // clang-format on
    front->AddComponent<engine::Canvas>()->sortingOrder = kFrontOrder;

    // The planet without a placeholder caption: none fits an icon this small.
    icon->sprite = kit::Icons::Get("img_stage_001");
    // Made inactive so the references are in place before the badge's first frame. Placed before the
    // badge reads its planet's bone.
    engine::GameObject* go = Child("SectorBadgeSkeleton", *track);
    go->SetActive(false);
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    if (!skeleton->SetSkeleton(kSectorBadgeSkeleton))
        engine::Log::Error("the sector badge has no skeleton '", kSectorBadgeSkeleton, "'");
    // In front of the badge's own canvas.
    skeleton->SetSortingOrder(1);
    auto* placed = go->AddComponent<SkeletonOverRect>();
    placed->m_area = track->GetComponent<engine::RectTransform>();
    placed->m_skeleton = skeleton;
    placed->m_pixelsPerUnit = kStagePitch;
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
