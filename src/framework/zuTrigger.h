#pragma once
// Adds pointer-event hooks to its own object by code, through the object's trigger component.
#include <functional>

#include "engine/core/EventTrigger.h"

namespace zuSystem {

class zuTrigger : public engine::Behaviour {
public:
    // Appends a new entry for the kind, after any already there (even of the same kind).
    void AddTrigger(engine::EventTriggerType _type, std::function<void(engine::BaseEventData&)> _action);
    // Removes every entry of the kind, whatever its callbacks.
    void RemoveAllTrigger(engine::EventTriggerType _type);
};

}  // namespace zuSystem
