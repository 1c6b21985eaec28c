#include "ui/guide/GameGuidePointer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "ui/guide/GameGuideManager.h"

namespace zuGame {

engine::GameObject& GameGuidePointer::placeParent() const {
    engine::GameObject* parent = m_parent.get();
    return parent ? *parent : *gameObject();
}

void GameGuidePointer::PlaceCutout(engine::RectTransform& _rtf) const {
    _rtf.transform()->SetParent(placeParent().transform(), false);
    _rtf.SetAnchoredPosition(m_guideCutoutPos);
}

void GameGuidePointer::Awake() {
    m_rtf = GetComponent<engine::RectTransform>();
    if (!m_rtf) {
        // Only a UI anchor has a place on a screen.
        engine::Destroy(this);
        return;
    }
    GameGuideManager::RegistGuidePoint(m_guideType, this);
}

void GameGuidePointer::OnDestroy() {
    // A second pointer of a type was never registered: its end leaves the first in place.
    if (GameGuideManager::GetGuidePoint(m_guideType) == this)
        GameGuideManager::UnregistGuidePoint(m_guideType);
}

}  // namespace zuGame
