/*
 * Builds the battle screen's counters: energy, minerals and batteries along the top, and a damage
 * strip at the bottom left. One layout passes through three builders, each of which adds its
 * panels, then attaches an info component and gives it the texts, images and animators it drives.
 * The wallet builder also creates two trigger objects in the world and hands them to the item
 * manager, placed from the same constants as the icons they lie under. Changing the layout without
 * those constants would part the two.
 */
#include "game/HudCounters.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/zuGlyphTextPanel.h"
#include "game/HudSprites.h"
#include "game/ItemScene.h"
#include "stage/ItemManager.h"
#include "ui/hud/UICharacterInfo.h"
#include "ui/hud/UIEnergyInfo.h"
#include "ui/hud/UIInventoryInfo.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using zuSystem::zuGlyphTextPanel;

// Below the main tab panel's canvas (10); the counters stand in the top band, clear of its pages.
constexpr int kCanvasOrder = 5;
// The top band, in reference units: the energy panel runs from 16 to 306 and, after a gap of 12,
// the mineral panel from 318 to 554. The battery panel takes the last 188 before the right edge
// (172 + 16), so the panels stay apart while the reference width is above 742.
constexpr float kTop = 16;
constexpr float kEdge = 16;
constexpr float kRowHeight = 96;
constexpr float kEnergyWidth = 290;
constexpr float kMineralWidth = 236;
constexpr float kBatteryWidth = 172;
constexpr float kIconSize = 56;
constexpr float kIconInset = 12;
// A counter's hop as a pick-up lands.
constexpr float kBounceSeconds = 0.25f;
constexpr float kBounceHeight = 12;
// A damage-per-second text's smaller hop as its value changes.
constexpr float kUpdateHeight = 6;
// A slim strip in the bottom left corner, just above the captain command buttons and left of the
// sector badge: the row under the counters holds the small buttons. Shown only, so the spots and the
// crew behind it keep their taps.
constexpr float kDpsBottom = 222;
constexpr float kDpsHeight = 44;
constexpr float kDpsWidth = 474;

// Where a counter's icon sits, as a point of the world the pick-ups fly in.
engine::Vector3 WorldOfReference(float _x, float _y) {
    // The input counts from the screen's top left corner with y downwards; the result counts from
    // the centre with y upwards, hence the swapped subtraction for y. The middle of the reference
    // screen gives (0, 0), and its top left corner gives a negative x and a positive y.
    const engine::Vector2 screen = engine::Canvas::kReferenceSize;
    return {(_x - screen.x / 2) / engine::Canvas::kPixelsPerUnit,
            (screen.y / 2 - _y) / engine::Canvas::kPixelsPerUnit, 0};
}

// The world object a pick-up touches on arrival: a trigger over the counter's icon.
engine::GameObject* PickUpTarget(const std::string& _name, float _iconLeft) {
    // Created without a parent, as it belongs to the world and not to the canvas.
    engine::GameObject* go = engine::GameObject::Create(_name);
    go->SetLayer(kPickUpTargetLayer);
    // The icon stands at mid-height in its panel, so its centre is 16 + 96 / 2 = 64 below the top.
    // For minerals the icon's left edge is 330 and its centre 330 + 28 = 358.
    go->transform()->SetPosition(WorldOfReference(_iconLeft + kIconSize / 2, kTop + kRowHeight / 2));
    auto* trigger = go->AddComponent<engine::BoxCollider2D>();
    // Half as large again as the icon: 56 * 1.5 = 84 units, 14 beyond it on each side, converted
    // to world units.
    const float side = kIconSize * 1.5f / engine::Canvas::kPixelsPerUnit;
    trigger->SetSize({side, side});
    trigger->SetIsTrigger(true);
    return go;
}

// "OnGet": the counter hops as a pick-up lands, dips as it comes down and settles at rest.
engine::Animator* GetAnimator(engine::GameObject& _counter) {
    auto* animator = _counter.AddComponent<engine::Animator>();
    animator->AddState({"idle", 0, {}, ""});
    // The keys rise to 12 at 0.08 s, dip to -3 at 0.18 s and return to zero at the end, after
    // which the state goes back to "idle". kBounceSeconds must stay above 0.18, or the last key
    // would no longer come after the dip.
    animator->AddState({"get",
                        kBounceSeconds,
                        {{0, {}}, {0.08f, {0, kBounceHeight, 0}}, {0.18f, {0, -3, 0}}, {kBounceSeconds, {}}},
                        "idle"});
    animator->AddTrigger("OnGet", "get");
    return animator;
}

// "OnUpdate": a damage-per-second text that changed hops, a little less than a counter, and settles.
engine::Animator* UpdateAnimator(engine::GameObject& _text) {
    auto* animator = _text.AddComponent<engine::Animator>();
    animator->AddState({"idle", 0, {}, ""});
    // The same timing as the counter's hop, so the same lower limit on kBounceSeconds holds here.
    animator->AddState({"update",
                        kBounceSeconds,
                        {{0, {}}, {0.08f, {0, kUpdateHeight, 0}}, {0.18f, {0, -2, 0}}, {kBounceSeconds, {}}},
                        "idle"});
    animator->AddTrigger("OnUpdate", "update");
    return animator;
}

// Ring and icon share a centre: 8 + 84 / 2 and 18 + 64 / 2 are both 50. The gauge and its backing
// have the same rectangle, 290 - 108 - 14 = 168 wide, with the backing added first so that it
// shows where the gauge is not filled.
void BuildEnergy(kit::Layout& _layout, const kit::Theme& _theme) {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> ring, icon, gauge;
    engine::Ref<zuGlyphTextPanel> text;
    constexpr float kGaugeLeft = 108;
    constexpr float kGaugeWidth = kEnergyWidth - kGaugeLeft - 14;
    // clang-format off
    _layout
        .Panel("EnergyInfo").Anchor(TopLeft).At(kEdge, -kTop).Size(kEnergyWidth, kRowHeight).Bind(panel)
            .Image("EnergyTimer", engine::Color::white()).Anchor(Left).At(8, 0).Size(84, 84).Bind(ring)
            .Image("EnergyIcon", engine::Color::white()).Anchor(Left).At(18, 0).Size(64, 64).Bind(icon)
            .Image("EnergyGaugeBack", _theme.panel.edge).Anchor(TopLeft).At(kGaugeLeft, -14).Size(kGaugeWidth, 20)
            .Image("EnergyGauge", _theme.price.color).Anchor(TopLeft).At(kGaugeLeft, -14).Size(kGaugeWidth, 20)
                .Bind(gauge)
            .Label("EnergyText").Style(_theme.caption).Anchor(BottomLeft).At(kGaugeLeft, 8).Size(kGaugeWidth, 48)
                .Bind(text)
        .End();
    // clang-format on
    auto* info = panel->AddComponent<UIEnergyInfo>();
    ring->sprite = RingSprite("img_energy_timer", 84, 6);
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // The timer ring starts empty.
    ring->SetFillAmount(0);
    gauge->type = engine::Image::Type::Filled;
    gauge->fillMethod = engine::FillMethod::Horizontal;
    info->m_progressTimer = ring;
    info->m_progressEnergy = gauge;
    info->m_imageIcon = icon;
    info->m_spriteFull = kit::Icons::Get("img_icon_energy_full");
    info->m_spriteRecorver = kit::Icons::Get("img_icon_energy_recover");
    info->m_tlEnergyInfo = text;
}

// Amounts start at 12 + 56 + 8 = 76, after the icon, and end 8 before the panel's edge, which
// leaves 152 for minerals and 88 for batteries.
void BuildWallet(kit::Layout& _layout, const kit::Theme& _theme, ItemManager& _items) {
    engine::Ref<engine::GameObject> mineral, battery;
    engine::Ref<zuGlyphTextPanel> mineralText, batteryText;
    constexpr float kMineralLeft = kEdge + kEnergyWidth + 12;
    constexpr float kAmountLeft = kIconInset + kIconSize + 8;
    // clang-format off
    _layout
        .Panel("MineralCounter").Anchor(TopLeft).At(kMineralLeft, -kTop).Size(kMineralWidth, kRowHeight)
                .Bind(mineral)
            .Icon("MineralIcon", "img_icon_mineral").Anchor(Left).At(kIconInset, 0).Size(kIconSize, kIconSize)
            .Label("MineralAmount").Style(_theme.price).Anchor(Left).At(kAmountLeft, 0)
                .Size(kMineralWidth - kAmountLeft - 8, 56).Bind(mineralText)
        .End()
        .Panel("BatteryCounter").Anchor(TopRight).At(-kEdge, -kTop).Size(kBatteryWidth, kRowHeight).Bind(battery)
            .Icon("BatteryIcon", "img_icon_battery").Anchor(Left).At(kIconInset, 0).Size(kIconSize, kIconSize)
            .Label("BatteryAmount").Style(_theme.price).Anchor(Left).At(kAmountLeft, 0)
                .Size(kBatteryWidth - kAmountLeft - 8, 56).Bind(batteryText)
        .End();
    // clang-format on
    auto* info = mineral->AddComponent<UIInventoryInfo>();
    info->m_textMineral = mineralText;
    info->m_textBattery = batteryText;
    info->m_aniMineral = GetAnimator(*mineral);
    info->m_aniBattery = GetAnimator(*battery);
    // The battery panel is anchored to the right edge, while PickUpTarget counts from the left, so
    // its left side is worked out from the reference width.
    const float batteryLeft = engine::Canvas::kReferenceSize.x - kEdge - kBatteryWidth;
    _items.m_mineralTargetObject = PickUpTarget("MineralTarget", kMineralLeft + kIconInset);
    _items.m_batteryTargetObject = PickUpTarget("BatteryTarget", batteryLeft + kIconInset);
}

// The row just fits: its parts add up to 428, five gaps of 6 add 30 and the padding 4, which makes
// 462 of the 474 available. In height, 44 less the padding leaves the 40 that the icons need.
void BuildDps(kit::Layout& _layout, const kit::Theme& _theme) {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<zuGlyphTextPanel> total, captain, crew;
    // clang-format off
    _layout
        .Panel("DpsInfo").Anchor(BottomLeft).At(kEdge, kDpsBottom).Size(kDpsWidth, kDpsHeight).Bind(panel)
            .Row("DpsRow").Padding(2).Spacing(6).ChildAlignment(0, 0.5f)
                .Label("TotalDpsCaption", "DPS").Style(_theme.caption).Size(66, 38)
                .Label("TotalDps").Style(_theme.price).Size(110, 38).Bind(total)
                .Icon("CaptainDpsIcon", "img_captain_face_000").Size(40, 40)
                .Label("CaptainDps").Style(_theme.detail).Size(86, 36).Bind(captain)
                .Icon("CrewDpsIcon", "img_crew_head_001").Size(40, 40)
                .Label("CrewDps").Style(_theme.detail).Size(86, 36).Bind(crew)
            .End()
        .End();
    // clang-format on
    for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>(true))
        image->raycastTarget = false;
    // Labels are a separate type that the image loop does not reach. Both loops run after the
    // layout, so a part added later would need its own raycastTarget cleared to let taps through.
    for (engine::RichTextLabel* label : panel->GetComponentsInChildren<engine::RichTextLabel>(true))
        label->raycastTarget = false;
    auto* info = panel->AddComponent<UICharacterInfo>();
    info->m_tlTotalDPS = total;
    info->m_tlCaptainDPS = captain;
    info->m_tlCrewDPS = crew;
    // Each text has its own animator, so one value can hop while the others stay still.
    info->m_aniTotalDPS = UpdateAnimator(*total->gameObject());
    info->m_aniCaptainDPS = UpdateAnimator(*captain->gameObject());
    info->m_aniCrewDPS = UpdateAnimator(*crew->gameObject());
}

}  // namespace

// Each builder closes the panels it opens, so the next one starts again at the canvas. `_items`
// must be the manager the pick-ups use, since its two target fields are set here.
engine::GameObject& BuildHudCounters(ItemManager& _items) {
    engine::GameObject* canvas = kit::Canvases::Hud("CanvasHudInfo", kCanvasOrder);
    const kit::Theme& theme = kit::Theme::Default();
    kit::Layout layout(*canvas);
    BuildEnergy(layout, theme);
    BuildWallet(layout, theme, _items);
    BuildDps(layout, theme);
    return *canvas;
}

}  // namespace zuGame
