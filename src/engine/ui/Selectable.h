#pragma once
// A control the keyboard can reach: the event system keeps one selected control, moves the
// selection along each control's explicit links (up and down) and hands it the other keys of the
// frame. A selected control shows its highlight object, when it has one.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Selectable : public Behaviour {
public:
    enum class NavigationMode { None, Explicit };
    struct Navigation {
        NavigationMode mode = NavigationMode::None;
        Ref<Selectable> selectOnUp;
        Ref<Selectable> selectOnDown;
    };
    enum class MoveDirection { Left, Right };

    Navigation navigation;
    // Shown while the control is selected.
    Ref<GameObject> highlight;
    // Raised by the Return key while selected, unless the control takes it itself.
    UIEvent onSubmit;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

    virtual void OnSubmit() {
        if (m_interactable) onSubmit.Invoke();
    }
    // The left and right keys (a slider steps).
    virtual void OnMove(MoveDirection) {}
    void OnSelect() { ShowHighlight(true); }
    void OnDeselect() { ShowHighlight(false); }

private:
    void ShowHighlight(bool shown) {
        if (highlight && highlight->activeSelf() != shown) highlight->SetActive(shown);
    }
    bool m_interactable = true;
};

}  // namespace engine
