#pragma once
// The full-stage tap area: a tap anywhere on the stage counts as a tap on the current enemy, and the
// ship fires its tap shot.
#include "engine/core/Behaviour.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"

namespace zuGame {

class StageCollider final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& data) override;

    // Set by the object template.
    engine::Ref<engine::BoxCollider2D> m_collision;

protected:
    void Awake() override;
    void Update() override;

private:
    void FitToRect();

    engine::Rect m_fittedScreenRect;
};

}  // namespace zuGame
