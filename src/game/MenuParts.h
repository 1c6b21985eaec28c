#pragma once
// Small steps the menu templates share: a canvas that takes taps, a tap bound to a member of the
// screen's controller, and a captioned button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/zuButton2.h"
#include "framework/zuGlyphTextPanel.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

namespace zuGame {

// A canvas of sort order `_order` with the raycaster its buttons need.
void AddTapCanvas(engine::GameObject& _go, int _order);

// A click on `_button` runs `_handler` on `_owner` while the owner lives.
template <class Owner>
void OnTap(zuSystem::zuButton2* _button, Owner* _owner, void (Owner::*_handler)()) {
    if (!_button) return;
    const engine::Ref<Owner> self(_owner);
    _button->AddClickButtonEvent([self, _handler](engine::GameObject*) {
        if (Owner* owner = self.get()) (owner->*_handler)();
    });
}

// A button drawn as a panel of the style with its caption over it, handed back; `_caption`, when
// given, is bound to the caption.
zuSystem::zuButton2* CaptionButton(kit::Layout& _layout, const std::string& _name, const std::string& _key,
                                   const kit::ButtonStyle& _style, kit::Anchor _anchor, engine::Vector2 _at,
                                   engine::Vector2 _size, engine::Ref<zuSystem::zuGlyphTextPanel>* _caption);

}  // namespace zuGame
