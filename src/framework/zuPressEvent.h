#pragma once
// Raises its event when a pointer goes down on its object (before any release or tap).
#include "engine/core/Behaviour.h"
#include "engine/core/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace zuSystem {

class zuPressEvent : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    using OnPressEvent = engine::UIEvent;

    // Layout-bound.
    OnPressEvent m_onPressEvent;

    void OnPointerDown(engine::PointerEventData&) override { m_onPressEvent.Invoke(); }
};

}  // namespace zuSystem
