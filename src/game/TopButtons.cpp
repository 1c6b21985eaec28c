#include "game/TopButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/zuButton2.h"
#include "ui/hud/GameUIReceiver.h"
#include "ui/kit/Canvases.h"
#include "ui/kit/Layout.h"

namespace zuGame {
namespace {

using enum kit::Anchor;
using zuSystem::zuButton2;

// Beside the counters' canvas, below the main tab panel's (10).
constexpr int kCanvasOrder = 6;
constexpr float kEdge = 16;
// Below the UFOs' band, above the crew's row.
constexpr float kTop = 596;
constexpr float kSize = 100;
constexpr float kGap = 12;
constexpr float kBadgeSize = 32;

// One button with its caption and, for the rewards, a badge in the top right corner.
void TopButton(kit::Layout& _layout, const std::string& _name, const char* _caption, kit::Anchor _anchor,
               float _x, int _row, engine::Ref<zuButton2>& _bind, bool _badge = true) {
    const kit::Theme& theme = _layout.theme();
    kit::TextStyle caption = theme.detail;
    caption.align = engine::HorizontalAlign::Center;
    caption.minSize = 14;
    const float y = kTop + static_cast<float>(_row) * (kSize + kGap);
    zuButton2* button = nullptr;
    engine::Ref<engine::Image> badge;
    // clang-format off
    _layout.Panel(_name).Add(button).Style(theme.secondary).Anchor(_anchor).At(_x, -y).Size(kSize, kSize)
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
    TopButton(layout, "AutoMineralButton", "TL_HUD_TOP_COMEBACK", TopLeft, kEdge, 1,
              receiver->m_autoMineralButton);
    TopButton(layout, "BatteryBonusButton", "TL_HUD_TOP_BATTERY", TopLeft, kEdge, 2,
              receiver->m_batteryButton);
    TopButton(layout, "PresentButton", "TL_HUD_TOP_PRESENT", TopLeft, kEdge, 0, receiver->m_presentButton);
    TopButton(layout, "OptionButton", "TL_HUD_TOP_OPTION", TopRight, -kEdge, 0, receiver->m_optionButton,
              false);
    TopButton(layout, "ShareButton", "TL_HUD_TOP_SHARE", TopRight, -kEdge, 1, receiver->m_shareButton, false);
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
    return *canvas;
}

}  // namespace zuGame
