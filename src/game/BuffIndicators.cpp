#include "game/BuffIndicators.h"

#include <array>
#include <cstring>
#include <string>

#include "characters/buff/GameBuffManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/SceneParts.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// With the rest of the HUD, below the main tab panel's canvas.
constexpr int kCanvasOrder = 5;
// The strip between the row of small buttons and the fever gauge, right of the costume button and
// left of the progress ring: below it the UFO's band, the tap items, the spots and the crew leave no
// room.
constexpr float kLeft = 178;
constexpr float kTop = 216;
constexpr float kCellSize = 32;
constexpr float kIconSize = 28;
constexpr float kGap = 4;

// In BuffType order.
constexpr std::array<const char*, GameBuffManager::kBuffNum> kIcons = {
    "img_buff_attack_up",   "img_buff_critical_up", "img_buff_speed_up",
    "img_buff_crew_up",     "img_buff_mineral_up",  "img_buff_energy_up",
    "img_buff_cooldown_up", "img_buff_enemy_weak",  "img_buff_enemy_fewer"};

}  // namespace

engine::GameObject& BuildBuffIndicators() {
    engine::GameObject* canvasObject = engine::GameObject::Create("CanvasBuff");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kCanvasOrder;
    FullRect(*canvasObject);

    // Made inactive so the indicators are in place before the manager's creation step.
    engine::GameObject* managerObject = Child("GameBuffManager", *canvasObject);
    managerObject->SetActive(false);
    FullRect(*managerObject);
    auto* manager = managerObject->AddComponent<GameBuffManager>();
    const kit::Theme& theme = kit::Theme::Default();
    kit::Layout layout(*managerObject, theme);
    // Only the running kinds are shown, packed from the left in BuffType order.
    // clang-format off
    layout.Group("Buffs").Anchor(TopLeft).At(kLeft, -kTop)
        .Size(GameBuffManager::kBuffNum * (kCellSize + kGap) - kGap, kCellSize)
        .Row("BuffRow").Spacing(kGap).ChildAlignment(0, 0.5f);
    // clang-format on
    for (const char* icon : kIcons) {
        engine::Ref<engine::GameObject> cell;
        engine::Ref<engine::Image> image;
        // clang-format off
        layout.Panel(std::string("Buff_") + (icon + std::strlen("img_buff_"))).Size(kCellSize, kCellSize)
            .Bind(cell)
            .Image("Icon", engine::Color::white()).Anchor(Center).Size(kIconSize, kIconSize).Bind(image)
        .End();
        // clang-format on
        // The kind's picture without a placeholder caption: none fits an icon this small.
        image->sprite = kit::Icons::Get(icon);
        manager->m_goBuffs.push_back(cell);
    }
    layout.End().End();
    // Shown only: the battle behind takes every tap.
    for (engine::Image* image : canvasObject->GetComponentsInChildren<engine::Image>(true))
        image->raycastTarget = false;
    managerObject->SetActive(true);
    return *canvasObject;
}

}  // namespace zuGame
