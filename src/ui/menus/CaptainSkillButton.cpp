/*
 * Adds the level label, the colour of the node's lines and the learnable flag to the button's
 * state changes. ColorRoots reads the state at the moment it is called: On and Off call it before
 * the base class switches, LevelUp and Disable after.
 */
#include "ui/menus/CaptainSkillButton.h"

#include <string>

#include "framework/zuGlyphTextPanel.h"
#include "framework/zuMenuControllerBase.h"

namespace zuGame {

void CaptainSkillButton::Awake() {
    zuButton2::Awake();
    ColorRoots();
    SetInteractable(true);
}

void CaptainSkillButton::On(bool _fit) {
    m_canUnlock = true;
    if (zuSystem::zuGlyphTextPanel* level = m_tlLevelValue.get()) level->SetEnable(true);
    // Coloured by the look it has before the switch, as the tree is drawn.
    ColorRoots();
    zuButton2::On(_fit);
}

void CaptainSkillButton::Off() {
    m_canUnlock = true;
    if (zuSystem::zuGlyphTextPanel* level = m_tlLevelValue.get()) level->SetEnable(false);
    ColorRoots();
    zuButton2::Off();
}

void CaptainSkillButton::Disable() {
    m_canUnlock = false;
    if (zuSystem::zuGlyphTextPanel* level = m_tlLevelValue.get()) level->SetEnable(false);
    zuButton2::Disable();
    ColorRoots();
    // Comes after the base Disable, so the locked node ends up interactable whatever that call
    // sets.
    SetInteractable(true);
}

void CaptainSkillButton::LevelUp(int _level) {
    // Calls the base On directly, so the lines are coloured once, by the new state.
    zuButton2::On();
    ShowLevel(_level);
    ColorRoots();
}

void CaptainSkillButton::ShowLevel(int _level) {
    zuSystem::zuGlyphTextPanel* label = m_tlLevelValue.get();
    if (!label) return;
    // Level 0 or below hides the label instead of printing a number.
    if (_level <= 0) {
        label->SetEnable(false);
        return;
    }
    label->SetEnable(true);
    label->SetLabel("TL_SKILL_LEVEL_VALUE_CUSTOM", {std::to_string(_level)});
}

void CaptainSkillButton::ColorRoots() {
    const engine::Color color =
        state() == State::ON ? engine::Color::white() : zuSystem::zuMenuControllerBase::s_blue_272C43FF;
    for (const engine::Ref<engine::Image>& root : m_imgRoots)
        if (engine::Image* line = root.get()) line->color = color;
}

}  // namespace zuGame
