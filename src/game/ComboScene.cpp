#include "game/ComboScene.h"

#include <string>
#include <vector>

#include "characters/combo/CrewComboAttack.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/zuUIColorChanger.h"
#include "game/SceneParts.h"
#include "rules/GRStage.h"
#include "ui/hud/UIComboFeverInfo.h"
#include "ui/hud/UITapFeverManager.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// Enough for a full team (three members and the ship) of one kind, and for the fever's bubbles.
constexpr int kBubblesPerKind = 4;
// In front of the crew (110) and the projectiles (120).
constexpr int kBubbleSortingOrder = 130;
// Below the main tab panel's canvas (10), and in front of the effects other HUD pieces play over
// themselves (the boost indicators' beside it draw at 6), so every effect passes under the panel as
// the damage numbers do. No open page reaches up to it.
constexpr int kGaugeCanvasOrder = 7;
// Beside the costume button, under the buff strip.
constexpr float kGaugeTop = 252;
// Beside the costume button, left of the progress ring.
constexpr float kGaugeLeft = 180;
constexpr float kGaugeWidth = 300;
constexpr float kGaugeHeight = 88;
constexpr float kBarHeight = 22;

std::vector<engine::Ref<engine::SkeletonAnimation>> Bubbles(engine::GameObject& _parent,
                                                            const std::string& _kind, engine::Color _tint) {
    std::vector<engine::Ref<engine::SkeletonAnimation>> bubbles;
    for (int i = 0; i < kBubblesPerKind; ++i) {
        engine::GameObject* go = Child("ComboBubble" + _kind + std::to_string(i), _parent);
        auto* bubble = go->AddComponent<engine::SkeletonAnimation>();
        if (!bubble->SetSkeleton(kComboBubbleSkeleton))
            engine::Log::Error("crew combo: no skeleton '", kComboBubbleSkeleton, "'");
        bubble->SetColor(_tint);
        bubble->SetSortingOrder(kBubbleSortingOrder);
        go->SetActive(false);
        bubbles.push_back(bubble);
    }
    return bubbles;
}

// "OnFever" and "OffFever": the frame lights up for the fever and settles after it.
engine::Animator* FrameAnimator(engine::GameObject& _frame) {
    auto* animator = _frame.AddComponent<engine::Animator>();
    animator->AddState({"idle", 0, {}, ""});
    animator->AddState({"fever", 0, {}, ""});
    animator->AddTrigger("OnFever", "fever");
    animator->AddTrigger("OffFever", "idle");
    return animator;
}

}  // namespace

CrewComboAttack& BuildCrewCombo() {
    // Made inactive so the bubbles are in place before the manager's creation step.
    engine::GameObject* root = engine::GameObject::Create("CrewComboAttack");
    root->SetActive(false);
    auto* combo = root->AddComponent<CrewComboAttack>();
    combo->m_aniComboMelee = Bubbles(*root, "Melee", {1, 0.55f, 0.45f, 1});
    combo->m_aniComboRanged = Bubbles(*root, "Ranged", {1, 0.9f, 0.45f, 1});
    combo->m_aniComboSpecial = Bubbles(*root, "Special", {0.75f, 0.55f, 1, 1});
    root->SetActive(true);

    // The tap fever's sparkle stands where the enemy does.
    engine::GameObject* tapFever = engine::GameObject::Create("UITapFeverManager");
    engine::GameObject* sparkle = Child("vfx_tap_fever", *tapFever);
    const engine::Vector3 enemy = GRStage::spawnEnemyPos();
    sparkle->transform()->SetPosition({enemy.x, enemy.y, 0});
    auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
    particles->SetEffect("vfx_tap_fever");
    tapFever->AddComponent<UITapFeverManager>()->m_particleTapFever = particles;
    return *combo;
}

void BuildComboFeverGauge() {
    engine::GameObject* canvasObject = kit::Canvases::Hud("CanvasComboFever", kGaugeCanvasOrder);
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<engine::GameObject> panel, frame;
    engine::Ref<engine::Image> collected, trailing;
    constexpr float kBarWidth = kGaugeWidth - 24;
    // clang-format off
    kit::Layout(*canvasObject, theme)
        .Panel("ComboFeverInfo").Anchor(TopLeft).At(kGaugeLeft, -kGaugeTop).Size(kGaugeWidth, kGaugeHeight)
                .Bind(panel)
            .Image("ComboFrame", theme.panel.edge).Anchor(Bottom).At(0, 12).Size(kBarWidth + 8, kBarHeight + 8)
                .Bind(frame)
            .Image("ComboFeverTrail", {0.55f, 0.4f, 0.75f, 1}).Anchor(Bottom).At(0, 16).Size(kBarWidth, kBarHeight)
                .Bind(trailing)
            .Image("ComboFeverGauge", {1, 0.5f, 0.85f, 1}).Anchor(Bottom).At(0, 16).Size(kBarWidth, kBarHeight)
                .Bind(collected)
            .Label("ComboFeverCaption", "TL_HUD_COMBO_FEVER").Style(theme.caption).Anchor(Top).At(0, -6)
                .Size(kBarWidth, 40)
        .End();
    // clang-format on
    for (engine::Image* gauge : {collected.get(), trailing.get()}) {
        gauge->type = engine::Image::Type::Filled;
        gauge->fillMethod = engine::FillMethod::Horizontal;
    }
    // The sparkle is a world effect over the gauge's bar, drawn in front of the HUD below the tabs.
    engine::GameObject* sparkle = Child("vfx_combo_fever", *canvasObject);
    const engine::Vector2 screen = engine::Canvas::kReferenceSize;
    const float barX = kGaugeLeft + kGaugeWidth / 2;
    const float barY = kGaugeTop + kGaugeHeight - 16 - kBarHeight / 2;
    sparkle->transform()->SetPosition({(barX - screen.x / 2) / engine::Canvas::kPixelsPerUnit,
                                       (screen.y / 2 - barY) / engine::Canvas::kPixelsPerUnit, 0});
    auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
    particles->SetEffect("vfx_combo_fever");
    particles->SetDrawCanvasOrder(kGaugeCanvasOrder + 1);

    auto* info = panel->AddComponent<UIComboFeverInfo>();
    info->m_canvas = canvasObject->GetComponent<engine::Canvas>();
    info->m_colorChanger = panel->AddComponent<zuSystem::zuUIColorChanger>();
    info->m_progressFever001 = collected;
    info->m_progressFever002 = trailing;
    info->m_particleComboFever = particles;
    info->m_aniComboFrame = FrameAnimator(*frame);
}

}  // namespace zuGame
