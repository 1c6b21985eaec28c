#pragma once
// The debug overlay's clock panel: the game clock's boot time and current time, and whether the
// clock counts network time, read again every frame; its hide button turns the panel off in the
// overlay as well.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/zuGlyphTextPanel.h"

namespace zuDebug {

class zuDebugGameTime : public engine::Behaviour {
public:
    // Set by the overlay's template.
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textGameBootTime;
    engine::Ref<zuSystem::zuGlyphTextPanel> m_textGameTime;
    engine::Ref<engine::Toggle> m_toggleUseNetwork;

    void OnHideButton();

protected:
    void Update() override;
};

}  // namespace zuDebug
