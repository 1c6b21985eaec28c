/*
 * Switches a page's canvas, raycaster and scroll view as its tab moves. Awake has to run first,
 * since the steps skip a component reference that is still empty.
 */
#include "framework/zuTabParts.h"

#include "engine/core/GameObject.h"

namespace zuSystem {

void zuTabParts::Awake() {
    m_canvasMain = GetComponent<engine::Canvas>();
    m_raycasterMain = GetComponent<engine::CanvasRaycaster>();
}

// Leaves the raycaster alone, so a page coming from OnHide is drawn but takes no taps yet.
void zuTabParts::OnShowing() {
    if (engine::Canvas* canvas = m_canvasMain.get()) canvas->SetEnabled(true);
}

void zuTabParts::OnShow() {
    if (auto* raycaster = m_raycasterMain.get()) raycaster->SetEnabled(true);
    // Repeated here so that the page is drawn even without an earlier OnShowing.
    if (engine::Canvas* canvas = m_canvasMain.get()) canvas->SetEnabled(true);
    if (engine::Behaviour* scroll = m_scrollRect.get()) scroll->SetEnabled(true);
}

void zuTabParts::OnHiding() {
    if (auto* raycaster = m_raycasterMain.get()) raycaster->SetEnabled(false);
    if (engine::Behaviour* scroll = m_scrollRect.get()) scroll->SetEnabled(false);
}

void zuTabParts::OnHide() {
    if (engine::Canvas* canvas = m_canvasMain.get()) canvas->SetEnabled(false);
    if (auto* raycaster = m_raycasterMain.get()) raycaster->SetEnabled(false);
    if (engine::Behaviour* scroll = m_scrollRect.get()) scroll->SetEnabled(false);
}

}  // namespace zuSystem
