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
// Two columns at the screen's edges, between the HUD's top pieces and the crew's top row: the
// middle of the screen below the UFOs' band is where the drops come to rest and the crew stands.
constexpr float kSize = 88;
constexpr float kGap = 6;
// Clear of the drops that fly farthest out to either side.
constexpr float kEdge = 12;
// Below the costume button on the left, below the progress ring and boss button on the right.
constexpr float kLeftTop = 302;
constexpr float kRightTop = 372;
constexpr float kBadgeSize = 30;

// One button with its caption and, for the rewards, a badge in the top right corner.
void TopButton(kit::Layout& _layout, const std::string& _name, const char* _caption, bool _left, int _row,
               engine::Ref<zuButton2>& _bind, bool _badge = true) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle caption = theme.detail;
    caption.align = engine::HorizontalAlign::Center;
    caption.minSize = 14;
    zuButton2* button = nullptr;
    engine::Ref<engine::Image> badge;
    // clang-format off
    _layout.Panel(_name).Add(button).Style(theme.secondary).Anchor(_left ? TopLeft : TopRight)
            .At(_left ? kEdge : -kEdge, -((_left ? kLeftTop : kRightTop) + static_cast<float>(_row) * (kSize + kGap))).Size(kSize, kSize)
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
    TopButton(layout, "PresentButton", "TL_HUD_TOP_PRESENT", true, 0, receiver->m_presentButton);
    TopButton(layout, "AutoMineralButton", "TL_HUD_TOP_COMEBACK", true, 1, receiver->m_autoMineralButton);
    // The shop button stands by the shop figure, which opens the same shop.
    TopButton(layout, "ShopButton", "TL_HUD_TOP_SHOP", true, 2, shop, false);
    TopButton(layout, "OptionButton", "TL_HUD_TOP_OPTION", false, 0, receiver->m_optionButton, false);
    TopButton(layout, "HudShareButton", "TL_HUD_TOP_SHARE", false, 1, receiver->m_shareButton, false);
    TopButton(layout, "BatteryBonusButton", "TL_HUD_TOP_BATTERY", false, 2, receiver->m_batteryButton);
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
