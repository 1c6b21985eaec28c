/*
 * Copies the game clock's state into the panel every frame, and turns the panel off through the
 * menu so that both agree.
 */
#include "debug/zuDebugGameTime.h"

#include "debug/zuDebugMenu.h"
#include "engine/core/GameObject.h"
#include "framework/zuGameTime.h"

namespace zuDebug {
namespace {

// Written only when it changed: the texts change once a second.
void Show(zuSystem::zuGlyphTextPanel* text, const std::string& value) {
    if (text && text->label() != value) text->SetLabel(value);
}

}  // namespace

void zuDebugGameTime::Update() {
    if (engine::Toggle* toggle = m_toggleUseNetwork.get())
        toggle->SetIsOnWithoutNotify(zuSystem::zuGameTime::IsNetworkTime());
    Show(m_textGameBootTime.get(), zuSystem::zuGameTime::GameBootTimeText());
    Show(m_textGameTime.get(), zuSystem::zuGameTime::GameTimeText());
}

// The menu is told first, since it keeps its own shown flag; without a menu the panel just hides
// itself.
void zuDebugGameTime::OnHideButton() {
    if (zuDebugMenu* menu = zuDebugMenu::Instance()) {
        menu->showGameTime(false);
        return;
    }
    gameObject()->SetActive(false);
}

}  // namespace zuDebug
