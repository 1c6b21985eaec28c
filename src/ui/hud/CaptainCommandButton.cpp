/*
 * Shows one captain command on a button: its energy need, a progress ring and whether it can be
 * used now. Start caches the table row, the accessor and the level, which the update methods then
 * read; OnCommandLevelUp renews the level and the text. UpdateState picks between the available
 * and unavailable looks, and the ChangeState methods apply a look to the images, text and sub
 * parts. CanExecute uses none of the cached values but asks the rules again.
 */
#include "ui/hud/CaptainCommandButton.h"

#include <algorithm>
#include <string>

#include "data/GamedataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/zuGameObjectHelper.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRCaptain.h"

namespace zuGame {

using zuSystem::zuGameObjectHelper;

void CaptainCommandButton::Awake() {
    zuButton2::Awake();
    m_buttonImage = GetComponent<engine::Image>();
}

// The row and the level are fetched before UpdateText, which needs both and otherwise leaves the
// label alone.
void CaptainCommandButton::Start() {
    zuButton2::Start();
    const GDCaptainCommand* table = GamedataManager::GDCaptainCommand();
    m_commandData = table ? table->GetData(m_commandType) : nullptr;
    m_accessor = GRCaptain::GetCaptainCommandData(m_commandType);
    m_commandLevel = GRCaptain::GetCaptainCommandLevel(m_commandType);
    UpdateText();
}

void CaptainCommandButton::UpdateText() {
    if (!m_commandData || m_commandLevel <= 0) return;
    // Levels count from 1 and the array from 0: with two entries, level 2 passes (index 1) and
    // level 3 keeps the old text.
    if (m_commandLevel - 1 >= static_cast<int>(m_commandData->spArray.size())) return;
    if (zuSystem::zuGlyphTextPanel* text = m_textNeedEnergyValue.get())
        text->SetLabel(std::to_string(GRCaptain::CaptainCommandNeedEnergy(*m_commandData, m_commandLevel)));
}

// The ring drains while the effect runs (3 of 12 left gives 0.25) and fills during the cooldown
// (15 of 60 left gives 0.75). With neither running, its fill stays as it was.
void CaptainCommandButton::UpdateRing() {
    engine::Image* ring = m_imageProgress.get();
    if (!ring) return;
    ring->fillClockwise = false;
    // A time of 0 shows a full ring.
    if (m_accessor->executeCommand) {
        const float time = GRCaptain::CaptainCommandEffectTime(*m_commandData);
        ring->SetFillAmount(time > 0 ? std::clamp(m_accessor->remainEffectTime / time, 0.0f, 1.0f) : 1.0f);
    } else if (m_accessor->executeCoolDown) {
        const float time = GRCaptain::CaptainCommandCoolDownTime(*m_commandData);
        ring->SetFillAmount(time > 0 ? std::clamp(1 - m_accessor->remainCooldownTime / time, 0.0f, 1.0f)
                                     : 1.0f);
    }
}

// A command at level 0 returns early, so its look is not changed here. A missing accessor counts
// as idle, and energy equal to the need is enough.
void CaptainCommandButton::UpdateState() {
    if (m_commandLevel <= 0 || !m_commandData) return;
    const bool idle = !m_accessor || (!m_accessor->executeCommand && !m_accessor->executeCoolDown);
    if (idle && GRCaptain::energy() >= GRCaptain::CaptainCommandNeedEnergy(*m_commandData, m_commandLevel))
        ChangeState_ON();
    else
        ChangeState_OFF();
}

bool CaptainCommandButton::CanExecute() const {
    const CaptainCommandAccessor* live = GRCaptain::GetCaptainCommandData(m_commandType);
    // The level comes from the accessor, not from m_commandLevel, so the answer does not wait for
    // OnCommandLevelUp.
    if (!live || live->level <= 0 || live->executeCommand || live->executeCoolDown) return false;
    return GRCaptain::energy() >= static_cast<float>(GRCaptain::CaptainCommandNeedEnergy(m_commandType));
}

void CaptainCommandButton::Tint(engine::Color _base, engine::Color _text) {
    if (engine::Image* image = m_buttonImage.get()) image->color = _base;
    if (engine::Image* ring = m_imageProgress.get()) ring->color = _base;
    if (engine::Image* icon = m_imageIcon.get()) icon->color = _base;
    if (zuSystem::zuGlyphTextPanel* text = m_textNeedEnergyValue.get()) text->SetColor(_text);
}

void CaptainCommandButton::ChangeState_ON() {
    On();
    SetInteractable(true);
    Tint(engine::Color::white(), s_colorTextOn);
    if (engine::GameObject* parts = m_goSubParts.get()) zuGameObjectHelper::SafeSetActive(parts, true);
}

// Only a learned command is made unavailable, and one learned while short of energy comes here
// straight from the lock: its picture and need show.
void CaptainCommandButton::ChangeState_OFF() {
    On();
    SetInteractable(false);
    Tint(s_colorBaseOff, s_colorTextOff);
    if (engine::GameObject* parts = m_goSubParts.get()) zuGameObjectHelper::SafeSetActive(parts, true);
}

// The lock is one look, whatever tint the command had before a warp took it away.
void CaptainCommandButton::ChangeState_DISABLE() {
    Disable();
    SetInteractable(false);
    if (engine::Image* image = m_buttonImage.get()) image->color = engine::Color::white();
    if (engine::GameObject* parts = m_goSubParts.get()) zuGameObjectHelper::SafeSetActive(parts, false);
}

void CaptainCommandButton::OnCommandLevelUp() {
    m_commandLevel = GRCaptain::GetCaptainCommandLevel(m_commandType);
    UpdateText();
}

void CaptainCommandButton::OnCommandReloadFinish(bool _on) {
    if (_on)
        ChangeState_ON();
    else
        ChangeState_OFF();
    // UpdateRing no longer moves the ring once neither effect nor cooldown runs, so it is filled
    // here, whichever look was chosen.
    if (engine::Image* ring = m_imageProgress.get()) ring->SetFillAmount(1);
}

}  // namespace zuGame
