/*
 * Shows the mineral and battery amounts and plays their pick-up animations. Change events make the
 * panel read the ready-made strings from GRInventory again, so the value an event carries is not
 * used. The animations are started through static functions that reach the panel by m_instance, so
 * callers need no reference to it.
 */
#include "ui/hud/UIInventoryInfo.h"

#include "engine/ui/Animator.h"
#include "framework/zuGlyphTextPanel.h"
#include "rules/GRInventory.h"
#include "rules/GameEvents.h"

namespace zuGame {
namespace {

using ValueCallback = zuSystem::zuEvent<double>::Callback;
constexpr auto kImmediate = zuSystem::EventTime::Immediate;

}  // namespace

// Does nothing while no panel is registered, as OnBatteryAnimation does.
void UIInventoryInfo::OnMineralAnimation() {
    if (const UIInventoryInfo* info = m_instance.get()) Fire(info->m_aniMineral);
}

void UIInventoryInfo::OnBatteryAnimation() {
    if (const UIInventoryInfo* info = m_instance.get()) Fire(info->m_aniBattery);
}

void UIInventoryInfo::Fire(const engine::Ref<engine::Animator>& _animator) {
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger("OnGet");
}

void UIInventoryInfo::Awake() {
    // The first panel to wake keeps the role; a later one still updates its own texts but is not
    // reached by the static calls.
    if (!m_instance) m_instance = this;
}

void UIInventoryInfo::Start() {
    GameEvents::mineralChangedEvent.AddListener(ValueCallback::Of<&UIInventoryInfo::OnMineralChanged>(this),
                                                kImmediate);
    GameEvents::batteryChangedEvent.AddListener(ValueCallback::Of<&UIInventoryInfo::OnBatteryChanged>(this),
                                                kImmediate);
    m_listening = true;
    // Draws the first texts without waiting for a change. The 0 is ignored and does not show as an
    // amount.
    OnMineralChanged(0);
    OnBatteryChanged(0);
}

void UIInventoryInfo::OnDestroy() {
    // Start may never have run, and then there is nothing to remove.
    if (!m_listening) return;
    GameEvents::mineralChangedEvent.RemoveListener(
        ValueCallback::Of<&UIInventoryInfo::OnMineralChanged>(this), kImmediate);
    GameEvents::batteryChangedEvent.RemoveListener(
        ValueCallback::Of<&UIInventoryInfo::OnBatteryChanged>(this), kImmediate);
}

void UIInventoryInfo::OnMineralChanged(double) {
    if (zuSystem::zuGlyphTextPanel* text = m_textMineral.get()) text->SetLabel(GRInventory::strMineral());
}

void UIInventoryInfo::OnBatteryChanged(double) {
    if (zuSystem::zuGlyphTextPanel* text = m_textBattery.get()) text->SetLabel(GRInventory::strBattery());
}

}  // namespace zuGame
