#pragma once
// The scroll view of the game's lists. A row button pressed when the finger started dragging the
// list can still be tapped: when the drag ends, the view sends a tap to the button under the
// finger, whose own rules (its press still in progress, its click-move limit) decide whether it
// clicks. Drag positions are passed to the listed buttons for their click-move limit. Rows present
// in the content at start have their action button (button 0) listed by themselves.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "framework/zuButton2.h"

namespace zuSystem {

class zuScrollRect : public engine::ScrollRect {
public:
    // Layout-set.
    bool m_autoCollectButtons = true;

    const std::vector<engine::Ref<zuButton2>>& buttons() const { return m_buttons; }
    // Lists the button again when it is already listed.
    void AddButton(zuButton2* _button) { m_buttons.emplace_back(_button); }
    // Removes its first listing.
    void RemoveButton(zuButton2* _button);
    void ClearButton() { m_buttons.clear(); }
    bool checkValidEvent(const engine::PointerEventData& _eventData) const;

    void Start() override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    std::vector<engine::Ref<zuButton2>> m_buttons;
    // Shared scratch list, used within one end-of-drag call on the main thread.
    static inline std::vector<engine::GameObject*> m_raycastResults;
    bool m_checkClickEvent = false;
};

}  // namespace zuSystem
