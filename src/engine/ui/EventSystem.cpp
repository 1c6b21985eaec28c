/*
 * Keeps one selected control and feeds it the keyboard. Update reads the keys each frame and
 * either moves the selection along a link through SetSelected, or hands the key to the selected
 * control. The current system is shared static state, set on enable and cleared by a static reset.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/PointerInput.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

Ref<EventSystem> s_current;
const bool s_resetRegistered = RegisterStaticReset([] { s_current = nullptr; });

}  // namespace

EventSystem* EventSystem::current() {
    return s_current.get();
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = m_selected.get();
    // Selecting the same control again sends neither callback.
    if (previous == selectable) return;
    if (previous) previous->OnDeselect();
    m_selected = selectable;
    if (selectable) selectable->OnSelect();
}

void EventSystem::OnEnable() {
    (void)s_resetRegistered;
    s_current = this;
}

void EventSystem::OnDisable() {
    // A system that is no longer current must not clear its successor. No earlier system is
    // restored.
    if (s_current.get() == this) s_current = nullptr;
}

void EventSystem::Update() {
    Selectable* selected = m_selected.get();
    // A selection that went inactive takes no keys.
    if (!selected || !selected->isActiveAndEnabled()) return;
    const Selectable::Navigation& nav = selected->navigation;
    if (nav.mode == Selectable::NavigationMode::Explicit) {
        Selectable* next = nullptr;
        if (Input::GetKeyDown(KeyCode::DownArrow)) next = nav.selectOnDown.get();
        // Up wins when both arrows go down in one frame.
        if (Input::GetKeyDown(KeyCode::UpArrow)) next = nav.selectOnUp.get();
        if (next && next->isActiveAndEnabled()) {
            SetSelected(next);
            // The old control gets no other key in the frame the selection moves.
            return;
        }
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) selected->OnMove(Selectable::MoveDirection::Left);
    if (Input::GetKeyDown(KeyCode::RightArrow)) selected->OnMove(Selectable::MoveDirection::Right);
    if (Input::GetKeyDown(KeyCode::Return)) selected->OnSubmit();
}

}  // namespace engine
