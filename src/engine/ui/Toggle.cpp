/*
 * Flips a stored flag on a tap or submit and updates the check mark before listeners receive the
 * new value.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // This also ends the recursion when a listener sets the same value again.
    if (m_isOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) SetIsOn(!m_isOn);
}

void Toggle::OnSubmit() {
    if (interactable()) SetIsOn(!m_isOn);
}

void Toggle::ShowCheckmark() {
    if (checkmark && checkmark->activeSelf() != m_isOn) checkmark->SetActive(m_isOn);
}

}  // namespace engine
