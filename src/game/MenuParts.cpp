/*
 * Builds two small pieces for menu layouts: a canvas paired with the raycaster its buttons need,
 * and a panel that serves as a button with its caption nested inside.
 */
#include "game/MenuParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRaycaster.h"

namespace zuGame {

void AddTapCanvas(engine::GameObject& _go, int _order) {
    _go.AddComponent<engine::Canvas>()->sortingOrder = _order;
    _go.AddComponent<engine::CanvasRaycaster>();
}

zuSystem::zuButton2* CaptionButton(kit::Layout& _layout, const std::string& _name, const std::string& _key,
                                   const kit::ButtonStyle& _style, kit::Anchor _anchor, engine::Vector2 _at,
                                   engine::Vector2 _size, engine::Ref<zuSystem::zuGlyphTextPanel>* _caption) {
    zuSystem::zuButton2* button = nullptr;
    // clang-format off
    _layout.Panel(_name).Add(button).Style(_style).Anchor(_anchor).At(_at.x, _at.y).Size(_size.x, _size.y)
        .Label("Caption", _key).Style(_style.caption).Fill({8, 8, 0, 0}).Align(engine::HorizontalAlign::Center);
    // clang-format on
    if (_caption) _layout.Bind(*_caption);
    // Closes the button's panel so the caller's next element becomes its sibling; binding has to
    // come before this, while the caption is the last element made.
    _layout.End();
    return button;
}

}  // namespace zuGame
