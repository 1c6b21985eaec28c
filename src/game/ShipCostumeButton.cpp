#include "game/ShipCostumeButton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "ui/hud/ShipCostumeManager.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;

// Below the main tab panel's canvas (10), so an open page covers the button. It stands at the
// left under the top band, above where tap items come to rest and the UFO hovers and clear of the crew
// and the spots, so it never takes a tap meant for them.
constexpr int kCanvasOrder = 5;
constexpr int kIconSize = 36;
// Under the row of small buttons, a thumb's size, with the shop figure to its right.
constexpr float kTopInset = 216;
constexpr float kSize = 88;

struct CostumeRow {
    const char* skin;
    PurchaseItemType item;
    const char* icon;
};
constexpr std::array<CostumeRow, 3> kRows = {
    {{"skin_00", PurchaseItemType::None, nullptr},
     {"skin_01", PurchaseItemType::Ship_TypeA, "img_ship_costume_001"},
     {"skin_02", PurchaseItemType::Ship_TypeB, "img_ship_costume_002"}}};

// The worn costume's icon in its own colour; the others the same shape dimmed.
struct CostumeSprites {
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;
};
const CostumeSprites& SpritesOf(std::size_t row) {
    static const std::array<CostumeSprites, kRows.size()> sprites = [] {
        std::array<CostumeSprites, kRows.size()> made;
        for (std::size_t i = 1; i < kRows.size(); ++i) {
            const std::string name = kRows[i].icon;
            made[i].on = kit::Icons::Get(name);
            // The same picture at a third of its brightness, painted when first drawn.
            const std::shared_ptr<engine::Sprite> on = made[i].on;
            made[i].off = std::make_shared<engine::Sprite>(
                name + "_off", on->width(), on->height(), on->placeholderColor(), [on] {
                    std::vector<std::uint8_t> pixels = on->pixels();
                    for (std::size_t p = 0; p < pixels.size(); ++p)
                        if (p % 4 != 3) pixels[p] = static_cast<std::uint8_t>(pixels[p] / 3);
                    return pixels;
                });
        }
        return made;
    }();
    return sprites[row];
}

}  // namespace

engine::GameObject& BuildShipCostumeButton(engine::SkeletonAnimation* _motherShip) {
    engine::GameObject* canvas = kit::Canvases::Hud("CanvasShipCostume", kCanvasOrder);
    const kit::Theme& theme = kit::Theme::Default();
    engine::Ref<zuSystem::zuButton2> button;
    engine::Ref<engine::GameObject> icons;
    // clang-format off
    kit::Layout(*canvas)
        .Button("ColorChangeButton").Style(theme.secondary).Anchor(TopLeft).At(16, -kTopInset).Size(kSize, kSize).Bind(button);
    // clang-format on
    engine::GameObject& buttonObject = *button->gameObject();
    // Made inactive so the rows are in place before the manager's creation step.
    buttonObject.SetActive(false);
    // clang-format off
    kit::Layout(buttonObject)
        .Row("CostumeIcons").Fill().Spacing(theme.smallSpacing).ChildAlignment(0.5f, 0.5f).Bind(icons)
            .Image("Costume1", engine::Color::white()).Size(kIconSize, kIconSize)
            .Image("Costume2", engine::Color::white()).Size(kIconSize, kIconSize)
        .End();
    // clang-format on
    auto* manager = buttonObject.AddComponent<ShipCostumeManager>();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        ShipCostumeManager::Data row;
        row.skinName = kRows[i].skin;
        row.itemType = kRows[i].item;
        if (i > 0) {
            row.image = icons->transform()
                            ->GetChild(static_cast<int>(i - 1))
                            ->gameObject()
                            ->GetComponent<engine::Image>();
            row.spriteOn = SpritesOf(i).on;
            row.spriteOff = SpritesOf(i).off;
        }
        manager->m_data.push_back(std::move(row));
    }
    manager->m_shipAnimation = _motherShip;
    const engine::Ref<ShipCostumeManager> self(manager);
    button->m_OnClick.AddListener([self] {
        if (ShipCostumeManager* m = self.get()) m->OnColorChangeButon();
    });
    buttonObject.SetActive(true);
    return *canvas;
}

}  // namespace zuGame
