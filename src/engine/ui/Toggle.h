#pragma once
// An on/off switch: a tap (or Return while selected) flips it and raises onValueChanged with the
// new state; its check mark object is shown while it is on.
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<GameObject> checkmark;
    UIValueEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

private:
    void ShowCheckmark();
    bool m_isOn = false;
};

}  // namespace engine
