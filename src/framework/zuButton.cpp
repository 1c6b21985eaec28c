/*
 * Maps three states to a tappable flag and a sprite. On, Off and Disable go through SetState,
 * which calls UpdateButton only when the state differs; a click reaches the stored action through
 * a listener on onClick.
 */
#include "framework/zuButton.h"

#include <utility>

#include "framework/zuGameObjectHelper.h"

namespace zuSystem {
namespace {

void ShowIcon(const std::optional<zuButton::IconData>& icon, bool show) {
    if (!icon) return;
    if (engine::Image* image = icon->iconImage.get())
        zuGameObjectHelper::SafeSetActive(image->gameObject(), show);
}

}  // namespace

void zuButton::Awake() {
    if (!m_btnImage) m_btnImage = GetComponent<engine::Image>();
}

void zuButton::SetState(State _state) {
    // m_state starts as OFF, so an Off before any other change draws nothing; a direct
    // UpdateButton call does.
    if (m_state == _state) return;
    m_state = _state;
    UpdateButton();
}

void zuButton::On() {
    SetState(State::ON);
}
void zuButton::Off() {
    SetState(State::OFF);
}
void zuButton::Disable() {
    SetState(State::DISABLE);
}

void zuButton::UpdateButton() {
    SetInteractable(m_state != State::DISABLE);
    const std::shared_ptr<engine::Sprite>& sprite = m_state == State::ON    ? m_onSprite
                                                    : m_state == State::OFF ? m_offSprite
                                                                            : m_disableSprite;
    if (engine::Image* image = m_btnImage.get(); image && sprite) image->sprite = sprite;
}

void zuButton::AddClickButtonEvent(Action _action) {
    customOnlickAction = std::move(_action);
    // Drops listeners added elsewhere too, so setting an action again replaces the old one instead
    // of clicking twice.
    onClick.RemoveAllListeners();
    // The Ref is checked at click time, so the listener does nothing once it reads empty.
    onClick.AddListener([self = engine::Ref<zuButton>(this)] {
        if (zuButton* button = self.get()) button->OnClick();
    });
}

void zuButton::OnClick() {
    if (customOnlickAction) customOnlickAction(gameObject());
}

void zuButton::EnableNew() {
    ShowIcon(m_newIconData, true);
}
void zuButton::DisableNew() {
    ShowIcon(m_newIconData, false);
}
void zuButton::EnableSubIcon() {
    ShowIcon(m_subIconData, true);
}
void zuButton::DisableSubIcon() {
    ShowIcon(m_subIconData, false);
}

}  // namespace zuSystem
