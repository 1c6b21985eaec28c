#include "game/TopButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "framework/zuUIColorChanger.h"
#include "ui/hud/GameUIReceiver.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using zuSystem::zuButton2;

// Beside the counters' canvas, below the main tab panel's (10).
constexpr int kCanvasOrder = 6;
// One row under the counters, left of the missions button: below the HUD's top band the drops come
// to rest, the UFOs hover and the crew stands.
constexpr float kSize = 88;
constexpr float kGap = 4;
constexpr float kLeft = 16;
constexpr float kTop = 124;
constexpr float kBadgeSize = 30;

// One button with its caption and, for the rewards, a badge in the top right corner.
void TopButton(kit::Layout& _layout, const std::string& _name, const char* _caption, int _column,
               engine::Ref<zuButton2>& _bind, bool _badge = true) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle caption = theme.detail;
    caption.align = engine::HorizontalAlign::Center;
    caption.minSize = 14;
    zuButton2* button = nullptr;
    engine::Ref<engine::Image> badge;
    // clang-format off
    _layout.Panel(_name).Add(button).Style(theme.secondary).Anchor(TopLeft)
            .At(kLeft + static_cast<float>(_column) * (kSize + kGap), -kTop).Size(kSize, kSize)
            .Bind(_bind)
        .Label("Caption", _caption).Style(caption).Fill({4, 4, 4, 4});
    if (_badge) _layout.Icon("Badge", "img_icon_new").Anchor(TopRight).At(-2, -2).Size(kBadgeSize, kBadgeSize).Bind(badge);
    _layout.End();
    // clang-format on
    if (badge) {
        badge->raycastTarget = false;
        button->m_subIcon = badge;
    }
    button->On();
}

}  // namespace

engine::GameObject& BuildTopButtons() {
    engine::GameObject* canvas = kit::Canvases::Hud("CanvasTopButtons", kCanvasOrder);
    const kit::Theme& theme = kit::Theme::Default();
    auto* receiver = canvas->AddComponent<GameUIReceiver>();
    kit::Layout layout(*canvas, theme);
    engine::Ref<zuButton2> shop;
    TopButton(layout, "PresentButton", "TL_HUD_TOP_PRESENT", 0, receiver->m_presentButton);
    TopButton(layout, "AutoMineralButton", "TL_HUD_TOP_COMEBACK", 1, receiver->m_autoMineralButton);
    TopButton(layout, "BatteryBonusButton", "TL_HUD_TOP_BATTERY", 2, receiver->m_batteryButton);
    TopButton(layout, "OptionButton", "TL_HUD_TOP_OPTION", 3, receiver->m_optionButton, false);
    TopButton(layout, "HudShareButton", "TL_HUD_TOP_SHARE", 4, receiver->m_shareButton, false);
    TopButton(layout, "ShopButton", "TL_HUD_TOP_SHOP", 5, shop, false);
    // The guide hides the shop until the first battery, and fades it in.
    shop->gameObject()->AddComponent<zuSystem::zuUIColorChanger>();
    const engine::Ref<GameUIReceiver> self(receiver);
    const auto bind = [&self](const engine::Ref<zuButton2>& _button, void (GameUIReceiver::*_handler)()) {
        _button->m_OnClick.AddListener([self, _handler] {
            if (GameUIReceiver* r = self.get()) (r->*_handler)();
        });
    };
    bind(receiver->m_autoMineralButton, &GameUIReceiver::OnAutoMineralButton);
    bind(receiver->m_batteryButton, &GameUIReceiver::OnBatteryBonusButton);
    bind(receiver->m_presentButton, &GameUIReceiver::OnPresentButton);
    bind(receiver->m_optionButton, &GameUIReceiver::OnOptionButton);
    bind(receiver->m_shareButton, &GameUIReceiver::OnShareButton);
    bind(shop, &GameUIReceiver::OnShopButton);
    return *canvas;
}

}  // namespace zuGame
