#pragma once
// An invisible anchor a screen carries beside one of its buttons: where the guide icon goes for that
// button and where the hole of the dimming mask goes. It is in the guide manager's registry from
// its creation to its destruction.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/guide/GuideType.h"

namespace zuGame {

class GameGuidePointer final : public engine::Behaviour {
public:
    // Editor-set.
    GuidePointType m_guideType = GuidePointType::CaptainTabButton;
    engine::Vector2 m_guidePos;
    engine::Vector3 m_guideEulerAngles;
    engine::Ref<engine::GameObject> m_parent;
    engine::Vector2 m_guideCutoutPos;

    engine::GameObject* parent() const { return m_parent.get(); }
    engine::Vector2 guidePos() const { return m_guidePos; }
    engine::Vector3 guideEulerAngles() const { return m_guideEulerAngles; }
    engine::Vector2 guideCutoutPos() const { return m_guideCutoutPos; }

    // Where the icon and the cut-out go: the parent, else the pointer's own object.
    engine::GameObject& placeParent() const;
    // Puts a cut-out shape under the place parent, keeping its local values, at the cut-out position.
    void PlaceCutout(engine::RectTransform& _rtf) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> m_rtf;
};

}  // namespace zuGame
