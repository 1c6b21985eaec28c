#pragma once
// The plain UI button: a tap (down and up on it) raises onClick while it is interactable, active and
// enabled. Its look is its image's; widgets that change looks by state derive from it.
#include "engine/core/Behaviour.h"
#include "engine/core/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
public:
    UIEvent onClick;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    void OnPointerClick(PointerEventData& data) override {
        if (m_interactable && isActiveAndEnabled()) onClick.Invoke();
    }

private:
    bool m_interactable = true;
};

}  // namespace engine
