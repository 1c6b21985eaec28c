/*
 * Extends the engine's scroll view with a list of buttons that take part in its drags. The press
 * decides once, in m_checkClickEvent, whether a listed button is down. Each drag step goes on to
 * the listed buttons, and the end of the drag uses the flag to decide whether to raycast for a
 * button to click.
 */
#include "framework/zuScrollRect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/PointerInput.h"
#include "engine/core/Transform.h"
#include "framework/zuIBar.h"

namespace zuSystem {

void zuScrollRect::RemoveButton(zuButton2* _button) {
    const engine::Ref<zuButton2> target(_button);
    // A button that is not listed leaves the list unchanged.
    auto it = std::find(m_buttons.begin(), m_buttons.end(), target);
    if (it != m_buttons.end()) m_buttons.erase(it);
}

bool zuScrollRect::checkValidEvent(const engine::PointerEventData&) const {
    // One pointer, the primary one, as every touch is.
    return isActiveAndEnabled();
}

void zuScrollRect::Start() {
    engine::ScrollRect::Start();
    engine::RectTransform* rt = content.get();
    if (!m_autoCollectButtons || !rt) return;
    // Looks at direct children only, once; rows added later have to be listed through AddButton.
    for (engine::Transform* child : rt->transform()->children()) {
        auto* bar = child->gameObject()->GetComponent<zuIBar>();
        if (!bar) continue;
        const zuIBar::Buttons& rowButtons = bar->GetButtons();
        // Only the row's action button takes part.
        if (!rowButtons.empty() && rowButtons.front()) m_buttons.push_back(rowButtons.front());
    }
}

void zuScrollRect::OnInitializePotentialDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnInitializePotentialDrag(data);
    // Written afresh at each press, so a value left by a press that never became a drag does not
    // carry over.
    m_checkClickEvent =
        std::any_of(m_buttons.begin(), m_buttons.end(),
                    [](const engine::Ref<zuButton2>& button) { return button && button->onDown(); });
}

void zuScrollRect::OnDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnDrag(data);
    // By index: a button's handler may change the list.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (zuButton2* button = m_buttons[i].get()) button->OnDragButton(data);
}

void zuScrollRect::OnEndDrag(engine::PointerEventData& data) {
    engine::ScrollRect::OnEndDrag(data);
    if (!checkValidEvent(data)) return;
    if (m_checkClickEvent) {
        m_raycastResults.clear();
        engine::Engine::Current().pointerInput().RaycastAll(data.position, m_raycastResults);
        // Copied out first: the tap may run code that ends another view's drag.
        std::vector<engine::Ref<engine::GameObject>> hits(m_raycastResults.begin(), m_raycastResults.end());
        m_raycastResults.clear();
        for (const auto& hit : hits) {
            engine::GameObject* go = hit.get();
            if (!go) continue;
            // Hits without a button are passed over, and the first button found ends the search,
            // so one drag clicks at most one button.
            if (auto* button = go->GetComponent<zuButton2>()) {
                button->OnPointerClick(data);
                break;
            }
        }
    }
    m_checkClickEvent = false;
}

}  // namespace zuSystem
