#pragma once
// The shop's figure standing on the stage: a tap on it opens the shop.
#include "engine/core/PointerEvents.h"
#include "rig/RigCharacter.h"

namespace zuGame {

class ShopStuff final : public RigCharacter, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace zuGame
