#pragma once
// The loading screen's controller: the one loading icon over the start-up cover. The icon stays
// hidden from creation until the start-up shows it for a returning player; the screen never hides
// it itself, as it goes away with the loading screen.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace zuGame {

class LoadingMenuController final : public engine::Behaviour {
public:
    // Editor-set.
    engine::Ref<engine::Image> m_icon;

    void Awake() override;

    void Show();
    void Hide();
    // Steps of the start-up that need nothing of the screen.
    void On() {}
    void Off() {}
};

}  // namespace zuGame
